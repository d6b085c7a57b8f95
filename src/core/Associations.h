// Sorted associations: maps from numbers, texts, GUIDs or objects to values, with a default value
// that stands for "absent" (storing it for a key removes the key), unique keys or several entries
// per key (multi-associations), an optional second index by value, and deferred removals.
//
// Entries stay in the slot where they were stored; the order lives in arrays of slot numbers, so
// insertion and removal move only slot numbers, and freed slots are reused.
//
// Walks are cursor objects that read a snapshot of the association taken when they were created:
// any number of walks, of the same kind or not, may be nested, and the association may even be
// changed during a walk (the walk goes on over the entries of the time of its creation).
//
// Key and value order: numbers by value (unsigned for Cardinal, signed for Int64), texts by UTF-16
// code units (case-sensitive), GUIDs by ComparerGuid. Object keys and values (raw pointers or
// std::shared_ptr) are ordered by the sequence in which each object first entered the association,
// so that walks come out in the same order on every run.
//
// Owned object values are held as std::shared_ptr: an object leaves memory when the last entry (and
// the last outside holder) lets it go, which also covers two keys holding the same object.
#pragma once
#include "core/Conteneurs.h"

#include <QtCore/QString>
#include <QtCore/QUuid>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <vector>

// Objects are compared by identity; the others by TOrdre.
template <class T> struct TIdentiteAssoc {
    static constexpr bool ParSequence = false;
    static const void* Adresse(const T&) { return nullptr; }
};
template <class T> struct TIdentiteAssoc<T*> {
    static constexpr bool ParSequence = true;
    static const void* Adresse(T* p) { return p; }
};
template <class T> struct TIdentiteAssoc<std::shared_ptr<T>> {
    static constexpr bool ParSequence = true;
    static const void* Adresse(const std::shared_ptr<T>& p) { return p.get(); }
};

template <class K, class V> struct TDonneesAssoc {
    struct Entree {
        K Cle{};
        V Valeur{};
        quint64 SeqCle = 0;    // objects: the object's entry sequence
        quint64 SeqValeur = 0; // idem
    };
    std::vector<Entree> Paires;        // slots
    std::vector<quint32> Libres;       // freed slots, last freed reused first
    std::vector<quint32> IndexClefs;   // key order (multi: key, then value)
    std::vector<quint32> IndexValeurs; // (value, key) order, kept when AvecIndexValeurs
    int NombreClefs = 0;               // distinct keys
    // Objects present in entries: address -> (sequence, number of uses).
    std::map<const void*, std::pair<quint64, int>> Sequences;
    quint64 ProchaineSequence = 1;

    static constexpr quint64 Inconnue = std::numeric_limits<quint64>::max();

    template <class T> quint64 Sequence(const T& x) const {
        if constexpr (!TIdentiteAssoc<T>::ParSequence) {
            return 0;
        } else {
            auto it = Sequences.find(TIdentiteAssoc<T>::Adresse(x));
            return it == Sequences.end() ? Inconnue : it->second.first;
        }
    }
    template <class T> quint64 Enregistrer(const T& x) {
        if constexpr (!TIdentiteAssoc<T>::ParSequence) {
            return 0;
        } else {
            auto& s = Sequences[TIdentiteAssoc<T>::Adresse(x)];
            if (s.second++ == 0) s.first = ProchaineSequence++;
            return s.first;
        }
    }
    template <class T> void Oublier(const T& x) {
        if constexpr (TIdentiteAssoc<T>::ParSequence) {
            auto it = Sequences.find(TIdentiteAssoc<T>::Adresse(x));
            if (it != Sequences.end() && --it->second.second == 0) Sequences.erase(it);
        }
    }

    int ComparerCles(const K& a, quint64 sa, const Entree& e) const {
        if constexpr (TIdentiteAssoc<K>::ParSequence)
            return sa < e.SeqCle ? -1 : (sa > e.SeqCle ? 1 : 0);
        else
            return TOrdre<K>::Comparer(a, e.Cle);
    }
    int ComparerValeurs(const V& a, quint64 sa, const Entree& e) const {
        if constexpr (TIdentiteAssoc<V>::ParSequence)
            return sa < e.SeqValeur ? -1 : (sa > e.SeqValeur ? 1 : 0);
        else
            return TOrdre<V>::Comparer(a, e.Valeur);
    }
    const Entree& Slot(quint32 s) const { return Paires[s]; }
};

template <class K, class V> class TAssoc;

// A walk over a snapshot of an association: while (c.Suivant()) { c.Cle(); c.Valeur(); }
template <class K, class V> class TCurseurAssoc {
public:
    bool Suivant() {
        while (position_ < fin_) {
            const quint32 slot = (*index_)[static_cast<size_t>(position_++)];
            const auto& e = donnees_->Slot(slot);
            if (courant_ && saut_ != Saut::Aucun) {
                const bool meme =
                    saut_ == Saut::MemeCle
                        ? donnees_->ComparerCles(courant_->Cle, courant_->SeqCle, e) == 0
                        : donnees_->ComparerValeurs(courant_->Valeur, courant_->SeqValeur, e) == 0;
                if (meme) continue;
            }
            courant_ = &e;
            return true;
        }
        courant_ = nullptr;
        return false;
    }
    const K& Cle() const { return Courant().Cle; }
    const V& Valeur() const { return Courant().Valeur; }

private:
    friend class TAssoc<K, V>;
    using Donnees = TDonneesAssoc<K, V>;
    enum class Saut { Aucun, MemeCle, MemeValeur };

    TCurseurAssoc(std::shared_ptr<const Donnees> d, const std::vector<quint32>* index, int debut, int fin,
                  Saut saut)
        : donnees_(std::move(d)), index_(index), position_(debut), fin_(fin), saut_(saut) {}
    TCurseurAssoc(std::shared_ptr<const Donnees> d, std::vector<quint32> propre, Saut saut)
        : donnees_(std::move(d)), propre_(std::make_shared<const std::vector<quint32>>(std::move(propre))),
          index_(propre_.get()), fin_(static_cast<int>(propre_->size())), saut_(saut) {}
    const typename Donnees::Entree& Courant() const {
        if (!courant_) LeverErreurEtendue();
        return *courant_;
    }

    std::shared_ptr<const Donnees> donnees_;
    std::shared_ptr<const std::vector<quint32>> propre_; // an order computed for this walk
    const std::vector<quint32>* index_ = nullptr;
    int position_ = 0;
    int fin_ = 0;
    Saut saut_ = Saut::Aucun;
    const typename Donnees::Entree* courant_ = nullptr;
};

template <class K, class V> class TAssoc {
public:
    using Donnees = TDonneesAssoc<K, V>;
    using Entree = typename Donnees::Entree;
    using Curseur = TCurseurAssoc<K, V>;
    // Receives (Cle, Valeur); answering True stops the walk.
    using Action = std::function<bool(const K&, const V&)>;

    explicit TAssoc(V valeurParDefaut = V{}, bool avecIndexValeurs = false, bool unique = true)
        : d_(std::make_shared<Donnees>()), valeurParDefaut_(std::move(valeurParDefaut)),
          avecIndexValeurs_(avecIndexValeurs), unique_(unique) {}
    virtual ~TAssoc() = default;
    TAssoc(const TAssoc&) = delete;
    TAssoc& operator=(const TAssoc&) = delete;

    const V& ValeurParDefaut() const { return valeurParDefaut_; }
    bool Unique() const { return unique_; }
    bool AvecIndexValeurs() const { return avecIndexValeurs_; }

    // Entries of an association; distinct keys of a multi-association.
    int Nombre() const { return unique_ ? NombreEntrees() : d_->NombreClefs; }
    int NombreEntrees() const { return static_cast<int>(d_->IndexClefs.size()); }

    // The default value removes the key (its first entry in a multi-association); otherwise the
    // entry is inserted, or the value of the key's (first) entry replaced.
    void Affecter(const K& cle, const V& valeur) {
        int pos = 0;
        const bool present = ChercherCle(cle, pos);
        if (EstDefaut(valeur)) {
            if (present) RetirerA(pos);
            return;
        }
        if (!present) {
            Inserer(cle, valeur);
            return;
        }
        const quint32 slot = d_->IndexClefs[static_cast<size_t>(pos)];
        if (MemeValeur(d_->Slot(slot).Valeur, valeur)) return;
        Remplacer(pos, valeur);
    }
    // The value of the key's (first) entry, or the default value.
    V Element(const K& cle) const {
        int pos = 0;
        return ChercherCle(cle, pos) ? d_->Slot(d_->IndexClefs[static_cast<size_t>(pos)]).Valeur
                                     : valeurParDefaut_;
    }
    bool Existe(const K& cle) const {
        int pos = 0;
        return ChercherCle(cle, pos);
    }
    bool ExistePaire(const K& cle, const V& valeur) const { return PositionPaireExistante(cle, valeur) >= 0; }
    // Key at a position of the key order (range error outside 0..NombreEntrees-1).
    K Cle(int position) const {
        if (position < 0 || position >= NombreEntrees()) LeverErreurEtendue();
        return d_->Slot(d_->IndexClefs[static_cast<size_t>(position)]).Cle;
    }

    // The default value removes every entry of the key; otherwise with Ajouter the entry is added
    // when absent, without it removed when present. A unique association adds only a missing key.
    void AffecterPaire(const K& cle, const V& valeur, bool ajouter) {
        if (EstDefaut(valeur)) {
            RetirerCle(cle);
            return;
        }
        const int existante = PositionPaireExistante(cle, valeur);
        if (ajouter) {
            if (existante >= 0 || (unique_ && Existe(cle))) return;
            Inserer(cle, valeur);
        } else if (existante >= 0) {
            RetirerA(existante);
        }
    }
    // Number of entries removed.
    int RetirerCle(const K& cle) {
        int pos = 0;
        int retires = 0;
        while (ChercherCle(cle, pos)) {
            RetirerA(pos);
            ++retires;
        }
        return retires;
    }
    // Removes every entry (owned values are let go) and the deferred removals.
    void Vider() {
        d_ = std::make_shared<Donnees>();
        retraitsDifferes_.clear();
    }

    // The lowest key holding the value.
    bool ClefDeValeur(const V& valeur, K& cle) const {
        Curseur c = CurseurClefsDe(valeur);
        if (!c.Suivant()) return false;
        cle = c.Cle();
        return true;
    }

    // ---- Walks ----
    // Each key once, in key order.
    Curseur CurseurClefs() const { return {d_, &d_->IndexClefs, 0, NombreEntrees(), Curseur::Saut::MemeCle}; }
    // Every entry in key order (then value order in a multi-association).
    Curseur CurseurPaires() const { return {d_, &d_->IndexClefs, 0, NombreEntrees(), Curseur::Saut::Aucun}; }
    // The entries of one key, in value order.
    Curseur CurseurDe(const K& cle) const {
        int debut = 0;
        ChercherCle(cle, debut);
        int fin = debut;
        const quint64 s = d_->template Sequence<K>(cle);
        while (fin < NombreEntrees() &&
               d_->ComparerCles(cle, s, d_->Slot(d_->IndexClefs[static_cast<size_t>(fin)])) == 0)
            ++fin;
        return {d_, &d_->IndexClefs, debut, fin, Curseur::Saut::Aucun};
    }
    // Each distinct value once, in value order.
    Curseur CurseurValeurs() const { return ParValeur(Curseur::Saut::MemeValeur); }
    // Every entry in (value, key) order.
    Curseur CurseurParValeur() const { return ParValeur(Curseur::Saut::Aucun); }
    // The keys holding one value, in key order.
    Curseur CurseurClefsDe(const V& valeur) const {
        const quint64 s = d_->template Sequence<V>(valeur);
        if (avecIndexValeurs_) {
            const auto& idx = d_->IndexValeurs;
            auto debut = std::partition_point(idx.begin(), idx.end(), [&](quint32 slot) {
                return d_->ComparerValeurs(valeur, s, d_->Slot(slot)) > 0;
            });
            auto fin = std::partition_point(debut, idx.end(), [&](quint32 slot) {
                return d_->ComparerValeurs(valeur, s, d_->Slot(slot)) == 0;
            });
            return {d_, &idx, static_cast<int>(debut - idx.begin()), static_cast<int>(fin - idx.begin()),
                    Curseur::Saut::Aucun};
        }
        std::vector<quint32> slots;
        for (quint32 slot : d_->IndexClefs)
            if (d_->ComparerValeurs(valeur, s, d_->Slot(slot)) == 0) slots.push_back(slot);
        return {d_, std::move(slots), Curseur::Saut::Aucun};
    }

    // Entries in key order; True when the action answered True (which stops the walk). The action
    // may change the association: the walk goes on over the entries of its start.
    bool PourChaque(const Action& action) const { return Appliquer(CurseurPaires(), action); }
    bool PourChaqueParValeur(const Action& action) const { return Appliquer(CurseurParValeur(), action); }

    // Adds the entries of autre in its key order. False at once when the default values differ; in
    // an association a key present with another value stops the merge with False (entries added
    // before stay); in a multi-association each entry is added when absent.
    bool Fusionner(const TAssoc& autre) {
        if (!MemeValeur(valeurParDefaut_, autre.valeurParDefaut_)) return false;
        Curseur c = autre.CurseurPaires(); // snapshot: merging an association into itself is safe
        while (c.Suivant()) {
            if (unique_) {
                int pos = 0;
                if (ChercherCle(c.Cle(), pos)) {
                    if (!MemeValeur(d_->Slot(d_->IndexClefs[static_cast<size_t>(pos)]).Valeur, c.Valeur()))
                        return false;
                } else {
                    Inserer(c.Cle(), c.Valeur());
                }
            } else if (!ExistePaire(c.Cle(), c.Valeur())) {
                Inserer(c.Cle(), c.Valeur());
            }
        }
        return true;
    }
    // Becomes a copy of source, settings included.
    void Copier(const TAssoc& source) {
        if (&source == this) return;
        Vider();
        d_ = std::make_shared<Donnees>(*source.d_);
        valeurParDefaut_ = source.valeurParDefaut_;
        avecIndexValeurs_ = source.avecIndexValeurs_;
        unique_ = source.unique_;
    }

    // Removals wanted during a walk, applied afterwards. A default value removes every entry of the
    // key; any other removes that entry when present.
    void AjouterRetraitDiffere(const K& cle, const V& valeur) { retraitsDifferes_.push_back({cle, valeur}); }
    int AppliquerRetraitsDifferes() {
        int retires = 0;
        std::vector<std::pair<K, V>> retraits;
        retraits.swap(retraitsDifferes_);
        for (const auto& [cle, valeur] : retraits) {
            if (EstDefaut(valeur)) {
                retires += RetirerCle(cle);
            } else {
                const int pos = PositionPaireExistante(cle, valeur);
                if (pos >= 0) {
                    RetirerA(pos);
                    ++retires;
                }
            }
        }
        return retires;
    }
    void ViderRetraitsDifferes() { retraitsDifferes_.clear(); }
    int NombreRetraitsDifferes() const { return static_cast<int>(retraitsDifferes_.size()); }

private:
    static bool MemeValeur(const V& a, const V& b) {
        if constexpr (TIdentiteAssoc<V>::ParSequence)
            return TIdentiteAssoc<V>::Adresse(a) == TIdentiteAssoc<V>::Adresse(b);
        else
            return TOrdre<V>::Comparer(a, b) == 0;
    }
    bool EstDefaut(const V& v) const { return MemeValeur(v, valeurParDefaut_); }

    // Private data before a change (walks keep the old one).
    Donnees& Ecrire() {
        if (d_.use_count() > 1) d_ = std::make_shared<Donnees>(*d_);
        return *d_;
    }

    // Entry-order comparisons against a slot. Key order; multi: key, then value.
    int ComparerCleValeur(const K& cle, quint64 sc, const V& valeur, quint64 sv, const Entree& e) const {
        if (const int c = d_->ComparerCles(cle, sc, e)) return c;
        return unique_ ? 0 : d_->ComparerValeurs(valeur, sv, e);
    }
    int ComparerValeurCle(const V& valeur, quint64 sv, const K& cle, quint64 sc, const Entree& e) const {
        if (const int c = d_->ComparerValeurs(valeur, sv, e)) return c;
        return d_->ComparerCles(cle, sc, e);
    }

    // First position whose key is >= cle; True when that entry has the key.
    bool ChercherCle(const K& cle, int& pos) const {
        const quint64 s = d_->template Sequence<K>(cle);
        const auto& idx = d_->IndexClefs;
        auto it = std::partition_point(idx.begin(), idx.end(), [&](quint32 slot) {
            return d_->ComparerCles(cle, s, d_->Slot(slot)) > 0;
        });
        pos = static_cast<int>(it - idx.begin());
        return it != idx.end() && d_->ComparerCles(cle, s, d_->Slot(*it)) == 0;
    }
    // Place of (cle, valeur) in the key order.
    int PositionPaire(const K& cle, const V& valeur) const {
        const quint64 sc = d_->template Sequence<K>(cle), sv = d_->template Sequence<V>(valeur);
        const auto& idx = d_->IndexClefs;
        return static_cast<int>(std::partition_point(idx.begin(), idx.end(),
                                                     [&](quint32 slot) {
                                                         return ComparerCleValeur(cle, sc, valeur, sv,
                                                                                  d_->Slot(slot)) > 0;
                                                     }) -
                                idx.begin());
    }
    // Key-order position of the entry (cle, valeur), or -1.
    int PositionPaireExistante(const K& cle, const V& valeur) const {
        int pos = 0;
        if (!ChercherCle(cle, pos)) return -1;
        if (!unique_) pos = PositionPaire(cle, valeur);
        if (pos >= NombreEntrees()) return -1;
        const Entree& e = d_->Slot(d_->IndexClefs[static_cast<size_t>(pos)]);
        const quint64 sc = d_->template Sequence<K>(cle);
        return d_->ComparerCles(cle, sc, e) == 0 && MemeValeur(e.Valeur, valeur) ? pos : -1;
    }
    int PositionValeur(const Entree& e) const {
        const auto& idx = d_->IndexValeurs;
        return static_cast<int>(std::partition_point(idx.begin(), idx.end(),
                                                     [&](quint32 slot) {
                                                         return ComparerValeurCle(e.Valeur, e.SeqValeur,
                                                                                  e.Cle, e.SeqCle,
                                                                                  d_->Slot(slot)) > 0;
                                                     }) -
                                idx.begin());
    }
    // Whether the key-order neighbours of `pos` hold the same key as slot.
    bool CleVoisine(int pos, quint32 slot, bool avant, bool apres) const {
        const Entree& e = d_->Slot(slot);
        const auto& idx = d_->IndexClefs;
        auto meme = [&](int p) {
            return p >= 0 && p < static_cast<int>(idx.size()) && idx[static_cast<size_t>(p)] != slot &&
                   d_->ComparerCles(e.Cle, e.SeqCle, d_->Slot(idx[static_cast<size_t>(p)])) == 0;
        };
        return (avant && meme(pos - 1)) || (apres && meme(pos + 1));
    }

    void Inserer(const K& cle, const V& valeur) {
        Donnees& d = Ecrire();
        quint32 slot;
        if (!d.Libres.empty()) {
            slot = d.Libres.back();
            d.Libres.pop_back();
        } else {
            slot = static_cast<quint32>(d.Paires.size());
            d.Paires.emplace_back();
        }
        Entree& e = d.Paires[slot];
        e.Cle = cle;
        e.Valeur = valeur;
        e.SeqCle = d.Enregistrer(cle);
        e.SeqValeur = d.Enregistrer(valeur);
        if (avecIndexValeurs_) d.IndexValeurs.insert(d.IndexValeurs.begin() + PositionValeur(e), slot);
        const int pos = unique_ ? [&] { int p = 0; ChercherCle(cle, p); return p; }()
                                : PositionPaire(cle, valeur);
        d.IndexClefs.insert(d.IndexClefs.begin() + pos, slot);
        if (!CleVoisine(pos, slot, true, true)) ++d.NombreClefs;
    }
    void RetirerIndexValeur(quint32 slot) {
        Donnees& d = *d_;
        int p = PositionValeur(d.Paires[slot]);
        while (p < static_cast<int>(d.IndexValeurs.size()) && d.IndexValeurs[static_cast<size_t>(p)] != slot)
            ++p;
        if (p < static_cast<int>(d.IndexValeurs.size())) d.IndexValeurs.erase(d.IndexValeurs.begin() + p);
    }
    void RetirerA(int pos) {
        Donnees& d = Ecrire();
        const quint32 slot = d.IndexClefs[static_cast<size_t>(pos)];
        if (avecIndexValeurs_) RetirerIndexValeur(slot);
        const bool autres = CleVoisine(pos, slot, true, true);
        d.IndexClefs.erase(d.IndexClefs.begin() + pos);
        if (!autres) --d.NombreClefs;
        Entree& e = d.Paires[slot];
        d.Oublier(e.Cle);
        d.Oublier(e.Valeur);
        e.Cle = K{};
        e.Valeur = valeurParDefaut_;
        e.SeqCle = e.SeqValeur = 0;
        d.Libres.push_back(slot);
    }
    // New value for the entry at key position pos; the entry moves in the orders that hold values.
    void Remplacer(int pos, const V& valeur) {
        Donnees& d = Ecrire();
        const quint32 slot = d.IndexClefs[static_cast<size_t>(pos)];
        if (avecIndexValeurs_) RetirerIndexValeur(slot);
        if (!unique_) d.IndexClefs.erase(d.IndexClefs.begin() + pos);
        Entree& e = d.Paires[slot];
        d.Oublier(e.Valeur);
        e.Valeur = valeur;
        e.SeqValeur = d.Enregistrer(valeur);
        if (!unique_) {
            const int p = PositionPaire(e.Cle, e.Valeur);
            d.IndexClefs.insert(d.IndexClefs.begin() + p, slot);
        }
        if (avecIndexValeurs_) d.IndexValeurs.insert(d.IndexValeurs.begin() + PositionValeur(e), slot);
    }

    Curseur ParValeur(typename Curseur::Saut saut) const {
        if (avecIndexValeurs_) return {d_, &d_->IndexValeurs, 0, NombreEntrees(), saut};
        std::vector<quint32> ordre = d_->IndexClefs;
        std::stable_sort(ordre.begin(), ordre.end(), [&](quint32 a, quint32 b) {
            const Entree& ea = d_->Slot(a);
            return ComparerValeurCle(ea.Valeur, ea.SeqValeur, ea.Cle, ea.SeqCle, d_->Slot(b)) < 0;
        });
        return {d_, std::move(ordre), saut};
    }
    static bool Appliquer(Curseur c, const Action& action) {
        while (c.Suivant())
            if (action(c.Cle(), c.Valeur())) return true;
        return false;
    }

    std::shared_ptr<Donnees> d_;
    std::vector<std::pair<K, V>> retraitsDifferes_;
    V valeurParDefaut_;
    bool avecIndexValeurs_;
    bool unique_;
};

// Several entries per key.
template <class K, class V> class TMultiAssoc : public TAssoc<K, V> {
public:
    explicit TMultiAssoc(V valeurParDefaut = V{}, bool avecIndexValeurs = false)
        : TAssoc<K, V>(std::move(valeurParDefaut), avecIndexValeurs, false) {}
};

// The instances the system names. Constructors: (ValeurParDefaut, AvecIndexValeurs); object values
// default to null. Owning object associations hold std::shared_ptr; a non-owning one is
// TAssoc<Key, T*>.
using TAssociationCardinalCardinal = TAssoc<quint32, quint32>;
using TMultiAssociationCardinalCardinal = TMultiAssoc<quint32, quint32>;
using TAssociationCardinalString = TAssoc<quint32, QString>;
using TAssociationCardinalInt64 = TAssoc<quint32, qint64>;
using TAssociationCardinalEnsembleCardinal = TAssoc<quint32, EnsembleCardinal>;
using TAssociationStringCardinal = TAssoc<QString, quint32>;
using TAssociationStringString = TAssoc<QString, QString>;
using TAssociationStringDouble = TAssoc<QString, double>;
using TAssociationGuidCardinal = TAssoc<QUuid, quint32>;
template <class T> using TAssociationCardinalObjet = TAssoc<quint32, std::shared_ptr<T>>;
template <class T> using TMultiAssociationCardinalObjet = TMultiAssoc<quint32, std::shared_ptr<T>>;
template <class T> using TAssociationInt64Objet = TAssoc<qint64, std::shared_ptr<T>>;
template <class T> using TAssociationStringObject = TAssoc<QString, std::shared_ptr<T>>;
template <class T> using TMultiAssociationStringInterface = TMultiAssoc<QString, std::shared_ptr<T>>;
template <class T> using TAssociationGuidObjet = TAssoc<QUuid, std::shared_ptr<T>>;
template <class T> using TAssociationGuidInterface = TAssoc<QUuid, std::shared_ptr<T>>;

extern template class TAssoc<quint32, quint32>;
extern template class TAssoc<quint32, QString>;
extern template class TAssoc<QString, quint32>;
extern template class TAssoc<QString, QString>;
