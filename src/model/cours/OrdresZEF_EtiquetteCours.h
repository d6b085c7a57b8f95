// The orders of the course labels (WinEtiquetteCours.h): the generic orders of the table with its rules
// (a label of the same text, case ignored, refuses a creation with 39; a built-in label refuses a change
// of its text or code with 8 and a deletion with 40 unless forced; a refused write answers 4, a refused
// creation 5, a refused deletion 9), and the creation of the built-in labels. Results carry module 161
// and the label's record number.
#pragma once
#include "database/OrdresTable.h"
#include "model/cours/WinEtiquetteCours.h"

#include <QtCore/QString>
#include <cstdint>
#include <memory>

// The rules of the table's generic orders; Forcer: a built-in label may be deleted.
std::shared_ptr<const TReglesOrdresTable> ReglesOrdresEtiquetteCours(bool Forcer = false);
TOrdresTable<TArticleEtiquetteCours> OrdresEtiquetteCours(TNetEtiquetteCours& Table, bool Forcer = false);

// Creates the missing built-in labels (a label holding the text, case ignored, counts) in table order,
// the study-hall label only when study halls are on; each failure is gathered under (161, 7, -1).
class TOrdreCreerEtiquetteCoursParDefaut : public TOrdreDBReseauModal {
public:
    TOrdreCreerEtiquetteCoursParDefaut(TNetEtiquetteCours& Table, std::uint8_t Mode);
    std::int32_t ModuleErreurs() const override { return ModuleEtiquetteCours; }

protected:
    IResultat Traiter() override;

private:
    TNetEtiquetteCours& table_;
};

// The record as a model (its Ident ignored): 39 when the text is held, 5 when the table refuses.
std::unique_ptr<TOrdreCreerArticleSurModele> OrdreCreerEtiquetteCoursSurModele(TNetEtiquetteCours& Table,
                                                                               const TArticleEtiquetteCours& Article,
                                                                               std::uint8_t Mode);
// A label of that text (first 40 characters) and an empty code.
std::unique_ptr<TOrdreCreerArticleSurModele> OrdreCreerEtiquetteCours(TNetEtiquetteCours& Table,
                                                                      const QString& Libelle, std::uint8_t Mode);
// On the table's current record.
std::unique_ptr<TOrdreSupprimerArticle> OrdreSupprimerEtiquetteCours(TNetEtiquetteCours& Table,
                                                                     bool ForcerSiParDefaut, std::uint8_t Mode);
// First 40 characters / first 2 characters.
std::unique_ptr<TOrdreDBReseauUnitaire> OrdreModifierLibelleEtiquetteCours(TNetEtiquetteCours& Table,
                                                                           const QString& Libelle, std::uint8_t Mode);
std::unique_ptr<TOrdreDBReseauUnitaire> OrdreModifierCodeEtiquetteCours(TNetEtiquetteCours& Table,
                                                                        const QString& Code, std::uint8_t Mode);

// Wrappers on the current base slot (mode 0): true on success, the failure added to Resultat otherwise.
// The creations make the new label current; the "courante" forms act on the current label; the forms
// with a number answer (161, 3, Numero) when it does not exist, the cursor given back.
bool CreerEtiquetteCoursSurModele(const TArticleEtiquetteCours& Article, IResultatParCode& Resultat);
bool CreerEtiquetteCours(const QString& Libelle, IResultatParCode& Resultat);
bool SupprimerEtiquetteCoursCourante(bool ForcerSiParDefaut, IResultatParCode& Resultat);
bool ModifierLibelleEtiquetteCoursCourante(const QString& Libelle, IResultatParCode& Resultat);
bool ModifierCodeEtiquetteCoursCourante(const QString& Code, IResultatParCode& Resultat);
bool ModifierLibelleEtiquetteCours(std::uint32_t Numero, const QString& Libelle, IResultatParCode& Resultat);
bool ModifierCodeEtiquetteCours(std::uint32_t Numero, const QString& Code, IResultatParCode& Resultat);
