// Start-up of the school tables: the registrations they need once per process, and the creation of
// every school table in a base.
#pragma once
#include "database/NetBase.h"

// Runs the start-up registrations of the school tables (information record in the bases, class orders
// for the repairs, contract reassignment of the GEP divisions, how each school table is created). Only
// the first call does anything.
void InstallerModeleEcole();

// Every registration of InstallerModeleEcole that may be made again, made again: the answers of the
// resource tables start from the neutral ones, the transaction copy of the information record is the
// only one registered. The program's start-up runs it on every start.
void EnregistrerModeleEcole();

// The rules of dependants of every built school table (database/RegistreDependants.h): what a deletion
// does to the records that name the deleted one. Part of InstallerModeleEcole; idempotent.
void EnregistrerReglesDependantsEcole();

// Creates every registered table of the base for that version, in the order of the base's table list
// (database/TablesBase.h), each taking the base's slot. Installs the school model first.
void CreerTablesEcole(TNetBase& base, const TypeVersion& version);

// Teachers and classes answer the resource dispatch from their tables of the current base slot (groups,
// class parts and rooms register with their own tables). Part of InstallerModeleEcole.
void EnregistrerRessourcesProfesseursEtClasses();
