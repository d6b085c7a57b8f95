#include "core/Textes.h"

#include <gtest/gtest.h>

namespace cas_TextesTest {

TEST(TextesTest, CompleterADroiteNeTronqueJamais) {
    EXPECT_EQ(TMethodesChaine::CompleterADroite("abc", 5), "abc  ");
    EXPECT_EQ(TMethodesChaine::CompleterADroite("abc", 3), "abc");
    EXPECT_EQ(TMethodesChaine::CompleterADroite("abc", 2), "abc");
    EXPECT_EQ(TMethodesChaine::CompleterADroite("", 2), "  ");
}

TEST(TextesTest, SupprimerBlancsCompteEspacesEtTabulations) {
    struct Cas {
        QString texte;
        int debut, fin;
        QString resteDebut, resteFin, resteTout;
    };
    const Cas cas[] = {
        {" \t a b \t", 3, 2, "a b \t", " \t a b", "a b"},
        {"ab", 0, 0, "ab", "ab", "ab"},
        {" \t  ", 4, 4, "", "", ""},
        {"", 0, 0, "", "", ""},
        {"\na\n", 0, 0, "\na\n", "\na\n", "\na\n"}, // only space and tab are blanks
    };
    for (const Cas& c : cas) {
        QString a = c.texte, b = c.texte, t = c.texte;
        EXPECT_EQ(TMethodesChaine::SupprimerBlancsDebut(a), c.debut) << c.texte.toStdString();
        EXPECT_EQ(a, c.resteDebut);
        EXPECT_EQ(TMethodesChaine::SupprimerBlancsFin(b), c.fin);
        EXPECT_EQ(b, c.resteFin);
        const int total = TMethodesChaine::SupprimerBlancs(t);
        EXPECT_EQ(t, c.resteTout);
        EXPECT_EQ(total, c.texte.size() - c.resteTout.size());
    }
}

TEST(TextesTest, ExtraireJusquA) {
    QString texte = "a;b;c";
    EXPECT_EQ(TMethodesChaine::ExtraireJusquA(texte, QChar(u';')), "a");
    EXPECT_EQ(texte, "b;c");

    texte = "sans separateur";
    EXPECT_EQ(TMethodesChaine::ExtraireJusquA(texte, QChar(u';')), "sans separateur");
    EXPECT_EQ(texte, "");

    texte = "";
    EXPECT_EQ(TMethodesChaine::ExtraireJusquA(texte, QChar(u';')), "");
    EXPECT_EQ(texte, "");

    texte = ";x";
    EXPECT_EQ(TMethodesChaine::ExtraireJusquA(texte, QChar(u';')), "");
    EXPECT_EQ(texte, "x");

    texte = "un::deux::trois";
    EXPECT_EQ(TMethodesChaine::ExtraireJusquA(texte, QString("::")), "un");
    EXPECT_EQ(texte, "deux::trois");
    EXPECT_EQ(TMethodesChaine::ExtraireJusquA(texte, QString("::")), "deux");
    EXPECT_EQ(TMethodesChaine::ExtraireJusquA(texte, QString("::")), "trois");
    EXPECT_EQ(texte, "");
}

TEST(TextesTest, CaracteresEtLignes) {
    QString t = "a-b.c-d";
    TMethodesChaine::SupprimerCaracteres(t, "-.");
    EXPECT_EQ(t, "abcd");

    t = "tel: 01 23-45 ½٣";
    TMethodesChaine::GarderChiffres(t);
    EXPECT_EQ(t, "012345"); // other digit characters are not 0-9

    EXPECT_TRUE(TMethodesChaine::EstChiffre(u'7'));
    EXPECT_FALSE(TMethodesChaine::EstChiffre(u'a'));
    EXPECT_TRUE(TMethodesChaine::CaractereDans(u'b', "abc"));
    EXPECT_FALSE(TMethodesChaine::CaractereDans(u'B', "abc"));

    QString lignes;
    TMethodesChaine::AjouterLigne(lignes, "un");
    TMethodesChaine::AjouterLigne(lignes, "deux");
    EXPECT_EQ(lignes, "un\r\ndeux");
}

TEST(TextesTest, ComparerTextesIgnoreCasseEtAccents) {
    EXPECT_EQ(ComparerTextes("Élève", "eleve"), 0);
    EXPECT_EQ(ComparerTextes("ÉLÈVE", "élève"), 0);
    EXPECT_EQ(ComparerTextes("a", "b"), -1);
    EXPECT_EQ(ComparerTextes("b", "A"), 1);
    EXPECT_EQ(ComparerTextes("été", "ETE"), 0);
    // Hyphens and apostrophes are ordinary characters.
    EXPECT_NE(ComparerTextes("Jean-Marc", "JeanMarc"), 0);
    EXPECT_NE(ComparerTextes("l'eau", "leau"), 0);
    // Locale order, not code order: accented letters sort with their base letter.
    EXPECT_EQ(ComparerTextes("éa", "f"), -1);
}

TEST(TextesTest, ComparerChainesSansCasseGardeLesAccents) {
    EXPECT_EQ(ComparerChainesSansCasse("ABC", "abc"), 0);
    EXPECT_NE(ComparerChainesSansCasse("e", "é"), 0);
    EXPECT_EQ(ComparerChainesSansCasse("É", "é"), 0);
    EXPECT_NE(ComparerChainesSansCasse("a-b", "ab"), 0);
    EXPECT_EQ(ComparerChainesSansCasse("a", "B"), -1);
}

TEST(TextesTest, ComparerChainesAvecCasseDistingueCasseEtAccents) {
    EXPECT_EQ(ComparerChainesAvecCasse("Élève", "Élève"), 0);
    EXPECT_NE(ComparerChainesAvecCasse("ABC", "abc"), 0);
    EXPECT_NE(ComparerChainesAvecCasse("e", "é"), 0);
    EXPECT_NE(ComparerChainesAvecCasse("a-b", "ab"), 0);
    // Case only breaks ties: the letters decide first.
    EXPECT_EQ(ComparerChainesAvecCasse("a", "B"), -1);
    EXPECT_EQ(ComparerChainesAvecCasse("B", "a"), 1);
}

TEST(TextesTest, Windows1252) {
    const QByteArray octets("\x41\xE9\x80\x9C\x8A\xFF\x81", 7);
    const QString texte = QString::fromUtf8("Aé€œŠÿ") + QChar(0x81);
    EXPECT_EQ(DepuisWindows1252(octets), texte);
    EXPECT_EQ(VersWindows1252(texte), octets);
    // Characters outside the code page become '?', a surrogate pair only one.
    EXPECT_EQ(VersWindows1252(QString::fromUtf8("a\u0100b\U0001F600c")), QByteArray("a?b?c"));
    // Every byte survives a round trip.
    QByteArray tous;
    for (int i = 0; i < 256; ++i)
        tous += static_cast<char>(i);
    EXPECT_EQ(VersWindows1252(DepuisWindows1252(tous)), tous);
}

TEST(TextesTest, EncodageTampon) {
    struct Cas {
        QByteArray tampon;
        EEncodage attendu;
        int longueur;
    };
    const Cas cas[] = {
        {QByteArray("\xEF\xBB\xBFx"), EEncodage::Utf8, 3},
        {QByteArray("\xFF\xFEx\0", 4), EEncodage::Utf16LE, 2},
        {QByteArray("\xFE\xFF\0x", 4), EEncodage::Utf16BE, 2},
        {QByteArray("\xEF\xBB"), EEncodage::Windows1252, 0},
        {QByteArray("abc"), EEncodage::Windows1252, 0},
        {QByteArray(), EEncodage::Windows1252, 0},
    };
    for (const Cas& c : cas) {
        EEncodage e = EEncodage::Ascii;
        EXPECT_EQ(EncodageTampon(c.tampon, e, EEncodage::Windows1252), c.longueur);
        EXPECT_EQ(e, c.attendu);
    }
}

TEST(TextesTest, EncodagesAllerRetour) {
    const QString texte = QString::fromUtf8("Zoé € ok");
    for (EEncodage e : {EEncodage::Utf8, EEncodage::Utf16LE, EEncodage::Utf16BE, EEncodage::Windows1252})
        EXPECT_EQ(DecoderTexte(EncoderTexte(texte, e), e), texte);
    EXPECT_EQ(EncoderTexte("ab", EEncodage::Utf16LE), QByteArray("a\0b\0", 4));
    EXPECT_EQ(EncoderTexte("ab", EEncodage::Utf16BE), QByteArray("\0a\0b", 4));
    EXPECT_EQ(FiltrerParEncodage(texte, EEncodage::Ascii), "Zo? ? ok");
    EXPECT_EQ(FiltrerParEncodage(QString::fromUtf8("é€Ā"), EEncodage::Windows1252), QString::fromUtf8("é€?"));
}

TEST(TextesTest, ContientNonAscii) {
    EXPECT_FALSE(ContientNonAscii("abc ~\x7f"));
    EXPECT_TRUE(ContientNonAscii(QString::fromUtf8("abç")));
    EXPECT_FALSE(ContientNonAscii(""));
}

TEST(TextesTest, ConvertirEnNomDeFichier) {
    EXPECT_EQ(ConvertirEnNomDeFichier(QString::fromUtf8("Emploi du temps: 6ème")), "Emploi_du_temps_6me");
    EXPECT_EQ(ConvertirEnNomDeFichier("a?b*c,d\"e~f/g\\h<i>j:k|l"), "abcdefghijkl");
    EXPECT_EQ(ConvertirEnNomDeFichier("x.y-z_1"), "x.y-z_1");
}

} // namespace cas_TextesTest
