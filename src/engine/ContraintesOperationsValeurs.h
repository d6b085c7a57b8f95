// The value operations the course constraints write through: refusals of the start places that would
// make the course under test cover a range of places, and preference values added at those starts.
//
// A refusal goes through the set (TJeuDeContraintesCours::Refuser), so that the values and, when the
// evaluation records them, the diagnostics both see it. Every operation keeps to weeks 1..52 and to the
// places of the grid. The course mask (how many occurrences the course needs per offset and week) is
// not applied here: the set has already narrowed the weeks it hands a resource's constraints to the
// weeks the mask holds the resource.
//
// Main thread only.
#pragma once
#include "engine/ContraintesCours.h"

#include <cstdint>

// Every start place from which a course of Duree places would cover one of the places Premiere to
// Derniere is refused on Domaine with Diagnostic (Duree 0: those places themselves); SaufDebut spares
// the start Premiere itself. Genant is recorded as the cause (0: none).
void InterdirePlagesValeurs(TJeuDeContraintesCours& Jeu, TValeursPlaces& Valeurs, const TDomaine& Domaine,
                            std::uint32_t Premiere, std::uint32_t Derniere, TypeDiagnostic Diagnostic,
                            bool ParRessource, std::uint32_t Duree, std::uint32_t Genant = 0,
                            bool SaufDebut = false);
// The same on one week (1..52).
void InterdireSemainePlagesValeurs(TJeuDeContraintesCours& Jeu, TValeursPlaces& Valeurs, int Semaine,
                                   std::uint32_t Premiere, std::uint32_t Derniere, TypeDiagnostic Diagnostic,
                                   bool ParRessource, std::uint32_t Duree);
// The starts covering Place.
void InterdirePlaceValeurs(TJeuDeContraintesCours& Jeu, TValeursPlaces& Valeurs, const TDomaine& Domaine,
                           std::uint32_t Place, bool ParRessource, TypeDiagnostic Diagnostic,
                           std::uint32_t Duree);
// Valeur added (saturating) on Domaine at every start covering Place, the kind recorded there without
// refusing anything (DiagAucun records nothing).
void AjouterValeurValeurs(TValeursPlaces& Valeurs, const TDomaine& Domaine, std::uint32_t Place,
                          TypeDiagnostic Diagnostic, std::int32_t Valeur, std::uint32_t Duree);
