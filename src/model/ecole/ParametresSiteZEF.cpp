#include "model/ecole/ParametresSiteZEF.h"

#include "model/ecole/OrdresZEF_SurModele.h"
#include "model/ecole/RegleAffectationParametres.h"

namespace {

template <class F> void Modifier(TypeParametresSite& S, F&& Changer) {
    AffecterSurModele<TOrdreModifierParametresSiteSurModele>(S, &TypeInfosBase::ParametresSite,
                                                             std::forward<F>(Changer));
}

void AffecterPause(TypeParametresSite& S, int Indice, const TypePauseSite& P) {
    TypePauseSite& pause = S.Pauses[Indice];
    if (pause.Actif == P.Actif && pause.Place == P.Place) return;
    Modifier(S, [&](TypeParametresSite& c) {
        c.Pauses[Indice].Actif = P.Actif;
        c.Pauses[Indice].Place = P.Place;
    });
}

void AffecterMax(TypeParametresSite& S, std::uint32_t TypeParametresSite::*Champ, std::uint32_t V) {
    if (S.*Champ == V) return;
    Modifier(S, [&](TypeParametresSite& c) { c.*Champ = V; });
}

// The pause's number (0..2) among the current base's pauses, -1 for any other pause.
int IndicePauseCourante(const TypePauseSite& P) {
    if (NetBaseCourante() == nullptr) return -1;
    const TypeParametresSite& s = InfosBaseCourante().ParametresSite;
    for (int k = 0; k < 3; ++k)
        if (&s.Pauses[k] == &P) return k;
    return -1;
}

template <class T> void AffecterChampPause(TypePauseSite& P, T TypePauseSite::*Champ, T V) {
    if (P.*Champ == V) return;
    const int k = IndicePauseCourante(P);
    if (k < 0) {
        P.*Champ = V;
        return;
    }
    TypePauseSite copie = P;
    copie.*Champ = V;
    AffecterPause(InfosBaseCourante().ParametresSite, k, copie);
}

} // namespace

void AffecterGenreActivation(TypeParametresSite& S, std::uint8_t V) {
    if (S.GenreActivation == V) return;
    Modifier(S, [&](TypeParametresSite& c) { c.GenreActivation = V; });
}

void AffecterPause1(TypeParametresSite& S, const TypePauseSite& P) {
    AffecterPause(S, 0, P);
}
void AffecterPause2(TypeParametresSite& S, const TypePauseSite& P) {
    AffecterPause(S, 1, P);
}
void AffecterPause3(TypeParametresSite& S, const TypePauseSite& P) {
    AffecterPause(S, 2, P);
}

void AffecterActifPauseSite(TypePauseSite& P, bool V) {
    AffecterChampPause(P, &TypePauseSite::Actif, std::uint8_t(V));
}
void AffecterPlacePauseSite(TypePauseSite& P, std::uint32_t V) {
    AffecterChampPause(P, &TypePauseSite::Place, V);
}

void AffecterMaxChangementsSiteProfesseurs(TypeParametresSite& S, std::uint32_t V) {
    AffecterMax(S, &TypeParametresSite::MaxChangementsSiteProfesseurs, V);
}
void AffecterMaxChangementsSiteClasses(TypeParametresSite& S, std::uint32_t V) {
    AffecterMax(S, &TypeParametresSite::MaxChangementsSiteClasses, V);
}
