// When the timetable of a resource last changed, week by week (table MODIFICATIONRESSOURCE).
//
// One record per resource and kind of modification (0 the timetable, 1 the updated timetable) holds a
// date-time for each week 1 to 52 (0: never). The resource is named by an extended kind: the five
// resource kinds, then 5 the students and 6 their responsibles; in the file it is the resource's ident,
// converted through the table of that kind. Each base keeps its own records: every routine here takes
// the table of the base it marks, never a table of whichever base is current.
#pragma once
#include "core/Domaine.h"
#include "core/Resultat.h"
#include "database/OrdresTable.h"
#include "database/TableNet.h"
#include "database/Verificateurs.h"

#include <QtCore/QString>
#include <cstdint>
#include <memory>
#include <vector>

// Extended resource kinds (TypeGenreRessourceEx): 0 to 4 as TypeGenreRessource, then these.
inline constexpr std::uint8_t GenreRessourceExEleve = 5;
inline constexpr std::uint8_t GenreRessourceExResponsable = 6;
inline constexpr std::uint8_t NombreGenresRessourceEx = 7;

// Kinds of modification.
inline constexpr std::uint8_t GenreModificationZef = 0;
inline constexpr std::uint8_t GenreModificationZefActualise = 1;
// A set of kinds of modification: bit k for kind k.
inline constexpr std::uint8_t GenresModificationZefEtActualise = 3;

inline constexpr int NombreSemainesModification = 52;

struct TArticleModificationRessource {
    std::uint32_t Ident;
    std::uint8_t GenreRessource; // extended kind
    std::uint32_t NumeroRessource;
    std::uint8_t GenreModification;
    double DatesModification[NombreSemainesModification]; // week 1 first; days since 30/12/1899
};

inline constexpr std::uint32_t TailleArticleFichierModificationRessource = 426;

std::shared_ptr<const TDescriptionTable> DescriptionModificationRessource();

// The table of the resources of that extended kind in the base; nullptr above 6 or when absent.
TNetXi* TableRessourceEx(INetBaseTables& base, std::uint8_t genre);
bool RessourceExExiste(INetBaseTables& base, std::uint8_t genre, std::uint32_t numero);

// Indexes: 2 (GenreRessource, NumeroRessource, GenreModification) unique.
class TNetModificationRessource : public TNetTableEntite<TArticleModificationRessource> {
public:
    explicit TNetModificationRessource(INetBaseTables& base, int slot = -1);
    ~TNetModificationRessource() override;
    static std::unique_ptr<TNetModificationRessource> CreerTable(INetBaseTables& base,
                                                                 const TypeVersion& version, int slot);

    // The record of (kind of modification, kind, resource); 0 when none. Cursor preserved.
    std::uint32_t NumeroModificationRessource(std::uint8_t genreModification, std::uint8_t genre,
                                              std::uint32_t ressource);
    // The resource's records in index 2 order (one per kind of modification).
    std::vector<std::uint32_t> ModificationsDeRessource(std::uint8_t genre, std::uint32_t ressource);

    // "ModificationRessource :" then " N°%d;", " GenreRessource = '%d';", " Ressource = %d;".
    QString DumpModificationRessourceCourante() const;

private:
    TInscriptionSlot<TNetModificationRessource> inscription_;
};

extern THandlesTable<TNetModificationRessource> HandlesModificationRessource;
TNetModificationRessource* TableModificationRessource(INetBaseTables& base);

// ---- Orders (module 58) ----

constexpr std::int32_t ModuleModificationRessource = 58;
constexpr std::int32_t CodeRessourceExInexistante = 45;

// The current date-time as days since 30/12/1899: what the orders write unless given another.
double MaintenantModificationRessource();

// Creation: 45 (the resource) when the resource does not exist for its kind, 39 (the existing record's
// ident) when the record of (kind of modification, kind, resource) exists.
std::shared_ptr<const TReglesOrdresTable> ReglesOrdresModificationRessource();
TOrdresTable<TArticleModificationRessource> OrdresModificationRessource(TNetModificationRessource& table);

// The record of (genre, ressource, genreModification) with every date 0 but the weeks 1 to 52 of the
// set, which get Date.
std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerModificationRessource(TNetModificationRessource& table, std::uint8_t genre, std::uint32_t ressource,
                                std::uint8_t genreModification, const TDomaine& domaine, double date,
                                std::uint8_t mode);

// On the target record: the weeks 1 to 52 of the set get Date, the others keep theirs. 3 for a missing
// target, 4 when the write fails.
class TOrdreModifierDatesModificationModificationRessource : public TOrdreDBReseauUnitaire {
public:
    TOrdreModifierDatesModificationModificationRessource(TNetModificationRessource& table,
                                                         const TDomaine& domaine, double date,
                                                         std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleModificationRessource; }

protected:
    IResultat Traiter() override;

private:
    TNetModificationRessource& table_;
    TDomaine domaine_;
    double date_;
};

// The unit order with the same set and date on each record of the array (failures under 4).
class TOrdreModifierDatesModificationTableauModificationsRessource : public TOrdreTableauUnitaire {
public:
    TOrdreModifierDatesModificationTableauModificationsRessource(TNetModificationRessource& table,
                                                                 TArrayOfNumero* numeros,
                                                                 const TDomaine& domaine, double date,
                                                                 std::uint8_t mode);
};

// Marks the resource for each kind of modification of Genres (bit k: kind k): a missing record is
// created on the set; an existing one goes into Tableau when given (its caller updates the dates once
// for all its resources), otherwise its dates are updated here. False when a creation or the update
// failed.
bool MarquerModificationRessource(TNetModificationRessource& table, std::uint8_t genre,
                                  std::uint32_t ressource, std::uint8_t genres, TArrayOfNumero* tableau,
                                  const TDomaine& domaine, double date);

// Marks the resources of the course that take part in it on the set's weeks (one visit per resource),
// for the kinds of Genres, then updates every existing record once. Precondition: the table's base is
// the current one, whose course-resource relation the walk reads; false otherwise, and when a creation
// or the update failed.
bool MarquerModificationRessourcesDuCours(TNetModificationRessource& table, std::uint32_t cours,
                                          std::uint8_t genres, const TDomaine& domaine, double date);

// A resource left without a live record is deleted when the base is checked:
// "NumeroRessource incorrect pour la ModificationRessource " and its dump.
class TVerificateurRessourceDeModificationRessource : public TVerificationArticle {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;
};

// The table's creation, the deletion of a resource's records with it (teachers, groups, classes, class
// parts, rooms, students, responsibles) and the reader of its resource reference. Idempotent.
void EnregistrerModificationsRessource();
