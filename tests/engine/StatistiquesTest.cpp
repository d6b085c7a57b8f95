// The statistics engine: gaps sorted by length, a hand-built timetable counted by hand (gaps per
// half-day and over the whole day, isolated courses, free half-days and days, lost places, the A/B
// difference, gaps beyond tolerance), the scores of the engines, the cache with its totals and what
// invalidates it, the weekly texts, and the cliques.
#include "../model/BaseCoursRessourcesTest.h"

#include "app/Demarrage.h"
#include "core/Dictionnaire.h"
#include "engine/WinCliques.h"
#include "engine/WinOccupationRessource.h"
#include "engine/WinStatistiques.h"
#include "engine/WinCousi.h"
#include "model/calendrier/DomainesCalendriers.h"
#include "model/calendrier/WinDisponibilite.h"
#include "model/ecole/InfosBase.h"

#include <QtCore/QLocale>
#include <gtest/gtest.h>

namespace cas_StatistiquesTest {

using namespace testcoursressources;

TEST(Trous, UnTrouEstCourtJusquAUneDemiHeureMoyenJusquAUneHeureLongAuDela) {
    const struct {
        std::uint32_t h, n;
        std::uint32_t courts, moyens, longs, heures, reste;
    } cas[] = {
        {2, 1, 1, 0, 0, 0, 1}, // exactly H div 2
        {2, 2, 0, 1, 0, 2, 0}, // exactly H
        {2, 3, 0, 0, 1, 2, 1}, // H + 1
        {2, 5, 0, 0, 1, 4, 1}, {4, 2, 1, 0, 0, 0, 2}, {4, 3, 0, 1, 0, 0, 3}, {4, 4, 0, 1, 0, 4, 0},
        {4, 9, 0, 0, 1, 8, 1}, {1, 1, 0, 1, 0, 1, 0}, // one place an hour: no gap is short
    };
    for (const auto& c : cas) {
        TypeStatistiquesRessource s;
        AjouterTrou(s, c.n, c.h);
        const auto nom = ::testing::Message() << "H " << c.h << ", " << c.n << " places";
        EXPECT_EQ(s.NombreTrous, 1u) << nom;
        EXPECT_EQ(s.TrousCourts, c.courts) << nom;
        EXPECT_EQ(s.TrousMoyens, c.moyens) << nom;
        EXPECT_EQ(s.TrousLongs, c.longs) << nom;
        EXPECT_EQ(s.TrousPlusDemiHeure, c.moyens + c.longs) << nom;
        EXPECT_EQ(s.PlacesTrousHeures, c.heures) << nom;
        EXPECT_EQ(s.PlacesTrousReste, c.reste) << nom;
        EXPECT_EQ(PlacesTrous(s), c.n) << nom;
    }
}

TEST(Trous, LesTextesHebdomadairesOntUneDecimale) {
    const QString sep = QLocale().decimalPoint();
    TypeStatistiquesRessource quatre;
    quatre.NombreSemaines = 4;
    const TypeStatistiquesRessource aucune;
    QString t;
    const struct {
        const TypeStatistiquesRessource* s;
        std::int64_t v;
        QString attendu;
    } moyennes[] = {
        {&quatre, 10, "2" + sep + "5"},
        {&quatre, 8, "2"},
        {&quatre, 1, "0" + sep + "2"},
        {&aucune, 10, ""},
    };
    for (const auto& c : moyennes) {
        FormaterMoyenneHebdomadaire(*c.s, c.v, t);
        EXPECT_EQ(t, c.attendu) << c.v;
    }
    const struct {
        const TypeStatistiquesRessource* s;
        std::int64_t v, reference;
        QString attendu;
    } ecarts[] = {
        {&quatre, 10, 10, "-"},
        {&quatre, 10, 8, "+0" + sep + "5"},
        {&quatre, 8, 10, "-0" + sep + "5"},
        {&quatre, 18, 6, "+3"},
        {&aucune, 3, 1, "+"},
        {&aucune, 1, 3, "-"},
    };
    for (const auto& c : ecarts) {
        FormaterEcartHebdomadaire(*c.s, c.v, c.reference, t);
        EXPECT_EQ(t, c.attendu) << c.v << " against " << c.reference;
    }
    EXPECT_DOUBLE_EQ(MoyenneHeuresTrous(quatre, 2), 0.0);
    TypeStatistiquesRessource s = quatre;
    AjouterTrou(s, 6, 2);
    EXPECT_DOUBLE_EQ(MoyenneHeuresTrous(s, 2), 6.0 / 8);
    EXPECT_DOUBLE_EQ(MoyenneHeuresTrous(aucune, 2), 0.0);
}

TEST(Cache, LesTotauxSuiventLesStatistiquesStockeesRemplaceesEtRetirees) {
    const auto stats = [](std::uint32_t semaines, std::uint32_t demiJournees, std::int32_t ecart) {
        TypeStatistiquesRessource s;
        s.NombreSemaines = semaines;
        s.DemiJourneesLibres = demiJournees;
        s.EcartSemainesAB = ecart;
        AjouterTrou(s, 3, 2);
        s.TrousExcedentaires = 1;
        return s;
    };
    // Free half-days per week 0, 1, 2, 3, 4 and 9 (integer division): the four counters.
    const struct {
        std::uint32_t semaines, demiJournees;
        std::array<std::uint64_t, 4> compteurs;
    } cas[] = {
        {2, 1, {0, 0, 0, 0}}, {2, 3, {1, 0, 0, 0}}, {2, 4, {0, 1, 0, 0}}, {1, 3, {0, 0, 1, 0}},
        {2, 8, {0, 0, 0, 1}}, {1, 9, {0, 0, 0, 1}}, {0, 5, {0, 0, 0, 0}},
    };
    for (const auto& c : cas) {
        TAssociationRessourceStats a;
        a.Stocker(2, 7, stats(c.semaines, c.demiJournees, -3));
        const TypeTotauxStatistiques& t = a.Totaux()[2];
        EXPECT_EQ((std::array<std::uint64_t, 4>{t[TotalRessourcesUneDemiJourneeLibre],
                                                t[TotalRessourcesDeuxDemiJourneesLibres],
                                                t[TotalRessourcesTroisDemiJourneesLibres],
                                                t[TotalRessourcesQuatreDemiJourneesLibresOuPlus]}),
                  c.compteurs)
            << c.demiJournees << " over " << c.semaines;
    }

    TAssociationRessourceStats a;
    a.Stocker(0, 1, stats(2, 4, 3));
    a.Stocker(0, 2, stats(2, 1, -2));
    a.Stocker(4, 1, stats(2, 4, 3)); // rooms have no totals
    TypeTotauxStatistiques attendu{};
    attendu[TotalSemaines] = 4;
    attendu[TotalTrous] = 2;
    attendu[TotalTrousLongs] = 2;
    attendu[TotalTrousPlusDemiHeure] = 2;
    attendu[TotalPlacesTrousHeures] = 4;
    attendu[TotalPlacesTrousReste] = 2;
    attendu[TotalDemiJourneesLibres] = 5;
    attendu[TotalRessourcesDeuxDemiJourneesLibres] = 1;
    attendu[TotalRessources] = 2;
    attendu[TotalCarresEcartSemainesAB] = 9 + 4;
    attendu[TotalTrousExcedentaires] = 2;
    EXPECT_EQ(a.Totaux()[0], attendu);
    EXPECT_EQ(a.Totaux()[2], TypeTotauxStatistiques{});

    // Storing again replaces: the totals lose the old figures.
    a.Stocker(0, 2, stats(2, 4, 3));
    EXPECT_EQ(a.Totaux()[0][TotalSemaines], 4u);
    EXPECT_EQ(a.Totaux()[0][TotalRessourcesDeuxDemiJourneesLibres], 2u);
    EXPECT_EQ(a.Totaux()[0][TotalCarresEcartSemainesAB], 18u);
    EXPECT_EQ(a.Totaux()[0][TotalRessources], 2u);

    // A copy keeps its state when the original changes.
    const TAssociationRessourceStats copie = a;
    EXPECT_TRUE(a.Retirer(0, 1));
    EXPECT_FALSE(a.Retirer(0, 1));
    EXPECT_TRUE(a.Retirer(0, 2));
    EXPECT_EQ(a.Totaux()[0], TypeTotauxStatistiques{});
    EXPECT_EQ(copie.Totaux()[0][TotalRessources], 2u);
    TypeStatistiquesRessource s;
    EXPECT_TRUE(copie.Lire(0, 1, s));
    EXPECT_TRUE(a.Lire(4, 1, s));
    a.Vider();
    EXPECT_FALSE(a.Lire(4, 1, s));
}

TEST(Cliques, LeMagasinVideNeConnaitAucuneClique) {
    ViderCliques();
    ViderCliques(); // emptying an empty store is harmless
    TypeClique c;
    c.Classe = 9;
    c.Parties.Ajouter(3);
    TClique::Lire(12, c);
    EXPECT_EQ(c.Classe, 0u);
    EXPECT_EQ(c.Parties.Nombre(), 0);
    const TClique clique;
    EXPECT_FALSE(clique.Existe(12));
    EXPECT_FALSE(clique.EstSansNom(12));
    EXPECT_EQ(clique.GenreRessource(), TypeGenreRessource::Salle);
    EXPECT_EQ(clique.GenreRessourceEtendu(), 5);

    StockageCliques().Parties.AjouterElement(12, 3);
    StockageCliques().Parties.AjouterElement(12, 4);
    StockageCliques().Classes.Affecter(12, 9);
    EXPECT_TRUE(clique.Existe(12));
    TClique::Lire(12, c);
    EXPECT_EQ(c.Classe, 9u);
    EXPECT_EQ(c.Parties.Nombre(), 2);
    ViderCliques();
    EXPECT_FALSE(clique.Existe(12));
}

// ---- A hand-built timetable ----

// Grid of the test base: 20 places a day, 2 places an hour, 5 days; here the midday break is places 8
// and 9. Weeks A = {1}, B = {2}, the displayed period weeks 1 and 2; the school's Friday afternoon is
// free.
class Statistiques : public EcoleCoursRessources {
protected:
    static constexpr std::uint32_t M = 8, A = 10;
    std::uint32_t ppj = 0;
    int dernierJour = 0;

    void SetUp() override {
        EcoleCoursRessources::SetUp();
        TypeInfosBase& infos = InfosBaseDeSlot(0);
        ppj = infos.PlacesParJour;
        ASSERT_EQ(ppj, 20u);
        ASSERT_EQ(infos.PlacesParSequence, 2u);
        ASSERT_EQ(infos.JoursParSemaine, 5u);
        dernierJour = int(infos.DernierJour);
        infos.DemiPension.FinMatinee = M;
        infos.DemiPension.DebutApresMidi = A;
        infos.DemiPension.Active = 0;
        infos.JoursDemiPension = {};
        infos.CompterTrousMiJourneeProfesseurs = false;
        infos.CompterTrousMiJourneeClasses = false;
        infos.EtalerCours = false;
        for (auto& demiJour : infos.DemiJoursLibres)
            std::fill(std::begin(demiJour), std::end(demiJour), std::uint8_t(0));
        infos.DemiJoursLibres[1][dernierJour] = 1;
        infos.DomainesFrequences = {MasqueDomaine, Semaines(1, 1), Semaines(2, 2)};
        ReinitialiserDomainesDerives();
        DomainesDerives().DomaineAffiche = Semaines(1, 2);
        OptionsSansPriseEnCompte() = {};
        DefinirLecturePreferencesOptimisation({});
        ViderCliques();
        MoteurStatistiques()->Invalider();
    }
    void TearDown() override {
        DefinirLecturePreferencesOptimisation({});
        ReinitialiserDomainesDerives();
        EcoleCoursRessources::TearDown();
    }

    std::uint32_t CoursPlace(TypeGenreRessource genre, std::uint32_t ressource, std::uint32_t place,
                             std::uint32_t duree, const TDomaine& semaines) {
        const std::uint32_t k = CreerCours();
        Lier(k, genre, ressource);
        TArticleCours c = Cours().Article(k);
        c.Place = place;
        c.Duree = duree;
        c.Etat = TypeEtatCours::Pose;
        c.DomaineCours = semaines;
        EXPECT_EQ(Cours().ModifierArticle(k, c), nullptr);
        return k;
    }
    // Day 0: places 0-1 and 4 both weeks, 11-12 in week 1 only; day 1: place 10 both weeks.
    void EmploiDuTemps(TypeGenreRessource genre, std::uint32_t ressource) {
        CoursPlace(genre, ressource, 0, 2, Semaines(1, 2));
        CoursPlace(genre, ressource, 4, 1, Semaines(1, 2));
        CoursPlace(genre, ressource, 11, 2, Semaines(1, 1));
        CoursPlace(genre, ressource, ppj + 10, 1, Semaines(1, 2));
    }
};

TEST_F(Statistiques, UnEmploiDuTempsCompteAlaMainParDemiJournee) {
    EmploiDuTemps(Prof, martin);
    const int joursVides = dernierJour - 1; // days 2.., the last with its afternoon free for the school
    TMoteurStatistiques moteur;
    TypeStatistiquesRessource s;
    moteur.StatistiquesRessource(0, martin, s);

    EXPECT_EQ(s.NombreSemaines, 2u);
    // Only day 0's morning holds two courses: places 2 and 3 are one medium gap, each week.
    EXPECT_EQ(s.NombreTrous, 2u);
    EXPECT_EQ(s.TrousMoyens, 2u);
    EXPECT_EQ(s.TrousCourts + s.TrousLongs, 0u);
    EXPECT_EQ(s.TrousPlusDemiHeure, 2u);
    EXPECT_EQ(s.PlacesTrousHeures, 4u);
    EXPECT_EQ(s.PlacesTrousReste, 0u);
    // Light half-days: day 0's afternoon in week 1, day 1's afternoon both weeks.
    EXPECT_EQ(s.CoursIsoles, 3u);
    // Week 1: day 1's morning; week 2: day 0's afternoon and day 1's morning; then the empty days,
    // the school's free afternoon not counted.
    EXPECT_EQ(s.DemiJourneesLibres, 1u + 2u + 2 * (2 * joursVides - 1));
    EXPECT_EQ(s.JoursLibres, 2u * (joursVides - 1));
    // Free places of the worked segments: day 0 week 1: 18 - 5; day 1: 10 - 1; day 0 week 2: 8 - 3.
    EXPECT_EQ(s.PlacesPerdues, 13u + 9u + 5u + 9u);
    // Week A has places 11 and 12 that week B has not.
    EXPECT_EQ(s.EcartSemainesAB, 2);
    // Two tolerated gap hours a week by default: 8 places.
    EXPECT_EQ(s.TrousExcedentaires, 0u);
    EXPECT_EQ(s.AmplitudeMoyenne, 0.0) << "the base engine does not measure the span";

    // Cached: a course added later is not seen until the resource is invalidated.
    CoursPlace(Prof, martin, 2 * ppj, 1, Semaines(1, 2));
    TypeStatistiquesRessource t;
    moteur.StatistiquesRessource(0, martin, t);
    EXPECT_EQ(t, s);
    moteur.InvaliderRessource(0, martin);
    moteur.StatistiquesRessource(0, martin, t);
    EXPECT_EQ(t.CoursIsoles, s.CoursIsoles + 2);

    // No tolerance: every gap place is in excess.
    DefinirLecturePreferencesOptimisation([](TypeGenreRessource, std::uint32_t) {
        return TypePreferencesOptimisationRessource{0, 0};
    });
    moteur.Invalider();
    moteur.StatistiquesRessource(0, martin, t);
    EXPECT_EQ(t.TrousExcedentaires, 4u);
}

TEST_F(Statistiques, EnJourneeEntiereLesTrousSeComptentHorsDeLaPauseDeMidi) {
    EmploiDuTemps(Prof, martin);
    EmploiDuTemps(Cla, classeA);
    InfosBaseDeSlot(0).CompterTrousMiJourneeProfesseurs = true;
    TMoteurStatistiques moteur;
    TypeStatistiquesRessource s;
    moteur.StatistiquesRessource(0, martin, s);
    // Week 1 day 0: {0,1,4,11,12} gives 2-3 (medium), 5-7 (long), the break 8-9 blocks, 10 (short);
    // week 2 day 0: 2-3 (medium); day 1 holds one course.
    EXPECT_EQ(s.NombreTrous, 4u);
    EXPECT_EQ(s.TrousCourts, 1u);
    EXPECT_EQ(s.TrousMoyens, 2u);
    EXPECT_EQ(s.TrousLongs, 1u);
    EXPECT_EQ(s.PlacesTrousHeures, 6u);
    EXPECT_EQ(s.PlacesTrousReste, 2u);

    // The flag of the other kinds is off: the class counts per half-day.
    moteur.StatistiquesRessource(2, classeA, s);
    EXPECT_EQ(s.NombreTrous, 2u);

    // A hard unavailability blocks like a course: 5-7 becomes 5 and 7.
    TArticleDisponibilite d{};
    d.GenreArticle = TypeGenreArticleDispo::GA_Professeur;
    d.NumeroArticle = martin;
    d.GenreDisponibilite = TypeGenreDisponibilite::GD_IndisponibiliteDure;
    d.PlaceDebut = d.PlaceFin = 6;
    d.DomaineDisponibilite = Semaines(1, 1);
    std::uint32_t n = 0;
    ASSERT_FALSE(TableDisponibilite(Base())->CreerArticle(d, n));
    moteur.InvaliderRessource(0, martin);
    moteur.StatistiquesRessource(0, martin, s);
    EXPECT_EQ(s.NombreTrous, 5u);
    EXPECT_EQ(s.TrousCourts, 3u);
    EXPECT_EQ(s.TrousLongs, 0u);
    EXPECT_EQ(PlacesTrous(s), 7u);
    // The A/B difference counts the unavailable place of week A too.
    EXPECT_EQ(s.EcartSemainesAB, 3);
}

TEST_F(Statistiques, SansSemainesAOuBRienNEstMesure) {
    EmploiDuTemps(Prof, martin);
    TypeInfosBase& infos = InfosBaseDeSlot(0);
    infos.DomainesFrequences[2] = TDomaine{};
    TMoteurStatistiques moteur;
    TypeStatistiquesRessource s;
    moteur.StatistiquesRessource(0, martin, s);
    EXPECT_EQ(s.NombreSemaines, 1u) << "week A only";
    EXPECT_EQ(s.EcartSemainesAB, 0) << "no weeks B";
    infos.DomainesFrequences[1] = TDomaine{};
    moteur.Invalider();
    moteur.StatistiquesRessource(0, martin, s);
    EXPECT_EQ(s, TypeStatistiquesRessource{});
}

TEST_F(Statistiques, LesScoresPonderentLesChiffresParLesPoidsDuGenre) {
    // The figures of the hand-built timetable.
    TypeStatistiquesRessource s;
    s.NombreSemaines = 2;
    AjouterTrou(s, 2, 2);
    AjouterTrou(s, 2, 2);
    s.CoursIsoles = 3;
    s.DemiJourneesLibres = 13;
    s.JoursLibres = 4;
    s.PlacesPerdues = 36;
    s.EcartSemainesAB = 2;
    const auto poids = [](std::int32_t demiJournees, std::int32_t trous, std::int32_t isoles,
                          std::int32_t ab) {
        TypePreferencesStatistiques p;
        p.PoidsDemiJournees = demiJournees;
        p.PoidsTrous = trous;
        p.PoidsCoursIsoles = isoles;
        p.PoidsSemainesAB = ab;
        return p;
    };
    const struct {
        const char* nom;
        TypePreferencesStatistiques w;
        bool minimiser, unJourLibre;
        double production, test; // the base engine, then TMoteurTest without tolerance
    } cas[] = {
        {"all weights 0", poids(0, 0, 0, 0), false, false, 0, 0},
        {"gaps", poids(0, 1, 0, 0), false, false, 400, 250},
        {"gaps and lost places", poids(1, 1, 0, 0), false, false, (4 + 36) * 50, (2.5 + 18) * 50},
        {"gaps and free half-days", poids(1, 1, 0, 0), true, false, (4 + 130) * 50, (2.5 + 130) * 50},
        {"isolated courses", poids(0, 0, 2, 0), false, false, 300, 300},
        {"A/B", poids(0, 0, 0, 3), false, false, 400, 200},
        {"one free day at most: 4 free days over 2 weeks", poids(0, 0, 0, 0), false, true, 200, 200},
    };
    for (const auto& c : cas) {
        TypeBlocPreferencesStatistiques bloc{};
        bloc[0] = c.w;
        bloc[0].MinimiserDemiJourneesLibres = c.minimiser;
        bloc[0].UnJourLibreAuMax = c.unJourLibre;
        TMoteurStatistiques production;
        production.AffecterPreferences(bloc);
        EXPECT_DOUBLE_EQ(production.Evaluer(0, martin, s), c.production) << c.nom;
        TMoteurTest test;
        test.AffecterPreferences(bloc);
        EXPECT_DOUBLE_EQ(test.Evaluer(0, martin, s), c.test) << c.nom;
    }
    // Fewer free days than weeks: no free-day term.
    TypeBlocPreferencesStatistiques bloc{};
    bloc[0].UnJourLibreAuMax = true;
    TMoteurStatistiques production;
    production.AffecterPreferences(bloc);
    s.JoursLibres = 2;
    EXPECT_DOUBLE_EQ(production.Evaluer(0, martin, s), 0.0);

    // TMoteurTest: gap hours G = 2 against the tolerance T = tolerated hours a week × 2 weeks.
    const struct {
        double tolerees, attendu;
    } tolerances[] = {{0, 250}, {0.5, 150}, {0.75, 100}, {1, 50}, {2, 50}};
    bloc = {};
    bloc[0] = poids(0, 1, 0, 0);
    for (const auto& c : tolerances) {
        TMoteurTest test;
        test.AffecterPreferences(bloc);
        test.TrousToleres[0].Affecter(martin, c.tolerees);
        EXPECT_DOUBLE_EQ(test.Evaluer(0, martin, s), c.attendu) << c.tolerees;
        EXPECT_DOUBLE_EQ(test.Evaluer(0, durand, s), 250) << "absent from the map: no tolerance";
    }
}

TEST_F(Statistiques, LesPreferencesSuiventLaClassePourSesPartiesEtLaBasePourLesDemiJournees) {
    TMoteurStatistiques moteur;
    TypeBlocPreferencesStatistiques bloc{};
    bloc[2].PoidsTrous = 5;
    bloc[2].PerteQualiteToleree = 10;
    bloc[3].PoidsTrous = 99;
    bloc[0].PerteQualiteToleree = 20;
    bloc[0].IgnorerEquite = true;
    StatistiquesPerimees() = false;
    moteur.AffecterPreferences(bloc);
    EXPECT_TRUE(StatistiquesPerimees());
    EXPECT_EQ(moteur.Preferences()[3], moteur.Preferences()[2]);
    EXPECT_EQ(moteur.PerteQualiteToleree(0), 20);
    EXPECT_TRUE(moteur.IgnorerEquite(0));

    InfosBaseDeSlot(0).EtalerCours = true;
    TypeBlocPreferencesStatistiques lu{};
    moteur.LirePreferences(lu);
    EXPECT_TRUE(lu[0].MinimiserDemiJourneesLibres);
    EXPECT_TRUE(lu[2].MinimiserDemiJourneesLibres);
    EXPECT_TRUE(lu[3].MinimiserDemiJourneesLibres);
    EXPECT_FALSE(lu[4].MinimiserDemiJourneesLibres);
    EXPECT_FALSE(moteur.Preferences()[0].MinimiserDemiJourneesLibres) << "only the copy";

    moteur.AnnulerPertesQualite();
    EXPECT_EQ(moteur.PerteQualiteToleree(0), 0);
    EXPECT_EQ(moteur.PerteQualiteToleree(3), 0);
    EXPECT_EQ(moteur.Preferences()[2].PoidsTrous, 5);
}

// The language the placeholder teacher was named in (its name when the base had no language).
constexpr TypeModule ModuleTextesStatistiques = 9461;
inline const TMessageCompile TextesStatistiques[] = {
    {1, "WinProfesseur/NomProfNonDesigné", "NomProfNonDesigné"},
};

TEST_F(Statistiques, RecalculerMesureTousLesProfesseursEtClassesSaufLesParDefaut) {
    EnregistrerMessagesCompiles(ModuleTextesStatistiques, TextesStatistiques);
    FinaliserDictionnaire();
    struct Langue {
        ~Langue() {
            EnregistrerMessagesCompiles(ModuleTextesStatistiques, {});
            FinaliserDictionnaire();
        }
    } langue;
    EmploiDuTemps(Prof, martin);
    EmploiDuTemps(Cla, classeA);
    TNetProfesseur& profs = *ProfesseursBaseCourante();
    const std::uint32_t nonDesigne = profs.NumeroDeProfesseurNonDesigne();
    ASSERT_NE(nonDesigne, 0u);
    EmploiDuTemps(Prof, nonDesigne);
    const std::size_t nombreProfs = profs.TousLesNumeros().size();

    DefinirLecturePreferencesOptimisation([this](TypeGenreRessource g, std::uint32_t n) {
        return TypePreferencesOptimisationRessource{0, g == Cla && n == classeA ? 3u : 1u};
    });
    TMoteurTest moteur;
    StatistiquesPerimees() = true;
    const TypeTotauxParGenre totaux = moteur.Recalculer();
    EXPECT_FALSE(StatistiquesPerimees());
    EXPECT_EQ(moteur.NomMoteur(), "Test_Normalisation");

    // The not-designated teacher is left out.
    EXPECT_EQ(totaux[0][TotalRessources], nombreProfs - 1);
    EXPECT_EQ(totaux[0][TotalTrous], 2u);
    EXPECT_EQ(totaux[0][TotalSemaines], 2 * (nombreProfs - 1));
    TypeStatistiquesRessource s;
    EXPECT_FALSE(moteur.Statistiques().Lire(0, nonDesigne, s));
    moteur.StatistiquesRessource(0, nonDesigne, s);
    EXPECT_EQ(s, TypeStatistiquesRessource{});
    EXPECT_FALSE(moteur.Statistiques().Lire(0, nonDesigne, s)) << "a placeholder is never cached";

    // Classes A and B and A's two parts; a part's figures are its class's.
    EXPECT_EQ(totaux[2][TotalRessources], 2u);
    EXPECT_EQ(totaux[3][TotalRessources], 2u);
    EXPECT_EQ(totaux[2][TotalTrous], 2u);
    EXPECT_EQ(totaux[3][TotalTrous], 4u);
    TypeStatistiquesRessource classe, partie;
    ASSERT_TRUE(moteur.Statistiques().Lire(2, classeA, classe));
    ASSERT_TRUE(moteur.Statistiques().Lire(3, partieA1, partie));
    EXPECT_EQ(partie, classe);
    // The span of the worked days: 13 (0..12) and 1 in week 1, 5 (0..4) and 1 in week 2.
    EXPECT_DOUBLE_EQ(classe.AmplitudeMoyenne, (13 + 1 + 5 + 1) / 4.0);

    // The tolerances: the class's value, its parts take it.
    EXPECT_DOUBLE_EQ(moteur.TrousToleres[2].Valeur(classeA), 3.0);
    EXPECT_DOUBLE_EQ(moteur.TrousToleres[3].Valeur(partieA2), 3.0);
    EXPECT_DOUBLE_EQ(moteur.TrousToleres[0].Valeur(martin), 1.0);
    // 4 gap places against 1 tolerated hour a week over 2 weeks (4 places): nothing in excess.
    EXPECT_EQ(totaux[0][TotalTrousExcedentaires], 0u);

    // Invalidating a part takes its class and every part of that class; class B stays.
    moteur.InvaliderRessource(3, partieA2);
    EXPECT_FALSE(moteur.Statistiques().Lire(2, classeA, s));
    EXPECT_FALSE(moteur.Statistiques().Lire(3, partieA1, s));
    EXPECT_FALSE(moteur.Statistiques().Lire(3, partieA2, s));
    EXPECT_TRUE(moteur.Statistiques().Lire(2, classeB, s));
    EXPECT_EQ(moteur.Statistiques().Totaux()[3][TotalRessources], 0u);
    EXPECT_EQ(moteur.Statistiques().Totaux()[2][TotalRessources], 1u);

    // A score is the rounded evaluation of the cached figures.
    TypeBlocPreferencesStatistiques bloc{};
    bloc[0].PoidsTrous = 1;
    moteur.AffecterPreferences(bloc);
    // G = 2 hours, T = 1 × 2 weeks: (2 - 2) × 1.25 + 2 × 0.25 = 0.5, × 100.
    EXPECT_EQ(moteur.EvaluerRessource(0, martin), 50);
    EXPECT_EQ(moteur.EvaluerRessource(0, 999), 0) << "a missing resource has zero figures";
}

TEST_F(Statistiques, LeMoteurGlobalOublieUneRessourceSupprimee) {
    EmploiDuTemps(Prof, durand);
    TMoteurStatistiques* moteur = MoteurStatistiques();
    ASSERT_NE(moteur, nullptr);
    EXPECT_EQ(moteur->NomMoteur(), "Test_Normalisation");
    TypeStatistiquesRessource s;
    moteur->StatistiquesRessource(0, martin, s);
    moteur->StatistiquesRessource(2, classeB, s);
    ASSERT_TRUE(moteur->Statistiques().Lire(0, martin, s));
    ASSERT_EQ(ProfesseursBaseCourante()->SupprimerArticle(martin), nullptr);
    EXPECT_FALSE(moteur->Statistiques().Lire(0, martin, s));
    ASSERT_EQ(ClassesBaseCourante()->SupprimerArticle(classeB), nullptr);
    EXPECT_FALSE(moteur->Statistiques().Lire(2, classeB, s));

    // A course placed or removed: its resources' figures are measured again.
    moteur->StatistiquesRessource(0, durand, s);
    ASSERT_TRUE(moteur->Statistiques().Lire(0, durand, s));
    ASSERT_TRUE(ServicesPlacementCours().InvaliderStatistiquesRessource);
    ServicesPlacementCours().InvaliderStatistiquesRessource(Prof, durand);
    EXPECT_FALSE(moteur->Statistiques().Lire(0, durand, s));

    // Another engine can be installed and the previous one given back.
    auto precedent = AffecterMoteurStatistiques(std::make_unique<TMoteurGECTest>(2, 1));
    EXPECT_EQ(MoteurStatistiques()->NomMoteur(), "Test_Debut/Fin");
    EXPECT_EQ(precedent->NomMoteur(), "Test_Normalisation");
    AffecterMoteurStatistiques(std::move(precedent));
    EXPECT_EQ(MoteurStatistiques()->NomMoteur(), "Test_Normalisation");
    EXPECT_EQ(TMoteurStatistiques().NomMoteur(), "Production_14_0");
}

TEST_F(Statistiques, LeMoteurDebutFinMesureLesDebutsEtFinsDeJournee) {
    // Day 0: places 0-1 in both weeks; day 1: place 10 in both weeks.
    CoursPlace(Prof, martin, 0, 2, Semaines(1, 2));
    CoursPlace(Prof, martin, ppj + 10, 1, Semaines(1, 2));
    DefinirLecturePreferencesOptimisation([](TypeGenreRessource, std::uint32_t) {
        return TypePreferencesOptimisationRessource{3, 2};
    });
    TMoteurGECTest moteur(4, 1);
    moteur.Recalculer();
    EXPECT_EQ(moteur.CodesPreference[0].Valeur(martin), 3);
    TypeStatistiquesRessource s;
    ASSERT_TRUE(moteur.Statistiques().Lire(0, martin, s));
    // Starts min(first, A): 0 and 10; ends max(last, M): 8 and 10; days 0 and 1.
    EXPECT_DOUBLE_EQ(s.DebutMoyen, 5);
    EXPECT_DOUBLE_EQ(s.DebutEcartType, 5);
    EXPECT_DOUBLE_EQ(s.FinMoyenne, 9);
    EXPECT_DOUBLE_EQ(s.FinEcartType, 1);
    EXPECT_DOUBLE_EQ(s.JourMoyen, 0.5);
    EXPECT_DOUBLE_EQ(s.JourEcartType, 0.5);
    EXPECT_DOUBLE_EQ(s.AmplitudeMoyenne, 1.5);

    // Balanced days: Ds = 2E(A - 5 + 5)/H = 10, Df = 2E(9 - M + 1)/H = 2, I = 6.
    TypeBlocPreferencesStatistiques bloc{};
    bloc[0].PoidsDemiJournees = 1;
    moteur.AffecterPreferences(bloc);
    EXPECT_DOUBLE_EQ(moteur.Evaluer(0, martin, s), 600);
    // The other codes, and none for a resource without a code.
    moteur.CodesPreference[0].Affecter(martin, 1);
    EXPECT_DOUBLE_EQ(moteur.Evaluer(0, martin, s), (10 + 10 * 2) / 11.0 * 100);
    moteur.CodesPreference[0].Affecter(martin, 2);
    EXPECT_DOUBLE_EQ(moteur.Evaluer(0, martin, s), (2 + 10 * 10) / 11.0 * 100);
    moteur.CodesPreference[0].Affecter(martin, 4);
    EXPECT_DOUBLE_EQ(moteur.Evaluer(0, martin, s), 0.5 * 4 * 100);
    EXPECT_DOUBLE_EQ(moteur.Evaluer(0, 999, s), 0);
    // Isolated courses weigh S / 2 each; the A/B weight only divides.
    bloc[0] = {};
    bloc[0].PoidsCoursIsoles = 1;
    bloc[0].PoidsSemainesAB = 1;
    moteur.AffecterPreferences(bloc);
    EXPECT_DOUBLE_EQ(moteur.Evaluer(0, martin, s), s.CoursIsoles * 4 / 2.0 * 100 / 2);

    // Without any day worked the start is the afternoon's.
    TypeStatistiquesRessource vide;
    moteur.StatistiquesRessource(0, durand, vide);
    EXPECT_DOUBLE_EQ(vide.DebutMoyen, A);
}

TEST_F(Statistiques, UneCliqueSeMesureCommeSaClasseAvecLesCoursDeSesParties) {
    CoursPlace(Cla, classeA, 0, 2, Semaines(1, 2));
    CoursPlace(Par, partieA1, 4, 1, Semaines(1, 2));
    CoursPlace(Par, partieA2, 6, 1, Semaines(1, 2));
    StockageCliques().Parties.AjouterElement(1, partieA1);
    StockageCliques().Classes.Affecter(1, classeA);
    TMoteurStatistiques moteur;
    TypeStatistiquesRessource s;
    moteur.StatistiquesRessource(GenreStatistiquesClique, 1, s);
    // {0, 1, 4}: one gap of 2 places each week; part A2's course is not the clique's.
    EXPECT_EQ(s.NombreTrous, 2u);
    EXPECT_EQ(PlacesTrous(s), 4u);
    EXPECT_EQ(moteur.Statistiques().Totaux()[GenreStatistiquesClique][TotalRessources], 1u);
    moteur.StatistiquesRessource(GenreStatistiquesClique, 2, s);
    EXPECT_EQ(s, TypeStatistiquesRessource{}) << "no such clique";
    ViderCliques();
}

} // namespace cas_StatistiquesTest
