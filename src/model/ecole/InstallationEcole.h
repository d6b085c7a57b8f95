// Start-up of the school tables: the registrations they need once per process, and the creation of
// every school table in a base.
#pragma once
#include "database/NetBase.h"

// Runs the start-up registrations of the school tables (information record in the bases, class orders
// for the repairs, contract reassignment of the GEP divisions). Only the first call does anything.
void InstallerModeleEcole();

// Creates the school tables of the base for that version, in a fixed order (kinds of establishment,
// establishments, calendars, contracts, teachers, classes, GEP divisions), each taking the base's slot.
// Meant to be called by the base's CreerDonnees.
void CreerTablesEcole(TNetBase& base, const TypeVersion& version);
