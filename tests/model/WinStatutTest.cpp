#include "model/personnel/WinStatut.h"
#include "model/personnel/OrdresZEF_Statut.h"

#include "BaseReferentielsTest.h"

#include <gtest/gtest.h>

namespace cas_WinStatutTest {

const TMessageCompile TextesAutres[] = {
    {5, "WinStatutDefinitif", "Di ruolo"},
    {6, "WinStatutProvisoire", "Supplente"},
};

class StatutTest : public ::testing::Test {
protected:
    BaseReferentiels base;
    TNetStatut* statuts = nullptr;

    void SetUp() override {
        ChangerLangueTest(TextesReferentiels);
        statuts = &base.Ajouter(TNetStatut::CreerTable(base, VersionProgramme(), -1));
    }
    void TearDown() override { ChangerLangueTest({}); }
};

TEST_F(StatutTest, DeuxStatutsParDefautMarquesDansLArticle) {
    statuts->CreerArticlesParDefaut();
    ASSERT_EQ(statuts->Nombre(), 2u);
    const std::uint32_t definitif = statuts->NumeroStatutDefinitifParDefaut();
    const std::uint32_t provisoire = statuts->NumeroStatutProvisoireParDefaut();
    ASSERT_NE(definitif, 0u);
    ASSERT_NE(provisoire, 0u);
    EXPECT_EQ(statuts->LibelleDeStatut(definitif), QStringLiteral("Titulaire"));
    EXPECT_EQ(statuts->LibelleDeStatut(provisoire), QStringLiteral("Contractuel"));
    EXPECT_TRUE(statuts->Article(definitif).Defaut);
    EXPECT_TRUE(statuts->EstStatutProvisoire(provisoire));
    EXPECT_FALSE(statuts->EstStatutDefinitif(provisoire));
    // A record that does not exist answers both.
    EXPECT_TRUE(statuts->EstStatutDefinitif(0));
    EXPECT_TRUE(statuts->EstStatutProvisoire(0));
    EXPECT_EQ(statuts->DumpStatut(provisoire, 31, {}, 0),
              QStringLiteral("Statut : N°%1; Ident = %2; Libelle = 'Contractuel'; Statut = 'Contractuel'; "
                             "Defaut = 'Vrai';")
                  .arg(provisoire)
                  .arg(statuts->IdentDeStatut(provisoire)));
    EXPECT_EQ(statuts->DumpStatut(9, 1, QStringLiteral("x"), 2), QStringLiteral("  Statut N°9 inconnu x"));

    // In another language the flagged rows are still the defaults: nothing is created.
    ChangerLangueTest(TextesAutres);
    statuts->CreerArticlesParDefaut();
    EXPECT_EQ(statuts->Nombre(), 2u);
}

TEST_F(StatutTest, UnLibelleDejaPresentSansMarqueSuffitPourSonGenre) {
    TOrdreCreerStatut titulaire(*statuts, QStringLiteral("TITULAIRE"), StatutDefinitif, false, ModeFaire);
    ASSERT_EQ(titulaire.Executer(), nullptr);
    TOrdreCreerStatutsParDefaut defauts(*statuts, ModeFaire);
    EXPECT_EQ(defauts.Executer(), nullptr);
    EXPECT_EQ(statuts->Nombre(), 2u);
    EXPECT_EQ(statuts->NumeroStatutDefinitifParDefaut(), 0u);
    EXPECT_NE(statuts->NumeroStatutProvisoireParDefaut(), 0u);
}

TEST_F(StatutTest, DispositionsEcritesEtRelues) {
    statuts->CreerArticlesParDefaut();
    const QByteArray section = SectionDe(*statuts);
    ASSERT_EQ(section.size(), 8 + 2 * 108);
    const QByteArray r = section.mid(8 + 108, 108);
    EXPECT_EQ(LireChaineTest(r, 4), QStringLiteral("Contractuel"));
    EXPECT_EQ(std::uint8_t(r[106]), StatutProvisoire);
    EXPECT_EQ(r[107], 1);
    BaseReferentiels autre;
    TNetStatut& relue = autre.Ajouter(TNetStatut::CreerTable(autre, VersionProgramme(), -1));
    LireSectionTest(relue, section);
    EXPECT_EQ(SectionDe(relue), section);

    // 60-byte records below 14.0.99.
    QByteArray ancien(60, '\0');
    EcrireU32Test(ancien, 0, 4);
    EcrireAnsiTest(ancien, 4, QByteArray("Stagi\xe8re"));
    ancien[55] = 1;
    ancien[56] = 1;
    BaseReferentiels vieille;
    TNetStatut& lue = vieille.Ajouter(TNetStatut::CreerTable(vieille, VersionTest(13, 9), -1));
    LireSectionTest(lue, SectionTest(4, {ancien}));
    const std::uint32_t n = lue.NumeroStatutDIdent(4);
    EXPECT_EQ(lue.LibelleDeStatut(n), QStringLiteral("Stagière"));
    EXPECT_EQ(lue.NumeroStatutProvisoireParDefaut(), n);
}

TEST_F(StatutTest, LesServicesDesTablesDeRessources) {
    ReinitialiserServicesTablesRessources();
    EnregistrerServicesStatut();
    TServicesTablesRessources& s = ServicesTablesRessources();
    // The teacher table asks for the statuses before converting version-10 teachers.
    s.CreerStatutsParDefaut(base);
    EXPECT_EQ(statuts->Nombre(), 2u);
    EXPECT_EQ(s.NumeroParDefaut(base, QStringLiteral("STATUT")), statuts->NumeroStatutDefinitifParDefaut());
    EXPECT_EQ(s.NumeroStatutDeGenre(base, StatutProvisoire), statuts->NumeroStatutProvisoireParDefaut());
    ReinitialiserServicesTablesRessources();
}

} // namespace cas_WinStatutTest
