#include "app/Demarrage.h"
#include "model/cours/WinSaisiePrecision.h"
#include "model/cours/GestionEleveCours.h"
#include "model/cours/SemainesCours.h"
#include "model/cours/CompactageCours.h"
#include "model/cours/AnalyseurChevauchements.h"
#include "model/absences/InstallationAbsences.h"
#include "model/absences/CoursAbsences.h"
#include "model/absences/RequetesAbsences.h"
#include "engine/InfosAbsences.h"

#include "core/Options.h"
#include "database/BasesOuvertes.h"
#include "database/BasesUtilisateursZEF.h"
#include "database/ReparationApresLecture.h"
#include "database/WinNetBase.h"
#include "engine/ConstructeurJeuContraintes.h"
#include "engine/ContraintesCoursPropres.h"
#include "engine/ContraintesIndisponibilitesRessource.h"
#include "engine/ContraintesNonSimultaneite.h"
#include "engine/ContraintesDemiJournees.h"
#include "engine/ContraintesPauses.h"
#include "engine/ContraintesEtalement.h"
#include "engine/ContraintesAbsences.h"
#include "engine/ContraintesSites.h"
#include "engine/ContraintesMatieresClasse.h"
#include "engine/ContraintesMaxHeures.h"
#include "engine/GenerationCoursComplexe.h"
#include "engine/WinStatistiques.h"
#include "model/calendrier/DomainesCours.h"
#include "engine/WinAssouplissement.h"
#include "engine/WinValeursPlacesAssouplies.h"
#include "model/ressources/WinRelationAssouplissementMatiereRessource.h"
#include "engine/WinGestionViolation.h"
#include "engine/WinPrefsOptim.h"
#include "engine/WinPiloteOptimisation.h"
#include "engine/WinCoursComplices.h"
#include "engine/WinCousinsReclasser.h"
#include "engine/WinGenreEchec.h"
#include "model/calendrier/InstallationCalendrier.h"
#include "model/calendrier/WinPublication.h"
#include "model/calendrier/OrdresZEF_Alternance.h"
#include "model/cours/AccesEmploiDuTemps.h"
#include "model/cours/RessourcesAMettreAJour.h"
#include "model/cours/AnnulationsCours.h"
#include "model/cours/EmploiDuTempsParSemaine.h"
#include "model/cours/OrdresZEF_Substitut.h"
#include "model/cours/FusionCours.h"
#include "model/cours/MaintenanceCours.h"
#include "model/cours/OutilSubstitut.h"
#include "model/cours/WinRelationCoursSubstitut.h"
#include "model/cours/WinEtiquetteCours.h"
#include "model/cours/WinRelationCoursEtiquette.h"
#include "model/cours/WinViolation.h"
#include "model/cours/WinLibelleCours.h"
#include "model/cours/DeclarationsEmploiDuTemps.h"
#include "model/cours/PlacesMemorisees.h"
#include "model/cours/VerificateursCours.h"
#include "model/cours/VerrouCompactage.h"
#include "model/cours/WinRelationCours.h"
#include "model/cours/TextesCours.h"
#include "model/ecole/AccesConsultation.h"
#include "model/ecole/DependantsReferentiels.h"
#include "model/ecole/FicheGlobale.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/InstallationEcole.h"
#include "model/ecole/StockageInfosBase.h"
#include "model/ecole/WinProfesseur.h"
#include "model/cours/WinPonderation.h"
#include "model/gep/WinModalite.h"
#include "model/ressources/WinRelationClasseMatiere.h"
#include "model/ressources/OrdresZEF_Matiere.h"
#include "model/ressources/WinContrainteMatiereClasse.h"
#include "model/personnel/InstallationPersonnel.h"
#include "model/eleves/InstallationFamilles.h"
#include "model/eleves/WinGestionEleve.h"
#include "model/cours/WinPrecisionAvant14.h"
#include "model/cours/ConversionPrecisionsAvant14.h"
#include "model/personnel/InstallationPersonnel.h"
#include "model/ressources/ServicesClasseRessources.h"
#include "model/ressources/WinFamille.h"
#include "model/ressources/WinModificationRessource.h"
#include "model/ressources/UtilisationsClasse.h"
#include "model/semaines/SemainesPlaces.h"
// Availabilities.
#include "model/calendrier/WinDisponibilite.h"

#include <memory>

namespace {

// The information record of the base's slot; nullptr for a base without a slot.
const TypeInfosBase* InfosDeBase(INetBaseTables& Base) {
    const int slot = Base.NumeroSlot();
    if (slot < 0 || slot >= NombreSlotsInfosBase) return nullptr;
    return &InfosBaseDeSlot(slot);
}

// The grid dimensions, the half-board days, the default service and the hour labels the resource tables
// read from the base's own record.
void InstallerDimensionsDepuisInfosBase() {
    TServicesTablesRessources& s = ServicesTablesRessources();
    s.PlacesParSequence = [](INetBaseTables& b) -> std::uint32_t {
        const TypeInfosBase* i = InfosDeBase(b);
        return i != nullptr && i->PlacesParSequence != 0 ? i->PlacesParSequence : 1;
    };
    s.PlacesParJour = [](INetBaseTables& b) -> std::uint32_t {
        const TypeInfosBase* i = InfosDeBase(b);
        return i != nullptr ? i->PlacesParJour : 0;
    };
    s.JoursParSemaine = [](INetBaseTables& b) -> std::uint32_t {
        const TypeInfosBase* i = InfosDeBase(b);
        return i != nullptr ? i->JoursParSemaine : 0;
    };
    // The days of the week grid that are half-board days of the base, one bit a day.
    s.JoursDemiPension = [](INetBaseTables& b) -> std::uint8_t {
        const TypeInfosBase* i = InfosDeBase(b);
        return i != nullptr ? EnsembleJoursDemiPension(*i) : 0;
    };
    s.QuotiteServiceParDefaut = [](INetBaseTables& b) {
        const TypeInfosBase* i = InfosDeBase(b);
        return TypeDuree(i != nullptr ? i->QuotiteService : 0.0);
    };
    // The start time of the place, as the grid labels it.
    s.LibelleHoraireDePlace = [](INetBaseTables& b, std::uint32_t place) {
        const TypeInfosBase* i = InfosDeBase(b);
        if (i == nullptr || place > i->PlacesParJour) return QString();
        return LibelleHoraire(*i, 0, int(place));
    };
    s.DureeDePlaces = [](INetBaseTables& b, std::uint32_t places) {
        const TypeInfosBase* i = InfosDeBase(b);
        if (i == nullptr || i->DureePlace <= 0.0) return TypeDuree(places / 24.0);
        return TypeDuree(places * i->DureePlace);
    };
}

// The program's base hooks that no area module fills: the trace option of the base reports.
void InstallerServicesProgramme() {
    TServicesBaseProgramme s = ServicesBaseProgramme();
    s.AffichageTrace = [] { return OptionsLibrairies.NetbaseAffichageTrace; };
    DefinirServicesBaseProgramme(std::move(s));
}

class TInstanciateurBasesProgramme : public TCustomInstanciateurNetBase {
public:
    std::unique_ptr<TNetBase> Instancier(int Numero) override {
        return std::make_unique<TWinNetBaseVurezudav>(Numero);
    }
};

} // namespace

void DemarrerProgramme() {
    // The users' part first: the school model keeps the services it does not set.
    InstallerBasesUtilisateursZEF();
    InstallerModeleEcole();
    // Made again on every run: InstallerModeleEcole makes them once per process, and a test may have
    // reset them since.
    EnregistrerModeleEcole();
    // The consultation passwords of older files are read and kept hashed.
    EnregistrerMotsDePasseAnciensInfosBase();
    // Beside the information record's copy, every transaction keeps the compaction lock counter.
    EnregistrerRollbackCompteurVerrouillage();
    InstallerAccesConsultation();
    // What the tables ask of each other, from the base's own record and tables.
    InstallerDimensionsDepuisInfosBase();
    // The follow-ups of the class orders in the resource tables.
    EnregistrerServicesClasseRessources();
    // The serialisable week and place classes (the closing half-days).
    EnregistrerSemainesPlaces();
    InstallerServicesProgramme();
    // Deleting a civility, a level or a calendar: the records naming it follow.
    EnregistrerReglesDependantsReferentiels();
    // A base read with records naming missing obligatory records is repaired as it opens, so it saves.
    EnregistrerReparationApresLecture();
    // The parent/child course relation: its table, the parent it answers the course table, its merge and
    // what a deleted course takes with it.
    EnregistrerRelationCours();
    // A parent course's flag of resources none of its children holds follows its relation writes.
    EnregistrerRessourcesDuPereHorsFils();
    // The teachers' side: administrative lists and personal data, their cascades and merges.
    EnregistrerPersonnel();
    // Absences: their reasons (the built-in ones in new bases), the absences and the teachers taking
    // part in a group's absence; a deleted resource, reason or absence takes what names it along.
    EnregistrerAbsences();
    EnregistrerCoursAbsences();
    // Alternations, periods and their relation with calendars; the blank alternation is the default
    // alternation of new courses.
    EnregistrerModeleCalendrier();
    // The students' families: responsibles, their links to the students and the kinships.
    EnregistrerFamillesEleves();
    // Student management consistency: no account and no work tables outside an activation.
    EnregistrerGestionEleve();
    // Its course side: part 2 leaves the groups of part 1's courses, clashing courses leave the grid.
    EnregistrerCoursGestionEleve();
    // The precisions of bases before version 14 are read into their own table.
    EnregistrerPrecisionsAvant14();
    // ... and turned into the complex-course precisions of their courses once the base is loaded.
    EnregistrerConversionPrecisionsAvant14();
    // Availabilities: their table, and a deleted teacher, class, room or course takes its own with it.
    EnregistrerTableDisponibilite();
    // Families, sub-families and memberships of subjects, teachers, groups, classes, rooms and students;
    // a deleted element takes its memberships.
    EnregistrerFamilles();
    // When each resource's timetable last changed, week by week, in each base.
    EnregistrerModificationsRessource();
    // A class's usage by the records of those tables, and the calendar of rank 1 its calendar change uses.
    EnregistrerUtilisationsClasse();
    // When each resource's timetable was last published, by form and calendar; a deleted resource or
    // calendar takes its publications, which count in the usage of classes and teachers.
    EnregistrerPublications();
    // Weightings: the unit weighting is the default weighting of new courses; a deleted weighting
    // leaves its courses and course-resource relations on the unit weighting.
    EnregistrerTablePonderation();
    // Course modalities and the national ones they link to: the default modality is the default
    // modality of new courses.
    EnregistrerModalites();
    // Pedagogical weights per class and subject; a deleted class or subject takes its weights along.
    EnregistrerTableRelationClasseMatiere();
    // A deleted subject leaves its course-resource relations, its ordinary courses and the teachers who
    // preferred it on the blank subject.
    EnregistrerTraitementsOrdresMatiere();
    EnregistrerTableContrainteMatiereClasse();
    // The subjects of a class for which a kind of subject rule is relaxed.
    EnregistrerRelationAssouplissement();
    // The alternations' orders: a deleted alternation leaves the courses and relations that use it.
    EnregistrerOrdresAlternance();
    // The resources waiting for an update: a changed course-resource relation drops its resource there.
    EnregistrerRessourcesAMettreAJour();
    // The week and kinship orders of courses ask the overlap analyser whether a course clashes.
    EnregistrerAnalyseChevauchementCours();
    // Courses split by a field or resource order are merged back by the compaction.
    EnregistrerCompactageCoursModifies();
    // The resource orders make and unmake course families through the week and kinship orders.
    EnregistrerStructureCoursRessources();
    // The precisions of complex courses' resources: their table, and what a deleted relation or
    // reference does to them.
    EnregistrerSaisiePrecision();
    // The placement engine: a base read gets its course constraint sets and occupation blocks.
    EnregistrerMoteurPlacement();
    // The search of failure reasons reads the base's options on optional unavailabilities.
    EnregistrerRaisonEchec();
    // Courses noted for re-laying are evaluated again when the program is idle.
    EnregistrerCousinsReclasser();
    // The sessions of complex courses: the conversion of older precisions generates through it.
    EnregistrerGenerationCoursComplexe();
    // The course constraints join the sets: the course's own, its resources' availabilities, their
    // non-simultaneity.
    EnregistrerContraintesCoursPropres();
    EnregistrerContraintesIndisponibilitesRessource();
    EnregistrerContraintesNonSimultaneite();
    // The half-day and half-board tables of the course, and the half-day limits of its resources.
    EnregistrerContraintesDemiJournees();
    // The breaks of a class's course and the lunch services of a resource on half-board.
    EnregistrerContraintesPauses();
    // The spreading of a class's courses over the weeks and fortnights, and the regrouping of its parts.
    EnregistrerContraintesEtalement();
    // Day-to-day management: the absences of resources and where a teacher may replace a colleague.
    EnregistrerContraintesAbsences();
    EnregistrerContraintesSites();
    EnregistrerContraintesMatieresClasse();
    EnregistrerContraintesMaxHeures();
    // The statistics engine of the timetables (a fresh one, empty cliques); a deleted teacher or class
    // leaves its cached figures.
    InstallerMoteurStatistiques();
    // Course cancellations and substitute relations: their tables, their merges, and a deleted course
    // takes its cancellations and its substitute links with it.
    EnregistrerAnnulationsCours();
    EnregistrerRelationCoursSubstitut();
    // The per-week timetable tells the overlap analyser which courses are cancelled or replaced.
    EnregistrerEmploiDuTempsParSemaine();
    EnregistrerOrdresSubstitut();
    // Merging another base brings its courses (converted to this grid, to be placed again) with their
    // course-resource relations.
    EnregistrerFusionCours();
    // The substitutes and manual cancellations under a new bank holiday are found and removed through
    // the substitute tools.
    EnregistrerOutilSubstitut();
    // Course labels (built-in ones in every base) and course label names (a deleted name leaves its
    // courses without one).
    EnregistrerEtiquettesCours();
    EnregistrerLibellesCours();
    // A course's weeks: the alternation derived from them and the weeks closed in its calendar, which
    // the timetable side asks for.
    EnregistrerDomainesCours();
    // The course checkers repair a damaged course table as the base opens, each repair reported; their
    // repair of a parent whose children collide turns it into a simple course through the timetable order.
    EnregistrerVerificationCoursApresLecture();
    // Course labels by week: their table and merge, a deleted label or course takes its records, a label
    // some course carries is in use, the cancellation and substitute orders delete the labels of the weeks
    // they give back, and their checkers run after the course checkers as a base opens.
    EnregistrerRelationCoursEtiquette();
    // The violation tables: their creation, what a deleted resource, rule or course does to them, and their
    // checks as a base opens (after the course checkers); then the violation manager of slot 0, which the
    // tables' switch-off and rebuild requests and the base's save and restore hooks reach.
    EnregistrerViolations();
    EnregistrerGestionViolations();
    // The relaxations of slot 0: their stored block, the manager's acceptance, the optimiser's switch.
    EnregistrerAssouplissements();
    // The relaxed per-place values: the constraints' handles, the best-place search's relaxed evaluation,
    // the rebuild and the update order of the violations; the violations follow the placements.
    EnregistrerValeursPlacesAssouplies();
    // The course texts and traces; a base read has its course changes mark the resources to update.
    EnregistrerTextesCours();
    // The timetable orders and errors can be read back from a stream by class name; the timetable and
    // access objects of the slots are released at program end.
    EnregistrerEcritureEmploiDuTemps();
    // Trial moves remember places per slot; a base read into a slot starts with none remembered.
    EnregistrerPlacesMemorisees();
    // The optimisation preferences of the teachers and classes: their table, their deletion with their
    // resource, and the statistics reading them from the current base.
    EnregistrerPrefsOptim();
    // The placement drivers and the optimiser: the level each kind of calculation reached is forgotten
    // and the base's ignored diagnostics start empty.
    EnregistrerPiloteOptimisation();
    // The best-place search asks which placed courses, taken off, would free a place refused for soft rules.
    EnregistrerCoursComplices();
    // The engine's half-day walk of an absence reads its places from the absence table.
    BornesAbsence() = BornesDeAbsence;
}

void InitialiserBasesProgramme() {
    InitialiserBasesOuvertes(std::make_shared<TInstanciateurBasesProgramme>());
    AffecterBaseCourante(0);
}

bool TEnvironnementSauvegardeProgramme::EnConsultation() const {
    return ConsultationSeulement(0);
}

void TEnvironnementSauvegardeProgramme::AjouterDossierArchivage(const QString& Dossier) {
    if (TFicheGlobale* fiche = FicheGlobale()) fiche->AjouterUnDossierDArchivage(Dossier, *this);
}
