#include "core/ChaineCourte.h"
#include "core/Comparaisons.h"
#include "database/DescriptionArticle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace cas_FormesClesTest {

// The bulk load of the indexes trusts the key forms: two fields have equal forms exactly when their
// routine finds them equal, and ordered forms compare as the routine does. Checked on every pair of a
// set of values that differ by case, accents, bytes beyond the length, sign of zero.

struct CasForme {
    const char* nom;
    TRoutineComparaison routine;
    qintptr parametre;
    std::vector<std::vector<unsigned char>> valeurs;
};

std::vector<unsigned char> chaineCourte(const QString& texte, std::uint16_t longueurForcee = 0,
                                        char16_t dechet = 0) {
    TypeChaineCourte<12> s{};
    s = texte;
    if (dechet)
        for (int i = s.Longueur; i < 12; ++i)
            s.Caracteres[i] = dechet;
    if (longueurForcee) s.Longueur = longueurForcee;
    std::vector<unsigned char> v(sizeof s);
    std::memcpy(v.data(), &s, sizeof s);
    return v;
}

template <class T> std::vector<unsigned char> octets(T valeur) {
    std::vector<unsigned char> v(sizeof valeur);
    std::memcpy(v.data(), &valeur, sizeof valeur);
    return v;
}

std::vector<std::vector<unsigned char>> chaines() {
    std::vector<std::vector<unsigned char>> v;
    for (const char16_t* t : {u"Dupont", u"DUPONT", u"dupont", u"Dupónt", u"Élise", u"Elise", u"élise",
                              u"Œuvre", u"oeuvre", u"O'Brien", u"Obrien", u"", u"a", u"A-b", u"ab"}) {
        v.push_back(chaineCourte(QString::fromUtf16(t)));
        v.push_back(chaineCourte(QString::fromUtf16(t), 0, u'x'));
    }
    v.push_back(chaineCourte(QStringLiteral("abc"), 0xFFFF));
    v.push_back(chaineCourte(QStringLiteral("abc"), 40, u'z'));
    return v;
}

std::vector<std::vector<unsigned char>> doubles() {
    std::vector<std::vector<unsigned char>> v;
    for (double d : {0.0, -0.0, 1.5, -1.5, 40000.25, 1e300})
        v.push_back(octets(d));
    return v;
}

// Pairs of doubles, so that the second decides when the first ones are equal.
std::vector<std::vector<unsigned char>> doublesParDeux() {
    std::vector<std::vector<unsigned char>> v;
    for (const auto& a : doubles())
        for (const auto& b : doubles()) {
            v.push_back(a);
            v.back().insert(v.back().end(), b.begin(), b.end());
        }
    return v;
}

// Values whose little-endian bytes are not in their order.
std::vector<std::vector<unsigned char>> cardinaux() {
    return {octets(0u),   octets(1u),          octets(0xFFFFFFFFu),
            octets(256u), octets(0x01000000u), octets(0x80000000u)};
}

std::vector<std::vector<unsigned char>> entiers() {
    return {octets(0),
            octets(-1),
            octets(1),
            octets(256),
            octets(-256),
            octets(std::numeric_limits<std::int32_t>::min()),
            octets(std::numeric_limits<std::int32_t>::max())};
}

TEST(FormesCles, EgalesExactementQuandLaRoutineLeDitEtOrdonneesCommeElle) {
    EnregistrerFormesClesArticles();
    const std::vector<CasForme> cas = {
        {"ChainesCourtes", ComparerChainesCourtes, 26, chaines()},
        {"ChainesCourtesInverse", ComparerChainesCourtesInverse, 26, chaines()},
        {"ChaineCourteXi", ComparerChaineCourteXi, 12, chaines()},
        {"ChaineCourteTexteXi", ComparerChaineCourteTexteXi, 12, chaines()},
        {"Reels", ComparerReels, 8, doubles()},
        {"DoubleXi", ComparerDoubleXi, 0, doubles()},
        {"ReelsInverse", ComparerReelsInverse, 16, doublesParDeux()},
        {"Cardinal", ComparerCardinal, 0, cardinaux()},
        {"CardinalInverse", ComparerCardinalInverse, 0, cardinaux()},
        {"Cardinaux",
         ComparerCardinaux,
         8,
         {octets(std::uint64_t(1)), octets(std::uint64_t(1) << 32), octets(std::uint64_t(0x1'0000'0001)),
          octets(~std::uint64_t(0))}},
        {"Integer", ComparerInteger, 0, entiers()},
        {"IntegerInverse", ComparerIntegerInverse, 0, entiers()},
        {"Byte",
         ComparerByte,
         0,
         {octets(std::uint8_t(0)), octets(std::uint8_t(0x7F)), octets(std::uint8_t(0x80))}},
        {"ByteInverse", ComparerByteInverse, 0, {octets(std::uint8_t(0)), octets(std::uint8_t(0xFF))}},
        {"Octets", ComparerOctets, 4, cardinaux()},
        {"OctetsInverse", ComparerOctetsInverse, 4, cardinaux()},
        {"MotXi",
         ComparerMotXi,
         0,
         {octets(std::uint16_t(1)), octets(std::uint16_t(256)), octets(std::uint16_t(0xFFFF))}},
        {"SmallIntXi",
         ComparerSmallIntXi,
         0,
         {octets(std::int16_t(-1)), octets(std::int16_t(1)), octets(std::int16_t(-32768)),
          octets(std::int16_t(256))}},
        {"ShortIntXi",
         ComparerShortIntXi,
         0,
         {octets(std::int8_t(-128)), octets(std::int8_t(-1)), octets(std::int8_t(5))}},
        {"Int64Xi",
         ComparerInt64Xi,
         0,
         {octets(std::int64_t(-1)), octets(std::int64_t(1) << 40),
          octets(std::numeric_limits<std::int64_t>::min()), octets(std::int64_t(255))}},
        {"UInt64Xi",
         ComparerUInt64Xi,
         0,
         {octets(std::uint64_t(1) << 63), octets(std::uint64_t(255)), octets(std::uint64_t(256))}},
    };
    for (const CasForme& c : cas) {
        SCOPED_TRACE(c.nom);
        const TFormeCle forme = FormeCle(c.routine);
        ASSERT_NE(forme.forme, nullptr);
        for (size_t i = 0; i < c.valeurs.size(); ++i) {
            for (size_t j = 0; j < c.valeurs.size(); ++j) {
                SCOPED_TRACE(testing::Message() << i << " / " << j);
                std::string fa, fb;
                ASSERT_TRUE(forme.forme(c.valeurs[i].data(), c.parametre, fa));
                ASSERT_TRUE(forme.forme(c.valeurs[j].data(), c.parametre, fb));
                const int r = c.routine(c.valeurs[i].data(), c.valeurs[j].data(), c.parametre);
                EXPECT_EQ(fa == fb, r == 0);
                if (forme.sens != 0) {
                    const int o = fa.compare(fb);
                    EXPECT_EQ(o < 0 ? -forme.sens : (o > 0 ? forme.sens : 0), r);
                }
            }
        }
    }
    // A NaN, equal to every value for the routine, has no form.
    std::string f;
    const double nan = std::nan("");
    EXPECT_FALSE(FormeCle(ComparerReels).forme(&nan, 8, f));
    EXPECT_FALSE(FormeCle(ComparerDoubleXi).forme(&nan, 0, f));
}

} // namespace cas_FormesClesTest
