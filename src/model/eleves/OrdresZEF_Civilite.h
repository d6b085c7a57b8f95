// The orders of the civility table that its default records need: create the built-in civilities,
// create a civility from a label or on a model. Refusals are results by code of module 12.
#pragma once
#include "core/ResultatParCode.h"
#include "database/OrdresTable.h"
#include "model/eleves/WinCivilite.h"

constexpr std::int32_t ModuleCivilite = 12;
constexpr std::int32_t CodeCreationArticlesParDefaut = 7;

// The rules of the generic orders of the table (module 12; a label already held gives 39). A deletion
// resets what names the civility to the blank civility (EnregistrerReglesDependantsReferentiels); a
// built-in civility is not deleted (40).
std::shared_ptr<const TReglesOrdresTable> ReglesOrdresCivilite();
TOrdresTable<TArticleCivilite> OrdresCivilite(TNetCivilite& table);

// 39 with the holder when the label is held (letter case ignored); 5 when the table refuses.
std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerCiviliteSurModele(TNetCivilite& table, const TArticleCivilite& modele, std::uint8_t mode);
// Its wrapper (mode 0): the failure added to Cumul; true when created and made current.
bool CreerCiviliteSurModele(TNetCivilite& table, const TArticleCivilite& Modele, IResultatParCode& Cumul);

class TOrdreCreerCivilite : public TOrdreDBReseauCreation {
public:
    // The label is cut to 5 characters.
    TOrdreCreerCivilite(TNetCivilite& table, const QString& libelle, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleCivilite; }
    void RendreArticleCreeCourant() override;
    void SetLibelle(const QString& libelle) { libelle_ = libelle.left(5); }

protected:
    IResultat Traiter() override;

private:
    TNetCivilite& table_;
    QString libelle_;
};

// The five built-in civilities, in code order, each unless present (by its code, else by its label):
// a label already held by another civility is not created again. Failures are gathered under code 7.
class TOrdreCreerCivilitesParDefaut : public TOrdreDBReseauModal {
public:
    TOrdreCreerCivilitesParDefaut(TNetCivilite& table, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleCivilite; }

protected:
    IResultat Traiter() override;

private:
    TNetCivilite& table_;
};
