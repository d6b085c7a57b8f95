#include "core/Arithmetique.h"

#include <QtCore/QRegularExpression>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace cas_ArithmetiqueTest {

constexpr std::int32_t Plus = 2147483647;
constexpr std::int32_t Moins = -2147483647;

TEST(ArithmetiqueTest, AjouterBorne) {
    struct Cas {
        std::int32_t total, valeur, attendu;
        bool reponse;
    };
    const Cas cas[] = {
        {Plus - 47, 100, Plus, false},         // reaches plus infinity
        {-(Plus - 47), -100, Moins + 1, true}, // stops one above minus infinity
        {Plus, -5, Plus, false},               // infinities absorb
        {Moins, 5, Moins, true},
        {Moins, Plus, Moins, true},
        {10, Plus, Plus, false}, // an infinite value replaces the total
        {10, Moins, Moins, true},
        {-1, -(Plus - 1), Moins + 1, true},  // exactly reaching minus infinity
        {-1, -(Plus - 2), Moins + 1, false}, // one above: ordinary sum (-2147483646)
        {0, Plus - 1, Plus - 1, false},
        {1, Plus - 1, Plus, false},
        {-5, 3, -2, false},
        {5, -30, -25, false},
    };
    for (const Cas& c : cas) {
        std::int32_t total = c.total;
        EXPECT_EQ(TMethodesMathematique::AjouterBorne(total, c.valeur), c.reponse)
            << c.total << " + " << c.valeur;
        EXPECT_EQ(total, c.attendu) << c.total << " + " << c.valeur;
    }
}

TEST(ArithmetiqueTest, MultiplierBorne) {
    struct Cas {
        std::int32_t a, b, attendu;
    };
    const Cas cas[] = {
        {65536, 65536, Plus},
        {-65536, 65536, Moins},
        {65536, -65536, Moins},
        {-65536, -65536, Plus},
        {0, Plus, 0},
        {0, -7, 0},
        {7, 0, 0},
        {-7, 0, 0},
        {3, 4, 12},
        {-3, 4, -12},
        {1, Plus, Plus},
        {1, Plus - 1, Plus - 1},
        {2, 1073741822, 2147483644},
        {2, 1073741823, Plus}, // |B| must stay below MaxInt div |A|
    };
    for (const Cas& c : cas)
        EXPECT_EQ(TMethodesMathematique::MultiplierBorne(c.a, c.b), c.attendu) << c.a << " x " << c.b;
}

TEST(ArithmetiqueTest, Plancher) {
    struct Cas {
        double x;
        std::int32_t attendu;
    };
    const Cas cas[] = {
        {2.9999999999999996, 3},
        {2.5, 2},
        {-0.5, -1},
        {3.0, 3},
        {-3.0, -3},
        {2.999999, 2},
        {-1e-13, 0},
        {1e15 - 0.5, Plus},
        {-1e15, Moins},
        {2147483647.0, Plus},
        {std::nan(""), Plus},
        {std::numeric_limits<double>::infinity(), Plus},
        {-std::numeric_limits<double>::infinity(), Moins},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(TMethodesMathematique::Plancher(c.x), c.attendu) << c.x;
}

TEST(ArithmetiqueTest, Arrondir) {
    struct Cas {
        std::uint8_t mode;
        double x;
        std::int32_t attendu;
    };
    const Cas cas[] = {
        {0, 2.7, 2},
        {0, -2.2, -3},
        {1, 2.5, 3},
        {1, -2.5, -2},
        {1, 2.4999, 2},
        {2, 2.1, 3},
        {2, -2.9, -2},
        {2, 3.0, 3},
        {3, 2.5, 2},
        {3, 3.5, 4},
        {3, -2.5, -2},
        {200, 2.6, 3},
        {3, 1e12, Plus},
        {3, -1e12, Moins},
        {2, 2.0000000000001, 2}, // the floor's tolerance applies to the ceiling too
    };
    for (const Cas& c : cas)
        EXPECT_EQ(TMethodesMathematique::Arrondir(c.mode, c.x), c.attendu) << int(c.mode) << " " << c.x;
}

TEST(ArithmetiqueTest, SommesDeControle) {
    EXPECT_EQ(TMethodesMathematique::Crc16("123456789", 9), 0xBB3D);
    EXPECT_EQ(TMethodesMathematique::Crc16("abc", 3), 0x9738);
    EXPECT_EQ(TMethodesMathematique::Crc32("abc", 3), 0xCA6598D0u);
    EXPECT_EQ(TMethodesMathematique::Crc32("123456789", 9), 0x2DFD2D88u);
    EXPECT_EQ(TMethodesMathematique::Crc16("", 0), 0);
    EXPECT_EQ(TMethodesMathematique::Crc32("", 0), 0u);
    EXPECT_EQ(TMethodesMathematique::Crc32Chaine("abc"), 0x1C57DB13u);
    EXPECT_EQ(TMethodesMathematique::Crc32Chaine(QString::fromUtf8("été€")), 0x9E87AC02u);
    EXPECT_EQ(TMethodesMathematique::Crc32Chaine(""), 0u);
}

TEST(ArithmetiqueTest, NombreBitsAUn) {
    const unsigned char octets[] = {0xFF, 0x01, 0x80, 0x00, 0x55};
    EXPECT_EQ(TMethodesMathematique::NombreBitsAUn(octets, 5), 14);
    EXPECT_EQ(TMethodesMathematique::NombreBitsAUn(octets, 0), 0);
    EXPECT_EQ(TMethodesMathematique::NombreBitsAUn(octets, -3), 0);
}

TEST(ArithmetiqueTest, EchangerObjets) {
    int x = 1, y = 2;
    int* a = &x;
    int* b = &y;
    TMethodesMathematique::EchangerObjets(a, b);
    EXPECT_EQ(a, &y);
    EXPECT_EQ(b, &x);
}

TEST(ArithmetiqueTest, NouveauGUID) {
    const QString a = TKVFactoryGUID::NouveauGUID();
    const QRegularExpression forme("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$");
    EXPECT_TRUE(forme.match(a).hasMatch()) << a.toStdString();
    EXPECT_NE(a, TKVFactoryGUID::NouveauGUID());
}

} // namespace cas_ArithmetiqueTest
