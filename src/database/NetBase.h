// One school base held in memory: its files, its data objects (tables and parameter objects), its
// version, its base parameters, and the operations that create, open, load, save and close it.
//
// The base owns its data objects; they are created by CreerDonnees (overridden by the layer that knows
// the table list) through InstancierDonnee, which registers each object in the base and in the file
// of its extension (the first file, the control file, unless told otherwise).
//
// Differences from a plain reading of the base rules, on purpose:
// - Tables read older file layouts themselves (TNetXiZEF), so a base opened from an older version
//   does not need its tables rebuilt to move its records over: when the version changes, the data
//   objects that the new version still creates under the same name are kept (with their records) and
//   only the others are dropped or created.
// - A save whose image cannot be built faithfully (a data object reports a serialisation failure)
//   fails: nothing is written, the previous file stays, and the failure is raised to the caller.
// - The base file is replaced through a new file renamed over it (TNetFichier); the user-parameter
//   file likewise.
#pragma once
#include "core/BinaryFormatter.h"
#include "core/ChaineCourte.h"
#include "core/Evenements.h"
#include "core/Resultat.h"
#include "database/FichierBase.h"
#include "database/FormatBase.h"
#include "database/TableNet.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

class TDictionnaireParametresBase;
class TNetBase;

// The PARAM section of the base file belongs to the per-base preferences of the model layer.
struct TParametresFichierBase {
    std::function<QByteArray(TNetBase& Base)> Ecrire; // the PARAM payload to write
    // Reads the payload of the file just read (Version: that file's version); may raise, which fails
    // the opening.
    std::function<void(TNetBase& Base, const QByteArray& Charge, const TypeVersion& Version)> Lire;
    std::function<void(TNetBase& Base)> Initialiser; // a new empty base: defaults
};
// Process-wide (main thread). An empty member leaves that step as it is without it: the PARAM
// payload is kept as opaque bytes and written back unchanged.
void DefinirParametresFichierBase(TParametresFichierBase Parametres);

// The work session of a base: whether the base holds changes not saved yet. It is marked only when it
// may start (PeutDemarrer): never here; the program's sessions decide (working mode, command switch).
// Each change of the mark is announced to the session's subscribers (EvenementSession, the base as
// data).
class TNetSessionDeTravail : public TObjetEvent {
public:
    explicit TNetSessionDeTravail(TNetBase& Base);
    ~TNetSessionDeTravail() override;

    TNetBase& Base() const { return base_; }
    virtual bool PeutDemarrer() const { return false; }
    bool EstDemarree() const { return demarree_; }
    // Marks the session when it is not marked yet and may start.
    void SignalerModification();
    // Unmarks a marked session (a save, a close).
    void AnnulerModification();

    static int EvenementSession();

private:
    TNetBase& base_;
    bool demarree_ = false;
};

using TFabriqueSessionDeTravail = std::function<std::unique_ptr<TNetSessionDeTravail>(TNetBase& Base)>;

// One verification of a base: the indexes of the tables found faulty, in table order.
class TOptionsVerificationBase : public TOptionsVerification {
public:
    TOptionsVerificationBase(TNetBase& Base, std::uint8_t Groupe, TEnsembleOptionsVerification Options)
        : TOptionsVerification(Groupe, Options), Base(Base) {}
    TNetBase& Base;
    std::vector<int> TablesEnErreur;
};

// The progress of a long base operation, as the user interface shows it. Every call is optional.
class IProgressionBase {
public:
    virtual ~IProgressionBase() = default;
    virtual void Texte(const QString& /*texte*/) {}
    virtual void Demarrer(int /*total*/) {}
    virtual void Avancer() {}
    virtual void Terminer() {}
};

// One file of the base and the data objects it holds.
struct TFichierNetBase {
    TFichierNetBase(INetBaseTables& Base, const QString& Extension)
        : Fichier({}, Extension), Image(std::make_unique<TImageBase>(Base)) {}
    TNetFichier Fichier;
    // Replaced (keeping the parameters and the kept sections) when data objects leave the base.
    std::unique_ptr<TImageBase> Image;
};

class TNetBase : public TObjetEvent, public INetBaseTables {
public:
    // The control file has the extension ".zef". The base registers its verifiable with the
    // verification service until it is destroyed. Session: makes the work session on first use
    // (empty: a TNetSessionDeTravail).
    explicit TNetBase(int Numero, TFabriqueSessionDeTravail Session = {});
    ~TNetBase() override;
    TNetBase(const TNetBase&) = delete;
    TNetBase& operator=(const TNetBase&) = delete;

    // The base slot (0 to 3).
    int Numero() const { return numero_; }

    // ---- States ----
    // Entering a state first tells every table (in table order), then sets it; leaving first clears
    // it, then tells every table. Entering a set state or leaving an unset one does nothing. State 7
    // prepares (unprepares) every data object.
    void EntrerEtat(int Etat);
    void QuitterEtat(int Etat);
    bool EstDansEtat(int Etat) const override;
    bool EstChargee() const { return EstDansEtat(EtatBaseChargee); }
    std::uint16_t Etats() const { return etats_; }

    // ---- Files ----
    const QString& NomFichier() const { return nomFichier_; }
    int NombreFichiers() const { return static_cast<int>(fichiers_.size()); }
    TFichierNetBase& Fichier(int Indice) const { return *fichiers_.at(std::size_t(Indice)); }
    TFichierNetBase& FichierControle() const { return *fichiers_.front(); }
    // The file with that extension (compared ignoring case), created when missing (it takes the base's
    // file name when the base has one); the data object, when given, is registered in that file.
    TFichierNetBase& ObtenirFichier(const QString& Extension, TCustomNetDonnee* Donnee = nullptr,
                                    const QString& NomClasse = {});
    TFichierNetBase* FichierParExtension(const QString& Extension) const;
    QStringList NomsFichiers() const;
    // Files that belonged to the base before a conversion, deleted by its next full save.
    const QStringList& AnciensFichiers() const { return anciensFichiers_; }
    void AffecterAnciensFichiers(QStringList Noms) { anciensFichiers_ = std::move(Noms); }
    // The first file takes the full path of the name (and its extension when it has one); each further
    // file takes the name with its own extension. Announces EvenementChangementNom when it changed.
    virtual bool AffecterNomFichier(const QString& Nom);
    TypeModeOuvertureFichier ModeOuverture() const { return modeOuverture_; }

    // ---- Data objects ----
    using TCreateurDonnee = std::function<std::unique_ptr<TCustomNetDonnee>()>;
    // The cell a caller keeps the object in: called with the object when it is registered and with
    // nullptr when it is dropped.
    using TCelluleDonnee = std::function<void(TCustomNetDonnee*)>;
    // Registers the data object named Nom: the one the base already had under that name when the data
    // are being rebuilt for another version (it keeps its records), else a new one from Creer. A null
    // creator (the version has no such object) creates nothing and answers nullptr.
    TCustomNetDonnee* InstancierDonnee(const QString& Nom, const TCreateurDonnee& Creer,
                                       const QString& Extension = {}, const QString& NomClasse = {},
                                       TCelluleDonnee Cellule = {});
    template <class T>
    T* InstancierTable(const QString& Nom, T*& Cellule, std::function<std::unique_ptr<T>()> Creer,
                       const QString& Extension = {}) {
        TCreateurDonnee createur;
        if (Creer) createur = [Creer] { return std::unique_ptr<TCustomNetDonnee>(Creer()); };
        auto* donnee = InstancierDonnee(Nom, createur, Extension, {},
                                        [&Cellule](TCustomNetDonnee* d) { Cellule = static_cast<T*>(d); });
        return static_cast<T*>(donnee);
    }

    int NombreDonnees() const { return static_cast<int>(donnees_.size()); }
    TCustomNetDonnee& Donnee(int Indice) const { return *donnees_.at(std::size_t(Indice)).Objet; }
    TCustomNetDonnee* DonneeParNom(const QString& Nom) const;
    TCustomNetDonnee* DonneeParNom(const QString& Nom) override;
    int NombreTables() const { return static_cast<int>(tables_.size()); }
    TCustomNetTable& Table(int Indice) const { return *tables_.at(std::size_t(Indice)); }
    TCustomNetTable* TableParNom(const QString& Nom) const;
    // The record tables, in table order.
    const std::vector<TNetXi*>& TablesXi() const { return tablesXi_; }
    // Changes whenever the data objects or their Xi tables are replaced (data initialised or freed,
    // objects rebuilt, whole-base restore): what was taken on the old ones no longer applies.
    std::uint64_t GenerationDonnees() const { return generation_; }

    // ---- Version ----
    const TypeVersion& Version() const { return version_; }
    const TypeVersion& VersionLue() const { return versionLue_; }
    // Copies the record into the current version (and the version read when AsRead). When the current
    // version changes on three numbers the data objects are rebuilt for it (see the header).
    void AffecterVersion(const TypeVersion& Version, bool CommeLue);
    // The program's version.
    virtual void GetVersion(TypeVersion& Version) const;

    // ---- Base parameters ----
    // Created by InitialiserDonnees, freed by LibererDonnees (nullptr while closed).
    TDictionnaireParametresBase* ParametresBase() const { return parametres_.get(); }

    // ---- Opening, creating, saving, closing ----
    // Opens and loads a base file. Raises EExceptionNet with "Le fichier n'existe pas !",
    // "Le fichier est utilisé par un autre processus", "Fichier invalide" or "Lecture de base
    // ultérieure impossible" before any data is touched; reading failures come from the file. A failed
    // open leaves the base closed. Answers the non-fatal report of the reading (unknown sections...).
    IResultat Ouvrir(const QString& NomFichier, std::vector<TypeModeOuvertureFichier> Modes = {},
                     IProgressionBase* Progression = nullptr);
    // A new base written at once: AffecterNomFichier, InitialiserBaseVide, CreerBase.
    void CreerNouvelleBase(const QString& NomFichier, std::vector<TypeModeOuvertureFichier> Modes = {},
                           IProgressionBase* Progression = nullptr);
    // Saves every file of the base. A data object that cannot be written faithfully makes the save fail
    // with EExceptionEcritureFichier carrying the failures, and the file is left as it was; a failure
    // on disk raises EExceptionEcritureFichier (the previous file stays too).
    virtual IResultat Enregistrer(IProgressionBase* Progression = nullptr);
    // "Enregistrement base en cours": Enregistrer, then the user parameters when Mode is 2, or 1 and
    // ControlePostLectureActif(false).
    IResultat EnregistrerEtParametres(IProgressionBase* Progression, int Mode);
    // Writes the base into another file without changing the open base (its name, its state, its
    // modification flag). Refuses the base's own file name.
    IResultat EnregistrerUneCopieSous(const QString& NomFichier);
    // Closes the base and drops every data object (their cells are told), leaving an empty base object
    // of version zero. The list of bases calls it before freeing a base.
    void DetruireDonnees();
    // Closes the base: user parameters written when asked, data freed, files closed.
    void Fermer(bool EcrireParametresUtilisateur = false);
    // The data freed (after the user parameters when asked and active).
    virtual void Decharger(bool EcrireParametresUtilisateur, IProgressionBase* Progression = nullptr);

    // Reloads the data from an image of the control file (the test tools): state 10, no default records.
    IResultat RechargerDepuis(const QByteArray& Image);
    // The image of the control file as it would be saved.
    QByteArray ImageControle();

    // ---- Whole-base state save ----
    virtual int SauverBase();
    virtual int RestaurerBase(bool GarderSauvegarde);
    virtual int LibererSauvegardeBase();
    bool EstSauvee() const { return sauvee_; }

    // ---- Per table ----
    virtual void InitialiserDonnees();
    virtual void LibererDonnees();
    virtual void CreerArticlesParDefaut();
    virtual void EmpilerCourants();
    virtual void DepilerCourants();

    // ---- Update bracket ----
    virtual bool DebuterMiseAJour();
    virtual void TerminerMiseAJour();
    bool EnMiseAJour() const { return miseAJour_; }

    // True for a base outside slot 0 (its changes are nobody's display).
    virtual bool TraitementEnCours() const;
    virtual bool TransactionOuverte() const { return false; }

    // ---- User parameters (".CFG") ----
    // The base file name with the extension ".CFG".
    virtual QString NomFichierConfiguration() const;
    // Reads the user parameters when the ".CFG" file exists (failures ignored), otherwise initialises
    // them.
    void LireFichierParametresUtilisateur(IProgressionBase* Progression = nullptr);
    // Writes the ".CFG" file through a new file renamed over the old one, when the drive answers.
    void EcrireFichierParametresUtilisateur(IProgressionBase* Progression = nullptr);

    // ---- The work session ----
    TNetSessionDeTravail& SessionDeTravail();
    // The work session is marked: the base holds changes not saved yet.
    bool EstModifiee() const { return session_ && session_->EstDemarree(); }
    void SignalerModification() override;

    // ---- Verification ----
    // The base's verification switch and options (registered with the verification service).
    TCustomVerifiable& Verifiable() { return *verifiable_; }
    // Nothing without options, while the verification is off, or when the options kept for the kind
    // asked, masked by those asked, leave nothing. Otherwise every table's check runs, in table order
    // (the current records kept around it); a failure names the table's index in the options'
    // TablesEnErreur and ends the run with OV_ArretSurErreur; without OV_AvecCorrection the run also
    // stops when VerificationInterrompue answers true. Errors are gathered under "TNetBase.Verifier :
    // Erreur de vérification" and switch the verification off (TraiterEchecVerification).
    virtual IResultat Verifier(TOptionsVerification* Options);

    int NumeroSlot() const override { return numero_; }

    // ---- INetBaseTables ----
    TPublisherStd* PublisherTables() override { return nullptr; }
    TNetXi* TableXi(const QString& Nom) override;

    // Events announced to the base's subscribers (the base as data).
    static int EvenementChargement();    // the base was loaded or unloaded
    static int EvenementChangementNom(); // the file name changed

    // Steps of other subsystems run after each load and after each whole-base restore, in the order
    // they were added (process-wide; main thread).
    using TEtapeBase = std::function<IResultat(TNetBase&)>;
    static void AjouterEtapeApresChargerBase(TEtapeBase Etape);
    static void AjouterEtapeApresRestaurerBase(TEtapeBase Etape);
    static void EffacerEtapesBase();

protected:
    // ---- Hooks (empty or neutral here) ----
    virtual IResultat FaireAvantChargerBase() { return {}; }
    // Runs the steps added by AjouterEtapeApresChargerBase.
    virtual IResultat FaireApresChargerBase();
    virtual IResultat FaireAvantSauverBase() { return {}; }
    virtual IResultat FaireApresSauverBase() { return {}; }
    virtual IResultat FaireAvantRestaurerBase(bool /*Garder*/) { return {}; }
    // Runs the steps added by AjouterEtapeApresRestaurerBase.
    virtual IResultat FaireApresRestaurerBase(bool Garder);
    virtual IResultat FaireAvantLibererSauvegardeBase() { return {}; }
    virtual IResultat FaireApresLibererSauvegardeBase() { return {}; }
    // Creates the data objects for the current version (through InstancierDonnee).
    virtual void CreerDonnees() {}
    virtual void FaireApresCreerDonnees() {}
    // Whether the file of this identification can be read; true when decided (with or without an
    // error). Refuses a version later than the program's on three numbers.
    virtual bool VerifierVersionLisible(int Code, EFormatBase Format, QString& Erreur,
                                        const TypeVersion& Version);
    virtual std::vector<TypeModeOuvertureFichier> ModesOuverture() const;
    virtual void AffecterModeOuverture(TypeModeOuvertureFichier Mode) { modeOuverture_ = Mode; }
    // A mode failed for these files (Suivant: the mode tried next, GOF_Aucun when none); may raise to
    // end the opening.
    virtual void SignalerEchecOuverture(TypeModeOuvertureFichier /*Mode*/,
                                        TypeModeOuvertureFichier /*Suivant*/,
                                        const QStringList& /*Fichiers*/) {}
    virtual void TraiterFichiersInaccessibles(const QStringList& /*Fichiers*/) {}
    virtual bool ControlePostLectureActif(bool /*Lecture*/) const { return false; }
    // Raises EExceptionControlePostLecture to refuse a base after it was read.
    virtual void ControlePostLecture() {}
    // "Conversion de la base de %s en %s".
    virtual QString TexteConversion(const TypeVersion& Cible) const;
    virtual void AffecterVersionLue(const TypeVersion& /*Version*/) {}
    virtual void FaireAvantConversion(const QStringList& /*AnciensFichiers*/) {}
    // Converts a base read from an older version, in memory (after every read, with the version read).
    virtual void ConvertirVersionAnterieure(const TypeVersion& /*Version*/, bool /*Lecture*/) {}
    // The version read and the current version, the tables applying their creation parameters.
    virtual void InitialiserBaseVide(bool Annoncer);
    virtual void CreerBase(const QString& NomFichier, std::vector<TypeModeOuvertureFichier> Modes,
                           IProgressionBase* Progression);
    virtual IResultat Charger(IProgressionBase* Progression);
    virtual bool AvantLecture(bool /*Lecture*/) { return true; }
    // Runs ConvertirVersionAnterieure.
    virtual bool ApresLecture(const TypeVersion& Version, bool Lecture);
    virtual void SignalerVersionUlterieure(std::int32_t /*Raison*/, const TypeVersion& /*Version*/) {}
    virtual void FaireApresFermeture() {}
    virtual void SupprimerFichiers(const QStringList& Noms);
    virtual void AjouterAuxBasesRecentes() {}
    virtual void InitialiserParametresUtilisateur() {}
    virtual void LireParametresUtilisateur(TBinaryFormatterWithSize& /*Formatter*/,
                                           IProgressionBase* /*Progression*/) {}
    virtual void EcrireParametresUtilisateur(TBinaryFormatterWithSize& /*Formatter*/) {}
    // An object is about to leave the base.
    virtual void RetirerObjet(TCustomNetDonnee& /*Donnee*/) {}
    // Around a verification; their errors are gathered with the tables'.
    virtual IResultat TraiterAvantVerifier(TOptionsVerificationBase& /*Options*/) { return {}; }
    virtual IResultat TraiterApresVerifier(TOptionsVerificationBase& /*Options*/) { return {}; }
    // Errors were found: the verification is switched off.
    virtual void TraiterEchecVerification(TOptionsVerification& Options, const IResultat& Resultat);
    // Whether a verification gives way to the user between two tables (user input waiting); never here.
    virtual bool VerificationInterrompue() const { return false; }

    bool TraiterEvenement(TObjetAbonnant& Emetteur, int Evenement, void* Donnee) override;

private:
    struct TEntreeDonnee {
        std::unique_ptr<TCustomNetDonnee> Objet;
        TCelluleDonnee Cellule;
    };

    // Opens the files in the first mode of the list that opens them all (the control file excepted
    // with SaufControle, the files already open with SaufOuverts). Raises EExceptionNet with the
    // failures of the last mode when none does.
    void OuvrirFichiers(const std::vector<TypeModeOuvertureFichier>& Modes, bool SaufControle,
                        bool SaufOuverts);
    void FermerFichiers();
    void IdentifierFichier(const QString& Nom, EFormatBase& Format, TypeVersion& Version);
    void PreparerProgression(IProgressionBase* Progression);
    void AbandonnerDonnees();
    void ReconstruireDonnees();
    IResultat EcrireFichiers(IProgressionBase* Progression);
    // The file's image as pieces written one after the other (no copy of the whole image).
    std::vector<QByteArray> ConstruireImage(const TFichierNetBase& Fichier, const QString& NomCible);
    // Raises EExceptionEcritureFichier when an image's serialisation failures hold an error.
    static void RefuserImageEnEchec(const IResultat& Echecs);
    // The PARAM payload handed to the per-base preferences (read) or taken from them (write).
    void LireParametresFichier();
    void EcrireParametresFichier();

    int numero_;
    QString nomFichier_;
    std::vector<std::unique_ptr<TFichierNetBase>> fichiers_;
    std::vector<TEntreeDonnee> donnees_;
    // By name, with the object's record-table side found once: the read rules of the tables look
    // their referenced tables up by name for every record they read.
    struct TDonneeNommee {
        TCustomNetDonnee* Donnee = nullptr;
        TNetXi* Xi = nullptr;
    };
    std::unordered_map<QString, TDonneeNommee> parNom_;
    // The names asked last, by the address of their characters: the rules and accessors pass the same
    // constant names again and again, so a hit costs one comparison of the characters instead of a
    // hash of the name and a walk of its bucket. Every change of parNom_ empties it.
    struct TNomRetenu {
        const QString* Nom = nullptr; // the key in parNom_
        const QChar* Caracteres = nullptr;
        TDonneeNommee Valeur;
    };
    mutable std::array<TNomRetenu, 256> nomsRetenus_{}; // 128 sets of two
    const TDonneeNommee* Nommee(const QString& Nom) const;
    void OublierNomsRetenus() { nomsRetenus_.fill(TNomRetenu{}); }
    std::vector<TCustomNetTable*> tables_;
    std::vector<TNetXi*> tablesXi_;
    // Objects kept aside while the data are rebuilt for another version.
    std::vector<TEntreeDonnee> enReconstruction_;
    TypeVersion version_{};
    TypeVersion versionLue_{};
    std::uint16_t etats_ = 0;
    TypeModeOuvertureFichier modeOuverture_ = GOF_Aucun;
    std::unique_ptr<TDictionnaireParametresBase> parametres_;
    TInfosTables infosSauvees_;
    bool sauvee_ = false;
    QStringList anciensFichiers_;
    bool miseAJour_ = false;
    TFabriqueSessionDeTravail fabriqueSession_;
    std::unique_ptr<TNetSessionDeTravail> session_;
    std::unique_ptr<TCustomVerifiable> verifiable_;
    // The names of the data objects read by the Charger in progress.
    bool collecteNomsLus_ = false;
    QStringList nomsLus_;
    std::uint64_t generation_ = 0;
};
