// The table RELATIONMATIEREELEVE of one base: the options of the students, one record per (year kind,
// student, subject) (index 2, unique), with its rank in the student's list of that year (1 to 12 as
// the users fill it; ranks are not unique) and its election mode (2 "O", 3 "F", other values: from
// the subject's MEF relation). The subject (never the blank one) and the student are required. No
// default record.
//
// Orders (module 103): creation on a model (29 for a subject that is not live or is the blank one, 16
// for a student that is not live, 39 for the key held), deletion, the change of the subject (with the
// election mode), of the rank and of the year kind (4 when the key is then held), one record or an
// array.
#pragma once
#include "core/Resultat.h"
#include "core/ResultatParCode.h"
#include "database/OrdresTable.h"
#include "database/TableNet.h"

#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

struct TArticleRelationMatiereEleve {
    std::uint32_t Ident;
    std::uint32_t Matiere; // MATIERE, required
    std::uint32_t Eleve;   // ELEVE, required
    std::int32_t Ordre;
    std::uint8_t GenreAnnee; // 0 current year, 1 previous year
    std::uint8_t ModaliteDElection;
};
static_assert(sizeof(TArticleRelationMatiereEleve) == 20);

inline constexpr std::uint32_t TailleArticleFichierRelationMatiereEleve = 18;
inline constexpr std::int32_t ModuleRelationMatiereEleve = 103;
inline constexpr std::int32_t CodeEleveInexistantRelationMatiere = 16;
inline constexpr std::int32_t CodeMatiereInexistanteRelationMatiere = 29;
inline constexpr int RangMaxOptionEleve = 12;

std::shared_ptr<const TDescriptionTable> DescriptionRelationMatiereEleve();

class TNetRelationMatiereEleve : public TNetTableEntite<TArticleRelationMatiereEleve> {
public:
    explicit TNetRelationMatiereEleve(INetBaseTables& base, int slot = -1);
    ~TNetRelationMatiereEleve() override;

    static std::unique_ptr<TNetRelationMatiereEleve> CreerTable(INetBaseTables& base,
                                                                const TypeVersion& version, int slot);
    TOrdresTable<TArticleRelationMatiereEleve> Ordres();

    bool RelationMatiereEleveExiste(std::uint32_t eleve, std::uint32_t matiere, std::uint8_t genreAnnee);
    // No default relation: always 0.
    static constexpr std::uint32_t NumeroRelationMatiereEleveParDefaut() { return 0; }
    // Exact searches (index 1, index 2); the relation found becomes current.
    bool ChercherRelationMatiereEleveParIdent(std::uint32_t ident);
    bool ChercherRelationMatiereEleve(std::uint8_t genreAnnee, std::uint32_t eleve, std::uint32_t matiere);
    // 0 when absent; position preserved.
    std::uint32_t IdentDeRelationMatiereEleve(std::uint32_t numero) const;
    std::uint32_t NumeroDeRelationMatiereEleveParIdent(std::uint32_t ident) const;
    // The first relation of that rank becomes current.
    bool ChercherRelationMatiereEleveParOrdre(std::uint8_t genreAnnee, std::uint32_t eleve,
                                              std::int32_t ordre);
    // The student's relations, year kinds of `genres` in increasing order, each in rank order.
    std::vector<std::uint32_t> ListerRelationsMatiereEleveDEleve(std::uint32_t eleve, std::uint8_t genres);
    // The subject's relations, year kinds of `genres` in increasing order, each in student order.
    std::vector<std::uint32_t> ListerRelationsMatiereEleveDeMatiere(std::uint32_t matiere,
                                                                    std::uint8_t genres);
    // Walks in the orders of the two lists above: each relation current, with its subject current in
    // MATIERE (a student's relations) or its student current in ELEVE (a subject's relations); for the
    // current student of ELEVE, the current subject of MATIERE. The action stops the walk by answering
    // true (the walk then answers true); the numbers are gathered first, so the action may delete
    // relations; every cursor moved is restored.
    using TAction = std::function<bool()>;
    bool PourChaqueRelationMatiereEleveDEleve(std::uint32_t eleve, std::uint8_t genres,
                                              const TAction& action);
    bool PourChaqueRelationMatiereEleveDEleveCourant(std::uint8_t genres, const TAction& action);
    bool PourChaqueRelationMatiereEleveDeMatiere(std::uint32_t matiere, std::uint8_t genres,
                                                 const TAction& action);
    bool PourChaqueRelationMatiereEleveDeMatiereCourante(std::uint8_t genres, const TAction& action);
    int NombreDeRelationsMatiereEleveDEleve(std::uint32_t eleve, std::uint8_t genres);
    // Rank -> subject of the student's relations of that year kind (a later relation of a rank wins).
    std::map<std::uint32_t, std::uint32_t> OptionsDEleve(std::uint32_t eleve, std::uint8_t genreAnnee);

    // Inserts the subject at that rank of the student's list for the year kind, shifting the options
    // at and after it down by one; each shifted option keeps its own election mode. False (nothing
    // changed) when the subject is already among them, when the rank is above 12, or when the list is
    // full from that rank to 12 (an option would be pushed out).
    bool InsererRelationMatiereEleve(std::uint32_t matiere, std::uint32_t eleve, std::int32_t ordre,
                                     IResultat* resultat, std::uint8_t modalite, std::uint8_t genreAnnee);

    QString DumpRelationMatiereEleveCourante(std::uint32_t champs, const QString& suffixe, int indentation,
                                             bool avecIdents);

    // Wrappers (mode 0, model/ecole/EnveloppesOrdres.h): a created relation becomes current; the
    // deletion acts on the current relation (none is a default one), the array orders on the relations
    // given.
    bool CreerRelationMatiereEleveSurModele(const TArticleRelationMatiereEleve& modele,
                                            IResultatParCode& Resultat);
    bool CreerRelationMatiereEleve(std::uint32_t matiere, std::uint32_t eleve, std::int32_t ordre,
                                   IResultatParCode& Resultat, std::uint8_t modaliteDElection,
                                   std::uint8_t genreAnnee);
    // One relation per student of the array, in its order; the first refusal is answered and undoes the
    // relations created before it, so the students get the subject all or none.
    bool CreerRelationsMatiereTableauEleves(std::uint32_t matiere, const TArrayOfNumero& eleves,
                                            std::int32_t ordre, IResultatParCode& Resultat,
                                            std::uint8_t modaliteDElection, std::uint8_t genreAnnee);
    bool SupprimerRelationMatiereEleveCourante(bool forcer, IResultatParCode& Resultat);
    bool SupprimerTableauDeRelationsMatiereEleve(TArrayOfNumero& tableau, IResultatParCode& Resultat);
    bool ModifierOrdreTableauRelationsMatiereEleve(TArrayOfNumero& tableau, std::int32_t ordre,
                                                   IResultatParCode& Resultat);
    // The subject and the election mode together: a subject that is not live is refused with its
    // number, a write the indexes refuse (the student has that subject for that year kind) with 4.
    bool ModifierMatiereRelationMatiereEleve(std::uint32_t matiere, std::uint8_t modaliteDElection,
                                             IResultatParCode& Resultat);
    bool ModifierMatiereTableauRelationsMatiereEleve(TArrayOfNumero& tableau, std::uint32_t matiere,
                                                     std::uint8_t modaliteDElection,
                                                     IResultatParCode& Resultat);

private:
    TInscriptionSlot<TNetRelationMatiereEleve> inscription_;
};

extern THandlesTable<TNetRelationMatiereEleve> HandlesRelationMatiereEleve;
TNetRelationMatiereEleve* RelationsMatiereEleveBaseCourante();
TNetRelationMatiereEleve* TableRelationMatiereEleve(INetBaseTables& base);

// The subject (live, not the blank one) or the student (live) of the relation; repaired by deleting it.
class TVerificateurRelationMatiereEleve : public TVerificationArticle {
public:
    explicit TVerificateurRelationMatiereEleve(bool matiere) : matiere_(matiere) {}
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;

private:
    bool matiere_;
};

// Start-up: the table's creation, its merge rule, the subjects' deletion rule, and the student orders'
// hooks (deletion of a student's options, the change of school year). Idempotent.
void EnregistrerRelationMatiereEleve();
