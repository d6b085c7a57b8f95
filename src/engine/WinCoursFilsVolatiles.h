// The children of a parent course whose CoursFilsVolatiles flag is set have no layout of their own:
// wherever the parent goes, each child takes a position inside the parent's span and, when fortnightly,
// weeks A or B, so that children sharing a resource (cousins) never overlap. Here: the cousin relation,
// the count of a parent's layouts (a parent with more than 120 is refused the automatic layout), the
// enumeration of the layouts, the evaluation of the parent under each of them keeping per place of the
// grid the layout that gave the best value, and the application of a layout.
//
// Enumeration never changes stored data: each trial layout is written inside a base transaction that is
// always rolled back. Main thread only (the best layouts are module-wide).
#pragma once
#include "core/Domaine.h"
#include "engine/Contraintes.h"
#include "model/cours/WinCours.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class TValeursPlaces;

struct TypeDispositionFils {
    std::uint32_t Cours = 0;
    std::uint32_t Place = 0;  // from the start of the parent
    std::uint8_t Periode = 0; // 0 SemaineA, 1 SemaineB, 2 SemaineAB
    friend bool operator==(const TypeDispositionFils&, const TypeDispositionFils&) = default;
};
using TypeDispositionPere = std::vector<TypeDispositionFils>;

struct TypeMeilleureDispositionsFilsVolatiles {
    std::vector<TypeDispositionPere> ParPlaceA; // weeks A and every week
    std::vector<TypeDispositionPere> ParPlaceB; // weeks B
    std::uint32_t Pere = 0;
    std::uint32_t NbFils = 0;
};
TypeMeilleureDispositionsFilsVolatiles& MeilleuresDispositions();

// Children of one parent that share a resource; each pair is kept in both orders, sorted.
class TCousinage {
public:
    void Ajouter(std::uint32_t A, std::uint32_t B);
    void Construire(std::uint32_t Pere);
    bool SontCousins(std::uint32_t A, std::uint32_t B) const;
    // The cousins of Cours in increasing order; with Superieurs, only those above it.
    void Cousins(std::uint32_t Cours, bool Superieurs, std::vector<std::uint32_t>& Liste) const;
    // The largest total Duree of a set of cousins of Cours that are all cousins of one another (a
    // SemaineAB member counting twice with Double); Cours itself does not count.
    std::uint32_t DureeMaxCousins(std::uint32_t Cours, bool Double) const;

private:
    void Etendre(std::uint32_t C, std::vector<std::uint32_t>& E, std::uint32_t& Max, bool Double,
                 std::uint32_t Cumul) const;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> paires_;
};

// Two courses have a resource in common on some week.
bool CoursPartagentRessource(std::uint32_t A, std::uint32_t B);

void InitialiserMeilleuresDispositions(TypeMeilleureDispositionsFilsVolatiles& M, std::uint32_t Pere);
void ViderMeilleuresDispositions(TypeMeilleureDispositionsFilsVolatiles& M);
void LireMeilleureDisposition(const TypeMeilleureDispositionsFilsVolatiles& M, std::uint32_t Place,
                              std::uint8_t Periode, TypeDispositionPere& D);
void EcrireMeilleureDisposition(TypeMeilleureDispositionsFilsVolatiles& M, std::uint32_t Place,
                                std::uint8_t Periode, const TypeDispositionPere& D);
// One entry per child, with its current Place and Periode.
void ListerDispositionsFils(std::uint32_t Pere, TypeDispositionPere& D);

// An estimate of the number of layouts, worked out until it passes 120; 1 for a course not a parent.
std::uint32_t NombreDispositions(std::uint32_t Cours);
bool TropDeDispositions(std::uint32_t Cours);

// Calls Traitement for every layout until it answers true (the answer). False for a course not a parent.
bool ParcourirDispositions(std::uint32_t Pere,
                           const std::function<bool(const TypeDispositionPere& Dispositions)>& Traitement,
                           bool Deposer, const TDomaine& Domaine);
// The parent under each layout into Valeurs (best over the layouts), the best layout of each place
// remembered in MeilleuresDispositions.
void EvaluerFilsVolatiles(std::uint32_t Pere, const TDomaine& Domaine, std::uint8_t Mode,
                          TValeursPlaces& Valeurs, TypeDiagnostics DiagnosticsIgnores, bool AvecDiagnostics);
// Lays the children as D says, all or nothing; false when a child was refused.
bool AppliquerDisposition(std::uint32_t Pere, const TypeDispositionPere& D);
// The children of Pere laid for a placement at Place with Periode (evaluating the parent first when the
// best layouts are another parent's).
void DisposerFilsVolatiles(std::uint32_t Pere, std::uint8_t Periode, std::uint32_t Place,
                           const TDomaine& Domaine);

// The evaluation of a parent goes through the layouts; called by the engine's start-up.
void EnregistrerCoursFilsVolatiles();
