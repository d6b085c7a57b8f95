#include "model/gep/OrdresZEF_MEFGEP.h"

#include "core/ResultatParCode.h"
#include "model/previsionnel/OrdresZEF_MEF.h"

namespace {

TNetMEFGEP* TableCouranteMEFGEP() {
    TNetMEFGEP* t = MEFsGEPBaseCourante();
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

IResultat SansTableMEFGEP() {
    return std::make_shared<TResultatParCode>(ModuleMEFGEP, CodeElementInexistant, -1);
}

template <class T> bool ModifierCourant(T TArticleMEFGEP::*membre, const T& valeur, IResultat* resultat) {
    TNetMEFGEP* t = TableCouranteMEFGEP();
    if (t == nullptr) return ConclureResultat(SansTableMEFGEP(), resultat);
    return ConclureResultat(OrdresMEFGEP(*t).Modifier(membre, valeur, ModeFaire)->Executer(), resultat);
}

} // namespace

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresMEFGEP() {
    static const auto regles = [] {
        TDeclarationReglesOrdres<TArticleMEFGEP> d(ModuleMEFGEP);
        d.InitialiserArticle([](TNetTableEntite<TArticleMEFGEP>&, TArticleMEFGEP& a) {
            TNetMEFGEP::InitialiserArticleMEFGEP(a);
        });
        d.VerifierModification([](TNetTableEntite<TArticleMEFGEP>& t, std::uint32_t numero,
                                  const TArticleMEFGEP&, const TArticleMEFGEP& apres, int champ) {
            if (champ != t.Description().IndiceChamp(QStringLiteral("CodeMEFStat4"))) return;
            const QString code = apres.CodeMEFStat4.VersChaine();
            if (!code.isEmpty() && !MEFStat4GEPConnu(t.Base(), code))
                DeclencherErreurParCode(CodeMEFStat4Inexistant, std::int32_t(numero));
        });
        return d.Construire();
    }();
    return regles;
}

TOrdresTable<TArticleMEFGEP> OrdresMEFGEP(TNetMEFGEP& table) {
    return TOrdresTable<TArticleMEFGEP>(table, ReglesOrdresMEFGEP());
}

std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerMEFGEPSurModele(TNetMEFGEP& table, const TArticleMEFGEP& modele, std::uint8_t mode) {
    return OrdresMEFGEP(table).CreerSurModele(modele, mode);
}

TOrdreCreerMEFsGEPParDefaut::TOrdreCreerMEFsGEPParDefaut(TNetMEFGEP& table, std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode) {}

// ---- Operations on the current base slot ----

bool CreerMEFGEPSurModele(const TArticleMEFGEP& modele, IResultat* resultat) {
    TNetMEFGEP* t = TableCouranteMEFGEP();
    if (t == nullptr) return ConclureResultat(SansTableMEFGEP(), resultat);
    auto ordre = OrdreCreerMEFGEPSurModele(*t, modele, ModeFaire);
    if (!ConclureResultat(ordre->Executer(), resultat)) return false;
    return ordre->GetArticleCree() != 0 && t->Handle()->XiLire(ordre->GetArticleCree());
}

bool SupprimerMEFGEP(bool, IResultat* resultat) {
    TNetMEFGEP* t = TableCouranteMEFGEP();
    if (t == nullptr) return ConclureResultat(SansTableMEFGEP(), resultat);
    return ConclureResultat(OrdresMEFGEP(*t).Supprimer(ModeFaire)->Executer(), resultat);
}

bool SupprimerTableauDeMEFsGEP(const std::vector<std::uint32_t>& numeros, IResultat* resultat) {
    TNetMEFGEP* t = TableCouranteMEFGEP();
    if (t == nullptr) return ConclureResultat(SansTableMEFGEP(), resultat);
    TArrayOfNumero tableau(false, false);
    tableau.AjouterTableau(numeros);
    return ConclureResultat(OrdresMEFGEP(*t).SupprimerTableau(&tableau, ModeFaire)->Executer(), resultat);
}

bool ModifierMatriculeMEFGEP(const QString& matricule, IResultat* resultat) {
    return ModifierCourant(&TArticleMEFGEP::Matricule, TypeChaineCourte<11>(matricule), resultat);
}

bool ModifierLibelleMEFGEP(const QString& libelle, IResultat* resultat) {
    return ModifierCourant(&TArticleMEFGEP::Libelle, TypeChaineCourte<6>(libelle), resultat);
}

bool ModifierLibelleLongMEFGEP(const QString& libelleLong, IResultat* resultat) {
    return ModifierCourant(&TArticleMEFGEP::LibelleLong, TypeChaineCourte<40>(libelleLong), resultat);
}

bool ModifierEffectifMEFGEP(std::int32_t effectif, IResultat* resultat) {
    return ModifierCourant(&TArticleMEFGEP::Effectif, effectif, resultat);
}

bool ModifierCodeMEFStat4MEFGEP(const QString& code, IResultat* resultat) {
    return ModifierCourant(&TArticleMEFGEP::CodeMEFStat4, TypeChaineCourte<4>(code), resultat);
}
