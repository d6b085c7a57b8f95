#include "database/TachesPlanifiees.h"

#include "core/BinaryFormatter.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QTime>
#include <gtest/gtest.h>

namespace cas_TachesPlanifieesTest {

constexpr std::int64_t Seconde = 1000;
constexpr std::int64_t Minute = 60 * Seconde;
constexpr std::int64_t Heure = 60 * Minute;
const TypeDuree UneHeure(1.0 / 24);

double Moment(int h, int m, int s = 0) {
    return DateTimeVersJours(QDateTime(QDate(2024, 3, 11), QTime(h, m, s)));
}

// A task counting its runs; its action can fail or raise.
class TacheTest : public TCustomTachePlanifiee {
public:
    TacheTest(bool inactivite, std::shared_ptr<THorlogeTaches> horloge)
        : TCustomTachePlanifiee(inactivite, std::move(horloge)) {}
    int Executions = 0;
    std::vector<double> Moments;
    IResultat Reponse;
    bool Lever = false;
    IResultat Executer() override {
        ++Executions;
        Moments.push_back(Maintenant());
        if (Lever) throw ExceptionZef(QStringLiteral("panne"));
        return Reponse;
    }
};

class Sauvegardable : public ISauvegardable {
public:
    explicit Sauvegardable(QString erreur = {}) : Erreur(std::move(erreur)) {}
    QString Erreur;
    int Appels = 0;
    IResultat Sauvegarder() override {
        ++Appels;
        if (Erreur.isEmpty()) return {};
        return std::make_shared<TErreur>(Erreur);
    }
};

class TacheSauvegardeTest : public TTacheSauvegarde {
public:
    using TTacheSauvegarde::TTacheSauvegarde;
    bool Peut = true;
    bool PeutSauvegarder() override { return Peut; }
};

class TachesPlanifiees : public ::testing::Test {
protected:
    std::shared_ptr<THorlogeManuelle> horloge = std::make_shared<THorlogeManuelle>(Moment(10, 20));
    std::vector<std::pair<QString, QString>> rapports;

    void SetUp() override {
        DefinirAfficheurRapport([this](const QString& t, const QString& x) { rapports.emplace_back(t, x); });
    }
    void TearDown() override {
        DefinirAfficheurRapport({});
        TSingletonTachesPlanifiees::Finaliser();
    }
};

TEST_F(TachesPlanifiees, TimerFallsJustAfterThePeriodBoundary) {
    TacheTest t(false, horloge);
    t.SetPeriode(UneHeure);
    t.SetDateDebut(Moment(8, 0));
    t.SetActif(true);
    // Next boundary 11:00: 40 minutes, plus the capped margin of one minute.
    EXPECT_EQ(t.Minuterie()->Intervalle(), 2400000 + 60000);
    double prochaine = 0;
    ASSERT_TRUE(t.ProchaineExecution(prochaine, true));
    EXPECT_NEAR(prochaine, Moment(11, 0), 1e-9);

    horloge->Avancer(40 * Minute - Seconde);
    EXPECT_EQ(t.Executions, 0);
    horloge->Avancer(2 * Minute);
    ASSERT_EQ(t.Executions, 1);
    EXPECT_NEAR(t.Moments[0], Moment(11, 1), 1e-9);
    EXPECT_NEAR(t.ProchaineEcheance(), Moment(12, 0), 1e-9);
    EXPECT_TRUE(t.Actif());
    EXPECT_TRUE(t.Minuterie()->EstActive());
}

TEST(IntervalleMinuterie, MarginIsFivePerHundredCappedAtOneMinute) {
    const std::pair<std::int64_t, std::int64_t> cas[] = {
        {10000, 10500}, {1000, 1050}, {99, 99}, {1200000, 1260000}, {2400000, 2460000}};
    for (auto [delai, intervalle] : cas)
        EXPECT_EQ(IntervalleMinuterie(delai), intervalle) << delai;
}

TEST_F(TachesPlanifiees, MissedDueTimesRunOnceAndSkipToTheNextBoundary) {
    TacheTest t(true, horloge);
    t.SetPeriode(UneHeure);
    t.SetDateDebut(Moment(7, 0));
    t.SetActif(true);
    // 10:20: the due times 8:00, 9:00 and 10:00 were missed.
    EXPECT_EQ(t.ExecuterSiEcheance(), nullptr);
    EXPECT_EQ(t.Executions, 1);
    EXPECT_NEAR(t.ProchaineEcheance(), Moment(11, 0), 1e-9);
    EXPECT_EQ(t.ExecuterSiEcheance(), nullptr);
    EXPECT_EQ(t.Executions, 1);
}

TEST_F(TachesPlanifiees, NotDueWithinTheTolerance) {
    TacheTest t(true, horloge);
    t.SetUneSeuleFois(true);
    t.SetDateDebut(horloge->Maintenant());
    t.ExecuterSiEcheance();
    horloge->Avancer(50); // below 10^-6 day
    t.ExecuterSiEcheance();
    EXPECT_EQ(t.Executions, 0);
    horloge->Avancer(100);
    t.ExecuterSiEcheance();
    EXPECT_EQ(t.Executions, 1);
    EXPECT_FALSE(t.Actif()) << "a one-run task deactivates";
}

TEST_F(TachesPlanifiees, ImmediateRunsOnceAboutASecondLater) {
    for (bool avecDebut : {true, false}) {
        TacheTest t(false, horloge);
        if (avecDebut) {
            t.SetPeriode(UneHeure);
            t.SetDateDebut(Moment(6, 0));
        }
        t.SetImmediate(true);
        EXPECT_EQ(t.Minuterie()->Intervalle(), 1050) << avecDebut;
        horloge->Avancer(1049);
        EXPECT_EQ(t.Executions, 0);
        horloge->Avancer(1);
        EXPECT_EQ(t.Executions, 1) << "start date set before: " << avecDebut;
        EXPECT_FALSE(t.Actif());
        EXPECT_FALSE(t.Minuterie()->EstActive());
        horloge->Avancer(3 * Heure);
        EXPECT_EQ(t.Executions, 1);
    }
}

TEST_F(TachesPlanifiees, InactiveOrUnstartedTasksAreNotProgrammed) {
    TacheTest t(false, horloge);
    double d = 1;
    EXPECT_FALSE(t.ProchaineExecution(d, false));
    EXPECT_EQ(d, 0);
    t.SetActif(true); // no start date
    EXPECT_FALSE(t.Minuterie()->EstActive());
    t.SetPeriode(UneHeure);
    t.SetDateDebut(Moment(12, 0));
    EXPECT_TRUE(t.Minuterie()->EstActive());
    // A start in the future: the delay is to the start itself.
    EXPECT_EQ(t.Minuterie()->Intervalle(), IntervalleMinuterie(100 * Minute));
    t.SetActif(false);
    EXPECT_FALSE(t.Minuterie()->EstActive());
    EXPECT_FALSE(t.ProchaineExecution(d, true));
    horloge->Avancer(5 * Heure);
    EXPECT_EQ(t.Executions, 0);
}

TEST_F(TachesPlanifiees, FailuresNeverLeaveTheTimerAndArePublished) {
    struct Ecoute : TObjetAbonne {
        std::vector<QString> Messages;
        bool TraiterEvenement(TObjetAbonnant&, int evenement, void* donnee) override {
            if (evenement == EvenementResultatService)
                Messages.push_back((*static_cast<const IResultat*>(donnee))->GetMessage());
            return true;
        }
    } ecoute;
    TSingletonTachesPlanifiees::Service()->Abonner(ecoute, TypeListeEventId::Tous());

    TacheTest t(false, horloge);
    t.Lever = true;
    t.SetPeriode(UneHeure);
    t.SetDateDebut(Moment(10, 0));
    t.SetActif(true);
    horloge->Avancer(41 * Minute);
    EXPECT_EQ(t.Executions, 1);
    ASSERT_EQ(ecoute.Messages.size(), 1u);
    EXPECT_EQ(ecoute.Messages[0], QStringLiteral("panne"));
    EXPECT_TRUE(t.Minuterie()->EstActive()) << "the timer is programmed again";
    horloge->Avancer(Heure);
    EXPECT_EQ(t.Executions, 2);
}

TEST_F(TachesPlanifiees, IdleServiceRunsDueTasksAndGathersFailures) {
    TacheTest a(true, horloge), b(true, horloge), c(true, horloge);
    for (TacheTest* t : {&a, &b, &c}) {
        t->SetUneSeuleFois(true);
        t->SetDateDebut(Moment(10, 0));
    }
    a.Reponse = std::make_shared<TErreur>(QStringLiteral("a en échec"));
    c.Lever = true;
    TServiceTachesPlanifiees* service = TSingletonTachesPlanifiees::Service(false);
    ASSERT_NE(service, nullptr);
    EXPECT_TRUE(TServicesApplication::EstEnregistre(service));
    TServicesApplication::Executer(0);
    EXPECT_EQ(a.Executions + b.Executions + c.Executions, 3);
    const IResultat& r = service->DernierResultat();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->GetMessage(), QStringLiteral("Erreur de TServiceTachesPlanifiees"));
    ASSERT_EQ(r->NombreResultats(), 2);
    EXPECT_EQ(r->Resultats()[0]->GetMessage(), QStringLiteral("a en échec"));
    EXPECT_EQ(r->Resultats()[1]->GetMessage(), QStringLiteral("panne"));

    TServicesApplication::Executer(0);
    EXPECT_EQ(a.Executions + b.Executions + c.Executions, 3);
    EXPECT_FALSE(service->DernierResultat());
}

TEST_F(TachesPlanifiees, DestroyedIdleTaskLeavesTheService) {
    auto t = std::make_unique<TacheTest>(true, horloge);
    TServiceTachesPlanifiees* service = TSingletonTachesPlanifiees::Service(false);
    ASSERT_EQ(service->Elements().size(), 1u);
    t.reset();
    EXPECT_TRUE(service->Elements().empty());
    TServicesApplication::Executer(0);
}

TEST_F(TachesPlanifiees, RefusedSaveRetriesEveryTenSecondsAndCanBeTriggered) {
    TacheSauvegardeTest t(false, horloge);
    Sauvegardable s;
    EXPECT_TRUE(t.Ajouter(&s));
    EXPECT_FALSE(t.Ajouter(&s));
    t.Peut = false;
    t.SetPeriode(UneHeure);
    t.SetDateDebut(Moment(10, 0));
    t.SetActif(true);
    horloge->Avancer(41 * Minute);
    EXPECT_EQ(t.NombreExecutions(), 0);
    EXPECT_EQ(s.Appels, 0);
    ASSERT_TRUE(t.MinuterieReprise()->EstActive());
    EXPECT_EQ(t.MinuterieReprise()->Intervalle(), 10000);
    horloge->Avancer(25 * Seconde); // two retries, still refused
    EXPECT_EQ(s.Appels, 0);

    t.Peut = true;
    t.DeclencherSauvegarde();
    EXPECT_EQ(t.NombreExecutions(), 1);
    EXPECT_EQ(s.Appels, 1);
    EXPECT_FALSE(t.MinuterieReprise()->EstActive());
    t.DeclencherSauvegarde(); // nothing is waiting
    EXPECT_EQ(s.Appels, 1);

    // The retry stops with the task.
    t.Peut = false;
    horloge->Avancer(Heure);
    EXPECT_TRUE(t.MinuterieReprise()->EstActive());
    t.SetActif(false);
    EXPECT_FALSE(t.MinuterieReprise()->EstActive());
    EXPECT_EQ(horloge->NombreMinuteriesActives(), 0);
}

TEST_F(TachesPlanifiees, RetryRunsTheSaveOnceAllowed) {
    TacheSauvegardeTest t(false, horloge);
    Sauvegardable s;
    t.Ajouter(&s);
    t.Peut = false;
    t.SetPeriode(UneHeure);
    t.SetDateDebut(Moment(10, 0));
    t.SetActif(true);
    horloge->Avancer(41 * Minute);
    EXPECT_EQ(s.Appels, 0);
    t.Peut = true;
    horloge->Avancer(10 * Seconde);
    EXPECT_EQ(s.Appels, 1);
    EXPECT_FALSE(t.MinuterieReprise()->EstActive());
}

TEST_F(TachesPlanifiees, FailedSaveCallsEverySavableThenDeactivatesWithOneReport) {
    TacheSauvegardeTest t(false, horloge);
    Sauvegardable echec(QStringLiteral("Disque plein")), bon;
    t.Ajouter(&echec);
    t.Ajouter(&bon);
    t.SetPeriode(UneHeure);
    t.SetDateDebut(Moment(10, 0));
    t.SetActif(true);
    horloge->Avancer(41 * Minute);
    EXPECT_EQ(echec.Appels, 1);
    EXPECT_EQ(bon.Appels, 1);
    EXPECT_FALSE(t.Actif());
    EXPECT_FALSE(t.Minuterie()->EstActive());
    ASSERT_EQ(rapports.size(), 1u);
    EXPECT_EQ(rapports[0].first, QStringLiteral("TTacheSauvegarde.TraiterErreurSauvegarde"));
    EXPECT_EQ(rapports[0].second, QStringLiteral("Erreur de Sauvegarde\r\n\r\nDétail :\r\n\r\nDisque plein"));
    horloge->Avancer(5 * Heure);
    EXPECT_EQ(bon.Appels, 1);
}

TEST(FormaterErreur, MessageAloneOrWithDetail) {
    EXPECT_EQ(TTacheSauvegarde::FormaterErreur({}), QString());
    auto seul = std::make_shared<TErreur>(QStringLiteral("Seul"));
    EXPECT_EQ(TTacheSauvegarde::FormaterErreur(seul), QStringLiteral("Seul"));
    auto tete = std::make_shared<TErreur>(QStringLiteral("Tête"));
    tete->AjouterResultat(std::make_shared<TErreur>(QStringLiteral("un")));
    tete->AjouterResultat(std::make_shared<TErreur>(QStringLiteral("deux")));
    EXPECT_EQ(TTacheSauvegarde::FormaterErreur(tete),
              QStringLiteral("Tête\r\n\r\nDétail :\r\n\r\nun\r\ndeux"));
}

TEST_F(TachesPlanifiees, IdleSaveTaskTriggersThroughItsDueTime) {
    TTacheExportAutoTALISEN t(horloge);
    Sauvegardable s;
    t.Ajouter(&s);
    EXPECT_EQ(t.Minuterie(), nullptr);
    EXPECT_EQ(t.MinuterieReprise(), nullptr);
    t.SetUneSeuleFois(true);
    t.SetDateDebut(Moment(10, 0));
    t.DeclencherSauvegarde();
    EXPECT_EQ(s.Appels, 1);
    EXPECT_FALSE(t.Actif());
}

TEST(HorlogeManuelle, FiresTimersInDueOrderEachAtItsMoment) {
    THorlogeManuelle h(Moment(9, 0));
    auto a = h.CreerMinuterie(), b = h.CreerMinuterie();
    std::vector<std::pair<char, double>> tics;
    a->SetAction([&] { tics.emplace_back('a', h.Maintenant()); });
    b->SetAction([&] { tics.emplace_back('b', h.Maintenant()); });
    a->SetIntervalle(3000);
    b->SetIntervalle(2000);
    a->SetActive(true);
    b->SetActive(true);
    h.Avancer(6000);
    const std::vector<char> ordre = {'b', 'a', 'b', 'a', 'b'};
    ASSERT_EQ(tics.size(), ordre.size());
    for (std::size_t i = 0; i < ordre.size(); ++i)
        EXPECT_EQ(tics[i].first, ordre[i]) << i;
    EXPECT_NEAR(tics[1].second, Moment(9, 0, 3), 1e-9);
    EXPECT_NEAR(h.Maintenant(), Moment(9, 0, 6), 1e-9);
    b.reset(); // a destroyed timer leaves the clock
    h.Avancer(3000);
    EXPECT_EQ(tics.size(), 6u);
}

} // namespace cas_TachesPlanifieesTest
