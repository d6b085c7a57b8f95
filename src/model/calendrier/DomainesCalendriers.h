// Week sets derived from the school year, the calendars, their closed periods and the displayed
// period: which weeks belong to the school year, which are still open in each calendar, and the
// representative weeks (with their A/B partner weeks) on which the placement engine evaluates a
// timetable. They are single program-wide values for the current base slot, recomputed by their
// callers when the current base, its periods, calendars, relations or dates change.
//
// The per-calendar entries are indexed by the calendar's position in rank order (1, 2, ...); entry 0
// is the base as a whole. Unlike a fixed table of three entries, any number of calendars is held.
#pragma once
#include "core/Domaine.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

class INetBaseTables;

// ---- Pure computations ----

// (Trunc(fin) - Trunc(debut)) div 7 + 1: the weeks of a school year given by its day counts.
int NombreSemainesAnneeScolaire(double debut, double fin);
// Weeks 1..N, or weeks 1..52 when N is 52 or more.
TDomaine DomaineAnneeScolaireDeDates(double debut, double fin);

// The weeks 1..52 of `domaine` that are not holiday weeks.
std::uint32_t NombreSemainesOuvreesHors(const TDomaine& domaine, const TDomaine& semainesFeriees);
// Working weeks of a and b over working weeks of a; 0 when either count is 0.
double ProportionSemainesHors(const TDomaine& a, const TDomaine& b, const TDomaine& semainesFeriees);

// Moves a week set when the school year's dates change: week w becomes w - decalage; `ancienneFin`
// and `nouvelleFin` are the old and new last weeks, both in the old numbering. With `etendre`, the
// weeks added before the old start and after the old end join a set that touched that end. False
// (and the empty set) when nothing of the set is left.
bool DecalerDomaine(TDomaine& domaine, int decalage, int nouvelleFin, bool etendre, int ancienneFin);

// The frequency week sets (0 every week, 1 weeks A, 2 weeks B) of the new school year from the
// current ones, `decalage1` being the shift plus one.
std::array<TDomaine, 3> CalculerDomainesFrequences(const std::array<TDomaine, 3>& actuels,
                                                   const TDomaine& semainesFeriees, int decalage1,
                                                   int nouvelleFin, int ancienneFin);

// Representative weeks and A/B pairs: weeks that lie in the same periods are grouped; in each group the
// first week A and the first week B are kept and paired (a group without both keeps its first week,
// paired with itself).
struct TPairesSemaines {
    TDomaine Semaines{};
    std::array<std::uint32_t, 53> SemaineAssociee{}; // entries 1..52
};
TPairesSemaines CalculerPairesSemaines(const std::array<TDomaine, 3>& frequences,
                                       const std::vector<TDomaine>& domainesPeriodes);

// ---- The values of the current base slot ----

struct TDomainesDerives {
    TDomaine DomaineAnneeScolaire = MasqueDomaine;
    std::uint32_t PeriodeAffichee = 1;
    TDomaine DomaineAffiche = MasqueDomaine;
    // [0] the base as a whole, [k] the calendar at position k in rank order.
    std::vector<TDomaine> DomainesClotures = std::vector<TDomaine>(3);
    std::vector<TDomaine> DomainesActifs = std::vector<TDomaine>(3, MasqueDomaine);
    std::vector<std::uint32_t> CalendriersParRang; // [k - 1]: the calendar at position k
    TPairesSemaines Paires;
    std::map<std::uint32_t, TDomaine> DomainesEvaluation; // by calendar record number
};

// The program-wide values (weeks 1..52 everywhere at start-up).
TDomainesDerives& DomainesDerives();
void ReinitialiserDomainesDerives();

// The holiday weeks of a base: the weeks 1..52 outside its every-week frequency set (none while that
// set is empty).
TDomaine SemainesFerieesDeBase(INetBaseTables& base);

// From the current base's dates.
void ActualiserDomaineAnneeScolaire();
void ReinitialiserDomaineAnneeScolaire();
// The closed weeks of each calendar of the current base (its closed periods) and their union.
void ActualiserDomainesClotures();
// The active weeks of each calendar: the displayed weeks not closed in it, widened to its periods;
// [0]: the displayed weeks without those closed in every calendar, kept to the school year.
void ActualiserDomainesCalendriers();
// The whole year displayed (period 1), every calendar's weeks active, the closed weeks recomputed.
// The courses' flags of the displayed weeks are the course module's to recompute.
void ReinitialiserDomainesAffiches();
// Chooses the displayed period (its weeks; weeks 1..52 when it does not exist) and recomputes the
// closed and active week sets.
void AfficherPeriode(std::uint32_t periode);
// The position (1..) of a calendar in rank order; 0 for 0 or a calendar not known.
std::size_t PositionDeCalendrier(std::uint32_t calendrier);
// `domaine` widened to the calendar's periods, without the calendar's closed weeks with `avecCloture`
// (for calendar 0: without the weeks closed in every calendar).
TDomaine DomaineActif(std::uint32_t calendrier, const TDomaine& domaine, bool avecCloture);
// Working weeks of the current base.
std::uint32_t NombreSemainesOuvrees(const TDomaine& domaine);
double ProportionSemaines(const TDomaine& a, const TDomaine& b);
// The pairs of the current base (its frequency week sets and its periods), then the evaluation week
// sets of each calendar.
void ActualiserPairesSemaines();
// The evaluation weeks of a calendar; empty when it has none.
TDomaine DomaineEvaluationDeCalendrier(std::uint32_t calendrier);
