#include "database/TachesPlanifiees.h"

#include "core/BinaryFormatter.h"
#include "core/Exception.h"

#include <QtCore/QDateTime>
#include <QtCore/QTimer>
#include <QtCore/QtDebug>
#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>

namespace {

constexpr double MillisecondesParJour = 86400000.0;
// A task is due once now is more than this after its due time (about 0.09 s).
constexpr double ToleranceEcheance = 1e-6;

// A period that is not a positive number of days counts as "run once" (a negative or undefined
// period would otherwise move the due time backwards).
bool PeriodeNulle(TypeDuree p) {
    return !(p.Valeur > 0.0);
}

// The first boundary Base + k * Periode after T (k >= 1 when Base is not after T); Base itself when it
// is already after T.
double PremiereBorneApres(double Base, double T, double Periode) {
    if (Base > T) return Base;
    return Base + std::trunc((T - Base) / Periode + 1.0) * Periode;
}

IResultat ErreurDepuisException() {
    try {
        throw;
    } catch (const ExceptionZef& e) {
        return std::make_shared<TErreur>(e.message());
    } catch (const std::exception& e) {
        return std::make_shared<TErreur>(QString::fromUtf8(e.what()));
    } catch (...) {
        return std::make_shared<TErreur>(QStringLiteral("Exception inconnue"));
    }
}

// ---- Qt timers ----

class MinuterieQt : public IMinuterie {
public:
    MinuterieQt() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1000);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (action_) {
                const std::function<void()> action = action_;
                action();
            }
        });
    }
    void SetAction(std::function<void()> Action) override { action_ = std::move(Action); }
    void SetIntervalle(std::int64_t Millisecondes) override {
        intervalle_ = std::max<std::int64_t>(Millisecondes, 0);
        timer_.setInterval(static_cast<int>(std::min<std::int64_t>(intervalle_, INT_MAX)));
    }
    std::int64_t Intervalle() const override { return intervalle_; }
    void SetActive(bool Active) override {
        if (Active && !timer_.isActive())
            timer_.start();
        else if (!Active)
            timer_.stop();
    }
    bool EstActive() const override { return timer_.isActive(); }

private:
    QTimer timer_;
    std::function<void()> action_;
    std::int64_t intervalle_ = 1000;
};

std::shared_ptr<THorlogeTaches>& horlogeCourante() {
    static std::shared_ptr<THorlogeTaches> horloge;
    return horloge;
}

TAfficheurRapport& afficheurRapport() {
    static TAfficheurRapport afficheur;
    return afficheur;
}

} // namespace

// ---- Time source ----

IMinuterie::~IMinuterie() = default;
THorlogeTaches::~THorlogeTaches() = default;

double THorlogeSysteme::Maintenant() const {
    return DateTimeVersJours(QDateTime::currentDateTime());
}

std::unique_ptr<IMinuterie> THorlogeSysteme::CreerMinuterie() {
    return std::make_unique<MinuterieQt>();
}

class THorlogeManuelle::Minuterie : public IMinuterie {
public:
    explicit Minuterie(THorlogeManuelle* Horloge) : horloge(Horloge) { horloge->minuteries_.push_back(this); }
    ~Minuterie() override {
        if (horloge != nullptr) std::erase(horloge->minuteries_, this);
    }
    void SetAction(std::function<void()> Action) override { action = std::move(Action); }
    void SetIntervalle(std::int64_t Millisecondes) override {
        intervalle = std::max<std::int64_t>(Millisecondes, 0);
        if (active) Demarrer();
    }
    std::int64_t Intervalle() const override { return intervalle; }
    void SetActive(bool Active) override {
        if (Active && !active) Demarrer();
        active = Active;
    }
    bool EstActive() const override { return active; }

    void Demarrer() {
        if (horloge == nullptr) return;
        echeance = horloge->ms_ + intervalle;
        sequence = ++horloge->sequence_;
    }

    THorlogeManuelle* horloge;
    std::function<void()> action;
    std::int64_t intervalle = 1000;
    std::int64_t echeance = 0;
    std::int64_t sequence = 0;
    bool active = false;
};

THorlogeManuelle::THorlogeManuelle(double Depart) : ms_(std::llround(Depart * MillisecondesParJour)) {}

THorlogeManuelle::~THorlogeManuelle() {
    for (Minuterie* m : minuteries_)
        m->horloge = nullptr;
}

double THorlogeManuelle::Maintenant() const {
    return static_cast<double>(ms_) / MillisecondesParJour;
}

std::unique_ptr<IMinuterie> THorlogeManuelle::CreerMinuterie() {
    return std::make_unique<Minuterie>(this);
}

void THorlogeManuelle::Fixer(double Moment) {
    ms_ = std::llround(Moment * MillisecondesParJour);
}

void THorlogeManuelle::Avancer(std::int64_t Millisecondes) {
    const std::int64_t cible = ms_ + std::max<std::int64_t>(Millisecondes, 0);
    for (;;) {
        Minuterie* prochaine = nullptr;
        for (Minuterie* m : minuteries_) {
            if (!m->active || m->echeance > cible) continue;
            if (prochaine == nullptr || m->echeance < prochaine->echeance ||
                (m->echeance == prochaine->echeance && m->sequence < prochaine->sequence))
                prochaine = m;
        }
        if (prochaine == nullptr) break;
        ms_ = std::max(ms_, prochaine->echeance);
        // Repeats from this tick unless its action sets it again; a zero interval still moves on.
        prochaine->echeance = ms_ + std::max<std::int64_t>(prochaine->intervalle, 1);
        prochaine->sequence = ++sequence_;
        if (prochaine->action) {
            const std::function<void()> action = prochaine->action;
            action();
        }
    }
    ms_ = cible;
}

int THorlogeManuelle::NombreMinuteriesActives() const {
    return static_cast<int>(
        std::count_if(minuteries_.begin(), minuteries_.end(), [](const Minuterie* m) { return m->active; }));
}

std::shared_ptr<THorlogeTaches> HorlogeTaches() {
    std::shared_ptr<THorlogeTaches>& h = horlogeCourante();
    if (!h) h = std::make_shared<THorlogeSysteme>();
    return h;
}

void DefinirHorlogeTaches(std::shared_ptr<THorlogeTaches> Horloge) {
    horlogeCourante() = std::move(Horloge);
}

void DefinirAfficheurRapport(TAfficheurRapport Afficheur) {
    afficheurRapport() = std::move(Afficheur);
}

void AfficherRapport(const QString& Titre, const QString& Texte) {
    if (const TAfficheurRapport& a = afficheurRapport()) {
        a(Titre, Texte);
        return;
    }
    qWarning("%s: %s", qUtf8Printable(Titre), qUtf8Printable(Texte));
}

// ---- TCustomTachePlanifiee ----

std::int64_t IntervalleMinuterie(std::int64_t DelaiMs) {
    const std::int64_t marge = std::min<std::int64_t>(5 * (DelaiMs / 100), 60000);
    return DelaiMs + marge;
}

TCustomTachePlanifiee::TCustomTachePlanifiee(bool ModeInactivite, std::shared_ptr<THorlogeTaches> Horloge)
    : horloge_(Horloge ? std::move(Horloge) : HorlogeTaches()), modeInactivite_(ModeInactivite) {
    if (modeInactivite_) {
        TSingletonTachesPlanifiees::Ajouter(this);
    } else {
        minuterie_ = horloge_->CreerMinuterie();
        minuterie_->SetActive(false);
        minuterie_->SetAction([this] { SurMinuterie(); });
    }
}

TCustomTachePlanifiee::~TCustomTachePlanifiee() {
    if (modeInactivite_) TSingletonTachesPlanifiees::Retirer(this);
}

void TCustomTachePlanifiee::SetActif(bool Valeur) {
    actif_ = Valeur;
    if (Valeur)
        ProgrammerMinuterie();
    else if (minuterie_)
        minuterie_->SetActive(false);
}

void TCustomTachePlanifiee::SetDateDebut(double Date) {
    dateDebut_ = Date;
    prochaineEcheance_ = Date;
    // A task activated before it had a start (SetImmediate sets the start last) is programmed now
    // instead of never.
    if (actif_) ProgrammerMinuterie();
}

void TCustomTachePlanifiee::SetImmediate(bool Valeur) {
    immediate_ = Valeur;
    if (!Valeur) return;
    SetActif(true);
    SetUneSeuleFois(true);
    SetDateDebut(Maintenant());
}

void TCustomTachePlanifiee::SetUneSeuleFois(bool Valeur) {
    uneSeuleFois_ = Valeur;
    if (!Valeur) return;
    periode_ = TypeDuree(0.0);
    SetActif(true);
}

bool TCustomTachePlanifiee::ProchaineExecution(double& Date, bool AvancerAuDela) const {
    Date = 0.0;
    if (modeInactivite_ || !actif_ || dateDebut_ <= 0.0 || !minuterie_ || !minuterie_->EstActive())
        return false;
    Date = std::max(dateDebut_, prochaineEcheance_);
    if (AvancerAuDela && !PeriodeNulle(periode_))
        Date = PremiereBorneApres(Date, Maintenant(), periode_.Valeur);
    return true;
}

void TCustomTachePlanifiee::ProgrammerMinuterie() {
    if (modeInactivite_ || !minuterie_ || !actif_ || dateDebut_ <= 0.0) return;
    const double maintenant = Maintenant();
    std::int64_t delai = 1000;
    if (!PeriodeNulle(periode_) && prochaineEcheance_ != 0.0) {
        const double echeance = PremiereBorneApres(dateDebut_, maintenant, periode_.Valeur);
        delai = std::llround((echeance - maintenant) * MillisecondesParJour);
        if (delai <= 0) delai = 1000;
    }
    minuterie_->SetActive(false);
    minuterie_->SetIntervalle(IntervalleMinuterie(delai));
    minuterie_->SetActive(true);
}

void TCustomTachePlanifiee::SurMinuterie() {
    const IResultat r = ExecuterSiEcheance();
    ProgrammerMinuterie();
    if (r) TSingletonTachesPlanifiees::Publier(r);
}

IResultat TCustomTachePlanifiee::ExecuterSiEcheance() {
    if (!actif_) return {};
    const double t = Maintenant();
    prochaineEcheance_ = std::max(prochaineEcheance_, dateDebut_);
    if (t - prochaineEcheance_ <= ToleranceEcheance) return {};
    IResultat r;
    try {
        r = Executer();
    } catch (...) {
        r = ErreurDepuisException();
    }
    if (PeriodeNulle(periode_))
        SetActif(false);
    else
        prochaineEcheance_ = PremiereBorneApres(prochaineEcheance_, t, periode_.Valeur);
    return r;
}

// ---- TTacheSauvegarde ----

ISauvegardable::~ISauvegardable() = default;

TTacheSauvegarde::TTacheSauvegarde(bool ModeInactivite, std::shared_ptr<THorlogeTaches> Horloge)
    : TCustomTachePlanifiee(ModeInactivite, std::move(Horloge)) {
    if (!ModeInactivite) {
        reprise_ = this->Horloge().CreerMinuterie();
        reprise_->SetActive(false);
        reprise_->SetIntervalle(IntervalleReprise);
        reprise_->SetAction([this] { Sauvegarder(); });
    }
}

TTacheSauvegarde::~TTacheSauvegarde() = default;

bool TTacheSauvegarde::Ajouter(ISauvegardable* Sauvegardable) {
    if (Sauvegardable == nullptr ||
        std::find(sauvegardables_.begin(), sauvegardables_.end(), Sauvegardable) != sauvegardables_.end())
        return false;
    sauvegardables_.push_back(Sauvegardable);
    return true;
}

bool TTacheSauvegarde::Retirer(ISauvegardable* Sauvegardable) {
    return std::erase(sauvegardables_, Sauvegardable) > 0;
}

void TTacheSauvegarde::SetActif(bool Valeur) {
    TCustomTachePlanifiee::SetActif(Valeur);
    if (!Valeur && reprise_) reprise_->SetActive(false);
}

IResultat TTacheSauvegarde::Executer() {
    Sauvegarder();
    return {};
}

void TTacheSauvegarde::Sauvegarder() {
    if (!PeutSauvegarder()) {
        if (reprise_ && !reprise_->EstActive()) reprise_->SetActive(true);
        return;
    }
    if (reprise_) reprise_->SetActive(false);
    ++nombreExecutions_;
    IResultat erreur;
    const std::vector<ISauvegardable*> liste = sauvegardables_;
    for (ISauvegardable* s : liste) {
        if (std::find(sauvegardables_.begin(), sauvegardables_.end(), s) == sauvegardables_.end()) continue;
        IResultat r;
        try {
            r = s->Sauvegarder();
        } catch (...) {
            r = ErreurDepuisException();
        }
        CumulerErreur(r, erreur, QStringLiteral("Erreur de Sauvegarde"));
    }
    if (erreur) {
        SetActif(false);
        TraiterErreurSauvegarde(erreur);
    }
}

void TTacheSauvegarde::TraiterErreurSauvegarde(const IResultat& Erreur) {
    if (!Erreur) return;
    AfficherRapport(QStringLiteral("TTacheSauvegarde.TraiterErreurSauvegarde"), FormaterErreur(Erreur));
}

void TTacheSauvegarde::DeclencherSauvegarde() {
    if (ModeInactivite()) {
        ExecuterSiEcheance();
        return;
    }
    if (reprise_ && reprise_->EstActive()) Executer();
}

QString TTacheSauvegarde::FormaterErreur(const IResultat& Resultat) {
    if (!Resultat) return {};
    QString texte = Resultat->GetMessage();
    if (Resultat->NombreResultats() > 0) {
        texte += QStringLiteral("\r\n\r\nDétail :\r\n");
        for (const IResultat& r : Resultat->Resultats())
            texte += QStringLiteral("\r\n") + (r ? r->GetMessage() : QString());
    }
    return texte;
}

// ---- The idle service ----

TServiceTachesPlanifiees::TServiceTachesPlanifiees()
    : TServiceInterfaces<TCustomTachePlanifiee>(QStringLiteral("TSingletonTachesPlanifiees")) {}

TServiceTachesPlanifiees::~TServiceTachesPlanifiees() = default;

void TServiceTachesPlanifiees::Publier(const IResultat& Resultat) {
    if (!Resultat) return;
    publie_ = Resultat;
    Notifier(EvenementResultatService, &publie_);
}

void* TServiceTachesPlanifiees::Traiter() {
    IResultat erreur;
    const std::vector<TCustomTachePlanifiee*> taches = elements_;
    for (TCustomTachePlanifiee* t : taches) {
        // A task run earlier in the pass may have removed (and destroyed) another.
        if (std::find(elements_.begin(), elements_.end(), t) == elements_.end()) continue;
        CumulerErreur(t->ExecuterSiEcheance(), erreur, QStringLiteral("Erreur de TServiceTachesPlanifiees"));
    }
    dernier_ = erreur;
    return dernier_ ? &dernier_ : nullptr;
}

namespace {
std::unique_ptr<TServiceTachesPlanifiees>& instanceService() {
    static std::unique_ptr<TServiceTachesPlanifiees> service;
    return service;
}
} // namespace

TServiceTachesPlanifiees* TSingletonTachesPlanifiees::Service(bool Creer) {
    std::unique_ptr<TServiceTachesPlanifiees>& s = instanceService();
    if (!s && Creer) {
        s = std::make_unique<TServiceTachesPlanifiees>();
        TServicesApplication::Enregistrer(s.get(), 0, true, 1);
    }
    return s.get();
}

bool TSingletonTachesPlanifiees::Ajouter(TCustomTachePlanifiee* Tache) {
    return Service(true)->Ajouter(Tache);
}

bool TSingletonTachesPlanifiees::Retirer(TCustomTachePlanifiee* Tache) {
    TServiceTachesPlanifiees* s = Service(false);
    return s != nullptr && s->Retirer(Tache);
}

void TSingletonTachesPlanifiees::Publier(const IResultat& Resultat) {
    if (Resultat) Service(true)->Publier(Resultat);
}

void TSingletonTachesPlanifiees::Finaliser() {
    std::unique_ptr<TServiceTachesPlanifiees>& s = instanceService();
    if (!s) return;
    TServicesApplication::Retirer(s.get());
    s.reset();
}
