#include "database/OrdreReseau.h"

#include "core/Traceur.h"
#include "database/TableNet.h"

#include <mutex>
#include <stdexcept>
#include <unordered_set>
#include <utility>

namespace {

std::shared_ptr<const TControleAccesOrdres>& ControleCourant() {
    static std::shared_ptr<const TControleAccesOrdres> controle = std::make_shared<TControleAccesOrdres>();
    return controle;
}

std::shared_ptr<TTransactionsOrdres>& TransactionsCourantes() {
    static std::shared_ptr<TTransactionsOrdres> transactions = std::make_shared<TTransactionsOrdres>();
    return transactions;
}

template <class T> T* Verifie(const std::unique_ptr<T>& Ordre) {
    if (!Ordre) throw std::invalid_argument("ordre absent");
    return Ordre.get();
}

} // namespace

// ---- TOrdreReseau ----

TOrdreReseau::~TOrdreReseau() = default;

std::int32_t TOrdreReseau::ModuleErreurs() const {
    return ModuleSansErreur;
}

bool TOrdreReseau::EstModification() const {
    return true;
}

void TOrdreReseau::AvantTraiter() {}

void TOrdreReseau::ApresTraiter() {}

IResultat TOrdreReseau::Executer() {
    // Held for the whole road: a hook replaced by a nested order stays alive until this one is over.
    const std::shared_ptr<const TControleAccesOrdres> controle = ControleCourant();
    const std::shared_ptr<TTransactionsOrdres> transactions = TransactionsCourantes();

    if (IResultat refus = controle->Verifier(*this); refus && refus->EstErreur()) {
        ResultatTraiter_ = refus;
        return refus;
    }

    transactions->Commencer(*this);
    IResultat resultat;
    try {
        AvantTraiter();
        const std::int32_t module = ModuleErreurs();
        if (module == ModuleSansErreur) {
            resultat = Traiter();
        } else {
            try {
                resultat = Traiter();
            } catch (const TExceptionInfosResultatParCode& e) {
                resultat = ResultatDepuisException(e, module);
            }
        }
        ResultatTraiter_ = resultat;
        ApresTraiter();
    } catch (...) {
        transactions->Annuler(*this);
        throw;
    }
    transactions->Valider(*this);
    return resultat;
}

// ---- Hooks ----

TControleAccesOrdres::~TControleAccesOrdres() = default;

IResultat TControleAccesOrdres::Verifier(const TOrdreReseau&) const {
    return {};
}

TControleAccesConsultation::TControleAccesConsultation(std::function<bool()> EnConsultation,
                                                       QString MessageRefus)
    : EnConsultation(std::move(EnConsultation)), MessageRefus(std::move(MessageRefus)) {}

IResultat TControleAccesConsultation::Verifier(const TOrdreReseau& Ordre) const {
    if (!Ordre.EstModification() || !EnConsultation || !EnConsultation()) return {};
    return std::make_shared<TErreur>(MessageRefus);
}

TTransactionsOrdres::~TTransactionsOrdres() = default;
void TTransactionsOrdres::Commencer(const TOrdreReseau&) {}
void TTransactionsOrdres::Valider(const TOrdreReseau&) {}
void TTransactionsOrdres::Annuler(const TOrdreReseau&) {}

std::shared_ptr<const TControleAccesOrdres>
DefinirControleAccesOrdres(std::shared_ptr<const TControleAccesOrdres> Controle) {
    if (!Controle) Controle = std::make_shared<TControleAccesOrdres>();
    return std::exchange(ControleCourant(), std::move(Controle));
}

std::shared_ptr<TTransactionsOrdres>
DefinirTransactionsOrdres(std::shared_ptr<TTransactionsOrdres> Transactions) {
    if (!Transactions) Transactions = std::make_shared<TTransactionsOrdres>();
    return std::exchange(TransactionsCourantes(), std::move(Transactions));
}

// ---- Requests ----

INetBaseTables* TRequeteReseau::GetBase() const {
    return nullptr;
}

void TOrdreReseauParametres::ApresTraiter() {
    TRequeteReseau::ApresTraiter();
    // The change is made in memory whatever happens here: a failure to mark the base is not the
    // order's failure.
    try {
        Base.SignalerModification();
    } catch (...) {
    }
}

// ---- Orders on records ----

TOrdreDBReseauModal::TOrdreDBReseauModal(TNetXi* Table, std::uint8_t Mode) : Mode(Mode) {
    DeclarerParametreColor();
    SetTable(Table);
}

bool TOrdreDBReseauModal::EstModification() const {
    // Mode 2 ends by doing, and a unit order in mode 2 does at once.
    return Mode != ModeVerifier;
}

void TOrdreDBReseauModal::SetTable(TNetXi* Table) {
    Table_ = Table;
    NumeroBase_ = Table ? Table->Base().NumeroSlot() : -1;
}

INetBaseTables* TOrdreDBReseauModal::Base() const {
    return Table_ ? &Table_->Base() : nullptr;
}

IResultat TOrdreDBReseauModal::TraiterEntite(std::int32_t CodeEchec, std::int32_t Num,
                                             const std::function<IResultat()>& Corps) {
    struct Garde {
        TNetXi* table;
        explicit Garde(TNetXi* t) : table(t) {
            if (table) table->EmpilerCourant();
        }
        ~Garde() {
            if (table) table->DepilerCourant();
        }
        Garde(const Garde&) = delete;
        Garde& operator=(const Garde&) = delete;
    } garde(Table_);
    try {
        return Corps();
    } catch (const TExceptionInfosResultatParCode& e) {
        return ResultatDepuisException(e, ModuleErreurs());
    } catch (const TExceptionResultatParCode& e) {
        IResultatParCode cumul;
        CumulerResultatParCode(e.ResultatParCode(), cumul, ModuleErreurs(), CodeEchec, Num);
        return cumul;
    }
}

void TOrdreDBReseauCreation::RendreArticleCreeCourant() {
    if (Table() && Table()->Handle() && ArticleCree != 0) Table()->Handle()->XiLire(ArticleCree);
}

TOrdreDBReseauUnitaire::TOrdreDBReseauUnitaire(TNetXi* Table, std::uint8_t Mode)
    : TOrdreDBReseauModal(Table, Mode),
      Article(Table && Table->Handle() ? Table->Handle()->XiNumeroCourant() : 0) {}

void TOrdreDBReseauUnitaire::LireArticleCible() {
    TXi* xi = Table() ? Table()->Handle() : nullptr;
    if (!xi || Article == 0 || !xi->XiLire(Article))
        DeclencherErreurParCode(3, static_cast<std::int32_t>(Article));
}

TOrdreDBReseauTableau::TOrdreDBReseauTableau(std::unique_ptr<TArrayOfNumero> Articles, std::uint8_t Mode,
                                             TNetXi* Table)
    : TOrdreDBReseauModal(Table, Mode), Possede(std::move(Articles)), Articles(Possede.get()) {}

IResultat TOrdreDBReseauTableau::TraiterElements(std::unique_ptr<TOrdreDBReseauTableau> OrdreGlobal,
                                                 std::unique_ptr<TOrdreDBReseauUnitaire> OrdreUnitaire,
                                                 std::int32_t Module, std::int32_t Code) {
    std::vector<std::uint32_t> echecs;
    std::unordered_set<std::uint32_t> ecartes;
    IResultatParCode cumul;

    if (OrdreGlobal) {
        TArrayOfNumero copie(true, false);
        if (Articles) copie.AjouterTableau(*Articles);
        OrdreGlobal->SetArticles(&copie);
        const IResultat resultat = OrdreGlobal->Executer();
        OrdreGlobal->SetArticles(nullptr);
        if (!CumulerResultat(resultat, cumul)) {
            // The check left in its copy the records it refused.
            echecs = copie.VersTableau();
            ecartes.insert(echecs.begin(), echecs.end());
        }
        SetMode(ModeFaire);
    }

    // The array is rewritten even when a unit run raises, so that the caller sees what was left.
    struct Remplacement {
        TArrayOfNumero* articles;
        const std::vector<std::uint32_t>& echecs;
        ~Remplacement() {
            if (!articles) return;
            articles->Vider();
            articles->AjouterTableau(echecs);
        }
    } remplacement{Articles, echecs};

    if (Articles && OrdreUnitaire) {
        for (const std::uint32_t numero : Articles->VersTableau()) {
            if (ecartes.count(numero)) continue;
            OrdreUnitaire->SetArticle(numero);
            const IResultat resultat = OrdreUnitaire->Executer();
            if (!CumulerResultatParCode(resultat, cumul, Module, Code, static_cast<std::int32_t>(numero))) {
                echecs.push_back(numero);
                ecartes.insert(numero);
            }
        }
    }
    return cumul;
}

// ---- Run and free ----

void ExecuterEtLiberer(std::unique_ptr<TOrdreReseau> Ordre) {
    const IResultat resultat = Verifie(Ordre)->Executer();
    Ordre.reset();
    DeclencherSiErreur(resultat);
}

bool ExecuterEtCumuler(std::unique_ptr<TOrdreReseau> Ordre, IResultatParCode& Cumul, std::int32_t Module,
                       std::int32_t Code, std::int32_t Num) {
    const IResultat resultat = Verifie(Ordre)->Executer();
    Ordre.reset();
    return CumulerResultatParCode(resultat, Cumul, Module, Code, Num);
}

void ExecuterSurArticle(std::unique_ptr<TOrdreDBReseauUnitaire> Ordre, std::uint32_t Numero) {
    if (Numero != 0) Verifie(Ordre)->SetArticle(Numero);
    ExecuterEtLiberer(std::move(Ordre));
}

bool ExecuterSurArticleEtCumuler(std::unique_ptr<TOrdreDBReseauUnitaire> Ordre, std::uint32_t Numero,
                                 IResultatParCode& Cumul, std::int32_t Module, std::int32_t Code,
                                 std::int32_t Num) {
    if (Numero != 0) Verifie(Ordre)->SetArticle(Numero);
    return ExecuterEtCumuler(std::move(Ordre), Cumul, Module, Code, Num);
}

namespace {

std::uint32_t ExecuterCreation(std::unique_ptr<TOrdreDBReseauCreation>& Ordre, bool Positionner,
                               IResultat& Resultat) {
    Resultat = Verifie(Ordre)->Executer();
    const std::uint32_t cree = Ordre->GetArticleCree();
    if (Positionner && cree != 0) Ordre->RendreArticleCreeCourant();
    Ordre.reset();
    return cree;
}

} // namespace

std::uint32_t ExecuterEtRetourner(std::unique_ptr<TOrdreDBReseauCreation> Ordre, bool Positionner) {
    IResultat resultat;
    const std::uint32_t cree = ExecuterCreation(Ordre, Positionner, resultat);
    DeclencherSiErreur(resultat);
    return cree;
}

std::uint32_t ExecuterEtRetournerEtCumuler(std::unique_ptr<TOrdreDBReseauCreation> Ordre, bool Positionner,
                                           IResultatParCode& Cumul, std::int32_t Module, std::int32_t Code,
                                           std::int32_t Num) {
    IResultat resultat;
    const std::uint32_t cree = ExecuterCreation(Ordre, Positionner, resultat);
    CumulerResultatParCode(resultat, Cumul, Module, Code, Num);
    return cree;
}

// ---- Colours ----

QString TParametreColor::TracerAttributs(TCustomTraceur& Traceur) const {
    // One call after the other: the lines go out in this order.
    QString texte = Traceur.OuvrirBloc(QStringLiteral("Donnee"), QString::fromLatin1(NomTypeColor));
    texte += Traceur.TracerValeur(QStringLiteral("Valeur"), QString::number(GetValeur()));
    texte += Traceur.FermerBloc(QStringLiteral("Donnee"));
    return texte;
}

void DeclarerParametreColor() {
    static std::once_flag fait;
    std::call_once(fait,
                   [] { DeclarerClasse<TParametreColor>(QString::fromLatin1(NomClasseParametreColor)); });
}

// ---- Edition ----

int IndicePaysEdition() {
    return 0;
}

QString CodePaysEdition(int Indice) {
    static const char* const codes[] = {"fr", "it", "be", "ch", "ne", "al", "an", "ar"};
    if (Indice < 0 || Indice >= static_cast<int>(std::size(codes))) return {};
    return QString::fromLatin1(codes[Indice]);
}

QString CodePaysEdition() {
    return CodePaysEdition(IndicePaysEdition());
}
