// The legend of the placement diagnostic: its rows with and without absences, its colours, its column
// widths, the source told when it closes, and its place beside the diagnosed cell.
#include "engine/LegendeDiagnostic.h"

#include <gtest/gtest.h>

namespace cas_LegendeDiagnosticTest {

class SourceLegende : public IDiagnosticLegendable {
public:
    explicit SourceLegende(bool avec) : avec_(avec) {}
    int Fermetures = 0;
    void LegendeFermee() override { ++Fermetures; }
    bool AvecAbsencesEtJoursFeries() override { return avec_; }

private:
    bool avec_;
};

TEST(LegendeDiagnostic, SansAbsencesNiJoursFeriesLesLignesOptionnellesSontCachees) {
    for (auto source : {std::shared_ptr<SourceLegende>(), std::make_shared<SourceLegende>(false)}) {
        TLegendeDiagnostic legende(source);
        const TDispositionLegende d = legende.AjusterLegende();
        EXPECT_EQ(d.LignesMatiere, 1);
        EXPECT_EQ(d.HauteurListeMatiere, 15);
        EXPECT_FALSE(d.Commentaire3Visible) << "no \"Le professeur est barré :\" panel";
        EXPECT_EQ(legende.LignesMatiere().size(), 1u);
        const auto ressources = legende.LignesRessource();
        ASSERT_EQ(ressources.size(), 9u);
        EXPECT_EQ(ressources[7].Colonne2, TEntreeLegende{}) << "no absence entry";
    }
    TLegendeDiagnostic avec(std::make_shared<SourceLegende>(true));
    EXPECT_EQ(avec.AjusterLegende().LignesMatiere, 2);
    EXPECT_EQ(avec.AjusterLegende().HauteurListeMatiere, 30);
    EXPECT_TRUE(avec.AjusterLegende().Commentaire3Visible);
    const auto matiere = avec.LignesMatiere();
    ASSERT_EQ(matiere.size(), 2u);
    EXPECT_EQ(matiere[1].Colonne1.Image, QStringLiteral("DiagFicheCoursJourFerie"));
    EXPECT_EQ(matiere[1].Colonne1.Cle, QStringLiteral("FicLegendeDiagnosticJourFerie"));
    EXPECT_TRUE(matiere[1].Colonne1.DeuxColonnes);
    EXPECT_EQ(avec.LignesRessource()[7].Colonne2.Image, QStringLiteral("DiagFicheCoursAbsence"));
    EXPECT_EQ(avec.LignesRessource()[7].Colonne2.Cle, QStringLiteral("FicLegendeDiagnosticAbsenceRessource"));
}

TEST(LegendeDiagnostic, TextesImagesEtCouleursDesLignes) {
    const auto m = LignesLegendeMatiere(false);
    EXPECT_EQ(m[0].Colonne1.Marque, EMarqueLegende::CarreVert);
    EXPECT_EQ(m[0].Colonne1.Cle, QStringLiteral("FicLegendeDiagnosticVoeuDuCours"));
    EXPECT_EQ(m[0].Colonne2.Marque, EMarqueLegende::CarresRougeOrange);
    EXPECT_EQ(m[0].Colonne2.Cle, QStringLiteral("FicLegendeDiagnosticIndispoDuCours"));
    const auto r = LignesLegendeRessource(true);
    const std::vector<std::pair<const char*, const char*>> attendus = {
        {"", "FicLegendeDiagnosticVoeuDeRessource"},
        {"DiagFicheCoursIndispoEtatb", "FicLegendeDiagnosticIndisponibiliteEtablissement"},
        {"DiagFicheCoursRose", "FicLegendeDiagnosticSite"},
        {"DiagFicheCoursMarronDemiPension", "FicLegendeDiagnosticDemiPension"},
        {"DiagFicheCoursMarron", "FicLegendeDiagnosticListeRecreation"},
        {"DiagFicheCoursVert", "FicLegendeDiagnosticListePoidsPeda"},
        {"DiagFicheCoursViolet", "FicLegendeDiagnosticListeDemiJourTravail"},
        {"DiagFicheCoursOrange", "FicLegendeDiagnosticListeJoursEcourtesGarantis"},
        {"DiagFicheCoursRouge", "FicLegendeDiagnosticCoursQuinzaineMemeMatiere"},
    };
    for (std::size_t i = 0; i < attendus.size(); ++i) {
        EXPECT_EQ(r[i].Colonne1.Image, QString::fromLatin1(attendus[i].first)) << i;
        EXPECT_EQ(r[i].Colonne1.Cle, QString::fromLatin1(attendus[i].second)) << i;
    }
    EXPECT_EQ(r[6].Colonne2.Image, QStringLiteral("DiagFicheCoursOrangeGaranti"));
    EXPECT_EQ(r[6].Colonne2.Cle, QStringLiteral("FicLegendeDiagnosticPlagesLibresGaranties"));
    EXPECT_TRUE(r[8].Colonne1.DeuxColonnes);
    EXPECT_FALSE(r[2].Colonne1.DeuxColonnes);

    const TCouleursDiagnostic c = CouleursDiagnostic(false);
    EXPECT_EQ(c.Verte, 0x008000u);
    EXPECT_EQ(c.Rouge, 0x0000FFu);
    EXPECT_EQ(c.Orange, 0x00BFFFu);
    const TCouleursDiagnostic a = CouleursDiagnostic(true);
    EXPECT_EQ(a.Verte, 0x00CC00u);
    EXPECT_EQ(a.Rouge, 0x000099u);
    EXPECT_EQ(a.Orange, 0x00CCFFu);

    // Without a language pack the captions keep the form's texts.
    const auto& libelles = LibellesLegendeDiagnostic();
    ASSERT_EQ(libelles.size(), 11u);
    EXPECT_EQ(TexteLibelleLegende(libelles[0]), QStringLiteral("MATIÈRE"));
    EXPECT_EQ(libelles[9].TexteRessource, QStringLiteral("Le professeur est barré :"));
    EXPECT_EQ(libelles[9].Cle, QStringLiteral("FicLegendeDiagnosticRessourceBarré"));
    EXPECT_EQ(QString::fromLatin1(CleTitreLegende), QStringLiteral("FicLegendeDiagnosticContraintesPrisesEnCompte"));
}

TEST(LegendeDiagnostic, LargeursMarquesEtFermeture) {
    const TLargeursColonnesLegende l = LargeursColonnesLegende(310);
    EXPECT_EQ(l.Colonne1, 129);
    EXPECT_EQ(l.Colonne2, 181);

    const TDessinMarqueLegende deux = DessinMarqueLegende(QRect(100, 20, 120, 15), EMarqueLegende::CarresRougeOrange);
    ASSERT_EQ(deux.Carres.size(), 2u);
    EXPECT_EQ(deux.Carres[0], QRect(101, 21, 11, 13));
    EXPECT_EQ(deux.Carres[1], QRect(113, 21, 11, 13));
    const TDessinMarqueLegende image = DessinMarqueLegende(QRect(100, 20, 120, 15), EMarqueLegende::Image);
    EXPECT_TRUE(image.Carres.empty());
    EXPECT_EQ(*image.Image, QRect(102, 22, 9, 11));

    auto source = std::make_shared<SourceLegende>(true);
    TLegendeDiagnostic legende(source);
    legende.Fermer();
    legende.Fermer();
    EXPECT_EQ(source->Fermetures, 1);
    EXPECT_EQ(legende.Source(), nullptr);
    EXPECT_FALSE(legende.AjusterLegende().Commentaire3Visible);
}

TEST(LegendeDiagnostic, PlaceeAcoteDeLaCelluleDiagnostiquee) {
    const std::vector<QRect> ecrans = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    const QRect forme(0, 0, 311, 282);
    // Room on the left: left of the cell, tops aligned.
    EXPECT_EQ(PlacerLegende(forme, QRect(800, 300, 60, 20), true, ecrans), QPoint(489, 300));
    // Near the left edge: below the cell.
    EXPECT_EQ(PlacerLegende(forme, QRect(10, 300, 60, 20), true, ecrans), QPoint(10, 320));
    // Near the left and bottom edges: above.
    EXPECT_EQ(PlacerLegende(forme, QRect(10, 1000, 60, 20), true, ecrans), QPoint(10, 718));
    // On the second screen's left edge, on its own monitor: to the right is the last resort.
    EXPECT_EQ(PlacerLegende(forme, QRect(1925, 100, 60, 900), true, ecrans), QPoint(1985, 100));
    // Not overlapping and not forced: stays.
    EXPECT_EQ(PlacerLegende(QRect(0, 0, 311, 282), QRect(800, 300, 60, 20), false, ecrans), std::nullopt);
    EXPECT_EQ(PlacerLegende(forme, QRect(800, 300, 60, 20), true, {}), std::nullopt);
    EXPECT_EQ(PlacerLegende(QRect(0, 0, 2000, 2000), QRect(800, 300, 60, 20), true, ecrans), std::nullopt);
}

} // namespace cas_LegendeDiagnosticTest
