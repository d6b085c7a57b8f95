// Places, dates and weeks of the absences, and the week set and date range the absence displays share.
//
// An absolute place A counts whole seven-day weeks from the first date D0 of the school year:
// A = (week - 1) x 7 x P + day x P + place in the day (P = PlacesParJour, day 0 = the weekday of D0).
// So the date of A is D0 + A div P and its week A div (7 x P) + 1. Dates are day numbers (days since
// 30/12/1899, as in the information record). Everything reads the grid of a base slot (negative: the
// current one); week-grid arithmetic itself is in model/semaines/SemainesPlaces.h.
//
// Main thread only.
#pragma once
#include "core/Domaine.h"

#include <QtCore/QString>
#include <cstdint>
#include <functional>

struct TArticleAbsence;

// ---- Public holidays ----

// Whether a date is a public holiday in a base slot. Filled by the public holidays' module; unset, no
// day is a holiday.
using TEstJourFerie = std::function<bool(int NumeroBase, double Date)>;
TEstJourFerie& ServiceJourFerie();
bool EstJourFerie(double Date, int NumeroBase = -1);

// ---- Conversions ----

double DateDePlace(std::uint32_t Place, int NumeroBase = -1);
// The first absolute place of the date's day (0 for a date before D0).
std::uint32_t PlaceDeDate(double Date, int NumeroBase = -1);
// The weekday of a date counted from the weekday of D0 (0..6).
int JourSemaineDeDate(double Date, int NumeroBase = -1);
int JourSemaineDePlace(std::uint32_t Place, int NumeroBase = -1);
// The place's day is an open day of the week and not a public holiday.
bool EstPlaceUtilisable(std::uint32_t Place, int NumeroBase = -1);
bool PlaceNonFeriee(std::uint32_t Place, int NumeroBase = -1);
// The date of that open-days grid place in that week is a public holiday.
bool EstPlaceFerieeSemaine(std::uint32_t PlaceGrille, std::int32_t Semaine, int NumeroBase = -1);
// Backward from the place's day (never before D0): the last place of the first usable day; -1 when none.
std::int64_t DernierePlaceUtilisableJusqua(std::uint32_t Place, int NumeroBase = -1);
// Forward from the place's day (never beyond the last date of the year): the first place of the first
// usable day; -1 when none.
std::int64_t PremierePlaceUtilisableDesLe(std::uint32_t Place, int NumeroBase = -1);
// The place itself when usable, else the search above (-1 when none).
std::int64_t PlaceUtilisableOuPrecedente(std::uint32_t Place, int NumeroBase = -1);
std::int64_t PlaceUtilisableOuSuivante(std::uint32_t Place, int NumeroBase = -1);

// The open-days grid place of A (NONPLACE on a closed day), its week, and whether its day is open.
std::uint32_t PlaceSemaineDePlaceAbsolue(std::uint32_t Place, std::int32_t& Semaine, bool& Ouvert,
                                         int NumeroBase = -1);
// The first place on an open day from A1 up (not beyond A2) and the last from A2 down (not below A1),
// as grid places and weeks; false unless both exist.
bool PlagesSemaineDePlacesAbsolues(std::uint32_t A1, std::uint32_t A2, std::uint32_t& PlaceDebut,
                                   std::uint32_t& PlaceFin, std::int32_t& SemaineDebut,
                                   std::int32_t& SemaineFin, int NumeroBase = -1);
bool PlacesSemaineDeAbsence(const TArticleAbsence& Absence, std::uint32_t& PlaceDebut,
                            std::uint32_t& PlaceFin, std::int32_t& SemaineDebut, std::int32_t& SemaineFin,
                            int NumeroBase = -1);
// The weeks from the week of the absence's first place to the week of its last.
void SemainesDeAbsence(const TArticleAbsence& Absence, TDomaine& Semaines, int NumeroBase = -1);
// The weeks of school-year dates, from D0: from the week of Debut to the week of Fin (empty when Fin is
// before Debut).
TDomaine SemainesEntreDates(double Debut, double Fin, int NumeroBase = -1);
// Only the place's week when its day is open, else empty.
void SemaineDePlaceAbsolue(std::uint32_t Place, TDomaine& Semaines, int NumeroBase = -1);
double DatePlaceSemaine(std::uint32_t PlaceGrille, std::int32_t Semaine, int NumeroBase = -1);
void DecoderDatePlaceSemaine(std::uint32_t PlaceGrille, std::int32_t Semaine, int& Annee, int& Mois,
                             int& Jour, int NumeroBase = -1);
// "dd/mm" (the locale's date separator); bit 0 or 1: the day's name before it (long with bit 1); bit 2:
// " <FicRubriA> <start time>" after it when the place has a start time text.
QString LibelleDatePlaceSemaine(std::uint32_t PlaceGrille, std::int32_t Semaine, std::uint32_t Options,
                                int NumeroBase = -1);

// ---- The week set and date range of the absence displays (one per program, not saved) ----

void InitialiserSemainesAbsences();
void AffecterSemainesAbsences(const TDomaine& Semaines, bool Conserver);
// Semaines := the shared set unless they share a week (or equal, or the shared set is empty); only its
// first week with UneSeule when it has several.
void LireSemainesAbsences(TDomaine& Semaines, bool UneSeule);
void SemainesAbsencesCourantes(TDomaine& Semaines);
const TDomaine& SemainesSaisieAbsences();
void AffecterDatesAbsences(bool AvecSemaine, double Debut, double Fin);
void DatesAbsences(double& Debut, double& Fin);
void AjusterDatesAbsences(double& Debut, double& Fin);
void PlacerDateDansSemainesAbsences(double& Date, bool Unique);
void PlacerDatesDansSemainesAbsences(double& Debut, double& Fin, bool Unique);
