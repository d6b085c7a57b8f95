// A whole base driven the way the model layer drives it: declared tables, generic orders in every
// mode, transactions around orders, save, close, reopen in another slot, an older file converted.
#include "core/BinaryFormatter.h"
#include "database/BasesOuvertes.h"
#include "database/NetBaseTrans.h"
#include "database/OrdresTable.h"
#include "database/RegistreDependants.h"
#include "database/ResultatsBase.h"
#include "database/ServiceVerifiables.h"
#include "database/Version.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtEndian>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>

namespace cas_BaseBoutEnBoutTest {

// ---- Buildings and the rooms they hold ----

struct TArticleBatiment {
    std::uint32_t Ident;
    TypeChaineCourte20 Nom;
    std::int32_t Etages;
};

struct TArticleSalleCours {
    std::uint32_t Ident;
    TypeChaineCourte20 Nom;
    std::uint32_t Batiment; // record number of BATIMENT, 0 for none
    std::int16_t Capacite;
    bool Verrouillee;
};

// Rooms before version 15: ident, ANSI name, building ident, capacity on 32 bits; no lock.
constexpr std::uint32_t TailleSalleAvant15 = 4 + 21 + 4 + 4;

constexpr std::int32_t ModuleBatiments = 71;
constexpr std::int32_t ModuleSalles = 72;
constexpr std::int32_t CodeCapaciteNegative = 150;

std::shared_ptr<const TDescriptionTable> DescriptionBatiment() {
    static const auto d = [] {
        using R = TArticleBatiment;
        TDeclarationTable<R> t(QStringLiteral("BATIMENT"), QStringLiteral("TNetBatiment"));
        t.Champ(QStringLiteral("Nom"), &R::Nom).Champ(QStringLiteral("Etages"), &R::Etages);
        t.Index(true, {t.Cle(&R::Nom)});
        t.FormatCourantCompact();
        return t.Construire();
    }();
    return d;
}

std::shared_ptr<const TDescriptionTable> DescriptionSalle() {
    static const auto d = [] {
        using R = TArticleSalleCours;
        TDeclarationTable<R> t(QStringLiteral("SALLE"), QStringLiteral("TNetSalleCours"));
        t.Champ(QStringLiteral("Nom"), &R::Nom)
            .Reference(QStringLiteral("Batiment"), &R::Batiment, QStringLiteral("BATIMENT"))
            .Champ(QStringLiteral("Capacite"), &R::Capacite)
            .Champ(QStringLiteral("Verrouillee"), &R::Verrouillee);
        t.Index(true, {t.Cle(&R::Nom)});
        t.Index(false, {t.Cle(&R::Batiment)});
        t.FormatCourantCompact();
        t.FormatAncien(QStringLiteral("TNetSalleCoursAvant1500"), VersionInferieureA(15, 0, 0, 0, 1),
                       TailleSalleAvant15)
            .Champ(&R::Ident, 0)
            .ChaineAnsi(&R::Nom, 4, 20)
            .Champ(&R::Batiment, 25)
            .Entier(&R::Capacite, 29, 4, true);
        return t.Construire();
    }();
    return d;
}

using TableBatiments = TNetTableEntite<TArticleBatiment>;
using TableSalles = TNetTableEntite<TArticleSalleCours>;

// A work session that may start (the program's, in the modification working mode).
class SessionActive : public TNetSessionDeTravail {
public:
    using TNetSessionDeTravail::TNetSessionDeTravail;
    bool PeutDemarrer() const override { return true; }
};

class BaseEcole : public TNetBaseTrans {
public:
    explicit BaseEcole(int numero)
        : TNetBaseTrans(numero, [](TNetBase& b) { return std::make_unique<SessionActive>(b); }) {}
    TableBatiments* Batiments = nullptr;
    TableSalles* Salles = nullptr;

protected:
    void CreerDonnees() override {
        InstancierTable<TableBatiments>(QStringLiteral("BATIMENT"), Batiments, [this] {
            return std::make_unique<TableBatiments>(*this, DescriptionBatiment());
        });
        InstancierTable<TableSalles>(QStringLiteral("SALLE"), Salles, [this] {
            return std::make_unique<TableSalles>(*this, DescriptionSalle());
        });
    }
};

class Instanciateur : public TCustomInstanciateurNetBase {
public:
    std::unique_ptr<TNetBase> Instancier(int numero) override { return std::make_unique<BaseEcole>(numero); }
};

BaseEcole& Base(int numero) {
    return dynamic_cast<BaseEcole&>(*ObtenirNetBase(numero));
}

// Set by a test: deleting a building fails once its rooms were moved out.
bool PanneApresDependants = false;

std::shared_ptr<const TReglesOrdresTable> ReglesSalles() {
    static const auto r = [] {
        TDeclarationReglesOrdres<TArticleSalleCours> d(ModuleSalles);
        d.VerifierCreation([](TableSalles&, const TArticleSalleCours& a) {
             if (a.Capacite < 0) DeclencherErreurParCode(CodeCapaciteNegative, -1);
         })
            .VerifierModification([](TableSalles&, std::uint32_t n, const TArticleSalleCours& avant,
                                     const TArticleSalleCours& apres, int) {
                if (avant.Verrouillee && apres.Verrouillee)
                    DeclencherErreurParCode(CodeModificationInterdite, std::int32_t(n));
            });
        return d.Construire();
    }();
    return r;
}

// Deleting a building first moves its rooms out of it, through the rooms' own orders: the rule the
// rooms register for their buildings.
std::shared_ptr<const TReglesOrdresTable> ReglesBatiments() {
    static const auto r = [] {
        TRegleDependants salles;
        salles.Nom = QStringLiteral("SALLE.Batiment");
        salles.Collecter = [](const TSuppressionReferencee& s) {
            TArticleSalleCours cle{};
            cle.Batiment = s.Numero;
            return Base(NumeroBaseCourante()).Salles->Handle()->XiListerNumerosCle(3, &cle);
        };
        salles.Traiter = [](const TSuppressionReferencee& s, TArrayOfNumero& numeros) -> IResultat {
            const TOrdresTable<TArticleSalleCours> ordres(*Base(NumeroBaseCourante()).Salles, ReglesSalles());
            for (std::uint32_t salle : numeros.VersTableau())
                ExecuterSurArticle(ordres.Modifier(&TArticleSalleCours::Batiment, 0u, s.Mode), salle);
            if (PanneApresDependants) throw std::runtime_error("panne à mi-chemin");
            return {};
        };
        EnregistrerRegleDependants(QStringLiteral("BATIMENT"), salles);
        TDeclarationReglesOrdres<TArticleBatiment> d(ModuleBatiments);
        d.InitialiserArticle([](TableBatiments&, TArticleBatiment& a) { a.Etages = 1; });
        return d.Construire();
    }();
    return r;
}

TOrdresTable<TArticleBatiment> OrdresBatiments(BaseEcole& b) {
    return {*b.Batiments, ReglesBatiments()};
}
TOrdresTable<TArticleSalleCours> OrdresSalles(BaseEcole& b) {
    return {*b.Salles, ReglesSalles()};
}

TypeChaineCourte20 Nom(const char* texte) {
    TypeChaineCourte20 nom{};
    nom = QString::fromUtf8(texte);
    return nom;
}

std::uint32_t CreerBatiment(BaseEcole& b, const char* nom) {
    const auto ordres = OrdresBatiments(b);
    return ExecuterEtRetourner(ordres.Creer({ordres.Valeur(&TArticleBatiment::Nom, Nom(nom))}, ModeFaire),
                               false);
}

TArticleSalleCours ModeleSalle(const char* nom, std::uint32_t batiment, std::int16_t capacite,
                               bool verrouillee = false) {
    TArticleSalleCours s{};
    s.Nom = Nom(nom);
    s.Batiment = batiment;
    s.Capacite = capacite;
    s.Verrouillee = verrouillee;
    return s;
}

std::uint32_t CreerSalle(BaseEcole& b, const TArticleSalleCours& modele) {
    return ExecuterEtRetourner(OrdresSalles(b).CreerSurModele(modele, ModeFaire), false);
}

// Every record of the base by table and ident, references given as idents, and the ident counters:
// what must survive a save and a reopening whatever numbers the records get.
struct Photo {
    std::map<std::uint32_t, QString> Batiments, Salles;
    std::uint32_t CompteurBatiments = 0, CompteurSalles = 0;
    bool operator==(const Photo&) const = default;
};

Photo Photographier(BaseEcole& b) {
    Photo p;
    for (std::uint32_t n : b.Batiments->TousLesNumeros()) {
        const TArticleBatiment a = b.Batiments->Article(n);
        p.Batiments[a.Ident] = QStringLiteral("%1 %2").arg(a.Nom.VersChaine()).arg(a.Etages);
    }
    for (std::uint32_t n : b.Salles->TousLesNumeros()) {
        const TArticleSalleCours s = b.Salles->Article(n);
        std::uint32_t batiment = 0;
        if (s.Batiment != 0) {
            EXPECT_TRUE(b.Batiments->IdentDeNumero(s.Batiment, batiment));
        }
        p.Salles[s.Ident] = QStringLiteral("%1 %2 %3 %4")
                                .arg(s.Nom.VersChaine())
                                .arg(batiment)
                                .arg(s.Capacite)
                                .arg(s.Verrouillee);
    }
    p.CompteurBatiments = b.Batiments->CompteurIdent();
    p.CompteurSalles = b.Salles->CompteurIdent();
    return p;
}

void PrintTo(const Photo& p, std::ostream* os) {
    for (const auto& [i, t] : p.Batiments)
        *os << "B" << i << "=" << t.toStdString() << "; ";
    for (const auto& [i, t] : p.Salles)
        *os << "S" << i << "=" << t.toStdString() << "; ";
    *os << "compteurs " << p.CompteurBatiments << "/" << p.CompteurSalles;
}

// What the rooms' displays are told.
struct Ecoute {
    QStringList Evenements;
    void Recevoir(TPublisher&, const TCheminEvenement& chemin, void*) {
        std::int32_t numero = 0;
        const int e = TPublisherStd::DecoderChemin(chemin, numero);
        Evenements << TPublisherStd::NomEvenement(TEvenementArticle(e)) + u' ' + QString::number(numero);
    }
};

void U32(QByteArray& o, std::uint32_t v) {
    char b[4];
    qToLittleEndian(v, b);
    o.append(b, 4);
}
void Chaine(QByteArray& o, const QByteArray& s) {
    U32(o, std::uint32_t(s.size()));
    o.append(s);
}

QByteArray Lire(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::int32_t CodeDe(const IResultat& r) {
    const auto parCode = std::dynamic_pointer_cast<TResultatParCode>(r);
    return parCode ? parCode->GetCode() : -1;
}

class BaseBoutEnBout : public ::testing::Test {
protected:
    QTemporaryDir dossier;
    QString Chemin() const { return dossier.filePath(QStringLiteral("lycee.zef")); }

    void SetUp() override {
        ListeNetBases().LibererTout();
        InitialiserBasesOuvertes(std::make_shared<Instanciateur>());
        AffecterBaseCourante(0);
        PanneApresDependants = false;
    }
    void TearDown() override {
        ListeNetBases().LibererTout();
        ListeNetBases().DefinirInstanciateur({});
        DefinirTransactionsOrdres({});
        AffecterBaseCourante(0);
        DefinirParametresFichierBase({});
        EffacerFabriquesInfosTransaction();
        TSingletonVerifiables::Finaliser();
        PanneApresDependants = false;
    }

    // Slot 0 on a new base: buildings A and B; rooms A1, A2 in A, B1 (locked) in B, L0 in none.
    BaseEcole& BaseRemplie() {
        BaseEcole& b = Base(0);
        b.CreerNouvelleBase(Chemin());
        EXPECT_TRUE(b.EstChargee());
        const std::uint32_t a = CreerBatiment(b, "A");
        const std::uint32_t bb = CreerBatiment(b, "B");
        num = {{"A", a}, {"B", bb}};
        num["A1"] = CreerSalle(b, ModeleSalle("A1", a, 20));
        num["A2"] = CreerSalle(b, ModeleSalle("A2", a, 25));
        num["B1"] = CreerSalle(b, ModeleSalle("B1", bb, 30, true));
        num["L0"] = CreerSalle(b, ModeleSalle("L0", 0, 12));
        return b;
    }
    std::map<std::string, std::uint32_t> num;
};

TEST_F(BaseBoutEnBout, OrdersInEveryModeThenSavedAndReopenedInAnotherSlot) {
    BaseEcole& b = BaseRemplie();
    ASSERT_EQ(b.Batiments->Nombre(), 2u);
    EXPECT_EQ(b.Batiments->Article(num["A"]).Etages, 1); // prepared by the rules
    EXPECT_TRUE(b.EstModifiee());

    // Mode 1: every check runs, nothing is written (not even an ident taken).
    const Photo avantVerification = Photographier(b);
    EXPECT_EQ(CodeDe(OrdresSalles(b).CreerSurModele(ModeleSalle("X", 0, -5), ModeVerifier)->Executer()),
              CodeCapaciteNegative);
    EXPECT_EQ(OrdresSalles(b).CreerSurModele(ModeleSalle("X", 0, 5), ModeVerifier)->Executer(), nullptr);
    {
        auto suppression = OrdresBatiments(b).Supprimer(ModeVerifier);
        suppression->SetArticle(num["A"]);
        EXPECT_EQ(suppression->Executer(), nullptr);
    }
    EXPECT_EQ(Photographier(b), avantVerification);
    EXPECT_FALSE(b.TransactionOuverte());

    // Mode 2: every element checked first; the locked room is refused and left in the array.
    TArrayOfNumero salles(true, false);
    salles.AjouterTableau({num["A1"], num["B1"], num["A2"]});
    const IResultat refus =
        OrdresSalles(b)
            .ModifierTableau(&salles, &TArticleSalleCours::Capacite, std::int16_t(40), ModeVerifierPuisFaire)
            ->Executer();
    ASSERT_NE(refus, nullptr);
    EXPECT_EQ(salles.VersTableau(), std::vector<std::uint32_t>{num["B1"]});
    EXPECT_EQ(b.Salles->Article(num["A1"]).Capacite, 40);
    EXPECT_EQ(b.Salles->Article(num["A2"]).Capacite, 40);
    EXPECT_EQ(b.Salles->Article(num["B1"]).Capacite, 30);

    // Mode 0: deleting A moves its rooms out first; a room deleted leaves its ident unused for good.
    ExecuterSurArticle(OrdresBatiments(b).Supprimer(ModeFaire), num["A"]);
    EXPECT_EQ(b.Batiments->Nombre(), 1u);
    EXPECT_EQ(b.Salles->Article(num["A1"]).Batiment, 0u);
    ExecuterSurArticle(OrdresSalles(b).Supprimer(ModeFaire), num["L0"]);
    const std::uint32_t c = CreerBatiment(b, "C");
    num["C1"] = CreerSalle(b, ModeleSalle("C1", c, 8));
    EXPECT_FALSE(b.TransactionOuverte());

    const Photo attendu = Photographier(b);
    EXPECT_EQ(attendu.CompteurBatiments, 3u);
    EXPECT_EQ(attendu.CompteurSalles, 5u);
    EXPECT_EQ(b.Enregistrer(), nullptr);
    EXPECT_FALSE(b.EstModifiee());
    b.Fermer();
    EXPECT_FALSE(b.EstChargee());

    BaseEcole& autre = Base(1);
    ASSERT_NE(&autre, &b);
    EXPECT_EQ(autre.Ouvrir(Chemin()), nullptr);
    EXPECT_EQ(autre.NumeroSlot(), 1);
    EXPECT_TRUE(autre.TraitementEnCours());
    EXPECT_EQ(Photographier(autre), attendu);
    EXPECT_FALSE(autre.EstModifiee());
    EXPECT_EQ(autre.DonneeParNom(QStringLiteral("SALLE")), autre.Salles);

    // Orders on the other slot's base: the next ident follows the counter read.
    AffecterBaseCourante(1);
    const std::uint32_t d = CreerBatiment(autre, "D");
    EXPECT_EQ(autre.Batiments->Article(d).Ident, 4u);
    // The table's own refusal names the table.
    TArticleBatiment doublon{};
    doublon.Nom = Nom("D");
    std::uint32_t n = 0;
    const auto creation =
        std::dynamic_pointer_cast<TResultatBaseCreationImpossible>(autre.Batiments->CreerArticle(doublon, n));
    ASSERT_NE(creation, nullptr);
    EXPECT_EQ(creation->GetNomTable(), QStringLiteral("BATIMENT"));
    EXPECT_EQ(autre.Batiments->CompteurIdent(), 4u);
}

TEST_F(BaseBoutEnBout, OrderFailingHalfWayLeavesTheBaseAsItWasAndTellsTheDisplays) {
    BaseEcole& b = BaseRemplie();
    ASSERT_EQ(b.Enregistrer(), nullptr);
    const Photo avant = Photographier(b);
    Ecoute ecoute;
    b.Publisher().Abonner(b.Publisher().CheminTable(b.Salles),
                          TRappelPublication::De<&Ecoute::Recevoir>(&ecoute));

    PanneApresDependants = true;
    EXPECT_THROW(ExecuterSurArticle(OrdresBatiments(b).Supprimer(ModeFaire), num["A"]), std::runtime_error);

    EXPECT_EQ(Photographier(b), avant);
    EXPECT_FALSE(b.TransactionOuverte());
    const QString a1 = QString::number(num["A1"]), a2 = QString::number(num["A2"]);
    // Both rooms were changed (and shown), then put back (and shown again).
    EXPECT_EQ(
        ecoute.Evenements,
        (QStringList{QStringLiteral("AvantModification ") + a1, QStringLiteral("ApresModification ") + a1,
                     QStringLiteral("AvantModification ") + a2, QStringLiteral("ApresModification ") + a2,
                     QStringLiteral("ApresModification ") + a1, QStringLiteral("ApresModification ") + a2}));

    // The same order without the failure goes through.
    PanneApresDependants = false;
    ExecuterSurArticle(OrdresBatiments(b).Supprimer(ModeFaire), num["A"]);
    EXPECT_EQ(b.Batiments->Nombre(), 1u);
}

TEST_F(BaseBoutEnBout, NestedTransactionsAroundOrders) {
    BaseEcole& b = BaseRemplie();
    const Photo depart = Photographier(b);

    TNetTransaction& externe = b.CreerTransaction(false);
    CreerBatiment(b, "E");
    TNetTransaction& interne = externe.CreerTransactionImbriquee();
    ExecuterSurArticle(OrdresSalles(b).Supprimer(ModeFaire), num["L0"]);
    interne.Annuler(); // the room comes back, the building stays
    EXPECT_EQ(b.Salles->Nombre(), 4u);
    EXPECT_EQ(b.Batiments->Nombre(), 3u);

    TNetTransaction& seconde = b.CreerTransaction(false);
    const std::uint32_t f = CreerBatiment(b, "F");
    seconde.Valider(); // kept by the outer transaction...
    EXPECT_EQ(b.Batiments->Article(f).Ident, 4u);
    externe.Annuler(); // ...and undone with it
    EXPECT_EQ(Photographier(b), depart);

    // The counters came back: the next building takes ident 3 again.
    EXPECT_EQ(b.Batiments->Article(CreerBatiment(b, "G")).Ident, 3u);
}

TEST_F(BaseBoutEnBout, OlderFileIsConvertedOnOpenAndSavedInTheCurrentLayout) {
    struct BaseSeule : INetBaseTables {
        bool EstDansEtat(int) const override { return false; }
        TPublisherStd* PublisherTables() override { return nullptr; }
        TNetXi* TableXi(const QString&) override { return nullptr; }
    } base;
    // A version-14 file (signature 3339, no section count): rooms in their older layout, buildings in
    // the current one, the PARAM payload of that version, and a section no table reads.
    TypeVersion v14{};
    v14.Initialiser();
    v14.AffecterNom(QStringLiteral("ZEF"));
    v14.N1 = 14;
    v14.N2 = 2;
    // Buildings have no older layout: their section is the table's own, building 9 being the last made.
    QByteArray batiments;
    {
        TableBatiments seule(base, DescriptionBatiment());
        seule.CreerXi();
        TInfoNetXi infos;
        infos.CompteurIdent = 8;
        seule.RestaurerInfos(infos);
        TArticleBatiment nord{};
        nord.Nom = Nom("Nord");
        nord.Etages = 3;
        std::uint32_t n = 0;
        ASSERT_EQ(seule.CreerArticle(nord, n), nullptr);
        TBinaryFormatter f;
        seule.Ecrire(f);
        batiments = static_cast<QBuffer*>(f.GetFlux())->data();
    }
    QByteArray salles;
    U32(salles, 5);
    U32(salles, 2);
    const auto salle = [&](std::uint32_t ident, const QByteArray& nom, std::uint32_t batiment,
                           std::int32_t places) {
        QByteArray r(int(TailleSalleAvant15), '\0');
        qToLittleEndian(ident, r.data());
        r[4] = char(nom.size());
        r.replace(5, nom.size(), nom);
        qToLittleEndian(batiment, r.data() + 25);
        qToLittleEndian(places, r.data() + 29);
        salles.append(r);
    };
    salle(2,
          "N\xe9"
          "1",
          9, 28); // "Né1" in Windows-1252
    salle(5, "Hors", 0, 15);
    QByteArray fichier;
    fichier.append("\x0b\x0d\x01\x00", 4);
    fichier.append(v14.EnOctets());
    Chaine(fichier, "PARAM");
    Chaine(fichier, "pref14");
    for (const auto& [nom, classe, charge] :
         {std::tuple<QByteArray, QByteArray, QByteArray>{"BATIMENT", "TNetBatiment", batiments},
          {"SALLE", "TNetSalleCoursAvant1500", salles},
          {"ARCHIVE", "TNetArchive", "abc"}}) {
        Chaine(fichier, "DATA");
        Chaine(fichier, nom);
        Chaine(fichier, classe);
        Chaine(fichier, charge);
    }
    {
        QFile f(Chemin());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(fichier);
    }

    // The per-base preferences read the PARAM payload with the file's version and write their own.
    struct Lu {
        QByteArray Charge;
        std::uint32_t Version = 0;
    };
    std::vector<Lu> lus;
    TParametresFichierBase parametres;
    parametres.Lire = [&](TNetBase&, const QByteArray& charge, const TypeVersion& version) {
        lus.push_back({charge, version.N1});
    };
    parametres.Ecrire = [](TNetBase& base) {
        return QByteArray("pref") + QByteArray::number(base.NumeroSlot());
    };
    DefinirParametresFichierBase(parametres);

    BaseEcole& b = Base(0);
    ASSERT_NE(b.Ouvrir(Chemin()), nullptr); // the unknown section is reported, not fatal
    EXPECT_EQ(b.VersionLue().N1, 14u);
    EXPECT_TRUE(b.Version().Egales(VersionProgramme(), 4));
    EXPECT_TRUE(b.EstDansEtat(EtatBaseVersionAnterieure));
    ASSERT_EQ(lus.size(), 1u);
    EXPECT_EQ(lus[0].Charge, QByteArray("pref14"));
    EXPECT_EQ(lus[0].Version, 14u);
    Photo attendu;
    attendu.Batiments = {{9u, QStringLiteral("Nord 3")}};
    attendu.Salles = {{2u, QStringLiteral("Né1 9 28 0")}, {5u, QStringLiteral("Hors 0 15 0")}};
    attendu.CompteurBatiments = 9;
    attendu.CompteurSalles = 5;
    EXPECT_EQ(Photographier(b), attendu);

    ASSERT_EQ(b.Enregistrer(), nullptr);
    EXPECT_FALSE(b.EstDansEtat(EtatBaseVersionAnterieure));
    const QByteArray ecrit = Lire(Chemin());
    EXPECT_EQ(FormatBasePourImage(ecrit), EFormatBase::ZEF15);
    EXPECT_TRUE(ecrit.contains("TNetSalleCours"));
    EXPECT_FALSE(ecrit.contains("Avant1500"));
    EXPECT_TRUE(ecrit.contains("TNetArchive")); // kept byte for byte
    EXPECT_TRUE(ecrit.contains("pref0"));
    b.Fermer();

    BaseEcole& c = Base(2);
    lus.clear();
    ASSERT_NE(c.Ouvrir(Chemin()), nullptr);
    EXPECT_EQ(c.VersionLue().N1, VersionProgramme().N1);
    EXPECT_FALSE(c.EstDansEtat(EtatBaseVersionAnterieure));
    EXPECT_EQ(Photographier(c), attendu);
    ASSERT_EQ(lus.size(), 1u);
    EXPECT_EQ(lus[0].Charge, QByteArray("pref0"));
}

TEST_F(BaseBoutEnBout, PreferencesOfANewBaseAndStateOutsideTheTablesFollowTransactions) {
    // A preferences record outside the tables: initialised for a new base, written in PARAM, and
    // undone with the transactions through its own info.
    static std::int32_t preference = 0;
    struct InfosPreference : TInfosTransactionSupplementaire {
        std::int32_t Valeur = preference;
        QStringList* Journal;
        explicit InfosPreference(QStringList* journal) : Journal(journal) {}
        void Annuler(TNetBaseTrans&) override {
            preference = Valeur;
            *Journal << QStringLiteral("annuler");
        }
        void Valider(TNetBaseTrans&) override { *Journal << QStringLiteral("valider"); }
    };
    QStringList journal;
    EnregistrerFabriqueInfosTransaction(
        [&journal](TNetBaseTrans&) { return std::make_unique<InfosPreference>(&journal); });
    TParametresFichierBase parametres;
    parametres.Initialiser = [](TNetBase&) { preference = 7; };
    parametres.Ecrire = [](TNetBase&) {
        QByteArray o;
        U32(o, std::uint32_t(preference));
        return o;
    };
    parametres.Lire = [](TNetBase&, const QByteArray& charge, const TypeVersion&) {
        if (charge.size() != 4) throw ExceptionZef(QStringLiteral("préférences illisibles"));
        preference = qFromLittleEndian<std::int32_t>(charge.constData());
    };
    DefinirParametresFichierBase(parametres);

    preference = 0;
    BaseEcole& b = BaseRemplie();
    EXPECT_EQ(preference, 7);

    // An order that changes the preference and fails: the preference comes back with the records.
    struct OrdrePreference : TOrdreReseau {
        IResultat Traiter() override {
            preference = 99;
            CreerBatiment(Base(0), "Z");
            throw std::runtime_error("échec");
        }
    };
    journal.clear();
    EXPECT_THROW(OrdrePreference().Executer(), std::runtime_error);
    EXPECT_EQ(preference, 7);
    EXPECT_EQ(b.Batiments->Nombre(), 2u);
    // One info per transaction: the creation from values and the creation from a model it runs are
    // validated into the failing order's, which is undone.
    EXPECT_EQ(journal,
              (QStringList{QStringLiteral("valider"), QStringLiteral("valider"), QStringLiteral("annuler")}));

    preference = 12;
    ASSERT_EQ(b.Enregistrer(), nullptr);
    b.Fermer();
    preference = 0;
    ASSERT_EQ(Base(0).Ouvrir(Chemin()), nullptr);
    EXPECT_EQ(preference, 12);
    Base(0).Fermer();

    // A PARAM payload the preferences refuse fails the opening and leaves the base closed.
    DefinirParametresFichierBase({});
    {
        TNetBaseTrans brute(3);
        brute.CreerNouvelleBase(dossier.filePath(QStringLiteral("brute.zef")));
        brute.Fermer();
    }
    DefinirParametresFichierBase(parametres);
    BaseEcole& d = Base(0);
    EXPECT_THROW(d.Ouvrir(dossier.filePath(QStringLiteral("brute.zef"))), ExceptionZef);
    EXPECT_FALSE(d.EstChargee());

    // A factory that raises leaves no transaction open.
    EffacerFabriquesInfosTransaction();
    EnregistrerFabriqueInfosTransaction(
        [](TNetBaseTrans&) -> std::unique_ptr<TInfosTransactionSupplementaire> {
            throw std::runtime_error("x");
        });
    EXPECT_THROW(d.CreerTransaction(false), std::runtime_error);
    EXPECT_FALSE(d.TransactionOuverte());
}

} // namespace cas_BaseBoutEnBoutTest
