#include "model/gep/WinProfesseurGEP.h"
#include "model/gep/OrdresZEF_ProfesseurGEP.h"

#include "BaseReferentielsTest.h"
#include "model/ecole/OrdresZEF_Etablissement.h"

#include <gtest/gtest.h>

namespace cas_WinProfesseurGEPTest {

class ProfesseurGEPTest : public ::testing::Test {
protected:
    BaseReferentiels base;
    TNetEtablissement* etablissements = nullptr;
    TNetProfesseurGEP* profs = nullptr;

    void SetUp() override {
        base.Ajouter(CreerTableGenreEtablissement(base, VersionProgramme(), -1));
        etablissements = &base.Ajouter(CreerTableEtablissement(base, VersionProgramme(), -1));
        profs = &base.Ajouter(TNetProfesseurGEP::CreerTable(base, VersionProgramme(), -1));
        base.CreerArticlesParDefaut();
    }
    std::uint32_t Creer(const QString& numero, const QString& nom, std::uint32_t etablissement,
                        IResultat* resultat = nullptr) {
        TArticleProfesseurGEP a;
        profs->InitialiserArticleProfesseurGEP(a);
        a.NumeroIndividu = numero;
        a.Nom = nom;
        a.Prenom = QStringLiteral("Léa");
        a.Etablissement = etablissement;
        auto ordre = OrdreCreerProfesseurGEPSurModele(*profs, a, ModeFaire);
        const IResultat r = ordre->Executer();
        if (resultat != nullptr) *resultat = r;
        return ordre->GetArticleCree();
    }
    std::uint32_t AutreEtablissement() {
        TArticleEtablissement e;
        TNetEtablissement::ViderArticleEtablissement(e);
        e.Nom = QStringLiteral("Lycée Pasteur");
        e.RangEtablissement = 2;
        e.NumeroRNE = QStringLiteral("0690001A");
        std::uint32_t n = 0;
        EXPECT_EQ(etablissements->CreerArticle(e, n), nullptr);
        return n;
    }
};

TEST_F(ProfesseurGEPTest, AucunArticleParDefautEtUnNumeroParEtablissement) {
    EXPECT_EQ(profs->Nombre(), 0u);
    const std::uint32_t defaut = etablissements->NumeroDEtablissementParDefaut();
    TArticleProfesseurGEP a;
    profs->InitialiserArticleProfesseurGEP(a);
    EXPECT_EQ(a.Etablissement, defaut);
    const std::uint32_t premier = Creer(QStringLiteral("A12"), QStringLiteral("MARTIN"), defaut);
    ASSERT_NE(premier, 0u);
    IResultat r;
    EXPECT_EQ(Creer(QStringLiteral("a12"), QStringLiteral("DUPONT"), defaut, &r), 0u);
    EXPECT_EQ(ModuleEtCode(r), std::make_pair(ModuleProfesseurGEP, CodeArticleExistant));
    EXPECT_EQ(std::dynamic_pointer_cast<TResultatParCode>(r)->GetNum(), std::int32_t(premier));
    EXPECT_NE(Creer(QStringLiteral("A12"), QStringLiteral("DUPONT"), AutreEtablissement()), 0u);
    EXPECT_EQ(Creer(QStringLiteral("B1"), QStringLiteral("X"), 0, &r), 0u);
    EXPECT_EQ(ModuleEtCode(r), std::make_pair(ModuleProfesseurGEP, CodeEtablissementInexistantGEP));
}

TEST_F(ProfesseurGEPTest, DispositionCourante) {
    const std::uint32_t n = Creer(QStringLiteral("A12"), QStringLiteral("MARTIN"),
                                  etablissements->NumeroDEtablissementParDefaut());
    const QByteArray section = SectionDe(*profs);
    ASSERT_EQ(section.size(), 8 + 250);
    const QByteArray r = section.mid(8);
    EXPECT_EQ(LireU32Test(r, 0), profs->IdentDeProfesseurGEP(n));
    EXPECT_EQ(LireChaineTest(r, 4), QStringLiteral("A12"));
    EXPECT_EQ(LireChaineTest(r, 30), QStringLiteral("MARTIN"));
    EXPECT_EQ(LireChaineTest(r, 92), QStringLiteral("Léa"));
    EXPECT_EQ(LireU32Test(r, 143),
              etablissements->IdentDEtablissement(etablissements->NumeroDEtablissementParDefaut()));
    BaseReferentiels autre;
    autre.Ajouter(CreerTableGenreEtablissement(autre, VersionProgramme(), -1));
    autre.Ajouter(CreerTableEtablissement(autre, VersionProgramme(), -1));
    autre.CreerArticlesParDefaut();
    TNetProfesseurGEP& relue = autre.Ajouter(TNetProfesseurGEP::CreerTable(autre, VersionProgramme(), -1));
    LireSectionTest(relue, SectionDe(*profs));
    EXPECT_EQ(SectionDe(relue), section);
}

struct CasAncienGEP {
    TypeVersion Version;
    int Taille;
    bool AvecEtablissement;
    bool AvecGenre;
    bool AvecFonction;
};

TEST_F(ProfesseurGEPTest, QuatreDispositionsAnciennes) {
    const std::uint32_t autre = AutreEtablissement();
    const std::uint32_t identAutre = etablissements->IdentDEtablissement(autre);
    const CasAncienGEP cas[] = {
        {VersionTest(10), 84, false, false, false},
        {VersionTest(11, 0, 1), 88, true, false, false},
        {VersionTest(11, 0, 4, 9), 92, true, true, false},
        {VersionTest(14, 0, 98), 140, true, true, true},
    };
    for (const CasAncienGEP& c : cas) {
        SCOPED_TRACE(c.Taille);
        QByteArray ancien(c.Taille, '\0');
        EcrireU32Test(ancien, 0, 8);
        EcrireAnsiTest(ancien, 4, QByteArray("0123456789"));
        EcrireAnsiTest(ancien, 20, QByteArray("B\xc9RAUD"));
        EcrireAnsiTest(ancien, 51, QByteArray("Zo\xe9"));
        EcrireAnsiTest(ancien, 68, QByteArray("ZB"));
        EcrireU32Test(ancien, 76, 2);
        ancien[80] = 1;
        if (c.AvecEtablissement) EcrireU32Test(ancien, 84, identAutre);
        if (c.AvecGenre) ancien[88] = 1;
        if (c.AvecFonction) EcrireAnsiTest(ancien, 89, QByteArray("Enseignant"));
        TNetProfesseurGEP& lue = base.Remplacer(TNetProfesseurGEP::CreerTable(base, c.Version, -1));
        LireSectionTest(lue, SectionTest(8, {ancien}));
        const TArticleProfesseurGEP a = lue.Article(lue.NumeroDeProfesseurGEPParIdent(8));
        EXPECT_EQ(a.NumeroIndividu.VersChaine(), QStringLiteral("0123456789"));
        EXPECT_EQ(a.Nom.VersChaine(), QStringLiteral("BÉRAUD"));
        EXPECT_EQ(a.Prenom.VersChaine(), QStringLiteral("Zoé"));
        EXPECT_EQ(a.Abreviation.VersChaine(), QStringLiteral("ZB"));
        EXPECT_EQ(a.Sexe, 2);
        EXPECT_TRUE(a.Traite);
        EXPECT_EQ(a.Etablissement,
                  c.AvecEtablissement ? autre : etablissements->NumeroDEtablissementParDefaut());
        EXPECT_EQ(a.TypeRessourceProf, c.AvecGenre ? 1 : 0);
        EXPECT_EQ(a.Fonction.VersChaine(), c.AvecFonction ? QStringLiteral("Enseignant") : QString());
    }
}

TEST_F(ProfesseurGEPTest, LesVerificateursReparentPuisSupprimentLesArticles) {
    const std::uint32_t defaut = etablissements->NumeroDEtablissementParDefaut();
    const std::uint32_t autre = AutreEtablissement();
    Creer(QStringLiteral("1"), QStringLiteral("MARTIN"), defaut);
    // Written behind the orders' back: blanks around the name, then an establishment that goes away.
    TArticleProfesseurGEP a;
    profs->InitialiserArticleProfesseurGEP(a);
    a.NumeroIndividu = QStringLiteral("2");
    a.Nom = QStringLiteral("MARTIN ");
    a.Prenom = QStringLiteral(" Léa");
    a.Etablissement = autre;
    std::uint32_t n = 0;
    ASSERT_EQ(profs->CreerArticle(a, n), nullptr);
    etablissements->SupprimerArticle(autre);

    TOptionsVerification options(OV_Globale, OptionsVerificationParDefaut);
    const IResultat r = profs->VerifierDonnee(&options);
    ASSERT_TRUE(r);
    const QString dump = QStringLiteral("ProfesseurGEP : N°%1;").arg(n);
    EXPECT_EQ(r->GetMessage(),
              QStringLiteral("NumeroEtablissement incorrect pour le ProfesseurGEP ") + dump +
                  QStringLiteral("\r\nCorrection NumeroEtablissement pour le ProfesseurGEP ") + dump +
                  QStringLiteral("\r\nLe nom ou prenom du prof gep contient des espaces ") + dump +
                  QStringLiteral("\r\nCorrection Nom ou/et prenom pour  ") + dump);
    const TArticleProfesseurGEP repare = profs->Article(n);
    EXPECT_EQ(repare.Etablissement, defaut);
    EXPECT_EQ(repare.Nom.VersChaine(), QStringLiteral("MARTIN_1"));
    EXPECT_EQ(repare.Prenom.VersChaine(), QStringLiteral("Léa_1"));
    EXPECT_EQ(profs->VerifierDonnee(&options), nullptr);
}

} // namespace cas_WinProfesseurGEPTest
