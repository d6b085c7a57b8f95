// The constraints of the course itself (group 1 of a course set), which depend on the course and not on
// its resources: the closed periods of its calendar and the alternation of its sessions, the public
// holidays (day-to-day management only), and the course's own unavailabilities and wishes with its week
// choice.
//
// Main thread only.
#pragma once
#include "engine/ContraintesCours.h"

#include <cstdint>
#include <vector>

class TContraintePeriodesClotureesCours : public TContrainteCours {
public:
    using TContrainteCours::TContrainteCours;
    void Appliquer(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;
};

class TContrainteJoursFeries : public TContrainteCours {
public:
    using TContrainteCours::TContrainteCours;
    void Appliquer(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;
};

class TContrainteIndisponibilitesEtVoeuxCours : public TContrainteCours {
public:
    using TContrainteCours::TContrainteCours;
    void Appliquer(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;

    // Working fields of one application: the weeks the week choice leaves, the values being filled.
    TDomaine Semaines{};
    TValeursPlaces* Valeurs = nullptr;

private:
    std::vector<std::uint32_t> copies_; // kept, so that a search does not allocate per course
};

// The weeks of Domaine that the alternation of a session's parent leaves out for the session: for a
// session of a parent that runs every week, the parent's potential weeks within Domaine and its
// calendar, restricted to the weeks B for a session of weeks A and to the weeks A for one of weeks B;
// empty for any other course.
TDomaine SemainesHorsAlternanceSeances(const TArticleCours& Cours, const TDomaine& Domaine);

// Registers the three classes with the course sets.
void EnregistrerContraintesCoursPropres();
