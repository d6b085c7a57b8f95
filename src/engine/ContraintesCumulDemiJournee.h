// The shared mechanism of every "at most so much per morning, per afternoon, per half-day or per day"
// rule of a resource (maximum hours, teaching weights, subject couples): for the course under test it
// keeps, per week and start place, the allowance left in each part of the day; each other course of the
// resource adds its share of each part of its day to per-place accumulators (except at the starts where
// the course under test would collide with it); at the end every start whose accumulated shares reach
// the allowance is refused with the kinds the subclass gives.
//
// A subclass computes its maxima in Initialiser and calls InitialiserMaxima, decides in Appliquer which
// other courses concern it and calls CumulerCours for them, and calls RefuserPlaces in Terminer before
// the inherited ending. Shares are numbers of places until a subclass converts them
// (ConvertirPortionsCours, ConvertirPortionsAutre).
//
// Intermediate values 0 to 3 (morning, afternoon, half-day, day) hold, per week and start place, the
// allowance left plus one: a start is refused where the accumulated shares are at least that value.
//
// Where the half-board constraint has left, for a day and week, the midday window of each start of the
// course under test and its cut around it (TypeInfoDJ), the course's shares are read from that cut and
// each start answers to the rule of the part of the day it falls in: its morning (the others' midday
// places count there when its window starts after the day's), its afternoon (symmetric), or, for a
// course inside its window, the half-day (morning and afternoon together, the others' midday places
// counting twice less one). Elsewhere the morning starts answer to the morning, the afternoon starts to
// the afternoon.
//
// Main thread only.
#pragma once
#include "engine/ContraintesCours.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TCumulParPlace;

// The shares of a course in the parts of a day (places until converted). The three counts are filled
// for the course under test only.
struct TypePortions {
    std::int32_t NombreMatin = 0;
    std::int32_t Matin = 0;
    std::int32_t MatinApresMidi = 0; // a course starting in the morning: its places from the midday on
    std::int32_t Midi = 0;           // the whole course when it lies inside the midday break
    std::int32_t ApresMidiAvant = 0; // a course ending in the afternoon: its places before the afternoon
    std::int32_t NombreApresMidi = 0;
    std::int32_t ApresMidi = 0;
    std::int32_t NombreJournee = 0;
    std::int32_t Journee = 0;
};

// For each week 1..52 the other week of its A/B pair (0: none): the k-th week of the base's weeks A
// goes with the k-th of its weeks B. Index 0 unused.
std::array<std::uint8_t, 53> AppariementSemaines(const TypeInfosBase& Infos);

class TContrainteCumulDemiJournee : public TContrainteIndirecteCours {
public:
    // Matiere1 and Matiere2: the subjects of the owning subject couple (0 otherwise), the first causes
    // of the refusals.
    TContrainteCumulDemiJournee(TypeDiagnostics Diagnostics, TypeDiagnostic Genre, TContrainte* Parent,
                                bool SemainesAB, std::uint32_t Matiere1 = 0, std::uint32_t Matiere2 = 0);
    ~TContrainteCumulDemiJournee() override;

    void Initialiser(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;
    void Terminer(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;

    virtual void ConvertirPortionsCours(int Semaine, const TypePortions& Portions, TypePortions& Resultat);
    virtual void ConvertirPortionsAutre(int Semaine, std::uint32_t Jour, TypePortions& Resultat,
                                        TValeursPlaces& Valeurs, const TypePortions& Portions);

    // The allowances of the course under test (a maximum of 0 is not in use); with Tolerance each
    // maximum in use is raised by half an hour of places; with SemainesAB the maxima count over a pair
    // of weeks.
    void InitialiserMaxima(std::int32_t MaxMatin, std::int32_t MaxApresMidi, std::int32_t MaxJournee,
                           const TDomaine& Domaine, bool Tolerance);
    // The shares of the other course of the context (its day and weeks within Domaine) added to the
    // accumulators, except at the starts whose entry of Semaines (one week set per place of its day)
    // holds the week; Semaines null: every start of the day.
    void CumulerCours(const TDomaine& Domaine, TValeursPlaces& Valeurs, const TTableauDomaine* Semaines);
    // Every start of an evaluated day whose accumulated shares reach the allowance is refused with the
    // kind of the part of the day concerned. With the per-start windows and without diagnostics (or in
    // mode 4), the starts that collide with another course counted here are left to non-simultaneity.
    void RefuserPlaces(TValeursPlaces& Valeurs, const TDomaine& Domaine, TypeDiagnostic GenreJournee,
                       TypeDiagnostic GenreMatin, TypeDiagnostic GenreApresMidi,
                       TypeDiagnostic GenreDemiJournee, bool ParRessource);

    // The shares of a course of Duree places starting at place Debut of a day whose midday break starts
    // at Q0 and whose afternoon starts at Q1 (M and A: the base's own bounds); with Cours, the counts
    // of the course under test too.
    static TypePortions PortionsDe(std::uint32_t Debut, std::uint32_t Duree, std::uint32_t Q0,
                                   std::uint32_t Q1, std::uint32_t M, std::uint32_t A, bool AvecMatin,
                                   bool AvecApresMidi, bool Cours);

    std::uint32_t Matiere1 = 0, Matiere2 = 0;
    bool AvecMatin = false, AvecApresMidi = false, AvecJournee = false;
    bool SemainesAB = false;

    // The accumulators (null outside Initialiser .. Terminer).
    TCumulParPlace* CumulMatin() const { return cumuls_[0].get(); }
    TCumulParPlace* CumulApresMidi() const { return cumuls_[1].get(); }
    TCumulParPlace* CumulMidi() const { return cumuls_[2].get(); }
    TCumulParPlace* CumulJournee() const { return cumuls_[3].get(); }
    TCumulParPlace* CumulMatinApresMidi() const { return cumuls_[4].get(); }
    TCumulParPlace* CumulApresMidiAvant() const { return cumuls_[5].get(); }
    // The first place of the midday break and of the afternoon on that day and week: the context's
    // half-day table when it holds them, else the base's.
    void BornesJour(std::uint32_t Jour, int Semaine, std::uint32_t& Q0, std::uint32_t& Q1) const;

private:
    // The first two courses that fed an accumulator on a day and week (0: morning, 1: afternoon, 2: day).
    void NoterCause(int Partie, std::uint32_t Jour, int Semaine, std::uint32_t Cours);
    void Causes(int Partie, std::uint32_t Jour, int Semaine, std::uint32_t& Cause1,
                std::uint32_t& Cause2) const;
    // The start refused on the week, through the relaxed values when the allowance is kept in some.
    void RefuserPlace(TJeuDeContraintesCours& Jeu, TValeursIntermediairesAssouplies* Assouplies,
                      TValeursPlaces& Valeurs, int Semaine, std::uint32_t Place, std::int32_t Cumul,
                      TypeDiagnostic Genre, bool ParRessource, int Partie, std::uint32_t Jour);
    void Comparer(TValeursPlaces& Valeurs, int Semaine, std::uint32_t Premiere, std::uint32_t Derniere,
                  int Valeur, const TCumulParPlace& Cumul, TypeDiagnostic Genre, bool ParRessource,
                  int Partie, std::uint32_t Jour);
    // The refusals of one day and week where each start has its own midday window: a start with a
    // morning share answers to the morning's rule, one with an afternoon share to the afternoon's, one
    // inside its window to the half-day's.
    void RefuserSelonFormes(TValeursPlaces& Valeurs, std::uint32_t Jour, int Semaine,
                            const TypeInfoDJ& Formes, std::uint32_t Q0, std::uint32_t Q1,
                            TypeDiagnostic GenreMatin, TypeDiagnostic GenreApresMidi,
                            TypeDiagnostic GenreDemiJournee, bool ParRessource);

    std::array<std::unique_ptr<TCumulParPlace>, 6> cumuls_;
    std::vector<std::uint32_t> causes_; // per part, day and week 1..52: two courses
};
