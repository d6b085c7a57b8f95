// Idle services: small jobs that run when the application has nothing else to do.
//
// Services sit in a table of two groups of three ranks. Group 0 runs each time the main thread's
// event loop is about to wait for events; group 1 runs when its owner asks (`Executer`(1)). Within a
// group, rank 0 runs before rank 1 before rank 2, and within a rank services run in the order they
// were registered. Headless programs and tests run a pass themselves with `ExecuterPasseInactivite`.
//
// Everything here belongs to the main thread.
#pragma once
#include "core/Evenements.h"

#include <QtCore/QString>
#include <algorithm>
#include <chrono>
#include <exception>
#include <functional>
#include <vector>

// Published by every `TServiceCorvane`: its active flag changed (no data) ...
extern const int EvenementEtatService;
// ... and a run produced a result (the data is what `Traiter` returned).
extern const int EvenementResultatService;

// What the idle table knows of a service. A destroyed service leaves the table by itself.
class IServiceCorvane {
public:
    IServiceCorvane();
    IServiceCorvane(const IServiceCorvane&) = delete;
    IServiceCorvane& operator=(const IServiceCorvane&) = delete;
    virtual ~IServiceCorvane();

    virtual QString GetNom() const = 0;
    virtual bool EstActif() const = 0;
    virtual void Activer(bool actif) = 0;
    virtual bool GetExecutionUnique() const = 0;
    virtual void SetExecutionUnique(bool valeur) = 0;
    virtual void* Executer() = 0;
};

// A named service that publishes its state changes and results.
class TServiceCorvane : public TObjetAbonnant, public IServiceCorvane {
public:
    // Created inactive, not one-shot.
    explicit TServiceCorvane(QString nom);
    ~TServiceCorvane() override;

    QString GetNom() const override { return nom_; }
    bool EstActif() const override { return actif_; }
    // Publishes `EvenementEtatService` when the flag changes.
    void Activer(bool actif) override;
    bool GetExecutionUnique() const override { return executionUnique_; }
    void SetExecutionUnique(bool valeur) override { executionUnique_ = valeur; }
    bool GetEnCours() const { return enCours_; }

    // Runs the job once: nothing (nullptr) when a run is already in progress. A non-null result is
    // published with `EvenementResultatService`; a one-shot service deactivates after a run.
    // An exception from the job goes to the caller, and the service stays usable: the next call
    // runs the job again.
    void* Executer() override;

protected:
    // The job; nullptr when there is nothing to report.
    virtual void* Traiter() = 0;

private:
    QString nom_;
    bool executionUnique_ = false;
    bool enCours_ = false;
    bool actif_ = false;
};

// A service working on a list of objects registered with it (not owned: each object leaves the
// list before it is destroyed).
template <class I> class TServiceInterfaces : public TServiceCorvane {
public:
    using TServiceCorvane::TServiceCorvane;

    // Adds when absent; true when added.
    virtual bool Ajouter(I* element) {
        if (element == nullptr || std::find(elements_.begin(), elements_.end(), element) != elements_.end())
            return false;
        elements_.push_back(element);
        return true;
    }
    // True when it was there.
    virtual bool Retirer(I* element) { return std::erase(elements_, element) > 0; }
    const std::vector<I*>& Elements() const { return elements_; }

protected:
    std::vector<I*> elements_;
};

// The table of idle services (class-level, like the application it serves).
class TServicesApplication {
public:
    static constexpr int NombreGroupes = 2;
    static constexpr int NombreRangs = 3;

    // Moves the service to the end of list [groupe][rang] (groupe 0..1, rang 0..2, else
    // std::out_of_range) and activates it when `demarrer`. True when it was not registered before.
    // The table does not own the service.
    static bool Enregistrer(IServiceCorvane* service, int groupe, bool demarrer, int rang);
    // Removes the service from the table; true when it was there.
    static bool Retirer(IServiceCorvane* service);
    static bool EstEnregistre(const IServiceCorvane* service);

    // One pass over the group: ranks 0, 1, 2, each in registration order, the active services only.
    // The list of each rank is read when the rank starts; a service removed or destroyed meanwhile
    // is skipped. An exception from a service is handed to the exception handler and the pass goes
    // on with the next service. A pass asked for while another pass runs (a job that spins a nested
    // event loop) does nothing, so that no job is re-entered and no object is destroyed under a
    // job that still uses it.
    static void Executer(int groupe);
    // The idle pass of the event loop: group 0 with the time budget started.
    static void ExecuterPasseInactivite();
    // Deactivates every registered service of both groups.
    static void Arreter();
    // End of the event loop: group 0 once more, then `Arreter`.
    static void TerminerBoucle();

    // Time budget of an idle pass. Services whose work can be split (long verifications) check
    // `BudgetEpuise` between steps and leave the rest for the next pass, so that the user interface
    // stays responsive. Every active service still runs once per pass.
    static void SetBudgetPasse(std::chrono::milliseconds budget);
    static std::chrono::milliseconds GetBudgetPasse();
    // True during an idle pass once its budget is used up; false outside idle passes.
    static bool BudgetEpuise();

    // Where exceptions from services run by a pass go. Default: a warning on the Qt message log.
    using TypeGestionnaireException =
        std::function<void(IServiceCorvane& service, std::exception_ptr erreur)>;
    static void SetGestionnaireException(TypeGestionnaireException gestionnaire);

    // Hooks the idle pass on the main event loop (about to wait) and `TerminerBoucle` on the
    // application's end (about to quit). Needs a QCoreApplication and must be called on its thread;
    // answers false otherwise. Calling it again is harmless. The first registration of a service
    // calls it when an application exists.
    static bool InstallerBoucleInactivite();
};
