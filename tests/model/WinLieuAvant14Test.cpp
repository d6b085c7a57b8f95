// The places of birth of bases before version 14: their reading, and their conversion into the towns of
// birth of the students read from the same base.
#include "model/eleves/WinLieuAvant14.h"

#include "BaseElevesTest.h"

#include "core/ResultatParCode.h"
#include "model/eleves/WinVille.h"

#include <gtest/gtest.h>

namespace cas_WinLieuAvant14Test {

using namespace testeleves;

const TypeVersion Version13 = VersionTest(13, 5);

QByteArray Lieu(std::uint32_t ident, const QByteArray& nom, std::uint32_t pays) {
    QByteArray r(int(TailleArticleFichierLieu), '\0');
    EcrireU32Test(r, 0, ident);
    EcrireAnsiTest(r, 4, nom);
    EcrireU32Test(r, 36, pays);
    return r;
}

// A student in the layout of version 13.5 (448 bytes): names, place of birth, default regimes.
QByteArray Eleve13(std::uint32_t ident, const QByteArray& nom, std::uint32_t lieu) {
    QByteArray r(448, '\0');
    EcrireU32Test(r, 0, ident);
    EcrireAnsiTest(r, 4, nom);
    EcrireAnsiTest(r, 30, "Zoe");
    EcrireU32Test(r, 136, lieu);
    EcrireU32Test(r, 160, 1);
    EcrireU32Test(r, 164, 1);
    return r;
}

// Reads a section; the details of the records it reported.
QStringList Lire(TNetXi& t, const QByteArray& section) {
    try {
        LireSectionTest(t, section);
    } catch (const ExceptionZef&) {
    }
    QStringList details;
    for (const TArticleSignale& s : t.DernierBilan().Signales)
        details << s.Detail;
    return details;
}

class LieuAvant14Test : public ::testing::Test {
protected:
    void SetUp() override {
        InstallerServices();
        AffectationVilleNaissanceEleves() = {};
        b.base.Enregistrer(*villes); // the real town table in place of the stand-in
        b.base.Enregistrer(*lieux);
        b.eleves.AffecterVersionLue(Version13);
    }
    void TearDown() override { AffectationVilleNaissanceEleves() = {}; }

    std::uint32_t CreerVille(const QString& nom, const QString& departement) {
        IResultatParCode r;
        return villes->CreerVille(nom, departement, r) ? villes->Handle()->XiNumeroCourant() : 0;
    }
    std::uint32_t VilleNaissance(std::uint32_t ident) {
        const std::uint32_t n = b.eleves.NumeroDEleveParIdent(ident);
        EXPECT_NE(n, 0u) << ident;
        return b.eleves.Article(n).VilleNaissance;
    }

    BaseEleves b;
    std::unique_ptr<TNetVille> villes = TNetVille::CreerTable(b.base, VersionProgramme(), -1);
    std::unique_ptr<TNetLieuAvant14> lieux = TNetLieuAvant14::CreerTable(b.base, Version13, -1);
};

TEST_F(LieuAvant14Test, TheTableExistsOnlyForVersionsBefore14) {
    const struct {
        TypeVersion version;
        bool existe;
    } cas[] = {
        {VersionTest(10), true},  {VersionTest(13, 0, 2), true},  {VersionTest(13, 99, 99, 99), true},
        {VersionTest(14), false}, {VersionTest(14, 0, 1), false}, {VersionTest(15, 2), false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.version.N1 * 1000 + c.version.N2);
        EXPECT_EQ(TNetLieuAvant14::ClassePourVersion(c.version),
                  c.existe ? QStringLiteral("TNetLieuAvant14") : QString());
        EXPECT_EQ(TNetLieuAvant14::CreerTable(b.base, c.version, -1) != nullptr, c.existe);
    }
}

TEST_F(LieuAvant14Test, ReadsTheOlderRecordsWithTheirCountry) {
    QByteArray longue = Lieu(4, QByteArray(30, 'x'), 0);
    longue[4] = char(0xFF); // a length byte beyond the 30 characters of the name
    const QStringList details =
        Lire(*lieux, SectionTest(9, {Lieu(1, "Lyon", 0), Lieu(2, "Villeurbanne (69)", 2), Lieu(3, "LYON", 0),
                                     longue, Lieu(5, "Bron", 99)}));
    // Two places of the same name (letter case aside) are both kept.
    ASSERT_EQ(lieux->Nombre(), 5u);
    const auto article = [&](std::uint32_t ident) {
        return lieux->Article(lieux->NumeroDeLieuParIdent(ident));
    };
    EXPECT_EQ(article(2).Nom.VersChaine(), QStringLiteral("Villeurbanne (69)"));
    std::uint32_t pays2 = 0;
    ASSERT_TRUE(b.pays.NumeroDIdent(2, pays2));
    EXPECT_EQ(article(2).Pays, pays2);
    EXPECT_EQ(article(3).Nom.VersChaine(), QStringLiteral("LYON"));
    EXPECT_EQ(article(4).Nom.VersChaine(), QString(30, QLatin1Char('x')));
    // A country that does not exist is reported and left out.
    EXPECT_EQ(article(5).Pays, 0u);
    ASSERT_EQ(details.size(), 1);
    EXPECT_FALSE(details[0].isEmpty());
    EXPECT_EQ(lieux->NumeroDeLieuParIdent(42), 0u);
    EXPECT_TRUE(lieux->ChercherLieuParIdent(3));
    EXPECT_EQ(lieux->Courant().Nom.VersChaine(), QStringLiteral("LYON"));
    EXPECT_FALSE(lieux->ChercherLieuParIdent(42));
}

TEST_F(LieuAvant14Test, PlacesBecomeTownsOfBirthOfTheirStudents) {
    // Town names compare as the town index does: letter case ignored, the department code in its
    // normal form ("69" is the town of "069").
    const std::uint32_t lyon = CreerVille(QStringLiteral("LYON"), QString());
    const std::uint32_t villeurbanne = CreerVille(QStringLiteral("Villeurbanne"), QStringLiteral("69"));
    ASSERT_TRUE(lyon != 0 && villeurbanne != 0);
    Lire(*lieux, SectionTest(9, {Lieu(1, "Lyon", 0), Lieu(2, "Villeurbanne (69)", 0), Lieu(3, "lyon", 0),
                                 Lieu(4, "Bron (69)", 0), Lieu(5, "Saint-Priest", 0), Lieu(6, "", 0)}));
    ASSERT_EQ(lieux->Nombre(), 6u);
    const QStringList erreurs =
        Lire(b.eleves, SectionTest(20, {Eleve13(10, "A", 1), Eleve13(11, "B", 1), Eleve13(12, "C", 2),
                                        Eleve13(13, "D", 3), Eleve13(14, "E", 4), Eleve13(15, "F", 6),
                                        Eleve13(16, "G", 77), Eleve13(17, "H", 0)}));
    EXPECT_TRUE(erreurs.isEmpty()) << erreurs.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(b.eleves.Nombre(), 8u);
    // A student collected twice is held once; a collected student that does not exist is skipped.
    lieux->MemoriserLieuEleve(1, 10);
    b.eleves.MemoriserLieuEleve(4, 999);

    ConvertirLieuxEleves(b.base);

    // Bron is created with its department; Saint-Priest, which no student names, is not.
    ASSERT_EQ(villes->NombreVilles(), 3u);
    ASSERT_TRUE(villes->ChercherVille(QStringLiteral("Bron"), QStringLiteral("069")));
    const std::uint32_t bron = villes->Handle()->XiNumeroCourant();
    const struct {
        std::uint32_t eleve, ville;
    } attendus[] = {{10, lyon}, {11, lyon}, {12, villeurbanne}, {13, lyon}, {14, bron}, {15, 0},
                    {16, 0},    {17, 0}};
    for (const auto& a : attendus)
        EXPECT_EQ(VilleNaissance(a.eleve), a.ville) << a.eleve;
    EXPECT_TRUE(b.eleves.LieuxAvant14().empty());
    EXPECT_TRUE(lieux->ElevesParLieu().empty());

    // Converted once: a second run changes nothing.
    ConvertirLieuxEleves(b.base);
    EXPECT_EQ(villes->NombreVilles(), 3u);
    EXPECT_EQ(VilleNaissance(10), lyon);
}

TEST_F(LieuAvant14Test, EveryPlaceGoesToTheRegisteredOrderEvenWithoutStudentOrTown) {
    struct Appel {
        std::vector<std::uint32_t> eleves;
        std::uint32_t ville;
    };
    std::vector<Appel> appels;
    AffectationVilleNaissanceEleves() = [&](INetBaseTables& base, const std::vector<std::uint32_t>& eleves,
                                            std::uint32_t ville) {
        EXPECT_EQ(&base, &b.base);
        appels.push_back({eleves, ville});
    };
    Lire(*lieux, SectionTest(9, {Lieu(1, "Lyon", 0), Lieu(6, "", 0)}));
    Lire(b.eleves, SectionTest(20, {Eleve13(10, "A", 1), Eleve13(15, "F", 6)}));
    lieux->MemoriserLieuEleve(8, 999); // neither the place nor the student exists

    ConvertirLieuxEleves(b.base);

    ASSERT_EQ(appels.size(), 3u);
    ASSERT_TRUE(villes->ChercherVille(QStringLiteral("Lyon"), QString()));
    EXPECT_EQ(appels[0].ville, villes->Handle()->XiNumeroCourant());
    EXPECT_EQ(appels[0].eleves, std::vector<std::uint32_t>{b.eleves.NumeroDEleveParIdent(10)});
    EXPECT_EQ(appels[1].ville, 0u);
    EXPECT_EQ(appels[1].eleves, std::vector<std::uint32_t>{b.eleves.NumeroDEleveParIdent(15)});
    EXPECT_EQ(appels[2].ville, 0u);
    EXPECT_TRUE(appels[2].eleves.empty());
    // The registered order decides: nothing was written by the conversion itself.
    EXPECT_EQ(VilleNaissance(10), 0u);
}

TEST_F(LieuAvant14Test, ABaseWithoutPlacesIsLeftAlone) {
    BaseEleves recente;
    recente.eleves.MemoriserLieuEleve(1, 1);
    ConvertirLieuxEleves(recente.base);
    EXPECT_EQ(recente.eleves.LieuxAvant14().size(), 1u);
}

} // namespace cas_WinLieuAvant14Test
