// A resource substitution: for some course-resource relations, the resource that replaces the
// relation's own, week by week, inside a window of weeks. Before it is applied it is read as a
// hypothesis: the walkers below give every course's resources as the substitution would make them, so
// that the overlap analyser and the search of courses sharing a resource can judge a room plan before
// anything is written.
//
// Reading a relation on a week set S: only S ∩ the course's potential weeks ∩ the relation's weeks
// (weeks 1..52) count; inside the window, a week whose replacement is not 0 belongs to the replacement,
// every other week to the relation's own resource. Outside the window nothing is ever replaced, so the
// relation reads as it stands there.
//
// The walkers read copies of the records: the cursors of COURS and RELATIONCOURSRESSOURCE are as their
// caller left them, also while a treatment runs.
#pragma once
#include "core/Domaine.h"
#include "model/cours/WinCours.h"
#include "model/ecole/WinRessource.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class TSubstitutionRessources {
public:
    TSubstitutionRessources(int NumeroBase, const TDomaine& Domaine);

    // The window: only its weeks (1..52) are ever replaced.
    const TDomaine& Domaine() const { return domaine_; }
    int NumeroBase() const { return numeroBase_; }

    // The replacement vector of a relation; nullptr when the relation has none.
    const TVecteurSemaineCardinal* Vecteur(std::uint32_t Relation) const;
    TVecteurSemaineCardinal* Vecteur(std::uint32_t Relation);
    // The relations that have a vector, ascending.
    const std::map<std::uint32_t, std::unique_ptr<TVecteurSemaineCardinal>>& Vecteurs() const {
        return vecteurs_;
    }
    void SupprimerVecteur(std::uint32_t Relation) { vecteurs_.erase(Relation); }
    bool EstVide() const { return vecteurs_.empty(); }

    // Weeks W := Semaines ∩ window ∩ weeks 1..52; the relation's vector is made when missing and takes
    // Ressource on every week of W (0 clears the replacement).
    TVecteurSemaineCardinal& AjouterSubstitution(std::uint32_t Relation, const TDomaine& Semaines,
                                                 std::uint32_t Ressource);
    // 0 when the relation has no vector or W (as above) is empty; the replacement common to every week
    // of W (possibly 0); -1 when W holds two different values.
    std::int64_t RemplacantUnique(std::uint32_t Relation, const TDomaine& Semaines) const;

    // The weeks of Semaines ∩ window on which the relation's vector is not 0 (empty without a vector).
    TDomaine SemainesRemplacees(std::uint32_t Relation, const TDomaine& Semaines) const;

private:
    int numeroBase_;
    TDomaine domaine_;
    std::map<std::uint32_t, std::unique_ptr<TVecteurSemaineCardinal>> vecteurs_;
};

// Where and how a course stood before it was taken off the grid: the weeks to put back (at creation the
// course's potential weeks), its place, state, periodicity and volatile-children flag.
struct TEmplacementCours {
    TDomaine Domaine{};
    std::uint32_t Place = 0;
    TypeEtatCours Etat = TypeEtatCours::EnEchec;
    TypePeriodeCours Periode = TypePeriodeCours::SemaineAB;
    bool CoursFilsVolatiles = false;

    // From the course of the slot (record read as a copy); false when it does not exist.
    static bool DeCours(int NumeroBase, std::uint32_t Cours, TEmplacementCours& Emplacement);
};

// What a walker hands its treatment: the resource (or, for the walk over a resource's courses, the
// course) with the weeks on which it is used. The treatment answers true to stop the walk, which then
// answers true.
struct TRessourceSubstituee {
    TypeGenreRessource Genre;
    std::uint32_t Ressource;
    std::uint32_t Cours;
    std::uint32_t Relation; // the relation read (the replaced one, for a replacement)
    TDomaine Semaines;
};
using TTraitementRessourceSubstituee = std::function<bool(const TRessourceSubstituee&)>;

// Each resource of kind Genre that the course uses on Semaines, once per relation read, with its weeks,
// as the substitution would make it (without a substitution: as the relations stand). Relations are read
// in the relation's course order; a relation's replacements follow its own resource, ascending.
bool ParcourirRessourcesDuCoursSubstitue(const TSubstitutionRessources* Substitution, std::uint32_t Cours,
                                         TypeGenreRessource Genre, const TDomaine& Semaines,
                                         const TTraitementRessourceSubstituee& Traitement);
// The same over every kind.
bool ParcourirRessourcesDuCoursSubstitueTous(const TSubstitutionRessources* Substitution,
                                             std::uint32_t Cours, const TDomaine& Semaines,
                                             const TTraitementRessourceSubstituee& Traitement);
// Each course that would use the resource, with the weeks (on every week of its relations' potential
// weeks): the relations of the resource, then the relations replaced by it.
bool ParcourirCoursDeRessourceSubstitue(const TSubstitutionRessources* Substitution, TypeGenreRessource Genre,
                                        std::uint32_t Ressource,
                                        const TTraitementRessourceSubstituee& Traitement);
// The weeks of the window on which the course would use the resource.
void DomaineRessourceDansCoursSubstitue(const TSubstitutionRessources& Substitution, TypeGenreRessource Genre,
                                        std::uint32_t Ressource, TDomaine& Semaines, std::uint32_t Cours);
