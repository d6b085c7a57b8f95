#include "database/NetBase.h"

#include "core/BinaryFormatter.h"
#include "database/ExceptionsNet.h"
#include "database/ServiceVerifiables.h"
#include "database/Version.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtEndian>
#include <algorithm>
#include <array>
#include <gtest/gtest.h>

namespace cas_NetBaseTest {

// ---- A base of two tables: rooms (older layout before 12, one default room) and teachers ----

struct TArticleSalle {
    std::uint32_t Ident;
    TypeChaineCourte10 Nom;
    std::int16_t Places;
};
constexpr std::uint32_t TailleSalleAvant12 = 4 + 11 + 4; // ident, ANSI name, places on 32 bits

struct TArticleProf {
    std::uint32_t Ident;
    TypeChaineCourte20 Nom;
    std::uint32_t Salle; // record number of SALLE
};

std::shared_ptr<const TDescriptionTable> DescriptionSalle() {
    static const auto d = [] {
        using R = TArticleSalle;
        TDeclarationTable<R> t(QStringLiteral("SALLE"), QStringLiteral("TNetSalle"));
        t.Champ(QStringLiteral("Nom"), &R::Nom).Champ(QStringLiteral("Places"), &R::Places);
        t.FormatCourantCompact();
        t.FormatAncien(QStringLiteral("TNetSalleAvant1200"), VersionInferieureA(12, 0, 0, 0, 1),
                       TailleSalleAvant12)
            .Champ(&R::Ident, 0)
            .ChaineAnsi(&R::Nom, 4, 10)
            .Entier(&R::Places, 15, 4, true);
        return t.Construire();
    }();
    return d;
}

std::shared_ptr<const TDescriptionTable> DescriptionProf() {
    static const auto d = [] {
        using R = TArticleProf;
        TDeclarationTable<R> t(QStringLiteral("PROF"), QStringLiteral("TNetProf"));
        t.Champ(QStringLiteral("Nom"), &R::Nom)
            .Reference(QStringLiteral("Salle"), &R::Salle, QStringLiteral("SALLE"));
        t.FormatCourantCompact();
        return t.Construire();
    }();
    return d;
}

class TableSalles : public TNetTableEntite<TArticleSalle> {
public:
    explicit TableSalles(INetBaseTables& base) : TNetTableEntite(base, DescriptionSalle()) {}
    // One room called "Défaut" when the table is empty.
    void CreerArticlesParDefaut() override {
        if (Nombre() != 0) return;
        TArticleSalle s{};
        s.Nom = QStringLiteral("Défaut");
        std::uint32_t n = 0;
        CreerArticle(s, n);
    }
    // What the table was told, with the base's state as the table saw it.
    std::vector<std::pair<int, bool>> Entrees, Sorties;
    void EntrerEtatBase(int etat) override { Entrees.push_back({etat, Base().EstDansEtat(etat)}); }
    void QuitterEtatBase(int etat) override { Sorties.push_back({etat, Base().EstDansEtat(etat)}); }
};
using TableProfs = TNetTableEntite<TArticleProf>;

// A data object that is not a table; it may refuse to be written.
class DonneeLibre : public TCustomNetDonnee {
public:
    explicit DonneeLibre(INetBaseTables& base) : TCustomNetDonnee(base, QStringLiteral("LIBRE")) {}
    QByteArray Contenu;
    bool EchecEcriture = false;

protected:
    IResultat LireEntete(TBinaryFormatter&) override { return {}; }
    IResultat LireDonnee(TBinaryFormatter& f) override {
        std::uint32_t n = 0;
        f.LireCardinal(n);
        if (n > OctetsLisibles(f)) throw EExceptionLectureStream(QStringLiteral("trop long"));
        Contenu = QByteArray(int(n), '\0');
        f.LireDonnees(Contenu.data(), int(n));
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

// A work session that may start, as the program's sessions in the modification working mode.
class SessionActive : public TNetSessionDeTravail {
public:
    using TNetSessionDeTravail::TNetSessionDeTravail;
    bool PeutDemarrer() const override { return true; }
};

class BaseTest : public TNetBase {
public:
    explicit BaseTest(int numero = 0, bool avecProfs = true)
        : TNetBase(numero, [](TNetBase& b) { return std::make_unique<SessionActive>(b); }),
          avecProfs_(avecProfs) {}
    TableSalles* Salles = nullptr;
    TableProfs* Profs = nullptr;
    DonneeLibre* Libre = nullptr;
    int Conversions = 0;
    // User parameters: one integer.
    bool ParametresActifs = false;
    std::int32_t ParametreUtilisateur = 0;

protected:
    void CreerDonnees() override {
        InstancierTable<TableSalles>(QStringLiteral("SALLE"), Salles,
                                     [this] { return std::make_unique<TableSalles>(*this); });
        if (avecProfs_)
            InstancierTable<TableProfs>(QStringLiteral("PROF"), Profs, [this] {
                return std::make_unique<TableProfs>(*this, DescriptionProf());
            });
        InstancierDonnee(
            QStringLiteral("LIBRE"), [this] { return std::make_unique<DonneeLibre>(*this); }, {},
            QStringLiteral("TNetLibre"),
            [this](TCustomNetDonnee* d) { Libre = static_cast<DonneeLibre*>(d); });
    }
    void ConvertirVersionAnterieure(const TypeVersion& version, bool) override {
        if (version.EstInferieureA(15, 0, 0, 0, 1)) ++Conversions;
    }
    bool ControlePostLectureActif(bool) const override { return ParametresActifs; }
    void InitialiserParametresUtilisateur() override { ParametreUtilisateur = -1; }
    void LireParametresUtilisateur(TBinaryFormatterWithSize& f, IProgressionBase*) override {
        f.LireInteger(ParametreUtilisateur);
    }
    void EcrireParametresUtilisateur(TBinaryFormatterWithSize& f) override {
        f.EcrireInteger(ParametreUtilisateur);
    }

private:
    bool avecProfs_;
};

std::uint32_t CreerSalle(TableSalles& t, const QString& nom, std::int16_t places) {
    TArticleSalle s{};
    s.Nom = nom;
    s.Places = places;
    std::uint32_t n = 0;
    EXPECT_EQ(t.CreerArticle(s, n), nullptr);
    return n;
}

std::uint32_t CreerProf(TableProfs& t, const QString& nom, std::uint32_t salle) {
    TArticleProf p{};
    p.Nom = nom;
    p.Salle = salle;
    std::uint32_t n = 0;
    EXPECT_EQ(t.CreerArticle(p, n), nullptr);
    return n;
}

// name -> (ident, places) of every room.
std::map<QString, std::pair<std::uint32_t, int>> Salles(TableSalles& t) {
    std::map<QString, std::pair<std::uint32_t, int>> r;
    for (std::uint32_t n : t.TousLesNumeros()) {
        const TArticleSalle s = t.Article(n);
        r[s.Nom.VersChaine()] = {s.Ident, s.Places};
    }
    return r;
}

QByteArray Contenu(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void EcrireFichier(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets);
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

// A current-layout file of the version given holding only the sections given.
QByteArray FichierBase(const TypeVersion& version, const std::vector<std::array<QByteArray, 3>>& sections) {
    QByteArray o;
    o.append(char(0x0C));
    o.append(char(0x0D));
    o.append('\x01');
    o.append('\0');
    o.append(version.EnOctets());
    U32(o, std::uint32_t(sections.size()));
    Chaine(o, "PARAM");
    U32(o, 0);
    for (const auto& s : sections) {
        Chaine(o, "DATA");
        Chaine(o, s[0]);
        Chaine(o, s[1]);
        U32(o, std::uint32_t(s[2].size()));
        o.append(s[2]);
    }
    return o;
}

TypeVersion VersionDe(std::uint32_t n1, std::uint32_t n2 = 0) {
    TypeVersion v{};
    v.Initialiser();
    v.AffecterNom(QStringLiteral("ZEF"));
    v.N1 = n1;
    v.N2 = n2;
    return v;
}

class NetBaseTest : public ::testing::Test {
protected:
    // Every base registers with the verification service, which outlives it.
    void TearDown() override { TSingletonVerifiables::Finaliser(); }
    QTemporaryDir dossier;
    QString Chemin(const QString& nom = QStringLiteral("ecole.zef")) const { return dossier.filePath(nom); }

    // A new base file with two rooms (one deleted after a third was made) and a teacher.
    void CreerBaseRemplie(BaseTest& b) {
        b.CreerNouvelleBase(Chemin());
        ASSERT_TRUE(b.EstChargee());
        const std::uint32_t s1 = CreerSalle(*b.Salles, QStringLiteral("B12"), 30);
        CreerSalle(*b.Salles, QStringLiteral("Labo"), 24);
        const std::uint32_t s3 = CreerSalle(*b.Salles, QStringLiteral("Préau"), 90);
        CreerProf(*b.Profs, QStringLiteral("Mme Durand"), s1);
        ASSERT_EQ(b.Salles->SupprimerArticle(s3), nullptr);
        b.Libre->Contenu = QByteArray("\x01\xff", 2);
        ASSERT_TRUE(b.EstModifiee());
        ASSERT_EQ(b.Enregistrer(), nullptr);
        EXPECT_FALSE(b.EstModifiee());
    }
};

std::string Message(const std::function<void()>& f) {
    try {
        f();
    } catch (const ExceptionZef& e) {
        return e.message().toStdString();
    }
    return "(aucune exception)";
}

TEST_F(NetBaseTest, SavedBaseReopensInAnotherSlotWithItsRecordsAndCounters) {
    QByteArray octets;
    std::map<QString, std::pair<std::uint32_t, int>> attendu;
    {
        BaseTest a;
        CreerBaseRemplie(a);
        attendu = Salles(*a.Salles);
        // "Défaut" was created when the new base got its default records, before B12.
        ASSERT_EQ(attendu.size(), 3u);
        EXPECT_EQ(a.Salles->CompteurIdent(), 4u);
        a.Fermer();
        EXPECT_FALSE(a.EstChargee());
        EXPECT_EQ(a.Etats(), 0);
        EXPECT_EQ(a.Salles->Handle(), nullptr);
        octets = Contenu(Chemin());
    }
    BaseTest b(1);
    EXPECT_EQ(b.Ouvrir(Chemin()), nullptr);
    EXPECT_TRUE(b.EstChargee());
    EXPECT_EQ(b.NomFichier(), Chemin());
    EXPECT_EQ(Salles(*b.Salles), attendu);
    // The deleted room's ident is never given again.
    EXPECT_EQ(b.Salles->CompteurIdent(), 4u);
    EXPECT_EQ(b.Profs->CompteurIdent(), 1u);
    const TArticleProf p = b.Profs->Article(1);
    EXPECT_EQ(b.Salles->Article(p.Salle).Nom.VersChaine(), QStringLiteral("B12"));
    EXPECT_EQ(b.Libre->Contenu, QByteArray("\x01\xff", 2));
    EXPECT_FALSE(b.EstModifiee());
    EXPECT_EQ(b.Version().N1, 15u);
    EXPECT_EQ(b.Conversions, 0);
    // Saving an unchanged base writes the same bytes.
    ASSERT_EQ(b.Enregistrer(), nullptr);
    EXPECT_EQ(Contenu(Chemin()), octets);
}

TEST_F(NetBaseTest, StatesAreToldToTablesWithTheSetAsItWasBefore) {
    BaseTest b;
    b.CreerNouvelleBase(Chemin());
    TableSalles& t = *b.Salles;
    t.Entrees.clear();
    t.Sorties.clear();

    b.EntrerEtat(EtatBaseFusion);
    b.EntrerEtat(EtatBaseFusion); // already set: nothing
    EXPECT_TRUE(b.EstDansEtat(EtatBaseFusion));
    b.QuitterEtat(EtatBaseFusion);
    b.QuitterEtat(EtatBaseFusion); // not set: nothing
    EXPECT_FALSE(b.EstDansEtat(EtatBaseFusion));
    const std::vector<std::pair<int, bool>> entree{{EtatBaseFusion, false}}, sortie{{EtatBaseFusion, false}};
    EXPECT_EQ(t.Entrees, entree);
    EXPECT_EQ(t.Sorties, sortie);

    // State 7 prepares every data object while it is set.
    b.EntrerEtat(EtatBasePreparee);
    EXPECT_TRUE(b.Salles->EstPreparee());
    EXPECT_TRUE(b.Libre->EstPreparee());
    b.QuitterEtat(EtatBasePreparee);
    EXPECT_FALSE(b.Libre->EstPreparee());

    // Out of the 16 states: ignored.
    b.EntrerEtat(16);
    EXPECT_FALSE(b.EstDansEtat(16));
    EXPECT_FALSE(b.EstDansEtat(-1));
}

TEST_F(NetBaseTest, ReadingAndWritingStatesAreSetWhileTheFilesAreUsed) {
    BaseTest b;
    b.CreerNouvelleBase(Chemin());
    b.Salles->Entrees.clear();
    b.Salles->Sorties.clear();
    ASSERT_EQ(b.Enregistrer(), nullptr);
    b.Fermer();
    ASSERT_EQ(b.Ouvrir(Chemin()), nullptr);
    std::vector<int> entrees;
    for (auto [etat, avant] : b.Salles->Entrees)
        entrees.push_back(etat);
    EXPECT_EQ(entrees, (std::vector<int>{EtatBaseEcriture, EtatBaseLecture, EtatBaseChargee}));
    EXPECT_TRUE(b.EstChargee());
    EXPECT_FALSE(b.EstDansEtat(EtatBaseLecture));
    EXPECT_FALSE(b.EstDansEtat(EtatBaseEcriture));
}

TEST_F(NetBaseTest, SaveWhoseDataObjectFailsToSerialiseFailsAndLeavesTheFile) {
    BaseTest b;
    CreerBaseRemplie(b);
    const QByteArray avant = Contenu(Chemin());
    CreerSalle(*b.Salles, QStringLiteral("Nouvelle"), 12);
    b.Libre->EchecEcriture = true;
    try {
        b.Enregistrer();
        FAIL() << "l'enregistrement aurait dû échouer";
    } catch (const EExceptionEcritureFichier& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Erreur écriture base"));
    }
    EXPECT_EQ(Contenu(Chemin()), avant);
    EXPECT_TRUE(b.EstModifiee());
    EXPECT_FALSE(b.EstDansEtat(EtatBaseEcriture));
    // Nothing left in the folder but the base.
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    // A copy fails the same way.
    EXPECT_NE(b.EnregistrerUneCopieSous(Chemin(QStringLiteral("copie.zef"))), nullptr);
    EXPECT_FALSE(QFile::exists(Chemin(QStringLiteral("copie.zef"))));
}

TEST_F(NetBaseTest, UnreadableFilesAreRefusedBeforeAnythingIsTouched) {
    const TypeVersion ulterieure = VersionDe(16);
    EcrireFichier(Chemin(QStringLiteral("future.zef")), FichierBase(ulterieure, {}));
    EcrireFichier(Chemin(QStringLiteral("texte.zef")), QByteArray("pas une base"));
    const struct {
        QString Fichier;
        std::string Message;
    } cas[] = {
        {Chemin(QStringLiteral("absente.zef")), "Le fichier n'existe pas !"},
        {Chemin(QStringLiteral("future.zef")), "Lecture de base ultérieure impossible"},
        {Chemin(QStringLiteral("texte.zef")), "Fichier invalide"},
    };
    for (const auto& c : cas) {
        BaseTest b;
        int changements = 0;
        struct Espion : TObjetAbonne {
            int* n;
            bool TraiterEvenement(TObjetAbonnant&, int, void*) override { return ++*n, true; }
        } espion;
        espion.n = &changements;
        b.Abonner(espion, TypeListeEventId::Tous());
        EXPECT_EQ(Message([&] { b.Ouvrir(c.Fichier); }), c.Message) << c.Fichier.toStdString();
        EXPECT_FALSE(b.EstChargee());
        EXPECT_EQ(b.NombreDonnees(), 0);
        EXPECT_TRUE(b.NomFichier().isEmpty());
        EXPECT_EQ(changements, 0);
    }
}

TEST_F(NetBaseTest, OlderBaseIsConvertedOnOpenAndSavedInTheCurrentLayout) {
    // A version-11 file: rooms in their older layout, no teacher section, an unknown section kept.
    QByteArray salles;
    U32(salles, 7); // ident counter
    U32(salles, 2);
    const auto salle = [&](std::uint32_t ident, const QByteArray& nom, std::int32_t places) {
        QByteArray r(int(TailleSalleAvant12), '\0');
        qToLittleEndian(ident, r.data());
        r[4] = char(nom.size());
        r.replace(5, nom.size(), nom);
        qToLittleEndian(places, r.data() + 15);
        salles.append(r);
    };
    salle(3, "B12", 30);
    salle(7, "Gymnase", 200);
    EcrireFichier(Chemin(), FichierBase(VersionDe(11, 4), {{"SALLE", "TNetSalleAvant1200", salles},
                                                           {"ANCIENNE", "TNetAncienne", "xyz"}}));

    BaseTest b;
    const IResultat rapport = b.Ouvrir(Chemin());
    ASSERT_NE(rapport, nullptr); // the unknown section is reported, not fatal
    EXPECT_EQ(b.VersionLue().N1, 11u);
    EXPECT_EQ(b.Version().N1, 15u);
    EXPECT_EQ(b.Conversions, 1);
    EXPECT_TRUE(b.EstDansEtat(EtatBaseVersionAnterieure));
    const std::map<QString, std::pair<std::uint32_t, int>> attendu{{QStringLiteral("B12"), {3u, 30}},
                                                                   {QStringLiteral("Gymnase"), {7u, 200}}};
    EXPECT_EQ(Salles(*b.Salles), attendu);
    EXPECT_EQ(b.Salles->CompteurIdent(), 7u);
    // PROF was not in the file: an empty table, ready for use.
    ASSERT_NE(b.Profs, nullptr);
    EXPECT_EQ(b.Profs->Nombre(), 0u);
    CreerProf(*b.Profs, QStringLiteral("M. Petit"), 1);

    ASSERT_EQ(b.Enregistrer(), nullptr);
    EXPECT_FALSE(b.EstDansEtat(EtatBaseVersionAnterieure));
    EXPECT_TRUE(QFile::exists(Chemin())); // the old-file list never holds the base's own file
    b.Fermer();

    BaseTest c;
    ASSERT_NE(c.Ouvrir(Chemin()), nullptr); // still reports the kept section
    EXPECT_EQ(c.VersionLue().N1, 15u);
    EXPECT_EQ(c.Conversions, 0);
    EXPECT_EQ(Salles(*c.Salles), attendu);
    EXPECT_EQ(c.Profs->Nombre(), 1u);
    EXPECT_TRUE(Contenu(Chemin()).contains("TNetAncienne"));
}

TEST_F(NetBaseTest, TableUnknownToTheFileGetsItsDefaultRecords) {
    QByteArray profs;
    U32(profs, 0);
    U32(profs, 0);
    EcrireFichier(Chemin(), FichierBase(VersionProgramme(), {{"PROF", "TNetProf", profs}}));
    BaseTest b;
    b.Ouvrir(Chemin());
    ASSERT_EQ(b.Salles->Nombre(), 1u);
    EXPECT_EQ(b.Salles->Article(1).Nom.VersChaine(), QStringLiteral("Défaut"));
}

TEST_F(NetBaseTest, ZeroVersionDropsEveryDataObjectAndClearsTheCells) {
    BaseTest b;
    CreerBaseRemplie(b);
    b.Fermer();
    b.AffecterVersion(TypeVersion{}, true);
    EXPECT_EQ(b.NombreDonnees(), 0);
    EXPECT_EQ(b.Salles, nullptr);
    EXPECT_EQ(b.Profs, nullptr);
    EXPECT_EQ(b.NombreFichiers(), 1);
}

TEST_F(NetBaseTest, CopyIsWrittenElsewhereWithoutChangingTheOpenBase) {
    BaseTest b;
    CreerBaseRemplie(b);
    CreerSalle(*b.Salles, QStringLiteral("Copiée"), 5);
    const IResultat refus = b.EnregistrerUneCopieSous(Chemin());
    ASSERT_NE(refus, nullptr);
    EXPECT_EQ(refus->GetMessage(),
              QStringLiteral("Appel EnregistrerUneCopieSous avec même fichier que la base source"));

    const QString copie = Chemin(QStringLiteral("copie.~zef"));
    ASSERT_EQ(b.EnregistrerUneCopieSous(copie), nullptr);
    EXPECT_EQ(b.NomFichier(), Chemin());
    EXPECT_TRUE(b.EstModifiee());
    const auto salles = Salles(*b.Salles);

    BaseTest c;
    c.Ouvrir(copie);
    EXPECT_EQ(Salles(*c.Salles), salles);
}

TEST_F(NetBaseTest, UserParametersRoundTripThroughTheCfgFile) {
    {
        BaseTest b;
        b.ParametresActifs = true;
        b.CreerNouvelleBase(Chemin());
        EXPECT_EQ(b.NomFichierConfiguration(), Chemin(QStringLiteral("ecole.CFG")));
        EXPECT_EQ(b.ParametreUtilisateur, -1); // no file yet: initialised
        b.ParametreUtilisateur = 4242;
        b.Fermer(true);
    }
    // The sized form: the value is preceded by its size.
    EXPECT_EQ(Contenu(Chemin(QStringLiteral("ecole.CFG"))), QByteArray("\x04\0\0\0\x92\x10\0\0", 8));
    BaseTest c;
    c.ParametresActifs = true;
    c.Ouvrir(Chemin());
    EXPECT_EQ(c.ParametreUtilisateur, 4242);
}

TEST_F(NetBaseTest, UpdateBracketAndWholeBaseSaveRestore) {
    BaseTest b;
    CreerBaseRemplie(b);
    EXPECT_TRUE(b.DebuterMiseAJour());
    EXPECT_FALSE(b.DebuterMiseAJour());
    b.TerminerMiseAJour();
    EXPECT_FALSE(b.EnMiseAJour());

    const auto avant = Salles(*b.Salles);
    EXPECT_EQ(b.SauverBase(), 0);
    CreerSalle(*b.Salles, QStringLiteral("Temporaire"), 1);
    EXPECT_EQ(b.RestaurerBase(true), 0);
    EXPECT_EQ(Salles(*b.Salles), avant);
    EXPECT_EQ(b.Salles->CompteurIdent(), 4u);
    EXPECT_TRUE(b.EstSauvee());
    EXPECT_EQ(b.LibererSauvegardeBase(), 0);
    EXPECT_FALSE(b.EstSauvee());
}

TEST_F(NetBaseTest, StepsOfOtherSubsystemsRunAfterEachLoadAndRestore) {
    int charges = 0, restaures = 0;
    TNetBase::AjouterEtapeApresChargerBase([&](TNetBase&) -> IResultat {
        ++charges;
        return {};
    });
    TNetBase::AjouterEtapeApresRestaurerBase([&](TNetBase&) -> IResultat {
        ++restaures;
        return std::make_shared<TErreur>(QStringLiteral("refus"));
    });
    BaseTest b;
    CreerBaseRemplie(b);
    EXPECT_EQ(charges, 1);
    b.SauverBase();
    EXPECT_NE(b.RestaurerBase(false), 0);
    EXPECT_EQ(restaures, 1);
    TNetBase::EffacerEtapesBase();
}

TEST_F(NetBaseTest, SlotOtherThanZeroRunsAsATreatment) {
    EXPECT_FALSE(BaseTest(0).TraitementEnCours());
    EXPECT_TRUE(BaseTest(2).TraitementEnCours());
}

TEST_F(NetBaseTest, WorkSessionIsMarkedByChangesAndStoppedBySaveAndClose) {
    // The session of a plain base never starts: nothing tells it the user works on the base.
    {
        TNetBase simple(0);
        simple.SignalerModification();
        EXPECT_FALSE(simple.EstModifiee());
        EXPECT_FALSE(simple.SessionDeTravail().EstDemarree());
    }
    BaseTest b;
    CreerBaseRemplie(b);
    int annonces = 0;
    struct Espion : TObjetAbonne {
        int* n;
        bool TraiterEvenement(TObjetAbonnant&, int e, void*) override {
            if (e == TNetSessionDeTravail::EvenementSession()) ++*n;
            return true;
        }
    } espion;
    espion.n = &annonces;
    b.SessionDeTravail().Abonner(espion, TypeListeEventId::Tous());

    CreerSalle(*b.Salles, QStringLiteral("S1"), 10);
    CreerSalle(*b.Salles, QStringLiteral("S2"), 10);
    EXPECT_TRUE(b.EstModifiee());
    EXPECT_EQ(annonces, 1); // marked once
    ASSERT_EQ(b.Enregistrer(), nullptr);
    EXPECT_FALSE(b.EstModifiee());
    EXPECT_EQ(annonces, 2);
    CreerSalle(*b.Salles, QStringLiteral("S3"), 10);
    EXPECT_EQ(annonces, 3);
    b.Fermer();
    EXPECT_FALSE(b.EstModifiee());
    EXPECT_EQ(annonces, 4);
    // Opening a base does not count as a change, its default records included.
    ASSERT_EQ(b.Ouvrir(Chemin()), nullptr);
    EXPECT_FALSE(b.EstModifiee());
}

TEST_F(NetBaseTest, BaseAnswersItsSlotAndEveryDataObjectByName) {
    BaseTest b(2);
    CreerBaseRemplie(b);
    INetBaseTables& vue = b;
    EXPECT_EQ(vue.NumeroSlot(), 2);
    EXPECT_EQ(vue.DonneeParNom(QStringLiteral("LIBRE")), b.Libre); // not a record table
    EXPECT_EQ(vue.DonneeParNom(QStringLiteral("SALLE")), b.Salles);
    EXPECT_EQ(vue.DonneeParNom(QStringLiteral("AUTRE")), nullptr);
    EXPECT_EQ(vue.TableXi(QStringLiteral("LIBRE")), nullptr);

    // Names asked again and again are remembered by the address of their characters: a name built
    // elsewhere in the same characters' place, with other characters, is still looked up by its text.
    char16_t nom[] = u"SALLE";
    const auto parBuffer = [&] { return QString::fromRawData(reinterpret_cast<const QChar*>(nom), 5); };
    for (int fois = 0; fois < 2; ++fois) {
        std::copy_n(u"SALLE", 5, nom);
        EXPECT_EQ(vue.TableXi(parBuffer()), b.Salles);
        std::copy_n(u"LIBRE", 5, nom);
        EXPECT_EQ(vue.TableXi(parBuffer()), nullptr);
        EXPECT_EQ(vue.DonneeParNom(parBuffer()), b.Libre);
        std::copy_n(u"AUTRE", 5, nom);
        EXPECT_EQ(vue.DonneeParNom(parBuffer()), nullptr);
    }
    // Once the data objects are gone, no remembered name answers one of them.
    ASSERT_NE(vue.TableXi(QStringLiteral("SALLE")), nullptr);
    b.DetruireDonnees();
    EXPECT_EQ(vue.TableXi(QStringLiteral("SALLE")), nullptr);
    EXPECT_EQ(vue.DonneeParNom(QStringLiteral("LIBRE")), nullptr);
}

TEST_F(NetBaseTest, SavedFileHoldsExactlyTheImageBuilt) {
    BaseTest b;
    CreerBaseRemplie(b);
    CreerSalle(*b.Salles, QStringLiteral("Annexe"), 7);
    const QByteArray image = b.ImageControle();
    ASSERT_EQ(b.Enregistrer(), nullptr);
    EXPECT_EQ(Contenu(Chemin()), image);
}

TEST_F(NetBaseTest, NewBaseKeepsNothingOfTheBaseTheObjectHeldBefore) {
    const QByteArray ancienne = FichierBase(VersionProgramme(), {{"ANCIENNE", "TNetAncienne", "xyz"}});
    QByteArray avecParametres = ancienne;
    EcrireFichier(Chemin(), ancienne);
    BaseTest b;
    ASSERT_NE(b.Ouvrir(Chemin()), nullptr);
    b.Fermer();
    const QString nouvelle = Chemin(QStringLiteral("nouvelle.zef"));
    b.CreerNouvelleBase(nouvelle);
    EXPECT_FALSE(Contenu(nouvelle).contains("TNetAncienne"));
    EXPECT_TRUE(Contenu(Chemin()).contains("TNetAncienne"));
}

TEST_F(NetBaseTest, VerificationRunsEveryTableCheckThroughTheService) {
    BaseTest b;
    CreerBaseRemplie(b);
    std::vector<QString> verifiees;
    const auto routine = [&](bool resultat) {
        return [&verifiees, resultat](TNetXiZEF& t, bool, bool) {
            verifiees.push_back(t.Nom());
            return resultat;
        };
    };
    b.Salles->RoutineVerificationTable = routine(false);
    b.Profs->RoutineVerificationTable = routine(false);

    struct Cas {
        TEnsembleOptionsVerification Options;
        std::vector<QString> Verifiees;
    } cas[] = {
        // Both faulty tables are named; with OV_ArretSurErreur the first ends the run.
        {OptionVerification(OV_AvecTrace), {QStringLiteral("SALLE"), QStringLiteral("PROF")}},
        {OptionVerification(OV_AvecTrace) | OptionVerification(OV_ArretSurErreur), {QStringLiteral("SALLE")}},
        // Options the base does not keep for this kind leave nothing to do.
        {OptionVerification(5), {}},
    };
    b.Verifiable().SetOptions(OV_Globale,
                              OptionsVerificationParDefaut | OptionVerification(OV_ArretSurErreur));
    for (const Cas& c : cas) {
        verifiees.clear();
        b.Verifiable().SetVerificationActive(true);
        TOptionsVerification o(OV_Globale, c.Options);
        const IResultat r = b.Verifier(&o);
        EXPECT_EQ(verifiees, c.Verifiees);
        EXPECT_EQ(r != nullptr, !c.Verifiees.empty());
        // A failed verification switches the base's verification off.
        EXPECT_EQ(b.Verifiable().GetVerificationActive(), c.Verifiees.empty());
    }
    b.Verifiable().SetOptions(OV_Globale, OptionsVerificationParDefaut);

    // The service verifies the base it registered, once it is active.
    b.Verifiable().SetVerificationActive(true);
    b.Salles->RoutineVerificationTable = routine(true);
    verifiees.clear();
    TServiceVerifiables* service = TSingletonVerifiables::Service();
    ASSERT_NE(service, nullptr);
    service->Activer(true);
    TOptionsVerification o(OV_Globale, OptionVerification(OV_AvecTrace));
    const IResultat r = service->Verifier(&o);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->GetMessage().contains(QStringLiteral("TServiceVerifiables.Verifier")) ||
                r->NombreResultats() > 0);
    EXPECT_EQ(verifiees, (std::vector<QString>{QStringLiteral("SALLE"), QStringLiteral("PROF")}));
    // A destroyed base leaves the service.
    const std::size_t avant = service->Elements().size();
    {
        BaseTest autre;
        EXPECT_EQ(service->Elements().size(), avant + 1);
    }
    EXPECT_EQ(service->Elements().size(), avant);
}

} // namespace cas_NetBaseTest
