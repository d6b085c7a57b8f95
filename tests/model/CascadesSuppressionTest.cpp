// Deletions on a whole school base run every registered rule of dependants: nothing is left naming a
// deleted class, town, country, regime or GEP division, as the check of every reference finds.
#include "app/Demarrage.h"
#include "database/RegistreDependants.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/OrdresZEF_Classe.h"
#include "model/ecole/WinDivisionGEP.h"
#include "model/eleves/OrdresZEF_ResponsableGEP.h"
#include "model/gep/OrdresZEF_EleveGEP.h"
#include "model/gep/WinEleveGEP.h"
#include "model/ressources/WinGroupe.h"
#include "model/ressources/WinPartition.h"
#include "model/ressources/WinRelationGroupeComposante.h"

#include "BaseEcoleTest.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace cas_CascadesSuppressionTest {

using testecole::CreerClasseEleves;
using testecole::CreerListe;
using testecole::CreerParOrdre;

class CascadesSuppression : public ::testing::Test {
protected:
    static void SetUpTestSuite() { DemarrerProgramme(); }
    static void TearDownTestSuite() {
        testecole::OublierBasesEtServicesEcole();
        AffecterBaseCourante(0);
    }

    QTemporaryDir dossier;

    void SetUp() override {
        ListeNetBases().LibererTout();
        InitialiserBasesOuvertes(std::make_shared<testecole::FabriqueBaseEcoleTest>());
        AffecterBaseCourante(0);
        ObtenirNetBase(0)->CreerNouvelleBase(dossier.filePath(QStringLiteral("cascades.zef")));
        InfosBaseDeSlot(0).InfosGestionEleves.GererEleves = 1;
    }
    void TearDown() override {
        ListeNetBases().LibererTout();
        AffecterBaseCourante(0);
        for (int s = 0; s < NombreSlotsInfosBase; ++s)
            LibererInfosBase(s);
    }

    static std::vector<QString> Orphelines() {
        std::vector<QString> textes;
        for (const TReferenceOrpheline& r : ReferencesOrphelines(*ObtenirNetBase(0)))
            textes.push_back(TexteReferenceOrpheline(r));
        return textes;
    }

    template <class T, class A> static std::uint32_t Brut(T& table, A article) {
        std::uint32_t n = 0;
        EXPECT_EQ(table.CreerArticle(article, n), nullptr);
        return n;
    }

    std::uint32_t Eleve(const QString& nom, std::uint32_t ville, std::uint32_t pays, std::uint32_t regime) {
        TNetEleve& eleves = *HandlesEleve[0];
        TArticleEleve m;
        eleves.InitialiserArticleEleve(m);
        m.Nom = nom;
        m.Prenom = QStringLiteral("Léa");
        m.Ville = ville;
        m.VilleNaissance = ville;
        m.PaysNat = pays;
        if (regime != 0) m.Annees[1].Regime = regime;
        IResultat r;
        EXPECT_TRUE(CreerEleveSurModele(m, &r)) << (r ? r->GetMessage().toStdString() : "");
        return eleves.Handle()->XiNumeroCourant();
    }

    std::uint32_t EleveGEP(const QString& nom, std::uint32_t ville, std::uint32_t pays, std::uint32_t regime,
                           std::uint32_t division) {
        TArticleEleveGEP m;
        HandlesEleveGEP[0]->InitialiserArticleEleveGEP(m);
        m.Nom = nom;
        m.Prenom = QStringLiteral("Hugo");
        m.Ville = ville;
        m.Pays = pays;
        if (regime != 0) m.Annees[0].Regime = regime;
        m.DivisionGEP = division;
        IResultat r;
        EXPECT_TRUE(CreerEleveGEPSurModele(m, &r)) << (r ? r->GetMessage().toStdString() : "");
        return HandlesEleveGEP[0]->Handle()->XiNumeroCourant();
    }
};

TEST_F(CascadesSuppression, DeletingAClassTakesWhatNamesIt) {
    const std::uint32_t a = CreerClasseEleves(0, QStringLiteral("6A"));
    const std::uint32_t b = CreerClasseEleves(0, QStringLiteral("6B"));
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    // A partition with two parts and a part of no partition, for each class.
    std::map<std::uint32_t, std::vector<std::uint32_t>> parties;
    for (const std::uint32_t c : {a, b}) {
        TArticlePartition p;
        HandlesPartition[0]->InitialiserArticlePartition(p);
        p.Classe = c;
        p.Nom = QStringLiteral("Demi");
        const std::uint32_t partition = Brut(*HandlesPartition[0], p);
        for (const char* nom : {"G1", "G2"}) {
            TOrdreCreerPartieDeClasse o(*HandlesPartieDeClasse[0], QString::fromLatin1(nom), c, partition,
                                        false, ModeFaire);
            ASSERT_EQ(o.Executer(), nullptr);
            parties[c].push_back(o.GetArticleCree());
        }
        parties[c].push_back(testecole::CreerPartieDeClasseEleves(0, QStringLiteral("Seul %1").arg(c), c));
    }
    // Students in each class and one of its parts.
    TNetRelationRessourceEleve& relations = *HandlesRelationRessourceEleve[0];
    const std::uint32_t ea = Eleve(QStringLiteral("A"), 0, 0, 0);
    const std::uint32_t eb = Eleve(QStringLiteral("B"), 0, 0, 0);
    ASSERT_TRUE(AjouterEleveARessource(relations, a, ea, TypeGenreRessource::Classe, true));
    ASSERT_TRUE(
        AjouterEleveARessource(relations, parties[a][0], ea, TypeGenreRessource::PartieDivision, true));
    ASSERT_TRUE(AjouterEleveARessource(relations, b, eb, TypeGenreRessource::Classe, true));
    // A group of both classes and of a part of A; a course of each class.
    TArticleGroupe g;
    HandlesGroupe[0]->InitialiserArticleGroupe(g);
    g.Nom = QStringLiteral("Latin");
    const std::uint32_t groupe = Brut(*HandlesGroupe[0], g);
    for (const auto& [genre, n] : {std::pair{TypeGenreRessource::Classe, a},
                                   {TypeGenreRessource::Classe, b},
                                   {TypeGenreRessource::PartieDivision, parties[a][1]}})
        Brut(*HandlesRelationGroupeComposante[0],
             TArticleRelationGroupeComposante{0, groupe, n, std::uint8_t(genre)});
    for (const std::uint32_t c : {a, b}) {
        TArticleCours cours;
        HandlesCours[0]->InitialiserArticleCours(cours);
        TArticleRelationCoursRessource rel{};
        rel.Cours = Brut(*HandlesCours[0], cours);
        rel.Composante = c;
        rel.GenreRessource = TypeGenreRessource::Classe;
        Brut(*HandlesRelationCoursRessource[0], rel);
    }
    ASSERT_EQ(Orphelines(), std::vector<QString>{});
    const auto nombres = [] {
        return std::vector<std::uint32_t>{HandlesPartition[0]->Nombre(), HandlesPartieDeClasse[0]->Nombre(),
                                          HandlesRelationRessourceEleve[0]->Nombre(),
                                          HandlesRelationGroupeComposante[0]->Nombre(),
                                          HandlesRelationCoursRessource[0]->Nombre()};
    };
    const std::vector<std::uint32_t> avant = nombres();

    // Checks only: the rules run in that mode and nothing changes.
    TOrdreSupprimerClasse verification(*HandlesClasse[0], true, false, ModeVerifier);
    verification.SetArticle(a);
    EXPECT_EQ(verification.Executer(), nullptr);
    EXPECT_EQ(nombres(), avant);

    TOrdreSupprimerClasse suppression(*HandlesClasse[0], true, false, ModeFaire);
    suppression.SetArticle(a);
    ASSERT_EQ(suppression.Executer(), nullptr);
    EXPECT_FALSE(HandlesClasse[0]->ClasseExiste(a));
    EXPECT_EQ(Orphelines(), std::vector<QString>{});
    // A's partition, its three parts, its student's two memberships, two group components and its course
    // relation are gone; B keeps all of its own.
    EXPECT_EQ(nombres(), (std::vector<std::uint32_t>{avant[0] - 1, avant[1] - 3, avant[2] - 2, avant[3] - 2,
                                                     avant[4] - 1}));
    EXPECT_EQ(relations.ClasseDEleve(eb), b);
    EXPECT_EQ(HandlesPartieDeClasse[0]->ListerPartiesDeClasse(b).size(), 3u);
}

TEST_F(CascadesSuppression, DeletedReferenceRecordsLeaveNoStudentNamingThem) {
    TArticleVille v{};
    TNetVille::InitialiserArticleVille(v);
    v.Libelle = QStringLiteral("Dole");
    const std::uint32_t dole = CreerParOrdre(*HandlesVille[0], v);
    v.Libelle = QStringLiteral("Vesoul");
    const std::uint32_t vesoul = CreerParOrdre(*HandlesVille[0], v);
    TArticlePays p{};
    p.Nom = QStringLiteral("Italie");
    p.Nationalite = QStringLiteral("Italienne");
    const std::uint32_t italie = CreerParOrdre(*HandlesPays[0], p);
    const std::uint32_t interne = CreerListe(*HandlesRegime[0], QStringLiteral("Interne"));
    const std::uint32_t regimeVide = HandlesRegime[0]->NumeroVide();
    ASSERT_NE(regimeVide, 0u);
    TArticleDivisionGEP d;
    HandlesDivisionGEP[0]->InitialiserArticleDivisionGEP(d);
    d.Nom = QStringLiteral("6EME1");
    const std::uint32_t division =
        ExecuterEtRetourner(OrdreCreerDivisionGEPSurModele(*HandlesDivisionGEP[0], d, ModeFaire), false);
    ASSERT_NE(division, 0u);

    const std::uint32_t e1 = Eleve(QStringLiteral("UN"), dole, italie, interne);
    const std::uint32_t e2 = Eleve(QStringLiteral("DEUX"), vesoul, italie, regimeVide);
    const std::uint32_t g1 = EleveGEP(QStringLiteral("UN"), dole, italie, interne, division);
    TArticleResponsableGEP rg;
    HandlesResponsableGEP[0]->InitialiserArticleResponsableGEP(rg);
    rg.Nom = QStringLiteral("PARENT");
    rg.Pays = italie;
    const std::uint32_t responsable = ExecuterEtRetourner(
        OrdreCreerResponsableGEPSurModele(*HandlesResponsableGEP[0], rg, ModeFaire), false);
    ASSERT_NE(responsable, 0u);
    ASSERT_EQ(Orphelines(), std::vector<QString>{});

    IResultatParCode r;
    ASSERT_TRUE(HandlesVille[0]->Handle()->XiLire(dole));
    ASSERT_TRUE(HandlesVille[0]->SupprimerVille(false, r));
    ASSERT_TRUE(HandlesPays[0]->Handle()->XiLire(italie));
    ASSERT_TRUE(HandlesPays[0]->SupprimerPays(false, r));
    ASSERT_TRUE(HandlesRegime[0]->Handle()->XiLire(interne));
    ASSERT_TRUE(HandlesRegime[0]->Supprimer(false, r));
    HandlesDivisionGEP[0]->Handle()->XiLire(division);
    ASSERT_EQ(OrdreSupprimerDivisionGEP(*HandlesDivisionGEP[0], false, ModeFaire)->Executer(), nullptr);

    EXPECT_EQ(Orphelines(), std::vector<QString>{});
    const TArticleEleve un = HandlesEleve[0]->Article(e1);
    EXPECT_EQ(un.Ville, 0u);
    EXPECT_EQ(un.VilleNaissance, 0u);
    EXPECT_EQ(un.PaysNat, 0u);
    // A deleted regime is replaced by the empty regime, in every year kind.
    EXPECT_EQ(un.Annees[1].Regime, regimeVide);
    EXPECT_EQ(HandlesEleve[0]->Article(e2).Ville, vesoul);
    const TArticleEleveGEP gep = HandlesEleveGEP[0]->Article(g1);
    EXPECT_EQ(gep.Ville, 0u);
    EXPECT_EQ(gep.Pays, 0u);
    EXPECT_EQ(gep.Annees[0].Regime, regimeVide);
    EXPECT_EQ(gep.DivisionGEP, 0u);
    EXPECT_EQ(HandlesResponsableGEP[0]->Article(responsable).Pays, 0u);
}

} // namespace cas_CascadesSuppressionTest
