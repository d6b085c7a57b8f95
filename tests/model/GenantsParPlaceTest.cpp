// The shared pieces of the engine kept with the per-place values: blocking courses per place, one value
// per week, sets of places, periodicities and frequencies.
#include "model/semaines/GenantsParPlace.h"
#include "model/semaines/SemainesPlaces.h"

#include <gtest/gtest.h>

namespace cas_GenantsParPlaceTest {

TDomaine SemainesGenants(std::initializer_list<int> s) {
    TDomaine d{};
    for (const int w : s)
        TDomaine::Inclure(d, w);
    return d;
}

TEST(GenantsParPlace, ListesTrieesUniquesEtUnionDesSemaines) {
    TGenantsParPlace g(10);
    g.Ajouter(12, 3, SemainesGenants({1}));
    g.Ajouter(5, 3, SemainesGenants({2}));
    g.Ajouter(9, 3, SemainesGenants({1, 2}));
    g.Ajouter(5, 3, SemainesGenants({4}));
    TDomaine hors{};
    TDomaine::Inclure(hors, 53);
    g.Ajouter(5, 3, hors); // kept within weeks 1 to 52 on a union
    std::vector<std::uint32_t> objets;
    for (const TGenant* e = g.Premier(3); e != nullptr; e = e->Suivant)
        objets.push_back(e->Objet);
    EXPECT_EQ(objets, (std::vector<std::uint32_t>{5, 9, 12}));
    EXPECT_EQ(MotDomaine(g.Premier(3)->Semaines), MotDomaine(SemainesGenants({2, 4})));

    TCardinalDynArray semaine;
    g.GenantsSemaine(3, 1, semaine);
    EXPECT_EQ(semaine, (TCardinalDynArray{9, 12}));
    g.GenantsSemaine(4, 1, semaine);
    EXPECT_TRUE(semaine.empty());
    EnsembleCardinal domaine;
    g.GenantsDomaine(3, SemainesGenants({4}), domaine);
    EXPECT_EQ(domaine.Nombre(), 1);

    g.AjouterSemaine(7, 0, 60); // no week, an entry all the same
    ASSERT_NE(g.Premier(0), nullptr);
    EXPECT_EQ(MotDomaine(g.Premier(0)->Semaines), 0u);

    TGenantsCollectifsParPlace copie(2);
    copie.Assigner(g);
    EXPECT_EQ(copie.NbPlaces(), 10u);
    g.Vider();
    EXPECT_EQ(g.Premier(3), nullptr);
    ASSERT_NE(copie.Premier(3), nullptr);
    EXPECT_EQ(copie.Premier(3)->Suivant->Objet, 9u);
}

TEST(GenantsParPlace, ValeursParSemaine) {
    TFixedArrayOfTypeValeur t;
    const TDomaine d = SemainesGenants({1, 2, 3});
    t.Remplir(2, d);
    EXPECT_EQ(t.Valeur(4), 0);
    EXPECT_FALSE(t.Decompter(3, 1));
    EXPECT_EQ(t.Valeur(1), 0);
    EXPECT_TRUE(t.Decompter(3, 1)); // 0: nothing changes
    EXPECT_TRUE(t.Decompter(1, 2));
    EXPECT_EQ(t.Valeur(2), 1);
    TDomaine epuisees{};
    t.DecompterDomaine(1, d, epuisees);
    EXPECT_EQ(MotDomaine(epuisees), MotDomaine(SemainesGenants({2})));
    EXPECT_EQ(t.Valeur(3), 1);

    t.AffecterDomaine(d, TFixedArrayOfTypeValeur::PlusInfini);
    EXPECT_EQ(t.Extremum(d, 1), TFixedArrayOfTypeValeur::PlusInfini);
    EXPECT_EQ(t.Extremum(TDomaine{}, 0), TFixedArrayOfTypeValeur::PlusInfini);
    EXPECT_EQ(t.Extremum(TDomaine{}, 1), TFixedArrayOfTypeValeur::MoinsInfini);
    EXPECT_EQ(t.Extremum(d, 7), 0);
    t.AjouterDomaine(5, d); // infinity absorbs
    EXPECT_EQ(t.Valeur(2), TFixedArrayOfTypeValeur::PlusInfini);
    t.RemplacerValeur(TFixedArrayOfTypeValeur::PlusInfini, 4, SemainesGenants({2}));
    TFixedArrayOfTypeValeur autre;
    autre.AffecterValeur(2, 9);
    t.Maximum(d, autre);
    EXPECT_EQ(t.Valeur(2), 9);
    t.AjouterTableau(autre, SemainesGenants({2}));
    EXPECT_EQ(t.Valeur(2), 18);
}

TEST(GenantsParPlace, EnsemblesDePlacesEtFrequences) {
    EnsemblePlaces e;
    EnsemblePlaces::Inclure(e, 3);
    EnsemblePlaces::Inclure(e, 200);
    EnsemblePlaces::Inclure(e, 256);
    EnsemblePlaces::Inclure(e, -1);
    EXPECT_EQ(EnsemblePlaces::Compter(e), 2);
    int premier = 0, dernier = 0;
    EnsemblePlaces::Bornes(e, premier, dernier);
    EXPECT_EQ(premier, 3);
    EXPECT_EQ(dernier, 200);
    EnsemblePlaces f;
    EnsemblePlaces::Inclure(f, 3);
    EnsemblePlaces::Soustraire(e, f);
    EXPECT_FALSE(EnsemblePlaces::Contient(e, 3));
    EnsemblePlaces::Unir(e, f);
    EXPECT_TRUE(EnsemblePlaces::Contient(e, 3));
    EnsemblePlaces::Bornes(EnsemblePlaces{}, premier, dernier);
    EXPECT_EQ(premier, -1);
    EXPECT_EQ(dernier, -1);

    EXPECT_EQ(FrequenceDePeriodeCours(0), 1);
    EXPECT_EQ(FrequenceDePeriodeCours(1), 2);
    EXPECT_EQ(FrequenceDePeriodeCours(3), 0);
    EXPECT_EQ(PeriodeDeFrequence(0), 2);
    EXPECT_EQ(PeriodeDeFrequence(2), 1);
    EXPECT_EQ(LibelleFrequences(0b101), QStringLiteral("[") + LibelleFrequence(0) + QStringLiteral(", ") +
                                            LibelleFrequence(2) + QStringLiteral("]"));
    EXPECT_EQ(LibelleFrequences(0), QStringLiteral("[]"));
    EXPECT_EQ(LibelleChoixSemaine(0), QString());
    EXPECT_EQ(LibelleChoixSemaine(2), QStringLiteral("S2"));
    EXPECT_EQ(LibelleChoixSemaine(9), QStringLiteral("H"));
}

} // namespace cas_GenantsParPlaceTest
