// The course constraint machinery on the generic constraint layer: the violation handle every course
// constraint carries, the two bases of course constraints (applied on the values directly, or through
// the other courses of a resource), and the course constraint set that fills a course's per-place values
// with every refusal and penalty it meets, constraint by constraint and resource by resource.
//
// Groups of a course set: 0 preparation of the context for the course, 1 constraints of the course
// itself, 2 direct constraints of one resource of the course, 3 indirect constraints of one resource
// (through the other courses of that resource), 4 indirect constraints of a room group around a room
// of the course.
//
// An evaluation reads the tables of the current base slot and moves no table cursor: the other course an
// indirect constraint visits is handed over in the context (AutreCours, ArticleAutreCours,
// RelationAutreCours, ArticleRelationAutreCours). Every list an evaluation fills is a member kept from
// one evaluation to the next, so that a running search does not allocate per course.
//
// Main thread only.
#pragma once
#include "engine/ContexteContraintesCours.h"
#include "engine/Contraintes.h"
#include "engine/WinDiagnostic.h"
#include "model/semaines/SemainesPlaces.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class TValeursPlaces;
class TValeursIntermediairesAssouplies;
class TJeuDeContraintesCours;

// The description of one violation.
struct TypeIdentiteViolation {
    std::uint32_t GenreRessource = 0; // a TypeGenreRessource in the low byte
    std::uint32_t Ressource = 0;      // 0 when the constraint is about the course itself
    std::uint8_t PremierJour = 0;
    std::uint8_t DernierJour = 0;
    std::uint8_t Portee = 0; // 5: the whole week
    std::uint8_t Diagnostic = 0;
    std::uint32_t Source = 0;
    TDomaine Domaine{};
    std::uint32_t PlaceLimite = 0;
    std::uint32_t Depassement = 0;
    std::uint32_t PremierePlace = 0;
    std::uint32_t NbPlaces = 0;
    std::uint32_t CoursCause1 = 0;
    std::uint32_t CoursCause2 = 0;
};

inline constexpr std::uint8_t PorteeSemaine = 5;

// The handle through which a refusal written during an evaluation is put down to its constraint.
class TViolable {
public:
    TViolable(TypeDiagnostic Genre, TContrainte* Contrainte) : genre_(Genre), contrainte_(Contrainte) {}

    TypeDiagnostic Genre() const { return genre_; }
    TContrainte* Contrainte() const { return contrainte_; }

    // A blank description for the resource under test and the weeks: days 0 to 6, the constraint's kind,
    // the not-placed value as overrun, state 1.
    void Reinitialiser(TValeursPlaces& Valeurs, const TDomaine& Domaine);
    // The places concerned and where the limit is reached (see the .cpp).
    void DecrireViolation(std::uint32_t PremierePlace, std::uint32_t DernierePlace, std::int32_t Quantite,
                          std::int32_t Limite, std::uint8_t Portee);
    void DecrireViolationSemaine();
    void LireIdentite(TypeIdentiteViolation& Identite, std::array<std::uint8_t, 5>& Etat,
                      std::uint32_t& Complices) const;

    TypeIdentiteViolation Identite{};
    std::array<std::uint8_t, 5> Etat{};
    // The relaxed intermediate values around one of their refusing comparisons; nullptr otherwise.
    TValeursIntermediairesAssouplies* ValeursAssouplies = nullptr;

private:
    const TypeDimensionsGrille* Grille() const;

    TypeDiagnostic genre_;
    TContrainte* contrainte_;
};

// A constraint applied once for the course, or once per resource of the course, on the values directly.
class TContrainteCours : public TContrainte {
public:
    TContrainteCours(TypeDiagnostics Diagnostics, TypeDiagnostic Genre, TContrainte* Parent = nullptr);

    TViolable& Violable() { return violable_; }
    const TViolable& Violable() const { return violable_; }
    // nullptr outside a course set.
    TContexteContraintesCours* ContexteCours() const;
    TJeuDeContraintesCours* JeuCours() const;
    // Resets the violation handle; every subclass calls it first.
    void Appliquer(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;

private:
    TViolable violable_;
};

// A constraint applied once per resource of the course through the other courses of that resource:
// Initialiser, then Appliquer once per other course (the context names it), then Terminer.
class TContrainteIndirecteCours : public TContrainteIndirecte {
public:
    TContrainteIndirecteCours(TypeDiagnostics Diagnostics, TypeDiagnostic Genre,
                              TContrainte* Parent = nullptr);

    TViolable& Violable() { return violable_; }
    const TViolable& Violable() const { return violable_; }
    TContexteContraintesCours* ContexteCours() const;
    TJeuDeContraintesCours* JeuCours() const;

    // The intermediate values, then one empty table of week sets per place of each day of the grid.
    void Initialiser(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;
    void AppliquerIndirecte(TRelationsContrainte Relations, TValeursPlaces& Valeurs,
                            const TDomaine& Domaine) override;
    void Terminer(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;
    virtual void DecrireViolation(std::uint32_t PremierePlace, std::uint32_t DernierePlace,
                                  std::int32_t Quantite, std::int32_t Limite, std::uint8_t Portee);

    void ReinitialiserDomainesParJour();
    // ORs the positioned entry of the other courses' table into the day table of the other course's day.
    void AjouterOccupationAutreCours();
    void LibererDomainesParJour();
    // One per day of the grid, each of one week set per place of the day; emptied (not freed) by
    // LibererDomainesParJour and Terminer, so the next evaluation reuses them.
    std::vector<TTableauDomaine> DomainesParJour;

private:
    TViolable violable_;
};

// What the course set asks of parts of the engine that register themselves when they exist; each is
// empty until then and the set does without.
class IEvaluateurRessourcesCours {
public:
    virtual ~IEvaluateurRessourcesCours();
    // The kinds it evaluates (teachers, classes and class parts).
    virtual bool EvalueGenre(TypeGenreRessource Genre) const = 0;
    virtual void DefinirRessource(TypeGenreRessource Genre, std::uint32_t Ressource) = 0;
    virtual void EnregistrerCours(std::uint32_t Cours, std::uint32_t PremierePlace,
                                  std::uint32_t DernierePlace, const TDomaine& Semaines) = 0;
    // The occupation of the resource for the course under test (for a session, its parent).
    virtual void CalculerOccupation(std::uint32_t Cours) = 0;
};

struct TServicesContraintesCours {
    // The weeks on which the course's mask for the resource holds it, over the Duree places of the
    // course, within W; empty when the mask is empty. Unset: W.
    std::function<TDomaine(std::uint32_t Cours, TypeGenreRessource Genre, std::uint32_t Ressource,
                           const TDomaine& W, bool PlaceUnique)>
        SemainesMasque;
    // The weeks of a course placed at one place with a frequency, as the core placement adjusts them.
    // Unset: the weeks as given.
    std::function<TDomaine(std::uint32_t Cours, const TDomaine& Domaine, std::uint8_t Frequence,
                           std::uint32_t Place)>
        AjusterSemaines;
    // The resource occupation evaluator of an evaluation (PlacesSemaine places, the weeks). Unset: none.
    std::function<std::unique_ptr<IEvaluateurRessourcesCours>(std::uint32_t NbPlaces,
                                                              const TDomaine& Domaine)>
        CreerEvaluateur;
    // The developer option "evaluateur.activer_surdiagnostics". Unset: off.
    std::function<bool()> SurDiagnostics;
    // Day-to-day management: the ordinary course is cancelled or has a substitute on those weeks (such
    // courses are left out). Unset: none is.
    std::function<bool(std::uint32_t Cours, const TDomaine& Domaine)> CoursModifieSurDomaine;
    // The relaxed values take the handle so that the refusals written next count against it.
    std::function<void(TValeursPlaces& Valeurs, TViolable* Violable)> AttacherViolable;
};
TServicesContraintesCours& ServicesContraintesCours();

// Kinds left to a session of a complex course whose parent is not placed (only the hard kinds remain).
inline constexpr TypeDiagnostics DiagnosticsIgnoresSurDomainePotentiel = DiagnosticsDe(
    {1,  2,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26,
     27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 40, 41, 45, 48, 50, 54, 55, 56, 57, 58, 59, 60, 61});

class TJeuDeContraintesCours : public TJeuDeContraintes {
public:
    TJeuDeContraintesCours(std::unique_ptr<TContexteContraintesCours> Contexte, bool Quotidien,
                           TypeDiagnostics DiagnosticsExclus);
    ~TJeuDeContraintesCours() override;

    TContexteContraintesCours& ContexteCours() const {
        return static_cast<TContexteContraintesCours&>(Contexte());
    }
    bool Quotidien() const { return quotidien_; }
    bool CoursComplexesEnBloc() const { return coursComplexesEnBloc_; }
    bool RepartitionsCalculees() const { return repartitionsCalculees_; }
    void AffecterCoursComplexesEnBloc(bool Actif);
    void AffecterRepartitionsCalculees(bool Calculees) { repartitionsCalculees_ = Calculees; }

    // Evaluation modes: 0 best-place search, 1 and 4 grid and course windows, 2, 3 replacement, 5 fixed
    // place. False, the values untouched, when the course cannot be read.
    bool EvaluerCours(std::uint32_t Cours, const TDomaine& Domaine, TValeursPlaces& Valeurs,
                      TypeDiagnostics DiagnosticsIgnores, bool AvecDiagnostics, std::uint8_t Mode);
    bool EvaluerCoursHors(std::uint32_t Cours, const TDomaine& Domaine, const TDomaine& DomaineExclusion,
                          std::uint32_t CoursExclu, TValeursPlaces& Valeurs,
                          TypeDiagnostics DiagnosticsIgnores, bool AvecDiagnostics, std::uint8_t Mode);
    // The course at its own place and weeks (within Domaine).
    bool EvaluerCoursEnPlace(std::uint32_t Cours, const TDomaine& Domaine, TypeDiagnostics DiagnosticsIgnores,
                             TValeursPlaces& Valeurs);
    bool EvaluerCoursSurPlace(std::uint32_t Cours, const TDomaine& Domaine, bool AvecDiagnostics,
                              TypeDiagnostics DiagnosticsIgnores, TValeursPlaces& Valeurs,
                              std::uint8_t Frequence, std::uint32_t Place);

    // The course evaluated with some courses left out on DomaineExclusion and the room counts Salles
    // (empty: the rooms' own), as a plain course of Duree places; with a real Place and a course not
    // twice as long as Duree, only that place is evaluated. The timetable grid and the evaluation of
    // replacements use it. False when the course cannot be read.
    bool EvaluerCoursAvecExclus(std::uint32_t Cours, const TDomaine& Domaine,
                                const std::unordered_map<std::uint32_t, std::uint32_t>* Salles,
                                TypeDiagnostics DiagnosticsIgnores, std::uint32_t Place,
                                const TDomaine& DomaineExclusion,
                                const std::vector<std::uint32_t>* CoursExclus, std::uint32_t Duree,
                                TValeursPlaces& Valeurs);

    // The course as if Ressource (of kind Genre) took part in it in place of RessourceRemplacee (0: in
    // addition), over its weeks within Domaine: group 0, then the candidate and the resources linked to
    // it. The replacement of absent staff uses it. False when the course cannot be read.
    bool EvaluerRessourceRemplacante(std::uint32_t Cours, TypeGenreRessource Genre, std::uint32_t Ressource,
                                     bool AvecDiagnostics, std::uint32_t RessourceRemplacee,
                                     std::uint32_t GenreRemplace, const TDomaine& Domaine,
                                     TValeursPlaces& Valeurs);
    // Whether the resource is prevented from taking the course: its weeks within Domaine empty, or the
    // course's resources busy at its place (DiagOccupe, DiagOccupeVerrouilleDure). Diagnostics receives
    // the kinds found. The shared diagnostics are put back as they were.
    bool RessourceBloqueePourCours(std::uint32_t Cours, TypeGenreRessource Genre, std::uint32_t Ressource,
                                   TypeDiagnostics& Diagnostics, const TDomaine& Domaine,
                                   std::uint32_t RessourceRemplacee, std::uint32_t GenreRemplace);

    // Whether a course that does not exist yet (of that resource, with the resources linked to it,
    // subject, Duree places, periodicity Periode) could go at Place over Domaine: true when the kinds
    // found there for the course as a whole, less DiagnosticsIgnores, are only wishes (0, 1, 2).
    // Resultat receives those kinds. The trial course is made and destroyed here; the shared
    // diagnostics and the course table's cursor are put back, also on failure.
    bool TesterCoursVirtuel(TypeGenreRessource Genre, std::uint32_t Ressource, TypeDiagnostics& Resultat,
                            TypeDiagnostics DiagnosticsIgnores, const TDomaine& Domaine, std::uint8_t Periode,
                            std::uint32_t Duree, std::uint32_t Place, std::uint32_t Matiere);

    // The candidate sites the course cannot have, ascending, each once. With AvecSitesDuCours, every
    // candidate outside the sites the course has over its potential weeks within Domaine (its rooms' sites,
    // and its own site with SansEvaluation), when it has any. Without SansEvaluation, a placed course is
    // also judged at its place on each remaining candidate, as if the whole course were on that site: a
    // candidate refused there by a site rule (37, 38, 39) cannot be had. The course table's cursor and the
    // shared diagnostics are left as they were.
    std::vector<std::uint32_t> SitesIncompatibles(std::uint32_t Cours,
                                                  const std::vector<std::uint32_t>& Candidats,
                                                  bool AvecSitesDuCours, const TDomaine& Domaine,
                                                  bool SansEvaluation);

    bool EstCoursComplexeADetailler(const TArticleCours& Article) const;
    bool EstCoursComplexeADetailler(std::uint32_t Cours) const;
    bool EstRepartitionAcquise(const TArticleCours& Article) const;

    // ---- Read by the constraints during an evaluation ----
    TValeursPlaces* Valeurs() const { return valeurs_; }
    // The diagnostics of the evaluation and whether refusals are recorded there; nullptr without.
    TDiagnostics* Diagnostics() const { return diagnostics_; }
    bool EnregistrementDiagnostics() const { return enregistrement_; }
    // With diagnostics asked and not in mode 4: constraints describe every refusal.
    bool AvecDiagnostics() const;
    IEvaluateurRessourcesCours* Evaluateur() const { return evaluateur_.get(); }
    // Sorted, each once.
    std::vector<std::uint32_t>& PartiesDesSeances() { return partiesDesSeances_; }
    std::uint32_t ClasseCourante = 0;
    TDomaine DomaineParties{};

    // A refusal of Place on the weeks of Domaine for the kind: the values refuse it, the diagnostics (when
    // recording) note it for the course or for the resource under test, with up to two causes.
    void Refuser(TValeursPlaces& Valeurs, const TDomaine& Domaine, std::uint32_t Place, TypeDiagnostic Genre,
                 bool ParRessource, std::uint32_t Cause1 = 0, std::uint32_t Cause2 = 0);

    // ---- Steps, public for the special evaluations ----
    void PreparerMode(std::uint8_t Mode, bool AvecDiagnostics, TypeDiagnostics DiagnosticsIgnores);
    void AppliquerAuCours(const TDomaine& Domaine, TValeursPlaces& Valeurs);
    void Nettoyer();
    // The relations through which the resource under test meets the other courses over D, filtered.
    void RechercherRelations(const TDomaine& D, std::vector<std::uint32_t>& Relations);
    bool EstCoursExclu(std::uint32_t Cours, const TArticleCours& Article, const TDomaine& D) const;

private:
    struct TypeRessourceVisitee {
        TypeGenreRessource Genre;
        std::uint32_t Ressource;
        TDomaine Semaines;
    };
    void AppliquerRessourceDuCours(const TypeRessourceVisitee& Visite, const TDomaine& Domaine);
    void AppliquerRessource(TypeGenreRessource Genre, std::uint32_t Ressource, const TDomaine& W);
    void AppliquerGroupesDeSalles(std::uint32_t Salle, const TDomaine& D);
    std::uint32_t NombreOccurrences(TypeGenreRessource Genre, std::uint32_t Ressource, const TDomaine& D);
    void CalculerNbOccurrences(const TDomaine& D);
    void TraiterRelations(const std::vector<std::uint32_t>& Relations, const TDomaine& D);
    bool FiltrerRelation(std::uint32_t Cours, const TArticleCours& Article, const TDomaine& D) const;
    bool RessourceRemplaceeEst(TypeGenreRessource Genre, std::uint32_t Ressource) const;

    bool quotidien_;
    bool coursComplexesEnBloc_ = false;
    bool repartitionsCalculees_ = false;
    TValeursPlaces* valeurs_ = nullptr;
    TDiagnostics* diagnostics_ = nullptr;
    bool enregistrement_ = false;
    std::unique_ptr<IEvaluateurRessourcesCours> evaluateur_;
    TArticleCours cours_{}; // the course under test
    std::vector<std::uint32_t> partiesDesSeances_;
    std::vector<std::uint32_t> coursExclus_;
    std::vector<TypeRessourceVisitee> visites_;
    std::vector<std::uint32_t> relations_;
    std::vector<std::uint32_t> relationsGroupe_;
    std::vector<std::uint32_t> tampon_;
    std::vector<std::uint32_t> seances_;
    std::vector<std::uint32_t> parties_;
    TGenreRessourceEtNumeroDynArray liees_;
};

// How many courses at once a teacher or a room of the current base takes (its occurrences); 0 for the
// other kinds and for a missing record.
std::uint32_t OccurrencesPermisesContraintesCours(TypeGenreRessource Genre, std::uint32_t Ressource);
