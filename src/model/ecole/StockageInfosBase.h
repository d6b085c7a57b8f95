// The stored form of the base information record (the parameter payload of the base file), its
// readers for every older file version, the copy a transaction keeps to undo preference changes,
// and the snapshot a base takes before a trial.
//
// Plugging into the base (InstallationInfosBase): when a base file has been read, the base calls
// LireParametresInfosBase(payload, Slot, version read) and raises its file-read exception with
// MessageLectureParametres (database/WinNetBase.h) when it answers false; before it writes the file it
// takes the payload from EcrireParametresInfosBase(Slot) (the program's control file refuses that in the
// consultation working mode).
#pragma once
#include "model/ecole/InfosBase.h"

#include <QtCore/QByteArray>
#include <array>
#include <functional>
#include <optional>

class TBinaryFormatter;

extern const char* const MessageSauverInfosBase;    // "SauverInfosBase"
extern const char* const MessageRestaurerInfosBase; // "RestaurerInfosBase"

// ---- Services of other subsystems the stored form relies on ----

// The layouts of the relaxation set, as found in the stored forms.
enum class EFormeAssouplissements {
    Forme133Avant10,   // 133 bytes, files before 10 (the set is reset to its defaults)
    Forme133Avant11,   // 133 bytes, files of 10
    Forme196Avant12,   // 196 bytes, files of 11
    Forme196Avant1499, // 196 bytes, files from 12 to before 14.0.99
    Forme208,          // 208 bytes, the current form; its last 4 bytes carry the maximum
};

// The placement engine's relaxation set, stored with the record of slot 0.
class IServiceAssouplissements {
public:
    virtual ~IServiceAssouplissements() = default;
    // The 208-byte stored form; its last 4 bytes carry MaxContraintes.
    virtual QByteArray FormeStockee(std::uint32_t MaxContraintes) const = 0;
    // Loads the set from a stored block; answers the stored maximum.
    virtual std::uint32_t Charger(const QByteArray& Bloc, EFormeAssouplissements Forme) = 0;
    virtual void Reinitialiser() = 0;
};

struct TServicesStockageInfosBase {
    // Without it slot 0 stores 204 zero bytes then MaxContraintesAssouplissement.
    IServiceAssouplissements* Assouplissements = nullptr;
    // The 28-byte form of a password kept in the older 16-byte form; without it the password
    // becomes the empty form (28 zero bytes).
    std::function<TypeMotDePasseConsultation(const std::array<std::uint8_t, 16>&)> ConvertirMotDePasseAncien;
};
TServicesStockageInfosBase& ServicesStockageInfosBase();
// Older consultation passwords are read through the scrambling service and kept as hashes.
void EnregistrerMotsDePasseAnciensInfosBase();

// What an older file holds for other tables (files before version 11).
struct TDonneesAnciennesInfosBase {
    QByteArray IdentiteEtablissement;          // the 1,400-byte block, for the establishment table
    std::optional<double> ValeurEtablissement; // the Double stored after VersionFormatGEP
};

// ---- The stored form ----

// Writes the record in the current layout. The record is first given the edition's country and
// whole-day dates. Slot decides how the relaxation set is stored. False at the first failed write.
bool EcrireInfosBase(TBinaryFormatter& F, TypeInfosBase& Infos, int Slot);
// Reads a record written by a file of version Version into Infos (defaults first). Raises
// EExceptionAbandonLecture (code 3) for a file of a later version. False at the first failed or
// impossible read (the caller's record is then unchanged).
bool LireInfosBase(TBinaryFormatter& F, TypeInfosBase& Infos, int Slot, const TypeVersion& Version,
                   TDonneesAnciennesInfosBase* Anciennes = nullptr);

// The same on the parameter payload of a base file and the record of a slot.
QByteArray EcrireParametresInfosBase(int Slot);
bool LireParametresInfosBase(const QByteArray& Parametres, int Slot, const TypeVersion& Version,
                             TDonneesAnciennesInfosBase* Anciennes = nullptr);

// Sub-records of the stored form, for the orders that carry them.
bool EcrireInfosLogo(TBinaryFormatter& F, const TypeInfosLogo& Logo);
bool LireInfosLogo(TBinaryFormatter& F, TypeInfosLogo& Logo, const TypeVersion& Version);
bool EcrireNommagePartie(TBinaryFormatter& F, const TypeNommagePartie& Nommage);
bool LireNommagePartie(TBinaryFormatter& F, TypeNommagePartie& Nommage, const TypeVersion& Version);
bool EcrireNommageGroupe(TBinaryFormatter& F, const TypeNommageGroupe& Nommage);
bool LireNommageGroupe(TBinaryFormatter& F, TypeNommageGroupe& Nommage);

// ---- Transaction copy ----

// The copy a transaction keeps of its slot's record; rolling back puts it back. It owns its copy.
class TInfosRollbackPreferencesZEF {
public:
    explicit TInfosRollbackPreferencesZEF(int Slot);
    void Annuler();
    void Valider() {}
    int Slot() const { return slot_; }
    const TypeInfosBase& Copie() const { return copie_; }

private:
    int slot_;
    TypeInfosBase copie_;
};

// ---- Snapshot (one at a time, program-wide) ----

// False when a snapshot is already held.
bool SauverInfosBase(int Slot);
// False when none is held. With Conserver only the label and sequence arrays and the closing days
// come back and the snapshot stays; otherwise the whole record comes back and the snapshot is
// dropped.
bool RestaurerInfosBase(int Slot, bool Conserver);
bool SauvegardeInfosBaseDetenue();
