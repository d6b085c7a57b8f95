#include "model/gep/WinEleveGEP.h"
#include "database/RegistreDependants.h"
#include "model/gep/OrdresZEF_EleveGEP.h"

#include "BaseReferentielsTest.h"

#include "core/ResultatParCode.h"
#include "database/BasesOuvertes.h"
#include "database/FusionBase.h"

#include <QtCore/QDate>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace cas_WinEleveGEPTest {

using R = TArticleEleveGEP;

double Jour(int annee, int mois, int jour) {
    return double(QDate(1899, 12, 30).daysTo(QDate(annee, mois, jour)));
}

// The reference tables a GEP student points to, each record a name; the regime and exit regime with an
// empty label are their tables' defaults.
class EleveGEPTest : public ::testing::Test {
public:
    BaseRessourcesTest base;
    TNetReferenceTest villes{base, QStringLiteral("VILLE")};
    TNetReferenceTest pays{base, QStringLiteral("PAYS")};
    TNetReferenceTest regimes{base, QStringLiteral("REGIME")};
    TNetReferenceTest sorties{base, QStringLiteral("REGIMESORTIE")};
    TNetReferenceTest statuts{base, QStringLiteral("STATUTELEVE")};
    TNetReferenceTest mefs{base, QStringLiteral("MEFGEP")};
    TNetReferenceTest provenances{base, QStringLiteral("PROVENANCE")};
    TNetReferenceTest motifs{base, QStringLiteral("MOTIFSORTIE")};
    TNetReferenceTest responsables{base, QStringLiteral("RESPONSABLESELEVEGEP")};
    TNetReferenceTest divisions{base, QStringLiteral("DIVISIONGEP")};
    std::uint32_t regimeVide = 0;
    std::uint32_t sortieVide = 0;
    std::unique_ptr<TNetEleveGEP> table;

    void SetUp() override {
        regimeVide = regimes.Ajouter(QString());
        sortieVide = sorties.Ajouter(QString());
        ReinitialiserServicesTablesRessources();
        TServicesTablesRessources& s = ServicesTablesRessources();
        s.NumeroParDefaut = [this](INetBaseTables&, const QString& t) -> std::uint32_t {
            if (t == QStringLiteral("REGIME")) return ChercherVide(regimes);
            if (t == QStringLiteral("REGIMESORTIE")) return ChercherVide(sorties);
            return 0;
        };
        s.LibelleReference = [](INetBaseTables& b, const QString& t, std::uint32_t n) {
            auto* r = static_cast<TNetReferenceTest*>(b.TableXi(t));
            return r != nullptr && r->Handle()->XiExiste(n) ? r->Article(n).Nom.VersChaine() : QString();
        };
        AffecterBaseCourante(0);
        Ouvrir(VersionProgramme());
    }
    void TearDown() override {
        table.reset();
        OublierReglesDependants(QStringLiteral("ELEVEGEP"), QStringLiteral("essai"));
        ReinitialiserServicesTablesRessources();
    }

    static std::uint32_t ChercherVide(TNetReferenceTest& t) {
        for (std::uint32_t n : t.Handle()->XiListerNumeros(0))
            if (t.Article(n).Nom.Longueur == 0) return n;
        return 0;
    }

    // A new (empty) student table for a file of that version, in slot 0.
    void Ouvrir(const TypeVersion& version) {
        table.reset();
        table = TNetEleveGEP::CreerTable(base, version, 0);
        base.Enregistrer(*table);
    }

    R Modele(const QString& nom, const QString& prenom, double date) {
        R a;
        table->InitialiserArticleEleveGEP(a);
        a.Nom = nom;
        a.Prenom = prenom;
        a.Date = date;
        return a;
    }
    std::uint32_t Creer(const R& a) {
        IResultat r;
        EXPECT_TRUE(CreerEleveGEPSurModele(a, &r)) << (r ? r->GetMessage().toStdString() : "");
        return table->Handle()->XiNumeroCourant();
    }
    std::uint32_t Creer(const QString& nom, const QString& prenom = QStringLiteral("Jean"),
                        double date = Jour(2010, 5, 4)) {
        return Creer(Modele(nom, prenom, date));
    }
    std::uint32_t Ident(TNetReferenceTest& t, std::uint32_t n) { return t.Article(n).Ident; }

    // Reads a section into the table; the details of the records reported.
    QString Lire(const QByteArray& section) {
        try {
            LireSectionTest(*table, section);
        } catch (const std::exception&) {
        }
        QString details;
        for (const TArticleSignale& s : table->DernierBilan().Signales)
            details += s.Detail;
        return details;
    }
    std::pair<std::int32_t, std::int32_t> CodeEtNum(const IResultat& r) {
        const auto c = std::dynamic_pointer_cast<TResultatParCode>(r);
        if (!c) return {0, 0};
        EXPECT_EQ(c->GetModule(), ModuleEleveGEP);
        return {c->GetCode(), c->GetNum()};
    }
};

// ---- File layouts ----

TEST_F(EleveGEPTest, SavedAndReopenedKeepsEveryFileFieldInItsPlace) {
    R a = Modele(QStringLiteral("Durand"), QStringLiteral("Léa"), Jour(2009, 2, 28));
    a.Prenom2 = QStringLiteral("Marie");
    a.Prenom3 = QStringLiteral("Anne");
    a.NumeroDansEtablissement = QStringLiteral("00042");
    a.ResponsablesEleveGEP = responsables.Ajouter(QStringLiteral("R1"));
    a.NumeroNational = QStringLiteral("070123456AB");
    a.VilleNaissance = villes.Ajouter(QStringLiteral("Lyon"));
    a.PaysNat = pays.Ajouter(QStringLiteral("France"));
    a.PaysNaissance = pays.Ajouter(QStringLiteral("Italie"));
    a.Sexe = true;
    const std::uint32_t interne = regimes.Ajouter(QStringLiteral("Interne"));
    const std::uint32_t libre = sorties.Ajouter(QStringLiteral("Libre"));
    a.Annees[0].MEFGEP = mefs.Ajouter(QStringLiteral("6EME"));
    a.Annees[0].Redoublant = true;
    a.Annees[0].Regime = interne;
    a.Annees[0].RegimeSortie = libre;
    a.Annees[0].StatutEleve = statuts.Ajouter(QStringLiteral("Scolaire"));
    a.Annees[0].DateDebutScolarite = Jour(2021, 9, 2);
    a.Annees[0].DateFinScolarite = Jour(2022, 7, 5);
    a.Annees[0].NomClasse = QStringLiteral("6A");
    a.Annees[1].NomClasse = QStringLiteral("CM2");
    a.DivisionGEP = divisions.Ajouter(QStringLiteral("6A"));
    a.Telephone = QStringLiteral("0102030405");
    a.AvecSMS = true;
    a.Adresse1 = QStringLiteral("1 rue des Lilas");
    a.Adresse2 = QStringLiteral("Bât. B");
    a.Adresse3 = QStringLiteral("Escalier 3");
    a.Adresse4 = QStringLiteral("BP 12");
    a.CodePostal = QStringLiteral("69001");
    a.Ville = villes.Ajouter(QStringLiteral("Villeurbanne"));
    a.Pays = a.PaysNat;
    a.Provenance = provenances.Ajouter(QStringLiteral("Collège"));
    a.MotifSortie = motifs.Ajouter(QStringLiteral("Déménagement"));
    a.EMail = QStringLiteral("lea@example.org");
    a.DateSortieEtablissement = Jour(2023, 7, 7);
    a.AdhesionTransport = true;
    a.IdPrv = 4242;
    const std::uint32_t n = Creer(a);
    table->AffecterMarqueEleveGEP(true);

    const QByteArray section = SectionDe(*table);
    ASSERT_EQ(section.size(), 8 + 903);
    const QByteArray f = section.mid(8);
    EXPECT_EQ(LireChaineTest(f, 433), QStringLiteral("0102030405"));
    EXPECT_EQ(LireChaineTest(f, 740), QStringLiteral("69001"));
    EXPECT_EQ(LireU32Test(f, 899), 4242u);
    EXPECT_EQ(LireU32Test(f, 295 + 5), Ident(regimes, interne));
    EXPECT_EQ(LireU32Test(f, 362 + 5), Ident(regimes, regimeVide));
    EXPECT_EQ(LireU32Test(f, 295 + 9), Ident(sorties, libre));
    EXPECT_EQ(LireChaineTest(f, 362 + 33), QStringLiteral("CM2"));
    EXPECT_EQ(LireU32Test(f, 764), Ident(motifs, a.MotifSortie));

    Ouvrir(VersionProgramme());
    EXPECT_EQ(Lire(section), QString());
    ASSERT_EQ(table->Nombre(), 1u);
    R lu = table->Article(n);
    EXPECT_FALSE(lu.Marque);
    R attendu = table->Article(n);
    std::memcpy(static_cast<void*>(&attendu), &a, sizeof a);
    attendu.Ident = lu.Ident;
    attendu.Marque = false;
    EXPECT_EQ(std::memcmp(&lu, &attendu, sizeof lu), 0);
}

struct CasAncien {
    const char* nom;
    TypeVersion version;
    int taille;
    std::function<void(QByteArray&, EleveGEPTest&)> remplir;
    std::function<void(const R&, EleveGEPTest&)> verifier;
};

class EleveGEPAncienTest : public EleveGEPTest {
public:
    std::uint32_t paris = 0, france = 0, mef = 0, interne = 0, division = 0, resp = 0;
    void Preparer() {
        paris = villes.Ajouter(QStringLiteral("Paris"));
        france = pays.Ajouter(QStringLiteral("France"));
        mef = mefs.Ajouter(QStringLiteral("6EME"));
        interne = regimes.Ajouter(QStringLiteral("Interne"));
        division = divisions.Ajouter(QStringLiteral("6B"));
        resp = responsables.Ajouter(QStringLiteral("R"));
    }
    std::uint32_t I(TNetReferenceTest& t, std::uint32_t n) { return Ident(t, n); }
};

// The fields every layout before the 560-byte one shares, at the offsets of the 1200 to 1207 layouts.
void Remplir12(QByteArray& o, EleveGEPAncienTest& t, std::int32_t numero) {
    EcrireAnsiTest(o, 4, "Dupont");
    EcrireAnsiTest(o, 30, "Zo\xe9");
    EcrireU32Test(o, 56, std::uint32_t(numero));
    EcrireU32Test(o, 60, t.I(t.responsables, t.resp));
    EcrireAnsiTest(o, 64, "1234567890A");
    const double d = Jour(2008, 1, 15);
    std::memcpy(o.data() + 88, &d, 8);
    EcrireU32Test(o, 100, t.I(t.pays, t.france));
    o[104] = 1;
    EcrireU32Test(o, 112, t.I(t.mefs, t.mef));
    o[116] = 1;
    EcrireU32Test(o, 124, t.I(t.divisions, t.division));
}

TEST_F(EleveGEPAncienTest, OlderLayoutsAreReadIntoTheCurrentRecord) {
    // Each case: the layout's own fields, then what the reader must make of the record.
    const auto communs = [](const R& a, EleveGEPTest& base) {
        auto& t = static_cast<EleveGEPAncienTest&>(base);
        EXPECT_EQ(a.Nom.VersChaine(), QStringLiteral("Dupont"));
        EXPECT_EQ(a.Prenom.VersChaine(), QStringLiteral("Zoé"));
        EXPECT_EQ(a.ResponsablesEleveGEP, t.resp);
        EXPECT_EQ(a.Date, Jour(2008, 1, 15));
        EXPECT_EQ(a.PaysNat, t.france);
        EXPECT_EQ(a.PaysNaissance, t.france);
        EXPECT_TRUE(a.Sexe);
        EXPECT_EQ(a.Annees[0].MEFGEP, t.mef);
        EXPECT_TRUE(a.Annees[0].Redoublant);
        EXPECT_EQ(a.Annees[1].MEFGEP, 0u);
        EXPECT_FALSE(a.Annees[1].Redoublant);
        EXPECT_EQ(a.Annees[1].Regime, t.regimeVide);
        EXPECT_EQ(a.Annees[0].RegimeSortie, t.sortieVide);
        EXPECT_EQ(a.Annees[1].RegimeSortie, t.sortieVide);
        EXPECT_EQ(a.DivisionGEP, t.division);
        EXPECT_EQ(a.VilleNaissance, 0u);
        EXPECT_EQ(a.IdPrv, -1);
        EXPECT_FALSE(a.Marque);
    };
    const CasAncien cas[] = {
        {"1100", VersionTest(10, 9), 120,
         [](QByteArray& o, EleveGEPTest& b) {
             auto& t = static_cast<EleveGEPAncienTest&>(b);
             EcrireAnsiTest(o, 4, "Dupont");
             EcrireAnsiTest(o, 30, "Zo\xe9");
             EcrireU32Test(o, 56, 7);
             EcrireU32Test(o, 60, t.I(t.responsables, t.resp));
             EcrireAnsiTest(o, 64, "1234567890A");
             const double d = Jour(2008, 1, 15);
             std::memcpy(o.data() + 80, &d, 8);
             EcrireU32Test(o, 92, t.I(t.pays, t.france));
             o[96] = 1;
             EcrireU32Test(o, 104, t.I(t.mefs, t.mef));
             o[108] = 1;
             EcrireU32Test(o, 112, t.I(t.divisions, t.division));
         },
         [communs](const R& a, EleveGEPTest& b) {
             communs(a, b);
             EXPECT_EQ(a.NumeroDansEtablissement.VersChaine(), QStringLiteral("00007"));
             EXPECT_EQ(a.NumeroNational.VersChaine(), QStringLiteral("1234567890A"));
             EXPECT_EQ(a.Annees[0].Regime, static_cast<EleveGEPAncienTest&>(b).regimeVide);
         }},
        {"1202", VersionTest(12, 0, 1), 160,
         [](QByteArray& o, EleveGEPTest& b) {
             auto& t = static_cast<EleveGEPAncienTest&>(b);
             Remplir12(o, t, 1234567);
             EcrireU32Test(o, 120, t.I(t.regimes, t.interne));
             EcrireAnsiTest(o, 132, "0102030405");
         },
         [communs](const R& a, EleveGEPTest& b) {
             communs(a, b);
             EXPECT_EQ(a.NumeroDansEtablissement.VersChaine(), QStringLiteral("1234567"));
             EXPECT_EQ(a.Annees[0].Regime, static_cast<EleveGEPAncienTest&>(b).interne);
             EXPECT_EQ(a.Telephone.VersChaine(), QStringLiteral("0102030405"));
         }},
        {"1207", VersionTest(12, 0, 6), 280,
         [](QByteArray& o, EleveGEPTest& b) {
             auto& t = static_cast<EleveGEPAncienTest&>(b);
             Remplir12(o, t, 0);
             EcrireU32Test(o, 120, t.I(t.regimes, t.interne));
             o[153] = 1;
             EcrireAnsiTest(o, 154, "2 place du March\xe9");
             EcrireAnsiTest(o, 206, "75001");
             EcrireU32Test(o, 212, t.I(t.villes, t.paris));
             EcrireAnsiTest(o, 216, "zoe@example.org");
         },
         [communs](const R& a, EleveGEPTest& b) {
             communs(a, b);
             auto& t = static_cast<EleveGEPAncienTest&>(b);
             EXPECT_EQ(a.NumeroDansEtablissement.VersChaine(), QString());
             EXPECT_TRUE(a.AvecSMS);
             EXPECT_EQ(a.Adresse1.VersChaine(), QStringLiteral("2 place du Marché"));
             EXPECT_EQ(a.CodePostal.VersChaine(), QStringLiteral("75001"));
             EXPECT_EQ(a.Ville, t.paris);
             EXPECT_EQ(a.Pays, 0u);
             EXPECT_EQ(a.EMail.VersChaine(), QStringLiteral("zoe@example.org"));
         }},
        {"1400", VersionTest(13, 5), 432,
         [](QByteArray& o, EleveGEPTest& b) {
             auto& t = static_cast<EleveGEPAncienTest&>(b);
             EcrireAnsiTest(o, 4, "Dupont");
             EcrireAnsiTest(o, 30, "Zo\xe9");
             EcrireAnsiTest(o, 56, "Claire");
             EcrireAnsiTest(o, 108, "A12");
             EcrireU32Test(o, 120, t.I(t.responsables, t.resp));
             const double d = Jour(2008, 1, 15);
             std::memcpy(o.data() + 144, &d, 8);
             EcrireU32Test(o, 156, t.I(t.pays, t.france));
             o[160] = 1;
             EcrireU32Test(o, 168, t.I(t.mefs, t.mef));
             o[172] = 1;
             EcrireU32Test(o, 176, t.I(t.regimes, t.interne));
             EcrireU32Test(o, 180, t.I(t.divisions, t.division));
             EcrireAnsiTest(o, 309, "Cedex 4");
             EcrireU32Test(o, 352, t.I(t.pays, t.france));
             const double s = Jour(2022, 6, 30);
             std::memcpy(o.data() + 424, &s, 8);
         },
         [communs](const R& a, EleveGEPTest& b) {
             communs(a, b);
             auto& t = static_cast<EleveGEPAncienTest&>(b);
             EXPECT_EQ(a.Prenom2.VersChaine(), QStringLiteral("Claire"));
             EXPECT_EQ(a.NumeroDansEtablissement.VersChaine(), QStringLiteral("A12"));
             EXPECT_EQ(a.Annees[0].Regime, t.interne);
             EXPECT_EQ(a.Adresse4.VersChaine(), QStringLiteral("Cedex 4"));
             EXPECT_EQ(a.Pays, t.france);
             EXPECT_EQ(a.DateSortieEtablissement, Jour(2022, 6, 30));
         }},
    };
    Preparer();
    for (const CasAncien& c : cas) {
        SCOPED_TRACE(c.nom);
        Ouvrir(c.version);
        QByteArray o(c.taille, '\0');
        EcrireU32Test(o, 0, 5);
        c.remplir(o, *this);
        EXPECT_EQ(Lire(SectionTest(5, {o})), QString());
        ASSERT_EQ(table->Nombre(), 1u);
        c.verifier(table->Article(1), *this);
    }
}

TEST_F(EleveGEPAncienTest, NumberInEstablishmentIsPaddedToFiveDigits) {
    Preparer();
    const std::pair<std::int32_t, const char*> cas[] = {
        {7, "00007"}, {42, "00042"}, {0, ""}, {123456, "123456"}, {1234567, "1234567"}};
    for (const auto& [numero, texte] : cas) {
        Ouvrir(VersionTest(12, 0, 3));
        QByteArray o(280, '\0');
        Remplir12(o, *this, numero);
        EcrireU32Test(o, 0, 1);
        Lire(SectionTest(1, {o}));
        ASSERT_EQ(table->Nombre(), 1u);
        EXPECT_EQ(table->Article(1).NumeroDansEtablissement.VersChaine(), QString::fromLatin1(texte))
            << numero;
    }
}

// The 560-byte layout: the reader before 14.0.2 names the missing references with its own messages; the
// later one reads IdPrv.
TEST_F(EleveGEPAncienTest, Layout560ReadsPerYearPartsAndReportsMissingReferences) {
    Preparer();
    for (const bool avant1402 : {true, false}) {
        SCOPED_TRACE(avant1402);
        Ouvrir(avant1402 ? VersionTest(14, 0, 1) : VersionTest(14, 0, 50));
        QByteArray o(560, '\0');
        EcrireU32Test(o, 0, 3);
        EcrireAnsiTest(o, 4, "Martin");
        EcrireAnsiTest(o, 30, "Paul");
        EcrireU32Test(o, 152, 999); // no such town
        EcrireU32Test(o, 156, I(pays, france));
        EcrireU32Test(o, 160, I(pays, france));
        for (int k = 0; k < 2; ++k) {
            const int p = 168 + 64 * k;
            EcrireU32Test(o, p, I(mefs, mef));
            EcrireU32Test(o, p + 8, k == 0 ? I(regimes, interne) : 0);
            const double debut = Jour(2020 - k, 9, 1);
            std::memcpy(o.data() + p + 24, &debut, 8);
            EcrireAnsiTest(o, p + 40, k == 0 ? "5A" : "6C");
        }
        EcrireU32Test(o, 460, I(villes, paris));
        o[552] = 1;
        EcrireU32Test(o, 556, 77);
        const QString details = Lire(SectionTest(3, {o}));
        EXPECT_EQ(details.contains(QStringLiteral("Ville inexistante")), avant1402) << details.toStdString();
        EXPECT_EQ(details.contains(QStringLiteral("Regime inexistant")), avant1402) << details.toStdString();
        ASSERT_EQ(table->Nombre(), 1u);
        const R a = table->Article(1);
        EXPECT_EQ(a.VilleNaissance, 0u);
        EXPECT_EQ(a.PaysNaissance, france);
        EXPECT_EQ(a.Ville, paris);
        EXPECT_EQ(a.Annees[0].Regime, interne);
        EXPECT_EQ(a.Annees[1].Regime, 0u);
        EXPECT_EQ(a.Annees[1].MEFGEP, mef);
        EXPECT_EQ(a.Annees[0].RegimeSortie, sortieVide);
        EXPECT_EQ(a.Annees[1].DateDebutScolarite, Jour(2019, 9, 1));
        EXPECT_EQ(a.Annees[1].NomClasse.VersChaine(), QStringLiteral("6C"));
        EXPECT_TRUE(a.AdhesionTransport);
        EXPECT_EQ(a.IdPrv, avant1402 ? -1 : 77);
    }
}

// ---- Verifiers ----

TEST_F(EleveGEPTest, RegimeOfZeroIsLoadedThenRepairedOrTheStudentDeleted) {
    const std::uint32_t n = Creer(QStringLiteral("Petit"));
    QByteArray section = SectionDe(*table);
    EcrireU32Test(section, 8 + 295 + 5, 0);
    for (const bool avecDefaut : {true, false}) {
        SCOPED_TRACE(avecDefaut);
        Ouvrir(VersionProgramme());
        EXPECT_FALSE(Lire(section).isEmpty());
        ASSERT_EQ(table->Nombre(), 1u);
        EXPECT_EQ(table->Article(n).Annees[0].Regime, 0u);
        if (!avecDefaut) {
            TArticleReferenceTest r = regimes.Article(regimeVide);
            r.Nom = QStringLiteral("Externe");
            ASSERT_EQ(regimes.ModifierArticle(regimeVide, r), nullptr);
        }
        TOptionsVerification options(OV_Globale, OptionsVerificationParDefaut);
        const IResultat r = table->VerifierDonnee(&options);
        ASSERT_TRUE(r);
        const QString texte = r->GetMessage();
        EXPECT_TRUE(
            texte.contains(QStringLiteral("NumeroRegime incorrect pour le EleveGEP EleveGEP : N°%1;").arg(n)))
            << texte.toStdString();
        EXPECT_TRUE(texte.contains(QStringLiteral("Correction NumeroRegime pour le EleveGEP ")));
        if (avecDefaut) {
            EXPECT_EQ(table->Article(n).Annees[0].Regime, regimeVide);
            EXPECT_EQ(table->Article(n).Annees[1].Regime, regimeVide);
        } else {
            EXPECT_TRUE(texte.contains(QStringLiteral("Suppression du EleveGEPEleveGEP : N°%1;").arg(n)))
                << texte.toStdString();
            EXPECT_EQ(table->Nombre(), 0u);
        }
    }
}

TEST_F(EleveGEPTest, ReferenceVerifiersResetTheFaultyFieldOnly) {
    struct Cas {
        const char* message;
        std::function<void(R&, std::uint32_t)> casser;
        std::function<std::uint32_t(const R&)> lire;
    };
    const Cas cas[] = {
        {"NumeroVilleNaissance", [](R& a, std::uint32_t v) { a.VilleNaissance = v; },
         [](const R& a) { return a.VilleNaissance; }},
        {"NumeroPaysNat", [](R& a, std::uint32_t v) { a.PaysNat = v; }, [](const R& a) { return a.PaysNat; }},
        {"NumeroDivision", [](R& a, std::uint32_t v) { a.DivisionGEP = v; },
         [](const R& a) { return a.DivisionGEP; }},
        {"NumeroResponsablesEleveGEP", [](R& a, std::uint32_t v) { a.ResponsablesEleveGEP = v; },
         [](const R& a) { return a.ResponsablesEleveGEP; }},
        {"NumeroVille", [](R& a, std::uint32_t v) { a.Ville = v; }, [](const R& a) { return a.Ville; }},
        {"NumeroMotifSortie", [](R& a, std::uint32_t v) { a.MotifSortie = v; },
         [](const R& a) { return a.MotifSortie; }},
        {"NumeroPays", [](R& a, std::uint32_t v) { a.Pays = v; }, [](const R& a) { return a.Pays; }},
    };
    const std::uint32_t ville = villes.Ajouter(QStringLiteral("Nice"));
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.message);
        SupprimerTousLesElevesGEP(nullptr);
        R m = Modele(QStringLiteral("Roux"), QStringLiteral("Anna"), 1);
        m.VilleNaissance = ville;
        const std::uint32_t n = Creer(m);
        R brut = table->Article(n);
        c.casser(brut, 77);
        ASSERT_EQ(table->ModifierArticle(n, brut), nullptr);
        TOptionsVerification options(OV_Globale, OptionsVerificationParDefaut);
        const IResultat r = table->VerifierDonnee(&options);
        ASSERT_TRUE(r);
        const QString texte = r->GetMessage();
        EXPECT_TRUE(texte.contains(QStringLiteral("%1 incorrect pour le EleveGEP EleveGEP : N°%2;")
                                       .arg(QString::fromLatin1(c.message))
                                       .arg(n)))
            << texte.toStdString();
        EXPECT_TRUE(texte.contains(
            QStringLiteral("Correction %1 pour le EleveGEP ").arg(QString::fromLatin1(c.message))));
        const R apres = table->Article(n);
        EXPECT_EQ(c.lire(apres), 0u);
        if (std::string(c.message) != "NumeroVilleNaissance") {
            EXPECT_EQ(apres.VilleNaissance, ville);
        }
    }
}

TEST_F(EleveGEPTest, PerYearVerifierResetsOnlyTheYearKindsOfItsLatestCheck) {
    const std::uint32_t mef = mefs.Ajouter(QStringLiteral("5EME"));
    R m = Modele(QStringLiteral("A"), QStringLiteral("A"), 1);
    m.Annees[0].MEFGEP = mef;
    m.Annees[1].MEFGEP = mef;
    const std::uint32_t premier = Creer(m);
    m.Nom = QStringLiteral("B");
    const std::uint32_t second = Creer(m);
    R brut = table->Article(premier);
    brut.Annees[0].MEFGEP = 90;
    table->ModifierArticle(premier, brut);
    brut = table->Article(second);
    brut.Annees[1].MEFGEP = 91;
    table->ModifierArticle(second, brut);

    TOptionsVerification options(OV_Globale, OptionsVerificationParDefaut);
    const IResultat r = table->VerifierDonnee(&options);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->GetMessage().contains(QStringLiteral("Correction NumeroMEF pour le EleveGEP ")));
    EXPECT_EQ(table->Article(premier).Annees[0].MEFGEP, 0u);
    EXPECT_EQ(table->Article(premier).Annees[1].MEFGEP, mef);
    EXPECT_EQ(table->Article(second).Annees[0].MEFGEP, mef);
    EXPECT_EQ(table->Article(second).Annees[1].MEFGEP, 0u);
}

TEST_F(EleveGEPTest, NamesWithBlanksAreTrimmedWithTheFirstFreeSuffix) {
    const double date = Jour(2011, 3, 3);
    Creer(QStringLiteral("Leroy"), QStringLiteral("Tom"), date);
    Creer(QStringLiteral("Leroy_1"), QStringLiteral("Tom_1"), date);
    const std::uint32_t blanc = Creer(QStringLiteral(" Leroy"), QStringLiteral("Tom "), date);
    const std::uint32_t seul = Creer(QStringLiteral("Morel "), QStringLiteral("Eva"), date);

    TOptionsVerificationArticle o(OV_Globale, 0);
    TVerificateurNomPrenomEleveGEPSansTrim v;
    v.AffecterTable(table.get());
    table->Handle()->XiLire(blanc);
    ASSERT_TRUE(v.VerifierArticle(o));
    EXPECT_EQ(v.VerifierArticle(o)->GetMessage(),
              QStringLiteral("L'eleve GEP courant existe déjà sans espacesEleveGEP : N°%1;").arg(blanc));
    table->Handle()->XiLire(seul);
    EXPECT_EQ(
        v.VerifierArticle(o)->GetMessage(),
        QStringLiteral("Le nom ou prenom de l'eleve courant existe contient des espacesEleveGEP : N°%1;")
            .arg(seul));

    TOptionsVerification options(OV_Globale, OptionsVerificationParDefaut);
    EXPECT_FALSE(table->VerifierNomsElevesGEPSansEspaces(&options));
    EXPECT_EQ(table->Article(blanc).Nom.VersChaine(), QStringLiteral("Leroy_2"));
    EXPECT_EQ(table->Article(blanc).Prenom.VersChaine(), QStringLiteral("Tom_2"));
    EXPECT_EQ(table->Article(seul).Nom.VersChaine(), QStringLiteral("Morel"));
    EXPECT_TRUE(table->VerifierNomsElevesGEPSansEspaces(&options));
}

// ---- Lookups, walks, texts ----

TEST_F(EleveGEPTest, SearchesByIdentityNumberAndNames) {
    R m = Modele(QStringLiteral("Bérard"), QStringLiteral("Noé"), Jour(2010, 1, 1));
    m.NumeroDansEtablissement = QStringLiteral("00012");
    m.NumeroNational = QStringLiteral("INE1");
    const std::uint32_t n = Creer(m);
    const std::uint32_t autre = Creer(QStringLiteral("Autre"));

    struct Cas {
        const char* nom;
        const char* prenom;
        double date;
        bool attendu;
    };
    const Cas cas[] = {
        {"BERARD", "Noé", Jour(2010, 1, 1), true},  // surname differs only by case and accent
        {"Dupuis", "noe", Jour(2010, 1, 1), true},  // first name and date
        {"Dupuis", "Noé", Jour(2011, 1, 1), false}, // only the first name
        {"Dupuis", "Léo", Jour(2010, 1, 1), false}, // only the date
    };
    for (const Cas& c : cas) {
        table->Handle()->XiLire(autre);
        EXPECT_EQ(table->ChercherEleveGEPParNumeroEtIdentite(TypeChaineCourte11(QStringLiteral("00012")),
                                                             TypeChaineCourte25(QString::fromUtf8(c.nom)),
                                                             TypeChaineCourte25(QString::fromUtf8(c.prenom)),
                                                             c.date),
                  c.attendu)
            << c.nom << " " << c.prenom;
    }
    EXPECT_TRUE(table->ChercherEleveGEPParNumeroNational(TypeChaineCourte16(QStringLiteral("INE1"))));
    EXPECT_EQ(table->Handle()->XiNumeroCourant(), n);

    table->Handle()->XiLire(autre);
    std::uint32_t trouve = 0;
    EXPECT_TRUE(TEleveGEP::ChercherParNomPrenomDate(*table, m.Nom, m.Prenom, trouve, m.Date));
    EXPECT_EQ(trouve, n);
    // The class-level search wants the very same bytes, the index search ignores case.
    EXPECT_FALSE(TEleveGEP::ChercherParNomPrenomDate(*table, TypeChaineCourte25(QStringLiteral("bérard")),
                                                     m.Prenom, trouve, m.Date));
    EXPECT_EQ(trouve, 0u);
    EXPECT_EQ(table->Handle()->XiNumeroCourant(), autre);
    EXPECT_TRUE(table->ChercherEleveGEPParNomPrenomDate(TypeChaineCourte25(QStringLiteral("bérard")),
                                                        m.Prenom, m.Date));

    EXPECT_EQ(NumeroDEleveGEPParIdent(table->Article(n).Ident), n);
    EXPECT_EQ(IdentDEleveGEP(n), table->Article(n).Ident);
    EXPECT_TRUE(EleveGEPExiste(n));
    EXPECT_FALSE(EleveGEPExiste(0));
    EXPECT_EQ(NumeroDEleveGEPParDefaut(), 0u);
}

TEST_F(EleveGEPTest, WalksAndCollectorsSelectTheirStudents) {
    const std::uint32_t mef = mefs.Ajouter(QStringLiteral("4EME"));
    const std::uint32_t ville = villes.Ajouter(QStringLiteral("Brest"));
    R m = Modele(QStringLiteral("Zed"), QStringLiteral("A"), 1);
    m.Annees[0].MEFGEP = mef;
    m.Annees[1].MEFGEP = mef;
    m.Ville = ville;
    const std::uint32_t deux = Creer(m);
    m = Modele(QStringLiteral("Abel"), QStringLiteral("B"), 1);
    m.Annees[1].MEFGEP = mef;
    m.Ville = ville;
    const std::uint32_t un = Creer(m);
    Creer(QStringLiteral("Sans"));

    TArrayOfNumero t(true, false);
    EXPECT_EQ(table->TableauElevesGEPDeMEFGEP(t, mef, TousGenresAnnee), 3);
    EXPECT_EQ(table->TableauElevesGEPDeMEFGEP(t, mef, 1), 1);
    EXPECT_EQ(t.Element(0), deux);
    // The town walk follows index 2 (names).
    EXPECT_EQ(table->TableauElevesGEPDeVille(t, ville), 2);
    EXPECT_EQ(t.Element(0), un);
    EXPECT_EQ(t.Element(1), deux);

    // An action may delete the student it is given; the walk goes on with the next one.
    table->Handle()->XiLire(un);
    int vus = 0;
    table->ParcourirElevesGEPDeVille(ville, [&] {
        ++vus;
        return !SupprimerEleveGEP(false, nullptr);
    });
    EXPECT_EQ(vus, 2);
    EXPECT_EQ(table->Nombre(), 1u);
}

TEST_F(EleveGEPTest, DumpsAndTexts) {
    for (int i = 0; i < 11; ++i)
        Creer(QStringLiteral("E%1").arg(i));
    R m = Modele(QStringLiteral("Vidal"), QStringLiteral("Ana"), Jour(2010, 6, 1));
    m.AvecSMS = true;
    m.Ville = villes.Ajouter(QStringLiteral("Metz"));
    const std::uint32_t n = Creer(m);
    ASSERT_EQ(n, 12u);
    EXPECT_EQ(table->DumpEleveGEPCourant(ChampDumpEleveGEP(0), {}, 0), QStringLiteral("EleveGEP : N°12;"));
    EXPECT_EQ(table->DumpEleveGEPCourant(0, QStringLiteral("fin"), 0), QStringLiteral("EleveGEP fin"));
    EXPECT_EQ(table->DumpEleveGEPCourant(ChampDumpEleveGEP(2) | ChampDumpEleveGEP(12) | ChampDumpEleveGEP(20),
                                         {}, 10),
              QStringLiteral("  EleveGEP : Nom = 'Vidal'; AvecSMS = 'OUI'; Ville = 'Metz';"));
    EXPECT_EQ(table->DumpEleveGEP(99, ChampDumpEleveGEP(0), QStringLiteral("x"), false, false, 2),
              QStringLiteral("  EleveGEP N°99 inconnu x"));
    EXPECT_EQ(table->Handle()->XiNumeroCourant(), n);
    EXPECT_EQ(table->DateNaissanceEleveGEPCourant(), QStringLiteral("01/06/2010"));
}

TEST_F(EleveGEPTest, LeavingBeforeADateAndImportMarks) {
    const std::uint32_t n = Creer(QStringLiteral("Sort"));
    const double aujourdhui =
        Jour(QDate::currentDate().year(), QDate::currentDate().month(), QDate::currentDate().day());
    EXPECT_FALSE(table->EleveGEPSortiAvant(0));
    ASSERT_TRUE(ModifierDateSortieEtablissementEleveGEP(aujourdhui - 1, nullptr));
    EXPECT_TRUE(table->EleveGEPSortiAvant(0));
    EXPECT_FALSE(table->EleveGEPSortiAvant(aujourdhui - 1));

    table->AffecterMarqueEleveGEP(true);
    EXPECT_TRUE(table->Article(n).Marque);
    table->EffacerMarquesElevesGEP();
    EXPECT_FALSE(table->Article(n).Marque);
}

TEST_F(EleveGEPTest, DateShiftMovesEveryDate) {
    R m = Modele(QStringLiteral("Date"), QStringLiteral("D"), Jour(2012, 2, 29));
    m.DateSortieEtablissement = Jour(2021, 9, 6); // a Monday
    m.Annees[1].DateDebutScolarite = Jour(2021, 9, 2);
    const std::uint32_t n = Creer(m);
    EXPECT_EQ(table->DecalerDatesEleveGEP(1), nullptr);
    const R a = table->Article(n);
    EXPECT_EQ(a.Date, Jour(2013, 2, 28));
    EXPECT_EQ(a.DateSortieEtablissement, Jour(2022, 9, 5)); // the nearest Monday
    EXPECT_EQ(a.Annees[1].DateDebutScolarite, Jour(2022, 9, 1));
    EXPECT_EQ(a.Annees[0].DateDebutScolarite, 0.0);
}

// ---- Orders ----

TEST_F(EleveGEPTest, FieldOrdersCheckTheirTargetAndReferences) {
    const std::uint32_t n = Creer(QStringLiteral("Ordre"));
    const std::uint32_t autre = Creer(QStringLiteral("Courant"));
    IResultat r;
    // The number form of a missing student: code 3, the cursor kept.
    EXPECT_FALSE(ModifierMEFGEPEleveGEP(50u, 0u, 0, &r));
    EXPECT_EQ(CodeEtNum(r), std::make_pair(3, 50));
    EXPECT_EQ(table->Handle()->XiNumeroCourant(), autre);

    table->Handle()->XiLire(n);
    EXPECT_FALSE(ModifierRegimeEleveGEP(0, 1, &r));
    EXPECT_EQ(CodeEtNum(r), std::make_pair(11, 0));
    EXPECT_FALSE(ModifierVilleEleveGEP(33, &r));
    EXPECT_EQ(CodeEtNum(r), std::make_pair(11, 33));
    const std::uint32_t mef = mefs.Ajouter(QStringLiteral("3EME"));
    EXPECT_TRUE(ModifierMEFGEPEleveGEP(n, mef, 1, nullptr));
    EXPECT_EQ(table->Article(n).Annees[1].MEFGEP, mef);
    EXPECT_EQ(table->Article(n).Annees[0].MEFGEP, 0u);
    EXPECT_TRUE(ModifierMEFGEPEleveGEP(0, 1, nullptr));
    EXPECT_EQ(table->Article(n).Annees[1].MEFGEP, 0u);

    table->Handle()->XiLire(n);
    const R avant = table->Article(n);
    EXPECT_TRUE(ModifierAdresseEleveGEP(QStringLiteral("rien"), 5, nullptr));
    EXPECT_EQ(std::memcmp(&avant, &table->Courant(), sizeof avant), 0);
    EXPECT_TRUE(ModifierAdresseEleveGEP(QStringLiteral("ligne 3"), 3, nullptr));
    EXPECT_EQ(table->Article(n).Adresse3.VersChaine(), QStringLiteral("ligne 3"));
    EXPECT_TRUE(ModifierNomEleveGEP(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), nullptr));
    EXPECT_EQ(table->Article(n).Nom.VersChaine(), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY"));
    // A name that another student has (case ignored, same first name and date) is refused.
    EXPECT_FALSE(ModifierNomEleveGEP(QStringLiteral("COURANT"), &r));
    EXPECT_EQ(CodeEtNum(r).first, 4);
}

TEST_F(EleveGEPTest, ModelOrdersRefuseMissingReferencesAndHomonyms) {
    const double date = Jour(2010, 10, 10);
    const std::uint32_t n = Creer(QStringLiteral("Henry"), QStringLiteral("Luc"), date);
    IResultat r;
    struct Cas {
        std::function<void(R&)> casser;
        std::int32_t code;
    };
    const Cas cas[] = {
        {[](R& a) { a.ResponsablesEleveGEP = 9; }, 92},
        {[](R& a) { a.DivisionGEP = 9; }, 89},
        {[](R& a) { a.Ville = 9; }, 64},
        {[](R& a) { a.Provenance = 9; }, 65},
        {[](R& a) { a.MotifSortie = 9; }, 66},
        {[](R& a) { a.PaysNaissance = 9; }, 71},
        {[](R& a) { a.VilleNaissance = 9; }, 64},
        {[](R& a) { a.Annees[1].MEFGEP = 9; }, 90},
        {[](R& a) { a.Annees[1].Regime = 0; }, 72},
        {[](R& a) { a.Annees[0].RegimeSortie = 9; }, 73},
        {[](R& a) { a.Annees[0].StatutEleve = 9; }, 67},
    };
    for (const Cas& c : cas) {
        R m = Modele(QStringLiteral("Neuf"), QStringLiteral("N"), date);
        c.casser(m);
        EXPECT_FALSE(CreerEleveGEPSurModele(m, &r));
        EXPECT_EQ(CodeEtNum(r).first, c.code);
    }
    R m = Modele(QStringLiteral("HENRY"), QStringLiteral("luc"), date);
    EXPECT_FALSE(CreerEleveGEPSurModele(m, &r));
    EXPECT_EQ(CodeEtNum(r), std::make_pair(39, std::int32_t(n)));
    m.Nom = QStringLiteral("Autre");
    TOrdreCreerEleveGEPSurModele verification(*table, m, ModeVerifier);
    EXPECT_EQ(verification.Executer(), nullptr);
    EXPECT_EQ(table->Nombre(), 1u);

    // A model that keeps the target's own names and date changes the target.
    table->Handle()->XiLire(n);
    R modele = table->Article(n);
    modele.Ident = 0;
    modele.Telephone = QStringLiteral("0600000000");
    EXPECT_TRUE(ModifierEleveGEPSurModele(modele, nullptr));
    EXPECT_EQ(table->Article(n).Telephone.VersChaine(), QStringLiteral("0600000000"));
    EXPECT_NE(table->Article(n).Ident, 0u);
}

TEST_F(EleveGEPTest, DeletionRunsDependantsAndKeepsTheStudentWhenOneFails) {
    const std::uint32_t n = Creer(QStringLiteral("Dep"));
    bool refuser = true;
    std::vector<std::uint32_t> vus;
    // A dependent module whose nested order is refused (a town that does not exist).
    TRegleDependants regle;
    regle.Nom = QStringLiteral("essai");
    regle.Collecter = [](const TSuppressionReferencee& s) { return std::vector<std::uint32_t>{s.Numero}; };
    regle.Traiter = [&](const TSuppressionReferencee& s, TArrayOfNumero&) -> IResultat {
        vus.push_back(s.Numero);
        if (!refuser) return {};
        return TOrdreModifierEleveGEP(*table, ModificationVilleEleveGEP(999), s.Mode).Executer();
    };
    EnregistrerRegleDependants(QStringLiteral("ELEVEGEP"), regle);
    IResultat r;
    table->Handle()->XiLire(n);
    EXPECT_FALSE(SupprimerEleveGEP(false, &r));
    EXPECT_EQ(CodeEtNum(r), std::make_pair(9, std::int32_t(n)));
    // The nested refusal is carried as the child of the deletion's result.
    ASSERT_TRUE(r);
    ASSERT_EQ(r->NombreResultats(), 1);
    EXPECT_EQ(CodeEtNum(r->Resultats()[0]).first, 11);
    EXPECT_EQ(r->Resultats()[0]->GetMessage(), QStringLiteral("Entité référencée inexistante"));
    EXPECT_TRUE(table->EleveGEPExiste(n));
    refuser = false;
    table->Handle()->XiLire(n);
    EXPECT_TRUE(SupprimerEleveGEP(false, &r));
    EXPECT_FALSE(table->EleveGEPExiste(n));
    EXPECT_EQ(vus, (std::vector<std::uint32_t>{n, n}));
}

TEST_F(EleveGEPTest, ArrayOrderKeepsTheStudentsItCouldNotChange) {
    const std::uint32_t a = Creer(QStringLiteral("Un"));
    const std::uint32_t b = Creer(QStringLiteral("Deux"));
    const std::uint32_t interne = regimes.Ajouter(QStringLiteral("Interne"));
    TArrayOfNumero numeros(false, false);
    numeros.Ajouter(a);
    numeros.Ajouter(77);
    numeros.Ajouter(b);
    IResultat r;
    EXPECT_FALSE(ModifierRegimeTableauElevesGEP(numeros, interne, 1, &r));
    EXPECT_EQ(CodeEtNum(r).first, 4);
    ASSERT_EQ(numeros.Nombre(), 1);
    EXPECT_EQ(numeros.Element(0), 77u);
    EXPECT_EQ(table->Article(a).Annees[1].Regime, interne);
    EXPECT_EQ(table->Article(b).Annees[1].Regime, interne);
    EXPECT_EQ(table->Article(b).Annees[0].Regime, regimeVide);

    EXPECT_TRUE(SupprimerTousLesElevesGEP(nullptr));
    EXPECT_EQ(table->Nombre(), 0u);
}

} // namespace cas_WinEleveGEPTest
