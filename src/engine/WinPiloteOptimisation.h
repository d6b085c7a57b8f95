// The long calculations that drive the best-place search: the optimiser (courses moved to better places
// pass after pass, a move kept only when the statistics of the resources improve), the automatic
// placement of the failed courses by rising search levels, the placement of one course at a chosen place
// by increasing levels, the helped move, the step-by-step search (which lists the ways to place a course
// and keeps none), the minimisation of study halls driven by an outside minimiser, and the memory of the
// search level each kind of calculation reached.
//
// Every driver switches, for its run, the constraint set's CoursComplexesEnBloc, the base's ignored
// diagnostics, the relaxations in force, the compaction lock and the grouping of notifications, and
// puts each back on every way out. An interruption keeps what was committed (each course's move is its
// own transaction) and ends through the normal end.
//
// The drivers have no time limit of their own: the caller's IInterruptible sets it (the benchmark entries
// below take a budget in seconds).
//
// Main thread only.
#pragma once
#include "core/Conteneurs.h"
#include "core/Domaine.h"
#include "engine/WinDeltaEval.h"
#include "engine/WinRecherchePlace.h"
#include "engine/WinStatistiques.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// ---- Level memory ----

class TNiveauDeResolutionOptimisation {
public:
    static constexpr int NombreGenres = 15;
    static const std::array<std::uint32_t, NombreGenres> NiveauxParDefaut;

    std::array<std::uint32_t, NombreGenres> Niveaux{};
    std::array<double, NombreGenres> Dates{}; // days since 30 December 1899; 0: never raised
    std::uint8_t Courant = 0;

    TNiveauDeResolutionOptimisation() { ReinitialiserTout(); }

    std::uint32_t NiveauCourant() const { return Niveaux[Courant]; }
    // The kind becomes current; a recent level is kept (its date renewed), any other is reset. Answers
    // how far above its default the level starts; with Decrementer the level then goes down by one.
    std::uint32_t Debuter(std::uint8_t Genre, bool Decrementer);
    std::uint32_t Supplement(std::uint8_t Genre) const;
    void Reinitialiser(std::uint8_t Genre);
    void ReinitialiserTout();
    // Kinds 1, 2, 3 and 14 only: above the default and raised less than 7 days ago.
    bool EstRecent(std::uint8_t Genre) const;
    void Monter();
    void Terminer() { Courant = 0; }
    // The kind becomes current at its default level, whatever was reached on it before (a benchmark run
    // starts from the same level every time).
    void Fixer(std::uint8_t Genre);
};
TNiveauDeResolutionOptimisation& NiveauxResolution();
// The clock of the level memory (days since 30 December 1899); tests set their own.
std::function<double()>& HorlogeNiveauxResolution();

// The count of courses to place, set by the calculation dialog before an automatic placement and by the
// placement itself at its end.
std::uint32_t& NbCoursAPlacer();

// ---- Services of other areas, each unset until its area exists ----
struct TServicesPiloteOptimisation {
    // Displays: the selection of a display kind emptied; a moved course announced; the current display
    // refreshed; the course list sorted again (sort code and the two criteria).
    std::function<void(int Genre)> ViderSelectionsGenre;
    std::function<void(std::uint32_t Cours)> ActualiserCours;
    std::function<void()> ActualiserAffichage;
    std::function<void(std::uint8_t Code, std::uint8_t Critere1, std::uint8_t Critere2)> TrierListeCours;
    // The settings summary refreshed after a calculation.
    std::function<void()> ActualiserResumeParametres;
    // The application's idle processing between two courses.
    std::function<void()> TraitementInactif;
    // The violations present at the start, not held against the moves; freed at the end.
    std::function<void(const TDomaine& Domaine)> CreerTableViolationsTolerees;
    std::function<void()> LibererTableViolationsTolerees;
    // The relaxations in force (read, then switched for the run). Unset: none in force.
    std::function<bool()> AssouplissementActif;
    std::function<void(bool Actif)> AffecterAssouplissementActif;
    // The user option that lets fixed courses move on the active period. Unset: off.
    std::function<bool()> DeplacementSurPeriodeActive;
    // The setting "optimisation.parametres_amelioration" holds TjsUtiliserGenantsIndirect. Unset: its
    // default, on.
    std::function<bool()> UtiliserGenantsIndirects;
    // The courses of the current council session.
    std::function<void(std::vector<std::uint32_t>& Cours)> CoursDeSessionConseils;
};
TServicesPiloteOptimisation& ServicesPiloteOptimisation();

// The ignored diagnostics of the step-by-step search: every soft reason.
inline constexpr TypeDiagnostics DiagnosticsIgnoresPasAPas =
    DiagnosticsDe({1,  2,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,
                   25, 26, 27, 28, 33, 34, 35, 36, 37, 38, 39, 45, 48, 50, 54, 55, 56, 57, 58, 59, 60, 61});

// ---- The optimiser ----

class TOptimiseurZEF : public IAmeliorationOptim {
public:
    explicit TOptimiseurZEF(IProgressionOptimiseur* Fiche);
    ~TOptimiseurZEF() override;

    IProgressionOptimiseur* Fiche = nullptr; // not owned
    // A resource number: non-zero, only that resource must improve, and the fixed courses are reset
    // after each success.
    std::uint32_t CoursSeul = 0;
    TAssociationRessourceStats StatsReference, StatsCourantes, StatsTravail;
    std::uint8_t Mode = 0;
    // Compared besides the engine's decision, in priority order: 0 free half-days, 1 gap hours, 2 isolated
    // courses, 3 none.
    std::array<std::uint8_t, 2> Criteres{3, 3};

    void AffecterMoteur(TMoteurStatistiques* Moteur);
    TMoteurStatistiques* Moteur() const { return moteur_; }
    void AffecterOptionEvaluation(std::uint8_t Valeur);
    TDeltaEval& Evaluation() { return *evaluation_; }

    // The clique store emptied, the engine recomputed, the reference and current states its copy.
    void Initialiser();
    // Always true. Nothing happens when no course is placed.
    bool Optimiser(const TDomaine& Domaine, std::uint8_t Mode, std::uint32_t Ressource, bool SurPeriodeActive);
    bool Accepter(const EnsembleCardinal& Ensemble) override;

    // A criterion of the teachers (Genre 0) or classes (2) as a fraction over Stats.
    void ValeurCritere(const TAssociationRessourceStats& Stats, std::uint8_t Critere, int Genre,
                       std::int64_t& Numerateur, std::int64_t& Denominateur) const;
    bool ComparerCriteres(int Genre, const TAssociationRessourceStats& Stats,
                          const TAssociationRessourceStats& Reference) const;
    // The courses of the run, worst-scored resources first.
    void ListerCoursAOptimiser(const TDomaine& Domaine, std::uint8_t Mode, std::vector<std::uint32_t>& Liste,
                               const EnsembleCardinal& Traites, const TAssociationRessourceStats& Stats);

    // What the last run did: passes, moves accepted, courses moved.
    std::uint32_t NombrePasses = 0;
    std::uint32_t NombreAmeliorations = 0;
    EnsembleCardinal CoursDeplaces;

private:
    TMoteurStatistiques* moteur_ = nullptr;
    std::unique_ptr<TDeltaEval> evaluation_;
    std::uint8_t optionEvaluation_ = 0;
};

// ---- The study-hall minimiser's face (its area drives MinimiserPermanences) ----
class IMinimiseurPermanences : public IAmeliorationOptim, public IProgressionOptimiseur {
public:
    virtual std::uint32_t NombreCandidats() = 0;
    virtual TDomaine Semaines() = 0;
    // The course at the position (0 when none is left); Premier asks for the first one.
    virtual std::uint32_t CoursSuivant(std::uint32_t& Position, bool Premier) = 0;
    // An accepted move of that course.
    virtual void EnregistrerDeplacement(std::uint32_t Cours) = 0;
    // The pass number and the percentage done.
    virtual void ProgressionPasse(std::uint32_t Passe, std::uint32_t Pourcentage);
};

// ---- Drivers ----

// Places the failed courses without a reason (or only Cours) by rising search levels, at most
// NbNiveauxMax levels (0: no bound). Modifies receives the courses moved.
bool PlacerAutomatiquement(std::uint8_t Genre, std::uint8_t Options, IProgressionOptimiseur* Fiche,
                           std::uint32_t NbNiveauxMax, std::uint32_t Cours, EnsembleCardinal& Modifies,
                           TypeDiagnostics DiagnosticsIgnores, const TDomaine& Domaine);
bool PlacerCoursParNiveaux(std::uint32_t Cours, std::uint32_t Place, std::uint8_t Periode, const TDomaine& Domaine,
                           IProgressionOptimiseur* Fiche);
bool DeplacerCoursAvecAide(std::uint32_t Cours, const TDomaine& Domaine);
// Never changes the timetable.
bool RechercherPasAPas(std::uint32_t Cours, const TDomaine& Domaine, std::int32_t NbDeplacesMax,
                       TypeSolutionsPasAPas& Solutions, const std::vector<std::uint32_t>& Conserves,
                       const EnsembleCardinal& Fixes);
bool MinimiserPermanences(IMinimiseurPermanences& Minimiseur, bool Renforcer);
// The failed courses (ordinary, extracted, in the displayed weeks, not children, with a reason), or only
// Cours, get reason 0.
void RemettreRaisonsAZero(std::uint32_t Cours);
// The statistics' preference block from Source to Cible, with the three weights of the teachers (or the
// classes, with Second) set 6, 4, 2 in the order Ordre gives (0 half-days, 1 gaps, 2 isolated courses).
void PreferencesParOrdre(bool Second, const TypeBlocPreferencesStatistiques& Source,
                         TypeBlocPreferencesStatistiques& Cible, const std::array<std::uint8_t, 3>& Ordre);
void ListerCoursEnEchec(std::vector<std::uint32_t>& Liste);
void ListerCoursEnEchecDeConseils(std::vector<std::uint32_t>& Liste);

// ---- Benchmark entries ----

// The course list first shows every course (each extracted, in the displayed weeks when it meets them).
// Every unplaced ordinary course of the current base (slot 0) marked failed without a reason, as the
// calculation dialog lists them, then the automatic placement (kind 3, options 3) until it ends or the
// budget runs out. Answers the number of courses placed. The level memory is reset first, so that two
// runs from the same base give the same result.
std::uint32_t PlacerPourBanc(double BudgetSecondes);
// The automatic placement of the extracted courses, as a calculation phase runs it: every extracted
// ordinary course that is neither placed nor imposed (children apart) is marked failed without a reason,
// then placed by rising search levels (kind 3, search Options), the level memory reset first; the
// statistics are out of date afterwards. Answers the number of courses the placement moved.
std::uint32_t CalculerCoursExtraits(IProgressionOptimiseur* Fiche, std::uint8_t Options);
struct TResultatOptimisationBanc {
    double ScoreAvant = 0.0; // the sum of the engine's scores of the teachers and classes
    double ScoreApres = 0.0;
    std::uint32_t Ameliorations = 0;
};
// The optimiser of that mode (1 teachers, 2 classes) over the displayed weeks, within the budget.
TResultatOptimisationBanc OptimiserPourBanc(double BudgetSecondes, std::uint8_t Mode = 1);
// The sum of the engine's scores of every teacher and class of the current base.
double ScoreStatistiquesBanc();

// Start-up: the level memory reset and the base's ignored diagnostics emptied.
void EnregistrerPiloteOptimisation();
