#include "core/BinaryFormatter.h"

#include <QtCore/QBuffer>
#include <QtCore/QIODevice>
#include <QtCore/QtEndian>
#include <cmath>
#include <cstring>
#include <limits>

const char* const MessageErreurEcritureFlux = "Erreur d'écriture dans le flux";
const char* const MessageErreurLectureFlux = "Erreur de lecture du flux";

// ---- 80-bit extended values ----

void EcrireExtendedOctets(double valeur, unsigned char out[10]) {
    std::uint64_t bits;
    std::memcpy(&bits, &valeur, 8);
    const std::uint16_t signe = (bits >> 63) ? 0x8000 : 0;
    const int exposant = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t(1) << 52) - 1);
    std::uint64_t mantisse = 0;
    std::uint16_t exposant80 = 0;
    if (exposant == 0x7FF) { // infinity or NaN
        exposant80 = 0x7FFF;
        mantisse = (std::uint64_t(1) << 63) | (fraction << 11);
        if (fraction != 0) mantisse |= std::uint64_t(1) << 62; // quiet NaN
    } else if (exposant == 0) {
        if (fraction != 0) { // subnormal double: normal in the wider format
            int e = 1 - 1023;
            std::uint64_t m = fraction << 11;
            while (!(m >> 63)) {
                m <<= 1;
                --e;
            }
            mantisse = m;
            exposant80 = static_cast<std::uint16_t>(e + 16383);
        }
    } else {
        mantisse = (std::uint64_t(1) << 63) | (fraction << 11);
        exposant80 = static_cast<std::uint16_t>(exposant - 1023 + 16383);
    }
    qToLittleEndian(mantisse, out);
    qToLittleEndian(static_cast<std::uint16_t>(signe | exposant80), out + 8);
}

double LireExtendedOctets(const unsigned char in[10]) {
    std::uint64_t m = qFromLittleEndian<std::uint64_t>(in);
    const std::uint16_t se = qFromLittleEndian<std::uint16_t>(in + 8);
    const bool negatif = se & 0x8000;
    const int exposant = se & 0x7FFF;
    double r;
    if (exposant == 0x7FFF) {
        r = (m << 1) == 0 ? std::numeric_limits<double>::infinity()
                          : std::numeric_limits<double>::quiet_NaN();
    } else if (m == 0) {
        r = 0.0;
    } else {
        // value = m * 2^e2, rounded to the nearest double (ties to even), subnormals included.
        int e2 = (exposant == 0 ? 1 : exposant) - 16383 - 63;
        while (!(m >> 63)) {
            m <<= 1;
            --e2;
        }
        const int e = e2 + 63; // unbiased exponent of the leading bit
        if (e > 1023) {
            r = std::numeric_limits<double>::infinity();
        } else {
            int garder = e >= -1022 ? 53 : 53 - (-1022 - e);
            if (garder <= 0) {
                // Below half the smallest subnormal, or exactly half (ties to even: zero).
                const bool auDessusMoitie = garder == 0 && m > (std::uint64_t(1) << 63);
                r = auDessusMoitie ? std::ldexp(1.0, -1074) : 0.0;
            } else {
                const int retirer = 64 - garder;
                std::uint64_t q = m >> retirer;
                const std::uint64_t reste = m & ((std::uint64_t(1) << retirer) - 1);
                const std::uint64_t moitie = std::uint64_t(1) << (retirer - 1);
                if (reste > moitie || (reste == moitie && (q & 1))) ++q;
                r = std::ldexp(static_cast<double>(q), e2 + retirer);
            }
        }
    }
    return negatif ? -r : r;
}

// ---- Date-times ----

namespace {
const QDate OrigineJours(1899, 12, 30);
constexpr double MsParJour = 86400000.0;
// 01/01/0001 to 31/12/9999, the range of the stored day counts.
constexpr double JourMin = -693593.0;
constexpr double JourMax = 2958466.0;
} // namespace

double DateTimeVersJours(const QDateTime& dateHeure) {
    if (!dateHeure.isValid()) return 0.0;
    const QDateTime locale = dateHeure.toLocalTime();
    const double jours = static_cast<double>(OrigineJours.daysTo(locale.date()));
    const double fraction = locale.time().msecsSinceStartOfDay() / MsParJour;
    return jours >= 0 ? jours + fraction : jours - fraction;
}

QDateTime JoursVersDateTime(double jours) {
    if (!std::isfinite(jours) || jours <= JourMin - 1 || jours >= JourMax) return {};
    const double entier = std::trunc(jours);
    auto jour = static_cast<qint64>(entier);
    auto ms = static_cast<qint64>(std::llround(std::fabs(jours - entier) * MsParJour));
    if (ms >= static_cast<qint64>(MsParJour)) { // rounding reached the next day
        ms = 0;
        jour += jours < 0 ? -1 : 1;
    }
    return QDateTime(OrigineJours.addDays(jour), QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

// ---- GUIDs ----

QByteArray GuidVersOctets(const QUuid& guid) {
    QByteArray r(16, '\0');
    auto* p = reinterpret_cast<unsigned char*>(r.data());
    qToLittleEndian<quint32>(guid.data1, p);
    qToLittleEndian<quint16>(guid.data2, p + 4);
    qToLittleEndian<quint16>(guid.data3, p + 6);
    std::memcpy(p + 8, guid.data4, 8);
    return r;
}

QUuid OctetsVersGuid(const QByteArray& octets) {
    if (octets.size() != 16) return {};
    const auto* p = reinterpret_cast<const unsigned char*>(octets.constData());
    return QUuid(qFromLittleEndian<quint32>(p), qFromLittleEndian<quint16>(p + 4),
                 qFromLittleEndian<quint16>(p + 6), p[8], p[9], p[10], p[11], p[12], p[13], p[14], p[15]);
}

// ---- TCustomFormatter ----

TCustomFormatter::TCustomFormatter(EEncodage encodage, bool libererFlux, QIODevice* flux,
                                   bool leverExceptions)
    : libererFlux_(libererFlux), leverExceptions_(leverExceptions), flux_(flux), encodage_(encodage) {
    if (!flux_) {
        auto* tampon = new QBuffer;
        tampon->open(QIODevice::ReadWrite);
        flux_ = tampon;
        libererFlux_ = true;
    }
}

TCustomFormatter::~TCustomFormatter() {
    if (libererFlux_) delete flux_;
}

QIODevice* TCustomFormatter::GetFlux() {
    return flux_;
}

int TCustomFormatter::EcrireMetaInfoNom(const QString& nom) {
    return EcrireString(nom.isEmpty() ? QStringLiteral("NIL") : nom);
}

int TCustomFormatter::LireMetaInfoNom(QString& nom) {
    QString lu;
    const int r = LireString(lu);
    if (r < 0) return r;
    nom = lu == QLatin1String("NIL") ? QString() : lu;
    return r;
}

// ---- TBinaryFormatter ----

namespace {
constexpr qint64 TailleMorceau = 64 * 1024;

template <class T> int EcrireEntier(TBinaryFormatter& f, T valeur) {
    unsigned char b[sizeof(T)];
    qToLittleEndian(valeur, b);
    return f.EcrireBloc(b, sizeof(T));
}

template <class T> int LireEntier(TBinaryFormatter& f, T& valeur) {
    unsigned char b[sizeof(T)];
    const int r = f.LireBloc(b, sizeof(T));
    if (r >= 0) valeur = qFromLittleEndian<T>(b);
    return r;
}
} // namespace

TBinaryFormatter::TBinaryFormatter(EEncodage encodage, bool libererFlux, QIODevice* flux,
                                   bool leverExceptions)
    : TCustomFormatter(encodage, libererFlux, flux, leverExceptions) {}

TBinaryFormatter::~TBinaryFormatter() = default;

int TBinaryFormatter::Echec(const char* message) {
    if (LeverExceptions()) throw EErreurFlux(QString::fromUtf8(message));
    return -1;
}

int TBinaryFormatter::EcrireDonnees(const void* donnees, int taille) {
    if (taille <= 0) return 0;
    if (GetFlux()->write(static_cast<const char*>(donnees), taille) != taille)
        return Echec(MessageErreurEcritureFlux);
    return taille;
}

int TBinaryFormatter::LireDonnees(void* donnees, int taille) {
    if (taille <= 0) return 0;
    if (GetFlux()->read(static_cast<char*>(donnees), taille) != taille)
        return Echec(MessageErreurLectureFlux);
    return taille;
}

int TBinaryFormatter::EcrireBloc(const void* donnees, int taille) {
    return EcrireDonnees(donnees, taille);
}

int TBinaryFormatter::LireBloc(void* donnees, int taille) {
    return LireDonnees(donnees, taille);
}

int TBinaryFormatter::EcrireFlux(QIODevice* source) {
    QByteArray sequentiel;
    qint64 taille;
    if (source->isSequential()) {
        sequentiel = source->readAll();
        taille = sequentiel.size();
    } else {
        taille = source->size();
    }
    if (taille > std::numeric_limits<std::int32_t>::max()) return Echec(MessageErreurEcritureFlux);
    unsigned char entete[4];
    qToLittleEndian(static_cast<std::int32_t>(taille), entete);
    if (EcrireDonnees(entete, 4) == -1) return -1;
    if (taille <= 0) return 4;
    QIODevice* cible = GetFlux();
    qint64 copie = 0;
    if (source->isSequential()) {
        copie = cible->write(sequentiel);
    } else {
        source->seek(0);
        QByteArray morceau;
        while (copie < taille) {
            morceau = source->read(std::min(TailleMorceau, taille - copie));
            if (morceau.isEmpty() || cible->write(morceau) != morceau.size()) break;
            copie += morceau.size();
        }
    }
    if (copie != taille) return Echec(MessageErreurEcritureFlux);
    return static_cast<int>(4 + taille);
}

int TBinaryFormatter::LireFlux(QIODevice* destination) {
    unsigned char entete[4];
    if (LireDonnees(entete, 4) == -1) return -1;
    const std::int32_t taille = qFromLittleEndian<std::int32_t>(entete);
    if (taille <= 0) return 4;
    QIODevice* source = GetFlux();
    // A length beyond what remains is a damaged stream: refused before anything is allocated.
    if (!source->isSequential() && source->bytesAvailable() < taille)
        throw EErreurFlux(QString::fromUtf8(MessageErreurLectureFlux));
    qint64 copie = 0;
    while (copie < taille) {
        const QByteArray morceau = source->read(std::min<qint64>(TailleMorceau, taille - copie));
        if (morceau.isEmpty()) throw EErreurFlux(QString::fromUtf8(MessageErreurLectureFlux));
        if (destination->write(morceau) != morceau.size()) return Echec(MessageErreurEcritureFlux);
        copie += morceau.size();
    }
    return 4 + taille;
}

int TBinaryFormatter::EcrireBooleen(bool valeur) {
    const unsigned char b = valeur ? 1 : 0;
    return EcrireBloc(&b, 1);
}

int TBinaryFormatter::LireBooleen(bool& valeur) {
    unsigned char b = 0;
    const int r = LireBloc(&b, 1);
    if (r >= 0) valeur = b != 0;
    return r;
}

int TBinaryFormatter::EcrireChar(char16_t valeur) {
    return EcrireEntier<std::uint16_t>(*this, valeur);
}

int TBinaryFormatter::LireChar(char16_t& valeur) {
    std::uint16_t u = 0;
    const int r = LireEntier(*this, u);
    if (r >= 0) valeur = u;
    return r;
}

int TBinaryFormatter::EcrireShortInt(std::int8_t valeur) {
    return EcrireBloc(&valeur, 1);
}

int TBinaryFormatter::LireShortInt(std::int8_t& valeur) {
    return LireBloc(&valeur, 1);
}

int TBinaryFormatter::EcrireSmallInt(std::int16_t valeur) {
    return EcrireEntier(*this, valeur);
}

int TBinaryFormatter::LireSmallInt(std::int16_t& valeur) {
    return LireEntier(*this, valeur);
}

int TBinaryFormatter::EcrireInteger(std::int32_t valeur) {
    return EcrireEntier(*this, valeur);
}

int TBinaryFormatter::LireInteger(std::int32_t& valeur) {
    return LireEntier(*this, valeur);
}

int TBinaryFormatter::EcrireInt64(std::int64_t valeur) {
    return EcrireEntier(*this, valeur);
}

int TBinaryFormatter::LireInt64(std::int64_t& valeur) {
    return LireEntier(*this, valeur);
}

int TBinaryFormatter::EcrireByte(std::uint8_t valeur) {
    return EcrireBloc(&valeur, 1);
}

int TBinaryFormatter::LireByte(std::uint8_t& valeur) {
    return LireBloc(&valeur, 1);
}

int TBinaryFormatter::EcrireWord(std::uint16_t valeur) {
    return EcrireEntier(*this, valeur);
}

int TBinaryFormatter::LireWord(std::uint16_t& valeur) {
    return LireEntier(*this, valeur);
}

int TBinaryFormatter::EcrireCardinal(std::uint32_t valeur) {
    return EcrireEntier(*this, valeur);
}

int TBinaryFormatter::LireCardinal(std::uint32_t& valeur) {
    return LireEntier(*this, valeur);
}

int TBinaryFormatter::EcrireDouble(double valeur) {
    std::uint64_t bits;
    std::memcpy(&bits, &valeur, 8);
    return EcrireEntier(*this, bits);
}

int TBinaryFormatter::LireDouble(double& valeur) {
    std::uint64_t bits = 0;
    const int r = LireEntier(*this, bits);
    if (r >= 0) std::memcpy(&valeur, &bits, 8);
    return r;
}

int TBinaryFormatter::EcrireExtended(double valeur) {
    unsigned char b[10];
    EcrireExtendedOctets(valeur, b);
    return EcrireBloc(b, 10);
}

int TBinaryFormatter::LireExtended(double& valeur) {
    unsigned char b[10];
    const int r = LireBloc(b, 10);
    if (r >= 0) valeur = LireExtendedOctets(b);
    return r;
}

int TBinaryFormatter::EcrireDateTime(const QDateTime& valeur) {
    return EcrireDouble(DateTimeVersJours(valeur));
}

int TBinaryFormatter::LireDateTime(QDateTime& valeur) {
    double jours = 0;
    const int r = LireDouble(jours);
    if (r >= 0) valeur = JoursVersDateTime(jours);
    return r;
}

int TBinaryFormatter::EcrireString(const QString& valeur) {
    QByteArray octets = EncoderTexte(valeur, GetEncoding());
    QBuffer source(&octets);
    source.open(QIODevice::ReadOnly);
    return EcrireFlux(&source);
}

int TBinaryFormatter::LireString(QString& valeur) {
    QByteArray octets;
    QBuffer destination(&octets);
    destination.open(QIODevice::WriteOnly);
    const int r = LireFlux(&destination);
    if (r >= 0) valeur = DecoderTexte(octets, GetEncoding());
    return r;
}

int TBinaryFormatter::EcrireGUID(const QUuid& valeur) {
    const QByteArray octets = GuidVersOctets(valeur);
    return EcrireBloc(octets.constData(), 16);
}

int TBinaryFormatter::LireGUID(QUuid& valeur) {
    QByteArray octets(16, '\0');
    const int r = LireBloc(octets.data(), 16);
    if (r >= 0) valeur = OctetsVersGuid(octets);
    return r;
}

int TBinaryFormatter::EcrireDebutSection(const QString&) {
    return 0;
}

int TBinaryFormatter::LireDebutSection(const QString&) {
    return 0;
}

int TBinaryFormatter::EcrireFinSection() {
    return 0;
}

int TBinaryFormatter::LireFinSection() {
    return 0;
}

// ---- TBinaryFormatterWithSize ----

TBinaryFormatterWithSize::TBinaryFormatterWithSize(EEncodage encodage, bool libererFlux, QIODevice* flux,
                                                   bool leverExceptions)
    : TBinaryFormatter(encodage, libererFlux, flux, leverExceptions) {}

TBinaryFormatterWithSize::~TBinaryFormatterWithSize() = default;

QIODevice* TBinaryFormatterWithSize::GetFlux() {
    return niveau_ > 0 ? sections_[niveau_ - 1].get() : Flux();
}

int TBinaryFormatterWithSize::EcrireBloc(const void* donnees, int taille) {
    unsigned char entete[4];
    qToLittleEndian(static_cast<std::int32_t>(taille), entete);
    if (EcrireDonnees(entete, 4) == -1) return -1;
    if (EcrireDonnees(donnees, taille) == -1) return -1;
    return 4 + taille;
}

int TBinaryFormatterWithSize::LireBloc(void* donnees, int taille) {
    unsigned char entete[4];
    if (LireDonnees(entete, 4) == -1) return -1;
    const std::int32_t stockee = qFromLittleEndian<std::int32_t>(entete);
    if (stockee == taille) {
        if (LireDonnees(donnees, taille) == -1) return -1;
        return 4 + taille;
    }
    if (LeverExceptions()) throw EErreurFlux(QString::fromUtf8(MessageErreurLectureFlux));
    // Skip the stored value, but only when it really is there: a damaged size moves nothing.
    QIODevice* flux = GetFlux();
    if (stockee > 0 && (flux->isSequential() || stockee <= flux->bytesAvailable())) flux->skip(stockee);
    return -1;
}

QBuffer* TBinaryFormatterWithSize::SectionVidee(int position) {
    if (position == static_cast<int>(sections_.size())) sections_.push_back(std::make_unique<QBuffer>());
    QBuffer* section = sections_[position].get();
    section->close();
    section->setData(QByteArray());
    section->open(QIODevice::ReadWrite);
    return section;
}

int TBinaryFormatterWithSize::EcrireDebutSection(const QString&) {
    SectionVidee(niveau_);
    ++niveau_;
    return 0;
}

int TBinaryFormatterWithSize::EcrireFinSection() {
    if (niveau_ <= 0) return -1;
    --niveau_;
    return EcrireFlux(sections_[niveau_].get());
}

int TBinaryFormatterWithSize::LireDebutSection(const QString&) {
    QBuffer* section = SectionVidee(niveau_);
    const int r = LireFlux(section);
    if (r != -1) {
        section->seek(0);
        ++niveau_;
    }
    return r;
}

int TBinaryFormatterWithSize::LireFinSection() {
    if (niveau_ <= 0) return -1;
    --niveau_;
    return 0;
}
