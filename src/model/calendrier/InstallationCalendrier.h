// The calendar side of the school model: alternations, periods and their relation with calendars.
#pragma once

// Registers the three tables' creation, the blank alternation as the alternations' default record
// (courses and course-resource relations take it), and the relations' deletion with their alternation,
// period or calendar, and their merge rules. Idempotent.
void EnregistrerModeleCalendrier();
