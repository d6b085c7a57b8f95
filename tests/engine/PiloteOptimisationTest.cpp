// The placement drivers and the optimiser on the demo school, through the program's own start-up and
// bases: the automatic placement places courses, the independent check finds no fault, and two runs
// from the same base give the same timetable; the optimiser keeps or improves the score within its
// budget, stops when interrupted, reports its passes and leaves a valid timetable. Also the level
// memory and the preference block by rank.
#include "../model/BaseEcoleTest.h"
#include "EcoleDemo.h"
#include "VerificationEmploiDuTemps.h"
#include "engine/WinPiloteOptimisation.h"
#include "engine/WinRecherchePlace.h"
#include "model/cours/EmploiDuTemps.h"
#include "model/cours/RequetesCours.h"
#include "model/cours/WinCours.h"
#include "model/semaines/SemainesPlaces.h"
#include "model/semaines/ValeursPlaces.h"
#include "engine/ConstructeurJeuContraintes.h"
#include "engine/ContraintesCours.h"
#include "engine/WinEvaluationCours.h"
#include "model/calendrier/DomainesCours.h"
#include "model/calendrier/WinPeriode.h"
#include "model/calendrier/DomainesCalendriers.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

#include <tuple>

namespace cas_PiloteOptimisationTest {

struct TypePlacementCours {
    std::uint32_t Place;
    TypePeriodeCours Periode;
    std::uint64_t Semaines;
    TypeEtatCours Etat;
    friend bool operator==(const TypePlacementCours&, const TypePlacementCours&) = default;
};

class PiloteOptimisation : public ::testing::Test {
protected:
    QTemporaryDir dossier;

    void SetUp() override { testecole::DemarrerProgrammeSurBases(dossier.path()); }
    void TearDown() override { testecole::TerminerProgrammeSurBases(); }

    // A small demo school in a new base of slot 0; every second placed course then taken off the grid.
    TEcoleDemo EcoleAPlacer(const QString& nom, bool deposer = true) {
        AffecterBaseCourante(0);
        ObtenirNetBase(0)->CreerNouvelleBase(dossier.filePath(nom));
        TTaillesEcoleDemo t;
        t.Classes = 4;
        t.Professeurs = 8;
        t.Matieres = 10;
        t.Eleves = 0;
        t.Graine = 11;
        TEcoleDemo e = GenererEcoleDemo(t);
        if (deposer) {
            TEmploiDuTemps& edt = TEmploiDuTemps::DeBase(0);
            bool alterne = false;
            for (const std::uint32_t c : e.CoursSimples) {
                TArticleCours a{};
                if (!TCours::LireArticle(c, a) || a.Etat != TypeEtatCours::Pose) continue;
                alterne = !alterne;
                if (alterne) EXPECT_EQ(edt.DeposerCours(c, MasqueDomaine, 1), 0u);
            }
        }
        return e;
    }

    static std::vector<TypePlacementCours> Placements() {
        std::vector<TypePlacementCours> r;
        for (const std::uint32_t c : TableDeSlot(HandlesCours, 0)->TousLesNumeros()) {
            TArticleCours a{};
            if (!TCours::LireArticle(c, a)) continue;
            r.push_back({a.Place, a.Periode, MotDomaine(a.DomaineCours), a.Etat});
        }
        return r;
    }

    static std::uint32_t NombrePlaces() {
        std::uint32_t n = 0;
        for (const std::uint32_t c : TableDeSlot(HandlesCours, 0)->TousLesNumeros()) {
            TArticleCours a{};
            if (TCours::LireArticle(c, a) && a.Parente != TypeParenteCours::CoursFils &&
                (a.Etat == TypeEtatCours::Pose || a.Etat == TypeEtatCours::Impose))
                ++n;
        }
        return n;
    }
};

TEST_F(PiloteOptimisation, AutomaticPlacementOfTheDemoSchoolIsValidAndTheSameFromTheSameBase) {
    EcoleAPlacer(QStringLiteral("a.zef"));
    const std::uint32_t avant = NombrePlaces();
    ASSERT_TRUE(VerifierEmploiDuTemps(0).Valide());
    const std::uint32_t places = PlacerPourBanc(120.0);
    EXPECT_GT(places, 0u);
    EXPECT_EQ(NombrePlaces(), avant + places);
    const TVerificationEmploiDuTemps v = VerifierEmploiDuTemps(0);
    EXPECT_TRUE(v.Valide()) << v.Fautes.join(u'\n').toStdString();
    // Nothing left to place without a reason: each failed course says why.
    std::vector<std::uint32_t> echecs;
    ListerCoursEnEchec(echecs);
    for (const std::uint32_t c : echecs) {
        TArticleCours a{};
        ASSERT_TRUE(TCours::LireArticle(c, a));
        EXPECT_NE(a.RaisonEchec, 0) << c;
    }
    EXPECT_EQ(NbCoursAPlacer(), std::uint32_t(echecs.size()));
    const std::vector<TypePlacementCours> premier = Placements();

    // The same school again, in a new base: the same timetable.
    ListeNetBases().LibererTout();
    InitialiserBasesProgramme();
    EcoleAPlacer(QStringLiteral("b.zef"));
    EXPECT_EQ(PlacerPourBanc(120.0), places);
    EXPECT_TRUE(Placements() == premier);
}

// An interruption after a number of polls, counting what the calculation reported.
class TFicheTest : public IProgressionOptimiseur {
public:
    explicit TFicheTest(int arret = -1) : arret_(arret) {}
    bool EstInterrompu() override { return arret_ >= 0 && ++appels_ > arret_; }
    void AfficherEtape(const QString& t) override { Etapes.push_back(t); }
    std::vector<QString> Etapes;

private:
    int arret_;
    int appels_ = 0;
};

TEST_F(PiloteOptimisation, TheOptimiserKeepsOrImprovesTheScoreStopsWhenInterruptedAndLeavesAValidTimetable) {
    EcoleAPlacer(QStringLiteral("o.zef"), false);
    // Every course extracted, as the course list shows them all.
    ASSERT_TRUE(VerifierEmploiDuTemps(0).Valide());
    const TResultatOptimisationBanc r = OptimiserPourBanc(60.0, 1);
    EXPECT_LE(r.ScoreApres, r.ScoreAvant);
    TVerificationEmploiDuTemps v = VerifierEmploiDuTemps(0);
    EXPECT_TRUE(v.Valide()) << v.Fautes.join(u'\n').toStdString();

    // Interrupted at once: nothing moves, the pass is still announced and everything is put back.
    const std::vector<TypePlacementCours> avant = Placements();
    TFicheTest fiche(1);
    TOptimiseurZEF optimiseur(&fiche);
    optimiseur.Initialiser();
    EXPECT_TRUE(optimiseur.Optimiser(MasqueDomaine, 2, 0, false));
    EXPECT_EQ(fiche.Etapes.size(), 1u);
    EXPECT_EQ(optimiseur.NombreAmeliorations, 0u);
    EXPECT_TRUE(Placements() == avant);
    EXPECT_EQ(ModeCalcul(), 0);
    EXPECT_EQ(DiagnosticsIgnoresPlacement(), 0u);

    // A few polls allowed: it stops part way with a valid timetable and a score no worse.
    const double score = ScoreStatistiquesBanc();
    TFicheTest courte(40);
    TOptimiseurZEF second(&courte);
    second.Initialiser();
    second.Optimiser(MasqueDomaine, 2, 0, false);
    EXPECT_LE(ScoreStatistiquesBanc(), score);
    v = VerifierEmploiDuTemps(0);
    EXPECT_TRUE(v.Valide()) << v.Fautes.join(u'\n').toStdString();
}

TEST_F(PiloteOptimisation, TheLevelOfAKindIsKeptSevenDaysAndOnlyForItsKinds) {
    double maintenant = 46000.0;
    const auto horloge = HorlogeNiveauxResolution();
    HorlogeNiveauxResolution() = [&maintenant] { return maintenant; };
    TNiveauDeResolutionOptimisation n;
    struct Cas {
        std::uint8_t genre;
        double apres;       // days after the raise
        std::uint32_t attendu; // the start level of the next run
    };
    const Cas cas[] = {{1, 1.0, 4}, {1, 8.0, 2}, {14, 6.9, 3}, {14, 7.0, 1}, {6, 0.5, 2}, {3, 2.0, 4}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(int(c.genre));
        n.ReinitialiserTout();
        EXPECT_EQ(n.Debuter(c.genre, false), 0u);
        n.Monter();
        n.Monter();
        n.Terminer();
        maintenant += c.apres;
        const std::uint32_t supplement = n.Debuter(c.genre, false);
        EXPECT_EQ(n.NiveauCourant(), c.attendu);
        EXPECT_EQ(supplement, c.attendu - TNiveauDeResolutionOptimisation::NiveauxParDefaut[c.genre]);
    }
    // Decrementer lowers the level it starts from by one.
    n.ReinitialiserTout();
    n.Debuter(3, true);
    EXPECT_EQ(n.NiveauCourant(), 1u);
    HorlogeNiveauxResolution() = horloge;
}

TEST_F(PiloteOptimisation, PreferencesByRankWeighSixFourTwoAndClassPartsFollowClasses) {
    TypeBlocPreferencesStatistiques source{};
    for (auto& p : source) {
        p.PoidsDemiJournees = 1;
        p.PoidsTrous = 1;
        p.PoidsCoursIsoles = 1;
        p.PerteQualiteToleree = 7;
    }
    TypeBlocPreferencesStatistiques cible{};
    PreferencesParOrdre(false, source, cible, {2, 0, 1});
    EXPECT_EQ(cible[0].PoidsCoursIsoles, 6);
    EXPECT_EQ(cible[0].PoidsDemiJournees, 4);
    EXPECT_EQ(cible[0].PoidsTrous, 2);
    EXPECT_EQ(cible[2].PoidsTrous, 1);
    PreferencesParOrdre(true, source, cible, {1, 9, 9});
    EXPECT_EQ(cible[2].PoidsTrous, 6);
    EXPECT_EQ(cible[2].PoidsDemiJournees, 0);
    EXPECT_EQ(cible[2].PoidsCoursIsoles, 0);
    EXPECT_EQ(cible[3], cible[2]);
    EXPECT_EQ(cible[0], source[0]);
}

TEST_F(PiloteOptimisation, Debug) {
    EcoleAPlacer(QStringLiteral("a.zef"));
    const TypeInfosBase& g = InfosGrille();
    fprintf(stderr, "grid ppj=%u pps=%u A=%s B=%s all=%s affiche=%s\n", g.PlacesParJour, g.PlacesParSemaine,
        qPrintable(TDomaine::EnTexte(g.DomainesFrequences[1])), qPrintable(TDomaine::EnTexte(g.DomainesFrequences[2])),
        qPrintable(TDomaine::EnTexte(g.DomainesFrequences[0])), qPrintable(TDomaine::EnTexte(DomainesDerives().DomaineAffiche)));
    int n = 0;
    for (const std::uint32_t c : TableDeSlot(HandlesCours, 0)->TousLesNumeros()) {
        TArticleCours a{};
        TCours::LireArticle(c, a);
        if (a.Etat == TypeEtatCours::Pose || n > 6) continue;
        ++n;
        fprintf(stderr, "c=%u etat=%d raison=%d ext=%d dans=%d per=%d par=%d pot=%s\n", c, int(a.Etat), a.RaisonEchec, a.EstExtrait, a.DansDomaine, int(a.Periode), int(a.Parente), qPrintable(TDomaine::EnTexte(a.DomainePotentiel)));
    }
    PlacerPourBanc(30);
    n = 0;
    for (const std::uint32_t c : TableDeSlot(HandlesCours, 0)->TousLesNumeros()) {
        TArticleCours a{};
        TCours::LireArticle(c, a);
        if (a.Etat == TypeEtatCours::Pose || n > 6) continue;
        ++n;
        fprintf(stderr, "c=%u etat=%d raison=%d ext=%d dans=%d\n", c, int(a.Etat), a.RaisonEchec, a.EstExtrait, a.DansDomaine);
    }
}
TEST_F(PiloteOptimisation, Debug2) {
    EcoleAPlacer(QStringLiteral("a.zef"));
    std::uint32_t c = 1;
    TArticleCours a{};
    TCours::LireArticle(c, a);
    const TDomaine W = DomaineDeRecherche(c, a.DomainePotentiel, true);
    fprintf(stderr, "annee=%s eff=%s clos=%s\n", qPrintable(TDomaine::EnTexte(DomaineAnneeScolaireDeBase(*NetBaseNumero(0)))),
        qPrintable(TDomaine::EnTexte(DomaineEffectifDeCoursDans(*NetBaseNumero(0), c, a.DomainePotentiel, true, true))),
        qPrintable(TDomaine::EnTexte(SemainesClotureesDeCalendrier(*NetBaseNumero(0), a.Calendrier))));
    fprintf(stderr, "W=%s cal=%u duree=%u jeu=%p\n", qPrintable(TDomaine::EnTexte(W)), a.Calendrier, a.Duree, (void*)G_JeuDeContraintes());
    TValeursPlaces v(GrilleDeBase());
    bool ok = G_JeuDeContraintes()->EvaluerCours(c, W, v, 0, false, 0);
    int libres = 0, possibles = 0;
    for (std::uint32_t p = 0; p < v.NombreDePlaces(); ++p) {
        if (EstPlaceLibre(v, W, p)) ++libres;
        if (EstPlacePossible(v, W, p)) ++possibles;
    }
    fprintf(stderr, "ok=%d libres=%d possibles=%d raisons0=%llx\n", ok, libres, possibles, (unsigned long long)v.RaisonsSurDomaine(0, W));
    TRechercheMeilleurePlace r(nullptr, MasqueDomaine, 3);
    r.Niveau = 3;
    TypeCoursDepose d; d.Cours = c; d.Domaine = W; d.Place = a.Place; d.Periode = std::uint8_t(a.Periode); d.Duree = a.Duree;
    bool res = r.PlacerCours(d);
    TCours::LireArticle(c, a);
    fprintf(stderr, "res=%d noeuds=%llu essais=%llu etat=%d place=%u\n", res, (unsigned long long)r.NombreNoeuds, (unsigned long long)r.NombrePlacementsEssayes, int(a.Etat), a.Place);
}
} // namespace cas_PiloteOptimisationTest
