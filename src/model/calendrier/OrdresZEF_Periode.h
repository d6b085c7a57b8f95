// The orders of the periods (module 67): create (on a model, or from a label and a week set, in a
// calendar), delete (with their relations, the annual alternations they leave without weeks being
// reset), change one field, and give the other calendars of a shared period a copy of their own.
//
// The whole-year period is never changed (8) and only deleted when forced (40). A period created without
// a calendar by TOrdreCreerPeriode goes to the default calendar: a period of no calendar would be
// deleted by the check of the next load. An order that fails half way undoes its sub-orders; in
// ModeVerifier nothing is written.
#pragma once
#include "database/OrdresTable.h"
#include "model/calendrier/WinPeriode.h"

#include <optional>

constexpr std::int32_t ModulePeriode = 67;
constexpr std::int32_t CodePeriodeExistante = 39;

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresPeriode();
TOrdresTable<TArticlePeriode> OrdresPeriode(TNetPeriode& table);

// 39 (with the existing period) when a period has the model's week set and label; 5 (number -1) when
// the record layer refuses; then, with a calendar, the period's relation with the blank alternation
// in it.
class TOrdreCreerPeriodeSurModele : public TOrdreDBReseauCreation {
public:
    TOrdreCreerPeriodeSurModele(TNetPeriode& table, const TArticlePeriode& modele,
                                std::optional<std::uint32_t> calendrier, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModulePeriode; }

protected:
    IResultat Traiter() override;

private:
    TNetPeriode& table_;
    TArticlePeriode modele_;
    std::optional<std::uint32_t> calendrier_;
};

// A period with the whole-year period's other values ("AC", colour 5 of the palette, root label, not
// closed), that label (cut to 25) and week set, in that calendar (the default calendar when none).
std::unique_ptr<TOrdreCreerPeriodeSurModele> OrdreCreerPeriode(TNetPeriode& table, const QString& libelle,
                                                               const TDomaine& domaine,
                                                               std::optional<std::uint32_t> calendrier,
                                                               std::uint8_t mode);

// The whole-year period when it is missing.
class TOrdreCreerPeriodesParDefaut : public TOrdreDBReseauModal {
public:
    TOrdreCreerPeriodesParDefaut(TNetPeriode& table, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModulePeriode; }

protected:
    IResultat Traiter() override;

private:
    TNetPeriode& table_;
};

// On the table's current period: 3 when missing, 40 for the whole-year period unless forced; its
// relations are deleted and the alternations they named reset when annual and left without weeks;
// then the period (9, also for a failing sub-order).
class TOrdreSupprimerPeriode : public TOrdreDBReseauUnitaire {
public:
    TOrdreSupprimerPeriode(TNetPeriode& table, bool forcer, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModulePeriode; }

protected:
    IResultat Traiter() override;

private:
    TNetPeriode& table_;
    bool forcer_;
};

class TOrdreSupprimerTableauDePeriodes : public TOrdreTableauUnitaire {
public:
    TOrdreSupprimerTableauDePeriodes(TNetPeriode& table, TArrayOfNumero* periodes, std::uint8_t mode);
};

// On the table's current period: 3 when missing, 8 for the whole-year period, 4 when the write is
// refused (another period with the same week set and label, for instance). A new week set brings the
// week sets of the period's alternations up to date (the table does it).
std::unique_ptr<TOrdreDBReseauUnitaire>
OrdreModifierLibellePeriode(TNetPeriode& table, const QString& libelle, std::uint8_t mode);
std::unique_ptr<TOrdreDBReseauUnitaire>
OrdreModifierDomainePeriode(TNetPeriode& table, const TDomaine& domaine, std::uint8_t mode);
std::unique_ptr<TOrdreDBReseauUnitaire>
OrdreModifierAbreviationPeriode(TNetPeriode& table, const QString& abreviation, std::uint8_t mode);
std::unique_ptr<TOrdreDBReseauUnitaire>
OrdreModifierLibelleRacinePeriode(TNetPeriode& table, const QString& libelleRacine, std::uint8_t mode);
std::unique_ptr<TOrdreDBReseauUnitaire> OrdreModifierCouleurPeriode(TNetPeriode& table, std::uint32_t couleur,
                                                                    std::uint8_t mode);
std::unique_ptr<TOrdreDBReseauUnitaire> OrdreModifierEstClotureePeriode(TNetPeriode& table, bool cloturee,
                                                                        std::uint8_t mode);
std::unique_ptr<TOrdreTableauUnitaire> OrdreModifierEstClotureeTableauPeriodes(TNetPeriode& table,
                                                                               TArrayOfNumero* periodes,
                                                                               bool cloturee,
                                                                               std::uint8_t mode);

// On the table's current period P (3, 8): when P belongs to calendar `calendrier` and to others, a copy
// labelled P's label followed by "_n" (the smallest n free for P's week set) takes P's relations in
// every other calendar.
class TOrdreDetacherPeriodeDesAutresCalendrier : public TOrdreDBReseauUnitaire {
public:
    TOrdreDetacherPeriodeDesAutresCalendrier(TNetPeriode& table, std::uint32_t calendrier, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModulePeriode; }

protected:
    IResultat Traiter() override;

private:
    TNetPeriode& table_;
    std::uint32_t calendrier_;
};

// On the table's current period P (11 when the alternation does not exist, 3, 8): P takes the
// alternation in every calendar it belongs to (the default calendar first, then by rank). In each, the
// old alternation loses its relation when it served P alone, the annual ones are reset and reapplied to
// the courses that follow them; the new one (unless blank) gets P's weeks, every week as frequency,
// loses its relations in calendars whose periods no longer cover P's weeks (their courses fall back to
// the blank alternation) and gets its relation with P; the ordinary courses of the calendar on exactly
// P's weeks with the old alternation take the new one. All or nothing.
class TOrdreModifierAlternancePeriode : public TOrdreDBReseauUnitaire {
public:
    TOrdreModifierAlternancePeriode(TNetPeriode& table, std::uint32_t alternance, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModulePeriode; }

protected:
    IResultat Traiter() override;

private:
    void ChangerDansCalendrier(std::uint32_t periode, const TDomaine& semaines, std::uint32_t calendrier,
                               const TDomaine& domaineAvant);

    TNetPeriode& table_;
    std::uint32_t alternance_;
};

// On the table's current period (3, 8): when the frequency's colour changes, a period lying wholly in
// that frequency's weeks and still showing its old colour takes the new one.
class TOrdreActualiserCouleurPeriodeSurModificationCouleurFrequence : public TOrdreDBReseauUnitaire {
public:
    TOrdreActualiserCouleurPeriodeSurModificationCouleurFrequence(TNetPeriode& table,
                                                                  const TDomaine& frequence,
                                                                  std::uint32_t ancienneCouleur,
                                                                  std::uint32_t nouvelleCouleur,
                                                                  std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModulePeriode; }

protected:
    IResultat Traiter() override;

private:
    TNetPeriode& table_;
    TDomaine frequence_;
    std::uint32_t ancienne_;
    std::uint32_t nouvelle_;
};

class TOrdreActualiserCouleurSurModificationCouleurFrequenceTableauDePeriodes : public TOrdreTableauUnitaire {
public:
    TOrdreActualiserCouleurSurModificationCouleurFrequenceTableauDePeriodes(
        TNetPeriode& table, TArrayOfNumero* periodes, const TDomaine& frequence,
        std::uint32_t ancienneCouleur, std::uint32_t nouvelleCouleur, std::uint8_t mode);
};
