// The association from a Cardinal key to a set of the numbers 0 to 255 (the per-week timetable's tools
// keep, per course, the small numbers they have met). Keys are unique and compare as unsigned numbers;
// the empty set is the default value, so it is never stored. Sets order (for an index by value): equal
// sets are equal; otherwise, scanning the numbers from 0 upwards, the set that alone holds the first
// number where they differ sorts first.
#pragma once
#include "core/Associations.h"

#include <bitset>
#include <initializer_list>

struct TEnsembleOctets {
    std::bitset<256> Bits;
    TEnsembleOctets() = default;
    TEnsembleOctets(std::initializer_list<int> nombres) {
        for (int n : nombres)
            if (n >= 0 && n < 256) Bits.set(std::size_t(n));
    }
    bool Contient(int n) const { return n >= 0 && n < 256 && Bits.test(std::size_t(n)); }
    bool EstVide() const { return Bits.none(); }
    friend bool operator==(const TEnsembleOctets&, const TEnsembleOctets&) = default;
    friend TEnsembleOctets operator|(const TEnsembleOctets& a, const TEnsembleOctets& b) {
        TEnsembleOctets r;
        r.Bits = a.Bits | b.Bits;
        return r;
    }
};

template <> struct TOrdre<TEnsembleOctets> {
    static int Comparer(const TEnsembleOctets& a, const TEnsembleOctets& b) {
        for (std::size_t i = 0; i < 256; ++i)
            if (a.Bits.test(i) != b.Bits.test(i)) return a.Bits.test(i) ? -1 : 1;
        return 0;
    }
};

class TAssociationCardinalSet : public TAssoc<quint32, TEnsembleOctets> {
public:
    // Unique keys, the empty set as default value, no index by value.
    TAssociationCardinalSet() : TAssoc<quint32, TEnsembleOctets>(TEnsembleOctets{}, false, true) {}
    explicit TAssociationCardinalSet(bool avecIndexValeurs)
        : TAssoc<quint32, TEnsembleOctets>(TEnsembleOctets{}, avecIndexValeurs, true) {}
    // Affecter(Cle, Element(Cle) ∪ Ensemble): an empty union stores nothing.
    void AjouterEnsemble(quint32 Cle, const TEnsembleOctets& Ensemble) { Affecter(Cle, Element(Cle) | Ensemble); }
};
