#include "database/ServiceVerifiables.h"

#include <gtest/gtest.h>

namespace cas_ServiceVerifiablesTest {

// Records each verification it is asked for; fails when given an error text.
class VerifiableEspion : public TCustomVerifiable {
public:
    explicit VerifiableEspion(QStringList& journal, QString nom) : journal_(journal), nom_(std::move(nom)) {}
    QString Echec;
    IResultat Verifier(TOptionsVerification* options) override {
        journal_ << QStringLiteral("%1 %2 %3").arg(nom_).arg(options->Groupe).arg(options->Options);
        if (Echec.isEmpty()) return {};
        return std::make_shared<TErreur>(Echec);
    }

private:
    QStringList& journal_;
    QString nom_;
};

class Application : public TAbonneVerifiables {
public:
    using TAbonneVerifiables::TAbonneVerifiables;
    QStringList recus;
    TCustomVerifiable* source = nullptr;

protected:
    void TraiterErreurNotifiee(TCustomVerifiable& s, const IResultat& erreur) override {
        source = &s;
        recus << QStringLiteral("erreur ") + (erreur ? erreur->GetMessage() : QString());
        for (const IResultat& r : erreur->Resultats())
            recus << QStringLiteral("  ") + r->GetMessage();
    }
    void TraiterEtatService(TServiceVerifiables& service) override {
        recus << QStringLiteral("état %1").arg(service.EstActif());
    }
};

struct PasVerifiable {
    virtual ~PasVerifiable() = default;
};

class ServiceVerifiablesTest : public ::testing::Test {
protected:
    // Bases created by other tests register with the service: start from none.
    void SetUp() override { TSingletonVerifiables::Finaliser(); }
    void TearDown() override {
        TSingletonVerifiables::Finaliser();
        TPersistable::DefinirReponseApplication({});
    }
    QStringList journal;
};

TEST_F(ServiceVerifiablesTest, OnlyVerifiableObjectsAreKept) {
    EXPECT_EQ(TSingletonVerifiables::Service(false), nullptr);
    PasVerifiable autre;
    EXPECT_FALSE(TSingletonVerifiables::Ajouter(&autre));
    VerifiableEspion a(journal, QStringLiteral("a"));
    EXPECT_TRUE(TSingletonVerifiables::Ajouter(&a));
    EXPECT_FALSE(TSingletonVerifiables::Ajouter(&a));
    EXPECT_FALSE(TSingletonVerifiables::Ajouter(static_cast<TCustomVerifiable*>(nullptr)));

    TServiceVerifiables* service = TSingletonVerifiables::Service();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->Elements(), std::vector<TCustomVerifiable*>{&a});
    // The first idle service, registered inactive, kind 0.
    EXPECT_EQ(service->GetNom(), QStringLiteral("TSingletonVerifiables"));
    EXPECT_TRUE(TServicesApplication::EstEnregistre(service));
    EXPECT_FALSE(service->EstActif());
    EXPECT_EQ(service->GetGenre(), 0);

    EXPECT_FALSE(TSingletonVerifiables::Retirer(&autre));
    EXPECT_TRUE(TSingletonVerifiables::Retirer(&a));
    EXPECT_TRUE(service->Elements().empty());

    TSingletonVerifiables::Finaliser();
    EXPECT_FALSE(TServicesApplication::EstEnregistre(service));
    EXPECT_EQ(TSingletonVerifiables::Service(false), nullptr);
    EXPECT_FALSE(TSingletonVerifiables::Retirer(&a));
}

TEST_F(ServiceVerifiablesTest, IdleRunVerifiesWithTheKindAndItsKeptOptions) {
    VerifiableEspion a(journal, QStringLiteral("a")), b(journal, QStringLiteral("b"));
    TSingletonVerifiables::Ajouter(&a);
    TSingletonVerifiables::Ajouter(&b);
    TServiceVerifiables* service = TSingletonVerifiables::Service();
    Application application(*service);

    // Inactive: the pass does not run it.
    TServicesApplication::ExecuterPasseInactivite();
    EXPECT_TRUE(journal.isEmpty());

    // No option kept for the kind: nothing verified, nothing announced.
    service->Activer(true);
    TSingletonVerifiables::SetGenre(1);
    TSingletonVerifiables::SetOptions(1, 0);
    TServicesApplication::ExecuterPasseInactivite();
    EXPECT_TRUE(journal.isEmpty());
    EXPECT_EQ(application.recus, QStringList{QStringLiteral("état 1")});

    // The kept options of the kind, in registration order.
    TSingletonVerifiables::SetOptions(1, OptionVerification(OV_AvecTrace) |
                                             OptionVerification(OV_ArretSurErreur));
    EXPECT_EQ(TSingletonVerifiables::GetOptions(1), 6);
    TServicesApplication::ExecuterPasseInactivite();
    EXPECT_EQ(journal, (QStringList{"a 1 6", "b 1 6"}));
    EXPECT_EQ(application.recus.size(), 1);
}

TEST_F(ServiceVerifiablesTest, VerifierMasksTheOptionsAskedAndAnnouncesFailures) {
    VerifiableEspion a(journal, QStringLiteral("a")), b(journal, QStringLiteral("b")),
        c(journal, QStringLiteral("c"));
    a.Echec = QStringLiteral("a cassé");
    c.Echec = QStringLiteral("c cassé");
    for (TCustomVerifiable* v : {&a, &b, &c})
        TSingletonVerifiables::Ajouter(v);
    TServiceVerifiables* service = TSingletonVerifiables::Service();
    Application application(*service);

    // Inactive, or without options: nothing.
    TOptionsVerification options(OV_Globale, 0xFF);
    EXPECT_EQ(service->Verifier(&options), nullptr);
    service->Activer(true);
    EXPECT_EQ(service->Verifier(nullptr), nullptr);
    EXPECT_TRUE(journal.isEmpty());

    // Kept for kind 0: 13 by default; asked 0xFF - only 13 goes through. Every verifiable runs,
    // failures gathered and announced once, with the service's verifiable as their source.
    application.recus.clear();
    const IResultat r = service->Verifier(&options);
    EXPECT_EQ(journal, (QStringList{"a 0 13", "b 0 13", "c 0 13"}));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->GetMessage(), QStringLiteral("TServiceVerifiables.Verifier"));
    EXPECT_EQ(application.recus,
              (QStringList{"erreur TServiceVerifiables.Verifier", "  a cassé", "  c cassé"}));
    EXPECT_EQ(application.source, &service->Verifiable());

    // Asking only for an option the kind does not keep verifies nothing.
    journal.clear();
    TOptionsVerification arret(OV_Globale, OptionVerification(OV_ArretSurErreur));
    EXPECT_EQ(service->Verifier(&arret), nullptr);
    EXPECT_TRUE(journal.isEmpty());
}

TEST_F(ServiceVerifiablesTest, OptionChangesGoToEveryVerifiable) {
    VerifiableEspion a(journal, QStringLiteral("a")), b(journal, QStringLiteral("b"));
    TSingletonVerifiables::Ajouter(&a);
    TSingletonVerifiables::Ajouter(&b);
    TServiceVerifiables* service = TSingletonVerifiables::Service();
    service->DesactiverOptions(OV_Partielle, OptionVerification(OV_AvecCorrection));
    service->ActiverOptions(OV_Partielle, OptionVerification(OV_ArretSurErreur));
    for (const VerifiableEspion* v : {&a, &b}) {
        EXPECT_EQ(v->GetOptions(OV_Partielle), 14);
        EXPECT_EQ(v->GetOptions(OV_Globale), 13);
    }
    // The service's own options are not changed by it.
    EXPECT_EQ(TSingletonVerifiables::GetOptions(OV_Partielle), 13);
}

TEST_F(ServiceVerifiablesTest, PersistableAsksTheApplicationOnlyWhenFlagged) {
    const TPersistable oui(true), non(false);
    EXPECT_FALSE(oui.EstPersistant());
    EXPECT_FALSE(non.EstPersistant());
    int questions = 0;
    TPersistable::DefinirReponseApplication([&] {
        ++questions;
        return true;
    });
    EXPECT_TRUE(oui.EstPersistant());
    EXPECT_FALSE(non.EstPersistant());
    EXPECT_EQ(questions, 1);
}

} // namespace cas_ServiceVerifiablesTest
