// What the school model answers to the program's base (database/WinNetBase.h, TServicesBaseProgramme):
//
//   InitialiserInfosBase        the slot's information record set to its defaults
//   AffecterVersionInfosBase    the version read copied into the slot's record
//   SauverInfosBase             the record's snapshot taken before a whole-base state save
//   RestaurerInfosBase          the snapshot put back when the base state is restored
//   ProposerRecuperationBackup  the offer to open the more recent backup copy instead of the base
//   ApresEnregistrer            the backup task re-armed after a save of the base of slot 0
//   ActiverTachesPlanifiees     the application's tasks (TTachesApplication) take the opened base
//   DesactiverTachesPlanifiees  and are stopped when the base of slot 0 is created or closed
//
// The other entries (users' bases, logged user, placement engine, displays) are left as they are.
#pragma once

// Sets the entries above into the program's services, keeping every other entry. Tasks act only when
// an application's tasks exist (TTachesApplication::Instance) and the current slot is 0. Safe to call
// again.
void InstallerServicesBaseEcole();
