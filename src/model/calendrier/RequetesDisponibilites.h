// Queries over the availabilities of a base: walks over the availabilities of a record or of a
// resource, per-place marks, per-place and per-day week sets, place tests.
//
// The queries never change a record. A week set "meets" another when they share a week of 1..52. A
// range is clamped to the grid before it indexes a per-place array, so that a record written out of
// bounds between two loads cannot reach past the arrays.
#pragma once
#include "core/Domaine.h"
#include "model/calendrier/WinDisponibilite.h"
#include "model/semaines/SemainesPlaces.h"

#include <cstdint>
#include <functional>
#include <vector>

// Bits of the per-place values (a number in the low 24 bits, flags above).
inline constexpr std::uint32_t BitPlace24 = 1u << 24;
inline constexpr std::uint32_t BitPlace25 = 1u << 25;
inline constexpr std::uint32_t BitPlace26 = 1u << 26;
inline constexpr std::uint32_t BitPlace27 = 1u << 27;
inline constexpr std::uint32_t BitPlace28 = 1u << 28;
inline constexpr std::uint32_t BitPlace29 = 1u << 29;
inline constexpr std::uint32_t BitPlace30 = 1u << 30;

// One value per grid place for weeks A and one for weeks B.
struct TValeursPlacesAB {
    std::vector<std::uint32_t> A, B;
    explicit TValeursPlacesAB(std::size_t places = 0) : A(places, 0), B(places, 0) {}
};

// The action of a walk: true stops it. The walk has listed its records first, so the action may change
// or delete the current one.
using TActionDisponibilite = std::function<bool(std::uint32_t Numero, const TArticleDisponibilite& Article)>;

// The availabilities of (genre, numero) of kind genreDispo (every kind when negative) meeting domaine
// (any when tousDomaines), in index order. Answers the value that stopped it (false at the end).
bool ParcourirDisponibilitesDArticle(TNetDisponibilite& t, TypeGenreArticleDispo genre, std::uint32_t numero,
                                     int genreDispo, const TDomaine& domaine, bool tousDomaines,
                                     const TActionDisponibilite& action);
// The availabilities that apply to a resource of any kind: a class part's class's, the outermost room
// group's for a room in a group, a group's components' when avecComposantes (none otherwise).
bool ParcourirDisponibilitesDeRessource(TNetDisponibilite& t, TypeGenreRessource genre, std::uint32_t numero,
                                        int genreDispo, bool avecComposantes, const TDomaine& domaine,
                                        bool tousDomaines, const TActionDisponibilite& action);
// The record numbers of every kind, in walk order.
std::vector<std::uint32_t> ListerDisponibilites(TNetDisponibilite& t, TypeGenreArticleDispo genre,
                                                std::uint32_t numero, const TDomaine& domaine,
                                                bool tousDomaines);

// Bit 28 (wish), 29 (soft) or 30 (hard): the last of the kinds 0..2 found holding the place on that
// week; replacement priorities add nothing. 0 when none.
std::uint32_t BitDisponibiliteEnPlace(TNetDisponibilite& t, TypeGenreRessource genre, std::uint32_t numero,
                                      int semaine, std::uint32_t place);
// The union over the weeks 1..55 of domaine.
std::uint32_t BitsDisponibilitesEnPlaceSurDomaine(TNetDisponibilite& t, TypeGenreRessource genre,
                                                  std::uint32_t numero, std::uint32_t place,
                                                  const TDomaine& domaine);
// An availability of kind 2, 3 or 4 (1 to 4 with avecSouples) meeting domaine holds the place.
bool RessourceIndisponibleEnPlace(TNetDisponibilite& t, TypeGenreRessource genre, std::uint32_t numero,
                                  const TDomaine& domaine, bool avecSouples, std::uint32_t place);
// A hard unavailability of the course, on any week, holds the place.
bool CoursIndisponibleEnPlace(TNetDisponibilite& t, std::uint32_t cours, std::uint32_t place);

// The resource view of one availability over the computation's weeks: for weeks A into the first
// array, weeks B into the second, the kind's bit (28, 29, 30, 26, 25) on each place of its range, with
// bit 27 (kinds 0..2) or 24 (kinds 3, 4) when it holds every week of that half.
void MarquerDisponibiliteCourante(const TNetDisponibilite& t, const TArticleDisponibilite& article,
                                  const TDomaine& semaines, TValeursPlacesAB& valeurs);
// The same for every availability of the record that carries a resource's.
void MarquerDisponibilitesDeRessource(TNetDisponibilite& t, TypeGenreRessource genre, std::uint32_t numero,
                                      const TDomaine& semaines, TValeursPlacesAB& valeurs);
// The course view (of the parent for a child course): bits 29 wish, 30 hard, 25 soft; with marquer the
// values are replaced and marked by bit 26, bit 24 on the half the course's week choice excludes.
void MarquerDisponibilitesDeCours(TNetDisponibilite& t, std::uint32_t cours, TValeursPlacesAB& valeurs,
                                  const TDomaine& domaine, bool marquer);
// Bit 27 soft, bit 28 hard, from the first array into both, over the record's own availabilities.
void MarquerIndisponibilitesDeRessource(TNetDisponibilite& t, TypeGenreRessource genre, std::uint32_t numero,
                                        const TDomaine& domaine, TValeursPlacesAB& valeurs);

// Per place: the weeks (within domaine) a hard unavailability of the course holds it.
TTableauDomaine SemainesIndisponiblesParPlaceDeCours(TNetDisponibilite& t, std::uint32_t cours,
                                                     const TDomaine& domaine);
// Per place: the weeks hard and soft unavailabilities of the resource hold it.
TTableauDomaine SemainesIndisponiblesParPlaceDeRessource(TNetDisponibilite& t, TypeGenreRessource genre,
                                                         std::uint32_t numero, const TDomaine& domaine);
// Per grid day: the weeks of domaine (1..55) on which the day has `duree` consecutive places free.
TTableauDomaine SemainesPossiblesParJour(const TTableauDomaine& indispos, const TDomaine& domaine,
                                         std::uint32_t duree, const TypeInfosBase& infos);
TTableauDomaine SemainesPossiblesParJourDeCours(TNetDisponibilite& t, std::uint32_t cours,
                                                const TDomaine& domaine);
TTableauDomaine SemainesPossiblesParJourDeRessource(TNetDisponibilite& t, TypeGenreRessource genre,
                                                    std::uint32_t numero, const TDomaine& domaine,
                                                    std::uint32_t duree);

// When a class changes calendar: whether that availability goes (never a course's).
bool EstAEffacerPourCalendrier(TNetDisponibilite& t, const TArticleDisponibilite& article,
                               std::uint32_t calendrier);

// An existing range [A, B] and a new one [C, D] that overlap, cut in three: before, common, after
// (Debut -1 when a part is empty).
struct TPlage {
    std::int64_t Debut = -1, Fin = -1;
    bool operator==(const TPlage&) const = default;
};
struct TDecoupagePlages {
    TPlage Avant, Commun, Apres;
    bool AvantAncien = false; // the part before comes from the existing range
    bool ApresAncien = false; // the part after comes from the existing range
};
TDecoupagePlages DecouperPlages(std::int64_t A, std::int64_t B, std::int64_t C, std::int64_t D);
