// The generic constraint layer: which constraints a set keeps, which are active in an evaluation, the
// order of a group, sub-constraints, and the intermediate values of an indirect constraint.
#include "engine/Contraintes.h"
#include "model/semaines/ValeursPlaces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cas_ContraintesTest {

TypeDimensionsGrille GrilleContraintesTest() {
    TypeDimensionsGrille g{};
    g.JoursParSemaine = 5;
    g.DernierJour = 4;
    g.SequencesParJour = 8;
    g.PlacesParSequence = 2;
    g.PlacesParJour = 16;
    g.DernierePlaceJour = 15;
    g.PlacesParSemaine = 80;
    g.DernierePlaceSemaine = 79;
    g.NombreMotsPlacesSemaine = 3;
    g.TailleMasquePlacesSemaine = 12;
    return g;
}

// Writes its name into a shared trace when applied.
class TContrainteTrace : public TContrainte {
public:
    TContrainteTrace(TypeDiagnostics d, std::string nom, std::vector<std::string>& trace,
                     TContrainte* parent = nullptr)
        : TContrainte(d, parent), nom_(std::move(nom)), trace_(trace) {}
    ~TContrainteTrace() override { trace_.push_back("~" + nom_); }
    void Appliquer(TValeursPlaces&, const TDomaine&) override { trace_.push_back(nom_); }

private:
    std::string nom_;
    std::vector<std::string>& trace_;
};

class TIndirecteTest : public TContrainteIndirecte {
public:
    using TContrainteIndirecte::TContrainteIndirecte;
    void AppliquerIndirecte(TRelationsContrainte Relations, TValeursPlaces&, const TDomaine&) override {
        vues += int(Relations.size());
    }
    int vues = 0;
};

std::unique_ptr<TJeuDeContraintes> JeuTest(TypeDiagnostics exclus = 0) {
    return std::make_unique<TJeuDeContraintes>(
        std::make_unique<TContexteContraintes>(GrilleContraintesTest()), exclus);
}

TEST(Contraintes, LeJeuEcarteLesContraintesDontTousLesGenresSontExclus) {
    std::vector<std::string> trace;
    auto jeu = JeuTest(DiagnosticsDe({1}));
    jeu->Ajouter(0, std::make_unique<TContrainteTrace>(DiagnosticsDe({1, 32}), "a", trace));
    jeu->Ajouter(0, std::make_unique<TContrainteTrace>(DiagnosticsDe({1}), "b", trace));
    jeu->Ajouter(0, std::make_unique<TContrainteTrace>(0, "c", trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"~b"}));
    ASSERT_EQ(jeu->Groupe(0).size(), 2u);

    auto large = JeuTest(DiagnosticsDe({1, 32, 42}));
    large->Ajouter(1, std::make_unique<TContrainteTrace>(DiagnosticsDe({1, 32}), "d", trace));
    EXPECT_TRUE(large->Groupe(1).empty());
    EXPECT_EQ(trace.back(), "~d");
}

TEST(Contraintes, UneContrainteSEteintQuandTousSesGenresSontIgnores) {
    std::vector<std::string> trace;
    auto jeu = JeuTest();
    TValeursPlaces valeurs(GrilleContraintesTest());
    auto* toujours = new TContrainteTrace(0, "toujours", trace);
    auto* deux = new TContrainteTrace(DiagnosticsDe({29, 30}), "deux", trace);
    auto* occupe =
        new TContrainteTrace(DiagnosticsDe({DiagOccupe, DiagOccupeVerrouilleDure}), "occupe", trace);
    std::vector<std::unique_ptr<TContrainte>> lot;
    lot.emplace_back(toujours);
    lot.emplace_back(deux);
    lot.emplace_back(occupe);
    jeu->Ajouter(2, std::move(lot));

    // The four kinds that can never be ignored stay out of the ignored set.
    jeu->Contexte().AffecterDiagnosticsIgnores(DiagnosticsDe({29, 30, 46, 47, 49, 53}));
    EXPECT_EQ(jeu->Contexte().DiagnosticsIgnores(), DiagnosticsDe({29, 30}));
    EXPECT_TRUE(toujours->EstActive());
    EXPECT_FALSE(deux->EstActive());
    EXPECT_TRUE(occupe->EstActive());
    jeu->AppliquerGroupe(2, valeurs, TDomaine{});
    EXPECT_EQ(trace, (std::vector<std::string>{"toujours", "occupe"}));

    // Ignoring one kind of two leaves it active.
    jeu->Contexte().AffecterDiagnosticsIgnores(DiagnosticsDe({29}));
    EXPECT_TRUE(deux->EstActive());

    // Out of any set: never active, no context.
    TContrainteTrace seule(0, "seule", trace);
    EXPECT_FALSE(seule.EstActive());
    EXPECT_EQ(seule.Contexte(), nullptr);
}

TEST(Contraintes, UneContrainteLibereeQuitteSonJeuEtUneSousContraintePrendLeJeuDuParent) {
    std::vector<std::string> trace;
    auto jeu = JeuTest();
    auto* a = new TContrainteTrace(0, "a", trace);
    jeu->Ajouter(4, std::unique_ptr<TContrainte>(a));
    jeu->Ajouter(4, std::make_unique<TContrainteTrace>(0, "b", trace));
    TContrainteTrace sous(0, "sous", trace, a);
    EXPECT_EQ(sous.Jeu(), jeu.get());
    EXPECT_EQ(jeu->Groupe(4).size(), 2u);
    delete a;
    ASSERT_EQ(jeu->Groupe(4).size(), 1u);
    TValeursPlaces valeurs(GrilleContraintesTest());
    trace.clear();
    jeu->AppliquerGroupe(4, valeurs, TDomaine{});
    EXPECT_EQ(trace, (std::vector<std::string>{"b"}));
}

TEST(Contraintes, LesIntermediairesSontPrisPuisRendus) {
    auto jeu = JeuTest();
    TValeursPlaces valeurs(GrilleContraintesTest());
    auto* indirecte = new TIndirecteTest(0);
    jeu->Ajouter(3, std::unique_ptr<TContrainte>(indirecte));
    indirecte->DimensionnerIntermediaires(3);
    EXPECT_EQ(indirecte->Intermediaire(5), nullptr);
    indirecte->Initialiser(valeurs, TDomaine{});
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(indirecte->Intermediaire(i), nullptr);
    EXPECT_NE(indirecte->Intermediaire(0), indirecte->Intermediaire(1));
    const std::uint32_t relations[] = {4, 8};
    jeu->AppliquerRessource(valeurs, TDomaine{}, relations);
    EXPECT_EQ(indirecte->vues, 2);
    indirecte->Terminer(valeurs, TDomaine{});
    EXPECT_EQ(indirecte->PremiereIntermediaire(), nullptr);
}

TEST(Contraintes, LeContexteSeCopie) {
    TContexteContraintes a(GrilleContraintesTest());
    a.AffecterDiagnosticsIgnores(DiagnosticsDe({3}));
    a.Modes = 5;
    a.Cours = 12;
    a.Place = 80;
    a.Ressource = 7;
    TypeDimensionsGrille autre = GrilleContraintesTest();
    autre.JoursParSemaine = 6;
    TContexteContraintes b(autre);
    b.Assigner(a);
    EXPECT_EQ(b.DiagnosticsIgnores(), DiagnosticsDe({3}));
    EXPECT_EQ(b.Dimensions().JoursParSemaine, 5u);
    EXPECT_EQ(b.Modes, 5);
    EXPECT_EQ(b.Cours, 12u);
    EXPECT_EQ(b.Place, 80u);
    EXPECT_EQ(b.Ressource, 7u);
    EXPECT_TRUE(b.EstCoursAConsiderer(3));
}

} // namespace cas_ContraintesTest
