#include "database/JournalEvenements.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace cas_JournalEvenementsTest {

QByteArray Lire(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray Entete() {
    return TJournalEvenements::EntetePage().toUtf8() + "\r\n";
}

// What follows the page head, cut into lines (each ending with CR LF).
QList<QByteArray> LignesEvenements(const QByteArray& contenu) {
    const QByteArray entete = Entete();
    if (contenu.isEmpty()) return {};
    if (!contenu.startsWith(entete)) return {QByteArray("<head missing>")};
    QList<QByteArray> lignes = contenu.mid(entete.size()).split('\n');
    if (!lignes.isEmpty() && lignes.last().isEmpty()) lignes.removeLast();
    for (QByteArray& l : lignes)
        if (l.endsWith('\r')) l.chop(1);
    return lignes;
}

class JournalTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temp.isValid());
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        TJournalEvenements::Liberer();
    }
    void TearDown() override {
        TJournalEvenements::Liberer();
        TJournalEvenements::SetOuvreurDocument({});
        QLocale::setDefault(QLocale::system());
    }
    std::unique_ptr<TJournalEvenements> Nouveau() {
        auto j = std::make_unique<TJournalEvenements>(temp.path(), QString(), QString());
        j->SetHorloge([this] { return moment; });
        j->DeclarerCategorie({QStringLiteral("Svg"), QStringLiteral("Sauvegarde"),
                              QStringLiteral("Erreurs survenues lors de la sauvagarde d'un fichier"), 0, 1,
                              1});
        return j;
    }
    QString Fichier() const { return temp.path() + QStringLiteral("/JournalEvenements/Journal.log"); }

    QTemporaryDir temp;
    QDateTime moment{QDate(2024, 3, 5), QTime(10, 11, 12, 7)};
};

TEST(JournalPage, TheHeadIsAnUnclosedUtf8PageWithItsViewer) {
    const QString& entete = TJournalEvenements::EntetePage();
    EXPECT_TRUE(entete.startsWith(QString(QChar(0xFEFF)) + QStringLiteral("<HTML>")));
    EXPECT_TRUE(entete.toUtf8().startsWith("\xEF\xBB\xBF<HTML>"));
    for (const char* attendu :
         {"Pour afficher le journal d'évènements vous devez activer le Javascript.",
          "<BODY onload=\"Initialisation ()\">",
          "id=\"DescriptionFiltres\"",
          "id=\"TabReq\"",
          "id=\"DescriptionAffichage\"",
          "id=\"Page\"",
          "function AjouterEvenement (ACategorie, APriorite, AInfos, ADetail, AStringDate, AStringTime)",
          "'Heure'",
          "'Catégorie'",
          "'Priorité'",
          "'Description'",
          "'Détail'",
          "'Date de début'",
          "'Date de  fin'",
          "'Valider'",
          "Choisissez les filtres à appliquer sur les évènements du journal :",
          "Liste des évènements correspondants aux filtres appliqués :",
          "Verdana",
          ".recapitulatif",
          ".titretableau",
          ".contenuborddroit",
          ".hide"}) {
        EXPECT_TRUE(entete.contains(QString::fromUtf8(attendu))) << attendu;
    }
    EXPECT_FALSE(entete.contains(QStringLiteral("</BODY>")));
    EXPECT_FALSE(entete.contains(QStringLiteral("</HTML>")));
    // The viewer never turns a value into markup.
    EXPECT_FALSE(entete.contains(QStringLiteral("innerHTML")));
    EXPECT_FALSE(entete.contains(QStringLiteral("document.write")));
}

TEST(JournalPage, ValuesBecomeJavaScriptLiteralsThatCannotLeaveTheScript) {
    const std::pair<QString, const char*> cas[] = {
        {QStringLiteral("Sauvegarde"), R"("Sauvegarde")"},
        {QString(), R"("")"},
        {QStringLiteral("</SCRIPT><SCRIPT>alert(1)</SCRIPT>"),
         R"("\u003C/SCRIPT\u003E\u003CSCRIPT\u003Ealert(1)\u003C/SCRIPT\u003E")"},
        {QStringLiteral("l'élève \"X\""), R"("l\u0027élève \u0022X\u0022")"},
        {QStringLiteral("C:\\bases\\a.zef"), R"("C:\u005Cbases\u005Ca.zef")"},
        {QStringLiteral("a\r\nb\nc\rd\te"), R"("a\u000D\u000Ab\u000Ac\u000Dd\u0009e")"},
        {QStringLiteral("x&amp;y"), R"("x\u0026amp;y")"},
        {QString(QChar(0x2028)) + QChar(0x2029) + QChar(0x7F) + QChar(0x85) + QChar(0),
         R"("\u2028\u2029\u007F\u0085\u0000")"},
        {QString::fromUtf8("😀 €"), "\"😀 €\""},
        {QString(QChar(0xD800)) + QStringLiteral("z"), R"("\uD800z")"},
    };
    for (const auto& [valeur, attendu] : cas) {
        SCOPED_TRACE(attendu);
        EXPECT_EQ(TJournalEvenements::LitteralJavaScript(valeur).toUtf8(), QByteArray(attendu));
    }
}

TEST(JournalPage, DateAndTimeForms) {
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const QDateTime m(QDate(2024, 3, 5), QTime(9, 8, 7, 45));
    EXPECT_EQ(TJournalEvenements::TexteDate(m), QStringLiteral("05/03/2024"));
    EXPECT_EQ(TJournalEvenements::TexteHeure(m), QStringLiteral("09:08:07:45"));
    EXPECT_EQ(TJournalEvenements::TexteHeure(QDateTime(QDate(2024, 3, 5), QTime(23, 59, 0, 500))),
              QStringLiteral("23:59:00:500"));
    EXPECT_EQ(TJournalEvenements(QStringLiteral("/tmp")).NomSauvegarde(m),
              QStringLiteral("Backup_05_03_24__09_08_07_045.log"));
    QLocale::setDefault(QLocale::system());
}

TEST_F(JournalTest, EventLinesAreWrittenByteExact) {
    auto j = Nouveau();
    j->Journaliser(QStringLiteral("Svg"), QStringLiteral("Anomalie"),
                   QStringLiteral("Écriture de l'article \"3\""),
                   QStringLiteral("ligne 1\r\nligne 2\nfin\\</SCRIPT>"), 1);
    moment = moment.addMSecs(250);
    j->Journaliser(QStringLiteral("Svg"), QStringLiteral("</SCRIPT><IMG src=x onerror=alert(1)>"), QString(),
                   QStringLiteral("a & b"), 1);

    const QByteArray contenu = Lire(Fichier());
    ASSERT_TRUE(contenu.startsWith("\xEF\xBB\xBF<HTML>"));
    const QList<QByteArray> lignes = LignesEvenements(contenu);
    const QList<QByteArray> attendues{
        QByteArray(
            R"(<SCRIPT>AjouterEvenement ("Sauvegarde", "Anomalie", "Écriture de l\u0027article \u00223\u0022", )"
            R"("ligne 1\u000D\u000Aligne 2\u000Afin\u005C\u003C/SCRIPT\u003E", "05/03/2024", "10:11:12:7");</SCRIPT>)"),
        QByteArray(
            R"(<SCRIPT>AjouterEvenement ("Sauvegarde", "\u003C/SCRIPT\u003E\u003CIMG src=x onerror=alert(1)\u003E", )"
            R"("", "a \u0026 b", "05/03/2024", "10:11:12:257");</SCRIPT>)"),
    };
    EXPECT_EQ(lignes, attendues);
    EXPECT_TRUE(contenu.endsWith(");</SCRIPT>\r\n"));
}

TEST_F(JournalTest, LevelsAndCategories) {
    auto j = Nouveau();
    struct Cas {
        const char* categorie;
        int niveau;
        bool ecrit;
    };
    const Cas cas[] = {
        {"Svg", 2, false}, {"Svg", 1, true},     {"Svg", 0, true},  {"Inconnue", 0, false},
        {"svg", 1, false}, {"Interne", 1, true}, {"Base", 1, true}, {"Base", 2, false},
    };
    int attendu = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.categorie) + " " + std::to_string(c.niveau));
        j->Journaliser(QString::fromUtf8(c.categorie), QStringLiteral("t"), QStringLiteral("i"),
                       QStringLiteral("d"), c.niveau);
        if (c.ecrit) ++attendu;
        EXPECT_EQ(LignesEvenements(Lire(Fichier())).size(), attendu);
    }
    // The transactional base's failures are journalled under their own label.
    EXPECT_TRUE(LignesEvenements(Lire(Fichier())).last().startsWith("<SCRIPT>AjouterEvenement (\"Base\", "));

    j->DeclarerCategorie({QStringLiteral("Svg"), QStringLiteral("Sauvegarde"), QString(), 0, 0, 1});
    j->Journaliser(QStringLiteral("Svg"), QStringLiteral("t"), QString(), QString(), 1);
    EXPECT_EQ(LignesEvenements(Lire(Fichier())).size(), attendu);
}

TEST_F(JournalTest, TheProcessWideJournal) {
    QStandardPaths::setTestModeEnabled(true);
    // Nothing is written, and no journal is created, before someone creates it.
    TJournalEvenements::JournaliserEvenement(QStringLiteral("Interne"), QStringLiteral("t"), QString(),
                                             QString(), 0);
    EXPECT_EQ(TJournalEvenements::InstanceExistante(), nullptr);
    QStandardPaths::setTestModeEnabled(false);

    TJournalEvenements::Installer(Nouveau());
    TJournalEvenements::DeclarerCategorieJournal(
        QStringLiteral("Arch"), QStringLiteral("Archivage"),
        QStringLiteral("Erreurs survenues au cours de l'archivage d'une base"), 0, 1, 0);
    TJournalEvenements::JournaliserEvenement(QStringLiteral("Arch"), QStringLiteral("t"), QString(),
                                             QString(), 1);
    EXPECT_FALSE(QFile::exists(Fichier())) << "declared at level 0";
    TJournalEvenements::ActiverCategorieJournal(QStringLiteral("Arch"), 1);
    TJournalEvenements::ActiverCategorieJournal(QStringLiteral("Inconnue"), 1);
    EXPECT_EQ(TJournalEvenements::Instance().Categorie(QStringLiteral("Inconnue")), nullptr);
    TJournalEvenements::JournaliserEvenement(QStringLiteral("Arch"), QStringLiteral("t"), QString(),
                                             QString(), 1);
    const QList<QByteArray> lignes = LignesEvenements(Lire(Fichier()));
    ASSERT_EQ(lignes.size(), 1);
    EXPECT_TRUE(lignes[0].startsWith("<SCRIPT>AjouterEvenement (\"Archivage\", \"t\", \"\", \"\", "));
}

TEST_F(JournalTest, RotationPastTheMaximumSize) {
    auto j = Nouveau();
    j->Journaliser(QStringLiteral("Svg"), QStringLiteral("premier"), QString(), QString(), 1);
    const QByteArray avant = Lire(Fichier());

    // Exactly at the maximum: not rotated.
    j->SetTailleMaximale(avant.size());
    moment = moment.addSecs(1);
    j->Journaliser(QStringLiteral("Svg"), QStringLiteral("deuxieme"), QString(), QString(), 1);
    ASSERT_EQ(LignesEvenements(Lire(Fichier())).size(), 2);

    // One byte past it: rotated before the event is written.
    const QByteArray ancien = Lire(Fichier());
    j->SetTailleMaximale(ancien.size() - 1);
    moment = moment.addSecs(1);
    j->Journaliser(QStringLiteral("Svg"), QStringLiteral("troisieme"), QString(), QString(), 1);

    const QString nomSauvegarde = QStringLiteral("Backup_05_03_24__10_11_14_007.log");
    EXPECT_EQ(Lire(temp.path() + QStringLiteral("/JournalEvenements/") + nomSauvegarde), ancien);
    const QList<QByteArray> lignes = LignesEvenements(Lire(Fichier()));
    const QList<QByteArray> attendues{
        QByteArray(
            R"(<SCRIPT>AjouterEvenement ("Interne", "Informations", "Taille maximale atteinte", )"
            R"("Sauvegarde dans le fichier : Backup_05_03_24__10_11_14_007.log", "05/03/2024", "10:11:14:7");</SCRIPT>)"),
        QByteArray(
            R"(<SCRIPT>AjouterEvenement ("Sauvegarde", "troisieme", "", "", "05/03/2024", "10:11:14:7");</SCRIPT>)"),
    };
    EXPECT_EQ(lignes, attendues);
}

TEST_F(JournalTest, OnlyTheTenNewestBackupsAreKept) {
    const QString dossier = temp.path() + QStringLiteral("/JournalEvenements");
    ASSERT_TRUE(QDir().mkpath(dossier + QStringLiteral("/Backup_dossier")));
    for (const char* autre : {"Autre.txt", "backup_minuscule.log"}) {
        QFile f(dossier + QLatin1Char('/') + QLatin1String(autre));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    auto j = Nouveau();
    j->SetTailleMaximale(1); // every event rotates the journal, the first one included
    QStringList sauvegardes;
    for (int i = 0; i < 13; ++i) {
        moment = moment.addSecs(1);
        sauvegardes.append(j->NomSauvegarde(moment));
        j->Journaliser(QStringLiteral("Svg"), QString::number(i), QString(), QString(), 1);
    }
    // Thirteen rotations: the three oldest backups went, one per rotation.
    const QStringList presentes = QDir(dossier).entryList({QStringLiteral("Backup_*.log")},
                                                          QDir::Files | QDir::CaseSensitive, QDir::Name);
    EXPECT_EQ(presentes.size(), 10) << presentes.join(u' ').toStdString();
    for (int i = 0; i < sauvegardes.size(); ++i)
        EXPECT_EQ(presentes.contains(sauvegardes[i]), i >= 3) << sauvegardes[i].toStdString();
    for (const char* autre : {"Autre.txt", "backup_minuscule.log", "Backup_dossier"})
        EXPECT_TRUE(QFileInfo::exists(dossier + QLatin1Char('/') + QLatin1String(autre))) << autre;
}

TEST_F(JournalTest, AnotherWriterIsDeniedWhileTheJournalIsOpen) {
    auto premier = Nouveau();
    auto second = Nouveau();
    premier->Journaliser(QStringLiteral("Svg"), QStringLiteral("premier"), QString(), QString(), 1);
    second->Journaliser(QStringLiteral("Svg"), QStringLiteral("second"), QString(), QString(), 1);
    EXPECT_EQ(LignesEvenements(Lire(Fichier())).size(), 1);
    premier.reset();
    second->Journaliser(QStringLiteral("Svg"), QStringLiteral("second"), QString(), QString(), 1);
    EXPECT_EQ(LignesEvenements(Lire(Fichier())).size(), 2);
}

TEST_F(JournalTest, FailuresAreSwallowed) {
    QFile bloquant(temp.path() + QStringLiteral("/fichier"));
    ASSERT_TRUE(bloquant.open(QIODevice::WriteOnly));
    bloquant.close();
    // The folder would have to be inside a file.
    TJournalEvenements j(temp.path() + QStringLiteral("/fichier"));
    EXPECT_NO_THROW(j.Journaliser(QStringLiteral("Interne"), QStringLiteral("t"), QString(), QString(), 1));
    EXPECT_NO_THROW(j.ArchiverFichier(QString(), QString()));
    EXPECT_FALSE(QFile::exists(temp.path() + QStringLiteral("/fichier/JournalEvenements/Journal.log")));
}

TEST_F(JournalTest, AJournalRemovedBehindItsBackIsStartedAgain) {
    auto j = Nouveau();
    j->Journaliser(QStringLiteral("Svg"), QStringLiteral("1"), QString(), QString(), 1);
    ASSERT_TRUE(QFile::remove(Fichier()));
    j->Journaliser(QStringLiteral("Svg"), QStringLiteral("2"), QString(), QString(), 1);
    const QList<QByteArray> lignes = LignesEvenements(Lire(Fichier()));
    ASSERT_EQ(lignes.size(), 1);
    EXPECT_TRUE(lignes[0].contains("\"2\""));
}

TEST_F(JournalTest, ShowingTheJournalCopiesItAsAnHtmlPage) {
    auto j = Nouveau();
    j->SetDossierAffichage(temp.path() + QStringLiteral("/affichage"));
    TJournalEvenements& journal = TJournalEvenements::Installer(std::move(j));
    QString ouvert;
    TJournalEvenements::SetOuvreurDocument([&](const QString& chemin) { ouvert = chemin; });

    // No event yet: the page is created with its head only.
    QString copie = TJournalEvenements::AfficherJournal();
    EXPECT_EQ(copie, temp.path() + QStringLiteral("/affichage/Journal.html"));
    EXPECT_EQ(ouvert, copie);
    EXPECT_EQ(Lire(copie), Entete());

    journal.Journaliser(QStringLiteral("Svg"), QStringLiteral("t"), QString(), QString(), 1);
    copie = TJournalEvenements::AfficherJournal();
    EXPECT_EQ(Lire(copie), Lire(Fichier()));
    EXPECT_EQ(LignesEvenements(Lire(copie)).size(), 1);
}

} // namespace cas_JournalEvenementsTest
