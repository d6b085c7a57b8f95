// The bounds of a multi-calculation criterion (TypeBornesOptionMultiCalcul), one Integer at a time.
// When the record is one of the current base's nine (criteria 1 to 9), the change runs
// TOrdreModifierBornesOptionsMultiCalcul with that criterion; any other copy is written directly.
#pragma once
#include "model/ecole/InfosBase.h"

void AffecterMinimum(TypeBornesOptionMultiCalcul& Bornes, std::int32_t Valeur);
void AffecterMaximum(TypeBornesOptionMultiCalcul& Bornes, std::int32_t Valeur);
void AffecterPas(TypeBornesOptionMultiCalcul& Bornes, std::int32_t Valeur);
