// Publish and subscribe inside the process.
//
// A publisher (`TObjetAbonnant`) keeps, for each subscriber (`IAbonne`), the list of event numbers it
// wants and calls the interested subscribers in turn; a subscriber answering false stops the round.
// This is deliberately not built on Qt signals: the "false stops the others" rule and the snapshot
// taken before the first call are part of the contract.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <vector>

// A fresh event number for a publishing unit: 1 for the first call, then 2, 3...
int NouvelIdentifiantEvenement();

// The event number that stands for "every event".
inline constexpr int EvenementTous = -1;

// A set of event numbers kept in insertion order. [-1] means every event, [] means nothing.
class TypeListeEventId {
public:
    TypeListeEventId() = default;
    TypeListeEventId(std::initializer_list<int> numeros) : numeros_(numeros) {}

    static TypeListeEventId Singleton(int numero);
    // Copied as given (no duplicate removal): the caller's array is taken literally.
    static TypeListeEventId DepuisTableau(const std::vector<int>& numeros);
    static TypeListeEventId Tous() { return Singleton(EvenementTous); }

    // This list followed by the numbers of b not yet present.
    TypeListeEventId Union(const TypeListeEventId& b) const;
    bool Contient(int numero) const;
    // Every number of this list is in b.
    bool Inclus(const TypeListeEventId& b) const;
    bool StrictementInclus(const TypeListeEventId& b) const { return Inclus(b) && !Egal(b); }
    bool Egal(const TypeListeEventId& b) const { return Longueur() == b.Longueur() && Inclus(b); }
    bool Different(const TypeListeEventId& b) const { return !Egal(b); }
    int Longueur() const { return static_cast<int>(numeros_.size()); }
    bool EstTous() const { return numeros_.size() == 1 && numeros_.front() == EvenementTous; }
    bool EstVide() const { return numeros_.empty(); }
    const std::vector<int>& Numeros() const { return numeros_; }

    bool operator==(const TypeListeEventId& b) const { return Egal(b); }

private:
    std::vector<int> numeros_;
};

// Order of lists: -1 when a is strictly included in b, 0 when equal, 1 for any other pair.
int ComparerListesEventId(const TypeListeEventId& a, const TypeListeEventId& b);

class TObjetAbonnant;

// A subscriber. It remembers the publishers it is subscribed to so that whichever of the two is
// destroyed first unlinks itself from the other: no publisher ever calls a destroyed subscriber.
class IAbonne {
public:
    IAbonne() = default;
    IAbonne(const IAbonne&) = delete;
    IAbonne& operator=(const IAbonne&) = delete;
    virtual ~IAbonne();

    // Answer false to stop the notification: the subscribers after this one are not called.
    virtual bool TraiterEvenement(TObjetAbonnant& emetteur, int evenement, void* donnee) = 0;

    void SAbonner(TObjetAbonnant& source, const TypeListeEventId& evenements);
    void SeDesabonner(TObjetAbonnant& source);

private:
    friend class TObjetAbonnant;
    std::vector<TObjetAbonnant*> sources_;
};

// A subscriber whose default answer lets the notification go on.
class TObjetAbonne : public IAbonne {
public:
    bool TraiterEvenement(TObjetAbonnant& emetteur, int evenement, void* donnee) override;
};

// A publisher.
class TObjetAbonnant {
public:
    TObjetAbonnant() = default;
    TObjetAbonnant(const TObjetAbonnant&) = delete;
    TObjetAbonnant& operator=(const TObjetAbonnant&) = delete;
    // Subscribers are not told; their links to this publisher are dropped.
    virtual ~TObjetAbonnant();

    // Adds the events to the subscriber's list (union). A subscriber to every event ([-1]) that
    // subscribes to particular events narrows to exactly those. An empty result unsubscribes it.
    void Abonner(IAbonne& abonne, const TypeListeEventId& evenements);
    void Desabonner(IAbonne& abonne);

    // Calls every subscriber whose list contains the event or is [-1]. The subscribers are collected
    // before the first call, so (un)subscriptions made meanwhile count from the next notification;
    // a subscriber destroyed meanwhile is skipped. A false answer stops the round.
    // Call order: order of first subscription (a subscriber that unsubscribed entirely and comes
    // back goes to the end), which keeps the order deterministic from one run to the next.
    void Notifier(int evenement, void* donnee = nullptr);

    // The subscriber's list (empty when it is not subscribed).
    TypeListeEventId Abonnement(const IAbonne& abonne) const;
    int NombreAbonnes() const { return static_cast<int>(abonnements_.size()); }

private:
    friend class IAbonne;
    void OublierAbonne(IAbonne* abonne);

    struct Abonnement_ {
        IAbonne* abonne;
        TypeListeEventId evenements;
    };
    std::vector<Abonnement_> abonnements_;
    // The notifications in progress (nested ones included): a subscriber destroyed during a
    // notification is not called afterwards, and a publisher destroyed by one of its subscribers
    // ends the round without touching itself again.
    struct NotificationEnCours {
        std::vector<IAbonne*> abonnes;
        bool emetteurDetruit = false;
    };
    std::vector<NotificationEnCours*> notificationsEnCours_;
};

// Both publisher and subscriber; answers true by default.
class TObjetEvent : public TObjetAbonnant, public IAbonne {
public:
    bool TraiterEvenement(TObjetAbonnant& emetteur, int evenement, void* donnee) override;
};
