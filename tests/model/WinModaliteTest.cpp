// The modality tables: their default records and code rule, the link read back from the file, and their
// current and older record layouts byte for byte.
#include "model/gep/WinModalite.h"

#include "BaseReferentielsTest.h"
#include "BaseTablesRessourcesTest.h"

#include <gtest/gtest.h>

namespace cas_WinModaliteTest {

class ModaliteTest : public ::testing::Test {
protected:
    BaseReferentiels base;
    TNetModaliteGEP* nationales = nullptr;
    TNetModalite* modalites = nullptr;

    void SetUp() override {
        nationales = &base.Ajouter(TNetModaliteGEP::CreerTable(base, VersionProgramme(), -1));
        modalites = &base.Ajouter(TNetModalite::CreerTable(base, VersionProgramme(), -1));
        base.CreerArticlesParDefaut();
    }
    std::uint32_t CreerNationale(const QString& code, bool coEns, bool traite) {
        TArticleModaliteGEP g{};
        g.Code = TypeChaineCourte<2>(code);
        g.CoEns = coEns;
        g.Traite = traite;
        std::uint32_t n = 0;
        EXPECT_FALSE(EstEchec(nationales->CreerArticle(g, n)));
        return n;
    }
};

TEST_F(ModaliteTest, LesModalitesParDefautEtLeCodeUniqueSansEgardALaCasse) {
    EXPECT_EQ(modalites->Nombre(), 2u);
    const std::uint32_t cg = modalites->NumeroModaliteCG();
    ASSERT_NE(cg, 0u);
    EXPECT_EQ(modalites->Article(cg).Code.VersChaine(), QStringLiteral("CG"));
    EXPECT_NE(modalites->NumeroDeModaliteParCode(QString()), 0u);
    modalites->CreerArticlesParDefaut(); // nothing more
    EXPECT_EQ(modalites->Nombre(), 2u);
    TArticleModalite m{};
    m.Code = TypeChaineCourte<2>(QStringLiteral("cg"));
    std::uint32_t n = 0;
    EXPECT_TRUE(EstEchec(modalites->CreerArticle(m, n)));
    EXPECT_EQ(nationales->NumeroDeModaliteGEPParCode(QStringLiteral("FO")), 0u);
    const std::uint32_t fo = CreerNationale(QStringLiteral("FO"), false, true);
    EXPECT_EQ(nationales->NumeroDeModaliteGEPParCode(QStringLiteral("fo")), fo);
}

// The exportable flag: the treated flag of the linked national modality, false without one or for a
// link to a record that is gone.
TEST_F(ModaliteTest, LeDrapeauDeLaModaliteNationaleLiee) {
    const std::uint32_t cg = modalites->NumeroModaliteCG();
    EXPECT_FALSE(ModaliteExportableVersSTS(base, cg));
    EXPECT_FALSE(ModaliteExportableVersSTS(base, 9999));
    const auto lier = [&](std::uint32_t nationale) {
        TArticleModalite m = modalites->Article(cg);
        m.ModaliteGEP = nationale;
        ASSERT_TRUE(modalites->Handle()->XiModifierNumero(cg, &m));
    };
    for (const bool traite : {true, false}) {
        lier(CreerNationale(traite ? QStringLiteral("T") : QStringLiteral("N"), !traite, traite));
        EXPECT_EQ(ModaliteExportableVersSTS(base, cg), traite);
    }
    lier(4242);
    EXPECT_FALSE(ModaliteExportableVersSTS(base, cg));
}

TEST_F(ModaliteTest, DispositionsCourantesEtAnciennes) {
    const std::uint32_t g = CreerNationale(QStringLiteral("CO"), true, false);
    TArticleModalite m{};
    m.ModaliteGEP = g;
    m.Code = TypeChaineCourte<2>(QStringLiteral("CO"));
    m.Libelle = TypeChaineCourte<15>(QStringLiteral("Co-enseignement"));
    std::uint32_t n = 0;
    ASSERT_FALSE(EstEchec(modalites->CreerArticle(m, n)));
    EXPECT_EQ(modalites->DumpModalite(n, 0x1F, QStringLiteral("!"), 0),
              QStringLiteral("Modalite : N°%1; Ident = %2; ModaliteGEP = %3; Code = 'CO'; Libelle = "
                             "'Co-enseignement'; !\r\nModaliteGEP : Code = 'CO';")
                  .arg(n)
                  .arg(modalites->Article(n).Ident)
                  .arg(g));
    EXPECT_EQ(modalites->DumpModalite(999, 0x1F, {}, 2), QStringLiteral("  Modalite N°999 inconnu"));

    const QByteArray sectionGEP = SectionDe(*nationales);
    ASSERT_EQ(sectionGEP.size(), 8 + 12);
    const QByteArray og = sectionGEP.mid(8);
    EXPECT_EQ(LireU32Test(og, 0), nationales->Article(g).Ident);
    EXPECT_EQ(LireChaineTest(og, 4), QStringLiteral("CO"));
    EXPECT_EQ(og.at(10), '\0'); // Traite
    EXPECT_EQ(og.at(11), '\1'); // CoEns
    const QByteArray section = SectionDe(*modalites);
    ASSERT_EQ(section.size(), 8 + 3 * 46);
    const QByteArray o = section.mid(8 + 2 * 46);
    EXPECT_EQ(LireU32Test(o, 0), modalites->Article(n).Ident);
    EXPECT_EQ(LireU32Test(o, 4), nationales->Article(g).Ident);
    EXPECT_EQ(LireChaineTest(o, 8), QStringLiteral("CO"));
    EXPECT_EQ(LireChaineTest(o, 14), QStringLiteral("Co-enseignement"));

    // Before 11.0.1: 8 bytes, no co-teaching flag; before 14.0.99: 12 bytes, both flags.
    QByteArray tres(8, '\0'), ancienne(12, '\0');
    EcrireU32Test(tres, 0, 7);
    EcrireAnsiTest(tres, 4, QByteArray("DE"));
    tres[7] = 1;
    EcrireU32Test(ancienne, 0, 8);
    EcrireAnsiTest(ancienne, 4, QByteArray("FO"));
    ancienne[8] = 1;
    TNetModaliteGEP& lue1 = base.Remplacer(TNetModaliteGEP::CreerTable(base, VersionTest(11, 0, 0), -1));
    LireSectionTest(lue1, SectionTest(7, {tres}));
    const TArticleModaliteGEP a1 = lue1.Article(lue1.NumeroDeModaliteGEPParCode(QStringLiteral("DE")));
    EXPECT_TRUE(a1.Traite);
    EXPECT_FALSE(a1.CoEns);
    TNetModaliteGEP& lue2 = base.Remplacer(TNetModaliteGEP::CreerTable(base, VersionTest(14, 0, 0), -1));
    LireSectionTest(lue2, SectionTest(8, {ancienne}));
    const std::uint32_t fo = lue2.NumeroDeModaliteGEPParCode(QStringLiteral("FO"));
    ASSERT_NE(fo, 0u);
    EXPECT_FALSE(lue2.Article(fo).Traite);
    EXPECT_TRUE(lue2.Article(fo).CoEns);

    // A modality before 14.0.99: 28 bytes, ANSI texts, the label cut to 15 characters, the link by ident.
    QByteArray modalite(28, '\0');
    EcrireU32Test(modalite, 0, 5);
    EcrireU32Test(modalite, 4, 8);
    EcrireAnsiTest(modalite, 8, QByteArray("FO"));
    EcrireAnsiTest(modalite, 11, QByteArray("Formation g\xe9n\xe9ra"));
    TNetModalite& lue = base.Remplacer(TNetModalite::CreerTable(base, VersionTest(14, 0, 0), -1));
    LireSectionTest(lue, SectionTest(5, {modalite}));
    const TArticleModalite a = lue.Article(lue.NumeroDeModaliteParCode(QStringLiteral("FO")));
    EXPECT_EQ(a.Libelle.VersChaine(), QStringLiteral("Formation génér"));
    EXPECT_EQ(a.ModaliteGEP, fo);
}

} // namespace cas_WinModaliteTest
