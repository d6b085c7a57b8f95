// The orders of the alternations (module 7) and of the relation alternation-period-calendar
// (module 85).
//
// Every order that writes through other orders runs them inside a transaction of its own that is
// undone when it fails: a refusal half way leaves the base as it was. In ModeVerifier nothing is
// written, not even by the dependants of a deletion.
//
// Built-in alternations are recognised by their role (RoleDAlternance), whatever the language the
// base was made in; never by the text of their code.
#pragma once
#include "database/OrdresTable.h"
#include "model/calendrier/WinAlternance.h"
#include "model/calendrier/WinRelationAlternancePeriodeCalendrier.h"

constexpr std::int32_t ModuleAlternance = 7;
constexpr std::int32_t ModuleRelationAlternancePeriodeCalendrier = 85;
constexpr std::int32_t CodeAlternanceExistante = 39;
constexpr std::int32_t CodeCalendrierInexistantRelationAPC = 19;
constexpr std::int32_t CodePeriodeInexistanteRelationAPC = 30;
constexpr std::int32_t CodeAlternanceInexistanteRelationAPC = 31;

// ---- Alternations ----

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresAlternance();
TOrdresTable<TArticleAlternance> OrdresAlternance(TNetAlternance& table);
// Creation on a model: 39 (with the existing record) when an alternation has its code, letter case
// ignored; 5 (number -1) when the record layer refuses.
std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerAlternanceSurModele(TNetAlternance& table, const TArticleAlternance& modele, std::uint8_t mode);
// The code is cut to 3 characters.
std::unique_ptr<TOrdreCreerArticleSurModele> OrdreCreerAlternance(TNetAlternance& table, const QString& code,
                                                                  std::uint32_t numerateur,
                                                                  std::uint8_t choixFrequence,
                                                                  const TDomaine& domaine, std::uint8_t mode);

// On the table's current alternation. The code is cut to 3 characters: 39 when another alternation has
// it (letter case ignored), 3 for a missing alternation, 8 for a built-in or the blank alternation, 4 for
// a refused write.
std::unique_ptr<TOrdreDBReseauUnitaire> OrdreModifierCodeAlternance(TNetAlternance& table,
                                                                    const QString& code, std::uint8_t mode);
// No range check: 3, 4.
std::unique_ptr<TOrdreDBReseauUnitaire>
OrdreModifierNumerateurAlternance(TNetAlternance& table, std::uint32_t numerateur, std::uint8_t mode);
std::unique_ptr<TOrdreDBReseauUnitaire>
OrdreModifierChoixFrequenceAlternance(TNetAlternance& table, std::uint8_t choix, std::uint8_t mode);
std::unique_ptr<TOrdreDBReseauUnitaire>
OrdreModifierDomaineAlternanceAlternance(TNetAlternance& table, const TDomaine& domaine, std::uint8_t mode);

// The built-in alternations missing (blank, H, Q, Q1, Q2), each through its creation order; the refused
// ones gathered under (7, 7, -1) while the others are created.
class TOrdreCreerAlternancesParDefaut : public TOrdreDBReseauModal {
public:
    TOrdreCreerAlternancesParDefaut(TNetAlternance& table, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleAlternance; }

protected:
    IResultat Traiter() override;

private:
    TNetAlternance& table_;
};

// On the table's current alternation: 3 when missing; 40 for a built-in alternation or the blank one
// unless forced; then what depends on it (registered rules: the courses and course-resource relations
// that use it get the blank alternation, its relations with periods and calendars go; a failure ends
// the deletion under 9), then the record (9). Only the courses that use the alternation change.
class TOrdreSupprimerAlternance : public TOrdreDBReseauUnitaire {
public:
    TOrdreSupprimerAlternance(TNetAlternance& table, bool forcerSiParDefaut, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleAlternance; }

protected:
    IResultat Traiter() override;

private:
    TNetAlternance& table_;
    bool forcer_;
};

class TOrdreSupprimerTableauDAlternances : public TOrdreTableauUnitaire {
public:
    TOrdreSupprimerTableauDAlternances(TNetAlternance& table, TArrayOfNumero* alternances, std::uint8_t mode);
};

// On the table's current alternation (3 when missing; nothing written in ModeVerifier): an annual
// alternation (H, Q, Q1, Q2 by role) whose week set is empty on weeks 1..52 gets weeks 1..52, its
// frequency choice (H every week, Q weeks A or B, Q1 weeks A, Q2 weeks B) and its relation with the
// whole-year period in the default calendar and in every calendar. Anything else is left alone.
class TOrdreReinitialiserAlternanceAnnuelleSiNecessaire : public TOrdreDBReseauUnitaire {
public:
    TOrdreReinitialiserAlternanceAnnuelleSiNecessaire(TNetAlternance& table, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleAlternance; }

protected:
    IResultat Traiter() override;

private:
    TNetAlternance& table_;
};

class TOrdreReinitialiserTableauAlternancesAnnuellesSiNecessaire : public TOrdreTableauUnitaire {
public:
    TOrdreReinitialiserTableauAlternancesAnnuellesSiNecessaire(TNetAlternance& table,
                                                               TArrayOfNumero* alternances,
                                                               std::uint8_t mode);
};

// For each week w from 1 to 52, the alternations coded "F<w>" then "<w>" that no relation with a
// period, no course and no course-resource relation names are deleted (not forced). The first refusal
// ends the order, and undoes the deletions it made.
class TOrdreSupprimerLesAlternancespourCalendrierhebdoInutilisees : public TOrdreDBReseauModal {
public:
    TOrdreSupprimerLesAlternancespourCalendrierhebdoInutilisees(TNetAlternance& table, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleAlternance; }

protected:
    IResultat Traiter() override;

private:
    TNetAlternance& table_;
};

// ---- Relations alternation-period-calendar ----

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresRelationAlternancePeriodeCalendrier();
TOrdresTable<TArticleRelationAlternancePeriodeCalendrier>
OrdresRelationAlternancePeriodeCalendrier(TNetRelationAlternancePeriodeCalendrier& table);
// 31 missing alternation, 30 missing period, 19 calendar not 0 and missing, 39 existing triple (its
// number), 5 (number -1) refused by the record layer; tested in this order.
std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerRelationAlternancePeriodeCalendrier(TNetRelationAlternancePeriodeCalendrier& table,
                                              std::uint32_t alternance, std::uint32_t periode,
                                              std::uint32_t calendrier, std::uint8_t mode);

// On the table's current relation: 3 when missing, 40 for the default relation (blank alternation,
// whole-year period, default calendar) unless forced, 9 when refused. When the alternation (not the
// blank one) keeps one relation in that calendar, for a period that another alternation (not blank)
// has as its only relation in that calendar, that remaining relation goes too. The alternation's week
// set follows its remaining relations (the table keeps it).
class TOrdreSupprimerRelationAlternancePeriodeCalendrier : public TOrdreDBReseauUnitaire {
public:
    // Without `ajusterAlternance` the other relations are left alone (the alternation is being deleted).
    TOrdreSupprimerRelationAlternancePeriodeCalendrier(TNetRelationAlternancePeriodeCalendrier& table,
                                                       bool forcerSiParDefaut, std::uint8_t mode,
                                                       bool ajusterAlternance = true);
    std::int32_t ModuleErreurs() const override { return ModuleRelationAlternancePeriodeCalendrier; }

protected:
    IResultat Traiter() override;

private:
    std::vector<std::uint32_t> RelationsDansCalendrier(std::uint32_t alternance, std::uint32_t calendrier);
    void SupprimerRelationRedondante(std::uint32_t alternance, std::uint32_t calendrier);

    TNetRelationAlternancePeriodeCalendrier& table_;
    bool forcer_;
    bool ajusterAlternance_;
};

class TOrdreSupprimerTableauDeRelationsAlternancePeriodeCalendrier : public TOrdreTableauUnitaire {
public:
    TOrdreSupprimerTableauDeRelationsAlternancePeriodeCalendrier(
        TNetRelationAlternancePeriodeCalendrier& table, TArrayOfNumero* relations, std::uint8_t mode);
};

// On the table's current relation: its period becomes `periode`. 11 when the period is not 0 and
// missing, 3 for a missing relation, 4 when refused (the triple already exists, for instance).
std::unique_ptr<TOrdreDBReseauUnitaire>
OrdreModifierPeriodeRelationAlternancePeriodeCalendrier(TNetRelationAlternancePeriodeCalendrier& table,
                                                        std::uint32_t periode, std::uint8_t mode);
std::unique_ptr<TOrdreTableauUnitaire> OrdreModifierPeriodeTableauRelationsAlternancePeriodeCalendrier(
    TNetRelationAlternancePeriodeCalendrier& table, TArrayOfNumero* relations, std::uint32_t periode,
    std::uint8_t mode);

// The annual relations of a calendar (0: the default calendar): the blank alternation, then H, Q, Q1
// and Q2 (by role) when their week set from relations is empty or the whole year, each with the
// whole-year period when the triple is missing. 19 for a calendar not 0 and missing; the refused
// creations gathered under (85, 5, -1), the others made.
class TOrdreCreerRelationsAlternancesAnnuellesCalendrier : public TOrdreDBReseauModal {
public:
    TOrdreCreerRelationsAlternancesAnnuellesCalendrier(TNetRelationAlternancePeriodeCalendrier& table,
                                                       std::uint32_t calendrier, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleRelationAlternancePeriodeCalendrier; }

protected:
    IResultat Traiter() override;

private:
    TNetRelationAlternancePeriodeCalendrier& table_;
    std::uint32_t calendrier_;
};

// The same for the default calendar.
class TOrdreCreerRelationsAlternancePeriodeCalendrierParDefaut
    : public TOrdreCreerRelationsAlternancesAnnuellesCalendrier {
public:
    TOrdreCreerRelationsAlternancePeriodeCalendrierParDefaut(TNetRelationAlternancePeriodeCalendrier& table,
                                                             std::uint8_t mode)
        : TOrdreCreerRelationsAlternancesAnnuellesCalendrier(table, 0, mode) {}
};

// What a deleted alternation does to the records naming it (courses, course-resource relations, its
// relations with periods and calendars), registered once at start-up.
void EnregistrerOrdresAlternance();
