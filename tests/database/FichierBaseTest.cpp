#include "database/FichierBase.h"

#include "core/BinaryFormatter.h"
#include "core/Textes.h"
#include "database/ExceptionsNet.h"
#include "database/Version.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUuid>
#include <QtCore/QtEndian>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace cas_FichierBaseTest {

// ---- Two tables: rooms refer to buildings; rooms had a shorter record before version 12 ----

struct TArticleImmeuble {
    std::uint32_t Ident;
    TypeChaineCourte20 Nom;
    std::int32_t Etages;
};
constexpr std::uint32_t TailleImmeuble = 4 + 42 + 4; // 50

struct TArticlePiece {
    std::uint32_t Ident;
    TypeChaineCourte10 Nom;
    std::uint32_t Immeuble; // record number of IMMEUBLE
    std::int16_t Places;
};
constexpr std::uint32_t TaillePiece = 4 + 22 + 4 + 2;        // 32
constexpr std::uint32_t TaillePieceAvant12 = 4 + 11 + 4 + 4; // 23

std::shared_ptr<const TDescriptionTable> DescriptionImmeuble() {
    static const auto d = [] {
        TDeclarationTable<TArticleImmeuble> t(QStringLiteral("IMMEUBLE"), QStringLiteral("TNetImmeuble"));
        t.Champ(QStringLiteral("Nom"), &TArticleImmeuble::Nom)
            .Champ(QStringLiteral("Etages"), &TArticleImmeuble::Etages);
        t.FormatCourantCompact();
        return t.Construire();
    }();
    return d;
}

std::shared_ptr<const TDescriptionTable> DescriptionPiece() {
    static const auto d = [] {
        using R = TArticlePiece;
        TDeclarationTable<R> t(QStringLiteral("PIECE"), QStringLiteral("TNetPiece"));
        t.Champ(QStringLiteral("Nom"), &R::Nom)
            .Reference(QStringLiteral("Immeuble"), &R::Immeuble, QStringLiteral("IMMEUBLE"))
            .Champ(QStringLiteral("Places"), &R::Places);
        t.FormatCourantCompact();
        // Before 12: the name in 10 ANSI characters, the places on 32 bits.
        t.FormatAncien(QStringLiteral("TNetPieceAvant1200"), VersionInferieureA(12, 0, 0, 0, 1),
                       TaillePieceAvant12)
            .Champ(&R::Ident, 0)
            .ChaineAnsi(&R::Nom, 4, 10)
            .Champ(&R::Immeuble, 15)
            .Entier(&R::Places, 19, 4, true);
        return t.Construire();
    }();
    return d;
}

class BaseFichier : public INetBaseTables {
public:
    std::set<int> etats{EtatBaseLecture};
    TPublisherStd publisher;
    std::map<QString, TNetXi*> tables;
    QStringList journal;

    bool EstDansEtat(int etat) const override { return etats.count(etat) != 0; }
    TPublisherStd* PublisherTables() override { return &publisher; }
    TNetXi* TableXi(const QString& nom) override {
        const auto it = tables.find(nom);
        return it == tables.end() ? nullptr : it->second;
    }
    void SignalerModification() override { journal << QStringLiteral("session"); }
};

template <class R> class TableTest : public TNetTableEntite<R> {
public:
    TableTest(BaseFichier& base, std::shared_ptr<const TDescriptionTable> d) : TNetTableEntite<R>(base, d) {
        base.tables[this->Nom()] = this;
        this->CreerXi();
    }
    std::uint32_t Creer(R r) {
        std::uint32_t n = 0;
        EXPECT_EQ(this->CreerArticle(r, n), nullptr);
        return n;
    }
};

// A data object that is not a table: a u32 count then that many bytes; it may be told to read less.
class DonneeLibre : public TCustomNetDonnee {
public:
    DonneeLibre(INetBaseTables& base, const QString& nom) : TCustomNetDonnee(base, nom) {}
    QByteArray Contenu;
    int LireMoins = 0;
    bool EchecEcriture = false;

protected:
    IResultat LireEntete(TBinaryFormatter&) override { return {}; }
    IResultat LireDonnee(TBinaryFormatter& f) override {
        std::uint32_t n = 0;
        f.LireCardinal(n);
        if (n > OctetsLisibles(f)) throw EExceptionLectureStream(QStringLiteral("trop long"));
        Contenu = QByteArray(int(n) - LireMoins, '\0');
        f.LireDonnees(Contenu.data(), int(Contenu.size()));
        return {};
    }
    IResultat EcrireEntete(TBinaryFormatter&) override { return {}; }
    IResultat EcrireDonnee(TBinaryFormatter& f) override {
        f.EcrireCardinal(std::uint32_t(Contenu.size()));
        f.EcrireDonnees(Contenu.constData(), int(Contenu.size()));
        if (EchecEcriture) return std::make_shared<TErreur>(QStringLiteral("contenu refusé"));
        return {};
    }
};

// A base of the two tables and one free object, registered in that order.
struct Base {
    BaseFichier base;
    TableTest<TArticleImmeuble> immeubles{base, DescriptionImmeuble()};
    TableTest<TArticlePiece> pieces{base, DescriptionPiece()};
    DonneeLibre libre{base, QStringLiteral("LIBRE")};
    TImageBase image{base};
    Base() {
        image.AjouterDonnee(immeubles);
        image.AjouterDonnee(pieces);
        image.AjouterDonnee(libre, QStringLiteral("TNetLibre"));
    }
    void Remplir() {
        TArticleImmeuble a{};
        a.Nom = QStringLiteral("Aile été");
        a.Etages = 3;
        const std::uint32_t i1 = immeubles.Creer(a);
        a.Nom = QStringLiteral("Préau");
        a.Etages = 1;
        const std::uint32_t i2 = immeubles.Creer(a);
        TArticlePiece p{};
        p.Nom = QStringLiteral("B12");
        p.Immeuble = i2;
        p.Places = 30;
        pieces.Creer(p);
        p.Nom = QStringLiteral("Labo");
        p.Immeuble = i1;
        p.Places = 24;
        pieces.Creer(p);
        libre.Contenu = QByteArray("\x01\x02\xff", 3);
        image.Parametres = QByteArray("param\0\xe9", 7);
    }
};

// ---- Hand-built files ----

void U16(QByteArray& o, std::uint16_t v) {
    char b[2];
    qToLittleEndian(v, b);
    o.append(b, 2);
}
void U32(QByteArray& o, std::uint32_t v) {
    char b[4];
    qToLittleEndian(v, b);
    o.append(b, 4);
}
void Chaine(QByteArray& o, const QByteArray& s) {
    U32(o, std::uint32_t(s.size()));
    o.append(s);
}
struct Section {
    QByteArray Nom, Classe, Charge;
};
QByteArray Version(std::uint32_t n1, std::uint32_t n2 = 0) {
    TypeVersion v{};
    v.Initialiser();
    v.AffecterNom(QStringLiteral("ZEF"));
    v.N1 = n1;
    v.N2 = n2;
    return v.EnOctets();
}
// A current (avecNombre) or version-14 file.
QByteArray Fichier(std::uint16_t signature, std::optional<std::uint32_t> nombre, const QByteArray& parametres,
                   const std::vector<Section>& sections, const std::vector<QByteArray>& commandes = {},
                   const QByteArray& version = VersionProgramme().EnOctets()) {
    QByteArray o;
    U16(o, signature);
    o.append('\x01');
    o.append('\0');
    o.append(version);
    if (nombre) U32(o, *nombre);
    Chaine(o, "PARAM");
    U32(o, std::uint32_t(parametres.size()));
    o.append(parametres);
    for (const Section& s : sections) {
        Chaine(o, "DATA");
        Chaine(o, s.Nom);
        Chaine(o, s.Classe);
        U32(o, std::uint32_t(s.Charge.size()));
        o.append(s.Charge);
    }
    for (const QByteArray& c : commandes) {
        Chaine(o, "CMD");
        U32(o, std::uint32_t(c.size()));
        o.append(c);
    }
    return o;
}

QByteArray Charge(TCustomNetDonnee& d) {
    TBinaryFormatter f;
    d.Ecrire(f);
    return static_cast<QBuffer*>(f.GetFlux())->data();
}

// Every message of a result chain, one per line.
QString Messages(const IResultat& r) {
    if (!r) return {};
    QStringList l{r->GetMessage()};
    for (const IResultat& s : r->TousLesResultats())
        l << s->GetMessage();
    return l.join(u'\n');
}

QString Ecrire(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets);
    return chemin;
}
QByteArray Contenu(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class FichierBaseTest : public ::testing::Test {
protected:
    QTemporaryDir dossier;
    QString Chemin(const QString& nom = QStringLiteral("base.zef")) const { return dossier.filePath(nom); }
    void TearDown() override { TNetFichier::InterruptionEcriture = nullptr; }

    // Reads the file through TNetFichier and answers the messages of the refusal (empty: read).
    QString Refus(const QByteArray& octets, Base& b) {
        TNetFichier f(Ecrire(Chemin(), octets));
        try {
            f.Lire(b.image);
        } catch (const EResultat& e) {
            EXPECT_EQ(Contenu(Chemin()), octets); // reading never writes
            return Messages(e.Resultat()) + u'\n' + e.message();
        }
        return {};
    }
};

// ---- Current layout ----

TEST_F(FichierBaseTest, WrittenFileHasTheLayoutAndReadsBackByteIdentical) {
    Base a;
    a.Remplir();
    TNetFichier f(Chemin(QStringLiteral("base")));
    EXPECT_EQ(f.NomFichier(), Chemin());
    ASSERT_EQ(f.Ecrire(a.image), nullptr);
    const QByteArray octets = Contenu(Chemin());

    const QByteArray attendu = Fichier(3340, 3, a.image.Parametres,
                                       {{"IMMEUBLE", "TNetImmeuble", Charge(a.immeubles)},
                                        {"PIECE", "TNetPiece", Charge(a.pieces)},
                                        {"LIBRE", "TNetLibre", Charge(a.libre)}});
    EXPECT_EQ(octets, attendu);
    EXPECT_EQ(octets.mid(4, 272), VersionProgramme().EnOctets());

    Base b;
    ASSERT_EQ(f.Lire(b.image), nullptr);
    EXPECT_EQ(b.image.FormatLu, EFormatBase::ZEF15);
    EXPECT_EQ(b.image.Parametres, a.image.Parametres);
    EXPECT_EQ(b.immeubles.Nombre(), 2u);
    EXPECT_EQ(b.pieces.Nombre(), 2u);
    EXPECT_EQ(b.libre.Contenu, a.libre.Contenu);
    EXPECT_TRUE(b.base.journal.isEmpty());

    TNetFichier copie(Chemin(QStringLiteral("copie.zef")));
    ASSERT_EQ(copie.Ecrire(b.image), nullptr);
    EXPECT_EQ(Contenu(copie.NomFichier()), octets);
    // Nothing but the two files in the folder: no temporary left behind.
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST_F(FichierBaseTest, LayoutsAreChosenBySignatureThroughTheRegistry) {
    EXPECT_EQ(FormatBaseEcriture(), EFormatBase::ZEF15);
    const struct {
        QByteArray debut;
        EFormatBase format;
    } cas[] = {
        {QByteArray("\x0c\x0d", 2), EFormatBase::ZEF15}, {QByteArray("\x0b\x0d", 2), EFormatBase::ZEF14},
        {QByteArray("\xed\xbd", 2), EFormatBase::ZEF10}, {QByteArray("\xff\xff", 2), EFormatBase::ZEFAvant10},
        {QByteArray("\x0c", 1), EFormatBase::Aucun},     {QByteArray(), EFormatBase::Aucun},
        {QByteArray("\x0d\x0c", 2), EFormatBase::Aucun}};
    for (const auto& c : cas)
        EXPECT_EQ(FormatBasePourImage(c.debut), c.format) << c.debut.toHex().toStdString();
}

TEST_F(FichierBaseTest, UnknownSectionsAreKeptInTheirPlace) {
    Base a;
    a.Remplir();
    const QByteArray futur("\x00\x01\x02\x03\x04", 5);
    const QByteArray fichier = Fichier(3340, 5, "p",
                                       {{"FUTURE", "TNetFuture", futur},
                                        {"IMMEUBLE", "TNetImmeuble", Charge(a.immeubles)},
                                        {"PIECE", "TNetPiece", Charge(a.pieces)},
                                        {"LIBRE", "TNetLibre", Charge(a.libre)},
                                        {"DERNIERE", "TNetDerniere", QByteArray()}});
    TNetFichier f(Ecrire(Chemin(), fichier));
    Base b;
    const IResultat r = f.Lire(b.image);
    ASSERT_TRUE(r);
    EXPECT_TRUE(Messages(r).contains(QStringLiteral(
        "La netdonnee FUTURE est écrite dans le fichier mais n'est plus connue (peut-être normal)")));
    EXPECT_TRUE(Messages(r).contains(QStringLiteral("La netdonnee DERNIERE")));
    ASSERT_EQ(b.image.SectionsConservees.size(), 2u);
    EXPECT_EQ(b.image.SectionsConservees[0].Charge, futur);
    EXPECT_EQ(b.immeubles.Nombre(), 2u); // the next section is read normally

    ASSERT_EQ(f.Ecrire(b.image), nullptr);
    EXPECT_EQ(Contenu(Chemin()), fichier);
}

TEST_F(FichierBaseTest, SectionCountMustMatch) {
    Base a;
    a.Remplir();
    const std::vector<Section> sections = {{"IMMEUBLE", "TNetImmeuble", Charge(a.immeubles)},
                                           {"PIECE", "TNetPiece", Charge(a.pieces)}};
    {
        Base b;
        EXPECT_TRUE(
            Refus(Fichier(3340, 3, {}, sections), b)
                .contains(QStringLiteral("Nombre de tables lues inférieur au nombre de tables écrites")));
        EXPECT_EQ(b.immeubles.Nombre(), 0u); // refused before any table is read
    }
    {
        Base b;
        const QString m = Refus(Fichier(3340, 1, {}, sections), b);
        EXPECT_TRUE(m.contains(QStringLiteral("Nombre de tables lues supérieur au nombre de tables écrites")))
            << m.toStdString();
    }
    {
        // No section, count 0: read without tables.
        Base b;
        EXPECT_EQ(Refus(Fichier(3340, 0, "x", {}), b), QString());
        EXPECT_EQ(b.image.Parametres, QByteArray("x"));
    }
}

TEST_F(FichierBaseTest, DamagedFilesAreRefusedWithTheirMessage) {
    Base a;
    a.Remplir();
    const QByteArray immeubles = Charge(a.immeubles);
    const QByteArray bon = Fichier(3340, 1, "pp", {{"IMMEUBLE", "TNetImmeuble", immeubles}});
    const QString entete = QStringLiteral("LireEnteteFichier %1 : Erreur chargement").arg(Chemin());
    QByteArray sansParam = bon;
    sansParam.replace(284, 5, "PARAX");
    QByteArray paramTropLong = bon;
    qToLittleEndian<std::uint32_t>(100000, paramTropLong.data() + 289);
    QByteArray sectionTropLongue = bon;
    sectionTropLongue.chop(1);
    QByteArray nomTropLong = bon;
    qToLittleEndian<std::int32_t>(0x7fffffff, nomTropLong.data() + 295 + 8);
    QByteArray lecteurCourt = Fichier(3340, 1, {}, {{"LIBRE", "TNetLibre", Charge(a.libre) + "z"}});
    QByteArray tableIncoherente = Fichier(3340, 1, {}, {{"IMMEUBLE", "TNetImmeuble", immeubles + "z"}});

    const struct {
        const char* nom;
        QByteArray octets;
        QString message;
    } cas[] = {
        {"vide", QByteArray(), QStringLiteral("TNetFichier.Lire : Format de fichier inconnu")},
        {"un octet", QByteArray("\x0c", 1), QStringLiteral("TNetFichier.Lire : Format de fichier inconnu")},
        {"en-tête tronqué", bon.left(200), entete},
        {"sans nombre de tables", bon.left(277), entete},
        {"PARAM manquant", sansParam, entete},
        {"PARAM trop long", paramTropLong, entete},
        {"section tronquée", sectionTropLongue,
         QStringLiteral("Différence de taille écrite et lue de la netdonnee IMMEUBLE")},
        {"nom trop long", nomTropLong, QStringLiteral("Différence de taille écrite et lue de la netdonnee")},
        {"lecteur court", lecteurCourt,
         QStringLiteral("Différence de taille écrite et lue de la netdonnee LIBRE")},
        {"table incohérente", tableIncoherente, QStringLiteral("IMMEUBLE : la section annonce")},
    };
    for (const auto& c : cas) {
        Base b;
        const QString m = Refus(c.octets, b);
        EXPECT_TRUE(m.contains(c.message)) << c.nom << ": " << m.toStdString();
        if (QByteArray(c.nom) != "lecteur court") {
            EXPECT_EQ(b.immeubles.Nombre(), 0u) << c.nom;
        }
    }
    // The section that reads less than its size is refused; the same section read whole is fine.
    Base b;
    b.libre.LireMoins = 0;
    EXPECT_EQ(Refus(Fichier(3340, 1, {}, {{"LIBRE", "TNetLibre", Charge(a.libre)}}), b), QString());
    Base c;
    c.libre.LireMoins = 1;
    EXPECT_TRUE(Refus(Fichier(3340, 1, {}, {{"LIBRE", "TNetLibre", Charge(a.libre)}}), c)
                    .contains(QStringLiteral("Différence de taille écrite et lue de la netdonnee LIBRE")));
}

// ---- Command blocks ----

QByteArray CommandeArticle(TNetXi& table, EGenreModification genre, std::uint32_t numero,
                           const std::function<void(TArticleSerialise&)>& changer = {}) {
    TCommandeFichierArticle c;
    c.NomDonnee = table.Nom();
    c.Genre = genre;
    c.Article = table.ArticleSerialise(numero, genre);
    if (changer) changer(c.Article);
    return EcrireCommandeFichier(c);
}

TEST_F(FichierBaseTest, CommandBlocksAreReplayedSilently) {
    Base a;
    a.Remplir();
    const std::vector<Section> sections = {{"IMMEUBLE", "TNetImmeuble", Charge(a.immeubles)},
                                           {"PIECE", "TNetPiece", Charge(a.pieces)}};
    // Rename building 1, delete room 2, through commands written after the save.
    const QByteArray renommer =
        CommandeArticle(a.immeubles, EGenreModification::Modification, 1,
                        [](TArticleSerialise& s) { s.Octets.replace(4, 4, QByteArray("\x01\0N\0", 4)); });
    const QByteArray supprimer = CommandeArticle(a.pieces, EGenreModification::Suppression, 2);
    const QByteArray fichier = Fichier(3340, 2, {}, sections, {renommer, supprimer});

    Base b;
    ASSERT_EQ(Refus(fichier + QByteArray("\x05\0\0\0junk", 8), b),
              QString()); // junk after the blocks ends the file
    EXPECT_EQ(b.immeubles.Article(1).Nom.VersChaine(), QStringLiteral("N"));
    EXPECT_EQ(b.pieces.Nombre(), 1u);
    EXPECT_TRUE(b.base.journal.isEmpty());
    // A save drops the blocks: the file ends with its last section.
    TNetFichier f(Chemin());
    ASSERT_EQ(f.Ecrire(b.image), nullptr);
    const QByteArray sauve = Contenu(Chemin());
    EXPECT_FALSE(sauve.contains("CMD"));
    EXPECT_TRUE(sauve.endsWith(Charge(b.libre)));

    // A file cut inside a block is refused; cut right after a block it reads.
    Base c;
    EXPECT_EQ(Refus(fichier.left(fichier.size() - supprimer.size() - 8), c), QString());
    Base d;
    EXPECT_TRUE(Refus(fichier.left(fichier.size() - 3), d)
                    .contains(QStringLiteral("LireCommande %1 : Erreur chargement").arg(Chemin())));
    EXPECT_EQ(d.immeubles.Nombre(), 0u);
    // A block whose payload is not a command.
    Base e;
    QByteArray faux;
    Chaine(faux, "TNetImmeuble");
    EXPECT_TRUE(Refus(Fichier(3340, 2, {}, sections, {faux}), e).contains(QStringLiteral("LireCommande")));
    // A command for a table the base does not have is reported, not applied.
    Base g;
    QByteArray inconnue = renommer;
    inconnue.replace(QByteArray("IMMEUBLE"), QByteArray("IMMEUBLX"));
    TNetFichier fg(Ecrire(Chemin(), Fichier(3340, 2, {}, sections, {inconnue})));
    EXPECT_TRUE(Messages(fg.Lire(g.image)).contains(QStringLiteral("La netdonnee IMMEUBLX")));
}

// ---- Older layouts ----

TEST_F(FichierBaseTest, Version14HasNoCountAndOlderCommands) {
    Base a;
    a.Remplir();
    // Previous command generation: name, discarded string and Boolean, table, kind, record.
    QByteArray commande;
    Chaine(commande, "MA");
    Chaine(commande, "TNetImmeuble");
    commande.append('\x01');
    Chaine(commande, "IMMEUBLE");
    U32(commande, 2); // deletion
    U32(commande, 2); // ident
    U32(commande, TailleImmeuble);
    commande.append(QByteArray(int(TailleImmeuble), '\0').replace(0, 1, "\x02"));
    const QByteArray fichier = Fichier(3339, std::nullopt, "pp",
                                       {{"IMMEUBLE", "TNetImmeuble", Charge(a.immeubles)},
                                        {"PIECE", "TNetPiece", Charge(a.pieces)},
                                        {"LIBRE", "TNetLibre", Charge(a.libre)}},
                                       {commande}, Version(14));
    Base b;
    ASSERT_EQ(Refus(fichier, b), QString());
    EXPECT_EQ(b.image.FormatLu, EFormatBase::ZEF14);
    EXPECT_EQ(b.image.VersionLue.N1, 14u);
    EXPECT_EQ(b.image.Parametres, QByteArray("pp"));
    EXPECT_EQ(b.immeubles.Nombre(), 1u);
    EXPECT_EQ(b.pieces.Nombre(), 2u);
    TypeVersion v;
    EXPECT_EQ(LireVersionImage(fichier, v), 1);
    EXPECT_EQ(v.N1, 14u);

    Base c;
    EXPECT_TRUE(Refus(fichier.left(276 + 4 + 5 + 2), c)
                    .contains(QStringLiteral("LireEnteteFichier %1 : Erreur chargement").arg(Chemin())));
}

// A version-10 file: 20-byte header, version block (record + T), parameter block, table headers, then
// record blocks at the positions the headers give.
struct Table10 {
    QByteArray Nom;
    std::uint32_t Compteur;
    std::vector<std::vector<QByteArray>> Blocs; // records per block
};
QByteArray Fichier10(const std::vector<Table10>& tables, const QByteArray& parametres,
                     std::uint32_t n = 276) {
    QByteArray o;
    U16(o, 0xBDED);
    o.append(QByteArray(2, '\0'));
    U32(o, n);
    U32(o, std::uint32_t(parametres.size()));
    o.append(QByteArray(8, '\0'));
    QByteArray bloc = Version(10, 5);
    U32(bloc, std::uint32_t(tables.size() + 1));
    bloc.append(QByteArray(int(n) - bloc.size(), '\0'));
    o.append(bloc);
    o.append(parametres);
    const int debutEntetes = o.size();
    o.append(QByteArray(int(208 * tables.size()), '\0'));
    for (std::size_t t = 0; t < tables.size(); ++t) {
        char* tete = o.data() + debutEntetes + 208 * int(t);
        tete[0] = char(tables[t].Nom.size());
        std::memcpy(tete + 1, tables[t].Nom.constData(), std::size_t(tables[t].Nom.size()));
        qToLittleEndian<std::uint32_t>(tables[t].Compteur, tete + 144);
        int positionPrecedent = debutEntetes + 208 * int(t) + 136;
        for (const auto& articles : tables[t].Blocs) {
            const int position = o.size();
            qToLittleEndian<std::int32_t>(position, o.data() + positionPrecedent);
            int longueur = 8;
            for (const QByteArray& r : articles)
                longueur += int(r.size());
            U32(o, std::uint32_t(longueur));
            positionPrecedent = o.size();
            U32(o, 0);
            for (const QByteArray& r : articles)
                o.append(r);
        }
    }
    return o;
}
QByteArray PieceAvant12(std::uint32_t ident, const QByteArray& nom, std::uint32_t immeuble,
                        std::int32_t places) {
    QByteArray r(int(TaillePieceAvant12), '\0');
    qToLittleEndian(ident, r.data());
    r[4] = char(nom.size());
    r.replace(5, nom.size(), nom);
    qToLittleEndian(immeuble, r.data() + 15);
    qToLittleEndian(places, r.data() + 19);
    return r;
}
QByteArray Immeuble(std::uint32_t ident, const QString& nom, std::int32_t etages) {
    TArticleImmeuble a{};
    a.Ident = ident;
    a.Nom = nom;
    a.Etages = etages;
    return QByteArray(reinterpret_cast<const char*>(&a), sizeof a).left(int(TailleImmeuble));
}

TEST_F(FichierBaseTest, Version10RecordBlocksAreRead) {
    const QByteArray vide(int(TaillePieceAvant12), '\xff');
    const std::vector<Table10> tables = {
        {"IMMEUBLE", 9, {{Immeuble(4, QStringLiteral("Nord"), 2), Immeuble(7, QStringLiteral("Sud"), 1)}}},
        {"VIEILLE", 1, {{QByteArray(10, 'x')}}},
        {"PIECE",
         12,
         {{PieceAvant12(3, "B\xe9", 7, 30), vide},
          {PieceAvant12(12, "Labo", 4, -2), PieceAvant12(0, "Zero", 4, 1)}}},
        {"LIBRE", 0, {}}, // not a table: such a layout holds tables only
    };
    const QByteArray fichier = Fichier10(tables, "abc");
    Base b;
    TNetFichier f(Ecrire(Chemin(), fichier));
    IResultat r;
    try {
        r = f.Lire(b.image);
    } catch (const EResultat& e) {
        FAIL() << Messages(e.Resultat()).toStdString();
    }
    EXPECT_TRUE(Messages(r).contains(QStringLiteral("La netdonnee VIEILLE"))) << Messages(r).toStdString();
    EXPECT_TRUE(Messages(r).contains(QStringLiteral("La netdonnee LIBRE")));
    EXPECT_TRUE(Messages(r).contains(QStringLiteral("LireArticle PIECE : Ident = 0"))); // dropped, reported
    EXPECT_EQ(b.image.FormatLu, EFormatBase::ZEF10);
    EXPECT_EQ(b.image.VersionLue.N1, 10u);
    EXPECT_EQ(b.image.VersionLue.N2, 5u);
    EXPECT_EQ(b.image.Parametres, QByteArray("abc"));
    EXPECT_TRUE(b.image.SectionsConservees.empty());
    ASSERT_EQ(b.immeubles.Nombre(), 2u);
    EXPECT_EQ(b.immeubles.CompteurIdent(), 9u);
    ASSERT_EQ(b.pieces.Nombre(), 2u); // the empty record is skipped
    EXPECT_EQ(b.pieces.CompteurIdent(), 12u);
    std::uint32_t n = 0, sud = 0;
    ASSERT_TRUE(b.pieces.NumeroDIdent(3, n));
    ASSERT_TRUE(b.immeubles.NumeroDIdent(7, sud));
    const TArticlePiece p = b.pieces.Article(n);
    EXPECT_EQ(p.Nom.VersChaine(), QStringLiteral("Bé"));
    EXPECT_EQ(p.Immeuble, sud);
    EXPECT_EQ(p.Places, 30);
    TypeVersion v;
    EXPECT_EQ(LireVersionImage(fichier, v), 1);
    EXPECT_EQ(v.N2, 5u);

    // Saved in the current layout, read back the same.
    ASSERT_EQ(f.Ecrire(b.image), nullptr);
    Base c;
    TNetFichier(Chemin()).Lire(c.image);
    EXPECT_EQ(c.image.FormatLu, EFormatBase::ZEF15);
    EXPECT_EQ(c.pieces.Article(n).Places, 30);
    EXPECT_EQ(c.pieces.Nombre(), 2u);

    // T = 1: no table header, no table.
    Base d;
    EXPECT_EQ(Refus(Fichier10({}, {}), d), QString());
    EXPECT_EQ(d.immeubles.Nombre(), 0u);
    // A table without blocks: no record, its counter taken.
    Base e;
    EXPECT_EQ(Refus(Fichier10({{"IMMEUBLE", 5, {}}}, {}), e), QString());
    EXPECT_EQ(e.immeubles.Nombre(), 0u);
    EXPECT_EQ(e.immeubles.CompteurIdent(), 5u);
}

TEST_F(FichierBaseTest, DamagedVersion10FilesAreRefused) {
    const std::vector<Table10> tables = {
        {"IMMEUBLE", 9, {{Immeuble(4, QStringLiteral("Nord"), 2)}, {Immeuble(5, QStringLiteral("Est"), 2)}}}};
    const QByteArray bon = Fichier10(tables, "abc");
    const int entete = 20 + 276 + 3;
    const int bloc1 = entete + 208;
    const int bloc2 = bloc1 + 8 + int(TailleImmeuble);
    const auto avec = [&](int position, std::uint32_t valeur) {
        QByteArray o = bon;
        qToLittleEndian(valeur, o.data() + position);
        return o;
    };
    QByteArray nomLong = bon;
    nomLong[entete] = char(200);
    const QString tete = QStringLiteral("LireEnteteFichier %1 : Erreur chargement").arg(Chemin());
    const QString table = QStringLiteral("LireDonnee : Erreur lecture de l'entête");
    const struct {
        const char* nom;
        QByteArray octets;
        QString message;
    } cas[] = {
        {"en-tête court", bon.left(10), tete},
        {"bloc de version trop long", Fichier10(tables, "abc", 300), tete},
        {"bloc de paramètres hors du fichier", avec(8, 1000000), tete},
        {"en-têtes de tables manquants", avec(20 + 272, 5), table},
        {"nom trop long", nomLong, table},
        {"bloc hors du fichier", avec(entete + 136, std::uint32_t(bon.size() + 10)), table},
        {"longueur de bloc trop grande", avec(bloc1, 100000), table},
        {"longueur de bloc sous l'en-tête", avec(bloc1, 4), table},
        {"article coupé", avec(bloc1, 8 + TailleImmeuble - 1), table},
        {"chaîne qui boucle", avec(bloc2 + 4, std::uint32_t(bloc1)), table},
        {"signature avant 10", QByteArray("\xff\xff\x09\0\x01\0\0\0\0\0", 10),
         QStringLiteral("Base illisible")},
    };
    for (const auto& c : cas) {
        Base b;
        const QString m = Refus(c.octets, b);
        EXPECT_TRUE(m.contains(c.message)) << c.nom << ": " << m.toStdString();
        EXPECT_EQ(b.immeubles.Nombre(), 0u) << c.nom;
        EXPECT_EQ(b.pieces.VersionLue().N1, 0u) << c.nom; // older layout not left selected
    }
    TypeVersion v;
    EXPECT_EQ(LireVersionImage(QByteArray("\xff\xff\x09\0\x01\0\x02\0\x03\0", 10), v), 1);
    EXPECT_EQ(v.N1, 9u);
    EXPECT_EQ(v.N4, 3u);
}

// ---- Saving ----

TEST_F(FichierBaseTest, InterruptedSaveLeavesThePreviousFile) {
    Base a;
    a.Remplir();
    TNetFichier f(Chemin());
    ASSERT_EQ(f.Ecrire(a.image), nullptr);
    const QByteArray avant = Contenu(Chemin());
    TArticleImmeuble x{};
    x.Nom = QStringLiteral("Nouveau");
    a.immeubles.Creer(x);

    using E = TNetFichier::EEtapeEcriture;
    for (E etape : {E::CreationTemporaire, E::Ecriture, E::Synchronisation, E::Remplacement}) {
        int appels = 0;
        TNetFichier::InterruptionEcriture = [&](E e) {
            if (e == etape) ++appels;
            return e != etape;
        };
        EXPECT_THROW(f.Ecrire(a.image), EExceptionEcritureFichierPhysique) << int(etape);
        EXPECT_EQ(appels, 2) << int(etape); // tried once more
        EXPECT_EQ(Contenu(Chemin()), avant) << int(etape);
        EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"base.zef"});
        EXPECT_THROW(f.Ecrire(a.image, false), EExceptionEcritureFichierPhysique);
        // A new file that cannot be written leaves nothing.
        TNetFichier neuf(Chemin(QStringLiteral("neuf.zef")));
        EXPECT_THROW(neuf.Ecrire(a.image), EExceptionEcritureFichierPhysique);
        EXPECT_FALSE(neuf.Existe());
    }
    // A refusal that does not come back is overcome by the second try.
    bool refuse = false;
    TNetFichier::InterruptionEcriture = [&](E e) {
        if (e != E::Ecriture || refuse) return true;
        refuse = true;
        return false;
    };
    ASSERT_EQ(f.Ecrire(a.image), nullptr);
    TNetFichier::InterruptionEcriture = nullptr;
    EXPECT_NE(Contenu(Chemin()), avant);
    Base b;
    f.Lire(b.image);
    EXPECT_EQ(b.immeubles.Nombre(), 3u);
}

// ---- Saves on a real disk: leftovers, links, owners, a full disk ----

// The pieces of an image reach the file one after the other, whatever their number and sizes (empty
// ones, more than one system call takes, a large one among small ones).
TEST_F(FichierBaseTest, PiecesAreWrittenInOrder) {
    const std::vector<int> nombres = {0, 1, 2, 64, 65, 200};
    for (const int nombre : nombres) {
        std::vector<QByteArray> pieces;
        QByteArray attendu;
        for (int i = 0; i < nombre; ++i) {
            const int taille = i % 7 == 3 ? 0 : (i == 40 ? 300000 : 1 + (i * 37) % 100);
            QByteArray p(taille, Qt::Uninitialized);
            for (int k = 0; k < taille; ++k)
                p[k] = char(i + k);
            pieces.push_back(p);
            attendu += p;
        }
        TNetFichier f(Chemin());
        ASSERT_EQ(f.EcrirePiecesConstruites(pieces), nullptr) << nombre;
        EXPECT_EQ(Contenu(Chemin()), attendu) << nombre;
    }
}

TEST_F(FichierBaseTest, OpeningRemovesTheTemporaryFilesOfSavesThatDied) {
    Base a;
    a.Remplir();
    TNetFichier f(Chemin());
    ASSERT_EQ(f.Ecrire(a.image), nullptr);
    const auto temporaire = [&](const QString& base) {
        return Chemin(u'.' + base + u'.' + QUuid::createUuid().toString(QUuid::WithoutBraces) + ".tmp");
    };
    // A save killed half-way leaves its temporary file; a save still running holds its own.
    const QString mort = Ecrire(temporaire("base.zef"), QByteArray(5000, 'x'));
    const QString vivant = Ecrire(temporaire("base.zef"), QByteArray(10, 'y'));
    const int d = ::open(QFile::encodeName(vivant).constData(), O_RDWR);
    ASSERT_GE(d, 0);
    struct flock verrou {};
    verrou.l_type = F_WRLCK;
    verrou.l_start = 2;
    verrou.l_len = 1;
    ASSERT_EQ(::fcntl(d, F_OFD_SETLK, &verrou), 0);
    // Neither another base's nor a name of another form nor a link is touched.
    const QString autreBase = Ecrire(temporaire("autre.zef"), "z");
    const QString autreForme = Ecrire(Chemin(".base.zef.1234.tmp"), "z");
    const QString dehors = Ecrire(Chemin("dehors"), "garde");
    const QString lien = temporaire("base.zef");
    ASSERT_TRUE(QFile::link(dehors, lien));

    f.Fermer();
    ASSERT_EQ(f.Ouvrir(GOF_LectureEcriture), nullptr);
    EXPECT_FALSE(QFileInfo::exists(mort));
    EXPECT_TRUE(QFileInfo::exists(vivant));
    EXPECT_TRUE(QFileInfo::exists(autreBase));
    EXPECT_TRUE(QFileInfo::exists(autreForme));
    EXPECT_TRUE(QFileInfo(lien).isSymLink());
    EXPECT_EQ(Contenu(dehors), "garde");
    ::close(d);
    // Its writer gone, the second one is stale too.
    EXPECT_EQ(TNetFichier::SupprimerTemporairesAbandonnes(Chemin()), 1);
    EXPECT_FALSE(QFileInfo::exists(vivant));
    // A save in progress is never taken for a dead one.
    bool sonde = false;
    TNetFichier::InterruptionEcriture = [&](TNetFichier::EEtapeEcriture e) {
        if (e == TNetFichier::EEtapeEcriture::Synchronisation)
            sonde = TNetFichier::SupprimerTemporairesAbandonnes(Chemin()) == 0;
        return true;
    };
    ASSERT_EQ(f.Ecrire(a.image), nullptr);
    EXPECT_TRUE(sonde);
}

TEST_F(FichierBaseTest, ASymbolicLinkIsSavedThroughAndTheFileKeepsItsOwnerGroupAndMode) {
    Base a;
    a.Remplir();
    ASSERT_TRUE(QDir(dossier.path()).mkdir("partage"));
    const QString reel = Chemin("partage/reel.zef");
    ASSERT_EQ(TNetFichier(reel).Ecrire(a.image), nullptr);
    const QByteArray reelAvant = Contenu(reel);
    ASSERT_TRUE(QFile::link(reel, Chemin("lien.zef")));
    const bool administrateur = ::geteuid() == 0;
    // A colleague's file: another owner and group when this test may give them.
    if (administrateur) {
        ASSERT_EQ(::chown(QFile::encodeName(reel).constData(), 4321, 8765), 0);
    }
    ASSERT_EQ(::chmod(QFile::encodeName(reel).constData(), 0640), 0);
    struct stat avant {};
    ASSERT_EQ(::stat(QFile::encodeName(reel).constData(), &avant), 0);

    TArticleImmeuble x{};
    x.Nom = QStringLiteral("Nouveau");
    a.immeubles.Creer(x);
    TNetFichier parLien(Chemin("lien.zef"));
    ASSERT_EQ(parLien.Ouvrir(GOF_LectureEcriture), nullptr);
    ASSERT_EQ(parLien.Ecrire(a.image), nullptr);

    EXPECT_TRUE(QFileInfo(Chemin("lien.zef")).isSymLink());
    EXPECT_NE(Contenu(reel), reelAvant);
    struct stat apres {};
    ASSERT_EQ(::stat(QFile::encodeName(reel).constData(), &apres), 0);
    EXPECT_EQ(apres.st_mode & 07777, 0640u);
    EXPECT_EQ(apres.st_uid, avant.st_uid);
    EXPECT_EQ(apres.st_gid, avant.st_gid);
    if (administrateur) {
        EXPECT_EQ(apres.st_uid, 4321u);
    }
    EXPECT_EQ(QDir(dossier.filePath("partage")).entryList(QDir::Files | QDir::Hidden),
              QStringList{"reel.zef"});
    Base b;
    parLien.Lire(b.image);
    EXPECT_EQ(b.immeubles.Nombre(), 3u);
    // A link whose target is missing creates it, the link kept.
    ASSERT_TRUE(QFile::link(Chemin("partage/neuf.zef"), Chemin("pendant.zef")));
    ASSERT_EQ(TNetFichier(Chemin("pendant.zef")).Ecrire(a.image), nullptr);
    EXPECT_TRUE(QFileInfo(Chemin("pendant.zef")).isSymLink());
    EXPECT_TRUE(QFileInfo(Chemin("partage/neuf.zef")).isFile());
}

TEST_F(FichierBaseTest, AFullDiskEndsTheSaveWithAnErrorAndLeavesThePreviousFile) {
    Base a;
    a.Remplir();
    for (int i = 0; i < 200; ++i) {
        TArticleImmeuble x{};
        x.Nom = QStringLiteral("Bâtiment %1").arg(i);
        a.immeubles.Creer(x);
    }
    TNetFichier f(Chemin());
    Base petite;
    ASSERT_EQ(f.Ecrire(petite.image), nullptr);
    const QByteArray avant = Contenu(Chemin());
    // A file-size limit below the image: the system refuses the write as a full disk would, and
    // sends SIGXFSZ, which must not end the process. Run in a child so that the limit stays there.
    const pid_t enfant = ::fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        const struct rlimit limite { 4096, 4096 };
        if (::setrlimit(RLIMIT_FSIZE, &limite) != 0) ::_exit(10);
        try {
            f.Ecrire(a.image);
            ::_exit(11);
        } catch (const EExceptionEcritureFichierPhysique& e) {
            const QString m = Messages(e.Resultat());
            ::_exit(m.contains(QString::fromLocal8Bit(std::strerror(EFBIG))) ? 0 : 12);
        } catch (...) {
            ::_exit(13);
        }
    }
    int etat = 0;
    ASSERT_EQ(::waitpid(enfant, &etat, 0), enfant);
    ASSERT_TRUE(WIFEXITED(etat)) << "ended by signal " << WTERMSIG(etat);
    EXPECT_EQ(WEXITSTATUS(etat), 0);
    EXPECT_EQ(Contenu(Chemin()), avant);
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"base.zef"});
}

// A table of a few megabytes reaches the file a part at a time: the file holds the same bytes as the
// image built in memory and reads back whole; a disk that fills up in the middle of such a table ends
// the save with the system's error and leaves the previous file.
TEST_F(FichierBaseTest, ALargeTableIsWrittenInPartsAsTheImageInMemory) {
    Base a;
    a.Remplir();
    constexpr int Nombre = 60000; // 50-byte records: about three megabytes
    for (int i = 0; i < Nombre; ++i) {
        TArticleImmeuble x{};
        x.Nom = QStringLiteral("B%1").arg(i);
        x.Etages = i % 40;
        a.immeubles.Creer(x);
    }
    IResultat r;
    const QByteArray attendu = EcrireImageBase(a.image, VersionProgramme(), Chemin(), r);
    ASSERT_EQ(r, nullptr);
    ASSERT_GT(attendu.size(), 5 << 19); // past the size limit set below
    TNetFichier f(Chemin());
    ASSERT_EQ(f.Ecrire(a.image), nullptr);
    EXPECT_EQ(Contenu(Chemin()), attendu);
    Base b;
    ASSERT_EQ(f.Lire(b.image), nullptr);
    EXPECT_EQ(b.immeubles.Nombre(), std::uint32_t(Nombre + 2));

    const pid_t enfant = ::fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        const struct rlimit limite { 2 << 20, 2 << 20 };
        if (::setrlimit(RLIMIT_FSIZE, &limite) != 0) ::_exit(10);
        TArticleImmeuble x{};
        x.Nom = QStringLiteral("Nouveau");
        a.immeubles.Creer(x);
        try {
            f.Ecrire(a.image, false);
            ::_exit(11);
        } catch (const EExceptionEcritureFichierPhysique& e) {
            ::_exit(Messages(e.Resultat()).contains(QString::fromLocal8Bit(std::strerror(EFBIG))) ? 0 : 12);
        } catch (...) {
            ::_exit(13);
        }
    }
    int etat = 0;
    ASSERT_EQ(::waitpid(enfant, &etat, 0), enfant);
    ASSERT_TRUE(WIFEXITED(etat)) << "ended by signal " << WTERMSIG(etat);
    EXPECT_EQ(WEXITSTATUS(etat), 0);
    EXPECT_EQ(Contenu(Chemin()), attendu);
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"base.zef"});
}

TEST_F(FichierBaseTest, SerialisationFailuresAreReportedAndTheFileStillWritten) {
    Base a;
    a.Remplir();
    a.libre.EchecEcriture = true;
    TNetFichier f(Chemin());
    const QString m = Messages(f.Ecrire(a.image));
    EXPECT_TRUE(m.startsWith(QStringLiteral("TNetFichier.Ecrire : Erreur sur écriture %1").arg(Chemin())))
        << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("LIBRE : Erreur d'écriture")));
    EXPECT_TRUE(m.contains(QStringLiteral("contenu refusé")));
    Base b;
    EXPECT_EQ(f.Lire(b.image), nullptr);
    EXPECT_EQ(b.libre.Contenu, a.libre.Contenu);
}

TEST_F(FichierBaseTest, MissingFileAndFileNames) {
    Base b;
    TNetFichier f(Chemin(QStringLiteral("absente.txt")));
    EXPECT_EQ(f.NomFichier(), Chemin(QStringLiteral("absente.zef")));
    EXPECT_THROW(f.Lire(b.image), EExceptionFichierManquant);
    f.AffecterNomFichier(Chemin(QStringLiteral("autre.abc")), true);
    EXPECT_EQ(f.Extension(), QStringLiteral(".abc"));
    EXPECT_EQ(f.NomFichier(), Chemin(QStringLiteral("autre.abc")));
    f.AffecterNomFichier({});
    EXPECT_EQ(f.NomFichier(), Chemin(QStringLiteral("autre.abc")));
}

} // namespace cas_FichierBaseTest
