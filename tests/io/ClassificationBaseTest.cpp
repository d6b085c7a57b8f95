// The batch classification of a base file on a small demo school: what is unplaced and computed by the
// options, the copies it writes, its result line, the options it writes into the base, and a file that
// cannot be opened.
#include "io/optimisation/ClassificationBase.h"
#include "BaseEcoleTest.h"
#include "EcoleDemo.h"
#include "database/BasesOuvertes.h"
#include "database/NetBase.h"
#include "engine/WinEvaluationCours.h"
#include "io/optimisation/WinLogger.h"
#include "model/cours/EmploiDuTemps.h"
#include "model/cours/WinCours.h"
#include "model/ecole/InfosBase.h"
#include "model/semaines/SemainesPlaces.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace cas_ClassificationBaseTest {

class ClassificationBase : public ::testing::Test {
protected:
    QTemporaryDir dossier;
    QString fichier;
    // Ordinary courses that are not children: all, and those placed.
    std::uint32_t eligibles = 0, places = 0;

    void SetUp() override {
        testecole::DemarrerProgrammeSurBases(dossier.path());
        fichier = dossier.filePath(QStringLiteral("ecole.zef"));
        TTaillesEcoleDemo t;
        t.Classes = 2;
        t.Professeurs = 4;
        t.Matieres = 6;
        t.Eleves = 0;
        CreerEcoleDemo(fichier, t);
        for (const char* d : {"depose", "resultat", "sortie"})
            QDir(dossier.path()).mkdir(QString::fromLatin1(d));
        // What the file holds, read through a plain opening.
        TTestBase lecture;
        ASSERT_TRUE(lecture.OuvrirBase(fichier));
        TNetCours& cours = *TableCours(*lecture.Base);
        for (const std::uint32_t c : cours.TousLesNumeros()) {
            const TArticleCours& a = cours.Article(c);
            if (a.Parente == TypeParenteCours::CoursFils ||
                a.StatutCours != TypeStatutCours::EnseignementNormal)
                continue;
            ++eligibles;
            if (a.Place != NONPLACE(0)) ++places;
        }
        lecture.FermerBase();
    }
    void TearDown() override { testecole::TerminerProgrammeSurBases(); }

    QString Repertoire(const char* nom) const { return dossier.filePath(QString::fromLatin1(nom)) + u'/'; }

    TClassificationBase Classification(const TOptionTest& options) const {
        return TClassificationBase(dossier.path() + u'/', Repertoire("depose"), Repertoire("resultat"),
                                   Repertoire("sortie"), QStringLiteral(".zef"), QStringLiteral("Output.txt"),
                                   options);
    }

    // The result lines written so far, each split into its fields (the empty one after the last ";"
    // dropped).
    QList<QStringList> Lignes() const {
        QFile f(Repertoire("sortie") + QStringLiteral("Output.txt"));
        if (!f.open(QIODevice::ReadOnly)) return {};
        const QByteArray octets = f.readAll();
        const QString texte =
            QString::fromUtf16(reinterpret_cast<const char16_t*>(octets.constData()), octets.size() / 2);
        QList<QStringList> r;
        for (const QString& l : texte.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            QStringList champs = l.split(u';');
            EXPECT_TRUE(champs.last().isEmpty()) << l.toStdString(); // every field ends with ";"
            champs.removeLast();
            r << champs;
        }
        return r;
    }
};

TEST_F(ClassificationBase, ARunUnplacesComputesSavesBothCopiesAndWritesOneLineOfFifteenFields) {
    ASSERT_GT(places, 0u);
    TOptionTest o;
    o.ModeDepositionnement = 1;
    o.SauverDepose = true;
    TClassificationBase t = Classification(o);
    std::int64_t temps = 0;
    t.Horloge = [&temps] { return temps += 1500; }; // the computation takes 1.5 s
    t.Executer(nullptr, fichier);

    const QList<QStringList> lignes = Lignes();
    ASSERT_EQ(lignes.size(), 1);
    const QStringList& l = lignes[0];
    ASSERT_EQ(l.size(), 15) << l.join(u';').toStdString();
    EXPECT_EQ(l[0], QStringLiteral("ecole.zef"));
    EXPECT_EQ(l[1].toUInt(), eligibles); // every course was unplaced, so every one is computed
    EXPECT_EQ(l[2], QStringLiteral("2"));
    EXPECT_LE(l[3].toUInt() + l[4].toUInt(), eligibles);
    EXPECT_GT(l[14].toULongLong(), 0u); // teachers, classes and parts measured
    EXPECT_TRUE(QFile::exists(Repertoire("depose") + QStringLiteral("ecole.zef")));
    EXPECT_TRUE(QFile::exists(Repertoire("resultat") + QStringLiteral("ecole.zef")));
    // The base is closed and its file untouched.
    EXPECT_FALSE(BaseExiste(0) && ObtenirNetBase(0)->EstChargee());

    // The unplaced copy holds no placed course; the computed one holds what the line does not count as
    // failed.
    TTestBase lecture;
    ASSERT_TRUE(lecture.OuvrirBase(Repertoire("depose") + QStringLiteral("ecole.zef")));
    TNetCours& cours = *TableCours(*lecture.Base);
    for (const std::uint32_t c : cours.TousLesNumeros())
        if (cours.Article(c).Parente != TypeParenteCours::CoursFils) {
            EXPECT_EQ(cours.Article(c).Place, NONPLACE(0)) << c;
        }
    lecture.FermerBase();
}

TEST_F(ClassificationBase, TheOptionsChooseWhatIsUnplacedAndWhatIsComputed) {
    struct Cas {
        std::int32_t Depositionnement;
        bool NonVerrouilles, VerrousRouges;
        std::int32_t Extraction, MaxNbPlaces;
        bool Tous; // every eligible course computed, else only those the file holds unplaced
    };
    const Cas cas[] = {
        {0, false, false, 0, 0, false},      // nothing unplaced
        {0, true, true, 0, 0, true},         // mode 0 leaves the decision to the two flags
        {2, true, false, 0, 0, true},        // the placed ones (the demo imposes none)
        {1, false, false, 2, 1 << 30, true}, // every course has at most that many places
    };
    for (const Cas& c : cas) {
        QFile::remove(Repertoire("sortie") + QStringLiteral("Output.txt"));
        TOptionTest o;
        o.ModeDepositionnement = c.Depositionnement;
        o.NonVerrouilles = c.NonVerrouilles;
        o.VerrousRouges = c.VerrousRouges;
        o.ModeExtraction = c.Extraction;
        o.MaxNbPlaces = c.MaxNbPlaces;
        TClassificationBase t = Classification(o);
        t.Executer(nullptr, fichier);
        const QList<QStringList> lignes = Lignes();
        ASSERT_EQ(lignes.size(), 1);
        EXPECT_EQ(lignes[0][1].toUInt(), c.Tous ? eligibles : eligibles - places) << c.Depositionnement;
    }
    // No course has fewer than no place: nothing is computed.
    QFile::remove(Repertoire("sortie") + QStringLiteral("Output.txt"));
    TOptionTest o;
    o.ModeDepositionnement = 1;
    o.ModeExtraction = 2;
    o.MaxNbPlaces = -1;
    TClassificationBase t = Classification(o);
    t.Executer(nullptr, fichier);
    ASSERT_EQ(Lignes().size(), 1);
    EXPECT_EQ(Lignes()[0][1], QStringLiteral("0"));
}

TEST_F(ClassificationBase, ACourseWithExactlyTheThresholdsNumberOfPlacesIsComputed) {
    // The free places of each course once every course is unplaced, as the run finds them.
    std::vector<std::uint32_t> nombres;
    {
        TTestBase lecture;
        ASSERT_TRUE(lecture.OuvrirBase(fichier));
        TNetCours& cours = *TableCours(*lecture.Base);
        std::vector<std::uint32_t> eligiblesListe;
        for (const std::uint32_t c : cours.TousLesNumeros()) {
            const TArticleCours a = cours.Article(c);
            if (a.Parente == TypeParenteCours::CoursFils ||
                a.StatutCours != TypeStatutCours::EnseignementNormal)
                continue;
            eligiblesListe.push_back(c);
            if (a.Place != NONPLACE(0)) TEmploiDuTemps::DeBase(0).DeposerCours(c, a.DomaineCours, 1);
        }
        ViderPlacesLibres();
        for (const std::uint32_t c : eligiblesListe)
            nombres.push_back(NombrePlacesLibresEnCache(c));
        lecture.FermerBase();
    }
    std::sort(nombres.begin(), nombres.end());
    ASSERT_GE(nombres.size(), 2u);
    // A threshold equal to a course's count takes that course, and every course with fewer places.
    const std::uint32_t seuil = nombres[nombres.size() / 2];
    const auto attendus =
        std::uint32_t(std::upper_bound(nombres.begin(), nombres.end(), seuil) - nombres.begin());
    TOptionTest o;
    o.ModeDepositionnement = 1;
    o.ModeExtraction = 2;
    o.MaxNbPlaces = std::int32_t(seuil);
    TClassificationBase t = Classification(o);
    t.Executer(nullptr, fichier);
    const QList<QStringList> lignes = Lignes();
    ASSERT_EQ(lignes.size(), 1);
    EXPECT_EQ(lignes[0][1].toUInt(), attendus) << seuil;
}

TEST_F(ClassificationBase, TheOptionsAreWrittenIntoTheBasesPreferences) {
    TTestBase lecture;
    ASSERT_TRUE(lecture.OuvrirBase(fichier));
    TOptionTest o;
    o.RegrouperCoursQuinzaine = true;
    o.LaisserTrousDemiHeure = false;
    o.RegrouperMiJournee = true;
    o.RepartirCoursQuinzaineMemeMatiere = true;
    o.MaxHMat_Q = false;
    o.MaxHRess_Q = true;
    o.SansClasses = true;
    o.SansProfs = false;
    TClassificationBase t = Classification(o);
    t.AppliquerOptions();
    const TypeInfosBase& i = InfosBaseCourante();
    TypePreferencesPlacement defaut;
    InitialiserPreferencesPlacement(defaut);
    EXPECT_EQ(i.OptionsCalcul[10], defaut.Poids[10]);
    EXPECT_EQ(i.OptionsCalcul[4], 0);
    EXPECT_TRUE(i.RegrouperAutourMiJournee);
    EXPECT_EQ(i.OptionsPlacement & 0x0F, 1 | 4 | 8);
    EXPECT_FALSE(i.CompterTrousMiJourneeClasses);
    EXPECT_TRUE(i.CompterTrousMiJourneeProfesseurs);
    lecture.FermerBase();
}

TEST_F(ClassificationBase, AFileThatCannotBeOpenedIsLoggedAndWritesNoLine) {
    TStringLogger log;
    TClassificationBase t = Classification(TOptionTest{});
    t.Logger = &log;
    t.Executer(nullptr, dossier.filePath(QStringLiteral("absent.zef")));
    EXPECT_EQ(log.Texte(), QStringLiteral("EExceptionNet : Le fichier n'existe pas !\r\n"));
    EXPECT_FALSE(QFile::exists(Repertoire("sortie") + QStringLiteral("Output.txt")));
}

TEST(ClassificationDuree, SecondsAreRoundedHalvesToEven) {
    const std::pair<std::int64_t, std::int32_t> cas[] = {{0, 0},    {499, 0},  {500, 0},  {501, 1},
                                                         {1500, 2}, {2500, 2}, {3500, 4}, {2501, 3}};
    for (const auto& [ms, s] : cas)
        EXPECT_EQ(SecondesArrondies(ms), s) << ms;
}

} // namespace cas_ClassificationBaseTest
