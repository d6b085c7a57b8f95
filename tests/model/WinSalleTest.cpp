#include "model/ressources/WinSalle.h"
#include "model/ressources/OrdresZEF_RelationSalles.h"
#include "model/ressources/OrdresZEF_Salle.h"
#include "model/ressources/OrdresZEF_Site.h"

#include "BaseReferentielsTest.h"

#include <gtest/gtest.h>

namespace cas_WinSalleTest {

class SalleTest : public ::testing::Test {
protected:
    BaseReferentiels base;
    TNetSite* sites = nullptr;
    TNetSalle* salles = nullptr;
    TNetRelationSalles* relations = nullptr;

    static void SetUpTestSuite() {
        EnregistrerServicesSite();
        EnregistrerServicesSalle();
    }
    void SetUp() override {
        sites = &base.Ajouter(TNetSite::CreerTable(base, VersionProgramme(), -1));
        base.Ajouter(TNetTrajetSite::CreerTable(base, VersionProgramme(), -1));
        salles = &base.Ajouter(TNetSalle::CreerTable(base, VersionProgramme(), -1));
        relations = &base.Ajouter(TNetRelationSalles::CreerTable(base, VersionProgramme(), -1));
        base.CreerArticlesParDefaut();
    }
    std::uint32_t Creer(const QString& nom, std::uint32_t occurences = 1, std::uint32_t capacite = 0) {
        TOrdreCreerSalle o(*salles, nom, ModeFaire);
        EXPECT_EQ(o.Executer(), nullptr);
        const std::uint32_t n = o.GetArticleCree();
        TArticleSalle a = salles->Article(n);
        a.NombreDOccurences = occurences;
        a.Capacite = capacite;
        EXPECT_EQ(salles->ModifierArticle(n, a), nullptr);
        return n;
    }
    void Rattacher(std::uint32_t groupe, std::uint32_t salle, std::uint32_t priorite) {
        EXPECT_EQ(OrdreCreerRelationSalles(*relations, groupe, salle, priorite, ModeFaire)->Executer(),
                  nullptr);
    }
    IResultat Modifier(std::uint32_t salle, const TModificationSalle& m) {
        TOrdreModifierSalle o(*salles, m, ModeFaire);
        o.SetArticle(salle);
        return o.Executer();
    }
    IResultat Supprimer(std::uint32_t salle, bool forcer = false) {
        TOrdreSupprimerSalle o(*salles, forcer, ModeFaire);
        o.SetArticle(salle);
        return o.Executer();
    }
    std::uint32_t Priorite(std::uint32_t groupe, std::uint32_t salle) {
        return relations->Article(relations->NumeroRelationSalles(groupe, salle)).Priorite;
    }
};

TEST_F(SalleTest, LaSalleVideEtLesNoms) {
    const std::uint32_t vide = salles->NumeroSalleVide();
    ASSERT_NE(vide, 0u);
    EXPECT_EQ(salles->Article(vide).NombreDOccurences, 1u);
    EXPECT_EQ(salles->Article(vide).Site, sites->NumeroSiteParDefaut());

    const std::uint32_t labo = Creer(QStringLiteral("LABO"));
    TOrdreCreerSalle casse(*salles, QStringLiteral("Labo"), ModeFaire);
    EXPECT_EQ(ModuleEtCode(casse.Executer()), std::make_pair(ModuleSalle, CodeArticleExistant));
    std::uint32_t n = 0;
    EXPECT_FALSE(salles->NumeroSalleParNom(QStringLiteral("labo"), n));
    EXPECT_TRUE(salles->NumeroSalleParNom(QStringLiteral("LABO"), n));
    EXPECT_EQ(n, labo);

    const std::uint32_t longue = Creer(QStringLiteral("B"));
    EXPECT_EQ(Modifier(longue, ModificationNomSalle(QString(20, QLatin1Char('x')))), nullptr);
    EXPECT_EQ(salles->NomDeSalle(longue), QString(15, QLatin1Char('x')));
    EXPECT_EQ(ModuleEtCode(Modifier(longue, ModificationNomSalle(QStringLiteral("labo")))),
              std::make_pair(ModuleSalle, CodeArticleExistant));
    EXPECT_EQ(Modifier(labo, ModificationNomSalle(QStringLiteral("Labo"))), nullptr);
    EXPECT_EQ(ModuleEtCode(Modifier(vide, ModificationInfosSalle(QStringLiteral("x")))),
              std::make_pair(ModuleSalle, CodeModificationInterdite));
    // The pre-term room may be set on the blank room; one that does not exist is refused.
    EXPECT_EQ(ModuleEtCode(Modifier(vide, ModificationSalleGEPSalle(5))),
              std::make_pair(ModuleSalle, CodeEntiteReferenceeInexistante));
    EXPECT_EQ(Modifier(vide, ModificationSalleGEPSalle(0)), nullptr);

    // Deleting every room keeps the blank one and reports it.
    TOrdreSupprimerToutesLesSalles toutes(*salles, ModeFaire);
    EXPECT_TRUE(toutes.Executer());
    EXPECT_EQ(salles->Nombre(), 1u);
    EXPECT_EQ(salles->NumeroSalleVide(), vide);
    EXPECT_EQ(ModuleEtCode(Supprimer(vide)), std::make_pair(ModuleSalle, CodeSuppressionInterdite));
}

TEST_F(SalleTest, LesGroupesEtLeursOccurences) {
    const std::uint32_t g = Creer(QStringLiteral("G"), 3, 30);
    const std::uint32_t a = Creer(QStringLiteral("A"), 1, 30);
    const std::uint32_t b = Creer(QStringLiteral("B"), 1);
    const std::uint32_t seule = Creer(QStringLiteral("S"));
    Rattacher(g, a, 1);
    Rattacher(g, b, 2);
    EXPECT_EQ(ModuleEtCode(OrdreCreerRelationSalles(*relations, g, a, 3, ModeFaire)->Executer()),
              std::make_pair(ModuleRelationSalles, CodeArticleExistant));
    EXPECT_EQ(
        ModuleEtCode(
            OrdreCreerRelationSalles(*relations, salles->NumeroSalleVide(), seule, 1, ModeFaire)->Executer()),
        std::make_pair(ModuleRelationSalles, CodeGroupeDeRelationInvalide));
    EXPECT_EQ(salles->GenreSalle(g), 2);
    EXPECT_EQ(salles->GenreSalle(a), 5);
    EXPECT_EQ(salles->GenreSalle(seule), 1);
    EXPECT_EQ(relations->GroupeDeSallesRacineDe(seule), 0u);
    EXPECT_EQ(relations->GroupeDeSallesRacineDe(a), g);

    struct Cas {
        std::uint32_t salle, n;
        std::uint8_t resultat;
        std::uint32_t limite;
    };
    for (const Cas& c :
         {Cas{a, 2, 2, 0}, Cas{g, 1, 9, 2}, Cas{g, 0, 11, 1}, Cas{g, 101, 10, 100}, Cas{g, 2, 4, 0},
          Cas{g, 5, 0, 0}, Cas{seule, 3, 1, 0}, Cas{seule, 1, 0, 0}, Cas{999, 2, 6, 0}}) {
        SCOPED_TRACE(testing::Message() << c.salle << " -> " << c.n);
        std::uint32_t limite = 77;
        QString texte;
        EXPECT_EQ(VerifierNombreDOccurencesSalle(base, c.salle, c.n, limite, texte), c.resultat);
        EXPECT_EQ(limite, c.limite);
    }
    // A member cannot become a group: the order refuses with 4.
    EXPECT_EQ(ModuleEtCode(Modifier(a, ModificationNombreDOccurencesSalle(2))),
              std::make_pair(ModuleSalle, CodeModificationImpossible));
    EXPECT_EQ(Modifier(g, ModificationNombreDOccurencesSalle(2)), nullptr);

    // Capacities: a member seats at least as many as its group; 0 is always accepted.
    std::uint32_t limite = 0;
    EXPECT_EQ(VerifierCapaciteSalle(base, b, 25, limite), 2);
    EXPECT_EQ(limite, 30u);
    EXPECT_EQ(VerifierCapaciteSalle(base, b, 0, limite), 1);
    EXPECT_EQ(VerifierCapaciteSalle(base, g, 31, limite), 3);
    EXPECT_EQ(limite, 30u);
    EXPECT_EQ(ModuleEtCode(Modifier(b, ModificationCapaciteSalle(25))),
              std::make_pair(ModuleSalle, CodeModificationImpossible));

    // Why a room cannot join a group.
    const std::uint32_t nord = [&] {
        TOrdreCreerSite o(*sites, QStringLiteral("Nord"), 0, ModeFaire);
        o.Executer();
        return o.GetArticleCree();
    }();
    const std::uint32_t petite = Creer(QStringLiteral("P"), 1, 20);
    EXPECT_EQ(RaisonsRattachementSalleAGroupe(base, g, petite, false), 0x004);
    EXPECT_EQ(Modifier(seule, ModificationSiteSalle(nord)), nullptr);
    EXPECT_EQ(RaisonsRattachementSalleAGroupe(base, g, seule, false), 0x002);
    EXPECT_EQ(RaisonsRattachementSalleAGroupe(base, g, a, false), 0x010);
    EXPECT_EQ(RaisonsRattachementSalleAGroupe(base, g, g, false) & 0x001, 0x001);
}

TEST_F(SalleTest, UnGroupeSupprimeConfieSesSallesASonParentEtUnSiteSupprimeSesSalles) {
    const std::uint32_t parent = Creer(QStringLiteral("PARENT"), 10);
    const std::uint32_t p1 = Creer(QStringLiteral("P1"));
    const std::uint32_t sous = Creer(QStringLiteral("SOUS"), 3);
    Rattacher(parent, p1, 4);
    Rattacher(parent, sous, 2);
    const std::uint32_t m[3] = {Creer(QStringLiteral("M1")), Creer(QStringLiteral("M2")),
                                Creer(QStringLiteral("M3"))};
    for (std::uint32_t i = 0; i < 3; ++i)
        Rattacher(sous, m[i], i + 1);
    EXPECT_EQ(salles->GenreSalle(sous), 6);
    EXPECT_EQ(salles->GenreSalle(m[0]), 13);
    EXPECT_EQ(relations->GroupeDeSallesRacineDe(m[0]), parent);

    EXPECT_EQ(Supprimer(sous), nullptr);
    EXPECT_FALSE(salles->SalleExiste(sous));
    for (std::uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(relations->GroupeDeSallesDe(m[i]), parent);
        EXPECT_EQ(Priorite(parent, m[i]), 5 + i);
    }
    EXPECT_EQ(relations->Nombre(), 4u);

    // The rooms of a deleted site get the default site.
    TOrdreCreerSite o(*sites, QStringLiteral("Sud"), 0, ModeFaire);
    ASSERT_EQ(o.Executer(), nullptr);
    EXPECT_EQ(Modifier(p1, ModificationSiteSalle(o.GetArticleCree())), nullptr);
    TOrdreSupprimerSite suppression(*sites, false, ModeFaire);
    suppression.SetArticle(o.GetArticleCree());
    EXPECT_EQ(suppression.Executer(), nullptr);
    EXPECT_EQ(salles->Article(p1).Site, sites->NumeroSiteParDefaut());
}

TEST_F(SalleTest, LesVerificateursRenommentEtRetirent) {
    Creer(QStringLiteral("Salle 1"));
    const std::uint32_t espace = Creer(QStringLiteral("x"));
    TArticleSalle a = salles->Article(espace);
    a.Nom = QStringLiteral(" Salle 1");
    ASSERT_EQ(salles->ModifierArticle(espace, a), nullptr);
    TOptionsVerification options(OV_Globale, OptionsVerificationParDefaut);
    const IResultat r = salles->VerifierDonnee(&options);
    ASSERT_TRUE(r);
    EXPECT_TRUE(
        r->GetMessage().startsWith(QStringLiteral("La salle courante existe déjà sans espaces Salle : N°")));
    EXPECT_EQ(salles->NomDeSalle(espace), QStringLiteral("Salle 1_1"));
    EXPECT_EQ(salles->VerifierDonnee(&options), nullptr);

    // A relation whose group has one occurrence only goes.
    const std::uint32_t g = Creer(QStringLiteral("G"), 2);
    const std::uint32_t s = Creer(QStringLiteral("S"));
    Rattacher(g, s, 1);
    a = salles->Article(g);
    a.NombreDOccurences = 1;
    ASSERT_EQ(salles->ModifierArticle(g, a), nullptr);
    const IResultat rr = relations->VerifierDonnee(&options);
    ASSERT_TRUE(rr);
    EXPECT_TRUE(rr->GetMessage().contains(QStringLiteral("Suppression du RelationSalles")));
    EXPECT_EQ(relations->Nombre(), 0u);
}

TEST_F(SalleTest, DispositionsCouranteEtAnciennes) {
    const std::uint32_t n = Creer(QStringLiteral("B12"), 1, 24);
    const QByteArray section = SectionDe(*salles);
    ASSERT_EQ(section.size(), 8 + 2 * 256);
    const QByteArray r = section.mid(8 + 256, 256);
    EXPECT_EQ(LireU32Test(r, 0), salles->IdentDeSalle(n));
    EXPECT_EQ(LireChaineTest(r, 4), QStringLiteral("B12"));
    EXPECT_EQ(LireU32Test(r, 36), 1u);
    EXPECT_EQ(LireU32Test(r, 40), 24u);
    EXPECT_EQ(LireU32Test(r, 44), sites->IdentDeSite(sites->NumeroSiteParDefaut()));

    // Version 11: the 36-byte record; relations of version 10 take the name order as priority.
    BaseReferentiels vieille;
    TNetSite& vs = vieille.Ajouter(TNetSite::CreerTable(vieille, VersionTest(10), -1));
    vs.CreerArticlesParDefaut();
    const std::uint32_t site = vs.IdentDeSite(vs.NumeroSiteParDefaut());
    TNetSalle& salle = vieille.Ajouter(TNetSalle::CreerTable(vieille, VersionTest(10), -1));
    std::vector<QByteArray> enregistrements;
    const char* noms[] = {"GROUPE", "ZED", "ALPHA"};
    for (std::uint32_t i = 0; i < 3; ++i) {
        QByteArray o(36, '\0');
        EcrireU32Test(o, 0, 10 + i);
        EcrireAnsiTest(o, 4, QByteArray(noms[i]));
        EcrireU32Test(o, 20, i == 0 ? 2 : 1);
        EcrireU32Test(o, 28, site);
        enregistrements.push_back(o);
    }
    LireSectionTest(salle, SectionTest(12, enregistrements));
    const std::uint32_t groupe = salle.NumeroDeSalleParIdent(10);
    EXPECT_EQ(salle.NomDeSalle(salle.NumeroDeSalleParIdent(11)), QStringLiteral("ZED"));
    TNetRelationSalles& rel = vieille.Ajouter(TNetRelationSalles::CreerTable(vieille, VersionTest(10), -1));
    QByteArray r1(12, '\0'), r2(12, '\0');
    EcrireU32Test(r1, 0, 1);
    EcrireU32Test(r1, 4, 10);
    EcrireU32Test(r1, 8, 11);
    EcrireU32Test(r2, 0, 2);
    EcrireU32Test(r2, 4, 10);
    EcrireU32Test(r2, 8, 12);
    LireSectionTest(rel, SectionTest(2, {r1, r2}));
    // By name: the blank room created after the read, ALPHA, GROUPE, ZED.
    EXPECT_EQ(rel.Article(rel.NumeroRelationSalles(groupe, salle.NumeroDeSalleParIdent(12))).Priorite, 2u);
    EXPECT_EQ(rel.Article(rel.NumeroRelationSalles(groupe, salle.NumeroDeSalleParIdent(11))).Priorite, 4u);
}

} // namespace cas_WinSalleTest
