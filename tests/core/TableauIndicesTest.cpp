#include "core/TableauIndices.h"

#include "core/BinaryFormatter.h"

#include <QtCore/QBuffer>
#include <gtest/gtest.h>

namespace cas_TableauIndicesTest {

using V = std::vector<quint32>;

TypeTableauIndices Record(std::initializer_list<quint32> valeurs) {
    TypeTableauIndices t;
    t.Initialiser();
    for (quint32 v : valeurs)
        t.AjouterIndice(v);
    return t;
}
TTableauIndices Objet(std::initializer_list<quint32> valeurs, quint32 increment = 16) {
    TTableauIndices t(increment);
    t.AjouterValeurs(valeurs);
    return t;
}
V Parcours(TIterateurIndices it) {
    V r;
    while (it.Suivant())
        r.push_back(it.Courant());
    return r;
}

TEST(TableauIndicesTest, CroissanceEtRetrecissementParPas) {
    TypeTableauIndices t;
    EXPECT_EQ(t.Capacite, 0u);
    t.Initialiser();
    EXPECT_EQ(t.Capacite, 5u);
    EXPECT_EQ(t.Elements, (V{0, 0, 0, 0, 0}));
    const std::pair<quint32, quint32> croissance[] = {{5, 5}, {6, 10}, {10, 10}, {11, 15}};
    quint32 n = 0;
    for (auto [nombre, capacite] : croissance) {
        while (n < nombre)
            t.AjouterIndice(100 - n++);
        EXPECT_EQ(t.Capacite, capacite) << nombre;
    }
    t.SupprimerIndiceA(1); // 11 -> 10 values: a whole step of 5 is free again
    EXPECT_EQ(t.Capacite, 10u);
    while (t.Nombre > 6)
        t.SupprimerIndiceA(1);
    EXPECT_EQ(t.Capacite, 10u);
    t.SupprimerIndiceA(1); // 6 -> 5 values
    EXPECT_EQ(t.Capacite, 5u);
    EXPECT_EQ(t.Elements.size(), 5u);
    t.SupprimerIndiceA(99); // out of range: ignored
    EXPECT_EQ(t.Nombre, 5u);

    TypeTableauIndices u = Record({4});
    u.SupprimerIndice(4);
    EXPECT_EQ(u.Capacite, 0u);
    EXPECT_TRUE(u.Elements.empty());
    u.AjouterIndice(8);
    EXPECT_EQ(u.Capacite, 5u);

    TTableauIndices o(3);
    EXPECT_EQ(o.Capacite(), 0u);
    o.AjouterValeurs({1, 2, 3, 4});
    EXPECT_EQ(o.Capacite(), 6u);
    o.Supprimer(1);
    EXPECT_EQ(o.Capacite(), 3u);
    o.Vider();
    EXPECT_EQ(o.Capacite(), 0u);
    EXPECT_EQ(TTableauIndices(0).Increment(), 16u);
}

TEST(TableauIndicesTest, RechercheBinaire) {
    const TypeTableauIndices t = Record({3, 5, 9});
    const struct {
        quint32 valeur;
        bool trouve;
        quint32 position;
    } cas[] = {{7, false, 3}, {3, true, 1}, {5, true, 2}, {9, true, 3}, {10, false, 4}, {1, false, 1}};
    for (const auto& c : cas) {
        quint32 position = 0;
        EXPECT_EQ(t.ChercherIndice(c.valeur, position), c.trouve) << c.valeur;
        EXPECT_EQ(position, c.position) << c.valeur;
    }
    TypeTableauIndices vide;
    quint32 position = 0;
    EXPECT_FALSE(vide.ChercherIndice(4, position));
    EXPECT_EQ(position, 1u);

    TypeTableauIndices grands = Record({0xFFFFFFFF, 0x80000000, 1});
    EXPECT_EQ(grands.VersTableau(), (V{1, 0x80000000, 0xFFFFFFFF}));
    EXPECT_TRUE(grands.ChercherIndice(0x80000000, position));
    EXPECT_EQ(position, 2u);

    TypeTableauIndices liste;
    liste.DepuisValeurs({9, 3, 9});
    EXPECT_TRUE(liste.ChercherIndiceSequentiel(9, position));
    EXPECT_EQ(position, 1u);
    EXPECT_FALSE(liste.ChercherIndiceSequentiel(4, position));
    EXPECT_EQ(position, 4u);
    EXPECT_TRUE(liste.SupprimerIndiceSequentiel(3));
    EXPECT_EQ(liste.VersTableau(), (V{9, 9}));
}

TEST(TableauIndicesTest, AjoutsEtInsertions) {
    TypeTableauIndices t = Record({3, 5, 9});
    EXPECT_FALSE(t.AjouterIndice(5));
    EXPECT_EQ(t.VersTableau(), (V{3, 5, 9}));
    EXPECT_TRUE(t.InsererIndiceTrie(5));
    EXPECT_TRUE(t.InsererIndiceTrie(4));
    EXPECT_EQ(t.VersTableau(), (V{3, 4, 5, 5, 9}));
    EXPECT_TRUE(t.SupprimerIndice(5));
    EXPECT_FALSE(t.SupprimerIndice(6));
    EXPECT_TRUE(t.AjouterIndiceEnFin(1));
    EXPECT_EQ(t.VersTableau(), (V{3, 4, 5, 9, 1}));
    EXPECT_EQ(t.Element(5), 1u);
    EXPECT_THROW(t.Element(0), EVerificationEtendue);
    EXPECT_THROW(t.Element(6), EVerificationEtendue);

    const struct {
        quint32 position;
        bool accepte;
        V attendu;
    } cas[] = {{0, false, {7, 8}},
               {1, true, {42, 7, 8}},
               {3, true, {7, 8, 42}},
               {2, true, {7, 42, 8}},
               {6, true, {7, 8, 0, 0, 0, 42}},
               {13, true, {7, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 42}}};
    for (const auto& c : cas) {
        TypeTableauIndices u;
        u.DepuisValeurs({7, 8});
        EXPECT_EQ(u.InsererIndiceA(42, c.position), c.accepte) << c.position;
        EXPECT_EQ(u.VersTableau(), c.attendu) << c.position;
        EXPECT_EQ(u.Capacite % 5, 0u);
        EXPECT_GE(u.Capacite, u.Nombre);
    }
    TypeTableauIndices vide;
    EXPECT_TRUE(vide.InsererIndiceA(4, 3));
    EXPECT_EQ(vide.VersTableau(), (V{0, 0, 4}));
}

TEST(TableauIndicesTest, OperationsEnsemblistes) {
    TypeTableauIndices dest = Record({2, 4, 6});
    Record({1, 4, 5, 8, 9}).AjouterDans(dest);
    EXPECT_EQ(dest.VersTableau(), (V{1, 2, 4, 5, 6, 8, 9}));
    EXPECT_EQ(dest.Capacite, 10u);

    TypeTableauIndices sansStockage;
    const TypeTableauIndices source = Record({3, 1});
    source.AjouterDans(sansStockage);
    EXPECT_EQ(sansStockage.VersTableau(), (V{1, 3}));
    EXPECT_EQ(sansStockage.Capacite, 5u);

    source.AjouterEnFinDans(dest);
    EXPECT_EQ(dest.VersTableau(), (V{1, 2, 4, 5, 6, 8, 9, 1, 3}));
    TypeTableauIndices d2 = Record({1, 2, 3, 4});
    Record({2, 4, 7}).RetirerDe(d2);
    EXPECT_EQ(d2.VersTableau(), (V{1, 3}));
    TypeTableauIndices d3;
    Record({2}).RetirerDe(d3);
    EXPECT_EQ(d3.Capacite, 5u);

    TypeTableauIndices i = Record({1, 2, 3, 4});
    EXPECT_TRUE(i.Intersecter(Record({2, 4, 6})));
    EXPECT_EQ(i.VersTableau(), (V{2, 4}));
    EXPECT_FALSE(i.Intersecter(Record({5})));

    TypeTableauIndices a = Record({1, 2, 3}), b = Record({2, 3, 4});
    TypeTableauIndices::RetirerCommuns(a, b);
    EXPECT_EQ(a.VersTableau(), V{1});
    EXPECT_EQ(b.VersTableau(), V{4});

    const TypeTableauIndices vide = Record({});
    EXPECT_TRUE(vide.EstInclusDans(Record({1})));
    EXPECT_TRUE(Record({1, 3}).EstInclusDans(Record({1, 2, 3})));
    EXPECT_FALSE(Record({1, 4}).EstInclusDans(Record({1, 2, 3})));
    EXPECT_TRUE(Record({1, 4}).Intersecte(Record({4, 5})));
    EXPECT_FALSE(Record({1, 4}).Intersecte(Record({2, 5})));
    EXPECT_FALSE(vide.Intersecte(Record({1})));

    const struct {
        TypeTableauIndices x, y;
        int attendu;
    } comparaisons[] = {{Record({1, 2}), Record({5}), 1},
                        {Record({1, 3}), Record({1, 4}), -1},
                        {Record({1, 0xFFFFFFFF}), Record({1, 4}), 1},
                        {Record({7}), Record({7}), 0},
                        {vide, vide, 0}};
    for (const auto& c : comparaisons)
        EXPECT_EQ(TypeTableauIndices::Comparer(c.x, c.y), c.attendu);
}

TEST(TableauIndicesTest, ObjetOperationsEtConversions) {
    TTableauIndices a = Objet({5, 1, 3}, 4);
    TTableauIndices b = Objet({3, 4, 5, 6}, 7);
    const TTableauIndices inter = TTableauIndices::Intersection(a, b);
    EXPECT_EQ(inter.VersTableau(), (V{3, 5}));
    EXPECT_EQ(inter.Increment(), 7u);
    TTableauIndices u(4);
    u.AjouterTableau(a);
    u.AjouterTableau(b);
    EXPECT_EQ(u.VersTableau(), (V{1, 3, 4, 5, 6}));
    u.RetirerTableau(inter);
    EXPECT_EQ(u.VersTableau(), (V{1, 4, 6}));
    u.AjouterTableauEnFin(a);
    EXPECT_EQ(u.VersTableau(), (V{1, 4, 6, 1, 3, 5}));
    u.SupprimerDoublons();
    EXPECT_EQ(u.VersTableau(), (V{1, 4, 6, 3, 5}));
    u.AjouterEnFin(2);
    u.Trier();
    EXPECT_EQ(u.VersTableau(), (V{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Parcours(a.CreerIterateur()), (V{1, 3, 5}));
    EXPECT_EQ(Parcours(a.CreerIterateurInverse()), (V{5, 3, 1}));
    EXPECT_EQ(Parcours(TTableauIndices().CreerIterateur()), V{});

    EXPECT_EQ(a.DepuisValeurs({9, 8, 7, 6}), 4u);
    EXPECT_EQ(a.Capacite(), 8u);
    TypeTableauIndices r;
    EXPECT_EQ(r.DepuisValeurs({9, 8, 7, 6, 5}), 5u);
    EXPECT_EQ(r.Capacite, 10u);
    EXPECT_EQ(r.VersListe().VersTableau(), (V{9, 8, 7, 6, 5}));
    const TArrayOfCardinal ac = r.VersArrayOfCardinal();
    EXPECT_EQ(ac.VersTableau(), (V{9, 8, 7, 6, 5}));
    EXPECT_EQ(ac.IncrementTaille(), 100);
    TArrayOfNumero numeros(false, true);
    numeros.Ajouter(1000);
    r.RemplirArrayOfNumero(numeros);
    EXPECT_EQ(numeros.VersTableau(), (V{5, 6, 7, 8, 9}));
    EXPECT_EQ(r.VersArrayOfNumero().VersTableau(), (V{9, 8, 7, 6, 5}));
    TTableauIndices depuis(4);
    depuis.AjouterValeurs({77});
    depuis.DepuisArrayOfCardinal(ac);
    EXPECT_EQ(depuis.VersTableau(), (V{9, 8, 7, 6, 5}));
    EXPECT_EQ(depuis.Capacite(), 8u);

    TTableauIndices c(2);
    c.Copier(b);
    EXPECT_EQ(c.VersTableau(), b.VersTableau());
    EXPECT_EQ(c.Increment(), 2u);
    EXPECT_EQ(TTableauIndices::Comparer(c, b), 0);
}

TEST(TableauIndicesTest, FormeSerialisee) {
    TTableauIndices t = Objet({0x01020304, 3});
    QByteArray octets;
    QBuffer flux(&octets);
    flux.open(QIODevice::ReadWrite);
    {
        TBinaryFormatter f(EEncodage::Windows1252, false, &flux);
        t.Ecrire(f);
    }
    EXPECT_EQ(octets.toHex(), QByteArray("02000000"
                                         "03000000"
                                         "04030201"));

    // 20 values read with an increment of 16: capacity 32.
    QByteArray vingt = QByteArray::fromHex("14000000");
    for (quint32 v = 1; v <= 20; ++v)
        vingt += QByteArray::fromHex(QByteArray::number(v, 16).rightJustified(2, '0') + "000000");
    QBuffer lecture(&vingt);
    lecture.open(QIODevice::ReadOnly);
    TBinaryFormatter f(EEncodage::Windows1252, false, &lecture);
    TTableauIndices lu = Objet({99});
    lu.Lire(f);
    EXPECT_EQ(lu.Nombre(), 20u);
    EXPECT_EQ(lu.Capacite(), 32u);
    EXPECT_EQ(lu.Element(20), 20u);
    EXPECT_TRUE(lu.Contient(7));
    EXPECT_FALSE(lu.Contient(99));
}

TEST(TableauIndicesTest, LectureRefuseUnCompteFaux) {
    const struct {
        const char* nom;
        QByteArray octets;
    } cas[] = {{"negatif", QByteArray::fromHex("ffffffff")},
               {"trop grand", QByteArray::fromHex("ffffff7f01000000")},
               {"tronque", QByteArray::fromHex("020000000100000002")},
               {"vide", QByteArray()}};
    for (const auto& c : cas) {
        QByteArray octets = c.octets;
        QBuffer flux(&octets);
        flux.open(QIODevice::ReadOnly);
        TBinaryFormatter f(EEncodage::Windows1252, false, &flux);
        TTableauIndices t = Objet({4, 5});
        EXPECT_THROW(t.Lire(f), EErreurFlux) << c.nom;
        EXPECT_EQ(t.VersTableau(), (V{4, 5})) << c.nom;
    }
}

TEST(TableauIndicesTest, CreeDepuisLeRegistre) {
    const auto objet = TSingletonMetaInfo::Instance().CreerObjet(QStringLiteral("TTableauIndices"),
                                                                 {QStringLiteral("TTABLEAUINDICES")});
    auto* t = dynamic_cast<TTableauIndices*>(objet.get());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Increment(), 16u);
    EXPECT_EQ(t->Capacite(), 0u);
}

} // namespace cas_TableauIndicesTest
