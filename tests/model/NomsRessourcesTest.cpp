// The names of resources as displays show them, fitted to a width; a course's resource list; the move
// of the displays' selection onto a resource; and the association of small-number sets.
#include "model/cours/NomsRessources.h"
#include "core/AssociationCardinalSet.h"
#include "model/cours/RequetesRelationCoursRessource.h"
#include "model/ressources/OrdresZEF_Salle.h"
#include "model/ressources/WinPartieDeClasse.h"
#include "model/ressources/WinSalle.h"

#include "BaseCoursRessourcesTest.h"

#include <set>

namespace cas_NomsRessourcesTest {

using namespace testcoursressources;

// One pixel per character.
class SurfaceFixe : public ISurfaceTexte {
public:
    int LargeurTexte(const QString& Texte) const override { return int(Texte.size()); }
};

// A display kind whose elements pack the two pairs into one number.
class GenreAffichageTest : public IGenreAffichage {
public:
    TTableauIndices selection, seconde;
    TTableauIndices& Selection() override { return selection; }
    TTableauIndices& SecondeSelection() override { return seconde; }
    bool EncoderElement(std::uint32_t Ressource, TypeGenreRessource Genre, std::uint32_t Liee,
                        TypeGenreRessource GenreLiee, std::uint32_t& Element) override {
        Element = Ressource << 20 | std::uint32_t(Genre) << 16 | Liee << 4 | std::uint32_t(GenreLiee);
        return true;
    }
    bool DecomposerElementAffiche(std::uint32_t Element, TRessourceSelectionnee& Premiere,
                                  TRessourceSelectionnee& Seconde) override {
        Premiere = {TypeGenreRessource((Element >> 16) & 0xF), Element >> 20};
        Seconde = {TypeGenreRessource(Element & 0xF), (Element >> 4) & 0xFFF};
        return true;
    }
};

class NomsRessources : public EcoleCoursRessources {
protected:
    void TearDown() override {
        GenresAffichage() = {};
        GenreAffichageCourant() = {};
        GroupeDeTravailCourant() = {};
        ModeNomPartie() = 0;
        GenreRessourceSelectionne() = TypeGenreRessource::Professeur;
        DerniereRessourceSelectionnee() = {};
        EcoleCoursRessources::TearDown();
    }
    // The resource list of a course, its resources made current one by one.
    QString ListeDuCours(std::uint32_t cours, bool court, std::uint8_t& genres) {
        EXPECT_TRUE(Cours().Handle()->XiLire(cours));
        QString liste;
        std::vector<std::pair<TypeGenreRessource, std::uint32_t>> ressources;
        for (std::uint32_t n : Relations().TousLesNumeros()) {
            const TArticleRelationCoursRessource r = Relations().Article(n);
            if (r.Cours == cours && (ressources.empty() || ressources.back() != std::pair{r.GenreRessource, r.Composante}))
                ressources.push_back({r.GenreRessource, r.Composante});
        }
        for (auto [genre, numero] : ressources) {
            EXPECT_TRUE(HandleDeRessource(genre)->Handle()->XiLire(numero));
            AjouterRessourceAListe(genre, court, MasqueDomaine, liste, genres);
        }
        return liste;
    }
    static QString Nom(TypeGenreRessource genre, std::uint32_t numero) {
        QString s;
        LibelleDeRessource(genre, numero, 0, 2, s);
        return s;
    }
};

TEST_F(NomsRessources, ListeDesRessourcesDUnCours) {
    const std::uint32_t c = CreerCours();
    Lier(c, Prof, martin);
    Lier(c, Grp, groupe);
    Lier(c, Par, partieA1);
    std::uint8_t genres = 0;
    const QString longue = ListeDuCours(c, false, genres);
    ASSERT_TRUE(HandleDeRessource(Par)->Handle()->XiLire(partieA1));
    QString partie;
    NomPartieDeClasseCourante(0, partie);
    EXPECT_EQ(longue, Nom(Prof, martin) + QStringLiteral(", [LV2], <") + partie + QStringLiteral(">"));
    EXPECT_EQ(genres, std::uint8_t(1u << 0 | 1u << 1 | 1u << 3));
    // The same list from the walk over the course's resources.
    TDonneesListeRessources donnees;
    auto liste = [](TVisiteRessourceDuCours& v) { return TraitementAjouterRessourceAListe(v); };
    ParcourirRessourcesDuCours(c, liste, &donnees, {}, MasqueDomaine);
    EXPECT_EQ(donnees.Liste, longue);
    TTableauIndices ressources;
    auto relation = [](TVisiteRessourceDuCours& v) { return TraitementAjouterRessourceDeRelation(v); };
    ParcourirRessourcesDuCours(c, relation, &ressources, {}, MasqueDomaine);
    EXPECT_EQ(ressources.Nombre(), std::set<std::uint32_t>({martin, groupe, partieA1}).size());
    for (std::uint32_t n : {martin, groupe, partieA1})
        EXPECT_TRUE(ressources.Contient(n));
    genres = 0;
    EXPECT_EQ(ListeDuCours(c, true, genres),
              Nom(Prof, martin) + QStringLiteral(", LV2, ") + Nom(Par, partieA1));

    // A teacher who may take part twice and does so in one week.
    const std::uint32_t deuxFois = CreerCours();
    Lier(deuxFois, Prof, durand);
    Lier(deuxFois, Prof, durand);
    EXPECT_EQ(ListeDuCours(deuxFois, true, genres), Nom(Prof, durand) + QStringLiteral(" (2)"));
    const std::uint32_t uneFois = CreerCours();
    Lier(uneFois, Prof, durand);
    EXPECT_EQ(ListeDuCours(uneFois, true, genres), Nom(Prof, durand));

    ASSERT_TRUE(Relations().Handle()->XiLire(Lier(uneFois, Sal, salle)));
    TTableauIndices ensemble;
    AjouterRessourceDeRelationCourante(ensemble);
    EXPECT_TRUE(ensemble.Contient(salle));
}

TEST_F(NomsRessources, NomsDecalesEtAjustesALaLargeur) {
    TOrdreCreerSalle creation(*TableSalle(Base()), QStringLiteral("SALLE-MUSIQUE"), ModeFaire);
    ASSERT_EQ(creation.Executer(), nullptr);
    const std::uint32_t musique = creation.GetArticleCree();
    const SurfaceFixe surface;
    QString texte;
    TexteRessourceAjuste(Sal, musique, &surface, texte, QString(), false, 0, 6);
    EXPECT_EQ(texte, QStringLiteral("SA..."));
    EXPECT_LT(surface.LargeurTexte(texte), 6);
    TexteRessourceAjuste(Sal, musique, &surface, texte, QStringLiteral("!"), false, 0, 100);
    EXPECT_EQ(texte, QStringLiteral("SALLE-MUSIQUE!"));
    TexteRessourceAjuste(Sal, musique, &surface, texte, QString(), false, 0, 0);
    EXPECT_TRUE(texte.isEmpty());
    TexteRessourceAjuste(Sal, musique, &surface, texte, QString(), false, 0, 3);
    EXPECT_EQ(texte, QStringLiteral("SALLE-MUSIQUE")) << "nothing would be left: unchanged";
    TexteRessourceAjuste(Sal, 9999, &surface, texte, QString(), false, 0, 100);
    EXPECT_TRUE(texte.isEmpty());

    // Classes and parts are shifted by six blanks, unless their kind holds the selection.
    TexteRessource(Cla, classeA, 0, texte, true);
    EXPECT_EQ(texte, QStringLiteral("      6A"));
    GenreRessourceSelectionne() = Cla;
    TexteRessource(Cla, classeA, 0, texte, true);
    EXPECT_EQ(texte, QStringLiteral("6A"));
    TexteRessource(Sal, musique, 0, texte, true);
    EXPECT_EQ(texte, QStringLiteral("SALLE-MUSIQUE"));
    // A class part steps its naming down (1 -> 2 -> 0) before its text is cut.
    ASSERT_TRUE(HandleDeRessource(Par)->Handle()->XiLire(partieA1));
    QString nom3, nom2, nom0;
    NomPartieDeClasseCourante(3, nom3);
    NomPartieDeClasseCourante(2, nom2);
    NomPartieDeClasseCourante(0, nom0);
    ASSERT_GT(nom3.size(), nom2.size());
    ASSERT_GT(nom2.size(), nom0.size());
    ModeNomPartie() = 1;
    GenreRessourceSelectionne() = Prof;
    TexteRessourceAjuste(Par, partieA1, &surface, texte, QString(), false, 0, 100);
    EXPECT_EQ(texte, nom3);
    TexteRessourceAjuste(Par, partieA1, &surface, texte, QString(), false, 0, int(nom2.size()) + 1);
    EXPECT_EQ(texte, nom2);
    TexteRessourceAjuste(Par, partieA1, &surface, texte, QString(), false, 0, int(nom0.size()) + 1);
    EXPECT_EQ(texte, nom0);
    ModeNomPartie() = 0;

    // A group alone in the class councils' work group, without its suffix.
    GroupeDeTravailCourant() = [] { return GroupeDeTravailConseils; };
    TexteRessourceAjuste(Grp, groupe, &surface, texte, QStringLiteral(" (suffixe)"), false, 0, 100);
    EXPECT_EQ(texte, QStringLiteral("LV2"));
}

TEST_F(NomsRessources, SelectionParRessource) {
    auto profs = std::make_shared<GenreAffichageTest>();
    auto classes = std::make_shared<GenreAffichageTest>();
    auto groupes = std::make_shared<GenreAffichageTest>();
    GenresAffichage()[2] = profs;
    GenresAffichage()[3] = classes;
    GenresAffichage()[5] = groupes;
    EXPECT_TRUE(EstGenreAffichageRessource(2));
    EXPECT_FALSE(EstGenreAffichageRessource(4));

    // Empty selection: false, outputs unchanged.
    GenreAffichageCourant() = [] { return 3; };
    TypeGenreRessource genre = Sal;
    std::uint32_t numero = 77;
    EXPECT_FALSE(PremiereRessourceSelectionnee(genre, numero));
    EXPECT_EQ(genre, Sal);
    EXPECT_EQ(numero, 77u);

    // A class part while groups hold the selection: its group's display selects (group, part).
    GenreRessourceSelectionne() = Grp;
    SelectionnerRessource(Par, partieA1);
    EXPECT_EQ(DerniereRessourceSelectionnee().Numero, partieA1);
    EXPECT_EQ(GenreRessourceSelectionne(), Grp);
    EXPECT_EQ(groupes->selection.Nombre(), 1u);
    EXPECT_EQ(groupes->seconde.Nombre(), 1u);
    EXPECT_TRUE(EstRessourceSelectionnee(5, Par, partieA1));
    EXPECT_EQ(classes->selection.Nombre(), 0u);

    // Otherwise the classes' display selects (its class, part).
    GenreRessourceSelectionne() = Prof;
    SelectionnerRessource(Par, partieA2);
    EXPECT_EQ(GenreRessourceSelectionne(), Cla);
    EXPECT_TRUE(EstRessourceSelectionnee(3, Par, partieA2));
    ASSERT_TRUE(PremiereRessourceSelectionnee(genre, numero));
    EXPECT_EQ(genre, Par);
    EXPECT_EQ(numero, partieA2);
    TRessourceSelectionnee premiere, seconde;
    ASSERT_TRUE(classes->DecomposerElementAffiche(classes->selection.Element(1), premiere, seconde));
    EXPECT_EQ(premiere.Numero, classeA);

    // Any other kind: its own display, selection replaced.
    SelectionnerRessource(Prof, martin);
    SelectionnerRessource(Prof, durand);
    EXPECT_EQ(GenreRessourceSelectionne(), Prof);
    EXPECT_EQ(profs->selection.Nombre(), 1u);
    EXPECT_TRUE(EstRessourceSelectionnee(2, Prof, durand));
    EXPECT_FALSE(EstRessourceSelectionnee(2, Prof, martin));
    SelectionnerRessource(Sal, salle); // no display registered for rooms: only the module state moves
    EXPECT_EQ(GenreRessourceSelectionne(), Sal);
}

TEST(AssociationCardinalSet, EnsemblesDePetitsNombres) {
    TAssociationCardinalSet a;
    a.AjouterEnsemble(7, TEnsembleOctets{});
    EXPECT_EQ(a.Nombre(), 0) << "the empty set is never stored";
    a.AjouterEnsemble(7, {1, 200});
    a.AjouterEnsemble(7, {3});
    a.AjouterEnsemble(0xFFFFFFFFu, {0});
    EXPECT_EQ(a.Element(7), (TEnsembleOctets{1, 3, 200}));
    EXPECT_EQ(a.Cle(0), 7u);
    EXPECT_EQ(a.Cle(1), 0xFFFFFFFFu) << "keys compare unsigned";
    a.Affecter(7, TEnsembleOctets{});
    EXPECT_FALSE(a.Existe(7));

    // Value order: at the first number only one set holds, that set comes first.
    EXPECT_EQ(TOrdre<TEnsembleOctets>::Comparer({0, 5}, {1}), -1);
    EXPECT_EQ(TOrdre<TEnsembleOctets>::Comparer({2}, {1, 9}), 1);
    EXPECT_EQ(TOrdre<TEnsembleOctets>::Comparer({1, 9}, {1}), -1);
    EXPECT_EQ(TOrdre<TEnsembleOctets>::Comparer({4, 255}, {4, 255}), 0);
}

} // namespace cas_NomsRessourcesTest
