// The owning array of per-week value arrays, the sum of two midday-split counts and the module names.
#include "engine/TableauxValeursSemaines.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace cas_TableauxValeursSemainesTest {

TDomaine SemainesTableaux(int debut, int fin) {
    TDomaine d{};
    TDomaine::InclureIntervalle(d, debut, fin);
    return d;
}

TEST(TableauxDeTableaux, LesTableauxSeRemplissentEtSeCombinentRangParRang) {
    TFixedArrayOfArrayOfTypeValeur t(3);
    EXPECT_EQ(t.Nombre(), 3);
    EXPECT_NE(t.Tableau(2), nullptr);
    EXPECT_EQ(t.Tableau(3), nullptr);
    EXPECT_EQ(t.Tableau(-1), nullptr);
    EXPECT_EQ(TFixedArrayOfArrayOfTypeValeur(0).Tableau(0), nullptr);

    t.Remplir(5, SemainesTableaux(1, 10));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(t.Tableau(i)->Valeur(10), 5);
        EXPECT_EQ(t.Tableau(i)->Valeur(11), 0);
    }
    TFixedArrayOfArrayOfTypeValeur autre(4);
    autre.Tableau(1)->AffecterValeur(3, 9);
    autre.Tableau(2)->AffecterValeur(3, TFixedArrayOfTypeValeur::PlusInfini);
    autre.Tableau(2)->AffecterValeur(4, 1);
    // Combiner adds, bounded, on the weeks given only.
    t.Combiner(autre, SemainesTableaux(3, 3));
    EXPECT_EQ(t.Tableau(0)->Valeur(3), 5);
    EXPECT_EQ(t.Tableau(1)->Valeur(3), 14);
    EXPECT_EQ(t.Tableau(2)->Valeur(3), TFixedArrayOfTypeValeur::PlusInfini);
    EXPECT_EQ(t.Tableau(2)->Valeur(4), 5);
    // CombinerInverse keeps the larger value.
    autre.Tableau(0)->AffecterValeur(4, 7);
    autre.Tableau(0)->AffecterValeur(5, 2);
    t.CombinerInverse(autre, SemainesTableaux(4, 5));
    EXPECT_EQ(t.Tableau(0)->Valeur(4), 7);
    EXPECT_EQ(t.Tableau(0)->Valeur(5), 5);
    // Another with fewer arrays is refused rather than read beyond its end.
    EXPECT_THROW(autre.Combiner(t, SemainesTableaux(1, 1)), std::out_of_range);

    t.Reinitialiser();
    for (int i = 0; i < 3; ++i)
        for (const int s : {1, 3, 4, 52})
            EXPECT_EQ(t.Tableau(i)->Valeur(s), 0) << i << " " << s;
}

TEST(TableauxDeTableaux, LesDecoupagesMidiSAdditionnentCompteParCompte) {
    TypeDecoupageMidi a{1, 2, 3, 4, 5, 6, 7, 8, 9};
    AjouterInfosDemiJournees(a, TypeDecoupageMidi{10, 20, 30, 40, 50, 60, 70, 80, 90});
    EXPECT_EQ(a, (TypeDecoupageMidi{11, 22, 33, 44, 55, 66, 77, 88, 99}));
}

TEST(TableauxDeTableaux, LeModuleDUneAdresseEtSonNom) {
    const quintptr base = BaseAllocation(reinterpret_cast<quintptr>(&BaseAllocation));
    ASSERT_NE(base, 0u);
    EXPECT_FALSE(NomFichierModule(base).isEmpty());
    EXPECT_EQ(BaseAllocation(0), 0u);
    EXPECT_EQ(NomFichierModule(1), QString());
}

} // namespace cas_TableauxValeursSemainesTest
