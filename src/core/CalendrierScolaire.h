// Date arithmetic of the school year: school weeks 1 to 52 counted from the calendar's origin (the
// first day of school week 1) and the months of the school year (offset 1 = the origin's month).
// Weekdays are numbered 1 = Sunday to 7 = Saturday.
#pragma once
#include <QtCore/QDate>
#include <QtCore/QString>

// The school weeks that hold the first and the last day of a month.
struct TSemainesMois {
    int Premiere = 0;
    int Derniere = 0;
};

// The month a school week belongs to, and that month's weeks.
struct TMoisDeSemaine {
    int Premiere = 0;
    int Derniere = 0;
    int Mois = 0;     // 1 to 12
    int Decalage = 0; // 1 = the origin's month
};

class TMethodesCalendrier {
public:
    TMethodesCalendrier() = delete;

    static int NombreJoursMois(int annee, int mois);
    // With iso, the ISO 8601 week number of date; otherwise the school week of date (1 for the
    // origin's week, 0 for the week before, negative before that).
    static int NumeroSemaine(bool iso, const QDate& date, const QDate& origine);
    // Label of school week n: its ISO week number with iso, else n.
    static QString LibelleSemaine(int n, bool iso, const QDate& origine);
    // Date of weekday `jour` in school week n; the days of the week before the origin's weekday
    // belong to the end of the school week.
    static QDate DateJour(int n, int jour, const QDate& origine);
    // The date origine + 7 x n in the user's short date format.
    static QString DateSemaineEnTexte(int n, const QDate& origine);
    // The date from date - 3 to date + 3 whose weekday is premierJour.
    static QDate PremierJourSemaine(int premierJour, const QDate& date);
    // The date from date - 3 to date + 3 whose weekday is the day before premierJour.
    static QDate DernierJourSemaine(int premierJour, const QDate& date);

    // Month number 1 to 12 of the month at that offset (1 = the origin's month).
    static int NumeroMois(int decalageMois, const QDate& origine);
    // First day of that month; with auLundi, the Monday on or before it.
    static QDate DebutMois(int decalageMois, bool auLundi, const QDate& origine);
    // Month name in the user's locale, long or short; with majuscule, first letter upper-cased.
    static QString NomMois(int mois, bool longNom, bool majuscule);
    // Weeks holding the month's first and last day: the first at least 1, the last at most 52
    // when limiter.
    static TSemainesMois SemainesDuMois(int decalageMois, const QDate& origine, bool limiter);
    // The month school week n belongs to and that month's weeks.
    static TMoisDeSemaine MoisDeSemaine(int n, const QDate& origine);

    // Weekday of a date, 1 = Sunday to 7 = Saturday.
    static int JourDeLaSemaine(const QDate& date);
};
