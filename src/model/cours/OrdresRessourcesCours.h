// The timetable orders that change which resources a course has and on which weeks: the weeks of one
// course-resource relation (TOrdreSetDomaineRelationCoursRessource), resources removed from and added to
// courses on a set of weeks (TOrdreModifierRessourcesCours), and the subject a teacher teaches in a
// course (TOrdreModifierMatiereProfDansCours).
//
// Refusals are answers (a mask of reasons, or reasons counted per course), never errors. Every course
// of TOrdreModifierRessourcesCours is changed inside a transaction of its own, undone whole when the
// course ends with a refusal; a parent, child or co-taught course that takes place on more weeks than
// the change concerns is first split, so that a change meant for some weeks never reaches the others.
// Both orders hold the compaction lock of their slot while they work.
#pragma once
#include "model/cours/OrdresEmploiDuTemps.h"

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

// Reasons of these orders (bit n of a mask).
inline constexpr std::uint8_t RaisonRessourceAucuneSemaine = 2;
inline constexpr std::uint8_t RaisonRessourceHorsPotentiel = 10;
inline constexpr std::uint8_t RaisonRessourceNonLibre = 12;
inline constexpr std::uint8_t RaisonRessourceCoEnseignement = 15;
inline constexpr std::uint8_t RaisonRessourceProfesseurFils = 16;
inline constexpr std::uint8_t RaisonRessourceEssaiImpossible = 17;
inline constexpr std::uint8_t RaisonRessourceDejaDansCours = 19;
inline constexpr std::uint8_t RaisonRessourceGroupeSansComposante = 20;
inline constexpr std::uint8_t RaisonRessourceEcritureRefusee = 21;
inline constexpr std::uint8_t RaisonRessourceSuiviFils = 22;
inline constexpr std::uint8_t RaisonRessourceClasseDuPere = 23;
inline constexpr std::uint8_t RaisonRessourceSuiviLiees = 25;
inline constexpr std::uint8_t RaisonRessourceSecondeRelation = 29;
// The teacher is not in the course (TOrdreModifierMatiereProfDansCours).
inline constexpr std::uint32_t MasqueProfesseurHorsCours = 0x2000;

// The overlap analysis of a course at its place and duration on a set of weeks with analysis options:
// the mask of the conflicts found (the overlap analyser's reasons). An added resource is analysed in a
// trial where the course already holds it (undone after). Unset: no conflict is found.
using TAnalyseConflitsCours = std::function<std::uint16_t(
    int NumeroBase, std::uint32_t Cours, const TDomaine& Semaines, std::uint16_t Options)>;
TAnalyseConflitsCours& AnalyseConflitsCours();

// The parent/child operations these orders use, registered by the area that builds course families.
// Unset: the step is skipped (a parent keeps its form, no child is made for a new teacher).
struct TStructureCoursRessources {
    // Turns a parent into a simple course (its children deleted); the refusal mask, 0 when done.
    std::function<std::uint32_t(int NumeroBase, std::uint32_t Pere)> CoursPereEnSimple;
    // Creates a child in the parent with that periodicity; the child, 0 when none was made.
    std::function<std::uint32_t(int NumeroBase, std::uint32_t Pere, TypePeriodeCours Periode)> CreerCoursFils;
};
TStructureCoursRessources& StructureCoursRessources();

// Gives relation Relation the weeks Domaine (widened to whole periods of its course's calendar); the
// weeks it loses may go to Ressources. An empty week set deletes the relation. Options: bit 3 no
// follow-up on group components or the groups built on a class or part; bit 4 the weeks excluded by the
// course's calendar count; bit 7 as bit 4, and no co-teaching or child-teacher check; bit 2 without
// bit 0: a child that loses a teacher, class part or room leaves it to its parent when no child needs it.
class TOrdreSetDomaineRelationCoursRessource : public TOrdreEmploiDuTemps {
public:
    TOrdreSetDomaineRelationCoursRessource(int NumeroBase, std::uint32_t Relation, const TDomaine& Domaine,
                                           std::vector<std::uint32_t> Ressources, std::uint8_t Options);
    std::uint32_t Relation;
    TDomaine Domaine;
    std::vector<std::uint32_t> Ressources;
    std::uint8_t Options;
    std::uint32_t Reponse = 0;
    std::set<std::uint32_t> CoursTouches;

    // The relation's Ident, Domaine (8 bytes), Ressources (count and Idents of the relation's kind),
    // Options (1 byte); answer Reponse (4 bytes).
    void EcrireRequete(TBinaryFormatter& F) const override;
    void LireRequete(TBinaryFormatter& F) override;
    void EcrireReponse(TBinaryFormatter& F) const override;
    void LireReponse(TBinaryFormatter& F) override;

protected:
    IResultat Traiter() override;

private:
    void TraiterRelation();
    // A child lost the resource of Perdue: its parent keeps only as many relations with it as its
    // children still use at once (none when no child holds it, directly or through a linked resource).
    void LibererRessourceDuPere(const TArticleRelationCoursRessource& Perdue);
};

// Removes resources Retires and adds Ajoutes (all of kind Genre) on the weeks Domaine of each course.
// Options: bit 3 no expansion through group components or class parts; bit 4 the weeks excluded by the
// course's calendar count; bit 5 an existing relation of an added resource is always extended; bit 6
// reason 29 rather than a second relation of a resource the course already has.
class TOrdreModifierRessourcesCours : public TOrdreEmploiDuTemps {
public:
    TOrdreModifierRessourcesCours(int NumeroBase, std::vector<std::uint32_t> Cours, TypeGenreRessource Genre,
                                  std::vector<std::uint32_t> Retires, std::vector<std::uint32_t> Ajoutes,
                                  const TDomaine& Domaine, std::uint8_t Options);
    std::vector<std::uint32_t> Cours;
    TypeGenreRessource Genre;
    std::vector<std::uint32_t> Retires;
    std::vector<std::uint32_t> Ajoutes;
    TDomaine Domaine;
    std::uint8_t Options;
    std::set<std::uint32_t> CoursTouches;
    TypeRefusMultiple Refus;

    // Cours (Idents), Genre (Integer), Retires and Ajoutes (count and Idents of kind Genre), Domaine
    // (8 bytes), Options (1 byte); answer Refus.
    void EcrireRequete(TBinaryFormatter& F) const override;
    void LireRequete(TBinaryFormatter& F) override;
    void EcrireReponse(TBinaryFormatter& F) const override;
    void LireReponse(TBinaryFormatter& F) override;

protected:
    IResultat Traiter() override;

private:
    // The reasons that stop course C (0: changed).
    std::uint32_t TraiterCours(std::uint32_t C);
    std::uint32_t AjouterRessource(std::uint32_t C, std::uint32_t A,
                                   const std::vector<std::uint32_t>& Exclues, const TDomaine& W);
};

// Sets the subject a teacher teaches in a course: Reponse 0x2000 when the course has no relation with
// the teacher; TErreurArticleInexistant when the course, the teacher or the subject does not exist.
class TOrdreModifierMatiereProfDansCours : public TOrdreEmploiDuTemps {
public:
    TOrdreModifierMatiereProfDansCours(int NumeroBase, std::uint32_t Cours, std::uint32_t Professeur,
                                       std::uint32_t Matiere);
    std::uint32_t Cours;
    std::uint32_t Professeur;
    std::uint32_t Matiere;
    std::uint32_t Reponse = 0;

    // The three Idents as Cardinals; answer Reponse (4 bytes).
    void EcrireRequete(TBinaryFormatter& F) const override;
    void LireRequete(TBinaryFormatter& F) override;
    void EcrireReponse(TBinaryFormatter& F) const override;
    void LireReponse(TBinaryFormatter& F) override;

protected:
    IResultat Traiter() override;
};

class TEmploiDuTemps;

// ---- Through the timetable object of the slot (courses announced before and after the change) ----

// Refus: the order's refusals, or the single reason 30 when it failed.
void ModifierRessourcesCours(TEmploiDuTemps& Edt, const std::vector<std::uint32_t>& Cours,
                             TypeGenreRessource Genre, const std::vector<std::uint32_t>& Retires,
                             const std::vector<std::uint32_t>& Ajoutes, const TDomaine& Domaine,
                             std::uint8_t Options, TypeRefusMultiple& Refus);
// The answer's mask, 0x40000000 when the order failed.
std::uint32_t SetDomaineRelationCoursRessource(TEmploiDuTemps& Edt, std::uint32_t Relation,
                                               const TDomaine& Domaine,
                                               const std::vector<std::uint32_t>& Ressources,
                                               std::uint8_t Options);
