#include "model/calendrier/FusionCalendrier.h"

#include "core/Dictionnaire.h"
#include "database/FusionBase.h"
#include "model/calendrier/RequetesPeriodes.h"
#include "model/calendrier/WinAlternance.h"
#include "model/calendrier/WinRelationAlternancePeriodeCalendrier.h"
#include "model/ecole/FusionEcole.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

IResultat VerifierFusionPeriodes(TNetXi& source, TNetXi& destination, TNetParametresFusion& P) {
    if (P.Genre != 1) return {};
    const QString cle = ErreurFusionPeriodes(destination.Base(), source.Base());
    if (cle.isEmpty()) return {};
    const QString texte = Traduire(cle).isEmpty() ? cle : Traduire(cle);
    InterfaceFusionEcole().AfficherMessage(texte, Traduire(QStringLiteral("WinFusionImpossible")));
    return std::make_shared<TErreur>(texte);
}

// The alternation of the same code is taken (or one is created); an annual alternation takes the
// merged base's numerator in a merge of kind 3, and no numerator exceeds this base's weeks in kind 1.
IResultat FusionnerArticleAlternance(TNetXi& destination, const void* article, TNetParametresFusion& P) {
    auto* alternances = dynamic_cast<TNetAlternance*>(&destination);
    if (alternances == nullptr) return {};
    IResultat r = FusionnerArticleDeclare(*alternances, article, P, 2, {});
    if (EstEchec(r)) return r;
    std::uint32_t numero = NumeroSourceFusion(P);
    if (!TraduireNumero(numero, &destination)) return r;
    TArticleAlternance source{};
    std::memcpy(&source, article, sizeof source);
    TArticleAlternance a = alternances->Article(numero);
    const std::optional<TypeAlternanceNommee> role = alternances->RoleDAlternance(numero);
    std::uint32_t numerateur = a.Numerateur;
    if (P.Genre == 3 && role && EstAlternanceAnnuelle(*role)) numerateur = source.Numerateur;
    if (P.Genre == 1) numerateur = std::min(numerateur, NombreSemainesAnneeDeBase(destination.Base()));
    if (numerateur == a.Numerateur) return r;
    a.Numerateur = numerateur;
    return alternances->ModifierArticle(numero, a);
}

IResultat ApresFusionRelationsAPC(TNetXi& destination, TNetXi&, TNetParametresFusion&) {
    auto* relations = dynamic_cast<TNetRelationAlternancePeriodeCalendrier*>(&destination);
    return relations != nullptr ? relations->ActualiserDomainesAlternances() : IResultat{};
}

} // namespace

void EnregistrerReglesFusionCalendrier() {
    DefinirReglesFusion(QStringLiteral("ALTERNANCE"),
                        TDeclarationReglesFusion().FusionnerArticle(FusionnerArticleAlternance).Construire());
    DefinirReglesFusion(QStringLiteral("PERIODE"), TDeclarationReglesFusion()
                                                       .Phases({0, 1, 3})
                                                       .IndexIdentite(2)
                                                       .VerifierFusion(VerifierFusionPeriodes)
                                                       .Construire());
    DefinirReglesFusion(
        QStringLiteral("RELATIONALTERNANCEPERIODECALENDRIER"),
        TDeclarationReglesFusion().IndexIdentite(2).ApresFusion(ApresFusionRelationsAPC).Construire());
}
