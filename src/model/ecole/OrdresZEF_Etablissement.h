// The orders of the establishment table. The record-valued orders, the creations, the deletion and the
// kind change carry their own treatment; the other field changes are the generic field orders of the
// table (module 33), built by the factories below. Refusals are results by code of module 33.
#pragma once
#include "database/OrdresTable.h"
#include "model/ecole/WinEtablissement.h"

#include <memory>

constexpr std::int32_t ModuleEtablissement = 33;

// The rules of the generic orders of the table (module 33, no rule of its own).
std::shared_ptr<const TReglesOrdresTable> ReglesOrdresEtablissement();

class TOrdreCreerEtablissementsParDefaut : public TOrdreDBReseauModal {
public:
    TOrdreCreerEtablissementsParDefaut(TNetEtablissement& table, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleEtablissement; }

protected:
    IResultat Traiter() override;

private:
    TNetEtablissement& table_;
};

class TOrdreCreerEtablissementSurModele : public TOrdreDBReseauCreation {
public:
    TOrdreCreerEtablissementSurModele(TNetEtablissement& table, const TArticleEtablissement& modele,
                                      std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleEtablissement; }

protected:
    IResultat Traiter() override;

private:
    TNetEtablissement& table_;
    TArticleEtablissement modele_;
};

class TOrdreCreerEtablissement : public TOrdreDBReseauCreation {
public:
    TOrdreCreerEtablissement(TNetEtablissement& table, std::uint32_t rang, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleEtablissement; }

protected:
    IResultat Traiter() override;

private:
    TNetEtablissement& table_;
    std::uint32_t rang_;
};

// On the table's current record.
class TOrdreSupprimerEtablissement : public TOrdreDBReseauUnitaire {
public:
    TOrdreSupprimerEtablissement(TNetEtablissement& table, bool forcerSiParDefaut, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleEtablissement; }

protected:
    IResultat Traiter() override;

private:
    TNetEtablissement& table_;
    bool forcer_;
};

// On the table's current record: every field of the model but the ident.
class TOrdreModifierEtablissementSurModele : public TOrdreDBReseauUnitaire {
public:
    TOrdreModifierEtablissementSurModele(TNetEtablissement& table, const TArticleEtablissement& modele,
                                         std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleEtablissement; }

protected:
    IResultat Traiter() override;

private:
    TNetEtablissement& table_;
    TArticleEtablissement modele_;
};

// On the table's current record. `genre`: a kind record number, 0 for none; a kind that does not
// exist is refused with code 11 before anything else.
class TOrdreModifierGenreEtablissementEtablissement : public TOrdreDBReseauUnitaire {
public:
    TOrdreModifierGenreEtablissementEtablissement(TNetEtablissement& table, std::uint32_t genre,
                                                  std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleEtablissement; }

protected:
    IResultat Traiter() override;

private:
    TNetEtablissement& table_;
    std::uint32_t genre_;
};

// ---- Generic field orders (on the table's current record; strings cut to the field's length) ----
using TOrdreEtablissement = std::unique_ptr<TOrdreDBReseauUnitaire>;
using TOrdreTableauEtablissements = std::unique_ptr<TOrdreDBReseauTableau>;
TOrdreEtablissement OrdreModifierNomEtablissement(TNetEtablissement& t, const QString& nom,
                                                  std::uint8_t mode);
TOrdreEtablissement OrdreModifierRangEtablissementEtablissement(TNetEtablissement& t, std::int32_t rang,
                                                                std::uint8_t mode);
TOrdreEtablissement OrdreModifierAdresseEtablissement(TNetEtablissement& t, const QString& adresse,
                                                      std::uint8_t mode);
TOrdreEtablissement OrdreModifierNumeroRNEEtablissement(TNetEtablissement& t, const QString& rne,
                                                        std::uint8_t mode);
TOrdreEtablissement OrdreModifierCPEtablissement(TNetEtablissement& t, const QString& cp, std::uint8_t mode);
TOrdreEtablissement OrdreModifierVilleEtablissement(TNetEtablissement& t, const QString& ville,
                                                    std::uint8_t mode);
TOrdreEtablissement OrdreModifierAcademieEtablissement(TNetEtablissement& t, const QString& academie,
                                                       std::uint8_t mode);
TOrdreEtablissement OrdreModifierDepartementEtablissement(TNetEtablissement& t, const QString& departement,
                                                          std::uint8_t mode);
TOrdreEtablissement OrdreModifierTelSecretariatEtablissement(TNetEtablissement& t, const QString& tel,
                                                             std::uint8_t mode);
TOrdreEtablissement OrdreModifierTelScolariteEtablissement(TNetEtablissement& t, const QString& tel,
                                                           std::uint8_t mode);
TOrdreEtablissement OrdreModifierFaxEtablissement(TNetEtablissement& t, const QString& fax,
                                                  std::uint8_t mode);
TOrdreEtablissement OrdreModifierDateFichiersGEPEtablissement(TNetEtablissement& t, double date,
                                                              std::uint8_t mode);
TOrdreEtablissement OrdreModifierAnneeScolaireSTSEtablissement(TNetEtablissement& t, std::int32_t annee,
                                                               std::uint8_t mode);
// Only the low byte of `origine` is kept.
TOrdreEtablissement OrdreModifierOrigineConstructionEtablissement(TNetEtablissement& t, std::int32_t origine,
                                                                  std::uint8_t mode);
TOrdreEtablissement OrdreModifierCheminExportTaliSenEtablissement(TNetEtablissement& t, const QString& chemin,
                                                                  std::uint8_t mode);
// Array forms: the caller keeps the array, which ends holding the records that were not changed.
TOrdreTableauEtablissements OrdreModifierGenreEtablissementTableauEtablissements(TNetEtablissement& t,
                                                                                 TArrayOfNumero* numeros,
                                                                                 std::uint32_t genre,
                                                                                 std::uint8_t mode);
TOrdreTableauEtablissements OrdreModifierOrigineConstructionTableauEtablissements(TNetEtablissement& t,
                                                                                  TArrayOfNumero* numeros,
                                                                                  std::int32_t origine,
                                                                                  std::uint8_t mode);

// ---- Convenience routines on the table of the current base slot (mode 0) ----
// Each answers whether the order succeeded, the failure going to `erreur` when given. The forms on a
// record Numero keep the cursor and answer code 3 with Numero when it does not exist.
bool CreerEtablissementSurModele(const TArticleEtablissement& modele, IResultatParCode* erreur = nullptr);
bool CreerEtablissement(std::uint32_t rang, IResultatParCode* erreur = nullptr);
bool SupprimerEtablissement(bool forcerSiParDefaut, IResultatParCode* erreur = nullptr);
bool ModifierEtablissementSurModele(const TArticleEtablissement& modele, IResultatParCode* erreur = nullptr);
bool ModifierNomEtablissement(const QString& nom, IResultatParCode* erreur = nullptr);
bool ModifierRangEtablissement(std::int32_t rang, IResultatParCode* erreur = nullptr);
bool ModifierRangDEtablissement(std::uint32_t numero, std::int32_t rang, IResultatParCode* erreur = nullptr);
bool ModifierAdresseEtablissement(const QString& adresse, IResultatParCode* erreur = nullptr);
bool ModifierGenreEtablissement(std::uint32_t genre, IResultatParCode* erreur = nullptr);
bool ModifierGenreDEtablissement(std::uint32_t numero, std::uint32_t genre,
                                 IResultatParCode* erreur = nullptr);
bool ModifierNumeroRNEEtablissement(const QString& rne, IResultatParCode* erreur = nullptr);
bool ModifierNumeroRNEDEtablissement(std::uint32_t numero, const QString& rne,
                                     IResultatParCode* erreur = nullptr);
bool ModifierCPEtablissement(const QString& cp, IResultatParCode* erreur = nullptr);
bool ModifierVilleEtablissement(const QString& ville, IResultatParCode* erreur = nullptr);
bool ModifierAcademieEtablissement(const QString& academie, IResultatParCode* erreur = nullptr);
// Runs no order and answers true when the stored value is already the same, byte for byte.
bool ModifierAcademieDEtablissement(std::uint32_t numero, const QString& academie,
                                    IResultatParCode* erreur = nullptr);
bool ModifierDepartementEtablissement(const QString& departement, IResultatParCode* erreur = nullptr);
bool ModifierDepartementDEtablissement(std::uint32_t numero, const QString& departement,
                                       IResultatParCode* erreur = nullptr);
bool ModifierTelSecretariatEtablissement(const QString& tel, IResultatParCode* erreur = nullptr);
bool ModifierTelScolariteEtablissement(const QString& tel, IResultatParCode* erreur = nullptr);
bool ModifierFaxEtablissement(const QString& fax, IResultatParCode* erreur = nullptr);
bool ModifierDateFichiersGEPEtablissement(double date, IResultatParCode* erreur = nullptr);
bool ModifierDateFichiersGEPDEtablissement(std::uint32_t numero, double date,
                                           IResultatParCode* erreur = nullptr);
bool ModifierAnneeScolaireSTSEtablissement(std::int32_t annee, IResultatParCode* erreur = nullptr);
bool ModifierOrigineConstructionEtablissement(std::int32_t origine, IResultatParCode* erreur = nullptr);
bool ModifierOrigineConstructionDEtablissement(std::uint32_t numero, std::int32_t origine,
                                               IResultatParCode* erreur = nullptr);
bool ModifierCheminExportTaliSenEtablissement(const QString& chemin, IResultatParCode* erreur = nullptr);
// Every establishment, in ident order (1 after a GEP import, 2 after an STS-WEB import).
bool ModifierOrigineConstructionDeTousLesEtablissements(std::int32_t origine,
                                                        IResultatParCode* erreur = nullptr);
