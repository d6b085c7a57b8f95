#include "core/Xi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace cas_XiReservationTest {

struct Fiche {
    int32_t cle;
    char nom[6];
};

constexpr int IndexCle = 1; // sorted: refuses equal keys
constexpr int IndexNom = 2; // lazy: accepts equal names

XiTable<Fiche> table(int32_t nbMax = -1) {
    XiTable<Fiche> t(nbMax, 2);
    t.XiCreerIndex(IndexCle, 1, true);
    t.XiDefinirChampIndex(IndexCle, 1, &Fiche::cle, 0, ComparerInteger);
    t.XiCreerIndex(IndexNom, 1, false);
    t.XiDefinirChampIndex(IndexNom, 1, &Fiche::nom, int32_t(sizeof(Fiche::nom)), ComparerOctets);
    return t;
}

Fiche fiche(int32_t cle) {
    Fiche f{};
    f.cle = cle;
    // Few distinct names, so that the lazy index holds runs of equal keys.
    const char nom[2] = {'n', char('0' + (cle % 7 + 7) % 7)};
    std::memcpy(f.nom, nom, std::min(sizeof nom, sizeof f.nom));
    return f;
}

// What a table shows: its records in every index, plus the answers of the changes made on it.
struct Vue {
    std::vector<int32_t> reponses; // per change: number created (or 0) then the status
    std::vector<uint32_t> creation, parCle, parNom;
    bool operator==(const Vue&) const = default;
};

struct Scenario {
    const char* nom;
    std::vector<int32_t> cles;   // created in this order
    std::vector<uint32_t> trous; // record numbers deleted after the first half is created
    int32_t nbMax;
    uint32_t reserve; // given to XiReserver before the second half
};

Vue jouer(const Scenario& s, bool reserver) {
    XiTable<Fiche> t = table(s.nbMax);
    Vue v;
    const size_t moitie = s.cles.size() / 2;
    if (reserver) t.XiReserver(uint32_t(moitie));
    for (size_t i = 0; i < s.cles.size(); ++i) {
        if (i == moitie) {
            for (uint32_t n : s.trous)
                v.reponses.push_back(t.XiSupprimerNumero(n) ? 1 : 0);
            if (reserver) t.XiReserver(s.reserve);
        }
        v.reponses.push_back(int32_t(t.XiCreerArticleDepuis(fiche(s.cles[i]))));
        v.reponses.push_back(XiStatut());
    }
    v.creation = t.XiListerNumeros(0);
    v.parCle = t.XiListerNumeros(IndexCle);
    v.parNom = t.XiListerNumeros(IndexNom);
    return v;
}

std::vector<int32_t> suite(int32_t debut, int32_t fin, int32_t pas) {
    std::vector<int32_t> r;
    for (int32_t k = debut; pas > 0 ? k < fin : k > fin; k += pas)
        r.push_back(k);
    return r;
}

std::vector<int32_t> melange(std::vector<int32_t> v, unsigned graine) {
    std::mt19937 alea(graine);
    std::shuffle(v.begin(), v.end(), alea);
    return v;
}

// Reserving room and placing keys that arrive in order at the end must not change any answer: the
// same numbers, statuses, refusals and index orders as a table grown one record at a time.
TEST(XiReservation, ChangesNothingObservable) {
    std::vector<int32_t> avecDoublons = melange(suite(0, 300, 1), 7);
    for (int32_t k : {5, 150, 299, 0})
        avecDoublons.push_back(k); // refused by the sorted index
    std::vector<int32_t> finEgale = suite(0, 200, 1);
    finEgale.push_back(199); // equal to the last key: refused, not appended
    finEgale.push_back(-1);  // below every key
    std::vector<int32_t> apresTrous = suite(0, 400, 2);
    apresTrous.insert(apresTrous.begin() + 100, 1); // under the last key, after the deletions
    const std::vector<Scenario> scenarios = {
        {"croissant", suite(0, 500, 1), {}, -1, 250},
        {"decroissant", suite(500, 0, -1), {}, -1, 250},
        {"aleatoire avec doublons", avecDoublons, {}, -1, 10},
        {"egal au dernier", finEgale, {}, -1, 0},
        {"trous puis croissant", apresTrous, {3, 9, 10, 64, 65, 99}, -1, 400},
        {"plafond", suite(0, 120, 1), {}, 100, 1000},
        {"plafond avec trous", suite(0, 120, 1), {1, 2, 60}, 100, 70},
        {"reserve enorme sans effet", suite(0, 130, 1), {}, 128, 0xFFFFFFFFu},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.nom);
        const Vue pasAPas = jouer(s, false);
        const Vue reservee = jouer(s, true);
        EXPECT_EQ(reservee, pasAPas);
        EXPECT_EQ(pasAPas.parCle.size(), pasAPas.creation.size());
        EXPECT_EQ(pasAPas.parNom.size(), pasAPas.creation.size());
    }
}

// The index orders against an independent model, for keys in order (each repeated key refused by the
// sorted index), in reverse and shuffled, with a reservation made before any record.
TEST(XiReservation, IndexOrdersFollowTheKeys) {
    std::vector<int32_t> repetees;
    for (int32_t k = 0; k < 300; ++k)
        repetees.insert(repetees.end(), size_t(1 + k % 3), k);
    const std::vector<std::vector<int32_t>> ordres = {suite(0, 1000, 1), suite(1000, 0, -1),
                                                      melange(suite(0, 1000, 1), 3), repetees};
    for (const auto& cles : ordres) {
        XiTable<Fiche> t = table();
        t.XiReserver(uint32_t(cles.size()));
        std::vector<std::pair<int32_t, uint32_t>> parCle;
        std::vector<std::pair<std::string, uint32_t>> parNom;
        for (int32_t k : cles) {
            const Fiche f = fiche(k);
            const bool present =
                std::any_of(parCle.begin(), parCle.end(), [&](auto& p) { return p.first == k; });
            const uint32_t n = t.XiCreerArticleDepuis(f);
            if (present) {
                ASSERT_EQ(n, 0u) << k;
                ASSERT_EQ(XiStatut(), -2);
                ASSERT_EQ(t.NumeroIndexRefus(), IndexCle);
                continue;
            }
            ASSERT_NE(n, 0u);
            parCle.push_back({k, n});
            parNom.push_back({std::string(f.nom, strnlen(f.nom, sizeof f.nom)), n});
        }
        std::sort(parCle.begin(), parCle.end());
        std::sort(parNom.begin(), parNom.end());
        std::vector<uint32_t> attenduCle, attenduNom;
        for (const auto& p : parCle)
            attenduCle.push_back(p.second);
        for (const auto& p : parNom)
            attenduNom.push_back(p.second);
        EXPECT_EQ(t.XiListerNumeros(IndexCle), attenduCle);
        EXPECT_EQ(t.XiListerNumeros(IndexNom), attenduNom);
        // Keyed reads find every record.
        for (const auto& [k, n] : parCle)
            ASSERT_EQ(t.XiNumeroCle(IndexCle, fiche(k)), n);
    }
}

// A reservation leaves the current record, its buffer and the last status alone.
TEST(XiReservation, LeavesTheCurrentRecordAlone) {
    XiTable<Fiche> t = table();
    for (int32_t k = 0; k < 10; ++k)
        t.XiCreerArticleDepuis(fiche(k));
    ASSERT_TRUE(t.XiLire(4));
    t.Courant().cle = 77; // an edit in progress
    const int32_t statut = XiStatut();
    t.XiReserver(100000);
    EXPECT_EQ(XiStatut(), statut);
    EXPECT_EQ(t.XiNumeroCourant(), 4u);
    EXPECT_EQ(t.Courant().cle, 77);
    EXPECT_TRUE(t.XiModifier());
    EXPECT_EQ(t.XiNumeroCle(IndexCle, fiche(77)), 4u);
}

struct Gros {
    uint32_t cle;
    unsigned char charge[508];
};

// Tables of several megabytes, grown record by record or reserved at once, then copied and grown
// again: every record keeps its bytes.
TEST(XiReservation, LargeTablesKeepTheirRecords) {
    constexpr uint32_t Nombre = 20000; // about 10 MB of slots
    for (const bool reserver : {false, true}) {
        SCOPED_TRACE(reserver ? "reserved" : "grown");
        XiTable<Gros> t(-1, 1);
        t.XiCreerIndex(1, 1, true);
        t.XiDefinirChampIndex(1, 1, &Gros::cle, 0, ComparerCardinal);
        if (reserver) t.XiReserver(Nombre / 2);
        const auto remplir = [](uint32_t i) {
            Gros g{};
            g.cle = i * 3;
            std::memset(g.charge, int(i % 251), sizeof g.charge);
            g.charge[i % sizeof g.charge] = 0xEE;
            return g;
        };
        for (uint32_t i = 0; i < Nombre; ++i)
            ASSERT_EQ(t.XiCreerArticleDepuis(remplir(i)), i + 1);
        XiTable<Gros> copie = t.XiDupliquer();
        for (uint32_t i = Nombre; i < Nombre + 5000; ++i)
            ASSERT_EQ(copie.XiCreerArticleDepuis(remplir(i)), i + 1);
        for (const auto& [table, nombre] :
             {std::pair<XiTable<Gros>*, uint32_t>{&t, Nombre}, {&copie, Nombre + 5000}}) {
            ASSERT_EQ(table->XiNombre(), nombre);
            for (uint32_t i = 0; i < nombre; ++i) {
                Gros lu{};
                ASSERT_TRUE(table->XiLireDans(i + 1, lu));
                const Gros attendu = remplir(i);
                ASSERT_EQ(std::memcmp(&lu, &attendu, sizeof lu), 0) << i;
            }
            Gros cle{};
            cle.cle = 3 * (nombre - 1);
            EXPECT_EQ(table->XiNumeroCle(1, cle), nombre);
        }
    }
}

struct Ident {
    uint32_t valeur;
    uint32_t autre;
};

// Searches on an index over one Cardinal field, whatever the spread of the keys: dense, clustered,
// with huge gaps, at the extremes, with equal keys in an index that accepts them.
TEST(XiReservation, CardinalKeySearchesAgreeWithAModel) {
    std::mt19937 alea(11);
    const auto dense = [&](uint32_t i) { return i + 1; };
    const auto grappes = [&](uint32_t i) { return (i / 50) * 1000000u + i % 50; };
    const auto extremes = [&](uint32_t i) { return i % 2 ? 0xFFFFFFFFu - i : i; };
    const auto hasard = [&](uint32_t) { return uint32_t(alea()); };
    const auto doublons = [&](uint32_t i) { return i / 4; };
    struct Cas {
        const char* nom;
        std::function<uint32_t(uint32_t)> cle;
        bool unique;
    };
    for (const Cas& cas :
         {Cas{"dense", dense, true}, Cas{"grappes", grappes, true}, Cas{"extremes", extremes, true},
          Cas{"hasard", hasard, true}, Cas{"doublons", doublons, false}}) {
        SCOPED_TRACE(cas.nom);
        XiTable<Ident> t(-1, 1);
        t.XiCreerIndex(1, 1, cas.unique);
        t.XiDefinirChampIndex(1, 1, &Ident::valeur, 0, ComparerCardinal);
        std::map<uint32_t, std::vector<uint32_t>> modele; // key -> numbers, ascending
        for (uint32_t j = 0; j < 3300; ++j) {
            // Every eleventh creation repeats an earlier key.
            const uint32_t i = j % 11 == 10 ? j / 2 : j - j / 11;
            const uint32_t k = cas.cle(i);
            const uint32_t n = t.XiCreerArticleDepuis(Ident{k, i});
            if (cas.unique && modele.count(k)) {
                ASSERT_EQ(n, 0u);
                continue;
            }
            ASSERT_NE(n, 0u);
            modele[k].push_back(n);
        }
        // Some deletions, then every key and its neighbours looked up.
        for (uint32_t n = 5; n <= 3000; n += 37)
            if (t.XiExiste(n)) {
                Ident lu{};
                t.XiLireDans(n, lu);
                auto& v = modele[lu.valeur];
                v.erase(std::find(v.begin(), v.end(), n));
                if (v.empty()) modele.erase(lu.valeur);
                ASSERT_TRUE(t.XiSupprimerNumero(n));
            }
        std::vector<uint32_t> ordre;
        for (const auto& [k, v] : modele)
            ordre.insert(ordre.end(), v.begin(), v.end());
        ASSERT_EQ(t.XiListerNumeros(1), ordre);
        for (const auto& [k, v] : modele)
            for (const uint32_t essai : {k, k - 1, k + 1}) {
                const auto it = modele.find(essai);
                const std::vector<uint32_t> attendu =
                    it == modele.end() ? std::vector<uint32_t>{} : it->second;
                ASSERT_EQ(t.XiListerNumerosCle(1, Ident{essai, 0}), attendu) << essai;
                ASSERT_EQ(t.XiNumeroCle(1, Ident{essai, 0}), attendu.empty() ? 0u : attendu.front()) << essai;
            }
        for (uint32_t p = 1; p <= ordre.size(); p += 13)
            ASSERT_EQ(t.XiPositionNumero(ordre[p - 1], 1), p);
    }
}

} // namespace cas_XiReservationTest
