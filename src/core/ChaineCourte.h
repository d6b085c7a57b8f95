// Short strings: fixed-size text values held inline in records (no pointer, no heap), so that a
// record can be copied, compared and stored as raw bytes. TypeChaineCourte<N> is a u16 length then
// N UTF-16 units, zero beyond the length (2 + 2N bytes). The older ANSI form TypeChaineCourteAnsi<N>
// is a length byte then N Windows-1252 bytes (1 + N bytes). TypeVersion is the 272-byte
// program-version record of the base files.
#pragma once
#include "core/Exception.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QtGlobal>
#include <cstdint>
#include <initializer_list>
#include <type_traits>

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "records are stored byte for byte in little-endian order");

// Conversions of a damaged short string, or of a byte size that no short string has.
class EChaineCourte : public ExceptionZef {
public:
    using ExceptionZef::ExceptionZef;
};

// ---- Generic routines on the raw bytes of a short string of N characters ----

// The first Longueur units as stored; raises EChaineCourte when Longueur > N.
QString ChaineCourteVersChaine(const void* chaineCourte, int n);
// Longueur := min(N, length); units copied, the rest zero-filled; a longer text is cut silently.
void ChaineVersChaineCourte(void* chaineCourte, const QString& texte, int n);
// For code that knows only the field's byte size (even, 4..512).
QString ChaineCourteVersChaineParTaille(const void* chaineCourte, int taille);
// ANSI form: the stored bytes; raises EChaineCourte when the length byte is above N.
QByteArray ChaineCourteAnsiVersAnsiString(const void* chaineCourteAnsi, int n);
void AnsiStringVersChaineCourteAnsi(void* chaineCourteAnsi, const QByteArray& texteAnsi, int n);
// The same through Windows-1252 (characters it cannot hold become '?').
QString ChaineCourteAnsiVersChaine(const void* chaineCourteAnsi, int n);
void ChaineVersChaineCourteAnsi(void* chaineCourteAnsi, const QString& texte, int n);
// Any one-byte-length ANSI string of declared length n, decoded; a length byte above n reads n bytes.
QString ChaineAnsiQuelconqueVersChaine(const void* chaineAnsi, int n);

// ---- ANSI form ----

template <int N> struct TypeChaineCourteAnsi {
    static_assert(N >= 1 && N <= 255);
    std::uint8_t Longueur;
    char Caracteres[N];

    QString VersChaine() const { return ChaineCourteAnsiVersChaine(this, N); }
    operator QString() const { return VersChaine(); }
    QByteArray VersAnsiString() const { return ChaineCourteAnsiVersAnsiString(this, N); }
    void DepuisChaine(const QString& texte) { ChaineVersChaineCourteAnsi(this, texte, N); }
    void DepuisAnsiString(const QByteArray& texte) { AnsiStringVersChaineCourteAnsi(this, texte, N); }
    static TypeChaineCourteAnsi De(const QString& texte) {
        TypeChaineCourteAnsi r;
        r.DepuisChaine(texte);
        return r;
    }
    // Whole-record comparison (length byte and every byte of the N).
    friend bool operator==(const TypeChaineCourteAnsi&, const TypeChaineCourteAnsi&) = default;
};

// ---- UTF-16 form ----

template <int N> struct TypeChaineCourte {
    static_assert(N >= 1 && N <= 255);
    std::uint16_t Longueur;
    char16_t Caracteres[N];

    // Left uninitialised like any record field; `TypeChaineCourte<N> s{}` is the empty string.
    TypeChaineCourte() = default;
    TypeChaineCourte(const QString& texte) { DepuisChaine(texte); }

    QString VersChaine() const { return ChaineCourteVersChaine(this, N); }
    operator QString() const { return VersChaine(); }
    void DepuisChaine(const QString& texte) { ChaineVersChaineCourte(this, texte, N); }
    TypeChaineCourte& operator=(const QString& texte) {
        DepuisChaine(texte);
        return *this;
    }
    // A one-byte-length ANSI string of any declared length, through Windows-1252.
    template <int M> void DepuisChaineAnsi(const TypeChaineCourteAnsi<M>& ansi) {
        DepuisChaine(ChaineAnsiQuelconqueVersChaine(&ansi, M));
    }
    // Code unit i, from 1 to N; the caller keeps i in range.
    char16_t Caractere(int i) const { return Caracteres[i - 1]; }
    void AffecterCaractere(int i, char16_t c) { Caracteres[i - 1] = c; }

    QString ConcatenerChaine(const QString& texte) const { return VersChaine() + texte; }
    QString ConcatenerAChaine(const QString& texte) const { return texte + VersChaine(); }
    // Byte comparison of the whole 2 + 2N bytes (the zero fill counts).
    bool Egal(const TypeChaineCourte& autre) const {
        if (Longueur != autre.Longueur) return false;
        for (int i = 0; i < N; ++i)
            if (Caracteres[i] != autre.Caracteres[i]) return false;
        return true;
    }
    bool Different(const TypeChaineCourte& autre) const { return !Egal(autre); }
    // The text compared exactly (case-sensitive).
    bool EgalChaine(const QString& texte) const { return VersChaine() == texte; }
    bool DifferentChaine(const QString& texte) const { return !EgalChaine(texte); }

    friend bool operator==(const TypeChaineCourte& a, const TypeChaineCourte& b) { return a.Egal(b); }
    friend bool operator==(const TypeChaineCourte& a, const QString& b) { return a.EgalChaine(b); }
    friend QString operator+(const TypeChaineCourte& a, const QString& b) { return a.ConcatenerChaine(b); }
    friend QString operator+(const QString& a, const TypeChaineCourte& b) { return b.ConcatenerAChaine(a); }
};

// The ANSI form read into the UTF-16 form of the same length.
template <int N> TypeChaineCourte<N> VersChaineCourte(const TypeChaineCourteAnsi<N>& ansi) {
    TypeChaineCourte<N> r;
    r.DepuisChaine(ansi.VersChaine());
    return r;
}

#define ZEF_CHAINE_COURTE(N)                                                                                 \
    using TypeChaineCourte##N = TypeChaineCourte<N>;                                                         \
    static_assert(sizeof(TypeChaineCourte##N) == 2 + 2 * (N));                                               \
    static_assert(std::is_trivially_copyable_v<TypeChaineCourte##N>);                                        \
    static_assert(std::is_standard_layout_v<TypeChaineCourte##N>);
#define ZEF_CHAINE_COURTE_ANSI(N)                                                                            \
    using TypeChaineCourte##N##Ansi = TypeChaineCourteAnsi<N>;                                               \
    static_assert(sizeof(TypeChaineCourte##N##Ansi) == 1 + (N));                                             \
    static_assert(std::is_trivially_copyable_v<TypeChaineCourte##N##Ansi>);

ZEF_CHAINE_COURTE(1)
ZEF_CHAINE_COURTE(2)
ZEF_CHAINE_COURTE(3)
ZEF_CHAINE_COURTE(4)
ZEF_CHAINE_COURTE(5)
ZEF_CHAINE_COURTE(6)
ZEF_CHAINE_COURTE(8)
ZEF_CHAINE_COURTE(10)
ZEF_CHAINE_COURTE(11)
ZEF_CHAINE_COURTE(12)
ZEF_CHAINE_COURTE(13)
ZEF_CHAINE_COURTE(15)
ZEF_CHAINE_COURTE(16)
ZEF_CHAINE_COURTE(20)
ZEF_CHAINE_COURTE(25)
ZEF_CHAINE_COURTE(30)
ZEF_CHAINE_COURTE(32)
ZEF_CHAINE_COURTE(40)
ZEF_CHAINE_COURTE(50)
ZEF_CHAINE_COURTE(60)
ZEF_CHAINE_COURTE(100)
ZEF_CHAINE_COURTE(160)
ZEF_CHAINE_COURTE(255)

ZEF_CHAINE_COURTE_ANSI(3)
ZEF_CHAINE_COURTE_ANSI(6)
ZEF_CHAINE_COURTE_ANSI(10)
ZEF_CHAINE_COURTE_ANSI(16)
ZEF_CHAINE_COURTE_ANSI(30)
ZEF_CHAINE_COURTE_ANSI(32)
ZEF_CHAINE_COURTE_ANSI(40)
ZEF_CHAINE_COURTE_ANSI(255)

#undef ZEF_CHAINE_COURTE
#undef ZEF_CHAINE_COURTE_ANSI

// ---- The classic 255-character ANSI string ----

using ChaineAnsi255 = TypeChaineCourteAnsi<255>;

QString ChaineAnsi255VersChaine(const ChaineAnsi255& chaine);
ChaineAnsi255 ChaineVersChaineAnsi255(const QString& texte); // cut at 255 bytes
QString operator+(const ChaineAnsi255& a, const QString& b);
QString operator+(const QString& a, const ChaineAnsi255& b);
// Exact, case-sensitive.
bool operator==(const ChaineAnsi255& a, const QString& b);

// ---- Version record ----

// On file: Nom (ChaineAnsi255, 256 bytes) at 0, then N1..N4 as u32 at 256, 260, 264, 268.
// `n` below is the number of leading numbers compared (1 to 4; every comparison is false for 0).
struct TypeVersion {
    ChaineAnsi255 Nom;
    std::uint32_t N1;
    std::uint32_t N2;
    std::uint32_t N3;
    std::uint32_t N4;

    void Initialiser(); // all 272 bytes to zero
    QString LireNom() const;
    void AffecterNom(const QString& texte); // cut at 255 bytes
    bool EstInferieure(const TypeVersion& b, int n) const;
    bool EstInferieureA(std::uint32_t n1, std::uint32_t n2, std::uint32_t n3, std::uint32_t n4, int n) const;
    bool Egales(const TypeVersion& b, int n) const;
    bool EgaleA(std::uint32_t n1, std::uint32_t n2, std::uint32_t n3, std::uint32_t n4, int n) const;
    bool EstInferieureOuEgale(const TypeVersion& b, int n) const;
    bool EstInferieureOuEgaleA(std::uint32_t n1, std::uint32_t n2, std::uint32_t n3, std::uint32_t n4,
                               int n) const;
    // On as many levels as the list has entries (at most 4); an empty list gives false.
    bool EstInferieureOuEgaleATableau(std::initializer_list<std::uint32_t> nombres) const;
    // "<Nom> <Libelle> " when avecNom and the name is not empty, then N1 and ".Nk" up to level n.
    QString EnTexte(bool avecNom, int n, const QString& libelle) const;

    // The 272 bytes of the file form, and back (answers false unless given exactly 272 bytes).
    QByteArray EnOctets() const;
    bool DepuisOctets(const QByteArray& octets);
};
static_assert(sizeof(TypeVersion) == 272);
static_assert(std::is_trivially_copyable_v<TypeVersion>);

// ---- Small conversion helpers kept with the short strings ----

class TMethodesConversionChaine {
public:
    TMethodesConversionChaine() = delete;
    // "vrai" or "faux" (fixed texts, never translated).
    static QString BooleenVersChaine(bool b);
};

// Low 7 bits: 0..4 give 1..5, anything else 0.
std::uint8_t DecalerGenreDeUn(std::uint8_t b);
// Low 7 bits: 2..5 give 1..4, anything else 0.
std::uint8_t RamenerGenreDeUn(std::uint8_t b);

// The one-byte choice of place frequency travelling as an integer parameter.
class TMethodesChoixFrequencePlace {
public:
    TMethodesChoixFrequencePlace() = delete;
    static std::int32_t VersEntier(std::uint8_t choix) { return choix; }
    static std::uint8_t DepuisEntier(std::int32_t valeur) { return static_cast<std::uint8_t>(valeur & 0xFF); }
};

// Replacement in a Windows-1252 text: flag 1 every occurrence (else the first), flag 2 ignoring case.
QByteArray RemplacerAnsi(const QByteArray& texte, const QByteArray& ancien, const QByteArray& nouveau,
                         int drapeaux);
// Only a-z become A-Z; every other byte is kept.
QByteArray MajusculesAnsiAscii(const QByteArray& texte);
