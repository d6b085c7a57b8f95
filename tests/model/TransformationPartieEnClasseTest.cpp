#include "model/ressources/OrdresZEF_PartieDeClasse.h"

#include "BaseCoursRessourcesTest.h"

#include "database/RegistreDependants.h"
#include "model/ecole/WinClasse.h"
#include "model/ressources/WinPartieDeClasse.h"

#include <gtest/gtest.h>

namespace cas_TransformationPartieEnClasseTest {

using namespace testcoursressources;

class TransformationPartie : public EcoleCoursRessources {
protected:
    static TNetPartieDeClasse& Parties() { return *TablePartieDeClasse(Base()); }
    static TNetClasse& Classes() {
        return *dynamic_cast<TNetClasse*>(Base().TableXi(QStringLiteral("CLASSE")));
    }
    static std::vector<std::pair<TypeGenreRessource, std::uint32_t>> Composantes(std::uint32_t g) {
        std::vector<std::pair<TypeGenreRessource, std::uint32_t>> v;
        TNetRelationGroupeComposante& t = *TableRelationGroupeComposante(Base());
        for (const std::uint32_t n : t.TousLesNumeros())
            if (t.Article(n).NumeroGroupe == g)
                v.emplace_back(TypeGenreRessource(t.Article(n).GenreComposante),
                               t.Article(n).NumeroComposante);
        std::sort(v.begin(), v.end());
        return v;
    }
    static std::pair<std::int32_t, std::int32_t> ModuleCode(const IResultat& r) {
        const auto c = std::dynamic_pointer_cast<TResultatParCode>(r);
        return c ? std::pair{c->GetModule(), c->GetCode()} : std::pair{0, 0};
    }
};

TEST_F(TransformationPartie, LaPartieDevientUneClasseQuiPrendSesGroupesEtSesCoursOrdinaires) {
    const std::uint32_t normal = CreerCours();
    const std::uint32_t conseil = CreerCours(MasqueDomaine, TypeStatutCours::ConseilDeClasse);
    // Relations with an empty week set are handed over too.
    const std::uint32_t lienNormal = Lier(normal, Par, partieA1, TDomaine{});
    const std::uint32_t lienConseil = Lier(conseil, Par, partieA1);
    TArticlePartieDeClasse p = Parties().Article(partieA1);
    p.Effectif = 14;
    ASSERT_FALSE(Parties().ModifierArticle(partieA1, p));

    TOrdreTransformerPartieEnClasse verification(Parties(), partieA1, ModeVerifier);
    EXPECT_EQ(verification.Executer(), nullptr);
    EXPECT_TRUE(Parties().PartieDeClasseExiste(partieA1));

    TOrdreTransformerPartieEnClasse ordre(Parties(), partieA1, ModeFaire);
    EXPECT_EQ(ordre.Executer(), nullptr);
    const std::uint32_t classe = ordre.GetArticleCree();
    ASSERT_NE(classe, 0u);
    const TArticleClasse c = Classes().Article(classe);
    EXPECT_EQ(c.Nom.VersChaine(), QStringLiteral("6A-1"));
    EXPECT_EQ(c.Effectif, 14u);
    EXPECT_TRUE(c.EstExtraite);
    EXPECT_FALSE(Parties().PartieDeClasseExiste(partieA1));
    EXPECT_TRUE(Parties().PartieDeClasseExiste(partieA2));
    EXPECT_EQ(Composantes(groupe),
              (std::vector<std::pair<TypeGenreRessource, std::uint32_t>>{{Cla, classeB}, {Cla, classe}}));
    const TArticleRelationCoursRessource r = Relations().Article(lienNormal);
    EXPECT_EQ(std::pair(r.GenreRessource, r.Composante), std::pair(Cla, classe));
    // The class council of the part is not the class's: the part leaves it with its deletion.
    EXPECT_FALSE(Relations().RelationCoursRessourceExiste(lienConseil));
    EXPECT_TRUE(ReferencesOrphelines(Base()).empty());
}

TEST_F(TransformationPartie, RefusEtEchecsLaissentLaBaseCommeAvant) {
    EXPECT_EQ(ModuleCode(TOrdreTransformerPartieEnClasse(Parties(), 9999, ModeFaire).Executer()),
              std::pair(ModulePartieDeClasse, CodeElementInexistant));
    EXPECT_EQ(ModuleCode(TOrdreTransformerPartieEnClasse(
                             Parties(), Parties().NumeroDePartieDeClasseParDefaut(), ModeFaire)
                             .Executer()),
              std::pair(ModulePartieDeClasse, CodeModificationInterdite));

    // A class already has the part's name: the failure is reported and nothing has moved.
    const std::uint32_t homonyme = testecole::CreerClasseEleves(0, QStringLiteral("6A-1"));
    ASSERT_NE(homonyme, 0u);
    const std::uint32_t lien = Lier(CreerCours(), Par, partieA1);
    const std::uint32_t classesAvant = Classes().Nombre();
    TOrdreTransformerPartieEnClasse ordre(Parties(), partieA1, ModeFaire);
    EXPECT_EQ(ModuleCode(ordre.Executer()), std::pair(ModulePartieDeClasse, CodeCreationImpossible));
    EXPECT_EQ(ordre.GetArticleCree(), 0u);
    EXPECT_EQ(Classes().Nombre(), classesAvant);
    EXPECT_TRUE(Parties().PartieDeClasseExiste(partieA1));
    EXPECT_EQ(Composantes(groupe),
              (std::vector<std::pair<TypeGenreRessource, std::uint32_t>>{{Cla, classeB}, {Par, partieA1}}));
    EXPECT_EQ(Relations().Article(lien).Composante, partieA1);
}

} // namespace cas_TransformationPartieEnClasseTest
