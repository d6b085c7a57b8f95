// The demo school at 1x, 10x and 50x its size, each measure in a fresh process, through the program's own
// start-up and code paths: building it through the orders, saving it, and opening it again. Prints min,
// median and max of three runs of each size, and the cost per student against the 1x size (goal: no
// operation of the school grows faster than its size).
//
// ecole_demo_bench [facteur ...]   (default 1 10 50); ZEF_BENCH_DOSSIER: a folder on a real disk.
#include "EcoleDemo.h"

#include "app/Demarrage.h"
#include "core/ObjetInterfacable.h"
#include "database/BasesOuvertes.h"
#include "database/NetBase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {

TTaillesEcoleDemo TaillesBench(int facteur) {
    TTaillesEcoleDemo t;
    t.Classes *= facteur;
    t.Professeurs *= facteur;
    t.Eleves *= facteur;
    return t;
}

// One run in this process: prints "creation save open" in milliseconds.
int UneMesure(int facteur, const QString& dossier) {
    DemarrerProgramme();
    InitialiserBasesProgramme();
    const QString fichier = dossier + QStringLiteral("/demo%1.zef").arg(facteur);
    QFile::remove(fichier);
    QElapsedTimer t;
    TNetBase* base = ObtenirNetBase(0);
    t.start();
    base->CreerNouvelleBase(fichier);
    GenererEcoleDemo(TaillesBench(facteur));
    const double creation = double(t.nsecsElapsed()) / 1e6;
    t.restart();
    base->Enregistrer();
    const double sauvegarde = double(t.nsecsElapsed()) / 1e6;
    base->Fermer();
    t.restart();
    base->Ouvrir(fichier);
    const double ouverture = double(t.nsecsElapsed()) / 1e6;
    base->Fermer();
    std::printf("%.3f %.3f %.3f\n", creation, sauvegarde, ouverture);
    ListeNetBases().LibererTout();
    QFile::remove(fichier);
    FinaliserClasses();
    return 0;
}

struct Mesures {
    std::vector<double> Valeurs[3];
};

double Mediane(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    if (args.size() == 4 && args[1] == u"--une-mesure") return UneMesure(args[2].toInt(), args[3]);

    const QString racine = qEnvironmentVariable("ZEF_BENCH_DOSSIER", QDir::tempPath());
    QTemporaryDir dossier(racine + QStringLiteral("/ecole_demo_bench-XXXXXX"));
    std::vector<int> facteurs;
    for (int i = 1; i < args.size(); ++i)
        facteurs.push_back(args[i].toInt());
    if (facteurs.empty()) facteurs = {1, 10, 50};
    const char* noms[3] = {"création par les ordres", "enregistrement", "ouverture"};
    std::map<int, Mesures> resultats;
    for (int f : facteurs) {
        for (int essai = 0; essai < 3; ++essai) {
            QProcess p;
            p.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--une-mesure"), QString::number(f), dossier.path()});
            p.waitForFinished(-1);
            const QStringList v =
                QString::fromUtf8(p.readAllStandardOutput()).split(u' ', Qt::SkipEmptyParts);
            if (p.exitCode() != 0 || v.size() != 3) {
                std::fprintf(stderr, "mesure %dx en échec : %s\n", f, p.readAllStandardError().constData());
                return 1;
            }
            for (int k = 0; k < 3; ++k)
                resultats[f].Valeurs[k].push_back(v[k].toDouble());
        }
    }
    const double eleves1 = TaillesBench(facteurs.front()).Eleves;
    for (int k = 0; k < 3; ++k) {
        std::printf("%s (ms : min / médiane / max ; coût par élève rapporté à %dx)\n", noms[k],
                    facteurs.front());
        const double base = Mediane(resultats[facteurs.front()].Valeurs[k]) / eleves1;
        for (int f : facteurs) {
            const auto& v = resultats[f].Valeurs[k];
            const double med = Mediane(v);
            std::printf("  %3dx : %10.1f / %10.1f / %10.1f   ratio %.2f\n", f,
                        *std::min_element(v.begin(), v.end()), med, *std::max_element(v.begin(), v.end()),
                        (med / TaillesBench(f).Eleves) / (base > 0 ? base : 1));
        }
    }
    return 0;
}
