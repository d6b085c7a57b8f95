#include "model/gep/OrdresZEF_ProfesseurGEP.h"

namespace {
using R = TArticleProfesseurGEP;
} // namespace

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresProfesseurGEP() {
    static const auto regles = [] {
        TDeclarationReglesOrdres<R> d(ModuleProfesseurGEP);
        d.InitialiserArticle([](TNetTableEntite<R>& t, R& a) {
            static_cast<TNetProfesseurGEP&>(t).InitialiserArticleProfesseurGEP(a);
        });
        d.VerifierCreation([](TNetTableEntite<R>& t, const R& a) {
            if (a.DisciplineGEP != 0 &&
                !ArticleVivant(t.Base(), QStringLiteral("DISCIPLINEGEP"), a.DisciplineGEP))
                DeclencherErreurParCode(86, std::int32_t(a.DisciplineGEP));
            if (!ArticleVivant(t.Base(), QStringLiteral("ETABLISSEMENT"), a.Etablissement))
                DeclencherErreurParCode(CodeEtablissementInexistantGEP, std::int32_t(a.Etablissement));
        });
        return d.Construire();
    }();
    return regles;
}

TOrdresTable<R> OrdresProfesseurGEP(TNetProfesseurGEP& table) {
    return TOrdresTable<R>(table, ReglesOrdresProfesseurGEP());
}

std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerProfesseurGEPSurModele(TNetProfesseurGEP& table, const TArticleProfesseurGEP& modele,
                                 std::uint8_t mode) {
    return OrdresProfesseurGEP(table).CreerSurModele(modele, mode);
}

TOrdreCreerProfesseursGEPParDefaut::TOrdreCreerProfesseursGEPParDefaut(TNetProfesseurGEP& table,
                                                                       std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode) {}
