#include "core/TableMemoire.h"

#include <gtest/gtest.h>

#include <QtCore/QString>
#include <vector>

namespace cas_TableMemoireTest {

struct Ligne {
    int Cle = 0;
    QString Nom;
};

int ComparerCle(const Ligne& a, const Ligne& b) {
    return a.Cle < b.Cle ? -1 : (a.Cle > b.Cle ? 1 : 0);
}

using TableLignes = Table<Ligne>;
using ArticleLigne = TArticle<Ligne>;

// Records every event it is told of; may refuse one kind.
class HookJournal : public THook {
public:
    std::vector<QString> evenements;
    bool refuserCreation = false, refuserModification = false, refuserSuppression = false;

    bool AvantCreation(const void* r, TArticle_*) override {
        evenements.push_back(QStringLiteral("AvantCreation ") + static_cast<const Ligne*>(r)->Nom);
        return !refuserCreation;
    }
    void ApresCreation(TArticle_* a) override {
        evenements.push_back(QStringLiteral("ApresCreation ") + Nom(a));
    }
    bool AvantModification(TArticle_* a, const void*) override {
        evenements.push_back(QStringLiteral("AvantModification ") + Nom(a));
        return !refuserModification;
    }
    void ApresModification(TArticle_* a) override {
        evenements.push_back(QStringLiteral("ApresModification ") + Nom(a));
    }
    bool AvantSuppression(TArticle_* a) override {
        evenements.push_back(QStringLiteral("AvantSuppression ") + Nom(a));
        return !refuserSuppression;
    }
    void ApresSuppression(TArticle_* a) override {
        evenements.push_back(QStringLiteral("ApresSuppression ") + Nom(a));
    }

private:
    static QString Nom(TArticle_* a) { return static_cast<ArticleLigne*>(a)->Enregistrement.Nom; }
};

// The names of the index's articles, in index order.
QStringList Noms(const TIndex<Ligne>& index) {
    QStringList noms;
    for (int p = 1; p <= index.Nombre(); ++p)
        noms << index.Element(p)->Enregistrement.Nom;
    return noms;
}

QStringList Noms(const TCollectionArticles& liste) {
    QStringList noms;
    for (TArticle_* a : liste.Articles())
        noms << static_cast<ArticleLigne*>(a)->Enregistrement.Nom;
    return noms;
}

TEST(TableMemoireTest, IndexOrderBreaksTiesByCreationOrder) {
    struct Cas {
        bool descendant;
        QStringList attendu;
    };
    const Cas cas[] = {
        {false, {"a1", "b1", "b2", "b3", "c1"}},
        // Only the comparison is reversed: equal keys stay in creation order.
        {true, {"c1", "b1", "b2", "b3", "a1"}},
    };
    for (const Cas& c : cas) {
        TableLignes table;
        TIndex<Ligne>* index = table.CreerIndex(false, &ComparerCle, c.descendant);
        for (const Ligne& l :
             {Ligne{2, "b1"}, Ligne{3, "c1"}, Ligne{2, "b2"}, Ligne{1, "a1"}, Ligne{2, "b3"}})
            ASSERT_NE(table.CreerArticle(l), nullptr);
        EXPECT_EQ(Noms(*index), c.attendu) << "descendant " << c.descendant;
        // Search answers the first equal entry; positions are 1-based, 0 outside.
        ArticleLigne* b = index->Chercher(Ligne{2, {}});
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->Enregistrement.Nom, "b1");
        EXPECT_EQ(index->Chercher(Ligne{9, {}}), nullptr);
        for (int p = 1; p <= 5; ++p)
            EXPECT_EQ(index->Position(index->Element(p)), p);
        EXPECT_EQ(index->Element(0), nullptr);
        EXPECT_EQ(index->Element(6), nullptr);
    }
}

TEST(TableMemoireTest, IteratorWalksArticlesInCreationOrder) {
    TableLignes table;
    std::vector<ArticleLigne*> crees;
    for (const char* nom : {"z", "a", "m", "b"})
        crees.push_back(table.CreerArticle(Ligne{0, nom}));
    ASSERT_TRUE(table.SupprimerArticle(crees[2]));
    QStringList vus;
    auto it = table.CreerIterateur();
    while (it.Suivant())
        vus << it.Courant()->Enregistrement.Nom;
    EXPECT_EQ(vus, (QStringList{"z", "a", "b"}));
    EXPECT_EQ(table.Nombre(), 3);
}

TEST(TableMemoireTest, UniqueIndexRefusesEqualKeyAndNoHookSeesIt) {
    TableLignes table;
    TIndex<Ligne>* index = table.CreerIndex(true, &ComparerCle, false);
    auto* journal = static_cast<HookJournal*>(table.AjouterHook(std::make_unique<HookJournal>()));
    ArticleLigne* premier = table.CreerArticle(Ligne{1, "un"});
    ASSERT_NE(premier, nullptr);
    journal->evenements.clear();

    EXPECT_EQ(table.CreerArticle(Ligne{1, "double"}), nullptr);
    EXPECT_EQ(table.Nombre(), 1);
    EXPECT_TRUE(journal->evenements.empty());
    EXPECT_EQ(Noms(*index), QStringList{"un"});

    // A modification towards an existing key is refused as well, leaving the record as it was.
    ArticleLigne* second = table.CreerArticle(Ligne{2, "deux"});
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(table.Modifier(second, Ligne{1, "deux"}));
    EXPECT_EQ(second->Enregistrement.Cle, 2);
    EXPECT_EQ(Noms(*index), (QStringList{"un", "deux"}));
    // Keeping its own key is not a conflict.
    EXPECT_TRUE(table.Modifier(second, Ligne{2, "deux bis"}));
}

TEST(TableMemoireTest, ModificationMovesOnlyWhatChanges) {
    TableLignes table;
    TIndex<Ligne>* parCle = table.CreerIndex(false, &ComparerCle, false);
    TIndex<Ligne>* pairs = table.CreerIndex(false, &ComparerCle, false);
    pairs->SetFiltre([](const Ligne& l) { return l.Cle % 2 == 0; });
    ArticleLigne* a = table.CreerArticle(Ligne{2, "a"});
    ArticleLigne* b = table.CreerArticle(Ligne{4, "b"});
    table.CreerArticle(Ligne{6, "c"});
    ASSERT_EQ(Noms(*pairs), (QStringList{"a", "b", "c"}));

    struct Cas {
        ArticleLigne* article;
        Ligne nouveau;
        QStringList parCle, pairs;
    };
    const Cas cas[] = {
        // Same key, same filter result: nothing moves.
        {a, Ligne{2, "a"}, {"a", "b", "c"}, {"a", "b", "c"}},
        // Moves forward past two entries in both indexes.
        {a, Ligne{8, "a"}, {"b", "c", "a"}, {"b", "c", "a"}},
        // Fails the filter: leaves that index only.
        {b, Ligne{7, "b"}, {"c", "b", "a"}, {"c", "a"}},
        // Passes the filter again: comes back in its place.
        {b, Ligne{0, "b"}, {"b", "c", "a"}, {"b", "c", "a"}},
    };
    for (const Cas& c : cas) {
        ASSERT_TRUE(table.Modifier(c.article, c.nouveau));
        EXPECT_EQ(Noms(*parCle), c.parCle) << c.nouveau.Cle;
        EXPECT_EQ(Noms(*pairs), c.pairs) << c.nouveau.Cle;
    }
}

TEST(TableMemoireTest, RefusalsChangeNothing) {
    TableLignes table;
    TIndex<Ligne>* index = table.CreerIndex(false, &ComparerCle, false);
    auto* journal = static_cast<HookJournal*>(table.AjouterHook(std::make_unique<HookJournal>()));
    ArticleLigne* a = table.CreerArticle(Ligne{1, "a"});

    journal->refuserCreation = true;
    EXPECT_EQ(table.CreerArticle(Ligne{0, "refus"}), nullptr);
    journal->refuserModification = true;
    EXPECT_FALSE(table.Modifier(a, Ligne{5, "a5"}));
    journal->refuserSuppression = true;
    EXPECT_FALSE(table.Supprimer(a));

    EXPECT_EQ(table.Nombre(), 1);
    EXPECT_EQ(a->Enregistrement.Cle, 1);
    EXPECT_EQ(Noms(*index), QStringList{"a"});
    EXPECT_EQ(journal->evenements,
              (std::vector<QString>{"AvantCreation a", "ApresCreation a", "AvantCreation refus",
                                    "AvantModification a", "AvantSuppression a"}));
}

TEST(TableMemoireTest, InactiveHookSeesNothing) {
    TableLignes table;
    auto* journal = static_cast<HookJournal*>(table.AjouterHook(std::make_unique<HookJournal>()));
    journal->SetActif(false);
    journal->refuserCreation = true;
    EXPECT_NE(table.CreerArticle(Ligne{1, "a"}), nullptr);
    EXPECT_TRUE(journal->evenements.empty());
}

TEST(TableMemoireTest, DeletionIsRefusedTwiceAndForeignArticles) {
    TableLignes table, autre;
    ArticleLigne* a = table.CreerArticle(Ligne{1, "a"});
    ArticleLigne* etranger = autre.CreerArticle(Ligne{1, "x"});
    EXPECT_FALSE(table.Supprimer(etranger));
    EXPECT_FALSE(table.Modifier(etranger, Ligne{2, "y"}));
    Ligne lu;
    EXPECT_FALSE(table.Lire(etranger, lu));
    EXPECT_TRUE(table.Lire(a, lu));
    EXPECT_EQ(lu.Nom, "a");
    EXPECT_TRUE(table.EstArticle(a));

    EXPECT_TRUE(table.Supprimer(a));
    EXPECT_FALSE(table.EstArticle(a));
    // The reference is dangling now: the table answers from its own records without reading it.
    EXPECT_FALSE(table.Supprimer(a));
    EXPECT_EQ(table.Nombre(), 0);
    EXPECT_EQ(autre.Nombre(), 1);
}

TEST(TableMemoireTest, DeletedArticleLeavesEveryListAndSet) {
    TableLignes table;
    TListeArticles* liste = table.CreerListe();
    TEnsembleArticles* ensemble = table.CreerEnsemble();
    ArticleLigne* a = table.CreerArticle(Ligne{1, "a"});
    ArticleLigne* b = table.CreerArticle(Ligne{2, "b"});
    liste->Ajouter(b);
    liste->Ajouter(a);
    liste->Ajouter(b);
    EXPECT_TRUE(ensemble->Ajouter(b));
    EXPECT_TRUE(ensemble->Ajouter(a));
    EXPECT_FALSE(ensemble->Ajouter(a));
    EXPECT_FALSE(ensemble->Ajouter(nullptr));
    // A set is ordered by creation, a list keeps its insertion order.
    EXPECT_EQ(Noms(*ensemble), (QStringList{"a", "b"}));
    EXPECT_EQ(Noms(*liste), (QStringList{"b", "a", "b"}));

    ASSERT_TRUE(table.Supprimer(b));
    EXPECT_EQ(Noms(*liste), QStringList{"a"});
    EXPECT_EQ(Noms(*ensemble), QStringList{"a"});
    EXPECT_TRUE(ensemble->Contient(a));
    EXPECT_TRUE(liste->Contient(a));
}

TEST(TableMemoireTest, ActivationRebuildsAndUniqueConflictLeavesIndexInactive) {
    TableLignes table;
    TIndex<Ligne>* libre = table.CreerIndex(false, &ComparerCle, false);
    TIndex<Ligne>* unique = table.CreerIndex(true, &ComparerCle, false);
    libre->SetActif(false);
    unique->SetActif(false);
    table.CreerArticle(Ligne{3, "c"});
    table.CreerArticle(Ligne{1, "a"});
    table.CreerArticle(Ligne{3, "c2"});
    EXPECT_EQ(libre->Nombre(), 0);

    EXPECT_TRUE(libre->SetActif(true));
    EXPECT_EQ(Noms(*libre), (QStringList{"a", "c", "c2"}));
    EXPECT_FALSE(unique->SetActif(true));
    EXPECT_FALSE(unique->GetActif());
    EXPECT_EQ(unique->Nombre(), 0);
}

TEST(TableMemoireTest, EmptyingKeepsHooksAndReleasesArticles) {
    static int liberations = 0;
    struct ArticleCompte : TArticle<Ligne> {
        void AvantLiberation() override { ++liberations; }
    };
    liberations = 0;
    {
        Table<Ligne, ArticleCompte> table;
        TIndex<Ligne, ArticleCompte>* index = table.CreerIndex(false, &ComparerCle, false);
        for (int i = 0; i < 60; ++i) // more than one block of the original allocator
            table.CreerArticle(Ligne{i, QString::number(i)});
        ArticleCompte* premier = index->Element(1);
        ASSERT_TRUE(table.Supprimer(premier));
        EXPECT_EQ(liberations, 1);

        table.Vider();
        EXPECT_EQ(liberations, 60);
        EXPECT_EQ(table.Nombre(), 0);
        EXPECT_EQ(index->Nombre(), 0);
        EXPECT_TRUE(index->GetActif());
        // Still registered: follows new articles.
        table.CreerArticle(Ligne{5, "cinq"});
        EXPECT_EQ(index->Nombre(), 1);
    }
    EXPECT_EQ(liberations, 61);
}

TEST(TableMemoireTest, RemovedHookIsGivenBackAndNoLongerTold) {
    TableLignes table;
    TListeArticles* liste = table.CreerListe();
    ArticleLigne* a = table.CreerArticle(Ligne{1, "a"});
    liste->Ajouter(a);
    std::unique_ptr<THook> rendu = table.RetirerHook(liste);
    ASSERT_EQ(rendu.get(), liste);
    EXPECT_EQ(liste->Table(), nullptr);
    EXPECT_TRUE(table.Supprimer(a));
    EXPECT_EQ(liste->Nombre(), 1); // not told any more
    EXPECT_EQ(table.RetirerHook(liste), nullptr);
}

} // namespace cas_TableMemoireTest
