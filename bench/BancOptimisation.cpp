// The engine's benchmark tool: a school's problem written once as an abstract description, replayed into
// a fresh base in a fresh process, placed automatically and then optimised under a time budget, and
// measured. One line of JSON per run on the standard output:
//   {"description", "run", "courses", "courses_placed_before", "courses_placed", "place_weeks_required",
//    "place_weeks_placed", "valid", "faults", "score_before", "score_after", "improvements",
//    "profile" (score against optimisation time, one point per tenth of the budget), "totals_before" and
//    "totals" (the statistics totals of each kind before and after the optimisation), "placement_s",
//    "optimisation_s", "wall_s", "cpu_s", "peak_rss_kb"}
// The placement gets the budget, then the optimiser gets it again. Gaps, isolated courses and free
// half-days weigh 4, 2 and 1 on every teacher's and class's score (the statistics' own defaults weigh
// nothing, which would leave the optimiser nothing to improve).
//
// banc_optimisation [--budget SECONDS] [--runs N] DESCRIPTION.xml ...
// banc_optimisation --ecrire-demo FILE [FACTOR]   writes the demo school's description, without placements
// banc_optimisation --ecrire-demo FILE FACTOR --contraintes
//   the same school with its timetable limits (PoserContraintesDemo), every course taken off and placed
//   again by the engine, written with that placement: a fixed start for the optimiser
#include "EcoleDemo.h"
#include "VerificationEmploiDuTemps.h"

#include "app/Demarrage.h"
#include "core/ObjetInterfacable.h"
#include "database/BasesOuvertes.h"
#include "database/NetBase.h"
#include "engine/WinPiloteOptimisation.h"
#include "engine/WinStatistiques.h"
#include "io/description/OperationsDescription.h"
#include "model/cours/EmploiDuTemps.h"
#include "model/cours/RequetesCours.h"
#include "model/cours/WinCours.h"
#include "model/semaines/SemainesPlaces.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>

namespace {

double TempsCpu() {
    return double(std::clock()) / CLOCKS_PER_SEC;
}

long PicMemoireKo() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_maxrss;
}

int EcrireDemo(const QString& Fichier, int Facteur, bool Contraintes) {
    DemarrerProgramme();
    InitialiserBasesProgramme();
    QTemporaryDir dossier;
    ObtenirNetBase(0)->CreerNouvelleBase(dossier.filePath(QStringLiteral("demo.zef")));
    AffecterBaseCourante(0);
    TTaillesEcoleDemo t;
    t.Classes *= Facteur;
    t.Professeurs *= Facteur;
    t.Eleves = 0;
    const TEcoleDemo e = GenererEcoleDemo(t);
    if (Contraintes) {
        PoserContraintesDemo(e);
        TEmploiDuTemps& edt = TEmploiDuTemps::DeBase(0);
        for (const auto* liste : {&e.CoursSimples, &e.CoursPeres})
            for (const std::uint32_t c : *liste) {
                TArticleCours a{};
                if (TCours::LireArticle(c, a) && a.Etat == TypeEtatCours::Pose)
                    edt.DeposerCours(c, MasqueDomaine, 1);
            }
        QElapsedTimer t0;
        t0.start();
        const std::uint32_t places = PlacerPourBanc(600.0);
        const TVerificationEmploiDuTemps v = VerifierEmploiDuTemps(0);
        std::fprintf(stderr, "placement de départ : %u cours placés sur %llu en %.1f s, %s\n", places,
                     static_cast<unsigned long long>(v.Cours), double(t0.nsecsElapsed()) / 1e9,
                     v.Valide() ? "valide" : qPrintable(v.Fautes.value(0)));
    }
    QFile f(Fichier);
    if (!f.open(QIODevice::WriteOnly) || f.write(CreerXMLDeBase(0, Contraintes)) < 0) {
        std::fprintf(stderr, "impossible d'écrire %s\n", qPrintable(Fichier));
        return 1;
    }
    ObtenirNetBase(0)->Fermer();
    ListeNetBases().LibererTout();
    FinaliserClasses();
    return 0;
}

QJsonArray Totaux(const TypeTotauxParGenre& Totaux) {
    QJsonArray r;
    for (const TypeTotauxStatistiques& t : Totaux) {
        QJsonArray g;
        for (std::uint64_t v : t)
            g.append(double(v));
        r.append(g);
    }
    return r;
}

// One run in this process.
int UnEssai(const QString& Description, int Essai, double Budget) {
    QElapsedTimer mur;
    mur.start();
    const double cpu0 = TempsCpu();
    QJsonObject ligne{{QStringLiteral("description"), Description}, {QStringLiteral("run"), Essai}};
    DemarrerProgramme();
    InitialiserBasesProgramme();
    QFile f(Description);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "description illisible : %s\n", qPrintable(Description));
        return 1;
    }
    const QByteArray texte = f.readAll();
    QTemporaryDir dossier;
    AffecterBaseCourante(0);
    ObtenirNetBase(0)->CreerNouvelleBase(dossier.filePath(QStringLiteral("banc.zef")));
    try {
        bool reussi = false;
        ImporterXML(texte, 0, QString(), reussi);
        if (!reussi) {
            std::fprintf(stderr, "la description ne se rejoue pas dans une base neuve\n");
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "description refusée : %s\n", e.what());
        return 1;
    }
    const TVerificationEmploiDuTemps avant = VerifierEmploiDuTemps(0);
    if (TMoteurStatistiques* moteur = MoteurStatistiques()) {
        TypeBlocPreferencesStatistiques poids = moteur->Preferences();
        for (TypePreferencesStatistiques& p : poids) {
            p.PoidsTrous = 4;
            p.PoidsCoursIsoles = 2;
            p.PoidsDemiJournees = 1;
        }
        moteur->AffecterPreferences(poids);
    }
    QElapsedTimer t;
    t.start();
    PlacerPourBanc(Budget);
    const double placement = double(t.nsecsElapsed()) / 1e9;
    if (TMoteurStatistiques* moteur = MoteurStatistiques())
        ligne[QStringLiteral("totals_before")] = Totaux(moteur->Recalculer());
    // The optimiser in ten slices of the budget, each resuming from the last: an anytime profile.
    const double scoreAvant = ScoreStatistiquesBanc();
    std::uint32_t ameliorations = 0;
    QJsonArray profil;
    t.restart();
    for (int tranche = 0; tranche < 10; ++tranche) {
        const TResultatOptimisationBanc r = OptimiserPourBanc(Budget / 10, 1 + tranche % 2);
        ameliorations += r.Ameliorations;
        profil.append(QJsonArray{double(t.nsecsElapsed()) / 1e9, r.ScoreApres});
    }
    const double optimisation = double(t.nsecsElapsed()) / 1e9;
    const double scoreApres = ScoreStatistiquesBanc();
    const TVerificationEmploiDuTemps apres = VerifierEmploiDuTemps(0);
    ligne[QStringLiteral("courses")] = double(apres.Cours);
    ligne[QStringLiteral("courses_placed_before")] = double(avant.CoursPlaces);
    ligne[QStringLiteral("courses_placed")] = double(apres.CoursPlaces);
    ligne[QStringLiteral("place_weeks_required")] = double(apres.PlacesSemainesRequises);
    ligne[QStringLiteral("place_weeks_placed")] = double(apres.PlacesSemainesPlacees);
    ligne[QStringLiteral("valid")] = apres.Valide();
    ligne[QStringLiteral("faults")] = QJsonArray::fromStringList(apres.Fautes.mid(0, 10));
    ligne[QStringLiteral("score_before")] = scoreAvant;
    ligne[QStringLiteral("score_after")] = scoreApres;
    ligne[QStringLiteral("improvements")] = double(ameliorations);
    ligne[QStringLiteral("profile")] = profil;
    if (TMoteurStatistiques* moteur = MoteurStatistiques()) ligne[QStringLiteral("totals")] = Totaux(moteur->Recalculer());
    ligne[QStringLiteral("placement_s")] = placement;
    ligne[QStringLiteral("optimisation_s")] = optimisation;
    ligne[QStringLiteral("wall_s")] = double(mur.nsecsElapsed()) / 1e9;
    ligne[QStringLiteral("cpu_s")] = TempsCpu() - cpu0;
    ligne[QStringLiteral("peak_rss_kb")] = double(PicMemoireKo());
    std::printf("%s\n", QJsonDocument(ligne).toJson(QJsonDocument::Compact).constData());
    ObtenirNetBase(0)->Fermer();
    ListeNetBases().LibererTout();
    FinaliserClasses();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() >= 3 && args[1] == u"--ecrire-demo")
        return EcrireDemo(args[2], args.size() > 3 ? std::max(1, args[3].toInt()) : 1,
                          args.size() > 4 && args[4] == u"--contraintes");
    if (args.size() == 5 && args[1] == u"--un-essai") return UnEssai(args[2], args[3].toInt(), args[4].toDouble());

    double budget = 60;
    int essais = 1;
    QStringList descriptions;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == u"--budget" && i + 1 < args.size()) budget = args[++i].toDouble();
        else if (args[i] == u"--runs" && i + 1 < args.size()) essais = std::max(1, args[++i].toInt());
        else descriptions << args[i];
    }
    if (descriptions.isEmpty() || budget <= 0) {
        std::fprintf(stderr, "banc_optimisation [--budget SECONDES] [--runs N] DESCRIPTION.xml ...\n"
                             "banc_optimisation --ecrire-demo FICHIER [FACTEUR [--contraintes]]\n");
        return 2;
    }
    int statut = 0;
    for (const QString& d : descriptions)
        for (int e = 1; e <= essais; ++e) {
            // A fresh process per run: no cache or allocator state carried from one run to the next.
            QProcess p;
            p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--un-essai"), d, QString::number(e), QString::number(budget)});
            p.waitForFinished(-1);
            std::fputs(p.readAllStandardOutput().constData(), stdout);
            std::fflush(stdout);
            if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) statut = 1;
        }
    return statut;
}
