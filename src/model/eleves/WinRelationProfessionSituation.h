// The table RELATIONPROFESSIONSITUATION of one base: the pairs of a profession and a situation that may
// go together, each pair at most once (index 2). Both references are required. No default record.
//
// Orders (module 79): creation on a model (69 / 68 for a profession / situation that is not live, 39
// with the holder for a pair held), deletion of one pair or an array. A deleted profession or situation
// takes its pairs with it at once: record numbers are reused, so a pair left behind would come to name
// a later record.
#pragma once
#include "core/ResultatParCode.h"
#include "database/OrdresTable.h"
#include "database/TableNet.h"

#include <QtCore/QString>
#include <cstdint>
#include <memory>

struct TArticleRelationProfessionSituation {
    std::uint32_t Ident;
    std::uint32_t Profession; // PROFESSION
    std::uint32_t Situation;  // SITUATION
};
static_assert(sizeof(TArticleRelationProfessionSituation) == 12);

inline constexpr std::int32_t ModuleRelationProfessionSituation = 79;

std::shared_ptr<const TDescriptionTable> DescriptionRelationProfessionSituation();

class TNetRelationProfessionSituation : public TNetTableEntite<TArticleRelationProfessionSituation> {
public:
    explicit TNetRelationProfessionSituation(INetBaseTables& base, int slot = -1);
    ~TNetRelationProfessionSituation() override;

    static std::unique_ptr<TNetRelationProfessionSituation> CreerTable(INetBaseTables& base,
                                                                       const TypeVersion& version, int slot);
    TOrdresTable<TArticleRelationProfessionSituation> Ordres();

    // No pair is a default one.
    static constexpr bool EstRelationProfessionSituationParDefaut() { return false; }
    // The pair becomes current.
    bool ChercherRelationProfessionSituation(std::uint32_t profession, std::uint32_t situation);
    // The same, the current record kept.
    bool RelationProfessionSituationExiste(std::uint32_t profession, std::uint32_t situation);
    QString DumpRelationProfessionSituationCourant(std::uint32_t champs, const QString& suffixe,
                                                   int indentation, bool avecIdents);

    // Wrappers (mode 0, model/ecole/EnveloppesOrdres.h): a created pair becomes current; the deletion
    // acts on the current pair (no pair is a default one).
    bool CreerRelationProfessionSituationSurModele(const TArticleRelationProfessionSituation& modele,
                                                   IResultatParCode& Resultat);
    bool CreerRelationProfessionSituation(std::uint32_t profession, std::uint32_t situation,
                                          IResultatParCode& Resultat);
    bool SupprimerRelationProfessionSituation(bool forcerSiParDefaut, IResultatParCode& Resultat);

private:
    TInscriptionSlot<TNetRelationProfessionSituation> inscription_;
};

extern THandlesTable<TNetRelationProfessionSituation> HandlesRelationProfessionSituation;
TNetRelationProfessionSituation* TableRelationProfessionSituation(INetBaseTables& base);

// The profession (`profession` true) or the situation of the pair is live; repaired by deleting the pair.
class TVerificateurRelationProfessionSituation : public TVerificationArticle {
public:
    explicit TVerificateurRelationProfessionSituation(bool profession) : profession_(profession) {}
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;

private:
    bool profession_;
};

// Start-up: the table's creation, its merge rule and the deletion rules of professions and situations.
void EnregistrerRelationProfessionSituation();
