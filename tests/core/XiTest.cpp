#include "core/Xi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace cas_XiTest {

struct Article {
    int32_t cle;
    char nom[6];
};

// The name is not terminated when it fills the field.
void poserNom(Article& a, const char* nom) {
    std::memset(a.nom, 0, sizeof a.nom);
    std::memcpy(a.nom, nom, strnlen(nom, sizeof a.nom));
}

Article art(int32_t cle, const char* nom = "") {
    Article a{};
    a.cle = cle;
    poserNom(a, nom);
    return a;
}

std::string nomDe(const Article& a) {
    return std::string(a.nom, strnlen(a.nom, sizeof a.nom));
}

constexpr int IndexCle = 1; // sorted: refuses equal keys
constexpr int IndexNom = 2; // lazy: accepts equal names, ordered by number

// A table with a unique index on the key and a lazy index on the name.
XiTable<Article> nouvelleTable(int32_t nbMax = -1) {
    XiTable<Article> t(nbMax, 2);
    t.XiCreerIndex(IndexCle, 1, true);
    t.XiDefinirChampIndex(IndexCle, 1, &Article::cle, 0, ComparerInteger);
    t.XiCreerIndex(IndexNom, 1, false);
    t.XiDefinirChampIndex(IndexNom, 1, &Article::nom, int32_t(sizeof(Article::nom)), ComparerOctets);
    return t;
}

uint32_t creer(XiTable<Article>& t, int32_t cle, const char* nom = "") {
    return t.XiCreerArticleDepuis(art(cle, nom));
}

// Record numbers met by walking an index from first to last with XiSuivant.
std::vector<uint32_t> marcher(TXi& t, int numIndex) {
    std::vector<uint32_t> r;
    for (t.XiPremier(numIndex); XiStatut() > 0; t.XiSuivant(numIndex))
        r.push_back(t.XiNumeroCourant());
    return r;
}

bool tamponNul(const TXi& t) {
    const auto* p = static_cast<const unsigned char*>(t.Tampon());
    return std::all_of(p, p + t.XiTailleArticle(), [](unsigned char c) { return c == 0; });
}

// ---------------------------------------------------------------------------------------------------
// Creating, reading, modifying and deleting, with their statuses.

TEST(XiArticles, CreationLectureEtStatuts) {
    auto t = nouvelleTable();
    EXPECT_EQ(XiStatut(), 0);
    EXPECT_EQ(t.XiTailleArticle(), sizeof(Article));

    t.Courant() = art(10, "dix");
    ASSERT_TRUE(t.XiCreerArticle());
    EXPECT_EQ(XiStatut(), 1);
    EXPECT_EQ(t.XiStatut(), 1);
    EXPECT_EQ(t.XiNumeroCourant(), 1u);
    EXPECT_EQ(creer(t, 20, "vingt"), 2u);
    EXPECT_EQ(XiStatut(), 1);
    EXPECT_EQ(t.XiNumeroCourant(), 1u) << "creating from another buffer keeps the current record";
    EXPECT_EQ(t.XiNombre(), 2u);

    EXPECT_TRUE(t.XiLire(2));
    EXPECT_EQ(XiStatut(), 1);
    EXPECT_EQ(t.Courant().cle, 20);
    EXPECT_EQ(nomDe(t.Courant()), "vingt");

    EXPECT_FALSE(t.XiLire(7));
    EXPECT_EQ(XiStatut(), 0);
    EXPECT_EQ(t.XiNumeroCourant(), 0u);
    EXPECT_TRUE(tamponNul(t)) << "a failed read clears the buffer";

    Article a = art(99, "x");
    EXPECT_FALSE(t.XiLireDans(5, a));
    EXPECT_EQ(a.cle, 0);
    EXPECT_TRUE(t.XiLireDans(1, a));
    EXPECT_EQ(a.cle, 10);
    EXPECT_EQ(t.XiNumeroCourant(), 0u) << "XiLireDans does not move the current record";

    // XiCopierBrut never reads past a stored record and zero-fills the rest of a longer request.
    unsigned char brut[64];
    std::memset(brut, 0xAB, sizeof brut);
    EXPECT_TRUE(t.XiCopierBrut(2, brut, sizeof brut));
    int32_t cle;
    std::memcpy(&cle, brut, 4);
    EXPECT_EQ(cle, 20);
    EXPECT_TRUE(
        std::all_of(brut + t.XiTailleArticle(), brut + sizeof brut, [](unsigned char c) { return !c; }));
    EXPECT_FALSE(t.XiCopierBrut(3, brut, 4));

    EXPECT_TRUE(t.XiRendreCourant(1));
    t.Courant().cle = 555; // not written back: XiRendreCourant of the current record keeps the buffer
    EXPECT_TRUE(t.XiRendreCourant(1));
    EXPECT_EQ(t.Courant().cle, 555);
    EXPECT_TRUE(t.XiRelire());
    EXPECT_EQ(t.Courant().cle, 10) << "XiRelire discards changes made in the buffer";
}

TEST(XiArticles, TailleArrondieAuPair) {
    struct Impair {
        char c[5];
    };
    XiTable<Impair> t;
    EXPECT_EQ(t.XiTailleArticle(), 6u);
    Impair a{{'a', 'b', 'c', 'd', 'e'}};
    ASSERT_EQ(t.XiCreerArticleDepuis(a), 1u);
    Impair b{};
    EXPECT_TRUE(t.XiLireDans(1, b));
    EXPECT_EQ(std::memcmp(a.c, b.c, 5), 0);
}

TEST(XiArticles, ModificationEtSuppression) {
    auto t = nouvelleTable();
    creer(t, 1, "a");
    creer(t, 2, "b");

    // Modifying a missing record, deleting a missing record.
    EXPECT_FALSE(t.XiModifierNumero(9, art(3)));
    EXPECT_EQ(XiStatut(), -4);
    EXPECT_FALSE(t.XiModifier()) << "no current record";
    EXPECT_EQ(XiStatut(), -4);
    EXPECT_FALSE(t.XiSupprimerNumero(9));
    EXPECT_EQ(XiStatut(), -3);
    EXPECT_FALSE(t.XiSupprimer());
    EXPECT_EQ(XiStatut(), -3);

    // Modifying the current record from another buffer also updates the handle's buffer.
    ASSERT_TRUE(t.XiLire(2));
    EXPECT_TRUE(t.XiModifierNumero(2, art(5, "bb")));
    EXPECT_EQ(XiStatut(), 0);
    EXPECT_EQ(t.Courant().cle, 5);

    // Through the buffer.
    t.Courant().cle = 6;
    EXPECT_TRUE(t.XiModifier());
    Article a{};
    t.XiLireDans(2, a);
    EXPECT_EQ(a.cle, 6);

    // Deleting the current record leaves no current record and a cleared buffer.
    EXPECT_TRUE(t.XiSupprimer());
    EXPECT_EQ(XiStatut(), 0);
    EXPECT_EQ(t.XiNumeroCourant(), 0u);
    EXPECT_TRUE(tamponNul(t));
    EXPECT_FALSE(t.XiExiste(2));
    EXPECT_EQ(t.XiNombre(), 1u);

    // Deleting another record keeps the current one.
    creer(t, 7, "c");
    ASSERT_TRUE(t.XiLire(1));
    EXPECT_TRUE(t.XiSupprimerNumero(2));
    EXPECT_EQ(t.XiNumeroCourant(), 1u);
    EXPECT_EQ(t.Courant().cle, 1);
}

TEST(XiArticles, TablePleine) {
    auto t = nouvelleTable(2);
    EXPECT_EQ(creer(t, 1), 1u);
    EXPECT_EQ(creer(t, 2), 2u);
    EXPECT_EQ(creer(t, 3), 0u);
    EXPECT_EQ(XiStatut(), -1);
    EXPECT_EQ(t.XiNombre(), 2u);
    t.XiSupprimerNumero(1);
    EXPECT_EQ(creer(t, 3), 1u);
}

TEST(XiArticles, RefusDesIndexTries) {
    auto t = nouvelleTable();
    creer(t, 1, "a");
    creer(t, 2, "a"); // equal names: the lazy index accepts them
    EXPECT_EQ(XiStatut(), 1);

    EXPECT_EQ(creer(t, 1, "z"), 0u);
    EXPECT_EQ(XiStatut(), -2);
    EXPECT_EQ(t.NumeroIndexRefus(), IndexCle);
    EXPECT_EQ(t.XiNombre(), 2u);
    EXPECT_EQ(t.XiListerNumeros(IndexNom), (std::vector<uint32_t>{1, 2}))
        << "a refused creation changes nothing";

    EXPECT_FALSE(t.XiModifierNumero(2, art(1, "q")));
    EXPECT_EQ(XiStatut(), -5);
    Article a{};
    t.XiLireDans(2, a);
    EXPECT_EQ(a.cle, 2);
    EXPECT_EQ(nomDe(a), "a") << "a refused modification changes nothing";
    EXPECT_EQ(t.XiListerNumeros(IndexCle), (std::vector<uint32_t>{1, 2}));

    EXPECT_TRUE(t.XiModifierNumero(2, art(2, "zz"))) << "keeping the key is always accepted";
    EXPECT_TRUE(t.XiModifierNumero(2, art(3, "zz")));
    EXPECT_EQ(creer(t, 2, "b"), 3u) << "the freed key can be used again";
}

// ---------------------------------------------------------------------------------------------------
// Record numbers: reuse lowest first, none above the highest live record.

TEST(XiNumeros, ReutilisationDesNumerosLibres) {
    struct Cas {
        std::vector<int> creations;
        std::vector<uint32_t> suppressions;
        uint32_t attendu;
    };
    const Cas cas[] = {
        {{1, 2, 3}, {2}, 2},             // a freed number is reused
        {{1, 2, 3}, {3}, 3},             // deleting the highest frees nothing
        {{1, 2, 3, 4, 5}, {3, 4, 5}, 3}, // live {1,2,5} freed {3,4}: deleting 5 leaves no free number
        {{1, 2, 3, 4, 5}, {4, 2}, 2},    // lowest first
        {{1, 2, 3}, {1, 2, 3}, 1},
    };
    for (const Cas& c : cas) {
        auto t = nouvelleTable();
        for (int k : c.creations)
            creer(t, k);
        for (uint32_t n : c.suppressions)
            ASSERT_TRUE(t.XiSupprimerNumero(n));
        EXPECT_EQ(creer(t, 100), c.attendu);
    }
    auto t = nouvelleTable();
    for (int k = 1; k <= 5; ++k)
        creer(t, k);
    t.XiSupprimerNumero(3);
    t.XiSupprimerNumero(4);
    t.XiSupprimerNumero(5);
    EXPECT_EQ(creer(t, 10), 3u);
    EXPECT_EQ(creer(t, 11), 4u);
    EXPECT_EQ(creer(t, 12), 5u);
    EXPECT_EQ(creer(t, 13), 6u);
}

// Reference model of the numbering rules, written from them independently of the table.
struct Modele {
    std::map<uint32_t, Article> vivants;
    std::set<uint32_t> supprimes;

    uint32_t prochain() const {
        return supprimes.empty() ? uint32_t(vivants.size()) + 1 : *supprimes.begin();
    }
    bool cleExiste(int32_t cle) const {
        return std::any_of(vivants.begin(), vivants.end(), [&](auto& v) { return v.second.cle == cle; });
    }
    uint32_t creer(const Article& a) {
        const uint32_t n = prochain();
        supprimes.erase(n);
        vivants[n] = a;
        return n;
    }
    void supprimer(uint32_t n) {
        const uint32_t plusHaut = vivants.rbegin()->first;
        vivants.erase(n);
        if (n < plusHaut) {
            supprimes.insert(n);
        } else {
            const uint32_t nouveau = vivants.empty() ? 0 : vivants.rbegin()->first;
            supprimes.erase(supprimes.upper_bound(nouveau), supprimes.end());
        }
    }
    std::vector<uint32_t> ordre(int numIndex) const {
        std::vector<uint32_t> r;
        for (auto& v : vivants)
            r.push_back(v.first);
        if (numIndex == IndexCle)
            std::stable_sort(r.begin(), r.end(),
                             [&](uint32_t a, uint32_t b) { return vivants.at(a).cle < vivants.at(b).cle; });
        if (numIndex == IndexNom)
            std::stable_sort(r.begin(), r.end(), [&](uint32_t a, uint32_t b) {
                return std::memcmp(vivants.at(a).nom, vivants.at(b).nom, sizeof(Article::nom)) < 0;
            });
        return r;
    }
};

void verifierContreModele(XiTable<Article>& t, const Modele& m) {
    ASSERT_EQ(t.XiNombre(), m.vivants.size());
    for (int i : {0, IndexCle, IndexNom}) {
        const auto attendu = m.ordre(i);
        ASSERT_EQ(t.XiListerNumeros(i), attendu) << "index " << i;
        for (uint32_t p = 1; p <= attendu.size(); ++p) {
            ASSERT_EQ(t.XiNumeroPosition(p, i), attendu[p - 1]);
            ASSERT_EQ(t.XiPositionNumero(attendu[p - 1], i), p);
        }
        ASSERT_EQ(t.XiNumeroPosition(uint32_t(attendu.size()) + 1, i), 0u);
    }
    for (auto& [n, a] : m.vivants) {
        Article lu{};
        ASSERT_TRUE(t.XiLireDans(n, lu));
        ASSERT_EQ(std::memcmp(&lu, &a, sizeof a), 0);
    }
}

// Random creations, modifications and deletions over a few hundred numbers (several words of the
// live-number map), against the model.
TEST(XiNumeros, SuiteAleatoireContreModele) {
    std::mt19937 alea(1234);
    auto t = nouvelleTable();
    Modele m;
    const char* noms[] = {"a", "b", "c", "d"};
    for (int pas = 0; pas < 4000; ++pas) {
        const int op = int(alea() % 10);
        if (op < 5 || m.vivants.empty()) {
            const Article a = art(int32_t(alea() % 1000), noms[alea() % 4]);
            const uint32_t n = t.XiCreerArticleDepuis(a);
            if (m.cleExiste(a.cle)) {
                ASSERT_EQ(n, 0u);
                ASSERT_EQ(XiStatut(), -2);
            } else {
                ASSERT_EQ(n, m.creer(a));
            }
        } else if (op < 7) {
            auto it = std::next(m.vivants.begin(), long(alea() % m.vivants.size()));
            Article a = it->second;
            if (alea() % 2) a.cle = int32_t(alea() % 1000);
            poserNom(a, noms[alea() % 4]);
            const bool refus = a.cle != it->second.cle && m.cleExiste(a.cle);
            ASSERT_EQ(t.XiModifierNumero(it->first, a), !refus);
            if (!refus) it->second = a;
        } else {
            auto it = std::next(m.vivants.begin(), long(alea() % m.vivants.size()));
            ASSERT_TRUE(t.XiSupprimerNumero(it->first));
            m.supprimer(it->first);
        }
        if (pas % 97 == 0) verifierContreModele(t, m);
        if (pas == 2000) // empty most of the table, from the top, to exercise the trimming of free numbers
            while (m.vivants.size() > 5) {
                const uint32_t n = m.vivants.rbegin()->first;
                ASSERT_TRUE(t.XiSupprimerNumero(n));
                m.supprimer(n);
            }
    }
    verifierContreModele(t, m);
}

// ---------------------------------------------------------------------------------------------------
// Indexes and searches.

TEST(XiIndex, OrdreEtDoublons) {
    auto t = nouvelleTable();
    creer(t, 30, "b"); // 1
    creer(t, 10, "a"); // 2
    creer(t, 20, "b"); // 3
    creer(t, 40, "a"); // 4
    EXPECT_EQ(t.XiListerNumeros(0), (std::vector<uint32_t>{1, 2, 3, 4}));
    EXPECT_EQ(t.XiListerNumeros(IndexCle), (std::vector<uint32_t>{2, 3, 1, 4}));
    EXPECT_EQ(t.XiListerNumeros(IndexNom), (std::vector<uint32_t>{2, 4, 1, 3})) << "equal keys by number";

    // A modification moves the entry (sorted index in place, lazy index at the next query).
    t.XiModifierNumero(2, art(50, "c"));
    EXPECT_EQ(t.XiListerNumeros(IndexCle), (std::vector<uint32_t>{3, 1, 4, 2}));
    EXPECT_EQ(t.XiListerNumeros(IndexNom), (std::vector<uint32_t>{4, 1, 3, 2}));
    t.XiModifierNumero(2, art(5, "a"));
    EXPECT_EQ(t.XiListerNumeros(IndexCle), (std::vector<uint32_t>{2, 3, 1, 4}));
    EXPECT_EQ(t.XiListerNumeros(IndexNom), (std::vector<uint32_t>{2, 4, 1, 3}));

    EXPECT_EQ(t.XiNumeroCle(IndexNom, art(0, "b")), 1u);
    EXPECT_EQ(t.XiListerNumerosCle(IndexNom, art(0, "b")), (std::vector<uint32_t>{1, 3}));
    EXPECT_EQ(t.XiListerNumerosCle(IndexNom, art(0, "q")), (std::vector<uint32_t>{}));
    EXPECT_EQ(t.XiNumeroCle(IndexCle, art(25)), 0u);
    EXPECT_EQ(t.XiNumeroCle(0, art(25)), 0u) << "no key search on the creation order";
    Article cle = art(40);
    EXPECT_EQ(t.XiLireCle(IndexCle, cle), 4u);
    EXPECT_EQ(nomDe(cle), "a");
    EXPECT_EQ(t.XiNumeroCourant(), 0u) << "key reads do not move the current record";

    EXPECT_EQ(t.XiPositionNumero(3, 9), 0u) << "unknown index";
    EXPECT_EQ(t.XiNumeroPosition(1, 9), 0u);
    EXPECT_EQ(t.XiPositionNumero(8, IndexCle), 0u);

    Article lu{};
    EXPECT_EQ(t.XiLireParPosition(IndexCle, 2, lu), 3u);
    EXPECT_EQ(lu.cle, 20);
    EXPECT_EQ(t.XiLireParPosition(IndexCle, 5, lu), 0u);
    EXPECT_EQ(lu.cle, 0);
}

TEST(XiIndex, IndexCreeSurTableRemplie) {
    XiTable<Article> t(-1, 1);
    t.XiCreerArticleDepuis(art(3));
    t.XiCreerArticleDepuis(art(1));
    t.XiCreerArticleDepuis(art(2));
    t.XiCreerIndex(1, 1, true);
    t.XiDefinirChampIndex(1, 1, &Article::cle, 0, ComparerInteger);
    EXPECT_EQ(t.XiListerNumeros(1), (std::vector<uint32_t>{2, 3, 1}));
    EXPECT_EQ(t.XiCreerArticleDepuis(art(2)), 0u);
    EXPECT_EQ(XiStatut(), -2);
}

TEST(XiIndex, ChercherStatuts) {
    auto t = nouvelleTable();
    creer(t, 10);
    creer(t, 20);
    creer(t, 30);
    struct Cas {
        int32_t cle;
        uint32_t position;
        int32_t statut;
        int32_t lu;
    };
    const Cas cas[] = {{20, 2, 1, 20}, {15, 2, 2, 20}, {5, 1, 2, 10}, {30, 3, 1, 30}, {31, 4, 0, 0}};
    for (const Cas& c : cas) {
        t.Courant() = art(c.cle);
        EXPECT_EQ(t.XiChercher(IndexCle), c.position) << c.cle;
        EXPECT_EQ(XiStatut(), c.statut) << c.cle;
        EXPECT_EQ(t.Courant().cle, c.lu) << c.cle;
        EXPECT_EQ(t.XiNumeroCourant() != 0, c.statut > 0);
    }
    t.Courant() = art(10);
    t.XiChercher(0);
    EXPECT_EQ(XiStatut(), 0) << "a key search on the creation order finds nothing";
}

// ---------------------------------------------------------------------------------------------------
// Walks.

TEST(XiParcours, SuivantPrecedentEtStatuts) {
    auto t = nouvelleTable();
    creer(t, 30, "a"); // 1
    creer(t, 10, "a"); // 2
    creer(t, 20, "b"); // 3
    EXPECT_EQ(marcher(t, IndexCle), (std::vector<uint32_t>{2, 3, 1}));
    EXPECT_EQ(marcher(t, 0), (std::vector<uint32_t>{1, 2, 3}));

    // Status 1 for a record whose key equals the previous one, 2 otherwise.
    ASSERT_TRUE(t.XiPremier(IndexNom));
    EXPECT_EQ(t.XiNumeroCourant(), 1u);
    EXPECT_TRUE(t.XiSuivant(IndexNom));
    EXPECT_EQ(XiStatut(), 1);
    EXPECT_TRUE(t.XiSuivant(IndexNom));
    EXPECT_EQ(XiStatut(), 2);
    EXPECT_FALSE(t.XiSuivant(IndexNom));
    EXPECT_EQ(XiStatut(), 0) << "after the last record";
    EXPECT_EQ(t.XiNumeroCourant(), 0u);

    // No current record: XiSuivant reads the first, XiPrecedent the last.
    EXPECT_TRUE(t.XiSuivant(IndexCle));
    EXPECT_EQ(t.XiNumeroCourant(), 2u);
    t.XiLire(0);
    EXPECT_TRUE(t.XiPrecedent(IndexCle));
    EXPECT_EQ(t.XiNumeroCourant(), 1u);
    EXPECT_TRUE(t.XiPrecedent(IndexCle));
    EXPECT_EQ(t.XiNumeroCourant(), 3u);
    EXPECT_EQ(t.XiPosition(IndexCle), 2u);
    EXPECT_EQ(t.XiPosition(0), 3u);
    EXPECT_TRUE(t.XiDernier(0));
    EXPECT_EQ(t.XiNumeroCourant(), 3u);
    t.XiPremier(IndexCle);
    EXPECT_FALSE(t.XiPrecedent(IndexCle));
    EXPECT_EQ(XiStatut(), 0);

    // A record read by number is found again in any index.
    t.XiLire(3);
    EXPECT_TRUE(t.XiSuivant(IndexCle));
    EXPECT_EQ(t.XiNumeroCourant(), 1u);
}

// Deleting the current record during a walk must not skip its successor.
TEST(XiParcours, SuppressionDuCourantPendantUneMarche) {
    for (int i : {0, IndexCle, IndexNom}) {
        auto t = nouvelleTable();
        creer(t, 1, "a"); // A
        creer(t, 2, "b"); // B
        creer(t, 3, "c"); // C
        ASSERT_TRUE(t.XiPremier(i));
        ASSERT_TRUE(t.XiSupprimer());
        EXPECT_TRUE(t.XiSuivant(i));
        EXPECT_EQ(t.XiNumeroCourant(), 2u) << "index " << i << ": the next step gives B";

        ASSERT_TRUE(t.XiSupprimer()); // B, reached by a step
        EXPECT_FALSE(t.XiPrecedent(i));
        EXPECT_EQ(XiStatut(), 0) << "nothing before B any more";
    }
    // Deleting a middle record, then stepping back, gives the one before it.
    auto t = nouvelleTable();
    for (int k = 1; k <= 4; ++k)
        creer(t, k * 10);
    t.XiLirePosition(IndexCle, 3);
    t.XiSupprimer();
    EXPECT_TRUE(t.XiPrecedent(IndexCle));
    EXPECT_EQ(t.Courant().cle, 20);

    // The classic loop: delete every matching record while walking; none is left behind.
    for (int i : {0, IndexCle, IndexNom}) {
        auto u = nouvelleTable();
        for (int k = 0; k < 200; ++k)
            creer(u, k, (k % 3) ? "x" : "y");
        for (u.XiPremier(i); XiStatut() > 0;) {
            if (u.Courant().nom[0] == 'x' || u.Courant().cle % 2) u.XiSupprimer();
            u.XiSuivant(i);
        }
        for (uint32_t n : u.XiListerNumeros(0)) {
            Article a{};
            u.XiLireDans(n, a);
            EXPECT_FALSE(a.nom[0] == 'x' || a.cle % 2) << "index " << i << " left " << a.cle;
        }
        EXPECT_EQ(u.XiNombre(), 34u);
    }
}

TEST(XiParcours, SuppressionDUnAutreArticlePendantUneMarche) {
    auto t = nouvelleTable();
    for (int k = 1; k <= 5; ++k)
        creer(t, k);
    std::vector<int32_t> vus;
    for (t.XiPremier(IndexCle); XiStatut() > 0; t.XiSuivant(IndexCle)) {
        vus.push_back(t.Courant().cle);
        if (t.Courant().cle == 2) t.XiSupprimerNumero(1); // an earlier record
        if (t.Courant().cle == 3) creer(t, 0);            // a new first record
    }
    EXPECT_EQ(vus, (std::vector<int32_t>{1, 2, 3, 4, 5}));
}

TEST(XiParcours, PourChaque) {
    auto t = nouvelleTable();
    for (int k = 1; k <= 6; ++k)
        creer(t, 10 * k, k % 2 ? "i" : "p");
    ASSERT_TRUE(t.XiLire(4));

    // Numbers are collected first: records deleted by the action are skipped, created ones not visited.
    std::vector<int32_t> vus;
    const bool arret = t.XiPourChaque(
        IndexCle,
        [&] {
            vus.push_back(t.Courant().cle);
            if (t.Courant().cle == 20) t.XiSupprimerNumero(3);
            if (t.Courant().cle == 10) t.XiCreerArticleDepuis(art(15));
            return false;
        },
        {}, true);
    EXPECT_FALSE(arret);
    EXPECT_EQ(vus, (std::vector<int32_t>{10, 20, 40, 50, 60}));
    EXPECT_EQ(t.XiNumeroCourant(), 4u) << "position saved and restored";

    // Filter and stop.
    vus.clear();
    EXPECT_TRUE(t.XiPourChaque(
        IndexCle,
        [&] {
            vus.push_back(t.Courant().cle);
            return t.Courant().cle == 50;
        },
        [&] { return t.Courant().nom[0] == 'i'; }, false));
    EXPECT_EQ(vus, (std::vector<int32_t>{10, 50}));
    EXPECT_EQ(t.XiNumeroCourant(), 5u) << "without saving, the last record visited stays current";
}

TEST(XiParcours, ParcoursSansDeplacerLeCourant) {
    auto t = nouvelleTable();
    for (int k : {5, 1, 3, 4, 2})
        creer(t, k);
    t.XiLire(1);

    TParcoursXi s;
    std::vector<int32_t> vus;
    Article a{};
    for (t.XiParcoursDebut(s, IndexCle); t.XiParcoursSuivant(s, a);)
        vus.push_back(a.cle);
    EXPECT_EQ(vus, (std::vector<int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(s.Etat, 2);
    EXPECT_EQ(t.XiNumeroCourant(), 1u);

    vus.clear();
    const Article* p = nullptr;
    for (t.XiParcoursDebutCle(s, IndexCle, art(3)); t.XiParcoursSuivantAdresse(s, p);)
        vus.push_back(p->cle);
    EXPECT_EQ(vus, (std::vector<int32_t>{3, 4, 5}));
    EXPECT_EQ(p, nullptr);

    // A scan whose record is deleted ends at the next step.
    t.XiParcoursDebut(s, IndexCle);
    ASSERT_TRUE(t.XiParcoursSuivant(s, a));
    EXPECT_EQ(t.XiParcoursPosition(s, 0), 2u);
    t.XiSupprimerNumero(s.Numero);
    EXPECT_FALSE(t.XiParcoursSuivant(s, a));

    // Modifying through a scan: refused when the key of the scan's index would change.
    t.XiParcoursDebut(s, IndexCle);
    ASSERT_TRUE(t.XiParcoursSuivant(s, a));
    EXPECT_FALSE(t.XiParcoursModifier(s, art(a.cle + 100)));
    EXPECT_TRUE(t.XiParcoursModifier(s, art(a.cle, "m")));
    t.XiParcoursDebut(s, 0);
    ASSERT_TRUE(t.XiParcoursSuivant(s, a));
    EXPECT_TRUE(t.XiParcoursModifier(s, art(a.cle + 100)));
    while (t.XiParcoursSuivant(s, a)) {
    }
    EXPECT_FALSE(t.XiParcoursModifier(s, a)) << "ended scan";
}

// ---------------------------------------------------------------------------------------------------
// Position stack.

TEST(XiPile, EmpilerDepiler) {
    auto t = nouvelleTable();
    creer(t, 1);
    creer(t, 2);
    creer(t, 3);
    t.XiLire(2);
    EXPECT_FALSE(t.XiDepilerCourant()) << "empty stack";
    EXPECT_EQ(t.XiNumeroCourant(), 2u);

    t.XiEmpilerCourant();
    {
        XiGardeCourant garde(t);
        t.XiLire(3);
        {
            XiGardeCourant garde2(t);
            t.XiLire(0);
        }
        EXPECT_EQ(t.XiNumeroCourant(), 3u);
        t.XiLire(1);
    }
    EXPECT_EQ(t.XiNumeroCourant(), 2u);
    t.XiSupprimerNumero(2);
    EXPECT_FALSE(t.XiDepilerCourant()) << "the pushed record was deleted meanwhile";
    EXPECT_EQ(t.XiNumeroCourant(), 0u);
    EXPECT_TRUE(tamponNul(t));

    t.XiLire(0);
    t.XiEmpilerCourant(); // none is pushed too
    t.XiLire(1);
    EXPECT_FALSE(t.XiDepilerCourant());
    EXPECT_EQ(t.XiNumeroCourant(), 0u);
}

// ---------------------------------------------------------------------------------------------------
// Save points.

TEST(XiSauvegarde, ImbriqueesGardeesEtAnnulees) {
    auto t = nouvelleTable();
    creer(t, 1, "a");
    creer(t, 2, "b");
    creer(t, 3, "c");
    t.XiSupprimerNumero(2); // freed number 2

    t.XiSauvegarderEtat();               // A
    t.XiModifierNumero(1, art(10, "z")); // X
    EXPECT_EQ(creer(t, 4, "d"), 2u);     // X
    t.XiSauvegarderEtat();               // B
    t.XiSupprimerNumero(3);              // Y
    EXPECT_EQ(creer(t, 5, "a"), 3u);     // Y
    EXPECT_EQ(creer(t, 6, "a"), 4u);     // Y
    t.XiRestaurerEtat();                 // undo B: Y goes, X stays
    EXPECT_EQ(t.XiNombre(), 3u);
    EXPECT_EQ(t.XiListerNumeros(IndexCle), (std::vector<uint32_t>{3, 2, 1}));
    EXPECT_EQ(t.XiListerNumeros(IndexNom), (std::vector<uint32_t>{3, 2, 1}));
    EXPECT_EQ(creer(t, 7), 4u) << "free numbers restored";
    t.XiSupprimerNumero(4);
    t.XiRestaurerEtat(); // undo A: X goes
    EXPECT_EQ(t.XiNombre(), 2u);
    EXPECT_EQ(t.XiListerNumeros(0), (std::vector<uint32_t>{1, 3}));
    EXPECT_EQ(t.XiListerNumeros(IndexCle), (std::vector<uint32_t>{1, 3}));
    EXPECT_EQ(t.XiListerNumeros(IndexNom), (std::vector<uint32_t>{1, 3}));
    Article a{};
    t.XiLireDans(1, a);
    EXPECT_EQ(a.cle, 1);
    EXPECT_EQ(nomDe(a), "a");
    t.Courant() = art(10);
    EXPECT_EQ(t.XiChercher(IndexCle), 3u);
    EXPECT_EQ(XiStatut(), 0) << "key 10 is gone";
    EXPECT_EQ(creer(t, 8), 2u) << "free number 2 restored";

    // Kept: A, X, B, Y, keep B, keep A: everything stays.
    t.XiSauvegarderEtat();
    t.XiModifierNumero(1, art(11));
    t.XiSauvegarderEtat();
    t.XiSupprimerNumero(3);
    t.XiLibererSauvegarde();
    t.XiLibererSauvegarde();
    EXPECT_EQ(t.XiListerNumeros(IndexCle), (std::vector<uint32_t>{2, 1}));
    t.XiLireDans(1, a);
    EXPECT_EQ(a.cle, 11);

    // A, X, B, Y, keep B, undo A: both go.
    t.XiSauvegarderEtat();
    t.XiModifierNumero(1, art(12));
    t.XiSauvegarderEtat();
    t.XiSupprimerNumero(2);
    t.XiLibererSauvegarde();
    t.XiRestaurerEtat();
    EXPECT_EQ(t.XiListerNumeros(IndexCle), (std::vector<uint32_t>{2, 1}));
    t.XiLireDans(1, a);
    EXPECT_EQ(a.cle, 11);
}

TEST(XiSauvegarde, PointsPrisAuMemeEtat) {
    // A then B with no change between them, then X: undoing B removes X, and closing A afterwards,
    // kept or undone, leaves the table without X.
    for (bool garderA : {true, false}) {
        for (bool annulerB : {true, false}) {
            auto t = nouvelleTable();
            creer(t, 1);
            t.XiSauvegarderEtat();
            t.XiSauvegarderEtat();
            creer(t, 2); // X
            if (annulerB)
                t.XiRestaurerEtat();
            else
                t.XiLibererSauvegarde();
            EXPECT_EQ(t.XiNombre(), annulerB ? 1u : 2u);
            if (garderA)
                t.XiLibererSauvegarde();
            else
                t.XiRestaurerEtat();
            const bool xReste = !annulerB && garderA;
            EXPECT_EQ(t.XiNombre(), xReste ? 2u : 1u) << garderA << annulerB;
        }
    }
    // Closing save points that saw no change changes nothing.
    auto t = nouvelleTable();
    creer(t, 1);
    t.XiSauvegarderEtat();
    t.XiSauvegarderEtat();
    t.XiRestaurerEtat();
    creer(t, 2);
    t.XiLibererSauvegarde();
    EXPECT_EQ(t.XiNombre(), 2u);
}

TEST(XiSauvegarde, RestaurationRelitLeCourant) {
    auto t = nouvelleTable();
    creer(t, 1, "a");
    creer(t, 2, "b");
    t.XiLire(1);
    t.XiSauvegarderEtat();
    t.XiModifierNumero(1, art(5, "q"));
    EXPECT_EQ(t.Courant().cle, 5);
    t.XiRestaurerEtat();
    EXPECT_EQ(t.XiNumeroCourant(), 1u);
    EXPECT_EQ(t.Courant().cle, 1);

    t.XiSauvegarderEtat();
    EXPECT_EQ(creer(t, 3), 3u);
    t.XiLire(3);
    t.XiRestaurerEtat();
    EXPECT_EQ(t.XiNumeroCourant(), 0u) << "the current record did not exist at the save point";
    EXPECT_TRUE(tamponNul(t));
}

TEST(XiSauvegarde, ViderAnnule) {
    auto t = nouvelleTable();
    for (int k = 1; k <= 100; ++k)
        creer(t, k, k % 2 ? "a" : "b");
    for (uint32_t n = 10; n < 20; ++n)
        t.XiSupprimerNumero(n);
    t.XiLire(5);

    t.XiSauvegarderEtat();
    t.XiModifierNumero(1, art(1000));
    t.XiVider();
    EXPECT_EQ(t.XiNombre(), 0u);
    EXPECT_EQ(t.XiNumeroCourant(), 0u);
    EXPECT_TRUE(t.XiListerNumeros(IndexCle).empty());
    EXPECT_EQ(creer(t, 1, "z"), 1u);
    EXPECT_EQ(creer(t, 2, "z"), 2u);
    t.XiModifierNumero(1, art(3, "y"));
    t.XiRestaurerEtat();

    EXPECT_EQ(t.XiNombre(), 90u);
    EXPECT_EQ(creer(t, 500), 10u) << "free numbers restored";
    t.XiSupprimerNumero(10);
    Article a{};
    t.XiLireDans(1, a);
    EXPECT_EQ(a.cle, 1);
    EXPECT_EQ(nomDe(a), "a");
    std::vector<uint32_t> attendu;
    for (uint32_t n = 1; n <= 100; ++n)
        if (n < 10 || n >= 20) attendu.push_back(n);
    EXPECT_EQ(t.XiListerNumeros(IndexCle), attendu);
    EXPECT_EQ(t.XiListerNumerosCle(IndexNom, art(0, "a")).size(), 45u);
    EXPECT_EQ(t.XiNumeroCle(IndexNom, art(0, "z")), 0u);

    // Emptied and kept.
    t.XiSauvegarderEtat();
    t.XiVider();
    creer(t, 7);
    t.XiLibererSauvegarde();
    EXPECT_EQ(t.XiListerNumeros(0), (std::vector<uint32_t>{1}));
}

// Random changes under random nested save points, against snapshots of the model.
TEST(XiSauvegarde, SuiteAleatoireContreModele) {
    std::mt19937 alea(99);
    auto t = nouvelleTable();
    Modele m;
    std::vector<Modele> pile;
    const char* noms[] = {"a", "b", "c"};
    for (int pas = 0; pas < 6000; ++pas) {
        const int op = int(alea() % 20);
        if (op < 2 && pile.size() < 6) {
            t.XiSauvegarderEtat();
            pile.push_back(m);
        } else if (op < 4 && !pile.empty()) {
            if (alea() % 2) {
                t.XiRestaurerEtat();
                m = pile.back();
            } else {
                t.XiLibererSauvegarde();
            }
            pile.pop_back();
            verifierContreModele(t, m);
        } else if (op == 4 && alea() % 8 == 0) {
            t.XiVider();
            m = Modele{};
        } else if (op < 12 || m.vivants.empty()) {
            const Article a = art(int32_t(alea() % 300), noms[alea() % 3]);
            const uint32_t n = t.XiCreerArticleDepuis(a);
            ASSERT_EQ(n, m.cleExiste(a.cle) ? 0u : m.creer(a));
        } else if (op < 16) {
            auto it = std::next(m.vivants.begin(), long(alea() % m.vivants.size()));
            Article a = it->second;
            if (alea() % 2) a.cle = int32_t(alea() % 300);
            poserNom(a, noms[alea() % 3]);
            if (t.XiModifierNumero(it->first, a)) it->second = a;
        } else {
            auto it = std::next(m.vivants.begin(), long(alea() % m.vivants.size()));
            ASSERT_TRUE(t.XiSupprimerNumero(it->first));
            m.supprimer(it->first);
        }
        if (pas % 50 == 0) verifierContreModele(t, m);
    }
    while (!pile.empty()) {
        t.XiRestaurerEtat();
        m = pile.back();
        pile.pop_back();
    }
    verifierContreModele(t, m);
}

// ---------------------------------------------------------------------------------------------------
// Duplicates of a table.

TEST(XiDupliquer, CopieIndependante) {
    auto t = nouvelleTable();
    creer(t, 1, "a");
    creer(t, 2, "b");
    creer(t, 3, "a");
    t.XiSupprimerNumero(2);
    t.XiLire(3);
    t.XiEmpilerCourant();

    t.XiSauvegarderEtat();
    t.XiModifierNumero(1, art(9, "c"));
    auto c = t.XiDupliquer();
    EXPECT_EQ(XiStatut(), 0);
    EXPECT_EQ(c.XiNumeroCourant(), 0u);
    EXPECT_TRUE(tamponNul(c));
    t.XiRestaurerEtat(); // the copy holds the state of the source at copy time, with no save point

    EXPECT_EQ(c.XiListerNumeros(IndexCle), (std::vector<uint32_t>{3, 1}));
    EXPECT_EQ(c.XiListerNumerosCle(IndexNom, art(0, "c")), (std::vector<uint32_t>{1}));
    EXPECT_EQ(t.XiListerNumeros(IndexCle), (std::vector<uint32_t>{1, 3}));
    EXPECT_EQ(c.XiCreerArticleDepuis(art(1)), 2u) << "free numbers copied";
    EXPECT_EQ(c.XiCreerArticleDepuis(art(9)), 0u) << "indexes copied";
    c.XiRestaurerEtat(); // no save point in the copy: nothing to undo
    EXPECT_EQ(c.XiNombre(), 3u);
    EXPECT_TRUE(c.XiDepilerCourant()) << "position stack copied";
    EXPECT_EQ(c.XiNumeroCourant(), 3u);

    c.XiVider();
    EXPECT_EQ(t.XiNombre(), 2u);
    EXPECT_EQ(t.XiListerNumeros(IndexNom), (std::vector<uint32_t>{1, 3}));
}

// An index's stamp holds while its entries hold and is new after any change of them, creations
// included (one by one or in a bulk load); a copy shares its source's stamp until either changes.
TEST(XiTampons, NouveauApresChaqueChangementDesEntrees) {
    for (const bool enBloc : {false, true}) {
        SCOPED_TRACE(enBloc);
        auto t = nouvelleTable();
        if (enBloc) {
            ASSERT_TRUE(t.XiDebutChargement());
        }
        std::set<uint64_t> vus;
        const auto nouveau = [&](int numIndex) {
            const uint64_t v = t.XiTamponIndex(numIndex);
            EXPECT_NE(v, 0u);
            EXPECT_EQ(t.XiTamponIndex(numIndex), v) << "stable while nothing changes";
            return vus.insert(v).second;
        };
        EXPECT_TRUE(nouveau(IndexCle));
        EXPECT_TRUE(nouveau(IndexNom));
        for (int32_t cle : {5, 3, 9, 1}) { // out of order: the bulk load turns to forms
            ASSERT_NE(creer(t, cle, "x"), 0u);
            EXPECT_TRUE(nouveau(IndexCle)) << cle;
            EXPECT_TRUE(nouveau(IndexNom)) << cle;
        }
        ASSERT_EQ(creer(t, 3, "y"), 0u); // refused: nothing changed
        EXPECT_FALSE(nouveau(IndexCle));
        EXPECT_FALSE(nouveau(IndexNom));
        ASSERT_NE(creer(t, 7, "y"), 0u); // two creations between two asks
        ASSERT_NE(creer(t, 8, "z"), 0u);
        if (enBloc) t.XiFinChargement();
        EXPECT_TRUE(nouveau(IndexCle));
        EXPECT_TRUE(nouveau(IndexNom));

        auto c = t.XiDupliquer();
        EXPECT_EQ(c.XiTamponIndex(IndexCle), t.XiTamponIndex(IndexCle));
        ASSERT_NE(creer(t, 20, "a"), 0u);
        const auto d = t.XiDupliquer(); // before the changed index's stamp is asked
        EXPECT_EQ(d.XiTamponIndex(IndexCle), t.XiTamponIndex(IndexCle));
        EXPECT_NE(c.XiTamponIndex(IndexCle), t.XiTamponIndex(IndexCle));
        ASSERT_NE(c.XiCreerArticleDepuis(art(20, "a")), 0u); // same entries, made apart
        EXPECT_TRUE(nouveau(IndexCle));
        EXPECT_FALSE(vus.count(c.XiTamponIndex(IndexCle)));
        EXPECT_EQ(t.XiTamponIndex(0), 0u);
    }
}

} // namespace cas_XiTest
