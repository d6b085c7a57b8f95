#include "database/NetBaseTrans.h"

#include "core/Xi.h"
#include "database/BasesOuvertes.h"
#include "database/ExceptionsNet.h"
#include "database/JournalEvenements.h"
#include "database/ParametresBase.h"
#include "database/ResultatsBase.h"

#include <algorithm>
#include <stdexcept>
#include <typeinfo>

namespace {

std::uint64_t ProchainNumeroTransaction() {
    static std::uint64_t numero = 0;
    return ++numero;
}

// The base parameters as they were when the transaction opened.
class TInfosTransactionParametresBase : public TInfosTransactionSupplementaire {
public:
    explicit TInfosTransactionParametresBase(const TDictionnaireParametresBase& Dictionnaire)
        : instantane_(Dictionnaire), dictionnaire_(&Dictionnaire) {}
    void Annuler(TNetBaseTrans& Base) override {
        // Only onto the dictionary the snapshot was taken from (the data may have been reloaded since).
        if (Base.ParametresBase() == dictionnaire_) instantane_.Restaurer(*Base.ParametresBase());
    }

private:
    TInfosRollbackParametresBase instantane_;
    const TDictionnaireParametresBase* dictionnaire_;
};

const char* const TexteErreurEcritureCommandes = "Erreur écriture article mode client/serveur";

std::vector<TFabriqueInfosTransaction>& FabriquesInfos() {
    static std::vector<TFabriqueInfosTransaction> fabriques;
    return fabriques;
}

} // namespace

TInfosTransactionSupplementaire::~TInfosTransactionSupplementaire() = default;

void EnregistrerFabriqueInfosTransaction(TFabriqueInfosTransaction Fabrique) {
    if (Fabrique) FabriquesInfos().push_back(std::move(Fabrique));
}

void EffacerFabriquesInfosTransaction() {
    FabriquesInfos().clear();
}

void TInfosTransactionSupplementaire::Valider(TNetBaseTrans&) {}

// ---- Transaction ----

TNetTransaction::TNetTransaction(TNetBaseTrans& Base, TNetTransaction* Englobante, bool EnTraitement,
                                 std::uint64_t Numero)
    : base_(Base), englobante_(Englobante),
      enTraitement_(EnTraitement || (Englobante != nullptr && Englobante->EnTraitement())), numero_(Numero),
      generation_(Base.GenerationDonnees()) {
    points_.resize(std::size_t(Base.NombreTables()));
    for (TNetXi* table : Base.TablesXi()) {
        TXi* xi = table->Handle();
        if (xi == nullptr) continue;
        xi->XiSauvegarderEtat();
        points_[std::size_t(table->PositionTable())].Xi = xi;
    }
}

TNetTransaction::~TNetTransaction() = default;

bool TNetTransaction::PointsValides() const {
    return generation_ == base_.GenerationDonnees();
}

void TNetTransaction::NoterTable(TNetXi& Table) {
    const int position = Table.PositionTable();
    if (position < 0 || std::size_t(position) >= points_.size() || !PointsValides()) return;
    TPointTable& p = points_[std::size_t(position)];
    if (p.Notee) return;
    p.Notee = true;
    p.Compteur = Table.CompteurIdent();
    if (englobante_ != nullptr) englobante_->NoterTable(Table);
}

bool TNetTransaction::TableNotee(const TNetXi& Table) const {
    const int position = Table.PositionTable();
    return position >= 0 && std::size_t(position) < points_.size() && points_[std::size_t(position)].Notee;
}

void TNetTransaction::AjouterCommandes(TListeCommandes&& Commandes) {
    for (auto& c : Commandes)
        commandes_.push_back(std::move(c));
    Commandes.clear();
}

void TNetTransaction::AjouterInfos(std::unique_ptr<TInfosTransactionSupplementaire> Infos) {
    if (Infos) infos_.push_back(std::move(Infos));
}

TNetTransaction& TNetTransaction::CreerTransactionImbriquee() {
    return base_.CreerTransaction(false);
}

void TNetTransaction::Valider() {
    if (base_.TransactionCourante() != this)
        throw std::logic_error("une transaction se valide après celles qui y sont imbriquées");
    if (PointsValides())
        for (const TPointTable& p : points_)
            if (p.Xi) p.Xi->XiLibererSauvegarde();
    for (auto& info : infos_)
        info->Valider(base_);
    if (!commandes_.empty()) {
        if (englobante_ != nullptr)
            englobante_->AjouterCommandes(std::move(commandes_));
        else {
            // The transaction is closed even when the write fails.
            struct Fin {
                TNetTransaction& t;
                ~Fin() { t.base_.Depiler(t); }
            } fin{*this};
            base_.EnregistrerCommandes(commandes_, true, false);
            return;
        }
    }
    base_.Depiler(*this);
}

void TNetTransaction::Annuler() {
    if (base_.TransactionCourante() != this)
        throw std::logic_error("une transaction s'annule après celles qui y sont imbriquées");
    std::vector<TRetour> retours;
    if (PointsValides()) {
        const std::vector<TNetXi*>& tables = base_.TablesXi();
        for (TNetXi* table : tables) {
            const TPointTable& p = points_[std::size_t(table->PositionTable())];
            if (p.Notee) {
                TInfoNetXi infos;
                infos.CompteurIdent = p.Compteur;
                table->RestaurerInfos(infos);
            }
        }
        const bool publier = !enTraitement_ && base_.PublisherTables() != nullptr;
        for (TNetXi* table : tables) {
            const TPointTable& p = points_[std::size_t(table->PositionTable())];
            if (!p.Xi || p.Xi != table->Handle()) continue;
            if (publier)
                for (std::uint32_t n : p.Xi->XiNumerosModifiesDepuisSauvegarde())
                    retours.push_back({table, n, p.Xi->XiExiste(n)});
            p.Xi->XiRestaurerEtat();
        }
    }
    // The infos are undone even when one of them fails; the first failure passes on afterwards.
    std::exception_ptr echec;
    for (auto& info : infos_) {
        try {
            info->Annuler(base_);
        } catch (...) {
            if (!echec) echec = std::current_exception();
        }
    }
    commandes_.clear();
    TNetBaseTrans& base = base_;
    const std::uint64_t generation = generation_;
    base.Depiler(*this); // this is freed here

    // What the displays were told is undone: tell them what the records are now.
    if (!retours.empty() && generation == base.GenerationDonnees()) {
        TPublisherStd& publisher = base.Publisher();
        for (const TRetour& r : retours) {
            TXi* xi = r.Table->Handle();
            if (xi == nullptr) continue;
            const bool vivant = xi->XiExiste(r.Numero);
            TEvenementArticle evenement;
            if (r.VivantAvant && vivant)
                evenement = TEvenementArticle::ApresModification;
            else if (r.VivantAvant)
                evenement = TEvenementArticle::ApresSuppression;
            else if (vivant)
                evenement = TEvenementArticle::ApresCreation;
            else
                continue;
            XiGardeCourant garde(*xi);
            publisher.PublierTable(r.Table, evenement, nullptr, static_cast<std::int32_t>(r.Numero));
        }
    }
    if (echec) std::rethrow_exception(echec);
}

// ---- Transactional base ----

TNetBaseTrans::TNetBaseTrans(int Numero, TFabriqueSessionDeTravail Session)
    : TNetBase(Numero, std::move(Session)) {
    publisher_.SetTraitementEnCours([this] { return TraitementEnCours(); });
}

TNetBaseTrans::~TNetBaseTrans() {
    pile_.clear();
}

TNetTransaction& TNetBaseTrans::CreerTransaction(bool EnTraitement) {
    TNetTransaction* englobante = TransactionCourante();
    pile_.push_back(std::unique_ptr<TNetTransaction>(
        new TNetTransaction(*this, englobante, EnTraitement, ProchainNumeroTransaction())));
    TNetTransaction& t = *pile_.back();
    try {
        if (const TDictionnaireParametresBase* d = ParametresBase())
            t.AjouterInfos(std::make_unique<TInfosTransactionParametresBase>(*d));
        // A factory registered while this runs waits for the next transaction.
        const std::vector<TFabriqueInfosTransaction> fabriques = FabriquesInfos();
        for (const TFabriqueInfosTransaction& fabrique : fabriques)
            t.AjouterInfos(fabrique(*this));
    } catch (...) {
        t.Annuler();
        throw;
    }
    return t;
}

TNetTransaction* TNetBaseTrans::TransactionCourante() const {
    return pile_.empty() ? nullptr : pile_.back().get();
}

TNetTransaction* TNetBaseTrans::TransactionOuverteNumero(std::uint64_t Numero) const {
    for (const auto& t : pile_)
        if (t->Numero() == Numero) return t.get();
    return nullptr;
}

void TNetBaseTrans::AnnulerJusqua(std::uint64_t Numero) {
    if (TransactionOuverteNumero(Numero) == nullptr) return;
    std::exception_ptr echec;
    while (TNetTransaction* t = TransactionCourante()) {
        const bool derniere = t->Numero() == Numero;
        try {
            t->Annuler();
        } catch (...) {
            if (!echec) echec = std::current_exception();
        }
        if (derniere) break;
    }
    if (echec) std::rethrow_exception(echec);
}

void TNetBaseTrans::Depiler(TNetTransaction& Transaction) {
    if (!pile_.empty() && pile_.back().get() == &Transaction) pile_.pop_back();
}

bool TNetBaseTrans::TraitementEnCours() const {
    if (TNetBase::TraitementEnCours()) return true;
    const TNetTransaction* t = TransactionCourante();
    return t != nullptr && t->EnTraitement();
}

void TNetBaseTrans::TerminerMiseAJour() {
    if (TNetTransaction* t = TransactionCourante()) t->Annuler();
    TNetBase::TerminerMiseAJour();
}

void TNetBaseTrans::LibererDonnees() {
    pile_.clear();
    TNetBase::LibererDonnees();
}

void TNetBaseTrans::NoterTableModifiee(TNetXi& Table) {
    if (TNetTransaction* t = TransactionCourante()) t->NoterTable(Table);
}

void TNetBaseTrans::AjouterCommandeModification(TNetXi& Table, EGenreModification Genre,
                                                std::uint32_t Numero) {
    // With the switch off no command is even built.
    if (!interrupteurCommandes_ || !DoitEnregistrerCommandes()) return;
    auto commande = std::make_unique<TCommandeFichierArticle>();
    commande->NomDonnee = Table.Nom();
    commande->Genre = Genre;
    commande->Article = Table.ArticleSerialise(Numero, Genre);
    AjouterCommande(std::move(commande), false);
}

void TNetBaseTrans::AjouterCommande(std::unique_ptr<TCommandeFichier> Commande, bool Forcer) {
    if (!Commande) return;
    if (TNetTransaction* t = TransactionCourante()) {
        TListeCommandes l;
        l.push_back(std::move(Commande));
        t->AjouterCommandes(std::move(l));
        return;
    }
    TListeCommandes l;
    l.push_back(std::move(Commande));
    EnregistrerCommandes(l, true, Forcer);
}

bool TNetBaseTrans::DoitEnregistrerCommandes() const {
    if (TraitementEnCours()) return false;
    if (EstDansEtat(EtatBaseLecture) || EstDansEtat(1)) return false;
    return EstChargee() && ModeAvecEcriture(ModeOuverture());
}

void TNetBaseTrans::EcrireCommandesFichier(const TListeCommandes&) {
    throw EExceptionEcritureCommande(std::make_shared<TErreur>(
        QStringLiteral("Ecriture des commandes impossible : aucun fichier de commandes")));
}

void TNetBaseTrans::EnregistrerCommandes(TListeCommandes& Commandes, bool Reessayer, bool Forcer) {
    if (Commandes.empty()) return;
    if (!interrupteurCommandes_ && !Forcer) {
        Commandes.clear();
        return;
    }
    const auto arret = [](const QString& texte) {
        return EExceptionArretServeurNecessaire(std::make_shared<TErreur>(texte));
    };
    try {
        EcrireCommandesFichier(Commandes);
    } catch (const EExceptionEcritureCommande& e) {
        throw arret(e.message());
    } catch (const EExceptionEcritureFichier& e) {
        const QString texte = QString::fromUtf8(TexteErreurEcritureCommandes);
        const QString detail =
            e.Resultat() && !e.Resultat()->GetMessage().isEmpty() ? e.Resultat()->GetMessage() : texte;
        TJournalEvenements::JournaliserEvenement(QStringLiteral("Base"), QStringLiteral("Anomalie"), texte,
                                                 detail, 1);
        if (!Reessayer) throw;
        try {
            RouvrirFichierCommandes();
            // The retry keeps Forcer: a forced list must not be dropped by its retry.
            EnregistrerCommandes(Commandes, false, Forcer);
        } catch (const ExceptionZef& e2) {
            throw arret(e2.message());
        } catch (const std::exception& e2) {
            throw arret(QString::fromUtf8(e2.what()));
        }
        Commandes.clear();
        return;
    } catch (const EExceptionArretServeurNecessaire&) {
        throw;
    } catch (const ExceptionZef& e) {
        throw arret(e.message());
    } catch (const std::exception& e) {
        throw arret(QString::fromUtf8(e.what()));
    }
    Commandes.clear();
}

IResultat TNetBaseTrans::EnregistrerSiDisquePret() {
    QString message;
    if (!DisqueUtilisable(NomFichier(), &message, false))
        throw EExceptionEcritureDisqueNonPret(std::make_shared<TErreur>(message));
    return Enregistrer();
}

TNetBaseTrans* ObtenirNetBaseTrans(int Numero) {
    TNetBase* base = NetBaseNumero(Numero);
    if (base == nullptr) return nullptr;
    return &dynamic_cast<TNetBaseTrans&>(*base);
}

// ---- Guard ----

TGardeTransaction::TGardeTransaction(TNetBaseTrans& Base, bool EnTraitement)
    : base_(Base), numero_(Base.CreerTransaction(EnTraitement).Numero()) {}

TGardeTransactionOrdre::TGardeTransactionOrdre(INetBaseTables& Base) {
    if (auto* b = dynamic_cast<TNetBaseTrans*>(&Base)) garde_.emplace(*b);
}

TGardeTransaction::~TGardeTransaction() {
    try {
        base_.AnnulerJusqua(numero_);
    } catch (...) {
        // A destructor cannot pass a failure on; the records are back in every case.
    }
}

TNetTransaction* TGardeTransaction::Transaction() const {
    return base_.TransactionOuverteNumero(numero_);
}

void TGardeTransaction::Valider() {
    if (TNetTransaction* t = Transaction()) t->Valider();
}

void TGardeTransaction::Annuler() {
    base_.AnnulerJusqua(numero_);
}

// ---- Orders ----

TNetTransaction* TTransactionsOrdresBase::Retrouver(const TEntree& Entree) const {
    // The base may have been freed (or replaced) while the order ran.
    if (Entree.Base == nullptr || !BaseExiste(Entree.Slot) || NetBaseNumero(Entree.Slot) != Entree.Base)
        return nullptr;
    return Entree.Base->TransactionOuverteNumero(Entree.Numero);
}

void TTransactionsOrdresBase::Commencer(const TOrdreReseau&) {
    TEntree e{NumeroBaseCourante(), nullptr, 0};
    if (BaseExiste(e.Slot)) {
        e.Base = dynamic_cast<TNetBaseTrans*>(NetBaseNumero(e.Slot));
        if (e.Base != nullptr) e.Numero = e.Base->CreerTransaction(false).Numero();
    }
    pile_.push_back(e);
}

void TTransactionsOrdresBase::Valider(const TOrdreReseau&) {
    if (pile_.empty()) return;
    const TEntree e = pile_.back();
    pile_.pop_back();
    TNetTransaction* t = Retrouver(e);
    if (t == nullptr) return;
    // Transactions the order left open inside its own are undone first.
    while (e.Base->TransactionCourante() != t)
        e.Base->TransactionCourante()->Annuler();
    t->Valider();
}

void TTransactionsOrdresBase::Annuler(const TOrdreReseau&) {
    if (pile_.empty()) return;
    const TEntree e = pile_.back();
    pile_.pop_back();
    if (Retrouver(e) != nullptr) e.Base->AnnulerJusqua(e.Numero);
}
