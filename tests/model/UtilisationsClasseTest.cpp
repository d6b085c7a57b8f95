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

// A class leaving its calendar for none: its availability of weeks 3 to 10 is touched, a class without
// availabilities is not.
TEST_F(UtilisationsClasse, LesDisponibilitesToucheesParUnChangementDeCalendrier) {
    // Weeks A the odd ones, weeks B the even ones.
    TypeInfosBase& infos = InfosBaseDeSlot(0);
    infos.DomainesFrequences[1] = TDomaine{};
    infos.DomainesFrequences[2] = TDomaine{};
    for (int s = 1; s <= 44; ++s)
        TDomaine::Inclure(infos.DomainesFrequences[std::size_t(s % 2 == 1 ? 1 : 2)], s);
    TNetCalendrier& calendriers = *TableCalendrier(Base());
    TArticleCalendrier c{};
    c.Libelle = TypeChaineCourte25(QStringLiteral("Trimestres"));
    c.ModeleCalendrier = 3;
    c.Rang = 7;
    std::uint32_t calendrier = 0;
    ASSERT_EQ(calendriers.CreerArticle(c, calendrier), nullptr);
    TNetClasse& classes = *ClassesBaseCourante();
    for (const std::uint32_t classe : {classeA, classeB}) {
        TArticleClasse a{};
        ASSERT_TRUE(classes.LireArticle(classe, a));
        a.Calendrier = calendrier;
        ASSERT_TRUE(classes.Handle()->XiModifierNumero(classe, &a));
    }
    TArticleDisponibilite d{};
    d.GenreArticle = TypeGenreArticleDispo::GA_Classe;
    d.NumeroArticle = classeA;
    d.PlaceFin = 1;
    d.DomaineDisponibilite = Semaines(3, 10);
    std::uint32_t n = 0;
    ASSERT_EQ(TableDisponibilite(Base())->CreerArticle(d, n), nullptr);
    struct Cas {
        std::uint32_t classe;
        bool touchees;
    };
    for (const Cas& k : {Cas{classeA, true}, Cas{classeB, false}}) {
        EXPECT_EQ(ServicesParcoursClasses().DisponibilitesDependent(Base(), k.classe, 0), k.touchees) << k.classe;
    }
}

} // namespace cas_UtilisationsClasseTest
