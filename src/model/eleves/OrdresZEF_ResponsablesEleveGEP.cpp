#include "model/eleves/OrdresZEF_ResponsablesEleveGEP.h"

#include "core/ResultatParCode.h"

namespace {

TNetResponsablesEleveGEP* TableCouranteResponsablesEleveGEP() {
    TNetResponsablesEleveGEP* t = ResponsablesElevesGEPBaseCourante();
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

IResultat SansTableResponsablesEleveGEP() {
    return std::make_shared<TResultatParCode>(ModuleResponsablesEleveGEP, CodeElementInexistant, -1);
}

template <class T>
bool ModifierCourant(T TArticleResponsablesEleveGEP::*membre, const T& valeur, IResultat* resultat) {
    TNetResponsablesEleveGEP* t = TableCouranteResponsablesEleveGEP();
    if (t == nullptr) return ConclureResultat(SansTableResponsablesEleveGEP(), resultat);
    return ConclureResultat(OrdresResponsablesEleveGEP(*t).Modifier(membre, valeur, ModeFaire)->Executer(),
                            resultat);
}

bool CreerEtPositionner(TNetResponsablesEleveGEP& t, std::unique_ptr<TOrdreCreerArticleSurModele> ordre,
                        IResultat* resultat) {
    if (!ConclureResultat(ordre->Executer(), resultat)) return false;
    return ordre->GetArticleCree() != 0 && t.Handle()->XiLire(ordre->GetArticleCree());
}

} // namespace

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresResponsablesEleveGEP() {
    static const auto regles = [] {
        TDeclarationReglesOrdres<TArticleResponsablesEleveGEP> d(ModuleResponsablesEleveGEP);
        d.InitialiserArticle(
            [](TNetTableEntite<TArticleResponsablesEleveGEP>&, TArticleResponsablesEleveGEP& a) {
                TNetResponsablesEleveGEP::InitialiserArticleResponsablesEleveGEP(a);
            });
        d.VerifierCreation(
            [](TNetTableEntite<TArticleResponsablesEleveGEP>& t, const TArticleResponsablesEleveGEP& a) {
                const auto absent = [&t](const char* table, std::uint32_t n) {
                    return n != 0 && !ArticleVivant(t.Base(), QString::fromLatin1(table), n);
                };
                if (absent("RESPONSABLEGEP", a.ResponsableGEP1))
                    DeclencherErreurParCode(CodeResponsableGEP1Inexistant, std::int32_t(a.ResponsableGEP1));
                if (absent("RESPONSABLEGEP", a.ResponsableGEP2))
                    DeclencherErreurParCode(CodeResponsableGEP2Inexistant, std::int32_t(a.ResponsableGEP2));
                if (absent("LIENPARENTE", a.LienParente1))
                    DeclencherErreurParCode(CodeLienParenteInexistant, std::int32_t(a.LienParente1));
                if (absent("LIENPARENTE", a.LienParente2))
                    DeclencherErreurParCode(CodeLienParenteInexistant, std::int32_t(a.LienParente2));
            });
        return d.Construire();
    }();
    return regles;
}

TOrdresTable<TArticleResponsablesEleveGEP> OrdresResponsablesEleveGEP(TNetResponsablesEleveGEP& table) {
    return TOrdresTable<TArticleResponsablesEleveGEP>(table, ReglesOrdresResponsablesEleveGEP());
}

std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerResponsablesEleveGEPSurModele(TNetResponsablesEleveGEP& table,
                                        const TArticleResponsablesEleveGEP& modele, std::uint8_t mode) {
    return OrdresResponsablesEleveGEP(table).CreerSurModele(modele, mode);
}

std::unique_ptr<TOrdreCreerArticleSurModele> OrdreCreerResponsablesEleveGEP(TNetResponsablesEleveGEP& table,
                                                                            std::int32_t numeroEREGEP,
                                                                            std::uint8_t mode) {
    TArticleResponsablesEleveGEP a;
    TNetResponsablesEleveGEP::InitialiserArticleResponsablesEleveGEP(a);
    a.NumeroEREGEP = numeroEREGEP;
    return OrdreCreerResponsablesEleveGEPSurModele(table, a, mode);
}

TOrdreCreerResponsablesElevesGEPParDefaut::TOrdreCreerResponsablesElevesGEPParDefaut(
    TNetResponsablesEleveGEP& table, std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode) {}

TOrdreSupprimerTousLesResponsablesElevesGEP::TOrdreSupprimerTousLesResponsablesElevesGEP(
    TNetResponsablesEleveGEP& table, std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode), table_(table) {}

IResultat TOrdreSupprimerTousLesResponsablesElevesGEP::Traiter() {
    if (table_.Handle() == nullptr) return {};
    const std::vector<std::uint32_t> numeros = table_.Handle()->XiListerNumeros(0);
    if (numeros.empty()) return {};
    TArrayOfNumero tableau(false, false);
    tableau.AjouterTableau(numeros);
    return OrdresResponsablesEleveGEP(table_).SupprimerTableau(&tableau, GetMode())->Executer();
}

// ---- Operations on the current base slot ----

bool CreerResponsablesEleveGEPSurModele(const TArticleResponsablesEleveGEP& modele, IResultat* resultat) {
    TNetResponsablesEleveGEP* t = TableCouranteResponsablesEleveGEP();
    if (t == nullptr) return ConclureResultat(SansTableResponsablesEleveGEP(), resultat);
    return CreerEtPositionner(*t, OrdreCreerResponsablesEleveGEPSurModele(*t, modele, ModeFaire), resultat);
}

bool CreerResponsablesEleveGEP(std::int32_t numeroEREGEP, IResultat* resultat) {
    TNetResponsablesEleveGEP* t = TableCouranteResponsablesEleveGEP();
    if (t == nullptr) return ConclureResultat(SansTableResponsablesEleveGEP(), resultat);
    return CreerEtPositionner(*t, OrdreCreerResponsablesEleveGEP(*t, numeroEREGEP, ModeFaire), resultat);
}

bool SupprimerResponsablesEleveGEPCourant(bool, IResultat* resultat) {
    TNetResponsablesEleveGEP* t = TableCouranteResponsablesEleveGEP();
    if (t == nullptr) return ConclureResultat(SansTableResponsablesEleveGEP(), resultat);
    return ConclureResultat(OrdresResponsablesEleveGEP(*t).Supprimer(ModeFaire)->Executer(), resultat);
}

bool SupprimerTousLesResponsablesElevesGEP(IResultat* resultat) {
    TNetResponsablesEleveGEP* t = TableCouranteResponsablesEleveGEP();
    if (t == nullptr) return ConclureResultat(SansTableResponsablesEleveGEP(), resultat);
    TOrdreSupprimerTousLesResponsablesElevesGEP ordre(*t, ModeFaire);
    return ConclureResultat(ordre.Executer(), resultat);
}

bool ModifierResponsableGEP1ResponsablesEleveGEP(std::uint32_t responsableGEP, IResultat* resultat) {
    return ModifierCourant(&TArticleResponsablesEleveGEP::ResponsableGEP1, responsableGEP, resultat);
}

bool ModifierResponsableGEP2ResponsablesEleveGEP(std::uint32_t responsableGEP, IResultat* resultat) {
    return ModifierCourant(&TArticleResponsablesEleveGEP::ResponsableGEP2, responsableGEP, resultat);
}

bool ModifierLienParente1ResponsablesEleveGEP(std::uint32_t lienParente, IResultat* resultat) {
    return ModifierCourant(&TArticleResponsablesEleveGEP::LienParente1, lienParente, resultat);
}

bool ModifierLienParente2ResponsablesEleveGEP(std::uint32_t lienParente, IResultat* resultat) {
    return ModifierCourant(&TArticleResponsablesEleveGEP::LienParente2, lienParente, resultat);
}
