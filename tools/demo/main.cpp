// Builds the demo school into a new base file: zef_demo <file.zef> [classes teachers subjects students
// [seed]]. An existing file is never replaced.
#include "EcoleDemo.h"

#include "app/Demarrage.h"
#include "core/Exception.h"
#include "core/ObjetInterfacable.h"
#include "database/BasesOuvertes.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QTextStream>
#include <exception>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ZEF"));
    const QStringList args = QCoreApplication::arguments();
    QTextStream sortie(stdout);
    QTextStream erreurs(stderr);
    if (args.size() < 2 || args.size() > 7 || args[1].startsWith(u'-')) {
        erreurs << "Usage : zef_demo <base>.zef [classes professeurs matieres eleves [graine]]\n";
        return 2;
    }
    const QString fichier = QFileInfo(args[1]).absoluteFilePath();
    if (QFileInfo::exists(fichier)) {
        erreurs << "Le fichier existe déjà : " << fichier << '\n';
        return 1;
    }
    TTaillesEcoleDemo tailles;
    int* const champs[] = {&tailles.Classes, &tailles.Professeurs, &tailles.Matieres, &tailles.Eleves};
    for (int i = 2; i < args.size() && i < 6; ++i) {
        bool ok = false;
        const int v = args[i].toInt(&ok);
        if (!ok || v < 0 || v > 100000) {
            erreurs << "Taille invalide : " << args[i] << '\n';
            return 2;
        }
        *champs[i - 2] = v;
    }
    if (args.size() == 7) {
        bool ok = false;
        tailles.Graine = args[6].toULongLong(&ok);
        if (!ok) {
            erreurs << "Graine invalide : " << args[6] << '\n';
            return 2;
        }
    }
    int statut = 0;
    try {
        DemarrerProgramme();
        InitialiserBasesProgramme();
        const TEcoleDemo e = CreerEcoleDemo(fichier, tailles);
        sortie << "École de démonstration écrite dans " << fichier << " : " << e.Classes.size()
               << " classes, " << e.PartiesDeClasse.size() << " parties de classe, " << e.Professeurs.size()
               << " professeurs, " << e.Matieres.size() << " matières, " << e.Eleves.size() << " élèves, "
               << e.CoursSimples.size() << " cours simples, " << e.CoursPeres.size() << " cours pères avec "
               << e.CoursFils.size() << " cours fils\n";
    } catch (const ExceptionZef& ex) {
        erreurs << "École de démonstration non créée : " << ex.message() << '\n';
        statut = 1;
    } catch (const std::exception& ex) {
        erreurs << "École de démonstration non créée : " << QString::fromUtf8(ex.what()) << '\n';
        statut = 1;
    }
    sortie.flush();
    erreurs.flush();
    ListeNetBases().LibererTout();
    FinaliserClasses();
    return statut;
}
