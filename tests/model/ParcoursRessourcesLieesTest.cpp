// The walk of linked resources on a whole school base: the visit order for each kind and flag, the
// stop on the first true, the class parts visited once, the list form, a missing start resource, the
// cursors left as they were, and the walks over a student's classes and parts.
#include "model/ressources/ParcoursRessourcesLiees.h"
#include "app/Demarrage.h"
#include "model/eleves/OrdresZEF_Eleve.h"
#include "model/eleves/WinEleve.h"
#include "model/ressources/AnalyseRessourcesCours.h"
#include "model/ressources/OrdresZEF_Salle.h"
#include "model/ressources/WinGroupe.h"
#include "model/ressources/WinRelationGroupeComposante.h"
#include "model/ressources/WinRelationPartiesDeClasse.h"
#include "model/ressources/WinRelationRessourceEleve.h"
#include "model/ressources/WinSalle.h"

#include "BaseEcoleTest.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace cas_ParcoursRessourcesLieesTest {

using Vus = std::vector<TGenreRessourceEtNumero>;
constexpr auto P = TypeGenreRessource::Professeur;
constexpr auto G = TypeGenreRessource::Groupe;
constexpr auto C = TypeGenreRessource::Classe;
constexpr auto D = TypeGenreRessource::PartieDivision;
constexpr auto S = TypeGenreRessource::Salle;

TGenreRessourceEtNumero R(TypeGenreRessource genre, std::uint32_t numero) {
    return {std::uint8_t(genre), numero};
}

// What a treatment saw, and whether the visited record was current in its table.
struct TJournalParcours {
    Vus vus;
    std::vector<std::int32_t> occurences;
    bool toujoursCourant = true;
    bool donneesIntactes = true;
    TGenreRessourceEtNumero arret{255, 0};
};

bool Noter(TypeParcoursRessource& r) {
    auto& j = *static_cast<TJournalParcours*>(r.Donnees);
    j.vus.push_back(R(r.Genre, r.Numero));
    j.occurences.push_back(r.NombreDOccurences);
    j.toujoursCourant = j.toujoursCourant && NumeroRessourceCourante(r.Genre) == r.Numero;
    j.donneesIntactes = j.donneesIntactes && r.Domaine == MasqueDomaine;
    return R(r.Genre, r.Numero) == j.arret;
}

struct TDrapeaux {
    bool composantes, classe, groupes, groupesDeSalles;
};

class ParcoursRessourcesLiees : public ::testing::Test {
protected:
    static void SetUpTestSuite() { DemarrerProgramme(); }
    static void TearDownTestSuite() {
        testecole::OublierBasesEtServicesEcole();
        AffecterBaseCourante(0);
    }

    QTemporaryDir dossier;
    INetBaseTables* base = nullptr;
    std::uint32_t prof = 0, classeA = 0, classeB = 0, a1 = 0, a2 = 0, a3 = 0, b1 = 0;
    std::uint32_t groupeA = 0, groupeA1 = 0;
    std::uint32_t externe = 0, labos = 0, l1 = 0, l2 = 0, l3 = 0, seule = 0, hangar = 0;

    void SetUp() override {
        ListeNetBases().LibererTout();
        InitialiserBasesOuvertes(std::make_shared<testecole::FabriqueBaseEcoleTest>());
        AffecterBaseCourante(0);
        ObtenirNetBase(0)->CreerNouvelleBase(dossier.filePath(QStringLiteral("liees.zef")));
        base = ObtenirNetBase(0);
        classeA = testecole::CreerClasseEleves(0, QStringLiteral("6A"));
        classeB = testecole::CreerClasseEleves(0, QStringLiteral("6B"));
        a1 = testecole::CreerPartieDeClasseEleves(0, QStringLiteral("G1"), classeA);
        a2 = testecole::CreerPartieDeClasseEleves(0, QStringLiteral("G2"), classeA);
        a3 = testecole::CreerPartieDeClasseEleves(0, QStringLiteral("LV1"), classeA);
        b1 = testecole::CreerPartieDeClasseEleves(0, QStringLiteral("H1"), classeB);
        ASSERT_NE(b1, 0u);

        TNetProfesseur& profs = *HandlesProfesseur[0];
        TArticleProfesseur p;
        profs.InitialiserArticleProfesseur(p);
        p.Nom = QStringLiteral("MARTIN");
        p.NombreDOccurences = 3;
        ASSERT_EQ(profs.CreerArticle(p, prof), nullptr);

        groupeA = Groupe(QStringLiteral("6A+6B"));
        groupeA1 = Groupe(QStringLiteral("G1 6A"));
        Composante(groupeA, C, classeA);
        Composante(groupeA, C, classeB);
        Composante(groupeA1, D, a1);
        Composante(groupeA1, C, classeB);

        // externe (4) holds labos (3), which holds l1 to l3; seule and hangar are single rooms.
        externe = Salle(QStringLiteral("Externe"), 4);
        labos = Salle(QStringLiteral("Labos"), 3);
        l1 = Salle(QStringLiteral("L1"));
        l2 = Salle(QStringLiteral("L2"));
        l3 = Salle(QStringLiteral("L3"));
        seule = Salle(QStringLiteral("Seule"));
        hangar = Salle(QStringLiteral("Hangar"));
        Membre(labos, l1);
        Membre(labos, l2);
        Membre(labos, l3);
        Membre(externe, labos);
        Membre(externe, hangar);
    }
    void TearDown() override {
        ListeNetBases().LibererTout();
        AffecterBaseCourante(0);
        for (int s = 0; s < NombreSlotsInfosBase; ++s)
            LibererInfosBase(s);
    }

    std::uint32_t Groupe(const QString& nom) {
        TNetGroupe& groupes = *HandlesGroupe[0];
        TArticleGroupe a;
        groupes.InitialiserArticleGroupe(a);
        a.Nom = nom;
        std::uint32_t n = 0;
        EXPECT_EQ(groupes.CreerArticle(a, n), nullptr);
        return n;
    }
    void Composante(std::uint32_t groupe, TypeGenreRessource genre, std::uint32_t numero) {
        TArticleRelationGroupeComposante a{0, groupe, numero, std::uint8_t(genre)};
        std::uint32_t n = 0;
        EXPECT_EQ(HandlesRelationGroupeComposante[0]->CreerArticle(a, n), nullptr);
    }
    std::uint32_t Salle(const QString& nom, std::uint32_t occurences = 1) {
        TNetSalle& salles = *HandlesSalle[0];
        TOrdreCreerSalle o(salles, nom, ModeFaire);
        EXPECT_EQ(o.Executer(), nullptr);
        const std::uint32_t n = o.GetArticleCree();
        TArticleSalle a = salles.Article(n);
        a.NombreDOccurences = occurences;
        EXPECT_EQ(salles.ModifierArticle(n, a), nullptr);
        return n;
    }
    void Membre(std::uint32_t groupe, std::uint32_t salle) {
        TArticleRelationSalles a{0, groupe, salle, 1};
        std::uint32_t n = 0;
        EXPECT_EQ(HandlesRelationSalles[0]->CreerArticle(a, n), nullptr);
    }
    void Lier(std::uint32_t p, std::uint32_t q) {
        TArticleRelationPartiesDeClasse a{0, p, q, false, true};
        std::uint32_t n = 0;
        EXPECT_EQ(HandlesRelationPartiesDeClasse[0]->CreerArticle(a, n), nullptr);
    }

    static TJournalParcours Parcourir(TypeGenreRessource genre, std::uint32_t numero, TDrapeaux d,
                                      TGenreRessourceEtNumero arret = {255, 0}, bool* resultat = nullptr) {
        TJournalParcours j;
        j.arret = arret;
        const bool r = ParcourirRessourcesLieesDe(genre, numero, Noter, &j, d.composantes, d.classe,
                                                  d.groupes, d.groupesDeSalles);
        if (resultat != nullptr) *resultat = r;
        EXPECT_TRUE(j.toujoursCourant);
        EXPECT_TRUE(j.donneesIntactes);
        return j;
    }
    static Vus Lister(TypeGenreRessource genre, std::uint32_t numero, TDrapeaux d) {
        Vus liste{R(P, 999)}; // cleared by the list
        ListerRessourcesLiees(genre, numero, d.composantes, d.classe, d.groupes, d.groupesDeSalles, liste);
        return liste;
    }
};

TEST_F(ParcoursRessourcesLiees, OrdreDesVisitesParGenreEtDrapeaux) {
    Lier(a1, a2);
    Lier(a1, a3);
    Lier(a2, a1);
    struct Cas {
        const char* nom;
        TypeGenreRessource genre;
        std::uint32_t depart;
        TDrapeaux drapeaux;
        Vus attendus;
    };
    const Cas cas[] = {
        {"professeur, tous drapeaux", P, prof, {true, true, true, true}, {R(P, prof)}},
        {"groupe sans composantes", G, groupeA1, {false, true, true, true}, {R(G, groupeA1)}},
        // Components in index order: kind, then number.
        {"groupe avec composantes",
         G,
         groupeA1,
         {true, false, false, false},
         {R(G, groupeA1), R(C, classeB), R(D, a1)}},
        {"classe, tous drapeaux",
         C,
         classeA,
         {true, true, true, true},
         {R(G, groupeA), R(C, classeA), R(D, a1), R(D, a2), R(D, a3)}},
        {"classe avec groupes",
         C,
         classeB,
         {false, false, true, false},
         {R(G, groupeA), R(G, groupeA1), R(C, classeB)}},
        {"classe seule", C, classeA, {false, true, false, true}, {R(C, classeA)}},
        {"partie, tous drapeaux",
         D,
         a1,
         {true, true, true, true},
         {R(G, groupeA1), R(C, classeA), R(D, a1), R(D, a2), R(D, a3)}},
        {"partie avec sa classe", D, a2, {false, true, false, false}, {R(C, classeA), R(D, a2)}},
        // The relation is followed from the first part only.
        {"partie reliee en second", D, a3, {true, false, false, false}, {R(D, a3)}},
        {"salle seule, groupes de salles", S, seule, {true, true, true, true}, {R(S, seule)}},
        {"salle d'un groupe, classe et composantes",
         S,
         l2,
         {true, true, false, false},
         {R(S, labos), R(S, l1), R(S, l2), R(S, l3)}},
        {"salle d'un groupe, classe", S, l2, {false, true, false, false}, {R(S, labos), R(S, l2)}},
        {"salle d'un groupe, composantes", S, l2, {true, false, false, false}, {R(S, l2)}},
        {"salle d'un groupe, aucun drapeau", S, l2, {false, false, true, false}, {R(S, l2)}},
        {"groupe de salles, composantes",
         S,
         labos,
         {true, false, false, false},
         {R(S, labos), R(S, l1), R(S, l2), R(S, l3)}},
        // A member group, then its single rooms, by member number.
        {"salle, toute la structure",
         S,
         l3,
         {false, false, false, true},
         {R(S, externe), R(S, labos), R(S, l1), R(S, l2), R(S, l3), R(S, hangar)}},
        {"groupe de salles dans un groupe, classe",
         S,
         labos,
         {false, true, false, false},
         {R(S, externe), R(S, labos)}},
        {"groupe englobant, composantes",
         S,
         externe,
         {true, false, false, false},
         {R(S, externe), R(S, labos), R(S, l1), R(S, l2), R(S, l3), R(S, hangar)}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        bool resultat = true;
        const TJournalParcours j = Parcourir(c.genre, c.depart, c.drapeaux, {255, 0}, &resultat);
        EXPECT_FALSE(resultat);
        EXPECT_EQ(j.vus, c.attendus);
        EXPECT_EQ(Lister(c.genre, c.depart, c.drapeaux), c.attendus);
    }
}

TEST_F(ParcoursRessourcesLiees, OccurencesDuDomaineEtDesTraitementsFournis) {
    TJournalParcours j = Parcourir(P, prof, {});
    EXPECT_EQ(j.occurences, std::vector<std::int32_t>{3});
    j = Parcourir(S, l1, {false, false, false, true});
    ASSERT_EQ(j.vus.size(), 6u);
    EXPECT_EQ(j.occurences, (std::vector<std::int32_t>{4, 3, 1, 1, 1, 1}));
    j = Parcourir(C, classeA, {true, true, true, true});
    EXPECT_EQ(j.occurences, (std::vector<std::int32_t>{1, 1, 1, 1, 1}));

    std::int32_t nombre = 0;
    EXPECT_FALSE(ParcourirRessourcesLieesDe(C, classeA, CompterRessource, &nombre, true, true, true, true));
    EXPECT_EQ(nombre, 5);
    TDomaine domaine{{0x01, 0, 0, 0, 0, 0, 0xE0, 0xFF}};
    EXPECT_FALSE(
        ParcourirRessourcesLieesDe(P, prof, UnirDomaineRessource, &domaine, false, false, false, false));
    EXPECT_EQ(std::memcmp(domaine.Octets, MasqueDomaine.Octets, sizeof domaine.Octets), 0);
}

TEST_F(ParcoursRessourcesLiees, ArretAuPremierVraiEtPartiesVisiteesUneFois) {
    // Stopping on the class: its group came before, its parts never come.
    bool resultat = false;
    TJournalParcours j = Parcourir(C, classeA, {true, true, true, true}, R(C, classeA), &resultat);
    EXPECT_TRUE(resultat);
    EXPECT_EQ(j.vus, (Vus{R(G, groupeA), R(C, classeA)}));
    j = Parcourir(S, l2, {true, true, false, false}, R(S, l1), &resultat);
    EXPECT_TRUE(resultat);
    EXPECT_EQ(j.vus, (Vus{R(S, labos), R(S, l1)}));
    // A stop inside a sub-walk ends the whole walk: on the first group, on a member group's room.
    j = Parcourir(C, classeB, {true, true, true, true}, R(G, groupeA), &resultat);
    EXPECT_TRUE(resultat);
    EXPECT_EQ(j.vus, (Vus{R(G, groupeA)}));
    j = Parcourir(S, externe, {true, false, false, false}, R(S, l2), &resultat);
    EXPECT_TRUE(resultat);
    EXPECT_EQ(j.vus, (Vus{R(S, externe), R(S, labos), R(S, l1), R(S, l2)}));

    // A damaged relation of a part to itself: the walk visits the part once, the list keeps both.
    Lier(a1, a1);
    Lier(a1, a2);
    j = Parcourir(D, a1, {true, false, false, false}, {255, 0}, &resultat);
    EXPECT_FALSE(resultat);
    EXPECT_EQ(j.vus, (Vus{R(D, a1), R(D, a2)}));
    EXPECT_EQ(Lister(D, a1, {true, false, false, false}), (Vus{R(D, a1), R(D, a1), R(D, a2)}));
}

TEST_F(ParcoursRessourcesLiees, RessourceAbsenteEtCurseursPreserves) {
    TJournalParcours j;
    EXPECT_FALSE(ParcourirRessourcesLieesDe(C, 999, Noter, &j, true, true, true, true));
    EXPECT_FALSE(ParcourirRessourcesLieesDe(S, 0, Noter, &j, true, true, true, true));
    EXPECT_TRUE(j.vus.empty());
    EXPECT_TRUE(Lister(D, 999, {true, true, true, true}).empty());
    EXPECT_TRUE(Lister(S, 999, {true, true, true, true}).empty());

    // Cursors: the start table and every table the walk moved are as they were.
    HandleDeRessource(C)->Handle()->XiLire(classeB);
    HandleDeRessource(D)->Handle()->XiLire(b1);
    HandleDeRessource(G)->Handle()->XiLire(groupeA1);
    HandleDeRessource(S)->Handle()->XiLire(seule);
    EXPECT_FALSE(ParcourirRessourcesLieesDe(C, classeA, Noter, &j, true, true, true, true));
    EXPECT_FALSE(ParcourirRessourcesLieesDe(S, l1, Noter, &j, false, false, false, true));
    EXPECT_EQ(NumeroRessourceCourante(C), classeB);
    EXPECT_EQ(NumeroRessourceCourante(D), b1);
    EXPECT_EQ(NumeroRessourceCourante(G), groupeA1);
    EXPECT_EQ(NumeroRessourceCourante(S), seule);

    // From the current record, with a callable that moves the class cursor on each visit.
    HandleDeRessource(D)->Handle()->XiLire(a1);
    Vus vus;
    const bool r = ParcourirRessourcesLieesAvecDomaine(D, nullptr, true, true, true, true,
                                                       [&](TypeParcoursRessource& p) {
                                                           vus.push_back(R(p.Genre, p.Numero));
                                                           HandleDeRessource(C)->Handle()->XiLire(classeB);
                                                           return false;
                                                       });
    EXPECT_FALSE(r);
    EXPECT_EQ(vus, (Vus{R(G, groupeA1), R(C, classeA), R(D, a1)}));
    EXPECT_EQ(NumeroRessourceCourante(C), classeB);
    EXPECT_EQ(NumeroRessourceCourante(D), a1);
}

TEST_F(ParcoursRessourcesLiees, ClassesEtPartiesDUnEleve) {
    TNetEleve& eleves = *HandlesEleve[0];
    TArticleEleve m;
    eleves.InitialiserArticleEleve(m);
    m.Nom = QStringLiteral("DURAND");
    m.Prenom = QStringLiteral("Léa");
    IResultat resultat;
    ASSERT_TRUE(CreerEleveSurModele(m, &resultat));
    const std::uint32_t eleve = eleves.Handle()->XiNumeroCourant();
    TNetRelationRessourceEleve& relations = *HandlesRelationRessourceEleve[0];
    ASSERT_TRUE(AjouterEleveARessource(relations, classeA, eleve, C, true));
    ASSERT_TRUE(AjouterEleveARessource(relations, a1, eleve, D, true));
    ASSERT_TRUE(AjouterEleveARessource(relations, a3, eleve, D, true));

    HandleDeRessource(C)->Handle()->XiLire(classeB);
    HandleDeRessource(D)->Handle()->XiLire(b1);
    const std::uint32_t autreEleve = eleves.Handle()->XiNumeroCourant();
    for (const TypeGenreRessource genre : {C, D}) {
        TJournalParcours j;
        EXPECT_FALSE(ParcourirRessourcesDEleveParGenre(eleve, genre, Noter, &j));
        EXPECT_TRUE(j.toujoursCourant);
        EXPECT_TRUE(j.donneesIntactes);
        EXPECT_EQ(j.vus, (genre == C ? Vus{R(C, classeA)} : Vus{R(D, a1), R(D, a3)}));
        EXPECT_EQ(j.occurences, std::vector<std::int32_t>(j.vus.size(), 1));
    }
    EXPECT_EQ(NumeroRessourceCourante(C), classeB);
    EXPECT_EQ(NumeroRessourceCourante(D), b1);
    EXPECT_EQ(eleves.Handle()->XiNumeroCourant(), autreEleve);

    // Stopping on the first part; another kind or a missing student walks nothing.
    TJournalParcours j;
    j.arret = R(D, a1);
    EXPECT_TRUE(ParcourirRessourcesDEleveParGenre(eleve, D, Noter, &j));
    EXPECT_FALSE(ParcourirRessourcesDEleveParGenre(eleve, G, Noter, &j));
    EXPECT_FALSE(ParcourirRessourcesDEleveParGenre(9999, C, Noter, &j));
    EXPECT_EQ(j.vus, (Vus{R(D, a1)}));

    // The current student's form with a callable and a value.
    eleves.Handle()->XiLire(eleve);
    int valeur = 7;
    Vus vus;
    EXPECT_FALSE(ParcourirRessourcesDeLEleveCourantAvecValeur(D, &valeur, [&](TypeParcoursRessource& p) {
        EXPECT_EQ(p.Donnees, &valeur);
        vus.push_back(R(p.Genre, p.Numero));
        return false;
    }));
    EXPECT_EQ(vus, (Vus{R(D, a1), R(D, a3)}));
}

// The classes and parts a set of resources covers (course resource analysis).
TEST_F(ParcoursRessourcesLiees, CouvertureDesClassesEtDesParties) {
    Lier(a1, a3);
    TypeIndicesParGenreRessource e;
    const auto& classes = e[std::size_t(C)];
    const auto& parties = e[std::size_t(D)];
    AjouterClasseOuPartieAuxEnsembles(b1, D, e);
    AjouterClasseOuPartieAuxEnsembles(a2, D, e);
    AjouterClasseOuPartieAuxEnsembles(a1, D, e);
    AjouterClasseOuPartieAuxEnsembles(a1, D, e);
    EXPECT_TRUE(classes.empty());
    EXPECT_EQ(parties, (std::vector<std::uint32_t>{a1, a2, b1}));
    // a3 is related to the held a1: their class replaces every part of it.
    AjouterClasseOuPartieAuxEnsembles(a3, D, e);
    EXPECT_EQ(classes, std::vector<std::uint32_t>{classeA});
    EXPECT_EQ(parties, std::vector<std::uint32_t>{b1});
    AjouterClasseOuPartieAuxEnsembles(classeB, C, e);
    EXPECT_EQ(classes, (std::vector<std::uint32_t>{classeA, classeB}));
    EXPECT_TRUE(parties.empty());
}

} // namespace cas_ParcoursRessourcesLieesTest
