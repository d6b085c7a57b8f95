// What a course reaches through its resources, on the current base slot: the classes and class parts a
// set of resources covers.
#pragma once
#include "core/Domaine.h"
#include "core/Resultat.h"
#include "model/ecole/WinRessource.h"
#include "model/ressources/WinRelationGroupeComposante.h"

#include <cstdint>
#include <memory>
#include <vector>

// Adds a class or a class part to the classes and parts already covered (the sets of kinds Classe and
// PartieDivision of `ensembles`, sorted). A class (any kind but PartieDivision) replaces its parts. A
// part whose class is not covered yet and that a held part is related to (relation between class parts
// from the held part to it) brings its class in place of its class's parts; otherwise the part joins
// the parts. No cursor moves.
void AjouterClasseOuPartieAuxEnsembles(std::uint32_t ressource, TypeGenreRessource genre,
                                       TypeIndicesParGenreRessource& ensembles);

// ---- Groups and components in courses (relations meet the weeks when they share one of weeks 1..52) ----

// Bits of ComposanteAtteinteParGroupe.
enum : std::uint8_t {
    ComposantePresenteDirectement = 1, // a course has the resource without any of its groups
    ComposanteAtteinteParUnGroupe = 2, // a course has the resource and one of its groups
};
// Only for classes and class parts (any other kind answers ComposantePresenteDirectement, groupe 0): over
// the courses that have the resource on those weeks, whether each also has one of the resource's groups.
// `groupe` is that group when a single one was met and no course had the resource directly, else 0. The
// walk stops once both bits are set.
std::uint8_t ComposanteAtteinteParGroupe(TypeGenreRessource genre, std::uint32_t ressource,
                                         const std::vector<std::uint32_t>& cours, std::uint32_t& groupe,
                                         const TDomaine& semaines);
bool EstComposanteAtteinteParGroupe(TypeGenreRessource genre, std::uint32_t ressource, std::uint32_t cours,
                                    const TDomaine& semaines);
// Kinds Classe and PartieDivision only: adds (sorted, once) every relation of the course with a resource of
// that kind that the course also reaches through one of the resource's groups.
void RelationsAtteintesParGroupe(std::uint32_t cours, TypeGenreRessource genre,
                                 std::vector<std::uint32_t>& indices, const TDomaine& semaines);
// The course's resources by kind (a child course also gets its parent's groups), without the classes and
// class parts that are components of one of those groups.
void RessourcesDuCoursSansComposantesDeGroupes(std::uint32_t cours, TypeIndicesParGenreRessource& ressources);
// Bit k set when some course of the set has, after that removal, a resource of kind k.
std::uint8_t GenresPresentsDansCours(const std::vector<std::uint32_t>& cours);

// ---- Subjects of a course ----

// The subject of each teacher of the current course of COURS (the first subject its relation concerns),
// the course's own subject for a child course or a course without teachers; answers the count.
std::uint32_t MatieresDuCoursCourant(std::vector<std::uint32_t>& liste);
// True for a child course; otherwise the current subject of MATIERE is among the current course's.
bool MatiereCouranteDansCours();
// The first subject the resource's relation concerns in the course; 0 when none.
std::uint32_t MatiereConcerneeParRessource(std::uint32_t cours, TypeGenreRessource genre,
                                           std::uint32_t ressource, const TDomaine& semaines);

// ---- Resources concerned (the record and its collectors are RessourcesAMettreAJour.h's; Genre is the
// kind of information 0..8 asked) ----
struct TypeRessourcesConcernees;

// Through the student's first class part that takes part in the course on those weeks (set order),
// else through the student's class when it does; nothing when neither does. R is cleared first.
void RessourcesConcerneesParEleve(std::uint32_t eleve, std::uint8_t genre, std::uint32_t cours,
                                  TypeRessourcesConcernees& R, const TDomaine& semaines);
// Through the current course-resource relation: its occurrence among the relations of its resource in
// the course on those weeks picks the teacher's or room's relation; R cleared when asked.
void RessourcesConcerneesParRelationCourante(std::uint8_t genre, const TDomaine& semaines,
                                             TypeRessourcesConcernees& R, bool initialiser);
// The same for a relation number (R cleared; left empty for an absent relation).
void RessourcesConcerneesParRelation(std::uint8_t genre, std::uint32_t relation, const TDomaine& semaines,
                                     TypeRessourcesConcernees& R);

// ---- The current child course of a complex course (COURS cursor) ----
// Over the parent's children that have the child's first teacher: none has another subject
// (ChampPrecisionMatiere), alternation (ChampPrecisionAlternance) or weighting (ChampPrecisionPonderation).
bool CoursFilsCourantHomogene(std::uint8_t champ);
// That teacher's relation with the parent course takes the child's subject, alternation or weighting;
// for the last two the teacher waits for an update.
IResultat ReporterPrecisionDuCoursFilsCourant(std::uint8_t champ);

// ---- A complex course made by merging courses ----
class TPrecisionsCoursComplexe;

// The precisions of course Cours made from the merged courses over Domaine: the default distribution,
// then, for each merged course in order, one precision group per teacher it has (the first group of that
// teacher relation not yet taken, else the first one), labelled with the course's classes, parts and
// groups; each group then takes the relations of Cours with the classes, class parts and groups of its
// courses: alone in it when no other group takes them, a class two groups take shared between them along
// a partition, a part or group two groups take in both. A relation the model refuses (a class reached
// through a group) is left as it was. The groups look for their existing group, the engine's distribution
// (RepartitionCoursComplexe) completes them, and the model is written (its result answered). `Modele`,
// when given, receives the model.
IResultat ReprendrePrecisionsFusion(std::uint32_t Cours, const std::vector<std::uint32_t>& CoursFusionnes,
                                    const TDomaine& Domaine,
                                    std::unique_ptr<TPrecisionsCoursComplexe>* Modele = nullptr);
