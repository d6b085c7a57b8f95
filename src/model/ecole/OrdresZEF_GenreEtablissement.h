// The orders of the kinds of establishment: create the built-in kinds, create a kind on a model or
// from a label, delete a kind (its establishments move to the kind with the empty label first), change
// a label. Refusals are results by code of module 37.
#pragma once
#include "database/OrdreReseau.h"
#include "model/ecole/WinGenreEtablissement.h"

constexpr std::int32_t ModuleGenreEtablissement = 37;

class TOrdreCreerGenresEtablissementParDefaut : public TOrdreDBReseauModal {
public:
    TOrdreCreerGenresEtablissementParDefaut(TNetGenreEtablissement& table, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleGenreEtablissement; }

protected:
    IResultat Traiter() override;

private:
    TNetGenreEtablissement& table_;
};

class TOrdreCreerGenreEtablissementSurModele : public TOrdreDBReseauCreation {
public:
    TOrdreCreerGenreEtablissementSurModele(TNetGenreEtablissement& table,
                                           const TArticleGenreEtablissement& modele, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleGenreEtablissement; }

protected:
    IResultat Traiter() override;

private:
    TNetGenreEtablissement& table_;
    TArticleGenreEtablissement modele_;
};

class TOrdreCreerGenreEtablissement : public TOrdreDBReseauCreation {
public:
    // The label is cut to 25 characters.
    TOrdreCreerGenreEtablissement(TNetGenreEtablissement& table, const QString& libelle, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleGenreEtablissement; }

protected:
    IResultat Traiter() override;

private:
    TNetGenreEtablissement& table_;
    QString libelle_;
};

// On the table's current kind.
class TOrdreSupprimerGenreEtablissement : public TOrdreDBReseauUnitaire {
public:
    TOrdreSupprimerGenreEtablissement(TNetGenreEtablissement& table, bool forcerSiParDefaut,
                                      std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleGenreEtablissement; }

protected:
    IResultat Traiter() override;

private:
    TNetGenreEtablissement& table_;
    bool forcer_;
};

// On the table's current kind. The label is cut to 25 characters.
class TOrdreModifierLibelleGenreEtablissement : public TOrdreDBReseauUnitaire {
public:
    TOrdreModifierLibelleGenreEtablissement(TNetGenreEtablissement& table, const QString& libelle,
                                            std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleGenreEtablissement; }

protected:
    IResultat Traiter() override;

private:
    TNetGenreEtablissement& table_;
    QString libelle_;
};

// ---- Convenience routines on the kinds table of the current base slot (mode 0) ----
// Each answers whether the order succeeded; the failure goes to `erreur` when given. A created kind is
// then the current record.
bool CreerGenreEtablissementSurModele(const TArticleGenreEtablissement& modele,
                                      IResultatParCode* erreur = nullptr);
bool CreerGenreEtablissement(const QString& libelle, IResultatParCode* erreur = nullptr);
bool SupprimerGenreEtablissement(bool forcerSiParDefaut, IResultatParCode* erreur = nullptr);
bool ModifierLibelleGenreEtablissement(const QString& libelle, IResultatParCode* erreur = nullptr);
