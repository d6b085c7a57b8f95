// The incremental evaluation of a move tried by the optimiser: the statistics of only the teachers and
// classes (with their parts) that the moved courses involve are computed again and their scores
// compared with the state before the move and with the reference state (the timetable when the
// optimisation started). The move is kept when the kind being optimised improves, no resource goes over
// its tolerated gaps and the other kind loses no more than its tolerated share of quality.
//
// The optimiser keeps one evaluator for a run and, per move: Preparer, CollecterRessources, Evaluer;
// after an accepted move it takes StatistiquesApres into its current state. The caches compared with
// are the optimiser's (not owned); the engine's own cache is never changed here.
#pragma once
#include "core/Conteneurs.h"
#include "engine/WinStatistiques.h"
#include "model/ecole/WinRessource.h"

#include <array>
#include <cstdint>

// Sums over the resources of a move: X the change against the state before the move, Y the change
// against the reference state, Z the reference itself (scores, or their squares to favour equity).
struct TypeDeltas {
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
    friend bool operator==(const TypeDeltas&, const TypeDeltas&) = default;
};
void AjouterDeltas(TypeDeltas& a, const TypeDeltas& b);
void DiviserDeltas(TypeDeltas& a, double n);

class TDeltaEval {
public:
    // The resource optimised alone is a resource number (0: none), of kind genreOptimise.
    TDeltaEval(TMoteurStatistiques* moteur, std::uint32_t ressourceOptimisee, TypeGenreRessource genreOptimise,
               TypeGenreRessource genreSecondaire, const TAssociationRessourceStats* statsAvant,
               const TAssociationRessourceStats* statsReference);
    TDeltaEval(const TDeltaEval&) = delete;
    TDeltaEval& operator=(const TDeltaEval&) = delete;

    // Vider, then keeps the arguments.
    void Preparer(std::uint32_t ressourceOptimisee, TypeGenreRessource genreOptimise,
                  TypeGenreRessource genreSecondaire, const TAssociationRessourceStats* statsAvant,
                  const TAssociationRessourceStats* statsReference);
    // Empties the statistics after the move, the touched resources and the sums.
    void Vider();
    // The teachers and classes of the courses' resource relations (a class part stands for its class),
    // read from the current base.
    void CollecterRessources(const EnsembleCardinal& cours);
    // True to keep the move.
    bool Evaluer();

    void LireDeltas(int genre, TypeDeltas& d) const;
    const TAssociationRessourceStats& StatistiquesApres() const { return statsApres_; }
    void AffecterMoteur(TMoteurStatistiques* moteur) { moteur_ = moteur; }

    // The resources of the move per kind 0..3 (only 0 and 2 are filled by CollecterRessources).
    std::array<EnsembleCardinal, 4> Touchees;
    // Set by the optimiser to skip the tolerated-gaps test.
    bool SansControleTrous = false;

private:
    // The resource's deltas from its new figures, which join the statistics after the move.
    TypeDeltas CalculerDeltas(int genre, std::uint32_t ressource, const TypeStatistiquesRessource& nouvelles);
    // True when the move takes the resource over its tolerated gap hours per week.
    bool DepasseTolerance(int genre, std::uint32_t ressource, const TypeStatistiquesRessource& nouvelles) const;
    // The tolerated gap hours per week the engine keeps for the resource (0 when it keeps none).
    double TrousToleres(int genre, std::uint32_t ressource) const;

    TMoteurStatistiques* moteur_ = nullptr;
    const TAssociationRessourceStats* statsReference_ = nullptr;
    const TAssociationRessourceStats* statsAvant_ = nullptr;
    TAssociationRessourceStats statsApres_;
    TypeGenreRessource genreOptimise_ = TypeGenreRessource::Professeur;
    TypeGenreRessource genreSecondaire_ = TypeGenreRessource::Classe;
    std::uint32_t ressourceOptimisee_ = 0;
    std::array<TypeDeltas, 4> deltas_{};
};
