// Notifications by event path.
//
// A path is a list of texts read from the root down ("NETXI" / table / event / record number). The
// publisher keeps a tree of nodes, one per path element; a subscription hangs a callback on a node;
// a publication calls the subscribers of the deepest node matching the path, then those of every
// node above it up to the root. A suspended node on the way silences the whole publication.
//
// Main thread only; subscribers are called synchronously. A subscriber may subscribe, unsubscribe or
// suspend during a publication: a subscription removed before its turn is not called, and nodes
// left empty are only freed once the outermost publication is over.
#pragma once
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

using TCheminEvenement = QStringList;

class TPublisher;

// A callback: a routine and the object it is called for. Two callbacks are the same subscription
// when their routines are the same, whatever their objects.
struct TRappelPublication {
    using TypeRoutine = void (*)(void* objet, TPublisher& emetteur, const TCheminEvenement& chemin,
                                 void* donnees);
    TypeRoutine Routine = nullptr;
    void* Objet = nullptr;

    // The callback calling objet->*Methode(emetteur, chemin, donnees); one routine per method.
    template <auto Methode, class T> static TRappelPublication De(T* objet) {
        return {[](void* o, TPublisher& emetteur, const TCheminEvenement& chemin, void* donnees) {
                    (static_cast<T*>(o)->*Methode)(emetteur, chemin, donnees);
                },
                objet};
    }
};

class TPublisher {
public:
    TPublisher();
    TPublisher(const TPublisher&) = delete;
    TPublisher& operator=(const TPublisher&) = delete;
    virtual ~TPublisher();

    // Creates the missing nodes of the path and adds the callback to the node of the full path;
    // false (nothing added) when that node already holds the same routine.
    bool Abonner(const TCheminEvenement& chemin, TRappelPublication rappel);
    // Removes the first subscription with the same routine from the deepest existing node of the
    // path (suspended or not), then frees the nodes left empty; true when one was removed.
    bool Desabonner(const TCheminEvenement& chemin, TRappelPublication rappel);
    // Removes every subscription; the nodes stay.
    void ToutDesabonner();
    // Calls the subscribers of the deepest existing node of the path, then of each node above it,
    // each with the part of the path below its node; nothing at all when a node on the existing
    // part of the path is suspended.
    void Publier(const TCheminEvenement& chemin, void* donnees);
    // Adds 1 to the suspension counter of the path's node (created when needed), or subtracts 1 when
    // reprendre; the node is suspended while its counter is above 0. Then frees empty nodes.
    void Suspendre(const TCheminEvenement& chemin, bool reprendre);

    // The suspension counter of the path's node; empty when the node does not exist.
    std::optional<int> Suspension(const TCheminEvenement& chemin) const;
    // Number of nodes below the root.
    int NombreNoeuds() const;

protected:
    // Some node holds a subscription.
    bool AAbonnes() const { return nombreAbonnements_ > 0; }

private:
    struct Noeud;
    Noeud* Trouver(const TCheminEvenement& chemin, bool inclusif) const;
    Noeud* Creer(const TCheminEvenement& chemin);
    void Elaguer(Noeud* noeud);
    void ElaguerTout(Noeud* noeud);

    std::unique_ptr<Noeud> racine_;
    int nombreAbonnements_ = 0;
    std::uint64_t prochainNumero_ = 1;
    int publicationsEnCours_ = 0;
    bool elagageEnAttente_ = false;
};

// The events of the record paths, by index.
enum class TEvenementArticle : int {
    NotifGenerique = 0,
    AvantCreation = 1,
    ApresCreation = 2,
    AvantModification = 3,
    ApresModification = 4,
    AvantSuppression = 5,
    ApresSuppression = 6,
};

// A table as the publisher sees it: an identity and a name.
class ITablePubliee {
public:
    virtual ~ITablePubliee() = default;
    virtual QString NomTable() const = 0;
};

// The publisher of one base: record changes under "NETXI", domain events under "API".
class TPublisherStd : public TPublisher {
public:
    // traitementEnCours answers whether the base runs a treatment (or is not the base of slot 0):
    // nothing is published then. Empty: never.
    explicit TPublisherStd(std::function<bool()> traitementEnCours = {});
    ~TPublisherStd() override;

    void SetTraitementEnCours(std::function<bool()> traitementEnCours);

    // "NETXI", the table's name when a table is given, the event's name when the event is not 0 or
    // the number is not 0, the number in decimal when it is not 0. Remembers the table (none: every
    // table) as listened to: subscribers build their paths with it, and only listened tables publish.
    TCheminEvenement CheminTable(const ITablePubliee* table,
                                 TEvenementArticle evenement = TEvenementArticle::NotifGenerique,
                                 std::int32_t numero = 0);
    // Publishes CheminTable(...) when the table is listened to and no treatment runs; otherwise
    // returns before building any path.
    void PublierTable(const ITablePubliee* table, TEvenementArticle evenement, void* donnees,
                      std::int32_t numero = 0);
    bool TableEcoutee(const ITablePubliee* table) const;

    // "API", the channel, then the event and the identifier as for tables.
    static TCheminEvenement CheminAPI(const QString& canal,
                                      TEvenementArticle evenement = TEvenementArticle::NotifGenerique,
                                      std::int32_t identifiant = 0);
    // "API" followed by the elements.
    static TCheminEvenement CheminAPI(const QStringList& elements);
    // Publishes CheminAPI(...) unless a treatment runs.
    void PublierAPI(const QString& canal, TEvenementArticle evenement, void* donnees,
                    std::int32_t identifiant = 0);

    // Nested: the first suspends the node "API", the matching last resume lets it go again.
    void SuspendreNotificationsAPI();
    void ReprendreNotificationsAPI();
    int GetSuspensionAPI() const { return suspensionAPI_; }

    void DebutModification() { ++modificationsEnCours_; }
    // Never below 0.
    void FinModification() {
        if (modificationsEnCours_ > 0) --modificationsEnCours_;
    }
    bool EnModification() const { return modificationsEnCours_ > 0; }

    static QString NomEvenement(TEvenementArticle evenement);
    // 0 to 6; 0 for any other name.
    static int IndexEvenement(const QString& nom);
    // For the sub-path received by a subscriber of a table node: the index of its first element
    // (0 when empty); numero gets its second element as a decimal number (0 when absent or not a number).
    static int DecoderChemin(const TCheminEvenement& chemin, std::int32_t& numero);

private:
    bool TraitementEnCours() const;

    std::function<bool()> traitementEnCours_;
    // Sorted; nullptr stands for every table.
    std::vector<const ITablePubliee*> tablesAbonnees_;
    int suspensionAPI_ = 0;
    int modificationsEnCours_ = 0;
};

// The events of the list of open bases.
enum class TypeEvenementListeBase : int { ELB_AjoutCreation = 0, ELB_AjoutManuel = 1, ELB_Suppression = 2 };

// The publisher of the list of open bases: one-element paths naming the event.
class TPublisherListeBases : public TPublisher {
public:
    static QString NomEvenement(TypeEvenementListeBase evenement);
    // donnees: the base slot concerned.
    void PublierEvenement(TypeEvenementListeBase evenement, void* donnees);
};
