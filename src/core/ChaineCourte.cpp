#include "core/ChaineCourte.h"

#include "core/Textes.h"

#include <QtCore/QtEndian>
#include <algorithm>
#include <cstring>

namespace {
std::uint16_t LongueurStockee(const void* chaineCourte) {
    return qFromLittleEndian<std::uint16_t>(chaineCourte);
}
} // namespace

QString ChaineCourteVersChaine(const void* chaineCourte, int n) {
    const std::uint16_t longueur = LongueurStockee(chaineCourte);
    if (longueur > n)
        throw EChaineCourte(QStringLiteral("Une chaîne courte de taille %1 ne peut être traitée en tant que "
                                           "TypeChaineCourte%2")
                                .arg(longueur)
                                .arg(n));
    QString r(longueur, Qt::Uninitialized);
    std::memcpy(r.data(), static_cast<const char*>(chaineCourte) + 2, std::size_t(longueur) * 2);
    return r;
}

void ChaineVersChaineCourte(void* chaineCourte, const QString& texte, int n) {
    const auto longueur = static_cast<std::uint16_t>(std::min<qsizetype>(n, texte.size()));
    auto* p = static_cast<char*>(chaineCourte);
    qToLittleEndian(longueur, p);
    std::memcpy(p + 2, texte.constData(), std::size_t(longueur) * 2);
    std::memset(p + 2 + longueur * 2, 0, std::size_t(n - longueur) * 2);
}

QString ChaineCourteVersChaineParTaille(const void* chaineCourte, int taille) {
    if (taille % 2 != 0 || taille < 4 || taille > 512)
        throw EChaineCourte(QStringLiteral("Taille incorrecte pour une chaîne courte (%1)").arg(taille));
    return ChaineCourteVersChaine(chaineCourte, taille / 2 - 1);
}

QByteArray ChaineCourteAnsiVersAnsiString(const void* chaineCourteAnsi, int n) {
    const auto* p = static_cast<const unsigned char*>(chaineCourteAnsi);
    if (p[0] > n)
        throw EChaineCourte(
            QStringLiteral("Une chaîne courte ANSI de taille %1 ne peut être traitée en tant que "
                           "TypeChaineCourte%2Ansi")
                .arg(p[0])
                .arg(n));
    return QByteArray(reinterpret_cast<const char*>(p + 1), p[0]);
}

void AnsiStringVersChaineCourteAnsi(void* chaineCourteAnsi, const QByteArray& texteAnsi, int n) {
    auto* p = static_cast<unsigned char*>(chaineCourteAnsi);
    const auto longueur = static_cast<std::uint8_t>(std::min<qsizetype>(n, texteAnsi.size()));
    p[0] = longueur;
    std::memcpy(p + 1, texteAnsi.constData(), longueur);
    std::memset(p + 1 + longueur, 0, std::size_t(n - longueur));
}

QString ChaineCourteAnsiVersChaine(const void* chaineCourteAnsi, int n) {
    return DepuisWindows1252(ChaineCourteAnsiVersAnsiString(chaineCourteAnsi, n));
}

void ChaineVersChaineCourteAnsi(void* chaineCourteAnsi, const QString& texte, int n) {
    AnsiStringVersChaineCourteAnsi(chaineCourteAnsi, VersWindows1252(texte), n);
}

QString ChaineAnsiQuelconqueVersChaine(const void* chaineAnsi, int n) {
    const auto* p = static_cast<const unsigned char*>(chaineAnsi);
    const int longueur = std::min<int>(p[0], n); // never read beyond the declared size
    return DepuisWindows1252(QByteArray(reinterpret_cast<const char*>(p + 1), longueur));
}

// ---- ChaineAnsi255 ----

QString ChaineAnsi255VersChaine(const ChaineAnsi255& chaine) {
    return chaine.VersChaine();
}

ChaineAnsi255 ChaineVersChaineAnsi255(const QString& texte) {
    return ChaineAnsi255::De(texte);
}

QString operator+(const ChaineAnsi255& a, const QString& b) {
    return a.VersChaine() + b;
}

QString operator+(const QString& a, const ChaineAnsi255& b) {
    return a + b.VersChaine();
}

bool operator==(const ChaineAnsi255& a, const QString& b) {
    return a.VersChaine() == b;
}

// ---- TypeVersion ----

namespace {
// -1, 0 or 1 on the first n numbers, first number first (unsigned comparison).
int ComparerNiveaux(const std::uint32_t a[4], const std::uint32_t b[4], int n) {
    for (int i = 0; i < std::min(n, 4); ++i)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}
} // namespace

void TypeVersion::Initialiser() {
    std::memset(static_cast<void*>(this), 0, sizeof(TypeVersion));
}

QString TypeVersion::LireNom() const {
    return Nom.VersChaine();
}

void TypeVersion::AffecterNom(const QString& texte) {
    Nom.DepuisChaine(texte);
}

bool TypeVersion::EstInferieure(const TypeVersion& b, int n) const {
    return EstInferieureA(b.N1, b.N2, b.N3, b.N4, n);
}

bool TypeVersion::EstInferieureA(std::uint32_t n1, std::uint32_t n2, std::uint32_t n3, std::uint32_t n4,
                                 int n) const {
    if (n <= 0) return false;
    const std::uint32_t a[4] = {N1, N2, N3, N4}, b[4] = {n1, n2, n3, n4};
    return ComparerNiveaux(a, b, n) < 0;
}

bool TypeVersion::Egales(const TypeVersion& b, int n) const {
    return EgaleA(b.N1, b.N2, b.N3, b.N4, n);
}

bool TypeVersion::EgaleA(std::uint32_t n1, std::uint32_t n2, std::uint32_t n3, std::uint32_t n4,
                         int n) const {
    if (n <= 0) return false;
    const std::uint32_t a[4] = {N1, N2, N3, N4}, b[4] = {n1, n2, n3, n4};
    return ComparerNiveaux(a, b, n) == 0;
}

bool TypeVersion::EstInferieureOuEgale(const TypeVersion& b, int n) const {
    return EstInferieureOuEgaleA(b.N1, b.N2, b.N3, b.N4, n);
}

bool TypeVersion::EstInferieureOuEgaleA(std::uint32_t n1, std::uint32_t n2, std::uint32_t n3,
                                        std::uint32_t n4, int n) const {
    if (n <= 0) return false;
    const std::uint32_t a[4] = {N1, N2, N3, N4}, b[4] = {n1, n2, n3, n4};
    return ComparerNiveaux(a, b, n) <= 0;
}

bool TypeVersion::EstInferieureOuEgaleATableau(std::initializer_list<std::uint32_t> nombres) const {
    std::uint32_t b[4] = {0, 0, 0, 0};
    int n = 0;
    for (std::uint32_t x : nombres) {
        if (n == 4) break;
        b[n++] = x;
    }
    return EstInferieureOuEgaleA(b[0], b[1], b[2], b[3], n);
}

QString TypeVersion::EnTexte(bool avecNom, int n, const QString& libelle) const {
    QString r;
    const QString nom = LireNom();
    if (avecNom && !nom.isEmpty()) r = nom + u' ' + libelle + u' ';
    const std::uint32_t nombres[4] = {N1, N2, N3, N4};
    for (int i = 0; i < std::min(n, 4); ++i) {
        if (i > 0) r += u'.';
        r += QString::number(nombres[i]);
    }
    return r;
}

QByteArray TypeVersion::EnOctets() const {
    QByteArray r(272, '\0');
    std::memcpy(r.data(), &Nom, 256);
    qToLittleEndian(N1, r.data() + 256);
    qToLittleEndian(N2, r.data() + 260);
    qToLittleEndian(N3, r.data() + 264);
    qToLittleEndian(N4, r.data() + 268);
    return r;
}

bool TypeVersion::DepuisOctets(const QByteArray& octets) {
    if (octets.size() != 272) return false;
    std::memcpy(&Nom, octets.constData(), 256);
    N1 = qFromLittleEndian<std::uint32_t>(octets.constData() + 256);
    N2 = qFromLittleEndian<std::uint32_t>(octets.constData() + 260);
    N3 = qFromLittleEndian<std::uint32_t>(octets.constData() + 264);
    N4 = qFromLittleEndian<std::uint32_t>(octets.constData() + 268);
    return true;
}

// ---- Small helpers ----

QString TMethodesConversionChaine::BooleenVersChaine(bool b) {
    return b ? QStringLiteral("vrai") : QStringLiteral("faux");
}

std::uint8_t DecalerGenreDeUn(std::uint8_t b) {
    const int g = b & 0x7F;
    return g <= 4 ? static_cast<std::uint8_t>(g + 1) : 0;
}

std::uint8_t RamenerGenreDeUn(std::uint8_t b) {
    const int g = b & 0x7F;
    return g >= 2 && g <= 5 ? static_cast<std::uint8_t>(g - 1) : 0;
}

namespace {
// Windows-1252 upper-casing of one byte: a-z, the accented lower-case letters, š œ ž ÿ.
char MajusculeAnsi(char c) {
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7)) return static_cast<char>(b - 0x20);
    switch (b) {
    case 0x9A:
        return static_cast<char>(0x8A);
    case 0x9C:
        return static_cast<char>(0x8C);
    case 0x9E:
        return static_cast<char>(0x8E);
    case 0xFF:
        return static_cast<char>(0x9F);
    default:
        return c;
    }
}

QByteArray MajusculesAnsi(QByteArray texte) {
    for (char& c : texte)
        c = MajusculeAnsi(c);
    return texte;
}
} // namespace

QByteArray RemplacerAnsi(const QByteArray& texte, const QByteArray& ancien, const QByteArray& nouveau,
                         int drapeaux) {
    if (ancien.isEmpty()) return texte;
    const bool tous = drapeaux & 1;
    const bool sansCasse = drapeaux & 2;
    // Upper-casing keeps every byte in place, so positions found in the upper-cased copy hold in
    // the original, from which the kept pieces are copied.
    const QByteArray recherche = sansCasse ? MajusculesAnsi(texte) : texte;
    const QByteArray motif = sansCasse ? MajusculesAnsi(ancien) : ancien;
    QByteArray r;
    qsizetype debut = 0;
    while (true) {
        const qsizetype p = recherche.indexOf(motif, debut);
        if (p < 0) break;
        r += texte.mid(debut, p - debut);
        r += nouveau;
        debut = p + motif.size();
        if (!tous) break;
    }
    r += texte.mid(debut);
    return r;
}

QByteArray MajusculesAnsiAscii(const QByteArray& texte) {
    QByteArray r = texte;
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 0x20);
    return r;
}
