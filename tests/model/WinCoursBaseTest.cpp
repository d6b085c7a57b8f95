// Courses in a whole school base: saved and reopened, and the frequency order that re-applies a new
// week set to the placed courses of that frequency before storing it.
#include "BaseEcoleTest.h"

#include "database/RegistreDependants.h"
#include "model/cours/ClassesParCours.h"
#include "model/calendrier/DomainesCours.h"
#include "model/cours/VerificateursCours.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/CoursParametres.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/InstallationEcole.h"
#include "model/ecole/InstallationInfosBase.h"
#include "model/ecole/OrdresZEF_ElementsParametres.h"
#include "model/ecole/WinEtablissement.h"
#include "model/ecole/WinProfesseur.h"
#include "model/eleves/WinCivilite.h"
#include "model/gep/WinProfesseurGEP.h"
#include "model/personnel/OrdresZEF_Professeur.h"
#include "model/personnel/WinStatut.h"
#include "model/previsionnel/WinNiveau.h"
#include "model/ressources/OrdresZEF_Salle.h"
#include "model/ressources/OrdresZEF_Site.h"
#include "model/ressources/WinDiscipline.h"
#include "model/ressources/WinMatiere.h"
#include "model/ressources/WinSalle.h"

#include "database/BasesOuvertes.h"
#include "database/NetBaseTrans.h"
#include "database/OrdresTable.h"

#include <QtCore/QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

namespace cas_WinCoursBaseTest {

TNetBase& Base(int numero) {
    return *ObtenirNetBase(numero);
}

TDomaine Semaines(std::initializer_list<int> semaines) {
    TDomaine d{};
    for (int s : semaines)
        TDomaine::Inclure(d, s);
    return d;
}

class CoursBase : public ::testing::Test {
protected:
    QTemporaryDir dossier;

    void SetUp() override {
        // Another suite of this process may have reset the answers since the installation.
        DemarrerProgramme();
        ListeNetBases().LibererTout();
        InitialiserBasesOuvertes(std::make_shared<testecole::FabriqueBaseEcoleTest>());
        AffecterBaseCourante(0);
        Base(0).CreerNouvelleBase(Fichier());
    }
    void TearDown() override {
        ListeNetBases().LibererTout();
        ListeNetBases().DefinirInstanciateur({});
        DefinirTransactionsOrdres({});
        EffacerFabriquesInfosTransaction();
        ActualisationDomainesCours() = {};
        // Registered by SetUp for the new base; later suites build their default teachers themselves.
        CreationProfesseursParDefaut() = {};
        AffecterBaseCourante(0);
        for (int s = 0; s < NombreSlotsInfosBase; ++s)
            LibererInfosBase(s);
    }
    QString Fichier() const { return dossier.filePath(QStringLiteral("cours.zef")); }

    TNetCours& Cours() { return *TableCours(Base(0)); }

    std::uint32_t Creer(TypeEtatCours etat, TypePeriodeCours periode, const TDomaine& potentiel,
                        const TDomaine& place) {
        TArticleCours a;
        Cours().InitialiserArticleCours(a);
        a.Duree = 2;
        a.Etat = etat;
        a.Periode = periode;
        a.DomainePotentiel = potentiel;
        a.DomaineCours = place;
        std::uint32_t n = 0;
        EXPECT_FALSE(Cours().CreerArticle(a, n));
        return n;
    }
};

TEST_F(CoursBase, LesCoursEtLeursRessourcesSontEnregistresEtRelus) {
    ASSERT_NE(TableCours(Base(0)), nullptr);
    ASSERT_NE(TableRelationCoursRessource(Base(0)), nullptr);
    EXPECT_EQ(CoursBaseCourante(), TableCours(Base(0)));
    TNetRelationCoursRessource& relations = *TableRelationCoursRessource(Base(0));

    const std::uint32_t k1 =
        Creer(TypeEtatCours::Pose, TypePeriodeCours::SemaineAB, MasqueDomaine, Semaines({2}));
    const std::uint32_t k2 = Creer(TypeEtatCours::APoser, TypePeriodeCours::SemaineA, Semaines({1, 3}), {});
    TArticleCours fils = Cours().Article(k2);
    fils.IdentifiantCours = 41;
    ASSERT_FALSE(Cours().ModifierArticle(k2, fils));
    TArticleRelationCoursRessource r;
    relations.InitialiserRelationCoursRessource(r);
    r.Cours = k1;
    // A room: the blank one, which every base holds.
    r.GenreRessource = TypeGenreRessource::Salle;
    ASSERT_NE(TableSalle(Base(0)), nullptr);
    r.Composante = TableSalle(Base(0))->NumeroSalleVide();
    ASSERT_NE(r.Composante, 0u);
    std::uint32_t n = 0;
    ASSERT_FALSE(relations.CreerArticle(r, n));
    // A course without resource is deleted at load.
    r.Cours = k2;
    std::uint32_t n2 = 0;
    ASSERT_FALSE(relations.CreerArticle(r, n2));

    const auto image = [](TNetXi& t) {
        std::vector<QByteArray> articles;
        for (std::uint32_t k : t.Handle()->XiListerNumeros(0)) {
            QByteArray a(int(t.Handle()->XiTailleArticle()), '\0');
            t.Handle()->XiLireDans(k, a.data());
            articles.push_back(a);
        }
        return articles;
    };
    // What the load checkers leave of the courses (their weeks widened to whole periods...), a save and
    // a reopen keep.
    VerifierCoursDeBase(Base(0));
    // The memory-only flags as reading the base computes them.
    ActualiserAlternancesAutomatiques(Base(0));
    const auto coursAvant = image(Cours());
    const auto relationsAvant = image(relations);
    Base(0).Enregistrer();
    Base(0).Fermer();

    Base(0).Ouvrir(Fichier());
    TNetCours& relu = *TableCours(Base(0));
    EXPECT_EQ(image(relu), coursAvant);
    EXPECT_EQ(image(*TableRelationCoursRessource(Base(0))), relationsAvant);
    EXPECT_EQ(relu.NouvelIdentifiantCours(), 42u);
    EXPECT_EQ(TableRelationCoursRessource(Base(0))->CoursDeRelation(n), k1);
}

TEST_F(CoursBase, UneSalleSupprimeeQuitteSesCoursEtCompteSesOccupations) {
    TNetSalle& salles = *TableSalle(Base(0));
    TNetRelationCoursRessource& relations = *TableRelationCoursRessource(Base(0));
    TOrdreCreerSalle creation(salles, QStringLiteral("B12"), ModeFaire);
    ASSERT_EQ(creation.Executer(), nullptr);
    const std::uint32_t salle = creation.GetArticleCree();
    // Two placed courses in the room at the same place on week 3, one of them on week 4 too.
    std::vector<std::uint32_t> liens;
    for (const TDomaine& semaines : {Semaines({3, 4}), Semaines({3})}) {
        const std::uint32_t k = Creer(TypeEtatCours::Pose, TypePeriodeCours::SemaineAB, semaines, semaines);
        TArticleRelationCoursRessource r;
        relations.InitialiserRelationCoursRessource(r);
        r.Cours = k;
        r.GenreRessource = TypeGenreRessource::Salle;
        r.Composante = salle;
        std::uint32_t n = 0;
        ASSERT_FALSE(relations.CreerArticle(r, n));
        liens.push_back(n);
    }
    EXPECT_EQ(OccupationMaximaleSalle(Base(0), salle), 2u);
    std::uint32_t limite = 0;
    QString texte;
    // Courses use two occurrences at once: a group of 3 may not go below 2.
    TArticleSalle a = salles.Article(salle);
    a.NombreDOccurences = 3;
    ASSERT_FALSE(salles.ModifierArticle(salle, a));
    EXPECT_EQ(VerifierNombreDOccurencesSalle(Base(0), salle, 1, limite, texte), 12);
    EXPECT_EQ(limite, 2u);

    TOrdreSupprimerSalle suppression(salles, false, ModeFaire);
    suppression.SetArticle(salle);
    EXPECT_EQ(suppression.Executer(), nullptr);
    for (const std::uint32_t n : liens)
        EXPECT_FALSE(relations.RelationCoursRessourceExiste(n));
    EXPECT_TRUE(ReferencesOrphelines(Base(0)).empty());
}

TEST_F(CoursBase, UnSiteSupprimeQuitteSesCoursParLEmploiDuTemps) {
    TNetSite& sites = *TableSite(Base(0));
    TOrdreCreerSite creation(sites, QStringLiteral("Annexe"), 0, ModeFaire);
    ASSERT_EQ(creation.Executer(), nullptr);
    const std::uint32_t site = creation.GetArticleCree();
    const std::uint32_t k = Creer(TypeEtatCours::APoser, TypePeriodeCours::SemaineAB, Semaines({3}), {});
    TArticleCours c = Cours().Article(k);
    c.Site = site;
    ASSERT_FALSE(Cours().ModifierArticle(k, c));
    // Checked only: the course keeps its site.
    TOrdreSupprimerSite verification(sites, false, ModeVerifier);
    verification.SetArticle(site);
    EXPECT_EQ(verification.Executer(), nullptr);
    EXPECT_EQ(Cours().Article(k).Site, site);
    TOrdreSupprimerSite suppression(sites, false, ModeFaire);
    suppression.SetArticle(site);
    EXPECT_EQ(suppression.Executer(), nullptr);
    EXPECT_EQ(Cours().Article(k).Site, 0u);
    EXPECT_TRUE(ReferencesOrphelines(Base(0)).empty());
}

TEST_F(CoursBase, LeSiteDUnCoursEstLeSienSinonCeluiDeSaPremiereSalleSurLesSemaines) {
    TNetSite& sites = *TableSite(Base(0));
    TNetSalle& salles = *TableSalle(Base(0));
    TOrdreCreerSite creation(sites, QStringLiteral("Annexe"), 0, ModeFaire);
    ASSERT_EQ(creation.Executer(), nullptr);
    const std::uint32_t annexe = creation.GetArticleCree();
    TOrdreCreerSalle salle(salles, QStringLiteral("B12"), ModeFaire);
    ASSERT_EQ(salle.Executer(), nullptr);
    TArticleSalle b12 = salles.Article(salle.GetArticleCree());
    b12.Site = annexe;
    ASSERT_FALSE(salles.ModifierArticle(salle.GetArticleCree(), b12));
    const std::uint32_t k = Creer(TypeEtatCours::APoser, TypePeriodeCours::SemaineAB, Semaines({3, 4}), {});
    TNetRelationCoursRessource& relations = *TableRelationCoursRessource(Base(0));
    TArticleRelationCoursRessource r;
    relations.InitialiserRelationCoursRessource(r);
    r.Cours = k;
    r.GenreRessource = TypeGenreRessource::Salle;
    r.Composante = salle.GetArticleCree();
    r.DomaineRelation = Semaines({3});
    std::uint32_t n = 0;
    ASSERT_FALSE(relations.CreerArticle(r, n));

    EXPECT_EQ(SiteDeCours(k, Semaines({3})), annexe);
    EXPECT_EQ(SiteDeCours(k, Semaines({4})), 0u); // no room on that week
    EXPECT_EQ(SiteDeCours(9999, Semaines({3})), 0u);
    TArticleCours c = Cours().Article(k);
    c.Site = NumeroSiteParDefaut();
    ASSERT_FALSE(Cours().ModifierArticle(k, c));
    EXPECT_EQ(SiteDeCours(k, Semaines({3})), NumeroSiteParDefaut());
}

TEST_F(CoursBase, LOrdreDeFrequenceReappliqueLesSemainesAuxCoursPlacesDeSaPeriodeAvantDeLesStocker) {
    using E = TypeEtatCours;
    using P = TypePeriodeCours;
    const TDomaine potentiel = Semaines({1, 3, 5, 7, 9});
    struct Cas {
        const char* Nom;
        E Etat;
        P Periode;
        bool Reapplique;
    };
    const Cas cas[] = {
        {"posé, semaines A", E::Pose, P::SemaineA, true},
        {"imposé, semaines A", E::Impose, P::SemaineA, true},
        {"non placé", E::APoser, P::SemaineA, false},
        {"en échec", E::EnEchec, P::SemaineA, false},
        {"semaines B", E::Pose, P::SemaineB, false},
        {"toutes les semaines", E::Pose, P::SemaineAB, false},
    };
    std::vector<std::uint32_t> numeros;
    for (const Cas& k : cas)
        numeros.push_back(Creer(k.Etat, k.Periode, potentiel, Semaines({1})));

    // The courses are updated while the old week set is still stored.
    TDomaine stockeAuPassage{};
    TDomaine::Inclure(stockeAuPassage, 50);
    const TDomaine ancien = InfosBaseCourante().DomainesFrequences[1];
    ActualisationDomainesCours() = [&](std::int32_t f, const TDomaine& d) {
        stockeAuPassage = InfosBaseCourante().DomainesFrequences[1];
        ActualiserDomainesCoursDeFrequence(f, d);
    };
    ExecuterEtLiberer(
        std::make_unique<TOrdreModifierParametreDomainesFrequences>(Semaines({3, 4, 5, 53}), 1, true));
    EXPECT_TRUE(TDomaine::Egaux(stockeAuPassage, ancien));
    EXPECT_TRUE(TDomaine::Egaux(InfosBaseCourante().DomainesFrequences[1], Semaines({3, 4, 5, 53})));
    for (std::size_t i = 0; i < std::size(cas); ++i) {
        SCOPED_TRACE(cas[i].Nom);
        const TDomaine d = Cours().Article(numeros[i]).DomaineCours;
        // The new weeks limited to the course's potential weeks and to the school weeks.
        const TDomaine attendu = cas[i].Reapplique ? Semaines({3, 5}) : Semaines({1});
        EXPECT_EQ(std::memcmp(&d, &attendu, sizeof d), 0);
    }

    // Without the update asked, only the week set changes.
    ExecuterEtLiberer(std::make_unique<TOrdreModifierParametreDomainesFrequences>(Semaines({7}), 1, false));
    EXPECT_TRUE(TDomaine::Egaux(Cours().Article(numeros[0]).DomaineCours, Semaines({3, 5})));
}

TEST_F(CoursBase, LeServiceEnregistreMetAJourLesCoursSansIntermediaire) {
    const std::uint32_t k =
        Creer(TypeEtatCours::Pose, TypePeriodeCours::SemaineB, MasqueDomaine, Semaines({1}));
    ExecuterEtLiberer(std::make_unique<TOrdreModifierParametreDomainesFrequences>(Semaines({2, 4}), 2, true));
    EXPECT_TRUE(TDomaine::Egaux(Cours().Article(k).DomaineCours, Semaines({2, 4})));
    EXPECT_TRUE(TDomaine::Egaux(InfosBaseCourante().DomainesFrequences[2], Semaines({2, 4})));
}

} // namespace cas_WinCoursBaseTest
