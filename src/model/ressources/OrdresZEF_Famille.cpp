#include "model/ressources/OrdresZEF_Famille.h"

#include "core/ResultatParCode.h"
#include "database/ModificationChamp.h"

#include <cstring>

namespace {

template <class R> R ArticleOrdreFamilleVide() {
    R a;
    std::memset(static_cast<void*>(&a), 0, sizeof a);
    return a;
}

// The checks a membership model passes before it is written, creation or change: 50, 49, 3.
void VerifierModeleRelationFamille(INetBaseTables& base, const TArticleRelationFamille& a) {
    TNetFamille* familles = TableFamille(base);
    if (familles == nullptr || !familles->FamilleExiste(a.Famille))
        DeclencherErreurParCode(CodeFamilleInexistante, std::int32_t(a.Famille));
    TNetSousFamille* sousFamilles = TableSousFamille(base);
    if (sousFamilles == nullptr || !sousFamilles->SousFamilleExiste(a.SousFamille))
        DeclencherErreurParCode(CodeSousFamilleInexistante, std::int32_t(a.SousFamille));
    const std::uint8_t genre = familles->GenreDeFamille(sousFamilles->FamilleDeSousFamille(a.SousFamille));
    TNetXi* elements = TableElementsDeGenreFamille(base, genre);
    if (elements == nullptr || a.Element == 0 || !elements->Handle()->XiExiste(a.Element))
        DeclencherErreurParCode(CodeElementInexistant, std::int32_t(a.Element));
}

} // namespace

// ---- Families ----

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresFamille() {
    static const auto regles = [] {
        TDeclarationReglesOrdres<TArticleFamille> d(ModuleFamille);
        d.VerifierCreation([](TNetTableEntite<TArticleFamille>&, const TArticleFamille& a) {
            if (!GenreFamilleConserve(a.GenreFamille))
                DeclencherErreurParCode(CodeCreationImpossible, std::int32_t(a.GenreFamille));
        });
        return d.Construire();
    }();
    return regles;
}

TOrdresTable<TArticleFamille> OrdresFamille(TNetFamille& table) {
    return TOrdresTable<TArticleFamille>(table, ReglesOrdresFamille());
}

std::unique_ptr<TOrdreCreerArticleSurModele> OrdreCreerFamille(TNetFamille& table, const QString& nom,
                                                               int genre, std::uint8_t mode) {
    auto a = ArticleOrdreFamilleVide<TArticleFamille>();
    a.Nom = nom.left(30);
    a.GenreFamille = std::uint8_t(genre & 0xFF);
    return OrdresFamille(table).CreerSurModele(a, mode);
}

std::unique_ptr<TOrdreDBReseauUnitaire> OrdreModifierNomFamille(TNetFamille& table, const QString& nom,
                                                                std::uint8_t mode) {
    return OrdresFamille(table).Modifier(&TArticleFamille::Nom, TypeChaineCourte<30>(nom.left(30)), mode);
}

// ---- Sub-families ----

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresSousFamille() {
    static const auto regles = [] {
        TDeclarationReglesOrdres<TArticleSousFamille> d(ModuleSousFamille);
        d.VerifierCreation([](TNetTableEntite<TArticleSousFamille>& t, const TArticleSousFamille& a) {
            TNetFamille* familles = TableFamille(t.Base());
            if (familles == nullptr || !familles->FamilleExiste(a.Famille))
                DeclencherErreurParCode(CodeFamilleInexistante, std::int32_t(a.Famille));
        });
        // A sub-family stays in its family.
        d.VerifierModification([](TNetTableEntite<TArticleSousFamille>&, std::uint32_t n,
                                  const TArticleSousFamille& avant, const TArticleSousFamille& apres, int) {
            if (avant.Famille != apres.Famille)
                DeclencherErreurParCode(CodeModificationInterdite, std::int32_t(n));
        });
        return d.Construire();
    }();
    return regles;
}

TOrdresTable<TArticleSousFamille> OrdresSousFamille(TNetSousFamille& table) {
    return TOrdresTable<TArticleSousFamille>(table, ReglesOrdresSousFamille());
}

std::unique_ptr<TOrdreCreerArticleSurModele> OrdreCreerSousFamille(TNetSousFamille& table, const QString& nom,
                                                                   std::uint32_t famille, std::uint8_t mode) {
    auto a = ArticleOrdreFamilleVide<TArticleSousFamille>();
    a.Nom = nom.left(30);
    a.Famille = famille;
    return OrdresSousFamille(table).CreerSurModele(a, mode);
}

std::unique_ptr<TOrdreDBReseauUnitaire> OrdreModifierNomSousFamille(TNetSousFamille& table,
                                                                    const QString& nom, std::uint8_t mode) {
    return OrdresSousFamille(table).Modifier(&TArticleSousFamille::Nom, TypeChaineCourte<30>(nom.left(30)),
                                             mode);
}

// ---- Memberships ----

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresRelationFamille() {
    static const auto regles = [] {
        TDeclarationReglesOrdres<TArticleRelationFamille> d(ModuleRelationFamille);
        d.VerifierCreation([](TNetTableEntite<TArticleRelationFamille>& t, const TArticleRelationFamille& a) {
            VerifierModeleRelationFamille(t.Base(), a);
        });
        // Members change only through the change on a model, which keeps the three fields together.
        d.VerifierModification([](TNetTableEntite<TArticleRelationFamille>&, std::uint32_t n,
                                  const TArticleRelationFamille&, const TArticleRelationFamille&, int) {
            DeclencherErreurParCode(CodeModificationInterdite, std::int32_t(n));
        });
        return d.Construire();
    }();
    return regles;
}

TOrdresTable<TArticleRelationFamille> OrdresRelationFamille(TNetRelationFamille& table) {
    return TOrdresTable<TArticleRelationFamille>(table, ReglesOrdresRelationFamille());
}

namespace {

TArticleRelationFamille ModeleRelationFamille(TNetRelationFamille& table, std::uint32_t sousFamille,
                                              std::uint32_t element) {
    auto a = ArticleOrdreFamilleVide<TArticleRelationFamille>();
    a.Element = element;
    TNetSousFamille* sousFamilles = TableSousFamille(table.Base());
    a.Famille = sousFamilles != nullptr ? sousFamilles->FamilleDeSousFamille(sousFamille) : 0;
    a.SousFamille = sousFamille;
    return a;
}

} // namespace

std::unique_ptr<TOrdreCreerArticleSurModele> OrdreCreerRelationFamille(TNetRelationFamille& table,
                                                                       std::uint32_t sousFamille,
                                                                       std::uint32_t element,
                                                                       std::uint8_t mode) {
    return OrdresRelationFamille(table).CreerSurModele(ModeleRelationFamille(table, sousFamille, element),
                                                       mode);
}

TOrdreModifierRelationFamilleSurModele::TOrdreModifierRelationFamilleSurModele(
    TNetRelationFamille& table, const TArticleRelationFamille& modele, std::uint8_t mode)
    : TOrdreDBReseauUnitaire(&table, mode), table_(table), modele_(modele) {}

IResultat TOrdreModifierRelationFamilleSurModele::Traiter() {
    const std::uint32_t cible = GetArticle();
    return TraiterEntite(CodeModificationImpossible, std::int32_t(cible), [this, cible]() -> IResultat {
        VerifierModeleRelationFamille(table_.Base(), modele_);
        const std::uint32_t existant = table_.NumeroRelationFamille(modele_.Famille, modele_.Element);
        if (existant != 0 && existant != cible)
            DeclencherErreurParCode(CodeArticleExistant, std::int32_t(existant));
        LireArticleCible();
        if (GetMode() == ModeVerifier) return {};
        TArticleRelationFamille a = table_.Courant();
        a.Element = modele_.Element;
        a.Famille = modele_.Famille;
        a.SousFamille = modele_.SousFamille;
        if (EstEchec(table_.ModifierArticle(cible, a)))
            DeclencherErreurParCode(CodeModificationImpossible, std::int32_t(cible));
        return {};
    });
}

TOrdreAssocierSousFamilleAElement::TOrdreAssocierSousFamilleAElement(TNetRelationFamille& table,
                                                                     std::uint32_t sousFamille,
                                                                     std::uint32_t element, std::uint8_t mode)
    : TOrdreDBReseauCreation(&table, mode), table_(table), sousFamille_(sousFamille), element_(element) {}

void TOrdreAssocierSousFamilleAElement::RendreArticleCreeCourant() {
    if (GetArticleCree() != 0) table_.Handle()->XiLire(GetArticleCree());
}

IResultat TOrdreAssocierSousFamilleAElement::Traiter() {
    const TArticleRelationFamille modele = ModeleRelationFamille(table_, sousFamille_, element_);
    const std::uint32_t existant =
        modele.Famille != 0 ? table_.NumeroRelationFamille(modele.Famille, modele.Element) : 0;
    if (existant != 0) {
        TOrdreModifierRelationFamilleSurModele ordre(table_, modele, GetMode());
        ordre.SetArticle(existant);
        const IResultat r = ordre.Executer();
        if (!EstEchec(r)) SetArticleCree(existant);
        return r;
    }
    auto ordre = OrdresRelationFamille(table_).CreerSurModele(modele, GetMode());
    const IResultat r = ordre->Executer();
    SetArticleCree(ordre->GetArticleCree());
    return r;
}
