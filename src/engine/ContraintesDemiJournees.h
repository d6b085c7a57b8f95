// The half-day side of the course constraints: the preparation of the context's half-day and
// half-board tables for the course under test (group 0), and the half-day limits of a resource's week
// (group 3): guaranteed free days and half-days of a teacher, the most mornings and afternoons worked,
// work by half-days only, and the guaranteed days that start late or end early.
//
// The limits gather, course by course of the resource, the weeks on which each day already has a
// morning, an afternoon, a midday or any course; only Terminer refuses, week by week and day by day,
// one start at a time (no blocking course is named). The violation handle's state bytes carry, per
// refused start, what the relaxations will compare with their thresholds: byte 0 whether the state is
// accepted, bytes 1 to 4 signed margins.
//
// Main thread only.
#pragma once
#include "engine/ContraintesCours.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// Functionality switch of the calculation dialogs: the worked half-day limits also apply to classes.
// Empty until the dialogs register it: off.
std::function<bool()>& DJTPourClasse();

// The half-day settings of a teacher, or of a class (a class part reads its class's).
struct TypeLimitesDemiJournees {
    std::uint32_t JoursLibresGarantis = 0;
    std::uint32_t DemiJoursLibresGarantis = 0;
    std::uint32_t MaxMatinsTravailles = 8; // 8: no limit
    std::uint32_t MaxApresMidisTravailles = 8;
    bool TravailEnDemiJournee = false;
    std::uint32_t JoursEcourtesAuPlusTotGarantis = 0;
    std::uint32_t NombreHeuresEcourteesAuPlusTot = 0; // places
    std::uint32_t JoursEcourtesAuPlusTardGarantis = 0;
    std::uint32_t NombreHeuresEcourteesAuPlusTard = 0; // places
};
// False (the defaults) for another kind or a missing record.
bool LireLimitesDemiJournees(TypeGenreRessource Genre, std::uint32_t Ressource,
                             TypeLimitesDemiJournees& Limites);

// ---- Group 0: the half-day and half-board tables of the course ----

// Every evaluated day and week of the evaluation gets the base's end of morning and start of afternoon.
class TContrainteInitialisationInfosDJ : public TContrainteCours {
public:
    using TContrainteCours::TContrainteCours;
    void Appliquer(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;
};

// For every evaluated half-board day and week: the lunch services that could still take the classes of
// the course (ServicesPossibles) and the least loaded of them (ServicesMoinsCharges). The counts per
// service are the base's stored ones (or, day to day, the per-week timetable's), less the classes of the
// course that eat at one service only.
class TContrainteInitialisationInfosDP : public TContrainteCours {
public:
    TContrainteInitialisationInfosDP(TypeDiagnostics Diagnostics, bool Quotidien)
        : TContrainteCours(Diagnostics, DiagAucun), Quotidien(Quotidien) {}
    bool EstActive() const override;
    void Appliquer(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;

    const bool Quotidien;
    // [service][week 1..52 at 0..51][day]
    std::array<std::array<std::array<std::int32_t, 7>, 52>, 4> Comptes{};
};

// The per-week timetable's half-board counts over the weeks (day-to-day management): Comptes := them.
// Filled at start-up (`CompterClassesParServiceDemiPension`); unset, the counts stored in the base are used.
using TComptesDemiPensionQuotidiens = std::function<void(
    const TDomaine& Domaine, std::array<std::array<std::array<std::int32_t, 7>, 52>, 4>& Comptes)>;
TComptesDemiPensionQuotidiens& ComptesDemiPensionQuotidiens();

// ---- Group 3: the half-day limits ----

// What the resource's other courses do each day: the weeks with a course starting in the morning,
// reaching the afternoon, lying over midday, or any course that day; and every week with a course.
class TContrainteRepartitionDemiJournees : public TContrainteIndirecteCours {
public:
    using TContrainteIndirecteCours::TContrainteIndirecteCours;
    void Initialiser(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;
    void Appliquer(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;

    struct TypeJour {
        std::uint64_t Matin = 0;
        std::uint64_t ApresMidi = 0;
        std::uint64_t Journee = 0;
        std::uint64_t Midi = 0;
    };
    std::uint64_t SemainesOccupees = 0;
    std::array<TypeJour, 7> Jours{};
};

// Kind 12: a teacher's guaranteed free days and free half-days each week.
class TContraintePlagesHorairesGaranties : public TContrainteRepartitionDemiJournees {
public:
    using TContrainteRepartitionDemiJournees::TContrainteRepartitionDemiJournees;
    bool EstActive() const override;
    void Initialiser(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;
    void Terminer(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;
};

// Kind 13: the most mornings and afternoons a teacher (or a class) works each week, and work by
// half-days only.
class TContrainteMaxDemiJourneesTravaillees : public TContrainteRepartitionDemiJournees {
public:
    using TContrainteRepartitionDemiJournees::TContrainteRepartitionDemiJournees;
    bool EstActive() const override;
    void Initialiser(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;
    void Terminer(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;
};

// Kind 54: the guaranteed days that start late and days that end early of a teacher or a class.
class TContrainteJoursEcourtesGarantis : public TContrainteIndirecteCours {
public:
    using TContrainteIndirecteCours::TContrainteIndirecteCours;
    bool EstActive() const override;
    void Initialiser(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;
    void Appliquer(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;
    void Terminer(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;

    std::int8_t SoldeAuPlusTot = 0;
    std::uint32_t LimiteAuPlusTot = 0;
    std::int8_t SoldeAuPlusTard = 0;
    std::uint32_t LimiteAuPlusTard = 0;
    std::uint64_t SemainesConcernees = 0;
    struct TypeJour {
        std::uint64_t CommenceTot = 0;
        std::uint64_t FinitTard = 0;
    };
    std::array<TypeJour, 7> Jours{};
};

void EnregistrerContraintesDemiJournees();
