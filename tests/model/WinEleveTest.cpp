#include "model/eleves/WinEleve.h"

#include "BaseElevesTest.h"
#include "BaseReferentielsTest.h"

#include "core/Exception.h"
#include "database/FusionBase.h"
#include "model/ecole/WinDivisionGEP.h"

#include <QtCore/QStringList>
#include <algorithm>
#include <bit>
#include <cstring>
#include <gtest/gtest.h>
#include <random>

namespace cas_WinEleveTest {

using namespace testeleves;

QByteArray Section(TNetXi& t) {
    TBinaryFormatter f;
    try {
        t.Ecrire(f);
    } catch (const ExceptionZef&) {
        // The conversion errors stay in the table's report.
    }
    return static_cast<QBuffer*>(f.GetFlux())->data();
}

// Reads a section; the conversion texts of the records, one line each.
QString Lire(TNetXi& t, const QByteArray& section) {
    try {
        LireSectionTest(t, section);
    } catch (const ExceptionZef&) {
    }
    QStringList details;
    for (const TArticleSignale& s : t.DernierBilan().Signales)
        details << s.Detail;
    return details.join(QLatin1Char('\n'));
}

QString Verifier(TNetXi& t) {
    TOptionsVerification o(OV_Globale, OptionsVerificationParDefaut);
    const IResultat r = t.VerifierDonnee(&o);
    return r ? r->GetMessage() : QString();
}

class EleveTest : public ::testing::Test {
protected:
    void SetUp() override { InstallerServices(); }
    void TearDown() override {
        ReinitialiserServicesTablesRessources();
        DetruireTraductions();
    }
    BaseEleves b;
    TNetEleve& eleves = b.eleves;
};

// ---- Record, file record, indexes ----

TEST_F(EleveTest, NewRecordTakesTheDefaultsOfTheBase) {
    TArticleEleve a;
    eleves.InitialiserArticleEleve(a);
    EXPECT_EQ(a.IdPrv, -1);
    for (const TAnneeEleve& y : a.Annees) {
        EXPECT_EQ(y.Regime, 1u);
        EXPECT_EQ(y.RegimeSortie, 1u);
        EXPECT_EQ(y.MEF + y.StatutEleve, 0u);
    }
    EXPECT_EQ(a.NumeroDefautEtablissement, 1u);
    EXPECT_EQ(a.VilleNaissance + a.PaysNat + a.PaysNaissance + a.EleveGEP + a.Ville + a.Pays + a.Provenance +
                  a.MotifSortie,
              0u);
    EXPECT_EQ(eleves.TailleArticle(), 938u);
    EXPECT_EQ(TNetEleve::TailleArticlesEleve(3), 3 * sizeof(TArticleEleve));
}

TEST_F(EleveTest, SurnameFirstNameAndBirthDateAreUniqueIgnoringCase) {
    ASSERT_NE(b.Creer(QStringLiteral("Martin"), QStringLiteral("Léa"), 40000), 0u);
    const struct {
        const char* nom;
        const char* prenom;
        double date;
        bool accepte;
    } cas[] = {
        {"Martin", "Léa", 40000, false}, {"MARTIN", "léa", 40000, false}, {"Martin", "Léa", 40001, true},
        {"Martin", "Lea", 40000, true},  {"Martin ", "Léa", 40000, true},
    };
    for (const auto& c : cas)
        EXPECT_EQ(b.Creer(QString::fromUtf8(c.nom), QString::fromUtf8(c.prenom), c.date) != 0, c.accepte)
            << c.nom << " " << c.prenom;
}

// A few hundred students with every field set go through the file record and come back the same.
TEST_F(EleveTest, GeneratedStudentsComeBackFromTheirFileRecords) {
    std::mt19937 alea(12345);
    const auto entre = [&](std::uint32_t a, std::uint32_t z) {
        return std::uniform_int_distribution<std::uint32_t>(a, z)(alea);
    };
    const auto texte = [&](const QString& base, int n) {
        return (base + QString::number(entre(0, 999999))).left(n);
    };
    for (int i = 0; i < 300; ++i) {
        const std::uint32_t n =
            b.Creer(QStringLiteral("Nom%1é").arg(i), QStringLiteral("Prénom%1").arg(i % 17), 38000 + i % 50,
                    [&](TArticleEleve& a) {
                        a.Prenom2 = texte(QStringLiteral("P2-"), 25);
                        a.Prenom3 = texte(QStringLiteral("P3-"), 25);
                        a.NumeroNational = texte(QStringLiteral("NN"), 16);
                        a.VilleNaissance = entre(0, 5);
                        a.PaysNat = entre(0, 5);
                        a.PaysNaissance = entre(0, 5);
                        a.Sexe = std::uint8_t(entre(0, 1));
                        for (TAnneeEleve& y : a.Annees) {
                            y.MEF = entre(0, 5);
                            y.Redoublant = entre(0, 1) != 0;
                            y.Regime = entre(1, 3);
                            y.RegimeSortie = entre(1, 2);
                            y.StatutEleve = entre(0, 5);
                            y.DateDebutScolarite = 44000 + entre(0, 300);
                            y.DateFinScolarite = 44400 + entre(0, 300) + 0.5;
                            y.NomClasse = texte(QStringLiteral("Classe"), 16);
                        }
                        a.NomDivisionGEP = entre(0, 1) != 0 ? QStringLiteral("3A") : QString();
                        a.EleveGEP = entre(0, 3);
                        a.Email = texte(QStringLiteral("eleve@college.fr/"), 60);
                        a.Telephone = texte(QStringLiteral("06"), 20);
                        a.AvecSMS = entre(0, 1) != 0;
                        for (auto& l : a.Adresse)
                            l = texte(QStringLiteral("rue de l'Œuvre "), 32);
                        a.CodePostal = texte(QStringLiteral("7"), 5);
                        a.Ville = entre(0, 5);
                        a.Pays = entre(0, 5);
                        a.Provenance = entre(0, 5);
                        a.MotifSortie = entre(0, 5);
                        a.NumeroDansEtablissement = texte(QStringLiteral("E"), 11);
                        a.DateSortieEtablissement = entre(0, 1) != 0 ? 45000.25 : 0;
                        a.EstDelegue = entre(0, 1) != 0;
                        a.AdhesionTransport = entre(0, 1) != 0;
                        a.EstExtrait = entre(0, 1) != 0;
                        a.IdPrv = entre(0, 1) != 0 ? -1 : std::int32_t(entre(0, 199999));
                        a.NumeroDefautEtablissement = entre(0, 1);
                    });
        ASSERT_NE(n, 0u) << i;
    }
    const QByteArray section = Section(eleves);
    EXPECT_TRUE(eleves.DernierBilan().Signales.empty());
    ASSERT_EQ(section.size(), 8 + 300 * 938);

    BaseEleves c;
    EXPECT_EQ(Lire(c.eleves, section), QString());
    ASSERT_EQ(c.eleves.Nombre(), 300u);
    for (std::uint32_t n : eleves.TousLesNumeros()) {
        TArticleEleve attendu = eleves.Article(n);
        attendu.EstExtrait = false;
        const TArticleEleve lu = c.eleves.Article(c.eleves.NumeroDEleveParIdent(attendu.Ident));
        EXPECT_EQ(std::memcmp(&lu, &attendu, sizeof lu), 0) << attendu.Nom.VersChaine().toStdString();
    }
    EXPECT_EQ(Section(c.eleves), section);
}

TEST_F(EleveTest, FileRecordPlacesEachField) {
    const std::uint32_t n =
        b.Creer(QStringLiteral("Dupont"), QStringLiteral("Jean"), 40000.0, [](TArticleEleve& a) {
            a.Annees[1].MEF = 4;
            a.Annees[1].Regime = 3;
            a.Annees[1].NomClasse = QStringLiteral("5B");
            a.IdPrv = 100042;
            a.Adresse[3] = QStringLiteral("Bât. C");
            a.Sexe = 1;
        });
    const QByteArray s = Section(eleves);
    ASSERT_EQ(s.size(), 8 + 938);
    const QByteArray r = s.mid(8);
    EXPECT_EQ(LireU32Test(r, 0), eleves.IdentDEleve(n));
    EXPECT_EQ(LireChaineTest(r, 4), QStringLiteral("Dupont"));
    EXPECT_EQ(LireChaineTest(r, 56), QStringLiteral("Jean"));
    EXPECT_EQ(std::bit_cast<double>(qFromLittleEndian<quint64>(r.constData() + 246)), 40000.0);
    EXPECT_EQ(r[266], 1);
    EXPECT_EQ(LireU32Test(r, 267 + 5), 1u); // year 0 regime: its ident
    EXPECT_EQ(LireU32Test(r, 334), 4u);     // year 1 MEF
    EXPECT_EQ(LireU32Test(r, 334 + 5), 3u); // year 1 regime
    EXPECT_EQ(LireChaineTest(r, 334 + 33), QStringLiteral("5B"));
    EXPECT_EQ(LireChaineTest(r, 604 + 3 * 66), QStringLiteral("Bât. C"));
    EXPECT_EQ(LireU32Test(r, 930), 100042u);
    EXPECT_EQ(LireU32Test(r, 934), 1u); // the establishment's ident
}

TEST_F(EleveTest, ConversionFaultsAreReportedAndGiveZero) {
    // A regime of 0 is reported on writing; an unknown establishment too.
    b.Creer(QStringLiteral("A"), QStringLiteral("B"), 1, [](TArticleEleve& a) {
        a.Annees[0].Regime = 0;
        a.NumeroDefautEtablissement = 9;
    });
    QByteArray s = Section(eleves);
    ASSERT_EQ(eleves.DernierBilan().Signales.size(), 1u);
    const QString ecriture = eleves.DernierBilan().Signales[0].Detail;
    EXPECT_TRUE(ecriture.contains(QStringLiteral("Article inexistant REGIME (TNetREGIME) - Numero = 0")));
    EXPECT_TRUE(ecriture.contains(QStringLiteral("Etablissement Inexistant")));

    // Reading: the 0 regime and an establishment ident nobody has.
    EcrireU32Test(s, 8 + 934, 77);
    BaseEleves c;
    const QString lecture = Lire(c.eleves, s);
    EXPECT_TRUE(lecture.contains(QStringLiteral("Article inexistant REGIME (TNetREGIME) - IDENT = 0")))
        << lecture.toStdString();
    EXPECT_TRUE(lecture.contains(QStringLiteral("Etablissement Inexistant")));
    ASSERT_EQ(c.eleves.Nombre(), 1u);
    const TArticleEleve a = c.eleves.Article(c.eleves.TousLesNumeros()[0]);
    EXPECT_EQ(a.Annees[0].Regime, 0u);
    EXPECT_EQ(a.NumeroDefautEtablissement, 0u);
}

TEST_F(EleveTest, DivisionNameStaysOnlyWhileTheDivisionExists) {
    b.Creer(QStringLiteral("A"), QStringLiteral("B"), 1,
            [](TArticleEleve& a) { a.NomDivisionGEP = QStringLiteral("3A"); });
    b.Creer(QStringLiteral("C"), QStringLiteral("D"), 1,
            [](TArticleEleve& a) { a.NomDivisionGEP = QStringLiteral("4B"); });
    const QByteArray s = Section(eleves);
    BaseEleves c;
    c.divisions.SupprimerArticle(
        c.divisions.NumeroDeDivisionGEPParNom(TypeChaineCourte16(QStringLiteral("4B")), false));
    EXPECT_EQ(Lire(c.eleves, s), QString());
    QStringList noms;
    for (std::uint32_t n : c.eleves.TousLesNumeros())
        noms << c.eleves.Article(n).Nom.VersChaine() + QLatin1Char('=') +
                    c.eleves.Article(n).NomDivisionGEP.VersChaine();
    EXPECT_EQ(noms.join(QLatin1Char(' ')), QStringLiteral("A=3A C="));
}

// ---- Older layouts ----

TEST_F(EleveTest, ReaderIsChosenByVersion) {
    const struct {
        TypeVersion version;
        const char* classe;
        std::uint32_t taille;
    } cas[] = {
        {VersionTest(10, 5), "TNetEleveAvant1100", 192},
        {VersionTest(11), "TNetEleveAvant1200", 200},
        {VersionTest(12, 0, 1), "TNetEleveAvant1202", 232},
        {VersionTest(12, 0, 5), "TNetEleveAvant1207", 296},
        {VersionTest(12, 9), "TNetEleveAvant1300", 352},
        {VersionTest(13, 0, 4), "TNetEleveAvant1305", 440},
        {VersionTest(13, 2), "TNetEleveAvant1400", 448},
        {VersionTest(14, 0, 1), "TNetEleveAvant1402", 576},
        {VersionTest(14, 0, 98), "TNetEleveAvant1500", 584},
        {VersionTest(14, 0, 99, 0), "TNetEleve", 938},
        {VersionTest(15), "TNetEleve", 938},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(TNetEleve::ClassePourVersion(c.version), QString::fromLatin1(c.classe));
        TNetEleve t(b.base);
        t.AffecterVersionLue(c.version);
        EXPECT_EQ(t.TailleArticle(), c.taille) << c.classe;
    }
}

// Where a layout stores each field (-1: it has none).
struct Disposition {
    TypeVersion version;
    int version2; // 1100 ... 1500
    int taille;
    int prenom2, nn, nnLongueur, date, lieu, villeNaissance, paysNat, paysNaissance, sexe;
    int mef0, redoublant0, regime0, regimeSortie0, annees;
    int divisionGEP, eleveGEP, email, telephone, sms, adresse, adresseLongueur, nombreAdresses;
    int codePostal, ville, pays, provenance, motif, numeroDansEtab, sortie, delegue, idPrv, etablissement;
};

const Disposition Dispositions[] = {
    {VersionTest(10),
     1100,
     192,
     -1,
     56,
     15,
     72,
     80,
     -1,
     84,
     -1,
     88,
     96,
     100,
     -1,
     -1,
     -1,
     104,
     124,
     128,
     -1,
     -1,
     -1,
     0,
     0,
     -1,
     -1,
     -1,
     -1,
     -1,
     -1,
     -1,
     -1,
     -1,
     -1},
    {VersionTest(11),
     1200,
     200,
     -1,
     56,
     16,
     80,
     88,
     -1,
     92,
     -1,
     96,
     104,
     108,
     -1,
     -1,
     -1,
     112,
     132,
     136,
     -1,
     -1,
     -1,
     0,
     0,
     -1,
     -1,
     -1,
     -1,
     -1,
     -1,
     -1,
     -1,
     -1,
     -1},
    {VersionTest(12, 0, 1),
     1202,
     232,
     -1,
     56,
     16,
     80,
     88,
     -1,
     92,
     -1,
     96,
     104,
     108,
     112,
     116,
     -1,
     -1,
     -1,
     144,
     205,
     226,
     -1,
     0,
     0,
     -1,
     -1,
     -1,
     -1,
     -1,
     -1,
     -1,
     -1,
     -1,
     -1},
    {VersionTest(12, 0, 5),
     1207,
     296,
     -1,
     56,
     16,
     80,
     88,
     -1,
     92,
     -1,
     96,
     104,
     108,
     112,
     116,
     -1,
     -1,
     -1,
     144,
     205,
     226,
     227,
     25,
     2,
     279,
     288,
     -1,
     -1,
     -1,
     -1,
     -1,
     -1,
     -1,
     -1},
    {VersionTest(12, 5),
     1300,
     352,
     56,
     108,
     16,
     128,
     136,
     -1,
     140,
     -1,
     144,
     152,
     156,
     160,
     164,
     -1,
     -1,
     -1,
     192,
     253,
     274,
     275,
     25,
     2,
     327,
     336,
     -1,
     -1,
     -1,
     340,
     -1,
     -1,
     -1,
     -1},
    {VersionTest(13, 0, 2),
     1305,
     440,
     56,
     108,
     16,
     128,
     136,
     -1,
     140,
     -1,
     144,
     152,
     156,
     160,
     164,
     -1,
     168,
     188,
     192,
     253,
     274,
     275,
     32,
     4,
     407,
     416,
     420,
     -1,
     -1,
     424,
     -1,
     -1,
     -1,
     -1},
    {VersionTest(13, 5),
     1400,
     448,
     56,
     108,
     16,
     128,
     136,
     -1,
     140,
     -1,
     144,
     152,
     156,
     160,
     164,
     -1,
     168,
     188,
     192,
     253,
     274,
     275,
     32,
     4,
     407,
     416,
     420,
     -1,
     -1,
     424,
     440,
     -1,
     -1,
     -1},
    {VersionTest(14, 0, 1),
     1402,
     576,
     56,
     108,
     16,
     128,
     -1,
     136,
     140,
     144,
     148,
     -1,
     -1,
     -1,
     -1,
     152,
     280,
     300,
     304,
     365,
     386,
     387,
     32,
     4,
     519,
     528,
     532,
     536,
     540,
     544,
     560,
     568,
     -1,
     -1},
    {VersionTest(14, 0, 50),
     1500,
     584,
     56,
     108,
     16,
     128,
     -1,
     136,
     140,
     144,
     148,
     -1,
     -1,
     -1,
     -1,
     152,
     280,
     300,
     304,
     365,
     386,
     387,
     32,
     4,
     519,
     528,
     532,
     536,
     540,
     544,
     560,
     568,
     572,
     576},
};

void EcrireAnsi(QByteArray& r, int decalage, const QString& texte, int longueur) {
    if (decalage < 0) return;
    QByteArray o = texte.toLatin1().left(longueur);
    EcrireAnsiTest(r, decalage, o);
}

void EcrireDateTest(QByteArray& r, int decalage, double d) {
    if (decalage >= 0) qToLittleEndian<quint64>(std::bit_cast<quint64>(d), r.data() + decalage);
}

void EcrireRef(QByteArray& r, int decalage, std::uint32_t ident) {
    if (decalage >= 0) EcrireU32Test(r, decalage, ident);
}

// One student in a layout; every reference names the record of ident 2 (regimes: 3) of its table.
QByteArray RecordAncien(const Disposition& d, std::uint32_t ident, const QString& division) {
    QByteArray r(d.taille, '\0');
    EcrireU32Test(r, 0, ident);
    EcrireAnsi(r, 4, QStringLiteral("Lef\u00e8vre"), 25);
    EcrireAnsi(r, 30, QStringLiteral("Zo\u00e9"), 25);
    EcrireAnsi(r, d.prenom2, QStringLiteral("Anne"), 25);
    if (d.prenom2 >= 0) EcrireAnsi(r, 82, QStringLiteral("Marie"), 25);
    EcrireAnsi(r, d.nn, QStringLiteral("123456789012345X"), d.nnLongueur);
    EcrireDateTest(r, d.date, 40000.0);
    EcrireRef(r, d.lieu, 55);
    EcrireRef(r, d.villeNaissance, 2);
    EcrireRef(r, d.paysNat, 2);
    EcrireRef(r, d.paysNaissance, 4);
    r[d.sexe] = 1;
    EcrireRef(r, d.mef0, 2);
    if (d.redoublant0 >= 0) r[d.redoublant0] = 1;
    EcrireRef(r, d.regime0, 3);
    EcrireRef(r, d.regimeSortie0, 2);
    for (int k = 0; d.annees >= 0 && k < 2; ++k) {
        const int a = d.annees + 64 * k;
        EcrireRef(r, a, 2 + k);
        r[a + 4] = char(k);
        EcrireRef(r, a + 8, 3);
        EcrireRef(r, a + 12, 2);
        EcrireRef(r, a + 16, 2);
        EcrireDateTest(r, a + 24, 44000 + k);
        EcrireDateTest(r, a + 32, 44300 + k);
        EcrireAnsi(r, a + 40, QStringLiteral("6A%1").arg(k), 16);
    }
    EcrireAnsi(r, d.divisionGEP, division, 16);
    EcrireRef(r, d.eleveGEP, 2);
    EcrireAnsi(r, d.email, QStringLiteral("zoe@exemple.fr"), 60);
    EcrireAnsi(r, d.telephone, QStringLiteral("0102030405"), 20);
    if (d.sms >= 0) r[d.sms] = 1;
    for (int i = 0; d.adresse >= 0 && i < d.nombreAdresses; ++i)
        EcrireAnsi(r, d.adresse + (d.adresseLongueur + 1) * i, QStringLiteral("Ligne %1").arg(i + 1),
                   d.adresseLongueur);
    EcrireAnsi(r, d.codePostal, QStringLiteral("75001"), 5);
    EcrireRef(r, d.ville, 2);
    EcrireRef(r, d.pays, 2);
    EcrireRef(r, d.provenance, 2);
    EcrireRef(r, d.motif, 2);
    EcrireAnsi(r, d.numeroDansEtab, QStringLiteral("E-77"), 11);
    EcrireDateTest(r, d.sortie, 45000.0);
    if (d.delegue >= 0) r[d.delegue] = r[d.delegue + 1] = 1;
    EcrireRef(r, d.idPrv, 100123);
    EcrireRef(r, d.etablissement, 1);
    return r;
}

TEST_F(EleveTest, OlderLayoutsFillWhatTheyHaveAndDefaultTheRest) {
    for (const Disposition& d : Dispositions) {
        BaseEleves c;
        c.eleves.AffecterVersionLue(d.version);
        const QString erreurs = Lire(c.eleves, SectionTest(9, {RecordAncien(d, 7, QStringLiteral("3A"))}));
        EXPECT_EQ(erreurs, QString()) << d.version2;
        ASSERT_EQ(c.eleves.Nombre(), 1u) << d.version2;
        const TArticleEleve a = c.eleves.Article(c.eleves.NumeroDEleveParIdent(7));
        SCOPED_TRACE(d.version2);
        EXPECT_EQ(a.Nom.VersChaine(), QStringLiteral("Lefèvre"));
        EXPECT_EQ(a.Prenom.VersChaine(), QStringLiteral("Zoé"));
        EXPECT_EQ(a.Prenom2.VersChaine(), d.prenom2 >= 0 ? QStringLiteral("Anne") : QString());
        EXPECT_EQ(a.NumeroNational.VersChaine(), QStringLiteral("123456789012345X").left(d.nnLongueur));
        EXPECT_EQ(a.Date, 40000.0);
        EXPECT_EQ(a.Sexe, 1);
        EXPECT_EQ(a.PaysNat, 2u);
        // Place of birth: handed over, the country of birth taken from the nationality.
        if (d.lieu >= 0) {
            EXPECT_EQ(a.VilleNaissance, 0u);
            EXPECT_EQ(a.PaysNaissance, 2u);
            ASSERT_EQ(c.eleves.LieuxAvant14().size(), 1u);
            EXPECT_EQ(c.eleves.LieuxAvant14()[0], std::make_pair(55u, 7u));
        } else {
            EXPECT_EQ(a.VilleNaissance, 2u);
            EXPECT_EQ(a.PaysNaissance, 4u);
            EXPECT_TRUE(c.eleves.LieuxAvant14().empty());
        }
        // Per-year parts.
        const TAnneeEleve& y0 = a.Annees[0];
        const TAnneeEleve& y1 = a.Annees[1];
        EXPECT_EQ(y0.MEF, 2u);
        if (d.annees < 0) {
            EXPECT_TRUE(y0.Redoublant);
            EXPECT_EQ(y0.Regime, d.regime0 >= 0 ? 3u : 1u); // default regime when the layout has none
            EXPECT_EQ(y0.RegimeSortie, d.regime0 >= 0 ? 2u : 1u);
            EXPECT_EQ(y1.MEF, 0u);
            EXPECT_EQ(y1.Regime, 1u);
            EXPECT_EQ(y0.NomClasse.Longueur, 0);
        } else {
            EXPECT_FALSE(y0.Redoublant);
            EXPECT_TRUE(y1.Redoublant);
            EXPECT_EQ(y1.MEF, 3u);
            EXPECT_EQ(y1.Regime, 3u);
            EXPECT_EQ(y1.StatutEleve, 2u);
            EXPECT_EQ(y1.DateFinScolarite, 44301.0);
            EXPECT_EQ(y1.NomClasse.VersChaine(), QStringLiteral("6A1"));
        }
        // The division name is kept when the division exists, layout 1200 included.
        EXPECT_EQ(a.NomDivisionGEP.VersChaine(), d.divisionGEP >= 0 ? QStringLiteral("3A") : QString());
        EXPECT_EQ(a.EleveGEP, d.eleveGEP >= 0 ? 2u : 0u);
        // Layouts 1100 and 1200 take the number of the linked GEP student.
        const QString numero = d.version2 <= 1200      ? QStringLiteral("GEP-2")
                               : d.numeroDansEtab >= 0 ? QStringLiteral("E-77")
                                                       : QString();
        EXPECT_EQ(a.NumeroDansEtablissement.VersChaine(), numero);
        EXPECT_EQ(a.Email.VersChaine(), QStringLiteral("zoe@exemple.fr"));
        EXPECT_EQ(a.Telephone.VersChaine(), d.telephone >= 0 ? QStringLiteral("0102030405") : QString());
        EXPECT_EQ(a.AvecSMS, d.sms >= 0);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(a.Adresse[i].VersChaine(),
                      i < d.nombreAdresses ? QStringLiteral("Ligne %1").arg(i + 1) : QString());
        EXPECT_EQ(a.CodePostal.VersChaine(), d.codePostal >= 0 ? QStringLiteral("75001") : QString());
        EXPECT_EQ(a.Ville, d.ville >= 0 ? 2u : 0u);
        EXPECT_EQ(a.Pays, d.pays >= 0 ? 2u : 0u);
        EXPECT_EQ(a.Provenance, d.provenance >= 0 ? 2u : 0u);
        EXPECT_EQ(a.MotifSortie, d.motif >= 0 ? 2u : 0u);
        EXPECT_EQ(a.DateSortieEtablissement, d.sortie >= 0 ? 45000.0 : 0.0);
        EXPECT_EQ(a.EstDelegue, d.delegue >= 0);
        EXPECT_EQ(a.AdhesionTransport, d.delegue >= 0);
        EXPECT_EQ(a.IdPrv, d.idPrv >= 0 ? 100123 : -1);
        EXPECT_EQ(a.NumeroDefautEtablissement, 1u);
        EXPECT_FALSE(a.EstExtrait);
    }
}

TEST_F(EleveTest, OlderLayoutsWithoutEstablishmentTakeNoneWhenTheBaseHasTwo) {
    for (const int version : {1300, 1402}) {
        const Disposition& d = *std::find_if(std::begin(Dispositions), std::end(Dispositions),
                                             [&](const Disposition& x) { return x.version2 == version; });
        BaseEleves c;
        c.etablissements.Ajouter(QStringLiteral("Lycée"));
        c.eleves.AffecterVersionLue(d.version);
        Lire(c.eleves, SectionTest(9, {RecordAncien(d, 7, QString())}));
        ASSERT_EQ(c.eleves.Nombre(), 1u);
        EXPECT_EQ(c.eleves.Article(c.eleves.TousLesNumeros()[0]).NumeroDefautEtablissement, 0u) << version;
    }
}

TEST_F(EleveTest, Layout1402ReportsUnknownReferencesWithItsOwnTexts) {
    const Disposition& d = Dispositions[7];
    ASSERT_EQ(d.version2, 1402);
    QByteArray r = RecordAncien(d, 7, QString());
    EcrireU32Test(r, 152 + 8, 0);       // regime of year 0: 0
    EcrireU32Test(r, 152 + 64 + 16, 9); // status of year 1: unknown
    EcrireU32Test(r, 136, 99);          // town of birth: unknown
    EcrireU32Test(r, 300, 98);          // GEP student: unknown
    BaseEleves c;
    c.eleves.AffecterVersionLue(d.version);
    const QString erreurs = Lire(c.eleves, SectionTest(9, {r}));
    for (const char* texte :
         {"Regime inexistant", "StatutEleve inexistant", "Ville inexistante", "EleveGEP Inexistant"})
        EXPECT_TRUE(erreurs.contains(QString::fromLatin1(texte))) << texte << "\n" << erreurs.toStdString();
    const std::uint32_t n = c.eleves.NumeroDEleveParIdent(7);
    ASSERT_NE(n, 0u);
    TArticleEleve a = c.eleves.Article(n);
    EXPECT_EQ(a.Annees[0].Regime, 0u);
    EXPECT_EQ(a.Annees[1].StatutEleve, 0u);
    EXPECT_EQ(a.VilleNaissance, 0u);
    EXPECT_EQ(a.EleveGEP, 0u);
    // The regime check then gives the default regime.
    EXPECT_EQ(Verifier(c.eleves), QStringLiteral("NumeroRegime incorrect pour le Eleve Eleve : N°%1;\r\n"
                                                 "Correction NumeroRegime pour le Eleve Eleve : N°%1;")
                                      .arg(n));
    EXPECT_EQ(c.eleves.Article(n).Annees[0].Regime, 1u);
}

TEST_F(EleveTest, OlderRecordsWithLongLengthBytesAreBounded) {
    const Disposition& d = Dispositions[0];
    QByteArray r = RecordAncien(d, 7, QString());
    r[4] = char(0xFF); // a surname length beyond its 25 bytes
    BaseEleves c;
    c.eleves.AffecterVersionLue(d.version);
    Lire(c.eleves, SectionTest(9, {r}));
    ASSERT_EQ(c.eleves.Nombre(), 1u);
    EXPECT_EQ(c.eleves.Article(c.eleves.TousLesNumeros()[0]).Nom.Longueur, 25);
}

// ---- Record checks ----

TEST_F(EleveTest, ReferenceChecksRepairWithTheDefault) {
    const struct {
        const char* champ;
        std::function<void(TArticleEleve&)> casser;
        std::function<std::uint32_t(const TArticleEleve&)> lire;
    } cas[] = {
        {"VilleNaissance", [](TArticleEleve& a) { a.VilleNaissance = 40; },
         [](const TArticleEleve& a) { return a.VilleNaissance; }},
        {"PaysNat", [](TArticleEleve& a) { a.PaysNat = 40; },
         [](const TArticleEleve& a) { return a.PaysNat; }},
        {"PaysNaissance", [](TArticleEleve& a) { a.PaysNaissance = 40; },
         [](const TArticleEleve& a) { return a.PaysNaissance; }},
        {"Ville", [](TArticleEleve& a) { a.Ville = 40; }, [](const TArticleEleve& a) { return a.Ville; }},
        {"Pays", [](TArticleEleve& a) { a.Pays = 40; }, [](const TArticleEleve& a) { return a.Pays; }},
        {"EleveGEP", [](TArticleEleve& a) { a.EleveGEP = 40; },
         [](const TArticleEleve& a) { return a.EleveGEP; }},
        {"Provenance", [](TArticleEleve& a) { a.Provenance = 40; },
         [](const TArticleEleve& a) { return a.Provenance; }},
        {"MotifSortie", [](TArticleEleve& a) { a.MotifSortie = 40; },
         [](const TArticleEleve& a) { return a.MotifSortie; }},
        {"StatutEleve", [](TArticleEleve& a) { a.Annees[0].StatutEleve = 40; },
         [](const TArticleEleve& a) { return a.Annees[0].StatutEleve; }},
        {"RegimeSortie", [](TArticleEleve& a) { a.Annees[1].RegimeSortie = 0; },
         [](const TArticleEleve& a) { return a.Annees[1].RegimeSortie == 1 ? 0u : 1u; }},
    };
    for (const auto& c : cas) {
        BaseEleves e;
        const std::uint32_t n = e.Creer(QStringLiteral("A"), QStringLiteral("B"), 1, c.casser);
        ASSERT_NE(n, 0u);
        const QString champ = QString::fromLatin1(c.champ);
        EXPECT_EQ(Verifier(e.eleves), QStringLiteral("Numero%1 incorrect pour le Eleve Eleve : N°%2;\r\n"
                                                     "Correction Numero%1 pour le Eleve Eleve : N°%2;")
                                          .arg(champ)
                                          .arg(n));
        EXPECT_EQ(c.lire(e.eleves.Article(n)), 0u) << c.champ;
        EXPECT_EQ(Verifier(e.eleves), QString()) << c.champ;
    }
}

TEST_F(EleveTest, PerYearCheckRepairsOnlyTheWrongYear) {
    const std::uint32_t n = b.Creer(QStringLiteral("A"), QStringLiteral("B"), 1, [](TArticleEleve& a) {
        a.Annees[0].MEF = 3;
        a.Annees[1].MEF = 4;
    });
    b.mefs.SupprimerArticle(4);
    EXPECT_EQ(Verifier(eleves), QStringLiteral("NumeroMEF incorrect pour le Eleve Eleve : N°%1;\r\n"
                                               "Correction NumeroMEF pour le Eleve Eleve : N°%1;")
                                    .arg(n));
    EXPECT_EQ(eleves.Article(n).Annees[0].MEF, 3u);
    EXPECT_EQ(eleves.Article(n).Annees[1].MEF, 0u);
    EXPECT_EQ(Verifier(eleves), QString());
}

TEST_F(EleveTest, StudentIsDeletedWhenTheDefaultDoesNotMendIt) {
    const std::uint32_t n = b.Creer(QStringLiteral("A"), QStringLiteral("B"), 1);
    // The regimes are gone: the default regime is no more.
    for (std::uint32_t r : b.regimes.TousLesNumeros())
        b.regimes.SupprimerArticle(r);
    EXPECT_EQ(Verifier(eleves), QStringLiteral("NumeroRegime incorrect pour le Eleve Eleve : N°%1;\r\n"
                                               "Correction NumeroRegime pour le Eleve Eleve : N°%1;\r\n"
                                               "NumeroRegime incorrect pour le Eleve Eleve : N°%1;\r\n"
                                               // No blank between the deletion text and the dump.
                                               "Suppression du EleveEleve : N°%1;")
                                    .arg(n));
    EXPECT_FALSE(eleves.EleveExiste(n));
}

TEST_F(EleveTest, DivisionNameCheck) {
    const std::uint32_t n = b.Creer(QStringLiteral("A"), QStringLiteral("B"), 1,
                                    [](TArticleEleve& a) { a.NomDivisionGEP = QStringLiteral("9Z"); });
    b.Creer(QStringLiteral("C"), QStringLiteral("D"), 1,
            [](TArticleEleve& a) { a.NomDivisionGEP = QStringLiteral("3A"); });
    EXPECT_EQ(Verifier(eleves), QStringLiteral("NomDivisionGEP incorrect pour le Eleve Eleve : N°%1;\r\n"
                                               "Correction NomDivisionGEP pour le Eleve Eleve : N°%1;")
                                    .arg(n));
    EXPECT_EQ(eleves.Article(n).NomDivisionGEP.Longueur, 0);
}

TEST_F(EleveTest, NameCheckTrimsAndFindsAFreeSuffix) {
    b.Creer(QStringLiteral("Durand"), QStringLiteral("Paul"), 1);
    const std::uint32_t n = b.Creer(QStringLiteral("Durand "), QStringLiteral(" Paul"), 1);
    const std::uint32_t m = b.Creer(QStringLiteral("Petit"), QStringLiteral("Luc "), 1);
    EXPECT_EQ(Verifier(eleves), QStringLiteral("L'eleve courant existe déjà sans espacesEleve : N°%1;\r\n"
                                               "Correction nom et prenom Eleve : N°%1;\r\n"
                                               "Le nom ou prenom de l'eleve courant existe contient des "
                                               "espacesEleve : N°%2;\r\n"
                                               "Correction nom et prenom Eleve : N°%2;")
                                    .arg(n)
                                    .arg(m));
    EXPECT_EQ(eleves.Article(n).Nom.VersChaine(), QStringLiteral("Durand_1"));
    EXPECT_EQ(eleves.Article(n).Prenom.VersChaine(), QStringLiteral("Paul_1"));
    EXPECT_EQ(eleves.Article(m).Prenom.VersChaine(), QStringLiteral("Luc"));

    // The separate run of the name check alone.
    b.Creer(QStringLiteral(" Zed"), QStringLiteral("Y"), 1);
    TOptionsVerification o(OV_Globale, OptionsVerificationParDefaut);
    EXPECT_FALSE(eleves.VerifierNomsElevesSansEspaces(o));
    EXPECT_TRUE(eleves.VerifierNomsElevesSansEspaces(o));
}

TEST_F(EleveTest, NameRepairKeepsTheSuffixWithinTheField) {
    const QString nom = QStringLiteral("X").repeated(25);
    b.Creer(nom, QStringLiteral("P"), 1);
    const std::uint32_t n = b.Creer(QStringLiteral(" ") + nom.left(24), QStringLiteral("P"), 1);
    b.Creer(nom.left(24), QStringLiteral("P"), 1);
    Verifier(eleves);
    EXPECT_EQ(eleves.Article(n).Nom.VersChaine(), nom.left(24) + QStringLiteral("_")); // cut to 25
}

// ---- Dump ----

TEST_F(EleveTest, Dump) {
    const std::uint32_t n =
        b.Creer(QStringLiteral("Dupont"), QStringLiteral("Léa"), 40000, [](TArticleEleve& a) {
            a.Sexe = 1;
            a.VilleNaissance = 3;
            a.Ville = 2;
            a.Pays = 4;
            a.NomDivisionGEP = QStringLiteral("4B");
            a.AvecSMS = true;
            a.Adresse[1] = QStringLiteral("rue Haute");
        });
    EXPECT_EQ(eleves.DumpEleve(7, ChampDumpEleve(0), {}, 2, false, 0), QStringLiteral("  Eleve N°7 inconnu"));
    EXPECT_EQ(eleves.DumpEleve(7, 0, QStringLiteral("fin"), 0, false, 0),
              QStringLiteral("Eleve N°7 inconnu fin"));
    EXPECT_EQ(eleves.DumpEleve(n, 0, QStringLiteral("fin"), 7, false, 0), QStringLiteral("  Eleve fin"));
    TChampsDumpEleve champs = 0;
    for (int i : {0, 2, 3, 8, 9, 12, 14, 21, 23, 27, 28})
        champs |= ChampDumpEleve(i);
    EXPECT_EQ(eleves.DumpEleve(n, champs, {}, 0, false, 0),
              QStringLiteral(
                  "Eleve : N°%1; Nom = 'Dupont'; Prenom = 'Léa'; Date = 06/07/2009; VilleNaissance = 3;  "
                  "DivisionGEP = 2; AvecSMS = OUI; Adresse2 = rue Haute; Ville = VILLE 2; Pays = PAYS 4;")
                  .arg(n));
    EXPECT_EQ(eleves.DumpEleve(n, ChampDumpEleve(9) | ChampDumpEleve(14), {}, 0, true, 1),
              QStringLiteral("Eleve : VilleNaissance = 3; DivisionGEP = 2;\r\n  VILLE N°3\r\n") +
                  b.divisions.DumpDivisionGEP(2, 0xFC, {}, 2, true, true));
}

// ---- Merge ----

class FusionEleveTest : public EleveTest {
protected:
    BaseEleves source;
    TNetParametresFusion p{1};

    void SetUp() override {
        EleveTest::SetUp();
        ReinitialiserTraductions();
        EnregistrerServicesEleve();
        p.AffecterTableSource(&source.eleves);
        p.AffecterTableDestination(&eleves);
        // The reference tables merged before: source n -> destination n (regimes: n -> 4 - n).
        for (TNetReferenceTest* t : {&b.villes, &b.pays, &b.mefs, &b.statuts, &b.provenances, &b.motifs})
            for (std::uint32_t n = 1; n <= 4; ++n)
                AjouterTraduction(t, n, n);
        for (std::uint32_t n = 1; n <= 3; ++n)
            AjouterTraduction(&b.regimes, n, 4 - n);
        AjouterTraduction(&b.regimesSortie, 1, 1);
        AjouterTraduction(&b.regimesSortie, 2, 2);
        AjouterTraduction(&b.elevesGEP, 1, 1);
    }
    IResultat Fusionner(std::uint32_t numero) {
        source.eleves.Handle()->XiLire(numero);
        return ReglesFusion(QStringLiteral("ELEVE"))
            ->FusionnerArticle(eleves, source.eleves.Handle()->Tampon(), p);
    }
};

TEST_F(FusionEleveTest, StudentIsTranslatedOrMappedOntoItsHomonym) {
    const std::uint32_t homonyme = b.Creer(QStringLiteral("Martin"), QStringLiteral("Léa"), 40000);
    const std::uint32_t s1 = source.Creer(QStringLiteral("MARTIN"), QStringLiteral("léa"), 40000);
    const std::uint32_t s2 =
        source.Creer(QStringLiteral("Blanc"), QStringLiteral("Jules"), 40000, [](TArticleEleve& a) {
            a.Annees[1].Regime = 3;
            a.Annees[0].MEF = 2;
            a.PaysNat = 4;
            a.NomDivisionGEP = QStringLiteral("3A");
            a.IdPrv = 100005;
        });
    EXPECT_EQ(Fusionner(s1), nullptr);
    EXPECT_EQ(eleves.Nombre(), 1u);
    std::uint32_t traduit = s1;
    EXPECT_TRUE(TraduireNumero(traduit, &eleves));
    EXPECT_EQ(traduit, homonyme);

    EXPECT_EQ(Fusionner(s2), nullptr);
    ASSERT_EQ(eleves.Nombre(), 2u);
    traduit = s2;
    ASSERT_TRUE(TraduireNumero(traduit, &eleves));
    const TArticleEleve a = eleves.Article(traduit);
    EXPECT_EQ(a.Nom.VersChaine(), QStringLiteral("Blanc"));
    EXPECT_EQ(a.Annees[1].Regime, 1u);
    EXPECT_EQ(a.Annees[0].Regime, 3u);
    EXPECT_EQ(a.Annees[0].MEF, 2u);
    EXPECT_EQ(a.PaysNat, 4u);
    EXPECT_EQ(a.NomDivisionGEP.VersChaine(), QStringLiteral("3A"));
    EXPECT_EQ(a.IdPrv, 100005);
}

TEST_F(FusionEleveTest, RefusedStudentsAreReported) {
    const struct {
        int genre;
        std::function<void(TArticleEleve&)> modifier;
        const char* raison; // nullptr: merged
    } cas[] = {
        {1, [](TArticleEleve& a) { a.Ville = 5; }, "la référence Ville n'a pas été fusionnée"},
        {1, [](TArticleEleve& a) { a.Annees[1].RegimeSortie = 0; },
         "la référence RegimeSortie n'a pas été fusionnée"},
        {1, [](TArticleEleve& a) { a.Annees[0].StatutEleve = 5; },
         "la référence StatutEleve n'a pas été fusionnée"},
        {3, [](TArticleEleve& a) { a.NomDivisionGEP = QStringLiteral("9Z"); },
         "la division GEP '9Z' n'existe pas"},
        {3, [](TArticleEleve& a) { a.EleveGEP = 3; }, "la référence EleveGEP n'a pas été fusionnée"},
        {1, [](TArticleEleve& a) { a.NomDivisionGEP = QStringLiteral("9Z"); }, nullptr},
        {1, [](TArticleEleve& a) { a.EleveGEP = 3; }, nullptr},
    };
    int i = 0;
    for (const auto& c : cas) {
        const std::uint32_t s =
            source.Creer(QStringLiteral("Nom%1").arg(i++), QStringLiteral("P"), 1, c.modifier);
        p.Genre = std::uint8_t(c.genre);
        const std::uint32_t avant = eleves.Nombre();
        const IResultat r = Fusionner(s);
        if (c.raison == nullptr) {
            EXPECT_EQ(r, nullptr);
            ASSERT_EQ(eleves.Nombre(), avant + 1);
            std::uint32_t d = s;
            ASSERT_TRUE(TraduireNumero(d, &eleves));
            EXPECT_EQ(eleves.Article(d).NomDivisionGEP.Longueur, 0);
            EXPECT_EQ(eleves.Article(d).EleveGEP, 0u);
        } else {
            ASSERT_NE(r, nullptr) << c.raison;
            EXPECT_EQ(r->GetMessage(), QStringLiteral("Eleve Nom%1 P (Ident %2) non fusionné : %3")
                                           .arg(i - 1)
                                           .arg(source.eleves.IdentDEleve(s))
                                           .arg(QString::fromUtf8(c.raison)));
            EXPECT_EQ(eleves.Nombre(), avant);
        }
    }
}

} // namespace cas_WinEleveTest
