// What a course of an older base has to convert: its precision records, a teacher record that differs
// from the defaults, a distribution mode.
#include "model/cours/WinPrecisionAvant14.h"

#include "BaseCoursRessourcesTest.h"

namespace cas_PrecisionsAConvertirTest {

using namespace testcoursressources;

class PrecisionsAConvertir : public EcoleCoursRessources {};

TEST_F(PrecisionsAConvertir, BitsOfTheCourse) {
    struct Cas {
        const char* nom;
        std::function<void(TArticleRelationCoursRessource&)> prof; // the teacher record's change
        std::uint8_t modeRepartition;
        std::uint8_t attendu;
    };
    const Cas cas[] = {
        {"defaults", [](TArticleRelationCoursRessource&) {}, 0, 0},
        {"weighting", [](TArticleRelationCoursRessource& r) { r.Ponderation = 3; }, 0,
         PrecisionsProfesseursDuCours},
        {"alternation", [](TArticleRelationCoursRessource& r) { r.Alternance += 1000; }, 0,
         PrecisionsProfesseursDuCours},
        {"subject of another course", [](TArticleRelationCoursRessource& r) { r.Matiere += 1000; }, 0,
         PrecisionsProfesseursDuCours},
        {"label", [](TArticleRelationCoursRessource& r) { r.NomGroupe = QStringLiteral("Latin"); }, 0,
         PrecisionsProfesseursDuCours},
        {"distribution mode", [](TArticleRelationCoursRessource&) {}, 2, PrecisionsRepartitionDuCours},
        {"both", [](TArticleRelationCoursRessource& r) { r.Ponderation = 1; }, 5,
         PrecisionsProfesseursDuCours | PrecisionsRepartitionDuCours},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::uint32_t cours = CreerCours();
        TArticleCours a = Cours().Article(cours);
        a.ModeRepartition = c.modeRepartition;
        ASSERT_FALSE(Cours().ModifierArticle(cours, a));
        Lier(cours, Prof, martin, MasqueDomaine, c.prof);
        // Only teacher records count.
        Lier(cours, Cla, classeA, MasqueDomaine,
             [](TArticleRelationCoursRessource& r) { r.Ponderation = 7; });
        EXPECT_EQ(AvecPrecisionsAConvertir(Base(), cours), c.attendu);
    }
    // A teacher record on the course's own subject is a default too; a base of this version has no
    // precision table.
    const std::uint32_t cours = CreerCours();
    TArticleCours a = Cours().Article(cours);
    a.Matiere = 12345;
    ASSERT_FALSE(Cours().ModifierArticle(cours, a));
    Lier(cours, Prof, durand, MasqueDomaine, [](TArticleRelationCoursRessource& r) { r.Matiere = 12345; });
    EXPECT_EQ(AvecPrecisionsAConvertir(Base(), cours), 0);
    EXPECT_EQ(TablePrecisionAvant14(Base()), nullptr);
}

} // namespace cas_PrecisionsAConvertirTest
