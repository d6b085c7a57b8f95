#include "model/ecole/OrdresZEF_Contrat.h"

#include "database/RegistreDependants.h"

namespace {

IResultat ParCode(std::int32_t code, std::int32_t numero, const IResultat& cause = {}) {
    auto r = std::make_shared<TResultatParCode>(ModuleContrat, code, numero);
    if (cause) r->AjouterResultat(cause);
    return r;
}

} // namespace

// ---- Creation on a model ----

TOrdreCreerContratSurModele::TOrdreCreerContratSurModele(TNetContrat& table, const TArticleContrat& modele,
                                                         std::uint8_t mode)
    : TOrdreDBReseauCreation(mode), table_(table), modele_(modele) {}

void TOrdreCreerContratSurModele::RendreArticleCreeCourant() {
    if (GetArticleCree() != 0) table_.Handle()->XiLire(GetArticleCree());
}

IResultat TOrdreCreerContratSurModele::Traiter() {
    std::uint32_t existant = 0;
    {
        XiGardeCourant garde(*table_.Handle());
        if (table_.ChercherContratParCode(modele_.Code)) existant = table_.Handle()->XiNumeroCourant();
    }
    if (existant != 0) return ParCode(CodeArticleExistant, std::int32_t(existant));
    if (GetMode() == ModeVerifier) return {};
    TArticleContrat article = modele_;
    std::uint32_t numero = 0;
    const IResultat r = table_.CreerArticle(article, numero);
    if (EstEchec(r) || numero == 0) return ParCode(5, -1, r);
    SetArticleCree(numero);
    return {};
}

// ---- Creation from a code ----

TOrdreCreerContrat::TOrdreCreerContrat(TNetContrat& table, const QString& code, std::uint8_t mode)
    : TOrdreDBReseauCreation(mode), table_(table), code_(code.left(1)) {}

void TOrdreCreerContrat::RendreArticleCreeCourant() {
    if (GetArticleCree() != 0) table_.Handle()->XiLire(GetArticleCree());
}

IResultat TOrdreCreerContrat::Traiter() {
    TArticleContrat article;
    TNetContrat::InitialiserArticleContrat(article);
    article.Code = code_;
    TOrdreCreerContratSurModele modele(table_, article, GetMode());
    const IResultat r = modele.Executer();
    SetArticleCree(modele.GetArticleCree());
    return r;
}

// ---- Default contract ----

TOrdreCreerContratsParDefaut::TOrdreCreerContratsParDefaut(TNetContrat& table, std::uint8_t mode)
    : TOrdreDBReseauModal(mode), table_(table) {}

IResultat TOrdreCreerContratsParDefaut::Traiter() {
    bool present = false;
    {
        XiGardeCourant garde(*table_.Handle());
        present = table_.ChercherContratParCode(TypeChaineCourte1{});
    }
    if (present) return {};
    TOrdreCreerContrat creation(table_, QString(), GetMode());
    const IResultat r = creation.Executer();
    if (EstEchec(r)) return ParCode(7, -1, r);
    return {};
}

// ---- Deletion ----

TOrdreSupprimerContrat::TOrdreSupprimerContrat(TNetContrat& table, std::uint32_t contrat, bool aussiDefaut,
                                               std::uint8_t mode)
    : TOrdreDBReseauUnitaire(mode, contrat), table_(table), aussiDefaut_(aussiDefaut) {}

IResultat TOrdreSupprimerContrat::Traiter() {
    const std::uint32_t contrat = GetArticle();
    if (!table_.ContratExiste(contrat)) return ParCode(3, std::int32_t(contrat));
    const std::uint32_t defaut = table_.NumeroDeContratParDefaut();
    if (contrat == defaut && !aussiDefaut_) return ParCode(40, std::int32_t(contrat));
    if (const IResultat r =
            ExecuterReglesDependants({table_.Base(), table_.Nom(), contrat, defaut, GetMode()});
        EstEchec(r))
        return ParCode(9, std::int32_t(contrat), r);
    if (GetMode() == ModeVerifier) return {};
    const IResultat r = table_.SupprimerArticle(contrat);
    if (EstEchec(r)) return ParCode(9, std::int32_t(contrat), r);
    return {};
}
