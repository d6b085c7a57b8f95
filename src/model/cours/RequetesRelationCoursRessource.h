// The questions asked of the course-resource relation: the resources of a course and the courses of a
// resource, walked, listed and counted on some weeks, and the subject, weighting and alternation that
// apply to a resource inside its course.
//
// Every query reads the tables of the current base slot and leaves the current records of the tables
// it moves as it found them. Week sets count on weeks 1..52 only: a relation meets Domaine when its
// weeks, Domaine and weeks 1..52 share a week. A teacher or room with several occurrences may have
// several relations in one course; they are consecutive in the relation's indexes 2 and 3, and a walk
// either visits each (by occurrence) or merges the run into one visit over the union of its weeks.
//
// Cost: the counts, tests and effective values walk the relation's index in place (no record copied,
// nothing allocated); the lists fill the caller's array, whose capacity a caller may keep between
// calls. The walks with a treatment gather the relation numbers first (on the stack up to 64) and read
// each again before its visit, so that a treatment may change or delete what it visits; a relation
// gone meanwhile is skipped.
#pragma once
#include "core/Conteneurs.h"
#include "core/Domaine.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCoursRessource.h"

#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

// A callable borrowed for the length of a call (never stored): a routine or a lambda, without the
// allocation of std::function.
template <class Signature> class TRefAppelRelation;
template <class R, class... A> class TRefAppelRelation<R(A...)> {
public:
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, TRefAppelRelation>>>
    TRefAppelRelation(F&& f) // NOLINT: implicit by design
        : objet_(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
          appel_([](void* o, A... a) -> R { return (*static_cast<std::remove_reference_t<F>*>(o))(a...); }) {}
    R operator()(A... a) const { return appel_(objet_, a...); }

private:
    void* objet_;
    R (*appel_)(void*, A...);
};

// What a walk over a course's resources hands its treatment.
struct TVisiteRessourceDuCours {
    void* Donnees;
    TypeGenreRessource GenreRessource;
    std::uint32_t Composante;
    TDomaine DomaineVisite; // Domaine ∩ the relation's weeks, or the union of those over a merged run
};

// Answer true to stop the walk (the walk then answers true).
using TTraitementRessourceDuCours = TRefAppelRelation<bool(TVisiteRessourceDuCours&)>;
using TTraitementCoursDeRessource = TRefAppelRelation<bool(void*)>;

// Read only inside a treatment: the relations of the visit that meet Domaine (walks over a course's
// resources), and the relations merged into the visit (walks over a resource's courses).
extern std::uint32_t NombreOccurrencesVisite;
extern std::uint32_t NombreRelationsVisite;

// The set of course statuses 0..7 as bits (bit n: status n).
using TEnsembleStatutsCours = std::uint8_t;
constexpr TEnsembleStatutsCours StatutCoursSeul(TypeStatutCours statut) {
    return TEnsembleStatutsCours(1u << unsigned(statut));
}

// The options of the walks.
struct TOptionsParcoursRelations {
    bool ParOccurrence = false;    // each relation of a run visited on its own
    bool SansTestDomaine = false;  // every relation visited, whatever its weeks
    bool AussiDomaineVide = false; // relations with no week on Domaine visited too
};

// ---- Walks ----

// The courses of a resource whose status is in the set, in index 2 order (by course): the relation and
// its course are the current records during Traitement(Donnees). With an empty Domaine and neither
// SansTestDomaine nor AussiDomaineVide, answers false without reading anything.
bool ParcourirCoursDeRessourceParStatuts(TypeGenreRessource genre, std::uint32_t ressource,
                                         TEnsembleStatutsCours statuts,
                                         TTraitementCoursDeRessource traitement, void* donnees,
                                         const TOptionsParcoursRelations& options, const TDomaine& domaine);
bool ParcourirCoursDeRessource(TypeGenreRessource genre, std::uint32_t ressource, TypeStatutCours statut,
                               TTraitementCoursDeRessource traitement, void* donnees,
                               const TOptionsParcoursRelations& options, const TDomaine& domaine);

// The resources of a course (all kinds, or one), in index 3 order, among the relations whose weeks are
// not empty; the visit record names the resource, the relation is current.
bool ParcourirRessourcesDuCours(std::uint32_t cours, TTraitementRessourceDuCours traitement, void* donnees,
                                const TOptionsParcoursRelations& options, const TDomaine& domaine);
bool ParcourirRessourcesDuCoursParGenre(std::uint32_t cours, TypeGenreRessource genre,
                                        TTraitementRessourceDuCours traitement, void* donnees,
                                        const TOptionsParcoursRelations& options, const TDomaine& domaine);
// The same for the current course of COURS.
bool ParcourirRessourcesDuCoursCourant(TTraitementRessourceDuCours traitement, void* donnees,
                                       const TOptionsParcoursRelations& options, const TDomaine& domaine);

// ---- Counts ----

// Relations of that kind in the course meeting Domaine (a resource counts once per relation).
std::uint32_t NombreDeRessourcesDuCoursParGenre(std::uint32_t cours, TypeGenreRessource genre,
                                                const TDomaine& domaine);
// Every kind of the current course, its groups left out unless avecGroupes.
std::uint32_t NombreDeRessourcesDuCoursCourant(bool avecGroupes, const TDomaine& domaine);
// For each week 1..52 the relations of that kind present that week, the largest over Domaine's weeks.
std::uint32_t NombreMaximalParSemaineDeRessourcesDuCours(std::uint32_t cours, TypeGenreRessource genre,
                                                         const TDomaine& domaine);
// The course has no class and no class part on Domaine.
bool CoursSansClasseNiPartie(std::uint32_t cours, const TDomaine& domaine);
// Distinct classes of the course on Domaine, a class part counting as its class.
std::uint32_t NombreDeClassesDuCours(std::uint32_t cours, const TDomaine& domaine);
// Relations of that kind of the course meeting Domaine (the resource not asked).
std::uint32_t NombreRelationsDuCoursParGenreSurDomaine(std::uint32_t cours, TypeGenreRessource genre,
                                                       const TDomaine& domaine);

// ---- Extremes over the periods of the current course's calendar ----

// The periods of the current course's calendar (the whole-year period only when the calendar has no
// other) whose weeks meet the course's potential weeks, in record order: each is current in PERIODE
// during Traitement(period, its weeks). True when a treatment answered true (the walk stops there).
// The PERIODE cursor is given back.
bool ParcourirPeriodesDuCoursCourant(TRefAppelRelation<bool(std::uint32_t, const TDomaine&)> traitement);
// For each such period, the relations of the current course on the period's weeks: the largest (the
// smallest, starting from the largest unsigned value) number of classes plus class parts, of class
// parts, of teachers. With no period walked the maxima are 0 and the minima the largest unsigned value.
struct TExtremesRessourcesCours {
    std::uint32_t MaxClassesEtParties = 0, MinClassesEtParties = 0xFFFFFFFFu, MaxParties = 0;
    std::uint32_t MaxProfesseurs = 0, MinProfesseurs = 0xFFFFFFFFu;
};
// All five in one walk of the periods.
TExtremesRessourcesCours ExtremesRessourcesDuCoursCourant();
std::uint32_t MaximumClassesEtPartiesParCours();
std::uint32_t MinimumClassesEtPartiesParCours();
std::uint32_t MaximumPartiesParCours();
std::uint32_t MaximumProfesseursParCours();
std::uint32_t MinimumProfesseursParCours();

// ---- Lists (the array is emptied first) ----

// Relations of the resource, index 2 order (by course); those meeting Domaine.
void ListeRelationsDeRessource(TypeGenreRessource genre, std::uint32_t ressource, TCardinalDynArray& liste);
void ListeRelationsDeRessourceSurDomaine(TypeGenreRessource genre, std::uint32_t ressource,
                                         const TDomaine& domaine, TCardinalDynArray& liste);
// Relations of the course whose weeks are not empty, index 3 order; those meeting Domaine.
void ListeRelationsDuCours(std::uint32_t cours, TCardinalDynArray& liste);
void ListeRelationsDuCoursSurDomaine(std::uint32_t cours, const TDomaine& domaine, TCardinalDynArray& liste);
// Relations of that kind of the course, index 3 order; those meeting Domaine.
void ListeRelationsDuCoursParGenre(std::uint32_t cours, TypeGenreRessource genre, TCardinalDynArray& liste);
void ListeRelationsDuCoursParGenreSurDomaine(std::uint32_t cours, TypeGenreRessource genre,
                                             const TDomaine& domaine, TCardinalDynArray& liste);
// The relations (occurrences) of one resource in one course; those meeting Domaine.
void ListeRelationsCoursRessource(std::uint32_t cours, TypeGenreRessource genre, std::uint32_t ressource,
                                  TCardinalDynArray& liste);
void ListeRelationsCoursRessourceSurDomaine(std::uint32_t cours, TypeGenreRessource genre,
                                            std::uint32_t ressource, const TDomaine& domaine,
                                            TCardinalDynArray& liste);
// The resources of the kind's relations of the course meeting Domaine, one entry per relation.
void ListeRessourcesDuCoursParGenre(std::uint32_t cours, TypeGenreRessource genre, const TDomaine& domaine,
                                    TCardinalDynArray& liste);
// The classes of the course on Domaine, then the class of each of its class parts on Domaine (repeats
// kept).
void ListeClassesDuCours(std::uint32_t cours, const TDomaine& domaine, TCardinalDynArray& liste);
// Sorted set of the resource's courses; of those whose relation meets Domaine.
void EnsembleCoursDeRessource(TypeGenreRessource genre, std::uint32_t ressource, TCardinalDynArray& ensemble);
void EnsembleCoursDeRessourceSurDomaine(TypeGenreRessource genre, std::uint32_t ressource,
                                        const TDomaine& domaine, TCardinalDynArray& ensemble);
// Union of (relation weeks ∩ Domaine) over the relations of the resource in the course.
TDomaine DomaineDeRessourceDansCours(TypeGenreRessource genre, std::uint32_t ressource, std::uint32_t cours,
                                     const TDomaine& domaine);

// (course, relation weeks, relations merged) of the walk over a resource's courses by statuses, in
// walk order. The array grows by 10 entries below 30, by 100 above.
struct TNumeroEtDomaine {
    std::uint32_t Numero;
    TDomaine Domaine;
    std::uint32_t Valeur;
};
class TypeParcoursNumerosEtDomaines {
public:
    void Ajouter(std::uint32_t numero, const TDomaine& domaine, std::uint32_t valeur);
    void Vider() { elements_.clear(); }
    const std::vector<TNumeroEtDomaine>& Elements() const { return elements_; }

private:
    std::vector<TNumeroEtDomaine> elements_;
};
void ListeCoursEtDomainesDeRessource(TypeGenreRessource genre, std::uint32_t ressource,
                                     TEnsembleStatutsCours statuts, const TDomaine& domaine,
                                     bool parOccurrence, bool aussiDomaineVide,
                                     TypeParcoursNumerosEtDomaines& liste);

// ---- Tests ----

// A relation of the resource in the course meets Domaine and is not in `exclues` (sorted; none when
// null); `relation` gets the first such relation (0 when none). The relation table does not move.
bool EstRessourceDansCoursHorsExclues(TypeGenreRessource genre, std::uint32_t ressource, std::uint32_t cours,
                                      const TDomaine& domaine, const TCardinalDynArray* exclues = nullptr,
                                      std::uint32_t* relation = nullptr);
// The N-th (1-based) relation of that kind of the course meeting Domaine, index 3 order; the relation
// table is left on it when found.
bool ChercherNiemeRelationDuCoursParGenre(TypeGenreRessource genre, std::uint32_t cours, std::uint32_t n,
                                          const TDomaine& domaine);
// 1-based rank of the relation among the relations of its course, kind and resource meeting Domaine;
// 0 when the relation is absent or does not meet Domaine.
std::uint32_t RangDeRelationDansCours(std::uint32_t relation, const TDomaine& domaine);
// Kinds teacher and room only: a resource of that kind in the course on Domaine has more than one
// occurrence.
bool CoursAvecRessourceMultiple(std::uint32_t cours, TypeGenreRessource genre, const TDomaine& domaine);
// A relation of the course meeting Domaine is mandatory.
bool CoursARessourceObligatoire(std::uint32_t cours, const TDomaine& domaine);
// A teacher relation of the course (all weeks) carries that group name.
bool NomGroupeDansCours(std::uint32_t cours, const QString& nom);
// No teacher relation of the course (all weeks) has an empty group name.
bool TousNomsGroupesRemplis(std::uint32_t cours);
// The group name of the course's only teacher on Domaine; empty with none or several.
QString NomGroupeDuCours(std::uint32_t cours, const TDomaine& domaine);
// Another group of the course (the group itself left out with autreQueLui) whose relation meets Domaine
// shares a student with the group: a group's students are those of its classes and class parts. The
// variant with a base reads that base's tables (the load-time checks).
bool GroupeAvecEleveCommunDansCours(std::uint32_t groupe, std::uint32_t cours, const TDomaine& domaine,
                                    bool autreQueLui);
bool GroupeAvecEleveCommunDansCours(INetBaseTables& base, std::uint32_t groupe, std::uint32_t cours,
                                    const TDomaine& domaine, bool autreQueLui);
// The relation has its own alternation, a weighting, or its own subject.
bool RelationAvecPrecision(const TArticleRelationCoursRessource& relation);

// B is tied to A: group A with class or class part B among its components; class A with its class
// part B; class parts A and B related; room A in room group B or in the room group that holds B.
bool EstRessourceLiee(TypeGenreRessource genreA, std::uint32_t a, TypeGenreRessource genreB, std::uint32_t b);

struct TOptionsRessourceDansCours {
    // Also the resources linked to it: its components (not for a room, nor with SansComposantes for
    // another kind than a class) and its class (not for a room). Without it, a class's parts and a
    // part's class still count.
    bool AvecLiees = false;
    bool SansComposantes = false;
    bool AvecCoursFils = false;   // a parent course answers through its child courses
    bool SansPositionner = false; // the relation table is not left on the relation found
    const TCardinalDynArray* Exclues = nullptr;
};
// False, moving nothing, when the resource or the course does not exist.
bool EstRessourceDansCours(TypeGenreRessource genre, std::uint32_t ressource, std::uint32_t cours,
                           const TDomaine& domaine, const TOptionsRessourceDansCours& options = {});
// A resource of course A of one of the kinds (bit n: kind n) meeting Domaine, or one linked to it, is
// in course B on Domaine.
bool CoursOntRessourceCommune(std::uint32_t coursA, std::uint32_t coursB, std::uint8_t genres,
                              const TDomaine& domaine);
// Both courses have the same resources per kind, occurrences counted, each relation taken on its
// course's potential weeks ∩ Domaine.
bool MemesRessourcesDansCours(std::uint32_t coursA, std::uint32_t coursB, const TDomaine& domaine);
// The N-th (1-based) relation of the resource in the course meeting Domaine; the relation table is
// left on it when found.
bool ChercherRelationCoursRessourceSurDomaine(TypeGenreRessource genre, std::uint32_t ressource,
                                              std::uint32_t cours, const TDomaine& domaine, std::uint32_t n);
// The current resource of the kind has at least two placed courses (Impose or Pose) of that status
// on Domaine.
bool RessourceCouranteAPlusieursCoursPlaces(TypeStatutCours statut, TypeGenreRessource genre,
                                            const TDomaine& domaine);
// Every relation of the current course has, on Domaine, the weeks of the course's potential weeks.
bool RelationsDuCoursCourantSurDomainePotentiel(const TDomaine& domaine);
// The teacher relations of the current course have pairwise disjoint weeks within Domaine.
bool ProfesseursDuCoursCourantSurSemainesDisjointes(const TDomaine& domaine);

// For each week of Domaine, the relations of the course of that kind whose resource is the resource
// (or, with avecLiees, a resource tied to it: EstRessourceLiee) and whose weeks hold the week; the
// largest of these counts (0 for an empty Domaine).
std::uint32_t NombreMaximalParSemaineDeRelationsDeRessource(TypeGenreRessource genre, std::uint32_t ressource,
                                                            std::uint32_t cours, const TDomaine& domaine,
                                                            bool avecLiees);
// The current relation meets Domaine and Domaine has weeks outside the relation's weeks; with
// saufSalles a room relation answers false.
bool RelationCouranteNeCouvrePasDomaine(const TDomaine& domaine, bool saufSalles);
// The current course has a relation of the current relation's kind and resource with the same rank
// among that resource's relations in its course; the relation table is left on it, otherwise on the
// relation current before.
bool ChercherRelationHomologueDansCoursCourant();
// Sorted set of the ordinary courses (status 0) meeting Domaine of the resource and of the resources
// linked to it (a class's parts, a group's components, a part's class).
void EnsembleCoursDeRessourceEtLiees(TypeGenreRessource genre, std::uint32_t ressource,
                                     TCardinalDynArray& ensemble, const TDomaine& domaine);

// ---- Effective values of a resource inside its course ----
// Subject: a teacher relation's own subject when it is not the blank one and differs from the course's;
// weighting: a teacher relation's weighting when not 0; alternation: a teacher relation's alternation
// when not the blank one; otherwise the course's. 0 when the relation or its course is absent.
std::uint32_t MatiereEffectiveDeRelation(std::uint32_t relation);
std::uint32_t PonderationEffectiveDeRelation(std::uint32_t relation);
std::uint32_t AlternanceEffectiveDeRelation(std::uint32_t relation);
// The same made current in MATIERE (PONDERATION, ALTERNANCE); answers whether the course was found.
bool LireMatiereEffectiveDeRelation(std::uint32_t relation);
bool LirePonderationEffectiveDeRelation(std::uint32_t relation);
bool LireAlternanceEffectiveDeRelation(std::uint32_t relation);

// True for a course that is not a parent; for a parent, one of its children has no class part at all,
// or has on Domaine a class part that is not a generated split (halves, thirds, by sex).
bool CoursAvecFilsHorsPartiesSpeciales(std::uint32_t cours, const TDomaine& domaine);
