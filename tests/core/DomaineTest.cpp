#include "core/Domaine.h"

#include "core/Dictionnaire.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QTemporaryDir>
#include <climits>
#include <cstring>
#include <gtest/gtest.h>
#include <initializer_list>
#include <stdexcept>
#include <vector>

namespace cas_DomaineTest {

TDomaine Semaines(std::initializer_list<int> semaines) {
    TDomaine d{};
    for (int s : semaines)
        TDomaine::Inclure(d, s);
    return d;
}

TDomaine Intervalle(int debut, int fin) {
    TDomaine d{};
    for (int s = debut; s <= fin; ++s)
        TDomaine::Inclure(d, s);
    return d;
}

quint64 Entier(const TDomaine& d) {
    return TMethodesDomaine::DomaineVersEntier(d);
}

std::vector<quint8> Octets(const TDomaine& d) {
    return {d.Octets, d.Octets + 8};
}

// ---------------------------------------------------------------------------------------------
// Layout and bit order

TEST(DomaineOctets, BitNIsWeekNInLittleEndianOrder) {
    EXPECT_EQ(Octets(MasqueDomaine), (std::vector<quint8>{0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x1F, 0x00}));
    EXPECT_EQ(Entier(MasqueDomaine), 0x001FFFFFFFFFFFFEull);

    EXPECT_EQ(Octets(Semaines({0})), (std::vector<quint8>{0x01, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Octets(Semaines({9})), (std::vector<quint8>{0, 0x02, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Octets(Semaines({52})), (std::vector<quint8>{0, 0, 0, 0, 0, 0, 0x10, 0}));
    EXPECT_EQ(Octets(Semaines({55})), (std::vector<quint8>{0, 0, 0, 0, 0, 0, 0x80, 0}));
    // Weeks beyond 55 do not exist: the 8th byte stays zero.
    EXPECT_EQ(Octets(Semaines({56, 63, 64, -1})), std::vector<quint8>(8, 0));
}

TEST(DomaineOctets, IntegerFormRoundTrips) {
    TDomaine d{};
    TMethodesDomaine::EntierVersDomaine(0x0011223344556677ull, d);
    EXPECT_EQ(Octets(d), (std::vector<quint8>{0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11, 0x00}));
    EXPECT_EQ(Entier(d), 0x0011223344556677ull);
}

TEST(DomaineOctets, ImplicitWidensSevenBytes) {
    const TDomaine d = TDomaine::Implicit({0x03, 0, 0, 0, 0, 0, 0x90});
    EXPECT_EQ(Octets(d), (std::vector<quint8>{0x03, 0, 0, 0, 0, 0, 0x90, 0}));
    EXPECT_TRUE(TDomaine::Contient(0, d));
    EXPECT_TRUE(TDomaine::Contient(1, d));
    EXPECT_TRUE(TDomaine::Contient(52, d));
    EXPECT_TRUE(TDomaine::Contient(55, d));
}

TEST(DomaineOctets, CopierCopiesSevenBytes) {
    TDomaine destination{};
    destination.Octets[7] = 0xAB;
    TDomaine::Copier(Semaines({0, 5, 55}), destination);
    EXPECT_EQ(Octets(destination), (std::vector<quint8>{0x21, 0, 0, 0, 0, 0, 0x80, 0xAB}));
}

// ---------------------------------------------------------------------------------------------
// Set operations

TEST(DomaineOperations, ContientCoversWeeksZeroTo55Only) {
    const TDomaine d = Semaines({0, 1, 52, 53, 55});
    const struct {
        int n;
        bool attendu;
    } cas[] = {{-1, false}, {0, true},   {1, true},  {2, false},  {52, true},
               {53, true},  {54, false}, {55, true}, {56, false}, {1000, false}};
    for (const auto& c : cas)
        EXPECT_EQ(TDomaine::Contient(c.n, d), c.attendu) << c.n;
    // No week above 55 is ever seen, even with every bit set.
    TDomaine plein{};
    TMethodesDomaine::EntierVersDomaine(~quint64(0), plein);
    EXPECT_FALSE(TDomaine::Contient(56, plein));
    EXPECT_FALSE(TDomaine::Contient(63, plein));
}

TEST(DomaineOperations, EgauxLooksAtWeeks1To52Only) {
    EXPECT_TRUE(TDomaine::Egaux(Semaines({1, 52}), Semaines({0, 1, 52, 53, 54, 55})));
    EXPECT_FALSE(TDomaine::Differents(Semaines({1, 52}), Semaines({0, 1, 52, 53, 54, 55})));
    EXPECT_TRUE(TDomaine::Egaux(TDomaine{}, Semaines({0, 53})));
    EXPECT_FALSE(TDomaine::Egaux(Semaines({1}), Semaines({2})));
    EXPECT_TRUE(TDomaine::Differents(Semaines({52}), TDomaine{}));
    EXPECT_TRUE(TDomaine::Differents(Semaines({1}), TDomaine{}));
    EXPECT_TRUE(Semaines({3, 53}) == Semaines({3}));
}

TEST(DomaineOperations, IntersectionIsMasked) {
    TDomaine c{};
    TDomaine::Intersection(Semaines({0, 1, 2, 52, 53, 55}), Semaines({0, 2, 52, 53, 55}), c);
    EXPECT_EQ(Entier(c), Entier(Semaines({2, 52})));
    TDomaine::Intersection(Semaines({1}), Semaines({2}), c);
    EXPECT_EQ(Entier(c), 0u);
}

TEST(DomaineOperations, InclureAddsAnyWeekUpTo55) {
    TDomaine d{};
    for (int n : {0, 53, 54, 55})
        TDomaine::Inclure(d, n);
    EXPECT_EQ(Entier(d), (quint64(1) << 0) | (quint64(7) << 53));
}

TEST(DomaineOperations, InclureIntervalleAddsThenMasks) {
    const struct {
        TDomaine depart;
        int debut;
        int fin;
        TDomaine attendu;
    } cas[] = {
        {Semaines({4}), 3, 1, Semaines({4})},         // reversed: nothing
        {Semaines({0, 53}), 5, 4, Semaines({0, 53})}, // nothing, not even masking
        {TDomaine{}, 1, 3, Semaines({1, 2, 3})},
        {TDomaine{}, 7, 7, Semaines({7})},
        {TDomaine{}, 0, 60, MasqueDomaine}, // ends clipped to 1..52
        {TDomaine{}, -5, 2, Semaines({1, 2})},
        {TDomaine{}, 53, 55, TDomaine{}},
        {Semaines({0, 10, 53, 55}), 20, 21, Semaines({10, 20, 21})}, // earlier 0 and 53..55 dropped
        {TDomaine{}, 50, 1000, Intervalle(50, 52)},
    };
    for (const auto& c : cas) {
        TDomaine d = c.depart;
        TDomaine::InclureIntervalle(d, c.debut, c.fin);
        EXPECT_EQ(Entier(d), Entier(c.attendu)) << c.debut << ".." << c.fin;
    }
}

TEST(DomaineOperations, CountsAndBounds) {
    const struct {
        TDomaine d;
        int nombre;
        int premiere;
        int derniere;
    } cas[] = {
        {TDomaine{}, 0, 0, 0},
        {Semaines({0}), 0, 0, 0},
        {Semaines({1}), 1, 1, 1},
        {Semaines({52}), 1, 52, 52},
        {Semaines({0, 5, 9, 52}), 3, 5, 52},
        {Semaines({53, 55}), 2, 53, 0}, // counted and found first, but not a last week
        {Semaines({4, 54}), 2, 4, 4},
        {MasqueDomaine, 52, 1, 52},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(TDomaine::NombreSemaines(c.d), c.nombre) << TDomaine::EnTexte(c.d).toStdString();
        EXPECT_EQ(TDomaine::PremiereSemaine(c.d), c.premiere) << TDomaine::EnTexte(c.d).toStdString();
        EXPECT_EQ(TDomaine::DerniereSemaine(c.d), c.derniere) << TDomaine::EnTexte(c.d).toStdString();
    }
}

// ---------------------------------------------------------------------------------------------
// Texts

TEST(DomaineTexte, EnTexte) {
    const struct {
        TDomaine d;
        const char* attendu;
    } cas[] = {
        {TDomaine{}, "[]"},
        {Semaines({1, 2, 3, 5}), "[1..3,5]"},
        {Semaines({52}), "[52]"},
        {MasqueDomaine, "[1..52]"},
        {Semaines({1, 2}), "[1..2]"},
        {Semaines({1, 3, 5}), "[1,3,5]"},
        {Semaines({0, 53, 54, 55}), "[]"},
        {Semaines({50, 51, 52, 53}), "[50..52]"},
        {Semaines({1, 10, 11, 12, 30, 51, 52}), "[1,10..12,30,51..52]"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(TDomaine::EnTexte(c.d), QString::fromLatin1(c.attendu));
}

TEST(DomaineTexte, DepuisTexte) {
    const struct {
        const char* texte;
        bool ok;
        const char* lu; // the weeks left in the domain, as text
    } cas[] = {
        {"[]", true, "[]"},         {"[1..3,5]", true, "[1..3,5]"},
        {"[52]", true, "[52]"},     {"[1..52]", true, "[1..52]"},
        {"[3..1]", true, "[]"},     {"[5,1..2]", true, "[1..2,5]"},
        {"[ 5]", true, "[5]"},      {"1,2", false, "[]"},
        {"", false, "[]"},          {"[", false, "[]"},
        {"]", false, "[]"},         {"[1", false, "[]"},
        {"1]", false, "[]"},        {"[1,60]", false, "[1]"},
        {"[0]", false, "[]"},       {"[53]", false, "[]"},
        {"[1..53]", false, "[]"},   {"[2,1..53]", false, "[2]"},
        {"[a]", false, "[]"},       {"[5 ]", false, "[]"},
        {"[1,]", false, "[1]"},     {"[,1]", false, "[]"},
        {"[1..2..3]", false, "[]"}, {"[..3]", false, "[]"},
        {"[-1]", false, "[]"},      {"[99999999999999999999]", false, "[]"},
    };
    for (const auto& c : cas) {
        TDomaine d = Semaines({7, 0, 53}); // emptied first, whatever the answer
        EXPECT_EQ(TDomaine::DepuisTexte(d, QString::fromLatin1(c.texte)), c.ok) << c.texte;
        EXPECT_EQ(Entier(d), Entier(d) & Entier(MasqueDomaine)) << c.texte;
        EXPECT_EQ(TDomaine::EnTexte(d), QString::fromLatin1(c.lu)) << c.texte;
    }
}

TEST(DomaineTexte, TextRoundTripsForAnyValidDomain) {
    quint64 graine = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 200; ++i) {
        graine ^= graine << 13;
        graine ^= graine >> 7;
        graine ^= graine << 17;
        TDomaine d{};
        TMethodesDomaine::EntierVersDomaine(graine & 0x001FFFFFFFFFFFFEull, d);
        TDomaine relu{};
        ASSERT_TRUE(TDomaine::DepuisTexte(relu, TDomaine::EnTexte(d)));
        EXPECT_EQ(Entier(relu), Entier(d)) << TDomaine::EnTexte(d).toStdString();
    }
}

TEST(DomaineTexte, EstNumeroSemaineValide) {
    const struct {
        const char* texte;
        bool ok;
        int n;
    } cas[] = {{"1", true, 1},  {"52", true, 52}, {"07", true, 7},   {"+3", true, 3},
               {" 4", true, 4}, {"0", false, 0},  {"53", false, 53}, {"-2", false, -2}};
    for (const auto& c : cas) {
        int n = -99;
        EXPECT_EQ(TDomaine::EstNumeroSemaineValide(QString::fromLatin1(c.texte), n), c.ok) << c.texte;
        EXPECT_EQ(n, c.n) << c.texte;
    }
    for (const char* texte : {"", "a", "1a", "4 ", "1.5", "--1", "+", "$10", "99999999999"}) {
        int n = -99;
        EXPECT_FALSE(TDomaine::EstNumeroSemaineValide(QString::fromLatin1(texte), n)) << texte;
    }
}

// ---------------------------------------------------------------------------------------------
// Per-week vectors

TEST(VecteurSemaine, StartsAtZeroAndChecksWeeks) {
    TVecteurSemaineInteger v;
    for (int w = 1; w <= 52; ++w)
        EXPECT_EQ(v.Valeur(w), 0);
    EXPECT_THROW(v.Valeur(0), std::out_of_range);
    EXPECT_THROW(v.Valeur(53), std::out_of_range);
    EXPECT_THROW(v.AjouterASemaine(0, 1), std::out_of_range);
    EXPECT_THROW(v.AjouterASemaine(53, 1), std::out_of_range);
}

TEST(VecteurSemaine, OperationCodes) {
    const struct {
        int operation;
        qint32 attendu;
    } cas[] = {{0, 13}, {1, 7}, {2, 30}, {3, 3}, {4, 10}, {5, 10}, {-1, 10}};
    const TDomaine d = Semaines({0, 2, 52, 53});
    for (const auto& c : cas) {
        TVecteurSemaineInteger v;
        v.AffecterValeur(MasqueDomaine, 10);
        v.OperationValeur(c.operation, 3, d);
        EXPECT_EQ(v.Valeur(2), c.attendu) << c.operation;
        EXPECT_EQ(v.Valeur(52), c.attendu) << c.operation;
        EXPECT_EQ(v.Valeur(1), 10) << c.operation;
        EXPECT_EQ(v.Valeur(51), 10) << c.operation;
    }
}

TEST(VecteurSemaine, OperationValeurDepuisStartsAtTheWeek) {
    TVecteurSemaineInteger v;
    v.OperationValeurDepuis(0, 5, Semaines({3, 10, 11, 52}), 10);
    EXPECT_EQ(v.Valeur(3), 0);
    EXPECT_EQ(v.Valeur(10), 5);
    EXPECT_EQ(v.Valeur(11), 5);
    EXPECT_EQ(v.Valeur(52), 5);
    v.OperationValeurDepuis(0, 1, MasqueDomaine, -4); // from week 1
    EXPECT_EQ(v.Valeur(1), 1);
}

TEST(VecteurSemaine, OperationVecteurDepuis) {
    const std::vector<qint32> source{1, 2, 3, 4, 5};
    const struct {
        int n;
        int semaine;
        TDomaine d;
        int reponse;
        std::vector<std::pair<int, qint32>> valeurs;
    } cas[] = {
        {4, 1, MasqueDomaine, 6, {{1, 1}, {2, 2}, {5, 5}, {6, 0}}},
        {2, 10, MasqueDomaine, 13, {{10, 1}, {11, 2}, {12, 3}, {13, 0}}},
        {4, 10, Semaines({11, 13}), 15, {{10, 0}, {11, 2}, {12, 0}, {13, 4}, {14, 0}}},
        {4, 50, MasqueDomaine, 53, {{50, 1}, {51, 2}, {52, 3}}}, // stops after week 52
        {4, 53, MasqueDomaine, 53, {{52, 0}}},                   // nothing done
        {9, 20, MasqueDomaine, 25, {{24, 5}, {25, 0}}},          // bounded by the source
        {-1, 7, MasqueDomaine, 7, {{7, 0}}},
        {4, -1, MasqueDomaine, 4, {{1, 3}, {2, 4}, {3, 5}}}, // weeks before 1 passed over
    };
    for (const auto& c : cas) {
        TVecteurSemaineInteger v;
        EXPECT_EQ(v.OperationVecteurDepuis(0, source, c.n, c.d, c.semaine), c.reponse) << c.semaine;
        for (const auto& [w, x] : c.valeurs)
            EXPECT_EQ(v.Valeur(w), x) << c.semaine << " week " << w;
    }
    TVecteurSemaineInteger v;
    v.AffecterValeur(MasqueDomaine, 10);
    EXPECT_EQ(v.OperationVecteur(1, source, 1, MasqueDomaine), 3);
    EXPECT_EQ(v.Valeur(1), 9);
    EXPECT_EQ(v.Valeur(2), 8);
    EXPECT_EQ(v.Valeur(3), 10);
}

TEST(VecteurSemaine, ArithmeticHelpers) {
    TVecteurSemaineInteger v;
    v.Ajouter(Semaines({1, 2, 3}), 4);
    v.Soustraire(Semaines({3, 4}), 1);
    v.AjouterASemaine(4, 10);
    v.Multiplier(2);
    EXPECT_EQ(v.Valeur(1), 8);
    EXPECT_EQ(v.Valeur(3), 6);
    EXPECT_EQ(v.Valeur(4), 18);
    EXPECT_EQ(v.Valeur(5), 0);

    TVecteurSemaineInteger w;
    w.AffecterValeur(Semaines({1, 5}), 7);
    v.AjouterVecteur(w);
    EXPECT_EQ(v.Valeur(1), 15);
    EXPECT_EQ(v.Valeur(5), 7);
    v.RAZ();
    for (int s = 1; s <= 52; ++s)
        EXPECT_EQ(v.Valeur(s), 0);
}

TEST(VecteurSemaine, WrapsAroundOn32Bits) {
    TVecteurSemaineInteger v;
    v.AffecterValeur(Semaines({1}), INT_MAX);
    v.Ajouter(Semaines({1}), 1);
    EXPECT_EQ(v.Valeur(1), INT_MIN);
    v.Multiplier(2);
    EXPECT_EQ(v.Valeur(1), 0);

    TVecteurSemaineCardinal c;
    c.Soustraire(Semaines({2}), 1);
    EXPECT_EQ(c.Valeur(2), 0xFFFFFFFFu);
}

TEST(VecteurSemaine, MaximumAndThresholds) {
    TVecteurSemaineInteger v;
    v.AffecterValeur(MasqueDomaine, -5);
    v.AffecterValeur(Semaines({3}), 4);
    v.AffecterValeur(Semaines({7}), 9);
    EXPECT_EQ(v.Maximum(MasqueDomaine), 9);
    EXPECT_EQ(v.Maximum(Semaines({1, 3})), 4);
    EXPECT_EQ(v.Maximum(Semaines({1, 2})), -5);
    EXPECT_EQ(v.Maximum(TDomaine{}), -2147483648LL);
    EXPECT_EQ(v.Maximum(Semaines({0, 53})), -2147483648LL);
    EXPECT_EQ(TVecteurSemaineCardinal().Maximum(TDomaine{}), 0u);

    TDomaine d = Semaines({0, 20, 53});
    v.SemainesAuDessusDe(0, d);
    EXPECT_EQ(TDomaine::EnTexte(d), QStringLiteral("[3,7]"));
    EXPECT_EQ(Entier(d), Entier(Semaines({3, 7})));
    v.SemainesAuDessousDe(4, d);
    EXPECT_EQ(TDomaine::NombreSemaines(d), 50);
    EXPECT_FALSE(TDomaine::Contient(7, d));
    EXPECT_FALSE(TDomaine::Contient(3, d));
    EXPECT_TRUE(TDomaine::Contient(52, d));

    TVecteurSemaineInteger seuils;
    seuils.AffecterValeur(MasqueDomaine, 4);
    v.SemainesAuDessusDeVecteur(seuils, d);
    EXPECT_EQ(TDomaine::EnTexte(d), QStringLiteral("[7]"));
}

TEST(ListeVecteursSemaine, EachVectorTakesTheOperation) {
    TListeVecteursSemaineInteger l(3);
    EXPECT_EQ(l.Nombre(), 3);
    EXPECT_THROW(l.Vecteur(3), std::out_of_range);
    EXPECT_THROW(l.Vecteur(-1), std::out_of_range);
    l.Vecteur(0).AffecterValeur(MasqueDomaine, 1);
    l.Vecteur(2).AffecterValeur(MasqueDomaine, 3);

    TListeVecteursSemaineInteger autre(2);
    autre.Vecteur(0).AffecterValeur(Semaines({1}), 10);
    autre.Vecteur(1).AffecterValeur(Semaines({1}), 20);
    l.AjouterListe(autre); // vector 2 has no partner and stays
    EXPECT_EQ(l.Vecteur(0).Valeur(1), 11);
    EXPECT_EQ(l.Vecteur(1).Valeur(1), 20);
    EXPECT_EQ(l.Vecteur(2).Valeur(1), 3);

    l.Soustraire(Semaines({1}), 1);
    l.Multiplier(3);
    EXPECT_EQ(l.Vecteur(0).Valeur(1), 30);
    EXPECT_EQ(l.Vecteur(1).Valeur(1), 57);
    EXPECT_EQ(l.Vecteur(2).Valeur(2), 9);
    l.RAZ();
    EXPECT_EQ(l.Vecteur(2).Maximum(MasqueDomaine), 0);

    TVecteursSemaineCardinal vide(-2);
    EXPECT_EQ(vide.Nombre(), 0);
}

// ---------------------------------------------------------------------------------------------
// Texts of domains as dates and month sets

class MethodesDomaine : public ::testing::Test {
protected:
    void SetUp() override {
        precedente_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    }
    void TearDown() override {
        QLocale::setDefault(precedente_);
        TMethodesDomaine::DefinirTraduction({});
    }
    const QDate rentree2018{2018, 9, 3}; // a Monday
    const QDate rentree2025{2025, 9, 1}; // a Monday

private:
    QLocale precedente_;
};

TEST_F(MethodesDomaine, LireDescriptionDate) {
    const struct {
        const char* description;
        TDescriptionDate attendu;
    } cas[] = {
        {"jjjj d mmmm yyyy", {4, 1, 4, 4, false}},
        {"dd mm fyy", {0, 2, 2, 0, true}},
        {" d mmmm", {0, 1, 4, 0, false}},
        {"dd  mm  yy", {0, 2, 2, 2, false}},
        {"ddmmyyyy", {0, 2, 2, 4, false}},
        {"mmmm", {0, 0, 4, 0, false}},
        {"", {0, 0, 0, 0, false}},
    };
    for (const auto& c : cas) {
        const TDescriptionDate r = TMethodesDomaine::LireDescriptionDate(QString::fromLatin1(c.description));
        EXPECT_EQ(r.LargeurJourSemaine, c.attendu.LargeurJourSemaine) << c.description;
        EXPECT_EQ(r.LargeurJour, c.attendu.LargeurJour) << c.description;
        EXPECT_EQ(r.LargeurMois, c.attendu.LargeurMois) << c.description;
        EXPECT_EQ(r.LargeurAnnee, c.attendu.LargeurAnnee) << c.description;
        EXPECT_EQ(r.AnneeSiDifferente, c.attendu.AnneeSiDifferente) << c.description;
    }
}

TEST_F(MethodesDomaine, TexteDate) {
    const QDate date(2025, 9, 10); // a Wednesday
    const struct {
        TDescriptionDate d;
        const char* attendu;
    } cas[] = {
        {{0, 2, 2, 0, false}, "10/09"},
        {{0, 2, 2, 4, false}, "10/09/2025"},
        {{0, 1, 2, 2, false}, "10/09/25"},
        {{0, 1, 4, 2, false}, "10 septembre 25"},
        {{4, 1, 4, 4, false}, "mercredi 10 septembre 2025"},
        {{3, 1, 3, 0, false}, "mer. 10 sept."},
        {{0, 1, 0, 0, false}, "10"},
        {{0, 0, 4, 4, false}, "septembre 2025"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(TMethodesDomaine::TexteDate(c.d, date), QString::fromUtf8(c.attendu)) << c.attendu;
}

TEST_F(MethodesDomaine, TexteJourDomaine) {
    const TDomaine d = Semaines({0, 2, 5});
    const struct {
        int jour;
        const char* format;
        const char* attendu;
    } cas[] = {
        {2, "le jjjj d mmmm", "le mercredi 10 septembre"},
        {2, "  LE JJJJ D MMMM  ", "le mercredi 10 septembre"},
        {0, "d mmmm", "8 septembre"},
        {4, "dd mm yyyy", "12/09/2025"},
        {6, "jjjj d mmmm", "dimanche 14 septembre"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(TMethodesDomaine::TexteJourDomaine(d, c.jour, QString::fromLatin1(c.format), rentree2025),
                  QString::fromUtf8(c.attendu))
            << c.format;
    EXPECT_EQ(TMethodesDomaine::TexteJourDomaine(TDomaine{}, 0, QStringLiteral("d mmmm"), rentree2025), "?");
    EXPECT_EQ(TMethodesDomaine::TexteJourDomaine(Semaines({0, 53}), 0, QStringLiteral("d mmmm"), rentree2025),
              "?");
}

TEST_F(MethodesDomaine, TexteIntervalleDomaine) {
    const struct {
        TDomaine d;
        int premier;
        int dernier;
        const char* format;
        const char* attendu;
    } cas[] = {
        {Intervalle(1, 3), 0, 4, "duau d mmmm", "du 3 au 21 septembre"},
        {Semaines({1}), 0, 0, "duau d mmmm", "le 3 septembre"},
        {Semaines({1}), 0, 4, "duau d mmmm", "du 3 au 7 septembre"},
        {Semaines({1, 5}), 0, 4, "duau d mmmm", "du 3 septembre au 5 octobre"},
        {Intervalle(1, 3), 0, 4, "duau d mmmm yyyy", "du 3 au 21 septembre 2018"},
        {Semaines({1, 5}), 0, 4, "duau d mmmm yyyy", "du 3 septembre au 5 octobre 2018"},
        {Semaines({1, 5}), 0, 4, "duau dd mm yyyy", "du 03/09/2018 au 05/10/2018"},
        {Intervalle(15, 19), 0, 4, "duau d mmmm yyyy", "du 10 décembre 2018 au 11 janvier 2019"},
        {Intervalle(15, 19), 0, 4, "duau d mmmm fyy", "du 10 décembre 18 au 11 janvier 19"},
        {Semaines({1, 5}), 0, 4, "duau d mmmm fyy", "du 3 septembre au 5 octobre"},
        {Semaines({1, 5}), 0, 4, "entrele d mmmm", "entre le 3 septembre et le 5 octobre"},
        {Semaines({2}), 3, 3, "entrele d mmmm", "le 13 septembre"},
        {Semaines({1, 5}), 0, 4, "tiret dd mm", "03/09 - 05/10"},
        {Intervalle(1, 3), 0, 4, "tiret d mmmm yyyy", "3 septembre 2018 - 21 septembre 2018"},
        {Semaines({2}), 1, 1, "tiret dd mm", "11/09"},
        {Intervalle(1, 3), 0, 4, "au d mmmm", "3 au 21 septembre"},
        {Semaines({2}), 1, 1, "au d mmmm", "11 septembre"},
        {Semaines({1, 5}), 0, 4, "d mmmm", "3 septembre5 octobre"},
        {Semaines({0, 2, 53}), 0, 6, "DUAU d mmmm", "du 10 au 16 septembre"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(TMethodesDomaine::TexteIntervalleDomaine(c.d, c.premier, QString::fromLatin1(c.format),
                                                           c.dernier, rentree2018),
                  QString::fromUtf8(c.attendu))
            << c.format << " / " << c.attendu;
    EXPECT_EQ(TMethodesDomaine::TexteIntervalleDomaine(TDomaine{}, 0, QStringLiteral("duau d mmmm"), 4,
                                                       rentree2018),
              "?");
}

TEST_F(MethodesDomaine, ConnectorsGoThroughTheTranslation) {
    TMethodesDomaine::DefinirTraduction([](const QString& texte) {
        if (texte == "du") return QStringLiteral("from");
        if (texte == "au") return QStringLiteral("to");
        if (texte == "le") return QStringLiteral("on");
        return texte;
    });
    EXPECT_EQ(TMethodesDomaine::TexteIntervalleDomaine(Intervalle(1, 3), 0, QStringLiteral("duau d mmmm"), 4,
                                                       rentree2018),
              "from 3 to 21 septembre");
    EXPECT_EQ(TMethodesDomaine::TexteJourDomaine(Semaines({1}), 0, QStringLiteral("le d mmmm"), rentree2018),
              "on 3 septembre");
}

TEST_F(MethodesDomaine, ConnectorsComeFromTheLanguagePack) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString pack = QDir(dossier.path()).filePath(QStringLiteral("en.lng"));
    {
        QFile f(pack);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<chaine cle=\"du\">from</chaine><chaine cle=\"au\">to</chaine>");
    }
    FinaliserDictionnaire();
    TChangementDeLangue::DefinirDossierLangues(dossier.path());
    TChangementDeLangue::Reinitialiser();
    // Without a pack the French words are used.
    EXPECT_EQ(TMethodesDomaine::TexteIntervalleDomaine(Intervalle(1, 3), 0, QStringLiteral("duau d mmmm"), 4,
                                                       rentree2018),
              "du 3 au 21 septembre");
    ASSERT_TRUE(TChangementDeLangue::ChangerLangue(pack));
    EXPECT_EQ(TMethodesDomaine::TexteIntervalleDomaine(Intervalle(1, 3), 0, QStringLiteral("duau d mmmm"), 4,
                                                       rentree2018),
              "from 3 to 21 septembre");
    // A word the pack lacks stays French.
    EXPECT_EQ(TMethodesDomaine::TexteJourDomaine(Semaines({1}), 0, QStringLiteral("le d mmmm"), rentree2018),
              "le 3 septembre");
    FinaliserDictionnaire();
    TChangementDeLangue::Reinitialiser();
    TChangementDeLangue::DefinirDossierLangues({});
}

TEST_F(MethodesDomaine, DomaineDesMois) {
    const struct {
        TEnsembleMois mois;
        const char* attendu;
    } cas[] = {
        {0, "[]"},
        {1u << 1, "[1..5]"}, // September 2025
        {1u << 2, "[5..9]"}, // October
        {(1u << 1) | (1u << 3), "[1..5,9..13]"},
        {1u << 12, "[48..52]"},         // August 2026
        {1u << 13, "[]"},               // September 2026: after week 52
        {(1u << 0) | (1u << 14), "[]"}, // not months of the year
    };
    for (const auto& c : cas) {
        TDomaine d = Semaines({0, 20, 53});
        TMethodesDomaine::DomaineDesMois(c.mois, d, rentree2025);
        EXPECT_EQ(TDomaine::EnTexte(d), QString::fromLatin1(c.attendu)) << c.mois;
        EXPECT_EQ(Entier(d) & ~Entier(MasqueDomaine), 0u);
    }
}

TEST_F(MethodesDomaine, MoisComplets) {
    const struct {
        TDomaine d;
        bool parSemaines;
        TEnsembleMois attendu;
    } cas[] = {
        {TDomaine{}, false, 0},
        {TDomaine{}, true, 0},
        {Semaines({0, 53}), false, 0},
        {Intervalle(1, 5), false, 1u << 1},
        {Intervalle(1, 4), false, 0},      // straddling week 5 is also September's
        {Intervalle(1, 4), true, 1u << 1}, // week 5 belongs to October alone
        {Intervalle(1, 9), false, (1u << 1) | (1u << 2)},
        {Intervalle(5, 9), true, 1u << 2},
        {Intervalle(5, 9), false, 1u << 2},
        {MasqueDomaine, false, 0x1FFE}, // months 1 to 12; month 13 has no week
        {MasqueDomaine, true, 0x1FFE},
    };
    for (const auto& c : cas)
        EXPECT_EQ(TMethodesDomaine::MoisComplets(c.d, c.parSemaines, rentree2025), c.attendu)
            << TDomaine::EnTexte(c.d).toStdString() << " " << c.parSemaines;
}

TEST_F(MethodesDomaine, MonthSetRoundTrip) {
    for (int m = 1; m <= 12; ++m) {
        TDomaine d{};
        TMethodesDomaine::DomaineDesMois(TEnsembleMois(1u << m), d, rentree2025);
        EXPECT_TRUE(TMethodesDomaine::MoisComplets(d, false, rentree2025) & (1u << m)) << m;
    }
}

} // namespace cas_DomaineTest
