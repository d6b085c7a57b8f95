// What the rest of the program asks of a course's weeks: the weeks it really takes place on within a
// week set (its calendar's closed weeks removed, widened to its calendar's periods), how many working
// weeks that is, which alternation matches its weeks, whether it concerns a period, and the
// memory-only flags derived from these (`AlternanceAutomatique`, `DansDomaine`).
//
// The computations read course records of the base given; the only records they write are those
// memory-only flags. Alternations are compared by their frequency choice, never by their code.
#pragma once
#include "core/Domaine.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCoursRessource.h"

#include <cstdint>
#include <vector>

class INetBaseTables;

// The weeks closed in the calendar of that rank (its closed periods); rank 0 (no calendar): the weeks
// closed in any calendar. The provider of SemainesExcluesDeCalendrier().
TDomaine SemainesClotureesDeCalendrierDeRang(INetBaseTables& base, std::uint32_t rang);
// The same for a calendar by record number (0: no calendar).
TDomaine SemainesClotureesDeCalendrier(INetBaseTables& base, std::uint32_t calendrier);

// Effective weeks of course `cours` within `reference`: empty for a missing course; DomaineCours within
// the reference and weeks 1..52 for status 2, 3 or 4; otherwise DomainePotentiel within them (alone with
// `option` for a course that cannot be split), its calendar's closed weeks removed with
// `avecCalendrier`, widened to the whole periods of its calendar that it meets.
TDomaine DomaineEffectifDeCoursDans(INetBaseTables& base, std::uint32_t cours, const TDomaine& reference,
                                    bool option, bool avecCalendrier);
// The effective weeks within the displayed period's weeks.
TDomaine DomaineEffectifDeCours(INetBaseTables& base, std::uint32_t cours);
TDomaine DomaineEffectifDeCoursAvecReference(INetBaseTables& base, std::uint32_t cours,
                                             const TDomaine& reference, bool option = false);
// A missing course, or one without effective weeks in `domaine`.
bool EstCoursHorsDomaine(INetBaseTables& base, std::uint32_t cours, const TDomaine& domaine);

// Working weeks of `domaine` among the course's potential weeks, halved (rounded up) for a course that
// does not take place every week.
std::uint32_t NombreSemainesPotentielles(INetBaseTables& base, const TArticleCours& cours, const TDomaine& domaine);
// For a placed course, the working weeks of `domaine` among its placed weeks.
std::uint32_t NombreSemainesCours(INetBaseTables& base, const TArticleCours& cours, const TDomaine& domaine);

// The alternation whose frequencies match the course's week choice, among the alternations linked to
// its calendar (the blank alternation when none shares a frequency, or when `reference` is not the
// whole year for a course that is not weekly). An empty reference stands for the potential weeks.
std::uint32_t AlternanceDeduite(INetBaseTables& base, const TArticleCours& cours, const TDomaine& reference);
std::uint32_t AlternanceDeduiteDeCours(INetBaseTables& base, std::uint32_t cours, const TDomaine& reference);
std::uint32_t AlternanceDeduiteParDefaut(INetBaseTables& base, const TArticleCours& cours);
// The blank alternation for a missing course.
std::uint32_t AlternanceDeduiteDeNumero(INetBaseTables& base, std::uint32_t cours);
// Status 0 and the alternation derived with the empty reference is the course's own.
bool EstAlternanceAutomatique(INetBaseTables& base, const TArticleCours& cours);
// Every course's AlternanceAutomatique, then its DansDomaine for the displayed period (after a load).
void ActualiserAlternancesAutomatiques(INetBaseTables& base);

// Whether course `cours` lies outside period `periode`: the period is not in its calendar, its effective
// weeks in the period are none or all holiday weeks, the period is closed, or (placed) it is not placed
// on them.
bool EstCoursHorsPeriode(INetBaseTables& base, std::uint32_t cours, std::uint32_t periode);
// Against the period shown (`DomainesDerives().PeriodeAffichee`).
bool EstCoursHorsPeriodeAffichee(INetBaseTables& base, std::uint32_t cours);
// The same for the family: a child answers for its parent, a parent is inside when one child is.
bool EstCoursHorsPeriodeFamille(INetBaseTables& base, std::uint32_t cours, std::uint32_t periode);

// DansDomaine of a course (a child through its parent, a placed parent the OR of its children) against
// the period; every course of status 0 for the second form.
void ActualiserDansDomaineCours(INetBaseTables& base, std::uint32_t cours, std::uint32_t periode);
void ActualiserCoursDansDomaine(INetBaseTables& base, std::uint32_t periode);

// False for a course of status other than 0.
bool CalendrierAvecSemainesExclues(INetBaseTables& base, const TArticleCours& cours);
bool SemainesPotentiellesToutesExclues(INetBaseTables& base, const TArticleCours& cours, const TDomaine& domaine);
bool SansSemainePotentielleDans(const TArticleCours& cours, const TDomaine& domaine);

// Two teacher relations of the course share a week.
bool ProfesseursSeChevauchent(INetBaseTables& base, std::uint32_t cours);
// Removes from `domaine` the weeks of each relation of that kind of the course: false as soon as nothing
// is left, true when weeks remain after the last relation (also when there is none).
bool RelationsNeCouvrentPas(INetBaseTables& base, TypeGenreRessource genre, TDomaine& domaine, std::uint32_t cours);
// Some potential week of the course has neither a class nor a class-part relation.
bool SemainesSansClasseNiPartie(INetBaseTables& base, std::uint32_t cours);
// The potential weeks meet `domaine` without holding all of it, or a relation of the course does.
bool RecouvrementPartiel(INetBaseTables& base, std::uint32_t cours, const TDomaine& domaine);
// A child answers for its parent; a parent when one of its children or itself does.
bool RecouvrementPartielFamille(INetBaseTables& base, std::uint32_t cours, const TDomaine& domaine);

// The week set is a union of whole periods of the calendar (weeks 1..52 count as whole).
bool EstFaitDePeriodesEntieres(INetBaseTables& base, const TDomaine& domaine, std::uint32_t calendrier);
// With a calendar (not 0), the potential weeks are not whole periods of it; or the weeks of one of the
// course's relations are not whole periods of the course's calendar. False for status other than 0.
bool PeriodesNonEntieres(INetBaseTables& base, std::uint32_t cours, std::uint32_t calendrier);
// The course, its parent (for a child) or its children (for a parent).
bool PeriodesNonEntieresFamille(INetBaseTables& base, std::uint32_t cours, std::uint32_t calendrier);
// Its negation; true for a course of another status.
bool PeriodesEntieresFamille(INetBaseTables& base, std::uint32_t cours, std::uint32_t calendrier);

// Why a course may not be taught in co-teaching on `domaine` (empty: it may).
inline constexpr std::uint8_t CoEnseignementMoinsDeDeuxProfesseurs = 0x01;
inline constexpr std::uint8_t CoEnseignementCoursPere = 0x02;
inline constexpr std::uint8_t CoEnseignementCoursFils = 0x04;
inline constexpr std::uint8_t CoEnseignementModeRepartition = 0x08;
inline constexpr std::uint8_t CoEnseignementRecouvrementPartiel = 0x10;
inline constexpr std::uint8_t CoEnseignementRelationAvecPrecision = 0x20;
inline constexpr std::uint8_t CoEnseignementStatut = 0x40;
std::uint8_t DiagnosticCoEnseignement(INetBaseTables& base, std::uint32_t cours, const TDomaine& domaine);
bool EstCoursEnCoEnseignementPossible(INetBaseTables& base, std::uint32_t cours, const TDomaine& domaine);
// None of the reasons 0x01, 0x02, 0x04, 0x10, 0x40 (the others do not forbid it).
bool CoEnseignementAutorise(INetBaseTables& base, std::uint32_t cours, const TDomaine& domaine,
                            std::uint8_t& raisons);
// The courses of the list allowed co-teaching on their effective weeks.
std::uint32_t NombreCoursCoEnseignementAutorise(INetBaseTables& base, const std::vector<std::uint32_t>& cours);

// The course's potential weeks cut by its calendar's periods and by its resources' relations (rooms only
// with `avecSalles`): its potential weeks alone when nothing cuts them; otherwise the runs of
// consecutive weeks of the pieces wholly covered by relations.
std::vector<TDomaine> DomainesDuCoursParPeriodes(INetBaseTables& base, std::uint32_t cours, bool avecSalles);

// How far the card of course `cours` may be stretched on a grid (current base slot): the largest Duree
// it may reach when it grows (`agrandir`) toward earlier places (`direction` < 0) or later ones (> 0),
// the smallest when it shrinks. Growing stops at the first place where one of its resources (with the
// resources linked to them) is taken beyond its occurrences on the course's weeks and parities, is
// refused by its availabilities (`avecDisponibilites`) or, counting week by week (`parSemaine`, or a
// course of status 2, 3 or 4), where a teacher is absent in the course's first week. A parent shrinks
// down to its children unless `filsLibres`.
std::uint32_t LimiteRedimensionnementCours(INetBaseTables& base, std::uint32_t cours, int direction, bool agrandir,
                                           bool avecDisponibilites, bool filsLibres, bool parSemaine);

// For a parent: after shifting by `decalage`, a child would start before 0 or end after `limite`.
bool EnfantsHorsLimites(INetBaseTables& base, std::uint32_t cours, std::int32_t limite, std::int32_t decalage);

// The courses of status 0 of calendar `calendrier` whose potential weeks meet `domaine` (only those whose
// AlternanceAutomatique is set, with `seulementAutomatiques`) take the alternation derived from their
// weeks. Written through the guarded timetable access, all or nothing.
IResultat AppliquerAlternancesDeduites(INetBaseTables& base, const TDomaine& domaine, std::uint32_t calendrier,
                                       bool seulementAutomatiques);
// For a built-in annual alternation (H, Q, Q1, Q2, found by role): every course of status 0 over the whole
// year whose AlternanceAutomatique is set, whose alternation is the blank one and whose periodicity is
// the alternation's (every week, fortnight, weeks A, weeks B) takes it. Nothing for another alternation.
IResultat AppliquerAlternanceNommee(INetBaseTables& base, std::uint32_t alternance);

// The ordinary courses (status 0) of calendar `calendrier` placed on exactly `domaineCours` whose
// alternation is `ancienne` take `nouvelle`, through the guarded access, all or nothing.
IResultat ChangerAlternanceDesCours(INetBaseTables& base, std::uint32_t calendrier, const TDomaine& domaineCours,
                                    std::uint32_t ancienne, std::uint32_t nouvelle);

// Fills the hooks the timetable side asks of this area (derived alternation, closed weeks of calendars).
void EnregistrerDomainesCours();
