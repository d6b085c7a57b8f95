#include "database/VerrouFichier.h"

#include "core/BinaryFormatter.h"
#include "database/ExceptionsNet.h"
#include "database/FichierBase.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace cas_VerrouFichierTest {

class BaseVerrou : public INetBaseTables {
public:
    bool EstDansEtat(int etat) const override { return etat == EtatBaseLecture; }
    TPublisherStd* PublisherTables() override { return nullptr; }
    TNetXi* TableXi(const QString&) override { return nullptr; }
};

// A data object holding a few bytes.
class Octets : public TCustomNetDonnee {
public:
    Octets(INetBaseTables& base) : TCustomNetDonnee(base, QStringLiteral("OCTETS")) {}
    QByteArray Contenu;

protected:
    IResultat LireEntete(TBinaryFormatter&) override { return {}; }
    IResultat LireDonnee(TBinaryFormatter& f) override {
        std::uint32_t n = 0;
        f.LireCardinal(n);
        if (n > OctetsLisibles(f)) throw EExceptionLectureStream(QStringLiteral("trop long"));
        Contenu = QByteArray(int(n), '\0');
        f.LireDonnees(Contenu.data(), int(n));
        return {};
    }
    IResultat EcrireEntete(TBinaryFormatter&) override { return {}; }
    IResultat EcrireDonnee(TBinaryFormatter& f) override {
        f.EcrireCardinal(std::uint32_t(Contenu.size()));
        f.EcrireDonnees(Contenu.constData(), int(Contenu.size()));
        return {};
    }
};

struct Base {
    BaseVerrou base;
    Octets octets{base};
    TImageBase image{base};
    explicit Base(const QByteArray& contenu = {}) {
        image.AjouterDonnee(octets, QStringLiteral("TNetOctets"));
        octets.Contenu = contenu;
    }
};

QString Message(const IResultat& r) {
    return r ? r->GetMessage() : QString();
}

ino_t Inode(const QString& chemin) {
    struct stat e {};
    return ::stat(QFile::encodeName(chemin).constData(), &e) == 0 ? e.st_ino : 0;
}

const TypeModeOuvertureFichier TousLesModes[] = {GOF_Aucun, GOF_LectureSeule, GOF_LectureEcriture,
                                                 GOF_LectureEcritureExclusive, GOF_LectureSeuleExclusive};

class VerrouFichierTest : public ::testing::Test {
protected:
    QTemporaryDir dossier;
    QString chemin = dossier.filePath(QStringLiteral("base.zef"));
    void SetUp() override {
        Base b("initial");
        ASSERT_EQ(TNetFichier(chemin).Ecrire(b.image), nullptr);
    }
    QByteArray LireContenu(TNetFichier& f) {
        Base b;
        EXPECT_EQ(f.Lire(b.image), nullptr);
        return b.octets.Contenu;
    }
};

// Each mode lets in the second openers whose access it shares, and only while it is held.
TEST_F(VerrouFichierTest, SecondOpenerIsLetInOnlyWhenBothModesShare) {
    // Rows: first opener; columns: second opener, in mode order 0..4.
    const bool admis[5][5] = {
        {true, true, false, false, true},    // GOF_Aucun: reads, lets others read
        {true, true, true, false, true},     // GOF_LectureSeule: reads, lets others read and write
        {false, true, false, false, false},  // GOF_LectureEcriture: writes, lets others read
        {false, false, false, false, false}, // GOF_LectureEcritureExclusive
        {true, true, false, false, true},    // GOF_LectureSeuleExclusive: as GOF_Aucun
    };
    const QString refus = QStringLiteral("Impossible d'ouvrir le fichier %1").arg(chemin);
    for (TypeModeOuvertureFichier premier : TousLesModes)
        for (TypeModeOuvertureFichier second : TousLesModes) {
            SCOPED_TRACE(testing::Message() << "modes " << int(premier) << " puis " << int(second));
            const bool attendu = admis[premier][second];
            EXPECT_EQ(ModesCompatibles(premier, second), attendu);
            TNetFichier a(chemin), b(chemin);
            ASSERT_EQ(a.Ouvrir(premier), nullptr);
            EXPECT_TRUE(a.EstOuvert());
            EXPECT_EQ(a.ModeOuverture(), premier);
            const IResultat r = b.Ouvrir(second, true);
            EXPECT_EQ(Message(r), attendu ? QString() : refus);
            EXPECT_EQ(b.EstOuvert(), attendu);
            // Both readers work on their own copy in memory.
            EXPECT_EQ(LireContenu(a), QByteArray("initial"));
            if (attendu) {
                EXPECT_EQ(LireContenu(b), QByteArray("initial"));
            }
            // The refused one gets in once the first is closed.
            a.Fermer();
            EXPECT_EQ(b.Ouvrir(second), nullptr);
            EXPECT_EQ(b.ModeOuverture(), second);
        }
}

// The locks hold off other processes the same way.
TEST_F(VerrouFichierTest, AnotherProcessIsHeldOffToo) {
    const auto dansUnAutreProcessus = [&](TypeModeOuvertureFichier mode) {
        const pid_t fils = ::fork();
        if (fils == 0) ::_exit(int(TVerrouFichier::Sonder(chemin, mode)));
        int statut = -1;
        ::waitpid(fils, &statut, 0);
        return WIFEXITED(statut) ? TVerrouFichier::EOuverture(WEXITSTATUS(statut))
                                 : TVerrouFichier::EOuverture::Echec;
    };
    TNetFichier f(chemin);
    ASSERT_EQ(f.Ouvrir(GOF_LectureEcriture), nullptr);
    EXPECT_EQ(dansUnAutreProcessus(GOF_LectureSeule), TVerrouFichier::EOuverture::Ouvert);
    EXPECT_EQ(dansUnAutreProcessus(GOF_Aucun), TVerrouFichier::EOuverture::Refuse);
    f.Fermer();
    EXPECT_EQ(dansUnAutreProcessus(GOF_LectureEcritureExclusive), TVerrouFichier::EOuverture::Ouvert);
}

TEST_F(VerrouFichierTest, OpeningAMissingFileAndOpeningTwice) {
    TNetFichier absent(dossier.filePath(QStringLiteral("absente.zef")));
    EXPECT_EQ(Message(absent.Ouvrir(GOF_Aucun)),
              QStringLiteral("Le fichier %1 n'existe pas").arg(absent.NomFichier()));
    EXPECT_FALSE(absent.EstOuvert());

    TNetFichier f(chemin);
    ASSERT_EQ(f.Ouvrir(GOF_LectureEcriture), nullptr);
    // Already open: nothing, not even a change of mode.
    EXPECT_EQ(f.Ouvrir(GOF_LectureEcritureExclusive), nullptr);
    EXPECT_EQ(f.ModeOuverture(), GOF_LectureEcriture);
    TNetFichier lecteur(chemin);
    EXPECT_EQ(lecteur.Ouvrir(GOF_LectureSeule), nullptr);
    // Destroying a file object releases its locks.
    {
        TNetFichier exclusif(dossier.filePath(QStringLiteral("autre.zef")));
        QFile(chemin).copy(exclusif.NomFichier());
        ASSERT_EQ(exclusif.Ouvrir(GOF_LectureEcritureExclusive), nullptr);
        EXPECT_NE(TNetFichier(exclusif.NomFichier()).Ouvrir(GOF_LectureSeule), nullptr);
    }
    EXPECT_EQ(TNetFichier(dossier.filePath(QStringLiteral("autre.zef"))).Ouvrir(GOF_LectureSeule), nullptr);
}

// A save replaces the file by a new one: the locks go over to it before it takes the name.
TEST_F(VerrouFichierTest, LocksAreKeptAcrossASave) {
    TNetFichier ecrivain(chemin);
    ASSERT_EQ(ecrivain.Ouvrir(GOF_LectureEcriture), nullptr);
    TNetFichier lecteur(chemin);
    ASSERT_EQ(lecteur.Ouvrir(GOF_LectureSeule), nullptr);
    const ino_t avant = Inode(chemin);

    Base b("sauvée");
    ASSERT_EQ(ecrivain.Ecrire(b.image), nullptr);
    EXPECT_NE(Inode(chemin), avant); // a new file took the name
    EXPECT_TRUE(ecrivain.EstOuvert());
    EXPECT_EQ(ecrivain.ModeOuverture(), GOF_LectureEcriture);
    EXPECT_EQ(LireContenu(ecrivain), QByteArray("sauvée"));
    // Still held as a writer on the new file.
    for (TypeModeOuvertureFichier m : {GOF_Aucun, GOF_LectureEcriture, GOF_LectureSeuleExclusive})
        EXPECT_NE(TNetFichier(chemin).Ouvrir(m), nullptr) << int(m);
    EXPECT_EQ(TNetFichier(chemin).Ouvrir(GOF_LectureSeule), nullptr);

    // The reader that let others write reads the new content and moves its lock over to the new file:
    // the writer cannot become exclusive after closing and reopening.
    EXPECT_EQ(LireContenu(lecteur), QByteArray("sauvée"));
    ecrivain.Fermer();
    EXPECT_NE(ecrivain.Ouvrir(GOF_LectureEcritureExclusive), nullptr);
    lecteur.Fermer();
    EXPECT_EQ(ecrivain.Ouvrir(GOF_LectureEcritureExclusive), nullptr);
    // A second save in the exclusive mode keeps it exclusive.
    b.octets.Contenu = "encore";
    ASSERT_EQ(ecrivain.Ecrire(b.image), nullptr);
    EXPECT_NE(TNetFichier(chemin).Ouvrir(GOF_LectureSeule), nullptr);
    EXPECT_EQ(LireContenu(ecrivain), QByteArray("encore"));
    // Nothing left in the folder but the base.
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"base.zef"});
}

TEST_F(VerrouFichierTest, SavesThatTheModesForbidAreRefusedAndLeaveTheFile) {
    const QByteArray avant = [&] {
        QFile f(chemin);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    const auto contenu = [&] {
        QFile f(chemin);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    };
    Base b("refusée");
    // Open in a reading mode: this object may not write.
    for (TypeModeOuvertureFichier m : {GOF_Aucun, GOF_LectureSeule, GOF_LectureSeuleExclusive}) {
        TNetFichier f(chemin);
        ASSERT_EQ(f.Ouvrir(m), nullptr);
        EXPECT_THROW(f.Ecrire(b.image), EExceptionEcritureFichier) << int(m);
        EXPECT_EQ(contenu(), avant);
    }
    // A closed file object saving over a file that another opener keeps from writers.
    for (TypeModeOuvertureFichier m :
         {GOF_Aucun, GOF_LectureEcriture, GOF_LectureEcritureExclusive, GOF_LectureSeuleExclusive}) {
        TNetFichier detenteur(chemin);
        ASSERT_EQ(detenteur.Ouvrir(m), nullptr);
        try {
            TNetFichier(chemin).Ecrire(b.image);
            ADD_FAILURE() << "écrit malgré le mode " << int(m);
        } catch (const EExceptionEcritureFichier& e) {
            EXPECT_FALSE(dynamic_cast<const EExceptionEcritureFichierPhysique*>(&e));
            ASSERT_TRUE(e.Resultat());
            EXPECT_EQ(e.Resultat()->GetMessage(),
                      QStringLiteral("TNetFichier.Ecrire : Erreur sur écriture %1").arg(chemin));
            const auto sous = e.Resultat()->TousLesResultats();
            ASSERT_GE(sous.size(), 2u);
            EXPECT_EQ(sous[0]->GetMessage(), QStringLiteral("Impossible d'ouvrir le fichier %1").arg(chemin));
            EXPECT_EQ(sous[1]->GetMessage(), QStringLiteral("RéOuverture fichier impossible"));
        }
        EXPECT_EQ(contenu(), avant);
    }
    // A reader that lets others write does not stop the save.
    TNetFichier lecteur(chemin);
    ASSERT_EQ(lecteur.Ouvrir(GOF_LectureSeule), nullptr);
    EXPECT_EQ(TNetFichier(chemin).Ecrire(b.image), nullptr);
    EXPECT_EQ(LireContenu(lecteur), QByteArray("refusée"));
}

TEST_F(VerrouFichierTest, CreatingTheFileReplacesItOnlyWhenTheModeIsLetIn) {
    const QString refus = QStringLiteral("Impossible de créer le fichier %1").arg(chemin);
    {
        TNetFichier detenteur(chemin);
        ASSERT_EQ(detenteur.Ouvrir(GOF_LectureSeule), nullptr);
        TNetFichier f(chemin);
        EXPECT_EQ(Message(f.CreerFichier(GOF_LectureEcritureExclusive)), refus);
        EXPECT_FALSE(f.EstOuvert());
        EXPECT_EQ(LireContenu(detenteur), QByteArray("initial"));
    }
    TNetFichier f(chemin);
    ASSERT_EQ(f.Ouvrir(GOF_LectureSeule), nullptr);
    // Creating closes what was open, then replaces the file by an empty one held in the mode.
    ASSERT_EQ(f.CreerFichier(GOF_LectureEcritureExclusive), nullptr);
    EXPECT_EQ(f.ModeOuverture(), GOF_LectureEcritureExclusive);
    EXPECT_EQ(QFileInfo(chemin).size(), 0);
    EXPECT_NE(TNetFichier(chemin).Ouvrir(GOF_LectureSeule), nullptr);
    Base b("neuve");
    ASSERT_EQ(f.Ecrire(b.image), nullptr);
    EXPECT_EQ(LireContenu(f), QByteArray("neuve"));

    // A file that did not exist is created and held.
    TNetFichier nouveau(dossier.filePath(QStringLiteral("nouvelle.zef")));
    ASSERT_EQ(nouveau.CreerFichier(GOF_LectureEcriture), nullptr);
    EXPECT_TRUE(nouveau.Existe());
    EXPECT_NE(TNetFichier(nouveau.NomFichier()).Ouvrir(GOF_Aucun), nullptr);
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"base.zef", "nouvelle.zef"}));
}

} // namespace cas_VerrouFichierTest
