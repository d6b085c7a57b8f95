// How a school year of N weeks splits into terms or half-years: lengths counted in working weeks (weeks
// outside the holiday weeks), the numerators dividing the year's numerator among the parts. The
// periods a quarterly or half-yearly calendar is given are these week sets.
#pragma once
#include "core/Domaine.h"

#include <cstdint>
#include <vector>

struct TDecoupageAnnee {
    std::vector<TDomaine> Periodes;
    std::vector<std::uint32_t> Numerateurs;
};

// Three terms: T1 the first weeks holding e1 working weeks, T2 the next ones holding e2, T3 the rest up
// to week N. When e1 or e1 + e2 reaches the year's working weeks D, both become D div 3. Numerators
// (A + 2) div 3, (A + 1) div 3, A div 3.
TDecoupageAnnee DecouperAnneeEnTrimestres(int nombreSemaines, const TDomaine& semainesFeriees,
                                          std::uint32_t numerateurAnnee, int semainesT1 = 12,
                                          int semainesT2 = 12);
// Two half-years: S1 the first weeks holding e working weeks (D div 2 when e reaches D), S2 the rest.
// Numerators (A + 1) div 2, A div 2.
TDecoupageAnnee DecouperAnneeEnSemestres(int nombreSemaines, const TDomaine& semainesFeriees,
                                         std::uint32_t numerateurAnnee, int semainesS1 = 18);
