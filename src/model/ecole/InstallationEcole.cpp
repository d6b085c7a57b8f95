#include "model/ecole/InstallationEcole.h"

#include "database/TablesBase.h"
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
#include "model/eleves/WinCivilite.h"
#include "model/gep/WinProfesseurGEP.h"
#include "model/personnel/OrdresZEF_Professeur.h"
#include "model/personnel/WinStatut.h"
#include "model/previsionnel/WinNiveau.h"
#include "model/ressources/WinDiscipline.h"
#include "model/ressources/WinMatiere.h"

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
    EnregistrerCreationProfesseursParDefaut();
    // Tables added to this layer register here too.
}

} // namespace

void InstallerModeleEcole() {
    static bool installe = false;
    if (installe) return;
    installe = true;
    InstallerInfosBaseDansBases();
    InstallerServicesBaseEcole();
    EnregistrerOrdresClassePourReparations();
    EnregistrerReaffectationContratDivisionsGEP();
    EnregistrerCreationsTablesEcole();
}

void CreerTablesEcole(TNetBase& base, const TypeVersion& version) {
    InstallerModeleEcole();
    CreerTablesEnregistrees(base, version);
}
