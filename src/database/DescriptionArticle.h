// Declarative record layouts of the tables of a base.
//
// An entity table is declared once: its memory record (a trivially copyable struct whose first field
// is the u32 `Ident`), the fields of that record with their kind, its indexes, and its file record
// layouts: the current one, which is read and written, and the older ones, which are only read and
// converted into the current memory record. From that declaration a conversion plan is computed once
// per layout and direction; converting a record then runs a short list of block moves and the few
// conversions the layout really needs (references, other sizes or encodings), with no per-field
// virtual call.
//
// In memory a reference holds the record number of the referenced table; in the file it holds the
// record's ident. The plan leaves the translation to a TConvertisseurReferences supplied by the table.
//
// Declaring a table (see TDeclarationTable):
//     TDeclarationTable<TArticleSalle> d("SALLE", "TNetSalle");
//     d.Champ("Nom", &TArticleSalle::Nom).Champ("Capacite", &TArticleSalle::Capacite)
//      .Reference("Site", &TArticleSalle::Site, "SITE");
//     d.Index(true, {d.Cle(&TArticleSalle::Nom)});
//     d.FormatCourantCompact();
//     d.FormatAncien("TNetSalleAvant1200", VersionInferieureA(12, 0, 0, 0, 1), 36)
//         .Champ(&TArticleSalle::Ident, 0).ChaineAnsi(&TArticleSalle::Nom, 4, 15) ... ;
//     static const auto description = d.Construire();
#pragma once
#include "core/ChaineCourte.h"
#include "core/Domaine.h"
#include "core/Resultat.h"
#include "core/Xi.h"
#include "database/Verificateurs.h"

#include <QtCore/QString>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

class TNetXi;

// What a field holds in the memory record.
enum class EGenreChamp : std::uint8_t {
    Entier,     // signed integer of 1, 2, 4 or 8 bytes
    Naturel,    // unsigned integer of 1, 2, 4 or 8 bytes (enumerations and sets included)
    Booleen,    // one byte, 0 or 1
    Reel,       // float (4) or double (8)
    Date,       // double: days since 30/12/1899
    Chaine,     // TypeChaineCourte<N>: u16 length + N UTF-16 units
    ChaineAnsi, // TypeChaineCourteAnsi<N>: length byte + N Windows-1252 bytes
    Domaine,    // TDomaine, 8 bytes
    Octets,     // bytes kept as they are
    Reference,  // u32 record number of another table in memory, its ident in the file
};

// How one layout stores a field when it differs from the memory form.
enum class EFormeFichier : std::uint8_t {
    Identique,  // the memory bytes (a reference: the 4-byte ident)
    Entier,     // an integer of another size or signedness (integers and Booleans)
    Reel,       // float (4), double (8) or 80-bit extended (10)
    Chaine,     // a UTF-16 short string of another length
    ChaineAnsi, // a one-byte-length Windows-1252 short string
    Semaines7,  // the 7-byte week set of older records (a domain without its 8th byte)
};

// How a reference is translated (the flags of NumeroDIdentLu / IdentDeNumeroAEcrire).
struct TOptionsReference {
    bool Obligatoire = false; // 0 is an error too
    bool Silencieux = false;  // an error gives Defaut instead of being reported
    std::uint32_t Defaut = 0;
};

// One field of the memory record.
struct TChampArticle {
    QString Nom;
    EGenreChamp Genre = EGenreChamp::Octets;
    std::uint32_t Decalage = 0; // in the memory record
    std::uint32_t Taille = 0;   // of one element
    std::uint32_t Nombre = 1;   // elements (fixed arrays)
    std::int32_t Longueur = 0;  // N of short strings
    QString TableReferencee;    // upper-case table name (references)
    TOptionsReference OptionsReference;

    std::uint32_t TailleTotale() const { return Taille * Nombre; }
};

// Where and how a layout stores one memory field.
struct TChampFichier {
    int Champ = 0;              // index of the memory field
    std::uint32_t Decalage = 0; // in the file record
    EFormeFichier Forme = EFormeFichier::Identique;
    std::uint32_t Taille = 0;  // of one element in the file
    std::int32_t Longueur = 0; // N of the string forms
    bool Signe = false;        // the Entier form is signed
};

// The version test of an older layout: true when a file of that version is read with it.
using TConditionVersion = std::function<bool(const TypeVersion&)>;
// Version below n1.n2.n3.n4 on its first `niveaux` numbers.
TConditionVersion VersionInferieureA(std::uint32_t n1, std::uint32_t n2, std::uint32_t n3, std::uint32_t n4,
                                     int niveaux);

// A table's own rule, run after the plan of a layout: reading (table, file record, memory record,
// kind of change, result), writing (table, memory record, file record, record number, result).
// Errors go into the result (TNetXi::ErreurDeserialisation / ErreurSerialisation); a rule raises
// only to refuse the record.
using TRegleLecture = std::function<void(TNetXi& table, const unsigned char* fichier, unsigned char* memoire,
                                         int genre, IResultat& resultat)>;
using TRegleEcriture = std::function<void(TNetXi& table, const unsigned char* memoire, unsigned char* fichier,
                                          std::uint32_t numero, IResultat& resultat)>;

// The translation of references while a plan runs (implemented by the table being converted).
class TConvertisseurReferences {
public:
    virtual ~TConvertisseurReferences() = default;
    // `champ` is the index of the memory field; errors go into `resultat`.
    virtual std::uint32_t NumeroDeReference(int champ, std::uint32_t ident, IResultat& resultat) = 0;
    virtual std::uint32_t IdentDeReference(int champ, std::uint32_t numero, IResultat& resultat) = 0;
    // Any other conversion error (a value the destination cannot hold).
    virtual void SignalerErreurConversion(const QString& detail, IResultat& resultat) = 0;
};

// One step of a conversion plan.
struct TOperationConversion {
    enum Genre : std::uint8_t {
        Copier,         // Taille bytes
        Reference,      // u32 <-> u32 through the converter
        Entier,         // integer of TailleSource bytes (SigneSource) to Taille bytes (Signe)
        Booleen,        // integer to 0/1
        Reel,           // float/double/extended of TailleSource bytes to Taille bytes
        Chaine,         // UTF-16 short string LongueurSource -> Longueur
        AnsiVersChaine, // ANSI LongueurSource -> UTF-16 Longueur
        ChaineVersAnsi, // UTF-16 LongueurSource -> ANSI Longueur
        Ansi,           // ANSI LongueurSource -> ANSI Longueur
        Semaines7VersDomaine,
        DomaineVersSemaines7,
    };
    Genre Operation = Copier;
    bool SigneSource = false;
    bool Signe = false;
    std::uint32_t Source = 0;      // offset in the source record
    std::uint32_t Destination = 0; // offset in the destination record
    std::uint32_t TailleSource = 0;
    std::uint32_t Taille = 0;
    std::uint32_t Nombre = 1; // elements
    std::int32_t LongueurSource = 0;
    std::int32_t Longueur = 0;
    int Champ = -1; // memory field (references, messages)
};

// A precomputed conversion between one file layout and the memory record, in one direction.
struct TPlanConversion {
    std::vector<TOperationConversion> Operations;
    std::uint32_t TailleSource = 0;
    std::uint32_t TailleDestination = 0;
    // The operations write every byte of the destination: no zero-fill is needed before them.
    bool CouvertureComplete = false;
    bool AvecReferences = false;

    // Runs the plan. The destination must hold TailleDestination bytes and be zero-filled unless
    // CouvertureComplete. Errors (references, values out of range) go into `resultat`; the plan never
    // raises.
    void Executer(const unsigned char* source, unsigned char* destination, TConvertisseurReferences* refs,
                  const std::vector<TChampArticle>& champs, IResultat& resultat) const;
    bool Lecture = true; // file -> memory
};

// One file layout of a table.
struct TDispositionFichier {
    QString NomClasse; // the class name the layout is known by ("TNetSalle", "TNetSalleAvant1200")
    std::uint32_t TailleArticle = 0;
    std::vector<TChampFichier> Champs;
    TConditionVersion Condition; // empty for the current layout
    bool TableAbsente = false;   // a base of such a version has no such table
    TRegleLecture RegleLecture;
    TRegleEcriture RegleEcriture; // current layout only
    TPlanConversion PlanLecture;  // file -> memory
    TPlanConversion PlanEcriture; // memory -> file (current layout only)
};

// An index of the Xi table (after index 1, the ident index every table has).
struct TCleIndex {
    std::uint32_t Decalage = 0;
    qintptr Parametre = 0;
    TRoutineComparaison Routine = nullptr;
};
struct TIndexArticle {
    bool Trie = true; // duplicates refused
    std::vector<TCleIndex> Cles;
};

// Comparison routines for index keys (Parametre: unused, except N for the short strings).
int ComparerMotXi(const void* a, const void* b, qintptr);
int ComparerSmallIntXi(const void* a, const void* b, qintptr);
int ComparerShortIntXi(const void* a, const void* b, qintptr);
int ComparerInt64Xi(const void* a, const void* b, qintptr);
int ComparerUInt64Xi(const void* a, const void* b, qintptr);
int ComparerDoubleXi(const void* a, const void* b, qintptr);
// Short strings of N characters: by UTF-16 code units / ignoring case and accents (ComparerTextes).
int ComparerChaineCourteXi(const void* a, const void* b, qintptr n);
int ComparerChaineCourteTexteXi(const void* a, const void* b, qintptr n);
// Registers the forms of the fields the routines above compare, for the bulk load of the indexes
// (once; later calls do nothing).
void EnregistrerFormesClesArticles();
// Bytes compared as unsigned, Parametre of them.
// The routine matching a field's kind and size (short strings: by code units), and its Parametre.
TCleIndex CleIndexPour(const TChampArticle& champ);

// The whole declaration of a table, validated, with its plans computed. Shared and immutable.
class TDescriptionTable {
public:
    QString Nom;       // upper-case table name ("SALLE")
    QString NomClasse; // class name written in the file ("TNetSalle")
    std::uint32_t TailleMemoire = 0;
    std::int32_t NombreMax = -1; // Xi limit (-1: none)
    std::vector<TChampArticle> Champs;
    std::vector<TIndexArticle> Index; // Xi indexes 2, 3, ...
    // [0] the current layout; then the older layouts in the order they are tried.
    std::vector<TDispositionFichier> Formats;
    // The record verifiers the table registers when it is initialised, in this order.
    std::vector<std::function<std::unique_ptr<TVerificationArticle>()>> Verificateurs;

    const TDispositionFichier& FormatCourant() const { return Formats.front(); }
    // The layout a file of that version is read with (first older layout whose condition holds, else
    // the current one). A zero version (no version known) reads with the current layout.
    int FormatPourVersion(const TypeVersion& version) const;
    bool EstAbsentePour(const TypeVersion& version) const;
    // -1 when there is no such field.
    int IndiceChamp(const QString& nom) const;
    int IndiceChampDecalage(std::uint32_t decalage) const;

    // Checks the declaration and computes the plans; std::logic_error on a declaration fault (fields
    // outside the record or overlapping in a layout, forms the kind cannot take, no Ident first...).
    void Compiler();
};

// ---- Typed declaration ----

template <class R, class T> std::uint32_t DecalageMembre(T R::*membre) {
    // Offsets from member pointers: the address of the member in a model storage of R.
    alignas(R) static const unsigned char modele[sizeof(R)] = {};
    const R* r = reinterpret_cast<const R*>(modele);
    return static_cast<std::uint32_t>(reinterpret_cast<const unsigned char*>(&(r->*membre)) - modele);
}

template <class T> struct TraitChaineCourte : std::false_type {};
template <int N> struct TraitChaineCourte<TypeChaineCourte<N>> : std::true_type {
    static constexpr int Longueur = N;
};
template <class T> struct TraitChaineAnsi : std::false_type {};
template <int N> struct TraitChaineAnsi<TypeChaineCourteAnsi<N>> : std::true_type {
    static constexpr int Longueur = N;
};

// Kind, element size, element count and string length of a member type.
template <class T> void DecrireTypeChamp(TChampArticle& c) {
    if constexpr (std::is_array_v<T>) {
        DecrireTypeChamp<std::remove_extent_t<T>>(c);
        c.Nombre *= static_cast<std::uint32_t>(std::extent_v<T>);
    } else if constexpr (std::is_same_v<T, bool>) {
        c.Genre = EGenreChamp::Booleen;
        c.Taille = 1;
    } else if constexpr (std::is_enum_v<T>) {
        c.Genre = std::is_signed_v<std::underlying_type_t<T>> ? EGenreChamp::Entier : EGenreChamp::Naturel;
        c.Taille = sizeof(T);
    } else if constexpr (std::is_integral_v<T>) {
        c.Genre = std::is_signed_v<T> ? EGenreChamp::Entier : EGenreChamp::Naturel;
        c.Taille = sizeof(T);
    } else if constexpr (std::is_floating_point_v<T>) {
        static_assert(sizeof(T) == 4 || sizeof(T) == 8);
        c.Genre = EGenreChamp::Reel;
        c.Taille = sizeof(T);
    } else if constexpr (TraitChaineCourte<T>::value) {
        c.Genre = EGenreChamp::Chaine;
        c.Taille = sizeof(T);
        c.Longueur = TraitChaineCourte<T>::Longueur;
    } else if constexpr (TraitChaineAnsi<T>::value) {
        c.Genre = EGenreChamp::ChaineAnsi;
        c.Taille = sizeof(T);
        c.Longueur = TraitChaineAnsi<T>::Longueur;
    } else if constexpr (std::is_same_v<T, TDomaine>) {
        c.Genre = EGenreChamp::Domaine;
        c.Taille = sizeof(T);
    } else {
        static_assert(std::is_trivially_copyable_v<T>);
        c.Genre = EGenreChamp::Octets;
        c.Taille = sizeof(T);
    }
}

template <class R> class TDeclarationTable;

// The fields of one file layout, each at its offset in the file record.
template <class R> class TDeclarationFormat {
public:
    // The memory form unchanged (references: the ident).
    template <class T> TDeclarationFormat& Champ(T R::*membre, std::uint32_t decalage) {
        return Ajouter(membre, decalage, EFormeFichier::Identique, 0, 0, false);
    }
    // An integer (or Boolean) stored on `taille` bytes, signed or not.
    template <class T>
    TDeclarationFormat& Entier(T R::*membre, std::uint32_t decalage, std::uint32_t taille, bool signe) {
        return Ajouter(membre, decalage, EFormeFichier::Entier, taille, 0, signe);
    }
    // A real stored as float (4), double (8) or extended (10).
    template <class T> TDeclarationFormat& Reel(T R::*membre, std::uint32_t decalage, std::uint32_t taille) {
        return Ajouter(membre, decalage, EFormeFichier::Reel, taille, 0, false);
    }
    // A short string stored with `longueur` UTF-16 units.
    template <class T> TDeclarationFormat& Chaine(T R::*membre, std::uint32_t decalage, int longueur) {
        return Ajouter(membre, decalage, EFormeFichier::Chaine, 2 + 2 * std::uint32_t(longueur), longueur,
                       false);
    }
    // A short string stored as a one-byte-length Windows-1252 string of `longueur` characters.
    template <class T> TDeclarationFormat& ChaineAnsi(T R::*membre, std::uint32_t decalage, int longueur) {
        return Ajouter(membre, decalage, EFormeFichier::ChaineAnsi, 1 + std::uint32_t(longueur), longueur,
                       false);
    }
    // A domain stored as a 7-byte week set.
    TDeclarationFormat& Semaines7(TDomaine R::*membre, std::uint32_t decalage) {
        return Ajouter(membre, decalage, EFormeFichier::Semaines7, 7, 0, false);
    }
    TDeclarationFormat& RegleLecture(TRegleLecture regle) {
        format().RegleLecture = std::move(regle);
        return *this;
    }
    TDeclarationFormat& RegleEcriture(TRegleEcriture regle) {
        format().RegleEcriture = std::move(regle);
        return *this;
    }

private:
    friend class TDeclarationTable<R>;
    TDeclarationFormat(TDescriptionTable& d, std::size_t indice) : d_(d), indice_(indice) {}
    TDispositionFichier& format() { return d_.Formats[indice_]; }

    template <class T>
    TDeclarationFormat& Ajouter(T R::*membre, std::uint32_t decalage, EFormeFichier forme,
                                std::uint32_t taille, int longueur, bool signe) {
        const std::uint32_t decalageMemoire = DecalageMembre(membre);
        const int champ = d_.IndiceChampDecalage(decalageMemoire);
        if (champ < 0) throw std::logic_error("champ de format non déclaré");
        TChampFichier f;
        f.Champ = champ;
        f.Decalage = decalage;
        f.Forme = forme;
        f.Taille = forme == EFormeFichier::Identique ? d_.Champs[std::size_t(champ)].Taille : taille;
        f.Longueur = longueur;
        f.Signe = signe;
        format().Champs.push_back(f);
        return *this;
    }

    TDescriptionTable& d_;
    std::size_t indice_;
};

// The declaration of a table whose memory record is R. The Ident field (u32 at offset 0) is declared
// by the constructor.
template <class R> class TDeclarationTable {
    static_assert(std::is_trivially_copyable_v<R>, "records are copied as bytes");
    static_assert(sizeof(R) >= 4);

public:
    TDeclarationTable(const QString& nom, const QString& nomClasse)
        : d_(std::make_shared<TDescriptionTable>()) {
        d_->Nom = nom;
        d_->NomClasse = nomClasse;
        d_->TailleMemoire = sizeof(R);
        TChampArticle ident;
        ident.Nom = QStringLiteral("Ident");
        ident.Genre = EGenreChamp::Naturel;
        ident.Decalage = 0;
        ident.Taille = 4;
        d_->Champs.push_back(ident);
    }

    // A field whose kind follows from its type (integers, enumerations, bool, float/double, short
    // strings, TDomaine, fixed arrays of those; anything else is kept as bytes).
    template <class T> TDeclarationTable& Champ(const QString& nom, T R::*membre) {
        TChampArticle c;
        c.Nom = nom;
        c.Decalage = DecalageMembre(membre);
        DecrireTypeChamp<T>(c);
        d_->Champs.push_back(c);
        return *this;
    }
    // A date (double days); arrays of dates too.
    template <class T> TDeclarationTable& Date(const QString& nom, T R::*membre) {
        Champ(nom, membre);
        if (d_->Champs.back().Genre != EGenreChamp::Reel || d_->Champs.back().Taille != 8)
            throw std::logic_error("une date est un double");
        d_->Champs.back().Genre = EGenreChamp::Date;
        return *this;
    }
    // Raw bytes, whatever the type.
    template <class T> TDeclarationTable& Octets(const QString& nom, T R::*membre) {
        TChampArticle c;
        c.Nom = nom;
        c.Decalage = DecalageMembre(membre);
        c.Genre = EGenreChamp::Octets;
        c.Taille = sizeof(T);
        d_->Champs.push_back(c);
        return *this;
    }
    // A u32 record number of the table `table` (or an array of them).
    template <class T>
    TDeclarationTable& Reference(const QString& nom, T R::*membre, const QString& table,
                                 TOptionsReference options = {}) {
        Champ(nom, membre);
        TChampArticle& c = d_->Champs.back();
        if (c.Taille != 4 || (c.Genre != EGenreChamp::Naturel && c.Genre != EGenreChamp::Entier))
            throw std::logic_error("une référence est un entier de 32 bits");
        c.Genre = EGenreChamp::Reference;
        c.TableReferencee = table;
        c.OptionsReference = options;
        return *this;
    }

    // A key part of an index: the field's own routine unless one is given.
    template <class T>
    TCleIndex Cle(T R::*membre, TRoutineComparaison routine = nullptr, qintptr parametre = 0) const {
        TCleIndex k;
        k.Decalage = DecalageMembre(membre);
        const int champ = d_->IndiceChampDecalage(k.Decalage);
        if (routine == nullptr) {
            if (champ < 0) throw std::logic_error("clé d'index sur un champ non déclaré");
            const TCleIndex defaut = CleIndexPour(d_->Champs[std::size_t(champ)]);
            routine = defaut.Routine;
            parametre = defaut.Parametre;
        }
        k.Routine = routine;
        k.Parametre = parametre;
        return k;
    }
    // Index 2, 3... in the order declared.
    TDeclarationTable& Index(bool trie, std::initializer_list<TCleIndex> cles) {
        d_->Index.push_back(TIndexArticle{trie, std::vector<TCleIndex>(cles)});
        return *this;
    }
    // A record verifier of class V built with these arguments each time the table is initialised.
    template <class V, class... A> TDeclarationTable& Verificateur(A... arguments) {
        static_assert(std::is_base_of_v<TVerificationArticle, V>);
        d_->Verificateurs.push_back(
            [=]() -> std::unique_ptr<TVerificationArticle> { return std::make_unique<V>(arguments...); });
        return *this;
    }
    TDeclarationTable& NombreMax(std::int32_t n) {
        d_->NombreMax = n;
        return *this;
    }

    // The current layout with explicit offsets.
    TDeclarationFormat<R> FormatCourant(std::uint32_t tailleArticle) {
        TDispositionFichier& f = courant();
        f.TailleArticle = tailleArticle;
        f.Champs.clear();
        return TDeclarationFormat<R>(*d_, 0);
    }
    // The current layout packed: every declared field in declaration order, unchanged.
    TDeclarationFormat<R> FormatCourantCompact() {
        TDispositionFichier& f = courant();
        f.Champs.clear();
        std::uint32_t decalage = 0;
        for (std::size_t i = 0; i < d_->Champs.size(); ++i) {
            TChampFichier c;
            c.Champ = int(i);
            c.Decalage = decalage;
            c.Taille = d_->Champs[i].Taille;
            f.Champs.push_back(c);
            decalage += d_->Champs[i].TailleTotale();
        }
        f.TailleArticle = decalage;
        return TDeclarationFormat<R>(*d_, 0);
    }
    // An older layout, read only, tried in declaration order for files whose version meets the
    // condition.
    TDeclarationFormat<R> FormatAncien(const QString& nomClasse, TConditionVersion condition,
                                       std::uint32_t tailleArticle) {
        courant();
        TDispositionFichier f;
        f.NomClasse = nomClasse;
        f.Condition = std::move(condition);
        f.TailleArticle = tailleArticle;
        d_->Formats.push_back(std::move(f));
        return TDeclarationFormat<R>(*d_, d_->Formats.size() - 1);
    }
    // Bases of such versions have no such table.
    TDeclarationTable& AbsentePour(TConditionVersion condition) {
        courant();
        TDispositionFichier f;
        f.Condition = std::move(condition);
        f.TableAbsente = true;
        d_->Formats.push_back(std::move(f));
        return *this;
    }

    // Validates and computes the plans.
    std::shared_ptr<const TDescriptionTable> Construire() {
        courant();
        d_->Compiler();
        return d_;
    }

private:
    TDispositionFichier& courant() {
        if (d_->Formats.empty()) {
            TDispositionFichier f;
            f.NomClasse = d_->NomClasse;
            d_->Formats.push_back(std::move(f));
        }
        return d_->Formats.front();
    }

    std::shared_ptr<TDescriptionTable> d_;
};
