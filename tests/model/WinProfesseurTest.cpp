#include "model/ecole/WinProfesseur.h"

#include "BaseTablesRessourcesTest.h"

#include <cstring>
#include <gtest/gtest.h>

namespace cas_WinProfesseurTest {

class ProfesseurTest : public ::testing::Test {
protected:
    BaseRessourcesTest base;
    TNetReferenceTest civilites{base, QStringLiteral("CIVILITE")};
    TNetReferenceTest disciplines{base, QStringLiteral("DISCIPLINE")};
    TNetReferenceTest statuts{base, QStringLiteral("STATUT")};
    TNetReferenceTest matieres{base, QStringLiteral("MATIERE")};
    TNetReferenceTest etablissementsVS{base, QStringLiteral("ETABLISSEMENTVS")};
    TNetProfesseur profs{base, 2};
    std::map<QString, std::uint32_t> defauts;
    std::uint32_t statutTitulaire = 0;
    std::vector<std::tuple<std::uint32_t, std::uint32_t, QString>> liens;
    bool lienRefuse = false;

    void SetUp() override {
        ReinitialiserServicesTablesRessources();
        defauts[QStringLiteral("CIVILITE")] = civilites.Ajouter(QString());
        defauts[QStringLiteral("DISCIPLINE")] = disciplines.Ajouter(QString());
        defauts[QStringLiteral("STATUT")] = statuts.Ajouter(QStringLiteral("Contractuel"));
        statutTitulaire = statuts.Ajouter(QStringLiteral("Titulaire"));
        defauts[QStringLiteral("MATIERE")] = matieres.Ajouter(QString());
        TServicesTablesRessources& s = ServicesTablesRessources();
        s.NumeroParDefaut = [this](INetBaseTables&, const QString& t) { return defauts[t]; };
        s.NumeroStatutDeGenre = [this](INetBaseTables&, std::uint8_t g) {
            return g == 1 ? statutTitulaire : defauts[QStringLiteral("STATUT")];
        };
        s.PlacesParSequence = [](INetBaseTables&) -> std::uint32_t { return 2; };
        s.JoursDemiPension = [](INetBaseTables&) -> std::uint8_t { return 0x0F; };
        s.QuotiteServiceParDefaut = [](INetBaseTables&) { return TypeDuree(18.0 / 24); };
        s.CreerRelationProfesseurGEP = [this](INetBaseTables&, std::uint32_t p, std::uint32_t g,
                                              const QString& individu) -> IResultat {
            liens.emplace_back(p, g, individu);
            return lienRefuse ? std::make_shared<TErreur>(QStringLiteral("refus")) : nullptr;
        };
        base.Enregistrer(profs);
        profs.Initialiser();
        profs.CreerXi();
        profs.CreerArticlesParDefaut();
    }
    void TearDown() override { ReinitialiserServicesTablesRessources(); }

    std::uint32_t Creer(const QString& nom, const QString& prenom,
                        const std::function<void(TArticleProfesseur&)>& modifier = {}) {
        TArticleProfesseur a;
        profs.InitialiserArticleProfesseur(a);
        a.Nom = nom;
        a.Prenom = prenom;
        if (modifier) modifier(a);
        std::uint32_t n = 0;
        EXPECT_EQ(profs.CreerArticle(a, n), nullptr) << nom.toStdString();
        return n;
    }
    QString Verifier() {
        TOptionsVerification o(OV_Globale, OptionsVerificationParDefaut);
        const IResultat r = profs.VerifierDonnee(&o);
        return r ? r->GetMessage() : QString();
    }
};

TEST_F(ProfesseurTest, DefaultRecordsAreCreatedOnce) {
    EXPECT_EQ(profs.Nombre(), 2u);
    const std::uint32_t defaut = profs.NumeroDeProfesseurParDefaut();
    const std::uint32_t nonDesigne = profs.NumeroDeProfesseurNonDesigne();
    ASSERT_NE(defaut, 0u);
    ASSERT_NE(nonDesigne, 0u);
    EXPECT_TRUE(TProfesseur::EstSansNom(profs, defaut));
    EXPECT_EQ(TProfesseur::NombreDOccurences(profs, nonDesigne), 30000u);
    EXPECT_EQ(TProfesseur::NombreDOccurences(profs, defaut), 1u);
    EXPECT_EQ(TProfesseur::NombreDOccurences(profs, 99), 0u);
    const TArticleProfesseur a = profs.Article(defaut);
    EXPECT_EQ(a.Statut, defauts[QStringLiteral("STATUT")]);
    EXPECT_EQ(a.MatierePref, defauts[QStringLiteral("MATIERE")]);
    EXPECT_EQ(a.QuotiteService, TypeDuree(18.0 / 24));
    EXPECT_EQ(a.MaxHeuresServices, TypeDuree(1.0 / 24));
    EXPECT_EQ(a.MaxMatinsTravailles, 8u);
    EXPECT_EQ(a.HeuresEcourteesApresMidi, 2u);
    EXPECT_EQ(a.JoursConcernesDemiPension, 0x0F);
    profs.CreerArticlesParDefaut();
    EXPECT_EQ(profs.Nombre(), 2u);
    EXPECT_EQ(HandlesProfesseur[2], &profs);
}

TEST_F(ProfesseurTest, RecordsGoThroughTheFileImageByteIdentically) {
    const std::uint32_t vs = etablissementsVS.Ajouter(QStringLiteral("Lycée"));
    const std::uint32_t maths = matieres.Ajouter(QStringLiteral("Maths"));
    const std::uint32_t n =
        Creer(QStringLiteral("Dupré"), QStringLiteral("Anaïs"), [&](TArticleProfesseur& a) {
            a.AbreviationNom = QStringLiteral("DUP");
            a.Email = QStringLiteral("anais@example.org");
            a.NumeroIndividu = QStringLiteral("12345");
            a.TravailEnDemiJournee = true;
            a.QuotiteAnnuelle = TypeDuree(30.5);
            a.QuotiteServiceRendu = TypeDuree(0.125);
            a.MaxHeuresParJour = 12;
            a.DureeRestante = TypeDuree(3.0); // memory only
            a.EstExtrait = true;              // memory only
            a.DemiJourneesAbsence = 4;        // memory only
            a.Statut = statutTitulaire;
            a.RemplacantPotentiel = true;
            a.DateNaissance = 30000;
            a.EtablissementVS = vs;
            a.Commentaire = QString(300, QLatin1Char('c'));
            a.NumeroInsee = QStringLiteral("1234567890123");
            a.NoteInspection = 15.5;
            a.NomInspecteur = QStringLiteral("Inspecteur");
            a.MatierePref = maths;
            a.AccepteSMS = true;
            a.JoursConcernesDemiPension = 0x03;
        });
    const std::uint32_t sansMatiere =
        Creer(QStringLiteral("Zola"), QString(), [](TArticleProfesseur& a) { a.MatierePref = 0; });

    TImageBase image(base);
    for (TNetXi* t : std::initializer_list<TNetXi*>{&civilites, &disciplines, &statuts, &matieres,
                                                    &etablissementsVS, &profs})
        image.AjouterDonnee(*t);
    const QByteArray octets = EcrireImageTest(image);

    TBinaryFormatter f;
    profs.Ecrire(f);
    const QByteArray section = static_cast<QBuffer*>(f.GetFlux())->data();
    ASSERT_EQ(section.size(), 8 + 4 * 1324);
    const QByteArray r = section.mid(8 + 2 * 1324, 1324);
    EXPECT_EQ(LireU32Test(r, 0), profs.IdentDeProfesseur(n));
    EXPECT_EQ(qFromLittleEndian<std::uint16_t>(r.constData() + 4), 5);
    EXPECT_EQ(r[350], 1);
    EXPECT_EQ(qFromLittleEndian<double>(r.constData() + 351), 30.5);
    EXPECT_EQ(qFromLittleEndian<double>(r.constData() + 367), 0.125);
    EXPECT_EQ(LireU32Test(r, 411), 2u); // the status's ident
    EXPECT_EQ(r[415], 1);
    EXPECT_EQ(LireU32Test(r, 612), 1u);
    EXPECT_EQ(qFromLittleEndian<std::uint16_t>(r.constData() + 624), 255); // cut to its size
    EXPECT_EQ(LireU32Test(r, 1302), 2u);
    EXPECT_EQ(std::uint8_t(r[1323]), 0x03);
    // No subject is written as the blank subject's ident.
    EXPECT_EQ(LireU32Test(section.mid(8 + 3 * 1324, 1324), 1302), 1u);

    BaseRessourcesTest autre;
    autre.etats.insert(EtatBaseLecture);
    TNetReferenceTest c2(autre, QStringLiteral("CIVILITE")), d2(autre, QStringLiteral("DISCIPLINE")),
        s2(autre, QStringLiteral("STATUT")), m2(autre, QStringLiteral("MATIERE")),
        e2(autre, QStringLiteral("ETABLISSEMENTVS"));
    TNetProfesseur profs2(autre);
    TImageBase image2(autre);
    for (TNetXi* t : std::initializer_list<TNetXi*>{&c2, &d2, &s2, &m2, &e2, &profs2}) {
        autre.Enregistrer(*t);
        t->Initialiser();
        t->CreerXi();
        image2.AjouterDonnee(*t);
    }
    const IResultat lecture = LireImageBase(octets, image2, QStringLiteral("test"));
    EXPECT_EQ(lecture, nullptr) << (lecture ? lecture->GetMessage().toStdString() : std::string());
    ASSERT_EQ(profs2.Nombre(), 4u);
    TArticleProfesseur attendu = profs.Article(n);
    attendu.DureeRestante = TypeDuree(0.0);
    attendu.EstExtrait = false;
    attendu.DemiJourneesAbsence = 0;
    attendu.Commentaire = QString(255, QLatin1Char('c'));
    const TArticleProfesseur lu =
        profs2.Article(profs2.NumeroDeProfesseurParIdent(profs.IdentDeProfesseur(n)));
    EXPECT_EQ(std::memcmp(&lu, &attendu, sizeof lu), 0);
    EXPECT_EQ(
        profs2.Article(profs2.NumeroDeProfesseurParIdent(profs.IdentDeProfesseur(sansMatiere))).MatierePref,
        defauts[QStringLiteral("MATIERE")]);
    EXPECT_EQ(EcrireImageTest(image2), octets);
}

// The blank subject a teacher without a subject is written with is found once per section, and again
// for the next section or a single record: a change of blank subject between two saves is seen.
TEST_F(ProfesseurTest, TeacherWithoutSubjectTakesTheBlankSubjectOfEachSave) {
    const std::uint32_t sansMatiere =
        Creer(QStringLiteral("Zola"), QString(), [](TArticleProfesseur& a) { a.MatierePref = 0; });
    const std::uint32_t aussi =
        Creer(QStringLiteral("Hugo"), QString(), [](TArticleProfesseur& a) { a.MatierePref = 0; });
    const auto section = [&] {
        TBinaryFormatter f;
        profs.Ecrire(f);
        return static_cast<QBuffer*>(f.GetFlux())->data();
    };
    const auto matiereEcrite = [](const QByteArray& s, int rang) {
        return LireU32Test(s.mid(8 + rang * 1324, 1324), 1302);
    };
    const auto identMatiere = [&](std::uint32_t numero) {
        std::uint32_t ident = 0;
        matieres.IdentDeNumero(numero, ident);
        return ident;
    };
    ASSERT_EQ(profs.Nombre(), 4u);
    const QByteArray avant = section();
    const std::uint32_t identAvant = identMatiere(defauts[QStringLiteral("MATIERE")]);
    EXPECT_EQ(matiereEcrite(avant, 2), identAvant);
    EXPECT_EQ(matiereEcrite(avant, 3), identAvant);

    defauts[QStringLiteral("MATIERE")] = matieres.Ajouter(QStringLiteral("Autre vide"));
    const std::uint32_t identApres = identMatiere(defauts[QStringLiteral("MATIERE")]);
    ASSERT_NE(identApres, identAvant);
    const QByteArray apres = section();
    EXPECT_EQ(matiereEcrite(apres, 2), identApres);
    EXPECT_EQ(matiereEcrite(apres, 3), identApres);
    EXPECT_EQ(LireU32Test(profs.ArticleSerialise(sansMatiere, EGenreModification::Modification).Octets, 1302),
              identApres);

    // A base without a blank subject writes none.
    defauts[QStringLiteral("MATIERE")] = 0;
    EXPECT_EQ(matiereEcrite(section(), 3), 0u);
    EXPECT_EQ(LireU32Test(profs.ArticleSerialise(aussi, EGenreModification::Modification).Octets, 1302), 0u);
}

TEST_F(ProfesseurTest, LayoutIsChosenByVersion) {
    const struct {
        TypeVersion version;
        std::uint32_t taille;
    } cas[] = {{VersionTest(10, 9), 232},        {VersionTest(11), 640},
               {VersionTest(12, 1), 648},        {VersionTest(13, 0, 4, 9), 680},
               {VersionTest(13, 0, 5, 0), 744},  {VersionTest(14, 0, 98, 0), 752},
               {VersionTest(14, 0, 99, 0), 1324}};
    for (const auto& c : cas) {
        TNetProfesseur t(base);
        t.AffecterVersionLue(c.version);
        EXPECT_EQ(t.TailleArticle(), c.taille) << c.version.N1 << "." << c.version.N3;
    }
}

// The ANSI head shared by the older layouts.
QByteArray TeteAncienne(int taille, std::uint32_t ident, const QByteArray& nom, const QByteArray& prenom) {
    QByteArray r(taille, '\0');
    EcrireU32Test(r, 0, ident);
    EcrireAnsiTest(r, 4, nom);
    EcrireAnsiTest(r, 35, prenom);
    EcrireAnsiTest(r, 52, "AB");
    EcrireU32Test(r, 160, 2);
    EcrireU32Test(r, 164, 1); // civility ident
    EcrireU32Test(r, 168, 1); // discipline ident
    return r;
}

TEST_F(ProfesseurTest, Version10RecordsAreConverted) {
    QByteArray r = TeteAncienne(232, 40, "Lef\xE8vre", "Jo");
    EcrireU32Test(r, 172, 77); // pre-term teacher
    EcrireAnsiTest(r, 176, "IND9");
    r[187] = 1;
    EcrireU32Test(r, 188, 3600); // 36 hours in hundredths
    EcrireU32Test(r, 192, 1850); // 18.5 hours
    EcrireU32Test(r, 196, 8);
    EcrireU32Test(r, 208, 150); // 1.5 hours
    EcrireU32Test(r, 212, 5);
    EcrireU32Test(r, 224, 2);
    r[228] = 1; // the status whose byte is 1
    r[229] = 1;
    QByteArray s = TeteAncienne(232, 41, "Durand", "");
    s[228] = 0;

    int avantChargement = 0;
    ServicesTablesRessources().CreerStatutsParDefaut = [&](INetBaseTables&) { ++avantChargement; };
    TNetProfesseur t(base);
    t.Initialiser();
    t.CreerXi();
    t.AffecterVersionLue(VersionTest(10));
    LireSectionTest(t, SectionTest(41, {r, s}));
    EXPECT_EQ(avantChargement, 1);
    const TArticleProfesseur a = t.Article(t.NumeroDeProfesseurParIdent(40));
    EXPECT_EQ(a.Nom.VersChaine(), QStringLiteral("Lefèvre"));
    EXPECT_EQ(a.NumeroIndividu.VersChaine(), QStringLiteral("IND9"));
    EXPECT_TRUE(a.TravailEnDemiJournee);
    EXPECT_EQ(a.QuotiteAnnuelle, TypeDuree(36.0 / 24));
    EXPECT_EQ(a.QuotiteService, TypeDuree(18.5 / 24));
    EXPECT_EQ(a.MaxHeuresServices, TypeDuree(1.5 / 24));
    EXPECT_EQ(a.MaxHeuresParJour, 8u);
    EXPECT_EQ(a.MaxMatinsTravailles, 5u);
    EXPECT_EQ(a.DemiJoursLibresGarantis, 2u);
    EXPECT_EQ(a.Statut, statutTitulaire);
    EXPECT_TRUE(a.RemplacantPotentiel);
    EXPECT_EQ(a.MatierePref, 1u);
    EXPECT_FALSE(a.AccepteSMS);
    EXPECT_EQ(a.JoursConcernesDemiPension, 0x0F);
    EXPECT_EQ(a.HeuresEcourteesMatin, 2u);
    EXPECT_EQ(a.JoursEcourtesMatin, 0u);
    EXPECT_EQ(t.Article(t.NumeroDeProfesseurParIdent(41)).Statut, defauts[QStringLiteral("STATUT")]);
    // The pre-term link of the first teacher only (the second names none).
    ASSERT_EQ(liens.size(), 1u);
    EXPECT_EQ(std::get<0>(liens[0]), t.NumeroDeProfesseurParIdent(40));
    EXPECT_EQ(std::get<1>(liens[0]), 77u);
    EXPECT_EQ(std::get<2>(liens[0]), QStringLiteral("IND9"));

    // A link that cannot be made is reported with the reader's message.
    lienRefuse = true;
    TNetProfesseur u(base);
    u.Initialiser();
    u.CreerXi();
    u.AffecterVersionLue(VersionTest(10));
    try {
        LireSectionTest(u, SectionTest(41, {r}));
        ADD_FAILURE() << "no report";
    } catch (const ExceptionZef& e) {
        EXPECT_TRUE(u.DernierBilan().Signales.size() == 1 &&
                    u.DernierBilan().Signales[0].Detail.contains(
                        QStringLiteral("Pb dans TNetProfesseurAvant1100.FaireApresChargementArticle")))
            << e.message().toStdString();
    }
}

TEST_F(ProfesseurTest, MinuteLayoutsAndLaterOlderLayouts) {
    // 648 bytes (version 12): durations in minutes, the inspection mark as an integer.
    QByteArray r = TeteAncienne(648, 5, "Petit", "Luc");
    EcrireU32Test(r, 184, 600);  // 10 hours
    EcrireU32Test(r, 188, 1080); // 18 hours
    EcrireU32Test(r, 204, 90);
    EcrireU32Test(r, 224, 2); // status ident
    EcrireU32Test(r, 344, 45);
    EcrireAnsiTest(r, 604, "123456789012345");
    EcrireU32Test(r, 632, 14);
    EcrireU32Test(r, 636, 999); // no such subject
    r[640] = 1;
    TNetProfesseur t(base);
    t.Initialiser();
    t.CreerXi();
    t.AffecterVersionLue(VersionTest(12));
    LireSectionTest(t, SectionTest(5, {r}));
    TArticleProfesseur a = t.Article(t.NumeroDeProfesseurParIdent(5));
    EXPECT_EQ(a.QuotiteAnnuelle, TypeDuree(10.0 / 24));
    EXPECT_EQ(a.QuotiteService, TypeDuree(18.0 / 24));
    EXPECT_EQ(a.MaxHeuresServices, TypeDuree(1.5 / 24));
    EXPECT_EQ(a.DureeComplementaireService, TypeDuree(0.75 / 24));
    EXPECT_EQ(a.Statut, statutTitulaire);
    EXPECT_EQ(a.NumeroInsee.VersChaine(), QStringLiteral("1234567890123"));
    EXPECT_EQ(a.NoteInspection, 14.0);
    EXPECT_EQ(a.MatierePref, defauts[QStringLiteral("MATIERE")]);
    EXPECT_TRUE(a.AccepteSMS);
    EXPECT_EQ(a.HeuresEcourteesMatin, 2u);
    EXPECT_EQ(a.JoursConcernesDemiPension, 0x0F);

    // 752 bytes (14.0.98): doubles, the inspector, the half-board days of the record.
    QByteArray s = TeteAncienne(752, 6, "Grand", "Eva");
    qToLittleEndian(12.5 / 24, s.data() + 192);
    EcrireU32Test(s, 240, 1);
    qToLittleEndian(11.25, s.data() + 648);
    EcrireAnsiTest(s, 656, "M. Roy");
    EcrireU32Test(s, 728, 2);
    EcrireU32Test(s, 732, 3);
    s[744] = 0x21;
    TNetProfesseur u(base);
    u.Initialiser();
    u.CreerXi();
    u.AffecterVersionLue(VersionTest(14, 0, 98));
    LireSectionTest(u, SectionTest(6, {s}));
    a = u.Article(u.NumeroDeProfesseurParIdent(6));
    EXPECT_EQ(a.QuotiteService, TypeDuree(12.5 / 24));
    EXPECT_EQ(a.NoteInspection, 11.25);
    EXPECT_EQ(a.NomInspecteur.VersChaine(), QStringLiteral("M. Roy"));
    EXPECT_EQ(a.JoursEcourtesMatin, 2u);
    EXPECT_EQ(a.HeuresEcourteesMatin, 3u);
    EXPECT_EQ(a.JoursConcernesDemiPension, 0x21);
}

TEST_F(ProfesseurTest, NamePairsAreUniqueIgnoringCase) {
    const std::uint32_t n = Creer(QStringLiteral("Martin"), QStringLiteral("Paul"));
    TArticleProfesseur a;
    profs.InitialiserArticleProfesseur(a);
    a.Nom = QStringLiteral("MARTIN");
    a.Prenom = QStringLiteral("paul");
    std::uint32_t m = 0;
    EXPECT_NE(profs.CreerArticle(a, m), nullptr);
    EXPECT_TRUE(profs.ChercherProfesseurParNomPrenom(a.Nom, a.Prenom));
    EXPECT_EQ(profs.Handle()->XiNumeroCourant(), n);
    std::uint32_t trouve = 0;
    EXPECT_FALSE(TProfesseur::ChercherParNomPrenom(profs, a.Nom, a.Prenom, trouve));
    EXPECT_TRUE(TProfesseur::ChercherParNomPrenom(profs, TypeChaineCourte30(QStringLiteral("Martin")),
                                                  TypeChaineCourte16(QStringLiteral("Paul")), trouve));
    EXPECT_EQ(trouve, n);
}

TEST_F(ProfesseurTest, TrimVerifierRenamesWithTheFirstFreeSuffix) {
    Creer(QStringLiteral("Martin"), QStringLiteral("Paul"));
    Creer(QStringLiteral("Martin_1"), QStringLiteral("Paul_1"));
    const std::uint32_t n = Creer(QStringLiteral(" Martin"), QStringLiteral("Paul"));
    const std::uint32_t seul = Creer(QStringLiteral("Roy "), QStringLiteral("Ana"));
    EXPECT_EQ(Verifier(),
              QStringLiteral("Le prof courant existe déjà sans espaces Professeur : N°%1;\r\n"
                             "Correction Nom et prenom pour  Professeur : N°%1;\r\n"
                             "Le nom ou prenom du prof contient des espaces Professeur : N°%2;\r\n"
                             "Correction Nom et prenom pour  Professeur : N°%2;")
                  .arg(n)
                  .arg(seul));
    EXPECT_EQ(profs.Article(n).Nom.VersChaine(), QStringLiteral("Martin_2"));
    EXPECT_EQ(profs.Article(n).Prenom.VersChaine(), QStringLiteral("Paul_2"));
    EXPECT_EQ(profs.Article(seul).Nom.VersChaine(), QStringLiteral("Roy"));
}

TEST_F(ProfesseurTest, ReferenceVerifiersRepairThenDelete) {
    const std::uint32_t civ = civilites.Ajouter(QStringLiteral("M."));
    const std::uint32_t n = Creer(QStringLiteral("Blanc"), QStringLiteral("Léo"),
                                  [&](TArticleProfesseur& a) { a.Civilite = civ; });
    ASSERT_EQ(civilites.SupprimerArticle(civ), nullptr);
    EXPECT_EQ(Verifier(), QStringLiteral("NumeroCivilite incorrect pour le Professeur Professeur : N°%1;\r\n"
                                         "Correction NumeroCivilite pour le Professeur Professeur : N°%1;")
                              .arg(n));
    EXPECT_EQ(profs.Article(n).Civilite, defauts[QStringLiteral("CIVILITE")]);

    // No blank subject to fall back on: the teacher is deleted.
    const std::uint32_t vide = defauts[QStringLiteral("MATIERE")];
    defauts[QStringLiteral("MATIERE")] = 0;
    ASSERT_EQ(matieres.SupprimerArticle(vide), nullptr);
    const QString rapport = Verifier();
    EXPECT_TRUE(rapport.contains(
        QStringLiteral("NumeroMatierePref incorrect pour le Professeur Professeur : N°%1;\r\n"
                       "Correction NumeroMatierePref pour le Professeur Professeur : N°%1;\r\n"
                       "NumeroMatierePref incorrect pour le Professeur Professeur : N°%1;\r\n"
                       "Suppression du ProfesseurProfesseur : N°%1;")
            .arg(n)))
        << rapport.toStdString();
    EXPECT_FALSE(profs.ProfesseurExiste(n));
}

TEST_F(ProfesseurTest, DumpTexts) {
    const std::uint32_t n = Creer(QStringLiteral("Noir"), QStringLiteral("Zoé"), [](TArticleProfesseur& a) {
        a.MaxMatinsTravailles = 7;
        a.MaxHeuresParJour = 0;
        a.NoteInspection = 12.345;
        a.DateNaissance = 36526; // 01/01/2000
    });
    EXPECT_EQ(
        profs.DumpProfesseur(n,
                             ChampDump(0) | ChampDump(2) | ChampDump(3) | ChampDump(14) | ChampDump(18) |
                                 ChampDump(19) | ChampDump(31) | ChampDump(38) | ChampDump(41),
                             QStringLiteral("sfx"), 0, false, false),
        QStringLiteral("Professeur : N°%1; Nom = 'Noir'; Prénom = 'Zoé'; MaxHeuresParJour = *; "
                       "MaxMatinsTravailles = 7; MaxApresMidisTravailles = *; DateNaissance = 01/01/2000; "
                       "Note inspection = 12.35; Matiere = %2; sfx")
            .arg(n)
            .arg(defauts[QStringLiteral("MATIERE")]));
    EXPECT_EQ(profs.DumpProfesseur(n, ChampDump(41), {}, 0, true, false),
              QStringLiteral("Professeur : Matiere = 1;")); // the blank subject's ident
    EXPECT_EQ(profs.DumpProfesseur(99, ChampDump(0), {}, 4, false, false),
              QStringLiteral("    Professeur N°99 inconnu"));
}

TEST_F(ProfesseurTest, DateShiftKeepsTheDayOrTheWeekday) {
    const QDate origine(1899, 12, 30);
    const std::uint32_t n = Creer(QStringLiteral("Vert"), QString(), [&](TArticleProfesseur& a) {
        a.DateNaissance = origine.daysTo(QDate(2012, 2, 29));
        a.DateEntreeEchelon = origine.daysTo(QDate(2012, 9, 3)); // a Monday
    });
    ASSERT_TRUE(profs.Handle()->XiLire(n));
    ASSERT_EQ(profs.DecalerDatesArticleCourant(1), nullptr);
    const TArticleProfesseur a = profs.Article(n);
    EXPECT_EQ(origine.addDays(qint64(a.DateNaissance)), QDate(2013, 2, 28));
    const QDate echelon = origine.addDays(qint64(a.DateEntreeEchelon));
    EXPECT_EQ(echelon, QDate(2013, 9, 2));
    EXPECT_EQ(echelon.dayOfWeek(), Qt::Monday);
}

} // namespace cas_WinProfesseurTest
