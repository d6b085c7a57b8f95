// Terms and half-years of a school year, counted in working weeks.
#include "model/calendrier/DecoupageAnnee.h"

#include <gtest/gtest.h>
#include <initializer_list>

namespace cas_DecoupageAnneeTest {

TDomaine SemainesDecoupees(int debut, int fin) {
    TDomaine d{};
    TDomaine::InclureIntervalle(d, debut, fin);
    return d;
}

TDomaine Feriees(std::initializer_list<int> semaines) {
    TDomaine d{};
    for (const int s : semaines)
        TDomaine::Inclure(d, s);
    return d;
}

struct CasTrimestres {
    int N;
    TDomaine feriees;
    std::uint32_t A;
    int fins[2]; // last weeks of T1 and T2
    std::uint32_t numerateurs[3];
};

TEST(DecoupageAnnee, TermsTakeTheirWorkingWeeksAndTheFirstOnesTheRemainder) {
    const CasTrimestres cas[] = {
        {36, Feriees({}), 36, {12, 24}, {12, 12, 12}},
        // Holiday weeks 8 and 9 lengthen the first term.
        {36, Feriees({8, 9}), 36, {14, 26}, {12, 12, 12}},
        // 12 + 12 reaches 20 working weeks: 6 each, the third the rest.
        {20, Feriees({}), 20, {6, 12}, {7, 7, 6}},
        {36, Feriees({}), 35, {12, 24}, {12, 12, 11}},
    };
    for (const CasTrimestres& c : cas) {
        const TDecoupageAnnee d = DecouperAnneeEnTrimestres(c.N, c.feriees, c.A);
        ASSERT_EQ(d.Periodes.size(), 3u);
        EXPECT_EQ(TDomaine::EnTexte(d.Periodes[0]), TDomaine::EnTexte(SemainesDecoupees(1, c.fins[0])))
            << c.N;
        EXPECT_EQ(TDomaine::EnTexte(d.Periodes[1]),
                  TDomaine::EnTexte(SemainesDecoupees(c.fins[0] + 1, c.fins[1])))
            << c.N;
        EXPECT_EQ(TDomaine::EnTexte(d.Periodes[2]), TDomaine::EnTexte(SemainesDecoupees(c.fins[1] + 1, c.N)))
            << c.N;
        EXPECT_EQ(d.Numerateurs,
                  (std::vector<std::uint32_t>{c.numerateurs[0], c.numerateurs[1], c.numerateurs[2]}));
    }
}

TEST(DecoupageAnnee, HalfYearsTakeEighteenWorkingWeeksOrHalfTheYear) {
    // 30 working weeks: 18 in S1.
    TDecoupageAnnee d = DecouperAnneeEnSemestres(30, Feriees({}), 35);
    EXPECT_EQ(TDomaine::EnTexte(d.Periodes[0]), QStringLiteral("[1..18]"));
    EXPECT_EQ(TDomaine::EnTexte(d.Periodes[1]), QStringLiteral("[19..30]"));
    EXPECT_EQ(d.Numerateurs, (std::vector<std::uint32_t>{18, 17}));
    // A holiday week inside S1 pushes its end.
    d = DecouperAnneeEnSemestres(30, Feriees({5}), 30);
    EXPECT_EQ(TDomaine::EnTexte(d.Periodes[0]), QStringLiteral("[1..19]"));
    // 16 working weeks: S1 holds 8.
    d = DecouperAnneeEnSemestres(16, Feriees({}), 16);
    EXPECT_EQ(TDomaine::EnTexte(d.Periodes[0]), QStringLiteral("[1..8]"));
    EXPECT_EQ(TDomaine::EnTexte(d.Periodes[1]), QStringLiteral("[9..16]"));
}

} // namespace cas_DecoupageAnneeTest
