#include "model/cours/OrdresZEF_EtiquetteCours.h"

#include "database/BasesOuvertes.h"
#include "model/eleves/ListeCodee.h"

#include <array>

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresEtiquetteCours(bool Forcer) {
    static const auto regles = [] {
        std::array<std::shared_ptr<const TReglesOrdresTable>, 2> r;
        for (const bool forcer : {false, true}) {
            using R = TArticleEtiquetteCours;
            TDeclarationReglesOrdres<R> d(ModuleEtiquetteCours);
            d.VerifierSuppression([forcer](TNetTableEntite<R>& t, std::uint32_t numero) {
                if (!forcer && TNetEtiquetteCours::EstParDefaut(t.Courant()))
                    DeclencherErreurParCode(CodeSuppressionInterdite, std::int32_t(numero));
            });
            // A built-in label keeps its text and its code; a text held by another label makes the write
            // fail (4).
            d.VerifierModification([](TNetTableEntite<R>&, std::uint32_t numero, const R& avant, const R&, int) {
                if (TNetEtiquetteCours::EstParDefaut(avant))
                    DeclencherErreurParCode(CodeModificationInterdite, std::int32_t(numero));
            });
            r[forcer ? 1 : 0] = d.Construire();
        }
        return r;
    }();
    return regles[Forcer ? 1 : 0];
}

TOrdresTable<TArticleEtiquetteCours> OrdresEtiquetteCours(TNetEtiquetteCours& Table, bool Forcer) {
    return TOrdresTable<TArticleEtiquetteCours>(Table, ReglesOrdresEtiquetteCours(Forcer));
}

std::unique_ptr<TOrdreCreerArticleSurModele> OrdreCreerEtiquetteCoursSurModele(TNetEtiquetteCours& Table,
                                                                               const TArticleEtiquetteCours& Article,
                                                                               std::uint8_t Mode) {
    return OrdresEtiquetteCours(Table).CreerSurModele(Article, Mode);
}

std::unique_ptr<TOrdreCreerArticleSurModele> OrdreCreerEtiquetteCours(TNetEtiquetteCours& Table,
                                                                      const QString& Libelle, std::uint8_t Mode) {
    TArticleEtiquetteCours a;
    TNetEtiquetteCours::InitialiserArticleEtiquetteCours(a);
    a.Libelle = TypeChaineCourte40(Libelle.left(40));
    return OrdreCreerEtiquetteCoursSurModele(Table, a, Mode);
}

std::unique_ptr<TOrdreSupprimerArticle> OrdreSupprimerEtiquetteCours(TNetEtiquetteCours& Table,
                                                                     bool ForcerSiParDefaut, std::uint8_t Mode) {
    return OrdresEtiquetteCours(Table, ForcerSiParDefaut).Supprimer(Mode);
}

std::unique_ptr<TOrdreDBReseauUnitaire> OrdreModifierLibelleEtiquetteCours(TNetEtiquetteCours& Table,
                                                                           const QString& Libelle, std::uint8_t Mode) {
    return OrdresEtiquetteCours(Table).Modifier(&TArticleEtiquetteCours::Libelle,
                                                TypeChaineCourte40(Libelle.left(40)), Mode);
}

std::unique_ptr<TOrdreDBReseauUnitaire> OrdreModifierCodeEtiquetteCours(TNetEtiquetteCours& Table,
                                                                        const QString& Code, std::uint8_t Mode) {
    return OrdresEtiquetteCours(Table).Modifier(&TArticleEtiquetteCours::Code, TypeChaineCourte2(Code.left(2)),
                                                Mode);
}

// ---- Built-in labels ----

TOrdreCreerEtiquetteCoursParDefaut::TOrdreCreerEtiquetteCoursParDefaut(TNetEtiquetteCours& Table,
                                                                       std::uint8_t Mode)
    : TOrdreDBReseauModal(&Table, Mode), table_(Table) {}

IResultat TOrdreCreerEtiquetteCoursParDefaut::Traiter() {
    if (table_.Handle() == nullptr) return {};
    XiGardeCourant garde(*table_.Handle());
    const auto& permanences = ServicesEtiquettesCours().PermanencesActives;
    const int nombre = NombreEtiquettesCoursParDefaut - (permanences && permanences() ? 0 : 1);
    IResultatParCode cumul;
    for (int rang = 0; rang < nombre; ++rang) {
        const auto [libelle, code] = EtiquetteCoursParDefaut(rang);
        if (table_.ChercherEtiquetteCoursParLibelle(libelle)) continue;
        TArticleEtiquetteCours a;
        TNetEtiquetteCours::InitialiserArticleEtiquetteCours(a);
        a.Libelle = TypeChaineCourte40(libelle.left(40));
        a.Code = TypeChaineCourte2(code.left(2));
        const IResultat r = OrdreCreerEtiquetteCoursSurModele(table_, a, GetMode())->Executer();
        if (EstEchec(r)) CumulerResultatParCode(r, cumul, ModuleEtiquetteCours, 7, -1);
    }
    return cumul;
}

// ---- Wrappers ----

namespace {

// The current slot has no label table: the failure is told like any other (code, record -1).
bool SansTableEtiquettes(std::int32_t Code, IResultatParCode& Resultat) {
    CumulerResultat(std::make_shared<TResultatParCode>(ModuleEtiquetteCours, Code, -1), Resultat);
    return false;
}

} // namespace

bool CreerEtiquetteCoursSurModele(const TArticleEtiquetteCours& Article, IResultatParCode& Resultat) {
    TNetEtiquetteCours* t = EtiquetteCoursBaseCourante();
    if (t == nullptr) return SansTableEtiquettes(CodeCreationImpossible, Resultat);
    auto ordre = OrdreCreerEtiquetteCoursSurModele(*t, Article, ModeFaire);
    return ExecuterOrdreReference(*ordre, Resultat) && t->Handle()->XiLire(ordre->GetArticleCree());
}

bool CreerEtiquetteCours(const QString& Libelle, IResultatParCode& Resultat) {
    TNetEtiquetteCours* t = EtiquetteCoursBaseCourante();
    if (t == nullptr) return SansTableEtiquettes(CodeCreationImpossible, Resultat);
    auto ordre = OrdreCreerEtiquetteCours(*t, Libelle, ModeFaire);
    return ExecuterOrdreReference(*ordre, Resultat) && t->Handle()->XiLire(ordre->GetArticleCree());
}

bool SupprimerEtiquetteCoursCourante(bool ForcerSiParDefaut, IResultatParCode& Resultat) {
    TNetEtiquetteCours* t = EtiquetteCoursBaseCourante();
    if (t == nullptr) return SansTableEtiquettes(CodeElementInexistant, Resultat);
    return ExecuterOrdreReference(*OrdreSupprimerEtiquetteCours(*t, ForcerSiParDefaut, ModeFaire), Resultat);
}

bool ModifierLibelleEtiquetteCoursCourante(const QString& Libelle, IResultatParCode& Resultat) {
    TNetEtiquetteCours* t = EtiquetteCoursBaseCourante();
    if (t == nullptr) return SansTableEtiquettes(CodeElementInexistant, Resultat);
    return ExecuterOrdreReference(*OrdreModifierLibelleEtiquetteCours(*t, Libelle, ModeFaire), Resultat);
}

bool ModifierCodeEtiquetteCoursCourante(const QString& Code, IResultatParCode& Resultat) {
    TNetEtiquetteCours* t = EtiquetteCoursBaseCourante();
    if (t == nullptr) return SansTableEtiquettes(CodeElementInexistant, Resultat);
    return ExecuterOrdreReference(*OrdreModifierCodeEtiquetteCours(*t, Code, ModeFaire), Resultat);
}

namespace {

bool SurEtiquetteCours(std::uint32_t Numero, IResultatParCode& Resultat, const std::function<bool()>& Action) {
    TNetEtiquetteCours* t = EtiquetteCoursBaseCourante();
    if (t == nullptr) return SansTableEtiquettes(CodeElementInexistant, Resultat);
    XiGardeCourant garde(*t->Handle());
    if (!t->EtiquetteCoursExiste(Numero) || !t->Handle()->XiLire(Numero)) {
        CumulerResultat(std::make_shared<TResultatParCode>(ModuleEtiquetteCours, CodeElementInexistant,
                                                           std::int32_t(Numero)),
                        Resultat);
        return false;
    }
    return Action();
}

} // namespace

bool ModifierLibelleEtiquetteCours(std::uint32_t Numero, const QString& Libelle, IResultatParCode& Resultat) {
    return SurEtiquetteCours(Numero, Resultat, [&] { return ModifierLibelleEtiquetteCoursCourante(Libelle, Resultat); });
}

bool ModifierCodeEtiquetteCours(std::uint32_t Numero, const QString& Code, IResultatParCode& Resultat) {
    return SurEtiquetteCours(Numero, Resultat, [&] { return ModifierCodeEtiquetteCoursCourante(Code, Resultat); });
}
