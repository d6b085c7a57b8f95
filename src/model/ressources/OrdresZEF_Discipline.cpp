#include "model/ressources/OrdresZEF_Discipline.h"

namespace {} // namespace

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresDiscipline() {
    static const auto regles = [] {
        TDeclarationReglesOrdres<TArticleDiscipline> d(ModuleDiscipline);
        d.VerifierCreation([](TNetTableEntite<TArticleDiscipline>& t, const TArticleDiscipline& a) {
            if (a.DisciplineGEP != 0 &&
                !ArticleVivant(t.Base(), QStringLiteral("DISCIPLINEGEP"), a.DisciplineGEP))
                DeclencherErreurParCode(CodeDisciplineGEPInexistante, std::int32_t(a.DisciplineGEP));
        });
        d.VerifierSuppression([](TNetTableEntite<TArticleDiscipline>& t, std::uint32_t numero) {
            if (static_cast<TNetDiscipline&>(t).EstDisciplineCouranteVide())
                DeclencherErreurParCode(CodeSuppressionInterdite, std::int32_t(numero));
        });
        return d.Construire();
    }();
    return regles;
}

TOrdresTable<TArticleDiscipline> OrdresDiscipline(TNetDiscipline& table) {
    return TOrdresTable<TArticleDiscipline>(table, ReglesOrdresDiscipline());
}

std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerDisciplineSurModele(TNetDiscipline& table, const TArticleDiscipline& modele, std::uint8_t mode) {
    return OrdresDiscipline(table).CreerSurModele(modele, mode);
}

std::unique_ptr<TOrdreDBReseauUnitaire>
OrdreModifierDisciplineGEPDiscipline(TNetDiscipline& table, std::uint32_t disciplineGEP, std::uint8_t mode) {
    return OrdresDiscipline(table).Modifier(&TArticleDiscipline::DisciplineGEP, disciplineGEP, mode);
}

// ---- Creation from a name ----

TOrdreCreerDiscipline::TOrdreCreerDiscipline(TNetDiscipline& table, const QString& nom, std::uint8_t mode)
    : TOrdreDBReseauCreation(&table, mode), table_(table), nom_(nom.left(8)) {}

void TOrdreCreerDiscipline::RendreArticleCreeCourant() {
    if (GetArticleCree() != 0) table_.Handle()->XiLire(GetArticleCree());
}

IResultat TOrdreCreerDiscipline::Traiter() {
    TArticleDiscipline article;
    TNetDiscipline::InitialiserArticleDiscipline(article);
    article.Nom = nom_;
    auto modele = OrdreCreerDisciplineSurModele(table_, article, GetMode());
    const IResultat r = modele->Executer();
    SetArticleCree(modele->GetArticleCree());
    return r;
}

// ---- Blank discipline ----

TOrdreCreerDisciplinesParDefaut::TOrdreCreerDisciplinesParDefaut(TNetDiscipline& table, std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode), table_(table) {}

IResultat TOrdreCreerDisciplinesParDefaut::Traiter() {
    if (table_.Handle() == nullptr || table_.NumeroDisciplineVide() != 0) return {};
    TOrdreCreerDiscipline creation(table_, QString(), GetMode());
    const IResultat r = creation.Executer();
    IResultatParCode cumul;
    if (EstEchec(r)) CumulerResultatParCode(r, cumul, ModuleDiscipline, 7, -1);
    return cumul;
}
