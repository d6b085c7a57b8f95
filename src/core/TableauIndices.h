// Sets of record numbers (1-based positions, 32-bit unsigned values), in two forms with the same
// operations: TypeTableauIndices, a value record growing in steps of 5, and TTableauIndices, a
// serialisable object with its own growth step. Both serve as sorted sets (binary search, no
// duplicates) and as plain lists through the operations that append or insert at a position.
//
// Storage: `Elements` always holds `Capacite` values; positions Nombre+1..Capacite are zero. A
// capacity of 0 means no storage (a set never initialised, or emptied by removals).
#pragma once
#include "core/Conteneurs.h"
#include "core/MetaInfo.h"
#include "core/TableauxTypes.h"

#include <QtCore/QtGlobal>
#include <initializer_list>
#include <vector>

class TCustomFormatter;
class TTableauIndices;

// Forward (1 to Nombre) or reverse (Nombre down to 1) walk: while Suivant(): Courant(). The set must
// not change while the walk is in use (Courant raises a range error if it shrank).
class TIterateurIndices {
public:
    TIterateurIndices(const std::vector<quint32>& elements, quint32 nombre, bool avant);
    bool Suivant();
    quint32 Courant() const;

private:
    const std::vector<quint32>* elements_;
    qint64 position_;
    quint32 nombre_;
    bool avant_;
};

struct TypeTableauIndices {
    static constexpr quint32 Pas = 5;

    quint32 Capacite = 0;
    quint32 Nombre = 0;
    std::vector<quint32> Elements; // Capacite values; position p is Elements[p - 1]

    // Capacite 5, five zeros, Nombre 0.
    void Initialiser();
    // Frees the storage: Capacite = Nombre = 0.
    void Finaliser();
    void Vider();

    // Binary search; Position = the value's position, or where it would go (1 for an empty set).
    bool ChercherIndice(quint32 valeur, quint32& position) const;
    // Linear search from position 1; Position = Nombre + 1 when absent.
    bool ChercherIndiceSequentiel(quint32 valeur, quint32& position) const;
    bool Contient(quint32 valeur) const;
    // True when added at its sorted place; False (unchanged) when present.
    bool AjouterIndice(quint32 valeur);
    // Inserts at the sorted place even when present, after the existing equal value.
    bool InsererIndiceTrie(quint32 valeur);
    bool AjouterIndiceEnFin(quint32 valeur);
    // Puts the value at Position without search (0 answers False). Beyond Nombre + 1 the set is
    // extended to Position, the skipped positions holding 0.
    bool InsererIndiceA(quint32 valeur, quint32 position);
    // Removes the value at Position (1..Nombre; anything else is ignored).
    void SupprimerIndiceA(quint32 position);
    bool SupprimerIndice(quint32 valeur);
    bool SupprimerIndiceSequentiel(quint32 valeur);
    // Value at Position (1..Nombre; range error otherwise).
    quint32 Element(quint32 position) const;

    // Destination becomes a copy (same capacity, count and values).
    void CopierDans(TypeTableauIndices& destination) const;
    // Union into destination by a sorted merge.
    void AjouterDans(TypeTableauIndices& destination) const;
    // Appends all values at the end of destination.
    void AjouterEnFinDans(TypeTableauIndices& destination) const;
    // Removes from destination each value of this set.
    void RetirerDe(TypeTableauIndices& destination) const;
    // Keeps only the values also in autre; True when values remain.
    bool Intersecter(const TypeTableauIndices& autre);
    bool EstInclusDans(const TypeTableauIndices& autre) const;
    bool Intersecte(const TypeTableauIndices& autre) const;
    // The smaller count first; equal counts compare the values in order (unsigned).
    static int Comparer(const TypeTableauIndices& a, const TypeTableauIndices& b);
    static void RetirerCommuns(TypeTableauIndices& a, TypeTableauIndices& b);
    void Trier();
    // The set becomes exactly those values, in that order; answers the count.
    quint32 DepuisValeurs(std::initializer_list<quint32> valeurs);
    quint32 DepuisValeurs(const std::vector<quint32>& valeurs);

    std::vector<quint32> VersTableau() const;
    ListeCardinal VersListe() const;
    TArrayOfCardinal VersArrayOfCardinal() const;
    TArrayOfNumero VersArrayOfNumero() const;
    void RemplirArrayOfNumero(TArrayOfNumero& tableau) const;
    void DepuisArrayOfCardinal(const TArrayOfCardinal& tableau);

    TIterateurIndices CreerIterateur() const { return {Elements, Nombre, true}; }
    TIterateurIndices CreerIterateurInverse() const { return {Elements, Nombre, false}; }
};

// The same set as a serialisable object. Written as the count (Integer) then each value
// (Cardinal) in position order. Registered under "TTABLEAUINDICES"; instances from the registry
// grow by 16.
class TTableauIndices : public TObjetSerialisable {
public:
    static constexpr quint32 IncrementParDefaut = 16;

    // An empty set without storage. An increment of 0 means the default 16.
    explicit TTableauIndices(quint32 increment = IncrementParDefaut);

    quint32 Capacite() const { return t_.Capacite; }
    quint32 Nombre() const { return t_.Nombre; }
    quint32 Increment() const { return increment_; }
    const std::vector<quint32>& Elements() const { return t_.Elements; }

    void Ecrire(TCustomFormatter& formatter) const override;
    // Empties the set, then reads it; Capacite = the count rounded up to a multiple of Increment.
    // A count that is negative or larger than the bytes left raises EErreurFlux and changes nothing.
    void Lire(TCustomFormatter& formatter) override;

    // Frees the storage (Capacite 0).
    void Vider();
    bool Chercher(quint32 valeur, quint32& position) const;
    bool ChercherIndiceSequentiel(quint32 valeur, quint32& position) const;
    bool Contient(quint32 valeur) const;
    bool Ajouter(quint32 valeur);
    bool InsererIndiceTrie(quint32 valeur);
    bool AjouterEnFin(quint32 valeur);
    bool InsererA(quint32 valeur, quint32 position);
    void SupprimerA(quint32 position);
    bool Supprimer(quint32 valeur);
    bool SupprimerIndiceSequentiel(quint32 valeur);
    quint32 Element(quint32 position) const;

    // This set becomes a copy of source (its own increment is kept).
    void Copier(const TTableauIndices& source);
    void AjouterTableau(const TTableauIndices& source);
    void AjouterTableauEnFin(const TTableauIndices& source);
    void RetirerTableau(const TTableauIndices& source);
    bool Intersecter(const TTableauIndices& autre);
    // The common values, in a new set with B's increment.
    static TTableauIndices Intersection(const TTableauIndices& a, const TTableauIndices& b);
    static void RetirerCommuns(TTableauIndices& a, TTableauIndices& b);
    bool EstInclusDans(const TTableauIndices& autre) const;
    bool Intersecte(const TTableauIndices& autre) const;
    static int Comparer(const TTableauIndices& a, const TTableauIndices& b);
    void Trier();
    // Keeps the first occurrence of each value, in their order.
    void SupprimerDoublons();
    quint32 DepuisValeurs(std::initializer_list<quint32> valeurs);
    quint32 DepuisValeurs(const std::vector<quint32>& valeurs);
    void AjouterValeurs(std::initializer_list<quint32> valeurs);

    std::vector<quint32> VersTableau() const { return t_.VersTableau(); }
    ListeCardinal VersListe() const { return t_.VersListe(); }
    TArrayOfCardinal VersArrayOfCardinal() const { return t_.VersArrayOfCardinal(); }
    TArrayOfNumero VersArrayOfNumero() const { return t_.VersArrayOfNumero(); }
    void RemplirArrayOfNumero(TArrayOfNumero& tableau) const { t_.RemplirArrayOfNumero(tableau); }
    void DepuisArrayOfCardinal(const TArrayOfCardinal& tableau);

    TIterateurIndices CreerIterateur() const { return t_.CreerIterateur(); }
    TIterateurIndices CreerIterateurInverse() const { return t_.CreerIterateurInverse(); }

private:
    TypeTableauIndices t_;
    quint32 increment_;
};
