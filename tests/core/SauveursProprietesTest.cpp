#include "core/SauveursProprietes.h"

#include <QtCore/QBuffer>
#include <QtCore/QXmlStreamReader>
#include <QtCore/QXmlStreamWriter>
#include <gtest/gtest.h>

namespace cas_SauveursProprietesTest {

using V = TypeValeurProp;

QByteArray Hex(const char* texte) {
    return QByteArray::fromHex(QByteArray(texte).replace(' ', ""));
}

TEnsembleProp Ensemble(std::initializer_list<int> elements) {
    TEnsembleProp e{};
    for (int i : elements)
        e[static_cast<size_t>(i / 8)] |= static_cast<quint8>(1u << (i % 8));
    return e;
}

// Same names, kinds and values, level by level (sub-trees compared by content).
bool ArbresEgaux(const TProprietes& a, const TProprietes& b) {
    if (a.Nombre() != b.Nombre()) return false;
    for (int i = 0; i < a.Nombre(); ++i) {
        QString na, nb;
        V va, vb;
        a.Element(i, na, va);
        b.Element(i, nb, vb);
        if (na != nb || va.Genre != vb.Genre) return false;
        if (va.Genre == tvProprietes) {
            if (!ArbresEgaux(*va.Proprietes, *vb.Proprietes)) return false;
        } else if (!V::ValeursEgales(va, vb)) {
            return false;
        }
    }
    return true;
}

// One tree holding every kind.
std::unique_ptr<TProprietes> ArbreComplet() {
    auto p = std::make_unique<TProprietes>();
    p->Affecter("b", V::DepuisBooleen(true));
    p->Affecter("d", V::DepuisDateTime(2.5));
    p->Affecter("e", V::DepuisExtended(1.5));
    p->Affecter("g", V::DepuisInt64(-1));
    p->Affecter("i", V::DepuisInteger(-2));
    p->Affecter("o", V::CreerBlob(QByteArray("\x00\xFF", 2)));
    p->Affecter("s", V::DepuisChaine(QStringLiteral("é")));
    p->Affecter("sub.c", V::DepuisCardinal(7));
    const TEnsembleProp z = Ensemble({0, 9, 255});
    p->AffecterEnsemble("z", z.data(), 32);
    return p;
}

std::string VersXML(const TProprietes& arbre) {
    QString texte;
    QXmlStreamWriter w(&texte);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartElement(QStringLiteral("Racine"));
    TSauvegardeurXML::Ecrire(arbre, w);
    w.writeEndElement();
    // The writer starts a line before the first element when it has written no declaration.
    if (texte.startsWith(u'\n')) texte.remove(0, 1);
    return texte.toStdString();
}

void DepuisXML(const QString& texte, TProprietes& arbre) {
    QXmlStreamReader r(texte);
    TSauvegardeurXML::Lire(arbre, r);
}

QByteArray VersTLV(const TProprietes* arbre) {
    QByteArray octets;
    QBuffer b(&octets);
    b.open(QIODevice::WriteOnly);
    TSauvegardeurTLV::EcrireTLV(arbre, b);
    return octets;
}

int DepuisTLV(const QByteArray& octets, TProprietes& arbre) {
    QBuffer b;
    b.setData(octets);
    b.open(QIODevice::ReadOnly);
    return TSauvegardeurTLV::Lire(arbre, b);
}

// A stream that cannot tell its size nor seek, like a pipe.
class FluxSequentiel : public QIODevice {
public:
    explicit FluxSequentiel(QByteArray donnees) : donnees_(std::move(donnees)) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 max) override {
        const qint64 n = std::min(max, static_cast<qint64>(donnees_.size()) - position_);
        if (n > 0) memcpy(data, donnees_.constData() + position_, static_cast<size_t>(n));
        position_ += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray donnees_;
    qint64 position_ = 0;
};

const char* const TlvComplet =
    "544C56746C76 09000000"
    "01000000 62 05 01000000 01"
    "01000000 64 09 08000000 0000000000000440"
    "01000000 65 03 0A000000 00000000000000C0FF3F"
    "01000000 67 02 08000000 FFFFFFFFFFFFFFFF"
    "01000000 69 00 04000000 FEFFFFFF"
    "01000000 6F 08 02000000 00FF"
    "01000000 73 04 02000000 C3A9"
    "03000000 737562 06 544C56746C76 01000000"
    "  01000000 63 01 04000000 07000000"
    "01000000 7A 07 20000000 0102000000000000000000000000000000000000000000000000000000000080";

// ---- XML ----

TEST(SauveurXML, TexteExactDUnArbreSimple) {
    TProprietes p;
    p.Affecter("Marge", V::DepuisInteger(10));
    p.Affecter("Titre", V::DepuisChaine("Liste"));
    p.Affecter("Options.Couleur", V::DepuisBooleen(true));
    EXPECT_EQ(VersXML(p), std::string("<Racine>\n"
                                      "  <Integer nom=\"Marge\" val=\"10\"/>\n"
                                      "  <Proprietes nom=\"Options\">\n"
                                      "    <Boolean nom=\"Couleur\" val=\"-1\"/>\n"
                                      "  </Proprietes>\n"
                                      "  <String nom=\"Titre\">Liste</String>\n"
                                      "</Racine>"));
}

TEST(SauveurXML, TexteExactDeChaqueGenreEtRelecture) {
    auto p = ArbreComplet();
    p->Affecter("vide", V::DepuisProprietes(nullptr));
    p->Affecter("t", V::DepuisChaine(QString()));
    p->Affecter("x", V::DepuisChaine(QStringLiteral(" a<b & \"c\" ")));
    p->Affecter("y", V::DepuisBooleen(false));
    p->Affecter("n", V::DepuisCardinal(4294967295u));
    p->Affecter("r", V::DepuisExtended(0.1));
    const QString attendu = QStringLiteral("<Racine>\n"
                                           "  <Boolean nom=\"b\" val=\"-1\"/>\n"
                                           "  <TDateTime nom=\"d\" val=\"2.5\"/>\n"
                                           "  <Extended nom=\"e\" val=\"1.5\"/>\n"
                                           "  <Int64 nom=\"g\" val=\"-1\"/>\n"
                                           "  <Integer nom=\"i\" val=\"-2\"/>\n"
                                           "  <Cardinal nom=\"n\" val=\"4294967295\"/>\n"
                                           "  <Blob nom=\"o\">00FF</Blob>\n"
                                           "  <Extended nom=\"r\" val=\"0.1\"/>\n"
                                           "  <String nom=\"s\">é</String>\n"
                                           "  <Proprietes nom=\"sub\">\n"
                                           "    <Cardinal nom=\"c\" val=\"7\"/>\n"
                                           "  </Proprietes>\n"
                                           "  <String nom=\"t\"/>\n"
                                           "  <Proprietes nom=\"vide\"/>\n"
                                           "  <String nom=\"x\"> a&lt;b &amp; &quot;c&quot; </String>\n"
                                           "  <Boolean nom=\"y\" val=\"0\"/>\n"
                                           "  <Set nom=\"z\">"
                                           "0102000000000000000000000000000000000000000000000000000000000080"
                                           "</Set>\n"
                                           "</Racine>");
    EXPECT_EQ(VersXML(*p), attendu.toStdString());

    TProprietes relu;
    relu.Affecter("ancien", V::DepuisInteger(1)); // reading empties the tree first
    DepuisXML(attendu, relu);
    EXPECT_TRUE(ArbresEgaux(*p, relu));
    EXPECT_EQ(relu.ObtenirValeur("d").Genre, tvDateTime);
    EXPECT_TRUE(V::ValeursEgales(relu.ObtenirValeur("d"), p->ObtenirValeur("d")));
    EXPECT_FALSE(relu.Existe("ancien"));
}

TEST(SauveurXML, LectureDesValeurs) {
    struct Cas {
        const char* element;
        V attendu;
    };
    const TEnsembleProp debut = Ensemble({0, 9});
    const Cas cas[] = {
        {"<Cardinal nom=\"v\" val=\"-1\"/>", V::DepuisCardinal(4294967295u)},
        {"<Cardinal nom=\"v\" val=\"4294967297\"/>", V::DepuisCardinal(1)},
        {"<Int64 nom=\"v\" val=\"-9000000000\"/>", V::DepuisInt64(-9000000000LL)},
        {"<Boolean nom=\"v\" val=\"True\"/>", V::DepuisBooleen(true)},
        {"<Boolean nom=\"v\" val=\"FALSE\"/>", V::DepuisBooleen(false)},
        {"<Boolean nom=\"v\" val=\"2\"/>", V::DepuisBooleen(true)},
        {"<Boolean nom=\"v\" val=\"0\"/>", V::DepuisBooleen(false)},
        {"<Extended nom=\"v\" val=\"1E-5\"/>", V::DepuisExtended(1e-5)},
        {"<TDateTime nom=\"v\" val=\"45000.25\"/>", V::DepuisDateTime(45000.25)},
        {"<Set nom=\"v\">0102</Set>", V::CreerEnsemble(debut.data(), 32)},
        {"<Set nom=\"v\">01020</Set>", V::CreerEnsemble(debut.data(), 32)},
        {"<Blob nom=\"v\">0a0B0</Blob>", V::CreerBlob("\x0A\x0B")},
        {"<Blob nom=\"v\"/>", V::CreerBlob(QByteArray())},
        {"<String nom=\"v\"/>", V::DepuisChaine(QString())},
        {"<String nom=\"v\">a<!-- note -->b</String>", V::DepuisChaine("ab")},
    };
    for (const Cas& c : cas) {
        TProprietes p;
        DepuisXML(QStringLiteral("<R>%1</R>").arg(QString::fromUtf8(c.element)), p);
        ASSERT_EQ(p.Nombre(), 1) << c.element;
        EXPECT_TRUE(V::ValeursEgales(p.ObtenirValeur("v"), c.attendu)) << c.element;
    }

    TProprietes p;
    // A name with dots is stored as a path.
    DepuisXML(QStringLiteral("<R><Integer nom=\"a.b\" val=\"3\"/></R>"), p);
    EXPECT_EQ(p.ObtenirValeur("a.b").LireInteger(), 3);
    EXPECT_EQ(p.Nombre(), 1);
}

TEST(SauveurXML, ErreursLaissentLArbreIntact) {
    struct Cas {
        const char* document;
        const char* message; // empty: only the exception class is checked
    };
    const Cas cas[] = {
        {"<R><integer nom=\"a\" val=\"1\"/></R>", "Tag de type inconnu : integer"},
        {"<R><Entier nom=\"a\" val=\"1\"/></R>", "Tag de type inconnu : Entier"},
        {"<R><Integer nom=\"a\" val=\"x\"/></R>", "'x' n'est pas une valeur entière correcte"},
        {"<R><Integer nom=\"a\"/></R>", "'' n'est pas une valeur entière correcte"},
        {"<R><Integer nom=\"a\" val=\"4294967296\"/></R>", ""},
        {"<R><Extended nom=\"a\" val=\"1,5\"/></R>",
         "'1,5' n'est pas une valeur en virgule flottante correcte"},
        {"<R><Boolean nom=\"a\" val=\"oui\"/></R>", "'oui' n'est pas une valeur booléenne correcte"},
        {"<R><Integer nom=\"a\" val=\"1\"/><Integer nom=\"A\" val=\"2\"/></R>", ""},
        {"<R><Integer nom=\"a\" val=\"1\"></R>", ""},
        {"pas du XML", ""},
        {"", ""},
        // Names that could not be written back as they were read.
        {"<R><Integer nom=\"a.\" val=\"1\"/></R>", "Nom de propriété invalide : \"a.\""},
        {"<R><Proprietes nom=\".a\"/></R>", "Nom de propriété invalide : \".a\""},
        {"<R><String nom=\"a..b\">x</String></R>", "Nom de propriété invalide : \"a..b\""},
        {"<R><Integer val=\"1\"/></R>", "Nom de propriété invalide : \"\""},
    };
    for (const Cas& c : cas) {
        TProprietes p;
        p.Affecter("garde", V::DepuisInteger(1));
        try {
            DepuisXML(QString::fromUtf8(c.document), p);
            ADD_FAILURE() << "accepté : " << c.document;
        } catch (const EExceptionPropriete& e) {
            if (*c.message) {
                EXPECT_EQ(e.message(), QString::fromUtf8(c.message)) << c.document;
                EXPECT_NE(dynamic_cast<const EExceptionSauvegardeurXML*>(&e), nullptr) << c.document;
            }
        }
        EXPECT_EQ(p.Nombre(), 1) << c.document;
        EXPECT_TRUE(p.Existe("garde")) << c.document;
    }
}

TEST(SauveurXML, ImbricationExcessiveRefusee) {
    QString doc = QStringLiteral("<R>");
    for (int i = 0; i < 150; ++i)
        doc += QStringLiteral("<Proprietes nom=\"n\">");
    for (int i = 0; i < 150; ++i)
        doc += QStringLiteral("</Proprietes>");
    doc += QStringLiteral("</R>");
    TProprietes p;
    EXPECT_THROW(DepuisXML(doc, p), EExceptionSauvegardeurXML);
    EXPECT_EQ(p.Nombre(), 0);
}

// ---- TLV ----

TEST(SauveurTLV, OctetsExactsEtRelecture) {
    auto p = ArbreComplet();
    const QByteArray octets = VersTLV(p.get());
    EXPECT_EQ(octets.toHex(' '), Hex(TlvComplet).toHex(' '));

    TProprietes relu;
    relu.Affecter("ancien", V::DepuisInteger(1));
    EXPECT_EQ(DepuisTLV(octets, relu), 0);
    EXPECT_TRUE(ArbresEgaux(*p, relu));
    EXPECT_FALSE(relu.Existe("ancien"));
}

TEST(SauveurTLV, ArbreVideEtArbreAbsent) {
    TProprietes vide;
    EXPECT_EQ(VersTLV(&vide), Hex("544C56746C76 00000000"));
    EXPECT_TRUE(VersTLV(nullptr).isEmpty());

    TProprietes p;
    p.Affecter("", V::DepuisInteger(1));
    try {
        VersTLV(&p);
        ADD_FAILURE() << "nom vide écrit";
    } catch (const EExceptionSauvegardeurTLV& e) {
        EXPECT_EQ(e.message(), QStringLiteral("EcrireTLV : écriture d'une propriété de nom vide"));
    }
}

TEST(SauveurTLV, EntreesSauteesEtPositionFinale) {
    // Kind 0 announced with 8 bytes: passed over; kind 42 unknown: passed over and counted;
    // an unknown kind inside a sub-tree counts too.
    const QByteArray octets = Hex("544C56746C76 04000000"
                                  "01000000 61 00 08000000 0102030405060708"
                                  "01000000 62 00 04000000 05000000"
                                  "01000000 63 2A 03000000 AABBCC"
                                  "01000000 64 06 544C56746C76 01000000"
                                  "  01000000 65 FF 00000000") +
                              QByteArray("suite");
    QBuffer b;
    b.setData(octets);
    b.open(QIODevice::ReadOnly);
    TProprietes p;
    EXPECT_EQ(TSauvegardeurTLV::Lire(p, b), 2);
    EXPECT_FALSE(p.Existe("a"));
    EXPECT_EQ(p.ObtenirValeur("b").LireInteger(), 5);
    EXPECT_FALSE(p.Existe("c"));
    EXPECT_EQ(p.ObtenirValeur("d").LireProprietes()->Nombre(), 0);
    EXPECT_EQ(b.readAll(), QByteArray("suite")); // the stream stops right after the form
}

TEST(SauveurTLV, FluxCorrompusRefusesSansChangement) {
    struct Cas {
        const char* nom;
        QByteArray octets;
        const char* message;
    };
    QByteArray profond;
    for (int i = 0; i < 150; ++i)
        profond += Hex("544C56746C76 01000000 01000000 6E 06");
    const Cas cas[] = {
        {"entête en capitales", Hex("544C56544C56 00000000"),
         "Header \"TLVtlv\" non respecté, trouvé $544C56544C56"},
        {"nombre négatif", Hex("544C56746C76 FFFFFFFF"), "Corruption : header indique -1 propriétés"},
        {"nombre démesuré", Hex("544C56746C76 FFFFFF7F"),
         "Corruption : header indique 2147483647 propriétés pour 0 octets restants"},
        {"nom vide", Hex("544C56746C76 01000000 00000000 00 00000000 00 00"),
         "Corruption : nom de propriété vide"},
        {"taille négative", Hex("544C56746C76 01000000 01000000 61 00 FFFFFFFF 000000"),
         "Corruption : taille de propriété vide"},
        {"nom démesuré", Hex("544C56746C76 01000000 FFFFFF7F 61 00 04000000"),
         "Corruption : 2147483647 octets annoncés, 6 restants dans le flux"},
        {"blob démesuré", Hex("544C56746C76 01000000 01000000 61 08 FFFFFF7F 00"),
         "Corruption : 2147483647 octets annoncés, 1 restants dans le flux"},
        {"valeur tronquée", Hex("544C56746C76 01000000 01000000 61 00 04000000 0102"),
         "Corruption : 4 octets annoncés, 2 restants dans le flux"},
        {"saut au-delà de la fin", Hex("544C56746C76 01000000 01000000 61 2A 10000000 0102"),
         "Corruption : 16 octets annoncés, 2 restants dans le flux"},
        {"flux trop court", QByteArray("TLV"), "Corruption : 6 octets annoncés, 3 restants dans le flux"},
        {"doublon", Hex("544C56746C76 02000000 01000000 61 05 01000000 01 01000000 41 05 01000000 00"), ""},
        {"sous-arbre tronqué",
         Hex("544C56746C76 02000000 01000000 61 05 01000000 01 01000000 73 06 544C56746C76"), ""},
        {"imbrication excessive", profond, "Corruption : plus de 100 niveaux de sous-propriétés imbriqués"},
        // Names that could not be written back as they were read: a path, bytes that are not UTF-8.
        {"nom avec un point", Hex("544C56746C76 01000000 02000000 612E 05 01000000 01"),
         "Corruption : nom de propriété invalide"},
        {"nom qui n'est pas UTF-8", Hex("544C56746C76 01000000 01000000 E9 05 01000000 01"),
         "Corruption : nom de propriété invalide"},
    };
    for (const Cas& c : cas) {
        TProprietes p;
        p.Affecter("garde", V::DepuisInteger(1));
        try {
            DepuisTLV(c.octets, p);
            ADD_FAILURE() << "accepté : " << c.nom;
        } catch (const EExceptionPropriete& e) {
            if (*c.message) {
                EXPECT_EQ(e.message(), QString::fromUtf8(c.message)) << c.nom;
                EXPECT_NE(dynamic_cast<const EExceptionSauvegardeurTLV*>(&e), nullptr) << c.nom;
            }
        }
        EXPECT_EQ(p.Nombre(), 1) << c.nom;
        EXPECT_EQ(p.ObtenirValeur("garde").LireInteger(), 1) << c.nom;
    }
}

TEST(SauveurTLV, FluxSequentiel) {
    auto p = ArbreComplet();
    const QByteArray octets = VersTLV(p.get());
    {
        FluxSequentiel b(octets);
        TProprietes relu;
        EXPECT_EQ(TSauvegardeurTLV::Lire(relu, b), 0);
        EXPECT_TRUE(ArbresEgaux(*p, relu));
    }
    {
        FluxSequentiel b(octets.left(octets.size() - 3));
        TProprietes relu;
        try {
            TSauvegardeurTLV::Lire(relu, b);
            ADD_FAILURE() << "flux tronqué accepté";
        } catch (const EExceptionSauvegardeurTLV& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Erreur de lecture du flux"));
        }
        EXPECT_EQ(relu.Nombre(), 0);
    }
}

// ---- Set texts ----

TEST(EncodageSetOf, EcritureDesEnsembles) {
    struct Cas {
        TEnsembleProp ensemble;
        const char* texte;
    };
    TEnsembleProp plein;
    plein.fill(0xFF);
    const Cas cas[] = {
        {Ensemble({}), "[]"},
        {Ensemble({1, 3, 4, 5, 255}), "[1,3..5,255]"},
        {plein, "[0..255]"},
        {Ensemble({0}), "[0]"},
        {Ensemble({0, 1}), "[0..1]"},
        {Ensemble({7, 9}), "[7,9]"},
        {Ensemble({254, 255}), "[254..255]"},
        {Ensemble({8, 9, 10, 100, 200, 201}), "[8..10,100,200..201]"},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(TEncodageSetOf::EnsembleVersChaine(c.ensemble), QString::fromLatin1(c.texte));
        TEnsembleProp relu;
        EXPECT_TRUE(TEncodageSetOf::ChaineVersEnsemble(QString::fromLatin1(c.texte), relu)) << c.texte;
        EXPECT_EQ(relu, c.ensemble) << c.texte;
    }
}

TEST(EncodageSetOf, LectureDesTextes) {
    struct Cas {
        const char* texte;
        bool ok;
        TEnsembleProp ensemble; // elements read, including those read before a fault
    };
    TEnsembleProp plein;
    plein.fill(0xFF);
    const Cas cas[] = {
        {"[ 2, 7..6 ]", true, Ensemble({2})},
        {"  [1,3..5,255]\t", true, Ensemble({1, 3, 4, 5, 255})},
        {"[0..255]", true, plein},
        {"[]", true, Ensemble({})},
        {"[256]", true, Ensemble({0})},
        {"[-1]", true, Ensemble({255})},
        {"[250..257]", true, Ensemble({})}, // 250..1: second below the first
        {"[1,  3  ]", true, Ensemble({1, 3})},
        {"[2 ,3]", false, Ensemble({})}, // the first piece keeps the blank before its comma
        {"[5,x]", false, Ensemble({5})},
        {"[1..3..5]", false, Ensemble({})},
        {"[1,]", false, Ensemble({1})},
        {"[a]", false, Ensemble({})},
        {"1,2", false, Ensemble({})},
        {"[", false, Ensemble({})},
        {"", false, Ensemble({})},
        {"[99999999999]", false, Ensemble({})},
    };
    for (const Cas& c : cas) {
        TEnsembleProp lu;
        lu.fill(0xAA);
        EXPECT_EQ(TEncodageSetOf::ChaineVersEnsemble(QString::fromLatin1(c.texte), lu), c.ok) << c.texte;
        EXPECT_EQ(lu, c.ensemble) << c.texte;
    }
}

// ---- Reals as text ----

TEST(ReelVersTexteGeneral, FormeGeneraleA15Chiffres) {
    struct Cas {
        double valeur;
        const char* texte;
    };
    const Cas cas[] = {
        {0, "0"},
        {1.5, "1.5"},
        {-2, "-2"},
        {100, "100"},
        {0.1, "0.1"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {45000.5, "45000.5"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E15"},
        {1.5e20, "1.5E20"},
        {123456789012345678.0, "1.23456789012346E17"},
        {0.0001, "0.0001"},
        {0.00012, "0.00012"},
        {0.00001, "1E-5"},
        {-1.25e-7, "-1.25E-7"},
        {1e-300, "1E-300"},
    };
    for (const Cas& c : cas) {
        const QString texte = ReelVersTexteGeneral(c.valeur);
        EXPECT_EQ(texte, QString::fromLatin1(c.texte)) << c.texte;
        // The text reads back as the value rounded to 15 digits.
        EXPECT_NEAR(texte.toDouble(), c.valeur, std::fabs(c.valeur) * 1e-14) << c.texte;
    }
    EXPECT_EQ(ReelVersTexteGeneral(1.5, u','), QStringLiteral("1,5"));
}

} // namespace cas_SauveursProprietesTest
