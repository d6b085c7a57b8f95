// Keeping student management consistent. A base either keeps its whole student roll (student
// management active) or only the class delegates; switching it on, and some imports, leave hand-entered
// data out of step with the memberships: the entered headcounts of classes, groups and class parts, and
// class parts with students in common but no link between them. This module puts that right, asks its
// questions through IInterfaceGestionEleve (the user interface, or scripted answers in tests) and keeps,
// while an activation runs, the account of the courses and groups it changed (GestionEleveCourante).
//
// The orders it runs are not reported: a refused order leaves its records as they were and the
// treatment goes on with the next one.
#pragma once
#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

// Answers of a Yes/No box.
inline constexpr int ReponseOuiGestionEleve = 6;
inline constexpr int ReponseNonGestionEleve = 7;

// The two work tables of the dialog of class parts with students in common, each kept sorted on its
// index.
struct TPaireParties {
    std::uint32_t Classe = 0;
    std::uint32_t Partition1 = 0, Partie1 = 0;
    std::uint32_t Partition2 = 0, Partie2 = 0;
    std::uint32_t Etat = 0; // 1 students in common, 2 the user chose to link them; 0 a class heading
};
struct TElevePaireParties {
    std::uint32_t Paire = 0; // index in Paires
    std::uint8_t Etat = 0;   // 1 only in part 2, 2 only in part 1, 3 in both
    std::uint32_t Eleve = 0;
    std::uint32_t EtatChoisi = 0; // the same values, and 0 = in neither part
};
struct TTablesPartiesElevesEnCommun {
    std::vector<TPaireParties> Paires;
    std::vector<TElevePaireParties> Eleves;
};

// The questions and displays this module needs from the user interface.
class IInterfaceGestionEleve {
public:
    virtual ~IInterfaceGestionEleve() = default;
    // A Yes/No confirmation; 6 for Yes.
    virtual int Confirmer(const QString& Texte) = 0;
    // A confirmation with a check box (Coche: its state, in and out); 6 for Yes.
    virtual int ConfirmerAvecCase(const QString& Texte, const QString& LegendeCase, bool& Coche) = 0;
    // An information box with a check box.
    virtual void InformerAvecCase(const QString& Texte, const QString& LegendeCase, bool& Coche) = 0;
    // Shows the dialog of class parts with students in common; the user may change the chosen states
    // of its records. True when the user validated it.
    virtual bool AfficherPartiesElevesEnCommun(TTablesPartiesElevesEnCommun& Tables) = 0;
    // Opens tab Onglet of work group Groupe.
    virtual void AllerAAffichage(const QString& Groupe, const QString& Onglet) = 0;
    // The student list refreshes; its answer.
    virtual int RafraichirListeEleves() = 0;
};

// The interface in force (nullptr: every question is answered No, nothing is ticked, the dialog of
// class parts with students in common is not shown and nothing is displayed).
void DefinirInterfaceGestionEleve(IInterfaceGestionEleve* Interface);
IInterfaceGestionEleve* InterfaceGestionEleve();

// The account of one activation of student management.
class TGestionEleve {
public:
    std::set<std::uint32_t> CoursModifies;   // courses a class part was removed from
    std::set<std::uint32_t> CoursDeposes;    // courses taken off the timetable
    std::set<std::uint32_t> GroupesModifies; // groups a class part was removed from

    bool AvecCoursModifies() const { return !CoursModifies.empty() || !CoursDeposes.empty(); }
    bool AvecGroupesModifies() const { return !GroupesModifies.empty(); }
    bool AvecModifications() const { return AvecCoursModifies() || AvecGroupesModifies(); }
    // The report: the heading, then one line each for deposited courses, modified courses, modified
    // groups (none, one or a number).
    void Bilan(QString& Texte) const;
};

// The account while an activation runs; nullptr otherwise.
extern TGestionEleve* GestionEleveCourante;

// The work tables while the dialog is prepared or shown; nullptr otherwise.
TTablesPartiesElevesEnCommun* TablesPartiesElevesEnCommun();
void LibererTablesPartiesElevesEnCommun();

// ---- On the current base ----

// Consistency when student management is switched on; always true.
bool ActiverGestionEleves(bool Remplacement);
// Confirmation and treatment when it is switched off; false when the user cancels.
bool AbandonnerGestionEleves();
// The dialog of class parts with students in common, when there are any; true when it was shown.
bool VerifierPartiesElevesEnCommun();
// The records of the class's pairs of unlinked parts that share students (heading first).
void RemplirPartiesElevesEnCommunDeClasse(std::uint32_t Classe, TTablesPartiesElevesEnCommun& Tables);
// Every pair of linked parts of a named class with a student in common gets its links made mandatory.
void RendreObligatoiresRelationsPartiesAvecElevesCommuns();
// What the validation of the dialog does with the tables.
void ValiderPartiesElevesEnCommun(const TTablesPartiesElevesEnCommun& Tables);
// Part 2 leaves every group of which both parts are components.
void RetirerPartieDesGroupesCommuns(std::uint32_t Partie1, std::uint32_t Partie2);
// Part 2 leaves every ordinary course part 1 takes part in (its record there deleted; the course,
// unless a child course, counted as modified; a filled RetirerDesCours service replaces this); the
// deposit of the courses of part 1 that would clash with part 2 (the DeposerEnConflit service, nothing
// without it; nothing for the same part twice).
void RetirerPartieDesCoursCommuns(std::uint32_t Partie1, std::uint32_t Partie2);
void DeposerCoursEnConflit(std::uint32_t Partie1, std::uint32_t Partie2);
// The student leaves his class / the class part, after confirmation.
void RetirerEleveDeSaClasse(std::uint32_t Eleve);
void RetirerEleveDeLaPartie(std::uint32_t Eleve, std::uint32_t Partie);
// Resets the student list's stored resource filter when the case asks for it; 0 when not.
int ReinitialiserFiltreListeEleves(int Cas);
// For a walk over the students: the current student's extraction flag; the walk goes on (false).
bool MarquerEleveExtrait(bool Valeur);

// What other subsystems do for this module (each empty until its provider registers): a replacement
// of the whole removal of part 2 from the courses of part 1 (the courses changed, child courses
// excluded, go to the account); part 2 taken out of a course where it enters through one of the
// course's groups; the courses of part 1 clashing with part 2 deposited (those deposited go to the
// account); and the name of the student data source the GEP import replaces the headcounts with.
struct TServicesCoursGestionEleve {
    std::function<QString()> LibelleSourceEleves;
    std::function<void(std::uint32_t Cours, std::uint32_t Partie)> RetirerDesGroupesDuCours;
    std::function<void(std::uint32_t Partie1, std::uint32_t Partie2, TGestionEleve* Compte)> RetirerDesCours;
    std::function<void(std::uint32_t Partie1, std::uint32_t Partie2, TGestionEleve* Compte)> DeposerEnConflit;
};
TServicesCoursGestionEleve& ServicesCoursGestionEleve();

// Start-up: no account, no work tables.
void EnregistrerGestionEleve();
