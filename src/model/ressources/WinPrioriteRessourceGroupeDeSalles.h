// The order in which the teachers and classes of the courses that ask for a room group are served by its
// rooms (table PRIORITERESSOURCEGROUPEDESALLES): one record per (group, resource kind, resource) with a
// priority, 1 first. The table follows the courses through MettreAJourPrioritesGroupeDeSalles.
#pragma once
#include "core/Resultat.h"
#include "database/OrdresTable.h"
#include "database/TableNet.h"
#include "model/ecole/WinRessource.h"

#include <cstdint>
#include <memory>
#include <vector>

struct TArticlePrioriteRessourceGroupeDeSalles {
    std::uint32_t Ident;
    std::uint32_t GroupeDeSalles; // SALLE
    std::uint32_t Ressource;      // in the table of its kind
    TypeGenreRessource GenreRessource;
    std::uint32_t Priorite; // 1 first
};

inline constexpr std::uint32_t TailleArticleFichierPrioriteRessourceGroupeDeSalles = 17;
constexpr std::int32_t ModulePrioriteRessourceGroupeDeSalles = 74;
constexpr std::int32_t CodeGroupeDePrioriteInexistant = 41;
constexpr std::int32_t CodeRessourceDePrioriteInexistante = 44;

std::shared_ptr<const TDescriptionTable> DescriptionPrioriteRessourceGroupeDeSalles();

// Indexes: 2 (group, kind, resource) unique, 3 (group, kind, priority).
class TNetPrioriteRessourceGroupeDeSalles : public TNetTableEntite<TArticlePrioriteRessourceGroupeDeSalles> {
public:
    explicit TNetPrioriteRessourceGroupeDeSalles(INetBaseTables& base, int slot = -1);
    ~TNetPrioriteRessourceGroupeDeSalles() override;
    static std::unique_ptr<TNetPrioriteRessourceGroupeDeSalles>
    CreerTable(INetBaseTables& base, const TypeVersion& version, int slot);

    // The record of (group, kind, resource), 0 when none. Cursor preserved.
    std::uint32_t NumeroPriorite(std::uint32_t groupe, TypeGenreRessource genre, std::uint32_t ressource);
    // A group's records in index 3 order (kind, then priority).
    std::vector<std::uint32_t> PrioritesDuGroupe(std::uint32_t groupe);
    // A resource's records.
    std::vector<std::uint32_t> PrioritesDeRessource(TypeGenreRessource genre, std::uint32_t ressource);
    // "PrioriteRessourceGroupeDeSalles : N°%d;"
    QString DumpPrioriteCourante();

private:
    TInscriptionSlot<TNetPrioriteRessourceGroupeDeSalles> inscription_;
};

extern THandlesTable<TNetPrioriteRessourceGroupeDeSalles> HandlesPrioriteRessourceGroupeDeSalles;
TNetPrioriteRessourceGroupeDeSalles* TablePrioriteRessourceGroupeDeSalles(INetBaseTables& base);

// Creation on a model: 41 for a group that is not a live room, 44 for a resource missing from the table
// of its kind, 39 for an existing (group, kind, resource), 5.
std::shared_ptr<const TReglesOrdresTable> ReglesOrdresPrioriteRessourceGroupeDeSalles();
TOrdresTable<TArticlePrioriteRessourceGroupeDeSalles>
OrdresPrioriteRessourceGroupeDeSalles(TNetPrioriteRessourceGroupeDeSalles& table);
std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerPrioriteRessourceGroupeDeSalles(TNetPrioriteRessourceGroupeDeSalles& table, std::uint32_t groupe,
                                          std::uint32_t ressource, TypeGenreRessource genre,
                                          std::uint32_t priorite, std::uint8_t mode);

// Brings the group's priorities in step with the courses that ask for it on those weeks: the teachers
// and classes (a class part counting as its class) that still use the group keep their order, the new
// users follow in ascending number; the group's records are rebuilt only when a user came or went.
void MettreAJourPrioritesGroupeDeSalles(INetBaseTables& base, std::uint32_t groupe, const TDomaine& semaines);

// Checkers: the group a live room group other than the blank room, the resource live in its kind's table;
// a faulty record is deleted.
class TVerificateurGroupeDeSallesDePrioriteRessourceGroupeDeSalles : public TVerificationArticle {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;
};
class TVerificateurRessourceDePrioriteRessourceGroupeDeSalles
    : public TVerificateurGroupeDeSallesDePrioriteRessourceGroupeDeSalles {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
};

// The table's creation, the reader of its kind-dependent reference, and its rules of dependants (a
// deleted room group, teacher, class... takes its priorities). Idempotent.
void EnregistrerPrioritesGroupesDeSalles();
