// Arithmetic helpers: bounded 32-bit sums and products in which the extreme values stand for the
// infinities, a floor that forgives rounding noise, rounding modes, the two table-driven checksums
// used by modification commands and the scrambler, bit counting, and new GUID texts.
#pragma once
#include <QtCore/QString>
#include <cstdint>

class TMethodesMathematique {
public:
    TMethodesMathematique() = delete;

    static constexpr std::int32_t PlusInfini = 2147483647;
    static constexpr std::int32_t MoinsInfini = -2147483647;

    // Adds `valeur` to `total` with the infinities absorbing; answers true when the total is (or
    // was stopped just above) minus infinity.
    static bool AjouterBorne(std::int32_t& total, std::int32_t valeur);
    // A x B, or the infinity of the product's sign when |B| >= 2147483647 div |A|.
    static std::int32_t MultiplierBorne(std::int32_t a, std::int32_t b);
    // Floor of X, except that a value a hair below an integer (relative tolerance 1e-12) gives that
    // integer; clamped to the infinities (NaN gives plus infinity).
    static std::int32_t Plancher(double x);
    // Mode 0 floor, 1 half up, 2 ceiling, any other: nearest with ties to even (clamped as above).
    static std::int32_t Arrondir(std::uint8_t mode, double x);
    // CRC-16/ARC: reflected polynomial 0xA001, initial value 0, no final inversion.
    static std::uint16_t Crc16(const void* donnees, int taille);
    // Reflected polynomial 0xEDB88320 with initial value 0 and no final inversion.
    static std::uint32_t Crc32(const void* donnees, int taille);
    // Crc32 over the text's UTF-16 code units as little-endian bytes.
    static std::uint32_t Crc32Chaine(const QString& texte);
    // Number of 1 bits in `taille` bytes (nothing for a size of 0 or less).
    static int NombreBitsAUn(const void* donnees, int taille);
    template <class T> static void EchangerObjets(T*& a, T*& b) noexcept {
        T* t = a;
        a = b;
        b = t;
    }
};

class TKVFactoryGUID {
public:
    TKVFactoryGUID() = delete;
    // A new GUID as "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper case; empty on failure.
    static QString NouveauGUID();
};
