// The half-board record (TypeDemiPension) of the information record: readers of its services,
// setters that follow the record's rule (nothing when unchanged; on the current base's own DemiPension
// a changed copy goes through TOrdreModifierDemiPensionSurModele; any other copy is written directly),
// and the reset of the services and the midday window of a slot through those setters.
//
// Service numbers are taken on their low 7 bits; only 0 to 3 name a service: readers answer 0 (or an
// empty copy) and setters do nothing for any other.
#pragma once
#include "model/ecole/InfosBase.h"

#include <array>
#include <cstdint>

using TypeOccupationService = std::array<std::int32_t, 364>;

// ---- Readers ----

void ServiceDemiPension(const TypeDemiPension& DemiPension, int Service, TypeServiceDemiPension& Resultat);
std::uint32_t DebutServiceDemiPension(const TypeDemiPension& DemiPension, int Service);
std::uint32_t FinServiceDemiPension(const TypeDemiPension& DemiPension, int Service);
std::int32_t MaxClassesServiceDemiPension(const TypeDemiPension& DemiPension, int Service);
void OccupationServiceDemiPension(const TypeDemiPension& DemiPension, int Service,
                                  TypeOccupationService& Resultat);
bool ServiceDemiPensionActif(const TypeDemiPension& DemiPension, int Service);

// ---- Setters ----

// Switching half-board on for the current base first clears JourneeContinue through its setter (which
// recomputes the midday window when the flag changes), then runs the order with the record as it now
// stands and Active set.
void AffecterActive(TypeDemiPension& DemiPension, bool Valeur);
void AffecterRepartitionServices(TypeDemiPension& DemiPension, bool Valeur);
void AffecterFinMatinee(TypeDemiPension& DemiPension, std::uint32_t Valeur);
void AffecterDebutApresMidi(TypeDemiPension& DemiPension, std::uint32_t Valeur);
void AffecterDebutServiceDemiPension(TypeDemiPension& DemiPension, int Service, std::uint32_t Valeur);
void AffecterFinServiceDemiPension(TypeDemiPension& DemiPension, int Service, std::uint32_t Valeur);
void AffecterMaxClassesServiceDemiPension(TypeDemiPension& DemiPension, int Service, std::int32_t Valeur);
// Compared on the 1,456 bytes of the counts.
void AffecterOccupationServiceDemiPension(TypeDemiPension& DemiPension, int Service,
                                          const TypeOccupationService& Valeur);
void AffecterServiceDemiPensionActif(TypeDemiPension& DemiPension, int Service, bool Valeur);

// ---- Reset and midday window of slot k (nothing when the slot has no time grid) ----

// Half-board and maxima off through the setters; then every service one place long from FinMatinee,
// inactive, no maximum, counts zero. On the current base that last step is one more order, so that
// the reset is journalled and undone with the rest.
void ReinitialiserServicesDemiPension(int Slot);
// A continuous day: FinMatinee = DebutApresMidi = PlacesParJour; otherwise FinMatinee = the first place
// of noon and DebutApresMidi one sequence later; both through the setters, then the services reset.
void CalculerFenetreMidi(int Slot);
