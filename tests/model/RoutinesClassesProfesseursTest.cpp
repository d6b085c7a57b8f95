// Small accessors of the class and teacher tables over real neighbouring tables: the discipline's name
// of a teacher, the not-designated teacher by number, ranks and walk treatments, and the establishment
// of a class's pre-term division.
#include "model/ecole/ParcoursClasses.h"
#include "model/ecole/WinClasse.h"
#include "model/ecole/WinDivisionGEP.h"
#include "model/ecole/WinProfesseur.h"
#include "model/ecole/WinRessource.h"
#include "model/ressources/OrdresZEF_Discipline.h"

#include "BaseReferentielsTest.h"
#include "database/BasesOuvertes.h"

#include <gtest/gtest.h>

namespace cas_RoutinesClassesProfesseursTest {

class RoutinesClassesProfesseurs : public ::testing::Test {
protected:
    BaseReferentiels base;
    TNetDiscipline* disciplines = nullptr;
    TNetProfesseur* profs = nullptr;
    std::function<void(TNetProfesseur&)> creationInstallee;

    void SetUp() override {
        creationInstallee = std::exchange(CreationProfesseursParDefaut(), nullptr);
        ChangerLangueTest(TextesReferentiels);
        disciplines = &base.Ajouter(TNetDiscipline::CreerTable(base, VersionProgramme(), -1));
        profs = &base.Ajouter(TNetProfesseur::CreerTable(base, VersionProgramme(), -1));
        base.CreerArticlesParDefaut();
    }
    void TearDown() override { CreationProfesseursParDefaut() = std::move(creationInstallee); }

    std::uint32_t Prof(const QString& nom, std::uint32_t discipline = 0) {
        TArticleProfesseur a;
        profs->InitialiserArticleProfesseur(a);
        a.Nom = nom;
        if (discipline != 0) a.Discipline = discipline;
        std::uint32_t n = 0;
        EXPECT_EQ(profs->CreerArticle(a, n), nullptr);
        return n;
    }
};

TEST_F(RoutinesClassesProfesseurs, TeacherDisciplineNameAndNotDesignated) {
    TOrdreCreerDiscipline o(*disciplines, QStringLiteral("MATHS"), ModeFaire);
    ASSERT_EQ(o.Executer(), nullptr);
    const std::uint32_t p = Prof(QStringLiteral("Durand"), o.GetArticleCree());
    ASSERT_TRUE(profs->Handle()->XiLire(p));
    EXPECT_EQ(NomDisciplineProfesseurCourant(*profs), QStringLiteral("MATHS"));

    EXPECT_TRUE(TProfesseur::EstNonDesigne(*profs, profs->NumeroDeProfesseurNonDesigne()));
    EXPECT_FALSE(TProfesseur::EstNonDesigne(*profs, p));
    EXPECT_FALSE(TProfesseur::EstNonDesigne(*profs, 999));
    EXPECT_EQ(TNetProfesseur::TailleArticlesProfesseur(3), 3 * sizeof(TArticleProfesseur));
}

TEST_F(RoutinesClassesProfesseurs, TeacherRanksAndWalkedTeacher) {
    const std::uint32_t z = Prof(QStringLiteral("Zola"));
    const std::uint32_t a = Prof(QStringLiteral("Arnaud"));
    TTableauIndices rangs;
    ASSERT_TRUE(profs->Handle()->XiLire(z));
    EXPECT_FALSE(AjouterRangProfesseurCourantTableau(*profs, rangs));
    ASSERT_TRUE(profs->Handle()->XiLire(a));
    EXPECT_FALSE(AjouterRangProfesseurCourantTableau(*profs, rangs));
    ASSERT_EQ(rangs.Nombre(), 2u);
    // Arnaud comes before Zola in name order.
    EXPECT_LT(profs->Handle()->XiPosition(2), rangs.Element(2));

    // The walk treatment takes the current teacher of the current base slot.
    base.slot = 2;
    TNetProfesseur& duSlot = base.Remplacer(TNetProfesseur::CreerTable(base, VersionProgramme(), 2));
    duSlot.CreerArticlesParDefaut();
    const int avant = AffecterBaseCourante(2);
    ASSERT_TRUE(duSlot.Handle()->XiLire(duSlot.NumeroDeProfesseurNonDesigne()));
    TypeTableauIndices indices;
    TypeParcoursRessource parcours{&indices, TypeGenreRessource::Professeur, 0, 1, {}};
    EXPECT_FALSE(AjouterIndiceProfesseurParcouru(parcours));
    AffecterBaseCourante(avant);
    ASSERT_EQ(indices.Nombre, 1u);
    EXPECT_EQ(indices.Elements[0], duSlot.NumeroDeProfesseurNonDesigne());
}

TEST_F(RoutinesClassesProfesseurs, ClassWalkActionsAndDivisionOfAnotherEstablishment) {
    TNetDivisionGEP& divisions = base.Ajouter(TNetDivisionGEP::CreerTable(base, VersionProgramme(), -1));
    TNetClasse& classes = base.Ajouter(TNetClasse::CreerTable(base, VersionProgramme(), -1));
    TArticleDivisionGEP d;
    divisions.InitialiserArticleDivisionGEP(d);
    d.Nom = QStringLiteral("3A");
    d.Etablissement = 7;
    std::uint32_t division = 0;
    ASSERT_EQ(divisions.CreerArticle(d, division), nullptr);

    auto classe = [&](const QString& nom, std::uint32_t niveau, std::uint32_t div) {
        TArticleClasse c;
        classes.InitialiserArticleClasse(c);
        c.Nom = nom;
        c.Niveau = niveau;
        c.DivisionGEP = div;
        std::uint32_t n = 0;
        EXPECT_EQ(classes.CreerArticle(c, n), nullptr);
        return n;
    };
    const std::uint32_t b = classe(QStringLiteral("B"), 4, division);
    const std::uint32_t a = classe(QStringLiteral("A"), 2, 0);

    EXPECT_TRUE(classes.DivisionGEPDAutreEtablissement(b, 8));
    EXPECT_FALSE(classes.DivisionGEPDAutreEtablissement(b, 7));
    EXPECT_FALSE(classes.DivisionGEPDAutreEtablissement(a, 8)); // no division
    EXPECT_FALSE(classes.DivisionGEPDAutreEtablissement(999, 8));

    TArrayOfNumero rangs(true, false);
    std::uint32_t niveauMax = 0;
    for (std::uint32_t n : {b, a}) {
        ASSERT_TRUE(classes.Handle()->XiLire(n));
        EXPECT_FALSE(AjouterRangClasseCourante(classes, rangs));
        EXPECT_FALSE(NiveauMaxClasseCourante(classes, niveauMax));
    }
    EXPECT_EQ(niveauMax, 4u);
    ASSERT_EQ(rangs.Nombre(), 2);
    EXPECT_GT(rangs.Element(0), rangs.Element(1)); // B after A in name order
}

} // namespace cas_RoutinesClassesProfesseursTest
