// The orders of the relations between class parts (module 109).
#pragma once
#include "database/OrdresTable.h"
#include "model/ressources/WinRelationPartiesDeClasse.h"

constexpr std::int32_t ModuleRelationPartiesDeClasse = 109;
constexpr std::int32_t CodePartieDeClasseInexistante = 51;

// Creation on a model (one direction): 51 for a missing part (part 1 first), 39 for an existing pair, 5.
std::shared_ptr<const TReglesOrdresTable> ReglesOrdresRelationPartiesDeClasse();
TOrdresTable<TArticleRelationPartiesDeClasse>
OrdresRelationPartiesDeClasse(TNetRelationPartiesDeClasse& table);
std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerRelationPartiesDeClasseSurModele(TNetRelationPartiesDeClasse& table,
                                           const TArticleRelationPartiesDeClasse& modele, std::uint8_t mode);
// One direction, not made by hand.
std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerRelationPartiesDeClasse(TNetRelationPartiesDeClasse& table, std::uint32_t partie1,
                                  std::uint32_t partie2, bool obligatoire, std::uint8_t mode);
// On the table's current record: 3, 4.
std::unique_ptr<TOrdreDBReseauUnitaire>
OrdreModifierObligatoireRelationPartiesDeClasse(TNetRelationPartiesDeClasse& table, bool obligatoire,
                                                std::uint8_t mode);
std::unique_ptr<TOrdreDBReseauUnitaire>
OrdreModifierCreationManuelleRelationPartiesDeClasse(TNetRelationPartiesDeClasse& table,
                                                     bool creationManuelle, std::uint8_t mode);

// Makes or updates the relation in both directions with the two flags: nothing (and success) for the
// same part twice or parts of two classes; an existing direction gets the flags (failures under 4), a
// missing one is created (failures under 5).
class TOrdreLierLesParties : public TOrdreDBReseauModal {
public:
    TOrdreLierLesParties(TNetRelationPartiesDeClasse& table, std::uint32_t partie1, std::uint32_t partie2,
                         bool obligatoire, bool creationManuelle, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleRelationPartiesDeClasse; }
    bool Echec = false; // a part could not be converted: 11

protected:
    IResultat Traiter() override;

private:
    TNetRelationPartiesDeClasse& table_;
    std::uint32_t partie1_, partie2_;
    bool obligatoire_, creationManuelle_;
};

// TOrdreLierLesParties between the part and each part of the array, in order (failures under 5).
class TOrdreLierLaPartieAuxParties : public TOrdreDBReseauModal {
public:
    TOrdreLierLaPartieAuxParties(TNetRelationPartiesDeClasse& table, std::uint32_t partie,
                                 std::vector<std::uint32_t> parties, bool obligatoire, bool creationManuelle,
                                 std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleRelationPartiesDeClasse; }

protected:
    IResultat Traiter() override;

private:
    TNetRelationPartiesDeClasse& table_;
    std::uint32_t partie_;
    std::vector<std::uint32_t> parties_;
    bool obligatoire_, creationManuelle_;
};
