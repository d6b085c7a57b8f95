// Where a course would go best and how hard it is to place: its best place and periodicity, the weeks it
// would take there, its number of free places and a signed score that ranks courses (lower: more
// constrained). The course constraint set fills the evaluation's per-place values, which are then read
// place by place. Also the cache of each course's free-place count and the search weeks of a course.
//
// A missing, special or zero-length course answers NONPLACE, not place 0: place 0 is the first place of
// the first day, and a caller testing "a best place was found" must not be misled.
//
// Main thread only: the evaluation writes the module's per-place values and tables.
#pragma once
#include "core/Domaine.h"
#include "engine/ConstructeurJeuContraintes.h"
#include "engine/Contraintes.h"
#include "model/cours/WinCours.h"

#include <array>
#include <cstdint>
#include <functional>
#include <utility>

class TValeursPlaces;

struct TypeEvaluationCours {
    std::uint32_t Place = 0;          // the best place; NONPLACE when none
    std::uint8_t Periode = 0;         // 0 weeks A, 1 weeks B, 2 every week
    TDomaine Semaines{};              // the weeks taken there; the search weeks when no best place
    std::uint32_t NbPlacesLibres = 0; // (place, periodicity) pairs without any conflict
    std::int32_t Score = 0;           // bounded: MaxInt plus infinity, $80000001 minus infinity
    bool MieuxAilleurs = false;       // Pose and its best place is not where it stands
};

struct TypeCompteurCours {
    std::uint32_t NbOccurrences = 0;
    std::uint32_t MaxCouples = 0;
    std::uint32_t Matiere = 0;
    std::uint32_t CoursPere = 0;
    TDomaine Domaine{};
};

struct TypeCandidatPlace {
    std::uint32_t Place = 0;
    std::uint8_t Periode = 0;
    std::int32_t Valeur = 0;
    std::uint32_t Distance = 0;
    bool SeulementPossible = true; // acceptable but not free
};

struct TServicesEvaluationCours {
    // The first rule of the subject couple (M1, M2) in the class subject-couple table, whatever the
    // class: (found, kind). Unset: no rule.
    std::function<std::pair<bool, TypeIncompatibiliteMatiereClasse>(std::uint32_t M1, std::uint32_t M2)>
        IncompatibiliteCouple;
    // The per-place values of a parent with volatile children laid out best at each place. Unset: the
    // parent is evaluated in its current layout.
    std::function<void(std::uint32_t Pere, const TDomaine& Domaine, std::uint8_t Mode,
                       TValeursPlaces& Valeurs, TypeDiagnostics DiagnosticsIgnores, bool AvecDiagnostics)>
        EvaluerFilsVolatiles;
};
TServicesEvaluationCours& ServicesEvaluationCours();

// The course's weeks within Domaine (its calendar's closed weeks removed), within the school year and
// weeks 1..52.
TDomaine DomaineDeRecherche(std::uint32_t Cours, const TDomaine& Domaine, bool Mode);

// Modes 0 and 2 compute the whole record; any other mode only NbPlacesLibres.
void EvaluerPlacement(std::uint32_t Cours, std::uint8_t Mode, bool AvecDiagnostics, TypeEvaluationCours& R,
                      bool SansVolatiles, const TDomaine& Domaine, TypeDiagnostics DiagnosticsIgnores);
void EvaluerPlacementParDefaut(std::uint32_t Cours, const TDomaine& Domaine, TypeEvaluationCours& R);
std::uint32_t NombrePlacesLibres(std::uint32_t Cours);

// The cache of free-place counts, by course.
std::uint32_t NombrePlacesLibresEnCache(std::uint32_t Cours);
void AffecterPlacesLibres(std::uint32_t Cours, std::uint32_t N);
void OublierPlacesLibres(std::uint32_t Cours);
void ViderPlacesLibres();
// The cache emptied and the per-place values freed (the engine of the base is made again or freed).
void LibererEvaluationCours();

std::pair<bool, TypeIncompatibiliteMatiereClasse> IncompatibiliteCouple(std::uint32_t M1, std::uint32_t M2);

// ---- Read by the occupation evaluator; rewritten by every evaluation of a course with a duration ----
std::array<std::uint32_t, 7>& DebutFenetreDuJour();
std::array<std::uint32_t, 7>& FinFenetreDuJour();
std::int32_t BorneMinEvaluation();
std::int32_t BorneMaxEvaluation();

// The per-place values the evaluation fills (sized on the current base's grid).
TValeursPlaces& ValeursPlacesEvaluation();

// ---- Steps, public for the searches and the tests ----
// A is better than B: free before acceptable, then the higher value, the smaller distance, the earlier
// place in the day.
bool MeilleurCandidat(const TypeCandidatPlace& A, const TypeCandidatPlace& B, std::uint32_t PlacesParJour);
void InsererCandidat(const TypeCandidatPlace& C, TypeCandidatPlace& Meilleur, TypeCandidatPlace& Second,
                     std::uint32_t PlacesParJour);
void CompterRessourcesEtCouples(std::uint32_t Cours, const TDomaine& Domaine, TypeCompteurCours& K);
// Free: no week of Domaine refused nor marked; possible: none refused (refusals only of tolerated kinds).
bool EstPlaceLibre(const TValeursPlaces& V, const TDomaine& Domaine, std::uint32_t Place);
bool EstPlacePossible(const TValeursPlaces& V, const TDomaine& Domaine, std::uint32_t Place);
