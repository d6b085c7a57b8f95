// What the deletion of a civility, a level or a calendar does to the records that name it, as rules of
// the registry of dependants (database/RegistreDependants.h), run by the generic deletion of those
// tables in this order:
// - civility: teachers, then GEP responsibles, get the blank civility (council participants and the
//   students' responsibles come in between once their tables exist);
// - level: MEF, classes (their groups not following) and groups get no level (forecast courses come
//   first, structures, teacher-level relations and forecast classes after, once built);
// - calendar: classes, then courses, get the first other calendar in creation order, none when it was
//   the last (periods, alternation relations and publications once built).
// The tables without field orders yet (groups, courses) have the field written directly.
#pragma once

inline constexpr int RangCiviliteProfesseurs = 10;
inline constexpr int RangCiviliteResponsablesGEP = 50;
inline constexpr int RangNiveauMEF = 20;
inline constexpr int RangNiveauClasses = 30;
inline constexpr int RangNiveauGroupes = 40;
inline constexpr int RangCalendrierClasses = 10;
inline constexpr int RangCalendrierCours = 40;

// Registered again: in place.
void EnregistrerReglesDependantsReferentiels();
