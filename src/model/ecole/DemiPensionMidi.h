// The midday window, the half-board services and the breaks between lessons: the rules that keep
// them consistent with each other and with the grid, and the computations that the settings pages,
// the placement constraints and the subject weights read.
#pragma once
#include "model/ecole/InfosBase.h"

#include <cstdint>
#include <functional>
#include <span>

// ---- Midday window ----

// The first place of the day whose start label shows an hour not earlier than the hour of Heure
// (places without a label skipped; with SurSequence only sequence starts). When the place lies
// after the start of the last sequence, or none qualifies, (SequencesParJour x PlacesParSequence)
// div 2 - 1.
int PlaceDeDebutMidi(const TypeInfosBase& Infos, bool SurSequence, double Heure);

// The midday window from the grid: empty at the end of the day for a continuous day, else from the
// place of noon for one sequence; then the services reset. Nothing without a time grid. Written
// directly into the record (the defaults and the loading of a base use it).
void CalculerFenetreMidi(TypeInfosBase& Infos);
// Half-board and maxima off; every service inactive, one place long from FinMatinee, counts zero.
void ReinitialiserServicesDemiPension(TypeInfosBase& Infos);

// Brings the services into the midday window (nothing while half-board is active).
void AjusterServicesDemiPension(TypeInfosBase& Infos);
// Break 1 stays active only when FinMatinee > 2, break 2 only when DebutApresMidi < PlacesParJour - 2;
// then PlacerInterClasse.
void VerifierInterClasse(TypeInfosBase& Infos, int Numero);
// Puts a break back at a valid place (its default, or next to the other break).
void PlacerInterClasse(TypeInfosBase& Infos, int Numero);

// Extremes over the active services.
std::uint32_t PremierDebutService(const TypeInfosBase& Infos);
std::uint32_t DerniereFinService(const TypeInfosBase& Infos);
std::uint32_t PremiereFinService(const TypeInfosBase& Infos);
std::uint32_t DernierDebutService(const TypeInfosBase& Infos);
// 0 without half-board; else the shortest of the leading active services (a service whose end is
// not after its start counts as unbounded); 0 when none.
std::uint32_t DureeMinimaleService(const TypeInfosBase& Infos);
// Green (65,280) with half-board, magenta (16,711,935) without.
std::uint32_t CouleurMidi(const TypeInfosBase& Infos);

// ---- Services left free by a resource's courses ----

// A course of the resource as the half-board computation sees it.
struct TCoursMidi {
    std::uint32_t Place = 0;  // place in the week
    std::uint32_t Duree = 1;  // in places
    std::uint8_t Etat = 2;    // 0 EnEchec, 1 Impose, 2 Pose, 3 APoser
    std::uint8_t Periode = 2; // 0 weeks A, 1 weeks B, any other every week
    bool Flottant = false;
};

// Per week (0 A, 1 B) and grid day 0..6.
struct TMidiParJour {
    std::uint8_t ServicesLibres[2][7]{}; // bit i: service i still free
    std::int32_t FinMatineeParJour[2][7]{};
    std::int32_t DebutApresMidiParJour[2][7]{};
};

// Called for a class part when a day (week 0 or 1) has no free service left.
using TViolationDemiPension = std::function<void(int Jour, int Semaine)>;

// ServicesLibres from the active services and the placed, non-floating courses of the resource.
void CalculerServicesLibres(const TypeInfosBase& Infos, std::span<const TCoursMidi> Cours, TMidiParJour& Midi,
                            bool PartieDeClasse = false, const TViolationDemiPension& Violation = {});
// The per-day midday limits; with half-board, from the free services.
void CalculerMidiParJour(const TypeInfosBase& Infos, std::span<const TCoursMidi> Cours, TMidiParJour& Midi,
                         bool PartieDeClasse = false, const TViolationDemiPension& Violation = {});
// The end of the morning and start of the afternoon of a class on a day for the subject weights:
// with half-board the earlier end and the later start of the two weeks, else both the middle.
void LimitesMidiDuJour(const TypeInfosBase& Infos, const TMidiParJour& Midi, int Jour, std::int32_t& FinMatin,
                       std::int32_t& DebutApresMidi);
