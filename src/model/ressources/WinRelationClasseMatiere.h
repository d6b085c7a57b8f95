// The pedagogical weights (table RELATIONCLASSEMATIERE): how demanding a subject is for a class, an
// integer held per pair (class, subject), 0 to 10 when set from the weights dialog, 1 in a new record.
//
// Invariants: at most one relation per pair (index 2); the class is a live class other than the
// default class (empty name), the subject a live subject other than the blank one (empty code and
// label). A pair without a relation weighs 1 for every reader (PoidsRelationClasseMatiere). Deleting
// a class or a subject deletes its relations.
#pragma once
#include "core/Resultat.h"
#include "core/TableauxTypes.h"
#include "database/TableNet.h"
#include "database/Verificateurs.h"

#include <QtCore/QString>
#include <cstdint>
#include <memory>
#include <vector>

struct TArticleRelationClasseMatiere {
    std::uint32_t Ident;
    std::uint32_t Classe;  // CLASSE
    std::uint32_t Matiere; // MATIERE
    std::int32_t Poids;
};

inline constexpr std::uint32_t TailleArticleFichierRelationClasseMatiere = 16;

std::shared_ptr<const TDescriptionTable> DescriptionRelationClasseMatiere();

// Indexes: 2 (Classe, Matiere) unique, 3 (Matiere, Classe).
class TNetRelationClasseMatiere : public TNetTableEntite<TArticleRelationClasseMatiere> {
public:
    explicit TNetRelationClasseMatiere(INetBaseTables& base, int slot = -1);
    ~TNetRelationClasseMatiere() override;

    static std::unique_ptr<TNetRelationClasseMatiere> CreerTable(INetBaseTables& base,
                                                                 const TypeVersion& version, int slot);

    // Blank but Poids = 1.
    static void InitialiserArticleRelationClasseMatiere(TArticleRelationClasseMatiere& article);

    // The relation of the pair, 0 when none. Cursor preserved.
    std::uint32_t NumeroRelationClasseMatiere(std::uint32_t classe, std::uint32_t matiere) const;
    // Seeks index 2; the relation found stays current.
    bool RelationClasseMatiereExiste(std::uint32_t classe, std::uint32_t matiere);
    // Poids of the pair, 1 when there is no relation.
    std::int32_t PoidsRelationClasseMatiere(std::uint32_t classe, std::uint32_t matiere) const;
    // Record numbers of the class's relations (index 2 order) / of the subject's (index 3 order).
    std::vector<std::uint32_t> RelationsDeClasse(std::uint32_t classe) const;
    std::vector<std::uint32_t> RelationsDeMatiere(std::uint32_t matiere) const;
    // Empties the array, fills it with those numbers and answers their count.
    int ListerRelationsDeClasse(TArrayOfNumero& numeros, std::uint32_t classe) const;
    int ListerRelationsDeMatiere(TArrayOfNumero& numeros, std::uint32_t matiere) const;

    // "RelationClasseMatiere" right-aligned on `indentation`, " :", then for each attribute asked
    // (bit 0 "N°%d;", 1 "Ident = %d;", 2 "Classe = %d;", 3 "Matiere = %d;", 4 "Poids = %d;"; class and
    // subject as idents with enIdents), then the suffix.
    QString DumpRelationClasseMatiere(std::uint32_t numero, std::uint8_t attributs, const QString& suffixe,
                                      int indentation, bool enIdents) const;

protected:
    // Every change of a weight or a relation empties the slot's cache of course weights.
    void ApresModificationArticle(EGenreModification genre, std::uint32_t numero) override;

private:
    TInscriptionSlot<TNetRelationClasseMatiere> inscription_;
};

// A live class other than the default class (empty name).
bool ClasseValidePourPoids(INetBaseTables& base, std::uint32_t classe);
// A live subject other than the blank subject (empty code and label).
bool MatiereValidePourPoids(INetBaseTables& base, std::uint32_t matiere);

// Load checkers, in this order: a relation whose class (then subject) is not valid is deleted through
// the deletion order; the report is "NumeroClasse incorrect pour le RelationClasseMatiere " (or
// "NumeroMatiere ...") and the dump, then "Suppression du " or "Suppression impossible pour le " and the
// dump.
class TVerificateurClasseDeRelationClasseMatiere : public TVerificationArticle {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;
};
class TVerificateurMatiereDeRelationClasseMatiere : public TVerificateurClasseDeRelationClasseMatiere {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
};

extern THandlesTable<TNetRelationClasseMatiere> HandlesRelationClasseMatiere;
TNetRelationClasseMatiere* RelationsClasseMatiereBaseCourante();
TNetRelationClasseMatiere* TableRelationClasseMatiere(INetBaseTables& base);

// The table's creation, its merge rule and the rules that delete the relations of a deleted class or
// subject. Idempotent.
void EnregistrerTableRelationClasseMatiere();
