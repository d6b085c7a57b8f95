// The occupation of a resource: segment counters and light half-days per course, the midday break of a
// day worked on both sides, the comfort score, what creation reads from the tables, the day readers,
// the related-course search, and the per-resource store that rebuilds only what a move touched.
#include "../model/BaseCoursRessourcesTest.h"

#include "engine/WinOccupationRessource.h"
#include "model/calendrier/WinDisponibilite.h"
#include "model/cours/WinRelationCours.h"
#include "model/ecole/InfosBase.h"

#include <gtest/gtest.h>

namespace cas_OccupationRessourceTest {

using namespace testcoursressources;

class OccupationRessource : public EcoleCoursRessources {
protected:
    std::uint32_t ppj = 0, pph = 0;
    static constexpr std::uint32_t M = 4, A = 6; // midday break: places 4 and 5 of the day

    void SetUp() override {
        EcoleCoursRessources::SetUp();
        TypeInfosBase& infos = InfosBaseDeSlot(0);
        ppj = infos.PlacesParJour;
        pph = infos.PlacesParSequence;
        ASSERT_GE(ppj, 10u);
        ASSERT_GE(pph, 1u);
        ASSERT_LE(2 * pph, M) << "a morning course of two hours fits in the morning";
        infos.DemiPension.FinMatinee = M;
        infos.DemiPension.DebutApresMidi = A;
        infos.DemiPension.Active = 0;
        infos.JoursDemiPension = {};
        OptionsSansPriseEnCompte() = {};
    }
    void Placer(std::uint32_t k, std::uint32_t place, const TDomaine& semaines, std::uint32_t duree = 2,
                TypeEtatCours etat = TypeEtatCours::Pose) {
        TArticleCours c = Cours().Article(k);
        c.Place = place;
        c.Duree = duree;
        c.Etat = etat;
        c.DomaineCours = semaines;
        EXPECT_EQ(Cours().ModifierArticle(k, c), nullptr);
    }
    void Dispo(TypeGenreArticleDispo genre, std::uint32_t numero, TypeGenreDisponibilite g,
               std::uint32_t debut, std::uint32_t fin, const TDomaine& semaines) {
        TArticleDisponibilite a{};
        a.GenreArticle = genre;
        a.NumeroArticle = numero;
        a.GenreDisponibilite = g;
        a.PlaceDebut = debut;
        a.PlaceFin = fin;
        a.DomaineDisponibilite = semaines;
        std::uint32_t n = 0;
        EXPECT_FALSE(TableDisponibilite(Base())->CreerArticle(a, n));
    }
};

TEST_F(OccupationRessource, ChaqueCoursCompteDansLesSegmentsQuIlTouche) {
    const struct {
        const char* nom;
        std::uint32_t premier, dernier; // places of day 1
        std::array<std::int32_t, 3> compteurs;
        std::array<bool, 3> legeres;
    } cas[] = {
        {"one short morning course", 0, 0, {1, 0, 0}, {true, false, false}},
        {"a morning course of two hours is not light", 0, 2 * pph - 1, {1, 0, 0}, {false, false, false}},
        {"across the midday break", M - 1, A, {1, 1, 1}, {false, false, false}},
        {"ends in the midday break", M - 1, M, {1, 1, 0}, {false, false, false}},
        {"afternoon", A, A, {0, 0, 1}, {false, false, true}},
    };
    for (const auto& c : cas) {
        TOccupationRessource o(0, martin, Prof, MasqueDomaine);
        o.AjouterCours(ppj + c.premier, ppj + c.dernier, Semaines(3, 4), 1);
        const TypeOccupationJour& j = o.Jour(3, 1);
        EXPECT_EQ(j.NombreCours, c.compteurs) << c.nom;
        EXPECT_EQ(j.DemiJourneeLegere, c.legeres) << c.nom;
        EXPECT_EQ(j.Occupees.count(), c.dernier - c.premier + 1) << c.nom;
        EXPECT_TRUE(j.Occupees.test(c.premier)) << c.nom;
        EXPECT_EQ(o.Jour(4, 1).NombreCours, c.compteurs) << c.nom;
        EXPECT_EQ(o.Jour(5, 1).NombreCours, (std::array<std::int32_t, 3>{}))
            << c.nom << ": outside the weeks";
        EXPECT_EQ(o.Jour(3, 0).NombreCours, (std::array<std::int32_t, 3>{})) << c.nom << ": another day";
    }

    // A second course in the morning ends its lightness; a course inside the midday break clears the
    // afternoon's too.
    TOccupationRessource o(0, martin, Prof, MasqueDomaine);
    o.AjouterCours(A, A, Semaines(1, 1), 1);
    o.AjouterCours(0, 0, Semaines(1, 1), 2);
    EXPECT_EQ(o.Jour(1, 0).DemiJourneeLegere, (std::array<bool, 3>{true, false, true}));
    o.AjouterCours(1, 1, Semaines(1, 1), 3);
    EXPECT_FALSE(o.Jour(1, 0).DemiJourneeLegere[0]);
    o.AjouterCours(M, M, Semaines(1, 1), 4);
    EXPECT_EQ(o.Jour(1, 0).NombreCours, (std::array<std::int32_t, 3>{2, 1, 1}));
    EXPECT_EQ(o.Jour(1, 0).DemiJourneeLegere, (std::array<bool, 3>{false, false, false}));

    // Weeks outside the object's are ignored.
    TOccupationRessource p(0, martin, Prof, Semaines(10, 20));
    p.AjouterCours(0, 1, Semaines(1, 9), 1);
    EXPECT_EQ(p.NombrePlacesCours, 0);
    EXPECT_TRUE(p.Jour(1, 0).JourLibre());
}

TEST_F(OccupationRessource, LaPauseDeMidiDUnJourTravailleMatinEtApresMidiDevientIndisponible) {
    Dispo(TypeGenreArticleDispo::GA_Professeur, martin, TypeGenreDisponibilite::GD_Voeu, M, A - 1,
          MasqueDomaine);
    const struct {
        const char* nom;
        bool demiPension, jourAvecPause, apresMidi;
        bool pauseBloquee;
    } cas[] = {
        {"half-board day worked on both sides", true, true, true, true},
        {"morning only", true, true, false, false},
        {"no half-board", false, true, true, false},
        {"not a half-board day", true, false, true, false},
    };
    for (const auto& c : cas) {
        TypeInfosBase& infos = InfosBaseDeSlot(0);
        infos.DemiPension.Active = c.demiPension;
        infos.JoursDemiPension[0] = c.jourAvecPause;
        TOccupationRessource o(0, martin, Prof, MasqueDomaine);
        ASSERT_TRUE(o.Jour(2, 0).Voeux.test(M)) << c.nom;
        o.AjouterCours(0, 1, Semaines(2, 2), 1);
        if (c.apresMidi) o.AjouterCours(A, A + 1, Semaines(2, 2), 2);
        const TypeOccupationJour& j = o.Jour(2, 0);
        for (std::uint32_t p = M; p < A; ++p) {
            EXPECT_EQ(j.IndisponiblesDures.test(p), c.pauseBloquee) << c.nom << " place " << p;
            EXPECT_EQ(j.Voeux.test(p), !c.pauseBloquee) << c.nom << " place " << p;
        }
        EXPECT_TRUE(o.Jour(3, 0).Voeux.test(M)) << c.nom << ": the other weeks keep the wish";
    }
}

TEST_F(OccupationRessource, LaPenibiliteCompteQuatrePourUnePlaceSoupleUnPourUnVoeuDeuxAilleurs) {
    Dispo(TypeGenreArticleDispo::GA_Professeur, martin, TypeGenreDisponibilite::GD_IndisponibiliteSouple, 0,
          0, Semaines(1, 52));
    Dispo(TypeGenreArticleDispo::GA_Professeur, martin, TypeGenreDisponibilite::GD_Voeu, 1, 1,
          Semaines(1, 1));
    TOccupationRessource o(0, martin, Prof, MasqueDomaine);
    o.AjouterCours(0, 2, Semaines(1, 2), 1);
    // Week 1: 4 + 1 + 2; week 2: 4 + 2 + 2.
    EXPECT_EQ(o.Penibilite, 15);
    EXPECT_EQ(o.NombrePlacesCours, 6);
    // Scored before the course is recorded: a second course on the same places scores the same.
    o.AjouterCours(0, 2, Semaines(1, 2), 2);
    EXPECT_EQ(o.Penibilite, 30);
}

TEST_F(OccupationRessource, LaCreationLitLesCoursPlacesEtLesDisponibilitesDeLaRessource) {
    const std::uint32_t place = CreerCours(),
                        pere = CreerCours(MasqueDomaine, TypeStatutCours::EnseignementNormal,
                                          TypeParenteCours::CoursPere),
                        nonPlace = CreerCours(), partie = CreerCours(), autre = CreerCours();
    Lier(place, Cla, classeA, Semaines(1, 10));
    Lier(pere, Cla, classeA);
    Lier(nonPlace, Cla, classeA);
    Lier(partie, Par, partieA1);
    Lier(autre, Cla, classeB);
    Placer(place, ppj + 0, Semaines(5, 20), 2, TypeEtatCours::Impose);
    Placer(pere, ppj + 2, MasqueDomaine);
    Placer(nonPlace, ppj + 3, MasqueDomaine, 2, TypeEtatCours::APoser);
    Placer(partie, ppj + 7, MasqueDomaine, 1);
    Placer(autre, ppj + 8, MasqueDomaine);
    Dispo(TypeGenreArticleDispo::GA_Classe, classeA, TypeGenreDisponibilite::GD_IndisponibiliteDure, 2 * ppj,
          2 * ppj + 1, Semaines(1, 52));

    // A class part stands for its class.
    TOccupationRessource o(7, partieA2, Par, Semaines(1, 8));
    EXPECT_EQ(o.Genre, Cla);
    EXPECT_EQ(o.Ressource, classeA);
    EXPECT_EQ(o.Valeur, 7);
    // Only the placed course, on the object's weeks ∩ the relation's ∩ its placed weeks (5..8).
    EXPECT_EQ(o.NombrePlacesCours, 4 * 2);
    EXPECT_TRUE(o.Jour(4, 1).JourLibre());
    for (int w = 5; w <= 8; ++w)
        EXPECT_EQ(o.Jour(w, 1).Occupees.to_ulong(), 0b11u) << w;
    EXPECT_TRUE(o.Jour(9, 1).JourLibre());
    EXPECT_TRUE(o.Jour(8, 2).IndisponiblesDures.test(1));
    EXPECT_FALSE(o.Jour(9, 2).IndisponiblesDures.test(1)) << "outside the object's weeks";

    // The cousins bring the part's course (related to the class), not the other class's.
    o.AjouterCoursCousins();
    EXPECT_TRUE(o.Jour(5, 1).Occupees.test(7));
    EXPECT_FALSE(o.Jour(5, 1).Occupees.test(8));
    EXPECT_FALSE(o.Jour(5, 1).Occupees.test(2)) << "a parent course is left out";

    // A resource that does not exist leaves the object empty.
    TOccupationRessource vide(0, 999, Prof, MasqueDomaine);
    EXPECT_EQ(vide.NombrePlacesCours, 0);
    EXPECT_TRUE(vide.Jour(1, 0).JourLibre());

    OptionsSansPriseEnCompte().Salles = true;
    EXPECT_TRUE(TOccupationRessource(0, salle, Sal, MasqueDomaine).SansPriseEnCompte);
    EXPECT_FALSE(TOccupationRessource(0, martin, Prof, MasqueDomaine).SansPriseEnCompte);
}

TEST_F(OccupationRessource, LecteursDuJour) {
    TOccupationRessource o(0, martin, Prof, MasqueDomaine);
    // Day 0: morning places 1..2 taken, place 0 hard unavailable; afternoon free.
    o.AjouterCours(1, 2, Semaines(1, 1), 1);
    TypeOccupationJour j = o.Jour(1, 0);
    j.IndisponiblesDures.set(0);
    j.IndisponiblesDures.set(A + 1); // in a free segment: not counted
    // Worked segments: the morning only (M places), minus 2 occupied and 1 unavailable.
    EXPECT_EQ(o.NombrePlacesTrous(j), int(M) - 3);
    EXPECT_EQ(j.NombreDemiJourneesLibres(false, false), 1);
    EXPECT_EQ(j.NombreDemiJourneesLibres(false, true), 0);
    EXPECT_EQ(j.PlacesIndisponiblesOuOccupees().count(), 4u);

    // A day whose only course sits in the midday break: its two half-days free count as one.
    o.AjouterCours(ppj + M, ppj + M, Semaines(1, 1), 2);
    EXPECT_EQ(o.Jour(1, 1).NombreDemiJourneesLibres(false, false), 1);
    EXPECT_EQ(o.Jour(1, 2).NombreDemiJourneesLibres(false, false), 2);
    EXPECT_EQ(o.Jour(1, 2).NombreDemiJourneesLibres(true, false), 1);

    TOccupationRessource::TDemiJourneesOccupees demi{};
    o.AjouterCours(2 * ppj + A, 2 * ppj + A, Semaines(2, 2), 3);
    o.DemiJourneesOccupees(Semaines(1, 1), demi);
    EXPECT_EQ(demi[0], 0b001) << "week 1 morning: day 0";
    EXPECT_EQ(demi[1], 0b010) << "week 1 midday: day 1";
    EXPECT_EQ(demi[2], 0) << "week 1 afternoon";
    EXPECT_EQ(demi[5], 0) << "week 2 is not asked";
    o.DemiJourneesOccupeesDomaine(demi);
    EXPECT_EQ(demi[5], 0b100) << "week 2 afternoon: day 2";
    EXPECT_THROW(o.Jour(53, 0), std::out_of_range);
}

TEST_F(OccupationRessource, SeulesLesRessourcesDUnCoursDeplaceSontReconstruites) {
    const std::uint32_t k1 = CreerCours(), k2 = CreerCours();
    Lier(k1, Prof, martin);
    Lier(k1, Cla, classeA);
    Lier(k2, Prof, durand);
    Placer(k1, 0, Semaines(1, 4));
    Placer(k2, 0, Semaines(1, 4));

    TOccupationsRessources occupations(MasqueDomaine);
    const TOccupationRessource* deMartin = &occupations.Occupation(Prof, martin);
    const TOccupationRessource* deDurand = &occupations.Occupation(Prof, durand);
    const TOccupationRessource* deLaClasse = &occupations.Occupation(Par, partieA1);
    EXPECT_EQ(deLaClasse, &occupations.Occupation(Cla, classeA)) << "a part's occupation is its class's";
    EXPECT_TRUE(deMartin->Jour(1, 0).Occupees.test(0));

    Placer(k1, 3, Semaines(1, 4));
    occupations.InvaliderCours(k1);
    EXPECT_FALSE(occupations.EstConstruite(Prof, martin));
    EXPECT_FALSE(occupations.EstConstruite(Cla, classeA));
    EXPECT_TRUE(occupations.EstConstruite(Prof, durand));
    EXPECT_EQ(&occupations.Occupation(Prof, durand), deDurand);
    const TOccupationRessource& nouvelle = occupations.Occupation(Prof, martin);
    EXPECT_FALSE(nouvelle.Jour(1, 0).Occupees.test(0));
    EXPECT_TRUE(nouvelle.Jour(1, 0).Occupees.test(3));

    // A parent moves its children: the children's resources are rebuilt.
    const std::uint32_t pere =
        CreerCours(MasqueDomaine, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursPere);
    const std::uint32_t fils =
        CreerCours(MasqueDomaine, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursFils);
    ASSERT_TRUE(CreerRelationCours(pere, fils));
    Lier(fils, Sal, salle);
    Placer(pere, ppj, Semaines(1, 4));
    Placer(fils, 1, Semaines(1, 4));
    EXPECT_TRUE(occupations.Occupation(Sal, salle).Jour(1, 1).Occupees.test(1));
    Placer(pere, 2 * ppj, Semaines(1, 4));
    occupations.InvaliderCours(pere);
    EXPECT_FALSE(occupations.EstConstruite(Sal, salle));
    EXPECT_TRUE(occupations.Occupation(Sal, salle).Jour(1, 2).Occupees.test(1));
    EXPECT_TRUE(occupations.EstConstruite(Prof, durand));
}

TEST_F(OccupationRessource, LaRechercheDeCousinsFiltreEtLaisseLesGroupes) {
    const std::uint32_t k1 = CreerCours(), k2 = CreerCours(Semaines(1, 10)), k3 = CreerCours(),
                        teste = CreerCours(Semaines(20, 52));
    const std::uint32_t r1 = Lier(k1, Par, partieA1);
    const std::uint32_t r2 = Lier(k2, Cla, classeA, Semaines(20, 30));
    Lier(k3, Grp, groupe);
    Placer(k1, 0, Semaines(1, 4));

    EXPECT_EQ(RechercherCousins(Cla, classeA, MasqueDomaine, {}), (std::vector<std::uint32_t>{r1, r2}));
    EXPECT_EQ(RechercherCousins(Cla, classeA, MasqueDomaine, FiltreCoursPlaceDansDomaine),
              (std::vector<std::uint32_t>{r1}));
    EXPECT_EQ(RechercherCousins(Cla, classeA, Semaines(5, 52), FiltreCoursPlaceDansDomaine),
              (std::vector<std::uint32_t>{}));
    // k2's relation weeks (20..30) miss its potential weeks (1..10)...
    EXPECT_EQ(RechercherCousins(Cla, classeA, MasqueDomaine, FiltreCoursPotentielDansDomaine),
              (std::vector<std::uint32_t>{r1}));
    // ...but the weeks outside the potential weeks of the course under test (1..19) are judged too.
    EXPECT_EQ(RechercherCousins(Cla, classeA, MasqueDomaine, FiltreCoursPotentielDansDomaine, teste),
              (std::vector<std::uint32_t>{r1, r2}));
    EXPECT_EQ(RechercherCousins(Cla, classeA, MasqueDomaine, FiltreCoursPotentielNonFils),
              (std::vector<std::uint32_t>{r1}));
    EXPECT_TRUE(RechercherCousins(Cla, 999, MasqueDomaine, {}).empty());

    // The second form gathers, per kind, each related resource's weeks.
    TAssociationsCousins parGenre;
    AccumulerCousins(Cla, classeA, Semaines(1, 25), {}, parGenre, false);
    EXPECT_EQ(parGenre[std::size_t(Par)].Element(partieA1), Semaines(1, 25));
    EXPECT_EQ(parGenre[std::size_t(Cla)].Element(classeA), Semaines(20, 25));
    EXPECT_FALSE(parGenre[std::size_t(Grp)].Existe(groupe));
    TAssociationsCousins listees;
    TDomaine resultat{};
    listees[std::size_t(Cla)].AjouterDomaine(classeA, Semaines(40, 40), resultat);
    AccumulerCousins(Cla, classeA, MasqueDomaine, FiltreCoursPotentielDansDomaine, listees, true, teste);
    TDomaine attendu = Semaines(20, 30);
    TDomaine::Inclure(attendu, 40);
    EXPECT_EQ(listees[std::size_t(Cla)].Element(classeA), attendu);
    EXPECT_FALSE(listees[std::size_t(Par)].Existe(partieA1)) << "not listed: left out";

    // The callback stops the walk.
    TRechercheCousins recherche;
    recherche.Domaine = MasqueDomaine;
    int vus = 0;
    recherche.Rappel = [&](std::uint32_t) { return ++vus == 1; };
    EXPECT_TRUE(recherche.Rechercher(Cla, classeA));
    EXPECT_EQ(vus, 1);
}

} // namespace cas_OccupationRessourceTest
