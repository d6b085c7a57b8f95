// Orders: every change to the school's data goes through one order object, executed once on the
// main thread and then freed by its caller.
//
// Executing an order follows one road: the access check, then (inside the order's own transaction)
// AvantTraiter, Traiter, the result kept as ResultatTraiter, ApresTraiter. An exception leaves the
// road at once: ApresTraiter is skipped, ResultatTraiter keeps its previous value, the transaction is
// rolled back and the exception reaches the caller. An order that names its module gets the
// record-level failures (TExceptionInfosResultatParCode) of its treatment back as a result by code
// with that module.
//
// Orders on records carry a mode: 0 do, 1 check only (every check runs, nothing is written), 2 for
// array orders: check every element first, then do the elements that passed. Array orders share
// their treatment (TraiterElements); the caller runs and frees an order with the helpers at the end
// of this header, which raise or cumulate its failure.
//
// Orders on records act on one record table (`Table`) of a base; the treatment of an entity order
// follows one pattern (TraiterEntite): the table's current record is kept around it, record-level
// failures become the order's result with its module, failures of nested orders are cumulated.
//
// Orders are executed in this process only: there is no transport, no request or answer encoding,
// no broadcasting after a treatment.
#pragma once
#include "core/Parametres.h"
#include "core/ResultatParCode.h"
#include "core/TableauxTypes.h"

#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <memory>

class INetBaseTables;
class TNetXi;
class TCustomTraceur;

constexpr std::uint8_t ModeFaire = 0;
constexpr std::uint8_t ModeVerifier = 1;
constexpr std::uint8_t ModeVerifierPuisFaire = 2;

class TOrdreReseau {
public:
    TOrdreReseau() = default;
    TOrdreReseau(const TOrdreReseau&) = delete;
    TOrdreReseau& operator=(const TOrdreReseau&) = delete;
    virtual ~TOrdreReseau();

    // Runs the order and answers what Traiter answered (empty: success), or the refusal of the access
    // check. Exceptions of the treatment propagate.
    IResultat Executer();

    // The result of the last completed run (empty before any and after a success).
    const IResultat& ResultatTraiter() const { return ResultatTraiter_; }

    // The module of the order's family. Not ModuleSansErreur: a TExceptionInfosResultatParCode raised
    // by Traiter becomes that order's result, with this module. ModuleSansErreur (the default) lets
    // the exception through, since a module-0 result would read as a success.
    virtual std::int32_t ModuleErreurs() const;
    // Whether running it may change data: the access check refuses such orders to a user who may
    // only consult. True unless the order says otherwise.
    virtual bool EstModification() const;

protected:
    virtual void AvantTraiter();
    virtual IResultat Traiter() = 0;
    virtual void ApresTraiter();

    void SetResultatTraiter(IResultat Resultat) { ResultatTraiter_ = std::move(Resultat); }

private:
    IResultat ResultatTraiter_;
};

// ---- Hooks of the execution road ----

// Decides whether an order may run, for the user logged in. The default allows every order.
class TControleAccesOrdres {
public:
    virtual ~TControleAccesOrdres();
    // Empty (or not an error): the order runs. Otherwise the refusal, which becomes the order's result
    // without anything of the order being run.
    virtual IResultat Verifier(const TOrdreReseau& Ordre) const;
};

// Refuses the orders that change data while the logged user's level allows consultation only.
class TControleAccesConsultation : public TControleAccesOrdres {
public:
    // EnConsultation is asked at each order, so that a change of user or level takes effect at once.
    explicit TControleAccesConsultation(
        std::function<bool()> EnConsultation,
        QString MessageRefus = QStringLiteral("Modification impossible : accès en consultation seulement"));
    IResultat Verifier(const TOrdreReseau& Ordre) const override;

private:
    std::function<bool()> EnConsultation;
    QString MessageRefus;
};

// Surrounds each order with a transaction of its own: Commencer before AvantTraiter, Valider once
// the road is over (a failure reported as a result is the order's answer, not a reason to undo what
// it did, e.g. the elements of an array order that passed), Annuler when an exception leaves it.
// Nested orders open nested transactions. The default does nothing.
class TTransactionsOrdres {
public:
    virtual ~TTransactionsOrdres();
    virtual void Commencer(const TOrdreReseau& Ordre);
    virtual void Valider(const TOrdreReseau& Ordre);
    virtual void Annuler(const TOrdreReseau& Ordre);
};

// Process-wide (orders run on the main thread only). Empty restores the default; the previous one is
// answered. An order keeps the hooks in force when it started until its road is over.
std::shared_ptr<const TControleAccesOrdres>
DefinirControleAccesOrdres(std::shared_ptr<const TControleAccesOrdres> Controle);
std::shared_ptr<TTransactionsOrdres>
DefinirTransactionsOrdres(std::shared_ptr<TTransactionsOrdres> Transactions);

// ---- Requests ----

// An order bound to a base.
class TRequeteReseau : public TOrdreReseau {
public:
    // The base the request acts on; none at this level.
    virtual INetBaseTables* GetBase() const;
};

// Changes the base parameters of a base (the current one, given by the caller). Once treated, the
// base is marked as holding unsaved changes through its work session; a failure there is swallowed,
// the change stays made in memory.
class TOrdreReseauParametres : public TRequeteReseau {
public:
    INetBaseTables* GetBase() const override { return &Base; }

protected:
    explicit TOrdreReseauParametres(INetBaseTables& Base) : Base(Base) {}
    void ApresTraiter() override;

private:
    INetBaseTables& Base;
};

// ---- Orders on records ----

// An order on one record table that only checks in ModeVerifier and changes data otherwise.
class TOrdreDBReseauModal : public TRequeteReseau {
public:
    std::uint8_t GetMode() const { return Mode; }
    void SetMode(std::uint8_t NouveauMode) { Mode = NouveauMode; }
    bool EstModification() const override;

    // The table acted on (none for an order that is not bound to a table).
    TNetXi* Table() const { return Table_; }
    // Also sets NumeroBase.
    void SetTable(TNetXi* Table);
    // The slot of the table's base; -1 without a table or when the base has no slot.
    int NumeroBase() const { return NumeroBase_; }
    // The table's base (none without a table).
    INetBaseTables* Base() const;
    INetBaseTables* GetBase() const override { return Base(); }

protected:
    TOrdreDBReseauModal(TNetXi* Table, std::uint8_t Mode);
    explicit TOrdreDBReseauModal(std::uint8_t Mode) : TOrdreDBReseauModal(nullptr, Mode) {}

    // The treatment of an entity order. The table's current record is pushed before Corps and popped
    // whatever happens. A record-level failure raised inside (DeclencherErreurParCode) becomes the
    // answer with the order's module; the failure of a nested order, raised by its run-and-free
    // operation, is cumulated under (module, CodeEchec, Num). Any other exception passes through.
    // Answers what Corps answers otherwise.
    IResultat TraiterEntite(std::int32_t CodeEchec, std::int32_t Num,
                            const std::function<IResultat()>& Corps);

private:
    std::uint8_t Mode;
    TNetXi* Table_ = nullptr;
    int NumeroBase_ = -1;
};

// Creates one record; the treatment sets ArticleCree.
class TOrdreDBReseauCreation : public TOrdreDBReseauModal {
public:
    std::uint32_t GetArticleCree() const { return ArticleCree; }
    // Makes the created record current in the order's table.
    virtual void RendreArticleCreeCourant();

protected:
    TOrdreDBReseauCreation(TNetXi* Table, std::uint8_t Mode) : TOrdreDBReseauModal(Table, Mode) {}
    explicit TOrdreDBReseauCreation(std::uint8_t Mode) : TOrdreDBReseauModal(Mode) {}
    void SetArticleCree(std::uint32_t Numero) { ArticleCree = Numero; }

private:
    std::uint32_t ArticleCree = 0;
};

// Acts on one record.
class TOrdreDBReseauUnitaire : public TOrdreDBReseauModal {
public:
    std::uint32_t GetArticle() const { return Article; }
    void SetArticle(std::uint32_t Numero) { Article = Numero; }

protected:
    // The target is the table's current record (0 when it has none).
    TOrdreDBReseauUnitaire(TNetXi* Table, std::uint8_t Mode);
    TOrdreDBReseauUnitaire(std::uint8_t Mode, std::uint32_t Article)
        : TOrdreDBReseauModal(Mode), Article(Article) {}

    // Makes the target current in the table; record-level failure 3 when it does not exist.
    void LireArticleCible();

private:
    std::uint32_t Article = 0;
};

// Acts on a set of records. After the treatment the array holds the records that were not processed.
class TOrdreDBReseauTableau : public TOrdreDBReseauModal {
public:
    TArrayOfNumero* GetArticles() const { return Articles; }
    // The order does not own an array given this way.
    void SetArticles(TArrayOfNumero* Tableau) { Articles = Tableau; }
    // The order owns (and frees) the array it was given.
    bool PossedeArticles() const { return Possede != nullptr; }

protected:
    // Keeps the caller's array: the order neither copies nor frees it.
    TOrdreDBReseauTableau(TArrayOfNumero* Articles, std::uint8_t Mode, TNetXi* Table = nullptr)
        : TOrdreDBReseauModal(Table, Mode), Articles(Articles) {}
    // Takes the array over.
    TOrdreDBReseauTableau(std::unique_ptr<TArrayOfNumero> Articles, std::uint8_t Mode, TNetXi* Table);

    // The shared treatment of array orders. OrdreGlobal (given in ModeVerifierPuisFaire only: the same
    // array order in ModeVerifier) first checks a copy of the array; the records it refuses are left
    // aside and this order goes to ModeFaire. Then OrdreUnitaire runs on each other record, in order;
    // each failure is cumulated under TResultatParCode(Module, Code, record) and its record left aside.
    // The array ends holding the records left aside (also when a unit run raises). Answers the
    // cumulated failures (empty when none).
    IResultat TraiterElements(std::unique_ptr<TOrdreDBReseauTableau> OrdreGlobal,
                              std::unique_ptr<TOrdreDBReseauUnitaire> OrdreUnitaire, std::int32_t Module,
                              std::int32_t Code);

private:
    std::unique_ptr<TArrayOfNumero> Possede;
    TArrayOfNumero* Articles;
};

// The bases of the orders whose fields depend on the kind of school year.
class TOrdreDBReseauUnitaireModifierGenreAnnee : public TOrdreDBReseauUnitaire {
public:
    std::uint8_t GetGenreAnnee() const { return GenreAnnee; }

protected:
    TOrdreDBReseauUnitaireModifierGenreAnnee(TNetXi* Table, std::uint8_t Mode, std::uint8_t GenreAnnee)
        : TOrdreDBReseauUnitaire(Table, Mode), GenreAnnee(GenreAnnee) {}

private:
    std::uint8_t GenreAnnee;
};

class TOrdreDBReseauTableauModifierGenreAnnee : public TOrdreDBReseauTableau {
public:
    std::uint8_t GetGenreAnnee() const { return GenreAnnee; }

protected:
    TOrdreDBReseauTableauModifierGenreAnnee(TArrayOfNumero* Articles, std::uint8_t Mode, TNetXi* Table,
                                            std::uint8_t GenreAnnee)
        : TOrdreDBReseauTableau(Articles, Mode, Table), GenreAnnee(GenreAnnee) {}

private:
    std::uint8_t GenreAnnee;
};

// ---- Colours ----

// A colour value (32-bit integer), so that orders may carry colours. Written as an Integer.
class TParametreColor final : public TCustomParametre {
public:
    explicit TParametreColor(QString Nom = {}) : TCustomParametre(std::move(Nom), qint32(0)) {}
    qint32 GetValeur() const { return std::get<qint32>(Valeur_); }
    void SetValeur(qint32 V) { SetValeurVariant(V); }
    // "Donnee" block of type "TColor" holding "Valeur" in decimal.
    QString TracerAttributs(TCustomTraceur& Traceur) const;
};

// The type name of the colour value.
inline constexpr const char* NomTypeColor = "TColor";
inline constexpr const char* NomClasseParametreColor = "TPARAMETRECOLOR";
// Registers TParametreColor with the other parameter types (idempotent).
void DeclarerParametreColor();

// ---- Edition ----

// The country index of the edition: 0 here.
int IndicePaysEdition();
// "fr", "it", "be", "ch", "ne", "al", "an", "ar" for 0 to 7; empty for any other index.
QString CodePaysEdition(int Indice);
QString CodePaysEdition();

// ---- Run and free ----
// Each executes the order, frees it whatever happens (an exception of the run then propagates
// unchanged), and only then looks at the result. An empty order is a programming error
// (std::invalid_argument).

// Raises TExceptionResultatParCode carrying the failure.
void ExecuterEtLiberer(std::unique_ptr<TOrdreReseau> Ordre);
// Cumulates the failure (CumulerResultatParCode with Module, Code, Num); true for a success.
bool ExecuterEtCumuler(std::unique_ptr<TOrdreReseau> Ordre, IResultatParCode& Cumul, std::int32_t Module,
                       std::int32_t Code, std::int32_t Num);
// The same on record Numero (0: the order's own record).
void ExecuterSurArticle(std::unique_ptr<TOrdreDBReseauUnitaire> Ordre, std::uint32_t Numero);
bool ExecuterSurArticleEtCumuler(std::unique_ptr<TOrdreDBReseauUnitaire> Ordre, std::uint32_t Numero,
                                 IResultatParCode& Cumul, std::int32_t Module, std::int32_t Code,
                                 std::int32_t Num);
// Answers the created record (0 when none). With Positionner, a created record is made current before
// the order is freed.
std::uint32_t ExecuterEtRetourner(std::unique_ptr<TOrdreDBReseauCreation> Ordre, bool Positionner);
std::uint32_t ExecuterEtRetournerEtCumuler(std::unique_ptr<TOrdreDBReseauCreation> Ordre, bool Positionner,
                                           IResultatParCode& Cumul, std::int32_t Module, std::int32_t Code,
                                           std::int32_t Num);
