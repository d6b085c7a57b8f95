// Scheduled tasks: an action run at due times, from a start date and then every period, or once.
//
// A task is driven either by a timer of its own (timer mode) or by the idle pass of the application
// (idle mode: the task is registered with the scheduled-task service, which asks every task whether
// it is due whenever the event loop is about to wait). Dates are local date-times in days since
// 30/12/1899; periods are durations in days.
//
// Time and timers come from a clock (THorlogeTaches): the system clock with Qt timers in the program,
// a manual clock in tests and headless tools, so that nothing here ever sleeps or depends on the
// real time.
//
// A save task (TTacheSauvegarde) runs every registered savable object; when it may not save yet it
// retries every 10 seconds; a failed save deactivates it and shows one report.
//
// Main thread only: timers and idle passes run between events, never during an order.
#pragma once
#include "core/Duree.h"
#include "core/Resultat.h"
#include "core/ServicesApplication.h"

#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// ---- Time source ----

// A repeating timer: once active it calls its action every interval until deactivated. Changing the
// interval of an active timer restarts its count.
class IMinuterie {
public:
    virtual ~IMinuterie();
    virtual void SetAction(std::function<void()> Action) = 0;
    virtual void SetIntervalle(std::int64_t Millisecondes) = 0;
    virtual std::int64_t Intervalle() const = 0;
    virtual void SetActive(bool Active) = 0;
    virtual bool EstActive() const = 0;
};

class THorlogeTaches {
public:
    virtual ~THorlogeTaches();
    // Now, as a local date-time in days since 30/12/1899.
    virtual double Maintenant() const = 0;
    // A new timer, inactive, interval 1000 ms. The clock must outlive it.
    virtual std::unique_ptr<IMinuterie> CreerMinuterie() = 0;
};

// The real time and Qt timers (on the thread of the caller, which needs an event loop to tick).
// Intervals beyond the range of a Qt timer are cut to it: the task then finds itself not due yet and
// programs itself again.
class THorlogeSysteme : public THorlogeTaches {
public:
    double Maintenant() const override;
    std::unique_ptr<IMinuterie> CreerMinuterie() override;
};

// A clock that moves only when told: Avancer fires the timers that fall due on the way, in the order
// of their due moments (ties in the order they were started), each at its own moment.
class THorlogeManuelle : public THorlogeTaches {
public:
    // Depart in days since 30/12/1899.
    explicit THorlogeManuelle(double Depart);
    ~THorlogeManuelle() override;

    double Maintenant() const override;
    std::unique_ptr<IMinuterie> CreerMinuterie() override;

    // Sets the time without firing anything (timers keep their due moments).
    void Fixer(double Moment);
    // Moves the time forward by Millisecondes (0: fires what is due now).
    void Avancer(std::int64_t Millisecondes);
    // Number of timers currently active.
    int NombreMinuteriesActives() const;

private:
    class Minuterie;
    friend class Minuterie;
    std::int64_t ms_; // milliseconds since 30/12/1899
    std::int64_t sequence_ = 0;
    std::vector<Minuterie*> minuteries_;
};

// The clock of the tasks created from now on (the system clock unless another was set). Empty
// restores the system clock.
std::shared_ptr<THorlogeTaches> HorlogeTaches();
void DefinirHorlogeTaches(std::shared_ptr<THorlogeTaches> Horloge);

// Where the report of a failed save is shown (the application's report window). Default: a warning
// on the Qt message log. Empty restores the default.
using TAfficheurRapport = std::function<void(const QString& Titre, const QString& Texte)>;
void DefinirAfficheurRapport(TAfficheurRapport Afficheur);
void AfficherRapport(const QString& Titre, const QString& Texte);

// ---- Tasks ----

class TCustomTachePlanifiee {
public:
    TCustomTachePlanifiee(const TCustomTachePlanifiee&) = delete;
    TCustomTachePlanifiee& operator=(const TCustomTachePlanifiee&) = delete;
    // Unregisters an idle-mode task from the service.
    virtual ~TCustomTachePlanifiee();

    bool ModeInactivite() const { return modeInactivite_; }
    double DateDebut() const { return dateDebut_; }
    double ProchaineEcheance() const { return prochaineEcheance_; }
    bool Actif() const { return actif_; }
    bool Immediate() const { return immediate_; }
    bool UneSeuleFois() const { return uneSeuleFois_; }
    TypeDuree Periode() const { return periode_; }
    // The timer of a timer-mode task (nullptr in idle mode).
    IMinuterie* Minuterie() const { return minuterie_.get(); }
    THorlogeTaches& Horloge() const { return *horloge_; }

    // True programs the timer; false in timer mode stops it.
    virtual void SetActif(bool Valeur);
    // Also the next due time. An active timer-mode task is programmed again for the new start.
    void SetDateDebut(double Date);
    void SetPeriode(TypeDuree Duree) { periode_ = Duree; }
    // True: SetActif(true), SetUneSeuleFois(true), SetDateDebut(now), so the task runs once soon.
    void SetImmediate(bool Valeur);
    // True: period 0 (one run), then SetActif(true).
    void SetUneSeuleFois(bool Valeur);

    // When the task will run next: false (and 0) for an idle-mode task, an inactive task, a task
    // without start or a stopped timer. Otherwise the later of the start and the next due time, moved
    // past now by whole periods when AvancerAuDela and the period is not 0.
    bool ProchaineExecution(double& Date, bool AvancerAuDela) const;

    // Runs the task when it is active and due (more than 10^-6 day after its due time); then a
    // one-run task deactivates, a periodic one moves its due time to the first boundary after the
    // moment it started (missed due times are skipped). An exception of the action is answered as an
    // error: nothing raises out of a timer or an idle pass.
    IResultat ExecuterSiEcheance();

    // The action.
    virtual IResultat Executer() = 0;

protected:
    // Idle mode registers the task with the scheduled-task service; timer mode makes its timer,
    // inactive. Empty clock: HorlogeTaches().
    explicit TCustomTachePlanifiee(bool ModeInactivite, std::shared_ptr<THorlogeTaches> Horloge = {});

    double Maintenant() const { return horloge_->Maintenant(); }
    // Sets the timer of an active timer-mode task with a start so that it ticks just after the next
    // due time.
    void ProgrammerMinuterie();
    // Timer tick: ExecuterSiEcheance, program again, publish a failure through the service.
    void SurMinuterie();

private:
    std::shared_ptr<THorlogeTaches> horloge_;
    std::unique_ptr<IMinuterie> minuterie_;
    double dateDebut_ = 0.0;
    double prochaineEcheance_ = 0.0;
    TypeDuree periode_;
    bool actif_ = false;
    bool immediate_ = false;
    bool uneSeuleFois_ = false;
    bool modeInactivite_;
};

// The interval of the timer for a delay D in milliseconds: D plus 5 ms per 100 ms of D, the margin
// at most 60,000 ms (so that the tick falls after the due time).
std::int64_t IntervalleMinuterie(std::int64_t DelaiMs);

// An object a save task runs.
class ISauvegardable {
public:
    virtual ~ISauvegardable();
    virtual IResultat Sauvegarder() = 0;
};

class TTacheSauvegarde : public TCustomTachePlanifiee {
public:
    static constexpr std::int64_t IntervalleReprise = 10000;

    explicit TTacheSauvegarde(bool ModeInactivite, std::shared_ptr<THorlogeTaches> Horloge = {});
    ~TTacheSauvegarde() override;

    // The task does not own its savables; each must be removed before it is destroyed. Adds when
    // absent; true when added.
    bool Ajouter(ISauvegardable* Sauvegardable);
    bool Retirer(ISauvegardable* Sauvegardable);
    const std::vector<ISauvegardable*>& Sauvegardables() const { return sauvegardables_; }

    int NombreExecutions() const { return nombreExecutions_; }
    void SetNombreExecutions(int Nombre) { nombreExecutions_ = Nombre; }
    // The retry timer (timer mode only).
    IMinuterie* MinuterieReprise() const { return reprise_.get(); }

    // False in timer mode also stops the retry timer.
    void SetActif(bool Valeur) override;
    // Runs Sauvegarder; always answers nil (failures are handled by the save itself).
    IResultat Executer() override;

    // The save: when PeutSauvegarder is false, the retry timer is started (timer mode) and nothing
    // else happens. Otherwise every savable runs in order, each failure gathered under "Erreur de
    // Sauvegarde"; a failure deactivates the task and goes to TraiterErreurSauvegarde.
    void Sauvegarder();

    virtual bool PeutSauvegarder() { return true; }
    // Shows the report "TTacheSauvegarde.TraiterErreurSauvegarde" (nothing for nil).
    virtual void TraiterErreurSauvegarde(const IResultat& Erreur);
    // Runs a pending save now: idle mode, ExecuterSiEcheance; timer mode, Executer when the retry
    // timer is waiting.
    virtual void DeclencherSauvegarde();

    // The result's message; with sub-results, CR LF CR LF, "Détail :", CR LF, then each sub-result's
    // message preceded by CR LF.
    static QString FormaterErreur(const IResultat& Resultat);

private:
    std::vector<ISauvegardable*> sauvegardables_;
    std::unique_ptr<IMinuterie> reprise_;
    int nombreExecutions_ = 0;
};

// The automatic export to the sibling school-management product: an idle-mode save task whose worker
// the exports add; the application creates it and deactivates it with the other tasks.
class TTacheExportAutoTALISEN : public TTacheSauvegarde {
public:
    explicit TTacheExportAutoTALISEN(std::shared_ptr<THorlogeTaches> Horloge = {})
        : TTacheSauvegarde(true, std::move(Horloge)) {}
};

// ---- The idle service of the idle-mode tasks ----

class TServiceTachesPlanifiees : public TServiceInterfaces<TCustomTachePlanifiee> {
public:
    // Named "TSingletonTachesPlanifiees".
    TServiceTachesPlanifiees();
    ~TServiceTachesPlanifiees() override;

    // Publishes a result with EvenementResultatService (data: const IResultat*); nothing for nil.
    void Publier(const IResultat& Resultat);
    // The result of the last pass (nil when every due task succeeded).
    const IResultat& DernierResultat() const { return dernier_; }

protected:
    // ExecuterSiEcheance of every registered task in registration order; the failures gathered under
    // "Erreur de TServiceTachesPlanifiees". Answers &DernierResultat() when there was one.
    void* Traiter() override;

private:
    IResultat dernier_;
    IResultat publie_;
};

class TSingletonTachesPlanifiees {
public:
    TSingletonTachesPlanifiees() = delete;
    // The service; created on first use when Creer and registered with the idle services (group 0,
    // rank 1, started), else nullptr until then.
    static TServiceTachesPlanifiees* Service(bool Creer = true);
    static bool Ajouter(TCustomTachePlanifiee* Tache);
    static bool Retirer(TCustomTachePlanifiee* Tache);
    static void Publier(const IResultat& Resultat);
    // End of the program (and of tests): unregisters and frees the service.
    static void Finaliser();
};
