#include "core/ListeNoeuds.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace cas_ListeNoeudsTest {

struct LibererListeEnFin {
    void operator()(TListeChainee* l) const { LibererListe(l); }
};
using ListeUnique = std::unique_ptr<TListeChainee, LibererListeEnFin>;

// The data of the nodes from first to last, after checking that walking back gives the same nodes.
std::vector<quint32> Contenu(const TListeChainee* liste) {
    std::vector<const TMaillon*> avant;
    for (const TMaillon* m = liste->Premier; m; m = m->Suivant)
        avant.push_back(m);
    std::vector<const TMaillon*> arriere;
    for (const TMaillon* m = liste->Dernier; m; m = m->Precedent)
        arriere.insert(arriere.begin(), m);
    EXPECT_EQ(avant, arriere);
    if (!avant.empty()) {
        EXPECT_EQ(avant.front()->Precedent, nullptr);
        EXPECT_EQ(avant.back()->Suivant, nullptr);
    }
    std::vector<quint32> donnees;
    for (const TMaillon* m : avant)
        donnees.push_back(m->Donnee);
    return donnees;
}

TMaillon* Nouveau(quint32 donnee) {
    TMaillon* m = CreerMaillon();
    m->Donnee = donnee;
    return m;
}

ListeUnique ListeDe(std::vector<quint32> donnees) {
    ListeUnique l(CreerListe());
    for (quint32 d : donnees)
        Inserer(Nouveau(d), 1000, l.get());
    return l;
}

TEST(ListeNoeuds, CreatedEmptyAndZeroed) {
    ListeUnique l(CreerListe());
    EXPECT_EQ(l->Premier, nullptr);
    EXPECT_EQ(l->Dernier, nullptr);
    EXPECT_EQ(Nombre(l.get()), 0);
    TMaillon* m = CreerMaillon();
    EXPECT_EQ(m->Donnee, 0u);
    EXPECT_EQ(m->Suivant, nullptr);
    EXPECT_EQ(m->Precedent, nullptr);
    LibererMaillon(m, l.get());
}

TEST(ListeNoeuds, InsererAtPositions) {
    const struct {
        std::vector<quint32> depart;
        int position;
        std::vector<quint32> attendu;
    } cas[] = {
        {{}, 1, {9}},           {{}, 4, {9}},
        {{1, 2}, 1, {9, 1, 2}}, {{1, 2}, 0, {9, 1, 2}},
        {{1, 2}, 2, {1, 9, 2}}, {{1, 2}, 3, {1, 2, 9}},
        {{1, 2}, 5, {1, 2, 9}}, {{1, 2, 3, 4}, 4, {1, 2, 3, 9, 4}},
    };
    for (const auto& c : cas) {
        ListeUnique l = ListeDe(c.depart);
        TMaillon* m = Nouveau(9);
        Inserer(m, c.position, l.get());
        EXPECT_EQ(Contenu(l.get()), c.attendu) << c.position;
        EXPECT_EQ(Nombre(l.get()), static_cast<int>(c.attendu.size()));
        EXPECT_TRUE(Contient(m, l.get()));
    }
}

TEST(ListeNoeuds, MaillonAndPosition) {
    ListeUnique l = ListeDe({10, 20, 30});
    EXPECT_EQ(Maillon(1, l.get())->Donnee, 10u);
    EXPECT_EQ(Maillon(3, l.get())->Donnee, 30u);
    EXPECT_EQ(Maillon(0, l.get())->Donnee, 10u);
    EXPECT_EQ(Maillon(-5, l.get())->Donnee, 10u);
    EXPECT_EQ(Maillon(4, l.get()), nullptr);
    for (int p = 1; p <= 3; ++p)
        EXPECT_EQ(Position(Maillon(p, l.get()), l.get()), p);

    TMaillon* ailleurs = CreerMaillon();
    EXPECT_EQ(Position(ailleurs, l.get()), 0);
    EXPECT_FALSE(Contient(ailleurs, l.get()));
    EXPECT_EQ(Position(nullptr, l.get()), 0);
    EXPECT_EQ(Maillon(1, nullptr), nullptr);
    EXPECT_EQ(Nombre(nullptr), 0);
    LibererMaillon(ailleurs, nullptr);
}

TEST(ListeNoeuds, ExtraireAndRetirer) {
    {
        ListeUnique l = ListeDe({7});
        TMaillon* m = Extraire(1, l.get());
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->Donnee, 7u);
        EXPECT_EQ(l->Premier, nullptr);
        EXPECT_EQ(l->Dernier, nullptr);
        EXPECT_EQ(Position(m, l.get()), 0);
        EXPECT_EQ(Extraire(1, l.get()), nullptr);
        LibererMaillon(m, l.get());
    }
    const struct {
        int position;
        std::vector<quint32> reste;
    } cas[] = {{1, {2, 3}}, {2, {1, 3}}, {3, {1, 2}}};
    for (const auto& c : cas) {
        ListeUnique l = ListeDe({1, 2, 3});
        TMaillon* m = Maillon(c.position, l.get());
        Retirer(m, l.get());
        EXPECT_EQ(Contenu(l.get()), c.reste) << c.position;
        EXPECT_EQ(m->Suivant, nullptr);
        EXPECT_EQ(m->Precedent, nullptr);
        EXPECT_EQ(Position(m, l.get()), 0);
        Inserer(m, c.position, l.get()); // and back in the same place
        EXPECT_EQ(Contenu(l.get()), (std::vector<quint32>{1, 2, 3}));
    }
    ListeUnique l = ListeDe({1, 2, 3});
    EXPECT_EQ(Extraire(4, l.get()), nullptr);
    EXPECT_EQ(Contenu(l.get()), (std::vector<quint32>{1, 2, 3}));
}

TEST(ListeNoeuds, RetirerIgnoresNodesOfOtherLists) {
    ListeUnique a = ListeDe({1, 2});
    ListeUnique b = ListeDe({3, 4});
    TMaillon* deB = Maillon(2, b.get());
    Retirer(deB, a.get());
    EXPECT_EQ(Contenu(a.get()), (std::vector<quint32>{1, 2}));
    EXPECT_EQ(Contenu(b.get()), (std::vector<quint32>{3, 4}));
    EXPECT_EQ(deB->Precedent, Maillon(1, b.get()));
}

TEST(ListeNoeuds, InsererMovesANodeAlreadyInTheList) {
    ListeUnique l = ListeDe({1, 2, 3, 4});
    TMaillon* premier = Maillon(1, l.get());
    Inserer(premier, 3, l.get());
    EXPECT_EQ(Contenu(l.get()), (std::vector<quint32>{2, 3, 1, 4}));
    Inserer(Maillon(4, l.get()), 1, l.get());
    EXPECT_EQ(Contenu(l.get()), (std::vector<quint32>{4, 2, 3, 1}));
    Inserer(Maillon(1, l.get()), 9, l.get());
    EXPECT_EQ(Contenu(l.get()), (std::vector<quint32>{2, 3, 1, 4}));
}

TEST(ListeNoeuds, LibererMaillonUnlinksFirst) {
    ListeUnique l = ListeDe({1, 2, 3});
    LibererMaillon(Maillon(2, l.get()), l.get());
    EXPECT_EQ(Contenu(l.get()), (std::vector<quint32>{1, 3}));
    LibererMaillon(Maillon(2, l.get()), l.get());
    LibererMaillon(Maillon(1, l.get()), l.get());
    EXPECT_EQ(Contenu(l.get()), std::vector<quint32>{});
    LibererMaillon(nullptr, l.get());
}

TEST(ListeNoeuds, LibererListeFreesNodesAndClearsTheVariable) {
    TListeChainee* l = CreerListe();
    for (quint32 d : {1u, 2u, 3u})
        Inserer(Nouveau(d), 1, l);
    EXPECT_EQ(Contenu(l), (std::vector<quint32>{3, 2, 1}));
    LibererListe(l); // the leak checker reports any node left behind
    EXPECT_EQ(l, nullptr);
    LibererListe(l);
    EXPECT_EQ(l, nullptr);
}

} // namespace cas_ListeNoeudsTest
