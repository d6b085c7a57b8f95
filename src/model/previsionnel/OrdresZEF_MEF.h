// The orders of the MEF table: creation on a model or from its codes and labels, deletion (one MEF or an
// array), and the changes of long label, level, national MEF, head-counts and codes. Refusals are
// results by code of module 51.
#pragma once
#include "database/OrdresTable.h"
#include "model/previsionnel/WinMEF.h"

#include <functional>
#include <vector>

constexpr std::int32_t ModuleMEF = 51;
constexpr std::int32_t CodeMEFGEPInexistante = 90;

// Creation on a model: 37 for a non-zero level that is not live, 90 for a non-zero national MEF that is
// not live, then 39 (the holder) when the pair (Code, Code2) is held, 5 when the table refuses.
// Changes: 11 for a level or national MEF naming no record; a change of Code or Code2 gives 39 (the
// holder, the MEF itself included) when the new pair is held.
std::shared_ptr<const TReglesOrdresTable> ReglesOrdresMEF();
TOrdresTable<TArticleMEF> OrdresMEF(TNetMEF& table);

std::unique_ptr<TOrdreCreerArticleSurModele> OrdreCreerMEFSurModele(TNetMEF& table, const TArticleMEF& modele,
                                                                    std::uint8_t mode);
// A new record (InitialiserMEF) with these values, texts cut to their fields, created on a model.
std::unique_ptr<TOrdreCreerArticleSurModele> OrdreCreerMEF(TNetMEF& table, const QString& code,
                                                           const QString& code2, const QString& libelle,
                                                           const QString& libelleLong, bool creationManuelle,
                                                           std::uint8_t mode);

// Does nothing: the table has no default record.
class TOrdreCreerMEFsParDefaut : public TOrdreDBReseauModal {
public:
    TOrdreCreerMEFsParDefaut(TNetMEF& table, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleMEF; }

protected:
    IResultat Traiter() override { return {}; }
};

// What points to a MEF from other tables (students of each year kind, class-MEF, subject-MEF and
// forecast class-MEF relations) is released by its own module before the MEF is deleted: each
// registers its rules for "MEF" (database/RegistreDependants.h).

// ---- Operations on the table of the current base slot (mode 0; the failure into `resultat`) ----

// The created record becomes current; true only when it can be read.
bool CreerMEFSurModele(const TArticleMEF& modele, IResultat* resultat = nullptr);
bool CreerMEF(const QString& code, const QString& code2, const QString& libelle, const QString& libelleLong,
              bool creationManuelle, IResultat* resultat = nullptr);
// On the current record.
bool SupprimerMEF(IResultat* resultat = nullptr);
bool SupprimerTableauDeMEFs(const std::vector<std::uint32_t>& numeros, IResultat* resultat = nullptr);
bool ModifierLibelleLongMEF(const QString& libelleLong, IResultat* resultat = nullptr);
bool ModifierNiveauMEF(std::uint32_t niveau, IResultat* resultat = nullptr);
bool ModifierMEFGEPMEF(std::uint32_t mefGEP, IResultat* resultat = nullptr);
bool ModifierEffectifParClasseMEF(std::uint32_t effectif, IResultat* resultat = nullptr);
bool ModifierEffectifMEFMEF(std::uint32_t effectif, IResultat* resultat = nullptr);
bool ModifierCodeMEF(const QString& code, IResultat* resultat = nullptr);
bool ModifierCode2MEF(const QString& code2, IResultat* resultat = nullptr);
// The same on record `numero`; code 3 when it is missing.
bool ModifierLibelleLongMEFDe(std::uint32_t numero, const QString& libelleLong,
                              IResultat* resultat = nullptr);
bool ModifierEffectifMEFMEFDe(std::uint32_t numero, std::uint32_t effectif, IResultat* resultat = nullptr);
bool ModifierCodeMEFDe(std::uint32_t numero, const QString& code, IResultat* resultat = nullptr);
bool ModifierCode2MEFDe(std::uint32_t numero, const QString& code2, IResultat* resultat = nullptr);
