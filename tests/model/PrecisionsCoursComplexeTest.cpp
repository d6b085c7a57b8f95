// The model of a complex course's precisions: its default distribution, the editing refusals, the load
// and its fallbacks, a save that fails half way, a save and reopen, the checks and the generated parts;
// and the course analysis helpers it stands on (classes reached through a group, subjects).
#include "model/cours/PrecisionsCoursComplexe.h"

#include "BaseCoursRessourcesTest.h"
#include "BaseReferentielsTest.h"
#include "ImageBaseTest.h"
#include "model/cours/OrdresRelationCoursRessource.h"
#include "model/cours/RessourcesAMettreAJour.h"
#include "model/cours/VerificateursCours.h"
#include "model/cours/WinRelationCours.h"
#include "model/eleves/WinEleve.h"
#include "model/ressources/AnalyseRessourcesCours.h"
#include "model/ressources/WinMatiere.h"

#include <gtest/gtest.h>

namespace cas_PrecisionsCoursComplexeTest {

using namespace testcoursressources;

using Indices = std::vector<std::uint32_t>;

class PrecisionsCoursComplexe : public EcoleCoursRessources {
protected:
    static TNetSaisiePrecision& Saisies() { return *TableSaisiePrecision(Base()); }
    static std::unique_ptr<TPrecisionsCoursComplexe>
    Modele(std::uint32_t cours, std::map<std::uint32_t, std::int32_t> exclues = {}) {
        return std::make_unique<TPrecisionsCoursComplexe>(cours, std::move(exclues), MasqueDomaine);
    }
    // The stored entries of the course as (relation, group, format).
    static std::set<std::tuple<std::uint32_t, std::int32_t, int>> Entrees(std::uint32_t cours) {
        std::set<std::tuple<std::uint32_t, std::int32_t, int>> e;
        for (const std::uint32_t n : Saisies().ListerSaisiesPrecisionDeCours(cours, MasqueDomaine)) {
            const TArticleSaisiePrecision a = Saisies().Article(n);
            e.emplace(a.RelationCoursRessource, a.GroupePrecision, a.FormePrecision);
        }
        return e;
    }
    // What a model holds, group by group, for comparisons.
    static std::vector<std::vector<Indices>> Contenu(const TPrecisionsCoursComplexe& m) {
        std::vector<std::vector<Indices>> c;
        for (const auto& g : m.Groupes)
            c.push_back(
                {g->RessourcesPrecisees, g->RessourcesPartagees, g->RessourcesReparties, {g->RelationProf}});
        c.push_back({m.RessourcesLibres});
        Indices salles;
        for (const auto& [s, p] : m.SallesDesProfs)
            salles.insert(salles.end(), {s, p});
        c.push_back({salles});
        return c;
    }
    std::uint32_t CreerMatiere(const QString& code, const QString& libelle) {
        TArticleMatiere a;
        TableMatiere(Base())->InitialiserArticleMatiere(a);
        a.Code = TypeChaineCourte6(code);
        a.Libelle = TypeChaineCourte30(libelle);
        std::uint32_t n = 0;
        EXPECT_FALSE(TableMatiere(Base())->CreerArticle(a, n));
        return n;
    }
    void FixerMatiereRelation(std::uint32_t relation, std::uint32_t matiere) {
        TArticleRelationCoursRessource r = Relations().Article(relation);
        r.Matiere = matiere;
        ASSERT_EQ(Relations().ModifierArticle(relation, r), nullptr);
    }
};

TEST_F(PrecisionsCoursComplexe, LaRepartitionParDefautSuitLaConfigurationDuCours) {
    // One teacher and two classes: one class per group, both groups on the teacher.
    {
        const std::uint32_t cours = CreerCours();
        const std::uint32_t p = Lier(cours, Prof, martin);
        const std::uint32_t a = Lier(cours, Cla, classeA), b = Lier(cours, Cla, classeB);
        auto m = Modele(cours);
        m->Initialiser();
        ASSERT_EQ(m->Groupes.size(), 2u);
        EXPECT_EQ(m->Groupe(0).RelationProf, p);
        EXPECT_EQ(m->Groupe(1).RelationProf, p);
        EXPECT_EQ(m->Groupe(0).RessourcesPrecisees, Indices{a});
        EXPECT_EQ(m->Groupe(1).RessourcesPrecisees, Indices{b});
        EXPECT_EQ(m->NombreProfs(), 1);
        m->FixerGroupeUnique(1, true);
        EXPECT_EQ(m->NombreGroupes(), 1);
    }
    // Two teachers and one class: the class is split in both groups.
    {
        const std::uint32_t cours = CreerCours();
        Lier(cours, Prof, martin);
        Lier(cours, Prof, durand);
        const std::uint32_t a = Lier(cours, Cla, classeA);
        auto m = Modele(cours);
        m->Initialiser();
        EXPECT_EQ(m->Groupe(0).RessourcesReparties, Indices{a});
        EXPECT_EQ(m->Groupe(1).RessourcesReparties, Indices{a});
        EXPECT_EQ(m->PartitionsDesRessources.at(a), PartitionRepartiePremierGenre);
        EXPECT_EQ(m->Verifier(), 0);
    }
    // Otherwise classes are shared, parts precised in every group, rooms free; an excluded teacher is free.
    {
        const std::uint32_t cours = CreerCours();
        const std::uint32_t pm = Lier(cours, Prof, martin), pd = Lier(cours, Prof, durand);
        const std::uint32_t a = Lier(cours, Cla, classeA), b = Lier(cours, Cla, classeB);
        const std::uint32_t a1 = Lier(cours, Par, partieA1), s = Lier(cours, Sal, salle);
        auto m = Modele(cours, {{pd, -1}});
        m->Initialiser();
        ASSERT_EQ(m->Groupes.size(), 2u);
        EXPECT_EQ(m->NombreProfs(), 1);
        for (int i : {0, 1}) {
            EXPECT_EQ(m->Groupe(i).RessourcesPartagees, (Indices{a, b}));
            EXPECT_EQ(m->Groupe(i).RessourcesPrecisees, Indices{a1});
        }
        EXPECT_EQ(m->RessourcesLibres, (Indices{pd, s}));
        EXPECT_EQ(m->Verifier(), PrecisionsRessourcesLibres);
        // The excluded teacher (-1) may be precised directly; a group's teacher may not.
        m->PreciserDirectement(pd, 1, 1);
        m->PreciserDirectement(pm, 0, 1);
        m->AttacherSalle(s, pm);
        EXPECT_EQ(m->Groupe(1).RessourcesPrecisees, (Indices{pd, a1}));
        EXPECT_EQ(m->Groupe(0).RessourcesPrecisees, Indices{a1});
        EXPECT_TRUE(m->RessourcesLibres.empty());
        // A relation of another course is not looked at.
        const std::uint32_t autre = Lier(CreerCours(), Cla, classeA);
        m->PreciserDirectement(autre, 0, 1);
        EXPECT_EQ(m->Groupe(0).RessourcesPrecisees, Indices{a1});
    }
}

TEST_F(PrecisionsCoursComplexe, UneClasseAtteinteParUnGroupeNeSePrecisePas) {
    const std::uint32_t cours = CreerCours();
    Lier(cours, Prof, martin);
    Lier(cours, Prof, durand);
    const std::uint32_t g = Lier(cours, Grp, groupe);
    const std::uint32_t b = Lier(cours, Cla, classeB);
    auto m = Modele(cours);
    m->Initialiser();
    for (const auto& gr : m->Groupes) {
        EXPECT_EQ(gr->RessourcesPrecisees, Indices{g});
        EXPECT_TRUE(gr->RessourcesPartagees.empty());
    }
    EXPECT_TRUE(m->RessourcesLibres.empty());
    for (const auto& essai :
         std::vector<std::function<void()>>{[&] { m->PreciserDirectement(b, 0, 1); },
                                            [&] { m->Partager(b, 0, true); }, [&] { m->Liberer(b); }}) {
        try {
            essai();
            ADD_FAILURE() << "no refusal";
        } catch (const ExceptionPrecisions& e) {
            EXPECT_EQ(e.Message(),
                      QStringLiteral("Une ressource d'un groupe ne peut pas être précisée directement"));
        }
    }
    try {
        m->PermuterProfs({m->Groupe(0).RelationProf});
        ADD_FAILURE() << "no refusal";
    } catch (const ExceptionPrecisions& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("La permutation doit fournir un prof par groupe exactement"));
    }
}

TEST_F(PrecisionsCoursComplexe, EnregistreRelitEtSurvitALaReouverture) {
    const std::uint32_t maths = CreerMatiere(QStringLiteral("MATHS"), QStringLiteral("Mathématiques"));
    const std::uint32_t cours = CreerCours();
    const std::uint32_t pm = Lier(cours, Prof, martin), pd = Lier(cours, Prof, durand);
    const std::uint32_t a = Lier(cours, Cla, classeA), b = Lier(cours, Cla, classeB);
    const std::uint32_t s = Lier(cours, Sal, salle);
    // An entry left from before goes at the save.
    TArticleSaisiePrecision ancienne{};
    ancienne.RelationCoursRessource = s;
    ancienne.GroupePrecision = 5;
    ancienne.FormePrecision = FormePrecisionDirecte;
    ASSERT_EQ(CreerSaisiePrecision(ancienne), 0);
    EXPECT_EQ(CreerSaisiePrecision(ancienne), 39);

    auto m = Modele(cours);
    m->Initialiser();
    m->PreciserDirectement(a, 0, 1);
    m->Repartir(b, 0, true);
    m->Repartir(b, 1, true);
    m->PartitionsDesRessources[b] = PartitionRepartieSecondGenre;
    m->AttacherSalle(s, pd);
    m->ModifierNom(0, QStringLiteral("Math 6A"));
    m->ModifierMatiere(pm, maths);
    EXPECT_EQ(m->Verifier(), 0);
    ASSERT_EQ(m->Enregistrer(false), nullptr);
    EXPECT_EQ(Entrees(cours), (std::set<std::tuple<std::uint32_t, std::int32_t, int>>{
                                  {pm, 0, 0}, {a, 0, 1}, {b, 0, 3}, {pd, 1, 0}, {b, 1, 3}, {s, 1, 0}}));
    EXPECT_EQ(Relations().NomGroupeDeRelation(pm), QStringLiteral("Math 6A"));
    EXPECT_EQ(Relations().MatiereDeRelation(pm), maths);
    EXPECT_EQ(Relations().MatiereDeRelation(pd), TableMatiere(Base())->NumeroMatiereVide());

    const auto attendu = Contenu(*m);
    const auto relire = [&] {
        auto lu = Modele(cours);
        lu->Charger();
        EXPECT_EQ(Contenu(*lu), attendu);
        EXPECT_EQ(lu->PartitionsDesRessources.at(b), PartitionRepartieSecondGenre);
        EXPECT_EQ(lu->Groupe(0).Nom, QStringLiteral("Math 6A"));
        EXPECT_EQ(lu->MatiereDuGroupe(0), maths);
    };
    relire();
    VerifierCoursDeBase(Base());
    const ImageBase avant = Image(Base());
    Base().Enregistrer();
    Base().Fermer();
    Base().Ouvrir(Fichier());
    EXPECT_EQ(Image(Base()), avant);
    relire();

    // One teacher for two groups: its entries in groups 0 and 1 give back both groups.
    const std::uint32_t seul = CreerCours();
    const std::uint32_t p1 = Lier(seul, Prof, martin);
    const std::uint32_t c1 = Lier(seul, Cla, classeA), c2 = Lier(seul, Cla, classeB);
    auto m1 = Modele(seul);
    m1->Initialiser();
    m1->PreciserDirectement(c1, 1, 1);
    m1->PreciserDirectement(c2, 0, 1);
    ASSERT_EQ(m1->Enregistrer(false), nullptr);
    EXPECT_EQ(TableSaisiePrecision(Base())->GroupesDeRelation(p1), (std::vector<std::int32_t>{0, 1}));
    auto lu1 = Modele(seul);
    lu1->Charger();
    EXPECT_EQ(Contenu(*lu1), Contenu(*m1));

    // Without entries only the teachers' relations are written.
    ASSERT_EQ(m->Enregistrer(true), nullptr);
    EXPECT_TRUE(Entrees(cours).empty());
}

TEST_F(PrecisionsCoursComplexe, UnEnregistrementRefuseEnCoursDeRouteLaisseLaBaseCommeAvant) {
    const std::uint32_t cours = CreerCours();
    const std::uint32_t pm = Lier(cours, Prof, martin);
    Lier(cours, Prof, durand);
    Lier(cours, Cla, classeA);
    const std::uint32_t s = Lier(cours, Sal, salle);
    auto m = Modele(cours);
    m->Initialiser();
    ASSERT_EQ(m->Enregistrer(false), nullptr);
    const ImageBase avant = Image(Base());
    // The room both attached to martin and precised in his group: its second entry of group 0 is refused
    // after the names, the deletions and the first entries were written.
    m->AttacherSalle(s, pm);
    m->PreciserDirectement(s, 0, 2);
    m->ModifierNom(0, QStringLiteral("Autre nom"));
    const IResultat r = m->Enregistrer(false);
    EXPECT_EQ(ModuleEtCode(r), std::make_pair(ModuleSaisiePrecision, 39));
    EXPECT_EQ(Image(Base()), avant);
}

TEST_F(PrecisionsCoursComplexe, UnChargementIncoherentRevientALaRepartitionParDefaut) {
    const std::uint32_t cours = CreerCours();
    const std::uint32_t pm = Lier(cours, Prof, martin);
    Lier(cours, Prof, durand);
    const std::uint32_t a = Lier(cours, Cla, classeA);
    Lier(cours, Cla, classeB);
    const std::uint32_t s = Lier(cours, Sal, salle);
    auto defaut = Modele(cours);
    defaut->Initialiser();
    const auto attendu = Contenu(*defaut);
    struct Cas {
        const char* nom;
        std::vector<std::tuple<std::uint32_t, std::int32_t, std::uint8_t>> entrees;
    };
    const std::vector<Cas> cas = {
        {"teacher in three groups", {{pm, 0, 0}, {pm, 1, 0}, {pm, 2, 0}, {a, 0, 1}}},
        {"unknown format", {{pm, 0, 0}, {a, 0, 5}}},
        {"primary on a class", {{pm, 0, 0}, {a, 0, 0}}},
        {"another teacher's primary",
         {{pm, 0, 0}, {s, 0, 1}, {Relations().NumeroRelationCoursRessource(cours, Prof, durand), 0, 0}}},
        {"no entry", {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        for (const std::uint32_t n : Saisies().ListerSaisiesPrecisionDeCours(cours, MasqueDomaine))
            ASSERT_EQ(SupprimerSaisiePrecision(n), 0);
        for (const auto& [relation, groupe, forme] : c.entrees) {
            TArticleSaisiePrecision e{};
            e.RelationCoursRessource = relation;
            e.GroupePrecision = groupe;
            e.FormePrecision = forme;
            e.DomainePrecise = MasqueDomaine;
            ASSERT_EQ(CreerSaisiePrecision(e), 0);
        }
        auto m = Modele(cours);
        m->Charger();
        EXPECT_EQ(Contenu(*m), attendu);
    }
    EXPECT_EQ(SupprimerSaisiePrecisionSiExiste(a, 9), 138);
}

TEST_F(PrecisionsCoursComplexe, LesDrapeauxDeVerification) {
    const std::uint32_t cours = CreerCours();
    Lier(cours, Prof, martin);
    Lier(cours, Prof, durand);
    const std::uint32_t a = Lier(cours, Cla, classeA), b = Lier(cours, Cla, classeB);
    struct Cas {
        const char* nom;
        std::function<void(TPrecisionsCoursComplexe&)> edition;
        std::uint8_t attendu;
    };
    const std::vector<Cas> cas = {
        {"default", [](TPrecisionsCoursComplexe&) {}, 0},
        {"direct in two groups",
         [&](TPrecisionsCoursComplexe& m) {
             m.PreciserDirectement(a, 0, 1);
             m.PreciserDirectement(a, 1, 2);
         },
         PrecisionsDirecteDansDeuxGroupes},
        {"shared meets direct",
         [&](TPrecisionsCoursComplexe& m) {
             m.Partager(a, 0, true);
             m.PreciserDirectement(a, 1, 2);
         },
         PrecisionsFormesEnConflit},
        {"split kinds mixed",
         [&](TPrecisionsCoursComplexe& m) {
             m.Repartir(a, 0, true);
             m.Repartir(b, 0, true);
             m.PartitionsDesRessources[b] = PartitionRepartieSecondGenre;
         },
         PrecisionsGenresRepartisMelanges},
        {"free resource", [&](TPrecisionsCoursComplexe& m) { m.Liberer(a); }, PrecisionsRessourcesLibres},
        {"groups and teachers disagree", [](TPrecisionsCoursComplexe& m) { m.NombreGroupesVisibles = 1; },
         PrecisionsGroupesIncoherents},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto m = Modele(cours);
        m->Initialiser();
        c.edition(*m);
        EXPECT_EQ(m->Verifier(), c.attendu);
    }
    // Weeks of the model that cover only part of the course.
    auto partiel = std::make_unique<TPrecisionsCoursComplexe>(cours, std::map<std::uint32_t, std::int32_t>{},
                                                              Semaines(1, 10));
    partiel->Initialiser();
    EXPECT_EQ(partiel->Verifier(), PrecisionsCoursPartiel);
    // A split resource in three groups.
    const std::uint32_t trois = CreerCours();
    Lier(trois, Prof, martin);
    Lier(trois, Prof, durand);
    Lier(trois, Prof, CreerProfesseur(QStringLiteral("DUPONT"), 1));
    const std::uint32_t c3 = Lier(trois, Cla, classeA);
    auto m3 = Modele(trois);
    m3->Initialiser();
    for (int i : {0, 1, 2})
        m3->Repartir(c3, i, true);
    EXPECT_EQ(m3->Verifier(), PrecisionsRepartieDansTropDeGroupes);
}

TEST_F(PrecisionsCoursComplexe, GroupeExistantEtPartiesGenerees) {
    const std::uint32_t cours = CreerCours();
    Lier(cours, Prof, martin);
    Lier(cours, Prof, durand);
    const std::uint32_t b = Lier(cours, Cla, classeB), a1 = Lier(cours, Par, partieA1);
    const std::uint32_t a = Lier(cours, Cla, classeA);
    auto m = Modele(cours);
    m->Initialiser();
    // Group 0 holds exactly the components of LV2 (class B, part A1), group 1 lacks the part.
    m->PreciserDirectement(b, 0, 1);
    m->PreciserDirectement(b, 1, 2);
    m->PreciserDirectement(a1, 1, 3);
    m->Partager(a, 0, false);
    m->Partager(a, 1, false);
    for (int i : {0, 1})
        m->ModifierNom(i, QStringLiteral("LV2"));
    m->Groupe(0).ChercherGroupeExistant();
    m->Groupe(1).ChercherGroupeExistant();
    EXPECT_EQ(m->Groupe(0).GroupeExistant, groupe);
    EXPECT_EQ(m->Groupe(1).GroupeExistant, 0u);

    // Split in both groups, second kind: -2 for the first, -3 for the other.
    m->Repartir(a, 0, true);
    m->Repartir(a, 1, true);
    m->PartitionsDesRessources[a] = PartitionRepartieSecondGenre;
    m->GenererParties(a, FormePrecisionRepartie);
    ASSERT_EQ(m->Groupe(0).PartiesGenerees.size(), 1u);
    EXPECT_EQ(m->Groupe(0).PartiesGenerees[0].Matiere, -2);
    EXPECT_EQ(m->Groupe(1).PartiesGenerees[0].Matiere, -3);
    EXPECT_EQ(m->Groupe(1).PartiesSpeciales.at(a), -1);
    EXPECT_EQ(m->Groupe(0).PartiesGenerees[0].Classe, std::int32_t(classeA));
    // Shared class: one part per group, without subject.
    m->Partager(a, 0, true);
    m->Partager(a, 1, true);
    m->GenererParties(a, FormePrecisionPartagee);
    EXPECT_EQ(m->Groupe(1).PartiesGenerees.size(), 2u);
    EXPECT_EQ(m->Groupe(1).PartiesGenerees[1].Matiere, 0);
    EXPECT_EQ(m->Groupe(1).PartiesParRelation.at(a), -2);

    QString nom;
    TUtilPrecisions::NomPartieGeneree(classeA, 0, nom, QStringLiteral("Gr"), false);
    EXPECT_TRUE(nom.startsWith(QStringLiteral("6A")));
    EXPECT_TRUE(nom.contains(QStringLiteral("Gr")));
    EXPECT_LT(TUtilPrecisions::RangGenre(Grp), TUtilPrecisions::RangGenre(Prof));
}

// ---- Course analysis helpers ----

TEST_F(PrecisionsCoursComplexe, ClassesAtteintesParUnGroupeEtMatieresDuCours) {
    TNetGroupe& groupes = *TableGroupe(Base());
    TArticleGroupe g2;
    groupes.InitialiserArticleGroupe(g2);
    g2.Nom = QStringLiteral("LV3");
    std::uint32_t autreGroupe = 0;
    ASSERT_FALSE(groupes.CreerArticle(g2, autreGroupe));
    TArticleRelationGroupeComposante c{0, autreGroupe, classeB, std::uint8_t(Cla)};
    std::uint32_t n = 0;
    ASSERT_FALSE(TableRelationGroupeComposante(Base())->CreerArticle(c, n));

    const std::uint32_t direct = CreerCours(), viaLV2 = CreerCours(), viaDeux = CreerCours();
    Lier(direct, Cla, classeB);
    Lier(viaLV2, Cla, classeB);
    Lier(viaLV2, Grp, groupe);
    Lier(viaDeux, Cla, classeB);
    Lier(viaDeux, Grp, groupe);
    Lier(viaDeux, Grp, autreGroupe);
    struct Cas {
        Indices cours;
        std::uint8_t bits;
        std::uint32_t groupe;
    };
    for (const Cas& k : std::vector<Cas>{{{viaLV2}, ComposanteAtteinteParUnGroupe, groupe},
                                         {{viaDeux}, ComposanteAtteinteParUnGroupe, 0},
                                         {{direct, viaLV2}, 3, 0},
                                         {{direct}, ComposantePresenteDirectement, 0}}) {
        std::uint32_t trouve = 99;
        EXPECT_EQ(ComposanteAtteinteParGroupe(Cla, classeB, k.cours, trouve, MasqueDomaine), k.bits);
        EXPECT_EQ(trouve, k.groupe);
    }
    std::uint32_t aucun = 0;
    EXPECT_EQ(ComposanteAtteinteParGroupe(Sal, salle, {direct}, aucun, MasqueDomaine),
              ComposantePresenteDirectement);

    TypeIndicesParGenreRessource r;
    RessourcesDuCoursSansComposantesDeGroupes(viaLV2, r);
    EXPECT_TRUE(r[std::size_t(Cla)].empty());
    EXPECT_EQ(r[std::size_t(Grp)], Indices{groupe});
    EXPECT_EQ(GenresPresentsDansCours({direct}), 1u << unsigned(Cla));

    // Subjects: a teacher without a subject precision concerns none; a course without teachers gives its own.
    const std::uint32_t maths = CreerMatiere(QStringLiteral("MA"), QStringLiteral("Maths"));
    const std::uint32_t cours = CreerCours();
    const std::uint32_t pm = Lier(cours, Prof, martin);
    Lier(cours, Prof, durand);
    EXPECT_EQ(MatiereConcerneeParRessource(cours, Prof, martin, MasqueDomaine), 0u);
    FixerMatiereRelation(pm, maths);
    EXPECT_EQ(MatiereConcerneeParRessource(cours, Prof, martin, MasqueDomaine), maths);
    std::vector<std::uint32_t> liste;
    ASSERT_TRUE(Cours().Handle()->XiLire(cours));
    EXPECT_EQ(MatieresDuCoursCourant(liste), 1u);
    EXPECT_EQ(liste, Indices{maths});
    ASSERT_TRUE(TableMatiere(Base())->Handle()->XiLire(maths));
    EXPECT_TRUE(MatiereCouranteDansCours());
    ASSERT_TRUE(TableMatiere(Base())->ChercherMatiereVide());
    EXPECT_FALSE(MatiereCouranteDansCours());
    ASSERT_TRUE(Cours().Handle()->XiLire(direct));
    MatieresDuCoursCourant(liste);
    EXPECT_EQ(liste, Indices{Cours().Article(direct).Matiere});
}

TEST_F(PrecisionsCoursComplexe, RessourcesConcerneesParUnEleve) {
    TArticleEleve e;
    ElevesBaseCourante()->InitialiserArticleEleve(e);
    std::uint32_t eleve = 0;
    ASSERT_FALSE(ElevesBaseCourante()->CreerArticle(e, eleve));
    for (auto [genre, ressource] : {std::pair{Cla, classeA}, std::pair{Par, partieA2}}) {
        TArticleRelationRessourceEleve a{};
        a.GenreRessource = genre;
        a.NumeroRessource = ressource;
        a.NumeroEleve = eleve;
        std::uint32_t n = 0;
        ASSERT_FALSE(TableRelationRessourceEleve(Base())->CreerArticle(a, n));
    }
    // Part A1 (not the student's) with martin, class A with durand; another course without the student.
    const std::uint32_t cours = CreerCours();
    Lier(cours, Par, partieA1);
    Lier(cours, Prof, martin);
    Lier(cours, Cla, classeA);
    Lier(cours, Prof, durand);
    const std::uint32_t ailleurs = CreerCours();
    Lier(ailleurs, Cla, classeB);
    Lier(ailleurs, Prof, martin);
    TypeRessourcesConcernees r;
    RessourcesConcerneesParEleve(eleve, InformationProfesseurs, cours, r, MasqueDomaine);
    TypeRessourcesConcernees parClasse;
    AjouterRessourcesConcernees(InformationProfesseurs, cours, classeA, true, parClasse, MasqueDomaine, Cla);
    EXPECT_EQ(r.Ressources, parClasse.Ressources);
    EXPECT_FALSE(r.Ressources[std::size_t(Prof)].empty());
    RessourcesConcerneesParEleve(eleve, InformationProfesseurs, ailleurs, r, MasqueDomaine);
    for (const auto& v : r.Ressources)
        EXPECT_TRUE(v.empty());
    // Through a relation: the same as the collector of its kind; an absent relation gives nothing.
    RessourcesConcerneesParRelation(InformationProfesseurs,
                                    Relations().NumeroRelationCoursRessource(cours, Cla, classeA),
                                    MasqueDomaine, r);
    EXPECT_FALSE(r.Ressources[std::size_t(Prof)].empty());
    RessourcesConcerneesParRelation(InformationProfesseurs, 9999, MasqueDomaine, r);
    for (const auto& v : r.Ressources)
        EXPECT_TRUE(v.empty());
}

TEST_F(PrecisionsCoursComplexe, CoursFilsHomogenesEtPrecisionReporteeSurLePere) {
    const std::uint32_t maths = CreerMatiere(QStringLiteral("MA"), QStringLiteral("Maths"));
    const std::uint32_t physique = CreerMatiere(QStringLiteral("PH"), QStringLiteral("Physique"));
    const std::uint32_t pere =
        CreerCours(MasqueDomaine, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursPere);
    const std::uint32_t rPere = Lier(pere, Prof, martin);
    std::vector<std::uint32_t> fils;
    for (const std::uint32_t m : {maths, maths, physique}) {
        const std::uint32_t f =
            CreerCours(MasqueDomaine, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursFils);
        TArticleCours a = Cours().Article(f);
        a.Matiere = m;
        ASSERT_FALSE(Cours().ModifierArticle(f, a));
        ASSERT_TRUE(CreerRelationCours(pere, f));
        fils.push_back(f);
    }
    Lier(fils[0], Prof, martin);
    Lier(fils[1], Prof, martin);
    Lier(fils[2], Prof, durand);
    ASSERT_TRUE(Cours().Handle()->XiLire(fils[0]));
    EXPECT_TRUE(CoursFilsCourantHomogene(ChampPrecisionMatiere));
    // martin also in the physics child: no longer homogeneous.
    Lier(fils[2], Prof, martin);
    ASSERT_TRUE(Cours().Handle()->XiLire(fils[0]));
    EXPECT_FALSE(CoursFilsCourantHomogene(ChampPrecisionMatiere));
    EXPECT_TRUE(CoursFilsCourantHomogene(ChampPrecisionAlternance));
    ASSERT_EQ(ReporterPrecisionDuCoursFilsCourant(ChampPrecisionMatiere), nullptr);
    EXPECT_EQ(Relations().MatiereDeRelation(rPere), maths);
}

} // namespace cas_PrecisionsCoursComplexeTest
