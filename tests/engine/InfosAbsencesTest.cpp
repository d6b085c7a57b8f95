// The walk of an absence by half-days, and the stretches of the courses it meets.
#include "engine/InfosAbsences.h"
#include "model/ecole/InfosBase.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace cas_InfosAbsencesTest {

class InfosAbsences : public ::testing::Test {
protected:
    TypeInfosBase avant;
    void SetUp() override {
        avant = InfosBaseCourante();
        TypeInfosBase& i = InfosBaseCourante();
        i.PlacesParJour = 10;
        i.DemiPension.FinMatinee = 4; // places 4 and 5: midday
        i.DemiPension.DebutApresMidi = 6;
    }
    void TearDown() override {
        InfosBaseCourante() = avant;
        BornesAbsence() = {};
    }
    using DemiJournee = std::tuple<std::int32_t, std::int32_t, bool>;
    static std::vector<DemiJournee> Parcours(std::int32_t premiere, std::int32_t derniere) {
        BornesAbsence() = [=](std::uint32_t absence, std::int32_t& p, std::int32_t& d) {
            if (absence != 7) return false;
            p = premiere;
            d = derniere;
            return true;
        };
        TInfosAbsences a(7, 2, 0);
        std::vector<DemiJournee> r;
        std::int32_t debut = 0, fin = 0;
        bool apresMidi = false;
        for (bool encore = a.PremiereDemiJournee(debut, fin, apresMidi); encore && r.size() < 20;
             encore = a.DemiJourneeSuivante(debut, fin, apresMidi))
            r.emplace_back(debut, fin, apresMidi);
        return r;
    }
};

TEST_F(InfosAbsences, UneAbsenceSeParcourtParDemiJournees) {
    struct Cas {
        std::int32_t premiere, derniere;
        std::vector<DemiJournee> attendu;
    };
    for (const Cas& k : {
             // From the middle of a morning to the middle of the next day's afternoon: four half-days.
             Cas{2, 18, {{2, 5, false}, {6, 9, true}, {10, 15, false}, {16, 18, true}}},
             // Starting at midday is an afternoon; ending in the morning cuts it short.
             Cas{4, 12, {{4, 9, true}, {10, 12, false}}},
             // One place; across the end of a week (day 6 to day 0 of the next week).
             Cas{3, 3, {{3, 3, false}}},
             Cas{68, 71, {{68, 69, true}, {70, 71, false}}},
         })
        EXPECT_EQ(Parcours(k.premiere, k.derniere), k.attendu) << k.premiere << ".." << k.derniere;
    TInfosAbsences inconnue(8, 2, 0);
    std::int32_t d = 0, f = 0;
    bool am = false;
    EXPECT_FALSE(inconnue.PremiereDemiJournee(d, f, am));
}

TEST_F(InfosAbsences, UnApresMidiMalRegleNeBouclePas) {
    InfosBaseCourante().DemiPension.DebutApresMidi = 0;
    const auto r = Parcours(1, 12);
    ASSERT_FALSE(r.empty());
    EXPECT_LT(r.size(), 20u);
    EXPECT_EQ(std::get<1>(r.back()), 12);
}

TEST(InfosCoursSurAbsence, LesRessourcesAbsentesSontTrieesSansDoublon) {
    TInfosCoursSurAbsence c(14, 3, 2);
    c.AjouterRessource({2, 9});
    c.AjouterRessource({0, 5});
    c.AjouterRessource({2, 9});
    c.AjouterRessource({0, 1});
    ASSERT_EQ(c.Ressources.Nombre(), 3);
    EXPECT_EQ(c.Ressources.Element(0), (TGenreRessourceEtNumero{0, 1}));
    EXPECT_EQ(c.Ressources.Element(2), (TGenreRessourceEtNumero{2, 9}));
    EXPECT_EQ(c.Debut, 14u);
    EXPECT_EQ(c.Semaine, 3);
    EXPECT_EQ(c.NbPlaces, 2u);
}

} // namespace cas_InfosAbsencesTest
