// Small operations around the course table that the grids, the course windows, the engine and the
// exports call, on the current base slot: change one thing of a course through the timetable object,
// delete courses (all of them, only ordinary ones, substitutes left without resources, courses whose
// kinship disagrees with the relations), compare a parent with its children, and add up a course's
// teaching time. Every change is an order of the timetable object, with its notifications; each
// answers true when the order reports no refusal and no error, and a refused order changes nothing.
#pragma once
#include "core/Domaine.h"
#include "core/Duree.h"
#include "core/Resultat.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// ---- Changes through the timetable object ----
// The real distribution mode of the current course's root (the parent of a child) becomes 5
// (personalised): a child's duration was changed on a grid.
bool RendreRepartitionPersonnalisee();
// A parent becomes a simple course; false for any other course.
bool CoursPereEnSimple(std::uint32_t Numero);
// The course's subject (0 keeps it) and election modality (Option).
bool ModifierMatiereDeCours(std::uint32_t Cours, std::uint32_t Matiere, std::int32_t Option);
// The ordinary courses of the calendar move from the two former week sets to the new ones.
bool MettreAJourDomainesCours(std::uint32_t Calendrier, const TDomaine& Ancien1, const TDomaine& Nouveau1,
                              const TDomaine& Ancien2, const TDomaine& Nouveau2);
// The current course written again from itself.
bool RecrireCoursCourant();
// The current course of the slot duplicated on Domaine (without its rooms with SansSalles); the copy
// becomes current, and with MarquerRessources its resources on Domaine go to the resources to update.
bool DupliquerCoursCourant(int NumeroBase, const TDomaine& Domaine, bool MarquerRessources, bool SansSalles);
// An ordinary course's week choice set on Domaine, then the course, when placed, put back on the grid
// on Domaine with Periode (a child at its place in its parent, another course at its own place).
bool ModifierEnumEtReplacer(std::uint32_t Cours, std::uint8_t Periode, std::uint8_t ChoixSemaine,
                            const TDomaine& Domaine);
// The default printing of a course's sessions by teacher: 0 not a parent, 3 groups when every teacher
// relation carries a group name, 1 classes, 2 class parts.
std::uint8_t TypeImpressionSeancesParDefaut();
// Every parent course: printed as one block when its real distribution is simple and it has children
// outside the special class parts, and given its default session printing. False at the first refusal.
bool InitialiserImpressionCoursComplexes();

// Walk treatment on the current course of the slot, when it is placed: its placed weeks become Domaine
// ∩ its potential weeks (guarded course write), and the weeks it no longer holds are taken from its
// substitutes (their links narrowed or deleted) and from its cancellations (deleted when left empty).
// When nothing is left it is taken off the grid on the whole year instead (a substitute course through
// the per-week timetable, which deletes it). Then its DansDomaine (a child's on its parent) is computed
// again. All or nothing: the first failure undoes every change and is answered. Nil for a course that
// is not placed (nothing to do); TErreurArticleInexistant without a current course.
IResultat RestreindreCoursPlace(const TDomaine& Domaine);

// Under the compaction lock and one per-week update, each course of the list is split where its
// resources change: a week where a relation (teachers, groups, classes, parts; rooms with AvecSalles)
// starts or stops covering the course's potential weeks, within the school year, begins a new course
// from that week on (widened to whole periods of its calendar), from the last such week down. A
// refused split puts the course in Echecs and ends its work. False when some course failed.
bool FractionnerCoursAuxChangementsDeRessources(const std::vector<std::uint32_t>& Liste, bool AvecSalles,
                                                std::vector<std::uint32_t>& Echecs);

// Under the compaction lock, for each parent of the list and each of its teachers on its potential
// weeks, the children holding that teacher in turn: each is cut down to the first run of its places the
// previous ones leave free on its week parity (weeks A, B, or both), through the guarded course write;
// an ordinary child left with no free place is deleted afterwards. The first failure is answered.
IResultat SeparerFilsParProfesseur(const std::vector<std::uint32_t>& Liste);

// ---- Deletions ----
bool SupprimerCoursCourant();
// Always false: the council-course orders refuse their change when it is true.
bool EstCoursCourantProtege();
// The course made current, then deleted.
bool SupprimerCours(std::uint32_t Numero);
// The same, only for a course of status 0 (false, nothing done, for another one).
bool SupprimerCoursCourantSiNormal();
bool SupprimerCoursSiNormal(std::uint32_t Numero);
// Every substitute course (status 2, 3 or 4) placed on some week and left without any resource is
// deleted; false when one deletion failed.
bool SupprimerSubstitutsSansRessource();
// Walk callback on the current course: deleted when its kinship disagrees with the parent/child
// relations, or when it is a child with children of its own. Answers false (the walk goes on).
bool SupprimerCoursParenteIncoherente();

// ---- Parents and children ----
// A parent whose every child has its duration and its week parity; false for other courses.
bool FilsConformesAuPere(std::uint32_t Numero);

// A parent holds a resource (groups aside; rooms only with AvecSalles) that none of its children holds.
bool RessourcesDuPereHorsFils(std::uint32_t Cours, bool AvecSalles);
// The guarded relation writes and the distribution order keep bit 0 of a parent's InfosCours by
// RessourcesDuPereHorsFils, rooms counted.
void EnregistrerRessourcesDuPereHorsFils();
// The current course is a parent with resources outside its children (rooms counted when either flag
// is set); or, with TesterSemaines, every potential week of it is closed in its calendar.
bool CoursAAnomalie(bool TesterSemaines, bool AvecSalles);
// An extracted ordinary course has an anomaly (asked before a calculation).
bool CoursExtraitsAvecAnomalie(bool TesterSemaines);
// The group belongs to a child course whose parent does not hold it.
bool GroupeDansFilsHorsPere(std::uint32_t Groupe);
// For the root of the course when it is a parent on weeks A and B: the union over its week-A and week-B
// children of their potential weeks within Domaine and within the calendar's frequency periods, each on
// the weeks of the other parity (the weeks out of its alternation). Empty otherwise.
TDomaine DomaineFilsParFrequence(std::uint32_t Cours, const TDomaine& Domaine);
// For the current parent: for one of its teachers on Domaine, the lengths of the children holding that
// teacher (per week parity for a parent on weeks A and B) do not add up to the parent's.
bool ProfesseurNonCouvertParLesFils(const TDomaine& Domaine);

// ---- Establishments (bases holding several) ----
// The establishments of the course's distinct classes (directly or through class parts) on Domaine,
// ascending.
std::vector<std::uint32_t> EtablissementsDuCours(std::uint32_t Cours, const TDomaine& Domaine);
bool CoursDeLEtablissement(std::uint32_t Cours, std::uint32_t Etablissement);
// True when Filtrer is clear; else the test with the given or the current establishment.
bool CoursCourantDeLEtablissement(bool Filtrer, std::uint32_t Etablissement);
bool CoursCourantDeLEtablissementCourant(bool Filtrer);
bool CoursDeLEtablissementCourant(std::uint32_t Cours, bool Filtrer);

// ---- Resources of courses ----
// Course Autre holds one of the course's resources, or a resource linked to one of them, on some week of
// the year; groups do not count, rooms only with AvecSalles. False for a course 0 or missing.
bool CoursPartageantRessource(std::uint32_t Cours, std::uint32_t Autre, bool AvecSalles);
// The current course, unless in co-teaching, has more than one teacher, or more than one class or class
// part, on some week of Domaine.
bool PlusieursRessourcesParSemaine(const TDomaine& Domaine);
// The current course is a replacement (status 2) with more than one teacher on some week.
bool EstRemplacementMultiProfesseurs();
// A replacement course that the per-week timetable classifies with code 6 on the weeks.
bool EstRemplacementDeType6(std::uint32_t Cours, const TDomaine& Domaine);
// On some week and within the places Debut..Fin, a replacement course of code 6 holds the resource,
// with more than one resource of that kind.
bool RessourceRemplaceeSurPlages(std::uint32_t Debut, std::uint32_t Fin, std::uint8_t Genre,
                                 std::uint32_t Ressource);

// ---- Placement questions ----
// For an existing course of status 0: the overlap analyser (checks 399) finds nothing at that place,
// duration, weeks and week parity; false for any other course.
bool EstPlacementSansSuperposition(std::uint32_t Cours, std::uint32_t Place, std::uint32_t Duree,
                                   const TDomaine& Domaine, std::uint8_t Periode);
bool EstPlacementCourantSansSuperposition(std::uint32_t Place, std::uint32_t Duree, const TDomaine& Domaine,
                                          std::uint8_t Periode);
// A placed ordinary course that is not a child is taken off its placed weeks: true when it would
// overlap there (it stays off the grid) or its placement back at the same place is refused; otherwise it
// is placed back, locked as it was, and the answer is false. False for any other course, and when it
// could not be taken off.
bool EstCoursImpossibleARePlacer(std::uint32_t Numero);
// The courses of the list for which it holds, in list order.
std::vector<std::uint32_t> CoursImpossiblesARePlacer(const std::vector<std::uint32_t>& Liste);
// Status 0, placed, not a parent, and placed on every week of Domaine.
bool EstCoursNormalPlaceSurDe(std::uint32_t Numero, const TDomaine& Domaine);
bool EstCoursNormalPlaceSur(const TDomaine& Domaine);

// ---- Teaching time ----
TypeDuree DureeCoursCourant();
// Zero for a course that does not exist.
TypeDuree DureeDeCoursEnTypeDuree(std::uint32_t Cours);
// The duration prorated by the course's alternation over the school year.
TypeDuree DureeAnnuelleCoursCourant();
void AjouterDureeAnnuelle(TypeDuree& Total);
// The sum over the children for a parent, the course's own otherwise.
TypeDuree DureeAnnuelleDeCours(std::uint32_t Cours);

// ---- Export to the sibling product ----
// The reasons DiagnosticExportTaliSen gives, as bits.
inline constexpr std::uint32_t RaisonTaliSenProfesseursChaqueSemaine = 0x01; // several teachers every week
inline constexpr std::uint32_t RaisonTaliSenProfesseursCertainesSemaines = 0x02;
inline constexpr std::uint32_t RaisonTaliSenRessourcesCoursPere = 0x04; // complex-course resource check
inline constexpr std::uint32_t RaisonTaliSenRessourcesCours = 0x08;
inline constexpr std::uint32_t RaisonTaliSenNonPlaceNotation = 0x10; // unplaced, grading service only
inline constexpr std::uint32_t RaisonTaliSenNonPlace = 0x20;
inline constexpr std::uint32_t RaisonTaliSenSansClasse = 0x40;
inline constexpr std::uint32_t RaisonTaliSenPeriodeSansClasse = 0x80;
inline constexpr std::uint32_t RaisonTaliSenSansProfesseur = 0x100;
inline constexpr std::uint32_t RaisonTaliSenPeriodeSansProfesseur = 0x200;
inline constexpr std::uint32_t RaisonTaliSenPeriodesNonEntieres = 0x400;
inline constexpr std::uint32_t RaisonTaliSenLienProfesseurClasses = 0x800;
inline constexpr std::uint32_t RaisonTaliSenCoursPere = 0x1000;
inline constexpr std::uint32_t RaisonTaliSenCoEnseignement = 0x2000;
// The reasons that keep a course from being exported.
inline constexpr std::uint32_t MasqueNonExportableTaliSen = 0x16D;

// What the export diagnostic asks of areas that come later; an empty hook raises no reason.
struct TServicesMaintenanceCours {
    // The resource check of complex courses that goes with the distribution modes: false when the
    // course fails it.
    std::function<bool(std::uint32_t Cours)> VerifierRessourcesCoursComplexe;
};
TServicesMaintenanceCours& ServicesMaintenanceCours();

// The reasons why the current course cannot (or can only partly) be exported to the sibling product;
// 0 for a course of another status than 0. The counts of classes, class parts and teachers are taken
// per period of the course's calendar (a reason "without" when every period has none, "some period
// without" otherwise). Several teachers and the teacher-to-class links only count without a
// distribution mode; several teachers only without co-teaching.
std::uint32_t DiagnosticExportTaliSen();
// The same for a course, the course table's cursor given back; 0 for a course that does not exist.
std::uint32_t DiagnosticExportTaliSenDe(std::uint32_t Numero);
inline bool EstNonExportableTaliSen(std::uint32_t Raisons) {
    return (Raisons & MasqueNonExportableTaliSen) != 0;
}
// Within the period's weeks (and the current course's potential weeks), the course does not have
// exactly one teacher whose weeks hold the weeks of each of its classes and class parts.
bool PeriodeSansLienProfesseurClasses(const TDomaine& Semaines);
// Over the simple and parent courses of status 0 of the current establishment (every course when the
// base holds one establishment): the count per StatusExportTaliSen 0 to 3, and their total.
struct TCompteursStatusExportTaliSen {
    std::array<std::uint32_t, 4> ParStatus{};
    std::uint32_t Total = 0;
};
TCompteursStatusExportTaliSen CompterStatusExportTaliSen();

// Whether the current course's modality may go to the national teacher-service export: always for a
// base that does not come from the national data (origin other than 2); otherwise the flag of the
// national modality linked to it (false without a link).
bool ModaliteExportableSTS();
bool ModaliteExportableSTSDe(std::uint32_t Numero);
