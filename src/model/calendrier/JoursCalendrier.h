// The three ways a day is named, and the steps between them:
// - day of the week in date numbering: 1 = Sunday .. 7 = Saturday (as `PremierJourSemaine`);
// - week day: 0..6 counted from the base's first day of the week; the open-day flags are indexed by it;
// - rank: the position of an open day among the open days of the week (0-based); grid day k is the
//   open day of rank k.
// Plus day names, stepping through open days, counting them, and the list of the periods of a
// calendar that the period displays read.
//
// The operations that take a slot read that slot's information record; the others the current slot's.
// Dates are day counts since 1899-12-30.
#pragma once
#include "core/Domaine.h"

#include <QtCore/QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

using TJoursOuvres = std::array<std::uint8_t, 7>; // 1 = open, by week day

int JourSemaineDepuisPremierJour(int premierJour, int jour);
int JourSemaineDeJourGrille(int numeroBase, int jour);
int JourGrilleDeJourSemaine(int numeroBase, int jourSemaine);
// The week day of a date for the current base.
int JourGrilleDeDate(double date);
// JourDeRangOuvre and RangOuvreDeJour are those of ConversionsBases.h (-1 when there is no such day).
// The day of the week of the open day of that rank (of the base's number of days when there is none).
int JourSemaineDeRangOuvre(int numeroBase, int rang);
// The week day of the grid day of a place; the number of days when not found.
int JourDePlace(std::uint32_t place);
// The week day of the rang-th open day of the current base's (or the given) flags; 7 when none.
int JourDeRang(int rang);
int JourDeRangDans(int rang, const TJoursOuvres& jours);
int NombreJoursOuvresDans(const TJoursOuvres& jours);
// The closed days among week days 0 .. JourGrilleDeJourSemaine(jourSemaine), both included.
int NombreJoursFermesJusquA(int jourSemaine);
// Date-numbering day of the first (from week day 0 up) or last (from week day 6 down) open day; -1
// when no day is open.
int PremierJourOuvre();
int DernierJourOuvre();
// Bit d set for each open week day d.
std::uint8_t EnsembleJoursOuvres();
// Every day open but the Sunday, for the week layout of that slot.
void JoursOuvresParDefaut(int numeroBase, TJoursOuvres& jours);
bool EstJourOuvreDansJours(const TJoursOuvres& jours, double date);
bool EstJourOuvreDate(double date);
// N times: the next day, then further days until an open one; N = 0 gives the date itself. Without
// any open day, the date itself.
double AjouterJoursOuvres(int n, double date);
double AjouterJoursOuvresDans(int n, const TJoursOuvres& jours, double date);
double RetirerJoursOuvres(int n, double date);
double RetirerJoursOuvresDans(int n, const TJoursOuvres& jours, double date);
// Open days from debut to fin, both included; 0 when debut is after fin.
int NombreJoursOuvresEntre(double debut, double fin);
int NombreJoursOuvresEntreDans(const TJoursOuvres& jours, double debut, double fin);
// Day names from the text keys "WinParamLongDimanche".. and "WinParamShortDimanche"...
QString NomDeJourDepuisPremierJour(int premierJour, int jour, bool long_);
QString NomDeJourGrille(int jour, bool long_);
QString NomDeJourMajuscule(int jour, bool long_, bool majuscule);
// The long name of the open day of that rank; empty when there is none.
QString NomDeJourDeRangOuvre(int rang);

// An item of the list of a calendar's periods.
struct TElementListePeriodes {
    QString Libelle;      // empty with option 1
    QString Abreviation;
    TDomaine Domaine{};
    std::uint32_t Tri = 0;     // with option 0: the first week, so that items sort by it
    std::uint32_t Periode = 0; // 0 with option 1
};
using TListePeriodesCalendrier = std::vector<TElementListePeriodes>;

// The periods of calendar 1 or 2 (nothing for another) of the current base, other than the whole
// year, from its relations: with option 4 one item per relation, otherwise one per run of consecutive
// weeks. Duplicates (same label and weeks) are left out. The list ends null when empty.
void ConstruireListePeriodesCalendrier(std::uint32_t numeroCalendrier,
                                       std::unique_ptr<TListePeriodesCalendrier>& liste, std::uint8_t option);
void LibererXi(std::unique_ptr<TListePeriodesCalendrier>& liste);
