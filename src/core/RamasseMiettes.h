// Deferred destruction and collectable objects.
//
// The deferred-destruction service takes ownership of objects that must outlive the current call
// (a window released from its own event handler, for instance) and destroys them at the next idle
// pass: last handed over first, and those handed over by these destructions in the same pass.
// An object can be taken back before that. Each thread hands over into its own list; the idle pass
// sweeps the main thread's list, and a thread's leftovers are destroyed when that thread ends.
//
// Collectables are objects that can be asked, with options, to release what they no longer need.
#pragma once
#include "core/Resultat.h"
#include "core/ServicesApplication.h"
#include "core/Traceur.h"

#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <type_traits>
#include <vector>

// ---- Collection options ----

enum TypeOptionCollecte : std::uint8_t {
    OC_Globale = 0,
    OC_AvecDestruction = 1,
    OC_AvecTrace = 2,
    OC_AvecMessage = 3,
};

// A set of TypeOptionCollecte, bit n for option n.
class TypeOptionsCollecte {
public:
    constexpr TypeOptionsCollecte() = default;
    constexpr TypeOptionsCollecte(std::initializer_list<TypeOptionCollecte> options) {
        for (TypeOptionCollecte o : options)
            bits_ = static_cast<std::uint8_t>(bits_ | (1u << o));
    }
    static constexpr TypeOptionsCollecte DepuisOctet(std::uint8_t octet) {
        TypeOptionsCollecte r;
        r.bits_ = octet;
        return r;
    }
    constexpr std::uint8_t Octet() const { return bits_; }
    constexpr bool Contient(int option) const { return option >= 0 && option < 8 && (bits_ >> option) & 1u; }
    constexpr bool EstVide() const { return bits_ == 0; }
    friend constexpr TypeOptionsCollecte operator+(TypeOptionsCollecte a, TypeOptionsCollecte b) {
        return DepuisOctet(static_cast<std::uint8_t>(a.bits_ | b.bits_));
    }
    friend constexpr TypeOptionsCollecte operator-(TypeOptionsCollecte a, TypeOptionsCollecte b) {
        return DepuisOctet(static_cast<std::uint8_t>(a.bits_ & ~b.bits_));
    }
    friend constexpr TypeOptionsCollecte operator*(TypeOptionsCollecte a, TypeOptionsCollecte b) {
        return DepuisOctet(static_cast<std::uint8_t>(a.bits_ & b.bits_));
    }
    friend constexpr bool operator==(TypeOptionsCollecte a, TypeOptionsCollecte b) = default;

private:
    std::uint8_t bits_ = 0;
};

// Names of the options and of option sets.
class TChaineCollectable {
public:
    TChaineCollectable() = delete;
    // "OC_Globale", "OC_AvecDestruction", "OC_AvecTrace", "OC_AvecMessage"; "Inconnu" otherwise.
    static QString Nom(int option);
    // "[" members in order, separated by ",", a run of two or more consecutive members written
    // first..last, "]": the default set reads [OC_Globale,OC_AvecTrace..OC_AvecMessage].
    static QString Texte(TypeOptionsCollecte options);
};

// ---- Collectables ----

class ICollectable {
public:
    virtual ~ICollectable() = default;
    virtual TypeOptionsCollecte GetOptions() const = 0;
    virtual void SetOptions(TypeOptionsCollecte options) = 0;
    virtual bool GetCollecteActive() const = 0;
    virtual void SetCollecteActive(bool valeur, void* info) = 0;
    virtual void ActiverOptions(TypeOptionsCollecte options) = 0;
    virtual void DesactiverOptions(TypeOptionsCollecte options) = 0;
    // Releases what can be released under the options; errors are accumulated into `erreur`.
    virtual void Collecter(TypeOptionsCollecte options, IResultat& erreur) = 0;
};

// A collectable list of collectables (not owned: an element leaves the list before it is
// destroyed). Options at creation: [OC_Globale,OC_AvecTrace..OC_AvecMessage]; collection on.
class TCustomCollectable : public ICollectable, public TCustomTracable {
public:
    static constexpr TypeOptionsCollecte OptionsParDefaut{OC_Globale, OC_AvecTrace, OC_AvecMessage};

    TCustomCollectable() = default;
    TCustomCollectable(const TCustomCollectable&) = delete;
    TCustomCollectable& operator=(const TCustomCollectable&) = delete;
    ~TCustomCollectable() override;

    TypeOptionsCollecte GetOptions() const override { return options_; }
    void SetOptions(TypeOptionsCollecte options) override { options_ = options; }
    bool GetCollecteActive() const override { return collecteActive_; }
    // Calls SurChangementCollecteActive when the value changes.
    void SetCollecteActive(bool valeur, void* info) override;
    // Adds (removes) the options here and in every element.
    void ActiverOptions(TypeOptionsCollecte options) override;
    void DesactiverOptions(TypeOptionsCollecte options) override;
    // Nothing when collection is off or none of the asked options is set here. Otherwise each
    // element (those present at the start) collects with the options both asked and set here;
    // their errors are gathered under one error "TCustomCollectable.Collecter", which goes to
    // SurErreurCollecte.
    void Collecter(TypeOptionsCollecte options, IResultat& erreur) override;

    // Adds when absent; true when added.
    bool Ajouter(ICollectable* element);
    // True when it was there.
    bool Retirer(ICollectable* element);
    int Nombre() const { return static_cast<int>(elements_.size()); }
    ICollectable* Element(int index) const { return elements_.at(static_cast<std::size_t>(index)); }

    std::function<void(ICollectable& emetteur, void* info)> SurChangementCollecteActive;
    std::function<void(ICollectable& emetteur, const IResultat& erreur)> SurErreurCollecte;

    // Traces (empty when the trace switch is off): "Options = <set>", "CollecteActive = True|False",
    // then the trace of every traceable element, inside the common block.
    QString TracerAttributs(TCustomTraceur& traceur) override;
    QString TracerElements(int option, TCustomTraceur& traceur) override;
    // The trace with the default tracer.
    QString TexteTrace() override;

protected:
    QString NomClasseTrace() const override;

private:
    std::vector<ICollectable*> elements_;
    TypeOptionsCollecte options_ = OptionsParDefaut;
    bool collecteActive_ = true;
};

// ---- Deferred destruction ----

// The idle service that destroys what it was handed. Its lists hold type-erased owners; use the
// typed class-level operations of TSingletonRamasseMiettes.
class TServiceRamasseMiettes : public TServiceCorvane {
public:
    using Destructeur = void (*)(void*);

    TServiceRamasseMiettes();
    ~TServiceRamasseMiettes() override;

    // Takes ownership of the object for the calling thread. True when added; false when it was
    // already held (nothing changes) or when the thread's list is already gone at thread end (the
    // object is then destroyed at once).
    bool AjouterObjet(void* objet, Destructeur detruire);
    // Gives ownership back; true when the calling thread's list held the object.
    bool RetirerObjet(const void* objet);
    // Position in the calling thread's list, or -1.
    int IndexDe(const void* objet) const;
    // Number of objects the calling thread's list holds.
    int Nombre() const;

protected:
    // Destroys the calling thread's objects, last handed over first, until the list is empty.
    void* Traiter() override;
};

// Class-level access to the one deferred-destruction service (idle group 0, rank 1, started),
// created on first hand-over. The idle table belongs to the main thread: the application makes the
// first request there (ObtenirService(true) at start) before other threads hand objects over.
class TSingletonRamasseMiettes {
public:
    TSingletonRamasseMiettes() = delete;

    // The service; created when `creer` and none exists yet, else nullptr when none exists.
    static TServiceRamasseMiettes* ObtenirService(bool creer);
    // Runs the service now (creating it when needed).
    static void ExecuterService();
    // End of program: destroys what is left for the calling thread, then the service.
    static void Finaliser();

    // Hands the object over. A collectable has its collection switched off first. Answers whether
    // it was added (see TServiceRamasseMiettes::AjouterObjet). Take it back with the same pointer type.
    template <class T> static bool Ajouter(std::unique_ptr<T> objet) {
        if (!objet) return false;
        if constexpr (std::is_polymorphic_v<T>) {
            if (auto* collectable = dynamic_cast<ICollectable*>(objet.get()))
                collectable->SetCollecteActive(false, nullptr);
        }
        T* brut = objet.release();
        return ObtenirService(true)->AjouterObjet(const_cast<std::remove_cv_t<T>*>(brut),
                                                  [](void* o) { delete static_cast<T*>(o); });
    }
    // Takes the object back: its owner when the service held it, else nullptr (the service is not
    // created for this).
    template <class T> static std::unique_ptr<T> Retirer(T* objet) {
        TServiceRamasseMiettes* service = ObtenirService(false);
        if (service == nullptr || objet == nullptr || !service->RetirerObjet(objet)) return nullptr;
        return std::unique_ptr<T>(objet);
    }
};
