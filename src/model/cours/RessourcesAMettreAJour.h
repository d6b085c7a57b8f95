// The resources to update: one process-wide set of record numbers per resource kind, into which the
// changes of courses and of their resources drop the resources whose derived data must be computed
// again; the consumer takes them out one at a time and is told of each one taken out. Every routine
// works on the current base slot.
#pragma once
#include "core/ChaineCourte.h"
#include "model/ecole/WinRessource.h"
#include "model/ressources/WinRelationGroupeComposante.h"

#include <cstdint>
#include <functional>
#include <vector>

// Called after a resource was taken out of its set (kind, record number).
using TSurRessourceMiseAJour = std::function<void(TypeGenreRessource Genre, std::uint32_t Numero)>;

// Empties the five sets, installs the routine told of each resource taken out (none: nobody is told)
// and takes the translated label "WinRessourceMettreAJour".
void InitialiserRessourcesAMettreAJour(TSurRessourceMiseAJour SurRessourceMiseAJour = {});
void FinaliserRessourcesAMettreAJour();
// The five sets, by kind (sorted, no duplicates).
const TypeIndicesParGenreRessource& RessourcesAMettreAJour();
const TypeChaineCourte20& LibelleRessourceAMettreAJour();

void AjouterRessourceAMettreAJour(TypeGenreRessource Genre, std::uint32_t Numero);
void AjouterRessourceCouranteAMettreAJour(TypeGenreRessource Genre);
void AjouterRessourcesAMettreAJour(const TypeIndicesParGenreRessource& Ressources);
// Every resource of the course whose relation meets the course's weeks (its potential weeks).
void AjouterRessourcesDuCoursAMettreAJour(std::uint32_t Cours);
void AjouterRessourcesDuCoursCourantAMettreAJour();
// Every record of the kind's table, in creation order; the five kinds in kind order.
void AjouterToutesRessourcesDuGenreAMettreAJour(TypeGenreRessource Genre);
void AjouterToutesRessourcesAMettreAJour();
// The resources linked to the resource (the walk of linked resources), with the groups of a class part
// when the kind is PartieDivision or Avec is set, and the room groups when the kind is Classe or Avec
// is set.
void AjouterRessourcesLieesAMettreAJour(TypeGenreRessource Genre, bool Avec);
void AjouterRessourcesLieesDeAMettreAJour(TypeGenreRessource Genre, std::uint32_t Numero, bool Avec);

// Takes the current record of the kind out of its set without telling anybody.
void RetirerRessourceCouranteAMettreAJour(TypeGenreRessource Genre);
// Nothing for record 0; otherwise takes the resource out and, when it was there, tells the installed
// routine; answers whether it was there.
bool RetirerRessourceAMettreAJour(TypeGenreRessource Genre, std::uint32_t Numero);
// The same, only when the resource exists.
void RetirerRessourceSiExisteAMettreAJour(TypeGenreRessource Genre, std::uint32_t Numero);
void RetirerRessourceCouranteEtSignalerAMettreAJour(TypeGenreRessource Genre);

// ---- The resources concerned ----

// What one kind of information of a resource in a course concerns: resources by kind, and the subjects,
// weightings, alternations, sites and course labels found (sorted sets), the group name of a teacher's
// relation (information 1 and 2) and whether the value found is not the default one.
struct TypeRessourcesConcernees {
    TypeIndicesParGenreRessource Ressources;
    std::vector<std::uint32_t> Matieres;
    std::vector<std::uint32_t> Ponderations;
    std::vector<std::uint32_t> Alternances;
    std::vector<std::uint32_t> Sites;
    std::vector<std::uint32_t> LibellesCours;
    TypeChaineCourte16 NomGroupe{};
    bool ValeurSpecifique = false;

    // Everything emptied.
    static void Initialiser(TypeRessourcesConcernees& R);
    static void Finaliser(TypeRessourcesConcernees& R);
};

// Kinds of information asked.
enum : std::uint8_t {
    InformationProfesseurs = 0,
    InformationGroupesEtNom = 1,
    InformationGroupesEtHorsGroupes = 2,
    InformationSalles = 3,
    InformationMatiere = 4,
    InformationPonderation = 5,
    InformationAlternance = 6,
    InformationSite = 7,
    InformationLibelleCours = 8,
};

// For the resource in the course: each resource linked to it (without components; the groups of a class
// part, the room groups of a class) that is in the course on Domaine is collected on, relation by
// relation, by its kind; when none is and Information is 4 to 8, the course's own value is added.
void AjouterRessourcesConcernees(std::uint8_t Information, std::uint32_t Cours, std::uint32_t Ressource,
                                 bool Initialiser, TypeRessourcesConcernees& R, const TDomaine& Domaine,
                                 TypeGenreRessource Genre);
// The collectors of one relation: the teacher's (or room's) Occurrence-th relation (1-based) with the
// course that meets Domaine (nothing when there is none); the group collector on the current relation.
void CollecterPourProfesseur(std::uint8_t Information, std::uint32_t Cours, std::uint32_t Professeur,
                             TypeRessourcesConcernees& R, const TDomaine& Domaine, std::uint32_t Occurrence);
void CollecterPourGroupe(std::uint8_t Information, std::uint32_t Cours, std::uint32_t Ressource,
                         TypeRessourcesConcernees& R, const TDomaine& Domaine);
bool CollecterPourSalle(std::uint8_t Information, std::uint32_t Cours, std::uint32_t Salle,
                        TypeRessourcesConcernees& R, const TDomaine& Domaine, std::uint32_t Occurrence);

// Start-up: the sets are ready and a change of a course-resource relation of the current base drops
// its resource into them.
void EnregistrerRessourcesAMettreAJour();
