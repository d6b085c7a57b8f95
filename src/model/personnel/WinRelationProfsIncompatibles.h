// Two relations of teachers: pairs of teachers declared incompatible (RELATIONPROFSINCOMPATIBLES,
// read by the allocation of next year's services; a teacher paired with himself is a rule of its own)
// and the subjects in which a teacher can replace absent colleagues (RELATIONREMPLACANTMATIERE).
// A stored pair is ordered as created, and (a, b) and (b, a) may both exist; readers treat a pair as
// unordered. Both go with a deleted teacher (either role), the substitute subjects with a deleted
// subject (registry of dependants, EnregistrerPersonnel).
#pragma once
#include "core/ResultatParCode.h"
#include "database/OrdresTable.h"
#include "database/TableNet.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct TArticleRelationProfsIncompatibles {
    std::uint32_t Ident;
    std::uint32_t Professeur1; // PROFESSEUR
    std::uint32_t Professeur2; // PROFESSEUR
};
struct TArticleRelationRemplacantMatiere {
    std::uint32_t Ident;
    std::uint32_t Remplacant; // PROFESSEUR
    std::uint32_t Matiere;    // MATIERE
};

constexpr std::int32_t ModuleRelationProfsIncompatibles = 115;
constexpr std::int32_t ModuleRelationRemplacantMatiere = 117;
constexpr std::int32_t CodeRelationProfesseurInexistant = 43;
constexpr std::int32_t CodeRemplacantInexistant = 52;
constexpr std::int32_t CodeRemplacantMatiereInexistante = 29;

std::shared_ptr<const TDescriptionTable> DescriptionRelationProfsIncompatibles();
std::shared_ptr<const TDescriptionTable> DescriptionRelationRemplacantMatiere();

// Creation: 43 for a first or second teacher that is not a live teacher (the default teacher is
// accepted), then 39 with the ordered pair when it exists.
std::shared_ptr<const TReglesOrdresTable> ReglesOrdresRelationProfsIncompatibles();
// Creation: 52 for a teacher that is not live or is the default teacher, 29 for a subject that is not
// live or is the blank subject, then 39 with the existing relation.
std::shared_ptr<const TReglesOrdresTable> ReglesOrdresRelationRemplacantMatiere();

class TNetRelationProfsIncompatibles : public TNetTableEntite<TArticleRelationProfsIncompatibles> {
public:
    explicit TNetRelationProfsIncompatibles(INetBaseTables& base, int slot = -1);
    ~TNetRelationProfsIncompatibles() override;
    static std::unique_ptr<TNetRelationProfsIncompatibles> CreerTable(INetBaseTables& base,
                                                                      const TypeVersion& version, int slot);
    TOrdresTable<TArticleRelationProfsIncompatibles> Ordres() {
        return TOrdresTable<TArticleRelationProfsIncompatibles>(*this,
                                                                ReglesOrdresRelationProfsIncompatibles());
    }
    // The pair (a, b) as created; 0 when none. Position preserved.
    std::uint32_t NumeroRelation(std::uint32_t a, std::uint32_t b);
    // The pair (a, b) as created (index 2) becomes current.
    bool ChercherRelationProfsIncompatibles(std::uint32_t a, std::uint32_t b);
    // a and b are incompatible, in either order. With b = 0: a is paired with another teacher.
    bool SontProfesseursIncompatibles(std::uint32_t a, std::uint32_t b);
    bool EstIncompatibleAvecLuiMeme(std::uint32_t a) { return NumeroRelation(a, a) != 0; }
    // The same for the current teacher of PROFESSEUR (false without one).
    bool EstProfesseurCourantIncompatibleAvecLuiMeme();
    bool AProfesseursIncompatibles(std::uint32_t a) { return SontProfesseursIncompatibles(a, 0); }
    // The partners of a: first the pairs that start with a (in partner order), then those that end
    // with a; the pair of a with himself only when `avecLuiMeme` (once per pass). Stops at the first
    // true answer, which it returns. Position preserved.
    bool ParcourirProfesseursIncompatibles(std::uint32_t a, const std::function<bool(std::uint32_t)>& action,
                                           bool avecLuiMeme);
    // The same for the current teacher of PROFESSEUR (nothing walked without one).
    bool
    ParcourirProfesseursIncompatiblesDuProfesseurCourant(const std::function<bool(std::uint32_t)>& action,
                                                         bool avecLuiMeme);
    // Every pair in which the teacher takes part, in either role, without duplicates: first those
    // where he is first, then the others where he is second.
    std::vector<std::uint32_t> ListerRelationsProfsIncompatiblesDeProfesseur(std::uint32_t professeur) const;
    QString DumpRelationProfsIncompatibles(std::uint32_t numero, std::uint32_t champs, const QString& suffixe,
                                           int indentation);

    // Wrappers (mode 0, model/ecole/EnveloppesOrdres.h): a created pair becomes current; the deletion
    // acts on the current pair.
    bool CreerRelationProfsIncompatiblesSurModele(const TArticleRelationProfsIncompatibles& modele,
                                                  IResultatParCode& Erreur);
    bool CreerRelationProfsIncompatibles(std::uint32_t professeur1, std::uint32_t professeur2,
                                         IResultatParCode& Erreur);
    bool SupprimerRelationProfsIncompatiblesCourante(bool forcerSiParDefaut, IResultatParCode& Erreur);

private:
    TInscriptionSlot<TNetRelationProfsIncompatibles> inscription_;
};

class TNetRelationRemplacantMatiere : public TNetTableEntite<TArticleRelationRemplacantMatiere> {
public:
    explicit TNetRelationRemplacantMatiere(INetBaseTables& base, int slot = -1);
    ~TNetRelationRemplacantMatiere() override;
    static std::unique_ptr<TNetRelationRemplacantMatiere> CreerTable(INetBaseTables& base,
                                                                     const TypeVersion& version, int slot);
    TOrdresTable<TArticleRelationRemplacantMatiere> Ordres() {
        return TOrdresTable<TArticleRelationRemplacantMatiere>(*this,
                                                               ReglesOrdresRelationRemplacantMatiere());
    }
    // 0 when none; position preserved.
    std::uint32_t NumeroRelation(std::uint32_t remplacant, std::uint32_t matiere);
    // The relation (teacher, subject) of index 2 becomes current.
    bool ChercherRelationRemplacantMatiere(std::uint32_t remplacant, std::uint32_t matiere);
    // In index order (subject order for a teacher, teacher order for a subject).
    std::vector<std::uint32_t> ListerRelationsDeRemplacant(std::uint32_t remplacant) const;
    std::vector<std::uint32_t> ListerRelationsDeMatiere(std::uint32_t matiere) const;
    std::vector<std::uint32_t> MatieresDeRemplacant(std::uint32_t remplacant) const;
    // Walks in those orders: each relation current, with its subject current in MATIERE (a teacher's
    // subjects) or its teacher current in PROFESSEUR (a subject's substitutes). Every cursor moved is
    // restored; the action stops the walk by answering true (the walk then answers true).
    using TAction = std::function<bool()>;
    bool ParcourirMatieresDeRemplacant(std::uint32_t remplacant, const TAction& action);
    bool ParcourirRemplacantsDeMatiere(std::uint32_t matiere, const TAction& action);
    // The same for the current teacher of PROFESSEUR, the current subject of MATIERE.
    bool ParcourirMatieresDuRemplacantCourant(const TAction& action);
    bool ParcourirRemplacantsDeMatiereCourante(const TAction& action);
    QString DumpRelationRemplacantMatiere(std::uint32_t numero, std::uint32_t champs, const QString& suffixe,
                                          int indentation);

    // Wrappers (mode 0): a created relation becomes current; the deletions act on the current relation,
    // or on the relations of the list given.
    bool CreerRelationRemplacantMatiereSurModele(const TArticleRelationRemplacantMatiere& modele,
                                                 IResultatParCode& Erreur);
    bool CreerRelationRemplacantMatiere(std::uint32_t remplacant, std::uint32_t matiere,
                                        IResultatParCode& Erreur);
    bool SupprimerRelationRemplacantMatiereCourante(bool forcerSiParDefaut, IResultatParCode& Erreur);
    bool SupprimerTableauDeRelationsRemplacantMatiere(TArrayOfNumero& liste, IResultatParCode& Erreur);

private:
    TInscriptionSlot<TNetRelationRemplacantMatiere> inscription_;
};

extern THandlesTable<TNetRelationProfsIncompatibles> HandlesRelationProfsIncompatibles;
extern THandlesTable<TNetRelationRemplacantMatiere> HandlesRelationRemplacantMatiere;
TNetRelationProfsIncompatibles* TableRelationProfsIncompatibles(INetBaseTables& base);
TNetRelationRemplacantMatiere* TableRelationRemplacantMatiere(INetBaseTables& base);

// On the current base slot, for the current teacher of PROFESSEUR: the subjects he teaches in his ordinary
// courses (his relation's subject, the course's own when that is the blank subject), each once, in the
// order of his relations; and a substitute relation for each of them (one already there is passed over;
// a failed creation does not stop the others and is added to Erreur).
std::vector<std::uint32_t> ListerMatieresEnseigneesParProfesseurCourant();
bool CreerMatieresDeRemplacementDuProfesseurCourant(IResultatParCode& Erreur);
