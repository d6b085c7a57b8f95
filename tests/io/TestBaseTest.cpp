#include "BaseEcoleTest.h"
#include "app/Demarrage.h"
#include "database/BasesOuvertes.h"
#include "database/JournalEvenements.h"
#include "database/NetBase.h"
#include "database/OrdreReseau.h"
#include "database/WinNetBase.h"
#include "io/optimisation/TestBase.h"
#include "io/optimisation/WinLogger.h"
#include "model/ecole/InfosBase.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace cas_TestBaseTest {

class MemoEssai : public IMemoLogger {
public:
    QStringList lignes;
    int effacements = 0, defilements = 0;
    void AjouterLignes(const QStringList& L) override { lignes += L; }
    void Effacer() override {
        lignes.clear();
        ++effacements;
    }
    void DefilerEnBas() override { ++defilements; }
};

class LibelleEssai : public ILabelLogger {
public:
    QString texte = QStringLiteral("ancien");
    void DefinirTexte(const QString& T) override { texte = T; }
};

TEST(Loggers, ChainedPiecesAreDeliveredToTheirTargetAndLeaveTheLoggerEmpty) {
    TStringLogger chaine;
    chaine.Ecrire("A").Ecrire(chaine.Separateur).Ecrire("B").Ecrire(chaine.FinDeLigne).Afficher();
    chaine.Ecrire("C").Afficher();
    EXPECT_EQ(chaine.Texte(), QStringLiteral("A B\r\nC")); // a string logger keeps accumulating

    MemoEssai memo;
    TMemoLogger m(&memo);
    EXPECT_TRUE(m.FinDeLigne.isEmpty());
    m.Ecrire("un\r\ndeux\n").Afficher();
    m.Ecrire("trois").Afficher();
    EXPECT_EQ(memo.lignes, (QStringList{"un", "deux", "trois"}));
    EXPECT_EQ(memo.defilements, 2);
    EXPECT_TRUE(m.Texte().isEmpty());
    m.Vider();
    EXPECT_TRUE(memo.lignes.isEmpty());

    TMemoLogger sansMemo(nullptr); // without a memo, only the pending text goes
    sansMemo.Ecrire("x").Afficher();
    EXPECT_TRUE(sansMemo.Texte().isEmpty());

    LibelleEssai libelle;
    TLabelLogger l(&libelle);
    l.Ecrire(QStringLiteral("é€ ")).Ecrire(QStringLiteral("\u4e2d")).Afficher(); // outside the code page
    EXPECT_EQ(libelle.texte, QStringLiteral("é€ ?"));
    l.Vider();
    EXPECT_TRUE(libelle.texte.isEmpty());

    LoggerNul().Ecrire("perdu").Afficher();
    EXPECT_TRUE(LoggerNul().Texte().isEmpty());
}

TEST(TestBase, ResultLinesAreAppendedAsUtf16WithCrLfAndUnwritableFilesAreIgnored) {
    QTemporaryDir dossier;
    TTestBase t(QString(), QString(), QString(), dossier.path() + "/", ".zef", "res.txt", TOptionTest{});
    t.Tracer(QStringLiteral("a;é;"));
    t.Tracer(QStringLiteral("b;"));
    QFile f(dossier.filePath("res.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray octets = f.readAll();
    const QString attendu = QStringLiteral("a;é;\r\nb;\r\n");
    EXPECT_EQ(octets, QByteArray(reinterpret_cast<const char*>(attendu.utf16()), attendu.size() * 2));
    TTestBase::AjouterLigne("x", dossier.filePath("absent/res.txt")); // lost without notice
    EXPECT_FALSE(QFile::exists(dossier.filePath("absent/res.txt")));
    EXPECT_EQ(TTestBase().Extension, QStringLiteral(".zef"));
}

class OuvertureTestBase : public ::testing::Test {
protected:
    QTemporaryDir dossier;
    void SetUp() override { testecole::DemarrerProgrammeSurBases(dossier.path()); }
    void TearDown() override {
        testecole::TerminerProgrammeSurBases();
    }
};

TEST_F(OuvertureTestBase, AMissingFileIsLoggedWithItsClassAndAnsweredFalse) {
    TStringLogger log;
    TTestBase t;
    t.Logger = &log;
    EXPECT_FALSE(t.OuvrirBase(dossier.filePath("absent.zef")));
    EXPECT_EQ(log.Texte(), QStringLiteral("EExceptionNet : Le fichier n'existe pas !\r\n"));
}

TEST_F(OuvertureTestBase, ABaseIsOpenedSilentlyIntoSlotZeroAndClosedAgain) {
    const QString nom = dossier.filePath("ecole.zef");
    ObtenirNetBase(0)->CreerNouvelleBase(nom);
    ObtenirNetBase(0)->Fermer();

    class Compteur : public IDialoguesBase {
    public:
        int messages = 0;
        void Message(const QString&, const QString&) override { ++messages; }
    };
    auto compteur = std::make_shared<Compteur>();
    DefinirDialoguesBase(compteur);
    TTestBase t;
    ASSERT_TRUE(t.OuvrirBaseSansMessage(nom));
    ASSERT_NE(t.Base, nullptr);
    EXPECT_TRUE(t.Base->EstChargee());
    EXPECT_EQ(&DialoguesBase(), compteur.get()); // the user's handler is back
    t.FermerBase();
    EXPECT_FALSE(BaseExiste(0) && ObtenirNetBase(0)->EstChargee());

    ForcerReponseMessages(7);
    ForcerReponseMessages(1); // nested: the first saved handler is kept
    EXPECT_FALSE(DialoguesBase().Question("?"));
    RetablirMessages();
    RetablirMessages(); // nothing saved: nothing happens
    EXPECT_EQ(&DialoguesBase(), compteur.get());
}

} // namespace cas_TestBaseTest
