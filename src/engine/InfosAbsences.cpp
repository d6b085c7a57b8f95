#include "engine/InfosAbsences.h"

#include "model/ecole/InfosBase.h"
#include "model/semaines/SemainesPlaces.h"

#include <algorithm>

TBornesAbsence& BornesAbsence() {
    static TBornesAbsence bornes;
    return bornes;
}

void TInfosAbsences::FinDeDemiJournee(std::int32_t Debut, std::int32_t& Fin, bool& ApresMidi) const {
    const TypeInfosBase& infos = InfosGrille();
    const auto ppj = std::int32_t(std::max<std::uint32_t>(infos.PlacesParJour, 1));
    const std::int32_t p = ((Debut % ppj) + ppj) % ppj;
    const std::int32_t debutJour = Debut - p;
    if (p < std::int32_t(infos.DemiPension.FinMatinee)) {
        Fin = debutJour + std::int32_t(infos.DemiPension.DebutApresMidi) - 1;
        ApresMidi = false;
    } else {
        Fin = debutJour + ppj - 1;
        ApresMidi = true;
    }
    // A half-day never ends before it starts (an afternoon set at place 0 would walk in place forever).
    Fin = std::max(std::min(Fin, derniere_), Debut);
}

bool TInfosAbsences::PremiereDemiJournee(std::int32_t& Debut, std::int32_t& Fin, bool& ApresMidi) {
    std::int32_t premiere = 0;
    const TBornesAbsence& bornes = BornesAbsence();
    if (!bornes || !bornes(Absence, premiere, derniere_)) return false;
    Debut = premiere;
    FinDeDemiJournee(Debut, Fin, ApresMidi);
    // Absolute places run on over the seven days of each week: the place after is the next number.
    PlaceSuivante = Fin + 1;
    return true;
}

bool TInfosAbsences::DemiJourneeSuivante(std::int32_t& Debut, std::int32_t& Fin, bool& ApresMidi) {
    if (derniere_ < PlaceSuivante) return false;
    Debut = PlaceSuivante;
    FinDeDemiJournee(Debut, Fin, ApresMidi);
    PlaceSuivante = Fin + 1;
    return true;
}
