#include "database/WinNetBase.h"

#include "core/Dictionnaire.h"
#include "core/Evenements.h"
#include "core/Textes.h"
#include "database/BasesOuvertes.h"
#include "database/ExceptionsNet.h"
#include "database/FichierBase.h"
#include "database/ResultatsBase.h"
#include "database/Version.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QSysInfo>
#include <unistd.h>

const char* const MessageEcritureParametresConsultation = "Ecriture paramètres en consultation";
const char* const MessageLectureParametres = "Erreur de lecture des paramètres";

namespace {

const QString ExtensionBase = QStringLiteral(".zef");
const QString ExtensionVerrou = QStringLiteral(".kzl");
// Whatever a lock file holds, its station is one short line.
constexpr qint64 TailleMaxVerrou = 4096;
constexpr int LongueurMaxNomPoste = 15; // the system's 16-character buffer
// Shown when the update menu item is hidden.
const QString AdresseWebEditeur = QStringLiteral("site web de l'éditeur");

int& Mode() {
    static int mode = MF_Modification;
    return mode;
}

bool& MarqueLectureSeule() {
    static bool marque = false;
    return marque;
}

TServicesBaseProgramme& Services() {
    static TServicesBaseProgramme services;
    return services;
}

std::shared_ptr<IDialoguesBase>& Dialogues() {
    static std::shared_ptr<IDialoguesBase> dialogues = std::make_shared<IDialoguesBase>();
    return dialogues;
}

int IdentifiantEvenementNetBase(int indice) {
    static const int ids[2] = {NouvelIdentifiantEvenement(), NouvelIdentifiantEvenement()};
    return ids[indice];
}

// Adds the hook's own failure, under the hook's context, to what the base class answered.
void AjouterEchec(bool reussi, const char* echec, IResultat& resultat, const char* contexte) {
    if (!reussi) CumulerErreur(Erreur(QString::fromUtf8(echec)), resultat, QString::fromUtf8(contexte));
}

bool Reussi(const std::function<bool()>& service) {
    return !service || service();
}

bool ExtensionBaseEgale(const QString& nom) {
    return nom.endsWith(ExtensionBase, Qt::CaseInsensitive);
}

// The read-only attribute: the owner may not write (the permission bits, whoever runs the program).
bool AttributLectureSeule(const QString& nom) {
    const QFileInfo info(nom);
    return info.exists() && !(info.permissions() & QFileDevice::WriteOwner);
}

// The folder of the base file (of the file a symbolic link leads to) lets this user make the new
// file a save writes beside the old one and rename it over.
bool DossierInscriptible(const QString& nom) {
    const QFileInfo info(nom);
    const QString reel = info.isSymLink() && !info.canonicalFilePath().isEmpty() ? info.canonicalFilePath()
                                                                                 : info.absoluteFilePath();
    return ::access(QFile::encodeName(QFileInfo(reel).absolutePath()).constData(), W_OK | X_OK) == 0;
}

} // namespace

QString TWinNetBaseVurezudav::MessageDossierNonInscriptible(const QString& Nom) {
    return QStringLiteral(
               "Vous ne possédez pas les droits permettant d'écrire dans le dossier %1 : la base %2 "
               "ne pourrait pas y être enregistrée, elle est ouverte en consultation. Enregistrez-la "
               "sous un autre nom pour la modifier.")
        .arg(QFileInfo(Nom).absolutePath(), Nom);
}

// ---- Working mode ----

int ModeFonctionnement() {
    return Mode();
}

void AffecterModeFonctionnement(int ModeFonctionnement) {
    Mode() = ModeFonctionnement;
}

bool ApplicationBaseEnLectureSeule() {
    return MarqueLectureSeule();
}

// ---- Dialogues ----

IDialoguesBase::~IDialoguesBase() = default;
bool IDialoguesBase::Question(const QString&) {
    return false;
}
bool IDialoguesBase::ConfirmerModeOuverture(const TConfirmationModeOuverture&) {
    return false;
}
void IDialoguesBase::Message(const QString&, const QString&) {}
void IDialoguesBase::Rapport(const QString&, const IResultat&) {}
bool IDialoguesBase::DemanderNomFichier(const TDemandeNomFichier&, QString&) {
    return false;
}

void DefinirDialoguesBase(std::shared_ptr<IDialoguesBase> Dialogues_) {
    Dialogues() = Dialogues_ ? std::move(Dialogues_) : std::make_shared<IDialoguesBase>();
}

IDialoguesBase& DialoguesBase() {
    return *Dialogues();
}

std::shared_ptr<IDialoguesBase> DialoguesBaseInstalles() {
    return Dialogues();
}

namespace {

// Shows nothing of the messages: gathers their texts; every other question goes to the dialogues it
// replaces.
class TDialoguesVerification : public IDialoguesBase {
public:
    explicit TDialoguesVerification(std::shared_ptr<IDialoguesBase> Precedents)
        : precedents_(std::move(Precedents)) {}
    bool Question(const QString& Texte) override { return precedents_->Question(Texte); }
    bool ConfirmerModeOuverture(const TConfirmationModeOuverture& Demande) override {
        return precedents_->ConfirmerModeOuverture(Demande);
    }
    void Message(const QString& /*Titre*/, const QString& Texte) override { Textes << Texte; }
    void Rapport(const QString& Titre, const IResultat& Resultat) override {
        precedents_->Rapport(Titre, Resultat);
    }
    bool DemanderNomFichier(const TDemandeNomFichier& Demande, QString& Nom) override {
        return precedents_->DemanderNomFichier(Demande, Nom);
    }
    QStringList Textes;

private:
    std::shared_ptr<IDialoguesBase> precedents_;
};

} // namespace

// ---- Services ----

TAbonnementsAffichage::~TAbonnementsAffichage() = default;

void DefinirServicesBaseProgramme(TServicesBaseProgramme Services_) {
    Services() = std::move(Services_);
}

const TServicesBaseProgramme& ServicesBaseProgramme() {
    return Services();
}

// ---- Control file ----

QString TWinNetControleBase::Extension() {
    return ExtensionBase;
}

void TWinNetControleBase::Appliquer(TNetBaseTrans& Base) {
    Base.AffecterInterrupteurCommandes(InterrupteurCommandes);
}

TParametresFichierBase TWinNetControleBaseAvecParametres::Envelopper(TParametresFichierBase Charge) {
    TParametresFichierBase p;
    p.Initialiser = Charge.Initialiser;
    p.Ecrire = [ecrire = Charge.Ecrire](TNetBase& Base) {
        if (ModeFonctionnement() == MF_Consultation)
            throw EExceptionEcritureFichier(Erreur(QString::fromUtf8(MessageEcritureParametresConsultation)));
        return ecrire ? ecrire(Base) : Base.FichierControle().Image->Parametres;
    };
    if (Charge.Lire)
        p.Lire = [lire = Charge.Lire](TNetBase& Base, const QByteArray& Octets, const TypeVersion& Version) {
            try {
                lire(Base, Octets, Version);
            } catch (const EExceptionAbandonLecture&) {
                throw;
            } catch (const EExceptionLectureFichier&) {
                throw;
            } catch (const std::bad_alloc&) {
                throw;
            } catch (const std::exception&) {
                throw EExceptionLectureFichier(Erreur(QString::fromUtf8(MessageLectureParametres)));
            }
        };
    return p;
}

void TWinNetControleBaseAvecParametres::Installer(TParametresFichierBase Charge) {
    DefinirParametresFichierBase(Envelopper(std::move(Charge)));
}

// ---- Work sessions ----

bool TWinSessionDeTravail::PeutDemarrer() const {
    return ModeFonctionnement() == MF_Modification;
}

bool TWinSessionDeTravailVurezudav::PeutDemarrer() const {
    if (!TWinSessionDeTravail::PeutDemarrer()) return false;
    const auto* base = dynamic_cast<const TNetBaseTrans*>(&Base());
    return base == nullptr || !base->InterrupteurCommandes();
}

// ---- TWinCustomNetBase ----

TWinCustomNetBase::TWinCustomNetBase(int Numero, TFabriqueSessionDeTravail Session)
    : TNetBaseTrans(Numero, Session ? std::move(Session) : [](TNetBase& b) {
          return std::unique_ptr<TNetSessionDeTravail>(std::make_unique<TWinSessionDeTravail>(b));
      }),
      tablesListe_(ListeTablesBase().size(), nullptr) {
    TWinNetControleBase::Appliquer(*this);
    Verifiable().SetVerificationActive(false);
    if (Numero == 0 && Services().EnregistrerFenetrePrincipale)
        Services().EnregistrerFenetrePrincipale(*this);
    if (Services().DesactiverTachesPlanifiees) Services().DesactiverTachesPlanifiees();
}

TWinCustomNetBase::~TWinCustomNetBase() {
    if (!EstDansEtat(EtatBaseClone) && Services().LibererBaseUtilisateurs)
        Services().LibererBaseUtilisateurs(Numero());
    Notifier(EvenementDestruction(), this);
}

int TWinCustomNetBase::EvenementEtatOuverture() {
    return IdentifiantEvenementNetBase(0);
}
int TWinCustomNetBase::EvenementDestruction() {
    return IdentifiantEvenementNetBase(1);
}

TCustomNetDonnee* TWinCustomNetBase::TableDeListe(int Indice) const {
    if (Indice < 0 || Indice >= int(tablesListe_.size())) return nullptr;
    return tablesListe_[std::size_t(Indice)];
}

TCustomNetDonnee* TWinCustomNetBase::TableDeCode(EGenreCodeTable Genre, int Code) const {
    const QString nom = NomTableDeCode(Genre, Code);
    return nom.isEmpty() ? nullptr : TableDeListe(IndiceTableBase(nom));
}

void TWinCustomNetBase::CreerDonnees() {
    TypeVersion programme;
    GetVersion(programme);
    if (Version().EstInferieure(programme, 4)) EntrerEtat(EtatBaseVersionAnterieure);
    const int slot = Numero();
    // The user tables come from the slot's users' base, and only when it exists.
    const auto utilisateurs = [slot](int indice) {
        const QString nom = QString::fromLatin1(ListeTablesBase()[std::size_t(indice)].Nom);
        if (nom != u"UTILISATEUR" && nom != u"GROUPEUTILISATEURS" && nom != u"AFFECTATIONUTILISATEUR")
            return true;
        return Services().BaseUtilisateursExiste && Services().BaseUtilisateursExiste(slot);
    };
    CreerTablesEnregistrees(*this, Version(), utilisateurs, [this](int indice, TCustomNetDonnee* table) {
        tablesListe_[std::size_t(indice)] = table;
    });
}

bool TWinCustomNetBase::VerifierVersionLisible(int Code, EFormatBase Format, QString& Erreur_,
                                               const TypeVersion& Version_) {
    switch (Format) {
    case EFormatBase::ZEFAvant10:
        Erreur_ = MessageBaseAvant10();
        return true;
    case EFormatBase::ZEF15:
    case EFormatBase::ZEF14:
    case EFormatBase::ZEF10:
        // A later version is not refused here: reading its parameters abandons the read with the
        // reason that selects the message (SignalerVersionUlterieure).
        if (Code == 1) return true;
        break;
    case EFormatBase::Aucun:
        break;
    }
    return TNetBaseTrans::VerifierVersionLisible(Code, Format, Erreur_, Version_);
}

void TWinCustomNetBase::AffecterModeOuverture(TypeModeOuvertureFichier Mode_) {
    TNetBaseTrans::AffecterModeOuverture(Mode_);
    if (Mode_ == GOF_LectureSeule || Numero() != 0) return;
    for (int etat : {EtatBaseCreation, EtatBaseCibleEnregistrerSous, EtatBaseEcriture, EtatBaseChargee,
                     EtatBaseEnregistrementSous})
        if (EstDansEtat(etat)) return;
    if (!Services().ProposerRecuperationBackup) return;
    const QString copie = Services().ProposerRecuperationBackup(*this);
    if (!copie.isEmpty()) throw EExceptionAbandonPourRecuperationBackup(copie, IResultat{});
}

void TWinCustomNetBase::AffecterVersionLue(const TypeVersion& Version_) {
    if (Services().AffecterVersionInfosBase) Services().AffecterVersionInfosBase(Numero(), Version_);
}

bool TWinCustomNetBase::DemanderNomFichierEnregistrement(const QString& DossierPropose, QString& Nom,
                                                         bool& Ecraser) {
    Ecraser = false;
    const QString nomApplication =
        Services().NomBaseApplication ? Services().NomBaseApplication(Numero()) : NomFichier();
    const QFileInfo info(nomApplication);
    TDemandeNomFichier demande;
    demande.Titre = Traduire(QStringLiteral("WinFichier/EnregistrerSous"));
    demande.ExtensionParDefaut = Traduire(QStringLiteral("FicGlobale/DefautExtZeF"));
    demande.Filtre = Traduire(QStringLiteral("EcranPriBases")) + QStringLiteral(" ZEF ") +
                     QStringLiteral(" (*%1)|*%1").arg(ExtensionBase);
    demande.Dossier = DossierPropose.isEmpty() ? info.path() : DossierPropose;
    demande.NomPropose = info.completeBaseName() + ExtensionBase;
    QString choisi;
    if (!DialoguesBase().DemanderNomFichier(demande, choisi)) return false;
    if (QFileInfo(choisi).suffix().isEmpty()) {
        if (choisi.endsWith(u'.')) choisi.chop(1);
        choisi += ExtensionBase;
    }
    Nom = choisi;
    return true;
}

void TWinCustomNetBase::AjouterAuxBasesRecentes() {
    if (Numero() != 0 || !ExtensionBaseEgale(NomFichier())) return;
    if (Services().AjouterBaseRecente) Services().AjouterBaseRecente(NomFichier());
}

void TWinCustomNetBase::InitialiserDonnees() {
    TNetBaseTrans::InitialiserDonnees();
    if (Services().InitialiserInfosBase) Services().InitialiserInfosBase(Numero());
}

void TWinCustomNetBase::InitialiserBaseVide(bool Annoncer) {
    TNetBaseTrans::InitialiserBaseVide(Annoncer);
    if (Services().PreparerStructuresBase) Services().PreparerStructuresBase(NumeroBaseCourante());
}

void TWinCustomNetBase::LibererDonnees() {
    const int slot = Numero();
    if (Services().SignalerDonneesLiberees) Services().SignalerDonneesLiberees(slot);
    if (Services().LibererStructuresBase) Services().LibererStructuresBase(slot);
    TNetBaseTrans::LibererDonnees();
    if (!EstDansEtat(EtatBaseClone) && Services().LibererBaseUtilisateurs)
        Services().LibererBaseUtilisateurs(slot);
}

void TWinCustomNetBase::EmpilerCourants() {
    TNetBaseTrans::EmpilerCourants();
    if (Services().EmpilerMoteur) Services().EmpilerMoteur();
}

void TWinCustomNetBase::DepilerCourants() {
    TNetBaseTrans::DepilerCourants();
    if (Services().DepilerMoteur) Services().DepilerMoteur();
}

void TWinCustomNetBase::AfficherRapport(const IResultat& Resultat, bool Abandon) {
    if (!Services().AffichageTrace || !Services().AffichageTrace()) return;
    if (!Abandon && !(Resultat && Resultat->EstErreur())) return;
    DialoguesBase().Rapport(QStringLiteral("Erreur Base de données"), Resultat);
}

IResultat TWinCustomNetBase::Charger(IProgressionBase* Progression) {
    IResultat resultat;
    try {
        resultat = TNetBaseTrans::Charger(Progression);
    } catch (const EExceptionAbandonLecture& e) {
        AfficherRapport(e.Resultat(), true);
        throw;
    }
    AfficherRapport(resultat, false);
    return resultat;
}

IResultat TWinCustomNetBase::Enregistrer(IProgressionBase* Progression) {
    IResultat resultat;
    try {
        resultat = TNetBaseTrans::Enregistrer(Progression);
    } catch (const EExceptionEcritureFichier& e) {
        if (Services().ApresEnregistrer) Services().ApresEnregistrer(*this, true);
        AfficherRapport(e.Resultat() ? e.Resultat() : Erreur(e.message()), false);
        throw;
    }
    if (Services().ApresEnregistrer) Services().ApresEnregistrer(*this, false);
    AfficherRapport(resultat, false);
    return resultat;
}

IResultat TWinCustomNetBase::FaireAvantSauverBase() {
    IResultat resultat;
    CumulerErreur(TNetBaseTrans::FaireAvantSauverBase(), resultat, QStringLiteral("FaireSurAvantSauverBase"));
    const int slot = Numero();
    AjouterEchec(!Services().SauverInfosBase || Services().SauverInfosBase(slot), "SauverInfosBase", resultat,
                 "FaireSurAvantSauverBase");
    return resultat;
}

IResultat TWinCustomNetBase::FaireApresSauverBase() {
    IResultat resultat;
    CumulerErreur(TNetBaseTrans::FaireApresSauverBase(), resultat, QStringLiteral("FaireSurApresSauverBase"));
    AjouterEchec(Reussi(Services().ViolationsApresSauverBase), "G_Violations.ApresSauverBase", resultat,
                 "FaireSurApresSauverBase");
    return resultat;
}

IResultat TWinCustomNetBase::FaireAvantRestaurerBase(bool Garder) {
    IResultat resultat;
    const char* contexte = "FaireSurAvantRestaurerBase";
    CumulerErreur(TNetBaseTrans::FaireAvantRestaurerBase(Garder), resultat, QString::fromUtf8(contexte));
    const int slot = Numero();
    AjouterEchec(!Services().RestaurerInfosBase || Services().RestaurerInfosBase(slot), "RestaurerInfosBase",
                 resultat, contexte);
    AjouterEchec(Reussi(Services().ViolationsRestaurerInfosBase), "G_Violations.RestaurerInfosBase", resultat,
                 contexte);
    return resultat;
}

IResultat TWinCustomNetBase::FaireApresRestaurerBase(bool Garder) {
    IResultat resultat;
    const char* contexte = "FaireSurApresRestaurerBase";
    CumulerErreur(TNetBaseTrans::FaireApresRestaurerBase(Garder), resultat, QString::fromUtf8(contexte));
    if (Garder)
        AjouterEchec(Reussi(Services().ViolationsApresSauverBase), "G_Violations.ApresSauverBase", resultat,
                     contexte);
    else
        AjouterEchec(Reussi(Services().ViolationsApresRestaurerBase), "G_Violations.ApresRestaurerBase",
                     resultat, contexte);
    return resultat;
}

bool TWinCustomNetBase::AvantLecture(bool Lecture) {
    TNetBaseTrans::AvantLecture(Lecture);
    Publisher().ToutDesabonner();
    QuitterEtat(EtatBaseVersionAnterieure);
    verificationAvantLecture_ = Verifiable().GetVerificationActive();
    Verifiable().SetVerificationActive(false);
    return true;
}

bool TWinCustomNetBase::ApresLecture(const TypeVersion& Version_, bool Lecture) {
    ouverte_ = true;
    ConvertirVersionAnterieure(Version_, Lecture);
    Notifier(EvenementEtatOuverture(), this);
    QuitterEtat(EtatBaseVersionAnterieure);
    if (verificationAvantLecture_) Verifiable().SetVerificationActive(true);
    // The application's save tasks protect the base of slot 0 only.
    if (Services().ActiverTachesPlanifiees && Numero() == 0) {
        bool consultation = false;
        if (Services().NiveauAccesUtilisateurLogue) {
            try {
                consultation = Services().NiveauAccesUtilisateurLogue(Numero()) == 2;
            } catch (const std::exception&) {
                consultation = false;
            }
        }
        Services().ActiverTachesPlanifiees(consultation);
    }
    return true;
}

void TWinCustomNetBase::ConvertirVersionAnterieure(const TypeVersion& Version_, bool Lecture) {
    if (Services().ConvertirVersionAnterieure)
        Services().ConvertirVersionAnterieure(*this, Version_, Lecture);
}

void TWinCustomNetBase::SignalerVersionUlterieure(std::int32_t Raison, const TypeVersion& Version_) {
    QString titre;
    QString texte;
    switch (Raison) {
    case 3:
        titre = Traduire(ModeFonctionnement() == MF_Consultation ? QStringLiteral("WinFichierMAJZefConsult")
                                                                 : QStringLiteral("WinFichierMAJZef"));
        texte = Traduire(QStringLiteral("WinFichierVersionUlterieure")) + u' ' + NomVersion(Version_, 1);
        if (Services().MenuMiseAJourVisible && Services().MenuMiseAJourVisible())
            texte += QStringLiteral(" (%1 > %2)")
                         .arg(Traduire(QStringLiteral("FicMenusAssistance")),
                              Traduire(QStringLiteral("FicMenusMenuTelechargerUneMiseaJour")));
        else
            texte += QStringLiteral(" (%1)").arg(AdresseWebEditeur);
        break;
    case 4:
        texte = Traduire(QStringLiteral("WinFichiMauvaiseVersion"));
        break;
    case 5:
        titre = Traduire(QStringLiteral("WinFichierConsultImpossible"));
        texte = Traduire(QStringLiteral("WinFichierBaseNonConsult"));
        break;
    default:
        texte = Traduire(QStringLiteral("WinFichiChargementImpossible"));
        break;
    }
    DialoguesBase().Message(titre, texte);
}

void TWinCustomNetBase::FaireApresFermeture() {
    TNetBaseTrans::FaireApresFermeture();
    if (!ouverte_) return;
    ouverte_ = false;
    if (Services().DesactiverTachesPlanifiees) Services().DesactiverTachesPlanifiees();
    Notifier(EvenementEtatOuverture(), this);
    SessionDeTravail().AnnulerModification();
}

// ---- TWinNetBaseClientGraphique ----

TWinNetBaseClientGraphique::~TWinNetBaseClientGraphique() = default;

IResultat TWinNetBaseClientGraphique::FaireApresChargerBase() {
    // The model's after-load steps do not stop the opening; their failures stay in the read report.
    IResultat resultat = TWinCustomNetBase::FaireApresChargerBase();
    if (Services().MarquerCalculDureeCours) Services().MarquerCalculDureeCours();
    chargement_ = false;
    return resultat;
}

bool TWinNetBaseClientGraphique::AvantLecture(bool Lecture) {
    chargement_ = true;
    if (Numero() == 0) abonnements_.reset();
    return TWinCustomNetBase::AvantLecture(Lecture);
}

bool TWinNetBaseClientGraphique::ApresLecture(const TypeVersion& Version_, bool Lecture) {
    if (Numero() == 0 && Services().CreerAbonnementsAffichage)
        abonnements_ = Services().CreerAbonnementsAffichage(*this);
    return TWinCustomNetBase::ApresLecture(Version_, Lecture);
}

void TWinNetBaseClientGraphique::InitialiserParametresUtilisateur() {
    if (Services().InitialiserParametresUtilisateur) Services().InitialiserParametresUtilisateur();
}

void TWinNetBaseClientGraphique::LireParametresUtilisateur(TBinaryFormatterWithSize& Formatter,
                                                           IProgressionBase*) {
    if (Services().LireParametresUtilisateur) Services().LireParametresUtilisateur(Formatter);
}

void TWinNetBaseClientGraphique::EcrireParametresUtilisateur(TBinaryFormatterWithSize& Formatter) {
    if (Services().EcrireParametresUtilisateur) Services().EcrireParametresUtilisateur(Formatter);
}

// ---- TWinNetBaseVurezudav ----

TWinNetBaseVurezudav::TWinNetBaseVurezudav(int Numero)
    : TWinNetBaseClientGraphique(Numero, [](TNetBase& b) {
          return std::unique_ptr<TNetSessionDeTravail>(std::make_unique<TWinSessionDeTravailVurezudav>(b));
      }) {
    if (Services().CreerBaseUtilisateurs) Services().CreerBaseUtilisateurs(Numero);
}

TWinNetBaseVurezudav::~TWinNetBaseVurezudav() {
    // A base object dropped while open does not leave its lock file behind.
    SupprimerFichierVerrou();
}

QString TWinNetBaseVurezudav::NomPoste() {
    return QSysInfo::machineHostName().left(LongueurMaxNomPoste);
}

std::vector<TypeModeOuvertureFichier> TWinNetBaseVurezudav::ModesOuverture() const {
    if (EstDansEtat(EtatBaseCreation) || EstDansEtat(EtatBaseCibleEnregistrerSous))
        return {GOF_LectureEcriture};
    const int genre = Services().GenreGroupeUtilisateurLogue ? Services().GenreGroupeUtilisateurLogue() : 0;
    if (ModeFonctionnement() != MF_Consultation && genre != 3) {
        // A base that could never be saved there opens in consultation (said when it is opened).
        if (!NomFichier().isEmpty() && !DossierInscriptible(NomFichier())) return {GOF_LectureSeule};
        return {GOF_LectureEcriture, GOF_LectureSeule};
    }
    return {GOF_LectureSeule};
}

void TWinNetBaseVurezudav::RefuserEcriture(const QString& Nom, bool Afficher) {
    QString texte;
    const QFileInfo info(Nom);
    if (info.exists() && AttributLectureSeule(Nom))
        texte = TraduireFormat(QStringLiteral("WinFichierLectureSeule_S"), {Nom});
    else if (info.exists())
        texte = TraduireFormat(QStringLiteral("WinFichierVerrouille_S"), {Nom});
    else
        texte = QStringLiteral("Vous ne possédez pas les droits permettant d'écrire le fichier %1").arg(Nom);
    if (Afficher) DialoguesBase().Message(QString(), texte);
    throw EExceptionVerrouillageFichier(Erreur(texte));
}

void TWinNetBaseVurezudav::SignalerEchecOuverture(TypeModeOuvertureFichier Mode_,
                                                  TypeModeOuvertureFichier Suivant,
                                                  const QStringList& Fichiers) {
    const QString nom = Fichiers.isEmpty() ? NomFichier() : Fichiers.first();
    if (EstDansEtat(EtatBaseCreation) || EstDansEtat(EtatBaseCibleEnregistrerSous))
        RefuserEcriture(nom, EstDansEtat(EtatBaseCibleEnregistrerSous));
    if (Mode_ == GOF_LectureEcriture && Suivant == GOF_LectureSeule) {
        if (Numero() != 0) return;
        bool oui = false;
        if (AttributLectureSeule(nom))
            oui = DialoguesBase().Question(Traduire(QStringLiteral("WinFichierBaseEnLectureSeule")) + u'\n' +
                                           Traduire(QStringLiteral("WinFichiEccesQuEnModeConsultation")));
        else
            oui = ConfirmerModeOuverture(nom, PosteVerrou());
        if (!oui) throw EExceptionVerrouillageFichier(IResultat{});
        return;
    }
    if (Mode_ == GOF_LectureSeule && Suivant == GOF_Aucun)
        throw EExceptionVerrouillageFichier(
            Erreur(Traduire(QStringLiteral("WinFichier/LaBase")) + u' ' + nom + u' ' +
                   Traduire(QStringLiteral("WinFichier/UtilisationOuvertureImpossible"))));
    throw EExceptionVerrouillageFichier(IResultat{});
}

bool TWinNetBaseVurezudav::ConfirmerModeOuverture(const QString& Nom, const QString& Poste) {
    const QFileInfo info(Nom);
    const QString retrait = QStringLiteral("   ");
    TConfirmationModeOuverture demande;
    demande.Titre = TraduireFormat(QStringLiteral("FicConfirmationModeOuvertureTitre"), {info.fileName()});
    demande.MotifLigneChemin = Traduire(QStringLiteral("FicConfirmationModeOuvertureMessageBase"));
    demande.Chemin = Nom;
    demande.Poste = Poste;
    demande.DateFichier = info.lastModified();
    demande.Lignes << retrait +
                          TraduireFormat(QStringLiteral("FicConfirmationModeOuvertureMessageBase"), {Nom});
    if (!Poste.isEmpty())
        demande.Lignes << retrait + TraduireFormat(QStringLiteral("FicConfirmationModeOuvertureMessagePoste"),
                                                   {Poste});
    const QLocale francais(QLocale::French, QLocale::France);
    demande.Lignes << retrait +
                          TraduireFormat(QStringLiteral("FicConfirmationModeOuvertureDate"),
                                         {francais.toString(demande.DateFichier.date(),
                                                            QStringLiteral("dddd dd MMMM yyyy")),
                                          demande.DateFichier.time().toString(QStringLiteral("hh:mm:ss"))});
    demande.TexteCaseACocher = Traduire(QStringLiteral("FicConfirmationModeOuvertureConfirmation"));
    return DialoguesBase().ConfirmerModeOuverture(demande);
}

void TWinNetBaseVurezudav::AffecterModeOuverture(TypeModeOuvertureFichier Mode_) {
    TWinNetBaseClientGraphique::AffecterModeOuverture(Mode_);
    if (Mode_ == GOF_LectureSeule && Numero() == 0 && ModeFonctionnement() != MF_Consultation) {
        if (!DossierInscriptible(NomFichier()))
            DialoguesBase().Message(QString(), MessageDossierNonInscriptible(NomFichier()));
        MarqueLectureSeule() = true;
        modeMemorise_ = ModeFonctionnement();
        if (Services().RecalculerEtatFonctionnel) Services().RecalculerEtatFonctionnel();
    } else if (Mode_ == GOF_LectureEcriture && ModeFonctionnement() == MF_Modification) {
        EcrireFichierVerrou();
    }
}

bool TWinNetBaseVurezudav::ControlePostLectureActif(bool) const {
    return !EstDansEtat(EtatBaseFusion);
}

void TWinNetBaseVurezudav::ControlePostLecture() {
    const int slot = Numero();
    if (ModeFonctionnement() != MF_Consultation) {
        if (Services().ConnecterBase) Services().ConnecterBase(slot);
        if (Services().UtilisateurLogueIdentifie && !Services().UtilisateurLogueIdentifie(slot))
            throw EExceptionControlePostLecture(IResultat{});
        return;
    }
    const bool autorisee = modeMemorise_ == MF_Modification ||
                           (Services().ConsultationAutorisee && Services().ConsultationAutorisee(slot));
    if (!autorisee)
        throw EExceptionControlePostLecture(Erreur(Traduire(QStringLiteral("WinFichier/PasConsult"))));
    if (Services().AccesConsultation) {
        try {
            Services().AccesConsultation(slot, modeMemorise_ == MF_Modification);
        } catch (const std::exception&) {
            throw EExceptionControlePostLecture(IResultat{});
        }
    }
    if (!Services().NiveauAccesUtilisateurLogue) return;
    int niveau = -1;
    try {
        niveau = Services().NiveauAccesUtilisateurLogue(slot);
    } catch (const std::exception&) {
        throw EExceptionControlePostLecture(IResultat{});
    }
    if (niveau != 2) throw EExceptionControlePostLecture(IResultat{});
}

void TWinNetBaseVurezudav::InitialiserDonnees() {
    const int slot = Numero();
    if (Services().CreerBaseUtilisateurs && Services().BaseUtilisateursExiste &&
        !Services().BaseUtilisateursExiste(slot))
        Services().CreerBaseUtilisateurs(slot);
    TWinNetBaseClientGraphique::InitialiserDonnees();
}

void TWinNetBaseVurezudav::LibererDonnees() {
    TWinNetBaseClientGraphique::LibererDonnees();
    if (Numero() == 0 && MarqueLectureSeule()) {
        if (modeMemorise_ != 0) AffecterModeFonctionnement(modeMemorise_);
        MarqueLectureSeule() = false;
    }
    modeMemorise_ = 0;
    SupprimerFichierVerrou();
}

QString TWinNetBaseVurezudav::NomFichierVerrou() const {
    const QString& base = NomFichier();
    if (base.isEmpty()) return {};
    const QFileInfo info(base);
    QString nom = base;
    if (!info.suffix().isEmpty()) nom.chop(info.suffix().size() + 1);
    return nom + ExtensionVerrou;
}

QString TWinNetBaseVurezudav::PosteVerrou() const {
    QFile fichier(NomFichierVerrou());
    if (fichier.fileName().isEmpty() || QFileInfo(fichier.fileName()).isSymLink() ||
        !fichier.open(QIODevice::ReadOnly))
        return {};
    QByteArray ligne = fichier.read(TailleMaxVerrou);
    const qsizetype fin = ligne.indexOf('\n');
    if (fin >= 0) ligne.truncate(fin);
    if (ligne.endsWith('\r')) ligne.chop(1);
    return DepuisWindows1252(ligne);
}

bool TWinNetBaseVurezudav::EstSurLecteurAmovible(const QString& Chemin) const {
    return DiskState::EstAmovible(Chemin);
}

void TWinNetBaseVurezudav::EcrireFichierVerrou() {
    const QString nom = NomFichierVerrou();
    if (nom.isEmpty() || EstSurLecteurAmovible(NomFichier())) return;
    SupprimerFichierVerrou();
    // Never through a planted link (it would truncate the file it leads to); a lock file half
    // written tells nothing and is not left.
    if (CreerFichierMarqueur(nom, VersWindows1252(NomPoste()) + QByteArrayLiteral("\r\n")))
        verrouEcrit_ = nom;
}

void TWinNetBaseVurezudav::SupprimerFichierVerrou() {
    if (verrouEcrit_.isEmpty()) return;
    // Deleted by its exact name: the lock file this base wrote, nothing else.
    if (QFileInfo(verrouEcrit_).isFile() && !QFileInfo(verrouEcrit_).isSymLink()) QFile::remove(verrouEcrit_);
    verrouEcrit_.clear();
}

// ---- Verification and merge steps ----

IResultat TWinCustomNetBase::Verifier(TOptionsVerification* Options) {
    const std::shared_ptr<IDialoguesBase> precedents = Dialogues();
    const auto collecte = std::make_shared<TDialoguesVerification>(precedents);
    Dialogues() = collecte;
    struct TRetablir {
        std::shared_ptr<IDialoguesBase> Dialogues_;
        ~TRetablir() { Dialogues() = Dialogues_; }
    } retablir{precedents};
    IResultat resultat = TNetBaseTrans::Verifier(Options);
    if (resultat && !collecte->Textes.isEmpty()) {
        auto messages = std::make_shared<TErreur>(QStringLiteral("Messages sur tables non migrées"));
        for (const QString& texte : collecte->Textes)
            messages->AjouterResultat(std::make_shared<TErreur>(texte));
        resultat->AjouterResultat(messages);
    }
    return resultat;
}

IResultat TWinCustomNetBase::FaireAvantFusionnerAvec(TNetBase& /*Source*/, TNetParametresFusion& P) {
    if (!Services().AvantFusionnerAvec || Services().AvantFusionnerAvec(P)) return {};
    P.AjouterErreur(
        std::make_shared<TErreur>(QStringLiteral("TNetBaseZeF.FaireAvantFusionnerAvec : Erreur à remplir")));
    return P.Resultat();
}

IResultat TWinCustomNetBase::FaireApresFusionnerAvec(TNetBase& /*Source*/, TNetParametresFusion& P) {
    if (!Services().ApresFusionnerAvec || Services().ApresFusionnerAvec(P)) return {};
    P.AjouterErreur(
        std::make_shared<TErreur>(QStringLiteral("TNetBaseZeF.FaireApresFusionnerAvec : Erreur à remplir")));
    return P.Resultat();
}
