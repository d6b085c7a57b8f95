// The relation table RELATIONALTERNANCEPERIODECALENDRIER of one base: which alternation stands for
// which period in which calendar, one record per triple. Calendar 0 is the base's default calendar
// (no record in CALENDRIER).
//
// Invariants (kept by the checkers at load and by the table itself between loads):
// - every (period, calendar) pair used by a relation is also used by a relation of the blank
//   alternation; (blank alternation, whole-year period, calendar 0) is the default relation;
// - an alternation's week set is the union of the week sets of the periods of its relations (the
//   blank alternation's is empty). Creating, changing or deleting a relation, and changing a period's
//   week set, bring the week sets of the alternations concerned up to date at once, so that they are
//   never stale between two loads.
//
// The queries over alternations, periods and calendars that need the three tables live here too.
#pragma once
#include "core/Domaine.h"
#include "core/Resultat.h"
#include "database/TableNet.h"

#include <QtCore/QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct TArticleRelationAlternancePeriodeCalendrier {
    std::uint32_t Ident;
    std::uint32_t Alternance;
    std::uint32_t Periode;
    std::uint32_t Calendrier; // 0: the default calendar
};

inline constexpr std::uint32_t TailleArticleFichierRelationAlternancePeriodeCalendrier = 16;

std::shared_ptr<const TDescriptionTable> DescriptionRelationAlternancePeriodeCalendrier();

class TNetAlternance;
class TNetPeriode;

class TNetRelationAlternancePeriodeCalendrier
    : public TNetTableEntite<TArticleRelationAlternancePeriodeCalendrier> {
public:
    explicit TNetRelationAlternancePeriodeCalendrier(INetBaseTables& base, int slot = -1);
    ~TNetRelationAlternancePeriodeCalendrier() override;

    static std::unique_ptr<TNetRelationAlternancePeriodeCalendrier>
    CreerTable(INetBaseTables& base, const TypeVersion& version, int slot);

    // The annual relations of the default calendar: the blank alternation and H, Q, Q1, Q2 with the
    // whole-year period.
    void CreerArticlesParDefaut() override;

    // Blank alternation, whole-year period, calendar 0 (0 when they do not exist).
    void InitialiserArticleRelation(TArticleRelationAlternancePeriodeCalendrier& article);
    bool EstRelationParDefaut(std::uint32_t numero);

    // The relation of that triple, 0 when none.
    std::uint32_t NumeroRelation(std::uint32_t alternance, std::uint32_t periode, std::uint32_t calendrier);
    bool ExisteRelation(std::uint32_t alternance, std::uint32_t periode, std::uint32_t calendrier) {
        return NumeroRelation(alternance, periode, calendrier) != 0;
    }
    // Creates the triple when it does not exist, with the blank alternation's relation of the same
    // period and calendar when that is missing; answers the relation (0 and the refusal otherwise).
    IResultat CreerRelation(std::uint32_t alternance, std::uint32_t periode, std::uint32_t calendrier,
                            std::uint32_t& numero);

    // Record numbers in the order of index 2 (alternation), 4 (period), 3 (calendar).
    std::vector<std::uint32_t> RelationsDAlternance(std::uint32_t alternance);
    std::vector<std::uint32_t> RelationsDePeriode(std::uint32_t periode);
    std::vector<std::uint32_t> RelationsDeCalendrier(std::uint32_t calendrier);
    std::vector<std::uint32_t> RelationsDePeriodeEtCalendrier(std::uint32_t periode,
                                                              std::uint32_t calendrier);
    std::uint32_t NombreRelationsDAlternanceEtCalendrier(std::uint32_t alternance, std::uint32_t calendrier);

    // Sorted sets.
    std::vector<std::uint32_t> CalendriersDePeriode(std::uint32_t periode);
    // Without the whole-year period when `avecAnneeComplete` is false and the calendar has another one.
    std::vector<std::uint32_t> PeriodesDuCalendrier(std::uint32_t calendrier, bool avecAnneeComplete);

    // The union of the week sets of the periods of the alternation's relations; empty when none.
    TDomaine CalculerDomaineAlternance(std::uint32_t alternance);
    // The week set the alternation must have: empty for the blank one, else the union above.
    TDomaine DomaineAttenduAlternance(std::uint32_t alternance);
    // Writes that week set into the alternation when it differs; nil or the refusal.
    IResultat ActualiserDomaineAlternance(std::uint32_t alternance);
    // The same for every alternation (after a merge, a change of periods...).
    IResultat ActualiserDomainesAlternances();

    // The numerator of the first every-week alternation whose week set equals `domaine` on weeks 1..52
    // (index 4 order from (domaine, empty code)) with a relation in that calendar; 0 when none.
    std::uint32_t NumerateurAlternanceHebdoDeDomaine(const TDomaine& domaine, std::uint32_t calendrier);

    // A relation of the alternation points to a closed period.
    bool AlternanceLieeAPeriodeCloturee(std::uint32_t alternance);

    // The week set widened to whole periods of the calendar (0: every period of the table); the
    // whole-year period only counts when it is the only one; weeks 1..52 when the result holds every
    // week of the school year `anneeScolaire`.
    TDomaine EtendreDomaineAuxPeriodes(const TDomaine& domaine, std::uint32_t calendrier,
                                       const TDomaine& anneeScolaire);

    // The alternations related to the period in the calendar and to no other period of it; the blank
    // alternation alone when there is none.
    std::vector<std::uint32_t> AlternancesPropresDePeriode(std::uint32_t periode, std::uint32_t calendrier);

    // "RelationAlternancePeriodeCalendrier" right-aligned to `largeur`, then the chosen fields (bit 0
    // number, 1 Ident, 2 Alternance, 3 Periode, 4 Calendrier; idents with `enIdents`) and the suffix.
    QString TracerRelation(std::uint32_t numero, std::uint8_t champs, const QString& suffixe, int largeur,
                           bool enIdents = false);

protected:
    void AvantModificationArticle(EGenreModification genre, std::uint32_t numero, void* tampon) override;
    void ApresModificationArticle(EGenreModification genre, std::uint32_t numero) override;

private:
    TNetAlternance* Alternances() const;
    TNetPeriode* Periodes() const;
    // Walks index `index` from the key while `garder` accepts the record.
    template <class F, class G>
    void ParcourirDepuis(int index, const TArticleRelationAlternancePeriodeCalendrier& cle, G garder,
                         F action);

    std::optional<std::uint32_t> alternanceAvantChangement_;
    TInscriptionSlot<TNetRelationAlternancePeriodeCalendrier> inscription_;
};

extern THandlesTable<TNetRelationAlternancePeriodeCalendrier> HandlesRelationAlternancePeriodeCalendrier;
TNetRelationAlternancePeriodeCalendrier* RelationsAlternancePeriodeCalendrierBaseCourante();
TNetRelationAlternancePeriodeCalendrier* TableRelationAlternancePeriodeCalendrier(INetBaseTables& base);

// The checkers of the relation table, in their order.
class TVerificateurRelationAlternancePeriodeCalendrier : public TVerificationArticle {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;

protected:
    virtual bool Correct(TNetRelationAlternancePeriodeCalendrier& t,
                         const TArticleRelationAlternancePeriodeCalendrier& a) const = 0;
    virtual QString TexteErreur() const = 0;
    TNetRelationAlternancePeriodeCalendrier& Relations() const {
        return static_cast<TNetRelationAlternancePeriodeCalendrier&>(*Table());
    }
};
class TVerificateurAlternanceDeRelationAlternancePeriodeCalendrier
    : public TVerificateurRelationAlternancePeriodeCalendrier {
protected:
    bool Correct(TNetRelationAlternancePeriodeCalendrier& t,
                 const TArticleRelationAlternancePeriodeCalendrier& a) const override;
    QString TexteErreur() const override;
};
class TVerificateurPeriodeDeRelationAlternancePeriodeCalendrier
    : public TVerificateurRelationAlternancePeriodeCalendrier {
protected:
    bool Correct(TNetRelationAlternancePeriodeCalendrier& t,
                 const TArticleRelationAlternancePeriodeCalendrier& a) const override;
    QString TexteErreur() const override;
};
class TVerificateurCalendrierDeRelationAlternancePeriodeCalendrier
    : public TVerificateurRelationAlternancePeriodeCalendrier {
protected:
    bool Correct(TNetRelationAlternancePeriodeCalendrier& t,
                 const TArticleRelationAlternancePeriodeCalendrier& a) const override;
    QString TexteErreur() const override;
};
// In correction mode the missing blank relation is created instead of deleting the record.
class TVerificateurQueLaPeriodeEtLeCalendrierSontAussiLiesParLAlternanceParDefaut
    : public TVerificateurRelationAlternancePeriodeCalendrier {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;

protected:
    bool Correct(TNetRelationAlternancePeriodeCalendrier& t,
                 const TArticleRelationAlternancePeriodeCalendrier& a) const override;
    QString TexteErreur() const override;
};

// Registers the table's creation.
void EnregistrerTableRelationAlternancePeriodeCalendrier();
