// The course constraints of the placement engine on a small school: the course's own (closed periods,
// the alternation of sessions, public holidays, its week choice, unavailabilities and wishes), the
// availabilities of its resources with the establishment's free half-days, and non-simultaneity of
// resources and room groups. Each constraint is put alone in a set, in its group, and the course is
// evaluated over the year; the tables give the places refused (with their kind) and the values added.
#include "../model/BaseCoursRessourcesTest.h"

#include "engine/ConstructeurJeuContraintes.h"
#include "engine/ContraintesCoursPropres.h"
#include "engine/ContraintesIndisponibilitesRessource.h"
#include "engine/ContraintesNonSimultaneite.h"
#include "model/calendrier/DomainesCalendriers.h"
#include "model/calendrier/WinDisponibilite.h"
#include "model/calendrier/WinJourFerie.h"
#include "model/cours/WinRelationCours.h"
#include "model/ressources/WinSalle.h"
#include "model/semaines/SemainesPlaces.h"
#include "model/semaines/ValeursPlaces.h"

#include <gtest/gtest.h>

#include <QtCore/QDate>

namespace cas_ContraintesPlacementTest {

using namespace testcoursressources;

constexpr auto Prof = TypeGenreRessource::Professeur;
constexpr auto Cla = TypeGenreRessource::Classe;
constexpr auto Par = TypeGenreRessource::PartieDivision;
constexpr auto Sal = TypeGenreRessource::Salle;

std::uint64_t SemainesImpaires() {
    std::uint64_t m = 0;
    for (int s = 1; s <= 52; s += 2)
        m |= std::uint64_t(1) << s;
    return m;
}

class ContraintesPlacement : public EcoleCoursRessources {
protected:
    TypeDimensionsGrille grille{};
    std::uint32_t ppj = 0;
    const std::uint64_t A = SemainesImpaires();
    const std::uint64_t B = MotMasqueDomaine & ~SemainesImpaires();

    void SetUp() override {
        EcoleCoursRessources::SetUp();
        TypeInfosBase& i = InfosBaseDeSlot(0);
        i.DomainesFrequences = {MasqueDomaine, DomaineDeMot(A), DomaineDeMot(B)};
        i.OptionsCalcul[1] = 8;
        i.OptionsCalcul[6] = 3;
        i.OptionsCalcul[7] = 5;
        grille = GrilleDeBase(0);
        ppj = grille.PlacesParJour;
        ASSERT_GE(ppj, 8u);
        ASSERT_GE(grille.JoursParSemaine, 3u);
    }
    void TearDown() override {
        DiagnosticsCourants().reset();
        ReinitialiserDomainesDerives();
        EcoleCoursRessources::TearDown();
    }

    std::unique_ptr<TJeuDeContraintesCours> JeuAvec(int groupe, std::unique_ptr<TContrainte> c,
                                                    bool quotidien = false) {
        auto jeu = std::make_unique<TJeuDeContraintesCours>(
            std::make_unique<TContexteContraintesCours>(grille), quotidien, 0);
        jeu->Ajouter(groupe, std::move(c));
        return jeu;
    }
    // A course of Duree places at Place (NONPLACE: to place), every week.
    std::uint32_t Cours_(std::uint32_t duree, std::uint8_t choix = 3, std::uint32_t place = NONPLACE(0),
                         TypeEtatCours etat = TypeEtatCours::APoser) {
        const std::uint32_t n = CreerCours();
        TArticleCours a{};
        EXPECT_TRUE(Cours().LireArticle(n, a));
        a.Duree = duree;
        a.ChoixSemaine = choix;
        a.Place = place;
        a.Etat = etat;
        a.Periode = TypePeriodeCours::SemaineAB;
        a.DomaineCours = EtatCoursPlace(etat) ? MasqueDomaine : TDomaine{};
        EXPECT_EQ(Cours().ModifierArticle(n, a), nullptr);
        return n;
    }
    std::uint32_t Dispo(TypeGenreArticleDispo genre, std::uint32_t numero, TypeGenreDisponibilite type,
                        std::uint32_t debut, std::uint32_t fin, std::uint64_t semaines = MotMasqueDomaine) {
        TArticleDisponibilite a{0, genre, numero, debut, fin, type, DomaineDeMot(semaines)};
        std::uint32_t n = 0;
        EXPECT_FALSE(DisponibilitesBaseCourante()->CreerArticle(a, n));
        dispos.push_back(n);
        return n;
    }
    // The availabilities made so far deleted.
    void OublierDispos() {
        for (const std::uint32_t n : dispos)
            EXPECT_FALSE(DisponibilitesBaseCourante()->SupprimerArticle(n));
        dispos.clear();
    }
    std::vector<std::uint32_t> dispos;
    // The weeks on which the start place is refused for that kind.
    static std::uint64_t Refus(const TValeursPlaces& v, std::uint32_t p, TypeDiagnostic k) {
        std::uint64_t r = 0;
        for (int s = 1; s <= 52; ++s)
            if (!v.EstSemaineLibre(s, p) && (v.RaisonsSemaine(s, p) >> int(k) & 1) != 0)
                r |= std::uint64_t(1) << s;
        return r;
    }
    // The starts of the day refused on some week for that kind.
    std::vector<std::uint32_t> DebutsRefuses(const TValeursPlaces& v, std::uint32_t jour,
                                             TypeDiagnostic k) const {
        std::vector<std::uint32_t> r;
        for (std::uint32_t p = jour * ppj; p < (jour + 1) * ppj; ++p)
            if (Refus(v, p, k) != 0) r.push_back(p - jour * ppj);
        return r;
    }
};

// ---- The course's own constraints ----

TEST_F(ContraintesPlacement, LesSemainesClotureesDuCalendrierRefusentToutesLesPlaces) {
    DomainesDerives().DomainesClotures[0] = Semaines(10, 12);
    const std::uint32_t cours = Cours_(2);
    auto jeu =
        JeuAvec(1, std::make_unique<TContraintePeriodesClotureesCours>(DiagnosticsDe({43, 51}), DiagAucun));
    TValeursPlaces v(grille);
    ASSERT_TRUE(jeu->EvaluerCours(cours, MasqueDomaine, v, 0, false, 0));
    for (const std::uint32_t p : {0u, ppj + 3, 2 * ppj})
        EXPECT_EQ(Refus(v, p, DiagPeriodeCloturee), MotDomaine(Semaines(10, 12))) << p;
    EXPECT_EQ(Refus(v, 0, DiagChoixSemaineCours), 0u);
    // Outside the evaluation weeks nothing is refused.
    TValeursPlaces w(grille);
    ASSERT_TRUE(jeu->EvaluerCours(cours, Semaines(1, 9), w, 0, false, 0));
    EXPECT_EQ(Refus(w, 0, DiagPeriodeCloturee), 0u);
}

TEST_F(ContraintesPlacement, UneSeanceHorsDeLAlternanceDeSonPereEstRefuseeSurLesSemainesQuIlLaisse) {
    const std::uint32_t pere =
        CreerCours(MasqueDomaine, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursPere);
    TArticleCours a{};
    ASSERT_TRUE(Cours().LireArticle(pere, a));
    a.Periode = TypePeriodeCours::SemaineAB;
    ASSERT_EQ(Cours().ModifierArticle(pere, a), nullptr);
    const std::uint32_t seance =
        CreerCours(MasqueDomaine, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursFils);
    ASSERT_TRUE(CreerRelationCours(pere, seance));
    ASSERT_TRUE(Cours().LireArticle(seance, a));
    a.Periode = TypePeriodeCours::SemaineA;
    ASSERT_EQ(Cours().ModifierArticle(seance, a), nullptr);
    ASSERT_TRUE(Cours().LireArticle(seance, a));
    ASSERT_EQ(a.CoursPere, pere);
    EXPECT_EQ(MotDomaine(SemainesHorsAlternanceSeances(a, MasqueDomaine)), B);
    struct Cas {
        std::uint64_t evaluation;
        std::uint64_t refus;
    };
    // Only an evaluation wholly on the weeks the session leaves is refused.
    for (const Cas& k : {Cas{B & MotDomaine(Semaines(1, 10)), B & MotDomaine(Semaines(1, 10))},
                         Cas{MotMasqueDomaine, 0}, Cas{A, 0}}) {
        auto jeu = JeuAvec(
            1, std::make_unique<TContraintePeriodesClotureesCours>(DiagnosticsDe({43, 51}), DiagAucun));
        TValeursPlaces v(grille);
        ASSERT_TRUE(jeu->EvaluerCours(seance, DomaineDeMot(k.evaluation), v, 0, false, 0));
        EXPECT_EQ(Refus(v, ppj, DiagChoixSemaineCours), k.refus) << k.evaluation;
    }
}

TEST_F(ContraintesPlacement, LesJoursFeriesRefusentLeursJoursSurLesSemainesEvaluees) {
    TypeInfosBase& i = InfosBaseDeSlot(0);
    i.PremierJourSemaine = 2;
    i.JoursOuvres = {1, 1, 1, 1, 1, 0, 0};
    i.PremiereDate = JoursDeDateFeriee(QDate(2012, 9, 3));
    i.DerniereDate = JoursDeDateFeriee(QDate(2013, 7, 5));
    const auto ferie = [](QDate debut, QDate fin) {
        TArticleJourFerie f{0, JoursDeDateFeriee(debut), JoursDeDateFeriee(fin)};
        std::uint32_t n = 0;
        EXPECT_FALSE(JoursFeriesBaseCourante()->CreerArticle(f, n));
    };
    // Tuesday of week 3; Friday of week 5 to Monday of week 6; Wednesday of week 10.
    ferie(QDate(2012, 9, 18), QDate(2012, 9, 18));
    ferie(QDate(2012, 10, 5), QDate(2012, 10, 8));
    ferie(QDate(2012, 11, 7), QDate(2012, 11, 7));
    const std::uint32_t cours = Cours_(1);
    auto jeu = JeuAvec(1, std::make_unique<TContrainteJoursFeries>(DiagnosticsDe({61}), DiagAucun), true);
    TValeursPlaces v(grille);
    ASSERT_TRUE(jeu->EvaluerCours(cours, Semaines(1, 9), v, 0, false, 0));
    const std::uint64_t s3 = std::uint64_t(1) << 3, s5 = std::uint64_t(1) << 5, s6 = std::uint64_t(1) << 6;
    struct Cas {
        std::uint32_t jour, place;
        std::uint64_t refus;
    };
    for (const Cas& k : {Cas{0, 0, s6}, Cas{0, ppj - 1, s6}, Cas{1, 0, s3}, Cas{1, ppj - 1, s3}, Cas{2, 0, 0},
                         Cas{3, ppj - 1, 0}, Cas{4, 0, s5}, Cas{4, ppj - 1, s5}})
        EXPECT_EQ(Refus(v, k.jour * ppj + k.place, DiagJourFerie), k.refus) << k.jour << " " << k.place;
    // Week 10 is not evaluated: its holiday refuses nothing.
    for (std::uint32_t p = 0; p < grille.PlacesParSemaine; ++p)
        EXPECT_EQ(Refus(v, p, DiagJourFerie) & ~(s3 | s5 | s6), 0u) << p;
}

TEST_F(ContraintesPlacement, LeChoixDeSemaineEtLesDisponibilitesDuCours) {
    const std::uint32_t q = ppj + 3;
    struct Cas {
        const char* nom;
        std::uint8_t choix;
        TypeGenreDisponibilite genre;
        TypeDiagnostics ignores;
        std::uint64_t refusChoix;    // at place 0
        TypeDiagnostic refus;        // at q - 1 and q
        std::uint64_t semainesRefus; // of that kind
        std::int32_t valeur;         // at q on week 1
    };
    const Cas cas[] = {
        {"indisponible, toutes semaines", 3, TypeGenreDisponibilite::GD_IndisponibiliteDure, 0, 0,
         DiagIndisponibiliteCours, MotMasqueDomaine, 0},
        {"semaines A seulement", 1, TypeGenreDisponibilite::GD_IndisponibiliteDure, 0, B,
         DiagIndisponibiliteCours, A, 0},
        {"semaines B seulement", 2, TypeGenreDisponibilite::GD_IndisponibiliteDure, 0, A,
         DiagIndisponibiliteCours, B, 0},
        {"souple", 3, TypeGenreDisponibilite::GD_IndisponibiliteSouple, 0, 0, DiagIndisponibiliteSoupleCours,
         MotMasqueDomaine, -10},
        {"souple ignorée", 3, TypeGenreDisponibilite::GD_IndisponibiliteSouple, DiagnosticsDe({32}), 0,
         DiagIndisponibiliteSoupleCours, 0, -10},
        {"voeu", 3, TypeGenreDisponibilite::GD_Voeu, 0, 0, DiagVoeuCours, 0, 5},
    };
    for (const Cas& k : cas) {
        const std::uint32_t cours = Cours_(2, k.choix);
        Dispo(TypeGenreArticleDispo::GA_Cours, cours, k.genre, q, q);
        auto jeu = JeuAvec(1, std::make_unique<TContrainteIndisponibilitesEtVoeuxCours>(
                                  DiagnosticsDe({1, 32, 42, 43}), DiagAucun));
        TValeursPlaces v(grille);
        ASSERT_TRUE(jeu->EvaluerCours(cours, MasqueDomaine, v, k.ignores, false, 0)) << k.nom;
        EXPECT_EQ(Refus(v, 0, DiagChoixSemaineCours), k.refusChoix) << k.nom;
        for (const std::uint32_t p : {q - 1, q})
            EXPECT_EQ(Refus(v, p, k.refus), k.semainesRefus) << k.nom << " " << p;
        EXPECT_EQ(Refus(v, q + 1, k.refus), 0u) << k.nom;
        const int semaine = k.choix == 2 ? 2 : 1;
        EXPECT_EQ(v.Valeur(semaine, q), k.valeur) << k.nom;
        EXPECT_EQ(v.Valeur(semaine, q - 1), k.valeur) << k.nom;
        EXPECT_EQ(v.Valeur(semaine, q + 1), 0) << k.nom;
    }
}

TEST_F(ContraintesPlacement, UneEvaluationAPlaceFixeNeVoitQueLeJourDeSaPlace) {
    const std::uint32_t q = ppj + 3;
    const std::uint32_t cours = Cours_(1);
    using GD = TypeGenreDisponibilite;
    Dispo(TypeGenreArticleDispo::GA_Cours, cours, GD::GD_IndisponibiliteDure, q, q);
    Dispo(TypeGenreArticleDispo::GA_Cours, cours, GD::GD_IndisponibiliteDure, 2 * ppj + 1, 2 * ppj + 1);
    Dispo(TypeGenreArticleDispo::GA_Cours, cours, GD::GD_IndisponibiliteSouple, q + 1, q + 1);
    Dispo(TypeGenreArticleDispo::GA_Cours, cours, GD::GD_Voeu, q + 2, q + 2);
    struct Cas {
        TypeDiagnostics ignores;
        bool souple;         // q + 1 refused as a soft unavailability
        std::int32_t valeur; // at q + 1
    };
    // Wishes and ignored soft unavailabilities add nothing at a fixed place.
    for (const Cas& k : {Cas{DiagnosticsDe({32}), false, 0}, Cas{0, true, -10}}) {
        auto jeu = JeuAvec(1, std::make_unique<TContrainteIndisponibilitesEtVoeuxCours>(
                                  DiagnosticsDe({1, 32, 42, 43}), DiagAucun));
        TValeursPlaces v(grille);
        ASSERT_TRUE(jeu->EvaluerCoursSurPlace(cours, MasqueDomaine, false, k.ignores, v, 0, q + 1));
        EXPECT_EQ(Refus(v, q, DiagIndisponibiliteCours), MotMasqueDomaine);
        EXPECT_EQ(Refus(v, 2 * ppj + 1, DiagIndisponibiliteCours), 0u);
        EXPECT_EQ(Refus(v, q + 1, DiagIndisponibiliteSoupleCours) != 0, k.souple);
        EXPECT_EQ(v.Valeur(1, q + 1), k.valeur);
        EXPECT_EQ(v.Valeur(1, q + 2), 0);
    }
}

TEST_F(ContraintesPlacement, UneCopiePoseeDuCoursAttireSurSaPlace) {
    const std::uint32_t cours = Cours_(2);
    const std::uint32_t copie = Cours_(2, 3, 6, TypeEtatCours::Pose);
    const std::uint32_t nonPosee = Cours_(2);
    for (const std::uint32_t n : {cours, copie, nonPosee}) {
        TArticleCours o{};
        ASSERT_TRUE(Cours().LireArticle(n, o));
        o.IdentifiantCours = 77;
        if (n == nonPosee) o.Place = 2;
        ASSERT_EQ(Cours().ModifierArticle(n, o), nullptr);
    }
    auto jeu = JeuAvec(1, std::make_unique<TContrainteIndisponibilitesEtVoeuxCours>(
                              DiagnosticsDe({1, 32, 42, 43}), DiagAucun));
    TValeursPlaces v(grille);
    ASSERT_TRUE(jeu->EvaluerCours(cours, MasqueDomaine, v, 0, false, 0));
    // Half the weight of criterion 1 at the starts that would cover the copy's place.
    EXPECT_EQ(v.Valeur(1, 5), 4);
    EXPECT_EQ(v.Valeur(1, 6), 4);
    EXPECT_EQ(v.Valeur(1, 7), 0);
    EXPECT_EQ(v.Valeur(1, 2), 0);
}

// ---- The resources' availabilities ----

TEST_F(ContraintesPlacement, LesIndisponibilitesEtVoeuxDesRessources) {
    const std::uint32_t q = ppj + 3;
    TArticleSalle g{};
    TableSalle(Base())->InitialiserArticleSalle(g);
    g.Nom = QStringLiteral("LABOS");
    g.NombreDOccurences = 2;
    std::uint32_t groupeSalles = 0;
    ASSERT_EQ(TableSalle(Base())->CreerArticle(g, groupeSalles), nullptr);
    TArticleRelationSalles rs{0, groupeSalles, salle, 1};
    std::uint32_t n = 0;
    ASSERT_EQ(TableRelationSalles(Base())->CreerArticle(rs, n), nullptr);
    using GA = TypeGenreArticleDispo;
    using GD = TypeGenreDisponibilite;
    struct Cas {
        const char* nom;
        TypeGenreRessource genre;
        std::uint32_t ressource;
        GA porteur;
        std::uint32_t numero;
        GD type;
        TypeDiagnostics ignores;
        bool quotidien;
        TypeDiagnostic refus;
        std::uint64_t semainesRefus; // at q - 1 and q
        std::int32_t valeur;         // at q, week 20
    };
    const Cas cas[] = {
        {"professeur", Prof, martin, GA::GA_Professeur, martin, GD::GD_IndisponibiliteDure, 0, false,
         DiagIndisponibiliteDureRessource, MotMasqueDomaine, 0},
        {"partie: celles de sa classe", Par, partieA1, GA::GA_Classe, classeA, GD::GD_IndisponibiliteDure, 0,
         false, DiagIndisponibiliteDureRessource, MotMasqueDomaine, 0},
        {"salle: celles de son groupe", Sal, salle, GA::GA_Salle, groupeSalles, GD::GD_IndisponibiliteDure, 0,
         false, DiagIndisponibiliteDureRessource, MotMasqueDomaine, 0},
        {"salle: pas les siennes", Sal, salle, GA::GA_Salle, salle, GD::GD_IndisponibiliteDure, 0, false,
         DiagIndisponibiliteDureRessource, 0, 0},
        {"quotidien: disponible les semaines 1 à 10", Prof, martin, GA::GA_Professeur, martin,
         GD::GD_IndisponibiliteDure, 0, true, DiagIndisponibiliteDureRessource,
         MotMasqueDomaine & ~MotDomaine(Semaines(1, 10)), 0},
        {"souple d'un professeur", Prof, martin, GA::GA_Professeur, martin, GD::GD_IndisponibiliteSouple, 0,
         false, DiagIndisponibiliteSoupleProf, MotMasqueDomaine, 0},
        {"souple ignorée", Prof, martin, GA::GA_Professeur, martin, GD::GD_IndisponibiliteSouple,
         DiagnosticsDe({30}), false, DiagIndisponibiliteSoupleProf, 0, -10},
        {"souple d'une classe", Cla, classeB, GA::GA_Classe, classeB, GD::GD_IndisponibiliteSouple, 0, false,
         DiagIndisponibiliteSoupleClasse, MotMasqueDomaine, 0},
        {"voeu", Prof, martin, GA::GA_Professeur, martin, GD::GD_Voeu, 0, false, DiagVoeuRessource, 0, 3},
        {"voeu, dures ignorées", Prof, martin, GA::GA_Professeur, martin, GD::GD_Voeu, DiagnosticsDe({44}),
         false, DiagVoeuRessource, 0, 0},
        {"dure ignorée", Prof, martin, GA::GA_Professeur, martin, GD::GD_IndisponibiliteDure,
         DiagnosticsDe({44}), false, DiagIndisponibiliteDureRessource, 0, 0},
    };
    for (const Cas& k : cas) {
        OublierDispos();
        Dispo(k.porteur, k.numero, k.type, q, q);
        if (k.quotidien)
            Dispo(k.porteur, k.numero, GD::GD_PrioriteRemplacement1, q - 2, q, MotDomaine(Semaines(1, 10)));
        const std::uint32_t cours = Cours_(2);
        Lier(cours, k.genre, k.ressource);
        auto jeu = JeuAvec(2,
                           std::make_unique<TContrainteIndisponibilitesEtVoeuxRessource>(
                               DiagnosticsDe({2, 29, 30, 31, 44, 52}), DiagAucun, nullptr, k.quotidien),
                           k.quotidien);
        TValeursPlaces v(grille);
        ASSERT_TRUE(jeu->EvaluerCours(cours, MasqueDomaine, v, k.ignores, false, 1)) << k.nom;
        for (const std::uint32_t p : {q - 1, q})
            EXPECT_EQ(Refus(v, p, k.refus), k.semainesRefus) << k.nom << " " << p;
        EXPECT_EQ(Refus(v, q + 1, k.refus), 0u) << k.nom;
        EXPECT_EQ(v.Valeur(20, q), k.valeur) << k.nom;
        EXPECT_EQ(v.Valeur(20, q + 1), 0) << k.nom;
    }
}

TEST_F(ContraintesPlacement, LesDemiJourneesLibresDeLEtablissement) {
    TypeInfosBase& i = InfosBaseDeSlot(0);
    i.DemiPension.FinMatinee = 4;
    i.DemiPension.DebutApresMidi = 5;
    // Day 1 free all day, day 2 free in the afternoon only.
    i.DemiJoursLibres[0][1] = i.DemiJoursLibres[1][1] = 1;
    i.DemiJoursLibres[1][2] = 1;
    std::vector<std::uint32_t> jour;
    for (std::uint32_t p = 0; p < ppj; ++p)
        jour.push_back(p);
    // The midday place 4 stays open to a course that ends there; one that would run on into the free
    // afternoon may not start there.
    for (const std::uint32_t duree : {1u, 2u}) {
        const std::uint32_t cours = Cours_(duree);
        Lier(cours, Prof, martin);
        auto jeu = JeuAvec(2, std::make_unique<TContrainteIndisponibilitesEtVoeuxRessource>(
                                  DiagnosticsDe({2, 29, 30, 31, 44, 52}), DiagAucun, nullptr, false));
        TValeursPlaces v(grille);
        ASSERT_TRUE(jeu->EvaluerCours(cours, MasqueDomaine, v, 0, false, 1));
        std::vector<std::uint32_t> apresMidi;
        for (std::uint32_t p = 6 - duree; p < ppj; ++p)
            apresMidi.push_back(p);
        EXPECT_TRUE(DebutsRefuses(v, 0, DiagIndisponibiliteEtablissement).empty()) << duree;
        EXPECT_EQ(DebutsRefuses(v, 1, DiagIndisponibiliteEtablissement), jour) << duree;
        EXPECT_EQ(DebutsRefuses(v, 2, DiagIndisponibiliteEtablissement), apresMidi) << duree;
    }
}

// ---- Non-simultaneity ----

TEST_F(ContraintesPlacement, UneRessourceDUnSeulCoursALaFoisRefuseLesDebutsQuiChevauchent) {
    InfosBaseDeSlot(0).DomainesFrequences = {MasqueDomaine, MasqueDomaine, MasqueDomaine};
    struct Cas {
        const char* nom;
        TypeGenreRessource genre;
        std::uint32_t ressource;
        TypeEtatCours etat;
        TypeDiagnostic refus;
        std::vector<std::uint32_t> debuts;
        int fenetre = 0; // 1: evaluated for the course window, 2: which also moves the other course
    };
    const Cas cas[] = {
        {"professeur, cours posé", Prof, martin, TypeEtatCours::Pose, DiagOccupe, {3, 4, 5}},
        {"fenêtre de cours", Prof, martin, TypeEtatCours::Pose, DiagOccupe, {3, 4, 5}, 1},
        {"fenêtre qui déplace aussi l'autre cours: sa place reste",
         Prof,
         martin,
         TypeEtatCours::Pose,
         DiagOccupe,
         {3, 5},
         2},
        {"professeur, cours verrouillé",
         Prof,
         martin,
         TypeEtatCours::Impose,
         DiagOccupeVerrouilleDure,
         {3, 4, 5}},
        {"classe", Cla, classeB, TypeEtatCours::Pose, DiagOccupe, {3, 4, 5}},
        {"professeur de deux cours à la fois", Prof, durand, TypeEtatCours::Pose, DiagOccupe, {}},
    };
    for (const Cas& k : cas) {
        const std::uint32_t autre = Cours_(2, 3, ppj + 4, k.etat);
        Lier(autre, k.genre, k.ressource, Semaines(1, 30));
        const std::uint32_t cours = Cours_(2);
        Lier(cours, k.genre, k.ressource);
        auto jeu = JeuAvec(
            3, std::make_unique<TContrainteNonSimultaneiteRessource>(DiagnosticsDe({47, 49}), DiagAucun));
        jeu->Ajouter(3, std::make_unique<TContrainteNonSimultaneiteGroupeDeSalles>(
                            DiagnosticsDe({45, 47, 49}), TypeDiagnostic(45)));
        TValeursPlaces v(grille);
        CoursManipuleParFenetre() = [&k, autre](std::uint32_t c) { return k.fenetre == 2 && c == autre; };
        ASSERT_TRUE(jeu->EvaluerCours(cours, MasqueDomaine, v, 0, false, k.fenetre != 0 ? 4 : 1)) << k.nom;
        CoursManipuleParFenetre() = {};
        EXPECT_EQ(DebutsRefuses(v, 1, k.refus), k.debuts) << k.nom;
        if (k.debuts.size() == 3) { EXPECT_EQ(Refus(v, ppj + 4, k.refus), MotDomaine(Semaines(1, 30))) << k.nom; }
        EXPECT_TRUE(DebutsRefuses(v, 0, k.refus).empty()) << k.nom;
        // Leave the resource free for the next case.
        TArticleCours a{};
        ASSERT_TRUE(Cours().LireArticle(autre, a));
        a.Etat = TypeEtatCours::APoser;
        a.Place = NONPLACE(0);
        a.DomaineCours = {};
        ASSERT_EQ(Cours().ModifierArticle(autre, a), nullptr);
    }
}

TEST_F(ContraintesPlacement, UnGroupeDeSallesCompteLesSallesQuiRestent) {
    InfosBaseDeSlot(0).DomainesFrequences = {MasqueDomaine, MasqueDomaine, MasqueDomaine};
    TArticleSalle g{};
    TableSalle(Base())->InitialiserArticleSalle(g);
    g.Nom = QStringLiteral("LABOS");
    g.NombreDOccurences = 3;
    std::uint32_t labos = 0;
    ASSERT_EQ(TableSalle(Base())->CreerArticle(g, labos), nullptr);
    struct Cas {
        const char* nom;
        int autres; // other courses in the group at place 5 of day 0
        int besoin; // rooms of the group the course needs
        std::vector<std::uint32_t> debuts;
        bool partout;
    };
    const Cas cas[] = {
        {"une salle prise, deux libres", 1, 2, {}, false},
        {"deux salles prises", 2, 2, {4, 5}, false},
        {"deux prises, une seule demandée", 2, 1, {}, false},
        {"plus de salles que le groupe", 0, 4, {}, true},
    };
    // A replacement (the group added to the course) is decided at the end, start by start, with the same
    // outcome.
    for (const bool remplacement : {false, true})
        for (const Cas& k : cas) {
            if (remplacement && (k.partout || k.besoin < 2)) continue;
            std::vector<std::uint32_t> autres;
            for (int i = 0; i < k.autres; ++i) {
                autres.push_back(Cours_(1, 3, 5, TypeEtatCours::Pose));
                Lier(autres.back(), Sal, labos);
            }
            const std::uint32_t cours = Cours_(2);
            Lier(cours, Prof, martin);
            for (int i = remplacement ? 1 : 0; i < k.besoin; ++i)
                Lier(cours, Sal, labos);
            auto jeu = JeuAvec(
                3, std::make_unique<TContrainteNonSimultaneiteRessource>(DiagnosticsDe({47, 49}), DiagAucun));
            jeu->Ajouter(3, std::make_unique<TContrainteNonSimultaneiteGroupeDeSalles>(
                                DiagnosticsDe({45, 47, 49}), TypeDiagnostic(45)));
            TValeursPlaces v(grille);
            if (remplacement)
                ASSERT_TRUE(
                    jeu->EvaluerRessourceRemplacante(cours, Sal, labos, false, 0, 0, MasqueDomaine, v))
                    << k.nom;
            else
                ASSERT_TRUE(jeu->EvaluerCours(cours, MasqueDomaine, v, 0, false, 1)) << k.nom;
            if (k.partout) {
                for (const std::uint32_t p : {0u, 5u, ppj + 2})
                    EXPECT_EQ(Refus(v, p, DiagOccupe), MotMasqueDomaine) << k.nom << " " << p;
            } else {
                EXPECT_EQ(DebutsRefuses(v, 0, DiagOccupe), k.debuts) << k.nom << remplacement;
                EXPECT_EQ(DebutsRefuses(v, 0, DiagPicOccupation), k.debuts) << k.nom << remplacement;
            }
            for (const std::uint32_t a : autres) {
                TArticleCours o{};
                ASSERT_TRUE(Cours().LireArticle(a, o));
                o.Etat = TypeEtatCours::APoser;
                o.Place = NONPLACE(0);
                o.DomaineCours = {};
                ASSERT_EQ(Cours().ModifierArticle(a, o), nullptr);
            }
        }
}

TEST_F(ContraintesPlacement, LesContraintesSontEnregistreesAuDemarrage) {
    const std::vector<QString> manquantes = ContraintesCoursNonEnregistrees();
    for (const char* nom :
         {"TContraintePeriodesClotureesCours", "TContrainteJoursFeries",
          "TContrainteIndisponibilitesEtVoeuxCours", "TContrainteIndisponibilitesEtVoeuxRessource",
          "TContrainteNonSimultaneiteRessource", "TContrainteNonSimultaneiteGroupeDeSalles"})
        EXPECT_EQ(std::count(manquantes.begin(), manquantes.end(), QString::fromLatin1(nom)), 0) << nom;
}

} // namespace cas_ContraintesPlacementTest
