// The periodicity of a course (every week, weeks A, weeks B, or a fortnight without fixed weeks) and
// the base's frequency week sets it stands for (TypeInfosBase::DomainesFrequences: 0 every week, 1
// the weeks A, 2 the weeks B); the place-and-duration record of a course.
//
// Routines without a base slot read the information record of the current slot.
#pragma once
#include "core/Domaine.h"
#include "model/cours/WinCours.h"

#include <QtCore/QString>
#include <cstdint>

// A course's place, length, periodicity and weeks, packed (17 bytes) as the arrays that hold it.
#pragma pack(push, 1)
struct TPlaceEtDuree {
    std::uint32_t Place; // absolute place of the week grid
    std::int32_t Duree;  // in places
    TypePeriodeCours Periode;
    TDomaine Domaine;
};
#pragma pack(pop)
static_assert(sizeof(TPlaceEtDuree) == 17);

// A -> the weeks A, B -> the weeks B, AB -> every week, Q -> the empty set (a fortnight course has no
// fixed weeks); another value leaves Domaine unchanged.
void DomaineDePeriodiciteDeBase(std::uint8_t Periode, int NumeroBase, TDomaine& Domaine);
void DomaineDePeriodicite(std::uint8_t Periode, TDomaine& Domaine);
// AB when the set meets both the weeks A and the weeks B among weeks 1 to 52, A or B when it meets
// only one of them, Q when it meets neither (an empty set included).
TypePeriodeCours PeriodiciteDeDomaineDeBase(const TDomaine& Domaine, int NumeroBase);
TypePeriodeCours PeriodiciteDeDomaine(const TDomaine& Domaine);
// A when the week is a week A, else B when it is a week B, else Q (weeks above 55 are neither).
TypePeriodeCours PeriodiciteDeSemaine(std::uint8_t Semaine);
// The school week of the date (counted from the year's first date, a date up to 6 days before it in
// week 1) is a week A (B); false after the year's last date, beyond week 53 or before week 0.
bool EstDateEnSemaineA(double Date);
bool EstDateEnSemaineB(double Date);
// "Q1", "Q2", "H", "Q" (translatable); another value leaves S unchanged.
void LibellePeriodicite(std::uint8_t Periode, QString& S);
// "SemaineA", "SemaineB", "SemaineAB", "SemaineQ"; another value leaves S unchanged.
void TextePeriodicite(std::uint8_t Periode, QString& S);
// The record cleared, then the four values stored.
void InitialiserPlaceEtDuree(std::uint32_t Place, std::int32_t Duree, TypePeriodeCours Periode,
                             const TDomaine& Domaine, TPlaceEtDuree& Resultat);
