// The students' families in a school base: the responsibles, their links to the students and the
// kinships, and the students' subject options (how each table is created, merged and shown to the others, and
// what their deletions and the deletions of the tables they name do to them). Part of the program's start-up;
// idempotent.
#pragma once

void EnregistrerFamillesEleves();
