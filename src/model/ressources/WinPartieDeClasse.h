// The class-part table PARTIEDECLASSE of one base. A class part belongs to one class and, as a rule, to
// one partition of that class; it is a timetable resource of kind PartieDivision, referred to like a
// class. Each base holds one default part (empty name, no partition, the default class), which stands
// for "no part".
#pragma once
#include "core/ChaineCourte.h"
#include "core/Resultat.h"
#include "database/TableNet.h"

#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TNetClasse;
class TNetPartition;

struct TArticlePartieDeClasse {
    std::uint32_t Ident;
    TypeChaineCourte16 Nom;
    std::uint32_t Effectif; // entered by the user; 0: not entered
    bool HorsEnseignement;
    std::uint32_t Classe;      // CLASSE, mandatory
    std::uint32_t Partition;   // PARTITION, 0 = none
    std::uint32_t DivisionGEP; // DIVISIONGEP, 0 = none
    TypeChaineCourte16 NomDivisionGEP;
    std::uint8_t GenerationAutomatique; // see EGenerationPartie
    std::uint32_t ValeurGeneration;     // a MATIERE record number for kind 1
    std::uint8_t MarqueTransitoire;     // working mark of the placement engine; never in the file
};

inline constexpr std::uint32_t TailleArticleFichierPartieDeClasse = 94;

// How a part was made.
enum EGenerationPartie : std::uint8_t {
    GenerationUtilisateur = 0,
    GenerationPourMatiere = 1,
    GenerationDedoublement = 2,
    GenerationTiers = 3,
    GenerationDedoublementSexe = 4,
    GenerationProgramme = 5,
};

// Display modes of the parts' names.
enum TypeAffichagePartieDeClasse : std::uint8_t { AP_Aucun = 0, AP_Complet = 1, AP_Partiel = 2 };
// The process-wide display preference (AP_Aucun until set by the settings).
extern TypeAffichagePartieDeClasse AffichagePartieDeClasse;
// AP_Complet: 1 when the class is implicit, else 3; AP_Partiel: 0 / 2; AP_Aucun: 0.
int ModeAffichagePartieDeClasse(TypeAffichagePartieDeClasse affichage, bool classeImplicite);

std::shared_ptr<const TDescriptionTable> DescriptionPartieDeClasse();

class TNetPartieDeClasse : public TNetTableEntite<TArticlePartieDeClasse> {
public:
    explicit TNetPartieDeClasse(INetBaseTables& base, int slot = -1);
    ~TNetPartieDeClasse() override;

    static std::unique_ptr<TNetPartieDeClasse> CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                          int slot);

    // Runs TOrdreCreerPartiesDeClasseParDefaut; its result is not looked at.
    void CreerArticlesParDefaut() override;

    // Zero, GenerationAutomatique 0, ValeurGeneration 0, no GEP division.
    static void InitialiserArticlePartieDeClasse(TArticlePartieDeClasse& article);

    // ---- Lookups (cursor preserved; 0, false or '' for a missing record) ----
    bool PartieDeClasseExiste(std::uint32_t numero) const;
    std::uint32_t IdentDePartieDeClasse(std::uint32_t numero) const;
    std::uint32_t NumeroDePartieDeClasseParIdent(std::uint32_t ident) const;
    // The part with an empty name and no partition; 0 when none.
    std::uint32_t NumeroDePartieDeClasseParDefaut();
    // The default part: empty name and the default class.
    bool EstSansNom(std::uint32_t numero);
    std::uint32_t ClasseDePartieDeClasse(std::uint32_t numero) const;
    std::uint32_t PartitionDePartieDeClasse(std::uint32_t numero) const;
    void GenerationDePartieDeClasse(std::uint32_t numero, std::uint8_t& genre, std::uint32_t& valeur) const;
    // Index 2 (partition, name ignoring case); the part found becomes current.
    bool ChercherPartieDeClasse(std::uint32_t partition, const QString& nom);
    // The class's parts (index 3 order).
    std::vector<std::uint32_t> ListerPartiesDeClasse(std::uint32_t classe);
    // The other parts of the same class, ascending.
    std::vector<std::uint32_t> ListerPartiesSoeurs(std::uint32_t partie);
    std::uint32_t NombreDeParties(std::uint32_t classe) {
        return std::uint32_t(ListerPartiesDeClasse(classe).size());
    }
    // The parts of the partition, in creation order.
    std::vector<std::uint32_t> ListerPartiesDePartition(std::uint32_t partition);
    std::uint32_t NombrePartiesDePartition(std::uint32_t partition) {
        return std::uint32_t(ListerPartiesDePartition(partition).size());
    }
    // The first part of the partition whose ValeurGeneration equals `valeur`; 0 when none.
    std::uint32_t PartieDePartitionParValeur(std::uint32_t partition, std::uint32_t valeur);
    std::vector<std::uint32_t> ListerPartiesDeDivisionGEP(std::uint32_t divisionGEP);
    // The class's parts whose partition differs from `partition`.
    std::vector<std::uint32_t> ListerPartiesDeClasseHorsPartition(std::uint32_t classe,
                                                                  std::uint32_t partition);
    // Each part of the class made current in turn (list taken first) until the treatment answers true.
    bool ParcourirPartiesDeClasse(std::uint32_t classe, const std::function<bool(std::uint32_t)>& traitement);
    bool ParcourirPartiesDePartition(std::uint32_t partition,
                                     const std::function<bool(std::uint32_t)>& traitement);

    // ---- Texts ----
    // Mode 0: Nom; 1: "<partition> Nom"; 2: "<class> Nom"; 3: "<class> <partition> Nom"; '' for 0.
    QString NomAffiche(std::uint32_t numero, int mode) const;
    QString ListeNomsAffiches(const std::vector<std::uint32_t>& numeros, int mode,
                              const QString& separateur) const;
    QString NomPartieDeClasseCourante(int mode);
    // The label of the generation of the part.
    QString LibelleGeneration(std::uint32_t numero) const;
    // "PartieDeClasse : N°..; ..." ("%*sPartieDeClasse N°%d inconnu" for a missing record).
    QString DumpPartieDeClasse(std::uint32_t numero, bool idents = false, int indentation = 0) const;

    TNetClasse* Classes() const;
    TNetPartition* Partitions() const;

private:
    TInscriptionSlot<TNetPartieDeClasse> inscription_;
};

extern THandlesTable<TNetPartieDeClasse> HandlesPartieDeClasse;
TNetPartieDeClasse* PartiesDeClasseBaseCourante();
TNetPartieDeClasse* TablePartieDeClasse(INetBaseTables& base);

// The label of a generation kind and value (kind 1: the subject's label through the reference services).
QString LibelleGenerationPartie(INetBaseTables& base, std::uint8_t genre, std::uint32_t valeur);

// ---- On the current base slot ----
bool PartieDeClasseExiste(std::uint32_t Numero);
std::uint32_t IdentDePartieDeClasse(std::uint32_t Numero);
std::uint32_t NumeroDePartieDeClasseParIdent(std::uint32_t Ident);
std::uint32_t NumeroDePartieDeClasseParDefaut();
std::uint32_t ClasseDePartieDeClasse(std::uint32_t Numero);
std::uint32_t PartitionDePartieDeClasse(std::uint32_t Numero);
void NomPartieDeClasseCourante(int Mode, QString& S);
void NomDePartieDeClasse(std::uint32_t Numero, int Mode, QString& S);

// The resource class of kind PartieDivision (registered with the resource dispatch).
class TPartieDeClasse {
public:
    TPartieDeClasse() = delete;
    static constexpr int GenreRessource = 3;
    static constexpr int GenreRessourceEtendu = 3;
    // Zero-filled when absent; the table's current record unchanged.
    static bool LireArticle(std::uint32_t numero, TArticlePartieDeClasse& article);
    static std::uint32_t NumeroClasse(std::uint32_t numero);
    static std::uint32_t NumeroPartition(std::uint32_t numero);
    static void ListerPartiesDeClasse(std::uint32_t classe, std::vector<std::uint32_t>& liste);
    static std::uint32_t NombreDeParties(std::uint32_t classe);
    static void NomAffiche(std::uint32_t numero, int mode, QString& s);
    static void LibelleGeneration(std::uint32_t numero, QString& s);
};

// ---- Load-time checkers ----
class TVerificateurClasseDePartieDeClasse : public TVerificationArticle {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;
};
class TVerificateurPartitionDePartieDeClasse : public TVerificationArticle {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;
};
class TVerificateurClasseDePartitionDePartieDeClasse : public TVerificationArticle {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;
};
class TVerificateurDivisionGEPDePartieDeClasse : public TVerificationArticle {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;
};
class TVerificateurGenerationAutomatiqueDePartieDeClasse : public TVerificationArticle {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;
};

// Registers the part kind with the resource dispatch and the table's reference services.
void EnregistrerServicesPartieDeClasse();
