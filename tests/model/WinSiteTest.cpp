#include "model/ressources/WinSite.h"
#include "model/ressources/OrdresZEF_Site.h"

#include "BaseReferentielsTest.h"

#include <gtest/gtest.h>

namespace cas_WinSiteTest {

class SiteTest : public ::testing::Test {
protected:
    BaseReferentiels base;
    TNetSite* sites = nullptr;
    TNetTrajetSite* trajets = nullptr;

    static void SetUpTestSuite() { EnregistrerServicesSite(); }
    void SetUp() override {
        sites = &base.Ajouter(TNetSite::CreerTable(base, VersionProgramme(), -1));
        trajets = &base.Ajouter(TNetTrajetSite::CreerTable(base, VersionProgramme(), -1));
        base.CreerArticlesParDefaut();
    }
    std::uint32_t Creer(const QString& nom, std::int32_t couleur = 255) {
        TOrdreCreerSite o(*sites, nom, couleur, ModeFaire);
        EXPECT_EQ(o.Executer(), nullptr);
        return o.GetArticleCree();
    }
    IResultat Supprimer(std::uint32_t site, bool forcer) {
        TOrdreSupprimerSite o(*sites, forcer, ModeFaire);
        o.SetArticle(site);
        return o.Executer();
    }
    IResultat Renommer(std::uint32_t site, const QString& nom) {
        sites->Handle()->XiLire(site);
        auto o = OrdreModifierNomSite(*sites, nom, ModeFaire);
        o->SetArticle(site);
        return o->Executer();
    }
};

TEST_F(SiteTest, UnSitePrincipalParDefautQuiNeSeSupprimeQueForce) {
    ASSERT_EQ(sites->Nombre(), 1u);
    const std::uint32_t principal = sites->NumeroSiteParDefaut();
    ASSERT_NE(principal, 0u);
    const TArticleSite a = sites->Article(principal);
    EXPECT_EQ(a.Nom.VersChaine(), QStringLiteral("Principal"));
    EXPECT_EQ(a.Couleur, 12632256);
    EXPECT_TRUE(a.EstParDefaut);
    TOrdreCreerSitesParDefaut encore(*sites, ModeFaire);
    EXPECT_EQ(encore.Executer(), nullptr);
    EXPECT_EQ(sites->Nombre(), 1u);

    EXPECT_EQ(ModuleEtCode(Supprimer(principal, false)),
              std::make_pair(ModuleSite, CodeSuppressionInterdite));
    EXPECT_EQ(ModuleEtCode(Supprimer(principal, true)), std::make_pair(0, 0));
    EXPECT_EQ(sites->Nombre(), 0u);
}

TEST_F(SiteTest, LesNomsSontUniquesSansEgardALaCasse) {
    TOrdreCreerSite casse(*sites, QStringLiteral("principal"), 0, ModeFaire);
    EXPECT_EQ(ModuleEtCode(casse.Executer()), std::make_pair(ModuleSite, CodeArticleExistant));
    const std::uint32_t annexe = Creer(QString(40, QLatin1Char('a')));
    EXPECT_EQ(sites->NomDeSite(annexe), QString(30, QLatin1Char('a')));
    EXPECT_FALSE(sites->EstSiteParDefaut(annexe));
    EXPECT_EQ(ModuleEtCode(Renommer(annexe, QStringLiteral("PRINCIPAL"))),
              std::make_pair(ModuleSite, CodeArticleExistant));
    // Its own name in other letters is accepted.
    EXPECT_EQ(Renommer(annexe, QString(30, QLatin1Char('A'))), nullptr);
    EXPECT_EQ(sites->NomDeSite(annexe), QString(30, QLatin1Char('A')));
    EXPECT_EQ(ModuleEtCode(Renommer(999, QStringLiteral("X"))),
              std::make_pair(ModuleSite, CodeElementInexistant));
}

TEST_F(SiteTest, LesTrajetsDUnSiteSontCreesDansLesDeuxSensEtSupprimesAvecLui) {
    const std::uint32_t a = sites->NumeroSiteParDefaut();
    const std::uint32_t b = Creer(QStringLiteral("B"));
    const std::uint32_t c = Creer(QStringLiteral("C"));
    EXPECT_EQ(ModuleEtCode(OrdreCreerTrajetSite(*trajets, a, b, TypeDuree(0.01), ModeFaire)->Executer()),
              std::make_pair(0, 0));
    TOrdreCreerTrajetsSitesDuSite pourC(*trajets, c, ModeFaire);
    EXPECT_EQ(pourC.Executer(), nullptr);
    EXPECT_EQ(trajets->Nombre(), 5u);
    for (const auto& [x, y] :
         std::vector<std::pair<std::uint32_t, std::uint32_t>>{{a, c}, {c, a}, {b, c}, {c, b}}) {
        TypeDuree d(1.0);
        ASSERT_TRUE(trajets->DureeTrajetEntreSites(x, y, d));
        EXPECT_EQ(d.Valeur, 0.0);
    }
    TypeDuree d;
    EXPECT_FALSE(trajets->DureeTrajetEntreSites(b, a, d));
    // Again: the four existing pairs are refused, nothing is created.
    TOrdreCreerTrajetsSitesDuSite encore(*trajets, c, ModeFaire);
    const IResultat r = encore.Executer();
    ASSERT_TRUE(r);
    EXPECT_EQ(trajets->Nombre(), 5u);
    EXPECT_EQ(ModuleEtCode(OrdreCreerTrajetSite(*trajets, 77, b, TypeDuree(0), ModeFaire)->Executer()),
              std::make_pair(ModuleTrajetSite, CodeSiteAInexistant));
    EXPECT_EQ(ModuleEtCode(OrdreCreerTrajetSite(*trajets, b, 77, TypeDuree(0), ModeFaire)->Executer()),
              std::make_pair(ModuleTrajetSite, CodeSiteBInexistant));

    // Deleting C takes its four travel times and only them.
    EXPECT_EQ(Supprimer(c, false), nullptr);
    EXPECT_EQ(trajets->Nombre(), 1u);
    ASSERT_TRUE(trajets->DureeTrajetEntreSites(a, b, d));
    EXPECT_DOUBLE_EQ(d.Valeur, 0.01);
    // In check mode nothing goes.
    TOrdreSupprimerSite verifier(*sites, false, ModeVerifier);
    verifier.SetArticle(b);
    EXPECT_EQ(verifier.Executer(), nullptr);
    EXPECT_EQ(trajets->Nombre(), 1u);
    EXPECT_TRUE(sites->SiteExiste(b));
}

TEST_F(SiteTest, DispositionsCouranteEtAnciennes) {
    const std::uint32_t b = Creer(QStringLiteral("Annexe"), 0x123456);
    ASSERT_EQ(OrdreCreerTrajetSite(*trajets, sites->NumeroSiteParDefaut(), b, TypeDuree(0.5), ModeFaire)
                  ->Executer(),
              nullptr);
    const QByteArray section = SectionDe(*sites);
    ASSERT_EQ(section.size(), 8 + 2 * 71);
    const QByteArray r = section.mid(8 + 71, 71);
    EXPECT_EQ(LireU32Test(r, 0), sites->IdentDeSite(b));
    EXPECT_EQ(LireChaineTest(r, 4), QStringLiteral("Annexe"));
    EXPECT_EQ(LireU32Test(r, 66), 0x123456u);
    EXPECT_EQ(r[70], 0);
    EXPECT_EQ(SectionDe(*trajets).size(), 8 + 20);

    // Before version 13 a travel time was a number of minutes: 90 minutes read as 0.0625 days.
    BaseReferentiels vieille;
    TNetSite& vs = vieille.Ajouter(TNetSite::CreerTable(vieille, VersionTest(12), -1));
    QByteArray site(40, '\0');
    EcrireU32Test(site, 0, 4);
    EcrireAnsiTest(site, 4, QByteArray("Nord"));
    EcrireU32Test(site, 36, 99);
    QByteArray autre = site;
    EcrireU32Test(autre, 0, 5);
    EcrireAnsiTest(autre, 4, QByteArray("Sud"));
    LireSectionTest(vs, SectionTest(5, {site, autre}));
    // Neither is named as the default site: the default one is created after them.
    ASSERT_EQ(vs.Nombre(), 3u);
    EXPECT_EQ(vs.NomDeSite(vs.NumeroSiteParDefaut()), QStringLiteral("Principal"));
    EXPECT_EQ(vs.CouleurDeSite(vs.NumeroDeSiteParIdent(4)), 99);
    TNetTrajetSite& vt = vieille.Ajouter(TNetTrajetSite::CreerTable(vieille, VersionTest(12), -1));
    QByteArray trajet(16, '\0');
    EcrireU32Test(trajet, 0, 1);
    EcrireU32Test(trajet, 4, 4);
    EcrireU32Test(trajet, 8, 5);
    EcrireU32Test(trajet, 12, 90);
    LireSectionTest(vt, SectionTest(1, {trajet}));
    TypeDuree d;
    ASSERT_TRUE(vt.DureeTrajetEntreSites(vs.NumeroDeSiteParIdent(4), vs.NumeroDeSiteParIdent(5), d));
    EXPECT_DOUBLE_EQ(d.Valeur, 0.0625);

    // Before 14.0.99 the 24-byte layout; the default site is the one named as such in the language.
    BaseReferentiels v14;
    TNetSite& s14 = v14.Ajouter(TNetSite::CreerTable(v14, VersionTest(14, 0, 98), -1));
    QByteArray defaut = site;
    const QByteArray nomDefaut = VersWindows1252(Traduire(QStringLiteral("WinEtatNomSiteDefaut")).toUpper());
    EcrireAnsiTest(defaut, 4, nomDefaut.left(30));
    LireSectionTest(s14, SectionTest(4, {defaut}));
    EXPECT_EQ(s14.NumeroSiteParDefaut(), s14.NumeroDeSiteParIdent(4));
    EXPECT_EQ(s14.Nombre(), 1u);
}

TEST_F(SiteTest, UnTrajetDUnSiteVersLuiMemeEstSupprimeALaVerification) {
    const std::uint32_t a = sites->NumeroSiteParDefaut();
    const std::uint32_t b = Creer(QStringLiteral("B"));
    ASSERT_EQ(OrdreCreerTrajetSite(*trajets, a, b, TypeDuree(0), ModeFaire)->Executer(), nullptr);
    // The same site at both ends, written past the orders as an older file could hold it.
    TArticleTrajetSite boucle{};
    boucle.SiteA = b;
    boucle.SiteB = b;
    std::uint32_t n = 0;
    ASSERT_EQ(trajets->CreerArticle(boucle, n), nullptr);
    TOptionsVerification options(OV_Globale, OptionsVerificationParDefaut);
    const IResultat r = trajets->VerifierDonnee(&options);
    ASSERT_TRUE(r);
    const QString dump = QStringLiteral("TrajetSite : N°%1;").arg(n);
    EXPECT_EQ(r->GetMessage(), QStringLiteral("NumeroSiteA et NumeroSiteB identiques pour le trajetSite  ") +
                                   dump + QStringLiteral("\r\nSuppression du trajet site ") + dump);
    EXPECT_FALSE(trajets->TrajetSiteExiste(n));
    EXPECT_EQ(trajets->Nombre(), 1u);
}

} // namespace cas_WinSiteTest
