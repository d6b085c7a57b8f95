// Day-to-day management's constraints on absences and replacements (the annual set leaves them out): a
// resource's absences refuse its places (kind 55), and a teacher who replaces an absent colleague does
// so in a gap of his day (56), on a day and half-day where he is already present (57, 58), and within
// his replacement availabilities of priority 1 and 2 (59, 60).
//
// Main thread only.
#pragma once
#include "engine/ContraintesDemiJournees.h"

#include <cstdint>
#include <vector>

// Kind 55: every place of an absence of the resource (or of a resource tied to it) is refused, on the
// absence's weeks whatever the weeks under evaluation.
class TContrainteAbsenceRessource : public TContrainteCours {
public:
    using TContrainteCours::TContrainteCours;
    bool EstActive() const override;
    void Appliquer(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;
};

// Kinds 59 and 60: a teacher replaces only within his availabilities of type 3 (priority 1) and 4
// (priority 2).
class TContraintePrioriteRemplacementProf : public TContrainteCours {
public:
    using TContrainteCours::TContrainteCours;
    void Appliquer(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;

private:
    std::vector<std::uint64_t> semaines_;
};

// Kind 56: a replacement falls in a gap of the teacher's day no longer than the course plus an hour.
class TContrainteRemplacementDansTrou : public TContrainteIndirecteCours {
public:
    using TContrainteIndirecteCours::TContrainteIndirecteCours;
    bool EstActive() const override;
    void Initialiser(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;
    void Appliquer(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;
    void Terminer(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;

    // Per start place of the week and week (place x 52 + week - 1), 0 for none: the first place in the
    // day at which a course of the teacher begins after the course would end (Suivants), the latest end
    // in the day of a course of the teacher before the start (Precedents).
    std::vector<std::uint32_t> Suivants;
    std::vector<std::uint32_t> Precedents;
};

// Kinds 57 and 58: a teacher replaces only on a day, and a half-day, on which he already teaches.
class TContrainteRemplacementOuDejaPresent : public TContrainteRepartitionDemiJournees {
public:
    using TContrainteRepartitionDemiJournees::TContrainteRepartitionDemiJournees;
    bool EstActive() const override;
    void Terminer(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;
};

void EnregistrerContraintesAbsences();
