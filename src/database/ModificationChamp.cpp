#include "database/ModificationChamp.h"

#include "core/ResultatParCode.h"
#include "database/TableNet.h"

void VerifierReferenceChamp(INetBaseTables& Base, const QString& Table, std::uint32_t Valeur,
                            bool Obligatoire, std::int32_t Code) {
    if (Table.isEmpty() || (Valeur == 0 && !Obligatoire)) return;
    if (!ArticleVivant(Base, Table, Valeur)) DeclencherErreurParCode(Code, static_cast<std::int32_t>(Valeur));
}
