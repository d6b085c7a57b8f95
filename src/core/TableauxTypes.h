// Typed arrays: growable arrays of values of one kind (objects, booleans, cardinals, record numbers,
// integers, reals, durations, texts, ...), optionally kept sorted, owning their elements or not.
// Elements are ordered and released by their kind's operation set (core/Parametres.h), and can be
// exchanged through typed parameters of the same kind.
//
// Positions are 0-based. The storage length (Taille) is the capacity; Nombre elements are in use.
#pragma once
#include "core/Parametres.h"
#include "core/RechercheTableau.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

class TCustomArray {
public:
    virtual ~TCustomArray();
    TCustomArray(const TCustomArray&) = delete;
    TCustomArray& operator=(const TCustomArray&) = delete;

    // ---- Settings ----
    int IncrementTaille() const { return IncrementTaille_; }
    void SetIncrementTaille(int Increment) { IncrementTaille_ = Increment; }
    // The array owns its elements: removing or replacing one releases it through its kind.
    bool LibererElements() const { return LibererElements_; }
    void SetLibererElements(bool Liberer) { LibererElements_ = Liberer; }
    // The elements are known to be sorted by ModeComparaison and ParamComparaison.
    bool Trie() const { return Trie_; }
    void MarquerNonTrie() { Trie_ = false; }
    // 1 = descending.
    int ModeComparaison() const { return ModeComparaison_; }
    void SetModeComparaison(int Mode);
    TParamComparaison ParamComparaison() const { return ParamComparaison_; }
    // Additions go to their sorted place; positional writes are refused.
    bool ToujoursTrie() const { return ToujoursTrie_; }
    void SetToujoursTrie(bool Toujours);
    // Equal elements may coexist. Also records that duplicates are present: sorting sets it when it
    // meets two equal elements, and refusing duplicates leaves it set while some remain.
    bool DoublonsAutorises() const { return DoublonsAutorises_; }
    void SetDoublonsAutorises(bool Autorises);
    bool Tracable() const { return Tracable_; }
    void SetTracable(bool Tracable) { Tracable_ = Tracable; }

    // Sorts with these criteria (nothing when already sorted by them) and keeps them.
    void Trier(int Mode, TParamComparaison Param);
    bool ContientDoublons(int Mode, TParamComparaison Param) const;

    // Releases every element in use and empties the array; the storage length does not change.
    virtual void Vider() = 0;

    // ---- Element slots ----
    virtual int GetNombreElements() const = 0;
    virtual int GetTaille() const = 0;
    // The storage length becomes N when N is above the number of elements; otherwise nothing.
    virtual void SetTaille(int N) = 0;
    // Releases element I and sets it to the zero value.
    virtual void InitialiserElement(int I) = 0;
    // The kind's comparison of elements I and J.
    virtual int ComparerElements(int I, int J, TParamComparaison Param, int Mode) const = 0;
    // Removes (and releases) element I; ignored out of range.
    virtual void SupprimerA(int I) = 0;
    // True out of range, else the kind's emptiness test.
    virtual bool EstElementVide(int I) const = 0;
    // Positional exchange; refused in an always-sorted array.
    virtual void Echanger(int I, int J) = 0;
    // Takes the element at De out (without releasing it) and puts it at Vers. An always-sorted array
    // refuses positional placement, so the element then stays where it is.
    virtual void Deplacer(int De, int Vers) = 0;
    // The settings, then the elements (shared, not duplicated) of an array of the same kind.
    virtual void Assigner(const TCustomArray& Source) = 0;
    virtual std::unique_ptr<TCustomArray> Cloner() const = 0;
    // Adds each of Source's elements with this array's adding rule; answers the last addition's
    // result (0 for an empty Source).
    virtual int AjouterTableau(const TCustomArray& Source) = 0;
    // Removes every element equal to each of Source's; answers the last removal's count (0 when empty).
    virtual int SupprimerTableau(const TCustomArray& Source) = 0;

    // Through a typed parameter of the array's kind (EConversionParametre for another kind).
    virtual void LireDansParametre(int I, TCustomParametre& Parametre) const = 0;
    virtual void AffecterDepuisParametre(int I, const TCustomParametre& Parametre) = 0;
    virtual void InsererDepuisParametre(const TCustomParametre& Parametre, int I) = 0;
    virtual int AjouterDepuisParametre(const TCustomParametre& Parametre) = 0;
    virtual int SupprimerDepuisParametre(const TCustomParametre& Parametre, int Nombre) = 0;
    virtual bool ChercherDepuisParametre(const TCustomParametre& Parametre, int Mode, bool EnAvant,
                                         int Depart, int& Position, TParamComparaison Param) const = 0;

protected:
    // Capacity 0 then Taille slots; sorted, duplicates allowed, traceable.
    explicit TCustomArray(int IncrementTaille);

    // The comparison taken by its sign, so that an element order answering other than -1, 0 or 1
    // still sorts and searches consistently.
    int Comparer(int I, int J, TParamComparaison Param, int Mode) const;
    // Raw exchange used by sorting.
    virtual void Permuter(int I, int J) = 0;
    void CopierReglages(const TCustomArray& Source);

    int IncrementTaille_ = 100;
    bool LibererElements_ = false;
    bool Trie_ = true;
    int ModeComparaison_ = 0;
    TParamComparaison ParamComparaison_ = nullptr;
    bool ToujoursTrie_ = false;
    bool DoublonsAutorises_ = true;
    bool Tracable_ = true;

private:
    void TrierIntervalle(int Premier, int Dernier);
};

template <class Methodes> class TIterateurArray;

// The array of one kind: TArrayOfCardinal, TArrayOfDuree, ...
template <class Methodes> class TArrayOf : public TCustomArray {
public:
    using Type = typename Methodes::Type;

    explicit TArrayOf(int Taille = 0, int IncrementTaille = 100) : TCustomArray(IncrementTaille) {
        SetTaille(Taille);
    }
    // Takes over the settings and the elements; the source is left empty.
    TArrayOf(TArrayOf&& Source) noexcept : TCustomArray(Source.IncrementTaille_) {
        CopierReglages(Source);
        Elements_ = std::move(Source.Elements_);
        Taille_ = std::exchange(Source.Taille_, 0);
        Nombre_ = std::exchange(Source.Nombre_, 0);
    }
    ~TArrayOf() override { Vider(); }

    int Nombre() const { return Nombre_; }
    int GetNombreElements() const override { return Nombre_; }
    int GetTaille() const override { return Taille_; }
    void SetTaille(int N) override {
        if (N > Nombre_) Redimensionner(N);
    }
    // Storage length trimmed to the number of elements.
    void Ajuster() { Redimensionner(Nombre_); }
    void Vider() override {
        for (int i = 0; i < Nombre_; ++i)
            Methodes::Liberer(At(i), LibererElements_);
        Nombre_ = 0;
    }

    // The element, or the zero value outside 0..Nombre-1.
    Type Element(int I) const { return Dans(I) ? At(I) : Type{}; }
    // Ignored when always sorted or out of range; releases the old element (not when it is the same
    // object); the array is no longer known to be sorted.
    void SetElement(int I, const Type& Valeur) {
        if (ToujoursTrie_ || !Dans(I)) return;
        Remplacer(At(I), Valeur);
        Trie_ = false;
    }
    // Ignored (answering false) when always sorted or I outside 0..Nombre: the caller keeps the value.
    bool Inserer(const Type& Valeur, int I) {
        if (ToujoursTrie_ || I < 0 || I > Nombre_) return false;
        InsererA(I, Valeur);
        Trie_ = false;
        return true;
    }
    // Appends, or in an always-sorted array inserts before the equal elements. A duplicate refused
    // answers the index of the element already there and is not stored (the caller keeps it).
    int Ajouter(const Type& Valeur) {
        if (!ToujoursTrie_) {
            InsererA(Nombre_, Valeur);
            Trie_ = false;
            return Nombre_ - 1;
        }
        int index = 0;
        if (Chercher(Valeur, index, 0, true) && !DoublonsAutorises_) return index;
        InsererA(index, Valeur);
        return index;
    }
    // Removes at most NombreMax elements equal to Valeur (-1: all); answers how many. Owned elements
    // are released once the removal is over, so Valeur may itself be one of them.
    int SupprimerValeur(const Type& Valeur, int NombreMax = -1) {
        std::vector<Type> aLiberer;
        const int n = Retirer(Valeur, NombreMax, aLiberer);
        Liberer(aLiberer);
        return n;
    }
    bool Supprimer(const Type& Valeur) { return SupprimerValeur(Valeur, -1) > 0; }

    // From Debut, with Premier the lowest matching position at or after it, otherwise the highest at
    // or before it. When the array is sorted by these criteria the search is binary and, with
    // Premier, Index is the insertion place (before the equal elements) when nothing matches.
    bool ChercherAvecCriteres(const Type& Valeur, int Mode, TParamComparaison Param, int& Index,
                              int Debut = 0, bool Premier = true) const {
        return ChercherDansTableau(
            Nombre_, Trie_ && Mode == ModeComparaison_ && Param == ParamComparaison_,
            [&](int i) { return ComparerValeurs(At(i), Valeur, Param, Mode); }, Index, Debut, Premier);
    }
    bool Chercher(const Type& Valeur, int& Index, int Debut = 0, bool Premier = true) const {
        return ChercherAvecCriteres(Valeur, ModeComparaison_, ParamComparaison_, Index, Debut, Premier);
    }
    bool Contient(const Type& Valeur) const {
        int index = 0;
        return Chercher(Valeur, index, 0, true);
    }
    // Not empty, and every element is in Autre.
    bool EstInclusDans(const TArrayOf& Autre) const {
        if (Nombre_ == 0) return false;
        for (int i = 0; i < Nombre_; ++i)
            if (!Autre.Contient(At(i))) return false;
        return true;
    }
    // Same number of elements holding the same bytes (texts: the same characters).
    static bool Egaux(const TArrayOf& A, const TArrayOf& B) {
        if (A.Nombre_ != B.Nombre_) return false;
        for (int i = 0; i < A.Nombre_; ++i) {
            if constexpr (std::is_trivially_copyable_v<Type>) {
                if (std::memcmp(&A.At(i), &B.At(i), sizeof(Type)) != 0) return false;
            } else if (!(A.At(i) == B.At(i)))
                return false;
        }
        return true;
    }

    std::vector<Type> VersTableau() const { return std::vector<Type>(begin(), end()); }
    // Replaces the content (the previous elements are released). The array is no longer known to be
    // sorted, except an always-sorted one, which sorts the new content.
    void AffecterValeurs(const std::vector<Type>& Valeurs) {
        Vider();
        SetTaille(static_cast<int>(Valeurs.size()));
        std::copy(Valeurs.begin(), Valeurs.end(), Elements_.get());
        Nombre_ = static_cast<int>(Valeurs.size());
        Trie_ = false;
        if (ToujoursTrie_) Trier(ModeComparaison_, ParamComparaison_);
    }
    // Ajouter each; answers the last addition's result (0 when none).
    int AjouterValeurs(const std::vector<Type>& Valeurs) {
        int r = 0;
        for (const Type& v : Valeurs)
            r = Ajouter(v);
        return r;
    }
    int AjouterTableau(const std::vector<Type>& Valeurs) { return AjouterValeurs(Valeurs); }

    // Walks the live array.
    TIterateurArray<Methodes> CreerIterateur() const { return TIterateurArray<Methodes>(*this); }

    // Elements in use, for range-for loops.
    const Type* begin() const { return Elements_.get(); }
    const Type* end() const { return Elements_.get() + Nombre_; }

    // ---- Slots ----
    void InitialiserElement(int I) override {
        if (Dans(I)) Methodes::Liberer(At(I), LibererElements_);
    }
    int ComparerElements(int I, int J, TParamComparaison Param, int Mode) const override {
        return Methodes::Comparer(At(I), At(J), Param, Mode);
    }
    void SupprimerA(int I) override {
        if (!Dans(I)) return;
        Type retire = Extraire(I);
        Methodes::Liberer(retire, LibererElements_);
    }
    bool EstElementVide(int I) const override { return !Dans(I) || Methodes::EstVide(At(I)); }
    void Echanger(int I, int J) override {
        if (ToujoursTrie_ || !Dans(I) || !Dans(J) || I == J) return;
        Permuter(I, J);
        Trie_ = false;
    }
    void Deplacer(int De, int Vers) override {
        if (De == Vers || ToujoursTrie_ || !Dans(De) || !Dans(Vers)) return;
        Type v = Extraire(De);
        InsererA(Vers, v);
        Trie_ = false;
    }
    void Assigner(const TCustomArray& Source) override {
        if (&Source == this) return;
        const TArrayOf& source = Meme(Source);
        Vider();
        CopierReglages(source);
        // Objects are shared with the source, which stays their only owner.
        if constexpr (std::is_pointer_v<Type>) LibererElements_ = false;
        Redimensionner(source.Nombre_);
        std::copy(source.begin(), source.end(), Elements_.get());
        Nombre_ = source.Nombre_;
    }
    std::unique_ptr<TCustomArray> Cloner() const override {
        auto copie = std::make_unique<TArrayOf>(0, 100);
        copie->Assigner(*this);
        return copie;
    }
    int AjouterTableau(const TCustomArray& Source) override {
        return AjouterValeurs(Meme(Source).VersTableau());
    }
    int SupprimerTableau(const TCustomArray& Source) override {
        const std::vector<Type> valeurs = Meme(Source).VersTableau();
        std::vector<Type> aLiberer;
        int r = 0;
        for (const Type& v : valeurs)
            r = Retirer(v, -1, aLiberer);
        Liberer(aLiberer);
        return r;
    }

    void LireDansParametre(int I, TCustomParametre& Parametre) const override {
        MemeGenre(Parametre).SetValeur(Element(I));
    }
    void AffecterDepuisParametre(int I, const TCustomParametre& Parametre) override {
        SetElement(I, MemeGenre(Parametre).GetValeur());
    }
    void InsererDepuisParametre(const TCustomParametre& Parametre, int I) override {
        Inserer(MemeGenre(Parametre).GetValeur(), I);
    }
    int AjouterDepuisParametre(const TCustomParametre& Parametre) override {
        return Ajouter(MemeGenre(Parametre).GetValeur());
    }
    int SupprimerDepuisParametre(const TCustomParametre& Parametre, int Nombre) override {
        return SupprimerValeur(MemeGenre(Parametre).GetValeur(), Nombre);
    }
    bool ChercherDepuisParametre(const TCustomParametre& Parametre, int Mode, bool EnAvant, int Depart,
                                 int& Position, TParamComparaison Param) const override {
        return ChercherAvecCriteres(MemeGenre(Parametre).GetValeur(), Mode, Param, Position, Depart, EnAvant);
    }

protected:
    void Permuter(int I, int J) override { std::swap(At(I), At(J)); }

private:
    bool Dans(int I) const { return I >= 0 && I < Nombre_; }
    Type& At(int I) { return Elements_[static_cast<size_t>(I)]; }
    const Type& At(int I) const { return Elements_[static_cast<size_t>(I)]; }
    // New storage of N slots (N >= Nombre) keeping the elements in use.
    void Redimensionner(int N) {
        std::unique_ptr<Type[]> neuf(new Type[static_cast<size_t>(N)]());
        std::move(Elements_.get(), Elements_.get() + Nombre_, neuf.get());
        Elements_ = std::move(neuf);
        Taille_ = N;
    }

    int ComparerValeurs(const Type& A, const Type& B, TParamComparaison Param, int Mode) const {
        const int c = Methodes::Comparer(A, B, Param, Mode);
        return (c > 0) - (c < 0);
    }
    void Remplacer(Type& Ancien, const Type& Nouveau) {
        if constexpr (std::is_pointer_v<Type>) {
            if (Ancien == Nouveau) return;
        }
        Methodes::Liberer(Ancien, LibererElements_);
        Ancien = Nouveau;
    }
    // Grows by IncrementTaille slots (at least one) when full.
    void InsererA(int I, const Type& Valeur) {
        if (Nombre_ >= Taille_) Redimensionner(Taille_ + std::max(1, IncrementTaille_));
        std::move_backward(Elements_.get() + I, Elements_.get() + Nombre_, Elements_.get() + Nombre_ + 1);
        At(I) = Valeur;
        ++Nombre_;
    }
    // Takes element I out without releasing it; the freed last slot is reset.
    Type Extraire(int I) {
        Type v = std::move(At(I));
        std::move(Elements_.get() + I + 1, Elements_.get() + Nombre_, Elements_.get() + I);
        --Nombre_;
        At(Nombre_) = Type{};
        return v;
    }
    int Retirer(const Type& Valeur, int NombreMax, std::vector<Type>& aLiberer) {
        const Type cherche = Valeur; // Valeur may be a slot of this array
        int retires = 0, index = 0;
        while ((NombreMax < 0 || retires < NombreMax) && Chercher(cherche, index, 0, true)) {
            aLiberer.push_back(Extraire(index));
            ++retires;
        }
        return retires;
    }
    void Liberer(std::vector<Type>& Valeurs) {
        if constexpr (std::is_pointer_v<Type>) {
            // The same object may have been held twice.
            std::sort(Valeurs.begin(), Valeurs.end());
            Valeurs.erase(std::unique(Valeurs.begin(), Valeurs.end()), Valeurs.end());
        }
        for (auto&& v : Valeurs) {
            Type t = v;
            Methodes::Liberer(t, LibererElements_);
        }
    }
    static const TArrayOf& Meme(const TCustomArray& Source) {
        const auto* source = dynamic_cast<const TArrayOf*>(&Source);
        if (!source) throw EConversionParametre();
        return *source;
    }
    static TParametre<Methodes>& MemeGenre(TCustomParametre& P) {
        auto* p = dynamic_cast<TParametre<Methodes>*>(&P);
        if (!p) throw EConversionParametre();
        return *p;
    }
    static const TParametre<Methodes>& MemeGenre(const TCustomParametre& P) {
        const auto* p = dynamic_cast<const TParametre<Methodes>*>(&P);
        if (!p) throw EConversionParametre();
        return *p;
    }

    std::unique_ptr<Type[]> Elements_;
    int Taille_ = 0; // capacity
    int Nombre_ = 0;
};

// Walks the live array: while Suivant(): Courant(). It sees changes made during the walk, so the
// array must not lose elements ahead of the position meanwhile.
template <class Methodes> class TIterateurArray {
public:
    explicit TIterateurArray(const TArrayOf<Methodes>& Tableau) : Tableau_(&Tableau) {}
    bool Suivant() { return ++Position_ < Tableau_->Nombre(); }
    typename Methodes::Type Courant() const { return Tableau_->Element(Position_); }

private:
    const TArrayOf<Methodes>* Tableau_;
    int Position_ = -1;
};

using TArrayOfObject = TArrayOf<TMethodesObject>;
using TArrayOfBooleen = TArrayOf<TMethodesBooleen>;
using TArrayOfSingle = TArrayOf<TMethodesSingle>;
using TArrayOfDuree = TArrayOf<TMethodesDuree>;
using TArrayOfDateTime = TArrayOf<TMethodesDateTime>;
using TArrayOfCardinal = TArrayOf<TMethodesCardinal>;
using TArrayOfInteger = TArrayOf<TMethodesInteger>;
using TArrayOfInt64 = TArrayOf<TMethodesInt64>;
using TArrayOfReal = TArrayOf<TMethodesReal>;
using TArrayOfString = TArrayOf<TMethodesString>;

// Record numbers, growing by 100 slots.
class TArrayOfNumero : public TArrayOfCardinal {
public:
    TArrayOfNumero(bool DoublonsAutorises, bool ToujoursTrie);
    TArrayOfNumero(TArrayOfNumero&&) noexcept = default;
    std::unique_ptr<TCustomArray> Cloner() const override;
};

extern template class TArrayOf<TMethodesCardinal>;
extern template class TArrayOf<TMethodesInteger>;
extern template class TArrayOf<TMethodesInt64>;
extern template class TArrayOf<TMethodesBooleen>;
extern template class TArrayOf<TMethodesSingle>;
extern template class TArrayOf<TMethodesReal>;
extern template class TArrayOf<TMethodesDuree>;
extern template class TArrayOf<TMethodesString>;
extern template class TArrayOf<TMethodesDateTime>;
extern template class TArrayOf<TMethodesObject>;
