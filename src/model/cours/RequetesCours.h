// The small queries through which the rest of the system reads courses: a course record by number,
// one field, the absolute place, the children of a parent, the calendar rank, and the walks over the
// courses that name a subject, site, weighting, alternation, modality, calendar, label or president.
//
// Conventions of the whole family:
// - a course is named by its record number; a query on a course that does not exist answers 0, false,
//   an empty week set or an empty list (or the value stated), and never fails;
// - a query never moves the COURS cursor as its caller sees it (copies are read, or the cursor is
//   pushed and popped);
// - every query works on the current base slot (NumeroBaseCourante) unless a slot is given.
//
// The walks (Parcourir...) collect the courses first, then make each one current in COURS and call the
// treatment, stopping when it answers true; they answer whether a treatment stopped them. The current
// course is restored at the end.
#pragma once
#include "model/cours/WinCours.h"
#include "model/cours/WinPerio.h"
#include "model/ecole/WinRessource.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

using TListeCours = std::vector<std::uint32_t>;
using TTraitementCours = std::function<bool()>;

class TCours {
public:
    TCours() = delete;

    // A copy of the course record; false and a cleared record when absent.
    static bool LireArticle(std::uint32_t Numero, TArticleCours& Article);
    static bool LireArticleDirect(std::uint32_t Numero, TArticleCours& Article);
    static bool LireArticleDansBase(std::uint32_t Numero, int NumeroBase, TArticleCours& Article);
    // The course, then the record of its root (the parent for a child, its own otherwise).
    static void LireArticleRacine(std::uint32_t Numero, TArticleCours& Article);
    static bool Existe(std::uint32_t Numero);
    static std::uint32_t NumeroDIdent(std::uint32_t Ident);
    static std::uint32_t IdentDe(std::uint32_t Numero);

    // The course's Periode; a child that is not placed, whose own Periode is not AB, reads Q when its
    // parent's Periode is not AB.
    static TypePeriodeCours PeriodeArticle(const TArticleCours& Article);
    static TypePeriodeCours PeriodeDe(std::uint32_t Numero);
    // Simple course 0, parent its own, child its parent's.
    static std::uint8_t TypeImpressionSeances(const TArticleCours& Article);
    // The parent's for a child, the course's own otherwise.
    static std::uint8_t ImpressionMonoBloc(const TArticleCours& Article);

    // Place, plus the parent's Place for a child; a course of status 0 never answers above NONPLACE.
    static std::uint32_t PlaceAbsolueArticle(const TArticleCours& Article, int NumeroBase);
    static std::uint32_t PlaceAbsolue(const TArticleCours& Article);
    static std::uint32_t PlaceAbsolueDe(std::uint32_t Numero);

    // The children in the parent/child relation's order.
    static void ListeCoursFils(std::uint32_t Numero, TListeCours& Fils);
    static int NombreCoursFils(std::uint32_t Numero);
    static bool ACoursFils(std::uint32_t Numero);
    // The largest Place + Duree over the children (relative places), at least 1.
    static std::uint32_t FinCoursFils(std::uint32_t Numero);

    // The rank of the course's calendar (0 without a calendar or course).
    static std::uint32_t RangCalendrier(const TArticleCours& Article);
    static std::uint32_t RangCalendrierDe(std::uint32_t Numero);

    // The name of the course's subject; empty when absent.
    static void LibelleMatiere(std::uint32_t Numero, QString& S);
};

// ---- The current course of COURS ----

std::uint32_t PlaceAbsolueCoursCourant();
std::uint8_t TypeImpressionSeancesCoursCourant();
std::int32_t RangCalendrierCoursCourant();

// ---- Identity ----

// Makes the course with that Ident current (index 1); true when found.
bool ChercherCoursParIdent(std::uint32_t Ident);
// The same, cursor preserved.
bool IdentCoursExiste(std::uint32_t Ident);
// The parent of a child, the course itself otherwise; 0 for 0.
std::uint32_t CoursRacine(std::uint32_t Numero);

// ---- One field ----

std::uint8_t StatutDeCours(std::uint32_t Numero);
void DomaineDeCours(std::uint32_t Numero, TDomaine& Domaine);
void DomainePotentielDeCours(std::uint32_t Numero, TDomaine& Domaine);
// A child answers its parent's state.
std::uint8_t EtatDeCours(std::uint32_t Numero);
std::uint32_t DureeDeCours(std::uint32_t Numero);
std::uint32_t MatiereDeCours(std::uint32_t Numero);
std::uint8_t ParenteDeCours(std::uint32_t Numero);
std::uint8_t ModeRepartitionDeCours(std::uint32_t Numero);
std::uint8_t ModeRepartitionReelDeCours(std::uint32_t Numero);
bool CoursFilsVolatilesDeCours(std::uint32_t Numero);
bool EstExtraitDeCours(std::uint32_t Numero);
std::uint32_t AlternanceDeCours(std::uint32_t Numero);
std::uint32_t PonderationDeCours(std::uint32_t Numero);
std::uint32_t CalendrierDeCours(std::uint32_t Numero);
// SemaineAB (2) when the course does not exist.
std::uint8_t PeriodeDeCours(std::uint32_t Numero);
// Absolute place, Duree, Periode and DomaineCours; zero-filled when absent.
void PlaceEtDureeDeCours(std::uint32_t Numero, TPlaceEtDuree& P);
bool EstCoursFils(std::uint32_t Numero);
bool EstArticleImpose(const TArticleCours& Article);
// Status 0, simple, CoEnseignement.
bool EstArticleEnCoEnseignement(const TArticleCours& Article);
bool EstCoursEnCoEnseignement(std::uint32_t Numero);
std::uint8_t TypeImpressionSeancesDeCours(std::uint32_t Numero);
std::uint8_t ImpressionMonoBlocDeCours(std::uint32_t Numero);
// Place + Duree - 1 (relative for a child); the absolute form adds the parent's place.
std::uint32_t DernierePlaceArticle(const TArticleCours& Article);
std::uint32_t DernierePlaceAbsolueArticle(const TArticleCours& Article);
// The rank of the course's calendar, whatever the rank (calendars of rank 3 and more included).
std::int32_t RangCalendrierDeCours(std::uint32_t Numero);

// ---- Walks over the courses that name a record ----

bool ParcourirCoursDeLibelle(std::uint32_t Libelle, const TTraitementCours& Traitement);
// With AvecRelations, the status-0 courses of the teacher relations whose subject is Matiere; with
// AvecIndexMatiere, the status-0 courses whose Matiere it is; each course once.
bool ParcourirCoursDeMatiere(std::uint32_t Matiere, const TTraitementCours& Traitement, bool AvecRelations,
                             bool AvecIndexMatiere);
bool ParcourirCoursDeSite(std::uint32_t Site, const TTraitementCours& Traitement);
// Statuses 0, 2, 3 and 4.
bool ParcourirCoursDePonderation(std::uint32_t Ponderation, const TTraitementCours& Traitement);
bool ParcourirCoursDAlternance(std::uint32_t Alternance, const TTraitementCours& Traitement);
bool ParcourirCoursDeModalite(std::uint32_t Modalite, const TTraitementCours& Traitement);
// Status 0, not a child.
bool ParcourirCoursDeCalendrier(std::uint32_t Calendrier, const TTraitementCours& Traitement);
// Status 1.
bool ParcourirCoursDePresident(std::uint32_t President, const TTraitementCours& Traitement);

// ---- Other walks and lists ----

// The courses whose IdentifiantCours is Identifiant, in index-9 order.
void ListeCoursParIdentifiant(std::uint32_t Identifiant, TListeCours& Liste);
// The first course of the base's index 9 at the course's IdentifiantCours carries it.
bool IdentifiantCoursUtilise(std::uint32_t Numero, int NumeroBase);
// The other courses that share the current course's IdentifiantCours (index 9 order); the current course
// is made current again at the end, unless GarderCourant and a treatment answered true.
bool ParcourirCoursDeMemeIdentifiant(const TTraitementCours& Traitement, bool GarderCourant);
// The first of those courses; 0 when none.
std::uint32_t AutreCoursDeMemeIdentifiant();
// The course-resource relations of that kind of the course whose weeks meet the week set, in the
// relation's course order (kind, then resource).
void RelationsDeCoursParGenre(TypeGenreRessource Genre, std::uint32_t Numero, const TDomaine& Domaine,
                              TListeCours& Relations);
// The distinct resources of one kind of the course on the week set, in the order of the name index of
// their table (index 2; record order when the base does not hold the table); empty when the course is
// absent.
void ProfesseursDuCours(std::uint32_t Numero, const TDomaine& Domaine, TListeCours& Liste);
void GroupesDuCours(std::uint32_t Numero, const TDomaine& Domaine, TListeCours& Liste);
void ClassesDuCours(std::uint32_t Numero, const TDomaine& Domaine, TListeCours& Liste);
void PartiesDuCours(std::uint32_t Numero, const TDomaine& Domaine, TListeCours& Liste);
void SallesDuCoursTriees(std::uint32_t Numero, const TDomaine& Domaine, TListeCours& Liste);
// One list per kind 0 to 4 (teachers, groups, classes, class parts, rooms), as above.
void RessourcesDuCoursParGenre(std::uint32_t Numero, const TDomaine& Domaine,
                               std::array<TListeCours, 5>& Tableau);
// The courses of the status whose DomaineCours meets the week set.
bool ParcourirCoursPlacesSurDomaine(const TTraitementCours& Traitement, std::uint8_t Statut,
                                    const TDomaine& Domaine);
// The same for each status of the set (bit n: status n) in increasing order.
bool ParcourirCoursDeStatutsSurDomaine(const TTraitementCours& Traitement, std::uint8_t Statuts,
                                       const TDomaine& Domaine);
// For the current child course: its siblings whose relative place range meets its own and whose
// Periode is compatible (either is AB, or both equal).
bool ParcourirFreresChevauchants(const TTraitementCours& Traitement);
// Removes, walking from the end, each course for which the predicate answers true; true when one was
// removed, and for an empty list.
bool RetirerCoursDeListe(TListeCours& Liste, const std::function<bool(std::uint32_t)>& Predicat);
