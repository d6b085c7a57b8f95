// The relations between class parts (table RELATIONPARTIESDECLASSE): two parts of one class that have
// students in common. A relation is stored as two records, one in each direction, with the same two
// flags: Obligatoire (required; the students' memberships set it) and CreationManuelle (made by hand).
#pragma once
#include "core/Resultat.h"
#include "core/TableauxTypes.h"
#include "database/TableNet.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct TArticleRelationPartiesDeClasse {
    std::uint32_t Ident;
    std::uint32_t NumeroPartie1; // PARTIEDECLASSE
    std::uint32_t NumeroPartie2; // PARTIEDECLASSE
    bool Obligatoire;
    bool CreationManuelle;
};

inline constexpr std::uint32_t TailleArticleFichierRelationPartiesDeClasse = 14;

std::shared_ptr<const TDescriptionTable> DescriptionRelationPartiesDeClasse();

// Indexes: 2 (part 1, part 2) unique, 3 (part 2, part 1).
class TNetRelationPartiesDeClasse : public TNetTableEntite<TArticleRelationPartiesDeClasse> {
public:
    explicit TNetRelationPartiesDeClasse(INetBaseTables& base, int slot = -1);
    ~TNetRelationPartiesDeClasse() override;

    static std::unique_ptr<TNetRelationPartiesDeClasse> CreerTable(INetBaseTables& base,
                                                                   const TypeVersion& version, int slot);

    bool RelationPartiesDeClasseExiste(std::uint32_t numero) const;
    // Seeks index 2; the record found is left current.
    bool ChercherRelationPartiesDeClasse(std::uint32_t partie1, std::uint32_t partie2);
    // The record (partie1, partie2), 0 when none. Cursor preserved.
    std::uint32_t NumeroRelationPartiesDeClasse(std::uint32_t partie1, std::uint32_t partie2);
    bool ExisteRelationPartiesDeClasse(std::uint32_t partie1, std::uint32_t partie2) {
        return NumeroRelationPartiesDeClasse(partie1, partie2) != 0;
    }
    // The second parts of the records whose first part is `partie`, in index 2 order.
    std::vector<std::uint32_t> ListerPartiesLiees(std::uint32_t partie);
    // The parts related to `partie` as first part, each made current in PARTIEDECLASSE (cursors of
    // both tables preserved); stops when the treatment answers true.
    bool ParcourirPartiesLieesA(std::uint32_t partie, const std::function<bool(std::uint32_t)>& traitement);
    // The records where the part is first, then those where it is second; answers the count.
    int ListerRelationsDePartie(TArrayOfNumero& tableau, std::uint32_t partie);
    // (partie1, partie2) when present, then (partie2, partie1) when present.
    int ListerRelationsEntreParties(TArrayOfNumero& tableau, std::uint32_t partie1, std::uint32_t partie2);

    // "RelationPartiesDeClasse : N°%d;"
    QString TraceRelationCourante();

private:
    TInscriptionSlot<TNetRelationPartiesDeClasse> inscription_;
};

extern THandlesTable<TNetRelationPartiesDeClasse> HandlesRelationPartiesDeClasse;
TNetRelationPartiesDeClasse* RelationsPartiesDeClasseBaseCourante();
TNetRelationPartiesDeClasse* TableRelationPartiesDeClasse(INetBaseTables& base);

// Load-time checks: both parts live and not the default part, of the same class, and the reverse record
// present with the same flags (repaired by copying this record's flags onto it, or creating it).
class TVerificateurPartie1DeRelationPartiesDeClasse : public TVerificationArticle {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;
};
class TVerificateurPartie2DeRelationPartiesDeClasse : public TVerificateurPartie1DeRelationPartiesDeClasse {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
};
class TVerificateurClasseDesPartiesDeRelationPartiesDeClasse
    : public TVerificateurPartie1DeRelationPartiesDeClasse {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
};
class TVerificateurReciproqueDeRelationPartiesDeClasse
    : public TVerificateurPartie1DeRelationPartiesDeClasse {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;

private:
    std::uint32_t inverse_ = 0;
    std::uint8_t differences_ = 0; // 1 Obligatoire, 2 CreationManuelle
};

// The relations of a deleted class part go with it. Idempotent.
void EnregistrerServicesRelationPartiesDeClasse();
