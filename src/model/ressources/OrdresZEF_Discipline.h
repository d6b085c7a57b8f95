// The orders of the discipline table that its default records and its verifier need: create the blank
// discipline, create a discipline from a name or on a model, set the pre-term discipline, delete a
// discipline. Refusals are results by code of module 25.
#pragma once
#include "database/OrdresTable.h"
#include "model/ressources/WinDiscipline.h"

constexpr std::int32_t ModuleDiscipline = 25;
constexpr std::int32_t CodeDisciplineGEPInexistante = 86;

// Creation: 86 for a non-zero pre-term discipline that is not live, then 39 for a name already held
// (letter case ignored). Deletion: 40 for the blank discipline.
std::shared_ptr<const TReglesOrdresTable> ReglesOrdresDiscipline();
TOrdresTable<TArticleDiscipline> OrdresDiscipline(TNetDiscipline& table);
std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerDisciplineSurModele(TNetDiscipline& table, const TArticleDiscipline& modele, std::uint8_t mode);
// On the table's current record: 11 for a non-zero value that is not a live pre-term discipline.
std::unique_ptr<TOrdreDBReseauUnitaire>
OrdreModifierDisciplineGEPDiscipline(TNetDiscipline& table, std::uint32_t disciplineGEP, std::uint8_t mode);

class TOrdreCreerDiscipline : public TOrdreDBReseauCreation {
public:
    // The name is cut to 8 characters.
    TOrdreCreerDiscipline(TNetDiscipline& table, const QString& nom, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleDiscipline; }
    void RendreArticleCreeCourant() override;

protected:
    IResultat Traiter() override;

private:
    TNetDiscipline& table_;
    QString nom_;
};

// The blank discipline when no discipline has an empty name; its failure is gathered under code 7.
class TOrdreCreerDisciplinesParDefaut : public TOrdreDBReseauModal {
public:
    TOrdreCreerDisciplinesParDefaut(TNetDiscipline& table, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleDiscipline; }

protected:
    IResultat Traiter() override;

private:
    TNetDiscipline& table_;
};
