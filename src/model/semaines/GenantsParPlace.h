// Small shared pieces of the placement engine that the per-place values and the statistics keep:
// the courses that block each place with their weeks, one 32-bit value per week, sets of places 0 to
// 255, and the mapping between a course's periodicity and the base's frequency week sets.
#pragma once
#include "core/Conteneurs.h"
#include "core/Domaine.h"

#include <QtCore/QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// One blocking object (a course) of a place, with the weeks on which it blocks.
struct TGenant {
    TGenant* Suivant = nullptr;
    std::uint32_t Objet = 0;
    TDomaine Semaines{};
};

// For each place of the grid, its blocking objects sorted by ascending number, each once. Entries come
// from blocks of 20 and are released all at once (Vider, Assigner): the per-place values of a course are
// emptied and refilled for every evaluation.
class TGenantsParPlace {
public:
    explicit TGenantsParPlace(std::uint32_t NbPlaces);
    virtual ~TGenantsParPlace();
    TGenantsParPlace(const TGenantsParPlace&) = delete;
    TGenantsParPlace& operator=(const TGenantsParPlace&) = delete;

    std::uint32_t NbPlaces() const { return static_cast<std::uint32_t>(listes_.size()); }
    // The places and their lists of Source, entry by entry.
    void Assigner(const TGenantsParPlace& Source);
    // The list of Place := a copy of Source's (the entries it held stay allocated until the next Vider).
    void CopierPlace(const TGenantsParPlace& Source, std::uint32_t Place);
    // The objects of Place blocking on that week, in list order.
    void GenantsSemaine(std::uint32_t Place, std::uint8_t Semaine, TCardinalDynArray& Objets) const;
    // The objects of Place blocking on a week of Domaine within 1..52.
    void GenantsDomaine(std::uint32_t Place, const TDomaine& Domaine, EnsembleCardinal& Objets) const;
    // The object's weeks at the place := its weeks + Domaine, within 1..52; a new entry in order.
    void Ajouter(std::uint32_t Objet, std::uint32_t Place, const TDomaine& Domaine);
    // The same with one week; a week above 55 adds no week (the entry is still made).
    void AjouterSemaine(std::uint32_t Objet, std::uint32_t Place, std::uint8_t Semaine);
    void Vider();
    // The head of the list of a place (nullptr when empty).
    const TGenant* Premier(std::uint32_t Place) const {
        return Place < listes_.size() ? listes_[Place] : nullptr;
    }

private:
    TGenant* Nouveau();
    TGenant*& Tete(std::uint32_t Place);

    std::vector<TGenant*> listes_;
    std::vector<std::unique_ptr<TGenant[]>> blocs_;
    std::size_t utilises_ = 0; // entries handed out from the blocks
};

// The collective blocking courses of the per-place values: a type of its own.
class TGenantsCollectifsParPlace : public TGenantsParPlace {
public:
    using TGenantsParPlace::TGenantsParPlace;
};

// One 32-bit value per week, indexed by the week number 1 to 53; 2147483647 and -2147483647 stand for
// the infinities. Operations on a week set visit its weeks 1 to 55 upwards.
class TFixedArrayOfTypeValeur {
public:
    static constexpr std::int32_t PlusInfini = 2147483647;
    static constexpr std::int32_t MoinsInfini = -2147483647;

    std::int32_t Valeur(int Semaine) const { return valeurs_[Indice(Semaine)]; }
    void AffecterValeur(int Semaine, std::int32_t V) { valeurs_[Indice(Semaine)] = V; }
    // Mode 0: the smallest value over Domaine (PlusInfini when empty); 1: the largest (MoinsInfini);
    // any other mode: 0.
    std::int32_t Extremum(const TDomaine& Domaine, std::uint8_t Mode) const;
    void AffecterDomaine(const TDomaine& Domaine, std::int32_t V);
    void RemplacerValeur(std::int32_t Ancienne, std::int32_t Nouvelle, const TDomaine& Domaine);
    // Weeks 1 to 52 := V inside Domaine, 0 outside.
    void Remplir(std::int32_t V, const TDomaine& Domaine);
    // Bounded addition (infinities kept); its answer.
    bool Ajouter(std::int32_t V, int Semaine);
    void AjouterDomaine(std::int32_t V, const TDomaine& Domaine);
    void AjouterTableau(const TFixedArrayOfTypeValeur& Autre, const TDomaine& Domaine);
    void Maximum(const TDomaine& Domaine, const TFixedArrayOfTypeValeur& Autre);
    // v <= 0: true, unchanged; Quantite >= v: 0, false; otherwise v - Quantite, true.
    bool Decompter(std::int32_t Quantite, int Semaine);
    // Each week of Domaine above 0 loses Quantite; those that reach 0 go into Epuisees.
    void DecompterDomaine(std::int32_t Quantite, const TDomaine& Domaine, TDomaine& Epuisees);

private:
    static int Indice(int Semaine) { return Semaine >= 0 && Semaine <= 55 ? Semaine : 0; }
    std::array<std::int32_t, 56> valeurs_{}; // 0 and 54, 55 unused
};

// Sets of places 0 to 255 (32 bytes).
struct EnsemblePlaces {
    std::array<std::uint64_t, 4> Mots{};

    static void Unir(EnsemblePlaces& E, const EnsemblePlaces& F);
    static void Soustraire(EnsemblePlaces& E, const EnsemblePlaces& F);
    // Outside 0..255 nothing.
    static void Inclure(EnsemblePlaces& E, int Place);
    static bool Contient(const EnsemblePlaces& E, int Place);
    static int Compter(const EnsemblePlaces& E);
    // -1, -1 when empty.
    static void Bornes(const EnsemblePlaces& E, int& Premier, int& Dernier);
};

// A course's periodicity (0 weeks A, 1 weeks B, 2 every week, 3 fortnight) and the frequency index of
// the base's week sets (0 every week, 1 weeks A, 2 weeks B).
std::uint8_t FrequenceDePeriodeCours(std::uint8_t Periode);
std::uint8_t PeriodeDeFrequence(std::uint8_t Frequence);
// "WinConstCoursPlaceFreqUnUn", "...Qz1", "...Qz2" translated; "" otherwise.
QString LibelleFrequence(std::uint8_t Frequence);
// The members' labels in the order 0, 1, 2, between "[" and "]", separated by ", ".
QString LibelleFrequences(std::uint8_t Frequences);
QString LibelleFrequenceDePeriode(std::uint8_t Periode);
// "" for 0, "S1", "S2", "H" otherwise.
QString LibelleChoixSemaine(std::uint8_t ChoixSemaine);
