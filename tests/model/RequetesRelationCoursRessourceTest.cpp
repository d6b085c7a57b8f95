// The queries over the course-resource relation on a small school: the walks of a course's resources
// and of a resource's courses (by occurrence or merged, on some weeks, with a treatment that changes
// the table), the counts, lists and tests, and the effective subject, weighting and alternation.
#include "BaseCoursRessourcesTest.h"

#include "model/cours/RequetesRelationCoursRessource.h"

#include <gtest/gtest.h>
#include <tuple>

namespace cas_RequetesRelationCoursRessourceTest {

using namespace testcoursressources;

using Relation = TArticleRelationCoursRessource;
using Visite = std::tuple<TypeGenreRessource, std::uint32_t, TDomaine, std::uint32_t>;

// k1: martin all year (group name "G1"), durand twice (weeks 1-10 and 11-20), class 6A, room 3 on
// weeks 1-26. k2: class 6B on weeks 1-40, parts 6A-1 (1-20) and 6A-2 (21-40). k3, a study hall:
// durand on weeks 30-40.
class RequetesRelations : public EcoleCoursRessources {
protected:
    std::uint32_t k1 = 0, k2 = 0, k3 = 0;
    std::uint32_t rMartin = 0, rDurand1 = 0, rDurand2 = 0, rClasseA = 0, rSalle = 0;
    std::uint32_t rClasseB = 0, rPartie1 = 0, rPartie2 = 0, rDurandK3 = 0;

    void SetUp() override {
        EcoleCoursRessources::SetUp();
        k1 = CreerCours();
        k2 = CreerCours();
        k3 = CreerCours(MasqueDomaine, TypeStatutCours::EnseignementPermanence);
        rMartin =
            Lier(k1, Prof, martin, MasqueDomaine, [](Relation& r) { r.NomGroupe = QStringLiteral("G1"); });
        rDurand1 =
            Lier(k1, Prof, durand, Semaines(1, 10), [](Relation& r) { r.RessourceObligatoire = false; });
        rDurand2 =
            Lier(k1, Prof, durand, Semaines(11, 20), [](Relation& r) { r.RessourceObligatoire = false; });
        rClasseA = Lier(k1, Cla, classeA, MasqueDomaine, [](Relation& r) { r.RessourceObligatoire = false; });
        rSalle = Lier(k1, Sal, salle, Semaines(1, 26), [](Relation& r) { r.RessourceObligatoire = false; });
        rClasseB = Lier(k2, Cla, classeB, Semaines(1, 40));
        rPartie1 = Lier(k2, Par, partieA1, Semaines(1, 20));
        rPartie2 = Lier(k2, Par, partieA2, Semaines(21, 40));
        rDurandK3 = Lier(k3, Prof, durand, Semaines(30, 40));
    }

    std::vector<Visite> VisitesDuCours(std::uint32_t cours, const TOptionsParcoursRelations& options,
                                       const TDomaine& domaine) {
        std::vector<Visite> visites;
        EXPECT_FALSE(ParcourirRessourcesDuCours(
            cours,
            [&](TVisiteRessourceDuCours& v) {
                EXPECT_EQ(v.Donnees, this);
                visites.emplace_back(v.GenreRessource, v.Composante, v.DomaineVisite,
                                     NombreOccurrencesVisite);
                return false;
            },
            this, options, domaine));
        return visites;
    }
};

TEST_F(RequetesRelations, LesRessourcesDuCoursParOccurrenceOuFusionnees) {
    TOptionsParcoursRelations fusion, parOccurrence;
    parOccurrence.ParOccurrence = true;
    const TDomaine vide{};
    struct Cas {
        const char* nom;
        TOptionsParcoursRelations options;
        TDomaine domaine;
        std::vector<Visite> visites;
    };
    const Cas cas[] = {
        {"fusion sur l'année",
         fusion,
         MasqueDomaine,
         {{Prof, martin, MasqueDomaine, 1},
          {Prof, durand, Semaines(1, 20), 2},
          {Cla, classeA, MasqueDomaine, 1},
          {Sal, salle, Semaines(1, 26), 1}}},
        {"par occurrence sur 5-15",
         parOccurrence,
         Semaines(5, 15),
         {{Prof, martin, Semaines(5, 15), 1},
          {Prof, durand, Semaines(5, 10), 1},
          {Prof, durand, Semaines(11, 15), 1},
          {Cla, classeA, Semaines(5, 15), 1},
          {Sal, salle, Semaines(5, 15), 1}}},
        {"fusion sur 18-40: une seule occurrence rencontre",
         fusion,
         Semaines(18, 40),
         {{Prof, martin, Semaines(18, 40), 1},
          {Prof, durand, Semaines(18, 20), 1},
          {Cla, classeA, Semaines(18, 40), 1},
          {Sal, salle, Semaines(18, 26), 1}}},
        {"domaine vide sans drapeau", fusion, vide, {}},
        {"domaine vide avec AussiDomaineVide",
         {false, false, true},
         vide,
         {{Prof, martin, vide, 0}, {Prof, durand, vide, 0}, {Cla, classeA, vide, 0}, {Sal, salle, vide, 0}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(VisitesDuCours(k1, c.options, c.domaine), c.visites);
    }
    // By kind: only the classes and parts asked.
    std::vector<std::uint32_t> parties;
    ParcourirRessourcesDuCoursParGenre(
        k2, Par,
        [&](TVisiteRessourceDuCours& v) {
            parties.push_back(v.Composante);
            return false;
        },
        nullptr, fusion, Semaines(15, 25));
    EXPECT_EQ(parties, (std::vector<std::uint32_t>{partieA1, partieA2}));
}

TEST_F(RequetesRelations, UnTraitementPeutSupprimerCeQuiResteAVisiterEtLesCurseursSontRendus) {
    Relations().Handle()->XiLire(rSalle);
    Cours().Handle()->XiLire(k3);
    std::vector<std::uint32_t> vues;
    TOptionsParcoursRelations parOccurrence;
    parOccurrence.ParOccurrence = true;
    const bool arret = ParcourirRessourcesDuCours(
        k1,
        [&](TVisiteRessourceDuCours& v) {
            // The visited relation is current; the first visit deletes the second occurrence of durand.
            vues.push_back(Relations().Handle()->XiNumeroCourant());
            if (vues.size() == 1) {
                EXPECT_FALSE(Relations().SupprimerArticle(rDurand2));
            }
            return v.GenreRessource == Cla;
        },
        nullptr, parOccurrence, MasqueDomaine);
    EXPECT_TRUE(arret);
    EXPECT_EQ(vues, (std::vector<std::uint32_t>{rMartin, rDurand1, rClasseA}));
    EXPECT_EQ(Relations().Handle()->XiNumeroCourant(), rSalle);
    EXPECT_EQ(Cours().Handle()->XiNumeroCourant(), k3);
}

TEST_F(RequetesRelations, LesCoursDUneRessourceParStatuts) {
    struct Cas {
        const char* nom;
        TEnsembleStatutsCours statuts;
        bool parOccurrence;
        TDomaine domaine;
        std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>>
            visites; // course, relation, merged
    };
    const TEnsembleStatutsCours normal = StatutCoursSeul(TypeStatutCours::EnseignementNormal);
    const TEnsembleStatutsCours tous = normal | StatutCoursSeul(TypeStatutCours::EnseignementPermanence);
    const Cas cas[] = {
        {"cours normaux, fusion", normal, false, MasqueDomaine, {{k1, rDurand2, 2}}},
        {"cours normaux, par occurrence",
         normal,
         true,
         MasqueDomaine,
         {{k1, rDurand1, 1}, {k1, rDurand2, 1}}},
        {"tous statuts sur 15-35", tous, true, Semaines(15, 35), {{k1, rDurand2, 1}, {k3, rDurandK3, 1}}},
        {"permanence hors de ses semaines",
         StatutCoursSeul(TypeStatutCours::EnseignementPermanence),
         false,
         Semaines(1, 20),
         {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TOptionsParcoursRelations options;
        options.ParOccurrence = c.parOccurrence;
        std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>> visites;
        ParcourirCoursDeRessourceParStatuts(
            Prof, durand, c.statuts,
            [&](void*) {
                // The relation and its course are current.
                EXPECT_EQ(Relations().Courant().Cours, Cours().Handle()->XiNumeroCourant());
                visites.emplace_back(Cours().Handle()->XiNumeroCourant(),
                                     Relations().Handle()->XiNumeroCourant(), NombreRelationsVisite);
                return false;
            },
            nullptr, options, c.domaine);
        EXPECT_EQ(visites, c.visites);
    }
    TypeParcoursNumerosEtDomaines liste;
    ListeCoursEtDomainesDeRessource(Prof, durand, tous, MasqueDomaine, false, false, liste);
    ASSERT_EQ(liste.Elements().size(), 2u);
    EXPECT_EQ(liste.Elements()[0].Numero, k1);
    EXPECT_EQ(liste.Elements()[0].Domaine, Semaines(1, 20));
    EXPECT_EQ(liste.Elements()[0].Valeur, 2u);
    EXPECT_EQ(liste.Elements()[1].Numero, k3);
    EXPECT_EQ(liste.Elements()[1].Domaine, Semaines(30, 40));
}

TEST_F(RequetesRelations, LesComptesDuCours) {
    struct Cas {
        const char* nom;
        std::uint32_t obtenu, attendu;
    };
    Cours().Handle()->XiLire(k1);
    const Cas cas[] = {
        {"professeurs de k1 sur l'année", NombreDeRessourcesDuCoursParGenre(k1, Prof, MasqueDomaine), 3},
        {"professeurs de k1 sur 12-15", NombreDeRessourcesDuCoursParGenre(k1, Prof, Semaines(12, 15)), 2},
        {"domaine vide", NombreDeRessourcesDuCoursParGenre(k1, Prof, TDomaine{}), 0},
        {"maximum par semaine", NombreMaximalParSemaineDeRessourcesDuCours(k1, Prof, MasqueDomaine), 2},
        {"maximum sur 30-40", NombreMaximalParSemaineDeRessourcesDuCours(k1, Prof, Semaines(30, 40)), 1},
        {"ressources du cours courant", NombreDeRessourcesDuCoursCourant(false, MasqueDomaine), 5},
        {"classes de k2, une partie comptant sa classe", NombreDeClassesDuCours(k2, MasqueDomaine), 2},
        {"classes de k2 sur 41-52", NombreDeClassesDuCours(k2, Semaines(41, 52)), 0},
        {"parties de k2 sur 15-25", NombreRelationsDuCoursParGenreSurDomaine(k2, Par, Semaines(15, 25)), 2},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(c.obtenu, c.attendu);
    }
    EXPECT_TRUE(CoursSansClasseNiPartie(k3, MasqueDomaine));
    EXPECT_TRUE(CoursSansClasseNiPartie(k2, Semaines(41, 52)));
    EXPECT_FALSE(CoursSansClasseNiPartie(k2, Semaines(1, 2)));
    // A deleted teacher is no longer counted.
    const std::uint32_t absent = Lier(k3, Prof, 999);
    EXPECT_EQ(NombreDeRessourcesDuCoursParGenre(k3, Prof, MasqueDomaine), 1u);
    EXPECT_EQ(NombreRelationsDuCoursParGenreSurDomaine(k3, Prof, MasqueDomaine), 2u);
    EXPECT_NE(absent, 0u);
}

TEST_F(RequetesRelations, LesListesEtEnsembles) {
    TCardinalDynArray l{42};
    ListeRelationsDuCours(k1, l);
    EXPECT_EQ(l, (TCardinalDynArray{rMartin, rDurand1, rDurand2, rClasseA, rSalle}));
    ListeRelationsDuCoursSurDomaine(k1, Semaines(21, 30), l);
    EXPECT_EQ(l, (TCardinalDynArray{rMartin, rClasseA, rSalle}));
    ListeRelationsDuCoursParGenreSurDomaine(k1, Prof, Semaines(15, 52), l);
    EXPECT_EQ(l, (TCardinalDynArray{rMartin, rDurand2}));
    ListeRelationsCoursRessource(k1, Prof, durand, l);
    EXPECT_EQ(l, (TCardinalDynArray{rDurand1, rDurand2}));
    ListeRelationsDeRessource(Prof, durand, l);
    EXPECT_EQ(l, (TCardinalDynArray{rDurand1, rDurand2, rDurandK3}));
    ListeRelationsDeRessourceSurDomaine(Prof, durand, Semaines(5, 5), l);
    EXPECT_EQ(l, (TCardinalDynArray{rDurand1}));
    ListeRessourcesDuCoursParGenre(k2, Par, Semaines(20, 21), l);
    EXPECT_EQ(l, (TCardinalDynArray{partieA1, partieA2}));
    // Classes first, then the class of each part, repeats kept.
    ListeClassesDuCours(k2, MasqueDomaine, l);
    EXPECT_EQ(l, (TCardinalDynArray{classeB, classeA, classeA}));
    EnsembleCoursDeRessource(Prof, durand, l);
    EXPECT_EQ(l, (TCardinalDynArray{k1, k3}));
    EnsembleCoursDeRessourceSurDomaine(Prof, durand, Semaines(21, 29), l);
    EXPECT_TRUE(l.empty());
    EXPECT_EQ(DomaineDeRessourceDansCours(Prof, durand, k1, Semaines(8, 30)), Semaines(8, 20));
    EXPECT_EQ(DomaineDeRessourceDansCours(Prof, durand, k2, MasqueDomaine), TDomaine{});
}

TEST_F(RequetesRelations, LesTestsSurLesRelationsDuCours) {
    std::uint32_t trouvee = 0;
    EXPECT_TRUE(EstRessourceDansCoursHorsExclues(Prof, durand, k1, Semaines(5, 15), nullptr, &trouvee));
    EXPECT_EQ(trouvee, rDurand1);
    const TCardinalDynArray exclues{rDurand1};
    EXPECT_TRUE(EstRessourceDansCoursHorsExclues(Prof, durand, k1, Semaines(5, 15), &exclues, &trouvee));
    EXPECT_EQ(trouvee, rDurand2);
    EXPECT_FALSE(EstRessourceDansCoursHorsExclues(Prof, durand, k1, Semaines(5, 10), &exclues, &trouvee));
    EXPECT_EQ(trouvee, 0u);
    EXPECT_FALSE(EstRessourceDansCoursHorsExclues(Prof, martin, k2, MasqueDomaine));

    EXPECT_EQ(RangDeRelationDansCours(rDurand2, MasqueDomaine), 2u);
    EXPECT_EQ(RangDeRelationDansCours(rDurand2, Semaines(11, 52)), 1u);
    EXPECT_EQ(RangDeRelationDansCours(rDurand2, Semaines(1, 10)), 0u);
    EXPECT_EQ(RangDeRelationDansCours(999, MasqueDomaine), 0u);

    Relations().Handle()->XiLire(rSalle);
    EXPECT_TRUE(ChercherNiemeRelationDuCoursParGenre(Prof, k1, 2, Semaines(12, 52)));
    EXPECT_EQ(Relations().Handle()->XiNumeroCourant(), rDurand2);
    Relations().Handle()->XiLire(rSalle);
    EXPECT_FALSE(ChercherNiemeRelationDuCoursParGenre(Prof, k1, 3, Semaines(12, 52)));
    EXPECT_EQ(Relations().Handle()->XiNumeroCourant(), rSalle);

    EXPECT_TRUE(CoursAvecRessourceMultiple(k1, Prof, Semaines(1, 1)));
    EXPECT_FALSE(CoursAvecRessourceMultiple(k1, Prof, Semaines(21, 52)));
    EXPECT_FALSE(CoursAvecRessourceMultiple(k1, Cla, MasqueDomaine));
    EXPECT_TRUE(CoursARessourceObligatoire(k1, MasqueDomaine));
    EXPECT_FALSE(CoursARessourceObligatoire(k3, Semaines(1, 29)));

    EXPECT_TRUE(NomGroupeDansCours(k1, QStringLiteral("G1")));
    EXPECT_FALSE(NomGroupeDansCours(k1, QStringLiteral("G2")));
    EXPECT_FALSE(TousNomsGroupesRemplis(k1));
    EXPECT_EQ(NomGroupeDuCours(k1, Semaines(30, 40)), QStringLiteral("G1"));
    // Two teachers, even with the same name, give none.
    Relation d = Relations().Article(rDurand2);
    d.NomGroupe = QStringLiteral("G1");
    ASSERT_FALSE(Relations().ModifierArticle(rDurand2, d));
    EXPECT_EQ(NomGroupeDuCours(k1, Semaines(11, 20)), QString());
}

TEST_F(RequetesRelations, UneRessourceDansUnCoursParSesRessourcesLieesEtSesCoursFils) {
    struct Cas {
        const char* nom;
        TypeGenreRessource genre;
        std::uint32_t ressource, cours;
        TOptionsRessourceDansCours options;
        bool dans;
        std::uint32_t relation; // where the relation table is left (rSalle: not moved)
    };
    TOptionsRessourceDansCours liees;
    liees.AvecLiees = true;
    TOptionsRessourceDansCours sansPositionner;
    sansPositionner.SansPositionner = true;
    const Cas cas[] = {
        {"une classe par ses parties", Cla, classeA, k2, {}, true, rPartie1},
        {"une partie par sa classe", Par, partieA2, k1, {}, true, rClasseA},
        {"sans la bouger", Par, partieA2, k1, sansPositionner, true, rSalle},
        {"un groupe sans ses composantes", Grp, groupe, k2, {}, false, rSalle},
        {"un groupe par ses composantes", Grp, groupe, k2, liees, true, rClasseB},
        {"une salle", Sal, salle, k1, {}, true, rSalle},
        {"un professeur absent", Prof, 999, k1, {}, false, rSalle},
        {"un cours absent", Prof, martin, 999, {}, false, rSalle},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Relations().Handle()->XiLire(rSalle);
        EXPECT_EQ(EstRessourceDansCours(c.genre, c.ressource, c.cours, MasqueDomaine, c.options), c.dans);
        EXPECT_EQ(Relations().Handle()->XiNumeroCourant(), c.relation);
    }
    EXPECT_FALSE(EstRessourceDansCours(Cla, classeA, k2, Semaines(41, 52)));

    // A parent course answers through its children when asked.
    const TPereDeCoursFils ancien = PereDeCoursFils();
    struct Remettre {
        TPereDeCoursFils ancien;
        ~Remettre() { PereDeCoursFils() = ancien; }
    } remettre{ancien};
    const std::uint32_t pere =
        CreerCours(MasqueDomaine, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursPere);
    PereDeCoursFils() = [pere](INetBaseTables&, std::uint32_t) { return pere; };
    const std::uint32_t fils =
        CreerCours(MasqueDomaine, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursFils);
    ASSERT_EQ(Cours().Article(fils).CoursPere, pere);
    const std::uint32_t rFils = Lier(fils, Prof, martin, Semaines(1, 5));
    TOptionsRessourceDansCours avecFils;
    avecFils.AvecCoursFils = true;
    EXPECT_FALSE(EstRessourceDansCours(Prof, martin, pere, MasqueDomaine));
    EXPECT_TRUE(EstRessourceDansCours(Prof, martin, pere, MasqueDomaine, avecFils));
    EXPECT_EQ(Relations().Handle()->XiNumeroCourant(), rFils);
    EXPECT_FALSE(EstRessourceDansCours(Prof, martin, pere, Semaines(6, 52), avecFils));
}

TEST_F(RequetesRelations, CoursComparesParLeursRessources) {
    const std::uint8_t classes = 1u << unsigned(Cla), profs = 1u << unsigned(Prof);
    // 6A of k1 is linked to the parts of k2.
    EXPECT_TRUE(CoursOntRessourceCommune(k1, k2, classes, MasqueDomaine));
    EXPECT_FALSE(CoursOntRessourceCommune(k1, k2, profs, MasqueDomaine));
    EXPECT_FALSE(CoursOntRessourceCommune(k1, k2, classes, Semaines(41, 52)));
    EXPECT_TRUE(CoursOntRessourceCommune(k1, k3, profs, Semaines(1, 40)));

    const std::uint32_t k4 = CreerCours();
    Lier(k4, Prof, martin);
    Lier(k4, Prof, durand, Semaines(1, 10));
    Lier(k4, Cla, classeA);
    Lier(k4, Sal, salle, Semaines(5, 6));
    EXPECT_FALSE(MemesRessourcesDansCours(k1, k4, MasqueDomaine)); // durand once only
    EXPECT_TRUE(MemesRessourcesDansCours(k1, k4, Semaines(1, 10)));
    Lier(k4, Prof, durand, Semaines(11, 20));
    EXPECT_TRUE(MemesRessourcesDansCours(k1, k4, MasqueDomaine));
    EXPECT_FALSE(MemesRessourcesDansCours(k1, k2, MasqueDomaine));

    Relations().Handle()->XiLire(rSalle);
    EXPECT_TRUE(ChercherRelationCoursRessourceSurDomaine(Prof, durand, k1, MasqueDomaine, 2));
    EXPECT_EQ(Relations().Handle()->XiNumeroCourant(), rDurand2);
    EXPECT_FALSE(ChercherRelationCoursRessourceSurDomaine(Prof, durand, k1, Semaines(11, 52), 2));

    // Placed courses of the current teacher.
    Lier(k2, Prof, durand, Semaines(1, 5));
    for (std::uint32_t k : {k1, k2}) {
        TArticleCours c = Cours().Article(k);
        c.Etat = TypeEtatCours::Pose;
        ASSERT_FALSE(Cours().ModifierArticle(k, c));
    }
    HandleDeRessource(Prof)->Handle()->XiLire(durand);
    const TypeStatutCours normal = TypeStatutCours::EnseignementNormal;
    EXPECT_TRUE(RessourceCouranteAPlusieursCoursPlaces(normal, Prof, MasqueDomaine));
    EXPECT_FALSE(RessourceCouranteAPlusieursCoursPlaces(normal, Prof, Semaines(6, 52)));
    EXPECT_FALSE(
        RessourceCouranteAPlusieursCoursPlaces(TypeStatutCours::EnseignementPermanence, Prof, MasqueDomaine));

    Cours().Handle()->XiLire(k2);
    EXPECT_FALSE(RelationsDuCoursCourantSurDomainePotentiel(Semaines(21, 40)));
    EXPECT_FALSE(RelationsDuCoursCourantSurDomainePotentiel(Semaines(1, 20)));
    EXPECT_TRUE(ProfesseursDuCoursCourantSurSemainesDisjointes(MasqueDomaine));
    Cours().Handle()->XiLire(k3);
    EXPECT_TRUE(RelationsDuCoursCourantSurDomainePotentiel(Semaines(30, 40)));
    EXPECT_FALSE(RelationsDuCoursCourantSurDomainePotentiel(Semaines(29, 40)));
    Cours().Handle()->XiLire(k1);
    EXPECT_FALSE(ProfesseursDuCoursCourantSurSemainesDisjointes(Semaines(1, 1)));
    EXPECT_TRUE(ProfesseursDuCoursCourantSurSemainesDisjointes(TDomaine{}));
}

TEST_F(RequetesRelations, RelationsDUneRessourceParSemaineHomologuesEtCoursDesRessourcesLiees) {
    Lier(k2, Par, partieA1, Semaines(15, 25));
    struct Cas {
        const char* nom;
        std::uint32_t obtenu, attendu;
    };
    const Cas cas[] = {
        {"une partie deux fois en semaines 15-20",
         NombreMaximalParSemaineDeRelationsDeRessource(Par, partieA1, k2, MasqueDomaine, false), 2},
        {"hors de ces semaines",
         NombreMaximalParSemaineDeRelationsDeRessource(Par, partieA1, k2, Semaines(21, 52), false), 1},
        {"une classe et ses parties sans les liées",
         NombreMaximalParSemaineDeRelationsDeRessource(Cla, classeA, k1, MasqueDomaine, false), 1},
        {"domaine vide", NombreMaximalParSemaineDeRelationsDeRessource(Par, partieA1, k2, TDomaine{}, false),
         0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(c.obtenu, c.attendu);
    }

    Relations().Handle()->XiLire(rDurand1);
    EXPECT_TRUE(RelationCouranteNeCouvrePasDomaine(Semaines(5, 15), false));
    EXPECT_FALSE(RelationCouranteNeCouvrePasDomaine(Semaines(5, 10), false));
    EXPECT_FALSE(RelationCouranteNeCouvrePasDomaine(Semaines(11, 15), false));
    Relations().Handle()->XiLire(rSalle);
    EXPECT_TRUE(RelationCouranteNeCouvrePasDomaine(MasqueDomaine, false));
    EXPECT_FALSE(RelationCouranteNeCouvrePasDomaine(MasqueDomaine, true));

    // The second occurrence of durand in k1 has its homologue in k4 (second there too).
    const std::uint32_t k4 = CreerCours();
    const std::uint32_t h1 = Lier(k4, Prof, durand, Semaines(1, 2));
    Cours().Handle()->XiLire(k4);
    Relations().Handle()->XiLire(rDurand2);
    EXPECT_FALSE(ChercherRelationHomologueDansCoursCourant());
    EXPECT_EQ(Relations().Handle()->XiNumeroCourant(), rDurand2);
    const std::uint32_t h2 = Lier(k4, Prof, durand, Semaines(3, 4));
    Relations().Handle()->XiLire(rDurand2);
    EXPECT_TRUE(ChercherRelationHomologueDansCoursCourant());
    EXPECT_EQ(Relations().Handle()->XiNumeroCourant(), h2);
    EXPECT_NE(h1, h2);

    // 6A is in k1 itself and in k2 through its parts; the study hall k3 is not an ordinary course.
    TCardinalDynArray l{7};
    EnsembleCoursDeRessourceEtLiees(Cla, classeA, l, MasqueDomaine);
    EXPECT_EQ(l, (TCardinalDynArray{k1, k2}));
    EnsembleCoursDeRessourceEtLiees(Par, partieA2, l, Semaines(41, 52));
    EXPECT_EQ(l, (TCardinalDynArray{k1}));
    EnsembleCoursDeRessourceEtLiees(Prof, durand, l, MasqueDomaine);
    EXPECT_EQ(l, (TCardinalDynArray{k1, k4}));
}

TEST_F(RequetesRelations, ValeursEffectivesDUneRessourceDansSonCours) {
    const TArticleCours c = Cours().Article(k1);
    const std::uint32_t autre = c.Matiere + 40;
    const std::uint32_t propre = Lier(k1, Prof, martin, Semaines(1, 1), [&](Relation& r) {
        r.Matiere = autre;
        r.Ponderation = 7;
        r.Alternance = c.Alternance + 9;
    });
    const std::uint32_t classe = Lier(k2, Cla, classeA, Semaines(41, 52), [&](Relation& r) {
        r.Matiere = autre;
        r.Ponderation = 7;
    });
    struct Cas {
        const char* nom;
        std::uint32_t relation, matiere, ponderation, alternance;
    };
    const TArticleCours c2 = Cours().Article(k2);
    const Cas cas[] = {
        {"professeur avec ses précisions", propre, autre, 7, c.Alternance + 9},
        {"professeur qui suit le cours", rMartin, c.Matiere, c.Ponderation, c.Alternance},
        {"une classe suit toujours le cours", classe, c2.Matiere, c2.Ponderation, c2.Alternance},
        {"relation absente", 999, 0, 0, 0},
    };
    for (const Cas& x : cas) {
        SCOPED_TRACE(x.nom);
        EXPECT_EQ(MatiereEffectiveDeRelation(x.relation), x.matiere);
        EXPECT_EQ(PonderationEffectiveDeRelation(x.relation), x.ponderation);
        EXPECT_EQ(AlternanceEffectiveDeRelation(x.relation), x.alternance);
    }
    EXPECT_TRUE(RelationAvecPrecision(Relations().Article(propre)));
    EXPECT_FALSE(RelationAvecPrecision(Relations().Article(rMartin)));
    // The effective subject becomes the current subject.
    TNetXi& matieres = *Base().TableXi(QStringLiteral("MATIERE"));
    EXPECT_TRUE(LireMatiereEffectiveDeRelation(rMartin));
    EXPECT_EQ(matieres.Handle()->XiNumeroCourant(), c.Matiere);
    EXPECT_FALSE(LireMatiereEffectiveDeRelation(999));
}

} // namespace cas_RequetesRelationCoursRessourceTest
