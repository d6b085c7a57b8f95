// The maintenance operations on courses, each through the timetable object: deletions (only ordinary
// courses, substitutes left without resources, courses whose kinship disagrees with the relations), a
// parent turned into a simple course, the comparison of a parent with its children, and the questions
// on placed courses and teaching time. Each leaves the base consistent and a refused one changes nothing.
#include "model/cours/MaintenanceCours.h"

#include "BaseCoursRessourcesTest.h"
#include "model/cours/EmploiDuTempsParSemaine.h"
#include "model/cours/WinRelationCours.h"
#include "model/cours/WinRelationCoursSubstitut.h"

#include <gtest/gtest.h>

namespace cas_MaintenanceCoursTest {

using namespace testcoursressources;

class MaintenanceCours : public testcoursressources::EcoleCoursSemaine {
protected:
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
        a.ChoixSemaine = statut == TypeStatutCours::EnseignementNormal ? 0 : 3;
        a.DomainePotentiel = semaines;
        a.DomaineCours = semaines;
        std::uint32_t n = 0;
        EXPECT_FALSE(Cours().CreerArticle(a, n));
        return n;
    }
    static TNetRelationCours& Familles() { return *TableRelationCours(Base()); }
};

TEST_F(MaintenanceCours, DeletionsKeepTheBaseConsistent) {
    const std::uint32_t normal = Place(12, 2, Semaines(1, 40));
    Lier(normal, Prof, martin, Semaines(1, 40));
    Lier(normal, Cla, classeA, Semaines(1, 40));
    const std::uint32_t avec = Place(12, 2, Semaines(3, 3), TypeStatutCours::EnseignementRemplacement);
    Lier(avec, Prof, durand, Semaines(3, 3));
    ASSERT_TRUE(TEmploiDuTempsParSemaine::DeBase(0).CreerRelationSubstitut(normal, avec, Semaines(3, 3)));
    const std::uint32_t sans = Place(12, 2, Semaines(5, 5), TypeStatutCours::EnseignementPermanence);
    ASSERT_TRUE(TEmploiDuTempsParSemaine::DeBase(0).CreerRelationSubstitut(normal, sans, Semaines(5, 5)));
    const std::uint32_t relations = Relations().Nombre();

    // Only ordinary courses go through the "if normal" forms.
    EXPECT_FALSE(SupprimerCoursSiNormal(avec));
    EXPECT_TRUE(Cours().CoursExiste(avec));
    EXPECT_FALSE(SupprimerCoursSiNormal(999));
    EXPECT_FALSE(EstCoursCourantProtege());

    // The substitute left without resources goes, with its substitute link; the other stays.
    EXPECT_TRUE(SupprimerSubstitutsSansRessource());
    EXPECT_FALSE(Cours().CoursExiste(sans));
    EXPECT_TRUE(Cours().CoursExiste(avec));
    EXPECT_TRUE(RelationCoursSubstitutBaseCourante()->RelationsDuSubstitut(sans).empty());
    EXPECT_EQ(Relations().Nombre(), relations);

    // The normal course goes with its resource relations and its substitute links.
    EXPECT_TRUE(SupprimerCoursSiNormal(normal));
    EXPECT_FALSE(Cours().CoursExiste(normal));
    EXPECT_TRUE(RelationCoursSubstitutBaseCourante()->RelationsDuNormal(normal).empty());
    EXPECT_EQ(Relations().Nombre(), relations - 2);
    EXPECT_TRUE(SupprimerCours(avec));
    EXPECT_EQ(Cours().Nombre(), 0u);
    EXPECT_EQ(Relations().Nombre(), 0u);
}

TEST_F(MaintenanceCours, ParentsAndChildren) {
    const std::uint32_t simple = Place(2, 2, Semaines(1, 10));
    const std::uint32_t pere = Place(12, 2, Semaines(1, 10), TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursPere);
    const std::uint32_t fils1 = Place(0, 2, Semaines(1, 10), TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursFils);
    const std::uint32_t fils2 = Place(0, 2, Semaines(1, 10), TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursFils);
    ASSERT_TRUE(Familles().CreerRelationCours(pere, fils1));
    ASSERT_TRUE(Familles().CreerRelationCours(pere, fils2));
    EXPECT_FALSE(FilsConformesAuPere(simple));
    EXPECT_TRUE(FilsConformesAuPere(pere));
    TArticleCours f = Cours().Article(fils2);
    f.Duree = 1;
    ASSERT_FALSE(Cours().ModifierArticle(fils2, f));
    EXPECT_FALSE(FilsConformesAuPere(pere));

    // A child's place answers for its parent's: the parent is not a "normal placed" course.
    EXPECT_TRUE(EstCoursNormalPlaceSurDe(simple, Semaines(2, 5)));
    EXPECT_FALSE(EstCoursNormalPlaceSurDe(simple, Semaines(9, 11)));
    EXPECT_FALSE(EstCoursNormalPlaceSurDe(pere, Semaines(2, 5)));

    // A simple course that claims to be a parent, with no child, disagrees with the relations.
    TArticleCours faux = Cours().Article(simple);
    faux.Parente = TypeParenteCours::CoursPere;
    ASSERT_FALSE(Cours().ModifierArticle(simple, faux));
    ASSERT_TRUE(Cours().Handle()->XiLire(simple));
    EXPECT_FALSE(SupprimerCoursParenteIncoherente());
    EXPECT_FALSE(Cours().CoursExiste(simple));
    ASSERT_TRUE(Cours().Handle()->XiLire(pere));
    SupprimerCoursParenteIncoherente();
    EXPECT_TRUE(Cours().CoursExiste(pere)) << "a true parent stays";

    // A child's duration changed on a grid: its parent's distribution becomes personalised.
    ASSERT_TRUE(Cours().Handle()->XiLire(fils1));
    EXPECT_TRUE(RendreRepartitionPersonnalisee());
    EXPECT_EQ(Cours().Article(pere).ModeRepartitionReel, 5);
    EXPECT_NE(Cours().Article(fils1).ModeRepartitionReel, 5);

    // The parent becomes a simple course; its children go.
    EXPECT_FALSE(CoursPereEnSimple(fils1));
    EXPECT_TRUE(CoursPereEnSimple(pere));
    EXPECT_EQ(Cours().Article(pere).Parente, TypeParenteCours::CoursSimple);
    EXPECT_FALSE(Cours().CoursExiste(fils1));
    EXPECT_FALSE(Cours().CoursExiste(fils2));
    EXPECT_EQ(Familles().Nombre(), 0u);
}

TEST_F(MaintenanceCours, ResourcesOfParentsChildrenAndOtherCourses) {
    const TDomaine annee = Semaines(1, 20);
    const std::uint32_t pere = Place(12, 2, annee, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursPere);
    const std::uint32_t fils1 = Place(0, 2, annee, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursFils);
    const std::uint32_t fils2 = Place(0, 2, annee, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursFils);
    ASSERT_TRUE(Familles().CreerRelationCours(pere, fils1));
    ASSERT_TRUE(Familles().CreerRelationCours(pere, fils2));
    Lier(pere, Prof, martin, annee);
    Lier(pere, Cla, classeA, annee);
    Lier(pere, Sal, salle, annee);
    Lier(fils1, Prof, martin, annee);
    Lier(fils2, Grp, groupe, annee);
    // The class is the parent's alone; the room counts only when asked.
    EXPECT_TRUE(RessourcesDuPereHorsFils(pere, false));
    ASSERT_TRUE(Cours().Handle()->XiLire(pere));
    EXPECT_TRUE(CoursAAnomalie(false, false));
    Lier(fils1, Cla, classeA, annee);
    EXPECT_FALSE(RessourcesDuPereHorsFils(pere, false));
    EXPECT_TRUE(RessourcesDuPereHorsFils(pere, true));
    EXPECT_FALSE(CoursAAnomalie(false, false));
    EXPECT_TRUE(CoursAAnomalie(true, false)) << "the room counts when the weeks are tested";
    EXPECT_FALSE(RessourcesDuPereHorsFils(fils1, true)) << "not a parent";
    // The group of the second child is not its parent's.
    EXPECT_TRUE(GroupeDansFilsHorsPere(groupe));
    Lier(pere, Grp, groupe, annee);
    EXPECT_FALSE(GroupeDansFilsHorsPere(groupe));

    // Courses sharing a resource, or a resource linked to one (a class and its part).
    const std::uint32_t a = Place(2, 1, annee);
    Lier(a, Cla, classeA, annee);
    Lier(a, Sal, salle, annee);
    const std::uint32_t b = Place(3, 1, annee);
    Lier(b, Par, partieA1, annee);
    const std::uint32_t c = Place(4, 1, annee);
    Lier(c, Sal, salle, annee);
    Lier(c, Cla, classeB, annee);
    EXPECT_TRUE(CoursPartageantRessource(a, b, false));
    EXPECT_FALSE(CoursPartageantRessource(a, c, false));
    EXPECT_TRUE(CoursPartageantRessource(a, c, true));
    EXPECT_FALSE(CoursPartageantRessource(a, 0, true));
    EXPECT_FALSE(CoursPartageantRessource(a, 999, true));

    // Several teachers on some weeks only.
    const std::uint32_t k = Place(6, 1, annee);
    Lier(k, Prof, martin, Semaines(1, 10));
    Lier(k, Prof, durand, Semaines(5, 20));
    ASSERT_TRUE(Cours().Handle()->XiLire(k));
    EXPECT_FALSE(PlusieursRessourcesParSemaine(Semaines(1, 4)));
    EXPECT_TRUE(PlusieursRessourcesParSemaine(Semaines(4, 5)));
    EXPECT_FALSE(EstRemplacementMultiProfesseurs()) << "an ordinary course";
    TArticleCours coEnseignement = Cours().Article(k);
    coEnseignement.CoEnseignement = true;
    ASSERT_FALSE(Cours().ModifierArticle(k, coEnseignement));
    ASSERT_TRUE(Cours().Handle()->XiLire(k));
    EXPECT_FALSE(PlusieursRessourcesParSemaine(Semaines(4, 5)));
}

TEST_F(MaintenanceCours, PlacementWithoutOverlap) {
    const std::uint32_t k = Place(12, 2, Semaines(1, 10));
    Lier(k, Prof, martin, Semaines(1, 10));
    const std::uint32_t autre = Place(22, 2, Semaines(1, 10));
    Lier(autre, Prof, martin, Semaines(1, 10));
    const auto ab = std::uint8_t(TypePeriodeCours::SemaineAB);
    EXPECT_TRUE(EstPlacementSansSuperposition(k, 14, 2, Semaines(1, 10), ab));
    EXPECT_FALSE(EstPlacementSansSuperposition(k, 21, 2, Semaines(1, 10), ab)) << "martin teaches then";
    EXPECT_TRUE(EstPlacementSansSuperposition(k, 21, 2, Semaines(11, 12), ab)) << "not on those weeks";
    EXPECT_FALSE(EstPlacementSansSuperposition(999, 14, 2, Semaines(1, 10), ab));
    const std::uint32_t substitut = Place(30, 1, Semaines(1, 1), TypeStatutCours::EnseignementRemplacement);
    EXPECT_FALSE(EstPlacementSansSuperposition(substitut, 14, 1, Semaines(1, 1), ab));
}

TEST_F(MaintenanceCours, TeachingTime) {
    const std::uint32_t k = Place(2, 3, Semaines(1, 10));
    EXPECT_EQ(DureeDeCoursEnTypeDuree(999).Valeur, 0.0);
    EXPECT_GT(DureeDeCoursEnTypeDuree(k).Valeur, 0.0);
    ASSERT_TRUE(Cours().Handle()->XiLire(k));
    EXPECT_EQ(DureeCoursCourant().Valeur, DureeDeCoursEnTypeDuree(k).Valeur);
}

} // namespace cas_MaintenanceCoursTest
