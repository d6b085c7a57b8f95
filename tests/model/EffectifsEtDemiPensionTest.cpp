// Half-board counts by week against a hand count (a cancelled ordinary course frees its services, a
// substitute course takes them), headcounts entered or computed (a group from its components), the
// course-level sums with the room-too-small test, and the course marks of long operations.
#include "model/cours/EffectifsEtDemiPension.h"

#include "BaseCoursRessourcesTest.h"
#include "model/cours/AnnulationsCours.h"
#include "model/cours/EmploiDuTempsParSemaine.h"
#include "model/cours/ListeObjetTriable.h"
#include "model/cours/OrdresAnnulationCours.h"
#include "model/ressources/WinPartieDeClasse.h"
#include "model/ressources/WinSalle.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace cas_EffectifsEtDemiPensionTest {

using namespace testcoursressources;

class EffectifsEtDemiPension : public testcoursressources::EcoleCoursSemaine {
protected:
    void SetUp() override {
        EcoleCoursSemaine::SetUp();
        TypeInfosBase& infos = InfosBaseDeSlot(0);
        // The midday window is places 4 to 6 of a day; three services of one place each.
        TypeDemiPension& dp = infos.DemiPension;
        dp.Active = 1;
        dp.RepartitionServices = 1;
        dp.FinMatinee = 4;
        dp.DebutApresMidi = 7;
        for (std::uint32_t i = 0; i < 3; ++i) {
            dp.Services[i].Actif = 1;
            dp.Services[i].Debut = 4 + i;
            dp.Services[i].Fin = 5 + i;
        }
        dp.Services[3].Actif = 0;
        infos.EquilibrerServicesDemiPension = false;
        EnregistrerEmploiDuTempsParSemaine();
    }
    void TearDown() override {
        LibererEffectifs();
        EcoleCoursSemaine::TearDown();
    }
    std::uint32_t Place(std::uint32_t place, std::uint32_t duree, const TDomaine& semaines,
                        TypeStatutCours statut = TypeStatutCours::EnseignementNormal,
                        TypeParenteCours parente = TypeParenteCours::CoursSimple) {
        TArticleCours a;
        Cours().InitialiserArticleCours(a);
        a.Place = place;
        a.Duree = duree;
        a.Etat = TypeEtatCours::Pose;
        a.StatutCours = statut;
        a.Parente = parente;
        a.Periode = TypePeriodeCours::SemaineAB;
        a.DomainePotentiel = semaines;
        a.DomaineCours = semaines;
        std::uint32_t n = 0;
        EXPECT_FALSE(Cours().CreerArticle(a, n));
        return n;
    }
    static void Ecrire(std::uint32_t cours, const std::function<void(TArticleCours&)>& changer) {
        TArticleCours a = Cours().Article(cours);
        changer(a);
        ASSERT_FALSE(Cours().ModifierArticle(cours, a));
    }
};

TEST_F(EffectifsEtDemiPension, HalfBoardCountsEqualAHandCount) {
    const TDomaine semaines = Semaines(1, 6);
    // Class A on day 0 meets services 0 and 1: only service 2 is left, except on week 3, cancelled.
    const std::uint32_t x = Place(4, 2, semaines);
    Lier(x, Cla, classeA, semaines);
    TOrdreCreerAnnulationCours annulation(0, Semaines(3, 3), CauseAnnulationManuelle, x);
    ASSERT_EQ(annulation.Executer(), nullptr);
    // Class B on day 0 meets every service: not counted.
    Lier(Place(4, 3, semaines), Cla, classeB, semaines);
    // A part of class A on day 1 meets service 1 only: two left, not counted.
    Lier(Place(15, 1, semaines), Par, partieA1, semaines);
    // A substitute for class B on day 2, week 5, meets services 0 and 1.
    const std::uint32_t s = Place(24, 2, Semaines(5, 5), TypeStatutCours::EnseignementRemplacement);
    Lier(s, Cla, classeB, Semaines(5, 5));
    // A parent course and a course outside the window do not count.
    Lier(Place(34, 2, semaines, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursPere), Cla, classeA,
         semaines);
    Lier(Place(30, 2, semaines), Cla, classeB, semaines);

    TCompteursDemiPension attendu{};
    for (const int w : {1, 2, 4, 5, 6})
        attendu[2][std::size_t(w - 1)][0] = 1;
    attendu[2][4][2] = 1;
    TCompteursDemiPension compteurs;
    CompterClassesParServiceDemiPension(MasqueDomaine, compteurs);
    EXPECT_EQ(compteurs, attendu);
    // Only the weeks asked are counted.
    CompterClassesParServiceDemiPension(Semaines(5, 5), compteurs);
    TCompteursDemiPension semaine5{};
    semaine5[2][4][0] = 1;
    semaine5[2][4][2] = 1;
    EXPECT_EQ(compteurs, semaine5);
    // Without half-board, or with neither computation option, nothing is counted.
    const TCompteursDemiPension zero{};
    InfosBaseDeSlot(0).DemiPension.RepartitionServices = 0;
    CompterClassesParServiceDemiPension(MasqueDomaine, compteurs);
    EXPECT_EQ(compteurs, zero);
    InfosBaseDeSlot(0).EquilibrerServicesDemiPension = true;
    CompterClassesParServiceDemiPension(MasqueDomaine, compteurs);
    EXPECT_EQ(compteurs, attendu);
    InfosBaseDeSlot(0).DemiPension.Active = 0;
    CompterClassesParServiceDemiPension(MasqueDomaine, compteurs);
    EXPECT_EQ(compteurs, zero);
}

TEST_F(EffectifsEtDemiPension, HeadcountsEnteredOrComputedAndTheRoomTooSmall) {
    // Class B has 25 pupils entered, part A1 12; the group of both has none entered.
    TNetClasse& classes = *HandlesClasse[0];
    TArticleClasse c = classes.Article(classeB);
    c.Effectif = 25;
    ASSERT_FALSE(classes.ModifierArticle(classeB, c));
    TNetPartieDeClasse& parties = *TablePartieDeClasse(Base());
    TArticlePartieDeClasse p = parties.Article(partieA1);
    p.Effectif = 12;
    ASSERT_FALSE(parties.ModifierArticle(partieA1, p));
    EXPECT_EQ(EffectifRessource(Grp, groupe), 0u);
    ConstruireEffectifs();
    EXPECT_EQ(EffectifStocke(Grp, groupe), 37u);
    EXPECT_EQ(EffectifRessource(Grp, groupe), 37u);
    EXPECT_EQ(EffectifRessource(Prof, martin), 0u);
    LibererEffectifs();
    EXPECT_EQ(EffectifRessource(Grp, groupe), 0u);
    ConstruireEffectifs();

    // A course of class B on weeks 1..10 and of part A1 on weeks 11..20, in room B12.
    const std::uint32_t k = Place(2, 1, Semaines(1, 20));
    Lier(k, Cla, classeB, Semaines(1, 10));
    Lier(k, Par, partieA1, Semaines(11, 20));
    Lier(k, Sal, salle, Semaines(1, 20));
    ASSERT_TRUE(Cours().Handle()->XiLire(k));
    EXPECT_EQ(EffectifCoursCourant(Semaines(1, 20)), 37u);
    EXPECT_EQ(EffectifCoursCourant(Semaines(11, 12)), 12u);
    EXPECT_EQ(EffectifMaximumCours(Semaines(1, 20)), 37u);
    // The room has no capacity: no limit.
    EXPECT_EQ(CapaciteCoursCourant(Semaines(1, 20)), CapaciteIllimitee);
    EXPECT_FALSE(SalleTropPetite(Semaines(1, 20)));
    TNetSalle& salles = *TableSalle(Base());
    TArticleSalle s = salles.Article(salle);
    s.Capacite = 30;
    ASSERT_FALSE(salles.ModifierArticle(salle, s));
    EXPECT_EQ(CapaciteCoursCourant(Semaines(1, 20)), 30u);
    EXPECT_TRUE(SalleTropPetite(Semaines(1, 20)));
    EXPECT_FALSE(SalleTropPetite(Semaines(11, 20)));
}

TEST_F(EffectifsEtDemiPension, CourseMarksNeverReturnAChild) {
    const std::uint32_t simple = Place(2, 1, Semaines(1, 2));
    const std::uint32_t pere = Place(5, 2, Semaines(1, 2), TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursPere);
    const std::uint32_t fils = Place(0, 2, Semaines(1, 2), TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursFils);
    const std::uint32_t autre = Place(8, 1, Semaines(1, 2));
    Ecrire(simple, [](TArticleCours& a) {
        a.Marque = BitMarqueCours | 1;
        a.PlaceMemorisee = 99;
    });
    EffacerMarquesEtMemoriserPlaces();
    EXPECT_EQ(Cours().Article(simple).Marque, 1) << "the other flags stay";
    EXPECT_EQ(Cours().Article(simple).PlaceMemorisee, 2u);
    EXPECT_EQ(Cours().Article(autre).PlaceMemorisee, 8u);

    MarquerCours({simple, pere, fils});
    EXPECT_NE(Cours().Article(fils).Marque & BitMarqueCours, 0);
    TypeTableauIndices marques;
    CoursMarques(marques);
    ASSERT_EQ(marques.Nombre, 2u);
    EXPECT_EQ(marques.Element(1), simple);
    EXPECT_EQ(marques.Element(2), pere);

    TypeTableauIndices ensemble;
    ensemble.Initialiser();
    ensemble.InsererIndiceTrie(fils);
    ensemble.InsererIndiceTrie(autre);
    MarquerEnsemble(ensemble);
    CoursMarques(marques);
    ASSERT_EQ(marques.Nombre, 1u);
    EXPECT_EQ(marques.Element(1), autre);
    EXPECT_EQ(Cours().Article(fils).Marque & BitMarqueCours, 0);
    EXPECT_EQ(Cours().Article(simple).Marque & BitMarqueCours, 0);
}

// Numbers sorted by their value (criterion 0) or their last digit (1), ascending or not.
class NombreTriable : public TObjetTriable {
public:
    explicit NombreTriable(std::uint32_t v) : Valeur(v) {}
    std::uint32_t Valeur;
};
class ListeNombres : public TListeObjetTriable {
public:
    std::vector<std::uint32_t> Valeurs() const {
        std::vector<std::uint32_t> v;
        for (int i = 0; i < Nombre(); ++i)
            v.push_back(static_cast<const NombreTriable&>(Objet(i)).Valeur);
        return v;
    }

protected:
    int Comparer(const TObjetTriable& A, const TObjetTriable& B, int Critere, bool Sens) const override {
        std::uint32_t a = static_cast<const NombreTriable&>(A).Valeur;
        std::uint32_t b = static_cast<const NombreTriable&>(B).Valeur;
        if (Critere == 1) {
            a %= 10;
            b %= 10;
        }
        const int descendant = ComparerCardinaux(a, b);
        return Sens ? -descendant : descendant;
    }
};

TEST(ListeObjetTriable, QuicksortByTheSubclassComparison) {
    ListeNombres liste;
    liste.Trier(0, true);
    EXPECT_EQ(liste.Nombre(), 0);
    for (const std::uint32_t v : {42u, 7u, 19u, 7u, 100u, 3u, 58u, 21u})
        liste.Ajouter(std::make_unique<NombreTriable>(v));
    liste.Trier(0, true);
    EXPECT_EQ(liste.Valeurs(), (std::vector<std::uint32_t>{3, 7, 7, 19, 21, 42, 58, 100}));
    liste.Trier(0, false);
    EXPECT_EQ(liste.Valeurs(), (std::vector<std::uint32_t>{100, 58, 42, 21, 19, 7, 7, 3}));
    liste.Trier(1, true);
    std::vector<std::uint32_t> unites;
    for (const std::uint32_t v : liste.Valeurs())
        unites.push_back(v % 10);
    EXPECT_TRUE(std::is_sorted(unites.begin(), unites.end()));
    EXPECT_EQ(TListeObjetTriable::ComparerCardinaux(5, 3), -1);
    EXPECT_EQ(TListeObjetTriable::ComparerCardinaux(3, 5), 1);
    EXPECT_EQ(TListeObjetTriable::ComparerCardinaux(4, 4), 0);
}

} // namespace cas_EffectifsEtDemiPensionTest
