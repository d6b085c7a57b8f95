// The best-place search: one course is placed at its best place, the courses in the way being taken
// off and placed again in turn, as a bounded depth-first search over chains of displaced courses.
//
// Every tentative move is made for real through the timetable object inside a base transaction; a
// branch that fails is undone by rolling its transaction back, the winning branch's transaction is
// committed. So whatever the search answers, the timetable is either the chain it found or exactly
// what it was before (an interruption included: the open transactions are rolled back on the way out).
//
// The kind of search (TypeRecherche) and the search level (Niveau) bound how many courses may be
// displaced at each depth (NombreDeposesAutorises). Candidate places are ranked on 64-bit keys: a
// value near a bound times 1000, less a penalty per blocking course, does not wrap round.
//
// The courses in the way at a place are those the overlap analyser finds there (the same analysis the
// core placement refuses or removes by), each counted as its parent course for a session.
//
// Main thread only: the search evaluates through the module-wide constraint set.
#pragma once
#include "core/Conteneurs.h"
#include "core/Domaine.h"
#include "engine/Contraintes.h"

#include <QtCore/QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TNetBaseTrans;
class TValeursPlaces;

// ---- Interfaces the drivers' dialogs (and the tests, and the benchmarks) implement ----

class IInterruptible {
public:
    virtual ~IInterruptible();
    virtual bool EstInterrompu() = 0;
};

// The progress of a calculation. Every method has a neutral default, so a caller implements only what
// it shows. Interruption is asked through the same object.
class IProgressionOptimiseur : public IInterruptible {
public:
    bool EstInterrompu() override { return false; }
    virtual void AfficherEtape(const QString& Texte);
    virtual void DefinirMaximum(std::int32_t Maximum);
    virtual void PositionnerProgression(std::int32_t Position);
    virtual void AvancerProgression(std::int32_t Pas);
    // The base's working session is told the calculation is alive.
    virtual void SignalerActivite();
    // The automatic placement's own counts: failed courses without a reason, courses to place, failed.
    virtual void AfficherCompteurs(std::uint32_t EchecsSansRaison, std::uint32_t ACoursAPlacer,
                                   std::uint32_t Echecs);
    virtual void AfficherNiveau(std::uint32_t Niveau);
    virtual void SignalerCoursTraite();
};

// Decides whether a complete chain of moves stands (the optimiser's statistics test).
class IAmeliorationOptim {
public:
    virtual ~IAmeliorationOptim();
    virtual bool Accepter(const EnsembleCardinal& Ensemble) = 0;
};

// ---- Records ----

// A course taken off the grid, waiting to be placed again at depth Profondeur.
struct TypeCoursDepose {
    std::int32_t Profondeur = 1;
    std::uint32_t Cours = 0;
    std::uint32_t CoursPere = 0;
    std::uint32_t Place = 0; // its place before it was displaced
    std::uint32_t Duree = 0;
    TDomaine Domaine{}; // the weeks on which it must be placed again
    std::uint8_t Etat = 0;
    std::uint8_t Periode = 0;
    std::int32_t DeposesAutorises = -1; // its displacement budget, -1 until computed
    std::int32_t Poids = 0;             // order key
};
using TypeListeCoursDeposes = std::vector<TypeCoursDepose>;

// Frequency: 0 weeks A, 1 weeks B, 2 every week.
struct TypePlaceFrequence {
    std::uint32_t Place = 0;
    std::uint8_t Frequence = 0;
    friend bool operator==(const TypePlaceFrequence&, const TypePlaceFrequence&) = default;
};
using TypePlaceDynArray = std::vector<TypePlaceFrequence>;

struct TypeSolutionPasAPas {
    std::uint32_t Place = 0;
    std::uint8_t Frequence = 0;
    std::uint32_t NombreDeplaces = 0;
    EnsembleCardinal CoursDeplaces;
};
using TypeSolutionsPasAPas = std::vector<TypeSolutionPasAPas>;

// Options of the search.
inline constexpr std::uint8_t OptionRechercheAssouplie = 0x01;
inline constexpr std::uint8_t OptionRechercheMemoireEchecs = 0x02;
inline constexpr std::uint8_t OptionRechercheDeposePlusUn = 0x04;
inline constexpr std::uint8_t OptionRechercheDeposePlusUnDessous = 0x08;
inline constexpr std::uint8_t OptionRechercheCinqDeposes = 0x10;

// Diagnostic kinds that reject a place for good, and those a relaxed search may still try.
inline constexpr TypeDiagnostics DiagnosticsRechercheDurs =
    DiagnosticsDe({20, 29, 30, 31, 32, 41, 42, 43, 44, 49, 51, 52, 53, 61});
inline constexpr TypeDiagnostics DiagnosticsRechercheSouples =
    DiagnosticsDe({4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21,
                   22, 23, 24, 25, 26, 27, 28, 33, 34, 35, 36, 37, 38, 40, 45, 54});

// ---- Services of other areas, each unset until its area exists ----
struct TServicesRecherchePlace {
    // Lets pending window messages through during a long search. Unset: nothing to do.
    std::function<void()> TraiterMessagesApplication;
    // The course evaluated at one place with the relaxations in force (the violation manager's relaxed
    // mode). Unset: the plain evaluation at that place.
    std::function<void(std::uint32_t Cours, const TDomaine& Domaine, std::uint8_t Frequence, std::uint32_t Place,
                       TypeDiagnostics DiagnosticsIgnores, TValeursPlaces& Valeurs)>
        EvaluerSurPlaceAssouplie;
    // Other sets of courses whose removal would free the place (hindering and accomplice courses), each
    // within the budget, cheapest first. Unset: none.
    std::function<void(std::uint32_t Cours, const TDomaine& Domaine, std::uint8_t Frequence, std::uint32_t Place,
                       std::int32_t Budget, std::vector<std::vector<std::uint32_t>>& Ensembles)>
        EnsemblesComplices;
};
TServicesRecherchePlace& ServicesRecherchePlace();

// The base's set of ignored diagnostics, read by the searches and replaced by each driver for its run.
TypeDiagnostics& DiagnosticsIgnoresPlacement();

// The search's count of courses still to place (0 at start). The automatic placement sets it when it
// starts (1 for one course, else the count of courses to place) and after each round, and runs its
// rounds while it is above 0. The subject couples of a class take one off (never below 0) for each
// other parent course they meet among the sessions of a parent under test.
std::uint32_t& NombreCoursRestantsRecherche();

// ---- The search ----

class TRechercheMeilleurePlace {
public:
    // CoursFixes empty, Options 0, no evaluator and no progress, the current base's transactions.
    TRechercheMeilleurePlace(IInterruptible* Interruption, const TDomaine& Domaine, std::uint8_t TypeRecherche);
    ~TRechercheMeilleurePlace();
    TRechercheMeilleurePlace(const TRechercheMeilleurePlace&) = delete;
    TRechercheMeilleurePlace& operator=(const TRechercheMeilleurePlace&) = delete;

    EnsembleCardinal CoursFixes;    // never moved
    EnsembleCardinal CoursModifies; // the chain of the last successful search
    TypeSolutionsPasAPas Solutions;
    TDomaine Domaine{};
    std::uint32_t CoursEtudie = 0;
    bool LimiteAtteinte = false;
    bool SurPeriodeActive = false;
    std::uint8_t Options = 0;
    std::uint8_t TypeRecherche = 0;
    IInterruptible* Interruption = nullptr;   // not owned
    IAmeliorationOptim* Evaluateur = nullptr; // not owned
    IProgressionOptimiseur* Progression = nullptr;
    std::int32_t NbDeposesMax = 0;
    std::uint32_t Niveau = 0;

    // Counters for the benchmarks: calls of Chercher and placements tried.
    std::uint64_t NombreNoeuds = 0;
    std::uint64_t NombrePlacementsEssayes = 0;

    bool PlacerCours(const TypeCoursDepose& Depose);
    // False when NbDeposesMax is negative.
    bool PlacerListe(const TypeListeCoursDeposes& Liste);
    // In a transaction of its own: the course taken off its weeks and placed at Place with Periode
    // (the only candidate of a search of kind 6 at depth 1).
    bool DeplacerCours(std::uint32_t Cours, const TDomaine& Domaine, std::uint32_t Place, std::uint8_t Periode);
    // In a transaction of its own: true only when the course ends elsewhere or with another periodicity.
    bool DeplacerCoursAilleurs(std::uint32_t Cours, const TDomaine& Domaine);

    bool Chercher(const EnsembleCardinal& Conserves, bool Imbrique, EnsembleCardinal& NonPlaces,
                  const TypeListeCoursDeposes& Liste);

    // The candidate places of the course: Libres (fit without displacing anything), then
    // AvecDeplacements (courses in the way), each in decreasing value order.
    void ListerPlaces(std::uint32_t Cours, const TValeursPlaces& Valeurs, const std::vector<std::uint32_t>& Places,
                      const std::vector<std::uint8_t>& Frequences, const std::array<TDomaine, 3>& SemainesParFrequence,
                      TypeDiagnostics Exclusions, const EnsembleCardinal& Interdits, std::uint32_t PlaceExclue,
                      std::int32_t PeriodeExclue, bool Libre, bool Relaxe, TypePlaceDynArray& Libres,
                      TypePlaceDynArray& AvecDeplacements);
    // The records of the courses, then each taken off its weeks; false at the first that cannot be.
    bool DeposerListeDeCours(const std::vector<std::uint32_t>& Cours, TypeListeCoursDeposes& Liste,
                             std::int32_t Profondeur, const TDomaine& Semaines);
    void ConcatenerListes(const TypeListeCoursDeposes& Reste, const TypeListeCoursDeposes& Nouveaux,
                          const TDomaine& Semaines, TypeListeCoursDeposes& Suite, TypeListeCoursDeposes& Apres,
                          bool Fusionner, bool Reevaluer);

    std::int32_t NombreDeposesAutorises(std::int32_t Profondeur, std::int32_t NbDejaDeplaces) const;
    bool TrierEnsemble(std::int32_t Profondeur, std::size_t NbReste, std::size_t NbDeplaces) const;

    // The courses in the way of the course at that place, periodicity and weeks (as parent courses),
    // ascending; false when the place is refused for another reason than courses in the way.
    static bool CoursGenants(std::uint32_t Cours, std::uint32_t Place, std::uint8_t Frequence,
                             const TDomaine& Semaines, std::vector<std::uint32_t>& Genants);

private:
    class TTransaction;
    TValeursPlaces& ValeursDeProfondeur(std::size_t Appel);
    void ReporterProgression(std::int32_t Profondeur, std::int32_t Pas, std::int32_t Total);
    void TerminerProgression(std::int32_t Profondeur, std::int32_t Pas, std::int32_t Total);
    bool Interrompu();
    std::int32_t NiveauProgression() const { return TypeRecherche == 6 ? 2 : 1; }

    TNetBaseTrans* transactions_ = nullptr;
    std::size_t appels_ = 0; // calls of Chercher open
    std::vector<std::unique_ptr<TValeursPlaces>> valeurs_; // one per open call, kept for the next search
    std::unique_ptr<TValeursPlaces> essai_;                // the course at one place, used at once
};

// The weeks a course would take at one place: Domaine when the place takes it on all of it; else, for
// a course that may be split, the weeks of Domaine the place does not refuse (Domaine when none).
TDomaine SemainesAPlacer(const TValeursPlaces& Valeurs, std::uint32_t Place, const TDomaine& Domaine,
                         bool Fractionnable);
