// The precisions of bases before version 14: the table exists only for those versions, its older
// records are read from hand-built bytes (each reference through the ident of its table, the resource
// through the table of its kind), and a course's precisions are walked in index order.
#include "model/cours/WinPrecisionAvant14.h"

#include "BaseTablesRessourcesTest.h"

#include "model/cours/WinRelationCoursRessource.h"

#include <gtest/gtest.h>

namespace cas_WinPrecisionAvant14Test {

const TypeVersion Version13 = VersionTest(13, 5);

QByteArray Precision(std::uint32_t ident, std::uint32_t relation, std::uint32_t cours, std::uint32_t prof,
                     std::uint32_t ressource, std::uint32_t nombre, std::uint8_t genre) {
    QByteArray r(int(TailleArticleFichierPrecision), '\0');
    EcrireU32Test(r, 0, ident);
    EcrireU32Test(r, 4, relation);
    EcrireU32Test(r, 8, cours);
    EcrireU32Test(r, 12, prof);
    EcrireU32Test(r, 16, ressource);
    EcrireU32Test(r, 20, nombre);
    r[24] = char(genre);
    r[25] = char(0x5A); // not read
    return r;
}

class PrecisionAvant14Test : public ::testing::Test {
protected:
    BaseRessourcesTest base;
    TNetReferenceTest relations{base, QStringLiteral("RELATIONCOURSRESSOURCE")};
    TNetReferenceTest cours{base, QStringLiteral("COURS")};
    TNetReferenceTest profs{base, QStringLiteral("PROFESSEUR")};
    TNetReferenceTest groupes{base, QStringLiteral("GROUPE")};
    TNetReferenceTest classes{base, QStringLiteral("CLASSE")};
    TNetReferenceTest parties{base, QStringLiteral("PARTIEDECLASSE")};
    TNetReferenceTest salles{base, QStringLiteral("SALLE")};
    std::unique_ptr<TNetPrecisionAvant14> precisions = TNetPrecisionAvant14::CreerTable(base, Version13, -1);

    void SetUp() override {
        ASSERT_TRUE(precisions);
        base.Enregistrer(*precisions);
        // Three records in each table: idents 1 to 3 on record numbers 1 to 3.
        for (TNetReferenceTest* t : {&relations, &cours, &profs, &groupes, &classes, &parties, &salles})
            for (const char* nom : {"un", "deux", "trois"})
                t->Ajouter(QString::fromLatin1(nom));
    }
    static std::uint32_t Numero(TNetXi& t, std::uint32_t ident) {
        std::uint32_t n = 0;
        EXPECT_TRUE(t.NumeroDIdent(ident, n)) << ident;
        return n;
    }
    QStringList Lire(const std::vector<QByteArray>& articles) {
        try {
            LireSectionTest(*precisions, SectionTest(20, articles));
        } catch (const ExceptionZef&) {
        }
        QStringList details;
        for (const TArticleSignale& s : precisions->DernierBilan().Signales)
            details << s.Detail;
        return details;
    }
    TArticlePrecision ParIdent(std::uint32_t ident) {
        return precisions->Article(Numero(*precisions, ident));
    }
};

TEST_F(PrecisionAvant14Test, TheTableExistsOnlyForVersionsBefore14) {
    const struct {
        TypeVersion version;
        bool existe;
    } cas[] = {{VersionTest(9), true},
               {VersionTest(13, 99, 99, 99), true},
               {VersionTest(14), false},
               {VersionTest(14, 0, 2), false},
               {VersionTest(15, 1), false}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.version.N1 * 1000 + c.version.N2);
        EXPECT_EQ(TNetPrecisionAvant14::ClassePourVersion(c.version),
                  c.existe ? QStringLiteral("TNetPrecisionAvant14") : QString());
        EXPECT_EQ(TNetPrecisionAvant14::CreerTable(base, c.version, -1) != nullptr, c.existe);
    }
}

TEST_F(PrecisionAvant14Test, ReadsOlderRecordsResolvingEachReference) {
    const QStringList details = Lire({
        Precision(10, 2, 3, 1, 2, 3, 4), // a room, Nombre 3
        Precision(11, 1, 3, 2, 3, 0, 1), // a group
        Precision(12, 3, 1, 3, 1, 0, 3), // a class part
        Precision(13, 1, 2, 1, 2, 0, 7), // a kind beyond the five
        Precision(14, 1, 2, 1, 9, 0, 2), // a class that does not exist
    });
    ASSERT_EQ(precisions->Nombre(), 5u);
    const struct {
        std::uint32_t ident, relation, cours, prof, ressource, nombre;
        TypeGenreRessource genre;
    } attendus[] = {
        {10, Numero(relations, 2), Numero(cours, 3), Numero(profs, 1), Numero(salles, 2), 3,
         TypeGenreRessource::Salle},
        {11, Numero(relations, 1), Numero(cours, 3), Numero(profs, 2), Numero(groupes, 3), 0,
         TypeGenreRessource::Groupe},
        {12, Numero(relations, 3), Numero(cours, 1), Numero(profs, 3), Numero(parties, 1), 0,
         TypeGenreRessource::PartieDivision},
        {13, Numero(relations, 1), Numero(cours, 2), Numero(profs, 1), 0, 0, TypeGenreRessource(7)},
        {14, Numero(relations, 1), Numero(cours, 2), Numero(profs, 1), 0, 0, TypeGenreRessource::Classe},
    };
    for (const auto& a : attendus) {
        SCOPED_TRACE(a.ident);
        const TArticlePrecision p = ParIdent(a.ident);
        EXPECT_EQ(p.RelationCoursRessource, a.relation);
        EXPECT_EQ(p.Cours, a.cours);
        EXPECT_EQ(p.Professeur, a.prof);
        EXPECT_EQ(p.Ressource, a.ressource);
        EXPECT_EQ(p.Nombre, a.nombre);
        EXPECT_EQ(p.GenreRessource, a.genre);
    }
    // The kind beyond the five and the missing class are both reported.
    ASSERT_EQ(details.size(), 2);
    EXPECT_TRUE(details[0].contains(QStringLiteral("Ressource inexistante")) ||
                details[1].contains(QStringLiteral("Ressource inexistante")))
        << details.join(QLatin1Char('|')).toStdString();
}

TEST_F(PrecisionAvant14Test, MissingMandatoryReferencesAreReported) {
    const QStringList details = Lire({Precision(20, 9, 1, 1, 1, 0, 1), Precision(21, 1, 9, 1, 1, 0, 1),
                                      Precision(22, 1, 1, 0, 1, 0, 1), Precision(23, 1, 1, 1, 1, 0, 1)});
    EXPECT_EQ(details.size(), 3) << details.join(QLatin1Char('|')).toStdString();
}

TEST_F(PrecisionAvant14Test, WalksTheCourseInIndexOrder) {
    Lire({Precision(30, 1, 2, 1, 3, 0, 4), Precision(31, 1, 2, 1, 1, 0, 1), Precision(32, 1, 1, 1, 1, 0, 1),
          Precision(33, 2, 2, 2, 2, 0, 1)});
    const std::uint32_t autre = Numero(*precisions, 32);
    precisions->Handle()->XiLire(autre);
    std::vector<std::uint32_t> vus;
    EXPECT_FALSE(precisions->ParcourirPrecisionsDuCours(Numero(cours, 2), [&] {
        vus.push_back(precisions->Courant().Ident);
        precisions->Handle()->XiLire(autre); // the walk goes on from the record noted before
        return false;
    }));
    // Index 3: (course, kind, resource, teacher): the two groups by resource, then the room.
    EXPECT_EQ(vus, (std::vector<std::uint32_t>{31, 33, 30}));
    EXPECT_EQ(precisions->Handle()->XiNumeroCourant(), autre) << "cursor restored";
    vus.clear();
    EXPECT_TRUE(precisions->ParcourirPrecisionsDuCours(Numero(cours, 2), [&] {
        vus.push_back(precisions->Courant().Ident);
        return true;
    }));
    EXPECT_EQ(vus, std::vector<std::uint32_t>{31});
    EXPECT_FALSE(precisions->ParcourirPrecisionsDuCours(Numero(cours, 3), [] { return true; }));
}

} // namespace cas_WinPrecisionAvant14Test
