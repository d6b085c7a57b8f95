// The student-management settings (TypeInfosGestionEleves): defaults and setters. On the current
// base's own record a setter runs TOrdreModifierInfosGestionElevesSurModele with a changed copy; any
// other copy is written directly.
#pragma once
#include "model/ecole/InfosBase.h"

// Management off, list filtered by resource kind 1, no resource.
void InitialiserInfosGestionEleves(TypeInfosGestionEleves& Infos);
void AffecterGererEleves(TypeInfosGestionEleves& Infos, bool Valeur);
void AffecterGenreListeEleves(TypeInfosGestionEleves& Infos, std::uint8_t Valeur);
void AffecterRessourceListeEleves(TypeInfosGestionEleves& Infos, std::int32_t Valeur);
