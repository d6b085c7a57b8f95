#include "core/CalendrierScolaire.h"

#include <QtCore/QLocale>
#include <gtest/gtest.h>

namespace cas_CalendrierScolaireTest {

constexpr int Dimanche = 1;
constexpr int Lundi = 2;
constexpr int Mercredi = 4;
constexpr int Samedi = 7;

class Calendrier : public ::testing::Test {
protected:
    void SetUp() override {
        precedente_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    }
    void TearDown() override { QLocale::setDefault(precedente_); }

    const QDate origine{2025, 9, 1}; // Monday, first day of the 2025-2026 school year

private:
    QLocale precedente_;
};

TEST_F(Calendrier, NombreJoursMoisCountsLeapYears) {
    const struct {
        int annee;
        int mois;
        int jours;
    } cas[] = {{2025, 1, 31}, {2025, 2, 28}, {2024, 2, 29},  {2000, 2, 29}, {1900, 2, 28},
               {2100, 2, 28}, {2025, 4, 30}, {2025, 12, 31}, {2025, 0, 0},  {2025, 13, 0}};
    for (const auto& c : cas)
        EXPECT_EQ(TMethodesCalendrier::NombreJoursMois(c.annee, c.mois), c.jours) << c.annee << "-" << c.mois;
}

TEST_F(Calendrier, JourDeLaSemaineStartsOnSunday) {
    EXPECT_EQ(TMethodesCalendrier::JourDeLaSemaine(QDate(2025, 8, 31)), Dimanche);
    EXPECT_EQ(TMethodesCalendrier::JourDeLaSemaine(origine), Lundi);
    EXPECT_EQ(TMethodesCalendrier::JourDeLaSemaine(QDate(2025, 9, 6)), Samedi);
}

TEST_F(Calendrier, NumeroSemaineCountsFromTheOrigin) {
    const struct {
        int decalageJours;
        int semaine;
    } cas[] = {{0, 1},   {6, 1},    {7, 2},    {13, 2},   {-1, 0},  {-7, 0},
               {-8, -1}, {-14, -1}, {-15, -2}, {357, 52}, {364, 53}};
    for (const auto& c : cas)
        EXPECT_EQ(TMethodesCalendrier::NumeroSemaine(false, origine.addDays(c.decalageJours), origine),
                  c.semaine)
            << c.decalageJours;
    // The time of day plays no part: a Wednesday origin counts its own weeks from Wednesday.
    const QDate mercredi(2025, 9, 3);
    EXPECT_EQ(TMethodesCalendrier::NumeroSemaine(false, QDate(2025, 9, 9), mercredi), 1);
    EXPECT_EQ(TMethodesCalendrier::NumeroSemaine(false, QDate(2025, 9, 10), mercredi), 2);
}

TEST_F(Calendrier, NumeroSemaineIsoAtYearEnds) {
    const struct {
        QDate date;
        int semaine;
    } cas[] = {{QDate(2025, 9, 1), 36},  {QDate(2024, 12, 30), 1}, {QDate(2025, 12, 28), 52},
               {QDate(2025, 12, 29), 1}, {QDate(2027, 1, 1), 53},  {QDate(2021, 1, 3), 53},
               {QDate(2024, 2, 29), 9}};
    for (const auto& c : cas)
        EXPECT_EQ(TMethodesCalendrier::NumeroSemaine(true, c.date, origine), c.semaine)
            << c.date.toString().toStdString();
}

TEST_F(Calendrier, LibelleSemaine) {
    EXPECT_EQ(TMethodesCalendrier::LibelleSemaine(1, false, origine), "1");
    EXPECT_EQ(TMethodesCalendrier::LibelleSemaine(18, false, origine), "18");
    EXPECT_EQ(TMethodesCalendrier::LibelleSemaine(1, true, origine), "36");
    EXPECT_EQ(TMethodesCalendrier::LibelleSemaine(17, true, origine), "52"); // 22 December 2025
    EXPECT_EQ(TMethodesCalendrier::LibelleSemaine(18, true, origine), "1");  // 29 December 2025
    EXPECT_EQ(TMethodesCalendrier::LibelleSemaine(52, true, origine), "35"); // 24 August 2026
}

TEST_F(Calendrier, DateJour) {
    const QDate mercredi(2025, 9, 3);
    const struct {
        QDate origine;
        int semaine;
        int jour;
        QDate attendu;
    } cas[] = {
        {origine, 1, Lundi, QDate(2025, 9, 1)},      {origine, 1, Samedi, QDate(2025, 9, 6)},
        {origine, 1, Dimanche, QDate(2025, 9, 7)}, // before Monday: end of the school week
        {origine, 2, Mercredi, QDate(2025, 9, 10)},  {origine, 18, 5, QDate(2026, 1, 1)},
        {origine, 0, Lundi, QDate(2025, 8, 25)},     {mercredi, 1, Mercredi, QDate(2025, 9, 3)},
        {mercredi, 1, Lundi, QDate(2025, 9, 8)},     {mercredi, 1, Samedi, QDate(2025, 9, 6)},
        {mercredi, 2, Dimanche, QDate(2025, 9, 14)},
    };
    for (const auto& c : cas)
        EXPECT_EQ(TMethodesCalendrier::DateJour(c.semaine, c.jour, c.origine), c.attendu)
            << c.semaine << " " << c.jour;
}

TEST_F(Calendrier, DateSemaineEnTexteUsesSevenTimesN) {
    EXPECT_EQ(TMethodesCalendrier::DateSemaineEnTexte(0, origine), "01/09/2025");
    EXPECT_EQ(TMethodesCalendrier::DateSemaineEnTexte(1, origine), "08/09/2025");
    EXPECT_EQ(TMethodesCalendrier::DateSemaineEnTexte(52, origine), "31/08/2026");
}

TEST_F(Calendrier, FirstAndLastDayOfAWeek) {
    const QDate jeudi(2025, 9, 4);
    const QDate vendredi(2025, 9, 5);
    EXPECT_EQ(TMethodesCalendrier::PremierJourSemaine(Lundi, jeudi), QDate(2025, 9, 1));
    EXPECT_EQ(TMethodesCalendrier::PremierJourSemaine(Lundi, vendredi), QDate(2025, 9, 8));
    EXPECT_EQ(TMethodesCalendrier::PremierJourSemaine(Lundi, origine), origine);
    EXPECT_EQ(TMethodesCalendrier::PremierJourSemaine(Dimanche, jeudi), QDate(2025, 9, 7));
    EXPECT_EQ(TMethodesCalendrier::DernierJourSemaine(Lundi, jeudi), QDate(2025, 9, 7));
    EXPECT_EQ(TMethodesCalendrier::DernierJourSemaine(Lundi, origine), QDate(2025, 8, 31));
    EXPECT_EQ(TMethodesCalendrier::DernierJourSemaine(Dimanche, jeudi), QDate(2025, 9, 6));
    // Across a year end and a leap day.
    EXPECT_EQ(TMethodesCalendrier::PremierJourSemaine(Lundi, QDate(2026, 1, 1)), QDate(2025, 12, 29));
    EXPECT_EQ(TMethodesCalendrier::DernierJourSemaine(Lundi, QDate(2024, 2, 29)), QDate(2024, 3, 3));
}

TEST_F(Calendrier, MonthsOfTheSchoolYear) {
    const struct {
        int decalage;
        int mois;
        QDate debut;
        QDate debutAuLundi;
    } cas[] = {
        {1, 9, QDate(2025, 9, 1), QDate(2025, 9, 1)},    {2, 10, QDate(2025, 10, 1), QDate(2025, 9, 29)},
        {4, 12, QDate(2025, 12, 1), QDate(2025, 12, 1)}, {5, 1, QDate(2026, 1, 1), QDate(2025, 12, 29)},
        {6, 2, QDate(2026, 2, 1), QDate(2026, 1, 26)},   {12, 8, QDate(2026, 8, 1), QDate(2026, 7, 27)},
        {13, 9, QDate(2026, 9, 1), QDate(2026, 8, 31)},  {0, 8, QDate(2025, 8, 1), QDate(2025, 7, 28)},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(TMethodesCalendrier::NumeroMois(c.decalage, origine), c.mois) << c.decalage;
        EXPECT_EQ(TMethodesCalendrier::DebutMois(c.decalage, false, origine), c.debut) << c.decalage;
        EXPECT_EQ(TMethodesCalendrier::DebutMois(c.decalage, true, origine), c.debutAuLundi) << c.decalage;
    }
}

TEST_F(Calendrier, NomMois) {
    EXPECT_EQ(TMethodesCalendrier::NomMois(9, true, false), "septembre");
    EXPECT_EQ(TMethodesCalendrier::NomMois(9, true, true), "Septembre");
    EXPECT_EQ(TMethodesCalendrier::NomMois(2, false, false), QString::fromUtf8("févr."));
    EXPECT_EQ(TMethodesCalendrier::NomMois(8, true, true), QString::fromUtf8("Août"));
    EXPECT_EQ(TMethodesCalendrier::NomMois(13, true, false), "");
}

TEST_F(Calendrier, SemainesDuMois) {
    const struct {
        QDate origine;
        int decalage;
        bool limiter;
        int premiere;
        int derniere;
    } cas[] = {
        {origine, 1, true, 1, 5},
        {origine, 2, true, 5, 9},
        {origine, 5, true, 18, 22},
        {origine, 12, false, 48, 53},
        {origine, 12, true, 48, 52},
        {origine, 13, false, 53, 57},
        {origine, 13, true, 53, 52},
        {origine, 0, true, 1, 1},             // August 2025: its last day truncates into week 1
        {QDate(2025, 9, 3), 1, true, 1, 4},   // days just before the origin are in week 1
        {QDate(2023, 9, 4), 6, true, 22, 26}, // February 2024, leap
        {QDate(2023, 9, 4), 7, true, 26, 30}, // March 2024
        {QDate(2024, 9, 2), 6, true, 22, 26}, // February 2025
        {QDate(2024, 9, 2), 7, true, 26, 31}, // March 2025: one day later than in 2024
    };
    for (const auto& c : cas) {
        const TSemainesMois s = TMethodesCalendrier::SemainesDuMois(c.decalage, c.origine, c.limiter);
        EXPECT_EQ(s.Premiere, c.premiere) << c.origine.toString().toStdString() << " " << c.decalage;
        EXPECT_EQ(s.Derniere, c.derniere) << c.origine.toString().toStdString() << " " << c.decalage;
    }
}

TEST_F(Calendrier, MoisDeSemaineAcrossTheSchoolYear) {
    const struct {
        int semaine;
        int mois;
        int decalage;
        int premiere;
        int derniere;
    } cas[] = {
        {1, 9, 1, 1, 4},                       // 30 September is a Tuesday: its week goes to October
        {4, 9, 1, 1, 4},     {5, 10, 2, 5, 9}, // 29 September - 5 October
        {9, 10, 2, 5, 9},                      // 27 October - 2 November: the 2nd is too early to count
        {10, 11, 3, 10, 13},                   // 1 November is a Saturday: its week stays in October
        {17, 12, 4, 14, 17},                   // 31 December is a Wednesday
        {18, 1, 5, 18, 22},                    // 29 December - 4 January: the new year
        {52, 8, 12, 49, 52},                   // 1 August 2026 a Saturday, 31 August a Monday
    };
    for (const auto& c : cas) {
        const TMoisDeSemaine m = TMethodesCalendrier::MoisDeSemaine(c.semaine, origine);
        EXPECT_EQ(m.Mois, c.mois) << c.semaine;
        EXPECT_EQ(m.Decalage, c.decalage) << c.semaine;
        EXPECT_EQ(m.Premiere, c.premiere) << c.semaine;
        EXPECT_EQ(m.Derniere, c.derniere) << c.semaine;
    }
}

TEST_F(Calendrier, MoisDeSemaineEveryWeekBelongsToOneMonth) {
    // With a Monday origin, the months' week ranges tile weeks 1 to 52 without gap or overlap.
    for (const QDate o : {origine, QDate(2023, 9, 4), QDate(2024, 9, 2), QDate(2026, 8, 31)}) {
        int attendue = 1;
        int semaine = 1;
        while (semaine <= 52) {
            const TMoisDeSemaine m = TMethodesCalendrier::MoisDeSemaine(semaine, o);
            EXPECT_EQ(m.Premiere, attendue) << o.toString().toStdString() << " week " << semaine;
            for (int w = m.Premiere; w <= m.Derniere; ++w)
                EXPECT_EQ(TMethodesCalendrier::MoisDeSemaine(w, o).Decalage, m.Decalage)
                    << o.toString().toStdString() << " week " << w;
            attendue = m.Derniere + 1;
            semaine = m.Derniere + 1;
        }
        EXPECT_EQ(attendue, 53) << o.toString().toStdString();
    }
}

TEST_F(Calendrier, MoisDeSemaineWeek52InTheOriginsMonth) {
    // Origin 25 August 2025: week 52 (17-23 August 2026) is in August of the next year.
    const TMoisDeSemaine m = TMethodesCalendrier::MoisDeSemaine(52, QDate(2025, 8, 25));
    EXPECT_EQ(m.Mois, 8);
    EXPECT_EQ(m.Decalage, 13);
    EXPECT_EQ(m.Premiere, 50);
    EXPECT_EQ(m.Derniere, 52);
    const TMoisDeSemaine premiere = TMethodesCalendrier::MoisDeSemaine(1, QDate(2025, 8, 25));
    EXPECT_EQ(premiere.Decalage, 1);
    EXPECT_EQ(premiere.Premiere, 1);
}

} // namespace cas_CalendrierScolaireTest
