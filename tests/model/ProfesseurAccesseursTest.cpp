#include "model/ecole/WinProfesseur.h"

#include "BaseTablesRessourcesTest.h"

#include <gtest/gtest.h>
#include <utility>

namespace cas_ProfesseurAccesseursTest {

class ProfesseurAccesseursTest : public ::testing::Test {
protected:
    BaseRessourcesTest base;
    TNetReferenceTest civilites{base, QStringLiteral("CIVILITE")};
    TNetProfesseur profs{base, 3};
    std::uint32_t madame = 0;
    // Another test may have installed the order-based creation of the default teachers, which works on
    // the current base slot: this table stands alone and creates its defaults directly.
    std::function<void(TNetProfesseur&)> creationInstallee;

    void SetUp() override {
        creationInstallee = std::exchange(CreationProfesseursParDefaut(), nullptr);
        ReinitialiserServicesTablesRessources();
        civilites.Ajouter(QString());
        madame = civilites.Ajouter(QStringLiteral("Mme"));
        ServicesTablesRessources().LibelleReference = [this](INetBaseTables&, const QString& t,
                                                             std::uint32_t n) {
            return t == QStringLiteral("CIVILITE") ? civilites.Article(n).Nom.VersChaine() : QString();
        };
        base.Enregistrer(profs);
        profs.Initialiser();
        profs.CreerXi();
        profs.CreerArticlesParDefaut();
    }
    void TearDown() override {
        CreationProfesseursParDefaut() = std::move(creationInstallee);
        ReinitialiserServicesTablesRessources();
        TestsUtilisationProfesseur().fill({});
    }
    std::uint32_t Creer(const QString& nom, const QString& prenom, std::uint32_t civilite = 0) {
        TArticleProfesseur a;
        profs.InitialiserArticleProfesseur(a);
        a.Nom = nom;
        a.Prenom = prenom;
        a.Civilite = civilite;
        std::uint32_t n = 0;
        EXPECT_EQ(profs.CreerArticle(a, n), nullptr);
        return n;
    }
};

TEST_F(ProfesseurAccesseursTest, NameFormats) {
    TArticleProfesseur a{};
    a.Nom = QStringLiteral("Durand");
    a.Prenom = QStringLiteral("émile");
    TArticleProfesseur sansPrenom{};
    sansPrenom.Nom = QStringLiteral("Petit");
    struct Cas {
        int format;
        QString avec, sansCivilite, sansPrenomTexte;
    };
    const Cas cas[] = {
        {0, "Durand", "Durand", "Petit"},
        {1, "émile", "émile", ""},
        {2, "Durand émile", "Durand émile", "Petit"},
        {3, "Durand É.", "Durand É.", "Petit"},
        {4, "", "", ""},
        {5, "Mme Durand émile", "Durand émile", "Mme Petit"},
        {6, "Mme Durand É.", "Durand É.", "Mme Petit"},
        {7, "Mme Durand", "Durand", "Mme Petit"},
        {8, "émile Durand", "émile Durand", "Petit"},
        {9, "Mme émile Durand", "émile Durand", "Mme Petit"},
        {10, "Durand émile (Mme)", "Durand émile", "Petit (Mme)"},
        {11, "", "", ""},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(LibelleNomProfesseur(a, std::uint8_t(c.format), QStringLiteral("Mme")), c.avec) << c.format;
        EXPECT_EQ(LibelleNomProfesseur(a, std::uint8_t(c.format), QString()), c.sansCivilite) << c.format;
        EXPECT_EQ(LibelleNomProfesseur(sansPrenom, std::uint8_t(c.format), QStringLiteral("Mme")),
                  c.sansPrenomTexte)
            << c.format;
    }
}

TEST_F(ProfesseurAccesseursTest, LabelsOfRecordsAndLists) {
    const std::uint32_t a = Creer(QStringLiteral("Durand"), QStringLiteral("Anne"), madame);
    const std::uint32_t b = Creer(QStringLiteral("Bernard"), QString());
    EXPECT_EQ(LibelleDeProfesseur(profs, a, 5, true), QStringLiteral("Mme Durand Anne"));
    EXPECT_EQ(LibelleDeProfesseur(profs, a, 5, false), QStringLiteral("Durand Anne"));
    EXPECT_EQ(LibelleDeProfesseur(profs, 999, 2, true), QString());
    EXPECT_EQ(LibellesListeProfesseurs(profs, {b, a}, 3, QStringLiteral(" / "), false),
              QStringLiteral("Bernard / Durand A."));
    EXPECT_EQ(TableauProfesseursDeChamp(profs, &TArticleProfesseur::Civilite, madame),
              std::vector<std::uint32_t>{a});
}

TEST_F(ProfesseurAccesseursTest, SearchByNameAloneNeedsExactlyOneMatch) {
    const std::uint32_t seul = Creer(QStringLiteral("Martin"), QString());
    Creer(QStringLiteral("Martin"), QStringLiteral("Paul"));
    EXPECT_TRUE(ChercherProfesseurParNomSeul(profs, TypeChaineCourte30(QStringLiteral("Martin"))));
    EXPECT_EQ(profs.Handle()->XiNumeroCourant(), seul);
    // Another case is found by the index but is not byte-identical.
    EXPECT_FALSE(ChercherProfesseurParNomSeul(profs, TypeChaineCourte30(QStringLiteral("MARTIN"))));
    EXPECT_FALSE(ChercherProfesseurParNomSeul(profs, TypeChaineCourte30(QStringLiteral("Nobody"))));
}

TEST_F(ProfesseurAccesseursTest, UsageMask) {
    const std::uint32_t p = Creer(QStringLiteral("Durand"), QStringLiteral("Anne"));
    std::vector<std::uint32_t> vus;
    // The program's own tests of bits 4 and 8 come back after the case.
    struct Remise {
        std::array<TTestUtilisationProfesseur, 32> gardes = TestsUtilisationProfesseur();
        ~Remise() { TestsUtilisationProfesseur() = gardes; }
    } remise;
    TestsUtilisationProfesseur()[4] = [&](TNetProfesseur&, std::uint32_t n) {
        vus.push_back(n);
        return n == p;
    };
    TestsUtilisationProfesseur()[8] = [](TNetProfesseur&, std::uint32_t) { return true; }; // never set
    profs.Handle()->XiLire(p);
    EXPECT_EQ(UtilisationsProfesseurCourant(profs, 0xFFFFFFFFu), 1u << 4);
    EXPECT_EQ(DernierMasqueUtilisationsProfesseur(), 1u << 4);
    EXPECT_EQ(profs.Handle()->XiNumeroCourant(), p);
    EXPECT_EQ(UtilisationsProfesseurCourant(profs, 1u), 0u);
    EXPECT_EQ(vus, std::vector<std::uint32_t>{p});

    profs.Handle()->XiLire(profs.NumeroDeProfesseurParDefaut());
    EXPECT_EQ(UtilisationsProfesseurCourant(profs, 3u), 1u);
    profs.Handle()->XiLire(profs.NumeroDeProfesseurNonDesigne());
    EXPECT_EQ(UtilisationsProfesseurCourant(profs, 3u), 2u);
}

} // namespace cas_ProfesseurAccesseursTest
