#include "database/Publisher.h"

#include <QtCore/QHash>
#include <algorithm>
#include <array>

// ---- TPublisher ----

struct TPublisher::Noeud {
    struct Abonnement {
        TRappelPublication Rappel;
        std::uint64_t Numero; // identifies the subscription while a publication runs
    };

    QString Nom;
    size_t Empreinte = 0; // compared before the names
    int Profondeur = 0;
    Noeud* Parent = nullptr;
    int Suspension = 0;
    std::vector<std::unique_ptr<Noeud>> Enfants; // in creation order
    std::vector<Abonnement> Abonnes;             // in subscription order

    Noeud* Enfant(const QString& nom, size_t empreinte) const {
        for (const auto& e : Enfants)
            if (e->Empreinte == empreinte && e->Nom == nom) return e.get();
        return nullptr;
    }
    bool Vide() const { return Parent != nullptr && Suspension == 0 && Abonnes.empty() && Enfants.empty(); }
};

namespace {

size_t Empreinte(const QString& nom) {
    return qHash(nom, 0);
}
} // namespace

TPublisher::TPublisher() : racine_(std::make_unique<Noeud>()) {}

TPublisher::~TPublisher() = default;

TPublisher::Noeud* TPublisher::Trouver(const TCheminEvenement& chemin, bool inclusif) const {
    Noeud* noeud = racine_.get();
    for (;;) {
        if (!inclusif && noeud->Suspension > 0) return nullptr;
        if (noeud->Profondeur >= chemin.size()) return noeud;
        const QString& nom = chemin[noeud->Profondeur];
        Noeud* enfant = noeud->Enfant(nom, Empreinte(nom));
        if (enfant == nullptr) return noeud;
        noeud = enfant;
    }
}

TPublisher::Noeud* TPublisher::Creer(const TCheminEvenement& chemin) {
    Noeud* noeud = racine_.get();
    while (noeud->Profondeur < chemin.size()) {
        const QString& nom = chemin[noeud->Profondeur];
        const size_t empreinte = Empreinte(nom);
        Noeud* enfant = noeud->Enfant(nom, empreinte);
        if (enfant == nullptr) {
            auto nouveau = std::make_unique<Noeud>();
            nouveau->Nom = nom;
            nouveau->Empreinte = empreinte;
            nouveau->Profondeur = noeud->Profondeur + 1;
            nouveau->Parent = noeud;
            enfant = nouveau.get();
            noeud->Enfants.push_back(std::move(nouveau));
        }
        noeud = enfant;
    }
    return noeud;
}

void TPublisher::Elaguer(Noeud* noeud) {
    // A publication walks up through parents: nothing is freed under its feet.
    if (publicationsEnCours_ > 0) {
        elagageEnAttente_ = true;
        return;
    }
    while (noeud != nullptr && noeud->Vide()) {
        Noeud* parent = noeud->Parent;
        auto& freres = parent->Enfants;
        freres.erase(std::find_if(freres.begin(), freres.end(),
                                  [noeud](const std::unique_ptr<Noeud>& e) { return e.get() == noeud; }));
        noeud = parent;
    }
}

void TPublisher::ElaguerTout(Noeud* noeud) {
    for (const auto& enfant : noeud->Enfants)
        ElaguerTout(enfant.get());
    std::erase_if(noeud->Enfants, [](const std::unique_ptr<Noeud>& e) { return e->Vide(); });
}

bool TPublisher::Abonner(const TCheminEvenement& chemin, TRappelPublication rappel) {
    Noeud* noeud = Creer(chemin);
    for (const auto& a : noeud->Abonnes)
        if (a.Rappel.Routine == rappel.Routine) return false;
    noeud->Abonnes.push_back({rappel, prochainNumero_++});
    ++nombreAbonnements_;
    return true;
}

bool TPublisher::Desabonner(const TCheminEvenement& chemin, TRappelPublication rappel) {
    Noeud* noeud = Trouver(chemin, true);
    auto& abonnes = noeud->Abonnes;
    const auto it = std::find_if(abonnes.begin(), abonnes.end(), [&](const Noeud::Abonnement& a) {
        return a.Rappel.Routine == rappel.Routine;
    });
    if (it == abonnes.end()) return false;
    abonnes.erase(it);
    --nombreAbonnements_;
    Elaguer(noeud);
    return true;
}

void TPublisher::ToutDesabonner() {
    std::vector<Noeud*> pile{racine_.get()};
    while (!pile.empty()) {
        Noeud* n = pile.back();
        pile.pop_back();
        n->Abonnes.clear();
        for (const auto& e : n->Enfants)
            pile.push_back(e.get());
    }
    nombreAbonnements_ = 0;
}

void TPublisher::Publier(const TCheminEvenement& chemin, void* donnees) {
    if (nombreAbonnements_ == 0) return;
    Noeud* noeud = Trouver(chemin, false);
    if (noeud == nullptr) return;

    struct Garde {
        TPublisher& p;
        explicit Garde(TPublisher& publisher) : p(publisher) { ++p.publicationsEnCours_; }
        ~Garde() {
            if (--p.publicationsEnCours_ == 0 && p.elagageEnAttente_) {
                p.elagageEnAttente_ = false;
                p.ElaguerTout(p.racine_.get());
            }
        }
    } garde(*this);

    for (Noeud* n = noeud; n != nullptr; n = n->Parent) {
        if (n->Abonnes.empty()) continue;
        const TCheminEvenement sousChemin = chemin.mid(n->Profondeur);
        // The subscriptions of the moment; one removed by an earlier subscriber is skipped.
        const std::vector<Noeud::Abonnement> abonnes = n->Abonnes;
        for (const auto& a : abonnes) {
            const bool present =
                std::any_of(n->Abonnes.begin(), n->Abonnes.end(),
                            [&](const Noeud::Abonnement& x) { return x.Numero == a.Numero; });
            if (present) a.Rappel.Routine(a.Rappel.Objet, *this, sousChemin, donnees);
        }
    }
}

void TPublisher::Suspendre(const TCheminEvenement& chemin, bool reprendre) {
    Noeud* noeud = Creer(chemin);
    noeud->Suspension += reprendre ? -1 : 1;
    Elaguer(noeud);
}

std::optional<int> TPublisher::Suspension(const TCheminEvenement& chemin) const {
    const Noeud* noeud = Trouver(chemin, true);
    if (noeud->Profondeur != chemin.size()) return std::nullopt;
    return noeud->Suspension;
}

int TPublisher::NombreNoeuds() const {
    int n = 0;
    std::vector<const Noeud*> pile{racine_.get()};
    while (!pile.empty()) {
        const Noeud* noeud = pile.back();
        pile.pop_back();
        for (const auto& e : noeud->Enfants) {
            ++n;
            pile.push_back(e.get());
        }
    }
    return n;
}

// ---- TPublisherStd ----

namespace {

const QString& RacineTables() {
    static const QString r = QStringLiteral("NETXI");
    return r;
}

const QString& RacineAPI() {
    static const QString r = QStringLiteral("API");
    return r;
}

const std::array<QString, 7>& NomsEvenements() {
    static const std::array<QString, 7> noms{
        QStringLiteral("NotifGenerique"),    QStringLiteral("AvantCreation"),
        QStringLiteral("ApresCreation"),     QStringLiteral("AvantModification"),
        QStringLiteral("ApresModification"), QStringLiteral("AvantSuppression"),
        QStringLiteral("ApresSuppression"),
    };
    return noms;
}

void AjouterEvenement(TCheminEvenement& chemin, TEvenementArticle evenement, std::int32_t numero) {
    if (evenement != TEvenementArticle::NotifGenerique || numero != 0)
        chemin.append(TPublisherStd::NomEvenement(evenement));
    if (numero != 0) chemin.append(QString::number(numero));
}

} // namespace

TPublisherStd::TPublisherStd(std::function<bool()> traitementEnCours)
    : traitementEnCours_(std::move(traitementEnCours)) {}

TPublisherStd::~TPublisherStd() = default;

void TPublisherStd::SetTraitementEnCours(std::function<bool()> traitementEnCours) {
    traitementEnCours_ = std::move(traitementEnCours);
}

bool TPublisherStd::TraitementEnCours() const {
    return traitementEnCours_ && traitementEnCours_();
}

TCheminEvenement TPublisherStd::CheminTable(const ITablePubliee* table, TEvenementArticle evenement,
                                            std::int32_t numero) {
    const auto it = std::lower_bound(tablesAbonnees_.begin(), tablesAbonnees_.end(), table, std::less<>());
    if (it == tablesAbonnees_.end() || *it != table) tablesAbonnees_.insert(it, table);

    TCheminEvenement chemin;
    chemin.reserve(4);
    chemin.append(RacineTables());
    if (table != nullptr) chemin.append(table->NomTable());
    AjouterEvenement(chemin, evenement, numero);
    return chemin;
}

bool TPublisherStd::TableEcoutee(const ITablePubliee* table) const {
    if (tablesAbonnees_.empty()) return false;
    if (tablesAbonnees_.front() == nullptr) return true; // the smallest element: every table
    return std::binary_search(tablesAbonnees_.begin(), tablesAbonnees_.end(), table, std::less<>());
}

void TPublisherStd::PublierTable(const ITablePubliee* table, TEvenementArticle evenement, void* donnees,
                                 std::int32_t numero) {
    // Called for every record change: no path is built unless someone may hear it.
    if (!AAbonnes() || !TableEcoutee(table) || TraitementEnCours()) return;
    Publier(CheminTable(table, evenement, numero), donnees);
}

TCheminEvenement TPublisherStd::CheminAPI(const QString& canal, TEvenementArticle evenement,
                                          std::int32_t identifiant) {
    TCheminEvenement chemin;
    chemin.reserve(4);
    chemin.append(RacineAPI());
    chemin.append(canal);
    AjouterEvenement(chemin, evenement, identifiant);
    return chemin;
}

TCheminEvenement TPublisherStd::CheminAPI(const QStringList& elements) {
    TCheminEvenement chemin;
    chemin.reserve(elements.size() + 1);
    chemin.append(RacineAPI());
    chemin.append(elements);
    return chemin;
}

void TPublisherStd::PublierAPI(const QString& canal, TEvenementArticle evenement, void* donnees,
                               std::int32_t identifiant) {
    if (!AAbonnes() || TraitementEnCours()) return;
    Publier(CheminAPI(canal, evenement, identifiant), donnees);
}

void TPublisherStd::SuspendreNotificationsAPI() {
    if (suspensionAPI_ == 0) Suspendre({RacineAPI()}, false);
    ++suspensionAPI_;
}

void TPublisherStd::ReprendreNotificationsAPI() {
    if (suspensionAPI_ == 0) return;
    if (--suspensionAPI_ == 0) Suspendre({RacineAPI()}, true);
}

QString TPublisherStd::NomEvenement(TEvenementArticle evenement) {
    const int i = static_cast<int>(evenement);
    // An index out of the list is read as the generic notification.
    return NomsEvenements()[i >= 0 && i < 7 ? i : 0];
}

int TPublisherStd::IndexEvenement(const QString& nom) {
    const auto& noms = NomsEvenements();
    for (int i = 0; i < static_cast<int>(noms.size()); ++i)
        if (noms[i] == nom) return i;
    return 0;
}

int TPublisherStd::DecoderChemin(const TCheminEvenement& chemin, std::int32_t& numero) {
    numero = 0;
    if (chemin.isEmpty()) return 0;
    if (chemin.size() >= 2) {
        bool ok = false;
        const std::int32_t n = chemin[1].toInt(&ok, 10);
        numero = ok ? n : 0;
    }
    return IndexEvenement(chemin[0]);
}

// ---- TPublisherListeBases ----

QString TPublisherListeBases::NomEvenement(TypeEvenementListeBase evenement) {
    switch (evenement) {
    case TypeEvenementListeBase::ELB_AjoutCreation:
        return QStringLiteral("ELB_AjoutCreation");
    case TypeEvenementListeBase::ELB_AjoutManuel:
        return QStringLiteral("ELB_AjoutManuel");
    case TypeEvenementListeBase::ELB_Suppression:
        return QStringLiteral("ELB_Suppression");
    }
    return {};
}

void TPublisherListeBases::PublierEvenement(TypeEvenementListeBase evenement, void* donnees) {
    Publier({NomEvenement(evenement)}, donnees);
}
