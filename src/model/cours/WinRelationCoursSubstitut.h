// The substitute relation RELATIONCOURSSUBSTITUT of one base: on some weeks of an ordinary course (the
// normal course, status 0) a substitute course (status 2, 3 or 4: a replacement, a cancellation shown
// as a course, a study hall) takes over. One record per pair, with the weeks taken over.
//
// Invariants (the load checkers delete a record that breaks them): the normal course exists, has
// status 0, is placed, is not a parent and is placed on every week of the record; the substitute exists
// and has status 2, 3 or 4; the weeks are never empty (the week-change order deletes a record whose
// weeks run out). Writes go through the guarded access of the slot (kind 5) and the two orders of
// OrdresZEF_RelationCoursSubstitut.h. A deleted course takes its records, in either role.
#pragma once
#include "core/Domaine.h"
#include "core/Resultat.h"
#include "database/TableNet.h"
#include "model/cours/AccesEmploiDuTemps.h"

#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct TArticleRelationCoursSubstitut {
    std::uint32_t Ident;
    std::uint32_t NumeroCoursNormal;    // COURS record number
    std::uint32_t NumeroCoursSubstitut; // COURS record number
    TDomaine Domaine;                   // weeks of the normal course the substitute takes over
};
static_assert(sizeof(TArticleRelationCoursSubstitut) == 20);

inline constexpr std::uint32_t TailleArticleFichierRelationCoursSubstitut = 20;

std::shared_ptr<const TDescriptionTable> DescriptionRelationCoursSubstitut();

// Indexes: 2 (normal, substitute; unique), 3 (substitute, normal).
class TNetRelationCoursSubstitut : public TNetTableEntite<TArticleRelationCoursSubstitut> {
public:
    explicit TNetRelationCoursSubstitut(INetBaseTables& base, int slot = -1);
    ~TNetRelationCoursSubstitut() override;

    // Files older than 14.0.99.0 are read with TNetRelationCoursSubstitutAvant1500 (7-byte week sets).
    static std::unique_ptr<TNetRelationCoursSubstitut> CreerTableRelationCoursSubstitut(INetBaseTables& base,
                                                                                        const TypeVersion& version,
                                                                                        int slot);
    static std::uint32_t TailleArticlesRelationCoursSubstitut(std::uint32_t N) { return N * 20; }

    // The record (Normal, Substitut); 0 when none. Cursor preserved.
    std::uint32_t NumeroRelation(std::uint32_t Normal, std::uint32_t Substitut) const;
    // The records of the normal course (index 2) / of the substitute (index 3), in index order.
    std::vector<std::uint32_t> RelationsDuNormal(std::uint32_t Normal) const;
    std::vector<std::uint32_t> RelationsDuSubstitut(std::uint32_t Substitut) const;
    // The union (weeks 1 to 52) of the weeks of the normal course's records.
    TDomaine DomaineSubstitue(std::uint32_t Normal) const;

    // "%*s" of "RelationCoursSubstitut", " :" and the fields of Champs (bit 0 "N°%d;", 1 "Ident = %d;",
    // 2 "Cours = %d;" normal, 3 "Cours = %d;" substitute (Idents with AvecIdent), 4 "Domaine = %s;"),
    // the suffix after a blank.
    QString TracerRelationCoursSubstitut(std::uint32_t Numero, std::uint8_t Champs, const QString& Suffixe,
                                         int Largeur, bool AvecIdent = false) const;

private:
    TInscriptionSlot<TNetRelationCoursSubstitut> inscription_;
};

extern THandlesTable<TNetRelationCoursSubstitut> HandlesRelationCoursSubstitut;
TNetRelationCoursSubstitut* RelationCoursSubstitutBaseCourante();
TNetRelationCoursSubstitut* TableRelationCoursSubstitut(INetBaseTables& base);

// ---- Guarded access, kind 5 ----

// Either course of the record is not live.
bool RelationCoursSubstitutInvalide(INetBaseTables& Base, const TArticleRelationCoursSubstitut& Article);
IResultat CreerRelationCoursSubstitutAcces(TAccesEmploiDuTemps& Acces);
IResultat ModifierRelationCoursSubstitutAcces(TAccesEmploiDuTemps& Acces);
IResultat SupprimerRelationCoursSubstitutAcces(TAccesEmploiDuTemps& Acces);

// ---- Queries (current base slot; cursors given back) ----

void LireArticleRelationCoursSubstitut(std::uint32_t Numero, TArticleRelationCoursSubstitut& Article);
bool ChercherRelationCoursSubstitutParIdent(std::uint32_t Ident);   // becomes current
bool RelationCoursSubstitutExiste(std::uint32_t Normal, std::uint32_t Substitut); // becomes current
bool ChercherRelationDeSubstitut(std::uint32_t Substitut);          // the first record becomes current
std::uint32_t IdentDeRelationCoursSubstitut(std::uint32_t Numero);
std::uint32_t NumeroDeRelationCoursSubstitut(std::uint32_t Ident);
// The normal course of the substitute made current in COURS; true when it exists.
bool PositionnerSurCoursNormal(std::uint32_t Substitut);
std::uint32_t CoursNormalDeSubstitut(std::uint32_t Substitut);
// The course has status 2, 3 or 4 and no normal course.
bool EstSubstitutOrphelin(std::uint32_t Cours);
void DomaineSubstitueDeCours(std::uint32_t Cours, TDomaine& Semaines);
void DomaineDeRelationDuSubstitut(std::uint32_t Substitut, TDomaine& Semaines);
// Each record of Normal (index 2) meeting Semaines, the substitute current in COURS and the record
// current here, until the treatment answers true.
bool ParcourirSubstituts(std::uint32_t Normal, const std::function<bool()>& Traitement, const TDomaine& Semaines);
// Each record of Substitut (index 3), the normal course current in COURS.
bool ParcourirCoursNormaux(std::uint32_t Substitut, const std::function<bool()>& Traitement);
// The same for the current course of COURS.
bool PositionnerSurCoursNormalDuCoursCourant();
bool ParcourirSubstitutsDuCoursCourant(const std::function<bool()>& Traitement, const TDomaine& Semaines);
bool ParcourirCoursNormauxDuCoursCourant(const std::function<bool()>& Traitement);
std::vector<std::uint32_t> ListerRelationsDuCoursNormal(std::uint32_t Normal, const TDomaine& Semaines);
std::vector<std::uint32_t> ListerSubstitutsDeCours(std::uint32_t Normal, const TDomaine& Semaines);
std::vector<std::uint32_t> ListerCoursNormauxDeSubstitut(std::uint32_t Substitut, const TDomaine& Semaines);
// A normal course and its substitutes meeting the weeks (see the design): the normal course first.
std::vector<std::uint32_t> CoursLiesParSubstitution(std::uint32_t Cours, const TDomaine& Semaines,
                                                    TDomaine& SemainesResultat);
// The week-set text of the record's weeks.
QString TexteDomaineRelationCoursSubstitut(std::uint32_t Numero);

// Treatment for ParcourirSubstituts after the normal course's weeks changed, on the current record R:
// the weeks of R its normal course no longer holds are taken from the substitute through the per-week
// timetable (the whole year when it kept none of them, which deletes the substitute and R). R then keeps
// only the weeks of its normal course (deleted when none is left), also when the substitute's own weeks
// did not match R's. The first failure is answered; nothing to do answers nil.
IResultat RetirerSubstitutHorsCoursNormal();

// The table's creation, what a deleted course takes with it and the merge. Idempotent; start-up.
void EnregistrerRelationCoursSubstitut();
