// The verification service, and the base of model objects that ask whether they are kept.
//
// The verification service holds every verifiable object of the program (each base registers its
// verifiable when it is created) and verifies them when the application is idle: it is the first
// idle service (group 0, rank 0), registered inactive. A verification that fails is published to the
// service's subscribers (EvenementEchecVerification, with the gathered result as data).
//
// Main thread only.
#pragma once
#include "core/Resultat.h"
#include "core/ServicesApplication.h"
#include "database/Verificateurs.h"

#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

// A verification of the service failed; the data is the gathered result (const IResultat*).
extern const int EvenementEchecVerification;

class TServiceVerifiables : public TServiceInterfaces<TCustomVerifiable> {
public:
    // Named "TSingletonVerifiables", kind 0, inactive.
    TServiceVerifiables();
    ~TServiceVerifiables() override;

    // The kind of verification the idle run asks for.
    std::uint8_t GetGenre() const { return genre_; }
    void SetGenre(std::uint8_t genre) { genre_ = genre; }
    // The service's own verifiable: the options it lets through for each kind.
    TCustomVerifiable& Verifiable();

    // Nothing without options or while the service is inactive. The options kept for the kind asked,
    // masked by the options asked; nothing when none is left. Otherwise every registered verifiable
    // verifies with the kind and the masked options, in registration order; the errors are gathered
    // under "TServiceVerifiables.Verifier" and, when there are any, published as a failure.
    IResultat Verifier(TOptionsVerification* options);
    // Passed to every registered verifiable.
    void ActiverOptions(std::uint8_t genre, TEnsembleOptionsVerification options);
    void DesactiverOptions(std::uint8_t genre, TEnsembleOptionsVerification options);

protected:
    // The idle run: Verifier with the service's kind and the options kept for it. Reports through
    // the failure event only.
    void* Traiter() override;

private:
    std::uint8_t genre_ = 0;
    std::unique_ptr<TCustomVerifiable> verifiable_;
};

// The one verification service of the program (class-level).
class TSingletonVerifiables {
public:
    // Keeps the object when it is verifiable (a TCustomVerifiable); anything else is left out.
    // True when it was added.
    template <class T> static bool Ajouter(T* objet) {
        static_assert(std::is_polymorphic_v<T>);
        return AjouterVerifiable(dynamic_cast<TCustomVerifiable*>(objet));
    }
    template <class T> static bool Retirer(T* objet) {
        static_assert(std::is_polymorphic_v<T>);
        return RetirerVerifiable(dynamic_cast<TCustomVerifiable*>(objet));
    }

    // The service; created on first use when Creer (and registered as the first idle service,
    // inactive), else nullptr until then.
    static TServiceVerifiables* Service(bool Creer = true);
    static void SetGenre(std::uint8_t genre);
    static TEnsembleOptionsVerification GetOptions(std::uint8_t genre);
    static void SetOptions(std::uint8_t genre, TEnsembleOptionsVerification options);

    // End of the program (and of tests): unregisters the service from the idle table and frees it.
    static void Finaliser();

private:
    static bool AjouterVerifiable(TCustomVerifiable* verifiable);
    static bool RetirerVerifiable(TCustomVerifiable* verifiable);
};

// The application's side of the service: subscribes to all of its events at creation (the link goes
// with whichever of the two is destroyed first), and turns them into the two calls below. Both are
// empty here; the application overrides them.
class TAbonneVerifiables : public IAbonne {
public:
    explicit TAbonneVerifiables(TServiceVerifiables& service);
    ~TAbonneVerifiables() override;

    // Always true: the other subscribers are called too.
    bool TraiterEvenement(TObjetAbonnant& emetteur, int evenement, void* donnee) override;

protected:
    // A verification failed: the service's verifiable and the gathered error.
    virtual void TraiterErreurNotifiee(TCustomVerifiable& source, const IResultat& erreur);
    // The service was activated or deactivated.
    virtual void TraiterEtatService(TServiceVerifiables& service);
};

// A model object that asks the application whether it is to be kept through orders. The flag is
// given at creation and cleared at destruction.
class TPersistable {
public:
    explicit TPersistable(bool Persistant);
    virtual ~TPersistable();

    // False when the flag is clear; otherwise the application's answer (false when none is set).
    virtual bool EstPersistant() const;

    // The application's answer; empty: false (the single-user application keeps nothing through
    // orders).
    static void DefinirReponseApplication(std::function<bool()> Reponse);

private:
    bool persistant_;
};
