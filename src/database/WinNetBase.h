// The program's base: a single-file base holding the school's tables in their fixed order, with the
// open modes of the single-user program, the lock file that tells other stations who has a base open
// for modification, and the checks of the consultation working mode.
//
//   TWinCustomNetBase           the tables of the list, readable layouts, conversion of older bases,
//                               open-state announcements, read and write reports, model hooks
//   TWinNetBaseClientGraphique  the subscriptions of the timetable displays, the user parameters
//   TWinNetBaseVurezudav        open modes, questions when the file is locked or read-only, lock
//                               file "<base>.kzl", post-read checks of the working mode
//
// The subsystems these classes call that live elsewhere (users' bases, backup recovery, scheduled
// tasks, placement engine, per-base preferences, displays, the main window) are reached through
// TServicesBaseProgramme, installed once at start-up; an unset service does nothing, and an unset
// question answers as a base without users would (every check passes). Questions to the user go
// through IDialoguesBase; the default one answers the safe choice (no).
//
// Main thread only.
#pragma once
#include "database/CopieBase.h"
#include "database/FusionBase.h"
#include "database/NetBaseTrans.h"
#include "database/TablesBase.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <memory>
#include <vector>

class TBinaryFormatterWithSize;
class TWinNetBaseClientGraphique;

// ---- The application's working mode (process-wide) ----

enum TypeModeFonctionnement : int {
    MF_Modification = 1, // the default
    MF_Consultation = 2,
};
int ModeFonctionnement();
void AffecterModeFonctionnement(int Mode);

// The application holds a base of slot 0 opened read-only while it was in modification; set when such
// a base opens, cleared when its data are freed.
bool ApplicationBaseEnLectureSeule();

// ---- Questions and messages to the user ----

// The question asked when the base is locked by another station: answered yes, it opens read-only.
struct TConfirmationModeOuverture {
    QString Titre;
    // Each line is indented by three blanks; the station line is left out when no station is known.
    QStringList Lignes;
    QString TexteCaseACocher;
    // For a display that shortens the path to fit its width: the untranslated key's text before it is
    // formatted, and the full path it is formatted with.
    QString MotifLigneChemin;
    QString Chemin;
    QString Poste;
    QDateTime DateFichier;
};

// The file-save dialog of a save under a new name.
struct TDemandeNomFichier {
    QString Titre;
    QString ExtensionParDefaut;
    QString Filtre;
    QString Dossier;
    QString NomPropose;
    // Prompt before overwriting, hide the read-only box, the path must exist, resizable: always set.
    bool ConfirmerEcrasement = true;
    bool CacherLectureSeule = true;
    bool CheminExistant = true;
    bool Redimensionnable = true;
};

class IDialoguesBase {
public:
    virtual ~IDialoguesBase();
    // A yes/no question; true for yes.
    virtual bool Question(const QString& Texte);
    virtual bool ConfirmerModeOuverture(const TConfirmationModeOuverture& Demande);
    virtual void Message(const QString& Titre, const QString& Texte);
    // A result shown as a report (read or write errors).
    virtual void Rapport(const QString& Titre, const IResultat& Resultat);
    // The chosen name in Nom; false when the user cancelled.
    virtual bool DemanderNomFichier(const TDemandeNomFichier& Demande, QString& Nom);
};
// The process-wide dialogues; nullptr restores the default one.
void DefinirDialoguesBase(std::shared_ptr<IDialoguesBase> Dialogues);
IDialoguesBase& DialoguesBase();
// The installed dialogues themselves, so a caller can put them back after replacing them.
std::shared_ptr<IDialoguesBase> DialoguesBaseInstalles();

// ---- Services of other subsystems ----

// What the displays of slot 0 subscribe while a base is open (the course and meeting notifiers and
// their handlers); destroying it unsubscribes them.
class TAbonnementsAffichage {
public:
    virtual ~TAbonnementsAffichage();
};

struct TServicesBaseProgramme {
    // Users' base of a slot and the logged user.
    std::function<void(int Slot)> CreerBaseUtilisateurs;
    std::function<void(int Slot)> LibererBaseUtilisateurs;
    std::function<bool(int Slot)> BaseUtilisateursExiste;     // unset: false
    std::function<void(int Slot)> SignalerDonneesLiberees;    // the slot's data are being freed
    std::function<int()> GenreGroupeUtilisateurLogue;         // unset: 0
    std::function<bool(int Slot)> UtilisateurLogueIdentifie;  // unset: true
    std::function<int(int Slot)> NiveauAccesUtilisateurLogue; // may raise; unset: no check
    // The login of a slot's users' base once its base has been read (modification working mode): the
    // logged user it gives is then checked. Unset: nobody is logged in.
    std::function<void(int Slot)> ConnecterBase;
    // The consultation access of a slot's base (consultation working mode, when consulting is allowed);
    // Illimite when the application opened the base read-only while it was in modification. Unset: none.
    std::function<void(int Slot, bool Illimite)> AccesConsultation;
    // Per-base preferences of a slot.
    std::function<void(int Slot)> InitialiserInfosBase;
    std::function<void(int Slot, const TypeVersion& Version)> AffecterVersionInfosBase;
    std::function<bool(int Slot)> ConsultationAutorisee; // unset: false
    std::function<bool(int Slot)> SauverInfosBase;       // false: failed
    std::function<bool(int Slot)> RestaurerInfosBase;
    // Recovery from the backup copy: the name of the copy when the user chose to open it instead.
    std::function<QString(TNetBase& Base)> ProposerRecuperationBackup;
    // The merge procedures of base maintenance, asked before and after a merge with the merge context
    // (read only); false: refused. Unset: accepted.
    std::function<bool(const TNetParametresFusion& Contexte)> AvantFusionnerAvec;
    std::function<bool(const TNetParametresFusion& Contexte)> ApresFusionnerAvec;
    // The application.
    std::function<void(TNetBase& Base)> EnregistrerFenetrePrincipale; // set only once the window exists
    std::function<void()> DesactiverTachesPlanifiees;
    std::function<void(bool Consultation)> ActiverTachesPlanifiees;
    std::function<void()> RecalculerEtatFonctionnel;
    std::function<void(const QString& NomFichier)> AjouterBaseRecente;
    std::function<QString(int Slot)> NomBaseApplication; // unset: the base's file name
    std::function<bool()> MenuMiseAJourVisible;          // unset: false
    std::function<bool()> AffichageTrace;                // option "netbase.affichageTrace"
    // The backup-copy task after a save of the base (EchecEcriture: the save failed on writing).
    std::function<void(TNetBase& Base, bool EchecEcriture)> ApresEnregistrer;
    // Placement engine.
    std::function<void(int Slot)> PreparerStructuresBase;
    std::function<void(int Slot)> LibererStructuresBase;
    std::function<void()> EmpilerMoteur;
    std::function<void()> DepilerMoteur;
    std::function<bool()> ViolationsApresSauverBase; // false: failed
    std::function<bool()> ViolationsRestaurerInfosBase;
    std::function<bool()> ViolationsApresRestaurerBase;
    // Model.
    std::function<void(TNetBase& Base, const TypeVersion& Version, bool Lecture)> ConvertirVersionAnterieure;
    std::function<void()> MarquerCalculDureeCours;
    std::function<std::unique_ptr<TAbonnementsAffichage>(TWinNetBaseClientGraphique& Base)>
        CreerAbonnementsAffichage;
    // User parameters (".CFG").
    std::function<void()> InitialiserParametresUtilisateur;
    std::function<void(TBinaryFormatterWithSize& Formatter)> LireParametresUtilisateur;
    std::function<void(TBinaryFormatterWithSize& Formatter)> EcrireParametresUtilisateur;
};
void DefinirServicesBaseProgramme(TServicesBaseProgramme Services);
const TServicesBaseProgramme& ServicesBaseProgramme();

// ---- Control file ----

// The control file of the program's bases: ".zef"; saving only the parameters rewrites the PARAM
// section in place; no modification command is appended between saves.
class TWinNetControleBase {
public:
    static QString Extension();
    static constexpr bool ReecritureParametres = false;
    static constexpr bool InterrupteurCommandes = false;
    static void Appliquer(TNetBaseTrans& Base);
};

// With the parameter payload: the per-base preferences of the base's slot.
extern const char* const MessageEcritureParametresConsultation; // "Ecriture paramètres en consultation"
extern const char* const MessageLectureParametres;              // "Erreur de lecture des paramètres"
class TWinNetControleBaseAvecParametres : public TWinNetControleBase {
public:
    // The payload's handlers as the control file runs them: writing refused in the consultation working
    // mode (EExceptionEcritureFichier), a failed reading raised as EExceptionLectureFichier with
    // MessageLectureParametres (an abandoned reading passes as it is). Without a writer the payload
    // read is written back unchanged.
    static TParametresFichierBase Envelopper(TParametresFichierBase Charge);
    // DefinirParametresFichierBase(Envelopper(Charge)).
    static void Installer(TParametresFichierBase Charge);
};

// ---- Work sessions ----

// A session starts only in the modification working mode.
class TWinSessionDeTravail : public TNetSessionDeTravail {
public:
    using TNetSessionDeTravail::TNetSessionDeTravail;
    bool PeutDemarrer() const override;
};

// And only while the base's command switch is off.
class TWinSessionDeTravailVurezudav : public TWinSessionDeTravail {
public:
    using TWinSessionDeTravail::TWinSessionDeTravail;
    bool PeutDemarrer() const override;
};

// ---- Bases ----

class TWinCustomNetBase : public TNetBaseTrans, public IEtapesFusionBase {
public:
    // Session: a TWinSessionDeTravail when empty.
    explicit TWinCustomNetBase(int Numero, TFabriqueSessionDeTravail Session = {});
    ~TWinCustomNetBase() override;

    // The base has been read and not closed since.
    bool EstOuverte() const { return ouverte_; }
    // The table of the list at that position (database/TablesBase.h); nullptr when the base has none.
    TCustomNetDonnee* TableDeListe(int Indice) const;
    // The table the kind code designates (NomTableDeCode); nullptr when none or absent.
    TCustomNetDonnee* TableDeCode(EGenreCodeTable Genre, int Code) const;

    // Save under a new name: the name asked of the user (".zef" added when typed without extension).
    virtual bool DemanderNomFichierEnregistrement(const QString& DossierPropose, QString& Nom, bool& Ecraser);

    IResultat Enregistrer(IProgressionBase* Progression = nullptr) override;
    void InitialiserDonnees() override;
    void LibererDonnees() override;
    void EmpilerCourants() override;
    void DepilerCourants() override;
    // Messages shown while the tables are checked are gathered instead, under one error "Messages sur
    // tables non migrées" added to the verification result when there is one.
    IResultat Verifier(TOptionsVerification* Options) override;

    // Merge steps (FusionnerBases): a refusal of base maintenance's procedures adds its error to the
    // context and is answered.
    IResultat FaireAvantFusionnerAvec(TNetBase& Source, TNetParametresFusion& P) override;
    IResultat FaireApresFusionnerAvec(TNetBase& Source, TNetParametresFusion& P) override;

    // Announced to the base's subscribers (the base as data).
    static int EvenementEtatOuverture(); // a base was read, or closed
    static int EvenementDestruction();   // the base object is being destroyed

protected:
    IResultat FaireAvantSauverBase() override;
    IResultat FaireApresSauverBase() override;
    IResultat FaireAvantRestaurerBase(bool Garder) override;
    IResultat FaireApresRestaurerBase(bool Garder) override;
    void CreerDonnees() override;
    bool VerifierVersionLisible(int Code, EFormatBase Format, QString& Erreur,
                                const TypeVersion& Version) override;
    void AffecterModeOuverture(TypeModeOuvertureFichier Mode) override;
    void AffecterVersionLue(const TypeVersion& Version) override;
    void AjouterAuxBasesRecentes() override;
    void InitialiserBaseVide(bool Annoncer) override;
    IResultat Charger(IProgressionBase* Progression) override;
    bool AvantLecture(bool Lecture) override;
    bool ApresLecture(const TypeVersion& Version, bool Lecture) override;
    void SignalerVersionUlterieure(std::int32_t Raison, const TypeVersion& Version) override;
    void FaireApresFermeture() override;
    void ConvertirVersionAnterieure(const TypeVersion& Version, bool Lecture) override;

    // A report of the read or the save, shown when the trace option asks for it.
    void AfficherRapport(const IResultat& Resultat, bool Abandon);

private:
    friend class TEnregistrementSousProgramme;
    std::vector<TCustomNetDonnee*> tablesListe_;
    bool ouverte_ = false;
    bool verificationAvantLecture_ = false;
};

// The program base's answers to a save under a new name (EnregistrerSous, database/CopieBase.h): the
// base's own file dialog and recent-bases entry; the user-parameter file (".CFG") is written by the
// save itself, and so not copied from the previous name, exactly when the base's own post-read control
// is active.
class TEnregistrementSousProgramme : public IEnregistrementSous {
public:
    explicit TEnregistrementSousProgramme(TWinCustomNetBase& Base) : base_(Base) {}
    bool DemanderNomFichierEnregistrement(const QString& DossierPropose, QString& Nom,
                                          bool& Ecraser) override {
        return base_.DemanderNomFichierEnregistrement(DossierPropose, Nom, Ecraser);
    }
    void AjouterAuxBasesRecentes() override { base_.AjouterAuxBasesRecentes(); }
    bool ParametresUtilisateurActifs() const override { return base_.ControlePostLectureActif(false); }

private:
    TWinCustomNetBase& base_;
};

class TWinNetBaseClientGraphique : public TWinCustomNetBase {
public:
    using TWinCustomNetBase::TWinCustomNetBase;
    ~TWinNetBaseClientGraphique() override;

    // Set while a base is being read, cleared after each load.
    bool EnChargement() const { return chargement_; }
    // The display subscriptions of slot 0 (nullptr when none).
    TAbonnementsAffichage* AbonnementsAffichage() const { return abonnements_.get(); }

protected:
    IResultat FaireApresChargerBase() override;
    bool AvantLecture(bool Lecture) override;
    bool ApresLecture(const TypeVersion& Version, bool Lecture) override;
    void InitialiserParametresUtilisateur() override;
    void LireParametresUtilisateur(TBinaryFormatterWithSize& Formatter,
                                   IProgressionBase* Progression) override;
    void EcrireParametresUtilisateur(TBinaryFormatterWithSize& Formatter) override;

private:
    std::unique_ptr<TAbonnementsAffichage> abonnements_;
    bool chargement_ = false;
};

// The class of every base object of the single-user program.
class TWinNetBaseVurezudav : public TWinNetBaseClientGraphique {
public:
    explicit TWinNetBaseVurezudav(int Numero);
    ~TWinNetBaseVurezudav() override;

    // Closing frees the slot's users' base: a base object opened again makes a new one first.
    void InitialiserDonnees() override;
    void LibererDonnees() override;

    // "<base>.kzl": the base file name with its extension replaced (empty without a file name).
    QString NomFichierVerrou() const;
    // The first line of the lock file, or empty when it cannot be read.
    QString PosteVerrou() const;
    // The name of the lock file this base wrote (empty when none).
    const QString& FichierVerrouEcrit() const { return verrouEcrit_; }
    // The working mode remembered when the base had to be opened read-only (0: none).
    int ModeFonctionnementMemorise() const { return modeMemorise_; }

    // Opening for modification a base whose folder this user cannot write would give a base that can
    // never be saved: it opens read-only (in consultation) and the user is told this message.
    static QString MessageDossierNonInscriptible(const QString& NomFichier);

    // The computer's name as the lock file records it (at most 15 characters; empty when unknown).
    static QString NomPoste();

protected:
    std::vector<TypeModeOuvertureFichier> ModesOuverture() const override;
    void SignalerEchecOuverture(TypeModeOuvertureFichier Mode, TypeModeOuvertureFichier Suivant,
                                const QStringList& Fichiers) override;
    void AffecterModeOuverture(TypeModeOuvertureFichier Mode) override;
    bool ControlePostLectureActif(bool Lecture) const override;
    void ControlePostLecture() override;

    // Nothing on a removable drive; otherwise the lock file written again, never through a symbolic
    // link of that name (refused). Failures are ignored.
    void EcrireFichierVerrou();
    void SupprimerFichierVerrou();
    // The user's answer to opening read-only a base another station holds (Poste: empty when unknown).
    virtual bool ConfirmerModeOuverture(const QString& NomFichier, const QString& Poste);
    virtual bool EstSurLecteurAmovible(const QString& Chemin) const;

private:
    // Raises EExceptionVerrouillageFichier: the file cannot be written (shown first when Afficher).
    [[noreturn]] void RefuserEcriture(const QString& NomFichier, bool Afficher);

    int modeMemorise_ = 0;
    QString verrouEcrit_;
};
