// The partition table PARTITION of one base: the ways of dividing a class into class parts (two
// halves, a third and two thirds, the parts of a subject...). A partition belongs to one class and its
// name is unique in that class, letter case ignored. There is no default partition: "no partition" is
// always 0.
#pragma once
#include "core/ChaineCourte.h"
#include "core/Resultat.h"
#include "database/TableNet.h"
#include "model/ressources/CouleursEGA.h"

#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TNetClasse;

struct TArticlePartition {
    std::uint32_t Ident;
    TypeChaineCourte12 Nom;
    std::uint32_t Classe;               // CLASSE, mandatory (never the default class)
    std::uint32_t CouleurParties;       // 32-bit BGR colour the parts are drawn in
    std::uint8_t GenerationAutomatique; // 0 user, 1 subject, 2 halving, 3 one-third / two-thirds
};

inline constexpr std::uint32_t TailleArticleFichierPartition = 39;
// Entries 5 (purple) and 11 (light cyan) of the 16-colour EGA table, as 32-bit BGR values.
inline constexpr std::uint32_t CouleurPartitionPaire = CouleursEGA[5];
inline constexpr std::uint32_t CouleurPartitionImpaire = CouleursEGA[11];

std::shared_ptr<const TDescriptionTable> DescriptionPartition();

class TNetPartition : public TNetTableEntite<TArticlePartition> {
public:
    explicit TNetPartition(INetBaseTables& base, int slot = -1);
    ~TNetPartition() override;

    static std::unique_ptr<TNetPartition> CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                     int slot);

    // Zero, the default class, GenerationAutomatique 0.
    void InitialiserArticlePartition(TArticlePartition& article);

    bool PartitionExiste(std::uint32_t numero) const;
    std::uint32_t IdentDePartition(std::uint32_t numero) const;
    std::uint32_t NumeroDePartitionParIdent(std::uint32_t ident) const;
    std::uint32_t ClasseDePartition(std::uint32_t numero) const;
    std::uint8_t GenerationDePartition(std::uint32_t numero) const;
    QString NomDePartition(std::uint32_t numero) const;
    // Index 2, exact key (name compared ignoring case); the partition found becomes current.
    bool ChercherPartition(std::uint32_t classe, const QString& nom);
    // The first partition of the class, in name order, of that generation; left current.
    bool PartitionDeClasseParGeneration(std::uint32_t classe, std::uint8_t genre);
    // The class's partitions in name order.
    std::vector<std::uint32_t> ListerPartitionsDeClasse(std::uint32_t classe);
    // Each partition of the class in name order made current; the next one is located before the
    // treatment runs, so it may delete the current one. Stops (and answers true) when it answers true.
    bool ParcourirPartitionsDeClasse(std::uint32_t classe,
                                     const std::function<bool(std::uint32_t)>& traitement);

    // Mode 0: Nom; mode 1: "<" + class name + "> " + Nom; other modes: ''.
    QString NomAffiche(std::uint32_t numero, int mode) const;
    // The translated label of a generation ('' for a value without one).
    static QString LibelleGeneration(std::uint8_t genre);
    // "Partition : N°..; Ident = ..; ..." ("%*sPartition N°%d inconnu" for a missing record).
    QString DumpPartition(std::uint32_t numero, bool idents = false, int indentation = 0) const;

    // The class table of the same base (nullptr when none).
    TNetClasse* Classes() const;

private:
    TInscriptionSlot<TNetPartition> inscription_;
};

extern THandlesTable<TNetPartition> HandlesPartition;
TNetPartition* PartitionsBaseCourante();
TNetPartition* TablePartition(INetBaseTables& base);

// ---- On the current base slot (0, false or '' without a table or record) ----
bool PartitionExiste(std::uint32_t Numero);
std::uint32_t IdentDePartition(std::uint32_t Numero);
std::uint32_t NumeroDePartitionParIdent(std::uint32_t Ident);
// There is no default partition.
inline std::uint32_t NumeroDePartitionParDefaut() {
    return 0;
}
std::uint32_t ClasseDePartition(std::uint32_t Numero);
std::uint8_t GenerationDePartition(std::uint32_t Numero);
void NomDePartition(std::uint32_t Numero, QString& S);

// The colour name of the dump: the sixteen named colours, else "$00BBGGRR".
QString NomCouleur(std::uint32_t couleur);

// Load-time check: the class exists and is not the default class; else the partition is deleted.
class TVerificateurClasseDePartition : public TVerificationArticle {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;
};

// Recolours the class's partitions in name order: the first that has parts gets purple (entry 5),
// the next light cyan (entry 11), and so on; a partition without parts keeps its colour. Nothing is
// written in ModeVerifier. Failures: module 65, code 8, the partition.
constexpr std::int32_t ModulePartition = 65;
IResultat MettreAJourCouleurDesPartitionsDeClasse(TNetPartition& table, std::uint32_t classe,
                                                  std::uint8_t mode);

void EnregistrerServicesPartition();
