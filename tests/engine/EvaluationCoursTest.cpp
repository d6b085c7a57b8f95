// The evaluation of a course's placement on a small hand-built school (five days of ten places): the
// best place among the places the constraint set leaves, place 0 a real place and NONPLACE for "none",
// the free places counted per periodicity, the place a course stands on kept at equal merit, the ties
// broken by the distance to the midday window, the score with its bounds, the subject-couple count that
// leaves the best days out, and the cache of free-place counts.
#include "../model/BaseCoursRessourcesTest.h"

#include "engine/ConstructeurJeuContraintes.h"
#include "engine/ContraintesCours.h"
#include "engine/WinCousi.h"
#include "engine/WinEvaluationCours.h"
#include "model/cours/EmploiDuTemps.h"
#include "model/semaines/SemainesPlaces.h"
#include "model/semaines/ValeursPlaces.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace cas_EvaluationCoursTest {

using namespace testcoursressources;

TDomaine SemainesDeParite(int reste) {
    TDomaine d{};
    for (int s = 1; s <= 52; ++s)
        if (s % 2 == reste) TDomaine::Inclure(d, s);
    return d;
}

// A course constraint driven by the test: with Ouvertes not empty, every place not listed is refused on
// every week and a listed place on the weeks it does not list; Valeurs adds a value per place;
// Tolerees marks a place without refusing it (a tolerated refusal).
class TContrainteTableTest : public TContrainteCours {
public:
    TContrainteTableTest() : TContrainteCours(DiagnosticsDe({DiagOccupe}), DiagOccupe) {}
    void Appliquer(TValeursPlaces& V, const TDomaine& W) override {
        TContrainteCours::Appliquer(V, W);
        const std::uint64_t w = MotDomaine(W) & MotMasqueDomaine;
        for (std::uint32_t p = 0; p < V.NombreDePlaces(); ++p) {
            if (!Ouvertes.empty()) {
                const auto it = Ouvertes.find(p);
                const std::uint64_t refus = it == Ouvertes.end() ? w : w & ~MotDomaine(it->second);
                if (refus != 0) JeuCours()->Refuser(V, DomaineDeMot(refus), p, DiagOccupe, false);
            }
            if (const auto it = Valeurs.find(p); it != Valeurs.end())
                V.AjouterValeurDomaine(W, p, it->second);
            if (Tolerees.count(p) != 0) V.SemainesMarquees.Mot(int(p)) |= w;
        }
    }
    std::map<std::uint32_t, TDomaine> Ouvertes;
    std::map<std::uint32_t, std::int32_t> Valeurs;
    std::set<std::uint32_t> Tolerees;
};

class EvaluationCours : public EcoleCoursRessources {
protected:
    TContrainteTableTest* table = nullptr;
    TServicesEvaluationCours services;

    void SetUp() override {
        EcoleCoursRessources::SetUp();
        TypeInfosBase& infos = InfosBaseDeSlot(0);
        infos.JoursParSemaine = 5;
        infos.DernierJour = 4;
        infos.PlacesParJour = 10;
        infos.PlacesParSemaine = 50;
        infos.PlacesParSequence = 2;
        infos.DomainesFrequences = {MasqueDomaine, SemainesDeParite(1), SemainesDeParite(0)};
        infos.OptionsCalcul = {};
        infos.OptionsCalcul[0] = 1;
        infos.RegrouperAutourMiJournee = false;
        infos.DemiPension.FinMatinee = 5;
        infos.DemiPension.DebutApresMidi = 7;
        InitialiserMoteurPlacement(0);
        ASSERT_NE(G_JeuDeContraintes(), nullptr);
        auto c = std::make_unique<TContrainteTableTest>();
        table = c.get();
        G_JeuDeContraintes()->Ajouter(1, std::move(c));
        services = ServicesEvaluationCours();
        ServicesEvaluationCours().IncompatibiliteCouple = {};
    }
    void TearDown() override {
        ServicesEvaluationCours() = services;
        LibererMoteurPlacement(0);
        EcoleCoursRessources::TearDown();
    }

    // A course of martin and class A, two places long, unplaced unless a place is given.
    std::uint32_t Nouveau(TypePeriodeCours periode = TypePeriodeCours::SemaineAB,
                          std::uint32_t place = NONPLACE(0), TypeEtatCours etat = TypeEtatCours::APoser,
                          std::uint32_t matiere = 0) {
        const std::uint32_t c = CreerCours();
        TArticleCours a = Cours().Article(c);
        a.Duree = 2;
        a.Place = place;
        a.Etat = etat;
        a.DomaineCours = etat == TypeEtatCours::APoser ? TDomaine{} : MasqueDomaine;
        a.Periode = periode;
        a.ChoixSemaine = 3; // both halves, as the program's orders give
        if (matiere != 0) a.Matiere = matiere;
        EXPECT_FALSE(Cours().ModifierArticle(c, a));
        Lier(c, Prof, martin);
        Lier(c, Cla, classeA);
        return c;
    }
    static TypeEvaluationCours Evaluer(std::uint32_t c, std::uint8_t mode = 0) {
        TypeEvaluationCours r{};
        EvaluerPlacement(c, mode, false, r, false, MasqueDomaine, 0);
        return r;
    }
};

TEST_F(EvaluationCours, UnCoursSansPlaceOuSansDureeOuSpecialRepondNonPlace) {
    const std::uint32_t sansDuree = Nouveau();
    TArticleCours a = Cours().Article(sansDuree);
    a.Duree = 0;
    ASSERT_FALSE(Cours().ModifierArticle(sansDuree, a));
    const std::uint32_t special = CreerCours(MasqueDomaine, TypeStatutCours::ConseilDeClasse);
    for (const std::uint32_t c : {0u, 9999u, sansDuree, special}) {
        const TypeEvaluationCours r = Evaluer(c);
        EXPECT_EQ(r.Place, NONPLACE(0)) << c;
        EXPECT_EQ(r.NbPlacesLibres, 0u);
        EXPECT_EQ(r.Score, 0);
        EXPECT_EQ(MotDomaine(r.Semaines), 0u);
        EXPECT_FALSE(r.MieuxAilleurs);
    }
    EXPECT_EQ(NombrePlacesLibres(special), 0u);
}

TEST_F(EvaluationCours, LaMeilleurePlaceParmiLesPlacesLaissees) {
    // The places left, their values, the tolerated ones: the best place, the free count and the score
    // (option 0 is 1; Total = Reste = the acceptable places, no couple rule).
    struct Cas {
        std::map<std::uint32_t, std::int32_t> valeurs;
        std::set<std::uint32_t> tolerees;
        std::uint32_t place;
        std::uint32_t libres;
        std::int32_t score;
    };
    const Cas cas[] = {
        // Place 0 is a real place and the best one: 20 - 50, plus 10 x 2 x 2.
        {{{0, 50}, {5, 20}}, {}, 0, 2, -30 + 40},
        {{{0, 20}, {5, 50}}, {}, 5, 2, -30 + 40},
        // A single place: -10 x (31 x (2 x 2 div 2) + 2 occurrences), plus 10 x 1 x 1.
        {{{12, 7}}, {}, 12, 1, -640 + 10},
        // A free place beats a better one that is only acceptable; the second being only acceptable, the
        // score is the single-place one.
        {{{0, 50}, {5, 20}}, {0}, 5, 1, -640 + 40},
        // Nothing free at all: the best acceptable place, no free place.
        {{{3, 10}, {4, 30}}, {3, 4}, 4, 0, -640 + 40},
    };
    for (const Cas& k : cas) {
        table->Ouvertes.clear();
        for (const auto& [p, v] : k.valeurs)
            table->Ouvertes[p] = MasqueDomaine;
        table->Valeurs = k.valeurs;
        table->Tolerees = k.tolerees;
        const std::uint32_t c = Nouveau();
        const TypeEvaluationCours r = Evaluer(c);
        EXPECT_EQ(r.Place, k.place) << k.place;
        EXPECT_EQ(r.Periode, 2u);
        EXPECT_EQ(r.NbPlacesLibres, k.libres) << k.place;
        EXPECT_EQ(r.Score, k.score) << k.place;
        // A weekly course free somewhere on all its weeks takes them all.
        EXPECT_EQ(MotDomaine(r.Semaines), MotDomaine(DomaineDeRecherche(c, MasqueDomaine, false)));
        EXPECT_NE(MotDomaine(r.Semaines) & MotMasqueDomaine, 0u);
        // Mode 1 counts the free places only.
        const TypeEvaluationCours compte = Evaluer(c, 1);
        EXPECT_EQ(compte.NbPlacesLibres, k.libres);
        EXPECT_EQ(compte.Place, NONPLACE(0));
        EXPECT_EQ(compte.Score, 0);
    }
}

TEST_F(EvaluationCours, SansAucunePlaceLeCoursNAPasDePlaceEtGardeSesSemainesDeRecherche) {
    table->Ouvertes[NONPLACE(0) + 1] = MasqueDomaine; // every place of the grid refused
    const TypeEvaluationCours r = Evaluer(Nouveau());
    EXPECT_EQ(r.Place, NONPLACE(0));
    EXPECT_EQ(r.NbPlacesLibres, 0u);
    EXPECT_NE(MotDomaine(r.Semaines) & MotMasqueDomaine, 0u);
    // Only the single-place score: no second place, nothing acceptable.
    EXPECT_EQ(r.Score, -640);
}

TEST_F(EvaluationCours, LesCoursDeQuinzaineSontEvaluesSurLesSemainesAEtBSeparement) {
    // Place 3 is free on weeks A only, place 6 on weeks B only, place 8 every week.
    const TDomaine a = SemainesDeParite(1), b = SemainesDeParite(0);
    table->Ouvertes = {{3, a}, {6, b}, {8, MasqueDomaine}};
    table->Valeurs = {{3, 10}, {6, 40}, {8, 20}};
    struct Cas {
        TypePeriodeCours periode;
        std::uint32_t place;
        std::uint8_t periodeMeilleure;
        std::uint32_t libres;
    };
    for (const Cas& k : {Cas{TypePeriodeCours::SemaineQ, 6, 1, 4}, Cas{TypePeriodeCours::SemaineA, 6, 1, 4},
                         Cas{TypePeriodeCours::SemaineAB, 8, 2, 1}}) {
        const TypeEvaluationCours r = Evaluer(Nouveau(k.periode));
        EXPECT_EQ(r.Place, k.place) << int(k.periode);
        EXPECT_EQ(r.Periode, k.periodeMeilleure) << int(k.periode);
        EXPECT_EQ(r.NbPlacesLibres, k.libres) << int(k.periode);
    }
}

TEST_F(EvaluationCours, UnCoursPoseGardeSaPlaceAMeriteEgal) {
    // Places 2 and 12 are the same place of two days: equal values make them equally good.
    table->Ouvertes = {{2, MasqueDomaine}, {12, MasqueDomaine}};
    struct Cas {
        std::int32_t valeur2, valeur12;
        std::uint32_t place;
        bool mieuxAilleurs;
    };
    // The course stands at 12: it keeps it while 12 is as good as 2 (the first place found otherwise).
    // One course for every case: another course of the same teacher at 12 would take the place.
    const std::uint32_t c = Nouveau(TypePeriodeCours::SemaineAB, 12, TypeEtatCours::Pose);
    for (const Cas& k : {Cas{10, 10, 12, false}, Cas{10, 30, 12, false}, Cas{30, 10, 2, true}}) {
        table->Valeurs = {{2, k.valeur2}, {12, k.valeur12}};
        const TypeEvaluationCours r = Evaluer(c);
        EXPECT_EQ(r.Place, k.place) << k.valeur2 << " " << k.valeur12;
        EXPECT_EQ(r.MieuxAilleurs, k.mieuxAilleurs) << k.valeur2 << " " << k.valeur12;
        // A course better elsewhere is scored from where it stands: second (the best) minus its own.
        if (k.mieuxAilleurs) { EXPECT_EQ(r.Score, 30 - 10 + 40); }
    }
}

TEST_F(EvaluationCours, AValeurEgaleLaPlusProcheDuMidiOuLaPlusTot) {
    // Duration 2, midday window from place 5: a start at 1 ends 2 places before it, a start at 4 runs
    // into it by one place.
    table->Ouvertes = {{1, MasqueDomaine}, {14, MasqueDomaine}};
    table->Valeurs = {{1, 10}, {14, 10}};
    for (const bool regrouper : {false, true}) {
        InfosBaseDeSlot(0).RegrouperAutourMiJournee = regrouper;
        const TypeEvaluationCours r = Evaluer(Nouveau());
        EXPECT_EQ(r.Place, regrouper ? 14u : 1u) << regrouper;
        EXPECT_EQ(DebutFenetreDuJour()[1], 5u);
        EXPECT_EQ(FinFenetreDuJour()[1], 7u);
    }
}

TEST_F(EvaluationCours, LeScoreEstBorneEtSuitLesOptions) {
    table->Ouvertes = {{0, MasqueDomaine}, {5, MasqueDomaine}};
    struct Cas {
        std::int32_t valeur0, valeur5, option0, option10;
        TypePeriodeCours periode;
        std::int32_t score;
    };
    const std::int32_t moinsInfini = std::int32_t(0x80000001u);
    for (const Cas& k : {
             Cas{50, 20, 3, 0, TypePeriodeCours::SemaineAB, -90 + 40},
             Cas{50, 20, 1, -1, TypePeriodeCours::SemaineAB, -30 + 40},
             // Saturated values: the difference is bounded first, then the terms added.
             Cas{ValeurSaturationPositive, -2000000000, 2, 0, TypePeriodeCours::SemaineAB, moinsInfini + 40},
         }) {
        InfosBaseDeSlot(0).OptionsCalcul[0] = k.option0;
        InfosBaseDeSlot(0).OptionsCalcul[10] = k.option10;
        table->Valeurs = {{0, k.valeur0}, {5, k.valeur5}};
        EXPECT_EQ(Evaluer(Nouveau(k.periode)).Score, k.score) << k.option0 << " " << k.option10;
    }
    // Option 10 negative: a fortnightly course loses 800. Its two best candidates are place 0 on weeks A
    // and on weeks B, of equal value.
    InfosBaseDeSlot(0).OptionsCalcul[0] = 1;
    InfosBaseDeSlot(0).OptionsCalcul[10] = -1;
    table->Valeurs = {{0, 50}, {5, 20}};
    EXPECT_EQ(Evaluer(Nouveau(TypePeriodeCours::SemaineQ)).Score, 0 + 40 - 800);
}

TEST_F(EvaluationCours, LesCouplesDeMatieresRetirentLesMeilleursJours) {
    // Subject 7's course and three courses of subject 8 in class A; a rule "two days" between 8 and 7.
    ServicesEvaluationCours().IncompatibiliteCouple = [](std::uint32_t m1, std::uint32_t m2) {
        return m1 == 8 && m2 == 7 ? std::pair{true, IncompatibiliteDeuxJours}
                                  : std::pair{false, IncompatibiliteRien};
    };
    for (int i = 0; i < 3; ++i)
        Nouveau(TypePeriodeCours::SemaineAB, NONPLACE(0), TypeEtatCours::APoser, 8);
    table->Ouvertes = {{0, MasqueDomaine}, {5, MasqueDomaine}, {12, MasqueDomaine}};
    table->Valeurs = {{0, 50}, {5, 20}};
    const std::uint32_t c = Nouveau(TypePeriodeCours::SemaineAB, NONPLACE(0), TypeEtatCours::APoser, 7);
    TypeCompteurCours k{};
    CompterRessourcesEtCouples(c, MasqueDomaine, k);
    EXPECT_EQ(k.MaxCouples, 6u);
    EXPECT_EQ(k.NbOccurrences, 2u);
    EXPECT_EQ(k.Matiere, 7u);
    // Five days left out: nothing remains of the day term.
    EXPECT_EQ(Evaluer(c).Score, -30);
    // Without the rule the three places count: 10 x 3 x 3.
    ServicesEvaluationCours().IncompatibiliteCouple = {};
    CompterRessourcesEtCouples(c, MasqueDomaine, k);
    EXPECT_EQ(k.MaxCouples, 0u);
    EXPECT_EQ(Evaluer(c).Score, -30 + 90);
    // A rule in the other way round, or of forbidden succession, does not count.
    ServicesEvaluationCours().IncompatibiliteCouple = [](std::uint32_t m1, std::uint32_t) {
        return m1 == 8 ? std::pair{true, IncompatibiliteSuccessionInterdite}
                       : std::pair{false, IncompatibiliteRien};
    };
    CompterRessourcesEtCouples(c, MasqueDomaine, k);
    EXPECT_EQ(k.MaxCouples, 0u);
}

TEST_F(EvaluationCours, LeCacheDesPlacesLibres) {
    table->Ouvertes = {{0, MasqueDomaine}, {5, MasqueDomaine}, {12, MasqueDomaine}};
    const std::uint32_t c = Nouveau();
    EXPECT_EQ(NombrePlacesLibres(c), 3u);
    EXPECT_EQ(NombrePlacesLibresEnCache(c), 3u);
    table->Ouvertes.erase(12);
    EXPECT_EQ(NombrePlacesLibresEnCache(c), 3u); // kept until forgotten
    OublierPlacesLibres(c);
    EXPECT_EQ(NombrePlacesLibresEnCache(c), 2u);
    AffecterPlacesLibres(c, 9);
    EXPECT_EQ(NombrePlacesLibresEnCache(c), 9u);
    ViderPlacesLibres();
    EXPECT_EQ(NombrePlacesLibresEnCache(c), 2u);
    // A new engine for the base (its sets without the test's constraint) starts with an empty cache:
    // the count is computed again by the base's own constraints.
    AffecterPlacesLibres(c, 9);
    InitialiserMoteurPlacement(0);
    table = nullptr;
    const std::uint32_t recalcule = NombrePlacesLibresEnCache(c);
    EXPECT_NE(recalcule, 9u);
    EXPECT_EQ(recalcule, NombrePlacesLibres(c));
    EXPECT_LE(recalcule, 45u); // at most every place but the last of each day
}

TEST_F(EvaluationCours, UnPlacementOublieLesPlacesLibresDesCoursAutour) {
    ModeCalcul() = 1; // even inside an automatic placement
    const std::uint32_t c = Nouveau();
    const std::uint32_t autre = Nouveau();
    const std::uint32_t impose = Nouveau(TypePeriodeCours::SemaineAB, 20, TypeEtatCours::Impose);
    const std::uint32_t ailleurs = CreerCours();
    Lier(ailleurs, Prof, durand);
    for (const std::uint32_t n : {autre, impose, ailleurs})
        AffecterPlacesLibres(n, 99);
    TypeRefusPlacement refus;
    TEmploiDuTemps::DeBase(0).PlacerCours(c, 0, TypePeriodeCours::SemaineAB, 0, MasqueDomaine, 0, refus);
    ModeCalcul() = 0;
    ASSERT_EQ(Cours().Article(c).Place, 0u);
    EXPECT_NE(NombrePlacesLibresEnCache(autre), 99u);    // shares martin and class A
    EXPECT_EQ(NombrePlacesLibresEnCache(impose), 99u);   // does not move
    EXPECT_EQ(NombrePlacesLibresEnCache(ailleurs), 99u); // shares nothing
}

TEST_F(EvaluationCours, SansSemaineARechercherLeCoursNAPasDePlace) {
    table->Ouvertes = {{4, MasqueDomaine}};
    const std::uint32_t c = Nouveau();
    TArticleCours a = Cours().Article(c);
    a.DomainePotentiel = Semaines(1, 10);
    ASSERT_FALSE(Cours().ModifierArticle(c, a));
    // Weeks asked that meet the course's (its weeks may widen to the periods they meet), or not.
    for (const TDomaine& demandees : {MasqueDomaine, Semaines(5, 30), Semaines(20, 30)}) {
        const TDomaine recherche = DomaineDeRecherche(c, demandees, false);
        const bool vide = MotDomaine(recherche) == 0;
        EXPECT_EQ(vide, MotDomaine(demandees) == MotDomaine(Semaines(20, 30)));
        TypeEvaluationCours r{};
        EvaluerPlacement(c, 0, false, r, false, demandees, 0);
        EXPECT_EQ(MotDomaine(r.Semaines), MotDomaine(recherche));
        EXPECT_EQ(r.Place, vide ? NONPLACE(0) : 4u);
        EXPECT_EQ(r.NbPlacesLibres, vide ? 0u : 1u);
    }
}

} // namespace cas_EvaluationCoursTest
