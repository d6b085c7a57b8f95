#include "BaseCoursRessourcesTest.h"
#include "VerificationEmploiDuTemps.h"
#include "model/calendrier/WinDisponibilite.h"
#include "model/ressources/WinPartieDeClasse.h"
#include "model/semaines/SemainesPlaces.h"

#include <gtest/gtest.h>

namespace cas_VerificationEmploiDuTempsTest {

using G = TypeGenreRessource;
using testcoursressources::EcoleCoursRessources;

TDomaine Semaines(const char* Texte) {
    TDomaine d{};
    EXPECT_TRUE(TDomaine::DepuisTexte(d, QString::fromLatin1(Texte)));
    return d;
}

class VerificationEmploiDuTemps : public EcoleCoursRessources {
protected:
    // A course of two places placed at Place on Weeks, taking the resources.
    std::uint32_t Place(std::uint32_t Place, const TDomaine& Weeks,
                        const std::vector<std::pair<G, std::uint32_t>>& Ressources) {
        const std::uint32_t c = CreerCours();
        TArticleCours a = Cours().Article(c);
        a.Place = Place;
        a.Etat = TypeEtatCours::Pose;
        a.DomaineCours = Weeks;
        EXPECT_FALSE(EstEchec(Cours().ModifierArticle(c, a)));
        for (const auto& [genre, numero] : Ressources)
            Lier(c, genre, numero);
        return c;
    }
    void Partition(std::uint32_t Partie, std::uint32_t Numero) {
        TNetPartieDeClasse& parties = *HandlesPartieDeClasse[0];
        TArticlePartieDeClasse p = parties.Article(Partie);
        p.Partition = Numero;
        ASSERT_FALSE(EstEchec(parties.ModifierArticle(Partie, p)));
    }
};

TEST_F(VerificationEmploiDuTemps, FindsEveryResourceTakenTwiceAndNothingElse) {
    const TDomaine toutes = Semaines("[1..52]"), impaires = Semaines("[1,3,5]"), paires = Semaines("[2,4,6]");
    struct Cas {
        const char* nom;
        int partitionA1, partitionA2;
        std::vector<std::pair<G, std::uint32_t>> premier, second;
        bool semainesDisjointes;
        bool faute;
    };
    const Cas cas[] = {
        {"same teacher", 1, 1, {{G::Professeur, martin}}, {{G::Professeur, martin}}, false, true},
        {"same teacher, other weeks", 1, 1, {{G::Professeur, martin}}, {{G::Professeur, martin}}, true, false},
        {"two parts of one partition", 1, 1, {{G::PartieDivision, partieA1}}, {{G::PartieDivision, partieA2}}, false, false},
        {"parts of two partitions", 1, 2, {{G::PartieDivision, partieA1}}, {{G::PartieDivision, partieA2}}, false, true},
        {"a part and its class", 1, 1, {{G::PartieDivision, partieA1}}, {{G::Classe, classeA}}, false, true},
        {"a group and one of its classes", 1, 1, {{G::Groupe, groupe}}, {{G::Classe, classeB}}, false, true},
        {"a group and its part's class", 1, 1, {{G::Groupe, groupe}}, {{G::Classe, classeA}}, false, true},
        {"same room", 1, 1, {{G::Salle, salle}}, {{G::Salle, salle}}, false, true},
        {"two classes, two teachers", 1, 1, {{G::Classe, classeA}, {G::Professeur, martin}},
         {{G::Classe, classeB}, {G::Professeur, durand}}, false, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        SetUp();
        Partition(partieA1, std::uint32_t(c.partitionA1));
        Partition(partieA2, std::uint32_t(c.partitionA2));
        Place(0, c.semainesDisjointes ? impaires : toutes, c.premier);
        Place(1, c.semainesDisjointes ? paires : toutes, c.second);
        const TVerificationEmploiDuTemps v = VerifierEmploiDuTemps(0);
        EXPECT_EQ(v.CoursPlaces, 2u);
        EXPECT_EQ(!v.Valide(), c.faute) << v.Fautes.join(u'\n').toStdString();
        TearDown();
    }
    SetUp();
}

TEST_F(VerificationEmploiDuTemps, FindsCoursesOutOfTheirDayTheirWeeksOrOnAHardUnavailability) {
    const std::uint32_t parJour = InfosGrille(0).PlacesParJour;
    ASSERT_GT(parJour, 2u);
    Place(0, Semaines("[1..10]"), {{G::Professeur, martin}});
    EXPECT_TRUE(VerifierEmploiDuTemps(0).Valide());

    // Across the end of a day.
    const std::uint32_t deborde = Place(parJour - 1, Semaines("[1..10]"), {{G::Professeur, durand}});
    TVerificationEmploiDuTemps v = VerifierEmploiDuTemps(0);
    ASSERT_EQ(v.Fautes.size(), 1);
    EXPECT_TRUE(v.Fautes[0].startsWith(QStringLiteral("cours %1 :").arg(deborde)));

    // Weeks it is not meant to take place on.
    TArticleCours a = Cours().Article(deborde);
    a.Place = parJour;
    a.DomainePotentiel = Semaines("[1..5]");
    ASSERT_FALSE(EstEchec(Cours().ModifierArticle(deborde, a)));
    v = VerifierEmploiDuTemps(0);
    ASSERT_EQ(v.Fautes.size(), 1) << v.Fautes.join(u'\n').toStdString();
    EXPECT_TRUE(v.Fautes[0].contains(QStringLiteral("hors de ses semaines")));
    a.DomainePotentiel = MasqueDomaine;
    ASSERT_FALSE(EstEchec(Cours().ModifierArticle(deborde, a)));

    // A hard unavailability of the teacher on one of the weeks.
    TArticleDisponibilite d{};
    d.GenreArticle = TypeGenreArticleDispo::GA_Professeur;
    d.NumeroArticle = durand;
    d.PlaceDebut = parJour + 1;
    d.PlaceFin = parJour + 1;
    d.GenreDisponibilite = TypeGenreDisponibilite::GD_IndisponibiliteDure;
    d.DomaineDisponibilite = Semaines("[10]");
    std::uint32_t n = 0;
    ASSERT_FALSE(EstEchec(HandlesDisponibilite[0]->CreerArticle(d, n)));
    v = VerifierEmploiDuTemps(0);
    ASSERT_EQ(v.Fautes.size(), 1) << v.Fautes.join(u'\n').toStdString();
    EXPECT_TRUE(v.Fautes[0].contains(QStringLiteral("indisponibilité dure")));
    EXPECT_EQ(v.PlacesSemainesPlacees, 2u * 10 + 2u * 10);
}

} // namespace cas_VerificationEmploiDuTempsTest
