#include "core/Fichiers.h"

#include "core/BinaryFormatter.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QtGlobal>
#include <cerrno>
#include <fnmatch.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

#include <dirent.h>

namespace {

// Names travel to the system in its own encoding; entries are read back as bytes, so that a name the
// text form cannot hold exactly is still deleted under its real name.
QByteArray Natif(const QString& chemin) {
    return QFile::encodeName(chemin);
}
QString DepuisNatif(const QByteArray& chemin) {
    return QFile::decodeName(chemin);
}

bool AJoker(const QString& masque) {
    return masque.contains(QLatin1Char('*')) || masque.contains(QLatin1Char('?'));
}

// The wildcard mask as an fnmatch pattern: only "*" and "?" are special.
QByteArray Motif(const QString& masque) {
    if (masque == QLatin1String("*.*")) return "*";
    QByteArray motif;
    for (char c : Natif(masque)) {
        if (c == '[' || c == ']' || c == '\\') motif += '\\';
        motif += c;
    }
    return motif;
}

struct Entree {
    QByteArray nom;       // as the system holds it
    QByteArray chemin;    // folder + "/" + name
    bool dossier = false; // a real folder (a link to a folder is not one)
    bool lien = false;
};

// The entries of `dossier` whose name matches `masque`, "." and ".." left out, in the order the
// system gives them.
std::vector<Entree> Entrees(const QByteArray& dossier, const QString& masque) {
    std::vector<Entree> entrees;
    if (masque.isEmpty()) return entrees;
    const bool joker = AJoker(masque);
    const QByteArray motif = joker ? Motif(masque) : Natif(masque);
    DIR* rep = ::opendir(dossier.constData());
    if (!rep) return entrees;
    while (const dirent* e = ::readdir(rep)) {
        const QByteArray nom(e->d_name);
        if (nom == "." || nom == "..") continue;
        if (joker ? ::fnmatch(motif.constData(), e->d_name, FNM_CASEFOLD) != 0 : nom != motif) continue;
        Entree entree;
        entree.nom = nom;
        entree.chemin = dossier.endsWith('/') ? dossier + nom : dossier + '/' + nom;
        struct stat st;
        if (::lstat(entree.chemin.constData(), &st) == 0) {
            entree.lien = S_ISLNK(st.st_mode);
            entree.dossier = S_ISDIR(st.st_mode);
        }
        entrees.push_back(std::move(entree));
    }
    ::closedir(rep);
    return entrees;
}

// The entries named by a full path whose last part may hold wildcards.
std::vector<Entree> Entrees(const QString& chemin) {
    const QFileInfo info(chemin);
    return Entrees(Natif(info.path()), info.fileName());
}

QString TexteErreurSysteme(int code) {
    return QString::fromStdString(std::generic_category().message(code));
}

QString Droits(const QByteArray& chemin) {
    struct stat st;
    if (::lstat(chemin.constData(), &st) != 0) return QStringLiteral("????");
    return QStringLiteral("%1").arg(st.st_mode & 07777, 4, 8, QLatin1Char('0'));
}

// 0 on success, else errno.
int SupprimerFichierNatif(const QByteArray& chemin) {
    return ::unlink(chemin.constData()) == 0 ? 0 : errno;
}

IResultat SupprimerDossier(const QString& Dossier, const QByteArray& natif, bool AvecContenu);

// Dossier is the folder's name for messages; `entrees` are its entries to delete.
IResultat SupprimerEntrees(const QString& Dossier, const std::vector<Entree>& entrees) {
    for (const Entree& e : entrees) {
        const QString nom = DepuisNatif(e.nom);
        if (e.dossier) {
            if (IResultat erreur = SupprimerDossier(Dossier + QLatin1Char('/') + nom, e.chemin, true))
                return erreur;
            continue;
        }
        if (const int code = SupprimerFichierNatif(e.chemin))
            return std::make_shared<TErreur>(
                QStringLiteral("Impossible de supprimer le fichier \"%1/%2\" (droits=%3) : %4.")
                    .arg(Dossier, nom, Droits(e.chemin), TexteErreurSysteme(code)));
    }
    return {};
}

IResultat SupprimerDossier(const QString& Dossier, const QByteArray& natif, bool AvecContenu) {
    IResultat erreurContenu;
    struct stat st;
    const bool lien = ::lstat(natif.constData(), &st) == 0 && S_ISLNK(st.st_mode);
    if (AvecContenu && !lien)
        erreurContenu = SupprimerEntrees(Dossier, Entrees(natif, QStringLiteral("*.*")));
    // A link to a folder is removed as a link: what it points to is left alone.
    const int code = (lien ? ::unlink(natif.constData()) : ::rmdir(natif.constData())) == 0 ? 0 : errno;
    IResultat erreurDossier;
    if (code)
        erreurDossier =
            std::make_shared<TErreur>(QStringLiteral("Impossible de supprimer le dossier \"%1\" : %2.")
                                          .arg(Dossier, TexteErreurSysteme(code)));
    if (erreurContenu && erreurDossier) {
        erreurContenu->AjouterResultat(erreurDossier);
        return erreurContenu;
    }
    return erreurContenu ? erreurContenu : erreurDossier;
}

} // namespace

// ---- TPath ----

QString TPath::Combiner(const QString& Dossier, const QString& Nom) {
    if (Dossier.isEmpty()) return Complet(Nom);
    return Complet(Dossier.endsWith(Separateur()) ? Dossier + Nom : Dossier + Separateur() + Nom);
}

QString TPath::Complet(const QString& Nom) {
    if (Nom.isEmpty()) return {};
    return QDir::cleanPath(QDir::current().absoluteFilePath(Nom));
}

bool TPath::Existe(const QString& Chemin) {
    return TFile::Existe(Chemin) || TDirectory::Existe(Chemin);
}

QString TPath::DevelopperVariables(const QString& Texte) {
    QString resultat;
    qsizetype i = 0;
    while (i < Texte.size()) {
        const qsizetype debut = Texte.indexOf(QLatin1Char('%'), i);
        if (debut < 0) {
            resultat += Texte.mid(i);
            break;
        }
        const qsizetype fin = Texte.indexOf(QLatin1Char('%'), debut + 1);
        if (fin < 0) {
            resultat += Texte.mid(i);
            break;
        }
        resultat += Texte.mid(i, debut - i);
        const QString nom = Texte.mid(debut + 1, fin - debut - 1);
        if (!nom.isEmpty() && qEnvironmentVariableIsSet(nom.toLocal8Bit().constData()))
            resultat += qEnvironmentVariable(nom.toLocal8Bit().constData());
        else
            resultat += Texte.mid(debut, fin - debut + 1);
        i = fin + 1;
    }
    while (resultat.endsWith(QChar(0)))
        resultat.chop(1);
    return resultat;
}

QString TPath::DossierTemporaire() {
    QString dossier = QDir::tempPath();
    if (!dossier.endsWith(Separateur())) dossier += Separateur();
    return dossier;
}

// ---- TFile ----

bool TFile::Existe(const QString& Nom) {
    if (Nom.isEmpty()) return false;
    const QFileInfo info(Nom);
    return info.exists() && !info.isDir();
}

bool TFile::Supprimer(const QString& Nom) {
    return !Nom.isEmpty() && SupprimerFichierNatif(Natif(Nom)) == 0;
}

double TFile::DateModification(const QString& Nom) {
    if (!Existe(Nom)) return 0;
    const QDateTime date = QFileInfo(Nom).lastModified();
    return date.isValid() ? DateTimeVersJours(date) : 0;
}

qint64 TFile::Taille(const QString& Chemin) {
    for (const Entree& e : Entrees(TPath::Complet(Chemin))) {
        if (e.dossier) return 0;
        struct stat st;
        return ::stat(e.chemin.constData(), &st) == 0 && !S_ISDIR(st.st_mode) ? qint64(st.st_size) : 0;
    }
    return 0;
}

QString TFile::CheminComplet(const QString& Nom) {
    if (Nom.contains(TPath::Separateur())) return Nom;
    return TPath::Complet(Nom);
}

// ---- TDirectory ----

bool TDirectory::Existe(const QString& Dossier) {
    return !Dossier.isEmpty() && QFileInfo(Dossier).isDir();
}

bool TDirectory::Creer(const QString& Dossier) {
    if (Dossier.isEmpty()) return false;
    return QDir().mkpath(Dossier) && TPath::Existe(Dossier);
}

QStringList TDirectory::ListerFichiers(const QString& Dossier, const QString& Masque) {
    QStringList noms;
    for (const Entree& e : Entrees(TPath::Combiner(Dossier, Masque))) {
        struct stat st;
        // A link counts as what it points to.
        if (e.dossier || (e.lien && ::stat(e.chemin.constData(), &st) == 0 && S_ISDIR(st.st_mode))) continue;
        noms << DepuisNatif(e.nom);
    }
    return noms;
}

int TDirectory::NombreFichiers(const QString& Dossier) {
    return static_cast<int>(ListerFichiers(Dossier, QStringLiteral("*.*")).size());
}

IResultat TDirectory::SupprimerContenu(const QString& Dossier, const QString& Masque) {
    return SupprimerEntrees(Dossier, Entrees(TPath::Combiner(Dossier, Masque)));
}

IResultat TDirectory::Supprimer(const QString& Dossier, bool AvecContenu) {
    return SupprimerDossier(Dossier, Natif(TPath::Complet(Dossier)), AvecContenu);
}

QString CheminComparable(const QString& nom) {
    const QFileInfo info(nom);
    const QString canonique = info.canonicalFilePath();
    return canonique.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonique;
}
