#include "core/FormatsFichiers.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace cas_FormatsFichiersTest {

// A layout whose version record sits at offset 4, as in current files.
class TFormatterEssai : public TNetFormatter {
public:
    using TNetFormatter::TNetFormatter;
    int LireVersionFichier(TypeVersion& Version) override {
        if (!GetFlux()->seek(4)) return -1;
        const QByteArray octets = GetFlux()->read(272);
        return Version.DepuisOctets(octets) ? 1 : -1;
    }
};

TCreateurNetFormatter CreateurEssai() {
    return
        [](QIODevice* flux, EEncodage encodage) { return std::make_unique<TFormatterEssai>(flux, encodage); };
}

// The four base layouts, in their registration order, with the test formatter.
void EnregistrerFormatsBase(TGestionnaireFormatsFichiers& registre) {
    for (TFormatFichier f : FormatsFichiersBase()) {
        f.Creer = CreateurEssai();
        registre.EnregistrerFormatter(std::move(f));
    }
}

QByteArray FichierCourant(const TypeVersion& version) {
    QByteArray b;
    b.append(char(0x0C)).append(char(0x0D)).append(char(1)).append(char(0));
    b += version.EnOctets();
    b += QByteArray(4, '\0');
    return b;
}

TypeVersion VersionEssai() {
    TypeVersion v;
    v.Initialiser();
    v.AffecterNom(QStringLiteral("ZEF"));
    v.N1 = 15;
    v.N3 = 2;
    return v;
}

struct Source {
    explicit Source(const QByteArray& octets) : Octets(octets), Flux(&Octets) {
        Flux.open(QIODevice::ReadOnly);
        Formatter = std::make_unique<TBinaryFormatter>(EEncodage::Windows1252, false, &Flux, true);
    }
    QByteArray Octets;
    QBuffer Flux;
    std::unique_ptr<TBinaryFormatter> Formatter;
};

TEST(FormatsFichiers, FormatsDeBaseDansLOrdreDEnregistrement) {
    const std::vector<TFormatFichier> formats = FormatsFichiersBase();
    ASSERT_EQ(formats.size(), 4u);
    EXPECT_EQ(formats[0].Nom, QStringLiteral("TWinFormatterZEF10"));
    EXPECT_EQ(formats[0].Signature, 0xBDED);
    EXPECT_EQ(formats[1].Nom, QStringLiteral("TWinFormatterZEFAvant10"));
    EXPECT_EQ(formats[1].Signature, 0xFFFF);
    EXPECT_EQ(formats[2].Nom, QStringLiteral("TWinFormatterZEF14"));
    EXPECT_EQ(formats[2].Signature, 3339);
    EXPECT_EQ(formats[3].Nom, QStringLiteral("TWinFormatterZEF15"));
    EXPECT_EQ(formats[3].Signature, 3340);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(formats[i].EstFormatEcriture);
    EXPECT_TRUE(formats[3].EstFormatEcriture);
}

TEST(FormatsFichiers, FormatChoisiParLaSignature) {
    TGestionnaireFormatsFichiers registre;
    EnregistrerFormatsBase(registre);
    const struct {
        QByteArray Debut;
        const char* Attendu; // nullptr: no layout
    } cas[] = {
        {QByteArray::fromHex("0c0d0100"), "TWinFormatterZEF15"},
        {QByteArray::fromHex("0b0d"), "TWinFormatterZEF14"},
        {QByteArray::fromHex("edbd0000"), "TWinFormatterZEF10"},
        {QByteArray::fromHex("ffff0a00"), "TWinFormatterZEFAvant10"},
        {QByteArray::fromHex("0d0c"), nullptr}, // big-endian reading of the current signature
        {QByteArray::fromHex("0000"), nullptr},
        {QByteArray::fromHex("0c"), nullptr}, // one byte: signature 0
        {QByteArray(), nullptr},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Debut.toHex().constData());
        Source s(c.Debut);
        if (!c.Debut.isEmpty()) s.Flux.seek(c.Debut.size() - 1);
        const qint64 position = s.Flux.pos();
        const TFormatFichier* f = registre.ClassePourSource(*s.Formatter, QStringLiteral(".zef"));
        if (c.Attendu)
            EXPECT_EQ(f ? f->Nom : QString(), QString::fromLatin1(c.Attendu));
        else
            EXPECT_EQ(f, nullptr);
        EXPECT_EQ(s.Flux.pos(), position);
    }
    ASSERT_NE(registre.ClassePourEcriture(), nullptr);
    EXPECT_EQ(registre.ClassePourEcriture()->Nom, QStringLiteral("TWinFormatterZEF15"));
}

TEST(FormatsFichiers, LOrdreDEnregistrementDecide) {
    TGestionnaireFormatsFichiers registre;
    TFormatFichier premier{QStringLiteral("Premier"), 3340, false, {}};
    TFormatFichier second{QStringLiteral("Second"), 3340, true, {}};
    TFormatFichier troisieme{QStringLiteral("Troisieme"), 1, true, {}};
    registre.EnregistrerFormatter(premier);
    registre.EnregistrerFormatter(second);
    registre.EnregistrerFormatter(troisieme);
    Source s(QByteArray::fromHex("0c0d"));
    EXPECT_EQ(registre.ClassePourSource(*s.Formatter, {})->Nom, QStringLiteral("Premier"));
    EXPECT_EQ(registre.ClassePourEcriture()->Nom, QStringLiteral("Second"));
}

TEST(FormatsFichiers, RegistreVide) {
    TGestionnaireFormatsFichiers registre;
    Source s(FichierCourant(VersionEssai()));
    EXPECT_EQ(registre.ClassePourSource(*s.Formatter, {}), nullptr);
    EXPECT_EQ(registre.ClassePourEcriture(), nullptr);
    TypeVersion v = VersionEssai();
    const TFormatFichier autre;
    const TFormatFichier* classe = &autre; // must be cleared
    EXPECT_EQ(registre.LireVersionSource(*s.Formatter, {}, v, classe), 1);
    EXPECT_EQ(classe, nullptr);
    EXPECT_EQ(v.EnOctets(), QByteArray(272, '\0'));
}

TEST(FormatsFichiers, LireVersionSource) {
    TGestionnaireFormatsFichiers registre;
    EnregistrerFormatsBase(registre);
    Source s(FichierCourant(VersionEssai()));
    s.Flux.seek(100);
    TypeVersion v;
    const TFormatFichier* classe = nullptr;
    EXPECT_EQ(registre.LireVersionSource(*s.Formatter, QStringLiteral(".zef"), v, classe), 1);
    ASSERT_NE(classe, nullptr);
    EXPECT_EQ(classe->Nom, QStringLiteral("TWinFormatterZEF15"));
    EXPECT_EQ(v.EnOctets(), VersionEssai().EnOctets());
    EXPECT_EQ(s.Flux.pos(), 100);

    // A header cut short: the layout's probe fails, the version stays zero, the position is kept.
    Source court(FichierCourant(VersionEssai()).left(40));
    court.Flux.seek(3);
    EXPECT_EQ(registre.LireVersionSource(*court.Formatter, {}, v, classe), -1);
    EXPECT_EQ(v.EnOctets(), QByteArray(272, '\0'));
    EXPECT_EQ(court.Flux.pos(), 3);

    // A layout known but whose formatter was never provided cannot be probed.
    TGestionnaireFormatsFichiers sansFormatter;
    for (const TFormatFichier& f : FormatsFichiersBase())
        sansFormatter.EnregistrerFormatter(f);
    EXPECT_EQ(sansFormatter.LireVersionSource(*s.Formatter, {}, v, classe), -1);
    EXPECT_EQ(classe->Nom, QStringLiteral("TWinFormatterZEF15"));
}

TEST(FormatsFichiers, LireVersionDeFichier) {
    TGestionnaireFormatsFichiers registre;
    EnregistrerFormatsBase(registre);
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    TypeVersion v;
    const TFormatFichier* classe = nullptr;

    EXPECT_EQ(registre.LireVersionDeFichier(dossier.filePath(QStringLiteral("absent.zef")), classe, v), -3);
    EXPECT_EQ(classe, nullptr);
    EXPECT_EQ(registre.LireVersionDeFichier(dossier.path(), classe, v), -3); // a folder is no file

    const QString chemin = dossier.filePath(QStringLiteral("base.zef"));
    {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(FichierCourant(VersionEssai()));
    }
    EXPECT_EQ(registre.LireVersionDeFichier(chemin, classe, v), 1);
    ASSERT_NE(classe, nullptr);
    EXPECT_EQ(classe->Nom, QStringLiteral("TWinFormatterZEF15"));
    EXPECT_EQ(v.LireNom(), QStringLiteral("ZEF"));
    EXPECT_EQ(v.N1, 15u);

    // An unknown signature: no layout, answer 1 with a zero version.
    const QString inconnu = dossier.filePath(QStringLiteral("autre.zef"));
    {
        QFile f(inconnu);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromHex("12345678"));
    }
    EXPECT_EQ(registre.LireVersionDeFichier(inconnu, classe, v), 1);
    EXPECT_EQ(classe, nullptr);
    EXPECT_EQ(v.EnOctets(), QByteArray(272, '\0'));

    // A probe that raises.
    TGestionnaireFormatsFichiers defaillant;
    TFormatFichier f{QStringLiteral("Defaillant"), 3340, false, {}};
    f.Creer = [](QIODevice*, EEncodage) -> std::unique_ptr<TNetFormatter> {
        throw std::runtime_error("panne");
    };
    defaillant.EnregistrerFormatter(f);
    EXPECT_EQ(defaillant.LireVersionDeFichier(chemin, classe, v), -2);
    EXPECT_EQ(classe, nullptr);
    EXPECT_EQ(v.EnOctets(), QByteArray(272, '\0'));

    // A file that cannot be opened for reading (meaningless for the superuser, who reads anything).
    if (::geteuid() != 0) {
        QFile::setPermissions(chemin, QFileDevice::WriteOwner);
        EXPECT_EQ(registre.LireVersionDeFichier(chemin, classe, v), -2);
        EXPECT_EQ(classe, nullptr);
        QFile::setPermissions(chemin, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

TEST(FormatsFichiersOutils, Fractions) {
    const struct {
        std::uint32_t a, b, pgcd;
    } cas[] = {{12, 18, 6}, {0, 5, 5},     {5, 0, 5},  {0, 0, 0},      {1, 9, 1},
               {9, 1, 1},   {48, 180, 12}, {17, 5, 1}, {1024, 96, 32}, {4294967295u, 65535, 65535},
               {7, 7, 7}};
    for (const auto& c : cas)
        EXPECT_EQ(PGCD(c.a, c.b), c.pgcd) << c.a << " " << c.b;

    EXPECT_EQ(SommeFractions({1, 2}, {1, 3}), (TypeFraction{5, 6}));
    EXPECT_EQ(SommeFractions({1, 4}, {1, 4}), (TypeFraction{2, 4})); // not reduced
    EXPECT_EQ(SommeFractions({-1, 6}, {1, 4}), (TypeFraction{1, 12}));
    EXPECT_EQ(SommeFractions({1, 0}, {1, 3}), (TypeFraction{1, 0}));
    EXPECT_EQ(SommeFractions({1, 3}, {4, 0}), (TypeFraction{4, 0}));
    EXPECT_EQ(SommeFractions({2, 0}, {5, 0}), (TypeFraction{7, 0}));
    EXPECT_DOUBLE_EQ(FractionEnReel({3, 4}), 0.75);
    EXPECT_DOUBLE_EQ(FractionEnReel({-3, 2}), -1.5);
    EXPECT_EQ(FractionEnReel({3, 0}), 0.0);
}

TEST(FormatsFichiersOutils, OctetsEtTableaux) {
    const unsigned char octets[4] = {0x78, 0x56, 0x34, 0x12};
    EXPECT_EQ(LireOctets(octets, 0), 0);
    EXPECT_EQ(LireOctets(octets, 1), 0x78);
    EXPECT_EQ(LireOctets(octets, 3), 0x345678);
    EXPECT_EQ(LireOctets(octets, 4), 0x12345678);

    unsigned char cible[4] = {0xEE, 0xEE, 0xEE, 0xEE};
    EcrireOctets(0x0A0B0C0D, cible, 2);
    EXPECT_EQ(cible[0], 0x0D);
    EXPECT_EQ(cible[1], 0x0C);
    EXPECT_EQ(cible[2], 0xEE);

    EXPECT_EQ(TableauCardinal({3, 1, 2}), (std::vector<std::uint32_t>{3, 1, 2}));
    EXPECT_TRUE(TableauCardinal({}).empty());
}

} // namespace cas_FormatsFichiersTest
