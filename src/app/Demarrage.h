// The program's start-up: one routine that makes every registration of every built area (how each
// table of a base is created, the services the tables ask of each other, the program's base hooks, the
// users' part, the order access check, the follow-ups of the class orders), so that the program and
// the tests run the same wiring.
//
// The values a table asks of another (grid dimensions, half-board days, levels, the logged user's
// access level, folders) are read from the slot's information record and from the slot's tables, never
// left at a neutral answer.
//
// What is not wired because its area is not built yet (no provider of the course and meeting
// displays' subscriptions, of the placement engine's structures, of the main window) stays unset: an
// unset hook of TServicesBaseProgramme does nothing.
//
// Main thread only.
#pragma once
#include "model/ecole/SauvegardeAutomatique.h"

#include <memory>

// Makes every registration. Safe to run again: a later run makes the same registrations again, in
// place of what a test may have reset.
void DemarrerProgramme();

// The open-bases list makes the program's base (TWinNetBaseVurezudav) in every slot, each order runs
// in a transaction of the current slot's base; slot 0 becomes current.
void InitialiserBasesProgramme();

// The program's side of the automatic save and archive tasks: the consultation check reads the logged
// user's access level of slot 0, and an archive folder is recorded with the global data (the per-user
// archive-folder list of TFicheGlobale) when the program has one.
class TEnvironnementSauvegardeProgramme : public TEnvironnementSauvegarde {
public:
    using TEnvironnementSauvegarde::TEnvironnementSauvegarde;
    bool EnConsultation() const override;
    void AjouterDossierArchivage(const QString& Dossier) override;
};
