// What the class table asks of the calendars and availabilities: whether a class's availabilities
// depend on a new calendar, and the calendar of rank 1. (The usage tests of a class are registered by
// the modules whose tables name classes.)
#pragma once

void EnregistrerUtilisationsClasse();
