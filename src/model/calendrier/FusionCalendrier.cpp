#include "model/calendrier/FusionCalendrier.h"

#include "core/Dictionnaire.h"
#include "database/FusionBase.h"
#include "model/calendrier/RequetesPeriodes.h"
#include "model/calendrier/WinRelationAlternancePeriodeCalendrier.h"
#include "model/ecole/FusionEcole.h"

namespace {

IResultat VerifierFusionPeriodes(TNetXi& source, TNetXi& destination, TNetParametresFusion& P) {
    if (P.Genre != 1) return {};
    const QString cle = ErreurFusionPeriodes(destination.Base(), source.Base());
    if (cle.isEmpty()) return {};
    const QString texte = Traduire(cle).isEmpty() ? cle : Traduire(cle);
    InterfaceFusionEcole().AfficherMessage(texte, Traduire(QStringLiteral("WinFusionImpossible")));
    return std::make_shared<TErreur>(texte);
}

IResultat ApresFusionRelationsAPC(TNetXi& destination, TNetXi&, TNetParametresFusion&) {
    auto* relations = dynamic_cast<TNetRelationAlternancePeriodeCalendrier*>(&destination);
    return relations != nullptr ? relations->ActualiserDomainesAlternances() : IResultat{};
}

} // namespace

void EnregistrerReglesFusionCalendrier() {
    DefinirReglesFusion(QStringLiteral("ALTERNANCE"),
                        TDeclarationReglesFusion().IndexIdentite(2).Construire());
    DefinirReglesFusion(QStringLiteral("PERIODE"), TDeclarationReglesFusion()
                                                       .Phases({0, 1, 3})
                                                       .IndexIdentite(2)
                                                       .VerifierFusion(VerifierFusionPeriodes)
                                                       .Construire());
    DefinirReglesFusion(
        QStringLiteral("RELATIONALTERNANCEPERIODECALENDRIER"),
        TDeclarationReglesFusion().IndexIdentite(2).ApresFusion(ApresFusionRelationsAPC).Construire());
}
