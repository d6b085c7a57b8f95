#include "model/personnel/OrdresZEF_Statut.h"

namespace {} // namespace

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresStatut() {
    static const auto regles = TDeclarationReglesOrdres<TArticleStatut>(ModuleStatut).Construire();
    return regles;
}

TOrdresTable<TArticleStatut> OrdresStatut(TNetStatut& table) {
    return TOrdresTable<TArticleStatut>(table, ReglesOrdresStatut());
}

std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerStatutSurModele(TNetStatut& table, const TArticleStatut& modele, std::uint8_t mode) {
    return OrdresStatut(table).CreerSurModele(modele, mode);
}

// ---- Creation from the fields ----

TOrdreCreerStatut::TOrdreCreerStatut(TNetStatut& table, const QString& libelle, std::int32_t statut,
                                     bool defaut, std::uint8_t mode)
    : TOrdreDBReseauCreation(&table, mode), table_(table), libelle_(libelle.left(50)), statut_(statut),
      defaut_(defaut) {}

void TOrdreCreerStatut::RendreArticleCreeCourant() {
    if (GetArticleCree() != 0) table_.Handle()->XiLire(GetArticleCree());
}

IResultat TOrdreCreerStatut::Traiter() {
    TArticleStatut article;
    TNetStatut::InitialiserArticleStatut(article);
    article.Libelle = libelle_;
    article.Statut = static_cast<std::uint8_t>(statut_ & 0xFF);
    article.Defaut = defaut_;
    auto modele = OrdreCreerStatutSurModele(table_, article, GetMode());
    const IResultat r = modele->Executer();
    SetArticleCree(modele->GetArticleCree());
    return r;
}

// ---- Built-in statuses ----

TOrdreCreerStatutsParDefaut::TOrdreCreerStatutsParDefaut(TNetStatut& table, std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode), table_(table) {}

IResultat TOrdreCreerStatutsParDefaut::Traiter() {
    if (table_.Handle() == nullptr) return {};
    XiGardeCourant garde(*table_.Handle());
    IResultatParCode cumul;
    TOrdreCreerStatut creation(table_, QString(), StatutDefinitif, true, GetMode());
    for (const std::uint8_t statut : {StatutDefinitif, StatutProvisoire}) {
        const QString libelle = LibelleStatutParDefaut(statut);
        if (table_.NumeroStatutParDefautDeGenre(statut) != 0 ||
            table_.ChercherStatutParLibelle(TypeChaineCourte50(libelle)))
            continue;
        creation.SetLibelle(libelle);
        creation.SetStatut(statut);
        creation.SetDefaut(true);
        const IResultat r = creation.Executer();
        if (EstEchec(r)) CumulerResultatParCode(r, cumul, ModuleStatut, 7, -1);
    }
    return cumul;
}
