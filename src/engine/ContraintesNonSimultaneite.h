// Non-simultaneity: a resource that takes one course at a time refuses every start of the course under
// test whose span meets another of its courses; a room group of several rooms counts, per place and
// week, the rooms the other courses take, and refuses the starts where the course would need more rooms
// than are left.
//
// The refusals name the other course (its parent for a session) as their cause; a locked other course
// gives DiagOccupeVerrouilleDure (49), a placed one DiagOccupe (47).
//
// Main thread only.
#pragma once
#include "engine/ContraintesCours.h"

#include <cstdint>
#include <functional>
#include <vector>

// Whether the open course window is handling that course (grid and course windows, mode 4): the course
// under test may then take exactly its place. Empty until the course window registers it: none is.
std::function<bool(std::uint32_t Cours)>& CoursManipuleParFenetre();

// A class, a class part, a teacher or a room of one simultaneous course.
bool EstRessourceOccupationUnique(TypeGenreRessource Genre, std::uint32_t Ressource);

class TContrainteNonSimultaneiteRessource : public TContrainteIndirecteCours {
public:
    using TContrainteIndirecteCours::TContrainteIndirecteCours;
    bool EstActive() const override;
    void Appliquer(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;
};

class TContrainteNonSimultaneiteGroupeDeSalles : public TContrainteIndirecteCours {
public:
    using TContrainteIndirecteCours::TContrainteIndirecteCours;
    bool EstActive() const override;
    void Initialiser(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;
    void Appliquer(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;
    void Terminer(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;

private:
    static std::size_t Case(std::uint32_t Place, int Semaine) {
        return std::size_t(Place) * 52 + std::size_t(Semaine - 1);
    }
    // Per place and week (Case): the rooms of the group still free, the kinds of the other courses met
    // there (bit 0: 47, bit 1: 49) and the first two of them as causes. Kept from one evaluation to the
    // next.
    std::vector<std::int32_t> comptes_;
    std::vector<std::uint8_t> occupations_;
    std::vector<std::uint32_t> genants_;
    bool toutRefuse_ = false;
    bool differe_ = false; // a parent course or a replacement: decided in Terminer
};

void EnregistrerContraintesNonSimultaneite();
