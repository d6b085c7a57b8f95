// The three tasks that protect the base of slot 0 against loss, and the orders that change their
// settings in the base's information record.
//
// - The automatic save (TTacheSauvegardeZEF + TSauvegardeBase): at regular times of the day, a copy
//   of the base into "<base>.tmp" (marker "<base>_sem" while it is written).
// - The backup copy (TTacheBackup): every 15 minutes, when the base has unsaved changes, a copy
//   "<base>.~zef" next to the base, which the next opening offers to recover.
// - The archive (TTacheArchivageZEF + TArchivageBase): once a day and optionally at opening, a dated
//   copy "<base>_ddmmyyyy_hhhmm.arch" into the archive folder, keeping the newest few of this base.
//
// Every copy goes through the base-copy routine, which writes the open base into another file without
// changing it. The save is recorded as done (DateDerniere) only once its copy succeeded, and that
// record does not mark the base as modified. Copy failures are written to the event journal and
// answered, never ignored.
//
// Folders named inside a base file are never written to or purged unless this machine's user chose
// them: such a folder counts only when it is the per-user default or in the per-user list of accepted
// folders (TDossiersAcceptes); otherwise the environment is asked, and without a yes the per-user
// default folder is used. Windows drive paths, network shares and relative paths count as unset.
//
// The application (TTachesApplication) creates the four tasks, activates them when a base is opened
// in slot 0, deactivates them when it is closed, and suspends them around long computations.
//
// Main thread only.
#pragma once
#include "database/NetBase.h"
#include "database/TachesPlanifiees.h"
#include "model/ecole/CustomOrdres_Parametres.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <memory>

class QSettings;

// Announced (the task as data) when the save task or the archive task changes state.
extern const int EvenementTacheSauvegarde;
extern const int EvenementTacheArchivage;

// ---- What the tasks need of the program ----

// The per-user list of folders that this machine's user chose for the tasks.
class TDossiersAcceptes {
public:
    // Kept under "TachesPlanifiees/DossiersAcceptes" of the settings (not owned).
    explicit TDossiersAcceptes(QSettings& Reglages) : reglages_(Reglages) {}
    bool EstAccepte(const QString& Dossier) const;
    // Adds the folder (cleaned) when it is usable (see DossierUtilisable); true when it is accepted.
    bool Accepter(const QString& Dossier);
    QStringList Dossiers() const;

private:
    QSettings& reglages_;
};

// A folder this system can use as given: absolute, not a Windows drive path nor a network share.
bool DossierUtilisable(const QString& Dossier);

// The program's side of the tasks. Every member has a working default; tests and the user interface
// override what they need.
class TEnvironnementSauvegarde {
public:
    // Empty: the user's settings (QSettings of the application).
    explicit TEnvironnementSauvegarde(std::shared_ptr<QSettings> Reglages = {});
    virtual ~TEnvironnementSauvegarde();

    // The logged user may only consult. Default false.
    virtual bool EnConsultation() const;
    // Writes a copy of the current base into Fichier (EnregistrerCopieBase, no confirmation).
    virtual IResultat CopierBase(const QString& Fichier);
    // A Yes/No question; default no.
    virtual bool DemanderOuiNon(const QString& Question);
    // A folder found in a base file is not among the accepted ones: may the tasks use it? Default no.
    virtual bool AccepterDossier(const QString& Dossier);
    // A message for the user; default a warning on the Qt message log.
    virtual void AfficherMessage(const QString& Texte);
    // The progress window of the program's active window; nullptr when there is none.
    virtual IProgressionBase* Progression();
    // Records an archive folder with the global data (the list of archive folders of the user).
    virtual void AjouterDossierArchivage(const QString& Dossier);
    // The per-user default folders of the saves and of the archives.
    virtual QString RepertoireSauvegardeParDefaut() const;
    virtual QString RepertoireArchivageParDefaut() const;
    // The folder is on a removable drive.
    virtual bool EstSurLecteurAmovible(const QString& Dossier) const;

    TDossiersAcceptes& DossiersAcceptes() { return dossiers_; }
    // The folder to use for a folder read from a base: the folder itself (cleaned) when it is the
    // default or accepted (AccepterDossier may accept it now), else Defaut.
    QString DossierAutorise(const QString& Dossier, const QString& Defaut);

private:
    std::shared_ptr<QSettings> reglages_;
    TDossiersAcceptes dossiers_;
};

// ---- Tasks ----

// A save task that can be suspended (a counter, never below 0) and announces its changes.
class TTacheSuspendable : public TTacheSauvegarde, public TObjetAbonnant {
public:
    // Oui adds a level; otherwise one level is lifted when there is one.
    void Suspendre(bool Oui);
    bool EstSuspendue() const { return suspension_ > 0; }
    int Suspension() const { return suspension_; }
    // Only when suspended: lifts one level, runs the pending save (if any), suspends again (also when
    // that raised).
    void DeclencherSauvegarde() override;
    // Announces when the state changed.
    void SetActif(bool Valeur) override;
    TEnvironnementSauvegarde& Environnement() const { return *environnement_; }

protected:
    // Evenement 0: no announcement.
    TTacheSuspendable(int Evenement, std::shared_ptr<TEnvironnementSauvegarde> Environnement,
                      std::shared_ptr<THorlogeTaches> Horloge);
    void Annoncer();
    // Base of slot 0 open and current.
    static bool BaseSlot0Courante();

private:
    std::shared_ptr<TEnvironnementSauvegarde> environnement_;
    int evenement_;
    int suspension_ = 0;
};

class TTacheSauvegardeZEF : public TTacheSuspendable {
public:
    TTacheSauvegardeZEF(int IndexParametres, std::shared_ptr<TEnvironnementSauvegarde> Environnement = {},
                        std::shared_ptr<THorlogeTaches> Horloge = {});

    const TypeParametresSauvegarde& Parametres() const { return parametres_; }
    int IndexParametres() const { return index_; }
    bool EchecRepertoire() const { return echecRepertoire_; }
    void SetEchecRepertoire(bool Valeur) { echecRepertoire_ = Valeur; }

    // Applies the record of index IndexParametres of the current base's information record.
    void ActiverPourBase(bool Consultation);
    // Keeps the record (the defaults when NombreCopies is above 2000), then Programmer(Inactif).
    void SetParametres(const TypeParametresSauvegarde& Record, bool Inactif);
    // The user's new settings: the folder becomes an accepted one, then the order runs (the base is
    // marked modified). Answers the order's result.
    IResultat ModifierParametres(const TypeParametresSauvegarde& Record);
    // Records a finished automatic save (DateDerniere, Compteur) through the order, without marking
    // the base modified.
    IResultat EnregistrerSauvegarde(const TypeParametresSauvegarde& Record);
    // Deactivates; period one day / NombreCopies (24 when below 1); runs counted from Compteur; start at
    // the first boundary midnight + k periods after DateDerniere; active when Active, not Inactif and
    // the worker is registered; announces.
    void Programmer(bool Inactif);

    // Slot 0 open and current, the task active and not suspended.
    bool PeutSauvegarder() override;
    // A failed save leaves the task active (the next interval tries again); the report is shown for
    // the first failure only, until a save succeeds (OublierEchec).
    void TraiterErreurSauvegarde(const IResultat& Erreur) override;
    bool EchecSignale() const { return echecSignale_; }
    void OublierEchec() { echecSignale_ = false; }
    int PeriodeEnHeures() const;
    int PeriodeEnMinutes() const;
    // The record's folder when IndexParametres is 1 and it is set (and allowed), else the base file's
    // folder; the per-user default folder instead when that is on a removable drive.
    QString Repertoire() const;
    // "<base>.tmp" in this program (FichierUnique); otherwise "<base>_SAUV<k>.tmp" with k the next of
    // 1..NombreCopies (stored in the task and the base when Avancer).
    QString NomFichier(bool Avancer);
    // The rank of the next rotating copy: Compteur + 1, back to 1 after NombreCopies.
    int RangSuivant() const;
    bool FichierUnique() const { return index_ == 0; }
    // Active; Heures and Minutes of the period; "1 heure 30 minutes".
    bool DureeEntreSauvegardes(int& Heures, int& Minutes, QString& Texte) const;

private:
    TypeParametresSauvegarde parametres_;
    int index_;
    bool echecRepertoire_ = false;
    bool echecSignale_ = false;
};

// The worker of the automatic save.
class TSauvegardeBase : public ISauvegardable {
public:
    // Registers itself with the task (and leaves it when destroyed).
    explicit TSauvegardeBase(TTacheSauvegardeZEF& Tache);
    ~TSauvegardeBase() override;
    TTacheSauvegardeZEF& Tache() const { return tache_; }
    // The path of the last save.
    const QString& Fichier() const { return fichier_; }
    // Folder, marker, copy, then the save recorded. Failures (folder, marker, copy, exception) are
    // written to the journal ("Svg") with the system's cause and answered; the task shows its report
    // once and tries again at its next interval. The marker "<copy>_sem" is never written through a
    // symbolic link (refused).
    IResultat Sauvegarder() override;

private:
    TTacheSauvegardeZEF& tache_;
    QString fichier_;
};

class TTacheBackup : public TTacheSuspendable, public ISauvegardable {
public:
    // Period Minutes; first run one period from now.
    explicit TTacheBackup(int Minutes, std::shared_ptr<TEnvironnementSauvegarde> Environnement = {},
                          std::shared_ptr<THorlogeTaches> Horloge = {});
    ~TTacheBackup() override;

    const QString& Copie() const { return copie_; }
    // True with a base whose file is not ".zef": nothing at all. True otherwise restarts the period.
    // Both delete the current copy.
    void SetActif(bool Valeur) override;
    bool PeutSauvegarder() override;
    // Deletes the current copy (and Autre when given, different and existing); forgets it.
    void SupprimerCopie(const QString& Autre = {});
    void OublierCopie() { copie_.clear(); }
    // Fichier ".zef" exists and so does its ".~zef" copy, which is later than it.
    bool CopieRecente(const QString& Fichier, double& DateBase, double& DateCopie, QString& Copie) const;
    // After the base of slot 0 was saved: when the save failed on writing the copy is kept; an active
    // task restarts (its copy deleted).
    void ApresEnregistrementBase(bool EchecEcriture);
    // The copy itself (CopierBase), replacing the previous copy only once complete. Always nil: a
    // failure keeps the previous copy, is journalled with its cause and shown to the user once (until
    // a copy succeeds).
    IResultat Sauvegarder() override;

private:
    void SignalerEchec(const QString& Message, const QString& Titre);
    QString copie_;
    bool echecSignale_ = false;
};

class TTacheArchivageZEF : public TTacheSuspendable {
public:
    TTacheArchivageZEF(int IndexParametres, std::shared_ptr<TEnvironnementSauvegarde> Environnement = {},
                       std::shared_ptr<THorlogeTaches> Horloge = {});

    const TypeArchivageAutomatique& Parametres() const { return parametres_; }
    int IndexParametres() const { return index_; }
    void ActiverPourBase(bool Consultation);
    // Keeps the record (the defaults when Heure is above 1440 or NombreArchives is 0), then Programmer.
    void SetParametres(const TypeArchivageAutomatique& Record, bool Inactif);
    IResultat ModifierParametres(const TypeArchivageAutomatique& Record);
    // Deactivates; one day; start today at Heure (tomorrow when past); active when Active, not
    // Inactif, daily archiving chosen and the worker registered; announces.
    void Programmer(bool Inactif);
    // Slot 0 open and current, not suspended.
    bool PeutSauvegarder() override;
    QString RepertoireParDefaut() const;
    // The record's folder when allowed, else the default.
    QString Repertoire() const;

private:
    TypeArchivageAutomatique parametres_;
    int index_;
};

// Options of the archive (TypeArchivageAutomatique::Octet2).
constexpr std::uint8_t ArchivageAChaqueOuverture = 1;
constexpr std::uint8_t ArchivageQuotidien = 2;
constexpr std::uint8_t ArchivageOuvertureSansArchiveDuJour = 4;

class TArchivageBase : public ISauvegardable {
public:
    explicit TArchivageBase(TTacheArchivageZEF& Tache);
    ~TArchivageBase() override;
    TTacheArchivageZEF& Tache() const { return tache_; }
    const QString& Fichier() const { return fichier_; }

    // Copies the base into a new archive of the folder, then purges the oldest archives of this base.
    // Nothing for another slot, a consultation user or a base whose file is not ".zef". A missing
    // folder other than the default is created only after a yes when DemanderConfirmation. Answers
    // the failure (folder, copy).
    IResultat Archiver(bool AOuverture, bool DemanderConfirmation);
    // At opening for modification: archives when allowed, active, and the options ask for it.
    void ArchiverALOuverture();
    // Archiver(false, false); failures journalled ("Arch"); always nil.
    IResultat Sauvegarder() override;
    // Deletes the archives of BaseNom in Dossier beyond the newest Garder; the names it could not
    // delete, each followed by " : " and the system's cause.
    static QStringList Purger(const QString& Dossier, const QString& BaseNom, int Garder);
    // An archive of BaseNom dated Jour is in Dossier.
    static bool ArchiveDuJour(const QString& Dossier, const QString& BaseNom, const QDate& Jour);

private:
    TTacheArchivageZEF& tache_;
    QString fichier_;
};

// "<BaseNom>_ddmmyyyy_hhhmm.arch"; from Rang 2 on, "_<Rang>" before ".arch" (two archives of one
// minute).
QString NomArchive(const QString& BaseNom, const QDateTime& Moment, int Rang = 1);
// Reads a name written by NomArchive: extension ".arch" (any case), then the stamp pattern
// "_[0-3][0-9][0-1][0-9][1-9][0-9][0-9][0-9]_[0-2][0-9]h[0-5][0-9]" (optionally followed by "_<Rang>")
// forming a valid date and time, after a base name of at least one character.
bool AnalyserNomArchive(const QString& Nom, QString& BaseNom, QDateTime& Moment, int& Rang);
// The path with its extension (from its last dot) replaced.
QString ChangerExtension(const QString& Chemin, const QString& Extension);

// ---- The application's tasks ----

class TTachesApplication {
public:
    // The save task and its worker, the archive task and its worker, the export task and the backup
    // task (15 minutes), all inactive; declares the journal categories "Svg" and "Arch". The last one
    // created is the application's (Instance).
    explicit TTachesApplication(std::shared_ptr<TEnvironnementSauvegarde> Environnement = {},
                                std::shared_ptr<THorlogeTaches> Horloge = {});
    ~TTachesApplication();
    TTachesApplication(const TTachesApplication&) = delete;
    TTachesApplication& operator=(const TTachesApplication&) = delete;

    static TTachesApplication* Instance();

    TTacheSauvegardeZEF& TacheSauvegarde() { return *sauvegarde_; }
    TSauvegardeBase& SauvegardeBase() { return *sauvegardeBase_; }
    TTacheArchivageZEF& TacheArchivage() { return *archivage_; }
    TArchivageBase& ArchivageBase() { return *archivageBase_; }
    TTacheExportAutoTALISEN& TacheExport() { return *export_; }
    TTacheBackup& TacheBackup() { return *backup_; }
    TEnvironnementSauvegarde& Environnement() { return *environnement_; }

    // A base was opened in slot 0: save and archive tasks for it, archive at opening (not in
    // consultation), backup task active unless in consultation.
    void ActiverPourBase(bool Consultation);
    // The base of slot 0 was closed or replaced: every task inactive (the backup copy deleted).
    void Desactiver();
    // Around long computations (Oui: one more level; otherwise one less).
    void Suspendre(bool Oui);
    // At safe points of a long computation: the saves waiting for their retry run now.
    void ExecuterTachesEnAttente();

private:
    std::shared_ptr<TEnvironnementSauvegarde> environnement_;
    std::unique_ptr<TTacheSauvegardeZEF> sauvegarde_;
    std::unique_ptr<TSauvegardeBase> sauvegardeBase_;
    std::unique_ptr<TTacheArchivageZEF> archivage_;
    std::unique_ptr<TArchivageBase> archivageBase_;
    std::unique_ptr<TTacheExportAutoTALISEN> export_;
    std::unique_ptr<TTacheBackup> backup_;
    TTachesApplication* precedente_;
};

// ---- Orders ----

class TCustomOrdreModifierParametresSauvegardeSurModele : public TOrdreParametreInfosBase {
public:
    const TypeParametresSauvegarde& Modele() const { return modele_; }
    int Index() const { return index_; }
    // False selects record 0.
    bool EcrireInfoBaseClientServeur() const { return index_ != 0; }

protected:
    TCustomOrdreModifierParametresSauvegardeSurModele(const TypeParametresSauvegarde& Record, int Index)
        : modele_(Record), index_(Index) {}

private:
    TypeParametresSauvegarde modele_;
    int index_;
};

// Copies the record into record Index (0 or 1) of the current base, then applies it to the
// application's save task when that task uses this index. Marquer false: the base is not marked
// modified (the record of a finished automatic save).
class TOrdreModifierParametresSauvegardeSurModele : public TCustomOrdreModifierParametresSauvegardeSurModele {
public:
    TOrdreModifierParametresSauvegardeSurModele(const TypeParametresSauvegarde& Record, int Index,
                                                bool Marquer = true)
        : TCustomOrdreModifierParametresSauvegardeSurModele(Record, Index), marquer_(Marquer) {}

protected:
    IResultat Traiter() override;
    void ApresTraiter() override;

private:
    bool marquer_;
};

class TCustomOrdreModifierParametresSauvegardeCompteur : public TOrdreParametreInfosBase {
public:
    std::int32_t Compteur() const { return compteur_; }
    int Index() const { return index_; }
    bool EcrireInfoBaseClientServeur() const { return index_ != 0; }

protected:
    TCustomOrdreModifierParametresSauvegardeCompteur(std::int32_t Compteur, int Index)
        : compteur_(Compteur), index_(Index) {}

private:
    std::int32_t compteur_;
    int index_;
};

// Stores the counter of the rotating copies into record Index (0 or 1); the base is not marked
// modified (the task advances it by itself).
class TOrdreModifierParametresSauvegardeCompteur : public TCustomOrdreModifierParametresSauvegardeCompteur {
public:
    TOrdreModifierParametresSauvegardeCompteur(std::int32_t Compteur, int Index)
        : TCustomOrdreModifierParametresSauvegardeCompteur(Compteur, Index) {}

protected:
    IResultat Traiter() override;
    void ApresTraiter() override;
};

class TCustomOrdreModifierParametresArchivageSurModele : public TOrdreParametreInfosBase {
public:
    const TypeArchivageAutomatique& Modele() const { return modele_; }
    int Index() const { return index_; }
    bool EcrireInfoBaseClientServeur() const { return index_ != 0; }

protected:
    TCustomOrdreModifierParametresArchivageSurModele(const TypeArchivageAutomatique& Record, int Index)
        : modele_(Record), index_(Index) {}

private:
    TypeArchivageAutomatique modele_;
    int index_;
};

// Copies the record into record Index of the current base, then applies it to the application's
// archive task when that task uses this index.
class TOrdreModifierParametresArchivageSurModele : public TCustomOrdreModifierParametresArchivageSurModele {
public:
    TOrdreModifierParametresArchivageSurModele(const TypeArchivageAutomatique& Record, int Index)
        : TCustomOrdreModifierParametresArchivageSurModele(Record, Index) {}

protected:
    IResultat Traiter() override;
};
