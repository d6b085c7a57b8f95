// The half-board service counters: counter (s, w, d) is the number of classes that, on day d of week w,
// have exactly one active half-board service during which they are free for its whole length, that
// service being s. The base keeps its copy in the services of its half-board settings; the placement
// loads it, keeps it in step with each course it writes and stores it back.
//
// Counting happens only when half-board is active and one of its two counting switches is on (the
// balance of the services, the maximum of classes per service). Reads the tables of the current base
// slot. Main thread only.
#pragma once
#include "core/Domaine.h"
#include "model/ecole/WinRessource.h"

#include <array>
#include <cstdint>
#include <vector>

using TComptesServicesDemiPension = std::array<std::array<std::array<std::int32_t, 7>, 52>, 4>;

// The program's counters (module state).
TComptesServicesDemiPension& ComptesServicesDemiPension();

// Half-board is active for the current base and one of its counting switches is on.
bool ComptageServicesDemiPensionActif();
// Half-board is active, the kind is a class or a class part, and Debut or Debut + Ecart (places of the
// day) lies in the half-board window.
bool EstSurServiceDemiPension(TypeGenreRessource Genre, std::uint32_t Debut, std::uint32_t Ecart);

// Counts (or uncounts) one day of a class: Places are the PlacesParJour cell values of the day in its
// annual timetable. A counter never goes below 0: false when one would have (the counters are then
// stale and need a recount).
bool CompterServiceDemiPension(const std::uint32_t* Places, int Semaine, int Jour, bool Ajouter);

// The days of weeks 1..52 of Semaines of the class, counted or uncounted (false as above).
bool CompterClasseServicesDemiPension(std::uint32_t Classe, const TDomaine& Semaines, bool Ajouter);

// The counters from, and to, the current base's half-board settings.
void ChargerServicesDemiPension();
void StockerServicesDemiPension();

// True at once when counting is off. Recounts every class of the base over weeks 1..52; with
// ComparerSeulement, answers whether the base's stored blocks equal the recount (the stored blocks are
// left alone); otherwise stores the recount into the base and answers true.
bool RecalculerServicesDemiPension(bool ComparerSeulement);

// The classes (a class part counts as its class) of the course and of its child courses on the weeks.
std::vector<std::uint32_t> ClassesServicesDemiPensionDuCours(std::uint32_t Cours, const TDomaine& Domaine);
