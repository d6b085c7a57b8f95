#include "model/previsionnel/OrdresZEF_Niveau.h"

namespace {} // namespace

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresNiveau() {
    static const auto regles =
        TDeclarationReglesOrdres<TArticleNiveau>(ModuleNiveau)
            // The generic deletion is not forced: a built-in level stays.
            .VerifierSuppression([](TNetTableEntite<TArticleNiveau>& t, std::uint32_t numero) {
                if (static_cast<TNetNiveau&>(t).EstNiveauParDefaut())
                    DeclencherErreurParCode(CodeSuppressionInterdite, std::int32_t(numero));
            })
            .Construire();
    return regles;
}

TOrdresTable<TArticleNiveau> OrdresNiveau(TNetNiveau& table) {
    return TOrdresTable<TArticleNiveau>(table, ReglesOrdresNiveau());
}

std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerNiveauSurModele(TNetNiveau& table, const TArticleNiveau& modele, std::uint8_t mode) {
    return OrdresNiveau(table).CreerSurModele(modele, mode);
}

// ---- Creation from a label ----

TOrdreCreerNiveau::TOrdreCreerNiveau(TNetNiveau& table, const QString& libelle, std::uint8_t mode)
    : TOrdreDBReseauCreation(&table, mode), table_(table), libelle_(libelle.left(10)) {}

void TOrdreCreerNiveau::RendreArticleCreeCourant() {
    if (GetArticleCree() != 0) table_.Handle()->XiLire(GetArticleCree());
}

IResultat TOrdreCreerNiveau::Traiter() {
    TArticleNiveau article;
    TNetNiveau::InitialiserNiveau(article);
    article.Libelle = libelle_;
    auto modele = OrdreCreerNiveauSurModele(table_, article, GetMode());
    const IResultat r = modele->Executer();
    SetArticleCree(modele->GetArticleCree());
    return r;
}

// ---- Built-in levels ----

TOrdreCreerNiveauxParDefaut::TOrdreCreerNiveauxParDefaut(TNetNiveau& table, std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode), table_(table) {}

IResultat TOrdreCreerNiveauxParDefaut::Traiter() {
    if (table_.Handle() == nullptr) return {};
    XiGardeCourant garde(*table_.Handle());
    IResultatParCode cumul;
    TOrdreCreerNiveau creation(table_, QString(), GetMode());
    for (int cle = 1; cle <= NombreNiveauxParDefaut; ++cle) {
        if (table_.NumeroNiveauParDefaut(cle) != 0) continue;
        const QString libelle = LibelleNiveauParDefaut(cle);
        // No text for the key (no language pack): a level without a label would be no level at all.
        if (libelle.isEmpty() || table_.ChercherNiveauParLibelle(TypeChaineCourte10(libelle))) continue;
        creation.SetLibelle(libelle);
        const IResultat r = creation.Executer();
        if (EstEchec(r)) {
            CumulerResultatParCode(r, cumul, ModuleNiveau, 7, -1);
            continue;
        }
        std::uint32_t ident = 0;
        if (creation.GetArticleCree() != 0 && table_.IdentDeNumero(creation.GetArticleCree(), ident))
            table_.AffecterNiveauParDefaut(cle, ident);
    }
    return cumul;
}
