// Marking the resources of a course: each resource taking part on the weeks gets its records, and a
// resource absent from those weeks is left alone.
#include "model/ressources/WinModificationRessource.h"

#include "BaseCoursRessourcesTest.h"

#include <gtest/gtest.h>

namespace cas_ModificationsRessourceCoursTest {

using namespace testcoursressources;

class ModificationsRessourceCours : public EcoleCoursRessources {};

TEST_F(ModificationsRessourceCours, TheCoursesResourcesOnTheWeeksAreMarked) {
    TNetModificationRessource& m = *TableModificationRessource(Base());
    const std::uint32_t cours = CreerCours();
    Lier(cours, Prof, martin);
    Lier(cours, Cla, classeA, Semaines(1, 10));
    Lier(cours, Sal, salle, Semaines(20, 30));
    // The room is already marked on an earlier week: that date stays.
    ASSERT_TRUE(MarquerModificationRessource(m, std::uint8_t(Sal), salle, 1u << GenreModificationZefActualise,
                                             nullptr, Semaines(1, 1), 45000.0));
    TDomaine semaines = Semaines(2, 3);
    TDomaine::Inclure(semaines, 25);
    ASSERT_TRUE(
        MarquerModificationRessourcesDuCours(m, cours, GenresModificationZefEtActualise, semaines, 46000.0));
    for (const auto& [genre, ressource] :
         {std::pair{Prof, martin}, std::pair{Cla, classeA}, std::pair{Sal, salle}}) {
        EXPECT_EQ(m.ModificationsDeRessource(std::uint8_t(genre), ressource).size(), 2u) << int(genre);
        const std::uint32_t n =
            m.NumeroModificationRessource(GenreModificationZef, std::uint8_t(genre), ressource);
        ASSERT_NE(n, 0u);
        EXPECT_EQ(m.Article(n).DatesModification[1], 46000.0);
        EXPECT_EQ(m.Article(n).DatesModification[24], 46000.0);
        EXPECT_EQ(m.Article(n).DatesModification[4], 0.0);
    }
    const std::uint32_t actualise =
        m.NumeroModificationRessource(GenreModificationZefActualise, std::uint8_t(Sal), salle);
    EXPECT_EQ(m.Article(actualise).DatesModification[0], 45000.0);
    EXPECT_EQ(m.Article(actualise).DatesModification[24], 46000.0);
    // Outside every relation's weeks: nobody else is marked.
    EXPECT_TRUE(m.ModificationsDeRessource(std::uint8_t(Prof), durand).empty());
    EXPECT_EQ(m.Nombre(), 6u);
}

} // namespace cas_ModificationsRessourceCoursTest
