// The maintenance operations on courses, each through the timetable object: deletions (only ordinary
// courses, substitutes left without resources, courses whose kinship disagrees with the relations), a
// parent turned into a simple course, the comparison of a parent with its children, and the questions
// on placed courses and teaching time. Each leaves the base consistent and a refused one changes nothing.
#include "model/cours/MaintenanceCours.h"

#include "BaseCoursRessourcesTest.h"
#include "model/calendrier/OrdresZEF_Periode.h"
#include "model/calendrier/WinPeriode.h"
#include "model/cours/EmploiDuTempsParSemaine.h"
#include "model/ecole/WinClasse.h"
#include "model/ecole/OrdresZEF_Etablissement.h"
#include "model/ecole/WinEtablissement.h"
#include "model/ressources/WinPartieDeClasse.h"

#include "engine/ConstructeurJeuContraintes.h"
#include "model/cours/WinRelationCours.h"
#include "model/cours/WinRelationCoursSubstitut.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace cas_MaintenanceCoursTest {

using namespace testcoursressources;

class MaintenanceCours : public testcoursressources::EcoleCoursSemaine {
protected:
    std::uint32_t Place(std::uint32_t place, std::uint32_t duree, const TDomaine& semaines,
                        TypeStatutCours statut = TypeStatutCours::EnseignementNormal,
                        TypeParenteCours parente = TypeParenteCours::CoursSimple) {
        TArticleCours a;
        Cours().InitialiserArticleCours(a);
        a.Place = place;
        a.Duree = duree;
        a.Etat = TypeEtatCours::Pose;
        a.StatutCours = statut;
        a.Parente = parente;
        a.Periode = TypePeriodeCours::SemaineAB;
        a.ChoixSemaine = statut == TypeStatutCours::EnseignementNormal ? 0 : 3;
        a.DomainePotentiel = semaines;
        a.DomaineCours = semaines;
        std::uint32_t n = 0;
        EXPECT_FALSE(Cours().CreerArticle(a, n));
        return n;
    }
    static TNetRelationCours& Familles() { return *TableRelationCours(Base()); }
};

TEST_F(MaintenanceCours, DeletionsKeepTheBaseConsistent) {
    const std::uint32_t normal = Place(12, 2, Semaines(1, 40));
    Lier(normal, Prof, martin, Semaines(1, 40));
    Lier(normal, Cla, classeA, Semaines(1, 40));
    const std::uint32_t avec = Place(12, 2, Semaines(3, 3), TypeStatutCours::EnseignementRemplacement);
    Lier(avec, Prof, durand, Semaines(3, 3));
    ASSERT_TRUE(TEmploiDuTempsParSemaine::DeBase(0).CreerRelationSubstitut(normal, avec, Semaines(3, 3)));
    const std::uint32_t sans = Place(12, 2, Semaines(5, 5), TypeStatutCours::EnseignementPermanence);
    ASSERT_TRUE(TEmploiDuTempsParSemaine::DeBase(0).CreerRelationSubstitut(normal, sans, Semaines(5, 5)));
    const std::uint32_t relations = Relations().Nombre();

    // Only ordinary courses go through the "if normal" forms.
    EXPECT_FALSE(SupprimerCoursSiNormal(avec));
    EXPECT_TRUE(Cours().CoursExiste(avec));
    EXPECT_FALSE(SupprimerCoursSiNormal(999));
    EXPECT_FALSE(EstCoursCourantProtege());

    // The substitute left without resources goes, with its substitute link; the other stays.
    EXPECT_TRUE(SupprimerSubstitutsSansRessource());
    EXPECT_FALSE(Cours().CoursExiste(sans));
    EXPECT_TRUE(Cours().CoursExiste(avec));
    EXPECT_TRUE(RelationCoursSubstitutBaseCourante()->RelationsDuSubstitut(sans).empty());
    EXPECT_EQ(Relations().Nombre(), relations);

    // The normal course goes with its resource relations and its substitute links.
    EXPECT_TRUE(SupprimerCoursSiNormal(normal));
    EXPECT_FALSE(Cours().CoursExiste(normal));
    EXPECT_TRUE(RelationCoursSubstitutBaseCourante()->RelationsDuNormal(normal).empty());
    EXPECT_EQ(Relations().Nombre(), relations - 2);
    EXPECT_TRUE(SupprimerCours(avec));
    EXPECT_EQ(Cours().Nombre(), 0u);
    EXPECT_EQ(Relations().Nombre(), 0u);
}

TEST_F(MaintenanceCours, ParentsAndChildren) {
    const std::uint32_t simple = Place(2, 2, Semaines(1, 10));
    const std::uint32_t pere = Place(12, 2, Semaines(1, 10), TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursPere);
    const std::uint32_t fils1 = Place(0, 2, Semaines(1, 10), TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursFils);
    const std::uint32_t fils2 = Place(0, 2, Semaines(1, 10), TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursFils);
    ASSERT_TRUE(Familles().CreerRelationCours(pere, fils1));
    ASSERT_TRUE(Familles().CreerRelationCours(pere, fils2));
    EXPECT_FALSE(FilsConformesAuPere(simple));
    EXPECT_TRUE(FilsConformesAuPere(pere));
    TArticleCours f = Cours().Article(fils2);
    f.Duree = 1;
    ASSERT_FALSE(Cours().ModifierArticle(fils2, f));
    EXPECT_FALSE(FilsConformesAuPere(pere));

    // A child's place answers for its parent's: the parent is not a "normal placed" course.
    EXPECT_TRUE(EstCoursNormalPlaceSurDe(simple, Semaines(2, 5)));
    EXPECT_FALSE(EstCoursNormalPlaceSurDe(simple, Semaines(9, 11)));
    EXPECT_FALSE(EstCoursNormalPlaceSurDe(pere, Semaines(2, 5)));

    // A simple course that claims to be a parent, with no child, disagrees with the relations.
    TArticleCours faux = Cours().Article(simple);
    faux.Parente = TypeParenteCours::CoursPere;
    ASSERT_FALSE(Cours().ModifierArticle(simple, faux));
    ASSERT_TRUE(Cours().Handle()->XiLire(simple));
    EXPECT_FALSE(SupprimerCoursParenteIncoherente());
    EXPECT_FALSE(Cours().CoursExiste(simple));
    ASSERT_TRUE(Cours().Handle()->XiLire(pere));
    SupprimerCoursParenteIncoherente();
    EXPECT_TRUE(Cours().CoursExiste(pere)) << "a true parent stays";

    // A child's duration changed on a grid: its parent's distribution becomes personalised.
    ASSERT_TRUE(Cours().Handle()->XiLire(fils1));
    EXPECT_TRUE(RendreRepartitionPersonnalisee());
    EXPECT_EQ(Cours().Article(pere).ModeRepartitionReel, 5);
    EXPECT_NE(Cours().Article(fils1).ModeRepartitionReel, 5);

    // The parent becomes a simple course; its children go.
    EXPECT_FALSE(CoursPereEnSimple(fils1));
    EXPECT_TRUE(CoursPereEnSimple(pere));
    EXPECT_EQ(Cours().Article(pere).Parente, TypeParenteCours::CoursSimple);
    EXPECT_FALSE(Cours().CoursExiste(fils1));
    EXPECT_FALSE(Cours().CoursExiste(fils2));
    EXPECT_EQ(Familles().Nombre(), 0u);
}

TEST_F(MaintenanceCours, ResourcesOfParentsChildrenAndOtherCourses) {
    const TDomaine annee = Semaines(1, 20);
    const std::uint32_t pere = Place(12, 2, annee, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursPere);
    const std::uint32_t fils1 = Place(0, 2, annee, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursFils);
    const std::uint32_t fils2 = Place(0, 2, annee, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursFils);
    ASSERT_TRUE(Familles().CreerRelationCours(pere, fils1));
    ASSERT_TRUE(Familles().CreerRelationCours(pere, fils2));
    Lier(pere, Prof, martin, annee);
    Lier(pere, Cla, classeA, annee);
    Lier(pere, Sal, salle, annee);
    Lier(fils1, Prof, martin, annee);
    Lier(fils2, Grp, groupe, annee);
    // The class is the parent's alone; the room counts only when asked.
    EXPECT_TRUE(RessourcesDuPereHorsFils(pere, false));
    ASSERT_TRUE(Cours().Handle()->XiLire(pere));
    EXPECT_TRUE(CoursAAnomalie(false, false));
    Lier(fils1, Cla, classeA, annee);
    EXPECT_FALSE(RessourcesDuPereHorsFils(pere, false));
    EXPECT_TRUE(RessourcesDuPereHorsFils(pere, true));
    EXPECT_FALSE(CoursAAnomalie(false, false));
    EXPECT_TRUE(CoursAAnomalie(true, false)) << "the room counts when the weeks are tested";
    EXPECT_FALSE(RessourcesDuPereHorsFils(fils1, true)) << "not a parent";
    // The group of the second child is not its parent's.
    EXPECT_TRUE(GroupeDansFilsHorsPere(groupe));
    Lier(pere, Grp, groupe, annee);
    EXPECT_FALSE(GroupeDansFilsHorsPere(groupe));

    // Courses sharing a resource, or a resource linked to one (a class and its part).
    const std::uint32_t a = Place(2, 1, annee);
    Lier(a, Cla, classeA, annee);
    Lier(a, Sal, salle, annee);
    const std::uint32_t b = Place(3, 1, annee);
    Lier(b, Par, partieA1, annee);
    const std::uint32_t c = Place(4, 1, annee);
    Lier(c, Sal, salle, annee);
    Lier(c, Cla, classeB, annee);
    EXPECT_TRUE(CoursPartageantRessource(a, b, false));
    EXPECT_FALSE(CoursPartageantRessource(a, c, false));
    EXPECT_TRUE(CoursPartageantRessource(a, c, true));
    EXPECT_FALSE(CoursPartageantRessource(a, 0, true));
    EXPECT_FALSE(CoursPartageantRessource(a, 999, true));

    // Several teachers on some weeks only.
    const std::uint32_t k = Place(6, 1, annee);
    Lier(k, Prof, martin, Semaines(1, 10));
    Lier(k, Prof, durand, Semaines(5, 20));
    ASSERT_TRUE(Cours().Handle()->XiLire(k));
    EXPECT_FALSE(PlusieursRessourcesParSemaine(Semaines(1, 4)));
    EXPECT_TRUE(PlusieursRessourcesParSemaine(Semaines(4, 5)));
    EXPECT_FALSE(EstRemplacementMultiProfesseurs()) << "an ordinary course";
    TArticleCours coEnseignement = Cours().Article(k);
    coEnseignement.CoEnseignement = true;
    ASSERT_FALSE(Cours().ModifierArticle(k, coEnseignement));
    ASSERT_TRUE(Cours().Handle()->XiLire(k));
    EXPECT_FALSE(PlusieursRessourcesParSemaine(Semaines(4, 5)));
}

TEST_F(MaintenanceCours, PlacementWithoutOverlap) {
    const std::uint32_t k = Place(12, 2, Semaines(1, 10));
    Lier(k, Prof, martin, Semaines(1, 10));
    const std::uint32_t autre = Place(22, 2, Semaines(1, 10));
    Lier(autre, Prof, martin, Semaines(1, 10));
    const auto ab = std::uint8_t(TypePeriodeCours::SemaineAB);
    EXPECT_TRUE(EstPlacementSansSuperposition(k, 14, 2, Semaines(1, 10), ab));
    EXPECT_FALSE(EstPlacementSansSuperposition(k, 21, 2, Semaines(1, 10), ab)) << "martin teaches then";
    EXPECT_TRUE(EstPlacementSansSuperposition(k, 21, 2, Semaines(11, 12), ab)) << "not on those weeks";
    EXPECT_FALSE(EstPlacementSansSuperposition(999, 14, 2, Semaines(1, 10), ab));
    const std::uint32_t substitut = Place(30, 1, Semaines(1, 1), TypeStatutCours::EnseignementRemplacement);
    EXPECT_FALSE(EstPlacementSansSuperposition(substitut, 14, 1, Semaines(1, 1), ab));
}

TEST_F(MaintenanceCours, TeachingTime) {
    const std::uint32_t k = Place(2, 3, Semaines(1, 10));
    EXPECT_EQ(DureeDeCoursEnTypeDuree(999).Valeur, 0.0);
    EXPECT_GT(DureeDeCoursEnTypeDuree(k).Valeur, 0.0);
    ASSERT_TRUE(Cours().Handle()->XiLire(k));
    EXPECT_EQ(DureeCoursCourant().Valeur, DureeDeCoursEnTypeDuree(k).Valeur);
}


TEST_F(MaintenanceCours, DuplicationEtParite) {
    const std::uint32_t k = Place(12, 2, Semaines(1, 40));
    Lier(k, Prof, martin, Semaines(1, 40));
    Lier(k, Cla, classeA, Semaines(1, 40));
    Lier(k, Sal, salle, Semaines(1, 40));
    const auto ressources = [&](std::uint32_t cours) {
        std::vector<std::pair<TypeGenreRessource, std::uint32_t>> l;
        Relations().ParcourirRelationsDeCours(cours, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
            l.emplace_back(r.GenreRessource, r.Composante);
            return false;
        });
        std::sort(l.begin(), l.end());
        return l;
    };
    // The copy becomes current; without rooms when asked.
    struct Cas {
        const char* nom;
        bool sansSalles;
        std::vector<std::pair<TypeGenreRessource, std::uint32_t>> attendues;
    };
    const Cas cas[] = {
        {"a plain copy", false, {{Prof, martin}, {Cla, classeA}, {Sal, salle}}},
        {"a copy without rooms", true, {{Prof, martin}, {Cla, classeA}}},
    };
    for (const Cas& c : cas) {
        ASSERT_TRUE(Cours().Handle()->XiLire(k));
        ASSERT_TRUE(DupliquerCoursCourant(0, Semaines(5, 10), true, c.sansSalles)) << c.nom;
        const std::uint32_t copie = Cours().Handle()->XiNumeroCourant();
        EXPECT_NE(copie, k) << c.nom;
        EXPECT_EQ(ressources(copie), c.attendues) << c.nom;
    }
    ASSERT_TRUE(Cours().Handle()->XiLire(k));
    EXPECT_FALSE(DupliquerCoursCourant(1, Semaines(5, 10), false, false)) << "no base in that slot";

    // The week choice of an ordinary course; a substitute is refused.
    const std::uint32_t nonPlace = CreerCours(Semaines(1, 40));
    EXPECT_TRUE(ModifierEnumEtReplacer(nonPlace, std::uint8_t(TypePeriodeCours::SemaineA), 2, Semaines(1, 40)));
    EXPECT_EQ(Cours().Article(nonPlace).ChoixSemaine, 2);
    const std::uint32_t substitut = Place(30, 1, Semaines(1, 1), TypeStatutCours::EnseignementRemplacement);
    EXPECT_FALSE(ModifierEnumEtReplacer(substitut, 0, 2, Semaines(1, 1)));
    EXPECT_FALSE(ModifierEnumEtReplacer(999, 0, 2, Semaines(1, 1)));
}

TEST_F(MaintenanceCours, ImpressionParDefautDesCoursComplexes) {
    const TDomaine annee = Semaines(1, 20);
    // A special part (a split in halves) and a part of the user's.
    TArticlePartieDeClasse moitie = TablePartieDeClasse(Base())->Article(partieA2);
    moitie.GenerationAutomatique = GenerationDedoublement;
    ASSERT_FALSE(TablePartieDeClasse(Base())->ModifierArticle(partieA2, moitie));
    const auto pere = [&](std::vector<std::pair<TypeGenreRessource, std::uint32_t>> siennes,
                          std::vector<std::uint32_t> partiesDesFils) {
        const std::uint32_t p = Place(12, 2, annee, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursPere);
        for (auto [genre, r] : siennes)
            Lier(p, genre, r, annee);
        for (const std::uint32_t partie : partiesDesFils) {
            const std::uint32_t f = Place(0, 2, annee, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursFils);
            EXPECT_TRUE(Familles().CreerRelationCours(p, f));
            if (partie != 0) Lier(f, Par, partie, annee);
        }
        TArticleCours a = Cours().Article(p);
        a.ModeRepartitionReel = 1;
        EXPECT_FALSE(Cours().ModifierArticle(p, a));
        return p;
    };
    const auto avecGroupe = [](TArticleRelationCoursRessource& r) { r.NomGroupe = QStringLiteral("G1"); };
    struct Cas {
        const char* nom;
        std::uint32_t cours;
        std::uint8_t attendu;
        bool unBloc;
    };
    const std::uint32_t simple = Place(2, 2, annee);
    const std::uint32_t groupes = pere({{Cla, classeA}}, {partieA1});
    Lier(groupes, Prof, martin, annee, avecGroupe);
    const Cas cas[] = {
        {"not a parent", simple, 0, false},
        {"every teacher with a group name", groupes, 3, true},
        {"no class, group or part", pere({{Prof, martin}}, {partieA1}), 1, true},
        {"parts only", pere({{Prof, martin}, {Par, partieA1}}, {partieA1}), 2, true},
        {"a class, children in special parts", pere({{Prof, martin}, {Cla, classeA}}, {partieA2, partieA2}), 2, false},
        {"a class, a child without a part", pere({{Prof, martin}, {Cla, classeA}}, {partieA2, 0}), 1, true},
        {"a class, a child in a user's part", pere({{Prof, martin}, {Cla, classeA}}, {partieA1}), 1, true},
    };
    for (const Cas& c : cas) {
        ASSERT_TRUE(Cours().Handle()->XiLire(c.cours));
        EXPECT_EQ(TypeImpressionSeancesParDefaut(), c.attendu) << c.nom;
    }
    ASSERT_TRUE(InitialiserImpressionCoursComplexes());
    for (const Cas& c : cas) {
        const TArticleCours a = Cours().Article(c.cours);
        EXPECT_EQ(a.TypeImpressionSeancesProfesseurs, c.attendu) << c.nom;
        EXPECT_EQ((a.ImpressionMonoBloc & 1) != 0, c.unBloc) << c.nom;
    }
}

TEST_F(MaintenanceCours, FilsParFrequenceEtProfesseursCouverts) {
    // Weeks A are the odd weeks, weeks B the even ones; the frequency periods cover weeks 1 to 8.
    TDomaine a{}, b{};
    for (int w = 1; w <= 52; ++w)
        TDomaine::Inclure(w % 2 != 0 ? a : b, w);
    InfosBaseDeSlot(0).DomainesFrequences = {MasqueDomaine, a, b};
    TDomaine periodeA{}, periodeB{};
    for (int w : {1, 3, 5, 7})
        TDomaine::Inclure(periodeA, w);
    for (int w : {2, 4, 6, 8})
        TDomaine::Inclure(periodeB, w);
    ASSERT_EQ(OrdreCreerPeriode(*TablePeriode(Base()), QStringLiteral("A"), periodeA, std::nullopt, ModeFaire)->Executer(),
              nullptr);
    ASSERT_EQ(OrdreCreerPeriode(*TablePeriode(Base()), QStringLiteral("B"), periodeB, std::nullopt, ModeFaire)->Executer(),
              nullptr);

    const std::uint32_t pere = Place(12, 2, Semaines(1, 20), TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursPere);
    const auto fils = [&](TypePeriodeCours periode, std::uint32_t duree, const TDomaine& semaines) {
        const std::uint32_t f = Place(0, duree, semaines, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursFils);
        TArticleCours art = Cours().Article(f);
        art.Periode = periode;
        EXPECT_FALSE(Cours().ModifierArticle(f, art));
        EXPECT_TRUE(Familles().CreerRelationCours(pere, f));
        return f;
    };
    const std::uint32_t filsA = fils(TypePeriodeCours::SemaineA, 2, Semaines(1, 20));
    const std::uint32_t filsB = fils(TypePeriodeCours::SemaineB, 1, Semaines(4, 20));
    // Each child on the other parity's weeks, within its weeks, the periods and the weeks asked: the
    // week-A child (weeks 1..20) on the even weeks 2..8, the week-B child (weeks 4..20) on 5 and 7.
    EXPECT_EQ(TDomaine::EnTexte(DomaineFilsParFrequence(pere, Semaines(1, 30))), QStringLiteral("[2,4..8]"));
    EXPECT_EQ(TDomaine::EnTexte(DomaineFilsParFrequence(filsB, Semaines(5, 6))), QStringLiteral("[5..6]"))
        << "asked from a child, answered for its parent";
    EXPECT_EQ(TDomaine::EnTexte(DomaineFilsParFrequence(pere, Semaines(9, 30))), QStringLiteral("[]"))
        << "outside the frequency periods";
    const std::uint32_t simple = Place(2, 2, Semaines(1, 20));
    EXPECT_EQ(TDomaine::NombreSemaines(DomaineFilsParFrequence(simple, Semaines(1, 30))), 0);

    // MARTIN is in the parent and in both children: 2 places on weeks A, only 1 on weeks B.
    Lier(pere, Prof, martin, Semaines(1, 20));
    Lier(filsA, Prof, martin, Semaines(1, 20));
    Lier(filsB, Prof, martin, Semaines(4, 20));
    ASSERT_TRUE(Cours().Handle()->XiLire(pere));
    EXPECT_TRUE(ProfesseurNonCouvertParLesFils(Semaines(1, 20)));
    TArticleCours b2 = Cours().Article(filsB);
    b2.Duree = 2;
    ASSERT_FALSE(Cours().ModifierArticle(filsB, b2));
    ASSERT_TRUE(Cours().Handle()->XiLire(pere));
    EXPECT_FALSE(ProfesseurNonCouvertParLesFils(Semaines(1, 20)));
    // DURAND is in the parent only.
    Lier(pere, Prof, durand, Semaines(10, 20));
    ASSERT_TRUE(Cours().Handle()->XiLire(pere));
    EXPECT_FALSE(ProfesseurNonCouvertParLesFils(Semaines(1, 9))) << "not on those weeks";
    EXPECT_TRUE(ProfesseurNonCouvertParLesFils(Semaines(1, 20)));
    ASSERT_TRUE(Cours().Handle()->XiLire(simple));
    EXPECT_FALSE(ProfesseurNonCouvertParLesFils(Semaines(1, 20))) << "not a parent";
}

TEST_F(MaintenanceCours, EtablissementsDesCours) {
    TNetClasse& classes = *ClassesBaseCourante();
    TNetEtablissement& etablissements = *TableEtablissement();
    TArticleEtablissement modele;
    TNetEtablissement::ViderArticleEtablissement(modele);
    modele.Nom = QStringLiteral("Collège Émile Zola");
    modele.RangEtablissement = 2;
    modele.NumeroRNE = QStringLiteral("0251234X");
    ASSERT_TRUE(CreerEtablissementSurModele(modele));
    const std::uint32_t autre = etablissements.EtablissementCourant();
    TArticleClasse cb = classes.Article(classeB);
    cb.Etablissement = autre;
    ASSERT_FALSE(classes.ModifierArticle(classeB, cb));
    ASSERT_EQ(classes.EtablissementDeClasse(classeB), autre);

    const std::uint32_t k = Place(12, 2, Semaines(1, 20));
    Lier(k, Par, partieA1, Semaines(1, 20));
    Lier(k, Cla, classeA, Semaines(1, 20));
    Lier(k, Cla, classeB, Semaines(15, 20));
    const std::uint32_t sans = Place(2, 2, Semaines(1, 20));
    const std::uint32_t a = classes.EtablissementDeClasse(classeA);
    EXPECT_EQ(EtablissementsDuCours(k, Semaines(1, 10)), std::vector<std::uint32_t>{a})
        << "6A once, directly and through its part";
    EXPECT_EQ(EtablissementsDuCours(k, Semaines(1, 20)), (std::vector<std::uint32_t>{std::min(a, autre), std::max(a, autre)}));
    EXPECT_TRUE(CoursDeLEtablissement(k, autre));
    EXPECT_FALSE(CoursDeLEtablissement(sans, a));
    ASSERT_TRUE(Cours().Handle()->XiLire(sans));
    EXPECT_TRUE(CoursCourantDeLEtablissement(false, a)) << "no filter";
    EXPECT_FALSE(CoursCourantDeLEtablissement(true, a));
    ASSERT_TRUE(etablissements.LireEtablissement(autre));
    EXPECT_TRUE(CoursDeLEtablissementCourant(k, true));
    EXPECT_FALSE(CoursCourantDeLEtablissementCourant(true));
}


TEST_F(MaintenanceCours, CoursImpossiblesARePlacer) {
    InitialiserMoteurPlacement(0); // on the grid of the school
    const std::uint32_t k = Place(12, 2, Semaines(1, 10));
    Lier(k, Prof, martin, Semaines(1, 10));
    const std::uint32_t verrouille = Place(32, 1, Semaines(1, 10));
    Lier(verrouille, Prof, martin, Semaines(1, 10));
    TArticleCours v = Cours().Article(verrouille);
    v.Etat = TypeEtatCours::Impose;
    ASSERT_FALSE(Cours().ModifierArticle(verrouille, v));
    const std::uint32_t nonPlace = CreerCours(Semaines(1, 10));
    // Both fit where they are: placed back at the same place, locked as they were.
    EXPECT_TRUE(CoursImpossiblesARePlacer({k, verrouille, nonPlace, 999}).empty());
    for (auto [cours, etat] : {std::pair{k, TypeEtatCours::Pose}, std::pair{verrouille, TypeEtatCours::Impose}}) {
        const TArticleCours a = Cours().Article(cours);
        EXPECT_EQ(a.Etat, etat) << cours;
        EXPECT_EQ(a.Place, cours == k ? 12u : 32u);
        EXPECT_EQ(TDomaine::EnTexte(a.DomaineCours), QStringLiteral("[1..10]"));
    }
    // A course of MARTIN's written over k's second place: k cannot go back and stays off the grid.
    const std::uint32_t dessus = Place(13, 1, Semaines(4, 4));
    Lier(dessus, Prof, martin, Semaines(4, 4));
    EXPECT_EQ(CoursImpossiblesARePlacer({k, verrouille}), std::vector<std::uint32_t>{k});
    EXPECT_FALSE(EtatCoursPlace(Cours().Article(k).Etat));
    EXPECT_EQ(Cours().Article(verrouille).Etat, TypeEtatCours::Impose);
}


TEST_F(MaintenanceCours, FractionnementAuxChangementsDeRessources) {
    // Periods 1..5, 6..10, 11..20 and 21..52 in the default calendar.
    for (auto [libelle, debut, fin] : {std::tuple{"P1", 1, 5}, std::tuple{"P2", 6, 10}, std::tuple{"P3", 11, 20},
                                       std::tuple{"P4", 21, 52}})
        ASSERT_EQ(OrdreCreerPeriode(*TablePeriode(Base()), QString::fromLatin1(libelle), Semaines(debut, fin),
                                    std::nullopt, ModeFaire)
                      ->Executer(),
                  nullptr);
    // DURAND stops after week 10 and the room after week 5; MARTIN and 6A stay all along.
    const auto cours = [&](std::uint32_t place) {
        const std::uint32_t c = Place(place, 2, Semaines(1, 20));
        Lier(c, Prof, martin, Semaines(1, 20));
        Lier(c, Cla, classeA, Semaines(1, 20));
        Lier(c, Prof, durand, Semaines(1, 10));
        Lier(c, Sal, salle, Semaines(1, 5));
        return c;
    };
    // The course and the courses the split made, each with its potential weeks, placed weeks and place.
    const auto pieces = [&](std::uint32_t c, const std::vector<std::uint32_t>& avant) {
        QStringList l;
        for (const std::uint32_t n : Cours().TousLesNumeros())
            if (n == c || std::find(avant.begin(), avant.end(), n) == avant.end()) {
                const TArticleCours a = Cours().Article(n);
                l << TDomaine::EnTexte(a.DomainePotentiel) + QLatin1Char('/') + TDomaine::EnTexte(a.DomaineCours) +
                         QLatin1Char('@') + QString::number(a.Place);
            }
        l.sort();
        return l.join(QLatin1Char(' '));
    };
    struct Cas {
        const char* nom;
        std::uint32_t place;
        bool avecSalles;
        QString attendu;
    };
    const Cas cas[] = {
        {"at the teacher's change", 12, false, QStringLiteral("[1..10]/[1..10]@12 [11..20]/[11..20]@12")},
        {"and at the room's", 22, true,
         QStringLiteral("[1..5]/[1..5]@22 [11..20]/[11..20]@22 [6..10]/[6..10]@22")},
    };
    for (const Cas& c : cas) {
        const std::uint32_t k = cours(c.place);
        const std::vector<std::uint32_t> avant = Cours().TousLesNumeros();
        std::vector<std::uint32_t> echecs;
        EXPECT_TRUE(FractionnerCoursAuxChangementsDeRessources({k, 999}, c.avecSalles, echecs)) << c.nom;
        EXPECT_TRUE(echecs.empty()) << c.nom;
        EXPECT_EQ(TDomaine::EnTexte(Cours().Article(k).DomainePotentiel), QStringLiteral("[11..20]")) << c.nom;
        EXPECT_EQ(pieces(k, avant), c.attendu) << c.nom;
    }
    // A course whose resources cover all its weeks is left whole.
    const std::uint32_t entier = Place(42, 1, Semaines(1, 20));
    Lier(entier, Prof, martin, Semaines(1, 20));
    std::vector<std::uint32_t> echecs;
    const std::size_t nombre = Cours().Nombre();
    EXPECT_TRUE(FractionnerCoursAuxChangementsDeRessources({entier}, true, echecs));
    EXPECT_EQ(Cours().Nombre(), nombre);
}


TEST_F(MaintenanceCours, SeparationDesFilsParProfesseur) {
    const TDomaine annee = Semaines(1, 10);
    const std::uint32_t pere = Place(12, 4, annee, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursPere);
    Lier(pere, Prof, martin, annee);
    Lier(pere, Prof, durand, annee);
    const auto fils = [&](std::uint32_t place, std::uint32_t duree, TypePeriodeCours periode, std::uint32_t prof) {
        const std::uint32_t f = Place(place, duree, annee, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursFils);
        TArticleCours a = Cours().Article(f);
        a.Periode = periode;
        EXPECT_FALSE(Cours().ModifierArticle(f, a));
        EXPECT_TRUE(Familles().CreerRelationCours(pere, f));
        Lier(f, Prof, prof, annee);
        return f;
    };
    // MARTIN's children overlap; DURAND's are on different week parities.
    const std::uint32_t m1 = fils(0, 3, TypePeriodeCours::SemaineAB, martin);
    const std::uint32_t m2 = fils(1, 3, TypePeriodeCours::SemaineAB, martin);
    const std::uint32_t m3 = fils(0, 2, TypePeriodeCours::SemaineAB, martin);
    const std::uint32_t dA = fils(0, 2, TypePeriodeCours::SemaineA, durand);
    const std::uint32_t dB = fils(0, 2, TypePeriodeCours::SemaineB, durand);
    ASSERT_EQ(SeparerFilsParProfesseur({pere, m1}), nullptr);
    const auto etendue = [&](std::uint32_t f) {
        return QStringLiteral("%1+%2").arg(Cours().Article(f).Place).arg(Cours().Article(f).Duree);
    };
    EXPECT_EQ(etendue(m1), QStringLiteral("0+3"));
    EXPECT_EQ(etendue(m2), QStringLiteral("3+1")) << "cut to the place the first leaves free";
    EXPECT_FALSE(Cours().CoursExiste(m3)) << "nothing left for it";
    EXPECT_EQ(etendue(dA), QStringLiteral("0+2"));
    EXPECT_EQ(etendue(dB), QStringLiteral("0+2")) << "weeks B do not meet weeks A";
    EXPECT_EQ(Familles().CoursFilsDe(pere).size(), 4u);
}

} // namespace cas_MaintenanceCoursTest
