// Small pieces between the engine's larger modules: an owning array of per-week value arrays, the sum
// of two midday-split counts, and the two process routines the call-stack traces name modules with.
#pragma once
#include "core/Domaine.h"
#include "model/semaines/GenantsParPlace.h"

#include <QtCore/QString>
#include <QtCore/QtGlobal>
#include <cstdint>
#include <vector>

// A fixed number of per-week value arrays, made empty at creation and owned.
class TFixedArrayOfArrayOfTypeValeur {
public:
    explicit TFixedArrayOfArrayOfTypeValeur(int nombre);

    int Nombre() const { return nombre_; }
    // The i-th array; nullptr when i is negative or not below Nombre.
    TFixedArrayOfTypeValeur* Tableau(int i);
    const TFixedArrayOfTypeValeur* Tableau(int i) const;
    // Remplir(0, weeks 1 to 52).
    void Reinitialiser();
    // The arrays' own fill on every array.
    void Remplir(std::int32_t valeur, const TDomaine& domaine);
    // Array by array with the other's array of the same rank: the bounded addition (Combiner) and the
    // maximum (CombinerInverse) over the weeks of `domaine`. The other must have at least as many arrays
    // (std::out_of_range otherwise).
    void Combiner(const TFixedArrayOfArrayOfTypeValeur& autre, const TDomaine& domaine);
    void CombinerInverse(const TFixedArrayOfArrayOfTypeValeur& autre, const TDomaine& domaine);

private:
    void VerifierAutre(const TFixedArrayOfArrayOfTypeValeur& autre) const;
    std::vector<TFixedArrayOfTypeValeur> tableaux_;
    int nombre_ = 0;
};

// How a course's span is cut around the midday window, in places: nine 32-bit counts.
struct TypeDecoupageMidi {
    std::uint32_t Matin = 0;
    std::uint32_t MatinOccupe = 0;
    std::uint32_t MidiMatin = 0;
    std::uint32_t DansFenetre = 0;
    std::uint32_t MidiApresMidi = 0;
    std::uint32_t ApresMidi = 0;
    std::uint32_t ApresMidiOccupe = 0;
    std::uint32_t Longueur = 0;
    std::uint32_t Occupe = 0;
    friend bool operator==(const TypeDecoupageMidi&, const TypeDecoupageMidi&) = default;
};
// A := A + B, count by count.
void AjouterInfosDemiJournees(TypeDecoupageMidi& a, const TypeDecoupageMidi& b);

// The full file name of the loaded module whose load address is `module` ("" when none is loaded
// there).
QString NomFichierModule(quintptr module);
// The load address of the module holding `adresse`, 0 when the address lies in none.
quintptr BaseAllocation(quintptr adresse);
