// Parent and child courses on a whole school base: the parent/child relation kept in step with the
// course table (the child's root, at load and after each write), its refusals and its walk, its load
// checkers, the deletion of a parent with its children through the registry of dependants, the export
// status kept across a save, and the course queries that read parents, children, places and calendars.
#include "app/Demarrage.h"
#include "database/OrdresTable.h"
#include "database/RegistreDependants.h"
#include "database/Verificateurs.h"
#include "model/cours/RequetesCours.h"
#include "model/calendrier/DomainesCours.h"
#include "model/cours/VerificateursCours.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/WinCalendrier.h"
#include "model/ressources/WinSalle.h"
#include "model/semaines/SemainesPlaces.h"

#include "BaseEcoleTest.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace cas_CoursParentsTest {

TDomaine Semaines(std::initializer_list<int> semaines) {
    TDomaine d{};
    for (int s : semaines)
        TDomaine::Inclure(d, s);
    return d;
}

class CoursParents : public ::testing::Test {
protected:
    static void SetUpTestSuite() { DemarrerProgramme(); }
    static void TearDownTestSuite() {
        testecole::OublierBasesEtServicesEcole();
        AffecterBaseCourante(0);
    }

    QTemporaryDir dossier;

    void SetUp() override {
        ListeNetBases().LibererTout();
        InitialiserBasesOuvertes(std::make_shared<testecole::FabriqueBaseEcoleTest>());
        AffecterBaseCourante(0);
        ObtenirNetBase(0)->CreerNouvelleBase(Fichier());
    }
    void TearDown() override {
        ListeNetBases().LibererTout();
        AffecterBaseCourante(0);
        for (int s = 0; s < NombreSlotsInfosBase; ++s)
            LibererInfosBase(s);
    }
    QString Fichier() const { return dossier.filePath(QStringLiteral("parents.zef")); }

    static TNetBase& Base() { return *ObtenirNetBase(0); }
    static TNetCours& Cours() { return *TableCours(Base()); }
    static TNetRelationCours& Relations() { return *TableRelationCours(Base()); }

    static std::uint32_t Creer(TypeParenteCours parente, std::uint32_t place = 0, std::uint32_t duree = 2,
                               TypeEtatCours etat = TypeEtatCours::Pose,
                               TypePeriodeCours periode = TypePeriodeCours::SemaineAB) {
        TArticleCours a;
        Cours().InitialiserArticleCours(a);
        a.Parente = parente;
        a.Place = place;
        a.Duree = duree;
        a.Etat = etat;
        a.Periode = periode;
        a.DomainePotentiel = MasqueDomaine;
        std::uint32_t n = 0;
        EXPECT_EQ(Cours().CreerArticle(a, n), nullptr);
        return n;
    }
    // A parent with two children, linked.
    struct Famille {
        std::uint32_t Pere, Fils1, Fils2;
    };
    static Famille CreerFamille(std::uint32_t placePere = 30) {
        Famille f{};
        f.Pere = Creer(TypeParenteCours::CoursPere, placePere, 4);
        f.Fils1 = Creer(TypeParenteCours::CoursFils, 0, 2);
        f.Fils2 = Creer(TypeParenteCours::CoursFils, 2, 2);
        EXPECT_TRUE(CreerRelationCours(f.Pere, f.Fils1));
        EXPECT_TRUE(CreerRelationCours(f.Pere, f.Fils2));
        return f;
    }

    static std::vector<QString> Orphelines() {
        std::vector<QString> textes;
        for (const TReferenceOrpheline& r : ReferencesOrphelines(Base()))
            textes.push_back(TexteReferenceOrpheline(r));
        return textes;
    }

    static IResultat SupprimerCours(std::vector<std::uint32_t> numeros, std::uint8_t mode = ModeFaire) {
        // A module of its own, so that a refusal reads as a failure (module 0 is success).
        const auto regles = TDeclarationReglesOrdres<TArticleCours>(9901).Construire();
        const TOrdresTable<TArticleCours> ordres(Cours(), regles);
        TArrayOfNumero tableau(false, false);
        tableau.AjouterTableau(numeros);
        return ordres.SupprimerTableau(&tableau, mode)->Executer();
    }
};

TEST_F(CoursParents, LaRelationTientLaRacineDesFilsEtRepondLaParente) {
    ASSERT_NE(TableRelationCours(Base()), nullptr);
    const Famille f = CreerFamille();
    const std::uint32_t simple = Creer(TypeParenteCours::CoursSimple);

    EXPECT_EQ(Cours().Article(f.Fils1).CoursPere, f.Pere);
    EXPECT_EQ(Cours().Article(f.Fils2).CoursPere, f.Pere);
    EXPECT_EQ(CoursPereDe(f.Fils1), f.Pere);
    EXPECT_EQ(CoursPereDe(f.Pere), f.Pere);
    EXPECT_EQ(CoursPereDe(simple), simple);
    EXPECT_EQ(ParenteSelonRelations(f.Pere), 1);
    EXPECT_EQ(ParenteSelonRelations(f.Fils1), 2);
    EXPECT_EQ(ParenteSelonRelations(simple), 0);
    EXPECT_EQ(NombreCoursFilsDe(f.Pere), 2);
    EXPECT_EQ(Relations().CoursFilsDe(f.Pere), (std::vector<std::uint32_t>{f.Fils1, f.Fils2}));

    // A child that also has children is still a child.
    const std::uint32_t petitFils = Creer(TypeParenteCours::CoursFils);
    EXPECT_TRUE(CreerRelationCours(f.Fils1, petitFils));
    EXPECT_EQ(ParenteSelonRelations(f.Fils1), 2);

    // Refusals write nothing.
    const std::uint32_t avant = Relations().Nombre();
    EXPECT_FALSE(CreerRelationCours(simple, simple));
    EXPECT_FALSE(CreerRelationCours(simple, f.Fils2)); // a second parent, refused by the unique index
    EXPECT_FALSE(CreerRelationCours(simple, 9999));
    EXPECT_FALSE(CreerRelationCours(9999, simple));
    EXPECT_EQ(Relations().Nombre(), avant);
    EXPECT_EQ(Cours().Article(f.Fils2).CoursPere, f.Pere);
    EXPECT_EQ(Cours().Article(simple).CoursPere, simple);

    // A change of a child course keeps its root.
    TArticleCours fils = Cours().Article(f.Fils2);
    fils.Duree = 1;
    fils.CoursPere = 0;
    ASSERT_EQ(Cours().ModifierArticle(f.Fils2, fils), nullptr);
    EXPECT_EQ(Cours().Article(f.Fils2).CoursPere, f.Pere);

    // The parent made current in COURS, the relation's cursor kept.
    EXPECT_TRUE(Relations().PositionnerSurCoursPere(f.Fils2));
    EXPECT_EQ(Cours().Handle()->XiNumeroCourant(), f.Pere);
    EXPECT_FALSE(Relations().PositionnerSurCoursPere(simple));
}

TEST_F(CoursParents, LeParcoursDesFilsSupporteLaSuppressionDuLienCourant) {
    const Famille f = CreerFamille();
    const std::uint32_t troisieme = Creer(TypeParenteCours::CoursFils, 1, 1);
    ASSERT_TRUE(CreerRelationCours(f.Pere, troisieme));
    const std::uint32_t autre = Creer(TypeParenteCours::CoursSimple);
    Cours().Handle()->XiLire(autre);

    std::vector<std::uint32_t> vus;
    EXPECT_FALSE(ParcourirCoursFils(f.Pere, [&] {
        vus.push_back(Cours().Handle()->XiNumeroCourant());
        EXPECT_EQ(Relations().Courant().NumeroCoursFils, vus.back());
        EXPECT_EQ(Relations().SupprimerArticleCourant(), nullptr);
        return false;
    }));
    EXPECT_EQ(vus, (std::vector<std::uint32_t>{f.Fils1, f.Fils2, troisieme}));
    EXPECT_EQ(Relations().Nombre(), 0u);
    EXPECT_EQ(Cours().Handle()->XiNumeroCourant(), autre); // the caller's course is current again

    const Famille g = CreerFamille();
    int appels = 0;
    EXPECT_TRUE(ParcourirCoursFils(g.Pere, [&] { return ++appels == 1; }));
    EXPECT_EQ(appels, 1);
    EXPECT_FALSE(ParcourirCoursFils(autre, [] { return true; }));
}

TEST_F(CoursParents, EnregistresEtRelusLesFilsRetrouventLeurPereEtLeStatutExportEstGarde) {
    const Famille f = CreerFamille();
    const std::uint32_t simple = Creer(TypeParenteCours::CoursSimple);
    TArticleCours a = Cours().Article(simple);
    a.StatusExportSTSWEB = 1;
    ASSERT_EQ(Cours().ModifierArticle(simple, a), nullptr);
    // Each course with a resource (a course without one is deleted at load), then settled by the load
    // checkers: what they leave, a save and a reopen keep.
    TNetRelationCoursRessource& rcr = *TableRelationCoursRessource(Base());
    for (const std::uint32_t k : {f.Pere, f.Fils1, f.Fils2, simple}) {
        TArticleRelationCoursRessource r;
        rcr.InitialiserRelationCoursRessource(r);
        r.Cours = k;
        r.GenreRessource = TypeGenreRessource::Salle;
        r.Composante = TableSalle(Base())->NumeroSalleVide();
        std::uint32_t n = 0;
        ASSERT_EQ(rcr.CreerArticle(r, n), nullptr);
    }
    VerifierCoursDeBase(Base());
    ASSERT_EQ(Cours().Nombre(), 4u);
    const auto image = [](TNetXi& t) {
        std::vector<QByteArray> articles;
        for (std::uint32_t k : t.Handle()->XiListerNumeros(0)) {
            QByteArray octets(int(t.Handle()->XiTailleArticle()), '\0');
            t.Handle()->XiLireDans(k, octets.data());
            articles.push_back(octets);
        }
        return articles;
    };
    // The memory-only flags as reading the base computes them.
    ActualiserAlternancesAutomatiques(*ObtenirNetBase(0));
    const auto coursAvant = image(Cours());
    const auto relationsAvant = image(Relations());
    Base().Enregistrer();
    Base().Fermer();

    Base().Ouvrir(Fichier());
    EXPECT_EQ(image(Cours()), coursAvant);
    EXPECT_EQ(image(Relations()), relationsAvant);
    EXPECT_EQ(Cours().Article(f.Fils1).CoursPere, f.Pere);
    EXPECT_EQ(Cours().Article(f.Fils2).CoursPere, f.Pere);
    EXPECT_EQ(Cours().Article(simple).StatusExportSTSWEB, 1);
    EXPECT_TRUE(Orphelines().empty());
}

TEST_F(CoursParents, UnPereAvecDesFilsNeSeSupprimePasEtUnFilsEmporteSonLien) {
    const Famille f = CreerFamille();
    const Famille g = CreerFamille();
    const std::uint32_t simple = Creer(TypeParenteCours::CoursSimple);

    // A parent that still has children is refused (107), checked only or not; nothing goes.
    for (const std::uint8_t mode : {ModeVerifier, ModeFaire}) {
        const IResultat r = SupprimerCours({f.Pere}, mode);
        ASSERT_TRUE(EstEchec(r));
        bool refus107 = false;
        for (const IResultat& e : r->TousLesResultats())
            if (const auto c = std::dynamic_pointer_cast<TResultatParCode>(e); c && c->GetCode() == 107)
                refus107 = true;
        EXPECT_TRUE(refus107);
        EXPECT_EQ(Cours().Nombre(), 7u);
        EXPECT_EQ(Relations().Nombre(), 4u);
    }

    // A deleted child takes its own link only; once childless, the parent goes.
    ASSERT_FALSE(EstEchec(SupprimerCours({f.Fils1, f.Fils2})));
    EXPECT_EQ(Relations().CoursFilsDe(f.Pere), std::vector<std::uint32_t>{});
    ASSERT_FALSE(EstEchec(SupprimerCours({f.Pere})));
    for (std::uint32_t n : {f.Pere, f.Fils1, f.Fils2})
        EXPECT_FALSE(Cours().CoursExiste(n)) << n;
    EXPECT_EQ(Relations().CoursFilsDe(g.Pere), (std::vector<std::uint32_t>{g.Fils1, g.Fils2}));
    EXPECT_TRUE(Cours().CoursExiste(simple));
    EXPECT_TRUE(Orphelines().empty());
}

TEST_F(CoursParents, LesVerificateursSignalentLePereAbsentEtSupprimentLeLienDuFilsAbsent) {
    const Famille f = CreerFamille();
    const Famille g = CreerFamille();
    // Courses removed under the relation's feet (no cascade).
    ASSERT_EQ(Cours().SupprimerArticle(f.Pere), nullptr);
    ASSERT_EQ(Cours().SupprimerArticle(g.Fils2), nullptr);
    TArticleRelationCours cle{};
    cle.NumeroCoursFils = f.Fils1;
    const std::uint32_t sansPere = Relations().Handle()->XiListerNumerosCle(3, &cle).front();
    cle.NumeroCoursFils = g.Fils2;
    const std::uint32_t sansFils = Relations().Handle()->XiListerNumerosCle(3, &cle).front();

    TOptionsVerification options(OV_Globale, OptionsVerificationParDefaut);
    const IResultat r = Relations().VerifierDonnee(&options);
    ASSERT_NE(r, nullptr);
    const QString texte = r->GetMessage();
    EXPECT_TRUE(
        texte.contains(QStringLiteral("NumeroCoursPere incorrect pour la RelationCours RelationCours : N°%1;")
                           .arg(sansPere)))
        << texte.toStdString();
    EXPECT_TRUE(texte.contains(
        QStringLiteral("Correction automatique impossible pour la RelationCoursRelationCours : N°%1;")
            .arg(sansPere)))
        << texte.toStdString();
    EXPECT_TRUE(
        texte.contains(QStringLiteral("NumeroCoursFils incorrect pour la RelationCours RelationCours : N°%1;")
                           .arg(sansFils)))
        << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("Suppression article effectuée"))) << texte.toStdString();
    EXPECT_TRUE(Relations().Handle()->XiExiste(sansPere));
    EXPECT_FALSE(Relations().Handle()->XiExiste(sansFils));
    // The other links stay.
    EXPECT_EQ(Relations().Nombre(), 3u);
}

TEST_F(CoursParents, TraceDUneRelation) {
    const Famille f = CreerFamille();
    ASSERT_TRUE(Relations().RelationCoursExiste(f.Pere, f.Fils2));
    const std::uint32_t n = Relations().Handle()->XiNumeroCourant();
    const TArticleRelationCours a = Relations().Courant();
    EXPECT_EQ(Relations().TracerRelationCours(0, QString(), 0, false), QStringLiteral("RelationCours"));
    EXPECT_EQ(Relations().TracerRelationCours(0, QStringLiteral("fin"), 15, false),
              QStringLiteral("  RelationCours fin"));
    EXPECT_EQ(Relations().TracerRelationCours(15, QString(), 0, false),
              QStringLiteral("RelationCours : N°%1; Ident = %2; Cours père = %3; Cours fils = %4;")
                  .arg(n)
                  .arg(a.Ident)
                  .arg(f.Pere)
                  .arg(f.Fils2));
    EXPECT_EQ(Relations().TracerRelationCours(12, QString(), 0, true),
              QStringLiteral("RelationCours : Cours père = %1; Cours fils = %2;")
                  .arg(Cours().IdentDeCours(f.Pere))
                  .arg(Cours().IdentDeCours(f.Fils2)));
}

// ---- Course queries ----

TEST_F(CoursParents, RequetesDeLaParenteEtDesPlaces) {
    const Famille f = CreerFamille(30);
    const std::uint32_t nonPlace = NONPLACE(0);
    const std::uint32_t horsGrille = Creer(TypeParenteCours::CoursSimple, nonPlace + 5);

    TArticleCours a;
    ASSERT_TRUE(TCours::LireArticle(f.Fils2, a));
    EXPECT_EQ(TCours::PlaceAbsolueArticle(a, 0), 32u);
    EXPECT_EQ(TCours::PlaceAbsolueDe(f.Fils2), 32u);
    EXPECT_EQ(DernierePlaceArticle(a), 3u);
    EXPECT_EQ(DernierePlaceAbsolueArticle(a), 33u);
    EXPECT_EQ(TCours::PlaceAbsolueDe(horsGrille), nonPlace);
    ASSERT_TRUE(Cours().Handle()->XiLire(f.Fils2));
    EXPECT_EQ(PlaceAbsolueCoursCourant(), 32u);
    TPlaceEtDuree p;
    PlaceEtDureeDeCours(f.Fils2, p);
    EXPECT_EQ(p.Place, 32u);
    EXPECT_EQ(p.Duree, 2);
    PlaceEtDureeDeCours(9999, p);
    EXPECT_EQ(p.Place, 0u);

    EXPECT_EQ(CoursRacine(f.Fils1), f.Pere);
    EXPECT_EQ(CoursRacine(f.Pere), f.Pere);
    EXPECT_EQ(CoursRacine(0), 0u);
    TCours::LireArticleRacine(f.Fils1, a);
    EXPECT_EQ(a.Place, 30u);
    EXPECT_TRUE(EstCoursFils(f.Fils1));
    EXPECT_FALSE(EstCoursFils(f.Pere));

    TListeCours fils;
    TCours::ListeCoursFils(f.Pere, fils);
    EXPECT_EQ(fils, (TListeCours{f.Fils1, f.Fils2}));
    EXPECT_EQ(TCours::NombreCoursFils(f.Pere), 2);
    EXPECT_TRUE(TCours::ACoursFils(f.Pere));
    EXPECT_EQ(TCours::FinCoursFils(f.Pere), 4u);
    EXPECT_EQ(TCours::FinCoursFils(horsGrille), 1u); // no child

    // A child answers its parent's state, not its own.
    TArticleCours pere = Cours().Article(f.Pere);
    pere.Etat = TypeEtatCours::Impose;
    ASSERT_EQ(Cours().ModifierArticle(f.Pere, pere), nullptr);
    EXPECT_EQ(EtatDeCours(f.Fils1), std::uint8_t(TypeEtatCours::Impose));
    EXPECT_EQ(EtatDeCours(horsGrille), std::uint8_t(TypeEtatCours::Pose));
    // Two children each other's parent (a damaged file): the answer still comes.
    const std::uint32_t boucle1 = Creer(TypeParenteCours::CoursFils);
    const std::uint32_t boucle2 = Creer(TypeParenteCours::CoursFils, 0, 2, TypeEtatCours::APoser);
    ASSERT_TRUE(CreerRelationCours(boucle1, boucle2));
    ASSERT_TRUE(CreerRelationCours(boucle2, boucle1));
    const std::uint8_t etat = EtatDeCours(boucle1);
    EXPECT_TRUE(etat == std::uint8_t(TypeEtatCours::Pose) || etat == std::uint8_t(TypeEtatCours::APoser));

    // Absent courses answer the stated defaults.
    EXPECT_EQ(PeriodeDeCours(9999), 2);
    EXPECT_EQ(DureeDeCours(9999), 0u);
    EXPECT_FALSE(TCours::LireArticle(9999, a));
    EXPECT_EQ(a.Duree, 0u);
    EXPECT_EQ(TCours::NombreCoursFils(9999), 0);
}

TEST_F(CoursParents, CeQuUnFilsPrendDeSonPere) {
    const std::uint32_t pereQ =
        Creer(TypeParenteCours::CoursPere, 0, 4, TypeEtatCours::APoser, TypePeriodeCours::SemaineA);
    const std::uint32_t pereAB = Creer(TypeParenteCours::CoursPere, 0, 4, TypeEtatCours::APoser);
    TArticleCours p = Cours().Article(pereQ);
    p.ImpressionMonoBloc = 5;
    p.TypeImpressionSeancesProfesseurs = 2;
    ASSERT_EQ(Cours().ModifierArticle(pereQ, p), nullptr);
    struct Cas {
        const char* Nom;
        std::uint32_t Pere;
        TypeEtatCours Etat;
        TypePeriodeCours Periode, Attendue;
    };
    using E = TypeEtatCours;
    using P = TypePeriodeCours;
    const Cas cas[] = {
        {"non placé, père A", pereQ, E::APoser, P::SemaineB, P::SemaineQ},
        {"non placé AB", pereQ, E::APoser, P::SemaineAB, P::SemaineAB},
        {"placé", pereQ, E::Pose, P::SemaineB, P::SemaineB},
        {"père AB", pereAB, E::APoser, P::SemaineB, P::SemaineB},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        const std::uint32_t fils = Creer(TypeParenteCours::CoursFils, 0, 1, c.Etat, c.Periode);
        ASSERT_TRUE(CreerRelationCours(c.Pere, fils));
        EXPECT_EQ(TCours::PeriodeDe(fils), c.Attendue);
        EXPECT_EQ(ImpressionMonoBlocDeCours(fils), Cours().Article(c.Pere).ImpressionMonoBloc);
        EXPECT_EQ(TypeImpressionSeancesDeCours(fils),
                  Cours().Article(c.Pere).TypeImpressionSeancesProfesseurs);
    }
    EXPECT_EQ(TypeImpressionSeancesDeCours(pereQ), 2);
    const std::uint32_t simple = Creer(TypeParenteCours::CoursSimple);
    TArticleCours s = Cours().Article(simple);
    s.TypeImpressionSeancesProfesseurs = 3;
    s.CoEnseignement = true;
    ASSERT_EQ(Cours().ModifierArticle(simple, s), nullptr);
    EXPECT_EQ(TypeImpressionSeancesDeCours(simple), 0); // a simple course has none
    EXPECT_TRUE(EstCoursEnCoEnseignement(simple));
}

TEST_F(CoursParents, LesCalendriersDeRangTroisEtPlusRepondentLeurRang) {
    TNetCalendrier& calendriers = *HandlesCalendrier[0];
    std::vector<std::uint32_t> cours;
    for (std::uint32_t rang : {1u, 2u, 3u, 4u}) {
        TArticleCalendrier c{};
        c.Libelle = QStringLiteral("C%1").arg(rang);
        c.ModeleCalendrier = 3;
        c.Rang = rang + 100; // unique ranks apart from those the new base made
        std::uint32_t n = 0;
        ASSERT_EQ(calendriers.CreerArticle(c, n), nullptr);
        const std::uint32_t k = Creer(TypeParenteCours::CoursSimple);
        TArticleCours a = Cours().Article(k);
        a.Calendrier = n;
        ASSERT_EQ(Cours().ModifierArticle(k, a), nullptr);
        cours.push_back(k);
        EXPECT_EQ(RangCalendrierDeCours(k), std::int32_t(rang + 100));
        EXPECT_EQ(TCours::RangCalendrierDe(k), rang + 100);
        ASSERT_TRUE(Cours().Handle()->XiLire(k));
        EXPECT_EQ(RangCalendrierCoursCourant(), std::int32_t(rang + 100));
    }
    EXPECT_EQ(RangCalendrierDeCours(Creer(TypeParenteCours::CoursSimple)), 0);

    // The walk over a calendar's courses.
    std::vector<std::uint32_t> vus;
    EXPECT_FALSE(ParcourirCoursDeCalendrier(Cours().Article(cours[2]).Calendrier, [&] {
        vus.push_back(Cours().Handle()->XiNumeroCourant());
        return false;
    }));
    EXPECT_EQ(vus, (std::vector<std::uint32_t>{cours[2]}));
}

TEST_F(CoursParents, ParcoursEtListesDeCours) {
    const Famille f = CreerFamille();
    // Siblings overlapping the current child: same parent, meeting places, compatible periodicity.
    const std::uint32_t chevauchantA =
        Creer(TypeParenteCours::CoursFils, 1, 2, TypeEtatCours::Pose, TypePeriodeCours::SemaineA);
    const std::uint32_t chevauchantB =
        Creer(TypeParenteCours::CoursFils, 1, 2, TypeEtatCours::Pose, TypePeriodeCours::SemaineB);
    ASSERT_TRUE(CreerRelationCours(f.Pere, chevauchantA));
    ASSERT_TRUE(CreerRelationCours(f.Pere, chevauchantB));
    TArticleCours fils1 = Cours().Article(f.Fils1);
    fils1.Periode = TypePeriodeCours::SemaineA;
    ASSERT_EQ(Cours().ModifierArticle(f.Fils1, fils1), nullptr);
    Cours().Handle()->XiLire(f.Fils1);
    std::vector<std::uint32_t> freres;
    ParcourirFreresChevauchants([&] {
        freres.push_back(Cours().Handle()->XiNumeroCourant());
        return false;
    });
    EXPECT_EQ(freres, (std::vector<std::uint32_t>{chevauchantA}));
    EXPECT_EQ(Cours().Handle()->XiNumeroCourant(), f.Fils1);

    // Identifiers of children.
    for (std::uint32_t n : {f.Fils1, f.Fils2}) {
        TArticleCours a = Cours().Article(n);
        a.IdentifiantCours = 7;
        ASSERT_EQ(Cours().ModifierArticle(n, a), nullptr);
    }
    TListeCours liste;
    ListeCoursParIdentifiant(7, liste);
    EXPECT_EQ(liste, (TListeCours{f.Fils1, f.Fils2}));
    EXPECT_TRUE(IdentifiantCoursUtilise(f.Fils1, 0));
    Cours().Handle()->XiLire(f.Fils2);
    EXPECT_EQ(AutreCoursDeMemeIdentifiant(), f.Fils1);
    std::vector<std::uint32_t> memes;
    EXPECT_TRUE(ParcourirCoursDeMemeIdentifiant(
        [&] {
            memes.push_back(Cours().Handle()->XiNumeroCourant());
            return true;
        },
        true));
    EXPECT_EQ(memes, (std::vector<std::uint32_t>{f.Fils1}));
    EXPECT_EQ(Cours().Handle()->XiNumeroCourant(), f.Fils1); // kept, as asked
    EXPECT_TRUE(ParcourirCoursDeMemeIdentifiant([] { return true; }, false));
    EXPECT_EQ(Cours().Handle()->XiNumeroCourant(), f.Fils1); // made current again
    TArticleCours seul = Cours().Article(chevauchantA);
    seul.IdentifiantCours = 9;
    ASSERT_EQ(Cours().ModifierArticle(chevauchantA, seul), nullptr);
    Cours().Handle()->XiLire(chevauchantA);
    EXPECT_EQ(AutreCoursDeMemeIdentifiant(), 0u);

    // The relations of one kind on some weeks (rooms: their table is not part of this base).
    TNetRelationCoursRessource& relations = *TableRelationCoursRessource(Base());
    std::vector<std::uint32_t> salles;
    for (const TDomaine& d : {Semaines({3}), Semaines({10})}) {
        TArticleRelationCoursRessource r;
        relations.InitialiserRelationCoursRessource(r);
        r.Cours = f.Pere;
        r.GenreRessource = TypeGenreRessource::Salle;
        r.DomaineRelation = d;
        std::uint32_t n = 0;
        ASSERT_EQ(relations.CreerArticle(r, n), nullptr);
        salles.push_back(n);
    }
    TListeCours trouvees;
    RelationsDeCoursParGenre(TypeGenreRessource::Salle, f.Pere, Semaines({3, 4}), trouvees);
    EXPECT_EQ(trouvees, (TListeCours{salles[0]}));
    RelationsDeCoursParGenre(TypeGenreRessource::Professeur, f.Pere, MasqueDomaine, trouvees);
    EXPECT_TRUE(trouvees.empty());

    // The distinct classes of a course on some weeks, by name.
    const std::uint32_t classeB = testecole::CreerClasseEleves(0, QStringLiteral("B"));
    const std::uint32_t classeA = testecole::CreerClasseEleves(0, QStringLiteral("A"));
    const std::uint32_t classeC = testecole::CreerClasseEleves(0, QStringLiteral("C"));
    for (const auto& [classe, semaines] :
         {std::pair{classeB, Semaines({3})}, std::pair{classeA, Semaines({3})},
          std::pair{classeA, Semaines({4})}, std::pair{classeC, Semaines({20})}}) {
        TArticleRelationCoursRessource r;
        relations.InitialiserRelationCoursRessource(r);
        r.Cours = f.Fils1;
        r.GenreRessource = TypeGenreRessource::Classe;
        r.Composante = classe;
        r.DomaineRelation = semaines;
        std::uint32_t n = 0;
        ASSERT_EQ(relations.CreerArticle(r, n), nullptr);
    }
    TListeCours classes;
    ClassesDuCours(f.Fils1, Semaines({3, 4}), classes);
    EXPECT_EQ(classes, (TListeCours{classeA, classeB}));
    ClassesDuCours(f.Fils1, Semaines({20}), classes);
    EXPECT_EQ(classes, (TListeCours{classeC}));
    ClassesDuCours(f.Fils1, Semaines({30}), classes);
    EXPECT_TRUE(classes.empty());
    std::array<TListeCours, 5> parGenre;
    RessourcesDuCoursParGenre(f.Fils1, MasqueDomaine, parGenre);
    EXPECT_EQ(parGenre[2], (TListeCours{classeA, classeB, classeC}));
    EXPECT_TRUE(parGenre[0].empty());
    ClassesDuCours(9999, MasqueDomaine, classes);
    EXPECT_TRUE(classes.empty());

    // Placed courses on a week set, status by status.
    TArticleCours pere = Cours().Article(f.Pere);
    pere.DomaineCours = Semaines({3, 4});
    ASSERT_EQ(Cours().ModifierArticle(f.Pere, pere), nullptr);
    std::vector<std::uint32_t> places;
    const auto noter = [&] {
        places.push_back(Cours().Handle()->XiNumeroCourant());
        return false;
    };
    EXPECT_FALSE(ParcourirCoursDeStatutsSurDomaine(noter, 0b11, Semaines({4, 9})));
    EXPECT_EQ(places, (std::vector<std::uint32_t>{f.Pere}));
    places.clear();
    EXPECT_FALSE(ParcourirCoursPlacesSurDomaine(noter, 0, Semaines({9})));
    EXPECT_TRUE(places.empty());

    // Removing from a list, from the end.
    TListeCours l{1, 2, 3, 4};
    EXPECT_TRUE(RetirerCoursDeListe(l, [](std::uint32_t n) { return n % 2 == 0; }));
    EXPECT_EQ(l, (TListeCours{1, 3}));
    EXPECT_FALSE(RetirerCoursDeListe(l, [](std::uint32_t) { return false; }));
    TListeCours vide;
    EXPECT_TRUE(RetirerCoursDeListe(vide, [](std::uint32_t) { return false; }));
}

} // namespace cas_CoursParentsTest
