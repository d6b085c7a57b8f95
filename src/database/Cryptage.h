// Scrambled fields of user codes and passwords.
//
// Codes (logins) are not secrets: they are kept in a reversible scrambled field, so that they can be
// shown, compared and looked up. Passwords that only need checking are kept as a salted Argon2id hash
// in the same 28-byte space; the reversible form of a password survives only to read older fields and
// to carry a typed password for a moment (connection record), and an older field is replaced by the
// hashed form the next time the password is written (MigrerMotDePasse).
//
// Code field, 68 bytes: bytes 0-3 a salt (u32 LE), bytes 4-67 at most 32 UTF-16 units (LE) of the text,
// trimmed and upper-cased, zero-filled, then XOR-ed with the keyed sequence (Brouiller, key = the salt).
// An empty text is a salt followed by scrambled zeros; a field of 68 zero bytes (a zeroed record) also
// reads as empty. Hexadecimal form: 136 upper-case digits.
//
// Password field, 28 bytes, one of three forms told apart by byte 0:
//   - empty (no password): 28 zero bytes;
//   - hashed: byte 0 a marker, bytes 1-8 a random salt, bytes 9-27 the first 19 bytes of
//     Argon2id(text as UTF-8, salt + 8 fixed pad bytes). The marker names the cost (0xA1/0xA2: libsodium
//     "interactive" limits; 0xB1/0xB2: the minimal limits, written only when CoutHachageMotsDePasse is
//     Minimal, for tests) and the text hashed (0xA1/0xB1: as typed, case kept; 0xA2/0xB2: upper-cased,
//     for passwords carried over from the older case-insensitive form). The whole text is hashed,
//     whatever its length (a hash written by earlier versions of the first 12 UTF-16 units of a longer
//     text still checks);
//   - reversible (older): bytes 0-3 a salt, bytes 4-27 at most 12 UTF-16 units scrambled like a code.
//     Its salt never starts with a marker byte. Checking it ignores case, as the older form did.
// Hexadecimal form: 56 upper-case digits.
//
// Older scrambled form (byte strings of earlier versions): 4 salt bytes, then Windows-1252 text bytes
// scrambled by 16-bit words, an odd last byte left as it is; the text stops at the first zero byte.
//
// The generator's constants and the built-in pass phrase are one setting (ConstantesBrouillage):
// fields scrambled with other constants cannot be read back.
#pragma once
#include "core/Exception.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QtGlobal>
#include <cstdint>
#include <type_traits>
#include <vector>

class ECryptage : public ExceptionZef {
public:
    using ExceptionZef::ExceptionZef;
};
// A scrambled part of odd size ("La mémoire tampon de cryptage doit être de taille paire").
class EIntervalleCryptage : public ECryptage {
public:
    using ECryptage::ECryptage;
};
// A hexadecimal text that is not a field ("Valeur héxadécimale incorrecte").
class EConversionCryptage : public ECryptage {
public:
    using ECryptage::ECryptage;
};

// ---- The keyed sequence ----

struct TConstantesBrouillage {
    std::uint16_t R1, R2, R3, R4; // start values of the four registers
    std::uint16_t C1, C2;         // start values of the two counters
    std::uint16_t LimiteC1;       // C1 restarts from 0 when it reaches this value
    int TailleTable;              // N, entries of the shuffle table (1 to 4096)
    QString PassePhrase;          // what older versions stored in place of an empty password
};
// The constants in force (ConstantesBrouillageParDefaut until changed).
const TConstantesBrouillage& ConstantesBrouillage();
TConstantesBrouillage ConstantesBrouillageParDefaut();
// Replaces the constants (tests, or a site that chose its own); a table size outside 1..4096 raises
// ECryptage.
void DefinirConstantesBrouillage(const TConstantesBrouillage& Constantes);

class TSuitePseudoAleatoire {
public:
    // Keyed by `Longueur` bytes at `Cle`, with the constants in force.
    TSuitePseudoAleatoire(const void* Cle, int Longueur);
    std::uint16_t ValeurSuivante();

private:
    std::uint16_t Pas(std::uint16_t& X, std::uint16_t& Y, std::uint16_t& C);
    std::uint16_t r1_, r2_, r3_, r4_, c1_, c2_, limiteC1_;
    std::vector<std::uint16_t> t_;
};

// XORs the bytes of the buffer after its first LongueurCle bytes with the sequence keyed by those
// bytes, by 16-bit LE words; applying it twice gives the buffer back. An odd remainder raises
// EIntervalleCryptage unless AccepterImpair (then its last byte is left unchanged). Nothing is done
// when the buffer is not longer than the key.
void Brouiller(void* Tampon, int Taille, int LongueurCle, bool AccepterImpair);
// A new 32-bit salt: CRC-32 (initial value 0, no final inversion) of the millisecond tick count and
// a per-thread counter.
std::uint32_t Sel();

// ---- Fields ----

inline constexpr int TailleChampCode = 68;
inline constexpr int TailleChampMotDePasse = 28;
inline constexpr int LongueurMaxCode = 32;
inline constexpr int LongueurMaxMotDePasse = 12;

struct TypeIdentifiantCrypte {
    std::uint8_t Octets[TailleChampCode];
    // Same bytes (two scramblings of one text differ: compare with CodesEgaux).
    friend bool operator==(const TypeIdentifiantCrypte&, const TypeIdentifiantCrypte&) = default;
};
struct TypeMotDePasseCrypte {
    std::uint8_t Octets[TailleChampMotDePasse];
    friend bool operator==(const TypeMotDePasseCrypte&, const TypeMotDePasseCrypte&) = default;
};
static_assert(sizeof(TypeIdentifiantCrypte) == 68 && alignof(TypeIdentifiantCrypte) == 1);
static_assert(sizeof(TypeMotDePasseCrypte) == 28 && alignof(TypeMotDePasseCrypte) == 1);
static_assert(std::is_trivially_copyable_v<TypeIdentifiantCrypte>);
static_assert(std::is_trivially_copyable_v<TypeMotDePasseCrypte>);

// ---- Code field ----

QString CodeVersTexte(const TypeIdentifiantCrypte& Code);
// Trimmed, upper-cased, cut at 32 units, scrambled with a new salt.
void TexteVersCode(TypeIdentifiantCrypte& Code, const QString& Texte);
TypeIdentifiantCrypte CodeDepuisTexte(const QString& Texte);
// 0 for the same bytes; otherwise the texts compared ignoring case (locale "fr"): -1, 0 or 1.
int ComparerCodes(const TypeIdentifiantCrypte& A, const TypeIdentifiantCrypte& B);
bool CodesEgaux(const TypeIdentifiantCrypte& A, const TypeIdentifiantCrypte& B);
// ComparerCodes as a key routine of record indexes (the fields at a and b).
int ComparerChampsCodes(const void* a, const void* b, qintptr parametre);
QString CodeVersHexa(const TypeIdentifiantCrypte& Code);
// Exactly 136 upper-case hexadecimal digits, else EConversionCryptage (the field may be partly written).
void HexaVersCode(TypeIdentifiantCrypte& Code, const QString& Texte);
// An older scrambled byte string (salt + Windows-1252 bytes) as a code field. A string shorter than
// its salt holds an empty text.
void CodeDepuisAncien(TypeIdentifiantCrypte& Code, const QByteArray& Ancien);

// ---- Password field ----

// Cost of the hashes written from now on (checking follows each field's marker).
enum class ECoutHachageMotDePasse : std::uint8_t { Interactif, Minimal };
ECoutHachageMotDePasse CoutHachageMotsDePasse();
void DefinirCoutHachageMotsDePasse(ECoutHachageMotDePasse Cout);

// The stored form of a password: hashed (case kept, the whole text), or the empty form for an empty
// text. Raises ECryptage when hashing cannot be done (no memory for Argon2id).
void TexteVersMotDePasse(TypeMotDePasseCrypte& MotDePasse, const QString& Texte);
TypeMotDePasseCrypte MotDePasseDepuisTexte(const QString& Texte);
// The reversible form (case kept), for a typed password carried to its check; never a stored form.
// An empty text gives the empty form. The field holds at most 12 units: a longer text raises
// ECryptage (MessageMotDePasseTropLong) rather than being cut.
void TexteVersMotDePasseBrouille(TypeMotDePasseCrypte& MotDePasse, const QString& Texte);
QString MessageMotDePasseTropLong();
// The text of a reversible or empty field. A hashed field cannot be read: ECryptage.
QString MotDePasseVersTexte(const TypeMotDePasseCrypte& MotDePasse);
bool EstMotDePasseVide(const TypeMotDePasseCrypte& MotDePasse);
bool EstMotDePasseHache(const TypeMotDePasseCrypte& MotDePasse);
// Whether the typed text is the stored password: hashed form by Argon2id and a constant-time compare;
// reversible form unscrambled and compared in constant time ignoring case; the empty form matches only
// an empty text.
bool VerifierMotDePasse(const TypeMotDePasseCrypte& MotDePasse, const QString& Texte);
// 0 for the same bytes or two empty passwords; two reversible fields by their texts ignoring case;
// otherwise (a hashed field is involved) the bytes decide, so distinct hashes never compare equal.
int ComparerMotsDePasse(const TypeMotDePasseCrypte& A, const TypeMotDePasseCrypte& B);
bool MotsDePasseEgaux(const TypeMotDePasseCrypte& A, const TypeMotDePasseCrypte& B);
QString MotDePasseVersHexa(const TypeMotDePasseCrypte& MotDePasse);
// An older scrambled byte string as a password field, in the reversible form (upper case, migrated at
// the next write). The built-in pass phrase becomes the empty password: the answer is then true, so
// that the caller can warn that the base lost its protection.
bool MotDePasseDepuisAncien(TypeMotDePasseCrypte& MotDePasse, const QByteArray& Ancien);
// The same for the older form held in a fixed buffer of L + 1 bytes (L from 0 to 255).
bool MotDePasseDepuisAncienTampon(TypeMotDePasseCrypte& MotDePasse, const void* Tampon, int L);
// A reversible field becomes its hashed form (the upper-cased text, checked ignoring case as before);
// a reversible empty text becomes the empty form. Answers whether the field changed.
bool MigrerMotDePasse(TypeMotDePasseCrypte& MotDePasse);
