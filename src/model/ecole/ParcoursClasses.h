// Questions about the classes of a base beyond one class record: walks of the classes selected by one
// field, collections of their numbers, head counts, the usage mask of a class, and the propagation of
// a calendar change to the classes that must keep the same calendar. The only change made goes
// through a class order.
//
// The answers that need tables of other modules (students, groups, courses, availabilities, the usage
// tests) come from TServicesParcoursClasses, which those modules fill; until then the neutral answer
// given in the comment holds.
#pragma once
#include "core/TableauIndices.h"
#include "model/ecole/WinClasse.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

struct TServicesParcoursClasses {
    // The head count computed from the class's students; 0.
    std::function<std::uint32_t(INetBaseTables&, std::uint32_t)> EffectifCalcule;
    // Usage tests by bit (see UtilisationsClasseCourante): the class has at least one record of that
    // kind; an empty test answers false. Bit 0 (the default class) and bit 5 (never) are not asked.
    std::array<std::function<bool(INetBaseTables&, std::uint32_t)>, 32> Utilisations;
    // The groups that have as a component the class or one of its class parts; none.
    std::function<std::vector<std::uint32_t>(INetBaseTables&, std::uint32_t)> GroupesDeClasse;
    // The classes that are components of a group, directly or through one of their class parts; none.
    std::function<std::vector<std::uint32_t>(INetBaseTables&, std::uint32_t)> ClassesDuGroupe;
    // The classes that share a course (course status 0) with the class or its parts; none.
    std::function<std::vector<std::uint32_t>(INetBaseTables&, std::uint32_t)> ClassesParCoursCommuns;
    // Some course of the class's linked resources would change weeks under that calendar; false.
    std::function<bool(INetBaseTables&, std::uint32_t, std::uint32_t)> ChangementCalendrierBloque;
    // The class's availability records depend on that calendar; false.
    std::function<bool(INetBaseTables&, std::uint32_t, std::uint32_t)> DisponibilitesDependent;
    // The calendar of rank 1; the first calendar record in creation order.
    std::function<std::uint32_t(INetBaseTables&)> CalendrierDeRang1;
};
TServicesParcoursClasses& ServicesParcoursClasses();
void ReinitialiserServicesParcoursClasses();

// ---- Head count ----
std::uint32_t EffectifSaisiDeClasse(const TNetClasse& table, std::uint32_t numero);
std::uint32_t EffectifCalculeDeClasse(TNetClasse& table, std::uint32_t numero);
// The stored head count when not 0, else the computed one.
std::uint32_t EffectifDeClasse(TNetClasse& table, std::uint32_t numero);

// ---- Walks ----
// The action runs with the class current and answers true to stop; the walk answers true when an
// action stopped it and leaves the current record as it found it. Index 0 is the creation order
// (the ident index), index 2 the name order.
using TActionClasse = std::function<bool(std::uint32_t numero)>;
bool ParcourirClasses(TNetClasse& table, int numIndex, const TActionClasse& action);
bool ParcourirClassesDeCalendrier(TNetClasse& table, std::uint32_t calendrier, const TActionClasse& action);
bool ParcourirClassesDeNiveau(TNetClasse& table, std::uint32_t niveau, const TActionClasse& action,
                              int numIndex = 0);
bool ParcourirClassesDeProfPrincipal(TNetClasse& table, std::uint32_t professeur,
                                     const TActionClasse& action);
bool ParcourirClassesDeProfPrincipal2(TNetClasse& table, std::uint32_t professeur,
                                      const TActionClasse& action);
// Either main teacher; in name order.
bool ParcourirClassesDeProfsPrincipaux(TNetClasse& table, std::uint32_t professeur,
                                       const TActionClasse& action);
bool ParcourirClassesDeDivisionGEP(TNetClasse& table, std::uint32_t division, const TActionClasse& action);
std::uint32_t NombreDeClassesDeProfPrincipal(TNetClasse& table, std::uint32_t professeur);
std::uint32_t NombreDeClassesDeProfPrincipal2(TNetClasse& table, std::uint32_t professeur);
// The twins that take the current record of NIVEAU, PROFESSEUR or DIVISIONGEP as the value (nothing
// walked, 0 counted, when that table is absent).
bool ParcourirClassesDuNiveauCourant(TNetClasse& table, const TActionClasse& action);
bool ParcourirClassesDuProfPrincipalCourant(TNetClasse& table, const TActionClasse& action);
bool ParcourirClassesDuProfPrincipal2Courant(TNetClasse& table, const TActionClasse& action);
bool ParcourirClassesDuProfsPrincipauxCourant(TNetClasse& table, const TActionClasse& action);
bool ParcourirClassesDeLaDivisionGEPCourante(TNetClasse& table, const TActionClasse& action);
std::uint32_t NombreDeClassesDuProfPrincipalCourant(TNetClasse& table);
std::uint32_t NombreDeClassesDuProfPrincipal2Courant(TNetClasse& table);

// ---- Filters on the current class ----
bool ClasseCouranteDeCalendrier(TNetClasse& table, std::uint32_t calendrier);
bool ClasseCouranteDeNiveau(TNetClasse& table, std::uint32_t niveau);
bool ClasseCouranteDeProfPrincipal(TNetClasse& table, std::uint32_t professeur);
bool ClasseCouranteDeProfPrincipal2(TNetClasse& table, std::uint32_t professeur);
bool ClasseCouranteDeProfsPrincipaux(TNetClasse& table, std::uint32_t professeur);
bool ClasseCouranteDeDivisionGEP(TNetClasse& table, std::uint32_t division);
bool ClasseCouranteDEtablissement(TNetClasse& table, std::uint32_t etablissement);

// ---- Collectors (the array emptied, then the selected classes in walk order; the count answered) ----
std::uint32_t TableauClassesDeCalendrier(TNetClasse& table, std::uint32_t calendrier,
                                         TArrayOfNumero& tableau);
std::uint32_t TableauClassesDeNiveau(TNetClasse& table, std::uint32_t niveau, TArrayOfNumero& tableau);
std::uint32_t TableauClassesDeProfPrincipal(TNetClasse& table, std::uint32_t professeur,
                                            TArrayOfNumero& tableau);
std::uint32_t TableauClassesDeProfPrincipal2(TNetClasse& table, std::uint32_t professeur,
                                             TArrayOfNumero& tableau);
std::uint32_t TableauClassesDeDivisionGEP(TNetClasse& table, std::uint32_t division, TArrayOfNumero& tableau);
// The classes of that level in creation order; every class when `niveau` is 0.
void EnsembleClassesDeNiveau(TNetClasse& table, std::uint32_t niveau, TypeTableauIndices& ensemble);
// Walk actions on the current class (both answer false): its position in name order (index 2) appended;
// the largest Niveau met kept in `niveauMax`.
bool AjouterRangClasseCourante(TNetClasse& table, TArrayOfNumero& tableau);
bool NiveauMaxClasseCourante(TNetClasse& table, std::uint32_t& niveauMax);
// Inserts the current class's first then second main teacher, skipping the default teacher; nothing
// when the first one is the default teacher.
void AjouterProfsPrincipauxClasseCourante(TNetClasse& table, TypeTableauIndices& indices);

// ---- Usage ----
// Bits: 0 default class, 1 subject constraints, 2 availabilities, 3 class parts, 4 partitions, 6
// flexibility relations, 7 class-subject relations, 8 class-MEF relations, 9 meeting sessions, 10
// courses of status 0, 11 courses of status 1, 12 group memberships, 13 students, 14 meetings, 15 a
// partition in use, 16 a class part in use, 17 violations, 18 room-group priorities, 19 resource
// modifications, 20 publications. Bit 5 is never set.
std::uint32_t UtilisationsClasseCourante(TNetClasse& table, std::uint32_t demandes);
// The last mask computed by UtilisationsClasseCourante (0 at start).
std::uint32_t DerniereUtilisationClasse();

// ---- Calendar change ----
struct TPropagationCalendrier {
    bool Possible = true;
    bool DisponibilitesTouchees = false;
    std::vector<std::uint32_t> Liees;
    std::vector<std::uint32_t> Bloquantes;
    std::vector<std::uint32_t> Supplementaires; // filled by the caller
};
void InitialiserPropagationCalendrier(TPropagationCalendrier& p);
bool ChangementCalendrierBloque(TNetClasse& table, std::uint32_t classe, std::uint32_t calendrier);
void CollecterClassesLiees(TNetClasse& table, std::uint32_t calendrier, std::uint32_t classe,
                           TPropagationCalendrier& p);
void PreparerChangementCalendrier(TNetClasse& table, std::uint32_t calendrier, std::uint32_t classe,
                                  TPropagationCalendrier& p);
// Changes the calendar of the class, of its linked classes and of the further ones, whatever
// `Possible` says (the caller decides beforehand); the order's result.
IResultat ChangerCalendrierClasseEtLiees(TNetClasse& table, std::uint32_t classe, std::uint32_t calendrier);
// The classes linked with the class for a change to the calendar of rank 1.
void ClassesLieesAuChangementDeCalendrier(TNetClasse& table, std::uint32_t classe,
                                          TypeTableauIndices& indices);
