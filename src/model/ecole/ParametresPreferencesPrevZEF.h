// The forecast preferences (TypePreferencesPrev): defaults and setters of its two used bytes (the 14
// reserved bytes travel unchanged). On the current base's own record a setter runs
// TOrdreModifierPreferencesPrevSurModele with a changed copy; any other copy is written directly.
#pragma once
#include "model/ecole/InfosBase.h"

void InitialiserPreferencesPrev(TypePreferencesPrev& Preferences);
void AffecterChoixCalculEffectifs(TypePreferencesPrev& Preferences, std::uint8_t Valeur);
void AffecterOptionsDetailMEF(TypePreferencesPrev& Preferences, std::uint8_t Valeur);
