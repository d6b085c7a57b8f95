// The walk of linked resources on the demo school (tools/demo): every teacher, group, class, class part
// and room walked with its flags many times over, with the time per walk and per visited resource and
// the heap allocations per walk, counted by the global operator new of this program.
//
//   parcours_ressources_liees_bench [F]   the demo school with F times its classes, teachers and
//                                         students (default 1)
//
// The demo school has neither groups, rooms nor relations between parts: the benchmark adds, through the
// tables, a group per pair of neighbouring classes (the two classes and a part), relations between
// neighbouring parts of a class, and room groups (nine groups of four rooms, three of them inside an
// outer group, and twenty single rooms), so that every path of the walk runs.
#include "EcoleDemo.h"
#include "MesuresBrutes.h"

#include "app/Demarrage.h"
#include "database/BasesOuvertes.h"
#include "database/NetBase.h"
#include "model/ressources/OrdresZEF_Salle.h"
#include "model/ressources/ParcoursRessourcesLiees.h"
#include "model/ressources/WinGroupe.h"
#include "model/ressources/WinPartieDeClasse.h"
#include "model/ressources/WinRelationGroupeComposante.h"
#include "model/ressources/WinRelationPartiesDeClasse.h"
#include "model/ressources/WinSalle.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "CompteurAllocations.h"

namespace {

void EchouerPRL(const char* quoi) {
    std::fprintf(stderr, "parcours_ressources_liees_bench : %s\n", quoi);
    std::exit(1);
}

std::uint32_t CreerGroupePRL(const QString& nom) {
    TNetGroupe& groupes = *HandlesGroupe[0];
    TArticleGroupe a;
    groupes.InitialiserArticleGroupe(a);
    a.Nom = nom;
    std::uint32_t n = 0;
    if (groupes.CreerArticle(a, n) != nullptr) EchouerPRL("création d'un groupe");
    return n;
}

void CreerComposantePRL(std::uint32_t groupe, TypeGenreRessource genre, std::uint32_t numero) {
    TArticleRelationGroupeComposante a{0, groupe, numero, std::uint8_t(genre)};
    std::uint32_t n = 0;
    if (HandlesRelationGroupeComposante[0]->CreerArticle(a, n) != nullptr)
        EchouerPRL("création d'une composante");
}

std::uint32_t CreerSallePRL(const QString& nom, std::uint32_t occurences) {
    TNetSalle& salles = *HandlesSalle[0];
    TOrdreCreerSalle o(salles, nom, ModeFaire);
    if (o.Executer() != nullptr) EchouerPRL("création d'une salle");
    const std::uint32_t n = o.GetArticleCree();
    TArticleSalle a = salles.Article(n);
    a.NombreDOccurences = occurences;
    if (salles.ModifierArticle(n, a) != nullptr) EchouerPRL("modification d'une salle");
    return n;
}

void RattacherPRL(std::uint32_t groupe, std::uint32_t salle) {
    TArticleRelationSalles a{0, groupe, salle, 1};
    std::uint32_t n = 0;
    if (HandlesRelationSalles[0]->CreerArticle(a, n) != nullptr) EchouerPRL("rattachement d'une salle");
}

struct TMesurePRL {
    const char* nom;
    double secondes = 0;
    std::uint64_t parcours = 0;
    std::uint64_t visites = 0;
    std::uint64_t allocations = 0;
};

// Walks every resource of the list `tours` times (after one pass that warms the position stacks up).
TMesurePRL MesurerPRL(const char* nom, TypeGenreRessource genre, const std::vector<std::uint32_t>& ressources,
                      bool composantes, bool classe, bool groupes, bool groupesDeSalles, int tours) {
    TMesurePRL m{nom};
    std::int32_t visites = 0;
    for (const std::uint32_t r : ressources)
        ParcourirRessourcesLieesDe(genre, r, CompterRessource, &visites, composantes, classe, groupes,
                                   groupesDeSalles);
    visites = 0;
    const std::uint64_t allocations = NombreAllocationsBench;
    const double debut = mesures_brutes::Secondes();
    for (int t = 0; t < tours; ++t)
        for (const std::uint32_t r : ressources)
            ParcourirRessourcesLieesDe(genre, r, CompterRessource, &visites, composantes, classe, groupes,
                                       groupesDeSalles);
    m.secondes = mesures_brutes::Secondes() - debut;
    m.allocations = NombreAllocationsBench - allocations;
    m.parcours = std::uint64_t(tours) * ressources.size();
    m.visites = std::uint64_t(visites);
    return m;
}

// The list form into one reused list, for comparison.
TMesurePRL MesurerListePRL(const char* nom, TypeGenreRessource genre,
                           const std::vector<std::uint32_t>& ressources, int tours) {
    TMesurePRL m{nom};
    TGenreRessourceEtNumeroDynArray liste;
    for (const std::uint32_t r : ressources)
        ListerRessourcesLiees(genre, r, true, true, true, false, liste);
    const std::uint64_t allocations = NombreAllocationsBench;
    const double debut = mesures_brutes::Secondes();
    for (int t = 0; t < tours; ++t)
        for (const std::uint32_t r : ressources) {
            ListerRessourcesLiees(genre, r, true, true, true, false, liste);
            m.visites += liste.size();
        }
    m.secondes = mesures_brutes::Secondes() - debut;
    m.allocations = NombreAllocationsBench - allocations;
    m.parcours = std::uint64_t(tours) * ressources.size();
    return m;
}

} // namespace

int main(int argc, char** argv) {
    const int echelle = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    DemarrerProgramme();
    InitialiserBasesProgramme();
    AffecterBaseCourante(0);
    QTemporaryDir dossier;
    TNetBase* base = ObtenirNetBase(0);
    if (base == nullptr || !dossier.isValid()) EchouerPRL("pas de base");
    base->CreerNouvelleBase(dossier.filePath(QStringLiteral("parcours.zef")));
    TTaillesEcoleDemo tailles;
    tailles.Classes *= echelle;
    tailles.Professeurs *= echelle;
    tailles.Eleves *= echelle;
    const TEcoleDemo ecole = GenererEcoleDemo(tailles);

    std::vector<std::uint32_t> groupes;
    for (std::size_t i = 0; i + 1 < ecole.Classes.size(); ++i) {
        const std::uint32_t g = CreerGroupePRL(QStringLiteral("GR%1").arg(i));
        CreerComposantePRL(g, TypeGenreRessource::Classe, ecole.Classes[i]);
        CreerComposantePRL(g, TypeGenreRessource::Classe, ecole.Classes[i + 1]);
        groupes.push_back(g);
    }
    // A class part in each of them too.
    for (std::size_t i = 0; i < ecole.PartiesDeClasse.size() && i < groupes.size(); ++i)
        CreerComposantePRL(groupes[i], TypeGenreRessource::PartieDivision, ecole.PartiesDeClasse[i]);

    // Neighbouring parts of the same class related both ways, as shared students relate them.
    for (std::size_t i = 0; i + 1 < ecole.PartiesDeClasse.size(); i += 2) {
        const std::uint32_t p = ecole.PartiesDeClasse[i], q = ecole.PartiesDeClasse[i + 1];
        if (TPartieDeClasse::NumeroClasse(p) != TPartieDeClasse::NumeroClasse(q)) continue;
        for (const auto& [p1, p2] : {std::pair{p, q}, std::pair{q, p}}) {
            TArticleRelationPartiesDeClasse a{0, p1, p2, true, false};
            std::uint32_t n = 0;
            if (HandlesRelationPartiesDeClasse[0]->CreerArticle(a, n) != nullptr)
                EchouerPRL("relation de parties");
        }
    }

    std::vector<std::uint32_t> salles;
    const std::uint32_t externe = CreerSallePRL(QStringLiteral("EXT"), 12);
    salles.push_back(externe);
    for (int g = 0; g < 9; ++g) {
        const std::uint32_t groupe = CreerSallePRL(QStringLiteral("GS%1").arg(g), 4);
        salles.push_back(groupe);
        if (g < 3) RattacherPRL(externe, groupe);
        for (int s = 0; s < 4; ++s) {
            const std::uint32_t salle = CreerSallePRL(QStringLiteral("S%1-%2").arg(g).arg(s), 1);
            RattacherPRL(groupe, salle);
            salles.push_back(salle);
        }
    }
    for (int s = 0; s < 20; ++s)
        salles.push_back(CreerSallePRL(QStringLiteral("U%1").arg(s), 1));

    std::printf("École de démonstration x%d : %zu professeurs, %zu classes, %zu parties, %u relations entre "
                "parties, %zu groupes, %zu salles\n",
                echelle, ecole.Professeurs.size(), ecole.Classes.size(), ecole.PartiesDeClasse.size(),
                HandlesRelationPartiesDeClasse[0]->Nombre(), groupes.size(), salles.size());

    const int tours = 2000;
    using G = TypeGenreRessource;
    const TMesurePRL mesures[] = {
        MesurerPRL("professeurs", G::Professeur, ecole.Professeurs, true, true, true, true, tours),
        MesurerPRL("groupes, composantes", G::Groupe, groupes, true, true, true, true, tours),
        MesurerPRL("classes, tous drapeaux", G::Classe, ecole.Classes, true, true, true, true, tours),
        MesurerPRL("parties, tous drapeaux", G::PartieDivision, ecole.PartiesDeClasse, true, true, true, true,
                   tours),
        MesurerPRL("salles, classe et composantes", G::Salle, salles, true, true, false, false, tours),
        MesurerPRL("salles, groupes de salles", G::Salle, salles, false, false, false, true, tours),
        MesurerListePRL("liste des classes (liste réutilisée)", G::Classe, ecole.Classes, tours),
    };
    std::printf("%-38s %10s %10s %12s %14s %16s\n", "parcours", "nombre", "visites", "ns/parcours",
                "ns/ressource", "allocations/parc.");
    for (const TMesurePRL& m : mesures) {
        const double ns = m.secondes * 1e9;
        std::printf("%-38s %10llu %10llu %12.1f %14.2f %16.4f\n", m.nom, (unsigned long long)m.parcours,
                    (unsigned long long)m.visites, ns / double(m.parcours),
                    m.visites != 0 ? ns / double(m.visites) : 0.0,
                    double(m.allocations) / double(m.parcours));
    }
    base->Fermer();
    // The bases go before the program's statics they use.
    ListeNetBases().LibererTout();
    return 0;
}
