#include "database/OrdreReseau.h"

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

// ---- Orders on records ----

bool TOrdreDBReseauModal::EstModification() const {
    // Mode 2 ends by doing, and a unit order in mode 2 does at once.
    return Mode != ModeVerifier;
}

void TOrdreDBReseauCreation::RendreArticleCreeCourant() {}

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
