// Generic containers of the core: ordered lists and sorted sets held as values (copy-on-write
// storage, so that copying one into a result, an iterator or a record costs one reference), sorted
// maps held as values, their iterators, and the three-way comparison routines used as key
// comparators by the record tables and the sorts. Typed arrays are in core/TableauxTypes.h.
//
// Positions are 0-based. The list's Inserer, Extraire, Element and IndexDe (start) and the set's
// ExtraireA and Element count a negative index from the end (index + Nombre); the other operations
// take indexes as they are.
#pragma once
#include "core/Comparaisons.h"
#include "core/Exception.h"
#include "core/ObjetInterfacable.h"

#include <QtCore/QString>
#include <QtCore/QtGlobal>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

// Range error of lists and sets (element read outside 0..Nombre-1, unsorted input of AssignSorted).
class EVerificationEtendue : public ExceptionZef {
public:
    EVerificationEtendue();
    explicit EVerificationEtendue(const QString& message);
};

// Raises EVerificationEtendue with the standard text "Erreur de vérification d'étendue".
[[noreturn]] void LeverErreurEtendue();
// Raises EVerificationEtendue with the AssignSorted text.
[[noreturn]] void LeverListeNonTriee();

// ---------------------------------------------------------------------------------------------
// Element order: -1, 0 or 1. The default is the type's own operator< (unsigned values compare as
// unsigned, QString by UTF-16 code units, i.e. ordinal and case-sensitive). Lists and sets used as
// values compare by their count, then element by element.
template <class T> struct TOrdre {
    static int Comparer(const T& a, const T& b) { return a < b ? -1 : (b < a ? 1 : 0); }
};

// GUID keys: the system's GUID key order.
template <> struct TOrdre<QUuid> {
    static int Comparer(const QUuid& a, const QUuid& b) { return ComparerGuid(a, b); }
};

// A resource kind and a record number; ordered by kind, then number (both unsigned).
struct TGenreRessourceEtNumero {
    quint8 Genre = 0;
    quint32 Numero = 0;
    friend bool operator==(const TGenreRessourceEtNumero&, const TGenreRessourceEtNumero&) = default;
    friend bool operator<(const TGenreRessourceEtNumero& a, const TGenreRessourceEtNumero& b) {
        return a.Genre != b.Genre ? a.Genre < b.Genre : a.Numero < b.Numero;
    }
};

template <class T> class TListe;
template <class T> class TEnsemble;

// ---------------------------------------------------------------------------------------------
// Forward iterator of a list or a set: walks the elements present when it was created (it keeps
// its own reference to the storage, and the container copies shared storage before changing it).
template <class T> class TIterateurListeFwd {
public:
    bool EncoreElements() const { return position_ != nombre_; }
    // The element at the position, then advances. Past the end: range error.
    T Suivant() {
        if (position_ >= nombre_) LeverErreurEtendue();
        return (*elements_)[static_cast<size_t>(position_++)];
    }

private:
    friend class TListe<T>;
    friend class TEnsemble<T>;
    TIterateurListeFwd(std::shared_ptr<const std::vector<T>> elements, int nombre)
        : elements_(std::move(elements)), nombre_(nombre) {}
    std::shared_ptr<const std::vector<T>> elements_;
    int position_ = 0;
    int nombre_ = 0;
};

template <class T> using TIterateurEnsembleFwd = TIterateurListeFwd<T>;

// Reverse iterator of a list: while Suivant(): Courant().
template <class T> class TIterateurListeRev {
public:
    bool Suivant() {
        if (position_ <= 0) return false;
        --position_;
        return true;
    }
    T Courant() const {
        if (position_ < 0 || position_ >= nombre_) LeverErreurEtendue();
        return (*elements_)[static_cast<size_t>(position_)];
    }

private:
    friend class TListe<T>;
    TIterateurListeRev(std::shared_ptr<const std::vector<T>> elements, int nombre)
        : elements_(std::move(elements)), position_(nombre), nombre_(nombre) {}
    std::shared_ptr<const std::vector<T>> elements_;
    int position_ = 0;
    int nombre_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Shared storage of lists and sets: the vector's length is the capacity, Nombre the count in use.
template <class T> class TStockageValeurs {
public:
    int Nombre() const { return nombre_; }
    int Capacite() const { return elements_ ? static_cast<int>(elements_->size()) : 0; }
    bool Partage() const { return elements_ && elements_.use_count() > 1; }

    void RAZ() { nombre_ = 0; }
    void Vider() {
        nombre_ = 0;
        elements_.reset();
    }
    std::vector<T> VersTableau() const {
        if (!elements_) return {};
        return std::vector<T>(elements_->begin(), elements_->begin() + nombre_);
    }

protected:
    const T& At(int i) const { return (*elements_)[static_cast<size_t>(i)]; }
    T& AtMut(int i) { return (*elements_)[static_cast<size_t>(i)]; }
    T* Debut() { return elements_ ? elements_->data() : nullptr; }
    const T* Debut() const { return elements_ ? elements_->data() : nullptr; }

    // Makes the storage private before a change.
    void Detacher() {
        if (Partage()) elements_ = std::make_shared<std::vector<T>>(*elements_);
    }
    // New private storage of `capacite` slots keeping the elements in use.
    void Reallouer(int capacite) {
        auto neuf = std::make_shared<std::vector<T>>(static_cast<size_t>(capacite));
        if (elements_) std::copy(elements_->begin(), elements_->begin() + nombre_, neuf->begin());
        elements_ = std::move(neuf);
    }
    void Affecter(const T* valeurs, int nombre) {
        elements_ = std::make_shared<std::vector<T>>(valeurs, valeurs + nombre);
        nombre_ = nombre;
    }
    // Shifts the tail up by one from `index` (room must exist) and stores the value there.
    void InsererA(int index, const T& valeur) {
        T* d = Debut();
        std::move_backward(d + index, d + nombre_, d + nombre_ + 1);
        d[index] = valeur;
        ++nombre_;
    }
    T ExtraireA(int index) {
        T* d = Debut();
        T valeur = std::move(d[index]);
        std::move(d + index + 1, d + nombre_, d + index);
        --nombre_;
        d[nombre_] = T{};
        return valeur;
    }
    // index, counted from the end when negative, checked against 0..Nombre-1.
    int IndexVerifie(int index) const {
        if (index < 0) index += nombre_;
        if (index < 0 || index >= nombre_) LeverErreurEtendue();
        return index;
    }

    std::shared_ptr<std::vector<T>> elements_;
    int nombre_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Ordered list held as a value. Copies share the storage until one of them changes.
template <class T> class TListe : public TStockageValeurs<T> {
    using Base = TStockageValeurs<T>;

public:
    // Three-way comparison given to Trier: negative, 0 or positive.
    using TComparaison = std::function<int(const T&, const T&)>;

    using Base::Capacite;
    using Base::Nombre;

    // Appends. The first storage holds 20 elements; a full one grows to Nombre + Nombre/2 + 1.
    void Ajouter(const T& valeur) {
        Preparer(1);
        this->AtMut(this->nombre_++) = valeur;
    }
    void AjouterValeurs(std::initializer_list<T> valeurs) {
        for (const T& v : valeurs)
            Ajouter(v);
    }
    void AjouterValeurs(const std::vector<T>& valeurs) {
        for (const T& v : valeurs)
            Ajouter(v);
    }
    void AjouterListe(const TListe& autre) {
        const std::vector<T> valeurs = autre.VersTableau(); // safe when autre is this list
        AjouterValeurs(valeurs);
    }
    // Stores at index (0..Nombre, negative from the end), shifting the tail up.
    void Inserer(int index, const T& valeur) {
        if (index < 0) index += this->nombre_;
        if (index < 0 || index > this->nombre_) LeverErreurEtendue();
        Preparer(1);
        this->InsererA(index, valeur);
    }
    // Moves one element from `de` to `vers`, shifting those between.
    void Deplacer(int de, int vers) {
        if (de < 0 || de >= this->nombre_ || vers < 0 || vers >= this->nombre_) LeverErreurEtendue();
        if (de == vers) return;
        this->Detacher();
        T* d = this->Debut();
        if (de < vers)
            std::rotate(d + de, d + de + 1, d + vers + 1);
        else
            std::rotate(d + vers, d + de, d + de + 1);
    }
    // Removes and answers the element at index (negative from the end).
    T Extraire(int index) {
        index = this->IndexVerifie(index);
        this->Detacher();
        return this->ExtraireA(index);
    }
    // Index of the first occurrence removed, or a negative value (~Nombre) when absent.
    int Retirer(const T& valeur) {
        const int i = IndexDe(valeur);
        if (i >= 0) Extraire(i);
        return i;
    }
    // Number of occurrences removed.
    int RetirerTout(const T& valeur) {
        if (!Contient(valeur)) return 0;
        this->Detacher();
        T* d = this->Debut();
        T* fin = std::remove(d, d + this->nombre_, valeur);
        const int retires = static_cast<int>(d + this->nombre_ - fin);
        std::fill(fin, d + this->nombre_, T{});
        this->nombre_ -= retires;
        return retires;
    }
    T Element(int index) const { return this->At(this->IndexVerifie(index)); }
    // First index >= Debut (negative from the end) holding the value, or ~Nombre (-Nombre-1).
    int IndexDe(const T& valeur, int debut = 0) const {
        if (debut < 0) debut = std::max(0, debut + this->nombre_);
        for (int i = debut; i < this->nombre_; ++i)
            if (this->At(i) == valeur) return i;
        return ~this->nombre_;
    }
    bool Contient(const T& valeur) const { return IndexDe(valeur, 0) >= 0; }
    // Sorts in place; without a comparison the elements' own order. Equal elements keep their
    // relative order, so that sorting records by one field gives the same result on every run.
    void Trier(const TComparaison& comparaison = {}) {
        if (this->nombre_ <= 1) return;
        this->Detacher();
        T* d = this->Debut();
        if (comparaison)
            std::stable_sort(d, d + this->nombre_,
                             [&](const T& a, const T& b) { return comparaison(a, b) < 0; });
        else
            std::stable_sort(d, d + this->nombre_, [](const T& a, const T& b) { return a < b; });
    }
    // The list becomes the elements at those indexes, in that order. An index outside
    // 0..Nombre-1 raises a range error and changes nothing.
    void Reordonner(const std::vector<int>& index) {
        std::vector<T> valeurs;
        valeurs.reserve(index.size());
        for (int i : index) {
            if (i < 0 || i >= this->nombre_) LeverErreurEtendue();
            valeurs.push_back(this->At(i));
        }
        this->Affecter(valeurs.data(), static_cast<int>(valeurs.size()));
    }
    // Destination gets the count and shares the storage (Partager) or a private copy.
    void Copier(bool partager, TListe& destination) const {
        if (&destination == this) return;
        destination = *this;
        if (!partager) destination.Detacher();
    }
    void CopierDe(const TListe& source) { source.Copier(false, *this); }
    void DepuisTableau(const std::vector<T>& tableau) {
        this->Affecter(tableau.data(), static_cast<int>(tableau.size()));
    }
    void AffecterTableau(const std::vector<T>& tableau) { DepuisTableau(tableau); }
    void AffecterValeurs(std::initializer_list<T> valeurs) {
        this->Vider();
        AjouterValeurs(valeurs);
    }
    // Trims the storage to Nombre and answers its elements.
    std::vector<T> TableauAjuste() {
        if (Capacite() != this->nombre_) this->Reallouer(this->nombre_);
        return this->VersTableau();
    }
    TIterateurListeFwd<T> CreerIterateur() const { return {this->elements_, this->nombre_}; }
    TIterateurListeRev<T> CreerIterateurInverse() const { return {this->elements_, this->nombre_}; }

private:
    // Room for `n` more elements in private storage.
    void Preparer(int n) {
        if (!this->elements_) {
            this->Reallouer(std::max(20, n));
            return;
        }
        int capacite = Capacite();
        if (this->nombre_ + n > capacite) {
            while (this->nombre_ + n > capacite)
                capacite = capacite + capacite / 2 + 1;
            this->Reallouer(capacite);
        } else {
            this->Detacher();
        }
    }
};

// ---------------------------------------------------------------------------------------------
// Sorted set without duplicates held as a value (strictly ascending by TOrdre<T>).
template <class T> class TEnsemble : public TStockageValeurs<T> {
    using Base = TStockageValeurs<T>;

public:
    using Base::Capacite;
    using Base::Nombre;

    // True when added, False when already present (the set is then unchanged). A full storage
    // grows by 6 elements.
    bool Ajouter(const T& valeur) {
        int index = 0;
        if (Chercher(valeur, index)) return false;
        Preparer();
        this->InsererA(index, valeur);
        return true;
    }
    void AjouterValeurs(std::initializer_list<T> valeurs) {
        for (const T& v : valeurs)
            Ajouter(v);
    }
    void AjouterValeurs(const std::vector<T>& valeurs) {
        for (const T& v : valeurs)
            Ajouter(v);
    }
    void AffecterValeurs(std::initializer_list<T> valeurs) {
        this->RAZ();
        AjouterValeurs(valeurs);
    }
    // Replaces the content by ascending values in one pass; equal neighbours are kept once. A
    // value lower than its predecessor raises a range error and changes nothing.
    void AssignSorted(const std::vector<T>& valeurs) {
        std::vector<T> uniques;
        uniques.reserve(valeurs.size());
        for (const T& v : valeurs) {
            if (!uniques.empty()) {
                const int c = TOrdre<T>::Comparer(v, uniques.back());
                if (c < 0) LeverListeNonTriee();
                if (c == 0) continue;
            }
            uniques.push_back(v);
        }
        this->Affecter(uniques.data(), static_cast<int>(uniques.size()));
    }
    void AssignSorted(std::initializer_list<T> valeurs) { AssignSorted(std::vector<T>(valeurs)); }
    // True when the value was present.
    bool Supprimer(const T& valeur) {
        int index = 0;
        if (!Chercher(valeur, index)) return false;
        this->Detacher();
        this->ExtraireA(index);
        return true;
    }
    // Removes and answers the value at index (negative from the end).
    T ExtraireA(int index) {
        index = this->IndexVerifie(index);
        this->Detacher();
        return Base::ExtraireA(index);
    }
    bool Contient(const T& valeur) const {
        int index = 0;
        return Chercher(valeur, index);
    }
    // Index of the value, or ~Nombre when absent.
    int IndexDe(const T& valeur) const {
        int index = 0;
        return Chercher(valeur, index) ? index : ~this->nombre_;
    }
    // Binary search over Debut..Nombre-1; index = the value's place, or where it would go.
    // A start outside 0..Nombre is brought back into it.
    bool Chercher(const T& valeur, int& index, int debut = 0) const {
        int lo = std::clamp(debut, 0, this->nombre_);
        int hi = this->nombre_ - 1;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            const int c = TOrdre<T>::Comparer(this->At(mid), valeur);
            if (c < 0)
                lo = mid + 1;
            else if (c == 0) {
                index = mid;
                return true;
            } else
                hi = mid - 1;
        }
        index = lo;
        return false;
    }
    T Element(int index) const { return this->At(this->IndexVerifie(index)); }

    // Union in place; answers the number of values added.
    int AjouterEnsemble(const TEnsemble& autre) {
        TEnsemble c;
        Union(*this, autre, c);
        const int ajoutes = c.Nombre() - this->nombre_;
        *this = std::move(c);
        return ajoutes;
    }
    // Difference in place; answers the number of values removed.
    int RetirerEnsemble(const TEnsemble& autre) {
        TEnsemble c;
        Difference(*this, autre, c);
        const int retires = this->nombre_ - c.Nombre();
        if (retires > 0) *this = std::move(c);
        return retires;
    }
    // Intersection in place.
    void RetenirEnsemble(const TEnsemble& autre) {
        TEnsemble c;
        Intersection(*this, autre, c);
        if (c.Nombre() != this->nombre_) *this = std::move(c);
    }

    static void Union(const TEnsemble& a, const TEnsemble& b, TEnsemble& c) {
        std::vector<T> r;
        r.reserve(static_cast<size_t>(a.nombre_ + b.nombre_));
        int i = 0, j = 0;
        while (i < a.nombre_ && j < b.nombre_) {
            const int cmp = TOrdre<T>::Comparer(a.At(i), b.At(j));
            if (cmp < 0)
                r.push_back(a.At(i++));
            else if (cmp > 0)
                r.push_back(b.At(j++));
            else {
                r.push_back(a.At(i++));
                ++j;
            }
        }
        for (; i < a.nombre_; ++i)
            r.push_back(a.At(i));
        for (; j < b.nombre_; ++j)
            r.push_back(b.At(j));
        c.Affecter(r.data(), static_cast<int>(r.size()));
    }
    // Values of A absent from B; each search in B starts where the previous one ended.
    static void Difference(const TEnsemble& a, const TEnsemble& b, TEnsemble& c) {
        std::vector<T> r;
        r.reserve(static_cast<size_t>(a.nombre_));
        int debut = 0;
        for (int i = 0; i < a.nombre_; ++i) {
            int index = 0;
            if (!b.Chercher(a.At(i), index, debut)) r.push_back(a.At(i));
            debut = index;
        }
        c.Affecter(r.data(), static_cast<int>(r.size()));
    }
    static void Intersection(const TEnsemble& a, const TEnsemble& b, TEnsemble& c) {
        std::vector<T> r;
        r.reserve(static_cast<size_t>(std::min(a.nombre_, b.nombre_)));
        int i = 0, j = 0;
        while (i < a.nombre_ && j < b.nombre_) {
            const int cmp = TOrdre<T>::Comparer(a.At(i), b.At(j));
            if (cmp < 0)
                ++i;
            else if (cmp > 0)
                ++j;
            else {
                r.push_back(a.At(i++));
                ++j;
            }
        }
        c.Affecter(r.data(), static_cast<int>(r.size()));
    }
    static bool Egaux(const TEnsemble& a, const TEnsemble& b) {
        if (a.nombre_ != b.nombre_) return false;
        for (int i = 0; i < a.nombre_; ++i)
            if (TOrdre<T>::Comparer(a.At(i), b.At(i)) != 0) return false;
        return true;
    }
    static bool Differents(const TEnsemble& a, const TEnsemble& b) { return !Egaux(a, b); }

    void Copier(bool partager, TEnsemble& destination) const {
        if (&destination == this) return;
        destination = *this;
        if (!partager) destination.Detacher();
    }
    void CopierDe(const TEnsemble& source) { source.Copier(false, *this); }
    TIterateurEnsembleFwd<T> CreerIterateur() const { return {this->elements_, this->nombre_}; }

private:
    // Room for one more value in private storage.
    void Preparer() {
        if (this->nombre_ >= Capacite())
            this->Reallouer(Capacite() + 6);
        else
            this->Detacher();
    }
};

// Lists and sets used as values: the smaller count first, then element by element.
template <class T> struct TOrdre<TListe<T>> {
    static int Comparer(const TListe<T>& a, const TListe<T>& b) {
        if (a.Nombre() != b.Nombre()) return a.Nombre() < b.Nombre() ? -1 : 1;
        for (int i = 0; i < a.Nombre(); ++i)
            if (const int c = TOrdre<T>::Comparer(a.Element(i), b.Element(i))) return c;
        return 0;
    }
};
template <class T> struct TOrdre<TEnsemble<T>> {
    static int Comparer(const TEnsemble<T>& a, const TEnsemble<T>& b) {
        if (a.Nombre() != b.Nombre()) return a.Nombre() < b.Nombre() ? -1 : 1;
        for (int i = 0; i < a.Nombre(); ++i)
            if (const int c = TOrdre<T>::Comparer(a.Element(i), b.Element(i))) return c;
        return 0;
    }
};

template <class T> bool operator==(const TListe<T>& a, const TListe<T>& b) {
    return TOrdre<TListe<T>>::Comparer(a, b) == 0;
}
template <class T> bool operator==(const TEnsemble<T>& a, const TEnsemble<T>& b) {
    return TEnsemble<T>::Egaux(a, b);
}

using ListeCardinal = TListe<quint32>;
using EnsembleCardinal = TEnsemble<quint32>;
using ListeInteger = TListe<qint32>;
using EnsembleInteger = TEnsemble<qint32>;
using ListeGenreRessourceEtNumero = TListe<TGenreRessourceEtNumero>;
using EnsembleGenreRessourceEtNumero = TEnsemble<TGenreRessourceEtNumero>;
using ListeString = TListe<QString>;
using TCardinalDynArray = std::vector<quint32>;

extern template class TListe<quint32>;
extern template class TEnsemble<quint32>;
extern template class TListe<qint32>;
extern template class TEnsemble<qint32>;
extern template class TListe<QString>;
extern template class TListe<TGenreRessourceEtNumero>;
extern template class TEnsemble<TGenreRessourceEtNumero>;

// ---------------------------------------------------------------------------------------------
// Sorted map held as a value: unique keys, the value of an absent key is V{}, and assigning any
// value (V{} included) keeps the key. An optional second index orders the pairs by (value, key).
template <class K, class V> class TMapping;

template <class K, class V> struct TPaireMapping {
    K Clef{};
    V Valeur{};
};

template <class K, class V> struct TDonneesMapping {
    std::vector<TPaireMapping<K, V>> parClef;   // key order
    std::vector<TPaireMapping<K, V>> parValeur; // (value, key) order, kept when avecIndexValeurs
    bool avecIndexValeurs = false;
};

// Mapping iterator: walks the pairs present when it was created. while Suivant(): Courant().
template <class K, class V> class TIterateurMapping {
public:
    bool Suivant() {
        if (position_ == fin_) return false;
        courant_ = position_;
        position_ += pas_;
        return true;
    }
    const K& Clef() const { return Paire().Clef; }
    const V& Valeur() const { return Paire().Valeur; }

protected:
    friend class TMapping<K, V>;
    TIterateurMapping(std::shared_ptr<const TDonneesMapping<K, V>> d, bool parValeur, bool inverse)
        : donnees_(std::move(d)) {
        index_ = parValeur && donnees_->avecIndexValeurs ? &donnees_->parValeur : &donnees_->parClef;
        const int n = static_cast<int>(index_->size());
        position_ = inverse ? n - 1 : 0;
        fin_ = inverse ? -1 : n;
        pas_ = inverse ? -1 : 1;
    }
    const TPaireMapping<K, V>& Paire() const {
        if (courant_ < 0 || courant_ >= static_cast<int>(index_->size())) LeverErreurEtendue();
        return (*index_)[static_cast<size_t>(courant_)];
    }
    std::shared_ptr<const TDonneesMapping<K, V>> donnees_;
    const std::vector<TPaireMapping<K, V>>* index_ = nullptr;
    int position_ = 0, fin_ = 0, pas_ = 1, courant_ = -1;
};

template <class K, class V> class TIterateurMappingClef : public TIterateurMapping<K, V> {
public:
    const K& Courant() const { return this->Clef(); }

private:
    friend class TMapping<K, V>;
    using TIterateurMapping<K, V>::TIterateurMapping;
};
template <class K, class V> class TIterateurMappingValeur : public TIterateurMapping<K, V> {
public:
    const V& Courant() const { return this->Valeur(); }

private:
    friend class TMapping<K, V>;
    using TIterateurMapping<K, V>::TIterateurMapping;
};

template <class K, class V> class TMapping {
    using Paire = TPaireMapping<K, V>;
    using Donnees = TDonneesMapping<K, V>;

public:
    explicit TMapping(bool avecIndexValeurs = false) { Initialiser(avecIndexValeurs); }

    void Initialiser(bool avecIndexValeurs) {
        d_ = std::make_shared<Donnees>();
        d_->avecIndexValeurs = avecIndexValeurs;
    }
    void Vider() {
        Detacher();
        d_->parClef.clear();
        d_->parValeur.clear();
    }
    int Nombre() const { return static_cast<int>(d_->parClef.size()); }
    bool AvecIndexValeurs() const { return d_->avecIndexValeurs; }

    // Inserts the key, or replaces its value.
    void Affecter(const K& clef, const V& valeur) {
        Detacher();
        int pos = 0;
        if (ChercherClef(clef, pos)) {
            Paire& p = d_->parClef[static_cast<size_t>(pos)];
            if (d_->avecIndexValeurs) {
                RetirerIndexValeur(p);
                p.Valeur = valeur;
                InsererIndexValeur(p);
            } else {
                p.Valeur = valeur;
            }
            return;
        }
        const Paire p{clef, valeur};
        d_->parClef.insert(d_->parClef.begin() + pos, p);
        if (d_->avecIndexValeurs) InsererIndexValeur(p);
    }
    V Valeur(const K& clef) const {
        int pos = 0;
        return ChercherClef(clef, pos) ? d_->parClef[static_cast<size_t>(pos)].Valeur : V{};
    }
    bool Existe(const K& clef) const {
        int pos = 0;
        return ChercherClef(clef, pos);
    }
    // True when the key was present.
    bool Retirer(const K& clef) {
        int pos = 0;
        if (!ChercherClef(clef, pos)) return false;
        Detacher();
        if (d_->avecIndexValeurs) RetirerIndexValeur(d_->parClef[static_cast<size_t>(pos)]);
        d_->parClef.erase(d_->parClef.begin() + pos);
        return true;
    }
    // The key at a rank (0-based) of the key order, or of the value order when ParValeur and the value
    // index is kept; a rank outside 0..Nombre-1 raises the range error.
    K Clef(int rang, bool parValeur = false) const {
        const auto& idx = parValeur && d_->avecIndexValeurs ? d_->parValeur : d_->parClef;
        if (rang < 0 || rang >= static_cast<int>(idx.size())) LeverErreurEtendue();
        return idx[static_cast<size_t>(rang)].Clef;
    }
    // The lowest key holding the value; needs the value index (False without it).
    bool ChercherValeur(const V& valeur, K& clef) const {
        if (!d_->avecIndexValeurs) return false;
        const auto& idx = d_->parValeur;
        auto it = std::lower_bound(idx.begin(), idx.end(), valeur, [](const Paire& p, const V& v) {
            return TOrdre<V>::Comparer(p.Valeur, v) < 0;
        });
        if (it == idx.end() || TOrdre<V>::Comparer(it->Valeur, valeur) != 0) return false;
        clef = it->Clef;
        return true;
    }
    // Destination shares the content (Partager) or gets a private copy.
    void Copier(bool partager, TMapping& destination) const {
        if (&destination == this) return;
        destination.d_ = partager ? d_ : std::make_shared<Donnees>(*d_);
    }
    void CopierDe(const TMapping& source) { source.Copier(false, *this); }

    // ParValeur walks the value index when it is kept (else the key index); Inverse from the end.
    TIterateurMappingClef<K, V> CreerIterateurClefs(bool parValeur = false, bool inverse = false) const {
        return {d_, parValeur, inverse};
    }
    TIterateurMappingValeur<K, V> CreerIterateurValeurs(bool parValeur = false, bool inverse = false) const {
        return {d_, parValeur, inverse};
    }

private:
    void Detacher() {
        if (d_.use_count() > 1) d_ = std::make_shared<Donnees>(*d_);
    }
    bool ChercherClef(const K& clef, int& pos) const {
        const auto& idx = d_->parClef;
        auto it = std::lower_bound(idx.begin(), idx.end(), clef, [](const Paire& p, const K& k) {
            return TOrdre<K>::Comparer(p.Clef, k) < 0;
        });
        pos = static_cast<int>(it - idx.begin());
        return it != idx.end() && TOrdre<K>::Comparer(it->Clef, clef) == 0;
    }
    static int ComparerValeurClef(const Paire& a, const Paire& b) {
        if (const int c = TOrdre<V>::Comparer(a.Valeur, b.Valeur)) return c;
        return TOrdre<K>::Comparer(a.Clef, b.Clef);
    }
    typename std::vector<Paire>::iterator PlaceValeur(const Paire& p) {
        auto& idx = d_->parValeur;
        return std::lower_bound(idx.begin(), idx.end(), p,
                                [](const Paire& a, const Paire& b) { return ComparerValeurClef(a, b) < 0; });
    }
    void InsererIndexValeur(const Paire& p) { d_->parValeur.insert(PlaceValeur(p), p); }
    void RetirerIndexValeur(const Paire& p) {
        auto it = PlaceValeur(p);
        if (it != d_->parValeur.end() && ComparerValeurClef(*it, p) == 0) d_->parValeur.erase(it);
    }

    std::shared_ptr<Donnees> d_;
};

using MappingCardinalCardinal = TMapping<quint32, quint32>;
using MappingStringListeCardinal = TMapping<QString, ListeCardinal>;
using MappingCardinalInteger = TMapping<quint32, qint32>;
using MappingCardinalDouble = TMapping<quint32, double>;
using MappingInt64ListeInteger = TMapping<qint64, ListeInteger>;
using MappingIntegerInteger = TMapping<qint32, qint32>;
using MappingCardinalString = TMapping<quint32, QString>;
using MappingStringBoolean = TMapping<QString, bool>;
using MappingCardinalBoolean = TMapping<quint32, bool>;
using MappingCardinalListeCardinal = TMapping<quint32, ListeCardinal>;
using MappingStringEnsembleCardinal = TMapping<QString, EnsembleCardinal>;

// A one-byte key to a set of cardinals; values ordered by their count, then element by element.
class MappingOctetEnsembleCardinal : public TMapping<quint8, EnsembleCardinal> {
public:
    using TMapping::TMapping;
    // Adds the value to the key's set, creating the entry with a one-element set.
    void AjouterA(quint8 clef, quint32 valeur);
    bool Contient(quint8 clef, quint32 valeur) const;
};

// A record number to a set of cardinals; values ordered by their count, then element by element.
class MappingCardinalEnsembleCardinal : public TMapping<quint32, EnsembleCardinal> {
public:
    using TMapping::TMapping;
    // Adds Element to the key's set, creating the key with {Element} when absent.
    void AjouterElement(quint32 clef, quint32 element);
    // False when the key is absent.
    bool ContientElement(quint32 clef, quint32 element) const;
};

extern template class TMapping<quint32, quint32>;
extern template class TMapping<quint8, EnsembleCardinal>;

// ---------------------------------------------------------------------------------------------
// The key comparison routines are declared in core/Comparaisons.h.
