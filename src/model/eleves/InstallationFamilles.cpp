#include "model/eleves/InstallationFamilles.h"

#include "database/TablesBase.h"
#include "model/eleves/OrdresZEF_Responsable.h"
#include "model/eleves/OrdresZEF_ResponsablesEleve.h"
#include "model/eleves/WinRelationMatiereEleve.h"
#include "model/eleves/WinRelationProfessionSituation.h"
#include "model/eleves/WinResponsable.h"
#include "model/eleves/WinResponsablesEleve.h"

void EnregistrerFamillesEleves() {
    EnregistrerCreationTable(
        QStringLiteral("RESPONSABLE"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
            return std::unique_ptr<TCustomNetDonnee>(TNetResponsable::CreerTable(t, v, slot));
        });
    EnregistrerCreationTable(
        QStringLiteral("LIENPARENTE"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
            return std::unique_ptr<TCustomNetDonnee>(TNetLienParente::CreerTable(t, v, slot));
        });
    EnregistrerCreationTable(
        QStringLiteral("RESPONSABLESELEVE"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
            return std::unique_ptr<TCustomNetDonnee>(TNetResponsablesEleve::CreerTable(t, v, slot));
        });
    EnregistrerServicesResponsable();
    EnregistrerServicesResponsablesEleve();
    EnregistrerReglesDependantsResponsable();
    EnregistrerReglesDependantsResponsablesEleve();
    // The students' options.
    EnregistrerRelationMatiereEleve();
    // The pairs of a profession and a situation.
    EnregistrerRelationProfessionSituation();
}
