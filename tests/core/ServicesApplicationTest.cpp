#include "core/ServicesApplication.h"

#include "core/Exception.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace cas_ServicesApplicationTest {

// A service that writes its name into a shared journal each time its job runs.
class ServiceTemoin : public TServiceCorvane {
public:
    ServiceTemoin(const QString& nom, std::vector<std::string>& journal)
        : TServiceCorvane(nom), journal_(journal) {}

    std::function<void*()> travail;
    int executions = 0;

protected:
    void* Traiter() override {
        ++executions;
        journal_.push_back(GetNom().toStdString());
        return travail ? travail() : nullptr;
    }

private:
    std::vector<std::string>& journal_;
};

// Records the events a publisher sends.
class Ecoute : public IAbonne {
public:
    bool TraiterEvenement(TObjetAbonnant&, int evenement, void* donnee) override {
        evenements.push_back(evenement);
        donnees.push_back(donnee);
        return true;
    }
    std::vector<int> evenements;
    std::vector<void*> donnees;
};

// Restores the default exception handler whatever the test does.
struct GestionnaireTemporaire {
    explicit GestionnaireTemporaire(TServicesApplication::TypeGestionnaireException g) {
        TServicesApplication::SetGestionnaireException(std::move(g));
    }
    ~GestionnaireTemporaire() { TServicesApplication::SetGestionnaireException(nullptr); }
};

using Journal = std::vector<std::string>;

TEST(ServicesApplicationTable, PassRunsRanksInOrderAndGroupsSeparately) {
    Journal journal;
    ServiceTemoin c("C", journal), a("A", journal), b1("B1", journal), b2("B2", journal), x("X", journal),
        inactif("I", journal);
    EXPECT_TRUE(TServicesApplication::Enregistrer(&c, 0, true, 2));
    EXPECT_TRUE(TServicesApplication::Enregistrer(&b1, 0, true, 1));
    EXPECT_TRUE(TServicesApplication::Enregistrer(&inactif, 0, false, 0));
    EXPECT_TRUE(TServicesApplication::Enregistrer(&a, 0, true, 0));
    EXPECT_TRUE(TServicesApplication::Enregistrer(&b2, 0, true, 1));
    EXPECT_TRUE(TServicesApplication::Enregistrer(&x, 1, true, 0));
    EXPECT_FALSE(inactif.EstActif());
    EXPECT_TRUE(a.EstActif());

    TServicesApplication::ExecuterPasseInactivite();
    EXPECT_EQ(journal, (Journal{"A", "B1", "B2", "C"}));

    journal.clear();
    TServicesApplication::Executer(1);
    EXPECT_EQ(journal, (Journal{"X"}));
}

TEST(ServicesApplicationTable, RegisteringAgainMovesTheService) {
    Journal journal;
    ServiceTemoin a("A", journal), b("B", journal), c("C", journal);
    TServicesApplication::Enregistrer(&a, 0, true, 1);
    TServicesApplication::Enregistrer(&b, 0, true, 2);
    TServicesApplication::Enregistrer(&c, 0, true, 1);
    // Already in [0][2]: moved to the end of [0][1], and reported as not new.
    EXPECT_FALSE(TServicesApplication::Enregistrer(&b, 0, true, 1));
    // Moved to the other group: no longer in group 0.
    EXPECT_FALSE(TServicesApplication::Enregistrer(&a, 1, true, 0));
    TServicesApplication::Executer(0);
    EXPECT_EQ(journal, (Journal{"C", "B"}));

    EXPECT_TRUE(TServicesApplication::Retirer(&c));
    EXPECT_FALSE(TServicesApplication::Retirer(&c));
    EXPECT_FALSE(TServicesApplication::EstEnregistre(&c));
    EXPECT_TRUE(TServicesApplication::EstEnregistre(&a));
}

TEST(ServicesApplicationTable, BadGroupOrRankIsRefused) {
    Journal journal;
    ServiceTemoin a("A", journal);
    EXPECT_THROW(TServicesApplication::Enregistrer(&a, 2, true, 0), std::out_of_range);
    EXPECT_THROW(TServicesApplication::Enregistrer(&a, 0, true, 3), std::out_of_range);
    EXPECT_THROW(TServicesApplication::Enregistrer(&a, -1, true, 0), std::out_of_range);
    EXPECT_THROW(TServicesApplication::Executer(2), std::out_of_range);
    EXPECT_FALSE(TServicesApplication::EstEnregistre(&a));
}

TEST(ServicesApplicationTable, DestroyedServiceLeavesTheTable) {
    Journal journal;
    auto a = std::make_unique<ServiceTemoin>("A", journal);
    TServicesApplication::Enregistrer(a.get(), 0, true, 0);
    const IServiceCorvane* brut = a.get();
    a.reset();
    EXPECT_FALSE(TServicesApplication::EstEnregistre(brut));
    TServicesApplication::Executer(0);
    EXPECT_TRUE(journal.empty());
}

TEST(ServicesApplicationTable, ServiceRemovedOrDestroyedDuringThePassIsSkipped) {
    Journal journal;
    ServiceTemoin a("A", journal), b("B", journal);
    auto c = std::make_unique<ServiceTemoin>("C", journal);
    ServiceTemoin d("D", journal);
    for (IServiceCorvane* s : std::vector<IServiceCorvane*>{&a, &b, c.get(), &d})
        TServicesApplication::Enregistrer(s, 0, true, 1);
    a.travail = [&]() -> void* {
        TServicesApplication::Retirer(&b);
        c.reset();
        return nullptr;
    };
    TServicesApplication::Executer(0);
    EXPECT_EQ(journal, (Journal{"A", "D"}));
}

TEST(ServicesApplicationReentree, ServiceIsNotReentered) {
    Journal journal;
    ServiceTemoin a("A", journal);
    void* interne = reinterpret_cast<void*>(1);
    a.travail = [&]() -> void* {
        interne = a.Executer(); // refused: a run is in progress
        return nullptr;
    };
    EXPECT_EQ(a.Executer(), nullptr);
    EXPECT_EQ(interne, nullptr);
    EXPECT_EQ(a.executions, 1);
    EXPECT_FALSE(a.GetEnCours());
}

TEST(ServicesApplicationReentree, NestedPassDoesNothing) {
    Journal journal;
    ServiceTemoin a("A", journal), b("B", journal);
    TServicesApplication::Enregistrer(&a, 0, true, 0);
    TServicesApplication::Enregistrer(&b, 0, true, 1);
    // A job that spins a nested event loop would start a pass from inside this one.
    a.travail = [&]() -> void* {
        TServicesApplication::ExecuterPasseInactivite();
        TServicesApplication::Executer(1);
        return nullptr;
    };
    TServicesApplication::ExecuterPasseInactivite();
    EXPECT_EQ(journal, (Journal{"A", "B"}));
}

TEST(ServicesApplicationErreurs, ThrowingJobKeepsItsServiceAlive) {
    Journal journal;
    ServiceTemoin a("A", journal), b("B", journal);
    TServicesApplication::Enregistrer(&a, 0, true, 0);
    TServicesApplication::Enregistrer(&b, 0, true, 1);
    int echecs = 0;
    a.travail = [&]() -> void* {
        if (++echecs <= 2) throw ExceptionZef(QStringLiteral("échec"));
        return nullptr;
    };
    std::vector<std::pair<std::string, QString>> signales;
    GestionnaireTemporaire g([&](IServiceCorvane& service, std::exception_ptr erreur) {
        try {
            std::rethrow_exception(erreur);
        } catch (const ExceptionZef& e) {
            signales.emplace_back(service.GetNom().toStdString(), e.message());
        }
    });

    TServicesApplication::ExecuterPasseInactivite(); // fails, B still runs
    EXPECT_FALSE(a.GetEnCours());
    EXPECT_TRUE(a.EstActif());
    TServicesApplication::ExecuterPasseInactivite(); // fails again: it was run again
    TServicesApplication::ExecuterPasseInactivite(); // succeeds
    EXPECT_EQ(journal, (Journal{"A", "B", "A", "B", "A", "B"}));
    ASSERT_EQ(signales.size(), 2u);
    EXPECT_EQ(signales[0].first, "A");
    EXPECT_EQ(signales[0].second, QStringLiteral("échec"));
}

TEST(ServicesApplicationErreurs, DirectCallerSeesTheExceptionAndCanRunAgain) {
    Journal journal;
    ServiceTemoin a("A", journal);
    bool lever = true;
    a.travail = [&]() -> void* {
        if (lever) throw std::runtime_error("panne");
        return nullptr;
    };
    EXPECT_THROW(a.Executer(), std::runtime_error);
    EXPECT_FALSE(a.GetEnCours());
    lever = false;
    a.Executer();
    EXPECT_EQ(a.executions, 2);
}

QStringList messagesCaptures;
void capturerMessages(QtMsgType, const QMessageLogContext&, const QString& message) {
    messagesCaptures.append(message);
}

TEST(ServicesApplicationErreurs, DefaultHandlerWarnsWithServiceNameAndMessage) {
    Journal journal;
    ServiceTemoin a("Vérification", journal);
    TServicesApplication::Enregistrer(&a, 0, true, 0);
    a.travail = []() -> void* { throw ExceptionZef(QStringLiteral("Table illisible")); };
    messagesCaptures.clear();
    const QtMessageHandler precedent = qInstallMessageHandler(capturerMessages);
    TServicesApplication::Executer(0);
    qInstallMessageHandler(precedent);
    ASSERT_EQ(messagesCaptures.size(), 1);
    EXPECT_TRUE(messagesCaptures[0].contains(QStringLiteral("Vérification")));
    EXPECT_TRUE(messagesCaptures[0].contains(QStringLiteral("Table illisible")));
}

TEST(ServicesApplicationService, PublishesStateChangesAndResults) {
    Journal journal;
    ServiceTemoin a("A", journal);
    Ecoute ecoute;
    a.Abonner(ecoute, TypeListeEventId::Tous());
    EXPECT_EQ(a.GetNom(), QStringLiteral("A"));
    EXPECT_FALSE(a.EstActif());
    EXPECT_FALSE(a.GetExecutionUnique());

    a.Activer(true);
    a.Activer(true); // no change, no event
    EXPECT_EQ(ecoute.evenements, std::vector<int>{EvenementEtatService});

    int resultat = 7;
    a.Executer(); // nothing to report
    a.travail = [&]() -> void* { return &resultat; };
    EXPECT_EQ(a.Executer(), &resultat);
    EXPECT_EQ(ecoute.evenements, (std::vector<int>{EvenementEtatService, EvenementResultatService}));
    EXPECT_EQ(ecoute.donnees.back(), &resultat);
}

TEST(ServicesApplicationService, OneShotServiceDeactivatesAfterARun) {
    Journal journal;
    ServiceTemoin a("A", journal);
    a.SetExecutionUnique(true);
    TServicesApplication::Enregistrer(&a, 0, true, 0);
    TServicesApplication::Executer(0);
    TServicesApplication::Executer(0);
    EXPECT_EQ(journal, (Journal{"A"}));
    EXPECT_FALSE(a.EstActif());
}

TEST(ServicesApplicationService, EndOfLoopRunsOnceMoreThenStopsEveryService) {
    Journal journal;
    ServiceTemoin a("A", journal), x("X", journal);
    TServicesApplication::Enregistrer(&a, 0, true, 0);
    TServicesApplication::Enregistrer(&x, 1, true, 2);
    Ecoute ecoute;
    x.Abonner(ecoute, {EvenementEtatService});
    TServicesApplication::TerminerBoucle();
    EXPECT_EQ(journal, (Journal{"A"}));
    EXPECT_FALSE(a.EstActif());
    EXPECT_FALSE(x.EstActif());
    EXPECT_EQ(ecoute.evenements, std::vector<int>{EvenementEtatService});
}

TEST(ServicesApplicationBudget, ExhaustedOnlyInsideAPassPastItsBudget) {
    Journal journal;
    ServiceTemoin a("A", journal);
    TServicesApplication::Enregistrer(&a, 0, true, 0);
    const auto budgetInitial = TServicesApplication::GetBudgetPasse();
    bool epuise = false;
    a.travail = [&]() -> void* {
        epuise = TServicesApplication::BudgetEpuise();
        return nullptr;
    };

    TServicesApplication::SetBudgetPasse(std::chrono::milliseconds(0));
    TServicesApplication::ExecuterPasseInactivite();
    EXPECT_TRUE(epuise);
    TServicesApplication::Executer(0); // not an idle pass: no budget
    EXPECT_FALSE(epuise);
    TServicesApplication::SetBudgetPasse(std::chrono::hours(1));
    TServicesApplication::ExecuterPasseInactivite();
    EXPECT_FALSE(epuise);
    EXPECT_FALSE(TServicesApplication::BudgetEpuise());
    TServicesApplication::SetBudgetPasse(budgetInitial);
}

TEST(ServicesApplicationBoucle, EventLoopRunsGroupZeroWhenAboutToWaitAndStopsAtQuit) {
    if (QCoreApplication::instance() != nullptr) GTEST_SKIP() << "an application already exists";
    static int argc = 1;
    static char nom[] = "core_tests";
    static char* argv[] = {nom, nullptr};
    QCoreApplication application(argc, argv);

    Journal journal;
    ServiceTemoin a("A", journal), x("X", journal);
    TServicesApplication::Enregistrer(&a, 0, true, 0);
    TServicesApplication::Enregistrer(&x, 1, true, 0);
    EXPECT_TRUE(TServicesApplication::InstallerBoucleInactivite());
    EXPECT_TRUE(TServicesApplication::InstallerBoucleInactivite()); // harmless again

    // The loop waits for the timer, so the idle pass runs before it fires.
    int passesAvantFin = -1;
    QTimer::singleShot(20, &application, [&] {
        passesAvantFin = a.executions;
        QCoreApplication::quit();
    });
    QCoreApplication::exec();

    EXPECT_GE(passesAvantFin, 1);
    EXPECT_GT(a.executions, passesAvantFin); // once more at the end of the loop
    EXPECT_EQ(x.executions, 0);              // group 1 only on request
    EXPECT_FALSE(a.EstActif());
    EXPECT_FALSE(x.EstActif());
}

} // namespace cas_ServicesApplicationTest
