// The courses one absence of a resource meets, cut by half-day: the stretch of a course the absence
// covers (TInfosCoursSurAbsence) and the walk of an absence half-day by half-day (TInfosAbsences). The
// absences module reads the absence's first and last places; until it registers them
// (BornesAbsence), an absence reads as not found.
//
// Places here are absolute places: week place (7 days a week from the base's first day) + (week - 1) x
// 7 x PlacesParJour.
#pragma once
#include "core/Conteneurs.h"

#include <cstdint>
#include <functional>

class TInfosCoursSurAbsence {
public:
    TInfosCoursSurAbsence(std::uint32_t Debut, std::uint8_t Semaine, std::uint32_t NbPlaces)
        : Debut(Debut), NbPlaces(NbPlaces), Semaine(Semaine) {}
    // A (kind, record number) pair, kept sorted and without repeats.
    void AjouterRessource(const TGenreRessourceEtNumero& Ressource) { Ressources.Ajouter(Ressource); }

    std::uint32_t Debut;
    std::uint32_t NbPlaces;
    std::uint8_t Semaine;
    EnsembleGenreRessourceEtNumero Ressources;
};

// The first and last absolute places of an absence record; false when it cannot be read.
using TBornesAbsence =
    std::function<bool(std::uint32_t Absence, std::int32_t& Premiere, std::int32_t& Derniere)>;
TBornesAbsence& BornesAbsence();

class TInfosAbsences {
public:
    TInfosAbsences(std::uint32_t Absence, std::uint8_t Options, std::uint8_t Detail)
        : Absence(Absence), Options(Options), Detail(Detail) {}

    // The absence's first half-day: from its first place to the end of that morning (the place before
    // the afternoon) or afternoon (the last place of the day), never beyond the absence's end. False
    // when the absence cannot be read.
    bool PremiereDemiJournee(std::int32_t& Debut, std::int32_t& Fin, bool& ApresMidi);
    // The next one; false once the absence has ended.
    bool DemiJourneeSuivante(std::int32_t& Debut, std::int32_t& Fin, bool& ApresMidi);

    std::uint32_t Absence;
    std::int32_t PlaceSuivante = 0;
    std::uint8_t Options;
    std::uint8_t Detail;

private:
    void FinDeDemiJournee(std::int32_t Debut, std::int32_t& Fin, bool& ApresMidi) const;
    std::int32_t derniere_ = 0;
};
