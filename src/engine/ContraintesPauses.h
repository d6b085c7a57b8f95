// The pauses of the school day as course constraints: a course of a class must not straddle one of the
// two breaks (kind 20), and a resource that takes half-board keeps, on its half-board days, a lunch
// service free that is not full (kinds 40 and 41); the half-board constraint also leaves in the
// context's half-day table the midday window each start of the course leaves and how the course's span
// is cut around it, which the half-day constraints read.
//
// The lunch services are up to four ranges [start, end) of places of the day inside the base's midday
// window [FinMatinee, DebutApresMidi), each with an active switch; a service is free for a start when
// the course started there does not overlap it.
//
// Main thread only.
#pragma once
#include "engine/ContraintesCours.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class TMasqueCours;

// The latest start and the earliest end among the active services of the base (0 and PlacesParJour
// when none is active).
std::uint32_t PlusGrandDebutService(const TypeInfosBase& Infos);
std::uint32_t PlusPetiteFinService(const TypeInfosBase& Infos, std::uint32_t PlacesParJour);
// The services of the set (bit k: service k) taken together: the smallest start and the largest end;
// [FinMatinee, DebutApresMidi) for an empty set.
TypeFenetreMidi FenetreServices(const TypeInfosBase& Infos, std::uint32_t Services);
// The active services a span of places of the day [Premiere, Derniere] overlaps.
std::uint32_t ServicesChevauches(const TypeInfosBase& Infos, std::uint32_t Premiere, std::uint32_t Derniere);

// The runs of consecutive offsets the mask occupies in the week, in order (first and last offset).
std::vector<std::pair<std::uint32_t, std::uint32_t>> RunsDuMasque(const TMasqueCours& Masque, int Semaine);

// Kind 20: a course of a class with breaks does not cover the places on both sides of an active break.
class TContrainteRecreation : public TContrainteCours {
public:
    using TContrainteCours::TContrainteCours;
    bool EstActive() const override;
    void Appliquer(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;

private:
    std::vector<std::uint32_t> seances_;
};

// Kinds 40 and 41: a free lunch service on the resource's half-board days, and one that is not full.
class TContrainteDeDemiPension : public TContrainteIndirecteCours {
public:
    TContrainteDeDemiPension(TypeDiagnostics Diagnostics, TypeDiagnostic Genre,
                             TContrainte* Parent = nullptr);
    ~TContrainteDeDemiPension() override;
    bool EstActive() const override;
    void Initialiser(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;
    void Appliquer(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;
    void Terminer(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;

    // The course overlaps every active service wherever it stands.
    bool CouvreLeMidi() const;
    // The resource's half-board days (bit d: day d).
    std::uint32_t JoursDemiPension = 0;

private:
    // Per start place and week: table 0 the active services, table 1 the services accessible to the
    // resource, that a course starting there leaves free.
    std::size_t Case(std::uint32_t Place, int Semaine) const {
        return std::size_t(Place) * 52 + std::size_t(Semaine - 1);
    }
    // Services taken from a start on a week; a set that empties refuses the start with the kind.
    void Retirer(TValeursPlaces& Valeurs, int Table, std::uint32_t Place, int Semaine, std::uint8_t Services);
    void DecouperMidi(std::uint32_t Jour, int Semaine);
    std::vector<std::uint8_t> tables_[2];
    std::uint32_t jourCourant_ = 0;
    // A complex course's mask while Terminer cuts its places around midday; empty otherwise.
    std::unique_ptr<TMasqueCours> masque_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> runs_;
};

void EnregistrerContraintesPauses();
