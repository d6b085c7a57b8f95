#include "core/Evenements.h"

#include <algorithm>
#include <atomic>

namespace {
// Constant-initialised, so units that allocate their numbers during static initialisation are safe.
constinit std::atomic<int> dernierIdentifiantEvenement{0};
} // namespace

int NouvelIdentifiantEvenement() {
    return dernierIdentifiantEvenement.fetch_add(1) + 1;
}

TypeListeEventId TypeListeEventId::Singleton(int numero) {
    TypeListeEventId l;
    l.numeros_.push_back(numero);
    return l;
}

TypeListeEventId TypeListeEventId::DepuisTableau(const std::vector<int>& numeros) {
    TypeListeEventId l;
    l.numeros_ = numeros;
    return l;
}

TypeListeEventId TypeListeEventId::Union(const TypeListeEventId& b) const {
    TypeListeEventId r = *this;
    for (int n : b.numeros_)
        if (!r.Contient(n)) r.numeros_.push_back(n);
    return r;
}

bool TypeListeEventId::Contient(int numero) const {
    return std::find(numeros_.begin(), numeros_.end(), numero) != numeros_.end();
}

bool TypeListeEventId::Inclus(const TypeListeEventId& b) const {
    return std::all_of(numeros_.begin(), numeros_.end(), [&b](int n) { return b.Contient(n); });
}

int ComparerListesEventId(const TypeListeEventId& a, const TypeListeEventId& b) {
    if (a.StrictementInclus(b)) return -1;
    if (a.Egal(b)) return 0;
    return 1;
}

// ---------------------------------------------------------------------------------------------

IAbonne::~IAbonne() {
    // Copy: OublierAbonne does not touch sources_, but keep the loop independent of it anyway.
    const std::vector<TObjetAbonnant*> sources = sources_;
    for (TObjetAbonnant* s : sources)
        s->OublierAbonne(this);
}

void IAbonne::SAbonner(TObjetAbonnant& source, const TypeListeEventId& evenements) {
    source.Abonner(*this, evenements);
}

void IAbonne::SeDesabonner(TObjetAbonnant& source) {
    source.Desabonner(*this);
}

bool TObjetAbonne::TraiterEvenement(TObjetAbonnant&, int, void*) {
    return true;
}

bool TObjetEvent::TraiterEvenement(TObjetAbonnant&, int, void*) {
    return true;
}

// ---------------------------------------------------------------------------------------------

TObjetAbonnant::~TObjetAbonnant() {
    for (NotificationEnCours* n : notificationsEnCours_)
        n->emetteurDetruit = true;
    for (Abonnement_& a : abonnements_)
        std::erase(a.abonne->sources_, this);
}

void TObjetAbonnant::Abonner(IAbonne& abonne, const TypeListeEventId& evenements) {
    auto it = std::find_if(abonnements_.begin(), abonnements_.end(),
                           [&abonne](const Abonnement_& a) { return a.abonne == &abonne; });
    const TypeListeEventId actuel = it == abonnements_.end() ? TypeListeEventId() : it->evenements;
    TypeListeEventId nouveau = actuel.EstTous() ? evenements : actuel.Union(evenements);
    if (nouveau.EstVide()) {
        Desabonner(abonne);
    } else if (it == abonnements_.end()) {
        abonnements_.push_back({&abonne, std::move(nouveau)});
        abonne.sources_.push_back(this);
    } else {
        it->evenements = std::move(nouveau);
    }
}

void TObjetAbonnant::Desabonner(IAbonne& abonne) {
    auto it = std::find_if(abonnements_.begin(), abonnements_.end(),
                           [&abonne](const Abonnement_& a) { return a.abonne == &abonne; });
    if (it == abonnements_.end()) return;
    abonnements_.erase(it);
    std::erase(abonne.sources_, this);
}

void TObjetAbonnant::OublierAbonne(IAbonne* abonne) {
    std::erase_if(abonnements_, [abonne](const Abonnement_& a) { return a.abonne == abonne; });
    for (NotificationEnCours* n : notificationsEnCours_)
        std::replace(n->abonnes.begin(), n->abonnes.end(), abonne, static_cast<IAbonne*>(nullptr));
}

void TObjetAbonnant::Notifier(int evenement, void* donnee) {
    if (abonnements_.empty()) return;
    NotificationEnCours notification;
    for (const Abonnement_& a : abonnements_)
        if (a.evenements.Contient(evenement) || a.evenements.EstTous())
            notification.abonnes.push_back(a.abonne);
    if (notification.abonnes.empty()) return;

    notificationsEnCours_.push_back(&notification);
    // The entry is removed on every way out, exceptions included, unless this publisher was
    // destroyed meanwhile (then there is nothing left to clean).
    struct Retrait {
        TObjetAbonnant* emetteur;
        NotificationEnCours* notification;
        ~Retrait() {
            if (!notification->emetteurDetruit) std::erase(emetteur->notificationsEnCours_, notification);
        }
    } retrait{this, &notification};

    for (std::size_t i = 0; i < notification.abonnes.size(); ++i) {
        IAbonne* abonne = notification.abonnes[i];
        if (abonne == nullptr) continue;
        const bool continuer = abonne->TraiterEvenement(*this, evenement, donnee);
        if (!continuer || notification.emetteurDetruit) break;
    }
}

TypeListeEventId TObjetAbonnant::Abonnement(const IAbonne& abonne) const {
    for (const Abonnement_& a : abonnements_)
        if (a.abonne == &abonne) return a.evenements;
    return {};
}
