// A placed course restricted to some weeks, on a small school whose courses, substitutes and
// cancellations are made by the program's own orders: the course keeps the asked weeks among its
// potential ones, its substitutes and cancellations give up the weeks it lost (a substitute or a
// cancellation left with none goes), a course left with no week is taken off the grid, and a step that
// fails leaves every table as it was.
#include "model/cours/MaintenanceCours.h"

#include "model/cours/AnnulationsCours.h"
#include "model/cours/EmploiDuTempsParSemaine.h"
#include "model/cours/OrdresCoursSurModele.h"
#include "model/cours/OrdresEmploiDuTemps.h"
#include "model/cours/WinRelationCoursSubstitut.h"
#include "model/ecole/InfosBase.h"
#include "model/semaines/SemainesPlaces.h"

#include "EcoleParSemaineTest.h"

#include <QtCore/QDate>
#include <QtCore/QStringList>
#include <gtest/gtest.h>

namespace cas_RestrictionCoursPlaceTest {

using namespace testcoursressources;

using testparsemaine::Texte;

class RestrictionCoursPlace : public testparsemaine::EcoleParSemaine {
protected:
    // A placed ordinary course made by the course-creation order, its teacher and class by the
    // relation order.
    std::uint32_t CoursPlace(std::uint32_t place, const TDomaine& semaines,
                             TypeEtatCours etat = TypeEtatCours::Pose) {
        return Cours_(place, 2, semaines, {{Prof, martin}, {Cla, classeA}}, etat);
    }
    // A substitute of the course taking over its weeks Normales, itself on weeks Siennes at Place.
    static std::uint32_t Substitut(std::uint32_t cours, const TDomaine& normales, std::uint32_t place,
                                   const TDomaine& siennes) {
        const std::uint32_t s = Edt().CreerSubstitutPlace(cours, normales, false, false, false, 2, place, siennes);
        EXPECT_NE(s, 0u);
        return s;
    }
    static void AnnulerManuellement(std::uint32_t cours, const TDomaine& semaines) {
        TDomaine annulees{};
        ASSERT_EQ(AnnulerCours(cours, CauseAnnulationManuelle, semaines, annulees), nullptr);
        ASSERT_EQ(Texte(annulees), Texte(semaines));
    }
    // The substitutes linked to the course, each as "weeks@place link-weeks", sorted.
    static QStringList SubstitutsDe(std::uint32_t normal) {
        QStringList l;
        for (const std::uint32_t n : Liens().RelationsDuNormal(normal)) {
            const TArticleRelationCoursSubstitut& r = Liens().Article(n);
            const TArticleCours& s = Cours().Article(r.NumeroCoursSubstitut);
            l << QStringLiteral("%1@%2 %3").arg(Texte(s.DomaineCours)).arg(s.Place).arg(Texte(r.Domaine));
        }
        l.sort();
        return l;
    }
    static QString Annulees(std::uint32_t cours) {
        const std::uint32_t n = Annulations().NumeroAnnulation(cours, CauseAnnulationManuelle);
        return n == 0 ? QStringLiteral("aucune") : Texte(Annulations().Article(n).DomaineAnnulation);
    }
    static IResultat Restreindre(std::uint32_t cours, const TDomaine& semaines) {
        EXPECT_TRUE(Cours().Handle()->XiLire(cours));
        return RestreindreCoursPlace(semaines);
    }
};

// A course of weeks 1 to 30 with a substitute on week 5, another on weeks 9 and 10, and a manual
// cancellation on weeks 6 and 7.
TEST_F(RestrictionCoursPlace, LesSubstitutsEtAnnulationsSuiventLesSemainesGardees) {
    struct Cas {
        TDomaine Domaine;
        const char* Semaines;
        QStringList Substituts;
        const char* Annulation;
    };
    const Cas cas[] = {
        {Semaines(1, 6), "[1..6]", {"[5]@30 [5]"}, "[6]"},
        {Semaines(1, 4), "[1..4]", {}, "aucune"},
        {Semaines(5, 9), "[5..9]", {"[5]@30 [5]", "[9]@33 [9]"}, "[6..7]"},
        {Semaines(10, 40), "[10..30]", {"[10]@33 [10]"}, "aucune"},
        {Semaines(7, 7), "[7]", {}, "[7]"},
        {Semaines(1, 30), "[1..30]", {"[5]@30 [5]", "[9..10]@33 [9..10]"}, "[6..7]"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Semaines);
        TearDown();
        SetUp();
        const std::uint32_t k = CoursPlace(12, Semaines(1, 30));
        Substitut(k, Semaines(5, 5), 30, Semaines(5, 5));
        Substitut(k, Semaines(9, 10), 33, Semaines(9, 10));
        AnnulerManuellement(k, Semaines(6, 7));
        const QStringList avant = SubstitutsDe(k);
        ASSERT_EQ(avant, (QStringList{"[5]@30 [5]", "[9..10]@33 [9..10]"}));

        ASSERT_EQ(Restreindre(k, c.Domaine), nullptr);
        EXPECT_EQ(Cours().Handle()->XiNumeroCourant(), k) << "a walk goes on from the course";
        EXPECT_EQ(Texte(Cours().Courant().DomaineCours), QString::fromLatin1(c.Semaines));
        const TArticleCours a = Cours().Article(k);
        EXPECT_EQ(Texte(a.DomaineCours), QString::fromLatin1(c.Semaines));
        EXPECT_EQ(Texte(a.DomainePotentiel), QStringLiteral("[1..30]"));
        EXPECT_EQ(a.Etat, TypeEtatCours::Pose);
        EXPECT_EQ(SubstitutsDe(k), c.Substituts);
        // A substitute left without weeks goes with its link.
        EXPECT_EQ(Cours().Nombre(), std::uint32_t(1 + c.Substituts.size()));
        EXPECT_EQ(Liens().Nombre(), std::uint32_t(c.Substituts.size()));
        EXPECT_EQ(Annulees(k), QString::fromLatin1(c.Annulation));
        EXPECT_EQ(MotDomaine(Edt().SemainesModifiees(k)) & ~MotDomaine(a.DomaineCours), 0u)
            << "the course is modified only on weeks it holds";
    }
}

// A substitute whose own weeks go beyond the weeks it takes over: it gives up the lost weeks and its
// link keeps only the weeks the course still holds.
TEST_F(RestrictionCoursPlace, UnLienPlusEtroitQueSonSubstitutSuitLeCours) {
    const std::uint32_t k = CoursPlace(12, Semaines(1, 30));
    const std::uint32_t s = Substitut(k, Semaines(5, 6), 30, Semaines(5, 7));
    ASSERT_EQ(SubstitutsDe(k), QStringList{"[5..7]@30 [5..6]"});
    ASSERT_EQ(Restreindre(k, Semaines(6, 30)), nullptr);
    EXPECT_EQ(SubstitutsDe(k), QStringList{"[6..7]@30 [6]"});

    ASSERT_EQ(Restreindre(k, Semaines(8, 30)), nullptr);
    EXPECT_TRUE(SubstitutsDe(k).isEmpty());
    EXPECT_FALSE(Cours().CoursExiste(s)) << "it kept none of the weeks it took over";
}

TEST_F(RestrictionCoursPlace, SansSemaineGardeeLeCoursQuitteLaGrille) {
    const std::uint32_t k = CoursPlace(12, Semaines(1, 30));
    const std::uint32_t s = Substitut(k, Semaines(5, 5), 30, Semaines(5, 5));
    const std::uint32_t libre = CoursPlace(40, Semaines(1, 30));
    const std::uint32_t t = Substitut(libre, Semaines(8, 8), 44, Semaines(8, 8));
    AnnulerManuellement(libre, Semaines(6, 7));
    ASSERT_EQ(Restreindre(libre, Semaines(31, 40)), nullptr);
    EXPECT_EQ(Cours().Article(libre).Etat, TypeEtatCours::APoser);
    EXPECT_EQ(Texte(Cours().Article(libre).DomainePotentiel), QStringLiteral("[1..30]"));
    // Off the grid it holds no week: neither a substitute nor a cancellation stays on it.
    EXPECT_TRUE(SubstitutsDe(libre).isEmpty());
    EXPECT_FALSE(Cours().CoursExiste(t));
    EXPECT_EQ(Annulees(libre), QStringLiteral("aucune"));

    // A substitute course left without weeks is deleted through the per-week timetable.
    ASSERT_EQ(Restreindre(s, Semaines(6, 6)), nullptr);
    EXPECT_FALSE(Cours().CoursExiste(s));
    EXPECT_TRUE(SubstitutsDe(k).isEmpty());
    EXPECT_EQ(Cours().Article(k).Etat, TypeEtatCours::Pose);

    // A locked course is not taken off: the refusal is answered and nothing changes.
    const std::uint32_t verrouille = CoursPlace(22, Semaines(1, 30), TypeEtatCours::Impose);
    const IResultat r = Restreindre(verrouille, Semaines(31, 40));
    ASSERT_TRUE(EstEchec(r));
    EXPECT_EQ(Cours().Article(verrouille).Etat, TypeEtatCours::Impose);
    EXPECT_EQ(Texte(Cours().Article(verrouille).DomaineCours), QStringLiteral("[1..30]"));

    // A course off the grid has nothing to restrict; without a current course it is an error.
    ASSERT_EQ(Restreindre(libre, Semaines(1, 3)), nullptr);
    EXPECT_EQ(Cours().Article(libre).Etat, TypeEtatCours::APoser);
    Cours().Handle()->XiLire(0);
    EXPECT_TRUE(EstEchec(RestreindreCoursPlace(Semaines(1, 3))));
}

// The second substitute cannot give up its week 9: the course's weeks and the first substitute, deleted
// on the way, are put back, and the cancellation is left whole.
TEST_F(RestrictionCoursPlace, UneEtapeRefuseeLaisseToutCommeAvant) {
    const std::uint32_t k = CoursPlace(12, Semaines(1, 30));
    const std::uint32_t s1 = Substitut(k, Semaines(5, 5), 30, Semaines(5, 5));
    Substitut(k, Semaines(9, 10), 33, Semaines(9, 10));
    AnnulerManuellement(k, Semaines(6, 7));
    const QStringList substituts = SubstitutsDe(k);
    const std::uint32_t cours = Cours().Nombre();

    // Without the substitute week order a substitute cannot be narrowed.
    auto& service = ServicesEmploiDuTempsParSemaine().ModifierDomaineSubstitut;
    const auto garde = service;
    service = nullptr;
    const IResultat r = Restreindre(k, Semaines(10, 30));
    service = garde;
    ASSERT_TRUE(EstEchec(r));
    EXPECT_EQ(Texte(Cours().Article(k).DomaineCours), QStringLiteral("[1..30]"));
    EXPECT_TRUE(Cours().CoursExiste(s1));
    EXPECT_EQ(SubstitutsDe(k), substituts);
    EXPECT_EQ(Cours().Nombre(), cours);
    EXPECT_EQ(Annulees(k), QStringLiteral("[6..7]"));

    // With it the same restriction goes through.
    ASSERT_EQ(Restreindre(k, Semaines(10, 30)), nullptr);
    EXPECT_EQ(SubstitutsDe(k), QStringList{"[10]@33 [10]"});
    EXPECT_FALSE(Cours().CoursExiste(s1));
    EXPECT_EQ(Annulees(k), QStringLiteral("aucune"));
}

} // namespace cas_RestrictionCoursPlaceTest
