#include "model/ecole/WinClasse.h"

#include "BaseTablesRessourcesTest.h"

#include <cstring>
#include <gtest/gtest.h>

namespace cas_WinClasseTest {

class ClasseTest : public ::testing::Test {
protected:
    BaseRessourcesTest base;
    TNetReferenceTest calendriers{base, QStringLiteral("CALENDRIER")};
    TNetReferenceTest etablissements{base, QStringLiteral("ETABLISSEMENT")};
    TNetReferenceTest niveaux{base, QStringLiteral("NIVEAU")};
    TNetReferenceTest divisions{base, QStringLiteral("DIVISIONGEP")};
    TNetReferenceTest civilites{base, QStringLiteral("CIVILITE")};
    TNetReferenceTest disciplines{base, QStringLiteral("DISCIPLINE")};
    TNetReferenceTest statuts{base, QStringLiteral("STATUT")};
    TNetProfesseur profs{base};
    TNetClasse classes{base, 1};
    std::uint32_t etablissementDefaut = 0;
    std::uint32_t college = 0;

    void SetUp() override {
        ReinitialiserServicesTablesRessources();
        college = etablissements.Ajouter(QStringLiteral("Collège"));
        etablissementDefaut = college;
        TServicesTablesRessources& s = ServicesTablesRessources();
        civilites.Ajouter(QString());
        disciplines.Ajouter(QString());
        statuts.Ajouter(QString());
        s.NumeroParDefaut = [this](INetBaseTables&, const QString& t) -> std::uint32_t {
            if (t == QStringLiteral("ETABLISSEMENT")) return etablissementDefaut;
            return t == QStringLiteral("MATIERE") ? 0 : 1;
        };
        s.PlacesParSequence = [](INetBaseTables&) -> std::uint32_t { return 2; };
        s.PlacesParJour = [](INetBaseTables&) -> std::uint32_t { return 20; };
        s.JoursDemiPension = [](INetBaseTables&) -> std::uint8_t { return 0x1B; };
        s.DureeDePlaces = [](INetBaseTables&, std::uint32_t n) { return TypeDuree(n / 48.0); };
        s.LibelleHoraireDePlace = [](INetBaseTables&, std::uint32_t p) {
            return QStringLiteral("P%1").arg(p);
        };
        s.LibelleReference = [](INetBaseTables&, const QString& t, std::uint32_t n) {
            return QStringLiteral("%1#%2").arg(t).arg(n);
        };
        for (TNetXi* t : std::initializer_list<TNetXi*>{&profs, &classes}) {
            base.Enregistrer(*t);
            t->Initialiser();
            t->CreerXi();
        }
        profs.CreerArticlesParDefaut();
        classes.CreerArticlesParDefaut();
    }
    void TearDown() override { ReinitialiserServicesTablesRessources(); }

    std::uint32_t Creer(const QString& nom, const std::function<void(TArticleClasse&)>& modifier = {}) {
        TArticleClasse a;
        classes.InitialiserArticleClasse(a);
        a.Nom = nom;
        if (modifier) modifier(a);
        std::uint32_t n = 0;
        EXPECT_EQ(classes.CreerArticle(a, n), nullptr) << nom.toStdString();
        return n;
    }
    QString Verifier() {
        TOptionsVerification o(OV_Globale, OptionsVerificationParDefaut);
        const IResultat r = classes.VerifierDonnee(&o);
        return r ? r->GetMessage() : QString();
    }
};

TEST_F(ClasseTest, NewRecordDefaultsAndDefaultClass) {
    EXPECT_EQ(classes.Nombre(), 1u);
    const std::uint32_t defaut = classes.NumeroDeClasseParDefaut();
    ASSERT_NE(defaut, 0u);
    EXPECT_TRUE(TClasse::EstSansNom(classes, defaut));
    classes.CreerArticlesParDefaut();
    EXPECT_EQ(classes.Nombre(), 1u);

    TArticleClasse a;
    classes.InitialiserArticleClasse(a);
    EXPECT_EQ(a.MaxMatinsTravailles, 8u);
    EXPECT_EQ(a.MaxApresMidisTravailles, 8u);
    EXPECT_EQ(a.ProfPrincipal, profs.NumeroDeProfesseurParDefaut());
    EXPECT_NE(a.ProfPrincipal, 0u);
    EXPECT_EQ(a.Etablissement, college);
    EXPECT_EQ(a.HeuresEcourteesMatin, 2u);
    EXPECT_EQ(a.HeuresEcourteesApresMidi, 2u);
    EXPECT_EQ(a.JoursConcernesDemiPension, 0x1B);
    EXPECT_EQ(a.Calendrier, 0u);
    EXPECT_EQ(HandlesClasse[1], &classes);
}

TEST_F(ClasseTest, RecordsGoThroughTheFileImageByteIdentically) {
    const std::uint32_t cal = calendriers.Ajouter(QStringLiteral("Annuel"));
    calendriers.Ajouter(QStringLiteral("Semestre"));
    const std::uint32_t niv = niveaux.Ajouter(QStringLiteral("6e"));
    const std::uint32_t n = Creer(QStringLiteral("6ème A"), [&](TArticleClasse& a) {
        a.Infos = QStringLiteral("Remarque € œ");
        a.Effectif = 28;
        a.TravailEnDemiJournee = true;
        a.MaxHeuresParJour = 14;
        a.MaxHeuresMatin = 8;
        a.MaxHeuresApresMidi = 6;
        a.MaxMatinsTravailles = 5;
        a.MaxApresMidisTravailles = 4;
        a.Calendrier = cal;
        a.Niveau = niv;
        a.NomDivisionGEP = QStringLiteral("6A-GEP");
        a.JoursEcourtesMatin = 2;
        a.HeuresEcourteesMatin = 3;
        a.JoursEcourtesApresMidi = 1;
        a.HeuresEcourteesApresMidi = 4;
        a.JoursConcernesDemiPension = 0x05;
        a.EstExtraite = true;
    });

    TImageBase image(base);
    for (TCustomNetDonnee* d :
         std::initializer_list<TCustomNetDonnee*>{&calendriers, &etablissements, &niveaux, &divisions,
                                                  &civilites, &disciplines, &statuts, &profs, &classes})
        image.AjouterDonnee(*d);
    const QByteArray octets = EcrireImageTest(image);
    const qsizetype section = octets.indexOf(QByteArray("TNetClasse"));
    ASSERT_GT(section, 0);

    // The record of class n in the file: offsets of the packed 220-byte layout, references as idents.
    const QByteArray sectionClasse = [&] {
        TBinaryFormatter f;
        classes.Ecrire(f);
        return static_cast<QBuffer*>(f.GetFlux())->data();
    }();
    ASSERT_EQ(sectionClasse.size(), 8 + 2 * 220);
    const QByteArray r = sectionClasse.mid(8 + 220, 220);
    EXPECT_EQ(LireU32Test(r, 0), classes.IdentDeClasse(n));
    EXPECT_EQ(qFromLittleEndian<std::uint16_t>(r.constData() + 4), 6);
    EXPECT_EQ(LireU32Test(r, 120), 28u);
    EXPECT_EQ(r[124], 1);
    EXPECT_EQ(LireU32Test(r, 125), 14u);
    EXPECT_EQ(LireU32Test(r, 141), 4u);
    EXPECT_EQ(LireU32Test(r, 145), 1u); // the calendar's ident
    EXPECT_EQ(LireU32Test(r, 153), profs.IdentDeProfesseur(profs.NumeroDeProfesseurParDefaut()));
    EXPECT_EQ(LireU32Test(r, 199), 1u); // the establishment's ident
    EXPECT_EQ(LireU32Test(r, 215), 4u);
    EXPECT_EQ(std::uint8_t(r[219]), 0x05);

    BaseRessourcesTest autre;
    autre.etats.insert(EtatBaseLecture);
    TNetReferenceTest cal2(autre, QStringLiteral("CALENDRIER")), eta2(autre, QStringLiteral("ETABLISSEMENT")),
        niv2(autre, QStringLiteral("NIVEAU")), div2(autre, QStringLiteral("DIVISIONGEP")),
        civ2(autre, QStringLiteral("CIVILITE")), dis2(autre, QStringLiteral("DISCIPLINE")),
        sta2(autre, QStringLiteral("STATUT"));
    TNetProfesseur profs2(autre);
    TNetClasse classes2(autre);
    TImageBase image2(autre);
    for (TNetXi* t : std::initializer_list<TNetXi*>{&cal2, &eta2, &niv2, &div2, &civ2, &dis2, &sta2, &profs2,
                                                    &classes2}) {
        autre.Enregistrer(*t);
        t->Initialiser();
        t->CreerXi();
        image2.AjouterDonnee(*t);
    }
    const IResultat lecture = LireImageBase(octets, image2, QStringLiteral("test"));
    EXPECT_EQ(lecture, nullptr) << (lecture ? lecture->GetMessage().toStdString() : std::string());
    for (const IResultat& s : lecture ? lecture->TousLesResultats() : IResultats())
        ADD_FAILURE() << s->GetMessage().toStdString();
    ASSERT_EQ(classes2.Nombre(), 2u);
    const std::uint32_t n2 = classes2.NumeroDeClasseParIdent(classes.IdentDeClasse(n));
    TArticleClasse lu = classes2.Article(n2);
    TArticleClasse attendu = classes.Article(n);
    EXPECT_FALSE(lu.EstExtraite); // memory only
    attendu.EstExtraite = false;
    EXPECT_EQ(std::memcmp(&lu, &attendu, sizeof lu), 0);
    EXPECT_EQ(lu.Infos.VersChaine(), QStringLiteral("Remarque € œ"));
    EXPECT_EQ(EcrireImageTest(image2), octets);
}

TEST_F(ClasseTest, LayoutIsChosenByVersion) {
    const struct {
        TypeVersion version;
        std::uint32_t taille;
    } cas[] = {
        {VersionTest(10, 5), 132},        {VersionTest(11), 136},          {VersionTest(12, 9), 136},
        {VersionTest(13), 152},           {VersionTest(14, 0, 5, 0), 156}, {VersionTest(14, 0, 98, 7), 156},
        {VersionTest(14, 0, 99, 0), 220}, {VersionTest(15), 220},
    };
    for (const auto& c : cas) {
        TNetClasse t(base);
        t.AffecterVersionLue(c.version);
        EXPECT_EQ(t.TailleArticle(), c.taille) << c.version.N1 << "." << c.version.N3;
    }
}

TEST_F(ClasseTest, OlderRecordsTakeTheDefaultsTheirLayoutLacks) {
    const std::uint32_t cal = calendriers.Ajouter(QStringLiteral("Annuel"));
    std::uint32_t identProf = profs.IdentDeProfesseur(profs.NumeroDeProfesseurParDefaut());
    const auto ancien = [&](int taille, std::uint32_t ident, const QByteArray& nom, std::uint32_t matins,
                            std::uint32_t apresMidis) {
        QByteArray r(taille, '\0');
        EcrireU32Test(r, 0, ident);
        EcrireAnsiTest(r, 4, nom);
        EcrireAnsiTest(r, 21, QByteArray("Infos \x9c"));
        EcrireU32Test(r, 64, 25);
        r[68] = 1;
        EcrireU32Test(r, 72, 12);
        EcrireU32Test(r, 84, matins);
        EcrireU32Test(r, 88, apresMidis);
        EcrireU32Test(r, 92, 1); // calendar ident
        EcrireU32Test(r, 100, identProf);
        EcrireU32Test(r, 104, identProf);
        EcrireAnsiTest(r, 112, QByteArray("DIV"));
        if (taille >= 136) EcrireU32Test(r, 132, 1);
        if (taille >= 152) {
            EcrireU32Test(r, 136, 3);
            EcrireU32Test(r, 140, 4);
            EcrireU32Test(r, 144, 5);
            EcrireU32Test(r, 148, 6);
        }
        if (taille >= 156) r[152] = 0x11;
        return r;
    };
    etablissementDefaut = etablissements.Ajouter(QStringLiteral("Autre")); // what version 10 falls back on

    const struct {
        TypeVersion version;
        int taille;
        bool etablissement, joursEcourtes, demiPension;
    } cas[] = {{VersionTest(10), 132, false, false, false},
               {VersionTest(12), 136, true, false, false},
               {VersionTest(13, 2), 152, true, true, false},
               {VersionTest(14, 0, 5, 0), 156, true, true, true}};
    for (const auto& c : cas) {
        TNetClasse t(base);
        t.Initialiser();
        t.CreerXi();
        t.AffecterVersionLue(c.version);
        LireSectionTest(t, SectionTest(9, {ancien(c.taille, 7, QByteArray("6\xE8me"), 0, 0),
                                           ancien(c.taille, 9, QByteArray("5B"), 0, 3)}));
        ASSERT_EQ(t.Nombre(), 3u) << c.taille; // with the default class made after loading
        const TArticleClasse a = t.Article(t.NumeroDeClasseParIdent(7));
        EXPECT_EQ(a.Nom.VersChaine(), QStringLiteral("6ème"));
        EXPECT_EQ(a.Infos.VersChaine(), QStringLiteral("Infos œ"));
        EXPECT_EQ(a.Effectif, 25u);
        EXPECT_TRUE(a.TravailEnDemiJournee);
        EXPECT_EQ(a.MaxHeuresParJour, 12u);
        EXPECT_EQ(a.MaxMatinsTravailles, 8u); // 0 and 0: no limit
        EXPECT_EQ(a.MaxApresMidisTravailles, 8u);
        EXPECT_EQ(a.Calendrier, cal);
        EXPECT_EQ(a.NomDivisionGEP.VersChaine(), QStringLiteral("DIV"));
        EXPECT_EQ(a.Etablissement, c.etablissement ? college : etablissementDefaut);
        EXPECT_EQ(a.JoursEcourtesMatin, c.joursEcourtes ? 3u : 0u);
        EXPECT_EQ(a.HeuresEcourteesMatin, c.joursEcourtes ? 4u : 2u);
        EXPECT_EQ(a.HeuresEcourteesApresMidi, c.joursEcourtes ? 6u : 2u);
        EXPECT_EQ(a.JoursConcernesDemiPension, c.demiPension ? 0x11 : 0x1B);
        EXPECT_FALSE(a.EstExtraite);
        const TArticleClasse b = t.Article(t.NumeroDeClasseParIdent(9));
        EXPECT_EQ(b.MaxMatinsTravailles, 0u); // only 0 and 0 together mean no limit
        EXPECT_EQ(b.MaxApresMidisTravailles, 3u);
    }
}

TEST_F(ClasseTest, NamesAreUniqueIgnoringCase) {
    const std::uint32_t n = Creer(QStringLiteral("6A"));
    TArticleClasse a;
    classes.InitialiserArticleClasse(a);
    a.Nom = QStringLiteral("6a");
    std::uint32_t m = 0;
    EXPECT_NE(classes.CreerArticle(a, m), nullptr);
    std::uint32_t trouve = 99;
    EXPECT_FALSE(TClasse::ChercherParNom(classes, TypeChaineCourte16(QStringLiteral("6a")), trouve));
    EXPECT_EQ(trouve, 0u);
    EXPECT_TRUE(TClasse::ChercherParNom(classes, TypeChaineCourte16(QStringLiteral("6A")), trouve));
    EXPECT_EQ(trouve, n);
    EXPECT_TRUE(classes.ChercherClasseParNom(TypeChaineCourte16(QStringLiteral("6a"))));
    EXPECT_EQ(classes.Handle()->XiNumeroCourant(), n);
    EXPECT_EQ(classes.NomClasseCourante(), QStringLiteral("6A"));
}

TEST_F(ClasseTest, NameVerifierTrimsAndFindsAFreeSuffix) {
    const std::uint32_t seul = Creer(QStringLiteral(" 5B"));
    EXPECT_EQ(Verifier(),
              QStringLiteral("Le nom de la classe courante contient des espaces Classe : N°%1;\r\n"
                             "Correction Nom pour la classe Classe : N°%1;")
                  .arg(seul));
    EXPECT_EQ(classes.NomDeClasse(seul), QStringLiteral("5B"));

    Creer(QStringLiteral("6A"));
    Creer(QStringLiteral("6A_1"));
    const std::uint32_t double_ = Creer(QStringLiteral("6A "));
    EXPECT_EQ(Verifier(), QStringLiteral("La classe courante existe déjà sans espaces Classe : N°%1;\r\n"
                                         "Correction Nom pour la classe Classe : N°%1;")
                              .arg(double_));
    EXPECT_EQ(classes.NomDeClasse(double_), QStringLiteral("6A_2"));

    TOptionsVerification o(OV_Globale, OptionsVerificationParDefaut);
    EXPECT_TRUE(classes.VerifierNomsClasses(o));
}

TEST_F(ClasseTest, RefusedRenameIsReportedAndTheClassKept) {
    // 15 characters once trimmed: every suffix is cut to "_", which is taken too.
    Creer(QStringLiteral("ABCDEFGHIJKLMNO"));
    Creer(QStringLiteral("ABCDEFGHIJKLMNO_"));
    const std::uint32_t n = Creer(QStringLiteral(" ABCDEFGHIJKLMNO"));
    const QString rapport = Verifier();
    EXPECT_TRUE(
        rapport.startsWith(QStringLiteral("La classe courante existe déjà sans espaces Classe : N°%1;\r\n"
                                          "Correction Nom impossible pour la classe Classe : N°%1;")
                               .arg(n)))
        << rapport.toStdString();
    EXPECT_TRUE(classes.ClasseExiste(n));
    EXPECT_EQ(classes.NomDeClasse(n), QStringLiteral(" ABCDEFGHIJKLMNO"));
}

TEST_F(ClasseTest, CalendarVerifier) {
    const std::uint32_t sans = Creer(QStringLiteral("4C"));
    EXPECT_EQ(Verifier(), QString()); // no calendar in the base: 0 is right
    const std::uint32_t premier = calendriers.Ajouter(QStringLiteral("Annuel"));
    calendriers.Ajouter(QStringLiteral("Semestre"));
    EXPECT_EQ(Verifier(),
              QStringLiteral("NumeroCalendrier incorrect pour le Classe Classe : N°%1; Calendrier = 0;\r\n"
                             "Affectation calendrier par defaut pour la Classe Classe : N°%1; "
                             "Nom = '4C'; Calendrier = %2;")
                  .arg(sans)
                  .arg(premier));
    EXPECT_EQ(classes.Article(sans).Calendrier, premier);
    EXPECT_EQ(classes.Article(classes.NumeroDeClasseParDefaut()).Calendrier, 0u); // never checked
    EXPECT_EQ(classes.AutreCalendrier(premier), premier + 1);
    EXPECT_EQ(classes.AutreCalendrier(0), premier);
}

TEST_F(ClasseTest, ReferenceRepairedWithDefaultThenDeletedWhenTheDefaultIsMissing) {
    const std::uint32_t autre = etablissements.Ajouter(QStringLiteral("Annexe"));
    const std::uint32_t n = Creer(QStringLiteral("3D"), [&](TArticleClasse& a) { a.Etablissement = autre; });
    ASSERT_EQ(etablissements.SupprimerArticle(autre), nullptr);
    EXPECT_EQ(Verifier(), QStringLiteral("NumeroEtablissement incorrect pour le Classe Classe : N°%1;\r\n"
                                         "Affectation classe par defaut pour la Classe Classe : N°%1;")
                              .arg(n));
    EXPECT_EQ(classes.Article(n).Etablissement, college);

    etablissementDefaut = 0;
    ASSERT_EQ(etablissements.SupprimerArticle(college), nullptr);
    const QString rapport = Verifier();
    EXPECT_TRUE(rapport.contains(QStringLiteral("Suppression de la ClasseClasse : N°%1; Nom = '3D';").arg(n)))
        << rapport.toStdString();
    EXPECT_FALSE(classes.ClasseExiste(n));
    EXPECT_EQ(TClasse::NombreDOccurences(classes, n), 0u);
}

TEST_F(ClasseTest, MainTeacherAndOptionalReferences) {
    std::uint32_t prof = 0;
    TArticleProfesseur p;
    profs.InitialiserArticleProfesseur(p);
    p.Nom = QStringLiteral("Martin");
    ASSERT_EQ(profs.CreerArticle(p, prof), nullptr);
    const std::uint32_t niv = niveaux.Ajouter(QStringLiteral("5e"));
    const std::uint32_t n = Creer(QStringLiteral("5A"), [&](TArticleClasse& a) {
        a.ProfPrincipal2 = prof;
        a.Niveau = niv;
    });
    EXPECT_TRUE(classes.EstProfPrincipalDeClasse(n, prof));
    EXPECT_TRUE(classes.ClasseAUnNiveau(n));
    ASSERT_EQ(profs.SupprimerArticle(prof), nullptr);
    ASSERT_EQ(niveaux.SupprimerArticle(niv), nullptr);
    EXPECT_EQ(Verifier(), QStringLiteral("NumeroNiveau incorrect pour la Classe Classe : N°%1;\r\n"
                                         "Affectation niveau par defaut pour le Classe Classe : N°%1;\r\n"
                                         "Professeur principal 2 incorrect pour la Classe Classe : N°%1;\r\n"
                                         "Affectation professeur 2 par défaut pour la Classe Classe : N°%1;")
                              .arg(n));
    EXPECT_EQ(classes.Article(n).ProfPrincipal2, profs.NumeroDeProfesseurParDefaut());
    EXPECT_EQ(classes.NiveauDeClasse(n), 0u);
}

TEST_F(ClasseTest, TextsAndDump) {
    // A place lasts 30 minutes here.
    EXPECT_EQ(TexteMaxHeures(base, 0), QStringLiteral("*"));
    EXPECT_EQ(TexteMaxHeures(base, 6), QStringLiteral("3"));
    EXPECT_EQ(TexteMaxHeures(base, 7), QStringLiteral("3h30"));
    EXPECT_EQ(TexteMaxDemiJournees(8), QStringLiteral("*"));
    EXPECT_EQ(TexteMaxDemiJournees(7), QStringLiteral("7"));
    EXPECT_EQ(TexteJoursEcourtes(base, 2, 0, true), QStringLiteral("*"));
    EXPECT_EQ(TexteJoursEcourtes(base, 2, 3, true), QStringLiteral("2>=P3"));
    EXPECT_EQ(TexteJoursEcourtes(base, 1, 4, false), QStringLiteral("1<=P16"));

    const std::uint32_t n = Creer(QStringLiteral("4B"), [](TArticleClasse& a) {
        a.Effectif = 0;
        a.MaxHeuresParJour = 12;
        a.MaxHeuresMatin = 7;
        a.MaxMatinsTravailles = 4;
        a.JoursEcourtesMatin = 2;
        a.HeuresEcourteesMatin = 3;
        a.NomDivisionGEP = QStringLiteral("G4");
    });
    EXPECT_EQ(classes.TexteEffectifDeClasse(n), QStringLiteral("-"));
    EXPECT_EQ(classes.TexteMaxHeuresDeClasse(n), QStringLiteral("6-3h30-*"));
    EXPECT_EQ(classes.TexteJoursEcourtesDeClasse(n), QStringLiteral("2>=P3-*"));
    EXPECT_EQ(classes.NomsDeClasses({n, 999, n}, QStringLiteral(", ")), QStringLiteral("4B, , 4B"));

    TChampsDump tous = 0;
    for (int i = 0; i <= 18; ++i)
        tous |= ChampDump(i);
    EXPECT_EQ(classes.DumpClasse(n, tous, QStringLiteral("fin"), 8, false, 0),
              QStringLiteral(
                  "  Classe : N°%1; Ident = %2; Nom = '4B'; Infos = ''; Effectif = -; MaxHeuresParJour = 6; "
                  "MaxHeuresMatin = 3h30; MaxHeuresApresMidi = *; MaxMatinsTravailles = 4; "
                  "MaxApresMidisTravailles = *; Calendrier = 0; Niveau = 0; ProfPrincipal = %3; "
                  "ProfPrincipal2 = %3; DivisionGEP = 0; NomDivisionGEP = 'G4;' EstExtraite = faux; "
                  "Etablissement = ETABLISSEMENT#%4 JoursEcourtes = 2>=P3-*; fin")
                  .arg(n)
                  .arg(classes.IdentDeClasse(n))
                  .arg(profs.NumeroDeProfesseurParDefaut())
                  .arg(college));
    EXPECT_EQ(classes.DumpClasse(77, tous, {}, 2, false, 0), QStringLiteral("  Classe N°77 inconnu"));
    EXPECT_EQ(classes.DumpClasse(77, 0, QStringLiteral("x"), 0, false, 0),
              QStringLiteral("Classe N°77 inconnu x"));
    // Recursive: the main teachers' dumps follow, two columns further in.
    const QString recursif = classes.DumpClasse(n, ChampDump(12), {}, 0, true, 0);
    EXPECT_EQ(recursif,
              QStringLiteral("Classe : ProfPrincipal = %1;\r\nProfesseur : N°%1; Nom = ''; Prénom = '';")
                  .arg(profs.NumeroDeProfesseurParDefaut()));
}

} // namespace cas_WinClasseTest
