// The course queries and the course-resource queries on the demo school (tools/demo) at 1x and 10x its
// size: the cost of one query on random courses, teachers, classes, rooms and relations of the school,
// each size measured in a fresh process, five times (sizes interleaved), the least and the median kept,
// then the ratio of the least cost per query at the largest size to the least at the smallest (goal: 1.5
// at most): on a shared machine the least of the runs is the one other work disturbed least.
//
// Walks whose answer grows with the school by design (the courses of a subject: the subjects stay 25
// whatever the size) are measured per course visited, which is what they are expected to keep.
//
//   requetes_cours_bench [F ...]          default sizes 1 10; the schools are generated once in
//                                         $ZEF_BENCH_DOSSIER (or the temporary folder)/zef-requetes-demo;
//   requetes_cours_bench --mesure F file  one run: prints "name ns-per-unit" lines.
#include "EcoleDemo.h"

#include "app/Demarrage.h"
#include "database/BasesOuvertes.h"
#include "database/NetBase.h"
#include "model/cours/RequetesCours.h"
#include "model/cours/RequetesRelationCoursRessource.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/WinClasse.h"
#include "model/ecole/WinProfesseur.h"
#include "model/ressources/WinMatiere.h"
#include "model/ressources/WinSalle.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

double SecondesRequetes() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

TTaillesEcoleDemo TaillesRequetes(int echelle) {
    TTaillesEcoleDemo t;
    t.Classes *= echelle;
    t.Professeurs *= echelle;
    t.Eleves *= echelle;
    return t;
}

// Keeps the answers alive, so that no query is optimised away.
volatile std::uint64_t PuitsRequetes = 0;

// Random picks among the records of a table, drawn once, walked in turn.
struct TTirageRequetes {
    std::vector<std::uint32_t> Numeros;
    std::size_t Rang = 0;
    std::uint32_t Suivant() {
        const std::uint32_t n = Numeros[Rang];
        Rang = (Rang + 1) % Numeros.size();
        return n;
    }
};

TTirageRequetes Tirer(const std::vector<std::uint32_t>& parmi, std::mt19937& alea) {
    TTirageRequetes t;
    if (parmi.empty()) return t;
    t.Numeros.resize(4096);
    for (std::uint32_t& n : t.Numeros)
        n = parmi[alea() % parmi.size()];
    return t;
}

// Runs the query (which answers the units it did: 1 for a query, the courses visited for a walk) for
// at least 0.2 s after a warm-up; nanoseconds per unit.
template <class F> double ChronometrerRequete(F&& requete) {
    for (int i = 0; i < 1000; ++i)
        requete();
    std::uint64_t unites = 0, appels = 0;
    const double debut = SecondesRequetes();
    double duree = 0;
    do {
        for (int i = 0; i < 256; ++i)
            unites += requete();
        appels += 256;
        duree = SecondesRequetes() - debut;
    } while (duree < 0.2);
    PuitsRequetes = PuitsRequetes + appels;
    return unites == 0 ? 0 : duree * 1e9 / double(unites);
}

int MesurerRequetes(const QString& chemin) {
    DemarrerProgramme();
    InitialiserBasesProgramme();
    AffecterBaseCourante(0);
    TNetBase& base = *ObtenirNetBase(0);
    if (const IResultat r = base.Ouvrir(chemin); (r && r->EstErreur()) || HandlesCours[0] == nullptr) {
        std::fprintf(stderr, "ouverture en erreur\n");
        return 2;
    }
    TNetCours& cours = *HandlesCours[0];
    TNetRelationCoursRessource& relations = *HandlesRelationCoursRessource[0];
    std::vector<std::uint32_t> tous, peres, simples;
    for (std::uint32_t n : cours.TousLesNumeros()) {
        tous.push_back(n);
        const TArticleCours a = cours.Article(n);
        if (a.Parente == TypeParenteCours::CoursPere) peres.push_back(n);
        if (a.Parente != TypeParenteCours::CoursFils) simples.push_back(n);
    }
    std::mt19937 alea(2026);
    TTirageRequetes c = Tirer(tous, alea), p = Tirer(peres, alea), s = Tirer(simples, alea);
    TTirageRequetes profs = Tirer(HandlesProfesseur[0]->TousLesNumeros(), alea);
    TTirageRequetes classes = Tirer(HandlesClasse[0]->TousLesNumeros(), alea);
    TTirageRequetes matieres = Tirer(HandlesMatiere[0]->TousLesNumeros(), alea);
    TTirageRequetes rels = Tirer(relations.TousLesNumeros(), alea);
    std::vector<std::uint32_t> sallesSimples;
    for (std::uint32_t n : HandlesSalle[0]->TousLesNumeros())
        if (!HandlesSalle[0]->EstSalleVide(n) && !HandlesSalle[0]->SalleEstGroupe(n))
            sallesSimples.push_back(n);
    TTirageRequetes salles = Tirer(sallesSimples, alea);
    if (c.Numeros.empty() || p.Numeros.empty() || profs.Numeros.empty() || salles.Numeros.empty() ||
        classes.Numeros.empty() || matieres.Numeros.empty() || rels.Numeros.empty()) {
        std::fprintf(stderr, "école sans cours, pères, professeurs ou salles\n");
        return 2;
    }
    const TDomaine toutes = MasqueDomaine;
    // Pairs of courses of one teacher: the pair queries then answer alike at every size (random pairs
    // share a resource more often in a small school, and stop sooner).
    std::vector<std::pair<std::uint32_t, std::uint32_t>> paires;
    {
        TCardinalDynArray deLui;
        for (int essais = 0; paires.size() < 4096 && essais < 100000; ++essais) {
            EnsembleCoursDeRessource(TypeGenreRessource::Professeur, profs.Suivant(), deLui);
            if (deLui.size() >= 2)
                paires.emplace_back(deLui[alea() % deLui.size()], deLui[alea() % deLui.size()]);
        }
    }
    std::size_t rangPaire = 0;
    const auto paire = [&] { return paires[rangPaire++ % paires.size()]; };
    TListeCours liste;
    TCardinalDynArray tableau;
    std::array<TListeCours, 5> parGenre;
    TypeParcoursNumerosEtDomaines numerosEtDomaines;
    TArticleCours article;
    const auto compterCours = [](void*) { return false; };
    const auto compterRessources = [](TVisiteRessourceDuCours&) { return false; };
    if (paires.empty()) {
        std::fprintf(stderr, "aucun professeur à deux cours\n");
        return 2;
    }

    std::vector<std::pair<const char*, double>> r;
    // ---- Course queries ----
    r.emplace_back("TCours::LireArticle", ChronometrerRequete([&] {
                       TCours::LireArticle(c.Suivant(), article);
                       return 1;
                   }));
    r.emplace_back("PlaceAbsolueDe", ChronometrerRequete([&] {
                       PuitsRequetes = PuitsRequetes + TCours::PlaceAbsolueDe(c.Suivant());
                       return 1;
                   }));
    r.emplace_back("CoursRacine", ChronometrerRequete([&] {
                       PuitsRequetes = PuitsRequetes + CoursRacine(c.Suivant());
                       return 1;
                   }));
    r.emplace_back("TCours::ListeCoursFils", ChronometrerRequete([&] {
                       TCours::ListeCoursFils(p.Suivant(), liste);
                       return 1;
                   }));
    r.emplace_back("ProfesseursDuCours", ChronometrerRequete([&] {
                       ProfesseursDuCours(c.Suivant(), toutes, liste);
                       return 1;
                   }));
    r.emplace_back("ClassesDuCours", ChronometrerRequete([&] {
                       ClassesDuCours(c.Suivant(), toutes, liste);
                       return 1;
                   }));
    r.emplace_back("SallesDuCoursTriees", ChronometrerRequete([&] {
                       SallesDuCoursTriees(c.Suivant(), toutes, liste);
                       return 1;
                   }));
    r.emplace_back("RessourcesDuCoursParGenre", ChronometrerRequete([&] {
                       RessourcesDuCoursParGenre(c.Suivant(), toutes, parGenre);
                       return 1;
                   }));
    r.emplace_back("RelationsDeCoursParGenre (room)", ChronometrerRequete([&] {
                       RelationsDeCoursParGenre(TypeGenreRessource::Salle, c.Suivant(), toutes, liste);
                       return 1;
                   }));
    r.emplace_back("ParcourirCoursDeMatiere /course", ChronometrerRequete([&] {
                       int vus = 0;
                       ParcourirCoursDeMatiere(
                           matieres.Suivant(),
                           [&] {
                               ++vus;
                               return false;
                           },
                           false, true);
                       return vus;
                   }));
    // ---- Course-resource queries ----
    r.emplace_back("ParcourirCoursDeRessource (teacher)", ChronometrerRequete([&] {
                       ParcourirCoursDeRessource(TypeGenreRessource::Professeur, profs.Suivant(),
                                                 TypeStatutCours::EnseignementNormal, compterCours, nullptr,
                                                 {}, toutes);
                       return 1;
                   }));
    r.emplace_back("ParcourirRessourcesDuCours", ChronometrerRequete([&] {
                       ParcourirRessourcesDuCours(c.Suivant(), compterRessources, nullptr, {}, toutes);
                       return 1;
                   }));
    r.emplace_back("NombreDeRessourcesDuCoursParGenre", ChronometrerRequete([&] {
                       PuitsRequetes = PuitsRequetes + NombreDeRessourcesDuCoursParGenre(
                                                           c.Suivant(), TypeGenreRessource::Salle, toutes);
                       return 1;
                   }));
    r.emplace_back("NombreDeClassesDuCours", ChronometrerRequete([&] {
                       PuitsRequetes = PuitsRequetes + NombreDeClassesDuCours(c.Suivant(), toutes);
                       return 1;
                   }));
    r.emplace_back("ListeRelationsDuCoursSurDomaine", ChronometrerRequete([&] {
                       ListeRelationsDuCoursSurDomaine(c.Suivant(), toutes, tableau);
                       return 1;
                   }));
    r.emplace_back("ListeRelationsDeRessource (class)", ChronometrerRequete([&] {
                       ListeRelationsDeRessource(TypeGenreRessource::Classe, classes.Suivant(), tableau);
                       return 1;
                   }));
    r.emplace_back("EnsembleCoursDeRessourceSurDomaine (room)", ChronometrerRequete([&] {
                       EnsembleCoursDeRessourceSurDomaine(TypeGenreRessource::Salle, salles.Suivant(), toutes,
                                                          tableau);
                       return 1;
                   }));
    r.emplace_back("ListeCoursEtDomainesDeRessource (teacher)", ChronometrerRequete([&] {
                       numerosEtDomaines.Vider();
                       ListeCoursEtDomainesDeRessource(TypeGenreRessource::Professeur, profs.Suivant(),
                                                       StatutCoursSeul(TypeStatutCours::EnseignementNormal),
                                                       toutes, false, false, numerosEtDomaines);
                       return 1;
                   }));
    r.emplace_back("EnsembleCoursDeRessourceEtLiees (class)", ChronometrerRequete([&] {
                       EnsembleCoursDeRessourceEtLiees(TypeGenreRessource::Classe, classes.Suivant(), tableau,
                                                       toutes);
                       return 1;
                   }));
    r.emplace_back("EstRessourceDansCours (teacher)", ChronometrerRequete([&] {
                       PuitsRequetes =
                           PuitsRequetes + EstRessourceDansCours(TypeGenreRessource::Professeur,
                                                                 profs.Suivant(), s.Suivant(), toutes);
                       return 1;
                   }));
    r.emplace_back("CoursOntRessourceCommune", ChronometrerRequete([&] {
                       PuitsRequetes =
                           PuitsRequetes + CoursOntRessourceCommune(s.Suivant(), s.Suivant(), 0x1F, toutes);
                       return 1;
                   }));
    r.emplace_back("CoursOntRessourceCommune (same teacher)", ChronometrerRequete([&] {
                       const auto [a, b] = paire();
                       PuitsRequetes = PuitsRequetes + CoursOntRessourceCommune(a, b, 0x1F, toutes);
                       return 1;
                   }));
    r.emplace_back("MemesRessourcesDansCours (same teacher)", ChronometrerRequete([&] {
                       const auto [a, b] = paire();
                       PuitsRequetes = PuitsRequetes + MemesRessourcesDansCours(a, b, toutes);
                       return 1;
                   }));
    r.emplace_back("MemesRessourcesDansCours", ChronometrerRequete([&] {
                       PuitsRequetes =
                           PuitsRequetes + MemesRessourcesDansCours(s.Suivant(), s.Suivant(), toutes);
                       return 1;
                   }));
    r.emplace_back("MatiereEffectiveDeRelation", ChronometrerRequete([&] {
                       PuitsRequetes = PuitsRequetes + MatiereEffectiveDeRelation(rels.Suivant());
                       return 1;
                   }));
    for (const auto& [nom, ns] : r)
        std::printf("%s\t%.3f\n", nom, ns);
    std::fflush(stdout);
    // The measure is taken: leave without tearing the base down.
    std::_Exit(0);
}

std::string ExecutableRequetes() {
    char chemin[4096];
    const ssize_t n = ::readlink("/proc/self/exe", chemin, sizeof chemin - 1);
    if (n <= 0) return "requetes_cours_bench";
    chemin[n] = 0;
    return chemin;
}

// The lines "name\tns" of one run in a fresh process, in their order.
std::vector<std::pair<std::string, double>> LancerRequetes(const std::string& option, const std::string& a,
                                                           const std::string& b) {
    std::string commande;
    for (const std::string& mot : {ExecutableRequetes(), option, a, b})
        commande.append(commande.empty() ? "'" : " '").append(mot).append(1, '\'');
    FILE* f = ::popen(commande.c_str(), "r");
    std::vector<std::pair<std::string, double>> lignes;
    char ligne[512];
    while (f != nullptr && std::fgets(ligne, sizeof ligne, f) != nullptr) {
        char* tab = std::strchr(ligne, '\t');
        if (tab == nullptr) continue;
        *tab = 0;
        lignes.emplace_back(ligne, std::atof(tab + 1));
    }
    if (f == nullptr || ::pclose(f) != 0) {
        std::fprintf(stderr, "la mesure %s %s a échoué\n", option.c_str(), a.c_str());
        std::exit(2);
    }
    return lignes;
}

int PiloterRequetes(std::vector<int> echelles) {
    if (echelles.empty()) echelles = {1, 10};
    const QByteArray choisi = qgetenv("ZEF_BENCH_DOSSIER");
    const QString dossier = (choisi.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(choisi)) +
                            QStringLiteral("/zef-requetes-demo");
    QDir().mkpath(dossier);
    const auto chemin = [&](int e) {
        return (dossier + QStringLiteral("/ecole%1.zef").arg(e)).toStdString();
    };
    for (int e : echelles) {
        if (QFileInfo::exists(QString::fromStdString(chemin(e)))) continue;
        std::fprintf(stderr, "generating the demo school at %dx...\n", e);
        LancerRequetes("--generer", std::to_string(e), chemin(e));
    }
    // name -> size -> runs
    std::vector<std::string> noms;
    std::map<std::string, std::map<int, std::vector<double>>> valeurs;
    for (int tour = 0; tour < 5; ++tour)
        for (int e : echelles)
            for (const auto& [nom, ns] : LancerRequetes("--mesure", std::to_string(e), chemin(e))) {
                if (valeurs.find(nom) == valeurs.end()) noms.push_back(nom);
                valeurs[nom][e].push_back(ns);
            }
    if (QFile charge(QStringLiteral("/proc/loadavg")); charge.open(QIODevice::ReadOnly))
        std::printf("Load average: %s", charge.readLine().constData());
    std::printf("ns per query, least / median of 5 runs each in a fresh process; ratio of the least, %dx / "
                "%dx, goal <= 1.5\n",
                echelles.back(), echelles.front());
    std::printf("  %-44s", "query");
    for (int e : echelles)
        std::printf(" %20dx", e);
    std::printf("   ratio\n");
    int manques = 0;
    for (const std::string& nom : noms) {
        std::printf("  %-44s", nom.c_str());
        std::map<int, double> moindre;
        for (int e : echelles) {
            std::vector<double> v = valeurs[nom][e];
            std::sort(v.begin(), v.end());
            moindre[e] = v.empty() ? 0 : v.front();
            std::printf(" %10.1f /%9.1f", moindre[e], v.empty() ? 0 : v[v.size() / 2]);
        }
        const double ratio =
            moindre[echelles.front()] > 0 ? moindre[echelles.back()] / moindre[echelles.front()] : 0;
        manques += ratio > 1.5;
        std::printf("   %5.2f%s\n", ratio, ratio > 1.5 ? "  MISSED" : "");
    }
    std::printf("%d of %zu queries miss the goal\n", manques, noms.size());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--generer") == 0) {
        DemarrerProgramme();
        InitialiserBasesProgramme();
        AffecterBaseCourante(0);
        const QString fichier = QString::fromLocal8Bit(argv[3]);
        QFile::remove(fichier);
        CreerEcoleDemo(fichier, TaillesRequetes(std::atoi(argv[2])));
        std::fflush(stdout);
        std::_Exit(0);
    }
    if (argc == 4 && std::strcmp(argv[1], "--mesure") == 0)
        return MesurerRequetes(QString::fromLocal8Bit(argv[3]));
    std::vector<int> echelles;
    for (int i = 1; i < argc; ++i)
        if (const int e = std::atoi(argv[i]); e > 0) echelles.push_back(e);
    return PiloterRequetes(echelles);
}
