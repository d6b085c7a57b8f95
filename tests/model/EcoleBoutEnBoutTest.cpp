// A whole school built through orders only, saved, closed, reopened in another slot and compared record
// by record with what was built.
#include "model/ecole/InstallationEcole.h"

#include "BaseTablesRessourcesTest.h"

#include "core/ResultatParCode.h"
#include "database/BasesOuvertes.h"
#include "database/NetBaseTrans.h"
#include "database/OrdresTable.h"
#include "model/ecole/DemiPensionMidi.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/InstallationInfosBase.h"
#include "model/ecole/OrdresZEF_Classe.h"
#include "model/ecole/OrdresZEF_Contrat.h"
#include "model/ecole/OrdresZEF_ElementsParametres.h"
#include "model/ecole/OrdresZEF_Etablissement.h"
#include "model/ecole/OrdresZEF_GenreEtablissement.h"
#include "model/ecole/OrdresZEF_Parametres.h"
#include "model/ecole/OrdresZEF_SurModele.h"
#include "model/ecole/StockageInfosBase.h"
#include "model/ecole/WinCalendrier.h"
#include "model/ecole/WinEtablissement.h"
#include "model/ecole/WinGenreEtablissement.h"

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

// In EcoleBoutEnBoutDivisionsGEP.cpp.
IResultat CreerDivisionGEPParOrdre(int slot, const QString& nom, std::uint32_t etablissement,
                                   std::uint32_t contrat, std::int32_t effectif, std::uint32_t& numero);
IResultat ModifierContratDivisionGEPParOrdre(int slot, std::uint32_t division, std::uint32_t contrat);

namespace {

class SessionEcole : public TNetSessionDeTravail {
public:
    using TNetSessionDeTravail::TNetSessionDeTravail;
    bool PeutDemarrer() const override { return true; }
};

class TableAnnexe : public TNetTableEntite<TArticleReferenceTest> {
public:
    TableAnnexe(INetBaseTables& base, const QString& nom)
        : TNetTableEntite(base, DescriptionReferenceTest(nom)) {}
    void CreerArticlesParDefaut() override {
        if (Handle() == nullptr || Nombre() != 0) return;
        TArticleReferenceTest a{};
        std::uint32_t n = 0;
        CreerArticle(a, n);
    }
};

// The blank record of a stand-in table (its first record).
std::uint32_t PremierArticle(INetBaseTables& b, const QString& table) {
    TNetXi* t = b.TableXi(table);
    if (t == nullptr || t->Handle() == nullptr) return 0;
    const auto numeros = t->Handle()->XiListerNumeros(1);
    return numeros.empty() ? 0 : numeros.front();
}

class BaseEcoleComplete : public TNetBaseTrans {
public:
    explicit BaseEcoleComplete(int numero)
        : TNetBaseTrans(numero, [](TNetBase& b) { return std::make_unique<SessionEcole>(b); }) {}

protected:
    // Stand-ins for the tables built elsewhere that the school tables refer to (the records of a table
    // cannot be written while a record they refer to is missing), each with one blank default record;
    // then the school tables.
    void CreerDonnees() override {
        for (const char* nom : {"CIVILITE", "DISCIPLINE", "STATUT", "NIVEAU", "MATIERE", "PROFESSEURGEP"}) {
            const QString n = QString::fromLatin1(nom);
            InstancierDonnee(n, [this, n] { return std::make_unique<TableAnnexe>(*this, n); });
        }
        CreerTablesEcole(*this, Version());
    }
};

class FabriqueEcole : public TCustomInstanciateurNetBase {
public:
    std::unique_ptr<TNetBase> Instancier(int numero) override {
        return std::make_unique<BaseEcoleComplete>(numero);
    }
};

TNetBase& Base(int numero) {
    return *ObtenirNetBase(numero);
}

// Every table of a base: its ident counter and its memory records by number.
struct ImageTable {
    std::uint32_t Compteur = 0;
    std::map<std::uint32_t, QByteArray> Articles;
    bool operator==(const ImageTable&) const = default;
};
using ImageBase = std::map<QString, ImageTable>;

ImageBase Image(const TNetBase& base) {
    ImageBase image;
    for (TNetXi* t : base.TablesXi()) {
        auto* zef = dynamic_cast<TNetXiZEF*>(t);
        if (zef == nullptr) continue;
        ImageTable& it = image[t->Nom()];
        it.Compteur = t->CompteurIdent();
        const std::uint32_t taille = zef->Description().TailleMemoire;
        for (std::uint32_t n : t->Handle()->XiListerNumeros(1)) {
            QByteArray o(int(taille), '\0');
            t->Handle()->XiLireDans(n, o.data());
            it.Articles[n] = o;
        }
    }
    return image;
}

QByteArray FormeStockee(TypeInfosBase& infos, int slot) {
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    TBinaryFormatter f(EEncodage::Windows1252, false, &tampon, true);
    EXPECT_TRUE(EcrireInfosBase(f, infos, slot));
    return octets;
}

void AttendreCode(const IResultat& r, std::int32_t module, std::int32_t code) {
    auto rpc = std::dynamic_pointer_cast<TResultatParCode>(r);
    ASSERT_TRUE(rpc) << (r ? r->GetMessage().toStdString() : std::string("nil"));
    EXPECT_EQ(rpc->GetModule(), module);
    EXPECT_EQ(rpc->GetCode(), code);
}

std::unique_ptr<TOrdreReseau> U(TOrdreReseau* o) {
    return std::unique_ptr<TOrdreReseau>(o);
}

class EcoleBoutEnBout : public ::testing::Test {
protected:
    // The start-up registrations are made once per process; the test's own answers are added on top.
    static void SetUpTestSuite() {
        InstallerModeleEcole();
        ServicesTablesRessources().NumeroParDefaut = [](INetBaseTables& b,
                                                        const QString& t) -> std::uint32_t {
            if (t != QStringLiteral("ETABLISSEMENT")) return PremierArticle(b, t);
            auto* e = TableDeSlot(HandlesEtablissement, b.NumeroSlot());
            return e ? e->NumeroDEtablissementParDefaut() : 0;
        };
    }
    static void TearDownTestSuite() {
        ListeNetBases().LibererTout();
        ListeNetBases().DefinirInstanciateur({});
        DefinirTransactionsOrdres({});
        DefinirControleAccesOrdres({});
        DefinirParametresFichierBase({});
        EffacerFabriquesInfosTransaction();
        ExecuteursModelesInfosBase() = TExecuteursModelesInfosBase{};
        ReinitialiserServicesTablesRessources();
        ReinitialiserServicesOrdresClasse();
        ReaffectationsContrat().clear();
        AffecterBaseCourante(0);
    }

    QTemporaryDir dossier;

    void SetUp() override {
        ListeNetBases().LibererTout();
        InitialiserBasesOuvertes(std::make_shared<FabriqueEcole>());
        AffecterBaseCourante(0);
        try {
            Base(0).CreerNouvelleBase(Fichier());
        } catch (const EResultat& e) {
            std::string m = e.message().toStdString();
            if (e.Resultat())
                for (const IResultat& r : e.Resultat()->TousLesResultats())
                    m += " | " + r->GetMessage().toStdString();
            FAIL() << m;
        }
    }
    void TearDown() override {
        ListeNetBases().LibererTout();
        AffecterBaseCourante(0);
        for (int s = 0; s < NombreSlotsInfosBase; ++s)
            LibererInfosBase(s);
    }
    QString nomFichier = QStringLiteral("college.zef");
    QString Fichier() const { return dossier.filePath(nomFichier); }

    // The school of the test, built on slot 0 through orders only.
    void ConstruireEcole() {
        IResultatParCode erreur;
        ASSERT_TRUE(CreerGenreEtablissement(QStringLiteral("Lycée agricole"), &erreur));
        TArticleEtablissement modele;
        TNetEtablissement::ViderArticleEtablissement(modele);
        modele.Nom = QStringLiteral("Collège Émile Zola");
        modele.RangEtablissement = 2;
        modele.NumeroRNE = QStringLiteral("0251234X");
        ASSERT_TRUE(CreerEtablissementSurModele(modele, &erreur)) << (erreur ? erreur->GetCode() : -1);
        ASSERT_TRUE(ModifierAdresseEtablissement(QStringLiteral("1 rue de l'Œuvre"), &erreur));
        ASSERT_TRUE(ModifierVilleEtablissement(QStringLiteral("Besançon"), &erreur));
        const std::uint32_t etablissement = HandlesEtablissement[0]->Handle()->XiNumeroCourant();

        TNetContrat& contrats = *HandlesContrat[0];
        std::uint32_t contrat[2] = {};
        const char* codes[2] = {"P", "S"};
        for (int i = 0; i < 2; ++i) {
            TOrdreCreerContrat o(contrats, QString::fromLatin1(codes[i]), ModeFaire);
            ASSERT_EQ(o.Executer(), nullptr);
            contrat[i] = o.GetArticleCree();
            ASSERT_NE(contrat[i], 0u);
        }

        // No teacher order of its own yet: the table's generic creation order.
        TNetProfesseur& profs = *HandlesProfesseur[0];
        const TOrdresTable<TArticleProfesseur> ordresProfs(
            profs, TDeclarationReglesOrdres<TArticleProfesseur>(ModuleSansErreur + 1).Construire());
        for (const char* nom : {"DURAND", "LEFÈVRE", "N'DIAYE"}) {
            TArticleProfesseur a;
            profs.InitialiserArticleProfesseur(a);
            a.Nom = QString::fromUtf8(nom);
            a.Prenom = QStringLiteral("Zoé");
            ASSERT_NE(ExecuterEtRetourner(ordresProfs.CreerSurModele(a, ModeFaire), false), 0u);
        }

        TNetClasse& classes = *HandlesClasse[0];
        for (const char* nom : {"6A", "5B", "3ème C"}) {
            TOrdreCreerClasse o(classes, QString::fromUtf8(nom), ModeFaire);
            ASSERT_EQ(o.Executer(), nullptr) << nom;
        }

        std::uint32_t division = 0;
        ASSERT_EQ(
            CreerDivisionGEPParOrdre(0, QStringLiteral("6EME A"), etablissement, contrat[0], 27, division),
            nullptr);
        ASSERT_EQ(
            CreerDivisionGEPParOrdre(0, QStringLiteral("5EME B"), etablissement, contrat[0], 25, division),
            nullptr);
        ASSERT_EQ(ModifierContratDivisionGEPParOrdre(0, division, contrat[1]), nullptr);

        // One order of each kind of parameter order.
        const std::uint8_t options = 0x5A;
        TypeInterClasse inter = InfosBaseCourante().InterClasse;
        inter.Actif[1] = 1;
        inter.Place[1] = 13;
        TypeInfoPoids poids = InfosBaseCourante().InfoPoids;
        poids.PoidsApMidi = 7;
        std::vector<std::unique_ptr<TOrdreReseau>> parametres;
        parametres.push_back(U(new TOrdreModifierParametreBoolean(true, 128 + 8)));
        parametres.push_back(U(new TOrdreModifierParametreCardinal(31, 7)));
        parametres.push_back(U(new TOrdreModifierParametreInteger(-5, 1)));
        parametres.push_back(U(new TOrdreModifierParametreString(QStringLiteral("Collège Œuvre"), 4)));
        parametres.push_back(U(new TOrdreModifierParametreTDateTime(2, 45000)));
        parametres.push_back(U(new TOrdreModifierParametreTypeDuree(TypeDuree(1.5 / 24), 1)));
        parametres.push_back(U(new TOrdreModifierParametreSetOf(&options, 0)));
        parametres.push_back(U(new TOrdreModifierInterClasseSurModele(inter)));
        parametres.push_back(U(new TOrdreModifierInfoPoidsSurModele(poids)));
        parametres.push_back(U(new TOrdreModifierDemiJoursLibres(0, 3, true)));
        parametres.push_back(U(new TOrdreModifierJourFermeture(0, 45500, true)));
        parametres.push_back(U(new TOrdreModifierOptionCalcul(128 + 10, 77)));
        for (auto& o : parametres)
            ExecuterEtLiberer(std::move(o));
    }
};

TEST_F(EcoleBoutEnBout, UneEcoleReouverteEstIdentiqueDansLeMemeEmplacementEtDansUnAutre) {
    for (const int slot : {2, 0}) {
        SCOPED_TRACE(slot);
        if (slot == 0) {
            TearDown();
            nomFichier = QStringLiteral("lycee.zef");
            SetUp();
        }
        ConstruireEcole();
        if (HasFatalFailure()) return;
        const ImageBase avant = Image(Base(0));
        const QByteArray infosAvant = EcrireParametresInfosBase(0);
        // Every school table is there, with records.
        for (const char* nom : {"GENREETABLISSEMENT", "ETABLISSEMENT", "CALENDRIER", "CONTRAT", "PROFESSEUR",
                                "CLASSE", "DIVISIONGEP"})
            ASSERT_TRUE(avant.count(QString::fromLatin1(nom))) << nom;
        EXPECT_EQ(avant.at(QStringLiteral("CONTRAT")).Articles.size(), 3u); // the default one and two
        EXPECT_EQ(avant.at(QStringLiteral("DIVISIONGEP")).Articles.size(), 2u);
        EXPECT_GE(avant.at(QStringLiteral("PROFESSEUR")).Articles.size(), 3u);

        // The stored form a record takes in slot 2 (only slot 0 keeps the relaxation block).
        const QByteArray infosAvantSlot2 = FormeStockee(InfosBaseDeSlot(0), 2);
        Base(0).Enregistrer();
        Base(0).Fermer();
        LibererInfosBase(0);

        AffecterBaseCourante(slot);
        Base(slot).Ouvrir(Fichier());
        const ImageBase apres = Image(Base(slot));
        ASSERT_EQ(apres.size(), avant.size());
        for (const auto& [nom, table] : avant) {
            SCOPED_TRACE(nom.toStdString());
            ASSERT_TRUE(apres.count(nom));
            const ImageTable& relue = apres.at(nom);
            EXPECT_EQ(relue.Compteur, table.Compteur);
            ASSERT_EQ(relue.Articles.size(), table.Articles.size());
            for (const auto& [numero, octets] : table.Articles) {
                ASSERT_TRUE(relue.Articles.count(numero)) << numero;
                EXPECT_EQ(relue.Articles.at(numero).toHex(), octets.toHex()) << numero;
            }
        }
        EXPECT_EQ(EcrireParametresInfosBase(slot).toHex(),
                  (slot == 0 ? infosAvant : infosAvantSlot2).toHex());
        Base(slot).Fermer();
        LibererInfosBase(slot);
    }
}

TEST_F(EcoleBoutEnBout, UnOrdreRefuseNeChangeRienEtRepondSonCode) {
    ConstruireEcole();
    if (HasFatalFailure()) return;
    const ImageBase avant = Image(Base(0));

    TOrdreCreerContrat doublon(*HandlesContrat[0], QStringLiteral("P"), ModeFaire);
    AttendreCode(doublon.Executer(), ModuleContrat, CodeArticleExistant);
    EXPECT_EQ(doublon.GetArticleCree(), 0u);

    TOrdreSupprimerContrat inexistant(*HandlesContrat[0], 999, false, ModeFaire);
    AttendreCode(inexistant.Executer(), ModuleContrat, 3);

    TOrdreCreerClasse classe(*HandlesClasse[0], QStringLiteral("6a"), ModeFaire);
    const IResultat r = classe.Executer();
    EXPECT_TRUE(r && r->EstErreur());

    EXPECT_TRUE(Image(Base(0)) == avant);
}

} // namespace
