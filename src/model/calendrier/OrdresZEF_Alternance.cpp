#include "model/calendrier/OrdresZEF_Alternance.h"

#include "model/cours/EmploiDuTemps.h"

#include "database/ModificationChamp.h"
#include "database/NetBaseTrans.h"
#include "database/RegistreDependants.h"
#include "model/calendrier/WinPeriode.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/WinCalendrier.h"

#include <optional>

namespace {

TDomaine SemainesAnneeOrdresAlternance() {
    TDomaine d{};
    TDomaine::InclureIntervalle(d, 1, 52);
    return d;
}

bool VideSurAnneeOrdresAlternance(const TDomaine& domaine) {
    TDomaine c{};
    TDomaine::Intersection(domaine, SemainesAnneeOrdresAlternance(), c);
    return TDomaine::NombreSemaines(c) == 0;
}

std::vector<std::uint32_t> CoursDAlternanceOrdres(const TSuppressionReferencee& s) {
    return ArticlesReferencant(s, QStringLiteral("COURS"), DecalageMembre(&TArticleCours::Alternance));
}

std::vector<std::uint32_t> RelationsCoursDAlternanceOrdres(const TSuppressionReferencee& s) {
    return ArticlesReferencant(s, QStringLiteral("RELATIONCOURSRESSOURCE"),
                               DecalageMembre(&TArticleRelationCoursRessource::Alternance));
}

TNetRelationAlternancePeriodeCalendrier* RelationsAPCOrdres(INetBaseTables& base) {
    return TableRelationAlternancePeriodeCalendrier(base);
}

} // namespace

// ---- Alternations ----

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresAlternance() {
    static const auto regles = TDeclarationReglesOrdres<TArticleAlternance>(ModuleAlternance).Construire();
    return regles;
}

TOrdresTable<TArticleAlternance> OrdresAlternance(TNetAlternance& table) {
    return TOrdresTable<TArticleAlternance>(table, ReglesOrdresAlternance());
}

std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerAlternanceSurModele(TNetAlternance& table, const TArticleAlternance& modele, std::uint8_t mode) {
    return OrdresAlternance(table).CreerSurModele(modele, mode);
}

std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerAlternance(TNetAlternance& table, const QString& code, std::uint32_t numerateur,
                     std::uint8_t choixFrequence, const TDomaine& domaine, std::uint8_t mode) {
    TArticleAlternance a{};
    TNetAlternance::InitialiserArticleAlternance(a);
    a.Code = TypeChaineCourte3(code.left(3));
    a.Numerateur = numerateur;
    a.ChoixFrequence = choixFrequence;
    a.DomaineAlternance = domaine;
    return OrdreCreerAlternanceSurModele(table, a, mode);
}

std::unique_ptr<TOrdreDBReseauUnitaire> OrdreModifierCodeAlternance(TNetAlternance& table,
                                                                    const QString& code, std::uint8_t mode) {
    const TypeChaineCourte3 nouveau(code.left(3));
    TModificationChamp<TArticleAlternance> m =
        OrdresAlternance(table).Modification(&TArticleAlternance::Code, nouveau);
    m.VerifierArgument = [nouveau](TNetTableEntite<TArticleAlternance>& t, std::uint32_t n, bool) {
        auto& alternances = static_cast<TNetAlternance&>(t);
        const std::uint32_t existant = alternances.NumeroAlternanceParCode(nouveau);
        if (existant != 0 && existant != n)
            DeclencherErreurParCode(CodeAlternanceExistante, std::int32_t(existant));
    };
    const auto verifierTable = m.VerifierCible;
    // The blank alternation is found by its empty code, the built-in ones by theirs.
    m.VerifierCible = [verifierTable](TNetTableEntite<TArticleAlternance>& t, std::uint32_t n,
                                      const TArticleAlternance& avant, const TArticleAlternance& apres) {
        auto& alternances = static_cast<TNetAlternance&>(t);
        if (n == alternances.NumeroAlternanceVide() || alternances.EstAlternanceParDefaut(n))
            DeclencherErreurParCode(CodeModificationInterdite, std::int32_t(n));
        if (verifierTable) verifierTable(t, n, avant, apres);
    };
    return std::make_unique<
        TOrdreModificationChamp<TNetTableEntite<TArticleAlternance>, TModificationChamp<TArticleAlternance>>>(
        table, std::move(m), mode);
}

std::unique_ptr<TOrdreDBReseauUnitaire>
OrdreModifierNumerateurAlternance(TNetAlternance& table, std::uint32_t numerateur, std::uint8_t mode) {
    return OrdresAlternance(table).Modifier(&TArticleAlternance::Numerateur, numerateur, mode);
}

std::unique_ptr<TOrdreDBReseauUnitaire>
OrdreModifierChoixFrequenceAlternance(TNetAlternance& table, std::uint8_t choix, std::uint8_t mode) {
    return OrdresAlternance(table).Modifier(&TArticleAlternance::ChoixFrequence, choix, mode);
}

std::unique_ptr<TOrdreDBReseauUnitaire>
OrdreModifierDomaineAlternanceAlternance(TNetAlternance& table, const TDomaine& domaine, std::uint8_t mode) {
    return OrdresAlternance(table).Modifier(&TArticleAlternance::DomaineAlternance, domaine, mode);
}

TOrdreCreerAlternancesParDefaut::TOrdreCreerAlternancesParDefaut(TNetAlternance& table, std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode), table_(table) {}

IResultat TOrdreCreerAlternancesParDefaut::Traiter() {
    if (table_.Handle() == nullptr) return {};
    const std::uint32_t n = NombreSemainesAnneeDeBase(table_.Base());
    IResultatParCode cumul;
    const auto creer = [&](const QString& code, std::uint32_t numerateur, std::uint8_t choix, bool annee) {
        TArticleAlternance a{};
        TNetAlternance::InitialiserArticleAlternance(a);
        a.Code = TypeChaineCourte3(code);
        a.Numerateur = numerateur;
        a.ChoixFrequence = choix;
        if (annee) a.DomaineAlternance = MasqueDomaine;
        const IResultat r = OrdreCreerAlternanceSurModele(table_, a, GetMode())->Executer();
        if (EstEchec(r)) CumulerResultatParCode(r, cumul, ModuleAlternance, 7, -1);
    };
    table_.EmpilerCourant();
    if (table_.NumeroAlternanceVide() == 0) creer(QString(), 0, ChoixFrequenceHebdomadaire, false);
    const struct {
        TypeAlternanceNommee role;
        std::uint32_t numerateur;
        std::uint8_t choix;
    } defauts[] = {
        {TypeAlternanceNommee::H, n, ChoixFrequenceHebdomadaire},
        {TypeAlternanceNommee::Q, (n + 1) / 2, ChoixFrequenceSemainesAOuB},
        {TypeAlternanceNommee::Q1, (n + 1) / 2, ChoixFrequenceSemainesA},
        {TypeAlternanceNommee::Q2, (n + 1) / 2, ChoixFrequenceSemainesB},
    };
    for (const auto& d : defauts)
        if (table_.NumeroAlternanceNommee(d.role) == 0)
            creer(CodeAlternanceNommee(d.role), d.numerateur, d.choix, true);
    table_.DepilerCourant();
    return cumul;
}

TOrdreSupprimerAlternance::TOrdreSupprimerAlternance(TNetAlternance& table, bool forcerSiParDefaut,
                                                     std::uint8_t mode)
    : TOrdreDBReseauUnitaire(&table, mode), table_(table), forcer_(forcerSiParDefaut) {}

IResultat TOrdreSupprimerAlternance::Traiter() {
    const std::uint32_t alternance = GetArticle();
    return TraiterEntite(
        CodeSuppressionImpossible, std::int32_t(alternance), [this, alternance]() -> IResultat {
            LireArticleCible();
            const std::uint32_t vide = table_.NumeroAlternanceVide();
            // Every course starts with the blank alternation: it goes only when forced, like the built-in
            // ones.
            if (!forcer_ && (alternance == vide || table_.EstAlternanceParDefaut(alternance)))
                DeclencherErreurParCode(CodeSuppressionInterdite, std::int32_t(alternance));
            const TSuppressionReferencee suppression{table_.Base(), table_.Nom(), alternance,
                                                     alternance == vide ? 0 : vide, GetMode()};
            VerifierRefusDependants(suppression);
            if (GetMode() == ModeVerifier) return {};
            TGardeTransactionOrdre transaction(table_.Base());
            TraiterDependants(suppression);
            if (EstEchec(table_.SupprimerArticle(alternance)))
                DeclencherErreurParCode(CodeSuppressionImpossible, std::int32_t(alternance));
            transaction.Valider();
            return {};
        });
}

TOrdreSupprimerTableauDAlternances::TOrdreSupprimerTableauDAlternances(TNetAlternance& table,
                                                                       TArrayOfNumero* alternances,
                                                                       std::uint8_t mode)
    : TOrdreTableauUnitaire(
          alternances, table, ModuleAlternance, CodeSuppressionImpossible,
          [&table](std::uint8_t m) -> std::unique_ptr<TOrdreDBReseauUnitaire> {
              return std::make_unique<TOrdreSupprimerAlternance>(table, false, m);
          },
          mode) {}

TOrdreReinitialiserAlternanceAnnuelleSiNecessaire::TOrdreReinitialiserAlternanceAnnuelleSiNecessaire(
    TNetAlternance& table, std::uint8_t mode)
    : TOrdreDBReseauUnitaire(&table, mode), table_(table) {}

IResultat TOrdreReinitialiserAlternanceAnnuelleSiNecessaire::Traiter() {
    const std::uint32_t alternance = GetArticle();
    return TraiterEntite(
        CodeModificationImpossible, std::int32_t(alternance), [this, alternance]() -> IResultat {
            LireArticleCible();
            if (GetMode() == ModeVerifier) return {};
            const TDomaine domaine = table_.Courant().DomaineAlternance;
            const std::optional<TypeAlternanceNommee> role = table_.RoleDAlternance(alternance);
            if (!role || !EstAlternanceAnnuelle(*role) || !VideSurAnneeOrdresAlternance(domaine)) return {};
            std::uint8_t choix = ChoixFrequenceHebdomadaire;
            if (*role == TypeAlternanceNommee::Q) choix = ChoixFrequenceSemainesAOuB;
            if (*role == TypeAlternanceNommee::Q1) choix = ChoixFrequenceSemainesA;
            if (*role == TypeAlternanceNommee::Q2) choix = ChoixFrequenceSemainesB;

            TGardeTransactionOrdre transaction(table_.Base());
            ExecuterSurArticle(
                OrdreModifierDomaineAlternanceAlternance(table_, SemainesAnneeOrdresAlternance(), ModeFaire),
                alternance);
            ExecuterSurArticle(OrdreModifierChoixFrequenceAlternance(table_, choix, ModeFaire), alternance);
            TNetRelationAlternancePeriodeCalendrier* relations = RelationsAPCOrdres(table_.Base());
            TNetPeriode* periodes = TablePeriode(table_.Base());
            if (relations != nullptr && periodes != nullptr) {
                const std::uint32_t annee = periodes->NumeroPeriodeAnneeComplete();
                std::vector<std::uint32_t> calendriers{0};
                if (auto* c =
                        dynamic_cast<TNetCalendrier*>(table_.Base().TableXi(QStringLiteral("CALENDRIER"))))
                    for (std::uint32_t rang = 1; rang <= c->NombreDeCalendriers(); ++rang)
                        calendriers.push_back(c->NumeroDeCalendrierParRang(rang));
                for (const std::uint32_t calendrier : calendriers)
                    if (!relations->ExisteRelation(alternance, annee, calendrier))
                        ExecuterEtLiberer(OrdreCreerRelationAlternancePeriodeCalendrier(
                            *relations, alternance, annee, calendrier, ModeFaire));
            }
            transaction.Valider();
            return {};
        });
}

TOrdreReinitialiserTableauAlternancesAnnuellesSiNecessaire::
    TOrdreReinitialiserTableauAlternancesAnnuellesSiNecessaire(TNetAlternance& table,
                                                               TArrayOfNumero* alternances, std::uint8_t mode)
    : TOrdreTableauUnitaire(
          alternances, table, ModuleAlternance, CodeModificationImpossible,
          [&table](std::uint8_t m) -> std::unique_ptr<TOrdreDBReseauUnitaire> {
              return std::make_unique<TOrdreReinitialiserAlternanceAnnuelleSiNecessaire>(table, m);
          },
          mode) {}

TOrdreSupprimerLesAlternancespourCalendrierhebdoInutilisees::
    TOrdreSupprimerLesAlternancespourCalendrierhebdoInutilisees(TNetAlternance& table, std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode), table_(table) {}

IResultat TOrdreSupprimerLesAlternancespourCalendrierhebdoInutilisees::Traiter() {
    return TraiterEntite(CodeSuppressionImpossible, -1, [this]() -> IResultat {
        TGardeTransactionOrdre transaction(table_.Base());
        TNetRelationAlternancePeriodeCalendrier* relations = RelationsAPCOrdres(table_.Base());
        for (int semaine = 1; semaine <= 52; ++semaine) {
            for (const QString& code : {QStringLiteral("F%1").arg(semaine), QString::number(semaine)}) {
                const std::uint32_t alternance = table_.NumeroAlternanceParCode(code);
                if (alternance == 0) continue;
                const TSuppressionReferencee s{table_.Base(), table_.Nom(), alternance, 0, GetMode()};
                if (relations != nullptr && !relations->RelationsDAlternance(alternance).empty()) continue;
                if (!CoursDAlternanceOrdres(s).empty() || !RelationsCoursDAlternanceOrdres(s).empty())
                    continue;
                ExecuterSurArticle(std::make_unique<TOrdreSupprimerAlternance>(table_, false, GetMode()),
                                   alternance);
            }
        }
        transaction.Valider();
        return {};
    });
}

// ---- Relations alternation-period-calendar ----

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresRelationAlternancePeriodeCalendrier() {
    static const auto regles = [] {
        TDeclarationReglesOrdres<TArticleRelationAlternancePeriodeCalendrier> d(
            ModuleRelationAlternancePeriodeCalendrier);
        d.VerifierCreation([](TNetTableEntite<TArticleRelationAlternancePeriodeCalendrier>& t,
                              const TArticleRelationAlternancePeriodeCalendrier& a) {
            if (a.Alternance == 0 || !ArticleVivant(t.Base(), QStringLiteral("ALTERNANCE"), a.Alternance))
                DeclencherErreurParCode(CodeAlternanceInexistanteRelationAPC, std::int32_t(a.Alternance));
            if (a.Periode == 0 || !ArticleVivant(t.Base(), QStringLiteral("PERIODE"), a.Periode))
                DeclencherErreurParCode(CodePeriodeInexistanteRelationAPC, std::int32_t(a.Periode));
            if (a.Calendrier != 0 && !ArticleVivant(t.Base(), QStringLiteral("CALENDRIER"), a.Calendrier))
                DeclencherErreurParCode(CodeCalendrierInexistantRelationAPC, std::int32_t(a.Calendrier));
        });
        return d.Construire();
    }();
    return regles;
}

TOrdresTable<TArticleRelationAlternancePeriodeCalendrier>
OrdresRelationAlternancePeriodeCalendrier(TNetRelationAlternancePeriodeCalendrier& table) {
    return TOrdresTable<TArticleRelationAlternancePeriodeCalendrier>(
        table, ReglesOrdresRelationAlternancePeriodeCalendrier());
}

std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerRelationAlternancePeriodeCalendrier(TNetRelationAlternancePeriodeCalendrier& table,
                                              std::uint32_t alternance, std::uint32_t periode,
                                              std::uint32_t calendrier, std::uint8_t mode) {
    const TArticleRelationAlternancePeriodeCalendrier a{0, alternance, periode, calendrier};
    return OrdresRelationAlternancePeriodeCalendrier(table).CreerSurModele(a, mode);
}

TOrdreSupprimerRelationAlternancePeriodeCalendrier::TOrdreSupprimerRelationAlternancePeriodeCalendrier(
    TNetRelationAlternancePeriodeCalendrier& table, bool forcerSiParDefaut, std::uint8_t mode,
    bool ajusterAlternance)
    : TOrdreDBReseauUnitaire(&table, mode), table_(table), forcer_(forcerSiParDefaut),
      ajusterAlternance_(ajusterAlternance) {}

IResultat TOrdreSupprimerRelationAlternancePeriodeCalendrier::Traiter() {
    const std::uint32_t relation = GetArticle();
    return TraiterEntite(CodeSuppressionImpossible, std::int32_t(relation), [this, relation]() -> IResultat {
        LireArticleCible();
        if (!forcer_ && table_.EstRelationParDefaut(relation))
            DeclencherErreurParCode(CodeSuppressionInterdite, std::int32_t(relation));
        if (GetMode() == ModeVerifier) return {};
        const TArticleRelationAlternancePeriodeCalendrier cible = table_.Courant();
        TGardeTransactionOrdre transaction(table_.Base());
        if (EstEchec(table_.SupprimerArticle(relation)))
            DeclencherErreurParCode(CodeSuppressionImpossible, std::int32_t(relation));
        if (ajusterAlternance_) SupprimerRelationRedondante(cible.Alternance, cible.Calendrier);
        transaction.Valider();
        return {};
    });
}

// The relations of alternation `alternance` with calendar `calendrier`, in index 2 order.
std::vector<std::uint32_t>
TOrdreSupprimerRelationAlternancePeriodeCalendrier::RelationsDansCalendrier(std::uint32_t alternance,
                                                                            std::uint32_t calendrier) {
    std::vector<std::uint32_t> r;
    for (const std::uint32_t n : table_.RelationsDAlternance(alternance)) {
        TArticleRelationAlternancePeriodeCalendrier a{};
        if (table_.LireArticle(n, a) && a.Calendrier == calendrier) r.push_back(n);
    }
    return r;
}

void TOrdreSupprimerRelationAlternancePeriodeCalendrier::SupprimerRelationRedondante(
    std::uint32_t alternance, std::uint32_t calendrier) {
    TNetAlternance* alternances = TableAlternance(table_.Base());
    const std::uint32_t vide = alternances != nullptr ? alternances->NumeroAlternanceVide() : 0;
    if (alternance == vide) return;
    const std::vector<std::uint32_t> restantes = RelationsDansCalendrier(alternance, calendrier);
    if (restantes.size() != 1) return;
    TArticleRelationAlternancePeriodeCalendrier r1{};
    if (!table_.LireArticle(restantes.front(), r1)) return;
    for (const std::uint32_t n : table_.RelationsDePeriodeEtCalendrier(r1.Periode, calendrier)) {
        TArticleRelationAlternancePeriodeCalendrier x{};
        if (!table_.LireArticle(n, x) || x.Alternance == alternance || x.Alternance == vide) continue;
        if (RelationsDansCalendrier(x.Alternance, calendrier).size() == 1) {
            if (EstEchec(table_.SupprimerArticle(restantes.front())))
                DeclencherErreurParCode(CodeSuppressionImpossible, std::int32_t(restantes.front()));
            return;
        }
    }
}

TOrdreSupprimerTableauDeRelationsAlternancePeriodeCalendrier::
    TOrdreSupprimerTableauDeRelationsAlternancePeriodeCalendrier(
        TNetRelationAlternancePeriodeCalendrier& table, TArrayOfNumero* relations, std::uint8_t mode)
    : TOrdreTableauUnitaire(
          relations, table, ModuleRelationAlternancePeriodeCalendrier, CodeSuppressionImpossible,
          [&table](std::uint8_t m) -> std::unique_ptr<TOrdreDBReseauUnitaire> {
              return std::make_unique<TOrdreSupprimerRelationAlternancePeriodeCalendrier>(table, false, m);
          },
          mode) {}

std::unique_ptr<TOrdreDBReseauUnitaire>
OrdreModifierPeriodeRelationAlternancePeriodeCalendrier(TNetRelationAlternancePeriodeCalendrier& table,
                                                        std::uint32_t periode, std::uint8_t mode) {
    TModificationChamp<TArticleRelationAlternancePeriodeCalendrier> m =
        OrdresRelationAlternancePeriodeCalendrier(table).Modification(
            &TArticleRelationAlternancePeriodeCalendrier::Periode, periode);
    m.VerifierArgument = [periode](TNetTableEntite<TArticleRelationAlternancePeriodeCalendrier>& t,
                                   std::uint32_t, bool echec) {
        if (echec || (periode != 0 && !ArticleVivant(t.Base(), QStringLiteral("PERIODE"), periode)))
            DeclencherErreurParCode(CodeEntiteReferenceeInexistante, std::int32_t(periode));
    };
    // An existing triple is a refused write, as the record layer answers it.
    const auto verifierTable = m.VerifierCible;
    m.VerifierCible = [verifierTable](TNetTableEntite<TArticleRelationAlternancePeriodeCalendrier>& t,
                                      std::uint32_t n,
                                      const TArticleRelationAlternancePeriodeCalendrier& avant,
                                      const TArticleRelationAlternancePeriodeCalendrier& apres) {
        const std::uint32_t existant =
            static_cast<TNetRelationAlternancePeriodeCalendrier&>(t).NumeroRelation(
                apres.Alternance, apres.Periode, apres.Calendrier);
        if (existant != 0 && existant != n)
            DeclencherErreurParCode(CodeModificationImpossible, std::int32_t(n));
        if (verifierTable) verifierTable(t, n, avant, apres);
    };
    return std::make_unique<
        TOrdreModificationChamp<TNetTableEntite<TArticleRelationAlternancePeriodeCalendrier>,
                                TModificationChamp<TArticleRelationAlternancePeriodeCalendrier>>>(
        table, std::move(m), mode);
}

std::unique_ptr<TOrdreTableauUnitaire> OrdreModifierPeriodeTableauRelationsAlternancePeriodeCalendrier(
    TNetRelationAlternancePeriodeCalendrier& table, TArrayOfNumero* relations, std::uint32_t periode,
    std::uint8_t mode) {
    return std::make_unique<TOrdreTableauUnitaire>(
        relations, table, ModuleRelationAlternancePeriodeCalendrier, CodeModificationImpossible,
        [&table, periode](std::uint8_t m) {
            return OrdreModifierPeriodeRelationAlternancePeriodeCalendrier(table, periode, m);
        },
        mode);
}

TOrdreCreerRelationsAlternancesAnnuellesCalendrier::TOrdreCreerRelationsAlternancesAnnuellesCalendrier(
    TNetRelationAlternancePeriodeCalendrier& table, std::uint32_t calendrier, std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode), table_(table), calendrier_(calendrier) {}

IResultat TOrdreCreerRelationsAlternancesAnnuellesCalendrier::Traiter() {
    if (calendrier_ != 0 && !ArticleVivant(table_.Base(), QStringLiteral("CALENDRIER"), calendrier_))
        return std::make_shared<TResultatParCode>(ModuleRelationAlternancePeriodeCalendrier,
                                                  CodeCalendrierInexistantRelationAPC,
                                                  std::int32_t(calendrier_));
    TNetAlternance* alternances = TableAlternance(table_.Base());
    TNetPeriode* periodes = TablePeriode(table_.Base());
    if (alternances == nullptr || periodes == nullptr) return {};
    const std::uint32_t annee = periodes->NumeroPeriodeAnneeComplete();
    std::vector<std::uint32_t> candidates{alternances->NumeroAlternanceVide()};
    for (const TypeAlternanceNommee role : {TypeAlternanceNommee::H, TypeAlternanceNommee::Q,
                                            TypeAlternanceNommee::Q1, TypeAlternanceNommee::Q2}) {
        const std::uint32_t a = alternances->NumeroAlternanceNommee(role);
        if (a == 0) continue;
        TDomaine d{};
        TDomaine::Intersection(table_.CalculerDomaineAlternance(a), SemainesAnneeOrdresAlternance(), d);
        if (TDomaine::NombreSemaines(d) == 0 || TDomaine::Egaux(d, SemainesAnneeOrdresAlternance()))
            candidates.push_back(a);
    }
    IResultatParCode cumul;
    table_.EmpilerCourant();
    for (const std::uint32_t a : candidates)
        if (a != 0 && !table_.ExisteRelation(a, annee, calendrier_)) {
            const IResultat r =
                OrdreCreerRelationAlternancePeriodeCalendrier(table_, a, annee, calendrier_, GetMode())
                    ->Executer();
            if (EstEchec(r))
                CumulerResultatParCode(r, cumul, ModuleRelationAlternancePeriodeCalendrier,
                                       CodeCreationImpossible, -1);
        }
    table_.DepilerCourant();
    return cumul;
}

void EnregistrerOrdresAlternance() {
    const QString alternance = QStringLiteral("ALTERNANCE");
    // Only the courses and course-resource relations that use the deleted alternation get the blank one.
    EnregistrerRegleDependants(alternance, RegleChampCoursParEmploiDuTemps(&TArticleCours::Alternance,
                                                                           QStringLiteral("Alternance"),
                                                                           ModuleAlternance, 0));
    EnregistrerRegleDependants(alternance,
                               RegleChampReferenceDirecte(QStringLiteral("RELATIONCOURSRESSOURCE"),
                                                          QStringLiteral("Alternance"), 1));
    // Its relations with periods and calendars go, the default one too when the blank alternation is
    // deleted (forced).
    EnregistrerRegleDependants(
        alternance,
        RegleDependants(
            QStringLiteral("RELATIONALTERNANCEPERIODECALENDRIER"), EActionDependants::Supprimer, 2,
            [](const TSuppressionReferencee& s) {
                TNetRelationAlternancePeriodeCalendrier* t = RelationsAPCOrdres(s.Base);
                return t != nullptr ? t->RelationsDAlternance(s.Numero) : std::vector<std::uint32_t>{};
            },
            [](const TSuppressionReferencee& s, TArrayOfNumero& numeros) -> IResultat {
                TNetRelationAlternancePeriodeCalendrier* t = RelationsAPCOrdres(s.Base);
                if (t == nullptr) return {};
                TOrdreTableauUnitaire ordre(
                    &numeros, *t, ModuleRelationAlternancePeriodeCalendrier, CodeSuppressionImpossible,
                    [t](std::uint8_t m) -> std::unique_ptr<TOrdreDBReseauUnitaire> {
                        return std::make_unique<TOrdreSupprimerRelationAlternancePeriodeCalendrier>(*t, true,
                                                                                                    m, false);
                    },
                    s.Mode);
                return ordre.Executer();
            }));
}
