#include "model/eleves/OrdresZEF_ResponsablesEleve.h"

#include "core/ResultatParCode.h"
#include "database/RegistreDependants.h"
#include "model/eleves/OrdresZEF_Eleve.h"
#include "model/eleves/OrdresZEF_Responsable.h"
#include "model/eleves/OrdresZEF_ResponsablesEleveGEP.h"
#include "model/eleves/WinResponsable.h"
#include "model/eleves/WinResponsablesEleveGEP.h"

namespace {

IResultat InexistantLien(std::int32_t module, std::int32_t numero) {
    return std::make_shared<TResultatParCode>(module, CodeElementInexistant, numero);
}

TNetResponsablesEleve* TableCouranteLiens() {
    TNetResponsablesEleve* t = ResponsablesEleveBaseCourante();
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

TNetLienParente* TableCouranteLiensParente() {
    TNetLienParente* t = LiensParenteBaseCourante();
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

} // namespace

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresResponsablesEleve() {
    static const auto regles = [] {
        using A = TArticleResponsablesEleve;
        TDeclarationReglesOrdres<A> d(ModuleResponsablesEleve);
        d.InitialiserArticle(
            [](TNetTableEntite<A>&, A& a) { TNetResponsablesEleve::InitialiserArticleResponsablesEleve(a); });
        d.VerifierCreation([](TNetTableEntite<A>& t, const A& a) {
            if (!ArticleVivant(t.Base(), QStringLiteral("ELEVE"), a.Eleve))
                DeclencherErreurParCode(CodeEleveInexistantLien, std::int32_t(a.Eleve));
            for (std::uint32_t r : {a.Responsable1, a.Responsable2})
                if (r != 0 && !ArticleVivant(t.Base(), QStringLiteral("RESPONSABLE"), r))
                    DeclencherErreurParCode(CodeResponsableInexistantLien, std::int32_t(r));
            if (a.Responsable1 != 0 && a.Responsable1 == a.Responsable2)
                DeclencherErreurParCode(CodeResponsablesIdentiques, std::int32_t(a.Responsable1));
        });
        d.VerifierModification([](TNetTableEntite<A>&, std::uint32_t n, const A& avant, const A& apres, int) {
            const bool change =
                avant.Responsable1 != apres.Responsable1 || avant.Responsable2 != apres.Responsable2;
            if (change && apres.Responsable1 != 0 && apres.Responsable1 == apres.Responsable2)
                DeclencherErreurParCode(CodeResponsablesIdentiques, std::int32_t(n));
        });
        return d.Construire();
    }();
    return regles;
}

TOrdresTable<TArticleResponsablesEleve> OrdresResponsablesEleve(TNetResponsablesEleve& table) {
    return TOrdresTable<TArticleResponsablesEleve>(table, ReglesOrdresResponsablesEleve());
}

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresLienParente() {
    static const auto regles = TDeclarationReglesOrdres<TArticleLienParente>(ModuleLienParente).Construire();
    return regles;
}

TOrdresTable<TArticleLienParente> OrdresLienParente(TNetLienParente& table) {
    return TOrdresTable<TArticleLienParente>(table, ReglesOrdresLienParente());
}

// ---- Default responsible ----

TOrdreAffecterResponsableParDefautAResponsablesEleve::TOrdreAffecterResponsableParDefautAResponsablesEleve(
    TNetResponsablesEleve& table, std::uint32_t responsable, std::uint8_t mode)
    : TOrdreDBReseauUnitaire(&table, mode), table_(table), responsable_(responsable) {}

IResultat TOrdreAffecterResponsableParDefautAResponsablesEleve::Traiter() {
    const std::uint32_t n = GetArticle();
    return TraiterEntite(CodeModificationImpossible, std::int32_t(n), [this, n]() -> IResultat {
        if (!ArticleVivant(table_.Base(), QStringLiteral("RESPONSABLE"), responsable_))
            DeclencherErreurParCode(CodeResponsableAffecteInexistant, std::int32_t(responsable_));
        LireArticleCible();
        const std::uint8_t mode = GetMode();
        if (mode == ModeVerifier) return {};
        const TOrdresTable<TArticleResponsablesEleve> ordres = OrdresResponsablesEleve(table_);
        if (table_.Article(n).Responsable1 == responsable_)
            ExecuterSurArticle(
                ordres.Modifier(&TArticleResponsablesEleve::Responsable1, std::uint32_t(0), mode), n);
        if (table_.Article(n).Responsable2 == responsable_)
            ExecuterSurArticle(
                ordres.Modifier(&TArticleResponsablesEleve::Responsable2, std::uint32_t(0), mode), n);
        const TArticleResponsablesEleve& a = table_.Article(n);
        if (a.Responsable1 == 0 && a.Responsable2 == 0) ExecuterSurArticle(ordres.Supprimer(mode), n);
        return {};
    });
}

std::unique_ptr<TOrdreTableauUnitaire> OrdreAffecterResponsableParDefautATableauResponsablesEleve(
    TNetResponsablesEleve& table, TArrayOfNumero* liens, std::uint32_t responsable, std::uint8_t mode) {
    return std::make_unique<TOrdreTableauUnitaire>(
        liens, table, ModuleResponsablesEleve, CodeModificationImpossible,
        [&table, responsable](std::uint8_t m) -> std::unique_ptr<TOrdreDBReseauUnitaire> {
            return std::make_unique<TOrdreAffecterResponsableParDefautAResponsablesEleve>(table, responsable,
                                                                                          m);
        },
        mode);
}

IResultat DetacherResponsableDEleve(TNetResponsablesEleve& table, std::uint32_t eleve, std::uint32_t rang,
                                    std::uint8_t mode) {
    TArticleResponsablesEleve lien;
    const std::uint32_t numeroLien = table.NumeroEtLienDEleve(eleve, lien);
    const std::uint32_t responsable = rang == 1 ? lien.Responsable1 : lien.Responsable2;
    if (numeroLien == 0 || responsable == 0) return {};
    TNetResponsable* responsables = TableResponsable(table.Base());
    if (responsables == nullptr || !responsables->ResponsableExiste(responsable)) return {};
    std::vector<std::uint32_t> liens;
    if (table.ListerLiensDeResponsable(liens, responsable) == 1) {
        // His only child: the responsible goes, and his cascade clears this link.
        auto ordre = OrdresResponsable(*responsables).Supprimer(mode);
        ordre->SetArticle(responsable);
        return ordre->Executer();
    }
    // The meetings he has about this student go with the meeting tables' own rules once they exist.
    TOrdreAffecterResponsableParDefautAResponsablesEleve ordre(table, responsable, mode);
    ordre.SetArticle(numeroLien);
    return ordre.Executer();
}

// ---- Operations on the current base slot ----

void ConvoquerSeulementResponsable1(const TArrayOfNumero& eleves) {
    TNetResponsablesEleve* t = ResponsablesEleveBaseCourante();
    if (t == nullptr || t->Handle() == nullptr) return;
    // Each array order gets its own copy of the links.
    TArrayOfNumero premiers(false, false), seconds(false, false);
    for (int i = 0; i < eleves.Nombre(); ++i) {
        TArticleResponsablesEleve lien;
        if (const std::uint32_t n = t->NumeroEtLienDEleve(eleves.Element(i), lien); n != 0) {
            premiers.Ajouter(n);
            seconds.Ajouter(n);
        }
    }
    if (premiers.Nombre() == 0) return;
    OrdresResponsablesEleve(*t)
        .ModifierTableau(&premiers, &TArticleResponsablesEleve::Responsable1Convoque, true, ModeFaire)
        ->Executer();
    OrdresResponsablesEleve(*t)
        .ModifierTableau(&seconds, &TArticleResponsablesEleve::Responsable2Convoque, false, ModeFaire)
        ->Executer();
}

bool CreerResponsablesEleveSurModele(const TArticleResponsablesEleve& modele, IResultat* resultat) {
    TNetResponsablesEleve* t = TableCouranteLiens();
    if (t == nullptr) return ConclureResultat(InexistantLien(ModuleResponsablesEleve, -1), resultat);
    auto ordre = OrdresResponsablesEleve(*t).CreerSurModele(modele, ModeFaire);
    if (!ConclureResultat(ordre->Executer(), resultat)) return false;
    return ordre->GetArticleCree() != 0 && t->Handle()->XiLire(ordre->GetArticleCree());
}

bool CreerResponsablesEleve(std::uint32_t eleve, IResultat* resultat) {
    TArticleResponsablesEleve a;
    TNetResponsablesEleve::InitialiserArticleResponsablesEleve(a);
    a.Eleve = eleve;
    return CreerResponsablesEleveSurModele(a, resultat);
}

bool AffecterResponsableParDefautAResponsablesEleve(std::uint32_t lien, std::uint32_t responsable,
                                                    IResultat* resultat) {
    TNetResponsablesEleve* t = TableCouranteLiens();
    if (t == nullptr || !t->LienExiste(lien))
        return ConclureResultat(InexistantLien(ModuleResponsablesEleve, std::int32_t(lien)), resultat);
    TOrdreAffecterResponsableParDefautAResponsablesEleve ordre(*t, responsable, ModeFaire);
    ordre.SetArticle(lien);
    return ConclureResultat(ordre.Executer(), resultat);
}

bool SupprimerResponsablesEleve(std::uint32_t lien, IResultat* resultat) {
    TNetResponsablesEleve* t = TableCouranteLiens();
    if (t == nullptr || !t->LienExiste(lien))
        return ConclureResultat(InexistantLien(ModuleResponsablesEleve, std::int32_t(lien)), resultat);
    auto ordre = OrdresResponsablesEleve(*t).Supprimer(ModeFaire);
    ordre->SetArticle(lien);
    return ConclureResultat(ordre->Executer(), resultat);
}

bool CreerLienParente(const QString& libelleLong, IResultat* resultat) {
    TNetLienParente* t = TableCouranteLiensParente();
    if (t == nullptr) return ConclureResultat(InexistantLien(ModuleLienParente, -1), resultat);
    TArticleLienParente a{};
    a.LibelleLong = libelleLong;
    auto ordre = OrdresLienParente(*t).CreerSurModele(a, ModeFaire);
    if (!ConclureResultat(ordre->Executer(), resultat)) return false;
    return ordre->GetArticleCree() != 0 && t->Handle()->XiLire(ordre->GetArticleCree());
}

bool SupprimerLienParente(std::uint32_t numero, IResultat* resultat) {
    TNetLienParente* t = TableCouranteLiensParente();
    if (t == nullptr || !t->LienParenteExiste(numero))
        return ConclureResultat(InexistantLien(ModuleLienParente, std::int32_t(numero)), resultat);
    auto ordre = OrdresLienParente(*t).Supprimer(ModeFaire);
    ordre->SetArticle(numero);
    return ConclureResultat(ordre->Executer(), resultat);
}

void SupprimerResponsablesInutilises() {
    TNetResponsable* t = ResponsablesBaseCourante();
    TNetResponsablesEleve* liens = TableCouranteLiens();
    if (t == nullptr || t->Handle() == nullptr) return;
    std::vector<std::uint32_t> inutiles, l;
    for (std::uint32_t n : t->Handle()->XiListerNumeros(0))
        if (!t->Article(n).EstDelegue && (liens == nullptr || liens->ListerLiensDeResponsable(l, n) == 0))
            inutiles.push_back(n);
    SupprimerTableauDeResponsables(inutiles);
}

// ---- Rules of dependants ----

void EnregistrerReglesDependantsResponsablesEleve() {
    // A deleted responsible: the links that name him give him up.
    TRegleDependants responsable;
    responsable.Nom = QStringLiteral("RESPONSABLESELEVE");
    responsable.Action = EActionDependants::Reinitialiser;
    responsable.Collecter = [](const TSuppressionReferencee& s) {
        std::vector<std::uint32_t> liens;
        if (TNetResponsablesEleve* t = TableResponsablesEleve(s.Base))
            if (t->Handle() != nullptr) t->ListerLiensDeResponsable(liens, s.Numero);
        return liens;
    };
    responsable.Traiter = [](const TSuppressionReferencee& s, TArrayOfNumero& liens) -> IResultat {
        TNetResponsablesEleve* t = TableResponsablesEleve(s.Base);
        if (t == nullptr) return {};
        return OrdreAffecterResponsableParDefautATableauResponsablesEleve(*t, &liens, s.Numero, s.Mode)
            ->Executer();
    };
    EnregistrerRegleDependants(QStringLiteral("RESPONSABLE"), std::move(responsable));

    // A deleted kinship: the links and the GEP links lose it.
    const auto reglesLiens = [](TNetTableEntite<TArticleResponsablesEleve>&) {
        return ReglesOrdresResponsablesEleve();
    };
    const auto reglesGEP = [](TNetTableEntite<TArticleResponsablesEleveGEP>&) {
        return ReglesOrdresResponsablesEleveGEP();
    };
    const QString liens = QStringLiteral("RESPONSABLESELEVE"),
                  liensGEP = QStringLiteral("RESPONSABLESELEVEGEP");
    constexpr auto reinitialiser = EActionDependants::Reinitialiser;
    EnregistrerRegleDependants(
        QStringLiteral("LIENPARENTE"),
        RegleChampReference<TArticleResponsablesEleve>(liens, &TArticleResponsablesEleve::LienParente1,
                                                       reglesLiens, reinitialiser, 0));
    EnregistrerRegleDependants(
        QStringLiteral("LIENPARENTE"),
        RegleChampReference<TArticleResponsablesEleve>(liens, &TArticleResponsablesEleve::LienParente2,
                                                       reglesLiens, reinitialiser, 1));
    EnregistrerRegleDependants(
        QStringLiteral("LIENPARENTE"),
        RegleChampReference<TArticleResponsablesEleveGEP>(
            liensGEP, &TArticleResponsablesEleveGEP::LienParente1, reglesGEP, reinitialiser, 2));
    EnregistrerRegleDependants(
        QStringLiteral("LIENPARENTE"),
        RegleChampReference<TArticleResponsablesEleveGEP>(
            liensGEP, &TArticleResponsablesEleveGEP::LienParente2, reglesGEP, reinitialiser, 3));

    // A deleted student: the student orders' rules call these, in their order (his responsibles, then
    // his link).
    TDependantsEleve eleve;
    eleve.DetacherResponsable = [](TNetEleve& e, std::uint32_t n, std::uint32_t rang,
                                   std::uint8_t mode) -> IResultat {
        TNetResponsablesEleve* t = TableResponsablesEleve(e.Base());
        if (t == nullptr || t->Handle() == nullptr) return {};
        return DetacherResponsableDEleve(*t, n, rang, mode);
    };
    eleve.SupprimerResponsablesEleve = [](TNetEleve& e, std::uint32_t n, std::uint8_t mode) -> IResultat {
        TNetResponsablesEleve* t = TableResponsablesEleve(e.Base());
        if (t == nullptr || t->Handle() == nullptr) return {};
        std::vector<std::uint32_t> liensEleve;
        if (t->ListerLiensDEleve(liensEleve, n) == 0) return {};
        TArrayOfNumero tableau(false, false);
        tableau.AjouterTableau(liensEleve);
        return OrdresResponsablesEleve(*t).SupprimerTableau(&tableau, mode)->Executer();
    };
    EnregistrerDependantsEleve(eleve);
}
