// The queries on periods that read the calendars through the alternation-period-calendar relation:
// membership, sharing, rank in a calendar, the periods holding or starting a week, the periods of
// weeks A or B, the alternation that stands for a period, generated periods, dates and merges.
// All keep the tables' current records. A base without one of the tables answers 0, false or empty.
#pragma once
#include "core/Domaine.h"

#include <QtCore/QString>
#include <cstdint>
#include <vector>

class INetBaseTables;

inline constexpr std::uint32_t AucuneAlternance = 0x7FFFFFFF;

bool ExistePeriodeDansCalendrier(INetBaseTables& base, std::uint32_t periode, std::uint32_t calendrier);
// The whole-year period, or a period of more than one calendar.
bool EstPeriodePartagee(INetBaseTables& base, std::uint32_t periode);
// The names of its calendars by record number, joined by ", "; the whole-year period's text for it.
QString LibelleCalendriersDePeriode(INetBaseTables& base, std::uint32_t periode);
// The calendar's periods related to no other calendar.
std::vector<std::uint32_t> PeriodesPropresDuCalendrier(INetBaseTables& base, std::uint32_t calendrier);
// The number of the calendar's periods met, in week-set order, up to and including `periode`; 0 when
// it is not one of them.
std::uint32_t RangDePeriodeDansCalendrier(INetBaseTables& base, std::uint32_t calendrier,
                                          std::uint32_t periode);
// A period (of the calendar; of the table for calendar 0 with `tousCalendriers`) holding the week, or
// whose first week it is; the whole-year period counts only when it is the only one. 0 when none.
std::uint32_t PeriodeContenantSemaine(INetBaseTables& base, int semaine);
std::uint32_t PeriodeDuCalendrierContenantSemaine(INetBaseTables& base, std::uint32_t calendrier,
                                                  int semaine);
std::uint32_t PeriodeDuCalendrierCommencantSemaine(INetBaseTables& base, std::uint32_t calendrier,
                                                   int semaine);
// The periods (of the calendar; every period for 0) lying wholly in weeks A or wholly in weeks B.
std::vector<std::uint32_t> PeriodesDeFrequence(INetBaseTables& base, std::uint32_t calendrier,
                                               const TDomaine& semainesA, const TDomaine& semainesB);
TDomaine DomaineDesPeriodesDeFrequence(INetBaseTables& base, std::uint32_t calendrier,
                                       const TDomaine& semainesA, const TDomaine& semainesB);
// The one alternation standing for the period alone in the calendar; else H when its list orders after
// the whole-year period's in calendar 0 (fewer first, then by value); else AucuneAlternance.
std::uint32_t AlternanceDePeriode(INetBaseTables& base, std::uint32_t periode, std::uint32_t calendrier);
// A term (quarterly calendar) or half-year (half-yearly calendar) generated for the calendar, still
// bearing its generated label (renamed: with another label).
bool EstPeriodeParDefautNonRenommee(INetBaseTables& base, std::uint32_t periode, std::uint32_t calendrier);
bool EstPeriodeParDefautRenommee(INetBaseTables& base, std::uint32_t periode, std::uint32_t calendrier);
// Debut is before the first day of the period's first week and Fin after the first day of its last
// week (week n starts on debutAnnee + 7 (n - 1)).
bool PeriodeCouverteParDates(INetBaseTables& base, std::uint32_t periode, double debut, double fin,
                             double debutAnnee);
// Some closed period is not covered by the dates.
bool ExistePeriodeClotureeHorsDates(INetBaseTables& base, double debut, double fin, double debutAnnee);
// The labels of the periods of the alternation's relations in the relations' ident order, the
// whole-year period left out: " + " between periods of one calendar, " , " at a change of calendar.
QString TexteDesPeriodesDAlternance(INetBaseTables& base, std::uint32_t alternance);
// A normal course (status 0) whose calendar has closed weeks (the closed weeks of the current slot,
// DomainesCalendriers.h) uses the alternation, itself or through one of its resource relations.
bool AlternanceLieeACoursCloture(INetBaseTables& base, std::uint32_t alternance);
// Whether the periods of base `fusionnee` may be merged into `receveuse`: the dictionary key of the
// refusal ("WinFusionErreurPeriode", "WinFusionErreurPeriodeCloturee"), empty when they may.
QString ErreurFusionPeriodes(INetBaseTables& receveuse, INetBaseTables& fusionnee);
