#include "model/gep/OrdresZEF_MEFGEP.h"

#include "core/ResultatParCode.h"
#include "model/previsionnel/OrdresZEF_MEF.h"

namespace {

using R = TArticleMEFGEP;

TNetMEFGEP* TableCourante() {
    TNetMEFGEP* t = MEFsGEPBaseCourante();
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

IResultat SansTable() {
    return std::make_shared<TResultatParCode>(ModuleMEFGEP, CodeElementInexistant, -1);
}

template <class T> bool ModifierCourant(T R::*membre, const T& valeur, IResultat* resultat) {
    TNetMEFGEP* t = TableCourante();
    if (t == nullptr) return ConclureResultat(SansTable(), resultat);
    return ConclureResultat(OrdresMEFGEP(*t).Modifier(membre, valeur, ModeFaire)->Executer(), resultat);
}

} // namespace

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresMEFGEP() {
    static const auto regles = [] {
        TDeclarationReglesOrdres<R> d(ModuleMEFGEP);
        d.InitialiserArticle([](TNetTableEntite<R>&, R& a) { TNetMEFGEP::InitialiserArticleMEFGEP(a); });
        d.VerifierModification(
            [](TNetTableEntite<R>& t, std::uint32_t numero, const R&, const R& apres, int champ) {
                if (champ != t.Description().IndiceChamp(QStringLiteral("CodeMEFStat4"))) return;
                const QString code = apres.CodeMEFStat4.VersChaine();
                if (!code.isEmpty() && !MEFStat4GEPConnu(t.Base(), code))
                    DeclencherErreurParCode(CodeMEFStat4Inexistant, std::int32_t(numero));
            });
        return d.Construire();
    }();
    return regles;
}

TOrdresTable<R> OrdresMEFGEP(TNetMEFGEP& table) {
    return TOrdresTable<R>(table, ReglesOrdresMEFGEP());
}

std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerMEFGEPSurModele(TNetMEFGEP& table, const TArticleMEFGEP& modele, std::uint8_t mode) {
    return OrdresMEFGEP(table).CreerSurModele(modele, mode);
}

TOrdreCreerMEFsGEPParDefaut::TOrdreCreerMEFsGEPParDefaut(TNetMEFGEP& table, std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode) {}

// ---- Operations on the current base slot ----

bool CreerMEFGEPSurModele(const TArticleMEFGEP& modele, IResultat* resultat) {
    TNetMEFGEP* t = TableCourante();
    if (t == nullptr) return ConclureResultat(SansTable(), resultat);
    auto ordre = OrdreCreerMEFGEPSurModele(*t, modele, ModeFaire);
    if (!ConclureResultat(ordre->Executer(), resultat)) return false;
    return ordre->GetArticleCree() != 0 && t->Handle()->XiLire(ordre->GetArticleCree());
}

bool SupprimerMEFGEP(bool, IResultat* resultat) {
    TNetMEFGEP* t = TableCourante();
    if (t == nullptr) return ConclureResultat(SansTable(), resultat);
    return ConclureResultat(OrdresMEFGEP(*t).Supprimer(ModeFaire)->Executer(), resultat);
}

bool SupprimerTableauDeMEFsGEP(const std::vector<std::uint32_t>& numeros, IResultat* resultat) {
    TNetMEFGEP* t = TableCourante();
    if (t == nullptr) return ConclureResultat(SansTable(), resultat);
    TArrayOfNumero tableau(false, false);
    tableau.AjouterTableau(numeros);
    return ConclureResultat(OrdresMEFGEP(*t).SupprimerTableau(&tableau, ModeFaire)->Executer(), resultat);
}

bool ModifierMatriculeMEFGEP(const QString& matricule, IResultat* resultat) {
    return ModifierCourant(&R::Matricule, TypeChaineCourte<11>(matricule), resultat);
}

bool ModifierLibelleMEFGEP(const QString& libelle, IResultat* resultat) {
    return ModifierCourant(&R::Libelle, TypeChaineCourte<6>(libelle), resultat);
}

bool ModifierLibelleLongMEFGEP(const QString& libelleLong, IResultat* resultat) {
    return ModifierCourant(&R::LibelleLong, TypeChaineCourte<40>(libelleLong), resultat);
}

bool ModifierEffectifMEFGEP(std::int32_t effectif, IResultat* resultat) {
    return ModifierCourant(&R::Effectif, effectif, resultat);
}

bool ModifierCodeMEFStat4MEFGEP(const QString& code, IResultat* resultat) {
    return ModifierCourant(&R::CodeMEFStat4, TypeChaineCourte<4>(code), resultat);
}
