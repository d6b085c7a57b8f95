// The first constraint of a resource of the course under test (group 2 of a course set): the hard and
// soft unavailabilities and the wishes of the resource (those of the record that carries them: a class
// part's class, the outermost room group of a room), and the establishment's free half-days.
//
// In day-to-day management the replacement availabilities of the resource (kinds 3 and 4) make it
// available after all, on their weeks, where an unavailability would refuse the course.
//
// Main thread only.
#pragma once
#include "engine/ContraintesCours.h"

#include <cstdint>
#include <vector>

class TContrainteIndisponibilitesEtVoeuxRessource : public TContrainteCours {
public:
    TContrainteIndisponibilitesEtVoeuxRessource(TypeDiagnostics Diagnostics, TypeDiagnostic Genre,
                                                TContrainte* Parent, bool Quotidien);
    void Appliquer(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;

    bool Quotidien() const { return quotidien_; }
    // Per place of the week, the weeks the resource is available after all (day-to-day set only).
    std::vector<std::uint64_t> Disponibles;

private:
    bool quotidien_;
};

// The soft-unavailability kind of a resource kind: teachers 30, classes and class parts 29, rooms 31.
TypeDiagnostic DiagnosticIndisponibiliteSoupleDeGenre(TypeGenreRessource Genre);

void EnregistrerContraintesIndisponibilitesRessource();
