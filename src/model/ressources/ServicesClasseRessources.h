// What the resource tables do for the class orders.
//
// A class's level change passed on to its groups: every group of which the class or one of its parts is
// a component, and whose level was the class's former level, takes the new level.
//
// After the GEP division of a class changed, when the base's data come from STS-WEB and the own
// establishment is private, the groups of the class and of its parts that break the contract rule take
// the contract their classes' GEP divisions agree on.
//
// A class turned into a class part of another class (TOrdreTransformerClasseEnPartie): the partition's class,
// the GEP correspondences undone, the part created, the class's groups and course places handed over to the
// part.
//
// Not done, because their tables are not built yet: marking the national GEP groups as not processed,
// and bringing the GEP service links of the courses up to date. The link of the new part with the
// class's other parts is asked only when students are not managed and the main screen's "VS" switch is
// on: that switch belongs to the main screen, which does not exist yet, so it is read as off.
#pragma once
#include "core/Resultat.h"
#include "model/ecole/WinRessource.h"

#include <cstdint>

// Every group-component relation naming (genreAvant, avant) is replaced by one naming (genreApres,
// apres) in the same group; a failing sub-order raises.
IResultat RemplacerComposanteDansGroupes(TypeGenreRessource genreAvant, std::uint32_t avant,
                                         TypeGenreRessource genreApres, std::uint32_t apres);
// Every relation of an ordinary course with (genreAvant, avant), whatever its weeks, is rewritten to
// (genreApres, apres); the first failing write is answered.
IResultat ReporterCoursNormauxSurRessource(TypeGenreRessource genreAvant, std::uint32_t avant,
                                           TypeGenreRessource genreApres, std::uint32_t apres);

// Registers the three with the class orders (TServicesOrdresClasse::RepercuterNiveauSurGroupes,
// MettreAJourContratGroupeDeClasse and Parties). Part of the program's start-up.
void EnregistrerServicesClasseRessources();
