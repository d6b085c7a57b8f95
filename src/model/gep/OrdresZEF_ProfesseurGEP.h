// The orders of the pre-term teacher table that its verifiers need: the (empty) default creation, the
// creation on a model, the changes of discipline, establishment, name and first name, the deletion.
// Refusals are results by code of module 76.
#pragma once
#include "database/OrdresTable.h"
#include "model/gep/WinProfesseurGEP.h"

constexpr std::int32_t ModuleProfesseurGEP = 76;
constexpr std::int32_t CodeEtablissementInexistantGEP = 101;

// Creation: 86 for a non-zero pre-term discipline that is not live, 101 for an establishment that is not
// live, then 39 for an individual number already held in the establishment. Changes: 11 for a reference
// naming no record (the establishment is mandatory).
std::shared_ptr<const TReglesOrdresTable> ReglesOrdresProfesseurGEP();
TOrdresTable<TArticleProfesseurGEP> OrdresProfesseurGEP(TNetProfesseurGEP& table);
std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerProfesseurGEPSurModele(TNetProfesseurGEP& table, const TArticleProfesseurGEP& modele,
                                 std::uint8_t mode);

// Does nothing: the table has no default record.
class TOrdreCreerProfesseursGEPParDefaut : public TOrdreDBReseauModal {
public:
    TOrdreCreerProfesseursGEPParDefaut(TNetProfesseurGEP& table, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleProfesseurGEP; }

protected:
    IResultat Traiter() override { return {}; }
};
