#include "core/RamasseMiettes.h"

#include <algorithm>
#include <mutex>

// ---- Collection options ----

QString TChaineCollectable::Nom(int option) {
    switch (option) {
    case OC_Globale:
        return QStringLiteral("OC_Globale");
    case OC_AvecDestruction:
        return QStringLiteral("OC_AvecDestruction");
    case OC_AvecTrace:
        return QStringLiteral("OC_AvecTrace");
    case OC_AvecMessage:
        return QStringLiteral("OC_AvecMessage");
    default:
        return QStringLiteral("Inconnu");
    }
}

QString TChaineCollectable::Texte(TypeOptionsCollecte options) {
    QString texte = QStringLiteral("[");
    bool premier = true;
    for (int debut = 0; debut < 8;) {
        if (!options.Contient(debut)) {
            ++debut;
            continue;
        }
        int fin = debut;
        while (fin + 1 < 8 && options.Contient(fin + 1))
            ++fin;
        if (!premier) texte += QLatin1Char(',');
        premier = false;
        texte += Nom(debut);
        if (fin > debut) texte += QStringLiteral("..") + Nom(fin);
        debut = fin + 1;
    }
    return texte + QLatin1Char(']');
}

// ---- Collectables ----

TCustomCollectable::~TCustomCollectable() = default;

void TCustomCollectable::SetCollecteActive(bool valeur, void* info) {
    if (valeur == collecteActive_) return;
    collecteActive_ = valeur;
    if (SurChangementCollecteActive) SurChangementCollecteActive(*this, info);
}

void TCustomCollectable::ActiverOptions(TypeOptionsCollecte options) {
    options_ = options_ + options;
    const std::vector<ICollectable*> elements = elements_;
    for (ICollectable* e : elements)
        e->ActiverOptions(options);
}

void TCustomCollectable::DesactiverOptions(TypeOptionsCollecte options) {
    options_ = options_ - options;
    const std::vector<ICollectable*> elements = elements_;
    for (ICollectable* e : elements)
        e->DesactiverOptions(options);
}

void TCustomCollectable::Collecter(TypeOptionsCollecte options, IResultat& erreur) {
    if (!collecteActive_) return;
    const TypeOptionsCollecte communes = options_ * options;
    if (communes.EstVide()) return;
    const std::size_t nombre = elements_.size();
    // Elements removed meanwhile shorten the walk; added ones wait for the next collection.
    for (std::size_t i = 0; i < nombre && i < elements_.size(); ++i) {
        IResultat e;
        elements_[i]->Collecter(communes, e);
        CumulerErreur(e, erreur, QStringLiteral("TCustomCollectable.Collecter"));
    }
    if (erreur && SurErreurCollecte) SurErreurCollecte(*this, erreur);
}

bool TCustomCollectable::Ajouter(ICollectable* element) {
    if (element == nullptr || std::find(elements_.begin(), elements_.end(), element) != elements_.end())
        return false;
    elements_.push_back(element);
    return true;
}

bool TCustomCollectable::Retirer(ICollectable* element) {
    return std::erase(elements_, element) > 0;
}

QString TCustomCollectable::TracerAttributs(TCustomTraceur& traceur) {
    if (!GetTracable()) return {};
    return traceur.TracerValeur(QStringLiteral("Options"), TChaineCollectable::Texte(options_)) +
           traceur.TracerValeur(QStringLiteral("CollecteActive"),
                                collecteActive_ ? QStringLiteral("True") : QStringLiteral("False"));
}

QString TCustomCollectable::TracerElements(int option, TCustomTraceur& traceur) {
    if (!GetTracable()) return {};
    QString texte;
    for (ICollectable* e : elements_)
        if (auto* tracable = dynamic_cast<ITracable*>(e)) texte += tracable->Tracer(option, &traceur);
    return texte;
}

QString TCustomCollectable::TexteTrace() {
    return Tracer(0, nullptr);
}

QString TCustomCollectable::NomClasseTrace() const {
    return QStringLiteral("TCustomCollectable");
}

// ---- Deferred destruction ----

namespace {

struct EntreeRamasseMiettes {
    void* objet;
    TServiceRamasseMiettes::Destructeur detruire;
};

void vider(std::vector<EntreeRamasseMiettes>& entrees) {
    // Take the entry out before destroying it: the destructor may hand over new objects, which
    // are appended and destroyed by this same loop.
    while (!entrees.empty()) {
        const EntreeRamasseMiettes e = entrees.back();
        entrees.pop_back();
        e.detruire(e.objet);
    }
}

// Set once the thread's list is gone (thread end); trivially destructible, so still readable then.
thread_local bool listeTerminee = false;

// The calling thread's objects; what is left when the thread ends is destroyed on that thread.
struct ListeThread {
    std::vector<EntreeRamasseMiettes> entrees;
    ~ListeThread() {
        vider(entrees);
        listeTerminee = true;
    }
};
thread_local ListeThread listeThread;

std::vector<EntreeRamasseMiettes>* entreesDuThread() {
    return listeTerminee ? nullptr : &listeThread.entrees;
}

struct Singleton {
    std::mutex verrou;
    std::unique_ptr<TServiceRamasseMiettes> service;
};

Singleton& singleton() {
    static Singleton s;
    return s;
}

} // namespace

TServiceRamasseMiettes::TServiceRamasseMiettes()
    : TServiceCorvane(QStringLiteral("TSingletonRamasseMiettes")) {}

TServiceRamasseMiettes::~TServiceRamasseMiettes() = default;

bool TServiceRamasseMiettes::AjouterObjet(void* objet, Destructeur detruire) {
    if (objet == nullptr) return false;
    std::vector<EntreeRamasseMiettes>* entrees = entreesDuThread();
    if (entrees == nullptr) {
        detruire(objet);
        return false;
    }
    if (IndexDe(objet) >= 0) return false;
    entrees->push_back({objet, detruire});
    return true;
}

bool TServiceRamasseMiettes::RetirerObjet(const void* objet) {
    std::vector<EntreeRamasseMiettes>* entrees = entreesDuThread();
    if (entrees == nullptr) return false;
    auto it = std::find_if(entrees->begin(), entrees->end(),
                           [objet](const EntreeRamasseMiettes& e) { return e.objet == objet; });
    if (it == entrees->end()) return false;
    entrees->erase(it);
    return true;
}

int TServiceRamasseMiettes::IndexDe(const void* objet) const {
    const std::vector<EntreeRamasseMiettes>* entrees = entreesDuThread();
    if (entrees == nullptr) return -1;
    auto it = std::find_if(entrees->begin(), entrees->end(),
                           [objet](const EntreeRamasseMiettes& e) { return e.objet == objet; });
    return it == entrees->end() ? -1 : static_cast<int>(it - entrees->begin());
}

int TServiceRamasseMiettes::Nombre() const {
    const std::vector<EntreeRamasseMiettes>* entrees = entreesDuThread();
    return entrees == nullptr ? 0 : static_cast<int>(entrees->size());
}

void* TServiceRamasseMiettes::Traiter() {
    if (std::vector<EntreeRamasseMiettes>* entrees = entreesDuThread()) vider(*entrees);
    return nullptr;
}

TServiceRamasseMiettes* TSingletonRamasseMiettes::ObtenirService(bool creer) {
    Singleton& s = singleton();
    std::lock_guard verrou(s.verrou);
    if (!s.service && creer) {
        s.service = std::make_unique<TServiceRamasseMiettes>();
        TServicesApplication::Enregistrer(s.service.get(), 0, true, 1);
    }
    return s.service.get();
}

void TSingletonRamasseMiettes::ExecuterService() {
    ObtenirService(true)->Executer();
}

void TSingletonRamasseMiettes::Finaliser() {
    // Sweep while the service is still the singleton: destructors may hand over more objects.
    if (TServiceRamasseMiettes* actuel = ObtenirService(false)) actuel->Executer();
    std::unique_ptr<TServiceRamasseMiettes> service;
    {
        Singleton& s = singleton();
        std::lock_guard verrou(s.verrou);
        service = std::move(s.service);
    }
    // Destroying the service takes it out of the idle table.
}
