// The priorities of teachers and classes for a room group, following the courses that ask for it.
#include "BaseCoursRessourcesTest.h"

#include "database/RegistreDependants.h"
#include "model/ressources/OrdresZEF_Salle.h"
#include "model/ressources/WinPrioriteRessourceGroupeDeSalles.h"
#include "model/ressources/WinSalle.h"

namespace cas_PrioritesGroupesDeSallesTest {

using testcoursressources::Cla;
using testcoursressources::Par;
using testcoursressources::Prof;
using testcoursressources::Sal;

class PrioritesGroupes : public testcoursressources::EcoleCoursRessources {
protected:
    TNetPrioriteRessourceGroupeDeSalles& Priorites() { return *TablePrioriteRessourceGroupeDeSalles(Base()); }
    std::uint32_t Groupe() {
        TNetSalle& salles = *TableSalle(Base());
        TArticleSalle a = salles.Article(salle);
        a.NombreDOccurences = 3;
        EXPECT_EQ(salles.ModifierArticle(salle, a), nullptr);
        return salle;
    }
    std::uint32_t Priorite(TypeGenreRessource genre, std::uint32_t ressource) {
        const std::uint32_t n = Priorites().NumeroPriorite(salle, genre, ressource);
        return n != 0 ? Priorites().Article(n).Priorite : 0;
    }
    std::uint32_t NouveauProf(const QString& nom) { return CreerProfesseur(nom, 1); }
};

TEST_F(PrioritesGroupes, LesUtilisateursGardentLeurOrdreEtLesNouveauxSuivent) {
    const std::uint32_t g = Groupe();
    const std::uint32_t k1 = CreerCours();
    Lier(k1, Prof, martin);
    Lier(k1, Cla, classeA);
    Lier(k1, Sal, g);
    const std::uint32_t k2 = CreerCours();
    Lier(k2, Prof, durand);
    Lier(k2, Par, partieA1); // counts as its class
    Lier(k2, Sal, g);
    MettreAJourPrioritesGroupeDeSalles(Base(), g, MasqueDomaine);
    EXPECT_EQ(Priorite(Prof, martin), 1u);
    EXPECT_EQ(Priorite(Prof, durand), 2u);
    EXPECT_EQ(Priorite(Cla, classeA), 1u);
    EXPECT_EQ(Priorites().Nombre(), 3u);

    // Swap the teachers' order by hand: a newcomer goes after them, the order stays.
    auto echange = [&](std::uint32_t prof, std::uint32_t p) {
        auto o = OrdresPrioriteRessourceGroupeDeSalles(Priorites())
                     .Modifier(&TArticlePrioriteRessourceGroupeDeSalles::Priorite, p, ModeFaire);
        o->SetArticle(Priorites().NumeroPriorite(g, Prof, prof));
        ASSERT_EQ(o->Executer(), nullptr);
    };
    echange(martin, 2);
    echange(durand, 1);
    const std::uint32_t dupont = NouveauProf(QStringLiteral("DUPONT"));
    const std::uint32_t k3 = CreerCours();
    Lier(k3, Prof, dupont);
    Lier(k3, Sal, g);
    MettreAJourPrioritesGroupeDeSalles(Base(), g, MasqueDomaine);
    EXPECT_EQ(Priorite(Prof, durand), 1u);
    EXPECT_EQ(Priorite(Prof, martin), 2u);
    EXPECT_EQ(Priorite(Prof, dupont), 3u);

    // Durand stops using the group: the others close up.
    TCardinalDynArray liste;
    Relations().ParcourirRelationsDeCours(k2, [&](std::uint32_t n, const TArticleRelationCoursRessource&) {
        liste.push_back(n);
        return false;
    });
    for (const std::uint32_t n : liste)
        ASSERT_EQ(Relations().SupprimerArticle(n), nullptr);
    MettreAJourPrioritesGroupeDeSalles(Base(), g, MasqueDomaine);
    EXPECT_EQ(Priorite(Prof, durand), 0u);
    EXPECT_EQ(Priorite(Prof, martin), 1u);
    EXPECT_EQ(Priorite(Prof, dupont), 2u);

    const auto code = [](const IResultat& r) {
        const auto c = std::dynamic_pointer_cast<TResultatParCode>(r);
        return c ? c->GetCode() : 0;
    };
    EXPECT_EQ(code(OrdreCreerPrioriteRessourceGroupeDeSalles(Priorites(), g, martin, Prof, 9, ModeFaire)
                       ->Executer()),
              CodeArticleExistant);
    EXPECT_EQ(
        std::dynamic_pointer_cast<TResultatParCode>(
            OrdreCreerPrioriteRessourceGroupeDeSalles(Priorites(), g, 999, Prof, 9, ModeFaire)->Executer())
            ->GetCode(),
        CodeRessourceDePrioriteInexistante);

    // A deleted teacher takes his priority; a group that becomes a single room loses all of them.
    TOrdreModifierSalle simple(*TableSalle(Base()), ModificationNombreDOccurencesSalle(1), ModeFaire);
    simple.SetArticle(g);
    for (const std::uint32_t n : std::vector<std::uint32_t>{k1, k3}) {
        TCardinalDynArray rs;
        Relations().ParcourirRelationsDeCours(n,
                                              [&](std::uint32_t r, const TArticleRelationCoursRessource& a) {
                                                  if (a.GenreRessource == Sal) rs.push_back(r);
                                                  return false;
                                              });
        for (const std::uint32_t r : rs)
            ASSERT_EQ(Relations().SupprimerArticle(r), nullptr);
    }
    EXPECT_EQ(simple.Executer(), nullptr);
    EXPECT_EQ(Priorites().Nombre(), 0u);
    EXPECT_TRUE(ReferencesOrphelines(Base()).empty());
}

TEST_F(PrioritesGroupes, UnGroupeOuUneRessourceSupprimesEmportentLeursPriorites) {
    const std::uint32_t g = Groupe();
    ASSERT_EQ(
        OrdreCreerPrioriteRessourceGroupeDeSalles(Priorites(), g, martin, Prof, 1, ModeFaire)->Executer(),
        nullptr);
    ASSERT_EQ(
        OrdreCreerPrioriteRessourceGroupeDeSalles(Priorites(), g, classeA, Cla, 1, ModeFaire)->Executer(),
        nullptr);
    TOrdreSupprimerClasse suppressionClasse(*HandlesClasse[0], true, false, ModeFaire);
    suppressionClasse.SetArticle(classeA);
    ASSERT_EQ(suppressionClasse.Executer(), nullptr);
    EXPECT_EQ(Priorites().Nombre(), 1u);
    TOrdreSupprimerSalle suppression(*TableSalle(Base()), false, ModeFaire);
    suppression.SetArticle(g);
    ASSERT_EQ(suppression.Executer(), nullptr);
    EXPECT_EQ(Priorites().Nombre(), 0u);
    EXPECT_TRUE(ReferencesOrphelines(Base()).empty());
}

} // namespace cas_PrioritesGroupesDeSallesTest
