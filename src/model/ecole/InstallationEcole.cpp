#include "model/ecole/InstallationEcole.h"

#include "database/TablesBase.h"
#include "model/ecole/InstallationInfosBase.h"
#include "model/ecole/OrdresZEF_Classe.h"
#include "model/ecole/WinCalendrier.h"
#include "model/ecole/WinClasse.h"
#include "model/ecole/WinContrat.h"
#include "model/ecole/WinDivisionGEP.h"
#include "model/ecole/WinEtablissement.h"
#include "model/ecole/WinGenreEtablissement.h"
#include "model/ecole/WinProfesseur.h"

namespace {

// The school tables of this layer and how each is created; every one takes the base's slot.
void EnregistrerCreationsTablesEcole() {
    EnregistrerCreationTable(QStringLiteral("GENREETABLISSEMENT"),
                             [](INetBaseTables& t, const TypeVersion& v, int slot) {
                                 return std::unique_ptr<TCustomNetDonnee>(CreerTableGenreEtablissement(t, v, slot));
                             });
    EnregistrerCreationTable(QStringLiteral("ETABLISSEMENT"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
        return std::unique_ptr<TCustomNetDonnee>(CreerTableEtablissement(t, v, slot));
    });
    EnregistrerCreationTable(QStringLiteral("CONTRAT"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
        return std::unique_ptr<TCustomNetDonnee>(TNetContrat::CreerTable(t, v, slot));
    });
    EnregistrerCreationTable(QStringLiteral("DIVISIONGEP"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
        return std::unique_ptr<TCustomNetDonnee>(TNetDivisionGEP::CreerTable(t, v, slot));
    });
    EnregistrerCreationTable(QStringLiteral("CALENDRIER"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
        return std::unique_ptr<TCustomNetDonnee>(CreerTableCalendrier(t, v, slot));
    });
    EnregistrerCreationTable(QStringLiteral("PROFESSEUR"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
        return std::unique_ptr<TCustomNetDonnee>(TNetProfesseur::CreerTable(t, v, slot));
    });
    EnregistrerCreationTable(QStringLiteral("CLASSE"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
        return std::unique_ptr<TCustomNetDonnee>(TNetClasse::CreerTable(t, v, slot));
    });
    // Tables added to this layer register here too.
}

} // namespace

void InstallerModeleEcole() {
    static bool installe = false;
    if (installe) return;
    installe = true;
    InstallerInfosBaseDansBases();
    EnregistrerOrdresClassePourReparations();
    EnregistrerReaffectationContratDivisionsGEP();
    EnregistrerCreationsTablesEcole();
}

void CreerTablesEcole(TNetBase& base, const TypeVersion& version) {
    InstallerModeleEcole();
    CreerTablesEnregistrees(base, version);
}
