#include "database/ModificationChamp.h"

#include "core/ResultatParCode.h"
#include "database/TableNet.h"

void VerifierReferenceChamp(INetBaseTables& Base, const QString& Table, std::uint32_t Valeur,
                            bool Obligatoire, std::int32_t Code) {
    if (Table.isEmpty() || (Valeur == 0 && !Obligatoire)) return;
    if (!ArticleVivant(Base, Table, Valeur)) DeclencherErreurParCode(Code, static_cast<std::int32_t>(Valeur));
}

TOrdreTableauUnitaire::TOrdreTableauUnitaire(TArrayOfNumero* Numeros, TNetXi& Table, std::int32_t Module,
                                             std::int32_t Code, TFabrique Fabrique, std::uint8_t Mode)
    : TOrdreDBReseauTableau(Numeros, Mode, &Table), table_(Table), module_(Module), code_(Code),
      fabrique_(std::move(Fabrique)) {}

IResultat TOrdreTableauUnitaire::Traiter() {
    std::unique_ptr<TOrdreDBReseauTableau> global;
    if (GetMode() == ModeVerifierPuisFaire)
        global = std::make_unique<TOrdreTableauUnitaire>(GetArticles(), table_, module_, code_, fabrique_,
                                                         ModeVerifier);
    // Once the whole array is checked, each record is done.
    const std::uint8_t mode = GetMode() == ModeVerifierPuisFaire ? ModeFaire : GetMode();
    return TraiterElements(std::move(global), fabrique_(mode), module_, code_);
}
