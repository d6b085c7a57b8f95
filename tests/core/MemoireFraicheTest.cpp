#include "core/MemoireFraiche.h"
#include "core/Xi.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace cas_MemoireFraicheTest {

// Preparing memory is a hint to the system: the bytes of the area, and those around it when the area
// does not start or end on a page, must read the same afterwards.
TEST(MemoireFraiche, LaisseLesOctetsInchanges) {
    struct Cas {
        std::size_t debut, longueur;
    };
    const Cas cas[] = {
        {0, 0},                        // nothing
        {3, 1000},                     // below the size worth preparing
        {0, std::size_t(4) << 20},     // whole area
        {123, (std::size_t(3) << 20) + 77}, // starts and ends inside pages
        {4095, std::size_t(1) << 20},
    };
    for (const Cas& c : cas) {
        std::vector<unsigned char> zone((std::size_t(5) << 20));
        for (std::size_t i = 0; i < zone.size(); ++i)
            zone[i] = static_cast<unsigned char>(i * 131 + 7);
        const std::vector<unsigned char> avant = zone;
        PreparerMemoireFraiche(zone.data() + c.debut, c.longueur);
        EXPECT_EQ(zone, avant) << "area " << c.debut << " + " << c.longueur;
    }
    PreparerMemoireFraiche(nullptr, std::size_t(1) << 20); // no area: nothing happens
}

struct Ligne {
    uint32_t cle;
    char texte[60];
};

// A reservation large enough for its slots to be prepared keeps the records already there, and the
// records created after it fill the freed numbers first, then the following ones.
TEST(MemoireFraiche, ReservationDeGrandeTableGardeLesArticles) {
    XiTable<Ligne> t(-1, 1);
    t.XiCreerIndex(1, 1, true);
    t.XiDefinirChampIndex(1, 1, &Ligne::cle, 0, ComparerCardinal);
    const auto ligne = [](uint32_t cle) {
        Ligne l{};
        l.cle = cle;
        std::memset(l.texte, int('a' + cle % 26), sizeof l.texte);
        return l;
    };
    for (uint32_t i = 1; i <= 1000; ++i)
        ASSERT_EQ(t.XiCreerArticleDepuis(ligne(i)), i);
    ASSERT_TRUE(t.XiSupprimerNumero(10));
    ASSERT_TRUE(t.XiSupprimerNumero(500));
    t.XiReserver(100000); // about 6 MB of slots
    for (uint32_t i = 1; i <= 1000; ++i) {
        Ligne l{};
        if (i == 10 || i == 500) {
            EXPECT_FALSE(t.XiLireDans(i, l));
            continue;
        }
        ASSERT_TRUE(t.XiLireDans(i, l));
        const Ligne attendu = ligne(i);
        EXPECT_EQ(std::memcmp(&l, &attendu, sizeof l), 0) << i;
    }
    EXPECT_EQ(t.XiCreerArticleDepuis(ligne(5000)), 10u);
    EXPECT_EQ(t.XiCreerArticleDepuis(ligne(5001)), 500u);
    for (uint32_t i = 1; i <= 50000; ++i)
        ASSERT_EQ(t.XiCreerArticleDepuis(ligne(10000 + i)), 1000 + i);
    EXPECT_EQ(t.XiNombre(), 51000u);
    EXPECT_EQ(t.XiNumeroPosition(1, 1), 1u);
    EXPECT_EQ(t.XiNumeroPosition(t.XiNombre(), 1), 51000u);
}

} // namespace cas_MemoireFraicheTest
