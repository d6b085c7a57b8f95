// The meeting-grid legend's defaults and the stored form of the letters' default country.
#include "model/eleves/LegendeGrilleRencontre.h"

#include <QtCore/QBuffer>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace cas_LegendeGrilleRencontreTest {

// The contents a view lists, in row order.
std::vector<int> Rangees(const TElementLegendeRencontre (&vue)[5]) {
    std::vector<std::pair<int, int>> rangs;
    for (int i = 0; i < 5; ++i)
        if (vue[i].Disponible && vue[i].Affiche) rangs.emplace_back(vue[i].Position, i);
    std::sort(rangs.begin(), rangs.end());
    std::vector<int> r;
    for (auto [position, i] : rangs)
        r.push_back(i);
    return r;
}

TEST(LegendeGrilleRencontre, LesValeursParDefaut) {
    TLegendeGrilleRencontre l;
    std::memset(static_cast<void*>(&l), 0xAB, sizeof l);
    InitialiserLegendeGrilleRencontre(l);
    const auto* octets = reinterpret_cast<const unsigned char*>(&l);
    EXPECT_EQ(octets[0], 1);
    EXPECT_EQ(octets[1] | octets[2] | octets[3], 0);
    // Student, responsible, subject, room; then teacher, student, subject, room.
    EXPECT_EQ(Rangees(l.Vue2), (std::vector<int>{2, 3, 0, 4}));
    EXPECT_EQ(Rangees(l.Vue3), (std::vector<int>{1, 2, 0, 4}));
    EXPECT_EQ(l.Vue2[1].Disponible, 0);
    EXPECT_EQ(l.Vue3[3].Disponible, 0);
    EXPECT_EQ(octets[4 + 8 * 4 + 4], 3); // view 2, room, position
}

class ParametresLettre : public ::testing::Test {
protected:
    void TearDown() override { ParametresLettreType() = TParametresLettreType(); }
};

TEST_F(ParametresLettre, UnPaysTropLongEstCoupeA30EtRelu) {
    ParametresLettreType().PaysParDefautLettreType =
        QStringLiteral("République démocratique du Congo-Kinshasa");
    QBuffer tampon;
    tampon.open(QIODevice::ReadWrite);
    ASSERT_TRUE(EcrireParametresLettreType(&tampon));
    ASSERT_EQ(tampon.data().size(), 33);
    EXPECT_EQ(tampon.data().at(2), 30);
    ParametresLettreType() = TParametresLettreType();
    tampon.seek(0);
    ASSERT_TRUE(LireParametresLettreType(&tampon));
    EXPECT_EQ(ParametresLettreType().PaysParDefautLettreType,
              QStringLiteral("République démocratique du Con"));
}

TEST_F(ParametresLettre, UnFluxCourtOuDemesureNeChangePasLePays) {
    ParametresLettreType().PaysParDefautLettreType = QStringLiteral("France");
    const QByteArray cas[] = {QByteArray("\x00\x00", 2), QByteArray("\x00\x00\x1F", 3) + QByteArray(40, 'x')};
    for (const QByteArray& octets : cas) {
        QByteArray copie = octets;
        QBuffer tampon(&copie);
        tampon.open(QIODevice::ReadOnly);
        EXPECT_FALSE(LireParametresLettreType(&tampon));
        EXPECT_EQ(ParametresLettreType().PaysParDefautLettreType, QStringLiteral("France"));
        // The flags read before the failure are kept.
        EXPECT_EQ(ParametresLettreType().Drapeau1, 0);
    }
    EXPECT_TRUE(LireParametresLettreType(nullptr));
    EXPECT_TRUE(EcrireParametresLettreType(nullptr));
}

} // namespace cas_LegendeGrilleRencontreTest
