// The pre-term teacher table PROFESSEURGEP of one base: the teachers of the national pre-term data, one
// record per teacher and establishment (individual number, pre-term discipline, name, first name,
// abbreviation, civility, function and kind). The table has no default record: 0 stands for no pre-term
// teacher wherever one is referred to.
#pragma once
#include "core/ChaineCourte.h"
#include "core/Resultat.h"
#include "database/TableNet.h"

#include <QtCore/QString>
#include <cstdint>
#include <memory>

struct TArticleProfesseurGEP {
    std::uint32_t Ident;
    TypeChaineCourte10 NumeroIndividu;
    std::uint32_t DisciplineGEP; // DISCIPLINEGEP, 0 = none
    TypeChaineCourte30 Nom;
    TypeChaineCourte16 Prenom;
    TypeChaineCourte5 Abreviation;
    std::int32_t Sexe; // 0 none, 1 "ZefDeGepMonsieur", 2 "ZefDeGepMadame", 3 "ZefDeGepMademoiselle"
    bool Traite;
    std::uint32_t Etablissement;    // ETABLISSEMENT, mandatory
    std::uint8_t TypeRessourceProf; // 0 "epp", 1 "local"
    TypeChaineCourte50 Fonction;
};
static_assert(sizeof(TArticleProfesseurGEP) == 256);

inline constexpr std::uint32_t TailleArticleFichierProfesseurGEP = 250;

std::shared_ptr<const TDescriptionTable> DescriptionProfesseurGEP();

// Field numbers of the dump (0 to 11), as a bit set.
using TChampsDumpProfesseurGEP = std::uint16_t;

class TNetProfesseurGEP : public TNetTableEntite<TArticleProfesseurGEP> {
public:
    explicit TNetProfesseurGEP(INetBaseTables& base, int slot = -1);
    ~TNetProfesseurGEP() override;

    static std::unique_ptr<TNetProfesseurGEP> CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                         int slot);

    // Runs TOrdreCreerProfesseursGEPParDefaut, which creates nothing.
    void CreerArticlesParDefaut() override;

    // Zero-filled, with the base's default establishment.
    void InitialiserArticleProfesseurGEP(TArticleProfesseurGEP& article);

    bool ExisteProfesseurGEP(std::uint32_t numero) const;
    std::uint32_t NombreDeProfesseursGEP() const { return Nombre(); }
    static std::uint32_t NumeroDeProfesseurGEPParDefaut() { return 0; }
    std::uint32_t IdentDeProfesseurGEP(std::uint32_t numero) const;
    std::uint32_t NumeroDeProfesseurGEPParIdent(std::uint32_t ident) const;
    // Current record searches (short strings ignore case).
    bool ChercherProfesseurGEPParIdent(std::uint32_t ident);
    bool ChercherProfesseurGEPParNumeroIndividu(std::uint32_t etablissement,
                                                const TypeChaineCourte10& numero);
    bool ChercherProfesseurGEPParNom(std::uint32_t etablissement, const TypeChaineCourte30& nom,
                                     const TypeChaineCourte16& prenom);

    // The translated civility text of a Sexe value ("" for 0 and unknown values).
    static QString TexteSexeProfesseurGEP(std::int32_t sexe);
    QString DumpProfesseurGEPCourant(TChampsDumpProfesseurGEP champs, const QString& suffixe, int indentation,
                                     bool avecIdents);
    QString DumpProfesseurGEP(std::uint32_t numero, TChampsDumpProfesseurGEP champs, const QString& suffixe,
                              int indentation, bool avecIdents);
    // Deletes the current record: "Suppression du ProfesseurGEP" or "Suppression impossible pour le
    // ProfesseurGEP", followed by the dump of its number taken before.
    IResultat SupprimerProfesseurGEPInvalide();

protected:
    std::uint32_t EtablissementParDefaut();

private:
    TInscriptionSlot<TNetProfesseurGEP> inscription_;
};

extern THandlesTable<TNetProfesseurGEP> HandlesProfesseurGEP;
TNetProfesseurGEP* ProfesseursGEPBaseCourante();
TNetProfesseurGEP* TableProfesseurGEP(INetBaseTables& base);

// The record-access class (the cursor never moves).
class TProfesseurGEP {
public:
    TProfesseurGEP() = delete;
    // The first record at or after (etablissement, nom, prenom) in index 2 when it has this establishment
    // and this name and first name byte for byte.
    static bool ChercherParNomPrenom(TNetProfesseurGEP& table, std::uint32_t etablissement,
                                     const TypeChaineCourte30& nom, const TypeChaineCourte16& prenom,
                                     std::uint32_t& numero);
};

// ---- Verifiers (the first repair mends the field, a later one deletes the record) ----

class TVerificateurDisciplineGEPDeProfesseurGEP : public TVerificationArticle {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;
};
class TVerificateurEtablissementDeProfesseurGEP : public TVerificationArticle {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;
};
class TVerificateurNomPrenomSansTrimDeProfesseurGEP : public TVerificationArticle {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;
};

// Gives the school tables the pre-term teacher's default (none) and dumps.
void EnregistrerServicesProfesseurGEP();
