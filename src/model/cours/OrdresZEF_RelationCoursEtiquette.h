// The orders of the course labels by week (WinRelationCoursEtiquette.h). Results carry module 162 and the
// record concerned; mode 1 checks only and writes nothing.
//   creation from a model: 32 when the course is not a live course, 106 when the label is not a live
//     label, 39 (with that record) when the triple (course, label, week) exists, 5 when the table refuses;
//   creation from (course, label, week): the course and the label travel as their Idents; one that has
//     none, or cannot be found again, answers 11 (record -1); else a creation from the model, same mode;
//   deletion: 3 when the record does not exist, 9 when refused (no record is built-in: the force flag
//     changes nothing);
//   deletion of an array: in mode 2 the array is checked first; failures cumulated under 9.
#pragma once
#include "database/OrdresTable.h"
#include "model/cours/WinRelationCoursEtiquette.h"

#include <cstdint>
#include <memory>

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresRelationCoursEtiquette();

// Does nothing and succeeds: there are no built-in records.
class TOrdreCreerRelationsCoursEtiquetteParDefaut : public TOrdreDBReseauModal {
public:
    TOrdreCreerRelationsCoursEtiquetteParDefaut(TNetRelationCoursEtiquette& Table, std::uint8_t Mode);
    std::int32_t ModuleErreurs() const override { return ModuleRelationCoursEtiquette; }

protected:
    IResultat Traiter() override { return {}; }
};

class TOrdreCreerRelationCoursEtiquetteSurModele : public TOrdreCreerArticleSurModele {
public:
    TOrdreCreerRelationCoursEtiquetteSurModele(TNetRelationCoursEtiquette& Table,
                                               const TArticleRelationCoursEtiquette& Article,
                                               std::uint8_t Mode);
};

class TOrdreCreerRelationCoursEtiquette : public TOrdreDBReseauCreation {
public:
    TOrdreCreerRelationCoursEtiquette(TNetRelationCoursEtiquette& Table, std::uint32_t NumeroCours,
                                      std::uint32_t NumeroEtiquette, std::uint32_t Semaine,
                                      std::uint8_t Mode);
    std::int32_t ModuleErreurs() const override { return ModuleRelationCoursEtiquette; }

    std::uint32_t Semaine;

protected:
    IResultat Traiter() override;

private:
    TNetRelationCoursEtiquette& table_;
    // As the request carries them.
    std::uint32_t identCours_ = 0;
    std::uint32_t identEtiquette_ = 0;
    bool echec_ = false;
};

// On the table's current record (or the record given with SetArticle).
class TOrdreSupprimerRelationCoursEtiquette : public TOrdreSupprimerArticle {
public:
    TOrdreSupprimerRelationCoursEtiquette(TNetRelationCoursEtiquette& Table, bool ForcerSiParDefaut,
                                          std::uint8_t Mode);
    bool ForcerSiParDefaut;
};

class TOrdreSupprimerTableauDeRelationsCoursEtiquette : public TOrdreTableauUnitaire {
public:
    TOrdreSupprimerTableauDeRelationsCoursEtiquette(TArrayOfNumero* Articles,
                                                    TNetRelationCoursEtiquette& Table, std::uint8_t Mode);
};
