// Xi record tables: fixed-size records addressed by a 1-based number (0 = none), sorted indexes over
// their fields, a current record read and written through a buffer, a stack of remembered current
// records, and cheap nested save points.
//
// The storage core (`TXi`) works on byte records so that the whole machinery is compiled once, whatever
// the number of record types; `XiTable<R>` is a thin typed front that only forwards. Records are
// trivially copyable: they are moved with memcpy and never need a release routine.
//
// Save points cost nothing until the first change after them; from then on each change journals the
// first-touch copy of the record it changes, so keeping or undoing a save point costs in proportion to
// the records changed under it, never to the size of the table.
#pragma once
#include "core/Comparaisons.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

// Status of the last Xi read or change made by the calling thread. After a read: 0 no record, 1 a record
// with the key the buffer held, 2 a record with another key. After a change: 0 done, 1 created, -1 table
// full, -2 creation refused by an index, -3 deletion of a missing record, -4 modification of a missing
// record, -5 modification refused by an index.
int32_t XiStatut();

// A scan over an index that does not move the current record.
struct TParcoursXi {
    uint32_t Position = 0;
    uint32_t Numero = 0;
    int NumIndex = 0;
    uint8_t Etat = 2; // 0 not started, 1 running, 2 ended
};

class TXi {
public:
    // NbMax 0 or -1: unlimited. NbIndex: number of comparison index places (1..NbIndex); index 0 is
    // always the creation order.
    TXi(int32_t nbMax, uint32_t tailleArticle, int nbIndex);
    ~TXi();
    TXi(TXi&&) noexcept;
    TXi& operator=(TXi&&) noexcept;
    TXi(const TXi&) = delete;
    TXi& operator=(const TXi&) = delete;

    // Shape. Indexes are kept up to date in the order they are created.
    void XiCreerIndex(int numIndex, int nbChamps, bool trie);
    void XiDefinirChampIndex(int numIndex, int numChamp, uint32_t decalage, qintptr parametre,
                             TRoutineComparaison routine);
    uint32_t XiTailleArticle() const;
    uint32_t XiNombre() const;
    // Makes room for `nombre` more records (slots, live bits, index lists) so that creating them does
    // not grow the storage step by step. Only a hint: nothing observable changes, and room that cannot
    // be had is simply not reserved.
    void XiReserver(uint32_t nombre);
    // Bulk load of an empty table: the records created until XiFinChargement are refused or taken
    // exactly as one by one (same numbers, statuses and refusing index), but a sorted index finds a
    // duplicate key through the key fields' forms (collation sort keys for locale strings) computed once
    // per record, and is built by one sort at the end instead of record by record. Any other change
    // in between ends the bulk work: the records created so far are then placed at the index's next
    // use, and the following ones one by one. Answers false (nothing changes) when the table is not
    // empty or a key field has no form (see FormeCle). XiFinChargement(false) places nothing and
    // leaves the records pending; either must follow XiDebutChargement.
    bool XiDebutChargement();
    void XiFinChargement(bool construire = true);
    // Deep copy holding the current records and indexes and the position stack, with no current record
    // and no save point.
    TXi XiDupliquer() const;
    // Status of the last read or change made on this table.
    int32_t XiStatut() const;
    // Number of the index that refused the last refused change (0 when none).
    int NumeroIndexRefus() const;
    // A stamp of the (key, number) entries of an index (1..): equal stamps, even of two tables (a copy
    // and its source), mean the same entries, so that a caller may keep a map of keys to numbers for
    // as long as the stamp holds. 0 for the creation order.
    uint64_t XiTamponIndex(int numIndex) const;

    // The current-record buffer (XiTailleArticle bytes).
    void* Tampon() { return tampon_; }
    const void* Tampon() const { return tampon_; }

    // Reading and the current record.
    bool XiLire(uint32_t numero);
    bool XiRendreCourant(uint32_t numero);
    bool XiRelire();
    uint32_t XiNumeroCourant() const;
    bool XiExiste(uint32_t numero) const;
    bool XiLireDans(uint32_t numero, void* tampon) const;
    bool XiCopierBrut(uint32_t numero, void* tampon, uint32_t taille) const;
    uint32_t XiLireParPosition(int numIndex, uint32_t position, void* tampon);
    bool XiLirePosition(int numIndex, uint32_t position);
    bool XiPremier(int numIndex);
    bool XiDernier(int numIndex);
    bool XiSuivant(int numIndex);
    bool XiPrecedent(int numIndex);
    uint32_t XiChercher(int numIndex);
    uint32_t XiPosition(int numIndex);
    uint32_t XiPositionNumero(uint32_t numero, int numIndex);
    uint32_t XiNumeroPosition(uint32_t position, int numIndex);
    uint32_t XiLireCle(int numIndex, void* cle);
    uint32_t XiNumeroCle(int numIndex, const void* cle);
    std::vector<uint32_t> XiListerNumerosCle(int numIndex, const void* cle);
    std::vector<uint32_t> XiListerNumeros(int numIndex);
    // Replaces a sorted set of record numbers by the sorted set of their positions in an index,
    // dropping numbers that are not live records; reads each record as current on the way.
    void XiPositionsDeNumeros(std::vector<uint32_t>& numeros, int numIndex);

    // Changes.
    bool XiCreerArticle();
    uint32_t XiCreerArticleDepuis(const void* tampon);
    // The number the next creation takes when it is accepted (the lowest free one).
    uint32_t XiNumeroSuivant() const;
    bool XiModifierNumero(uint32_t numero, const void* tampon);
    bool XiModifier();
    bool XiSupprimerNumero(uint32_t numero);
    bool XiSupprimer();
    void XiVider();

    // Position stack (pair every push with a pop; see XiGardeCourant).
    void XiEmpilerCourant();
    bool XiDepilerCourant();

    // Scans.
    void XiParcoursDebut(TParcoursXi& parcours, int numIndex);
    void XiParcoursDebutCle(TParcoursXi& parcours, int numIndex, const void* cle);
    bool XiParcoursSuivant(TParcoursXi& parcours, void* tampon);
    // Gives the address of the stored record; valid until the next change of the table.
    bool XiParcoursSuivantAdresse(TParcoursXi& parcours, const void*& adresse);
    bool XiParcoursModifier(TParcoursXi& parcours, const void* tampon);
    uint32_t XiParcoursPosition(const TParcoursXi& parcours, int numIndex);

    // Walks every record of an index (numbers collected first), making each current and calling
    // action, which reads it through the buffer; stops when action answers true (then answers true).
    // An empty filtre accepts every record.
    bool XiPourChaque(int numIndex, const std::function<bool()>& action, const std::function<bool()>& filtre,
                      bool sauverPosition);

    // Save points: each XiSauvegarderEtat is closed by exactly one XiLibererSauvegarde (keep) or
    // XiRestaurerEtat (undo), innermost first.
    void XiSauvegarderEtat();
    void XiLibererSauvegarde();
    void XiRestaurerEtat();
    // The numbers of the records changed since the innermost save point was taken (each once, in
    // ascending order; an emptying counts every record it removed). Empty without a save point or
    // before its first change. Costs in proportion to the changes, not to the table.
    std::vector<uint32_t> XiNumerosModifiesDepuisSauvegarde() const;

private:
    struct Impl;
    explicit TXi(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d_;
    unsigned char* tampon_ = nullptr;
};

// Saves the current record of a table and restores it when leaving the scope.
class XiGardeCourant {
public:
    explicit XiGardeCourant(TXi& table) : table_(table) { table_.XiEmpilerCourant(); }
    ~XiGardeCourant() { table_.XiDepilerCourant(); }
    XiGardeCourant(const XiGardeCourant&) = delete;
    XiGardeCourant& operator=(const XiGardeCourant&) = delete;

private:
    TXi& table_;
};

// Typed front of a table of records R.
template <class R> class XiTable : public TXi {
    static_assert(std::is_trivially_copyable_v<R>, "Xi records are copied as bytes");
    static_assert(alignof(R) <= alignof(std::max_align_t), "Xi buffers have the default alignment");

public:
    explicit XiTable(int32_t nbMax = -1, int nbIndex = 0) : TXi(nbMax, sizeof(R), nbIndex) {}

    R& Courant() { return *static_cast<R*>(Tampon()); }
    const R& Courant() const { return *static_cast<const R*>(Tampon()); }

    template <class T>
    void XiDefinirChampIndex(int numIndex, int numChamp, T R::*champ, qintptr parametre,
                             TRoutineComparaison routine) {
        const R& r = Courant();
        const auto decalage =
            reinterpret_cast<const unsigned char*>(&(r.*champ)) - reinterpret_cast<const unsigned char*>(&r);
        TXi::XiDefinirChampIndex(numIndex, numChamp, static_cast<uint32_t>(decalage), parametre, routine);
    }

    XiTable XiDupliquer() const { return XiTable(TXi::XiDupliquer()); }

    bool XiLireDans(uint32_t numero, R& article) const { return TXi::XiLireDans(numero, &article); }
    uint32_t XiLireParPosition(int numIndex, uint32_t position, R& article) {
        return TXi::XiLireParPosition(numIndex, position, &article);
    }
    uint32_t XiLireCle(int numIndex, R& cle) { return TXi::XiLireCle(numIndex, &cle); }
    uint32_t XiNumeroCle(int numIndex, const R& cle) { return TXi::XiNumeroCle(numIndex, &cle); }
    std::vector<uint32_t> XiListerNumerosCle(int numIndex, const R& cle) {
        return TXi::XiListerNumerosCle(numIndex, &cle);
    }
    uint32_t XiCreerArticleDepuis(const R& article) { return TXi::XiCreerArticleDepuis(&article); }
    bool XiModifierNumero(uint32_t numero, const R& article) {
        return TXi::XiModifierNumero(numero, &article);
    }
    void XiParcoursDebutCle(TParcoursXi& parcours, int numIndex, const R& cle) {
        TXi::XiParcoursDebutCle(parcours, numIndex, &cle);
    }
    bool XiParcoursSuivant(TParcoursXi& parcours, R& article) {
        return TXi::XiParcoursSuivant(parcours, &article);
    }
    bool XiParcoursSuivantAdresse(TParcoursXi& parcours, const R*& adresse) {
        const void* a = nullptr;
        const bool ok = TXi::XiParcoursSuivantAdresse(parcours, a);
        adresse = static_cast<const R*>(a);
        return ok;
    }
    bool XiParcoursModifier(TParcoursXi& parcours, const R& article) {
        return TXi::XiParcoursModifier(parcours, &article);
    }

private:
    explicit XiTable(TXi&& copie) : TXi(std::move(copie)) {}
};
