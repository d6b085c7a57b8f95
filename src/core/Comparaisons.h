// Three-way comparison routines of key fields, shared by the record tables (Xi indexes) and the
// containers' sorts.
#pragma once
#include <QtCore/qglobal.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

// Key comparison routines: (address of field A, address of field B, Parametre) -> -1, 0 or 1.
// The Inverse variants answer the opposite sign.
using TRoutineComparaison = int (*)(const void* a, const void* b, qintptr parametre);

// `parametre` bytes, unsigned; the first difference decides.
int ComparerOctets(const void* a, const void* b, qintptr parametre);
int ComparerOctetsInverse(const void* a, const void* b, qintptr parametre);
// Fixed fields of 16-bit characters, at most `parametre` characters, stopping after a 0 character.
int ComparerChainesFixes(const void* a, const void* b, qintptr parametre);
// Short strings of `parametre` bytes (16-bit length then UTF-16 units): identical bytes give 0,
// otherwise their texts compared ignoring case.
int ComparerChainesCourtes(const void* a, const void* b, qintptr parametre);
int ComparerChainesCourtesInverse(const void* a, const void* b, qintptr parametre);
// Two QString fields compared ignoring case.
int ComparerChaines(const void* a, const void* b, qintptr parametre);
int ComparerByte(const void* a, const void* b, qintptr parametre);
int ComparerByteInverse(const void* a, const void* b, qintptr parametre);
int ComparerCardinal(const void* a, const void* b, qintptr parametre);
int ComparerCardinalInverse(const void* a, const void* b, qintptr parametre);
// `parametre` bytes as successive unsigned 32-bit values.
int ComparerCardinaux(const void* a, const void* b, qintptr parametre);
int ComparerInteger(const void* a, const void* b, qintptr parametre);
int ComparerIntegerInverse(const void* a, const void* b, qintptr parametre);
// `parametre` bytes as successive doubles, exact comparison.
int ComparerReels(const void* a, const void* b, qintptr parametre);
int ComparerReelsInverse(const void* a, const void* b, qintptr parametre);
// Two dates (days since 30/12/1899, doubles) by year x 12 + month.
int ComparerMois(const void* a, const void* b, qintptr parametre);
// Two week domains (8 bytes, bit n = week n): equal on weeks 1..52 gives 0; otherwise the first week
// present in only one of them decides, -1 when it is in A.
int ComparerDomaines(const void* a, const void* b, qintptr parametre);

// The form of a key field: bytes appended to `forme` that are equal for two fields exactly when the
// field's routine finds them equal. False when a field has none (a value the routine does not order
// consistently, or a collator that cannot be used).
using TRoutineFormeCle = bool (*)(const void* champ, qintptr parametre, std::string& forme);
struct TFormeCle {
    TRoutineFormeCle forme = nullptr; // null: the routine has no form
    // 1: two forms compared byte by byte (a form that begins another one first) give the routine's
    // order; -1: the opposite order; 0: forms only tell equality.
    int sens = 0;
    // The form depends on the field's first `parametre` bytes only (so that it may be kept by them).
    bool parOctets = false;
};
// Appends a number as bytes whose byte-by-byte order is the number's order (big-endian, the sign
// turned for signed integers, all bits for negative floats); -0 is written as 0. A NaN is not
// ordered: the caller gives it no form.
template <class T> void AjouterNombreOrdonne(std::string& forme, T valeur) {
    static_assert(std::is_arithmetic_v<T>);
    using U = std::make_unsigned_t<std::conditional_t<
        std::is_floating_point_v<T>, std::conditional_t<sizeof(T) == 8, std::int64_t, std::int32_t>, T>>;
    constexpr U signe = U(U(1) << (8 * sizeof(U) - 1));
    U u;
    if constexpr (std::is_floating_point_v<T>) {
        if (valeur == 0) valeur = 0;
        u = std::bit_cast<U>(valeur);
        u = (u & signe) ? U(~u) : U(u | signe);
    } else if constexpr (std::is_signed_v<T>) {
        u = U(U(valeur) ^ signe);
    } else {
        u = U(valeur);
    }
    char octets[sizeof(U)];
    for (std::size_t i = 0; i < sizeof(U); ++i)
        octets[i] = char(static_cast<unsigned char>(u >> (8 * (sizeof(U) - 1 - i))));
    forme.append(octets, sizeof(U));
}

// The form of a routine's fields: the routines above, and those registered by other layers.
TFormeCle FormeCle(TRoutineComparaison routine);
void EnregistrerFormeCle(TRoutineComparaison routine, TFormeCle forme);
