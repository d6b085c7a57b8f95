#include "database/TableNet.h"

#include "core/BinaryFormatter.h"
#include "database/ExceptionsNet.h"
#include "database/ResultatsBase.h"

#include <QtCore/QBuffer>
#include <QtCore/QtEndian>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace cas_TableNetTest {

// ---- Two declared tables: rooms refer to buildings ----

struct TArticleBatiment {
    std::uint32_t Ident;
    TypeChaineCourte20 Nom;
    std::int32_t Etages;
};

struct TArticleSalle {
    std::uint32_t Ident;
    TypeChaineCourte30 Nom;
    std::uint32_t Batiment; // record number of BATIMENT
    std::int16_t Capacite;
    bool Active;
    TDomaine Semaines;
    double Ouverture; // a date
};

std::shared_ptr<const TDescriptionTable> DescriptionBatiment() {
    static const auto d = [] {
        TDeclarationTable<TArticleBatiment> t(QStringLiteral("BATIMENT"), QStringLiteral("TNetBatiment"));
        t.Champ(QStringLiteral("Nom"), &TArticleBatiment::Nom)
            .Champ(QStringLiteral("Etages"), &TArticleBatiment::Etages);
        t.Index(true, {t.Cle(&TArticleBatiment::Nom)});
        t.FormatCourantCompact();
        return t.Construire();
    }();
    return d;
}

// Current file record, packed: Ident 0, Nom 4 (62 bytes), Batiment 66, Capacite 70, Active 72, Semaines
// 73, Ouverture 81.
constexpr std::uint32_t TailleSalle = 4 + 62 + 4 + 2 + 1 + 8 + 8;         // 89
constexpr std::uint32_t TailleSalleAvant12 = 4 + 16 + 4 + 4 + 7 + 1 + 10; // 46

std::shared_ptr<const TDescriptionTable> DescriptionSalle() {
    static const auto d = [] {
        using R = TArticleSalle;
        TDeclarationTable<R> t(QStringLiteral("SALLE"), QStringLiteral("TNetSalle"));
        t.Champ(QStringLiteral("Nom"), &R::Nom)
            .Reference(QStringLiteral("Batiment"), &R::Batiment, QStringLiteral("BATIMENT"), {true, false, 0})
            .Champ(QStringLiteral("Capacite"), &R::Capacite)
            .Champ(QStringLiteral("Active"), &R::Active)
            .Champ(QStringLiteral("Semaines"), &R::Semaines)
            .Date(QStringLiteral("Ouverture"), &R::Ouverture);
        t.Index(false, {t.Cle(&R::Batiment), t.Cle(&R::Capacite)});
        t.FormatCourantCompact();
        // Files below 12: name in 15 ANSI characters, capacity on 32 bits, 7-byte week set, extended
        // date, no Active (a room was always active then).
        t.FormatAncien(QStringLiteral("TNetSalleAvant1200"), VersionInferieureA(12, 0, 0, 0, 1),
                       TailleSalleAvant12)
            .Champ(&R::Ident, 0)
            .ChaineAnsi(&R::Nom, 4, 15)
            .Champ(&R::Batiment, 20)
            .Entier(&R::Capacite, 24, 4, true)
            .Semaines7(&R::Semaines, 28)
            .Reel(&R::Ouverture, 36, 10)
            .RegleLecture([](TNetXi&, const unsigned char*, unsigned char* memoire, int, IResultat&) {
                reinterpret_cast<R*>(memoire)->Active = true;
            });
        return t.Construire();
    }();
    return d;
}

// ---- A base with a journal of everything the tables tell it ----

class BaseTest : public INetBaseTables {
public:
    std::set<int> etats;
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
    void NoterTableModifiee(TNetXi& t) override { journal << QStringLiteral("transaction ") + t.Nom(); }
    void AjouterCommandeModification(TNetXi& t, EGenreModification g, std::uint32_t n) override {
        journal << QStringLiteral("commande %1 %2 %3").arg(t.Nom()).arg(int(g)).arg(n);
    }
    void Ecouter(TNetXi& t) { publisher.Abonner(publisher.CheminTable(&t), rappel()); }

private:
    void Recevoir(TPublisher&, const TCheminEvenement& chemin, void*) {
        std::int32_t numero = 0;
        const int e = TPublisherStd::DecoderChemin(chemin, numero);
        journal << QStringLiteral("publie %1 %2")
                       .arg(TPublisherStd::NomEvenement(TEvenementArticle(e)))
                       .arg(numero);
    }
    TRappelPublication rappel() { return TRappelPublication::De<&BaseTest::Recevoir>(this); }
};

class TNetBatimentTest : public TNetTableEntite<TArticleBatiment> {
public:
    explicit TNetBatimentTest(BaseTest& base) : TNetTableEntite(base, DescriptionBatiment()), base_(base) {
        base.tables[Nom()] = this;
        CreerXi();
    }
    bool refuserSuppression = false;
    bool refuserCreation = false;
    int chargesSilencieusement = 0;

protected:
    void AvantModificationArticle(EGenreModification g, std::uint32_t n, void* tampon) override {
        TNetTableEntite::AvantModificationArticle(g, n, tampon);
        base_.journal << QStringLiteral("hook avant %1 %2").arg(int(g)).arg(n);
        if ((g == EGenreModification::Suppression && refuserSuppression) ||
            (g == EGenreModification::Creation && refuserCreation))
            throw ExceptionZef(QStringLiteral("refusé"));
    }
    void ApresModificationArticle(EGenreModification g, std::uint32_t n) override {
        base_.journal << QStringLiteral("hook après %1 %2").arg(int(g)).arg(n);
        TNetTableEntite::ApresModificationArticle(g, n);
    }
    IResultat FaireApresChargementArticle(const unsigned char*, std::uint32_t, unsigned char*) override {
        ++chargesSilencieusement;
        return {};
    }

private:
    BaseTest& base_;
};

class TNetSalleTest : public TNetTableEntite<TArticleSalle> {
public:
    explicit TNetSalleTest(BaseTest& base, std::shared_ptr<const TDescriptionTable> d = DescriptionSalle())
        : TNetTableEntite(base, std::move(d)) {
        base.tables[Nom()] = this;
        CreerXi();
    }
};

TArticleBatiment Batiment(const QString& nom, int etages) {
    TArticleBatiment b{};
    b.Nom = nom;
    b.Etages = etages;
    return b;
}

TArticleSalle Salle(const QString& nom, std::uint32_t batiment, std::int16_t capacite) {
    TArticleSalle s{};
    s.Nom = nom;
    s.Batiment = batiment;
    s.Capacite = capacite;
    s.Active = true;
    TDomaine::InclureIntervalle(s.Semaines, 3, 7);
    s.Ouverture = 40000.5;
    return s;
}

std::uint32_t Creer(TNetBatimentTest& t, TArticleBatiment b) {
    std::uint32_t n = 0;
    EXPECT_EQ(t.CreerArticle(b, n), nullptr);
    return n;
}
std::uint32_t Creer(TNetSalleTest& t, TArticleSalle s) {
    std::uint32_t n = 0;
    EXPECT_EQ(t.CreerArticle(s, n), nullptr);
    return n;
}

// Writes the table's section; the exception of a failed write is kept.
QByteArray Ecrire(TNetXi& t, std::optional<IResultat>* echec = nullptr) {
    TBinaryFormatter f;
    try {
        t.Ecrire(f);
    } catch (const EExceptionSerializationNetDonnee& e) {
        if (!echec) throw;
        *echec = e.Resultat();
    }
    return static_cast<QBuffer*>(f.GetFlux())->data();
}

void Lire(TNetXi& t, QByteArray octets, qint64 taille = -1) {
    QBuffer tampon(&octets);
    tampon.open(QIODevice::ReadOnly);
    TBinaryFormatter f(EEncodage::Windows1252, false, &tampon);
    t.Lire(f, taille);
}

// The record listing of a failed section, found in the raised chain.
std::shared_ptr<TResultatArticlesSignales> Listing(const IResultat& r) {
    if (!r) return nullptr;
    if (auto l = std::dynamic_pointer_cast<TResultatArticlesSignales>(r)) return l;
    for (const IResultat& s : r->TousLesResultats())
        if (auto l = std::dynamic_pointer_cast<TResultatArticlesSignales>(s)) return l;
    return nullptr;
}

void EcrireU32(QByteArray& o, std::uint32_t v) {
    char b[4];
    qToLittleEndian(v, b);
    o.append(b, 4);
}

// ---- Declarations ----

TEST(DescriptionArticle, PlainLayoutBecomesBlockMoves) {
    const TDescriptionTable& d = *DescriptionBatiment();
    EXPECT_EQ(d.FormatCourant().TailleArticle, 4u + 42u + 4u);
    // Ident and Nom are contiguous in both records; Etages follows the padding in memory only.
    const TPlanConversion& e = d.FormatCourant().PlanEcriture;
    ASSERT_EQ(e.Operations.size(), 2u);
    EXPECT_EQ(e.Operations[0].Operation, TOperationConversion::Copier);
    EXPECT_EQ(e.Operations[0].Taille, 46u);
    EXPECT_EQ(e.Operations[1].Operation, TOperationConversion::Copier);
    EXPECT_TRUE(e.CouvertureComplete);
    EXPECT_EQ(d.FormatCourant().PlanLecture.Operations.size(), 2u);

    const TDescriptionTable& s = *DescriptionSalle();
    EXPECT_EQ(s.FormatCourant().TailleArticle, TailleSalle);
    EXPECT_TRUE(s.FormatCourant().PlanLecture.AvecReferences);
}

TEST(DescriptionArticle, LayoutChosenByVersion) {
    const TDescriptionTable& s = *DescriptionSalle();
    TypeVersion v;
    v.Initialiser();
    EXPECT_EQ(s.FormatPourVersion(v), 0); // no version known: current layout
    v.N1 = 11;
    EXPECT_EQ(s.FormatPourVersion(v), 1);
    v.N1 = 12;
    EXPECT_EQ(s.FormatPourVersion(v), 0);
}

TEST(DescriptionArticle, DeclarationFaultsAreRefused) {
    struct R {
        std::uint32_t Ident;
        std::int32_t A;
        std::int32_t B;
    };
    const auto essai = [](auto&& declarer) {
        TDeclarationTable<R> t(QStringLiteral("T"), QStringLiteral("TNetT"));
        t.Champ(QStringLiteral("A"), &R::A).Champ(QStringLiteral("B"), &R::B);
        declarer(t);
        t.Construire();
    };
    // Two fields at the same file offset.
    EXPECT_THROW(essai([](TDeclarationTable<R>& t) {
                     t.FormatCourant(12).Champ(&R::Ident, 0).Champ(&R::A, 4).Champ(&R::B, 6);
                 }),
                 std::logic_error);
    // A field beyond the file record.
    EXPECT_THROW(
        essai([](TDeclarationTable<R>& t) { t.FormatCourant(10).Champ(&R::Ident, 0).Champ(&R::A, 8); }),
        std::logic_error);
    // A layout that does not start with the ident.
    EXPECT_THROW(essai([](TDeclarationTable<R>& t) { t.FormatCourant(8).Champ(&R::A, 0).Champ(&R::B, 4); }),
                 std::logic_error);
    // A form the field's kind cannot take.
    EXPECT_THROW(essai([](TDeclarationTable<R>& t) {
                     t.FormatCourant(20).Champ(&R::Ident, 0).ChaineAnsi(&R::A, 4, 10);
                 }),
                 std::logic_error);
    // An older layout without a version condition.
    EXPECT_THROW(essai([](TDeclarationTable<R>& t) {
                     t.FormatCourantCompact();
                     t.FormatAncien(QStringLiteral("X"), {}, 4).Champ(&R::Ident, 0);
                 }),
                 std::logic_error);
    EXPECT_NO_THROW(essai([](TDeclarationTable<R>& t) { t.FormatCourantCompact(); }));
}

// ---- Sections ----

class TableNetTest : public ::testing::Test {
protected:
    BaseTest base;
    TNetBatimentTest batiments{base};
    TNetSalleTest salles{base};

    // Three buildings, the first deleted, so that numbers and idents differ; two rooms.
    void Remplir() {
        const std::uint32_t b1 = Creer(batiments, Batiment(QStringLiteral("Ancien"), 1));
        b2 = Creer(batiments, Batiment(QStringLiteral("Nord"), 3));
        b3 = Creer(batiments, Batiment(QStringLiteral("Sud été"), 2));
        EXPECT_EQ(batiments.SupprimerArticle(b1), nullptr);
        s1 = Creer(salles, Salle(QStringLiteral("B12"), b3, 30));
        s2 = Creer(salles, Salle(QStringLiteral("Labo"), b2, -5));
        base.journal.clear();
    }
    std::uint32_t b2 = 0, b3 = 0, s1 = 0, s2 = 0;
};

TEST_F(TableNetTest, WriteThenReadBackIsByteIdenticalAndTranslatesReferences) {
    Remplir();
    const QByteArray octetsBatiments = Ecrire(batiments);
    const QByteArray octetsSalles = Ecrire(salles);

    // Header: ident counter then record count; records of TailleArticle bytes, idents in the file.
    ASSERT_EQ(octetsSalles.size(), qsizetype(8 + 2 * TailleSalle));
    EXPECT_EQ(qFromLittleEndian<std::uint32_t>(octetsSalles.constData()), 2u);
    EXPECT_EQ(qFromLittleEndian<std::uint32_t>(octetsSalles.constData() + 4), 2u);
    const char* r1 = octetsSalles.constData() + 8;
    EXPECT_EQ(qFromLittleEndian<std::uint32_t>(r1), 1u);      // Ident
    EXPECT_EQ(qFromLittleEndian<std::uint32_t>(r1 + 66), 3u); // Batiment: the ident of "Sud été"
    EXPECT_EQ(qFromLittleEndian<std::int16_t>(r1 + 70), 30);  // Capacite
    EXPECT_EQ(octetsBatiments.size(), qsizetype(8 + 2 * 50));
    EXPECT_EQ(qFromLittleEndian<std::uint32_t>(octetsBatiments.constData()), 3u); // counter kept

    // A fresh base: the buildings get numbers 1 and 2.
    BaseTest autre;
    TNetBatimentTest batiments2(autre);
    TNetSalleTest salles2(autre);
    autre.Ecouter(batiments2);
    Lire(batiments2, octetsBatiments);
    Lire(salles2, octetsSalles);
    EXPECT_EQ(batiments2.Nombre(), 2u);
    EXPECT_EQ(batiments2.CompteurIdent(), 3u);
    EXPECT_EQ(salles2.Nombre(), 2u);
    std::uint32_t nSud = 0;
    ASSERT_TRUE(batiments2.NumeroDIdent(3, nSud));
    EXPECT_EQ(nSud, 2u);
    std::uint32_t nB12 = 0;
    ASSERT_TRUE(salles2.NumeroDIdent(1, nB12));
    const TArticleSalle b12 = salles2.Article(nB12);
    EXPECT_EQ(b12.Batiment, nSud);
    EXPECT_EQ(b12.Nom.VersChaine(), QStringLiteral("B12"));
    EXPECT_TRUE(TDomaine::Egaux(b12.Semaines, Salle({}, 0, 0).Semaines));
    EXPECT_EQ(b12.Ouverture, 40000.5);
    EXPECT_EQ(batiments2.Article(nSud).Nom.VersChaine(), QStringLiteral("Sud été"));

    // Loading is silent: no publication, no session, the after-load rule per record instead.
    EXPECT_TRUE(autre.journal.isEmpty()) << autre.journal.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(batiments2.chargesSilencieusement, 2);

    EXPECT_EQ(Ecrire(batiments2), octetsBatiments);
    EXPECT_EQ(Ecrire(salles2), octetsSalles);
}

TEST_F(TableNetTest, OlderLayoutIsConvertedOnRead) {
    Remplir(); // buildings with idents 2 and 3
    QByteArray o;
    EcrireU32(o, 50); // ident counter of the file
    EcrireU32(o, 2);
    const auto ancien = [&](std::uint32_t ident, const QByteArray& nomAnsi, std::uint32_t batiment,
                            std::int32_t capacite, double date) {
        QByteArray r(TailleSalleAvant12, '\0');
        qToLittleEndian(ident, r.data());
        r[4] = char(nomAnsi.size());
        std::memcpy(r.data() + 5, nomAnsi.constData(), size_t(nomAnsi.size()));
        qToLittleEndian(batiment, r.data() + 20);
        qToLittleEndian(capacite, r.data() + 24);
        r[28] = char(0x0C); // weeks 2 and 3
        EcrireExtendedOctets(date, reinterpret_cast<unsigned char*>(r.data() + 36));
        o.append(r);
    };
    ancien(7, QByteArray("Salle \xE9t\xE9"), 3, 120, 39000.25);
    ancien(60, QByteArray("Gym"), 2, 300, 0);

    TNetSalleTest lecteur(base);
    TypeVersion v;
    v.Initialiser();
    v.N1 = 11;
    lecteur.AffecterVersionLue(v);
    EXPECT_EQ(lecteur.TailleArticle(), TailleSalleAvant12);
    Lire(lecteur, o);

    ASSERT_EQ(lecteur.Nombre(), 2u);
    EXPECT_EQ(lecteur.CompteurIdent(), 60u); // raised by the record above the header's counter
    std::uint32_t n = 0;
    ASSERT_TRUE(lecteur.NumeroDIdent(7, n));
    const TArticleSalle s = lecteur.Article(n);
    EXPECT_EQ(s.Nom.VersChaine(), QStringLiteral("Salle été"));
    EXPECT_EQ(s.Batiment, b3);
    EXPECT_EQ(s.Capacite, 120);
    EXPECT_TRUE(s.Active); // the layout's own rule
    EXPECT_TRUE(TDomaine::Contient(2, s.Semaines) && TDomaine::Contient(3, s.Semaines));
    EXPECT_EQ(s.Semaines.Octets[7], 0);
    EXPECT_EQ(s.Ouverture, 39000.25);

    // Written back in the current layout; the next created record follows the counter.
    const QByteArray courant = Ecrire(lecteur);
    EXPECT_EQ(courant.size(), qsizetype(8 + 2 * TailleSalle));
    std::uint32_t nouveau = 0;
    TArticleSalle x = Salle(QStringLiteral("X"), b2, 1);
    ASSERT_EQ(lecteur.CreerArticle(x, nouveau), nullptr);
    EXPECT_EQ(x.Ident, 61u);
}

TEST_F(TableNetTest, EmptyTableWritesItsHeaderOnly) {
    Remplir();
    BaseTest autre;
    TNetSalleTest vide(autre);
    const QByteArray o = Ecrire(vide);
    EXPECT_EQ(o.size(), 8);
    QByteArray avecCompteur;
    EcrireU32(avecCompteur, 17);
    EcrireU32(avecCompteur, 0);
    Lire(vide, avecCompteur);
    EXPECT_EQ(vide.Nombre(), 0u);
    EXPECT_EQ(vide.CompteurIdent(), 17u);
}

TEST_F(TableNetTest, BadSectionsAreRefusedAndLeaveTheTableUnchanged) {
    Remplir();
    const QByteArray bon = Ecrire(salles);
    QByteArray tropDArticles = bon;
    qToLittleEndian<std::uint32_t>(1000000, tropDArticles.data() + 4);
    QByteArray enorme = bon;
    qToLittleEndian<std::uint32_t>(0xFFFFFFFF, enorme.data() + 4);

    struct Cas {
        const char* nom;
        QByteArray octets;
        qint64 taille;
        bool entete; // refused with the header error
    };
    const Cas cas[] = {
        {"header cut", bon.left(5), -1, true},
        {"no bytes", QByteArray(), -1, true},
        {"record cut", bon.left(bon.size() - 1), -1, false},
        {"count beyond the bytes", tropDArticles, -1, false},
        {"count beyond any size", enorme, -1, false},
        {"section shorter than its records", bon, bon.size() - 10, false},
        {"section longer than its records", bon + QByteArray(10, '\0'), bon.size() + 10, false},
        {"header beyond the section", bon, 4, true},
    };
    for (const Cas& c : cas) {
        BaseTest autre;
        TNetBatimentTest b(autre);
        TNetSalleTest s(autre);
        const std::uint32_t existant = Creer(s, Salle(QStringLiteral("Déjà"), 0, 1));
        const std::uint32_t compteur = s.CompteurIdent();
        if (c.entete)
            EXPECT_THROW(Lire(s, c.octets, c.taille), EExceptionLectureStream) << c.nom;
        else
            EXPECT_THROW(Lire(s, c.octets, c.taille), EExceptionLectureFichier) << c.nom;
        EXPECT_EQ(s.Nombre(), 1u) << c.nom;
        EXPECT_EQ(s.CompteurIdent(), compteur) << c.nom;
        EXPECT_EQ(s.Article(existant).Nom.VersChaine(), QStringLiteral("Déjà")) << c.nom;
    }
    // The exact section size is accepted.
    BaseTest autre;
    TNetBatimentTest b(autre);
    TNetSalleTest s(autre);
    EXPECT_THROW(Lire(s, bon, bon.size()), EExceptionDeserializationNetDonnee); // buildings are missing
    EXPECT_EQ(s.Nombre(), 2u);
}

// A table whose records are preceded by the canary.
class TNetBatimentCanari : public TNetBatimentTest {
public:
    using TNetBatimentTest::TNetBatimentTest;
    void AvecCanari() { DefinirFormatArticle(TFormatArticle{TailleArticle(), true, true}); }

protected:
    TFormatArticle FormatEcriture() const override { return FormatArticle(); }
};

TEST_F(TableNetTest, CanaryIsWrittenAndCheckedBeforeAnythingChanges) {
    TNetBatimentCanari t(base);
    t.AvecCanari();
    Creer(t, Batiment(QStringLiteral("A"), 1));
    Creer(t, Batiment(QStringLiteral("B"), 2));
    const QByteArray o = Ecrire(t);
    ASSERT_EQ(o.size(), 8 + 2 * (4 + 50));
    EXPECT_EQ(o.mid(8, 4), QByteArray("ArTi"));

    BaseTest autre;
    TNetBatimentCanari lu(autre);
    lu.AvecCanari();
    Lire(lu, o);
    EXPECT_EQ(lu.Nombre(), 2u);

    QByteArray abime = o;
    abime[8 + 54] = 'X'; // the second record's canary
    BaseTest autre2;
    TNetBatimentCanari refuse(autre2);
    refuse.AvecCanari();
    try {
        Lire(refuse, abime);
        FAIL();
    } catch (const EExceptionLectureFichier& e) {
        EXPECT_EQ(e.message(), QStringLiteral("BATIMENT - Canary article non vérifié (décalage ?)"));
    }
    EXPECT_EQ(refuse.Nombre(), 0u);
    EXPECT_EQ(refuse.CompteurIdent(), 0u);
}

// ---- Records that cannot be carried over are reported, never dropped silently ----

TEST_F(TableNetTest, ReadingListsEveryRecordItCouldNotLoadFaithfully) {
    Remplir();
    QByteArray o = Ecrire(salles);
    // Four more records: ident 0, a duplicate ident, an unknown building, an empty record.
    const QByteArray premier = o.mid(8, TailleSalle);
    QByteArray identZero = premier;
    qToLittleEndian<std::uint32_t>(0, identZero.data());
    QByteArray batimentInconnu = premier;
    qToLittleEndian<std::uint32_t>(9, batimentInconnu.data());
    qToLittleEndian<std::uint32_t>(99, batimentInconnu.data() + 66);
    o += identZero + premier + batimentInconnu + QByteArray(TailleSalle, '\xFF');
    qToLittleEndian<std::uint32_t>(6, o.data() + 4);

    BaseTest autre;
    TNetBatimentTest b(autre);
    Lire(b, Ecrire(batiments));
    TNetSalleTest s(autre);
    IResultat chaine;
    try {
        Lire(s, o);
        FAIL();
    } catch (const EExceptionDeserializationNetDonnee& e) {
        chaine = e.Resultat();
    }
    ASSERT_TRUE(chaine);
    EXPECT_EQ(chaine->GetMessage(), QStringLiteral("Erreur de désérialisation NetDonnee SALLE"));
    const auto listing = Listing(chaine);
    ASSERT_TRUE(listing);
    EXPECT_EQ(listing->GetMessage(), QStringLiteral("LireDonnee SALLE : Erreur chargement"));
    ASSERT_EQ(listing->Articles.size(), 3u);
    EXPECT_EQ(listing->NombrePerdus(), 2);

    const TArticleSignale& zero = listing->Articles[0];
    EXPECT_EQ(zero.Position, 2);
    EXPECT_TRUE(zero.Perdu);
    EXPECT_TRUE(zero.Detail.contains(QStringLiteral("LireArticle SALLE : Ident = 0")));
    const TArticleSignale& double_ = listing->Articles[1];
    EXPECT_EQ(double_.Position, 3);
    EXPECT_EQ(double_.Ident, 1u);
    EXPECT_TRUE(double_.Perdu);
    EXPECT_TRUE(double_.Detail.contains(QStringLiteral("Erreur de création")));
    const TArticleSignale& inconnu = listing->Articles[2];
    EXPECT_EQ(inconnu.Ident, 9u);
    EXPECT_FALSE(inconnu.Perdu); // kept, with its reference emptied
    EXPECT_NE(inconnu.Numero, 0u);
    EXPECT_TRUE(
        inconnu.Detail.contains(QStringLiteral("Article inexistant BATIMENT (TNetBatiment) - IDENT = 99")));
    EXPECT_EQ(s.Article(inconnu.Numero).Batiment, 0u);

    EXPECT_EQ(s.Nombre(), 3u);
    EXPECT_EQ(s.DernierBilan().NombreAnnonce, 6u);
    EXPECT_EQ(s.DernierBilan().NombreTraites, 3u);
    EXPECT_EQ(s.DernierBilan().NombreVides, 1u);
}

// Read in bulk, a unique index on names compared ignoring case refuses the later of two equal names,
// as creating the records one by one does, and lists it.
TEST_F(TableNetTest, ReadingRefusesTheLaterOfTwoNamesEqualIgnoringCaseAndListsIt) {
    const auto declaration = [](bool unique) {
        using R = TArticleSalle;
        TDeclarationTable<R> t(QStringLiteral("SALLE"), QStringLiteral("TNetSalle"));
        t.Champ(QStringLiteral("Nom"), &R::Nom).Champ(QStringLiteral("Capacite"), &R::Capacite);
        if (unique) t.Index(true, {t.Cle(&R::Nom, ComparerChainesCourtes, sizeof(TypeChaineCourte30))});
        t.FormatCourantCompact();
        return t.Construire();
    };
    BaseTest source;
    TNetSalleTest ecrite(source, declaration(false));
    for (const char16_t* nom :
         {u"Zèbre", u"Labo", u"Dupont", u"LABO", u"Élan", u"dupont", u"Dupónt", u"Abri"})
        Creer(ecrite, Salle(QString::fromUtf16(nom), 0, 1));

    BaseTest autre;
    TNetSalleTest relue(autre, declaration(true));
    IResultat chaine;
    try {
        Lire(relue, Ecrire(ecrite));
        FAIL();
    } catch (const EExceptionDeserializationNetDonnee& e) {
        chaine = e.Resultat();
    }
    const auto listing = Listing(chaine);
    ASSERT_TRUE(listing);
    ASSERT_EQ(listing->Articles.size(), 2u);
    EXPECT_EQ(listing->Articles[0].Position, 3);
    EXPECT_EQ(listing->Articles[1].Position, 5);
    for (const TArticleSignale& a : listing->Articles) {
        EXPECT_TRUE(a.Perdu);
        EXPECT_TRUE(a.Detail.contains(QStringLiteral("Erreur de création")));
    }
    QStringList ordre;
    for (std::uint32_t n : relue.Handle()->XiListerNumeros(2))
        ordre << relue.Article(n).Nom.VersChaine();
    EXPECT_EQ(ordre, QStringList({"Abri", "Dupont", "Dupónt", "Élan", "Labo", "Zèbre"}));
}

TEST_F(TableNetTest, WritingListsRecordsItCouldNotConvert) {
    Remplir();
    // A room whose building is gone: written with no building, listed, not lost.
    ASSERT_EQ(batiments.SupprimerArticle(b3), nullptr);
    std::optional<IResultat> echec;
    const QByteArray o = Ecrire(salles, &echec);
    ASSERT_TRUE(echec.has_value());
    auto listing = Listing(*echec);
    ASSERT_TRUE(listing);
    EXPECT_EQ(listing->GetMessage(), QStringLiteral("Erreur écriture données de la table SALLE"));
    ASSERT_EQ(listing->Articles.size(), 1u);
    EXPECT_EQ(listing->Articles[0].Numero, s1);
    EXPECT_FALSE(listing->Articles[0].Perdu);
    EXPECT_TRUE(
        listing->Articles[0].Detail.contains(QStringLiteral("Erreur conversion sérialisation SALLE")));
    EXPECT_EQ(qFromLittleEndian<std::uint32_t>(o.constData() + 8), 1u); // the record is there
    EXPECT_EQ(qFromLittleEndian<std::uint32_t>(o.constData() + 8 + 66), 0u);

    // A rule that refuses negative capacities: that record is written empty and listed as lost.
    const auto d = [] {
        using R = TArticleSalle;
        TDeclarationTable<R> t(QStringLiteral("SALLE"), QStringLiteral("TNetSalle"));
        t.Champ(QStringLiteral("Nom"), &R::Nom).Champ(QStringLiteral("Capacite"), &R::Capacite);
        t.FormatCourantCompact().RegleEcriture(
            [](TNetXi&, const unsigned char* m, unsigned char*, std::uint32_t, IResultat&) {
                if (reinterpret_cast<const R*>(m)->Capacite < 0)
                    throw EExceptionSerialisationArticle(QStringLiteral("Capacité négative"));
            });
        return t.Construire();
    }();
    BaseTest autre;
    TNetSalleTest s(autre, d);
    Creer(s, Salle(QStringLiteral("Bonne"), 0, 10));
    const std::uint32_t mauvaise = Creer(s, Salle(QStringLiteral("Mauvaise"), 0, -1));
    echec.reset();
    const QByteArray o2 = Ecrire(s, &echec);
    ASSERT_TRUE(echec.has_value());
    listing = Listing(*echec);
    ASSERT_TRUE(listing);
    ASSERT_EQ(listing->Articles.size(), 1u);
    EXPECT_EQ(listing->Articles[0].Numero, mauvaise);
    EXPECT_EQ(listing->Articles[0].Ident, 2u);
    EXPECT_TRUE(listing->Articles[0].Perdu);
    EXPECT_EQ(listing->Articles[0].Detail, QStringLiteral("Capacité négative"));
    const qsizetype taille = qsizetype(d->FormatCourant().TailleArticle);
    EXPECT_EQ(o2.mid(8 + taille, taille), QByteArray(taille, '\xFF'));
    // Reading such a file skips the empty record and says so in its report.
    BaseTest autre2;
    TNetSalleTest relu(autre2, d);
    Lire(relu, o2);
    EXPECT_EQ(relu.Nombre(), 1u);
    EXPECT_EQ(relu.DernierBilan().NombreVides, 1u);
}

// ---- Changes: hooks, notifications and the delete fault ----

TEST_F(TableNetTest, ChangesRunHooksAndNotificationsInOrder) {
    base.Ecouter(batiments);
    std::uint32_t n = 0;
    TArticleBatiment b = Batiment(QStringLiteral("Est"), 2);
    ASSERT_EQ(batiments.CreerArticle(b, n), nullptr);
    EXPECT_EQ(b.Ident, 1u);
    b.Etages = 4;
    ASSERT_EQ(batiments.ModifierArticle(n, b), nullptr);
    ASSERT_EQ(batiments.SupprimerArticle(n), nullptr);
    const QStringList attendu = {
        "publie AvantCreation 0",
        "transaction BATIMENT",
        "hook avant 0 0",
        "commande BATIMENT 0 1",
        "session",
        "hook après 0 1",
        "publie ApresCreation 1",
        "publie AvantModification 1",
        "transaction BATIMENT",
        "hook avant 1 1",
        "commande BATIMENT 1 1",
        "session",
        "hook après 1 1",
        "publie ApresModification 1",
        "publie AvantSuppression 1",
        "transaction BATIMENT",
        "hook avant 2 1",
        "commande BATIMENT 2 1",
        "session",
        "hook après 2 1",
        "publie ApresSuppression 1",
    };
    EXPECT_EQ(base.journal, attendu);
}

TEST_F(TableNetTest, RaisingBeforeHookLeavesEverythingInPlace) {
    const std::uint32_t n = Creer(batiments, Batiment(QStringLiteral("Garde"), 1));
    base.journal.clear();
    batiments.refuserSuppression = true;
    EXPECT_THROW(batiments.SupprimerArticle(n), ExceptionZef);
    EXPECT_TRUE(batiments.Handle()->XiExiste(n));
    EXPECT_EQ(batiments.Nombre(), 1u);
    EXPECT_FALSE(base.journal.contains(QStringLiteral("session")));
    EXPECT_FALSE(base.journal.contains(QStringLiteral("commande BATIMENT 2 1")));

    batiments.refuserCreation = true;
    TArticleBatiment b = Batiment(QStringLiteral("Non"), 1);
    std::uint32_t m = 0;
    EXPECT_THROW(batiments.CreerArticle(b, m), ExceptionZef);
    EXPECT_EQ(batiments.Nombre(), 1u);
    EXPECT_EQ(batiments.CompteurIdent(), 1u);
}

TEST_F(TableNetTest, RefusalsAnswerResultsNamingTheIndex) {
    Creer(batiments, Batiment(QStringLiteral("Unique"), 1));
    TArticleBatiment b = Batiment(QStringLiteral("Unique"), 2);
    std::uint32_t n = 0;
    const IResultat r = batiments.CreerArticle(b, n);
    ASSERT_TRUE(r);
    const auto refus = std::dynamic_pointer_cast<TResultatBaseCreationImpossible>(r);
    ASSERT_TRUE(refus);
    EXPECT_EQ(refus->GetIndex(), 2);
    EXPECT_TRUE(refus->EstAnnulation());
    EXPECT_EQ(batiments.CompteurIdent(), 1u); // the counter is unchanged

    EXPECT_TRUE(
        std::dynamic_pointer_cast<TResultatBaseSuppressionImpossible>(batiments.SupprimerArticle(42)));
}

TEST_F(TableNetTest, IdentsAreNeverReused) {
    Creer(batiments, Batiment(QStringLiteral("A"), 1));
    const std::uint32_t n2 = Creer(batiments, Batiment(QStringLiteral("B"), 1));
    ASSERT_EQ(batiments.SupprimerArticle(n2), nullptr);
    TArticleBatiment c = Batiment(QStringLiteral("C"), 1);
    std::uint32_t n3 = 0;
    ASSERT_EQ(batiments.CreerArticle(c, n3), nullptr);
    EXPECT_EQ(n3, n2); // the slot is reused
    EXPECT_EQ(c.Ident, 3u);
    // A modification keeps the record's ident whatever the buffer says.
    c.Ident = 77;
    c.Etages = 9;
    ASSERT_EQ(batiments.ModifierArticle(n3, c), nullptr);
    EXPECT_EQ(batiments.Article(n3).Ident, 3u);
    EXPECT_EQ(batiments.Article(n3).Etages, 9);
}

TEST_F(TableNetTest, IdentAndNumberConversions) {
    Remplir();
    IResultat r;
    EXPECT_EQ(batiments.NumeroDIdentLu(0, false, salles, r, false, 5), 0u);
    EXPECT_FALSE(r);
    EXPECT_EQ(batiments.NumeroDIdentLu(0, true, salles, r, true, 5), 5u);
    EXPECT_FALSE(r);
    EXPECT_EQ(batiments.NumeroDIdentLu(3, true, salles, r, false, 5), b3);
    EXPECT_EQ(batiments.NumeroDIdentLu(1, true, salles, r, false, 5), 0u); // deleted
    ASSERT_TRUE(r);
    EXPECT_EQ(r->GetMessage(), QStringLiteral("Erreur conversion déserialisation SALLE (TNetSalle)"));
    EXPECT_EQ(r->Resultats().at(0)->GetMessage(),
              QStringLiteral("Article inexistant BATIMENT (TNetBatiment) - IDENT = 1"));
    IResultat w;
    EXPECT_EQ(batiments.IdentDeNumeroAEcrire(b2, true, salles, w, false, 0), 2u);
    EXPECT_EQ(batiments.IdentDeNumeroAEcrire(1, true, salles, w, false, 0), 0u);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->GetMessage(), QStringLiteral("Erreur conversion sérialisation SALLE"));

    EXPECT_EQ(batiments.IdentVerifie(0, 2), 0u);
    EXPECT_THROW(batiments.IdentVerifie(0, 0), EResultat);
    EXPECT_THROW(batiments.NumeroVerifie(1, 0), EResultat);
    EXPECT_EQ(batiments.NumeroVerifie(2, 0), b2);

    std::vector<std::uint32_t> numeros;
    EXPECT_FALSE(batiments.TableauNumerosDIdents({3, 1, 2}, numeros));
    EXPECT_EQ(numeros, (std::vector<std::uint32_t>{b3, b2}));
    EXPECT_TRUE(batiments.LireParIdent(3));
    EXPECT_EQ(batiments.Courant().Nom.VersChaine(), QStringLiteral("Sud été"));
    EXPECT_FALSE(batiments.LireParIdent(1));
}

// Many look-ups make the table answer through a map of idents to numbers: every later change of the
// table (creation, deletion, change of ident, undo under a save point, a state restored) must show.
TEST_F(TableNetTest, IdentLookupsFollowEveryChange) {
    Remplir();
    std::map<std::uint32_t, std::uint32_t> attendu; // ident -> number
    for (int i = 0; i < 300; ++i) {
        const std::uint32_t n = Creer(batiments, Batiment(QStringLiteral("B%1").arg(i), i % 5));
        attendu[batiments.Article(n).Ident] = n;
    }
    attendu[2] = b2;
    attendu[3] = b3;
    const auto verifier = [&](const char* etape) {
        // More look-ups than the table needs to build its map.
        for (int tour = 0; tour < 3; ++tour)
            for (std::uint32_t ident = 0; ident <= batiments.CompteurIdent() + 1; ++ident) {
                std::uint32_t n = 0;
                const auto it = attendu.find(ident);
                ASSERT_EQ(batiments.NumeroDIdent(ident, n), it != attendu.end()) << etape << " " << ident;
                ASSERT_EQ(n, it != attendu.end() ? it->second : 0u) << etape << " " << ident;
            }
    };
    verifier("après création");
    const auto supprime = attendu.find(10);
    ASSERT_NE(supprime, attendu.end());
    ASSERT_EQ(batiments.SupprimerArticle(supprime->second), nullptr);
    attendu.erase(supprime);
    verifier("après suppression");
    std::uint32_t nouveau = 0;
    TArticleBatiment a = Batiment(QStringLiteral("Neuf"), 1);
    ASSERT_EQ(batiments.CreerArticle(a, nouveau), nullptr);
    attendu[batiments.Article(nouveau).Ident] = nouveau;
    verifier("après une nouvelle création");
    // An ident changed in place, then the change undone under a save point.
    TXi& xi = *batiments.Handle();
    TArticleBatiment change = batiments.Article(b2);
    change.Ident = 9999;
    xi.XiSauvegarderEtat();
    ASSERT_TRUE(xi.XiModifierNumero(b2, &change));
    attendu.erase(2);
    attendu[9999] = b2;
    verifier("après changement d'ident");
    xi.XiRestaurerEtat();
    attendu.erase(9999);
    attendu[2] = b2;
    verifier("après annulation");
    // A state saved, changed, then restored: the table's records come back.
    batiments.SauvegarderEtat();
    ASSERT_EQ(batiments.SupprimerArticle(b3), nullptr);
    attendu.erase(3);
    verifier("après suppression sous sauvegarde d'état");
    batiments.RestaurerEtat(false);
    attendu[3] = b3;
    verifier("après restauration d'état");
}

// ---- Commands replayed ----

TEST_F(TableNetTest, CommandsAreReplayedSilentlyWhileReading) {
    Remplir();
    base.Ecouter(batiments);
    const auto commande = [&](EGenreModification g, std::uint32_t numero) {
        TCommandeFichierArticle c;
        c.NomDonnee = batiments.Nom();
        c.Genre = g;
        c.Article = batiments.ArticleSerialise(numero, g);
        return c;
    };
    // A modification built from the record with another name, replayed while the base reads.
    TArticleBatiment modifie = batiments.Article(b2);
    modifie.Nom = QStringLiteral("Nord rénové");
    ASSERT_EQ(batiments.ModifierArticle(b2, modifie), nullptr);
    TCommandeFichierArticle c = commande(EGenreModification::Modification, b2);
    modifie.Nom = QStringLiteral("Nord");
    ASSERT_EQ(batiments.ModifierArticle(b2, modifie), nullptr);
    base.journal.clear();
    base.etats.insert(EtatBaseLecture);
    const int avant = batiments.chargesSilencieusement;
    EXPECT_EQ(batiments.ExecuterCommandeModification(c), nullptr);
    EXPECT_EQ(batiments.Article(b2).Nom.VersChaine(), QStringLiteral("Nord rénové"));
    EXPECT_TRUE(base.journal.isEmpty());
    EXPECT_EQ(batiments.chargesSilencieusement, avant + 1);

    // Outside reading the hooks run; a deletion of an ident that no longer exists is ignored.
    base.etats.clear();
    TCommandeFichierArticle suppression = commande(EGenreModification::Suppression, b3);
    EXPECT_EQ(batiments.ExecuterCommandeModification(suppression), nullptr);
    EXPECT_FALSE(batiments.Handle()->XiExiste(b3));
    EXPECT_TRUE(base.journal.contains(QStringLiteral("publie ApresSuppression 0")));
    EXPECT_EQ(batiments.ExecuterCommandeModification(suppression), nullptr);

    // A creation: the counter follows the record's ident.
    TCommandeFichierArticle creation = commande(EGenreModification::Creation, b2);
    creation.Article.Octets.replace(0, 4, QByteArray("\x28\0\0\0", 4)); // ident 40
    creation.Article.Octets.replace(4, 2, QByteArray("\x01\0", 2));     // name "N"
    EXPECT_EQ(batiments.ExecuterCommandeModification(creation), nullptr);
    EXPECT_EQ(batiments.CompteurIdent(), 40u);
    // A record of the wrong size is refused.
    creation.Article.Octets.chop(1);
    EXPECT_TRUE(batiments.ExecuterCommandeModification(creation));
}

// ---- State, preparation, generic field change ----

TEST_F(TableNetTest, StateSaveRestoresTheRecords) {
    Remplir();
    batiments.SauvegarderEtat();
    ASSERT_EQ(batiments.SupprimerArticle(b2), nullptr);
    batiments.RestaurerEtat(true);
    EXPECT_TRUE(batiments.Handle()->XiExiste(b2));
    ASSERT_EQ(batiments.SupprimerArticle(b2), nullptr);
    batiments.RestaurerEtat(false);
    EXPECT_TRUE(batiments.Handle()->XiExiste(b2));
    batiments.RestaurerEtat(false); // no snapshot left: nothing happens
    EXPECT_EQ(batiments.Nombre(), 2u);

    TInfosTables infos;
    batiments.SauverInfosDans(infos);
    BaseTest autre;
    TNetBatimentTest reprise(autre);
    reprise.RestaurerInfosDepuis(infos);
    EXPECT_EQ(reprise.CompteurIdent(), 3u);
}

TEST_F(TableNetTest, PreparedTableWritesItsSelectionOnly) {
    Remplir();
    batiments.AffecterPreparee(true);
    batiments.Selection() = {3, 1}; // ident 1 was deleted
    const QByteArray o = Ecrire(batiments);
    EXPECT_EQ(qFromLittleEndian<std::uint32_t>(o.constData() + 4), 1u);
    EXPECT_EQ(o.size(), 8 + 50);
    EXPECT_EQ(qFromLittleEndian<std::uint32_t>(o.constData() + 8), 3u);
    batiments.AffecterPreparee(false);
    EXPECT_TRUE(batiments.Selection().empty());
    EXPECT_EQ(Ecrire(batiments).size(), 8 + 2 * 50);
}

TEST_F(TableNetTest, GenericFieldChange) {
    Remplir();
    const std::int16_t capacite = 44;
    ASSERT_EQ(salles.ModifierChamp(s1, QStringLiteral("Capacite"), &capacite, sizeof capacite), nullptr);
    EXPECT_EQ(salles.Article(s1).Capacite, 44);
    EXPECT_TRUE(salles.ModifierChamp(s1, QStringLiteral("Capacite"), &capacite, 4)); // wrong size
    EXPECT_TRUE(salles.ModifierChamp(s1, QStringLiteral("Ident"), &capacite, 4));    // never the ident
    EXPECT_TRUE(salles.ModifierChamp(99, QStringLiteral("Capacite"), &capacite, 2));
}

TEST_F(TableNetTest, DefaultRecordsAfterLoadingExceptWhenReloading) {
    struct TNetAvecDefaut : TNetBatimentTest {
        using TNetBatimentTest::TNetBatimentTest;
        int defauts = 0;
        void CreerArticlesParDefaut() override { ++defauts; }
    };
    QByteArray vide;
    EcrireU32(vide, 0);
    EcrireU32(vide, 0);
    BaseTest autre;
    TNetAvecDefaut t(autre);
    Lire(t, vide);
    EXPECT_EQ(t.defauts, 1);
    autre.etats.insert(EtatBaseRechargement);
    Lire(t, vide);
    EXPECT_EQ(t.defauts, 1);
}

} // namespace cas_TableNetTest
