#include "model/ecole/ParametresInterClasseZEF.h"

#include "model/ecole/OrdresZEF_SurModele.h"
#include "model/ecole/RegleAffectationParametres.h"

namespace {
// Index 0 or 1 of break 1 or 2, -1 for any other number.
int Indice(int Numero) {
    const int n = Numero & 0x7F;
    return n == 1 || n == 2 ? n - 1 : -1;
}
} // namespace

bool Actif(const TypeInterClasse& C, int Numero) {
    const int i = Indice(Numero);
    return i >= 0 && C.Actif[i] != 0;
}

std::uint8_t Place(const TypeInterClasse& C, int Numero) {
    const int i = Indice(Numero);
    return i >= 0 ? C.Place[i] : 0;
}

void InitialiserInterClasse(TypeInterClasse& C) {
    C = TypeInterClasse{{0, 0}, {255, 255}};
}

void AffecterActif(TypeInterClasse& C, int Numero, bool V) {
    const int i = Indice(Numero);
    if (i < 0 || C.Actif[i] == std::uint8_t(V)) return;
    AffecterSurModele<TOrdreModifierInterClasseSurModele>(C, &TypeInfosBase::InterClasse,
                                                          [&](TypeInterClasse& c) { c.Actif[i] = V; });
}

void AffecterPlace(TypeInterClasse& C, int Numero, std::uint8_t V) {
    const int i = Indice(Numero);
    if (i < 0 || C.Place[i] == V) return;
    AffecterSurModele<TOrdreModifierInterClasseSurModele>(C, &TypeInfosBase::InterClasse,
                                                          [&](TypeInterClasse& c) { c.Place[i] = V; });
}
