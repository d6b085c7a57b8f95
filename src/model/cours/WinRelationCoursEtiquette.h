// The course labels by week RELATIONCOURSETIQUETTE of one base: a course carries a label
// (WinEtiquetteCours.h) in one week. Day-to-day management marks with it what happened to a course on that
// week (cancelled, replaced...) and what a substitute stands for. A course normally has one label per week:
// AffecterEtiquetteCoursSemaine replaces the label of that week. The triple (course, label, week) is unique.
//
// The labels of an ordinary course only make sense on the weeks it is substituted or cancelled, those of a
// substitute on its own weeks: the third load checker deletes the others. The checkers run after each read
// of a base (after the course checkers), each repair reported. A deleted label or course takes its records
// (registry of dependants); the cancellation and substitute orders delete the labels of the weeks they give
// back (SuppressionEtiquettesCoursSemaines). The orders are in OrdresZEF_RelationCoursEtiquette.h; their
// results carry module 162.
#pragma once
#include "core/Conteneurs.h"
#include "core/Domaine.h"
#include "core/ResultatParCode.h"
#include "core/TableauxTypes.h"
#include "database/TableNet.h"

#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TNetBase;

struct TArticleRelationCoursEtiquette {
    std::uint32_t Ident;
    std::uint32_t NumeroCours;          // COURS record number
    std::uint32_t NumeroEtiquetteCours; // ETIQUETTECOURS record number
    std::uint32_t Semaine;              // 1 to 52 in use
};
static_assert(sizeof(TArticleRelationCoursEtiquette) == 16);

inline constexpr std::uint32_t TailleArticleFichierRelationCoursEtiquette = 16;
inline constexpr std::int32_t ModuleRelationCoursEtiquette = 162;
// Refusals of the creation: the course, the label is not a live record.
inline constexpr std::int32_t CodeCoursInexistantRelationEtiquette = 32;
inline constexpr std::int32_t CodeEtiquetteInexistanteRelationEtiquette = 106;

std::shared_ptr<const TDescriptionTable> DescriptionRelationCoursEtiquette();

// Indexes: 2 (course, label, week; unique), 3 (label, course, week), 4 (course, week).
class TNetRelationCoursEtiquette : public TNetTableEntite<TArticleRelationCoursEtiquette> {
public:
    explicit TNetRelationCoursEtiquette(INetBaseTables& base, int slot = -1);
    ~TNetRelationCoursEtiquette() override;

    // Files older than 14.0.99.0 are read with TNetRelationCoursEtiquetteAvant1500 (the same 16 bytes).
    static std::unique_ptr<TNetRelationCoursEtiquette>
    CreerTableRelationCoursEtiquette(INetBaseTables& base, const TypeVersion& version, int slot);
    static void InitialiserArticleRelationCoursEtiquette(TArticleRelationCoursEtiquette& Article);
    // There are no built-in records: runs the order that says so.
    void CreerArticlesParDefaut() override;

    // The record (Cours, Etiquette, Semaine); 0 when none. Cursor preserved.
    std::uint32_t NumeroRelation(std::uint32_t Cours, std::uint32_t Etiquette, std::uint32_t Semaine) const;
    // The first record of index 4 with that course and week; 0 when none. Cursor preserved.
    std::uint32_t RelationDeSemaine(std::uint32_t Cours, std::uint32_t Semaine) const;
    // The records of the course (index 2 order) / of the label (index 3 order).
    std::vector<std::uint32_t> RelationsDeCours(std::uint32_t Cours) const;
    std::vector<std::uint32_t> RelationsDeEtiquette(std::uint32_t Etiquette) const;

    // "RelationCoursEtiquette" padded on the left to Largeur; when Champs is not empty " :" and, for each
    // member, a blank and 0 "N°%d;", 1 "Ident = %d;", 2 "Cours = %d;", 3 "Etiquette = %d;" (record numbers,
    // or Idents with AvecIdent), 4 "Semaine n° %d;"; then a blank and the suffix when given. With Detail,
    // member 3 adds a line break and the label's trace (width Largeur + 2).
    QString TracerRelationCoursEtiquette(std::uint32_t Numero, std::uint8_t Champs, const QString& Suffixe,
                                         int Largeur, int Detail = 0, bool AvecIdent = false) const;

private:
    TInscriptionSlot<TNetRelationCoursEtiquette> inscription_;
};

extern THandlesTable<TNetRelationCoursEtiquette> HandlesRelationCoursEtiquette;
TNetRelationCoursEtiquette* RelationCoursEtiquetteBaseCourante();
TNetRelationCoursEtiquette* TableRelationCoursEtiquette(INetBaseTables& base);

// Class-level operations (current base slot).
struct TRelationCoursEtiquette {
    // Copies record Numero (zero-filled when absent).
    static void LireArticle(std::uint32_t Numero, TArticleRelationCoursEtiquette& Article);
    static std::uint32_t RelationDeSemaine(std::uint32_t Cours, std::uint32_t Semaine);
    // Correspondance emptied, then week -> label for each week 1 to 55 of Semaines that has a record.
    static void EtiquettesParSemaine(std::uint32_t Cours, const TDomaine& Semaines,
                                     MappingCardinalCardinal& Correspondance);
};

// ---- Queries (current base slot) ----

std::unique_ptr<TNetRelationCoursEtiquette> CreerTableRelationCoursEtiquette(INetBaseTables& base,
                                                                             const TypeVersion& version);
void InitialiserArticleRelationCoursEtiquette(TArticleRelationCoursEtiquette& Article);
// Exact searches; the record found becomes current.
bool RelationCoursEtiquetteExiste(std::uint32_t Cours, std::uint32_t Etiquette, std::uint32_t Semaine);
bool ChercherRelationCoursEtiquetteSemaine(std::uint32_t Cours, std::uint32_t Semaine);
// Each record of the label (index 3 order) with its course current in COURS, until the treatment answers
// true (the answer). The records are noted first, so a treatment may delete; cursors given back.
bool ParcourirCoursDeEtiquette(std::uint32_t Etiquette, const std::function<bool()>& Traitement);
bool ParcourirCoursDeEtiquetteCourante(const std::function<bool()>& Traitement);
// Each record of the course (index 2 order) with its label current in ETIQUETTECOURS.
bool ParcourirEtiquettesDeCours(std::uint32_t Cours, const std::function<bool()>& Traitement);
// Tableau emptied, then the records of the course / of the label; answers their number.
int ListerRelationsEtiquetteDeCours(TArrayOfNumero& Tableau, std::uint32_t Cours);
int ListerRelationsDeEtiquette(TArrayOfNumero& Tableau, std::uint32_t Etiquette);

// Wrappers running the orders (mode 0); the failure is added to Resultat.
// True when the record was created and made current.
bool CreerRelationCoursEtiquetteSurModele(const TArticleRelationCoursEtiquette& Article,
                                          IResultatParCode& Resultat);
bool CreerRelationCoursEtiquette(std::uint32_t Cours, std::uint32_t Etiquette, std::uint32_t Semaine,
                                 IResultatParCode& Resultat);
bool SupprimerRelationCoursEtiquetteCourante(bool ForcerSiParDefaut, IResultatParCode& Resultat);
// (162, 3, Numero) when the record does not exist.
bool SupprimerRelationCoursEtiquette(std::uint32_t Numero, bool ForcerSiParDefaut,
                                     IResultatParCode& Resultat);
// The label of the course for the week, replacing the one it had: false when the old one could not be
// deleted (its failure in Resultat) or the new one was not created.
bool AffecterEtiquetteCoursSemaine(std::uint32_t Cours, std::uint32_t Etiquette, std::uint32_t Semaine,
                                   IResultatParCode& Resultat);
// Puts back the labels of Correspondance (week -> label) on the weeks of Semaines (at most 55) when Cours
// is a live course of slot NumeroBase; results ignored.
void AffecterEtiquettesCours(int NumeroBase, std::uint32_t Cours, const TDomaine& Semaines,
                             const MappingCardinalCardinal& Correspondance);
// The trace of the current record.
QString TracerRelationCoursEtiquette(std::uint8_t Champs, const QString& Suffixe, int Largeur, int Detail = 0,
                                     bool AvecIdent = false);

// Deletes the course's records on the weeks of Semaines (slot NumeroBase), through the deletion order; the
// first failure is answered. What the cancellation and substitute orders run for the weeks they give back.
IResultat SupprimerEtiquettesCoursSemaines(int NumeroBase, std::uint32_t Cours, const TDomaine& Semaines);

// Runs the table's checkers with correction on the base (its slot made current); nil when nothing found.
IResultat VerifierRelationsCoursEtiquetteDeBase(TNetBase& Base);

// The table's creation, its merge, what a deleted label or course takes with it, the label-in-use test,
// the cancellation and substitute hook and the after-read check. Idempotent; start-up, after the course
// checkers.
void EnregistrerRelationCoursEtiquette();
