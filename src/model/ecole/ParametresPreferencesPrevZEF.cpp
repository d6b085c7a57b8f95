#include "model/ecole/ParametresPreferencesPrevZEF.h"

#include "model/ecole/OrdresZEF_SurModele.h"
#include "model/ecole/RegleAffectationParametres.h"

namespace {
void Affecter(TypePreferencesPrev& P, std::uint8_t TypePreferencesPrev::*Champ, std::uint8_t V) {
    if (P.*Champ == V) return;
    AffecterSurModele<TOrdreModifierPreferencesPrevSurModele>(P, &TypeInfosBase::PreferencesPrev,
                                                              [&](TypePreferencesPrev& c) { c.*Champ = V; });
}
} // namespace

void InitialiserPreferencesPrev(TypePreferencesPrev& P) {
    P = TypePreferencesPrev{};
}
void AffecterChoixCalculEffectifs(TypePreferencesPrev& P, std::uint8_t V) {
    Affecter(P, &TypePreferencesPrev::ChoixCalculEffectifs, V);
}
void AffecterOptionsDetailMEF(TypePreferencesPrev& P, std::uint8_t V) {
    Affecter(P, &TypePreferencesPrev::OptionsDetailMEF, V);
}
