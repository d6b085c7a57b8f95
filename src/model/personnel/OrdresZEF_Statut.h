// The orders of the status table that its default records need: create the built-in statuses, create a
// status from its fields or on a model. Refusals are results by code of module 152.
#pragma once
#include "core/ResultatParCode.h"
#include "database/OrdresTable.h"
#include "model/personnel/WinStatut.h"

constexpr std::int32_t ModuleStatut = 152;

// Deletion: 40 for a built-in row unless forced; the teachers holding the status get the default
// definitive one. A built-in row keeps its label and kind (8). A label held by another row: 4.
std::shared_ptr<const TReglesOrdresTable> ReglesOrdresStatut();
std::shared_ptr<const TReglesOrdresTable> ReglesOrdresStatut(bool forcerSiParDefaut);
TOrdresTable<TArticleStatut> OrdresStatut(TNetStatut& table);
// 39 with the holder when the label is held (letter case ignored); 5 when the table refuses.
std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerStatutSurModele(TNetStatut& table, const TArticleStatut& modele, std::uint8_t mode);

// Wrappers (mode 0): the failure added to Resultat. A created status becomes current; the kind change
// acts on the current status.
bool CreerStatut(TNetStatut& table, const QString& libelle, std::int32_t statut, bool defaut,
                 IResultatParCode& Resultat);
bool ModifierStatutStatutCourant(TNetStatut& table, std::uint8_t statut, IResultatParCode& Resultat);

class TOrdreCreerStatut : public TOrdreDBReseauCreation {
public:
    // The label is cut to 50 characters; the low byte of `statut` is kept.
    TOrdreCreerStatut(TNetStatut& table, const QString& libelle, std::int32_t statut, bool defaut,
                      std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleStatut; }
    void RendreArticleCreeCourant() override;
    void SetLibelle(const QString& libelle) { libelle_ = libelle.left(50); }
    void SetStatut(std::int32_t statut) { statut_ = statut; }
    void SetDefaut(bool defaut) { defaut_ = defaut; }

protected:
    IResultat Traiter() override;

private:
    TNetStatut& table_;
    QString libelle_;
    std::int32_t statut_;
    bool defaut_;
};

// The built-in definitive then provisional status. One is present when a flagged row of its kind exists
// or, as in older bases, a row holds its label (letter case ignored). Failures are gathered under code 7.
class TOrdreCreerStatutsParDefaut : public TOrdreDBReseauModal {
public:
    TOrdreCreerStatutsParDefaut(TNetStatut& table, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleStatut; }

protected:
    IResultat Traiter() override;

private:
    TNetStatut& table_;
};
