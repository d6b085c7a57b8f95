#include "model/ecole/WinContrat.h"
#include "database/RegistreDependants.h"
#include "model/ecole/OrdresZEF_Contrat.h"

#include "BaseTablesRessourcesTest.h"
#include "database/BasesOuvertes.h"

#include <gtest/gtest.h>

namespace cas_WinContratTest {

class ContratTest : public ::testing::Test {
protected:
    BaseRessourcesTest base;
    TNetContrat contrats{base, 0};

    void SetUp() override {
        base.Enregistrer(contrats);
        contrats.Initialiser();
        contrats.CreerXi();
        contrats.CreerArticlesParDefaut();
    }
    void TearDown() override { OublierReglesDependants(QStringLiteral("CONTRAT"), QStringLiteral("essai")); }

    std::uint32_t Creer(const QString& code, const QString& labelCourt = {}, const QString& labelLong = {}) {
        TArticleContrat a;
        TNetContrat::InitialiserArticleContrat(a);
        a.Code = code;
        a.LabelCourt = labelCourt;
        a.LabelLong = labelLong;
        TOrdreCreerContratSurModele ordre(contrats, a, ModeFaire);
        EXPECT_EQ(ordre.Executer(), nullptr);
        return ordre.GetArticleCree();
    }
    static std::int32_t Code(const IResultat& r) {
        const auto c = std::dynamic_pointer_cast<TResultatParCode>(r);
        EXPECT_TRUE(c);
        if (!c) return 0;
        EXPECT_EQ(c->GetModule(), 19);
        return c->GetCode();
    }
};

TEST_F(ContratTest, NewBaseHoldsOneDefaultContract) {
    ASSERT_EQ(contrats.Nombre(), 1u);
    const std::uint32_t defaut = contrats.NumeroDeContratParDefaut();
    ASSERT_NE(defaut, 0u);
    EXPECT_EQ(contrats.CodeDeContrat(defaut), QString());
    TOrdreCreerContratsParDefaut ordre(contrats, ModeFaire);
    EXPECT_EQ(ordre.Executer(), nullptr);
    EXPECT_EQ(contrats.Nombre(), 1u);
    EXPECT_EQ(HandlesContrat[0], &contrats);
    // The current-slot form follows the current base slot.
    const int avant = NumeroBaseCourante();
    AffecterBaseCourante(0);
    EXPECT_EQ(ContratsBaseCourante(), &contrats);
    AffecterBaseCourante(1);
    EXPECT_EQ(ContratsBaseCourante(), nullptr);
    AffecterBaseCourante(avant);
}

TEST_F(ContratTest, CreationRefusesACodeThatDiffersOnlyInCase) {
    const std::uint32_t a = Creer(QStringLiteral("A"));
    TOrdreCreerContrat ordre(contrats, QStringLiteral("ab"), ModeFaire);
    const IResultat r = ordre.Executer();
    EXPECT_EQ(Code(r), 39);
    EXPECT_EQ(std::dynamic_pointer_cast<TResultatParCode>(r)->GetNum(), std::int32_t(a));
    EXPECT_EQ(contrats.Nombre(), 2u);

    // Check-only creates nothing; a free code is cut to one character.
    TOrdreCreerContrat verification(contrats, QStringLiteral("Bx"), ModeVerifier);
    EXPECT_EQ(verification.Executer(), nullptr);
    EXPECT_EQ(contrats.Nombre(), 2u);
    TOrdreCreerContrat creation(contrats, QStringLiteral("Bx"), ModeFaire);
    EXPECT_EQ(creation.Executer(), nullptr);
    EXPECT_EQ(contrats.CodeDeContrat(creation.GetArticleCree()), QStringLiteral("B"));
    EXPECT_TRUE(contrats.ChercherContratParCode(TypeChaineCourte1(QStringLiteral("b"))));
}

TEST_F(ContratTest, LabelsAndDump) {
    const std::uint32_t n = Creer(QStringLiteral("P"), QStringLiteral("Public"));
    EXPECT_EQ(contrats.LibelleDeContrat(n), QStringLiteral("Public"));
    EXPECT_EQ(contrats.LibelleDeContrat(contrats.NumeroDeContratParDefaut()), QString());
    EXPECT_EQ(contrats.LibelleDeContrat(42), QString());
    EXPECT_EQ(
        contrats.DumpContrat(n, 0x3F, QStringLiteral("fin"), 9),
        QStringLiteral("  Contrat : N°%1; Ident = %2; Code = 'P'; CodeGestion = ''; LabelCourt = 'Public'; "
                       "LabelLong = ''; fin")
            .arg(n)
            .arg(contrats.IdentDeContrat(n)));
    EXPECT_EQ(contrats.DumpContrat(42, 0x01, {}, 2), QStringLiteral("  Contrat N°42 inconnu"));
    EXPECT_EQ(contrats.DumpContrat(n, 0, QStringLiteral("s"), 0), QStringLiteral("Contrat s"));
}

TEST_F(ContratTest, LayoutsWrittenAndRead) {
    const std::uint32_t n =
        Creer(QStringLiteral("É"), QStringLiteral("Privé"), QStringLiteral("Sous contrat"));
    TBinaryFormatter f;
    contrats.Ecrire(f);
    const QByteArray section = static_cast<QBuffer*>(f.GetFlux())->data();
    ASSERT_EQ(section.size(), 8 + 2 * 118);
    const QByteArray r = section.mid(8 + 118, 118);
    EXPECT_EQ(LireU32Test(r, 0), contrats.IdentDeContrat(n));
    EXPECT_EQ(qFromLittleEndian<std::uint16_t>(r.constData() + 4), 1);
    EXPECT_EQ(qFromLittleEndian<std::uint16_t>(r.constData() + 14), 5);
    EXPECT_EQ(qFromLittleEndian<std::uint16_t>(r.constData() + 36), 12);

    BaseRessourcesTest autre;
    TNetContrat relu(autre);
    relu.Initialiser();
    relu.CreerXi();
    LireSectionTest(relu, section);
    EXPECT_EQ(relu.Nombre(), 2u);
    TBinaryFormatter g;
    relu.Ecrire(g);
    EXPECT_EQ(static_cast<QBuffer*>(g.GetFlux())->data(), section);

    // 64-byte records below 14.0.99.
    QByteArray ancien(64, '\0');
    EcrireU32Test(ancien, 0, 3);
    EcrireAnsiTest(ancien, 4, "2");
    EcrireAnsiTest(ancien, 6, "XY");
    EcrireAnsiTest(ancien, 9, "Agricole\x9c");
    EcrireAnsiTest(ancien, 20, QByteArray(40, 'L'));
    for (const auto& [version, taille] :
         {std::pair{VersionTest(14, 0, 98), 64u}, std::pair{VersionTest(14, 0, 99), 118u}}) {
        TNetContrat t(autre);
        t.AffecterVersionLue(version);
        EXPECT_EQ(t.TailleArticle(), taille);
    }
    TNetContrat vieux(autre);
    vieux.Initialiser();
    vieux.CreerXi();
    vieux.AffecterVersionLue(VersionTest(14, 0, 98));
    LireSectionTest(vieux, SectionTest(3, {ancien}));
    ASSERT_EQ(vieux.Nombre(), 2u); // with the default contract made after loading
    const TArticleContrat a = vieux.Article(vieux.NumeroDeContratParIdent(3));
    EXPECT_EQ(a.Code.VersChaine(), QStringLiteral("2"));
    EXPECT_EQ(a.CodeGestion.VersChaine(), QStringLiteral("XY"));
    EXPECT_EQ(a.LabelCourt.VersChaine(), QStringLiteral("Agricoleœ"));
    EXPECT_EQ(a.LabelLong.VersChaine(), QString(40, QLatin1Char('L')));
}

TEST_F(ContratTest, DeletionMovesUsersToTheDefaultContract) {
    const std::uint32_t n = Creer(QStringLiteral("A"));
    const std::uint32_t defaut = contrats.NumeroDeContratParDefaut();
    std::vector<std::tuple<std::uint32_t, std::uint32_t, int>> appels;
    bool refuser = false;
    EnregistrerRegleDependants(
        QStringLiteral("CONTRAT"),
        RegleDependants(
            QStringLiteral("essai"), EActionDependants::Reinitialiser, 0,
            [](const TSuppressionReferencee& s) { return std::vector<std::uint32_t>{s.Numero}; },
            [&](const TSuppressionReferencee& s, TArrayOfNumero&) -> IResultat {
                appels.emplace_back(s.Numero, s.Remplacement, s.Mode);
                return refuser ? std::make_shared<TErreur>(QStringLiteral("groupe")) : nullptr;
            }));

    EXPECT_EQ(Code(TOrdreSupprimerContrat(contrats, 77, false, ModeFaire).Executer()), 3);
    EXPECT_EQ(Code(TOrdreSupprimerContrat(contrats, defaut, false, ModeFaire).Executer()), 40);
    EXPECT_TRUE(appels.empty());

    refuser = true;
    EXPECT_EQ(Code(TOrdreSupprimerContrat(contrats, n, false, ModeFaire).Executer()), 9);
    EXPECT_TRUE(contrats.ContratExiste(n));
    refuser = false;
    EXPECT_EQ(TOrdreSupprimerContrat(contrats, n, false, ModeVerifier).Executer(), nullptr);
    EXPECT_TRUE(contrats.ContratExiste(n));
    EXPECT_EQ(TOrdreSupprimerContrat(contrats, n, false, ModeFaire).Executer(), nullptr);
    EXPECT_FALSE(contrats.ContratExiste(n));
    ASSERT_EQ(appels.size(), 3u);
    EXPECT_EQ(appels[1], std::make_tuple(n, defaut, int(ModeVerifier)));
    EXPECT_EQ(appels[2], std::make_tuple(n, defaut, int(ModeFaire)));

    EXPECT_EQ(TOrdreSupprimerContrat(contrats, defaut, true, ModeFaire).Executer(), nullptr);
    EXPECT_EQ(contrats.Nombre(), 0u);
}

} // namespace cas_WinContratTest
