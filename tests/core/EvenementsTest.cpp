#include "core/Evenements.h"
#include "core/ServicesApplication.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace cas_EvenementsTest {

using Liste = std::vector<int>;

TypeListeEventId L(const Liste& v) {
    return TypeListeEventId::DepuisTableau(v);
}

// A subscriber that writes its name into a shared journal and answers as told.
class AbonneTemoin : public IAbonne {
public:
    AbonneTemoin(std::string nom, std::vector<std::string>& journal, bool reponse = true)
        : nom_(std::move(nom)), journal_(journal), reponse_(reponse) {}

    bool TraiterEvenement(TObjetAbonnant& emetteur, int evenement, void* donnee) override {
        journal_.push_back(nom_);
        dernierEmetteur = &emetteur;
        dernierEvenement = evenement;
        derniereDonnee = donnee;
        if (action) action();
        return reponse_;
    }

    std::function<void()> action;
    TObjetAbonnant* dernierEmetteur = nullptr;
    int dernierEvenement = 0;
    void* derniereDonnee = nullptr;

private:
    std::string nom_;
    std::vector<std::string>& journal_;
    bool reponse_;
};

TEST(EvenementsIdentifiants, ConsecutiveAndPositive) {
    const int a = NouvelIdentifiantEvenement();
    const int b = NouvelIdentifiantEvenement();
    EXPECT_GE(a, 1);
    EXPECT_EQ(b, a + 1);
    // The service unit allocates its two numbers in this order at start-up.
    EXPECT_GE(EvenementEtatService, 1);
    EXPECT_EQ(EvenementResultatService, EvenementEtatService + 1);
}

TEST(EvenementsListe, UnionKeepsOrderAndAddsNoDuplicate) {
    struct Cas {
        Liste a, b, attendu;
    };
    const std::vector<Cas> cas = {
        {{5}, {6, 5}, {5, 6}}, {{}, {3, 3, 4}, {3, 4}},        {{1, 2}, {}, {1, 2}},
        {{-1}, {7}, {-1, 7}},  {{9, 1}, {1, 9, 2}, {9, 1, 2}},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(L(c.a).Union(L(c.b)).Numeros(), c.attendu);
}

TEST(EvenementsListe, InclusionEqualityAndOrder) {
    struct Cas {
        Liste a, b;
        bool inclus, strictement, egal;
        int ordre;
    };
    const std::vector<Cas> cas = {
        {{}, {}, true, false, true, 0},           {{}, {1}, true, true, false, -1},
        {{1}, {}, false, false, false, 1},        {{1, 2}, {2, 1}, true, false, true, 0},
        {{1}, {1, 2}, true, true, false, -1},     {{1, 2}, {1}, false, false, false, 1},
        {{1, 3}, {1, 2}, false, false, false, 1}, {{-1}, {5}, false, false, false, 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << "cas " << (&c - cas.data()));
        EXPECT_EQ(L(c.a).Inclus(L(c.b)), c.inclus);
        EXPECT_EQ(L(c.a).StrictementInclus(L(c.b)), c.strictement);
        EXPECT_EQ(L(c.a).Egal(L(c.b)), c.egal);
        EXPECT_EQ(L(c.a).Different(L(c.b)), !c.egal);
        EXPECT_EQ(ComparerListesEventId(L(c.a), L(c.b)), c.ordre);
    }
    EXPECT_TRUE(TypeListeEventId::Tous().EstTous());
    EXPECT_TRUE(TypeListeEventId::Singleton(4).Contient(4));
    EXPECT_FALSE(L({4, -1}).EstTous());
}

TEST(EvenementsAbonner, UnionAndNarrowingRules) {
    struct Cas {
        std::vector<Liste> appels;
        Liste attendu;
    };
    const std::vector<Cas> cas = {
        {{{5}, {6, 5}}, {5, 6}},    // union keeps the first order
        {{{-1}, {7}}, {7}},         // every event, then particular ones: narrows
        {{{-1}, {7}, {8}}, {7, 8}}, // narrowed once, then unions again
        {{{-1}, {-1}}, {-1}},       // still every event
        {{{5}, {}}, {5}},           // nothing added
        {{{}}, {}},                 // nothing subscribed
        {{{3}, {-1}}, {3, -1}},     // particular then every: plain union
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << "cas " << (&c - cas.data()));
        std::vector<std::string> journal;
        TObjetAbonnant emetteur;
        AbonneTemoin abonne("A", journal);
        for (const Liste& appel : c.appels)
            emetteur.Abonner(abonne, L(appel));
        EXPECT_EQ(emetteur.Abonnement(abonne).Numeros(), c.attendu);
        EXPECT_EQ(emetteur.NombreAbonnes(), c.attendu.empty() ? 0 : 1);
    }
}

TEST(EvenementsAbonner, DesabonnerRemovesEntirely) {
    std::vector<std::string> journal;
    TObjetAbonnant emetteur;
    AbonneTemoin a("A", journal);
    a.SAbonner(emetteur, {5, 6});
    a.SeDesabonner(emetteur);
    EXPECT_EQ(emetteur.NombreAbonnes(), 0);
    EXPECT_TRUE(emetteur.Abonnement(a).EstVide());
    emetteur.Notifier(5);
    EXPECT_TRUE(journal.empty());
    // Subscribing again starts from nothing.
    a.SAbonner(emetteur, {7});
    EXPECT_EQ(emetteur.Abonnement(a).Numeros(), Liste({7}));
}

TEST(EvenementsNotifier, WhoIsCalledAndStopOnFalse) {
    struct Cas {
        int evenement;
        bool reponseA;
        std::vector<std::string> attendus;
    };
    const std::vector<Cas> cas = {
        {5, true, {"A", "B"}},                         // A [5], B [-1]; C [6] is not interested
        {5, false, {"A"}},                             // A answers false: B is not called
        {6, true, {"B", "C"}}, {6, false, {"B", "C"}}, // A is not called, so its answer does not matter
        {7, true, {"B"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << "evenement " << c.evenement << " reponseA " << c.reponseA);
        std::vector<std::string> journal;
        TObjetAbonnant emetteur;
        AbonneTemoin a("A", journal, c.reponseA), b("B", journal), cc("C", journal);
        emetteur.Abonner(a, {5});
        emetteur.Abonner(b, TypeListeEventId::Tous());
        emetteur.Abonner(cc, {6});
        emetteur.Notifier(c.evenement);
        EXPECT_EQ(journal, c.attendus);
    }
}

TEST(EvenementsNotifier, PassesPublisherEventAndData) {
    std::vector<std::string> journal;
    TObjetAbonnant emetteur;
    AbonneTemoin a("A", journal);
    emetteur.Abonner(a, {3});
    int donnee = 42;
    emetteur.Notifier(3, &donnee);
    EXPECT_EQ(a.dernierEmetteur, &emetteur);
    EXPECT_EQ(a.dernierEvenement, 3);
    EXPECT_EQ(a.derniereDonnee, &donnee);
}

TEST(EvenementsNotifier, CallOrderIsRegistrationOrder) {
    std::vector<std::string> journal;
    TObjetAbonnant emetteur;
    // Allocated in an order unrelated to the subscription order.
    auto c = std::make_unique<AbonneTemoin>("C", journal);
    auto a = std::make_unique<AbonneTemoin>("A", journal);
    auto b = std::make_unique<AbonneTemoin>("B", journal);
    emetteur.Abonner(*b, {1});
    emetteur.Abonner(*c, {1});
    emetteur.Abonner(*a, {1});
    emetteur.Abonner(*b, {2}); // widening keeps the place
    emetteur.Notifier(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"B", "C", "A"}));

    // Leaving entirely and coming back goes to the end.
    journal.clear();
    emetteur.Desabonner(*b);
    emetteur.Abonner(*b, {1});
    emetteur.Notifier(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"C", "A", "B"}));
}

TEST(EvenementsNotifier, ChangesDuringNotificationCountFromTheNextOne) {
    std::vector<std::string> journal;
    TObjetAbonnant emetteur;
    AbonneTemoin a("A", journal), b("B", journal), nouveau("N", journal);
    emetteur.Abonner(a, {1});
    emetteur.Abonner(b, {1});
    a.action = [&] {
        emetteur.Desabonner(b);         // still called this time
        emetteur.Abonner(nouveau, {1}); // not called this time
        a.action = nullptr;
    };
    emetteur.Notifier(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"A", "B"}));
    journal.clear();
    emetteur.Notifier(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"A", "N"}));
}

TEST(EvenementsNotifier, SubscriberDestroyedDuringNotificationIsSkipped) {
    std::vector<std::string> journal;
    TObjetAbonnant emetteur;
    AbonneTemoin a("A", journal);
    auto b = std::make_unique<AbonneTemoin>("B", journal);
    AbonneTemoin c("C", journal);
    emetteur.Abonner(a, {1});
    emetteur.Abonner(*b, {1});
    emetteur.Abonner(c, {1});
    a.action = [&] { b.reset(); };
    emetteur.Notifier(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(emetteur.NombreAbonnes(), 2);
}

TEST(EvenementsNotifier, PublisherDestroyedDuringNotificationEndsTheRound) {
    std::vector<std::string> journal;
    auto emetteur = std::make_unique<TObjetAbonnant>();
    AbonneTemoin a("A", journal), b("B", journal);
    emetteur->Abonner(a, {1});
    emetteur->Abonner(b, {1});
    a.action = [&] { emetteur.reset(); };
    TObjetAbonnant* brut = emetteur.get();
    brut->Notifier(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"A"}));
    EXPECT_EQ(emetteur, nullptr);
}

TEST(EvenementsNotifier, NestedNotificationsAreIndependent) {
    std::vector<std::string> journal;
    TObjetAbonnant emetteur;
    AbonneTemoin a("A", journal), b("B", journal);
    emetteur.Abonner(a, {1});
    emetteur.Abonner(b, {1, 2});
    a.action = [&] {
        a.action = nullptr;
        emetteur.Notifier(2);
    };
    emetteur.Notifier(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"A", "B", "B"}));
}

TEST(EvenementsDurees, EitherSideMayGoFirst) {
    std::vector<std::string> journal;
    {
        auto abonne = std::make_unique<AbonneTemoin>("A", journal);
        {
            TObjetAbonnant emetteur;
            emetteur.Abonner(*abonne, {1});
        } // publisher first: the subscriber forgets it
        abonne.reset();
    }
    {
        TObjetAbonnant emetteur;
        {
            AbonneTemoin abonne("A", journal);
            emetteur.Abonner(abonne, {1});
        } // subscriber first: the publisher forgets it
        EXPECT_EQ(emetteur.NombreAbonnes(), 0);
        emetteur.Notifier(1);
    }
    EXPECT_TRUE(journal.empty());
}

TEST(EvenementsObjets, DefaultAnswersLetTheNotificationGoOn) {
    TObjetEvent e1;
    TObjetAbonne abonne;
    std::vector<std::string> journal;
    AbonneTemoin suivant("S", journal);
    TObjetAbonnant emetteur;
    emetteur.Abonner(e1, {1});
    emetteur.Abonner(abonne, {1});
    emetteur.Abonner(suivant, {1});
    emetteur.Notifier(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"S"}));
    // A TObjetEvent is a publisher too.
    AbonneTemoin ecoute("E", journal);
    e1.Abonner(ecoute, TypeListeEventId::Tous());
    e1.Notifier(9);
    EXPECT_EQ(journal.back(), "E");
}

} // namespace cas_EvenementsTest
