#include "database/TableNet.h"

#include "database/ExceptionsNet.h"
#include "database/ResultatsBase.h"

#include "core/MemoireFraiche.h"

#include <QtCore/QBuffer>
#include <QtCore/QIODevice>
#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <memory>

namespace {

QString MessageException(const std::exception& e) {
    if (const auto* z = dynamic_cast<const ExceptionZef*>(&e)) return z->message();
    return QString::fromUtf8(e.what());
}

// Every message of a result and of its descendants, for a one-line report.
QString TexteComplet(const IResultat& r) {
    if (!r) return {};
    QStringList lignes{r->GetMessage()};
    for (const IResultat& s : r->TousLesResultats())
        lignes << s->GetMessage();
    return lignes.join(QStringLiteral(" - "));
}

// The memory buffer behind a formatter, when its stream is exactly a QBuffer (a subclass may change
// how bytes move, so it keeps the plain path).
QBuffer* TamponMemoire(TBinaryFormatter& formatter) {
    QIODevice* flux = formatter.GetFlux();
    if (flux == nullptr || flux->metaObject() != &QBuffer::staticMetaObject || !flux->isOpen())
        return nullptr;
    return static_cast<QBuffer*>(flux);
}

// The next `taille` bytes of a memory stream, consumed in place: the address stays valid while the
// buffer is not written. Null when the stream is not a readable memory buffer holding them all.
const char* ConsommerTamponMemoire(TBinaryFormatter& formatter, qint64 taille) {
    QBuffer* tampon = TamponMemoire(formatter);
    if (tampon == nullptr || !tampon->isReadable() || taille <= 0) return nullptr;
    const QByteArray& octets = tampon->data();
    const qint64 debut = tampon->pos();
    if (debut < 0 || debut > octets.size() || taille > octets.size() - debut) return nullptr;
    if (!tampon->seek(debut + taille)) return nullptr;
    return octets.constData() + debut;
}

// Room for a section at the end of a formatter's memory buffer, to be filled in place. Until it is
// validated the buffer goes back to what it held, so that a section abandoned half-way leaves nothing
// behind, as one built aside and never written would.
class SectionEnPlace {
public:
    SectionEnPlace(TBinaryFormatter& formatter, qsizetype taille) {
        QBuffer* tampon = TamponMemoire(formatter);
        if (tampon == nullptr || !tampon->isWritable() || taille <= 0) return;
        QByteArray& octets = tampon->buffer();
        if (tampon->pos() != octets.size()) return;
        debut_ = octets.size();
        octets.reserve(debut_ + taille); // one allocation of the final size
        octets.resize(debut_ + taille);
        PreparerMemoireFraiche(octets.data() + debut_, std::size_t(taille));
        if (!tampon->seek(debut_ + taille)) {
            octets.resize(debut_);
            return;
        }
        tampon_ = tampon;
    }
    ~SectionEnPlace() {
        if (tampon_ == nullptr) return;
        tampon_->buffer().resize(debut_);
        tampon_->seek(debut_);
    }
    SectionEnPlace(const SectionEnPlace&) = delete;
    SectionEnPlace& operator=(const SectionEnPlace&) = delete;

    bool Active() const { return tampon_ != nullptr; }
    char* Debut() { return tampon_->buffer().data() + debut_; }
    void Valider() { tampon_ = nullptr; }

private:
    QBuffer* tampon_ = nullptr;
    qsizetype debut_ = 0;
};

void Ajouter(IResultat& cumul, const IResultat& r) {
    if (!r) return;
    if (!cumul)
        cumul = r;
    else
        cumul->AjouterResultat(r);
}

template <std::size_t N> const std::array<int, N>& Evenements() {
    // Each unit allocates its consecutive event numbers in one go, on first use.
    static const std::array<int, N> ids = [] {
        std::array<int, N> a{};
        for (int& i : a)
            i = NouvelIdentifiantEvenement();
        return a;
    }();
    return ids;
}

const std::array<int, 6>& EvenementsDonnee() {
    return Evenements<6>();
}
const std::array<int, 7>& EvenementsTable() {
    return Evenements<7>();
}

TEvenementArticle EvenementAvant(EGenreModification genre) {
    switch (genre) {
    case EGenreModification::Creation:
        return TEvenementArticle::AvantCreation;
    case EGenreModification::Modification:
        return TEvenementArticle::AvantModification;
    default:
        return TEvenementArticle::AvantSuppression;
    }
}

TEvenementArticle EvenementApres(EGenreModification genre) {
    switch (genre) {
    case EGenreModification::Creation:
        return TEvenementArticle::ApresCreation;
    case EGenreModification::Modification:
        return TEvenementArticle::ApresModification;
    default:
        return TEvenementArticle::ApresSuppression;
    }
}

// Counts nested conversions so that references are resolved once per section or command.
class GardeConversions {
public:
    GardeConversions(std::function<void()> debut, std::function<void()> fin) : fin_(std::move(fin)) {
        debut();
    }
    ~GardeConversions() { fin_(); }
    GardeConversions(const GardeConversions&) = delete;
    GardeConversions& operator=(const GardeConversions&) = delete;

private:
    std::function<void()> fin_;
};

} // namespace

// ---- TCustomNetDonnee ----

namespace {

// The verifiable of a data object: options and switch of its own, and, when another verifiable runs
// it as a child, the object's own check.
class TVerifiableDonnee : public TCustomVerifiable {
public:
    explicit TVerifiableDonnee(TCustomNetDonnee& donnee) : donnee_(donnee) {}
    IResultat Verifier(TOptionsVerification* options) override { return donnee_.VerifierDonnee(options); }

private:
    TCustomNetDonnee& donnee_;
};

} // namespace

TCustomVerifiable& TCustomNetDonnee::Verifiable() {
    if (!verifiable_) verifiable_ = std::make_unique<TVerifiableDonnee>(*this);
    return *verifiable_;
}

IResultat TCustomNetDonnee::VerifierDonnee(TOptionsVerification*) {
    return {};
}

TCustomNetDonnee::TCustomNetDonnee(INetBaseTables& base, QString nom) : base_(base), nom_(std::move(nom)) {
    versionLue_.Initialiser();
}

TCustomNetDonnee::~TCustomNetDonnee() = default;

void TCustomNetDonnee::AffecterVersionLue(const TypeVersion& version) {
    versionLue_ = version;
}

void TCustomNetDonnee::AffecterPreparee(bool preparee) {
    if (preparee == preparee_) return;
    preparee_ = preparee;
    if (preparee)
        Preparer();
    else
        Liberer();
}

int TCustomNetDonnee::EvenementAvantChargementDonnee() {
    return EvenementsDonnee()[0];
}
int TCustomNetDonnee::EvenementAvantSauvegardeDonnee() {
    return EvenementsDonnee()[1];
}
int TCustomNetDonnee::EvenementApresChargementDonnee() {
    return EvenementsDonnee()[2];
}
int TCustomNetDonnee::EvenementApresSauvegardeDonnee() {
    return EvenementsDonnee()[3];
}

IResultat TCustomNetDonnee::FaireAvantChargementTable() {
    Notifier(EvenementAvantChargementDonnee(), this);
    return {};
}
IResultat TCustomNetDonnee::FaireApresChargementTable() {
    Notifier(EvenementApresChargementDonnee(), this);
    return {};
}
IResultat TCustomNetDonnee::FaireAvantSauvegardeTable() {
    Notifier(EvenementAvantSauvegardeDonnee(), this);
    return {};
}
IResultat TCustomNetDonnee::FaireApresSauvegardeTable() {
    Notifier(EvenementApresSauvegardeDonnee(), this);
    return {};
}

void TCustomNetDonnee::Ecrire(TBinaryFormatter& formatter) {
    IResultat chaine;
    const auto tete = [this] { return QStringLiteral("Erreur de sérialisation NetDonnee %1").arg(nom_); };
    CumulerErreur(FaireAvantSauvegardeTable(), chaine, tete);
    CumulerErreur(EcrireEntete(formatter), chaine, tete);
    CumulerErreur(EcrireDonnee(formatter), chaine, tete);
    CumulerErreur(FaireApresSauvegardeTable(), chaine, tete);
    if (chaine) throw EExceptionSerializationNetDonnee(chaine);
}

void TCustomNetDonnee::Lire(TBinaryFormatter& formatter, qint64 tailleSection) {
    QIODevice* flux = formatter.GetFlux();
    finSection_ = (tailleSection >= 0 && flux != nullptr) ? flux->pos() + tailleSection : -1;
    struct Fin {
        qint64& fin;
        ~Fin() { fin = -1; }
    } fin{finSection_};
    IResultat chaine;
    const auto tete = [this] { return QStringLiteral("Erreur de désérialisation NetDonnee %1").arg(nom_); };
    CumulerErreur(FaireAvantChargementTable(), chaine, tete);
    CumulerErreur(LireEntete(formatter), chaine, tete);
    CumulerErreur(LireDonnee(formatter), chaine, tete);
    CumulerErreur(FaireApresChargementTable(), chaine, tete);
    if (chaine) throw EExceptionDeserializationNetDonnee(chaine);
}

qint64 TCustomNetDonnee::OctetsLisibles(TBinaryFormatter& formatter) const {
    QIODevice* flux = formatter.GetFlux();
    if (flux == nullptr) return 0;
    qint64 n = flux->bytesAvailable();
    if (finSection_ >= 0) n = std::min(n, finSection_ - flux->pos());
    return std::max<qint64>(n, 0);
}

// ---- TCustomNetTable ----

TCustomNetTable::TCustomNetTable(INetBaseTables& base, QString nom, TFormatArticle format)
    : TCustomNetDonnee(base, std::move(nom)) {
    DefinirFormatArticle(format);
}

TCustomNetTable::~TCustomNetTable() = default;

void TCustomNetTable::DefinirFormatArticle(const TFormatArticle& format) {
    format_ = format;
    tamponFichier_.assign(format.TailleArticle, 0);
}

IResultat TCustomNetTable::FaireApresChargementArticle(const unsigned char*, std::uint32_t, unsigned char*) {
    return {};
}

IResultat TCustomNetTable::FaireApresChargementTable() {
    IResultat r = TCustomNetDonnee::FaireApresChargementTable();
    if (!Base().EstDansEtat(EtatBaseRechargement)) CreerArticlesParDefaut();
    return r;
}

void TCustomNetTable::ListeNumerosDIdents(const std::vector<std::uint32_t>& idents,
                                          std::vector<std::uint32_t>& numeros) const {
    numeros.clear();
    for (std::uint32_t ident : idents)
        if (std::uint32_t n = 0; NumeroDIdent(ident, n)) numeros.push_back(n);
}

void TCustomNetTable::ListeIdentsDeNumeros(const std::vector<std::uint32_t>& numeros,
                                           std::vector<std::uint32_t>& idents) const {
    idents.clear();
    for (std::uint32_t numero : numeros)
        if (std::uint32_t i = 0; IdentDeNumero(numero, i)) idents.push_back(i);
}

IResultat TCustomNetTable::SauvegarderEtat() {
    LibererSauvegarde();
    return {};
}
IResultat TCustomNetTable::RestaurerEtat(bool) {
    return {};
}
IResultat TCustomNetTable::LibererSauvegarde() {
    return {};
}

void TCustomNetTable::SauverInfosDans(TInfosTables& infos) const {
    if (std::unique_ptr<TInfosTable> info = CreerInfos()) {
        SauverInfos(*info);
        infos[Nom()] = std::move(info);
    }
}

void TCustomNetTable::RestaurerInfosDepuis(const TInfosTables& infos) {
    const auto it = infos.find(Nom());
    if (it != infos.end() && it->second) RestaurerInfos(*it->second);
}

int TCustomNetTable::EvenementModificationTable() {
    return EvenementsTable()[0];
}
int TCustomNetTable::EvenementAvantCommande() {
    return EvenementsTable()[1];
}
int TCustomNetTable::EvenementApresCommande() {
    return EvenementsTable()[2];
}

IResultat TCustomNetTable::SignalerModificationTable() {
    Notifier(EvenementModificationTable(), this);
    return {};
}
void TCustomNetTable::AvantAppliquerCommande(EGenreModification, std::uint32_t) {
    Notifier(EvenementAvantCommande(), this);
}
void TCustomNetTable::ApresAppliquerCommande(EGenreModification, std::uint32_t) {
    Notifier(EvenementApresCommande(), this);
}

// ---- Reports ----

int TResultatArticlesSignales::NombrePerdus() const {
    return static_cast<int>(
        std::count_if(Articles.begin(), Articles.end(), [](const TArticleSignale& a) { return a.Perdu; }));
}

// ---- TNetXi ----

TNetXi::TNetXi(INetBaseTables& base, QString nom, QString nomClasse, TFormatArticle format)
    : TCustomNetTable(base, std::move(nom), format), nomClasse_(std::move(nomClasse)) {}

TNetXi::~TNetXi() = default;

std::uint32_t TNetXi::Nombre() const {
    return xi_ ? xi_->XiNombre() : 0;
}

void TNetXi::InstallerXi(std::unique_ptr<TXi> xi) {
    DetruireXi();
    xi_ = std::move(xi);
    if (xi_) {
        travail_.assign(xi_->XiTailleArticle(), 0);
        cle_.assign(xi_->XiTailleArticle(), 0);
    }
}

void TNetXi::DetruireXi() {
    xi_.reset();
    compteurIdent_ = 0;
}

void TNetXi::EmpilerCourant() {
    if (xi_) xi_->XiEmpilerCourant();
}
void TNetXi::DepilerCourant() {
    if (xi_) xi_->XiDepilerCourant();
}

std::uint32_t TNetXi::ProchainIdent() {
    return ++compteurIdent_;
}

unsigned char* TNetXi::Travail() {
    return travail_.data();
}

void TNetXi::Publier(TEvenementArticle evenement, std::uint32_t numero, void* donnees) {
    TPublisherStd* publisher = Base().PublisherTables();
    if (publisher == nullptr) return;
    if (!xi_) {
        publisher->PublierTable(this, evenement, donnees, static_cast<std::int32_t>(numero));
        return;
    }
    XiGardeCourant garde(*xi_);
    publisher->PublierTable(this, evenement, donnees, static_cast<std::int32_t>(numero));
}

void TNetXi::AvantModificationArticle(EGenreModification genre, std::uint32_t numero, void* tampon) {
    Publier(EvenementAvant(genre), numero, tampon);
    Base().NoterTableModifiee(*this);
}

void TNetXi::ApresModificationArticle(EGenreModification genre, std::uint32_t numero) {
    Publier(EvenementApres(genre), numero, nullptr);
}

IResultat TNetXi::CreerArticle(void* tampon, std::uint32_t& numero) {
    numero = 0;
    const auto refus = [this] {
        auto r = std::make_shared<TResultatBaseCreationImpossible>();
        r->SetNomTable(Nom());
        return r;
    };
    if (!xi_) return refus();
    const std::uint32_t ident = compteurIdent_ + 1;
    std::memcpy(tampon, &ident, 4);
    AvantModificationArticle(EGenreModification::Creation, 0, tampon);
    const std::uint32_t n = xi_->XiCreerArticleDepuis(tampon);
    if (n == 0) {
        auto r = refus();
        if (xi_->XiStatut() == -2 && xi_->NumeroIndexRefus() != 0) r->SetIndex(xi_->NumeroIndexRefus());
        return r;
    }
    std::uint32_t identCree = 0;
    std::memcpy(&identCree, tampon, 4);
    compteurIdent_ = std::max(compteurIdent_, identCree);
    numero = n;
    Base().AjouterCommandeModification(*this, EGenreModification::Creation, n);
    Base().SignalerModification();
    ApresModificationArticle(EGenreModification::Creation, n);
    return {};
}

IResultat TNetXi::ModifierArticle(std::uint32_t numero, const void* tampon) {
    if (!xi_) return std::make_shared<TResultatBaseModificationImpossible>();
    std::vector<unsigned char> copie(static_cast<const unsigned char*>(tampon),
                                     static_cast<const unsigned char*>(tampon) + xi_->XiTailleArticle());
    // A record keeps its ident for good: files and commands name it by it.
    if (std::uint32_t ident = 0; IdentDeNumero(numero, ident)) std::memcpy(copie.data(), &ident, 4);
    AvantModificationArticle(EGenreModification::Modification, numero, copie.data());
    if (!xi_->XiModifierNumero(numero, copie.data())) {
        auto r = std::make_shared<TResultatBaseModificationImpossible>();
        if (xi_->XiStatut() == -5 && xi_->NumeroIndexRefus() != 0) r->SetIndex(xi_->NumeroIndexRefus());
        return r;
    }
    Base().AjouterCommandeModification(*this, EGenreModification::Modification, numero);
    Base().SignalerModification();
    ApresModificationArticle(EGenreModification::Modification, numero);
    return {};
}

IResultat TNetXi::SupprimerArticle(std::uint32_t numero) {
    if (!xi_) return std::make_shared<TResultatBaseSuppressionImpossible>();
    // Raises before anything is changed: the record stays.
    AvantModificationArticle(EGenreModification::Suppression, numero, nullptr);
    Base().AjouterCommandeModification(*this, EGenreModification::Suppression, numero);
    if (!xi_->XiSupprimerNumero(numero)) return std::make_shared<TResultatBaseSuppressionImpossible>();
    Base().SignalerModification();
    ApresModificationArticle(EGenreModification::Suppression, numero);
    return {};
}

IResultat TNetXi::CreerArticleCourant() {
    if (!xi_) return std::make_shared<TResultatBaseCreationImpossible>();
    const auto* tampon = static_cast<const unsigned char*>(xi_->Tampon());
    std::vector<unsigned char> copie(tampon, tampon + xi_->XiTailleArticle());
    xi_->XiRelire();
    std::uint32_t n = 0;
    IResultat r = CreerArticle(copie.data(), n);
    if (!r) xi_->XiLire(n);
    return r;
}

IResultat TNetXi::ModifierArticleCourant() {
    if (!xi_) return std::make_shared<TResultatBaseModificationImpossible>();
    const auto* tampon = static_cast<const unsigned char*>(xi_->Tampon());
    std::vector<unsigned char> copie(tampon, tampon + xi_->XiTailleArticle());
    xi_->XiRelire();
    return ModifierArticle(xi_->XiNumeroCourant(), copie.data());
}

IResultat TNetXi::SupprimerArticleCourant() {
    if (!xi_) return std::make_shared<TResultatBaseSuppressionImpossible>();
    return SupprimerArticle(xi_->XiNumeroCourant());
}

IResultat TNetXi::ExecuterCommandeModification(const TCommandeFichierArticle& commande) {
    const EGenreModification genre = commande.Genre;
    const TArticleSerialise& article = commande.Article;
    if (!xi_)
        return std::make_shared<TErreur>(
            QStringLiteral("Impossible de créer un article (%1) - Erreur = %2").arg(Nom()).arg(0));
    // The command's record must be a whole record of the layout the table reads.
    if (genre != EGenreModification::Suppression && FormatArticle().AvecBloc &&
        (!article.AvecOctets || article.Octets.size() != qsizetype(TailleArticle())))
        return std::make_shared<TErreur>(
            QStringLiteral("Commande de modification illisible pour la table %1 : "
                           "article de %2 octets au lieu de %3")
                .arg(Nom())
                .arg(article.Octets.size())
                .arg(TailleArticle()));
    const bool silencieux = Base().EstDansEtat(EtatBaseLecture);
    std::uint32_t n = 0;
    if (genre != EGenreModification::Creation && !NumeroDIdent(article.Ident, n)) return {};
    if (!silencieux) {
        try {
            AvantAppliquerCommande(genre, n);
        } catch (...) {
        }
    }
    std::vector<unsigned char> fichier(TailleArticle(), 0);
    if (FormatArticle().AvecBloc && genre != EGenreModification::Suppression)
        std::memcpy(fichier.data(), article.Octets.constData(), fichier.size());
    std::vector<unsigned char> travail(xi_->XiTailleArticle(), 0);
    if (genre != EGenreModification::Creation) xi_->XiLireDans(n, travail.data());
    IResultat resultat;
    bool erreur = false;
    try {
        GardeConversions garde([this] { DebutConversions(); }, [this] { FinConversions(); });
        if (genre != EGenreModification::Suppression)
            resultat = ConvertirDepuisFichier(fichier.data(), travail.data(), static_cast<int>(genre));
        if (!silencieux) {
            try {
                AvantModificationArticle(genre, n, travail.data());
            } catch (...) {
            }
        }
        // A modified record keeps the ident it was found by: bytes carrying another ident (0 in a
        // damaged block) would otherwise give it an ident the next read drops or mistakes for another.
        if (genre == EGenreModification::Modification) std::memcpy(travail.data(), &article.Ident, 4);
        std::uint32_t ident = 0;
        std::memcpy(&ident, travail.data(), 4);
        switch (genre) {
        case EGenreModification::Creation:
            n = ident != 0 ? xi_->XiCreerArticleDepuis(travail.data()) : 0;
            if (n != 0) {
                compteurIdent_ = std::max(compteurIdent_, ident);
                if (!silencieux)
                    ApresModificationArticle(genre, n);
                else
                    Ajouter(resultat, FaireApresChargementArticle(fichier.data(), n, travail.data()));
            } else {
                erreur = true;
                Ajouter(resultat,
                        std::make_shared<TErreur>(QStringLiteral("Impossible de créer un article (%1) - "
                                                                 "Erreur = %2")
                                                      .arg(Nom())
                                                      .arg(ident == 0 ? 0 : -xi_->XiStatut())));
            }
            break;
        case EGenreModification::Modification:
            compteurIdent_ = std::max(compteurIdent_, ident);
            if (xi_->XiModifierNumero(n, travail.data())) {
                if (!silencieux)
                    ApresModificationArticle(genre, n);
                else
                    Ajouter(resultat, FaireApresChargementArticle(fichier.data(), n, travail.data()));
            } else {
                erreur = true;
                Ajouter(resultat, std::make_shared<TErreur>(
                                      QStringLiteral("Impossible de modifier unarticle (%1) - Erreur = %2")
                                          .arg(Nom())
                                          .arg(-xi_->XiStatut())));
            }
            break;
        case EGenreModification::Suppression:
            if (xi_->XiSupprimerNumero(n)) {
                if (!silencieux) ApresModificationArticle(genre, 0);
            } else {
                erreur = true;
                Ajouter(resultat, std::make_shared<TErreur>(
                                      QStringLiteral("Impossible de supprimer un article (%1) - Erreur = %2")
                                          .arg(Nom())
                                          .arg(-xi_->XiStatut())));
            }
            break;
        }
    } catch (const std::exception& e) {
        return std::make_shared<TErreur>(MessageException(e));
    }
    if (!silencieux && !erreur) ApresAppliquerCommande(genre, n);
    return resultat;
}

TArticleSerialise TNetXi::ArticleSerialise(std::uint32_t numero, EGenreModification) {
    TArticleSerialise a;
    IdentDeNumero(numero, a.Ident);
    const TFormatArticle format = FormatEcriture();
    a.TailleArticle = static_cast<std::int32_t>(format.TailleArticle);
    if (!xi_ || !format.AvecBloc || !xi_->XiExiste(numero)) return a;
    std::vector<unsigned char> travail(xi_->XiTailleArticle(), 0);
    xi_->XiLireDans(numero, travail.data());
    a.Octets = QByteArray(qsizetype(format.TailleArticle), '\0');
    GardeConversions garde([this] { DebutConversions(); }, [this] { FinConversions(); });
    ConvertirVersFichier(travail.data(), reinterpret_cast<unsigned char*>(a.Octets.data()), numero, 1);
    a.AvecOctets = true;
    return a;
}

bool ArticleVivant(INetBaseTables& base, const QString& table, std::uint32_t numero) {
    TNetXi* t = base.TableXi(table);
    return numero != 0 && t != nullptr && t->Handle() != nullptr && t->Handle()->XiExiste(numero);
}

// ---- Conversions ----

bool TNetXi::IdentDeNumero(std::uint32_t numero, std::uint32_t& ident) const {
    ident = 0;
    if (xi_) xi_->XiCopierBrut(numero, &ident, 4);
    return ident != 0;
}

bool TNetXi::NumeroDIdent(std::uint32_t ident, std::uint32_t& numero) const {
    numero = 0;
    if (!xi_ || ident == 0) return false;
    const std::uint64_t tampon = xi_->XiTamponIndex(1);
    if (carteIdents_.Tampon != tampon) {
        carteIdents_.Tampon = tampon;
        carteIdents_.Valide = false;
        carteIdents_.Essayee = false;
        carteIdents_.Recherches = 0;
    }
    if (!carteIdents_.Essayee && ++carteIdents_.Recherches > std::max<std::uint32_t>(32, xi_->XiNombre() / 8))
        ConstruireCarteIdents();
    if (carteIdents_.Valide) {
        numero = ident < carteIdents_.Numeros.size() ? carteIdents_.Numeros[ident] : 0;
        return numero != 0;
    }
    std::memcpy(cle_.data(), &ident, 4);
    numero = xi_->XiNumeroCle(1, cle_.data());
    return numero != 0;
}

// Fills the direct map of idents to numbers, once the ident index has stopped changing for long enough
// that searching it costs more than one pass over the table (a table read whole, then referenced by
// every record of the tables read after it). Idents too sparse for a direct map keep the search.
void TNetXi::ConstruireCarteIdents() const {
    carteIdents_.Essayee = true; // once per stamp, whether the map is made or not
    carteIdents_.Recherches = 0;
    std::uint32_t plusHaut = 0;
    const std::vector<std::uint32_t> numeros = xi_->XiListerNumeros(0);
    for (std::uint32_t n : numeros) {
        std::uint32_t ident = 0;
        xi_->XiCopierBrut(n, &ident, 4);
        plusHaut = std::max(plusHaut, ident);
    }
    if (std::uint64_t(plusHaut) > 4 * std::uint64_t(numeros.size()) + 4096) return;
    carteIdents_.Numeros.assign(std::size_t(plusHaut) + 1, 0);
    for (std::uint32_t n : numeros) {
        std::uint32_t ident = 0;
        xi_->XiCopierBrut(n, &ident, 4);
        if (carteIdents_.Numeros[ident] == 0) carteIdents_.Numeros[ident] = n; // the first in index order
    }
    carteIdents_.Valide = true;
}

std::uint32_t TNetXi::IdentVerifie(std::uint32_t numero, int drapeaux) const {
    const auto inexistant = [this] {
        std::make_shared<TResultatBaseArticleInexistant>(TexteArticleInexistant())->Declencher();
    };
    if (numero == 0) {
        if ((drapeaux & 2) != 0) return 0;
        inexistant();
    }
    if ((drapeaux & 1) != 0 && EstArticleParDefaut(numero))
        std::make_shared<TResultatBaseArticleParDefaut>()->Declencher();
    std::uint32_t ident = 0;
    if (!IdentDeNumero(numero, ident)) inexistant();
    return ident;
}

std::uint32_t TNetXi::NumeroVerifie(std::uint32_t ident, int drapeaux) const {
    const auto inexistant = [this] {
        std::make_shared<TResultatBaseArticleInexistant>(TexteArticleInexistant())->Declencher();
    };
    if (ident == 0) {
        if ((drapeaux & 2) != 0) return 0;
        inexistant();
    }
    std::uint32_t numero = 0;
    if (!NumeroDIdent(ident, numero)) inexistant();
    if ((drapeaux & 1) != 0 && EstArticleParDefaut(numero))
        std::make_shared<TResultatBaseArticleParDefaut>()->Declencher();
    return numero;
}

std::uint32_t TNetXi::NumeroDIdentLu(std::uint32_t ident, bool obligatoire, TNetXi& appelant,
                                     IResultat& resultat, bool silencieux, std::uint32_t defaut) const {
    if (std::uint32_t n = 0; ident != 0 && NumeroDIdent(ident, n)) return n;
    if (ident == 0 && !obligatoire) return 0;
    if (silencieux) return defaut;
    appelant.ErreurDeserialisation(resultat,
                                   TexteArticleInexistant() + QStringLiteral(" - IDENT = %1").arg(ident));
    return 0;
}

std::uint32_t TNetXi::IdentDeNumeroAEcrire(std::uint32_t numero, bool obligatoire, TNetXi& appelant,
                                           IResultat& resultat, bool silencieux, std::uint32_t defaut) const {
    if (std::uint32_t ident = 0; numero != 0 && IdentDeNumero(numero, ident)) return ident;
    if (numero == 0 && !obligatoire) return 0;
    if (silencieux) return defaut;
    appelant.ErreurSerialisation(resultat,
                                 TexteArticleInexistant() + QStringLiteral(" - Numero = %1").arg(numero));
    return 0;
}

QString TNetXi::TexteArticleInexistant() const {
    return QStringLiteral("Article inexistant %1 (%2)").arg(Nom(), NomClasse());
}

bool TNetXi::LireParIdent(std::uint32_t ident) {
    if (!xi_) return false;
    std::memcpy(xi_->Tampon(), &ident, 4);
    xi_->XiChercher(1);
    if (xi_->XiNumeroCourant() == 0) return false;
    std::uint32_t lu = 0;
    std::memcpy(&lu, xi_->Tampon(), 4);
    return lu == ident && ident != 0;
}

bool TNetXi::TableauNumerosDIdents(const std::vector<std::uint32_t>& idents,
                                   std::vector<std::uint32_t>& numeros) const {
    numeros.clear();
    bool tous = true;
    for (std::uint32_t ident : idents) {
        if (std::uint32_t n = 0; NumeroDIdent(ident, n))
            numeros.push_back(n);
        else
            tous = false;
    }
    return tous;
}

bool TNetXi::TableauIdentsDeNumeros(const std::vector<std::uint32_t>& numeros,
                                    std::vector<std::uint32_t>& idents) const {
    idents.clear();
    bool tous = true;
    for (std::uint32_t numero : numeros) {
        if (std::uint32_t i = 0; IdentDeNumero(numero, i))
            idents.push_back(i);
        else
            tous = false;
    }
    return tous;
}

std::vector<std::uint32_t> TNetXi::TousLesNumeros() const {
    return xi_ ? xi_->XiListerNumeros(0) : std::vector<std::uint32_t>{};
}

void TNetXi::ErreurDeserialisation(IResultat& resultat, const QString& detail) const {
    CumulerErreur(std::make_shared<TErreur>(detail), resultat, [this] {
        return QStringLiteral("Erreur conversion déserialisation %1 (%2)").arg(Nom(), NomClasse());
    });
}

void TNetXi::ErreurSerialisation(IResultat& resultat, const QString& detail) const {
    CumulerErreur(std::make_shared<TErreur>(detail), resultat,
                  [this] { return QStringLiteral("Erreur conversion sérialisation %1").arg(Nom()); });
}

bool TNetXi::EstArticleVide(const unsigned char* fichier) const {
    const std::uint32_t taille = TailleArticle();
    for (std::uint32_t i = 0; i < taille; ++i)
        if (fichier[i] != 0xFF) return false;
    return true;
}

// ---- Verification ----

void TNetXi::Initialiser() {
    TCustomNetTable::Initialiser();
    cacheVerification_.reset();
    verificateurs_.clear();
    verificateursPossedes_.clear();
}

void TNetXi::AjouterVerification(std::unique_ptr<TVerificationArticle> verificateur) {
    if (!verificateur) return;
    verificateur->AffecterTable(this);
    verificateurs_.push_back(verificateur.get());
    verificateursPossedes_.push_back(std::move(verificateur));
}

IResultat TNetXi::VerifierAvec(TOptionsVerification* options, TVerificationArticle& verificateur) {
    verificateur.AffecterTable(this);
    std::vector<TVerificationArticle*> seul{&verificateur};
    std::swap(seul, verificateurs_);
    struct Remise {
        std::vector<TVerificationArticle*>& liste;
        std::vector<TVerificationArticle*>& sauvee;
        ~Remise() { std::swap(liste, sauvee); }
    } remise{verificateurs_, seul};
    return TNetXi::VerifierDonnee(options);
}

IResultat TNetXi::VerifierDonnee(TOptionsVerification* options) {
    if (verificateurs_.empty() || options == nullptr || !Verifiable().GetVerificationActive() || !xi_)
        return {};
    if (!cacheVerification_) cacheVerification_ = TousLesNumeros();
    const std::vector<std::uint32_t> numeros = *cacheVerification_;
    if (options->Groupe == OV_Globale)
        cacheVerification_.reset();
    else if (options->Groupe == OV_Partielle)
        cacheVerification_->clear();

    const TEnsembleOptionsVerification a = Verifiable().GetOptions(options->Groupe) & options->Options;
    if (a == 0) return {};
    const bool arretSurErreur = AOptionVerification(a, OV_ArretSurErreur);
    TOptionsVerificationArticle r(options->Groupe, a);
    QStringList lignes;
    bool fin = false;
    for (std::uint32_t n : numeros) {
        if (fin) break;
        if (!xi_->XiLire(n)) continue;
        r.Arret = false;
        const std::vector<TVerificationArticle*> verificateurs = verificateurs_;
        for (TVerificationArticle* v : verificateurs) {
            if (v->GetVerificationActive()) {
                r.NombreCorrections = 0;
                r.Continuer = true;
                if (!v->Filtre || !v->Filtre(n, xi_->Tampon())) {
                    while (r.Continuer && !r.Arret && xi_->XiExiste(n)) {
                        const IResultat e = v->VerifierArticle(r);
                        if (!e) break;
                        lignes << e->GetMessage();
                        if (arretSurErreur) {
                            r.Arret = true;
                            break;
                        }
                        if (AOptionVerification(a, OV_AvecCorrection)) {
                            ++r.NombreCorrections;
                            ++v->Corrections;
                            if (const IResultat c = v->CorrigerArticle(r)) lignes << c->GetMessage();
                        } else {
                            r.Continuer = false;
                        }
                    }
                }
            }
            if (r.Arret) {
                if (arretSurErreur) fin = true;
                break;
            }
        }
        if (!r.ContinuerTable) break;
    }
    if (lignes.isEmpty()) return {};
    return std::make_shared<TErreur>(lignes.join(QStringLiteral("\r\n")));
}

// ---- State ----

IResultat TNetXi::SauvegarderEtat() {
    TCustomNetTable::SauvegarderEtat();
    if (xi_) sauvegarde_ = std::make_unique<TXi>(xi_->XiDupliquer());
    return {};
}

IResultat TNetXi::RestaurerEtat(bool garder) {
    if (!sauvegarde_) return {};
    if (garder) {
        xi_ = std::make_unique<TXi>(sauvegarde_->XiDupliquer());
    } else {
        xi_ = std::move(sauvegarde_);
    }
    return {};
}

IResultat TNetXi::LibererSauvegarde() {
    sauvegarde_.reset();
    return {};
}

std::unique_ptr<TInfosTable> TNetXi::CreerInfos() const {
    return std::make_unique<TInfoNetXi>();
}
void TNetXi::SauverInfos(TInfosTable& infos) const {
    if (auto* i = dynamic_cast<TInfoNetXi*>(&infos)) i->CompteurIdent = compteurIdent_;
}
void TNetXi::RestaurerInfos(const TInfosTable& infos) {
    if (const auto* i = dynamic_cast<const TInfoNetXi*>(&infos)) compteurIdent_ = i->CompteurIdent;
}

void TNetXi::Preparer() {
    selection_.clear();
}
void TNetXi::Liberer() {
    selection_.clear();
}

// ---- Section: reading ----

IResultat TNetXi::LireEntete(TBinaryFormatter& formatter) {
    enteteLue_ = false;
    const auto echec = [this] {
        throw EExceptionLectureStream(QStringLiteral("%1 : Erreur lecture entête").arg(Nom()));
    };
    unsigned char entete[8];
    if (OctetsLisibles(formatter) < 8) echec();
    try {
        if (formatter.LireDonnees(entete, 8) != 8) echec();
    } catch (const EErreurFlux&) {
        echec();
    }
    std::memcpy(&compteurLu_, entete, 4);
    std::memcpy(&nombreLu_, entete + 4, 4);
    // The records must fit in what remains, before anything is allocated or read.
    const TFormatArticle& format = FormatArticle();
    const std::uint64_t pas = (format.AvecCanari ? 4u : 0u) + (format.AvecBloc ? format.TailleArticle : 0u);
    const std::uint64_t besoin = pas * nombreLu_;
    const qint64 reste = OctetsLisibles(formatter);
    if (besoin > std::uint64_t(reste) || (TailleSectionConnue() && besoin != std::uint64_t(reste)))
        throw EExceptionLectureFichier(
            QStringLiteral("%1 : la section annonce %2 articles de %3 octets mais contient %4 octets")
                .arg(Nom())
                .arg(nombreLu_)
                .arg(pas)
                .arg(reste));
    enteteLue_ = true;
    return {};
}

IResultat TNetXi::LireDonnee(TBinaryFormatter& formatter) {
    if (!enteteLue_) return {};
    enteteLue_ = false;
    if (!xi_) throw EExceptionLectureFichier(QStringLiteral("%1 : table non initialisée").arg(Nom()));
    const TFormatArticle& format = FormatArticle();
    const std::uint32_t canari = format.AvecCanari ? 4u : 0u;
    const std::uint32_t taille = format.AvecBloc ? format.TailleArticle : 0u;
    const std::uint64_t pas = canari + taille;
    const std::uint64_t besoin = pas * nombreLu_; // bounded by LireEntete
    QByteArray octets;
    const unsigned char* donnees = nullptr;
    if (besoin > std::uint64_t(std::numeric_limits<int>::max()))
        throw EExceptionLectureFichier(QStringLiteral("%1 : Erreur lecture données").arg(Nom()));
    if (besoin > 0) {
        // A section read from memory is decoded where it lies; other streams are read into a copy.
        if (const char* lus = ConsommerTamponMemoire(formatter, qint64(besoin))) {
            donnees = reinterpret_cast<const unsigned char*>(lus);
        } else {
            octets.resize(qsizetype(besoin));
            bool lu = false;
            try {
                lu = formatter.LireDonnees(octets.data(), int(besoin)) == int(besoin);
            } catch (const EErreurFlux&) {
            }
            if (!lu) throw EExceptionLectureFichier(QStringLiteral("%1 : Erreur lecture données").arg(Nom()));
            donnees = reinterpret_cast<const unsigned char*>(octets.constData());
        }
    }
    if (canari != 0) {
        for (std::uint64_t i = 0; i < nombreLu_; ++i) {
            std::uint32_t c;
            std::memcpy(&c, donnees + i * pas, 4);
            if (c != CanariArticle)
                throw EExceptionLectureFichier(
                    QStringLiteral("%1 - Canary article non vérifié (décalage ?)").arg(Nom()));
        }
    }
    // The section is sound: from here on the table changes.
    compteurIdent_ = compteurLu_;
    bilan_ = TBilanSection{};
    bilan_.NombreAnnonce = nombreLu_;
    IResultats resultatsArticles;
    if (taille == 0) {
        bilan_.NombreVides = nombreLu_; // records without bytes hold nothing
    } else {
        xi_->XiReserver(nombreLu_);
        GardeConversions garde([this] { DebutConversions(); }, [this] { FinConversions(); });
        // The sorted indexes of an empty table are built once at the end rather than record by record.
        EnregistrerFormesClesArticles();
        const bool enBloc = xi_->XiDebutChargement();
        try {
            for (std::uint64_t i = 0; i < nombreLu_; ++i) {
                IResultat r;
                ChargerArticleFichier(donnees + i * pas + canari, std::int64_t(i), r, bilan_);
                if (r) resultatsArticles.push_back(r);
            }
        } catch (...) {
            if (enBloc) xi_->XiFinChargement(false);
            throw;
        }
        if (enBloc) xi_->XiFinChargement();
    }
    if (bilan_.Signales.empty()) return {};
    auto tete = std::make_shared<TResultatArticlesSignales>(
        QStringLiteral("LireDonnee %1 : Erreur chargement").arg(Nom()));
    tete->Articles = bilan_.Signales;
    for (const IResultat& r : resultatsArticles)
        tete->AjouterResultat(r);
    return tete;
}

void TNetXi::ChargerArticleFichier(const unsigned char* fichier, std::int64_t position, IResultat& resultat,
                                   TBilanSection& bilan) {
    if (EstArticleVide(fichier)) {
        ++bilan.NombreVides;
        return;
    }
    if (!xi_) throw EExceptionLectureFichier(QStringLiteral("%1 : table non initialisée").arg(Nom()));
    unsigned char* travail = Travail();
    std::memset(travail, 0, travail_.size());
    TArticleSignale signale;
    signale.Position = position;
    IResultat r;
    const auto tete = [this] { return QStringLiteral("LireArticle %1 : Erreur de convertion").arg(Nom()); };
    try {
        CumulerErreur(ConvertirDepuisFichier(fichier, travail, 0), r, tete);
        std::uint32_t ident = 0;
        std::memcpy(&ident, travail, 4);
        signale.Ident = ident;
        if (ident == 0) {
            CumulerErreur(std::make_shared<TErreur>(QStringLiteral("LireArticle %1 : Ident = 0").arg(Nom())),
                          r, tete);
        } else {
            if (ident > compteurIdent_) {
                compteurIdent_ = ident;
                if (SignalerDesynchronisationIdent())
                    CumulerErreur(
                        std::make_shared<TErreur>(
                            QStringLiteral("LireArticle %1 : Désynchronisation compteur ident").arg(Nom())),
                        r, QStringLiteral("LireArticle %1 : warning lecture").arg(Nom()));
            }
            PreparerArticleCharge(travail, xi_->XiNumeroSuivant());
            const std::uint32_t n = xi_->XiCreerArticleDepuis(travail);
            if (n == 0) {
                Ajouter(r, std::make_shared<TErreur>(
                               QStringLiteral("LireArticle %1 : Erreur de création").arg(Nom())));
            } else {
                signale.Numero = n;
                ++bilan.NombreTraites;
                CumulerErreur(FaireApresChargementArticle(fichier, n, travail), r, tete);
            }
        }
    } catch (const EExceptionLectureFichier&) {
        throw;
    } catch (const std::exception& e) {
        Ajouter(r, std::make_shared<TErreur>(MessageException(e)));
    }
    if (!r && signale.Numero != 0) return;
    if (!r) r = std::make_shared<TErreur>(QStringLiteral("LireArticle %1 : article non chargé").arg(Nom()));
    signale.Perdu = signale.Numero == 0;
    signale.Detail = TexteComplet(r);
    bilan.Signales.push_back(signale);
    resultat = r;
}

// ---- Section: writing ----

IResultat TNetXi::EcrireEntete(TBinaryFormatter& formatter) {
    numerosAEcrire_.clear();
    parSelection_ = EstPreparee();
    std::uint32_t nombre = 0;
    if (xi_) {
        if (parSelection_) {
            // Idents of the selection whose record was deleted since are left out.
            for (std::uint32_t ident : selection_)
                if (std::uint32_t n = 0; NumeroDIdent(ident, n)) numerosAEcrire_.push_back(n);
            nombre = static_cast<std::uint32_t>(numerosAEcrire_.size());
        } else {
            nombre = xi_->XiNombre();
        }
    }
    unsigned char entete[8];
    std::memcpy(entete, &compteurIdent_, 4);
    std::memcpy(entete + 4, &nombre, 4);
    bool ecrit = false;
    try {
        ecrit = formatter.EcrireDonnees(entete, 8) == 8;
    } catch (const EErreurFlux&) {
    }
    if (!ecrit) throw EExceptionEcritureFichier(QStringLiteral("%1 : Erreur écriture entête").arg(Nom()));
    bilan_ = TBilanSection{};
    bilan_.NombreAnnonce = nombre;
    return {};
}

void TNetXi::EcrireArticle(const unsigned char* memoire, std::uint32_t numero, unsigned char* fichier,
                           std::int64_t position, IResultat& resultat) {
    const std::uint32_t taille = FormatEcriture().TailleArticle;
    TArticleSignale signale;
    signale.Position = position;
    signale.Numero = numero;
    std::memcpy(&signale.Ident, memoire, 4);
    IResultat r;
    try {
        r = ConvertirVersFichier(memoire, fichier, numero, 1);
        ++bilan_.NombreTraites;
    } catch (const EExceptionSerialisationArticle& e) {
        r = std::make_shared<TErreur>(e.message());
        signale.Perdu = true;
    } catch (const std::exception& e) {
        r = std::make_shared<TErreur>(QStringLiteral("Exception = ") + MessageException(e));
        signale.Perdu = true;
    }
    if (signale.Perdu) {
        // The stream stays readable; the record is listed as not written.
        std::memset(fichier, 0xFF, taille);
        ++bilan_.NombreVides;
    }
    if (!r) return;
    signale.Detail = TexteComplet(r);
    bilan_.Signales.push_back(signale);
    resultat = r;
}

IResultat TNetXi::EcrireDonnee(TBinaryFormatter& formatter) {
    if (!xi_) return {};
    const TFormatArticle format = FormatEcriture();
    const std::uint32_t canari = format.AvecCanari ? 4u : 0u;
    const std::uint32_t taille = format.AvecBloc ? format.TailleArticle : 0u;
    const std::size_t pas = canari + taille;
    const std::uint32_t nombre = bilan_.NombreAnnonce;
    const std::uint64_t total = std::uint64_t(pas) * nombre;
    if (total > std::uint64_t(std::numeric_limits<int>::max()))
        throw EExceptionEcritureFichier(QStringLiteral("%1 : Erreur écriture données").arg(Nom()));
    // The records are converted straight into the formatter's memory buffer when it has one (and the
    // section goes at its end); otherwise a part at a time into a buffer kept from one table to the
    // next, each part written to the stream once full, so that a save to a file never holds a table
    // whole nor touches fresh memory for it. Either way every byte is written below, so the area is
    // not cleared first.
    SectionEnPlace enPlace(formatter, qsizetype(total));
    const bool enFlux = !enPlace.Active() && total > 0;
    constexpr std::size_t TaillePartie = std::size_t{1} << 20;
    const std::uint32_t parPartie =
        enFlux ? std::uint32_t(std::clamp<std::size_t>(TaillePartie / pas, 1, nombre)) : nombre;
    // The part buffer is had at once at the size of the largest part (1 MB, or one record when larger),
    // its pages asked for together, and never zero-filled: a part is sent only once its records are
    // written whole. Grown step by step from one table to the next, it was moved and cleared each time.
    struct TTamponParties {
        std::unique_ptr<unsigned char[]> Octets;
        std::size_t Taille = 0;
    };
    thread_local TTamponParties partie;
    if (const std::size_t besoin = std::max(TaillePartie, pas); enFlux && partie.Taille < besoin) {
        partie.Octets.reset();
        partie.Octets.reset(new unsigned char[besoin]);
        partie.Taille = besoin;
        PreparerMemoireFraiche(partie.Octets.get(), besoin);
    }
    auto* base = enFlux ? partie.Octets.get()
                        : reinterpret_cast<unsigned char*>(enPlace.Active() ? enPlace.Debut() : nullptr);
    const auto place = [&](std::uint32_t rang) {
        return base + std::size_t(enFlux ? rang % parPartie : rang) * pas;
    };
    // Writes the part that ends with the record of rank `fin - 1`.
    const auto envoyer = [&](std::uint32_t fin) {
        const int octets = int(std::size_t((fin - 1) % parPartie + 1) * pas);
        bool ecrit = false;
        try {
            ecrit = formatter.EcrireDonnees(partie.Octets.get(), octets) == octets;
        } catch (const EErreurFlux&) {
        }
        if (!ecrit) throw EExceptionEcritureFichier(QStringLiteral("%1 : Erreur écriture données").arg(Nom()));
    };
    IResultats resultatsArticles;
    const auto ecrire = [&](const unsigned char* memoire, std::uint32_t numero, std::uint32_t rang) {
        unsigned char* p = place(rang);
        if (canari != 0) std::memcpy(p, &CanariArticle, 4);
        if (taille == 0) return;
        // A conversion need not write every byte of its record: the rest stays zero.
        std::memset(p + canari, 0, taille);
        IResultat r;
        EcrireArticle(memoire, numero, p + canari, rang, r);
        if (r) resultatsArticles.push_back(r);
    };
    {
        XiGardeCourant garde(*xi_);
        GardeConversions conversions([this] { DebutConversions(); }, [this] { FinConversions(); });
        std::uint32_t rang = 0;
        if (parSelection_) {
            std::vector<unsigned char> travail(xi_->XiTailleArticle(), 0);
            for (std::uint32_t n : numerosAEcrire_) {
                if (rang >= nombre) break;
                if (!xi_->XiLireDans(n, travail.data())) {
                    // Marked empty behind its canary, so that the section stays readable.
                    if (canari != 0) std::memcpy(place(rang), &CanariArticle, 4);
                    std::memset(place(rang) + canari, 0xFF, taille);
                    TArticleSignale s{rang, n, 0, true,
                                      QStringLiteral("Demande écriture article inexistant")};
                    bilan_.Signales.push_back(s);
                    resultatsArticles.push_back(std::make_shared<TErreur>(s.Detail));
                } else {
                    ecrire(travail.data(), n, rang);
                }
                if (++rang; enFlux && rang % parPartie == 0) envoyer(rang);
            }
        } else {
            TParcoursXi parcours;
            xi_->XiParcoursDebut(parcours, NumIndexEcriture());
            const void* adresse = nullptr;
            while (rang < nombre && xi_->XiParcoursSuivantAdresse(parcours, adresse)) {
                ecrire(static_cast<const unsigned char*>(adresse), parcours.Numero, rang);
                if (++rang; enFlux && rang % parPartie == 0) envoyer(rang);
            }
        }
        if (rang != nombre)
            throw EExceptionEcritureFichier(
                QStringLiteral("%1 : %2 articles écrits au lieu de %3").arg(Nom()).arg(rang).arg(nombre));
        if (enFlux && rang % parPartie != 0) envoyer(rang);
    }
    enPlace.Valider();
    if (bilan_.Signales.empty()) return {};
    auto tete = std::make_shared<TResultatArticlesSignales>(
        QStringLiteral("Erreur écriture données de la table %1").arg(Nom()));
    tete->Articles = bilan_.Signales;
    for (const IResultat& r : resultatsArticles)
        tete->AjouterResultat(r);
    return tete;
}

// ---- TNetXiZEF ----

TNetXiZEF::TNetXiZEF(INetBaseTables& base, std::shared_ptr<const TDescriptionTable> description)
    : TNetXi(base, description->Nom, description->NomClasse,
             TFormatArticle{description->FormatCourant().TailleArticle, true, false}),
      description_(std::move(description)) {}

TNetXiZEF::~TNetXiZEF() = default;

void TNetXiZEF::Initialiser() {
    TNetXi::Initialiser();
    for (const auto& fabrique : description_->Verificateurs)
        AjouterVerification(fabrique());
}

IResultat TNetXiZEF::VerifierDonnee(TOptionsVerification* options) {
    if (Handle() == nullptr) return {};
    if (RoutineVerificationTable) {
        if (options == nullptr) return {};
        if (!RoutineVerificationTable(*this, AOptionVerification(options->Options, OV_AvecCorrection),
                                      AOptionVerification(options->Options, OV_AvecMessage)))
            return std::make_shared<TErreur>(Nom());
        return {};
    }
    return TNetXi::VerifierDonnee(options);
}

void TNetXiZEF::AffecterVersionLue(const TypeVersion& version) {
    TNetXi::AffecterVersionLue(version);
    formatLu_ = description_->FormatPourVersion(version);
    if (description_->Formats[std::size_t(formatLu_)].TableAbsente) formatLu_ = 0;
    DefinirFormatArticle(
        TFormatArticle{description_->Formats[std::size_t(formatLu_)].TailleArticle, true, false});
}

TFormatArticle TNetXiZEF::FormatEcriture() const {
    return TFormatArticle{description_->FormatCourant().TailleArticle, true, false};
}

void TNetXiZEF::CreerXi() {
    const TDescriptionTable& d = *description_;
    auto xi = std::make_unique<TXi>(d.NombreMax, d.TailleMemoire, 1 + static_cast<int>(d.Index.size()));
    xi->XiCreerIndex(1, 1, true);
    xi->XiDefinirChampIndex(1, 1, 0, 0, ComparerCardinal);
    for (std::size_t i = 0; i < d.Index.size(); ++i) {
        const TIndexArticle& index = d.Index[i];
        const int numero = static_cast<int>(i) + 2;
        xi->XiCreerIndex(numero, static_cast<int>(index.Cles.size()), index.Trie);
        for (std::size_t k = 0; k < index.Cles.size(); ++k)
            xi->XiDefinirChampIndex(numero, static_cast<int>(k) + 1, index.Cles[k].Decalage,
                                    index.Cles[k].Parametre, index.Cles[k].Routine);
    }
    InstallerXi(std::move(xi));
}

void TNetXiZEF::DebutConversions() {
    if (niveauConversions_++ > 0) return;
    const std::vector<TChampArticle>& champs = description_->Champs;
    tablesReferencees_.assign(champs.size(), nullptr);
    for (std::size_t i = 0; i < champs.size(); ++i)
        if (champs[i].Genre == EGenreChamp::Reference)
            tablesReferencees_[i] = Base().TableXi(champs[i].TableReferencee);
}

void TNetXiZEF::FinConversions() {
    if (niveauConversions_ > 0) --niveauConversions_;
}

TNetXi* TNetXiZEF::TableReferencee(int champ) {
    if (niveauConversions_ > 0) return tablesReferencees_[std::size_t(champ)];
    return Base().TableXi(description_->Champs[std::size_t(champ)].TableReferencee);
}

IResultat TNetXiZEF::ConvertirDepuisFichier(const unsigned char* fichier, unsigned char* memoire, int genre) {
    const TDispositionFichier& format = description_->Formats[std::size_t(formatLu_)];
    IResultat resultat;
    conversionEcriture_ = false;
    format.PlanLecture.Executer(fichier, memoire, this, description_->Champs, resultat);
    if (format.RegleLecture) format.RegleLecture(*this, fichier, memoire, genre, resultat);
    return resultat;
}

IResultat TNetXiZEF::ConvertirVersFichier(const unsigned char* memoire, unsigned char* fichier,
                                          std::uint32_t numero, int) {
    const TDispositionFichier& format = description_->FormatCourant();
    if (!format.PlanEcriture.CouvertureComplete) std::memset(fichier, 0, format.TailleArticle);
    IResultat resultat;
    conversionEcriture_ = true;
    format.PlanEcriture.Executer(memoire, fichier, this, description_->Champs, resultat);
    if (format.RegleEcriture) format.RegleEcriture(*this, memoire, fichier, numero, resultat);
    return resultat;
}

std::uint32_t TNetXiZEF::NumeroDeReference(int champ, std::uint32_t ident, IResultat& resultat) {
    const TChampArticle& c = description_->Champs[std::size_t(champ)];
    const TOptionsReference& o = c.OptionsReference;
    if (TNetXi* table = TableReferencee(champ))
        return table->NumeroDIdentLu(ident, o.Obligatoire, *this, resultat, o.Silencieux, o.Defaut);
    if (ident == 0 && !o.Obligatoire) return 0;
    if (o.Silencieux) return o.Defaut;
    ErreurDeserialisation(
        resultat,
        QStringLiteral("Table référencée inexistante %1 - IDENT = %2").arg(c.TableReferencee).arg(ident));
    return 0;
}

std::uint32_t TNetXiZEF::IdentDeReference(int champ, std::uint32_t numero, IResultat& resultat) {
    const TChampArticle& c = description_->Champs[std::size_t(champ)];
    const TOptionsReference& o = c.OptionsReference;
    if (TNetXi* table = TableReferencee(champ))
        return table->IdentDeNumeroAEcrire(numero, o.Obligatoire, *this, resultat, o.Silencieux, o.Defaut);
    if (numero == 0 && !o.Obligatoire) return 0;
    if (o.Silencieux) return o.Defaut;
    ErreurSerialisation(
        resultat,
        QStringLiteral("Table référencée inexistante %1 - Numero = %2").arg(c.TableReferencee).arg(numero));
    return 0;
}

void TNetXiZEF::SignalerErreurConversion(const QString& detail, IResultat& resultat) {
    if (conversionEcriture_)
        ErreurSerialisation(resultat, detail);
    else
        ErreurDeserialisation(resultat, detail);
}

IResultat TNetXiZEF::ModifierChamp(std::uint32_t numero, const QString& champ, const void* valeur,
                                   std::size_t taille) {
    const int i = description_->IndiceChamp(champ);
    if (i <= 0 || description_->Champs[std::size_t(i)].TailleTotale() != taille)
        return std::make_shared<TResultatBaseModificationImpossible>(
            QStringLiteral("Champ %1 inconnu ou non modifiable (%2)").arg(champ, Nom()));
    if (Handle() == nullptr || !Handle()->XiExiste(numero))
        return std::make_shared<TResultatBaseArticleInexistant>(TexteArticleInexistant());
    std::vector<unsigned char> article(description_->TailleMemoire, 0);
    Handle()->XiLireDans(numero, article.data());
    std::memcpy(article.data() + description_->Champs[std::size_t(i)].Decalage, valeur, taille);
    return ModifierArticle(numero, article.data());
}

QString DumpArticleDeNumero(TXi& Table, std::uint32_t Numero, const QString& Entite, const QString& Suffixe,
                            int Indentation, const std::function<QString()>& DumpCourant) {
    XiGardeCourant garde(Table);
    if (Table.XiLire(Numero)) return DumpCourant();
    QString s = QStringLiteral("%1%2 N°%3 inconnu").arg(QString(), Indentation).arg(Entite).arg(Numero);
    if (!Suffixe.isEmpty()) s += QLatin1Char(' ') + Suffixe;
    return s;
}

QString DumpRelationDeuxReferences(TXi& Table, const QString& Entite, std::uint32_t Numero, const char* Nom1,
                                   const char* Nom2, std::uint32_t Champs, const QString& Suffixe,
                                   int Indentation) {
    return DumpArticleDeNumero(Table, Numero, Entite, Suffixe, Indentation, [&] {
        const auto* a = static_cast<const std::uint32_t*>(Table.Tampon());
        QString s = QStringLiteral("%1").arg(Entite, Indentation);
        if (Champs != 0) {
            s += QStringLiteral(" :");
            if (Champs & 1u) s += QStringLiteral(" N°%1;").arg(Table.XiNumeroCourant());
            if (Champs & 2u) s += QStringLiteral(" Ident = %1;").arg(a[0]);
            if (Champs & 4u) s += QStringLiteral(" %1 = %2;").arg(QString::fromLatin1(Nom1)).arg(a[1]);
            if (Champs & 8u) s += QStringLiteral(" %1 = %2;").arg(QString::fromLatin1(Nom2)).arg(a[2]);
        }
        if (!Suffixe.isEmpty()) s += QLatin1Char(' ') + Suffixe;
        return s;
    });
}
