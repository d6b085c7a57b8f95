// Entry point. Until the main window exists the program runs headless and only reports its version.
#include "core/ObjetInterfacable.h"
#include "database/Version.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ZEF"));
    QCoreApplication::setApplicationVersion(TexteNumeriqueVersionProgramme());
    QTextStream out(stdout);
    out << "ZEF " << QCoreApplication::applicationVersion() << '\n';
    out.flush();
    // Singletons go in the order they registered, whatever happened before.
    FinaliserClasses();
    return 0;
}
