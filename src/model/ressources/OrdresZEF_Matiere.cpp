#include "model/ressources/OrdresZEF_Matiere.h"

namespace {

bool EstVide(const TArticleMatiere& a) {
    return a.Code.Longueur == 0 && a.Libelle.Longueur == 0;
}

} // namespace

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresMatiere() {
    static const auto regles = [] {
        TDeclarationReglesOrdres<TArticleMatiere> d(ModuleMatiere);
        d.InitialiserArticle([](TNetTableEntite<TArticleMatiere>& t, TArticleMatiere& a) {
            static_cast<TNetMatiere&>(t).InitialiserArticleMatiere(a);
        });
        d.VerifierCreation([](TNetTableEntite<TArticleMatiere>& t, const TArticleMatiere& a) {
            if (!ArticleVivant(t.Base(), QStringLiteral("DISCIPLINE"), a.Discipline))
                DeclencherErreurParCode(CodeDisciplineInexistante, std::int32_t(a.Discipline));
        });
        d.VerifierModification([](TNetTableEntite<TArticleMatiere>& t, std::uint32_t numero,
                                  const TArticleMatiere& avant, const TArticleMatiere& apres, int champ) {
            const int discipline =
                IndiceChampDeclare(t.Description(), DecalageMembre(&TArticleMatiere::Discipline));
            if (champ == discipline &&
                !ArticleVivant(t.Base(), QStringLiteral("DISCIPLINE"), apres.Discipline))
                DeclencherErreurParCode(CodeEntiteReferenceeInexistante, std::int32_t(apres.Discipline));
            if (EstVide(avant)) DeclencherErreurParCode(CodeModificationInterdite, std::int32_t(numero));
        });
        d.VerifierSuppression([](TNetTableEntite<TArticleMatiere>& t, std::uint32_t numero) {
            if (static_cast<TNetMatiere&>(t).EstMatiereCouranteVide())
                DeclencherErreurParCode(CodeSuppressionInterdite, std::int32_t(numero));
        });
        return d.Construire();
    }();
    return regles;
}

TOrdresTable<TArticleMatiere> OrdresMatiere(TNetMatiere& table) {
    return TOrdresTable<TArticleMatiere>(table, ReglesOrdresMatiere());
}

std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerMatiereSurModele(TNetMatiere& table, const TArticleMatiere& modele, std::uint8_t mode) {
    return OrdresMatiere(table).CreerSurModele(modele, mode);
}

std::unique_ptr<TOrdreDBReseauUnitaire>
OrdreModifierDisciplineMatiere(TNetMatiere& table, std::uint32_t discipline, std::uint8_t mode) {
    return OrdresMatiere(table).Modifier(&TArticleMatiere::Discipline, discipline, mode);
}

// ---- Creation from a code and a label ----

TOrdreCreerMatiere::TOrdreCreerMatiere(TNetMatiere& table, const QString& code, const QString& libelle,
                                       std::uint8_t mode)
    : TOrdreDBReseauCreation(&table, mode), table_(table), code_(code.left(6)), libelle_(libelle.left(30)) {}

void TOrdreCreerMatiere::RendreArticleCreeCourant() {
    if (GetArticleCree() != 0) table_.Handle()->XiLire(GetArticleCree());
}

IResultat TOrdreCreerMatiere::Traiter() {
    TArticleMatiere article;
    table_.InitialiserArticleMatiere(article);
    article.Code = code_;
    article.Libelle = libelle_;
    auto modele = OrdreCreerMatiereSurModele(table_, article, GetMode());
    const IResultat r = modele->Executer();
    SetArticleCree(modele->GetArticleCree());
    return r;
}

// ---- Blank subject ----

TOrdreCreerMatieresParDefaut::TOrdreCreerMatieresParDefaut(TNetMatiere& table, std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode), table_(table) {}

IResultat TOrdreCreerMatieresParDefaut::Traiter() {
    if (table_.Handle() == nullptr || table_.NumeroMatiereVide() != 0) return {};
    TArticleMatiere article;
    table_.InitialiserArticleMatiere(article);
    const IResultat r = OrdreCreerMatiereSurModele(table_, article, GetMode())->Executer();
    IResultatParCode cumul;
    if (EstEchec(r)) CumulerResultatParCode(r, cumul, ModuleMatiere, 7, -1);
    return cumul;
}
