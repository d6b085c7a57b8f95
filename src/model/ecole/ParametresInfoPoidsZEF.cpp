#include "model/ecole/ParametresInfoPoidsZEF.h"

#include "model/ecole/OrdresZEF_SurModele.h"
#include "model/ecole/RegleAffectationParametres.h"

namespace {
void Affecter(TypeInfoPoids& P, std::int32_t TypeInfoPoids::*Champ, std::int32_t V) {
    if (P.*Champ == V) return;
    AffecterSurModele<TOrdreModifierInfoPoidsSurModele>(P, &TypeInfosBase::InfoPoids,
                                                        [&](TypeInfoPoids& c) { c.*Champ = V; });
}
} // namespace

void InitialiserInfoPoids(TypeInfoPoids& P, std::uint32_t SequencesParJour) {
    P = TypeInfoPoids{static_cast<std::int32_t>(10 * SequencesParJour), 0, 0, 0};
}
void AffecterPoidsMax(TypeInfoPoids& P, std::int32_t V) {
    Affecter(P, &TypeInfoPoids::PoidsMax, V);
}
void AffecterPoidsMatin(TypeInfoPoids& P, std::int32_t V) {
    Affecter(P, &TypeInfoPoids::PoidsMatin, V);
}
void AffecterPoidsJournee(TypeInfoPoids& P, std::int32_t V) {
    Affecter(P, &TypeInfoPoids::PoidsJournee, V);
}
void AffecterPoidsApMidi(TypeInfoPoids& P, std::int32_t V) {
    Affecter(P, &TypeInfoPoids::PoidsApMidi, V);
}
