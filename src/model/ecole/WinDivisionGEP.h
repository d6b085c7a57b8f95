// The table DIVISIONGEP of one base: the divisions (classes) and division parts of the national
// pre-term data, each with its name, head count, main pre-term teacher, establishment and schooling
// contract. The table has no default record.
//
// The links between divisions, their parts and the pre-term groups live in a relation table of the
// pre-term data; what this table needs of it is asked through TServicesDivisionGEP, whose neutral
// answers hold until that module registers its own.
#pragma once
#include "core/ChaineCourte.h"
#include "core/Resultat.h"
#include "core/TableauIndices.h"
#include "core/TableauxTypes.h"
#include "database/OrdresTable.h"
#include "database/TableNet.h"
#include "model/ecole/WinEtablissement.h"

#include <QtCore/QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct TArticleDivisionGEP {
    std::uint32_t Ident;
    TypeChaineCourte16 Nom;
    std::int32_t Effectif;
    bool Partie;                 // a part of a division, not a division
    std::uint32_t ProfesseurGEP; // PROFESSEURGEP, 0 = none
    bool Traite;
    TypeChaineCourte4 ANFF;
    std::uint32_t Etablissement; // ETABLISSEMENT
    std::uint32_t Contrat;       // CONTRAT
};
static_assert(sizeof(TArticleDivisionGEP) == 72);

inline constexpr std::uint32_t TailleArticleFichierDivisionGEP = 66;
constexpr std::int32_t ModuleDivisionGEP = 29;

// Failure codes of the creation checks.
constexpr std::int32_t CodeProfesseurGEPInexistant = 84;
constexpr std::int32_t CodeContratInexistant = 99;

std::shared_ptr<const TDescriptionTable> DescriptionDivisionGEP();

// ---- What the table asks of the pre-term data ----

class TNetDivisionGEP;

struct TServicesDivisionGEP {
    // Whether a division-to-part link names this part; true (nothing deleted) until registered.
    std::function<bool(INetBaseTables&, std::uint32_t partie)> PartieRattachee;
    // The division a part belongs to; 0.
    std::function<std::uint32_t(INetBaseTables&, std::uint32_t partie)> DivisionDePartie;
    // The divisions and parts linked to a pre-term group; none.
    std::function<std::vector<std::uint32_t>(INetBaseTables&, std::uint32_t groupe)> DivisionsDeGroupeGEP;
    // The dump of a pre-term teacher (number, indentation, idents, detail); "".
    std::function<QString(INetBaseTables&, std::uint32_t, int, bool, bool)> DumpProfesseurGEP;
};
// What depends on a division about to be deleted (students' division names, pre-term students, classes
// and class parts, division-MEF links, parts and part links, group links, pre-term services) is removed
// or updated by the rules each owner module registers for "DIVISIONGEP" (database/RegistreDependants.h),
// in that order (ranks RangDivisionGEP...).
constexpr int RangDivisionGEPNomsEleves = 0;
constexpr int RangDivisionGEPElevesGEP = 1;
constexpr int RangDivisionGEPClasses = 2;
constexpr int RangDivisionGEPPartiesDeClasse = 3;

TServicesDivisionGEP& ServicesDivisionGEP();
// Back to the neutral answers (tests).
void ReinitialiserServicesDivisionGEP();

// Field numbers of the dump (0 to 9), as a bit set.
using TChampsDumpDivisionGEP = std::uint16_t;
constexpr TChampsDumpDivisionGEP ChampDumpDivisionGEP(int i) {
    return TChampsDumpDivisionGEP(1u << i);
}

// ---- The table ----

class TNetDivisionGEP : public TNetTableEntite<TArticleDivisionGEP> {
public:
    // The record is current; true stops the walk.
    using TTraitement = std::function<bool()>;

    // `slot`: the base slot whose HandlesDivisionGEP entry the table takes (-1: none).
    explicit TNetDivisionGEP(INetBaseTables& base, int slot = -1);
    ~TNetDivisionGEP() override;

    static std::unique_ptr<TNetDivisionGEP> CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                       int slot);

    bool EstArticleParDefaut(std::uint32_t) const override { return false; }

    // Zero-filled; the default establishment and the default contract of the base.
    void InitialiserArticleDivisionGEP(TArticleDivisionGEP& article);
    static std::uint32_t NumeroDeDivisionGEPParDefaut() { return 0; }
    static std::uint32_t TailleArticlesDivisionGEP(std::uint32_t n) {
        return n * sizeof(TArticleDivisionGEP);
    }

    // Current record searches.
    bool ChercherDivisionGEPParIdent(std::uint32_t ident);
    // Index 2: case ignored.
    bool ChercherDivisionGEP(std::uint32_t etablissement, bool partie, const TypeChaineCourte16& nom);
    // Index 3: the same Partie and a byte-identical Nom.
    bool ChercherDivisionGEPParNom(bool partie, const TypeChaineCourte16& nom);

    // Position preserved.
    std::uint32_t IdentDeDivisionGEP(std::uint32_t numero) const;
    std::uint32_t NumeroDeDivisionGEPParIdent(std::uint32_t ident) const;
    bool DivisionGEPExisteParIdent(std::uint32_t ident);
    std::uint32_t NumeroDeDivisionGEPParNom(const TypeChaineCourte16& nom, bool partie);
    std::uint32_t IdentDeDivisionGEPParNom(const TypeChaineCourte16& nom, bool partie);
    bool EstPartieDivisionGEP(std::uint32_t numero) const;
    std::int32_t EffectifDeDivisionGEP(std::uint32_t numero) const;
    std::uint32_t NombreDeDivisionsGEP() const { return Nombre(); }
    bool DivisionGEPExiste(std::uint32_t numero) const;
    QString NomDeDivisionGEP(std::uint32_t numero) const;

    // Texts of the current record.
    QString NomDivisionGEPCourante() { return Courant().Nom.VersChaine(); }
    QString EffectifDivisionGEPCouranteTexte() { return QString::number(Courant().Effectif); }
    QString PartieDivisionGEPCouranteTexte();
    QString TraiteDivisionGEPCouranteTexte();
    QString EtablissementDivisionGEPCouranteTexte();
    QString ContratDivisionGEPCouranteTexte();

    // The divisions linked to a pre-term group (a linked part gives its division), sorted, once; true
    // when there is one.
    bool DivisionsGEPDeGroupeGEP(std::uint32_t groupeGEP, TypeTableauIndices& divisions);

    // Walks (position preserved; true when a treatment stopped the walk).
    bool ParcourirDivisionsGEPAvantParties(const TTraitement& traitement);
    bool ParcourirDivisionsGEPDeProfesseurGEP(std::uint32_t professeurGEP, const TTraitement& traitement);
    bool ParcourirDivisionsGEPDEtablissement(std::uint32_t etablissement, const TTraitement& traitement);
    bool ParcourirDivisionsGEPDeContrat(std::uint32_t contrat, const TTraitement& traitement);
    // Lists: emptied, then filled by the walk; the number of elements.
    int TableauDivisionsGEPDeProfesseurGEP(TArrayOfNumero& tableau, std::uint32_t professeurGEP);
    int TableauDivisionsGEPDEtablissement(TArrayOfNumero& tableau, std::uint32_t etablissement);
    int TableauDivisionsGEPDeContrat(TArrayOfNumero& tableau, std::uint32_t contrat);

    // Checks and dumps.
    bool VerifierNomsDivisionsGEP(TOptionsVerification* options);
    IResultat SupprimerDivisionGEPCouranteSurVerification();
    QString DumpDivisionGEPCourant(TChampsDumpDivisionGEP champs, const QString& suffixe, int indentation,
                                   bool avecIdents, bool detail);
    QString DumpDivisionGEP(std::uint32_t numero, TChampsDumpDivisionGEP champs, const QString& suffixe,
                            int indentation, bool avecIdents, bool detail);

protected:
    // The two oldest layouts create the default contract first (their records take it).
    IResultat FaireAvantChargementTable() override;

private:
    TInscriptionSlot<TNetDivisionGEP> inscription_;
};

extern THandlesTable<TNetDivisionGEP> HandlesDivisionGEP;
// The table of the current base slot (NumeroBaseCourante); nullptr when that slot has none.
TNetDivisionGEP* DivisionsGEPBaseCourante();

// ---- The class-level readers (they never move the current record) ----

class TDivisionGEP {
public:
    TDivisionGEP() = delete;
    // Zero-filled and false when absent.
    static bool LireArticle(const TNetDivisionGEP& table, std::uint32_t numero, TArticleDivisionGEP& article);
    // The first record reached from the key in index 2 when it has a byte-identical Nom and the same
    // Partie and Etablissement; otherwise Numero := 0.
    static bool ChercherParNom(TNetDivisionGEP& table, std::uint32_t etablissement, bool partie,
                               const TypeChaineCourte16& nom, std::uint32_t& numero);
    // A division (not a part) of the establishment with exactly that name; 0 when none.
    static std::uint32_t NumeroParNom(TNetDivisionGEP& table, const QString& nom,
                                      std::uint32_t etablissement);
    static QString Nom(const TNetDivisionGEP& table, std::uint32_t numero);
    static QString NomsListe(const TNetDivisionGEP& table, const std::vector<std::uint32_t>& liste,
                             const QString& separateur);
};

// ---- Orders (the generic record orders with the table's rules, module 29) ----

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresDivisionGEP();
TOrdresTable<TArticleDivisionGEP> OrdresDivisionGEP(TNetDivisionGEP& table);

// Unit orders act on the table's current record.
std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerDivisionGEPSurModele(TNetDivisionGEP& table, const TArticleDivisionGEP& modele, std::uint8_t mode);
// There is no default record: AussiDefaut changes nothing.
std::unique_ptr<TOrdreSupprimerArticle> OrdreSupprimerDivisionGEP(TNetDivisionGEP& table, bool aussiDefaut,
                                                                  std::uint8_t mode);
std::unique_ptr<TOrdreSupprimerTableauArticles>
OrdreSupprimerTableauDeDivisionsGEP(TNetDivisionGEP& table, TArrayOfNumero* numeros, std::uint8_t mode);
std::unique_ptr<TOrdreDBReseauUnitaire>
OrdreModifierNomDivisionGEP(TNetDivisionGEP& table, const TypeChaineCourte16& nom, std::uint8_t mode);
std::unique_ptr<TOrdreDBReseauUnitaire>
OrdreModifierEffectifDivisionGEP(TNetDivisionGEP& table, std::int32_t effectif, std::uint8_t mode);
std::unique_ptr<TOrdreDBReseauUnitaire>
OrdreModifierProfesseurGEPDivisionGEP(TNetDivisionGEP& table, std::uint32_t professeurGEP, std::uint8_t mode);
std::unique_ptr<TOrdreTableauUnitaire>
OrdreModifierProfesseurGEPTableauDivisionsGEP(TNetDivisionGEP& table, TArrayOfNumero* numeros,
                                              std::uint8_t mode, std::uint32_t professeurGEP);
std::unique_ptr<TOrdreDBReseauUnitaire> OrdreModifierTraiteDivisionGEP(TNetDivisionGEP& table, bool traite,
                                                                       std::uint8_t mode);
std::unique_ptr<TOrdreTableauUnitaire> OrdreModifierTraiteTableauDivisionsGEP(TNetDivisionGEP& table,
                                                                              TArrayOfNumero* numeros,
                                                                              std::uint8_t mode, bool traite);
std::unique_ptr<TOrdreDBReseauUnitaire>
OrdreModifierANFFDivisionGEP(TNetDivisionGEP& table, const TypeChaineCourte4& anff, std::uint8_t mode);
std::unique_ptr<TOrdreDBReseauUnitaire>
OrdreModifierEtablissementDivisionGEP(TNetDivisionGEP& table, std::uint32_t etablissement, std::uint8_t mode);
std::unique_ptr<TOrdreDBReseauUnitaire>
OrdreModifierContratDivisionGEP(TNetDivisionGEP& table, std::uint32_t contrat, std::uint8_t mode);
std::unique_ptr<TOrdreTableauUnitaire> OrdreModifierContratTableauDivisionsGEP(TNetDivisionGEP& table,
                                                                               TArrayOfNumero* numeros,
                                                                               std::uint8_t mode,
                                                                               std::uint32_t contrat);

// Lets a contract deletion move the divisions of that contract to the new one (registered once by the
// base set-up, with the contract table's reassignments).
// The divisions' rule of dependants (database/RegistreDependants.h): a deleted contract leaves the
// divisions on the default contract. Idempotent.
void EnregistrerReaffectationContratDivisionsGEP();
// Gives the class orders what they read of a GEP division (name, head count, establishment).
void EnregistrerLectureDivisionGEPPourClasses();

// ---- Merge ----

// The translations of the tables already merged: source record number -> destination record number.
struct TTraductionsFusionDivisionGEP {
    std::function<bool(std::uint32_t source, std::uint32_t& destination)> Etablissement;
    std::function<bool(std::uint32_t source, std::uint32_t& destination)> Contrat;
    std::function<bool(std::uint32_t source, std::uint32_t& destination)> ProfesseurGEP;
};

// Merges one division of another base into `destination`. `traduction` receives the destination
// record number. A skipped division is reported (nil when merged or matched).
IResultat FusionnerDivisionGEP(TNetDivisionGEP& destination, const TArticleDivisionGEP& source,
                               const TTraductionsFusionDivisionGEP& traductions, int genreFusion,
                               std::uint32_t& traduction);

// ---- Verifiers ----

class TVerificateurDivisionGEP : public TVerificationArticle {
protected:
    TNetDivisionGEP& Divisions() const;
    QString DumpNumero() const;
    // Mode 1 repairs with the order; any other correction deletes the division.
    IResultat CorrigerParChamp(TOptionsVerificationArticle& options,
                               std::unique_ptr<TOrdreDBReseauUnitaire> ordre, const QString& message);
    bool Vivant(const QString& table, std::uint32_t numero) const;
};

class TVerificateurProfesseurGEPDeDivisionGEP : public TVerificateurDivisionGEP {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;
};
class TVerificateurDivisionGEPSiPartie : public TVerificateurDivisionGEP {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;
};
class TVerificateurEtablissementDeDivisionGEP : public TVerificateurDivisionGEP {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;
};
class TVerificateurContratDeDivisionGEP : public TVerificateurDivisionGEP {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;
};
class TVerificateurNomDivisionGEPSansTrim : public TVerificateurDivisionGEP {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;
};
