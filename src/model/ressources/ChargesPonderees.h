// The weighted loads of a class: each course counts its duration times its weight for the class (the
// largest pedagogical weight of the subjects it teaches the class), per week of the displayed period,
// per half-day and per day; the weekly check against the limits of the establishment, and the loads of
// one day with a course tried at a place (the grid footer).
//
// Loads are counted in weighted places; PlacesParHeurePoids turns them into weighted hours. Every
// computation works on the current base slot and the weeks of its displayed period.
#pragma once
#include <map>
#include <utility>
#include <vector>
#include "core/Domaine.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/WinRessource.h"

#include <array>
#include <cstdint>
#include <span>

// One value per week 1 to 52 (index 0 to 51).
using TValeursChargeHebdomadaire = std::array<std::int32_t, 52>;

struct TypeChargePoids {
    std::uint32_t Total = 0; // the largest weekly weighted load, in places
    bool Depasse = false;    // above the class's weekly limit
};

// Places in one hour of the base: one sequence (2 when the grid has none).
std::uint32_t PlacesParHeurePoids(const TypeInfosBase& infos);

// The end of the morning and the start of the afternoon of grid day `jour` for a class: with half-board
// the earlier end and the later start that its placed courses leave over weeks A and B, otherwise both
// the middle of the base's midday window.
void BornesDemiJourneesDeClasse(int jour, std::uint32_t classe, std::int32_t& finMatin,
                                std::int32_t& debutApresMidi);

// The weekly durations of the subjects of classes, by (class, subject), that the weights window shows.
using TDureesClasseMatiere = std::map<std::pair<std::uint32_t, std::uint32_t>, TypeDuree>;

// Adds the load of the course of course-resource relation `relation` (a class or a class part) on the
// weeks `semaines`: nothing for a parent course; duration x weight on the placed weeks of a placed
// course, on every week for an every-week course, else half the duration on weeks A and the rest on
// weeks B (additions bounded). With `durees`, each subject of the course that has a weight for the class
// also gets the course's duration x the share of `semaines` the relation covers (halved for a fortnight
// course).
void AjouterChargeDuCours(std::uint32_t relation, const TDomaine& semaines,
                          TValeursChargeHebdomadaire& valeurs, TDureesClasseMatiere* durees = nullptr);

// The weekly check of a class: the largest weekly load of the class and its parts (ordinary courses of
// the displayed weeks) against PlacesParHeure x (mornings x morning limit + afternoons x afternoon
// limit), kept to the day limit over its days (PoidsMax stands in for a limit of 0; without a day
// limit, twice PoidsMax a day); only the half-days where the class has a place it is not unavailable
// count.
// With `durees`, the class's durations there are computed again.
TypeChargePoids ChargePondereeHebdomadaireDeClasse(std::uint32_t classe, TDureesClasseMatiere* durees = nullptr);
// The class's weekly limit of that check, in weighted places.
std::int64_t LimitePondereeHebdomadaireDeClasse(std::uint32_t classe);


// Weighted places of the class's placed courses (not parents, not in `exclus`) inside places
// [debut, fin) of grid day `jour`, per week: each week gets the places inside x (weekly value div
// duration).
void ChargePondereeDeClasseSurPlages(std::uint32_t classe, std::int32_t debut, std::int32_t fin, int jour,
                                     std::span<const std::uint32_t> exclus,
                                     TValeursChargeHebdomadaire& valeurs);

// genre 0: the weekly loads (the week check's values); 1 the morning, 2 the afternoon, 3 the whole of
// grid day `jour` (nothing when the day is not open). Values zeroed first.
void ChargePondereeDeClasse(std::uint32_t classe, int jour, int genre, std::span<const std::uint32_t> exclus,
                            TValeursChargeHebdomadaire& valeurs);

// The morning, afternoon and day loads of the class of (genre, ressource) on grid day `jour` with the one
// course of `exclus` tried at `place` (of the day) on periodicity `periodicite` (a TypePeriodeCours; a
// parent's children at their own offsets, each with its own period when every week is asked), added to
// the class's own loads: the largest over `domaine`, in weighted hours rounded up, into PoidsMatin,
// PoidsApMidi and PoidsJournee. All zero for another kind or when `exclus` holds more than one course.
TypeInfoPoids ChargesPondereesDuJour(TypeGenreRessource genre, std::uint32_t ressource, int jour,
                                     const TDomaine& domaine, std::uint8_t periodicite, std::uint32_t place,
                                     std::span<const std::uint32_t> exclus);
