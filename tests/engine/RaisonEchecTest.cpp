// Why a course has no place, on a small hand-built school (five days of ten places): the map of impossible
// start places, and the reasons the tests find, each recorded on the course.
#include "../model/BaseCoursRessourcesTest.h"

#include "engine/WinGenreEchec.h"
#include "model/calendrier/DomainesCalendriers.h"
#include "model/calendrier/WinDisponibilite.h"
#include "model/calendrier/WinPeriode.h"
#include "model/cours/OrdresEmploiDuTemps.h"
#include "model/cours/WinRelationCours.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/WinProfesseur.h"
#include "model/ressources/OrdresZEF_Matiere.h"
#include "model/ressources/WinContrainteMatiereClasse.h"
#include "model/ressources/WinMatiere.h"
#include "model/semaines/SemainesPlaces.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace cas_RaisonEchecTest {

using namespace testcoursressources;

class RaisonEchec : public EcoleCoursRessources {
protected:
    void SetUp() override {
        EcoleCoursRessources::SetUp();
        TypeInfosBase& infos = InfosBaseDeSlot(0);
        infos.JoursParSemaine = 5;
        infos.PlacesParJour = 10;
        infos.PlacesParSemaine = 50;
        infos.DomainesFrequences = {MasqueDomaine, MasqueDomaine, MasqueDomaine};
        infos.DemiPension.Active = 0;
        infos.InterClasse = {};
        SemainesExcluesDeCalendrier() = {};
    }
    void TearDown() override {
        SemainesExcluesDeCalendrier() = {};
        EcoleCoursRessources::TearDown();
    }
    std::uint32_t Nouveau(std::uint32_t duree, bool interClasse = false) {
        const std::uint32_t c = CreerCours();
        TArticleCours a = Cours().Article(c);
        a.Duree = duree;
        a.Place = NONPLACE(0);
        a.Etat = TypeEtatCours::APoser;
        a.DomaineCours = {};
        a.Periode = TypePeriodeCours::SemaineAB;
        a.AvecInterClasse = interClasse;
        a.Fractionnable = true;
        EXPECT_FALSE(Cours().ModifierArticle(c, a));
        Lier(c, Prof, martin);
        return c;
    }
    void Indisponible(TypeGenreArticleDispo genre, std::uint32_t numero, std::uint32_t debut,
                      std::uint32_t fin,
                      TypeGenreDisponibilite g = TypeGenreDisponibilite::GD_IndisponibiliteDure,
                      const TDomaine& semaines = MasqueDomaine) {
        TArticleDisponibilite a{};
        a.GenreArticle = genre;
        a.NumeroArticle = numero;
        a.GenreDisponibilite = g;
        a.PlaceDebut = debut;
        a.PlaceFin = fin;
        a.DomaineDisponibilite = semaines;
        std::uint32_t n = 0;
        EXPECT_FALSE(TableDisponibilite(Base())->CreerArticle(a, n));
    }
    // A course of the teacher already placed at that place on every week.
    std::uint32_t Pose(std::uint32_t place, std::uint32_t duree) {
        const std::uint32_t c = Nouveau(duree);
        TArticleCours a = Cours().Article(c);
        a.Place = place;
        a.Etat = TypeEtatCours::Pose;
        a.DomaineCours = MasqueDomaine;
        EXPECT_FALSE(Cours().ModifierArticle(c, a));
        return c;
    }
};

TEST_F(RaisonEchec, LeTauxOccupationRapporteLesPlacesOccupeesAuxPlacesDisponibles) {
    // Day 0 hard-unavailable, day 1 softly, five places of day 2 taken.
    Indisponible(TypeGenreArticleDispo::GA_Professeur, martin, 0, 9);
    Indisponible(TypeGenreArticleDispo::GA_Professeur, martin, 10, 19,
                 TypeGenreDisponibilite::GD_IndisponibiliteSouple);
    Pose(20, 5);
    struct Cas {
        std::uint32_t ressource;
        bool surOptionnelles;
        TDomaine semaines;
        std::uint32_t taux;
    };
    const std::uint32_t maximum = 0xFFFFFFFFu;
    for (const Cas& k :
         {Cas{martin, false, MasqueDomaine, 5 * 100 / 30}, Cas{martin, true, MasqueDomaine, 5 * 100 / 40},
          Cas{martin, false, Semaines(3, 4), 16}, Cas{martin, false, TDomaine{}, maximum},
          Cas{durand, false, MasqueDomaine, 0}})
        EXPECT_EQ(TauxOccupationRessource(Prof, k.ressource, k.surOptionnelles, k.semaines), k.taux)
            << k.ressource << " " << k.surOptionnelles;
    // Every remaining place taken: full.
    Pose(25, 5);
    for (std::uint32_t debut : {30u, 40u})
        Pose(debut, 10);
    EXPECT_EQ(TauxOccupationRessource(Prof, martin, false, MasqueDomaine), 100u);
    // The teacher is then full: a new course of it fails with "PasDePlace" before any range test.
    const std::uint32_t c = Nouveau(2);
    TDomaine semaines = MasqueDomaine;
    EXPECT_FALSE(DeterminerRaisonEchec(c, semaines));
    EXPECT_EQ(Cours().Article(c).RaisonEchec, RaisonPasDePlace);
    EXPECT_EQ(TexteRaisonEchec(RaisonPasDePlace), QStringLiteral("PasDePlace"));
}

TEST_F(RaisonEchec, UnCoursFractionnableSurLAnneeEstCherchePeriodeParPeriode) {
    // Two periods after the whole year, in table order: weeks 1..20, then 21..52. The teacher is never
    // there on weeks 1..20.
    TNetPeriode* periodes = TablePeriode(Base());
    ASSERT_NE(periodes, nullptr);
    for (const auto& [debut, fin] : {std::pair{1, 20}, std::pair{21, 52}}) {
        TArticlePeriode p{};
        p.DomainePeriode = Semaines(debut, fin);
        std::uint32_t n = 0;
        ASSERT_FALSE(periodes->CreerArticle(p, n));
    }
    Indisponible(TypeGenreArticleDispo::GA_Professeur, martin, 0, 49,
                 TypeGenreDisponibilite::GD_IndisponibiliteDure, Semaines(1, 20));
    ASSERT_EQ(MotDomaine(DomainesDerives().DomaineAnneeScolaire) & ~MotDomaine(MasqueDomaine), 0u);

    // Splittable, asked for the whole year: the first period left to try gives its weeks.
    const std::uint32_t c = Nouveau(2);
    TDomaine semaines = MasqueDomaine;
    EXPECT_TRUE(DeterminerRaisonEchec(c, semaines));
    EXPECT_EQ(MotDomaine(semaines), MotDomaine(Semaines(21, 52)));
    EXPECT_EQ(Cours().Article(c).Etat, TypeEtatCours::APoser);
    EXPECT_EQ(Cours().Article(c).RaisonEchec, 0);

    // Not splittable: the whole year, where some week has no place.
    const std::uint32_t d = Nouveau(2);
    TArticleCours a = Cours().Article(d);
    a.Fractionnable = false;
    ASSERT_FALSE(Cours().ModifierArticle(d, a));
    semaines = MasqueDomaine;
    EXPECT_FALSE(DeterminerRaisonEchec(d, semaines));
    EXPECT_EQ(Cours().Article(d).RaisonEchec, RaisonPlageTropPetite);
    // Splittable but asked for part of the year: no walk either.
    const std::uint32_t e = Nouveau(2);
    semaines = Semaines(10, 30);
    EXPECT_FALSE(DeterminerRaisonEchec(e, semaines));
    EXPECT_EQ(Cours().Article(e).RaisonEchec, RaisonPlageTropPetite);
}

TEST_F(RaisonEchec, ChaqueRaisonASonTexte) {
    const std::pair<std::uint8_t, const char*> cas[] = {
        {0, "Indéterminé"},
        {1, "DomaineCloturé"},
        {3, "PlageTropPetite"},
        {8, "PlageAvecDP"},
        {10, "QuinzaineCoursFilsIncompatibleDomaine"},
        {0x83, "PlageTropPetite"},
        {11, "?"},
        {0xFF, "?"},
    };
    for (const auto& [raison, texte] : cas)
        EXPECT_EQ(TexteRaisonEchec(raison), QString::fromUtf8(texte)) << int(raison);
}

TEST_F(RaisonEchec, LaCarteMarqueLesDebutsQuiSortentDuJourOuRencontrentUneIndisponibilite) {
    const std::uint32_t c = Nouveau(3);
    // Teacher unavailable at place 2 of day 1; the course, at place 5 of day 3.
    Indisponible(TypeGenreArticleDispo::GA_Professeur, martin, 12, 12);
    Indisponible(TypeGenreArticleDispo::GA_Cours, c, 35, 35);
    TRecherchePlace r(10, c, MasqueDomaine, 5, false);
    struct Cas {
        int jour;
        std::uint32_t place;
        bool marquee;
    };
    for (const Cas& k :
         {Cas{0, 7, false}, Cas{0, 8, true}, Cas{4, 9, true}, Cas{1, 0, true}, Cas{1, 2, true},
          Cas{1, 3, false}, Cas{3, 2, false}, Cas{3, 3, true}, Cas{3, 5, true}, Cas{3, 6, false}})
        EXPECT_EQ(r.EstPlaceMarquee(MasqueDomaine, k.jour, k.place), k.marquee) << k.jour << " " << k.place;
    EXPECT_FALSE(r.EstPlaceMarquee(TDomaine{}, 0, 9));
    EXPECT_EQ(r.JoursComplets(5), 0);
    // Without unavailabilities, only the ends of days.
    TRecherchePlace sans(10, c, MasqueDomaine, 5, true);
    EXPECT_FALSE(sans.EstPlaceMarquee(MasqueDomaine, 1, 0));
    EXPECT_TRUE(sans.EstPlaceMarquee(MasqueDomaine, 1, 8));
    // A day whose every start is marked is complete, and stops being so when one is cleared.
    for (std::uint32_t p = 0; p < 10; ++p)
        sans.MarquerPlace(5, 2, true, p);
    EXPECT_EQ(sans.JoursComplets(5), 1 << 2);
    sans.MarquerPlace(5, 2, false, 0);
    EXPECT_EQ(sans.JoursComplets(5), 0);
}

TEST_F(RaisonEchec, LaPremiereRaisonTrouveeEstEnregistreeSurLeCours) {
    struct Cas {
        const char* nom;
        std::uint32_t duree;
        bool interClasse;
        int preparation; // 0 none, 1 teacher never available, 2 break at place 5, 3 half-board 4..6,
                         // 4 every week closed, 5 no week
        std::uint8_t raison;
        bool essayer;
        TypeEtatCours etat;
    };
    const Cas cas[] = {
        {"rien", 2, false, 0, 0, true, TypeEtatCours::APoser},
        {"prof jamais là", 2, false, 1, RaisonPasDePlace, false, TypeEtatCours::EnEchec},
        {"trop long pour la journée", 11, false, 0, RaisonPlageTropPetite, false, TypeEtatCours::EnEchec},
        {"interclasse", 10, true, 2, RaisonPlageAvecInterclasse, false, TypeEtatCours::EnEchec},
        {"interclasse non demandé", 10, false, 2, 0, true, TypeEtatCours::APoser},
        {"demi-pension", 10, false, 3, RaisonPlageAvecDP, false, TypeEtatCours::EnEchec},
        {"demi-pension évitable", 3, false, 3, 0, true, TypeEtatCours::APoser},
        {"semaines closes", 2, false, 4, RaisonDomaineCloture, false, TypeEtatCours::EnEchec},
        {"aucune semaine", 2, false, 5, RaisonDomaineCloture, true, TypeEtatCours::EnEchec},
    };
    for (const Cas& k : cas) {
        TypeInfosBase& infos = InfosBaseDeSlot(0);
        infos.InterClasse = {};
        infos.DemiPension.Active = 0;
        SemainesExcluesDeCalendrier() = {};
        const std::uint32_t c = Nouveau(k.duree, k.interClasse);
        TDomaine semaines = MasqueDomaine;
        switch (k.preparation) {
        case 1:
            Indisponible(TypeGenreArticleDispo::GA_Professeur, martin, 0, 49);
            break;
        case 2:
            infos.InterClasse.Actif[0] = 1;
            infos.InterClasse.Place[0] = 5;
            break;
        case 3:
            infos.DemiPension.Active = 1;
            infos.DemiPension.FinMatinee = 4;
            infos.DemiPension.DebutApresMidi = 6;
            for (int j = 0; j < 5; ++j)
                infos.JoursDemiPension[std::size_t(j)] = 1;
            break;
        case 4:
            SemainesExcluesDeCalendrier() = [](INetBaseTables&, std::uint32_t) { return MasqueDomaine; };
            break;
        case 5:
            semaines = {};
            break;
        default:
            break;
        }
        EXPECT_EQ(DeterminerRaisonEchec(c, semaines), k.essayer) << k.nom;
        const TArticleCours a = Cours().Article(c);
        EXPECT_EQ(a.RaisonEchec, k.raison) << k.nom;
        EXPECT_EQ(a.Etat, k.etat) << k.nom;
        if (k.preparation == 1) {
            // The teacher's unavailability would stop every later case.
            TNetDisponibilite& t = *TableDisponibilite(Base());
            for (std::uint32_t n = 1; n <= 4; ++n)
                t.SupprimerArticle(n);
        }
    }
}

TEST_F(RaisonEchec, LesLimitesDUneMatiereParJourDonnentLesRaisons4Et5) {
    TOrdreCreerMatiere creation(*TableMatiere(Base()), QStringLiteral("FR"), QStringLiteral("FR"), ModeFaire);
    ASSERT_EQ(creation.Executer(), nullptr);
    const std::uint32_t fr = creation.GetArticleCree();
    TNetContrainteMatiereClasse& regles = *TableContrainteMatiereClasse(Base());
    // Class A has two places of French on each of its five days; on day 4 only on weeks 1 to 10.
    for (std::uint32_t jour = 0; jour < 5; ++jour) {
        const std::uint32_t k = Pose(jour * 10 + 1, 2);
        TArticleCours a = Cours().Article(k);
        a.Matiere = fr;
        if (jour == 4) a.DomaineCours = Semaines(1, 10);
        ASSERT_FALSE(Cours().ModifierArticle(k, a));
        Lier(k, Cla, classeA);
    }
    struct Cas {
        const char* nom;
        TypeIncompatibiliteMatiereClasse regle; // IncompatibiliteRien: none
        std::uint32_t maximum;
        TypePeriodeCours periode;
        std::uint8_t raison;
    };
    const Cas cas[] = {
        {"no rule", IncompatibiliteRien, 0, TypePeriodeCours::SemaineAB, 0},
        {"once a day, every day taken on some week", IncompatibiliteMemeJournee, 0,
         TypePeriodeCours::SemaineAB, RaisonTropCoursMM},
        {"once a day, a fortnightly course: not on every week", IncompatibiliteMemeJournee, 0,
         TypePeriodeCours::SemaineA, 0},
        {"four places a day leave room", IncompatibiliteMaxHJournee, 4, TypePeriodeCours::SemaineAB, 0},
        {"three places a day do not", IncompatibiliteMaxHJournee, 3, TypePeriodeCours::SemaineAB,
         RaisonTropDureeCoursMM},
        {"one place a half-day: two a day", IncompatibiliteMaxHDemiJournee, 1, TypePeriodeCours::SemaineAB,
         RaisonTropDureeCoursMM},
        {"two places a half-day: four a day", IncompatibiliteMaxHDemiJournee, 2, TypePeriodeCours::SemaineAB,
         0},
    };
    for (const Cas& k : cas) {
        IResultat r;
        SupprimerContraintesCouple(regles, fr, fr, r);
        if (k.regle != IncompatibiliteRien) {
            ASSERT_TRUE(
                CreerContrainteMatiereClasse(regles, classeA, fr, fr, k.regle, k.maximum, true, false, r))
                << k.nom;
        }
        const std::uint32_t c = Nouveau(2);
        TArticleCours a = Cours().Article(c);
        a.Matiere = fr;
        a.Periode = k.periode;
        a.Fractionnable = false;
        ASSERT_FALSE(Cours().ModifierArticle(c, a));
        Lier(c, Cla, classeA);
        TDomaine semaines = MasqueDomaine;
        EXPECT_EQ(DeterminerRaisonEchec(c, semaines), k.raison == 0) << k.nom;
        EXPECT_EQ(Cours().Article(c).RaisonEchec, k.raison) << k.nom;
    }
}

TEST_F(RaisonEchec, UneSemaineSansSeanceDuCoursPereDonneLaRaison10) {
    // Weeks A are the odd weeks, weeks B the even ones; weeks 41..52 belong to neither in one case.
    TDomaine impaires{}, paires{};
    for (int w = 1; w <= 52; ++w)
        TDomaine::Inclure(w % 2 != 0 ? impaires : paires, w);
    using P = TypePeriodeCours;
    struct Cas {
        const char* nom;
        P periodePere;
        bool volatiles;
        std::vector<P> seances;
        TDomaine semaines;
        bool fortnightsTo40;
        std::uint8_t raison;
    };
    const Cas cas[] = {
        {"sessions of both fortnights",
         P::SemaineAB,
         false,
         {P::SemaineA, P::SemaineB},
         MasqueDomaine,
         false,
         0},
        {"sessions of weeks A only, every week asked",
         P::SemaineAB,
         false,
         {P::SemaineA},
         MasqueDomaine,
         false,
         RaisonQuinzaineCoursFilsIncompatibleDomaine},
        {"sessions of weeks A only, weeks A asked", P::SemaineAB, false, {P::SemaineA}, impaires, false, 0},
        {"an every-week session", P::SemaineAB, false, {P::SemaineA, P::SemaineAB}, MasqueDomaine, false, 0},
        {"a fortnightly session", P::SemaineAB, false, {P::SemaineQ}, MasqueDomaine, false, 0},
        {"volatile sessions take either fortnight",
         P::SemaineAB,
         true,
         {P::SemaineA},
         MasqueDomaine,
         false,
         0},
        {"weeks in no fortnight",
         P::SemaineAB,
         false,
         {P::SemaineA, P::SemaineB},
         MasqueDomaine,
         true,
         RaisonQuinzaineCoursFilsIncompatibleDomaine},
        {"a fortnightly parent", P::SemaineA, false, {P::SemaineA}, impaires, false, 0},
        {"no session", P::SemaineAB, false, {}, MasqueDomaine, false, 0},
    };
    for (const Cas& k : cas) {
        TypeInfosBase& infos = InfosBaseDeSlot(0);
        TDomaine a = impaires, b = paires;
        if (k.fortnightsTo40) {
            a = DomaineDeMot(MotDomaine(a) & MotDomaine(Semaines(1, 40)));
            b = DomaineDeMot(MotDomaine(b) & MotDomaine(Semaines(1, 40)));
        }
        infos.DomainesFrequences = {MasqueDomaine, a, b};
        const std::uint32_t pere =
            CreerCours(MasqueDomaine, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursPere);
        TArticleCours ap = Cours().Article(pere);
        ap.Duree = 2;
        ap.Place = NONPLACE(0);
        ap.Etat = TypeEtatCours::APoser;
        ap.Periode = k.periodePere;
        ap.CoursPere = pere;
        ap.CoursFilsVolatiles = k.volatiles;
        ap.Fractionnable = false;
        ASSERT_FALSE(Cours().ModifierArticle(pere, ap));
        for (const P periode : k.seances) {
            const std::uint32_t f =
                CreerCours(MasqueDomaine, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursFils);
            TArticleCours af = Cours().Article(f);
            af.Place = 0;
            af.Duree = 2;
            af.Etat = TypeEtatCours::APoser;
            af.Periode = periode;
            af.CoursPere = pere;
            ASSERT_FALSE(Cours().ModifierArticle(f, af));
            ASSERT_TRUE(CreerRelationCours(pere, f));
            Lier(f, Prof, martin);
        }
        TDomaine semaines = k.semaines;
        EXPECT_EQ(DeterminerRaisonEchec(pere, semaines), k.raison == 0) << k.nom;
        EXPECT_EQ(Cours().Article(pere).RaisonEchec, k.raison) << k.nom;
    }
}

TEST_F(RaisonEchec, LesJoursLibresGarantisDUnProfesseurDonnentLaRaison7) {
    // Mornings are places 0..4, afternoons 5..9, no midday. The teacher is never there on days 0..2 and
    // teaches the mornings of days 3 and 4: five free places are left on each of those days.
    TypeInfosBase& infos = InfosBaseDeSlot(0);
    infos.DemiPension.FinMatinee = 5;
    infos.DemiPension.DebutApresMidi = 5;
    std::memset(infos.DemiJoursLibres, 0, sizeof infos.DemiJoursLibres);
    Indisponible(TypeGenreArticleDispo::GA_Professeur, martin, 0, 29);
    Pose(30, 5);
    Pose(40, 5);
    TNetProfesseur& profs = *ProfesseursBaseCourante();
    const auto garantir = [&](std::uint32_t prof, std::uint32_t jours, std::uint32_t demiJours) {
        TArticleProfesseur p = profs.Article(prof);
        p.JoursLibresGarantis = jours;
        p.DemiJoursLibresGarantis = demiJours;
        ASSERT_EQ(profs.ModifierArticle(prof, p), nullptr);
    };
    struct Cas {
        const char* nom;
        std::uint32_t jours, demiJours;
        bool apresMidiLibreJour4; // the base does not work on the afternoon of day 4
        std::uint8_t raison;
    };
    const Cas cas[] = {
        {"nothing guaranteed", 0, 0, false, 0},
        {"three free days: the days away", 3, 0, false, 0},
        {"four free days leave one day of five places", 4, 0, false, RaisonPasDePlaceAvecPlagesLibres},
        {"one free half-day: a taught morning costs nothing", 3, 1, false, 0},
        {"three free half-days take an afternoon", 3, 3, false, RaisonPasDePlaceAvecPlagesLibres},
        {"an afternoon the base does not work brings nothing", 3, 0, true, RaisonPasDePlaceAvecPlagesLibres},
    };
    for (const Cas& k : cas) {
        garantir(martin, k.jours, k.demiJours);
        infos.DemiJoursLibres[1][4] = k.apresMidiLibreJour4 ? 1 : 0;
        const std::uint32_t c = Nouveau(6);
        TDomaine semaines = MasqueDomaine;
        EXPECT_EQ(DeterminerRaisonEchec(c, semaines), k.raison == 0) << k.nom;
        EXPECT_EQ(Cours().Article(c).RaisonEchec, k.raison) << k.nom;
    }
    // A teacher without any course keeps his free time where the course does not go: no reason.
    garantir(durand, 1, 2);
    const std::uint32_t c = CreerCours();
    TArticleCours a = Cours().Article(c);
    a.Duree = 6;
    a.Place = NONPLACE(0);
    a.Etat = TypeEtatCours::APoser;
    a.Periode = TypePeriodeCours::SemaineAB;
    ASSERT_FALSE(Cours().ModifierArticle(c, a));
    Lier(c, Prof, durand);
    TDomaine semaines = MasqueDomaine;
    EXPECT_TRUE(DeterminerRaisonEchec(c, semaines));
    EXPECT_EQ(Cours().Article(c).RaisonEchec, 0);
}

TEST_F(RaisonEchec, LesOptionsDeLaBaseLaissentPlacerSurLesIndisponibilitesOptionnelles) {
    // The teacher, then class A, softly unavailable all week: the base's placement options say whether
    // that leaves room (element 30 for teachers, 29 for classes, 31 for rooms).
    const std::uint64_t classes = std::uint64_t(1) << 29, profs = std::uint64_t(1) << 30,
                        salles = std::uint64_t(1) << 31;
    struct Cas {
        const char* nom;
        bool classe; // the unavailable resource: class A, else the teacher
        std::uint64_t options;
        std::uint8_t raison;
    };
    const Cas cas[] = {
        {"teacher, nothing allowed", false, 0, RaisonPasDePlace},
        {"teacher, teachers' option", false, profs, 0},
        {"teacher, classes' and rooms' options", false, classes | salles, RaisonPasDePlace},
        {"class, classes' option", true, classes, 0},
        {"class, teachers' option", true, profs, RaisonPasDePlace},
    };
    for (const Cas& k : cas) {
        InfosBaseDeSlot(0).OptionsOptimisation = k.options;
        const std::uint32_t c = Nouveau(2);
        if (k.classe) Lier(c, Cla, classeA);
        Indisponible(k.classe ? TypeGenreArticleDispo::GA_Classe : TypeGenreArticleDispo::GA_Professeur,
                     k.classe ? classeA : martin, 0, 49, TypeGenreDisponibilite::GD_IndisponibiliteSouple);
        TDomaine semaines = MasqueDomaine;
        EXPECT_EQ(DeterminerRaisonEchec(c, semaines), k.raison == 0) << k.nom;
        EXPECT_EQ(Cours().Article(c).RaisonEchec, k.raison) << k.nom;
        TNetDisponibilite& t = *TableDisponibilite(Base());
        for (const std::uint32_t n : t.Handle()->XiListerNumeros(0))
            t.SupprimerArticle(n);
    }
    InfosBaseDeSlot(0).OptionsOptimisation = 0;
}

} // namespace cas_RaisonEchecTest
