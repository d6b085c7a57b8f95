// Why a course has no place: a fixed sequence of tests over the course's weeks, each able to prove that
// no place exists for one kind of cause, on a map of impossible start places per week and day built from
// the course's duration and from the unavailabilities of the course and of its resources. The first cause
// found is recorded in the course's RaisonEchec.
//
// The tests: closed weeks (1), weeks on which no session of an every-week parent would run (10), a
// resource with no room left (2), range too short (3), the same-subject limits of a class (4, 5; nothing
// while the relaxations are in force), inter-class breaks (6), the teachers' guaranteed free days and
// half-days (7) and the half-board window (8).
//
// Reads the tables of the current base slot. Main thread only.
#pragma once
#include "core/Domaine.h"
#include "model/cours/WinCours.h"
#include "model/ecole/WinRessource.h"

#include <QtCore/QString>

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>

enum TypeRaisonEchec : std::uint8_t {
    RaisonIndeterminee = 0,
    RaisonDomaineCloture = 1,
    RaisonPasDePlace = 2,
    RaisonPlageTropPetite = 3,
    RaisonTropCoursMM = 4,
    RaisonTropDureeCoursMM = 5,
    RaisonPlageAvecInterclasse = 6,
    RaisonPasDePlaceAvecPlagesLibres = 7,
    RaisonPlageAvecDP = 8,
    RaisonAucuneSolution = 9,
    RaisonQuinzaineCoursFilsIncompatibleDomaine = 10,
    RaisonAEssayer = 11, // not a failure: the course goes back to APoser
};

// The reason's name; "?" for any other value (the value is masked with 0x7F first).
QString TexteRaisonEchec(std::uint8_t Raison);

struct TServicesRaisonEchec {
    // The base allows placing on the optional unavailabilities of that kind (teachers, rooms, every
    // other kind as classes). Unset: not allowed, so optional unavailabilities count.
    std::function<bool(TypeGenreRessource Genre)> PlacementSurIndisponibilitesOptionnelles;
};
TServicesRaisonEchec& ServicesRaisonEchec();
// The base's placement options answer PlacementSurIndisponibilitesOptionnelles: element 30 of the
// current base's OptionsOptimisation for teachers, 31 for rooms, 29 for every other kind. Idempotent;
// start-up.
void EnregistrerRaisonEchec();

// 100 x occupied places / available places of the resource on the weeks (the base's holiday weeks left
// out; a class part counts as its class); optional unavailabilities are not available unless
// SurIndisponibilitesOptionnelles. The largest value when nothing is available.
std::uint32_t TauxOccupationRessource(TypeGenreRessource Genre, std::uint32_t Ressource,
                                      bool SurIndisponibilitesOptionnelles, const TDomaine& Domaine);
// Domaine holds every week of the school year.
bool EstDomaineAnneeComplete(const TDomaine& Domaine);

class TRecherchePlace {
public:
    // Every start place that would run past the end of its day is impossible; unless
    // SansIndisponibilites, so are the starts that would meet an unavailability of the course or of one
    // of its resources (for a parent course, of each child course at its offset).
    TRecherchePlace(std::uint32_t NbPlacesJour, std::uint32_t Cours, const TDomaine& Domaine,
                    std::uint32_t NbJours, bool SansIndisponibilites);

    std::uint32_t NbPlacesJour = 0;
    std::uint32_t NbJours = 0;
    std::uint32_t Cours = 0;
    TDomaine Domaine{};

    // Places at or beyond NbPlacesJour are ignored.
    void MarquerPlace(int Semaine, int Jour, bool Marquer, std::uint32_t Place);
    void MarquerPlaceSurDomaine(const TDomaine& D, int Jour, bool Marquer, std::uint32_t Place);
    // Impossible in at least one week of D (false for an empty D).
    bool EstPlaceMarquee(const TDomaine& D, int Jour, std::uint32_t Place) const;
    // The days whose every place is impossible that week (bit d: day d).
    std::uint8_t JoursComplets(int Semaine) const;

    // Marks the starts that would meet the absolute places Debut..Fin on the weeks, for a course of
    // Duree places starting Decalage places before its run meets them.
    void MarquerIndisponibilite(std::uint32_t Debut, std::uint32_t Fin, const TDomaine& Semaines,
                                std::uint32_t Decalage, std::uint32_t Duree);

private:
    void MarquerIndisponibilitesDuCours(std::uint32_t Numero, std::uint32_t Decalage, std::uint32_t Duree);

    std::array<std::array<std::bitset<256>, 7>, 56> places_{};
    std::array<std::uint8_t, 56> joursComplets_{};
};

// For a parent course that runs every week: the weeks of Domaine, among the weeks it may take, on which
// none of its sessions would run (a session of weeks A runs on the base's weeks A, one of weeks B on its
// weeks B, a fortnightly one, or a volatile one of either fortnight, on both, an every-week one on every
// week). A week the parent would hold without any session does not agree with the fortnights of its
// sessions. Empty for any other course and for a parent without sessions.
TDomaine DomaineQuinzaineIncompatible(std::uint32_t Cours, const TDomaine& Domaine);

// The sequence of tests on the course over Domaine; true when no reason was found (Domaine is then the
// weeks left to try). Raison is the reason found.
bool ChercherRaisonSurDomaine(std::uint32_t Cours, TDomaine& Domaine, std::uint8_t& Raison);
// Finds the reason and records it on the course (a splittable course asked for the whole school year is
// searched period by period, in table order, and Domaine becomes the weeks of the first period left
// to try): none found gives 11 (back to APoser, reason 0, for a
// course not EnEchec), any other reason sets EnEchec with it. True when the course may be tried.
bool DeterminerRaisonEchec(std::uint32_t Cours, TDomaine& Domaine);
