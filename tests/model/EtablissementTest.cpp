#include "model/ecole/WinEtablissement.h"
#include "model/ecole/WinGenreEtablissement.h"

#include "core/BinaryFormatter.h"
#include "core/Dictionnaire.h"
#include "database/BasesOuvertes.h"
#include "database/FichierBase.h"
#include "database/Version.h"

#include <QtCore/QBuffer>
#include <QtCore/QtEndian>
#include <cstring>
#include <gtest/gtest.h>
#include <set>

namespace cas_EtablissementTest {

// A base of one slot holding the kinds and the establishments.
class BaseEtablissements : public INetBaseTables {
public:
    explicit BaseEtablissements(int slot = 0, TypeVersion version = VersionProgramme())
        : genres(CreerTableGenreEtablissement(*this, version, slot)),
          etablissements(CreerTableEtablissement(*this, version, slot)), image(*this) {
        image.AjouterDonnee(*genres);
        image.AjouterDonnee(*etablissements);
    }
    std::set<int> etats;
    TPublisherStd publisher;
    std::unique_ptr<TNetGenreEtablissement> genres;
    std::unique_ptr<TNetEtablissement> etablissements;
    TImageBase image;

    bool EstDansEtat(int etat) const override { return etats.count(etat) != 0; }
    TPublisherStd* PublisherTables() override { return &publisher; }
    TNetXi* TableXi(const QString& nom) override {
        if (nom == genres->Nom()) return genres.get();
        if (nom == etablissements->Nom()) return etablissements.get();
        return nullptr;
    }

    // A new base: the default records of both tables, kinds first.
    void Creer() {
        genres->CreerArticlesParDefaut();
        etablissements->CreerArticlesParDefaut();
    }
    std::uint32_t CreerEtablissement(const QString& nom, std::int32_t rang, const QString& rne,
                                     std::uint32_t genre = 0, IResultat* refus = nullptr) {
        TArticleEtablissement a{};
        TNetEtablissement::ViderArticleEtablissement(a);
        a.Nom = nom;
        a.RangEtablissement = rang;
        a.NumeroRNE = rne;
        a.GenreEtablissement = genre;
        std::uint32_t n = 0;
        IResultat r = etablissements->CreerArticle(a, n);
        if (refus)
            *refus = r;
        else
            EXPECT_EQ(r, nullptr);
        return n;
    }
    QByteArray Fichier() {
        IResultat r;
        const QByteArray o = EcrireImageBase(image, VersionProgramme(), QStringLiteral("test"), r);
        EXPECT_EQ(r, nullptr);
        return o;
    }
};

void Lire(TNetXi& t, QByteArray octets) {
    QBuffer tampon(&octets);
    tampon.open(QIODevice::ReadOnly);
    TBinaryFormatter f(EEncodage::Windows1252, false, &tampon);
    t.Lire(f, -1);
}

TypeVersion Version(std::uint32_t n1, std::uint32_t n2, std::uint32_t n3, std::uint32_t n4) {
    TypeVersion v;
    v.Initialiser();
    v.N1 = n1;
    v.N2 = n2;
    v.N3 = n3;
    v.N4 = n4;
    return v;
}

void EcrireU32(QByteArray& o, std::uint32_t v) {
    char b[4];
    qToLittleEndian(v, b);
    o.append(b, 4);
}

// An ANSI short string (length byte then Windows-1252 bytes) at `decalage`.
void Ansi(QByteArray& r, int decalage, const QByteArray& texte) {
    r[decalage] = char(texte.size());
    std::memcpy(r.data() + decalage + 1, texte.constData(), size_t(texte.size()));
}

// A section: ident counter, record count, records.
QByteArray Section(std::uint32_t compteur, const std::vector<QByteArray>& articles) {
    QByteArray o;
    EcrireU32(o, compteur);
    EcrireU32(o, std::uint32_t(articles.size()));
    for (const QByteArray& a : articles)
        o += a;
    return o;
}

// The texts of the built-in kinds, as a language pack would give them.
constexpr TypeModule ModuleTextesTest = 9120;
const TMessageCompile TextesTest[] = {
    {1, "WinGenreEtablissementCollege", "Collège"},
    {2, "WinGenreEtablissementLycee", "Lycée"},
    {3, "WinConst/Vrai", "Vrai"},
    {4, "WinConst/Faux", "Faux"},
};

class EtablissementTest : public ::testing::Test {
protected:
    int slotAvant = 0;

    void SetUp() override {
        EnregistrerMessagesCompiles(ModuleTextesTest, TextesTest);
        FinaliserDictionnaire();
        // The accessors of the current slot read slot 0, where these bases live, whatever slot an
        // earlier test left current.
        slotAvant = NumeroBaseCourante();
        AffecterBaseCourante(0);
    }
    void TearDown() override {
        AffecterBaseCourante(slotAvant);
        OublierLibellesConnusGenreEtablissement();
        EnregistrerMessagesCompiles(ModuleTextesTest, {});
        FinaliserDictionnaire();
    }
};

// ---- Declarations ----

TEST(EtablissementDeclaration, FileLayoutsHaveTheirSizesAndThresholds) {
    const TDescriptionTable& e = *DescriptionEtablissement();
    EXPECT_EQ(e.FormatCourant().TailleArticle, 1943u);
    const struct {
        TypeVersion version;
        std::uint32_t taille;
        const char* classe;
    } cas[] = {
        {Version(11, 0, 0, 5), 720, "TNetEtablissementAvant1101"},
        {Version(11, 0, 1, 0), 728, "TNetEtablissementAvant1200"},
        {Version(12, 0, 6, 9), 984, "TNetEtablissementAvant1207"},
        {Version(12, 0, 7, 0), 1000, "TNetEtablissementAvant1500"},
        {Version(14, 0, 98, 0), 1000, "TNetEtablissementAvant1500"},
        {Version(14, 0, 99, 0), 1943, "TNetEtablissement"},
        {Version(15, 0, 2, 0), 1943, "TNetEtablissement"},
    };
    for (const auto& c : cas) {
        const TDispositionFichier& f = e.Formats[std::size_t(e.FormatPourVersion(c.version))];
        EXPECT_EQ(f.TailleArticle, c.taille) << c.classe;
        EXPECT_EQ(f.NomClasse, QString::fromLatin1(c.classe));
    }
    const TDescriptionTable& g = *DescriptionGenreEtablissement();
    EXPECT_EQ(g.FormatCourant().TailleArticle, 56u);
    EXPECT_EQ(g.Formats[std::size_t(g.FormatPourVersion(Version(14, 0, 98, 0)))].TailleArticle, 32u);
    EXPECT_EQ(g.Formats[std::size_t(g.FormatPourVersion(Version(14, 0, 99, 0)))].TailleArticle, 56u);
}

// ---- A new base ----

TEST_F(EtablissementTest, NewBaseHoldsTheOwnEstablishmentAndTheThreeKinds) {
    BaseEtablissements b;
    b.Creer();
    ASSERT_EQ(b.etablissements->Nombre(), 1u);
    const std::uint32_t n = b.etablissements->NumeroDEtablissementParDefaut();
    ASSERT_NE(n, 0u);
    const TArticleEtablissement a = b.etablissements->Article(n);
    EXPECT_EQ(a.Nom.VersChaine(), QStringLiteral("CORVANE"));
    EXPECT_EQ(a.RangEtablissement, 0);
    EXPECT_EQ(a.GenreEtablissement, 0u);
    EXPECT_TRUE(b.etablissements->NumeroRNEPrincipalVide());
    EXPECT_EQ(b.etablissements->OrigineDeLaBase(), 0);
    QString origine = QStringLiteral("x");
    b.etablissements->LireEtablissement(n);
    b.etablissements->OrigineConstructionEtablissementCourantEnTexte(origine);
    EXPECT_EQ(origine, QStringLiteral("Nouvelle base"));

    EXPECT_EQ(b.genres->Nombre(), 3u);
    EXPECT_NE(b.genres->NumeroGenreEtablissementVide(), 0u);
    for (auto code : {EGenreEtablissementParDefaut::Aucun, EGenreEtablissementParDefaut::College,
                      EGenreEtablissementParDefaut::Lycee})
        EXPECT_NE(b.genres->NumeroGenreParDefaut(code), 0u);

    // Running the defaults again creates nothing.
    b.Creer();
    EXPECT_EQ(b.genres->Nombre(), 3u);
    EXPECT_EQ(b.etablissements->Nombre(), 1u);
}

TEST_F(EtablissementTest, DefaultKindsAreKeptByCodeAcrossALanguageChange) {
    BaseEtablissements b;
    // The kinds of a base made under another language: the code finds them by a registered text.
    TArticleGenreEtablissement k{};
    for (const char* libelle : {"", "Scuola media", "Liceo"}) {
        k.Libelle = QString::fromLatin1(libelle);
        std::uint32_t n = 0;
        ASSERT_EQ(b.genres->CreerArticle(k, n), nullptr);
    }
    AjouterLibelleConnuGenreEtablissement(EGenreEtablissementParDefaut::College,
                                          QStringLiteral("Scuola media"));
    AjouterLibelleConnuGenreEtablissement(EGenreEtablissementParDefaut::Lycee, QStringLiteral("Liceo"));
    b.genres->CreerArticlesParDefaut();
    EXPECT_EQ(b.genres->Nombre(), 3u);
    // Once known, the codes no longer depend on any text.
    OublierLibellesConnusGenreEtablissement();
    b.genres->CreerArticlesParDefaut();
    EXPECT_EQ(b.genres->Nombre(), 3u);
    const std::uint32_t lycee = b.genres->NumeroGenreParDefaut(EGenreEtablissementParDefaut::Lycee);
    ASSERT_TRUE(b.genres->Handle()->XiLire(lycee));
    EXPECT_TRUE(b.genres->EstGenreEtablissementParDefaut());
}

// ---- File images ----

TEST_F(EtablissementTest, RecordsReadBackByteIdenticalThroughTheFileImage) {
    BaseEtablissements a;
    a.Creer();
    const std::uint32_t college = a.genres->NumeroGenreParDefaut(EGenreEtablissementParDefaut::College);
    // A kind deleted first, so that record numbers and idents differ.
    TArticleGenreEtablissement k{};
    k.Libelle = QStringLiteral("Éphémère");
    std::uint32_t ephemere = 0;
    ASSERT_EQ(a.genres->CreerArticle(k, ephemere), nullptr);
    ASSERT_EQ(a.genres->SupprimerArticle(ephemere), nullptr);
    k.Libelle = QStringLiteral("École régionale");
    std::uint32_t regional = 0;
    ASSERT_EQ(a.genres->CreerArticle(k, regional), nullptr);

    const std::uint32_t p = a.etablissements->NumeroDEtablissementParDefaut();
    TArticleEtablissement e = a.etablissements->Article(p);
    e.Nom = QStringLiteral("Collège Jean Moulin");
    e.GenreEtablissement = regional;
    e.NumeroRNE = QStringLiteral("0123456A");
    e.Adresse = QStringLiteral("1 rue des Écoles");
    e.CP = QStringLiteral("75005");
    e.DateFichiersGEP = 40000.5;
    e.AnneeScolaireSTS = 2009;
    e.Statut = 1;
    e.Sensible = true;
    e.OrigineConstruction = 2;
    e.CheminExportTaliSen = QStringLiteral("/export/€");
    ASSERT_EQ(a.etablissements->ModifierArticle(p, e), nullptr);
    a.CreerEtablissement(QStringLiteral("Lycée annexe"), 1, QStringLiteral("0999999Z"), college);
    const QByteArray fichier = a.Fichier();

    BaseEtablissements b;
    b.etats.insert(EtatBaseLecture);
    ASSERT_EQ(LireImageBase(fichier, b.image, QStringLiteral("test")), nullptr);
    EXPECT_EQ(b.genres->Nombre(), 4u);
    EXPECT_EQ(b.etablissements->Nombre(), 2u);
    const std::uint32_t p2 = b.etablissements->NumeroDEtablissementParDefaut();
    const TArticleEtablissement e2 = b.etablissements->Article(p2);
    EXPECT_EQ(e2.Nom.VersChaine(), QStringLiteral("Collège Jean Moulin"));
    EXPECT_EQ(b.genres->LibelleDeGenreEtablissement(e2.GenreEtablissement),
              QStringLiteral("École régionale"));
    EXPECT_EQ(e2.DateFichiersGEP, 40000.5);
    EXPECT_TRUE(e2.Sensible);
    EXPECT_EQ(e2.CheminExportTaliSen.VersChaine(), QStringLiteral("/export/€"));
    EXPECT_EQ(b.Fichier(), fichier);

    // The section layout: the kind is stored by its ident at 1032, the packed fields after the date.
    const QByteArray section = [&] {
        TBinaryFormatter f;
        a.etablissements->Ecrire(f);
        return static_cast<QBuffer*>(f.GetFlux())->data();
    }();
    ASSERT_EQ(section.size(), 8 + 2 * 1943);
    const char* r = section.constData() + 8;
    EXPECT_EQ(qFromLittleEndian<std::uint32_t>(r + 1032), a.genres->IdentDeGenreEtablissement(regional));
    EXPECT_NE(a.genres->IdentDeGenreEtablissement(regional), regional);
    double date = 0;
    std::memcpy(&date, r + 1398, 8);
    EXPECT_EQ(date, 40000.5);
    EXPECT_EQ(qFromLittleEndian<std::int32_t>(r + 1424), 2009);
    EXPECT_EQ(r[1428], 1);
    EXPECT_EQ(r[1429], 1);
    EXPECT_EQ(r[1430], 2);
    EXPECT_EQ(qFromLittleEndian<std::uint16_t>(r + 1431), 9); // "/export/€"
    EXPECT_EQ(qFromLittleEndian<std::uint16_t>(r + 1036), 8); // "0123456A"
}

TEST_F(EtablissementTest, UnknownKindIsReportedAndTheRecordLoadedWithoutKind) {
    BaseEtablissements a;
    a.Creer();
    const std::uint32_t lycee = a.genres->NumeroGenreParDefaut(EGenreEtablissementParDefaut::Lycee);
    a.CreerEtablissement(QStringLiteral("Annexe"), 1, QStringLiteral("0999999Z"), lycee);
    QByteArray section = [&] {
        TBinaryFormatter f;
        a.etablissements->Ecrire(f);
        return static_cast<QBuffer*>(f.GetFlux())->data();
    }();
    // The second record names kind ident 77, which does not exist.
    qToLittleEndian<std::uint32_t>(77, section.data() + 8 + 1943 + 1032);

    BaseEtablissements b;
    b.Creer();
    b.etablissements->Handle()->XiVider();
    b.etats.insert(EtatBaseLecture);
    EXPECT_ANY_THROW(Lire(*b.etablissements, section));
    ASSERT_EQ(b.etablissements->Nombre(), 2u);
    ASSERT_TRUE(b.etablissements->ChercherEtablissementParRang(1));
    EXPECT_EQ(b.etablissements->Courant().GenreEtablissement, 0u);
    ASSERT_EQ(b.etablissements->DernierBilan().Signales.size(), 1u);
    EXPECT_FALSE(b.etablissements->DernierBilan().Signales[0].Perdu);
}

// ---- Older layouts ----

TEST_F(EtablissementTest, OlderLayoutsAreConvertedWithTheirMissingFields) {
    struct Cas {
        TypeVersion version;
        int taille;
        double date;
        std::uint8_t origineAttendue;
        bool avecStatut, avecChemin, avecSTS;
    };
    const Cas cas[] = {
        {Version(11, 0, 0, 5), 720, 39000.0, 1, false, false, false},
        {Version(11, 0, 0, 5), 720, 0.0, 0, false, false, false},
        {Version(11, 5, 0, 0), 728, 39000.0, 3, true, false, false},
        {Version(12, 0, 6, 9), 984, 39000.0, 3, true, true, false},
        {Version(14, 0, 98, 0), 1000, 39000.0, 3, true, true, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.taille);
        BaseEtablissements b(0, c.version);
        TArticleGenreEtablissement k{};
        k.Libelle = QStringLiteral("Collège");
        std::uint32_t genre = 0;
        ASSERT_EQ(b.genres->CreerArticle(k, genre), nullptr);
        ASSERT_EQ(b.etablissements->TailleArticle(), std::uint32_t(c.taille));

        QByteArray r(c.taille, '\0');
        qToLittleEndian<std::uint32_t>(5, r.data());
        Ansi(r, 4,
             QByteArray("Coll\xE8ge \x9C"
                        "cum\xE9nique"));
        qToLittleEndian<std::int32_t>(0, r.data() + 260);
        Ansi(r, 264, QByteArray("2 place du March\xE9"));
        qToLittleEndian<std::uint32_t>(b.genres->IdentDeGenreEtablissement(genre), r.data() + 520);
        Ansi(r, 524, QByteArray("0750001A"));
        Ansi(r, 533, QByteArray("75001"));
        Ansi(r, 539, QByteArray("Paris"));
        Ansi(r, 684, QByteArray("0102030405"));
        std::memcpy(r.data() + 712, &c.date, 8);
        if (c.avecSTS) {
            Ansi(r, 720, QByteArray("0750001B"));
            qToLittleEndian<std::int32_t>(2008, r.data() + 732);
            r[736] = 1;
            r[737] = 2; // any non-zero byte is true
            r[738] = 3;
            Ansi(r, 739, QByteArray("C:\\Export"));
        } else if (c.avecStatut) {
            r[720] = 1;
            r[721] = 1;
            r[722] = 3;
            if (c.avecChemin) Ansi(r, 723, QByteArray("C:\\Export"));
        }
        b.etats.insert(EtatBaseLecture);
        Lire(*b.etablissements, Section(5, {r}));
        ASSERT_EQ(b.etablissements->Nombre(), 1u);
        const TArticleEtablissement a =
            b.etablissements->Article(b.etablissements->NumeroDEtablissementDIdent(5));
        EXPECT_EQ(a.Nom.VersChaine(), QStringLiteral("Collège œcuménique"));
        EXPECT_EQ(a.Adresse.VersChaine(), QStringLiteral("2 place du Marché"));
        EXPECT_EQ(a.GenreEtablissement, genre);
        EXPECT_EQ(a.NumeroRNE.VersChaine(), QStringLiteral("0750001A"));
        EXPECT_EQ(a.CP.VersChaine(), QStringLiteral("75001"));
        EXPECT_EQ(a.Ville.VersChaine(), QStringLiteral("Paris"));
        EXPECT_EQ(a.Fax.VersChaine(), QStringLiteral("0102030405"));
        EXPECT_EQ(a.DateFichiersGEP, c.date);
        EXPECT_EQ(a.OrigineConstruction, c.origineAttendue);
        EXPECT_EQ(a.Statut, c.avecStatut ? 1 : 0);
        EXPECT_EQ(a.Sensible, c.avecStatut);
        EXPECT_EQ(a.CheminExportTaliSen.VersChaine(),
                  c.avecChemin ? QStringLiteral("C:\\Export") : QString());
        EXPECT_EQ(a.NumeroRNESTS.VersChaine(), c.avecSTS ? QStringLiteral("0750001B") : QString());
        EXPECT_EQ(a.AnneeScolaireSTS, c.avecSTS ? 2008 : 0);
    }
}

TEST_F(EtablissementTest, OlderKindRecordReadsItsAnsiLabel) {
    BaseEtablissements b(0, Version(14, 0, 5, 0));
    QByteArray r(32, '\0');
    qToLittleEndian<std::uint32_t>(3, r.data());
    Ansi(r, 4,
         QByteArray("Lyc\xE9"
                    "e professionnel agri!")); // 25 characters
    b.etats.insert(EtatBaseLecture);
    Lire(*b.genres, Section(3, {r}));
    EXPECT_EQ(b.genres->LibelleDeGenreEtablissement(b.genres->NumeroDeGenreEtablissementDIdent(3)),
              QStringLiteral("Lycée professionnel agri!"));
}

TEST_F(EtablissementTest, IdentityOfBasesBeforeVersion11BecomesTheOwnEstablishment) {
    BaseEtablissements b;
    b.genres->CreerArticlesParDefaut();
    QByteArray ancienne(700, '\0');
    Ansi(ancienne, 0, QByteArray("Coll\xE8ge Pasteur"));
    Ansi(ancienne, 256, QByteArray("3 rue Haute"));
    qToLittleEndian<std::uint32_t>(0, ancienne.data() + 512);
    Ansi(ancienne, 516, QByteArray("0123456B"));
    Ansi(ancienne, 531, QByteArray("Lyon"));
    Ansi(ancienne, 676, QByteArray("0478000000"));
    IResultat erreur;
    ASSERT_TRUE(b.etablissements->CreerEtablissementDepuisIdentiteAncienne(ancienne, erreur));
    const TArticleEtablissement& a = b.etablissements->Courant();
    EXPECT_EQ(a.Nom.VersChaine(), QStringLiteral("Collège Pasteur"));
    EXPECT_EQ(a.RangEtablissement, 0);
    EXPECT_EQ(a.GenreEtablissement, b.genres->NumeroGenreEtablissementVide());
    EXPECT_EQ(a.Ville.VersChaine(), QStringLiteral("Lyon"));
    EXPECT_EQ(a.Fax.VersChaine(), QStringLiteral("0478000000"));
    // A record of another size is refused and nothing is created.
    EXPECT_FALSE(b.etablissements->CreerEtablissementDepuisIdentiteAncienne(ancienne.left(699), erreur));
    EXPECT_TRUE(erreur);
    EXPECT_EQ(b.etablissements->Nombre(), 1u);
}

// ---- Indexes and searches ----

TEST_F(EtablissementTest, NumberSearchesAndTheUniqueNumberIndex) {
    BaseEtablissements b;
    b.Creer();
    const std::uint32_t n = b.CreerEtablissement(QStringLiteral("Annexe"), 1, QStringLiteral("0123456A"));
    IResultat refus;
    b.CreerEtablissement(QStringLiteral("Doublon"), 1, QStringLiteral("0123456a"), 0, &refus);
    EXPECT_TRUE(refus); // differs only by letter case
    // A second establishment without number collides with the own one's empty number.
    b.CreerEtablissement(QStringLiteral("Sans numéro"), 1, QString(), 0, &refus);
    EXPECT_TRUE(refus);

    EXPECT_EQ(TEtablissement::NumeroDeNumeroRNE(0, QStringLiteral("0123456A")), n);
    EXPECT_EQ(TEtablissement::NumeroDeNumeroRNE(0, QStringLiteral("0123456a")), 0u);
    EXPECT_EQ(TEtablissement::NumeroDeNumeroRNE(1, QStringLiteral("0123456A")), 0u); // no table there
    EXPECT_TRUE(b.etablissements->ChercherEtablissementParNumeroRNE(QStringLiteral("0123456a")));
    EXPECT_EQ(b.etablissements->EtablissementCourant(), n);
    EXPECT_TRUE(b.etablissements->ChercherEtablissementParNumeroRNE(QStringLiteral("0123456A")));
    EXPECT_TRUE(b.etablissements->ExisteEtablissementDeNumeroRNE(QStringLiteral("0123456a")));
    EXPECT_FALSE(b.etablissements->ExisteEtablissementDeNumeroRNE(QStringLiteral("0123457A")));
    EXPECT_EQ(b.etablissements->NombreDEtablissementsAvecNumeroRNE(), 1u);
    EXPECT_TRUE(b.etablissements->PlusieursEtablissements());
}

TEST_F(EtablissementTest, OwnEstablishmentIsFoundByRankOnly) {
    BaseEtablissements b;
    b.Creer();
    const std::uint32_t p = b.etablissements->NumeroDEtablissementParDefaut();
    TArticleEtablissement a = b.etablissements->Article(p);
    a.OrigineConstruction = 1;
    a.Statut = 1;
    ASSERT_EQ(b.etablissements->ModifierArticle(p, a), nullptr);
    EXPECT_EQ(b.etablissements->OrigineDeLaBase(), 1);
    EXPECT_EQ(b.etablissements->StatutDeLaBase(), 1);
    // Cursor kept by the lookups.
    const std::uint32_t autre = b.CreerEtablissement(QStringLiteral("Annexe"), 1, QStringLiteral("0999999Z"));
    ASSERT_TRUE(b.etablissements->LireEtablissement(autre));
    EXPECT_EQ(b.etablissements->NumeroDEtablissementParDefaut(), p);
    EXPECT_EQ(b.etablissements->EtablissementCourant(), autre);
    EXPECT_FALSE(b.etablissements->EtablissementCourantEstPrincipal());

    a.RangEtablissement = 2;
    ASSERT_EQ(b.etablissements->ModifierArticle(p, a), nullptr);
    EXPECT_EQ(b.etablissements->NumeroDEtablissementParDefaut(), 0u);
    EXPECT_EQ(b.etablissements->OrigineDeLaBase(), 0);
    EXPECT_FALSE(b.etablissements->NumeroRNEPrincipalVide());
}

TEST_F(EtablissementTest, AccessorsOfTheCurrentSlotAnswerNeutrallyWithoutTables) {
    EXPECT_EQ(TableEtablissement(), nullptr);
    EXPECT_EQ(OrigineDeLaBase(), 0);
    EXPECT_EQ(NumeroDEtablissementParDefaut(), 0u);
    EXPECT_EQ(NomDEtablissement(1), QString());
    EXPECT_EQ(NumeroGenreEtablissementVide(), 0u);
    {
        BaseEtablissements b;
        b.Creer();
        EXPECT_EQ(TableEtablissement(), b.etablissements.get());
        EXPECT_EQ(NomDEtablissement(NumeroDEtablissementParDefaut()), QStringLiteral("CORVANE"));
        EXPECT_EQ(NombreDEtablissements(), 1u);
    }
    EXPECT_EQ(HandlesEtablissement[0], nullptr);
    EXPECT_EQ(HandlesGenreEtablissement[0], nullptr);
}

// ---- Texts ----

TEST(EtablissementTextes, ValueTexts) {
    EXPECT_EQ(TexteStatutEtablissement(0), QStringLiteral("PUBLIC"));
    EXPECT_EQ(TexteStatutEtablissement(1), QStringLiteral("PRIVE"));
    EXPECT_EQ(TexteStatutEtablissement(2), QStringLiteral("statut inconnu"));
    const struct {
        std::uint8_t valeur;
        const char* texte;
    } origines[] = {{0, "Nouvelle base"}, {1, "GEP"}, {2, "STSWEB"}, {3, "Autre"}, {7, "inchangé"}};
    for (const auto& o : origines) {
        QString t = QStringLiteral("inchangé");
        TexteOrigineConstruction(o.valeur, t);
        EXPECT_EQ(t, QString::fromUtf8(o.texte));
    }
    EXPECT_EQ(DateHeureEnTexte(QStringLiteral("dd mmmm yyyy"), 40000.0), QStringLiteral("06 juillet 2009"));
    EXPECT_EQ(DateHeureEnTexte(QStringLiteral("dd/mm/yy hh:nn"), 40000.75), QStringLiteral("06/07/09 18:00"));
}

TEST_F(EtablissementTest, LabelsDatesAndTrace) {
    BaseEtablissements b;
    b.Creer();
    const std::uint32_t college = b.genres->NumeroGenreParDefaut(EGenreEtablissementParDefaut::College);
    TArticleGenreEtablissement k = b.genres->Article(college);
    const std::uint32_t n =
        b.CreerEtablissement(QStringLiteral("Annexe"), 1, QStringLiteral("0999999Z"), college);
    TArticleEtablissement a = b.etablissements->Article(n);
    a.DateFichiersGEP = 40000.0;
    a.Ville = QStringLiteral("Nantes");
    ASSERT_EQ(b.etablissements->ModifierArticle(n, a), nullptr);
    const QString genre = k.Libelle.VersChaine();
    EXPECT_EQ(b.etablissements->LibelleDEtablissement(n), genre + QStringLiteral(" Annexe"));
    EXPECT_EQ(b.etablissements->DateFichiersGEPDEtablissement(n, QStringLiteral("dd/mm/yyyy")),
              QStringLiteral("06/07/2009"));
    EXPECT_EQ(b.etablissements->DateFichiersGEPDEtablissement(
                  b.etablissements->NumeroDEtablissementParDefaut(), QStringLiteral("dd/mm/yyyy")),
              QString());
    EXPECT_TRUE(b.etablissements->ExisteEtablissementAvecFichiersGEP());
    EXPECT_FALSE(b.etablissements->EtablissementUniqueAvecFichiersGEP()); // two records

    ASSERT_TRUE(b.etablissements->LireEtablissement(n));
    EXPECT_EQ(b.etablissements->LibelleCompletEtablissementCourant(),
              genre + QStringLiteral(" Annexe - 0999999Z"));
    EXPECT_EQ(b.etablissements->DumpEtablissementCourant(0, QString(), 15, false, false),
              QStringLiteral("  Etablissement"));
    const QString trace = b.etablissements->DumpEtablissementCourant(
        (1u << 0) | (1u << 2) | (1u << 3) | (1u << 5) | (1u << 8) | (1u << 14) | (1u << 17),
        QStringLiteral("fin"), 0, true, true);
    EXPECT_EQ(trace.toStdString(),
              QStringLiteral("Etablissement : N°%1; Nom = 'Annexe'; RangEtablissement = '1'; "
                             "GenreEtablissement = %2; Ville = 'Nantes'; Date Fichiers GEP = '06 juillet "
                             "2009'; Statut = 'PUBLIC'; fin\r\nGenreEtablissement")
                  .arg(n)
                  .arg(k.Ident)
                  .toStdString());

    // Kinds: used and built-in protections, and the walk by kind.
    ASSERT_TRUE(b.genres->Handle()->XiLire(college));
    EXPECT_EQ(b.genres->ProtectionsGenreEtablissement(ProtectionUtilise), ProtectionUtilise);
    EXPECT_EQ(b.genres->ProtectionsGenreEtablissement(ProtectionDefaut | ProtectionUtilise),
              ProtectionDefaut | ProtectionUtilise);
    EXPECT_EQ(DernieresProtectionsGenreEtablissement, ProtectionDefaut | ProtectionUtilise);
    EXPECT_EQ(b.etablissements->ListerEtablissementsDeGenre(college), std::vector<std::uint32_t>{n});
    EXPECT_EQ(b.genres->DumpGenreEtablissement(college, 7, QStringLiteral("x"), 0),
              QStringLiteral("GenreEtablissement : N°%1; Ident = %2; Libelle = '%3'; x")
                  .arg(college)
                  .arg(k.Ident)
                  .arg(genre));
    EXPECT_EQ(b.genres->DumpGenreEtablissement(99, 7, QStringLiteral("x"), 2),
              QStringLiteral("  GenreEtablissement N°99 inconnux"));
}

// ---- Verification ----

TEST_F(EtablissementTest, VerifierDeletesEstablishmentsWithADanglingKindExceptTheOwnOne) {
    BaseEtablissements b;
    b.Creer();
    TArticleGenreEtablissement k{};
    k.Libelle = QStringLiteral("Disparu");
    std::uint32_t disparu = 0;
    ASSERT_EQ(b.genres->CreerArticle(k, disparu), nullptr);
    const std::uint32_t p = b.etablissements->NumeroDEtablissementParDefaut();
    TArticleEtablissement a = b.etablissements->Article(p);
    a.GenreEtablissement = disparu;
    ASSERT_EQ(b.etablissements->ModifierArticle(p, a), nullptr);
    const std::uint32_t annexe =
        b.CreerEtablissement(QStringLiteral("Annexe"), 1, QStringLiteral("0999999Z"), disparu);
    const std::uint32_t sain = b.CreerEtablissement(QStringLiteral("Sain"), 1, QStringLiteral("0888888Y"));
    // The kind vanishes behind the table's back.
    ASSERT_TRUE(b.genres->Handle()->XiSupprimerNumero(disparu));

    TOptionsVerification options(OV_Globale, OptionsVerificationParDefaut);
    const IResultat r = b.etablissements->VerifierDonnee(&options);
    ASSERT_TRUE(r);
    const QString attendu =
        QStringLiteral("NumeroGenreEtablissement incorrect pour le Etablissement Etablissement : N°%1;\r\n"
                       "Suppression impossible pour le EtablissementEtablissement : N°%1;\r\n"
                       "NumeroGenreEtablissement incorrect pour le Etablissement Etablissement : N°%2;\r\n"
                       "Suppression du EtablissementEtablissement : N°%2;")
            .arg(p)
            .arg(annexe);
    EXPECT_EQ(r->GetMessage(), attendu);
    EXPECT_TRUE(b.etablissements->EtablissementExiste(p));
    EXPECT_FALSE(b.etablissements->EtablissementExiste(annexe));
    EXPECT_TRUE(b.etablissements->EtablissementExiste(sain));
}

} // namespace cas_EtablissementTest
