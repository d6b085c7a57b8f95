// The weeks of a course's mask for a resource, as the course evaluations ask them for every resource of
// the course under test, are those of the whole mask: every course of the demo school (plain, parents and
// their sessions), every resource it holds and none, the first place or the whole run, on several week
// sets.
#include "../model/BaseEcoleTest.h"
#include "EcoleDemo.h"
#include "model/cours/MasqueCours.h"
#include "model/cours/RequetesCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/semaines/SemainesPlaces.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace cas_SemainesMasqueCoursTest {

class SemainesMasqueCours : public ::testing::Test {
protected:
    QTemporaryDir dossier;
    void SetUp() override { testecole::DemarrerProgrammeSurBases(dossier.path()); }
    void TearDown() override { testecole::TerminerProgrammeSurBases(); }
};

std::uint64_t SemainesDuMasqueEntier(std::uint32_t cours, std::uint32_t ressource, TypeGenreRessource genre,
                                     bool unePlace, const TDomaine& w) {
    const TMasqueCours masque(cours, ressource, 0, genre, genre, unePlace, w);
    std::uint64_t mot = 0;
    for (const TypePlaceMasque& p : masque.Places)
        mot |= MotDomaine(p.Domaine);
    return mot & MotMasqueDomaine;
}

TEST_F(SemainesMasqueCours, TheWeeksFoundWithoutTheMaskAreThoseOfTheWholeMask) {
    AffecterBaseCourante(0);
    ObtenirNetBase(0)->CreerNouvelleBase(dossier.filePath(QStringLiteral("masque.zef")));
    TTaillesEcoleDemo t;
    t.Classes = 4;
    t.Professeurs = 8;
    t.Matieres = 10;
    t.Eleves = 0;
    t.Graine = 5;
    const TEcoleDemo e = GenererEcoleDemo(t);
    std::vector<std::uint32_t> cours = e.CoursSimples;
    cours.insert(cours.end(), e.CoursPeres.begin(), e.CoursPeres.end());
    cours.insert(cours.end(), e.CoursFils.begin(), e.CoursFils.end());
    ASSERT_FALSE(e.CoursPeres.empty());
    TNetRelationCoursRessource* relations = RelationsCoursRessourceBaseCourante();
    ASSERT_NE(relations, nullptr);

    std::uint64_t impaires = 0;
    for (int s = 1; s <= 52; s += 2)
        impaires |= std::uint64_t(1) << s;
    const std::vector<TDomaine> semaines = {DomaineDeMot(MotMasqueDomaine), DomaineDeMot(impaires),
                                            DomaineDeMot(MotMasqueDomaine & ~impaires & 0xFFFFFFF0ull),
                                            DomaineDeMot(0)};
    int comparaisons = 0, nonVides = 0;
    for (const std::uint32_t c : cours) {
        // The resources of the course and of its sessions, and none.
        std::set<std::pair<TypeGenreRessource, std::uint32_t>> ressources{{TypeGenreRessource::Professeur, 0}};
        std::vector<std::uint32_t> tenants{c};
        TListeCours fils;
        TCours::ListeCoursFils(c, fils);
        tenants.insert(tenants.end(), fils.begin(), fils.end());
        for (const std::uint32_t n : tenants)
            relations->ParcourirRelationsDeCours(n, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
                ressources.insert({r.GenreRessource, r.Composante});
                return false;
            });
        for (const auto& [genre, ressource] : ressources)
            for (const bool unePlace : {false, true})
                for (const TDomaine& w : semaines) {
                    const std::uint64_t attendu = SemainesDuMasqueEntier(c, ressource, genre, unePlace, w);
                    const std::uint64_t obtenu =
                        MotDomaine(TMasqueCours::SemainesOccupees(c, ressource, genre, unePlace, w)) &
                        MotMasqueDomaine;
                    ASSERT_EQ(obtenu, attendu) << "course " << c << " kind " << int(genre) << " resource "
                                               << ressource << " one place " << unePlace;
                    ++comparaisons;
                    if (attendu != 0) ++nonVides;
                }
    }
    EXPECT_GT(nonVides, comparaisons / 4);
}

} // namespace cas_SemainesMasqueCoursTest
