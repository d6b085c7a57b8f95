#include "model/ecole/InstallationEcole.h"

#include "database/TablesBase.h"
#include "model/cours/ClassesParCours.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/FusionEcole.h"
#include "model/ecole/InstallationInfosBase.h"
#include "model/ecole/OrdresZEF_Classe.h"
#include "model/ecole/ServicesBaseEcole.h"
#include "model/ecole/WinCalendrier.h"
#include "model/ecole/WinClasse.h"
#include "model/ecole/WinContrat.h"
#include "model/ecole/WinDivisionGEP.h"
#include "model/ecole/WinEtablissement.h"
#include "model/ecole/WinGenreEtablissement.h"
#include "model/ecole/WinProfesseur.h"
#include "model/ecole/WinRessource.h"
#include "model/eleves/OrdresZEF_Eleve.h"
#include "model/eleves/OrdresZEF_ResponsableGEP.h"
#include "model/eleves/WinCivilite.h"
#include "model/eleves/WinEleve.h"
#include "model/eleves/WinLieuAvant14.h"
#include "model/eleves/WinMotifSortie.h"
#include "model/eleves/WinPays.h"
#include "model/eleves/WinProfession.h"
#include "model/eleves/WinProvenance.h"
#include "model/eleves/WinRegime.h"
#include "model/eleves/WinRegimeSortie.h"
#include "model/eleves/WinResponsableGEP.h"
#include "model/eleves/WinResponsablesEleveGEP.h"
#include "model/eleves/WinSituation.h"
#include "model/eleves/WinStatutEleve.h"
#include "model/eleves/WinVille.h"
#include "model/gep/OrdresZEF_EleveGEP.h"
#include "model/gep/WinEleveGEP.h"
#include "model/gep/WinMEFGEP.h"
#include "model/gep/WinProfesseurGEP.h"
#include "model/personnel/OrdresZEF_Professeur.h"
#include "model/personnel/WinStatut.h"
#include "model/previsionnel/WinMEF.h"
#include "model/previsionnel/WinNiveau.h"
#include "model/ressources/OrdresZEF_PartieDeClasse.h"
#include "model/ressources/RelationsRessourcesEcole.h"
#include "model/ressources/WinDiscipline.h"
#include "model/ressources/WinGroupe.h"
#include "model/ressources/WinMatiere.h"
#include "model/ressources/WinPartieDeClasse.h"
#include "model/ressources/WinPartition.h"
#include "model/ressources/WinPrioriteRessourceGroupeDeSalles.h"
#include "model/ressources/WinRelationGroupeComposante.h"
#include "model/ressources/WinRelationPartiesDeClasse.h"
#include "model/ressources/WinRelationRessourceEleve.h"
#include "model/ressources/WinSalle.h"
#include "model/ressources/WinSite.h"

namespace {

// The school tables of this layer and how each is created; every one takes the base's slot.
void EnregistrerCreationsTablesEcole() {
    EnregistrerCreationTable(
        QStringLiteral("GENREETABLISSEMENT"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
            return std::unique_ptr<TCustomNetDonnee>(CreerTableGenreEtablissement(t, v, slot));
        });
    EnregistrerCreationTable(
        QStringLiteral("ETABLISSEMENT"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
            return std::unique_ptr<TCustomNetDonnee>(CreerTableEtablissement(t, v, slot));
        });
    EnregistrerCreationTable(
        QStringLiteral("CONTRAT"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
            return std::unique_ptr<TCustomNetDonnee>(TNetContrat::CreerTable(t, v, slot));
        });
    EnregistrerCreationTable(
        QStringLiteral("DIVISIONGEP"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
            return std::unique_ptr<TCustomNetDonnee>(TNetDivisionGEP::CreerTable(t, v, slot));
        });
    EnregistrerCreationTable(QStringLiteral("CALENDRIER"),
                             [](INetBaseTables& t, const TypeVersion& v, int slot) {
                                 return std::unique_ptr<TCustomNetDonnee>(CreerTableCalendrier(t, v, slot));
                             });
    EnregistrerCreationTable(
        QStringLiteral("PROFESSEUR"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
            return std::unique_ptr<TCustomNetDonnee>(TNetProfesseur::CreerTable(t, v, slot));
        });
    EnregistrerCreationTable(QStringLiteral("CLASSE"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
        return std::unique_ptr<TCustomNetDonnee>(TNetClasse::CreerTable(t, v, slot));
    });
    // The reference tables of other areas that the school tables point to, with what they answer the
    // school tables (default records, labels, dumps) and the orders that create the default teachers.
    EnregistrerCreationTable(
        QStringLiteral("CIVILITE"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
            return std::unique_ptr<TCustomNetDonnee>(TNetCivilite::CreerTable(t, v, slot));
        });
    EnregistrerCreationTable(
        QStringLiteral("PROFESSEURGEP"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
            return std::unique_ptr<TCustomNetDonnee>(TNetProfesseurGEP::CreerTable(t, v, slot));
        });
    EnregistrerCreationTable(
        QStringLiteral("DISCIPLINE"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
            return std::unique_ptr<TCustomNetDonnee>(TNetDiscipline::CreerTable(t, v, slot));
        });
    EnregistrerCreationTable(QStringLiteral("NIVEAU"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
        return std::unique_ptr<TCustomNetDonnee>(TNetNiveau::CreerTable(t, v, slot));
    });
    EnregistrerCreationTable(QStringLiteral("STATUT"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
        return std::unique_ptr<TCustomNetDonnee>(TNetStatut::CreerTable(t, v, slot));
    });
    EnregistrerCreationTable(
        QStringLiteral("MATIERE"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
            return std::unique_ptr<TCustomNetDonnee>(TNetMatiere::CreerTable(t, v, slot));
        });
    EnregistrerServicesCivilite();
    EnregistrerServicesProfesseurGEP();
    EnregistrerServicesDiscipline();
    EnregistrerServicesNiveau();
    EnregistrerServicesStatut();
    EnregistrerServicesMatiere();
    EnregistrerServicesEtablissement();
    EnregistrerCreationProfesseursParDefaut();
    EnregistrerReglesFusionEcole();
    EnregistrerCreationTable(QStringLiteral("ELEVE"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
        return std::unique_ptr<TCustomNetDonnee>(TNetEleve::CreerTable(t, v, slot));
    });
    EnregistrerServicesEleve();
    EnregistrerCreationTable(QStringLiteral("COURS"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
        return std::unique_ptr<TCustomNetDonnee>(TNetCours::CreerTableCours(t, v, slot));
    });
    EnregistrerCreationTable(
        QStringLiteral("RELATIONCOURSRESSOURCE"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
            return std::unique_ptr<TCustomNetDonnee>(TNetRelationCoursRessource::CreerTable(t, v, slot));
        });
    EnregistrerServicesCours();
    EnregistrerCreationTable(QStringLiteral("MEF"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
        return std::unique_ptr<TCustomNetDonnee>(TNetMEF::CreerTable(t, v, slot));
    });
    EnregistrerServicesMEF();
    EnregistrerCreationTable(
        QStringLiteral("RESPONSABLESELEVEGEP"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
            return std::unique_ptr<TCustomNetDonnee>(TNetResponsablesEleveGEP::CreerTable(t, v, slot));
        });
    EnregistrerServicesResponsablesEleveGEP();
    EnregistrerCreationTable(QStringLiteral("MEFGEP"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
        return std::unique_ptr<TCustomNetDonnee>(TNetMEFGEP::CreerTable(t, v, slot));
    });
    EnregistrerServicesMEFGEP();
    EnregistrerCreationTable(
        QStringLiteral("ELEVEGEP"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
            return std::unique_ptr<TCustomNetDonnee>(TNetEleveGEP::CreerTable(t, v, slot));
        });
    EnregistrerFusionEleveGEP();
    EnregistrerCreationTable(
        QStringLiteral("PARTITION"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
            return std::unique_ptr<TCustomNetDonnee>(TNetPartition::CreerTable(t, v, slot));
        });
    EnregistrerCreationTable(
        QStringLiteral("PARTIEDECLASSE"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
            return std::unique_ptr<TCustomNetDonnee>(TNetPartieDeClasse::CreerTable(t, v, slot));
        });
    EnregistrerCreationTable(
        QStringLiteral("RELATIONRESSOURCEELEVE"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
            return std::unique_ptr<TCustomNetDonnee>(TNetRelationRessourceEleve::CreerTable(t, v, slot));
        });
    EnregistrerServicesPartition();
    EnregistrerCreationTable(
        QStringLiteral("RELATIONPARTIESDECLASSE"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
            return std::unique_ptr<TCustomNetDonnee>(TNetRelationPartiesDeClasse::CreerTable(t, v, slot));
        });
    EnregistrerServicesRelationPartiesDeClasse();
    EnregistrerCreationTable(QStringLiteral("SITE"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
        return std::unique_ptr<TCustomNetDonnee>(TNetSite::CreerTable(t, v, slot));
    });
    EnregistrerCreationTable(
        QStringLiteral("TRAJETSITE"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
            return std::unique_ptr<TCustomNetDonnee>(TNetTrajetSite::CreerTable(t, v, slot));
        });
    EnregistrerServicesSite();
    EnregistrerCreationTable(QStringLiteral("SALLE"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
        return std::unique_ptr<TCustomNetDonnee>(TNetSalle::CreerTable(t, v, slot));
    });
    EnregistrerCreationTable(
        QStringLiteral("RELATIONSALLES"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
            return std::unique_ptr<TCustomNetDonnee>(TNetRelationSalles::CreerTable(t, v, slot));
        });
    EnregistrerServicesSalle();
    EnregistrerPrioritesGroupesDeSalles();
    EnregistrerServicesPartieDeClasse();
    EnregistrerServicesRelationRessourceEleve();
    EnregistrerCreationTable(
        QStringLiteral("RESPONSABLEGEP"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
            return std::unique_ptr<TCustomNetDonnee>(TNetResponsableGEP::CreerTable(t, v, slot));
        });
    EnregistrerServicesResponsableGEP();
    // Towns, countries and the coded lists of students and families.
    EnregistrerCreationTable(QStringLiteral("VILLE"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
        return std::unique_ptr<TCustomNetDonnee>(TNetVille::CreerTable(t, v, slot));
    });
    EnregistrerCreationTable(QStringLiteral("PAYS"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
        return std::unique_ptr<TCustomNetDonnee>(TNetPays::CreerTable(t, v, slot));
    });
    EnregistrerCreationTable(QStringLiteral("REGIME"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
        return std::unique_ptr<TCustomNetDonnee>(TNetRegime::CreerTable(t, v, slot));
    });
    EnregistrerCreationTable(
        QStringLiteral("REGIMESORTIE"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
            return std::unique_ptr<TCustomNetDonnee>(TNetRegimeSortie::CreerTable(t, v, slot));
        });
    EnregistrerCreationTable(
        QStringLiteral("STATUTELEVE"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
            return std::unique_ptr<TCustomNetDonnee>(TNetStatutEleve::CreerTable(t, v, slot));
        });
    EnregistrerCreationTable(
        QStringLiteral("PROVENANCE"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
            return std::unique_ptr<TCustomNetDonnee>(TNetProvenance::CreerTable(t, v, slot));
        });
    EnregistrerCreationTable(
        QStringLiteral("MOTIFSORTIE"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
            return std::unique_ptr<TCustomNetDonnee>(TNetMotifSortie::CreerTable(t, v, slot));
        });
    EnregistrerCreationTable(
        QStringLiteral("SITUATION"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
            return std::unique_ptr<TCustomNetDonnee>(TNetSituation::CreerTable(t, v, slot));
        });
    EnregistrerCreationTable(
        QStringLiteral("PROFESSION"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
            return std::unique_ptr<TCustomNetDonnee>(TNetProfession::CreerTable(t, v, slot));
        });
    EnregistrerServicesVille();
    EnregistrerServicesPays();
    EnregistrerServicesRegime();
    EnregistrerServicesRegimeSortie();
    EnregistrerServicesStatutEleve();
    EnregistrerServicesProvenance();
    EnregistrerServicesMotifSortie();
    EnregistrerServicesSituation();
    EnregistrerServicesProfession();
    EnregistrerCreationTable(QStringLiteral("GROUPE"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
        return std::unique_ptr<TCustomNetDonnee>(TNetGroupe::CreerTable(t, v, slot));
    });
    EnregistrerCreationTable(
        QStringLiteral("RELATIONGROUPECOMPOSANTE"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
            return std::unique_ptr<TCustomNetDonnee>(TNetRelationGroupeComposante::CreerTable(t, v, slot));
        });
    EnregistrerServicesGroupe();
    EnregistrerRelationsRessourcesEcole();
    EnregistrerCreationTable(QStringLiteral("LIEU"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
        return std::unique_ptr<TCustomNetDonnee>(TNetLieuAvant14::CreerTable(t, v, slot));
    });
    EnregistrerConversionLieuxAvant14();
    EnregistrerServicesOrdresEleve();
    // Tables added to this layer register here too.
    EnregistrerRessourcesProfesseursEtClasses();
}

} // namespace

void EnregistrerRessourcesProfesseursEtClasses() {
    EnregistrerRessource(TypeGenreRessource::Professeur,
                         std::make_shared<TRessourceTable>(TypeGenreRessource::Professeur, [] {
                             return static_cast<TNetXi*>(ProfesseursBaseCourante());
                         }));
    EnregistrerRessource(TypeGenreRessource::Classe,
                         std::make_shared<TRessourceTable>(TypeGenreRessource::Classe, [] {
                             return static_cast<TNetXi*>(ClassesBaseCourante());
                         }));
}

void EnregistrerReglesDependantsEcole() {
    EnregistrerReglesDependantsClasse();
    EnregistrerReglesDependantsPartieDeClasse();
    EnregistrerReglesDependantsRelationGroupeComposante();
    EnregistrerReglesDependantsRelationRessourceEleve();
    EnregistrerReglesDependantsRelationCoursRessource();
    EnregistrerReglesDependantsMEF();
    EnregistrerReglesDependantsResponsablesEleveGEP();
    EnregistrerReglesDependantsResponsableGEP();
    EnregistrerReglesDependantsEleve();
    EnregistrerReglesDependantsEleveGEP();
}

namespace {

void EnregistrerModeleEcoleRejouable() {
    InstallerInfosBaseDansBases();
    InstallerServicesBaseEcole();
    EnregistrerOrdresClassePourReparations();
    EnregistrerLectureDivisionGEPPourClasses();
    EnregistrerCreationsTablesEcole();
    EnregistrerReglesDependantsEcole();
}

} // namespace

void EnregistrerModeleEcole() {
    // The answers of the resource tables are rebuilt from the neutral ones (a registration that chains
    // on the answer in force never chains on itself), and the transaction copy of the information
    // record is registered once.
    ReinitialiserServicesTablesRessources();
    EffacerFabriquesInfosTransaction();
    EnregistrerModeleEcoleRejouable();
}

void InstallerModeleEcole() {
    static bool installe = false;
    if (installe) return;
    installe = true;
    // Appends to a list: once only.
    EnregistrerReaffectationContratDivisionsGEP();
    EnregistrerModeleEcoleRejouable();
}

void CreerTablesEcole(TNetBase& base, const TypeVersion& version) {
    InstallerModeleEcole();
    CreerTablesEnregistrees(base, version);
}
