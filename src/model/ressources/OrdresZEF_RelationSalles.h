// The orders of the room groups' members (module 120): attach a room to a group, detach it, renumber
// the priorities, move the members of a group to another group.
#pragma once
#include "database/OrdresTable.h"
#include "model/ressources/WinSalle.h"

constexpr std::int32_t ModuleRelationSalles = 120;
constexpr std::int32_t CodeSalleDeRelationInvalide = 41;
constexpr std::int32_t CodeGroupeDeRelationInvalide = 57;
constexpr std::int32_t CodeDisponibilitesMembreNonSupprimees = 6;

// Creation on a model: 57 for a group that is missing or the blank room, 41 for such a member, 11 for
// a reference that cannot be converted, 39 for a pair that exists, 5 when the index refuses. Once
// created, the member's own availabilities are deleted (a room in a group follows the group's); their
// failures are cumulated under 6.
std::shared_ptr<const TReglesOrdresTable> ReglesOrdresRelationSalles();
TOrdresTable<TArticleRelationSalles> OrdresRelationSalles(TNetRelationSalles& table);
std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerRelationSallesSurModele(TNetRelationSalles& table, const TArticleRelationSalles& modele,
                                  std::uint8_t mode);
std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerRelationSalles(TNetRelationSalles& table, std::uint32_t groupe, std::uint32_t salle,
                         std::uint32_t priorite, std::uint8_t mode);
// On the table's current relation: 3, 4.
std::unique_ptr<TOrdreDBReseauUnitaire>
OrdreModifierPrioriteSalleRelationSalle(TNetRelationSalles& table, std::uint32_t priorite, std::uint8_t mode);

// 3 for a missing relation, 9 when the deletion fails (no record is a default one: forcing changes
// nothing). A room leaving its group takes a copy of the group's availabilities, so that it keeps
// the constraints it had (failed copies cumulated under the availabilities' module).
class TOrdreSupprimerRelationSalles : public TOrdreSupprimerArticle {
public:
    TOrdreSupprimerRelationSalles(TNetRelationSalles& table, bool forcerSiParDefaut, std::uint8_t mode);

protected:
    IResultat Traiter() override;

private:
    TNetRelationSalles& relations_;
};

class TOrdreSupprimerTableauDeRelationsSalles : public TOrdreTableauUnitaire {
public:
    TOrdreSupprimerTableauDeRelationsSalles(TNetRelationSalles& table, TArrayOfNumero* relations,
                                            std::uint8_t mode);
};

// Each relation of the array gets its 1-based position as priority; those already there are left.
class TOrdreMiseAJourPrioriteTableauRelationsSalles : public TOrdreDBReseauModal {
public:
    TOrdreMiseAJourPrioriteTableauRelationsSalles(TNetRelationSalles& table,
                                                  std::vector<std::uint32_t> relations, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleRelationSalles; }

protected:
    IResultat Traiter() override;

private:
    TNetRelationSalles& table_;
    std::vector<std::uint32_t> relations_;
};

// The i-th relation of the array (from 0) is deleted and its room attached to NumeroGroupe with
// priority PrioriteMax + i + 1; results gathered.
class TOrdreRaccrochementGroupeTableauRelationsSalles : public TOrdreDBReseauModal {
public:
    TOrdreRaccrochementGroupeTableauRelationsSalles(TNetRelationSalles& table,
                                                    std::vector<std::uint32_t> relations,
                                                    std::uint32_t groupe, std::uint32_t prioriteMax,
                                                    std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleRelationSalles; }

protected:
    IResultat Traiter() override;

private:
    TNetRelationSalles& table_;
    std::vector<std::uint32_t> relations_;
    std::uint32_t groupe_;
    std::uint32_t prioriteMax_;
};
