#include "core/CompteursViolations.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>

namespace cas_CompteursViolationsTest {

TCompteursDiagnostic Suite(quint8 premier) {
    TCompteursDiagnostic c{};
    std::iota(c.begin(), c.end(), premier);
    return c;
}

TEST(CompteursViolations, IntervallesSeChevauchent) {
    const struct {
        qint64 d1, l1, d2, l2;
        bool attendu;
    } cas[] = {
        {2, 3, 5, 1, false}, // touching on the right
        {5, 1, 2, 3, false}, // touching on the left
        {2, 3, 4, 1, true},
        {4, 1, 2, 3, true},
        {2, 3, 2, 3, true},
        {0, 10, 3, 2, true},
        {2, 0, 2, 3, false}, // a zero length never overlaps, even inside the other
        {2, 3, 3, 0, false},
        {0, 0, 0, 0, false},
        {-3, 2, -2, 5, true},
        {1, 1, 2, 1, false},
        // Large values are not wrapped into an overlap.
        {2147483647, 2147483647, -2147483647, 1, false},
    };
    for (const auto& c : cas)
        EXPECT_EQ(IntervallesSeChevauchent(c.d1, c.l1, c.d2, c.l2), c.attendu)
            << c.d1 << "," << c.l1 << " / " << c.d2 << "," << c.l2;
}

TEST(CompteursViolations, TailleDesBlocsParGenre) {
    int total[NombreTypesDiagnostic] = {};
    for (int g = 0; g < NombreTypesDiagnostic; ++g)
        total[g] = TailleCompteurs(static_cast<quint8>(g));
    EXPECT_EQ(total[DiagPlageHoraireGarantie], 21);
    EXPECT_EQ(total[DiagDemiJourneeTravaillee], 21);
    EXPECT_EQ(total[DiagJoursEcourtesGarantis], 14);
    EXPECT_EQ(total[DiagDemiPensionPasDeService], 4);
    const int unOctet[] = {4,  5,  6,  7,  8,  9,  10, 11, 14, 15, 16, 17, 18, 19, 21,
                           22, 23, 24, 25, 26, 27, 28, 33, 34, 35, 36, 37, 38, 45};
    for (int g : unOctet)
        EXPECT_EQ(total[g], 1) << g;
    // Every other kind has no counter.
    const int avecCompteurs = std::size(unOctet) + 4;
    EXPECT_EQ(std::count(std::begin(total), std::end(total), 0), NombreTypesDiagnostic - avecCompteurs);
    for (int g : {0, 1, 2, 3, 20, 29, 32, 39, 41, 44, 46, 53, 55, 61, 62, 255})
        EXPECT_EQ(TailleCompteurs(static_cast<quint8>(g)), 0) << g;
}

TEST(CompteursViolations, AjouterEtRetirerSurLesOctetsDuGenre) {
    const TCompteursDiagnostic b = Suite(1);
    for (int g = 0; g < 256; ++g) {
        const auto genre = static_cast<quint8>(g);
        if (genre == DiagDemiPensionPasDeService) continue;
        const int n = TailleCompteurs(genre);
        TCompteursDiagnostic a = Suite(250);
        const TCompteursDiagnostic avant = a;
        AjouterCompteurs(genre, a, b);
        for (int i = 0; i < 21; ++i) {
            // Byte arithmetic wraps: 250 + 1 .. 255 + 6 go round through 0.
            const auto attendu = static_cast<quint8>(i < n ? avant[i] + b[i] : avant[i]);
            ASSERT_EQ(a[i], attendu) << "kind " << g << " byte " << i;
        }
        RetirerCompteurs(genre, a, b);
        EXPECT_EQ(a, avant) << "kind " << g;
        // Subtracting below zero wraps too.
        TCompteursDiagnostic zero{};
        RetirerCompteurs(genre, zero, b);
        if (n > 0)
            EXPECT_EQ(zero[0], 255) << "kind " << g;
        else
            EXPECT_EQ(zero, TCompteursDiagnostic{}) << "kind " << g;
    }
}

TEST(CompteursViolations, EnsembleDeDemiPension) {
    TCompteursDiagnostic a{};
    a.fill(0xAA);
    TCompteursDiagnostic b{};
    b.fill(0x0F);
    AjouterCompteurs(DiagDemiPensionPasDeService, a, b);
    // A := A or B on the 32-bit set only; what follows is not the kind's.
    for (int i = 0; i < 21; ++i)
        EXPECT_EQ(a[i], i < 4 ? 0xAF : 0xAA) << i;
    b.fill(0x03);
    RetirerCompteurs(DiagDemiPensionPasDeService, a, b);
    for (int i = 0; i < 21; ++i)
        EXPECT_EQ(a[i], i < 4 ? 0xAC : 0xAA) << i;
}

TEST(CompteursViolations, CompteursSuffisants) {
    // Besoin 5 everywhere; Disponible 5 except a 4 at byte `i`: covered unless the kind compares i.
    const struct {
        quint8 genre;
        int octetsCompares; // bytes 1 .. n
    } cas[] = {
        {DiagMaximumHoraireRessourceJourneeAB, 1},
        {DiagMaximumHoraireRessourceMatinOuSoirQ, 1},
        {DiagMaximumHoraireMatiereJourneeAB, 1},
        {DiagMaximumHoraireMatiereMatinOuSoirQ, 1},
        {DiagMatieresIncompatiblesJournee, 1},
        {DiagMatieresIncompatiblesDeuxJours, 1},
        {DiagPoidsPedagogiquesJournee, 1},
        {DiagPoidsPedagogiquesMatinOuSoir, 1},
        {DiagPlageHoraireGarantie, 2},
        {DiagJoursEcourtesGarantis, 2},
        {DiagDemiJourneeTravaillee, 4},
        {DiagSuccessionMatiere, 0},
        {DiagRecreation, 0},
        {DiagPicOccupation, 0},
        {DiagSitesIncompatiblesDureeTrajet, 0},
        {DiagDemiPensionPasDeService, 0},
        {DiagAucun, 0},
        {DiagJourFerie, 0},
    };
    TLimiteDiagnostic besoin;
    besoin.fill(5);
    for (const auto& c : cas) {
        for (int i = 0; i < 5; ++i) {
            TLimiteDiagnostic disponible;
            disponible.fill(5);
            disponible[i] = 4;
            const bool compare = i >= 1 && i <= c.octetsCompares;
            EXPECT_EQ(CompteursSuffisants(c.genre, besoin, disponible), !compare)
                << "kind " << int(c.genre) << " byte " << i;
            // More than needed always covers.
            disponible[i] = 255;
            EXPECT_TRUE(CompteursSuffisants(c.genre, besoin, disponible));
        }
    }
}

TEST(CompteursViolations, DiagnosticsEgaux) {
    TypeEnregistrementDiagnostic a{1, 2, 3, 4, 5, 6, 1, DiagSuccessionMatiere, 7};
    // Records with different padding bytes but the same fields are equal.
    TypeEnregistrementDiagnostic b;
    std::memset(static_cast<void*>(&b), 0xCC, sizeof b);
    b = TypeEnregistrementDiagnostic{};
    b.GenreSujet = 1;
    b.NumeroSujet = 2;
    b.DetailSujet = 3;
    b.NombreJours = 4;
    b.PremierePosition = 5;
    b.DernierePosition = 6;
    b.Plage = 1;
    b.Diagnostic = DiagSuccessionMatiere;
    b.CompteurMatiere = 7;
    EXPECT_TRUE(DiagnosticsEgaux(a, b));
    const auto changer = [&](auto modifier) {
        TypeEnregistrementDiagnostic c = a;
        modifier(c);
        return DiagnosticsEgaux(a, c);
    };
    EXPECT_FALSE(changer([](auto& c) { c.GenreSujet = 0; }));
    EXPECT_FALSE(changer([](auto& c) { c.NumeroSujet = 0; }));
    EXPECT_FALSE(changer([](auto& c) { c.DetailSujet = 0; }));
    EXPECT_FALSE(changer([](auto& c) { c.NombreJours = 0; }));
    EXPECT_FALSE(changer([](auto& c) { c.PremierePosition = 0; }));
    EXPECT_FALSE(changer([](auto& c) { c.DernierePosition = 0; }));
    EXPECT_FALSE(changer([](auto& c) { c.Plage = 0; }));
    EXPECT_FALSE(changer([](auto& c) { c.Diagnostic = 0; }));
    EXPECT_FALSE(changer([](auto& c) { c.CompteurMatiere = 0; }));
}

TEST(CompteursViolations, TextePlage) {
    const char* attendus[] = {"BUG!",    "matin",   "soir",          "joker",
                              "journée", "semaine", "superposition", "BUG!"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(TextePlage(static_cast<quint8>(i)), QString::fromUtf8(attendus[i])) << i;
    EXPECT_EQ(TextePlage(255), "BUG!");
}

TEST(CompteursViolations, TexteDiagnostic) {
    TypeEnregistrementDiagnostic d;
    d.GenreSujet = 2;
    d.NumeroSujet = 17;
    d.DetailSujet = 3;
    d.NombreJours = 4000000000u;
    d.PremierePosition = 3;
    d.DernierePosition = 250;
    d.Plage = 4;
    d.CompteurMatiere = 4294967295u;

    // Without the school tables' lookup the subject is "-".
    d.Diagnostic = DiagVoeuCours;
    EXPECT_EQ(TexteDiagnostic(d), QString::fromUtf8("diag 1 - 4000000000 jours 3-250 plage journée"));

    // The subject's text comes from the installed lookup, with the record's subject fields.
    DefinirTexteSujetDiagnostic([](quint8 genre, quint32 numero, quint32 detail) {
        return QStringLiteral("%1/%2/%3 %4").arg(genre).arg(numero).arg(detail).arg("%1");
    });
    // " contmat" for the subject-succession, incompatible-subject and subject hour-maximum kinds.
    for (int g = 0; g < NombreTypesDiagnostic; ++g) {
        d.Diagnostic = static_cast<quint8>(g);
        const bool contmat = (g >= 14 && g <= 19) || (g >= 21 && g <= 28);
        // A "%1" in the subject's text stays as it is.
        const QString attendu = "diag " + QString::number(g) +
                                QString::fromUtf8(" 2/17/3 %1 4000000000 jours 3-250 plage journée") +
                                (contmat ? QStringLiteral(" contmat 4294967295") : QString());
        EXPECT_EQ(TexteDiagnostic(d), attendu) << g;
    }
    DefinirTexteSujetDiagnostic({});
    d.Diagnostic = DiagMaximumHoraireMatiereSoirQ;
    d.Plage = 9;
    EXPECT_EQ(TexteDiagnostic(d), "diag 27 - 4000000000 jours 3-250 plage BUG! contmat 4294967295");
}

} // namespace cas_CompteursViolationsTest
