// The keyed value maps of the engine: a value per record number (statistics of a resource, a tolerance,
// a preference, a set of courses) or per signed integer, held as sorted maps with copy-on-write storage
// (core/Conteneurs.h). An absent key reads as the value's default and is not created by the read; an
// iterator walks the pairs as they were when it was made.
//
//   map                              value                         value order (value index)
//   WinMappingCardinalStats          TypeStatistiquesRessource     none: never kept
//   MappingCardinalDouble            double                        numeric
//   MappingCardinalInteger           32-bit signed                 signed
//   MappingCardinalEnsembleCardinal  EnsembleCardinal              count first, then element by element
//   MappingIntegerInteger            32-bit signed (signed keys)   signed
//
// Record-number keys compare unsigned. The last three maps and their iterators are the core's.
#pragma once
#include "core/Conteneurs.h"

#include <cstdint>

// The statistics of one resource over a week set (all zero when cleared): the figures the statistics
// engine measures and caches per resource.
struct TypeStatistiquesRessource {
    std::uint32_t NombreTrous = 0;
    std::uint32_t TrousCourts = 0;       // at most half an hour
    std::uint32_t TrousMoyens = 0;       // more than half an hour, up to one hour
    std::uint32_t TrousLongs = 0;        // more than one hour
    std::uint32_t PlacesTrousHeures = 0; // gap places as whole hours
    std::uint32_t PlacesTrousReste = 0;  // and the remaining places
    std::uint32_t TrousPlusDemiHeure = 0;
    std::uint32_t NombreSemaines = 0;
    std::uint32_t CoursIsoles = 0;
    std::uint32_t PlacesPerdues = 0;
    std::uint32_t DemiJourneesLibres = 0;
    std::uint32_t JoursLibres = 0;
    std::int32_t EcartSemainesAB = 0;
    double AmplitudeMoyenne = 0.0;
    double AmplitudeEcartType = 0.0;
    double DebutMoyen = 0.0;
    double DebutEcartType = 0.0;
    double FinMoyenne = 0.0;
    double FinEcartType = 0.0;
    double JourMoyen = 0.0;
    double JourEcartType = 0.0;
    std::uint32_t TrousExcedentaires = 0;

    friend bool operator==(const TypeStatistiquesRessource&, const TypeStatistiquesRessource&) = default;
};

// Statistics have no order: two values always compare equal, so a value index could only keep the key
// order. The statistics map never keeps one.
template <> struct TOrdre<TypeStatistiquesRessource> {
    static int Comparer(const TypeStatistiquesRessource&, const TypeStatistiquesRessource&) { return 0; }
};

class WinMappingCardinalStats : public TMapping<std::uint32_t, TypeStatistiquesRessource> {
public:
    WinMappingCardinalStats() : TMapping(false) {}
    // The flag is ignored: the statistics are not ordered.
    void Initialiser(bool /*avecIndexValeurs*/) { TMapping::Initialiser(false); }
};
