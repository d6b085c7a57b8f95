// The French public holidays: Easter and the feasts that follow it, and the holidays of three school
// years checked against the published dates, adjacent days merged into one span.
#include "model/calendrier/JoursFeriesLegaux.h"

#include <gtest/gtest.h>

namespace cas_JoursFeriesLegauxTest {

TEST(JoursFeriesLegaux, PaquesEtLesFetesQuiEnDependent) {
    const struct {
        int annee;
        QDate paques;
    } cas[] = {
        {1900, QDate(1900, 4, 15)}, {2000, QDate(2000, 4, 23)}, {2008, QDate(2008, 3, 23)},
        {2011, QDate(2011, 4, 24)}, {2012, QDate(2012, 4, 8)},  {2013, QDate(2013, 3, 31)},
        {2019, QDate(2019, 4, 21)}, {2024, QDate(2024, 3, 31)}, {2038, QDate(2038, 4, 25)},
        {2100, QDate(2100, 3, 28)},
    };
    for (const auto& c : cas)
        EXPECT_EQ(DatePaques(c.annee), c.paques) << c.annee;
    const auto f = JoursFeriesLegauxDeLAnnee(2012);
    EXPECT_EQ(f[0], QDate(2012, 4, 8));
    EXPECT_EQ(f[1], QDate(2012, 4, 9));
    EXPECT_EQ(f[2], QDate(2012, 5, 17));
    EXPECT_EQ(f[3], QDate(2012, 5, 27));
    EXPECT_EQ(f[4], QDate(2012, 5, 28));
    EXPECT_EQ(f[5], QDate(2012, 1, 1));
    EXPECT_EQ(f[12], QDate(2012, 12, 25));
}

TEST(JoursFeriesLegaux, LesJoursFeriesDeTroisAnneesScolaires) {
    using P = TPeriodeFeriee;
    const auto jour = [](int a, int m, int j) { return QDate(a, m, j); };
    const struct {
        QDate debut, fin;
        std::vector<P> attendus;
    } cas[] = {
        {jour(2012, 9, 3),
         jour(2013, 7, 5),
         {{jour(2012, 11, 1), jour(2012, 11, 1)},
          {jour(2012, 11, 11), jour(2012, 11, 11)},
          {jour(2012, 12, 25), jour(2012, 12, 25)},
          {jour(2013, 1, 1), jour(2013, 1, 1)},
          {jour(2013, 3, 31), jour(2013, 4, 1)},
          {jour(2013, 5, 1), jour(2013, 5, 1)},
          {jour(2013, 5, 8), jour(2013, 5, 9)},
          {jour(2013, 5, 19), jour(2013, 5, 20)}}},
        {jour(2018, 9, 3),
         jour(2019, 7, 5),
         {{jour(2018, 11, 1), jour(2018, 11, 1)},
          {jour(2018, 11, 11), jour(2018, 11, 11)},
          {jour(2018, 12, 25), jour(2018, 12, 25)},
          {jour(2019, 1, 1), jour(2019, 1, 1)},
          {jour(2019, 4, 21), jour(2019, 4, 22)},
          {jour(2019, 5, 1), jour(2019, 5, 1)},
          {jour(2019, 5, 8), jour(2019, 5, 8)},
          {jour(2019, 5, 30), jour(2019, 5, 30)},
          {jour(2019, 6, 9), jour(2019, 6, 10)}}},
        // A year that runs to the end of August gets 14 July and 15 August; the last day is left out.
        {jour(2023, 9, 4),
         jour(2024, 8, 15),
         {{jour(2023, 11, 1), jour(2023, 11, 1)},
          {jour(2023, 11, 11), jour(2023, 11, 11)},
          {jour(2023, 12, 25), jour(2023, 12, 25)},
          {jour(2024, 1, 1), jour(2024, 1, 1)},
          {jour(2024, 3, 31), jour(2024, 4, 1)},
          {jour(2024, 5, 1), jour(2024, 5, 1)},
          {jour(2024, 5, 8), jour(2024, 5, 9)},
          {jour(2024, 5, 19), jour(2024, 5, 20)},
          {jour(2024, 7, 14), jour(2024, 7, 14)}}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.debut.toString(Qt::ISODate).toStdString());
        const std::vector<P> obtenus = JoursFeriesDeLAnneeScolaire(c.debut, c.fin);
        ASSERT_EQ(obtenus.size(), c.attendus.size());
        for (std::size_t i = 0; i < obtenus.size(); ++i) {
            EXPECT_EQ(obtenus[i].Debut, c.attendus[i].Debut) << i;
            EXPECT_EQ(obtenus[i].Fin, c.attendus[i].Fin) << i;
        }
    }
    EXPECT_TRUE(JoursFeriesDeLAnneeScolaire(jour(2013, 7, 5), jour(2012, 9, 3)).empty());
    EXPECT_TRUE(JoursFeriesDeLAnneeScolaire(QDate(), jour(2012, 9, 3)).empty());
}

} // namespace cas_JoursFeriesLegauxTest
