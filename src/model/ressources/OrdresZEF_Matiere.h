// The orders of the subject table that its default records and its verifiers need: create the blank
// subject, create a subject from a code and a label or on a model, change the code, the label or the
// discipline of a subject, delete a subject. Refusals are results by code of module 49.
#pragma once
#include "database/OrdresTable.h"
#include "model/ressources/WinMatiere.h"

constexpr std::int32_t ModuleMatiere = 49;
constexpr std::int32_t CodeDisciplineInexistante = 35;

// Creation: 35 when the model's discipline is not live, then 39 for a (label, code) pair already held
// (letter case ignored). Changes: 8 for the blank subject; a discipline change to a discipline that is
// not live: 11. Deletion: 40 for the blank subject.
std::shared_ptr<const TReglesOrdresTable> ReglesOrdresMatiere();
TOrdresTable<TArticleMatiere> OrdresMatiere(TNetMatiere& table);
std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerMatiereSurModele(TNetMatiere& table, const TArticleMatiere& modele, std::uint8_t mode);
// On the table's current record.
std::unique_ptr<TOrdreDBReseauUnitaire>
OrdreModifierDisciplineMatiere(TNetMatiere& table, std::uint32_t discipline, std::uint8_t mode);

class TOrdreCreerMatiere : public TOrdreDBReseauCreation {
public:
    // The code is cut to 6 characters, the label to 30.
    TOrdreCreerMatiere(TNetMatiere& table, const QString& code, const QString& libelle, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleMatiere; }
    void RendreArticleCreeCourant() override;

protected:
    IResultat Traiter() override;

private:
    TNetMatiere& table_;
    QString code_;
    QString libelle_;
};

// The blank subject when no subject has an empty code and an empty label; its failure is gathered under
// code 7.
class TOrdreCreerMatieresParDefaut : public TOrdreDBReseauModal {
public:
    TOrdreCreerMatieresParDefaut(TNetMatiere& table, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleMatiere; }

protected:
    IResultat Traiter() override;

private:
    TNetMatiere& table_;
};
