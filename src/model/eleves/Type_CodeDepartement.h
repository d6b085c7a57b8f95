// French department codes as towns store them: the normal form has three characters, left-padded
// with "0" ("1" -> "001", "2a" -> "02A"); users are shown the short form ("075" -> "75").
#pragma once
#include "core/ChaineCourte.h"

#include <QtCore/QString>

// Empty stays empty; otherwise trimmed, upper-cased and left-padded with "0" to three characters.
QString NormaliserCodeDepartement(const QString& Code);
void NormaliserCodeDepartement(TypeChaineCourte3& Code);
// A three-character code without its leading "0"; any other code unchanged.
QString CodeDepartementCourt(const QString& Code);
