// The naming of class parts (TypeNommagePartie): setters of the fields that have their own. On the
// current base's own NommagePartie a setter runs TOrdreModifierNommagePartieSurModele with a changed
// copy; any other copy is written directly. The other labels change with the whole record (the order
// built by the naming settings). Defaults: InitialiserNommagePartie (InfosBase.h).
#pragma once
#include "model/ecole/InfosBase.h"

void AffecterPrefixerNomClasse(TypeNommagePartie& Nommage, bool Valeur);
void AffecterAvecCodeMatiere(TypeNommagePartie& Nommage, bool Valeur);
void AffecterPrefixerNomClassePartiesSpeciales(TypeNommagePartie& Nommage, bool Valeur);
// Compared exactly.
void AffecterLibellePartieStandard(TypeNommagePartie& Nommage, const QString& Valeur);
void AffecterSuffixePartieDedoublement(TypeNommagePartie& Nommage, const QString& Valeur);
