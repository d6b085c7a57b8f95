// The violation manager: keeps, for a timetable, the soft rules it breaks (VIOLATION) and the courses that
// cause each (RELATIONVIOLATIONCOURS), see model/cours/WinViolation.h for the records.
//
// - TGestionViolations: the algorithms, over two record stores;
// - TGestionViolationsBase: the manager of the base in slot 0 (G_Violations), on the base's own tables,
//   writing through the guarded timetable access; it does nothing while violations are off (no default
//   violation);
// - TGestionViolationsTmp: private empty stores of the same layout, to record violations hypothetically.
//
// Invariants kept:
// - a violation exists only with at least one relation (deleting the last relation deletes it);
// - every week set written stays within weeks 1 to 52;
// - the default violation is never counted, walked or deleted by the algorithms;
// - Contributions[w] of a violation is the sum, over the contributions added for week w, of 2 for a
//   relation with a slave course and 1 otherwise.
// Every operation works on the current course of COURS of the current base unless a course is given, and
// gives back the cursors it moves. A refused write ends the recording with false, so the caller never
// sees success over a half-written violation.
//
// Main thread only.
#pragma once
#include "core/Xi.h"
#include "engine/WinAssouplissement.h"
#include "engine/WinViolationPotentielle.h"
#include "model/cours/WinViolation.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The relaxation set of the base (built with the relaxations).
class TJeuDAssouplissements;
class TAssouplissement;
class TGestionViolationsBase;
class TValeursPlacesAssouplies;
class IProgressionBase;

// What the manager asks of the relaxations and of the relaxed evaluation, unset until they exist.
struct TServicesGestionViolations {
    // The relaxation of that violation in the set accepts the week entry. Unset: never.
    std::function<bool(const TJeuDAssouplissements* Jeu, const TypeCleViolation& Cle,
                       const TypeDetailViolation& Detail)>
        AssouplissementAccepte;
    // Records the violations of every placed course again (after the default violation was created).
    // Unset: violations are switched on with none recorded.
    std::function<void(TGestionViolationsBase& Gestion)> ReconstruireViolationsCours;
    // The wait window of a long upkeep (the rebuild, a resource update from 20 courses). Unset: none.
    std::function<std::unique_ptr<IProgressionBase>()> CreerAttente;
};
TServicesGestionViolations& ServicesGestionViolations();

class TGestionViolations {
public:
    TGestionViolations() = default;
    virtual ~TGestionViolations();
    TGestionViolations(const TGestionViolations&) = delete;
    TGestionViolations& operator=(const TGestionViolations&) = delete;

    // The two stores (nullptr when there are none).
    virtual TXi* Violations() const = 0;
    virtual TXi* Relations() const = 0;

    // The record writes; true on success.
    virtual bool CreerViolation(TArticleViolation& Article, std::uint32_t& Numero);
    virtual bool ModifierViolation(std::uint32_t Numero, const TArticleViolation& Article);
    virtual bool SupprimerViolation(std::uint32_t Numero);
    virtual bool CreerRelation(TArticleRelationViolationCours& Article, std::uint32_t& Numero);
    virtual bool ModifierRelation(std::uint32_t Numero, TArticleRelationViolationCours& Article);
    // The relation, then its violation when it has no relation left.
    virtual bool SupprimerRelation(std::uint32_t Numero);

    // The violation with P's key, 0 when none.
    std::uint32_t ChercherViolation(const TViolationPotentielle& P) const;
    // Records P for the current course (placed weeks, or per-place values with Contexte.DepuisValeurs);
    // true when the violation remains recorded.
    bool EnregistrerViolation(const TDomaine& Domaine, const TViolationPotentielle& P, TypeContexteContribution Contexte,
                              const TJeuDAssouplissements* Assouplissements);
    // The same for the current course as placed, on Domaine ∩ the year.
    bool EnregistrerViolationCours(const TDomaine& Domaine, const TViolationPotentielle& P,
                                   const TJeuDAssouplissements* Assouplissements);
    // What the current course brings to P on Domaine (its potential or placed weeks); false when nothing.
    bool CalculerContribution(const TViolationPotentielle& P, TypeContexteContribution Contexte,
                              std::uint32_t& Partenaire, TypeEvaluationViolation& Contribution,
                              const TDomaine& Domaine) const;
    // Deletes the violation (with its relations when AvecRelations).
    void SupprimerViolationCourante(std::uint32_t Violation, bool AvecRelations);
    void SupprimerViolationOrpheline(std::uint32_t Violation);
    // DomaineSiAbsent of each relation of the violation not in Exclues: the weeks on which it would remain
    // without that relation's course.
    void CalculerDomainesSiAbsent(std::uint32_t Violation, const TJeuDAssouplissements* Assouplissements,
                                  const std::vector<std::uint32_t>& Exclues);

    // ---- Queries ----
    // The weeks of the violation that remain without Cours (all of them for 0).
    TDomaine DomaineViolationSansCours(std::uint32_t Violation, std::uint32_t Cours) const;
    // The violations of the key's kind on its resource that still hold on Domaine without Cours (a
    // violation with exactly that key is left out when Cours is given).
    int NombreViolationsRessource(const TypeCleViolation& Identite, const TDomaine& Domaine, std::uint32_t Cours) const;
    // Such a violation (other than the key itself when Cours is given) whose day range meets the key's.
    bool ExisteViolationChevauchante(const TypeCleViolation& Identite, const TDomaine& Domaine, std::uint32_t Cours) const;
    // The distinct kinds of violations that hold on Domaine without Cours, summed over the resource and the
    // resources tied to it.
    int NombreGenresViolationsRessource(TypeGenreRessource Genre, std::uint32_t Ressource, std::uint32_t Cours,
                                        const TDomaine& Domaine) const;
    // The relations of the current course (through the parent fields for a parent course) whose weeks meet
    // Domaine and their violation's weeks, of the kinds of Genres (all when 0).
    void ListerRelationsCours(const TDomaine& Domaine, TypeDiagnostics Genres, std::vector<std::uint32_t>& CommeEsclave,
                              std::vector<std::uint32_t>& CommeCours) const;
    // How violation V escapes its relaxation A on Domaine: bit 1 a week entry is not accepted, bit 2 the
    // resource carries more violations of the kind than A allows, bit 4 more kinds of violations than the
    // base allows. 1 without relaxation.
    int ViolationHorsAssouplissement(std::uint32_t Violation, const TAssouplissement* A, const TDomaine& Domaine) const;
    // Every recorded violation, the default one left out, in record order.
    std::vector<std::uint32_t> ListerViolations() const;

    TArticleViolation Violation(std::uint32_t Numero) const;
    TArticleRelationViolationCours Relation(std::uint32_t Numero) const;
    std::vector<std::uint32_t> RelationsDeViolation(std::uint32_t Violation) const;
    std::uint32_t NumeroRelation(std::uint32_t Violation, std::uint32_t Cours, std::uint32_t Esclave) const;

protected:
    // The violations of the resource and of the resources tied to it (its components and parents, not
    // the groups containing it), of one kind when Diagnostic >= 0; each resource walked once.
    std::vector<std::uint32_t> ViolationsRessourcesLiees(TypeGenreRessource Genre, std::uint32_t Ressource,
                                                         int Diagnostic) const;
    // Adds the contribution of Cours to the working copy V of violation NumeroV (relation created or widened).
    bool AjouterContribution(std::uint8_t Genre, TypeEvaluationViolation C, bool Recalcul, std::uint32_t NumeroV,
                             TArticleViolation& V, std::uint32_t Cours);
};

// The private stores of a temporary manager: the layout and indexes of the base's tables, empty.
class TGestionViolationsTmp : public TGestionViolations {
public:
    TGestionViolationsTmp();
    ~TGestionViolationsTmp() override;
    TXi* Violations() const override { return violations_.get(); }
    TXi* Relations() const override { return relations_.get(); }

private:
    std::unique_ptr<TXi> violations_;
    std::unique_ptr<TXi> relations_;
};

// The manager of the base in slot 0.
class TGestionViolationsBase : public TGestionViolations {
public:
    TGestionViolationsBase();
    ~TGestionViolationsBase() override;

    TXi* Violations() const override;
    TXi* Relations() const override;
    bool CreerViolation(TArticleViolation& Article, std::uint32_t& Numero) override;
    bool ModifierViolation(std::uint32_t Numero, const TArticleViolation& Article) override;
    // Refuses the default violation.
    bool SupprimerViolation(std::uint32_t Numero) override;
    bool CreerRelation(TArticleRelationViolationCours& Article, std::uint32_t& Numero) override;
    bool ModifierRelation(std::uint32_t Numero, TArticleRelationViolationCours& Article) override;
    bool SupprimerRelation(std::uint32_t Numero) override;

    // The tables exist and hold the default violation.
    bool EstActif() const;
    // Off to on: every record deleted, the default violation created, then the violations of the timetable
    // recorded again; on to off: every record deleted. Nothing when already so.
    void Activer(bool Actif);
    bool Desactiver();
    void DemanderReconstruction() { reconstructionDemandee_ = true; }
    bool ReconstructionDemandee() const { return reconstructionDemandee_; }
    // Switches violations on when a rebuild was asked for and they are off.
    void ReconstruireSiDemande();
    // The tables are the slot's own, looked up on each use: nothing to detach or attach.
    bool DetacherTables() { return true; }
    bool RattacherTables() { return true; }

    // EnregistrerViolationCours when violations are on; false otherwise.
    bool EnregistrerViolationCoursActif(const TDomaine& Domaine, const TViolationPotentielle& P,
                                        const TJeuDAssouplissements* Assouplissements);

    // ---- Upkeep: the violations follow the timetable (each does nothing while violations are off) ----
    // After a change of the course's placement on Domaine: its contributions there are taken off (Place:
    // where it was, the not-placed value when it was not placed), then, when it is placed (a child: with
    // its parent), it is evaluated at its place into Valeurs and what it breaks there is recorded. A
    // parent course holds no relation of its own: nothing.
    void MettreAJourViolationsCours(std::uint32_t Cours, const TDomaine& Domaine, std::uint32_t Place,
                                    TValeursPlacesAssouplies& Valeurs);
    void MettreAJourViolationsCoursCourant(const TDomaine& Domaine, TValeursPlacesAssouplies& Valeurs,
                                           std::uint32_t Place);
    // Each course at its own place.
    void MettreAJourListeCours(const std::vector<std::uint32_t>& Cours, const TDomaine& Domaine,
                               TValeursPlacesAssouplies& Valeurs);
    // After weeks were taken out of a placed course: its contributions on Domaine go.
    void RetirerCours(std::uint32_t Cours, const TDomaine& Domaine, std::uint32_t Place,
                      const TJeuDAssouplissements* Assouplissements);
    void RetirerCoursCourant(const TDomaine& Domaine, const TJeuDAssouplissements* Assouplissements,
                             std::uint32_t Place);
    // The current course at its place: what Valeurs lists there recorded on Domaine ∩ its weeks, then the
    // half-board effects on the courses sharing its resources.
    void EnregistrerViolationsCours(const TDomaine& Domaine, TValeursPlacesAssouplies& Valeurs);
    void EnregistrerViolationsCoursCourant(const TDomaine& Domaine, TValeursPlacesAssouplies& Valeurs,
                                           std::vector<std::uint32_t>& Violations);
    // A course of Duree places at Place across the midday break: the courses of the violations it may
    // add to (Ajout) or relieve (not Ajout) are brought up to date on fresh relaxed values.
    void ReevaluerDemiPension(std::uint32_t Place, std::uint32_t Duree, const TDomaine& Domaine,
                              TJeuDAssouplissements* Assouplissements, bool Ajout);
    // After Nouveau was made from Ancien on part of its weeks: Ancien's relations name Nouveau, whose
    // contributions outside its own weeks are then taken off.
    void TransfererRelationsCoursDuplique(std::uint32_t Nouveau, std::uint32_t Ancien,
                                          const TJeuDAssouplissements* Assouplissements, const TDomaine& Domaine);
    // The current course absorbs Absorbe: Absorbe's relations become the current course's (merged with an
    // existing relation of the same violation in the same role).
    void FusionnerRelationsCours(std::uint32_t Absorbe);
    // The placed courses related to the resources (per kind, 0 to 4) whose weeks meet Domaine, brought up
    // to date after those resources' settings changed.
    void MettreAJourRessources(const std::array<std::vector<std::uint32_t>, 5>& Ressources, const TDomaine& Domaine,
                               TValeursPlacesAssouplies& Valeurs);
    void MettreAJourRessource(TypeGenreRessource Genre, std::uint32_t Ressource, TValeursPlacesAssouplies& Valeurs,
                              const TDomaine& Domaine);
    // Every record deleted, the default violation created again, every placed course recorded again.
    void ReconstruireViolations(TValeursPlacesAssouplies& Valeurs);
    // Records the violations of every placed ordinary course (the default violation exists).
    void EnregistrerViolationsDeTousLesCours(TValeursPlacesAssouplies& Valeurs);

    // The violations present when the optimiser starts that have a relaxation (all of them while relaxing
    // is off, else only those beyond it), with the relaxation's raw verdict per week. Nothing when
    // violations are off.
    struct TViolationToleree {
        TypeCleViolation Cle{};
        TDomaine Domaine{};
        std::array<TypeEvaluationAssouplissement, NombreSemainesViolation> Evaluations{}; // week w at w - 1
    };
    void CreerTableViolationsTolerees(const TJeuDAssouplissements& Assouplissements, const TDomaine& Domaine);
    void LibererTableViolationsTolerees() { tolerees_.reset(); }
    bool ExisteTableViolationsTolerees() const { return tolerees_ != nullptr; }
    // The tolerated violations of that resource whose weeks meet Domaine (0 without the table).
    int NombreViolationsTolerees(TypeGenreRessource Genre, std::uint32_t Ressource, const TDomaine& Domaine) const;
    // The tolerated violation with that key (nullptr when none or without the table).
    const TViolationToleree* ViolationToleree(const TypeCleViolation& Cle) const;

    // Set by the best-place search and the accomplice computation for the time of their work.
    bool EvaluationAssouplieForcee = false;

private:
    // Takes the relation's contribution off on E (ASupprimer: the relations to delete afterwards).
    void RetirerContribution(std::uint32_t Relation, const TDomaine& E, const TJeuDAssouplissements* Assouplissements,
                             std::vector<std::uint32_t>& ASupprimer);

    bool reconstructionDemandee_ = false;
    std::vector<std::uint32_t> coursEnCours_; // the courses whose half-board effects are being re-evaluated
    std::unique_ptr<std::vector<TViolationToleree>> tolerees_; // sorted by key bytes
};

// The manager of the program (nullptr before CreerGestionViolations).
TGestionViolationsBase* G_Violations();
void CreerGestionViolations();
void LibererGestionViolations();

// ReconstruireViolations of the manager with the global relaxed values.
void ReconstruireViolationsBase();
// Rebuilds when violations are on and the base uses a relaxable constraint that depends on the morning,
// midday and afternoon limits (after the half-board or midday settings changed).
void ReconstruireSiAssouplissementsDemiJournee();

// The manager of the program, the table layer's switch-off and rebuild requests, the base's save and
// restore hooks and the rebuild asked for by an old file when the base opens. Idempotent; start-up,
// after EnregistrerViolations.
void EnregistrerGestionViolations();
