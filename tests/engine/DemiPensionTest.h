// Half-board settings the engine tests share.
#pragma once

#include "model/ecole/AffectationsInfosBase.h"
#include "model/ecole/InfosBase.h"
#include "core/Domaine.h"

namespace testdemipension {

// Half-board on day 1: the morning ends at place 4, the afternoon starts at 7, and two lunch services
// (places 4-5 and 6-7) are the only active ones.
inline void DeuxServicesLeJour1(TypeInfosBase& i) {
    i.DemiPension.Active = 1;
    i.DemiPension.FinMatinee = 4;
    i.DemiPension.DebutApresMidi = 7;
    for (TypeServiceDemiPension& s : i.DemiPension.Services)
        s.Actif = 0;
    i.DemiPension.Services[0].Debut = 4;
    i.DemiPension.Services[0].Fin = 5;
    i.DemiPension.Services[0].Actif = 1;
    i.DemiPension.Services[1].Debut = 6;
    i.DemiPension.Services[1].Fin = 7;
    i.DemiPension.Services[1].Actif = 1;
    AffecterJourDemiPension(i, 1, true);
}

// Odd weeks are weeks A, even weeks B.
inline void SemainesABAlternees(TypeInfosBase& i) {
    TDomaine a{}, b{};
    for (int s = 1; s <= 52; ++s)
        TDomaine::Inclure(s % 2 == 1 ? a : b, s);
    i.DomainesFrequences = {MasqueDomaine, a, b};
}

} // namespace testdemipension
