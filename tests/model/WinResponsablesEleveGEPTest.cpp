#include "model/eleves/WinResponsablesEleveGEP.h"
#include "model/eleves/OrdresZEF_ResponsableGEP.h"
#include "model/eleves/OrdresZEF_ResponsablesEleveGEP.h"

#include "BaseReferentielsTest.h"
#include "database/BasesOuvertes.h"
#include "database/FusionBase.h"

#include <gtest/gtest.h>

namespace cas_WinResponsablesEleveGEPTest {

using RL = TArticleResponsablesEleveGEP;

// Civilities, GEP responsibles, a stand-in kinship table and the links, on base slot 3.
class ResponsablesEleveGEPTest : public ::testing::Test {
protected:
    static constexpr int Slot = 3;
    static void SetUpTestSuite() {
        ChangerLangueTest(TextesReferentiels);
        // The links follow the deletion of a responsible through the registry of dependants.
        EnregistrerReglesDependantsResponsablesEleveGEP();
    }
    static void TearDownTestSuite() { ChangerLangueTest({}); }

    BaseReferentiels base;
    TNetCivilite* civilites = nullptr;
    TNetResponsableGEP* responsables = nullptr;
    TNetTableEntite<TArticleReferenceTest>* liens = nullptr;
    TNetResponsablesEleveGEP* table = nullptr;
    int slotAvant = 0;

    void SetUp() override {
        base.slot = Slot;
        civilites = &base.Ajouter(TNetCivilite::CreerTable(base, VersionProgramme(), Slot));
        liens = &base.Ajouter(std::make_unique<TNetTableEntite<TArticleReferenceTest>>(
            base, DescriptionReferenceTest(QStringLiteral("LIENPARENTE"))));
        liens->CreerXi();
        responsables = &base.Ajouter(TNetResponsableGEP::CreerTable(base, VersionProgramme(), Slot));
        table = &base.Ajouter(TNetResponsablesEleveGEP::CreerTable(base, VersionProgramme(), Slot));
        base.CreerArticlesParDefaut();
        slotAvant = NumeroBaseCourante();
        AffecterBaseCourante(Slot);
    }
    void TearDown() override { AffecterBaseCourante(slotAvant); }

    std::uint32_t Responsable(const QString& nom) {
        TArticleResponsableGEP a;
        responsables->InitialiserArticleResponsableGEP(a);
        a.Nom = nom;
        a.Civilite = civilites->NumeroCiviliteParDefaut(ECiviliteParDefaut::Mme);
        return ExecuterEtRetourner(OrdreCreerResponsableGEPSurModele(*responsables, a, ModeFaire), false);
    }
    std::uint32_t Lien(const QString& nom) {
        TArticleReferenceTest a{};
        a.Nom = nom;
        std::uint32_t n = 0;
        liens->CreerArticle(a, n);
        return n;
    }
    std::uint32_t Creer(std::int32_t ere, std::uint32_t r1, std::uint32_t r2, std::uint32_t l1 = 0,
                        std::uint32_t l2 = 0, IResultat* resultat = nullptr) {
        RL a;
        TNetResponsablesEleveGEP::InitialiserArticleResponsablesEleveGEP(a);
        a.NumeroEREGEP = ere;
        a.ResponsableGEP1 = r1;
        a.ResponsableGEP2 = r2;
        a.LienParente1 = l1;
        a.LienParente2 = l2;
        auto ordre = OrdreCreerResponsablesEleveGEPSurModele(*table, a, ModeFaire);
        const IResultat r = ordre->Executer();
        if (resultat != nullptr) *resultat = r;
        return ordre->GetArticleCree();
    }
};

TEST_F(ResponsablesEleveGEPTest, CreationSurModeleEtParNumeroERE) {
    const std::uint32_t mere = Responsable(QStringLiteral("MARTIN"));
    const std::uint32_t pere = Responsable(QStringLiteral("DURAND"));
    const std::uint32_t parti = Responsable(QStringLiteral("PARTI"));
    ASSERT_NE(parti, 0u);
    ASSERT_TRUE(SupprimerResponsableGEP(parti, false));
    const std::uint32_t oncle = Lien(QStringLiteral("Oncle"));
    const std::uint32_t premier = Creer(1001, 0, mere, oncle);
    ASSERT_NE(premier, 0u);
    struct Cas {
        std::int32_t Ere;
        std::uint32_t R1, R2, L1, L2;
        std::int32_t Code;
        std::int32_t Num;
    };
    const Cas cas[] = {
        {1001, 0, 0, 0, 0, CodeArticleExistant, std::int32_t(premier)},
        {1002, parti, pere, 0, 0, CodeResponsableGEP1Inexistant, std::int32_t(parti)},
        {1002, pere, parti, 0, 0, CodeResponsableGEP2Inexistant, std::int32_t(parti)},
        {1002, pere, mere, 77, 0, CodeLienParenteInexistant, 77},
        {1002, pere, mere, oncle, 78, CodeLienParenteInexistant, 78},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Code);
        IResultat r;
        EXPECT_EQ(Creer(c.Ere, c.R1, c.R2, c.L1, c.L2, &r), 0u);
        EXPECT_EQ(ModuleEtCode(r), std::make_pair(ModuleResponsablesEleveGEP, c.Code));
        EXPECT_EQ(std::dynamic_pointer_cast<TResultatParCode>(r)->GetNum(), c.Num);
    }
    // The operations on the current slot: the created record becomes current.
    IResultat r;
    EXPECT_FALSE(CreerResponsablesEleveGEP(1001, &r));
    EXPECT_EQ(ModuleEtCode(r), std::make_pair(ModuleResponsablesEleveGEP, CodeArticleExistant));
    ASSERT_TRUE(CreerResponsablesEleveGEP(-5));
    EXPECT_EQ(table->Courant().NumeroEREGEP, -5);
    EXPECT_TRUE(ModifierResponsableGEP2ResponsablesEleveGEP(pere));
    EXPECT_FALSE(ModifierLienParente1ResponsablesEleveGEP(99, &r));
    EXPECT_EQ(ModuleEtCode(r), std::make_pair(ModuleResponsablesEleveGEP, CodeEntiteReferenceeInexistante));
    ASSERT_TRUE(table->ChercherResponsablesEleveGEPParNumeroERE(-5));
    EXPECT_EQ(table->Courant().ResponsableGEP2, pere);
    EXPECT_EQ(table->Courant().LienParente1, 0u);
    EXPECT_EQ(NumeroDeResponsablesEleveGEPParIdent(IdentDeResponsablesEleveGEP(premier)), premier);
    EXPECT_TRUE(ResponsablesEleveGEPExiste(premier));
    EXPECT_FALSE(ResponsablesEleveGEPExiste(0));
}

TEST_F(ResponsablesEleveGEPTest, SupprimerUnResponsableLeRetireDesDeuxPlaces) {
    const std::uint32_t mere = Responsable(QStringLiteral("MARTIN"));
    const std::uint32_t pere = Responsable(QStringLiteral("DURAND"));
    const std::uint32_t a = Creer(1, mere, pere);
    const std::uint32_t c = Creer(2, pere, mere);
    const std::uint32_t d = Creer(3, pere, pere);
    ASSERT_TRUE(SupprimerResponsableGEP(mere, false));
    EXPECT_FALSE(responsables->ResponsableGEPExiste(mere));
    EXPECT_EQ(table->Article(a).ResponsableGEP1, 0u);
    EXPECT_EQ(table->Article(a).ResponsableGEP2, pere);
    EXPECT_EQ(table->Article(c).ResponsableGEP1, pere);
    EXPECT_EQ(table->Article(c).ResponsableGEP2, 0u);
    EXPECT_EQ(table->Article(d).ResponsableGEP1, pere);
    // A missing responsible: 3, nothing changes.
    IResultat r;
    EXPECT_FALSE(SupprimerResponsableGEP(mere, false, &r));
    EXPECT_EQ(ModuleEtCode(r), std::make_pair(ModuleResponsableGEP, CodeElementInexistant));
    // The whole table of links goes.
    EXPECT_TRUE(SupprimerTousLesResponsablesElevesGEP());
    EXPECT_EQ(table->Nombre(), 0u);
}

TEST_F(ResponsablesEleveGEPTest, ParcoursParLienDeParente) {
    const std::uint32_t oncle = Lien(QStringLiteral("Oncle"));
    const std::uint32_t tante = Lien(QStringLiteral("Tante"));
    const std::uint32_t premier = Creer(1, 0, 0, oncle, tante);
    const std::uint32_t second = Creer(2, 0, 0, tante, oncle);
    const std::uint32_t deux = Creer(3, 0, 0, oncle, oncle);
    Creer(4, 0, 0, tante, tante);
    struct Cas {
        int Quel;
        std::vector<std::uint32_t> Attendus;
    };
    const Cas cas[] = {
        {0, {premier, second, deux}},
        {1, {premier, deux}},
        {2, {second, deux}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Quel);
        std::vector<std::uint32_t> numeros;
        EXPECT_EQ(table->ListerResponsablesElevesGEPDeLienParente(c.Quel, numeros, oncle),
                  int(c.Attendus.size()));
        EXPECT_EQ(numeros, c.Attendus);
    }
}

TEST_F(ResponsablesEleveGEPTest, DispositionsCouranteEtAnciennes) {
    const std::uint32_t mere = Responsable(QStringLiteral("MARTIN"));
    const std::uint32_t pere = Responsable(QStringLiteral("DURAND"));
    const std::uint32_t oncle = Lien(QStringLiteral("Oncle"));
    const std::uint32_t n = Creer(123456, mere, pere, oncle, 0);
    const QByteArray section = SectionDe(*table);
    ASSERT_EQ(section.size(), 8 + 24);
    const QByteArray o = section.mid(8);
    EXPECT_EQ(LireU32Test(o, 0), table->IdentDeResponsablesEleveGEP(n));
    EXPECT_EQ(LireU32Test(o, 4), 123456u);
    EXPECT_EQ(LireU32Test(o, 8), responsables->IdentDeResponsableGEP(mere));
    EXPECT_EQ(LireU32Test(o, 12), responsables->IdentDeResponsableGEP(pere));
    EXPECT_EQ(LireU32Test(o, 16), liens->Article(oncle).Ident);
    EXPECT_EQ(LireU32Test(o, 20), 0u);

    struct Cas {
        TypeVersion Version;
        int Taille;
        bool AvecParentes;
    };
    const Cas cas[] = {
        {VersionTest(13, 5), 16, false},
        {VersionTest(14, 0, 2), 24, true},
        {VersionProgramme(), 24, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Taille);
        QByteArray ancien = o.left(c.Taille);
        EcrireU32Test(ancien, 0, 40);
        TNetResponsablesEleveGEP& lue =
            base.Remplacer(TNetResponsablesEleveGEP::CreerTable(base, c.Version, Slot));
        LireSectionTest(lue, SectionTest(40, {ancien}));
        const RL a = lue.Article(lue.NumeroDeResponsablesEleveGEPParIdent(40));
        EXPECT_EQ(a.NumeroEREGEP, 123456);
        EXPECT_EQ(a.ResponsableGEP1, mere);
        EXPECT_EQ(a.ResponsableGEP2, pere);
        EXPECT_EQ(a.LienParente1, c.AvecParentes ? oncle : 0u);
        EXPECT_EQ(a.LienParente2, 0u);
        table = &lue;
    }
}

TEST_F(ResponsablesEleveGEPTest, UnResponsableDisparuEstRemisAZero) {
    const std::uint32_t mere = Responsable(QStringLiteral("MARTIN"));
    RL a;
    TNetResponsablesEleveGEP::InitialiserArticleResponsablesEleveGEP(a);
    a.NumeroEREGEP = 9;
    a.ResponsableGEP1 = mere;
    std::uint32_t n = 0;
    ASSERT_EQ(table->CreerArticle(a, n), nullptr);
    // Behind the orders' back: the link keeps a responsible that goes.
    responsables->SupprimerArticle(mere);
    TOptionsVerification options(OV_Globale, OptionsVerificationParDefaut);
    const IResultat r = table->VerifierDonnee(&options);
    ASSERT_TRUE(r);
    const QString dump = QStringLiteral("ResponsablesEleveGEP : N°%1;").arg(n);
    EXPECT_EQ(r->GetMessage(),
              QStringLiteral("NumeroResponsableGEP1 incorrect pour le ResponsablesEleveGEP ") + dump +
                  QStringLiteral("\r\nCorrection NumeroResponsableGEP1 pour le ResponsablesEleveGEP ") +
                  dump);
    EXPECT_EQ(table->Article(n).ResponsableGEP1, 0u);
    EXPECT_EQ(table->VerifierDonnee(&options), nullptr);
}

TEST_F(ResponsablesEleveGEPTest, Dump) {
    const std::uint32_t mere = Responsable(QStringLiteral("MARTIN"));
    const std::uint32_t n = Creer(123456, mere, 0);
    EXPECT_EQ(
        table->DumpResponsablesEleveGEP(n, (1u << 2) | (1u << 3), QStringLiteral("fin"), 2, false, false),
        QStringLiteral("ResponsablesEleveGEP : NumeroEREGEP = 123456; ResponsableGEP1 = %1; fin").arg(mere));
    EXPECT_EQ(table->DumpResponsablesEleveGEP(99, 1, QStringLiteral("fin"), 3, false, false),
              QStringLiteral("   ResponsablesEleveGEP N°99 inconnu fin"));
}

TEST_F(ResponsablesEleveGEPTest, LaFusionRetrouveLeNumeroEREEtCreeLesAutres) {
    EnregistrerServicesResponsablesEleveGEP();
    const std::uint32_t present = Creer(5, 0, 0);
    BaseReferentiels source;
    TNetResponsablesEleveGEP& liensSource =
        source.Ajouter(TNetResponsablesEleveGEP::CreerTable(source, VersionProgramme(), -1));
    std::uint32_t cinq = 0;
    std::uint32_t six = 0;
    for (std::int32_t ere : {5, 6}) {
        RL a;
        TNetResponsablesEleveGEP::InitialiserArticleResponsablesEleveGEP(a);
        a.NumeroEREGEP = ere;
        std::uint32_t n = 0;
        ASSERT_EQ(liensSource.CreerArticle(a, n), nullptr);
        (ere == 5 ? cinq : six) = n;
    }
    ReinitialiserTraductions();
    TNetParametresFusion P(1);
    P.Phase = 1;
    EXPECT_EQ(FusionnerTable(table, &liensSource, P), nullptr);
    EXPECT_EQ(table->Nombre(), 2u);
    std::uint32_t traduit = cinq;
    ASSERT_TRUE(TraduireNumero(traduit, table));
    EXPECT_EQ(traduit, present);
    traduit = six;
    ASSERT_TRUE(TraduireNumero(traduit, table));
    EXPECT_EQ(table->Article(traduit).NumeroEREGEP, 6);
    DetruireTraductions();
}

} // namespace cas_WinResponsablesEleveGEPTest
