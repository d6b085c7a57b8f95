#include "core/PileAppels.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QtGlobal>
#include <limits>

namespace cas_PileAppelsTest {

const QString CRLF = QStringLiteral("\r\n");
constexpr int LargeurAdresse = 2 + 2 * int(sizeof(quintptr)); // "[" + hex digits + "]"

QString Crochets(quintptr adresse) {
    return u'[' + QStringLiteral("%1").arg(adresse, int(sizeof(quintptr) * 2), 16, QChar(u'0')).toUpper() +
           u']';
}

// A function the test program does not export: no routine can be named for it.
__attribute__((noinline)) int NonExportee(int x) {
    asm volatile("");
    return x * 3 + 1;
}

// Takes the stack from inside a known caller; `retour` is where Prendre returns to. The constructor
// is called from Prendre itself (the object is built in place in the caller's storage).
__attribute__((noinline)) TPileDAppel Prendre(quintptr& retour, int ignorer) {
    retour = reinterpret_cast<quintptr>(__builtin_extract_return_addr(__builtin_return_address(0)));
    return TPileDAppel(ignorer);
}

__attribute__((noinline)) TPileDAppel Recurser(quintptr& retour, int profondeur) {
    if (profondeur == 0) return Prendre(retour, 0);
    TPileDAppel pile = Recurser(retour, profondeur - 1);
    asm volatile("");
    return pile;
}

// The address of a routine the Qt library exports, taken through its loaded module.
quintptr AdresseExportee() {
    return reinterpret_cast<quintptr>(&qVersion);
}

class Anomalie : public ::testing::Test {
protected:
    void TearDown() override { DefinirCrochetsAnomalie({}); }
    void Installer(bool debogueur) {
        TCrochetsAnomalie c;
        c.DebogueurPresent = [debogueur] { return debogueur; };
        c.Demander = [this](const QString& titre, const QString& texte) {
            titres.push_back(titre);
            textes.push_back(texte);
            return reponse;
        };
        c.PointDArret = [this] { ++arrets; };
        DefinirCrochetsAnomalie(std::move(c));
    }
    QStringList titres;
    QStringList textes;
    bool reponse = false;
    int arrets = 0;
};

__attribute__((noinline)) void Signaler(const QString& message, bool echec, int profondeur) {
    SignalerAnomalie(message, echec, profondeur);
    asm volatile("");
}

TEST(PileDAppel, LesAppelsCommencentChezLAppelant) {
    quintptr retour = 0;
    const TPileDAppel sans = Prendre(retour, 0);
    const quintptr retourSans = retour;
    ASSERT_GE(sans.Nombre(), 3);
    // Call 0 is the call of the constructor inside Prendre: Prendre's return address lies elsewhere.
    EXPECT_NE(sans.Appel(0).Adresse, retourSans - 1);
    // Call 1 is the call of Prendre, inside this test: just before the return address.
    EXPECT_EQ(sans.Appel(1).Adresse, retourSans - 1);
    for (int i = 0; i < sans.Nombre(); ++i)
        EXPECT_EQ(sans.Appel(i).Numero, quint32(i + 1));

    // Ignoring one call starts with the call of Prendre, numbered 1.
    const TPileDAppel avec = Prendre(retour, 1);
    EXPECT_EQ(avec.Appel(0).Adresse, retour - 1);
    EXPECT_EQ(avec.Appel(0).Numero, 1u);
    EXPECT_EQ(avec.Nombre(), sans.Nombre() - 1);

    // Ignoring more calls than there are leaves the stack empty.
    const TPileDAppel vide = Prendre(retour, 100000);
    EXPECT_EQ(vide.Nombre(), 0);
    EXPECT_EQ(vide.TexteSimple(0, {}), "");
    EXPECT_EQ(Prendre(retour, std::numeric_limits<int>::max()).Nombre(), 0);
    // A negative count ignores nothing.
    EXPECT_EQ(Prendre(retour, -5).Nombre(), sans.Nombre());
    EXPECT_THROW(sans.Appel(-1), std::out_of_range);
    EXPECT_THROW(sans.Appel(sans.Nombre()), std::out_of_range);
}

TEST(PileDAppel, TexteAppelsSelonLaProfondeur) {
    quintptr retour = 0;
    const TPileDAppel pile = Recurser(retour, 12);
    ASSERT_GE(pile.Nombre(), 14);
    const struct {
        int profondeur;
        int lignes;
    } cas[] = {{3, 3}, {1, 1}, {0, pile.Nombre()}, {-1, pile.Nombre()}, {pile.Nombre() + 5, pile.Nombre()}};
    for (const auto& c : cas) {
        const QString texte = pile.TexteAppels(c.profondeur, QStringLiteral("simple"), QStringLiteral("|"));
        EXPECT_EQ(texte.count(u'|'), c.lignes) << c.profondeur;
        EXPECT_TRUE(texte.endsWith(u'|'));
        // An empty separator ends each line with CR LF.
        EXPECT_EQ(pile.TexteSimple(c.profondeur, {}).count(CRLF), c.lignes) << c.profondeur;
    }
    // Each line is the line of its call's address.
    const QStringList lignes = pile.TexteAppels(3, {}, QStringLiteral("\n")).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lignes.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(lignes[i], TPileDAppel::TexteAppel({}, pile.Appel(i).Adresse));
    // The recursion's calls are all in this program, which exports nothing: address and module.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\[[0-9A-F]+\\]\\{.+\\}$")).match(lignes[1]).hasMatch())
        << lignes[1].toStdString();
}

TEST(PileDAppel, LigneDUneAdresseSansRoutine) {
    const auto adresse = reinterpret_cast<quintptr>(&NonExportee) + 1;
    TypeInfoPosition info;
    info.NomProcedure = QStringLiteral("reste");
    EXPECT_FALSE(InfoPosition(adresse, info));
    // Cleared, but the module is known.
    EXPECT_TRUE(info.NomProcedure.isEmpty());
    EXPECT_NE(info.Source.Module, 0u);
    EXPECT_LE(info.Source.Module, adresse);
    EXPECT_EQ(info.Source.Decalage(adresse), adresse - info.Source.Module);

    const QString module = QFileInfo(info.Source.NomFichier).fileName();
    EXPECT_FALSE(module.isEmpty());
    EXPECT_EQ(TPileDAppel::TexteAppel(QStringLiteral("simple"), adresse), Crochets(adresse));
    EXPECT_EQ(TPileDAppel::TexteAppel({}, adresse),
              Crochets(adresse) + u'{' + module.leftJustified(12) + u'}');

    // An address in no module at all: no module name either.
    EXPECT_FALSE(InfoPosition(1, info));
    EXPECT_EQ(TPileDAppel::TexteAppel(QStringLiteral("simple"), 1), Crochets(1));
    EXPECT_EQ(TPileDAppel::TexteAppel({}, 0), Crochets(0) + QStringLiteral("{            }"));
}

TEST(PileDAppel, LigneDUneRoutineExportee) {
    const quintptr adresse = AdresseExportee() + 2;
    TypeInfoPosition info;
    ASSERT_TRUE(InfoPosition(adresse, info));
    EXPECT_EQ(info.Adresse, adresse);
    EXPECT_EQ(info.NomProcedure, "qVersion");
    EXPECT_EQ(info.DecalageProcedure, 2u);
    EXPECT_EQ(info.Ligne, 0u);
    const QString module = QFileInfo(info.Source.NomFichier).fileName();
    EXPECT_TRUE(module.startsWith("libQt6Core.so")) << module.toStdString();
    EXPECT_EQ(info.NomUnite, "libQt6Core");

    EXPECT_EQ(TPileDAppel::TexteAppel(QStringLiteral("simple"), adresse), "libQt6Core.qVersion");
    EXPECT_EQ(TPileDAppel::TexteAppel({}, adresse),
              Crochets(adresse) + u'{' + module.leftJustified(12) + QStringLiteral("} libQt6Core.qVersion"));

    // C++ routines are named demangled.
    const auto membre = reinterpret_cast<quintptr>(&QCoreApplication::applicationName);
    EXPECT_EQ(TPileDAppel::TexteAppel(QStringLiteral("simple"), membre + 1),
              "libQt6Core.QCoreApplication::applicationName()");
}

TEST(PileDAppel, FormesDesLignes) {
    TypeInfoPosition info;
    info.NomUnite = QStringLiteral("Unite");
    info.NomProcedure = QStringLiteral("TClasse::Methode()");
    info.Source.NomFichier = QStringLiteral("/usr/lib/libmodule.so.1");
    const quintptr a = 0x1234ABCD;
    const QString adr = Crochets(a);
    ASSERT_EQ(adr.size(), LargeurAdresse);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\[0*1234ABCD\\]$")).match(adr).hasMatch());
    const QString module = QStringLiteral("{libmodule.so.1}"); // longer than 12: not cut

    EXPECT_EQ(TPileDAppel::TextePosition({}, a, false, info), adr + module);
    EXPECT_EQ(TPileDAppel::TextePosition("simple", a, false, info), adr);
    // Found without a line.
    EXPECT_EQ(TPileDAppel::TextePosition({}, a, true, info), adr + module + " Unite.TClasse::Methode()");
    EXPECT_EQ(TPileDAppel::TextePosition("simple", a, true, info), "Unite.TClasse::Methode()");
    // Found with a line.
    info.Ligne = 42;
    info.NomSource = QStringLiteral("Unite.cpp");
    EXPECT_EQ(TPileDAppel::TextePosition({}, a, true, info),
              adr + module + " Unite.TClasse::Methode() (Line 42, \"Unite.cpp\")");
    EXPECT_EQ(TPileDAppel::TextePosition("simple", a, true, info), "Unite.TClasse::Methode() (ligne 42)");
    // Without a unit name, the address and the routine whatever the mode.
    info.Ligne = 0;
    info.NomUnite.clear();
    info.Source.NomFichier = QStringLiteral("court");
    EXPECT_EQ(TPileDAppel::TextePosition({}, a, true, info), adr + "{court       } TClasse::Methode()");
    EXPECT_EQ(TPileDAppel::TextePosition("simple", a, true, info), adr + " TClasse::Methode()");
}

TEST_F(Anomalie, RienSansEchecNiDebogueur) {
    Installer(true);
    Signaler(QStringLiteral("tout va bien"), false, 5);
    Installer(false);
    reponse = true;
    Signaler(QStringLiteral("échec sans débogueur"), true, 5);
    EXPECT_TRUE(textes.isEmpty());
    EXPECT_EQ(arrets, 0);
}

TEST_F(Anomalie, BoiteDEBUGEtPointDArret) {
    Installer(true);
    reponse = false; // Cancel: goes on
    Signaler(QStringLiteral("Index hors limites"), true, 2);
    ASSERT_EQ(textes.size(), 1);
    EXPECT_EQ(titres[0], "DEBUG");
    EXPECT_EQ(arrets, 0);
    const QString& texte = textes[0];
    const QString debut = QStringLiteral("Index hors limites") + CRLF + CRLF;
    const QString fin =
        CRLF + CRLF +
        QString::fromUtf8("Cliquez sur OK pour mettre un point d'arrêt ou Annuler pour continuer.");
    ASSERT_TRUE(texte.startsWith(debut));
    ASSERT_TRUE(texte.endsWith(fin));
    // Two calls of the caller's stack, each followed by CR LF; the first lies in Signaler (this
    // program exports nothing: its address only).
    const QString appels = texte.mid(debut.size(), texte.size() - debut.size() - fin.size());
    const QStringList lignes = appels.split(CRLF);
    ASSERT_EQ(lignes.size(), 3);
    EXPECT_TRUE(lignes[2].isEmpty());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\[[0-9A-F]+\\]$")).match(lignes[0]).hasMatch())
        << lignes[0].toStdString();

    reponse = true; // OK: stops
    Signaler(QStringLiteral("encore"), true, 0);
    EXPECT_EQ(textes.size(), 2);
    EXPECT_EQ(arrets, 1);
}

} // namespace cas_PileAppelsTest
