#include "model/eleves/AccesEleves.h"

#include "BaseTablesRessourcesTest.h"

#include "database/BasesOuvertes.h"
#include "model/ecole/WinDivisionGEP.h"

#include <gtest/gtest.h>

namespace {

// A stand-in for the GEP student table: what the student table reads of it is the number in the
// establishment.
struct TArticleEleveGEPTest {
    std::uint32_t Ident;
    TypeChaineCourte11 NumeroDansEtablissement;
};

std::shared_ptr<const TDescriptionTable> DescriptionEleveGEPTest() {
    static const auto d = [] {
        TDeclarationTable<TArticleEleveGEPTest> t(QStringLiteral("ELEVEGEP"), QStringLiteral("TNetEleveGEP"));
        t.Champ(QStringLiteral("NumeroDansEtablissement"), &TArticleEleveGEPTest::NumeroDansEtablissement);
        t.FormatCourantCompact();
        return t.Construire();
    }();
    return d;
}

class TNetEleveGEPTest : public TNetTableEntite<TArticleEleveGEPTest> {
public:
    explicit TNetEleveGEPTest(BaseRessourcesTest& base) : TNetTableEntite(base, DescriptionEleveGEPTest()) {
        base.Enregistrer(*this);
        CreerXi();
    }
    std::uint32_t Ajouter(const QString& numero) {
        TArticleEleveGEPTest a{};
        a.NumeroDansEtablissement = numero;
        std::uint32_t n = 0;
        CreerArticle(a, n);
        return n;
    }
};

// The reference tables of one base, each with a few records.
struct BaseEleves {
    BaseRessourcesTest base;
    TNetReferenceTest villes{base, QStringLiteral("VILLE")};
    TNetReferenceTest pays{base, QStringLiteral("PAYS")};
    TNetReferenceTest mefs{base, QStringLiteral("MEF")};
    TNetReferenceTest regimes{base, QStringLiteral("REGIME")};
    TNetReferenceTest regimesSortie{base, QStringLiteral("REGIMESORTIE")};
    TNetReferenceTest statuts{base, QStringLiteral("STATUTELEVE")};
    TNetReferenceTest provenances{base, QStringLiteral("PROVENANCE")};
    TNetReferenceTest motifs{base, QStringLiteral("MOTIFSORTIE")};
    TNetReferenceTest etablissements{base, QStringLiteral("ETABLISSEMENT")};
    TNetEleveGEPTest elevesGEP{base};
    TNetDivisionGEP divisions{base};
    TNetEleve eleves{base, 1};

    BaseEleves() {
        for (TNetXi* t : std::initializer_list<TNetXi*>{&divisions, &eleves}) {
            base.Enregistrer(*t);
            t->Initialiser();
            t->CreerXi();
        }
        for (TNetReferenceTest* t : {&villes, &pays, &mefs, &statuts, &provenances, &motifs})
            for (int i = 1; i <= 5; ++i)
                t->Ajouter(QStringLiteral("%1 %2").arg(t->Nom()).arg(i));
        regimes.Ajouter(QString()); // the default regime: empty label
        regimes.Ajouter(QStringLiteral("Externe"));
        regimes.Ajouter(QStringLiteral("Interne"));
        regimesSortie.Ajouter(QString());
        regimesSortie.Ajouter(QStringLiteral("Libre"));
        etablissements.Ajouter(QStringLiteral("Collège"));
        for (int i = 1; i <= 3; ++i)
            elevesGEP.Ajouter(QStringLiteral("GEP-%1").arg(i));
        AjouterDivision(QStringLiteral("3A"));
        AjouterDivision(QStringLiteral("4B"));
    }
    std::uint32_t AjouterDivision(const QString& nom) {
        TArticleDivisionGEP d{};
        d.Nom = nom;
        std::uint32_t n = 0;
        divisions.CreerArticle(d, n);
        return n;
    }
    // The first record of that label in a reference table.
    static std::uint32_t NumeroDe(TNetReferenceTest& t, const QString& nom) {
        for (std::uint32_t n : t.TousLesNumeros())
            if (t.Article(n).Nom.VersChaine() == nom) return n;
        return 0;
    }
    std::uint32_t Creer(const QString& nom, const QString& prenom, double date,
                        const std::function<void(TArticleEleve&)>& modifier = {}) {
        TArticleEleve a;
        eleves.InitialiserArticleEleve(a);
        a.Nom = nom;
        a.Prenom = prenom;
        a.Date = date;
        if (modifier) modifier(a);
        std::uint32_t n = 0;
        const IResultat r = eleves.CreerArticle(a, n);
        return r && r->EstErreur() ? 0 : n;
    }
};

// Default records by table name, as the reference tables answer them.
void InstallerServices() {
    ReinitialiserServicesTablesRessources();
    TServicesTablesRessources& s = ServicesTablesRessources();
    s.NumeroParDefaut = [](INetBaseTables& b, const QString& t) -> std::uint32_t {
        if (t == QStringLiteral("REGIME") || t == QStringLiteral("REGIMESORTIE") ||
            t == QStringLiteral("ETABLISSEMENT")) {
            TNetXi* table = b.TableXi(t);
            return table != nullptr && table->Nombre() != 0 ? 1 : 0;
        }
        return 0;
    };
    s.LibelleReference = [](INetBaseTables& b, const QString& t, std::uint32_t n) {
        auto* table = dynamic_cast<TNetReferenceTest*>(b.TableXi(t));
        return table != nullptr && table->Handle()->XiExiste(n) ? table->Article(n).Nom.VersChaine()
                                                                : QString();
    };
    s.DumpReference = [](INetBaseTables&, const QString& t, std::uint32_t n, int indentation, bool) {
        return QStringLiteral("%1%2 N°%3").arg(QString(), indentation).arg(t).arg(n);
    };
}

class AccesElevesTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallerServices();
        ancien_ = NumeroBaseCourante();
        AffecterBaseCourante(1);
    }
    void TearDown() override { AffecterBaseCourante(ancien_); }
    BaseEleves b;
    int ancien_ = 0;
};

TEST_F(AccesElevesTest, NameFormatsAndLookups) {
    const std::uint32_t dupont = b.Creer(QStringLiteral("DUPONT"), QStringLiteral("  Jean Marc"), 40000);
    const std::uint32_t sansPrenom = b.Creer(QStringLiteral("MARTIN"), QString(), 0);
    ASSERT_NE(dupont, 0u);
    EXPECT_EQ(NomPrenomDEleve(sansPrenom), QStringLiteral("MARTIN "));
    EXPECT_EQ(NomPrenomDEleve(999), QString());
    EXPECT_EQ(PremierPrenomDEleve(dupont), QStringLiteral("Jean"));
    EXPECT_EQ(NomPremierPrenomDEleve(dupont), QStringLiteral("DUPONT Jean"));
    EXPECT_EQ(PremierPrenomNomDEleve(dupont), QStringLiteral("Jean DUPONT"));
    EXPECT_EQ(PremierMotDePrenom(QStringLiteral("Anne Sophie")), QStringLiteral("Anne"));
    EXPECT_EQ(NombreDEleves(), 2u);
    EXPECT_EQ(NumeroDEleveParIdent(IdentDEleve(dupont)), dupont);
    EXPECT_TRUE(ChercherEleveParNomPrenomDate(TypeChaineCourte25(QStringLiteral("DUPONT")),
                                              TypeChaineCourte25(QStringLiteral("  Jean Marc")), 40000));
    EXPECT_EQ(NomEleveCourant(), QStringLiteral("DUPONT"));
    EXPECT_FALSE(ChercherEleveParNomPrenomDate(TypeChaineCourte25(QStringLiteral("DUPONT")),
                                               TypeChaineCourte25(QStringLiteral("Jean")), 40000));
}

TEST_F(AccesElevesTest, PrivateIdentifierForms) {
    EXPECT_EQ(TEleve::IdPrvStocke(42), 100042);
    EXPECT_EQ(TEleve::AutreFormeIdPrv(100042), 42);
    EXPECT_EQ(TEleve::AutreFormeIdPrv(-1), -1);
    EXPECT_FALSE(TEleve::EstIdPrvCourt(-1));
    b.Creer(QStringLiteral("A"), QStringLiteral("B"), 1, [](TArticleEleve& a) { a.IdPrv = 100042; });
    EXPECT_FALSE(TEleve::IdPrvLibre(42, 0));
    EXPECT_TRUE(TEleve::IdPrvLibre(43, 0));
}

TEST_F(AccesElevesTest, CountsAndPerYearWalks) {
    const std::uint32_t r = BaseEleves::NumeroDe(b.regimes, QStringLiteral("Interne"));
    b.Creer(QStringLiteral("A"), QStringLiteral("X"), 1, [&](TArticleEleve& a) {
        a.Annees[0].Regime = r;
        a.Annees[1].Regime = r;
        a.EstExtrait = true;
    });
    b.Creer(QStringLiteral("B"), QStringLiteral("Y"), 1, [&](TArticleEleve& a) { a.Annees[1].Regime = r; });
    EXPECT_EQ(NombreDElevesDeRegime(r, 0b11), 3u);
    EXPECT_EQ(NombreDElevesDeRegime(r, 0b01), 1u);
    EXPECT_EQ(NombreDElevesExtraits(), 1u);
    TypeTableauIndices vide;
    vide.Initialiser();
    EXPECT_TRUE(FiltrerTableauEleves(vide, [] { return true; }));
}

TEST_F(AccesElevesTest, MatchingOfIncomingStudents) {
    const std::uint32_t e1 = b.Creer(QStringLiteral("HELENE"), QStringLiteral("Anne Marie"), 40000);
    const std::uint32_t e2 = b.Creer(QStringLiteral("HELENE"), QStringLiteral("Anne Sophie"), 40000);
    TArticleEleve m{};
    m.Nom = QStringLiteral("Hélène");
    m.Prenom = QStringLiteral("anne");
    m.Date = 40000;
    bool plusieurs = false;
    EXPECT_TRUE(ChercherEleveParNomPrenoms(m, true, 0, plusieurs));
    EXPECT_TRUE(ChercherEleveCorrespondant(m, CritereNomPremierPrenomDate, true));
    ASSERT_TRUE(e1 != 0 && e2 != 0);
    EXPECT_TRUE(ChercherEleveCorrespondant(m, CritereNomPremierPrenomDate, true));
    EXPECT_FALSE(ChercherEleveCorrespondant(m, CritereNomPremierPrenomDate, false));
}

} // namespace
