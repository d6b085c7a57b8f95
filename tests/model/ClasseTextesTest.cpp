#include "model/ecole/ParcoursClasses.h"
#include "model/ecole/WinClasse.h"

#include "BaseTablesRessourcesTest.h"

#include <gtest/gtest.h>

namespace cas_ClasseTextesTest {

class ClasseTextesTest : public ::testing::Test {
protected:
    BaseRessourcesTest base;
    TNetReferenceTest civilites{base, QStringLiteral("CIVILITE")};
    TNetProfesseur profs{base};
    TNetClasse classes{base, 1};
    std::uint32_t madame = 0;

    void SetUp() override {
        ReinitialiserServicesTablesRessources();
        civilites.Ajouter(QString());
        madame = civilites.Ajouter(QStringLiteral("Mme"));
        ServicesTablesRessources().LibelleReference = [this](INetBaseTables&, const QString& t,
                                                             std::uint32_t n) {
            if (t == QStringLiteral("CIVILITE")) return civilites.Article(n).Nom.VersChaine();
            return n == 0 ? QString() : QStringLiteral("%1#%2").arg(t).arg(n);
        };
        for (TNetXi* t : std::initializer_list<TNetXi*>{&profs, &classes}) {
            base.Enregistrer(*t);
            t->Initialiser();
            t->CreerXi();
        }
        profs.CreerArticlesParDefaut();
        classes.CreerArticlesParDefaut();
    }
    void TearDown() override { ReinitialiserServicesTablesRessources(); }

    std::uint32_t Prof(const QString& nom, const QString& abreviation) {
        TArticleProfesseur a;
        profs.InitialiserArticleProfesseur(a);
        a.Nom = nom;
        a.AbreviationNom = abreviation;
        a.Civilite = madame;
        std::uint32_t n = 0;
        EXPECT_EQ(profs.CreerArticle(a, n), nullptr);
        return n;
    }
    std::uint32_t Classe(const QString& nom, std::uint32_t p1, std::uint32_t p2) {
        TArticleClasse a;
        classes.InitialiserArticleClasse(a);
        a.Nom = nom;
        a.ProfPrincipal = p1;
        a.ProfPrincipal2 = p2;
        a.Calendrier = 4;
        a.Niveau = 5;
        a.Etablissement = 6;
        std::uint32_t n = 0;
        EXPECT_EQ(classes.CreerArticle(a, n), nullptr);
        return n;
    }
};

TEST_F(ClasseTextesTest, MainTeachersLabelsAndCount) {
    const std::uint32_t defaut = profs.NumeroDeProfesseurParDefaut();
    const std::uint32_t durand = Prof(QStringLiteral("Durand"), QStringLiteral(" DU "));
    const std::uint32_t petit = Prof(QStringLiteral("Petit"), QStringLiteral("  "));
    const std::uint32_t deux = Classe(QStringLiteral("6A"), durand, petit);
    const std::uint32_t un = Classe(QStringLiteral("6B"), durand, defaut);
    const std::uint32_t aucun = Classe(QStringLiteral("6C"), defaut, defaut);

    EXPECT_EQ(classes.LibelleProfPrincipalDeClasse(deux, 7, false), QStringLiteral("Mme Durand"));
    EXPECT_EQ(classes.LibelleProfPrincipalDeClasse(deux, 7, true), QStringLiteral("DU"));
    // A blank abbreviation falls back on the name.
    EXPECT_EQ(classes.LibelleProfPrincipal2DeClasse(deux, 0, true), QStringLiteral("Petit"));
    EXPECT_EQ(classes.LibelleProfPrincipalDeClasse(999, 0, false), QString());

    const struct {
        std::uint32_t classe;
        const char* libelles;
        std::uint32_t nombre;
    } cas[] = {{deux, "Durand / Petit", 2}, {un, "Durand", 1}, {aucun, "", 0}};
    for (const auto& c : cas) {
        ASSERT_TRUE(classes.Handle()->XiLire(c.classe));
        EXPECT_EQ(classes.LibelleProfsPrincipauxClasseCourante(QStringLiteral(" / "), 0, false),
                  QString::fromLatin1(c.libelles));
        EXPECT_EQ(classes.NombreDeProfsPrincipauxClasseCourante(), c.nombre);
        EXPECT_EQ(classes.NombreDeProfsPrincipauxDeClasse(c.classe), c.nombre);
    }
    EXPECT_EQ(classes.NombreDeProfsPrincipauxDeClasse(999), 0u);
}

TEST_F(ClasseTextesTest, ReferenceLabels) {
    const std::uint32_t n = Classe(QStringLiteral("5A"), profs.NumeroDeProfesseurParDefaut(), 0);
    const std::uint32_t autre = classes.NumeroDeClasseParDefaut();
    ASSERT_TRUE(classes.Handle()->XiLire(autre));
    EXPECT_EQ(classes.NomCalendrierDeClasse(n), QStringLiteral("CALENDRIER#4"));
    EXPECT_EQ(classes.LibelleNiveauDeClasse(n), QStringLiteral("NIVEAU#5"));
    EXPECT_EQ(classes.NomCalendrierDeClasse(999), QString());
    EXPECT_EQ(classes.Handle()->XiNumeroCourant(), autre);
    ASSERT_TRUE(classes.Handle()->XiLire(n));
    EXPECT_EQ(classes.NomCalendrierClasseCourante(), QStringLiteral("CALENDRIER#4"));
    EXPECT_EQ(classes.LibelleNiveauClasseCourante(), QStringLiteral("NIVEAU#5"));
    EXPECT_EQ(classes.NomEtablissementClasseCourante(), QStringLiteral("ETABLISSEMENT#6"));
}

TEST_F(ClasseTextesTest, WalksOfTheCurrentTeacher) {
    const std::uint32_t defaut = profs.NumeroDeProfesseurParDefaut();
    const std::uint32_t p = Prof(QStringLiteral("Durand"), QString());
    const std::uint32_t z = Classe(QStringLiteral("Z"), p, defaut);
    const std::uint32_t a = Classe(QStringLiteral("A"), defaut, p);
    const std::uint32_t m = Classe(QStringLiteral("M"), p, defaut);
    ASSERT_TRUE(classes.Handle()->XiLire(m));
    ASSERT_TRUE(profs.Handle()->XiLire(p));
    std::vector<std::uint32_t> vus;
    const auto noter = [&](std::uint32_t n) { return vus.push_back(n), false; };
    EXPECT_FALSE(ParcourirClassesDuProfPrincipalCourant(classes, noter));
    EXPECT_EQ(vus, (std::vector<std::uint32_t>{z, m}));
    vus.clear();
    EXPECT_FALSE(ParcourirClassesDuProfsPrincipauxCourant(classes, noter));
    EXPECT_EQ(vus, (std::vector<std::uint32_t>{a, m, z})); // name order
    vus.clear();
    EXPECT_FALSE(ParcourirClassesDuProfPrincipal2Courant(classes, noter));
    EXPECT_EQ(vus, std::vector<std::uint32_t>{a});
    EXPECT_EQ(NombreDeClassesDuProfPrincipalCourant(classes), 2u);
    EXPECT_EQ(NombreDeClassesDuProfPrincipal2Courant(classes), 1u);
    EXPECT_EQ(classes.Handle()->XiNumeroCourant(), m);
    // No level table in this base: nothing is walked.
    EXPECT_FALSE(ParcourirClassesDuNiveauCourant(classes, [](std::uint32_t) { return true; }));
}

} // namespace cas_ClasseTextesTest
