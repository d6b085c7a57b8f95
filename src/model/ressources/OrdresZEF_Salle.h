// The orders of the rooms (module 139): create (from a name or on a model), the blank room, delete
// (one, an array, all) with what depends on the room, and the field changes (name, occurrences,
// capacity, site, pre-term room, information, manager's e-mail), each for one room or an array.
#pragma once
#include "database/ModificationChamp.h"
#include "database/OrdresTable.h"
#include "model/ressources/WinSalle.h"

constexpr std::int32_t ModuleSalle = 139;
constexpr std::int32_t CodeSiteDeSalleInexistant = 96;
constexpr std::int32_t CodeSalleGEPInexistante = 97;

// Creation on a model: 96 for a site that is not live, 97 for a non-zero pre-term room that does not
// exist, 39 for a name already held (letter case ignored), 5 when the index refuses.
std::shared_ptr<const TReglesOrdresTable> ReglesOrdresSalle();
TOrdresTable<TArticleSalle> OrdresSalle(TNetSalle& table);
std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerSalleSurModele(TNetSalle& table, const TArticleSalle& modele, std::uint8_t mode);

class TOrdreCreerSalle : public TOrdreDBReseauCreation {
public:
    // The name is cut to 15 characters; the record is the default one (InitialiserArticleSalle).
    TOrdreCreerSalle(TNetSalle& table, const QString& nom, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleSalle; }
    void RendreArticleCreeCourant() override;

protected:
    IResultat Traiter() override;

private:
    TNetSalle& table_;
    QString nom_;
};

// The blank room when no room has an empty name; its failure is gathered under code 7.
class TOrdreCreerSallesParDefaut : public TOrdreDBReseauModal {
public:
    TOrdreCreerSallesParDefaut(TNetSalle& table, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleSalle; }

protected:
    IResultat Traiter() override;

private:
    TNetSalle& table_;
};

// 3 for a missing room, 40 for the blank room unless forced. Then: a group inside a parent group hands
// its members to the parent (behind the parent's members), a top-level group loses its members; a
// room in a group leaves it; then the rules of what depends on a room (the courses that use it lose
// it: 107 when refused); then, unless in ModeVerifier, the record (9). Failures of the steps are
// gathered under 9.
class TOrdreSupprimerSalle : public TOrdreDBReseauUnitaire {
public:
    TOrdreSupprimerSalle(TNetSalle& table, bool forcerSiParDefaut, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleSalle; }

protected:
    IResultat Traiter() override;

private:
    TNetSalle& table_;
    bool forcer_;
};

// TOrdreSupprimerSalle, never forced, on each room of the array (failures under 9).
class TOrdreSupprimerTableauDeSalles : public TOrdreTableauUnitaire {
public:
    TOrdreSupprimerTableauDeSalles(TNetSalle& table, TArrayOfNumero* salles, std::uint8_t mode);
};

// Every room in creation order through TOrdreSupprimerTableauDeSalles: the blank room stays (its
// refusal, 40, is reported).
class TOrdreSupprimerToutesLesSalles : public TOrdreDBReseauModal {
public:
    TOrdreSupprimerToutesLesSalles(TNetSalle& table, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleSalle; }

protected:
    IResultat Traiter() override;

private:
    TNetSalle& table_;
};

// ---- Field changes, on the table's current room (database/ModificationChamp.h) ----

struct TModificationSalle : TModificationChamp<TArticleSalle> {
    static constexpr std::int32_t Module = ModuleSalle;
};
using TOrdreModifierSalle = TOrdreModificationChamp<TNetSalle, TModificationSalle>;
using TOrdreModifierTableauSalles = TOrdreTableauModificationChamp<TNetSalle, TModificationSalle>;

// Cut to 15 characters: 39 for a name held by another room, 3, 8 for the blank room, 4.
TModificationSalle ModificationNomSalle(const QString& nom);
// 3, 8, then VerifierNombreDOccurencesSalle: results 0, 1, 3, 4, 5 pass, any other refuses with 4.
TModificationSalle ModificationNombreDOccurencesSalle(std::uint32_t n);
// 3, 8, VerifierCapaciteSalle other than 1 refuses with 4.
TModificationSalle ModificationCapaciteSalle(std::uint32_t capacite);
// 11 for a site that is not live, 3, 8, 4; a group gives its site to every room reached from it.
TModificationSalle ModificationSiteSalle(std::uint32_t site);
// 11 for a non-zero pre-term room that does not exist, 3, 4; allowed on the blank room.
TModificationSalle ModificationSalleGEPSalle(std::uint32_t salleGEP);
// Cut to 40 / 60 characters: 3, 8, 4.
TModificationSalle ModificationInfosSalle(const QString& infos);
TModificationSalle ModificationEmailResponsableSalle(const QString& email);

std::unique_ptr<TOrdreModifierSalle> OrdreModifierNomSalle(TNetSalle& table, const QString& nom,
                                                           std::uint8_t mode);
std::unique_ptr<TOrdreModifierSalle> OrdreModifierSiteSalle(TNetSalle& table, std::uint32_t site,
                                                            std::uint8_t mode);
std::unique_ptr<TOrdreModifierSalle> OrdreModifierSalleGEPSalle(TNetSalle& table, std::uint32_t salleGEP,
                                                                std::uint8_t mode);
