#include "core/Dictionnaire.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

namespace cas_DictionnaireTest {

const QString CRLF = QStringLiteral("\r\n");

constexpr TypeModule ModuleTest = 7;

// The main module's messages: the highest identifier is 65535.
const TMessageCompile MessagesPrincipaux[] = {
    {65535, "Test_RS_Dernier", "Dernier message"},
    {65534, "Test_RS_Traduit_D", "Valeur %d par défaut"},
    {65533, "Test_RS_Lignes", "Ligne un\nLigne deux"},
    {65532, "Test_RS_Vide", ""},
};
const TMessageCompile MessagesModuleTest[] = {
    {65535, "Test_RS_AutreModule", "Message d'un autre module"},
};

void Ecrire(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(octets);
}

HModuleLangue Pack(const QByteArray& chaines) {
    auto m = std::make_shared<TModuleLangue>();
    m->Chemin = QStringLiteral("memoire.lng");
    m->Chaines = chaines;
    return m;
}

// Every test starts without pack, dictionary or compiled-in messages, in its own language folder.
class DictionnaireTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dossier_.isValid());
        TChangementDeLangue::DefinirDossierLangues(dossier_.path());
        TChangementDeLangue::Reinitialiser();
        EnregistrerMessagesCompiles(ModulePrincipal, {});
        EnregistrerMessagesCompiles(ModuleTest, {});
        FinaliserDictionnaire();
    }
    void TearDown() override {
        FinaliserDictionnaire();
        EnregistrerMessagesCompiles(ModulePrincipal, {});
        EnregistrerMessagesCompiles(ModuleTest, {});
        TChangementDeLangue::Reinitialiser();
        TChangementDeLangue::DefinirDossierLangues({});
    }
    QString Chemin(const QString& nom) const { return QDir(dossier_.path()).filePath(nom); }

    QTemporaryDir dossier_;
};

TEST(DictionnaireSyntaxeTest, PackEntries) {
    struct Cas {
        const char* nom;
        QByteArray chaines;
        std::vector<std::pair<QString, QString>> attendu; // key -> text; a null text = absent
        int nombre;
    };
    const Cas cas[] = {
        {"simple", R"(<chaine cle="Cle">Texte</chaine>)", {{"Cle", "Texte"}}, 1},
        {"key kept as written", R"(<chaine cle=" Cle ">x</chaine>)", {{" Cle ", "x"}, {"Cle", {}}}, 1},
        {"entities",
         R"(<chaine cle="A&amp;B">&quot;&lt;b&gt;&apos;&#233;</chaine>)",
         {{"A&B", "\"<b>'\u00e9"}},
         1},
        {"line breaks become CR LF",
         "<chaine cle=\"L\">a\nb\rc\r\nd</chaine>",
         {{"L", "a" + CRLF + "b" + CRLF + "c" + CRLF + "d"}},
         1},
        // Entities are decoded after the line breaks: an encoded LF stays a lone LF.
        {"encoded line feed", "<chaine cle=\"L\">a&#10;b\nc</chaine>", {{"L", "a\nb" + CRLF + "c"}}, 1},
        {"other attributes and markup around",
         "<?xml version=\"1.0\"?>\n<chaines>\n  <!-- menus -->\n  <chaine id=\"3\" cle=\"M\">Menu</chaine>\n"
         "  <chaine cle=\"N\">a\">b</chaine>\n</chaines>\n",
         {{"M", "Menu"}, {"N", "a\">b"}},
         2},
        {"UTF-8 text", "<chaine cle=\"Clé\">Année scolaire</chaine>", {{"Clé", "Année scolaire"}}, 1},
        {"empty text", R"(<chaine cle="Vide"></chaine>)", {{"Vide", ""}}, 1},
        // Reading stops at the first entry that misses a closing marker.
        {"unterminated entry",
         R"(<chaine cle="A">a</chaine><chaine cle="B">b<chaine cle="C">c</chaine><chaine cle="D>d</chaine>)",
         {{"A", "a"}, {"B", "b<chaine cle=\"C\">c"}, {"D", {}}},
         2},
        {"missing closing quote",
         R"(<chaine cle="A">a</chaine><chaine cle="B>b)",
         {{"A", "a"}, {"B", {}}},
         1},
        {"unknown entity kept as written", R"(<chaine cle="E">a&nbsp;b</chaine>)", {{"E", "a&nbsp;b"}}, 1},
        {"duplicate key: first wins",
         R"(<chaine cle="K">un</chaine><chaine cle="k">deux</chaine>)",
         {{"K", "un"}, {"k", "un"}},
         2},
        {"nothing", "", {}, 0},
    };
    for (const Cas& c : cas) {
        TTableTraductions table;
        ChargerChaines(c.chaines, table);
        EXPECT_EQ(table.Nombre(), c.nombre) << c.nom;
        for (const auto& [cle, texte] : c.attendu) {
            const TArticleTraduction* e = table.ChercherCle(cle);
            if (texte.isNull()) {
                EXPECT_EQ(e, nullptr) << c.nom << " " << cle.toStdString();
            } else {
                ASSERT_NE(e, nullptr) << c.nom << " " << cle.toStdString();
                EXPECT_EQ(e->Enregistrement.Texte, texte) << c.nom;
                EXPECT_EQ(e->Enregistrement.Identifiant, 0);
            }
        }
    }
}

TEST_F(DictionnaireTest, KeysIgnoreCaseButNotAccentsAndAbsentKeysAreEmpty) {
    TDictionnaire d(Pack("<chaine cle=\"FicMenusEchecChangementDeLangue\">Échec</chaine>"
                         "<chaine cle=\"Clé\">accent</chaine>"));
    struct Cas {
        QString cle, attendu;
    };
    const Cas cas[] = {
        {"FicMenusEchecChangementDeLangue", "Échec"},
        {"FICMENUSECHECCHANGEMENTDELANGUE", "Échec"},
        {"ficmenusechecchangementdelangue", "Échec"},
        {"CLÉ", "accent"},
        {"Cle", ""},
        {"Absente", ""},
        {"", ""},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(d.Texte(c.cle), c.attendu) << c.cle.toStdString();
}

TEST_F(DictionnaireTest, CompiledInMessagesAreTranslatedByThePack) {
    EnregistrerMessagesCompiles(ModulePrincipal, MessagesPrincipaux);
    EnregistrerMessagesCompiles(ModuleTest, MessagesModuleTest);
    TDictionnaire d(
        Pack("<chaine cle=\"test_rs_traduit_d\">Value %d</chaine><chaine cle=\"Autre\">x</chaine>"));
    struct Cas {
        qint32 id;
        TypeModule module;
        QString attendu;
    };
    const Cas cas[] = {
        {65535, ModulePrincipal, "Dernier message"},
        {65534, ModulePrincipal, "Value %d"}, // the pack's text, not the default
        {65533, ModulePrincipal, "Ligne un" + CRLF + "Ligne deux"},
        {65532, ModulePrincipal, ""}, // an empty default is not an entry
        {65535, ModuleTest, "Message d'un autre module"},
        {65531, ModulePrincipal, ""},
        {65535, AucunModule, ""},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(d.TexteRessource(c.id, c.module), c.attendu) << c.id << " " << c.module;
    // A message is also found by its name.
    EXPECT_EQ(d.Texte("Test_RS_Dernier"), "Dernier message");
    EXPECT_EQ(d.Texte("Test_RS_Traduit_D"), "Value %d");
}

TEST_F(DictionnaireTest, ProcessWideLookupsAndLoadedPackCheck) {
    EnregistrerMessagesCompiles(ModulePrincipal, MessagesPrincipaux);
    // Without a pack: compiled-in messages still answer, but no pack counts as loaded.
    EXPECT_EQ(TexteRessource(65535, ModulePrincipal), "Dernier message");
    EXPECT_EQ(Traduire("Titre"), "");
    EXPECT_FALSE(ModuleDeLangueCharge());

    // With "Config.lng" naming a pack, the dictionary's creation installs it.
    FinaliserDictionnaire();
    TChangementDeLangue::Reinitialiser();
    Ecrire(Chemin("Config.lng"), "Defaut=francais.lng\r\n");
    Ecrire(Chemin("francais.lng"), "<chaine cle=\"Titre\">Emploi du temps</chaine>"
                                   "<chaine cle=\"Html\">a & b <c> \"d\"</chaine>"
                                   "<chaine cle=\"Format_SD\">%0:s a %1:d ans</chaine>");
    EXPECT_EQ(Traduire("Titre"), "Emploi du temps");
    EXPECT_TRUE(ModuleDeLangueCharge());
    ASSERT_NE(ModuleLangueInstalle(), nullptr);
    EXPECT_EQ(ObtenirDictionnaire()->ModuleRessources(), ModuleLangueInstalle());
    EXPECT_EQ(TraduireHtml("Html"), "a &amp; b &lt;c&gt; \"d\"");
    EXPECT_EQ(TraduireFormat("Format_SD", {"Paul", 12}), "Paul a 12 ans");
    EXPECT_EQ(TraduireFormat("Absente_S", {"x"}), "");
}

TEST_F(DictionnaireTest, LanguageChangeSwapsTheWholeTable) {
    EnregistrerMessagesCompiles(ModulePrincipal, MessagesPrincipaux);
    Ecrire(Chemin("fr.lng"), "<chaine cle=\"Bonjour\">Bonjour</chaine><chaine cle=\"Seul\">fr</chaine>");
    Ecrire(Chemin("en.lng"),
           "<chaine cle=\"Bonjour\">Hello</chaine><chaine cle=\"Test_RS_Dernier\">Last</chaine>");
    Ecrire(Chemin("vide.lng"), "no entries here");
    ASSERT_TRUE(TChangementDeLangue::ChangerLangue(Chemin("fr.lng")));
    EXPECT_EQ(Traduire("Bonjour"), "Bonjour");

    ASSERT_TRUE(TChangementDeLangue::ChangerLangue(Chemin("en.lng")));
    EXPECT_EQ(Traduire("Bonjour"), "Hello");
    EXPECT_EQ(Traduire("Seul"), ""); // nothing of the previous pack is left
    EXPECT_EQ(TexteRessource(65535, ModulePrincipal), "Last");
    EXPECT_EQ(ObtenirDictionnaire()->ModuleRessources()->Chemin,
              QFileInfo(Chemin("en.lng")).absoluteFilePath());

    // A pack without entries is refused: the current table stays in use.
    EXPECT_FALSE(TChangementDeLangue::ChangerLangue(Chemin("vide.lng")));
    EXPECT_EQ(Traduire("Bonjour"), "Hello");
    EXPECT_EQ(ModuleLangueInstalle()->Chemin, QFileInfo(Chemin("en.lng")).absoluteFilePath());
}

TEST_F(DictionnaireTest, PreparedTableIsUsedOnlyOnceValidated) {
    TDictionnaire d(Pack("<chaine cle=\"K\">ancien</chaine>"));
    const HModuleLangue nouveau = Pack("<chaine cle=\"K\">nouveau</chaine>");
    ASSERT_TRUE(d.PreparerLangue(nouveau));
    EXPECT_EQ(d.Texte("K"), "ancien");
    d.ValiderLangue(nouveau);
    EXPECT_EQ(d.Texte("K"), "nouveau");
    EXPECT_EQ(d.ModuleRessources(), nouveau);
    EXPECT_FALSE(d.PreparerLangue(Pack("")));
    EXPECT_FALSE(d.PreparerLangue(nullptr));
    d.ValiderLangue(nullptr); // nothing prepared: nothing changes
    EXPECT_EQ(d.Texte("K"), "nouveau");
}

TEST_F(DictionnaireTest, LookupsFromOtherThreadsDuringLanguageChanges) {
    Ecrire(Chemin("a.lng"), "<chaine cle=\"K\">A</chaine>");
    Ecrire(Chemin("b.lng"), "<chaine cle=\"K\">B</chaine>");
    ASSERT_TRUE(TChangementDeLangue::ChangerLangue(Chemin("a.lng")));
    std::atomic<bool> fin{false};
    std::atomic<int> mauvais{0};
    std::vector<std::thread> lecteurs;
    for (int t = 0; t < 4; ++t)
        lecteurs.emplace_back([&] {
            while (!fin.load()) {
                const QString texte = Traduire("K");
                if (texte != "A" && texte != "B") ++mauvais;
            }
        });
    for (int i = 0; i < 40; ++i)
        TChangementDeLangue::ChangerLangue(Chemin(i % 2 ? "a.lng" : "b.lng"));
    fin = true;
    for (auto& t : lecteurs)
        t.join();
    EXPECT_EQ(mauvais.load(), 0);
}

// A program that looked a text up and ends without dropping the dictionary: the dictionary goes
// with the program's statics and withdraws from the language listeners, whose state must still be
// there. The statement runs in a fresh process, where the first lookup builds every static.
TEST(DictionnaireDeathTest, TheProgramEndsCleanlyAfterALookup) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Traduire(QStringLiteral("Titre"));
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(FormaterTexteTest, Placeholders) {
    struct Cas {
        QString motif;
        QVariantList arguments;
        QString attendu;
    };
    const Cas cas[] = {
        {"%s et %s", {"a", "b"}, "a et b"},
        {"%1:s puis %0:s", {"a", "b"}, "b puis a"},
        {"%0:s %s %0:s", {"a", "b"}, "a b a"},
        {"%d/%d", {3, -4}, "3/-4"},
        {"%.3d|%5d|%-5d|", {7, 42, 42}, "007|   42|42   |"},
        {"%x %.4x", {255, 10}, "FF 000A"},
        {"%u", {17u}, "17"},
        {"%.2s", {"abcdef"}, "ab"},
        {"%f %.1f", {1.5, 2.26}, "1,50 2,3"},
        {"%n", {1234567.891}, "1 234 567,89"},
        {"%.0n", {-1234}, "-1 234"},
        {"%e", {1234.5}, "1,23450000000000E+003"},
        {"%g", {0.5}, "0,5"},
        {"%*d", {4, 7}, "   7"},
        {"100 %%", {}, "100 %"},
        // Malformed or missing arguments are copied as written.
        {"%s et %s", {"a"}, "a et %s"},
        {"%d", {"abc"}, "%d"},
        {"%q", {1}, "%q"},
        {"fin %", {}, "fin %"},
        // Widths, precisions and indexes past 100000 (written or given by "*") are refused, also
        // those past the range of an integer.
        {"%11111111111111111111d", {5}, "%11111111111111111111d"},
        {"%.99999999999999999999s", {"a"}, "%.99999999999999999999s"},
        {"%99999999999999999999:s", {"a"}, "%99999999999999999999:s"},
        {"%*d", {qint64(8589934594)}, "%*d"},
        {"%.*s", {-8589934594.0, "a"}, "%.*s"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(FormaterTexte(c.motif, c.arguments), c.attendu) << c.motif.toStdString();
}

} // namespace cas_DictionnaireTest
