// The orders of the table RESPONSABLESELEVEGEP: creation on a model or from an ERE number, deletion
// (one record, an array, the whole table) and the changes of the two responsibles and the two kinships,
// on one record or an array. Refusals are results by code of module 137.
#pragma once
#include "database/OrdresTable.h"
#include "model/eleves/WinResponsablesEleveGEP.h"

#include <functional>
#include <vector>

constexpr std::int32_t ModuleResponsablesEleveGEP = 137;
constexpr std::int32_t CodeLienParenteInexistant = 70;
constexpr std::int32_t CodeResponsableGEP1Inexistant = 94;
constexpr std::int32_t CodeResponsableGEP2Inexistant = 95;

// Creation on a model: 94 / 95 for a non-zero first / second responsible that is not live, 70 for a
// non-zero kinship that is not live, 39 (the holder) for an ERE number already held, 5 when the table
// refuses. Changes: 11 for a reference naming no record.
std::shared_ptr<const TReglesOrdresTable> ReglesOrdresResponsablesEleveGEP();
TOrdresTable<TArticleResponsablesEleveGEP> OrdresResponsablesEleveGEP(TNetResponsablesEleveGEP& table);

std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerResponsablesEleveGEPSurModele(TNetResponsablesEleveGEP& table,
                                        const TArticleResponsablesEleveGEP& modele, std::uint8_t mode);
// A new record (defaults, NumeroEREGEP := the argument) created on a model.
std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerResponsablesEleveGEP(TNetResponsablesEleveGEP& table, std::int32_t numeroEREGEP, std::uint8_t mode);

// Does nothing: the table has no default record.
class TOrdreCreerResponsablesElevesGEPParDefaut : public TOrdreDBReseauModal {
public:
    TOrdreCreerResponsablesElevesGEPParDefaut(TNetResponsablesEleveGEP& table, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleResponsablesEleveGEP; }

protected:
    IResultat Traiter() override { return {}; }
};

// Every record, in creation order, through the array deletion run in the same mode.
class TOrdreSupprimerTousLesResponsablesElevesGEP : public TOrdreDBReseauModal {
public:
    TOrdreSupprimerTousLesResponsablesElevesGEP(TNetResponsablesEleveGEP& table, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleResponsablesEleveGEP; }

protected:
    IResultat Traiter() override;

private:
    TNetResponsablesEleveGEP& table_;
};

// The pre-term students that point to a record are given none by the rule their module registers for
// "RESPONSABLESELEVEGEP" (database/RegistreDependants.h) before the record is deleted.

// ---- Operations on the table of the current base slot (mode 0; the failure into `resultat`) ----

// The created record becomes current; true only when it can be read.
bool CreerResponsablesEleveGEPSurModele(const TArticleResponsablesEleveGEP& modele,
                                        IResultat* resultat = nullptr);
bool CreerResponsablesEleveGEP(std::int32_t numeroEREGEP, IResultat* resultat = nullptr);
// On the current record (Forcer changes nothing: no record is protected).
bool SupprimerResponsablesEleveGEPCourant(bool forcer, IResultat* resultat = nullptr);
bool SupprimerTousLesResponsablesElevesGEP(IResultat* resultat = nullptr);
bool ModifierResponsableGEP1ResponsablesEleveGEP(std::uint32_t responsableGEP, IResultat* resultat = nullptr);
bool ModifierResponsableGEP2ResponsablesEleveGEP(std::uint32_t responsableGEP, IResultat* resultat = nullptr);
bool ModifierLienParente1ResponsablesEleveGEP(std::uint32_t lienParente, IResultat* resultat = nullptr);
bool ModifierLienParente2ResponsablesEleveGEP(std::uint32_t lienParente, IResultat* resultat = nullptr);
