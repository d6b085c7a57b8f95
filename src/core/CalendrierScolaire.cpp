#include "core/CalendrierScolaire.h"

#include <QtCore/QLocale>
#include <algorithm>

namespace {

// Floor division and modulo, so that offsets before the origin's month keep counting backwards.
int DivisionEntiere(int a, int b) {
    int q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

int Modulo(int a, int b) {
    const int r = a % b;
    return r < 0 ? r + b : r;
}

// Weekday number 1..7 brought back into range.
int JourNormalise(int jour) {
    return Modulo(jour - 1, 7) + 1;
}

QDate DateAJour(const QDate& depart, int jourVoulu) {
    for (int k = -3; k <= 3; ++k) {
        const QDate d = depart.addDays(k);
        if (TMethodesCalendrier::JourDeLaSemaine(d) == jourVoulu) return d;
    }
    return depart;
}

} // namespace

int TMethodesCalendrier::JourDeLaSemaine(const QDate& date) {
    return date.dayOfWeek() % 7 + 1;
}

int TMethodesCalendrier::NombreJoursMois(int annee, int mois) {
    if (mois < 1 || mois > 12) return 0;
    return QDate(annee, mois, 1).daysInMonth();
}

int TMethodesCalendrier::NumeroSemaine(bool iso, const QDate& date, const QDate& origine) {
    if (iso) return date.weekNumber();
    const qint64 jours = origine.daysTo(date);
    qint64 semaines = jours / 7;
    if (jours % 7 < 0) --semaines;
    return static_cast<int>(semaines + 1);
}

QString TMethodesCalendrier::LibelleSemaine(int n, bool iso, const QDate& origine) {
    if (iso) return QString::number(origine.addDays(7 * (qint64(n) - 1)).weekNumber());
    return QString::number(n);
}

QDate TMethodesCalendrier::DateJour(int n, int jour, const QDate& origine) {
    const int j0 = JourDeLaSemaine(origine);
    qint64 jours = 7 * (qint64(n) - 1) + (jour - j0);
    if (jour < j0) jours += 7;
    return origine.addDays(jours);
}

QString TMethodesCalendrier::DateSemaineEnTexte(int n, const QDate& origine) {
    return QLocale().toString(origine.addDays(7 * qint64(n)), QLocale::ShortFormat);
}

QDate TMethodesCalendrier::PremierJourSemaine(int premierJour, const QDate& date) {
    return DateAJour(date, JourNormalise(premierJour));
}

QDate TMethodesCalendrier::DernierJourSemaine(int premierJour, const QDate& date) {
    return DateAJour(date, JourNormalise(premierJour - 1));
}

int TMethodesCalendrier::NumeroMois(int decalageMois, const QDate& origine) {
    return Modulo(origine.month() - 1 + decalageMois - 1, 12) + 1;
}

QDate TMethodesCalendrier::DebutMois(int decalageMois, bool auLundi, const QDate& origine) {
    const int rang = origine.month() - 1 + decalageMois - 1;
    QDate debut(origine.year() + DivisionEntiere(rang, 12), Modulo(rang, 12) + 1, 1);
    if (auLundi) debut = debut.addDays(1 - debut.dayOfWeek());
    return debut;
}

QString TMethodesCalendrier::NomMois(int mois, bool longNom, bool majuscule) {
    if (mois < 1 || mois > 12) return {};
    QString nom = QLocale().monthName(mois, longNom ? QLocale::LongFormat : QLocale::ShortFormat);
    if (majuscule && !nom.isEmpty()) nom[0] = nom[0].toUpper();
    return nom;
}

TSemainesMois TMethodesCalendrier::SemainesDuMois(int decalageMois, const QDate& origine, bool limiter) {
    const QDate premier = DebutMois(decalageMois, false, origine);
    const QDate dernier = premier.addDays(premier.daysInMonth() - 1);
    // Truncating division, as the weeks are counted: a day up to six days before the origin still
    // falls in week 1.
    TSemainesMois s;
    s.Premiere = static_cast<int>(std::max<qint64>(origine.daysTo(premier) / 7 + 1, 1));
    s.Derniere = static_cast<int>(origine.daysTo(dernier) / 7 + 1);
    if (limiter) s.Derniere = std::min(s.Derniere, 52);
    return s;
}

TMoisDeSemaine TMethodesCalendrier::MoisDeSemaine(int n, const QDate& origine) {
    const QDate premier = origine.addDays(7 * (qint64(n) - 1));
    const QDate dernier = premier.addDays(6);
    // A week whose last day is the 1st to 3rd of a month keeps at least four days in the previous one.
    const bool moisDuPremier =
        (premier.year() == dernier.year() && premier.month() == dernier.month()) || dernier.day() <= 3;
    const QDate& reference = moisDuPremier ? premier : dernier;

    TMoisDeSemaine r;
    r.Mois = reference.month();
    r.Decalage = (reference.year() - origine.year()) * 12 + (reference.month() - origine.month()) + 1;

    const TSemainesMois s = SemainesDuMois(r.Decalage, origine, false);
    r.Premiere = s.Premiere;
    r.Derniere = s.Derniere;
    const QDate debut = DebutMois(r.Decalage, false, origine);
    const QDate fin = debut.addDays(debut.daysInMonth() - 1);
    const int jourDebut = JourDeLaSemaine(debut);
    const int jourFin = JourDeLaSemaine(fin);
    // Friday, Saturday, Sunday: that first week mostly belongs to the previous month.
    if (r.Decalage > 1 && (jourDebut == 6 || jourDebut == 7 || jourDebut == 1)) ++r.Premiere;
    // Monday, Tuesday, Wednesday: that last week mostly belongs to the next month.
    if (r.Decalage <= 12 && (jourFin >= 2 && jourFin <= 4)) --r.Derniere;
    r.Derniere = std::min(r.Derniere, 52);
    return r;
}
