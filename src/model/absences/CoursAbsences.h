// What an absence does to the timetable, answered by the per-week timetable: the courses it makes
// miss are cancelled week by week (an exceptional course of several resources loses the absent one
// instead), their cancellations are lifted when it goes, and the substitute courses made for them are
// withdrawn. Fills ServicesCoursAbsences(); idempotent, run by the program's start-up.
#pragma once
#include "core/Domaine.h"

#include <cstdint>
#include <map>

class TNetAbsence;

// For each course the absence makes miss (parent courses through their children), the weeks on which
// it does, among the courses' placed weeks.
std::map<std::uint32_t, TDomaine> CoursManquesParAbsence(TNetAbsence& Table, std::uint32_t Absence);

void EnregistrerCoursAbsences();
