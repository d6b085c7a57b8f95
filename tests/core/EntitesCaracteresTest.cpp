#include "core/EntitesCaracteres.h"

#include "core/Dictionnaire.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace cas_EntitesCaracteresTest {

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The message of the conversion error raised by f, or "(none)".
template <typename F> QString MessageDe(F f) {
    try {
        f();
    } catch (const EConversionEntite& e) {
        return e.message();
    }
    return QStringLiteral("(none)");
}

TEST(EntitesTables, Contents) {
    const TEntitesSgml sgml;
    const TEntitesXml xml;
    const TEntitesHtml& html = EntitesHtmlParDefaut();
    EXPECT_EQ(sgml.Nombre(), 4);
    EXPECT_EQ(xml.Nombre(), 5);
    EXPECT_EQ(html.Nombre(), 252);
    EXPECT_EQ(&html, &EntitesHtmlParDefaut());

    const struct {
        quint32 code;
        const char* entite;
    } cas[] = {{34, "&quot;"},    {38, "&amp;"},      {60, "&lt;"},     {62, "&gt;"},
               {160, "&nbsp;"},   {233, "&eacute;"},  {255, "&yuml;"},  {402, "&fnof;"},
               {338, "&OElig;"},  {376, "&Yuml;"},    {937, "&Omega;"}, {977, "&thetasym;"},
               {8211, "&ndash;"}, {8240, "&permil;"}, {8364, "&euro;"}, {8465, "&image;"},
               {9830, "&diams;"}};
    for (const auto& c : cas) {
        EXPECT_EQ(html.Entite(c.code), QString::fromLatin1(c.entite)) << c.code;
        quint32 code = 0;
        EXPECT_TRUE(html.ChercherCode(QString::fromLatin1(c.entite), code)) << c.entite;
        EXPECT_EQ(code, c.code) << c.entite;
    }
    quint32 code = 0;
    EXPECT_FALSE(html.ChercherCode(QStringLiteral("&apos;"), code));
    EXPECT_TRUE(xml.ChercherCode(QStringLiteral("&apos;"), code));
    EXPECT_EQ(code, 39u);
    EXPECT_FALSE(sgml.ChercherCode(QStringLiteral("&apos;"), code));
    EXPECT_FALSE(html.ChercherCode(QStringLiteral("&EACUTE;"), code)); // case matters

    // Every code from 160 to 255 is named, with distinct names.
    QSet<QString> noms;
    for (quint32 c = 160; c <= 255; ++c) {
        EXPECT_FALSE(html.Entite(c).isEmpty()) << c;
        noms.insert(html.Entite(c));
    }
    EXPECT_EQ(noms.size(), 96);
}

TEST(EntitesTables, EntiteDeCaractere) {
    const TEntitesHtml& html = EntitesHtmlParDefaut();
    const TEntitesXml xml;
    EXPECT_EQ(html.EntiteDeCaractere(60), "&lt;");
    EXPECT_EQ(html.EntiteDeCaractere(233), "&eacute;");
    EXPECT_EQ(xml.EntiteDeCaractere(233), "&#233;");
    EXPECT_EQ(xml.EntiteDeCaractere(39), "&apos;");
    EXPECT_EQ(html.EntiteDeCaractere(39), "&#39;");
    EXPECT_EQ(html.EntiteDeCaractere(265), "&#265;");
}

TEST(EntitesConversions, NamedAndNumericForms) {
    const TEntitesHtml& html = EntitesHtmlParDefaut();
    EXPECT_EQ(html.EntitesNommeesVersNumeriques("x&lt;y&#65;&eacute;"), "x&#60;y&#65;&#233;");
    EXPECT_EQ(html.EntitesNommeesVersNumeriques("sans entité"), U("sans entité"));
    EXPECT_EQ(html.EntitesNumeriquesVersNommees("&#60;&#65;&#233;&#265;"), "&lt;&#65;&eacute;&#265;");
    EXPECT_EQ(html.EntitesNumeriquesVersNommees("&lt;&#x3C;"), "&lt;&lt;");
}

TEST(EntitesConversions, DecoderEntites) {
    const TEntitesHtml& html = EntitesHtmlParDefaut();
    const TEntitesXml xml;
    const struct {
        const TEntitesSgml* table;
        const char* texte;
        bool garderAscii;
        const char* attendu;
    } cas[] = {
        {&html, "&eacute;", false, "é"},
        {&html, "&#233;", false, "é"},
        {&html, "&eacute;", true, "é"},
        {&html, "a&lt;b", true, "a&lt;b"},
        {&html, "a&#60;b", true, "a&lt;b"},
        {&html, "a&lt;b", false, "a<b"},
        {&html, "a&#60;b", false, "a<b"},
        {&html, "&#39;", true, "&#39;"}, // HTML has no name for the apostrophe
        {&xml, "&#39;", true, "&apos;"},
        {&xml, "&apos;", false, "'"},
        {&html, "&#x41;&#X42;", false, "AB"},
        {&html, "&eacute;t&eacute; &amp; &#8364;", false, "été & €"},
        {&html, "&amp;&eacute;&#65;", true, "&amp;é&#65;"},
        {&html, "&amp;lt;", false, "&lt;"}, // decoded once only
        {&html, "", false, ""},
    };
    for (const auto& c : cas)
        EXPECT_EQ(DecoderEntites(U(c.texte), *c.table, c.garderAscii), U(c.attendu)) << c.texte;
    EXPECT_EQ(DecoderEntites("a&#0;b", html, false), QString(QChar(u'a')) + QChar(0) + QChar(u'b'));
}

TEST(EntitesConversions, ErrorsCarryTheTextAndPosition) {
    const TEntitesHtml& html = EntitesHtmlParDefaut();
    const struct {
        const char* texte;
        const char* message;
    } cas[] = {
        {"un &inconnu; ici", "L'entité '&inconnu;' est inconnue"},
        {"x&#70000;", "L'entité '&#70000;' est invalide, chaîne 'x&#70000;', position 2"},
        {"&#;", "L'entité '&#;' est invalide, chaîne '&#;', position 1"},
        {"ab&#12a;", "L'entité '&#12a;' est invalide, chaîne 'ab&#12a;', position 3"},
        {"&#-1;", "L'entité '&#-1;' est invalide, chaîne '&#-1;', position 1"},
        {"a & b", "Une entité n'est pas terminée dans la chaîne 'a & b' à la position 3"},
        {"&", "Une entité n'est pas terminée dans la chaîne '&' à la position 1"},
        {"&lt;&", "Une entité n'est pas terminée dans la chaîne '&lt;&' à la position 5"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(MessageDe([&] { DecoderEntites(U(c.texte), html, false); }), U(c.message)) << c.texte;
        EXPECT_EQ(MessageDe([&] { html.EntitesNommeesVersNumeriques(U(c.texte)); }), U(c.message)) << c.texte;
    }
    EXPECT_EQ(MessageDe([&] { html.EntitesNumeriquesVersNommees("x&#65"); }),
              U("Une entité n'est pas terminée dans la chaîne 'x&#65' à la position 2"));
    EXPECT_EQ(MessageDe([&] { html.EntitesNumeriquesVersNommees("&#65536;"); }),
              U("L'entité '&#65536;' est invalide, chaîne '&#65536;', position 1"));
    EXPECT_EQ(MessageDe([&] { html.EntitesNumeriquesVersNommees("&inconnu;"); }), "(none)");
    // The raised exception is one of the system's own.
    EXPECT_THROW(DecoderEntites("&x;", html, false), ExceptionZef);
}

TEST(EntitesConversions, MessagesGoThroughTheTranslation) {
    DefinirTraductionEntites([](const QString& texte) {
        if (texte.startsWith(U("L'entité '%s'"))) return QStringLiteral("Unknown entity %s (%s)");
        return texte;
    });
    EXPECT_EQ(MessageDe([] { DecoderEntites("&x;", EntitesHtmlParDefaut(), false); }),
              "Unknown entity &x; ()");
    DefinirTraductionEntites({});
    EXPECT_EQ(MessageDe([] { DecoderEntites("&x;", EntitesHtmlParDefaut(), false); }),
              U("L'entité '&x;' est inconnue"));
}

TEST(EntitesConversions, MessagesComeFromTheLanguagePack) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString pack = QDir(dossier.path()).filePath(QStringLiteral("en.lng"));
    {
        QFile f(pack);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(U("<chaine cle=\"L'entité '%s' est inconnue\">Unknown entity %s</chaine>").toUtf8());
    }
    FinaliserDictionnaire();
    TChangementDeLangue::DefinirDossierLangues(dossier.path());
    TChangementDeLangue::Reinitialiser();
    ASSERT_TRUE(TChangementDeLangue::ChangerLangue(pack));
    EXPECT_EQ(MessageDe([] { DecoderEntites("&x;", EntitesHtmlParDefaut(), false); }), "Unknown entity &x;");
    // A message the pack lacks stays French.
    EXPECT_EQ(MessageDe([] { DecoderEntites("a&#;", EntitesHtmlParDefaut(), false); }),
              U("L'entité '&#;' est invalide, chaîne 'a&#;', position 2"));
    FinaliserDictionnaire();
    TChangementDeLangue::Reinitialiser();
    TChangementDeLangue::DefinirDossierLangues({});
    EXPECT_EQ(MessageDe([] { DecoderEntites("&x;", EntitesHtmlParDefaut(), false); }),
              U("L'entité '&x;' est inconnue"));
}

TEST(EntitesConversions, EncoderEntitesPourEncodage) {
    const TEntitesHtml& html = EntitesHtmlParDefaut();
    const struct {
        const char* texte;
        EEncodage encodage;
        const char* attendu;
    } cas[] = {
        {"été €", EEncodage::Ascii, "&eacute;t&eacute; &euro;"},
        {"ĉ", EEncodage::Ascii, "&#265;"},
        {"a<b & \"c\"", EEncodage::Ascii, "a<b & \"c\""}, // markup left to EchapperXml
        {"x😀y", EEncodage::Ascii, "x&#128512;y"},         // one entity for the whole character
        {"été € ĉ", EEncodage::Windows1252, "été € &#265;"},
        {"été € ĉ 😀", EEncodage::Utf8, "été € ĉ 😀"},
        {"", EEncodage::Ascii, ""},
    };
    for (const auto& c : cas)
        EXPECT_EQ(EncoderEntitesPourEncodage(U(c.texte), c.encodage, html), U(c.attendu)) << c.texte;
    const TEntitesXml xml;
    EXPECT_EQ(EncoderEntitesPourEncodage(U("é"), EEncodage::Ascii, xml), "&#233;");
    // What the HTML table writes, it reads back.
    const QString texte = U("Œuvre – 30 % ≠ ∞ · ½ €");
    EXPECT_EQ(DecoderEntites(EncoderEntitesPourEncodage(texte, EEncodage::Ascii, html), html, false), texte);
}

TEST(EntitesXml, EchapperXml) {
    const struct {
        const char* texte;
        bool guillemets;
        const char* attendu;
    } cas[] = {
        {"a<b>c", false, "a&lt;b&gt;c"},          {"\"l'eau\"", false, "\"l'eau\""},
        {"\"l'eau\"", true, "&quot;l'eau&quot;"}, {"&lt;", false, "&amp;lt;"},
        {"&<>\"", true, "&amp;&lt;&gt;&quot;"},   {"", true, ""},
    };
    for (const auto& c : cas)
        EXPECT_EQ(EchapperXml(U(c.texte), c.guillemets), U(c.attendu)) << c.texte;
}

TEST(FinsDeLigne, TextsOfTheForms) {
    EXPECT_EQ(FinDeLigne(FinDeLigneCrLf), "\r\n");
    EXPECT_EQ(FinDeLigne(FinDeLigneLf), "\n");
    EXPECT_EQ(FinDeLigne(FinDeLigneCr), "\r");
}

TEST(FinsDeLigne, SautsDeLigneEnHtml) {
    EXPECT_EQ(SautsDeLigneEnHtml("a\r\nb\nc\rd\r\n"), "a<br>\r\nb\nc\rd<br>\r\n");
}

TEST(FinsDeLigne, NormaliserFinsDeLigne) {
    const struct {
        const char* texte;
        TypeFinDeLigne type;
        const char* attendu;
    } cas[] = {
        {"a\rb\nc\r\nd", FinDeLigneCrLf, "a\r\nb\r\nc\r\nd"},
        {"a\rb\nc\r\nd", FinDeLigneLf, "a\nb\nc\nd"},
        {"a\rb\nc\r\nd", FinDeLigneCr, "a\rb\rc\rd"},
        {"\n\r", FinDeLigneCrLf, "\r\n\r\n"},
        {"\r\r\n\n", FinDeLigneLf, "\n\n\n"},
        {"sans", FinDeLigneCr, "sans"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(NormaliserFinsDeLigne(c.texte, c.type), c.attendu) << c.texte;
}

TEST(FinsDeLigne, CouperLignes) {
    const QString longue(2000, u'x');
    const QString coupee = CouperLignes(longue, 998, FinDeLigneCrLf);
    const QStringList lignes = coupee.split("\r\n");
    ASSERT_EQ(lignes.size(), 3);
    EXPECT_EQ(lignes[0].size(), 998);
    EXPECT_EQ(lignes[1].size(), 998);
    EXPECT_EQ(lignes[2].size(), 4);

    const struct {
        const char* texte;
        int largeur;
        TypeFinDeLigne type;
        const char* attendu;
    } cas[] = {
        {"aaa bbb ccc", 5, FinDeLigneLf, "aaa \nbbb \nccc"},
        {"aaa bbb ccc", 11, FinDeLigneLf, "aaa bbb ccc"},
        {"aaaa bbb", 4, FinDeLigneLf, "aaaa\n bbb"}, // cut at the width, blank moves on
        {"short\nlonger line here", 8, FinDeLigneLf, "short\nlonger \nline \nhere"},
        {"ab\ncd", 3, FinDeLigneLf, "ab\ncd"}, // short lines stay
        {"abcdef\r\nxy", 3, FinDeLigneCrLf, "abc\r\ndef\r\nxy"},
        {"abcdef\nxy", 3, FinDeLigneCrLf, "abc\r\ndef\r\n\nxy"}, // a lone LF is an ordinary character
        {" abcdef", 3, FinDeLigneLf, " \nabc\ndef"},
        {"abc", 0, FinDeLigneLf, "a\nb\nc"}, // width at least 1
    };
    for (const auto& c : cas)
        EXPECT_EQ(CouperLignes(c.texte, c.largeur, c.type), c.attendu) << c.texte << " / " << c.largeur;
}

TEST(FinsDeLigne, NombreFinsDeLigne) {
    const struct {
        const char* texte;
        TypeFinDeLigne type;
        int nombre;
    } cas[] = {{"", FinDeLigneCrLf, 0},         {"a\r\nb\r\n", FinDeLigneCrLf, 2},
               {"a\r\nb\r\n", FinDeLigneLf, 2}, {"a\r\nb\r\n", FinDeLigneCr, 2},
               {"\n\n\n", FinDeLigneLf, 3},     {"\r\r\n", FinDeLigneCrLf, 1},
               {"sans", FinDeLigneLf, 0}};
    for (const auto& c : cas)
        EXPECT_EQ(NombreFinsDeLigne(c.texte, c.type), c.nombre) << c.texte;
}

} // namespace cas_EntitesCaracteresTest
