#include "model/eleves/AccesEleves.h"

#include "BaseElevesTest.h"

#include "database/BasesOuvertes.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/WinDivisionGEP.h"
#include "model/ressources/WinRelationRessourceEleve.h"

#include <gtest/gtest.h>

namespace cas_AccesElevesTest {

using namespace testeleves;

class AccesElevesTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallerServices();
        ReinitialiserServicesAccesEleves();
        ancien_ = NumeroBaseCourante();
        AffecterBaseCourante(1);
    }
    void TearDown() override {
        ReinitialiserServicesAccesEleves();
        AffecterBaseCourante(ancien_);
    }
    // The students a walk visits, as each is current.
    static std::vector<std::uint32_t> Visites(const std::function<bool(const TTraitementEleve&)>& parcours) {
        std::vector<std::uint32_t> numeros;
        parcours([&] { return AjouterEleveCourant(numeros); });
        return numeros;
    }
    static void RendreCourant(std::uint32_t eleve) { ElevesBaseCourante()->Handle()->XiLire(eleve); }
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

// ---- What other modules answer about a student ----

TEST_F(AccesElevesTest, DependenciesKeptByOtherModulesAreAskedThroughTheirServices) {
    const std::uint32_t e1 = b.Creer(QStringLiteral("A"), QStringLiteral("X"), 1);
    const std::uint32_t e2 = b.Creer(QStringLiteral("B"), QStringLiteral("Y"), 1);
    TServicesAccesEleves& s = ServicesAccesEleves();
    const auto seulE1 = [&](std::uint32_t eleve) { return eleve == e1; };
    const struct {
        std::uint16_t genre;
        std::function<void()> enregistrer;
    } cas[] = {
        {DependanceRelationMatiere,
         [&] {
             // Only a relation of the previous year: still a year kind in use.
             s.RelationsMatieres = [&](std::uint32_t eleve, int genre) {
                 return eleve == e1 && genre == GenreAnneePrecedente ? std::vector<std::uint32_t>{7}
                                                                     : std::vector<std::uint32_t>{};
             };
         }},
        {DependanceConvocation, [&] { s.AConvocation = seulE1; }},
        {DependanceIndisponibilite, [&] { s.AIndisponibiliteConseil = seulE1; }},
        {DependanceRencontre, [&] { s.ARencontre = seulE1; }},
        {DependanceResponsable, [&] { s.AResponsables = seulE1; }},
        {DependanceFamille, [&] { s.AFamille = seulE1; }},
        {DependanceSMS, [&] { s.ASMS = seulE1; }},
        {DependanceCourrier, [&] { s.ACourrier = seulE1; }},
    };
    std::uint16_t tous = 0;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.genre);
        RendreCourant(e1);
        EXPECT_EQ(DependancesEleveCourant(c.genre), 0u); // nobody answers yet
        c.enregistrer();
        EXPECT_EQ(DependancesEleveCourant(c.genre), c.genre);
        // Only the kinds asked are answered.
        EXPECT_EQ(DependancesEleveCourant(std::uint16_t(~c.genre)) & c.genre, 0u);
        RendreCourant(e2);
        EXPECT_EQ(DependancesEleveCourant(c.genre), 0u);
        tous |= c.genre;
    }
    RendreCourant(e1);
    EXPECT_EQ(DependancesEleveCourant(0xFFFF), tous);
    EXPECT_TRUE(EleveCourantConvoque());
    RendreCourant(e2);
    EXPECT_FALSE(EleveCourantConvoque());

    std::vector<std::uint32_t> relations{99};
    TEleve::RelationsMatieres(e1, GenreAnneePrecedente, relations);
    EXPECT_EQ(relations, std::vector<std::uint32_t>{7});
    TEleve::RelationsMatieres(e1, GenreAnneeCourante, relations);
    EXPECT_TRUE(relations.empty());
    relations = {99};
    TEleve::RelationsMatieres(e1, 2, relations); // not a year kind
    EXPECT_TRUE(relations.empty());
    relations = {99};
    TEleve::RelationsMatieres(999, GenreAnneePrecedente, relations);
    EXPECT_TRUE(relations.empty());
}

TEST_F(AccesElevesTest, WalksOfTheResponsibleGoThroughHisStudentsInTheOrderGiven) {
    const std::uint32_t e1 = b.Creer(QStringLiteral("A"), QStringLiteral("X"), 1);
    const std::uint32_t e2 = b.Creer(QStringLiteral("B"), QStringLiteral("Y"), 1);
    const std::uint32_t e3 = b.Creer(QStringLiteral("C"), QStringLiteral("Z"), 1);
    const auto deResponsable = [](std::uint32_t r) {
        return [r](const TTraitementEleve& t) { return ParcourirElevesDeResponsable(r, t); };
    };
    // Without the responsibles: nobody.
    EXPECT_TRUE(Visites(deResponsable(5)).empty());
    EXPECT_TRUE(Visites(ParcourirElevesDeResponsableCourant).empty());

    // First-responsible links, then second-responsible ones; a student that is gone is skipped.
    ServicesAccesEleves().ElevesDeResponsable = [&](std::uint32_t r) {
        return r == 5 ? std::vector<std::uint32_t>{e2, 999, e1} : std::vector<std::uint32_t>{};
    };
    ServicesAccesEleves().ResponsableCourant = [] { return 5u; };
    RendreCourant(e3);
    EXPECT_EQ(Visites(deResponsable(5)), (std::vector<std::uint32_t>{e2, e1}));
    EXPECT_EQ(Visites(ParcourirElevesDeResponsableCourant), (std::vector<std::uint32_t>{e2, e1}));
    EXPECT_TRUE(Visites(deResponsable(6)).empty());
    std::uint32_t vu = 0;
    EXPECT_TRUE(ParcourirElevesDeResponsable(5, [&] {
        vu = ElevesBaseCourante()->Handle()->XiNumeroCourant();
        return true;
    }));
    EXPECT_EQ(vu, e2);
    EXPECT_EQ(ElevesBaseCourante()->Handle()->XiNumeroCourant(), e3); // cursor restored
}

TEST_F(AccesElevesTest, WalksOfTheCurrentReferenceRecord) {
    const std::uint32_t pays = BaseEleves::NumeroDe(b.pays, QStringLiteral("PAYS 3"));
    const std::uint32_t mef = BaseEleves::NumeroDe(b.mefs, QStringLiteral("MEF 2"));
    const std::uint32_t e1 = b.Creer(QStringLiteral("A"), QStringLiteral("X"), 1, [&](TArticleEleve& a) {
        a.PaysNat = pays;
        a.Pays = pays;
        a.Annees[0].MEF = mef;
        a.Annees[1].MEF = mef;
    });
    const std::uint32_t e2 =
        b.Creer(QStringLiteral("B"), QStringLiteral("Y"), 1, [&](TArticleEleve& a) { a.PaysNat = pays; });
    b.Creer(QStringLiteral("C"), QStringLiteral("Z"), 1);
    b.pays.Handle()->XiLire(pays);
    b.mefs.Handle()->XiLire(mef);
    EXPECT_EQ(Visites(ParcourirElevesDePaysNatCourant), (std::vector<std::uint32_t>{e1, e2}));
    EXPECT_EQ(Visites(ParcourirElevesDePaysCourant), std::vector<std::uint32_t>{e1});
    EXPECT_EQ(NombreDElevesDeMEFCourant(0b11), 2u); // once per year kind
    EXPECT_EQ(NombreDElevesDeMEFCourant(0b10), 1u);
    // A table without a current record gives nobody, not the students who have none.
    TNetReferenceTest vide{b.base, QStringLiteral("PROVENANCE")};
    EXPECT_TRUE(Visites(ParcourirElevesDeProvenanceCourante).empty());
    EXPECT_EQ(ElevesBaseCourante()->Article(e2).Provenance, 0u);
}

TEST_F(AccesElevesTest, TeachersOfTheCurrentStudentFollowHisClassAndPartsWithinTheWeeks) {
    auto appartenances = TNetRelationRessourceEleve::CreerTable(b.base, VersionProgramme(), 1);
    auto cours = TNetCours::CreerTableCours(b.base, VersionProgramme(), 1);
    auto relations = TNetRelationCoursRessource::CreerTable(b.base, VersionProgramme(), 1);
    for (TNetXi* t : std::initializer_list<TNetXi*>{appartenances.get(), cours.get(), relations.get()})
        b.base.Enregistrer(*t);
    const auto semaines = [](int debut, int fin) {
        TDomaine d{};
        TDomaine::InclureIntervalle(d, debut, fin);
        return d;
    };
    const std::uint32_t eleve = b.Creer(QStringLiteral("A"), QStringLiteral("X"), 1);
    const std::uint32_t sansClasse = b.Creer(QStringLiteral("B"), QStringLiteral("Y"), 1);
    const auto appartenir = [&](TypeGenreRessource genre, std::uint32_t ressource) {
        TArticleRelationRessourceEleve a{};
        a.GenreRessource = genre;
        a.NumeroRessource = ressource;
        a.NumeroEleve = eleve;
        std::uint32_t n = 0;
        appartenances->CreerArticle(a, n);
    };
    appartenir(TypeGenreRessource::Classe, 1);
    appartenir(TypeGenreRessource::PartieDivision, 2);
    struct Ressource {
        TypeGenreRessource genre;
        std::uint32_t numero;
        int debut, fin;
    };
    const auto creerCours = [&](TypeParenteCours parente, std::initializer_list<Ressource> ressources) {
        TArticleCours c;
        cours->InitialiserArticleCours(c);
        c.Parente = parente;
        std::uint32_t n = 0;
        cours->CreerArticle(c, n);
        for (const Ressource& r : ressources) {
            TArticleRelationCoursRessource a;
            relations->InitialiserRelationCoursRessource(a);
            a.Cours = n;
            a.GenreRessource = r.genre;
            a.Composante = r.numero;
            a.DomaineRelation = semaines(r.debut, r.fin);
            std::uint32_t m = 0;
            relations->CreerArticle(a, m);
        }
    };
    using G = TypeGenreRessource;
    using P = TypeParenteCours;
    // The class for weeks 1-10: teacher 5 then, teacher 3 only later.
    creerCours(P::CoursSimple,
               {{G::Classe, 1, 1, 10}, {G::Professeur, 5, 1, 10}, {G::Professeur, 3, 20, 30}});
    // A parent course is left to its children.
    creerCours(P::CoursPere, {{G::Classe, 1, 1, 52}, {G::Professeur, 7, 1, 52}});
    // The class part, teacher 5 again.
    creerCours(P::CoursSimple,
               {{G::PartieDivision, 2, 1, 52}, {G::Professeur, 2, 1, 52}, {G::Professeur, 5, 1, 52}});
    // Another class.
    creerCours(P::CoursSimple, {{G::Classe, 9, 1, 52}, {G::Professeur, 8, 1, 52}});
    // The class late in the year.
    creerCours(P::CoursSimple, {{G::Classe, 1, 40, 45}, {G::Professeur, 6, 40, 45}});

    const auto professeurs = [&](std::uint32_t e, const TDomaine& domaine) {
        TypeTableauIndices p;
        p.Initialiser();
        p.AjouterIndice(99); // emptied first
        RendreCourant(e);
        ProfesseursDEleveCourant(p, domaine);
        return std::vector<std::uint32_t>(p.Elements.begin(), p.Elements.begin() + p.Nombre);
    };
    EXPECT_EQ(professeurs(eleve, semaines(1, 35)), (std::vector<std::uint32_t>{2, 5}));
    EXPECT_EQ(professeurs(eleve, semaines(1, 52)), (std::vector<std::uint32_t>{2, 5, 6}));
    EXPECT_EQ(professeurs(eleve, semaines(41, 41)), (std::vector<std::uint32_t>{2, 5, 6}));
    EXPECT_EQ(professeurs(eleve, semaines(11, 19)), (std::vector<std::uint32_t>{2, 5}));
    EXPECT_TRUE(professeurs(sansClasse, semaines(1, 52)).empty());
}

} // namespace cas_AccesElevesTest
