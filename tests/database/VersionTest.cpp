#include "database/Version.h"

#include <gtest/gtest.h>

namespace cas_VersionTest {

TypeVersion Version(std::uint32_t n1, std::uint32_t n2, std::uint32_t n3, std::uint32_t n4,
                    const QString& nom = QStringLiteral("ZEF")) {
    TypeVersion v;
    v.Initialiser();
    v.AffecterNom(nom);
    v.N1 = n1;
    v.N2 = n2;
    v.N3 = n3;
    v.N4 = n4;
    return v;
}

TEST(Version, VersionDuProgramme) {
    const TypeVersion v = VersionProgramme();
    EXPECT_EQ(v.LireNom(), QStringLiteral("ZEF"));
    EXPECT_EQ(v.N1, 15u);
    EXPECT_EQ(v.N2, 0u);
    EXPECT_EQ(v.N3, 2u);
    EXPECT_EQ(v.N4, 0u);
    // The record is zeroed before the code is set: its file form is fully determined.
    QByteArray attendu(272, '\0');
    attendu[0] = 3;
    attendu[1] = 'Z';
    attendu[2] = 'E';
    attendu[3] = 'F';
    attendu[256] = 15;
    attendu[264] = 2;
    EXPECT_EQ(v.EnOctets(), attendu);

    TypeVersion sale;
    std::memset(static_cast<void*>(&sale), 0x5A, sizeof sale);
    VersionProgramme(sale);
    EXPECT_EQ(sale.EnOctets(), attendu);

    EXPECT_EQ(TexteNumeriqueVersionProgramme(), QStringLiteral("15.0.2.0"));
    EXPECT_EQ(TexteNumeriqueVersion(Version(16, 1, 22, 7)), QStringLiteral("16.1.22.7"));
}

TEST(Version, ComparaisonsSurLesPremiersNombres) {
    const TypeVersion programme = VersionProgramme();
    // The product code is never compared.
    EXPECT_TRUE(Version(15, 0, 2, 0, QStringLiteral("AUTRE")).Egales(programme, 4));
    EXPECT_TRUE(Version(14, 9, 9, 9).EstInferieure(programme, 1));
    EXPECT_TRUE(Version(15, 0, 1, 9).EstInferieure(programme, 3));
    EXPECT_FALSE(Version(15, 0, 1, 9).EstInferieure(programme, 2));
    EXPECT_TRUE(Version(15, 0, 1, 9).EstInferieureOuEgale(programme, 2));
    EXPECT_FALSE(programme.EstInferieure(programme, 4));
    EXPECT_TRUE(programme.EstInferieureOuEgale(programme, 4));
    EXPECT_FALSE(programme.Egales(programme, 0));
    EXPECT_FALSE(programme.EstInferieureOuEgale(programme, 0));
}

struct CasNom {
    std::uint32_t N1, N2, N3, N4;
    int n;
    const char* Nom;
    const char* Attendu;
};

TEST(Version, NomsDeVersion) {
    const CasNom cas[] = {
        {15, 0, 2, 0, 4, "", "ZEF 2009 - 0.2.0"},
        {15, 0, 2, 0, 3, "", "ZEF 2009 - 0.2"},
        {15, 0, 2, 0, 2, "", "ZEF 2009 - 0"},
        {15, 0, 2, 0, 1, "", "ZEF 2009"},
        {16, 1, 0, 0, 4, "", "ZEF 2009 - 1.0.0"},
        {11, 3, 1, 4, 4, "", "ZEF 2005 - 3.1.4"},
        {12, 0, 0, 0, 1, "", "ZEF 2006"},
        {13, 0, 0, 0, 1, "", "ZEF 2007"},
        {14, 2, 0, 0, 2, "Produit", "Produit 2008 - 2"},
        {10, 0, 2, 0, 4, "", "10.0.2.0"},
        {10, 0, 2, 0, 1, "", "10"},
        {9, 5, 1, 0, 2, "Produit", "9.5"},
    };
    for (const CasNom& c : cas) {
        SCOPED_TRACE(c.Attendu);
        EXPECT_EQ(NomVersion(Version(c.N1, c.N2, c.N3, c.N4), c.n, QString::fromUtf8(c.Nom)),
                  QString::fromUtf8(c.Attendu));
    }
}

TEST(Version, TexteNumeriqueSurNNombres) {
    const TypeVersion v = VersionProgramme();
    EXPECT_EQ(v.EnTexte(false, 4, {}), QStringLiteral("15.0.2.0"));
    EXPECT_EQ(v.EnTexte(false, 2, {}), QStringLiteral("15.0"));
    EXPECT_EQ(v.EnTexte(true, 3, QStringLiteral("version")), QStringLiteral("ZEF version 15.0.2"));
}

TEST(Version, TextesDeProduit) {
    const TInfosProduit infos{QStringLiteral("Emploi du temps"), QStringLiteral("EDT"), true};
    EXPECT_EQ(TexteProduitProgramme(infos, true, false, 4), QStringLiteral("Emploi du temps 2009 - 0.2.0"));
    EXPECT_EQ(TexteProduitProgramme(infos, false, true, 1), QStringLiteral("EDT VS 2009"));
    EXPECT_EQ(TexteProduitProgramme(infos, false, true, 0), QStringLiteral("EDT VS"));
    EXPECT_EQ(TexteProduit(Version(16, 1, 2, 3), infos, false, false, 3), QStringLiteral("EDT 2009 - 1.2"));
    // The suffix needs both the request and the edition.
    const TInfosProduit sansEdition{QStringLiteral("Emploi du temps"), QStringLiteral("EDT"), false};
    EXPECT_EQ(TexteProduitProgramme(sansEdition, false, true, 2), QStringLiteral("EDT 2009 - 0"));
    // Trimmed of blanks: no product name at all leaves only the year.
    EXPECT_EQ(TexteProduitProgramme(TInfosProduit{}, false, false, 1), QStringLiteral("2009"));
}

struct CasLecture {
    const char* Texte;
    std::uint32_t N1, N2, N3, N4;
};

TEST(Version, LireVersionTexte) {
    // Each case starts from 1.1.1.1 under another code.
    const CasLecture cas[] = {
        {"15.0.2.0", 15, 0, 2, 0},
        {"16.3.7.9", 16, 3, 7, 9},
        {"15.0.2", 15, 0, 2, 1},     // the revision keeps its value
        {"15.x.2.0", 15, 0, 2, 0},   // default of the second position
        {"a.b.c.d", 15, 0, 2, 0},    // every default
        {"9.8.7.6.5.4", 9, 8, 7, 6}, // parts after the fourth are ignored
        {"", 1, 1, 1, 1},            // only the product code
        {"12", 12, 1, 1, 1},
        {"12.", 12, 1, 1, 1},
        {"12..5", 12, 0, 5, 1},
    };
    for (const CasLecture& c : cas) {
        SCOPED_TRACE(c.Texte);
        TypeVersion v = Version(1, 1, 1, 1, QStringLiteral("AUTRE"));
        LireVersionTexte(QString::fromLatin1(c.Texte), v);
        EXPECT_EQ(v.LireNom(), QStringLiteral("ZEF"));
        EXPECT_EQ(v.N1, c.N1);
        EXPECT_EQ(v.N2, c.N2);
        EXPECT_EQ(v.N3, c.N3);
        EXPECT_EQ(v.N4, c.N4);
    }
}

} // namespace cas_VersionTest
