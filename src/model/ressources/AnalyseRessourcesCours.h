// What a course reaches through its resources, on the current base slot: the classes and class parts a
// set of resources covers.
#pragma once
#include "model/ecole/WinRessource.h"
#include "model/ressources/WinRelationGroupeComposante.h"

#include <cstdint>

// Adds a class or a class part to the classes and parts already covered (the sets of kinds Classe and
// PartieDivision of `ensembles`, sorted). A class (any kind but PartieDivision) replaces its parts. A
// part whose class is not covered yet and that a held part is related to (relation between class parts
// from the held part to it) brings its class in place of its class's parts; otherwise the part joins
// the parts. No cursor moves.
void AjouterClasseOuPartieAuxEnsembles(std::uint32_t ressource, TypeGenreRessource genre,
                                       TypeIndicesParGenreRessource& ensembles);
