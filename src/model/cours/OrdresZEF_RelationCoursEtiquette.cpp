#include "model/cours/OrdresZEF_RelationCoursEtiquette.h"

#include "model/cours/WinCours.h"
#include "model/cours/WinEtiquetteCours.h"

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresRelationCoursEtiquette() {
    static const auto regles =
        TDeclarationReglesOrdres<TArticleRelationCoursEtiquette>(ModuleRelationCoursEtiquette)
            .VerifierCreation([](TNetTableEntite<TArticleRelationCoursEtiquette>& t,
                                 const TArticleRelationCoursEtiquette& a) {
                if (!ArticleVivant(t.Base(), QStringLiteral("COURS"), a.NumeroCours))
                    DeclencherErreurParCode(CodeCoursInexistantRelationEtiquette,
                                            std::int32_t(a.NumeroCours));
                if (!ArticleVivant(t.Base(), QStringLiteral("ETIQUETTECOURS"), a.NumeroEtiquetteCours))
                    DeclencherErreurParCode(CodeEtiquetteInexistanteRelationEtiquette,
                                            std::int32_t(a.NumeroEtiquetteCours));
            })
            .Construire();
    return regles;
}

TOrdreCreerRelationsCoursEtiquetteParDefaut::TOrdreCreerRelationsCoursEtiquetteParDefaut(
    TNetRelationCoursEtiquette& Table, std::uint8_t Mode)
    : TOrdreDBReseauModal(&Table, Mode) {}

namespace {

QByteArray ModeleRelationCoursEtiquette(const TArticleRelationCoursEtiquette& a) {
    return QByteArray(reinterpret_cast<const char*>(&a), sizeof a);
}

} // namespace

TOrdreCreerRelationCoursEtiquetteSurModele::TOrdreCreerRelationCoursEtiquetteSurModele(
    TNetRelationCoursEtiquette& Table, const TArticleRelationCoursEtiquette& Article, std::uint8_t Mode)
    : TOrdreCreerArticleSurModele(Table, ReglesOrdresRelationCoursEtiquette(),
                                  ModeleRelationCoursEtiquette(Article), Mode) {}

TOrdreCreerRelationCoursEtiquette::TOrdreCreerRelationCoursEtiquette(TNetRelationCoursEtiquette& Table,
                                                                     std::uint32_t NumeroCours,
                                                                     std::uint32_t NumeroEtiquette,
                                                                     std::uint32_t Semaine, std::uint8_t Mode)
    : TOrdreDBReseauCreation(&Table, Mode), Semaine(Semaine), table_(Table) {
    // The course and the label travel as their Idents: one that has none sets the failure flag.
    TNetXi* cours = Table.Base().TableXi(QStringLiteral("COURS"));
    TNetXi* etiquettes = Table.Base().TableXi(QStringLiteral("ETIQUETTECOURS"));
    if (cours == nullptr || !cours->IdentDeNumero(NumeroCours, identCours_)) echec_ = true;
    if (etiquettes == nullptr || !etiquettes->IdentDeNumero(NumeroEtiquette, identEtiquette_)) echec_ = true;
}

IResultat TOrdreCreerRelationCoursEtiquette::Traiter() {
    TArticleRelationCoursEtiquette a{};
    TNetXi* cours = table_.Base().TableXi(QStringLiteral("COURS"));
    TNetXi* etiquettes = table_.Base().TableXi(QStringLiteral("ETIQUETTECOURS"));
    // Read back on the other side: an Ident that names nothing any more fails the same way.
    if (!echec_ &&
        (cours == nullptr || !cours->NumeroDIdent(identCours_, a.NumeroCours) || etiquettes == nullptr ||
         !etiquettes->NumeroDIdent(identEtiquette_, a.NumeroEtiquetteCours)))
        echec_ = true;
    if (echec_)
        return std::make_shared<TResultatParCode>(ModuleRelationCoursEtiquette,
                                                  CodeEntiteReferenceeInexistante, -1);
    a.Semaine = Semaine;
    TOrdreCreerRelationCoursEtiquetteSurModele creation(table_, a, GetMode());
    IResultat r = creation.Executer();
    SetArticleCree(creation.GetArticleCree());
    return r;
}

TOrdreSupprimerRelationCoursEtiquette::TOrdreSupprimerRelationCoursEtiquette(
    TNetRelationCoursEtiquette& Table, bool ForcerSiParDefaut, std::uint8_t Mode)
    : TOrdreSupprimerArticle(Table, ReglesOrdresRelationCoursEtiquette(), Mode),
      ForcerSiParDefaut(ForcerSiParDefaut) {}

TOrdreSupprimerTableauDeRelationsCoursEtiquette::TOrdreSupprimerTableauDeRelationsCoursEtiquette(
    TArrayOfNumero* Articles, TNetRelationCoursEtiquette& Table, std::uint8_t Mode)
    : TOrdreTableauUnitaire(
          Articles, Table, ModuleRelationCoursEtiquette, CodeSuppressionImpossible,
          [&Table](std::uint8_t mode) -> std::unique_ptr<TOrdreDBReseauUnitaire> {
              return std::make_unique<TOrdreSupprimerRelationCoursEtiquette>(Table, false, mode);
          },
          Mode) {}
