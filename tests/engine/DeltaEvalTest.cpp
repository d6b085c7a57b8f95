// The incremental evaluation of a move: the figures of the touched teachers and classes (with their
// parts) equal a full recount after the move, the deltas follow the scores, and the acceptance rules
// (improvement of the optimised kind, equity, the tolerated loss of the other kind, the resource
// optimised alone, the tolerated gaps).
#include "../model/BaseCoursRessourcesTest.h"

#include "app/Demarrage.h"
#include "engine/WinDeltaEval.h"
#include "engine/WinOccupationRessource.h"
#include "engine/WinStatistiques.h"
#include "model/calendrier/DomainesCalendriers.h"
#include "model/ecole/InfosBase.h"

#include <gtest/gtest.h>
#include <map>

namespace cas_DeltaEvalTest {

using namespace testcoursressources;

// The test base's grid: 20 places a day, 2 places an hour; weeks A = {1}, B = {2}, both displayed.
class DeltaEval : public EcoleCoursRessources {
protected:
    std::uint32_t ppj = 0;

    void SetUp() override {
        EcoleCoursRessources::SetUp();
        TypeInfosBase& infos = InfosBaseDeSlot(0);
        ppj = infos.PlacesParJour;
        ASSERT_EQ(infos.PlacesParSequence, 2u);
        infos.DemiPension.FinMatinee = 8;
        infos.DemiPension.DebutApresMidi = 10;
        infos.DemiPension.Active = 0;
        infos.JoursDemiPension = {};
        infos.DomainesFrequences = {MasqueDomaine, Semaines(1, 1), Semaines(2, 2)};
        ReinitialiserDomainesDerives();
        DomainesDerives().DomaineAffiche = Semaines(1, 2);
        OptionsSansPriseEnCompte() = {};
    }
    void TearDown() override {
        ReinitialiserDomainesDerives();
        EcoleCoursRessources::TearDown();
    }

    std::uint32_t CoursPlace(std::uint32_t place, std::uint32_t duree,
                             std::initializer_list<std::pair<TypeGenreRessource, std::uint32_t>> ressources) {
        const std::uint32_t k = CreerCours();
        for (const auto& [genre, ressource] : ressources)
            Lier(k, genre, ressource);
        TArticleCours c = Cours().Article(k);
        c.Place = place;
        c.Duree = duree;
        c.Etat = TypeEtatCours::Pose;
        c.DomaineCours = Semaines(1, 2);
        EXPECT_EQ(Cours().ModifierArticle(k, c), nullptr);
        return k;
    }
    void Deplacer(std::uint32_t k, std::uint32_t place) {
        TArticleCours c = Cours().Article(k);
        c.Place = place;
        ASSERT_EQ(Cours().ModifierArticle(k, c), nullptr);
    }
};

TEST_F(DeltaEval, LesRessourcesToucheesEgalentUnRecomptageComplet) {
    CoursPlace(0, 2, {{Prof, martin}, {Par, partieA1}});
    const std::uint32_t deplace = CoursPlace(3, 1, {{Prof, martin}, {Par, partieA1}, {Sal, salle}});
    CoursPlace(ppj + 2, 2, {{Prof, durand}, {Cla, classeA}});
    CoursPlace(ppj + 6, 1, {{Prof, durand}, {Cla, classeB}});
    CoursPlace(2 * ppj, 1, {{Prof, martin}, {Par, partieA2}});

    // Gaps, isolated courses and half-days weigh alike for every kind.
    TypeBlocPreferencesStatistiques poids{};
    for (TypePreferencesStatistiques& p : poids)
        p.PoidsTrous = p.PoidsCoursIsoles = p.PoidsDemiJournees = 1;
    TMoteurTest moteur;
    moteur.AffecterPreferences(poids);
    moteur.Recalculer();
    const TAssociationRessourceStats avant = moteur.Statistiques();
    const TAssociationRessourceStats reference = avant;

    // Place 3 to place 6: the morning gap of martin and of class A grows.
    Deplacer(deplace, 6);
    TDeltaEval eval(&moteur, 0, Prof, Cla, &avant, &reference);
    eval.SansControleTrous = true;
    EnsembleCardinal cours;
    cours.Ajouter(deplace);
    eval.CollecterRessources(cours);
    EXPECT_EQ(eval.Touchees[0].VersTableau(), std::vector<std::uint32_t>{martin});
    EXPECT_EQ(eval.Touchees[2].VersTableau(), std::vector<std::uint32_t>{classeA});
    EXPECT_EQ(eval.Touchees[1].Nombre() + eval.Touchees[3].Nombre(), 0);
    EXPECT_FALSE(eval.Evaluer()) << "the move makes martin's day worse";
    // The engine's own cache still holds the state before the move.
    TypeStatistiquesRessource s;
    ASSERT_TRUE(moteur.Statistiques().Lire(0, martin, s));
    EXPECT_EQ(s, [&] {
        TypeStatistiquesRessource a;
        avant.Lire(0, martin, a);
        return a;
    }());

    TMoteurTest complet;
    complet.AffecterPreferences(poids);
    complet.Recalculer();
    const struct {
        int genre;
        std::uint32_t ressource;
    } touchees[] = {{0, martin}, {2, classeA}, {3, partieA1}, {3, partieA2}};
    for (const auto& t : touchees) {
        TypeStatistiquesRessource incremental, recompte;
        EXPECT_TRUE(eval.StatistiquesApres().Lire(t.genre, t.ressource, incremental)) << t.genre;
        ASSERT_TRUE(complet.Statistiques().Lire(t.genre, t.ressource, recompte)) << t.genre;
        EXPECT_EQ(incremental, recompte) << t.genre << " " << t.ressource;
    }
    EXPECT_FALSE(eval.StatistiquesApres().Lire(0, durand, s)) << "durand is not touched";
    EXPECT_FALSE(eval.StatistiquesApres().Lire(2, classeB, s));

    // The deltas are the squared scores of the recount against those before the move; a class weighs
    // twice against each of its two parts.
    const auto score = [](TMoteurStatistiques& m, const TAssociationRessourceStats& a, int genre,
                          std::uint32_t r) {
        TypeStatistiquesRessource x;
        a.Lire(genre, r, x);
        const double v = m.Evaluer(genre, r, x);
        return v * v;
    };
    const auto delta = [&](int genre, std::uint32_t r) {
        return score(complet, complet.Statistiques(), genre, r) - score(moteur, avant, genre, r);
    };
    TypeDeltas d;
    eval.LireDeltas(0, d);
    EXPECT_DOUBLE_EQ(d.X, delta(0, martin));
    EXPECT_GT(d.X, 0.0);
    EXPECT_DOUBLE_EQ(d.Y, d.X) << "the reference is the state before the move";
    EXPECT_DOUBLE_EQ(d.Z, score(moteur, reference, 0, martin));
    eval.LireDeltas(2, d);
    EXPECT_DOUBLE_EQ(d.X, (2 * delta(2, classeA) + delta(3, partieA1) + delta(3, partieA2)) / 4);
}

// An engine whose figures after the move and scores are scripted per resource: the score is the
// NombreTrous figure, the gap places the PlacesTrousHeures figure over one week.
class MoteurScripte : public TMoteurTest {
public:
    // By (kind, resource): a teacher and a class may share a number.
    std::map<std::pair<int, std::uint32_t>, std::uint32_t> Scores, PlacesTrous;
    void CalculerStatistiques(const TDomaine&, const TOccupationRessource& occupation,
                              TypeStatistiquesRessource& stats) override {
        stats = {};
        stats.NombreSemaines = 1;
        const std::pair<int, std::uint32_t> cle{int(occupation.Genre), occupation.Ressource};
        stats.NombreTrous = Scores[cle];
        stats.PlacesTrousHeures = PlacesTrous[cle];
    }
    double Evaluer(int, std::uint32_t, const TypeStatistiquesRessource& stats) override {
        return stats.NombreTrous;
    }
};

TEST_F(DeltaEval, UnCoupEstGardeSelonLesScoresLEquiteEtLesTolerances) {
    struct Ressource {
        TypeGenreRessource genre;
        std::uint32_t numero, avant, apres, placesTrousAvant = 0, placesTrousApres = 0;
    };
    const struct {
        const char* nom;
        std::vector<Ressource> ressources;
        bool ignorerEquite = false;
        std::int32_t perteToleree = 0;
        std::uint32_t optimisee = 0;
        bool sansControleTrous = false;
        bool garde;
    } cas[] = {
        {"no teacher and no class touched", {}, false, 0, 0, false, false},
        {"3 and 5 to 4 and 4: the squares improve (34 to 32)",
         {{Prof, martin, 3, 4}, {Prof, durand, 5, 4}}, false, 0, 0, false, true},
        {"3 and 5 to 4 and 4 with equity ignored: no change", {{Prof, martin, 3, 4}, {Prof, durand, 5, 4}}, true, 0,
         0, false, false},
        {"a class without parts worse, no loss tolerated", {{Prof, martin, 3, 2}, {Cla, classeB, 2, 3}}, false, 0, 0,
         false, false},
        {"a class worse by 5 of 4, 100% tolerated", {{Prof, martin, 3, 2}, {Cla, classeB, 2, 3}}, false, 100, 0,
         false, false},
        {"a class worse by 5 of 4, 200% tolerated", {{Prof, martin, 3, 2}, {Cla, classeB, 2, 3}}, false, 200, 0,
         false, true},
        {"a class better", {{Prof, martin, 3, 2}, {Cla, classeB, 2, 1}}, false, 0, 0, false, true},
        {"the teacher optimised alone does not improve", {{Prof, martin, 3, 1}, {Prof, durand, 2, 2}}, false, 0,
         durand, false, false},
        {"the teacher optimised alone improves", {{Prof, martin, 3, 3}, {Prof, durand, 2, 1}}, false, 0, durand,
         false, true},
        {"2 gap hours a week against 1 tolerated", {{Prof, martin, 3, 1, 0, 4}}, false, 0, 0, false, false},
        {"the gap test skipped", {{Prof, martin, 3, 1, 0, 4}}, false, 0, 0, true, true},
        {"already beyond its tolerance before the move", {{Prof, martin, 3, 1, 6, 8}}, false, 0, 0, false, true},
        {"within its tolerance", {{Prof, martin, 3, 1, 0, 2}}, false, 0, 0, false, true},
    };
    for (const auto& c : cas) {
        MoteurScripte moteur;
        TypeBlocPreferencesStatistiques bloc = moteur.Preferences();
        bloc[0].IgnorerEquite = c.ignorerEquite;
        bloc[2].PerteQualiteToleree = c.perteToleree;
        moteur.AffecterPreferences(bloc);
        moteur.TrousToleres[0].Affecter(martin, 1.0);
        TAssociationRessourceStats avant;
        TDeltaEval eval(nullptr, 0, Prof, Cla, nullptr, nullptr);
        eval.AffecterMoteur(&moteur);
        for (const Ressource& r : c.ressources) {
            TypeStatistiquesRessource s;
            s.NombreSemaines = 1;
            s.NombreTrous = r.avant;
            s.PlacesTrousHeures = r.placesTrousAvant;
            avant.Stocker(int(r.genre), r.numero, s);
            moteur.Scores[{int(r.genre), r.numero}] = r.apres;
            moteur.PlacesTrous[{int(r.genre), r.numero}] = r.placesTrousApres;
        }
        eval.Preparer(c.optimisee, Prof, Cla, &avant, &avant);
        for (const Ressource& r : c.ressources)
            eval.Touchees[std::size_t(r.genre)].Ajouter(r.numero);
        eval.SansControleTrous = c.sansControleTrous;
        EXPECT_EQ(eval.Evaluer(), c.garde) << c.nom;
    }
}

TEST_F(DeltaEval, LesDeltasSAjoutentEtSeDivisentChampParChamp) {
    TypeDeltas a{1, -2, 4};
    AjouterDeltas(a, TypeDeltas{2, 5, -1});
    EXPECT_EQ(a, (TypeDeltas{3, 3, 3}));
    DiviserDeltas(a, 4);
    EXPECT_EQ(a, (TypeDeltas{0.75, 0.75, 0.75}));
}

} // namespace cas_DeltaEvalTest
