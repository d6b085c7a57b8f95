#include "core/Arithmetique.h"

#include <QtCore/QUuid>
#include <QtCore/QtEndian>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>

bool TMethodesMathematique::AjouterBorne(std::int32_t& total, std::int32_t valeur) {
    if (total == PlusInfini || total == MoinsInfini) return total == MoinsInfini;
    if (valeur == PlusInfini || valeur == MoinsInfini) {
        total = valeur;
        return valeur == MoinsInfini;
    }
    const std::int64_t t = total, v = valeur;
    if (t < 0 && v < 0 && -v >= t + PlusInfini) {
        total = MoinsInfini + 1;
        return true;
    }
    if (t >= 0 && v >= 0 && v > PlusInfini - t) {
        total = PlusInfini;
        return false;
    }
    total = static_cast<std::int32_t>(t + v);
    return false;
}

std::int32_t TMethodesMathematique::MultiplierBorne(std::int32_t a, std::int32_t b) {
    if (a == 0) return 0;
    const std::int64_t absA = std::llabs(a), absB = std::llabs(b);
    if (absB < PlusInfini / absA) return static_cast<std::int32_t>(std::int64_t(a) * b);
    return (a >= 0) == (b >= 0) ? PlusInfini : MoinsInfini;
}

namespace {
// Equality within a relative tolerance of 1e-12 (never tighter than 1e-12 absolute).
bool ProchesTolerance(double a, double b) {
    const double epsilon = std::max(std::min(std::fabs(a), std::fabs(b)) * 1e-12, 1e-12);
    return std::fabs(a - b) <= epsilon;
}
} // namespace

std::int32_t TMethodesMathematique::Plancher(double x) {
    if (std::isnan(x) || x > PlusInfini) return PlusInfini;
    if (x < MoinsInfini) return MoinsInfini;
    const double f = std::floor(x);
    if (f + 1 <= PlusInfini && ProchesTolerance(f + 1, x)) return static_cast<std::int32_t>(f + 1);
    return static_cast<std::int32_t>(f);
}

std::int32_t TMethodesMathematique::Arrondir(std::uint8_t mode, double x) {
    switch (mode) {
    case 0:
        return Plancher(x);
    case 1:
        return Plancher(x + 0.5);
    case 2:
        return -Plancher(-x);
    default: {
        if (std::isnan(x) || x > PlusInfini) return PlusInfini;
        if (x < MoinsInfini) return MoinsInfini;
        return static_cast<std::int32_t>(std::nearbyint(x)); // default rounding mode: ties to even
    }
    }
}

namespace {
template <class T> constexpr std::array<T, 256> TableCrc(T polynome) {
    std::array<T, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        T c = static_cast<T>(i);
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? static_cast<T>((c >> 1) ^ polynome) : static_cast<T>(c >> 1);
        table[i] = c;
    }
    return table;
}
constexpr auto Table16 = TableCrc<std::uint16_t>(0xA001);
constexpr auto Table32 = TableCrc<std::uint32_t>(0xEDB88320u);

template <class T> T Crc(const std::array<T, 256>& table, const void* donnees, int taille, T h = 0) {
    const auto* p = static_cast<const unsigned char*>(donnees);
    for (int i = 0; i < taille; ++i)
        h = table[(p[i] ^ h) & 0xFF] ^ static_cast<T>(h >> 8);
    return h;
}
} // namespace

std::uint16_t TMethodesMathematique::Crc16(const void* donnees, int taille) {
    return Crc(Table16, donnees, taille);
}

std::uint32_t TMethodesMathematique::Crc32(const void* donnees, int taille) {
    return Crc(Table32, donnees, taille);
}

std::uint32_t TMethodesMathematique::Crc32Chaine(const QString& texte) {
    std::uint32_t h = 0;
    for (QChar c : texte) {
        unsigned char b[2];
        qToLittleEndian<quint16>(c.unicode(), b);
        h = Crc(Table32, b, 2, h);
    }
    return h;
}

int TMethodesMathematique::NombreBitsAUn(const void* donnees, int taille) {
    const auto* p = static_cast<const unsigned char*>(donnees);
    int n = 0;
    for (int i = 0; i < taille; ++i)
        n += std::popcount(static_cast<unsigned>(p[i]));
    return n;
}

QString TKVFactoryGUID::NouveauGUID() {
    const QUuid guid = QUuid::createUuid();
    if (guid.isNull()) return {};
    return guid.toString(QUuid::WithBraces).toUpper();
}
