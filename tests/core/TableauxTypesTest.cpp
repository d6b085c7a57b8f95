#include "core/TableauxTypes.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace cas_TableauxTypesTest {

using Cardinaux = TArrayOf<TMethodesCardinal>;

std::vector<quint32> Valeurs(const Cardinaux& t) {
    return t.VersTableau();
}

// Counts its destructions; optionally orders itself with an answer beyond -1..1.
struct Element : TObjetSerialisable, IComparable {
    static inline int detruits = 0;
    int cle = 0;
    explicit Element(int c = 0) : cle(c) {}
    ~Element() override { ++detruits; }
    void Ecrire(TCustomFormatter&) const override {}
    void Lire(TCustomFormatter&) override {}
    int CompareTo(const TObjetSerialisable* autre, int mode) const override {
        const int d = (cle - static_cast<const Element*>(autre)->cle) * 1000;
        return mode == 1 ? -d : d;
    }
};

// An order that answers magnitudes rather than -1, 0 or 1.
struct MethodesEcart : TMethodesInteger {
    static int Comparer(const Type& A, const Type& B, TParamComparaison, int) { return (A - B) * 3; }
};

TEST(TableauxTypes, NewArraySettings) {
    Cardinaux t;
    EXPECT_EQ(t.GetTaille(), 0);
    EXPECT_EQ(t.IncrementTaille(), 100);
    EXPECT_TRUE(t.Trie());
    EXPECT_TRUE(t.DoublonsAutorises());
    EXPECT_FALSE(t.ToujoursTrie());
    EXPECT_FALSE(t.LibererElements());
    EXPECT_EQ(t.ModeComparaison(), 0);
    t.Ajouter(5);
    EXPECT_EQ(t.GetTaille(), 100);
    EXPECT_FALSE(t.Trie());
}

TEST(TableauxTypes, SortedInsertionAndDuplicates) {
    Cardinaux t;
    t.SetToujoursTrie(true);
    for (quint32 v : {5u, 1u, 9u, 5u})
        t.Ajouter(v);
    EXPECT_EQ(Valeurs(t), (std::vector<quint32>{1, 5, 5, 9}));
    // Inserted before the equal values.
    EXPECT_EQ(t.Ajouter(5), 1);

    Cardinaux sansDoublons;
    sansDoublons.SetDoublonsAutorises(false);
    EXPECT_TRUE(sansDoublons.ToujoursTrie());
    EXPECT_FALSE(sansDoublons.DoublonsAutorises());
    sansDoublons.AjouterValeurs({30, 10, 20});
    // An existing value answers its index and is not added.
    EXPECT_EQ(sansDoublons.Ajouter(20), 1);
    EXPECT_EQ(sansDoublons.Nombre(), 3);
    // Unsigned order.
    EXPECT_EQ(sansDoublons.Ajouter(0xFFFFFFFFu), 3);

    // Positional writes are refused in an always-sorted array.
    EXPECT_FALSE(sansDoublons.Inserer(1, 0));
    sansDoublons.SetElement(0, 99);
    sansDoublons.Echanger(0, 1);
    EXPECT_EQ(Valeurs(sansDoublons), (std::vector<quint32>{10, 20, 30, 0xFFFFFFFFu}));
}

TEST(TableauxTypes, RefusingDuplicatesKeepsTheFlagWhileSomeRemain) {
    Cardinaux t;
    t.AffecterValeurs({3, 1, 3});
    t.SetDoublonsAutorises(false);
    EXPECT_TRUE(t.ToujoursTrie());
    EXPECT_TRUE(t.DoublonsAutorises());
    EXPECT_EQ(Valeurs(t), (std::vector<quint32>{1, 3, 3}));

    Cardinaux u;
    u.AffecterValeurs({3, 1, 2});
    u.SetDoublonsAutorises(false);
    EXPECT_FALSE(u.DoublonsAutorises());
}

TEST(TableauxTypes, SortingModesAndDuplicateDetection) {
    Cardinaux t;
    t.AffecterValeurs({4, 8, 1, 9, 2});
    EXPECT_FALSE(t.Trie());
    t.SetModeComparaison(1);
    t.SetToujoursTrie(true);
    EXPECT_EQ(Valeurs(t), (std::vector<quint32>{9, 8, 4, 2, 1}));
    t.Ajouter(5);
    EXPECT_EQ(Valeurs(t), (std::vector<quint32>{9, 8, 5, 4, 2, 1}));
    t.SetModeComparaison(0); // always sorted: sorts again
    EXPECT_EQ(Valeurs(t), (std::vector<quint32>{1, 2, 4, 5, 8, 9}));

    Cardinaux d;
    d.AffecterValeurs({2, 7, 2});
    d.SetDoublonsAutorises(false);
    d.SetDoublonsAutorises(true);
    d.SetToujoursTrie(false);
    d.AffecterValeurs({2, 7, 2});
    d.SetToujoursTrie(false);
    d.Trier(0, nullptr);
    EXPECT_TRUE(d.DoublonsAutorises());
    EXPECT_TRUE(d.ContientDoublons(0, nullptr));
    EXPECT_EQ(Valeurs(d), (std::vector<quint32>{2, 2, 7}));

    // A large shuffled array sorts fully.
    Cardinaux grand;
    std::vector<quint32> v;
    for (quint32 i = 0; i < 2000; ++i)
        v.push_back((i * 7919u) % 2003u);
    grand.AffecterValeurs(v);
    grand.Trier(0, nullptr);
    std::sort(v.begin(), v.end());
    EXPECT_EQ(grand.VersTableau(), v);
}

TEST(TableauxTypes, KindOrdersApply) {
    TArrayOf<TMethodesString> textes;
    textes.SetToujoursTrie(true);
    textes.SetDoublonsAutorises(false);
    for (const char* t : {"banane", "Abricot", "cerise"})
        textes.Ajouter(QString::fromUtf8(t));
    EXPECT_EQ(textes.Ajouter("ABRICOT"), 0); // case-insensitive duplicate
    EXPECT_EQ(textes.VersTableau(), (std::vector<QString>{"Abricot", "banane", "cerise"}));

    TArrayOfDuree durees;
    durees.SetModeComparaison(1); // durations always ascend
    durees.SetToujoursTrie(true);
    durees.AjouterValeurs({TypeDuree(2), TypeDuree(1), TypeDuree(3)});
    EXPECT_EQ(durees.Element(0).Valeur, 1);
    EXPECT_TRUE(durees.Contient(TypeDuree(2 + 1e-13)));
}

TEST(TableauxTypes, OrderAnsweringMagnitudesStillSortsAndSearches) {
    TArrayOf<MethodesEcart> t;
    t.AffecterValeurs({50, 10, 40, 20, 30, 10});
    t.Trier(0, nullptr);
    EXPECT_TRUE(t.Trie());
    EXPECT_EQ(t.VersTableau(), (std::vector<qint32>{10, 10, 20, 30, 40, 50}));
    int index = -1;
    EXPECT_TRUE(t.Chercher(40, index));
    EXPECT_EQ(index, 4);
    EXPECT_FALSE(t.Chercher(35, index));
    EXPECT_EQ(index, 4);

    Element::detruits = 0;
    {
        TArrayOfObject objets;
        objets.SetLibererElements(true);
        for (int c : {3, 1, 2})
            objets.Ajouter(new Element(c));
        objets.SetToujoursTrie(true);
        ASSERT_EQ(objets.Nombre(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(static_cast<Element*>(objets.Element(i))->cle, i + 1);
    }
    EXPECT_EQ(Element::detruits, 3);
}

TEST(TableauxTypes, SearchesBothWays) {
    Cardinaux t;
    t.AffecterValeurs({1, 3, 3, 3, 7});
    t.Trier(0, nullptr);
    int index = -1;
    EXPECT_TRUE(t.Chercher(3, index, 0, true));
    EXPECT_EQ(index, 1);
    EXPECT_TRUE(t.Chercher(3, index, 4, false));
    EXPECT_EQ(index, 3);
    EXPECT_FALSE(t.Chercher(5, index, 0, true));
    EXPECT_EQ(index, 4); // insertion place
    EXPECT_FALSE(t.Chercher(3, index, 5, true));
    EXPECT_EQ(index, 5);

    // Other criteria than the array's: linear scan.
    EXPECT_TRUE(t.ChercherAvecCriteres(7, 1, nullptr, index, 0, true));
    EXPECT_EQ(index, 4);
    EXPECT_FALSE(t.ChercherAvecCriteres(5, 1, nullptr, index, 4, false));
    EXPECT_EQ(index, -1);

    EXPECT_EQ(t.Element(-1), 0u);
    EXPECT_EQ(t.Element(5), 0u);
    EXPECT_TRUE(t.EstElementVide(5));
    EXPECT_FALSE(t.EstElementVide(0));

    Cardinaux vide, tout;
    tout.AffecterValeurs({7, 3, 1});
    EXPECT_FALSE(vide.EstInclusDans(tout));
    EXPECT_TRUE(tout.EstInclusDans(t));
    t.SetToujoursTrie(true);
    t.Ajouter(9);
    EXPECT_FALSE(t.EstInclusDans(tout));

    // Replacing the content of an always-sorted array keeps it sorted.
    t.AffecterValeurs({8, 2, 5});
    EXPECT_TRUE(t.Trie());
    EXPECT_EQ(Valeurs(t), (std::vector<quint32>{2, 5, 8}));
    t.Ajouter(4);
    EXPECT_EQ(Valeurs(t), (std::vector<quint32>{2, 4, 5, 8}));
}

TEST(TableauxTypes, MoveKeepsTheElement) {
    Element::detruits = 0;
    {
        TArrayOfObject objets;
        objets.SetLibererElements(true);
        for (int c : {1, 2, 3})
            objets.Ajouter(new Element(c));
        objets.Deplacer(0, 2);
        EXPECT_EQ(Element::detruits, 0);
        EXPECT_EQ(static_cast<Element*>(objets.Element(2))->cle, 1);
        EXPECT_EQ(static_cast<Element*>(objets.Element(0))->cle, 2);
        objets.Deplacer(0, 3); // out of range: nothing moves
        EXPECT_EQ(objets.Nombre(), 3);

        // In an always-sorted array the move is refused and the element stays.
        objets.SetToujoursTrie(true);
        objets.Deplacer(0, 2);
        EXPECT_EQ(objets.Nombre(), 3);
        EXPECT_EQ(static_cast<Element*>(objets.Element(0))->cle, 1);
        EXPECT_EQ(Element::detruits, 0);
    }
    EXPECT_EQ(Element::detruits, 3);

    Cardinaux t;
    t.AffecterValeurs({1, 2, 3, 4});
    t.Deplacer(3, 1);
    EXPECT_EQ(Valeurs(t), (std::vector<quint32>{1, 4, 2, 3}));
}

TEST(TableauxTypes, RemovalReleasesOwnedElementsAfterTheSearch) {
    Element::detruits = 0;
    TArrayOfObject objets;
    objets.SetLibererElements(true);
    objets.SetToujoursTrie(true);
    Element* deux = new Element(2);
    objets.Ajouter(new Element(1));
    objets.Ajouter(deux);
    objets.Ajouter(new Element(2));
    objets.Ajouter(new Element(3));
    // The value searched for is itself one of the elements being released.
    EXPECT_EQ(objets.SupprimerValeur(deux), 2);
    EXPECT_EQ(Element::detruits, 2);
    EXPECT_EQ(objets.Nombre(), 2);

    objets.SupprimerA(0);
    EXPECT_EQ(Element::detruits, 3);
    objets.SupprimerA(5); // ignored
    objets.Vider();
    EXPECT_EQ(Element::detruits, 4);

    // A borrowing array releases nothing.
    Element a(1), b(2);
    TArrayOfObject emprunts;
    emprunts.Ajouter(&a);
    emprunts.Ajouter(&b);
    emprunts.Supprimer(&a);
    emprunts.Vider();
    EXPECT_EQ(Element::detruits, 4);
}

TEST(TableauxTypes, ArrayOrders) {
    Cardinaux t, source, vide;
    t.SetToujoursTrie(true);
    t.SetDoublonsAutorises(false);
    t.AffecterValeurs({});
    t.AjouterValeurs({10, 20});
    source.AffecterValeurs({30, 10, 5});
    // Each addition with the array's own rule; the last one's answer.
    EXPECT_EQ(t.AjouterTableau(source), 0);
    EXPECT_EQ(Valeurs(t), (std::vector<quint32>{5, 10, 20, 30}));
    EXPECT_EQ(t.AjouterTableau(vide), 0);

    Cardinaux retire;
    retire.AffecterValeurs({20, 99});
    EXPECT_EQ(t.SupprimerTableau(retire), 0); // 99 was not there
    EXPECT_EQ(Valeurs(t), (std::vector<quint32>{5, 10, 30}));

    TArrayOf<TMethodesString> autreGenre;
    EXPECT_THROW(t.AjouterTableau(autreGenre), EConversionParametre);
}

TEST(TableauxTypes, AssignAndCloneShareObjectsWithoutOwningThem) {
    Element::detruits = 0;
    {
        TArrayOfObject objets(0, 7);
        objets.SetLibererElements(true);
        objets.Ajouter(new Element(1));
        objets.Ajouter(new Element(2));
        std::unique_ptr<TCustomArray> copie = objets.Cloner();
        auto& c = static_cast<TArrayOfObject&>(*copie);
        EXPECT_EQ(c.Nombre(), 2);
        EXPECT_EQ(c.GetTaille(), 2);
        EXPECT_EQ(c.IncrementTaille(), 7);
        EXPECT_EQ(c.Element(0), objets.Element(0));
        EXPECT_FALSE(c.LibererElements());
        copie.reset();
        EXPECT_EQ(Element::detruits, 0);
    }
    EXPECT_EQ(Element::detruits, 2);

    Cardinaux t;
    t.SetToujoursTrie(true);
    t.SetModeComparaison(1);
    t.AjouterValeurs({1, 2});
    Cardinaux u;
    u.Assigner(t);
    EXPECT_TRUE(u.ToujoursTrie());
    EXPECT_EQ(u.ModeComparaison(), 1);
    EXPECT_TRUE(Cardinaux::Egaux(t, u));
    u.Ajouter(3);
    EXPECT_EQ(Valeurs(u), (std::vector<quint32>{3, 2, 1}));
    EXPECT_FALSE(Cardinaux::Egaux(t, u));
}

TEST(TableauxTypes, OperationsThroughParameters) {
    TArrayOfDuree t;
    t.SetToujoursTrie(true);
    TParametreDuree p;
    p.SetValeur(TypeDuree(0.5));
    EXPECT_EQ(t.AjouterDepuisParametre(p), 0);
    p.SetValeur(TypeDuree(0.25));
    EXPECT_EQ(t.AjouterDepuisParametre(p), 0);
    TParametreDuree lu;
    t.LireDansParametre(1, lu);
    EXPECT_EQ(lu.GetValeur().Valeur, 0.5);
    int position = -1;
    EXPECT_TRUE(t.ChercherDepuisParametre(lu, 0, true, 0, position, nullptr));
    EXPECT_EQ(position, 1);
    EXPECT_EQ(t.SupprimerDepuisParametre(lu, -1), 1);
    EXPECT_EQ(t.GetNombreElements(), 1);

    TParametreInteger autre;
    EXPECT_THROW(t.AjouterDepuisParametre(autre), EConversionParametre);
    EXPECT_THROW(t.LireDansParametre(0, autre), EConversionParametre);

    TArrayOf<TMethodesInteger> entiers;
    autre.SetValeur(4);
    entiers.AjouterDepuisParametre(autre);
    autre.SetValeur(6);
    entiers.InsererDepuisParametre(autre, 0);
    autre.SetValeur(8);
    entiers.AffecterDepuisParametre(1, autre);
    EXPECT_EQ(entiers.VersTableau(), (std::vector<qint32>{6, 8}));
}

// ---- The instances over cardinals, record numbers, integers, reals and texts ----

using V = std::vector<quint32>;

TArrayOfNumero Numeros(const V& valeurs) {
    TArrayOfNumero t(true, false);
    t.AjouterTableau(valeurs);
    return t;
}

TEST(TableauxTypes, ToujoursTrieSansDoublons) {
    TArrayOfNumero a(false, true);
    EXPECT_EQ(a.IncrementTaille(), 100);
    EXPECT_EQ(a.Ajouter(30), 0);
    EXPECT_EQ(a.Ajouter(10), 0);
    EXPECT_EQ(a.Ajouter(20), 1);
    EXPECT_EQ(a.Ajouter(30), 2);
    EXPECT_EQ(a.Nombre(), 3);
    EXPECT_EQ(a.VersTableau(), (V{10, 20, 30}));
    EXPECT_EQ(a.GetTaille(), 100);
    a.SetElement(0, 99);
    a.Inserer(99, 0);
    EXPECT_EQ(a.VersTableau(), (V{10, 20, 30}));
    EXPECT_EQ(a.Element(3), 0u);
    EXPECT_EQ(a.Element(-1), 0u);
}

TEST(TableauxTypes, NumeroTakesBothSettingsAsGiven) {
    const struct {
        bool doublons, toujours;
    } cas[] = {{false, true}, {true, true}, {true, false}, {false, false}};
    for (const auto& c : cas) {
        TArrayOfNumero t(c.doublons, c.toujours);
        EXPECT_EQ(t.DoublonsAutorises(), c.doublons) << c.doublons << c.toujours;
        EXPECT_EQ(t.ToujoursTrie(), c.toujours) << c.doublons << c.toujours;
        EXPECT_EQ(t.IncrementTaille(), 100);
        EXPECT_EQ(t.GetTaille(), 0);
        EXPECT_TRUE(t.Trie());
    }

    // Handed over by value, and cloned as an array of record numbers.
    TArrayOfNumero t = Numeros({4, 2});
    EXPECT_EQ(t.VersTableau(), (V{4, 2}));
    const std::unique_ptr<TCustomArray> copie = t.Cloner();
    ASSERT_NE(dynamic_cast<TArrayOfNumero*>(copie.get()), nullptr);
    EXPECT_TRUE(TArrayOfCardinal::Egaux(t, static_cast<const TArrayOfNumero&>(*copie)));
    TArrayOfCardinal cardinaux;
    cardinaux.AjouterTableau(t);
    EXPECT_EQ(cardinaux.VersTableau(), (V{4, 2}));
}

// Texts are ordered ignoring case, so that the same word typed differently meets its duplicate.
TEST(TableauxTypes, DoublonsInseresAvantLesEgaux) {
    TArrayOfString a;
    a.SetToujoursTrie(true);
    EXPECT_TRUE(a.DoublonsAutorises());
    a.Ajouter(QStringLiteral("b"));
    a.Ajouter(QStringLiteral("a"));
    const QString second = QStringLiteral("B");
    EXPECT_EQ(a.Ajouter(second), 1);
    EXPECT_EQ(a.Nombre(), 3);
    EXPECT_EQ(a.Element(1), QStringLiteral("B"));
    int index = -1;
    EXPECT_TRUE(a.Chercher(QStringLiteral("b"), index, 0, true));
    EXPECT_EQ(index, 1);
    EXPECT_TRUE(a.Chercher(QStringLiteral("b"), index, 2, false));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(a.Chercher(QStringLiteral("c"), index, 0, true));
    EXPECT_EQ(index, 3);
    EXPECT_EQ(a.SupprimerValeur(QStringLiteral("b"), 1), 1);
    EXPECT_EQ(a.Nombre(), 2);
    EXPECT_TRUE(a.Supprimer(QStringLiteral("B")));
    EXPECT_FALSE(a.Supprimer(QStringLiteral("b")));
    EXPECT_EQ(a.VersTableau(), (std::vector<QString>{QStringLiteral("a")}));
}

// Reals are equal within 1e-12; integers of both widths keep their sign.
TEST(TableauxTypes, RealsAndIntegersOrders) {
    TArrayOfReal reels;
    reels.SetDoublonsAutorises(false);
    reels.AjouterValeurs({0.3, -1.5, 2.0});
    EXPECT_EQ(reels.VersTableau(), (std::vector<double>{-1.5, 0.3, 2.0}));
    EXPECT_TRUE(reels.Contient(0.1 + 0.2));
    EXPECT_EQ(reels.Ajouter(0.1 + 0.2), 1); // the same real: not added
    EXPECT_EQ(reels.Nombre(), 3);
    EXPECT_FALSE(reels.Contient(0.3 + 1e-9));

    TArrayOfInteger entiers;
    entiers.AffecterValeurs({3, -7, 0});
    entiers.Trier(0, nullptr);
    EXPECT_EQ(entiers.VersTableau(), (std::vector<qint32>{-7, 0, 3}));

    TArrayOfInt64 grands;
    grands.AffecterValeurs({std::int64_t{1} << 40, -(std::int64_t{1} << 40), 0});
    grands.Trier(1, nullptr);
    EXPECT_EQ(grands.VersTableau(),
              (std::vector<std::int64_t>{std::int64_t{1} << 40, 0, -(std::int64_t{1} << 40)}));
}

// Moving an element of an always-sorted array must never lose it.
TEST(TableauxTypes, DeplacerGardeLElement) {
    TArrayOfNumero trie(true, true);
    trie.AjouterTableau(V{5, 1, 3});
    trie.Deplacer(0, 2);
    EXPECT_EQ(trie.VersTableau(), (V{1, 3, 5}));

    const struct {
        int de, vers;
        V attendu;
    } cas[] = {{0, 2, {2, 3, 1}}, {2, 0, {3, 1, 2}}, {1, 1, {1, 2, 3}}, {0, 5, {1, 2, 3}}};
    for (const auto& c : cas) {
        TArrayOfCardinal a;
        a.AjouterTableau(V{1, 2, 3});
        a.Deplacer(c.de, c.vers);
        EXPECT_EQ(a.VersTableau(), c.attendu) << c.de << "->" << c.vers;
    }
}

TEST(TableauxTypes, TriModeEtDoublons) {
    TArrayOfCardinal a;
    EXPECT_TRUE(a.Trie());
    a.AjouterTableau(V{3, 0xFFFFFFFF, 1, 3});
    EXPECT_FALSE(a.Trie());
    int index = -1;
    EXPECT_TRUE(a.Chercher(1, index)); // linear scan while unsorted
    EXPECT_EQ(index, 2);
    a.SetModeComparaison(1);
    a.SetToujoursTrie(true);
    EXPECT_EQ(a.VersTableau(), (V{0xFFFFFFFF, 3, 3, 1}));
    a.SetDoublonsAutorises(false);
    EXPECT_TRUE(a.DoublonsAutorises()); // equal elements remain
    EXPECT_EQ(a.Ajouter(2), 3);
    EXPECT_EQ(a.VersTableau(), (V{0xFFFFFFFF, 3, 3, 2, 1}));

    TArrayOfCardinal b;
    b.AjouterTableau(V{2, 1});
    b.SetDoublonsAutorises(false);
    EXPECT_FALSE(b.DoublonsAutorises());
    EXPECT_TRUE(b.ToujoursTrie());
    EXPECT_EQ(b.Ajouter(2), 1);
    EXPECT_EQ(b.Nombre(), 2);
    b.SetToujoursTrie(false);
    EXPECT_TRUE(b.DoublonsAutorises());
    b.Ajouter(1);
    EXPECT_FALSE(b.Trie());
    b.Trier(0, nullptr);
    EXPECT_EQ(b.VersTableau(), (V{1, 1, 2}));
}

TEST(TableauxTypes, InclusionEgaliteEtIterateur) {
    TArrayOfCardinal vide, a, b;
    a.AjouterTableau(V{1, 2});
    b.AjouterTableau(V{2, 1, 3});
    EXPECT_FALSE(vide.EstInclusDans(b));
    EXPECT_TRUE(a.EstInclusDans(b));
    EXPECT_FALSE(b.EstInclusDans(a));
    TArrayOfCardinal c;
    c.Assigner(a);
    EXPECT_TRUE(TArrayOfCardinal::Egaux(a, c));
    c.Echanger(0, 1);
    EXPECT_FALSE(TArrayOfCardinal::Egaux(a, c));
    EXPECT_EQ(b.SupprimerTableau(a), 1);
    EXPECT_EQ(b.VersTableau(), V{3});

    auto it = a.CreerIterateur();
    V vus;
    while (it.Suivant()) {
        vus.push_back(it.Courant());
        if (vus.size() == 1) a.Ajouter(7); // the walk reads the live array
    }
    EXPECT_EQ(vus, (V{1, 2, 7}));
}

} // namespace cas_TableauxTypesTest
