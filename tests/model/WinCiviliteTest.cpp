#include "model/eleves/WinCivilite.h"
#include "model/eleves/OrdresZEF_Civilite.h"

#include "BaseReferentielsTest.h"

#include <gtest/gtest.h>

namespace cas_WinCiviliteTest {

const TMessageCompile TextesItaliens[] = {
    {1, "WinCivilite/DefautM", "Sig."},
    {2, "WinCivilite/DefautMlle", "Sig.na"},
    {3, "WinCivilite/DefautMme", "Sig.ra"},
    {4, "WinCivilite/DefautMEtMme", "Sig.ri"},
};

class CiviliteTest : public ::testing::Test {
protected:
    BaseReferentiels base;
    TNetCivilite* civilites = nullptr;

    void SetUp() override {
        ChangerLangueTest(TextesReferentiels);
        civilites = &base.Ajouter(TNetCivilite::CreerTable(base, VersionProgramme(), -1));
    }
    void TearDown() override {
        OublierLibellesConnusCivilite();
        ChangerLangueTest({});
    }
    std::vector<QString> Libelles() {
        std::vector<QString> l;
        for (std::uint32_t n : civilites->Handle()->XiListerNumeros(0))
            l.push_back(civilites->LibelleDeCivilite(n));
        return l;
    }
};

TEST_F(CiviliteTest, LesCinqCivilitesParDefautDansLOrdreEtUneSeuleFois) {
    civilites->CreerArticlesParDefaut();
    const std::vector<QString> attendus = {"", "M.", "Mlle", "Mme", "M. et"};
    EXPECT_EQ(Libelles(), attendus);
    civilites->CreerArticlesParDefaut();
    EXPECT_EQ(civilites->Nombre(), 5u);
    EXPECT_NE(civilites->NumeroCiviliteVide(), 0u);
    // The couple's text is longer than five characters: stored cut, and still a built-in civility.
    const std::uint32_t couple = civilites->NumeroCiviliteParDefaut(ECiviliteParDefaut::MEtMme);
    ASSERT_TRUE(civilites->Handle()->XiLire(couple));
    EXPECT_TRUE(civilites->EstCiviliteParDefaut());
    EXPECT_EQ(civilites->DumpDeCivilite(couple, 7, QStringLiteral("fin"), 10),
              QStringLiteral("  Civilité : N°%1; Ident = %2; Libelle = 'M. et'; fin")
                  .arg(couple)
                  .arg(civilites->IdentDeCivilite(couple)));
    EXPECT_EQ(civilites->DumpDeCivilite(99, 1, {}, 3), QStringLiteral("   Civilite N°99 inconnu"));
}

TEST_F(CiviliteTest, UneCiviliteCreeeParLUtilisateurNEstPasParDefaut) {
    civilites->CreerArticlesParDefaut();
    TOrdreCreerCivilite dr(*civilites, QStringLiteral("Docteur"), ModeFaire);
    ASSERT_EQ(dr.Executer(), nullptr);
    EXPECT_EQ(civilites->LibelleDeCivilite(dr.GetArticleCree()), QStringLiteral("Docte"));
    dr.RendreArticleCreeCourant();
    EXPECT_FALSE(civilites->EstCiviliteParDefaut());
    // A label held, letter case aside: 39 with the holder.
    TOrdreCreerCivilite doublon(*civilites, QStringLiteral("mme"), ModeFaire);
    const IResultat r = doublon.Executer();
    EXPECT_EQ(ModuleEtCode(r), std::make_pair(ModuleCivilite, CodeArticleExistant));
    EXPECT_EQ(std::dynamic_pointer_cast<TResultatParCode>(r)->GetNum(),
              std::int32_t(civilites->NumeroCiviliteParDefaut(ECiviliteParDefaut::Mme)));
}

TEST_F(CiviliteTest, UnChangementDeLangueNeDupliquePasLesCivilitesParDefaut) {
    civilites->CreerArticlesParDefaut();
    const QByteArray section = SectionDe(*civilites);

    // The base is read again under another language whose pack lists the French texts too.
    ChangerLangueTest(TextesItaliens);
    for (int i = 0; i < 4; ++i)
        AjouterLibelleConnuCivilite(static_cast<ECiviliteParDefaut>(i + 1),
                                    QString::fromUtf8(TextesReferentiels[i].Texte));
    TNetCivilite& relue = base.Remplacer(TNetCivilite::CreerTable(base, VersionProgramme(), -1));
    LireSectionTest(relue, section);
    relue.CreerArticlesParDefaut();
    EXPECT_EQ(relue.Nombre(), 5u);
    ASSERT_TRUE(relue.ChercherCiviliteParLibelle(TypeChaineCourte5(QStringLiteral("M."))));
    EXPECT_TRUE(relue.EstCiviliteParDefaut());

    // Without those texts the Italian defaults are new civilities (the file keeps no code); "Sig.ra" and
    // "Sig.ri" cut to the same label make one.
    OublierLibellesConnusCivilite();
    TNetCivilite& sansTextes = base.Remplacer(TNetCivilite::CreerTable(base, VersionProgramme(), -1));
    LireSectionTest(sansTextes, section);
    sansTextes.CreerArticlesParDefaut();
    EXPECT_EQ(sansTextes.Nombre(), 8u);
}

TEST_F(CiviliteTest, DispositionsEcritesEtRelues) {
    civilites->CreerArticlesParDefaut();
    TOrdreCreerCivilite pr(*civilites, QStringLiteral("Pr"), ModeFaire);
    ASSERT_EQ(pr.Executer(), nullptr);
    const QByteArray section = SectionDe(*civilites);
    ASSERT_EQ(section.size(), 8 + 6 * 16);
    const QByteArray r = section.mid(8 + 5 * 16, 16);
    EXPECT_EQ(LireU32Test(r, 0), civilites->IdentDeCivilite(pr.GetArticleCree()));
    EXPECT_EQ(LireU16Test(r, 4), 2);
    EXPECT_EQ(LireChaineTest(r, 4), QStringLiteral("Pr"));
    EXPECT_EQ(r.mid(10), QByteArray(6, '\0'));

    BaseReferentiels autre;
    TNetCivilite& relue = autre.Ajouter(TNetCivilite::CreerTable(autre, VersionProgramme(), -1));
    LireSectionTest(relue, section);
    EXPECT_EQ(SectionDe(relue), section);

    // 12-byte records below 14.0.99: an ANSI label in Windows-1252.
    QByteArray ancien(12, '\0');
    EcrireU32Test(ancien, 0, 7);
    EcrireAnsiTest(ancien, 4, QByteArray("S\x9cur"));
    BaseReferentiels vieille;
    TNetCivilite& lue = vieille.Ajouter(TNetCivilite::CreerTable(vieille, VersionTest(14, 0, 5), -1));
    LireSectionTest(lue, SectionTest(7, {ancien}));
    ASSERT_EQ(lue.Nombre(), 6u); // the record read, then the five defaults
    const std::uint32_t n = lue.NumeroCiviliteDIdent(7);
    EXPECT_EQ(lue.LibelleDeCivilite(n), QStringLiteral("Sœur"));
    EXPECT_EQ(lue.CompteurIdent(), 12u);
}

TEST_F(CiviliteTest, LaCiviliteVideEstLeDefautDesProfesseurs) {
    ReinitialiserServicesTablesRessources();
    EnregistrerServicesCivilite();
    civilites->CreerArticlesParDefaut();
    TServicesTablesRessources& s = ServicesTablesRessources();
    EXPECT_EQ(s.NumeroParDefaut(base, QStringLiteral("CIVILITE")), civilites->NumeroCiviliteVide());
    const std::uint32_t mme = civilites->NumeroCiviliteParDefaut(ECiviliteParDefaut::Mme);
    EXPECT_EQ(s.LibelleReference(base, QStringLiteral("CIVILITE"), mme), QStringLiteral("Mme"));
    // Other tables fall through to the earlier answer.
    EXPECT_EQ(s.NumeroParDefaut(base, QStringLiteral("STATUT")), 0u);
    ReinitialiserServicesTablesRessources();
}

} // namespace cas_WinCiviliteTest
