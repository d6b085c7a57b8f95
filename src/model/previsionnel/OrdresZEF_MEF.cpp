#include "model/previsionnel/OrdresZEF_MEF.h"

#include "core/ResultatParCode.h"

namespace {

// 39 with the holder when the pair of codes is held (the MEF itself included).
void VerifierCodesLibres(TNetMEF& t, const TypeChaineCourte<6>& code, const TypeChaineCourte<5>& code2) {
    std::uint32_t existant = 0;
    {
        XiGardeCourant garde(*t.Handle());
        if (t.ChercherMEFParCodes(code, code2)) existant = t.Handle()->XiNumeroCourant();
    }
    if (existant != 0) DeclencherErreurParCode(CodeArticleExistant, std::int32_t(existant));
}

IResultat SansTableMEF() {
    return std::make_shared<TResultatParCode>(ModuleMEF, CodeElementInexistant, -1);
}

// Runs a change on the current record of the current slot's table.
template <class T> bool ModifierCourant(T TArticleMEF::*membre, const T& valeur, IResultat* resultat) {
    TNetMEF* t = MEFsBaseCourante();
    if (t == nullptr || t->Handle() == nullptr) return ConclureResultat(SansTableMEF(), resultat);
    return ConclureResultat(OrdresMEF(*t).Modifier(membre, valeur, ModeFaire)->Executer(), resultat);
}

// The same after positioning on `numero`; 3 when it is missing.
template <class T>
bool ModifierDe(std::uint32_t numero, T TArticleMEF::*membre, const T& valeur, IResultat* resultat) {
    TNetMEF* t = MEFsBaseCourante();
    if (t == nullptr || t->Handle() == nullptr || !t->Handle()->XiLire(numero))
        return ConclureResultat(
            std::make_shared<TResultatParCode>(ModuleMEF, CodeElementInexistant, std::int32_t(numero)),
            resultat);
    return ModifierCourant(membre, valeur, resultat);
}

bool CreerEtPositionner(TNetMEF* t, std::unique_ptr<TOrdreCreerArticleSurModele> ordre, IResultat* resultat) {
    const IResultat r = ordre->Executer();
    if (!ConclureResultat(r, resultat)) return false;
    return ordre->GetArticleCree() != 0 && t->Handle()->XiLire(ordre->GetArticleCree());
}

} // namespace

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresMEF() {
    static const auto regles = [] {
        TDeclarationReglesOrdres<TArticleMEF> d(ModuleMEF);
        d.InitialiserArticle([](TNetTableEntite<TArticleMEF>& t, TArticleMEF& a) {
            static_cast<TNetMEF&>(t).InitialiserMEF(a);
        });
        d.VerifierCreation([](TNetTableEntite<TArticleMEF>& t, const TArticleMEF& a) {
            if (a.Niveau != 0 && !ArticleVivant(t.Base(), QStringLiteral("NIVEAU"), a.Niveau))
                DeclencherErreurParCode(CodeNiveauInexistant, std::int32_t(a.Niveau));
            if (a.MEFGEP != 0 && !ArticleVivant(t.Base(), QStringLiteral("MEFGEP"), a.MEFGEP))
                DeclencherErreurParCode(CodeMEFGEPInexistante, std::int32_t(a.MEFGEP));
        });
        d.VerifierModification([](TNetTableEntite<TArticleMEF>& t, std::uint32_t, const TArticleMEF&,
                                  const TArticleMEF& apres, int champ) {
            const TDescriptionTable& description = t.Description();
            if (champ == description.IndiceChamp(QStringLiteral("Code")) ||
                champ == description.IndiceChamp(QStringLiteral("Code2")))
                VerifierCodesLibres(static_cast<TNetMEF&>(t), apres.Code, apres.Code2);
        });
        return d.Construire();
    }();
    return regles;
}

TOrdresTable<TArticleMEF> OrdresMEF(TNetMEF& table) {
    return TOrdresTable<TArticleMEF>(table, ReglesOrdresMEF());
}

std::unique_ptr<TOrdreCreerArticleSurModele> OrdreCreerMEFSurModele(TNetMEF& table, const TArticleMEF& modele,
                                                                    std::uint8_t mode) {
    return OrdresMEF(table).CreerSurModele(modele, mode);
}

std::unique_ptr<TOrdreCreerArticleSurModele> OrdreCreerMEF(TNetMEF& table, const QString& code,
                                                           const QString& code2, const QString& libelle,
                                                           const QString& libelleLong, bool creationManuelle,
                                                           std::uint8_t mode) {
    TArticleMEF a;
    table.InitialiserMEF(a);
    a.Code = code;
    a.Code2 = code2;
    a.Libelle = libelle;
    a.LibelleLong = libelleLong;
    a.CreationManuelle = creationManuelle;
    return OrdreCreerMEFSurModele(table, a, mode);
}

TOrdreCreerMEFsParDefaut::TOrdreCreerMEFsParDefaut(TNetMEF& table, std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode) {}

// ---- Operations on the current base slot ----

bool CreerMEFSurModele(const TArticleMEF& modele, IResultat* resultat) {
    TNetMEF* t = MEFsBaseCourante();
    if (t == nullptr || t->Handle() == nullptr) return ConclureResultat(SansTableMEF(), resultat);
    return CreerEtPositionner(t, OrdreCreerMEFSurModele(*t, modele, ModeFaire), resultat);
}

bool CreerMEF(const QString& code, const QString& code2, const QString& libelle, const QString& libelleLong,
              bool creationManuelle, IResultat* resultat) {
    TNetMEF* t = MEFsBaseCourante();
    if (t == nullptr || t->Handle() == nullptr) return ConclureResultat(SansTableMEF(), resultat);
    return CreerEtPositionner(
        t, OrdreCreerMEF(*t, code, code2, libelle, libelleLong, creationManuelle, ModeFaire), resultat);
}

bool SupprimerMEF(IResultat* resultat) {
    TNetMEF* t = MEFsBaseCourante();
    if (t == nullptr || t->Handle() == nullptr) return ConclureResultat(SansTableMEF(), resultat);
    return ConclureResultat(OrdresMEF(*t).Supprimer(ModeFaire)->Executer(), resultat);
}

bool SupprimerTableauDeMEFs(const std::vector<std::uint32_t>& numeros, IResultat* resultat) {
    TNetMEF* t = MEFsBaseCourante();
    if (t == nullptr || t->Handle() == nullptr) return ConclureResultat(SansTableMEF(), resultat);
    TArrayOfNumero tableau(false, false);
    tableau.AjouterTableau(numeros);
    return ConclureResultat(OrdresMEF(*t).SupprimerTableau(&tableau, ModeFaire)->Executer(), resultat);
}

bool ModifierLibelleLongMEF(const QString& libelleLong, IResultat* resultat) {
    return ModifierCourant(&TArticleMEF::LibelleLong, TypeChaineCourte<40>(libelleLong), resultat);
}

bool ModifierNiveauMEF(std::uint32_t niveau, IResultat* resultat) {
    return ModifierCourant(&TArticleMEF::Niveau, niveau, resultat);
}

bool ModifierMEFGEPMEF(std::uint32_t mefGEP, IResultat* resultat) {
    return ModifierCourant(&TArticleMEF::MEFGEP, mefGEP, resultat);
}

bool ModifierEffectifParClasseMEF(std::uint32_t effectif, IResultat* resultat) {
    return ModifierCourant(&TArticleMEF::EffectifParClasse, effectif, resultat);
}

bool ModifierEffectifMEFMEF(std::uint32_t effectif, IResultat* resultat) {
    return ModifierCourant(&TArticleMEF::EffectifMEF, effectif, resultat);
}

bool ModifierCodeMEF(const QString& code, IResultat* resultat) {
    return ModifierCourant(&TArticleMEF::Code, TypeChaineCourte<6>(code), resultat);
}

bool ModifierCode2MEF(const QString& code2, IResultat* resultat) {
    return ModifierCourant(&TArticleMEF::Code2, TypeChaineCourte<5>(code2), resultat);
}

bool ModifierLibelleLongMEFDe(std::uint32_t numero, const QString& libelleLong, IResultat* resultat) {
    return ModifierDe(numero, &TArticleMEF::LibelleLong, TypeChaineCourte<40>(libelleLong), resultat);
}

bool ModifierEffectifMEFMEFDe(std::uint32_t numero, std::uint32_t effectif, IResultat* resultat) {
    return ModifierDe(numero, &TArticleMEF::EffectifMEF, effectif, resultat);
}

bool ModifierCodeMEFDe(std::uint32_t numero, const QString& code, IResultat* resultat) {
    return ModifierDe(numero, &TArticleMEF::Code, TypeChaineCourte<6>(code), resultat);
}

bool ModifierCode2MEFDe(std::uint32_t numero, const QString& code2, IResultat* resultat) {
    return ModifierDe(numero, &TArticleMEF::Code2, TypeChaineCourte<5>(code2), resultat);
}
