// The soft-constraint violations of a timetable: VIOLATION holds one record per broken rule (a kind of
// rule on one resource, over a range of days and a part of the day), with the weeks on which it holds and,
// per week, what the contributing courses add up to; RELATIONVIOLATIONCOURS holds one record per
// contributing course (and, for a rule that ties two courses, the second one, the slave).
//
// Invariants:
// - the default violation (key: kind of resource 1, resource 0, days 0 to 6, kind 0) is the switch of
//   the whole mechanism: violations are recorded exactly while it exists; it is created first, into an
//   empty table, and never has relations;
// - the key (the 20 bytes after the ident) is unique in VIOLATION and compared as raw bytes;
// - at most one relation per (violation, course, slave);
// - every write goes through the guarded timetable access of the slot (CreerViolationAcces...), which
//   refuses a record naming something that does not exist (106), a default violation created into a
//   non-empty table (111), and deletes a violation's relations before the violation (108 when that fails).
//
// In memory the resource, the courses and the subject-couple rule are record numbers; in the file they
// are idents. Files older than 12 carry records that are not taken over: the violations are rebuilt when
// the base opens (DemandeReconstructionViolations). A record that fails its load check switches the
// whole mechanism off (both tables emptied): the user rebuilds them from the relaxation dialog.
#pragma once
#include "core/CompteursViolations.h"
#include "core/Domaine.h"
#include "core/Resultat.h"
#include "database/TableNet.h"
#include "model/cours/AccesEmploiDuTemps.h"
#include "model/ecole/WinRessource.h"

#include <QtCore/QString>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

// The key of a violation, as stored: compared byte for byte.
struct TypeCleViolation {
    std::uint32_t GenreRessource = 0; // a TypeGenreRessource in the low byte
    std::uint32_t Ressource = 0;      // record number in the table of that kind
    std::uint8_t PremierJour = 0;
    std::uint8_t DernierJour = 0;
    std::uint8_t Portee = 0; // 1 morning, 2 afternoon, 3 either, 4 day, 5 week, 6 superposition
    std::uint8_t Zero = 0;
    std::uint32_t Diagnostic = 0; // a TypeDiagnostic in the low byte
    std::uint32_t Source = 0;     // subject-couple rule (CONTRAINTEMATIERECLASSE) or 0
};
static_assert(sizeof(TypeCleViolation) == 20);
inline bool ClesViolationEgales(const TypeCleViolation& a, const TypeCleViolation& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// One week entry of a violation's details (layout by kind, see CompteursViolations.h).
using TypeDetailViolation = TCompteursDiagnostic;
inline constexpr int NombreSemainesViolation = 52;

struct TArticleViolation {
    std::uint32_t Ident;
    TypeCleViolation Cle;
    TDomaine DomaineViole;                                // weeks 1 to 52
    TypeDetailViolation Details[NombreSemainesViolation]; // entry w - 1 for week w
    std::int32_t Contributions[NombreSemainesViolation];  // the weights of the relations, per week
    std::uint32_t PlaceLimite; // where the rule's limit is reached; not below the week's places: none
    std::uint32_t Depassement;
};
static_assert(sizeof(TArticleViolation) == 1340);

struct TArticleRelationViolationCours {
    std::uint32_t Ident;
    std::uint32_t NumeroCours;
    std::uint32_t NumeroViolation;
    std::uint32_t NumeroCoursPere; // the course itself when it has no parent
    TDomaine DomaineSiAbsent;      // the weeks of the violation that would remain without this course
    std::uint32_t NumeroCompliceEsclave;     // 0: none
    std::uint32_t NumeroPereCompliceEsclave; // 0 without a slave
    TDomaine domcontrib;                     // the weeks on which this relation contributes
    TypeDetailViolation Detail;
};
static_assert(sizeof(TArticleRelationViolationCours) == 64);

inline constexpr std::uint32_t TailleArticleFichierViolation = 1333;
inline constexpr std::uint32_t TailleArticleFichierViolationAvant1500 = 1340;
inline constexpr std::uint32_t TailleArticleFichierRelationViolationCours = 53;
inline constexpr std::uint32_t TailleArticleFichierRelationViolationCoursAvant1500 = 52;

// Kinds 14 to 19 and 21 to 28 name a subject-couple rule when they are on a class or a class part.
bool DiagnosticAvecContrainteMatiere(std::uint32_t Diagnostic);

std::shared_ptr<const TDescriptionTable> DescriptionViolation();
std::shared_ptr<const TDescriptionTable> DescriptionRelationViolationCours();

// Indexes: 2 the key (unique), 3 (kind of resource, resource, kind), 4 the kind.
class TNetViolation : public TNetTableEntite<TArticleViolation> {
public:
    explicit TNetViolation(INetBaseTables& base, int slot = -1);
    ~TNetViolation() override;
    static std::unique_ptr<TNetViolation> CreerTable(INetBaseTables& base, const TypeVersion& version, int slot);

    // Records of files older than 12 are dropped as they are read; the rebuild is asked for instead.
    bool EstArticleVide(const unsigned char* fichier) const override;

    // The record with exactly that key, 0 when none. Cursor preserved.
    std::uint32_t ChercherCle(const TypeCleViolation& Cle) const;
    std::uint32_t NumeroViolationParDefaut() const;
    // The violations of one resource (index 3 order), of one kind on it when Diagnostic >= 0.
    std::vector<std::uint32_t> ViolationsDeRessource(TypeGenreRessource Genre, std::uint32_t Ressource,
                                                     int Diagnostic = -1) const;
    // The violations of a class or class part kind naming that subject-couple rule, in record order.
    std::vector<std::uint32_t> ViolationsDeContrainteMatiere(TypeGenreRessource Genre,
                                                             std::uint32_t Contrainte) const;
    // "Violation" then, when Champs is not empty, " :" and for each item: 0 "N°%d; ", 1 "Ident = %d; ",
    // 2 the key text, 3 "domaine violé " and the weeks, 4 the half-board range; then the suffix.
    // "Violation N°%d inconnue" for a missing record.
    QString TracerViolation(std::uint32_t Numero, const std::vector<int>& Champs,
                            const QString& Suffixe = QString()) const;

private:
    TInscriptionSlot<TNetViolation> inscription_;
};

// Indexes: 2 the violation, 3 (violation, course, slave; unique), 4 (course, violation), 5 (slave,
// violation), 6 (parent course, violation), 7 (parent of the slave, violation).
class TNetRelationViolationCours : public TNetTableEntite<TArticleRelationViolationCours> {
public:
    explicit TNetRelationViolationCours(INetBaseTables& base, int slot = -1);
    ~TNetRelationViolationCours() override;
    static std::unique_ptr<TNetRelationViolationCours> CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                                  int slot);
    // Records of files older than 12 are dropped as they are read (their violations are rebuilt).
    bool EstArticleVide(const unsigned char* fichier) const override;

    std::vector<std::uint32_t> RelationsDeViolation(std::uint32_t Violation) const;
    // 0 when none. Cursor preserved.
    std::uint32_t NumeroRelation(std::uint32_t Violation, std::uint32_t Cours, std::uint32_t Esclave) const;
    // The relations whose field of index Index (4 to 7) is Numero, in index order.
    std::vector<std::uint32_t> RelationsParIndex(int Index, std::uint32_t Numero) const;
    // First as the course, then as the slave.
    std::vector<std::uint32_t> RelationsDuCours(std::uint32_t Cours) const;
    // Items: 0 "N° %d;", 1 "Ident = %d;", 2 the course (and slave), 3 "Violation %d;", 4 "domcontrib %s;",
    // 5 "DomaineSiAbsent %s;"; then the suffix.
    QString TracerRelationViolationCours(std::uint32_t Numero, const std::vector<int>& Champs,
                                         const QString& Suffixe = QString()) const;

private:
    TInscriptionSlot<TNetRelationViolationCours> inscription_;
};

extern THandlesTable<TNetViolation> HandlesViolation;
extern THandlesTable<TNetRelationViolationCours> HandlesRelationViolationCours;
TNetViolation* TableViolation(INetBaseTables& base);
TNetRelationViolationCours* TableRelationViolationCours(INetBaseTables& base);
// The tables of a slot (nullptr without them).
TNetViolation* ViolationDeSlot(int Slot);
TNetRelationViolationCours* RelationViolationCoursDeSlot(int Slot);

// ---- Records ----

void InitialiserViolationParDefaut(TArticleViolation& Violation);
TypeCleViolation CleViolationParDefaut();
bool EstViolationParDefaut(const TArticleViolation& Violation);
// "diag <kind> <kind of resource> <resource> jours <first>-<last> plage <part of day>", with
// " contmat <rule>" for the subject-couple kinds.
QString TexteCleViolation(const TypeCleViolation& Cle);

// The resource does not exist, or a rule is named that does not exist.
bool ViolationInvalide(int Slot, const TArticleViolation& Violation);
// The course, the violation or the slave (when not 0) does not exist.
bool RelationViolationCoursInvalide(int Slot, const TArticleRelationViolationCours& Relation);

// ---- Guarded writes (errors of kind 6 for violations, 7 for relations) ----

IResultat CreerViolationAcces(TAccesEmploiDuTemps& Acces, TArticleViolation& Article, std::uint32_t& Numero);
IResultat ModifierViolationAcces(TAccesEmploiDuTemps& Acces, std::uint32_t Numero, const TArticleViolation& Article);
// The violation's relations go first.
IResultat SupprimerViolationAcces(TAccesEmploiDuTemps& Acces, std::uint32_t Numero);
// The parent fields are set from the course records before the write.
IResultat CreerRelationViolationCoursAcces(TAccesEmploiDuTemps& Acces, TArticleRelationViolationCours& Article,
                                           std::uint32_t& Numero);
IResultat ModifierRelationViolationCoursAcces(TAccesEmploiDuTemps& Acces, std::uint32_t Numero,
                                              TArticleRelationViolationCours& Article);
IResultat SupprimerRelationViolationCoursAcces(TAccesEmploiDuTemps& Acces, std::uint32_t Numero);
// Deletes the relations of the violation; the first failure is answered.
IResultat SupprimerRelationsDeViolation(int Slot, std::uint32_t Violation);
// Deletes a non-default violation with its relations (what a deleted resource or rule does to its
// violations); the default one only when Forcer.
IResultat SupprimerViolationTable(int Slot, std::uint32_t Numero, bool Forcer);
// Every relation (from the last) then every violation (the default one included), through the access;
// then both tables are emptied. Violations are then off.
void ViderViolations(int Slot);

// ---- Hooks the violation manager fills ----

struct TServicesViolations {
    // Switches violations off for the base of the slot (the manager deletes every record). Unset: the
    // tables are emptied directly (ViderViolations).
    std::function<void(int Slot)> Desactiver;
    // A file older than 12 was read: its violations are to be rebuilt when the base opens.
    std::function<void()> DemanderReconstruction;
    // A course of the slot is being split: Copie was just made with the weeks Cours gives up (placed where
    // Cours is, on those of them it is placed), Cours still holds every week and is then taken off and put
    // back on the weeks it keeps. The copy's share of the violations goes to it. Unset: nothing.
    std::function<void(int Slot, std::uint32_t Copie, std::uint32_t Cours)> ApresFractionnement;
    // Absorbe, a course of the slot on the grid, has just been merged into Cible (both written) and is
    // about to be deleted: its violations become Cible's, so the deletion finds none. Unset: nothing.
    std::function<void(int Slot, std::uint32_t Cible, std::uint32_t Absorbe)> TransfererViolations;
    // A field change splits a course by writing its record, without taking it off the grid: before Cours
    // (a parent: its children) gives the weeks Semaines up to its copy, its contributions there go.
    // Unset: nothing.
    std::function<void(int Slot, std::uint32_t Cours, const TDomaine& Semaines)> RetirerSemainesCedees;
    // ... then, once the course kept only its own weeks, the copy (a parent: its children) is recorded
    // where it stands. Unset: nothing.
    std::function<void(int Slot, std::uint32_t Copie)> EnregistrerCopie;
};
TServicesViolations& ServicesViolations();
// Desactiver when set, ViderViolations otherwise.
void DesactiverViolations(int Slot);

// Runs the checks of both tables with correction on the base (its slot made current).
IResultat VerifierViolationsDeBase(TNetBase& Base);

// The two tables' creation, what a deleted teacher, class, class part, room or subject-couple rule does
// to its violations, what a deleted course with relations does (violations switched off), and the load
// checks. Idempotent; start-up, after the course checkers.
void EnregistrerViolations();
