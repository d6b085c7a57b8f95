// Trials below the order layer: remembered places, direct records with temporary Idents, the temporary
// course of the per-week timetable, the zones per course, and the trial guard that always puts things
// back and keeps the scheduled saves away meanwhile.
#include "model/cours/PlacesMemorisees.h"
#include "app/Demarrage.h"
#include "database/TachesPlanifiees.h"
#include "model/cours/WinRelationCours.h"
#include "model/ecole/SauvegardeAutomatique.h"

#include "BaseCoursRessourcesTest.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace cas_PlacesMemoriseesTest {

using namespace testcoursressources;

class PlacesMemorisees : public EcoleCoursRessources {
protected:
    void TearDown() override {
        OublierPlacesMemorisees();
        EcoleCoursRessources::TearDown();
    }
    std::uint32_t Place(std::uint32_t n, TypeEtatCours etat, std::uint32_t place, TypePeriodeCours periode,
                        const TDomaine& domaine = TDomaine{}) {
        TArticleCours a = Cours().Article(n);
        a.Etat = etat;
        a.Place = place;
        a.Periode = periode;
        a.DomaineCours = domaine;
        EXPECT_TRUE(Cours().Handle()->XiModifierNumero(n, &a));
        return n;
    }
    static bool Memoriser(std::uint32_t n, TypeEtatCours etat, std::uint32_t place,
                          TypePeriodeCours periode) {
        Cours().Handle()->XiLire(n);
        return MemoriserEtModifierPlace(etat, place, periode);
    }
    static bool Restaurer(std::uint32_t n) {
        Cours().Handle()->XiLire(n);
        return RestaurerPlace();
    }
    static std::uint32_t IdentDe(TNetXi& t, std::uint32_t n) {
        std::uint32_t ident = 0;
        t.IdentDeNumero(n, ident);
        return ident;
    }
};

TEST_F(PlacesMemorisees, DeuxEssaisPuisLaRestaurationRendentLaPlaceDAvantLePremier) {
    const std::uint32_t n = Place(CreerCours(Semaines(1, 20)), TypeEtatCours::Pose, 4,
                                  TypePeriodeCours::SemaineAB, Semaines(1, 10));
    const TArticleCours avant = Cours().Article(n);
    ASSERT_TRUE(Memoriser(n, TypeEtatCours::Impose, 7, TypePeriodeCours::SemaineA));
    EXPECT_EQ(Cours().Article(n).Place, 7u);
    EXPECT_EQ(Cours().Article(n).Etat, TypeEtatCours::Impose);
    EXPECT_EQ(MotDomaine(Cours().Article(n).DomaineCours), MotDomaine(Semaines(1, 10))); // kept: not empty
    ASSERT_TRUE(Memoriser(n, TypeEtatCours::APoser, 9, TypePeriodeCours::SemaineB));
    EXPECT_EQ(MotDomaine(Cours().Article(n).DomaineCours), 0u);
    EXPECT_EQ(Cours().Handle()->XiNumeroCourant(), n);
    ASSERT_TRUE(Restaurer(n));
    const TArticleCours apres = Cours().Article(n);
    EXPECT_EQ(std::memcmp(&apres, &avant, sizeof avant), 0);
    EXPECT_FALSE(::PlacesMemorisees().Existe(n));

    // A placed state on a course without placed weeks takes its potential weeks.
    const std::uint32_t m = CreerCours(Semaines(3, 8));
    ASSERT_TRUE(Memoriser(m, TypeEtatCours::Pose, 2, TypePeriodeCours::SemaineAB));
    EXPECT_EQ(MotDomaine(Cours().Article(m).DomaineCours), MotDomaine(Semaines(3, 8)));
}

// The children keep their relative places; their period: 0 and 3 give 0, 1 gives 1, 2 keeps their own.
TEST_F(PlacesMemorisees, UnPereDeplaceEmporteSesFils) {
    const std::pair<TypePeriodeCours, TypePeriodeCours> cas[] = {
        {TypePeriodeCours::SemaineA, TypePeriodeCours::SemaineA},
        {TypePeriodeCours::SemaineQ, TypePeriodeCours::SemaineA},
        {TypePeriodeCours::SemaineB, TypePeriodeCours::SemaineB},
        {TypePeriodeCours::SemaineAB, TypePeriodeCours::SemaineB}, // the child's own
    };
    for (const auto& [periodePere, periodeFils] : cas) {
        const std::uint32_t pere =
            CreerCours(MasqueDomaine, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursPere);
        const std::uint32_t fils =
            CreerCours(MasqueDomaine, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursFils);
        Place(fils, TypeEtatCours::APoser, 1, TypePeriodeCours::SemaineB);
        ASSERT_TRUE(CreerRelationCours(pere, fils));
        const TArticleCours filsAvant = Cours().Article(fils);
        ASSERT_TRUE(Memoriser(pere, TypeEtatCours::Pose, 12, periodePere));
        EXPECT_EQ(Cours().Article(fils).Place, 1u);
        EXPECT_EQ(Cours().Article(fils).Etat, TypeEtatCours::Pose);
        EXPECT_EQ(Cours().Article(fils).Periode, periodeFils) << int(periodePere);
        ASSERT_TRUE(Restaurer(pere));
        const TArticleCours filsApres = Cours().Article(fils);
        EXPECT_EQ(std::memcmp(&filsApres, &filsAvant, sizeof filsAvant), 0);
    }
}

TEST_F(PlacesMemorisees, UnArticleDirectPrendLePremierIdentNegatifLibre) {
    const std::uint32_t cours = CreerCours();
    ASSERT_TRUE(AjouterRelationDirecte(cours, martin, Prof, Semaines(1, 4)));
    ASSERT_TRUE(AjouterRelationDirecte(cours, durand, Prof, Semaines(1, 4)));
    std::vector<std::uint32_t> idents;
    std::uint32_t premiere = 0;
    for (const std::uint32_t r : Relations().TousLesNumeros()) {
        const std::uint32_t ident = IdentDe(Relations(), r);
        if (std::int32_t(ident) < 0) idents.push_back(ident);
        if (ident == std::uint32_t(-1)) premiere = r;
    }
    std::sort(idents.begin(), idents.end());
    EXPECT_EQ(idents, (std::vector<std::uint32_t>{std::uint32_t(-2), std::uint32_t(-1)}));
    SupprimerRelationDirecte(premiere);
    ASSERT_TRUE(AjouterRelationDirecte(cours, classeA, Cla, Semaines(1, 4)));
    std::uint32_t n = 0;
    EXPECT_TRUE(Relations().NumeroDIdent(std::uint32_t(-1), n));
    EXPECT_EQ(Relations().Article(n).Composante, classeA);
}

TEST_F(PlacesMemorisees, LeCoursTemporaireCopieLesRelationsDuModeleEtPartAvecElles) {
    const std::uint32_t pere =
        CreerCours(MasqueDomaine, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursPere);
    const std::uint32_t nombre = Cours().Nombre();
    EXPECT_EQ(CreerCoursTemporaire(pere, Semaines(1, 52), 2, Semaines(5, 5)), 0u);
    EXPECT_EQ(Cours().Nombre(), nombre);

    const std::uint32_t modele = CreerCours();
    Lier(modele, Prof, martin, Semaines(1, 10));
    Lier(modele, Cla, classeA, Semaines(20, 30)); // does not meet the weeks asked
    const std::uint32_t relations = Relations().Nombre();
    const std::uint32_t t = CreerCoursTemporaire(modele, Semaines(5, 6), 3, Semaines(5, 5));
    ASSERT_NE(t, 0u);
    EXPECT_EQ(Cours().Handle()->XiNumeroCourant(), t);
    const TArticleCours a = Cours().Article(t);
    EXPECT_EQ(a.StatutCours, TypeStatutCours::EnseignementRemplacement);
    EXPECT_EQ(a.Duree, 3u);
    EXPECT_EQ(a.Etat, TypeEtatCours::APoser);
    EXPECT_EQ(a.Periode, TypePeriodeCours::SemaineAB);
    EXPECT_EQ(a.ChoixSemaine, 3u);
    EXPECT_EQ(a.CoursPere, t);
    EXPECT_EQ(a.Matiere, Cours().Article(modele).Matiere);
    EXPECT_EQ(MotDomaine(a.DomainePotentiel), MotDomaine(Semaines(5, 5)));
    EXPECT_EQ(std::int32_t(IdentDe(Cours(), t)), -1);
    ASSERT_EQ(Relations().Nombre(), relations + 1);
    // One more relation with empty weeks: it goes with the course too.
    ASSERT_TRUE(AjouterRelationDirecte(t, salle, Sal, TDomaine{}));
    SupprimerCoursTemporaire(t);
    EXPECT_FALSE(Cours().CoursExiste(t));
    EXPECT_EQ(Relations().Nombre(), relations);
}

TEST_F(PlacesMemorisees, LesComposantesDUnGroupeSAjoutentEtPartentAvecLui) {
    const std::uint32_t cours = CreerCours();
    const std::uint32_t relationGroupe = Lier(cours, Grp, groupe, Semaines(2, 9));
    Lier(cours, Cla, classeB); // already there: not added again
    Relations().Handle()->XiLire(relationGroupe);
    ASSERT_TRUE(AjouterComposantesDirectes());
    TDomaine semainesPartie{};
    int parties = 0, classes = 0;
    for (const std::uint32_t r : Relations().TousLesNumeros()) {
        const TArticleRelationCoursRessource a = Relations().Article(r);
        if (a.Cours != cours) continue;
        if (a.GenreRessource == Par && a.Composante == partieA1) {
            ++parties;
            semainesPartie = a.DomaineRelation;
        }
        if (a.GenreRessource == Cla) ++classes;
    }
    EXPECT_EQ(parties, 1);
    EXPECT_EQ(classes, 1);
    EXPECT_EQ(MotDomaine(semainesPartie), MotDomaine(Semaines(2, 9)));
    SupprimerRelationEtLiees(relationGroupe);
    for (const std::uint32_t r : Relations().TousLesNumeros())
        EXPECT_NE(Relations().Article(r).Cours, cours) << "relation " << r;
}

TEST_F(PlacesMemorisees, UneZoneDeMemePlacePeriodeEtLongueurFusionneSesSemaines) {
    TZonesParCours zones;
    TDomaine d = Semaines(1, 2);
    zones.AjouterZone(7, 10, TypePeriodeCours::SemaineAB, 2, d);
    d = Semaines(5, 6);
    zones.AjouterZone(7, 10, TypePeriodeCours::SemaineAB, 2, d);
    EXPECT_EQ(MotDomaine(d), MotDomaine(Semaines(1, 2)) | MotDomaine(Semaines(5, 6)));
    EXPECT_EQ(zones.NombreEntrees(), 1);
    // Another length with other weeks stays apart; a shorter one with the same weeks is replaced.
    TDomaine e = Semaines(8, 8);
    zones.AjouterZone(7, 10, TypePeriodeCours::SemaineAB, 3, e);
    EXPECT_EQ(zones.NombreEntrees(), 2);
    TDomaine f = Semaines(8, 8);
    zones.AjouterZone(7, 10, TypePeriodeCours::SemaineAB, 4, f);
    EXPECT_EQ(zones.NombreEntrees(), 2);
    quint32 cle = 0;
    TPlaceEtDuree v{};
    std::vector<std::int32_t> durees;
    for (bool ok = zones.Premier(cle, v); ok; ok = zones.Suivant(cle, v))
        durees.push_back(v.Duree);
    std::sort(durees.begin(), durees.end());
    EXPECT_EQ(durees, (std::vector<std::int32_t>{2, 4}));

    TAssociationCardinalPlaceEtDuree places;
    places.Affecter(3, PlaceEtDureeParDefaut());
    EXPECT_FALSE(places.Existe(3)); // the default value is no value
}

// Whatever ends the trial, an exception included, the moved course is back, the trial records are gone
// and the scheduled saves were suspended only meanwhile.
TEST_F(PlacesMemorisees, LaGardeDEssaiRemetToutEnPlaceMemeSurException) {
    TTachesApplication taches(nullptr, std::make_shared<THorlogeManuelle>(45000.0));
    const std::uint32_t n =
        Place(CreerCours(), TypeEtatCours::Pose, 4, TypePeriodeCours::SemaineAB, Semaines(1, 9));
    Lier(n, Prof, martin);
    const TArticleCours avant = Cours().Article(n);
    const std::uint32_t nombreCours = Cours().Nombre();
    const std::uint32_t nombreRelations = Relations().Nombre();
    EXPECT_FALSE(TGardeEssaiCours::EssaiEnCours());
    try {
        TGardeEssaiCours essai;
        EXPECT_TRUE(TGardeEssaiCours::EssaiEnCours());
        EXPECT_TRUE(taches.TacheSauvegarde().EstSuspendue());
        EXPECT_TRUE(taches.TacheBackup().EstSuspendue());
        EXPECT_TRUE(taches.TacheArchivage().EstSuspendue());
        ASSERT_TRUE(Memoriser(n, TypeEtatCours::Pose, 11, TypePeriodeCours::SemaineA));
        ASSERT_TRUE(Memoriser(n, TypeEtatCours::APoser, 13, TypePeriodeCours::SemaineB));
        const std::uint32_t t = CreerCoursTemporaire(n, Semaines(1, 9), 2, Semaines(3, 3));
        ASSERT_NE(t, 0u);
        ASSERT_TRUE(AjouterRelationDirecte(n, durand, Prof, Semaines(1, 2)));
        EXPECT_GT(Cours().Nombre(), nombreCours);
        throw std::runtime_error("essai interrompu");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(TGardeEssaiCours::EssaiEnCours());
    EXPECT_FALSE(taches.TacheSauvegarde().EstSuspendue());
    EXPECT_FALSE(taches.TacheBackup().EstSuspendue());
    const TArticleCours apres = Cours().Article(n);
    EXPECT_EQ(std::memcmp(&apres, &avant, sizeof avant), 0);
    EXPECT_EQ(Cours().Nombre(), nombreCours);
    EXPECT_EQ(Relations().Nombre(), nombreRelations);
    EXPECT_FALSE(::PlacesMemorisees().Existe(n));
}

// Remembered places are per base slot: the same course number in two slots are two courses.
TEST_F(PlacesMemorisees, LesPlacesMemoriseesSontParEmplacementDeBase) {
    TPlaceEtDuree p{};
    InitialiserPlaceEtDuree(5, 1, TypePeriodeCours::SemaineA, Semaines(1, 1), p);
    ::PlacesMemorisees(0).Affecter(1, p);
    EXPECT_TRUE(::PlacesMemorisees(0).Existe(1));
    EXPECT_FALSE(::PlacesMemorisees(1).Existe(1));
    EXPECT_THROW(::PlacesMemorisees(4), std::out_of_range);
    // A base read into the slot starts with nothing remembered.
    ASSERT_EQ(Base().Enregistrer(), nullptr);
    Base().Fermer();
    Base().Ouvrir(Fichier());
    EXPECT_FALSE(::PlacesMemorisees(0).Existe(1));
}

} // namespace cas_PlacesMemoriseesTest
