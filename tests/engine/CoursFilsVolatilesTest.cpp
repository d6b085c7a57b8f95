// The volatile children of a parent course on a small school: the cousin relation and the largest set of
// mutual cousins, the estimated number of layouts, the layouts the enumeration finds (cousins never
// overlap, fortnightly children tried on weeks A and B, the first child's week fixing the others' under a
// fortnightly parent), stored courses left untouched by the enumeration, and a layout applied.
#include "../model/BaseCoursRessourcesTest.h"

#include "engine/ConstructeurJeuContraintes.h"
#include "engine/ContexteContraintesCours.h"
#include "engine/ContraintesCours.h"
#include "engine/WinCoursFilsVolatiles.h"
#include "engine/WinCousi.h"
#include "engine/WinDiagnostic.h"
#include "engine/WinEvaluationCours.h"
#include "model/cours/EmploiDuTemps.h"
#include "model/cours/MoteurPlacement.h"
#include "model/cours/RequetesCours.h"
#include "model/cours/WinRelationCours.h"
#include "model/semaines/SemainesPlaces.h"
#include "model/semaines/ValeursPlaces.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace cas_CoursFilsVolatilesTest {

using namespace testcoursressources;

TDomaine SemainesImpairesOuPaires(int reste) {
    TDomaine d{};
    for (int s = 1; s <= 52; ++s)
        if (s % 2 == reste) TDomaine::Inclure(d, s);
    return d;
}

// A constraint on a parent that reads its children as laid out: the parent cannot start where its first
// child would start at absolute place 13, and gains 5 everywhere with the first child at 2 and the
// second at 1.
class TContrainteDispositionTest : public TContrainteCours {
public:
    TContrainteDispositionTest() : TContrainteCours(DiagnosticsDe({DiagOccupe}), DiagOccupe) {}
    void Appliquer(TValeursPlaces& V, const TDomaine& W) override {
        TContrainteCours::Appliquer(V, W);
        TListeCours fils;
        TCours::ListeCoursFils(ContexteCours()->Cours, fils);
        if (fils.size() != 2) return;
        TArticleCours a{}, b{};
        if (!TCours::LireArticle(fils[0], a) || !TCours::LireArticle(fils[1], b)) return;
        for (std::uint32_t p = 0; p < V.NombreDePlaces(); ++p) {
            if (p + a.Place == 13) JeuCours()->Refuser(V, W, p, DiagOccupe, false);
            if (a.Place == 2 && b.Place == 1) V.AjouterValeurDomaine(W, p, 5);
        }
    }
};

class CoursFilsVolatiles : public EcoleCoursRessources {
protected:
    void SetUp() override {
        EcoleCoursRessources::SetUp();
        TypeInfosBase& infos = InfosBaseDeSlot(0);
        infos.JoursParSemaine = 5;
        infos.DernierJour = 4;
        infos.PlacesParJour = 10;
        infos.PlacesParSemaine = 50;
        infos.DomainesFrequences = {MasqueDomaine, SemainesImpairesOuPaires(1), SemainesImpairesOuPaires(0)};
        InitialiserMoteurPlacement(0);
    }
    void TearDown() override {
        ViderMeilleuresDispositions(MeilleuresDispositions());
        LibererMoteurPlacement(0);
        EcoleCoursRessources::TearDown();
    }

    std::uint32_t Pere(std::uint32_t duree, TypePeriodeCours periode = TypePeriodeCours::SemaineAB) {
        const std::uint32_t p =
            CreerCours(MasqueDomaine, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursPere);
        TArticleCours a = Cours().Article(p);
        a.Duree = duree;
        a.Periode = periode;
        a.ChoixSemaine = 3; // both halves, as the program's orders give
        a.Place = NONPLACE(0);
        a.Etat = TypeEtatCours::APoser;
        a.DomaineCours = {};
        a.CoursFilsVolatiles = true;
        EXPECT_FALSE(Cours().ModifierArticle(p, a));
        return p;
    }
    std::uint32_t Fils(std::uint32_t pere, TypeGenreRessource genre, std::uint32_t ressource,
                       TypePeriodeCours periode = TypePeriodeCours::SemaineAB, std::uint32_t duree = 2) {
        const std::uint32_t f =
            CreerCours(MasqueDomaine, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursFils);
        EXPECT_TRUE(CreerRelationCours(pere, f));
        TArticleCours a = Cours().Article(f);
        a.Duree = duree;
        a.Periode = periode;
        a.ChoixSemaine = 3;
        a.Place = 0;
        EXPECT_FALSE(Cours().ModifierArticle(f, a));
        Lier(f, genre, ressource);
        return f;
    }
    static std::vector<TypeDispositionPere> Dispositions(std::uint32_t pere) {
        std::vector<TypeDispositionPere> toutes;
        ParcourirDispositions(
            pere,
            [&](const TypeDispositionPere& d) {
                toutes.push_back(d);
                return false;
            },
            true, MasqueDomaine);
        return toutes;
    }
};

TEST_F(CoursFilsVolatiles, DesCousinsNeSeChevauchentJamais) {
    // Duration 4, two weekly children of 2: sharing a teacher, positions 0 and 2 in either order.
    const std::uint32_t p = Pere(4);
    const std::uint32_t f1 = Fils(p, Prof, martin), f2 = Fils(p, Prof, martin);
    TCousinage cousinage;
    cousinage.Construire(p);
    EXPECT_TRUE(cousinage.SontCousins(f1, f2));
    EXPECT_TRUE(cousinage.SontCousins(f2, f1));
    EXPECT_EQ(cousinage.DureeMaxCousins(f1, false), 2u);
    const std::vector<TypeDispositionPere> attendu = {{{f1, 0, 2}, {f2, 2, 2}}, {{f1, 2, 2}, {f2, 0, 2}}};
    EXPECT_EQ(Dispositions(p), attendu);
    // Three positions each, less the two places the cousin takes.
    EXPECT_EQ(NombreDispositions(p), 1u);
    // Nothing stored changed.
    for (const std::uint32_t f : {f1, f2}) {
        EXPECT_EQ(Cours().Article(f).Place, 0u);
        EXPECT_EQ(Cours().Article(f).Periode, TypePeriodeCours::SemaineAB);
    }
}

TEST_F(CoursFilsVolatiles, DesFilsSansRessourceCommuneSeDisposentLibrement) {
    const std::uint32_t p = Pere(4);
    const std::uint32_t f1 = Fils(p, Prof, martin), f2 = Fils(p, Prof, durand);
    TCousinage cousinage;
    cousinage.Construire(p);
    EXPECT_FALSE(cousinage.SontCousins(f1, f2));
    EXPECT_EQ(Dispositions(p).size(), 9u);
    EXPECT_EQ(NombreDispositions(p), 9u);
    EXPECT_FALSE(TropDeDispositions(p));
    // Three children of 2 in 10 places: 9 x 9 x 9 is past the limit, counting stops there.
    const std::uint32_t grand = Pere(10);
    for (const std::uint32_t r : {martin, durand, salle})
        Fils(grand, r == salle ? Sal : Prof, r);
    EXPECT_TRUE(TropDeDispositions(grand));
    EXPECT_GT(MoteurPlacement()->NombreDispositionsFils(0, grand), 120u);
    EXPECT_EQ(NombreDispositions(Fils(p, Cla, classeA)), 1u); // not a parent
}

TEST_F(CoursFilsVolatiles, LesFilsDeQuinzaineChoisissentLeurSemaine) {
    struct Cas {
        TypePeriodeCours pere;
        std::vector<std::vector<std::uint8_t>> periodes; // per layout, per child
    };
    // A weekly parent tries each fortnightly child on weeks A and B; under a fortnightly parent the first
    // child's week is that of the others.
    for (const Cas& k : {Cas{TypePeriodeCours::SemaineAB, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
                         Cas{TypePeriodeCours::SemaineQ, {{0, 0}, {1, 1}}}}) {
        const std::uint32_t p = Pere(2, k.pere);
        Fils(p, Prof, martin, TypePeriodeCours::SemaineA);
        Fils(p, Prof, durand, TypePeriodeCours::SemaineB);
        std::vector<std::vector<std::uint8_t>> trouvees;
        for (const TypeDispositionPere& d : Dispositions(p))
            trouvees.push_back({d[0].Periode, d[1].Periode});
        EXPECT_EQ(trouvees, k.periodes) << int(k.pere);
    }
    // Two fortnightly cousins fit in the same place on opposite weeks.
    const std::uint32_t p = Pere(2);
    const std::uint32_t f1 = Fils(p, Prof, martin, TypePeriodeCours::SemaineA);
    const std::uint32_t f2 = Fils(p, Prof, martin, TypePeriodeCours::SemaineA);
    const std::vector<TypeDispositionPere> attendu = {{{f1, 0, 0}, {f2, 0, 1}}, {{f1, 0, 1}, {f2, 0, 0}}};
    EXPECT_EQ(Dispositions(p), attendu);
}

TEST_F(CoursFilsVolatiles, LEvaluationDuPereRetientUneDispositionParPlace) {
    const std::uint32_t p = Pere(4);
    const std::uint32_t f1 = Fils(p, Prof, martin), f2 = Fils(p, Prof, martin);
    TypeEvaluationCours r{};
    EvaluerPlacementParDefaut(p, MasqueDomaine, r);
    EXPECT_LT(r.Place, NONPLACE(0));
    const TypeMeilleureDispositionsFilsVolatiles& m = MeilleuresDispositions();
    EXPECT_EQ(m.Pere, p);
    EXPECT_EQ(m.NbFils, 2u);
    ASSERT_EQ(m.ParPlaceA.size(), 50u);
    // Every place holds a layout of the two children where they do not overlap.
    for (std::uint32_t i = 0; i < 50; ++i) {
        TypeDispositionPere d;
        LireMeilleureDisposition(m, i, 2, d);
        ASSERT_EQ(d.size(), 2u);
        EXPECT_EQ(d[0].Cours, f1);
        EXPECT_EQ(d[1].Cours, f2);
    }
    for (const std::uint32_t f : {f1, f2})
        EXPECT_EQ(Cours().Article(f).Place, 0u);
    // A layout applied is written.
    ASSERT_TRUE(AppliquerDisposition(p, {{f1, 2, 2}, {f2, 0, 2}}));
    EXPECT_EQ(Cours().Article(f1).Place, 2u);
    EXPECT_EQ(Cours().Article(f2).Place, 0u);
}

TEST_F(CoursFilsVolatiles, ChaquePlaceGardeLaDispositionQuiLaRendLibreOuMeilleure) {
    G_JeuDeContraintes()->Ajouter(1, std::make_unique<TContrainteDispositionTest>());
    const std::uint32_t p = Pere(4);
    const std::uint32_t f1 = Fils(p, Prof, martin), f2 = Fils(p, Prof, durand);
    TypeEvaluationCours r{};
    EvaluerPlacementParDefaut(p, MasqueDomaine, r);
    const TValeursPlaces& v = ValeursPlacesEvaluation();
    const TypeDispositionPere initiale = {{f1, 0, 2}, {f2, 0, 2}}, preferee = {{f1, 2, 2}, {f2, 1, 2}};
    struct Cas {
        std::uint32_t place;
        TypeDispositionPere disposition;
        std::int32_t valeur;
    };
    // 13 is refused in the current layout (first child at 0) and free in the preferred one; 11 is
    // refused in the preferred one, so the first layout found that frees it and is better stays (the
    // current one, as equal values keep what is there); elsewhere the preferred layout wins by 5.
    for (const Cas& k :
         {Cas{13, preferee, 5}, Cas{11, initiale, 0}, Cas{0, preferee, 5}, Cas{25, preferee, 5}}) {
        TypeDispositionPere d;
        LireMeilleureDisposition(MeilleuresDispositions(), k.place, 2, d);
        EXPECT_EQ(d, k.disposition) << k.place;
        EXPECT_TRUE(EstPlaceLibre(v, MasqueDomaine, k.place)) << k.place;
        EXPECT_EQ(v.Minimum(MasqueDomaine, k.place), k.valeur) << k.place;
    }
    // The best place is the earliest of the best value; nothing stored moved.
    EXPECT_EQ(r.Place, 0u);
    EXPECT_EQ(Cours().Article(f1).Place, 0u);
    EXPECT_EQ(Cours().Article(f2).Place, 0u);
}

TEST_F(CoursFilsVolatiles, LePlacementDuPereDisposeSesFils) {
    G_JeuDeContraintes()->Ajouter(1, std::make_unique<TContrainteDispositionTest>());
    const std::uint32_t p = Pere(4);
    const std::uint32_t f1 = Fils(p, Prof, martin), f2 = Fils(p, Prof, durand);
    struct Cas {
        std::uint8_t options;
        std::uint32_t place, place1, place2;
    };
    // With the option, the layout remembered for the place; without it, the children stay as they are.
    for (const Cas& k : {Cas{OptionPlacementFilsVolatiles, 20, 2, 1},
                         Cas{OptionPlacementFilsVolatiles, 11, 0, 0}, Cas{0, 30, 0, 0}}) {
        TypeRefusPlacement refus;
        TEmploiDuTemps::DeBase(0).PlacerCours(p, k.place, TypePeriodeCours::SemaineAB, 0, MasqueDomaine,
                                              k.options, refus);
        ASSERT_EQ(Cours().Article(p).Place, k.place);
        EXPECT_EQ(Cours().Article(f1).Place, k.place1) << k.place;
        EXPECT_EQ(Cours().Article(f2).Place, k.place2) << k.place;
        // Back to the stored layout for the next case.
        ASSERT_TRUE(AppliquerDisposition(p, {{f1, 0, 2}, {f2, 0, 2}}));
    }
}

TEST_F(CoursFilsVolatiles, LesDiagnosticsSuiventLaDispositionGardee) {
    G_JeuDeContraintes()->Ajouter(1, std::make_unique<TContrainteDispositionTest>());
    const std::uint32_t p = Pere(4);
    Fils(p, Prof, martin);
    Fils(p, Prof, durand);
    TDiagnostics* avant = DiagnosticsCourants().get();
    ASSERT_NE(avant, nullptr);
    TypeEvaluationCours r{};
    EvaluerPlacement(p, 0, true, r, false, MasqueDomaine, 0);
    // The same object is back, holding at each place what the kept layout met: 13 is refused in the
    // current layout only, and the layout kept there frees it.
    ASSERT_EQ(DiagnosticsCourants().get(), avant);
    const auto occupe = [&](std::uint32_t place) {
        return (avant->DiagnosticsElement(MasqueDomaine, place, 0) & DiagnosticsDe({DiagOccupe})) != 0;
    };
    EXPECT_FALSE(occupe(13));
    EXPECT_FALSE(occupe(11));
    // The current layout alone refuses 13.
    EvaluerPlacement(p, 0, true, r, true, MasqueDomaine, 0);
    EXPECT_TRUE(occupe(13));
}

} // namespace cas_CoursFilsVolatilesTest
