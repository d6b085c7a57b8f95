#include "model/ressources/WinDiscipline.h"
#include "model/ressources/OrdresZEF_Discipline.h"

#include "BaseReferentielsTest.h"

#include <gtest/gtest.h>

namespace cas_WinDisciplineTest {

class DisciplineTest : public ::testing::Test {
protected:
    BaseReferentiels base;
    TNetDiscipline* disciplines = nullptr;

    void SetUp() override {
        disciplines = &base.Ajouter(TNetDiscipline::CreerTable(base, VersionProgramme(), -1));
        disciplines->CreerArticlesParDefaut();
    }
    std::uint32_t Creer(const QString& nom) {
        TOrdreCreerDiscipline o(*disciplines, nom, ModeFaire);
        EXPECT_EQ(o.Executer(), nullptr);
        return o.GetArticleCree();
    }
};

TEST_F(DisciplineTest, UneDisciplineVideParDefaut) {
    ASSERT_EQ(disciplines->Nombre(), 1u);
    const std::uint32_t vide = disciplines->NumeroDisciplineVide();
    ASSERT_NE(vide, 0u);
    EXPECT_EQ(disciplines->Article(vide).DisciplineGEP, 0u);
    TOrdreCreerDisciplinesParDefaut encore(*disciplines, ModeFaire);
    EXPECT_EQ(encore.Executer(), nullptr);
    EXPECT_EQ(disciplines->Nombre(), 1u);
    // The blank discipline cannot be deleted (not forced).
    ASSERT_TRUE(disciplines->Handle()->XiLire(vide));
    EXPECT_EQ(ModuleEtCode(OrdresDiscipline(*disciplines).Supprimer(ModeFaire)->Executer()),
              std::make_pair(ModuleDiscipline, CodeSuppressionInterdite));
}

TEST_F(DisciplineTest, CreationsRefusees) {
    const std::uint32_t lettres = Creer(QStringLiteral("LETTRES-MODERNES"));
    EXPECT_EQ(disciplines->NomDeDiscipline(lettres), QStringLiteral("LETTRES-"));
    TOrdreCreerDiscipline casse(*disciplines, QStringLiteral("lettres-"), ModeFaire);
    EXPECT_EQ(ModuleEtCode(casse.Executer()), std::make_pair(ModuleDiscipline, CodeArticleExistant));
    // A pre-term discipline that is not live (the base has no such table).
    TArticleDiscipline modele;
    TNetDiscipline::InitialiserArticleDiscipline(modele);
    modele.Nom = QStringLiteral("EPS");
    modele.DisciplineGEP = 3;
    const IResultat r = OrdreCreerDisciplineSurModele(*disciplines, modele, ModeFaire)->Executer();
    EXPECT_EQ(ModuleEtCode(r), std::make_pair(ModuleDiscipline, CodeDisciplineGEPInexistante));
    EXPECT_EQ(disciplines->Nombre(), 2u);
}

TEST_F(DisciplineTest, DispositionsEcritesEtRelues) {
    TArticleDiscipline modele;
    TNetDiscipline::InitialiserArticleDiscipline(modele);
    modele.Nom = QStringLiteral("L0202");
    modele.Libelle = QStringLiteral("Lettres modernes");
    const std::uint32_t n =
        ExecuterEtRetourner(OrdreCreerDisciplineSurModele(*disciplines, modele, ModeFaire), false);
    const QByteArray section = SectionDe(*disciplines);
    ASSERT_EQ(section.size(), 8 + 2 * 58);
    const QByteArray r = section.mid(8 + 58, 58);
    EXPECT_EQ(LireU32Test(r, 0), disciplines->IdentDeDiscipline(n));
    EXPECT_EQ(LireChaineTest(r, 4), QStringLiteral("L0202"));
    EXPECT_EQ(LireU32Test(r, 22), 0u);
    EXPECT_EQ(LireChaineTest(r, 26), QStringLiteral("Lettres moderne"));
    BaseReferentiels autre;
    TNetDiscipline& relue = autre.Ajouter(TNetDiscipline::CreerTable(autre, VersionProgramme(), -1));
    LireSectionTest(relue, section);
    EXPECT_EQ(SectionDe(relue), section);
}

TEST(DisciplineAnciennes, LesTroisLecteursLisentLaMemeDispositionDe56Octets) {
    for (const TypeVersion& version : {VersionTest(10, 5), VersionTest(12), VersionTest(14, 0, 98, 9)}) {
        SCOPED_TRACE(version.N1);
        QByteArray ancien(56, '\0');
        EcrireU32Test(ancien, 0, 9);
        EcrireAnsiTest(ancien, 4, QByteArray("ALLEMAND9"));
        ancien.replace(13, 3, "zzz"); // not read
        EcrireAnsiTest(ancien, 40, QByteArray("Langue \xe9trang\xe8r"));
        ancien[40] = char(200); // a length beyond the field is cut to the field
        BaseReferentiels vieille;
        TNetDiscipline& lue = vieille.Ajouter(TNetDiscipline::CreerTable(vieille, version, -1));
        ASSERT_NE(lue.FormatLu(), 0);
        LireSectionTest(lue, SectionTest(9, {ancien}));
        const std::uint32_t n = lue.NumeroDeDisciplineParIdent(9);
        ASSERT_NE(n, 0u);
        EXPECT_EQ(lue.NomDeDiscipline(n), QStringLiteral("ALLEMAND"));
        EXPECT_EQ(lue.LibelleDeDiscipline(n), QStringLiteral("Langue étrangèr"));
        EXPECT_EQ(lue.Article(n).DisciplineGEP, 0u);
    }
}

// A pre-term discipline table standing for the one of the pre-term data.
class TNetDisciplineGEPTest : public TNetTableEntite<TArticleReferenceTest> {
public:
    explicit TNetDisciplineGEPTest(INetBaseTables& base)
        : TNetTableEntite(base, DescriptionReferenceTest(QStringLiteral("DISCIPLINEGEP"))) {
        CreerXi();
    }
};

TEST_F(DisciplineTest, LeVerificateurRameneUneDisciplineGEPPerdueAZeroPuisSupprime) {
    auto& gep = base.Ajouter(std::make_unique<TNetDisciplineGEPTest>(base));
    TArticleReferenceTest g{};
    std::uint32_t numeroGEP = 0;
    gep.CreerArticle(g, numeroGEP);
    TArticleDiscipline modele;
    TNetDiscipline::InitialiserArticleDiscipline(modele);
    modele.Nom = QStringLiteral("EPS");
    modele.DisciplineGEP = numeroGEP;
    const std::uint32_t eps =
        ExecuterEtRetourner(OrdreCreerDisciplineSurModele(*disciplines, modele, ModeFaire), false);
    ASSERT_NE(eps, 0u);
    TOptionsVerification options(OV_Globale, OptionsVerificationParDefaut);
    EXPECT_EQ(disciplines->VerifierDonnee(&options), nullptr);

    gep.SupprimerArticle(numeroGEP);
    const IResultat r = disciplines->VerifierDonnee(&options);
    ASSERT_TRUE(r);
    const QString dump = QStringLiteral("Discipline : N°%1;").arg(eps);
    EXPECT_EQ(r->GetMessage(), QStringLiteral("NumeroDisciplineGEP incorrect pour le Discipline ") + dump +
                                   QStringLiteral("\r\nCorrection NumeroDisciplineGEP pour le Discipline ") +
                                   dump);
    EXPECT_EQ(disciplines->Article(eps).DisciplineGEP, 0u);
    EXPECT_EQ(disciplines->VerifierDonnee(&options), nullptr);
}

} // namespace cas_WinDisciplineTest
