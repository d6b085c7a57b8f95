// The placement drivers and the optimiser on the demo school, through the program's own start-up and
// bases: the automatic placement places courses, the independent check finds no fault, and two runs
// from the same base give the same timetable; the optimiser keeps or improves the score within its
// budget, stops when interrupted, reports its passes and leaves a valid timetable. Also the best-place
// search's budgets, roll-backs and candidate order, the step-by-step search, the study-hall minimisation,
// the helped move, the level memory and the preference block by rank.
#include "../model/BaseEcoleTest.h"
#include "EcoleDemo.h"
#include "VerificationEmploiDuTemps.h"
#include "database/NetBaseTrans.h"
#include "engine/WinCousi.h"
#include "engine/WinPiloteOptimisation.h"
#include "engine/WinRecherchePlace.h"
#include "model/cours/EmploiDuTemps.h"
#include "model/cours/RequetesCours.h"
#include "model/cours/WinCours.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/WinProfesseur.h"
#include "model/semaines/SemainesPlaces.h"
#include "model/semaines/ValeursPlaces.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>


namespace cas_PiloteOptimisationTest {

struct TypePlacementCours {
    std::uint32_t Place;
    TypePeriodeCours Periode;
    std::uint64_t Semaines;
    TypeEtatCours Etat;
    friend bool operator==(const TypePlacementCours&, const TypePlacementCours&) = default;
};

class PiloteOptimisation : public ::testing::Test {
protected:
    QTemporaryDir dossier;

    void SetUp() override { testecole::DemarrerProgrammeSurBases(dossier.path()); }
    void TearDown() override { testecole::TerminerProgrammeSurBases(); }

    // A small demo school in a new base of slot 0; every second placed course then taken off the grid.
    TEcoleDemo EcoleAPlacer(const QString& nom, bool deposer = true) {
        AffecterBaseCourante(0);
        ObtenirNetBase(0)->CreerNouvelleBase(dossier.filePath(nom));
        TTaillesEcoleDemo t;
        t.Classes = 4;
        t.Professeurs = 8;
        t.Matieres = 10;
        t.Eleves = 0;
        t.Graine = 11;
        TEcoleDemo e = GenererEcoleDemo(t);
        if (deposer) {
            TEmploiDuTemps& edt = TEmploiDuTemps::DeBase(0);
            bool alterne = false;
            for (const std::uint32_t c : e.CoursSimples) {
                TArticleCours a{};
                if (!TCours::LireArticle(c, a) || a.Etat != TypeEtatCours::Pose) continue;
                alterne = !alterne;
                if (alterne) {
                    EXPECT_EQ(edt.DeposerCours(c, MasqueDomaine, 1), 0u);
                }
            }
        }
        return e;
    }

    static std::vector<TypePlacementCours> Placements() {
        std::vector<TypePlacementCours> r;
        for (const std::uint32_t c : TableDeSlot(HandlesCours, 0)->TousLesNumeros()) {
            TArticleCours a{};
            if (!TCours::LireArticle(c, a)) continue;
            r.push_back({a.Place, a.Periode, MotDomaine(a.DomaineCours), a.Etat});
        }
        return r;
    }

    static std::uint32_t NombrePlaces() {
        std::uint32_t n = 0;
        for (const std::uint32_t c : TableDeSlot(HandlesCours, 0)->TousLesNumeros()) {
            TArticleCours a{};
            if (TCours::LireArticle(c, a) && a.Parente != TypeParenteCours::CoursFils &&
                (a.Etat == TypeEtatCours::Pose || a.Etat == TypeEtatCours::Impose))
                ++n;
        }
        return n;
    }
};

TEST_F(PiloteOptimisation, AutomaticPlacementOfTheDemoSchoolIsValidAndTheSameFromTheSameBase) {
    EcoleAPlacer(QStringLiteral("a.zef"));
    const std::uint32_t avant = NombrePlaces();
    ASSERT_TRUE(VerifierEmploiDuTemps(0).Valide());
    TNetBaseTrans* base = ObtenirNetBaseTrans(0);
    ASSERT_NE(base, nullptr);
    std::optional<TGardeTransaction> premiere(std::in_place, *base);
    const std::uint32_t places = PlacerPourBanc(120.0);
    EXPECT_GT(places, 0u);
    EXPECT_EQ(NombrePlaces(), avant + places);
    const TVerificationEmploiDuTemps v = VerifierEmploiDuTemps(0);
    EXPECT_TRUE(v.Valide()) << v.Fautes.join(u'\n').toStdString();
    // Nothing left to place without a reason: each failed course says why.
    std::vector<std::uint32_t> echecs;
    ListerCoursEnEchec(echecs);
    for (const std::uint32_t c : echecs) {
        TArticleCours a{};
        ASSERT_TRUE(TCours::LireArticle(c, a));
        EXPECT_NE(a.RaisonEchec, 0) << c;
    }
    EXPECT_EQ(NbCoursAPlacer(), std::uint32_t(echecs.size()));
    const std::vector<TypePlacementCours> premier = Placements();

    // The run undone, the same base placed again: the same timetable.
    premiere->Annuler();
    premiere.reset();
    EXPECT_EQ(NombrePlaces(), avant);
    EXPECT_EQ(PlacerPourBanc(120.0), places);
    EXPECT_TRUE(Placements() == premier);
}

TEST_F(PiloteOptimisation, TheDemoSchoolPlacedWithItsLimitsOnBreaksNone) {
    const TEcoleDemo e = EcoleAPlacer(QStringLiteral("l.zef"), false);
    PoserContraintesDemo(e);
    // The generator's own placement, blind to those limits, breaks some of them.
    EXPECT_FALSE(VerifierEmploiDuTemps(0).Valide());
    // Everything taken off: the automatic placement starts from nothing and meets every limit.
    TEmploiDuTemps& edt = TEmploiDuTemps::DeBase(0);
    for (const std::uint32_t c : e.CoursSimples) {
        TArticleCours a{};
        if (TCours::LireArticle(c, a) && a.Etat == TypeEtatCours::Pose) {
            EXPECT_EQ(edt.DeposerCours(c, MasqueDomaine, 1), 0u);
        }
    }
    for (const std::uint32_t c : e.CoursPeres) {
        TArticleCours a{};
        if (TCours::LireArticle(c, a) && a.Etat == TypeEtatCours::Pose) {
            EXPECT_EQ(edt.DeposerCours(c, MasqueDomaine, 1), 0u);
        }
    }
    ASSERT_EQ(NombrePlaces(), 0u);
    const std::uint32_t places = PlacerPourBanc(120.0);
    EXPECT_GT(places, std::uint32_t(e.CoursSimples.size() / 2));
    const TVerificationEmploiDuTemps v = VerifierEmploiDuTemps(0);
    EXPECT_TRUE(v.Valide()) << v.Fautes.join(u'\n').toStdString();
    EXPECT_EQ(v.CoursPlaces, NombrePlaces());

    // The checker does see those limits: a teacher's daily maximum lowered under what he now works is
    // reported.
    TNetProfesseur& profs = *TableDeSlot(HandlesProfesseur, 0);
    TArticleProfesseur p = profs.Article(e.Professeurs[0]);
    p.MaxHeuresParJour = 1;
    p.MaxHeuresMatin = std::min<std::uint32_t>(p.MaxHeuresMatin, 1);
    p.MaxHeuresApresMidi = std::min<std::uint32_t>(p.MaxHeuresApresMidi, 1);
    ASSERT_EQ(profs.ModifierArticle(e.Professeurs[0], p), nullptr);
    EXPECT_FALSE(VerifierEmploiDuTemps(0).Valide());
}

// An interruption after a number of polls, counting what the calculation reported.
class TFicheTest : public IProgressionOptimiseur {
public:
    explicit TFicheTest(int arret = -1) : arret_(arret) {}
    bool EstInterrompu() override { return arret_ >= 0 && ++appels_ > arret_; }
    void AfficherEtape(const QString& t) override { Etapes.push_back(t); }
    std::vector<QString> Etapes;

private:
    int arret_;
    int appels_ = 0;
};

TEST_F(PiloteOptimisation, TheOptimiserKeepsOrImprovesTheScoreStopsWhenInterruptedAndLeavesAValidTimetable) {
    EcoleAPlacer(QStringLiteral("o.zef"), false);
    ASSERT_TRUE(VerifierEmploiDuTemps(0).Valide());
    // Gaps, isolated courses and free half-days weigh on every teacher's and class's score.
    TypeBlocPreferencesStatistiques poids = MoteurStatistiques()->Preferences();
    for (TypePreferencesStatistiques& p : poids) {
        p.PoidsTrous = 4;
        p.PoidsCoursIsoles = 2;
        p.PoidsDemiJournees = 1;
    }
    MoteurStatistiques()->AffecterPreferences(poids);
    // The benchmark entry within a short budget (it also shows every course in the course list).
    const TResultatOptimisationBanc banc = OptimiserPourBanc(0.5, 1);
    EXPECT_LE(banc.ScoreApres, banc.ScoreAvant);
    TVerificationEmploiDuTemps v = VerifierEmploiDuTemps(0);
    EXPECT_TRUE(v.Valide()) << v.Fautes.join(u'\n').toStdString();

    // Interrupted at once: nothing moves, the pass is still announced and everything is put back.
    const std::vector<TypePlacementCours> avant = Placements();
    TFicheTest fiche(1);
    TOptimiseurZEF optimiseur(&fiche);
    optimiseur.Initialiser();
    EXPECT_TRUE(optimiseur.Optimiser(MasqueDomaine, 2, 0, false));
    EXPECT_EQ(fiche.Etapes.size(), 1u);
    EXPECT_EQ(optimiseur.NombreAmeliorations, 0u);
    EXPECT_TRUE(Placements() == avant);
    EXPECT_EQ(ModeCalcul(), 0);
    EXPECT_EQ(DiagnosticsIgnoresPlacement(), 0u);

    // Stopped after a number of polls: it has improved the classes' score, kept every move valid and
    // reported its passes.
    for (const std::uint8_t mode : {std::uint8_t(2), std::uint8_t(1)}) {
        SCOPED_TRACE(int(mode));
        const double score = ScoreStatistiquesBanc();
        TFicheTest courte(200);
        TOptimiseurZEF second(&courte);
        second.Initialiser();
        second.Optimiser(MasqueDomaine, mode, 0, false);
        const double apres = ScoreStatistiquesBanc();
        EXPECT_LE(apres, score);
        EXPECT_FALSE(courte.Etapes.empty());
        EXPECT_GT(second.NombreAmeliorations, 0u);
        EXPECT_LT(apres, score);
        v = VerifierEmploiDuTemps(0);
        EXPECT_TRUE(v.Valide()) << v.Fautes.join(u'\n').toStdString();
    }
}

TEST_F(PiloteOptimisation, TheLevelOfAKindIsKeptSevenDaysAndOnlyForItsKinds) {
    double maintenant = 46000.0;
    const auto horloge = HorlogeNiveauxResolution();
    HorlogeNiveauxResolution() = [&maintenant] { return maintenant; };
    TNiveauDeResolutionOptimisation n;
    struct Cas {
        std::uint8_t genre;
        double apres;       // days after the raise
        std::uint32_t attendu; // the start level of the next run
    };
    const Cas cas[] = {{1, 1.0, 4}, {1, 8.0, 2}, {14, 6.9, 3}, {14, 7.0, 1}, {6, 0.5, 2}, {3, 2.0, 4}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(int(c.genre));
        n.ReinitialiserTout();
        EXPECT_EQ(n.Debuter(c.genre, false), 0u);
        n.Monter();
        n.Monter();
        n.Terminer();
        maintenant += c.apres;
        const std::uint32_t supplement = n.Debuter(c.genre, false);
        EXPECT_EQ(n.NiveauCourant(), c.attendu);
        EXPECT_EQ(supplement, c.attendu - TNiveauDeResolutionOptimisation::NiveauxParDefaut[c.genre]);
    }
    // Decrementer lowers the level it starts from by one.
    n.ReinitialiserTout();
    n.Debuter(3, true);
    EXPECT_EQ(n.NiveauCourant(), 1u);
    HorlogeNiveauxResolution() = horloge;
}

TEST_F(PiloteOptimisation, PreferencesByRankWeighSixFourTwoAndClassPartsFollowClasses) {
    TypeBlocPreferencesStatistiques source{};
    for (auto& p : source) {
        p.PoidsDemiJournees = 1;
        p.PoidsTrous = 1;
        p.PoidsCoursIsoles = 1;
        p.PerteQualiteToleree = 7;
    }
    TypeBlocPreferencesStatistiques cible{};
    PreferencesParOrdre(false, source, cible, {2, 0, 1});
    EXPECT_EQ(cible[0].PoidsCoursIsoles, 6);
    EXPECT_EQ(cible[0].PoidsDemiJournees, 4);
    EXPECT_EQ(cible[0].PoidsTrous, 2);
    EXPECT_EQ(cible[2].PoidsTrous, 1);
    PreferencesParOrdre(true, source, cible, {1, 9, 9});
    EXPECT_EQ(cible[2].PoidsTrous, 6);
    EXPECT_EQ(cible[2].PoidsDemiJournees, 0);
    EXPECT_EQ(cible[2].PoidsCoursIsoles, 0);
    EXPECT_EQ(cible[3], cible[2]);
    EXPECT_EQ(cible[0], source[0]);
}

// Counts the chains it is asked about and refuses or accepts them all.
class TEvaluateurTest : public IAmeliorationOptim {
public:
    explicit TEvaluateurTest(bool accepter) : accepter_(accepter) {}
    bool Accepter(const EnsembleCardinal&) override {
        ++Appels;
        return accepter_;
    }
    int Appels = 0;

private:
    bool accepter_;
};

TEST_F(PiloteOptimisation, ACourseMovedOntoAnotherDisplacesItOnlyWithinItsBudgetAndRollsBackWhatFails) {
    const TEcoleDemo e = EcoleAPlacer(QStringLiteral("d.zef"), false);
    // Two weekly courses of one class, of the same length, at different places.
    std::uint32_t c = 0, b = 0;
    TArticleCours ac{}, ab{};
    for (std::size_t i = 0; i < e.CoursSimples.size() && b == 0; ++i)
        for (std::size_t j = 0; j < e.CoursSimples.size() && b == 0; ++j) {
            TArticleCours x{}, y{};
            if (i == j || !TCours::LireArticle(e.CoursSimples[i], x) || !TCours::LireArticle(e.CoursSimples[j], y))
                continue;
            if (x.Etat != TypeEtatCours::Pose || y.Etat != TypeEtatCours::Pose || x.Duree != y.Duree ||
                x.Periode != TypePeriodeCours::SemaineAB || y.Periode != TypePeriodeCours::SemaineAB ||
                x.Place == y.Place)
                continue;
            std::vector<std::uint32_t> genants;
            if (!TRechercheMeilleurePlace::CoursGenants(e.CoursSimples[i], y.Place, 2, y.DomaineCours, genants) ||
                genants != std::vector<std::uint32_t>{e.CoursSimples[j]})
                continue;
            c = e.CoursSimples[i], b = e.CoursSimples[j], ac = x, ab = y;
        }
    ASSERT_NE(b, 0u);
    const std::vector<TypePlacementCours> avant = Placements();

    // Level 1: nothing may be displaced at depth 1.
    {
        TRechercheMeilleurePlace r(nullptr, MasqueDomaine, 6);
        r.Niveau = 1;
        EXPECT_FALSE(r.DeplacerCours(c, MasqueDomaine, ab.Place, 2));
        EXPECT_TRUE(r.LimiteAtteinte);
        EXPECT_TRUE(Placements() == avant);
    }
    // The chain refused at the top: everything back as it was.
    {
        TEvaluateurTest refus(false);
        TRechercheMeilleurePlace r(nullptr, MasqueDomaine, 6);
        r.Evaluateur = &refus;
        EXPECT_FALSE(r.DeplacerCours(c, MasqueDomaine, ab.Place, 2));
        EXPECT_GT(refus.Appels, 0);
        EXPECT_TRUE(Placements() == avant);
    }
    // The step-by-step search finds ways and keeps none.
    {
        TypeSolutionsPasAPas solutions;
        RechercherPasAPas(c, MasqueDomaine, 2, solutions, {}, EnsembleCardinal());
        EXPECT_FALSE(solutions.empty());
        for (const TypeSolutionPasAPas& s : solutions)
            EXPECT_LE(s.NombreDeplaces, 2u);
        EXPECT_TRUE(Placements() == avant);
        EXPECT_EQ(ModeCalcul(), 0);
    }
    // Accepted: the course is where it was asked, the course in the way placed elsewhere, all valid.
    {
        TEvaluateurTest accord(true);
        TRechercheMeilleurePlace r(nullptr, MasqueDomaine, 6);
        r.Evaluateur = &accord;
        ASSERT_TRUE(r.DeplacerCours(c, MasqueDomaine, ab.Place, 2));
        EXPECT_TRUE(r.CoursModifies.Contient(c));
        EXPECT_TRUE(r.CoursModifies.Contient(b));
        TArticleCours x{}, y{};
        ASSERT_TRUE(TCours::LireArticle(c, x) && TCours::LireArticle(b, y));
        EXPECT_EQ(x.Place, ab.Place);
        EXPECT_EQ(y.Etat, TypeEtatCours::Pose);
        EXPECT_NE(y.Place, ab.Place);
        const TVerificationEmploiDuTemps v = VerifierEmploiDuTemps(0);
        EXPECT_TRUE(v.Valide()) << v.Fautes.join(u'\n').toStdString();
    }
    // An optimisation search never puts the course back where it stands.
    {
        TArticleCours x{};
        ASSERT_TRUE(TCours::LireArticle(c, x));
        TRechercheMeilleurePlace r(nullptr, MasqueDomaine, 1);
        TNetBaseTrans* base = ObtenirNetBaseTrans(0);
        TGardeTransaction t(*base);
        TypeListeCoursDeposes deposes;
        ASSERT_TRUE(r.DeposerListeDeCours({c}, deposes, 1, MasqueDomaine));
        if (r.PlacerCours(deposes.front())) {
            TArticleCours y{};
            ASSERT_TRUE(TCours::LireArticle(c, y));
            EXPECT_TRUE(y.Place != x.Place || y.Periode != x.Periode);
        }
        t.Annuler();
    }
}

TEST_F(PiloteOptimisation, DisplacementBudgetsFollowTheKindTheDepthTheOptionsAndTheLevel) {
    struct Cas {
        std::uint8_t genre, options;
        std::uint32_t niveau;
        std::array<std::int32_t, 4> attendu; // depths 1 to 4
    };
    const Cas cas[] = {
        {6, 0, 0, {6, 3, 3, 2}},     {7, 0, 0, {4, 2, 1, 1}},    {8, 0, 0, {5, 1, 1, 1}},
        {9, 0, 0, {4, 0, 0, 0}},     {10, 0, 0, {0, 0, 0, 0}},   {3, 0, 0, {3, 1, 1, 1}},
        {3, 0x04, 0, {4, 1, 1, 1}},  {3, 0x08, 0, {3, 2, 2, 2}}, {3, 0x10, 0, {5, 1, 1, 1}},
        {3, 0x0C, 2, {4, 0, 2, 2}},  {1, 0, 1, {0, 1, 1, 1}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << int(c.genre) << " " << int(c.options) << " " << c.niveau);
        TRechercheMeilleurePlace r(nullptr, MasqueDomaine, c.genre);
        r.Options = c.options;
        r.Niveau = c.niveau;
        for (std::int32_t d = 1; d <= 4; ++d)
            EXPECT_EQ(r.NombreDeposesAutorises(d, 0), c.attendu[std::size_t(d - 1)]) << d;
    }
    TRechercheMeilleurePlace pasAPas(nullptr, MasqueDomaine, 13);
    pasAPas.NbDeposesMax = 3;
    EXPECT_EQ(pasAPas.NombreDeposesAutorises(2, 1), 2);
    EXPECT_EQ(pasAPas.NombreDeposesAutorises(2, 5), 0);
}

TEST_F(PiloteOptimisation, CandidatePlacesAreRankedOnKeysThatDoNotWrapNearTheBounds) {
    EcoleAPlacer(QStringLiteral("k.zef"), false);
    InfosBaseDeSlot(0).RegrouperAutourMiJournee = false; // as early as possible: value x 1000
    TValeursPlaces v(GrilleDeBase());
    const TDomaine w = MasqueDomaine;
    v.Initialiser(1, w, false);
    v.AffecterDomaine(w, 0, 5);
    v.AffecterDomaine(w, 1, ValeurSaturationPositive);
    v.AffecterDomaine(w, 2, ValeurSaturationNegative);
    v.AffecterDomaine(w, 3, 5);
    TRechercheMeilleurePlace r(nullptr, w, 3);
    TypePlaceDynArray libres, avec;
    r.ListerPlaces(1, v, {0, 1, 2, 3}, {2}, {w, w, w}, 0, EnsembleCardinal(), 0xFFFFFFFFu, -1, false, false, libres,
                   avec);
    // The highest value first, the lowest last; at equal value the earlier place in the day wins.
    const TypePlaceDynArray attendu{{1, 2}, {0, 2}, {3, 2}, {2, 2}};
    EXPECT_TRUE(libres == attendu);
    EXPECT_TRUE(avec.empty());
}

// A study-hall minimiser scripted by the test: it proposes the given courses in turn and accepts the
// moves it is asked about until its budget of moves is spent; it interrupts after a number of polls.
class TMinimiseurTest : public IMinimiseurPermanences {
public:
    TMinimiseurTest(std::vector<std::uint32_t> cours, int accords) : cours_(std::move(cours)), accords_(accords) {}
    std::uint32_t NombreCandidats() override { return std::uint32_t(cours_.size()); }
    TDomaine Semaines() override { return MasqueDomaine; }
    std::uint32_t CoursSuivant(std::uint32_t& Position, bool Premier) override {
        if (Premier) Position = 0;
        return Position < cours_.size() ? cours_[Position++] : 0;
    }
    void EnregistrerDeplacement(std::uint32_t Cours) override { Deplaces.push_back(Cours); }
    bool Accepter(const EnsembleCardinal&) override { return accords_-- > 0; }
    // The levels rise while chains hit their depth: a budget of polls ends the run.
    bool EstInterrompu() override { return ++appels_ > 300; }
    std::vector<std::uint32_t> Deplaces;

private:
    std::vector<std::uint32_t> cours_;
    int accords_;
    int appels_ = 0;
};

TEST_F(PiloteOptimisation, StudyHallMinimisationAndTheHelpedMoveKeepTheTimetableValid) {
    const TEcoleDemo e = EcoleAPlacer(QStringLiteral("m.zef"), false);
    PlacerPourBanc(0.0); // the course list shows every course; nothing is placed in no time
    std::vector<std::uint32_t> candidats;
    for (const std::uint32_t c : e.CoursSimples) {
        TArticleCours a{};
        if (TCours::LireArticle(c, a) && a.Etat == TypeEtatCours::Pose && candidats.size() < 6) candidats.push_back(c);
    }
    ASSERT_FALSE(candidats.empty());
    TMinimiseurTest minimiseur(candidats, 2);
    EXPECT_TRUE(MinimiserPermanences(minimiseur, false));
    EXPECT_EQ(minimiseur.Deplaces.size(), 2u);
    EXPECT_EQ(ModeCalcul(), 0);
    TVerificationEmploiDuTemps v = VerifierEmploiDuTemps(0);
    EXPECT_TRUE(v.Valide()) << v.Fautes.join(u'\n').toStdString();

    // The helped move never displaces another course: only the course itself may change.
    const std::vector<TypePlacementCours> avant = Placements();
    const std::uint32_t c = candidats.back();
    const bool deplace = DeplacerCoursAvecAide(c, MasqueDomaine);
    const std::vector<TypePlacementCours> apres = Placements();
    const std::vector<std::uint32_t> numeros = TableDeSlot(HandlesCours, 0)->TousLesNumeros();
    ASSERT_EQ(apres.size(), avant.size());
    for (std::size_t k = 0; k < numeros.size(); ++k) {
        TArticleCours a{};
        ASSERT_TRUE(TCours::LireArticle(numeros[k], a));
        if (numeros[k] == c || (a.Parente == TypeParenteCours::CoursFils && a.CoursPere == c)) continue;
        EXPECT_TRUE(apres[k] == avant[k]) << numeros[k];
    }
    if (deplace) {
        EXPECT_FALSE(apres == avant);
    }
    EXPECT_EQ(DiagnosticsIgnoresPlacement(), 0u);
    v = VerifierEmploiDuTemps(0);
    EXPECT_TRUE(v.Valide()) << v.Fautes.join(u'\n').toStdString();
}

// Counts the levels an automatic placement shows.
class TFicheNiveaux : public IProgressionOptimiseur {
public:
    void AfficherNiveau(std::uint32_t n) override { Niveaux.push_back(n); }
    std::vector<std::uint32_t> Niveaux;
};

TEST_F(PiloteOptimisation, AnAutomaticPlacementTriesAtMostTheLevelsItIsGiven) {
    EcoleAPlacer(QStringLiteral("n.zef"));
    PlacerPourBanc(0.0); // every unplaced course failed without a reason; no time to place any
    std::vector<std::uint32_t> echecs;
    ListerCoursEnEchec(echecs);
    ASSERT_FALSE(echecs.empty());
    TFicheNiveaux fiche;
    EnsembleCardinal modifies;
    EXPECT_TRUE(PlacerAutomatiquement(3, 0, &fiche, 2, 0, modifies, 0, MasqueDomaine));
    EXPECT_LE(fiche.Niveaux.size(), 2u);
    EXPECT_FALSE(fiche.Niveaux.empty());
    EXPECT_GT(modifies.Nombre(), 0);
    const TVerificationEmploiDuTemps v = VerifierEmploiDuTemps(0);
    EXPECT_TRUE(v.Valide()) << v.Fautes.join(u'\n').toStdString();
}

// The automatic placement keeps the search's count of courses left: the count of courses to place when
// it starts (all of it when interrupted before its first round), the failed courses still without a
// reason after each round, and for one course 0 once it is placed, 1 otherwise.
TEST_F(PiloteOptimisation, TheAutomaticPlacementSetsTheSearchCountOfCoursesLeft) {
    EcoleAPlacer(QStringLiteral("r.zef"));
    NombreCoursRestantsRecherche() = 999;
    PlacerPourBanc(0.0); // every unplaced course failed without a reason; interrupted at once
    std::vector<std::uint32_t> echecs;
    ListerCoursEnEchec(echecs);
    ASSERT_GE(echecs.size(), 2u);
    EXPECT_EQ(NombreCoursRestantsRecherche(), echecs.size());

    const auto sansRaison = [] {
        std::vector<std::uint32_t> e;
        ListerCoursEnEchec(e);
        return std::uint32_t(std::count_if(e.begin(), e.end(), [](std::uint32_t c) {
            TArticleCours a{};
            return TCours::LireArticle(c, a) && a.RaisonEchec == 0;
        }));
    };
    struct Cas {
        const char* nom;
        std::uint32_t cours;
    };
    for (const Cas& k : {Cas{"un cours", echecs.front()}, Cas{"tous", 0}}) {
        NombreCoursRestantsRecherche() = 999;
        EnsembleCardinal modifies;
        EXPECT_TRUE(PlacerAutomatiquement(3, 0, nullptr, 2, k.cours, modifies, 0, MasqueDomaine)) << k.nom;
        if (k.cours != 0) {
            TArticleCours a{};
            ASSERT_TRUE(TCours::LireArticle(k.cours, a));
            const bool place = a.Etat == TypeEtatCours::Pose || a.Etat == TypeEtatCours::Impose;
            EXPECT_EQ(NombreCoursRestantsRecherche(), place ? 0u : 1u) << k.nom;
        } else {
            EXPECT_EQ(NombreCoursRestantsRecherche(), sansRaison()) << k.nom;
        }
    }
    NombreCoursRestantsRecherche() = 0;
}

} // namespace cas_PiloteOptimisationTest
