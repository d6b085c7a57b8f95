// The naming of the groups made by the distribution of complex courses (TypeNommageGroupe): comparison
// and setter. Defaults: InitialiserNommageGroupe (InfosBase.h).
#pragma once
#include "model/ecole/InfosBase.h"

// True when a component or the suffix differs.
bool Differents(const TypeNommageGroupe& A, const TypeNommageGroupe& B);
// When they differ: on the current base's own NommageGroupe, runs TOrdreModifierNommageGroupeSurModele
// with Nouveau; on any other record, copies Nouveau over it.
void AffecterNommageGroupe(TypeNommageGroupe& Nommage, const TypeNommageGroupe& Nouveau);
