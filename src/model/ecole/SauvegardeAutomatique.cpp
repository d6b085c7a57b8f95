#include "model/ecole/SauvegardeAutomatique.h"

#include "core/BinaryFormatter.h"
#include "core/Dictionnaire.h"
#include "core/Fichiers.h"
#include "database/BasesOuvertes.h"
#include "database/JournalEvenements.h"
#include "database/VerrouFichier.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <QtCore/QStorageInfo>
#include <QtCore/QtDebug>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <unistd.h>

const int EvenementTacheSauvegarde = NouvelIdentifiantEvenement();
const int EvenementTacheArchivage = NouvelIdentifiantEvenement();

namespace {

const QString CategorieSauvegarde = QStringLiteral("Svg");
const QString CategorieArchivage = QStringLiteral("Arch");
const QString CleDossiersAcceptes = QStringLiteral("TachesPlanifiees/DossiersAcceptes");

QString TexteException(const std::exception& e) {
    if (const auto* z = dynamic_cast<const ExceptionZef*>(&e)) return z->message();
    return QString::fromUtf8(e.what());
}

// The translated text of a key with its "%s" replaced by Argument; the key itself (and the argument)
// when no language pack gives it.
QString TexteTraduit(const QString& Cle, const QString& Argument = {}) {
    QString t = Traduire(Cle);
    if (t.isEmpty()) return Argument.isEmpty() ? Cle : Cle + QStringLiteral(" : ") + Argument;
    return t.replace(QStringLiteral("%s"), Argument);
}

// The message of a failure with the causes under it (the system's cause of a failed write is the
// deepest one: "No space left on device", "Permission denied"...).
QString MessageAvecCauses(const IResultat& Resultat) {
    if (!Resultat) return {};
    QString texte = Resultat->GetMessage();
    for (const IResultat& r : Resultat->Resultats()) {
        const QString cause = MessageAvecCauses(r);
        if (!cause.isEmpty() && !texte.contains(cause))
            texte += (texte.isEmpty() ? QString() : QStringLiteral(" : ")) + cause;
    }
    return texte;
}

// Why a folder could not be made: the system's cause for its nearest existing parent.
QString CauseDossierImpossible(const QString& Dossier) {
    QFileInfo parent(QDir::cleanPath(Dossier));
    while (!parent.exists() && parent.absolutePath() != parent.absoluteFilePath())
        parent = QFileInfo(parent.absolutePath());
    if (parent.exists() && !parent.isDir()) return QString::fromLocal8Bit(std::strerror(ENOTDIR));
    if (::access(QFile::encodeName(parent.absoluteFilePath()).constData(), W_OK | X_OK) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    return {};
}

bool ExtensionZef(const QString& Chemin) {
    return QFileInfo(Chemin).fileName().endsWith(QStringLiteral(".zef"), Qt::CaseInsensitive);
}

// The file name of the base of slot 0 (empty when there is none).
QString FichierBaseSlot0() {
    if (!BaseExiste(0)) return {};
    TNetBase* base = NetBaseNumero(0);
    return base != nullptr ? base->NomFichier() : QString();
}

// A copy through the environment; an exception of the copy is its failure.
IResultat Copier(TEnvironnementSauvegarde& Env, const QString& Fichier) {
    try {
        return Env.CopierBase(Fichier);
    } catch (const std::exception& e) {
        return std::make_shared<TErreur>(TexteException(e));
    }
}

// Shows the progress text during the copy when the program has an active window.
class Patience {
public:
    Patience(TEnvironnementSauvegarde& Env, const QString& Cle) : progression_(Env.Progression()) {
        if (progression_ != nullptr) {
            progression_->Texte(TexteTraduit(Cle));
            progression_->Demarrer(0);
        }
    }
    ~Patience() {
        if (progression_ != nullptr) progression_->Terminer();
    }
    Patience(const Patience&) = delete;
    Patience& operator=(const Patience&) = delete;

private:
    IProgressionBase* progression_;
};

double Minuit(double Moment) {
    return std::floor(Moment);
}

TTachesApplication*& instanceApplication() {
    static TTachesApplication* instance = nullptr;
    return instance;
}

} // namespace

// ---- Folders ----

bool DossierUtilisable(const QString& Dossier) {
    if (Dossier.isEmpty()) return false;
    static const QRegularExpression lecteur(QStringLiteral("^[A-Za-z]:"));
    if (lecteur.match(Dossier).hasMatch() || Dossier.startsWith(QStringLiteral("\\\\")) ||
        Dossier.contains(QLatin1Char('\\')))
        return false;
    return QDir::isAbsolutePath(Dossier);
}

bool TDossiersAcceptes::EstAccepte(const QString& Dossier) const {
    if (!DossierUtilisable(Dossier)) return false;
    return Dossiers().contains(QDir::cleanPath(Dossier));
}

bool TDossiersAcceptes::Accepter(const QString& Dossier) {
    if (!DossierUtilisable(Dossier)) return false;
    const QString propre = QDir::cleanPath(Dossier);
    QStringList liste = Dossiers();
    if (!liste.contains(propre)) {
        liste.append(propre);
        reglages_.setValue(CleDossiersAcceptes, liste);
        reglages_.sync();
    }
    return true;
}

QStringList TDossiersAcceptes::Dossiers() const {
    return reglages_.value(CleDossiersAcceptes).toStringList();
}

TEnvironnementSauvegarde::TEnvironnementSauvegarde(std::shared_ptr<QSettings> Reglages)
    : reglages_(Reglages ? std::move(Reglages) : std::make_shared<QSettings>()), dossiers_(*reglages_) {}

TEnvironnementSauvegarde::~TEnvironnementSauvegarde() = default;

bool TEnvironnementSauvegarde::EnConsultation() const {
    return false;
}

IResultat TEnvironnementSauvegarde::CopierBase(const QString& Fichier) {
    return EnregistrerCopieBase(Fichier, false);
}

bool TEnvironnementSauvegarde::DemanderOuiNon(const QString&) {
    return false;
}

bool TEnvironnementSauvegarde::AccepterDossier(const QString&) {
    return false;
}

void TEnvironnementSauvegarde::AfficherMessage(const QString& Texte) {
    qWarning("%s", qUtf8Printable(Texte));
}

IProgressionBase* TEnvironnementSauvegarde::Progression() {
    return nullptr;
}

void TEnvironnementSauvegarde::AjouterDossierArchivage(const QString&) {}

QString TEnvironnementSauvegarde::RepertoireSauvegardeParDefaut() const {
    return QDir::cleanPath(ParametresSauvegardeParDefaut().Dossier);
}

QString TEnvironnementSauvegarde::RepertoireArchivageParDefaut() const {
    return QDir::cleanPath(ArchivageAutomatiqueParDefaut().Dossier);
}

bool TEnvironnementSauvegarde::EstSurLecteurAmovible(const QString& Dossier) const {
    const QStorageInfo stockage(Dossier);
    if (!stockage.isValid()) return false;
    const QString racine = stockage.rootPath();
    if (racine.startsWith(QStringLiteral("/media/")) || racine.startsWith(QStringLiteral("/run/media/")))
        return true;
    // "/dev/sdb1" -> /sys/block/sdb/removable
    QString peripherique = QFileInfo(QString::fromLocal8Bit(stockage.device())).fileName();
    if (peripherique.isEmpty()) return false;
    QString disque = peripherique;
    while (!disque.isEmpty() && !QFileInfo::exists(QStringLiteral("/sys/block/") + disque))
        disque.chop(1);
    if (disque.isEmpty()) return false;
    QFile f(QStringLiteral("/sys/block/") + disque + QStringLiteral("/removable"));
    return f.open(QIODevice::ReadOnly) && f.readAll().trimmed() == "1";
}

QString TEnvironnementSauvegarde::DossierAutorise(const QString& Dossier, const QString& Defaut) {
    if (!DossierUtilisable(Dossier)) return Defaut;
    const QString propre = QDir::cleanPath(Dossier);
    if (propre == QDir::cleanPath(Defaut) || dossiers_.EstAccepte(propre)) return propre;
    if (AccepterDossier(propre) && dossiers_.Accepter(propre)) return propre;
    return Defaut;
}

// ---- File names ----

QString ChangerExtension(const QString& Chemin, const QString& Extension) {
    const qsizetype barre = Chemin.lastIndexOf(QLatin1Char('/'));
    const qsizetype point = Chemin.lastIndexOf(QLatin1Char('.'));
    const QString tronc = point > barre ? Chemin.left(point) : Chemin;
    return tronc + Extension;
}

QString NomArchive(const QString& BaseNom, const QDateTime& Moment, int Rang) {
    const QDate d = Moment.date();
    const QTime t = Moment.time();
    QString nom = QStringLiteral("%1_%2%3%4_%5h%6")
                      .arg(BaseNom)
                      .arg(d.day(), 2, 10, QLatin1Char('0'))
                      .arg(d.month(), 2, 10, QLatin1Char('0'))
                      .arg(d.year(), 4, 10, QLatin1Char('0'))
                      .arg(t.hour(), 2, 10, QLatin1Char('0'))
                      .arg(t.minute(), 2, 10, QLatin1Char('0'));
    if (Rang > 1) nom += QLatin1Char('_') + QString::number(Rang);
    return nom + QStringLiteral(".arch");
}

namespace {

// The 15-character stamp "_ddmmyyyy_hhhmm" at the end of Texte.
bool LireTampon(const QString& Texte, QString& BaseNom, QDateTime& Moment) {
    if (Texte.size() < 16) return false;
    static const QRegularExpression motif(
        QStringLiteral("^_[0-3][0-9][0-1][0-9][1-9][0-9][0-9][0-9]_[0-2][0-9]h[0-5][0-9]$"));
    const QString tampon = Texte.right(15);
    if (!motif.match(tampon).hasMatch()) return false;
    const QDate d(tampon.mid(5, 4).toInt(), tampon.mid(3, 2).toInt(), tampon.mid(1, 2).toInt());
    const QTime t(tampon.mid(10, 2).toInt(), tampon.mid(13, 2).toInt());
    if (!d.isValid() || !t.isValid()) return false;
    BaseNom = Texte.left(Texte.size() - 15);
    Moment = QDateTime(d, t);
    return true;
}

} // namespace

bool AnalyserNomArchive(const QString& Nom, QString& BaseNom, QDateTime& Moment, int& Rang) {
    if (!Nom.endsWith(QStringLiteral(".arch"), Qt::CaseInsensitive)) return false;
    const QString sans = Nom.chopped(5);
    if (LireTampon(sans, BaseNom, Moment)) {
        Rang = 1;
        return true;
    }
    static const QRegularExpression suffixe(QStringLiteral("_([1-9][0-9]{0,2})$"));
    const QRegularExpressionMatch m = suffixe.match(sans);
    if (!m.hasMatch()) return false;
    const int rang = m.captured(1).toInt();
    if (rang < 2 || !LireTampon(sans.left(m.capturedStart()), BaseNom, Moment)) return false;
    Rang = rang;
    return true;
}

// ---- TTacheSuspendable ----

TTacheSuspendable::TTacheSuspendable(int Evenement, std::shared_ptr<TEnvironnementSauvegarde> Environnement,
                                     std::shared_ptr<THorlogeTaches> Horloge)
    : TTacheSauvegarde(false, std::move(Horloge)),
      environnement_(Environnement ? std::move(Environnement) : std::make_shared<TEnvironnementSauvegarde>()),
      evenement_(Evenement) {}

void TTacheSuspendable::Suspendre(bool Oui) {
    const bool avant = EstSuspendue();
    if (Oui)
        ++suspension_;
    else if (suspension_ > 0)
        --suspension_;
    if (avant != EstSuspendue()) Annoncer();
}

void TTacheSuspendable::DeclencherSauvegarde() {
    if (!EstSuspendue()) return;
    --suspension_;
    struct Resuspendre {
        int& n;
        ~Resuspendre() { ++n; }
    } resuspendre{suspension_};
    TTacheSauvegarde::DeclencherSauvegarde();
}

void TTacheSuspendable::SetActif(bool Valeur) {
    const bool avant = Actif();
    TTacheSauvegarde::SetActif(Valeur);
    if (avant != Actif()) Annoncer();
}

void TTacheSuspendable::Annoncer() {
    if (evenement_ != 0) Notifier(evenement_, this);
}

bool TTacheSuspendable::BaseSlot0Courante() {
    if (!BaseExiste(0) || NumeroBaseCourante() != 0) return false;
    TNetBase* base = NetBaseNumero(0);
    return base != nullptr && base->EstChargee();
}

// ---- TTacheSauvegardeZEF ----

TTacheSauvegardeZEF::TTacheSauvegardeZEF(int IndexParametres,
                                         std::shared_ptr<TEnvironnementSauvegarde> Environnement,
                                         std::shared_ptr<THorlogeTaches> Horloge)
    : TTacheSuspendable(EvenementTacheSauvegarde, std::move(Environnement), std::move(Horloge)),
      parametres_(ParametresSauvegardeParDefaut()), index_(IndexParametres == 1 ? 1 : 0) {
    Programmer(false);
}

void TTacheSauvegardeZEF::ActiverPourBase(bool Consultation) {
    SetParametres(InfosBaseCourante().ParametresSauvegarde[std::size_t(index_)], Consultation);
}

void TTacheSauvegardeZEF::SetParametres(const TypeParametresSauvegarde& Record, bool Inactif) {
    parametres_ = Record.NombreCopies > 2000 ? ParametresSauvegardeParDefaut() : Record;
    Programmer(Inactif);
}

IResultat TTacheSauvegardeZEF::ModifierParametres(const TypeParametresSauvegarde& Record) {
    // The user chose this folder on this machine.
    if (!Record.Dossier.isEmpty()) Environnement().DossiersAcceptes().Accepter(Record.Dossier);
    TOrdreModifierParametresSauvegardeSurModele ordre(Record, index_);
    return ordre.Executer();
}

IResultat TTacheSauvegardeZEF::EnregistrerSauvegarde(const TypeParametresSauvegarde& Record) {
    TOrdreModifierParametresSauvegardeSurModele ordre(Record, index_, false);
    IResultat r = ordre.Executer();
    if (!r || !r->EstErreur()) {
        // Also when this task is not the application's (the order applies the record to that one).
        parametres_.DateDerniere = Record.DateDerniere;
        parametres_.Compteur = Record.Compteur;
    }
    return r;
}

void TTacheSauvegardeZEF::Programmer(bool Inactif) {
    SetActif(false);
    echecRepertoire_ = false;
    const int n = parametres_.NombreCopies < 1 ? 24 : parametres_.NombreCopies;
    const double periode = 1.0 / n;
    SetPeriode(TypeDuree(periode));
    SetNombreExecutions(parametres_.Compteur);
    double debut = Minuit(Maintenant()) + periode;
    // The first boundary after the last save, counted without a loop of one step per period.
    if (debut <= parametres_.DateDerniere && std::isfinite(parametres_.DateDerniere))
        debut += std::floor((parametres_.DateDerniere - debut) / periode) * periode;
    while (debut <= parametres_.DateDerniere)
        debut += periode;
    SetDateDebut(debut);
    SetActif(parametres_.Active && !Inactif && !Sauvegardables().empty());
    Annoncer();
}

void TTacheSauvegardeZEF::TraiterErreurSauvegarde(const IResultat& Erreur) {
    // The failed save turned the task off: it stays programmed and tries again at its next interval
    // (the folder or the disk may be back by then). The user hears of the first failure of a run.
    SetActif(true);
    if (echecSignale_) return;
    echecSignale_ = true;
    TTacheSuspendable::TraiterErreurSauvegarde(Erreur);
}

bool TTacheSauvegardeZEF::PeutSauvegarder() {
    return BaseSlot0Courante() && Actif() && !EstSuspendue();
}

int TTacheSauvegardeZEF::PeriodeEnHeures() const {
    return static_cast<int>(std::lround(Periode().Valeur * 24));
}

int TTacheSauvegardeZEF::PeriodeEnMinutes() const {
    return static_cast<int>(std::lround(Periode().Valeur * 1440));
}

QString TTacheSauvegardeZEF::Repertoire() const {
    TEnvironnementSauvegarde& env = Environnement();
    const QString defaut = env.RepertoireSauvegardeParDefaut();
    QString dossier;
    if (index_ == 1 && !parametres_.Dossier.isEmpty())
        dossier = env.DossierAutorise(parametres_.Dossier, defaut);
    else
        dossier = QFileInfo(FichierBaseSlot0()).absolutePath();
    if (env.EstSurLecteurAmovible(dossier)) return defaut;
    return dossier;
}

int TTacheSauvegardeZEF::RangSuivant() const {
    const int n = parametres_.NombreCopies < 1 ? 24 : parametres_.NombreCopies;
    const int k = parametres_.Compteur + 1;
    return k > n || k < 1 ? 1 : k;
}

QString TTacheSauvegardeZEF::NomFichier(bool Avancer) {
    const QString base = QFileInfo(FichierBaseSlot0()).fileName();
    QString nom;
    if (FichierUnique()) {
        nom = ChangerExtension(base, QStringLiteral(".tmp"));
    } else {
        const int k = RangSuivant();
        nom = ChangerExtension(base, QStringLiteral("_SAUV")) + QString::number(k) + QStringLiteral(".tmp");
        if (Avancer) {
            parametres_.Compteur = k;
            TOrdreModifierParametresSauvegardeCompteur ordre(k, index_);
            ordre.Executer();
        }
    }
    return TPath::Combiner(Repertoire(), nom);
}

bool TTacheSauvegardeZEF::DureeEntreSauvegardes(int& Heures, int& Minutes, QString& Texte) const {
    const int m = PeriodeEnMinutes();
    Heures = m / 60;
    Minutes = m % 60;
    Texte.clear();
    if (Heures > 0) Texte = QString::number(Heures) + QStringLiteral(" heure");
    if (Minutes > 0) {
        if (!Texte.isEmpty()) Texte += QLatin1Char(' ');
        Texte += QString::number(Minutes) + QStringLiteral(" minutes");
    }
    return Actif();
}

// ---- TSauvegardeBase ----

TSauvegardeBase::TSauvegardeBase(TTacheSauvegardeZEF& Tache) : tache_(Tache) {
    tache_.Ajouter(this);
}

TSauvegardeBase::~TSauvegardeBase() {
    tache_.Retirer(this);
}

IResultat TSauvegardeBase::Sauvegarder() {
    TEnvironnementSauvegarde& env = tache_.Environnement();
    if (!BaseExiste(0) || NumeroBaseCourante() != 0 || env.EnConsultation()) return {};
    if (FichierBaseSlot0().isEmpty()) return {};
    const QString prefixe = QStringLiteral("Erreur TSauvegardeBase.Sauvegarder : ");
    QString erreur;
    try {
        fichier_ = tache_.NomFichier(false);
        const QString dossier = QFileInfo(fichier_).absolutePath();
        if (!TDirectory::Creer(dossier)) {
            erreur = prefixe +
                     QStringLiteral("Impossible de créer le  répertoire de sauvegarde '%1'.").arg(dossier);
            if (const QString cause = CauseDossierImpossible(dossier); !cause.isEmpty())
                erreur += u' ' + cause;
            tache_.SetEchecRepertoire(true);
        } else {
            // The marker of a save in progress: never written through a planted link.
            const QString marqueur = ChangerExtension(fichier_, QStringLiteral("_sem"));
            QString cause;
            if (!CreerFichierMarqueur(marqueur, {}, &cause)) {
                erreur = prefixe + cause;
                tache_.SetEchecRepertoire(true);
            } else {
                IResultat copie;
                {
                    Patience patience(env, QStringLiteral("WinSauvegardeSauvegardeAutoEnCours"));
                    copie = Copier(env, fichier_);
                }
                QFile::remove(marqueur);
                if (EstEchec(copie)) {
                    erreur = prefixe + MessageAvecCauses(copie);
                } else {
                    // Recorded only now that the copy exists.
                    TypeParametresSauvegarde fait = tache_.Parametres();
                    fait.DateDerniere = tache_.Horloge().Maintenant();
                    if (!tache_.FichierUnique()) fait.Compteur = tache_.RangSuivant();
                    const IResultat r = tache_.EnregistrerSauvegarde(fait);
                    if (EstEchec(r))
                        erreur = prefixe + MessageAvecCauses(r);
                    else
                        tache_.OublierEchec();
                }
            }
        }
    } catch (const std::exception& e) {
        const QString message = TexteException(e);
        TJournalEvenements::JournaliserEvenement(
            CategorieSauvegarde, QStringLiteral("TSauvegardeBase.Sauvegarder"), message,
            QStringLiteral("Exception levée lors de la sauvegarde automatique"), 1);
        return std::make_shared<TErreur>(message);
    }
    if (erreur.isEmpty()) return {};
    TJournalEvenements::JournaliserEvenement(CategorieSauvegarde,
                                             QStringLiteral("TSauvegardeBase.Sauvegarder"), erreur,
                                             QStringLiteral("Erreur lors de la sauvegarde automatique"), 1);
    return std::make_shared<TErreur>(erreur);
}

// ---- TTacheBackup ----

TTacheBackup::TTacheBackup(int Minutes, std::shared_ptr<TEnvironnementSauvegarde> Environnement,
                           std::shared_ptr<THorlogeTaches> Horloge)
    : TTacheSuspendable(0, std::move(Environnement), std::move(Horloge)) {
    SetPeriode(TypeDuree(Minutes / 1440.0));
    SetDateDebut(Maintenant() + Periode().Valeur);
    Ajouter(this);
}

TTacheBackup::~TTacheBackup() {
    Retirer(this);
}

void TTacheBackup::SetActif(bool Valeur) {
    if (Valeur) {
        if (!ExtensionZef(FichierBaseSlot0())) return;
        SetDateDebut(Maintenant() + Periode().Valeur);
    }
    SupprimerCopie();
    TTacheSuspendable::SetActif(Valeur);
}

bool TTacheBackup::PeutSauvegarder() {
    return BaseSlot0Courante() && Actif() && !EstSuspendue();
}

void TTacheBackup::SupprimerCopie(const QString& Autre) {
    if (!copie_.isEmpty() && TFile::Existe(copie_)) TFile::Supprimer(copie_);
    if (!Autre.isEmpty() && Autre != copie_ && TFile::Existe(Autre)) TFile::Supprimer(Autre);
    copie_.clear();
}

bool TTacheBackup::CopieRecente(const QString& Fichier, double& DateBase, double& DateCopie,
                                QString& Copie) const {
    DateBase = 0;
    DateCopie = 0;
    try {
        if (!ExtensionZef(Fichier) || !TFile::Existe(Fichier)) return false;
        Copie = ChangerExtension(Fichier, QStringLiteral(".~zef"));
        if (!TFile::Existe(Copie)) return false;
        DateBase = TFile::DateModification(Fichier);
        DateCopie = TFile::DateModification(Copie);
        return DateBase > 0 && DateCopie > DateBase;
    } catch (...) {
        return false;
    }
}

void TTacheBackup::ApresEnregistrementBase(bool EchecEcriture) {
    if (EchecEcriture) OublierCopie();
    if (Actif()) SetActif(true);
}

IResultat TTacheBackup::Sauvegarder() {
    TEnvironnementSauvegarde& env = Environnement();
    try {
        if (!BaseExiste(0) || NumeroBaseCourante() != 0 || env.EnConsultation()) return {};
        TNetBase* base = NetBaseNumero(0);
        if (base == nullptr || !base->EstModifiee()) return {};
        const QString chemin = base->NomFichier();
        const QString copie = ChangerExtension(chemin, QStringLiteral(".~zef"));
        if (copie.compare(chemin, Qt::CaseInsensitive) == 0) return {};
        // The previous copy stays until the new one has replaced it (written beside it, synced,
        // renamed over it): a failed copy leaves the last good one.
        IResultat r;
        {
            Patience patience(env, QStringLiteral("WinTacheBackupEnCours"));
            r = Copier(env, copie);
        }
        if (EstEchec(r)) {
            SignalerEchec(MessageAvecCauses(r), QStringLiteral("Erreur lors de la sauvegarde automatique"));
        } else {
            copie_ = copie;
            echecSignale_ = false;
        }
    } catch (const std::exception& e) {
        SignalerEchec(TexteException(e), QStringLiteral("Exception levée lors de la sauvegarde automatique"));
    }
    return {};
}

void TTacheBackup::SignalerEchec(const QString& Message, const QString& Titre) {
    TJournalEvenements::JournaliserEvenement(CategorieSauvegarde, QStringLiteral("TTacheBackup.CopierBase"),
                                             Message, Titre, 1);
    if (echecSignale_) return;
    echecSignale_ = true;
    Environnement().AfficherMessage(Titre + QStringLiteral(" : ") + Message);
}

// ---- TTacheArchivageZEF ----

TTacheArchivageZEF::TTacheArchivageZEF(int IndexParametres,
                                       std::shared_ptr<TEnvironnementSauvegarde> Environnement,
                                       std::shared_ptr<THorlogeTaches> Horloge)
    : TTacheSuspendable(EvenementTacheArchivage, std::move(Environnement), std::move(Horloge)),
      parametres_(ArchivageAutomatiqueParDefaut()), index_(IndexParametres == 1 ? 1 : 0) {
    Programmer(false);
}

void TTacheArchivageZEF::ActiverPourBase(bool Consultation) {
    SetParametres(InfosBaseCourante().ArchivageAutomatique[std::size_t(index_)], Consultation);
}

void TTacheArchivageZEF::SetParametres(const TypeArchivageAutomatique& Record, bool Inactif) {
    parametres_ =
        Record.Heure > 1440 || Record.NombreArchives == 0 ? ArchivageAutomatiqueParDefaut() : Record;
    Programmer(Inactif);
}

IResultat TTacheArchivageZEF::ModifierParametres(const TypeArchivageAutomatique& Record) {
    if (!Record.Dossier.isEmpty()) Environnement().DossiersAcceptes().Accepter(Record.Dossier);
    TOrdreModifierParametresArchivageSurModele ordre(Record, index_);
    return ordre.Executer();
}

void TTacheArchivageZEF::Programmer(bool Inactif) {
    SetActif(false);
    SetPeriode(TypeDuree(1.0));
    const double maintenant = Maintenant();
    double debut = Minuit(maintenant) + parametres_.Heure / 1440.0;
    if (debut < maintenant) debut += 1.0;
    SetDateDebut(debut);
    SetActif(parametres_.Active && !Inactif && (parametres_.Octet2 & ArchivageQuotidien) != 0 &&
             !Sauvegardables().empty());
    Annoncer();
}

bool TTacheArchivageZEF::PeutSauvegarder() {
    return BaseSlot0Courante() && !EstSuspendue();
}

QString TTacheArchivageZEF::RepertoireParDefaut() const {
    return Environnement().RepertoireArchivageParDefaut();
}

QString TTacheArchivageZEF::Repertoire() const {
    return Environnement().DossierAutorise(parametres_.Dossier, RepertoireParDefaut());
}

// ---- TArchivageBase ----

TArchivageBase::TArchivageBase(TTacheArchivageZEF& Tache) : tache_(Tache) {
    tache_.Ajouter(this);
}

TArchivageBase::~TArchivageBase() {
    tache_.Retirer(this);
}

IResultat TArchivageBase::Archiver(bool /*AOuverture*/, bool DemanderConfirmation) {
    TEnvironnementSauvegarde& env = tache_.Environnement();
    if (!BaseExiste(0) || NumeroBaseCourante() != 0 || env.EnConsultation()) return {};
    const QString base = FichierBaseSlot0();
    if (!ExtensionZef(base)) return {};
    const QString baseNom = QFileInfo(base).completeBaseName();
    const QString dossier = tache_.Repertoire();
    const QString prefixe = QStringLiteral("Erreur TArchivageBase.Archiver : ");
    if (!QFileInfo(dossier).isDir()) {
        if (dossier != QDir::cleanPath(tache_.RepertoireParDefaut()) && DemanderConfirmation &&
            !env.DemanderOuiNon(
                TexteTraduit(QStringLiteral("WinArchivageEtSauvegardeConfirmerCreationRepertoire"), dossier)))
            return {};
        if (!TDirectory::Creer(dossier)) {
            QString message =
                prefixe + QStringLiteral("Impossible de créer le répertoire '%1'.").arg(dossier);
            if (const QString cause = CauseDossierImpossible(dossier); !cause.isEmpty())
                message += u' ' + cause;
            return std::make_shared<TErreur>(message);
        }
    }
    // Two archives of the same minute keep both: the second takes the next free rank.
    const QDateTime moment = JoursVersDateTime(tache_.Horloge().Maintenant());
    int rang = 1;
    QString fichier = QDir(dossier).filePath(NomArchive(baseNom, moment, rang));
    while (QFileInfo::exists(fichier) && rang < 999)
        fichier = QDir(dossier).filePath(NomArchive(baseNom, moment, ++rang));
    if (QFileInfo::exists(fichier))
        return std::make_shared<TErreur>(prefixe + QStringLiteral("'%1' existe déjà.").arg(fichier));
    fichier_ = fichier;
    IResultat copie;
    {
        Patience patience(env, QStringLiteral("WinArchivageArchivageEnCours"));
        copie = Copier(env, fichier_);
    }
    // A failed copy purges nothing: the older archives stay the newest good ones.
    if (EstEchec(copie)) return std::make_shared<TErreur>(prefixe + MessageAvecCauses(copie));
    env.AjouterDossierArchivage(QDir::cleanPath(dossier));
    for (const QString& echec :
         Purger(dossier, baseNom, static_cast<int>(tache_.Parametres().NombreArchives)))
        env.AfficherMessage(
            TexteTraduit(QStringLiteral("WinArchivageEtSauvegardePbSurvenuLorsDestruction"), echec));
    return {};
}

QStringList TArchivageBase::Purger(const QString& Dossier, const QString& BaseNom, int Garder) {
    struct Archive {
        QString Nom;
        QDateTime Moment;
        int Rang;
    };
    std::vector<Archive> archives;
    // Names compared literally: a base name holding wildcard characters matches only itself.
    const QStringList noms = QDir(Dossier).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& nom : noms) {
        Archive a;
        QString base;
        if (AnalyserNomArchive(nom, base, a.Moment, a.Rang) && base == BaseNom) {
            a.Nom = nom;
            archives.push_back(a);
        }
    }
    QStringList echecs;
    if (Garder < 0 || static_cast<int>(archives.size()) <= Garder) return echecs;
    std::sort(archives.begin(), archives.end(), [](const Archive& a, const Archive& b) {
        if (a.Moment != b.Moment) return a.Moment > b.Moment;
        if (a.Rang != b.Rang) return a.Rang > b.Rang;
        return a.Nom > b.Nom;
    });
    for (std::size_t i = std::size_t(Garder); i < archives.size(); ++i) {
        QFile archive(QDir(Dossier).filePath(archives[i].Nom));
        if (!archive.remove()) echecs.append(archives[i].Nom + QStringLiteral(" : ") + archive.errorString());
    }
    return echecs;
}

bool TArchivageBase::ArchiveDuJour(const QString& Dossier, const QString& BaseNom, const QDate& Jour) {
    const QDir dossier(Dossier);
    if (!dossier.exists()) return false;
    for (const QString& nom : dossier.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        QString base;
        QDateTime moment;
        int rang = 0;
        if (AnalyserNomArchive(nom, base, moment, rang) && base == BaseNom && moment.date() == Jour)
            return true;
    }
    return false;
}

void TArchivageBase::ArchiverALOuverture() {
    try {
        const TypeArchivageAutomatique& p = tache_.Parametres();
        if (!tache_.PeutSauvegarder() || !p.Active) return;
        bool archiver = (p.Octet2 & ArchivageAChaqueOuverture) != 0;
        if (!archiver && (p.Octet2 & ArchivageOuvertureSansArchiveDuJour) != 0) {
            const QString baseNom = QFileInfo(FichierBaseSlot0()).completeBaseName();
            const QDate aujourdhui = JoursVersDateTime(tache_.Horloge().Maintenant()).date();
            archiver = !ArchiveDuJour(tache_.Repertoire(), baseNom, aujourdhui);
        }
        if (!archiver) return;
        const IResultat r = Archiver(true, true);
        if (EstEchec(r))
            TJournalEvenements::JournaliserEvenement(
                CategorieArchivage, QStringLiteral("TArchivageBase.Archiver"), r->GetMessage(),
                QStringLiteral("Erreur lors de l'archivage à l'ouverture d'une base ZEF"), 1);
    } catch (const std::exception& e) {
        TJournalEvenements::JournaliserEvenement(
            CategorieArchivage, QStringLiteral("TArchivageBase.Archiver"), TexteException(e),
            QStringLiteral("Exception levée lors de l'archivage à l'ouverture d'une base ZEF"), 1);
    }
}

IResultat TArchivageBase::Sauvegarder() {
    try {
        const IResultat r = Archiver(false, false);
        if (EstEchec(r))
            TJournalEvenements::JournaliserEvenement(
                CategorieArchivage, QStringLiteral("TArchivageBase.Archiver"), r->GetMessage(),
                QStringLiteral("Erreur lors de l'archivage en cours d'exécution ZEF"), 1);
    } catch (const std::exception& e) {
        TJournalEvenements::JournaliserEvenement(
            CategorieArchivage, QStringLiteral("TArchivageBase.Archiver"), TexteException(e),
            QStringLiteral("Exception levée lors de l'archivage en cours d'exécution ZEF"), 1);
    }
    return {};
}

// ---- TTachesApplication ----

TTachesApplication::TTachesApplication(std::shared_ptr<TEnvironnementSauvegarde> Environnement,
                                       std::shared_ptr<THorlogeTaches> Horloge)
    : environnement_(Environnement ? std::move(Environnement) : std::make_shared<TEnvironnementSauvegarde>()),
      precedente_(instanceApplication()) {
    TJournalEvenements::DeclarerCategorieJournal(CategorieSauvegarde, QStringLiteral("Sauvegarde"),
                                                 QStringLiteral("Sauvegarde automatique et copie de secours"),
                                                 0, 0, 1);
    TJournalEvenements::DeclarerCategorieJournal(CategorieArchivage, QStringLiteral("Archivage"),
                                                 QStringLiteral("Archivage automatique"), 0, 0, 1);
    sauvegarde_ = std::make_unique<TTacheSauvegardeZEF>(0, environnement_, Horloge);
    sauvegardeBase_ = std::make_unique<TSauvegardeBase>(*sauvegarde_);
    archivage_ = std::make_unique<TTacheArchivageZEF>(0, environnement_, Horloge);
    archivageBase_ = std::make_unique<TArchivageBase>(*archivage_);
    export_ = std::make_unique<TTacheExportAutoTALISEN>(Horloge);
    backup_ = std::make_unique<TTacheBackup>(15, environnement_, Horloge);
    instanceApplication() = this;
}

TTachesApplication::~TTachesApplication() {
    if (instanceApplication() == this) instanceApplication() = precedente_;
    // Workers leave their tasks before the tasks go.
    sauvegardeBase_.reset();
    archivageBase_.reset();
}

TTachesApplication* TTachesApplication::Instance() {
    return instanceApplication();
}

void TTachesApplication::ActiverPourBase(bool Consultation) {
    sauvegarde_->ActiverPourBase(Consultation);
    archivage_->ActiverPourBase(Consultation);
    if (!Consultation) archivageBase_->ArchiverALOuverture();
    backup_->SetActif(!Consultation);
}

void TTachesApplication::Desactiver() {
    sauvegarde_->SetActif(false);
    archivage_->SetActif(false);
    export_->SetActif(false);
    backup_->SetActif(false);
}

void TTachesApplication::Suspendre(bool Oui) {
    sauvegarde_->Suspendre(Oui);
    archivage_->Suspendre(Oui);
    backup_->Suspendre(Oui);
}

void TTachesApplication::ExecuterTachesEnAttente() {
    sauvegarde_->DeclencherSauvegarde();
    archivage_->DeclencherSauvegarde();
    backup_->DeclencherSauvegarde();
}

// ---- Orders ----

IResultat TOrdreModifierParametresSauvegardeSurModele::Traiter() {
    if (Index() != 0 && Index() != 1) return {};
    Cible().ParametresSauvegarde[std::size_t(Index())] = Modele();
    if (TTachesApplication* app = TTachesApplication::Instance()) {
        TTacheSauvegardeZEF& tache = app->TacheSauvegarde();
        if (tache.IndexParametres() == Index()) {
            tache.SetParametres(Modele(), false);
            tache.Programmer(false);
        }
    }
    return {};
}

void TOrdreModifierParametresSauvegardeSurModele::ApresTraiter() {
    if (marquer_)
        TOrdreParametreInfosBase::ApresTraiter();
    else
        TRequeteReseau::ApresTraiter();
}

IResultat TOrdreModifierParametresSauvegardeCompteur::Traiter() {
    if (Index() == 0 || Index() == 1)
        Cible().ParametresSauvegarde[std::size_t(Index())].Compteur = Compteur();
    return {};
}

void TOrdreModifierParametresSauvegardeCompteur::ApresTraiter() {
    TRequeteReseau::ApresTraiter();
}

IResultat TOrdreModifierParametresArchivageSurModele::Traiter() {
    if (Index() != 0 && Index() != 1) return {};
    Cible().ArchivageAutomatique[std::size_t(Index())] = Modele();
    if (TTachesApplication* app = TTachesApplication::Instance()) {
        TTacheArchivageZEF& tache = app->TacheArchivage();
        if (tache.IndexParametres() == Index()) {
            tache.SetParametres(Modele(), false);
            tache.Programmer(false);
        }
    }
    return {};
}
