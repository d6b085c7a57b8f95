// What the placement orders expect of the placement engine's core routines, as an interface the
// engine registers at start-up. The model never writes a placement itself: without a registered
// engine every placement is refused with a clear error (MessageSansMoteurPlacement).
#pragma once
#include "core/Domaine.h"
#include "core/Resultat.h"
#include "model/cours/WinCours.h"

#include <cstdint>
#include <memory>
#include <vector>

// The answer of a placement. Refused (EstRefusPlacement) when EchecOrdre is set, or when Raisons is
// not empty while Cours is empty; with Cours set the reasons describe the courses displaced.
struct TypeRefusPlacement {
    std::vector<std::uint32_t> Cours; // the courses in the way (record numbers)
    std::uint16_t Raisons = 0;        // bit n: reason n
    bool EchecOrdre = false;          // set by the timetable object when the order failed
};

bool EstRefusPlacement(const TypeRefusPlacement& Refus);
void InitialiserRefusPlacement(TypeRefusPlacement& Refus);

class IMoteurPlacement {
public:
    virtual ~IMoteurPlacement();
    // Places the course on those weeks and fills Refus (which it initialises first). An error result
    // fails the order that asked.
    virtual IResultat PlacerCoursSurDomaine(int NumeroBase, std::uint32_t Cours, std::uint32_t Place,
                                            TypePeriodeCours Periode, const TDomaine& Domaine,
                                            std::int32_t Duree, std::uint8_t Options,
                                            TypeRefusPlacement& Refus) = 0;
    // Takes the course off the grid on those weeks (off the grid in state APoser).
    virtual IResultat DeposerCoursSurDomaine(int NumeroBase, std::uint32_t Cours, const TDomaine& Domaine,
                                             bool CommeExtrait, bool AvecOption16) = 0;
    // Places a child course inside its parent.
    virtual IResultat PoserCoursFilsSurDomaine(int NumeroBase, std::uint32_t Cours, std::uint32_t Place,
                                               TypePeriodeCours Periode, std::int32_t Duree,
                                               const TDomaine& Domaine, std::uint8_t Options,
                                               TypeRefusPlacement& Refus) = 0;
    // The number of arrangements of a parent course's children, counted only as far as it exceeds 120.
    virtual std::uint32_t NombreDispositionsFils(int NumeroBase, std::uint32_t Cours) = 0;
};

// Process-wide; empty removes it. Answers the previous one.
std::shared_ptr<IMoteurPlacement> DefinirMoteurPlacement(std::shared_ptr<IMoteurPlacement> Moteur);
// nullptr when none is registered.
IMoteurPlacement* MoteurPlacement();

// The text of the refusal answered while no engine is registered.
QString MessageSansMoteurPlacement();
