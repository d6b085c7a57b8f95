// The table ELEVEGEP of one base: the students of the national pre-term data, each with his identity,
// national number, birth data, GEP responsibles, GEP division, two per-year parts (current and previous
// school year), contact data and leaving data. The table has no default record.
//
// The tables these records point to (towns, countries, regimes, exit regimes, statuses, origins,
// leaving reasons, GEP MEF, GEP responsibles, GEP divisions) are reached by name through the base, so
// that this table works whichever of them a base holds; the default regime and exit regime are asked
// of the reference tables' registered services (TServicesTablesRessources::NumeroParDefaut).
#pragma once
#include "core/ChaineCourte.h"
#include "core/Resultat.h"
#include "core/TableauIndices.h"
#include "core/TableauxTypes.h"
#include "database/TableNet.h"
#include "model/ecole/DecalageDatesBase.h"

#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The year kinds in use: 0 = current school year, 1 = previous school year.
inline constexpr int NombreGenresAnnee = 2;
// A set of year kinds (bit k = year kind k).
using TGenresAnnee = std::uint8_t;
inline constexpr TGenresAnnee TousGenresAnnee = 3;

struct TAnneeEleveGEP {
    std::uint32_t MEFGEP; // MEFGEP
    bool Redoublant;
    std::uint32_t Regime;       // REGIME, always a record
    std::uint32_t RegimeSortie; // REGIMESORTIE, always a record
    std::uint32_t StatutEleve;  // STATUTELEVE
    double DateDebutScolarite;
    double DateFinScolarite;
    TypeChaineCourte16 NomClasse;
};

// The memory form: references are record numbers of the same base; Marque lives only in memory.
struct TArticleEleveGEP {
    std::uint32_t Ident;
    TypeChaineCourte25 Nom;
    TypeChaineCourte25 Prenom;
    TypeChaineCourte25 Prenom2;
    TypeChaineCourte25 Prenom3;
    TypeChaineCourte11 NumeroDansEtablissement;
    std::uint32_t ResponsablesEleveGEP; // RESPONSABLESELEVEGEP
    TypeChaineCourte16 NumeroNational;
    double Date;                  // birth
    std::uint32_t VilleNaissance; // VILLE
    std::uint32_t PaysNat;        // PAYS
    std::uint32_t PaysNaissance;  // PAYS
    bool Sexe;                    // true = female
    TAnneeEleveGEP Annees[NombreGenresAnnee];
    std::uint32_t DivisionGEP; // DIVISIONGEP
    TypeChaineCourte20 Telephone;
    bool AvecSMS;
    TypeChaineCourte32 Adresse1;
    TypeChaineCourte32 Adresse2;
    TypeChaineCourte32 Adresse3;
    TypeChaineCourte32 Adresse4;
    TypeChaineCourte5 CodePostal;
    std::uint32_t Ville;       // VILLE
    std::uint32_t Pays;        // PAYS
    std::uint32_t Provenance;  // PROVENANCE
    std::uint32_t MotifSortie; // MOTIFSORTIE
    TypeChaineCourte60 EMail;
    double DateSortieEtablissement; // 0 = has not left
    bool Marque;                    // import mark, never saved
    bool AdhesionTransport;
    std::int32_t IdPrv; // -1 = none
};

inline constexpr std::uint32_t TailleArticleFichierEleveGEP = 903;
inline constexpr std::uint32_t TailleAnneeFichierEleveGEP = 67;
inline constexpr std::uint32_t DecalageAnneesFichierEleveGEP = 295;

std::shared_ptr<const TDescriptionTable> DescriptionEleveGEP();

// Field numbers of the dump (0 to 21), as a bit set.
using TChampsDumpEleveGEP = std::uint32_t;
constexpr TChampsDumpEleveGEP ChampDumpEleveGEP(int i) {
    return TChampsDumpEleveGEP(1u << i);
}

class TNetEleveGEP : public TNetTableEntite<TArticleEleveGEP>, public IDecalageDates {
public:
    using R = TArticleEleveGEP;
    // The record is current; true stops the walk.
    using TAction = std::function<bool()>;

    // `slot`: the base slot whose HandlesEleveGEP cell the table takes (-1: none).
    explicit TNetEleveGEP(INetBaseTables& base, int slot = -1);
    ~TNetEleveGEP() override;

    static std::unique_ptr<TNetEleveGEP> CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                    int slot);

    bool EstArticleParDefaut(std::uint32_t) const override { return false; }
    // On the current record: the dates moved by that many years, then the record written back.
    IResultat DecalerDates(int NombreAnnees) override;
    IResultat DecalerDatesEleveGEP(int NombreAnnees) { return DecalerDates(NombreAnnees); }

    // ---- Defaults ----
    std::uint32_t DefautResponsablesEleveGEP() const { return 0; }
    std::uint32_t DefautVilleNaissanceEleveGEP() const { return 0; }
    std::uint32_t DefautVilleEleveGEP() const { return 0; }
    std::uint32_t DefautPaysNatEleveGEP() const { return 0; }
    std::uint32_t DefautPaysNaissanceEleveGEP() const { return 0; }
    std::uint32_t DefautPaysEleveGEP() const { return 0; }
    std::uint32_t DefautMEFGEPEleveGEP() const { return 0; }
    std::uint32_t DefautDivisionGEPEleveGEP() const { return 0; }
    // The regime with an empty label / the exit regime with an empty code; 0 when none.
    std::uint32_t DefautRegimeEleveGEP() const;
    std::uint32_t DefautRegimeSortieEleveGEP() const;
    std::uint32_t DefautStatutEleveEleveGEP() const { return 0; }
    std::uint32_t DefautProvenanceEleveGEP() const { return 0; }
    std::uint32_t DefautMotifSortieEleveGEP() const { return 0; }

    void InitialiserArticleEleveGEP(TArticleEleveGEP& article) const;
    void InitialiserAnneesEleveGEP(TAnneeEleveGEP (&annees)[NombreGenresAnnee]) const;
    static std::uint32_t TailleArticlesEleveGEP(std::uint32_t n) { return n * sizeof(TArticleEleveGEP); }
    static bool EleveGEPProtege() { return false; }

    // ---- Record access and searches ----
    bool EleveGEPExiste(std::uint32_t numero) const;
    // Position preserved.
    std::uint32_t IdentDEleveGEP(std::uint32_t numero) const;
    std::uint32_t NumeroDEleveGEPParIdent(std::uint32_t ident);
    static std::uint32_t NumeroDEleveGEPParDefaut() { return 0; }
    // The found record becomes current.
    bool ChercherEleveGEPParIdent(std::uint32_t ident);
    static bool ChercherEleveGEPParDefaut() { return false; }
    bool ChercherEleveGEPParNomPrenomDate(const TypeChaineCourte25& nom, const TypeChaineCourte25& prenom,
                                          double date);
    bool ChercherEleveGEPParNumeroDansEtablissement(const TypeChaineCourte11& numero);
    bool ChercherEleveGEPParNumeroNational(const TypeChaineCourte16& numeroNational);
    // Index 3 search; true when at least two of surname, first name (compared ignoring case and
    // accents) and birth date match the found record.
    bool ChercherEleveGEPParNumeroEtIdentite(const TypeChaineCourte11& numero, const TypeChaineCourte25& nom,
                                             const TypeChaineCourte25& prenom, double date);

    // ---- Walks (current record preserved; true when an action stopped the walk) ----
    bool ParcourirElevesGEP(int numIndex, const TAction& action);
    bool ParcourirElevesGEPDeResponsables(std::uint32_t responsables, const TAction& action);
    bool ParcourirElevesGEPDeVilleNaissance(std::uint32_t ville, const TAction& action);
    bool ParcourirElevesGEPDePaysNat(std::uint32_t pays, const TAction& action);
    bool ParcourirElevesGEPDePaysNaissance(std::uint32_t pays, const TAction& action);
    bool ParcourirElevesGEPDeDivisionGEP(std::uint32_t division, const TAction& action);
    bool ParcourirElevesGEPDeVille(std::uint32_t ville, const TAction& action);
    bool ParcourirElevesGEPDePays(std::uint32_t pays, const TAction& action);
    bool ParcourirElevesGEPDeProvenance(std::uint32_t provenance, const TAction& action);
    bool ParcourirElevesGEPDeMotifSortie(std::uint32_t motif, const TAction& action);
    // Per year kind: the action runs once per matching year kind of `genres`.
    bool ParcourirElevesGEPDeMEFGEP(std::uint32_t mef, TGenresAnnee genres, const TAction& action);
    bool ParcourirElevesGEPDeRegime(std::uint32_t regime, TGenresAnnee genres, const TAction& action);
    bool ParcourirElevesGEPDeRegimeSortie(std::uint32_t regime, TGenresAnnee genres, const TAction& action);
    bool ParcourirElevesGEPDeStatutEleve(std::uint32_t statut, TGenresAnnee genres, const TAction& action);

    // ---- Collectors (emptied, then filled in walk order; the count) ----
    int TableauElevesGEPDeResponsables(TArrayOfNumero& tableau, std::uint32_t valeur);
    int TableauElevesGEPDeVilleNaissance(TArrayOfNumero& tableau, std::uint32_t valeur);
    int TableauElevesGEPDePaysNat(TArrayOfNumero& tableau, std::uint32_t valeur);
    int TableauElevesGEPDePaysNaissance(TArrayOfNumero& tableau, std::uint32_t valeur);
    int TableauElevesGEPDeDivisionGEP(TArrayOfNumero& tableau, std::uint32_t valeur);
    int TableauElevesGEPDeVille(TArrayOfNumero& tableau, std::uint32_t valeur);
    int TableauElevesGEPDePays(TArrayOfNumero& tableau, std::uint32_t valeur);
    int TableauElevesGEPDeProvenance(TArrayOfNumero& tableau, std::uint32_t valeur);
    int TableauElevesGEPDeMotifSortie(TArrayOfNumero& tableau, std::uint32_t valeur);
    // A student matching in two year kinds is appended twice.
    int TableauElevesGEPDeMEFGEP(TArrayOfNumero& tableau, std::uint32_t valeur, TGenresAnnee genres);
    int TableauElevesGEPDeRegime(TArrayOfNumero& tableau, std::uint32_t valeur, TGenresAnnee genres);
    int TableauElevesGEPDeRegimeSortie(TArrayOfNumero& tableau, std::uint32_t valeur, TGenresAnnee genres);
    int TableauElevesGEPDeStatutEleve(TArrayOfNumero& tableau, std::uint32_t valeur, TGenresAnnee genres);
    // The shared walk actions: the current student appended / inserted.
    bool AjouterEleveGEPCourantATableau(TArrayOfNumero& tableau);
    bool AjouterEleveGEPCourantAIndices(TypeTableauIndices& indices);

    // ---- Import helpers ----
    // Written in place: no order, no command.
    void AffecterMarqueEleveGEP(bool valeur);
    void EffacerMarquesElevesGEP();
    // The division's establishment through the DIVISIONGEP table.
    bool EleveGEPDivisionDansEtablissement(std::uint32_t etablissement, bool sansDivision);
    bool EleveGEPDivisionDansEtablissements(const std::vector<std::uint32_t>* etablissements,
                                            bool sansDivision, std::uint32_t& etablissement);
    // Date 0: today.
    bool EleveGEPSortiAvant(double date) const;
    bool VerifierNomsElevesGEPSansEspaces(TOptionsVerification* options);

    // ---- Texts of the current record ----
    QString NumeroDansEtablissementEleveGEPCourant();
    QString NumeroDansEtablissementDEleveGEP(std::uint32_t numero) const;
    QString DateNaissanceEleveGEPCourant();
    QString SexeEleveGEPCourant();
    QString AvecSMSEleveGEPCourant();
    QString DateSortieEleveGEPCourant();
    QString VilleEleveGEPCourant();
    QString PaysEleveGEPCourant();

    // ---- Dumps ----
    QString DumpEleveGEPCourant(TChampsDumpEleveGEP champs, const QString& suffixe, int indentation,
                                bool recursif = false, bool avecIdents = false);
    QString DumpEleveGEP(std::uint32_t numero, TChampsDumpEleveGEP champs, const QString& suffixe,
                         bool recursif = false, bool avecIdents = false, int indentation = 0);

private:
    bool ParcourirSi(int numIndex, const std::function<bool(const R&)>& filtre, const TAction& action);
    bool ParcourirAnnees(std::uint32_t TAnneeEleveGEP::*champ, std::uint32_t valeur, TGenresAnnee genres,
                         const TAction& action);
    TInscriptionSlot<TNetEleveGEP> inscription_;
};

extern THandlesTable<TNetEleveGEP> HandlesEleveGEP;
// The table of the current base slot; nullptr when that slot has none.
TNetEleveGEP* ElevesGEPBaseCourante();
// The GEP student table of that base (nullptr when it has none).
TNetEleveGEP* TableEleveGEP(INetBaseTables& base);

// The lookups the other tables call, on the current base slot (0 without a table).
bool EleveGEPExiste(std::uint32_t Numero);
std::uint32_t IdentDEleveGEP(std::uint32_t Numero);
std::uint32_t NumeroDEleveGEPParIdent(std::uint32_t Ident);
std::uint32_t NumeroDEleveGEPParDefaut();

// ---- The class-level search (it never moves the current record) ----
class TEleveGEP {
public:
    TEleveGEP() = delete;
    // The first record at or after the key in index 2, when its names are byte-for-byte equal and its
    // date equal; Numero := its number, else 0.
    static bool ChercherParNomPrenomDate(TNetEleveGEP& table, const TypeChaineCourte25& nom,
                                         const TypeChaineCourte25& prenom, std::uint32_t& numero,
                                         double date);
};

// ---- Merge ----

// The merge rules of the table (registered once by the base set-up): each source student's references
// are translated into the destination base; a student that cannot be brought over is reported by name.
void EnregistrerFusionEleveGEP();

// ---- Verifiers ----

class TVerificateurEleveGEP : public TVerificationArticle {
protected:
    TNetEleveGEP& Eleves() const;
    QString DumpNumero() const;
    // Attempt 1: `reparer` (an order on the current record, its result discarded) and the message;
    // later attempts delete the record.
    IResultat Corriger(TOptionsVerificationArticle& options, const std::function<void()>& reparer,
                       const QString& message);
    bool Vivant(const QString& table, std::uint32_t numero) const;
};

// A reference field of the record checked against its table.
class TVerificateurReferenceEleveGEP : public TVerificateurEleveGEP {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;

protected:
    virtual std::uint32_t Valeur() const = 0;
    virtual QString TableReferencee() const = 0;
    virtual QString NomChamp() const = 0;
    virtual void Reparer() = 0;
};

#define ZEF_VERIFICATEUR_ELEVEGEP(Classe)                                                                    \
    class Classe : public TVerificateurReferenceEleveGEP {                                                   \
    protected:                                                                                               \
        std::uint32_t Valeur() const override;                                                               \
        QString TableReferencee() const override;                                                            \
        QString NomChamp() const override;                                                                   \
        void Reparer() override;                                                                             \
    };
ZEF_VERIFICATEUR_ELEVEGEP(TVerificateurResponsablesEleveGEPDEleveGEP)
ZEF_VERIFICATEUR_ELEVEGEP(TVerificateurVilleNaissanceDEleveGEP)
ZEF_VERIFICATEUR_ELEVEGEP(TVerificateurPaysNatDEleveGEP)
ZEF_VERIFICATEUR_ELEVEGEP(TVerificateurPaysNaissanceDEleveGEP)
ZEF_VERIFICATEUR_ELEVEGEP(TVerificateurDivisionGEPDEleveGEP)
ZEF_VERIFICATEUR_ELEVEGEP(TVerificateurVilleEleveGEP)
ZEF_VERIFICATEUR_ELEVEGEP(TVerificateurMotifSortieEleveGEP)
ZEF_VERIFICATEUR_ELEVEGEP(TVerificateurProvenanceEleveGEP)
ZEF_VERIFICATEUR_ELEVEGEP(TVerificateurPaysDEleveGEP)
#undef ZEF_VERIFICATEUR_ELEVEGEP

// A reference of each year kind; keeps the year kinds found faulty by its latest check.
class TVerificateurAnneeEleveGEP : public TVerificateurEleveGEP {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;
    TGenresAnnee GenresFautifs = 0;

protected:
    virtual std::uint32_t Valeur(const TAnneeEleveGEP& annee) const = 0;
    virtual QString TableReferencee() const = 0;
    virtual bool Obligatoire() const { return false; }
    virtual QString NomChamp() const = 0;
    virtual void Reparer(int genreAnnee) = 0;
};

#define ZEF_VERIFICATEUR_ANNEE_ELEVEGEP(Classe)                                                              \
    class Classe : public TVerificateurAnneeEleveGEP {                                                       \
    protected:                                                                                               \
        std::uint32_t Valeur(const TAnneeEleveGEP& annee) const override;                                    \
        QString TableReferencee() const override;                                                            \
        bool Obligatoire() const override;                                                                   \
        QString NomChamp() const override;                                                                   \
        void Reparer(int genreAnnee) override;                                                               \
    };
ZEF_VERIFICATEUR_ANNEE_ELEVEGEP(TVerificateurMEFGEPDEleveGEP)
ZEF_VERIFICATEUR_ANNEE_ELEVEGEP(TVerificateurRegimeDEleveGEP)
ZEF_VERIFICATEUR_ANNEE_ELEVEGEP(TVerificateurRegimeSortieDEleveGEP)
ZEF_VERIFICATEUR_ANNEE_ELEVEGEP(TVerificateurStatutEleveDEleveGEP)
#undef ZEF_VERIFICATEUR_ANNEE_ELEVEGEP

class TVerificateurNomPrenomEleveGEPSansTrim : public TVerificateurEleveGEP {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;
};
