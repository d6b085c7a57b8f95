#include "model/personnel/OrdresZEF_Statut.h"
#include "model/ecole/EnveloppesOrdres.h"

namespace {

std::shared_ptr<const TReglesOrdresTable> ConstruireReglesStatut(bool forcer) {
    TDeclarationReglesOrdres<TArticleStatut> d(ModuleStatut);
    // A built-in row is deleted only when forced, and keeps its label and kind.
    d.VerifierSuppression([forcer](TNetTableEntite<TArticleStatut>& t, std::uint32_t numero) {
        if (!forcer && t.Courant().Defaut)
            DeclencherErreurParCode(CodeSuppressionInterdite, std::int32_t(numero));
    });
    d.VerifierModification([](TNetTableEntite<TArticleStatut>&, std::uint32_t numero,
                              const TArticleStatut& avant, const TArticleStatut&, int) {
        if (avant.Defaut) DeclencherErreurParCode(CodeModificationInterdite, std::int32_t(numero));
    });
    // The teachers of a deleted status get the default definitive one; when that one itself goes, they
    // get none, which their table refuses: the deletion then fails rather than leave them naming it.
    d.Remplacement([](TNetTableEntite<TArticleStatut>& t) -> std::uint32_t {
        auto& statuts = static_cast<TNetStatut&>(t);
        const std::uint32_t courant = statuts.Handle()->XiNumeroCourant();
        const std::uint32_t defaut = statuts.NumeroStatutDefinitifParDefaut();
        return defaut == courant ? 0 : defaut;
    });
    return d.Construire();
}

} // namespace

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresStatut() {
    static const auto regles = ConstruireReglesStatut(false);
    return regles;
}

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresStatut(bool forcerSiParDefaut) {
    static const auto force = ConstruireReglesStatut(true);
    return forcerSiParDefaut ? force : ReglesOrdresStatut();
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

bool CreerStatut(TNetStatut& table, const QString& libelle, std::int32_t statut, bool defaut,
                 IResultatParCode& Resultat) {
    TOrdreCreerStatut ordre(table, libelle, statut, defaut, ModeFaire);
    return ExecuterCreationEnveloppe(table, ordre, Resultat);
}

bool ModifierStatutStatutCourant(TNetStatut& table, std::uint8_t statut, IResultatParCode& Resultat) {
    return ModifierCourantEnveloppe(OrdresStatut(table), &TArticleStatut::Statut, statut, Resultat);
}
