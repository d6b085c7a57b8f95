// Hindering and accomplice courses: the entries drawn from a violation's relations (slave, master, plain
// contributors), the enumeration of the sets to take off (the budget, the accomplice branch, the order by
// size then cost), the search's hook filled by the start-up, and the per-diagnostic variant (the course
// put back, the half-board courses).
#include "../model/BaseCoursRessourcesTest.h"

#include "engine/WinCoursComplices.h"
#include "engine/WinDefViolations.h"
#include "engine/WinGestionViolation.h"
#include "engine/WinRecherchePlace.h"
#include "engine/WinViolationPotentielle.h"
#include "model/cours/WinRelationCours.h"
#include "model/cours/WinViolation.h"
#include "model/ecole/InfosBase.h"

#include <gtest/gtest.h>

namespace cas_CoursComplicesTest {

using namespace testcoursressources;

std::vector<std::uint32_t> Liste(const EnsembleCardinal& e) {
    return e.VersTableau();
}

class CoursComplices : public EcoleCoursRessources {
protected:
    std::uint32_t ppj = 0;
    std::vector<TypeIdentiteViolation> listees; // what the scripted relaxed evaluation lists
    TypeDiagnostics diagnosticsPlace = 0;
    TServicesComplices programme; // the start-up's provider, put back after the scripted one

    void SetUp() override {
        EcoleCoursRessources::SetUp();
        TypeInfosBase& infos = InfosBaseDeSlot(0);
        ppj = infos.PlacesParJour;
        ASSERT_GE(ppj, 6u);
        ASSERT_GE(infos.JoursParSemaine, 3u);
        infos.DomainesFrequences[0] = MasqueDomaine;
        programme = ServicesComplices();
        ServicesComplices().ViolationsPotentiellesSurPlace =
            [this](std::uint32_t, const TDomaine&, std::uint8_t, std::uint32_t,
                   const std::function<void(const TViolationPotentielle&)>& Visiter) {
                for (const TypeIdentiteViolation& i : listees)
                    Visiter(*CreerViolationPotentielle(i));
                return diagnosticsPlace;
            };
    }
    void TearDown() override {
        ServicesComplices() = programme;
        EcoleCoursRessources::TearDown();
    }
    std::uint32_t Placer(std::uint32_t place, std::uint32_t duree = 2,
                         const TDomaine& semaines = MasqueDomaine) {
        const std::uint32_t k = CreerCours();
        TArticleCours c = Cours().Article(k);
        c.Place = place;
        c.Duree = duree;
        c.Etat = TypeEtatCours::Pose;
        c.DomaineCours = semaines;
        c.Periode = TypePeriodeCours::SemaineAB;
        EXPECT_EQ(Cours().ModifierArticle(k, c), nullptr);
        Lier(k, Prof, martin, semaines);
        return k;
    }
    std::uint32_t AValider() {
        const std::uint32_t k = CreerCours();
        TArticleCours c = Cours().Article(k);
        c.Periode = TypePeriodeCours::SemaineAB;
        EXPECT_EQ(Cours().ModifierArticle(k, c), nullptr);
        Lier(k, Prof, martin);
        return k;
    }
    // Too many hours for martin on day 1.
    TypeIdentiteViolation Identite(int diagnostic = DiagMaximumHoraireRessourceJourneeAB) const {
        TypeIdentiteViolation i{};
        i.GenreRessource = std::uint32_t(Prof);
        i.Ressource = martin;
        i.PremierJour = 1;
        i.DernierJour = 1;
        i.Portee = 4;
        i.Diagnostic = std::uint32_t(diagnostic);
        i.Domaine = MasqueDomaine;
        i.PlaceLimite = 0xFFFFFFFFu;
        i.PremierePlace = ppj;
        i.NbPlaces = ppj;
        return i;
    }
};

// A relation of a hand-made violation.
struct Relation {
    std::uint32_t cours, pere, esclave, pereEsclave;
    TDomaine contrib, siAbsent;
};

TEST_F(CoursComplices, LesRelationsDUneViolationDonnentGenantsEtComplices) {
    const std::uint32_t C = 100, M = 200, S = 300, X = 400, Y = 500, Z = 600, F = 700;
    const TDomaine semaines = Semaines(1, 20);
    const struct {
        const char* nom;
        std::uint32_t cours; // the course looked for
        std::vector<Relation> relations;
        std::vector<std::uint32_t> genants, complices;
    } cas[] = {
        {"the course is the slave of M: M hinders", C, {{M, M, C, C, Semaines(1, 5), {}}}, {M}, {}},
        {"the course has the slave S: S hinders",
         C,
         {{C, C, S, S, Semaines(1, 5), {}}, {X, X, 0, 0, Semaines(1, 5), {}}},
         {S},
         {}},
        {"plain contributors: without X it goes, without Y it stays, Z is on other weeks",
         C,
         {{C, C, 0, 0, Semaines(3, 10), {}},
          {X, X, 0, 0, Semaines(5, 8), {}},
          {Y, Y, 0, 0, Semaines(1, 3), Semaines(2, 3)},
          {Z, Z, 0, 0, Semaines(11, 30), {}}},
         {X},
         {X, Y}},
        {"accomplices only",
         C,
         {{C, C, 0, 0, Semaines(1, 10), {}}, {Y, Y, 0, 0, Semaines(1, 10), Semaines(1, 4)}},
         {},
         {Y}},
        {"a parent course: its own sessions are not in its way",
         C,
         {{F, C, 0, 0, Semaines(1, 10), {}},
          {F + 1, C, 0, 0, Semaines(1, 10), {}},
          {X, X, 0, 0, Semaines(1, 10), {}}},
         {X},
         {}},
        {"the course is not among the relations: nothing meets its weeks",
         C,
         {{X, X, 0, 0, Semaines(1, 10), {}}},
         {},
         {}},
    };
    for (const auto& c : cas) {
        TGestionViolationsTmp gestion;
        TArticleViolation v{};
        v.Cle.Diagnostic = DiagMaximumHoraireRessourceJourneeAB;
        std::uint32_t nv = 0;
        ASSERT_TRUE(gestion.CreerViolation(v, nv));
        for (const Relation& r : c.relations) {
            TArticleRelationViolationCours a{};
            a.NumeroCours = r.cours;
            a.NumeroViolation = nv;
            a.NumeroCoursPere = r.pere;
            a.NumeroCompliceEsclave = r.esclave;
            a.NumeroPereCompliceEsclave = r.pereEsclave;
            a.domcontrib = r.contrib;
            a.DomaineSiAbsent = r.siAbsent;
            std::uint32_t n = 0;
            ASSERT_TRUE(gestion.CreerRelation(a, n)) << c.nom;
        }
        TCoursComplices complices;
        complices.AjouterViolation(gestion, nv, c.cours, semaines);
        ASSERT_EQ(complices.Violations.size(), 1u) << c.nom;
        EXPECT_EQ(Liste(complices.Violations[0].Genants), c.genants) << c.nom;
        EXPECT_EQ(Liste(complices.Violations[0].Complices), c.complices) << c.nom;
        // The same two sets again make no second entry.
        complices.AjouterViolation(gestion, nv, c.cours, semaines);
        EXPECT_EQ(complices.Violations.size(), 1u) << c.nom;
    }
}

TEST_F(CoursComplices, LesEnsemblesRespectentLeMaximumEtVontDuMoinsCherAuPlusCher) {
    // Costs: Duree x relations. long: 4 x 1; court1, court2: 1 x 1; double: 2 x 2 (4, like long).
    const std::uint32_t longC = Placer(ppj, 4), court1 = Placer(2 * ppj, 1), court2 = Placer(2 * ppj + 2, 1);
    const std::uint32_t doubleC = Placer(3 * ppj, 2);
    Lier(doubleC, Sal, salle);
    EXPECT_EQ(CoutCoursGenant(longC), 4);
    EXPECT_EQ(CoutCoursGenant(doubleC), 4);
    EXPECT_EQ(CoutCoursGenant(court1), 1);
    EXPECT_EQ(CoutCoursGenant(999999), 0);

    const auto entree = [](std::vector<std::uint32_t> genants, std::vector<std::uint32_t> complices) {
        TypeComplicesDeViolation e;
        e.Genants.AjouterValeurs(genants);
        e.Complices.AjouterValeurs(complices);
        return e;
    };
    using Sets = std::vector<std::vector<std::uint32_t>>;
    const struct {
        const char* nom;
        std::vector<TypeComplicesDeViolation> entrees;
        int maximum;
        Sets attendus;
    } cas[] = {
        {"no entry", {}, 3, {}},
        {"one entry of three hindering courses",
         {entree({court1, court2, longC}, {})},
         3,
         {{court1}, {court2}, {longC}}},
        {"two entries without a common course, one course allowed",
         {entree({court1}, {}), entree({court2}, {})},
         1,
         {}},
        {"two entries, two courses allowed",
         {entree({court1}, {}), entree({court2}, {})},
         2,
         {{court1, court2}}},
        {"the accomplices together when the budget holds them",
         {entree({longC}, {court1, court2})},
         2,
         {{longC}, {court1, court2}}},
        {"the accomplices left out when it does not", {entree({longC}, {court1, court2})}, 1, {{longC}}},
        {"one long course before two short ones; equal sizes by the largest cost, then the total",
         {entree({longC, court1}, {}), entree({court1, court2, doubleC}, {})},
         2,
         {{court1}, {court1, court2}, {court1, longC}, {court2, longC}, {court1, doubleC}, {doubleC, longC}}},
    };
    for (const auto& c : cas) {
        TCoursComplices complices;
        complices.Violations = c.entrees;
        const int n = complices.EnumererEnsemblesGenants(c.maximum);
        Sets obtenus;
        for (int i = 0; i < n; ++i) {
            EnsembleCardinal e;
            complices.Ensemble(i, e);
            obtenus.push_back(Liste(e));
        }
        for (auto& s : const_cast<Sets&>(c.attendus))
            std::sort(s.begin(), s.end());
        EXPECT_EQ(obtenus, c.attendus) << c.nom;
        EXPECT_EQ(complices.NombreEnsembles(), n) << c.nom;
    }
}

TEST_F(CoursComplices, LesContributeursPlacesSontTrouvesALaPlace) {
    // The course would go on day 1 of martin, where one or two other courses of his already are.
    const std::uint32_t k1 = Placer(ppj);
    const std::uint32_t cours = AValider();
    listees = {Identite()};
    TCoursComplices complices;
    ASSERT_TRUE(complices.CalculerComplices(cours, MasqueDomaine, ppj + 3, 2, false));
    ASSERT_EQ(complices.Violations.size(), 1u);
    EXPECT_EQ(Liste(complices.Violations[0].Genants), std::vector<std::uint32_t>{k1})
        << "two units: k1 alone hinders";
    EXPECT_EQ(complices.EnumererEnsemblesGenants(1), 1);

    const std::uint32_t k2 = Placer(ppj + 5);
    ASSERT_TRUE(complices.CalculerComplices(cours, MasqueDomaine, ppj + 3, 2, false));
    ASSERT_EQ(complices.Violations.size(), 1u);
    EXPECT_TRUE(complices.Violations[0].Genants.Nombre() == 0);
    EXPECT_EQ(Liste(complices.Violations[0].Complices), (std::vector<std::uint32_t>{k1, k2}))
        << "three units: both must go";
    EXPECT_EQ(complices.EnumererEnsemblesGenants(1), 0);
    EXPECT_EQ(complices.EnumererEnsemblesGenants(2), 1);

    // A place outside the violation's day, or nothing listed, finds nothing; nothing is left in the base.
    EXPECT_FALSE(complices.CalculerComplices(cours, MasqueDomaine, 2 * ppj, 2, false));
    EXPECT_TRUE(complices.Violations.empty());
    listees.clear();
    EXPECT_FALSE(complices.CalculerComplices(cours, MasqueDomaine, ppj + 3, 2, false));
    EXPECT_EQ(TableViolation(Base())->Nombre(), 0u);
    EXPECT_EQ(TableRelationViolationCours(Base())->Nombre(), 0u);
}

TEST_F(CoursComplices, LaRechercheRecoitLesEnsemblesDansSonBudget) {
    const auto& hook = ServicesRecherchePlace().EnsemblesComplices;
    ASSERT_TRUE(hook) << "the start-up fills the search's hook";
    const std::uint32_t k1 = Placer(ppj);
    const std::uint32_t k2 = Placer(ppj + 5);
    const std::uint32_t cours = AValider();
    listees = {Identite()};
    std::vector<std::vector<std::uint32_t>> ensembles{{1}};
    const struct {
        std::int32_t budget;
        std::vector<std::vector<std::uint32_t>> attendus;
    } cas[] = {{0, {}}, {1, {}}, {2, {{k1, k2}}}, {5, {{k1, k2}}}};
    for (const auto& c : cas) {
        hook(cours, MasqueDomaine, 2, ppj + 3, c.budget, ensembles);
        EXPECT_EQ(ensembles, c.attendus) << c.budget;
    }
    // A rule no relaxation covers is left out of the search's sets, not of the plain computation.
    listees = {Identite(DiagOccupe)};
    hook(cours, MasqueDomaine, 2, ppj + 3, 5, ensembles);
    EXPECT_TRUE(ensembles.empty());
    TCoursComplices complices;
    EXPECT_FALSE(complices.CalculerComplices(cours, MasqueDomaine, ppj + 3, 2, true));
    ASSERT_TRUE(complices.CalculerComplices(cours, MasqueDomaine, ppj + 3, 2, false));
    EXPECT_EQ(Liste(complices.Violations[0].Complices), (std::vector<std::uint32_t>{k1, k2}));
}

TEST_F(CoursComplices, LesGenantsParDiagnosticLaissentLeCoursEnPlace) {
    const std::uint32_t k1 = Placer(ppj);
    const std::uint32_t cours = Placer(ppj + 3);
    listees = {Identite()};
    std::array<EnsembleCardinal, NombreTypesDiagnostic> genants;
    const TypeDiagnostics maximum = TypeDiagnostics(1) << DiagMaximumHoraireRessourceJourneeAB;
    ASSERT_TRUE(TCoursComplices::GenantsParDiagnostic(cours, MasqueDomaine, maximum, ppj + 3, 2, genants));
    EXPECT_EQ(Liste(genants[DiagMaximumHoraireRessourceJourneeAB]), std::vector<std::uint32_t>{k1});
    EXPECT_EQ(Cours().Article(cours).Etat, TypeEtatCours::Pose)
        << "taken off only inside a cancelled transaction";
    EXPECT_EQ(Cours().Article(cours).Place, ppj + 3);
    // A kind not asked for gives nothing.
    EXPECT_FALSE(TCoursComplices::GenantsParDiagnostic(cours, MasqueDomaine, TypeDiagnostics(1) << 5, ppj + 3,
                                                       2, genants));

    // Half-board: with the place over its maxima (and a service possible), the courses of martin's resources
    // in the service's places on that day.
    TypeInfosBase& infos = InfosBaseDeSlot(0);
    infos.DemiPension.Active = 1;
    infos.DemiPension.Services[0].Actif = 1;
    infos.DemiPension.Services[0].Debut = 4;
    infos.DemiPension.Services[0].Fin = 6;
    const std::uint32_t midi = Placer(ppj + 5, 1);
    const std::uint32_t autreJour = Placer(2 * ppj + 4, 1);
    listees.clear();
    const TypeDiagnostics dp = TypeDiagnostics(1) << DiagDemiPensionMaximaDepasses;
    const TypeDiagnostics service = TypeDiagnostics(1) << DiagDemiPensionPasDeService;
    const struct {
        TypeDiagnostics place;
        std::vector<std::uint32_t> attendus;
    } cas[] = {{dp, {midi}}, {dp | service, {}}, {0, {}}};
    for (const auto& c : cas) {
        diagnosticsPlace = c.place;
        TCoursComplices::GenantsParDiagnostic(cours, MasqueDomaine, dp, ppj + 1, 2, genants);
        std::vector<std::uint32_t> attendus = c.attendus;
        std::sort(attendus.begin(), attendus.end());
        EXPECT_EQ(Liste(genants[DiagDemiPensionMaximaDepasses]), attendus) << c.place;
    }
    EXPECT_NE(autreJour, 0u);
}

} // namespace cas_CoursComplicesTest
