// The course-resource relation RELATIONCOURSRESSOURCE of one base: each teacher, group, class, class
// part and room of a course is one record, with the weeks on which it takes part and the precisions
// it may carry in the course (its own alternation, weighting and subject, a group name, whether it is
// mandatory). A teacher or room with several occurrences may appear several times in one course.
#pragma once
#include "core/ChaineCourte.h"
#include "core/Domaine.h"
#include "core/Resultat.h"
#include "database/TableNet.h"
#include "model/ecole/WinRessource.h"

#include <cstdint>
#include <functional>
#include <memory>

struct TArticleRelationCoursRessource {
    std::uint32_t Ident;
    std::uint32_t Cours;
    std::uint32_t Composante; // in the table of its kind
    TypeGenreRessource GenreRessource;
    TypeChaineCourte16 NomGroupe;
    TDomaine DomaineRelation;
    std::uint32_t Alternance;  // the blank alternation when the resource follows the course
    std::uint32_t Ponderation; // 0 when none
    std::uint32_t Matiere;     // the blank subject when the resource follows the course
    bool RessourceObligatoire;
};

inline constexpr std::uint32_t TailleArticleFichierRelationCoursRessource = 68;

// Bits of the change mask (DifferencesRelationCoursRessource).
enum : std::uint16_t {
    DiffRelationCours = 1,
    DiffRelationComposante = 2,
    DiffRelationGenreRessource = 4,
    DiffRelationNomGroupe = 8,
    DiffRelationDomaine = 16,
    DiffRelationAlternance = 32,
    DiffRelationPonderation = 64,
    DiffRelationMatiere = 128,
    DiffRelationRessourceObligatoire = 256,
};

std::shared_ptr<const TDescriptionTable> DescriptionRelationCoursRessource();

// Indexes: 2 (GenreRessource, Composante, Cours), 3 (Cours, GenreRessource, Composante), 4
// (GenreRessource, Matiere), 5 (NomGroupe).
class TNetRelationCoursRessource : public TNetTableEntite<TArticleRelationCoursRessource> {
public:
    explicit TNetRelationCoursRessource(INetBaseTables& base, int slot = -1);
    ~TNetRelationCoursRessource() override;

    static std::unique_ptr<TNetRelationCoursRessource> CreerTable(INetBaseTables& base,
                                                                  const TypeVersion& version, int slot);

    // Every byte 0, then weeks 1 to 52, the blank alternation, the blank subject, mandatory.
    void InitialiserRelationCoursRessource(TArticleRelationCoursRessource& article);
    static std::uint16_t DifferencesRelationCoursRessource(const TArticleRelationCoursRessource& ancien,
                                                           const TArticleRelationCoursRessource& nouveau);

    bool RelationCoursRessourceExiste(std::uint32_t numero) const;
    // The field of relation `numero`; 0 (GenreDeRelation: Groupe, DomaineDeRelation: empty) when absent.
    std::uint32_t CoursDeRelation(std::uint32_t numero) const;
    std::uint32_t RessourceDeRelation(std::uint32_t numero) const;
    std::uint32_t MatiereDeRelation(std::uint32_t numero) const;
    std::uint32_t AlternanceDeRelation(std::uint32_t numero) const;
    std::uint32_t PonderationDeRelation(std::uint32_t numero) const;
    std::uint32_t IdentDeRelation(std::uint32_t numero) const;
    TypeGenreRessource GenreDeRelation(std::uint32_t numero) const;
    bool GenreEtRessourceDeRelation(std::uint32_t numero, TypeGenreRessource& genre,
                                    std::uint32_t& ressource) const;
    TDomaine DomaineDeRelation(std::uint32_t numero) const;
    QString NomGroupeDeRelation(std::uint32_t numero) const;

    // Searches that move the cursor; true on the exact key.
    bool ChercherRelationParIdent(std::uint32_t ident);
    bool ChercherRelationRessourceCours(TypeGenreRessource genre, std::uint32_t ressource,
                                        std::uint32_t cours);
    bool ChercherRelationCoursRessource(std::uint32_t cours, TypeGenreRessource genre,
                                        std::uint32_t ressource);
    // Cursor preserved; 0 when none.
    std::uint32_t NumeroRelationParIdent(std::uint32_t ident) const;
    std::uint32_t NumeroRelationCoursRessource(std::uint32_t cours, TypeGenreRessource genre,
                                               std::uint32_t ressource);

    // The relations of a course (index 3: by kind, then resource) and of a resource (index 2: by
    // course), in that order; the action gets the relation's number and record and answers true to
    // stop; the walk answers true when it was stopped. Cursor preserved.
    using TActionRelation = std::function<bool(std::uint32_t numero, const TArticleRelationCoursRessource&)>;
    bool ParcourirRelationsDeCours(std::uint32_t cours, const TActionRelation& action);
    bool ParcourirRelationsDeRessource(TypeGenreRessource genre, std::uint32_t ressource,
                                       const TActionRelation& action);

private:
    TInscriptionSlot<TNetRelationCoursRessource> inscription_;
};

extern THandlesTable<TNetRelationCoursRessource> HandlesRelationCoursRessource;
TNetRelationCoursRessource* RelationsCoursRessourceBaseCourante();
TNetRelationCoursRessource* TableRelationCoursRessource(INetBaseTables& base);

// The table name of a resource kind ("PROFESSEUR", "GROUPE", "CLASSE", "PARTIEDECLASSE", "SALLE"); ""
// for another value.
QString NomTableDeGenreRessource(TypeGenreRessource genre);

// The course relations' rules of dependants (database/RegistreDependants.h): a deleted class or class
// part leaves its courses (its relations go; a refusal is code 107 with the class or part); the reader of the
// relation's resource for the check of every reference. Idempotent.
void EnregistrerReglesDependantsRelationCoursRessource();
