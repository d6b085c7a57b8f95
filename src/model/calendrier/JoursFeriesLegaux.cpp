#include "model/calendrier/JoursFeriesLegaux.h"

#include <algorithm>

QDate DatePaques(int annee) {
    // The paschal full moon from the golden number, with the corrections of the Gregorian epacts.
    static constexpr int T[3] = {14, 4, 24};
    const int a = annee % 19;
    int d = T[a % 3] - a;
    if (d == 19)
        d = 18;
    else if (d == 22)
        d = 23;
    else if (d == -12)
        d = 17;
    if (d <= 0) d += 31;
    const QDate pleineLune = d < 20 ? QDate(annee, 4, d) : QDate(annee, 3, d);
    // Weekday 1 = Sunday .. 7 = Saturday: the Sunday strictly after the full moon.
    const int jour = pleineLune.dayOfWeek() % 7 + 1;
    return pleineLune.addDays(8 - jour);
}

std::array<QDate, 13> JoursFeriesLegauxDeLAnnee(int annee) {
    const QDate paques = DatePaques(annee);
    return {paques,
            paques.addDays(1),
            paques.addDays(39),
            paques.addDays(49),
            paques.addDays(50),
            QDate(annee, 1, 1),
            QDate(annee, 5, 1),
            QDate(annee, 5, 8),
            QDate(annee, 7, 14),
            QDate(annee, 8, 15),
            QDate(annee, 11, 1),
            QDate(annee, 11, 11),
            QDate(annee, 12, 25)};
}

std::vector<TPeriodeFeriee> JoursFeriesDeLAnneeScolaire(const QDate& debut, const QDate& fin) {
    std::vector<TPeriodeFeriee> r;
    if (!debut.isValid() || !fin.isValid()) return r;
    int annee = 0;
    std::array<QDate, 13> feries{};
    for (QDate d = debut; d < fin; d = d.addDays(1)) {
        if (d.year() != annee) {
            annee = d.year();
            feries = JoursFeriesLegauxDeLAnnee(annee);
        }
        if (std::find(feries.begin(), feries.end(), d) == feries.end()) continue;
        if (!r.empty() && r.back().Fin.addDays(1) == d)
            r.back().Fin = d;
        else
            r.push_back({d, d});
    }
    return r;
}
