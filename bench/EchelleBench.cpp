// The record tables and the base file as a school grows: the demo school (tools/demo) at 1x, 10x and
// 50x, each measure taken in a fresh process, five times (the runs of all measures interleaved), min /
// median / max, then the ratios judged.
//
//   echelle_bench [F ...]       generates the schools (once, in $ZEF_BENCH_DOSSIER or the temporary
//                               folder; default sizes 1 10 50, the first and the last are compared), runs
//                               every measure and prints the table and the ratios;
//   echelle_bench --mesure M A  one measure M with argument A, printed as one number (seconds), the
//                               way the driver runs it in a child process.
//
// The school is the demo school built through the program's orders, with F times its classes, teachers
// and students (and so its courses and their resources): the program's real tables with their real
// indexes, references and load rules. The program is started as it starts (DemarrerProgramme) in every
// process.
//
// Measures:
//   ouvrir F / enregistrer F   TNetBase::Ouvrir and TNetBase::Enregistrer on the school at F times;
//   lire F                     read() of the same file into fresh memory had as the open has its own,
//                              then a pass over every byte (MesuresBrutes.h, shared with
//                              base_fichier_bench);
//   ecrire F                   write() of the same bytes into a new file, then fsync (MesuresBrutes.h);
//   ordre F                    one order (own transaction) locking or unlocking a random placed course
//                              of the whole table (an indexed field), the mean over many;
//   cle N                      in a table of N lesson records with their indexes: a save point, a change
//                              of a random record's indexed place, the undo; the mean over many, from the
//                              first change after the table is built.
#include "EcoleDemo.h"
#include "MesuresBrutes.h"

#include "app/Demarrage.h"
#include "database/BasesOuvertes.h"
#include "database/NetBase.h"
#include "database/NetBaseTrans.h"
#include "database/OrdreReseau.h"
#include "database/OrdresTable.h"
#include "model/cours/WinCours.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

double Maintenant() {
    return mesures_brutes::Secondes();
}

TTaillesEcoleDemo TaillesEch(int echelle) {
    TTaillesEcoleDemo t;
    t.Classes *= echelle;
    t.Professeurs *= echelle;
    t.Eleves *= echelle;
    return t;
}

// The program as it starts, with the base slots ready; the base of slot 0.
TNetBase& DemarrerEch() {
    DemarrerProgramme();
    InitialiserBasesProgramme();
    AffecterBaseCourante(0);
    return *ObtenirNetBase(0);
}

void Generer(int echelle, const QString& chemin) {
    DemarrerEch();
    QFile::remove(chemin);
    CreerEcoleDemo(chemin, TaillesEch(echelle));
}

// ---- The measures, each run in its own process ----

void Echouer(const char* quoi) {
    std::fprintf(stderr, "%s en erreur\n", quoi);
    std::exit(2);
}

double MesurerOuvrir(const QString& chemin) {
    TNetBase& b = DemarrerEch();
    const double debut = Maintenant();
    const IResultat r = b.Ouvrir(chemin);
    const double duree = Maintenant() - debut;
    if ((r && r->EstErreur()) || HandlesCours[0] == nullptr || HandlesCours[0]->Nombre() == 0)
        Echouer("ouverture");
    return duree;
}

double MesurerEnregistrer(const QString& chemin) {
    TNetBase& b = DemarrerEch();
    if (const IResultat r = b.Ouvrir(chemin); r && r->EstErreur()) Echouer("ouverture");
    const double debut = Maintenant();
    const IResultat r = b.Enregistrer();
    const double duree = Maintenant() - debut;
    if (r && r->EstErreur()) Echouer("enregistrement");
    return duree;
}

double MesurerLire(const QString& chemin) {
    return mesures_brutes::LectureBrute(chemin);
}

double MesurerEcrire(const QString& chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) std::exit(2);
    return mesures_brutes::EcritureBrute(f.readAll(), chemin + QStringLiteral(".brut"));
}

// Locks or unlocks a placed course: the generic change of a field that two indexes of the course
// table hold.
double MesurerOrdre(const QString& chemin) {
    TNetBase& b = DemarrerEch();
    if (const IResultat r = b.Ouvrir(chemin); r && r->EstErreur()) Echouer("ouverture");
    TNetCours& cours = *HandlesCours[0];
    std::vector<std::uint32_t> places;
    for (std::uint32_t n : cours.TousLesNumeros())
        if (EtatCoursPlace(cours.Article(n).Etat)) places.push_back(n);
    if (places.empty()) Echouer("aucun cours placé :");
    const TOrdresTable<TArticleCours> ordres(cours, std::make_shared<TReglesOrdresTable>());
    std::mt19937 alea(77);
    constexpr int Ordres = 20000;
    const double debut = Maintenant();
    for (int i = 0; i < Ordres; ++i) {
        const std::uint32_t n = places[alea() % places.size()];
        const TypeEtatCours etat =
            cours.Article(n).Etat == TypeEtatCours::Pose ? TypeEtatCours::Impose : TypeEtatCours::Pose;
        ExecuterSurArticle(ordres.Modifier(&TArticleCours::Etat, etat, ModeFaire), n);
    }
    return (Maintenant() - debut) / Ordres;
}

// A lesson record as the placement engine changes them.
struct CoursXiEch {
    std::uint32_t Ident;
    std::uint32_t Matiere;
    std::int32_t Jour;
    std::int32_t Heure;
    std::uint32_t Pere;
    std::uint8_t Statut;
    char Libelle[43];
};

double MesurerCle(std::uint32_t nombre) {
    XiTable<CoursXiEch> t(-1, 3);
    t.XiCreerIndex(1, 1, true);
    t.XiDefinirChampIndex(1, 1, &CoursXiEch::Ident, 0, ComparerCardinal);
    // The place in the week, unique with the ident; the subject; the status then the parent (lazy).
    t.XiCreerIndex(2, 3, true);
    t.XiDefinirChampIndex(2, 1, &CoursXiEch::Jour, 0, ComparerInteger);
    t.XiDefinirChampIndex(2, 2, &CoursXiEch::Heure, 0, ComparerInteger);
    t.XiDefinirChampIndex(2, 3, &CoursXiEch::Ident, 0, ComparerCardinal);
    t.XiCreerIndex(3, 2, false);
    t.XiDefinirChampIndex(3, 1, &CoursXiEch::Statut, 0, ComparerByte);
    t.XiDefinirChampIndex(3, 2, &CoursXiEch::Pere, 0, ComparerCardinal);
    std::mt19937 alea(5);
    for (std::uint32_t i = 1; i <= nombre; ++i) {
        CoursXiEch c{};
        c.Ident = i;
        c.Matiere = alea() % 40;
        c.Jour = std::int32_t(alea() % 6);
        c.Heure = std::int32_t(alea() % 10);
        c.Pere = i;
        c.Statut = std::uint8_t(alea() % 3);
        t.XiCreerArticleDepuis(c);
    }
    t.XiListerNumeros(3); // the lazy index placed, as after a load and a first display
    constexpr int Changements = 200000;
    std::vector<std::uint32_t> numeros(Changements);
    for (std::uint32_t& n : numeros)
        n = 1 + alea() % nombre;
    CoursXiEch c{};
    const double debut = Maintenant();
    for (int i = 0; i < Changements; ++i) {
        t.XiSauvegarderEtat();
        t.XiLireDans(numeros[std::size_t(i)], c);
        c.Jour = (c.Jour + 1 + i % 5) % 6;
        c.Statut = std::uint8_t((c.Statut + 1) % 3);
        t.XiModifierNumero(numeros[std::size_t(i)], c);
        t.XiRestaurerEtat();
    }
    return (Maintenant() - debut) / Changements;
}

// ---- The driver ----

struct Mesure {
    double min = 0, mediane = 0, max = 0;
};

std::string Executable() {
    char chemin[4096];
    const ssize_t n = ::readlink("/proc/self/exe", chemin, sizeof chemin - 1);
    if (n <= 0) return "echelle_bench";
    chemin[n] = 0;
    return chemin;
}

// The command line running this executable with `arguments` (each quoted).
std::string Commande(std::initializer_list<std::string> arguments) {
    std::string c;
    c.append(1, '\'').append(Executable()).append(1, '\'');
    for (const std::string& a : arguments)
        c.append(" '").append(a).append(1, '\'');
    return c;
}

// One run of a measure in a fresh process: the number it prints.
double LancerUneFois(const std::string& mesure, const std::string& argument) {
    const std::string commande = Commande({"--mesure", mesure, argument});
    FILE* f = ::popen(commande.c_str(), "r");
    double x = -1;
    if (f == nullptr || std::fscanf(f, "%lf", &x) != 1 || x < 0) {
        std::fprintf(stderr, "la mesure %s %s a échoué\n", mesure.c_str(), argument.c_str());
        std::exit(2);
    }
    ::pclose(f);
    return x;
}

Mesure Resumer(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v.front(), v[v.size() / 2], v.back()};
}

void Afficher(const char* titre, const Mesure& m, double echelle, const char* unite) {
    std::printf("  %-34s %10.3f %10.3f %10.3f  %s\n", titre, m.min * echelle, m.mediane * echelle,
                m.max * echelle, unite);
    std::fflush(stdout);
}

void Juger(const char* texte, double ratio, double objectif) {
    std::printf("  %-62s %6.2f  (goal <= %.1f: %s)\n", texte, ratio, objectif,
                ratio <= objectif ? "met" : "MISSED");
}

int Piloter(std::vector<int> echelles) {
    if (echelles.empty()) echelles = {1, 10, 50};
    const QByteArray choisi = qgetenv("ZEF_BENCH_DOSSIER");
    const QString dossier = (choisi.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(choisi)) +
                            QStringLiteral("/zef-echelle-demo");
    QDir().mkpath(dossier);
    const std::size_t E = echelles.size();
    std::vector<double> tailleMo(E);
    const auto chemin = [&](std::size_t i) {
        return dossier + QStringLiteral("/ecole%1.zef").arg(echelles[i]);
    };
    for (std::size_t i = 0; i < E; ++i) {
        if (!QFileInfo::exists(chemin(i))) {
            std::fprintf(stderr, "generating the demo school at %dx...\n", echelles[i]);
            const std::string commande =
                Commande({"--generer", std::to_string(echelles[i]), chemin(i).toStdString()});
            if (std::system(commande.c_str()) != 0) return 2;
        }
        tailleMo[i] = double(QFileInfo(chemin(i)).size()) / 1e6;
    }
    std::printf("Medians of 5 runs, each in a fresh process, the runs of all measures interleaved "
                "(min / median / max).\n");
    // Times are wall-clock: a loaded machine stretches them, so its load is printed with them.
    if (QFile charge(QStringLiteral("/proc/loadavg")); charge.open(QIODevice::ReadOnly))
        std::printf("Load average: %s", charge.readLine().constData());
    // Every measure of every size once, five times over, so that a change of the machine's load
    // weighs on all of them alike rather than on the sizes measured at that moment.
    const char* const mesures[] = {"ouvrir", "lire", "enregistrer", "ecrire", "ordre"};
    const std::uint32_t tailles[] = {1000, 100000, 1000000};
    std::vector<std::vector<double>> valeurs[5];
    for (auto& v : valeurs)
        v.resize(E);
    std::vector<double> valeursCle[3];
    for (int tour = 0; tour < 5; ++tour) {
        for (int m = 0; m < 5; ++m)
            for (std::size_t i = 0; i < E; ++i)
                valeurs[m][i].push_back(LancerUneFois(mesures[m], chemin(i).toStdString()));
        for (int i = 0; i < 3; ++i)
            valeursCle[i].push_back(LancerUneFois("cle", std::to_string(tailles[i])));
    }
    std::vector<Mesure> ouvrir(E), lire(E), enregistrer(E), ecrire(E), ordre(E);
    for (std::size_t i = 0; i < E; ++i) {
        ouvrir[i] = Resumer(valeurs[0][i]);
        lire[i] = Resumer(valeurs[1][i]);
        enregistrer[i] = Resumer(valeurs[2][i]);
        ecrire[i] = Resumer(valeurs[3][i]);
        ordre[i] = Resumer(valeurs[4][i]);
        std::printf("Demo school at %dx (%.1f MB):\n", echelles[i], tailleMo[i]);
        Afficher("open (TNetBase::Ouvrir)", ouvrir[i], 1e3, "ms");
        Afficher("raw read touching every byte", lire[i], 1e3, "ms");
        Afficher("save (TNetBase::Enregistrer)", enregistrer[i], 1e3, "ms");
        Afficher("raw write + fsync", ecrire[i], 1e3, "ms");
        Afficher("order on a random placed course", ordre[i], 1e6, "us");
    }
    Mesure cle[3];
    std::printf("Key change + undo under a save point, random records:\n");
    for (int i = 0; i < 3; ++i) {
        cle[i] = Resumer(valeursCle[i]);
        char titre[64];
        std::snprintf(titre, sizeof titre, "%u records", tailles[i]);
        Afficher(titre, cle[i], 1e9, "ns");
    }
    std::printf("\nRatios (medians):\n");
    char texte[96];
    for (std::size_t i = 0; i < E; ++i) {
        std::snprintf(texte, sizeof texte, "open / raw read at %dx", echelles[i]);
        Juger(texte, ouvrir[i].mediane / lire[i].mediane, 3);
        std::snprintf(texte, sizeof texte, "save / raw write + fsync at %dx", echelles[i]);
        Juger(texte, enregistrer[i].mediane / ecrire[i].mediane, 3);
    }
    if (E > 1) {
        const std::size_t g = E - 1;
        std::snprintf(texte, sizeof texte, "open time per MB, %dx / %dx", echelles[g], echelles[0]);
        Juger(texte, (ouvrir[g].mediane / tailleMo[g]) / (ouvrir[0].mediane / tailleMo[0]), 1.5);
        std::snprintf(texte, sizeof texte, "save time per MB, %dx / %dx", echelles[g], echelles[0]);
        Juger(texte, (enregistrer[g].mediane / tailleMo[g]) / (enregistrer[0].mediane / tailleMo[0]), 1.5);
        std::snprintf(texte, sizeof texte, "order on a random placed course, %dx / %dx", echelles[g],
                      echelles[0]);
        Juger(texte, ordre[g].mediane / ordre[0].mediane, 1.5);
    }
    Juger("key change + undo, 1M / 1k records", cle[2].mediane / cle[0].mediane, 2);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--generer") == 0) {
        Generer(std::atoi(argv[2]), QString::fromLocal8Bit(argv[3]));
        // The school is written and closed; leave without tearing the program down, as the measures do.
        std::fflush(stdout);
        std::_Exit(0);
    }
    if (argc == 4 && std::strcmp(argv[1], "--mesure") == 0) {
        const std::string mesure = argv[2];
        const QString argument = QString::fromLocal8Bit(argv[3]);
        double x = -1;
        if (mesure == "ouvrir")
            x = MesurerOuvrir(argument);
        else if (mesure == "enregistrer")
            x = MesurerEnregistrer(argument);
        else if (mesure == "lire")
            x = MesurerLire(argument);
        else if (mesure == "ecrire")
            x = MesurerEcrire(argument);
        else if (mesure == "ordre")
            x = MesurerOrdre(argument);
        else if (mesure == "cle")
            x = MesurerCle(std::uint32_t(std::strtoul(argv[3], nullptr, 10)));
        std::printf("%.9f\n", x);
        // Leave without tearing the base down: the measure is taken, the process ends.
        std::fflush(stdout);
        std::_Exit(x < 0 ? 2 : 0);
    }
    std::vector<int> echelles;
    for (int i = 1; i < argc; ++i)
        if (const int e = std::atoi(argv[i]); e > 0) echelles.push_back(e);
    return Piloter(echelles);
}
