// The orders of the pedagogical weights (module 87).
//
// Creation on a model: 56 for a class that is missing or the default class, 29 for a subject that is
// missing or the blank subject, then 11 for a reference naming no record, 39 with the existing
// relation for a pair that has one, 5 when the creation is refused. Deletion: 3 missing, 9 refused.
// Weight change: 3 missing, 4 refused. Construction for a class: each subject of the list whose pair
// has no relation gets one of weight 1, failures cumulated, never stopping early; existing relations
// keep their weights. In ModeVerifier nothing is written.
#pragma once
#include "database/OrdresTable.h"
#include "model/ressources/OrdresZEF_PartieDeClasse.h" // CodeClasseReferenceeInexistante, CodeMatiereInexistante
#include "model/ressources/WinRelationClasseMatiere.h"

#include <vector>

constexpr std::int32_t ModuleRelationClasseMatiere = 87;

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresRelationClasseMatiere();
TOrdresTable<TArticleRelationClasseMatiere> OrdresRelationClasseMatiere(TNetRelationClasseMatiere& table);
std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerRelationClasseMatiereSurModele(TNetRelationClasseMatiere& table,
                                         const TArticleRelationClasseMatiere& modele, std::uint8_t mode);
// On the table's current relation.
std::unique_ptr<TOrdreDBReseauUnitaire>
OrdreModifierPoidsRelationClasseMatiere(TNetRelationClasseMatiere& table, std::int32_t poids,
                                        std::uint8_t mode);
std::unique_ptr<TOrdreSupprimerArticle> OrdreSupprimerRelationClasseMatiere(TNetRelationClasseMatiere& table,
                                                                            std::uint8_t mode);
std::unique_ptr<TOrdreSupprimerTableauArticles>
OrdreSupprimerTableauDeRelationsClasseMatiere(TNetRelationClasseMatiere& table, TArrayOfNumero* relations,
                                              std::uint8_t mode);

class TOrdreCreerRelationClasseMatiere : public TOrdreDBReseauCreation {
public:
    TOrdreCreerRelationClasseMatiere(TNetRelationClasseMatiere& table, std::uint32_t classe,
                                     std::uint32_t matiere, std::int32_t poids, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleRelationClasseMatiere; }
    void RendreArticleCreeCourant() override;

protected:
    IResultat Traiter() override;

private:
    TNetRelationClasseMatiere& table_;
    std::uint32_t classe_;
    std::uint32_t matiere_;
    std::int32_t poids_;
};

class TOrdreConstruireRelationsClasseMatiere : public TOrdreDBReseauModal {
public:
    TOrdreConstruireRelationsClasseMatiere(TNetRelationClasseMatiere& table, std::uint32_t classe,
                                           std::vector<std::uint32_t> matieres, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleRelationClasseMatiere; }

protected:
    IResultat Traiter() override;

private:
    TNetRelationClasseMatiere& table_;
    std::uint32_t classe_;
    std::vector<std::uint32_t> matieres_;
};
