// The orders of the table RESPONSABLEGEP: creation on a model, whole-record change on a model, deletion
// (one record, an array, the whole table), the changes of single fields and of references (one record or
// an array). Refusals are results by code of module 135.
#pragma once
#include "database/OrdresTable.h"
#include "model/eleves/WinResponsableGEP.h"

constexpr std::int32_t ModuleResponsableGEP = 135;
constexpr std::int32_t CodeCiviliteInexistante = 62;
constexpr std::int32_t CodeSituationInexistante = 68;
constexpr std::int32_t CodeProfessionInexistante = 69;
constexpr std::int32_t CodePaysInexistant = 71;

// Creation on a model: 71 / 69 / 68 for a non-zero country / profession / situation that is not live,
// 62 for a civility that is not live (0 included), 39 (the holder) when the key is held, 5 when the
// table refuses. Field changes: 11 for a non-zero reference naming no record (0 is accepted, for the
// civility too). Deleting a responsible first clears it from the student-responsible links (second
// responsibles, then first ones).
std::shared_ptr<const TReglesOrdresTable> ReglesOrdresResponsableGEP();
TOrdresTable<TArticleResponsableGEP> OrdresResponsableGEP(TNetResponsableGEP& table);
std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerResponsableGEPSurModele(TNetResponsableGEP& table, const TArticleResponsableGEP& modele,
                                  std::uint8_t mode);

// Replaces the target's whole record by the model, its Ident kept: the reference checks of the
// creation, 3 for a missing target, 4 when the table refuses (a key held by another record included).
class TOrdreModifierResponsableGEPSurModele : public TOrdreDBReseauUnitaire {
public:
    TOrdreModifierResponsableGEPSurModele(TNetResponsableGEP& table, const TArticleResponsableGEP& modele,
                                          std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleResponsableGEP; }

protected:
    IResultat Traiter() override;

private:
    TNetResponsableGEP& table_;
    TArticleResponsableGEP modele_;
};

// Does nothing: the table has no default record.
class TOrdreCreerResponsablesGEPParDefaut : public TOrdreDBReseauModal {
public:
    TOrdreCreerResponsablesGEPParDefaut(TNetResponsableGEP& table, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleResponsableGEP; }

protected:
    IResultat Traiter() override { return {}; }
};

// Every record, in creation order, through the array deletion run in the same mode.
class TOrdreSupprimerTousLesResponsablesGEP : public TOrdreDBReseauModal {
public:
    TOrdreSupprimerTousLesResponsablesGEP(TNetResponsableGEP& table, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleResponsableGEP; }

protected:
    IResultat Traiter() override;

private:
    TNetResponsableGEP& table_;
};

// ---- Operations on the table of the current base slot (mode 0; the failure into `resultat`) ----

// The created record becomes current; true only when it can be read.
bool CreerResponsableGEPSurModele(const TArticleResponsableGEP& modele, IResultat* resultat = nullptr);
// On the current record.
bool ModifierResponsableGEPSurModele(const TArticleResponsableGEP& modele, IResultat* resultat = nullptr);
bool SupprimerResponsableGEPCourant(bool forcer, IResultat* resultat = nullptr);
// Record `numero` (current record kept); code 3 when it is missing.
bool SupprimerResponsableGEP(std::uint32_t numero, bool forcer, IResultat* resultat = nullptr);
bool SupprimerTousLesResponsablesGEP(IResultat* resultat = nullptr);
bool ModifierCiviliteResponsableGEP(std::uint32_t civilite, IResultat* resultat = nullptr);
bool ModifierCiviliteDeResponsableGEP(std::uint32_t numero, std::uint32_t civilite,
                                      IResultat* resultat = nullptr);
bool ModifierPaysResponsableGEP(std::uint32_t pays, IResultat* resultat = nullptr);
bool ModifierSituationResponsableGEP(std::uint32_t situation, IResultat* resultat = nullptr);
bool ModifierProfessionResponsableGEP(std::uint32_t profession, IResultat* resultat = nullptr);
bool ModifierIdPrvResponsableGEP(std::int32_t idPrv, IResultat* resultat = nullptr);
bool ModifierAvecSMSResponsableGEP(bool valeur, IResultat* resultat = nullptr);
bool ModifierAdressePriveeResponsableGEP(bool valeur, IResultat* resultat = nullptr);
// Texts are cut to their fields.
bool ModifierAdresse1ResponsableGEP(const QString& valeur, IResultat* resultat = nullptr);
bool ModifierAdresse2ResponsableGEP(const QString& valeur, IResultat* resultat = nullptr);
bool ModifierAdresse3ResponsableGEP(const QString& valeur, IResultat* resultat = nullptr);
bool ModifierAdresse4ResponsableGEP(const QString& valeur, IResultat* resultat = nullptr);
bool ModifierCodePostalResponsableGEP(const QString& valeur, IResultat* resultat = nullptr);
bool ModifierVilleResponsableGEP(const QString& valeur, IResultat* resultat = nullptr);
bool ModifierDepartementResponsableGEP(const QString& valeur, IResultat* resultat = nullptr);
bool ModifierEMailResponsableGEP(const QString& valeur, IResultat* resultat = nullptr);
bool ModifierTelephoneResponsableGEP(const QString& valeur, IResultat* resultat = nullptr);
bool ModifierTelephonePortableResponsableGEP(const QString& valeur, IResultat* resultat = nullptr);
bool ModifierAutreTelephoneResponsableGEP(const QString& valeur, IResultat* resultat = nullptr);

// The GEP responsibles' rules of dependants (database/RegistreDependants.h): a deleted situation,
// profession or country leaves no GEP responsible naming it (after the responsibles' own). Idempotent.
void EnregistrerReglesDependantsResponsableGEP();
