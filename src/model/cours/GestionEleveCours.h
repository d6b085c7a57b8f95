// The course side of keeping student management consistent (model/eleves/WinGestionEleve.h): when the
// user links two class parts that share students, part 2 leaves the groups through which it enters a
// course of part 1, and the courses of part 1 that would clash with part 2 leave the grid. Both work on
// the current base slot through its timetable object, so the course displays hear of every change.
#pragma once
#include <cstdint>

class TGestionEleve;

// The groups of the course (and, for a parent course, of each of its children) that hold the class part
// as a component leave the course on every week; only the group relations go (no follow-up on their
// other components). Refusals leave the course as it was.
void RetirerGroupesDePartieDuCours(std::uint32_t Cours, std::uint32_t Partie);

// Nothing for the same part twice. For each ordinary course C of part 1, W the weeks of part 1's
// relation in C: C clashes when part 2 is in C on W; when C is a child course and a sibling child taking
// the same places of the day in a compatible alternation has part 2 on W; or, for a placed course that is
// not a parent, when a placed ordinary course of part 2 (of its class when part 2 has none) meets C's
// places on one of C's weeks within W. A clashing placed course is taken off the grid (an imposed one
// too); those actually taken off go to Compte (when not null).
void DeposerCoursEnConflitDeParties(std::uint32_t Partie1, std::uint32_t Partie2, TGestionEleve* Compte);

// Fills the course services of student management (ServicesCoursGestionEleve).
void EnregistrerCoursGestionEleve();
