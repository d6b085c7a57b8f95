#include "database/Publisher.h"

#include <gtest/gtest.h>

namespace cas_PublisherTest {

struct Appel {
    QString qui;
    QStringList sousChemin;
    void* donnees;
    bool operator==(const Appel&) const = default;
};

// Each method is its own routine; the object tells who was called.
struct Ecouteur {
    QString nom;
    std::vector<Appel>* journal;
    std::function<void()> pendant; // run during the call

    void Recevoir(TPublisher&, const TCheminEvenement& chemin, void* donnees) {
        journal->push_back({nom, chemin, donnees});
        if (pendant) pendant();
    }
    void RecevoirAussi(TPublisher&, const TCheminEvenement& chemin, void* donnees) {
        journal->push_back({nom + QStringLiteral("'"), chemin, donnees});
    }
    void RecevoirEncore(TPublisher&, const TCheminEvenement& chemin, void* donnees) {
        journal->push_back({nom + QStringLiteral("''"), chemin, donnees});
    }
    TRappelPublication R() { return TRappelPublication::De<&Ecouteur::Recevoir>(this); }
    TRappelPublication R2() { return TRappelPublication::De<&Ecouteur::RecevoirAussi>(this); }
    TRappelPublication R3() { return TRappelPublication::De<&Ecouteur::RecevoirEncore>(this); }
};

class Table : public ITablePubliee {
public:
    explicit Table(QString nom) : nom_(std::move(nom)) {}
    QString NomTable() const override { return nom_; }

private:
    QString nom_;
};

QStringList L(std::initializer_list<const char*> elements) {
    QStringList r;
    for (const char* e : elements)
        r.append(QString::fromUtf8(e));
    return r;
}

class PublisherTest : public ::testing::Test {
protected:
    std::vector<Appel> appels;
    Ecouteur a{QStringLiteral("A"), &appels, {}};
    Ecouteur b{QStringLiteral("B"), &appels, {}};
    Ecouteur c{QStringLiteral("C"), &appels, {}};
    int donnee = 0;
};

TEST_F(PublisherTest, DeepestNodeFirstThenEachAncestorWithItsSubPath) {
    TPublisher p;
    ASSERT_TRUE(p.Abonner(L({"NETXI", "COURS"}), a.R()));
    ASSERT_TRUE(p.Abonner(L({"NETXI"}), b.R()));
    ASSERT_TRUE(p.Abonner({}, c.R()));
    ASSERT_TRUE(p.Abonner(L({"NETXI", "SALLES"}), a.R2()));

    p.Publier(L({"NETXI", "COURS", "ApresModification", "12"}), &donnee);
    const std::vector<Appel> attendus{
        {"A", L({"ApresModification", "12"}), &donnee},
        {"B", L({"COURS", "ApresModification", "12"}), &donnee},
        {"C", L({"NETXI", "COURS", "ApresModification", "12"}), &donnee},
    };
    EXPECT_EQ(appels, attendus);

    // The node of the full path receives an empty sub-path.
    appels.clear();
    p.Publier(L({"NETXI", "COURS"}), nullptr);
    ASSERT_EQ(appels.size(), 3u);
    EXPECT_EQ(appels[0], (Appel{"A", {}, nullptr}));

    // A path outside the tree reaches only the root.
    appels.clear();
    p.Publier(L({"API", "conseil"}), nullptr);
    EXPECT_EQ(appels, (std::vector<Appel>{{"C", L({"API", "conseil"}), nullptr}}));
}

TEST_F(PublisherTest, SubscribersOfANodeAreCalledInSubscriptionOrder) {
    TPublisher p;
    p.Abonner(L({"X"}), c.R3());
    p.Abonner(L({"X"}), a.R());
    p.Abonner(L({"X"}), b.R2());
    p.Publier(L({"X"}), nullptr);
    ASSERT_EQ(appels.size(), 3u);
    EXPECT_EQ(appels[0].qui, QStringLiteral("C''"));
    EXPECT_EQ(appels[1].qui, QStringLiteral("A"));
    EXPECT_EQ(appels[2].qui, QStringLiteral("B'"));
}

TEST_F(PublisherTest, TheSameRoutineTwiceOnANodeIsRefused) {
    TPublisher p;
    EXPECT_TRUE(p.Abonner(L({"X"}), a.R()));
    EXPECT_FALSE(p.Abonner(L({"X"}), b.R())); // same method of another object
    EXPECT_TRUE(p.Abonner(L({"X", "Y"}), b.R()));
    p.Publier(L({"X"}), nullptr);
    EXPECT_EQ(appels, (std::vector<Appel>{{"A", {}, nullptr}}));
}

TEST_F(PublisherTest, UnsubscribingFindsTheDeepestExistingNodeAndPrunes) {
    TPublisher p;
    p.Abonner(L({"NETXI"}), a.R());
    p.Abonner(L({"NETXI", "COURS", "ApresCreation"}), b.R());
    EXPECT_EQ(p.NombreNoeuds(), 3);

    // "NETXI/SALLES" does not exist: the routine is taken from "NETXI", whatever its object.
    EXPECT_FALSE(p.Desabonner(L({"NETXI", "SALLES"}), b.R2()));
    EXPECT_TRUE(p.Desabonner(L({"NETXI", "SALLES"}), b.R()));
    EXPECT_EQ(p.NombreNoeuds(), 3);
    p.Publier(L({"NETXI", "COURS", "ApresCreation"}), nullptr);
    EXPECT_EQ(appels, (std::vector<Appel>{{"B", {}, nullptr}}));

    EXPECT_TRUE(p.Desabonner(L({"NETXI", "COURS", "ApresCreation"}), a.R()));
    EXPECT_EQ(p.NombreNoeuds(), 0);
    EXPECT_FALSE(p.Desabonner(L({"NETXI"}), a.R()));
}

TEST_F(PublisherTest, ASuspendedNodeOnThePathSilencesTheWholePublication) {
    TPublisherStd p;
    p.Abonner({}, a.R());
    p.Abonner(L({"API"}), b.R());
    p.Abonner(L({"NETXI"}), c.R());
    p.Suspendre(L({"API"}), false);
    EXPECT_EQ(p.Suspension(L({"API"})), 1);

    p.Publier(L({"API", "conseil", "ApresCreation", "4"}), nullptr);
    EXPECT_TRUE(appels.empty()) << "not even the root hears it";

    p.Publier(L({"NETXI", "COURS"}), nullptr);
    ASSERT_EQ(appels.size(), 2u);
    EXPECT_EQ(appels[0].qui, QStringLiteral("C"));
    EXPECT_EQ(appels[1].qui, QStringLiteral("A"));

    // A suspension below the reached node is not on the way.
    appels.clear();
    p.Suspendre(L({"NETXI", "COURS", "AvantSuppression"}), false);
    p.Publier(L({"NETXI", "COURS"}), nullptr);
    EXPECT_EQ(appels.size(), 2u);

    appels.clear();
    p.Suspendre(L({"API"}), true);
    p.Publier(L({"API"}), nullptr);
    EXPECT_EQ(appels.size(), 2u);
}

TEST_F(PublisherTest, SuspensionCountersAndPruning) {
    TPublisher p;
    p.Suspendre(L({"A", "B"}), false);
    p.Suspendre(L({"A", "B"}), false);
    EXPECT_EQ(p.NombreNoeuds(), 2);
    p.Suspendre(L({"A", "B"}), true);
    EXPECT_EQ(p.Suspension(L({"A", "B"})), 1);
    p.Suspendre(L({"A", "B"}), true);
    EXPECT_EQ(p.NombreNoeuds(), 0);
    EXPECT_EQ(p.Suspension(L({"A", "B"})), std::nullopt);

    // An unmatched resume leaves a negative counter: the node stays, unsuspended.
    p.Abonner({}, a.R());
    p.Suspendre(L({"Z"}), true);
    EXPECT_EQ(p.Suspension(L({"Z"})), -1);
    p.Publier(L({"Z"}), nullptr);
    EXPECT_EQ(appels.size(), 1u);
    p.Suspendre(L({"Z"}), false);
    EXPECT_EQ(p.NombreNoeuds(), 0);
}

TEST_F(PublisherTest, UnsubscribingEverythingKeepsTheNodes) {
    TPublisher p;
    p.Abonner(L({"A", "B"}), a.R());
    p.Abonner(L({"A"}), b.R());
    p.ToutDesabonner();
    EXPECT_EQ(p.NombreNoeuds(), 2);
    p.Publier(L({"A", "B"}), nullptr);
    EXPECT_TRUE(appels.empty());
    EXPECT_TRUE(p.Abonner(L({"A", "B"}), a.R()));
}

TEST_F(PublisherTest, SubscribersMayChangeTheTreeDuringAPublication) {
    TPublisher p;
    // A removes B (later on the same node) and C (on the parent, then pruned): neither is called.
    a.pendant = [&] {
        p.Desabonner(L({"N", "T"}), b.R2());
        p.Desabonner(L({"N"}), c.R3());
        p.Suspendre(L({"N", "T", "X"}), false);
        p.Suspendre(L({"N", "T", "X"}), true);
    };
    p.Abonner(L({"N", "T"}), a.R());
    p.Abonner(L({"N", "T"}), b.R2());
    p.Abonner(L({"N"}), c.R3());
    p.Publier(L({"N", "T", "1"}), nullptr);
    EXPECT_EQ(appels, (std::vector<Appel>{{"A", L({"1"}), nullptr}}));
    EXPECT_EQ(p.NombreNoeuds(), 2);

    // A removes itself: its node and the parent are freed once the publication is over.
    appels.clear();
    a.pendant = [&] { p.Desabonner(L({"N", "T"}), a.R()); };
    p.Publier(L({"N", "T"}), nullptr);
    EXPECT_EQ(appels.size(), 1u);
    EXPECT_EQ(p.NombreNoeuds(), 0);
}

TEST_F(PublisherTest, TablePaths) {
    TPublisherStd p;
    const Table cours(QStringLiteral("COURS"));
    EXPECT_EQ(p.CheminTable(&cours), L({"NETXI", "COURS"}));
    EXPECT_EQ(p.CheminTable(&cours, TEvenementArticle::ApresModification, 12),
              L({"NETXI", "COURS", "ApresModification", "12"}));
    EXPECT_EQ(p.CheminTable(&cours, TEvenementArticle::AvantSuppression),
              L({"NETXI", "COURS", "AvantSuppression"}));
    EXPECT_EQ(p.CheminTable(&cours, TEvenementArticle::NotifGenerique, 5),
              L({"NETXI", "COURS", "NotifGenerique", "5"}));
    EXPECT_EQ(p.CheminTable(&cours, TEvenementArticle::ApresCreation, -3),
              L({"NETXI", "COURS", "ApresCreation", "-3"}));
    EXPECT_EQ(p.CheminTable(nullptr), L({"NETXI"}));

    EXPECT_EQ(TPublisherStd::CheminAPI(QStringLiteral("conseil")), L({"API", "conseil"}));
    EXPECT_EQ(
        TPublisherStd::CheminAPI(QStringLiteral("TEmploiDuTemps"), TEvenementArticle::ApresModification, 8),
        L({"API", "TEmploiDuTemps", "ApresModification", "8"}));
    EXPECT_EQ(TPublisherStd::CheminAPI(L({"a", "b", "c"})), L({"API", "a", "b", "c"}));
}

TEST_F(PublisherTest, OnlyListenedTablesPublish) {
    TPublisherStd p;
    const Table cours(QStringLiteral("COURS")), salles(QStringLiteral("SALLES"));
    p.Abonner(L({"NETXI"}), a.R());
    p.PublierTable(&cours, TEvenementArticle::ApresCreation, &donnee, 3);
    EXPECT_TRUE(appels.empty()) << "nobody built a path for COURS";

    p.Abonner(p.CheminTable(&cours), b.R());
    p.PublierTable(&cours, TEvenementArticle::ApresCreation, &donnee, 3);
    p.PublierTable(&salles, TEvenementArticle::ApresCreation, &donnee, 3);
    const std::vector<Appel> attendus{{"B", L({"ApresCreation", "3"}), &donnee},
                                      {"A", L({"COURS", "ApresCreation", "3"}), &donnee}};
    EXPECT_EQ(appels, attendus);
    EXPECT_FALSE(p.TableEcoutee(&salles));

    // Building the path "NETXI" alone listens to every table.
    appels.clear();
    p.CheminTable(nullptr);
    p.PublierTable(&salles, TEvenementArticle::AvantSuppression, nullptr, 9);
    EXPECT_EQ(appels, (std::vector<Appel>{{"A", L({"SALLES", "AvantSuppression", "9"}), nullptr}}));
}

TEST_F(PublisherTest, NothingIsPublishedDuringATreatment) {
    bool traitement = true;
    TPublisherStd p([&] { return traitement; });
    const Table cours(QStringLiteral("COURS"));
    p.Abonner({}, a.R());
    p.CheminTable(&cours);
    p.PublierTable(&cours, TEvenementArticle::ApresModification, nullptr, 1);
    p.PublierAPI(QStringLiteral("conseil"), TEvenementArticle::ApresCreation, nullptr, 2);
    EXPECT_TRUE(appels.empty());
    traitement = false;
    p.PublierTable(&cours, TEvenementArticle::ApresModification, nullptr, 1);
    p.PublierAPI(QStringLiteral("conseil"), TEvenementArticle::ApresCreation, nullptr, 2);
    ASSERT_EQ(appels.size(), 2u);
    EXPECT_EQ(appels[1].sousChemin, L({"API", "conseil", "ApresCreation", "2"}));
}

TEST_F(PublisherTest, NestedApiSuspension) {
    TPublisherStd p;
    p.Abonner(L({"API"}), a.R());
    p.SuspendreNotificationsAPI();
    p.SuspendreNotificationsAPI();
    p.ReprendreNotificationsAPI();
    EXPECT_EQ(p.GetSuspensionAPI(), 1);
    p.PublierAPI(QStringLiteral("c"), TEvenementArticle::NotifGenerique, nullptr);
    EXPECT_TRUE(appels.empty());
    p.ReprendreNotificationsAPI();
    p.ReprendreNotificationsAPI(); // nothing left to resume
    EXPECT_EQ(p.Suspension(L({"API"})), 0);
    p.PublierAPI(QStringLiteral("c"), TEvenementArticle::NotifGenerique, nullptr);
    EXPECT_EQ(appels.size(), 1u);
}

TEST(PublisherStd, ModificationCounterNeverGoesBelowZero) {
    TPublisherStd p;
    p.FinModification();
    EXPECT_FALSE(p.EnModification());
    p.DebutModification();
    p.DebutModification();
    p.FinModification();
    EXPECT_TRUE(p.EnModification());
    p.FinModification();
    EXPECT_FALSE(p.EnModification());
}

TEST(PublisherStd, EventNamesAndDecoding) {
    const char* noms[] = {"NotifGenerique",    "AvantCreation",    "ApresCreation",   "AvantModification",
                          "ApresModification", "AvantSuppression", "ApresSuppression"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(TPublisherStd::NomEvenement(static_cast<TEvenementArticle>(i)), QString::fromUtf8(noms[i]));
        EXPECT_EQ(TPublisherStd::IndexEvenement(QString::fromUtf8(noms[i])), i);
    }
    EXPECT_EQ(TPublisherStd::IndexEvenement(QStringLiteral("apresmodification")), 0);

    struct Cas {
        QStringList chemin;
        int index;
        std::int32_t numero;
    };
    const Cas cas[] = {
        {{}, 0, 0},
        {L({"ApresSuppression"}), 6, 0},
        {L({"ApresSuppression", "abc"}), 6, 0},
        {L({"AvantModification", "42"}), 3, 42},
        {L({"Inconnu", "7", "x"}), 0, 7},
        {L({"ApresCreation", "99999999999"}), 2, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.chemin.join(u'/').toStdString());
        std::int32_t numero = -1;
        EXPECT_EQ(TPublisherStd::DecoderChemin(c.chemin, numero), c.index);
        EXPECT_EQ(numero, c.numero);
    }
}

TEST(PublisherListeBases, PublishesTheEventName) {
    TPublisherListeBases p;
    std::vector<Appel> appels;
    Ecouteur e{QStringLiteral("E"), &appels, {}};
    p.Abonner({}, e.R());
    int emplacement = 1;
    p.PublierEvenement(TypeEvenementListeBase::ELB_Suppression, &emplacement);
    p.PublierEvenement(TypeEvenementListeBase::ELB_AjoutCreation, &emplacement);
    ASSERT_EQ(appels.size(), 2u);
    EXPECT_EQ(appels[0].sousChemin, L({"ELB_Suppression"}));
    EXPECT_EQ(appels[1].sousChemin, L({"ELB_AjoutCreation"}));
    EXPECT_EQ(appels[0].donnees, &emplacement);
    EXPECT_EQ(TPublisherListeBases::NomEvenement(TypeEvenementListeBase::ELB_AjoutManuel),
              QStringLiteral("ELB_AjoutManuel"));
}

} // namespace cas_PublisherTest
