// The orders of the calendars (module 11) that go beyond the generic ones of OrdresZEF_Calendrier.h:
// creation with a rank of its own, deletion with the calendar's own periods and relations, and the
// rebuilding of the only calendar of a model from the school year.
//
// Models (`ModeleCalendrier`): 0 terms, 1 half-years, 2 weeks. An order that runs sub-orders holds a
// transaction of its own: when one fails, everything the order did is undone. ModeVerifier writes
// nothing.
#pragma once
#include "database/OrdresTable.h"
#include "model/calendrier/OrdresZEF_PeriodesModele.h"
#include "model/ecole/OrdresZEF_Calendrier.h"

// A calendar with that rank exists (its number is given).
constexpr std::int32_t CodeRangCalendrierExistant = 39;
// Not exactly one calendar of the model (the model is given).
constexpr std::int32_t CodeCalendrierDeModeleNonUnique = 141;
// The model is not 0, 1 or 2 (the model is given).
constexpr std::int32_t CodeModeleCalendrierInvalide = 142;

// Nothing: a new base starts without calendars.
class TOrdreCreerCalendriersParDefaut : public TOrdreDBReseauModal {
public:
    TOrdreCreerCalendriersParDefaut(TNetCalendrier& table, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleCalendrier; }

protected:
    IResultat Traiter() override { return {}; }
};

// 39 (with the existing calendar) when a calendar has the model's rank; otherwise, unless in
// ModeVerifier, the model is stored (5, number -1, when refused).
class TOrdreCreerCalendrierSurModele : public TOrdreDBReseauCreation {
public:
    TOrdreCreerCalendrierSurModele(TNetCalendrier& table, const TArticleCalendrier& modele, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleCalendrier; }

protected:
    IResultat Traiter() override;

private:
    TNetCalendrier& table_;
    TArticleCalendrier modele_;
};

// A zero-filled calendar with that name (cut to 25), model and rank.
std::unique_ptr<TOrdreCreerCalendrierSurModele> OrdreCreerCalendrier(TNetCalendrier& table, const QString& nom,
                                                                     std::uint8_t modele, std::uint32_t rang,
                                                                     std::uint8_t mode);

// On the table's current calendar C (3 when missing): the periods of C alone and the relations of C go,
// then C itself, whose classes and courses move to the first other calendar in creation order (none
// when C was the last). A failing step ends the order under 9, with nothing changed.
class TOrdreSupprimerCalendrier : public TOrdreDBReseauUnitaire {
public:
    TOrdreSupprimerCalendrier(TNetCalendrier& table, bool forcer, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleCalendrier; }

protected:
    IResultat Traiter() override;

private:
    TNetCalendrier& table_;
};

// On the table's current calendar: 3 when missing, 4 when refused (a rank in use, for instance).
std::unique_ptr<TOrdreDBReseauUnitaire> OrdreModifierLibelleCalendrier(TNetCalendrier& table, const QString& nom,
                                                                       std::uint8_t mode);
std::unique_ptr<TOrdreDBReseauUnitaire> OrdreModifierRangCalendrier(TNetCalendrier& table, std::uint32_t rang,
                                                                    std::uint8_t mode);

// Rebuilds the only calendar of model `modele` (142 for a model above 2, 141 unless exactly one
// calendar has it): its periods shared with other calendars are left to them as copies, its own periods
// and its relations go, then the model's periods are made for the school year from `debut` to `fin`,
// the annual alternations are linked to it, and the weekly alternations no longer used are removed.
class TOrdreReinitialiserCalendrierDeModele : public TOrdreDBReseauModal {
public:
    TOrdreReinitialiserCalendrierDeModele(TNetCalendrier& table, std::uint8_t modele, double debut, double fin,
                                          const TDomainesFrequencesModele& frequences, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleCalendrier; }

protected:
    IResultat Traiter() override;

private:
    TNetCalendrier& table_;
    std::uint8_t modele_;
    double debut_;
    double fin_;
    TDomainesFrequencesModele frequences_;
};
