// Entry point. Until the main window exists the program runs headless: it opens the base named on its
// command line, prints what it holds and closes it, or prints its version and usage.
#include "app/Demarrage.h"
#include "app/ExecutionSansFenetre.h"
#include "app/LigneDeCommande.h"
#include "core/ObjetInterfacable.h"
#include "core/Options.h"
#include "database/BasesOuvertes.h"
#include "database/Version.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ZEF"));
    QCoreApplication::setApplicationVersion(TexteNumeriqueVersionProgramme());
    TCmdLine::Definir(QCoreApplication::arguments());
    int statut = SortieSucces;
    {
        TOptionsWrapper::ChargerOptions<TOptionsWrapperLibrairies>();
        DemarrerProgramme();
        InitialiserBasesProgramme();
        QTextStream sortie(stdout);
        QTextStream erreurs(stderr);
        statut = ExecuterSansFenetre(sortie, erreurs);
        sortie.flush();
        erreurs.flush();
        ListeNetBases().LibererTout();
    }
    // Singletons go in the order they registered, whatever happened before.
    FinaliserClasses();
    return statut;
}
