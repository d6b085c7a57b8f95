// What the base parameters need of the courses: the course period of an alternating-week frequency,
// the default weight of the odd-length criterion computed from the courses, and the re-application of
// a frequency's new week set to the placed courses of that frequency.
#pragma once
#include "core/Domaine.h"
#include "model/cours/WinCours.h"

#include <cstdint>

// Frequency 1 gives SemaineA, 2 SemaineB, any other SemaineAB.
TypePeriodeCours PeriodeCoursDeFrequence(std::uint8_t Frequence);
// SemaineA gives 1, SemaineB 2, any other 0.
std::uint8_t FrequenceDePeriodeCours(TypePeriodeCours Periode);

// On the current base: the courses in the order of index 6 up to the first one that is not an
// ordinary course or is a child course; 100 x those whose duration is not a multiple of
// PlacesParSequence div those visited; 0 when none was visited.
std::int32_t PourcentageCoursDureeImpaire();
// 0 when PourcentageCoursDureeImpaire is 10 or more, else weight 9 of the placement preferences'
// defaults.
std::int32_t PoidsParDefautDureeImpaire();

// The filter of the frequency walk: the current course is placed (Impose or Pose) in that period.
bool CoursPlaceDePeriode(TNetCours& Table, TypePeriodeCours Periode);
// The action of the frequency walk: DomaineCours of the current course := Domaine limited to its
// DomainePotentiel and to the school weeks 1 to 52, written through the table when it changes.
IResultat ReappliquerDomaineFrequence(TNetCours& Table, const TDomaine& Domaine);
// Walks the courses of the current base in creation order and re-applies Domaine to those placed in
// the period of that frequency (0 every week, 1 weeks A, 2 weeks B).
void ActualiserDomainesCoursDeFrequence(std::int32_t Frequence, const TDomaine& Domaine);
