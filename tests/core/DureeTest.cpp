#include "core/Duree.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace cas_DureeTest {

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

TypeDuree Minutes(double n) {
    return TypeDuree(n / 1440);
}
TypeDuree Secondes(double n) {
    return TypeDuree(n / 86400);
}
TypeDuree Heures(double n) {
    return TypeDuree(n / 24);
}

QString General(const QString& texte) {
    return QStringLiteral("Impossible de convertir en durée la chaîne \"%1\".").arg(texte);
}

// ---- Value type ----

TEST(TypeDuree, UnitsRoundHalfUp) {
    EXPECT_EQ(Minutes(90).EnUnites(1440), 90);
    EXPECT_EQ(Secondes(30).EnUnites(1440), 1); // half a minute rounds up
    EXPECT_EQ(Secondes(29).EnUnites(1440), 0);
    EXPECT_EQ(Secondes(-30).EnUnites(1440), 0); // half up, not away from zero
    EXPECT_EQ(Secondes(-31).EnUnites(1440), -1);
    TypeDuree d;
    d.DepuisUnites(86400, 43200);
    EXPECT_DOUBLE_EQ(d.Valeur, 0.5);
}

TEST(TypeDuree, ArithmeticAndDiv) {
    TypeDuree a = Heures(6), b = Heures(2);
    EXPECT_DOUBLE_EQ((a + b).Valeur, 8.0 / 24);
    EXPECT_DOUBLE_EQ((a - b).Valeur, 4.0 / 24);
    EXPECT_DOUBLE_EQ((-a).Valeur, -0.25);
    EXPECT_DOUBLE_EQ((a * 2).Valeur, 0.5);
    EXPECT_DOUBLE_EQ((2 * a).Valeur, 0.5);
    EXPECT_DOUBLE_EQ((a / 2).Valeur, 0.125);
    EXPECT_DOUBLE_EQ(a / b, 3.0);
    a.Ajouter(b);
    EXPECT_DOUBLE_EQ(a.Valeur, 8.0 / 24);
    a.Retrancher(b);
    EXPECT_DOUBLE_EQ(a.Valeur, 0.25);

    EXPECT_EQ(Div(Heures(7), Heures(2)), 3);
    EXPECT_EQ(Div(Heures(-7), Heures(2)), -4);
    // 0.3 / 0.1 is a hair below 3: the floor forgives it.
    EXPECT_EQ(Div(TypeDuree(0.3), TypeDuree(0.1)), 3);
    EXPECT_EQ(Div(Heures(7), TypeDuree(0)), 2147483647);
}

TEST(TypeDuree, TolerantComparisons) {
    EXPECT_TRUE(TypeDuree(1.0) == TypeDuree(1.0 + 1e-13));
    EXPECT_FALSE(TypeDuree(1.0) < TypeDuree(1.0 + 1e-13));
    EXPECT_TRUE(TypeDuree(1.0) <= TypeDuree(1.0 + 1e-13));
    EXPECT_TRUE(TypeDuree(1.0) != TypeDuree(1.001));
    EXPECT_TRUE(TypeDuree(1.0) < 1.001);
    EXPECT_TRUE(TypeDuree(1e-13) == 0.0); // absolute floor of the tolerance
    EXPECT_TRUE(TypeDuree(-1e-11) < 0.0);
    EXPECT_TRUE(TypeDuree(Inf) == TypeDuree(Inf));
    EXPECT_TRUE(TypeDuree(Inf) > 1e300);

    TypeDuree nan(NaN);
    EXPECT_TRUE(nan.EstNan());
    EXPECT_FALSE(nan.EstInfinie());
    EXPECT_TRUE(TypeDuree(-Inf).EstInfinie());
    EXPECT_FALSE(nan == nan);
    EXPECT_TRUE(nan != 0.0);
    EXPECT_FALSE(nan < 0.0);
    EXPECT_FALSE(nan >= 0.0);

    EXPECT_EQ(ComparerAvecTolerance(1.0, 1.0 + 1e-13), 0);
    EXPECT_EQ(ComparerAvecTolerance(1.0, 1.001), -1);
    EXPECT_EQ(ComparerAvecTolerance(1.001, 1.0), 1);
    EXPECT_EQ(ComparerAvecTolerance(1.0f, 1.00005f, ResolutionSingle), 0);
    EXPECT_EQ(ComparerAvecTolerance(1.0f, 1.001f, ResolutionSingle), -1);
    // NaN is consistently placed after every number, so sorts stay well defined.
    EXPECT_EQ(ComparerAvecTolerance(NaN, NaN), 0);
    EXPECT_EQ(ComparerAvecTolerance(NaN, 1e300), 1);
    EXPECT_EQ(ComparerAvecTolerance(Inf, NaN), -1);
}

// ---- Minutes <-> hundredths grid ----

TEST(GrilleCentiemes, MinutesOfEachBlockMapToTidyHundredths) {
    // minutes 0, 1, 2 of each 3-minute block -> 0, 2, 3 hundredths
    const int attendus[] = {0, 2, 3, 5, 7, 8, 10, 12, 13};
    for (int m = 0; m < 9; ++m)
        EXPECT_EQ(Minutes(m).EnCentiemes(), attendus[m]) << m << " minutes";
    EXPECT_EQ(Minutes(-1).EnCentiemes(), -2);
    EXPECT_EQ(Minutes(-2).EnCentiemes(), -3);

    TypeDuree d;
    d.DepuisCentiemes(2);
    EXPECT_EQ(d.EnUnites(1440), 1);
    d.DepuisCentiemes(103);
    EXPECT_EQ(d.EnUnites(1440), 62);
    d.DepuisCentiemes(1); // between grid points: linear, 0.8 minute
    EXPECT_NEAR(d.Valeur * 1440, 0.8, 1e-9);
}

TEST(GrilleCentiemes, RoundTripsEveryMinuteAndLeavesExtremesAlone) {
    for (int m = -500; m <= 3000; ++m) {
        const TypeDuree centiemes = VersGrilleCentiemes(Minutes(m));
        EXPECT_NEAR(centiemes.Valeur * 2400, std::round(centiemes.Valeur * 2400), 1e-6) << m;
        EXPECT_EQ(VersGrilleMinutes(centiemes).EnUnites(1440), m);
    }
    // Values in between go and come back too (the mapping is a continuous bijection).
    for (double x = -0.3; x < 0.3; x += 0.0123)
        EXPECT_NEAR(VersGrilleMinutes(VersGrilleCentiemes(TypeDuree(x))).Valeur, x, 1e-12);
    EXPECT_TRUE(VersGrilleCentiemes(TypeDuree(NaN)).EstNan());
    EXPECT_EQ(VersGrilleCentiemes(TypeDuree(1e6)).Valeur, 1e6);
    EXPECT_EQ(VersGrilleMinutes(TypeDuree(-1e6)).Valeur, -1e6);
}

// ---- Formatting ----

TEST(Grouper, InsertsSeparatorEveryThreeDigits) {
    EXPECT_EQ(Grouper(0, " "), "0");
    EXPECT_EQ(Grouper(999, " "), "999");
    EXPECT_EQ(Grouper(1000, " "), "1 000");
    EXPECT_EQ(Grouper(1234567, "."), "1.234.567");
    EXPECT_EQ(DeuxChiffres(5), "05");
    EXPECT_EQ(DeuxChiffres(0), "00");
    EXPECT_EQ(DeuxChiffres(10), "10");
}

struct CasFormat {
    const TCustomFormateurDuree* formateur;
    TypeDuree duree;
    const char* attendu;
};

TEST(FormateursDuree, FormatTable) {
    const TFormateurDureeEnHeuresEtMinutes hm("h", " ", "");
    const TFormateurDureeEnHeuresEtMinutes hmUnite("h", ".", "min");
    const TFormateurDureeEnHeuresEtMinutesEtSecondes hms("h", " ", "s", "min");
    const TFormateurDureeEnNombreDecimalDHeures decimal(".");
    const TFormateurDureeEnNombreDecimalDHeures decimalVirgule(",");
    const TFormateurDureeEnHeuresEtCentiemes centiemes(".");
    const TFormateurDureePourDebogage debogage;
    const CasFormat cas[] = {
        {&hm, Minutes(90), "1h30"},
        {&hm, Minutes(5), "0h05"},
        {&hm, Minutes(0), "0h00"},
        {&hm, Heures(1000), "1 000h00"},
        {&hm, Heures(1234567), "1 234 567h00"},
        {&hm, Minutes(-90), "- 1h30"},
        {&hm, Secondes(30), "0h01"},
        {&hm, Secondes(29), "0h00"},
        {&hm, Secondes(-10), "- 0h00"}, // the sign comes from the duration, not from the minutes
        {&hm, TypeDuree(NaN), ""},
        {&hm, TypeDuree(Inf), ""},
        {&hmUnite, Heures(1000) + Minutes(7), "1.000h07min"},
        {&hms, Secondes(3725), "1h 02min 05s"},
        {&hms, Secondes(-3725), "- 1h 02min 05s"},
        {&hms, Secondes(0.5), "0h 00min 01s"},
        {&hms, Heures(2000), "2 000h 00min 00s"},
        {&hms, TypeDuree(-Inf), ""},
        {&decimal, Minutes(90), "1.50"},
        {&decimal, Minutes(-90), "-1.50"},
        {&decimal, Minutes(0), "0.00"},
        {&decimal, Minutes(7.5), "0.13"}, // exactly 0.125 hour: half away from zero
        {&decimal, Heures(-0.0051), "-0.01"},
        {&decimal, Secondes(-1), "0.00"},
        {&decimal, Heures(1000), "1000.00"},
        {&decimal, Heures(99.999), "100.00"},
        {&decimalVirgule, Minutes(90), "1,50"},
        {&decimal, TypeDuree(NaN), ""},
        {&centiemes, Minutes(60), "1.00"},
        {&centiemes, Minutes(61), "1.02"},
        {&centiemes, Minutes(62), "1.03"},
        {&centiemes, Minutes(63), "1.05"},
        {&centiemes, Minutes(64), "1.07"},
        {&centiemes, TypeDuree(NaN), ""},
        {&debogage, TypeDuree(1.5), "1.5 soit 1 jour 12 heures"},
        {&debogage, TypeDuree(-1.5), "-1.5 soit-  1 jour 12 heures"},
        {&debogage, TypeDuree(0.25), "0.25 soit 6 heures"},
        {&debogage, TypeDuree(2.5 / 86400), "2.89351851851852e-05 soit 2 secondes 500 milli-secondes"},
        {&debogage, TypeDuree(1e-13), "0"},
        {&debogage, TypeDuree(NaN), "NAN"},
        {&debogage, TypeDuree(Inf), "+ infini"},
        {&debogage, TypeDuree(-Inf), "- infini"},
    };
    for (const CasFormat& c : cas)
        EXPECT_EQ(c.formateur->Formater(c.duree), QString::fromUtf8(c.attendu))
            << c.attendu << " got " << qPrintable(c.formateur->Formater(c.duree));
}

// ---- Parsing ----

struct CasAnalyse {
    const TCustomFormateurDuree* formateur;
    const char* texte;
    double attendu;       // in the formatter's unit (see below); ignored on error
    double unitesParJour; // 1440 for minutes, 86400 for seconds, 1 for days
    const char* erreur;   // nullptr: must succeed; "": the general error; otherwise the complement
};

TEST(FormateursDuree, ParseTable) {
    const TFormateurDureeEnHeuresEtMinutes hm("h", " ", "");
    const TFormateurDureeEnHeuresEtMinutes hmUnite("h", " ", "min");
    const TFormateurDureeEnHeuresEtMinutesEtSecondes hms("h", " ", "s", "min");
    const TFormateurDureeEnNombreDecimalDHeures decimal(".");
    const TFormateurDureeEnNombreDecimalDHeures decimalVirgule(",");
    const TFormateurDureeEnHeuresEtCentiemes centiemes(".");
    const TFormateurDureePourDebogage debogage;
    const CasAnalyse cas[] = {
        {&hm, "1h30", 90, 1440, nullptr},
        {&hm, "45", 45, 1440, nullptr},
        {&hm, "2h", 120, 1440, nullptr},
        {&hm, "-1h30", -90, 1440, nullptr},
        {&hm, "  (1h30)  ", 90, 1440, nullptr},
        {&hm, "( - 1h30)", -90, 1440, nullptr},
        {&hm, "+1h30", 90, 1440, nullptr},
        {&hm, "--1h30", 90, 1440, nullptr}, // only a lone "-" makes it negative
        {&hm, "1H30", 90, 1440, nullptr},
        {&hm, "1h 30", 90, 1440, nullptr},
        {&hm, "1 h30", 90, 1440, nullptr},
        {&hm, "1 200h", 72000, 1440, nullptr},
        {&hm, "30 1h", 301 * 60, 1440, nullptr}, // a space is the thousands separator: 301 hours
        {&hm, "0", 0, 1440, nullptr},
        {&hm, "h", 0, 1440, nullptr},
        {&hm, "1h75", 0, 1440, "Nombre de minutes incorrect \"75\"."},
        {&hm, "1h30)x", 0, 1440, "Caractère inattendu \")\" après \"1h30\"."},
        {&hm, "1 200", 0, 1440, "Caractère inattendu \" \" après \"1\"."},
        {&hm, "45 ", 0, 1440, "Caractère inattendu \" \" après \"45\"."},
        {&hm, "1hh30", 0, 1440, "Séparateur horaire inconnu \"hh\" au lieu de \"h\"."},
        {&hm, "", 0, 1440, ""},
        {&hm, " ( -", 0, 1440, ""},
        {&hm, "1h2h", 0, 1440, ""},
        {&hm, "30 x", 0, 1440, "Caractère inattendu \" \" après \"30\"."},
        {&hm, "30x", 0, 1440, ""},
        {&hm, "99999999999h", 0, 1440, ""},
        {&hmUnite, "1h30min", 90, 1440, nullptr},
        {&hmUnite, "1H30MIN", 90, 1440, nullptr},
        {&hmUnite, "30min", 30, 1440, nullptr},
        {&hmUnite, "30min1h", 0, 1440, ""}, // hours after minutes
        {&hmUnite, "30m", 0, 1440, "Unité inconnue \"m\", les unités connues sont \"h\" et \"min\"."},
        {&hms, "1h 02min 05s", 3725, 86400, nullptr},
        {&hms, "45", 45, 86400, nullptr},
        {&hms, "2min", 120, 86400, nullptr},
        {&hms, "-1h", -3600, 86400, nullptr},
        {&hms, "1h 75min", 0, 86400, "Nombre de minutes incorrect \"75\"."},
        {&hms, "75s", 0, 86400, "Nombre de secondes incorrect \"75\"."},
        {&hms, "5s 1h", 0, 86400, ""},
        {&hms, "5s 2min", 0, 86400, ""},
        {&hms, "1hs", 0, 86400, "Unité inconnue \"hs\", les unités connues sont \"h\", \"min\" et \"s\"."},
        {&decimal, "1.5", 1.5 / 24, 1, nullptr},
        {&decimal, " 2 ", 2.0 / 24, 1, nullptr},
        {&decimal, "-0.25", -0.25 / 24, 1, nullptr},
        {&decimal, "1e1", 10.0 / 24, 1, nullptr},
        {&decimalVirgule, "1,5", 1.5 / 24, 1, nullptr},
        {&decimalVirgule, "1.5", 0, 1, ""},
        {&decimal, "1,5", 0, 1, ""},
        {&decimal, "", 0, 1, ""},
        {&decimal, "inf", 0, 1, ""},
        {&decimal, "1h", 0, 1, ""},
        {&centiemes, "1.02", 61, 1440, nullptr},
        {&centiemes, "1.03", 62, 1440, nullptr},
        {&centiemes, "1.05", 63, 1440, nullptr},
        {&centiemes, "x", 0, 1440, ""},
        {&debogage, "1.5 soit 1 jour 12 heures", 1.5, 1, nullptr},
        {&debogage, "-0.25", -0.25, 1, nullptr},
        {&debogage, "1,5 soit", 0, 1, ""},
        {&debogage, "abc", 0, 1, ""},
    };
    for (const CasAnalyse& c : cas) {
        const QString texte = QString::fromUtf8(c.texte);
        TypeDuree d(123.0);
        ResultatAnalyseDuree erreur = c.formateur->Analyser(texte, d);
        if (!c.erreur) {
            EXPECT_FALSE(erreur) << c.texte << ": " << qPrintable(erreur ? erreur->GetMessage() : QString());
            EXPECT_NEAR(d.Valeur * c.unitesParJour, c.attendu, 1e-9) << c.texte;
            continue;
        }
        ASSERT_TRUE(erreur) << c.texte;
        EXPECT_TRUE(erreur->EstErreur());
        QString attendu = General(texte);
        if (*c.erreur) attendu += QLatin1String(" ") + QString::fromUtf8(c.erreur);
        EXPECT_EQ(erreur->GetMessage(), attendu) << c.texte;
        EXPECT_TRUE(d.EstNan()) << c.texte;
    }
}

TEST(FormateursDuree, SpecialValuesOfTheDebuggingForm) {
    const TFormateurDureePourDebogage debogage;
    TypeDuree d;
    EXPECT_FALSE(debogage.Analyser("NAN", d));
    EXPECT_TRUE(d.EstNan());
    EXPECT_FALSE(debogage.Analyser("+ infini", d));
    EXPECT_EQ(d.Valeur, Inf);
    EXPECT_FALSE(debogage.Analyser("- infini", d));
    EXPECT_EQ(d.Valeur, -Inf);
}

TEST(FormateursDuree, WhatIsWrittenReadsBack) {
    const TFormateurDureeEnHeuresEtMinutes hm("h", " ", "");
    const TFormateurDureeEnHeuresEtMinutesEtSecondes hms("H", ".", "s", "mn");
    const TFormateurDureeEnHeuresEtCentiemes centiemes(",");
    for (int m = -2000; m <= 70000; m += 23) {
        TypeDuree d;
        ASSERT_FALSE(hm.Analyser(hm.Formater(Minutes(m)), d)) << qPrintable(hm.Formater(Minutes(m)));
        EXPECT_EQ(d.EnUnites(1440), m);
        ASSERT_FALSE(hms.Analyser(hms.Formater(Secondes(m * 61)), d))
            << qPrintable(hms.Formater(Secondes(m * 61)));
        EXPECT_EQ(d.EnUnites(86400), m * 61);
        if (m >= 0 && m < 6000) {
            ASSERT_FALSE(centiemes.Analyser(centiemes.Formater(Minutes(m)), d));
            EXPECT_EQ(d.EnUnites(1440), m);
        }
    }
}

} // namespace cas_DureeTest
