#include "core/ModulesLangue.h"
#include "core/Dictionnaire.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <vector>

namespace cas_ModulesLangueTest {

void Ecrire(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(octets);
}

// Records the calls it receives in a journal shared by several listeners.
class Abonne : public IAbonneChangementDeLangue {
public:
    Abonne(QString nom, std::vector<QString>& journal, bool accepter = true)
        : nom_(std::move(nom)), journal_(journal), accepter_(accepter) {}
    bool PreparerLangue(const HModuleLangue& module) override {
        journal_.push_back(nom_ + " prepare " + QFileInfo(module->Chemin).fileName());
        return accepter_;
    }
    void ValiderLangue(const HModuleLangue& module) override {
        journal_.push_back(nom_ + " valide " + QFileInfo(module->Chemin).fileName());
    }

private:
    QString nom_;
    std::vector<QString>& journal_;
    bool accepter_;
};

class ModulesLangueTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dossier_.isValid());
        FinaliserDictionnaire();
        TChangementDeLangue::DefinirDossierLangues(dossier_.path());
        TChangementDeLangue::Reinitialiser();
    }
    void TearDown() override {
        FinaliserDictionnaire();
        TChangementDeLangue::Reinitialiser();
        TChangementDeLangue::DefinirDossierLangues({});
    }
    QString Chemin(const QString& nom) const { return QDir(dossier_.path()).filePath(nom); }
    // A new "Config.lng", read afresh.
    void Config(const QByteArray& texte) {
        Ecrire(Chemin("Config.lng"), texte);
        TChangementDeLangue::DefinirDossierLangues(dossier_.path());
    }

    QTemporaryDir dossier_;
};

TEST_F(ModulesLangueTest, PackChoiceFromConfig) {
    struct Cas {
        const char* nom;
        QByteArray config;
        QString locale;
        QString attendu; // file name in the language folder, empty = none
    };
    const Cas cas[] = {
        {"country line", "fr-FR=frfr.lng\r\n", "fr-FR", "frfr.lng"},
        // Every line counts and the most specific wins, wherever it is.
        {"Defaut before fr-FR", "Defaut=defaut.lng\r\nfr-FR=frfr.lng\r\n", "fr-FR", "frfr.lng"},
        {"language before country", "fr=fr.lng\r\nfr-BE=be.lng\r\n", "fr-BE", "be.lng"},
        {"language for another country", "fr=fr.lng\r\nDefaut=defaut.lng\r\n", "fr-BE", "fr.lng"},
        {"Defaut after language", "Defaut=defaut.lng\r\nfr=fr.lng\r\n", "fr-CA", "fr.lng"},
        {"Defaut for any locale", "de=de.lng\r\nDefaut=defaut.lng\r\n", "en-US", "defaut.lng"},
        {"first of the same key", "fr-FR=a.lng\r\nfr-FR=b.lng\r\n", "fr-FR", "a.lng"},
        {"no match", "de=de.lng\r\nCheminMiseAJour=http://x/\r\n", "fr-FR", ""},
        {"keys are case-sensitive", "FR-fr=a.lng\r\ndefaut=b.lng\r\n", "fr-FR", ""},
        {"no trimming of keys", " fr=a.lng\r\n", "fr-FR", ""},
        {"value after the first =", "fr=a=b.lng\r\n", "fr-FR", "a=b.lng"},
        {"LF line ends", "Defaut=defaut.lng\nfr=fr.lng\n", "fr-FR", "fr.lng"},
        {"locale with underscore and encoding", "fr-FR=frfr.lng\r\nfr=fr.lng\r\n", "fr_FR.UTF-8", "frfr.lng"},
        {"language only locale", "fr-FR=frfr.lng\r\nfr=fr.lng\r\n", "fr", "fr.lng"},
        {"Windows-1252 value",
         "Defaut=fran\xe7"
         "ais.lng\r\n",
         "fr-FR", "fran\u00e7ais.lng"},
        {"empty file", "", "fr-FR", ""},
    };
    for (const Cas& c : cas) {
        Config(c.config);
        const QString attendu = c.attendu.isEmpty() ? QString() : Chemin(c.attendu);
        EXPECT_EQ(ValeurConfigLangue(c.locale), attendu) << c.nom;
    }
}

TEST_F(ModulesLangueTest, UpdateAddressAndMenuOnAnyLine) {
    struct Cas {
        QByteArray config;
        QString chemin;
        bool menu;
    };
    const Cas cas[] = {
        // The first line is read like the others.
        {"CheminMiseAJour=http://serveur/langues/\r\nfr=fr.lng\r\n", "http://serveur/langues/", false},
        {"MenuChangementDeLangue=Visible\r\n", "", true},
        {"fr=fr.lng\r\nMenuChangementDeLangue=Visible\r\nCheminMiseAJour=https://a/b/\r\n", "https://a/b/",
         true},
        {"MenuChangementDeLangue=Cache\r\n", "", false},
        {"menuchangementdelangue=Visible\r\n", "", false},
        {"", "", false},
    };
    for (const Cas& c : cas) {
        Config(c.config);
        EXPECT_EQ(CheminMiseAJourLangue(), c.chemin) << c.config.constData();
        EXPECT_EQ(TChangementDeLangue::MenuVisible(), c.menu) << c.config.constData();
    }
}

TEST_F(ModulesLangueTest, ConfigIsReadOnce) {
    EXPECT_EQ(LireConfigLangue(), ""); // missing: stays so
    Ecrire(Chemin("Config.lng"), "Defaut=a.lng\r\n");
    EXPECT_EQ(LireConfigLangue(), "");
    TChangementDeLangue::DefinirDossierLangues(dossier_.path());
    EXPECT_EQ(LireConfigLangue(), "Defaut=a.lng\r\n");
    Ecrire(Chemin("Config.lng"), "Defaut=b.lng\r\n");
    EXPECT_EQ(ValeurConfigLangue("fr-FR"), Chemin("a.lng"));
}

TEST_F(ModulesLangueTest, LanguageChangeTellsListenersInOrder) {
    std::vector<QString> journal;
    Abonne premier("premier", journal), second("second", journal);
    ASSERT_TRUE(TChangementDeLangue::EnregistrerNotifiable(&premier));
    ASSERT_TRUE(TChangementDeLangue::EnregistrerNotifiable(&second));
    EXPECT_FALSE(TChangementDeLangue::EnregistrerNotifiable(&premier));
    Config("fr-FR=fr.lng\r\nen=en.lng\r\n");
    Ecrire(Chemin("fr.lng"), "<chaine cle=\"K\">fr</chaine>");
    Ecrire(Chemin("en.lng"), "<chaine cle=\"K\">en</chaine>");

    EXPECT_TRUE(TChangementDeLangue::ChargerLangue("fr-FR"));
    EXPECT_EQ(journal, (std::vector<QString>{"premier prepare fr.lng", "second prepare fr.lng",
                                             "premier valide fr.lng", "second valide fr.lng"}));
    ASSERT_NE(ModuleLangueInstalle(), nullptr);
    EXPECT_EQ(ModuleLangueInstalle()->Chaines, "<chaine cle=\"K\">fr</chaine>");

    journal.clear();
    EXPECT_TRUE(TChangementDeLangue::RetirerNotifiable(&premier));
    EXPECT_FALSE(TChangementDeLangue::RetirerNotifiable(&premier));
    EXPECT_TRUE(TChangementDeLangue::ChargerLangue("en-GB"));
    EXPECT_EQ(journal, (std::vector<QString>{"second prepare en.lng", "second valide en.lng"}));
    EXPECT_TRUE(TChangementDeLangue::RetirerNotifiable(&second));
}

TEST_F(ModulesLangueTest, RefusedOrImpossibleChangeInstallsNothing) {
    std::vector<QString> journal;
    Abonne accepte("accepte", journal), refuse("refuse", journal, false), apres("apres", journal);
    Config("fr=fr.lng\r\nde=absent.lng\r\n");
    Ecrire(Chemin("fr.lng"), "<chaine cle=\"K\">fr</chaine>");

    // No line for the locale, or a missing pack file: nobody is asked.
    EXPECT_FALSE(TChangementDeLangue::ChargerLangue("it-IT"));
    EXPECT_FALSE(TChangementDeLangue::ChargerLangue("de-DE"));
    EXPECT_FALSE(TChangementDeLangue::ChangerLangue(dossier_.path())); // a folder is not a pack

    TChangementDeLangue::EnregistrerNotifiable(&accepte);
    TChangementDeLangue::EnregistrerNotifiable(&refuse);
    TChangementDeLangue::EnregistrerNotifiable(&apres);
    // The first refusal stops the change.
    EXPECT_FALSE(TChangementDeLangue::ChargerLangue("fr-FR"));
    EXPECT_EQ(journal, (std::vector<QString>{"accepte prepare fr.lng", "refuse prepare fr.lng"}));
    EXPECT_EQ(ModuleLangueInstalle(), nullptr);
    TChangementDeLangue::RetirerNotifiable(&accepte);
    TChangementDeLangue::RetirerNotifiable(&refuse);
    TChangementDeLangue::RetirerNotifiable(&apres);
}

TEST_F(ModulesLangueTest, PackHandleCanBeDetached) {
    Ecrire(Chemin("p.lng"), "<chaine cle=\"K\">v</chaine>");
    TModuleDeRessources module(Chemin("p.lng"));
    const HModuleLangue h1 = module.Handle(false);
    ASSERT_NE(h1, nullptr);
    EXPECT_EQ(module.Handle(false), h1);
    EXPECT_EQ(module.Handle(true), h1); // given away
    const HModuleLangue h2 = module.Handle(false);
    ASSERT_NE(h2, nullptr);
    EXPECT_NE(h2, h1); // loaded again
    EXPECT_EQ(h2->Chaines, h1->Chaines);
    EXPECT_EQ(TModuleDeRessources(Chemin("absent.lng")).Handle(false), nullptr);
    EXPECT_TRUE(TUtilitaireFichier::Lire(Chemin("absent.lng")).isEmpty());
    EXPECT_TRUE(TUtilitaireFichier::Lire(Chemin("p.lng"), 4).isEmpty()); // larger than allowed
}

} // namespace cas_ModulesLangueTest
