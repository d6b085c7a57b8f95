#include "model/calendrier/DecoupageAnnee.h"

#include <algorithm>

namespace {

bool SemaineOuvreeDecoupage(int semaine, const TDomaine& feriees) {
    return !TDomaine::Contient(semaine, feriees);
}

int SemainesOuvreesDecoupage(int debut, int fin, const TDomaine& feriees) {
    int n = 0;
    for (int s = debut; s <= fin; ++s)
        n += SemaineOuvreeDecoupage(s, feriees) ? 1 : 0;
    return n;
}

// The smallest k >= debut - 1 + minimum such that weeks debut..k hold `ouvrees` working weeks; the last
// week of the year when they never do.
int FinDePartieDecoupage(int debut, int ouvrees, int minimum, int nombreSemaines, const TDomaine& feriees) {
    if (ouvrees <= 0) return std::max(debut - 1, debut - 1 + minimum);
    int compte = 0;
    for (int k = debut; k <= nombreSemaines; ++k) {
        compte += SemaineOuvreeDecoupage(k, feriees) ? 1 : 0;
        if (compte >= ouvrees && k >= debut - 1 + minimum) return k;
    }
    return nombreSemaines;
}

TDomaine SemainesDecoupage(int debut, int fin) {
    TDomaine d{};
    TDomaine::InclureIntervalle(d, debut, fin);
    return d;
}

} // namespace

TDecoupageAnnee DecouperAnneeEnTrimestres(int nombreSemaines, const TDomaine& semainesFeriees,
                                          std::uint32_t numerateurAnnee, int semainesT1, int semainesT2) {
    const int ouvrees = SemainesOuvreesDecoupage(1, nombreSemaines, semainesFeriees);
    if (semainesT1 >= ouvrees || semainesT1 + semainesT2 >= ouvrees) semainesT1 = semainesT2 = ouvrees / 3;
    const int k1 = FinDePartieDecoupage(1, semainesT1, 0, nombreSemaines, semainesFeriees);
    const int k2 = FinDePartieDecoupage(k1 + 1, semainesT2, semainesT2, nombreSemaines, semainesFeriees);
    TDecoupageAnnee d;
    d.Periodes = {SemainesDecoupage(1, k1), SemainesDecoupage(k1 + 1, k2),
                  SemainesDecoupage(k2 + 1, nombreSemaines)};
    d.Numerateurs = {(numerateurAnnee + 2) / 3, (numerateurAnnee + 1) / 3, numerateurAnnee / 3};
    return d;
}

TDecoupageAnnee DecouperAnneeEnSemestres(int nombreSemaines, const TDomaine& semainesFeriees,
                                         std::uint32_t numerateurAnnee, int semainesS1) {
    const int ouvrees = SemainesOuvreesDecoupage(1, nombreSemaines, semainesFeriees);
    if (semainesS1 >= ouvrees) semainesS1 = ouvrees / 2;
    const int k = FinDePartieDecoupage(1, semainesS1, semainesS1, nombreSemaines, semainesFeriees);
    TDecoupageAnnee d;
    d.Periodes = {SemainesDecoupage(1, k), SemainesDecoupage(k + 1, nombreSemaines)};
    d.Numerateurs = {(numerateurAnnee + 1) / 2, numerateurAnnee / 2};
    return d;
}
