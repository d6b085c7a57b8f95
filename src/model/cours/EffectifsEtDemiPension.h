// Small services of the week model that the placement engine and the calculation dialogs read, on the
// current base slot:
// - the half-board count by week: for each lunch service, week and grid day, how many classes can only
//   eat at that service, given where their courses lie on that day and week;
// - headcounts: the pupils of a group, class or class part and the capacity of a room, as entered or as
//   counted from the pupils, with the course-level sums and the room-too-small test;
// - course marks: a memory bit on course records that a long operation uses to remember which courses
//   it touched, with the copy of each course's place taken before it.
#pragma once
#include "core/Domaine.h"
#include "core/TableauIndices.h"

#include <array>
#include <cstdint>
#include <vector>

enum class TypeGenreRessource : std::uint8_t;

// [Service 0..3][Semaine 1..52 at 0..51][grid day 0..6]: service-major, then week, then day.
using TCompteursDemiPension = std::array<std::array<std::array<std::int32_t, 7>, 52>, 4>;

// Zeroes the counts; unless the base manages half-board and distributes or balances its services,
// nothing more. Otherwise, for each class, week of Semaines and grid day, the lunch services in use
// that its courses (status 0, 2, 3 or 4, not parents, within the midday window; an ordinary course not
// on the weeks it is cancelled or replaced) leave free: when exactly one is left, that service counts
// the class.
void CompterClassesParServiceDemiPension(const TDomaine& Semaines, TCompteursDemiPension& Compteurs);

// ---- Headcounts ----

// The application-wide switch of headcounts counted from the pupils (on by default). With it and the
// base's student management, classes and class parts get the count of their pupils; with it, groups the
// sum of their components' headcounts.
bool& EffectifsCalculesDesEleves();
// Rebuilds the current slot's table of computed headcounts; LibererEffectifs empties it.
void ConstruireEffectifs();
void LibererEffectifs();
// The computed headcount of the resource (of the current record of that kind); 0 when none.
std::uint32_t EffectifStocke(TypeGenreRessource Genre, std::uint32_t Ressource);
std::uint32_t EffectifStockeCourant(TypeGenreRessource Genre);
// The headcount entered for a group, class or class part, the capacity of a room; when that is 0, the
// computed headcount; 0 for a teacher. The resource given by number keeps the cursor.
std::uint32_t EffectifRessourceCourante(TypeGenreRessource Genre);
std::uint32_t EffectifRessource(TypeGenreRessource Genre, std::uint32_t Ressource);
// The sum over the current course's classes and class parts whose relations meet Semaines.
std::uint32_t EffectifCoursCourant(const TDomaine& Semaines);
// The sum of the capacities of the current course's rooms whose relations meet Semaines; as soon as one
// has no capacity, 2,147,483,647 (no limit).
std::uint32_t CapaciteCoursCourant(const TDomaine& Semaines);
inline constexpr std::uint32_t CapaciteIllimitee = 2147483647u;
// Over the periods of the current course's calendar that meet Semaines (the whole year when it has none):
// the largest headcount, and whether the rooms are too small for it in one of them.
std::uint32_t EffectifMaximumCours(const TDomaine& Semaines);
bool SalleTropPetite(const TDomaine& Semaines);

// ---- Course marks (all courses, creation order) ----

inline constexpr std::uint8_t BitMarqueCours = 0x80;
// Every course unmarked, its place remembered.
void EffacerMarquesEtMemoriserPlaces();
void MarquerCours(const std::vector<std::uint32_t>& Liste);
// The marked courses that are not children, ascending.
void CoursMarques(TypeTableauIndices& Ensemble);
// Marked exactly when in the set and not a child.
void MarquerEnsemble(const TypeTableauIndices& Ensemble);
