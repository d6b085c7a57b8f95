#include "database/CommandeModification.h"

#include "core/BinaryFormatter.h"
#include "database/ParametresBase.h"
#include "database/TableNet.h"

QString MessageDonneeNonTrouvee(const QString& NomClasse) {
    return QStringLiteral("%1.Traiter : FNetDonnee non trouvée").arg(NomClasse);
}

// ---- TCommandeModification ----

TCommandeModification::~TCommandeModification() = default;

void TCommandeModification::AffecterBase(INetBaseTables& Base) {
    recherche_ = [&Base](const QString& nom) { return Base.DonneeParNom(nom); };
}

void TCommandeModification::AffecterRecherche(TRechercheDonnee Recherche) {
    recherche_ = std::move(Recherche);
}

IResultat TCommandeModification::Rejouer(const TRechercheDonnee& Recherche) {
    IResultat resultat = TraiterAvec(Recherche);
    SetResultatTraiter(resultat);
    return resultat;
}

IResultat TCommandeModification::Traiter() {
    return TraiterAvec(recherche_);
}

IResultat TCommandeModification::TraiterAvec(const TRechercheDonnee& Recherche) {
    TCustomNetDonnee* donnee = Recherche ? Recherche(NomDonnee()) : nullptr;
    if (donnee == nullptr) return std::make_shared<TErreur>(MessageDonneeNonTrouvee(NomClasse()));
    return ExecuterSur(*donnee);
}

void TCommandeModification::Ecrire(TBinaryFormatter& Formatter, EFormatCommandes Format) const {
    // The values of a parameter command are written under their registered class names.
    DeclarerCommandesFichier();
    EcrireCommandeFichier(Formatter, Fichier(), Format);
}

QByteArray TCommandeModification::Ecrire(EFormatCommandes Format, EEncodage Encodage) const {
    DeclarerCommandesFichier();
    return EcrireCommandeFichier(Fichier(), Format, Encodage);
}

std::unique_ptr<TCommandeModification>
TCommandeModification::Lire(const QByteArray& Charge, EFormatCommandes Format, EEncodage Encodage) {
    return DepuisFichier(LireCommandeFichier(Charge, Format, Encodage));
}

std::unique_ptr<TCommandeModification>
TCommandeModification::DepuisFichier(std::unique_ptr<TCommandeFichier> Lue) {
    if (!Lue) return nullptr;
    if (auto* article = dynamic_cast<TCommandeFichierArticle*>(Lue.get())) {
        Lue.release();
        return std::make_unique<TCommandeModificationArticle>(
            std::unique_ptr<TCommandeFichierArticle>(article));
    }
    if (auto* parametre = dynamic_cast<TCommandeFichierParametreBase*>(Lue.get())) {
        Lue.release();
        return std::make_unique<TCommandeModificationParametreBase>(
            std::unique_ptr<TCommandeFichierParametreBase>(parametre));
    }
    // The codec creates only the two kinds above.
    throw std::logic_error("commande de modification d'un genre inconnu");
}

// ---- TArticleNetXiSerialise ----

TArticleNetXiSerialise::TArticleNetXiSerialise(TNetXi& Table, std::uint32_t Numero, EGenreModification Genre)
    : base_(&Table.Base()), nomTable_(Table.Nom()) {
    if (Numero != 0) {
        article_ = Table.ArticleSerialise(Numero, Genre);
    } else {
        article_.TailleArticle = static_cast<std::int32_t>(Table.TailleArticle());
    }
}

// ---- TCommandeModificationArticle ----

TCommandeModificationArticle::TCommandeModificationArticle(TNetXi& Table, std::uint32_t Numero,
                                                           EGenreModification Genre)
    : fichier_(std::make_unique<TCommandeFichierArticle>()) {
    const TArticleNetXiSerialise article(Table, Numero, Genre);
    fichier_->NomDonnee = article.NomTable();
    fichier_->Genre = Genre;
    fichier_->Article = article.Article();
}

TCommandeModificationArticle::TCommandeModificationArticle(std::unique_ptr<TCommandeFichierArticle> Lue)
    : fichier_(std::move(Lue)) {
    if (!fichier_) throw std::invalid_argument("commande d'article vide");
}

TCommandeModificationArticle::~TCommandeModificationArticle() = default;

QString TCommandeModificationArticle::NomClasse() const {
    return QStringLiteral("TCommandeModificationArticle");
}

IResultat TCommandeModificationArticle::ExecuterSur(TCustomNetDonnee& Donnee) {
    auto* table = dynamic_cast<TNetXi*>(&Donnee);
    if (table == nullptr) return {};
    return table->ExecuterCommandeModification(*fichier_);
}

// ---- TCommandeModificationParametreBase ----

TCommandeModificationParametreBase::TCommandeModificationParametreBase(
    QString Groupe, std::int32_t Valeur, std::vector<TParametreCommande> Valeurs)
    : fichier_(std::make_unique<TCommandeFichierParametreBase>()) {
    fichier_->NomDonnee = QString::fromLatin1(TNetParametresBase::NomDonnee);
    fichier_->Groupe = std::move(Groupe);
    fichier_->Valeur = Valeur;
    fichier_->Parametres = std::move(Valeurs);
}

TCommandeModificationParametreBase::TCommandeModificationParametreBase(
    std::unique_ptr<TCommandeFichierParametreBase> Lue)
    : fichier_(std::move(Lue)) {
    if (!fichier_) throw std::invalid_argument("commande de paramètres vide");
}

TCommandeModificationParametreBase::~TCommandeModificationParametreBase() = default;

QString TCommandeModificationParametreBase::NomClasse() const {
    return QStringLiteral("TCommandeModificationParametreBase");
}

IResultat TCommandeModificationParametreBase::ExecuterSur(TCustomNetDonnee& Donnee) {
    auto* parametres = dynamic_cast<TNetParametresBase*>(&Donnee);
    if (parametres == nullptr) return {};
    return parametres->ExecuterCommandeModification(*fichier_);
}
