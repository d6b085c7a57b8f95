// Transactions of a base: a group of record changes kept as a whole or undone as a whole, in memory.
//
// Transactions nest: each base holds a stack, the innermost one on top; opening pushes, validating or
// rolling back pops, always innermost first. Opening takes a save point on every record table of the
// base; save points cost nothing until a table is first changed, so an order that touches one record
// pays for that record only. A validated transaction hands its changes to the enclosing one (they are
// undone if that one is rolled back); a rolled-back one puts the records, the ident counters of the
// tables and the base parameters back as they were when it opened.
//
// A treatment transaction (and every transaction nested in one) silences the notifications of the
// base while it is open.
//
// Differences from a plain reading of the transaction rules, on purpose:
// - A roll back publishes, for each record it put back, what that record now is (a creation undone
//   as a deletion, a deletion undone as a creation, a modification undone as a modification), so that
//   displays that were told of the changes show the values again. A treatment's roll back publishes
//   nothing: its changes were never published.
// - TGardeTransaction rolls back a transaction its owner did not close, also when an exception leaves
//   the scope, together with the transactions still open inside it.
// - Modification commands are collected and handed on as described, but this edition has no command
//   appender: with the command switch off (always, here) nothing is built or written.
#pragma once
#include "core/FormatsCommandes.h"
#include "database/NetBase.h"
#include "database/OrdreReseau.h"
#include "database/Publisher.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TNetBaseTrans;
class TXi;

// State outside the tables that a transaction must also undo (Annuler) or keep (Valider).
class TInfosTransactionSupplementaire {
public:
    virtual ~TInfosTransactionSupplementaire();
    virtual void Annuler(TNetBaseTrans& Base) = 0;
    virtual void Valider(TNetBaseTrans& Base);
};

using TListeCommandes = std::vector<std::unique_ptr<TCommandeFichier>>;

// State outside the tables that every transaction must also undo.
using TFabriqueInfosTransaction =
    std::function<std::unique_ptr<TInfosTransactionSupplementaire>(TNetBaseTrans& Base)>;
// Process-wide (main thread). Each new transaction gets one info per factory, in the order they were
// registered, after the base parameters' one; a factory answering nullptr adds nothing.
void EnregistrerFabriqueInfosTransaction(TFabriqueInfosTransaction Fabrique);
void EffacerFabriquesInfosTransaction(); // tests

class TNetTransaction {
public:
    ~TNetTransaction();
    TNetTransaction(const TNetTransaction&) = delete;
    TNetTransaction& operator=(const TNetTransaction&) = delete;

    TNetBaseTrans& Base() const { return base_; }
    // The transaction that was innermost when this one was opened (nullptr for an outermost one).
    TNetTransaction* Englobante() const { return englobante_; }
    bool EnTraitement() const { return enTraitement_; }
    // Unique within the process: lets a holder find out whether its transaction is still open.
    std::uint64_t Numero() const { return numero_; }

    // Keeps the changes (in the enclosing transaction when there is one) and frees the transaction.
    // It must be the innermost one (std::logic_error otherwise).
    void Valider();
    // Undoes the changes and frees the transaction. It must be the innermost one.
    void Annuler();
    // A transaction nested in the base's innermost one.
    TNetTransaction& CreerTransactionImbriquee();

    // Called before each change of a record of the table: remembers the table's ident counter the first
    // time (here and, recursively, in the enclosing transactions that have not noted it yet).
    void NoterTable(TNetXi& Table);
    bool TableNotee(const TNetXi& Table) const;
    void AjouterCommandes(TListeCommandes&& Commandes);
    void AjouterInfos(std::unique_ptr<TInfosTransactionSupplementaire> Infos);
    const TListeCommandes& Commandes() const { return commandes_; }

private:
    friend class TNetBaseTrans;
    TNetTransaction(TNetBaseTrans& Base, TNetTransaction* Englobante, bool EnTraitement,
                    std::uint64_t Numero);

    struct TPointTable {
        TXi* Xi = nullptr; // the Xi table the save point was taken on (nullptr: none)
        bool Notee = false;
        std::uint32_t Compteur = 0; // the ident counter to restore
    };
    struct TRetour {
        TNetXi* Table;
        std::uint32_t Numero;
        bool VivantAvant; // live before the undo
    };

    // Whether the save points still apply to the base's tables.
    bool PointsValides() const;

    TNetBaseTrans& base_;
    TNetTransaction* englobante_;
    bool enTraitement_;
    std::uint64_t numero_;
    std::uint64_t generation_;
    std::vector<TPointTable> points_; // by table position
    TListeCommandes commandes_;
    std::vector<std::unique_ptr<TInfosTransactionSupplementaire>> infos_;
};

class TNetBaseTrans : public TNetBase {
public:
    explicit TNetBaseTrans(int Numero, TFabriqueSessionDeTravail Session = {});
    ~TNetBaseTrans() override;

    // Opens a transaction nested in the innermost open one, with the base parameters' roll-back info
    // and then one info of each registered factory. A factory that raises leaves no transaction open.
    virtual TNetTransaction& CreerTransaction(bool EnTraitement);
    TNetTransaction& DebuterTraitement() { return CreerTransaction(true); }
    // The innermost open transaction (nullptr when none).
    TNetTransaction* TransactionCourante() const;
    int NombreTransactionsOuvertes() const { return static_cast<int>(pile_.size()); }
    // The open transaction of that number (nullptr when it is closed).
    TNetTransaction* TransactionOuverteNumero(std::uint64_t Numero) const;
    // Rolls back the open transactions down to that one, innermost first; nothing when it is closed.
    void AnnulerJusqua(std::uint64_t Numero);

    // ---- Commands ----
    // Appended to the innermost transaction's list, or written at once when none is open.
    void AjouterCommande(std::unique_ptr<TCommandeFichier> Commande, bool Forcer);
    // False during a treatment (and so for a base outside slot 0), while reading or in state 1;
    // otherwise whether the base is loaded and open for writing.
    bool DoitEnregistrerCommandes() const;
    // Writes the commands when the command switch is on or Forcer; the list is emptied. A failed append
    // is journalled and retried once after reopening the command file when Reessayer; a second failure,
    // or any other kind of failure, raises EExceptionArretServeurNecessaire.
    void EnregistrerCommandes(TListeCommandes& Commandes, bool Reessayer, bool Forcer);
    // The control file's command switch (off in this edition).
    bool InterrupteurCommandes() const { return interrupteurCommandes_; }
    void AffecterInterrupteurCommandes(bool Actif) { interrupteurCommandes_ = Actif; }

    // Saves the base when the drive of its file is ready; raises EExceptionEcritureDisqueNonPret with
    // the drive's text otherwise.
    IResultat EnregistrerSiDisquePret();

    TPublisherStd& Publisher() { return publisher_; }
    TPublisherStd* PublisherTables() override { return &publisher_; }
    bool TraitementEnCours() const override;
    bool TransactionOuverte() const override { return !pile_.empty(); }
    // Rolls back the innermost open transaction, then ends the update.
    void TerminerMiseAJour() override;
    // Open transactions are dropped with the data they were taken on.
    void LibererDonnees() override;

    void NoterTableModifiee(TNetXi& Table) override;
    void AjouterCommandeModification(TNetXi& Table, EGenreModification Genre, std::uint32_t Numero) override;

protected:
    // Appends the commands to the command file. This edition has no command appender: it raises
    // EExceptionEcritureCommande.
    virtual void EcrireCommandesFichier(const TListeCommandes& Commandes);
    // Reopens the command file before a retry.
    virtual void RouvrirFichierCommandes() {}

private:
    friend class TNetTransaction;
    void Depiler(TNetTransaction& Transaction);

    TPublisherStd publisher_;
    std::vector<std::unique_ptr<TNetTransaction>> pile_;
    bool interrupteurCommandes_ = false;
};

// The base of a slot as a transactional base (std::bad_cast when it is not one; nullptr when the slot
// has no base).
TNetBaseTrans* ObtenirNetBaseTrans(int Numero);

// Opens a transaction and rolls it back when leaving the scope unless Valider or Annuler closed it
// (with the transactions still open inside it).
class TGardeTransaction {
public:
    explicit TGardeTransaction(TNetBaseTrans& Base, bool EnTraitement = false);
    ~TGardeTransaction();
    TGardeTransaction(const TGardeTransaction&) = delete;
    TGardeTransaction& operator=(const TGardeTransaction&) = delete;

    void Valider();
    void Annuler();
    // nullptr once closed.
    TNetTransaction* Transaction() const;

private:
    TNetBaseTrans& base_;
    std::uint64_t numero_;
};

// The sub-orders of one order, undone together unless it reaches its end: a TGardeTransaction on a
// transactional base, nothing on any other base.
class TGardeTransactionOrdre {
public:
    explicit TGardeTransactionOrdre(INetBaseTables& Base);
    void Valider() {
        if (garde_) garde_->Valider();
    }

private:
    std::optional<TGardeTransaction> garde_;
};

// Runs each order inside a transaction of its own on the base of the current slot (nested orders in
// nested transactions): validated when the order's road is over, rolled back when an exception leaves
// it. No base in the current slot: nothing.
class TTransactionsOrdresBase : public TTransactionsOrdres {
public:
    void Commencer(const TOrdreReseau& Ordre) override;
    void Valider(const TOrdreReseau& Ordre) override;
    void Annuler(const TOrdreReseau& Ordre) override;

private:
    struct TEntree {
        int Slot;
        TNetBaseTrans* Base;
        std::uint64_t Numero;
    };
    TNetTransaction* Retrouver(const TEntree& Entree) const;
    std::vector<TEntree> pile_;
};
