// Relaxed per-place values and the upkeep of violations, on a small school where MARTIN may teach 3 places
// a day: a course evaluated where the day's maximum is passed is refused by the
// plain values and only marked by the relaxed ones when a relaxation in force allows it; and the violations
// follow the courses that the timetable object places, moves and deletes, agree with a full rebuild, and
// survive a reopening of the base.
#include "../model/BaseCoursRessourcesTest.h"

#include "engine/ConstructeurJeuContraintes.h"
#include "engine/ContraintesMaxHeures.h"
#include "engine/OrdresZEF_Violation.h"
#include "engine/WinAssouplissement.h"
#include "engine/WinCoursComplices.h"
#include "engine/WinCoursFilsVolatiles.h"
#include "engine/WinDiagnostic.h"
#include "engine/WinGestionViolation.h"
#include "engine/WinRecherchePlace.h"
#include "engine/WinValeursPlacesAssouplies.h"
#include "engine/WinViolationPotentielle.h"
#include "model/calendrier/WinPeriode.h"
#include "model/cours/EmploiDuTemps.h"
#include "model/cours/OrdresChampsCours.h"
#include "model/cours/RequetesCours.h"
#include "model/cours/WinRelationCours.h"
#include "model/cours/WinViolation.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/WinClasse.h"
#include "model/ecole/WinProfesseur.h"
#include "model/ressources/WinSite.h"
#include "model/semaines/SemainesPlaces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cstring>
#include <map>
#include <tuple>
#include <vector>

namespace cas_ValeursPlacesAssoupliesTest {

using namespace testcoursressources;

class ValeursAssouplies : public EcoleCoursRessources {
protected:
    std::uint32_t Ppj = 0, Pps = 0;

    void SetUp() override {
        EcoleCoursRessources::SetUp();
        TypeInfosBase& infos = InfosBaseDeSlot(0);
        infos.DomainesFrequences = {MasqueDomaine, MasqueDomaine, MasqueDomaine};
        Ppj = infos.PlacesParJour;
        Pps = infos.PlacesParSemaine;
        ASSERT_GE(Ppj, 10u);
        ASSERT_GE(infos.JoursParSemaine, 4u);
        ServicesMaximaHoraires().MaximumStrict = [](int) { return true; };
        InitialiserMoteurPlacement(0);
        TArticleProfesseur p{};
        ASSERT_TRUE(ProfesseursBaseCourante()->LireArticle(martin, p));
        p.MaxHeuresParJour = 3;
        ASSERT_FALSE(ProfesseursBaseCourante()->ModifierArticle(martin, p));
        CreerAssouplissementsStandards();
    }
    void TearDown() override {
        ServicesMaximaHoraires() = {};
        CreerAssouplissementsStandards();
        LibererMoteurPlacement(0);
        DiagnosticsCourants().reset();
        EcoleCoursRessources::TearDown();
    }

    // An unplaced course of the resource.
    std::uint32_t Nouveau(TypeGenreRessource genre, std::uint32_t ressource, std::uint32_t duree = 2) {
        const std::uint32_t c = CreerCours();
        TArticleCours a = Cours().Article(c);
        a.Duree = duree;
        a.Place = NONPLACE(0);
        a.Etat = TypeEtatCours::APoser;
        a.DomaineCours = {};
        a.Periode = TypePeriodeCours::SemaineAB;
        a.ChoixSemaine = 3;
        EXPECT_FALSE(Cours().ModifierArticle(c, a));
        Lier(c, genre, ressource);
        return c;
    }
    void Placer(std::uint32_t c, std::uint32_t place) {
        TypeRefusPlacement refus;
        TEmploiDuTemps::DeBase(0).PlacerCours(c, place, TypePeriodeCours::SemaineAB, 0, MasqueDomaine, 0, refus);
        ASSERT_FALSE(EstRefusPlacement(refus)) << "course " << c << " at " << place;
        ASSERT_EQ(Cours().Article(c).Place, place);
    }
    // Periods of the calendar over those runs of weeks, so that a placement on some of them splits.
    static void Periodes(std::initializer_list<std::pair<int, int>> runs) {
        TNetPeriode* periodes = TablePeriode(Base());
        ASSERT_NE(periodes, nullptr);
        for (const auto& [debut, fin] : runs) {
            TArticlePeriode p{};
            p.DomainePeriode = Semaines(debut, fin);
            std::uint32_t n = 0;
            ASSERT_FALSE(periodes->CreerArticle(p, n));
        }
    }
    // An unplaced parent of length 2 with one child of that length at its start (both every week).
    std::pair<std::uint32_t, std::uint32_t> PereEtFils(std::uint32_t dureeFils = 2, bool volatiles = false) {
        const std::uint32_t pere = CreerCours(MasqueDomaine, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursPere);
        TArticleCours p = Cours().Article(pere);
        p.Duree = 2;
        p.Periode = TypePeriodeCours::SemaineAB;
        p.ChoixSemaine = 3;
        p.Place = NONPLACE(0);
        p.Etat = TypeEtatCours::APoser;
        p.DomaineCours = {};
        p.CoursFilsVolatiles = volatiles;
        EXPECT_FALSE(Cours().ModifierArticle(pere, p));
        const std::uint32_t fils = CreerCours(MasqueDomaine, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursFils);
        EXPECT_TRUE(CreerRelationCours(pere, fils));
        TArticleCours f = Cours().Article(fils);
        f.Duree = dureeFils;
        f.Periode = TypePeriodeCours::SemaineAB;
        f.ChoixSemaine = 3;
        f.Place = 0;
        EXPECT_FALSE(Cours().ModifierArticle(fils, f));
        return {pere, fils};
    }
    // PereEtFils with MARTIN on both: the parent carries its session's teacher, as complex courses do.
    std::pair<std::uint32_t, std::uint32_t> PereEtFilsDeMartin() {
        const auto [pere, fils] = PereEtFils();
        Lier(fils, Prof, martin);
        Lier(pere, Prof, martin);
        return {pere, fils};
    }
    // The teachers' day maximum relaxation, and the switches around it.
    static TAssouplissementSeuilSimple& MaxProf() {
        auto* a = dynamic_cast<TAssouplissementSeuilSimple*>(
            G_Assouplissements()->Chercher(DiagMaximumHoraireRessourceJourneeAB, std::uint8_t(Prof), MasqueDomaine));
        EXPECT_NE(a, nullptr);
        return *a;
    }
    static void Relaxer(TAssouplissementSeuilSimple& a, bool enVigueur, std::int8_t seuil) {
        G_Assouplissements()->AssouplissementActif = true;
        a.Actif = enVigueur;
        a.NbViolationsAutoriseesParRessource = 1;
        a.Seuil = seuil;
    }
    static void Evaluer(std::uint32_t c, TValeursPlaces& v) {
        ASSERT_TRUE(G_JeuDeContraintes()->EvaluerCours(c, MasqueDomaine, v, 0, false, 1));
    }
    static bool Refusee(const TValeursPlaces& v, std::uint32_t place) { return !v.EstSemaineLibre(1, place); }
    static bool Marquee(const TValeursPlaces& v, std::uint32_t place, TypeDiagnostic k) {
        return !v.EstSansMarqueSurDomaine(DomaineDeMot(2), place) && ((v.RaisonsSemaine(1, place) >> int(k)) & 1u) != 0;
    }

    // What the tables hold, independent of record numbers: per violation key, its weeks and each relation's
    // course, slave and weeks.
    using Releve = std::map<std::vector<std::uint8_t>,
                            std::pair<TDomaine, std::vector<std::tuple<std::uint32_t, std::uint32_t, TDomaine>>>>;
    static Releve Relever() {
        Releve r;
        TGestionViolationsBase& g = *G_Violations();
        for (const std::uint32_t nv : g.ListerViolations()) {
            const TArticleViolation v = g.Violation(nv);
            std::vector<std::uint8_t> cle(sizeof v.Cle);
            std::memcpy(cle.data(), &v.Cle, sizeof v.Cle);
            auto& entree = r[cle];
            entree.first = v.DomaineViole;
            for (const std::uint32_t rn : g.RelationsDeViolation(nv)) {
                const TArticleRelationViolationCours x = g.Relation(rn);
                entree.second.emplace_back(x.NumeroCours, x.NumeroCompliceEsclave, x.domcontrib);
            }
            std::sort(entree.second.begin(), entree.second.end(), [](const auto& a, const auto& b) {
                return std::get<0>(a) != std::get<0>(b) ? std::get<0>(a) < std::get<0>(b) : std::get<1>(a) < std::get<1>(b);
            });
        }
        return r;
    }
    // The upkeep left the tables as a full rebuild makes them.
    static void AttendreCommeReconstruction(const char* quand) {
        const Releve avant = Relever();
        ReconstruireViolationsBase();
        ASSERT_TRUE(G_Violations()->EstActif());
        EXPECT_TRUE(avant == Relever()) << quand;
    }
    // The courses of the only violation of MARTIN's day maximum (empty when there is none).
    static std::vector<std::uint32_t> CoursEnViolation() {
        std::vector<std::uint32_t> cours;
        TGestionViolationsBase& g = *G_Violations();
        for (const std::uint32_t nv : g.ListerViolations()) {
            if ((g.Violation(nv).Cle.Diagnostic & 0xFF) != DiagMaximumHoraireRessourceJourneeAB) continue;
            for (const std::uint32_t rn : g.RelationsDeViolation(nv))
                cours.push_back(g.Relation(rn).NumeroCours);
        }
        std::sort(cours.begin(), cours.end());
        return cours;
    }
};

TEST_F(ValeursAssouplies, UnDepassementPermisNEstQueMarqueUnDepassementNonPermisResteRefuse) {
    // MARTIN teaches places 0-1 of day 1; two more places on day 1 make 4 for a maximum of 3.
    const std::uint32_t autre = Nouveau(Prof, martin);
    Placer(autre, Ppj);
    const std::uint32_t cours = Nouveau(Prof, martin);
    const std::uint32_t depasse = Ppj + 3, occupee = Ppj, libre = 2 * Ppj + 3;
    TValeursPlaces strictes(GrilleDeBase(0));
    Evaluer(cours, strictes);
    ASSERT_TRUE(Refusee(strictes, depasse));
    ASSERT_TRUE(Marquee(strictes, depasse, DiagMaximumHoraireRessourceJourneeQ));

    struct Cas {
        const char* nom;
        bool violations, enVigueur;
        std::int8_t seuil;
        bool assouplie, listee;
    };
    const Cas cas[] = {
        {"seuil d'une place", true, true, 1, true, true},
        {"seuil nul: le dépassement d'une place n'est pas permis", true, true, 0, false, true},
        {"relaxation hors vigueur", true, false, 1, false, true},
        {"violations éteintes: rien n'est listé", false, true, 1, false, false},
    };
    for (const Cas& k : cas) {
        G_Violations()->Activer(k.violations);
        Relaxer(MaxProf(), k.enVigueur, k.seuil);
        TValeursPlacesAssouplies v(GrilleDeBase(0), G_Assouplissements());
        Evaluer(cours, v);
        EXPECT_EQ(Refusee(v, depasse), !k.assouplie) << k.nom;
        EXPECT_TRUE(Marquee(v, depasse, DiagMaximumHoraireRessourceJourneeQ)) << k.nom << ": the reason is kept";
        EXPECT_EQ(v.NombrePotentielles(depasse), k.listee ? 1 : 0) << k.nom;
        if (k.listee) {
            const TViolationPotentielle* p = v.PremierePotentielle(depasse);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->Diagnostic, std::uint32_t(DiagMaximumHoraireRessourceJourneeAB)) << k.nom;
            EXPECT_EQ(std::make_tuple(p->GenreRessource, p->Ressource), std::make_tuple(std::uint32_t(Prof), martin));
            EXPECT_EQ(p->Domaine, DomaineDeMot(MotMasqueDomaine)) << k.nom;
            EXPECT_EQ(v.PotentielleSuivante(), nullptr);
        }
        // Busy is never relaxed; a day under the maximum has nothing to relax.
        EXPECT_TRUE(Refusee(v, occupee)) << k.nom;
        EXPECT_FALSE(Refusee(v, libre)) << k.nom;
        EXPECT_EQ(v.NombrePotentielles(libre), 0) << k.nom;
        EXPECT_EQ(v.PremierePotentielle(Pps + 7), nullptr) << "beyond the grid";
    }
}

TEST_F(ValeursAssouplies, LeCoursQuiGeneSurUnePlaceVientDeLEvaluationAssouplie) {
    // The program's own provider of the potential violations at a place: MARTIN's day maximum passed on
    // day 1 is caused by the course already there, which is the one course in the way.
    ASSERT_TRUE(ServicesComplices().ViolationsPotentiellesSurPlace) << "the start-up fills the provider";
    const std::uint32_t autre = Nouveau(Prof, martin);
    Placer(autre, Ppj);
    const std::uint32_t cours = Nouveau(Prof, martin);
    G_Violations()->Activer(true);
    Relaxer(MaxProf(), true, 1);

    std::vector<std::uint32_t> genres;
    const TypeDiagnostics raisons = ServicesComplices().ViolationsPotentiellesSurPlace(
        cours, MasqueDomaine, 2, Ppj + 3, [&](const TViolationPotentielle& p) { genres.push_back(p.Diagnostic); });
    EXPECT_EQ(genres, std::vector<std::uint32_t>{std::uint32_t(DiagMaximumHoraireRessourceJourneeAB)});
    EXPECT_NE(raisons & (TypeDiagnostics(1) << int(DiagMaximumHoraireRessourceJourneeQ)), 0u);

    TCoursComplices complices;
    ASSERT_TRUE(complices.CalculerComplices(cours, MasqueDomaine, Ppj + 3, 2, true));
    ASSERT_EQ(complices.Violations.size(), 1u);
    EXPECT_TRUE(complices.Violations[0].Genants.Contient(autre));
    EXPECT_EQ(complices.EnumererEnsemblesGenants(1), 1);
    // A day under the maximum lists nothing, and nothing is left in the violation tables.
    EXPECT_FALSE(complices.CalculerComplices(cours, MasqueDomaine, 2 * Ppj + 3, 2, true));
    EXPECT_TRUE(CoursEnViolation().empty());
}

TEST_F(ValeursAssouplies, LaRelaxationDUnAutreGenreDeRessourceNeCouvrePasLaRegle) {
    // The class 6A may have 3 places a day; only the teachers' relaxation is in force.
    TArticleClasse a{};
    ASSERT_TRUE(ClassesBaseCourante()->LireArticle(classeA, a));
    a.MaxHeuresParJour = 3;
    ASSERT_FALSE(ClassesBaseCourante()->ModifierArticle(classeA, a));
    TArticleProfesseur p{};
    ASSERT_TRUE(ProfesseursBaseCourante()->LireArticle(martin, p));
    p.MaxHeuresParJour = 0;
    ASSERT_FALSE(ProfesseursBaseCourante()->ModifierArticle(martin, p));
    Placer(Nouveau(Cla, classeA), Ppj);
    const std::uint32_t cours = Nouveau(Cla, classeA);
    G_Violations()->Activer(true);
    Relaxer(MaxProf(), true, 3);
    TValeursPlacesAssouplies v(GrilleDeBase(0), G_Assouplissements());
    Evaluer(cours, v);
    EXPECT_TRUE(Refusee(v, Ppj + 3));
    ASSERT_EQ(v.NombrePotentielles(Ppj + 3), 1);
    EXPECT_EQ(v.PremierePotentielle(Ppj + 3)->GenreRessource, std::uint32_t(Cla));
    // The classes' own relaxation, once in force, allows it.
    auto* classes = dynamic_cast<TAssouplissementSeuilSimple*>(
        G_Assouplissements()->Chercher(DiagMaximumHoraireRessourceJourneeAB, std::uint8_t(Cla), MasqueDomaine));
    ASSERT_NE(classes, nullptr);
    Relaxer(*classes, true, 1);
    Evaluer(cours, v);
    EXPECT_FALSE(Refusee(v, Ppj + 3));
}

TEST_F(ValeursAssouplies, UnQuotaAtteintNeRelaxePlus) {
    // Day 2 already breaks the maximum (recorded); one violation a week is allowed.
    G_Violations()->Activer(true);
    Relaxer(MaxProf(), true, 1);
    Placer(Nouveau(Prof, martin), 2 * Ppj);
    Placer(Nouveau(Prof, martin), 2 * Ppj + 3);
    ASSERT_EQ(G_Violations()->ListerViolations().size(), 1u);
    Placer(Nouveau(Prof, martin), Ppj);
    const std::uint32_t cours = Nouveau(Prof, martin);
    TValeursPlacesAssouplies v(GrilleDeBase(0), G_Assouplissements());
    Evaluer(cours, v);
    EXPECT_TRUE(Refusee(v, Ppj + 3));
    MaxProf().NbViolationsAutoriseesParRessource = 2;
    Evaluer(cours, v);
    EXPECT_FALSE(Refusee(v, Ppj + 3)) << "a quota of two leaves room for a second day";
}

TEST_F(ValeursAssouplies, LaRechercheEvalueUnePlaceAvecLesRelaxations) {
    const auto& assouplie = ServicesRecherchePlace().EvaluerSurPlaceAssouplie;
    ASSERT_TRUE(assouplie) << "the start-up fills the best-place search's hook";
    Placer(Nouveau(Prof, martin), Ppj);
    const std::uint32_t cours = Nouveau(Prof, martin);
    TValeursPlaces v(GrilleDeBase(0));
    // Violations off: the manager follows the constraints for the call, but nothing is relaxed.
    assouplie(cours, MasqueDomaine, 2, Ppj + 3, 0, v);
    EXPECT_TRUE(Refusee(v, Ppj + 3));
    EXPECT_FALSE(G_Violations()->EvaluationAssouplieForcee) << "the flag is put back";
    G_Violations()->Activer(true);
    Relaxer(MaxProf(), true, 1);
    assouplie(cours, MasqueDomaine, 2, Ppj + 3, 0, v);
    EXPECT_FALSE(Refusee(v, Ppj + 3));
    EXPECT_TRUE(Marquee(v, Ppj + 3, DiagMaximumHoraireRessourceJourneeQ));
}

TEST_F(ValeursAssouplies, LesViolationsSuiventLesCoursPlacesDeplacesEtSupprimes) {
    G_Violations()->Activer(true);
    const std::uint32_t a = Nouveau(Prof, martin), b = Nouveau(Prof, martin);
    Placer(a, Ppj);
    EXPECT_TRUE(CoursEnViolation().empty());
    Placer(b, Ppj + 3);
    EXPECT_EQ(CoursEnViolation(), (std::vector<std::uint32_t>{a, b})) << "placed";
    AttendreCommeReconstruction("placed");
    Placer(b, 2 * Ppj + 3);
    EXPECT_TRUE(CoursEnViolation().empty()) << "moved to another day";
    EXPECT_TRUE(G_Violations()->ListerViolations().empty()) << "the relations went with it";
    Placer(b, Ppj + 5);
    EXPECT_EQ(CoursEnViolation(), (std::vector<std::uint32_t>{a, b})) << "moved back";
    AttendreCommeReconstruction("moved back");
    // Moving the other one within the day keeps one violation with both courses.
    Placer(a, Ppj + 7);
    EXPECT_EQ(CoursEnViolation(), (std::vector<std::uint32_t>{a, b}));
    AttendreCommeReconstruction("the other moved within the day");
    // Deleting a course takes it off the grid first: its violation goes, the others stay on.
    EXPECT_EQ(TEmploiDuTemps::DeBase(0).SupprimerCours(b, 0), 0u);
    EXPECT_FALSE(Cours().Handle()->XiExiste(b));
    EXPECT_TRUE(G_Violations()->EstActif()) << "violations stay switched on";
    EXPECT_TRUE(CoursEnViolation().empty());
    AttendreCommeReconstruction("deleted");
}

TEST_F(ValeursAssouplies, LeRetraitDeSemainesDUnCoursFilsNeGardeQueLesSemainesRestantes) {
    G_Violations()->Activer(true);
    Placer(Nouveau(Prof, martin), Ppj);
    const auto [pere, fils] = PereEtFilsDeMartin();
    ASSERT_FALSE(HasFailure());
    Placer(pere, Ppj + 3);
    ASSERT_EQ(Cours().Article(fils).Etat, TypeEtatCours::Pose);
    const std::vector<std::uint32_t> violations = G_Violations()->ListerViolations();
    ASSERT_EQ(violations.size(), 1u) << "the child breaks the day's maximum with its parent's place";
    const std::uint32_t rf = G_Violations()->NumeroRelation(violations[0], fils, 0);
    ASSERT_NE(rf, 0u);
    EXPECT_EQ(G_Violations()->Relation(rf).NumeroCoursPere, pere);
    EXPECT_EQ(G_Violations()->NumeroRelation(violations[0], pere, 0), 0u) << "a parent holds no relation itself";
    AttendreCommeReconstruction("child placed with its parent");

    // Weeks 1 to 10 taken out of the child.
    const std::uint32_t nv = G_Violations()->ListerViolations()[0];
    TArticleCours f = Cours().Article(fils);
    f.DomaineCours = Semaines(11, 52);
    ASSERT_FALSE(Cours().ModifierArticle(fils, f));
    G_Violations()->RetirerCours(fils, Semaines(1, 10), TCours::PlaceAbsolue(f), G_Assouplissements());
    ASSERT_EQ(G_Violations()->ListerViolations(), (std::vector<std::uint32_t>{nv}));
    EXPECT_EQ(G_Violations()->Violation(nv).DomaineViole, Semaines(11, 52));
    for (const std::uint32_t rn : G_Violations()->RelationsDeViolation(nv))
        EXPECT_EQ(G_Violations()->Relation(rn).domcontrib, Semaines(11, 52));
    AttendreCommeReconstruction("weeks taken out of the child");

    // The parent reaches its child's relations: taking it off on every week ends the violation.
    G_Violations()->RetirerCours(pere, MasqueDomaine, Ppj + 3, G_Assouplissements());
    EXPECT_TRUE(G_Violations()->ListerViolations().empty());
    EXPECT_TRUE(G_Violations()->EstActif());
}

TEST_F(ValeursAssouplies, LesViolationsTiennentApresLaReouverture) {
    G_Violations()->Activer(true);
    const std::uint32_t a = Nouveau(Prof, martin), b = Nouveau(Prof, martin);
    Placer(a, Ppj);
    Placer(b, Ppj + 3);
    const Releve avant = Relever();
    ASSERT_EQ(avant.size(), 1u);
    Base().Enregistrer();
    Base().Fermer();
    Base().Ouvrir(Fichier());
    InitialiserMoteurPlacement(0);
    ASSERT_TRUE(G_Violations()->EstActif());
    EXPECT_TRUE(Relever() == avant);
    AttendreCommeReconstruction("reopened");
    // The upkeep goes on in the reopened base.
    Placer(b, 3 * Ppj);
    EXPECT_TRUE(CoursEnViolation().empty());
    Placer(a, 3 * Ppj + 2);
    EXPECT_EQ(CoursEnViolation(), (std::vector<std::uint32_t>{a, b}));
    AttendreCommeReconstruction("moved after reopening");
}

TEST_F(ValeursAssouplies, LOrdreDeMiseAJourEnregistreCeQuUnCoursEnfreint) {
    G_Violations()->Activer(true);
    // Both courses written straight into the table: nothing follows them.
    const std::uint32_t a = Nouveau(Prof, martin), b = Nouveau(Prof, martin);
    for (const auto& [c, place] : {std::pair{a, Ppj}, std::pair{b, Ppj + 3}}) {
        TArticleCours x = Cours().Article(c);
        x.Place = place;
        x.Etat = TypeEtatCours::Pose;
        x.DomaineCours = MasqueDomaine;
        ASSERT_FALSE(Cours().ModifierArticle(c, x));
    }
    ASSERT_TRUE(G_Violations()->ListerViolations().empty());
    TOrdreMettreAJourViolations ordre(0, {b}, MasqueDomaine, -1);
    EXPECT_EQ(ordre.Executer(), nullptr);
    EXPECT_EQ(CoursEnViolation(), (std::vector<std::uint32_t>{a, b}));
    AttendreCommeReconstruction("after the order");
}

TEST_F(ValeursAssouplies, UnEtatEstCompareACeQuiEtaitTolere) {
    // Kind 12 compares margins 1 and 2, kind 4 margin 1, a kind without margins is always within.
    TypeEvaluationAssouplissement tolere{};
    tolere.Marges = {1, 0, 0, 0};
    struct Cas {
        TypeDiagnostic genre;
        TypeParametresAssouplissement etat;
        bool dans;
    };
    const Cas cas[] = {
        {DiagMaximumHoraireRessourceJourneeAB, {0, 1, 5, 0, 0}, true},
        {DiagMaximumHoraireRessourceJourneeAB, {0, 2, 0, 0, 0}, false},
        {DiagPlageHoraireGarantie, {0, 1, 1, 0, 0}, false},
        {DiagPlageHoraireGarantie, {0, 1, 0xFF, 0, 0}, true},
        {DiagOccupe, {0, 9, 9, 9, 9}, true},
    };
    for (const Cas& k : cas)
        EXPECT_EQ(DansTolerance(k.genre, k.etat, tolere), k.dans) << int(k.genre) << " " << int(k.etat[1]);

    std::array<TypeEvaluationAssouplissement, 52> evaluations{};
    evaluations.fill(tolere);
    TAssouplissementSeuilSimple& a = MaxProf();
    // Stronger than tolerated on every week of both sets; a week within makes it not stronger; no week in
    // common leaves nothing to compare.
    EXPECT_TRUE(a.PlusFortQueTolere({0, 2, 0, 0, 0}, Semaines(1, 5), Semaines(3, 8), evaluations.data()));
    EXPECT_FALSE(a.PlusFortQueTolere({0, 1, 0, 0, 0}, Semaines(1, 5), Semaines(3, 8), evaluations.data()));
    EXPECT_TRUE(a.PlusFortQueTolere({0, 0, 0, 0, 0}, Semaines(1, 2), Semaines(3, 8), evaluations.data()));
}

} // namespace cas_ValeursPlacesAssoupliesTest

namespace cas_ValeursPlacesAssoupliesTest {

using namespace testcoursressources;

TEST_F(ValeursAssouplies, SousUnViolableAttacheSeulsLesGenresAssouplissablesSontAnalyses) {
    // A handle of the teachers' day maximum on MARTIN, outside any constraint set.
    TViolable h(DiagMaximumHoraireRessourceJourneeAB, nullptr);
    h.Identite.GenreRessource = std::uint32_t(Prof);
    h.Identite.Ressource = martin;
    h.Identite.PremierJour = h.Identite.DernierJour = 1;
    h.Identite.Portee = 4;
    h.Identite.Diagnostic = DiagMaximumHoraireRessourceJourneeAB;
    h.Identite.Domaine = MasqueDomaine;
    h.Etat[0] = 1;
    TValeursPlacesAssouplies v(GrilleDeBase(0), G_Assouplissements());
    v.Initialiser(1, MasqueDomaine, false);
    v.AttacherViolable(&h);
    EXPECT_EQ(v.Violable(), nullptr) << "violations off: nothing is attached";

    G_Violations()->Activer(true);
    Relaxer(MaxProf(), true, 1);
    v.AttacherViolable(&h);
    ASSERT_EQ(v.Violable(), &h);
    TViolable occupe(DiagOccupe, nullptr);
    v.AttacherViolable(&occupe);
    EXPECT_EQ(v.Violable(), nullptr) << "a handle of a hard kind is never attached";
    v.AttacherViolable(&h);

    // A hard reason written under a relaxable handle stays a refusal and lists nothing.
    const std::uint32_t p = Ppj + 4, q = Ppj + 6;
    TDomaine marques{};
    v.MarquerDomaine(MasqueDomaine, p, DiagOccupe, marques);
    EXPECT_TRUE(Refusee(v, p));
    EXPECT_EQ(marques, DomaineDeMot(MotMasqueDomaine));
    EXPECT_EQ(v.NombrePotentielles(p), 0);
    EXPECT_FALSE(v.MarquerSemaine(9, p, DiagHorsGrille) && !Refusee(v, p));

    // Two refusals of the rule at one place on weeks 3 and 5: one potential violation with both weeks,
    // relaxed (the relaxation allows one violation and none is recorded), so only marked.
    v.MarquerDomaine(Semaines(3, 3), q, DiagMaximumHoraireRessourceJourneeQ, marques);
    EXPECT_EQ(marques, TDomaine{}) << "nothing refused";
    v.MarquerSemaine(5, q, DiagMaximumHoraireRessourceJourneeQ);
    ASSERT_EQ(v.NombrePotentielles(q), 1);
    EXPECT_EQ(v.PremierePotentielle(q)->Domaine, DomaineDeMot(MotDomaine(Semaines(3, 3)) | MotDomaine(Semaines(5, 5))));
    for (const int w : {3, 5}) {
        EXPECT_TRUE(v.EstSemaineLibre(w, q)) << w;
        EXPECT_FALSE(v.EstSansMarqueSurDomaine(Semaines(w, w), q)) << w;
        EXPECT_NE((v.RaisonsSemaine(w, q) >> DiagMaximumHoraireRessourceJourneeQ) & 1u, 0u) << w;
    }
    // Initialising again detaches the handle and forgets the lists.
    v.Initialiser(1, MasqueDomaine, false);
    EXPECT_EQ(v.Violable(), nullptr);
    EXPECT_EQ(v.NombrePotentielles(q), 0);
}

TEST_F(ValeursAssouplies, UnSeuilBloqueUneSemaineJusquALaReinitialisation) {
    G_Violations()->Activer(true);
    Relaxer(MaxProf(), true, 1);
    TViolable h(DiagMaximumHoraireRessourceJourneeAB, nullptr);
    h.Identite.GenreRessource = std::uint32_t(Prof);
    TValeursPlacesAssouplies v(GrilleDeBase(0), G_Assouplissements());
    v.Initialiser(1, MasqueDomaine, false);
    v.AttacherViolable(&h);
    TValeursIntermediaires* vi = v.ValeursIntermediaires();
    auto* va = dynamic_cast<TValeursIntermediairesAssouplies*>(vi);
    ASSERT_NE(va, nullptr) << "relaxed values hand out relaxed intermediate values";
    va->Remplir(1, MasqueDomaine);
    ASSERT_EQ(va->Assouplissement, &MaxProf()) << "the handle's kind for the resource kind under test";
    const std::uint32_t p = Ppj + 2;
    TGardeValeursAssouplies garde(&h, va);
    // One place beyond the limit: within the threshold of one, which is then spent.
    va->AffecterValeur(4, p, 0);
    EXPECT_TRUE(va->AutoriserSemaine(4, p, false));
    EXPECT_EQ(va->Seuil(4, p), -1);
    // Three places beyond: refused, and that week stays blocked at the place even when it would fit.
    va->AffecterValeur(6, p, -2);
    EXPECT_FALSE(va->AutoriserSemaine(6, p, false));
    va->AffecterValeur(6, p, 0);
    EXPECT_FALSE(va->AutoriserSemaine(6, p, false));
    // The filter keeps what the relaxation allows, the blocked week left out.
    EXPECT_EQ(va->FiltrerSemaines(Semaines(4, 6), p, TDomaine{}), Semaines(4, 5));
    va->Remplir(1, MasqueDomaine);
    EXPECT_TRUE(va->AutoriserSemaine(6, p, false)) << "initialised again";
    TValeursPlaces::LibererValeursIntermediaires(vi);
}

TEST_F(ValeursAssouplies, UnChangementDesReglagesDUneRessourceMetSesCoursAJour) {
    G_Violations()->Activer(true);
    const std::uint32_t a = Nouveau(Prof, martin), b = Nouveau(Prof, martin);
    Placer(a, Ppj);
    Placer(b, Ppj + 3);
    ASSERT_EQ(CoursEnViolation(), (std::vector<std::uint32_t>{a, b}));
    TArticleProfesseur p{};
    ASSERT_TRUE(ProfesseursBaseCourante()->LireArticle(martin, p));
    p.MaxHeuresParJour = 6;
    ASSERT_FALSE(ProfesseursBaseCourante()->ModifierArticle(martin, p));
    G_Violations()->MettreAJourRessource(Prof, martin, *G_ValeursPlacesAssouplies(), MasqueDomaine);
    EXPECT_TRUE(CoursEnViolation().empty());
    p.MaxHeuresParJour = 3;
    ASSERT_FALSE(ProfesseursBaseCourante()->ModifierArticle(martin, p));
    G_Violations()->MettreAJourRessource(Prof, martin, *G_ValeursPlacesAssouplies(), MasqueDomaine);
    EXPECT_EQ(CoursEnViolation(), (std::vector<std::uint32_t>{a, b}));
    AttendreCommeReconstruction("settings changed back");
}

TEST_F(ValeursAssouplies, LesRelationsPassentAuCoursQuiAbsorbeOuDuplique) {
    G_Violations()->Activer(true);
    const std::uint32_t a = Nouveau(Prof, martin), b = Nouveau(Prof, martin), c = Nouveau(Prof, martin);
    Placer(a, Ppj);
    Placer(b, Ppj + 3);
    ASSERT_EQ(CoursEnViolation(), (std::vector<std::uint32_t>{a, b}));
    // c absorbs b: b's relation is c's.
    {
        XiGardeCourant garde(*Cours().Handle());
        ASSERT_TRUE(Cours().Handle()->XiLire(c));
        G_Violations()->FusionnerRelationsCours(b);
    }
    EXPECT_EQ(CoursEnViolation(), (std::vector<std::uint32_t>{a, c}));
    // a absorbs c: a already has a relation to the violation, which takes c's weeks; c's goes.
    {
        XiGardeCourant garde(*Cours().Handle());
        ASSERT_TRUE(Cours().Handle()->XiLire(a));
        G_Violations()->FusionnerRelationsCours(c);
    }
    EXPECT_EQ(CoursEnViolation(), (std::vector<std::uint32_t>{a}));

    // c made from a, taking over its place and weeks (written straight into the table): a's relations
    // name c, as a rebuild would.
    G_Violations()->Activer(false);
    G_Violations()->Activer(true);
    ASSERT_EQ(CoursEnViolation(), (std::vector<std::uint32_t>{a, b}));
    const TArticleCours ancien = Cours().Article(a);
    TArticleCours x = Cours().Article(c);
    x.Place = ancien.Place;
    x.Etat = TypeEtatCours::Pose;
    x.DomaineCours = ancien.DomaineCours;
    ASSERT_FALSE(Cours().ModifierArticle(c, x));
    x = ancien;
    x.Place = NONPLACE(0);
    x.Etat = TypeEtatCours::APoser;
    x.DomaineCours = {};
    ASSERT_FALSE(Cours().ModifierArticle(a, x));
    G_Violations()->TransfererRelationsCoursDuplique(c, a, G_Assouplissements(), MasqueDomaine);
    EXPECT_EQ(CoursEnViolation(), (std::vector<std::uint32_t>{b, c}));
    AttendreCommeReconstruction("duplicated");
}

TEST_F(ValeursAssouplies, UneViolationTolereeNeResteQuePourUnEtatPasPire) {
    // A violation of MARTIN's day maximum by one place, present when the optimiser starts (relaxing off
    // then, so it is tolerated as it is).
    G_Violations()->Activer(true);
    const std::uint32_t a = Nouveau(Prof, martin), b = Nouveau(Prof, martin);
    Placer(a, Ppj);
    Placer(b, Ppj + 3);
    const std::vector<std::uint32_t> violations = G_Violations()->ListerViolations();
    ASSERT_EQ(violations.size(), 1u);
    const TypeCleViolation cle = G_Violations()->Violation(violations[0]).Cle;
    G_Assouplissements()->AssouplissementActif = false;
    G_Violations()->CreerTableViolationsTolerees(*G_Assouplissements(), MasqueDomaine);
    ASSERT_NE(G_Violations()->ViolationToleree(cle), nullptr);

    // A rule reporting a state (Etat[0] = 0) for b's course, judged against the tolerated verdict
    // (margin 1: one place beyond).
    ASSERT_FALSE(G_JeuDeContraintes()->Groupe(3).empty());
    G_JeuDeContraintes()->ContexteCours().Cours = b;
    TViolable h(DiagMaximumHoraireRessourceJourneeAB, G_JeuDeContraintes()->Groupe(3).front());
    TypeIdentiteViolation identite{};
    identite.GenreRessource = cle.GenreRessource;
    identite.Ressource = cle.Ressource;
    identite.PremierJour = cle.PremierJour;
    identite.DernierJour = cle.DernierJour;
    identite.Portee = cle.Portee;
    identite.Diagnostic = std::uint8_t(cle.Diagnostic);
    identite.Source = cle.Source;
    identite.Domaine = MasqueDomaine;
    const TViolationPotentielle p(identite);
    TValeursPlacesAssouplies v(GrilleDeBase(0), G_Assouplissements());
    v.Initialiser(2, MasqueDomaine, false);
    v.AttacherViolable(&h);
    ASSERT_EQ(v.Violable(), &h);
    const TDomaine pasPire = v.SemainesAssouplissables(MasqueDomaine, p, {0, 1, 0, 0, 0}, Ppj + 3);
    EXPECT_EQ(pasPire, DomaineDeMot(MotMasqueDomaine)) << "the tolerated weeks stay";
    const TDomaine pire = v.SemainesAssouplissables(MasqueDomaine, p, {0, 2, 0, 0, 0}, Ppj + 3);
    EXPECT_EQ(pire, TDomaine{}) << "a worse state loses them";
    G_Violations()->LibererTableViolationsTolerees();
}

TEST_F(ValeursAssouplies, LesReglagesDeLaDemiJourneeNeReconstruisentQueSiUneRegleEnDepend) {
    G_Violations()->Activer(true);
    Placer(Nouveau(Prof, martin), Ppj);
    Placer(Nouveau(Prof, martin), Ppj + 3);
    ASSERT_EQ(G_Violations()->ListerViolations().size(), 1u);
    // The records lost behind the manager's back: only a rebuild brings them back.
    G_Violations()->SupprimerViolationCourante(G_Violations()->ListerViolations()[0], true);
    ASSERT_TRUE(G_Violations()->ListerViolations().empty());
    ReconstruireSiAssouplissementsDemiJournee();
    EXPECT_TRUE(G_Violations()->ListerViolations().empty()) << "a day maximum does not depend on the half-days";
    TArticleProfesseur p{};
    ASSERT_TRUE(ProfesseursBaseCourante()->LireArticle(martin, p));
    p.MaxHeuresMatin = 6;
    ASSERT_FALSE(ProfesseursBaseCourante()->ModifierArticle(martin, p));
    ReconstruireSiAssouplissementsDemiJournee();
    EXPECT_EQ(G_Violations()->ListerViolations().size(), 1u) << "a morning maximum does";
    G_Violations()->Activer(false);
    ReconstruireSiAssouplissementsDemiJournee();
    EXPECT_FALSE(G_Violations()->EstActif()) << "violations off stay off";
}


// The courses of the violations of kind k (each course once per relation).
std::vector<std::uint32_t> CoursDuGenre(TypeDiagnostic k) {
    std::vector<std::uint32_t> cours;
    TGestionViolationsBase& g = *G_Violations();
    for (const std::uint32_t nv : g.ListerViolations()) {
        if ((g.Violation(nv).Cle.Diagnostic & 0xFF) != std::uint32_t(k)) continue;
        for (const std::uint32_t rn : g.RelationsDeViolation(nv))
            cours.push_back(g.Relation(rn).NumeroCours);
    }
    std::sort(cours.begin(), cours.end());
    return cours;
}

TEST_F(ValeursAssouplies, UneSemaineDejaHorsLimitesDemiJourneesCompteChaqueCoursDuJour) {
    // MARTIN teaches at the start of days 1 and 2; his half-day limits are then set so that the week
    // already breaks them. A third course where the rule refuses nothing still takes part in the breach.
    TypeInfosBase& infos = InfosBaseDeSlot(0);
    infos.DemiPension.FinMatinee = 4;
    infos.DemiPension.DebutApresMidi = 6;
    for (auto& d : infos.DemiJoursLibres)
        std::fill(std::begin(d), std::end(d), 0);
    infos.JourneesIgnorees = 0;
    const std::uint32_t n = std::min<std::uint32_t>(infos.JoursParSemaine, 7);
    struct Cas {
        const char* nom;
        TypeDiagnostic genre;
        std::uint32_t duree, placeC;
        std::function<void(TArticleProfesseur&)> regler;
    };
    const Cas cas[] = {
        {"worked mornings: one allowed, two worked; the third course in an afternoon",
         DiagDemiJourneeTravaillee, 2, 3 * Ppj + 6, [](TArticleProfesseur& p) { p.MaxMatinsTravailles = 1; }},
        {"free half-days: all but one guaranteed; the third course in day 1's morning, already worked",
         DiagPlageHoraireGarantie, 2, Ppj + 2, [n](TArticleProfesseur& p) { p.DemiJoursLibresGarantis = 2 * n - 1; }},
        {"late starts: all days but one; the third course early on day 1, already early",
         DiagJoursEcourtesGarantis, 1, Ppj + 1,
         [n](TArticleProfesseur& p) {
             p.JoursEcourtesMatin = n - 1;
             p.HeuresEcourteesMatin = 2;
         }},
    };
    for (const Cas& k : cas) {
        G_Violations()->Activer(false);
        TArticleProfesseur p{};
        ASSERT_TRUE(ProfesseursBaseCourante()->LireArticle(martin, p));
        p.MaxHeuresParJour = 0;
        p.MaxMatinsTravailles = p.MaxApresMidisTravailles = 8;
        p.TravailEnDemiJournee = false;
        p.JoursLibresGarantis = p.DemiJoursLibresGarantis = 0;
        p.JoursEcourtesMatin = p.HeuresEcourteesMatin = p.JoursEcourtesApresMidi = p.HeuresEcourteesApresMidi = 0;
        ASSERT_FALSE(ProfesseursBaseCourante()->ModifierArticle(martin, p));
        const std::uint32_t a = Nouveau(Prof, martin, k.duree), b = Nouveau(Prof, martin, k.duree);
        const std::uint32_t c = Nouveau(Prof, martin, k.duree);
        Placer(a, Ppj);
        Placer(b, 2 * Ppj);
        k.regler(p);
        ASSERT_FALSE(ProfesseursBaseCourante()->ModifierArticle(martin, p));
        G_Violations()->Activer(true);

        TValeursPlacesAssouplies v(GrilleDeBase(0), G_Assouplissements());
        Evaluer(c, v);
        ASSERT_FALSE(Refusee(v, k.placeC)) << k.nom;
        bool listee = false;
        for (const TViolationPotentielle* x = v.PremierePotentielle(k.placeC); x != nullptr; x = v.PotentielleSuivante())
            listee = listee || x->Diagnostic == std::uint32_t(k.genre);
        EXPECT_TRUE(listee) << k.nom << ": the breach is listed where nothing is refused";
        EXPECT_EQ(v.NombrePotentielles(Ppj), 0) << k.nom << ": not where the resource is busy";

        Placer(c, k.placeC);
        const std::vector<std::uint32_t> cours = CoursDuGenre(k.genre);
        EXPECT_NE(std::find(cours.begin(), cours.end(), c), cours.end()) << k.nom;
        AttendreCommeReconstruction(k.nom);
        EXPECT_EQ(TEmploiDuTemps::DeBase(0).SupprimerCours(c, 0), 0u);
        const std::vector<std::uint32_t> apres = CoursDuGenre(k.genre);
        EXPECT_EQ(std::find(apres.begin(), apres.end(), c), apres.end()) << k.nom;
        AttendreCommeReconstruction(k.nom);
        for (const std::uint32_t x : {a, b})
            EXPECT_EQ(TEmploiDuTemps::DeBase(0).SupprimerCours(x, 0), 0u);
    }
}


TEST_F(ValeursAssouplies, UnCoursDeplaceSurUnePartieDeSesSemainesLaisseSesRelationsASaCopie) {
    // Periods of weeks 1-5, 6-10 and 11-52, so that a placement on some of them leaves the others.
    Periodes({{1, 5}, {6, 10}, {11, 52}});
    G_Violations()->Activer(true);
    const std::uint32_t a = Nouveau(Prof, martin), b = Nouveau(Prof, martin);
    Placer(a, Ppj);
    Placer(b, Ppj + 3);
    ASSERT_EQ(CoursEnViolation(), (std::vector<std::uint32_t>{a, b}));
    AttendreCommeReconstruction("before");
    struct Cas {
        const char* nom;
        std::uint32_t place;
        TDomaine semaines;
    };
    // b leaves day 1 on weeks 1 to 10 only: a copy stays there on the other weeks and takes b's part in
    // the violation. Then b comes back to day 1 on weeks 1 to 5 only: split again (weeks 6 to 10 stay on
    // day 3), it breaks the day's maximum with a on those weeks, which the violation then holds too.
    const Cas cas[] = {
        {"b moved to day 3 on weeks 1 to 10", 3 * Ppj + 3, Semaines(1, 10)},
        {"b moved back on weeks 1 to 5, within the day", Ppj + 5, Semaines(1, 5)},
    };
    for (const Cas& k : cas) {
        TypeRefusPlacement refus;
        TEmploiDuTemps::DeBase(0).PlacerCours(b, k.place, TypePeriodeCours::SemaineAB, 0, k.semaines, 0, refus);
        ASSERT_FALSE(EstRefusPlacement(refus)) << k.nom;
        AttendreCommeReconstruction(k.nom);
    }
    // After both: b on weeks 1 to 5 at Ppj + 5 (in violation with a), its first copy on weeks 11 to 52 at
    // Ppj + 3 (in violation with a), its second copy on weeks 6 to 10 on day 3 (alone).
    const TArticleCours x = Cours().Article(b);
    EXPECT_EQ(x.Place, Ppj + 5);
    EXPECT_EQ(MotDomaine(x.DomaineCours) & MotMasqueDomaine, MotDomaine(Semaines(1, 5)));
    const std::vector<std::uint32_t> cours = CoursEnViolation();
    ASSERT_EQ(cours.size(), 3u);
    EXPECT_EQ(std::count(cours.begin(), cours.end(), a), 1);
    EXPECT_EQ(std::count(cours.begin(), cours.end(), b), 1);
    const std::uint32_t copie = cours[0] != a && cours[0] != b ? cours[0] : cours[1] != a && cours[1] != b ? cours[1] : cours[2];
    EXPECT_EQ(Cours().Article(copie).Place, Ppj + 3);
    for (const std::uint32_t rn : G_Violations()->RelationsDeViolation(G_Violations()->ListerViolations()[0])) {
        const TArticleRelationViolationCours r = G_Violations()->Relation(rn);
        if (r.NumeroCours == b) EXPECT_EQ(MotDomaine(r.domcontrib), MotDomaine(Semaines(1, 5)));
        if (r.NumeroCours == copie) EXPECT_EQ(MotDomaine(r.domcontrib), MotDomaine(Semaines(11, 52)));
    }
}

TEST_F(ValeursAssouplies, DeuxMorceauxReunisParLeCompactageGardentLeursViolations) {
    Periodes({{1, 10}, {11, 52}});
    G_Violations()->Activer(true);
    const std::uint32_t a = Nouveau(Prof, martin), b = Nouveau(Prof, martin);
    Placer(a, Ppj);
    Placer(b, Ppj + 3);
    const std::uint32_t nombre = Cours().Nombre();
    // b leaves day 1 on weeks 1 to 10 (a copy stays on the other weeks, in violation with a), then comes
    // back to the copy's place: the two pieces are identical again and the compaction merges them.
    TypeRefusPlacement refus;
    TEmploiDuTemps::DeBase(0).PlacerCours(b, 3 * Ppj + 3, TypePeriodeCours::SemaineAB, 0, Semaines(1, 10), 0, refus);
    ASSERT_FALSE(EstRefusPlacement(refus));
    ASSERT_EQ(Cours().Nombre(), nombre + 1);
    AttendreCommeReconstruction("split");
    TEmploiDuTemps::DeBase(0).PlacerCours(b, Ppj + 3, TypePeriodeCours::SemaineAB, 0, Semaines(1, 10), 0, refus);
    ASSERT_FALSE(EstRefusPlacement(refus));
    ASSERT_EQ(Cours().Nombre(), nombre) << "the pieces were not merged";
    ASSERT_TRUE(G_Violations()->EstActif());
    EXPECT_EQ(CoursEnViolation().size(), 2u);
    AttendreCommeReconstruction("merged");
}

TEST_F(ValeursAssouplies, UnCoursPereDeplaceSurUnePartieDeSesSemainesLaisseSaPartASaCopie) {
    Periodes({{1, 10}, {11, 52}});
    G_Violations()->Activer(true);
    const std::uint32_t a = Nouveau(Prof, martin);
    Placer(a, Ppj);
    const auto [pere, fils] = PereEtFilsDeMartin();
    ASSERT_FALSE(HasFailure());
    Placer(pere, Ppj + 3);
    ASSERT_EQ(CoursEnViolation(), (std::vector<std::uint32_t>{a, fils}));
    // The parent leaves day 1 on weeks 1 to 10: its copy's child stays in the violation on the others.
    TypeRefusPlacement refus;
    TEmploiDuTemps::DeBase(0).PlacerCours(pere, 3 * Ppj + 3, TypePeriodeCours::SemaineAB, 0, Semaines(1, 10), 0, refus);
    ASSERT_FALSE(EstRefusPlacement(refus));
    const std::vector<std::uint32_t> cours = CoursEnViolation();
    ASSERT_EQ(cours.size(), 2u);
    EXPECT_EQ(cours[0], a);
    EXPECT_NE(cours[1], fils) << "the copy's child";
    EXPECT_EQ(G_Violations()->Violation(G_Violations()->ListerViolations()[0]).DomaineViole, Semaines(11, 52));
    AttendreCommeReconstruction("parent split");
}

TEST_F(ValeursAssouplies, UnChampChangeSurUnePartieDesSemainesLaisseSaPartASaCopie) {
    // A site given on weeks 1 to 10 only splits the course: the copy keeps weeks 11 to 52 where the course
    // is, so it takes their share of the day maximum's violation with a, as a rebuild records it.
    Periodes({{1, 10}, {11, 52}});
    TArticleSite s{};
    s.Nom = QStringLiteral("NORD");
    std::uint32_t site = 0;
    ASSERT_FALSE(TableSite(Base())->CreerArticle(s, site));
    G_Violations()->Activer(true);
    const std::uint32_t a = Nouveau(Prof, martin);
    Placer(a, Ppj);
    const auto [pere, fils] = PereEtFilsDeMartin();
    ASSERT_FALSE(HasFailure());
    const std::uint32_t simple = Nouveau(Prof, martin);
    struct Cas {
        const char* nom;
        std::uint32_t cours;
        std::uint32_t place;
    };
    const Cas cas[] = {
        {"a simple course", simple, Ppj + 3},
        {"a parent, through its child", pere, 2 * Ppj},
    };
    for (const Cas& k : cas) {
        if (k.cours == pere) {
            EXPECT_EQ(TEmploiDuTemps::DeBase(0).SupprimerCours(simple, 0), 0u);
            Placer(a, 2 * Ppj + 3);
        }
        Placer(k.cours, k.place);
        ASSERT_EQ(CoursEnViolation().size(), 2u) << k.nom;
        const std::uint32_t nombre = Cours().Nombre();
        TOrdreModifierCoursSurDomaineID ordre(0, {k.cours}, Semaines(1, 10), 0, site);
        ASSERT_FALSE(ordre.Executer()) << k.nom;
        ASSERT_TRUE(ordre.Refus.empty()) << k.nom;
        ASSERT_GT(Cours().Nombre(), nombre) << k.nom << ": the course was not split";
        EXPECT_EQ(CoursEnViolation().size(), 3u) << k.nom << ": the course and its copy each hold their weeks";
        AttendreCommeReconstruction(k.nom);
    }
}

// A soft rule on a parent that reads its child as laid out: the parent may not start where its child
// would start at absolute place Cible.
class TRegleDispositionTest : public TContrainteCours {
public:
    explicit TRegleDispositionTest(std::uint32_t Cible_)
        : TContrainteCours(DiagnosticsDe({DiagMaximumHoraireRessourceJourneeAB}), DiagMaximumHoraireRessourceJourneeAB),
          Cible(Cible_) {}
    void Appliquer(TValeursPlaces& V, const TDomaine& W) override {
        TContrainteCours::Appliquer(V, W);
        TListeCours fils;
        TCours::ListeCoursFils(ContexteCours()->Cours, fils);
        TArticleCours a{};
        if (fils.size() != 1 || !TCours::LireArticle(fils[0], a) || a.Place > Cible) return;
        JeuCours()->Refuser(V, W, Cible - a.Place, DiagMaximumHoraireRessourceJourneeAB, false);
    }
    std::uint32_t Cible;
};

TEST_F(ValeursAssouplies, UnePlaceGardeeDUneAutreDispositionDesFilsGardeSesViolationsPotentielles) {
    // The parent's one child first at the start of the parent's two places; the rule refuses the start
    // that puts the child at 13: 13 in the current layout, 12 in the other.
    constexpr std::uint32_t cible = 13;
    G_JeuDeContraintes()->Ajouter(1, std::make_unique<TRegleDispositionTest>(cible));
    const auto [pere, fils] = PereEtFils(1, true);
    ASSERT_FALSE(HasFailure());
    Lier(fils, Prof, martin);
    G_Violations()->Activer(true);

    // Plain values for reference, then relaxed ones: the same places kept, and a place kept from the
    // other layout does not keep the current layout's broken rule.
    TValeursPlaces plain(GrilleDeBase(0));
    EvaluerFilsVolatiles(pere, MasqueDomaine, 0, plain, 0, false);
    TValeursPlacesAssouplies v(GrilleDeBase(0), G_Assouplissements());
    EvaluerFilsVolatiles(pere, MasqueDomaine, 0, v, 0, false);
    struct Cas {
        const char* nom;
        std::uint32_t place, positionFils;
        int potentielles;
    };
    const Cas cas[] = {
        {"refused in the current layout, free in the other: kept from the other", cible, 1, 0},
        {"free in the current layout: kept", cible - 1, 0, 0},
        {"free in both: the current layout stays", cible + 1, 0, 0},
    };
    for (const Cas& k : cas) {
        TypeDispositionPere d;
        LireMeilleureDisposition(MeilleuresDispositions(), k.place, 2, d);
        ASSERT_EQ(d.size(), 1u) << k.nom;
        EXPECT_EQ(d[0].Place, k.positionFils) << k.nom;
        EXPECT_FALSE(Refusee(v, k.place)) << k.nom;
        EXPECT_FALSE(Refusee(plain, k.place)) << k.nom;
        EXPECT_EQ(v.NombrePotentielles(k.place), k.potentielles) << k.nom;
    }
    // The rule is listed where it still refuses: nowhere, since each place has a layout that frees it.
    for (std::uint32_t q = 0; q < Pps; ++q)
        EXPECT_EQ(v.NombrePotentielles(q), 0) << q;
    ViderMeilleuresDispositions(MeilleuresDispositions());
}

} // namespace cas_ValeursPlacesAssoupliesTest
