// The guarded timetable access, the timetable orders and the timetable object on a whole school base:
// every refusal code of the access, courses and relations created, changed and deleted through it and
// through orders, placement by hand through the engine interface (a scripted engine that writes through
// the access), the announcements before and after each change, and a failed order that changes nothing.
#include "BaseEcoleTest.h"
#include "BaseTablesRessourcesTest.h"

#include "database/RegistreDependants.h"
#include "model/cours/AccesEmploiDuTemps.h"
#include "model/cours/EmploiDuTemps.h"
#include "model/cours/MoteurPlacement.h"
#include "model/cours/OrdresEmploiDuTemps.h"
#include "model/cours/VerrouCompactage.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/AffectationsInfosBase.h"
#include "model/ecole/InfosBase.h"
#include "model/semaines/SemainesPlaces.h"

#include "model/cours/WinRelationCours.h"

#include <QtCore/QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

namespace cas_AccesEmploiDuTempsTest {

class FabriqueBaseAccesTest : public TCustomInstanciateurNetBase {
public:
    std::unique_ptr<TNetBase> Instancier(int numero) override {
        return std::make_unique<testecole::BaseEcoleTest>(numero);
    }
};

TDomaine Semaines(std::initializer_list<int> semaines) {
    TDomaine d{};
    for (int s : semaines)
        TDomaine::Inclure(d, s);
    return d;
}

bool MemeArticle(const TArticleCours& a, const TArticleCours& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TDomaine Intervalle(int debut, int fin) {
    TDomaine d{};
    TDomaine::InclureIntervalle(d, debut, fin);
    return d;
}

// ---- A scripted engine: places through the guarded access, so every write is checked ----

class MoteurTest : public IMoteurPlacement {
public:
    int Placements = 0;
    int Depots = 0;
    int PosesFils = 0;
    std::vector<std::uint32_t> CoursDeposes;
    TDomaine DomaineRecu{};
    // Called inside the placement, before the write (a nested change of the timetable object).
    std::function<void(std::uint32_t)> PendantPlacement;

    IResultat PlacerCoursSurDomaine(int NumeroBase, std::uint32_t Cours, std::uint32_t Place,
                                    TypePeriodeCours Periode, const TDomaine& Domaine, std::int32_t Duree,
                                    std::uint8_t, TypeRefusPlacement& Refus) override {
        ++Placements;
        DomaineRecu = Domaine;
        InitialiserRefusPlacement(Refus);
        if (PendantPlacement) PendantPlacement(Cours);
        TArticleCours a = TableCours(*NetBaseNumero(NumeroBase))->Article(Cours);
        a.Place = Place;
        a.Periode = Periode;
        a.DomaineCours = Domaine;
        a.Etat = TypeEtatCours::Pose;
        if (Duree != 0) a.Duree = std::uint32_t(Duree);
        return ModifierCoursAcces(AccesEmploiDuTempsDeBase(NumeroBase), Cours, a);
    }
    IResultat DeposerCoursSurDomaine(int NumeroBase, std::uint32_t Cours, const TDomaine& Domaine, bool,
                                     bool) override {
        ++Depots;
        CoursDeposes.push_back(Cours);
        TArticleCours a = TableCours(*NetBaseNumero(NumeroBase))->Article(Cours);
        a.DomaineCours = DomaineDeMot(MotDomaine(a.DomaineCours) & ~MotDomaine(Domaine));
        if (MotDomaine(a.DomaineCours) == 0) {
            a.Place = NONPLACE(NumeroBase);
            a.Etat = TypeEtatCours::APoser;
        }
        return ModifierCoursAcces(AccesEmploiDuTempsDeBase(NumeroBase), Cours, a);
    }
    IResultat PoserCoursFilsSurDomaine(int NumeroBase, std::uint32_t Cours, std::uint32_t Place,
                                       TypePeriodeCours Periode, std::int32_t Duree, const TDomaine& Domaine,
                                       std::uint8_t, TypeRefusPlacement& Refus) override {
        ++PosesFils;
        InitialiserRefusPlacement(Refus);
        TArticleCours a = TableCours(*NetBaseNumero(NumeroBase))->Article(Cours);
        a.Place = Place;
        a.Periode = Periode;
        a.Duree = std::uint32_t(Duree);
        a.DomaineCours = Domaine;
        a.Etat = TypeEtatCours::Pose;
        return ModifierCoursAcces(AccesEmploiDuTempsDeBase(NumeroBase), Cours, a);
    }
    std::uint32_t NombreDispositionsFils(int, std::uint32_t) override { return 0; }
};

// The events a subscriber of a path received: (event index, course number).
struct Ecouteur {
    std::vector<std::pair<int, std::int32_t>> Recus;
    std::vector<TArticleCours> Donnees;
    void Recevoir(TPublisher&, const TCheminEvenement& chemin, void* donnees) {
        std::int32_t numero = 0;
        const int evenement = TPublisherStd::DecoderChemin(chemin, numero);
        Recus.emplace_back(evenement, numero);
        Donnees.push_back(*static_cast<TArticleCours*>(donnees));
    }
};

class AccesEmploiDuTemps : public ::testing::Test {
protected:
    QTemporaryDir dossier;
    std::shared_ptr<MoteurTest> moteur = std::make_shared<MoteurTest>();

    static void SetUpTestSuite() { DemarrerProgramme(); }
    static void TearDownTestSuite() { testecole::OublierBasesEtServicesEcole(); }

    void SetUp() override {
        DemarrerProgramme();
        ListeNetBases().LibererTout();
        InitialiserBasesOuvertes(std::make_shared<FabriqueBaseAccesTest>());
        AffecterBaseCourante(0);
        ObtenirNetBase(0)->CreerNouvelleBase(dossier.filePath(QStringLiteral("edt.zef")));
        ServicesAccesEmploiDuTemps().Maintenant = [] { return 45000.25; };
        // Every week, weeks A the odd ones, weeks B the even ones.
        TypeInfosBase& infos = InfosBaseDeSlot(0);
        AffecterDomaineFrequence(infos, 0, MasqueDomaine);
        AffecterDomaineFrequence(infos, 1, DomaineDeMot(MotMasqueDomaine & 0xAAAAAAAAAAAAAAAAull));
        AffecterDomaineFrequence(infos, 2, DomaineDeMot(MotMasqueDomaine & 0x5555555555555555ull));
    }
    void TearDown() override {
        TEmploiDuTemps::LibererEmploisDuTemps();
        LibererAccesEmploiDuTemps();
        DefinirMoteurPlacement({});
        SemainesExcluesDeCalendrier() = {};
        ServicesAccesEmploiDuTemps() = {};
        OublierReglesDependants(QStringLiteral("COURS"), QStringLiteral("test"));
        OublierReglesDependants(QStringLiteral("RELATIONCOURSRESSOURCE"), QStringLiteral("test"));
        ListeNetBases().LibererTout();
        ListeNetBases().DefinirInstanciateur({});
        DefinirTransactionsOrdres({});
        EffacerFabriquesInfosTransaction();
        CreationProfesseursParDefaut() = {};
        AffecterBaseCourante(0);
        for (int s = 0; s < NombreSlotsInfosBase; ++s)
            LibererInfosBase(s);
    }

    TNetBase& Base() { return *ObtenirNetBase(0); }
    TNetCours& Cours() { return *TableCours(Base()); }
    TNetRelationCoursRessource& Relations() { return *TableRelationCoursRessource(Base()); }
    TNetXi& Liens() { return *Base().TableXi(QStringLiteral("RELATIONCOURS")); }
    TAccesEmploiDuTemps& Acces() { return AccesEmploiDuTempsDeBase(0); }
    TEmploiDuTemps& Edt() { return TEmploiDuTemps::DeBase(0); }
    TPublisherStd& Publisher() { return *Base().PublisherTables(); }

    TArticleCours Modele(TypeParenteCours parente = TypeParenteCours::CoursSimple, std::uint32_t pere = 0) {
        TArticleCours a;
        Cours().InitialiserArticleCours(a);
        a.Duree = 2;
        a.DomainePotentiel = MasqueDomaine;
        a.Place = NONPLACE(0);
        a.Etat = TypeEtatCours::APoser;
        a.Periode = TypePeriodeCours::SemaineAB;
        a.Parente = parente;
        a.CoursPere = pere;
        return a;
    }
    // Through the order that creates a course from a model.
    std::uint32_t CreerCours(const TArticleCours& a) {
        TOrdreCreerCoursSurModele ordre(0, a);
        EXPECT_FALSE(ordre.Executer());
        return ordre.Cours;
    }
    std::uint32_t CreerPereEtFils(std::uint32_t& fils, std::uint32_t dureePere = 4) {
        TArticleCours p = Modele(TypeParenteCours::CoursPere);
        p.Duree = dureePere;
        const std::uint32_t pere = CreerCours(p);
        TArticleCours f = Modele(TypeParenteCours::CoursFils, pere);
        f.Duree = 2;
        fils = CreerCours(f);
        return pere;
    }
    std::uint32_t Classe() {
        const std::uint32_t n = testecole::CreerClasseEleves(0, QStringLiteral("6A"));
        EXPECT_NE(n, 0u);
        return n;
    }
    std::uint32_t CreerRelation(std::uint32_t cours, std::uint32_t classe) {
        TArticleRelationCoursRessource r;
        Relations().InitialiserRelationCoursRessource(r);
        r.Cours = cours;
        r.GenreRessource = TypeGenreRessource::Classe;
        r.Composante = classe;
        TOrdreCreerRelationCoursRessourceSurModele ordre(0, r);
        EXPECT_FALSE(ordre.Executer());
        return ordre.Relation;
    }
    void ExpectPasDOrphelins() {
        const auto orphelines = ReferencesOrphelines(Base());
        for (const auto& o : orphelines)
            ADD_FAILURE() << TexteReferenceOrpheline(o).toStdString();
    }
    static void ExpectErreurAcces(const IResultat& r, const char* classe, std::int32_t genre,
                                  std::int32_t code) {
        ASSERT_TRUE(r);
        EXPECT_TRUE(r->EstErreur());
        const auto* e = dynamic_cast<const TErreurAccesEmploiDuTemps*>(r.get());
        ASSERT_NE(e, nullptr) << r->GetMessage().toStdString();
        EXPECT_EQ(e->NomClasse().toStdString(), classe);
        EXPECT_EQ(e->Genre(), genre);
        EXPECT_EQ(e->Code(), code);
    }
    // A rule of another table that refuses every deletion of that table's records.
    static void RefuserSuppressions(const QString& table) {
        TRegleDependants regle;
        regle.Nom = QStringLiteral("test");
        regle.Action = EActionDependants::Refuser;
        regle.Collecter = [](const TSuppressionReferencee& s) {
            return std::vector<std::uint32_t>{s.Numero};
        };
        EnregistrerRegleDependants(table, regle);
    }
};

// ---- Codes of the access ----

TEST_F(AccesEmploiDuTemps, ChaqueRefusDesCoursPorteSonGenreEtSonCodeEtNEcritRien) {
    std::uint32_t fils = 0;
    const std::uint32_t pere = CreerPereEtFils(fils);
    const std::uint32_t simple = CreerCours(Modele());
    const std::uint32_t nombre = Cours().Nombre();
    const TArticleCours avant = Cours().Article(simple);

    // 106 on creation: a subject that is no record.
    TArticleCours sansMatiere = Modele();
    sansMatiere.Matiere = 9999;
    Cours().Courant() = sansMatiere;
    ExpectErreurAcces(CreerCoursAcces(Acces()), "TErreurCreation", GenreAccesCours,
                      CodeAccesReferenceInvalide);
    EXPECT_EQ(Cours().Nombre(), nombre);

    // 109: the course to change does not exist; 106 on change.
    TArticleCours a = avant;
    ExpectErreurAcces(ModifierCoursAcces(Acces(), 777, a), "TErreurModification", GenreAccesCours,
                      CodeAccesArticleInexistant);
    a.Matiere = 9999;
    ExpectErreurAcces(ModifierCoursAcces(Acces(), simple, a), "TErreurModification", GenreAccesCours,
                      CodeAccesReferenceInvalide);

    // 107: a parent that still has a child keeps its record and its relations.
    const std::uint32_t relationPere = CreerRelation(pere, Classe());
    ASSERT_TRUE(Cours().Handle()->XiLire(pere));
    ExpectErreurAcces(SupprimerCoursAcces(Acces()), "TErreurSuppression", GenreAccesCours,
                      CodeAccesCoursPereAvecFils);
    EXPECT_TRUE(Cours().CoursExiste(pere));
    EXPECT_TRUE(Relations().RelationCoursRessourceExiste(relationPere));

    // 108: another table refuses the deletion; the course keeps its relations.
    const std::uint32_t relation =
        CreerRelation(simple, testecole::CreerClasseEleves(0, QStringLiteral("6B")));
    RefuserSuppressions(QStringLiteral("COURS"));
    ASSERT_TRUE(Cours().Handle()->XiLire(simple));
    ExpectErreurAcces(SupprimerCoursAcces(Acces()), "TErreurSuppression", GenreAccesCours,
                      CodeAccesAvantSuppression);
    EXPECT_TRUE(Cours().CoursExiste(simple));
    EXPECT_TRUE(Relations().RelationCoursRessourceExiste(relation));

    EXPECT_EQ(Cours().Article(simple).Matiere, avant.Matiere);
    EXPECT_EQ(Cours().Nombre(), nombre);
    ExpectPasDOrphelins();
}

TEST_F(AccesEmploiDuTemps, ChaqueRefusDesRelationsPorteSonGenreEtSonCode) {
    const std::uint32_t cours = CreerCours(Modele());
    const std::uint32_t prof = Classe();
    const std::uint32_t relation = CreerRelation(cours, prof);
    const double stampe = Cours().Article(cours).DerniereModif;
    ServicesAccesEmploiDuTemps().Maintenant = [] { return 46000.5; };

    // 106 before any write: the course is not stamped.
    TArticleRelationCoursRessource r = Relations().Article(relation);
    r.Composante = 9999;
    Relations().Courant() = r;
    ExpectErreurAcces(CreerRelationCoursRessourceAcces(Acces()), "TErreurCreation",
                      GenreAccesRelationCoursRessource, CodeAccesReferenceInvalide);
    ExpectErreurAcces(ModifierRelationCoursRessourceAcces(Acces(), relation, r), "TErreurModification",
                      GenreAccesRelationCoursRessource, CodeAccesReferenceInvalide);
    EXPECT_EQ(Cours().Article(cours).DerniereModif, stampe);
    // 109.
    ExpectErreurAcces(ModifierRelationCoursRessourceAcces(Acces(), 555, Relations().Article(relation)),
                      "TErreurModification", GenreAccesRelationCoursRessource, CodeAccesArticleInexistant);
    // 108.
    RefuserSuppressions(QStringLiteral("RELATIONCOURSRESSOURCE"));
    ASSERT_TRUE(Relations().Handle()->XiLire(relation));
    const IResultat r108 = SupprimerRelationCoursRessourceAcces(Acces());
    ExpectErreurAcces(r108, "TErreurSuppression", GenreAccesRelationCoursRessource,
                      CodeAccesAvantSuppression);
    EXPECT_TRUE(r108->GetMessage().startsWith(
        QStringLiteral("TErreurSuppression/RelationCoursRessource : Xi_Resultat = ")));
    EXPECT_TRUE(Relations().RelationCoursRessourceExiste(relation));

    // A change that passes stamps the course.
    r = Relations().Article(relation);
    r.DomaineRelation = Intervalle(1, 10);
    EXPECT_FALSE(ModifierRelationCoursRessourceAcces(Acces(), relation, r));
    EXPECT_EQ(Cours().Article(cours).DerniereModif, 46000.5);
}

TEST_F(AccesEmploiDuTemps, LesMessagesDesCodesSansOperationEtDeLaTransactionAnnulee) {
    const struct {
        std::int32_t Genre, Code;
        const char* Message;
    } cas[] = {
        {GenreAccesCours, CodeAccesPriveeInterdite,
         "TErreurCreation/Cours : Acces privée interdite pour cette opération"},
        {GenreAccesRelationCoursRessource, CodeAccesModeTestLectureSeule,
         "TErreurCreation/RelationCoursRessource : le mode test est read-only"},
        {GenreAccesViolation, CodeAccesModeTestNonImplemente,
         "TErreurCreation : le mode test n'est pas implémenté pour cette opération"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(TErreurCreation(c.Genre, c.Code).GetMessage().toStdString(), c.Message);
    // 111 (and any other code): the Xi status when the message is built.
    Cours().Handle()->XiLire(12345);
    EXPECT_EQ(TErreurCreation(GenreAccesViolation, CodeAccesViolationReservee).GetMessage(),
              QStringLiteral("TErreurCreation : Xi_Resultat = ") + QString::number(XiStatut()));
    EXPECT_EQ(TErreurArgumentsInvalides().GetMessage(), QStringLiteral("TErreurArgumentsInvalides"));
    // 100: the table's own message after " : "; with two sub-results the message stops after the kind.
    auto refus =
        std::make_shared<TErreurSuppression>(GenreAccesCours, Erreur(QStringLiteral("refus de la table")));
    EXPECT_EQ(refus->Code(), CodeAccesRefusTable);
    EXPECT_EQ(refus->GetMessage(), QStringLiteral("TErreurSuppression/Cours : refus de la table"));
    refus->AjouterResultat(Erreur(QStringLiteral("autre")));
    EXPECT_EQ(refus->GetMessage(), QStringLiteral("TErreurSuppression/Cours"));
    EXPECT_TRUE(TErreurOperationRefusee().EstErreur());

    // 104: the creation order rolls its transaction back and carries the access's refusal (a stale
    // link names the number the new child would take; a model naming a missing record is refused by
    // the order itself before the access, see OrdresCoursSurModeleTest).
    TArticleCours p = Modele(TypeParenteCours::CoursPere);
    p.Duree = 4;
    const std::uint32_t pere = CreerCours(p);
    const std::uint32_t essai = CreerCours(Modele());
    ASSERT_TRUE(Cours().Handle()->XiLire(essai));
    ASSERT_FALSE(SupprimerCoursAcces(Acces()));
    *static_cast<TArticleRelationCours*>(Liens().Handle()->Tampon()) = TArticleRelationCours{0, pere, essai};
    ASSERT_FALSE(Liens().CreerArticleCourant());
    const std::uint32_t nombre = Cours().Nombre();
    TOrdreCreerCoursSurModele ordre(0, Modele(TypeParenteCours::CoursFils, pere));
    const IResultat r = ordre.Executer();
    ExpectErreurAcces(r, "TErreurCreation", GenreAccesCours, CodeAccesTransactionAnnulee);
    ASSERT_EQ(r->NombreResultats(), 1);
    EXPECT_TRUE(EstEchec(r->Resultats()[0]));
    EXPECT_EQ(ordre.Cours, 0u);
    EXPECT_EQ(Cours().Nombre(), nombre);
    EXPECT_THROW(AccesEmploiDuTempsDeBase(4), std::out_of_range);
}

// ---- Courses and their children ----

TEST_F(AccesEmploiDuTemps, UnFilsEstLieASonPereEtDevientSimpleSansSonLien) {
    std::uint32_t fils = 0;
    const std::uint32_t pere = CreerPereEtFils(fils);
    ASSERT_NE(fils, 0u);
    EXPECT_EQ(Cours().Article(pere).CoursPere, pere);
    EXPECT_EQ(Cours().Article(fils).CoursPere, pere);
    EXPECT_EQ(PereDeCoursSelonLiens(Base(), fils), pere);
    EXPECT_EQ(CoursFilsSelonLiens(Base(), pere), std::vector<std::uint32_t>{fils});
    EXPECT_NE(Cours().Article(fils).IdentifiantCours, 0u);

    TArticleCours f = Cours().Article(fils);
    f.Parente = TypeParenteCours::CoursSimple;
    TOrdreModifierCoursSurModele ordre(0, f, fils);
    EXPECT_FALSE(ordre.Executer());
    EXPECT_EQ(Cours().Article(fils).CoursPere, fils);
    EXPECT_EQ(PereDeCoursSelonLiens(Base(), fils), 0u);
    EXPECT_EQ(Liens().Nombre(), 0u);
    // The parent has no child left and can go.
    ASSERT_TRUE(Cours().Handle()->XiLire(pere));
    EXPECT_FALSE(SupprimerCoursAcces(Acces()));
    EXPECT_FALSE(Cours().CoursExiste(pere));
    ExpectPasDOrphelins();
}

TEST_F(AccesEmploiDuTemps, UnFilsDontLeLienEstRefuseNEstPasCree) {
    TArticleCours p = Modele(TypeParenteCours::CoursPere);
    p.Duree = 4;
    const std::uint32_t pere = CreerCours(p);
    // A stale link already names the number the next course takes: the table of links refuses a second one.
    const std::uint32_t essai = CreerCours(Modele());
    ASSERT_TRUE(Cours().Handle()->XiLire(essai));
    ASSERT_FALSE(SupprimerCoursAcces(Acces()));
    auto& lien = *static_cast<TArticleRelationCours*>(Liens().Handle()->Tampon());
    lien = TArticleRelationCours{0, pere, essai};
    ASSERT_FALSE(Liens().CreerArticleCourant());
    const std::uint32_t nombre = Cours().Nombre();

    Cours().Courant() = Modele(TypeParenteCours::CoursFils, pere);
    const IResultat r = CreerCoursAcces(Acces());
    EXPECT_TRUE(EstEchec(r));
    EXPECT_EQ(Cours().Nombre(), nombre);
    // The buffer holds the stored current record again.
    const std::uint32_t courant = Cours().Handle()->XiNumeroCourant();
    TArticleCours stocke{};
    Cours().LireArticle(courant, stocke);
    EXPECT_EQ(std::memcmp(&stocke, &Cours().Courant(), sizeof stocke), 0);
}

TEST_F(AccesEmploiDuTemps, SupprimerUnCoursSupprimeSesRelationsEtSonLien) {
    std::uint32_t fils = 0;
    const std::uint32_t pere = CreerPereEtFils(fils);
    const std::uint32_t prof = Classe();
    const std::uint32_t relation = CreerRelation(fils, prof);
    ASSERT_NE(relation, 0u);
    ASSERT_TRUE(Cours().Handle()->XiLire(fils));
    EXPECT_FALSE(SupprimerCoursAcces(Acces()));
    EXPECT_FALSE(Cours().CoursExiste(fils));
    EXPECT_FALSE(Relations().RelationCoursRessourceExiste(relation));
    EXPECT_EQ(Liens().Nombre(), 0u);
    EXPECT_TRUE(Cours().CoursExiste(pere));
    ExpectPasDOrphelins();
}

TEST_F(AccesEmploiDuTemps, UnParentDontLaRepartitionChangeDevientPersonnalise) {
    std::uint32_t fils = 0;
    const std::uint32_t pere = CreerPereEtFils(fils);
    ServicesAccesEmploiDuTemps().AlternanceDeduiteParDefaut = [](INetBaseTables&, const TArticleCours& a) {
        return a.Alternance;
    };
    TArticleCours p = Cours().Article(pere);
    p.ModeRepartitionReel = 2;
    p.Duree = 6;
    TOrdreModifierCoursSurModele ordre(0, p, pere);
    EXPECT_FALSE(ordre.Executer());
    const TArticleCours apres = Cours().Article(pere);
    EXPECT_EQ(apres.ModeRepartitionReel, 5);
    EXPECT_TRUE(apres.AlternanceAutomatique);
    EXPECT_EQ(apres.DerniereModif, 45000.25);
}

TEST_F(AccesEmploiDuTemps, LaRelationCouranteEstRecriteEtLeTamponRelu) {
    const std::uint32_t cours = CreerCours(Modele());
    const std::uint32_t relation = CreerRelation(cours, Classe());
    ASSERT_TRUE(Relations().Handle()->XiLire(relation));
    Relations().Courant().DomaineRelation = Intervalle(5, 9);
    EXPECT_FALSE(ModifierRelationCoursRessourceCouranteAcces(Acces()));
    EXPECT_EQ(MotDomaine(Relations().Article(relation).DomaineRelation), MotDomaine(Intervalle(5, 9)));
    // A refused change leaves the stored record in the buffer.
    Relations().Courant().Matiere = 9999;
    EXPECT_EQ(CodeErreurAcces(ModifierRelationCoursRessourceCouranteAcces(Acces())),
              CodeAccesReferenceInvalide);
    EXPECT_NE(Relations().Courant().Matiere, 9999u);
    ASSERT_TRUE(Relations().Handle()->XiLire(relation));
    EXPECT_FALSE(SupprimerRelationCoursRessourceAcces(Acces()));
    EXPECT_FALSE(Relations().RelationCoursRessourceExiste(relation));
    ExpectPasDOrphelins();
}

TEST_F(AccesEmploiDuTemps, PendantUnTraitementRienNEstAnnonceNiSuspendu) {
    const std::uint32_t cours = CreerCours(Modele());
    Ecouteur ecouteur;
    const TCheminEvenement chemin = TPublisherStd::CheminAPI(QStringList{QStringLiteral("TEmploiDuTemps")});
    Publisher().Abonner(chemin, TRappelPublication::De<&Ecouteur::Recevoir>(&ecouteur));
    {
        TGardeTransaction traitement(*ObtenirNetBaseTrans(0), true);
        Edt().NotifierAvant({cours}, 3, 4);
        EXPECT_FALSE(Publisher().EnModification());
        EXPECT_FALSE(Publisher()
                         .Suspension(TPublisherStd::CheminAPI(QStringLiteral("TEmploiDuTemps"),
                                                              TEvenementArticle::ApresModification,
                                                              std::int32_t(cours)))
                         .has_value());
        Edt().NotifierApres({cours}, 4);
    }
    EXPECT_TRUE(ecouteur.Recus.empty());
    Publisher().Desabonner(chemin, TRappelPublication::De<&Ecouteur::Recevoir>(&ecouteur));
}

// ---- Council courses: announced after a write only when it succeeded ----

TEST_F(AccesEmploiDuTemps, UnConseilEstAnnonceAvantEtApresSaModificationReussieSeulement) {
    TArticleCours c = Modele();
    c.StatutCours = TypeStatutCours::ConseilDeClasse;
    const std::uint32_t conseil = CreerCours(c);
    Ecouteur ecouteur;
    Publisher().Abonner(TPublisherStd::CheminAPI(QStringLiteral("conseil")),
                        TRappelPublication::De<&Ecouteur::Recevoir>(&ecouteur));

    TArticleCours a = Cours().Article(conseil);
    a.Duree = 3;
    EXPECT_FALSE(ModifierCoursAcces(Acces(), conseil, a));
    const std::int32_t n = std::int32_t(conseil);
    EXPECT_EQ(ecouteur.Recus, (std::vector<std::pair<int, std::int32_t>>{{3, n}, {4, n}}));
    EXPECT_EQ(ecouteur.Donnees.back().Duree, 3u);

    // A write the table layer breaks off is announced before, never after.
    ecouteur.Recus.clear();
    struct Refuseur {
        void Recevoir(TPublisher&, const TCheminEvenement&, void*) {
            throw EResultat(QStringLiteral("refus"));
        }
    } refuseur;
    const TCheminEvenement netxi = Publisher().CheminTable(&Cours(), TEvenementArticle::AvantModification);
    Publisher().Abonner(netxi, TRappelPublication::De<&Refuseur::Recevoir>(&refuseur));
    a.Duree = 4;
    EXPECT_THROW(ModifierCoursAcces(Acces(), conseil, a), EResultat);
    Publisher().Desabonner(netxi, TRappelPublication::De<&Refuseur::Recevoir>(&refuseur));
    EXPECT_EQ(ecouteur.Recus, (std::vector<std::pair<int, std::int32_t>>{{3, n}}));
    EXPECT_EQ(Cours().Article(conseil).Duree, 3u);

    ecouteur.Recus.clear();
    ASSERT_TRUE(Cours().Handle()->XiLire(conseil));
    EXPECT_FALSE(SupprimerCoursAcces(Acces()));
    EXPECT_EQ(ecouteur.Recus, (std::vector<std::pair<int, std::int32_t>>{{5, n}, {6, n}}));
    Publisher().Desabonner(TPublisherStd::CheminAPI(QStringLiteral("conseil")),
                           TRappelPublication::De<&Ecouteur::Recevoir>(&ecouteur));
}

// ---- Placement through the timetable object ----

class PlacementEmploiDuTemps : public AccesEmploiDuTemps {
protected:
    void SetUp() override {
        AccesEmploiDuTemps::SetUp();
        DefinirMoteurPlacement(moteur);
    }
};

TEST_F(PlacementEmploiDuTemps, PlacerParLOrdreEcritLeCoursEtLAnnonceUneFois) {
    const std::uint32_t cours = CreerCours(Modele());
    Ecouteur ecouteur;
    const TCheminEvenement chemin = TPublisherStd::CheminAPI(QStringList{QStringLiteral("TEmploiDuTemps")});
    Publisher().Abonner(chemin, TRappelPublication::De<&Ecouteur::Recevoir>(&ecouteur));
    // The engine changes the course again through the timetable object while it places it.
    moteur->PendantPlacement = [](std::uint32_t c) {
        TEmploiDuTemps::DeBase(0).NotifierAvant({c}, 3, 4);
        TEmploiDuTemps::DeBase(0).NotifierApres({c}, 4);
    };

    TypeRefusPlacement refus;
    Edt().PlacerCours(cours, 3, TypePeriodeCours::SemaineAB, 0, Intervalle(1, 60), 0, refus);
    EXPECT_FALSE(EstRefusPlacement(refus));
    EXPECT_FALSE(refus.EchecOrdre);
    const TArticleCours a = Cours().Article(cours);
    EXPECT_EQ(a.Place, 3u);
    EXPECT_EQ(a.Etat, TypeEtatCours::Pose);
    // Weeks beyond 52 never reach the engine.
    EXPECT_EQ(MotDomaine(moteur->DomaineRecu), MotMasqueDomaine);
    const std::int32_t n = std::int32_t(cours);
    EXPECT_EQ(ecouteur.Recus, (std::vector<std::pair<int, std::int32_t>>{{3, n}, {3, n}, {4, n}}));
    EXPECT_EQ(ecouteur.Donnees.back().Place, 3u);
    // Every path is free again and the modification counter back to rest.
    EXPECT_EQ(Publisher()
                  .Suspension(TPublisherStd::CheminAPI(QStringLiteral("TEmploiDuTemps"),
                                                       TEvenementArticle::ApresModification, n))
                  .value_or(0),
              0);
    EXPECT_FALSE(Publisher().EnModification());
    // A created course was never held: announcing it after does not resume its path below rest.
    const std::uint32_t cree = CreerCours(Modele());
    ecouteur.Recus.clear();
    Edt().NotifierApres({cree}, 2);
    EXPECT_EQ(ecouteur.Recus, (std::vector<std::pair<int, std::int32_t>>{{2, std::int32_t(cree)}}));
    EXPECT_GE(Publisher()
                  .Suspension(TPublisherStd::CheminAPI(QStringLiteral("TEmploiDuTemps"),
                                                       TEvenementArticle::ApresCreation, std::int32_t(cree)))
                  .value_or(0),
              0);
    Publisher().Desabonner(chemin, TRappelPublication::De<&Ecouteur::Recevoir>(&ecouteur));
    ExpectPasDOrphelins();
}

TEST_F(PlacementEmploiDuTemps, LesArgumentsRefusesFontEchouerLOrdreSansRienEcrire) {
    const std::uint32_t simple = CreerCours(Modele());
    TArticleCours place = Modele();
    place.Etat = TypeEtatCours::Pose;
    place.Place = 2;
    place.DomaineCours = MasqueDomaine;
    const std::uint32_t pose = CreerCours(place);
    std::uint32_t fils = 0;
    CreerPereEtFils(fils);
    const struct {
        const char* Nom;
        std::uint32_t Cours, Place;
        TypePeriodeCours Periode;
    } cas[] = {
        {"quinzaine sur la grille", simple, 3, TypePeriodeCours::SemaineQ},
        {"hors grille alors que placé", pose, NONPLACE(0), TypePeriodeCours::SemaineAB},
        {"cours fils", fils, 3, TypePeriodeCours::SemaineAB},
        {"aucun cours", 0, 3, TypePeriodeCours::SemaineAB},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        const TArticleCours avant = Cours().Article(c.Cours);
        TypeRefusPlacement refus;
        Edt().PlacerCours(c.Cours, c.Place, c.Periode, 0, MasqueDomaine, 0, refus);
        EXPECT_TRUE(refus.EchecOrdre);
        EXPECT_TRUE(EstRefusPlacement(refus));
        EXPECT_TRUE(dynamic_cast<TErreurArgumentsInvalides*>(Edt().DernierResultat().get()) != nullptr);
        EXPECT_TRUE(MemeArticle(avant, Cours().Article(c.Cours)));
    }
    EXPECT_EQ(moteur->Placements, 0);
}

TEST_F(PlacementEmploiDuTemps, LesRefusDuDomaineNeSontPasDesEchecs) {
    TArticleCours m = Modele();
    m.DomainePotentiel = Intervalle(1, 20);
    const std::uint32_t cours = CreerCours(m);
    TypeRefusPlacement refus;
    // Weeks outside its potential weeks only: nothing at all.
    Edt().PlacerCours(cours, 3, TypePeriodeCours::SemaineAB, 0, Intervalle(30, 40), 0, refus);
    EXPECT_FALSE(refus.EchecOrdre);
    EXPECT_EQ(refus.Raisons, 0);
    EXPECT_FALSE(EstRefusPlacement(refus));
    // Weeks A on weeks B only: reason 11.
    Edt().PlacerCours(cours, 3, TypePeriodeCours::SemaineA, 0, Semaines({2, 4, 6}), 0, refus);
    EXPECT_EQ(refus.Raisons, RaisonPlacementPeriodeSansSemaine);
    EXPECT_TRUE(EstRefusPlacement(refus));
    EXPECT_FALSE(refus.EchecOrdre);
    // A parent of Duree 4 whose child ends at place 3: Duree 2 cuts it, Duree 3 proceeds.
    std::uint32_t fils = 0;
    const std::uint32_t pere = CreerPereEtFils(fils, 4);
    TArticleCours f = Cours().Article(fils);
    f.Place = 1;
    ASSERT_FALSE(ModifierCoursAcces(Acces(), fils, f));
    Edt().PlacerCours(pere, 3, TypePeriodeCours::SemaineAB, 2, MasqueDomaine, 0, refus);
    EXPECT_EQ(refus.Raisons, RaisonPlacementDureeCoupeFils);
    EXPECT_EQ(moteur->Placements, 0);
    Edt().PlacerCours(pere, 3, TypePeriodeCours::SemaineAB, 3, MasqueDomaine, 0, refus);
    EXPECT_FALSE(EstRefusPlacement(refus));
    EXPECT_EQ(moteur->Placements, 1);
    EXPECT_EQ(Cours().Article(pere).Place, 3u);
}

TEST_F(PlacementEmploiDuTemps, DeposerDonneLesRaisonsParCoursEtRetireLesAutres) {
    TArticleCours m = Modele();
    m.Etat = TypeEtatCours::Pose;
    m.Place = 4;
    m.DomaineCours = MasqueDomaine;
    const std::uint32_t a = CreerCours(m);
    const std::uint32_t b = CreerCours(m);
    m.Etat = TypeEtatCours::Impose;
    const std::uint32_t impose = CreerCours(m);
    const std::uint32_t horsGrille = CreerCours(Modele());

    TypeRefusMultiple refus;
    Edt().DeposerCours({a, 999, b, impose, horsGrille}, MasqueDomaine, 0, refus);
    TEntreeRefusMultiple absent, imp;
    absent.Raison = RaisonDepotCoursInexistant;
    absent.Nombre = 1;
    imp.Raison = RaisonDepotCoursImpose;
    imp.Nombre = 1;
    EXPECT_EQ(refus, (TypeRefusMultiple{absent, imp}));
    EXPECT_EQ(moteur->CoursDeposes, (std::vector<std::uint32_t>{a, b}));
    EXPECT_EQ(Cours().Article(a).Etat, TypeEtatCours::APoser);
    EXPECT_EQ(Cours().Article(impose).Etat, TypeEtatCours::Impose);
    EXPECT_EQ(CompteursVerrouillageCompactage()[0], 0);
    // Bit 0 accepts the imposed course.
    EXPECT_EQ(Edt().DeposerCours(impose, MasqueDomaine, 1), 0u);
    EXPECT_EQ(Cours().Article(impose).Etat, TypeEtatCours::APoser);

    // Weeks 1 to 10 excluded by the calendar: a course on those weeks only is refused (2), a course that
    // cannot be split and would lose part of them too (4); bit 3 ignores the exclusion.
    SemainesExcluesDeCalendrier() = [](INetBaseTables&, std::uint32_t) { return Intervalle(1, 10); };
    m.Etat = TypeEtatCours::Pose;
    m.DomaineCours = Intervalle(1, 10);
    const std::uint32_t exclu = CreerCours(m);
    m.DomaineCours = Intervalle(5, 20);
    m.Fractionnable = false;
    const std::uint32_t entier = CreerCours(m);
    EXPECT_EQ(Edt().DeposerCours(exclu, MasqueDomaine, 0), 1u << RaisonDepotSemainesExclues);
    EXPECT_EQ(Edt().DeposerCours(entier, MasqueDomaine, 0), 1u << RaisonDepotNonFractionnable);
    EXPECT_EQ(Edt().DeposerCours(exclu, MasqueDomaine, 8), 0u);
    EXPECT_EQ(Cours().Article(exclu).Etat, TypeEtatCours::APoser);
    SemainesExcluesDeCalendrier() = {};
}

TEST_F(PlacementEmploiDuTemps, PoserUnFilsVerifieSaPlaceDansLeParent) {
    std::uint32_t fils = 0;
    const std::uint32_t pere = CreerPereEtFils(fils, 4);
    TypeRefusPlacement refus;
    Edt().PoserCoursFils(fils, 3, TypePeriodeCours::SemaineAB, 2, MasqueDomaine, 0, refus);
    EXPECT_TRUE(refus.EchecOrdre);
    Edt().PoserCoursFils(pere, 0, TypePeriodeCours::SemaineAB, 2, MasqueDomaine, 0, refus);
    EXPECT_TRUE(refus.EchecOrdre);
    EXPECT_EQ(moteur->PosesFils, 0);
    // Placed with another duration, the parent no longer prints as one block.
    TArticleCours p = Cours().Article(pere);
    p.ImpressionMonoBloc = 1;
    ASSERT_FALSE(ModifierCoursAcces(Acces(), pere, p));
    Edt().PoserCoursFils(fils, 2, TypePeriodeCours::SemaineAB, 2, MasqueDomaine, 3, refus);
    EXPECT_FALSE(refus.EchecOrdre);
    EXPECT_EQ(Cours().Article(fils).Place, 2u);
    EXPECT_EQ(Cours().Article(pere).ImpressionMonoBloc & 1, 0);
}

TEST_F(AccesEmploiDuTemps, SansMoteurLePlacementEstRefuseClairement) {
    // The program's start-up registers the engine: take it away.
    DefinirMoteurPlacement({});
    const std::uint32_t cours = CreerCours(Modele());
    const TArticleCours avant = Cours().Article(cours);
    TypeRefusPlacement refus;
    Edt().PlacerCours(cours, 3, TypePeriodeCours::SemaineAB, 0, MasqueDomaine, 0, refus);
    EXPECT_TRUE(refus.EchecOrdre);
    ASSERT_TRUE(Edt().DernierResultat());
    EXPECT_EQ(Edt().DernierResultat()->GetMessage(), MessageSansMoteurPlacement());
    EXPECT_EQ(Edt().DernierResultatParCode()->GetMessage(), MessageSansMoteurPlacement());
    EXPECT_TRUE(MemeArticle(avant, Cours().Article(cours)));
    // Raised instead when asked, the announcements being closed first.
    Edt().DeclencherErreurs = true;
    EXPECT_THROW(Edt().PlacerCours(cours, 3, TypePeriodeCours::SemaineAB, 0, MasqueDomaine, 0, refus),
                 EResultat);
    EXPECT_FALSE(Publisher().EnModification());
}

// ---- Requests and answers ----

QByteArray OctetsEcrits(const std::function<void(TBinaryFormatter&)>& ecrire) {
    TBinaryFormatter f;
    ecrire(f);
    return static_cast<QBuffer*>(f.GetFlux())->data();
}

template <class O> void LireDepuis(QByteArray octets, O& ordre, bool reponse) {
    QBuffer tampon(&octets);
    tampon.open(QIODevice::ReadOnly);
    TBinaryFormatter f(EEncodage::Windows1252, false, &tampon);
    if (reponse)
        ordre.LireReponse(f);
    else
        ordre.LireRequete(f);
}

TEST_F(AccesEmploiDuTemps, LesOrdresDePlacementVoyagentParIdentsEtLesComptesSontBornes) {
    const std::uint32_t a = CreerCours(Modele());
    const std::uint32_t b = CreerCours(Modele());
    TOrdrePlacerCours placer(0, b, 7, TypePeriodeCours::SemaineB, Intervalle(3, 9), 2, 5);
    placer.Refus.Raisons = 2048;
    placer.Refus.Cours = {a};
    const QByteArray requete = OctetsEcrits([&](TBinaryFormatter& f) { placer.EcrireRequete(f); });
    // Slot, Ident, place, period, weeks (8), duration, options (1).
    EXPECT_EQ(requete.size(), 4 + 4 + 4 + 4 + 8 + 4 + 1);
    EXPECT_EQ(LireU32Test(requete, 4), Cours().IdentDeCours(b));
    TOrdrePlacerCours relu(1, 0, 0, TypePeriodeCours::SemaineAB, TDomaine{}, 0, 0);
    LireDepuis(requete, relu, false);
    EXPECT_EQ(relu.NumeroBase(), 0);
    EXPECT_EQ(relu.Cours, b);
    EXPECT_EQ(relu.Place, 7u);
    EXPECT_EQ(relu.Periode, TypePeriodeCours::SemaineB);
    EXPECT_EQ(MotDomaine(relu.Domaine), MotDomaine(Intervalle(3, 9)));
    EXPECT_EQ(relu.Duree, 2);
    EXPECT_EQ(relu.Options, 5);
    LireDepuis(OctetsEcrits([&](TBinaryFormatter& f) { placer.EcrireReponse(f); }), relu, true);
    EXPECT_EQ(relu.Refus.Raisons, 2048);
    EXPECT_EQ(relu.Refus.Cours, std::vector<std::uint32_t>{a});

    TOrdreDeposerCours deposer(0, {a, b}, MasqueDomaine, 3);
    TEntreeRefusMultiple e;
    e.Raison = 3;
    e.Nombre = 2;
    deposer.Refus = {e};
    TOrdreDeposerCours lu(2, {}, TDomaine{}, 0);
    LireDepuis(OctetsEcrits([&](TBinaryFormatter& f) { deposer.EcrireRequete(f); }), lu, false);
    EXPECT_EQ(lu.Cours, (std::vector<std::uint32_t>{a, b}));
    EXPECT_EQ(lu.Options, 3);
    LireDepuis(OctetsEcrits([&](TBinaryFormatter& f) { deposer.EcrireReponse(f); }), lu, true);
    EXPECT_EQ(lu.Refus, TypeRefusMultiple{e});
    // An empty list is its count alone.
    TOrdreDeposerCours vide(0, {}, MasqueDomaine, 0);
    EXPECT_EQ(OctetsEcrits([&](TBinaryFormatter& f) { vide.EcrireReponse(f); }).size(), 8);

    // A count beyond the bytes left, a slot out of range or a stream cut short: refused while reading.
    QByteArray trop = OctetsEcrits([&](TBinaryFormatter& f) { deposer.EcrireRequete(f); });
    EcrireU32Test(trop, 4, 0x10000000u);
    EXPECT_THROW(LireDepuis(trop, lu, false), EErreurFlux);
    QByteArray slot = requete;
    EcrireU32Test(slot, 0, 9);
    EXPECT_THROW(LireDepuis(slot, relu, false), EErreurFlux);
    EXPECT_THROW(LireDepuis(requete.left(10), relu, false), EErreurFlux);
    // An Ident with no course reads as 0.
    QByteArray inconnu = requete;
    EcrireU32Test(inconnu, 4, 987654);
    LireDepuis(inconnu, relu, false);
    EXPECT_EQ(relu.Cours, 0u);
}

// ---- The object itself ----

TEST(EmploiDuTempsRefus, MasquesTextesEtCumuls) {
    const auto e = [](std::uint8_t r, std::int32_t n) {
        TEntreeRefusMultiple x;
        x.Raison = r;
        x.Nombre = n;
        return x;
    };
    EXPECT_EQ(TEmploiDuTemps::MasqueDesRefus({e(1, 3), e(5, 1), e(40, 2)}), 0x22u);
    QString s;
    TEmploiDuTemps::TexteDuMasque(0x22, s);
    EXPECT_EQ(s, QStringLiteral("[ 1, 5, ]"));
    TypeRefusMultiple refus{e(2, 3)};
    TEmploiDuTemps::AjouterRefusMultiple(refus, {e(2, 1), e(7, 2)});
    EXPECT_EQ(refus, (TypeRefusMultiple{e(2, 4), e(7, 2)}));
    TEmploiDuTemps::AjouterRefusDuMasque(refus, (1u << 7) | 1u);
    EXPECT_EQ(refus, (TypeRefusMultiple{e(2, 4), e(7, 3), e(0, 1)}));
    EXPECT_EQ(RefusEchecOrdre(), (TypeRefusMultiple{e(30, 1)}));
    EXPECT_EQ(TEmploiDuTemps::MasqueDesRefus(RefusEchecOrdre()), MasqueEchecOrdre);
    EXPECT_EQ(ETransmetteurRefus::CreateRaisons({2, 40, 17}).Raisons, (1u << 2) | (1u << 17));
    TypeRefusPlacement p;
    p.Raisons = 16;
    EXPECT_TRUE(EstRefusPlacement(p));
    p.Cours = {4};
    EXPECT_FALSE(EstRefusPlacement(p));
}

TEST_F(AccesEmploiDuTemps, UnObjetParSlotEtUnObjetAvecTransactionQuiAnnuleTout) {
    TEmploiDuTemps* zero = &TEmploiDuTemps::DeBase(0);
    TEmploiDuTemps* un = &TEmploiDuTemps::DeBase(1);
    un->DeclencherErreurs = true;
    delete un;
    EXPECT_FALSE(TEmploiDuTemps::DeBase(1).DeclencherErreurs);
    EXPECT_EQ(&TEmploiDuTemps::DeBase(0), zero);
    EXPECT_THROW(TEmploiDuTemps::DeBase(4), std::out_of_range);

    InfosBaseDeSlot(0).PlacesParJour = 5;
    std::vector<std::uint32_t> tranches;
    Edt().DecouperEnTranches(13, tranches);
    EXPECT_EQ(tranches, (std::vector<std::uint32_t>{5, 5, 3}));
    Edt().DecouperEnTranches(0, tranches);
    EXPECT_TRUE(tranches.empty());

    const std::uint32_t nombre = Cours().Nombre();
    {
        auto essai = TEmploiDuTemps::CreateSurBaseCourante(1);
        TOrdreCreerCoursSurModele ordre(0, Modele());
        EXPECT_TRUE(essai->ExecuterOrdre(ordre));
        EXPECT_EQ(Cours().Nombre(), nombre + 1);
    }
    EXPECT_EQ(Cours().Nombre(), nombre);
}

// Bit 0 of a parent's InfosCours follows each relation written through the access: set while the parent
// holds a class none of its children holds, cleared when a child holds it too.
TEST_F(AccesEmploiDuTemps, LeDrapeauDesRessourcesDuPereHorsFilsSuitLesRelations) {
    std::uint32_t fils = 0;
    const std::uint32_t pere = CreerPereEtFils(fils);
    const std::uint32_t a = Classe();
    const std::uint32_t b = testecole::CreerClasseEleves(0, QStringLiteral("6B"));
    struct Etape {
        std::uint32_t cours, classe;
        bool horsFils;
    };
    for (const Etape& e : {Etape{pere, a, true}, Etape{fils, a, false}, Etape{pere, b, true},
                           Etape{fils, b, false}}) {
        CreerRelation(e.cours, e.classe);
        EXPECT_EQ((Cours().Article(pere).InfosCours & 1u) != 0, e.horsFils) << e.cours << " " << e.classe;
        EXPECT_EQ(Cours().Article(fils).InfosCours & 1u, 0u);
    }
}

} // namespace cas_AccesEmploiDuTempsTest
