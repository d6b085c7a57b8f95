#include "BaseEcoleTest.h"
#include "EcoleDemo.h"
#include "app/Demarrage.h"
#include "database/BasesOuvertes.h"
#include "database/JournalEvenements.h"
#include "database/OrdreReseau.h"
#include "database/WinNetBase.h"
#include "io/description/DiagnosticsCours.h"
#include "io/description/OperationsDescription.h"
#include "model/calendrier/OrdresZEF_Alternance.h"
#include "model/calendrier/OrdresZEF_CalendrierModele.h"
#include "model/calendrier/OrdresZEF_JourFerie.h"
#include "model/calendrier/OrdresZEF_Periode.h"
#include "model/calendrier/TraitementDisponibilites.h"
#include "model/calendrier/WinJourFerie.h"
#include "model/calendrier/WinPeriode.h"
#include "model/calendrier/WinRelationAlternancePeriodeCalendrier.h"
#include "model/ecole/WinCalendrier.h"
#include "model/calendrier/WinDisponibilite.h"
#include "model/cours/OrdresEmploiDuTemps.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/OrdresZEF_Classe.h"
#include "model/ecole/WinClasse.h"
#include "model/ecole/WinProfesseur.h"
#include "model/personnel/OrdresZEF_Professeur.h"
#include "model/ressources/OrdresZEF_RelationClasseMatiere.h"
#include "model/ressources/OrdresZEF_RelationPartiesDeClasse.h"
#include "model/ressources/OrdresZEF_Matiere.h"
#include "model/ressources/WinContrainteMatiereClasse.h"
#include "model/ressources/WinMatiere.h"
#include "model/ressources/WinRelationClasseMatiere.h"
#include "model/ressources/WinRelationPartiesDeClasse.h"
#include "model/ressources/OrdresZEF_Salle.h"
#include "model/ressources/OrdresZEF_Site.h"
#include "model/ressources/WinSalle.h"
#include "model/ressources/WinSite.h"
#include "model/ecole/ParametresDemiPensionZEF.h"
#include "model/ecole/ParametresInfoPoidsZEF.h"
#include "model/ecole/ParametresInterClasseZEF.h"
#include "model/ecole/ParametresSiteZEF.h"
#include "model/semaines/SemainesPlaces.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace cas_DescriptionAbstraiteTest {

class DescriptionAbstraite : public ::testing::Test {
protected:
    QTemporaryDir dossier;

    QString Chemin(const QString& nom) const { return dossier.filePath(nom); }

    void SetUp() override { testecole::DemarrerProgrammeSurBases(dossier.path()); }
    void TearDown() override {
        testecole::TerminerProgrammeSurBases();
    }

    TNetBase& Base(int slot) { return *ObtenirNetBase(slot); }

    // A new empty base in the slot.
    void NouvelleBase(int slot, const QString& nom) {
        AffecterBaseCourante(slot);
        Base(slot).CreerNouvelleBase(Chemin(nom));
        AffecterBaseCourante(0);
    }

    // A small demo school in slot 0, described.
    QByteArray DecrireEcoleDemo() {
        NouvelleBase(0, QStringLiteral("demo.zef"));
        AffecterBaseCourante(0);
        TTaillesEcoleDemo t;
        t.Classes = 6;
        t.Professeurs = 8;
        t.Matieres = 14;
        t.Eleves = 20;
        t.Graine = 7;
        ecole_ = GenererEcoleDemo(t);
        return CreerXMLDeBase(0);
    }

    std::size_t NombreDe(int slot, auto& handles) {
        return TableDeSlot(handles, slot)->TousLesNumeros().size();
    }

    static QString Texte(const TDynErreurAbs& erreurs) {
        QString t;
        for (const TypeErreurAbs& e : erreurs)
            t += QStringLiteral("%1 %2 %3\n").arg(e.Genre).arg(e.Numero).arg(e.Texte);
        return t;
    }

    TEcoleDemo ecole_;
};

TEST_F(DescriptionAbstraite, TheDemoSchoolDescribedReplaysIntoANewBaseThatComparesEqual) {
    const QByteArray xml = DecrireEcoleDemo();
    ASSERT_FALSE(ecole_.CoursPeres.empty());
    ASSERT_FALSE(ecole_.GroupesDeSalles.empty());
    ASSERT_FALSE(ecole_.Groupes.empty());
    // No record identity leaks: every id is a small abstract number.
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_TRUE(xml.contains("<InfoZEF>"));
    EXPECT_TRUE(xml.contains("<PlaceCours ref=\"1\" "));
    EXPECT_TRUE(xml.contains("<Cours id=\"1\" "));

    NouvelleBase(1, QStringLiteral("rejeu.zef"));
    const TDynErreurAbs erreurs = TesterCreationBase(xml, 1);
    EXPECT_TRUE(erreurs.empty()) << Texte(erreurs).toStdString();
    // The replay holds every course of the demo, children included, with their resources.
    const std::size_t cours = ecole_.CoursSimples.size() + ecole_.CoursPeres.size() + ecole_.CoursFils.size();
    EXPECT_EQ(NombreDe(1, HandlesCours), cours);
    EXPECT_EQ(NombreDe(1, HandlesRelationCoursRessource), ecole_.RelationsCoursRessource.size());
    // A course described without a week choice may take either week (else no place would accept it).
    for (const std::uint32_t c : TableDeSlot(HandlesCours, 1)->TousLesNumeros())
        EXPECT_NE(TableDeSlot(HandlesCours, 1)->Article(c).ChoixSemaine, 0u) << c;
    // Its description is the same document; the free Wednesday afternoon came with it.
    EXPECT_TRUE(xml.contains("<ApresMidiLibre jour=\"2\"/>"));
    EXPECT_NE(InfosGrille(1).DemiJoursLibres[1][2], 0);
    EXPECT_EQ(CreerXMLDeBase(1), xml);
}

TEST_F(DescriptionAbstraite, HolidaysAndCalendarsWithTheirPeriodsAreDescribedAndReplayed) {
    NouvelleBase(0, QStringLiteral("demo.zef"));
    AffecterBaseCourante(0);
    TTaillesEcoleDemo t;
    t.Classes = 2;
    t.Professeurs = 2;
    t.Matieres = 4;
    t.Eleves = 0;
    ecole_ = GenererEcoleDemo(t);
    IResultat refus;
    TNetJourFerie& feries = *TableDeSlot(HandlesJourFerie, 0);
    ASSERT_NE(CreerJourFerie(feries, JoursDeDateFeriee(QDate(2025, 11, 11)), JoursDeDateFeriee(QDate(2025, 11, 11)),
                             refus), 0u);
    ASSERT_NE(CreerJourFerie(feries, JoursDeDateFeriee(QDate(2025, 12, 22)), JoursDeDateFeriee(QDate(2026, 1, 2)),
                             refus), 0u);
    auto calendrier =
        OrdreCreerCalendrier(*TableDeSlot(HandlesCalendrier, 0), QStringLiteral("Semestres"), 1, 2, ModeFaire);
    ASSERT_FALSE(EstEchec(calendrier->Executer()));
    const std::uint32_t semestres = calendrier->GetArticleCree();
    ASSERT_FALSE(EstEchec(TOrdreCreerRelationsAlternancesAnnuellesCalendrier(
                              *TableDeSlot(HandlesRelationAlternancePeriodeCalendrier, 0), semestres, ModeFaire)
                              .Executer()));
    TDomaine s1{};
    ASSERT_TRUE(TDomaine::DepuisTexte(s1, QStringLiteral("[1..20]")));
    auto periode = OrdreCreerPeriode(*TableDeSlot(HandlesPeriode, 0), QStringLiteral("S1"), s1, semestres, ModeFaire);
    ASSERT_FALSE(EstEchec(periode->Executer()));
    const QByteArray xml = CreerXMLDeBase(0);
    EXPECT_TRUE(xml.contains("<JourFerie debut=\"2025-12-22\" fin=\"2026-01-02\"/>")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<Calendrier libelle=\"Semestres\" modele=\"Semestriel\" rang=\"2\">"));
    EXPECT_TRUE(xml.contains("<Periode domaine=\"[1..20]\" libelle=\"S1\"/>"));

    NouvelleBase(1, QStringLiteral("rejeu.zef"));
    const TDynErreurAbs erreurs = TesterCreationBase(xml, 1);
    EXPECT_TRUE(erreurs.empty()) << Texte(erreurs).toStdString();
    EXPECT_EQ(TableDeSlot(HandlesJourFerie, 1)->NombreJoursFeries(), 2u);
    EXPECT_EQ(NombreDe(1, HandlesCalendrier), 2u);
    EXPECT_EQ(CreerXMLDeBase(1), xml);

    // A closed period is described closed, but the replay does not close it: the comparison says so.
    TNetPeriode& periodes = *TableDeSlot(HandlesPeriode, 0);
    TArticlePeriode p = periodes.Article(periode->GetArticleCree());
    p.EstCloturee = true;
    ASSERT_FALSE(EstEchec(periodes.ModifierArticle(periode->GetArticleCree(), p)));
    const QByteArray ferme = CreerXMLDeBase(0);
    EXPECT_TRUE(ferme.contains("<Periode domaine=\"[1..20]\" estcloturee=\"true\" libelle=\"S1\"/>"));
    NouvelleBase(2, QStringLiteral("rejeu2.zef"));
    const TDynErreurAbs autres = TesterCreationBase(ferme, 2);
    ASSERT_EQ(autres.size(), 1u) << Texte(autres).toStdString();
    EXPECT_EQ(autres[0].Genre, QStringLiteral("InfoBase"));
}

TEST_F(DescriptionAbstraite, SitesHalfBoardServicesBreaksAndWeightsAreDescribedAndReplayed) {
    NouvelleBase(0, QStringLiteral("demo.zef"));
    AffecterBaseCourante(0);
    TTaillesEcoleDemo t;
    t.Classes = 2;
    t.Professeurs = 2;
    t.Matieres = 4;
    t.Eleves = 0;
    ecole_ = GenererEcoleDemo(t);
    TypeInfosBase& infos = InfosBaseCourante();
    AffecterActive(infos.DemiPension, true);
    const std::uint32_t midi = infos.DemiPension.FinMatinee;
    AffecterServiceDemiPensionActif(infos.DemiPension, 0, true);
    AffecterDebutServiceDemiPension(infos.DemiPension, 0, midi);
    AffecterFinServiceDemiPension(infos.DemiPension, 0, midi + 1);
    AffecterMaxClassesServiceDemiPension(infos.DemiPension, 0, 3);
    AffecterServiceDemiPensionActif(infos.DemiPension, 1, true);
    AffecterDebutServiceDemiPension(infos.DemiPension, 1, midi + 1);
    AffecterFinServiceDemiPension(infos.DemiPension, 1, midi + 2);
    AffecterActif(infos.InterClasse, 2, true);
    AffecterPlace(infos.InterClasse, 2, 5);
    AffecterPoidsMax(infos.InfoPoids, 40);
    AffecterPoidsMatin(infos.InfoPoids, 12);
    TNetSite& sites = *TableDeSlot(HandlesSite, 0);
    TOrdreCreerSite annexe(sites, QStringLiteral("Annexe"), 255, ModeFaire);
    ASSERT_EQ(annexe.Executer(), nullptr);
    const std::uint32_t principal = sites.TousLesNumeros().front();
    ASSERT_EQ(OrdreCreerTrajetSite(*TableDeSlot(HandlesTrajetSite, 0), principal, annexe.GetArticleCree(),
                                   TypeDuree(0.5 / 24), ModeFaire)
                  ->Executer(),
              nullptr);
    AffecterGenreActivation(infos.ParametresSite, 2);
    AffecterMaxChangementsSiteProfesseurs(infos.ParametresSite, 2);
    // A teacher with a service of 18 hours.
    ASSERT_FALSE(ecole_.Professeurs.empty());
    ExecuterSurArticle(std::make_unique<TOrdreModifierProfesseur>(*TableDeSlot(HandlesProfesseur, 0),
                                                                  ModificationMaxHeuresServicesProfesseur(
                                                                      TypeDuree(18.0 / 24)),
                                                                  ModeFaire),
                       ecole_.Professeurs.front());
    // One room and one course on the annex.
    ASSERT_FALSE(ecole_.Salles.empty());
    ExecuterSurArticle(OrdreModifierSiteSalle(*TableDeSlot(HandlesSalle, 0), annexe.GetArticleCree(), ModeFaire),
                       ecole_.Salles.front());
    {
        TNetCours& cours = *TableDeSlot(HandlesCours, 0);
        TArticleCours c = cours.Article(ecole_.CoursSimples.front());
        c.Site = annexe.GetArticleCree();
        ASSERT_FALSE(EstEchec(cours.ModifierArticle(ecole_.CoursSimples.front(), c)));
    }

    const QByteArray xml = CreerXMLDeBase(0);
    EXPECT_TRUE(xml.contains("poidsmax=\"40\"")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<Service debut=\"")) << xml.toStdString();
    EXPECT_TRUE(xml.contains(" effectif=\"3\"")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<InterClasse demijournee=\"2\" place=\"5\"/>")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<InfoSite genreactivation=\"SurPauses\" maxeleve=\"3\" maxprof=\"2\" nombres=\"2\">"))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains("<Trajet duree=")) << xml.toStdString();
    EXPECT_EQ(xml.count(" site=\"2\""), 2) << xml.toStdString();
    EXPECT_EQ(xml.count(" heuresservices=\""), 1) << xml.toStdString();

    NouvelleBase(1, QStringLiteral("rejeu.zef"));
    const TDynErreurAbs erreurs = TesterCreationBase(xml, 1);
    EXPECT_TRUE(erreurs.empty()) << Texte(erreurs).toStdString();
    const TypeInfosBase& rejeu = InfosGrille(1);
    EXPECT_NE(rejeu.DemiPension.Active, 0);
    EXPECT_EQ(rejeu.DemiPension.Services[0].MaxClasses, 3);
    EXPECT_NE(rejeu.DemiPension.Services[1].Actif, 0);
    EXPECT_EQ(rejeu.DemiPension.Services[2].Actif, 0);
    EXPECT_EQ(rejeu.InterClasse.Place[1], 5);
    EXPECT_EQ(rejeu.InfoPoids.PoidsMax, 40);
    EXPECT_EQ(rejeu.ParametresSite.GenreActivation, 2);
    EXPECT_EQ(NombreDe(1, HandlesSite), 2u);
    TypeDuree duree;
    const std::vector<std::uint32_t> rejoues = TableDeSlot(HandlesSite, 1)->TousLesNumeros();
    EXPECT_TRUE(TableDeSlot(HandlesTrajetSite, 1)->DureeTrajetEntreSites(rejoues[0], rejoues[1], duree));
    EXPECT_EQ(CreerXMLDeBase(1), xml);
}

TEST_F(DescriptionAbstraite, ReplayingTwiceIsIdempotentAndACopyRenumbersInDocumentOrder) {
    const QByteArray xml = DecrireEcoleDemo();
    const QByteArray copie = RecopierXML(xml);
    EXPECT_EQ(copie, xml);
    NouvelleBase(1, QStringLiteral("un.zef"));
    EXPECT_TRUE(TesterCreationBase(copie, 1).empty());
    NouvelleBase(2, QStringLiteral("deux.zef"));
    EXPECT_TRUE(TesterCreationBase(CreerXMLDeBase(1), 2).empty());
    EXPECT_EQ(CreerXMLDeBase(2), xml);
}

TEST_F(DescriptionAbstraite, AShuffledDescriptionReplaysToAnEqualBase) {
    const QByteArray xml = DecrireEcoleDemo();
    const QByteArray melange = MelangerXML(xml);
    EXPECT_NE(melange, xml);
    NouvelleBase(1, QStringLiteral("melange.zef"));
    const TDynErreurAbs erreurs = TesterCreationBase(melange, 1);
    EXPECT_TRUE(erreurs.empty()) << Texte(erreurs).toStdString();
    // The same courses placed: as many placed courses as in the original.
    const auto places = [&](int slot) {
        int n = 0;
        TNetCours* t = TableDeSlot(HandlesCours, slot);
        for (std::uint32_t c : t->TousLesNumeros())
            n += t->Article(c).Etat == TypeEtatCours::Pose || t->Article(c).Etat == TypeEtatCours::Impose;
        return n;
    };
    EXPECT_EQ(places(1), places(0));
    EXPECT_GT(places(1), 0);
}

TEST_F(DescriptionAbstraite, AComparisonReportsWhatTheBaseDoesNotHold) {
    const QByteArray xml = DecrireEcoleDemo();
    NouvelleBase(1, QStringLiteral("rejeu.zef"));
    bool reussi = false;
    const std::unique_ptr<TCorrespondanceBaseXML> rejeu = ImporterXML(xml, 1, QString(), reussi);
    ASSERT_TRUE(reussi);
    // A teacher renamed and a course's place moved behind the description's back.
    AffecterBaseCourante(1);
    TNetProfesseur& profs = *TableDeSlot(HandlesProfesseur, 1);
    TArticleProfesseur p = profs.Article(rejeu->ObjetCree(QStringLiteral("Professeur"), 1));
    p.Nom = QStringLiteral("AUTRE");
    ASSERT_FALSE(profs.ModifierArticle(rejeu->ObjetCree(QStringLiteral("Professeur"), 1), p));
    const std::unique_ptr<TCorrespondanceBaseXML> observateur = CreerCorrespondanceZEF(true);
    TDynErreurAbs erreurs;
    observateur->Comparer(*rejeu, 1, erreurs);
    AffecterBaseCourante(0);
    ASSERT_EQ(erreurs.size(), 1u) << Texte(erreurs).toStdString();
    EXPECT_EQ(erreurs[0].Genre, QStringLiteral("Professeur"));
    EXPECT_TRUE(erreurs[0].Texte.startsWith(QStringLiteral("Erreur Nom : ")))
        << erreurs[0].Texte.toStdString();
}

// A small hand-written description: one subject, one teacher, one class, one course placed.
QByteArray DocumentDescription(const QString& corps, const QString& infoBase = {}) {
    QString info = infoBase;
    if (info.isEmpty()) {
        TInfoBaseXMLZEF i;
        i.LireDepuisBase(1);
        QDomDocument d;
        QDomElement e = d.createElement(QStringLiteral("InfoBase"));
        i.EcrireXML(e);
        d.appendChild(e);
        info = d.toString(-1).trimmed();
    }
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<InfoZEF>\n") + info +
            QStringLiteral("\n") + corps + QStringLiteral("</InfoZEF>\n"))
        .toUtf8();
}

TEST_F(DescriptionAbstraite, MalformedOrHostileDocumentsAreRefusedWithTheirLineAndCreateNothing) {
    NouvelleBase(1, QStringLiteral("cible.zef"));
    const QString matiere = QStringLiteral("<Matiere id=\"1\" nom=\"MATHS\" couleur=\"0\"/>\n");
    const QString prof = QStringLiteral("<Professeur id=\"1\" nom=\"DUPONT\"/>\n");
    struct Cas {
        QString Corps;
        int Ligne; // of the fault (the InfoBase is line 3)
        const char* Raison;
    };
    const Cas cas[] = {
        {matiere + QStringLiteral("<Inconnu/>\n"), 5, "élément inconnu <Inconnu>"},
        {matiere + prof +
             QStringLiteral("<Cours id=\"1\" matiere=\"1\" duree=\"1\"><Professeur ref=\"2\"/></Cours>\n"),
         6, "désigne un élément <Professeur> qui n'existe pas"},
        {matiere + QStringLiteral("<Cours id=\"1\" matiere=\"9\" duree=\"1\"/>\n"), 5,
         "désigne un élément <Matiere>"},
        {matiere + QStringLiteral("<Cours id=\"1\" matiere=\"1\" duree=\"99999999999\"/>\n"), 5,
         "n'est pas un nombre"},
        {matiere + QStringLiteral("<Cours id=\"1\" matiere=\"1\" duree=\"4000000000\"/>\n"), 5,
         "« duree » de <Cours> hors limites"},
        {matiere + QStringLiteral("<Cours id=\"1\" matiere=\"1\" duree=\"1\"><Eleve ref=\"1\"/></Cours>\n"),
         5, "élément inconnu <Eleve>"},
        {matiere + matiere, 5, "donné à deux éléments"},
        {QStringLiteral("<Matiere id=\"1\" nom=\"X\"/>\n"), 4, "sans « couleur »"},
        {matiere + QStringLiteral("<PlaceCours ref=\"7\" jour=\"0\" place=\"0\" domaine=\"[1..52]\"/>\n"), 5,
         "<Cours> qui n'existe pas"},
        {matiere +
             QStringLiteral("<Cours id=\"1\" matiere=\"1\" duree=\"1\"><Cours id=\"2\" matiere=\"1\" "
                            "duree=\"1\"><Cours id=\"3\" matiere=\"1\" duree=\"1\"/></Cours></Cours>\n"),
         5, "ne peut pas être imbriqué"},
        {QStringLiteral("<Salle id=\"1\" gref=\"1\"/>\n"), 4, "désigne un élément <GroupeSalle>"},
        {QStringLiteral("<GroupeSalle id=\"1\" nbocc=\"4000000\"/>\n"), 4, "« nbocc »"},
        {matiere + QStringLiteral("<Cours id=\"1\" matiere=\"1\" duree=\"1\" domaine=\"[1..99]\"/>\n"), 5,
         "n'est pas un ensemble de semaines"},
        {matiere + QStringLiteral("<Cours id=\"1\" matiere=\"1\" duree=\"1\" choixsemaines=\"S3\"/>\n"), 5,
         "ni S1 ni S2"},
        {QStringLiteral("<Professeur id=\"1\" nom=\"DUPONT\" heuresservices=\"beaucoup\"/>\n"), 4,
         "n'est pas une durée"},
        {QStringLiteral("<Matiere id=\"1\" nom=\"X\" couleur=\"0\">\n"), 5, ""}, // not well formed
    };
    const std::size_t avant = NombreDe(1, HandlesMatiere);
    for (const Cas& c : cas) {
        bool reussi = false;
        try {
            ImporterXML(DocumentDescription(c.Corps), 1, QString(), reussi);
            ADD_FAILURE() << "accepté : " << c.Corps.toStdString();
        } catch (const EDescriptionInvalide& e) {
            EXPECT_EQ(e.Ligne(), c.Ligne) << e.Raison().toStdString();
            EXPECT_TRUE(e.Raison().contains(QString::fromUtf8(c.Raison))) << e.Raison().toStdString();
        }
        EXPECT_EQ(NombreDe(1, HandlesMatiere), avant) << c.Corps.toStdString();
    }
}

TEST_F(DescriptionAbstraite, TheDocumentItselfMustBeADescriptionOnTheSameGrid) {
    NouvelleBase(1, QStringLiteral("cible.zef"));
    bool reussi = false;
    const std::pair<QByteArray, const char*> cas[] = {
        {"<Autre/>", "racine <InfoZEF> absente"},
        {"<InfoZEF></InfoZEF>", "<InfoBase> absent"},
        {"<!DOCTYPE x [<!ENTITY a \"aaaa\">]><InfoZEF><InfoBase/></InfoZEF>", "déclaration de type"},
        {DocumentDescription({}, QStringLiteral("<InfoBase placesparsequence=\"1\"/>")),
         "sans « premierjoursemaine »"},
        {DocumentDescription(
             {}, QStringLiteral(
                     "<InfoBase joursouvres=\"0..4\" premierjoursemaine=\"2\" placesparsequence=\"999\" "
                     "sequencesparjour=\"8\" joursparsemaine=\"5\" nombresemaines=\"36\" "
                     "premieredate=\"2025-09-01\" dernieredate=\"2026-07-04\"/>")),
         "« placesparsequence » de <InfoBase> hors de 1 à 60"},
        {DocumentDescription(
             {}, QStringLiteral("<InfoBase joursouvres=\"0..4\" premierjoursemaine=\"2\" "
                                "placesparsequence=\"2\" sequencesparjour=\"8\" joursparsemaine=\"5\" "
                                "nombresemaines=\"36\" premieredate=\"2025-09-01\" "
                                "dernieredate=\"2026-07-04\"><MatinLibre jour=\"9\"/></InfoBase>")),
         "« jour » de <MatinLibre> hors de 0 à 7"},
    };
    for (const auto& [texte, raison] : cas) {
        try {
            ImporterXML(texte, 1, QString(), reussi);
            ADD_FAILURE() << "accepté : " << texte.toStdString();
        } catch (const EDescriptionInvalide& e) {
            EXPECT_TRUE(e.Raison().contains(QString::fromUtf8(raison))) << e.Raison().toStdString();
        }
    }
    // A grid that differs from the base's is refused too.
    TInfoBaseXMLZEF i;
    i.LireDepuisBase(1);
    i.PlacesParSequence += 1;
    QDomDocument d;
    QDomElement e = d.createElement(QStringLiteral("InfoBase"));
    i.EcrireXML(e);
    d.appendChild(e);
    try {
        ImporterXML(DocumentDescription({}, d.toString(-1).trimmed()), 1, QString(), reussi);
        ADD_FAILURE();
    } catch (const EDescriptionInvalide& x) {
        EXPECT_EQ(x.Ligne(), 3);
        EXPECT_TRUE(x.Raison().contains(QStringLiteral("placesparsequence")));
    }
}

TEST_F(DescriptionAbstraite, ADescriptionIsCutDownToTheCourseThatFailsAndNothingStaysInTheBase) {
    NouvelleBase(1, QStringLiteral("cible.zef"));
    const std::uint32_t parJour = InfosGrille(1).PlacesParJour;
    // Three courses of three subjects and teachers; the second is longer than a day.
    QString corps;
    for (int k = 1; k <= 3; ++k)
        corps += QStringLiteral(
                     "<Professeur id=\"%1\" nom=\"P%1\"/>\n<Matiere id=\"%1\" nom=\"M%1\" couleur=\"0\"/>\n")
                     .arg(k);
    for (int k = 1; k <= 3; ++k)
        corps +=
            QStringLiteral("<Cours id=\"%1\" matiere=\"%1\" duree=\"%2\"><Professeur ref=\"%1\"/></Cours>\n")
                .arg(k)
                .arg(k == 2 ? parJour + 1 : 1);
    const QByteArray xml = DocumentDescription(corps);
    bool reussi = true;
    const std::unique_ptr<TCorrespondanceBaseXML> c = ImporterXML(xml, 1, QString(), reussi);
    EXPECT_FALSE(reussi);
    EXPECT_EQ(c->Echec().Genre, QStringLiteral("Cours"));
    EXPECT_EQ(c->Echec().Numero, 2u);
    EXPECT_EQ(NombreDe(1, HandlesCours), 0u);
    EXPECT_EQ(NombreDe(1, HandlesMatiere), TableDeSlot(HandlesMatiere, 1)->TousLesNumeros().size());

    const QByteArray reduit = ReduireSurErreur(xml, 1, 4, {});
    const QDomDocument d = LireDocumentDescription(reduit);
    const QDomElement racine = d.documentElement();
    int cours = 0, profs = 0, matieres = 0;
    for (QDomElement e = racine.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        cours += e.tagName() == QLatin1String("Cours");
        profs += e.tagName() == QLatin1String("Professeur");
        matieres += e.tagName() == QLatin1String("Matiere");
    }
    EXPECT_EQ(cours, 1);
    EXPECT_EQ(profs, 1);
    EXPECT_EQ(matieres, 1);
    EXPECT_EQ(racine.firstChildElement(QStringLiteral("Cours")).attribute(QStringLiteral("duree")).toUInt(),
              parJour + 1);
    // A description whose replay succeeds is given back unchanged.
    NouvelleBase(2, QStringLiteral("autre.zef"));
    const QByteArray bon =
        DocumentDescription(QStringLiteral("<Matiere id=\"1\" nom=\"M\" couleur=\"0\"/>\n"));
    EXPECT_EQ(ReduireSurErreur(bon, 2, 3, [&] { NouvelleBase(2, QStringLiteral("autre2.zef")); }), bon);
}

TEST_F(DescriptionAbstraite, AvailabilitiesAreDescribedByDayAndPlacesAndRebuiltAsRuns) {
    DecrireEcoleDemo();
    const std::uint32_t p = InfosGrille(0).PlacesParJour;
    const std::uint32_t prof = ecole_.Professeurs[0];
    TNetDisponibilite& dispos = *TableDeSlot(HandlesDisponibilite, 0);
    TDomaine dix{};
    TDomaine::InclureIntervalle(dix, 1, 10);
    const auto creer = [&](TypeGenreDisponibilite g, std::uint32_t debut, std::uint32_t fin,
                           const TDomaine& d) {
        ASSERT_NE(ExecuterEtRetourner(OrdreCreerDisponibilite(dispos, TypeGenreArticleDispo::GA_Professeur,
                                                              prof, g, debut, fin, d, ModeFaire),
                                      false),
                  0u);
    };
    AffecterBaseCourante(0);
    // Days 0 and 1 whole, one record each; places 3..4 of day 2 on weeks 1..10; two soft records that
    // touch across the end of day 3.
    creer(TypeGenreDisponibilite::GD_IndisponibiliteDure, 0, p - 1, MasqueDomaine);
    creer(TypeGenreDisponibilite::GD_IndisponibiliteDure, p, 2 * p - 1, MasqueDomaine);
    creer(TypeGenreDisponibilite::GD_Voeu, 2 * p + 3, 2 * p + 4, dix);
    creer(TypeGenreDisponibilite::GD_IndisponibiliteSouple, 4 * p - 1, 4 * p - 1, MasqueDomaine);
    creer(TypeGenreDisponibilite::GD_IndisponibiliteSouple, 4 * p, 4 * p, MasqueDomaine);
    const QByteArray xml = CreerXMLDeBase(0);
    EXPECT_TRUE(xml.contains("<Indispo jour=\"0..1\"/>")) << xml.left(3000).toStdString();
    EXPECT_TRUE(xml.contains("domaine=\"[1..10]\"") && xml.contains("places=\"3..4\""));

    NouvelleBase(1, QStringLiteral("rejeu.zef"));
    const TDynErreurAbs erreurs = TesterCreationBase(xml, 1);
    EXPECT_TRUE(erreurs.empty()) << Texte(erreurs).toStdString();
    EXPECT_EQ(CreerXMLDeBase(1), xml);
    // The two days of hard unavailability and the two soft records come back as one run each.
    TNetDisponibilite& rejeu = *TableDeSlot(HandlesDisponibilite, 1);
    std::map<int, std::vector<std::pair<std::uint32_t, std::uint32_t>>> parGenre;
    for (std::uint32_t n : rejeu.TousLesNumeros()) {
        const TArticleDisponibilite a = rejeu.LireDisponibilite(n);
        parGenre[int(a.GenreDisponibilite)].push_back({a.PlaceDebut, a.PlaceFin});
    }
    EXPECT_EQ(parGenre[2], (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{0, 2 * p - 1}}));
    EXPECT_EQ(parGenre[1], (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{4 * p - 1, 4 * p}}));
    EXPECT_EQ(parGenre[0], (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{2 * p + 3, 2 * p + 4}}));

    // A wish lost after the replay is reported.
    NouvelleBase(2, QStringLiteral("perte.zef"));
    bool reussi = false;
    const std::unique_ptr<TCorrespondanceBaseXML> correspondance = ImporterXML(xml, 2, QString(), reussi);
    ASSERT_TRUE(reussi);
    AffecterBaseCourante(2);
    TNetDisponibilite& perte = *TableDeSlot(HandlesDisponibilite, 2);
    for (std::uint32_t n : perte.TousLesNumeros())
        if (perte.LireDisponibilite(n).GenreDisponibilite == TypeGenreDisponibilite::GD_Voeu) {
            ASSERT_FALSE(SupprimerDisponibiliteNumero(perte, n));
        }
    TDynErreurAbs pertes;
    CreerCorrespondanceZEF(true)->Comparer(*correspondance, 2, pertes);
    AffecterBaseCourante(0);
    ASSERT_EQ(pertes.size(), 1u) << Texte(pertes).toStdString();
    EXPECT_EQ(pertes[0].Genre, QStringLiteral("Professeur"));
    EXPECT_EQ(pertes[0].Texte, QStringLiteral("Disponibilitée manquante"));
}

TEST_F(DescriptionAbstraite, AvailabilitiesOutsideTheGridAreRefusedAndNothingIsCreated) {
    NouvelleBase(1, QStringLiteral("cible.zef"));
    const QString prof = QStringLiteral("<Professeur id=\"1\" nom=\"P\">%1</Professeur>\n");
    struct Cas {
        QString Dispo;
        int Ligne;
        const char* Raison;
    };
    const Cas cas[] = {
        {QStringLiteral("<Indispo jour=\"9\"/>"), 4, "hors de la semaine"},
        {QStringLiteral("<Indispo jour=\"0\" places=\"0..99999999999\"/>"), 4, "hors limites"},
        {QStringLiteral("<Voeu jour=\"0\" places=\"1439\"/>"), 0, "hors de la grille"},
        {QStringLiteral("<Voeu jour=\"6\"/>"), 0, "hors de la grille"},
        {QStringLiteral("<Inconnu/>"), 4, "élément inconnu <Inconnu>"},
    };
    for (const Cas& c : cas) {
        bool reussi = false;
        try {
            ImporterXML(DocumentDescription(prof.arg(c.Dispo)), 1, QString(), reussi);
            ADD_FAILURE() << c.Dispo.toStdString();
        } catch (const EDescriptionInvalide& e) {
            if (c.Ligne) {
                EXPECT_EQ(e.Ligne(), c.Ligne) << e.Raison().toStdString();
            }
            EXPECT_TRUE(e.Raison().contains(QString::fromUtf8(c.Raison))) << e.Raison().toStdString();
        }
        EXPECT_TRUE(TableDeSlot(HandlesDisponibilite, 1)->TousLesNumeros().empty());
        for (std::uint32_t n : TableDeSlot(HandlesProfesseur, 1)->TousLesNumeros())
            EXPECT_NE(TableDeSlot(HandlesProfesseur, 1)->Article(n).Nom.VersChaine(), QStringLiteral("P"));
    }
}

TEST_F(DescriptionAbstraite, HourConstraintsAndTheWeekChoiceOfCoursesAreReplayed) {
    DecrireEcoleDemo();
    AffecterBaseCourante(0);
    TNetProfesseur& profs = *TableDeSlot(HandlesProfesseur, 0);
    ExecuterSurArticle(std::make_unique<TOrdreModifierProfesseur>(
                           profs, ModificationMaxMatinsTravaillesProfesseur(7), ModeFaire),
                       ecole_.Professeurs[0]);
    TNetClasse& classes = *TableDeSlot(HandlesClasse, 0);
    ExecuterSurArticle(
        std::make_unique<TOrdreModifierClasse>(classes, ModificationMaxHeuresParJourClasse(6), ModeFaire),
        ecole_.Classes[0]);
    ExecuterSurArticle(
        std::make_unique<TOrdreModifierClasse>(classes, ModificationJoursEcourtesMatinClasse(2), ModeFaire),
        ecole_.Classes[0]);
    ExecuterSurArticle(std::make_unique<TOrdreModifierProfesseur>(
                           profs, ModificationJoursConcernesDemiPensionProfesseur(0x03), ModeFaire),
                       ecole_.Professeurs[1]);
    // And a course on the first week of each fortnight.
    TArticleCours cours = TableDeSlot(HandlesCours, 0)->Article(ecole_.CoursSimples[0]);
    cours.ChoixSemaine = 1;
    ExecuterEtLiberer(std::make_unique<TOrdreModifierCoursSurModele>(0, cours, ecole_.CoursSimples[0]));
    const QByteArray xml = CreerXMLDeBase(0);
    EXPECT_TRUE(xml.contains("choixsemaines=\"S1\""));
    EXPECT_TRUE(xml.contains("joursdemipension=\"0..1\""));
    EXPECT_TRUE(xml.contains("<ContraintesDemisJournees maxmatinstravailles=\"7\"/>"));
    EXPECT_TRUE(xml.contains("<ContraintesHoraires maxheuresjour=\"6\"/>"));
    EXPECT_TRUE(xml.contains("<EcourtesAuPlusTot "));
    NouvelleBase(1, QStringLiteral("rejeu.zef"));
    const TDynErreurAbs erreurs = TesterCreationBase(xml, 1);
    EXPECT_TRUE(erreurs.empty()) << Texte(erreurs).toStdString();
    EXPECT_EQ(CreerXMLDeBase(1), xml);

    NouvelleBase(2, QStringLiteral("refus.zef"));
    bool reussi = false;
    try {
        ImporterXML(
            DocumentDescription(QStringLiteral("<Professeur id=\"1\" nom=\"P\">\n<ContraintesDemisJournees "
                                               "maxmatinstravailles=\"9\"/></Professeur>\n")),
            2, QString(), reussi);
        ADD_FAILURE();
    } catch (const EDescriptionInvalide& e) {
        EXPECT_EQ(e.Ligne(), 4);
        EXPECT_TRUE(e.Raison().contains(QStringLiteral("contrainte horaire"))) << e.Raison().toStdString();
    }
}

TEST_F(DescriptionAbstraite, SubjectWeightsAndRelationsBetweenClassPartsAreReplayed) {
    DecrireEcoleDemo();
    AffecterBaseCourante(0);
    TArticleRelationClasseMatiere poids{};
    poids.Classe = ecole_.Classes[0];
    poids.Matiere = ecole_.Matieres[1];
    poids.Poids = 3;
    ASSERT_NE(ExecuterEtRetourner(OrdreCreerRelationClasseMatiereSurModele(
                                      *TableDeSlot(HandlesRelationClasseMatiere, 0), poids, ModeFaire),
                                  false),
              0u);
    TNetRelationPartiesDeClasse& relations = *TableDeSlot(HandlesRelationPartiesDeClasse, 0);
    const std::uint32_t a = ecole_.PartiesDeClasse[0], b = ecole_.PartiesDeClasse[2];
    if (relations.NumeroRelationPartiesDeClasse(a, b) == 0) {
        ASSERT_NE(
            ExecuterEtRetourner(OrdreCreerRelationPartiesDeClasse(relations, a, b, true, ModeFaire), false),
            0u);
    }
    const QByteArray xml = CreerXMLDeBase(0);
    EXPECT_TRUE(xml.contains("<PoidsMatiere ")) << xml.left(2000).toStdString();
    EXPECT_TRUE(xml.contains("<RelationParties "));
    NouvelleBase(1, QStringLiteral("rejeu.zef"));
    const TDynErreurAbs erreurs = TesterCreationBase(xml, 1);
    EXPECT_TRUE(erreurs.empty()) << Texte(erreurs).toStdString();
    EXPECT_EQ(CreerXMLDeBase(1), xml);
    EXPECT_EQ(TableDeSlot(HandlesRelationClasseMatiere, 1)->TousLesNumeros().size(),
              TableDeSlot(HandlesRelationClasseMatiere, 0)->TousLesNumeros().size());
}

TEST_F(DescriptionAbstraite, SubjectConstraintsOfAHandWrittenDescriptionAreCreatedThroughTheRulesOrders) {
    NouvelleBase(1, QStringLiteral("cible.zef"));
    bool reussi = false;
    const std::unique_ptr<TCorrespondanceBaseXML> rejeu = ImporterXML(
        DocumentDescription(QStringLiteral(
            "<Classe id=\"1\" nom=\"6Z\"/>\n<Matiere id=\"1\" nom=\"ZA\" couleur=\"0\"/>\n"
            "<Matiere id=\"2\" nom=\"ZB\" couleur=\"0\"/>\n<Matiere id=\"3\" nom=\"ZC\" couleur=\"0\"/>\n"
            "<MemeJournee cliquematieres=\"1..3\" classes=\"1\"/>\n"
            "<SuccessionInterdite classes=\"1\" matiere1=\"3\" matiere2=\"1\"/>\n"
            "<MaxHJournee classes=\"0..1\" listematieres=\"2\" maxheures=\"3\"/>\n")),
        1, QString(), reussi);
    ASSERT_TRUE(reussi);
    const std::uint32_t classe = rejeu->ObjetCree(QStringLiteral("Classe"), 1);
    const auto matiere = [&](std::uint32_t n) { return rejeu->ObjetCree(QStringLiteral("Matiere"), n); };
    const TNetContrainteMatiereClasse& t = *TableDeSlot(HandlesContrainteMatiereClasse, 1);
    using G = TypeIncompatibiliteMatiereClasse;
    // Each pair of the clique in both orders, the succession in its own order only.
    for (const auto& [a, b] : {std::pair{1u, 2u}, {2u, 1u}, {1u, 3u}, {3u, 1u}, {2u, 3u}, {3u, 2u}})
        EXPECT_NE(t.NumeroContrainte(classe, matiere(a), matiere(b), G::IncompatibiliteMemeJournee), 0u)
            << a << b;
    EXPECT_NE(t.NumeroContrainte(classe, matiere(3), matiere(1), G::IncompatibiliteSuccessionInterdite), 0u);
    EXPECT_EQ(t.NumeroContrainte(classe, matiere(1), matiere(3), G::IncompatibiliteSuccessionInterdite), 0u);
    // The subject's maximum for the class and, without a class, as the subject's own rule.
    TArticleContrainteMatiereClasse a{};
    ASSERT_TRUE(t.LireArticle(
        t.NumeroContrainte(classe, matiere(2), matiere(2), G::IncompatibiliteMaxHJournee), a));
    EXPECT_EQ(a.MaxHeures, 3u);
    ASSERT_TRUE(t.LireArticle(t.NumeroContrainte(0, matiere(2), matiere(2), G::IncompatibiliteMemeJournee), a));
    EXPECT_EQ(a.MaxHeures, 3u);
}

TEST_F(DescriptionAbstraite, TheDemoSchoolsSubjectConstraintsAreDescribedReplayedAndCompared) {
    NouvelleBase(0, QStringLiteral("demo.zef"));
    AffecterBaseCourante(0);
    TTaillesEcoleDemo tailles;
    tailles.Classes = 4;
    tailles.Professeurs = 6;
    tailles.Matieres = 10;
    tailles.Eleves = 0;
    ecole_ = GenererEcoleDemo(tailles);
    // Subjects that courses use (so they are described), in first-use order, and one no course uses.
    std::vector<std::uint32_t> m;
    TNetCours& cours = *TableDeSlot(HandlesCours, 0);
    for (const std::uint32_t c : cours.TousLesNumeros()) {
        const std::uint32_t x = cours.Article(c).Matiere;
        if (x != 0 && std::find(m.begin(), m.end(), x) == m.end()) m.push_back(x);
    }
    ASSERT_GE(m.size(), 6u);
    TOrdreCreerMatiere creation(*TableDeSlot(HandlesMatiere, 0), QStringLiteral("HORS"),
                                QStringLiteral("Hors cours"), ModeFaire);
    ASSERT_FALSE(EstEchec(creation.Executer()));
    const std::uint32_t horsCours = creation.GetArticleCree();
    const std::uint32_t c1 = ecole_.Classes[0], c2 = ecole_.Classes[1];
    TNetContrainteMatiereClasse& t = *TableDeSlot(HandlesContrainteMatiereClasse, 0);
    using G = TypeIncompatibiliteMatiereClasse;
    const auto regle = [&](std::uint32_t classe, std::uint32_t a, std::uint32_t b, G g, std::uint32_t max = 0) {
        IResultat r;
        ASSERT_TRUE(CreerContrainteMatiereClasse(t, classe, a, b, g, max, false, false, r));
    };
    // The same three-subject clique in two classes; A-B and B-C on the same half-day in the first.
    for (const std::uint32_t c : {c1, c2}) {
        regle(c, m[0], m[1], G::IncompatibiliteMemeJournee);
        regle(c, m[1], m[2], G::IncompatibiliteMemeJournee);
        regle(c, m[0], m[2], G::IncompatibiliteMemeJournee);
    }
    regle(c1, m[3], m[4], G::IncompatibiliteMemeDemiJournee);
    regle(c1, m[4], m[5], G::IncompatibiliteMemeDemiJournee);
    // Successions both ways, a half-day maximum for a pair, a subject's daily maximum, a rule on a subject
    // no course uses.
    regle(c2, m[3], m[5], G::IncompatibiliteSuccessionInterdite);
    regle(c2, m[5], m[3], G::IncompatibiliteSuccessionInterdite);
    regle(c2, m[0], m[4], G::IncompatibiliteMaxHDemiJournee, 2);
    regle(c1, m[2], m[2], G::IncompatibiliteMaxHJournee, 3);
    regle(c1, m[0], horsCours, G::IncompatibiliteDeuxJours);

    const QByteArray xml = CreerXMLDeBase(0);
    const QString texte = QString::fromUtf8(xml);
    EXPECT_EQ(texte.count(QStringLiteral("<MemeJournee ")), 1) << xml.toStdString();
    EXPECT_EQ(texte.count(QStringLiteral("<MemeDemiJournee ")), 2);
    EXPECT_EQ(texte.count(QStringLiteral("<SuccessionInterdite ")), 2);
    EXPECT_EQ(texte.count(QStringLiteral("<MaxHDemiJournee ")), 1);
    EXPECT_TRUE(texte.contains(QStringLiteral("maxheures=\"2\"")));
    EXPECT_TRUE(texte.contains(QStringLiteral("listematieres=")));
    EXPECT_FALSE(texte.contains(QStringLiteral("<DeuxJours ")));

    NouvelleBase(1, QStringLiteral("rejeu.zef"));
    const TDynErreurAbs erreurs = TesterCreationBase(xml, 1);
    EXPECT_TRUE(erreurs.empty()) << Texte(erreurs).toStdString();
    EXPECT_EQ(CreerXMLDeBase(1), xml);

    // A rule missing from the replayed base is reported against the link.
    NouvelleBase(2, QStringLiteral("rejeu2.zef"));
    bool reussi = false;
    const std::unique_ptr<TCorrespondanceBaseXML> rejeu = ImporterXML(xml, 2, QString(), reussi);
    ASSERT_TRUE(reussi);
    AffecterBaseCourante(2);
    TNetContrainteMatiereClasse& t2 = *TableDeSlot(HandlesContrainteMatiereClasse, 2);
    std::uint32_t succession = 0;
    for (const std::uint32_t n : t2.TousLesNumeros()) {
        TArticleContrainteMatiereClasse a{};
        if (t2.LireArticle(n, a) && a.Incompatibilite == G::IncompatibiliteSuccessionInterdite) succession = n;
    }
    IResultat r;
    ASSERT_TRUE(SupprimerContrainteMatiereClasse(t2, succession, false, r));
    const std::unique_ptr<TCorrespondanceBaseXML> observateur = CreerCorrespondanceZEF(true);
    TDynErreurAbs differences;
    observateur->Comparer(*rejeu, 2, differences);
    AffecterBaseCourante(0);
    ASSERT_EQ(differences.size(), 1u) << Texte(differences).toStdString();
    EXPECT_EQ(differences[0].Genre, QStringLiteral("TContraintesMatieres"));
}

// The document less one reason written directly under a course's "Diagnostic" (empty when none is).
QByteArray SansUneRaisonDeCours(const QByteArray& Xml) {
    QList<QByteArray> lignes = Xml.split('\n');
    const auto retrait = [](const QByteArray& l) { return l.size() - l.trimmed().size(); };
    for (int i = 0; i < lignes.size(); ++i) {
        if (lignes[i].trimmed() != "<Diagnostic>") continue;
        const qsizetype niveau = retrait(lignes[i]);
        for (int j = i + 1; j < lignes.size() && lignes[j].trimmed() != "</Diagnostic>"; ++j) {
            const QByteArray l = lignes[j].trimmed();
            const QString nom = QString::fromUtf8(l.mid(1, l.indexOf(' ') - 1));
            if (retrait(lignes[j]) == niveau + 1 && GenreDiagnosticDeNom(nom) >= 0) {
                lignes.removeAt(j);
                return lignes.join('\n');
            }
        }
    }
    return {};
}

TEST_F(DescriptionAbstraite, TheEnginesDiagnosticsAreDescribedAndAReplayComputesTheSame) {
    const QByteArray sans = DecrireEcoleDemo();
    const QByteArray xml = CreerXMLDeBase(0, true, true);
    // Every course, children included, carries its diagnostics; without asking, none does.
    const std::size_t cours = ecole_.CoursSimples.size() + ecole_.CoursPeres.size() + ecole_.CoursFils.size();
    EXPECT_EQ(std::size_t(xml.count("<Diagnostic>") + xml.count("<Diagnostic/>")), cours);
    EXPECT_FALSE(sans.contains("<Diagnostic"));
    EXPECT_TRUE(xml.contains("<Occupe places=")) << xml.left(4000).toStdString();
    EXPECT_EQ(RecopierXML(xml), RecopierXML(RecopierXML(xml)));

    // Replayed into a new base where the engine lives, the base gives the same diagnostics.
    Base(0).Fermer();
    NouvelleBase(0, QStringLiteral("rejeu.zef"));
    const TDynErreurAbs erreurs = TesterCreationBase(xml, 0, true);
    EXPECT_TRUE(erreurs.empty()) << Texte(erreurs).toStdString();
    EXPECT_EQ(CreerXMLDeBase(0, true, true), xml);

    // A course whose document lost one of its reasons is reported.
    const QByteArray moins = SansUneRaisonDeCours(xml);
    ASSERT_FALSE(moins.isEmpty());
    Base(0).Fermer();
    NouvelleBase(0, QStringLiteral("rejeu2.zef"));
    const TDynErreurAbs differences = TesterCreationBase(moins, 0, true);
    ASSERT_FALSE(differences.empty());
    EXPECT_EQ(differences[0].Genre, QStringLiteral("Cours"));
    EXPECT_EQ(differences[0].Texte, QStringLiteral("Diagnostic cours erreur")) << Texte(differences).toStdString();
    for (const TypeErreurAbs& e : differences)
        EXPECT_EQ(e.Genre, QStringLiteral("Cours")) << Texte(differences).toStdString();
}

TEST_F(DescriptionAbstraite, ASelectionDuplicatedInItsOwnBaseGetsPrefixedCopiesOfWhatItReferences) {
    DecrireEcoleDemo();
    const std::uint32_t cours = ecole_.CoursPeres.front();
    const QByteArray xml = ExporterSelectionXML(0, QStringLiteral("Cours"), {cours});
    const std::size_t profs = NombreDe(0, HandlesProfesseur), nombreCours = NombreDe(0, HandlesCours);
    bool reussi = false;
    const std::unique_ptr<TCorrespondanceBaseXML> c = ImporterXML(xml, 0, QStringLiteral("_"), reussi);
    ASSERT_TRUE(reussi);
    // The parent, its children, and new teachers named "_...".
    EXPECT_EQ(NombreDe(0, HandlesCours),
              nombreCours + 1 + TableDeSlot(HandlesRelationCours, 0)->CoursFilsDe(cours).size());
    EXPECT_EQ(NombreDe(0, HandlesProfesseur), profs + c->NombreConteneurs(QStringLiteral("Professeur")));
    for (std::uint32_t n = 1; n <= c->NombreConteneurs(QStringLiteral("Professeur")); ++n)
        EXPECT_TRUE(TableDeSlot(HandlesProfesseur, 0)
                        ->Article(c->ObjetCree(QStringLiteral("Professeur"), n))
                        .Nom.VersChaine()
                        .startsWith(u'_'));
    for (std::uint32_t n = 1; n <= c->NombreConteneurs(QStringLiteral("Matiere")); ++n)
        EXPECT_TRUE(TableDeSlot(HandlesMatiere, 0)
                        ->Article(c->ObjetCree(QStringLiteral("Matiere"), n))
                        .Code.VersChaine()
                        .startsWith(u'_'));
}

} // namespace cas_DescriptionAbstraiteTest
