// The absence table's share of the merge of another base into the current one (database/FusionBase.h).
//
// A source absence comes over when the merge options ask for the absences (TOptionsFusionEcole::
// RecupererAbsences) and its reason and resource were merged before it. Its places are moved to the
// destination's calendar and grid: the days by date (kept to the destination's school year), the places
// in the day by their time (moved by the course options' shift, in hour slots), the start forward to
// the first usable day (open in the destination's week and not a public holiday) and the end backward to
// the last one; an absence left with no usable day, or ending before it starts, is left out silently
// like the courses the calendar tests leave out. With OptionFusionSurDomaine only the weeks of
// DomaineFusion are kept, one absence per run of consecutive weeks.
//
// When the destination's absences of the same resource cover none of its places, the absence is created
// whole and translated (so its teacher relations and cancellations follow it); otherwise one one-place
// absence is created on each place still free, without translation, and once the table is merged the
// continuous absences of those resources are grouped again, so the pieces do not stay apart.
#pragma once
#include <cstdint>

class TNetParametresFusion;
struct TArticleAbsence;

// The places of a source absence in the destination's calendar and grid (before the week restriction);
// false when the absence has no place left there.
bool ConvertirPlacesAbsenceFusion(const TArticleAbsence& Absence, const TNetParametresFusion& P,
                                  std::uint32_t& PlaceDebut, std::uint32_t& PlaceFin);

// Declares the merge rules of ABSENCE (EnregistrerAbsences calls it).
void EnregistrerFusionAbsences();
