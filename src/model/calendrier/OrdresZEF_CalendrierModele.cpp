#include "model/calendrier/OrdresZEF_CalendrierModele.h"

#include "database/NetBaseTrans.h"
#include "model/calendrier/OrdresZEF_Alternance.h"
#include "model/calendrier/OrdresZEF_Periode.h"
#include "model/calendrier/RequetesPeriodes.h"
#include "model/calendrier/WinAlternance.h"
#include "model/calendrier/WinRelationAlternancePeriodeCalendrier.h"

#include <cstring>

namespace {

// Every relation of the calendar, one at a time: deleting one may take another with it.
void SupprimerRelationsDuCalendrierModele(TNetRelationAlternancePeriodeCalendrier& relations,
                                          std::uint32_t calendrier) {
    for (std::vector<std::uint32_t> restantes = relations.RelationsDeCalendrier(calendrier); !restantes.empty();
         restantes = relations.RelationsDeCalendrier(calendrier))
        ExecuterSurArticle(
            std::make_unique<TOrdreSupprimerRelationAlternancePeriodeCalendrier>(relations, false, ModeFaire),
            restantes.front());
}

void SupprimerPeriodesPropresModele(INetBaseTables& base, TNetPeriode& periodes, std::uint32_t calendrier) {
    for (const std::uint32_t p : PeriodesPropresDuCalendrier(base, calendrier))
        if (periodes.PeriodeExiste(p))
            ExecuterSurArticle(std::make_unique<TOrdreSupprimerPeriode>(periodes, false, ModeFaire), p);
}

} // namespace

TOrdreCreerCalendriersParDefaut::TOrdreCreerCalendriersParDefaut(TNetCalendrier& table, std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode) {}

TOrdreCreerCalendrierSurModele::TOrdreCreerCalendrierSurModele(TNetCalendrier& table,
                                                               const TArticleCalendrier& modele, std::uint8_t mode)
    : TOrdreDBReseauCreation(&table, mode), table_(table), modele_(modele) {}

IResultat TOrdreCreerCalendrierSurModele::Traiter() {
    return TraiterEntite(CodeCreationImpossible, -1, [this]() -> IResultat {
        const std::uint32_t existant = table_.NumeroDeCalendrierParRang(modele_.Rang);
        if (existant != 0) DeclencherErreurParCode(CodeRangCalendrierExistant, std::int32_t(existant));
        if (GetMode() == ModeVerifier) return {};
        TArticleCalendrier a = modele_;
        a.Ident = 0;
        std::uint32_t n = 0;
        if (EstEchec(table_.CreerArticle(a, n)) || n == 0) DeclencherErreurParCode(CodeCreationImpossible, -1);
        SetArticleCree(n);
        return {};
    });
}

std::unique_ptr<TOrdreCreerCalendrierSurModele> OrdreCreerCalendrier(TNetCalendrier& table, const QString& nom,
                                                                     std::uint8_t modele, std::uint32_t rang,
                                                                     std::uint8_t mode) {
    TArticleCalendrier a;
    std::memset(static_cast<void*>(&a), 0, sizeof a);
    a.Libelle = TypeChaineCourte25(nom.left(25));
    a.ModeleCalendrier = modele;
    a.Rang = rang;
    return std::make_unique<TOrdreCreerCalendrierSurModele>(table, a, mode);
}

TOrdreSupprimerCalendrier::TOrdreSupprimerCalendrier(TNetCalendrier& table, bool, std::uint8_t mode)
    : TOrdreDBReseauUnitaire(&table, mode), table_(table) {}

IResultat TOrdreSupprimerCalendrier::Traiter() {
    const std::uint32_t calendrier = GetArticle();
    return TraiterEntite(CodeSuppressionImpossible, std::int32_t(calendrier), [this, calendrier]() -> IResultat {
        LireArticleCible();
        if (GetMode() == ModeVerifier) return {};
        INetBaseTables& base = table_.Base();
        TGardeTransactionOrdre transaction(base);
        if (TNetPeriode* periodes = TablePeriode(base)) SupprimerPeriodesPropresModele(base, *periodes, calendrier);
        if (TNetRelationAlternancePeriodeCalendrier* relations = TableRelationAlternancePeriodeCalendrier(base))
            SupprimerRelationsDuCalendrierModele(*relations, calendrier);
        // The classes and courses naming the calendar move to the first other one (the rules of the
        // generic deletion), and the record goes.
        ExecuterSurArticle(OrdresCalendrier(table_).Supprimer(ModeFaire), calendrier);
        transaction.Valider();
        return {};
    });
}

std::unique_ptr<TOrdreDBReseauUnitaire> OrdreModifierLibelleCalendrier(TNetCalendrier& table, const QString& nom,
                                                                       std::uint8_t mode) {
    return OrdresCalendrier(table).Modifier(&TArticleCalendrier::Libelle, TypeChaineCourte25(nom.left(25)), mode);
}

std::unique_ptr<TOrdreDBReseauUnitaire> OrdreModifierRangCalendrier(TNetCalendrier& table, std::uint32_t rang,
                                                                    std::uint8_t mode) {
    return OrdresCalendrier(table).Modifier(&TArticleCalendrier::Rang, rang, mode);
}

TOrdreReinitialiserCalendrierDeModele::TOrdreReinitialiserCalendrierDeModele(
    TNetCalendrier& table, std::uint8_t modele, double debut, double fin,
    const TDomainesFrequencesModele& frequences, std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode), table_(table), modele_(modele), debut_(debut), fin_(fin),
      frequences_(frequences) {}

IResultat TOrdreReinitialiserCalendrierDeModele::Traiter() {
    return TraiterEntite(CodeModificationImpossible, -1, [this]() -> IResultat {
        if (modele_ > ModeleCalendrierSemaines)
            DeclencherErreurParCode(CodeModeleCalendrierInvalide, std::int32_t(modele_));
        std::uint32_t calendrier = 0;
        if (!table_.SeulDeModele(modele_, calendrier))
            DeclencherErreurParCode(CodeCalendrierDeModeleNonUnique, std::int32_t(modele_));
        if (!table_.CalendrierExiste(calendrier)) DeclencherErreurParCode(CodeElementInexistant, std::int32_t(calendrier));
        if (GetMode() == ModeVerifier) return {};
        INetBaseTables& base = table_.Base();
        TNetPeriode* periodes = TablePeriode(base);
        TNetRelationAlternancePeriodeCalendrier* relations = TableRelationAlternancePeriodeCalendrier(base);
        TNetAlternance* alternances = TableAlternance(base);
        if (periodes == nullptr || relations == nullptr || alternances == nullptr) return {};
        TGardeTransactionOrdre transaction(base);
        // The other calendars keep a copy of each period they share with this one.
        const std::vector<std::uint32_t> siennes = relations->PeriodesDuCalendrier(calendrier, true);
        if (siennes.size() > 1)
            for (const std::uint32_t p : siennes)
                if (!periodes->EstPeriodeAnneeCompleteNumero(p))
                    ExecuterSurArticle(
                        std::make_unique<TOrdreDetacherPeriodeDesAutresCalendrier>(*periodes, calendrier, ModeFaire), p);
        SupprimerPeriodesPropresModele(base, *periodes, calendrier);
        SupprimerRelationsDuCalendrierModele(*relations, calendrier);
        ExecuterEtLiberer(std::make_unique<TOrdreCreerPeriodesPourCalendrier>(*periodes, modele_, calendrier, debut_,
                                                                             fin_, frequences_, ModeFaire));
        ExecuterEtLiberer(
            std::make_unique<TOrdreCreerRelationsAlternancesAnnuellesCalendrier>(*relations, calendrier, ModeFaire));
        ExecuterEtLiberer(
            std::make_unique<TOrdreSupprimerLesAlternancespourCalendrierhebdoInutilisees>(*alternances, ModeFaire));
        transaction.Valider();
        return {};
    });
}
