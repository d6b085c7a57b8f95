// The uses of a room, each tested only when asked: the blank room, availabilities, courses by status on
// the school weeks, group membership, priorities, dated modifications, and the uses other subsystems
// report through their hooks.
#include "BaseCoursRessourcesTest.h"
#include "model/calendrier/WinDisponibilite.h"
#include "model/calendrier/WinPublication.h"
#include "model/ressources/OrdresZEF_RelationSalles.h"
#include "model/ressources/WinModificationRessource.h"
#include "model/ressources/WinSalle.h"

#include <gtest/gtest.h>

namespace cas_UtilisationsSalleTest {

using testcoursressources::Sal;
using testcoursressources::Semaines;

class UtilisationsSalle : public testcoursressources::EcoleCoursRessources {
protected:
    std::uint16_t Usages(std::uint32_t s, std::uint16_t genres = 0xFFFF) {
        return ::UtilisationsSalle(Base(), s, genres);
    }
    std::uint32_t NouvelleSalle(const QString& nom, std::uint32_t occurrences = 1) {
        TOrdreCreerSalle o(*TableSalle(Base()), nom, ModeFaire);
        EXPECT_EQ(o.Executer(), nullptr);
        if (occurrences > 1) {
            TNetSalle& t = *TableSalle(Base());
            TArticleSalle a = t.Article(o.GetArticleCree());
            a.NombreDOccurences = occurrences;
            EXPECT_FALSE(EstEchec(t.ModifierArticle(o.GetArticleCree(), a)));
        }
        return o.GetArticleCree();
    }
};

TEST_F(UtilisationsSalle, EachUseIsFoundOnlyWhenAsked) {
    TNetSalle& salles = *TableSalle(Base());
    EXPECT_EQ(Usages(salles.NumeroSalleVide(), 0), UtilisationSalleVide);
    EXPECT_EQ(Usages(salle), 0);

    // A council on weeks beyond the school year does not count; an ordinary course does.
    const std::uint32_t conseil = CreerCours(MasqueDomaine, TypeStatutCours::ConseilDeClasse);
    Lier(conseil, Sal, salle, Semaines(53, 55));
    EXPECT_EQ(Usages(salle), 0);
    Lier(CreerCours(), Sal, salle, Semaines(3, 4));
    EXPECT_EQ(Usages(salle), UtilisationSalleCoursNormaux);
    EXPECT_EQ(Usages(salle, UtilisationSalleConseils), 0);
    Lier(conseil, Sal, salle, Semaines(5, 5));
    EXPECT_EQ(Usages(salle, UtilisationSalleConseils | UtilisationSalleCoursNormaux),
              UtilisationSalleConseils | UtilisationSalleCoursNormaux);

    // An availability record.
    ASSERT_EQ(OrdreCreerDisponibilite(*TableDisponibilite(Base()), TypeGenreArticleDispo::GA_Salle, salle,
                                      TypeGenreDisponibilite::GD_IndisponibiliteDure, 0, 1, Semaines(1, 52), ModeFaire)
                  ->Executer(),
              nullptr);
    EXPECT_EQ(Usages(salle, UtilisationSalleDisponibilites), UtilisationSalleDisponibilites);

    // A room in a group, and the group with a member.
    const std::uint32_t groupe = NouvelleSalle(QStringLiteral("G"), 3);
    EXPECT_EQ(Usages(groupe, UtilisationSalleGroupe), 0);
    ASSERT_EQ(OrdreCreerRelationSalles(*TableRelationSalles(Base()), groupe, salle, 1, ModeFaire)->Executer(),
              nullptr);
    EXPECT_EQ(Usages(salle, UtilisationSalleGroupe), UtilisationSalleGroupe);
    EXPECT_EQ(Usages(groupe, UtilisationSalleGroupe), UtilisationSalleGroupe);

    // A dated modification.
    EXPECT_EQ(Usages(salle, UtilisationSalleModifications), 0);
    ASSERT_EQ(OrdreCreerModificationRessource(*TableModificationRessource(Base()), std::uint8_t(Sal), salle, 0,
                                              Semaines(1, 52), 46000.0, ModeFaire)
                  ->Executer(),
              nullptr);
    EXPECT_EQ(Usages(salle, UtilisationSalleModifications), UtilisationSalleModifications);

    // A publication of the room, reported by the publications' own registration.
    EXPECT_EQ(Usages(salle, UtilisationSallePublications), 0);
    AffecterBaseCourante(0);
    ASSERT_TRUE(CreerPublication(std::uint8_t(Sal), salle, GenrePublicationImpression, nullptr, 0, MasqueDomaine,
                                 100.0));
    EXPECT_EQ(Usages(salle, UtilisationSallePublications), UtilisationSallePublications);
    EXPECT_EQ(Usages(groupe, UtilisationSallePublications), 0);
}

} // namespace cas_UtilisationsSalleTest
