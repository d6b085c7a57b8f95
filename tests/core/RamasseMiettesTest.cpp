#include "core/RamasseMiettes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace cas_RamasseMiettesTest {

// ---- Options ----

TEST(RamasseMiettesOptions, NamesAndSetTexts) {
    EXPECT_EQ(TChaineCollectable::Nom(0), QStringLiteral("OC_Globale"));
    EXPECT_EQ(TChaineCollectable::Nom(1), QStringLiteral("OC_AvecDestruction"));
    EXPECT_EQ(TChaineCollectable::Nom(2), QStringLiteral("OC_AvecTrace"));
    EXPECT_EQ(TChaineCollectable::Nom(3), QStringLiteral("OC_AvecMessage"));
    EXPECT_EQ(TChaineCollectable::Nom(4), QStringLiteral("Inconnu"));
    EXPECT_EQ(TChaineCollectable::Nom(-1), QStringLiteral("Inconnu"));

    struct Cas {
        TypeOptionsCollecte options;
        const char* texte;
    };
    const std::vector<Cas> cas = {
        {{}, "[]"},
        {TCustomCollectable::OptionsParDefaut, "[OC_Globale,OC_AvecTrace..OC_AvecMessage]"},
        {{OC_Globale, OC_AvecDestruction, OC_AvecMessage}, "[OC_Globale..OC_AvecDestruction,OC_AvecMessage]"},
        {{OC_Globale, OC_AvecDestruction, OC_AvecTrace, OC_AvecMessage}, "[OC_Globale..OC_AvecMessage]"},
        {{OC_AvecDestruction}, "[OC_AvecDestruction]"},
        {{OC_Globale, OC_AvecTrace}, "[OC_Globale,OC_AvecTrace]"},
        {TypeOptionsCollecte::DepuisOctet(0x11), "[OC_Globale,Inconnu]"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(TChaineCollectable::Texte(c.options), QString::fromLatin1(c.texte));
    EXPECT_EQ(TCustomCollectable::OptionsParDefaut.Octet(), 13);
}

TEST(RamasseMiettesOptions, SetOperations) {
    const TypeOptionsCollecte a{OC_Globale, OC_AvecTrace};
    const TypeOptionsCollecte b{OC_AvecTrace, OC_AvecMessage};
    EXPECT_EQ((a + b).Octet(), 0b1101);
    EXPECT_EQ((a - b).Octet(), 0b0001);
    EXPECT_EQ((a * b).Octet(), 0b0100);
    EXPECT_TRUE((a * TypeOptionsCollecte{OC_AvecDestruction}).EstVide());
}

// ---- Collectables ----

// A leaf that records how it was asked to collect, and can report an error.
class FeuilleTemoin : public TCustomCollectable {
public:
    void Collecter(TypeOptionsCollecte options, IResultat& erreur) override {
        demandes.push_back(options);
        if (!messageErreur.isEmpty()) erreur = std::make_shared<TErreur>(messageErreur);
    }
    std::vector<TypeOptionsCollecte> demandes;
    QString messageErreur;
};

TEST(RamasseMiettesCollecte, OptionsFilterWhatElementsAreAsked) {
    struct Cas {
        TypeOptionsCollecte options, demandees;
        bool active;
        std::vector<TypeOptionsCollecte> attendues;
    };
    const std::vector<Cas> cas = {
        {{OC_Globale}, {OC_AvecDestruction}, true, {}},
        {{OC_Globale}, {OC_Globale, OC_AvecDestruction}, true, {{OC_Globale}}},
        {{OC_Globale, OC_AvecTrace},
         {OC_Globale, OC_AvecTrace, OC_AvecMessage},
         true,
         {{OC_Globale, OC_AvecTrace}}},
        {{OC_Globale}, {OC_Globale}, false, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << "cas " << (&c - cas.data()));
        TCustomCollectable liste;
        FeuilleTemoin f;
        liste.Ajouter(&f);
        liste.SetOptions(c.options);
        liste.SetCollecteActive(c.active, nullptr);
        IResultat erreur;
        liste.Collecter(c.demandees, erreur);
        EXPECT_EQ(f.demandes, c.attendues);
        EXPECT_FALSE(erreur);
    }
}

TEST(RamasseMiettesCollecte, ElementErrorsAreGatheredUnderOneError) {
    TCustomCollectable liste;
    FeuilleTemoin f1, f2, f3;
    f1.messageErreur = QStringLiteral("premier");
    f3.messageErreur = QStringLiteral("troisième");
    for (ICollectable* f : {&f1, &f2, &f3})
        liste.Ajouter(f);
    int signalements = 0;
    liste.SurErreurCollecte = [&](ICollectable& emetteur, const IResultat& e) {
        ++signalements;
        EXPECT_EQ(&emetteur, &liste);
        EXPECT_EQ(e->GetMessage(), QStringLiteral("TCustomCollectable.Collecter"));
    };
    IResultat erreur;
    liste.Collecter({OC_Globale}, erreur);
    ASSERT_TRUE(erreur);
    EXPECT_EQ(erreur->GetMessage(), QStringLiteral("TCustomCollectable.Collecter"));
    ASSERT_EQ(erreur->NombreResultats(), 2);
    EXPECT_EQ(erreur->Resultats()[0]->GetMessage(), QStringLiteral("premier"));
    EXPECT_EQ(erreur->Resultats()[1]->GetMessage(), QStringLiteral("troisième"));
    EXPECT_EQ(signalements, 1);
    EXPECT_EQ(f2.demandes.size(), 1u);
}

TEST(RamasseMiettesCollecte, OptionChangesReachEveryElement) {
    TCustomCollectable racine, branche;
    TCustomCollectable feuille;
    racine.Ajouter(&branche);
    branche.Ajouter(&feuille);
    racine.ActiverOptions({OC_AvecDestruction});
    EXPECT_EQ(feuille.GetOptions().Octet(), 15);
    racine.DesactiverOptions({OC_Globale, OC_AvecMessage});
    EXPECT_EQ(racine.GetOptions(), (TypeOptionsCollecte{OC_AvecDestruction, OC_AvecTrace}));
    EXPECT_EQ(feuille.GetOptions(), (TypeOptionsCollecte{OC_AvecDestruction, OC_AvecTrace}));
}

TEST(RamasseMiettesCollecte, SwitchCallbackOnlyOnChange) {
    TCustomCollectable c;
    std::vector<void*> infos;
    c.SurChangementCollecteActive = [&](ICollectable&, void* info) { infos.push_back(info); };
    int marque = 0;
    c.SetCollecteActive(true, &marque); // already on
    c.SetCollecteActive(false, &marque);
    c.SetCollecteActive(false, nullptr);
    EXPECT_EQ(infos, std::vector<void*>{&marque});
    EXPECT_FALSE(c.GetCollecteActive());
}

TEST(RamasseMiettesCollecte, TraceIsTheCommonBlockWithOptionsAndElements) {
    TCustomCollectable racine, feuille;
    feuille.SetOptions({OC_AvecDestruction});
    feuille.SetCollecteActive(false, nullptr);
    racine.Ajouter(&feuille);
    TCustomTraceur traceur;
    const QString texte = racine.Tracer(0, &traceur);
    const QString attendu = QStringLiteral("TCustomCollectable\r\n"
                                           "  Options = [OC_Globale,OC_AvecTrace..OC_AvecMessage]\r\n"
                                           "  CollecteActive = True\r\n"
                                           "  TCustomCollectable\r\n"
                                           "    Options = [OC_AvecDestruction]\r\n"
                                           "    CollecteActive = False\r\n");
    EXPECT_EQ(texte, attendu);
    EXPECT_EQ(traceur.GetNiveauIndentation(), 0);

    feuille.SetTracable(false);
    EXPECT_EQ(feuille.Tracer(0, &traceur), QString());
    EXPECT_EQ(feuille.TracerAttributs(traceur), QString());
    racine.SetTracable(false);
    EXPECT_EQ(racine.TexteTrace(), QString());
}

// ---- Deferred destruction ----

// Writes its name into a journal when destroyed; may hand over another object then.
class Temoin {
public:
    Temoin(std::string nom, std::vector<std::string>& journal) : nom_(std::move(nom)), journal_(journal) {}
    virtual ~Temoin() {
        journal_.push_back(nom_);
        if (suivant) TSingletonRamasseMiettes::Ajouter(std::move(suivant));
    }
    std::unique_ptr<Temoin> suivant;

private:
    std::string nom_;
    std::vector<std::string>& journal_;
};

class CollectableTemoin : public TCustomCollectable {};

class RamasseMiettesDestruction : public testing::Test {
protected:
    void SetUp() override {
        // Other tests may have stopped every idle service (end of loop): start it again.
        TSingletonRamasseMiettes::ObtenirService(true)->Activer(true);
        TServicesApplication::ExecuterPasseInactivite();
    }
    void TearDown() override { TServicesApplication::ExecuterPasseInactivite(); }

    std::vector<std::string> journal;
};

TEST_F(RamasseMiettesDestruction, ServiceIsAnIdleServiceOfGroupZeroRankOne) {
    TServiceRamasseMiettes* service = TSingletonRamasseMiettes::ObtenirService(false);
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->GetNom(), QStringLiteral("TSingletonRamasseMiettes"));
    EXPECT_TRUE(TServicesApplication::EstEnregistre(service));
    EXPECT_EQ(TSingletonRamasseMiettes::ObtenirService(true), service);

    // Rank 1: after rank 0, before rank 2.
    class Sonde : public TServiceCorvane {
    public:
        Sonde(const QString& nom, TServiceRamasseMiettes& s, std::vector<int>& vus)
            : TServiceCorvane(nom), s_(s), vus_(vus) {}
        void* Traiter() override {
            vus_.push_back(s_.Nombre());
            return nullptr;
        }
        TServiceRamasseMiettes& s_;
        std::vector<int>& vus_;
    };
    std::vector<int> vus;
    Sonde avant("avant", *service, vus), apres("après", *service, vus);
    TServicesApplication::Enregistrer(&avant, 0, true, 0);
    TServicesApplication::Enregistrer(&apres, 0, true, 2);
    TSingletonRamasseMiettes::Ajouter(std::make_unique<Temoin>("A", journal));
    TServicesApplication::ExecuterPasseInactivite();
    EXPECT_EQ(vus, (std::vector<int>{1, 0}));
}

TEST_F(RamasseMiettesDestruction, DestroyedAtNextPassLastHandedOverFirst) {
    EXPECT_TRUE(TSingletonRamasseMiettes::Ajouter(std::make_unique<Temoin>("A", journal)));
    EXPECT_TRUE(TSingletonRamasseMiettes::Ajouter(std::make_unique<Temoin>("B", journal)));
    EXPECT_TRUE(TSingletonRamasseMiettes::Ajouter(std::make_unique<Temoin>("C", journal)));
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(TSingletonRamasseMiettes::ObtenirService(false)->Nombre(), 3);
    TServicesApplication::ExecuterPasseInactivite();
    EXPECT_EQ(journal, (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_EQ(TSingletonRamasseMiettes::ObtenirService(false)->Nombre(), 0);
}

TEST_F(RamasseMiettesDestruction, ObjectsHandedOverByDestructorsGoInTheSameSweep) {
    auto a = std::make_unique<Temoin>("A", journal);
    a->suivant = std::make_unique<Temoin>("A2", journal);
    a->suivant->suivant = std::make_unique<Temoin>("A3", journal);
    TSingletonRamasseMiettes::Ajouter(std::make_unique<Temoin>("Z", journal));
    TSingletonRamasseMiettes::Ajouter(std::move(a));
    TServicesApplication::ExecuterPasseInactivite();
    EXPECT_EQ(journal, (std::vector<std::string>{"A", "A2", "A3", "Z"}));
}

TEST_F(RamasseMiettesDestruction, TakenBackObjectIsNotDestroyed) {
    auto a = std::make_unique<Temoin>("A", journal);
    Temoin* brut = a.get();
    TSingletonRamasseMiettes::Ajouter(std::move(a));
    TSingletonRamasseMiettes::Ajouter(std::make_unique<Temoin>("B", journal));
    std::unique_ptr<Temoin> repris = TSingletonRamasseMiettes::Retirer(brut);
    ASSERT_EQ(repris.get(), brut);
    EXPECT_EQ(TSingletonRamasseMiettes::Retirer(brut), nullptr); // no longer held
    TServicesApplication::ExecuterPasseInactivite();
    EXPECT_EQ(journal, (std::vector<std::string>{"B"}));
    repris.reset();
    EXPECT_EQ(journal, (std::vector<std::string>{"B", "A"}));
}

TEST_F(RamasseMiettesDestruction, SameObjectIsHeldOnce) {
    TServiceRamasseMiettes* service = TSingletonRamasseMiettes::ObtenirService(true);
    auto* t = new Temoin("A", journal);
    auto detruire = [](void* o) { delete static_cast<Temoin*>(o); };
    EXPECT_TRUE(service->AjouterObjet(t, detruire));
    EXPECT_FALSE(service->AjouterObjet(t, detruire));
    EXPECT_EQ(service->IndexDe(t), 0);
    TServicesApplication::ExecuterPasseInactivite();
    EXPECT_EQ(journal, (std::vector<std::string>{"A"}));
}

TEST_F(RamasseMiettesDestruction, CollectableHandedOverStopsCollecting) {
    auto c = std::make_unique<CollectableTemoin>();
    CollectableTemoin* brut = c.get();
    TSingletonRamasseMiettes::Ajouter(std::move(c));
    EXPECT_FALSE(brut->GetCollecteActive());
}

TEST_F(RamasseMiettesDestruction, EachThreadHasItsOwnListDestroyedWithTheThread) {
    std::vector<std::string> journalThread;
    int nombreDansLeThread = -1;
    std::thread t([&] {
        TSingletonRamasseMiettes::Ajouter(std::make_unique<Temoin>("T1", journalThread));
        TSingletonRamasseMiettes::Ajouter(std::make_unique<Temoin>("T2", journalThread));
        nombreDansLeThread = TSingletonRamasseMiettes::ObtenirService(false)->Nombre();
    });
    t.join();
    EXPECT_EQ(nombreDansLeThread, 2);
    EXPECT_EQ(journalThread, (std::vector<std::string>{"T2", "T1"}));
    EXPECT_EQ(TSingletonRamasseMiettes::ObtenirService(false)->Nombre(), 0);
}

TEST_F(RamasseMiettesDestruction, FinaliserSweepsThenFreesTheService) {
    TSingletonRamasseMiettes::Ajouter(std::make_unique<Temoin>("A", journal));
    TServiceRamasseMiettes* ancien = TSingletonRamasseMiettes::ObtenirService(false);
    TSingletonRamasseMiettes::Finaliser();
    EXPECT_EQ(journal, (std::vector<std::string>{"A"}));
    EXPECT_EQ(TSingletonRamasseMiettes::ObtenirService(false), nullptr);
    EXPECT_FALSE(TServicesApplication::EstEnregistre(ancien));
    const auto x = std::make_unique<int>(0);
    EXPECT_EQ(TSingletonRamasseMiettes::Retirer(x.get()), nullptr);
    // The next hand-over creates a new service.
    TSingletonRamasseMiettes::Ajouter(std::make_unique<Temoin>("B", journal));
    EXPECT_NE(TSingletonRamasseMiettes::ObtenirService(false), nullptr);
}

} // namespace cas_RamasseMiettesTest
