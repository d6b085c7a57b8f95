// The absences' tables in the bases: reasons, absences and the teachers taking part in group absences;
// their creation, merges and what a deleted record takes along.
#pragma once

void EnregistrerAbsences();
