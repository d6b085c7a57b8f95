#include "database/Cryptage.h"
#include "core/Textes.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QtEndian>
#include <gtest/gtest.h>

#include <cstring>

namespace cas_CryptageTest {

// Hashes are made with the minimal Argon2id cost here, except where a test asks for the default.
class CryptageTest : public ::testing::Test {
protected:
    void SetUp() override {
        DefinirConstantesBrouillage(ConstantesBrouillageParDefaut());
        DefinirCoutHachageMotsDePasse(ECoutHachageMotDePasse::Minimal);
    }
    void TearDown() override {
        DefinirConstantesBrouillage(ConstantesBrouillageParDefaut());
        DefinirCoutHachageMotsDePasse(ECoutHachageMotDePasse::Interactif);
    }
};

// An older scrambled byte string: the salt, the Windows-1252 text (zero-filled up to `taille` bytes),
// scrambled with odd sizes allowed.
QByteArray Ancien(std::uint32_t sel, const QString& texte, int taille = 0) {
    QByteArray octets(4, '\0');
    qToLittleEndian<std::uint32_t>(sel, octets.data());
    octets += VersWindows1252(texte);
    if (octets.size() < taille) octets.append(QByteArray(taille - octets.size(), '\0'));
    Brouiller(octets.data(), static_cast<int>(octets.size()), 4, true);
    return octets;
}

std::uint16_t Mot(const std::uint8_t* p) {
    return qFromLittleEndian<std::uint16_t>(p);
}

// ---- The keyed sequence ----

TEST_F(CryptageTest, SuiteSuitLeGenerateurDecrit) {
    // Values computed apart from this code, from the stepping rules and the default constants.
    const std::uint8_t cle1[] = {1, 2, 3, 4};
    TSuitePseudoAleatoire suite1(cle1, 4);
    for (std::uint16_t attendu : {0xFE49, 0x5A92, 0x357E, 0x7E2F, 0x41EC, 0x570E})
        EXPECT_EQ(suite1.ValeurSuivante(), attendu);
    const std::uint8_t cle2[] = {0xFF};
    TSuitePseudoAleatoire suite2(cle2, 1);
    for (std::uint16_t attendu : {0xD775, 0x821F, 0xA847})
        EXPECT_EQ(suite2.ValeurSuivante(), attendu);
}

TEST_F(CryptageTest, BrouillerEstSonPropreInverseEtNeToucheQueLaPartieApresLaCle) {
    std::uint8_t tampon[12] = {9, 8, 7, 6, 'a', 0, 'b', 0, 'c', 0, 0, 0};
    std::uint8_t original[12];
    std::memcpy(original, tampon, sizeof tampon);
    Brouiller(tampon, 12, 4, false);
    EXPECT_EQ(std::memcmp(tampon, original, 4), 0);
    EXPECT_NE(std::memcmp(tampon + 4, original + 4, 8), 0);
    // The first word is XOR-ed with the first value of the sequence keyed by the four salt bytes.
    TSuitePseudoAleatoire suite(original, 4);
    EXPECT_EQ(Mot(tampon + 4), Mot(original + 4) ^ suite.ValeurSuivante());
    Brouiller(tampon, 12, 4, false);
    EXPECT_EQ(std::memcmp(tampon, original, 12), 0);
}

TEST_F(CryptageTest, BrouillerTailleImpaire) {
    std::uint8_t tampon[9] = {1, 2, 3, 4, 10, 20, 30, 40, 50};
    try {
        Brouiller(tampon, 9, 4, false);
        FAIL() << "une taille impaire doit être refusée";
    } catch (const EIntervalleCryptage& e) {
        EXPECT_EQ(e.message(), QStringLiteral("La mémoire tampon de cryptage doit être de taille paire"));
    }
    EXPECT_EQ(tampon[4], 10); // refused before any change
    Brouiller(tampon, 9, 4, true);
    EXPECT_EQ(tampon[8], 50); // the odd last byte is left as it is
    EXPECT_NE(std::memcmp(tampon + 4, "\x0a\x14\x1e\x28", 4), 0);
    // Nothing to scramble after the key: no change, no error.
    std::uint8_t court[5] = {1, 2, 3, 4, 5};
    Brouiller(court, 5, 4, true);
    Brouiller(court, 3, 4, false);
    EXPECT_EQ(court[4], 5);
}

TEST_F(CryptageTest, AutresConstantesDonnentUnAutreChampEtUneTailleDeTableHorsLimitesEstRefusee) {
    const TypeIdentifiantCrypte code = CodeDepuisTexte(QStringLiteral("ABC"));
    TConstantesBrouillage autres = ConstantesBrouillageParDefaut();
    autres.R1 ^= 0x1111;
    DefinirConstantesBrouillage(autres);
    EXPECT_NE(CodeVersTexte(code), QStringLiteral("ABC"));
    autres.TailleTable = 0;
    EXPECT_THROW(DefinirConstantesBrouillage(autres), ECryptage);
    DefinirConstantesBrouillage(ConstantesBrouillageParDefaut());
    EXPECT_EQ(CodeVersTexte(code), QStringLiteral("ABC"));
}

TEST_F(CryptageTest, PassePhraseParDefautALaFormeDecrite) {
    // A symbol, lower-case letters with one accented letter, two digits, a symbol: 12 characters.
    const QString p = ConstantesBrouillageParDefaut().PassePhrase;
    EXPECT_EQ(p.size(), 12);
    EXPECT_TRUE(p.contains(QRegularExpression(QStringLiteral("^[^\\w\\s][a-zà-ÿ]{8}[0-9]{2}[^\\w\\s]$"))));
    EXPECT_EQ(p.count(QRegularExpression(QStringLiteral("[à-ÿ]"))), 1);
}

// ---- Code field ----

TEST_F(CryptageTest, CodeChampDe68OctetsSaleEtBrouille) {
    TypeIdentifiantCrypte a;
    TypeIdentifiantCrypte b;
    TexteVersCode(a, QStringLiteral("  durand "));
    TexteVersCode(b, QStringLiteral("DURAND"));
    EXPECT_EQ(CodeVersTexte(a), QStringLiteral("DURAND"));
    EXPECT_NE(a, b); // another salt
    EXPECT_TRUE(CodesEgaux(a, b));
    EXPECT_EQ(ComparerCodes(a, b), 0);
    // The text is not in clear in the field.
    const QByteArray brut(reinterpret_cast<const char*>(a.Octets), 68);
    EXPECT_FALSE(brut.contains(QByteArray("D\0U\0R", 5)));
    // Unscrambled by hand: salt, then the UTF-16 units, then zeros.
    TypeIdentifiantCrypte clair = a;
    Brouiller(clair.Octets, 68, 4, false);
    EXPECT_EQ(Mot(clair.Octets + 4), u'D');
    EXPECT_EQ(Mot(clair.Octets + 14), u'D');
    for (int i = 16; i < 68; ++i)
        EXPECT_EQ(clair.Octets[i], 0) << i;
}

TEST_F(CryptageTest, CodeVideLongEtZero) {
    TypeIdentifiantCrypte vide;
    TexteVersCode(vide, QString());
    EXPECT_EQ(CodeVersTexte(vide), QString());
    EXPECT_NE(vide, TypeIdentifiantCrypte{}); // a salt and scrambled zeros
    EXPECT_EQ(CodeVersTexte(TypeIdentifiantCrypte{}), QString());
    const QString long40 = QString(40, QLatin1Char('x'));
    EXPECT_EQ(CodeVersTexte(CodeDepuisTexte(long40)), QString(32, QLatin1Char('X')));
}

TEST_F(CryptageTest, ComparerCodesIgnoreLaCasseEtOrdonne) {
    struct Cas {
        const char* a;
        const char* b;
        int attendu;
    };
    const Cas cas[] = {{"martin", "MARTIN", 0}, {"ANNE", "BRUNO", -1}, {"zoé", "ZOE", 1}, {"", "A", -1}};
    for (const Cas& c : cas) {
        const TypeIdentifiantCrypte a = CodeDepuisTexte(QString::fromUtf8(c.a));
        const TypeIdentifiantCrypte b = CodeDepuisTexte(QString::fromUtf8(c.b));
        EXPECT_EQ(ComparerCodes(a, b), c.attendu) << c.a << " / " << c.b;
        EXPECT_EQ(ComparerChampsCodes(&a, &b, 0), c.attendu);
    }
}

TEST_F(CryptageTest, FormesHexadecimales) {
    const TypeIdentifiantCrypte code = CodeDepuisTexte(QStringLiteral("SPR"));
    const QString hexa = CodeVersHexa(code);
    EXPECT_EQ(hexa.size(), 136);
    EXPECT_TRUE(hexa.contains(QRegularExpression(QStringLiteral("^[0-9A-F]{136}$"))));
    EXPECT_EQ(hexa.left(2), QStringLiteral("%1").arg(code.Octets[0], 2, 16, QLatin1Char('0')).toUpper());
    TypeIdentifiantCrypte relu{};
    HexaVersCode(relu, hexa);
    EXPECT_EQ(relu, code);

    const QString refuses[] = {hexa.toLower(), hexa.left(134), hexa + QStringLiteral("00"),
                               hexa.left(135) + QStringLiteral("G"), QString()};
    for (const QString& texte : refuses) {
        try {
            HexaVersCode(relu, texte);
            ADD_FAILURE() << "accepté : " << texte.toStdString();
        } catch (const EConversionCryptage& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Valeur héxadécimale incorrecte"));
        }
    }

    const TypeMotDePasseCrypte mdp = MotDePasseDepuisTexte(QStringLiteral("secret"));
    const QString hexaMdp = MotDePasseVersHexa(mdp);
    EXPECT_EQ(hexaMdp.size(), 56);
    EXPECT_TRUE(hexaMdp.contains(QRegularExpression(QStringLiteral("^[0-9A-F]{56}$"))));
}

TEST_F(CryptageTest, CodeDepuisAncien) {
    TypeIdentifiantCrypte code;
    CodeDepuisAncien(code, Ancien(0x12345678, QStringLiteral(" é1ève")));
    EXPECT_EQ(CodeVersTexte(code), QStringLiteral("É1ÈVE"));
    // An odd number of text bytes: the last byte is not scrambled; the text stops at a zero byte.
    QByteArray impair = Ancien(7, QStringLiteral("abc"));
    EXPECT_EQ(impair.at(6), 'c');
    CodeDepuisAncien(code, impair);
    EXPECT_EQ(CodeVersTexte(code), QStringLiteral("ABC"));
    CodeDepuisAncien(code, Ancien(7, QStringLiteral("ab") + QChar(0) + QStringLiteral("zz")));
    EXPECT_EQ(CodeVersTexte(code), QStringLiteral("AB"));
    // Shorter than its salt: an empty code, nothing read beyond the bytes given.
    CodeDepuisAncien(code, QByteArray("\x01\x02", 2));
    EXPECT_EQ(CodeVersTexte(code), QString());
}

// ---- Password field ----

TEST_F(CryptageTest, MotDePasseHacheDisposition) {
    const TypeMotDePasseCrypte a = MotDePasseDepuisTexte(QStringLiteral("Secret1"));
    const TypeMotDePasseCrypte b = MotDePasseDepuisTexte(QStringLiteral("Secret1"));
    EXPECT_EQ(a.Octets[0], 0xB1); // minimal cost, text as typed
    EXPECT_TRUE(EstMotDePasseHache(a));
    EXPECT_FALSE(EstMotDePasseVide(a));
    // Eight random salt bytes: two hashes of one text differ, in the salt and in the hash.
    EXPECT_NE(std::memcmp(a.Octets + 1, b.Octets + 1, 8), 0);
    EXPECT_NE(std::memcmp(a.Octets + 9, b.Octets + 9, 19), 0);
    // Nothing of the text in the field.
    const QByteArray brut(reinterpret_cast<const char*>(a.Octets), 28);
    EXPECT_FALSE(brut.contains("Secret"));
    EXPECT_FALSE(brut.contains(QByteArray("S\0e\0c", 5)));
    EXPECT_FALSE(MotsDePasseEgaux(a, b));
    EXPECT_THROW(MotDePasseVersTexte(a), ECryptage);
    // The empty password is 28 zero bytes.
    EXPECT_EQ(MotDePasseDepuisTexte(QString()), TypeMotDePasseCrypte{});
    EXPECT_TRUE(EstMotDePasseVide(TypeMotDePasseCrypte{}));
}

TEST_F(CryptageTest, VerifierMotDePasseHache) {
    const TypeMotDePasseCrypte stocke = MotDePasseDepuisTexte(QStringLiteral("Secret1"));
    struct Cas {
        const char* saisi;
        bool attendu;
    };
    const Cas cas[] = {{"Secret1", true}, {"secret1", false}, {"SECRET1", false}, {"Secret2", false},
                       {"Secret", false}, {"", false},        {"Secret1 ", false}};
    for (const Cas& c : cas)
        EXPECT_EQ(VerifierMotDePasse(stocke, QString::fromUtf8(c.saisi)), c.attendu) << c.saisi;
    // The empty password matches only an empty text.
    EXPECT_TRUE(VerifierMotDePasse(TypeMotDePasseCrypte{}, QString()));
    EXPECT_FALSE(VerifierMotDePasse(TypeMotDePasseCrypte{}, QStringLiteral("x")));
}

TEST_F(CryptageTest, UnLongMotDePasseEstGardeEntier) {
    const QString long_ = QStringLiteral("une phrase de passe de quarante caractères");
    const TypeMotDePasseCrypte stocke = MotDePasseDepuisTexte(long_);
    EXPECT_TRUE(VerifierMotDePasse(stocke, long_));
    // Neither its first 12 characters nor another text sharing them.
    EXPECT_FALSE(VerifierMotDePasse(stocke, long_.left(12)));
    EXPECT_FALSE(VerifierMotDePasse(stocke, long_.left(12) + QStringLiteral("autre chose")));
    EXPECT_FALSE(VerifierMotDePasse(stocke, long_.chopped(1)));
    // A hash written when long texts were cut holds their first 12 units: the whole text still checks.
    const TypeMotDePasseCrypte ancien = MotDePasseDepuisTexte(long_.left(12));
    EXPECT_TRUE(VerifierMotDePasse(ancien, long_));
    EXPECT_TRUE(VerifierMotDePasse(ancien, long_.left(12)));
    // The reversible field holds 12 units: a longer text is refused with its message, never cut.
    TypeMotDePasseCrypte brouille;
    TexteVersMotDePasseBrouille(brouille, QStringLiteral("abcdefghijkl"));
    EXPECT_EQ(MotDePasseVersTexte(brouille), QStringLiteral("abcdefghijkl"));
    try {
        TexteVersMotDePasseBrouille(brouille, QStringLiteral("abcdefghijklM"));
        ADD_FAILURE() << "cut";
    } catch (const ECryptage& e) {
        EXPECT_EQ(e.message(), MessageMotDePasseTropLong());
    }
}

TEST_F(CryptageTest, CoutParDefautInteractifEtVerificationSelonLaMarque) {
    DefinirCoutHachageMotsDePasse(ECoutHachageMotDePasse::Interactif);
    const TypeMotDePasseCrypte interactif = MotDePasseDepuisTexte(QStringLiteral("pw"));
    EXPECT_EQ(interactif.Octets[0], 0xA1);
    DefinirCoutHachageMotsDePasse(ECoutHachageMotDePasse::Minimal);
    // The cost used to check is the field's own, whatever the setting now.
    EXPECT_TRUE(VerifierMotDePasse(interactif, QStringLiteral("pw")));
    EXPECT_FALSE(VerifierMotDePasse(interactif, QStringLiteral("PW")));
}

TEST_F(CryptageTest, FormeReversibleAccepteeSansCasseEtMigree) {
    TypeMotDePasseCrypte ancien;
    TexteVersMotDePasseBrouille(ancien, QStringLiteral("LAPIN"));
    EXPECT_FALSE(EstMotDePasseHache(ancien));
    EXPECT_FALSE(EstMotDePasseVide(ancien));
    EXPECT_EQ(MotDePasseVersTexte(ancien), QStringLiteral("LAPIN"));
    EXPECT_TRUE(VerifierMotDePasse(ancien, QStringLiteral("lapin")));
    EXPECT_TRUE(VerifierMotDePasse(ancien, QStringLiteral("LAPIN")));
    EXPECT_FALSE(VerifierMotDePasse(ancien, QStringLiteral("lapins")));

    TypeMotDePasseCrypte migre = ancien;
    EXPECT_TRUE(MigrerMotDePasse(migre));
    EXPECT_EQ(migre.Octets[0], 0xB2); // hashed from the upper-cased text
    EXPECT_TRUE(VerifierMotDePasse(migre, QStringLiteral("lapin")));
    EXPECT_TRUE(VerifierMotDePasse(migre, QStringLiteral("Lapin")));
    EXPECT_FALSE(VerifierMotDePasse(migre, QStringLiteral("lapi")));
    EXPECT_FALSE(MigrerMotDePasse(migre)); // already hashed

    // Reversible fields compare by their texts ignoring case; a hash never equals another field.
    TypeMotDePasseCrypte autre;
    TexteVersMotDePasseBrouille(autre, QStringLiteral("lapin"));
    EXPECT_TRUE(MotsDePasseEgaux(ancien, autre));
    EXPECT_FALSE(MotsDePasseEgaux(ancien, migre));
    EXPECT_EQ(ComparerMotsDePasse(migre, migre), 0);

    // A reversible field holding an empty text (salt + scrambled zeros) is an empty password.
    TypeMotDePasseCrypte videReversible{};
    videReversible.Octets[0] = 0x13;
    Brouiller(videReversible.Octets, 28, 4, false);
    EXPECT_TRUE(EstMotDePasseVide(videReversible));
    EXPECT_TRUE(MotsDePasseEgaux(videReversible, TypeMotDePasseCrypte{}));
    EXPECT_TRUE(MigrerMotDePasse(videReversible));
    EXPECT_EQ(videReversible, TypeMotDePasseCrypte{});
}

TEST_F(CryptageTest, FormeReversibleNeCommenceJamaisParUneMarque) {
    for (int i = 0; i < 2000; ++i) {
        TypeMotDePasseCrypte f;
        TexteVersMotDePasseBrouille(f, QStringLiteral("x"));
        ASSERT_FALSE(EstMotDePasseHache(f)) << i;
    }
}

TEST_F(CryptageTest, MotDePasseDepuisAncien) {
    TypeMotDePasseCrypte mdp;
    EXPECT_FALSE(MotDePasseDepuisAncien(mdp, Ancien(0xCAFE, QStringLiteral("tortue"))));
    EXPECT_FALSE(EstMotDePasseHache(mdp)); // hashed at the next write, not at reading
    EXPECT_EQ(MotDePasseVersTexte(mdp), QStringLiteral("TORTUE"));
    EXPECT_TRUE(VerifierMotDePasse(mdp, QStringLiteral("tortue")));

    // The built-in pass phrase stood for "no password": it becomes empty, and the caller is told.
    EXPECT_TRUE(MotDePasseDepuisAncien(mdp, Ancien(0xBEEF, ConstantesBrouillage().PassePhrase)));
    EXPECT_EQ(mdp, TypeMotDePasseCrypte{});
    // Only the exact phrase.
    EXPECT_FALSE(MotDePasseDepuisAncien(mdp, Ancien(0xBEEF, ConstantesBrouillage().PassePhrase.toUpper())));
    EXPECT_FALSE(EstMotDePasseVide(mdp));

    // The fixed buffer of L + 1 bytes (here 16 bytes, L = 15); bytes beyond it are not read.
    QByteArray tampon = Ancien(0x0BADF00D, QStringLiteral("chat"), 16);
    tampon.append("garbage");
    EXPECT_FALSE(MotDePasseDepuisAncienTampon(mdp, tampon.constData(), 15));
    EXPECT_EQ(MotDePasseVersTexte(mdp), QStringLiteral("CHAT"));
    EXPECT_FALSE(MotDePasseDepuisAncienTampon(mdp, tampon.constData(), -1));
    EXPECT_EQ(mdp, TypeMotDePasseCrypte{});
}

} // namespace cas_CryptageTest
