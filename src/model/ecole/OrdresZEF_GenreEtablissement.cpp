#include "model/ecole/OrdresZEF_GenreEtablissement.h"
#include "model/ecole/OrdresZEF_Etablissement.h"

namespace {

TypeChaineCourte25 Libelle(const QString& texte) {
    TypeChaineCourte25 c{};
    c = texte;
    return c;
}

// The record of the kind with that label (letter case ignored), 0 when none; the cursor is kept.
std::uint32_t KindParLibelle(TNetGenreEtablissement& table, const TypeChaineCourte25& libelle) {
    XiGardeCourant garde(*table.Handle());
    return table.ChercherGenreEtablissementParLibelle(libelle) ? table.Handle()->XiNumeroCourant() : 0;
}

TNetEtablissement* Etablissements(TNetGenreEtablissement& table) {
    auto* t = dynamic_cast<TNetEtablissement*>(table.Base().TableXi(QStringLiteral("ETABLISSEMENT")));
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

bool FinirCreation(std::unique_ptr<TOrdreDBReseauCreation> ordre, TNetGenreEtablissement& t,
                   IResultatParCode* erreur) {
    const IResultat r = ordre->Executer();
    IResultatParCode e;
    const bool ok =
        ResultatOK(r, e) && ordre->GetArticleCree() != 0 && t.Handle()->XiLire(ordre->GetArticleCree());
    if (erreur) *erreur = e;
    return ok;
}

bool FinirOrdre(std::unique_ptr<TOrdreReseau> ordre, IResultatParCode* erreur) {
    const IResultat r = ordre->Executer();
    ordre.reset();
    IResultatParCode e;
    const bool ok = ResultatOK(r, e);
    if (erreur) *erreur = e;
    return ok;
}

bool SansTable(IResultatParCode* erreur) {
    if (erreur)
        *erreur = std::make_shared<TResultatParCode>(ModuleGenreEtablissement, CodeElementInexistant, 0);
    return false;
}

} // namespace

// ---- Built-in kinds ----

TOrdreCreerGenresEtablissementParDefaut::TOrdreCreerGenresEtablissementParDefaut(
    TNetGenreEtablissement& table, std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode), table_(table) {}

IResultat TOrdreCreerGenresEtablissementParDefaut::Traiter() {
    IResultatParCode cumul;
    for (auto code : {EGenreEtablissementParDefaut::Aucun, EGenreEtablissementParDefaut::College,
                      EGenreEtablissementParDefaut::Lycee}) {
        // Known by its code first, so that a change of language does not add the kind again.
        if (table_.NumeroGenreParDefaut(code) != 0) continue;
        const QString libelle = LibelleGenreEtablissementParDefaut(code);
        if (KindParLibelle(table_, Libelle(libelle)) != 0) continue;
        ExecuterEtCumuler(std::make_unique<TOrdreCreerGenreEtablissement>(table_, libelle, GetMode()), cumul,
                          ModuleGenreEtablissement, 7, -1);
    }
    return cumul;
}

// ---- Creation on a model ----

TOrdreCreerGenreEtablissementSurModele::TOrdreCreerGenreEtablissementSurModele(
    TNetGenreEtablissement& table, const TArticleGenreEtablissement& modele, std::uint8_t mode)
    : TOrdreDBReseauCreation(&table, mode), table_(table), modele_(modele) {}

IResultat TOrdreCreerGenreEtablissementSurModele::Traiter() {
    return TraiterEntite(CodeCreationImpossible, -1, [this]() -> IResultat {
        if (const std::uint32_t existant = KindParLibelle(table_, modele_.Libelle))
            DeclencherErreurParCode(CodeArticleExistant, std::int32_t(existant));
        if (GetMode() == ModeVerifier) return {};
        TArticleGenreEtablissement article = modele_;
        std::uint32_t numero = 0;
        if (EstEchec(table_.CreerArticle(article, numero)) || numero == 0)
            DeclencherErreurParCode(CodeCreationImpossible, -1);
        SetArticleCree(numero);
        return {};
    });
}

// ---- Creation from a label ----

TOrdreCreerGenreEtablissement::TOrdreCreerGenreEtablissement(TNetGenreEtablissement& table,
                                                             const QString& libelle, std::uint8_t mode)
    : TOrdreDBReseauCreation(&table, mode), table_(table), libelle_(libelle.left(25)) {}

IResultat TOrdreCreerGenreEtablissement::Traiter() {
    TArticleGenreEtablissement article{};
    article.Libelle = Libelle(libelle_);
    TOrdreCreerGenreEtablissementSurModele creation(table_, article, GetMode());
    const IResultat r = creation.Executer();
    SetArticleCree(creation.GetArticleCree());
    return r;
}

// ---- Deletion ----

TOrdreSupprimerGenreEtablissement::TOrdreSupprimerGenreEtablissement(TNetGenreEtablissement& table,
                                                                     bool forcerSiParDefaut,
                                                                     std::uint8_t mode)
    : TOrdreDBReseauUnitaire(&table, mode), table_(table), forcer_(forcerSiParDefaut) {}

IResultat TOrdreSupprimerGenreEtablissement::Traiter() {
    const std::uint32_t cible = GetArticle();
    return TraiterEntite(CodeSuppressionImpossible, std::int32_t(cible), [this, cible]() -> IResultat {
        LireArticleCible();
        if (!forcer_ && table_.EstGenreEtablissementParDefaut())
            DeclencherErreurParCode(CodeSuppressionInterdite, std::int32_t(cible));
        if (GetMode() == ModeVerifier) return {};
        if (TNetEtablissement* etablissements = Etablissements(table_)) {
            const std::vector<std::uint32_t> utilisateurs =
                etablissements->ListerEtablissementsDeGenre(cible);
            if (!utilisateurs.empty()) {
                // The fallback kind; the empty-label kind itself falls back on none.
                std::uint32_t vide = table_.NumeroGenreEtablissementVide();
                if (vide == cible) vide = 0;
                TArrayOfNumero numeros(false, false);
                numeros.AjouterTableau(utilisateurs);
                ExecuterEtLiberer(OrdreModifierGenreEtablissementTableauEtablissements(
                    *etablissements, &numeros, vide, ModeFaire));
            }
        }
        if (EstEchec(table_.SupprimerArticle(cible)))
            DeclencherErreurParCode(CodeSuppressionImpossible, std::int32_t(cible));
        return {};
    });
}

// ---- Label ----

TOrdreModifierLibelleGenreEtablissement::TOrdreModifierLibelleGenreEtablissement(
    TNetGenreEtablissement& table, const QString& libelle, std::uint8_t mode)
    : TOrdreDBReseauUnitaire(&table, mode), table_(table), libelle_(libelle.left(25)) {}

IResultat TOrdreModifierLibelleGenreEtablissement::Traiter() {
    const std::uint32_t cible = GetArticle();
    return TraiterEntite(CodeModificationImpossible, std::int32_t(cible), [this, cible]() -> IResultat {
        LireArticleCible();
        if (table_.EstGenreEtablissementParDefaut())
            DeclencherErreurParCode(CodeModificationInterdite, std::int32_t(cible));
        if (GetMode() == ModeVerifier) return {};
        TArticleGenreEtablissement article = table_.Courant();
        article.Libelle = Libelle(libelle_);
        if (EstEchec(table_.ModifierArticle(cible, article)))
            DeclencherErreurParCode(CodeModificationImpossible, std::int32_t(cible));
        return {};
    });
}

// ---- Convenience routines ----

bool CreerGenreEtablissementSurModele(const TArticleGenreEtablissement& modele, IResultatParCode* erreur) {
    TNetGenreEtablissement* t = TableGenreEtablissement();
    if (t == nullptr || t->Handle() == nullptr) return SansTable(erreur);
    return FinirCreation(std::make_unique<TOrdreCreerGenreEtablissementSurModele>(*t, modele, ModeFaire), *t,
                         erreur);
}

bool CreerGenreEtablissement(const QString& libelle, IResultatParCode* erreur) {
    TNetGenreEtablissement* t = TableGenreEtablissement();
    if (t == nullptr || t->Handle() == nullptr) return SansTable(erreur);
    return FinirCreation(std::make_unique<TOrdreCreerGenreEtablissement>(*t, libelle, ModeFaire), *t, erreur);
}

bool SupprimerGenreEtablissement(bool forcerSiParDefaut, IResultatParCode* erreur) {
    TNetGenreEtablissement* t = TableGenreEtablissement();
    if (t == nullptr || t->Handle() == nullptr) return SansTable(erreur);
    return FinirOrdre(std::make_unique<TOrdreSupprimerGenreEtablissement>(*t, forcerSiParDefaut, ModeFaire),
                      erreur);
}

bool ModifierLibelleGenreEtablissement(const QString& libelle, IResultatParCode* erreur) {
    TNetGenreEtablissement* t = TableGenreEtablissement();
    if (t == nullptr || t->Handle() == nullptr) return SansTable(erreur);
    return FinirOrdre(std::make_unique<TOrdreModifierLibelleGenreEtablissement>(*t, libelle, ModeFaire),
                      erreur);
}
