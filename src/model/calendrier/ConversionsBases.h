// Places, durations and spans of places translated between the grids of two open bases (slots 0 to
// 3), each with its own places per day, place duration, open days and first day of the week; and the
// stack with which an operation saves and restores the current base slot.
//
// A grid day is the rank of an open day in the week (0 the first open day); a grid place is
// grid day x PlacesParJour + place in the day. A place that has no counterpart in the target gives
// the target's NONPLACE (its number of places) or 0xFFFF, as each operation says.
#pragma once
#include "core/Duree.h"

#include <QtCore/QDate>
#include <cstdint>

inline constexpr std::uint32_t PlaceSansCorrespondance = 0xFFFF;

void EmpilerBaseCourante();
// Pops a slot and makes it current; nothing when the stack is empty.
void DepilerBaseCourante();
int ProfondeurPileBasesCourantes();

// Saves the current base slot and restores it when leaving the scope.
class TGardeBaseCourante {
public:
    TGardeBaseCourante() { EmpilerBaseCourante(); }
    ~TGardeBaseCourante() { DepilerBaseCourante(); }
    TGardeBaseCourante(const TGardeBaseCourante&) = delete;
    TGardeBaseCourante& operator=(const TGardeBaseCourante&) = delete;
};

// Rounds `minutes` down to whole places of that base (at least one place with `auMoinsUne`); true when
// it changed.
bool AjusterMinutesAuxPlaces(std::uint32_t& minutes, int numeroBase, bool auMoinsUne);
bool AjusterDureeAuxPlaces(TypeDuree& duree, int numeroBase, bool auMoinsUne);

// The weekday (0..6 counted from the base's first day of the week) of a grid day; -1 when the base
// has fewer open days.
int JourDeRangOuvre(int numeroBase, int rang);
// The grid day of a weekday (0..6 from the first day); -1 when that day is not open.
int RangOuvreDeJour(int numeroBase, int jour);

// A grid place of the source as a grid place of the target (the same weekday and time of day, moved
// by `decalagePlaces` hour slots of the target), or the target's NONPLACE.
std::uint32_t ConvertirPlaceEntreBases(std::uint32_t place, int baseSource, int baseCible,
                                       int decalagePlaces);
// A place of the day of the source as a place of the day of the target by its time from the start of
// the day, moved by `decalagePlaces` hour slots of the target; not kept to the target's day (negative or
// beyond its last place when the time falls outside it). 0 when either grid has no place duration.
std::int64_t ConvertirPlaceDuJourEntreBases(std::uint32_t placeDuJour, int baseSource, int baseCible,
                                            int decalagePlaces);
// Places of the source as places of the target: (source place duration x n) div target place duration.
int ConvertirDureeEntreBases(std::uint32_t nombrePlaces, int baseSource, int baseCible);

// ---- Spans counted in open days from an origin date (dates: days since 30/12/1899) ----

// The weekday of the date is open in that base.
bool EstJourOuvreDateDeBase(int numeroBase, double date);
// The date `nombre` open days of the base after `date` (the first open day on or after it for 0).
double AjouterJoursOuvresDeBase(int numeroBase, double date, int nombre);
// A place counted in open days of the source from `origine` (places per day and per hour slot of
// each side given), as a place of the target counted the same way; 0xFFFF when its day is not open in
// the target or lies outside the target's school year.
std::uint32_t
ConvertirPlaceAbsolueEntreBases(int baseSource, int baseCible, std::uint32_t placesParJourSource,
                                std::uint32_t placesParHeureSource, std::uint32_t placesParJourCible,
                                std::uint32_t placesParHeureCible, double origine, std::uint32_t place);
// Both ends of a span so counted; false when the span is lost (an end of 0xFFFF, or its end before
// its start). An end on a day closed in the target ends at the last place of the target's open day
// before it.
bool ConvertirIntervalleEntreBases(int baseSource, int baseCible, std::uint32_t placesParJourSource,
                                   std::uint32_t placesParHeureSource, std::uint32_t placesParJourCible,
                                   std::uint32_t placesParHeureCible, double origine,
                                   std::uint32_t& placeDebut, std::uint32_t& placeFin);
