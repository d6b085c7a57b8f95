// What the class table asks of the tables that name classes: the usage tests of a class by kind of
// record (constraints, availabilities, parts, partitions, relaxations, subject weights, students,
// room-group priorities, resource modifications), whether its availabilities depend on a new calendar,
// and the calendar of rank 1. Each test reads the class's base and stops at the first record.
#pragma once

void EnregistrerUtilisationsClasse();
