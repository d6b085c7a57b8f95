// The course table's share of the merge of another base into the current one (database/FusionBase.h):
// which source courses are copied, how their grid data is converted to the destination's grid, how a
// placed course becomes a placement request for later (TOptionsFusionCours::PlacementsAFaire), and how
// child identifiers stay unique. The course-resource relations of the copied courses follow them.
//
// A course is copied whole or not at all: a course whose subject, weighting, modality, calendar, label,
// site, alternation or any resource has no record in the destination is refused (the refusal names it)
// and leaves nothing there; its relations, finding no translation of their course, are left out too.
// Courses left out by the merge's options (substitutes without ToutesLesCours, the calendar tests) are
// left out silently, those of the calendar tests counted in CoursIgnores.
#pragma once
#include "core/Domaine.h"

#include <cstdint>
#include <functional>

class TNetParametresFusion;
struct TArticleCours;

// The weeks of the source's year as weeks of the destination's year (the week holding the same date),
// kept to weeks 1..52; false when some weeks were given and none is left.
bool ConvertirDomaineFusion(const TDomaine& Domaine, const TNetParametresFusion& P, TDomaine& Resultat);

// The class council of a council course (status 1), which another area holds: whether the merge
// options select it (kind 1), and the course's place in the destination's grid from the council's date
// and time (0xFFFF: none; asked in kinds 1 and 3). Unset: council courses are refused in kinds 1 and 3; in
// kind 2, which never places them, a placed council course arrives off the grid (EnEchec).
struct TConseilsFusionCours {
    std::function<bool(const TArticleCours& Cours, const TNetParametresFusion& P)> ConseilSelectionne;
    std::function<std::uint32_t(const TArticleCours& Cours, const TNetParametresFusion& P)> PlaceConseil;
};
TConseilsFusionCours& ConseilsFusionCours();

// Declares the merge rules of COURS and RELATIONCOURSRESSOURCE.
void EnregistrerFusionCours();
