#include "model/eleves/OrdresZEF_Civilite.h"
#include "model/ecole/EnveloppesOrdres.h"

namespace {} // namespace

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresCivilite() {
    static const auto regles =
        TDeclarationReglesOrdres<TArticleCivilite>(ModuleCivilite)
            // The generic deletion is not forced: a built-in civility stays.
            .VerifierSuppression([](TNetTableEntite<TArticleCivilite>& t, std::uint32_t numero) {
                if (static_cast<TNetCivilite&>(t).EstCiviliteParDefaut())
                    DeclencherErreurParCode(CodeSuppressionInterdite, std::int32_t(numero));
            })
            // What named a deleted civility gets the blank one.
            .Remplacement([](TNetTableEntite<TArticleCivilite>& t) {
                return static_cast<TNetCivilite&>(t).NumeroCiviliteVide();
            })
            .Construire();
    return regles;
}

TOrdresTable<TArticleCivilite> OrdresCivilite(TNetCivilite& table) {
    return TOrdresTable<TArticleCivilite>(table, ReglesOrdresCivilite());
}

std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerCiviliteSurModele(TNetCivilite& table, const TArticleCivilite& modele, std::uint8_t mode) {
    return OrdresCivilite(table).CreerSurModele(modele, mode);
}

// ---- Creation from a label ----

TOrdreCreerCivilite::TOrdreCreerCivilite(TNetCivilite& table, const QString& libelle, std::uint8_t mode)
    : TOrdreDBReseauCreation(&table, mode), table_(table), libelle_(libelle.left(5)) {}

void TOrdreCreerCivilite::RendreArticleCreeCourant() {
    if (GetArticleCree() != 0) table_.Handle()->XiLire(GetArticleCree());
}

IResultat TOrdreCreerCivilite::Traiter() {
    TArticleCivilite article;
    TNetCivilite::InitialiserArticleCivilite(article);
    article.Libelle = libelle_;
    auto modele = OrdreCreerCiviliteSurModele(table_, article, GetMode());
    const IResultat r = modele->Executer();
    SetArticleCree(modele->GetArticleCree());
    return r;
}

// ---- Built-in civilities ----

TOrdreCreerCivilitesParDefaut::TOrdreCreerCivilitesParDefaut(TNetCivilite& table, std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode), table_(table) {}

IResultat TOrdreCreerCivilitesParDefaut::Traiter() {
    if (table_.Handle() == nullptr) return {};
    XiGardeCourant garde(*table_.Handle());
    IResultatParCode cumul;
    TOrdreCreerCivilite creation(table_, QString(), GetMode());
    for (int i = 0; i < NombreCivilitesParDefaut; ++i) {
        const auto code = static_cast<ECiviliteParDefaut>(i);
        if (table_.NumeroCiviliteParDefaut(code) != 0) continue;
        const QString libelle = LibelleCiviliteParDefaut(code);
        // A label already held (a key without text, two keys cut to the same label) is not created again.
        if (table_.ChercherCiviliteParLibelle(TypeChaineCourte5(libelle))) continue;
        creation.SetLibelle(libelle);
        const IResultat r = creation.Executer();
        if (EstEchec(r)) {
            CumulerResultatParCode(r, cumul, ModuleCivilite, CodeCreationArticlesParDefaut, -1);
            continue;
        }
        std::uint32_t ident = 0;
        if (creation.GetArticleCree() != 0 && table_.IdentDeNumero(creation.GetArticleCree(), ident))
            table_.AffecterCiviliteParDefaut(code, ident);
    }
    return cumul;
}

bool CreerCiviliteSurModele(TNetCivilite& table, const TArticleCivilite& Modele, IResultatParCode& Cumul) {
    auto ordre = OrdreCreerCiviliteSurModele(table, Modele, ModeFaire);
    return ExecuterCreationEnveloppe(table, *ordre, Cumul);
}
