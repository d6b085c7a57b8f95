// The French public holidays of a year, Easter-based ones included, and those that fall in a school
// year, as spans of consecutive days (adjacent holidays merged, as the holiday table keeps them).
#pragma once
#include <QtCore/QDate>

#include <array>
#include <vector>

// Western Easter Sunday of `annee`, exact for the years 1900 to 2199.
QDate DatePaques(int annee);

// The 13 dates in this order: Easter Sunday, Easter Monday, Ascension Thursday, Whit Sunday, Whit
// Monday, 1 January, 1 May, 8 May, 14 July, 15 August, 1 November, 11 November, 25 December.
std::array<QDate, 13> JoursFeriesLegauxDeLAnnee(int annee);

struct TPeriodeFeriee {
    QDate Debut;
    QDate Fin;
    bool operator==(const TPeriodeFeriee&) const = default;
};

// The public holidays of the days from `debut` to the day before `fin` (the school year's dates), in
// date order; holidays on consecutive days make one span. Empty when fin <= debut or a date is invalid.
std::vector<TPeriodeFeriee> JoursFeriesDeLAnneeScolaire(const QDate& debut, const QDate& fin);
