// The course sheet over a school base: the common values of a mixed selection, the resources sorted
// into the sections, the two groups covering the sheet's classes, and the regrouping of resources.
#include "model/cours/TypeFicheCours.h"

#include "BaseEcoleTest.h"

#include "model/cours/ClassesParCours.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/FicheGlobale.h"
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
#include "model/ressources/RelationsRessourcesEcole.h"
#include "model/ressources/WinDiscipline.h"
#include "model/ressources/WinMatiere.h"
#include "model/ressources/WinRelationGroupeComposante.h"

#include "database/BasesOuvertes.h"
#include "database/NetBaseTrans.h"
#include "database/OrdreReseau.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace cas_TypeFicheCoursTest {

TDomaine Semaines(std::initializer_list<int> semaines) {
    TDomaine d{};
    for (int s : semaines)
        TDomaine::Inclure(d, s);
    return d;
}

constexpr auto Prof = std::uint8_t(TypeGenreRessource::Professeur);
constexpr auto Grp = std::uint8_t(TypeGenreRessource::Groupe);
constexpr auto Cla = std::uint8_t(TypeGenreRessource::Classe);
constexpr auto Par = std::uint8_t(TypeGenreRessource::PartieDivision);
constexpr auto Sal = std::uint8_t(TypeGenreRessource::Salle);

// Group components, classes of class parts and related parts, as the test sets them.
class RelationsTest : public IRelationsRessources {
public:
    std::map<std::uint32_t, TGenreRessourceEtNumeroDynArray> composantes;
    std::map<std::uint32_t, std::uint32_t> classes;
    std::set<std::pair<std::uint32_t, std::uint32_t>> liees;

    bool GroupeAComposante(std::uint32_t g, TypeGenreRessource genre, std::uint32_t n) override {
        for (const auto& c : composantes[g])
            if (c.Genre == std::uint8_t(genre) && c.Numero == n) return true;
        return false;
    }
    TGenreRessourceEtNumeroDynArray ComposantesDuGroupe(std::uint32_t g) override { return composantes[g]; }
    std::uint32_t ClasseDePartie(std::uint32_t p) override { return classes[p]; }
    bool ExisteRelationPartiesDeClasse(std::uint32_t a, std::uint32_t b) override {
        return liees.count({a, b}) != 0 || liees.count({b, a}) != 0;
    }
    std::uint32_t GroupeDeSallesEnglobant(std::uint32_t) override { return 0; }
};

struct Cours {
    TypeEtatCours etat;
    std::uint32_t duree;
    TDomaine semaines;
    std::uint8_t etat2;
    bool fractionnable;
};

class FicheCours : public ::testing::Test {
protected:
    QTemporaryDir dossier;
    std::shared_ptr<RelationsTest> relations = std::make_shared<RelationsTest>();

    void SetUp() override {
        DemarrerProgramme();
        EnregistrerRelationsRessources(relations);
        EnregistrerServicesFicheCours({});
        ListeNetBases().LibererTout();
        InitialiserBasesOuvertes(std::make_shared<testecole::FabriqueBaseEcoleTest>());
        AffecterBaseCourante(0);
        ObtenirNetBase(0)->CreerNouvelleBase(dossier.filePath(QStringLiteral("fiche.zef")));
        InfosBaseCourante().PlacesParSequence = 4;
        FinaliserFichesCours();
        FinaliserFicheGlobale();
    }
    void TearDown() override {
        FinaliserFichesCours();
        FinaliserFicheGlobale();
        EnregistrerServicesFicheCours({});
        EnregistrerRelationsRessourcesEcole();
        ListeNetBases().LibererTout();
        ListeNetBases().DefinirInstanciateur({});
        DefinirTransactionsOrdres({});
        EffacerFabriquesInfosTransaction();
        ActualisationDomainesCours() = {};
        CreationProfesseursParDefaut() = {};
        AffecterBaseCourante(0);
        for (int s = 0; s < NombreSlotsInfosBase; ++s)
            LibererInfosBase(s);
    }

    TNetCours& TableDesCours() { return *TableCours(*ObtenirNetBase(0)); }
    TNetRelationCoursRessource& Relations() { return *TableRelationCoursRessource(*ObtenirNetBase(0)); }

    std::uint32_t Creer(const Cours& c) {
        TArticleCours a;
        TableDesCours().InitialiserArticleCours(a);
        a.Etat = c.etat;
        a.Duree = c.duree;
        a.DomaineCours = c.semaines;
        a.EtatRepartition = c.etat2;
        a.Fractionnable = c.fractionnable;
        std::uint32_t n = 0;
        EXPECT_FALSE(TableDesCours().CreerArticle(a, n));
        return n;
    }
    void Lier(std::uint32_t cours, std::uint8_t genre, std::uint32_t ressource,
              const TDomaine& semaines = MasqueDomaine) {
        TArticleRelationCoursRessource r;
        Relations().InitialiserRelationCoursRessource(r);
        r.Cours = cours;
        r.GenreRessource = TypeGenreRessource(genre);
        r.Composante = ressource;
        r.DomaineRelation = semaines;
        std::uint32_t n = 0;
        ASSERT_FALSE(Relations().CreerArticle(r, n));
    }
    static std::vector<std::uint32_t> Numeros(const TypeFicheCours& f, int rubrique) {
        std::vector<std::uint32_t> v;
        for (const TEntreeRubrique& e : f.EntreesRubrique(rubrique))
            v.push_back(e.Numero);
        return v;
    }
};

TEST_F(FicheCours, ValeursCommunesDUneSelectionMelee) {
    const std::uint32_t k1 = Creer({TypeEtatCours::APoser, 2, Semaines({1, 2}), 2, true});
    const std::uint32_t k2 = Creer({TypeEtatCours::EnEchec, 3, Semaines({2, 5}), 2, false});
    const std::uint32_t k3 = Creer({TypeEtatCours::Pose, 1, TDomaine{}, 0, false});
    struct Cas {
        const char* nom;
        std::vector<std::uint32_t> selection;
        std::uint8_t etat;
        std::uint32_t duree;
        TDomaine domaine;
        bool tousEtat2, unSeul, drapeau1;
    };
    const Cas cas[] = {
        {"aucun cours", {}, 2, 4, TDomaine{}, false, false, false},
        {"un cours", {k1}, 3, 2, Semaines({1, 2}), true, true, true},
        {"le premier donne l'état et le drapeau", {k1, k2}, 3, 5, Semaines({1, 2, 5}), true, false, true},
        {"dans l'autre ordre", {k2, k1}, 0, 5, Semaines({1, 2, 5}), true, false, false},
        {"un cours à l'état 2 l'emporte", {k1, k3}, 2, 3, Semaines({1, 2}), false, false, true},
        {"un même cours deux fois, un cours illisible",
         {k2, k2, 999, 0},
         0,
         3,
         Semaines({2, 5}),
         true,
         true,
         false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TypeFicheCours f;
        for (std::uint32_t k : c.selection)
            f.AjouterCours(k, true, MasqueDomaine);
        EXPECT_EQ(f.Etat, c.etat);
        EXPECT_EQ(f.Duree, c.duree);
        EXPECT_EQ(f.Domaine, c.domaine);
        EXPECT_EQ(f.TousEtat2, c.tousEtat2);
        EXPECT_EQ(f.UnSeulCours, c.unSeul);
        EXPECT_EQ(f.Drapeau1, c.drapeau1);
        EXPECT_EQ(int(f.Cours.size()), f.NombreEntreesRubrique(RubriqueCoursFiche));
        EXPECT_TRUE(std::is_sorted(f.Cours.begin(), f.Cours.end()));
    }
}

TEST_F(FicheCours, RetirerUnCoursRendLesValeursDesCoursRestants) {
    const std::uint32_t k1 = Creer({TypeEtatCours::APoser, 2, Semaines({1, 2}), 2, true});
    const std::uint32_t k2 = Creer({TypeEtatCours::Pose, 3, Semaines({2, 5}), 0, false});
    Lier(k1, Prof, 7);
    Lier(k2, Prof, 7);
    Lier(k2, Sal, 11);
    TypeFicheCours f;
    const TDomaine demande = Semaines({1, 2, 3, 4, 5});
    f.AjouterCours(k1, false, demande);
    f.AjouterCours(k2, false, demande);
    f.RetirerCours(999, true, demande); // not selected: nothing
    EXPECT_EQ(f.Cours.size(), 2u);

    // Week 2 is also k1's: it stays.
    f.RetirerCours(k2, true, demande);
    EXPECT_EQ(f.Domaine, Semaines({1, 2}));
    EXPECT_EQ(f.Etat, 3);
    EXPECT_EQ(f.Duree, 2u);
    EXPECT_TRUE(f.UnSeulCours);
    EXPECT_TRUE(f.TousEtat2);
    EXPECT_EQ(Numeros(f, RubriqueCoursFiche), std::vector<std::uint32_t>{k1});
    EXPECT_EQ(f.EntreesRubrique(1), (std::vector<TEntreeRubrique>{{Prof, 7, 2, false}}));
    EXPECT_EQ(f.NombreEntreesRubrique(5), 0);

    f.RetirerCours(k1, true, demande);
    EXPECT_EQ(f.Etat, 2);
    EXPECT_EQ(f.Duree, 4u);
    EXPECT_EQ(f.Domaine, TDomaine{});
    EXPECT_EQ(f.DomaineDemande, TDomaine{});
    EXPECT_FALSE(f.UnSeulCours || f.TousEtat2 || f.Drapeau1);
    EXPECT_EQ(f.NombreEntrees(), 0);
}

TEST_F(FicheCours, LesRessourcesVontDansLaRubriqueDeLeurGenre) {
    const std::uint32_t k1 = Creer({TypeEtatCours::Pose, 2, Semaines({1}), 0, false});
    const std::uint32_t k2 = Creer({TypeEtatCours::Pose, 1, Semaines({1}), 0, false});
    Lier(k1, Sal, 11);
    Lier(k1, Par, 10);
    Lier(k1, Cla, 9);
    Lier(k1, Grp, 8);
    Lier(k1, Prof, 7);
    Lier(k1, Prof, 6, Semaines({40})); // not on the weeks asked
    Lier(k2, Prof, 7);
    Lier(k2, Cla, 9, Semaines({3}));

    TypeFicheCours f;
    f.AjouterCours(k2, false, Semaines({1, 2, 3}));
    f.AjouterCours(k1, false, Semaines({1, 2, 3}));
    EXPECT_EQ(Numeros(f, 0), (std::vector<std::uint32_t>{k2, k1}));
    EXPECT_EQ(f.EntreesRubrique(1), (std::vector<TEntreeRubrique>{{Prof, 7, 1, false}, {Prof, 7, 2, false}}));
    EXPECT_EQ(f.EntreesRubrique(2), (std::vector<TEntreeRubrique>{{Grp, 8, 2, false}}));
    EXPECT_EQ(f.EntreesRubrique(3), (std::vector<TEntreeRubrique>{{Cla, 9, 1, false}, {Cla, 9, 2, false}}));
    EXPECT_EQ(f.EntreesRubrique(4), (std::vector<TEntreeRubrique>{{Par, 10, 2, false}}));
    EXPECT_EQ(f.EntreesRubrique(5), (std::vector<TEntreeRubrique>{{Sal, 11, 2, false}}));
    EXPECT_EQ(f.NombreEntrees(), 9);
    EXPECT_EQ(f.EntreeDeRessource(5, Sal, 11), 0);
    EXPECT_EQ(f.EntreeDeRessource(1, Prof, 6), -1);
    TEntreeRubrique e;
    ASSERT_TRUE(f.PremiereRessource(e));
    EXPECT_EQ(e, (TEntreeRubrique{Prof, 7, 1, false}));
    EXPECT_EQ(f.PremierCours(), k2);

    // Removing a course takes its own entries only.
    f.RetirerCours(k2, false, Semaines({1, 2, 3}));
    EXPECT_EQ(f.EntreesRubrique(1), (std::vector<TEntreeRubrique>{{Prof, 7, 2, false}}));
    EXPECT_EQ(f.EntreesRubrique(3), (std::vector<TEntreeRubrique>{{Cla, 9, 2, false}}));
    EXPECT_EQ(f.PremierCours(), k1);

    // The flag of an entry is kept only in section 0 in display mode 0.
    f.AjouterEntree(0, 0, 50, 1, true);
    f.AjouterEntree(1, Prof, 51, 1, true);
    EXPECT_TRUE(f.EntreeA(0, 1)->Drapeau);
    EXPECT_FALSE(f.EntreeA(1, 1)->Drapeau);
    RafraichirFicheCours(1);
    f.AjouterEntree(0, 0, 52, 1, true);
    EXPECT_FALSE(f.EntreeA(0, 2)->Drapeau);
    EXPECT_EQ(&FicheCoursDeMode(1), &FicheCoursGlobale());
    EXPECT_EQ(&FicheCoursDeMode(2), &FicheCoursCourante());
}

TEST_F(FicheCours, DeuxGroupesCouvrantLesClassesDeLaFiche) {
    relations->composantes[8] = {{Cla, 9}, {Par, 10}};
    relations->composantes[12] = {{Cla, 13}};
    struct Cas {
        const char* nom;
        std::vector<std::uint32_t> groupes, classes, parties;
        bool couvrant;
    };
    const Cas cas[] = {
        {"exactement couvertes", {8, 12}, {9, 13}, {10}, true},
        {"une classe des groupes manque", {8, 12}, {9}, {10}, false},
        {"une classe hors des groupes", {8, 12}, {9, 13, 14}, {10}, false},
        {"un seul groupe", {8}, {9}, {10}, false},
        {"trois groupes", {8, 12, 12}, {9, 13}, {10}, false},
    };
    std::vector<TEntreeRubrique> occupees;
    TServicesFicheCours services;
    services.OccuperRessource = [&](TypeFicheCours&, const TEntreeRubrique& e, bool) {
        occupees.push_back(e);
    };
    EnregistrerServicesFicheCours(services);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TypeFicheCours f;
        for (std::uint32_t n : c.classes)
            f.AjouterEntree(3, Cla, n, 1);
        for (std::uint32_t n : c.parties)
            f.AjouterEntree(4, Par, n, 1);
        for (std::uint32_t n : c.groupes)
            f.AjouterEntree(2, Grp, n, 1);
        f.AjouterEntree(5, Sal, 0, 1); // names no resource
        occupees.clear();
        f.CalculerOccupation();
        EXPECT_EQ(f.GroupesCouvrantClasses, c.couvrant);
        // Every resource entry, in section order.
        ASSERT_EQ(occupees.size(), c.groupes.size() + c.classes.size() + c.parties.size());
        EXPECT_EQ(occupees.front().Genre, Grp);
        EXPECT_EQ(occupees.back().Genre, Par);
    }
}

TEST_F(FicheCours, RegrouperLesRessources) {
    // Groups 8 and 12 have the same components; 15 another.
    TNetRelationGroupeComposante& gc = *TableRelationGroupeComposante(*ObtenirNetBase(0));
    for (const auto& [g, c] :
         std::vector<std::pair<std::uint32_t, std::uint32_t>>{{8, 9}, {12, 9}, {15, 13}}) {
        TArticleRelationGroupeComposante a{};
        a.NumeroGroupe = g;
        a.NumeroComposante = c;
        a.GenreComposante = Cla;
        std::uint32_t n = 0;
        ASSERT_FALSE(gc.CreerArticle(a, n));
    }
    relations->classes = {{5, 50}, {10, 9}, {20, 9}, {30, 31}};
    relations->liees = {{10, 20}};

    const std::uint32_t k1 = Creer({TypeEtatCours::Pose, 2, Semaines({1}), 0, false});
    const std::uint32_t k2 = Creer({TypeEtatCours::Pose, 1, Semaines({1}), 0, false});
    for (std::uint32_t g : {8, 12, 15})
        Lier(k1, Grp, g);
    for (std::uint32_t c : {40, 41})
        Lier(k1, Cla, c);
    for (std::uint32_t p : {5, 10, 20, 30})
        Lier(k1, Par, p);
    FicheCoursCourante().AjouterCours(k1, false, MasqueDomaine);
    FicheCoursCourante().AjouterCours(k2, false, MasqueDomaine);

    TypeFicheCours f;
    f.RegrouperRessources(f);
    EXPECT_EQ(Numeros(f, 0), std::vector<std::uint32_t>{0}); // several courses: one empty entry
    EXPECT_EQ(Numeros(f, 2), (std::vector<std::uint32_t>{8, 15}));
    // Parts 10 and 20 are related: their class 9 replaces them.
    EXPECT_EQ(Numeros(f, 3), (std::vector<std::uint32_t>{40, 41, 9}));
    EXPECT_EQ(Numeros(f, 4), (std::vector<std::uint32_t>{5, 30}));
    EXPECT_EQ(f.Cours, (std::vector<std::uint32_t>{k1, k2}));

    // The resource to follow.
    const TGenreRessourceEtNumero aucune{};
    EXPECT_EQ(f.ChoisirRessourceCourante(Grp, {Grp, 15}), (TGenreRessourceEtNumero{Grp, 15}));
    EXPECT_EQ(f.ChoisirRessourceCourante(Grp, {Grp, 12}), (TGenreRessourceEtNumero{Grp, 8}));
    EXPECT_EQ(f.ChoisirRessourceCourante(Cla, aucune), (TGenreRessourceEtNumero{Cla, 40}));
    EXPECT_EQ(f.ChoisirRessourceCourante(Prof, aucune), (TGenreRessourceEtNumero{Grp, 8}));
    EXPECT_EQ(TypeFicheCours().ChoisirRessourceCourante(Cla, {Sal, 3}), (TGenreRessourceEtNumero{Sal, 3}));
}

TEST(OptionsFicheCours, ValeursInitialesEtBlocDeSeizeOctets) {
    const TOptionsFicheCours o = InitialiserOptionsFicheCours();
    const QByteArray attendu = QByteArray::fromHex("0101010101010101010001016400000000");
    EXPECT_EQ(OptionsFicheCoursEnOctets(o), attendu.left(16));
    TOptionsFicheCours relu;
    EXPECT_TRUE(OptionsFicheCoursDepuisOctets(attendu.left(16), relu));
    EXPECT_EQ(relu, o);
    EXPECT_FALSE(OptionsFicheCoursDepuisOctets(attendu, relu));
    EXPECT_FALSE(OptionsFicheCoursDepuisOctets(attendu.left(15), relu));
}

} // namespace cas_TypeFicheCoursTest
