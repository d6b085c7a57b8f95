#include "model/ecole/WinProfesseur.h"

#include "BaseTablesRessourcesTest.h"

#include <gtest/gtest.h>

namespace cas_ProfesseurTextesTest {

class ProfesseurTextesTest : public ::testing::Test {
protected:
    BaseRessourcesTest base;
    TNetReferenceTest civilites{base, QStringLiteral("CIVILITE")};
    TNetReferenceTest disciplines{base, QStringLiteral("DISCIPLINE")};
    TNetReferenceTest statuts{base, QStringLiteral("STATUT")};
    TNetReferenceTest matieres{base, QStringLiteral("MATIERE")};
    TNetReferenceTest autres{base, QStringLiteral("ETABLISSEMENTVS")};
    TNetProfesseur profs{base, 3};
    std::uint32_t madame = 0, maths = 0, certifie = 0, algebre = 0, lycee = 0;
    std::vector<std::uint32_t> actualises;

    void SetUp() override {
        ReinitialiserServicesTablesRessources();
        civilites.Ajouter(QString());
        madame = civilites.Ajouter(QStringLiteral("Mme"));
        disciplines.Ajouter(QString());
        maths = disciplines.Ajouter(QStringLiteral("Mathématiques"));
        certifie = statuts.Ajouter(QStringLiteral("Certifié"));
        algebre = matieres.Ajouter(QStringLiteral("Algèbre"));
        lycee = autres.Ajouter(QStringLiteral("Lycée Nord"));
        TServicesTablesRessources& s = ServicesTablesRessources();
        s.LibelleReference = [](INetBaseTables& b, const QString& t, std::uint32_t n) {
            TNetXi* table = b.TableXi(t);
            if (table == nullptr) return QString();
            TArticleReferenceTest a{};
            return table->Handle()->XiLireDans(n, &a) ? a.Nom.VersChaine() : QString();
        };
        s.PlacesParJour = [](INetBaseTables&) -> std::uint32_t { return 20; };
        s.LibelleHoraireDePlace = [](INetBaseTables&, std::uint32_t p) {
            return QStringLiteral("%1h00").arg(8 + p / 2);
        };
        // The statistics engine: the discharge becomes 2 hours, recorded in the teacher's record.
        s.ActualiserRessource = [this](INetBaseTables&, int genre, std::uint32_t n) {
            EXPECT_EQ(genre, TProfesseur::GenreRessource);
            actualises.push_back(n);
            TArticleProfesseur a = profs.Article(n);
            a.Decharge = TypeDuree(2.0 / 24);
            a.DemiJourneesAbsence = 3;
            profs.Handle()->XiModifierNumero(n, &a);
        };
        base.Enregistrer(profs);
        profs.Initialiser();
        profs.CreerXi();
        profs.CreerArticlesParDefaut();
    }
    void TearDown() override { ReinitialiserServicesTablesRessources(); }

    std::uint32_t Creer(const QString& nom, const QString& prenom = QString(),
                        const std::function<void(TArticleProfesseur&)>& remplir = {}) {
        TArticleProfesseur a;
        profs.InitialiserArticleProfesseur(a);
        a.Nom = nom;
        a.Prenom = prenom;
        if (remplir) remplir(a);
        std::uint32_t n = 0;
        EXPECT_EQ(profs.CreerArticle(a, n), nullptr);
        return n;
    }
    std::uint32_t Courant() const { return profs.Handle()->XiNumeroCourant(); }
};

TEST_F(ProfesseurTextesTest, FieldTextsOfTheCurrentRecord) {
    const std::uint32_t p =
        Creer(QStringLiteral("Durand"), QStringLiteral("Anne"), [&](TArticleProfesseur& a) {
            a.AbreviationNom = QStringLiteral("DUR");
            a.Infos = QStringLiteral("salle 12");
            a.Email = QStringLiteral("a.durand@ecole.fr");
            a.NombreDOccurences = 2;
            a.Civilite = madame;
            a.Discipline = maths;
            a.NumeroIndividu = QStringLiteral("12345");
            a.TravailEnDemiJournee = true;
            a.QuotiteAnnuelle = TypeDuree(18.5 / 24);
            a.QuotiteService = TypeDuree(18.0 / 24);
            a.MaxHeuresParJour = 6;
            a.MaxHeuresMatin = 0;
            a.MaxHeuresApresMidi = 3;
            a.MaxHeuresServices = TypeDuree(1.0 / 24);
            a.MaxMatinsTravailles = 8;
            a.MaxApresMidisTravailles = 3;
            a.JoursLibresGarantis = 1;
            a.DemiJoursLibresGarantis = 2;
            a.DureeRestante = TypeDuree(0.5 / 24);
            a.Statut = certifie;
            a.RemplacantPotentiel = false;
            a.NombreHeuresP1 = 7;
            a.DateNaissance = 40000.0;
            a.LieuNaissance = QStringLiteral("Nantes");
            a.Diplome = QStringLiteral("CAPES");
            a.EtablissementVS = lycee;
            a.DureeComplementaireService = TypeDuree(1.5 / 24);
            a.Commentaire = QStringLiteral("remarque");
            a.NoteInspection = 14.256;
            a.NomInspecteur = QStringLiteral("Leroy");
            a.NumeroInsee = QStringLiteral("2800544109123");
            a.MatierePref = algebre;
            a.AccepteSMS = true;
            a.JoursEcourtesMatin = 2;
            a.HeuresEcourteesMatin = 4;
            a.JoursEcourtesApresMidi = 0;
            a.HeuresEcourteesApresMidi = 4;
        });
    ASSERT_TRUE(profs.Handle()->XiLire(p));
    const QString vrai = TexteBooleenTraduit(true);
    const QString faux = TexteBooleenTraduit(false);
    using F = QString (*)(TNetProfesseur&);
    const struct {
        const char* nom;
        F routine;
        QString attendu;
    } cas[] = {
        {"AbreviationNom", AbreviationNomProfesseurCourant, "DUR"},
        {"Infos", InfosProfesseurCourant, "salle 12"},
        {"Email", EmailProfesseurCourant, "a.durand@ecole.fr"},
        {"NombreDOccurences", NombreDOccurencesProfesseurCourantTexte, "2"},
        {"Civilite", CiviliteProfesseurCourant, "Mme"},
        {"Discipline", LibelleDisciplineProfesseurCourant, "Mathématiques"},
        {"NumeroIndividu", NumeroIndividuProfesseurCourant, "12345"},
        {"TravailEnDemiJournee", TravailEnDemiJourneeProfesseurCourant, vrai},
        {"QuotiteAnnuelle", QuotiteAnnuelleProfesseurCourant, "18h30"},
        {"QuotiteService", QuotiteServiceProfesseurCourant, "18h00"},
        {"ServiceHorsDecharge", ServiceHorsDechargeProfesseurCourant, "16h00"},
        {"MaxHeures", MaxHeuresProfesseurCourant, "6-*-3"},
        {"MaxHeuresServices", MaxHeuresServicesProfesseurCourant, "1h00"},
        {"MaxDemiJournees", MaxDemiJourneesProfesseurCourant, "*-3"},
        {"LibresGarantis", LibresGarantisProfesseurCourant, "1-2"},
        {"OccupationPonderee", OccupationPondereeProfesseurCourantTexte, "0h00"},
        {"AHE", AHEProfesseurCourantTexte, "0h00"},
        {"Decharge", DechargeProfesseurCourantTexte, "2h00"},
        {"DureeRestante", DureeRestanteProfesseurCourant, "0h30"},
        {"Statut", StatutProfesseurCourant, "Certifié"},
        {"RemplacantPotentiel", RemplacantPotentielProfesseurCourant, faux},
        {"NombreHeuresP1", NombreHeuresP1ProfesseurCourant, "7"},
        {"DemiJourneesAbsence", DemiJourneesAbsenceProfesseurCourantTexte, "3"},
        {"DateNaissance", DateNaissanceProfesseurCourant, "06/07/2009"},
        {"LieuNaissance", LieuNaissanceProfesseurCourant, "Nantes"},
        {"Diplome", DiplomeProfesseurCourant, "CAPES"},
        {"EtablissementVS", EtablissementVSProfesseurCourant, "Lycée Nord"},
        {"DureeComplementaireService", DureeComplementaireServiceProfesseurCourant, "1h30"},
        {"Commentaire", CommentaireProfesseurCourant, "remarque"},
        {"NoteInspection", NoteInspectionProfesseurCourant, "14.26"},
        {"NomInspecteur", NomInspecteurProfesseurCourant, "Leroy"},
        {"DateEntreeEchelon", DateEntreeEchelonProfesseurCourant, ""},
        {"NumeroInsee", NumeroInseeProfesseurCourant, "2800544109123"},
        {"MatierePref", MatierePrefProfesseurCourant, "Algèbre"},
        {"AccepteSMS", AccepteSMSProfesseurCourant, vrai},
        {"JoursEcourtes", JoursEcourtesProfesseurCourant, "2>=10h00-*"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(c.routine(profs), c.attendu) << c.nom;
        EXPECT_EQ(Courant(), p) << c.nom;
    }
    EXPECT_EQ(JoursEcourtesMatinProfesseurCourant(profs), QStringLiteral("2>=10h00"));
    EXPECT_EQ(LibelleProfesseurCourant(profs, 5), QStringLiteral("Mme Durand Anne"));
    EXPECT_TRUE(ProfesseurCourantMultiple(profs));
    EXPECT_FALSE(ProfesseurCourantNonDesigne(profs));
    EXPECT_FALSE(NomProfesseurCourantVide(profs));
}

TEST_F(ProfesseurTextesTest, TwinsReadARecordByNumberAndKeepThePosition) {
    const std::uint32_t a =
        Creer(QStringLiteral("Durand"), QStringLiteral("Anne"), [&](TArticleProfesseur& r) {
            r.Civilite = madame;
            r.Email = QStringLiteral("anne@ecole.fr");
            r.DateEntreeEchelon = 40001.0;
            r.MaxMatinsTravailles = 4;
            r.MaxApresMidisTravailles = 8;
        });
    const std::uint32_t b = Creer(QStringLiteral("Bernard"));
    ASSERT_TRUE(profs.Handle()->XiLire(b));
    using F = QString (*)(TNetProfesseur&, std::uint32_t);
    const struct {
        const char* nom;
        F routine;
        QString attendu;
    } cas[] = {
        {"Nom", NomDeProfesseur, "Durand"},
        {"Prenom", PrenomDeProfesseur, "Anne"},
        {"Email", EmailDeProfesseur, "anne@ecole.fr"},
        {"Civilite", CiviliteDeProfesseur, "Mme"},
        {"MaxDemiJournees", MaxDemiJourneesDeProfesseur, "4-*"},
        {"DateEntreeEchelon", DateEntreeEchelonDeProfesseur, "07/07/2009"},
        {"Decharge", DechargeDeProfesseurTexte, "2h00"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(c.routine(profs, a), c.attendu) << c.nom;
        EXPECT_EQ(c.routine(profs, 999), QString()) << c.nom;
        EXPECT_EQ(Courant(), b) << c.nom;
    }
    // The statistics engine was asked for the teacher read, never for a missing one.
    EXPECT_EQ(actualises, std::vector<std::uint32_t>{a});
}

TEST_F(ProfesseurTextesTest, ServiceLeftToAssignIsTheUpToDatePositiveRemainder) {
    const std::uint32_t p = Creer(QStringLiteral("Durand"), QString(), [](TArticleProfesseur& a) {
        a.QuotiteService = TypeDuree(18.0 / 24);
        a.QuotiteServiceRendu = TypeDuree(1.0 / 24);
        a.AHE = TypeDuree(1.0 / 24);
    });
    const std::uint32_t q = Creer(QStringLiteral("Petit"), QString(), [](TArticleProfesseur& a) {
        a.QuotiteService = TypeDuree(1.0 / 24); // below the 2-hour discharge
        a.QuotiteServiceRendu = TypeDuree(0.5 / 24);
    });
    EXPECT_NEAR(ServiceAAffecter(profs, p).Valeur, 14.0 / 24, 1e-9);
    EXPECT_EQ(ServiceAAffecter(profs, q).Valeur, 0.0);
    EXPECT_EQ(ServiceAAffecter(profs, 999).Valeur, 0.0);
    ASSERT_TRUE(profs.Handle()->XiLire(q));
    EXPECT_EQ(ServiceHorsDechargeProfesseurCourant(profs), QString());
    EXPECT_EQ(QuotiteServiceRenduTexte(profs, q), QStringLiteral("0h30"));
    EXPECT_EQ(QuotiteServiceRenduTexte(profs, 999), QString());
}

TEST_F(ProfesseurTextesTest, InspectionMarkHasTwoDecimalsAndSixSignificantDigits) {
    const struct {
        double note;
        const char* texte;
    } cas[] = {{0.0, "0.00"}, {14.256, "14.26"}, {9.5, "9.50"}, {12345.678, "12345.70"}, {-3.004, "-3.00"}};
    const std::uint32_t p = Creer(QStringLiteral("Durand"));
    for (const auto& c : cas) {
        TArticleProfesseur a = profs.Article(p);
        a.NoteInspection = c.note;
        ASSERT_EQ(profs.ModifierArticle(p, a), nullptr);
        ASSERT_TRUE(profs.Handle()->XiLire(p));
        EXPECT_EQ(NoteInspectionProfesseurCourant(profs), QString::fromLatin1(c.texte)) << c.note;
    }
}

TEST_F(ProfesseurTextesTest, WalksSelectInCreationOrderAndKeepThePosition) {
    const auto deMaths = [&](TArticleProfesseur& a) { a.Discipline = maths; };
    const std::uint32_t z = Creer(QStringLiteral("Zola"), QString(), deMaths);
    const std::uint32_t m = Creer(QStringLiteral("Martin"));
    const std::uint32_t a = Creer(QStringLiteral("Arnaud"), QString(), deMaths);
    ASSERT_TRUE(profs.Handle()->XiLire(m));

    std::vector<std::uint32_t> vus;
    const auto noter = [&](std::uint32_t n) {
        EXPECT_EQ(Courant(), n);
        vus.push_back(n);
        return false;
    };
    EXPECT_FALSE(ParcourirProfesseursDeDiscipline(profs, maths, noter));
    EXPECT_EQ(vus, (std::vector<std::uint32_t>{z, a}));
    EXPECT_EQ(Courant(), m);

    std::vector<std::uint32_t> tableau{42};
    EXPECT_EQ(TableauProfesseursDeDiscipline(profs, tableau, maths), 2u);
    EXPECT_EQ(tableau, (std::vector<std::uint32_t>{z, a}));

    // The twin takes the current discipline.
    vus.clear();
    ASSERT_TRUE(disciplines.Handle()->XiLire(maths));
    EXPECT_FALSE(ParcourirProfesseursDeLaDisciplineCourante(profs, noter));
    EXPECT_EQ(vus, (std::vector<std::uint32_t>{z, a}));

    // A true answer stops the walk.
    int appels = 0;
    EXPECT_TRUE(
        ParcourirProfesseursDeDiscipline(profs, maths, [&](std::uint32_t) { return ++appels, true; }));
    EXPECT_EQ(appels, 1);
    EXPECT_EQ(Courant(), m);

    // Labels sorted by the name index.
    EXPECT_EQ(LibellesDeProfesseurs(profs, {z, m, a}, 0, 2), QStringLiteral("Arnaud, Martin, Zola"));
}

TEST_F(ProfesseurTextesTest, ListWalkGoesFromTheLastAndEndsOnAFalseAnswer) {
    const std::uint32_t a = Creer(QStringLiteral("A"));
    const std::uint32_t b = Creer(QStringLiteral("B"));
    const std::uint32_t c = Creer(QStringLiteral("C"));
    ASSERT_TRUE(profs.Handle()->XiLire(b));
    std::vector<std::uint32_t> vus;
    // 999 does not exist and is skipped.
    EXPECT_TRUE(ParcourirListeDeProfesseurs(profs, {a, b, 999, c}, [&](std::uint32_t n) {
        vus.push_back(n);
        return n != b;
    }));
    EXPECT_EQ(vus, (std::vector<std::uint32_t>{c, b}));
    EXPECT_EQ(Courant(), b);
    EXPECT_FALSE(ParcourirListeDeProfesseurs(profs, {a}, [](std::uint32_t) { return false; }));
    EXPECT_TRUE(ParcourirListeDeProfesseurs(profs, {}, [](std::uint32_t) { return false; }));
}

} // namespace cas_ProfesseurTextesTest
