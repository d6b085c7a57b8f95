#include "core/ErreurStatut.h"
#include "core/Dictionnaire.h"

#include <gtest/gtest.h>

namespace cas_ErreurStatutTest {

TEST(TErreurStatut, StatusBitsDecideReportAndGravity) {
    struct Cas {
        int statut;
        bool bit2, bit3, annulation, bit5, aRapporter;
        int bit7, gravite;
    };
    const Cas cas[] = {
        {4, true, false, false, false, false, 0, 2},   {8, false, true, false, false, false, 0, 1},
        {16, false, false, true, false, false, 0, 0},  {32, false, false, false, true, false, 0, 0},
        {68, true, false, false, false, true, 0, 2},   {72, false, true, false, false, true, 0, 1},
        {132, true, false, false, false, true, 1, 2},  {136, false, true, false, false, true, 1, 1},
        {168, false, true, false, true, true, 1, 1},   {64, false, false, false, false, true, 0, 0},
        {128, false, false, false, false, true, 1, 0}, {0, false, false, false, false, false, 0, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.statut);
        const TErreurStatut e(QStringLiteral("L'initialisation de la validation a échoué"),
                              static_cast<std::uint8_t>(c.statut));
        EXPECT_TRUE(e.EstErreur());
        EXPECT_EQ(e.StatutBit2(), c.bit2);
        EXPECT_EQ(e.StatutBit3(), c.bit3);
        EXPECT_EQ(e.EstAnnulation(), c.annulation);
        EXPECT_EQ(e.StatutBit5(), c.bit5);
        EXPECT_EQ(e.ARapporter(), c.aRapporter);
        EXPECT_EQ(e.StatutBit7(), c.bit7);
        EXPECT_EQ(e.GraviteRapport(), c.gravite);
        EXPECT_EQ(e.GetMessage(), QStringLiteral("L'initialisation de la validation a échoué"));
    }
}

TEST(TErreurStatut, ACancellationStatusRaisesTheCancellationException) {
    auto annulation = std::make_shared<TErreurStatut>(QStringLiteral("a"), 16);
    EXPECT_THROW(annulation->Declencher(), EResultatAnnulation);
    auto erreur = std::make_shared<TErreurStatut>(QStringLiteral("b"), 68);
    try {
        erreur->Declencher();
        FAIL();
    } catch (const EResultatAnnulation&) {
        FAIL() << "status 68 is no cancellation";
    } catch (const EResultat& e) {
        EXPECT_EQ(e.Resultat(), erreur);
    }
}

TEST(TErreurStatut, FromSystemErrorKeepsTheStatusAndTakesTheTranslatedText) {
    EXPECT_EQ(TErreurStatut::DepuisErreurSysteme(nullptr, 68), nullptr);
    const IErreurStatut e = TErreurStatut::DepuisErreurSysteme(Erreur(QStringLiteral("système")), 72);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetStatut(), 72);
    EXPECT_EQ(e->GetMessage(), Traduire(QStringLiteral("TErreurStatutErreurDepuisSystemeBaseDeDonnees")));
    EXPECT_EQ(e->NombreResultats(), 0);
}

} // namespace cas_ErreurStatutTest
