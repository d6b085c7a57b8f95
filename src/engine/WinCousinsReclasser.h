// The deferred re-laying of cousin courses: courses noted during a placement are evaluated again later,
// when the program is idle, so that their cached free-place counts and their volatile sessions follow
// the new timetable.
//
// The noted courses form one set for the program (a session is noted as its parent; only ordinary
// courses are noted). The idle service "WinCousinsReclasser" (registered by EnregistrerCousinsReclasser)
// treats them in increasing number order, within the idle pass's time budget.
//
// Main thread only; works on the current base slot, the course cursor put back.
#pragma once
#include "core/Conteneurs.h"
#include "core/Domaine.h"
#include "model/ecole/WinRessource.h"

#include <cstdint>

// The courses waiting to be re-laid.
EnsembleCardinal& CoursAReclasser();
void ViderCoursAReclasser();
// The current course of COURS, when ordinary (its parent for a session).
void AjouterCoursCourantAReclasser();
void AjouterCoursAReclasserParNumero(std::uint32_t Cours);
// Every ordinary course of the resource and of the resources tied to it (components, room groups), on
// relations meeting Domaine. The first form starts from the current record of the kind's table.
void AjouterCoursDeRessourcesLieesAReclasser(TypeGenreRessource Genre, const TDomaine& Domaine);
void AjouterCoursDeRessourceAReclasser(TypeGenreRessource Genre, std::uint32_t Ressource,
                                       const TDomaine& Domaine);

// The treatment of one course (the current one): evaluated again on its default weeks; a parent with
// volatile sessions is evaluated with the flag cleared, the flag being written back in every case.
void ReclasserCousins();
// Treats the waiting courses (each removed from the set first); false when the idle pass's budget ran
// out with courses left.
bool ReclasserCoursEnAttente();

// The idle service. Idempotent; start-up.
void EnregistrerCousinsReclasser();
