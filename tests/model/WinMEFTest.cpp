#include "model/previsionnel/WinMEF.h"
#include "model/gep/OrdresZEF_MEFGEP.h"
#include "model/previsionnel/OrdresZEF_MEF.h"

#include "BaseReferentielsTest.h"
#include "database/BasesOuvertes.h"
#include "model/ecole/InfosBase.h"

#include <gtest/gtest.h>

namespace cas_WinMEFTest {

// A base with levels, national MEF and MEF; the levels are the seven built-in ones.
struct BaseMEF {
    BaseReferentiels base;
    TNetNiveau* niveaux = nullptr;
    TNetMEFGEP* mefsGEP = nullptr;
    TNetMEF* mefs = nullptr;

    explicit BaseMEF(bool defauts = true) {
        niveaux = &base.Ajouter(TNetNiveau::CreerTable(base, VersionProgramme(), -1));
        mefsGEP = &base.Ajouter(TNetMEFGEP::CreerTable(base, VersionProgramme(), -1));
        mefs = &base.Ajouter(TNetMEF::CreerTable(base, VersionProgramme(), -1));
        // A base read from a file has its records from the file only.
        if (defauts) base.CreerArticlesParDefaut();
    }
    std::uint32_t CreerMEFGEP(const QString& code, const QString& code2) {
        TArticleMEFGEP a;
        TNetMEFGEP::InitialiserArticleMEFGEP(a);
        a.Code = code;
        a.Code2 = code2;
        a.LibelleLong = QStringLiteral("MEF national ") + code;
        return ExecuterEtRetourner(OrdreCreerMEFGEPSurModele(*mefsGEP, a, ModeFaire), false);
    }
    std::uint32_t Creer(const QString& code, const QString& code2, std::uint32_t niveau = 0,
                        std::uint32_t mefGEP = 0, IResultat* resultat = nullptr) {
        TArticleMEF a;
        mefs->InitialiserMEF(a);
        a.Matricule = QStringLiteral("10010012110");
        a.Code = code;
        a.Code2 = code2;
        a.Libelle = QStringLiteral("6E");
        a.LibelleLong = QStringLiteral("Sixième ") + code2;
        a.Niveau = niveau;
        a.MEFGEP = mefGEP;
        a.EffectifMEF = 24;
        auto ordre = OrdreCreerMEFSurModele(*mefs, a, ModeFaire);
        const IResultat r = ordre->Executer();
        if (resultat != nullptr) *resultat = r;
        return ordre->GetArticleCree();
    }
};

std::int32_t Num(const IResultat& r) {
    const auto c = std::dynamic_pointer_cast<TResultatParCode>(r);
    return c ? c->GetNum() : 0;
}

class MEFTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ChangerLangueTest(TextesReferentiels);
        // The national MEF's deletion reaches the MEFs through the registry of dependants.
        EnregistrerReglesDependantsMEF();
    }
    static void TearDownTestSuite() { ChangerLangueTest({}); }
    BaseMEF b;
};

TEST_F(MEFTest, LaPaireDeCodesIdentifieUnMEFEtLesReferencesDoiventExister) {
    const std::uint32_t sixieme = b.niveaux->NumeroNiveauParDefaut(1);
    const std::uint32_t gep = b.CreerMEFGEP(QStringLiteral("100"), QStringLiteral("10"));
    const std::uint32_t premier = b.Creer(QStringLiteral("1001"), QStringLiteral("A"), sixieme, gep);
    ASSERT_NE(premier, 0u);
    EXPECT_NE(b.Creer(QStringLiteral("1001"), QStringLiteral("B")), 0u);
    b.mefsGEP->SupprimerArticle(gep);
    struct Cas {
        const char* Code2;
        std::uint32_t Niveau;
        std::uint32_t MEFGEP;
        std::int32_t Code;
        std::int32_t Num;
    };
    const Cas cas[] = {
        {"a", 0, 0, CodeArticleExistant, std::int32_t(premier)}, // letter case ignored
        {"C", 99, 0, CodeNiveauInexistant, 99},
        {"C", 0, gep, CodeMEFGEPInexistante, std::int32_t(gep)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Code);
        IResultat r;
        EXPECT_EQ(b.Creer(QStringLiteral("1001"), QString::fromLatin1(c.Code2), c.Niveau, c.MEFGEP, &r), 0u);
        EXPECT_EQ(ModuleEtCode(r), std::make_pair(ModuleMEF, c.Code));
        EXPECT_EQ(Num(r), c.Num);
    }
    EXPECT_EQ(b.mefs->Nombre(), 2u);
}

TEST_F(MEFTest, UneCreationParValeursPrendLEffectifParClasseDesPreferences) {
    const int slot = NumeroBaseCourante();
    ASSERT_GE(slot, 0);
    TypeInfosBase& infos = InfosBaseDeSlot(slot);
    const std::uint32_t avant = infos.EffectifParClasseDefaut;
    infos.EffectifParClasseDefaut = 30;
    auto ordre = OrdreCreerMEF(*b.mefs, QStringLiteral("2001234"), QStringLiteral("ABCDEF"),
                               QStringLiteral("5E"), QStringLiteral("Cinquième"), true, ModeFaire);
    EXPECT_EQ(ordre->Executer(), nullptr);
    infos.EffectifParClasseDefaut = avant;
    const TArticleMEF a = b.mefs->Article(ordre->GetArticleCree());
    EXPECT_EQ(a.EffectifParClasse, 30u);
    EXPECT_EQ(a.Code.VersChaine(), QStringLiteral("200123")); // cut to 6
    EXPECT_EQ(a.Code2.VersChaine(), QStringLiteral("ABCDE")); // cut to 5
    EXPECT_TRUE(a.CreationManuelle);
    EXPECT_EQ(a.Niveau, 0u);
    EXPECT_EQ(a.EffectifMEF, 0u);
    b.mefs->Handle()->XiLire(ordre->GetArticleCree());
    EXPECT_EQ(b.mefs->TexteEffectifParClasseMEFCourant(), QStringLiteral("30"));
    EXPECT_EQ(b.mefs->TexteCreationManuelleMEFCourant(), QStringLiteral("Vrai"));
    ASSERT_EQ(OrdresMEF(*b.mefs).Modifier(&TArticleMEF::EffectifParClasse, 0u, ModeFaire)->Executer(),
              nullptr);
    b.mefs->Handle()->XiLire(ordre->GetArticleCree());
    EXPECT_EQ(b.mefs->TexteEffectifParClasseMEFCourant(), QStringLiteral("-"));
}

TEST_F(MEFTest, ChangerUnCodePourUnePaireTenueEstRefuseMemeSurLuiMeme) {
    const std::uint32_t a = b.Creer(QStringLiteral("1001"), QStringLiteral("A"));
    const std::uint32_t c = b.Creer(QStringLiteral("1002"), QStringLiteral("A"));
    struct Cas {
        std::uint32_t Cible;
        const char* Code;
        std::uint8_t Mode;
        std::int32_t Code_;
        std::int32_t Num;
    };
    const Cas cas[] = {
        {a, "1001", ModeFaire, CodeArticleExistant, std::int32_t(a)},
        {a, "1002", ModeVerifier, CodeArticleExistant, std::int32_t(c)},
        {a, "1003", ModeVerifier, 0, 0},
        {a, "1003", ModeFaire, 0, 0},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.Code);
        b.mefs->Handle()->XiLire(k.Cible);
        const IResultat r =
            OrdresMEF(*b.mefs)
                .Modifier(&TArticleMEF::Code, TypeChaineCourte<6>(QString::fromLatin1(k.Code)), k.Mode)
                ->Executer();
        EXPECT_EQ(ModuleEtCode(r), k.Code_ == 0 ? std::make_pair(0, 0) : std::make_pair(ModuleMEF, k.Code_));
        EXPECT_EQ(Num(r), k.Num);
    }
    EXPECT_EQ(b.mefs->CodeDeMEF(a), QStringLiteral("1003"));
}

TEST_F(MEFTest, DispositionCouranteEtRelectureDansUneAutreBase) {
    const std::uint32_t sixieme = b.niveaux->NumeroNiveauParDefaut(1);
    const std::uint32_t gep = b.CreerMEFGEP(QStringLiteral("100"), QStringLiteral("10"));
    const std::uint32_t n = b.Creer(QStringLiteral("1001"), QStringLiteral("A"), sixieme, gep);
    const QByteArray section = SectionDe(*b.mefs);
    ASSERT_EQ(section.size(), 8 + 167);
    const QByteArray o = section.mid(8);
    EXPECT_EQ(LireU32Test(o, 0), b.mefs->IdentDeMEF(n));
    EXPECT_EQ(LireChaineTest(o, 4), QStringLiteral("10010012110"));
    EXPECT_EQ(LireChaineTest(o, 28), QStringLiteral("1001"));
    EXPECT_EQ(LireChaineTest(o, 42), QStringLiteral("A"));
    EXPECT_EQ(LireChaineTest(o, 54), QStringLiteral("6E"));
    EXPECT_EQ(LireChaineTest(o, 68), QStringLiteral("Sixième A"));
    EXPECT_EQ(LireU32Test(o, 150), b.niveaux->IdentDeNiveau(sixieme));
    EXPECT_EQ(LireU32Test(o, 154), b.mefsGEP->IdentDeMEFGEP(gep));
    EXPECT_EQ(LireU32Test(o, 162), 24u);
    EXPECT_EQ(o.at(166), 0);

    // Saved and reopened: the tables are read back in the base's order, then written again unchanged.
    BaseMEF autre(false);
    LireSectionTest(*autre.niveaux, SectionDe(*b.niveaux));
    LireSectionTest(*autre.mefsGEP, SectionDe(*b.mefsGEP));
    LireSectionTest(*autre.mefs, section);
    EXPECT_EQ(SectionDe(*autre.mefs), section);
    const std::uint32_t relu = autre.mefs->NumeroMEFDIdent(b.mefs->IdentDeMEF(n));
    EXPECT_EQ(autre.mefs->NiveauDeMEF(relu), autre.niveaux->NumeroNiveauParDefaut(1));
    EXPECT_EQ(
        autre.mefs->ListerMEFsDeMEFGEP(autre.mefsGEP->NumeroDeMEFGEPParIdent(b.mefsGEP->IdentDeMEFGEP(gep))),
        std::vector<std::uint32_t>{relu});
}

TEST_F(MEFTest, DispositionAncienneDeCentOctets) {
    const std::uint32_t sixieme = b.niveaux->NumeroNiveauParDefaut(1);
    QByteArray ancien(100, '\0');
    EcrireU32Test(ancien, 0, 5);
    EcrireAnsiTest(ancien, 4, QByteArray("10010012110"));
    EcrireAnsiTest(ancien, 16, QByteArray("1001"));
    EcrireAnsiTest(ancien, 23, QByteArray("A"));
    EcrireAnsiTest(ancien, 29, QByteArray("6\xe8me"));
    // A long label announcing 41 characters: the 41st spills into the unused bytes and is not kept.
    EcrireAnsiTest(ancien, 36, QByteArray(41, 'x'));
    EcrireU32Test(ancien, 80, b.niveaux->IdentDeNiveau(sixieme));
    EcrireU32Test(ancien, 88, 28);
    EcrireU32Test(ancien, 92, 26);
    ancien[96] = 1;
    TNetMEF& lue = b.base.Remplacer(TNetMEF::CreerTable(b.base, VersionTest(14, 0, 2), -1));
    LireSectionTest(lue, SectionTest(5, {ancien}));
    const TArticleMEF a = lue.Article(lue.NumeroMEFDIdent(5));
    EXPECT_EQ(a.Matricule.VersChaine(), QStringLiteral("10010012110"));
    EXPECT_EQ(a.Code.VersChaine(), QStringLiteral("1001"));
    EXPECT_EQ(a.Libelle.VersChaine(), QStringLiteral("6ème"));
    EXPECT_EQ(a.LibelleLong.VersChaine(), QString(40, QLatin1Char('x')));
    EXPECT_EQ(a.Niveau, sixieme);
    EXPECT_EQ(a.MEFGEP, 0u);
    EXPECT_EQ(a.EffectifParClasse, 28u);
    EXPECT_EQ(a.EffectifMEF, 26u);
    EXPECT_TRUE(a.CreationManuelle);
    // Written back in the current layout.
    EXPECT_EQ(SectionDe(lue).size(), 8 + 167);
}

TEST_F(MEFTest, UnNiveauDisparuEstRemisAZeroPuisLeMEFEstSupprime) {
    const std::uint32_t cinquieme = b.niveaux->NumeroNiveauParDefaut(2);
    const std::uint32_t n = b.Creer(QStringLiteral("1001"), QStringLiteral("A"), cinquieme);
    b.niveaux->SupprimerArticle(cinquieme);
    TOptionsVerification options(OV_Globale, OptionsVerificationParDefaut);
    const IResultat r = b.mefs->VerifierDonnee(&options);
    ASSERT_TRUE(r);
    const QString trace = QStringLiteral("MEF : N°%1;").arg(n);
    EXPECT_EQ(r->GetMessage(), QStringLiteral("NumeroNiveau incorrect pour le MEF ") + trace +
                                   QStringLiteral("\r\nAffectation niveau par défaut pour le MEF ") + trace);
    EXPECT_EQ(b.mefs->NiveauDeMEF(n), 0u);
    EXPECT_TRUE(b.mefs->MEFExiste(n));
    EXPECT_EQ(b.mefs->VerifierDonnee(&options), nullptr);
}

TEST_F(MEFTest, SupprimerUnMEFNationalLeRetireDesMEF) {
    const std::uint32_t gep = b.CreerMEFGEP(QStringLiteral("100"), QStringLiteral("10"));
    const std::uint32_t a = b.Creer(QStringLiteral("1001"), QStringLiteral("A"), 0, gep);
    const std::uint32_t c = b.Creer(QStringLiteral("1001"), QStringLiteral("B"), 0, gep);
    b.mefsGEP->Handle()->XiLire(gep);
    // Checks only: nothing changes.
    EXPECT_EQ(OrdresMEFGEP(*b.mefsGEP).Supprimer(ModeVerifier)->Executer(), nullptr);
    EXPECT_EQ(b.mefs->ListerMEFsDeMEFGEP(gep).size(), 2u);
    b.mefsGEP->Handle()->XiLire(gep);
    EXPECT_EQ(OrdresMEFGEP(*b.mefsGEP).Supprimer(ModeFaire)->Executer(), nullptr);
    EXPECT_FALSE(b.mefsGEP->ExisteMEFGEP(gep));
    EXPECT_EQ(b.mefs->Article(a).MEFGEP, 0u);
    EXPECT_EQ(b.mefs->Article(c).MEFGEP, 0u);
}

TEST_F(MEFTest, TexteDeTrace) {
    const std::uint32_t n = b.Creer(QStringLiteral("1001"), QStringLiteral("A"));
    b.mefs->Handle()->XiLire(n);
    EXPECT_EQ(
        b.mefs->TexteTraceMEF((1u << 3) | (1u << 4) | (1u << 10), QStringLiteral("fin"), 5, false, false),
        QStringLiteral("  MEF : Code = '1001'; Code2 = 'A'; EffectifMEF = 24; fin"));
    EXPECT_EQ(b.mefs->TexteTraceDeMEF(77, 1, {}, 0, false, false), QStringLiteral("MEF N°77 inconnu"));
    EXPECT_EQ(b.mefs->TexteEffectifMEFDe(n), QStringLiteral("24"));
}

} // namespace cas_WinMEFTest
