// The deferred re-laying of cousin courses: which courses are noted (sessions as their parent, ordinary
// courses only, the courses of a resource and of those tied to it), and the treatment at idle time (the
// set emptied, the free-place count refreshed, a parent's volatile flag kept).
#include "../model/BaseCoursRessourcesTest.h"

#include "core/ServicesApplication.h"
#include "engine/WinCousinsReclasser.h"
#include "engine/WinEvaluationCours.h"
#include "model/cours/WinRelationCours.h"

#include <gtest/gtest.h>

#include <functional>

namespace cas_CousinsReclasserTest {

using namespace testcoursressources;

class CousinsReclasser : public EcoleCoursRessources {
protected:
    void TearDown() override {
        ViderCoursAReclasser();
        EcoleCoursRessources::TearDown();
    }
};

TEST_F(CousinsReclasser, LesCoursNotesSontLesCoursOrdinairesEtLesPeresDesSeances) {
    const std::uint32_t pere =
        CreerCours(MasqueDomaine, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursPere);
    const std::uint32_t seance =
        CreerCours(MasqueDomaine, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursFils);
    ASSERT_TRUE(CreerRelationCours(pere, seance));
    const std::uint32_t special = CreerCours(MasqueDomaine, TypeStatutCours::EnseignementRemplacement);
    const std::uint32_t deMartin = CreerCours();
    Lier(deMartin, Prof, martin, Semaines(1, 10));
    const std::uint32_t deClasse = CreerCours();
    Lier(deClasse, Cla, classeA, Semaines(1, 10));
    const std::uint32_t dePartie = CreerCours();
    Lier(dePartie, Par, partieA1, Semaines(20, 30));
    Lier(special, Prof, martin);

    const struct {
        const char* nom;
        std::function<void()> noter;
        std::vector<std::uint32_t> attendus;
    } cas[] = {
        {"a session is noted as its parent", [&] { AjouterCoursAReclasserParNumero(seance); }, {pere}},
        {"a special course is not noted", [&] { AjouterCoursAReclasserParNumero(special); }, {}},
        {"the current course",
         [&] {
             Cours().Handle()->XiLire(deMartin);
             AjouterCoursCourantAReclasser();
         },
         {deMartin}},
        {"a teacher's ordinary courses on the weeks",
         [&] { AjouterCoursDeRessourceAReclasser(Prof, martin, Semaines(5, 6)); },
         {deMartin}},
        {"off the relation's weeks",
         [&] { AjouterCoursDeRessourceAReclasser(Prof, martin, Semaines(40, 41)); },
         {}},
        {"a class and its parts",
         [&] { AjouterCoursDeRessourceAReclasser(Cla, classeA, MasqueDomaine); },
         {deClasse, dePartie}},
    };
    for (const auto& c : cas) {
        ViderCoursAReclasser();
        c.noter();
        std::vector<std::uint32_t> attendus = c.attendus;
        std::sort(attendus.begin(), attendus.end());
        EXPECT_EQ(CoursAReclasser().VersTableau(), attendus) << c.nom;
    }
}

TEST_F(CousinsReclasser, LeTraitementReevalueLesCoursEtGardeLeDrapeauDesPeres) {
    const std::uint32_t simple = CreerCours();
    Lier(simple, Prof, martin);
    const std::uint32_t pere =
        CreerCours(MasqueDomaine, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursPere);
    const std::uint32_t seance =
        CreerCours(MasqueDomaine, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursFils);
    ASSERT_TRUE(CreerRelationCours(pere, seance));
    Lier(seance, Prof, durand);
    TArticleCours p = Cours().Article(pere);
    p.CoursFilsVolatiles = true;
    ASSERT_EQ(Cours().ModifierArticle(pere, p), nullptr);
    // Stale counts in the cache.
    AffecterPlacesLibres(simple, 9999);
    AffecterPlacesLibres(pere, 9999);

    AjouterCoursAReclasserParNumero(simple);
    AjouterCoursAReclasserParNumero(seance);
    Cours().Handle()->XiLire(seance);
    EXPECT_TRUE(ReclasserCoursEnAttente());
    EXPECT_EQ(CoursAReclasser().Nombre(), 0);
    EXPECT_EQ(Cours().Handle()->XiNumeroCourant(), seance) << "the cursor is put back";
    EXPECT_NE(NombrePlacesLibresEnCache(simple), 9999u);
    EXPECT_NE(NombrePlacesLibresEnCache(pere), 9999u);
    EXPECT_TRUE(Cours().Article(pere).CoursFilsVolatiles);

    // At idle time, through the program's service.
    AffecterPlacesLibres(simple, 9999);
    AjouterCoursAReclasserParNumero(simple);
    TServicesApplication::Executer(0);
    EXPECT_EQ(CoursAReclasser().Nombre(), 0);
    EXPECT_NE(NombrePlacesLibresEnCache(simple), 9999u);
}

TEST_F(CousinsReclasser, UnPereAuxSeancesVolatilesEstEvalueSansElles) {
    const std::uint32_t pere =
        CreerCours(MasqueDomaine, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursPere);
    const std::uint32_t seance =
        CreerCours(MasqueDomaine, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursFils);
    ASSERT_TRUE(CreerRelationCours(pere, seance));
    Lier(seance, Prof, martin);
    // The layout search of volatile sessions, watched: it must not run, the parent being evaluated with
    // its flag cleared.
    auto& volatiles = ServicesEvaluationCours().EvaluerFilsVolatiles;
    const auto programme = volatiles;
    int appels = 0;
    volatiles = [&](std::uint32_t Pere, const TDomaine& Domaine, std::uint8_t Mode, TValeursPlaces& Valeurs,
                    TypeDiagnostics Ignores, bool AvecDiagnostics) {
        ++appels;
        if (programme) programme(Pere, Domaine, Mode, Valeurs, Ignores, AvecDiagnostics);
    };
    struct TRemise {
        std::function<void()> f;
        ~TRemise() { f(); }
    } remise{[&] { volatiles = programme; }};
    const auto reclasser = [&](bool volatil) {
        TArticleCours p = Cours().Article(pere);
        p.CoursFilsVolatiles = volatil;
        ASSERT_EQ(Cours().ModifierArticle(pere, p), nullptr);
        AffecterPlacesLibres(pere, 9999);
        appels = 0;
        Cours().Handle()->XiLire(pere);
        ReclasserCousins();
    };
    // The ordinary evaluation of that parent does go through the layout search.
    {
        TArticleCours p = Cours().Article(pere);
        p.CoursFilsVolatiles = true;
        ASSERT_EQ(Cours().ModifierArticle(pere, p), nullptr);
        TypeEvaluationCours R{};
        EvaluerPlacementParDefaut(pere, MasqueDomaine, R);
        EXPECT_EQ(appels, 1);
    }
    reclasser(true);
    EXPECT_EQ(appels, 0) << "evaluated with the flag cleared";
    EXPECT_TRUE(Cours().Article(pere).CoursFilsVolatiles) << "the flag is written back";
    EXPECT_NE(NombrePlacesLibresEnCache(pere), 9999u);
    // A parent without volatile sessions keeps its flag off.
    reclasser(false);
    EXPECT_EQ(appels, 0);
    EXPECT_FALSE(Cours().Article(pere).CoursFilsVolatiles);
    EXPECT_NE(NombrePlacesLibresEnCache(pere), 9999u);
}

} // namespace cas_CousinsReclasserTest
