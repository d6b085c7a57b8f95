#include "model/eleves/AccesEleves.h"

#include "BaseElevesTest.h"

#include "database/BasesOuvertes.h"
#include "model/ecole/WinDivisionGEP.h"

#include <gtest/gtest.h>

namespace {
using namespace testeleves;

class AccesElevesTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallerServices();
        ancien_ = NumeroBaseCourante();
        AffecterBaseCourante(1);
    }
    void TearDown() override { AffecterBaseCourante(ancien_); }
    BaseEleves b;
    int ancien_ = 0;
};

TEST_F(AccesElevesTest, NameFormatsAndLookups) {
    const std::uint32_t dupont = b.Creer(QStringLiteral("DUPONT"), QStringLiteral("  Jean Marc"), 40000);
    const std::uint32_t sansPrenom = b.Creer(QStringLiteral("MARTIN"), QString(), 0);
    ASSERT_NE(dupont, 0u);
    EXPECT_EQ(NomPrenomDEleve(sansPrenom), QStringLiteral("MARTIN "));
    EXPECT_EQ(NomPrenomDEleve(999), QString());
    EXPECT_EQ(PremierPrenomDEleve(dupont), QStringLiteral("Jean"));
    EXPECT_EQ(NomPremierPrenomDEleve(dupont), QStringLiteral("DUPONT Jean"));
    EXPECT_EQ(PremierPrenomNomDEleve(dupont), QStringLiteral("Jean DUPONT"));
    EXPECT_EQ(PremierMotDePrenom(QStringLiteral("Anne Sophie")), QStringLiteral("Anne"));
    EXPECT_EQ(NombreDEleves(), 2u);
    EXPECT_EQ(NumeroDEleveParIdent(IdentDEleve(dupont)), dupont);
    EXPECT_TRUE(ChercherEleveParNomPrenomDate(TypeChaineCourte25(QStringLiteral("DUPONT")),
                                              TypeChaineCourte25(QStringLiteral("  Jean Marc")), 40000));
    EXPECT_EQ(NomEleveCourant(), QStringLiteral("DUPONT"));
    EXPECT_FALSE(ChercherEleveParNomPrenomDate(TypeChaineCourte25(QStringLiteral("DUPONT")),
                                               TypeChaineCourte25(QStringLiteral("Jean")), 40000));
}

TEST_F(AccesElevesTest, PrivateIdentifierForms) {
    EXPECT_EQ(TEleve::IdPrvStocke(42), 100042);
    EXPECT_EQ(TEleve::AutreFormeIdPrv(100042), 42);
    EXPECT_EQ(TEleve::AutreFormeIdPrv(-1), -1);
    EXPECT_FALSE(TEleve::EstIdPrvCourt(-1));
    b.Creer(QStringLiteral("A"), QStringLiteral("B"), 1, [](TArticleEleve& a) { a.IdPrv = 100042; });
    EXPECT_FALSE(TEleve::IdPrvLibre(42, 0));
    EXPECT_TRUE(TEleve::IdPrvLibre(43, 0));
}

TEST_F(AccesElevesTest, CountsAndPerYearWalks) {
    const std::uint32_t r = BaseEleves::NumeroDe(b.regimes, QStringLiteral("Interne"));
    b.Creer(QStringLiteral("A"), QStringLiteral("X"), 1, [&](TArticleEleve& a) {
        a.Annees[0].Regime = r;
        a.Annees[1].Regime = r;
        a.EstExtrait = true;
    });
    b.Creer(QStringLiteral("B"), QStringLiteral("Y"), 1, [&](TArticleEleve& a) { a.Annees[1].Regime = r; });
    EXPECT_EQ(NombreDElevesDeRegime(r, 0b11), 3u);
    EXPECT_EQ(NombreDElevesDeRegime(r, 0b01), 1u);
    EXPECT_EQ(NombreDElevesExtraits(), 1u);
    TypeTableauIndices vide;
    vide.Initialiser();
    EXPECT_TRUE(FiltrerTableauEleves(vide, [] { return true; }));
}

TEST_F(AccesElevesTest, MatchingOfIncomingStudents) {
    const std::uint32_t e1 = b.Creer(QStringLiteral("HELENE"), QStringLiteral("Anne Marie"), 40000);
    const std::uint32_t e2 = b.Creer(QStringLiteral("HELENE"), QStringLiteral("Anne Sophie"), 40000);
    TArticleEleve m{};
    m.Nom = QStringLiteral("Hélène");
    m.Prenom = QStringLiteral("anne");
    m.Date = 40000;
    bool plusieurs = false;
    EXPECT_TRUE(ChercherEleveParNomPrenoms(m, true, 0, plusieurs));
    EXPECT_TRUE(ChercherEleveCorrespondant(m, CritereNomPremierPrenomDate, true));
    ASSERT_TRUE(e1 != 0 && e2 != 0);
    EXPECT_TRUE(ChercherEleveCorrespondant(m, CritereNomPremierPrenomDate, true));
    EXPECT_FALSE(ChercherEleveCorrespondant(m, CritereNomPremierPrenomDate, false));
}

} // namespace
