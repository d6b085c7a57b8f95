#include "database/ResultatsBase.h"

#include "core/Dictionnaire.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStorageInfo>

#include <cerrno>
#include <dirent.h>
#include <sys/statvfs.h>

// ---- Results ----

QString TResultatBase::GetMessage() const {
    return Texte.isEmpty() ? MessageParDefaut() : Texte;
}
bool TResultatBase::EstErreur() const {
    return true;
}
QString TResultatBase::MessageParDefaut() const {
    return {};
}

QString TResultatBaseArticleInexistant::MessageParDefaut() const {
    return QStringLiteral("Article Inexistant");
}

bool TResultatBaseCreationImpossible::EstAnnulation() const {
    return AIndex();
}
QString TResultatBaseCreationImpossible::MessageParDefaut() const {
    return QStringLiteral("Cet article existe déjà");
}

bool TResultatBaseModificationImpossible::EstAnnulation() const {
    return AIndex();
}
QString TResultatBaseModificationImpossible::MessageParDefaut() const {
    return QStringLiteral("Modification impossible");
}

QString TResultatBaseSuppressionImpossible::MessageParDefaut() const {
    return QStringLiteral("Suppression impossible");
}

QString TResultatBaseArticleParDefaut::MessageParDefaut() const {
    return QStringLiteral("Le traitement n'est pas autorisé sur un article par défaut");
}

// ---- Disk state ----

namespace {

std::function<DiskState::Sonde(const QString&)>& SondeInjectee() {
    static std::function<DiskState::Sonde(const QString&)> sonde;
    return sonde;
}

QString AvecSeparateur(QString dossier) {
    if (!dossier.endsWith(QLatin1Char('/'))) dossier += QLatin1Char('/');
    return dossier;
}

bool SousDossierAmovible(const QString& chemin) {
    return chemin.startsWith(QLatin1String("/media/")) || chemin.startsWith(QLatin1String("/run/media/")) ||
           chemin.startsWith(QLatin1String("/mnt/"));
}

// The nearest folder of the path (itself included) that exists.
QString AncetreExistant(QString chemin) {
    while (!chemin.isEmpty() && !QFileInfo(chemin).isDir()) {
        const QString parent = QFileInfo(chemin).path();
        if (parent == chemin) break;
        chemin = parent;
    }
    return chemin.isEmpty() ? QStringLiteral("/") : chemin;
}

bool LireIndicateurAmovible(const QString& dossierBloc) {
    QFile f(dossierBloc + QStringLiteral("/removable"));
    if (!f.open(QIODevice::ReadOnly)) return false;
    return f.read(8).trimmed() == "1";
}

} // namespace

QString DiskState::DossierDeReference(const QString& chemin, bool estDossier) {
    const QString complet = QDir::cleanPath(QFileInfo(chemin).absoluteFilePath());
    if (estDossier) return complet;
    const QString ancetre = AncetreExistant(QFileInfo(complet).path());
    const QStorageInfo stockage(ancetre);
    const QString racine = stockage.isValid() ? stockage.rootPath() : QStringLiteral("/");
    // A medium taken out leaves its mount folder empty or absent, on the root file system: its own
    // folder is asked instead, which then answers "path not found" like a missing drive.
    if (racine == QLatin1String("/") && SousDossierAmovible(complet)) return QFileInfo(complet).path();
    return racine;
}

DiskState::Sonde DiskState::Sonder(const QString& dossier) {
    if (SondeInjectee()) return SondeInjectee()(dossier);
    Sonde sonde;
    sonde.Dossier = AvecSeparateur(dossier);
    const QByteArray natif = QFile::encodeName(dossier);
    struct statvfs infos {};
    if (::statvfs(natif.constData(), &infos) != 0) {
        sonde.Erreur = errno;
        return sonde;
    }
    DIR* d = ::opendir(natif.constData());
    if (d == nullptr) {
        sonde.Erreur = errno;
        return sonde;
    }
    errno = 0;
    const bool lu = ::readdir(d) != nullptr;
    const int erreurLecture = errno;
    ::closedir(d);
    if (!lu && erreurLecture != 0) {
        sonde.Erreur = erreurLecture;
        return sonde;
    }
    if ((infos.f_flag & ST_RDONLY) != 0)
        sonde.Erreur = EROFS;
    else if (infos.f_blocks > 0 && infos.f_bavail == 0)
        sonde.Erreur = ENOSPC;
    return sonde;
}

int DiskState::CodeDepuisErreur(int erreur) {
    switch (erreur) {
    case 0:
        return EtatDisqueSucces;
    case ENOENT:
    case ENOTDIR:
        return EtatDisqueCheminIntrouvable;
    case ENOMEDIUM:
    case ENXIO:
    case ENODEV:
        return EtatDisqueNonPret;
    case ENOSPC:
    case EDQUOT:
        return EtatDisquePlein;
    case EIO:
    case EUCLEAN:
        return EtatDisqueCorrompu;
    case EMEDIUMTYPE:
        return EtatDisqueSupportInconnu;
    case EROFS:
        return EtatDisqueProtegeEcriture;
    case ENETUNREACH:
    case ENETDOWN:
    case EHOSTUNREACH:
    case EHOSTDOWN:
    case ECONNABORTED:
        return EtatDisqueReseauInaccessible;
    default:
        return EtatDisqueInconnu;
    }
}

QString DiskState::TexteErreur(int erreur) {
    return qt_error_string(erreur);
}

bool DiskState::EstAmovible(const QString& chemin) {
    const QStorageInfo stockage(AncetreExistant(QDir::cleanPath(QFileInfo(chemin).absoluteFilePath())));
    if (!stockage.isValid()) return false;
    const QString racine = stockage.rootPath();
    if (racine.startsWith(QLatin1String("/media/")) || racine.startsWith(QLatin1String("/run/media/")))
        return true;
    const QString peripherique = QString::fromLocal8Bit(stockage.device());
    if (!peripherique.startsWith(QLatin1String("/dev/"))) return false;
    // /dev/mapper/x and other links lead to the kernel's name of the device.
    QString nom = QFileInfo(QFileInfo(peripherique).canonicalFilePath()).fileName();
    if (nom.isEmpty()) nom = QFileInfo(peripherique).fileName();
    if (nom.isEmpty()) return false;
    // A partition's folder sits inside its disk's folder, which holds the flag.
    const QString dossierBloc = QFileInfo(QStringLiteral("/sys/class/block/") + nom).canonicalFilePath();
    if (dossierBloc.isEmpty()) return false;
    if (QFile::exists(dossierBloc + QStringLiteral("/removable"))) return LireIndicateurAmovible(dossierBloc);
    return LireIndicateurAmovible(QFileInfo(dossierBloc).path());
}

void DiskState::SetSonde(std::function<Sonde(const QString& dossier)> sonde) {
    SondeInjectee() = std::move(sonde);
}

int EtatDisque(const QString& chemin, QString* message, bool estDossier) {
    const DiskState::Sonde sonde = DiskState::Sonder(DiskState::DossierDeReference(chemin, estDossier));
    const int code = DiskState::CodeDepuisErreur(sonde.Erreur);
    if (message != nullptr) {
        message->clear();
        if (sonde.Erreur != 0) {
            // Of the fourteen texts by code, only the one of code 0 is filled.
            QString texte = code == EtatDisqueInconnu
                                ? Traduire(QStringLiteral("DisqueVolumeInformationsInconnu"))
                                : QString();
            if (texte.isEmpty()) texte = DiskState::TexteErreur(sonde.Erreur);
            *message = texte + QStringLiteral(" (%1)").arg(AvecSeparateur(sonde.Dossier));
        }
    }
    return code;
}

bool CodeDisqueUtilisable(int code) {
    switch (code) {
    case 1:
    case 2:
    case 5:
    case 6:
    case 9:
        return true;
    default:
        return code >= 14 && code <= 255;
    }
}

bool DisqueUtilisable(const QString& chemin, QString* message, bool estDossier) {
    return CodeDisqueUtilisable(EtatDisque(chemin, message, estDossier));
}
