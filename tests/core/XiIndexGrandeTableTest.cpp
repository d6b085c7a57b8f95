// Index orders of tables large enough that an index is kept in many blocks: block splits and joins,
// ranks and undo across them, checked against plain ordered sets.
#include "core/Xi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace cas_XiIndexGrandeTableTest {

struct ArticleGrand {
    uint32_t cle;    // unique
    uint32_t groupe; // shared by many records
};

constexpr int IndexCleGrand = 1;     // sorted: refuses equal keys
constexpr int IndexGroupeGrand = 2;  // lazy: equal groups ordered by number
constexpr int IndexInverseGrand = 3; // sorted, through a routine the table knows nothing of

// The key in descending order; the table cannot copy the key bytes of a routine it does not know, so
// this index compares the records themselves.
int comparerCleInverseGrand(const void* a, const void* b, qintptr) {
    uint32_t x, y;
    std::memcpy(&x, a, 4);
    std::memcpy(&y, b, 4);
    return x < y ? 1 : (y < x ? -1 : 0);
}

XiTable<ArticleGrand> nouvelleTableGrande() {
    XiTable<ArticleGrand> t(-1, 3);
    t.XiCreerIndex(IndexCleGrand, 1, true);
    t.XiDefinirChampIndex(IndexCleGrand, 1, &ArticleGrand::cle, 0, ComparerCardinal);
    t.XiCreerIndex(IndexGroupeGrand, 1, false);
    t.XiDefinirChampIndex(IndexGroupeGrand, 1, &ArticleGrand::groupe, 0, ComparerCardinal);
    t.XiCreerIndex(IndexInverseGrand, 1, true);
    t.XiDefinirChampIndex(IndexInverseGrand, 1, &ArticleGrand::cle, 0, comparerCleInverseGrand);
    return t;
}

// The records by number, and the orders the indexes must give.
struct ModeleGrand {
    std::map<uint32_t, ArticleGrand> vivants;
    std::set<uint32_t> cles;
    std::set<uint32_t> libres; // numbers up to plusHaut that are not live
    uint32_t plusHaut = 0;

    bool cleExiste(uint32_t cle) const { return cles.count(cle) != 0; }
    // The lowest number that is not live.
    uint32_t premierLibre() const { return libres.empty() ? plusHaut + 1 : *libres.begin(); }
    void poser(uint32_t n, const ArticleGrand& a) {
        if (const auto it = vivants.find(n); it != vivants.end()) cles.erase(it->second.cle);
        for (uint32_t k = plusHaut + 1; k < n; ++k)
            libres.insert(k);
        plusHaut = std::max(plusHaut, n);
        libres.erase(n);
        vivants[n] = a;
        cles.insert(a.cle);
    }
    void enlever(uint32_t n) {
        cles.erase(vivants.at(n).cle);
        vivants.erase(n);
        libres.insert(n);
    }
    std::vector<uint32_t> ordre(int numIndex) const {
        std::set<std::pair<int64_t, uint32_t>> s;
        for (const auto& [n, a] : vivants)
            s.insert({numIndex == IndexCleGrand      ? int64_t(a.cle)
                      : numIndex == IndexGroupeGrand ? int64_t(a.groupe)
                                                     : -int64_t(a.cle),
                      n});
        std::vector<uint32_t> r;
        for (const auto& e : s)
            r.push_back(e.second);
        return r;
    }
};

// Both orders in full, then ranks both ways and key searches at a sample of places.
void verifierGrand(XiTable<ArticleGrand>& t, const ModeleGrand& m, std::mt19937& alea) {
    ASSERT_EQ(t.XiNombre(), m.vivants.size());
    for (const int numIndex : {IndexCleGrand, IndexGroupeGrand, IndexInverseGrand}) {
        const std::vector<uint32_t> attendu = m.ordre(numIndex);
        ASSERT_EQ(t.XiListerNumeros(numIndex), attendu) << "index " << numIndex;
        if (attendu.empty()) continue;
        for (int k = 0; k < 40; ++k) {
            const uint32_t p = uint32_t(alea() % attendu.size());
            ASSERT_EQ(t.XiNumeroPosition(p + 1, numIndex), attendu[p]);
            ASSERT_EQ(t.XiPositionNumero(attendu[p], numIndex), p + 1);
        }
        ASSERT_EQ(t.XiNumeroPosition(uint32_t(attendu.size()) + 1, numIndex), 0u);
    }
    for (int k = 0; k < 20 && !m.vivants.empty(); ++k) {
        const auto it = std::next(m.vivants.begin(), long(alea() % m.vivants.size()));
        ArticleGrand cle{it->second.cle, 0};
        ASSERT_EQ(t.XiNumeroCle(IndexCleGrand, cle), it->first);
        cle.cle = it->second.cle + 1;
        if (!m.cleExiste(cle.cle)) {
            ASSERT_EQ(t.XiNumeroCle(IndexCleGrand, cle), 0u);
        }
    }
}

// Thousands of records (many blocks per index): creations in and out of key order, key changes that
// move entries across blocks, deletions that empty blocks, all under nested save points that are kept
// or undone, against the model.
TEST(XiIndexGrandeTable, SuiteAleatoireContreModele) {
    std::mt19937 alea(2026);
    auto t = nouvelleTableGrande();
    ModeleGrand m;
    std::vector<ModeleGrand> pile;
    const auto creerAleatoire = [&](uint32_t plage) {
        const ArticleGrand a{uint32_t(alea() % plage), uint32_t(alea() % 40)};
        const uint32_t n = t.XiCreerArticleDepuis(a);
        if (m.cleExiste(a.cle)) {
            ASSERT_EQ(n, 0u);
            ASSERT_EQ(t.XiStatut(), -2);
            ASSERT_EQ(t.NumeroIndexRefus(), IndexCleGrand);
        } else {
            ASSERT_EQ(n, m.premierLibre());
            m.poser(n, a);
        }
    };
    // In key order first, as a loaded table's records come: full blocks appended at the end.
    for (uint32_t k = 0; k < 3000; ++k) {
        const ArticleGrand a{k * 4, k % 40};
        ASSERT_EQ(t.XiCreerArticleDepuis(a), k + 1);
        m.poser(k + 1, a);
    }
    verifierGrand(t, m, alea);
    for (int pas = 0; pas < 12000; ++pas) {
        const int op = int(alea() % 24);
        if (op < 1 && pile.size() < 4) {
            t.XiSauvegarderEtat();
            pile.push_back(m);
        } else if (op < 2 && !pile.empty()) {
            if (alea() % 2) {
                t.XiRestaurerEtat();
                m = pile.back();
            } else {
                t.XiLibererSauvegarde();
            }
            pile.pop_back();
            if (pile.empty()) verifierGrand(t, m, alea);
        } else if (op < 9 || m.vivants.empty()) {
            creerAleatoire(20000);
        } else if (op < 18) {
            const auto it = std::next(m.vivants.begin(), long(alea() % m.vivants.size()));
            ArticleGrand a = it->second;
            if (alea() % 3) a.cle = uint32_t(alea() % 20000);
            if (alea() % 2) a.groupe = uint32_t(alea() % 40);
            const bool refus = a.cle != it->second.cle && m.cleExiste(a.cle);
            ASSERT_EQ(t.XiModifierNumero(it->first, a), !refus);
            if (refus) {
                ASSERT_EQ(t.XiStatut(), -5);
            } else {
                m.poser(it->first, a);
            }
        } else {
            const auto it = std::next(m.vivants.begin(), long(alea() % m.vivants.size()));
            ASSERT_TRUE(t.XiSupprimerNumero(it->first));
            m.enlever(it->first);
        }
        if (pas % 1500 == 0) verifierGrand(t, m, alea);
    }
    verifierGrand(t, m, alea);

    // Most records deleted under a save point (blocks shrink and join), then the deletions undone.
    t.XiSauvegarderEtat();
    const ModeleGrand avant = m;
    std::vector<uint32_t> numeros;
    for (const auto& v : m.vivants)
        numeros.push_back(v.first);
    for (uint32_t n : numeros) {
        if (alea() % 10 == 0) continue;
        ASSERT_TRUE(t.XiSupprimerNumero(n));
        m.enlever(n);
    }
    verifierGrand(t, m, alea);
    t.XiRestaurerEtat();
    m = avant;
    verifierGrand(t, m, alea);
    while (!pile.empty()) {
        t.XiRestaurerEtat();
        m = pile.back();
        pile.pop_back();
    }
    verifierGrand(t, m, alea);
}

// A walk over a many-block index that deletes every other record it meets still meets every record
// once and in order.
TEST(XiIndexGrandeTable, MarcheQuiSupprime) {
    auto t = nouvelleTableGrande();
    constexpr uint32_t nombre = 4000;
    for (uint32_t k = 0; k < nombre; ++k)
        t.XiCreerArticleDepuis(ArticleGrand{(k * 7919) % 10007, 0});
    const std::vector<uint32_t> ordre = t.XiListerNumeros(IndexCleGrand);
    std::vector<uint32_t> vus;
    std::set<uint32_t> supprimes;
    for (t.XiPremier(IndexCleGrand); XiStatut() > 0; t.XiSuivant(IndexCleGrand)) {
        vus.push_back(t.XiNumeroCourant());
        if (vus.size() % 2 == 0) {
            supprimes.insert(t.XiNumeroCourant());
            t.XiSupprimer();
        }
    }
    EXPECT_EQ(vus, ordre);
    EXPECT_EQ(t.XiNombre(), nombre - supprimes.size());

    EXPECT_EQ(t.XiListerNumeros(IndexCleGrand).size(), nombre - supprimes.size());
}

// A copy of a table whose index blocks were reshaped by changes (entries shifted within their blocks,
// blocks split and joined) holds the same orders, and each side then changes without touching the
// other: key changes across blocks, and deletions of most records, which join blocks.
TEST(XiIndexGrandeTable, CopieDeBlocsRemanies) {
    std::mt19937 alea(77);
    auto t = nouvelleTableGrande();
    ModeleGrand m;
    for (uint32_t k = 0; k < 5000; ++k) {
        const ArticleGrand a{k * 5, uint32_t(alea() % 40)};
        ASSERT_EQ(t.XiCreerArticleDepuis(a), k + 1);
        m.poser(k + 1, a);
    }
    // Random changes of key and group, and some deletions, on one side.
    const auto remanier = [&](XiTable<ArticleGrand>& table, ModeleGrand& modele, int pas, int partSupprimee) {
        for (int i = 0; i < pas && !modele.vivants.empty(); ++i) {
            const auto it = std::next(modele.vivants.begin(), long(alea() % modele.vivants.size()));
            if (int(alea() % 100) < partSupprimee) {
                ASSERT_TRUE(table.XiSupprimerNumero(it->first));
                modele.enlever(it->first);
                continue;
            }
            ArticleGrand a = it->second;
            a.cle = uint32_t(alea() % 60000);
            a.groupe = uint32_t(alea() % 40);
            const bool refus = a.cle != it->second.cle && modele.cleExiste(a.cle);
            ASSERT_EQ(table.XiModifierNumero(it->first, a), !refus);
            if (!refus) modele.poser(it->first, a);
        }
    };
    remanier(t, m, 6000, 5);
    verifierGrand(t, m, alea);

    auto copie = t.XiDupliquer();
    ModeleGrand mc = m;
    verifierGrand(copie, mc, alea);
    remanier(copie, mc, 3000, 0);
    verifierGrand(t, m, alea);
    verifierGrand(copie, mc, alea);
    remanier(t, m, 8000, 60);
    remanier(copie, mc, 2000, 90);
    verifierGrand(t, m, alea);
    verifierGrand(copie, mc, alea);
}

} // namespace cas_XiIndexGrandeTableTest
