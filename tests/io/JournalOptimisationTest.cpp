#include "io/optimisation/JournalOptimisation.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace cas_JournalOptimisationTest {

TRessourceEtatLog RessourceLog(std::uint8_t Genre, std::uint32_t Numero, std::uint32_t Stat0, double Score,
                               std::vector<TypeTOCours> Cours = {}) {
    TRessourceEtatLog r;
    r.Ressource = {Genre, Numero};
    r.Statistiques.fill(Numero);
    r.Statistiques[0] = Stat0;
    r.Score = Score;
    r.Cours = std::move(Cours);
    return r;
}

// A run: header, base, starting state, one validated improvement, one refused, one more validated.
TEcrivainJournalOptimisation RunLog() {
    TEcrivainJournalOptimisation w;
    TParametresGenreOptimisation t, c;
    t.PoidsDemiJoursLibres = 3;
    t.PoidsTrous = 5;
    t.PoidsCoursIsoles = 7;
    t.MinimiserDemiJoursLibres = 1;
    t.MaxUnJourLibre = 2; // written as 1 in the header
    c.PoidsTrous = 9;
    c.IgnorerEquite = 1;
    w.EcrireEntete(QStringLiteral("/bases/collège.zef"), QStringLiteral("Production_14_0"), t, c);
    w.EcrireInfosBase(2, 20, 5, t, c, {{10, {11, 12}}, {13, {}}});
    w.EcrireEtatDepart({RessourceLog(2, 10, 4, 0.25, {{100, 3, 1, 2}, {101, 7, 2, 0}}),
                        RessourceLog(0, 1, 1, 1.5, {{100, 3, 1, 2}}), RessourceLog(3, 11, 2, 2),
                        RessourceLog(3, 12, 2, 4, {{102, 40, 1, 3}})});
    w.EcrireAmelioration(1, true, {RessourceLog(0, 1, 0, 0.125, {{100, 9, 1, 2}})});
    w.EcrireAmelioration(2, false, {});
    w.EcrireAmelioration(3, true, {RessourceLog(2, 10, 0, 1e-7, {{101, 8, 2, 0}})});
    return w;
}

TEST(JournalOptimisation, TheLinesAreWrittenExactlyAsTheFormatSays) {
    const TEcrivainJournalOptimisation w = RunLog();
    const QStringList attendu = {"[entete",
                                 "/bases/collège.zef",
                                 "Moteur de stats: Production_14_0",
                                 "Parametres Profs :",
                                 "DJ Libres: 3, Trous: 5, Cours isolés: 7",
                                 "Minimiser DJ Libres: 1, ignorer équité: 0, max 1j libre: 1",
                                 "Parametres Classes :",
                                 "DJ Libres: 0, Trous: 9, Cours isolés: 0",
                                 "Minimiser DJ Libres: 0, ignorer équité: 1",
                                 "]",
                                 "[infosbase //Parametres de la base",
                                 "2 20 5",
                                 "//Parametres d'optimisation",
                                 "3 5 7 1 0 2 0 9 0 0 1",
                                 "//Relations entre classes et parties",
                                 "c10 : d11 d12 ",
                                 "c13 : ",
                                 "]",
                                 "[global //Etat de départ :",
                                 "  //Professeurs :",
                                 "p1 1 1 1 1 1 1 1 1 1 1 1 1 1 1,5",
                                 "zef: 100: 3 1 2 ; ",
                                 "  //Groupes :",
                                 "  //Classes :",
                                 "c10 4 10 10 10 10 10 10 10 10 10 10 10 10 0,25",
                                 "zef: 100: 3 1 2 ; 101: 7 2 0 ; ",
                                 "  //Parties de classe :",
                                 "d11 2 11 11 11 11 11 11 11 11 11 11 11 11 2",
                                 "zef: ",
                                 "d12 2 12 12 12 12 12 12 12 12 12 12 12 12 4",
                                 "zef: 102: 40 1 3 ; ",
                                 "  //Salles :",
                                 "]"};
    ASSERT_GE(w.Lignes.size(), attendu.size());
    for (qsizetype i = 0; i < attendu.size(); ++i)
        EXPECT_EQ(w.Lignes[i], attendu[i]) << i;
    EXPECT_TRUE(w.Lignes.contains(QStringLiteral("// 2*** Amélioration non validée...")));
    EXPECT_TRUE(w.Lignes.contains(QStringLiteral("[amelioration //Amélioration 3 :")));
    // Windows-1252 and CR LF.
    const QByteArray octets = w.Octets();
    EXPECT_TRUE(octets.startsWith("[entete\r\n/bases/coll\xe8ge.zef\r\n"));
    EXPECT_EQ(TexteScoreLog(1e-7), QStringLiteral("1e-07"));
    EXPECT_EQ(TexteScoreLog(0.1 + 0.2), QStringLiteral("0,3"));
}

TEST(JournalOptimisation, TheReaderRebuildsEveryStepOverThePreviousOnes) {
    TBlobOptimisation b;
    LireJournalOptimisation(RunLog().Octets(), b);
    EXPECT_EQ(b.Entete.size(), 8);
    EXPECT_EQ(b.Entete[0], QStringLiteral("/bases/collège.zef"));
    EXPECT_EQ(b.PlacesParJour, 20u);
    EXPECT_EQ(b.NombreJours, 5u);
    EXPECT_EQ(b.Parametres[0].PoidsCoursIsoles, 7u);
    EXPECT_EQ(b.Parametres[0].MaxUnJourLibre, 1);
    EXPECT_EQ(b.Parametres[2].PoidsTrous, 9u);
    EXPECT_EQ(b.Parametres[2].IgnorerEquite, 1);
    EXPECT_EQ(b.PartiesDeClasse(10), (std::vector<std::uint32_t>{11, 12}));
    // Start, then two validated improvements; the refused one adds nothing.
    ASSERT_EQ(b.NombreEtapes(), 3u);
    EXPECT_EQ(b.NombreRessources(), 4u);
    EXPECT_EQ(b.NombreRessourcesDeGenre(3), 2u);
    EXPECT_DOUBLE_EQ(b.Etapes[0].Scores.Score({2, 10}), 0.25);
    EXPECT_DOUBLE_EQ(b.Etapes[1].Scores.Score({0, 1}), 0.125);
    EXPECT_DOUBLE_EQ(b.Etapes[1].Scores.Score({2, 10}), 0.25); // unchanged by improvement 1
    EXPECT_DOUBLE_EQ(b.Etapes[2].Scores.Score({2, 10}), 1e-7);
    EXPECT_EQ(b.Etapes[1].Cours.LireCours(100).Place, 9u);
    EXPECT_EQ(b.Etapes[0].Cours.LireCours(100).Place, 3u);
    EXPECT_EQ(b.Etapes[2].Cours.LireCours(101).Place, 8u);
    EXPECT_EQ(b.Etapes[2].Cours.LireCours(102).Periode, 3u);
    EXPECT_EQ(b.Etapes[2].Cours.LireCours(999).Cours, -1);
    EXPECT_EQ(b.Etapes[0].Statistiques.at({3, 12})[0], 2u);
    // A part's courses are its class's too.
    EXPECT_EQ(b.CoursDeRessource({2, 10}), (std::vector<std::uint32_t>{100, 101, 102}));
    // A class counts twice, each of its parts once.
    EXPECT_DOUBLE_EQ(b.Etapes[0].Scores.ScoreLineaire({2, 10}), (2 * 0.25 + 2 + 4) / 4);
    EXPECT_DOUBLE_EQ(b.Etapes[0].Scores.ScoreQuadratique({2, 10}), (2 * 0.0625 + 4 + 16) / 4);
    EXPECT_DOUBLE_EQ(b.Etapes[0].Scores.ScoreLineaire({0, 1}), 1.5);
}

TEST(JournalOptimisation, DegenerateLogsReadAsFarAsTheyGo) {
    TBlobOptimisation b;
    // Two runs one after the other give the steps of both; the header is optional.
    QByteArray deux = RunLog().Octets();
    TEcrivainJournalOptimisation seconde;
    seconde.EcrireInfosBase(2, 20, 5, {}, {}, {});
    seconde.EcrireEtatDepart({RessourceLog(0, 1, 1, 0.5)});
    deux += seconde.Octets();
    LireJournalOptimisation(deux, b);
    EXPECT_EQ(b.NombreEtapes(), 4u);

    struct Cas {
        const char* Texte;
        std::size_t Etapes;
        double Score;
    };
    const Cas cas[] = {
        {"[global\r\np1 0 0 0 0 0 0 0 0 0 0 0 0 0 0,25\r\n]\r\n", 1, 0.25},
        {"[global\r\np1 0 0 0 0 0 0 0 0 0 0 0 0 0 0.25\r\n]\r\n", 1, 0.25},     // a point reads too
        {"[global\r\np1 0 0 0 0 0 0 0 0 0 0 0 0 0 2,5e-3\r\n]\r\n", 1, 0.0025}, // as the writer writes it
        {"[global\r\np1 0 0 0 0 0 0 0 0 0 0 0 0 0 x\r\n]\r\n", 1, 0},
        {"[global\r\np1 0 0 0 0 0 0 0 0 0 0 0 0 0 1\r\n", 0, 0}, // cut short
        {"[inconnu\r\n[global // commentaire\r\n  // rien\r\n\r\n]\r\n", 1, 0},
        {"", 0, 0},
    };
    for (const Cas& c : cas) {
        LireJournalOptimisation(QByteArray(c.Texte), b);
        EXPECT_EQ(b.NombreEtapes(), c.Etapes) << c.Texte;
        if (b.NombreEtapes() != 0) {
            EXPECT_DOUBLE_EQ(b.Etapes[0].Scores.Score({0, 1}), c.Score) << c.Texte;
        }
    }
    QTemporaryDir dossier;
    LireFichierJournalOptimisation(dossier.filePath(QStringLiteral("absent.log")), b);
    EXPECT_EQ(b.NombreEtapes(), 0u);
    EXPECT_EQ(b.NombreRessources(), 0u);
}

TEST(JournalOptimisation, CourseTablesKeepTheFirstRecordAndMergeOverwrites) {
    TOClassTableCours t, u;
    t.AjouterOuTrouver({5, 1, 1, 2});
    EXPECT_EQ(t.AjouterOuTrouver({5, 9, 9, 9}).Place, 1u);
    u.AjouterOuTrouver({5, 7, 1, 2});
    u.AjouterOuTrouver({6, 8, 1, 2});
    t.Fusionner(u);
    EXPECT_EQ(t.LireCours(5).Place, 7u);
    EXPECT_EQ(t.Nombre(), 2u);
    TBlobOptimisation b;
    b.AjouterRelation({3, 4}, 50); // the part's class is not known yet
    b.AjouterClassePartie(2, 4);
    b.AjouterClassePartie(3, 4); // a part has one class
    b.AjouterRelation({3, 4}, 51);
    b.AjouterRelation({3, 4}, 51);
    EXPECT_EQ(b.CoursDeRessource({2, 2}), std::vector<std::uint32_t>{51});
    EXPECT_EQ(b.CoursDeRessource({3, 4}), (std::vector<std::uint32_t>{50, 51}));
    EXPECT_EQ(b.ClasseDePartie(4), 2u);
}

} // namespace cas_JournalOptimisationTest
