// Relaxations: how far, and how many times per resource and week, a soft rule may be broken instead of
// refusing a place. One set per base (G_Assouplissements, slot 0), saved in a 208-byte block of the
// base's parameters.
//
// A relaxation judges one week entry of a violation (Evaluer: the raw check against the rule's own limit;
// AppliquerSeuil: the threshold it tolerates beyond that limit). The pseudo relaxations close the set:
// they are never saved and tolerate nothing beyond the limit.
//
// Main thread only.
#pragma once
#include "core/CompteursViolations.h"
#include "core/Domaine.h"
#include "model/cours/WinViolation.h"
#include "model/ecole/WinRessource.h"

#include <QByteArray>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TGestionViolations;
class TViolable;


// The verdict of a relaxation on one week entry (5 bytes): the entry is accepted, and how far it lies
// beyond its limits (a value <= 0 is within).
struct TypeEvaluationAssouplissement {
    bool Autorise = false;
    std::array<std::int8_t, 4> Marges{}; // Marges[0] is margin 1
};
static_assert(sizeof(TypeEvaluationAssouplissement) == 5);

using TypeParametresAssouplissement = std::array<std::uint8_t, 5>;

// The state a constraint reports (Etat) is within a tolerated verdict, per kind: kinds 4 to 11, 15 to
// 19, 21 to 28 and 33 to 36 compare margin 1; 12 and 54 margins 1 and 2; 13 margins 1 to 4 (signed);
// every other kind is within.
bool DansTolerance(TypeDiagnostic Genre, const TypeParametresAssouplissement& Etat,
                   const TypeEvaluationAssouplissement& Tolere);

class TAssouplissement {
public:
    TAssouplissement(TypeDiagnostic Diagnostic, const TDomaine& Domaine, std::uint8_t Ressources);
    virtual ~TAssouplissement() = default;
    TAssouplissement(const TAssouplissement&) = delete;
    TAssouplissement& operator=(const TAssouplissement&) = delete;

    std::uint8_t NbViolationsAutoriseesParRessource = 0; // per resource and per week, 0: none
    bool Actif = false;
    TypeDiagnostic Diagnostic;
    std::uint8_t Ressources; // bit n: TypeGenreRessource n
    TDomaine Domaine;

    virtual void LireParametres(const TypeParametresAssouplissement& Parametres) = 0;
    virtual void EcrireParametres(TypeParametresAssouplissement& Parametres) const;
    virtual void AppliquerValeursStandards(bool Forcer) = 0;
    virtual void Evaluer(const TypeCleViolation& Cle, const TypeDetailViolation& Entree,
                         TypeEvaluationAssouplissement& Resultat) const;
    virtual bool AppliquerSeuil(TypeEvaluationAssouplissement& Resultat) const;
    virtual bool Concerne(const TypeCleViolation& Cle) const;
    // Whether a refusal met while filling relaxed per-place values may become a potential violation for
    // the week at the place, and by how much the relaxed threshold is then lowered (Quantite). Avec: the week
    // is among the tolerated ones (Tolerees, whose verdicts Evaluations holds, week w at w - 1; both null
    // without a tolerated entry). Base: only a tolerated week, within the margin of its verdict.
    virtual bool AutoriserDansValeurs(int Semaine, std::uint32_t Place, int& Quantite, const TViolable& Violable,
                                      bool Avec, const TDomaine* Tolerees,
                                      const TypeEvaluationAssouplissement* Evaluations) const;
    virtual bool MargeDisponible(int Valeur, const TypeEvaluationAssouplissement& Evaluation, int& Quantite) const;
    // The thresholds; kinds without one ignore it.
    virtual void AffecterSeuils(std::int8_t /*Seuil*/, std::int8_t /*Seuil2*/) {}

    void AvantSuppressionViolation() {}
    void EvaluerAvecSeuil(const TypeCleViolation& Cle, const TypeDetailViolation& Entree,
                          TypeEvaluationAssouplissement& Resultat) const;
    bool AccepteEtat(const TypeParametresAssouplissement& Etat) const;
    // No week of Domaine ∩ Tolerees ∩ the relaxation's weeks has the state within its tolerated verdict
    // (DansTolerance); true when there is no such week.
    bool PlusFortQueTolere(const TypeParametresAssouplissement& Etat, const TDomaine& Domaine, const TDomaine& Tolerees,
                           const TypeEvaluationAssouplissement* Evaluations) const;
    // Brings the relaxation in force (quota 1 and standard threshold when it had none) or out of it; these
    // changes go through the relaxations' orders.
    void AffecterActif(bool Valeur);
    // A quota of 0 takes the relaxation out of force first.
    void AffecterNbViolationsAutorisees(std::uint8_t Nb);
    // The thresholds through their order (see OrdresZEF_Assouplissement.h).
    void AffecterSeuilsParOrdre(std::int8_t Seuil, std::int8_t Seuil2);
    // The lowest resource kind present (0 to 7), 1 when none.
    std::uint8_t GenrePrincipal() const;
};

// Not saved, no threshold: accepts only within the rule's own limit.
class TPseudoAssouplissement : public TAssouplissement {
public:
    using TAssouplissement::TAssouplissement;
    void LireParametres(const TypeParametresAssouplissement&) override {}
    void AppliquerValeursStandards(bool) override {}
    bool AppliquerSeuil(TypeEvaluationAssouplissement& Resultat) const override;
    bool AutoriserDansValeurs(int, std::uint32_t, int&, const TViolable&, bool, const TDomaine*,
                              const TypeEvaluationAssouplissement*) const override {
        return false;
    }
};

class TAssouplissementSeuilSimple : public TAssouplissement {
public:
    using TAssouplissement::TAssouplissement;
    std::int8_t Seuil = 0;
    void LireParametres(const TypeParametresAssouplissement& Parametres) override;
    void EcrireParametres(TypeParametresAssouplissement& Parametres) const override;
    void AppliquerValeursStandards(bool Forcer) override;
    bool AppliquerSeuil(TypeEvaluationAssouplissement& Resultat) const override;
    void AffecterSeuils(std::int8_t S, std::int8_t) override { Seuil = S; }
    // The base, or else an overrun of the relaxed values there no larger than the threshold.
    bool AutoriserDansValeurs(int Semaine, std::uint32_t Place, int& Quantite, const TViolable& Violable, bool Avec,
                              const TDomaine* Tolerees,
                              const TypeEvaluationAssouplissement* Evaluations) const override;
};

class TAssouplissementMaxHoraireRessource : public TAssouplissementSeuilSimple {
public:
    using TAssouplissementSeuilSimple::TAssouplissementSeuilSimple;
    void Evaluer(const TypeCleViolation& Cle, const TypeDetailViolation& Entree,
                 TypeEvaluationAssouplissement& Resultat) const override;
};

class TAssouplissementPoidsPedagogiques : public TAssouplissementSeuilSimple {
public:
    using TAssouplissementSeuilSimple::TAssouplissementSeuilSimple;
    void Evaluer(const TypeCleViolation& Cle, const TypeDetailViolation& Entree,
                 TypeEvaluationAssouplissement& Resultat) const override;
    // The simple one, or else the overruns of all the constraint's intermediate values together within the
    // threshold (one unit spent).
    bool AutoriserDansValeurs(int Semaine, std::uint32_t Place, int& Quantite, const TViolable& Violable, bool Avec,
                              const TDomaine* Tolerees,
                              const TypeEvaluationAssouplissement* Evaluations) const override;
};

class TAssouplissementMatieres : public TAssouplissementSeuilSimple {
public:
    using TAssouplissementSeuilSimple::TAssouplissementSeuilSimple;
    void Evaluer(const TypeCleViolation& Cle, const TypeDetailViolation& Entree,
                 TypeEvaluationAssouplissement& Resultat) const override;
    bool Concerne(const TypeCleViolation& Cle) const override;
};

// One threshold like the simple ones, applied in its own way.
class TAssouplissementPLG : public TAssouplissementSeuilSimple {
public:
    using TAssouplissementSeuilSimple::TAssouplissementSeuilSimple;
    void Evaluer(const TypeCleViolation& Cle, const TypeDetailViolation& Entree,
                 TypeEvaluationAssouplissement& Resultat) const override;
    bool AppliquerSeuil(TypeEvaluationAssouplissement& Resultat) const override;
};

// One threshold like the simple ones, applied in its own way.
class TAssouplissementJEG : public TAssouplissementSeuilSimple {
public:
    using TAssouplissementSeuilSimple::TAssouplissementSeuilSimple;
    void Evaluer(const TypeCleViolation& Cle, const TypeDetailViolation& Entree,
                 TypeEvaluationAssouplissement& Resultat) const override;
    bool AppliquerSeuil(TypeEvaluationAssouplissement& Resultat) const override;
};

class TAssouplissementDJT : public TAssouplissement {
public:
    using TAssouplissement::TAssouplissement;
    std::int8_t SeuilMatins = 0;
    std::int8_t SeuilApresMidis = 0;
    void LireParametres(const TypeParametresAssouplissement& Parametres) override;
    void EcrireParametres(TypeParametresAssouplissement& Parametres) const override;
    void AppliquerValeursStandards(bool Forcer) override;
    void Evaluer(const TypeCleViolation& Cle, const TypeDetailViolation& Entree,
                 TypeEvaluationAssouplissement& Resultat) const override;
    bool AppliquerSeuil(TypeEvaluationAssouplissement& Resultat) const override;
    void AffecterSeuils(std::int8_t S, std::int8_t S2) override {
        SeuilMatins = S;
        SeuilApresMidis = S2;
    }
};

class TPseudoAssouplissementPicOccupation : public TPseudoAssouplissement {
public:
    using TPseudoAssouplissement::TPseudoAssouplissement;
    void Evaluer(const TypeCleViolation& Cle, const TypeDetailViolation& Entree,
                 TypeEvaluationAssouplissement& Resultat) const override;
};

// The relaxations of a base: the real ones first, then the pseudo ones.
class TJeuDAssouplissements {
public:
    bool AssouplissementActif = false; // relaxing rather than respecting every rule

    int Nombre() const { return int(liste_.size()); }
    int NombreAssouplissementsReels() const;
    TAssouplissement* Assouplissement(int Index) const;
    void Ajouter(std::unique_ptr<TAssouplissement> A);
    // The first relaxation of that kind, for that resource kind (above 7: none), whose weeks meet Domaine.
    TAssouplissement* Chercher(TypeDiagnostic Diagnostic, std::uint8_t Genre, const TDomaine& Domaine) const;
    TAssouplissement* AssouplissementDe(const TArticleViolation& V) const;
    TAssouplissement* AssouplissementDe(const TypeCleViolation& Cle, const TDomaine& Domaine) const;
    // Real relaxations: threshold 1 and quota 1; pseudo ones: quota 0.
    void AppliquerValeursStandards();

    // The stored block (208 bytes; its last 4 bytes carry the base's maximum of relaxed kinds).
    void LireBloc(const QByteArray& Bloc);
    // The 196-byte blocks of files from 12 (AncienGenre false) or of 11 (old kind numbers), and the
    // 133-byte block of files of 10 (at most 8 entries from offset 1).
    void LireBloc196(const QByteArray& Bloc, bool AncienGenre);
    void LireBloc133(const QByteArray& Bloc);
    QByteArray EcrireBloc(std::uint32_t MaxContraintes) const;

private:
    void LireEntree(const std::uint8_t* Entree, int TailleDomaine, TypeDiagnostic Diagnostic);
    std::vector<std::unique_ptr<TAssouplissement>> liste_;
};

// The set of the base in slot 0 (nullptr before CreerAssouplissementsStandards).
TJeuDAssouplissements* G_Assouplissements();
// Replaces the set by the standard one (every relaxation off, quota 0, threshold 0).
void CreerAssouplissementsStandards();
void LibererAssouplissements();

// What the relaxations ask of tables built elsewhere, unset until they exist.
struct TServicesAssouplissement {
    // The subject is relaxed for the class for that kind of rule. Unset: no subject is.
    std::function<bool(TypeDiagnostic Diagnostic, TypeGenreRessource Genre, std::uint32_t Ressource,
                       std::uint32_t Matiere)>
        ExisteRelationAssouplissement;
};
TServicesAssouplissement& ServicesAssouplissement();

// The standard set, the stored block of the base's parameters, the violation manager's acceptance and
// the optimiser's relaxation switch and tolerated violations. Idempotent; start-up, after the violation
// manager.
void EnregistrerAssouplissements();
