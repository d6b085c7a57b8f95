// What the course table offers around its records: the display texts of its enumerated fields, the
// diagnostic trace of a course, the fields that differ between two versions of a course, the
// subscriber that marks dependent data for recomputation when a course changes, the renumbering of
// Idents, the identifiers given again to courses that share one, the extraction flags and expanded
// parents of the course lists, the counts of their headers and the module's start-up.
//
// Unless a table is given, every routine works on the current base slot (NumeroBaseCourante) and keeps
// the COURS cursor as its caller sees it.
#pragma once
#include "model/cours/WinCours.h"

#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <set>

// ---- Field sets ----

// The fields that differ between two versions of a course; bit n is field n (40 bits used).
using TypeChampsCours = std::uint64_t;

enum : int {
    ChampCoursIdent = 0,
    ChampCoursStatutCours = 1,
    ChampCoursChoixSemaine = 2,
    ChampCoursDomaineCours = 3,
    ChampCoursDomainePotentiel = 4,
    ChampCoursPlace = 5,
    ChampCoursDuree = 6,
    ChampCoursLibelleCours = 7,
    ChampCoursEtat = 8,
    ChampCoursPeriode = 9,
    ChampCoursRaisonEchec = 10,
    ChampCoursModeRepartition = 11,
    ChampCoursModeRepartitionReel = 12,
    ChampCoursParente = 13,
    ChampCoursIdentifiantCours = 14,
    ChampCoursModaliteDElection = 15,
    ChampCoursAvecInterClasse = 16,
    ChampCoursInfosCours = 17,
    ChampCoursDerniereModif = 18,
    ChampCoursFractionnable = 19,
    ChampCoursMatiere = 20,
    ChampCoursSite = 22,
    ChampCoursPonderation = 23,
    ChampCoursAlternance = 24,
    ChampCoursModalite = 25,
    ChampCoursCalendrier = 26,
    ChampCoursCoursFilsVolatiles = 27,
    ChampCoursPresidentConseil = 28,
    ChampCoursStatusExportTaliSen = 29,
    ChampCoursCoEnseignement = 30,
    ChampCoursPersonnaliseForce = 31,
    ChampCoursImpressionMonoBloc = 32,
    ChampCoursTypeImpressionSeancesProfesseurs = 33,
};

constexpr TypeChampsCours ChampCours(int n) {
    return TypeChampsCours(1) << n;
}

// The fields of the course trace, their own numbering (0..41 used of 48 bits): 0 record number, 1 Ident,
// 2 StatutCours, 3 DansDomaine, 4 ChoixSemaine, 5 DomaineCours, 6 DomainePotentiel, 7 ValeurTri1,
// 8 ValeurTri2, 9 Place, 10 Duree, 11 LibelleCours, 12 EstExtrait, 13 Etat, 16 Periode, 18 RaisonEchec,
// 19 ModeRepartition, 20 ModeRepartitionReel, 21 Parente, 22 CoursPere, 23 IdentifiantCours,
// 24 ModaliteDElection, 25 AvecInterClasse, 27 DerniereModif, 28 Fractionnable, 29 Matiere, 30 Site,
// 31 Ponderation, 32 Alternance, 33 Modalite, 34 Calendrier, 35 AlternanceAutomatique,
// 36 CoursFilsVolatiles, 37 PresidentConseil, 38 CoEnseignement, 39 PersonnaliseForce,
// 40 ImpressionMonoBloc, 41 TypeImpressionSeancesProfesseurs. 14, 15, 17 and 26 print nothing.
using TypeChampsTraceCours = std::uint64_t;

constexpr TypeChampsTraceCours ChampTraceCours(int n) {
    return TypeChampsTraceCours(1) << n;
}
// The set the checkers' texts use: record number, Parente, CoursPere.
inline constexpr TypeChampsTraceCours ChampsTraceVerificationCours =
    ChampTraceCours(0) | ChampTraceCours(21) | ChampTraceCours(22);

// ---- Display texts of the fields ----

QString TexteBooleenCours(bool Valeur);
QString TexteStatutCours(std::uint8_t Statut); // translated; "??" out of range
QString TexteEtatCours(std::uint8_t Etat);     // "EnEchec", "Imposé", "Posé", "NonPlacé"; "?"
QString TexteParenteCours(std::uint8_t Parente);
QString TextePeriodeCours(std::uint8_t Periode);
QString TexteRaisonEchecCours(std::uint8_t Raison);
QString TexteModeRepartitionCours(std::uint8_t Mode);       // low 7 bits
QString TexteModaliteDElectionCours(std::uint8_t Modalite); // low 7 bits
QString TexteChoixSemaineCours(std::uint8_t Choix);         // "", "S1", "S2", "H"
QString TexteImpressionMonoBlocCours(std::uint8_t Impression);
QString TexteTypeImpressionSeancesCours(std::uint8_t Type); // "", then the translated kinds
QString TexteDomaineCoursTexte(const TDomaine& Domaine);
// Of the current course of the table: the course label's text; the printing kind of its sessions (a
// child reads its parent's); the council president's name.
QString TexteLibelleCoursCourant(TNetCours& Table);
QString TexteTypeImpressionSeancesCoursCourant(TNetCours& Table);
QString TextePresidentConseilCoursCourant(TNetCours& Table, bool AvecCivilite);
// ModeRepartitionReel of the course; empty when the course does not exist.
QString TexteModeRepartitionReelDeCours(std::uint32_t Numero);

// The council president as the councils' model names it (its civility, its name); unset while that
// model is not registered: the president then reads empty.
struct TNomPresidentConseil {
    QString Civilite;
    QString Nom;
};
using TLecteurPresidentConseil =
    std::function<bool(INetBaseTables& Base, std::uint32_t President, TNomPresidentConseil& Nom)>;
TLecteurPresidentConseil& LecteurPresidentConseil();

// ---- Trace ----

// The trace of a referenced record by its own table (record number, indentation, with Idents); each
// table registers its own under its name. A table without one is left out of the detailed trace.
using TTraceurReferenceCours =
    std::function<QString(INetBaseTables& Base, std::uint32_t Numero, int Retrait, bool AvecIdents)>;
void EnregistrerTraceurReferenceCours(const QString& Table, TTraceurReferenceCours Traceur);

// The trace of the table's current course.
QString TracerCours(TNetCours& Table, TypeChampsTraceCours Champs, const QString& Suite, int Retrait,
                    bool Detaille, bool AvecIdents);
// The trace of that course, or "<Retrait blanks>Cours N°<n> inconnu" and the suite.
QString TracerCoursDeNumero(TNetCours& Table, std::uint32_t Numero, TypeChampsTraceCours Champs,
                            const QString& Suite, int Retrait, bool Detaille, bool AvecIdents);
QString TracerCoursDeNumero(std::uint32_t Numero, TypeChampsTraceCours Champs, const QString& Suite,
                            int Retrait, bool Detaille, bool AvecIdents);

// ---- Changes ----

// Week sets compared on weeks 1..52; DerniereModif as a floating value; StatusExportSTSWEB and the
// memory-only fields never count.
TypeChampsCours ChampsModifiesCours(const TArticleCours& Nouveau, const TArticleCours& Ancien);

// Adds a course of status 0 (for a child, its parent) to the engine's list of courses to recompute.
// Unset while the engine keeps no such list.
using TMarqueurCoursARecalculer = std::function<void(int NumeroBase, std::uint32_t Cours)>;
TMarqueurCoursARecalculer& MarquerCoursARecalculer();

// Each resource of the course whose relation meets the week set goes into the resources to update.
void MarquerRessourcesDuCours(INetBaseTables& Base, std::uint32_t Cours, const TDomaine& Semaines);

// After each base read, the base's course table events mark what a course change makes stale.
void EnregistrerSuiviModificationsCours();

// The course's substitute courses deleted through the timetable object (a refusal is answered), then the
// weeks of its cancellations and, for a parent, of its children's emptied.
IResultat SupprimerSubstitutsEtAnnulations(std::uint32_t Numero);

// ---- Identifiers ----

// The courses numbered 1..n in their Ident order; the next Ident is n + 1.
IResultat RenumeroterIdentsCours(TNetCours& Table);
// IdentifiantCours := 0 on the current course, written through the guarded course write, which gives
// it a new one.
IResultat RemettreIdentifiantCoursAZero();
// When another course shares the identifier of the course (of its parent for a child), that course and,
// for a parent, each of its children get new identifiers; otherwise nothing changes.
IResultat ReattribuerIdentifiants(std::uint32_t Numero);

// ---- Extraction and the course lists ----

void PropagerExtractionAuxFils(std::uint32_t Parent, bool Valeur);
// Every parent of status 0: its children get Valeur when the parent is extracted, else false.
void PropagerExtraction(bool Valeur);
// The same for the parents whose Idents are in the set.
void PropagerExtractionEnsemble(const std::set<std::uint32_t>& Ensemble, bool Valeur);

// The parents shown expanded: a set of parent Idents read against a default flag (the set holds the
// exceptions to it).
std::set<std::uint32_t>& CoursDeployes();
// For a parent: its Ident is in the set, XOR the default flag; false for other courses.
bool EstCoursDeploye(std::uint32_t Numero);
void ViderCoursDeployes();
void InitialiserCoursDeployes(bool Defaut);

// Counts for the list headers; 0 without an open course table.
int NombreDeCoursNonFils();
int NombreDeCoursDeStatut(TypeStatutCours Statut);
int NombreDeCoursExtraits(bool ParPeriode);
int NombreDeCoursParEtat(TypeStatutCours Statut, TypeEtatCours Etat, bool DansDomaine, bool EstExtrait);
int NombreDeCoursEchoues(bool DansDomaine, bool EstExtrait);

// ---- Start-up ----

// Traces the module's start-up, empties the expanded parents (default flag false) and subscribes the
// change tracking; once per process. The per-slot handles of the course table start empty as statics.
void EnregistrerTextesCours();
void FinaliserTextesCours();
