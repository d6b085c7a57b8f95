// Relaxed per-place values: the per-place values of an evaluation in which a refusal by a soft rule that a
// relaxation still allows is not written as a refusal. While a constraint with a relaxable kind applies
// itself (its violation handle attached), every refusal it writes is listed at its place as a potential
// violation (the rule the course would break there); the weeks the relaxation allows keep their reason and
// are marked, but not refused. Placing the course at a place later turns that place's potential violations
// into recorded ones (the violation manager).
//
// The relaxed intermediate values do the same for the counting rules (maximum hours and the like): the
// relaxation spends, per (week, place), the overrun its threshold allows; a week it refused once stays
// refused at that place until they are initialised again.
//
// Relaxable kinds: 4 to 19, 21 to 28, 33 to 38, 40, 45 and 54. A refusal of any other kind is always a
// refusal, whatever handle is attached (DiagOccupe and the other hard kinds are never relaxed).
//
// Invariants: within one place's list no two potential violations are equal (same key); every week set
// kept lies within weeks 1 to 52. The lists live until the values are initialised again, copied over or
// destroyed.
//
// Main thread only.
#pragma once
#include "engine/WinAssouplissement.h"
#include "model/semaines/ValeursPlaces.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TViolable;
class TViolationPotentielle;
class TValeursIntermediairesAssouplies;

// The kind may be relaxed (a potential violation is then made of its refusals).
bool EstDiagnosticAssouplissable(int Diagnostic);

class TValeursPlacesAssouplies : public TValeursPlaces {
public:
    // Assouplissements: the relaxation set (not owned; may be null: nothing is relaxed).
    TValeursPlacesAssouplies(const TypeDimensionsGrille& Dimensions, TJeuDAssouplissements* Assouplissements);
    ~TValeursPlacesAssouplies() override;

    TJeuDAssouplissements* Assouplissements = nullptr;

    // Attaches the handle when it is set, its kind is relaxable and the violation manager is on (or its
    // forced relaxed evaluation is set); otherwise detaches.
    void AttacherViolable(TViolable* Violable);
    TViolable* Violable() const { return violable_; }

    // A refusal of a relaxable kind with a handle attached: listed as a potential violation, and the
    // weeks the relaxation allows only marked (reason kept, not refused). Otherwise the plain refusal.
    bool MarquerSemaine(int Semaine, std::uint32_t Place, int Raison) override;
    // The same on a week set; Marques := the weeks refused.
    void MarquerDomaine(const TDomaine& Domaine, std::uint32_t Place, int Raison, TDomaine& Marques) override;
    // The plain copy; this object's lists are freed.
    void Copier(const TValeursPlaces& Source) override;
    // Relaxed intermediate values, from this module's own reserve.
    TValeursIntermediaires* ValeursIntermediaires() override;
    void ViderReserve() override;
    // Detaches the handle, the plain initialisation, every list freed.
    void Initialiser(std::uint32_t DureeCours, const TDomaine& Domaine, bool ExclusionsIgnorables) override;

    // The refusal of Semaines at Place by the attached handle's rule: listed, then split into the weeks
    // the relaxation allows and the others.
    void AnalyserRefus(const TDomaine& Semaines, std::uint32_t Place, TDomaine& NonAssouplies, TDomaine& Assouplies);
    // The weeks of Semaines on which the relaxation allows breaking P at Place (see the .cpp).
    TDomaine SemainesAssouplissables(const TDomaine& Semaines, const TViolationPotentielle& P,
                                     const std::array<std::uint8_t, 5>& Etat, std::uint32_t Place);
    // P's weeks := its weeks ∩ Semaines; nothing when empty (nullptr). Merged into an equal entry of the
    // place's list (weeks united) or appended; the answer is the list's entry.
    TViolationPotentielle* AjouterPotentielle(const TDomaine& Semaines, std::uint32_t Place,
                                              std::unique_ptr<TViolationPotentielle> P);
    // The weeks of Semaines not yet marked at Place listed for the attached handle, nothing refused.
    void AjouterPotentielleNonMarquee(const TDomaine& Semaines, std::uint32_t Place);
    // For the rules that judge a whole week (half-day limits): every start of a course of Duree places
    // covering a place of [PremierePlace, DernierePlace] on week Semaine, where the day table Table (one
    // week set per place of the day; may be null) does not show the resource busy over the course's
    // span, gets the handle's potential violation when that week is not marked there yet.
    void EnregistrerViolationsPotentielles(int Semaine, std::uint32_t PremierePlace, const TTableauDomaine* Table,
                                           std::uint32_t Duree, std::uint32_t DernierePlace);

    // The place's entries in list order; nullptr at the end, without a list or beyond the grid.
    TViolationPotentielle* PremierePotentielle(std::uint32_t Place);
    TViolationPotentielle* PotentielleSuivante();
    int NombrePotentielles(std::uint32_t Place) const;
    // The destination's list of Place is freed; the source's list (when any) moves over.
    static void TransfererPotentiellesPlace(TValeursPlacesAssouplies& Destination, TValeursPlacesAssouplies& Source,
                                            const TDomaine& Semaines, std::uint32_t Place);

    // The tolerated-violations entry met by the last SemainesAssouplissables (null when none).
    const TDomaine* SemainesTolerees() const { return tolerees_; }
    const TypeEvaluationAssouplissement* EvaluationsTolerees() const { return evaluationsTolerees_; }

private:
    using TListePotentielles = std::vector<std::unique_ptr<TViolationPotentielle>>;
    void LibererListes();
    void MarquerAssouplies(const TDomaine& Semaines, std::uint32_t Place, int Raison);

    TViolable* violable_ = nullptr;
    std::vector<std::unique_ptr<TListePotentielles>> potentielles_; // one per place
    std::vector<std::uint32_t> placesAvecListe_;
    std::uint32_t placeIteree_ = 0;
    std::size_t indiceItere_ = 0;
    const TDomaine* tolerees_ = nullptr;
    const TypeEvaluationAssouplissement* evaluationsTolerees_ = nullptr;
};

class TValeursIntermediairesAssouplies : public TValeursIntermediaires {
public:
    explicit TValeursIntermediairesAssouplies(TValeursPlacesAssouplies* Valeurs);

    // The weeks on which the relaxation refused to relax, per place, since the last initialisation.
    TTableauDomaine SemainesBloquees;
    // The refusal threshold under relaxation: 1 after initialisation, lowered by what the relaxation allows.
    TValeursHebdoParPlace SeuilsAssouplis;
    // The relaxation of the constraint using these values (null: none).
    TAssouplissement* Assouplissement = nullptr;

    TValeursPlacesAssouplies* ValeursAssouplies() const;

    // Setting a value below the threshold lowers the threshold to it.
    void AffecterDomaine(const TDomaine& Domaine, std::uint32_t Place, std::int32_t Valeur) override;
    void AffecterValeur(int Semaine, std::uint32_t Place, std::int32_t Valeur) override;
    // The initialisation: thresholds 1 on Domaine, nothing blocked, the relaxation of the attached handle's
    // kind for the evaluated resource kind (when relaxing is on).
    void Remplir(std::int32_t Valeur, const TDomaine& Domaine) override;
    std::int32_t Seuil(int Semaine, std::uint32_t Place) const override;
    bool SeuilUniforme(std::int32_t& Valeur) const override;
    // The refusing comparisons, with the handle told which relaxed values are in use.
    bool DecrementerSemaine(int Semaine, std::uint32_t Place, int Raison, std::int32_t Valeur) override;
    void DecrementerDomaine(const TDomaine& Domaine, std::uint32_t Place, int Raison, std::int32_t Valeur,
                            TDomaine& Marques) override;
    bool EffacerBitsSemaine(int Semaine, std::uint32_t Place, int Raison, std::int32_t Masque) override;
    void EffacerBitsDomaine(const TDomaine& Domaine, std::uint32_t Place, int Raison, std::int32_t Masque,
                            TDomaine& Marques) override;

    // False when the week is blocked at the place; otherwise the relaxation spends its allowance there
    // (the threshold lowered, true) or the week becomes blocked (false).
    bool AutoriserSemaine(int Semaine, std::uint32_t Place, bool Avec);
    // (S ∪ Tolerees) minus the blocked weeks, each week kept only when AutoriserSemaine allows it.
    TDomaine FiltrerSemaines(const TDomaine& S, std::uint32_t Place, const TDomaine& Tolerees);
};

// Sets the handle's relaxed intermediate values for the time of one refusing comparison.
class TGardeValeursAssouplies {
public:
    TGardeValeursAssouplies(TViolable* Violable, TValeursIntermediairesAssouplies* Valeurs);
    ~TGardeValeursAssouplies();
    TGardeValeursAssouplies(const TGardeValeursAssouplies&) = delete;
    TGardeValeursAssouplies& operator=(const TGardeValeursAssouplies&) = delete;

private:
    TViolable* violable_;
    TValeursIntermediairesAssouplies* ancien_;
};

// The values of the placement and of the optimiser, on the relaxation set of slot 0 and the grid of the
// base in slot 0 (made again when either changed); nullptr without a relaxation set.
TValeursPlacesAssouplies* G_ValeursPlacesAssouplies();
// Frees them and empties the module's reserve of relaxed intermediate values.
void LibererValeursPlacesAssouplies();

// The handle attachment of the constraints and the best-place search's relaxed evaluation. Idempotent;
// start-up, after the relaxations.
void EnregistrerValeursPlacesAssouplies();
