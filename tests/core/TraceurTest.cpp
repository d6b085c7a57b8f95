#include "core/Traceur.h"

#include "core/BinaryFormatter.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <limits>

namespace cas_TraceurTest {

QDateTime momentFixe() {
    return QDateTime(QDate(2024, 12, 25), QTime(8, 5, 9));
}

// ---- Tracer ----

TEST(TraceurLignes, ShapesOfNumbersTimeStampsAndIndentation) {
    struct Cas {
        bool numeros, horodatage;
        int niveau, largeur;
        const char* texte;
        const char* attendu; // the third line traced
    };
    const std::vector<Cas> cas = {
        {false, false, 0, 2, "x", "x\r\n"},
        {true, false, 0, 2, "x", "[     3 ] x\r\n"},
        {false, true, 0, 2, "x", "25/12/24 08:05:09 | x\r\n"},
        {true, true, 1, 2, "x", "[     3 ] 25/12/24 08:05:09 |   x\r\n"},
        {false, false, 2, 2, "a\r\nb", "    a\r\n    b\r\n"},
        {false, false, 1, 3, "a\r\nb\r\nc", "   a\r\n   b\r\n   c\r\n"},
        {false, false, 0, 2, "a\r\nb", "a\r\nb\r\n"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.attendu);
        TCustomTraceur t;
        t.SetHorloge(momentFixe);
        t.SetAvecNumeros(c.numeros);
        t.SetAvecHorodatage(c.horodatage);
        t.SetLargeurIndentation(c.largeur);
        t.Tracer(QStringLiteral("premier"));
        t.Tracer(QStringLiteral("deuxième"));
        t.SetNiveauIndentation(c.niveau);
        EXPECT_EQ(t.Tracer(QString::fromLatin1(c.texte)), QString::fromLatin1(c.attendu));
        EXPECT_EQ(t.GetCompteur(), 3);
        EXPECT_TRUE(t.ContenuMemoire().endsWith(QByteArray(c.attendu)));
    }
}

TEST(TraceurLignes, ValueLineAndBlocks) {
    TCustomTraceur t;
    EXPECT_EQ(t.TracerValeur(QStringLiteral("Nom"), QStringLiteral("Valeur")),
              QStringLiteral("Nom = Valeur\r\n"));
    // The plain tracer traces the block value only and leaves the level to its callers.
    EXPECT_EQ(t.OuvrirBloc(QStringLiteral("classe"), QStringLiteral("TTable")), QStringLiteral("TTable\r\n"));
    EXPECT_EQ(t.GetNiveauIndentation(), 0);
    EXPECT_EQ(t.FermerBloc(QStringLiteral("classe")), QString());
    EXPECT_EQ(t.GetNiveauIndentation(), 0);
}

TEST(TraceurLignes, TextTracerIndentsBlocksAndNeverGoesBelowZero) {
    TTraceurTexte t;
    QString texte = t.OuvrirBloc(QStringLiteral("classe"), QStringLiteral("A"));
    texte += t.TracerValeur(QStringLiteral("X"), QStringLiteral("1"));
    texte += t.OuvrirBloc(QStringLiteral("classe"), QStringLiteral("B"));
    texte += t.Tracer(QStringLiteral("dedans"));
    texte += t.FermerBloc(QStringLiteral("classe"));
    texte += t.FermerBloc(QStringLiteral("classe"));
    texte += t.Tracer(QStringLiteral("fin"));
    EXPECT_EQ(texte, QStringLiteral("A\r\n  X = 1\r\n  B\r\n    dedans\r\nfin\r\n"));
    EXPECT_EQ(t.GetNiveauIndentation(), 0);
    t.FermerBloc(QStringLiteral("classe"));
    EXPECT_EQ(t.GetNiveauIndentation(), 0);
    t.SetNiveauIndentation(-3);
    EXPECT_EQ(t.GetNiveauIndentation(), 0);
}

TEST(TraceurLignes, InactiveTracerOrEmptyTextProducesNothing) {
    TCustomTraceur t;
    int appels = 0;
    t.SetSurTrace([&](TCustomTraceur&, const QString&) { ++appels; });
    EXPECT_EQ(t.Tracer(QString()), QString());
    t.SetActif(false);
    EXPECT_EQ(t.Tracer(QStringLiteral("x")), QString());
    EXPECT_EQ(t.TracerValeur(QStringLiteral("a"), QStringLiteral("b")), QString());
    EXPECT_EQ(t.GetCompteur(), 0);
    EXPECT_TRUE(t.ContenuMemoire().isEmpty());
    EXPECT_EQ(appels, 0);
}

TEST(TraceurSortie, WindowsCodePageAndCallbackWithTheLine) {
    TCustomTraceur t;
    QString vu;
    TCustomTraceur* source = nullptr;
    t.SetSurTrace([&](TCustomTraceur& traceur, const QString& ligne) {
        source = &traceur;
        vu = ligne;
    });
    t.Tracer(QStringLiteral("é€"));
    EXPECT_EQ(t.ContenuMemoire(), QByteArray("\xE9\x80\r\n"));
    EXPECT_EQ(vu, QStringLiteral("é€\r\n"));
    EXPECT_EQ(source, &t);
}

TEST(TraceurSortie, ExistingFileIsWrittenFromItsStartWithoutTruncation) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString chemin = dossier.filePath(QStringLiteral("trace.txt"));
    {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("XXXXXXXXXX");
    }
    {
        TCustomTraceur t(chemin);
        t.Tracer(QStringLiteral("ab"));
        EXPECT_TRUE(t.ContenuMemoire().isEmpty()); // not in memory
    }
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("ab\r\nXXXXXX"));

    const QString nouveau = dossier.filePath(QStringLiteral("nouveau.txt"));
    {
        TCustomTraceur t(nouveau);
        t.Tracer(QStringLiteral("z"));
    }
    QFile g(nouveau);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(g.readAll(), QByteArray("z\r\n"));
}

TEST(TraceurSortie, UnopenableFileFallsBackToMemory) {
    TCustomTraceur t(QStringLiteral("/nonexistent-folder-for-traces/trace.txt"));
    t.Tracer(QStringLiteral("x"));
    EXPECT_EQ(t.ContenuMemoire(), QByteArray("x\r\n"));
}

QStringList messagesDebogage;
void capturer(QtMsgType, const QMessageLogContext&, const QString& message) {
    messagesDebogage.append(message);
}

TEST(TraceurSortie, DebugOutputGetsTheLineWithoutTrailingBlanks) {
    TTraceurSortieDebogage t;
    messagesDebogage.clear();
    const QtMessageHandler precedent = qInstallMessageHandler(capturer);
    t.OuvrirBloc(QStringLiteral("classe"), QStringLiteral("A  "));
    t.Tracer(QStringLiteral("b"));
    qInstallMessageHandler(precedent);
    EXPECT_EQ(messagesDebogage, (QStringList{QStringLiteral("A"), QStringLiteral("  b")}));
    EXPECT_EQ(t.ContenuMemoire(), QByteArray("A  \r\n  b\r\n"));
}

TEST(TraceurParDefaut, OneSharedInstance) {
    EXPECT_EQ(&TTraceurParDefaut::Instance(), &TTraceurParDefaut::Instance());
    EXPECT_TRUE(TTraceurParDefaut::Instance().GetActif());
}

TEST(TraceurTracable, CommonBlockFormAndSwitch) {
    class Tracable : public TCustomTracable {
    public:
        QString TracerAttributs(TCustomTraceur& t) override {
            return t.TracerValeur(QStringLiteral("a"), QStringLiteral("1"));
        }

    protected:
        QString NomClasseTrace() const override { return QStringLiteral("TObjet"); }
    };
    Tracable o;
    TTraceurTexte texte;
    // The text tracer indents the block itself, and the block adds one more level.
    EXPECT_EQ(o.Tracer(0, &texte), QStringLiteral("TObjet\r\n    a = 1\r\n"));
    EXPECT_EQ(texte.GetNiveauIndentation(), 0);
    TCustomTraceur simple;
    EXPECT_EQ(o.Tracer(0, &simple), QStringLiteral("TObjet\r\n  a = 1\r\n"));
    o.SetTracable(false);
    EXPECT_EQ(o.Tracer(0, &simple), QString());
    EXPECT_EQ(o.TexteTrace(), QString());
}

// ---- Text formatter ----

struct Sortie {
    QBuffer buffer;
    Sortie() { buffer.open(QIODevice::ReadWrite); }
};

TEST(FormateurTexte, SectionIndentsItsValuesOneLineEach) {
    Sortie s;
    TFormateurTexte f(EEncodage::Utf8, QStringLiteral("  "), QString(), false, &s.buffer);
    f.EcrireDebutSection(QStringLiteral("A"));
    f.EcrireEntier(5);
    f.EcrireDebutSection(QStringLiteral("B"));
    f.EcrireBooleen(false);
    f.EcrireFinSection();
    f.EcrireString(QStringLiteral("é"));
    f.EcrireFinSection();
    f.EcrireFinSection(); // nothing left to remove
    f.EcrireString(QStringLiteral("fin"));
    EXPECT_EQ(s.buffer.data(), QByteArray("A\r\n  5\r\n  B\r\n    false\r\n  \xC3\xA9\r\nfin\r\n"));
    EXPECT_EQ(f.Indentation(), QString());
}

// Exposes the raw text writing of the base class.
class FormateurBrut : public TCustomFormateurTexte {
public:
    FormateurBrut(QIODevice* flux, const QString& entete, bool lever)
        : TCustomFormateurTexte(EEncodage::Utf8, entete, false, flux, lever) {}
    qint64 EcrireDebutSection(const QString&) override { return 0; }
    qint64 EcrireFinSection() override { return 0; }
};

TEST(FormateurTexte, HeaderOnceBeforeTheFirstNonEmptyTextOfAnEmptyStream) {
    Sortie s;
    FormateurBrut f(&s.buffer, QStringLiteral("<entête>"), true);
    EXPECT_EQ(f.EcrireDonnees(QString()), 0);
    EXPECT_EQ(s.buffer.size(), 0);
    f.EcrireDonnees(QStringLiteral("a"));
    f.EcrireDonnees(QStringLiteral("b"));
    EXPECT_EQ(s.buffer.data(), QByteArray("<ent\xC3\xAAte>ab"));

    // A stream that already holds something gets no header.
    Sortie plein;
    plein.buffer.write("x");
    FormateurBrut g(&plein.buffer, QStringLiteral("H"), true);
    g.EcrireDonnees(QStringLiteral("y"));
    EXPECT_EQ(plein.buffer.data(), QByteArray("xy"));
}

TEST(FormateurTexte, ShortWriteRaisesOrAnswersMinusOne) {
    QBuffer lecture;
    lecture.open(QIODevice::ReadOnly);
    FormateurBrut leve(&lecture, QString(), true);
    try {
        leve.EcrireDonnees(QStringLiteral("x"));
        FAIL() << "no exception";
    } catch (const EErreurFlux& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Erreur d'écriture dans le flux"));
    }
    FormateurBrut silencieux(&lecture, QString(), false);
    EXPECT_EQ(silencieux.EcrireDonnees(QStringLiteral("x")), -1);
}

TEST(FormateurTexte, ValueForms) {
    Sortie s;
    TFormateurTexte f(EEncodage::Utf8, QStringLiteral("  "), QString(), false, &s.buffer);
    f.EcrireBooleen(true);
    f.EcrireChar(QChar(u'ç'));
    f.EcrireEntier(-42);
    f.EcrireEntier(std::numeric_limits<std::int64_t>::min());
    f.EcrireNaturel(std::numeric_limits<std::uint64_t>::max());
    f.EcrireDateTime(QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9, 999)));
    f.EcrireGUID(QUuid(QStringLiteral("{2976b4ce-f0da-4151-81ac-a00a6696eca1}")));
    f.EcrireDouble(2.5);
    EXPECT_EQ(QString::fromUtf8(s.buffer.data()),
              QStringLiteral("true\r\nç\r\n-42\r\n-9223372036854775808\r\n"
                             "18446744073709551615\r\n2024-03-05T07:08:09\r\n"
                             "{2976B4CE-F0DA-4151-81AC-A00A6696ECA1}\r\n2.5\r\n"));
}

TEST(FormateurTexte, FloatsInTheGeneralForm) {
    struct Cas {
        double valeur;
        const char* texte;
    };
    const std::vector<Cas> cas = {
        {0.0, "0"},
        {100.0, "100"},
        {-2.5, "-2.5"},
        {0.1, "0.1"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {1.5e20, "1.5E20"},
        {0.0001, "0.0001"},
        {0.00001, "1E-5"},
        {-1.25e-7, "-1.25E-7"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {std::numeric_limits<double>::infinity(), "INF"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(TCustomFormateurTexte::TexteDouble(c.valeur), QString::fromLatin1(c.texte));
}

} // namespace cas_TraceurTest
