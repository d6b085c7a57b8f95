// The orders that bring new courses into a base: identical simple courses with their resources, copies
// of courses on a week set (with their relations, precisions, availabilities and children), and a
// second child beside an existing one inside the same parent.
//
// A creation of several courses is all or nothing; a copy of several courses goes course by course
// (a course that cannot be copied answers 0 and leaves nothing behind).
#pragma once
#include "model/cours/OrdresEmploiDuTemps.h"

#include <cstdint>
#include <functional>
#include <vector>

// Creates NombreCours identical simple courses with the resources (all of kind GenreRessource) on the
// week set; CoursCrees holds them in creation order. A failure after a first course was made undoes
// everything and answers a TErreurCreation of code 104 holding the inner error.
class TOrdreCreerCoursSimples : public TOrdreEmploiDuTemps {
public:
    TOrdreCreerCoursSimples(int NumeroBase, std::int32_t NombreCours, TypePeriodeCours Periode,
                            const TDomaine& Domaine, std::uint32_t Duree, std::uint32_t Matiere,
                            std::uint32_t Calendrier, TypeGenreRessource GenreRessource,
                            std::vector<std::uint32_t> Ressources, bool SansRessource);
    std::int32_t NombreCours;
    TypePeriodeCours Periode;
    TDomaine Domaine;
    std::uint32_t Duree;
    std::uint32_t Matiere;
    std::uint32_t Calendrier;
    TypeGenreRessource GenreRessource;
    // Travel as the Idents of the resources, like every other reference of an order.
    std::vector<std::uint32_t> Ressources;
    bool SansRessource;
    std::vector<std::uint32_t> CoursCrees;

    void EcrireRequete(TBinaryFormatter& F) const override;
    void LireRequete(TBinaryFormatter& F) override;
    void EcrireReponse(TBinaryFormatter& F) const override;
    void LireReponse(TBinaryFormatter& F) override;

protected:
    IResultat Traiter() override;
};

// Copies each course of Cours on the week set; Copies has one entry per course (0: not copied).
// Mode 0 split (keeps the placement on the copy's weeks), 1 plain copy, 2 resource substitution (a
// child is copied under its own parent), 3 copy without rooms, 4 copy as a simple course.
class TOrdreDupliquerCours : public TOrdreEmploiDuTemps {
public:
    TOrdreDupliquerCours(int NumeroBase, std::vector<std::uint32_t> Cours, const TDomaine& Domaine,
                         std::uint32_t Duree, std::uint8_t Mode);
    std::vector<std::uint32_t> Cours;
    TDomaine Domaine;
    std::uint32_t Duree; // 0 keeps the source's
    std::uint8_t Mode;
    std::uint32_t CoursPere = 0; // not serialised: the parent of the children copied by a sub-order
    std::vector<std::uint32_t> Copies;

    void EcrireRequete(TBinaryFormatter& F) const override;
    void LireRequete(TBinaryFormatter& F) override;
    void EcrireReponse(TBinaryFormatter& F) const override;
    void LireReponse(TBinaryFormatter& F) override;

protected:
    IResultat Traiter() override;

private:
    // The copy of one course (0 when none); raises EResultatInterne on a failure inside the copy.
    std::uint32_t Copier(std::uint32_t Source, std::uint32_t PereDeLaCopie);
};

// Adds beside the child course Cours a second child in the first free place of its parent's span.
class TOrdreDupliquerFils : public TOrdreEmploiDuTemps {
public:
    TOrdreDupliquerFils(int NumeroBase, std::uint32_t Cours);
    std::uint32_t Cours;
    std::uint32_t NouveauCours = 0;

    void EcrireRequete(TBinaryFormatter& F) const override;
    void LireRequete(TBinaryFormatter& F) override;
    void EcrireReponse(TBinaryFormatter& F) const override;
    void LireReponse(TBinaryFormatter& F) override;

protected:
    IResultat Traiter() override;
};

// How the resources are added to new courses outside a bulk treatment: the resource-change order of
// the courses, on the week set. Registered by that order's module; unset, the relations are created
// directly (as during a bulk treatment).
using TAjoutRessourcesCours =
    std::function<IResultat(int NumeroBase, const std::vector<std::uint32_t>& Cours, TypeGenreRessource Genre,
                            const std::vector<std::uint32_t>& Ressources, const TDomaine& Domaine)>;
TAjoutRessourcesCours& AjoutRessourcesCours();

// Copies a parent course as many times as it has children minus one on the week set, the students
// (groups, classes, class parts) of its children moving one child further in each copy while the
// teachers stay. CoursObtenus: the course, then its copies.
class TOrdreDupliquerPermuterCours : public TOrdreEmploiDuTemps {
public:
    TOrdreDupliquerPermuterCours(int NumeroBase, std::uint32_t Cours, const TDomaine& Domaine);
    std::uint32_t Cours;
    TDomaine Domaine;
    std::vector<std::uint32_t> CoursObtenus;

    void EcrireRequete(TBinaryFormatter& F) const override;
    void LireRequete(TBinaryFormatter& F) override;
    void EcrireReponse(TBinaryFormatter& F) const override;
    void LireReponse(TBinaryFormatter& F) override;

protected:
    IResultat Traiter() override;
};

// On the current base slot. 0 when the groups of the parent course may be permuted on the week set,
// else the first failing condition: 1 not a parent; 2 fewer than two teacher relations on the week set,
// or a child without a teacher relation; 3 its ModeRepartitionReel is not 1; 4 its DomainePotentiel
// differs from Domaine; 5 its DomainePotentiel meets the weeks its calendar excludes. Cursors kept.
std::uint8_t VerifierPermutationGroupes(std::uint32_t Cours, const TDomaine& Domaine);
// Permutes through the timetable object of the current slot on the displayed weeks; the courses it
// answers are added to Indices. True when at least one was added.
bool PermuterGroupesDuCours(std::uint32_t Cours, std::vector<std::uint32_t>& Indices);
