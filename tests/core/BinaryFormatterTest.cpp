#include "core/BinaryFormatter.h"

#include <QtCore/QBuffer>
#include <QtCore/QtEndian>
#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace cas_BinaryFormatterTest {

QByteArray Hex(const char* texte) {
    return QByteArray::fromHex(texte);
}

// A formatter over a buffer the test keeps, so that the bytes can be inspected.
struct Tampon {
    QByteArray octets;
    QBuffer flux{&octets};
    Tampon() { flux.open(QIODevice::ReadWrite); }
    explicit Tampon(const QByteArray& contenu) : octets(contenu) { flux.open(QIODevice::ReadWrite); }
};

// Each value's bytes, and the value read back from them.
TEST(BinaryFormatterTest, EncodagesDesValeurs) {
    struct Cas {
        const char* nom;
        std::function<int(TBinaryFormatter&)> ecrire;
        const char* hex;
        std::function<bool(TBinaryFormatter&)> relire;
    };
    const QUuid guid("{00112233-4455-6677-8899-AABBCCDDEEFF}");
    const Cas cas[] = {
        {"faux", [](auto& f) { return f.EcrireBooleen(false); }, "00",
         [](auto& f) {
             bool b = true;
             return f.LireBooleen(b) == 1 && !b;
         }},
        {"vrai", [](auto& f) { return f.EcrireBooleen(true); }, "01",
         [](auto& f) {
             bool b = false;
             return f.LireBooleen(b) == 1 && b;
         }},
        {"char", [](auto& f) { return f.EcrireChar(u'é'); }, "e900",
         [](auto& f) {
             char16_t c = 0;
             return f.LireChar(c) == 2 && c == u'é';
         }},
        {"shortint", [](auto& f) { return f.EcrireShortInt(-2); }, "fe",
         [](auto& f) {
             std::int8_t v = 0;
             return f.LireShortInt(v) == 1 && v == -2;
         }},
        {"smallint", [](auto& f) { return f.EcrireSmallInt(-2); }, "feff",
         [](auto& f) {
             std::int16_t v = 0;
             return f.LireSmallInt(v) == 2 && v == -2;
         }},
        {"integer", [](auto& f) { return f.EcrireInteger(1); }, "01000000",
         [](auto& f) {
             std::int32_t v = 0;
             return f.LireInteger(v) == 4 && v == 1;
         }},
        {"integer negatif", [](auto& f) { return f.EcrireInteger(-2147483647 - 1); }, "00000080",
         [](auto& f) {
             std::int32_t v = 0;
             return f.LireInteger(v) == 4 && v == -2147483647 - 1;
         }},
        {"int64", [](auto& f) { return f.EcrireInt64(-1); }, "ffffffffffffffff",
         [](auto& f) {
             std::int64_t v = 0;
             return f.LireInt64(v) == 8 && v == -1;
         }},
        {"int64 ordre", [](auto& f) { return f.EcrireInt64(0x0102030405060708LL); }, "0807060504030201",
         [](auto& f) {
             std::int64_t v = 0;
             return f.LireInt64(v) == 8 && v == 0x0102030405060708LL;
         }},
        {"byte", [](auto& f) { return f.EcrireByte(200); }, "c8",
         [](auto& f) {
             std::uint8_t v = 0;
             return f.LireByte(v) == 1 && v == 200;
         }},
        {"word", [](auto& f) { return f.EcrireWord(0xABCD); }, "cdab",
         [](auto& f) {
             std::uint16_t v = 0;
             return f.LireWord(v) == 2 && v == 0xABCD;
         }},
        {"cardinal", [](auto& f) { return f.EcrireCardinal(0xDEADBEEF); }, "efbeadde",
         [](auto& f) {
             std::uint32_t v = 0;
             return f.LireCardinal(v) == 4 && v == 0xDEADBEEF;
         }},
        {"double", [](auto& f) { return f.EcrireDouble(2.5); }, "0000000000000440",
         [](auto& f) {
             double v = 0;
             return f.LireDouble(v) == 8 && v == 2.5;
         }},
        {"extended 1", [](auto& f) { return f.EcrireExtended(1.0); }, "0000000000000080ff3f",
         [](auto& f) {
             double v = 0;
             return f.LireExtended(v) == 10 && v == 1.0;
         }},
        {"extended -2.5", [](auto& f) { return f.EcrireExtended(-2.5); }, "00000000000000a000c0",
         [](auto& f) {
             double v = 0;
             return f.LireExtended(v) == 10 && v == -2.5;
         }},
        {"date", [](auto& f) { return f.EcrireDateTime(QDateTime(QDate(1900, 1, 1), QTime(12, 0))); },
         "0000000000000440",
         [](auto& f) {
             QDateTime d;
             return f.LireDateTime(d) == 8 && d == QDateTime(QDate(1900, 1, 1), QTime(12, 0));
         }},
        {"guid", [&](auto& f) { return f.EcrireGUID(guid); }, "33221100554477668899aabbccddeeff",
         [&](auto& f) {
             QUuid g;
             return f.LireGUID(g) == 16 && g == guid;
         }},
        {"string", [](auto& f) { return f.EcrireString("abc"); }, "03000000616263",
         [](auto& f) {
             QString s;
             return f.LireString(s) == 7 && s == "abc";
         }},
        {"string vide", [](auto& f) { return f.EcrireString(""); }, "00000000",
         [](auto& f) {
             QString s = "x";
             return f.LireString(s) == 4 && s.isEmpty();
         }},
        {"sections sans effet", [](auto& f) { return f.EcrireDebutSection("S") + f.EcrireFinSection(); }, "",
         [](auto& f) { return f.LireDebutSection("S") == 0 && f.LireFinSection() == 0; }},
    };
    for (const Cas& c : cas) {
        Tampon t;
        TBinaryFormatter f(EEncodage::Utf8, false, &t.flux);
        const QByteArray attendu = Hex(c.hex);
        EXPECT_EQ(c.ecrire(f), attendu.size()) << c.nom;
        EXPECT_EQ(t.octets.toHex(), attendu.toHex()) << c.nom;
        t.flux.seek(0);
        EXPECT_TRUE(c.relire(f)) << c.nom;
        EXPECT_TRUE(t.flux.atEnd()) << c.nom;
    }
}

TEST(BinaryFormatterTest, ChainesSelonEncodage) {
    const QString texte = QString::fromUtf8("é€");
    struct Cas {
        EEncodage encodage;
        const char* hex;
    };
    for (const Cas& c :
         {Cas{EEncodage::Windows1252, "02000000e980"}, Cas{EEncodage::Utf8, "05000000c3a9e282ac"}}) {
        Tampon t;
        TBinaryFormatter f(c.encodage, false, &t.flux);
        f.EcrireString(texte);
        EXPECT_EQ(t.octets.toHex(), QByteArray(c.hex));
        t.flux.seek(0);
        QString lu;
        f.LireString(lu);
        EXPECT_EQ(lu, texte);
    }
}

TEST(BinaryFormatterTest, NomsDeMetaInfo) {
    Tampon t;
    TBinaryFormatter f(EEncodage::Windows1252, false, &t.flux);
    f.EcrireMetaInfoNom("");
    f.EcrireMetaInfoNom("TPARAMETRE");
    EXPECT_EQ(t.octets.left(7), QByteArray("\x03\0\0\0NIL", 7));
    t.flux.seek(0);
    QString nom = "x";
    EXPECT_EQ(f.LireMetaInfoNom(nom), 7);
    EXPECT_TRUE(nom.isEmpty());
    f.LireMetaInfoNom(nom);
    EXPECT_EQ(nom, "TPARAMETRE");
}

TEST(BinaryFormatterTest, ExtendedAllerRetourExact) {
    const double valeurs[] = {0.0,
                              -0.0,
                              1.0 / 3.0,
                              -123456.789,
                              1e300,
                              -1e-300,
                              std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::min(),
                              std::numeric_limits<double>::denorm_min(),
                              -std::numeric_limits<double>::denorm_min() * 12345,
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity()};
    for (double v : valeurs) {
        unsigned char b[10];
        EcrireExtendedOctets(v, b);
        const double lu = LireExtendedOctets(b);
        EXPECT_EQ(std::memcmp(&lu, &v, 8), 0) << v;
    }
    unsigned char b[10];
    EcrireExtendedOctets(std::numeric_limits<double>::quiet_NaN(), b);
    EXPECT_TRUE(std::isnan(LireExtendedOctets(b)));
    // The smallest subnormal is a normal number in the wider format: exponent 16383 - 1074.
    EcrireExtendedOctets(std::numeric_limits<double>::denorm_min(), b);
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(b), 10).toHex(), QByteArray("0000000000000080cd3b"));
}

TEST(BinaryFormatterTest, ExtendedArrondiALaLecture) {
    // Mantissa (explicit integer bit) and sign/exponent as written on disk.
    struct Cas {
        std::uint64_t mantisse;
        std::uint16_t exposant;
        double attendu;
    };
    const Cas cas[] = {
        {0x8000000000000001ULL, 0x3FFF, 1.0},                                     // below half a unit: down
        {0x8000000000000400ULL, 0x3FFF, 1.0},                                     // exact tie, even: down
        {0x8000000000000C00ULL, 0x3FFF, 1.0 + std::ldexp(1.0, -51)},              // exact tie, odd: up
        {0xFFFFFFFFFFFFFFFFULL, 0x3FFF, 2.0},                                     // carry into the exponent
        {0x8000000000000000ULL, 0x7FFE, std::numeric_limits<double>::infinity()}, // too large
        {0x8000000000000000ULL, 16383 - 1080, 0.0},                               // far below the subnormals
        {0xC000000000000000ULL, 16383 - 1075, std::numeric_limits<double>::denorm_min()}, // 0.75 ulp
        {0x8000000000000000ULL, 0x0000, 0.0},                  // wider-format denormal
        {0x0000000000000001ULL, 0x3FFF, std::ldexp(1.0, -63)}, // unnormal
    };
    for (const Cas& c : cas) {
        unsigned char b[10];
        qToLittleEndian(c.mantisse, b);
        qToLittleEndian(c.exposant, b + 8);
        EXPECT_EQ(LireExtendedOctets(b), c.attendu) << std::hex << c.mantisse << " " << c.exposant;
    }
}

TEST(BinaryFormatterTest, DatesEnJours) {
    struct Cas {
        QDateTime date;
        double jours;
    };
    const Cas cas[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0},
        {QDateTime(QDate(1900, 1, 1), QTime(18, 0)), 2.75},
        {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25},
        {QDateTime(QDate(1899, 12, 27), QTime(12, 0)), -3.5},
        {QDateTime(QDate(2024, 2, 29), QTime(0, 0)), 45351.0},
    };
    for (const Cas& c : cas) {
        EXPECT_DOUBLE_EQ(DateTimeVersJours(c.date), c.jours) << c.date.toString().toStdString();
        EXPECT_EQ(JoursVersDateTime(c.jours), c.date) << c.jours;
    }
    // The fraction's sign does not matter between -1 and 0: the day is 30/12/1899.
    EXPECT_EQ(JoursVersDateTime(-0.5), QDateTime(QDate(1899, 12, 30), QTime(12, 0)));
    // Rounding to the millisecond may reach the next day.
    EXPECT_EQ(JoursVersDateTime(1.9999999999), QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    EXPECT_EQ(JoursVersDateTime(-1.9999999999), QDateTime(QDate(1899, 12, 28), QTime(0, 0)));
    EXPECT_FALSE(JoursVersDateTime(std::nan("")).isValid());
    EXPECT_FALSE(JoursVersDateTime(1e18).isValid());
    EXPECT_EQ(DateTimeVersJours(QDateTime()), 0.0);
}

TEST(BinaryFormatterTest, Guid) {
    const QUuid g("{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
    const QByteArray octets = GuidVersOctets(g);
    EXPECT_EQ(octets.toHex(), QByteArray("ff19966f868b11d0b42d00c04fc964ff"));
    EXPECT_EQ(OctetsVersGuid(octets), g);
    EXPECT_TRUE(OctetsVersGuid(QByteArray(15, 'x')).isNull());
}

TEST(BinaryFormatterTest, LectureCourteLeveOuRepondMoinsUn) {
    {
        Tampon t(Hex("0102"));
        TBinaryFormatter f(EEncodage::Utf8, false, &t.flux, true);
        std::int32_t v = 7;
        try {
            f.LireInteger(v);
            FAIL() << "pas d'exception";
        } catch (const EErreurFlux& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8("Erreur de lecture du flux"));
        }
        EXPECT_EQ(v, 7);
    }
    {
        Tampon t(Hex("0102"));
        TBinaryFormatter f(EEncodage::Utf8, false, &t.flux, false);
        std::int32_t v = 7;
        EXPECT_EQ(f.LireInteger(v), -1);
        EXPECT_EQ(v, 7);
        bool b = false;
        EXPECT_EQ(f.LireBooleen(b), -1); // the short read consumed what there was
    }
}

TEST(BinaryFormatterTest, EcritureCourteLeveOuRepondMoinsUn) {
    QByteArray octets;
    QBuffer lecteurSeul(&octets);
    lecteurSeul.open(QIODevice::ReadOnly);
    TBinaryFormatter muet(EEncodage::Utf8, false, &lecteurSeul, false);
    EXPECT_EQ(muet.EcrireInteger(1), -1);
    EXPECT_EQ(muet.EcrireString("abc"), -1);
    TBinaryFormatter bavard(EEncodage::Utf8, false, &lecteurSeul, true);
    try {
        bavard.EcrireInteger(1);
        FAIL() << "pas d'exception";
    } catch (const EErreurFlux& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("Erreur d'écriture dans le flux"));
    }
}

// A stored length beyond the remaining bytes is refused before anything is allocated, whatever
// LeverExceptions says.
TEST(BinaryFormatterTest, LongueurExcessiveRefusee) {
    const QByteArray cas[] = {Hex("04000000616263"), Hex("ffffff7f41"), Hex("00000001")};
    for (const QByteArray& octets : cas) {
        for (bool lever : {true, false}) {
            Tampon t(octets);
            TBinaryFormatter f(EEncodage::Utf8, false, &t.flux, lever);
            QString s = "inchangé";
            EXPECT_THROW(f.LireString(s), EErreurFlux);
            EXPECT_EQ(s, QString::fromUtf8("inchangé"));
        }
    }
    // A negative length reads as the empty text.
    Tampon t(Hex("ffffffff41"));
    TBinaryFormatter f(EEncodage::Utf8, false, &t.flux, false);
    QString s = "x";
    EXPECT_EQ(f.LireString(s), 4);
    EXPECT_TRUE(s.isEmpty());
}

TEST(BinaryFormatterTest, FluxCopies) {
    QByteArray contenu("0123456789");
    QBuffer source(&contenu);
    source.open(QIODevice::ReadOnly);
    source.seek(5); // copied from its start whatever its position
    Tampon t;
    TBinaryFormatter f(EEncodage::Utf8, false, &t.flux);
    EXPECT_EQ(f.EcrireFlux(&source), 14);
    EXPECT_EQ(t.octets, QByteArray("\x0a\0\0\0"
                                   "0123456789",
                                   14));
    t.flux.seek(0);
    QByteArray copie;
    QBuffer destination(&copie);
    destination.open(QIODevice::WriteOnly);
    EXPECT_EQ(f.LireFlux(&destination), 14);
    EXPECT_EQ(copie, contenu);

    QByteArray vide;
    QBuffer sourceVide(&vide);
    sourceVide.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.EcrireFlux(&sourceVide), 4);
}

TEST(BinaryFormatterTest, ProprieteDuFlux) {
    {
        TBinaryFormatter f;
        ASSERT_NE(f.GetFlux(), nullptr);
        EXPECT_EQ(f.EcrireInteger(5), 4);
        EXPECT_EQ(f.GetFlux()->size(), 4);
    } // its own buffer is freed here (the sanitizer build reports a leak otherwise)
    bool detruit = false;
    auto* donne = new QBuffer;
    donne->open(QIODevice::ReadWrite);
    QObject::connect(donne, &QObject::destroyed, [&] { detruit = true; });
    { TBinaryFormatter f(EEncodage::Utf8, true, donne); }
    EXPECT_TRUE(detruit);

    Tampon garde;
    {
        TBinaryFormatter f(EEncodage::Utf8, false, &garde.flux);
        f.EcrireByte(1);
    }
    EXPECT_TRUE(garde.flux.isOpen());
    EXPECT_EQ(garde.octets.size(), 1);
}

TEST(BinaryFormatterWithSizeTest, ChaqueValeurPrecedeeDeSaTaille) {
    Tampon t;
    TBinaryFormatterWithSize f(EEncodage::Utf8, false, &t.flux);
    EXPECT_EQ(f.TailleEnteteValeur(), 4);
    EXPECT_EQ(f.EcrireBooleen(true), 5);
    EXPECT_EQ(f.EcrireInteger(1), 8);
    EXPECT_EQ(f.EcrireString("ab"), 6); // strings keep their own length only
    EXPECT_EQ(t.octets.toHex(), QByteArray("010000000104000000010000000200000061"
                                           "62"));
    t.flux.seek(0);
    bool b = false;
    std::int32_t i = 0;
    QString s;
    EXPECT_EQ(f.LireBooleen(b), 5);
    EXPECT_EQ(f.LireInteger(i), 8);
    EXPECT_EQ(f.LireString(s), 6);
    EXPECT_TRUE(b);
    EXPECT_EQ(i, 1);
    EXPECT_EQ(s, "ab");
}

TEST(BinaryFormatterWithSizeTest, TailleDifferenteSauteLaValeur) {
    Tampon t;
    TBinaryFormatterWithSize ecrivain(EEncodage::Utf8, false, &t.flux);
    ecrivain.EcrireInteger(0x11223344);
    ecrivain.EcrireWord(9);
    t.flux.seek(0);

    TBinaryFormatterWithSize muet(EEncodage::Utf8, false, &t.flux, false);
    bool b = false;
    EXPECT_EQ(muet.LireBooleen(b), -1);
    EXPECT_EQ(t.flux.pos(), 8); // the 4 value bytes were skipped
    std::uint16_t w = 0;
    EXPECT_EQ(muet.LireWord(w), 6);
    EXPECT_EQ(w, 9);

    t.flux.seek(0);
    TBinaryFormatterWithSize bavard(EEncodage::Utf8, false, &t.flux, true);
    EXPECT_THROW(bavard.LireBooleen(b), EErreurFlux);

    // A damaged size larger than what remains skips nothing.
    Tampon abime(Hex("ffffff7f0102"));
    TBinaryFormatterWithSize f(EEncodage::Utf8, false, &abime.flux, false);
    EXPECT_EQ(f.LireBooleen(b), -1);
    EXPECT_EQ(abime.flux.pos(), 4);
}

TEST(BinaryFormatterWithSizeTest, SectionsImbriquees) {
    Tampon t;
    TBinaryFormatterWithSize f(EEncodage::Utf8, false, &t.flux);
    EXPECT_EQ(f.EcrireFinSection(), -1);
    f.EcrireInteger(1);
    EXPECT_EQ(f.EcrireDebutSection("externe"), 0);
    f.EcrireString("x");
    EXPECT_EQ(f.EcrireDebutSection("interne"), 0);
    EXPECT_EQ(f.Niveau(), 2);
    f.EcrireBooleen(true);
    EXPECT_EQ(f.EcrireFinSection(), 4 + 5);
    f.EcrireWord(3);
    EXPECT_EQ(f.EcrireFinSection(), 4 + 5 + 9 + 6);
    // A second section at the same level starts empty.
    f.EcrireDebutSection("suivante");
    f.EcrireByte(8);
    f.EcrireFinSection();
    EXPECT_EQ(f.Niveau(), 0);
    EXPECT_EQ(t.octets.toHex(), QByteArray("0400000001000000"
                                           "14000000"
                                           "0100000078"
                                           "05000000"
                                           "0100000001"
                                           "020000000300"
                                           "05000000"
                                           "0100000008"));

    t.flux.seek(0);
    TBinaryFormatterWithSize l(EEncodage::Utf8, false, &t.flux);
    std::int32_t i = 0;
    QString s;
    bool b = false;
    std::uint16_t w = 0;
    std::uint8_t o = 0;
    EXPECT_EQ(l.LireInteger(i), 8);
    EXPECT_EQ(l.LireDebutSection("externe"), 24);
    EXPECT_EQ(l.LireString(s), 5);
    EXPECT_EQ(l.LireDebutSection("interne"), 9);
    EXPECT_EQ(l.LireBooleen(b), 5);
    EXPECT_EQ(l.LireFinSection(), 0);
    EXPECT_EQ(l.LireWord(w), 6);
    EXPECT_EQ(l.LireFinSection(), 0);
    EXPECT_EQ(l.LireDebutSection("suivante"), 9);
    EXPECT_EQ(l.LireByte(o), 5);
    EXPECT_EQ(l.LireFinSection(), 0);
    EXPECT_EQ(l.LireFinSection(), -1);
    EXPECT_EQ(std::tuple(i, s, b, w, o),
              std::tuple(1, QString("x"), true, std::uint16_t(3), std::uint8_t(8)));
    EXPECT_TRUE(t.flux.atEnd());
}

TEST(BinaryFormatterWithSizeTest, SectionTronqueeRefusee) {
    for (bool lever : {true, false}) {
        Tampon t(Hex("10000000010000000001"));
        TBinaryFormatterWithSize f(EEncodage::Utf8, false, &t.flux, lever);
        EXPECT_THROW(f.LireDebutSection("s"), EErreurFlux);
        EXPECT_EQ(f.Niveau(), 0);
    }
}

} // namespace cas_BinaryFormatterTest
