#include "model/gep/WinMEFGEP.h"
#include "model/gep/OrdresZEF_MEFGEP.h"

#include "BaseReferentielsTest.h"

#include <gtest/gtest.h>

namespace cas_WinMEFGEPTest {

using R = TArticleMEFGEP;

class MEFGEPTest : public ::testing::Test {
protected:
    BaseReferentiels base;
    TNetMEFGEP* table = nullptr;

    void SetUp() override {
        table = &base.Ajouter(TNetMEFGEP::CreerTable(base, VersionProgramme(), -1));
        // The MEFSTAT4 codes the base knows.
        RechercheMEFStat4GEP() = [](INetBaseTables&, const QString& code) {
            return code == QStringLiteral("2111") || code == QStringLiteral("2112");
        };
    }
    void TearDown() override { RechercheMEFStat4GEP() = {}; }

    std::uint32_t Creer(const QString& code, const QString& code2, const QString& stat4 = {},
                        IResultat* resultat = nullptr) {
        R a;
        TNetMEFGEP::InitialiserArticleMEFGEP(a);
        a.Matricule = QStringLiteral("10010012110");
        a.Code = code;
        a.Code2 = code2;
        a.Libelle = QStringLiteral("6E");
        a.LibelleLong = QStringLiteral("SIXIEME");
        a.Effectif = 112;
        a.CodeMEFStat4 = stat4;
        auto ordre = OrdreCreerMEFGEPSurModele(*table, a, ModeFaire);
        const IResultat r = ordre->Executer();
        if (resultat != nullptr) *resultat = r;
        return ordre->GetArticleCree();
    }
    IResultat ModifierStat4(std::uint32_t n, const QString& code) {
        table->Handle()->XiLire(n);
        return OrdresMEFGEP(*table)
            .Modifier(&R::CodeMEFStat4, TypeChaineCourte<4>(code), ModeFaire)
            ->Executer();
    }
};

TEST_F(MEFGEPTest, LaPaireDeCodesEstUnique) {
    const std::uint32_t n = Creer(QStringLiteral("100"), QStringLiteral("10"));
    ASSERT_NE(n, 0u);
    EXPECT_NE(Creer(QStringLiteral("100"), QStringLiteral("11")), 0u);
    IResultat r;
    EXPECT_EQ(Creer(QStringLiteral("100"), QStringLiteral("10"), QStringLiteral("9999"), &r), 0u);
    EXPECT_EQ(ModuleEtCode(r), std::make_pair(ModuleMEFGEP, CodeArticleExistant));
    EXPECT_EQ(std::dynamic_pointer_cast<TResultatParCode>(r)->GetNum(), std::int32_t(n));
    // The creation does not look at the MEFSTAT4 code.
    EXPECT_NE(Creer(QStringLiteral("200"), QStringLiteral("10"), QStringLiteral("9999")), 0u);
    EXPECT_TRUE(table->ChercherMEFGEP(TypeChaineCourte<6>(QStringLiteral("100")),
                                      TypeChaineCourte<5>(QStringLiteral("11"))));
}

TEST_F(MEFGEPTest, LeCodeMEFStat4DoitEtreConnu) {
    const std::uint32_t n = Creer(QStringLiteral("100"), QStringLiteral("10"), QStringLiteral("2111"));
    struct Cas {
        const char* Code;
        std::int32_t Attendu;
        const char* Garde;
    };
    const Cas cas[] = {
        {"3333", CodeMEFStat4Inexistant, "2111"},
        {"21125", 0, "2112"}, // cut to 4 characters
        {"", 0, ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Code);
        const IResultat r = ModifierStat4(n, QString::fromLatin1(c.Code));
        EXPECT_EQ(ModuleEtCode(r),
                  c.Attendu == 0 ? std::make_pair(0, 0) : std::make_pair(ModuleMEFGEP, c.Attendu));
        EXPECT_EQ(table->Article(n).CodeMEFStat4.VersChaine(), QString::fromLatin1(c.Garde));
    }
    std::vector<std::uint32_t> numeros;
    ModifierStat4(n, QStringLiteral("2112"));
    EXPECT_EQ(table->MEFsGEPDeCodeMEFStat4(numeros, QStringLiteral("2112")), 1);
    EXPECT_EQ(table->MEFsGEPDeCodeMEFStat4(numeros, QStringLiteral("2111")), 0);
}

TEST_F(MEFGEPTest, UnCodeInconnuEstVideALaVerification) {
    const std::uint32_t n = Creer(QStringLiteral("100"), QStringLiteral("10"), QStringLiteral("9999"));
    TOptionsVerification options(OV_Globale, OptionsVerificationParDefaut);
    const IResultat r = table->VerifierDonnee(&options);
    ASSERT_TRUE(r);
    const QString dump = QStringLiteral("MEFGEP : N°%1;").arg(n);
    EXPECT_EQ(r->GetMessage(), QStringLiteral("CodeMEFStat4 incorrect pour le MEFGEP ") + dump +
                                   QStringLiteral("\r\nCorrection CodeMEFStat4 pour le MEFGEP ") + dump);
    EXPECT_TRUE(table->ExisteMEFGEP(n));
    EXPECT_EQ(table->Article(n).CodeMEFStat4.VersChaine(), QString());
    EXPECT_EQ(table->VerifierDonnee(&options), nullptr);
}

TEST_F(MEFGEPTest, DispositionsCouranteEtAncienne) {
    const std::uint32_t n = Creer(QStringLiteral("100"), QStringLiteral("10"), QStringLiteral("2111"));
    const QByteArray section = SectionDe(*table);
    ASSERT_EQ(section.size(), 8 + 164);
    const QByteArray o = section.mid(8);
    EXPECT_EQ(LireU32Test(o, 0), table->IdentDeMEFGEP(n));
    EXPECT_EQ(LireChaineTest(o, 4), QStringLiteral("10010012110"));
    EXPECT_EQ(LireChaineTest(o, 28), QStringLiteral("100"));
    EXPECT_EQ(LireChaineTest(o, 42), QStringLiteral("10"));
    EXPECT_EQ(LireChaineTest(o, 54), QStringLiteral("6E"));
    EXPECT_EQ(LireChaineTest(o, 68), QStringLiteral("SIXIEME"));
    EXPECT_EQ(LireU32Test(o, 150), 112u);
    EXPECT_EQ(LireChaineTest(o, 154), QStringLiteral("2111"));

    QByteArray ancien(92, '\0');
    EcrireU32Test(ancien, 0, 3);
    EcrireAnsiTest(ancien, 4, QByteArray("10010012110"));
    EcrireAnsiTest(ancien, 16, QByteArray("100"));
    EcrireAnsiTest(ancien, 23, QByteArray("10"));
    EcrireAnsiTest(ancien, 29, QByteArray("6\xe8me"));
    EcrireAnsiTest(ancien, 36, QByteArray("SIXI\xc8ME"));
    EcrireU32Test(ancien, 80, 98);
    EcrireAnsiTest(ancien, 84, QByteArray("9999")); // unknown: read unchanged
    TNetMEFGEP& lue = base.Remplacer(TNetMEFGEP::CreerTable(base, VersionTest(14, 0, 0), -1));
    LireSectionTest(lue, SectionTest(3, {ancien}));
    const R a = lue.Article(lue.NumeroDeMEFGEPParIdent(3));
    EXPECT_EQ(a.Matricule.VersChaine(), QStringLiteral("10010012110"));
    EXPECT_EQ(a.Code.VersChaine(), QStringLiteral("100"));
    EXPECT_EQ(a.Code2.VersChaine(), QStringLiteral("10"));
    EXPECT_EQ(a.Libelle.VersChaine(), QStringLiteral("6ème"));
    EXPECT_EQ(a.LibelleLong.VersChaine(), QStringLiteral("SIXIÈME"));
    EXPECT_EQ(a.Effectif, 98);
    EXPECT_EQ(a.CodeMEFStat4.VersChaine(), QStringLiteral("9999"));
    EXPECT_EQ(lue.DumpMEFGEP(lue.NumeroDeMEFGEPParIdent(3), (1u << 3) | (1u << 7) | (1u << 8), {}, 0),
              QStringLiteral("MEFGEP : Code = '100'; Effectif = 98; CodeMEFStat4 = '9999';"));
}

} // namespace cas_WinMEFGEPTest
