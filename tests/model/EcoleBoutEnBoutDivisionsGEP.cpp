// The GEP-division steps of the whole-school test.
#include "model/ecole/WinDivisionGEP.h"

#include "core/ResultatParCode.h"
#include "database/OrdreReseau.h"

// Cases of EcoleBoutEnBoutTest.cpp, kept apart for size.
namespace cas_EcoleBoutEnBoutTest {

// Creates a GEP division of the slot's table through its creation order; answers the order's result
// and the record created (0 on failure).
IResultat CreerDivisionGEPParOrdre(int slot, const QString& nom, std::uint32_t etablissement,
                                   std::uint32_t contrat, std::int32_t effectif, std::uint32_t& numero) {
    TNetDivisionGEP& table = *TableDeSlot(HandlesDivisionGEP, slot);
    TArticleDivisionGEP modele{};
    modele.Nom = nom;
    modele.Etablissement = etablissement;
    modele.Contrat = contrat;
    modele.Effectif = effectif;
    auto ordre = OrdreCreerDivisionGEPSurModele(table, modele, ModeFaire);
    const IResultat r = ordre->Executer();
    numero = ordre->GetArticleCree();
    return r;
}

// Changes the contract of a GEP division through its field order.
IResultat ModifierContratDivisionGEPParOrdre(int slot, std::uint32_t division, std::uint32_t contrat) {
    TNetDivisionGEP& table = *TableDeSlot(HandlesDivisionGEP, slot);
    try {
        ExecuterSurArticle(OrdreModifierContratDivisionGEP(table, contrat, ModeFaire), division);
    } catch (const TExceptionResultatParCode& e) {
        return e.ResultatParCode();
    }
    return {};
}

} // namespace cas_EcoleBoutEnBoutTest
