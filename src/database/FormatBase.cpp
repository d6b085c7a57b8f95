#include "database/FormatBase.h"

#include "core/FormatsFichiers.h"

#include <QtCore/QBuffer>
#include <QtCore/QtEndian>

namespace {

// Reads from the start of the stream; short reads answer -1 (the formatter never raises here).
class TFormatterVersion : public TNetFormatter {
public:
    TFormatterVersion(QIODevice* flux, EEncodage encodage, EFormatBase format)
        : TNetFormatter(flux, encodage), format_(format) {}

    int LireVersionFichier(TypeVersion& Version) override {
        Version.Initialiser();
        QIODevice* flux = GetFlux();
        if (flux == nullptr) return -1;
        switch (format_) {
        case EFormatBase::ZEF14:
        case EFormatBase::ZEF15:
            // The record sits at offset 4 of the 276-byte header.
            return LireEnregistrement(flux, 0, 4, Version);
        case EFormatBase::ZEF10:
            // The version block starts after the 20-byte file header.
            return LireEnregistrement(flux, 20, 0, Version);
        case EFormatBase::ZEFAvant10: {
            unsigned char octets[8];
            if (!flux->seek(2) || LireDonnees(octets, 8) != 8) {
                Version.Initialiser();
                return -1;
            }
            Version.N1 = qFromLittleEndian<std::uint16_t>(octets);
            Version.N2 = qFromLittleEndian<std::uint16_t>(octets + 2);
            Version.N3 = qFromLittleEndian<std::uint16_t>(octets + 4);
            Version.N4 = qFromLittleEndian<std::uint16_t>(octets + 6);
            return 1;
        }
        case EFormatBase::Aucun:
            break;
        }
        return -1;
    }

private:
    int LireEnregistrement(QIODevice* flux, qint64 debut, int decalage, TypeVersion& Version) {
        QByteArray tampon(276, '\0');
        if (!flux->seek(debut) || LireDonnees(tampon.data(), 276) != 276) return -1;
        return Version.DepuisOctets(tampon.mid(decalage, 272)) ? 1 : -1;
    }

    EFormatBase format_;
};

// The base layouts of the core registry, in its order, tied to the readers of this layer.
struct TDescripteurFormat {
    QString Nom;
    EFormatBase Format;
    std::uint16_t Signature;
    bool Ecriture;
};

EFormatBase FormatDeNom(const QString& nom) {
    if (nom == QLatin1String("TWinFormatterZEF10")) return EFormatBase::ZEF10;
    if (nom == QLatin1String("TWinFormatterZEFAvant10")) return EFormatBase::ZEFAvant10;
    if (nom == QLatin1String("TWinFormatterZEF14")) return EFormatBase::ZEF14;
    if (nom == QLatin1String("TWinFormatterZEF15")) return EFormatBase::ZEF15;
    return EFormatBase::Aucun;
}

const std::vector<TDescripteurFormat>& Descripteurs() {
    static const std::vector<TDescripteurFormat> descripteurs = [] {
        std::vector<TDescripteurFormat> d;
        for (const TFormatFichier& f : FormatsFichiersBase())
            d.push_back({f.Nom, FormatDeNom(f.Nom), f.Signature, f.EstFormatEcriture});
        return d;
    }();
    return descripteurs;
}

std::uint16_t SignatureImage(const QByteArray& image) {
    QByteArray copie = image; // shared, not copied
    QBuffer tampon(&copie);
    tampon.open(QIODevice::ReadOnly);
    return TGestionnaireFormatsFichiers::SignatureSource(&tampon);
}

} // namespace

EFormatBase FormatBasePourImage(const QByteArray& Image) {
    const std::uint16_t signature = SignatureImage(Image);
    for (const TDescripteurFormat& d : Descripteurs())
        if (d.Signature == signature) return d.Format;
    return EFormatBase::Aucun;
}

EFormatBase FormatBaseEcriture() {
    for (const TDescripteurFormat& d : Descripteurs())
        if (d.Ecriture) return d.Format;
    return EFormatBase::Aucun;
}

std::uint16_t SignatureFormatBase(EFormatBase Format) {
    for (const TDescripteurFormat& d : Descripteurs())
        if (d.Format == Format) return d.Signature;
    return 0;
}

QString NomFormatBase(EFormatBase Format) {
    for (const TDescripteurFormat& d : Descripteurs())
        if (d.Format == Format) return d.Nom;
    return {};
}

std::unique_ptr<TNetFormatter> CreerFormatterVersion(EFormatBase Format, QIODevice* Flux) {
    if (Format == EFormatBase::Aucun) return nullptr;
    return std::make_unique<TFormatterVersion>(Flux, EEncodage::Windows1252, Format);
}

int LireVersionImage(const QByteArray& Image, TypeVersion& Version) {
    Version.Initialiser();
    const EFormatBase format = FormatBasePourImage(Image);
    if (format == EFormatBase::Aucun) return -1;
    QByteArray copie = Image;
    QBuffer tampon(&copie);
    tampon.open(QIODevice::ReadOnly);
    const int r = CreerFormatterVersion(format, &tampon)->LireVersionFichier(Version);
    if (r != 1) Version.Initialiser();
    return r;
}
