#include "model/ressources/OrdresZEF_RelationClasseMatiere.h"

#include <cstring>

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresRelationClasseMatiere() {
    static const auto regles = [] {
        TDeclarationReglesOrdres<TArticleRelationClasseMatiere> d(ModuleRelationClasseMatiere);
        d.InitialiserArticle(
            [](TNetTableEntite<TArticleRelationClasseMatiere>&, TArticleRelationClasseMatiere& a) {
                TNetRelationClasseMatiere::InitialiserArticleRelationClasseMatiere(a);
            });
        d.VerifierCreation(
            [](TNetTableEntite<TArticleRelationClasseMatiere>& t, const TArticleRelationClasseMatiere& a) {
                if (!ClasseValidePourPoids(t.Base(), a.Classe))
                    DeclencherErreurParCode(CodeClasseReferenceeInexistante, std::int32_t(a.Classe));
                if (!MatiereValidePourPoids(t.Base(), a.Matiere))
                    DeclencherErreurParCode(CodeMatiereInexistante, std::int32_t(a.Matiere));
            });
        return d.Construire();
    }();
    return regles;
}

TOrdresTable<TArticleRelationClasseMatiere> OrdresRelationClasseMatiere(TNetRelationClasseMatiere& table) {
    return TOrdresTable<TArticleRelationClasseMatiere>(table, ReglesOrdresRelationClasseMatiere());
}

std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerRelationClasseMatiereSurModele(TNetRelationClasseMatiere& table,
                                         const TArticleRelationClasseMatiere& modele, std::uint8_t mode) {
    return OrdresRelationClasseMatiere(table).CreerSurModele(modele, mode);
}

std::unique_ptr<TOrdreDBReseauUnitaire>
OrdreModifierPoidsRelationClasseMatiere(TNetRelationClasseMatiere& table, std::int32_t poids,
                                        std::uint8_t mode) {
    return OrdresRelationClasseMatiere(table).Modifier(&TArticleRelationClasseMatiere::Poids, poids, mode);
}

std::unique_ptr<TOrdreSupprimerArticle> OrdreSupprimerRelationClasseMatiere(TNetRelationClasseMatiere& table,
                                                                            std::uint8_t mode) {
    return OrdresRelationClasseMatiere(table).Supprimer(mode);
}

std::unique_ptr<TOrdreSupprimerTableauArticles>
OrdreSupprimerTableauDeRelationsClasseMatiere(TNetRelationClasseMatiere& table, TArrayOfNumero* relations,
                                              std::uint8_t mode) {
    return OrdresRelationClasseMatiere(table).SupprimerTableau(relations, mode);
}

TOrdreCreerRelationClasseMatiere::TOrdreCreerRelationClasseMatiere(TNetRelationClasseMatiere& table,
                                                                   std::uint32_t classe,
                                                                   std::uint32_t matiere, std::int32_t poids,
                                                                   std::uint8_t mode)
    : TOrdreDBReseauCreation(&table, mode), table_(table), classe_(classe), matiere_(matiere), poids_(poids) {
}

void TOrdreCreerRelationClasseMatiere::RendreArticleCreeCourant() {
    if (GetArticleCree() != 0) table_.Handle()->XiLire(GetArticleCree());
}

IResultat TOrdreCreerRelationClasseMatiere::Traiter() {
    TArticleRelationClasseMatiere a;
    TNetRelationClasseMatiere::InitialiserArticleRelationClasseMatiere(a);
    a.Classe = classe_;
    a.Matiere = matiere_;
    a.Poids = poids_;
    auto modele = OrdreCreerRelationClasseMatiereSurModele(table_, a, GetMode());
    const IResultat r = modele->Executer();
    SetArticleCree(modele->GetArticleCree());
    return r;
}

TOrdreConstruireRelationsClasseMatiere::TOrdreConstruireRelationsClasseMatiere(
    TNetRelationClasseMatiere& table, std::uint32_t classe, std::vector<std::uint32_t> matieres,
    std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode), table_(table), classe_(classe), matieres_(std::move(matieres)) {}

IResultat TOrdreConstruireRelationsClasseMatiere::Traiter() {
    IResultatParCode cumul;
    for (const std::uint32_t matiere : matieres_) {
        if (table_.NumeroRelationClasseMatiere(classe_, matiere) != 0) continue;
        TOrdreCreerRelationClasseMatiere ordre(table_, classe_, matiere, 1, GetMode());
        CumulerResultat(ordre.Executer(), cumul);
    }
    return cumul;
}
