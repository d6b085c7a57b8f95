// The subject weight limits (TypeInfoPoids): defaults and setters. On the current base's own record a
// setter runs TOrdreModifierInfoPoidsSurModele with a changed copy; any other copy is written directly.
#pragma once
#include "model/ecole/InfosBase.h"

// PoidsMax := 10 x SequencesParJour, the others 0.
void InitialiserInfoPoids(TypeInfoPoids& Poids, std::uint32_t SequencesParJour);
void AffecterPoidsMax(TypeInfoPoids& Poids, std::int32_t Valeur);
void AffecterPoidsMatin(TypeInfoPoids& Poids, std::int32_t Valeur);
void AffecterPoidsJournee(TypeInfoPoids& Poids, std::int32_t Valeur);
void AffecterPoidsApMidi(TypeInfoPoids& Poids, std::int32_t Valeur);
