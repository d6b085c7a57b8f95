// The occupation mask of one course: over the places of its run (or its first place only), week by
// week, whether the course occupies each place offset, which course is there (the course itself or,
// for a parent course, one of its child courses), how many of its relations with a chosen resource are
// there, and per week the first and last occupied offsets, the number of offsets taken and the summed
// pedagogical weight.
//
// A mask is built whole by its constructor from the current base slot, read, and dropped; it does not
// follow later changes. Building it reads copies of the records, so the cursors of COURS and
// RELATIONCOURSRESSOURCE are as the caller left them. It is built inside the placement engine's
// evaluations: everything lives in fixed per-week arrays (53 values) and one vector of place entries.
#pragma once
#include "core/Domaine.h"
#include "model/cours/WinCours.h"
#include "model/ecole/WinRessource.h"
#include "model/semaines/GenantsParPlace.h"

#include <cstdint>
#include <vector>

// One place offset of the mask.
struct TypePlaceMasque {
    TDomaine Domaine{};                // weeks in which the offset is occupied
    TFixedArrayOfTypeValeur Comptages; // per week, the relations counted at the offset
    TFixedArrayOfTypeValeur Occupants; // per week, the occupying course; 0 free; OccupantConflit: two
};

class TMasqueCours {
public:
    // Two different courses occupy the offset that week.
    static constexpr std::int32_t OccupantConflit = 2147483647;

    // RessourceOccupation (0: none) keeps only the relations whose resource shares occupation with it;
    // RessourceComptage (0: none) counts only the relations whose resource is it or lies inside it.
    // UnePlace describes offset 0 only. Domaine limits the weeks described.
    TMasqueCours(std::uint32_t Cours, std::uint32_t RessourceOccupation, std::uint32_t RessourceComptage,
                 TypeGenreRessource GenreOccupation, TypeGenreRessource GenreComptage, bool UnePlace,
                 const TDomaine& Domaine);

    // The weeks (within weeks 1..52) on which TMasqueCours(Cours, RessourceOccupation, 0, Genre, Genre,
    // UnePlace, Domaine) occupies at least one offset, found without building the mask (no counts,
    // occupants nor weights): the course evaluations ask it for every resource of the course under test.
    static TDomaine SemainesOccupees(std::uint32_t Cours, std::uint32_t RessourceOccupation,
                                     TypeGenreRessource Genre, bool UnePlace, const TDomaine& Domaine);

    std::uint32_t Cours = 0;
    std::uint32_t RessourceOccupation = 0;
    std::uint32_t RessourceComptage = 0;
    std::uint32_t NombrePlaces = 0;
    TypeGenreRessource GenreOccupation = TypeGenreRessource::Professeur;
    TypeGenreRessource GenreComptage = TypeGenreRessource::Professeur;
    // The course's potential weeks ∩ the weeks asked ∩ weeks 1..52.
    TDomaine Domaine{};
    std::vector<TypePlaceMasque> Places;
    TFixedArrayOfTypeValeur PoidsParSemaine;
    TFixedArrayOfTypeValeur NombreOccupations;
    TFixedArrayOfTypeValeur PremierePlace; // NombrePlaces on the weeks asked until an offset is taken
    TFixedArrayOfTypeValeur DernierePlace;
    bool EstCoursPere = false;
    bool PereEnSemaineAB = false;

    // Empty for an offset outside the mask.
    TDomaine DomainePlace(int Decalage) const;
    // 0 for an offset outside the mask.
    std::int32_t Comptage(std::uint8_t Semaine, int Decalage) const;
    std::int32_t OccupantPlace(std::uint8_t Semaine, int Decalage) const;
    // No offset is occupied in any week (true for a mask of no places).
    bool EstVide() const;
    // Places := { Decalage + i : offset i occupied that week }, values above 255 left out; a week above
    // 55 gives the empty set.
    void PlacesOccupeesEnSemaine(std::uint8_t Semaine, int Decalage, EnsemblePlaces& Places) const;

private:
    void TraiterCoursMasque(const TArticleCours& Article, std::uint32_t Numero);
    void TraiterRelationMasque(const TArticleCours& Article, std::uint32_t Numero, TypeGenreRessource Genre,
                               std::uint32_t Ressource, const TDomaine& Semaines);
    void MarquerPlace(const TDomaine& W, std::uint32_t Decalage, std::uint32_t CoursOccupant, std::int32_t Poids);
};

// For the council displays: the resources of a child course that other placed courses already take, at
// each place offset of its parent course. A and B (resized to the parent's Duree, then added to) count,
// per offset, in weeks A and in weeks B: for a resource of one occurrence, the courses of status 0 that
// use it there (the parent's own family, offsets from 0, while the parent is not placed); for a resource
// of several occurrences, 1 where its courses there and the child's own occurrences exceed them.
void CompterRessourcesOccupeesParPlace(std::uint32_t CoursFils, std::vector<std::int32_t>& A,
                                       std::vector<std::int32_t>& B);
