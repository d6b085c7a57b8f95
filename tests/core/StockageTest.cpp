#include "core/Stockage.h"

#include <gtest/gtest.h>

namespace cas_StockageTest {

TEST(StockageTest, PileEtFile) {
    int a = 1, b = 2, c = 3;
    const struct {
        bool estPile;
        std::vector<int*> attendu;
    } cas[] = {{true, {&c, &b, &a}}, {false, {&a, &b, &c}}};
    for (const auto& k : cas) {
        TStockage<int*> s(k.estPile);
        EXPECT_FALSE(s.NonVide());
        for (int* p : {&a, &b, &c})
            s.Empiler(p);
        EXPECT_EQ(s.Nombre(), 3);
        std::vector<int*> sortis;
        while (s.NonVide())
            sortis.push_back(s.Depiler());
        EXPECT_EQ(sortis, k.attendu) << k.estPile;
        EXPECT_EQ(s.Depiler(), nullptr);
        EXPECT_EQ(s.Nombre(), 0);
    }
}

TEST(StockageTest, PileParDefautEtMelange) {
    TPile<> pile;
    EXPECT_TRUE(pile.EstPile());
    int x = 0, y = 0;
    pile.Empiler(&x);
    pile.Empiler(nullptr);
    pile.Empiler(&y);
    EXPECT_EQ(pile.Depiler(), &y);
    EXPECT_EQ(pile.Depiler(), nullptr); // a stored nil comes back as stored
    EXPECT_TRUE(pile.NonVide());
    pile.Empiler(&y);
    EXPECT_EQ(pile.Depiler(), &y);
    EXPECT_EQ(pile.Depiler(), &x);
    EXPECT_FALSE(pile.NonVide());

    TStockage<> file(false);
    file.Empiler(&x);
    file.Empiler(&y);
    EXPECT_EQ(file.Depiler(), &x);
    file.Empiler(&x);
    EXPECT_EQ(file.Depiler(), &y);
    EXPECT_EQ(file.Depiler(), &x);
}

} // namespace cas_StockageTest
