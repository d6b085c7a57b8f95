// Course cancellations: the table ANNULATIONCOURS of one base. A cancellation says that a course does
// not take place on some weeks, for a cause; a course has at most one cancellation per cause and its
// cancelled weeks are the union of the weeks of its cancellations. The course itself is not changed.
//
// Causes: 0 manual, -1 to make room for another course, -2 temporary (only while an operation runs:
// one left in a base is deleted at load), a positive value the record number of an absence of one of
// the course's resources (table ABSENCE). The absences come with their own area: until a base holds
// an ABSENCE table, absence causes are neither resolved nor checked (they travel through a load and a
// save unchanged) and no order may create one; the weeks and the resource of an absence are asked
// through ServicesAbsencesAnnulation().
//
// Writes go through the guarded access of the slot (kind 4) and the two cancellation orders
// (OrdresAnnulationCours.h). The routines here work on the current base slot and give back the
// cursors they move unless said otherwise. A routine that runs an order answers the order's failure
// (it is never turned into an empty week set alone).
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

enum class TypeGenreRessource : std::uint8_t;

struct TArticleAnnulationCours {
    std::uint32_t Ident;
    std::uint32_t Cours;          // COURS record number
    std::int32_t CauseAnnulation; // see the causes above
    TDomaine DomaineAnnulation;   // cancelled weeks
};
static_assert(sizeof(TArticleAnnulationCours) == 20);

inline constexpr std::uint32_t TailleArticleFichierAnnulationCours = 20;

inline constexpr std::int32_t CauseAnnulationManuelle = 0;
inline constexpr std::int32_t CauseAnnulationFairePlace = -1;
inline constexpr std::int32_t CauseAnnulationTemporaire = -2;
// What an absence cause read from a file becomes when no absence has its ident: an absence number
// that never exists, so that the load check deletes the cancellation instead of taking it for a
// manual one.
inline constexpr std::int32_t CauseAbsenceIntrouvable = 0x7FFFFFFF;

// The absence of a cause (0 for 0, -1 and -2).
inline std::uint32_t AbsenceDeCause(std::int32_t Cause) {
    return Cause > 0 ? std::uint32_t(Cause) : 0u;
}

// Resource strings of the conversions.
QString WinAnnulationCours_RS_CoursInvalide();   // "Cours annulé invalide"
QString WinAnnulationCours_RS_AbsenceInvalide(); // "Absence invalide cause d'annulation"

std::shared_ptr<const TDescriptionTable> DescriptionAnnulationCours();

// Indexes: 2 (Cours, CauseAnnulation signed; unique), 3 (CauseAnnulation signed).
class TNetAnnulationCours : public TNetTableEntite<TArticleAnnulationCours> {
public:
    explicit TNetAnnulationCours(INetBaseTables& base, int slot = -1);
    ~TNetAnnulationCours() override;

    // Files older than 14.0.99.0 are read with TNetAnnulationCoursAvant1500 (7-byte week sets).
    static std::unique_ptr<TNetAnnulationCours> CreerTableAnnulationCours(INetBaseTables& base,
                                                                          const TypeVersion& version, int slot);

    // The cancellation (Cours, Cause); 0 when none. Cursor preserved.
    std::uint32_t NumeroAnnulation(std::uint32_t Cours, std::int32_t Cause) const;
    // The cancellations of the course in index-2 order (by cause: -2, -1, 0, then the absences).
    std::vector<std::uint32_t> AnnulationsDuCours(std::uint32_t Cours) const;
    // The cancellations of that cause, in creation order.
    std::vector<std::uint32_t> AnnulationsDeCause(std::int32_t Cause) const;

    // "%*s" of "AnnulationCours", " :" and the fields of Champs (bit 0 "N°%d;", 1 "Ident = %d;",
    // 2 "Cours = %d;" (the Ident with AvecIdents), 3 "CauseAnnulation = '%s';", 4
    // "DomaineAnnulation = '%s';"), the suffix after a blank. Detail (the course's own dump under it)
    // waits for the course texts.
    QString TexteAnnulationCours(std::uint32_t Numero, std::uint8_t Champs, const QString& Suffixe,
                                 int Indentation, bool AvecIdents, int Detail = 0) const;

private:
    TInscriptionSlot<TNetAnnulationCours> inscription_;
};

extern THandlesTable<TNetAnnulationCours> HandlesAnnulationCours;
TNetAnnulationCours* AnnulationCoursBaseCourante();
TNetAnnulationCours* TableAnnulationCours(INetBaseTables& base);

// ---- What the absences answer ----

struct TServicesAbsencesAnnulation {
    // The weeks between the absence's two dates. Unset: every week (nothing narrows a cancellation).
    std::function<TDomaine(INetBaseTables& Base, std::uint32_t Absence)> SemainesAbsence;
    // The absent resource. Unset or false: the absence names no resource.
    std::function<bool(INetBaseTables& Base, std::uint32_t Absence, TypeGenreRessource& Genre,
                       std::uint32_t& Ressource)>
        RessourceAbsence;
};
TServicesAbsencesAnnulation& ServicesAbsencesAnnulation();

// The base holds an absence table (absence causes are resolved and checked).
bool AbsencesConnues(INetBaseTables& Base);
// The absence is a live record of the base's absence table (false without one).
bool AbsenceExiste(INetBaseTables& Base, std::uint32_t Absence);

// ---- Guarded access, kind 4 ----

// The course does not exist, or the cause is an absence (> 0) that does not exist.
bool AnnulationCoursInvalide(INetBaseTables& Base, const TArticleAnnulationCours& Article);
// Creation from the buffer of ANNULATIONCOURS (the new record current), change of the buffer over its
// current record, deletion of the current record; 106 for an invalid record, 100 for the table's
// refusal (a second cancellation of a course for the same cause).
IResultat CreerAnnulationCoursAcces(TAccesEmploiDuTemps& Acces);
IResultat ModifierAnnulationCoursAcces(TAccesEmploiDuTemps& Acces);
IResultat SupprimerAnnulationCoursAcces(TAccesEmploiDuTemps& Acces);

// ---- Queries (current base slot) ----

bool ChercherAnnulationParIdent(std::uint32_t Ident); // becomes current; cursor not restored
bool ChercherAnnulation(std::uint32_t Cours, std::int32_t Cause); // becomes current; cursor not restored
std::uint32_t IdentDAnnulation(std::uint32_t Numero);
std::uint32_t NumeroDAnnulationParIdent(std::uint32_t Ident);
// A copy of the cancellation (zero-filled when absent).
void LireArticleAnnulation(std::uint32_t Numero, TArticleAnnulationCours& Article);

void DomaineAnnulation(std::uint32_t Cours, std::int32_t Cause, TDomaine& Semaines);
void DomaineAnnuleDeCours(std::uint32_t Cours, TDomaine& Semaines);
void DomaineAnnuleParAbsencesDeCours(std::uint32_t Cours, TDomaine& Semaines);
bool EstCoursAnnuleParAbsenceEnSemaine(std::uint32_t Cours, std::uint8_t Semaine);
// An absence cancellation of the course meets Semaines and its absence is of that resource, or of a
// class whose part is the resource.
bool EstCoursAnnuleParAbsenceDeRessource(std::uint32_t Cours, const TDomaine& Semaines, TypeGenreRessource Genre,
                                         std::uint32_t Ressource);
// The cancellation (Cours, Cause) meets Semaines, no cancellation of another cause does, and the course
// has no substitute on Semaines.
bool EstSeuleCauseSurSemaines(std::uint32_t Cours, std::int32_t Cause, const TDomaine& Semaines);
bool EstAnnulationParAbsence(std::uint32_t Numero);
// The weeks the cancellation may hold: its own ∩ its course's DomaineCours, ∩ its absence's weeks.
void DomaineAnnulationJustifie(std::uint32_t Numero, TDomaine& Semaines);

std::vector<std::uint32_t> ListeAnnulationsDuCours(std::uint32_t Cours);
// The absences causing a cancellation of the course meeting Domaine, for absences of a resource of kind
// Genre.
std::vector<std::uint32_t> ListeAbsencesAnnulantCours(std::uint32_t Cours, const TDomaine& Domaine,
                                                      TypeGenreRessource Genre);
bool CoursAnnuleParAbsence(std::uint32_t Cours, const TDomaine& Domaine, TypeGenreRessource Genre);
// Every cancellation (index-2 order) meeting Domaine caused by an absence of a resource of kind Genre;
// Cours and Ressource, when not 0, narrow it to that course and that resource.
std::vector<std::uint32_t> ListeAnnulationsParAbsenceDeRessource(const TDomaine& Domaine,
                                                                 TypeGenreRessource Genre, std::uint32_t Cours,
                                                                 std::uint32_t Ressource);

// ---- Walks (current base slot; each stops when the treatment answers true, and answers that) ----

// Every cancellation in the order of that index, made current.
bool ParcourirAnnulations(int NumIndex, const std::function<bool()>& Traitement);
// The course's cancellations in ascending cause, each made current.
bool ParcourirAnnulationsDeCours(std::uint32_t Cours, const std::function<bool()>& Traitement);
// For each cancellation caused by the absence (creation order), its course made current in COURS.
bool ParcourirCoursAnnulesParAbsence(std::uint32_t Absence, const std::function<bool()>& Traitement);
// The same for the current course of COURS / the current absence of ABSENCE.
bool ParcourirAnnulationsDuCoursCourant(const std::function<bool()>& Traitement);
bool ParcourirCoursAnnulesParAbsenceCourante(const std::function<bool()>& Traitement);
// For each absence cancellation of the course, the absence's number.
bool ParcourirAbsencesDeCours(std::uint32_t Cours, const std::function<bool(std::uint32_t Absence)>& Traitement);

// ---- Changes (current base slot) ----

// Cancels the course for the cause on Semaines: Annulees gets the weeks newly cancelled (empty when
// nothing was new or the order failed; its failure is answered).
IResultat AnnulerCours(std::uint32_t Cours, std::int32_t Cause, const TDomaine& Semaines, TDomaine& Annulees);
// Takes Semaines out of the cancellation (Cours, Cause): Retablies gets the weeks restored.
IResultat RetablirCours(std::uint32_t Cours, std::int32_t Cause, const TDomaine& Semaines, TDomaine& Retablies);
// The current cancellation brought to its justified weeks (deleted when none is left).
IResultat RecalerAnnulation();
// Every absence cancellation becomes a manual cancellation on the same weeks; the first failure ends it.
IResultat ConvertirAnnulationsParAbsence();
// One order removing Semaines from the cancellations; nil without running anything for none.
IResultat RetirerSemainesAnnulations(int NumeroBase, const std::vector<std::uint32_t>& Annulations,
                                     const TDomaine& Semaines);

// ---- Texts ----

// -1 "Annulation pour faire place", 0 "Annulation manuelle", any other "Annulation par absence numero  %d".
QString TexteCauseAnnulation(std::int32_t Cause);
QString TexteDomaineAnnulation(const TArticleAnnulationCours& Article);
// Removes every week of the current cancellation: "Suppression de l'annulation" or "Suppression
// impossible pour l'annulation", followed by the dump of the cancellation (N° only).
IResultat SupprimerAnnulationCourante();
// Texte + " incorrect pour l'AnnulationCours " + the dump of the current cancellation (N°, Cours, Cause,
// Domaine); with SansMilieu a blank instead of the middle text.
IResultat ErreurAnnulation(const QString& Texte, bool SansMilieu = false);
// Only the load check of absence causes, over the table, with those options; true when it reports
// nothing.
bool VerifierCausesAnnulations(TEnsembleOptionsVerification Options);

// The table's creation, what a deleted course takes with it (its cancellations) and the merge of
// cancellations. Idempotent; run by the program's start-up.
void EnregistrerAnnulationsCours();
