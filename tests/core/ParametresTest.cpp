#include "core/Parametres.h"
#include "core/BinaryFormatter.h"

#include <QtCore/QBuffer>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace cas_ParametresTest {

const double NaN = std::numeric_limits<double>::quiet_NaN();

// A formatter over a buffer the test keeps.
struct Tampon {
    QByteArray octets;
    QBuffer flux{&octets};
    std::unique_ptr<TBinaryFormatter> f;
    Tampon() {
        flux.open(QIODevice::ReadWrite);
        f = std::make_unique<TBinaryFormatter>(EEncodage::Windows1252, false, &flux, true);
    }
    TBinaryFormatter& Relire() {
        flux.seek(0);
        return *f;
    }
};

// A serialisable object that counts its destructions and may order itself.
struct ObjetTest : TObjetSerialisable {
    static inline int detruits = 0;
    qint32 valeur = 0;
    ObjetTest() = default;
    explicit ObjetTest(qint32 v) : valeur(v) {}
    ~ObjetTest() override { ++detruits; }
    void Ecrire(TCustomFormatter& f) const override { f.EcrireInteger(valeur); }
    void Lire(TCustomFormatter& f) override { f.LireInteger(valeur); }
};

struct ObjetComparable : ObjetTest, IComparable {
    using ObjetTest::ObjetTest;
    // Deliberately answers beyond -1..1.
    int CompareTo(const TObjetSerialisable* autre, int mode) const override {
        const int d = (valeur - static_cast<const ObjetTest*>(autre)->valeur) * 7;
        return mode == 1 ? -d : d;
    }
};

void Declarer() {
    DeclarerTypesParametres();
    DeclarerClasse<ObjetTest>(QStringLiteral("TOBJETTESTPARAMETRES"));
}

TEST(Parametres, ComparisonRulesOfEachKind) {
    struct Cas {
        const char* nom;
        int obtenu;
        int attendu;
    };
    const Cas cas[] = {
        {"cardinal", TMethodesCardinal::Comparer(1, 2, nullptr, 0), -1},
        {"cardinal descendant", TMethodesCardinal::Comparer(1, 2, nullptr, 1), 1},
        {"cardinal non signe", TMethodesCardinal::Comparer(0xFFFFFFFFu, 1, nullptr, 0), 1},
        {"integer", TMethodesInteger::Comparer(-1, 1, nullptr, 0), -1},
        {"int64", TMethodesInt64::Comparer(-1, 0x100000000LL, nullptr, 0), -1},
        {"int64 moitie basse", TMethodesInt64::Comparer(0x1FFFFFFFFLL, 0x100000000LL, nullptr, 0), 1},
        {"booleen", TMethodesBooleen::Comparer(false, true, nullptr, 0), -1},
        {"booleen egal", TMethodesBooleen::Comparer(true, true, nullptr, 1), 0},
        {"single tolerance", TMethodesSingle::Comparer(1.0f, 1.00005f, nullptr, 0), 0},
        {"single", TMethodesSingle::Comparer(1.0f, 1.001f, nullptr, 0), -1},
        {"real tolerance", TMethodesReal::Comparer(1.0, 1.0 + 1e-13, nullptr, 0), 0},
        {"real", TMethodesReal::Comparer(1.0, 1.001, nullptr, 0), -1},
        {"real descendant", TMethodesReal::Comparer(1.0, 1.001, nullptr, 1), 1},
        {"duree toujours ascendante", TMethodesDuree::Comparer(TypeDuree(1), TypeDuree(2), nullptr, 1), -1},
        {"duree tolerance", TMethodesDuree::Comparer(TypeDuree(1), TypeDuree(1 + 1e-13), nullptr, 0), 0},
        {"texte sans casse", TMethodesString::Comparer("Abc", "aBC", nullptr, 0), 0},
        {"texte accents distincts", TMethodesString::Comparer("e", "é", nullptr, 0) != 0, 1},
        {"texte ordre alphabetique", TMethodesString::Comparer("b", "C", nullptr, 0), -1},
        {"texte descendant", TMethodesString::Comparer("b", "C", nullptr, 1), 1},
        {"date tolerance", TMethodesDateTime::Comparer({45000.5}, {45000.5 + 1e-9}, nullptr, 0), 0},
        {"date", TMethodesDateTime::Comparer({45000.5}, {45000.6}, nullptr, 0), -1},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(c.obtenu, c.attendu) << c.nom;
}

TEST(Parametres, ObjectsOrderByComparableThenAddress) {
    ObjetComparable a(1), b(2);
    ObjetTest simple(0);
    // Answers beyond -1..1 come back as their sign.
    EXPECT_EQ(TMethodesObject::Comparer(&a, &b, nullptr, 0), -1);
    EXPECT_EQ(TMethodesObject::Comparer(&a, &b, nullptr, 1), 1);
    EXPECT_EQ(TMethodesObject::Comparer(&b, &a, nullptr, 0), 1);
    // Only the second object can compare: its answer is negated.
    EXPECT_EQ(TMethodesObject::Comparer(&simple, &a, nullptr, 0), -1);
    // Neither can: addresses decide.
    ObjetTest t[2];
    EXPECT_EQ(TMethodesObject::Comparer(&t[0], &t[1], nullptr, 0), -1);
    EXPECT_EQ(TMethodesObject::Comparer(&t[0], &t[1], nullptr, 1), 1);
    EXPECT_EQ(TMethodesObject::Comparer(&t[0], &t[0], nullptr, 0), 0);
}

TEST(Parametres, EmptinessOfEachKind) {
    TParametreString s;
    EXPECT_TRUE(s.EstVide());
    s.SetValeur("x");
    EXPECT_FALSE(s.EstVide());
    // Integers and booleans are never empty, whatever their value.
    EXPECT_FALSE(TParametreCardinal().EstVide());
    EXPECT_FALSE(TParametreInteger().EstVide());
    EXPECT_FALSE(TParametreInt64().EstVide());
    EXPECT_FALSE(TParametreBooleen().EstVide());
    TParametreReal r;
    EXPECT_FALSE(r.EstVide());
    r.SetValeur(NaN);
    EXPECT_TRUE(r.EstVide());
    TParametreDuree d;
    EXPECT_FALSE(d.EstVide());
    d.SetValeur(TypeDuree(NaN));
    EXPECT_TRUE(d.EstVide());
    TParametreSingle f;
    f.SetValeur(std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(f.EstVide());
    TParametreDateTime dt;
    dt.SetValeur({NaN});
    EXPECT_TRUE(dt.EstVide());
    EXPECT_TRUE(TParametreObject().EstVide());
}

TEST(Parametres, ValueFormsOfParameterCommands) {
    struct Cas {
        const char* nom;
        std::unique_ptr<TCustomParametre> parametre;
        const char* classe;
        const char* hex;
    };
    std::vector<Cas> cas;
    auto ajouter = [&](const char* nom, auto* p, auto valeur, const char* classe, const char* hex) {
        p->SetValeur(valeur);
        cas.push_back({nom, std::unique_ptr<TCustomParametre>(p), classe, hex});
    };
    ajouter("cardinal", new TParametreCardinal, quint32(0xDEADBEEF), "TPARAMETRECARDINAL", "efbeadde");
    ajouter("integer", new TParametreInteger, qint32(-2), "TPARAMETREINTEGER", "feffffff");
    ajouter("int64", new TParametreInt64, std::int64_t(1), "TPARAMETREINT64", "0100000000000000");
    ajouter("booleen", new TParametreBooleen, true, "TPARAMETREBOOLEEN", "01");
    ajouter("single elargi", new TParametreSingle, 2.5f, "TPARAMETRESINGLE", "0000000000000440");
    ajouter("real", new TParametreReal, 2.5, "TPARAMETREREAL", "0000000000000440");
    ajouter("duree en jours", new TParametreDuree, TypeDuree(2.5), "TPARAMETREDUREE", "0000000000000440");
    ajouter("texte", new TParametreString, QStringLiteral("é"), "TPARAMETRESTRING", "01000000e9");
    ajouter("date", new TParametreDateTime, TDateTimeJours{2.5}, "TPARAMETREDATETIME", "0000000000000440");
    ajouter("objet nul", new TParametreObject, static_cast<TObjetSerialisable*>(nullptr), "TPARAMETREOBJECT",
            "030000004e494c");
    for (const Cas& c : cas) {
        EXPECT_EQ(c.parametre->NomClasse(), QString::fromLatin1(c.classe)) << c.nom;
        Tampon t;
        c.parametre->Ecrire(*t.f);
        EXPECT_EQ(t.octets.toHex(), QByteArray(c.hex)) << c.nom;
        // Read back into a fresh parameter of the same kind: same value.
        Declarer();
        std::unique_ptr<TObjetSerialisable> neuf = TSingletonMetaInfo::Instance().CreerObjet(
            c.parametre->NomClasse(), TContexteLecture(NomsClassesParametres()));
        auto* relu = dynamic_cast<TCustomParametre*>(neuf.get());
        ASSERT_NE(relu, nullptr) << c.nom;
        relu->Lire(t.Relire());
        EXPECT_EQ(TCustomParametre::Comparer(*relu, *c.parametre, nullptr, 0), 0) << c.nom;
        EXPECT_EQ(t.flux.pos(), t.octets.size()) << c.nom;
    }
}

TEST(Parametres, SingleReadFromAHugeDoubleBecomesInfinite) {
    Tampon t;
    t.f->EcrireDouble(1e300);
    TParametreSingle s;
    s.LireValeur(t.Relire());
    EXPECT_TRUE(std::isinf(s.GetValeur()));
}

TEST(Parametres, CompleteFormRoundTripsAndElementsFormKeepsOwnName) {
    TParametreInteger p(QStringLiteral("Nombre"));
    p.SetValeur(7);
    p.LibererValeur = true;
    p.Reserve = 3;
    Tampon t;
    p.EcrireComplet(*t.f);
    EXPECT_EQ(t.octets.toHex(), QByteArray("00"                   // Temporaire
                                           "060000004e6f6d627265" // "Nombre"
                                           "01"                   // LibererValeur
                                           "03000000"             // Reserve
                                           "07000000"));
    TParametreInteger relu(QStringLiteral("Autre"));
    relu.LireComplet(t.Relire());
    EXPECT_EQ(relu.Nom, "Nombre");
    EXPECT_TRUE(relu.LibererValeur);
    EXPECT_EQ(relu.Reserve, 3);
    EXPECT_EQ(relu.GetValeur(), 7);

    Tampon e;
    p.Ecrire(*e.f);
    TParametreInteger seul(QStringLiteral("Seul"));
    seul.Lire(e.Relire());
    EXPECT_EQ(seul.Nom, "Seul");
    EXPECT_FALSE(seul.LibererValeur);
    EXPECT_EQ(seul.GetValeur(), 7);
}

TEST(Parametres, ParameterTravelsAsClassNameThenValue) {
    Declarer();
    TParametreDuree p(QStringLiteral("Duree"));
    p.SetValeur(TypeDuree(0.0625));
    Tampon t;
    TObjetSerialisable* objet = &p;
    TMethodesObject::Ecrire(objet, *t.f);
    EXPECT_EQ(t.octets.left(19), QByteArray("\x0f\0\0\0TPARAMETREDUREE", 19));
    EXPECT_EQ(t.octets.size(), 19 + 8);

    TObjetSerialisable* lu = nullptr;
    LireObjet(t.Relire(), lu, TContexteLecture(NomsClassesParametres()));
    std::unique_ptr<TObjetSerialisable> garde(lu);
    auto* duree = dynamic_cast<TParametreDuree*>(lu);
    ASSERT_NE(duree, nullptr);
    EXPECT_EQ(duree->GetValeur().Valeur, 0.0625);

    // A class the reading place does not list is refused before anything is created.
    EXPECT_THROW(LireObjet(t.Relire(), lu, TContexteLecture{"TPARAMETREINTEGER"}), EMetaInfo);
}

TEST(Parametres, OwnedObjectValues) {
    Declarer();
    ObjetTest::detruits = 0;
    {
        TParametreObject proprietaire;
        proprietaire.LibererValeur = true;
        auto* premier = new ObjetTest(1);
        proprietaire.SetValeur(premier);
        proprietaire.SetValeur(premier); // the same object again stays alive
        EXPECT_EQ(ObjetTest::detruits, 0);
        proprietaire.SetValeur(new ObjetTest(2));
        EXPECT_EQ(ObjetTest::detruits, 1);

        ObjetTest emprunte(3);
        {
            TParametreObject emprunteur;
            emprunteur.SetValeur(&emprunte);
            emprunteur.SetValeur(nullptr);
        }
        EXPECT_EQ(ObjetTest::detruits, 1);

        // A copy shares the object and never owns it.
        {
            TParametreObject copie;
            copie.Assigner(proprietaire);
            EXPECT_FALSE(copie.LibererValeur);
            EXPECT_EQ(copie.GetValeur(), proprietaire.GetValeur());
        }
        EXPECT_EQ(ObjetTest::detruits, 1);

        // Reading a new object into an owning parameter releases the previous one.
        Tampon t;
        ObjetTest source(9);
        TObjetSerialisable* s = &source;
        TMethodesObject::Ecrire(s, *t.f);
        proprietaire.LireValeur(t.Relire(), TContexteLecture{"TOBJETTESTPARAMETRES"});
        EXPECT_EQ(ObjetTest::detruits, 2);
        ASSERT_NE(proprietaire.GetValeur(), nullptr);
        EXPECT_EQ(static_cast<ObjetTest*>(proprietaire.GetValeur())->valeur, 9);
    }
    EXPECT_EQ(ObjetTest::detruits, 5); // the read object, `source`, `emprunte`
}

TEST(Parametres, KindsDoNotMix) {
    TParametreInteger i;
    TParametreString s;
    EXPECT_THROW(TCustomParametre::Comparer(i, s, nullptr, 0), EConversionParametre);
    EXPECT_THROW(i.Assigner(s), EConversionParametre);
    EXPECT_THROW(i.SetValeurVariant(QStringLiteral("x")), EConversionParametre);
    TParametreInteger j(QStringLiteral("J"));
    j.SetValeur(5);
    i.Assigner(j);
    EXPECT_EQ(i.Nom, "J");
    EXPECT_EQ(i.GetValeur(), 5);
}

} // namespace cas_ParametresTest
