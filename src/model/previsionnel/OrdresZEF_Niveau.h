// The orders of the level table that its default records need: create the built-in levels, create a
// level from a label or on a model. Refusals are results by code of module 61.
#pragma once
#include "database/OrdresTable.h"
#include "model/previsionnel/WinNiveau.h"

constexpr std::int32_t ModuleNiveau = 61;

// A deletion detaches what names the level (EnregistrerReglesDependantsReferentiels); a built-in level
// is not deleted (40).
std::shared_ptr<const TReglesOrdresTable> ReglesOrdresNiveau();
TOrdresTable<TArticleNiveau> OrdresNiveau(TNetNiveau& table);
// 39 with the holder when the label is held (letter case ignored); 5 when the table refuses.
std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerNiveauSurModele(TNetNiveau& table, const TArticleNiveau& modele, std::uint8_t mode);

class TOrdreCreerNiveau : public TOrdreDBReseauCreation {
public:
    // The label is cut to 10 characters.
    TOrdreCreerNiveau(TNetNiveau& table, const QString& libelle, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleNiveau; }
    void RendreArticleCreeCourant() override;
    void SetLibelle(const QString& libelle) { libelle_ = libelle.left(10); }

protected:
    IResultat Traiter() override;

private:
    TNetNiveau& table_;
    QString libelle_;
};

// The built-in levels 1 to 7, each unless present (by its key number, else by its label); a key without
// text makes no level. Failures are gathered under code 7.
class TOrdreCreerNiveauxParDefaut : public TOrdreDBReseauModal {
public:
    TOrdreCreerNiveauxParDefaut(TNetNiveau& table, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleNiveau; }

protected:
    IResultat Traiter() override;

private:
    TNetNiveau& table_;
};
