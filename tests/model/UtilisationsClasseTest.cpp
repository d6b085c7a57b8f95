// The usage of a class read from the tables that name it, as the program registers them: each kind of
// record sets its own bit for the class it names and for no other class.
#include "BaseCoursRessourcesTest.h"

#include "model/calendrier/WinDisponibilite.h"
#include "model/ecole/ParcoursClasses.h"
#include "model/ecole/WinCalendrier.h"
#include "model/ecole/WinClasse.h"
#include "model/ressources/OrdresZEF_Matiere.h"
#include "model/ressources/WinMatiere.h"
#include "model/ressources/WinRelationClasseMatiere.h"
#include "model/ressources/WinRelationRessourceEleve.h"

#include <gtest/gtest.h>

namespace cas_UtilisationsClasseTest {

using namespace testcoursressources;

class UtilisationsClasse : public EcoleCoursRessources {
protected:
    std::uint32_t Utilisations(std::uint32_t classe, std::uint32_t demandes) {
        TNetClasse& classes = *ClassesBaseCourante();
        EXPECT_TRUE(classes.Handle()->XiLire(classe));
        return UtilisationsClasseCourante(classes, demandes);
    }
};

TEST_F(UtilisationsClasse, ChaqueGenreDEnregistrementMarqueSaClasse) {
    TOrdreCreerMatiere creation(*TableMatiere(Base()), QStringLiteral("MATHS"), QStringLiteral("MATHS"),
                                ModeFaire);
    ASSERT_EQ(creation.Executer(), nullptr);
    const std::uint32_t maths = creation.GetArticleCree();
    struct Cas {
        const char* Nom;
        int Bit;
        std::function<void()> Creer; // a record naming class A (nothing: the fixture has it already)
    };
    const std::vector<Cas> cas = {
        {"parties de classe", 3, [] {}},
        {"poids par matiere", 7,
         [&] {
             TArticleRelationClasseMatiere r{0, classeA, maths, 2};
             std::uint32_t n = 0;
             ASSERT_EQ(TableRelationClasseMatiere(Base())->CreerArticle(r, n), nullptr);
         }},
        {"disponibilites", 2,
         [&] {
             TArticleDisponibilite d{};
             d.GenreArticle = TypeGenreArticleDispo::GA_Classe;
             d.NumeroArticle = classeA;
             d.PlaceDebut = 0;
             d.PlaceFin = 1;
             d.DomaineDisponibilite = Semaines(1, 10);
             std::uint32_t n = 0;
             ASSERT_EQ(TableDisponibilite(Base())->CreerArticle(d, n), nullptr);
         }},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.Nom);
        const std::uint32_t bit = 1u << k.Bit;
        EXPECT_EQ(Utilisations(classeB, bit), 0u);
        k.Creer();
        EXPECT_EQ(Utilisations(classeA, bit), bit);
        EXPECT_EQ(Utilisations(classeB, bit), 0u);
    }
    // A class's calendar change looks for the calendar of rank 1, not for the first one created.
    TNetCalendrier& calendriers = *TableCalendrier(Base());
    if (const std::uint32_t ancien = calendriers.NumeroDeCalendrierParRang(1)) {
        TArticleCalendrier a{};
        ASSERT_TRUE(calendriers.LireArticleCalendrier(ancien, a));
        a.Rang = 99;
        ASSERT_TRUE(calendriers.Handle()->XiModifierNumero(ancien, &a));
    }
    std::uint32_t rang1 = 0;
    for (const std::uint32_t rang : {5u, 1u}) {
        TArticleCalendrier c{};
        c.Libelle = TypeChaineCourte25(QStringLiteral("Calendrier %1").arg(rang));
        c.ModeleCalendrier = 3;
        c.Rang = rang;
        ASSERT_EQ(calendriers.CreerArticle(c, rang1), nullptr);
    }
    ASSERT_TRUE(ServicesParcoursClasses().CalendrierDeRang1);
    EXPECT_EQ(ServicesParcoursClasses().CalendrierDeRang1(Base()), rang1);
}

} // namespace cas_UtilisationsClasseTest
