#include "model/ecole/DemiPensionMidi.h"

#include <gtest/gtest.h>
#include <vector>

namespace cas_DemiPensionMidiTest {

TypeInfosBase Grille() {
    TypeInfosBase i;
    InitialiserInfosBase(i, nullptr, 2024); // 10 sequences of 2 places of 30 minutes from 08:00
    return i;
}

TEST(DemiPensionMidi, PlaceDeDebutMidi) {
    TypeInfosBase i = Grille();
    EXPECT_EQ(PlaceDeDebutMidi(i, false, 0.5), 8);        // 12h00
    EXPECT_EQ(PlaceDeDebutMidi(i, false, 11.75 / 24), 6); // only the hour counts: 11h00
    EXPECT_EQ(PlaceDeDebutMidi(i, true, 9.0 / 24), 2);
    // Labels starting at 14:00 put noon nowhere: the middle of the day.
    DisposerLibellesHorairesDepuis(i, 14.0 / 24);
    EXPECT_EQ(PlaceDeDebutMidi(i, false, 0.5), 0);
    DisposerLibellesHorairesDepuis(i, 3.0 / 24);
    EXPECT_EQ(PlaceDeDebutMidi(i, false, 0.5), 18); // the start of the last sequence still counts
    DisposerLibellesHorairesDepuis(i, 2.5 / 24);
    EXPECT_EQ(PlaceDeDebutMidi(i, false, 0.5), 9); // place 19 lies after the last sequence start
    // Places without a label are skipped.
    i = Grille();
    for (int p = 0; p <= 9; ++p)
        i.LibellesHoraires[0][std::size_t(p)].Texte = QString();
    EXPECT_EQ(PlaceDeDebutMidi(i, false, 9.0 / 24), 10);
}

TEST(DemiPensionMidi, FenetreMidiEtJourneeContinue) {
    TypeInfosBase i = Grille();
    i.JourneeContinue = true;
    i.DemiPension.Services[1].Actif = 1;
    CalculerFenetreMidi(i);
    EXPECT_EQ(i.DemiPension.FinMatinee, 20u);
    EXPECT_EQ(i.DemiPension.DebutApresMidi, 20u);
    EXPECT_EQ(i.DemiPension.Services[1].Actif, 0);
    EXPECT_EQ(i.DemiPension.Services[1].Debut, 20u);
    EXPECT_EQ(i.DemiPension.Services[1].Fin, 21u);
    // Without a time grid nothing moves.
    i.LibellesHoraires = {};
    i.JourneeContinue = false;
    CalculerFenetreMidi(i);
    EXPECT_EQ(i.DemiPension.FinMatinee, 20u);
}

TEST(DemiPensionMidi, AjusterServices) {
    TypeInfosBase i = Grille(); // window 8..10
    auto& s = i.DemiPension.Services;
    s[0].Debut = s[0].Fin = 3; // empty: one place from the end of the morning
    s[1].Debut = 2;            // starts too early
    s[1].Fin = 9;
    s[2].Debut = 12; // starts in the afternoon
    s[2].Fin = 14;
    s[3].Debut = 8;
    s[3].Fin = 5; // ends before the window
    AjusterServicesDemiPension(i);
    EXPECT_EQ(s[0].Debut, 8u);
    EXPECT_EQ(s[0].Fin, 9u);
    EXPECT_EQ(s[1].Debut, 8u);
    EXPECT_EQ(s[1].Fin, 9u);
    EXPECT_EQ(s[2].Debut, 9u);
    EXPECT_EQ(s[2].Fin, 10u);
    EXPECT_EQ(s[3].Fin, 9u);
    // Nothing while half-board is active.
    i.DemiPension.Active = 1;
    s[0].Debut = s[0].Fin = 3;
    AjusterServicesDemiPension(i);
    EXPECT_EQ(s[0].Debut, 3u);
}

TEST(DemiPensionMidi, PlacerInterClasse) {
    struct Cas {
        int Numero;
        std::uint8_t Actif1, Actif2, Place1, Place2;
        std::uint8_t Attendu1, Attendu2;
    };
    // FinMatinee 4, DebutApresMidi 10, 20 places a day.
    for (const Cas& c : {Cas{1, 1, 0, 5, 255, 2, 255}, // past the morning: back to FinMatinee div 2
                         Cas{1, 1, 1, 3, 3, 2, 3},     // same place as break 2: one place earlier
                         Cas{1, 1, 1, 2, 0, 0, 1},     // break 2 at place 0: the two first places
                         Cas{2, 1, 1, 1, 25, 1, 15},   // beyond the day: default (20-10) div 2 + 10
                         Cas{2, 1, 1, 3, 12, 3, 12},   // already fine
                         Cas{1, 1, 0, 3, 255, 3, 255}}) {
        TypeInfosBase i = Grille();
        i.DemiPension.FinMatinee = 4;
        i.DemiPension.DebutApresMidi = 10;
        i.InterClasse = TypeInterClasse{{c.Actif1, c.Actif2}, {c.Place1, c.Place2}};
        PlacerInterClasse(i, c.Numero);
        EXPECT_EQ(i.InterClasse.Place[0], c.Attendu1)
            << c.Numero << ' ' << int(c.Place1) << ' ' << int(c.Place2);
        EXPECT_EQ(i.InterClasse.Place[1], c.Attendu2)
            << c.Numero << ' ' << int(c.Place1) << ' ' << int(c.Place2);
    }
}

TEST(DemiPensionMidi, VerifierInterClasseDesactive) {
    TypeInfosBase i = Grille();
    i.DemiPension.FinMatinee = 2;
    i.DemiPension.DebutApresMidi = 18;
    i.InterClasse = TypeInterClasse{{1, 1}, {1, 19}};
    VerifierInterClasse(i, 1);
    VerifierInterClasse(i, 2);
    EXPECT_EQ(i.InterClasse.Actif[0], 0);
    EXPECT_EQ(i.InterClasse.Actif[1], 0);
    i.DemiPension.FinMatinee = 8;
    i.DemiPension.DebutApresMidi = 10;
    i.InterClasse = TypeInterClasse{{1, 1}, {1, 12}};
    VerifierInterClasse(i, 1);
    VerifierInterClasse(i, 2);
    EXPECT_EQ(i.InterClasse.Actif[0], 1);
    EXPECT_EQ(i.InterClasse.Actif[1], 1);
}

TEST(DemiPensionMidi, ExtremesEtDurees) {
    TypeInfosBase i = Grille();
    auto& s = i.DemiPension.Services;
    EXPECT_EQ(PremierDebutService(i), 20u);
    EXPECT_EQ(DerniereFinService(i), 0u);
    EXPECT_EQ(CouleurMidi(i), 16711935u);
    s[0] = TypeServiceDemiPension{8, 10, 0, {}, 1, {}};
    s[1] = TypeServiceDemiPension{9, 12, 0, {}, 1, {}};
    s[2] = TypeServiceDemiPension{5, 6, 0, {}, 0, {}};
    EXPECT_EQ(PremierDebutService(i), 8u);
    EXPECT_EQ(DernierDebutService(i), 9u);
    EXPECT_EQ(PremiereFinService(i), 10u);
    EXPECT_EQ(DerniereFinService(i), 12u);
    EXPECT_EQ(DureeMinimaleService(i), 0u); // half-board off
    i.DemiPension.Active = 1;
    EXPECT_EQ(CouleurMidi(i), 65280u);
    EXPECT_EQ(DureeMinimaleService(i), 2u); // service 2 is inactive: the scan stops there
    s[0].Fin = 8;                           // unbounded
    EXPECT_EQ(DureeMinimaleService(i), 3u);
}

TEST(DemiPensionMidi, ServicesLibresParJourEtSemaine) {
    TypeInfosBase i = Grille();
    i.DemiPension.Active = 1;
    auto& s = i.DemiPension.Services;
    s[0] = TypeServiceDemiPension{8, 9, 0, {}, 1, {}};
    s[1] = TypeServiceDemiPension{9, 10, 0, {}, 1, {}};
    // A course of weeks A covering service 1 on Tuesday (grid day 1, places 9 to 10).
    const std::vector<TCoursMidi> cours{{20 + 9, 2, 2, 0, false},
                                        {20 * 3 + 8, 1, 0, 2, false},  // not placed
                                        {20 * 3 + 8, 1, 2, 2, true},   // floating
                                        {20 * 2 + 2, 2, 1, 2, false}}; // morning only
    TMidiParJour m;
    CalculerServicesLibres(i, cours, m);
    EXPECT_EQ(m.ServicesLibres[0][1], 0x1);
    EXPECT_EQ(m.ServicesLibres[1][1], 0x3);
    for (int j : {0, 2, 3, 4, 5, 6})
        EXPECT_EQ(m.ServicesLibres[0][j], 0x3) << j;

    // The per-day limits: highest free service's start, lowest free service's end.
    CalculerMidiParJour(i, cours, m);
    EXPECT_EQ(m.FinMatineeParJour[0][1], 8);
    EXPECT_EQ(m.DebutApresMidiParJour[0][1], 9);
    EXPECT_EQ(m.FinMatineeParJour[1][1], 9);
    std::int32_t fin = 0, debut = 0;
    LimitesMidiDuJour(i, m, 1, fin, debut);
    EXPECT_EQ(fin, 8);
    EXPECT_EQ(debut, 9);
    i.DemiPension.Active = 0;
    CalculerMidiParJour(i, cours, m);
    EXPECT_EQ(m.FinMatineeParJour[0][1], 9);
    LimitesMidiDuJour(i, m, 1, fin, debut);
    EXPECT_EQ(fin, 9);
    EXPECT_EQ(debut, 9);
}

TEST(DemiPensionMidi, ViolationPourUnePartieDeClasse) {
    TypeInfosBase i = Grille();
    i.DemiPension.Active = 1;
    i.DemiPension.Services[0] = TypeServiceDemiPension{8, 10, 0, {}, 1, {}};
    const std::vector<TCoursMidi> cours{{20 * 4 + 7, 3, 1, 2, false}};
    std::vector<std::pair<int, int>> violations;
    TMidiParJour m;
    CalculerServicesLibres(i, cours, m, true, [&](int j, int s) { violations.emplace_back(j, s); });
    EXPECT_EQ(violations, (std::vector<std::pair<int, int>>{{4, 0}, {4, 1}}));
    violations.clear();
    CalculerServicesLibres(i, cours, m, false, [&](int j, int s) { violations.emplace_back(j, s); });
    EXPECT_TRUE(violations.empty());
    // A day that is not a half-board day is left alone.
    i.JoursDemiPension[4] = 0;
    CalculerServicesLibres(i, cours, m);
    EXPECT_EQ(m.ServicesLibres[0][4], 0x1);
}

} // namespace cas_DemiPensionMidiTest
