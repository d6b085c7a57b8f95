// The absences (ABSENCE): one resource (teacher, group, class, class part or room) absent for one reason
// over one continuous run of absolute places of the school year, both ends included. An absolute place
// counts whole weeks of seven days from the first date of the school year: (week - 1) x 7 x places per
// day + day x places per day + place in the day; closed days between the two ends are covered too.
#pragma once
#include "database/OrdresTable.h"
#include "database/TableNet.h"

#include <QtCore/QString>
#include <cstdint>
#include <memory>
#include <vector>

enum class TypeGenreRessource : std::uint8_t;

struct TArticleAbsence {
    std::uint32_t Ident;
    std::uint32_t PlaceDebut;  // first absolute place, included
    std::uint32_t PlaceFin;    // last absolute place, included
    std::uint32_t Motif;       // MOTIFABSENCE; 0 none
    TypeGenreRessource Genre;  // kind of the absent resource
    std::uint32_t Ressource;   // record number in the table of its kind
};

// Orders of the absences answer under module 3.
constexpr std::int32_t ModuleAbsence = 3;
constexpr std::int32_t CodeRessourceInexistanteAbsence = 44;
constexpr std::int32_t CodeMotifAbsenceInexistant = 91;
inline constexpr std::uint32_t TailleArticleFichierAbsence = 21;

std::shared_ptr<const TDescriptionTable> DescriptionAbsence();
// Creation from a model: 91 when the reason does not exist, 44 when the resource does not exist or is
// the default record of its kind, 5 for an inverted range, then 39 for a (kind, resource, reason,
// start) held. A deletion takes the absence's teacher relations along (registry of dependants).
std::shared_ptr<const TReglesOrdresTable> ReglesOrdresAbsence();

// Zeros and the default reason of new absences (none).
void ViderAbsence(TArticleAbsence& article);

class TNetAbsence : public TNetTableEntite<TArticleAbsence> {
public:
    explicit TNetAbsence(INetBaseTables& base, int slot = -1);
    ~TNetAbsence() override;
    static std::unique_ptr<TNetAbsence> CreerTable(INetBaseTables& base, const TypeVersion& version, int slot);
    TOrdresTable<TArticleAbsence> Ordres() { return TOrdresTable<TArticleAbsence>(*this, ReglesOrdresAbsence()); }

    // A zeroed record and false when absent.
    bool LireAbsence(std::uint32_t numero, TArticleAbsence& article) const;
    bool Existe(std::uint32_t numero) const;
    // 0 for a missing absence.
    TypeGenreRessource GenreDeAbsence(std::uint32_t numero) const;
    std::uint32_t RessourceDeAbsence(std::uint32_t numero) const;
    std::uint32_t MotifDeAbsence(std::uint32_t numero) const;
    std::uint32_t PlaceDebutDeAbsence(std::uint32_t numero) const;
    std::uint32_t PlaceFinDeAbsence(std::uint32_t numero) const;
    bool EstAbsenceDeClasseOuPartie(std::uint32_t numero) const;
    bool EstAbsenceDeProfesseur(std::uint32_t numero) const;
    // The absence is of that resource; for a class part, also when it is of the part's class.
    bool ConcerneRessource(const TArticleAbsence& article, TypeGenreRessource genre, std::uint32_t ressource) const;
    // The absence meets week `semaine` (from 1).
    bool RencontreSemaine(const TArticleAbsence& article, std::uint32_t semaine) const;
    // The absence covers [a, b] / overlaps [a, b].
    bool Couvre(std::uint32_t numero, std::uint32_t a, std::uint32_t b) const;
    bool Chevauche(std::uint32_t numero, std::uint32_t a, std::uint32_t b) const;
    // Of a group, class or class part, with a reason whose teacher status is Accompagnateur.
    bool EstAbsenceAccompagnee(std::uint32_t numero) const;
    // The first absence of the resource ending at or after the place becomes current; true when it
    // holds the place.
    bool ChercherAbsenceContenant(TypeGenreRessource genre, std::uint32_t ressource, std::uint32_t place);
    // The absences of a resource, by start (index 3).
    std::vector<std::uint32_t> ListerAbsencesDeRessource(TypeGenreRessource genre, std::uint32_t ressource) const;
    // Some absence has this reason.
    bool MotifUtilise(std::uint32_t motif) const;
    // Items: bit 0 "N°", 1 Ident, 2 start, 3 end, 4 reason, 5 resource (Idents when asked); with details
    // and the reason asked, the reason's own trace on the next line.
    QString TracerAbsence(std::uint32_t numero, std::uint32_t champs, const QString& suffixe, int indentation,
                          bool details = false, bool idents = false);

    // The places of one day of the base's grid.
    std::uint32_t PlacesParJour() const;

private:
    TInscriptionSlot<TNetAbsence> inscription_;
};

extern THandlesTable<TNetAbsence> HandlesAbsence;
TNetAbsence* TableAbsence(INetBaseTables& base);
// The table of a resource kind in a base (nullptr when none).
TNetXi* TableDeRessourceAbsente(INetBaseTables& base, TypeGenreRessource genre);
