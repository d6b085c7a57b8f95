// The evaluation of a course by the course constraint set on the demo school (tools/demo): every course
// evaluated over the whole year, with the time per evaluation, the other courses met per evaluation and
// the heap allocations per evaluation once the set has warmed up (counted by the global operator new of
// this program). The set holds one small non-simultaneity constraint written here (the constraint
// classes of the engine register themselves elsewhere), so the figures are those of the framework: the
// walk of the course's resources, the search of the other courses through the linked resources, their
// filters, and the table of their places when diagnostics are asked. Then the same courses by the
// program's own annual set (every registered constraint class) once the school's timetable limits are
// set (PoserContraintesDemo): the cost of one evaluation as the placement pays it.
//
//   evaluation_cours_bench [F]   the demo school with F times its classes, teachers and students
//                                (default 1)
#include "EcoleDemo.h"
#include "MesuresBrutes.h"

#include "app/Demarrage.h"
#include "database/BasesOuvertes.h"
#include "database/NetBase.h"
#include "engine/ConstructeurJeuContraintes.h"
#include "engine/ContraintesCours.h"
#include "model/semaines/ValeursPlaces.h"

#include <QtCore/QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "CompteurAllocations.h"

namespace {

void EchouerEC(const char* quoi) {
    std::fprintf(stderr, "evaluation_cours_bench : %s\n", quoi);
    std::exit(1);
}

// Every start whose span meets the other course is refused on the weeks both share.
class TNonSimultaneiteEC : public TContrainteIndirecteCours {
public:
    TNonSimultaneiteEC() : TContrainteIndirecteCours(DiagnosticsDe({DiagOccupe}), DiagOccupe) {}
    std::uint64_t Rencontres = 0;
    void Appliquer(TValeursPlaces& Valeurs, const TDomaine& W) override {
        ++Rencontres;
        const TContexteContraintesCours& c = *ContexteCours();
        const std::uint32_t ppj = c.Dimensions().PlacesParJour;
        const std::uint32_t p = c.PlaceDeCours(c.ArticleAutreCours);
        if (ppj == 0 || p >= c.Dimensions().PlacesParSemaine) return;
        const std::uint32_t jour = p / ppj;
        const std::uint32_t debut = p % ppj + 1 >= c.Duree ? p - (c.Duree - 1) : jour * ppj;
        for (std::uint32_t s = debut; s < p + c.ArticleAutreCours.Duree && s < (jour + 1) * ppj; ++s)
            JeuCours()->Refuser(Valeurs, W, s, DiagOccupe, true, c.AutreCours);
    }
};

struct TMesureEC {
    const char* nom;
    double secondes = 0;
    std::uint64_t evaluations = 0;
    std::uint64_t rencontres = 0;
    std::uint64_t allocations = 0;
};

TMesureEC MesurerEC(const char* nom, const std::vector<std::uint32_t>& cours, bool diagnostics,
                    std::uint8_t mode, int tours, bool jeuDuProgramme = false) {
    std::unique_ptr<TJeuDeContraintesCours> cree;
    TNonSimultaneiteEC* contrainte = nullptr;
    if (jeuDuProgramme) {
        CreerJeuDeContraintesCours(cree, GrilleDeBase(0), false);
    } else {
        cree = std::make_unique<TJeuDeContraintesCours>(
            std::make_unique<TContexteContraintesCours>(GrilleDeBase(0)), false, DiagnosticsExclusJeuAnnuel);
        contrainte = new TNonSimultaneiteEC();
        cree->Ajouter(3, std::unique_ptr<TContrainte>(contrainte));
    }
    TJeuDeContraintesCours& jeu = *cree;
    TValeursPlaces valeurs(GrilleDeBase(0));
    const TDomaine annee = DomaineDeMot(MotMasqueDomaine);
    // One pass to let the lists, tables and diagnostics reach their sizes.
    for (const std::uint32_t c : cours)
        jeu.EvaluerCours(c, annee, valeurs, 0, diagnostics, mode);
    TMesureEC m{nom};
    if (contrainte != nullptr) contrainte->Rencontres = 0;
    const std::uint64_t allocations = NombreAllocationsBench;
    const double debut = mesures_brutes::Secondes();
    for (int t = 0; t < tours; ++t)
        for (const std::uint32_t c : cours)
            if (jeu.EvaluerCours(c, annee, valeurs, 0, diagnostics, mode)) ++m.evaluations;
    m.secondes = mesures_brutes::Secondes() - debut;
    m.allocations = NombreAllocationsBench - allocations;
    m.rencontres = contrainte != nullptr ? contrainte->Rencontres : 0;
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
    if (base == nullptr || !dossier.isValid()) EchouerEC("pas de base");
    base->CreerNouvelleBase(dossier.filePath(QStringLiteral("evaluation.zef")));
    TTaillesEcoleDemo tailles;
    tailles.Classes *= echelle;
    tailles.Professeurs *= echelle;
    tailles.Eleves *= echelle;
    const TEcoleDemo ecole = GenererEcoleDemo(tailles);
    std::vector<std::uint32_t> cours = ecole.CoursSimples;
    cours.insert(cours.end(), ecole.CoursPeres.begin(), ecole.CoursPeres.end());
    cours.insert(cours.end(), ecole.CoursFils.begin(), ecole.CoursFils.end());
    std::printf("École de démonstration x%d : %zu cours (%zu simples, %zu pères, %zu fils), %zu relations\n",
                echelle, cours.size(), ecole.CoursSimples.size(), ecole.CoursPeres.size(),
                ecole.CoursFils.size(), ecole.RelationsCoursRessource.size());

    const int tours = 5;
    std::vector<TMesureEC> mesures = {
        MesurerEC("sans diagnostics (mode 1)", cours, false, 1, tours),
        MesurerEC("avec diagnostics (mode 0)", cours, true, 0, tours),
    };
    PoserContraintesDemo(ecole);
    mesures.push_back(MesurerEC("jeu annuel, limites (mode 1)", cours, false, 1, 1, true));
    mesures.push_back(MesurerEC("jeu annuel, limites (mode 0)", cours, true, 0, 1, true));
    std::printf("%-28s %12s %12s %14s %16s\n", "évaluation", "nombre", "µs/éval.", "rencontres/éval.",
                "allocations/éval.");
    for (const TMesureEC& m : mesures) {
        const double n = double(std::max<std::uint64_t>(m.evaluations, 1));
        std::printf("%-28s %12llu %12.2f %14.1f %16.3f\n", m.nom, (unsigned long long)m.evaluations,
                    m.secondes * 1e6 / n, double(m.rencontres) / n, double(m.allocations) / n);
    }
    base->Fermer();
    // The bases go before the program's statics they use.
    ListeNetBases().LibererTout();
    return 0;
}
