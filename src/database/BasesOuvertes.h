// The bases open in the program, by slot.
//
// Up to four bases live at once, each in a numbered slot (0 to 3). Slot 0 holds the base the user
// works on; the others hold further bases opened beside it (a merge source...). Every per-base
// structure of the program is an array indexed by the slot, and most operations work on the current
// slot (NumeroBaseCourante). A slot's base object is made by the installed factory on first request
// and lives until LibererBase or the end of the process; it is opened and closed many times between.
//
// Main thread only.
#pragma once
#include "core/Resultat.h"
#include "database/Publisher.h"

#include <QtCore/QString>
#include <functional>
#include <memory>
#include <vector>

class TNetBase;

constexpr int NombreMaxBases = 4;

// Makes the base object of a slot.
class TCustomInstanciateurNetBase {
public:
    virtual ~TCustomInstanciateurNetBase();
    virtual std::unique_ptr<TNetBase> Instancier(int Numero) = 0;
};

// The process-wide list of bases by slot; owns them.
class TListeNetBases {
public:
    TListeNetBases();
    ~TListeNetBases();
    TListeNetBases(const TListeNetBases&) = delete;
    TListeNetBases& operator=(const TListeNetBases&) = delete;

    // The base of the slot, made through the factory when the slot is empty (publishing
    // ELB_AjoutCreation with the slot number as data). nullptr without a factory. A slot outside 0 to
    // NombreMaxBases - 1 raises std::out_of_range.
    TNetBase* Element(int Numero);
    // Publishes ELB_Suppression, then frees the base of the slot; nothing for an empty slot.
    void Liberer(int Numero);
    // The slot holding that base, or -1 (also for nullptr).
    int NumeroDe(const TNetBase* Base) const;
    bool Existe(int Numero) const;
    // Frees every base, without events.
    void LibererTout();
    int NombreEntrees() const { return static_cast<int>(bases_.size()); }

    void DefinirInstanciateur(std::shared_ptr<TCustomInstanciateurNetBase> Instanciateur);
    TPublisherListeBases& Publisher() { return publisher_; }

private:
    std::vector<std::unique_ptr<TNetBase>> bases_;
    std::shared_ptr<TCustomInstanciateurNetBase> instanciateur_;
    TPublisherListeBases publisher_;
};

// The list (created on first use).
TListeNetBases& ListeNetBases();

// The base of the slot, created on first request (nullptr without a factory).
TNetBase* ObtenirNetBase(int Numero);
TNetBase* NetBaseNumero(int Numero);
TNetBase* NetBaseCourante();
void LibererBase(int Numero);
int NumeroDeBase(const TNetBase* Base);
// False for any slot outside the list, without growing it.
bool BaseExiste(int Numero);

// The current base slot, 0 at start.
int NumeroBaseCourante();
// Sets the current slot and answers it.
int AffecterBaseCourante(int Numero);
// The current base's EmpilerCourants / DepilerCourants (nothing when the slot is empty).
void EmpilerCourantsBase();
void DepilerCourantsBase();

// Installs the factory of the bases and makes every order run in a transaction of the current slot's
// base. The application calls it once at start-up; tests call it with their own factory.
void InitialiserBasesOuvertes(std::shared_ptr<TCustomInstanciateurNetBase> Instanciateur);

// Writes a copy of the current slot's base into Fichier without changing the open base. An existing
// Fichier is deleted first; when Confirmer, Confirmation is asked first (with the file name) and a
// refusal answers nil without copying. Answers nil on success or the copy's error.
IResultat EnregistrerCopieBase(const QString& Fichier, bool Confirmer,
                               const std::function<bool(const QString&)>& Confirmation = {});
