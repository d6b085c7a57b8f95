#include "model/ecole/InstallationEcole.h"

#include "model/ecole/InstallationInfosBase.h"
#include "model/ecole/OrdresZEF_Classe.h"
#include "model/ecole/WinCalendrier.h"
#include "model/ecole/WinClasse.h"
#include "model/ecole/WinContrat.h"
#include "model/ecole/WinDivisionGEP.h"
#include "model/ecole/WinEtablissement.h"
#include "model/ecole/WinGenreEtablissement.h"
#include "model/ecole/WinProfesseur.h"

void InstallerModeleEcole() {
    static bool installe = false;
    if (installe) return;
    installe = true;
    InstallerInfosBaseDansBases();
    EnregistrerOrdresClassePourReparations();
    EnregistrerReaffectationContratDivisionsGEP();
}

namespace {

// The base keeps the table it already has under that name (a version change), otherwise takes the
// new one. No cell: every table reaches its slot's handle on its own.
template <class T, class F> void Instancier(TNetBase& base, const QString& nom, F creer) {
    base.InstancierDonnee(nom, [creer] { return std::unique_ptr<TCustomNetDonnee>(creer()); });
}

} // namespace

void CreerTablesEcole(TNetBase& base, const TypeVersion& version) {
    const int slot = base.Numero();
    INetBaseTables& tables = base;
    Instancier<TNetGenreEtablissement>(base, QStringLiteral("GENREETABLISSEMENT"), [&tables, version, slot] {
        return CreerTableGenreEtablissement(tables, version, slot);
    });
    Instancier<TNetEtablissement>(base, QStringLiteral("ETABLISSEMENT"), [&tables, version, slot] {
        return CreerTableEtablissement(tables, version, slot);
    });
    Instancier<TNetCalendrier>(base, QStringLiteral("CALENDRIER"), [&tables, version, slot] {
        return CreerTableCalendrier(tables, version, slot);
    });
    Instancier<TNetContrat>(base, QStringLiteral("CONTRAT"), [&tables, version, slot] {
        return TNetContrat::CreerTable(tables, version, slot);
    });
    Instancier<TNetProfesseur>(base, QStringLiteral("PROFESSEUR"), [&tables, version, slot] {
        return TNetProfesseur::CreerTable(tables, version, slot);
    });
    Instancier<TNetClasse>(base, QStringLiteral("CLASSE"), [&tables, version, slot] {
        return TNetClasse::CreerTable(tables, version, slot);
    });
    Instancier<TNetDivisionGEP>(base, QStringLiteral("DIVISIONGEP"), [&tables, version, slot] {
        return TNetDivisionGEP::CreerTable(tables, version, slot);
    });
}
