#include "database/NetBase.h"

#include "core/Fichiers.h"
#include "database/ExceptionsNet.h"
#include "database/ParametresBase.h"
#include "database/ResultatsBase.h"
#include "database/ServiceVerifiables.h"
#include "database/Version.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace {

const QString ExtensionControle = QStringLiteral(".zef");

std::vector<TNetBase::TEtapeBase>& EtapesApresCharger() {
    static std::vector<TNetBase::TEtapeBase> etapes;
    return etapes;
}
std::vector<TNetBase::TEtapeBase>& EtapesApresRestaurer() {
    static std::vector<TNetBase::TEtapeBase> etapes;
    return etapes;
}

int IdentifiantEvenement(int indice) {
    static const int ids[3] = {NouvelIdentifiantEvenement(), NouvelIdentifiantEvenement(),
                               NouvelIdentifiantEvenement()};
    return ids[indice];
}

TParametresFichierBase& ParametresFichier() {
    static TParametresFichierBase parametres;
    return parametres;
}

// The base as the verification service sees it.
class TVerifiableBase : public TCustomVerifiable {
public:
    explicit TVerifiableBase(TNetBase& base) : base_(base) {}
    IResultat Verifier(TOptionsVerification* options) override { return base_.Verifier(options); }

private:
    TNetBase& base_;
};

bool EtatValide(int etat) {
    return etat >= 0 && etat < 16;
}

std::uint16_t Bit(int etat) {
    return static_cast<std::uint16_t>(1u << etat);
}

int CodeDe(const IResultat& r) {
    return r && r->EstErreur() ? 1 : 0;
}

} // namespace

void DefinirParametresFichierBase(TParametresFichierBase Parametres) {
    ParametresFichier() = std::move(Parametres);
}

// ---- Work session ----

TNetSessionDeTravail::TNetSessionDeTravail(TNetBase& Base) : base_(Base) {}

TNetSessionDeTravail::~TNetSessionDeTravail() = default;

int TNetSessionDeTravail::EvenementSession() {
    return IdentifiantEvenement(2);
}

void TNetSessionDeTravail::SignalerModification() {
    if (demarree_ || !PeutDemarrer()) return;
    demarree_ = true;
    Notifier(EvenementSession(), &base_);
}

void TNetSessionDeTravail::AnnulerModification() {
    if (!demarree_) return;
    demarree_ = false;
    Notifier(EvenementSession(), &base_);
}

// ---- Construction ----

TNetBase::TNetBase(int Numero, TFabriqueSessionDeTravail Session)
    : numero_(Numero), fabriqueSession_(std::move(Session)),
      verifiable_(std::make_unique<TVerifiableBase>(*this)) {
    version_.Initialiser();
    versionLue_.Initialiser();
    fichiers_.push_back(std::make_unique<TFichierNetBase>(*this, ExtensionControle));
    TSingletonVerifiables::Ajouter(verifiable_.get());
}

TNetBase::~TNetBase() {
    TSingletonVerifiables::Retirer(verifiable_.get());
    // The cells are not told here: they may belong to the part of the object already destroyed
    // (DetruireDonnees tells them while the whole object lives).
    tables_.clear();
    tablesXi_.clear();
    parNom_.clear();
    OublierNomsRetenus();
    donnees_.clear();
    enReconstruction_.clear();
}

int TNetBase::EvenementChargement() {
    return IdentifiantEvenement(0);
}
int TNetBase::EvenementChangementNom() {
    return IdentifiantEvenement(1);
}

void TNetBase::AjouterEtapeApresChargerBase(TEtapeBase Etape) {
    EtapesApresCharger().push_back(std::move(Etape));
}
void TNetBase::AjouterEtapeApresRestaurerBase(TEtapeBase Etape) {
    EtapesApresRestaurer().push_back(std::move(Etape));
}
void TNetBase::EffacerEtapesBase() {
    EtapesApresCharger().clear();
    EtapesApresRestaurer().clear();
}

// ---- States ----

void TNetBase::EntrerEtat(int Etat) {
    if (!EtatValide(Etat) || EstDansEtat(Etat)) return;
    for (TCustomNetTable* t : tables_)
        t->EntrerEtatBase(Etat);
    etats_ |= Bit(Etat);
    if (Etat == EtatBasePreparee)
        for (TEntreeDonnee& e : donnees_)
            e.Objet->AffecterPreparee(true);
}

void TNetBase::QuitterEtat(int Etat) {
    if (!EtatValide(Etat) || !EstDansEtat(Etat)) return;
    etats_ &= static_cast<std::uint16_t>(~Bit(Etat));
    if (Etat == EtatBasePreparee)
        for (TEntreeDonnee& e : donnees_)
            e.Objet->AffecterPreparee(false);
    for (TCustomNetTable* t : tables_)
        t->QuitterEtatBase(Etat);
}

bool TNetBase::EstDansEtat(int Etat) const {
    return EtatValide(Etat) && (etats_ & Bit(Etat)) != 0;
}

// ---- Files ----

TFichierNetBase* TNetBase::FichierParExtension(const QString& Extension) const {
    for (const auto& f : fichiers_)
        if (f->Fichier.Extension().compare(Extension, Qt::CaseInsensitive) == 0) return f.get();
    return nullptr;
}

TFichierNetBase& TNetBase::ObtenirFichier(const QString& Extension, TCustomNetDonnee* Donnee,
                                          const QString& NomClasse) {
    TFichierNetBase* f = Extension.isEmpty() ? &FichierControle() : FichierParExtension(Extension);
    if (f == nullptr) {
        fichiers_.push_back(std::make_unique<TFichierNetBase>(*this, Extension));
        f = fichiers_.back().get();
        if (!nomFichier_.isEmpty()) f->Fichier.AffecterNomFichier(nomFichier_);
    }
    if (Donnee != nullptr) f->Image->AjouterDonnee(*Donnee, NomClasse);
    return *f;
}

QStringList TNetBase::NomsFichiers() const {
    QStringList noms;
    for (const auto& f : fichiers_)
        if (!f->Fichier.NomFichier().isEmpty()) noms << f->Fichier.NomFichier();
    return noms;
}

bool TNetBase::AffecterNomFichier(const QString& Nom) {
    const QString ancien = nomFichier_;
    FichierControle().Fichier.AffecterNomFichier(QFileInfo(Nom).absoluteFilePath(), true);
    for (std::size_t i = 1; i < fichiers_.size(); ++i)
        fichiers_[i]->Fichier.AffecterNomFichier(Nom);
    nomFichier_ = FichierControle().Fichier.NomFichier();
    if (nomFichier_ != ancien) Notifier(EvenementChangementNom(), this);
    return true;
}

void TNetBase::OuvrirFichiers(const std::vector<TypeModeOuvertureFichier>& Modes, bool SaufControle,
                              bool SaufOuverts) {
    IResultat echecs;
    for (std::size_t m = 0; m < Modes.size(); ++m) {
        const TypeModeOuvertureFichier mode = Modes[m];
        const bool creation = EstDansEtat(EtatBaseCreation) || EstDansEtat(EtatBaseCibleEnregistrerSous);
        QStringList echoues, manquants;
        std::vector<TNetFichier*> crees;
        echecs.reset();
        for (std::size_t i = 0; i < fichiers_.size(); ++i) {
            TNetFichier& f = fichiers_[i]->Fichier;
            if ((SaufControle && i == 0) || (SaufOuverts && f.EstOuvert())) continue;
            f.Fermer();
            IResultat r;
            bool cree = false;
            try {
                if (creation) {
                    cree = !f.Existe();
                    r = cree ? f.CreerFichier(mode) : f.Ouvrir(mode);
                } else if (f.Existe()) {
                    r = f.Ouvrir(mode);
                } else if (EstDansEtat(EtatBaseEcriture)) {
                    cree = true;
                    r = f.CreerFichier(mode);
                } else {
                    manquants << f.NomFichier();
                    continue;
                }
            } catch (const EResultat& e) {
                r = e.Resultat() ? e.Resultat() : Erreur(e.message());
            }
            if (r && r->EstErreur()) {
                echoues << f.NomFichier();
                if (!echecs)
                    echecs = r;
                else
                    echecs->AjouterResultat(r);
            } else if (cree) {
                crees.push_back(&f);
            }
        }
        if (!manquants.isEmpty()) TraiterFichiersInaccessibles(manquants);
        if (echoues.isEmpty()) {
            AffecterModeOuverture(mode);
            return;
        }
        FermerFichiers();
        for (TNetFichier* f : crees)
            QFile::remove(f->NomFichier());
        SignalerEchecOuverture(mode, m + 1 < Modes.size() ? Modes[m + 1] : GOF_Aucun, echoues);
    }
    if (echecs) throw EExceptionNet(echecs);
}

void TNetBase::FermerFichiers() {
    for (auto& f : fichiers_)
        f->Fichier.Fermer();
}

std::vector<TypeModeOuvertureFichier> TNetBase::ModesOuverture() const {
    return {GOF_LectureEcriture};
}

void TNetBase::SupprimerFichiers(const QStringList& Noms) {
    // Never one of the base's present files: the list only holds names the base no longer uses.
    QStringList presents;
    for (const QString& n : NomsFichiers())
        presents << CheminComparable(n);
    for (const QString& nom : Noms)
        if (!presents.contains(CheminComparable(nom))) QFile::remove(nom);
}

// ---- Data objects ----

TCustomNetDonnee* TNetBase::InstancierDonnee(const QString& Nom, const TCreateurDonnee& Creer,
                                             const QString& Extension, const QString& NomClasse,
                                             TCelluleDonnee Cellule) {
    if (parNom_.count(Nom) != 0)
        throw std::logic_error("une donnée de ce nom est déjà enregistrée dans la base");
    TEntreeDonnee entree;
    bool nouvelle = false;
    const auto reprise = std::find_if(enReconstruction_.begin(), enReconstruction_.end(),
                                      [&](const TEntreeDonnee& e) { return e.Objet->Nom() == Nom; });
    if (reprise != enReconstruction_.end()) {
        entree.Objet = std::move(reprise->Objet);
        enReconstruction_.erase(reprise);
    } else {
        if (!Creer) return nullptr;
        entree.Objet = Creer();
        if (!entree.Objet) return nullptr;
        if (entree.Objet->Nom() != Nom)
            throw std::logic_error("la donnée créée ne porte pas le nom sous lequel elle est instanciée");
        nouvelle = true;
    }
    entree.Cellule = std::move(Cellule);
    TCustomNetDonnee* donnee = entree.Objet.get();
    donnees_.push_back(std::move(entree));
    parNom_[Nom] = {donnee, dynamic_cast<TNetXi*>(donnee)};
    OublierNomsRetenus();
    if (auto* table = dynamic_cast<TCustomNetTable*>(donnee)) {
        table->AffecterPositionTable(static_cast<int>(tables_.size()));
        tables_.push_back(table);
        if (auto* xi = dynamic_cast<TNetXi*>(table)) tablesXi_.push_back(xi);
    }
    donnee->Abonner(*this, TypeListeEventId::Singleton(TCustomNetDonnee::EvenementApresChargementDonnee()));
    ObtenirFichier(Extension, donnee, NomClasse);
    if (nouvelle) {
        donnee->Initialiser();
        if (EstDansEtat(EtatBasePreparee)) donnee->AffecterPreparee(true);
    }
    donnee->AffecterVersionLue(version_);
    if (parametres_) {
        if (auto* p = dynamic_cast<TNetParametresBase*>(donnee)) p->AffecterDictionnaire(parametres_.get());
        if (nouvelle) {
            if (auto* table = dynamic_cast<TCustomNetTable*>(donnee)) {
                table->CreerXi();
                if (EstChargee()) table->CreerArticlesParDefaut();
            }
        }
    }
    if (donnees_.back().Cellule) donnees_.back().Cellule(donnee);
    return donnee;
}

const TNetBase::TDonneeNommee* TNetBase::Nommee(const QString& Nom) const {
    const QChar* caracteres = Nom.constData();
    const auto adresse =
        std::uint64_t(reinterpret_cast<std::uintptr_t>(caracteres)) ^ std::uint64_t(Nom.size());
    // Two ways per set, the one met last first: constant names lie close together, and a few of them
    // sharing a set must not push one another out at every call.
    TNomRetenu* ensemble = &nomsRetenus_[((adresse * 0x9E3779B97F4A7C15ull) >> 57) * 2];
    for (int voie = 0; voie < 2; ++voie) {
        const TNomRetenu& retenu = ensemble[voie];
        // The characters are compared too: a name built at run time may reuse the address of another.
        if (retenu.Nom != nullptr && retenu.Caracteres == caracteres && retenu.Nom->size() == Nom.size() &&
            std::memcmp(caracteres, retenu.Nom->constData(), std::size_t(Nom.size()) * sizeof(QChar)) == 0) {
            if (voie == 1) std::swap(ensemble[0], ensemble[1]);
            return &ensemble[0].Valeur;
        }
    }
    const auto it = parNom_.find(Nom);
    if (it == parNom_.end()) return nullptr;
    ensemble[1] = ensemble[0];
    ensemble[0] = {&it->first, caracteres, it->second};
    return &it->second;
}

TCustomNetDonnee* TNetBase::DonneeParNom(const QString& Nom) const {
    const TDonneeNommee* d = Nommee(Nom);
    return d == nullptr ? nullptr : d->Donnee;
}

TCustomNetDonnee* TNetBase::DonneeParNom(const QString& Nom) {
    return std::as_const(*this).DonneeParNom(Nom);
}

TCustomNetTable* TNetBase::TableParNom(const QString& Nom) const {
    return dynamic_cast<TCustomNetTable*>(DonneeParNom(Nom));
}

TNetXi* TNetBase::TableXi(const QString& Nom) {
    const TDonneeNommee* d = Nommee(Nom);
    return d == nullptr ? nullptr : d->Xi;
}

bool TNetBase::TraiterEvenement(TObjetAbonnant& Emetteur, int Evenement, void* Donnee) {
    if (collecteNomsLus_ && Evenement == TCustomNetDonnee::EvenementApresChargementDonnee() &&
        Donnee != nullptr)
        nomsLus_ << static_cast<TCustomNetDonnee*>(Donnee)->Nom();
    return TObjetEvent::TraiterEvenement(Emetteur, Evenement, Donnee);
}

void TNetBase::DetruireDonnees() {
    FermerFichiers();
    LibererDonnees();
    AffecterVersion(TypeVersion{}, true);
}

// Every data object leaves the base (and every file but the control file); the control file starts
// again from an empty image.
void TNetBase::AbandonnerDonnees() {
    ++generation_;
    for (TEntreeDonnee& e : donnees_) {
        RetirerObjet(*e.Objet);
        e.Objet->Desabonner(*this);
        if (e.Cellule) e.Cellule(nullptr);
    }
    tables_.clear();
    tablesXi_.clear();
    parNom_.clear();
    OublierNomsRetenus();
    donnees_.clear();
    fichiers_.resize(1);
    FichierControle().Image = std::make_unique<TImageBase>(*this);
}

void TNetBase::ReconstruireDonnees() {
    ++generation_;
    TInfosTables infos;
    for (TCustomNetTable* t : tables_)
        t->SauverInfosDans(infos);
    TImageBase& ancienne = *FichierControle().Image;
    auto image = std::make_unique<TImageBase>(*this);
    image->Parametres = ancienne.Parametres;
    image->SectionsConservees = ancienne.SectionsConservees;
    image->VersionLue = ancienne.VersionLue;
    image->FormatLu = ancienne.FormatLu;
    // Objects of further files keep their file: the new files take the same extensions.
    std::vector<std::unique_ptr<TFichierNetBase>> autres;
    for (std::size_t i = 1; i < fichiers_.size(); ++i)
        autres.push_back(std::move(fichiers_[i]));
    fichiers_.resize(1);
    FichierControle().Image = std::move(image);

    enReconstruction_ = std::move(donnees_);
    donnees_.clear();
    tables_.clear();
    tablesXi_.clear();
    parNom_.clear();
    OublierNomsRetenus();
    try {
        CreerDonnees();
        FaireApresCreerDonnees();
    } catch (...) {
        for (TEntreeDonnee& e : enReconstruction_)
            if (e.Cellule) e.Cellule(nullptr);
        enReconstruction_.clear();
        throw;
    }
    // What the new version no longer has leaves the base.
    for (TEntreeDonnee& e : enReconstruction_) {
        RetirerObjet(*e.Objet);
        e.Objet->Desabonner(*this);
        if (e.Cellule) e.Cellule(nullptr);
    }
    enReconstruction_.clear();
    for (TCustomNetTable* t : tables_)
        t->RestaurerInfosDepuis(infos);
}

// ---- Version ----

void TNetBase::GetVersion(TypeVersion& Version) const {
    VersionProgramme(Version);
}

void TNetBase::AffecterVersion(const TypeVersion& Version, bool CommeLue) {
    const TypeVersion ancienne = version_;
    version_ = Version;
    if (CommeLue) versionLue_ = Version;
    if (ancienne.Egales(version_, 3) && !donnees_.empty()) return;
    const bool zero = version_.EgaleA(0, 0, 0, 0, 3);
    if (zero) {
        AbandonnerDonnees();
        versionLue_.Initialiser();
        return;
    }
    TypeVersion programme;
    GetVersion(programme);
    if (version_.EstInferieure(programme, 3)) EntrerEtat(EtatBaseVersionAnterieure);
    ReconstruireDonnees();
}

// ---- Identification ----

bool TNetBase::VerifierVersionLisible(int Code, EFormatBase Format, QString& Erreur,
                                      const TypeVersion& Version) {
    if (Code != 1 || Format == EFormatBase::Aucun) return false;
    TypeVersion programme;
    GetVersion(programme);
    if (programme.EstInferieure(Version, 3)) Erreur = QStringLiteral("Lecture de base ultérieure impossible");
    return true;
}

void TNetBase::IdentifierFichier(const QString& Nom, EFormatBase& Format, TypeVersion& Version) {
    Format = EFormatBase::Aucun;
    Version.Initialiser();
    int code = 1;
    const QFileInfo info(Nom);
    if (Nom.isEmpty() || !info.exists() || !info.isFile()) {
        code = -3;
    } else {
        QFile fichier(Nom);
        if (!fichier.open(QIODevice::ReadOnly)) {
            code = -2;
        } else {
            // The signature and the version record are at the start of every layout.
            const QByteArray debut = fichier.read(64 * 1024);
            Format = FormatBasePourImage(debut);
            if (Format != EFormatBase::Aucun) {
                code = LireVersionImage(debut, Version);
                if (code != 1) {
                    fichier.seek(0);
                    code = LireVersionImage(fichier.readAll(), Version);
                }
            }
        }
    }
    QString erreur;
    if (!VerifierVersionLisible(code, Format, erreur, Version)) {
        switch (code) {
        case -3:
            erreur = QStringLiteral("Le fichier n'existe pas !");
            break;
        case -2:
            erreur = QStringLiteral("Le fichier est utilisé par un autre processus");
            break;
        default:
            erreur = QStringLiteral("Fichier invalide");
            break;
        }
    }
    if (!erreur.isEmpty()) throw EExceptionNet(Erreur(erreur));
}

QString TNetBase::TexteConversion(const TypeVersion& Cible) const {
    return QStringLiteral("Conversion de la base de %1 en %2")
        .arg(NomVersion(versionLue_, 4), NomVersion(Cible, 4));
}

void TNetBase::PreparerProgression(IProgressionBase* Progression) {
    if (Progression == nullptr) return;
    TypeVersion programme;
    GetVersion(programme);
    if (versionLue_.EstInferieure(programme, 3) || EstDansEtat(EtatBaseVersionAnterieure))
        Progression->Texte(TexteConversion(programme));
    else
        Progression->Texte(QStringLiteral("Lecture de la base %1").arg(nomFichier_));
    Progression->Demarrer(NombreFichiers() + NombreTables());
}

// ---- Opening ----

IResultat TNetBase::Ouvrir(const QString& NomFichier, std::vector<TypeModeOuvertureFichier> Modes,
                           IProgressionBase* Progression) {
    modeOuverture_ = GOF_Aucun;
    EFormatBase format = EFormatBase::Aucun;
    TypeVersion version{};
    IdentifierFichier(NomFichier, format, version);

    bool chargee = false;
    IResultat rapport;
    try {
        AffecterVersion(version, true);
        AffecterNomFichier(NomFichier);
        if (Modes.empty()) Modes = ModesOuverture();
        OuvrirFichiers(Modes, false, false);
        InitialiserDonnees();
        AvantLecture(true);
        PreparerProgression(Progression);
        rapport = Charger(Progression);
        if (ControlePostLectureActif(true)) LireFichierParametresUtilisateur(Progression);
        chargee = true;
        if (Progression) Progression->Terminer();

        TypeVersion programme;
        GetVersion(programme);
        const bool differe = !programme.Egales(versionLue_, 3);
        if (differe) {
            anciensFichiers_ = NomsFichiers();
            FaireAvantConversion(anciensFichiers_);
        }
        AffecterVersion(programme, false);
        if (differe) {
            try {
                OuvrirFichiers({modeOuverture_}, true, false);
            } catch (...) {
                anciensFichiers_.clear();
                throw;
            }
            for (const QString& nom : NomsFichiers())
                anciensFichiers_.removeAll(nom);
        }
        AffecterVersionLue(version_);
        ControlePostLecture();
        ApresLecture(versionLue_, false);
        if (session_) session_->AnnulerModification();
    } catch (const EExceptionAbandonLecture& e) {
        if (Progression && !chargee) Progression->Terminer();
        FermerFichiers();
        Decharger(false);
        FaireApresFermeture();
        if (e.GetRaison() != 6) SignalerVersionUlterieure(e.GetRaison(), version);
        throw;
    } catch (...) {
        if (Progression && !chargee) Progression->Terminer();
        FermerFichiers();
        Decharger(false);
        FaireApresFermeture();
        throw;
    }
    AjouterAuxBasesRecentes();
    return rapport;
}

IResultat TNetBase::Charger(IProgressionBase* Progression) {
    const QString contexte = QStringLiteral("Erreur lecture base");
    IResultat resultat;
    CumulerErreur(FaireAvantChargerBase(), resultat, contexte);
    EntrerEtat(EtatBaseLecture);
    collecteNomsLus_ = true;
    nomsLus_.clear();
    try {
        for (std::size_t i = 0; i < fichiers_.size(); ++i) {
            TFichierNetBase& f = *fichiers_[i];
            // A further file that does not exist yet holds nothing; the control file must exist.
            if (i == 0 || f.Fichier.Existe()) CumulerErreur(f.Fichier.Lire(*f.Image), resultat, contexte);
            if (Progression) Progression->Avancer();
        }
        LireParametresFichier();
    } catch (...) {
        collecteNomsLus_ = false;
        QuitterEtat(EtatBaseLecture);
        throw;
    }
    collecteNomsLus_ = false;
    QuitterEtat(EtatBaseLecture);
    if (!EstDansEtat(EtatBaseRechargement))
        for (TCustomNetTable* t : tables_)
            if (!nomsLus_.contains(t->Nom())) t->CreerArticlesParDefaut();
    CumulerErreur(FaireApresChargerBase(), resultat, contexte);
    EntrerEtat(EtatBaseChargee);
    Notifier(EvenementChargement(), this);
    if (session_) session_->AnnulerModification();
    return resultat;
}

bool TNetBase::ApresLecture(const TypeVersion& Version, bool Lecture) {
    ConvertirVersionAnterieure(Version, Lecture);
    return true;
}

IResultat TNetBase::FaireApresChargerBase() {
    IResultat resultat;
    for (const TEtapeBase& etape : EtapesApresCharger())
        if (IResultat r = etape(*this); r && r->EstErreur()) {
            if (!resultat)
                resultat = r;
            else
                resultat->AjouterResultat(r);
        }
    return resultat;
}

IResultat TNetBase::FaireApresRestaurerBase(bool) {
    IResultat resultat;
    for (const TEtapeBase& etape : EtapesApresRestaurer())
        if (IResultat r = etape(*this); r && r->EstErreur()) {
            if (!resultat)
                resultat = r;
            else
                resultat->AjouterResultat(r);
        }
    return resultat;
}

IResultat TNetBase::RechargerDepuis(const QByteArray& Image) {
    EntrerEtat(EtatBaseRechargement);
    IResultat resultat;
    try {
        EntrerEtat(EtatBaseLecture);
        try {
            resultat = LireImageBase(Image, *FichierControle().Image, nomFichier_);
            LireParametresFichier();
        } catch (...) {
            QuitterEtat(EtatBaseLecture);
            throw;
        }
        QuitterEtat(EtatBaseLecture);
        EntrerEtat(EtatBaseChargee);
        Notifier(EvenementChargement(), this);
    } catch (...) {
        QuitterEtat(EtatBaseRechargement);
        throw;
    }
    QuitterEtat(EtatBaseRechargement);
    return resultat;
}

// ---- Creating ----

void TNetBase::InitialiserBaseVide(bool Annoncer) {
    TypeVersion programme;
    GetVersion(programme);
    AffecterVersion(programme, true);
    try {
        // Nothing of a base this object held before goes into the new one.
        for (auto& f : fichiers_) {
            f->Image->Parametres.clear();
            f->Image->SectionsConservees.clear();
            f->Image->VersionLue = TypeVersion{};
            f->Image->FormatLu = EFormatBase::Aucun;
        }
        InitialiserDonnees();
        if (const auto& initialiser = ParametresFichier().Initialiser) initialiser(*this);
        InitialiserParametresUtilisateur();
        CreerArticlesParDefaut();
        if (Annoncer) {
            EntrerEtat(EtatBaseChargee);
            Notifier(EvenementChargement(), this);
        }
    } catch (...) {
        LibererDonnees();
        throw;
    }
}

void TNetBase::CreerBase(const QString& NomFichier, std::vector<TypeModeOuvertureFichier> Modes,
                         IProgressionBase* Progression) {
    AffecterNomFichier(NomFichier);
    EntrerEtat(EtatBaseCreation);
    try {
        if (Modes.empty()) Modes = ModesOuverture();
        OuvrirFichiers(Modes, false, false);
        if (Progression) {
            Progression->Texte(QStringLiteral("Création de la base %1").arg(nomFichier_));
            Progression->Demarrer(NombreFichiers() + NombreTables());
        }
        EnregistrerEtParametres(nullptr, 1);
        PreparerProgression(Progression);
        InitialiserDonnees();
        AvantLecture(true);
        Charger(Progression);
        if (ControlePostLectureActif(true)) LireFichierParametresUtilisateur(Progression);
        ControlePostLecture();
        ApresLecture(version_, true);
        EnregistrerEtParametres(nullptr, 1);
        AjouterAuxBasesRecentes();
    } catch (...) {
        QuitterEtat(EtatBaseCreation);
        Decharger(false);
        FermerFichiers();
        FaireApresFermeture();
        throw;
    }
    QuitterEtat(EtatBaseCreation);
}

void TNetBase::CreerNouvelleBase(const QString& NomFichier, std::vector<TypeModeOuvertureFichier> Modes,
                                 IProgressionBase* Progression) {
    AffecterNomFichier(NomFichier);
    InitialiserBaseVide(false);
    CreerBase(NomFichier, std::move(Modes), Progression);
}

// ---- Saving ----

void TNetBase::LireParametresFichier() {
    if (const auto& lire = ParametresFichier().Lire) {
        const TImageBase& image = *FichierControle().Image;
        lire(*this, image.Parametres, image.VersionLue);
    }
}

void TNetBase::EcrireParametresFichier() {
    if (const auto& ecrire = ParametresFichier().Ecrire) FichierControle().Image->Parametres = ecrire(*this);
}

std::vector<QByteArray> TNetBase::ConstruireImage(const TFichierNetBase& Fichier, const QString& NomCible) {
    if (&Fichier == &FichierControle()) EcrireParametresFichier();
    IResultat echecs;
    std::vector<QByteArray> pieces = PiecesImageBase(*Fichier.Image, VersionProgramme(), NomCible, echecs);
    RefuserImageEnEchec(echecs);
    return pieces;
}

void TNetBase::RefuserImageEnEchec(const IResultat& Echecs) {
    if (Echecs && Echecs->EstErreur()) {
        auto erreur = std::make_shared<TErreur>(QStringLiteral("Erreur écriture base"));
        erreur->AjouterResultat(Echecs);
        throw EExceptionEcritureFichier(erreur);
    }
}

IResultat TNetBase::EcrireFichiers(IProgressionBase* Progression) {
    const QString contexte = QStringLiteral("Erreur écriture base");
    IResultat resultat;
    if (Progression) Progression->Demarrer(NombreFichiers() + NombreTables());
    try {
        for (auto& f : fichiers_) {
            // The image is built into the new file and checked before that file takes the name: a
            // failed image leaves the file on disk as it was.
            if (f.get() == &FichierControle()) EcrireParametresFichier();
            CumulerErreur(f->Fichier.EcrireEnConstruisant(*f->Image, &TNetBase::RefuserImageEnEchec), resultat,
                          contexte);
            if (Progression) Progression->Avancer();
        }
    } catch (const EExceptionEcritureFichier&) {
        throw;
    } catch (const EResultat& e) {
        throw EExceptionEcritureFichier(e.Resultat() ? e.Resultat() : Erreur(e.message()));
    } catch (const ExceptionZef& e) {
        throw EExceptionEcritureFichier(Erreur(e.message()));
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        throw EExceptionEcritureFichier(Erreur(QString::fromUtf8(e.what())));
    }
    return resultat;
}

IResultat TNetBase::Enregistrer(IProgressionBase* Progression) {
    if (nomFichier_.isEmpty())
        throw EExceptionEcritureFichier(Erreur(QStringLiteral("Erreur écriture base")));
    QuitterEtat(EtatBaseVersionAnterieure);
    if (!anciensFichiers_.isEmpty()) {
        SupprimerFichiers(anciensFichiers_);
        anciensFichiers_.clear();
    }
    EntrerEtat(EtatBaseEcriture);
    IResultat resultat;
    try {
        if (modeOuverture_ != GOF_Aucun) OuvrirFichiers({modeOuverture_}, true, true);
        resultat = EcrireFichiers(Progression);
    } catch (...) {
        QuitterEtat(EtatBaseEcriture);
        throw;
    }
    QuitterEtat(EtatBaseEcriture);
    if (session_) session_->AnnulerModification();
    return resultat;
}

IResultat TNetBase::EnregistrerEtParametres(IProgressionBase* Progression, int Mode) {
    if (Progression) Progression->Texte(QStringLiteral("Enregistrement base en cours"));
    IResultat resultat = Enregistrer(Progression);
    if (Mode == 2 || (Mode == 1 && ControlePostLectureActif(false)))
        EcrireFichierParametresUtilisateur(Progression);
    return resultat;
}

IResultat TNetBase::EnregistrerUneCopieSous(const QString& NomFichier) {
    if (NomFichier.isEmpty()) return Erreur(QStringLiteral("Erreur écriture base"));
    if (!nomFichier_.isEmpty() && CheminComparable(NomFichier) == CheminComparable(nomFichier_))
        return Erreur(QStringLiteral("Appel EnregistrerUneCopieSous avec même fichier que la base source"));
    QString message;
    if (!DisqueUtilisable(NomFichier, &message, false)) return Erreur(message);
    try {
        TNetFichier cible(QString(), FichierControle().Fichier.Extension());
        cible.AffecterNomFichier(QFileInfo(NomFichier).absoluteFilePath(), true);
        // Written as it is built, as a save is: the copy never holds the tables whole in memory.
        EcrireParametresFichier();
        return cible.EcrireEnConstruisant(*FichierControle().Image, &TNetBase::RefuserImageEnEchec);
    } catch (const EResultat& e) {
        return e.Resultat() ? e.Resultat() : Erreur(e.message());
    } catch (const ExceptionZef& e) {
        return Erreur(e.message());
    }
}

QByteArray TNetBase::ImageControle() {
    QByteArray octets;
    for (const QByteArray& piece : ConstruireImage(FichierControle(), nomFichier_))
        octets.append(piece);
    return octets;
}

// ---- Closing ----

void TNetBase::Decharger(bool EcrireParametres, IProgressionBase* Progression) {
    if (EcrireParametres && ControlePostLectureActif(false)) {
        try {
            EcrireFichierParametresUtilisateur(Progression);
        } catch (...) {
            LibererDonnees();
            throw;
        }
    }
    LibererDonnees();
}

void TNetBase::Fermer(bool EcrireParametres) {
    struct Fin {
        TNetBase& b;
        ~Fin() {
            b.FermerFichiers();
            b.FaireApresFermeture();
            for (int e = 0; e < 16; ++e)
                b.QuitterEtat(e);
        }
    } fin{*this};
    Decharger(EcrireParametres);
}

// ---- Per table ----

void TNetBase::InitialiserDonnees() {
    ++generation_;
    parametres_ = std::make_unique<TDictionnaireParametresBase>();
    if (auto* p =
            dynamic_cast<TNetParametresBase*>(DonneeParNom(QString::fromUtf8(TNetParametresBase::NomDonnee))))
        p->AffecterDictionnaire(parametres_.get());
    for (TCustomNetTable* t : tables_)
        t->CreerXi();
    if (session_) session_->AnnulerModification();
}

void TNetBase::LibererDonnees() {
    ++generation_;
    if (EstChargee()) {
        QuitterEtat(EtatBaseChargee);
        Notifier(EvenementChargement(), this);
    }
    if (auto* p =
            dynamic_cast<TNetParametresBase*>(DonneeParNom(QString::fromUtf8(TNetParametresBase::NomDonnee))))
        p->AffecterDictionnaire(nullptr);
    parametres_.reset();
    for (TCustomNetTable* t : tables_)
        t->DetruireXi();
    infosSauvees_.clear();
    sauvee_ = false;
    if (session_) session_->AnnulerModification();
}

void TNetBase::CreerArticlesParDefaut() {
    for (TCustomNetTable* t : tables_)
        t->CreerArticlesParDefaut();
}

void TNetBase::EmpilerCourants() {
    for (TNetXi* t : tablesXi_)
        t->EmpilerCourant();
}

void TNetBase::DepilerCourants() {
    for (TNetXi* t : tablesXi_)
        t->DepilerCourant();
}

// ---- Whole-base state save ----

int TNetBase::SauverBase() {
    if (sauvee_)
        if (const int code = LibererSauvegardeBase(); code != 0) return code;
    int code = CodeDe(FaireAvantSauverBase());
    infosSauvees_.clear();
    for (TCustomNetTable* t : tables_)
        t->SauverInfosDans(infosSauvees_);
    for (TCustomNetTable* t : tables_)
        if (code == 0) code = CodeDe(t->SauvegarderEtat());
    sauvee_ = true;
    if (const int apres = CodeDe(FaireApresSauverBase()); code == 0) code = apres;
    return code;
}

int TNetBase::RestaurerBase(bool GarderSauvegarde) {
    if (!sauvee_) return 0;
    ++generation_;
    int code = CodeDe(FaireAvantRestaurerBase(GarderSauvegarde));
    for (TCustomNetTable* t : tables_)
        if (code == 0) code = CodeDe(t->RestaurerEtat(GarderSauvegarde));
    for (TCustomNetTable* t : tables_)
        t->RestaurerInfosDepuis(infosSauvees_);
    if (!GarderSauvegarde) infosSauvees_.clear();
    sauvee_ = GarderSauvegarde;
    if (const int apres = CodeDe(FaireApresRestaurerBase(GarderSauvegarde)); code == 0) code = apres;
    return code;
}

int TNetBase::LibererSauvegardeBase() {
    if (!sauvee_) return 0;
    int code = CodeDe(FaireAvantLibererSauvegardeBase());
    for (TCustomNetTable* t : tables_)
        if (code == 0) code = CodeDe(t->LibererSauvegarde());
    infosSauvees_.clear();
    sauvee_ = false;
    if (const int apres = CodeDe(FaireApresLibererSauvegardeBase()); code == 0) code = apres;
    return code;
}

// ---- Update bracket ----

bool TNetBase::DebuterMiseAJour() {
    if (miseAJour_) return false;
    miseAJour_ = true;
    return true;
}

void TNetBase::TerminerMiseAJour() {
    miseAJour_ = false;
}

bool TNetBase::TraitementEnCours() const {
    return numero_ != 0;
}

// ---- User parameters ----

QString TNetBase::NomFichierConfiguration() const {
    if (nomFichier_.isEmpty()) return {};
    const QFileInfo info(nomFichier_);
    QString nom = nomFichier_;
    if (!info.suffix().isEmpty()) nom.chop(info.suffix().size() + 1);
    return nom + QStringLiteral(".CFG");
}

void TNetBase::LireFichierParametresUtilisateur(IProgressionBase* Progression) {
    if (EstDansEtat(EtatBaseFusion)) return;
    if (Progression) Progression->Texte(QStringLiteral("Chargement des paramètres utilisateur"));
    const QString nom = NomFichierConfiguration();
    if (nom.isEmpty() || !QFileInfo::exists(nom)) {
        InitialiserParametresUtilisateur();
        return;
    }
    QFile fichier(nom);
    if (!fichier.open(QIODevice::ReadOnly)) return;
    try {
        TBinaryFormatterWithSize formatter(EEncodage::Windows1252, false, &fichier, true);
        LireParametresUtilisateur(formatter, Progression);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        // A damaged parameter file only loses the user's preferences.
    }
}

void TNetBase::EcrireFichierParametresUtilisateur(IProgressionBase* Progression) {
    if (EstDansEtat(EtatBaseFusion)) return;
    if (Progression) Progression->Texte(QStringLiteral("Enregistrement des paramètres utilisateurs"));
    const QString nom = NomFichierConfiguration();
    if (nom.isEmpty() || !DisqueUtilisable(nomFichier_, nullptr, false)) return;
    QSaveFile fichier(nom);
    bool ecrit = fichier.open(QIODevice::WriteOnly);
    if (ecrit) {
        {
            TBinaryFormatterWithSize formatter(EEncodage::Windows1252, false, &fichier, true);
            EcrireParametresUtilisateur(formatter);
        }
        ecrit = fichier.commit();
    }
    if (!ecrit)
        throw EExceptionEcritureFichier(
            Erreur(QStringLiteral("TNetFichier.Ecrire : Erreur sur écriture %1").arg(nom)));
}

// ---- Work session ----

TNetSessionDeTravail& TNetBase::SessionDeTravail() {
    if (!session_) {
        if (fabriqueSession_) session_ = fabriqueSession_(*this);
        if (!session_) session_ = std::make_unique<TNetSessionDeTravail>(*this);
    }
    return *session_;
}

void TNetBase::SignalerModification() {
    SessionDeTravail().SignalerModification();
}

// ---- Verification ----

void TNetBase::TraiterEchecVerification(TOptionsVerification& Options, const IResultat& Resultat) {
    verifiable_->TraiterEchecVerification(Options, Resultat);
}

IResultat TNetBase::Verifier(TOptionsVerification* Options) {
    if (Options == nullptr || !verifiable_->GetVerificationActive()) return {};
    const TEnsembleOptionsVerification options = verifiable_->GetOptions(Options->Groupe) & Options->Options;
    if (options == 0) return {};
    TOptionsVerificationBase verification(*this, Options->Groupe, options);
    IResultat resultat;
    EmpilerCourants();
    struct Fin {
        TNetBase& b;
        ~Fin() { b.DepilerCourants(); }
    } fin{*this};
    CumulerErreur(TraiterAvantVerifier(verification), resultat,
                  QStringLiteral("TNetBase.Verifier : TraiterAvantVerifier"));
    // The tables of the base as the verification starts: a check that changes the data objects does not
    // move the loop onto new ones.
    const std::vector<TCustomNetTable*> tables = tables_;
    const std::uint64_t generation = generation_;
    for (std::size_t i = 0; i < tables.size() && generation == generation_; ++i) {
        const IResultat r = tables[i]->VerifierDonnee(&verification);
        if (r && r->EstErreur()) {
            verification.TablesEnErreur.push_back(static_cast<int>(i));
            CumulerErreur(r, resultat, QStringLiteral("TNetBase.Verifier : Erreur de vérification"));
            if (AOptionVerification(options, OV_ArretSurErreur)) break;
        }
        if (verification.Arret) break;
        if (!AOptionVerification(options, OV_AvecCorrection) && VerificationInterrompue()) break;
    }
    CumulerErreur(TraiterApresVerifier(verification), resultat,
                  QStringLiteral("TNetBase.Verifier : TraiterApresVerifier"));
    if (resultat) TraiterEchecVerification(*Options, resultat);
    return resultat;
}
