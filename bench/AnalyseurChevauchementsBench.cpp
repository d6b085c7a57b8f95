// The overlap analyser and the course occupation mask on the demo school (tools/demo) at 1x and 4x its
// courses: the cost of one analysis (a placed course at its own place, the same course at a random
// other place, a parent course through one of its children) and of one mask, each size in a fresh
// process, three runs (sizes interleaved), the least kept. An analysis visits the courses of the
// resources the analysed course holds and of those tied to them; its cost per such course met should
// not grow with the school (goal: ratio 4x / 1x of the least cost per course met at most 1.5).
//
//   analyseur_chevauchements_bench [F ...]      default sizes 1 4;
//   analyseur_chevauchements_bench --mesure F   one run: prints "name\tns-per-call\tcourses-per-call".
#include "EcoleDemo.h"

#include "app/Demarrage.h"
#include "database/BasesOuvertes.h"
#include "database/NetBase.h"
#include "model/cours/AnalyseurChevauchements.h"
#include "model/cours/MasqueCours.h"
#include "model/cours/RequetesCours.h"
#include "model/cours/WinCours.h"
#include "model/semaines/SemainesPlaces.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

double SecondesAnalyse() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

volatile std::uint64_t PuitsAnalyse = 0;

// Runs the call for at least 0.3 s after a warm-up; nanoseconds per call.
template <class F> double ChronometrerAnalyse(F&& appel) {
    for (int i = 0; i < 50; ++i)
        appel();
    std::uint64_t appels = 0;
    const double debut = SecondesAnalyse();
    double duree = 0;
    do {
        for (int i = 0; i < 32; ++i)
            appel();
        appels += 32;
        duree = SecondesAnalyse() - debut;
    } while (duree < 0.3);
    return duree * 1e9 / double(appels);
}

int MesurerAnalyse(int echelle) {
    DemarrerProgramme();
    InitialiserBasesProgramme();
    AffecterBaseCourante(0);
    QTemporaryDir dossier;
    ObtenirNetBase(0)->CreerNouvelleBase(dossier.filePath(QStringLiteral("ecole.zef")));
    TTaillesEcoleDemo t;
    t.Classes *= echelle;
    t.Professeurs *= echelle;
    t.Eleves *= echelle;
    const TEcoleDemo ecole = GenererEcoleDemo(t);
    TNetCours& cours = *HandlesCours[0];
    std::vector<std::uint32_t> places, peres;
    for (std::uint32_t n : ecole.CoursSimples)
        if (EtatCoursPlace(cours.Article(n).Etat)) places.push_back(n);
    for (std::uint32_t n : ecole.CoursPeres)
        if (EtatCoursPlace(cours.Article(n).Etat)) peres.push_back(n);
    if (places.empty() || peres.empty()) {
        std::fprintf(stderr, "école sans cours placés\n");
        return 2;
    }
    std::mt19937 alea(2026);
    const std::uint32_t nonPlace = NONPLACE(0);
    const std::uint32_t parJour = InfosGrille(0).PlacesParJour;
    // Courses drawn once; each with a location: its own, or a random start of the same day length.
    struct TEssai {
        std::uint32_t Cours;
        TPlaceEtDuree Ici, Ailleurs;
    };
    const auto tirer = [&](const std::vector<std::uint32_t>& parmi) {
        std::vector<TEssai> essais(512);
        for (TEssai& e : essais) {
            e.Cours = parmi[alea() % parmi.size()];
            const TArticleCours a = cours.Article(e.Cours);
            InitialiserPlaceEtDuree(a.Place, std::int32_t(a.Duree), a.Periode, a.DomainePotentiel, e.Ici);
            std::uint32_t p = alea() % nonPlace;
            if (parJour != 0 && p % parJour + a.Duree > parJour) p -= p % parJour;
            e.Ailleurs = e.Ici;
            e.Ailleurs.Place = p;
        }
        return essais;
    };
    const std::vector<TEssai> simples = tirer(places);
    std::vector<TEssai> fils;
    for (const TEssai& e : tirer(peres)) {
        TListeCours liste;
        TCours::ListeCoursFils(e.Cours, liste);
        if (liste.empty()) continue;
        TEssai f = e;
        f.Cours = liste.front();
        fils.push_back(f);
    }
    // The courses met by the search for each trial (its size), outside the timing.
    const auto rencontres = [](const std::vector<TEssai>& essais, bool ailleurs) {
        std::uint64_t total = 0;
        for (const TEssai& e : essais) {
            TDomaine potentiel{};
            DomainePotentielDeCours(e.Cours, potentiel);
            const TPlaceEtDuree& ou = ailleurs ? e.Ailleurs : e.Ici;
            ParcourirCoursCousins(nullptr, e.Cours, ou.Domaine, TDomaine{}, [&](const TCoursCousin&) {
                ++total;
                return false;
            });
        }
        return double(total) / double(essais.size());
    };
    TAnalyseurSuperposition analyseur(0), parPere(1);
    std::size_t i = 0;
    const auto suivant = [&](const std::vector<TEssai>& v) -> const TEssai& { return v[i++ % v.size()]; };
    std::vector<std::tuple<const char*, double, double>> r;
    r.emplace_back("Analyser, own place", ChronometrerAnalyse([&] {
                       const TEssai& e = suivant(simples);
                       PuitsAnalyse = PuitsAnalyse + analyseur.Analyser(e.Cours, e.Ici, 0);
                   }),
                   rencontres(simples, false));
    r.emplace_back("Analyser, other place", ChronometrerAnalyse([&] {
                       const TEssai& e = suivant(simples);
                       PuitsAnalyse = PuitsAnalyse + analyseur.Analyser(e.Cours, e.Ailleurs, 0);
                   }),
                   rencontres(simples, true));
    if (!fils.empty()) {
        double parFils = 0;
        for (const TEssai& e : fils) {
            TListeCours liste;
            TCours::ListeCoursFils(CoursRacine(e.Cours), liste);
            for (std::uint32_t f : liste)
                ParcourirCoursCousins(nullptr, f, e.Ici.Domaine, TDomaine{}, [&](const TCoursCousin&) {
                    ++parFils;
                    return false;
                });
        }
        r.emplace_back("Analyser, child as its parent", ChronometrerAnalyse([&] {
                           const TEssai& e = suivant(fils);
                           PuitsAnalyse = PuitsAnalyse + parPere.Analyser(e.Cours, e.Ici, 0);
                       }),
                       parFils / double(fils.size()));
    }
    r.emplace_back("TMasqueCours, simple course", ChronometrerAnalyse([&] {
                       const TEssai& e = suivant(simples);
                       TMasqueCours m(e.Cours, 0, 0, TypeGenreRessource::Professeur,
                                      TypeGenreRessource::Professeur, false, MasqueDomaine);
                       PuitsAnalyse = PuitsAnalyse + m.NombrePlaces;
                   }),
                   1.0);
    r.emplace_back("TMasqueCours, parent course", ChronometrerAnalyse([&] {
                       const TEssai& e = suivant(fils);
                       TMasqueCours m(CoursRacine(e.Cours), 0, 0, TypeGenreRessource::Professeur,
                                      TypeGenreRessource::Professeur, false, MasqueDomaine);
                       PuitsAnalyse = PuitsAnalyse + m.NombrePlaces;
                   }),
                   1.0);
    std::printf("#courses\t%zu\n", cours.TousLesNumeros().size());
    for (const auto& [nom, ns, unites] : r)
        std::printf("%s\t%.1f\t%.2f\n", nom, ns, unites);
    std::fflush(stdout);
    std::_Exit(0);
}

std::string ExecutableAnalyse() {
    char chemin[4096];
    const ssize_t n = ::readlink("/proc/self/exe", chemin, sizeof chemin - 1);
    if (n <= 0) return "analyseur_chevauchements_bench";
    chemin[n] = 0;
    return chemin;
}

struct TLigneAnalyse {
    std::string Nom;
    double Ns = 0, Unites = 0;
};

std::vector<TLigneAnalyse> LancerAnalyse(int echelle) {
    const std::string commande = "'" + ExecutableAnalyse() + "' --mesure " + std::to_string(echelle);
    FILE* f = ::popen(commande.c_str(), "r");
    std::vector<TLigneAnalyse> lignes;
    char ligne[512];
    while (f != nullptr && std::fgets(ligne, sizeof ligne, f) != nullptr) {
        char* tab = std::strchr(ligne, '\t');
        if (tab == nullptr) continue;
        *tab = 0;
        TLigneAnalyse l;
        l.Nom = ligne;
        char* fin = nullptr;
        l.Ns = std::strtod(tab + 1, &fin);
        l.Unites = fin != nullptr ? std::strtod(fin, nullptr) : 0;
        lignes.push_back(l);
    }
    if (f == nullptr || ::pclose(f) != 0) {
        std::fprintf(stderr, "la mesure à %dx a échoué\n", echelle);
        std::exit(2);
    }
    return lignes;
}

int PiloterAnalyse(std::vector<int> echelles) {
    if (echelles.empty()) echelles = {1, 4};
    std::vector<std::string> noms;
    std::map<std::string, std::map<int, TLigneAnalyse>> moindres;
    for (int tour = 0; tour < 3; ++tour)
        for (int e : echelles)
            for (const TLigneAnalyse& l : LancerAnalyse(e)) {
                auto& m = moindres[l.Nom];
                if (m.empty()) noms.push_back(l.Nom);
                if (m.count(e) == 0 || l.Ns < m[e].Ns) m[e] = l;
            }
    if (QFile charge(QStringLiteral("/proc/loadavg")); charge.open(QIODevice::ReadOnly))
        std::printf("Load average: %s", charge.readLine().constData());
    std::printf("least of 3 runs per size, each in a fresh process; per call: ns, courses met by the search; "
                "ratio of ns per course met, %dx / %dx (goal <= 1.5)\n",
                echelles.back(), echelles.front());
    for (const std::string& nom : noms) {
        auto& m = moindres[nom];
        if (nom == "#courses") {
            std::printf("  %-34s", "courses in the school");
            for (int e : echelles)
                std::printf(" %8dx: %-14.0f", e, m[e].Ns);
            std::printf("\n");
            continue;
        }
        std::printf("  %-34s", nom.c_str());
        for (int e : echelles)
            std::printf(" %8.0f ns %6.1f met", m[e].Ns, m[e].Unites);
        const TLigneAnalyse& a = m[echelles.front()];
        const TLigneAnalyse& b = m[echelles.back()];
        const double pa = a.Unites > 0 ? a.Ns / a.Unites : 0, pb = b.Unites > 0 ? b.Ns / b.Unites : 0;
        const double ratio = pa > 0 ? pb / pa : 0;
        std::printf("   %5.2f%s\n", ratio, ratio > 1.5 ? "  MISSED" : "");
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--mesure") == 0) return MesurerAnalyse(std::atoi(argv[2]));
    std::vector<int> echelles;
    for (int i = 1; i < argc; ++i)
        if (const int e = std::atoi(argv[i]); e > 0) echelles.push_back(e);
    return PiloterAnalyse(echelles);
}
