#include "model/ecole/ParametresNommagePartieZEF.h"

#include "model/ecole/OrdresZEF_SurModele.h"
#include "model/ecole/RegleAffectationParametres.h"

namespace {
template <class T> void Affecter(TypeNommagePartie& N, T TypeNommagePartie::*Champ, const T& V) {
    if (N.*Champ == V) return;
    AffecterSurModele<TOrdreModifierNommagePartieSurModele>(N, &TypeInfosBase::NommagePartie,
                                                            [&](TypeNommagePartie& c) { c.*Champ = V; });
}
} // namespace

void AffecterPrefixerNomClasse(TypeNommagePartie& N, bool V) {
    Affecter(N, &TypeNommagePartie::PrefixerNomClasse, V);
}
void AffecterAvecCodeMatiere(TypeNommagePartie& N, bool V) {
    Affecter(N, &TypeNommagePartie::AvecCodeMatiere, V);
}
void AffecterPrefixerNomClassePartiesSpeciales(TypeNommagePartie& N, bool V) {
    Affecter(N, &TypeNommagePartie::PrefixerNomClassePartiesSpeciales, V);
}
void AffecterLibellePartieStandard(TypeNommagePartie& N, const QString& V) {
    Affecter(N, &TypeNommagePartie::LibellePartieStandard, V);
}
void AffecterSuffixePartieDedoublement(TypeNommagePartie& N, const QString& V) {
    Affecter(N, &TypeNommagePartie::SuffixePartieDedoublement, V);
}
