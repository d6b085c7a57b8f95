// The student table ELEVE of one base: identity, contact data, the administrative data of the current
// and of the previous school year, origin and leaving data, the links to the pre-term data and the
// student's establishment. Here: the record, its current and older file layouts, its indexes, the
// values of a new record, its load-time checks and repairs, its merge from another base and its dump.
// Changes to students go through the student orders; this module writes records only to repair them.
#pragma once
#include "core/ChaineCourte.h"
#include "core/Resultat.h"
#include "database/TableNet.h"

#include <QtCore/QString>
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// Year kinds: 0 the current school year, 1 the previous one. Loops visit them in this order.
inline constexpr int GenreAnneeCourante = 0;
inline constexpr int GenreAnneePrecedente = 1;
inline constexpr int NombreGenresAnneeEleve = 2;
using TGenresAnnee = std::uint8_t; // bit k = year kind k
inline constexpr TGenresAnnee GenresAnneeUtilises = 0b11;

// The part of a student record that belongs to one school year.
struct TAnneeEleve {
    std::uint32_t MEF; // MEF, 0 = none
    bool Redoublant;
    std::uint32_t Regime;       // REGIME, never 0 once the records are checked
    std::uint32_t RegimeSortie; // REGIMESORTIE, never 0 once the records are checked
    std::uint32_t StatutEleve;  // STATUTELEVE, 0 = none
    double DateDebutScolarite;  // 0 = unset
    double DateFinScolarite;    // 0 = unset
    TypeChaineCourte16 NomClasse;
};

// The memory form: references are record numbers of the same base; EstExtrait lives only in memory.
struct TArticleEleve {
    std::uint32_t Ident;
    TypeChaineCourte25 Nom;
    TypeChaineCourte25 Prenom;
    TypeChaineCourte25 Prenom2;
    TypeChaineCourte25 Prenom3;
    TypeChaineCourte16 NumeroNational;
    double Date;                  // birth date, 0 = none
    std::uint32_t VilleNaissance; // VILLE
    std::uint32_t PaysNat;        // PAYS
    std::uint32_t PaysNaissance;  // PAYS
    std::uint8_t Sexe;            // 0 male, any other value female
    TAnneeEleve Annees[NombreGenresAnneeEleve];
    TypeChaineCourte16 NomDivisionGEP; // empty = none
    std::uint32_t EleveGEP;            // ELEVEGEP, 0 = none
    TypeChaineCourte60 Email;
    TypeChaineCourte20 Telephone;
    bool AvecSMS;
    TypeChaineCourte32 Adresse[4];
    TypeChaineCourte5 CodePostal;
    std::uint32_t Ville;       // VILLE
    std::uint32_t Pays;        // PAYS
    std::uint32_t Provenance;  // PROVENANCE
    std::uint32_t MotifSortie; // MOTIFSORTIE
    TypeChaineCourte11 NumeroDansEtablissement;
    double DateSortieEtablissement; // 0 = still there
    bool EstDelegue;
    bool AdhesionTransport;
    bool EstExtrait;
    std::int32_t IdPrv;                      // -1 = none
    std::uint32_t NumeroDefautEtablissement; // ETABLISSEMENT, 0 = none
};

inline constexpr std::uint32_t TailleArticleFichierEleve = 938;
inline constexpr std::int32_t IdPrvAucun = -1;

std::shared_ptr<const TDescriptionTable> DescriptionEleve();

// Field numbers of the dump (0 to 29), as a bit set.
using TChampsDumpEleve = std::uint32_t;
constexpr TChampsDumpEleve ChampDumpEleve(int i) {
    return TChampsDumpEleve(1) << i;
}

class TNetEleve : public TNetTableEntite<TArticleEleve> {
public:
    // `slot`: the base slot whose HandlesEleve cell the table takes (-1: none).
    explicit TNetEleve(INetBaseTables& base, int slot = -1);
    ~TNetEleve() override;

    // Created for a file of that version (the reader of that layout chosen from it), initialised (checks
    // registered) and with its record store. A new base has no student.
    static std::unique_ptr<TNetEleve> CreerTable(INetBaseTables& base, const TypeVersion& version, int slot);
    // The class name of the reader of a file of that version ("TNetEleveAvant1207", or "TNetEleve").
    static QString ClassePourVersion(const TypeVersion& version);

    // Zero-filled, then the values of a new record (default regimes, the base's establishment,
    // IdPrv -1).
    void InitialiserArticleEleve(TArticleEleve& article);
    // Both per-year parts to their new-record values.
    void InitialiserAnneesEleve(TArticleEleve& article);
    static std::uint32_t TailleArticlesEleve(std::uint32_t n) { return n * sizeof(TArticleEleve); }

    // Default records of the referenced tables (0 when the base has none).
    std::uint32_t NumeroDeRegimeParDefaut();
    std::uint32_t NumeroDeRegimeSortieParDefaut();
    std::uint32_t NumeroDEtablissementParDefaut();
    // A GEP division (not a part) of exactly that name in this base; 0 when none.
    std::uint32_t NumeroDivisionGEPDeNom(const TypeChaineCourte16& nom);

    bool EleveExiste(std::uint32_t numero) const;
    std::uint32_t IdentDEleve(std::uint32_t numero) const;
    std::uint32_t NumeroDEleveParIdent(std::uint32_t ident) const;
    // A student whose Nom and Prenom are byte-identical to these and who has that birth date; 0 when
    // none. The current record is untouched.
    std::uint32_t ChercherParNomPrenomDate(const TypeChaineCourte25& nom, const TypeChaineCourte25& prenom,
                                           double date);

    // The pairs (old place ident, student ident) of the students read from a layout that had a place
    // of birth instead of a town; the town module turns them into towns after loading.
    const std::vector<std::pair<std::uint32_t, std::uint32_t>>& LieuxAvant14() const { return lieux_; }
    void MemoriserLieuEleve(std::uint32_t lieu, std::uint32_t eleve);
    void OublierLieuxAvant14() { lieux_.clear(); }

    // ---- Dump (Mode 0 writes record numbers, others idents) ----
    QString DumpEleveCourant(TChampsDumpEleve champs, const QString& suffixe, int indentation, bool recursif,
                             int mode);
    QString DumpEleve(std::uint32_t numero, TChampsDumpEleve champs, const QString& suffixe, int indentation,
                      bool recursif, int mode);

    // ---- Verification ----
    // Only the name check over the table; true when it reported nothing.
    bool VerifierNomsElevesSansEspaces(TOptionsVerification& options);

    // The tables the current layout's references point to (nullptr where the base has none).
    struct TTablesReferenceesEleve {
        TNetXi* MEF = nullptr;
        TNetXi* Regime = nullptr;
        TNetXi* RegimeSortie = nullptr;
        TNetXi* StatutEleve = nullptr;
        TNetXi* Etablissement = nullptr;
    };
    // Found once per run of conversions, looked up by name otherwise.
    TTablesReferenceesEleve TablesReferenceesEleve();

protected:
    // While records are converted, the default regimes and the referenced tables are looked up once
    // rather than per record.
    void DebutConversions() override;
    void FinConversions() override;

private:
    TTablesReferenceesEleve ChercherTablesReferenceesEleve();

    std::vector<std::pair<std::uint32_t, std::uint32_t>> lieux_;
    int conversionsEleve_ = 0;
    std::uint32_t regimeParDefautConversions_ = 0;
    std::uint32_t regimeSortieParDefautConversions_ = 0;
    TTablesReferenceesEleve tablesConversions_;
    TInscriptionSlot<TNetEleve> inscription_;
};

extern THandlesTable<TNetEleve> HandlesEleve;
// The table of the current base slot; nullptr when that slot has none.
TNetEleve* ElevesBaseCourante();
// The student table of that base (nullptr when it has none).
TNetEleve* TableEleve(INetBaseTables& base);

// Lookups on the current base slot (0 / false when absent; cursors preserved).
bool EleveExiste(std::uint32_t Numero);
std::uint32_t IdentDEleve(std::uint32_t Numero);
std::uint32_t NumeroDEleveParIdent(std::uint32_t Ident);
// A new base has no student, so there is no default student.
inline std::uint32_t NumeroDeEleveParDefaut() {
    return 0;
}

// The student's merge rules (merging from another base); registered once with the table.
void EnregistrerServicesEleve();

// ---- Record checks ----

// One rule on the current student. First repair: the field's default written on a copy of the record;
// any later one: the student is deleted. Every text ends with the dump {N°} of the student.
class TVerificateurEleve : public TVerificationArticle {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;

protected:
    TNetEleve& Eleves() const { return static_cast<TNetEleve&>(*Table()); }
    bool Vivant(const QString& table, std::uint32_t numero) const;
    virtual bool Correct(const TArticleEleve& article) = 0;
    // The error text when the rule fails; the dump follows.
    virtual QString TexteErreur(const TArticleEleve& article) = 0;
    // Repairs the copy; the correction text (the dump follows).
    virtual QString Corriger(TArticleEleve& article) = 0;
};

// A reference that must be 0 or a live record; repaired to `Defaut()`.
class TVerificateurReferenceEleve : public TVerificateurEleve {
protected:
    bool Correct(const TArticleEleve& article) override;
    QString TexteErreur(const TArticleEleve& article) override;
    QString Corriger(TArticleEleve& article) override;
    virtual std::uint32_t& Champ(TArticleEleve& article) const = 0;
    virtual QString TableReferencee() const = 0;
    virtual QString NomChamp() const = 0; // "VilleNaissance" gives "NumeroVilleNaissance ..."
    virtual std::uint32_t Defaut() { return 0; }
};

class TVerificateurVilleNaissanceDEleve : public TVerificateurReferenceEleve {
protected:
    std::uint32_t& Champ(TArticleEleve& a) const override { return a.VilleNaissance; }
    QString TableReferencee() const override { return QStringLiteral("VILLE"); }
    QString NomChamp() const override { return QStringLiteral("VilleNaissance"); }
};
class TVerificateurPaysNatDEleve : public TVerificateurReferenceEleve {
protected:
    std::uint32_t& Champ(TArticleEleve& a) const override { return a.PaysNat; }
    QString TableReferencee() const override { return QStringLiteral("PAYS"); }
    QString NomChamp() const override { return QStringLiteral("PaysNat"); }
};
class TVerificateurPaysNaissanceDEleve : public TVerificateurReferenceEleve {
protected:
    std::uint32_t& Champ(TArticleEleve& a) const override { return a.PaysNaissance; }
    QString TableReferencee() const override { return QStringLiteral("PAYS"); }
    QString NomChamp() const override { return QStringLiteral("PaysNaissance"); }
};
class TVerificateurVilleEleve : public TVerificateurReferenceEleve {
protected:
    std::uint32_t& Champ(TArticleEleve& a) const override { return a.Ville; }
    QString TableReferencee() const override { return QStringLiteral("VILLE"); }
    QString NomChamp() const override { return QStringLiteral("Ville"); }
};
class TVerificateurPaysEleve : public TVerificateurReferenceEleve {
protected:
    std::uint32_t& Champ(TArticleEleve& a) const override { return a.Pays; }
    QString TableReferencee() const override { return QStringLiteral("PAYS"); }
    QString NomChamp() const override { return QStringLiteral("Pays"); }
};
class TVerificateurEleveGEPDEleve : public TVerificateurReferenceEleve {
protected:
    std::uint32_t& Champ(TArticleEleve& a) const override { return a.EleveGEP; }
    QString TableReferencee() const override { return QStringLiteral("ELEVEGEP"); }
    QString NomChamp() const override { return QStringLiteral("EleveGEP"); }
};
class TVerificateurProvenanceEleve : public TVerificateurReferenceEleve {
protected:
    std::uint32_t& Champ(TArticleEleve& a) const override { return a.Provenance; }
    QString TableReferencee() const override { return QStringLiteral("PROVENANCE"); }
    QString NomChamp() const override { return QStringLiteral("Provenance"); }
};
class TVerificateurMotifSortieEleve : public TVerificateurReferenceEleve {
protected:
    std::uint32_t& Champ(TArticleEleve& a) const override { return a.MotifSortie; }
    QString TableReferencee() const override { return QStringLiteral("MOTIFSORTIE"); }
    QString NomChamp() const override { return QStringLiteral("MotifSortie"); }
};

// A reference of each per-year part; the year kinds found wrong by the last check are the ones repaired.
class TVerificateurAnneeEleve : public TVerificateurEleve {
public:
    TGenresAnnee GenresIncorrects = 0;

protected:
    bool Correct(const TArticleEleve& article) override;
    QString TexteErreur(const TArticleEleve& article) override;
    QString Corriger(TArticleEleve& article) override;
    virtual std::uint32_t& Champ(TAnneeEleve& annee) const = 0;
    virtual QString TableReferencee() const = 0;
    virtual QString NomChamp() const = 0;
    virtual bool ZeroAccepte() const { return true; }
    virtual std::uint32_t Defaut() { return 0; }
};

class TVerificateurMEFDEleve : public TVerificateurAnneeEleve {
protected:
    std::uint32_t& Champ(TAnneeEleve& a) const override { return a.MEF; }
    QString TableReferencee() const override { return QStringLiteral("MEF"); }
    QString NomChamp() const override { return QStringLiteral("MEF"); }
};
class TVerificateurRegimeDEleve : public TVerificateurAnneeEleve {
protected:
    std::uint32_t& Champ(TAnneeEleve& a) const override { return a.Regime; }
    QString TableReferencee() const override { return QStringLiteral("REGIME"); }
    QString NomChamp() const override { return QStringLiteral("Regime"); }
    bool ZeroAccepte() const override { return false; }
    std::uint32_t Defaut() override { return Eleves().NumeroDeRegimeParDefaut(); }
};
class TVerificateurRegimeSortieDEleve : public TVerificateurAnneeEleve {
protected:
    std::uint32_t& Champ(TAnneeEleve& a) const override { return a.RegimeSortie; }
    QString TableReferencee() const override { return QStringLiteral("REGIMESORTIE"); }
    QString NomChamp() const override { return QStringLiteral("RegimeSortie"); }
    bool ZeroAccepte() const override { return false; }
    std::uint32_t Defaut() override { return Eleves().NumeroDeRegimeSortieParDefaut(); }
};
class TVerificateurStatutEleveDEleve : public TVerificateurAnneeEleve {
protected:
    std::uint32_t& Champ(TAnneeEleve& a) const override { return a.StatutEleve; }
    QString TableReferencee() const override { return QStringLiteral("STATUTELEVE"); }
    QString NomChamp() const override { return QStringLiteral("StatutEleve"); }
};

// The GEP division name: empty or the name of a GEP division of the base.
class TVerificateurDivisionGEPDEleve : public TVerificateurEleve {
protected:
    bool Correct(const TArticleEleve& article) override;
    QString TexteErreur(const TArticleEleve& article) override;
    QString Corriger(TArticleEleve& article) override;
};

// Nom and Prenom without leading or trailing blanks.
class TVerificateurNomPrenomEleveSansTrim : public TVerificateurEleve {
protected:
    bool Correct(const TArticleEleve& article) override;
    QString TexteErreur(const TArticleEleve& article) override;
    QString Corriger(TArticleEleve& article) override;
};
