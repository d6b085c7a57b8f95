#include "model/eleves/Type_CodeDepartement.h"

QString NormaliserCodeDepartement(const QString& Code) {
    if (Code.isEmpty()) return Code;
    return Code.trimmed().toUpper().rightJustified(3, QLatin1Char('0'));
}

void NormaliserCodeDepartement(TypeChaineCourte3& Code) {
    Code = NormaliserCodeDepartement(Code.VersChaine());
}

QString CodeDepartementCourt(const QString& Code) {
    return Code.size() == 3 && Code.startsWith(QLatin1Char('0')) ? Code.mid(1) : Code;
}
