#include "io/description/CorrespondanceAbstraite.h"

#include "core/Resultat.h"
#include "model/ecole/WinRessource.h"

#include <gtest/gtest.h>

namespace cas_CorrespondanceAbstraiteTest {

EnsembleCardinal EnsembleDe(std::initializer_list<std::uint32_t> v) {
    EnsembleCardinal e;
    e.AjouterValeurs(v);
    return e;
}

std::vector<std::uint32_t> Valeurs(const EnsembleCardinal& e) {
    std::vector<std::uint32_t> r;
    for (int i = 0; i < e.Nombre(); ++i)
        r.push_back(e.Element(i));
    return r;
}

TEST(NotationEnsembles, SetsAreWrittenAsRunsAndReadBack) {
    struct Cas {
        std::vector<std::uint32_t> Ensemble;
        const char* Texte;
    };
    const Cas cas[] = {
        {{}, ""},
        {{5}, "5"},
        {{1, 2}, "1..2"},
        {{1, 2, 3, 7, 9, 10}, "1..3,7,9..10"},
        {{0, 4294967295u}, "0,4294967295"},
    };
    for (const Cas& c : cas) {
        EnsembleCardinal e;
        e.AjouterValeurs(c.Ensemble);
        EXPECT_EQ(EnsembleEnTexte(e), QString::fromLatin1(c.Texte));
        EXPECT_EQ(Valeurs(EnsembleDepuisTexte(QString::fromLatin1(c.Texte))), c.Ensemble) << c.Texte;
    }
}

TEST(NotationEnsembles, ReadingFollowsTheScanRules) {
    struct Cas {
        const char* Texte;
        std::vector<std::uint32_t> Ensemble;
    };
    const Cas cas[] = {
        {"5,1", {1, 5}},          {"3..1", {}},    {"1,,2", {0, 1, 2}}, {"4..", {}},
        {"1..3,5", {1, 2, 3, 5}}, {" 7 ; x", {7}},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(Valeurs(EnsembleDepuisTexte(QString::fromLatin1(c.Texte))), c.Ensemble) << c.Texte;
}

TEST(NotationEnsembles, HostileTextsAreRefusedInsteadOfOverflowingOrGrowingWithoutBound) {
    EXPECT_THROW(EnsembleDepuisTexte(QStringLiteral("99999999999")), EResultat);
    EXPECT_THROW(EnsembleDepuisTexte(QStringLiteral("0..4000000000")), EResultat);
    TEnsemblesCardinal a;
    EXPECT_THROW(EnsemblesDepuisTexte(QStringLiteral("(4000000000; 1)"), a), EResultat);
}

TEST(NotationEnsembles, ArraysGroupTheIndicesThatShareASet) {
    TEnsemblesCardinal a = {EnsembleCardinal(), EnsembleDe({2, 3}), EnsembleDe({2, 3}), EnsembleDe({7})};
    EXPECT_EQ(EnsemblesEnTexte(a), QStringLiteral("(1..2; 2..3), (3; 7)"));
    EXPECT_EQ(EnsemblesEnTexte(TEnsemblesCardinal(3)), QString());

    TEnsemblesCardinal lu;
    EnsemblesDepuisTexte(QStringLiteral("(0..1; 2..4), (3; 7)"), lu);
    ASSERT_EQ(lu.size(), 4u);
    EXPECT_EQ(Valeurs(lu[0]), (std::vector<std::uint32_t>{2, 3, 4}));
    EXPECT_EQ(Valeurs(lu[1]), (std::vector<std::uint32_t>{2, 3, 4}));
    EXPECT_EQ(lu[2].Nombre(), 0);
    EXPECT_EQ(Valeurs(lu[3]), (std::vector<std::uint32_t>{7}));
    // Values read are added to what the array held.
    EnsemblesDepuisTexte(QStringLiteral("(3; 8)"), lu);
    EXPECT_EQ(Valeurs(lu[3]), (std::vector<std::uint32_t>{7, 8}));
}

TEST(NotationEnsembles, PermutationsImagesAndCompositions) {
    EXPECT_TRUE(Permutation(0, false).empty());
    EXPECT_EQ(Permutation(1, false), std::vector<std::uint32_t>{0});
    EXPECT_EQ(Permutation(4, true), (std::vector<std::uint32_t>{0, 1, 2, 3}));
    std::vector<std::uint32_t> p = Permutation(50, false);
    std::sort(p.begin(), p.end());
    EXPECT_EQ(p, Permutation(50, true));

    MappingCardinalCardinal premier, second, r;
    premier.Affecter(1, 10);
    premier.Affecter(2, 20);
    premier.Affecter(3, 99);
    second.Affecter(10, 100);
    second.Affecter(20, 200);
    ComposerCorrespondances(premier, second, r);
    EXPECT_EQ(r.Valeur(1), 100u);
    EXPECT_EQ(r.Valeur(2), 200u);
    EXPECT_EQ(r.Valeur(3), 0u);
    EXPECT_EQ(Valeurs(ImageEnsemble(premier, EnsembleDe({1, 2, 5}))),
              (std::vector<std::uint32_t>{0, 10, 20}));
}

TEST(NotationEnsembles, ValueTextsOfTheDescription) {
    EXPECT_EQ(JoursEnTexte({true, true, false, true, true, true, false}), QStringLiteral("0..1,3..5"));
    EXPECT_EQ(JoursDepuisTexte(QStringLiteral("0..1,3..5,9")),
              (std::array<bool, 7>{true, true, false, true, true, true, false}));
    EXPECT_EQ(OctetEnTexte(0x83), QStringLiteral("0..1,7"));
    EXPECT_EQ(OctetDepuisTexte(QStringLiteral("0..1,7")), 0x83);
    EXPECT_EQ(ModeleCalendrierDeNom(NomModeleCalendrier(1)), 1);
    EXPECT_EQ(ModeleCalendrierDeNom(QStringLiteral("autre")), 3);
    const std::pair<const char*, int> alternances[] = {{"A", 0}, {"B", 1}, {"AB", 2},
                                                       {"", 2},  {"Q", 3}, {"X", 2}};
    for (const auto& [nom, valeur] : alternances)
        EXPECT_EQ(AlternanceDeNom(QString::fromLatin1(nom)), valeur) << nom;
    EXPECT_EQ(GenreRessourceDeNom(QStringLiteral("GroupeSalle")),
              GenreRessourceDeNom(QStringLiteral("Salle")));
    EXPECT_TRUE(EstGenreRessource(QStringLiteral("GroupeSalle")));
    EXPECT_FALSE(EstGenreRessource(QStringLiteral("professeur")));
    EXPECT_FALSE(GenreConnu(QStringLiteral("A"), {}));
}

} // namespace cas_CorrespondanceAbstraiteTest
