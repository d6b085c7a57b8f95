// Extractions: the subset of the courses the user works on (course lists, grids and calculations
// process the extracted courses). The routines here only change extraction flags, written straight
// into the records of the current base's course table (no order, no command journal):
// - by hand, from a list of courses or from the courses selected in a grid;
// - from the resources, subjects, students or teaching services selected in a list;
// - by the criteria of the course-extraction dialog;
// - from the eight named saved extractions of courses (the families).
//
// A course whose StatutCours is not ordinary teaching never changes. A complex course is kept whole:
// a child stands for its father, and a father that is taken out takes all its children with it.
//
// What belongs to windows or subsystems that are not here (wait window, display changes, the current
// week set of the calculations, the name prompt, the teaching services, the marked-place test) is
// reached through ServicesExtraction(); an unregistered service does nothing or answers "none".
#pragma once
#include "core/Domaine.h"
#include "core/Resultat.h"
#include "model/cours/WinCours.h"

#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <vector>

// ---- State (lives as long as the program) ----

inline constexpr int NombreFamillesCours = 8;

// 0 a new extraction (every course concerned is first taken out), 1 add to the current extraction
// (only courses not extracted are looked at), 2 remove from it (only extracted courses are looked at).
enum : std::uint8_t { ModeExtractionNouvelle = 0, ModeExtractionAjout = 1, ModeExtractionRetrait = 2 };
extern std::uint8_t ModeExtraction;
// The family the family routines work on (0 to 7).
extern std::uint8_t FamilleCourante;
// Set: every course counts as a member of the current family.
extern bool TousLesCours;

// The module's start: FamilleCourante 0, TousLesCours set, ModeExtraction 0.
void InitialiserExtractions();
// What resetting the current base's window state does here: FamilleCourante 0.
void ReinitialiserEtatExtractions();

// ---- Services of other subsystems ----

// The course tests the problem extractions ask (Parametre: the kind of placement test 0 to 3, the
// period, the room criterion bits).
enum class TypeTestCours : std::uint8_t {
    NonPlacable,
    MEFNonConforme,
    NonExportable,
    ProblemeSalle,
    MauvaisePlace,
    CoEnseignement,
    Complexe,
    Asynchrone,
    NonConstantSurAnnee,
    ProblemeSite,
};

struct TServicesExtraction {
    // The course display shows the children of that father one by one (unset: no).
    std::function<bool(std::uint32_t Pere)> CoursFilsAffichesUnParUn;
    // Runs the treatment under a wait window showing the text (unset: runs it directly).
    std::function<void(const QString& Texte, const std::function<void()>& Traitement)> ExecuterAvecPatience;
    // Whether that display is the current one (unset: no).
    std::function<bool(const QString& Groupe, const QString& Onglet, const QString& Affichage)>
        EstAffichageCourant;
    // Brings that display to the front; an empty Affichage keeps the tab's current display (unset:
    // nothing).
    std::function<void(const QString& Groupe, const QString& Onglet, const QString& Affichage, bool Option)>
        AllerAAffichage;
    // Refreshes the course displays (unset: nothing).
    std::function<void()> ActualiserAffichagesCours;
    // The week set of the calculations (unset: weeks 1 to 52) and its change, which refreshes the
    // displays (unset: nothing).
    std::function<TDomaine()> DomaineCourant;
    std::function<void(const TDomaine& Domaine)> AffecterDomaineCourant;
    // Asks the user for a text, Texte holding the default answer; false when cancelled (unset:
    // cancelled).
    std::function<bool(const QString& Titre, const QString& Invite, QString& Texte)> DemanderTexte;
    // The courses of a teaching service (unset: none).
    std::function<std::vector<std::uint32_t>(std::uint32_t Service)> CoursDuService;
    // The test on the places of the grid marked with bit 30 for a course (unset: false).
    std::function<bool(std::uint32_t Cours, const std::vector<std::uint32_t>& Places)> TestPlacesMarquees;
    // The course tests of the timetable engine and its neighbours (see TypeTestCours): whether the
    // test finds its problem for the course (unset: no problem).
    std::function<bool(TypeTestCours Test, std::uint32_t Cours, std::int32_t Parametre,
                       const TDomaine& Domaine)>
        TestCours;
};
TServicesExtraction& ServicesExtraction();

// ---- Courses of the current base ----

// The families (bit n = family n) of a course record.
std::uint8_t FamillesDeCours(const TArticleCours& Article);
// The children of a father course in creation order (empty for any other course).
std::vector<std::uint32_t> ListeCoursFils(std::uint32_t Pere);

// Sets the extraction flag of a course, keeping complex courses whole: a child changes its father
// instead; a father passes Valeur to its children when Forcer is set, when Valeur is false or when the
// course display shows its children one by one. Nothing for a missing course or one whose StatutCours
// is not 0.
void ExtraireCours(std::uint32_t Cours, bool Valeur, bool Forcer);
// ExtraireCours on the current record of the course table.
void ExtraireCoursCourant(bool Valeur, bool Forcer);
// Every ordinary course that is not a child and whose flag differs from Valeur.
void ExtraireTousLesCours(bool Valeur);
// Extracts each listed course that exists, is not a child and is ordinary teaching.
void ExtraireListeCours(const std::vector<std::uint32_t>& Liste);
// The extraction becomes exactly the listed courses (ordinary, not children); then the week set of
// the calculations becomes weeks 1 to 52 when it is not.
void ExtraireCoursSelonListe(const std::vector<std::uint32_t>& Liste);
// Brings the course list of the year's timetable to the front; with Changer, the planning of that tab
// gives way to its list.
void AfficherCoursExtraits(bool Changer, bool Option);

// ---- By selection ----

// What a list selects. The first five are the resource kinds (TypeGenreRessource).
enum class TypeGenreElementExtraction : std::uint8_t {
    Professeur = 0,
    Groupe = 1,
    Classe = 2,
    PartieDivision = 3,
    Salle = 4,
    Matiere = 5,
    Eleve = 6,
    Cours = 7,
    Service = 8,
};
struct TElementExtraction {
    TypeGenreElementExtraction Genre;
    std::uint32_t Numero;
};

// The courses of the items selected in a list of resources (a course belongs to an item that is its
// subject or one of its resources; a father when one of its children does), by ModeExtraction := Mode;
// then the course list is shown. A Mode above 2 does nothing.
void ExtraireCoursDeSelection(std::uint8_t Mode, const std::vector<TElementExtraction>& Selection);
// The same from the other lists: a student stands for his classes and class parts, a child course for
// its father, a teaching service for its courses.
void ExtraireCoursDeRessourcesSelectionnees(std::uint8_t Mode,
                                            const std::vector<TElementExtraction>& Selection);
// Exactly the courses of the selected teaching services; the others are taken out.
void ExtraireCoursDesServices(const std::vector<std::uint32_t>& Services);
// The courses of the selected teaching services are taken out.
void EnleverCoursDesServices(const std::vector<std::uint32_t>& Services);

// The courses selected in the current grid. Genre 0: every course (TousLesCours set); 1: exactly the
// selected courses; 2: the selected courses taken out; 3: the selected courses added. The current
// course is kept when it is still an ordinary, in-domain, extracted course.
void ExtraireSelectionCours(std::uint8_t Genre, const std::vector<std::uint32_t>& CoursSelectionnes);

// ---- Families ----

// The extraction becomes exactly the courses of the family.
void ChoisirFamille(std::uint8_t Famille);
// The courses of the family are extracted; the others keep their flags.
void AjouterFamille(std::uint8_t Famille);
// The courses of the family are taken out; the others keep their flags.
void EnleverFamille(std::uint8_t Famille);
// Names the family Nom (the base's extraction label) and records the current extraction as the family;
// then the work session of the base starts. The family is recorded even when its label cannot be
// stored; that failure is the answer (empty: success). Nothing is recorded for a family out of 0..7.
IResultat EnregistrerFamille(std::uint8_t Famille, const QString& Nom);
// Asks the family's name (default: its current label) through ServicesExtraction().DemanderTexte, then
// EnregistrerFamille; empty when the user cancels.
IResultat NommerFamille(std::uint8_t Famille);

// ---- By the criteria of the course-extraction dialog ----

// Marks of the per-place values of the dialog's grid.
inline constexpr std::uint32_t MarquePlaceCouverte = 1u << 29;
inline constexpr std::uint32_t MarquePlaceTestee = 1u << 30;

struct TCriteresExtractionCours {
    // In mode 0, look only at extracted courses.
    bool ExtraitsSeulement = false;
    bool AvecDuree = false;
    std::uint32_t Duree = 0;
    // Placed states (Impose, Pose) and unplaced states (APoser, EnEchec).
    bool Imposes = false;
    bool Places = false;
    bool NonPlaces = false;
    bool EnEchec = false;
    // A sheet period of SemaineQ accepts every period but SemaineAB; the others only themselves.
    bool AvecPeriode = false;
    TypePeriodeCours Periode = TypePeriodeCours::SemaineAB;
    bool AvecPonderation = false;
    std::uint32_t Ponderation = 0;
    bool AvecFractionnable = false;
    bool Fractionnable = false;
    // Least numbers of teachers, classes and rooms over Semaines (0: not chosen).
    std::uint32_t MinProfesseurs = 0;
    std::uint32_t MinClasses = 0;
    std::uint32_t MinSalles = 0;
    TDomaine Semaines = MasqueDomaine;
    bool AvecSites = false;
    std::vector<std::uint32_t> Sites;
    // The sheet's rubrics (a rubric naming no record, Numero 0, is ignored): all of them, or with
    // UneRubriqueSuffit at least one, among the course's resources and subject.
    std::vector<TElementExtraction> Rubriques;
    bool UneRubriqueSuffit = false;
    // The grid's per-place values (MarquePlaceCouverte, MarquePlaceTestee) and the answer the test on
    // the places marked MarquePlaceTestee must give.
    std::vector<std::uint32_t> Grille;
    bool ReponseTestPlaces = true;
};

// Walks the ordinary courses that are not children under ModeExtraction; a course passes when every
// chosen criterion holds for it or, for a father, for one of its children.
void ExtraireCoursSurCriteres(const TCriteresExtractionCours& Criteres);

// ---- By the problems found ----
// Each course looked at takes the answer of its test; a child's answer goes to its father (a father
// is extracted when one of the children looked at has the problem); courses not looked at keep their
// flags.

// Every course that is not a child; Genre 0 to 3 the placement test; then the course list is shown
// (Afficher is handed to it).
void ExtraireCoursNonPlacables(std::uint8_t Genre, bool Afficher);
// Every ordinary course that is not a child.
void ExtraireCoursMEFsNonConformes();
// Every ordinary course is first taken out; then those of the test (a child by its father); the course
// displays are refreshed.
void ExtraireCoursNonExportables();
// Every simple course, and every father through its children, over the current week set; then the
// course list is shown.
void ExtraireCoursAvecProblemeSalle(std::uint8_t Criteres);
// Every imposed or placed course that is not a father.
void ExtraireCoursMauvaisePlace();
// Every ordinary course that is not a child.
void ExtraireCoursCoEnseignement();
// Every ordinary course that is not a child, over the current week set.
void ExtraireCoursComplexes();
void ExtraireCoursAsynchrones();
// The current week set first becomes weeks 1 to 52; every ordinary course that is not a child.
void ExtraireCoursNonConstantsSurAnnee(std::int32_t Periode);
// Every course that is not a child, over the current week set.
void ExtraireCoursProblemeSite();
// Every placed course that is not a father, when an inter-class break falls strictly inside it: for
// break n, its place p satisfies start < p < start + duration, start being the course's place within
// its day (a child's place counts from its father's).
void ExtraireCoursSoumisAUneRecreation();

// ---- Resources ----

// Exactly the groups of the list are extracted.
void ExtraireGroupes(const std::vector<std::uint32_t>& Liste);
// From the courses selected in the grid (a father through its children): exactly their teachers,
// groups and classes (class parts excepted), each kind set apart, and exactly their subjects. Rooms
// have no table here yet.
void ExtraireRessourcesDeSelection(const std::vector<std::uint32_t>& CoursSelectionnes);
// For each record of the table (creation order, made current in turn; cursor restored), calls Affecter
// with whether it is in the list (Dans) or is not in it (not Dans).
void AppliquerListe(TNetXi& Table, const std::vector<std::uint32_t>& Liste,
                    const std::function<void(bool Valeur)>& Affecter, bool Dans);
