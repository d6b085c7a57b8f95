// The teachers' side of the base: the five lists of a teacher's administrative situation and the
// teachers' personal data, with how they are created in a base, merged, and what becomes of their
// records when a record they name is deleted.
#pragma once

// Registers the tables' creation, their merge rules, the services they answer by name, the rules of
// the registry of dependants (a deleted teacher takes his personal data with him; a deleted town,
// country, grade, modality, function, support nature or discipline is cleared from the personal data)
// and the usage tests of the lists. Called by the program's start-up; may run again.
void EnregistrerPersonnel();
