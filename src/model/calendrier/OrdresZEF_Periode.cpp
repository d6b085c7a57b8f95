#include "model/calendrier/OrdresZEF_Periode.h"

#include "database/ModificationChamp.h"
#include "database/NetBaseTrans.h"
#include "model/calendrier/DomainesCours.h"
#include "model/calendrier/OrdresZEF_Alternance.h"
#include "model/calendrier/RequetesPeriodes.h"
#include "model/calendrier/WinAlternance.h"
#include "model/calendrier/WinRelationAlternancePeriodeCalendrier.h"
#include "model/ecole/WinCalendrier.h"

#include <algorithm>

namespace {

std::unique_ptr<TArrayOfNumero> TableauOrdresPeriode(const std::vector<std::uint32_t>& numeros) {
    auto t = std::make_unique<TArrayOfNumero>(false, false);
    for (const std::uint32_t n : numeros)
        t->Ajouter(n);
    return t;
}

// A field change that refuses the whole-year period.
template <class T>
std::unique_ptr<TOrdreDBReseauUnitaire> ModifierChampPeriode(TNetPeriode& table, T TArticlePeriode::*membre,
                                                             const T& valeur, std::uint8_t mode) {
    TModificationChamp<TArticlePeriode> m = OrdresPeriode(table).Modification(membre, valeur);
    m.ParDefaut = [](TNetTableEntite<TArticlePeriode>&, const TArticlePeriode& a) {
        return EstPeriodeAnneeComplete(a);
    };
    return std::make_unique<
        TOrdreModificationChamp<TNetTableEntite<TArticlePeriode>, TModificationChamp<TArticlePeriode>>>(
        table, std::move(m), mode);
}

} // namespace

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresPeriode() {
    static const auto regles = TDeclarationReglesOrdres<TArticlePeriode>(ModulePeriode).Construire();
    return regles;
}

TOrdresTable<TArticlePeriode> OrdresPeriode(TNetPeriode& table) {
    return TOrdresTable<TArticlePeriode>(table, ReglesOrdresPeriode());
}

TOrdreCreerPeriodeSurModele::TOrdreCreerPeriodeSurModele(TNetPeriode& table, const TArticlePeriode& modele,
                                                         std::optional<std::uint32_t> calendrier,
                                                         std::uint8_t mode)
    : TOrdreDBReseauCreation(&table, mode), table_(table), modele_(modele), calendrier_(calendrier) {}

IResultat TOrdreCreerPeriodeSurModele::Traiter() {
    return TraiterEntite(CodeCreationImpossible, -1, [this]() -> IResultat {
        std::uint32_t existant = 0;
        if (table_.ChercherPeriode(modele_.DomainePeriode, modele_.Libelle, existant))
            DeclencherErreurParCode(CodePeriodeExistante, std::int32_t(existant));
        if (GetMode() == ModeVerifier) return {};
        TGardeTransactionOrdre transaction(table_.Base());
        TArticlePeriode a = modele_;
        std::uint32_t n = 0;
        if (EstEchec(table_.CreerArticle(a, n)) || n == 0)
            DeclencherErreurParCode(CodeCreationImpossible, -1);
        if (calendrier_) {
            TNetRelationAlternancePeriodeCalendrier* relations =
                TableRelationAlternancePeriodeCalendrier(table_.Base());
            TNetAlternance* alternances = TableAlternance(table_.Base());
            if (relations != nullptr && alternances != nullptr)
                ExecuterEtLiberer(OrdreCreerRelationAlternancePeriodeCalendrier(
                    *relations, alternances->NumeroAlternanceVide(), n, *calendrier_, ModeFaire));
        }
        transaction.Valider();
        SetArticleCree(n);
        return {};
    });
}

std::unique_ptr<TOrdreCreerPeriodeSurModele> OrdreCreerPeriode(TNetPeriode& table, const QString& libelle,
                                                               const TDomaine& domaine,
                                                               std::optional<std::uint32_t> calendrier,
                                                               std::uint8_t mode) {
    TArticlePeriode a{};
    InitialiserPeriodeAnneeComplete(a);
    a.Libelle = TypeChaineCourte25(libelle.left(25));
    a.DomainePeriode = domaine;
    return std::make_unique<TOrdreCreerPeriodeSurModele>(table, a, calendrier.value_or(0), mode);
}

TOrdreCreerPeriodesParDefaut::TOrdreCreerPeriodesParDefaut(TNetPeriode& table, std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode), table_(table) {}

IResultat TOrdreCreerPeriodesParDefaut::Traiter() {
    TArticlePeriode a{};
    InitialiserPeriodeAnneeComplete(a);
    std::uint32_t existant = 0;
    if (table_.ChercherPeriode(a.DomainePeriode, a.Libelle, existant)) return {};
    return TOrdreCreerPeriodeSurModele(table_, a, std::nullopt, GetMode()).Executer();
}

TOrdreSupprimerPeriode::TOrdreSupprimerPeriode(TNetPeriode& table, bool forcer, std::uint8_t mode)
    : TOrdreDBReseauUnitaire(&table, mode), table_(table), forcer_(forcer) {}

IResultat TOrdreSupprimerPeriode::Traiter() {
    const std::uint32_t periode = GetArticle();
    return TraiterEntite(CodeSuppressionImpossible, std::int32_t(periode), [this, periode]() -> IResultat {
        LireArticleCible();
        if (!forcer_ && EstPeriodeAnneeComplete(table_.Courant()))
            DeclencherErreurParCode(CodeSuppressionInterdite, std::int32_t(periode));
        if (GetMode() == ModeVerifier) return {};
        TGardeTransactionOrdre transaction(table_.Base());
        TNetRelationAlternancePeriodeCalendrier* relations =
            TableRelationAlternancePeriodeCalendrier(table_.Base());
        TNetAlternance* alternances = TableAlternance(table_.Base());
        if (relations != nullptr && alternances != nullptr) {
            const std::vector<std::uint32_t> liees = relations->RelationsDePeriode(periode);
            std::vector<std::uint32_t> touchees;
            for (const std::uint32_t r : liees) {
                TArticleRelationAlternancePeriodeCalendrier a{};
                if (relations->LireArticle(r, a) &&
                    std::find(touchees.begin(), touchees.end(), a.Alternance) == touchees.end())
                    touchees.push_back(a.Alternance);
            }
            // Forced: the whole-year period, when forced itself, takes the default relation with it.
            for (const std::uint32_t r : liees)
                ExecuterSurArticle(std::make_unique<TOrdreSupprimerRelationAlternancePeriodeCalendrier>(
                                       *relations, true, ModeFaire),
                                   r);
            const auto tableau = TableauOrdresPeriode(touchees);
            ExecuterEtLiberer(std::make_unique<TOrdreReinitialiserTableauAlternancesAnnuellesSiNecessaire>(
                *alternances, tableau.get(), ModeFaire));
        }
        if (EstEchec(table_.SupprimerArticle(periode)))
            DeclencherErreurParCode(CodeSuppressionImpossible, std::int32_t(periode));
        transaction.Valider();
        return {};
    });
}

TOrdreSupprimerTableauDePeriodes::TOrdreSupprimerTableauDePeriodes(TNetPeriode& table,
                                                                   TArrayOfNumero* periodes,
                                                                   std::uint8_t mode)
    : TOrdreTableauUnitaire(
          periodes, table, ModulePeriode, CodeSuppressionImpossible,
          [&table](std::uint8_t m) -> std::unique_ptr<TOrdreDBReseauUnitaire> {
              return std::make_unique<TOrdreSupprimerPeriode>(table, false, m);
          },
          mode) {}

std::unique_ptr<TOrdreDBReseauUnitaire>
OrdreModifierLibellePeriode(TNetPeriode& table, const QString& libelle, std::uint8_t mode) {
    return ModifierChampPeriode(table, &TArticlePeriode::Libelle, TypeChaineCourte25(libelle.left(25)), mode);
}

std::unique_ptr<TOrdreDBReseauUnitaire>
OrdreModifierDomainePeriode(TNetPeriode& table, const TDomaine& domaine, std::uint8_t mode) {
    return ModifierChampPeriode(table, &TArticlePeriode::DomainePeriode, domaine, mode);
}

std::unique_ptr<TOrdreDBReseauUnitaire>
OrdreModifierAbreviationPeriode(TNetPeriode& table, const QString& abreviation, std::uint8_t mode) {
    return ModifierChampPeriode(table, &TArticlePeriode::Abreviation,
                                decltype(TArticlePeriode::Abreviation)(abreviation.left(2)), mode);
}

std::unique_ptr<TOrdreDBReseauUnitaire>
OrdreModifierLibelleRacinePeriode(TNetPeriode& table, const QString& libelleRacine, std::uint8_t mode) {
    return ModifierChampPeriode(table, &TArticlePeriode::LibelleRacine,
                                TypeChaineCourte25(libelleRacine.left(25)), mode);
}

std::unique_ptr<TOrdreDBReseauUnitaire> OrdreModifierCouleurPeriode(TNetPeriode& table, std::uint32_t couleur,
                                                                    std::uint8_t mode) {
    return ModifierChampPeriode(table, &TArticlePeriode::Couleur, couleur, mode);
}

std::unique_ptr<TOrdreDBReseauUnitaire> OrdreModifierEstClotureePeriode(TNetPeriode& table, bool cloturee,
                                                                        std::uint8_t mode) {
    return ModifierChampPeriode(table, &TArticlePeriode::EstCloturee, cloturee, mode);
}

std::unique_ptr<TOrdreTableauUnitaire> OrdreModifierEstClotureeTableauPeriodes(TNetPeriode& table,
                                                                               TArrayOfNumero* periodes,
                                                                               bool cloturee,
                                                                               std::uint8_t mode) {
    return std::make_unique<TOrdreTableauUnitaire>(
        periodes, table, ModulePeriode, CodeModificationImpossible,
        [&table, cloturee](std::uint8_t m) { return OrdreModifierEstClotureePeriode(table, cloturee, m); },
        mode);
}

TOrdreDetacherPeriodeDesAutresCalendrier::TOrdreDetacherPeriodeDesAutresCalendrier(TNetPeriode& table,
                                                                                   std::uint32_t calendrier,
                                                                                   std::uint8_t mode)
    : TOrdreDBReseauUnitaire(&table, mode), table_(table), calendrier_(calendrier) {}

IResultat TOrdreDetacherPeriodeDesAutresCalendrier::Traiter() {
    const std::uint32_t periode = GetArticle();
    return TraiterEntite(CodeModificationImpossible, std::int32_t(periode), [this, periode]() -> IResultat {
        LireArticleCible();
        const TArticlePeriode p = table_.Courant();
        if (EstPeriodeAnneeComplete(p))
            DeclencherErreurParCode(CodeModificationInterdite, std::int32_t(periode));
        if (GetMode() == ModeVerifier) return {};
        TNetRelationAlternancePeriodeCalendrier* relations =
            TableRelationAlternancePeriodeCalendrier(table_.Base());
        if (relations == nullptr) return {};
        const std::vector<std::uint32_t> calendriers = relations->CalendriersDePeriode(periode);
        if (calendriers.size() < 2 ||
            std::find(calendriers.begin(), calendriers.end(), calendrier_) == calendriers.end())
            return {};
        TArticlePeriode copie = p;
        const QString libelle = p.Libelle;
        std::uint32_t existant = 0;
        for (int n = 1;; ++n) {
            copie.Libelle = TypeChaineCourte25(QStringLiteral("%1_%2").arg(libelle).arg(n).left(25));
            if (!table_.ChercherPeriode(p.DomainePeriode, copie.Libelle, existant)) break;
        }
        TGardeTransactionOrdre transaction(table_.Base());
        const std::uint32_t nouvelle = ExecuterEtRetourner(
            std::make_unique<TOrdreCreerPeriodeSurModele>(table_, copie, std::nullopt, ModeFaire), false);
        for (const std::uint32_t calendrier : calendriers) {
            if (calendrier == calendrier_) continue;
            auto tableau =
                TableauOrdresPeriode(relations->RelationsDePeriodeEtCalendrier(periode, calendrier));
            ExecuterEtLiberer(OrdreModifierPeriodeTableauRelationsAlternancePeriodeCalendrier(
                *relations, tableau.get(), nouvelle, ModeFaire));
        }
        transaction.Valider();
        return {};
    });
}

TOrdreModifierAlternancePeriode::TOrdreModifierAlternancePeriode(TNetPeriode& table, std::uint32_t alternance,
                                                                 std::uint8_t mode)
    : TOrdreDBReseauUnitaire(&table, mode), table_(table), alternance_(alternance) {}

IResultat TOrdreModifierAlternancePeriode::Traiter() {
    const std::uint32_t periode = GetArticle();
    return TraiterEntite(CodeModificationImpossible, std::int32_t(periode), [this, periode]() -> IResultat {
        INetBaseTables& base = table_.Base();
        TNetAlternance* alternances = TableAlternance(base);
        TNetRelationAlternancePeriodeCalendrier* relations = TableRelationAlternancePeriodeCalendrier(base);
        if (alternances == nullptr || relations == nullptr || !alternances->AlternanceExiste(alternance_))
            DeclencherErreurParCode(CodeEntiteReferenceeInexistante, std::int32_t(periode));
        LireArticleCible();
        const TArticlePeriode p = table_.Courant();
        if (EstPeriodeAnneeComplete(p))
            DeclencherErreurParCode(CodeModificationInterdite, std::int32_t(periode));
        if (GetMode() == ModeVerifier) return {};
        const TDomaine semaines = p.DomainePeriode;
        // The new alternation's week set as it was before the order: its courses that lose a calendar's
        // relation are found by it.
        const TDomaine domaineAvant = alternances->DomaineDAlternance(alternance_);
        const std::vector<std::uint32_t> siens = relations->CalendriersDePeriode(periode);
        auto appartient = [&siens](std::uint32_t c) {
            return std::find(siens.begin(), siens.end(), c) != siens.end();
        };
        TGardeTransactionOrdre transaction(base);
        // The default calendar has no record and so no rank: a period of it alone would otherwise never
        // change.
        if (appartient(0)) ChangerDansCalendrier(periode, semaines, 0, domaineAvant);
        TNetCalendrier* calendriers = TableCalendrier(base);
        const std::uint32_t nombre = calendriers != nullptr ? calendriers->NombreDeCalendriers() : 0;
        for (std::uint32_t rang = 1; rang <= nombre; ++rang) {
            const std::uint32_t calendrier = calendriers->NumeroDeCalendrierParRang(rang);
            if (calendrier != 0 && appartient(calendrier))
                ChangerDansCalendrier(periode, semaines, calendrier, domaineAvant);
        }
        transaction.Valider();
        return {};
    });
}

void TOrdreModifierAlternancePeriode::ChangerDansCalendrier(std::uint32_t periode, const TDomaine& semaines,
                                                            std::uint32_t calendrier,
                                                            const TDomaine& domaineAvant) {
    INetBaseTables& base = table_.Base();
    TNetAlternance& alternances = *TableAlternance(base);
    TNetRelationAlternancePeriodeCalendrier& relations = *TableRelationAlternancePeriodeCalendrier(base);
    const std::uint32_t vide = alternances.NumeroAlternanceVide();
    const std::uint32_t ancienne = AlternanceDePeriode(base, periode, calendrier);
    if (ancienne == alternance_) return;
    const bool ancienneConnue = ancienne != AucuneAlternance;
    if (ancienneConnue && ancienne != vide) {
        if (relations.ExisteRelation(ancienne, periode, calendrier) &&
            TDomaine::Egaux(relations.CalculerDomaineAlternance(ancienne), semaines))
            ExecuterSurArticle(
                std::make_unique<TOrdreSupprimerRelationAlternancePeriodeCalendrier>(relations, false, ModeFaire),
                relations.NumeroRelation(ancienne, periode, calendrier));
        ExecuterSurArticle(std::make_unique<TOrdreReinitialiserAlternanceAnnuelleSiNecessaire>(alternances, ModeFaire),
                           ancienne);
        if (const IResultat r = AppliquerAlternanceNommee(base, ancienne); EstEchec(r))
            throw TExceptionResultatParCode(r);
    }
    if (alternance_ != vide) {
        // Relations of the new alternation whose calendar's periods no longer make P's weeks go, one at a
        // time, the walk starting again after each.
        for (bool recommencer = true; recommencer;) {
            recommencer = false;
            for (const std::uint32_t r : relations.RelationsDAlternance(alternance_)) {
                TArticleRelationAlternancePeriodeCalendrier a{};
                if (!relations.LireArticle(r, a)) continue;
                TDomaine u{};
                for (const std::uint32_t autre : relations.RelationsDAlternance(alternance_)) {
                    TArticleRelationAlternancePeriodeCalendrier b{};
                    if (relations.LireArticle(autre, b) && b.Calendrier == a.Calendrier)
                        table_.AjouterDomaineDePeriode(b.Periode, u);
                }
                if (TDomaine::Egaux(u, semaines)) continue;
                ExecuterSurArticle(
                    std::make_unique<TOrdreSupprimerRelationAlternancePeriodeCalendrier>(relations, false, ModeFaire),
                    r);
                if (const IResultat res = ChangerAlternanceDesCours(base, a.Calendrier, domaineAvant, alternance_, vide);
                    EstEchec(res))
                    throw TExceptionResultatParCode(res);
                recommencer = true;
                break;
            }
        }
        if (!TDomaine::Egaux(alternances.DomaineDAlternance(alternance_), semaines))
            ExecuterSurArticle(OrdreModifierDomaineAlternanceAlternance(alternances, semaines, ModeFaire), alternance_);
        ExecuterSurArticle(OrdreModifierChoixFrequenceAlternance(alternances, ChoixFrequenceHebdomadaire, ModeFaire),
                           alternance_);
        if (!relations.ExisteRelation(alternance_, periode, calendrier))
            ExecuterEtRetourner(
                OrdreCreerRelationAlternancePeriodeCalendrier(relations, alternance_, periode, calendrier, ModeFaire),
                false);
    }
    if (ancienneConnue) {
        if (const IResultat r = ChangerAlternanceDesCours(base, calendrier, semaines, ancienne, alternance_);
            EstEchec(r))
            throw TExceptionResultatParCode(r);
    }
}

TOrdreActualiserCouleurPeriodeSurModificationCouleurFrequence::
    TOrdreActualiserCouleurPeriodeSurModificationCouleurFrequence(TNetPeriode& table,
                                                                  const TDomaine& frequence,
                                                                  std::uint32_t ancienneCouleur,
                                                                  std::uint32_t nouvelleCouleur,
                                                                  std::uint8_t mode)
    : TOrdreDBReseauUnitaire(&table, mode), table_(table), frequence_(frequence), ancienne_(ancienneCouleur),
      nouvelle_(nouvelleCouleur) {}

IResultat TOrdreActualiserCouleurPeriodeSurModificationCouleurFrequence::Traiter() {
    const std::uint32_t periode = GetArticle();
    return TraiterEntite(CodeModificationImpossible, std::int32_t(periode), [this, periode]() -> IResultat {
        LireArticleCible();
        const TArticlePeriode p = table_.Courant();
        if (EstPeriodeAnneeComplete(p))
            DeclencherErreurParCode(CodeModificationInterdite, std::int32_t(periode));
        TDomaine commun{};
        TDomaine::Intersection(p.DomainePeriode, frequence_, commun);
        if (!TDomaine::Egaux(commun, p.DomainePeriode) || p.Couleur != ancienne_) return {};
        ExecuterSurArticle(OrdreModifierCouleurPeriode(table_, nouvelle_, GetMode()), periode);
        return {};
    });
}

TOrdreActualiserCouleurSurModificationCouleurFrequenceTableauDePeriodes::
    TOrdreActualiserCouleurSurModificationCouleurFrequenceTableauDePeriodes(
        TNetPeriode& table, TArrayOfNumero* periodes, const TDomaine& frequence,
        std::uint32_t ancienneCouleur, std::uint32_t nouvelleCouleur, std::uint8_t mode)
    : TOrdreTableauUnitaire(
          periodes, table, ModulePeriode, CodeModificationImpossible,
          [&table, frequence, ancienneCouleur,
           nouvelleCouleur](std::uint8_t m) -> std::unique_ptr<TOrdreDBReseauUnitaire> {
              return std::make_unique<TOrdreActualiserCouleurPeriodeSurModificationCouleurFrequence>(
                  table, frequence, ancienneCouleur, nouvelleCouleur, m);
          },
          mode) {}
