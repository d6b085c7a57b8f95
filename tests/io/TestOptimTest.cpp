// One optimisation test of the benchmark on the placed demo school: its log read back by its own reader,
// its messages, the limit and the user's stop, the courses a one-teacher run takes, and the page's list.
#include "BaseEcoleTest.h"
#include "EcoleDemo.h"
#include "core/Textes.h"
#include "database/BasesOuvertes.h"
#include "database/NetBase.h"
#include "engine/WinPiloteOptimisation.h"
#include "io/optimisation/JournalOptimisation.h"
#include "io/optimisation/WinLogger.h"
#include "io/optimisation/WinTestOptim.h"
#include "model/cours/WinCours.h"
#include "model/ecole/SauvegardeAutomatique.h"
#include "model/ecole/WinProfesseur.h"
#include "database/TachesPlanifiees.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace cas_TestOptimTest {

class TestOptim : public ::testing::Test {
protected:
    QTemporaryDir dossier;
    TEcoleDemo ecole;

    void SetUp() override {
        testecole::DemarrerProgrammeSurBases(dossier.path());
        AffecterBaseCourante(0);
        ObtenirNetBase(0)->CreerNouvelleBase(dossier.filePath(QStringLiteral("optim.zef")));
        TTaillesEcoleDemo t;
        t.Classes = 4;
        t.Professeurs = 8;
        t.Matieres = 10;
        t.Eleves = 0;
        ecole = GenererEcoleDemo(t);
        PlacerPourBanc(10);
    }
    void TearDown() override { testecole::TerminerProgrammeSurBases(); }

    static void Ponderer(TTestOptim& test) {
        for (TypePreferencesStatistiques& p : test.Parametres) {
            p.PoidsTrous = 4;
            p.PoidsCoursIsoles = 2;
            p.PoidsDemiJournees = 1;
        }
    }
};

TEST_F(TestOptim, ARunWritesALogItsReaderReadsBackAndStopsAtItsLimitOrOnRequest) {
    TTestOptim test;
    Ponderer(test);
    TStringLogger messages, resultats, compteur;
    test.AffecterLoggerMessages(&messages);
    test.AffecterLoggerResultats(&resultats);
    test.AffecterLoggerCompteur(&compteur);
    test.Lancer(TypeGenreRessource::Professeur, 0, std::chrono::milliseconds(500));

    const QString m = messages.Texte();
    EXPECT_TRUE(m.startsWith(QString(40, u'*') + QStringLiteral("\r\nDebut du test ...\r\n"))) << m.toStdString();
    EXPECT_TRUE(m.endsWith(QStringLiteral("... Fin du test\r\n"))) << m.toStdString();
    const QString log = resultats.Texte();
    EXPECT_TRUE(log.startsWith(QStringLiteral("[infosbase //Parametres de la base\r\n"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("[global //Etat de départ :\r\n  //Professeurs :\r\np")));
    TBlobOptimisation blob;
    LireJournalOptimisation(VersWindows1252(log), blob);
    ASSERT_GE(blob.NombreEtapes(), 1u);
    EXPECT_EQ(blob.NombreRessourcesDeGenre(0), ecole.Professeurs.size());
    EXPECT_EQ(blob.NombreRessourcesDeGenre(2), ecole.Classes.size());

    // A limit shorter than the first check ends the run there; the counter shows every 50th check only.
    TTestOptim court;
    Ponderer(court);
    TStringLogger m2, c2;
    court.AffecterLoggerMessages(&m2);
    court.AffecterLoggerCompteur(&c2);
    auto temps = std::chrono::steady_clock::time_point{};
    court.Maintenant = [&temps] { return temps += std::chrono::seconds(1); };
    court.Lancer(TypeGenreRessource::Classe, 0, std::chrono::milliseconds(1));
    EXPECT_TRUE(m2.Texte().contains(QStringLiteral("1 ***Interruption timer***"))) << m2.Texte().toStdString();
    EXPECT_TRUE(c2.Texte().isEmpty());

    // A request made before the run is cleared when it starts; one made during the run stops it at the
    // next check.
    TTestOptim arret;
    Ponderer(arret);
    TStringLogger m3;
    arret.AffecterLoggerMessages(&m3);
    arret.Interrompre();
    arret.Maintenant = [&arret] {
        if (arret.NombreAppels == 3) arret.Interrompre();
        return std::chrono::steady_clock::time_point{};
    };
    arret.Lancer(TypeGenreRessource::Professeur, 0, std::chrono::milliseconds(0));
    EXPECT_TRUE(m3.Texte().contains(QStringLiteral("3 ***Interruption utilisateur***"))) << m3.Texte().toStdString();

    // Another kind does nothing.
    TTestOptim salle;
    TStringLogger m4;
    salle.AffecterLoggerMessages(&m4);
    salle.Lancer(TypeGenreRessource::Salle, 0, std::chrono::milliseconds(0));
    EXPECT_TRUE(m4.Texte().isEmpty());
}

TEST_F(TestOptim, TheScheduledTasksWaitForTheEndOfTheRun) {
    TTachesApplication taches(nullptr, std::make_shared<THorlogeManuelle>(45000.0));
    TTestOptim test;
    Ponderer(test);
    bool suspenduesPendant = false;
    auto temps = std::chrono::steady_clock::time_point{};
    test.Maintenant = [&] {
        suspenduesPendant = taches.TacheSauvegarde().EstSuspendue() && taches.TacheArchivage().EstSuspendue() &&
                            taches.TacheBackup().EstSuspendue();
        return temps += std::chrono::seconds(1); // the limit ends the run at its first check
    };
    test.Lancer(TypeGenreRessource::Professeur, 0, std::chrono::milliseconds(1));
    EXPECT_TRUE(suspenduesPendant);
    EXPECT_FALSE(taches.TacheSauvegarde().EstSuspendue());
    EXPECT_FALSE(taches.TacheBackup().EstSuspendue());

    // The run starts from its kind's default level even when an earlier run raised it a few hours ago.
    NiveauxResolution().Debuter(1, false);
    for (int i = 0; i < 3; ++i)
        NiveauxResolution().Monter();
    ASSERT_TRUE(NiveauxResolution().EstRecent(1));
    std::uint32_t supplementPendant = 99;
    test.Maintenant = [&] {
        supplementPendant = NiveauxResolution().Supplement(1);
        return temps += std::chrono::seconds(1);
    };
    test.Lancer(TypeGenreRessource::Professeur, 0, std::chrono::milliseconds(1));
    EXPECT_EQ(supplementPendant, 0u);

    // A run that fails midway resumes them too.
    test.Maintenant = []() -> std::chrono::steady_clock::time_point { throw std::runtime_error("arrêt"); };
    EXPECT_THROW(test.Lancer(TypeGenreRessource::Classe, 0, std::chrono::milliseconds(0)), std::runtime_error);
    EXPECT_FALSE(taches.TacheArchivage().EstSuspendue());
}

TEST_F(TestOptim, AOneTeacherRunTakesOnlyThatTeachersCoursesAndThePageListsTheTeachers) {
    ASSERT_FALSE(ecole.Professeurs.empty());
    const std::uint32_t prof = ecole.Professeurs.front();
    TTestOptim test;
    Ponderer(test);
    test.Lancer(TypeGenreRessource::Professeur, prof, std::chrono::milliseconds(200));
    TNetCours& cours = *TableCours(*ObtenirNetBase(0));
    std::size_t extraits = 0;
    for (const std::uint32_t c : cours.TousLesNumeros())
        extraits += cours.Article(c).EstExtrait;
    EXPECT_GT(extraits, 0u);
    EXPECT_LT(extraits, cours.TousLesNumeros().size());

    QStringList noms;
    std::vector<std::uint32_t> numeros;
    test.ListerRessources(noms, numeros);
    ASSERT_EQ(noms.size(), int(numeros.size()));
    EXPECT_EQ(noms.front(), QStringLiteral("Tous"));
    EXPECT_EQ(numeros.front(), 0u);
    EXPECT_EQ(numeros.size(), ecole.Professeurs.size() + 1);
}

} // namespace cas_TestOptimTest
