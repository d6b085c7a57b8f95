#include "model/eleves/WinResponsableGEP.h"
#include "model/eleves/OrdresZEF_ResponsableGEP.h"

#include "BaseReferentielsTest.h"

#include <gtest/gtest.h>

namespace cas_WinResponsableGEPTest {

using R = TArticleResponsableGEP;

class ResponsableGEPTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ChangerLangueTest(TextesReferentiels); }
    static void TearDownTestSuite() { ChangerLangueTest({}); }

    BaseReferentiels base;
    TNetCivilite* civilites = nullptr;
    TNetResponsableGEP* table = nullptr;

    void SetUp() override {
        civilites = &base.Ajouter(TNetCivilite::CreerTable(base, VersionProgramme(), -1));
        table = &base.Ajouter(TNetResponsableGEP::CreerTable(base, VersionProgramme(), -1));
        base.CreerArticlesParDefaut();
    }
    std::uint32_t Civilite(ECiviliteParDefaut code) { return civilites->NumeroCiviliteParDefaut(code); }
    R Modele(const QString& nom, const QString& prenoms, const QString& adresse, std::uint32_t civilite) {
        R a;
        table->InitialiserArticleResponsableGEP(a);
        a.Nom = nom;
        a.Prenoms = prenoms;
        a.Adresse1 = adresse;
        a.Civilite = civilite;
        return a;
    }
    std::uint32_t Creer(const R& a, IResultat* resultat = nullptr, std::uint8_t mode = ModeFaire) {
        auto ordre = OrdreCreerResponsableGEPSurModele(*table, a, mode);
        const IResultat r = ordre->Executer();
        if (resultat != nullptr) *resultat = r;
        return ordre->GetArticleCree();
    }
};

TEST_F(ResponsableGEPTest, LaCleIgnoreLaCasseEtLaCiviliteEstObligatoire) {
    const std::uint32_t mme = Civilite(ECiviliteParDefaut::Mme);
    const std::uint32_t m = Civilite(ECiviliteParDefaut::M);
    R a = Modele(QStringLiteral("Martin"), QStringLiteral("Léa"), QStringLiteral("1 rue Haute"), mme);
    EXPECT_EQ(a.IdPrv, -1);
    EXPECT_EQ(a.Civilite, mme);
    table->InitialiserArticleResponsableGEP(a);
    EXPECT_EQ(a.Civilite, civilites->NumeroCiviliteVide());
    EXPECT_NE(a.Civilite, 0u);
    const std::uint32_t premier =
        Creer(Modele(QStringLiteral("Martin"), QStringLiteral("Léa"), QStringLiteral("1 rue Haute"), mme));
    ASSERT_NE(premier, 0u);
    struct Cas {
        const char* Nom;
        std::uint32_t Civilite;
        std::uint32_t Pays;
        std::uint8_t Mode;
        std::int32_t Code;
        std::int32_t Num;
    };
    const Cas cas[] = {
        {"MARTIN", mme, 0, ModeFaire, CodeArticleExistant, std::int32_t(premier)},
        {"MARTIN", mme, 0, ModeVerifier, CodeArticleExistant, std::int32_t(premier)},
        {"Durand", 0, 0, ModeFaire, CodeCiviliteInexistante, 0},
        {"Durand", 99, 0, ModeFaire, CodeCiviliteInexistante, 99},
        {"Durand", mme, 7, ModeFaire, CodePaysInexistant, 7}, // no country table in this base
        {"Durand", mme, 0, ModeVerifier, 0, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        R modele = Modele(QString::fromLatin1(c.Nom), QStringLiteral("LÉA"), QStringLiteral("1 RUE HAUTE"),
                          c.Civilite);
        modele.Pays = c.Pays;
        IResultat r;
        EXPECT_EQ(Creer(modele, &r, c.Mode), 0u);
        EXPECT_EQ(ModuleEtCode(r),
                  c.Code == 0 ? std::make_pair(0, 0) : std::make_pair(ModuleResponsableGEP, c.Code));
        if (c.Code != 0) {
            EXPECT_EQ(std::dynamic_pointer_cast<TResultatParCode>(r)->GetNum(), c.Num);
        }
    }
    EXPECT_EQ(table->Nombre(), 1u);
    // Another civility is another person.
    EXPECT_NE(
        Creer(Modele(QStringLiteral("MARTIN"), QStringLiteral("LÉA"), QStringLiteral("1 RUE HAUTE"), m)), 0u);
    EXPECT_TRUE(TResponsableGEP::ExisteAvecCles(*table, TypeChaineCourte<20>(QStringLiteral("martin")),
                                                TypeChaineCourte<25>(QStringLiteral("léa")), m,
                                                TypeChaineCourte<32>(QStringLiteral("1 rue haute"))));
}

TEST_F(ResponsableGEPTest, UneCiviliteMiseAZeroEstAccepteePuisReparee) {
    const std::uint32_t n = Creer(Modele(QStringLiteral("Martin"), QStringLiteral("Léa"), QString(),
                                         Civilite(ECiviliteParDefaut::Mme)));
    table->Handle()->XiLire(n);
    EXPECT_EQ(OrdresResponsableGEP(*table).Modifier(&R::Civilite, 0u, ModeFaire)->Executer(), nullptr);
    EXPECT_EQ(table->Article(n).Civilite, 0u);
    // Not written without a civility.
    TBinaryFormatter f;
    EXPECT_THROW(table->Ecrire(f), std::exception);
    TOptionsVerification options(OV_Globale, OptionsVerificationParDefaut);
    const IResultat r = table->VerifierDonnee(&options);
    ASSERT_TRUE(r);
    const QString dump = QStringLiteral("ResponsableGEP : N°%1;").arg(n);
    EXPECT_EQ(r->GetMessage(), QStringLiteral("NumeroCivilite incorrect pour le ResponsableGEP ") + dump +
                                   QStringLiteral("\r\nCorrection NumeroCivilite pour le ResponsableGEP ") +
                                   dump);
    EXPECT_EQ(table->Article(n).Civilite, civilites->NumeroCiviliteVide());
    EXPECT_EQ(table->VerifierDonnee(&options), nullptr);
}

TEST_F(ResponsableGEPTest, LesClesAvecBlancsSontRogneesAvecUnSuffixe) {
    const std::uint32_t mme = Civilite(ECiviliteParDefaut::Mme);
    Creer(Modele(QStringLiteral("Martin"), QStringLiteral("Léa"), QStringLiteral("1 rue Haute"), mme));
    R blanc = Modele(QStringLiteral(" Martin"), QStringLiteral("Léa"), QStringLiteral("1 rue Haute"), mme);
    std::uint32_t n = 0;
    ASSERT_EQ(table->CreerArticle(blanc, n), nullptr);
    TOptionsVerification options(OV_Globale, OptionsVerificationParDefaut);
    EXPECT_FALSE(table->VerifierClesUniquesResponsablesGEP(options));
    const R repare = table->Article(n);
    EXPECT_EQ(repare.Nom.VersChaine(), QStringLiteral("Martin_1"));
    EXPECT_EQ(repare.Prenoms.VersChaine(), QStringLiteral("Léa_1"));
    EXPECT_EQ(repare.Adresse1.VersChaine(), QStringLiteral("1 rue Haute_1"));
    EXPECT_TRUE(table->VerifierClesUniquesResponsablesGEP(options));
    // The message when the trimmed key is held.
    R autre = Modele(QStringLiteral("Martin "), QStringLiteral("Léa"), QStringLiteral("1 rue Haute"), mme);
    ASSERT_EQ(table->CreerArticle(autre, n), nullptr);
    table->Handle()->XiLire(n);
    TVerificateurClesUniquesDeResponsableGEPSansTrim v;
    v.AffecterTable(table);
    TOptionsVerificationArticle oa(OV_Globale, OptionsVerificationParDefaut);
    const IResultat r = v.VerifierArticle(oa);
    ASSERT_TRUE(r);
    EXPECT_EQ(
        r->GetMessage(),
        QStringLiteral("Le responsable GEP courant existe déjà sans espacesResponsableGEP : N°%1;").arg(n));
}

TEST_F(ResponsableGEPTest, DispositionCourante) {
    R a = Modele(QStringLiteral("Martin"), QStringLiteral("Léa"), QStringLiteral("1 rue Haute"),
                 Civilite(ECiviliteParDefaut::Mme));
    a.Departement = QStringLiteral("025");
    a.AutreTelephone = QStringLiteral("0381000000");
    a.AvecSMS = true;
    a.AdressePrivee = true;
    a.IdPrv = 4242;
    const std::uint32_t n = Creer(a);
    const QByteArray section = SectionDe(*table);
    ASSERT_EQ(section.size(), 8 + 734);
    const QByteArray o = section.mid(8);
    EXPECT_EQ(LireU32Test(o, 0), table->IdentDeResponsableGEP(n));
    EXPECT_EQ(LireChaineTest(o, 4), QStringLiteral("Martin"));
    EXPECT_EQ(LireChaineTest(o, 46), QStringLiteral("Léa"));
    EXPECT_EQ(LireChaineTest(o, 98), QStringLiteral("1 rue Haute"));
    EXPECT_EQ(LireChaineTest(o, 476), QStringLiteral("025"));
    EXPECT_EQ(LireChaineTest(o, 674), QStringLiteral("0381000000"));
    EXPECT_EQ(LireU32Test(o, 716), civilites->IdentDeCivilite(a.Civilite));
    EXPECT_EQ(o.at(720), 1);
    EXPECT_EQ(o.at(729), 1);
    EXPECT_EQ(LireU32Test(o, 730), 4242u);
}

// An older record: the shared fields written at the offsets of its layout.
struct CasAncien {
    TypeVersion Version;
    int Taille;
    int Adresse2, CodePostal, Ville, EMail, Telephone, TelephonePortable;
    int AutreTelephone, Departement, Pays, Civilite, AvecSMS, IdPrv; // -1: absent
};

TEST_F(ResponsableGEPTest, SixDispositionsAnciennes) {
    const std::uint32_t mme = Civilite(ECiviliteParDefaut::Mme);
    const std::uint32_t identMme = civilites->IdentDeCivilite(mme);
    const CasAncien cas[] = {
        {VersionTest(11, 5), 260, 77, 103, 109, 160, 211, 232, -1, -1, -1, 256, -1, -1},
        {VersionTest(12, 0, 1), 280, 77, 103, 109, 160, 211, 232, 253, -1, -1, 276, -1, -1},
        {VersionTest(12, 5), 284, 77, 103, 109, 160, 211, 232, 253, -1, -1, 276, 280, -1},
        {VersionTest(13, 5), 368, 84, 183, 189, 244, 295, 316, 337, -1, 240, 360, 364, -1},
        {VersionTest(14, 0, 1), 384, 84, 183, 189, 248, 299, 320, 341, 240, 244, 364, 368, -1},
        {VersionTest(14, 0, 2), 388, 84, 183, 189, 248, 299, 320, 341, 240, 244, 364, 368, 384},
    };
    for (const CasAncien& c : cas) {
        SCOPED_TRACE(c.Taille);
        QByteArray ancien(c.Taille, '\0');
        EcrireU32Test(ancien, 0, 12);
        EcrireAnsiTest(ancien, 4, QByteArray("B\xc9RAUD"));
        EcrireAnsiTest(ancien, 25, QByteArray("Zo\xe9"));
        EcrireAnsiTest(ancien, 51, QByteArray("1 rue Haute"));
        EcrireAnsiTest(ancien, c.Adresse2, QByteArray("B\xe2timent C"));
        EcrireAnsiTest(ancien, c.CodePostal, QByteArray("25000"));
        EcrireAnsiTest(ancien, c.Ville, QByteArray("Besan\xe7on"));
        EcrireAnsiTest(ancien, c.EMail, QByteArray("zoe@exemple.fr"));
        EcrireAnsiTest(ancien, c.Telephone, QByteArray("0381"));
        EcrireAnsiTest(ancien, c.TelephonePortable, QByteArray("0681"));
        if (c.AutreTelephone >= 0) EcrireAnsiTest(ancien, c.AutreTelephone, QByteArray("0999"));
        if (c.Departement >= 0) EcrireAnsiTest(ancien, c.Departement, QByteArray("025"));
        EcrireU32Test(ancien, c.Civilite, identMme);
        if (c.AvecSMS >= 0) ancien[c.AvecSMS] = 1;
        if (c.IdPrv >= 0) EcrireU32Test(ancien, c.IdPrv, 77);
        TNetResponsableGEP& lue = base.Remplacer(TNetResponsableGEP::CreerTable(base, c.Version, -1));
        LireSectionTest(lue, SectionTest(12, {ancien}));
        const R a = lue.Article(lue.NumeroDeResponsableGEPParIdent(12));
        EXPECT_EQ(a.Nom.VersChaine(), QStringLiteral("BÉRAUD"));
        EXPECT_EQ(a.Prenoms.VersChaine(), QStringLiteral("Zoé"));
        EXPECT_EQ(a.Adresse1.VersChaine(), QStringLiteral("1 rue Haute"));
        EXPECT_EQ(a.Adresse2.VersChaine(), QStringLiteral("Bâtiment C"));
        EXPECT_EQ(a.Adresse3.VersChaine(), QString());
        EXPECT_EQ(a.CodePostal.VersChaine(), QStringLiteral("25000"));
        EXPECT_EQ(a.Ville.VersChaine(), QStringLiteral("Besançon"));
        EXPECT_EQ(a.EMail.VersChaine(), QStringLiteral("zoe@exemple.fr"));
        EXPECT_EQ(a.Telephone.VersChaine(), QStringLiteral("0381"));
        EXPECT_EQ(a.TelephonePortable.VersChaine(), QStringLiteral("0681"));
        EXPECT_EQ(a.AutreTelephone.VersChaine(), c.AutreTelephone >= 0 ? QStringLiteral("0999") : QString());
        EXPECT_EQ(a.Departement.VersChaine(), c.Departement >= 0 ? QStringLiteral("025") : QString());
        EXPECT_EQ(a.Civilite, mme);
        EXPECT_EQ(a.AvecSMS, c.AvecSMS >= 0);
        EXPECT_EQ(a.Pays, 0u);
        EXPECT_EQ(a.Situation, 0u);
        EXPECT_EQ(a.Profession, 0u);
        EXPECT_EQ(a.IdPrv, c.IdPrv >= 0 ? 77 : -1);
        table = &lue;
    }
    // A version past the older layouts reads the current one.
    EXPECT_EQ(DescriptionResponsableGEP()->FormatPourVersion(VersionTest(14, 0, 99)), 0);
}

} // namespace cas_WinResponsableGEPTest
