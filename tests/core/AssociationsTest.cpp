#include "core/Associations.h"

#include <gtest/gtest.h>

namespace cas_AssociationsTest {

using V = std::vector<quint32>;
using Paires = std::vector<std::pair<quint32, quint32>>;

Paires Lire(TCurseurAssoc<quint32, quint32> c) {
    Paires r;
    while (c.Suivant())
        r.push_back({c.Cle(), c.Valeur()});
    return r;
}

struct Objet {
    int id;
};

TEST(AssociationsTest, ValeurParDefautRetireLaCle) {
    TAssociationCardinalCardinal a(7);
    a.Affecter(1, 7);
    EXPECT_EQ(a.Nombre(), 0);
    a.Affecter(1, 3);
    a.Affecter(2, 0);
    EXPECT_EQ(a.Element(1), 3u);
    EXPECT_EQ(a.Element(2), 0u);
    EXPECT_EQ(a.Element(9), 7u);
    EXPECT_FALSE(a.Existe(9));
    a.Affecter(1, 7);
    EXPECT_FALSE(a.Existe(1));
    EXPECT_EQ(a.Nombre(), 1);
    a.Affecter(2, 5);
    EXPECT_EQ(a.Element(2), 5u);
    EXPECT_EQ(a.Nombre(), 1);
    EXPECT_TRUE(a.ExistePaire(2, 5));
    EXPECT_FALSE(a.ExistePaire(2, 0));
    EXPECT_EQ(a.Cle(0), 2u);
    EXPECT_THROW(a.Cle(1), EVerificationEtendue);
}

TEST(AssociationsTest, OrdreDesClefsSelonLeType) {
    TAssociationStringCardinal s;
    for (const char* k : {"b", "a", "B", "é", "A"})
        s.Affecter(QString::fromUtf8(k), 1);
    EXPECT_EQ(s.Nombre(), 5); // case-sensitive keys
    QStringList ordre;
    auto c = s.CurseurClefs();
    while (c.Suivant())
        ordre << c.Cle();
    EXPECT_EQ(ordre, (QStringList{"A", "B", "a", "b", QStringLiteral("é")}));

    TAssociationCardinalCardinal u;
    for (quint32 k : {0x80000000u, 1u, 0xFFFFFFFFu})
        u.Affecter(k, 1);
    EXPECT_EQ(Lire(u.CurseurClefs()), (Paires{{1, 1}, {0x80000000u, 1}, {0xFFFFFFFFu, 1}}));

    TAssoc<qint64, quint32> i;
    for (qint64 k : {qint64(5), qint64(-3), qint64(0)})
        i.Affecter(k, 1);
    std::vector<qint64> clefs;
    auto ci = i.CurseurClefs();
    while (ci.Suivant())
        clefs.push_back(ci.Cle());
    EXPECT_EQ(clefs, (std::vector<qint64>{-3, 0, 5}));

    TAssociationGuidCardinal g;
    const QUuid petit("{ffffffff-ffff-ffff-0000-000000000001}"),
        grand("{00000000-0000-0000-0000-000000000002}");
    g.Affecter(grand, 2);
    g.Affecter(petit, 1);
    // The GUID key order reads the last eight bytes first, whatever the first ones hold.
    auto cg = g.CurseurClefs();
    ASSERT_TRUE(cg.Suivant());
    EXPECT_EQ(cg.Cle(), petit);
    ASSERT_TRUE(cg.Suivant());
    EXPECT_EQ(cg.Cle(), grand);
}

// Object keys follow the order in which each object first entered the association, not addresses.
TEST(AssociationsTest, ClefsObjetsDansLOrdreDEntree) {
    std::vector<Objet> objets(5);
    TAssoc<Objet*, quint32> a;
    const int ordre[] = {3, 0, 4, 1};
    for (int i : ordre)
        a.Affecter(&objets[size_t(i)], quint32(i) + 1);
    a.Affecter(&objets[0], 100); // a replacement keeps the entry's place
    std::vector<const Objet*> vus;
    auto c = a.CurseurClefs();
    while (c.Suivant())
        vus.push_back(c.Cle());
    ASSERT_EQ(vus.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(vus[i], &objets[size_t(ordre[i])]);
    EXPECT_EQ(a.Element(&objets[0]), 100u);
    EXPECT_EQ(a.Element(&objets[2]), 0u);
    a.Affecter(&objets[3], 0);
    a.Affecter(&objets[3], 9); // re-entered: now last
    c = a.CurseurClefs();
    vus.clear();
    while (c.Suivant())
        vus.push_back(c.Cle());
    EXPECT_EQ(vus.back(), &objets[3]);
}

TEST(AssociationsTest, ValeursPossedeesLibereesAvecLaDerniereEntree) {
    TAssociationCardinalObjet<Objet> a(nullptr, true);
    auto x = std::make_shared<Objet>(Objet{1});
    std::weak_ptr<Objet> suivi = x;
    a.Affecter(1, x);
    a.Affecter(2, x);
    x.reset();
    a.Affecter(1, nullptr);
    EXPECT_FALSE(suivi.expired()); // key 2 still holds it
    a.Affecter(2, nullptr);
    EXPECT_TRUE(suivi.expired());

    // Replacing keeps the old object alive for whoever still holds it.
    auto y = std::make_shared<Objet>(Objet{2});
    auto z = std::make_shared<Objet>(Objet{3});
    a.Affecter(5, y);
    a.Affecter(5, z);
    EXPECT_EQ(y.use_count(), 1);
    EXPECT_EQ(a.Element(5)->id, 3);
    std::weak_ptr<Objet> suiviZ = z;
    z.reset();
    a.Vider();
    EXPECT_TRUE(suiviZ.expired());
    EXPECT_EQ(a.Nombre(), 0);
}

TEST(AssociationsTest, MultiAssociation) {
    TMultiAssociationCardinalCardinal m;
    m.AffecterPaire(1, 20, true);
    m.AffecterPaire(2, 30, true);
    m.AffecterPaire(1, 10, true);
    m.AffecterPaire(1, 10, true);
    EXPECT_EQ(m.Nombre(), 2);
    EXPECT_EQ(m.NombreEntrees(), 3);
    EXPECT_EQ(Lire(m.CurseurClefs()), (Paires{{1, 10}, {2, 30}}));
    EXPECT_EQ(Lire(m.CurseurDe(1)), (Paires{{1, 10}, {1, 20}}));
    EXPECT_EQ(Lire(m.CurseurDe(3)), Paires{});
    EXPECT_EQ(Lire(m.CurseurPaires()), (Paires{{1, 10}, {1, 20}, {2, 30}}));
    EXPECT_EQ(m.Element(1), 10u);

    m.Affecter(1, 25); // replaces the first entry's value; the entry moves to its place
    EXPECT_EQ(Lire(m.CurseurDe(1)), (Paires{{1, 20}, {1, 25}}));
    m.AffecterPaire(1, 20, false);
    EXPECT_EQ(Lire(m.CurseurDe(1)), (Paires{{1, 25}}));
    m.AffecterPaire(1, 5, true);
    m.AffecterPaire(1, 0, true); // the default removes every entry of the key
    EXPECT_FALSE(m.Existe(1));
    EXPECT_EQ(m.Nombre(), 1);
    m.AffecterPaire(4, 1, true);
    m.AffecterPaire(4, 2, true);
    EXPECT_EQ(m.RetirerCle(4), 2);
    EXPECT_EQ(m.RetirerCle(4), 0);
    EXPECT_EQ(m.Nombre(), 1);
}

// Walks are independent cursors: nesting two walks of the same kind does not disturb the outer one.
TEST(AssociationsTest, ParcoursImbriques) {
    TAssociationCardinalCardinal a(0, true);
    for (quint32 k = 1; k <= 4; ++k)
        a.Affecter(k, 10 * (k % 2) + 1);
    int paires = 0;
    auto exterieur = a.CurseurClefs();
    while (exterieur.Suivant()) {
        auto interieur = a.CurseurClefs();
        while (interieur.Suivant())
            ++paires;
        auto valeurs = a.CurseurValeurs();
        while (valeurs.Suivant())
            ++paires;
    }
    EXPECT_EQ(paires, 4 * (4 + 2));

    int appels = 0;
    a.PourChaque([&](quint32, quint32) {
        a.PourChaqueParValeur([&](quint32, quint32) {
            ++appels;
            return false;
        });
        return false;
    });
    EXPECT_EQ(appels, 16);
    EXPECT_TRUE(a.PourChaque([](quint32 k, quint32) { return k == 2; }));
    EXPECT_FALSE(a.PourChaque([](quint32, quint32) { return false; }));
}

TEST(AssociationsTest, ChangementsPendantUnParcours) {
    TAssociationCardinalCardinal a;
    for (quint32 k = 1; k <= 3; ++k)
        a.Affecter(k, k);
    auto c = a.CurseurPaires();
    Paires vus;
    while (c.Suivant()) {
        vus.push_back({c.Cle(), c.Valeur()});
        a.Affecter(c.Cle() + 10, 1); // the walk goes on over its snapshot
        a.AjouterRetraitDiffere(c.Cle(), c.Cle() == 2 ? 99 : c.Valeur());
    }
    EXPECT_EQ(vus, (Paires{{1, 1}, {2, 2}, {3, 3}}));
    EXPECT_EQ(a.NombreRetraitsDifferes(), 3);
    a.AjouterRetraitDiffere(11, 0);              // the default: every entry of the key
    EXPECT_EQ(a.AppliquerRetraitsDifferes(), 3); // (2, 99) matches nothing
    EXPECT_EQ(a.NombreRetraitsDifferes(), 0);
    EXPECT_EQ(Lire(a.CurseurPaires()), (Paires{{2, 2}, {12, 1}, {13, 1}}));
    a.AjouterRetraitDiffere(2, 0);
    a.ViderRetraitsDifferes();
    EXPECT_EQ(a.AppliquerRetraitsDifferes(), 0);
    EXPECT_TRUE(a.Existe(2));
}

TEST(AssociationsTest, IndexParValeur) {
    // The same answers with and without the second index.
    for (bool index : {true, false}) {
        TAssociationCardinalCardinal a(0, index);
        for (auto [k, v] : Paires{{5, 2}, {1, 9}, {3, 2}, {4, 7}, {2, 9}})
            a.Affecter(k, v);
        a.Affecter(4, 2);
        EXPECT_EQ(Lire(a.CurseurParValeur()), (Paires{{3, 2}, {4, 2}, {5, 2}, {1, 9}, {2, 9}})) << index;
        EXPECT_EQ(Lire(a.CurseurValeurs()), (Paires{{3, 2}, {1, 9}})) << index;
        EXPECT_EQ(Lire(a.CurseurClefsDe(9)), (Paires{{1, 9}, {2, 9}})) << index;
        quint32 cle = 0;
        EXPECT_TRUE(a.ClefDeValeur(2, cle)) << index;
        EXPECT_EQ(cle, 3u);
        EXPECT_FALSE(a.ClefDeValeur(8, cle)) << index;
        a.Affecter(3, 0);
        EXPECT_TRUE(a.ClefDeValeur(2, cle));
        EXPECT_EQ(cle, 4u);
        int n = 0;
        quint32 precedente = 0;
        a.PourChaqueParValeur([&](quint32, quint32 v) {
            EXPECT_LE(precedente, v);
            precedente = v;
            ++n;
            return false;
        });
        EXPECT_EQ(n, 4);
    }
}

TEST(AssociationsTest, FusionnerEtCopier) {
    TAssociationCardinalCardinal a, b, autreDefaut(5);
    a.Affecter(1, 1);
    b.Affecter(2, 2);
    b.Affecter(3, 3);
    autreDefaut.Affecter(9, 9);
    EXPECT_FALSE(a.Fusionner(autreDefaut));
    EXPECT_FALSE(a.Existe(9));
    EXPECT_TRUE(a.Fusionner(b));
    EXPECT_EQ(Lire(a.CurseurPaires()), (Paires{{1, 1}, {2, 2}, {3, 3}}));
    EXPECT_TRUE(a.Fusionner(a));

    TAssociationCardinalCardinal conflit;
    conflit.Affecter(0, 7);
    conflit.Affecter(2, 99);
    conflit.Affecter(8, 8);
    EXPECT_FALSE(a.Fusionner(conflit));
    EXPECT_TRUE(a.Existe(0)); // added before the conflict
    EXPECT_FALSE(a.Existe(8));
    EXPECT_EQ(a.Element(2), 2u);

    TMultiAssociationCardinalCardinal m, n;
    m.AffecterPaire(1, 1, true);
    n.AffecterPaire(1, 1, true);
    n.AffecterPaire(1, 2, true);
    EXPECT_TRUE(m.Fusionner(n));
    EXPECT_EQ(Lire(m.CurseurDe(1)), (Paires{{1, 1}, {1, 2}}));

    TAssociationCardinalCardinal copie(4, false);
    copie.Affecter(50, 50);
    copie.Copier(m);
    EXPECT_FALSE(copie.Unique());
    EXPECT_EQ(copie.ValeurParDefaut(), 0u);
    EXPECT_EQ(Lire(copie.CurseurPaires()), (Paires{{1, 1}, {1, 2}}));
    copie.AffecterPaire(1, 3, true);
    EXPECT_EQ(m.NombreEntrees(), 2);
}

// Slots freed by removals are reused, and the orders stay right after many changes.
TEST(AssociationsTest, InsertionsEtRetraitsAlternes) {
    TAssociationCardinalCardinal a(0, true);
    std::map<quint32, quint32> reference;
    quint32 graine = 12345;
    for (int i = 0; i < 2000; ++i) {
        graine = graine * 1103515245u + 12345u;
        const quint32 k = (graine >> 8) % 64, v = (graine >> 20) % 5;
        a.Affecter(k, v);
        if (v == 0)
            reference.erase(k);
        else
            reference[k] = v;
    }
    Paires attendu(reference.begin(), reference.end());
    EXPECT_EQ(Lire(a.CurseurPaires()), attendu);
    std::stable_sort(attendu.begin(), attendu.end(), [](auto x, auto y) { return x.second < y.second; });
    EXPECT_EQ(Lire(a.CurseurParValeur()), attendu);
    EXPECT_EQ(a.Nombre(), int(reference.size()));
}

TEST(AssociationsTest, ValeursTextes) {
    TAssociationCardinalString a;
    a.Affecter(1, QStringLiteral("x"));
    a.Affecter(2, QString());
    EXPECT_FALSE(a.Existe(2));
    EXPECT_EQ(a.Element(1), QStringLiteral("x"));
    EXPECT_TRUE(a.Element(3).isEmpty());
    quint32 cle = 0;
    EXPECT_TRUE(a.ClefDeValeur(QStringLiteral("x"), cle));
    EXPECT_EQ(cle, 1u);
}

} // namespace cas_AssociationsTest
