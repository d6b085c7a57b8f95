// The orders of the weighting table (module 70).
//
// Create (from a fraction, or on a model: 39 with the existing record for the same two terms, 5 when
// the creation is refused), create the default fractions, change the numerator, the denominator or
// both (4 with number -1 for a zero denominator before anything else, 3 missing, 8 for a unit-valued
// weighting, 4 for a refused write: the same two terms as another weighting), mark as coming from
// STS-WEB (one or an array), delete (3 missing, 40 for a unit-valued weighting unless forced, then
// the registered rules of what depends on it move its users to the unit weighting, 9 when they or the
// deletion fail). In ModeVerifier nothing is written.
#pragma once
#include "database/OrdresTable.h"
#include "model/cours/WinPonderation.h"

#include <optional>

constexpr std::int32_t ModulePonderation = 70;
// The cumulated failure of the default creations.
constexpr std::int32_t CodeCreationArticlesParDefautEnErreur = 7;

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresPonderation();
TOrdresTable<TArticlePonderation> OrdresPonderation(TNetPonderation& table);
std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerPonderationSurModele(TNetPonderation& table, const TArticlePonderation& modele, std::uint8_t mode);

class TOrdreCreerPonderation : public TOrdreDBReseauCreation {
public:
    TOrdreCreerPonderation(TNetPonderation& table, double numerateur, double denominateur, bool depuisSTSWEB,
                           std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModulePonderation; }
    void RendreArticleCreeCourant() override;

protected:
    IResultat Traiter() override;

private:
    TNetPonderation& table_;
    double numerateur_;
    double denominateur_;
    bool depuisSTSWEB_;
};

// Each default fraction that no record holds yet, in order (60/60, 50/60 with the minutes switch;
// 1, 1.25, 0.75, 1.5, 1.75, 2, 0.5 over 1 otherwise); each failure is cumulated under 7 and the next
// fraction is tried.
class TOrdreCreerPonderationsParDefaut : public TOrdreDBReseauModal {
public:
    TOrdreCreerPonderationsParDefaut(TNetPonderation& table, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModulePonderation; }

protected:
    IResultat Traiter() override;

private:
    TNetPonderation& table_;
};

// On the table's current weighting.
class TOrdreSupprimerPonderation : public TOrdreDBReseauUnitaire {
public:
    TOrdreSupprimerPonderation(TNetPonderation& table, bool forcer, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModulePonderation; }

protected:
    IResultat Traiter() override;

private:
    TNetPonderation& table_;
    bool forcer_;
};

// The change of one or both terms, on the table's current weighting; Valeur follows.
class TOrdreModifierTermesPonderation : public TOrdreDBReseauUnitaire {
public:
    std::int32_t ModuleErreurs() const override { return ModulePonderation; }

protected:
    TOrdreModifierTermesPonderation(TNetPonderation& table, std::optional<double> numerateur,
                                    std::optional<double> denominateur, std::uint8_t mode);
    IResultat Traiter() override;

private:
    TNetPonderation& table_;
    std::optional<double> numerateur_;
    std::optional<double> denominateur_;
};

class TOrdreModifierNumerateurPonderation : public TOrdreModifierTermesPonderation {
public:
    TOrdreModifierNumerateurPonderation(TNetPonderation& table, double numerateur, std::uint8_t mode)
        : TOrdreModifierTermesPonderation(table, numerateur, std::nullopt, mode) {}
};

class TOrdreModifierDenominateurPonderation : public TOrdreModifierTermesPonderation {
public:
    TOrdreModifierDenominateurPonderation(TNetPonderation& table, double denominateur, std::uint8_t mode)
        : TOrdreModifierTermesPonderation(table, std::nullopt, denominateur, mode) {}
};

class TOrdreModifierNumerateurDenominateurPonderation : public TOrdreModifierTermesPonderation {
public:
    TOrdreModifierNumerateurDenominateurPonderation(TNetPonderation& table, double numerateur,
                                                    double denominateur, std::uint8_t mode)
        : TOrdreModifierTermesPonderation(table, numerateur, denominateur, mode) {}
};

// Allowed on unit-valued weightings too: 3 missing, 4 for a refused write.
class TOrdreModifierDepuisSTSWEBPonderation : public TOrdreDBReseauUnitaire {
public:
    TOrdreModifierDepuisSTSWEBPonderation(TNetPonderation& table, bool depuisSTSWEB, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModulePonderation; }

protected:
    IResultat Traiter() override;

private:
    TNetPonderation& table_;
    bool depuisSTSWEB_;
};

// TOrdreModifierDepuisSTSWEBPonderation on each weighting of the array (failures under 4).
class TOrdreModifierDepuisSTSWEBTableauPonderations : public TOrdreTableauUnitaire {
public:
    TOrdreModifierDepuisSTSWEBTableauPonderations(TNetPonderation& table, TArrayOfNumero* ponderations,
                                                  bool depuisSTSWEB, std::uint8_t mode);
};

// The rules of what depends on a deleted weighting: its courses get the replacement through the
// timetable object of their base, its course-resource relations directly. Called by
// EnregistrerTablePonderation.
void EnregistrerReglesDependantsPonderation();
