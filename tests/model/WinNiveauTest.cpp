#include "model/previsionnel/WinNiveau.h"
#include "model/previsionnel/OrdresZEF_Niveau.h"

#include "BaseReferentielsTest.h"

#include <gtest/gtest.h>

namespace cas_WinNiveauTest {

class NiveauTest : public ::testing::Test {
protected:
    BaseReferentiels base;
    TNetNiveau* niveaux = nullptr;

    void SetUp() override {
        ChangerLangueTest(TextesReferentiels);
        niveaux = &base.Ajouter(TNetNiveau::CreerTable(base, VersionProgramme(), -1));
    }
    void TearDown() override {
        OublierLibellesConnusNiveau();
        ChangerLangueTest({});
    }
    std::uint32_t Creer(const QString& libelle) {
        TOrdreCreerNiveau o(*niveaux, libelle, ModeFaire);
        EXPECT_EQ(o.Executer(), nullptr);
        return o.GetArticleCree();
    }
};

TEST_F(NiveauTest, SeptNiveauxParDefautUneSeuleFois) {
    niveaux->CreerArticlesParDefaut();
    ASSERT_EQ(niveaux->Nombre(), 7u);
    for (int cle = 1; cle <= 7; ++cle) {
        const std::uint32_t n = niveaux->NumeroNiveauParDefaut(cle);
        EXPECT_EQ(niveaux->LibelleDeNiveau(n), QString::fromUtf8(TextesReferentiels[5 + cle].Texte));
        EXPECT_EQ(niveaux->RangNiveau(n), std::uint32_t(cle));
    }
    niveaux->CreerArticlesParDefaut();
    EXPECT_EQ(niveaux->Nombre(), 7u);
    // A label held, letter case aside.
    TOrdreCreerNiveau doublon(*niveaux, QStringLiteral("TERMINALE"), ModeFaire);
    EXPECT_EQ(ModuleEtCode(doublon.Executer()), std::make_pair(ModuleNiveau, CodeArticleExistant));
}

TEST_F(NiveauTest, SansTexteDeLangueAucunNiveauSansLibelle) {
    ChangerLangueTest({});
    TOrdreCreerNiveauxParDefaut ordre(*niveaux, ModeFaire);
    EXPECT_EQ(ordre.Executer(), nullptr);
    EXPECT_EQ(niveaux->Nombre(), 0u);
}

TEST_F(NiveauTest, RangsEtNiveauDUnNomDeClasse) {
    niveaux->CreerArticlesParDefaut();
    const std::uint32_t zebre = Creer(QStringLiteral("Zèbre"));
    const std::uint32_t bts = Creer(QStringLiteral("BTS"));
    EXPECT_EQ(niveaux->RangNiveau(bts), 8u);
    EXPECT_EQ(niveaux->RangNiveau(zebre), 9u);
    EXPECT_EQ(niveaux->NiveauDeRang(9), zebre);
    EXPECT_EQ(niveaux->NiveauDeRang(0), 0u);
    EXPECT_EQ(niveaux->RangNiveau(999), 0u);
    const std::pair<const char*, int> cas[] = {{"6A", 1},   {"5eme B", 2},  {"4", 3},     {"3ème C", 4},
                                               {"2nde", 5}, {"Seconde", 5}, {"sec 1", 5}, {"1S", 6},
                                               {"Tle", 7},  {"tale", 7},    {"BTS", 0},   {"", 0}};
    for (const auto& [nom, cle] : cas) {
        SCOPED_TRACE(nom);
        EXPECT_EQ(niveaux->NiveauDeNomDeClasse(QString::fromUtf8(nom)),
                  cle == 0 ? 0u : niveaux->NumeroNiveauParDefaut(cle));
    }
}

TEST_F(NiveauTest, DispositionsEtChangementDeLangue) {
    niveaux->CreerArticlesParDefaut();
    const QByteArray section = SectionDe(*niveaux);
    ASSERT_EQ(section.size(), 8 + 7 * 26);
    EXPECT_EQ(LireChaineTest(section.mid(8, 26), 4), QStringLiteral("6ème"));

    const TMessageCompile italien[] = {{7, "WinRessoLibelleNiveau1", "Prima"}};
    ChangerLangueTest(italien);
    AjouterLibelleConnuNiveau(1, QStringLiteral("6ème"));
    BaseReferentiels autre;
    TNetNiveau& relue = autre.Ajouter(TNetNiveau::CreerTable(autre, VersionProgramme(), -1));
    LireSectionTest(relue, section);
    relue.CreerArticlesParDefaut();
    EXPECT_EQ(relue.Nombre(), 7u);
    ASSERT_TRUE(relue.Handle()->XiLire(relue.NumeroNiveauParDefaut(1)));
    EXPECT_TRUE(relue.EstNiveauParDefaut());
    EXPECT_EQ(SectionDe(relue), section);

    // 16-byte records below 14.0.99.
    QByteArray ancien(16, '\0');
    EcrireU32Test(ancien, 0, 3);
    EcrireAnsiTest(ancien, 4, QByteArray("Premi\xe8re S"));
    BaseReferentiels vieille;
    TNetNiveau& lue = vieille.Ajouter(TNetNiveau::CreerTable(vieille, VersionTest(14), -1));
    LireSectionTest(lue, SectionTest(3, {ancien}));
    EXPECT_EQ(lue.LibelleDeNiveau(lue.NumeroNiveauDIdent(3)), QStringLiteral("Première S"));
    EXPECT_EQ(lue.TexteTraceDeNiveau(lue.NumeroNiveauDIdent(3), 4, {}, 0),
              QStringLiteral("Niveau : Libelle = 'Première S';"));
}

} // namespace cas_WinNiveauTest
