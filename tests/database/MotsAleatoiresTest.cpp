#include "database/MotsAleatoires.h"

#include <gtest/gtest.h>

#include <QtCore/QSet>
#include <numeric>

namespace cas_MotsAleatoiresTest {

const QString Voyelles = QStringLiteral("aeiou");
// Last letters of the vowel groups: an uncut word ends with one of them.
const QString FinsDeVoyelles = QStringLiteral("aeiuon");

// The properties every word has, whatever its limit: letters of the groups only, "h" only first,
// a doubled consonant only after a vowel.
void VerifierForme(const QString& mot) {
    for (qsizetype i = 0; i < mot.size(); ++i) {
        ASSERT_TRUE(mot[i] >= u'a' && mot[i] <= u'z') << mot.toStdString();
        if (mot[i] == u'h') {
            ASSERT_TRUE(i == 0 || mot[i - 1] == u'c') << mot.toStdString(); // "ch"
        }
        // "nn" comes from a vowel group ending in "n" and the consonant "n", without doubling.
        if (i >= 1 && mot[i] == mot[i - 1] && !Voyelles.contains(mot[i]) && mot[i] != u'n') {
            ASSERT_TRUE(QStringLiteral("cfgprst").contains(mot[i])) << mot.toStdString();
            ASSERT_TRUE(i >= 2 && Voyelles.contains(mot[i - 2])) << mot.toStdString();
        }
    }
}

TEST(RandomMot, TableDesGroupes) {
    const auto groupes = TRandomMot::Groupes();
    ASSERT_EQ(groupes.size(), 55u);
    const auto somme = [](auto debut, auto fin) {
        return std::accumulate(debut, fin, 0, [](int s, const TypeLem& l) { return s + l.Poids; });
    };
    EXPECT_EQ(somme(groupes.begin(), groupes.begin() + 15), 61144);
    EXPECT_EQ(somme(groupes.begin() + 15, groupes.end()), 226315);
    EXPECT_EQ(somme(groupes.begin(), groupes.end()), 287459);
    // Order: a weighted pick walks the table from its start.
    const struct {
        int C;
        const char* groupe;
    } cas[] = {
        {0, "a"},      {20589, "a"},   {20590, "e"},   {30986, "e"},   {30987, "en"}, {61052, "eu"},
        {61053, "oi"}, {61143, "oi"},  {61144, "r"},   {99696, "r"},   {99697, "d"},  {135682, "d"},
        {135683, "c"}, {248374, "tr"}, {248375, "h"},  {252941, "h"},  {252942, "g"}, {287420, "w"},
        {287421, "x"}, {287450, "x"},  {287451, "kr"}, {287458, "kr"},
    };
    for (const auto& c : cas)
        EXPECT_STREQ(groupes[TRandomMot::IndiceGroupe(c.C)].Texte, c.groupe) << c.C;
    EXPECT_STREQ(groupes[28].Texte, "h");
    EXPECT_STREQ(groupes[33].Texte, "cr");
}

TEST(RandomMot, LongueurBorneeEtMotsCoupes) {
    // LongueurMax, shortest word seen allowed, whether words are cut.
    for (int max : {2, 3, 8, 16}) {
        TRandomMot generateur(1234u + max);
        int coupes = 0;
        int pleins = 0;
        for (int n = 0; n < 3000; ++n) {
            const QString mot = generateur.Mot(max);
            VerifierForme(mot);
            ASSERT_FALSE(mot.isEmpty());
            ASSERT_LE(mot.size(), max) << mot.toStdString();
            if (mot.size() == max) {
                // A word of exactly the limit is kept whole: it ends after a vowel group.
                ASSERT_TRUE(FinsDeVoyelles.contains(mot.back())) << mot.toStdString();
                ++pleins;
            }
            if (mot.size() == max - 1 && !FinsDeVoyelles.contains(mot.back())) ++coupes;
            // An uncut word has at least two letters (it ends past a target of at least 1).
            if (mot.size() < max - 1 || max == 2) {
                ASSERT_GE(mot.size(), max == 2 ? 1 : 2);
            }
        }
        // Long words are cut to LongueurMax - 1 characters.
        EXPECT_GT(coupes, 0) << max;
        EXPECT_GT(pleins, 0) << max;
    }
}

TEST(RandomMot, SansLimiteLesMotsNeSontPasCoupes) {
    for (int max : {0, -1, -100}) {
        TRandomMot generateur(99u);
        int plusDe16 = 0;
        for (int n = 0; n < 3000; ++n) {
            const QString mot = generateur.Mot(max);
            VerifierForme(mot);
            ASSERT_GE(mot.size(), 2) << mot.toStdString();
            ASSERT_TRUE(FinsDeVoyelles.contains(mot.back())) << mot.toStdString();
            if (mot.size() > 16) ++plusDe16;
        }
        // The target length follows a normal law of mean 9.6 and deviation 4.8: not bounded.
        EXPECT_GT(plusDe16, 0);
    }
}

TEST(RandomMot, LimiteUnDonneUneLettre) {
    // Every word is cut; a limit of 1 still gives a one-letter word, never an empty one.
    TRandomMot generateur(7u);
    QSet<QChar> premieres;
    for (int n = 0; n < 2000; ++n) {
        const QString mot = generateur.Mot(1);
        ASSERT_EQ(mot.size(), 1);
        premieres.insert(mot[0]);
    }
    // The first group is drawn from the whole table: vowels and consonants (and "h") open words.
    EXPECT_TRUE(premieres.contains(u'a'));
    EXPECT_TRUE(premieres.contains(u'r'));
    EXPECT_TRUE(premieres.contains(u'h'));
}

TEST(RandomMot, GraineEtGenerateurDuThread) {
    TRandomMot a(42u);
    TRandomMot b(42u);
    TRandomMot c(43u);
    QStringList motsA, motsB, motsC;
    for (int n = 0; n < 50; ++n) {
        motsA << a.Mot(16);
        motsB << b.Mot(16);
        motsC << c.Mot(16);
    }
    EXPECT_EQ(motsA, motsB);
    EXPECT_NE(motsA, motsC);

    TRandomMot::Semer(42u);
    QStringList motsThread;
    for (int n = 0; n < 50; ++n) {
        QString mot;
        TRandomMot::GenererMot(16, mot);
        motsThread << mot;
    }
    EXPECT_EQ(motsThread, motsA);
    TRandomMot::Semer(42u);
    EXPECT_EQ(TRandomMot::GenererMot(16), motsA.front());
}

TEST(RandomMot, FrequencesDesPremieresLettres) {
    // The first group follows the weights of the whole table: "a" opens about 7.2 % of the words,
    // "r" (with "r...") about 13.4 %, "h" about 1.6 %.
    TRandomMot generateur(2024u);
    const int n = 40000;
    int a = 0, h = 0, kr = 0;
    for (int i = 0; i < n; ++i) {
        const QString mot = generateur.Mot(0);
        if (mot.startsWith(u'a') && !mot.startsWith(QStringLiteral("au")) &&
            !mot.startsWith(QStringLiteral("ai")) && !mot.startsWith(QStringLiteral("an")))
            ++a;
        if (mot.startsWith(u'h')) ++h;
        if (mot.contains(QStringLiteral("kr"))) ++kr;
    }
    EXPECT_NEAR(double(a) / n, 20590.0 / 287459, 0.006);
    EXPECT_NEAR(double(h) / n, 4567.0 / 287459, 0.003);
    EXPECT_LT(kr, 40); // weight 8 of 226315 among the consonants
}

} // namespace cas_MotsAleatoiresTest
