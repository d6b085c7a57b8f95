// The orders of the contract table: create the default contract, create a contract on a model or from
// a code, delete a contract (its users fall back on the default contract). Refusals are results by
// code of module 19.
#pragma once
#include "database/OrdreReseau.h"
#include "model/ecole/WinContrat.h"

#include <functional>
#include <vector>

constexpr std::int32_t ModuleContrat = 19;

class TOrdreCreerContratSurModele : public TOrdreDBReseauCreation {
public:
    TOrdreCreerContratSurModele(TNetContrat& table, const TArticleContrat& modele, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleContrat; }
    void RendreArticleCreeCourant() override;

protected:
    IResultat Traiter() override;

private:
    TNetContrat& table_;
    TArticleContrat modele_;
};

class TOrdreCreerContrat : public TOrdreDBReseauCreation {
public:
    // The code is cut to one character.
    TOrdreCreerContrat(TNetContrat& table, const QString& code, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleContrat; }
    void RendreArticleCreeCourant() override;

protected:
    IResultat Traiter() override;

private:
    TNetContrat& table_;
    QString code_;
};

class TOrdreCreerContratsParDefaut : public TOrdreDBReseauModal {
public:
    TOrdreCreerContratsParDefaut(TNetContrat& table, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleContrat; }

protected:
    IResultat Traiter() override;

private:
    TNetContrat& table_;
};

// What uses a contract (groups, pre-term groups, pre-term divisions) is moved to the default contract
// by the rules its modules register for "CONTRAT" (database/RegistreDependants.h), run in the
// deletion's mode; the first failure ends the deletion with 9.

class TOrdreSupprimerContrat : public TOrdreDBReseauUnitaire {
public:
    TOrdreSupprimerContrat(TNetContrat& table, std::uint32_t contrat, bool aussiDefaut, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleContrat; }

protected:
    IResultat Traiter() override;

private:
    TNetContrat& table_;
    bool aussiDefaut_;
};
