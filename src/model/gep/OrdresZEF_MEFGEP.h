// The orders of the table MEFGEP: creation on a model, deletion (one MEF or an array) and the changes of
// matricule, labels, head-count and MEFSTAT4 code (one MEF or an array). No order changes Code or Code2:
// a MEF's key is fixed at its creation. Refusals are results by code of module 52.
#pragma once
#include "database/OrdresTable.h"
#include "model/gep/WinMEFGEP.h"

#include <functional>
#include <vector>

constexpr std::int32_t ModuleMEFGEP = 52;
constexpr std::int32_t CodeMEFStat4Inexistant = 98;

// Creation on a model: 39 (the holder) when the pair (Code, Code2) is held, 5 when the table refuses.
// A change of the MEFSTAT4 code to a non-empty code that no MEFSTAT4 record has: 98.
std::shared_ptr<const TReglesOrdresTable> ReglesOrdresMEFGEP();
TOrdresTable<TArticleMEFGEP> OrdresMEFGEP(TNetMEFGEP& table);
std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerMEFGEPSurModele(TNetMEFGEP& table, const TArticleMEFGEP& modele, std::uint8_t mode);

// Does nothing: the table has no default record.
class TOrdreCreerMEFsGEPParDefaut : public TOrdreDBReseauModal {
public:
    TOrdreCreerMEFsGEPParDefaut(TNetMEFGEP& table, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleMEFGEP; }

protected:
    IResultat Traiter() override { return {}; }
};

// Before a national MEF is deleted, the tables that depend on it (forecast MEF, pre-term students of
// each year kind, division-MEF relations, MEF programme lines) release it by the rules they register
// for "MEFGEP" (database/RegistreDependants.h).

// ---- Operations on the table of the current base slot (mode 0; the failure into `resultat`) ----

// The created record becomes current; true only when it can be read.
bool CreerMEFGEPSurModele(const TArticleMEFGEP& modele, IResultat* resultat = nullptr);
// On the current record.
bool SupprimerMEFGEP(bool forcer, IResultat* resultat = nullptr);
bool SupprimerTableauDeMEFsGEP(const std::vector<std::uint32_t>& numeros, IResultat* resultat = nullptr);
bool ModifierMatriculeMEFGEP(const QString& matricule, IResultat* resultat = nullptr);
bool ModifierLibelleMEFGEP(const QString& libelle, IResultat* resultat = nullptr);
bool ModifierLibelleLongMEFGEP(const QString& libelleLong, IResultat* resultat = nullptr);
bool ModifierEffectifMEFGEP(std::int32_t effectif, IResultat* resultat = nullptr);
bool ModifierCodeMEFStat4MEFGEP(const QString& code, IResultat* resultat = nullptr);
