// The overlap analyser, the course occupation mask, the resource substitution read as a hypothesis and
// the resources waiting for an update, on small hand-built schools: a few placed courses sharing
// teachers, classes, class parts, a group and rooms, with every reason of a conflict.
#include "app/Demarrage.h"
#include "model/calendrier/DomainesCalendriers.h"
#include "model/calendrier/WinAlternance.h"
#include "model/cours/AnalyseurChevauchements.h"
#include "model/cours/MasqueCours.h"
#include "model/cours/RessourcesAMettreAJour.h"
#include "model/cours/SubstitutionRessource.h"
#include "model/cours/WinRelationCours.h"
#include "model/ressources/WinSalle.h"
#include "model/semaines/SemainesPlaces.h"

#include "BaseCoursRessourcesTest.h"

#include <algorithm>
#include <vector>

namespace cas_AnalyseurChevauchementsTest {

using namespace testcoursressources;


TDomaine SemainesParite(int reste) {
    TDomaine d{};
    for (int s = 1; s <= 52; ++s)
        if (s % 2 == reste) TDomaine::Inclure(d, s);
    return d;
}

class Chevauchements : public EcoleCoursRessources {
protected:
    void SetUp() override {
        EcoleCoursRessources::SetUp();
        TypeInfosBase& infos = InfosBaseDeSlot(0);
        // Five days of ten places; weeks A the odd weeks, weeks B the even ones.
        infos.JoursParSemaine = 5;
        infos.PlacesParJour = 10;
        infos.PlacesParSemaine = 50;
        infos.DomainesFrequences = {MasqueDomaine, SemainesParite(1), SemainesParite(0)};
        ServicesAnalyseurSuperposition() = {};
    }
    void TearDown() override {
        ServicesAnalyseurSuperposition() = {};
        EcoleCoursRessources::TearDown();
    }

    // A course at a place (relative for a child), placed on its weeks unless NONPLACE.
    std::uint32_t Creer(std::uint32_t place, std::uint32_t duree, const TDomaine& semaines = MasqueDomaine,
                        TypeEtatCours etat = TypeEtatCours::Pose,
                        TypeStatutCours statut = TypeStatutCours::EnseignementNormal,
                        TypeParenteCours parente = TypeParenteCours::CoursSimple,
                        TypePeriodeCours periode = TypePeriodeCours::SemaineAB) {
        TArticleCours a;
        Cours().InitialiserArticleCours(a);
        a.Place = place;
        a.Duree = duree;
        a.Etat = etat;
        a.StatutCours = statut;
        a.Parente = parente;
        a.Periode = periode;
        a.DomainePotentiel = semaines;
        a.DomaineCours = EtatCoursPlace(etat) ? semaines : TDomaine{};
        std::uint32_t n = 0;
        EXPECT_FALSE(Cours().CreerArticle(a, n));
        return n;
    }
    std::uint32_t CreerSalle(const QString& nom, std::uint32_t occurrences) {
        TOrdreCreerSalle creation(*TableSalle(Base()), nom, ModeFaire);
        EXPECT_EQ(creation.Executer(), nullptr);
        const std::uint32_t n = creation.GetArticleCree();
        TArticleSalle s = TableSalle(Base())->Article(n);
        s.NombreDOccurences = occurrences;
        EXPECT_FALSE(TableSalle(Base())->ModifierArticle(n, s));
        return n;
    }
    // Off the grid, so that the next case does not meet it.
    void Deposer(std::uint32_t c) {
        TArticleCours k = Cours().Article(c);
        k.Etat = TypeEtatCours::APoser;
        k.Place = NONPLACE(0);
        k.DomaineCours = TDomaine{};
        ASSERT_FALSE(Cours().ModifierArticle(c, k));
    }
    static TPlaceEtDuree Ou(std::uint32_t place, std::int32_t duree, const TDomaine& semaines = MasqueDomaine,
                            TypePeriodeCours periode = TypePeriodeCours::SemaineAB) {
        TPlaceEtDuree e;
        InitialiserPlaceEtDuree(place, duree, periode, semaines, e);
        return e;
    }
    static std::vector<std::uint32_t> Liste(const TAnalyseurSuperposition& a) {
        std::vector<std::uint32_t> l;
        a.ListerCoursEnConflit(l);
        return l;
    }
};

// ---- Overlap analyser ----

TEST_F(Chevauchements, UnProfesseurPartageSelonSemainesPlaceEtatEtStatut) {
    struct Cas {
        const char* nom;
        TDomaine semainesAutre;
        std::uint32_t placeAutre;
        TypeEtatCours etat;
        TypeStatutCours statut;
        std::uint16_t attendu;
    };
    const Cas cas[] = {
        {"semaines disjointes", Semaines(11, 20), 12, TypeEtatCours::Pose, TypeStatutCours::EnseignementNormal, 0},
        {"une semaine commune", Semaines(10, 20), 12, TypeEtatCours::Pose, TypeStatutCours::EnseignementNormal,
         RaisonConflit | RaisonCoursOrdinairePlace},
        {"imposé", Semaines(10, 20), 13, TypeEtatCours::Impose, TypeStatutCours::EnseignementNormal,
         RaisonConflit | RaisonCoursOrdinairePlace | RaisonCoursImpose},
        {"remplacement", Semaines(1, 52), 11, TypeEtatCours::Pose, TypeStatutCours::EnseignementRemplacement,
         RaisonConflit | RaisonCoursSpecial},
        {"pas placé", Semaines(1, 52), 12, TypeEtatCours::APoser, TypeStatutCours::EnseignementNormal, 0},
        {"places voisines", Semaines(1, 52), 14, TypeEtatCours::Pose, TypeStatutCours::EnseignementNormal, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::uint32_t analyse = Creer(NONPLACE(0), 2, Semaines(1, 10), TypeEtatCours::APoser);
        Lier(analyse, Prof, martin);
        const std::uint32_t autre = Creer(c.placeAutre, 2, c.semainesAutre, c.etat, c.statut);
        Lier(autre, Prof, martin);
        TAnalyseurSuperposition a(0);
        EXPECT_EQ(a.Analyser(analyse, Ou(12, 2, Semaines(1, 10)), 0), c.attendu);
        EXPECT_EQ(Liste(a), c.attendu != 0 ? std::vector<std::uint32_t>{autre} : std::vector<std::uint32_t>{});
        a.CoursIgnore = autre;
        EXPECT_EQ(a.Analyser(analyse, Ou(12, 2, Semaines(1, 10)), 0), 0);
        Deposer(autre);
    }
}

TEST_F(Chevauchements, HorsGrilleOuSurDeuxJoursArreteSiLeMasqueLeDemande) {
    const std::uint32_t analyse = Creer(NONPLACE(0), 2, MasqueDomaine, TypeEtatCours::APoser);
    Lier(analyse, Prof, martin);
    const std::uint32_t autre = Creer(9, 2);
    Lier(autre, Prof, martin);
    TAnalyseurSuperposition a(0);
    // Place 9 is the last place of the first day.
    EXPECT_EQ(a.Analyser(analyse, Ou(9, 2), RaisonHorsGrille), RaisonHorsGrille);
    EXPECT_TRUE(a.CoursEnConflit().empty());
    EXPECT_EQ(a.Analyser(analyse, Ou(9, 2), 0), RaisonHorsGrille | RaisonConflit | RaisonCoursOrdinairePlace);
    EXPECT_EQ(a.Analyser(analyse, Ou(49, 2), RaisonHorsGrille), RaisonHorsGrille);
    EXPECT_EQ(a.Analyser(analyse, Ou(7, 2), 0), 0);
    EXPECT_TRUE(a.EstEnConflit(analyse, Ou(10, 1), RaisonConflit));
}

TEST_F(Chevauchements, LesRessourcesLieesPartagentLOccupation) {
    // The group holds class B and part A1.
    struct Paire {
        const char* nom;
        TypeGenreRessource ga;
        std::uint32_t a;
        TypeGenreRessource gb;
        std::uint32_t b;
        bool conflit;
    };
    const Paire paires[] = {
        {"classe et sa partie", Cla, classeA, Par, partieA2, true},
        {"partie et sa classe", Par, partieA1, Cla, classeA, true},
        {"deux parties d'une classe", Par, partieA1, Par, partieA2, false},
        {"partie et groupe qui la tient", Par, partieA1, Grp, groupe, true},
        {"classe et groupe d'une de ses parties", Cla, classeA, Grp, groupe, true},
        {"groupe et classe qu'il tient", Grp, groupe, Cla, classeB, true},
        {"autre partie et groupe", Par, partieA2, Grp, groupe, false},
        {"deux classes", Cla, classeA, Cla, classeB, false},
        {"deux professeurs", Prof, martin, Prof, durand, false},
    };
    for (const Paire& p : paires) {
        SCOPED_TRACE(p.nom);
        const std::uint32_t analyse = Creer(NONPLACE(0), 2, MasqueDomaine, TypeEtatCours::APoser);
        Lier(analyse, p.ga, p.a);
        const std::uint32_t autre = Creer(20, 2);
        Lier(autre, p.gb, p.b);
        TAnalyseurSuperposition a(0);
        EXPECT_EQ(a.Analyser(analyse, Ou(21, 2), 0) != 0, p.conflit);
        Deposer(autre);
    }
}

TEST_F(Chevauchements, UnGroupeDeSallesDeuxOccurrencesCompteSesCours) {
    const std::uint32_t labos = CreerSalle(QStringLiteral("LABOS"), 2);
    const auto coursDansLabos = [&](std::uint32_t place, TypeEtatCours etat) {
        const std::uint32_t c = Creer(place, 2, MasqueDomaine, etat);
        Lier(c, Sal, labos);
        return c;
    };
    const std::uint32_t analyse = Creer(NONPLACE(0), 2, MasqueDomaine, TypeEtatCours::APoser);
    Lier(analyse, Sal, labos);
    const std::uint32_t x = coursDansLabos(30, TypeEtatCours::Pose);
    TAnalyseurSuperposition a(0);
    // Two courses for two occurrences: no conflict.
    EXPECT_EQ(a.Analyser(analyse, Ou(30, 2), RaisonConflit), 0);
    EXPECT_TRUE(a.CoursEnConflit().empty());
    ASSERT_EQ(a.OccupationsSalles().count(labos), 1u);
    EXPECT_EQ(a.OccupationsSalles().at(labos).Occupations.size(), 2u);

    // A third one: the course that no longer fits leaves, reported as ordinary and placed.
    const std::uint32_t y = coursDansLabos(31, TypeEtatCours::Pose);
    EXPECT_EQ(a.Analyser(analyse, Ou(30, 2), RaisonCoursImpose), RaisonConflit | RaisonCoursOrdinairePlace);
    EXPECT_EQ(Liste(a), std::vector<std::uint32_t>{y});
    // Elsewhere in the day only one of them is there.
    EXPECT_EQ(a.Analyser(analyse, Ou(32, 1), RaisonCoursImpose), 0);
    EXPECT_EQ(a.PlacesLibresSalle(x, labos, false, MasqueDomaine), 1);

    // Both imposed: neither can leave for a mask that keeps imposed courses: the room is saturated.
    for (std::uint32_t c : {x, y}) {
        TArticleCours k = Cours().Article(c);
        k.Etat = TypeEtatCours::Impose;
        ASSERT_FALSE(Cours().ModifierArticle(c, k));
    }
    const std::uint16_t r = a.Analyser(analyse, Ou(30, 2), RaisonCoursImpose);
    EXPECT_EQ(r & RaisonSaturationSalles, RaisonSaturationSalles);
    EXPECT_TRUE(a.CoursEnConflit().empty());
    const std::uint32_t z = Creer(30, 2, MasqueDomaine, TypeEtatCours::Pose);
    Lier(z, Sal, labos);
    EXPECT_EQ(a.PlacesLibresSalle(z, labos, false, MasqueDomaine), 0);
}

TEST_F(Chevauchements, UneSalleDuGroupeOccupeUneOccurrenceDuGroupe) {
    const std::uint32_t labos = CreerSalle(QStringLiteral("LABOS"), 2);
    const std::uint32_t l1 = CreerSalle(QStringLiteral("L1"), 1);
    const std::uint32_t l2 = CreerSalle(QStringLiteral("L2"), 1);
    for (std::uint32_t membre : {l1, l2}) {
        TArticleRelationSalles r{0, labos, membre, 1};
        std::uint32_t n = 0;
        ASSERT_FALSE(TableRelationSalles(Base())->CreerArticle(r, n));
    }
    const std::uint32_t dansL1 = Creer(30, 2);
    Lier(dansL1, Sal, l1);
    const std::uint32_t dansL2 = Creer(30, 2);
    Lier(dansL2, Sal, l2);
    const std::uint32_t analyse = Creer(NONPLACE(0), 2, MasqueDomaine, TypeEtatCours::APoser);
    Lier(analyse, Sal, labos);
    TAnalyseurSuperposition a(0);
    // The two rooms take both occurrences of their group: one of the courses must leave.
    EXPECT_EQ(a.Analyser(analyse, Ou(30, 2), RaisonCoursImpose), RaisonConflit | RaisonCoursOrdinairePlace);
    EXPECT_EQ(Liste(a), std::vector<std::uint32_t>{dansL2});
    // A course in room L1 itself runs into the course there.
    const std::uint32_t enL1 = Creer(NONPLACE(0), 2, MasqueDomaine, TypeEtatCours::APoser);
    Lier(enL1, Sal, l1);
    EXPECT_EQ(a.Analyser(enL1, Ou(30, 2), 0), RaisonConflit | RaisonCoursOrdinairePlace);
    EXPECT_EQ(Liste(a), std::vector<std::uint32_t>{dansL1});
    EXPECT_EQ(a.PlacesLibresSalle(dansL1, labos, false, MasqueDomaine), 1);
    // A single room answers for the groups above it.
    EXPECT_EQ(a.PlacesLibresSalle(dansL1, l1, false, MasqueDomaine), 1);
    Lier(Creer(31, 1), Sal, labos);
    EXPECT_EQ(a.PlacesLibresSalle(dansL1, l1, false, MasqueDomaine), 0);
    EXPECT_EQ(a.PlacesLibresSalle(dansL1, l1, false, Semaines(1, 1)), 0);
}

TEST_F(Chevauchements, UnCoursFilsAnalyseCommeSonPereNeSignaleJamaisSesFreres) {
    const std::uint32_t pere = Creer(10, 4, MasqueDomaine, TypeEtatCours::Pose, TypeStatutCours::EnseignementNormal,
                                     TypeParenteCours::CoursPere);
    const std::uint32_t f1 = Creer(0, 2, MasqueDomaine, TypeEtatCours::Pose, TypeStatutCours::EnseignementNormal,
                                   TypeParenteCours::CoursFils);
    const std::uint32_t f2 = Creer(2, 2, MasqueDomaine, TypeEtatCours::Pose, TypeStatutCours::EnseignementNormal,
                                   TypeParenteCours::CoursFils);
    ASSERT_TRUE(CreerRelationCours(pere, f1));
    ASSERT_TRUE(CreerRelationCours(pere, f2));
    Lier(f1, Prof, martin);
    Lier(f2, Prof, durand);
    Lier(f2, Par, partieA1);
    // Another course of durand where the second child would go, and one of class A over the first.
    const std::uint32_t autre = Creer(22, 2);
    Lier(autre, Prof, durand);
    const std::uint32_t classe = Creer(20, 1);
    Lier(classe, Cla, classeA);

    TAnalyseurSuperposition entier(1);
    EXPECT_EQ(entier.Analyser(f1, Ou(20, 2), 0), RaisonConflit | RaisonCoursOrdinairePlace);
    EXPECT_EQ(Liste(entier), std::vector<std::uint32_t>{autre});
    // The sibling holds the teacher and the part where it stands now: never reported.
    EXPECT_EQ(entier.Analyser(f1, Ou(10, 2), 0), 0);

    TAnalyseurSuperposition seul(0);
    EXPECT_EQ(seul.Analyser(f1, Ou(20, 2), 0), 0);
    // Alone, the second child meets the teacher's other course where it would go.
    EXPECT_EQ(seul.Analyser(f2, Ou(22, 2), 0), RaisonConflit | RaisonCoursOrdinairePlace);
    EXPECT_EQ(Liste(seul), (std::vector<std::uint32_t>{autre}));

    // A child of the reference course in the way is told apart.
    const std::uint32_t c = Creer(NONPLACE(0), 2, MasqueDomaine, TypeEtatCours::APoser);
    Lier(c, Prof, martin);
    TAnalyseurSuperposition reference(0);
    reference.CoursReference = pere;
    EXPECT_EQ(reference.Analyser(c, Ou(10, 2), 0),
              RaisonConflit | RaisonCoursOrdinairePlace | RaisonCoursFilsReference);
    EXPECT_EQ(Liste(reference), std::vector<std::uint32_t>{f1});
    // A child of an A/B parent in the way on a week whose partner week it keeps.
    for (int w = 1; w <= 52; ++w)
        DomainesDerives().Paires.SemaineAssociee[std::size_t(w)] = std::uint32_t(w % 2 == 1 ? w + 1 : w - 1);
    EXPECT_EQ(seul.Analyser(c, Ou(10, 2, Semaines(2, 2)), 0),
              RaisonConflit | RaisonCoursOrdinairePlace | RaisonCoursFilsLie);
    EXPECT_EQ(seul.Analyser(c, Ou(10, 2, MasqueDomaine), 0), RaisonConflit | RaisonCoursOrdinairePlace);
    ReinitialiserDomainesDerives();
    EXPECT_EQ(seul.Analyser(c, Ou(10, 2, Semaines(2, 2)), 0), RaisonConflit | RaisonCoursOrdinairePlace);
}

TEST_F(Chevauchements, UnCoursSpecialSurUnCoursAnnuleNeLeGenePas) {
    const std::uint32_t ordinaire = Creer(12, 2);
    Lier(ordinaire, Prof, martin);
    const std::uint32_t remplacement = Creer(NONPLACE(0), 2, Semaines(1, 20), TypeEtatCours::APoser,
                                             TypeStatutCours::EnseignementRemplacement);
    Lier(remplacement, Prof, martin, Semaines(1, 20));
    ServicesAnalyseurSuperposition().DomaineModifieDeCours = [&](std::uint32_t c) {
        return c == ordinaire ? Semaines(1, 10) : TDomaine{};
    };
    TAnalyseurSuperposition a(0);
    EXPECT_EQ(a.Analyser(remplacement, Ou(12, 2, Semaines(1, 10)), 0), 0);
    ASSERT_EQ(a.SemainesModifiees().count(ordinaire), 1u);
    EXPECT_EQ(a.SemainesModifiees().at(ordinaire), Semaines(1, 10));
    // On weeks the ordinary course still takes, it is in the way.
    EXPECT_EQ(a.Analyser(remplacement, Ou(12, 2, Semaines(1, 20)), 0), RaisonConflit | RaisonCoursOrdinairePlace);
    EXPECT_EQ(Liste(a), std::vector<std::uint32_t>{ordinaire});
    // The substitute of the ordinary course is not told about the weeks it replaces.
    ServicesAnalyseurSuperposition().ExisteRelationCoursSubstitut = [&](std::uint32_t c, std::uint32_t s) {
        return c == ordinaire && s == remplacement;
    };
    a.Analyser(remplacement, Ou(12, 2, Semaines(1, 10)), 0);
    EXPECT_TRUE(a.SemainesModifiees().empty());
}

TEST_F(Chevauchements, UneSemaineClotureeOuUnCoursAlterneDonneSesRaisons) {
    const std::uint32_t autre = Creer(12, 2, MasqueDomaine, TypeEtatCours::Pose);
    Lier(autre, Prof, martin);
    const std::uint32_t analyse = Creer(NONPLACE(0), 2, MasqueDomaine, TypeEtatCours::APoser);
    Lier(analyse, Prof, martin);
    DomainesDerives().DomainesClotures[0] = Semaines(5, 6);
    TAnalyseurSuperposition a(0);
    EXPECT_EQ(a.Analyser(analyse, Ou(12, 2, Semaines(1, 10)), 0),
              RaisonConflit | RaisonCoursOrdinairePlace | RaisonSemainesCloturees);
    // A course not splittable lies on closed weeks even when the conflict weeks do not.
    EXPECT_EQ(a.Analyser(analyse, Ou(12, 2, Semaines(20, 30)), 0),
              RaisonConflit | RaisonCoursOrdinairePlace | RaisonSemainesCloturees);
    TArticleCours k = Cours().Article(autre);
    k.Fractionnable = true;
    ASSERT_FALSE(Cours().ModifierArticle(autre, k));
    EXPECT_EQ(a.Analyser(analyse, Ou(12, 2, Semaines(20, 30)), 0), RaisonConflit | RaisonCoursOrdinairePlace);
    ReinitialiserDomainesDerives();
    // A location on weeks A only meets a course of weeks B nowhere.
    k.Periode = TypePeriodeCours::SemaineB;
    ASSERT_FALSE(Cours().ModifierArticle(autre, k));
    EXPECT_EQ(a.Analyser(analyse, Ou(12, 2, MasqueDomaine, TypePeriodeCours::SemaineA), 0), 0);
    EXPECT_NE(a.Analyser(analyse, Ou(12, 2, MasqueDomaine, TypePeriodeCours::SemaineB), 0), 0);
}

TEST_F(Chevauchements, UneSubstitutionEstLueCommeElleFeraitLesCours) {
    const std::uint32_t b13 = CreerSalle(QStringLiteral("B13"), 1);
    const std::uint32_t occupant = Creer(12, 2);
    Lier(occupant, Sal, salle);
    const std::uint32_t analyse = Creer(NONPLACE(0), 2, MasqueDomaine, TypeEtatCours::APoser);
    const std::uint32_t relation = Lier(analyse, Sal, b13);
    TAnalyseurSuperposition a(0);
    EXPECT_EQ(a.Analyser(analyse, Ou(12, 2), 0), 0);

    TSubstitutionRessources s(0, Semaines(1, 10));
    s.AjouterSubstitution(relation, Semaines(5, 20), salle);
    a.Substitution = &s;
    EXPECT_EQ(a.Analyser(analyse, Ou(12, 2), 0), RaisonConflit | RaisonCoursOrdinairePlace);
    EXPECT_EQ(Liste(a), std::vector<std::uint32_t>{occupant});
    EXPECT_EQ(a.Analyser(analyse, Ou(12, 2, Semaines(11, 52)), 0), 0);
    // Seen from the other side, the occupant meets the course where it would be in its room.
    TArticleCours k = Cours().Article(analyse);
    k.Place = 12;
    k.Etat = TypeEtatCours::Pose;
    k.DomaineCours = MasqueDomaine;
    ASSERT_FALSE(Cours().ModifierArticle(analyse, k));
    EXPECT_EQ(a.Analyser(occupant, Ou(12, 2), 0), RaisonConflit | RaisonCoursOrdinairePlace);
    EXPECT_EQ(Liste(a), std::vector<std::uint32_t>{analyse});
    a.Substitution = nullptr;
    EXPECT_EQ(a.Analyser(occupant, Ou(12, 2), 0), 0);
}

// ---- Resource substitution ----

TEST_F(Chevauchements, LesRemplacantsSontLusSemaineParSemaineDansLaFenetre) {
    const std::uint32_t b13 = CreerSalle(QStringLiteral("B13"), 1);
    const std::uint32_t b14 = CreerSalle(QStringLiteral("B14"), 1);
    const std::uint32_t c = Creer(12, 2);
    const std::uint32_t relation = Lier(c, Sal, salle);
    TSubstitutionRessources s(0, Semaines(1, 20));
    s.AjouterSubstitution(relation, Semaines(1, 30), b13);
    s.AjouterSubstitution(relation, Semaines(11, 15), b14);
    struct Cas {
        const char* nom;
        TDomaine semaines;
        std::int64_t attendu;
    };
    const Cas cas[] = {
        {"un seul remplaçant", Semaines(1, 10), b13},
        {"deux remplaçants", Semaines(8, 12), -1},
        {"hors de la fenêtre", Semaines(21, 30), 0},
        {"aucune semaine", TDomaine{}, 0},
    };
    for (const Cas& x : cas) {
        SCOPED_TRACE(x.nom);
        EXPECT_EQ(s.RemplacantUnique(relation, x.semaines), x.attendu);
    }
    EXPECT_EQ(s.RemplacantUnique(relation + 1, MasqueDomaine), 0);

    std::vector<std::pair<std::uint32_t, TDomaine>> vues;
    ParcourirRessourcesDuCoursSubstitue(&s, c, Sal, MasqueDomaine, [&](const TRessourceSubstituee& r) {
        vues.emplace_back(r.Ressource, r.Semaines);
        return false;
    });
    TDomaine propres = Semaines(21, 52);
    EXPECT_EQ(vues, (std::vector<std::pair<std::uint32_t, TDomaine>>{
                        {salle, propres}, {b13, []{ TDomaine d = Semaines(1, 10); TDomaine::InclureIntervalle(d, 16, 20); return d; }()},
                        {b14, Semaines(11, 15)}}));
    TDomaine d{};
    DomaineRessourceDansCoursSubstitue(s, Sal, b14, d, c);
    EXPECT_EQ(d, Semaines(11, 15));
    std::vector<std::uint32_t> coursDeB14;
    ParcourirCoursDeRessourceSubstitue(&s, Sal, b14, [&](const TRessourceSubstituee& r) {
        coursDeB14.push_back(r.Cours);
        return false;
    });
    EXPECT_EQ(coursDeB14, std::vector<std::uint32_t>{c});
    // Clearing the replacement on some weeks gives them back to the relation's own resource.
    s.AjouterSubstitution(relation, Semaines(1, 20), 0);
    EXPECT_EQ(s.RemplacantUnique(relation, Semaines(1, 20)), 0);
    EXPECT_EQ(s.SemainesRemplacees(relation, MasqueDomaine), TDomaine{});
}

// ---- Course occupation mask ----

TEST_F(Chevauchements, MasqueDUnCoursSimple) {
    const std::uint32_t c = Creer(12, 3, Semaines(1, 20));
    Lier(c, Prof, martin);
    Lier(c, Cla, classeA, Semaines(1, 10));
    TMasqueCours m(c, 0, 0, Prof, Prof, false, MasqueDomaine);
    ASSERT_EQ(m.NombrePlaces, 3u);
    EXPECT_EQ(m.Domaine, Semaines(1, 20));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m.DomainePlace(i), Semaines(1, 20));
        EXPECT_EQ(m.OccupantPlace(5, i), std::int32_t(c));
        EXPECT_EQ(m.Comptage(5, i), 2);
        EXPECT_EQ(m.Comptage(15, i), 1);
    }
    EXPECT_EQ(m.PremierePlace.Valeur(5), 0);
    EXPECT_EQ(m.DernierePlace.Valeur(5), 2);
    EXPECT_EQ(m.NombreOccupations.Valeur(5), 3);
    EXPECT_EQ(m.NombreOccupations.Valeur(25), 0);
    EXPECT_EQ(m.PremierePlace.Valeur(25), 3);
    EnsemblePlaces places;
    m.PlacesOccupeesEnSemaine(5, 12, places);
    EXPECT_EQ(EnsemblePlaces::Compter(places), 3);
    EXPECT_TRUE(EnsemblePlaces::Contient(places, 14));
    m.PlacesOccupeesEnSemaine(60, 12, places);
    EXPECT_EQ(EnsemblePlaces::Compter(places), 0);

    struct Cas {
        const char* nom;
        std::uint32_t occupation;
        bool unePlace;
        TDomaine semaines;
        bool vide;
        std::uint32_t places;
    };
    const Cas cas[] = {
        {"une seule place", 0, true, MasqueDomaine, false, 1},
        {"semaines demandées hors de la relation", 0, false, Semaines(30, 40), true, 3},
        {"filtre sur un autre professeur", durand, false, MasqueDomaine, true, 3},
        {"filtre sur son professeur", martin, false, MasqueDomaine, false, 3},
    };
    for (const Cas& x : cas) {
        SCOPED_TRACE(x.nom);
        TMasqueCours n(c, x.occupation, 0, Prof, Prof, x.unePlace, x.semaines);
        EXPECT_EQ(n.EstVide(), x.vide);
        EXPECT_EQ(n.NombrePlaces, x.places);
    }
    TMasqueCours absent(9999, 0, 0, Prof, Prof, false, MasqueDomaine);
    EXPECT_TRUE(absent.EstVide());
    EXPECT_EQ(absent.NombrePlaces, 0u);
    // Counting for the class: only its own relation (on its weeks) counts.
    TMasqueCours parClasse(c, 0, classeA, Prof, Cla, false, MasqueDomaine);
    EXPECT_EQ(parClasse.Comptage(5, 0), 1);
    EXPECT_EQ(parClasse.Comptage(15, 0), 0);
}

TEST_F(Chevauchements, MasqueDUnCoursPereEnSemainesAEtB) {
    const std::uint32_t pere = Creer(10, 4, MasqueDomaine, TypeEtatCours::Pose, TypeStatutCours::EnseignementNormal,
                                     TypeParenteCours::CoursPere);
    const auto fils = [&](std::uint32_t place, std::uint32_t duree, TypePeriodeCours periode) {
        const std::uint32_t f = Creer(place, duree, MasqueDomaine, TypeEtatCours::Pose,
                                      TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursFils, periode);
        EXPECT_TRUE(CreerRelationCours(pere, f));
        Lier(f, Prof, martin);
        return f;
    };
    const std::uint32_t f1 = fils(0, 2, TypePeriodeCours::SemaineA);
    const std::uint32_t f2 = fils(2, 2, TypePeriodeCours::SemaineB);
    {
        TMasqueCours m(pere, 0, 0, Prof, Prof, false, MasqueDomaine);
        EXPECT_TRUE(m.EstCoursPere);
        EXPECT_TRUE(m.PereEnSemaineAB);
        // Week 1 is a week A, week 2 a week B.
        EXPECT_EQ(m.OccupantPlace(1, 0), std::int32_t(f1));
        EXPECT_EQ(m.OccupantPlace(1, 1), std::int32_t(f1));
        EXPECT_EQ(m.OccupantPlace(1, 2), 0);
        EXPECT_EQ(m.PremierePlace.Valeur(1), 0);
        EXPECT_EQ(m.DernierePlace.Valeur(1), 1);
        EXPECT_EQ(m.OccupantPlace(2, 1), 0);
        EXPECT_EQ(m.OccupantPlace(2, 3), std::int32_t(f2));
        EXPECT_EQ(m.PremierePlace.Valeur(2), 2);
        EXPECT_EQ(m.DernierePlace.Valeur(2), 3);
    }
    // A third child on the first child's offset and weeks, running past the parent's end.
    const std::uint32_t f3 = fils(1, 5, TypePeriodeCours::SemaineA);
    TMasqueCours m(pere, 0, 0, Prof, Prof, false, MasqueDomaine);
    EXPECT_EQ(m.OccupantPlace(1, 1), TMasqueCours::OccupantConflit);
    EXPECT_EQ(m.OccupantPlace(1, 3), std::int32_t(f3));
    EXPECT_EQ(m.DernierePlace.Valeur(1), 3);
    EXPECT_EQ(m.NombreOccupations.Valeur(1), 4);
    // The child's own mask does not count from its parent's place.
    TMasqueCours seul(f3, 0, 0, Prof, Prof, false, MasqueDomaine);
    EXPECT_EQ(seul.NombrePlaces, 5u);
    EXPECT_EQ(seul.OccupantPlace(1, 0), std::int32_t(f3));
}

TEST_F(Chevauchements, RessourcesOccupeesAChaquePlaceDuPere) {
    const std::uint32_t pere = Creer(10, 4, MasqueDomaine, TypeEtatCours::Pose, TypeStatutCours::EnseignementNormal,
                                     TypeParenteCours::CoursPere);
    const auto fils = [&](std::uint32_t place, std::uint32_t professeur) {
        const std::uint32_t f = Creer(place, 2, MasqueDomaine, TypeEtatCours::Pose,
                                      TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursFils);
        EXPECT_TRUE(CreerRelationCours(pere, f));
        Lier(f, Prof, professeur);
        return f;
    };
    const std::uint32_t f1 = fils(0, martin);
    const std::uint32_t f2 = fils(2, durand);
    Lier(Creer(12, 2), Prof, martin);
    Lier(Creer(12, 1), Prof, durand);
    using V = std::vector<std::int32_t>;
    V a, b;
    // One occurrence: every placed course of the teacher over the parent's places, itself included.
    CompterRessourcesOccupeesParPlace(f1, a, b);
    EXPECT_EQ(a, (V{1, 1, 1, 1}));
    EXPECT_EQ(b, (V{1, 1, 1, 1}));
    // Two occurrences: only where they would be exceeded.
    a.clear();
    b.clear();
    CompterRessourcesOccupeesParPlace(f2, a, b);
    EXPECT_EQ(a, (V{0, 0, 1, 0}));
    // A parent not placed: only its own family counts, from its first place.
    TArticleCours p = Cours().Article(pere);
    p.Place = NONPLACE(0);
    p.Etat = TypeEtatCours::APoser;
    ASSERT_FALSE(Cours().ModifierArticle(pere, p));
    a.clear();
    b.clear();
    CompterRessourcesOccupeesParPlace(f1, a, b);
    EXPECT_EQ(a, (V{1, 1, 0, 0}));
    CompterRessourcesOccupeesParPlace(9999, a, b);
    EXPECT_EQ(a, (V{1, 1, 0, 0}));
}

// ---- Resources to update ----

TEST_F(Chevauchements, RessourcesAMettreAJourUneFoisChacuneEtSignaleesUneFois) {
    std::vector<std::pair<TypeGenreRessource, std::uint32_t>> signalees;
    InitialiserRessourcesAMettreAJour(
        [&](TypeGenreRessource g, std::uint32_t n) { signalees.emplace_back(g, n); });
    AjouterRessourceAMettreAJour(Prof, martin);
    AjouterRessourceAMettreAJour(Prof, martin);
    EXPECT_EQ(RessourcesAMettreAJour()[0], std::vector<std::uint32_t>{martin});
    EXPECT_FALSE(RetirerRessourceAMettreAJour(Prof, 0));
    EXPECT_TRUE(RetirerRessourceAMettreAJour(Prof, martin));
    EXPECT_FALSE(RetirerRessourceAMettreAJour(Prof, martin));
    EXPECT_EQ(signalees, (std::vector<std::pair<TypeGenreRessource, std::uint32_t>>{{Prof, martin}}));

    // A new relation of the current base drops its resource into the sets.
    InitialiserRessourcesAMettreAJour();
    EnregistrerRessourcesAMettreAJour();
    const std::uint32_t c = Creer(12, 2);
    Lier(c, Cla, classeB);
    EXPECT_EQ(RessourcesAMettreAJour()[2], std::vector<std::uint32_t>{classeB});
    Lier(c, Prof, durand, Semaines(40, 52));
    InitialiserRessourcesAMettreAJour();
    AjouterRessourcesDuCoursAMettreAJour(c);
    EXPECT_EQ(RessourcesAMettreAJour()[0], std::vector<std::uint32_t>{durand});
    EXPECT_EQ(RessourcesAMettreAJour()[2], std::vector<std::uint32_t>{classeB});
    InitialiserRessourcesAMettreAJour();
    AjouterToutesRessourcesAMettreAJour();
    const auto contient = [](std::size_t genre, std::uint32_t n) {
        const std::vector<std::uint32_t>& e = RessourcesAMettreAJour()[genre];
        return std::find(e.begin(), e.end(), n) != e.end();
    };
    EXPECT_TRUE(contient(4, salle));
    EXPECT_TRUE(contient(3, partieA1) && contient(3, partieA2));
    EXPECT_TRUE(contient(0, martin) && contient(0, durand));
    // The group's components come with it.
    InitialiserRessourcesAMettreAJour();
    AjouterRessourcesLieesDeAMettreAJour(Grp, groupe, false);
    EXPECT_EQ(RessourcesAMettreAJour()[1], std::vector<std::uint32_t>{groupe});
    EXPECT_EQ(RessourcesAMettreAJour()[2], std::vector<std::uint32_t>{classeB});
    EXPECT_EQ(RessourcesAMettreAJour()[3], std::vector<std::uint32_t>{partieA1});
    InitialiserRessourcesAMettreAJour();
}

TEST_F(Chevauchements, RessourcesConcerneesParUneRessourceDansSonCours) {
    const std::uint32_t c = Creer(12, 2);
    Lier(c, Prof, martin, MasqueDomaine, [](TArticleRelationCoursRessource& r) { r.NomGroupe = QStringLiteral("G1"); });
    Lier(c, Grp, groupe);
    Lier(c, Cla, classeB);
    Lier(c, Cla, classeA);
    TypeRessourcesConcernees r;
    // The teacher's groups, then the classes that are not in them; the group name of his relation.
    AjouterRessourcesConcernees(InformationGroupesEtHorsGroupes, c, martin, true, r, MasqueDomaine, Prof);
    EXPECT_EQ(r.Ressources[1], std::vector<std::uint32_t>{groupe});
    EXPECT_EQ(r.Ressources[2], std::vector<std::uint32_t>{classeA});
    EXPECT_EQ(r.NomGroupe.VersChaine(), QStringLiteral("G1"));
    // A class's teachers.
    AjouterRessourcesConcernees(InformationProfesseurs, c, classeA, true, r, MasqueDomaine, Cla);
    EXPECT_EQ(r.Ressources[0], std::vector<std::uint32_t>{martin});
    // A teacher who is not in the course gives the course's own subject.
    AjouterRessourcesConcernees(InformationMatiere, c, durand, true, r, MasqueDomaine, Prof);
    EXPECT_EQ(r.Matieres, std::vector<std::uint32_t>{Cours().Article(c).Matiere});

    // Over the whole year the standard alternation of an every-week course adds nothing; another does.
    TNetAlternance& alternances = *AlternancesBaseCourante();
    const std::uint32_t h = alternances.NumeroAlternanceNommee(TypeAlternanceNommee::H);
    const std::uint32_t q = alternances.NumeroAlternanceNommee(TypeAlternanceNommee::Q);
    ASSERT_NE(h * q, 0u);
    const std::uint32_t d = Creer(22, 2);
    const std::uint32_t relation = Lier(d, Prof, durand, MasqueDomaine,
                                        [h](TArticleRelationCoursRessource& x) { x.Alternance = h; });
    AjouterRessourcesConcernees(InformationAlternance, d, durand, true, r, MasqueDomaine, Prof);
    EXPECT_TRUE(r.Alternances.empty());
    EXPECT_TRUE(r.ValeurSpecifique);
    TArticleRelationCoursRessource x = Relations().Article(relation);
    x.Alternance = q;
    ASSERT_FALSE(Relations().ModifierArticle(relation, x));
    AjouterRessourcesConcernees(InformationAlternance, d, durand, true, r, MasqueDomaine, Prof);
    EXPECT_EQ(r.Alternances, std::vector<std::uint32_t>{q});
}

} // namespace cas_AnalyseurChevauchementsTest
