// The occupation of one resource over its year: for each week 1..52 and grid day 0..6, how many
// courses touch the morning, the midday break and the afternoon, the occupied, wished, softly and hardly
// unavailable places of the day, and the half-days holding one short course; with two running counters
// that score the comfort of the courses added. The statistics, the substitute search and the substitute
// evaluation read it; `TOccupationsRessources` keeps one per resource and rebuilds only those of the
// resources a move touches.
//
// The same module holds the search of related courses ("cousins"): from one resource, the resources
// linked to it and the course-resource relations of their courses over a week set.
//
// Everything reads the tables of the current base slot. Places of a day are 0..255 in the sets; a
// place above 255 is not stored. Weeks are 1..52.
#pragma once
#include "core/Domaine.h"
#include "model/ecole/WinRessource.h"
#include "model/semaines/SemainesPlaces.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <utility>
#include <vector>

using TEnsemblePlacesJour = std::bitset<256>;

// Segments of a day.
inline constexpr int SegmentMatin = 0;
inline constexpr int SegmentMidi = 1;
inline constexpr int SegmentApresMidi = 2;

// One week and day of a resource.
struct TypeOccupationJour {
    std::array<std::int32_t, 3>
        NombreCours{};                       // courses touching the morning, the midday break, the afternoon
    std::array<bool, 3> DemiJourneeLegere{}; // 0 and 2 only: one course, no midday, under two hours
    TEnsemblePlacesJour IndisponiblesDures;  // with the midday break of a day worked on both sides
    TEnsemblePlacesJour IndisponiblesSouples;
    TEnsemblePlacesJour Voeux;
    TEnsemblePlacesJour Occupees;

    bool SegmentOccupe(int segment) const { return NombreCours[std::size_t(segment)] > 0; }
    bool JourLibre() const { return Occupees.none(); }
    // The free morning and afternoon not ignored; 1 instead of 2 when both are free but the midday break
    // is touched.
    int NombreDemiJourneesLibres(bool ignorerMatin, bool ignorerApresMidi) const;
    TEnsemblePlacesJour PlacesIndisponiblesOuOccupees() const { return Occupees | IndisponiblesDures; }
};

// The program-wide switches that make readers leave a kind out (one for teachers, one for rooms, one for
// every other kind); what they mean belongs to the readers, which set them.
struct TOptionsSansPriseEnCompte {
    bool Professeurs = false;
    bool Salles = false;
    bool Autres = false;
};
TOptionsSansPriseEnCompte& OptionsSansPriseEnCompte();

class TOccupationRessource {
public:
    // Keeps the values and the day bounds of the current slot. With a resource that exists in its table:
    // a class part stands for its class; the availabilities are loaded, then every placed course of the
    // resource (parent courses left out) on Domaine ∩ relation weeks ∩ placed weeks. A resource that does
    // not exist leaves the object empty.
    TOccupationRessource(std::int32_t valeur, std::uint32_t ressource, TypeGenreRessource genre,
                         const TDomaine& domaine);
    virtual ~TOccupationRessource();
    TOccupationRessource(const TOccupationRessource&) = delete;
    TOccupationRessource& operator=(const TOccupationRessource&) = delete;

    // Zeroes every day, sets the kind and the resource (the current record of the kind's table when
    // ressource is empty) and SansPriseEnCompte from the kind's switch.
    void Reinitialiser(TypeGenreRessource genre, const std::uint32_t* ressource = nullptr);
    // The availability records that apply to the resource: kind 0 into Voeux, 1 into
    // IndisponiblesSouples, 2 into IndisponiblesDures, on their weeks ∩ Domaine.
    void ChargerDisponibilites();
    // A course on [premierePlace, dernierePlace] (week places of one day) on the weeks.
    void AjouterCours(std::uint32_t premierePlace, std::uint32_t dernierePlace, const TDomaine& semaines,
                      std::uint32_t cours);
    // The courses of the relations: only ordinary, placed courses that are not parents, on Domaine ∩
    // relation weeks ∩ placed weeks.
    void AjouterRelations(std::span<const std::uint32_t> relations);
    // The relations of the placed, non-parent courses of the resources related to this one on Domaine.
    void AjouterCoursCousins();

    // 52 × 3 bytes: byte (w - 1) × 3 + s has bit d set when segment s of day d of week w is touched.
    using TDemiJourneesOccupees = std::array<std::uint8_t, 52 * 3>;
    void DemiJourneesOccupees(const TDomaine& domaine, TDemiJourneesOccupees& resultat) const;
    void DemiJourneesOccupeesDomaine(TDemiJourneesOccupees& resultat) const;
    void CopierJour(int semaine, int jour, TypeOccupationJour& resultat) const {
        resultat = Jour(semaine, jour);
    }
    // Week 1..52, day 0..6 (std::out_of_range otherwise).
    const TypeOccupationJour& Jour(int semaine, int jour) const;
    // The free, available places inside the worked segments of the day.
    int NombrePlacesTrous(const TypeOccupationJour& jour) const;

    std::uint32_t Ressource = 0;
    TypeGenreRessource Genre{};
    TDomaine Domaine{};
    std::int32_t Valeur = 0;
    std::int32_t DebutMatin = 0, FinMatin = 0, DebutMidi = 0, FinMidi = 0, DebutApresMidi = 0,
                 PlacesParJour = 0;
    bool SansPriseEnCompte = false;
    std::int32_t NombrePlacesCours = 0;
    std::int32_t Penibilite = 0;

protected:
    TypeOccupationJour& JourModifiable(int semaine, int jour);

private:
    std::vector<TypeOccupationJour> jours_; // 52 × 7, week-major
    std::int32_t placesParHeure_ = 1;
    bool pauseMidi_ = false;          // the base's half-board is on
    std::uint8_t joursPauseMidi_ = 0; // grid days with a midday break
};

// The resource evaluator of the absences subsystem adds its scores to the occupation.
class TEvaluationRessource : public TOccupationRessource {
public:
    using TOccupationRessource::TOccupationRessource;
};

// ---- Related courses ----

// The week set a relation is judged on: (search weeks ∩ relation weeks) ∪ the search weeks outside the
// potential weeks of the course under test.
using TFiltreCousin = std::function<bool(std::uint32_t relation, const TDomaine& semaines)>;
// Filters on the relation's course: not a parent course, placed, its placed weeks meet the set; not a
// parent course, its potential weeks meet the set; not a child course, its potential weeks meet the set.
bool FiltreCoursPlaceDansDomaine(std::uint32_t relation, const TDomaine& semaines);
bool FiltreCoursPotentielDansDomaine(std::uint32_t relation, const TDomaine& semaines);
bool FiltreCoursPotentielNonFils(std::uint32_t relation, const TDomaine& semaines);

struct TRechercheCousins {
    TDomaine Domaine{};
    std::uint32_t CoursTeste = 0; // its potential weeks bound the weeks judged (0: none)
    bool SallesParGroupe = false; // a room brings the rooms of its group
    TFiltreCousin Filtre;         // every relation when empty
    // Called for each relation the filter accepts; true stops the search.
    std::function<bool(std::uint32_t relation)> Rappel;

    // Walks the relations of the resources related to (genre, ressource), groups left out; false when
    // the resource does not exist or nothing stopped the walk.
    bool Rechercher(TypeGenreRessource genre, std::uint32_t ressource) const;
};

// The relations accepted, as a sorted set without duplicates.
std::vector<std::uint32_t> RechercherCousins(TypeGenreRessource genre, std::uint32_t ressource,
                                             const TDomaine& domaine, const TFiltreCousin& filtre,
                                             std::uint32_t coursTeste = 0, bool sallesParGroupe = false);

// Per resource kind (0..4): related resource -> the union of the weeks (search weeks ∩ relation weeks) of
// its relations the filter accepts. With seulementListees, only the resources already keys of their
// kind's association gain weeks; the others are left out.
using TAssociationsCousins = std::array<TAssociationCardinalDomaine, 5>;
void AccumulerCousins(TypeGenreRessource genre, std::uint32_t ressource, const TDomaine& domaine,
                      const TFiltreCousin& filtre, TAssociationsCousins& associations, bool seulementListees,
                      std::uint32_t coursTeste = 0, bool sallesParGroupe = false);

// ---- One occupation per resource, rebuilt only where a move touched ----

class TOccupationsRessources {
public:
    explicit TOccupationsRessources(const TDomaine& domaine) : domaine_(domaine) {}

    // The occupation of the resource (a class part's is its class's), built on first use.
    const TOccupationRessource& Occupation(TypeGenreRessource genre, std::uint32_t ressource);
    // Forget the occupations of the resources the course and, for a parent, its children have (any
    // week): the next read rebuilds them.
    void InvaliderCours(std::uint32_t cours);
    void InvaliderRessource(TypeGenreRessource genre, std::uint32_t ressource);
    void Vider() { occupations_.clear(); }
    bool EstConstruite(TypeGenreRessource genre, std::uint32_t ressource) const;

private:
    static std::pair<std::uint8_t, std::uint32_t> ClefOccupation(TypeGenreRessource genre,
                                                                 std::uint32_t ressource);
    TDomaine domaine_;
    std::map<std::pair<std::uint8_t, std::uint32_t>, std::unique_ptr<TOccupationRessource>> occupations_;
};
