// Hindering and accomplice courses: when a course cannot go to a place because of soft rules it would
// break there, which placed courses stand in its way.
//
// Each potential violation the course would cause at the place is recorded, hypothetically, in a
// temporary violation manager together with the placed courses that contribute to it. From those
// relations come, per violation, the hindering courses (any one of them taken off the grid removes the
// violation) and the accomplice courses (together they cause it). The enumeration then lists the small
// sets of courses whose removal would free the place, cheapest first; the best-place search uses it
// (EnregistrerCoursComplices fills its hook), the grid uses the per-diagnostic variant to explain a
// refused drop.
//
// The potential violations of a course at a place come from the relaxed evaluation, reached through
// ServicesComplices().ViolationsPotentiellesSurPlace; while it is unset no violation is listed, so no
// course is found in the way.
//
// Main thread only; works on the current base slot, every cursor moved is put back.
#pragma once
#include "core/Conteneurs.h"
#include "core/Domaine.h"
#include "engine/Contraintes.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class TGestionViolations;
class TViolationPotentielle;

struct TServicesComplices {
    // Evaluates the course at Place on Semaines with the periodicity Periode, the relaxations in force and
    // the violation manager's relaxed evaluation forced, then hands each potential violation listed at
    // that place to Visiter, in list order. Answers the kinds that refuse or mark the place on Semaines.
    // Unset: nothing is listed and no kind is answered.
    std::function<TypeDiagnostics(std::uint32_t Cours, const TDomaine& Semaines, std::uint8_t Periode,
                                  std::uint32_t Place,
                                  const std::function<void(const TViolationPotentielle&)>& Visiter)>
        ViolationsPotentiellesSurPlace;
};
TServicesComplices& ServicesComplices();

// One distinct potential violation met: Genants, any one of which removes it; Complices, which cause it
// together (the hindering courses are added to them when both are found).
struct TypeComplicesDeViolation {
    EnsembleCardinal Genants;
    EnsembleCardinal Complices;
};

// A set of courses to take off the grid. CoutMax: the largest Duree x number of resource relations
// among them; CoutTotal: the bounded sum of these products (2147483647 stands for infinity).
struct TEnsembleGenant {
    EnsembleCardinal Cours;
    std::int32_t CoutMax = 0;
    std::int32_t CoutTotal = 0;
};

class TCoursComplices {
public:
    std::vector<TypeComplicesDeViolation> Violations;
    std::vector<TEnsembleGenant> Ensembles;

    // Fills Violations for the course at the place (Periode: 0 weeks A, 1 weeks B, 2 every week) on its
    // search weeks within Domaine. With AvecAssouplissements, only the violations the relaxation set
    // accepts on those weeks count (all of them when the set is empty). True when at least one
    // potential violation was found.
    bool CalculerComplices(std::uint32_t Cours, const TDomaine& Domaine, std::uint32_t Place,
                           std::uint8_t Periode, bool AvecAssouplissements);
    // Adds the entry of violation Violation of Gestion for course Cours on Semaines, unless an entry with
    // the same two sets exists.
    void AjouterViolation(const TGestionViolations& Gestion, std::uint32_t Violation, std::uint32_t Cours,
                          const TDomaine& Semaines);

    // Every way of choosing, entry by entry, one hindering course or all the accomplices, with at most
    // Maximum courses in all; the sets (a set may come more than once) sorted by number of courses, then
    // CoutMax, then CoutTotal. Answers their number.
    int EnumererEnsemblesGenants(int Maximum);
    int NombreEnsembles() const { return int(Ensembles.size()); }
    void Ensemble(int i, EnsembleCardinal& Cours) const;

    // For each diagnostic kind k of Diagnostics, Genants[k] receives the courses in the way of the
    // potential violations of that kind of the course at the place (the course taken off the grid first
    // inside a transaction that is always cancelled). True when any set is not empty.
    static bool GenantsParDiagnostic(std::uint32_t Cours, const TDomaine& Domaine,
                                     TypeDiagnostics Diagnostics, std::uint32_t Place, std::uint8_t Periode,
                                     std::array<EnsembleCardinal, NombreTypesDiagnostic>& Genants);

    // The placed courses, not parents, of periodicity every week or Periode, on the day of Place, whose
    // weeks meet Semaines and that occupy a place of an active half-board service, found through the
    // resources of the course (a parent: through each session at its place).
    static void CoursGenantsDemiPension(std::uint32_t Cours, std::uint32_t Place, std::uint8_t Periode,
                                        const TDomaine& Semaines, EnsembleCardinal& Genants);

private:
    void Enumerer(std::size_t Entree, const EnsembleCardinal& E, int Maximum);
};

// The cost of taking one course off: its Duree times its resource relations.
std::int32_t CoutCoursGenant(std::uint32_t Cours);

// Fills the best-place search's hook EnsemblesComplices. Idempotent; start-up.
void EnregistrerCoursComplices();
