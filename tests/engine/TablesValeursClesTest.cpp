// The keyed value maps: defaults of absent keys, ranks by key and by value for each value kind, the
// sets of cardinals, and iterators that keep the pairs they were made on.
#include "engine/TablesValeursCles.h"

#include <gtest/gtest.h>

#include <vector>

namespace cas_TablesValeursClesTest {

template <class M> auto ClefsParRang(const M& m, bool parValeur) {
    std::vector<std::remove_cvref_t<decltype(m.Clef(0))>> r;
    for (int i = 0; i < m.Nombre(); ++i)
        r.push_back(m.Clef(i, parValeur));
    return r;
}

TEST(TablesValeursCles, UneClefAbsenteSeLitParDefautSansEtreCreee) {
    auto verifier = [](auto m, auto defaut, auto clef) {
        EXPECT_EQ(m.Valeur(clef), defaut);
        EXPECT_FALSE(m.Existe(clef));
        EXPECT_EQ(m.Nombre(), 0);
    };
    verifier(WinMappingCardinalStats{}, TypeStatistiquesRessource{}, 4u);
    verifier(MappingCardinalDouble{}, 0.0, 4u);
    verifier(MappingCardinalInteger{}, 0, 4u);
    verifier(MappingCardinalEnsembleCardinal{}, EnsembleCardinal{}, 4u);
    verifier(MappingIntegerInteger{}, 0, -4);

    MappingCardinalEnsembleCardinal m;
    EXPECT_FALSE(m.ContientElement(7, 1));
    EXPECT_FALSE(m.Existe(7)) << "asking for an element creates nothing";
}

TEST(TablesValeursCles, RangsParClefEtParValeurSelonLeGenreDeValeur) {
    MappingCardinalInteger entiers(true);
    for (auto [k, v] : {std::pair<std::uint32_t, std::int32_t>{0xFFFFFFFFu, -1}, {2, 5}, {1, -7}, {3, 5}})
        entiers.Affecter(k, v);
    EXPECT_EQ(ClefsParRang(entiers, false), (std::vector<std::uint32_t>{1, 2, 3, 0xFFFFFFFFu}));
    EXPECT_EQ(ClefsParRang(entiers, true), (std::vector<std::uint32_t>{1, 0xFFFFFFFFu, 2, 3}))
        << "signed values, equal values by key";

    MappingCardinalDouble reels(true);
    for (auto [k, v] : {std::pair<std::uint32_t, double>{1, 2.5}, {2, -0.5}, {3, 2.25}})
        reels.Affecter(k, v);
    EXPECT_EQ(ClefsParRang(reels, true), (std::vector<std::uint32_t>{2, 3, 1}));

    MappingIntegerInteger signes(true);
    for (auto [k, v] : {std::pair<std::int32_t, std::int32_t>{3, 0}, {-5, 9}, {0, -9}})
        signes.Affecter(k, v);
    EXPECT_EQ(ClefsParRang(signes, false), (std::vector<std::int32_t>{-5, 0, 3}));
    EXPECT_EQ(ClefsParRang(signes, true), (std::vector<std::int32_t>{0, 3, -5}));

    MappingCardinalEnsembleCardinal ensembles(true);
    ensembles.AjouterElement(10, 1);
    ensembles.AjouterElement(10, 2);
    ensembles.AjouterElement(20, 9);
    ensembles.AjouterElement(30, 1);
    ensembles.AjouterElement(30, 3);
    ensembles.AjouterElement(30, 1); // already there
    EXPECT_EQ(ensembles.Valeur(30).VersTableau(), (std::vector<std::uint32_t>{1, 3}));
    EXPECT_EQ(ClefsParRang(ensembles, true), (std::vector<std::uint32_t>{20, 10, 30}))
        << "{9} before {1, 2}, {1, 2} before {1, 3}";
    EXPECT_TRUE(ensembles.ContientElement(10, 2));
    EXPECT_FALSE(ensembles.ContientElement(20, 1));

    // Statistics are never ordered: the value order is the key order, whatever was asked.
    WinMappingCardinalStats stats;
    stats.Initialiser(true);
    TypeStatistiquesRessource s{};
    s.NombreTrous = 9;
    stats.Affecter(8, s);
    s.NombreTrous = 1;
    stats.Affecter(3, s);
    EXPECT_FALSE(stats.AvecIndexValeurs());
    EXPECT_EQ(ClefsParRang(stats, true), (std::vector<std::uint32_t>{3, 8}));
    EXPECT_EQ(stats.Valeur(8).NombreTrous, 9u);

    EXPECT_THROW(entiers.Clef(4), EVerificationEtendue);
    EXPECT_THROW(entiers.Clef(-1, true), EVerificationEtendue);
}

TEST(TablesValeursCles, RetirerRemetLeDefautEtUnIterateurGardeSesPaires) {
    MappingCardinalInteger m(true);
    m.Affecter(1, 10);
    m.Affecter(2, 20);
    m.Affecter(3, 30);
    auto parValeur = m.CreerIterateurClefs(true, true);
    m.Retirer(2);
    EXPECT_EQ(m.Valeur(2), 0);
    m.Affecter(4, 5);
    m.Affecter(1, 40);
    EXPECT_EQ(ClefsParRang(m, false), (std::vector<std::uint32_t>{1, 3, 4}));
    EXPECT_EQ(ClefsParRang(m, true), (std::vector<std::uint32_t>{4, 3, 1}));
    std::vector<std::uint32_t> vus;
    while (parValeur.Suivant())
        vus.push_back(parValeur.Courant());
    EXPECT_EQ(vus, (std::vector<std::uint32_t>{3, 2, 1})) << "backward over the values as they were";

    m.Vider();
    EXPECT_EQ(m.Nombre(), 0);
    EXPECT_FALSE(m.CreerIterateurClefs().Suivant());
}

} // namespace cas_TablesValeursClesTest
