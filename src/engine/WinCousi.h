// The one road by which a course reaches the week grid or leaves it: the engine behind the timetable
// object's placement, child placement and removal orders (IMoteurPlacement). Given a course, a target
// state, a place, a duration, weeks and a periodicity, it works out the weeks that really change,
// checks the place against the courses already there with the overlap analyser, removes the courses
// in the way, splits the course over weeks, writes the course and its children, and answers a refused
// placement in a TypeRefusPlacement.
//
// A removal of a course in the way that the timetable object refuses fails the whole placement: the
// placement's transaction is rolled back and the error is answered (never a course placed over one
// still there, never a message box inside a run).
//
// Also here, the bookkeeping every placement keeps: the deferral of the notifications of placed
// courses while a long calculation runs, and the calculation mode the drivers set.
//
// Main thread only; the module state is not guarded.
#pragma once
#include "core/Domaine.h"
#include "core/Resultat.h"
#include "model/cours/MoteurPlacement.h"
#include "model/cours/WinCours.h"
#include "model/ecole/WinRessource.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

// Options of PlacerCoursSurDomaine.
inline constexpr std::uint8_t OptionPlacementSouple = 0x01;
inline constexpr std::uint8_t OptionPlacementFilsVolatiles = 0x02;
inline constexpr std::uint8_t OptionPlacementExtrait = 0x04;
inline constexpr std::uint8_t OptionPlacementGarderSubstituts = 0x08;
inline constexpr std::uint8_t OptionPlacementGarderEtat = 0x10;

// Flags passed down the placement routines.
inline constexpr std::uint8_t DrapeauFilsVolatiles = 0x01;
inline constexpr std::uint8_t DrapeauModeFils = 0x02;
inline constexpr std::uint8_t DrapeauStrict = 0x04;
inline constexpr std::uint8_t DrapeauAlternanceAutomatique = 0x08;
inline constexpr std::uint8_t DrapeauGarderSubstituts = 0x10;

// The refusal masks of the placement check.
inline constexpr std::uint16_t MasqueRefusPlacement = 0x0196;
inline constexpr std::uint16_t MasqueRefusPlacementStrict = 0x0197;

// What the placement asks of other areas; each unset hook means "nothing of that kind".
struct TServicesPlacementCours {
    // The user preference "Ne pas dépositionner les cours verrouillés".
    std::function<bool()> NePasDepositionnerCoursVerrouilles;
    // The statistics of the resource are out of date.
    std::function<void(TypeGenreRessource Genre, std::uint32_t Ressource)> InvaliderStatistiquesRessource;
    // The resource modifications of the course on those weeks go (mode 3).
    std::function<void(std::uint32_t Cours, const TDomaine& Domaine)> SupprimerModificationsRessourcesDuCours;
};
TServicesPlacementCours& ServicesPlacementCours();

// The calculation under way: 0 none, 1 automatic placement, 2 optimisation, 3 step-by-step search.
std::uint8_t& ModeCalcul();

// The text of the error answered when a course in the way cannot be removed.
QString MessageDeposeRefusee();

// ---- Core placement ----

IResultat PlacerCoursSurDomaine(int Base, std::uint32_t Cours, std::uint32_t Place, TypePeriodeCours Mode,
                                const TDomaine& Domaine, std::int32_t Autre, std::uint8_t Options,
                                TypeRefusPlacement& Refus);
IResultat PoserCoursFils(int Base, std::uint32_t Cours, std::uint32_t Place, TypePeriodeCours Mode,
                         std::int32_t Autre, const TDomaine& Domaine, std::uint8_t Options,
                         TypeRefusPlacement& Refus);
// Back to APoser on those weeks, with its own periodicity, no place and its own duration.
IResultat DeposerCoursSurDomaine(int Base, std::uint32_t Cours, const TDomaine& Domaine,
                                 bool GarderSubstituts, bool Extrait);
// The core routine; PlacePere is the parent's absolute place in child mode, else NONPLACE.
IResultat PlacerCoursEtCousins(int Base, std::uint32_t Cours, TypeEtatCours Etat, bool Extrait,
                               std::uint32_t Place, TypePeriodeCours Periode, TDomaine& Domaine,
                               std::uint32_t Autre, std::uint8_t Drapeaux, std::uint32_t PlacePere,
                               TypeRefusPlacement& Refus);

// The engine registered with the timetable object.
class TMoteurPlacementCours : public IMoteurPlacement {
public:
    IResultat PlacerCoursSurDomaine(int NumeroBase, std::uint32_t Cours, std::uint32_t Place,
                                    TypePeriodeCours Periode, const TDomaine& Domaine, std::int32_t Duree,
                                    std::uint8_t Options, TypeRefusPlacement& Refus) override;
    IResultat DeposerCoursSurDomaine(int NumeroBase, std::uint32_t Cours, const TDomaine& Domaine,
                                     bool CommeExtrait, bool AvecOption16) override;
    IResultat PoserCoursFilsSurDomaine(int NumeroBase, std::uint32_t Cours, std::uint32_t Place,
                                       TypePeriodeCours Periode, std::int32_t Duree, const TDomaine& Domaine,
                                       std::uint8_t Options, TypeRefusPlacement& Refus) override;
    // The estimated number of volatile child layouts (slot of the current base only; 0 otherwise).
    std::uint32_t NombreDispositionsFils(int NumeroBase, std::uint32_t Cours) override;
};

// ---- Bookkeeping ----

// Notifications of placed courses grouped while a long calculation runs: Debute tells whether this call
// started the grouping (only that caller ends it).
void DebuterRegroupementDomaines(bool& Debute);
void SignalerCoursPlace(std::uint32_t Cours, const TDomaine& Domaine);
void TerminerRegroupementDomaines(bool Debute);
bool SignalerStatistiques();

// The engine's services to the constraint set (course masks, resource evaluator) and to the timetable
// object (the placement engine); called by the engine's start-up.
void EnregistrerPlacementCours();
