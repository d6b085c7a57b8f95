#include "database/ServiceVerifiables.h"

const int EvenementEchecVerification = NouvelIdentifiantEvenement();

// ---- TServiceVerifiables ----

TServiceVerifiables::TServiceVerifiables() : TServiceInterfaces(QStringLiteral("TSingletonVerifiables")) {}

TServiceVerifiables::~TServiceVerifiables() = default;

TCustomVerifiable& TServiceVerifiables::Verifiable() {
    if (!verifiable_) verifiable_ = std::make_unique<TCustomVerifiable>();
    return *verifiable_;
}

IResultat TServiceVerifiables::Verifier(TOptionsVerification* options) {
    if (options == nullptr || !EstActif()) return {};
    const std::uint8_t genre = options->Groupe;
    const TEnsembleOptionsVerification masque = Verifiable().GetOptions(genre) & options->Options;
    if (masque == 0) return {};
    TOptionsVerification demande(genre, masque);
    IResultat resultat;
    // A verifiable may leave the list while the others verify.
    const std::vector<TCustomVerifiable*> elements = elements_;
    for (TCustomVerifiable* v : elements) {
        if (std::find(elements_.begin(), elements_.end(), v) == elements_.end()) continue;
        CumulerErreur(v->Verifier(&demande), resultat, QStringLiteral("TServiceVerifiables.Verifier"));
    }
    if (resultat) Notifier(EvenementEchecVerification, &resultat);
    return resultat;
}

void TServiceVerifiables::ActiverOptions(std::uint8_t genre, TEnsembleOptionsVerification options) {
    for (TCustomVerifiable* v : std::vector<TCustomVerifiable*>(elements_))
        v->ActiverOptions(genre, options);
}

void TServiceVerifiables::DesactiverOptions(std::uint8_t genre, TEnsembleOptionsVerification options) {
    for (TCustomVerifiable* v : std::vector<TCustomVerifiable*>(elements_))
        v->DesactiverOptions(genre, options);
}

void* TServiceVerifiables::Traiter() {
    TOptionsVerification options(genre_, Verifiable().GetOptions(genre_));
    Verifier(&options);
    return nullptr;
}

// ---- TSingletonVerifiables ----

namespace {
std::unique_ptr<TServiceVerifiables>& instance() {
    static std::unique_ptr<TServiceVerifiables> service;
    return service;
}
} // namespace

TServiceVerifiables* TSingletonVerifiables::Service(bool Creer) {
    std::unique_ptr<TServiceVerifiables>& s = instance();
    if (!s && Creer) {
        s = std::make_unique<TServiceVerifiables>();
        // Before every other idle service; it runs once someone activates it.
        TServicesApplication::Enregistrer(s.get(), 0, false, 0);
    }
    return s.get();
}

void TSingletonVerifiables::SetGenre(std::uint8_t genre) {
    Service()->SetGenre(genre);
}

TEnsembleOptionsVerification TSingletonVerifiables::GetOptions(std::uint8_t genre) {
    return Service()->Verifiable().GetOptions(genre);
}

void TSingletonVerifiables::SetOptions(std::uint8_t genre, TEnsembleOptionsVerification options) {
    Service()->Verifiable().SetOptions(genre, options);
}

void TSingletonVerifiables::Finaliser() {
    std::unique_ptr<TServiceVerifiables>& s = instance();
    if (!s) return;
    TServicesApplication::Retirer(s.get());
    s.reset();
}

bool TSingletonVerifiables::AjouterVerifiable(TCustomVerifiable* verifiable) {
    if (verifiable == nullptr) return false;
    return Service()->Ajouter(verifiable);
}

bool TSingletonVerifiables::RetirerVerifiable(TCustomVerifiable* verifiable) {
    if (verifiable == nullptr) return false;
    TServiceVerifiables* s = Service(false);
    return s != nullptr && s->Retirer(verifiable);
}

// ---- TAbonneVerifiables ----

TAbonneVerifiables::TAbonneVerifiables(TServiceVerifiables& service) {
    SAbonner(service, TypeListeEventId::Tous());
}

TAbonneVerifiables::~TAbonneVerifiables() = default;

bool TAbonneVerifiables::TraiterEvenement(TObjetAbonnant& emetteur, int evenement, void* donnee) {
    auto* service = dynamic_cast<TServiceVerifiables*>(&emetteur);
    if (service == nullptr) return true;
    if (evenement == EvenementEchecVerification) {
        static const IResultat aucune;
        const IResultat& erreur = donnee ? *static_cast<const IResultat*>(donnee) : aucune;
        TraiterErreurNotifiee(service->Verifiable(), erreur);
    } else if (evenement == EvenementEtatService) {
        TraiterEtatService(*service);
    }
    return true;
}

void TAbonneVerifiables::TraiterErreurNotifiee(TCustomVerifiable&, const IResultat&) {}
void TAbonneVerifiables::TraiterEtatService(TServiceVerifiables&) {}

// ---- TPersistable ----

namespace {
std::function<bool()>& reponseApplication() {
    static std::function<bool()> reponse;
    return reponse;
}
} // namespace

TPersistable::TPersistable(bool Persistant) : persistant_(Persistant) {}

TPersistable::~TPersistable() {
    persistant_ = false;
}

bool TPersistable::EstPersistant() const {
    if (!persistant_) return false;
    const std::function<bool()>& reponse = reponseApplication();
    return reponse ? reponse() : false;
}

void TPersistable::DefinirReponseApplication(std::function<bool()> Reponse) {
    reponseApplication() = std::move(Reponse);
}
