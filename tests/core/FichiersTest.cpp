#include "core/Fichiers.h"
#include "core/BinaryFormatter.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace cas_FichiersTest {

void Ecrire(const QString& chemin, const QByteArray& contenu = "x") {
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << qPrintable(chemin);
    f.write(contenu);
}

QStringList Tries(QStringList l) {
    l.sort();
    return l;
}

QString TexteSysteme(int code) {
    return QString::fromStdString(std::generic_category().message(code));
}

// Runs `f` without the superuser's rights when the tests run as root, so that permissions apply.
template <class F> bool SansPrivileges(F f) {
    if (::geteuid() != 0) {
        f();
        return true;
    }
    if (::seteuid(65534) != 0) return false;
    f();
    return ::seteuid(0) == 0;
}

TEST(Fichiers, PathsAreCombinedAndExpanded) {
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    const QString dossier = d.path();
    EXPECT_EQ(TPath::Combiner(dossier + "/", "a.txt"), TPath::Combiner(dossier, "a.txt"));
    EXPECT_EQ(TPath::Combiner(dossier, "a.txt"), dossier + "/a.txt");
    EXPECT_EQ(TPath::Combiner("", "a.txt"), QDir::current().absoluteFilePath("a.txt"));
    EXPECT_EQ(TPath::Combiner(dossier + "/x/..", "a.txt"), dossier + "/a.txt");
    EXPECT_EQ(TPath::Complet("a/../b"), QDir::current().absoluteFilePath("b"));
    EXPECT_EQ(TPath::Complet(""), "");
    EXPECT_EQ(TPath::Separateur(), QLatin1Char('/'));
    EXPECT_TRUE(TPath::DossierTemporaire().endsWith('/'));

    EXPECT_EQ(TFile::CheminComplet("sous/x.txt"), "sous/x.txt");
    EXPECT_EQ(TFile::CheminComplet("x.txt"), QDir::current().absoluteFilePath("x.txt"));
}

TEST(Fichiers, EnvironmentVariablesAreExpanded) {
    qputenv("ZEF_VARIABLE_ESSAI", "valeur");
    qunsetenv("ZEF_VARIABLE_ABSENTE");
    EXPECT_EQ(TPath::DevelopperVariables("a%ZEF_VARIABLE_ESSAI%b"), "avaleurb");
    EXPECT_EQ(TPath::DevelopperVariables("%ZEF_VARIABLE_ABSENTE%/%ZEF_VARIABLE_ESSAI%"),
              "%ZEF_VARIABLE_ABSENTE%/valeur");
    EXPECT_EQ(TPath::DevelopperVariables("100% sur"), "100% sur");
    EXPECT_EQ(TPath::DevelopperVariables(""), "");
}

TEST(Fichiers, ExistenceDatesAndSizes) {
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    const QString fichier = d.filePath("f.dat");
    Ecrire(fichier, "12345");
    EXPECT_TRUE(TFile::Existe(fichier));
    EXPECT_FALSE(TFile::Existe(d.path()));
    EXPECT_TRUE(TDirectory::Existe(d.path()));
    EXPECT_FALSE(TDirectory::Existe(fichier));
    EXPECT_TRUE(TPath::Existe(fichier));
    EXPECT_TRUE(TPath::Existe(d.path()));
    EXPECT_FALSE(TPath::Existe(d.filePath("absent")));

    EXPECT_EQ(TFile::Taille(fichier), 5);
    EXPECT_EQ(TFile::Taille(d.filePath("*.DAT")), 5);
    EXPECT_EQ(TFile::Taille(d.filePath("absent")), 0);
    EXPECT_EQ(TFile::Taille(d.path()), 0);

    EXPECT_EQ(TFile::DateModification(d.filePath("absent")), 0);
    EXPECT_EQ(TFile::DateModification(d.path()), 0);
    const QDateTime date(QDate(2021, 3, 4), QTime(5, 6, 7));
    {
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(date, QFileDevice::FileModificationTime));
    }
    EXPECT_NEAR(TFile::DateModification(fichier), DateTimeVersJours(date), 1e-7);

    EXPECT_FALSE(TFile::Supprimer(d.path())); // a folder is not a file
    EXPECT_TRUE(TFile::Supprimer(fichier));
    EXPECT_FALSE(TFile::Existe(fichier));
    EXPECT_FALSE(TFile::Supprimer(fichier));
}

TEST(Fichiers, FoldersAreCreatedWithTheirParents) {
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    EXPECT_TRUE(TDirectory::Creer(d.filePath("a/b/c")));
    EXPECT_TRUE(TDirectory::Existe(d.filePath("a/b/c")));
    EXPECT_TRUE(TDirectory::Creer(d.filePath("a/b/c"))); // already there
    EXPECT_FALSE(TDirectory::Creer(""));
    Ecrire(d.filePath("fichier"));
    EXPECT_FALSE(TDirectory::Creer(d.filePath("fichier")));
}

TEST(Fichiers, ListingCountsFilesOnly) {
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    for (const char* nom : {"a.txt", "B.TXT", "c.dat", ".cache", "sans_extension", "[x].txt"})
        Ecrire(d.filePath(nom));
    ASSERT_TRUE(QDir(d.path()).mkpath("sous.txt"));
    Ecrire(d.filePath("sous.txt/dedans.txt"));

    EXPECT_EQ(Tries(TDirectory::ListerFichiers(d.path(), "*.txt")),
              (QStringList{"B.TXT", "[x].txt", "a.txt"}));
    EXPECT_EQ(Tries(TDirectory::ListerFichiers(d.path() + "/", "?.dat")), QStringList{"c.dat"});
    EXPECT_EQ(TDirectory::ListerFichiers(d.path(), "[x].txt"), QStringList{"[x].txt"});
    EXPECT_EQ(TDirectory::NombreFichiers(d.path()), 6);
    EXPECT_TRUE(TDirectory::ListerFichiers(d.filePath("absent"), "*.*").isEmpty());
}

TEST(Fichiers, ContentIsDeletedByMaskWithoutFollowingLinks) {
    QTemporaryDir d, ailleurs;
    ASSERT_TRUE(d.isValid() && ailleurs.isValid());
    Ecrire(ailleurs.filePath("garde.txt"));
    const QString arbre = d.filePath("arbre");
    ASSERT_TRUE(TDirectory::Creer(arbre + "/sous/plus"));
    Ecrire(arbre + "/a.txt");
    Ecrire(arbre + "/b.dat");
    Ecrire(arbre + "/sous/c.txt");
    Ecrire(arbre + "/sous/plus/d.txt");
    ASSERT_TRUE(QFile::link(ailleurs.path(), arbre + "/lien"));

    EXPECT_FALSE(TDirectory::SupprimerContenu(arbre, "*.txt"));
    EXPECT_EQ(Tries(TDirectory::ListerFichiers(arbre, "*.*")), QStringList{"b.dat"});
    EXPECT_TRUE(TDirectory::Existe(arbre + "/sous"));

    EXPECT_FALSE(TDirectory::Supprimer(arbre, true));
    EXPECT_FALSE(TPath::Existe(arbre));
    EXPECT_TRUE(TFile::Existe(ailleurs.filePath("garde.txt")));
}

TEST(Fichiers, FolderRemovalFailureIsReported) {
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    const QString dossier = d.filePath("plein");
    ASSERT_TRUE(TDirectory::Creer(dossier));
    Ecrire(dossier + "/f");
    IResultat erreur = TDirectory::Supprimer(dossier, false);
    ASSERT_TRUE(erreur);
    EXPECT_TRUE(erreur->EstErreur());
    EXPECT_EQ(erreur->GetMessage(), QStringLiteral("Impossible de supprimer le dossier \"%1\" : %2.")
                                        .arg(dossier, TexteSysteme(ENOTEMPTY)));
    EXPECT_EQ(erreur->NombreResultats(), 0);

    IResultat absent = TDirectory::Supprimer(d.filePath("absent"), true);
    ASSERT_TRUE(absent);
    EXPECT_EQ(absent->NombreResultats(), 0);
}

TEST(Fichiers, ProtectedFileStopsTheDeletionAndCarriesTheFolderErrors) {
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    const QString racine = d.filePath("racine");
    const QString verrou = racine + "/verrou";
    ASSERT_TRUE(TDirectory::Creer(verrou));
    Ecrire(verrou + "/f.txt");
    ::chmod(QFile::encodeName(d.path()).constData(), 0777);
    ::chmod(QFile::encodeName(racine).constData(), 0777);
    ::chmod(QFile::encodeName(verrou + "/f.txt").constData(), 0644);
    ::chmod(QFile::encodeName(verrou).constData(), 0555);

    IResultat erreur;
    if (!SansPrivileges([&] { erreur = TDirectory::Supprimer(racine, true); }))
        GTEST_SKIP() << "cannot drop the superuser's rights";
    ::chmod(QFile::encodeName(verrou).constData(), 0755);

    ASSERT_TRUE(erreur);
    EXPECT_EQ(erreur->GetMessage(),
              QStringLiteral("Impossible de supprimer le fichier \"%1/f.txt\" (droits=0644) : %2.")
                  .arg(verrou, TexteSysteme(EACCES)));
    ASSERT_EQ(erreur->NombreResultats(), 2);
    EXPECT_TRUE(erreur->Resultats()[0]->GetMessage().startsWith(
        QStringLiteral("Impossible de supprimer le dossier \"%1\" : ").arg(verrou)));
    EXPECT_TRUE(erreur->Resultats()[1]->GetMessage().startsWith(
        QStringLiteral("Impossible de supprimer le dossier \"%1\" : ").arg(racine)));
    EXPECT_TRUE(TFile::Existe(verrou + "/f.txt"));
}

} // namespace cas_FichiersTest
