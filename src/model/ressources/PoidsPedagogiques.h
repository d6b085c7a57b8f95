// What the courses of the current base say of the pedagogical weights: the subjects a course teaches to
// one of its resources, the weight of a course for a class, and the order that gives every pair
// (class, subject) taught by a course a relation.
//
// Only the resource itself is looked for among the course's resources; the resources tied to it (a
// class's parts, a part's class and related parts, a group's components) are not.
#pragma once
#include "database/NetBase.h"
#include "database/OrdreReseau.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/InfosBase.h"
#include "model/ressources/WinRelationClasseMatiere.h"

#include <cstdint>
#include <vector>

// The subjects course `cours` teaches to the resource (genre, ressource) on all weeks, without
// duplicates, in the order found: a simple course gives the subjects of its teachers' relations that
// are active (not the blank subject; for a teacher, that teacher's own), and its own subject when
// avecMatiereDuCours or when no teacher gave one; a parent course gives the subject of each child that
// names the resource on some week, then its own with avecMatiereDuCours; a child that names the
// resource gives its own subject, then its parent's with avecMatiereDuCours. Empty when the course
// does not name the resource.
std::vector<std::uint32_t> MatieresDuCoursPourRessource(std::uint32_t cours, TypeGenreRessource genre,
                                                        std::uint32_t ressource, bool avecMatiereDuCours);

// The cache of course weights of a base slot (0 to 3): the non-zero weights (course, class) computed in
// cached mode. It exists from CreerCachePoidsCours (which empties it) until LibererCachePoidsCours; it
// is emptied after every change of the pedagogical weights and after a full rebuild. Other slots are
// ignored.
void CreerCachePoidsCours(int slot);
void LibererCachePoidsCours(int slot);
void ViderCachePoidsCours(int slot);
bool CachePoidsCoursExiste(int slot);
std::size_t NombrePoidsCoursEnCache(int slot);

// The largest Poids among the relations (classe, subject) of those subjects; pairs without a relation
// count for nothing (0 when none has one).
std::uint32_t PoidsDesMatieresPourClasse(std::uint32_t classe, const std::vector<std::uint32_t>& matieres);

// The weight of a course for a class (genre Classe) or for the class of a class part (PartieDivision),
// on the current base: the largest Poids among the relations (class, subject) of the subjects the
// course teaches to the resource; pairs without a relation count for nothing. A missing course and any
// other kind weigh 0; a parent course weighs 0 after its children's weights are recomputed. Cached
// mode answers a weight the cache holds, stores a non-zero result and answers 0 when no subject has a
// relation; otherwise the course's own subject counts too and a course without weight weighs 1.
std::uint32_t PoidsCoursPourClasse(TypeGenreRessource genre, std::uint32_t ressource, std::uint32_t cours,
                                   bool avecCache);

// Every course of status 0, in record order: for each of its relations with a class, then with a class
// part, the subjects it teaches to that resource get a relation with the class (weight 1) through
// TOrdreConstruireRelationsClasseMatiere in this order's mode; existing relations keep their weights.
// The construction failures are cumulated.
class TOrdreCreerRelationClasseMatiereParDefautSelonCours : public TOrdreDBReseauModal {
public:
    TOrdreCreerRelationClasseMatiereParDefautSelonCours(TNetRelationClasseMatiere& table, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override;

protected:
    IResultat Traiter() override;

private:
    TNetRelationClasseMatiere& table_;
};

// Some course of status 0 of the class teaches the subject to the class (its own subject counted), or
// some course of one of the class's parts teaches it to that part; true when either number is 0.
bool MatiereEnseigneeALaClasse(std::uint32_t classe, std::uint32_t matiere);

// Above this many courses a full rebuild shows its progress.
inline constexpr std::uint32_t NombreCoursAvecPatiencePoids = 700;

// The full rebuild on the current base: the relations no course justifies are deleted (one array
// order), then TOrdreCreerRelationClasseMatiereParDefautSelonCours runs. With a progress interface and
// more than NombreCoursAvecPatiencePoids courses, the deletion step reports its progress (text of
// "WinRelationClasseMatiereTraitementEnCours", one step per relation examined). Answers the first
// failure.
IResultat ReconstruireRelationsClasseMatiere(IProgressionBase* progression);

// The establishment's weekly limit of weighted hours, from the base's limits (TypeInfoPoids: PoidsMatin,
// PoidsApMidi and PoidsJournee, 0 meaning none, PoidsMax standing in for a half-day limit of 0) over
// the days 0 to DernierJour: M mornings and S afternoons not marked free, A days with both. 0 (none)
// when the two half-day limits are not both set and there is no day limit; otherwise
// V = M x morning limit + S x afternoon limit, kept to A x PoidsJournee + (M - A) x m + (S - A) x a
// when PoidsJournee is set (m, a: the half-day limit when it is set and not above PoidsJournee, else
// PoidsJournee).
std::uint32_t LimiteHebdomadaireEtablissement(const TypeInfosBase& infos);
// The same for the current base (0 without its information record).
std::uint32_t LimiteHebdomadaireEtablissement();

// Poids on every selected pair (class, subject) that has a relation, through the weight order; pairs
// without one are left alone (no relation is created). The cache of course weights is emptied at the
// end. Answers the refusals, cumulated.
IResultat AffecterPoidsMatieresClasses(std::int32_t poids, const std::vector<std::uint32_t>& classes,
                                       const std::vector<std::uint32_t>& matieres);
