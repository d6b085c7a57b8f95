// The two breaks between lessons (TypeInterClasse) on any copy of the record: readers, defaults and
// setters. On the current base's own InterClasse a setter runs TOrdreModifierInterClasseSurModele with
// a changed copy; any other copy is written directly. Numbers 1 and 2 (taken on their low 7 bits);
// any other number reads false / 0 and changes nothing.
#pragma once
#include "model/ecole/InfosBase.h"

bool Actif(const TypeInterClasse& InterClasse, int Numero);
std::uint8_t Place(const TypeInterClasse& InterClasse, int Numero);
// Both breaks inactive, at no place (255).
void InitialiserInterClasse(TypeInterClasse& InterClasse);
void AffecterActif(TypeInterClasse& InterClasse, int Numero, bool Valeur);
void AffecterPlace(TypeInterClasse& InterClasse, int Numero, std::uint8_t Valeur);
