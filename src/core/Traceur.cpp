#include "core/Traceur.h"

#include "core/BinaryFormatter.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QtDebug>
#include <cmath>

namespace {

std::unique_ptr<QIODevice> fluxMemoire() {
    auto buffer = std::make_unique<QBuffer>();
    buffer->open(QIODevice::ReadWrite);
    return buffer;
}

} // namespace

// ---- Tracer ----

TCustomTraceur::TCustomTraceur() : flux_(fluxMemoire()), fluxMemoire_(true) {}

TCustomTraceur::TCustomTraceur(const QString& nomFichier) {
    if (!nomFichier.isEmpty()) {
        auto fichier = std::make_unique<QFile>(nomFichier);
        // ReadWrite: writing starts at the beginning of an existing file without truncating it.
        if (fichier->open(QIODevice::ReadWrite)) flux_ = std::move(fichier);
    }
    if (!flux_) {
        flux_ = fluxMemoire();
        fluxMemoire_ = true;
    }
}

TCustomTraceur::TCustomTraceur(std::unique_ptr<QIODevice> flux) : flux_(std::move(flux)) {
    if (!flux_) {
        flux_ = fluxMemoire();
        fluxMemoire_ = true;
    } else if (!flux_->isOpen()) {
        flux_->open(QIODevice::WriteOnly);
    }
}

TCustomTraceur::~TCustomTraceur() = default;

QByteArray TCustomTraceur::ContenuMemoire() const {
    if (!fluxMemoire_) return {};
    return static_cast<const QBuffer*>(flux_.get())->data();
}

QString TCustomTraceur::Tracer(const QString& texte) {
    if (!actif_ || texte.isEmpty()) return {};
    ++compteur_;
    QString ligne;
    if (avecNumeros_) ligne += QString::asprintf("[ %5d ] ", compteur_);
    if (avecHorodatage_) {
        const QDateTime maintenant = horloge_ ? horloge_() : QDateTime::currentDateTime();
        ligne += maintenant.toString(QStringLiteral("dd/MM/yy hh:mm:ss")) + QStringLiteral(" | ");
    }
    const QString marge(niveauIndentation_ * largeurIndentation_, QLatin1Char(' '));
    ligne += marge;
    QString corps = texte;
    if (!marge.isEmpty()) corps.replace(QStringLiteral("\r\n"), QStringLiteral("\r\n") + marge);
    ligne += corps;
    ligne += QStringLiteral("\r\n");
    if (flux_ && flux_->isWritable()) flux_->write(VersWindows1252(ligne));
    if (surTrace_) surTrace_(*this, ligne);
    return ligne;
}

QString TCustomTraceur::OuvrirBloc(const QString&, const QString& valeur) {
    return Tracer(valeur);
}

QString TCustomTraceur::FermerBloc(const QString&) {
    return {};
}

QString TCustomTraceur::TracerValeur(const QString& nom, const QString& valeur) {
    return Tracer(nom + QStringLiteral(" = ") + valeur);
}

QString TTraceurTexte::OuvrirBloc(const QString& nom, const QString& valeur) {
    const QString ligne = TCustomTraceur::OuvrirBloc(nom, valeur);
    SetNiveauIndentation(GetNiveauIndentation() + 1);
    return ligne;
}

QString TTraceurTexte::FermerBloc(const QString& nom) {
    SetNiveauIndentation(GetNiveauIndentation() - 1);
    return TCustomTraceur::FermerBloc(nom);
}

QString TTraceurSortieDebogage::Tracer(const QString& texte) {
    const QString ligne = TTraceurTexte::Tracer(texte);
    if (!ligne.isEmpty()) {
        qsizetype fin = ligne.size();
        while (fin > 0 && ligne.at(fin - 1).isSpace())
            --fin;
        qDebug().noquote() << ligne.left(fin);
    }
    return ligne;
}

TCustomTraceur& TTraceurParDefaut::Instance() {
    static TCustomTraceur traceur;
    return traceur;
}

// ---- Traceable objects ----

QString TCustomTracable::TracerAttributs(TCustomTraceur&) {
    return {};
}

QString TCustomTracable::TracerElements(int, TCustomTraceur&) {
    return {};
}

QString TCustomTracable::TexteTrace() {
    return {};
}

QString TCustomTracable::NomClasseTrace() const {
    return QStringLiteral("TCustomTracable");
}

QString TCustomTracable::Tracer(int option, TCustomTraceur* traceur) {
    if (!GetTracable()) return {};
    TCustomTraceur& t = traceur != nullptr ? *traceur : TTraceurParDefaut::Instance();
    QString texte = t.OuvrirBloc(QStringLiteral("classe"), NomClasseTrace());
    t.SetNiveauIndentation(t.GetNiveauIndentation() + 1);
    texte += TracerAttributs(t);
    texte += TracerElements(option, t);
    t.SetNiveauIndentation(t.GetNiveauIndentation() - 1);
    texte += t.FermerBloc(QStringLiteral("classe"));
    return texte;
}

// ---- Text formatter ----

TCustomFormateurTexte::TCustomFormateurTexte(EEncodage encodage, QString entete, bool libererFlux,
                                             QIODevice* flux, bool leverExceptions)
    : encodage_(encodage), entete_(std::move(entete)), libererFlux_(libererFlux), flux_(flux),
      leverExceptions_(leverExceptions) {}

TCustomFormateurTexte::~TCustomFormateurTexte() {
    if (libererFlux_) delete flux_;
}

qint64 TCustomFormateurTexte::EcrireDonnees(const QString& texte) {
    if (texte.isEmpty()) return 0;
    const bool auDebut = flux_ != nullptr && flux_->pos() == 0;
    const QByteArray octets = EncoderTexte(auDebut ? entete_ + texte : texte, encodage_);
    const qint64 ecrits = flux_ != nullptr ? flux_->write(octets) : -1;
    if (ecrits != octets.size()) {
        if (leverExceptions_) throw EErreurFlux(QString::fromUtf8(MessageErreurEcritureFlux));
        return -1;
    }
    return ecrits;
}

QString TCustomFormateurTexte::TexteBooleen(bool valeur) {
    return valeur ? QStringLiteral("true") : QStringLiteral("false");
}

QString TCustomFormateurTexte::TexteDouble(double valeur) {
    if (std::isnan(valeur)) return QStringLiteral("NAN");
    if (std::isinf(valeur)) return valeur > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (valeur == 0) return QStringLiteral("0");
    // 15 significant digits, then the shorter general form: plain when the decimal exponent is
    // between -4 and 14 (0.0001 plain, 0.00001 as 1E-5), else mantissa and exponent.
    const QString e = QString::number(valeur, 'e', 14); // "-d.dddddddddddddde+XX"
    const qsizetype posE = e.indexOf(QLatin1Char('e'));
    const bool negatif = e.startsWith(QLatin1Char('-'));
    QString chiffres = e.left(posE);
    chiffres.remove(QLatin1Char('-')).remove(QLatin1Char('.'));
    while (chiffres.size() > 1 && chiffres.endsWith(QLatin1Char('0')))
        chiffres.chop(1);
    const int exposant = e.mid(posE + 1).toInt();
    QString r;
    if (exposant >= -4 && exposant <= 14) {
        if (exposant < 0) {
            r = QStringLiteral("0.") + QString(-exposant - 1, QLatin1Char('0')) + chiffres;
        } else if (chiffres.size() <= exposant + 1) {
            r = chiffres + QString(exposant + 1 - chiffres.size(), QLatin1Char('0'));
        } else {
            r = chiffres.left(exposant + 1) + QLatin1Char('.') + chiffres.mid(exposant + 1);
        }
    } else {
        r = chiffres.left(1);
        if (chiffres.size() > 1) r += QLatin1Char('.') + chiffres.mid(1);
        r += QLatin1Char('E') + QString::number(exposant);
    }
    return negatif ? QLatin1Char('-') + r : r;
}

QString TCustomFormateurTexte::TexteDateTime(const QDateTime& valeur) {
    return valeur.toString(QStringLiteral("yyyy-MM-dd'T'hh:mm:ss"));
}

QString TCustomFormateurTexte::TexteGUID(const QUuid& valeur) {
    return valeur.toString(QUuid::WithBraces).toUpper();
}

qint64 TCustomFormateurTexte::EcrireBooleen(bool valeur) {
    return EcrireDonnees(TexteBooleen(valeur));
}

qint64 TCustomFormateurTexte::EcrireChar(QChar valeur) {
    return EcrireDonnees(QString(valeur));
}

qint64 TCustomFormateurTexte::EcrireEntier(std::int64_t valeur) {
    return EcrireDonnees(QString::number(valeur));
}

qint64 TCustomFormateurTexte::EcrireNaturel(std::uint64_t valeur) {
    return EcrireDonnees(QString::number(valeur));
}

qint64 TCustomFormateurTexte::EcrireDouble(double valeur) {
    return EcrireDonnees(TexteDouble(valeur));
}

qint64 TCustomFormateurTexte::EcrireDateTime(const QDateTime& valeur) {
    return EcrireDonnees(TexteDateTime(valeur));
}

qint64 TCustomFormateurTexte::EcrireString(const QString& valeur) {
    return EcrireDonnees(valeur);
}

qint64 TCustomFormateurTexte::EcrireGUID(const QUuid& valeur) {
    return EcrireDonnees(TexteGUID(valeur));
}

TFormateurTexte::TFormateurTexte(EEncodage encodage, QString uniteIndentation, QString entete,
                                 bool libererFlux, QIODevice* flux, bool leverExceptions)
    : TCustomFormateurTexte(encodage, std::move(entete), libererFlux, flux, leverExceptions),
      uniteIndentation_(std::move(uniteIndentation)) {}

TFormateurTexte::~TFormateurTexte() = default;

qint64 TFormateurTexte::EcrireDonnees(const QString& texte) {
    return TCustomFormateurTexte::EcrireDonnees(indentation_ + texte + QStringLiteral("\r\n"));
}

qint64 TFormateurTexte::EcrireDebutSection(const QString& nom) {
    const qint64 n = EcrireDonnees(nom);
    indentation_ += uniteIndentation_;
    return n;
}

qint64 TFormateurTexte::EcrireFinSection() {
    indentation_.chop(uniteIndentation_.size());
    return 0;
}
