#include "core/ChaineCourte.h"

#include <QtCore/QtEndian>
#include <cstring>
#include <gtest/gtest.h>

namespace cas_ChaineCourteTest {

template <class T> QByteArray Octets(const T& valeur) {
    return QByteArray(reinterpret_cast<const char*>(&valeur), sizeof(T));
}

TEST(ChaineCourteTest, TaillesDesTypes) {
    EXPECT_EQ(sizeof(TypeChaineCourte1), 4u);
    EXPECT_EQ(sizeof(TypeChaineCourte30), 62u);
    EXPECT_EQ(sizeof(TypeChaineCourte160), 322u);
    EXPECT_EQ(sizeof(TypeChaineCourte255), 512u);
    EXPECT_EQ(sizeof(TypeChaineCourte3Ansi), 4u);
    EXPECT_EQ(sizeof(ChaineAnsi255), 256u);
    EXPECT_EQ(sizeof(TypeVersion), 272u);
}

TEST(ChaineCourteTest, FormeEnMemoire) {
    TypeChaineCourte5 s{};
    s = QString::fromUtf8("aé");
    EXPECT_EQ(Octets(s).toHex(), QByteArray("02006100e900000000000000"));
    EXPECT_EQ(s.VersChaine(), QString::fromUtf8("aé"));
    EXPECT_EQ(s.Caractere(2), u'é');

    TypeChaineCourte5 vide;
    std::memset(&vide, 0x5A, sizeof vide);
    vide.DepuisChaine("");
    EXPECT_EQ(Octets(vide), QByteArray(12, '\0'));
    EXPECT_EQ(QString(vide), "");
}

TEST(ChaineCourteTest, AffectationCoupeEtRemetAZero) {
    const QString trenteEtUn = QString(30, u'x') + u'y';
    TypeChaineCourte30 s{};
    s = trenteEtUn;
    EXPECT_EQ(s.Longueur, 30);
    EXPECT_EQ(s.VersChaine(), QString(30, u'x'));

    TypeChaineCourte10 long_{}, court{};
    long_ = QString("abcdef");
    long_ = QString("ab");
    court = QString("ab");
    EXPECT_EQ(long_.Longueur, 2);
    EXPECT_TRUE(long_.Egal(court));
    EXPECT_EQ(Octets(long_), Octets(court));
}

TEST(ChaineCourteTest, Comparaisons) {
    TypeChaineCourte5 a{}, b{};
    a = QString("ab");
    b = QString("ab");
    EXPECT_TRUE(a == b);
    b.AffecterCaractere(4, u'z'); // beyond the length: the text is the same, the bytes are not
    EXPECT_FALSE(a.Egal(b));
    EXPECT_TRUE(a.Different(b));
    EXPECT_TRUE(a.EgalChaine("ab"));
    EXPECT_TRUE(b.EgalChaine("ab"));
    EXPECT_TRUE(a.DifferentChaine("AB")); // case-sensitive
    EXPECT_TRUE(a == QString("ab"));
    EXPECT_EQ(a + QString("c"), "abc");
    EXPECT_EQ(QString("c") + a, "cab");
    EXPECT_EQ(a.ConcatenerChaine("!"), "ab!");
    EXPECT_EQ(a.ConcatenerAChaine("!"), "!ab");
}

TEST(ChaineCourteTest, LongueurAbimeeRefusee) {
    TypeChaineCourte5 s{};
    s.Longueur = 6;
    try {
        (void)s.VersChaine();
        FAIL() << "pas d'exception";
    } catch (const EChaineCourte& e) {
        EXPECT_EQ(e.message(),
                  QString::fromUtf8(
                      "Une chaîne courte de taille 6 ne peut être traitée en tant que TypeChaineCourte5"));
    }
    EXPECT_THROW((void)s.EgalChaine("ab"), EChaineCourte);
}

TEST(ChaineCourteTest, ConversionParTaille) {
    TypeChaineCourte255 grand{};
    grand = QString("grand");
    EXPECT_EQ(ChaineCourteVersChaineParTaille(&grand, 512), "grand");
    TypeChaineCourte1 petit{};
    petit = QString("p");
    EXPECT_EQ(ChaineCourteVersChaineParTaille(&petit, 4), "p");
    for (int taille : {2, 514, 63, 0, -4}) {
        try {
            ChaineCourteVersChaineParTaille(&grand, taille);
            FAIL() << taille;
        } catch (const EChaineCourte& e) {
            EXPECT_EQ(e.message(),
                      QString::fromUtf8("Taille incorrecte pour une chaîne courte (%1)").arg(taille));
        }
    }
}

TEST(ChaineCourteTest, FormeAnsi) {
    TypeChaineCourte6Ansi a{};
    a.DepuisChaine(QString::fromUtf8("é€Āxyzw"));
    EXPECT_EQ(Octets(a).toHex(), QByteArray("06e9803f78797a"));
    EXPECT_EQ(a.VersChaine(), QString::fromUtf8("é€?xyz"));
    EXPECT_EQ(a.VersAnsiString(), QByteArray("\xe9\x80?xyz"));

    TypeChaineCourte6Ansi b{};
    b.DepuisAnsiString("ab");
    EXPECT_EQ(Octets(b).toHex(), QByteArray("02616200000000"));
    // Read into the UTF-16 form of the same length.
    const TypeChaineCourte6 u = VersChaineCourte(a);
    EXPECT_EQ(u.Longueur, 6);
    EXPECT_EQ(u.VersChaine(), QString::fromUtf8("é€?xyz"));

    TypeChaineCourte3Ansi abime{};
    abime.Longueur = 4;
    try {
        (void)abime.VersChaine();
        FAIL();
    } catch (const EChaineCourte& e) {
        EXPECT_EQ(
            e.message(),
            QString::fromUtf8(
                "Une chaîne courte ANSI de taille 4 ne peut être traitée en tant que TypeChaineCourte3Ansi"));
    }
}

TEST(ChaineCourteTest, DepuisChaineAnsiDeToutesLongueurs) {
    TypeChaineCourte40Ansi source{};
    source.DepuisChaine(QString::fromUtf8("Élève de 6ème"));
    TypeChaineCourte5 cible{};
    cible.DepuisChaineAnsi(source); // decoded, then cut at 5
    EXPECT_EQ(cible.VersChaine(), QString::fromUtf8("Élève"));

    TypeChaineCourte3Ansi abime{};
    abime.Longueur = 200; // never read beyond the declared 3 bytes
    abime.DepuisAnsiString("xyz");
    abime.Longueur = 200;
    cible.DepuisChaineAnsi(abime);
    EXPECT_EQ(cible.VersChaine(), "xyz");
}

TEST(ChaineCourteTest, ChaineAnsi255) {
    const ChaineAnsi255 c = ChaineVersChaineAnsi255(QString(300, u'a'));
    EXPECT_EQ(c.Longueur, 255);
    EXPECT_EQ(ChaineAnsi255VersChaine(c), QString(255, u'a'));
    const ChaineAnsi255 zef = ChaineVersChaineAnsi255("Zef");
    EXPECT_EQ(zef + QString("!"), "Zef!");
    EXPECT_EQ(QString("!") + zef, "!Zef");
    EXPECT_TRUE(zef == QString("Zef"));
    EXPECT_TRUE(zef != QString("ZEF"));
}

TEST(ChaineCourteTest, TypeVersionEnTexteEtOctets) {
    TypeVersion v;
    std::memset(&v, 0x77, sizeof v);
    v.Initialiser();
    EXPECT_EQ(Octets(v), QByteArray(272, '\0'));
    v.AffecterNom("ZEF");
    v.N1 = 15;
    v.N2 = 0;
    v.N3 = 2;
    v.N4 = 0;
    EXPECT_EQ(v.LireNom(), "ZEF");
    EXPECT_EQ(v.EnTexte(true, 3, "version"), "ZEF version 15.0.2");
    EXPECT_EQ(v.EnTexte(false, 4, "version"), "15.0.2.0");
    EXPECT_EQ(v.EnTexte(true, 0, "version"), "ZEF version ");
    EXPECT_EQ(v.EnTexte(true, 1, "v"), "ZEF v 15");

    const QByteArray octets = v.EnOctets();
    ASSERT_EQ(octets.size(), 272);
    EXPECT_EQ(octets.left(4), QByteArray("\x03ZEF"));
    EXPECT_EQ(octets.mid(256).toHex(), QByteArray("0f000000000000000200000000000000"));
    EXPECT_EQ(octets, Octets(v));
    TypeVersion relue{};
    EXPECT_TRUE(relue.DepuisOctets(octets));
    EXPECT_EQ(Octets(relue), octets);
    EXPECT_FALSE(relue.DepuisOctets(octets.left(271)));

    TypeVersion sansNom{};
    sansNom.N1 = 7;
    EXPECT_EQ(sansNom.EnTexte(true, 2, "version"), "7.0");
}

TEST(ChaineCourteTest, TypeVersionComparaisons) {
    TypeVersion a{}, b{};
    a.N1 = 15, a.N2 = 0, a.N3 = 2, a.N4 = 0;
    b = a;
    for (int n = 1; n <= 4; ++n) {
        EXPECT_TRUE(a.EstInferieureOuEgale(b, n)) << n;
        EXPECT_TRUE(a.Egales(b, n)) << n;
        EXPECT_FALSE(a.EstInferieure(b, n)) << n;
    }
    b.N3 = 3;
    EXPECT_FALSE(a.EstInferieure(b, 0));
    EXPECT_FALSE(a.EstInferieureOuEgale(b, 0));
    EXPECT_FALSE(a.Egales(b, 0));
    EXPECT_FALSE(a.EstInferieure(b, 2));
    EXPECT_TRUE(a.EstInferieure(b, 3));
    EXPECT_TRUE(a.Egales(b, 2));
    EXPECT_FALSE(a.Egales(b, 3));

    EXPECT_TRUE(a.EstInferieureA(15, 0, 3, 0, 3));
    EXPECT_FALSE(a.EstInferieureA(15, 0, 2, 0, 3));
    EXPECT_TRUE(a.EstInferieureA(16, 0, 0, 0, 1));
    EXPECT_FALSE(a.EstInferieureA(14, 9, 9, 9, 4)); // the first differing number decides
    EXPECT_TRUE(a.EgaleA(15, 0, 9, 9, 2));
    EXPECT_TRUE(a.EstInferieureOuEgaleA(15, 0, 2, 0, 4));
    EXPECT_FALSE(a.EstInferieureOuEgaleA(15, 0, 1, 9, 4));
    // Numbers compare unsigned.
    TypeVersion grand{};
    grand.N1 = 0x80000000u;
    EXPECT_TRUE(a.EstInferieure(grand, 1));

    EXPECT_TRUE(a.EstInferieureOuEgaleATableau({15, 0, 2}));
    EXPECT_TRUE(a.EstInferieureOuEgaleATableau({15, 1}));
    EXPECT_FALSE(a.EstInferieureOuEgaleATableau({14}));
    EXPECT_FALSE(a.EstInferieureOuEgaleATableau({}));
    EXPECT_TRUE(a.EstInferieureOuEgaleATableau({15, 0, 2, 0, 0})); // at most 4 levels
}

TEST(ChaineCourteTest, PetitesConversions) {
    EXPECT_EQ(TMethodesConversionChaine::BooleenVersChaine(true), "vrai");
    EXPECT_EQ(TMethodesConversionChaine::BooleenVersChaine(false), "faux");

    struct Cas {
        std::uint8_t b, decale, ramene;
    };
    const Cas cas[] = {{0, 1, 0}, {1, 2, 0}, {2, 3, 1},    {4, 5, 3},
                       {5, 0, 4}, {6, 0, 0}, {0x82, 3, 1}, {0xFF, 0, 0}};
    for (const Cas& c : cas) {
        EXPECT_EQ(DecalerGenreDeUn(c.b), c.decale) << int(c.b);
        EXPECT_EQ(RamenerGenreDeUn(c.b), c.ramene) << int(c.b);
    }
    EXPECT_EQ(TMethodesChoixFrequencePlace::VersEntier(200), 200);
    EXPECT_EQ(TMethodesChoixFrequencePlace::DepuisEntier(0x1234), 0x34);
}

TEST(ChaineCourteTest, RemplacerAnsi) {
    struct Cas {
        QByteArray texte, ancien, nouveau;
        int drapeaux;
        QByteArray attendu;
    };
    const Cas cas[] = {
        {"a-b-c", "-", "+", 0, "a+b-c"},
        {"a-b-c", "-", "+", 1, "a+b+c"},
        {"Abc abc ABC", "abc", "x", 3, "x x x"},
        {"Abc abc ABC", "abc", "x", 2, "x abc ABC"},
        {"Abc abc", "abc", "x", 1, "Abc x"},
        {"\xc9t\xe9 \xe9T\xc9", "\xe9t\xe9", "E", 3, "E E"}, // accented letters upper-cased too
        {"aaa", "aa", "b", 1, "ba"},
        {"abc", "", "x", 1, "abc"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(RemplacerAnsi(c.texte, c.ancien, c.nouveau, c.drapeaux), c.attendu)
            << c.texte.toStdString();
    EXPECT_EQ(MajusculesAnsiAscii("abz \xe9\xff{"), QByteArray("ABZ \xe9\xff{"));
}

} // namespace cas_ChaineCourteTest
