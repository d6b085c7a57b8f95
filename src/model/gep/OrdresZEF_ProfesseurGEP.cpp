#include "model/gep/OrdresZEF_ProfesseurGEP.h"

namespace {} // namespace

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresProfesseurGEP() {
    static const auto regles = [] {
        TDeclarationReglesOrdres<TArticleProfesseurGEP> d(ModuleProfesseurGEP);
        d.InitialiserArticle([](TNetTableEntite<TArticleProfesseurGEP>& t, TArticleProfesseurGEP& a) {
            static_cast<TNetProfesseurGEP&>(t).InitialiserArticleProfesseurGEP(a);
        });
        d.VerifierCreation([](TNetTableEntite<TArticleProfesseurGEP>& t, const TArticleProfesseurGEP& a) {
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

TOrdresTable<TArticleProfesseurGEP> OrdresProfesseurGEP(TNetProfesseurGEP& table) {
    return TOrdresTable<TArticleProfesseurGEP>(table, ReglesOrdresProfesseurGEP());
}

std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerProfesseurGEPSurModele(TNetProfesseurGEP& table, const TArticleProfesseurGEP& modele,
                                 std::uint8_t mode) {
    return OrdresProfesseurGEP(table).CreerSurModele(modele, mode);
}

TOrdreCreerProfesseursGEPParDefaut::TOrdreCreerProfesseursGEPParDefaut(TNetProfesseurGEP& table,
                                                                       std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode) {}
