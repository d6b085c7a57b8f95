#include "model/ecole/ParametresInfosGestionsElevesZEF.h"

#include "model/ecole/OrdresZEF_SurModele.h"
#include "model/ecole/RegleAffectationParametres.h"

namespace {
template <class T> void Affecter(TypeInfosGestionEleves& G, T TypeInfosGestionEleves::*Champ, T V) {
    if (G.*Champ == V) return;
    AffecterSurModele<TOrdreModifierInfosGestionElevesSurModele>(
        G, &TypeInfosBase::InfosGestionEleves, [&](TypeInfosGestionEleves& c) { c.*Champ = V; });
}
} // namespace

void InitialiserInfosGestionEleves(TypeInfosGestionEleves& G) {
    G = TypeInfosGestionEleves{0, 1, {0, 0}, 0};
}
void AffecterGererEleves(TypeInfosGestionEleves& G, bool V) {
    Affecter(G, &TypeInfosGestionEleves::GererEleves, std::uint8_t(V));
}
void AffecterGenreListeEleves(TypeInfosGestionEleves& G, std::uint8_t V) {
    Affecter(G, &TypeInfosGestionEleves::GenreListeEleves, V);
}
void AffecterRessourceListeEleves(TypeInfosGestionEleves& G, std::int32_t V) {
    Affecter(G, &TypeInfosGestionEleves::RessourceListeEleves, V);
}
