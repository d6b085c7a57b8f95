// The placement engine's working grid: for every place of the week grid and every school week
// 1..52, a value (saturating 32-bit arithmetic), the refused and marked weeks, the reasons of the
// marks, and per-place counters that mark a place once they run out.
//
// Every grid is one contiguous array of 52 values per place (value (Place, Semaine) at
// Place x 52 + Semaine - 1), allocated once and reused through the reserve and the stack below, so
// that the engine's inner loops never allocate. Places and weeks are the callers' responsibility:
// the accessors check them with assert in debug builds only.
//
// Main thread only; the reserve and the stack are program-wide and unguarded.
#pragma once
#include "core/CompteursViolations.h"
#include "model/ecole/InfosBase.h"
#include "model/semaines/SemainesPlaces.h"

#include <cassert>
#include <cstdint>
#include <memory>
#include <vector>

// Special values. The addition never produces ValeurInterdite and never changes
// ValeurInterditeAbsorbante; it saturates at ValeurSaturationPositive and ValeurSaturationNegative.
inline constexpr std::int32_t ValeurSaturationPositive = 0x7FFFFFFF;
inline constexpr std::int32_t ValeurInterdite = std::int32_t(0x80000000u);
inline constexpr std::int32_t ValeurInterditeAbsorbante = std::int32_t(0x80000001u);
inline constexpr std::int32_t ValeurSaturationNegative = std::int32_t(0x80000002u);

inline constexpr int SemainesParPlace = 52;

// The saturating addition of one value: a positive amount saturates at ValeurSaturationPositive, a
// negative one at ValeurSaturationNegative (so ValeurInterdite + 1 is ValeurInterditeAbsorbante).
inline std::int32_t AdditionSaturee(std::int32_t Valeur, std::int32_t Delta) {
    if (Delta == 0 || Valeur == ValeurInterditeAbsorbante) return Valeur;
    const std::int64_t s = std::int64_t(Valeur) + Delta;
    if (Delta > 0) return s >= ValeurSaturationPositive ? ValeurSaturationPositive : std::int32_t(s);
    return s <= ValeurInterditeAbsorbante ? ValeurSaturationNegative : std::int32_t(s);
}

// The grid description the objects below are sized by, from a base's information record.
TypeDimensionsGrille GrilleDeBase(int NumeroBase = -1);

class TValeursHebdoParPlace {
public:
    explicit TValeursHebdoParPlace(std::uint32_t NombrePlaces);
    virtual ~TValeursHebdoParPlace();
    TValeursHebdoParPlace(const TValeursHebdoParPlace&) = delete;
    TValeursHebdoParPlace& operator=(const TValeursHebdoParPlace&) = delete;

    std::uint32_t NombreDePlaces() const { return nombrePlaces_; }
    std::int32_t Valeur(int Semaine, std::uint32_t Place) const { return valeurs_[Indice(Semaine, Place)]; }

    // Smallest value over the weeks 1..52 of Domaine in week order, stopping at the first
    // ValeurInterdite or ValeurInterditeAbsorbante; ValeurSaturationPositive for no week.
    std::int32_t Minimum(const TDomaine& Domaine, std::uint32_t Place) const;
    // Largest value over the weeks 1..52 of Domaine; ValeurInterdite for no week.
    std::int32_t Maximum(const TDomaine& Domaine, std::uint32_t Place) const;
    // Inline: the counting rules call it once per week and place.
    void AjouterValeurSemaine(int Semaine, std::uint32_t Place, std::int32_t Delta) {
        std::int32_t& v = valeurs_[Indice(Semaine, Place)];
        v = AdditionSaturee(v, Delta);
    }
    void AjouterValeurDomaine(const TDomaine& Domaine, std::uint32_t Place, std::int32_t Delta);
    void Vider();

    virtual void AffecterDomaine(const TDomaine& Domaine, std::uint32_t Place, std::int32_t Valeur);
    virtual void AffecterValeur(int Semaine, std::uint32_t Place, std::int32_t Valeur);
    // Every place: Valeur on the weeks 1..52 of Domaine, 0 on the others.
    virtual void Remplir(std::int32_t Valeur, const TDomaine& Domaine);

    // The 52 values of a place (week 1 first).
    const std::int32_t* Ligne(std::uint32_t Place) const {
        assert(Place < nombrePlaces_);
        return valeurs_.data() + std::size_t(Place) * SemainesParPlace;
    }

protected:
    std::int32_t* Ligne(std::uint32_t Place) {
        assert(Place < nombrePlaces_);
        return valeurs_.data() + std::size_t(Place) * SemainesParPlace;
    }
    std::size_t Indice(int Semaine, std::uint32_t Place) const {
        assert(Semaine >= 1 && Semaine <= SemainesParPlace);
        assert(Place < nombrePlaces_);
        return std::size_t(Place) * SemainesParPlace + std::size_t(Semaine - 1);
    }
    // New size; values 0 (reallocates only when the number of places changes).
    void Redimensionner(std::uint32_t NombrePlaces);
    std::vector<std::int32_t>& Valeurs() { return valeurs_; }
    const std::vector<std::int32_t>& Valeurs() const { return valeurs_; }

private:
    std::uint32_t nombrePlaces_ = 0;
    std::vector<std::int32_t> valeurs_;
};

// Values with the grid description; IgnorerSemainesExclues is false at creation.
class TValeursHebdoParPlacePlus : public TValeursHebdoParPlace {
public:
    explicit TValeursHebdoParPlacePlus(const TypeDimensionsGrille& Grille);
    const TypeDimensionsGrille& Grille() const { return grille_; }
    bool IgnorerSemainesExclues = false;

protected:
    TypeDimensionsGrille grille_;
};

class TValeursIntermediaires;

// The evaluations of every place and week, the refused (hard-marked) and marked weeks, the reasons,
// and the weeks marked since the last ReinitialiserMarquageCourant.
class TValeursPlaces : public TValeursHebdoParPlacePlus {
public:
    explicit TValeursPlaces(const TypeDimensionsGrille& Grille);
    // The reserve's objects still bound to this grid are set free, so none keeps a dangling link.
    ~TValeursPlaces() override;

    // Marks the week at the place (refused, marked, and both marks of the current call); a reason
    // below 64 is recorded. Always true.
    virtual bool MarquerSemaine(int Semaine, std::uint32_t Place, int Raison);
    // The same on the weeks 1..52 of Domaine; Marques := Domaine.
    virtual void MarquerDomaine(const TDomaine& Domaine, std::uint32_t Place, int Raison, TDomaine& Marques);
    // Refused and marked weeks, reasons and values copied; the current marking reset.
    virtual void Copier(const TValeursPlaces& Source);
    // An intermediate-value object of this grid, bound to this object (from the reserve when one is free).
    virtual TValeursIntermediaires* ValeursIntermediaires();
    // Frees every object of the reserve.
    virtual void ViderReserve();

    void SemainesRefuseesDe(std::uint32_t Place, TDomaine& Domaine) const {
        SemainesRefusees.Element(int(Place), Domaine);
    }
    bool EstSemaineLibre(int Semaine, std::uint32_t Place) const {
        return !SemainesRefusees.ContientSemaine(int(Place), Semaine);
    }
    // Domaine holds a week of 1..52 and none of its weeks is refused at the place.
    bool EstLibreSurDomaine(const TDomaine& Domaine, std::uint32_t Place) const {
        const std::uint64_t d = MotDomaine(Domaine) & MotMasqueDomaine;
        return d != 0 && (SemainesRefusees.Mot(int(Place)) & d) == 0;
    }
    // None of the weeks of Domaine is marked at the place (true for an empty Domaine).
    bool EstSansMarqueSurDomaine(const TDomaine& Domaine, std::uint32_t Place) const {
        return (SemainesMarquees.Mot(int(Place)) & MotDomaine(Domaine) & MotMasqueDomaine) == 0;
    }
    // Starts the evaluation of a course of DureeCours places on the weeks Domaine: values, marks,
    // reasons and the current marking emptied, IgnorerSemainesExclues off, then the last
    // DureeCours - 1 places of every day marked on Domaine with DiagHorsGrille (the course cannot
    // start there). The engine's context gives the duration once it exists.
    virtual void Initialiser(std::uint32_t DureeCours, const TDomaine& Domaine, bool ExclusionsIgnorables);
    // The week set of the last Initialiser.
    TDomaine DomaineCalcul{};

    // Union of the reasons (bit r = reason r) over the weeks 1..52 of Domaine; with
    // DiagDemiPensionPasDeService in it, DiagDemiPensionMaximaDepasses is left out.
    std::uint64_t RaisonsSurDomaine(std::uint32_t Place, const TDomaine& Domaine) const;
    std::uint64_t RaisonsSemaine(int Semaine, std::uint32_t Place) const {
        return raisons_[Indice(Semaine, Place)];
    }

    // Adds Valeur; a reason of 1..63 is recorded.
    void AjouterValeurSemaineRaison(int Semaine, std::uint32_t Place, std::int32_t Valeur, int Raison);
    void AjouterValeurDomaineRaison(const TDomaine& Domaine, std::uint32_t Place, std::int32_t Valeur,
                                    int Raison);

    // Place's values on Domaine := Source's minimum there; refused and marked weeks of the place :=
    // own outside Domaine plus Source's inside; the place's reasons copied from Source.
    void CopierPlace(const TValeursPlaces& Source, const TDomaine& Domaine, std::uint32_t Place);
    void ReinitialiserMarquageCourant();
    void AutoriserIgnorerExclusions(bool Actif) { IgnorerSemainesExclues = Actif && ExclusionsIgnorables; }
    // Detaches the object from this grid (it goes back to the reserve) and clears the reference.
    static void LibererValeursIntermediaires(TValeursIntermediaires*& VI);

    // Start places of a course of Duree places meeting PremierePlace (first) / DernierePlace (last),
    // kept in the day; with Duree 0 the places themselves.
    std::uint32_t PremierDebut(std::uint32_t PremierePlace, std::uint32_t Duree) const;
    std::uint32_t DernierDebut(std::uint32_t DernierePlace, std::uint32_t Duree) const;

    TTableauDomaine SemainesRefusees;
    TTableauDomaine SemainesMarquees;
    TTableauDomaine MarquesDurLot;
    TTableauDomaine MarquesLot;
    bool ExclusionsIgnorables = false;

protected:
    std::vector<std::uint64_t> raisons_; // per place, 52 sets of reasons
};

// Per-place counters for a TValeursPlaces: a week of a place is marked there once its counter falls
// below Seuil (or its bits are all cleared).
class TValeursIntermediaires : public TValeursHebdoParPlacePlus {
public:
    explicit TValeursIntermediaires(TValeursPlaces* ValeursPlaces);

    TValeursPlaces* ValeursPlaces = nullptr; // not owned; null while waiting in the reserve
    bool ParQuart = false;

    virtual std::int32_t Seuil(int Semaine, std::uint32_t Place) const;
    // True, with the threshold, when Seuil answers the same at every week and place, which lets the
    // domain operations compare whole rows; a class that overrides Seuil otherwise answers false here.
    virtual bool SeuilUniforme(std::int32_t& Valeur) const;
    // Counter -= Valeur (saturating); below Seuil and not yet marked hard in the current call: the
    // week is marked with Raison and the answer is true.
    virtual bool DecrementerSemaine(int Semaine, std::uint32_t Place, int Raison, std::int32_t Valeur);
    // The same on every week of Domaine; Marques := the weeks marked.
    virtual void DecrementerDomaine(const TDomaine& Domaine, std::uint32_t Place, int Raison,
                                    std::int32_t Valeur, TDomaine& Marques);
    // Counter := counter and not Masque; marks the week when it goes from non-zero to 0.
    virtual bool EffacerBitsSemaine(int Semaine, std::uint32_t Place, int Raison, std::int32_t Masque);
    virtual void EffacerBitsDomaine(const TDomaine& Domaine, std::uint32_t Place, int Raison,
                                    std::int32_t Masque, TDomaine& Marques);
    // Counter := counter or Masque on the places PremierePlace .. DernierePlace.
    void CombinerBits(int Semaine, std::uint32_t PremierePlace, std::uint32_t DernierePlace,
                      std::int32_t Masque);
    // ValeurSaturationPositive for a forbidden counter, else 1 - counter; per quarter: (C - 1) div 4 + 1.
    std::int32_t Cout(int Semaine, std::uint32_t Place) const;
};

// Values accumulated per place (re-dimensioned and reused through ObtenirCumul / RendreCumul).
class TCumulParPlace : public TValeursHebdoParPlace {
public:
    explicit TCumulParPlace(const TypeDimensionsGrille& Grille);
    void Redimensionner(const TypeDimensionsGrille& Grille);
    const TypeDimensionsGrille& Grille() const { return grille_; }
    // Adds Valeur at week Semaine of every place of day Jour whose place-in-day i does not hold the
    // week in element i of Exclues (none excluded when Exclues is null).
    void AjouterSurJour(int Semaine, std::uint32_t Jour, const TTableauDomaine* Exclues, std::int32_t Valeur);

private:
    TypeDimensionsGrille grille_;
};

// Intermediate-value objects kept for reuse, in increasing number of places.
class TReserveVI {
public:
    // The first free object with NombreDePlaces equal to the grid's, now bound to it; null when none
    // (the scan stops at the first larger object).
    TValeursIntermediaires* Prendre(TValeursPlaces& ValeursPlaces);
    // Inserted before the first object with more places.
    TValeursIntermediaires* Deposer(std::unique_ptr<TValeursIntermediaires> VI);
    void Vider() { objets_.clear(); }
    // Every object bound to ValeursPlaces becomes free.
    void Detacher(const TValeursPlaces* ValeursPlaces);
    int Nombre() const { return int(objets_.size()); }

private:
    std::vector<std::unique_ptr<TValeursIntermediaires>> objets_;
};

// The program-wide reserve and stack of idle cumulation objects.
TReserveVI& ReserveVI();
std::unique_ptr<TCumulParPlace> ObtenirCumul(const TypeDimensionsGrille& Grille);
void RendreCumul(std::unique_ptr<TCumulParPlace>& Cumul);
int NombreCumulsEnPile();
