#include "model/ecole/ParametresBornesOptionsMultiCalculZEF.h"

#include "model/ecole/OrdresZEF_SurModele.h"
#include "model/ecole/RegleAffectationParametres.h"

namespace {

// The criterion (1..9) whose storage the record is on the current base, 0 for any other record.
int CritereCourant(const TypeBornesOptionMultiCalcul& B) {
    if (NetBaseCourante() == nullptr) return 0;
    const auto& bornes = InfosBaseCourante().BornesOptionsMultiCalcul;
    for (std::size_t k = 0; k < bornes.size(); ++k)
        if (&bornes[k] == &B) return int(k) + 1;
    return 0;
}

void Affecter(TypeBornesOptionMultiCalcul& B, std::int32_t TypeBornesOptionMultiCalcul::*Champ,
              std::int32_t V) {
    if (B.*Champ == V) return;
    const int critere = CritereCourant(B);
    if (critere == 0) {
        B.*Champ = V;
        return;
    }
    TypeBornesOptionMultiCalcul copie = B;
    copie.*Champ = V;
    ExecuterEtLiberer(std::make_unique<TOrdreModifierBornesOptionsMultiCalcul>(copie, critere));
}

} // namespace

void AffecterMinimum(TypeBornesOptionMultiCalcul& B, std::int32_t V) {
    Affecter(B, &TypeBornesOptionMultiCalcul::Minimum, V);
}
void AffecterMaximum(TypeBornesOptionMultiCalcul& B, std::int32_t V) {
    Affecter(B, &TypeBornesOptionMultiCalcul::Maximum, V);
}
void AffecterPas(TypeBornesOptionMultiCalcul& B, std::int32_t V) {
    Affecter(B, &TypeBornesOptionMultiCalcul::Pas, V);
}
