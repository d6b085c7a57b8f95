#include "core/FormatsFichiers.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QtEndian>
#include <algorithm>
#include <cstring>

namespace {

// Puts the stream back where it was, whatever happens in between.
class TGardePosition {
public:
    explicit TGardePosition(QIODevice* flux) : flux_(flux), position_(flux->pos()) {}
    ~TGardePosition() { flux_->seek(position_); }
    TGardePosition(const TGardePosition&) = delete;
    TGardePosition& operator=(const TGardePosition&) = delete;

private:
    QIODevice* flux_;
    qint64 position_;
};

TFormatFichier Format(const char* nom, std::uint16_t signature, bool ecriture) {
    TFormatFichier f;
    f.Nom = QString::fromLatin1(nom);
    f.Signature = signature;
    f.EstFormatEcriture = ecriture;
    return f;
}

} // namespace

// ---- TNetFormatter ----

TNetFormatter::TNetFormatter(QIODevice* Flux, EEncodage Encodage)
    : TBinaryFormatter(Encodage, false, Flux, false) {}

TNetFormatter::~TNetFormatter() = default;

// ---- Descriptors ----

bool TFormatFichier::AccepteSignature(std::uint16_t SignatureFichier, const QString&) const {
    return SignatureFichier == Signature;
}

std::vector<TFormatFichier> FormatsFichiersBase() {
    return {Format("TWinFormatterZEF10", SignatureZEF10, false),
            Format("TWinFormatterZEFAvant10", SignatureZEFAvant10, false),
            Format("TWinFormatterZEF14", SignatureZEF14, false),
            Format("TWinFormatterZEF15", SignatureZEF15, true)};
}

// ---- Registry ----

TGestionnaireFormatsFichiers& TGestionnaireFormatsFichiers::Instance() {
    static TGestionnaireFormatsFichiers instance;
    return instance;
}

TGestionnaireFormatsFichiers::TGestionnaireFormatsFichiers() = default;
TGestionnaireFormatsFichiers::~TGestionnaireFormatsFichiers() = default;

const TFormatFichier& TGestionnaireFormatsFichiers::EnregistrerFormatter(TFormatFichier Format) {
    Formats_.push_back(std::move(Format));
    return Formats_.back();
}

std::uint16_t TGestionnaireFormatsFichiers::SignatureSource(QIODevice* Flux) {
    if (!Flux || Flux->isSequential() || Flux->size() < 2) return 0;
    TGardePosition garde(Flux);
    if (!Flux->seek(0)) return 0;
    unsigned char octets[2];
    if (Flux->read(reinterpret_cast<char*>(octets), 2) != 2) return 0;
    return qFromLittleEndian<std::uint16_t>(octets);
}

const TFormatFichier* TGestionnaireFormatsFichiers::ClassePourSource(TBinaryFormatter& Source,
                                                                     const QString& Nom) const {
    const std::uint16_t signature = SignatureSource(Source.GetFlux());
    for (const TFormatFichier& f : Formats_)
        if (f.AccepteSignature(signature, Nom)) return &f;
    return nullptr;
}

const TFormatFichier* TGestionnaireFormatsFichiers::ClassePourEcriture() const {
    for (const TFormatFichier& f : Formats_)
        if (f.EstFormatEcriture) return &f;
    return nullptr;
}

std::unique_ptr<TNetFormatter> TGestionnaireFormatsFichiers::CreerSurSource(const TFormatFichier& Format,
                                                                            TBinaryFormatter& Source) {
    if (!Format.Creer) return nullptr;
    return Format.Creer(Source.GetFlux(), EEncodage::Windows1252);
}

int TGestionnaireFormatsFichiers::LireVersionSource(TBinaryFormatter& Source, const QString& Nom,
                                                    TypeVersion& Version,
                                                    const TFormatFichier*& Classe) const {
    Version.Initialiser();
    Classe = ClassePourSource(Source, Nom);
    if (!Classe) return 1;
    TGardePosition garde(Source.GetFlux());
    std::unique_ptr<TNetFormatter> formatter = CreerSurSource(*Classe, Source);
    if (!formatter) return -1;
    return formatter->LireVersionFichier(Version);
}

int TGestionnaireFormatsFichiers::LireVersionDeFichier(const QString& NomFichier,
                                                       const TFormatFichier*& Classe,
                                                       TypeVersion& Version) const {
    Version.Initialiser();
    Classe = nullptr;
    const QFileInfo info(NomFichier);
    if (!info.exists() || !info.isFile()) return -3;
    try {
        QFile fichier(NomFichier);
        if (!fichier.open(QIODevice::ReadOnly)) return -2;
        TBinaryFormatter source(EEncodage::Windows1252, false, &fichier, true);
        const QString extension = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
        return LireVersionSource(source, extension, Version, Classe);
    } catch (...) {
        Version.Initialiser();
        Classe = nullptr;
        return -2;
    }
}

// ---- Small helpers ----

std::vector<std::uint32_t> TableauCardinal(std::initializer_list<std::uint32_t> Valeurs) {
    return std::vector<std::uint32_t>(Valeurs);
}

std::int32_t LireOctets(const void* Adresse, int N) {
    unsigned char octets[4] = {0, 0, 0, 0};
    std::memcpy(octets, Adresse, static_cast<std::size_t>(std::clamp(N, 0, 4)));
    return qFromLittleEndian<std::int32_t>(octets);
}

void EcrireOctets(std::int32_t Valeur, void* Adresse, int N) {
    unsigned char octets[4];
    qToLittleEndian(Valeur, octets);
    std::memcpy(Adresse, octets, static_cast<std::size_t>(std::clamp(N, 0, 4)));
}

std::uint32_t PGCD(std::uint32_t a, std::uint32_t b) {
    if (a == 0) return b;
    if (b == 0) return a;
    if (a == 1 || b == 1) return 1;
    // Binary (Stein) algorithm.
    int decalage = 0;
    while (((a | b) & 1u) == 0) {
        a >>= 1;
        b >>= 1;
        ++decalage;
    }
    while ((a & 1u) == 0)
        a >>= 1;
    do {
        while ((b & 1u) == 0)
            b >>= 1;
        if (a > b) std::swap(a, b);
        b -= a;
    } while (b != 0);
    return a << decalage;
}

TypeFraction SommeFractions(const TypeFraction& x, const TypeFraction& y) {
    if (x.Denominateur == 0 && y.Denominateur == 0)
        return {static_cast<std::int32_t>(static_cast<std::uint32_t>(x.Numerateur) +
                                          static_cast<std::uint32_t>(y.Numerateur)),
                0};
    if (x.Denominateur == 0) return x;
    if (y.Denominateur == 0) return y;
    const std::uint32_t g = PGCD(x.Denominateur, y.Denominateur);
    const std::uint32_t fx = y.Denominateur / g, fy = x.Denominateur / g;
    // Products of a signed and an unsigned 32-bit value fit in 64 bits; the sum wraps to 32 bits.
    const std::uint64_t somme = static_cast<std::uint64_t>(static_cast<std::int64_t>(x.Numerateur) * fx) +
                                static_cast<std::uint64_t>(static_cast<std::int64_t>(y.Numerateur) * fy);
    return {static_cast<std::int32_t>(static_cast<std::uint32_t>(somme)), y.Denominateur * fy};
}

double FractionEnReel(const TypeFraction& x) {
    if (x.Denominateur == 0) return 0.0;
    return static_cast<double>(x.Numerateur) / static_cast<double>(x.Denominateur);
}
