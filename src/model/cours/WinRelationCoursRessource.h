// The course-resource relation RELATIONCOURSRESSOURCE of one base: each teacher, group, class, class
// part and room of a course is one record, with the weeks on which it takes part and the precisions
// it may carry in the course (its own alternation, weighting and subject, a group name, whether it is
// mandatory). A teacher or room with several occurrences may appear several times in one course.
#pragma once
#include "core/ChaineCourte.h"
#include "core/Domaine.h"
#include "core/Resultat.h"
#include "database/RegistreDependants.h"
#include "database/TableNet.h"
#include "database/Verificateurs.h"
#include "model/ecole/WinRessource.h"

#include <array>
#include <cstddef>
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

// Fields of the text dump, in the order they are written.
enum : std::uint16_t {
    ChampTexteRelationNumero = 1 << 0,
    ChampTexteRelationIdent = 1 << 1,
    ChampTexteRelationCours = 1 << 2,
    ChampTexteRelationRessource = 1 << 3,
    ChampTexteRelationGenre = 1 << 4,
    ChampTexteRelationNomGroupe = 1 << 5,
    ChampTexteRelationDomaine = 1 << 6,
    ChampTexteRelationAlternance = 1 << 7,
    ChampTexteRelationPonderation = 1 << 8,
    ChampTexteRelationMatiere = 1 << 9,
    ChampTexteRelationObligatoire = 1 << 10,
    // What the checkers' messages show.
    ChampsTexteRelationVerification = ChampTexteRelationNumero | ChampTexteRelationCours |
                                      ChampTexteRelationRessource | ChampTexteRelationGenre,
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

    // True when a reference of the record names no live record: the course, the alternation, the
    // weighting (when not 0), the subject, the resource in the table of its kind (kinds 0 to 4; another
    // kind passes). A table the base does not hold is not asked (as at load). Checked before every
    // creation and change.
    bool RelationCoursRessourceInvalide(const TArticleRelationCoursRessource& article) const;

    // Identifiers 1 .. N in their former order, the next identifier N + 1; the cursor is kept.
    IResultat RenumeroterIdentsRelationsCoursRessource();

    // Every checker of the table, or only the duplicate checker, over the table.
    IResultat VerifierRelationsCoursRessource(TEnsembleOptionsVerification options);
    IResultat VerifierDoublonsRelationsCoursRessource(TEnsembleOptionsVerification options);

    // Text dump: the indentation, "RelationCoursRessource", then with a field set " :" and each
    // selected field (ChampTexteRelation... bits). With identifiers the course, alternation,
    // weighting and subject are their Idents and the resource is named by its kind; otherwise record
    // numbers and "Composante". The suffix follows after a space.
    QString TexteRelationCoursRessource(const TArticleRelationCoursRessource& article, std::uint32_t numero,
                                        std::uint16_t champs, const QString& suffixe = {},
                                        int indentation = 0, bool avecIdents = false) const;
    // Of relation `numero`; "%*sRelationCoursRessource N°%d inconnu" when absent. Cursor kept.
    QString TexteRelationCoursRessourceNumero(std::uint32_t numero, std::uint16_t champs,
                                              const QString& suffixe = {}, int indentation = 0,
                                              bool avecIdents = false) const;

protected:
    // A creation, deletion or change of the course, resource, kind, weeks, alternation or subject
    // signals the resource concerned (SignalementRessourceDeRelation): the old relation before the
    // write, the new one after a creation or a change of resource or kind.
    void AvantModificationArticle(EGenreModification genre, std::uint32_t numero, void* tampon) override;
    void ApresModificationArticle(EGenreModification genre, std::uint32_t numero) override;
    // The tables of the resource kinds are resolved once around a run of conversions.
    void DebutConversions() override;
    void FinConversions() override;

public:
    // The table of the kind's resources (NomTableDeGenreRessource), null when the base does not hold
    // it or the kind is unknown.
    TNetXi* TableDeGenre(TypeGenreRessource genre);

private:
    void SignalerRessourceDeRelation(const TArticleRelationCoursRessource& relation);

    static constexpr std::size_t NombreGenresRessource = std::size_t(TypeGenreRessource::Salle) + 1;
    int niveauConversions_ = 0;
    std::array<TNetXi*, NombreGenresRessource> tablesGenres_{};

    std::uint16_t masqueEnCours_ = 0; // the change mask of the write in progress
    TInscriptionSlot<TNetRelationCoursRessource> inscription_;
};

// Changes of these fields make the resource's timetable be computed again (before the write) ...
inline constexpr std::uint16_t MasqueRelationAncienneASignaler = 183;
// ... and, for these, the new resource too (after the write).
inline constexpr std::uint16_t MasqueRelationNouvelleASignaler = 6;

// Tells that a resource's timetable must be computed again on those weeks (the resource then waits for
// an update, and the placement engine evaluates again the ordinary courses of the resource and of the
// resources linked to it). Registered by the module that keeps the resources waiting for an update;
// unset, nothing is told.
using TSignalementRessourceDeRelation = std::function<void(
    INetBaseTables& base, TypeGenreRessource genre, std::uint32_t ressource, const TDomaine& semaines)>;
TSignalementRessourceDeRelation& SignalementRessourceDeRelation();

extern THandlesTable<TNetRelationCoursRessource> HandlesRelationCoursRessource;
TNetRelationCoursRessource* RelationsCoursRessourceBaseCourante();
TNetRelationCoursRessource* TableRelationCoursRessource(INetBaseTables& base);

// The table name of a resource kind ("PROFESSEUR", "GROUPE", "CLASSE", "PARTIEDECLASSE", "SALLE"); ""
// for another value.
QString NomTableDeGenreRessource(TypeGenreRessource genre);

// ---- Load-time checkers, in the order the table runs them ----
// A course counts as ordinary-like when its status is 0, 2, 3 or 4. A table the base does not hold is
// not asked.

// The course exists; for an ordinary-like course the subject exists; the resource exists in the table
// of its kind. Repair: deletion.
class TVerificateurReferencementCritiqueDeRelation : public TVerificationArticleCorrectionSuppression {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
};
// Ordinary-like courses: the alternation exists, the weighting is 0 or exists. Repair: the blank
// alternation, no weighting.
class TVerificateurReferencementCorrigeableDeRelation : public TVerificationArticleCorrectionModification {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;

protected:
    void CorrigerValeursArticle(void* tampon) override;
};
// A child course of status 0: no weighting and the blank alternation on its relations.
class TVerificateurCoursFilsDeRelation : public TVerificationArticleCorrectionModification {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;

protected:
    void CorrigerValeursArticle(void* tampon) override;
};
// Ordinary-like courses, group relations: no other group of the course on the relation's weeks shares
// a student with this group. Repair: deletion.
class TVerificateurPresenceGroupeAyantUnEleveEnCommunAvecGroupeDeRelation
    : public TVerificationArticleCorrectionSuppression {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
};
// Ordinary-like courses, group relations: every component of the group is in the course (a class part
// also when its class is). Repair: deletion.
class TVerificateurComposantesGroupeDeRelation : public TVerificationArticleCorrectionSuppression {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
};
// Ordinary-like courses, class-part relations: the part's class is not in the course on weeks that
// meet the relation's. Repair: deletion.
class TVerificateurClasseDePartieDeRelation : public TVerificationArticleCorrectionSuppression {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
};
// The relation's weeks lie within the course's potential weeks. Repair: cut to them (weeks 1..52).
class TVerificateurDebordementDomaineDeRelation : public TVerificationArticleCorrectionModification {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;

protected:
    void CorrigerValeursArticle(void* tampon) override;
};
// The next relation of index 3 is not the same course, kind and resource, unless the resource is a
// teacher or a room whose occurrence count is not 1. Repair: with correction by assignment, a room of
// a child course whose parent lacks that room moves to the parent; otherwise deletion.
class TVerificateurDoublonDeRelation : public TVerificationArticle {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;
    // Asks the repair by assignment (a verification option of the caller).
    bool CorrectionParAffectation = false;
    // Set when a repair by assignment was written.
    bool Modifie = false;
};

// The course relations' rules of dependants (database/RegistreDependants.h): a deleted class or class
// part leaves its courses (its relations go; a refusal is code 107 with the class or part); the reader of the
// relation's resource for the check of every reference. Idempotent.
void EnregistrerReglesDependantsRelationCoursRessource();
// The rule by which a deleted resource of that kind leaves its courses: its relations go (a refusal is
// code 107 with the resource).
TRegleDependants RegleRelationsCoursDeRessource(TypeGenreRessource genre, int rang);
