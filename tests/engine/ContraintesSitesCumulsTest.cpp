// Two indirect constraints of a resource on a small school: the site constraint (breaks, travel times,
// changes per day) and the half-day cumulative mechanism (allowances per morning, afternoon and day,
// shares of the other courses, pairs of weeks). Each constraint is put alone in group 3 and the course
// is evaluated over the year; the tables give the starts refused with their kind.
#include "../model/BaseCoursRessourcesTest.h"
#include "DemiPensionTest.h"

#include "engine/ConstructeurJeuContraintes.h"
#include "engine/ContraintesCumulDemiJournee.h"
#include "engine/ContraintesPauses.h"
#include "engine/ContraintesSites.h"
#include "model/calendrier/OutilDuree.h"
#include "model/cours/WinRelationCours.h"
#include "model/ecole/AffectationsInfosBase.h"
#include "model/ressources/WinSalle.h"
#include "model/ressources/WinSite.h"
#include "model/semaines/SemainesPlaces.h"
#include "model/semaines/ValeursPlaces.h"

#include <gtest/gtest.h>

namespace cas_ContraintesSitesCumulsTest {

using namespace testcoursressources;

class ContraintesRessource : public EcoleCoursRessources {
protected:
    TypeDimensionsGrille grille{};
    std::uint32_t ppj = 0;

    void SetUp() override {
        EcoleCoursRessources::SetUp();
        TypeInfosBase& i = InfosBaseDeSlot(0);
        i.DomainesFrequences = {MasqueDomaine, MasqueDomaine, MasqueDomaine};
        grille = GrilleDeBase(0);
        ppj = grille.PlacesParJour;
        ASSERT_GE(ppj, 8u);
    }
    void TearDown() override {
        DiagnosticsCourants().reset();
        EcoleCoursRessources::TearDown();
    }

    std::unique_ptr<TJeuDeContraintesCours> JeuAvec(std::unique_ptr<TContrainte> c) {
        auto jeu = std::make_unique<TJeuDeContraintesCours>(
            std::make_unique<TContexteContraintesCours>(grille), false, 0);
        jeu->Ajouter(3, std::move(c));
        return jeu;
    }
    std::uint32_t Cours_(std::uint32_t duree, std::uint32_t place = NONPLACE(0),
                         TypeEtatCours etat = TypeEtatCours::APoser) {
        const std::uint32_t n = CreerCours();
        TArticleCours a{};
        EXPECT_TRUE(Cours().LireArticle(n, a));
        a.Duree = duree;
        a.Place = place;
        a.Etat = etat;
        a.Periode = TypePeriodeCours::SemaineAB;
        a.DomaineCours = EtatCoursPlace(etat) ? MasqueDomaine : TDomaine{};
        EXPECT_EQ(Cours().ModifierArticle(n, a), nullptr);
        return n;
    }
    // Takes the course off the grid (the next case starts from a free resource).
    void Deposer(std::uint32_t cours) {
        TArticleCours a{};
        ASSERT_TRUE(Cours().LireArticle(cours, a));
        a.Etat = TypeEtatCours::APoser;
        a.Place = NONPLACE(0);
        a.DomaineCours = {};
        ASSERT_EQ(Cours().ModifierArticle(cours, a), nullptr);
    }
    static std::uint64_t Refus(const TValeursPlaces& v, std::uint32_t p, TypeDiagnostic k) {
        std::uint64_t r = 0;
        for (int s = 1; s <= 52; ++s)
            if (!v.EstSemaineLibre(s, p) && (v.RaisonsSemaine(s, p) >> int(k) & 1) != 0)
                r |= std::uint64_t(1) << s;
        return r;
    }
    std::vector<std::uint32_t> DebutsRefuses(const TValeursPlaces& v, std::uint32_t jour,
                                             TypeDiagnostic k) const {
        std::vector<std::uint32_t> r;
        for (std::uint32_t p = jour * ppj; p < (jour + 1) * ppj; ++p)
            if (Refus(v, p, k) != 0) r.push_back(p - jour * ppj);
        return r;
    }
    static std::vector<std::uint32_t> De(std::uint32_t premier, std::uint32_t dernier) {
        std::vector<std::uint32_t> r;
        for (std::uint32_t p = premier; p <= dernier; ++p)
            r.push_back(p);
        return r;
    }
    static std::vector<std::uint32_t> Plus(std::vector<std::uint32_t> a,
                                           const std::vector<std::uint32_t>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
};

// ---- Sites ----

class ContraintesSites : public ContraintesRessource {
protected:
    std::uint32_t siteA = 0, siteB = 0, salleA = 0, salleB = 0, salleA2 = 0;

    void SetUp() override {
        ContraintesRessource::SetUp();
        siteA = Site(QStringLiteral("NORD"));
        siteB = Site(QStringLiteral("SUD"));
        salleA = Salle(QStringLiteral("N1"), siteA);
        salleA2 = Salle(QStringLiteral("N2"), siteA);
        salleB = Salle(QStringLiteral("S1"), siteB);
        TypeParametresSite& p = InfosBaseDeSlot(0).ParametresSite;
        p = TypeParametresSite{};
        p.GenreActivation = 1;
        p.MaxChangementsSiteProfesseurs = p.MaxChangementsSiteClasses = 8;
    }
    std::uint32_t Site(const QString& nom) {
        TArticleSite s{0, {}, 0, false};
        s.Nom = nom;
        std::uint32_t n = 0;
        EXPECT_EQ(TableSite(Base())->CreerArticle(s, n), nullptr);
        return n;
    }
    std::uint32_t Salle(const QString& nom, std::uint32_t site) {
        TArticleSalle a{};
        TableSalle(Base())->InitialiserArticleSalle(a);
        a.Nom = nom;
        a.Site = site;
        std::uint32_t n = 0;
        EXPECT_EQ(TableSalle(Base())->CreerArticle(a, n), nullptr);
        return n;
    }
    // Travel times in places; a negative one leaves no record.
    void Trajets(int ab, int ba) {
        TNetTrajetSite& t = *TableTrajetSite(Base());
        for (const std::uint32_t n : t.TrajetsDuSite(siteA))
            ASSERT_EQ(t.SupprimerArticle(n), nullptr);
        for (auto [de, a, places] : {std::tuple{siteA, siteB, ab}, std::tuple{siteB, siteA, ba}}) {
            if (places < 0) continue;
            TArticleTrajetSite r{0, de, a, TOutilDuree::DeNombreDePlaces(places).Valeur};
            std::uint32_t n = 0;
            ASSERT_EQ(t.CreerArticle(r, n), nullptr);
        }
    }
    // The course under test (room in salleCours) evaluated for the teacher or a class; others: (place in
    // day 1, duration, room) placed for the same resource.
    struct Autre {
        std::uint32_t place, duree, salle;
    };
    std::unique_ptr<TValeursPlaces> Evaluer(std::uint32_t duree, std::uint32_t salleCours,
                                            const std::vector<Autre>& autres,
                                            TypeGenreRessource genre = Prof) {
        const std::uint32_t ressource = genre == Prof ? martin : classeB;
        std::vector<std::uint32_t> places;
        for (const Autre& a : autres) {
            places.push_back(Cours_(a.duree, ppj + a.place, TypeEtatCours::Pose));
            Lier(places.back(), genre, ressource);
            Lier(places.back(), Sal, a.salle);
        }
        const std::uint32_t cours = Cours_(duree);
        Lier(cours, genre, ressource);
        if (salleCours != 0) Lier(cours, Sal, salleCours);
        auto jeu =
            JeuAvec(std::make_unique<TContrainteSite>(DiagnosticsDe({37, 38, 39}), TypeDiagnostic(37)));
        auto v = std::make_unique<TValeursPlaces>(grille);
        EXPECT_TRUE(jeu->EvaluerCours(cours, MasqueDomaine, *v, 0, true, 1));
        for (const std::uint32_t p : places)
            Deposer(p);
        return v;
    }
};

TEST_F(ContraintesSites, TrajetsEntreSitesEtMode) {
    const std::uint32_t P = ppj;
    struct Cas {
        const char* nom;
        std::uint8_t mode;
        int ab, ba; // travel times in places (-1: no record)
        std::uint32_t duree;
        bool autreSurB;
        std::uint32_t salleCours; // 0: a course without site
        std::vector<std::uint32_t> trajet;
    };
    const Cas cas[] = {
        {"mode Aucune: inactive", 0, -1, -1, 1, true, 1, {}},
        {"même site", 1, -1, -1, 1, false, 1, {}},
        {"cours sans site", 1, -1, -1, 1, true, 0, {}},
        // Before the other course as after it: no trip, so no start of the day but its own.
        {"pas de trajet enregistré", 1, -1, -1, 1, true, 1, Plus(De(0, 4), De(6, P - 1))},
        {"trajets de 2 et 1 places", 1, 2, 1, 1, true, 1, {3, 4, 6}},
        {"trajets de 2 et 1 places, cours de 2", 1, 2, 1, 2, true, 1, {2, 3, 4, 5, 6}},
        {"trajets nuls", 1, 0, 0, 1, true, 1, {}},
    };
    for (const Cas& k : cas) {
        InfosBaseDeSlot(0).ParametresSite.GenreActivation = k.mode;
        Trajets(k.ab, k.ba);
        auto v = Evaluer(k.duree, k.salleCours != 0 ? salleA : 0, {{5, 1, k.autreSurB ? salleB : salleA2}});
        EXPECT_EQ(DebutsRefuses(*v, 1, DiagSitesIncompatiblesDureeTrajet), k.trajet) << k.nom;
        EXPECT_TRUE(DebutsRefuses(*v, 1, DiagSitesIncompatiblesHeureTransition).empty()) << k.nom;
        EXPECT_TRUE(DebutsRefuses(*v, 0, DiagSitesIncompatiblesDureeTrajet).empty()) << k.nom;
    }
}

TEST_F(ContraintesSites, ChangementDeSiteAuxPausesSeulement) {
    TypeParametresSite& p = InfosBaseDeSlot(0).ParametresSite;
    p.GenreActivation = 2;
    p.Pauses[0] = {1, {}, 2};
    p.Pauses[1] = {0, {}, 4};
    p.Pauses[2] = {1, {}, 6};
    Trajets(0, 0);
    auto v = Evaluer(1, salleA, {{3, 1, salleB}});
    EXPECT_EQ(DebutsRefuses(*v, 1, DiagSitesIncompatiblesHeureTransition),
              (std::vector<std::uint32_t>{2, 4, 5}));
    EXPECT_TRUE(DebutsRefuses(*v, 2, DiagSitesIncompatiblesHeureTransition).empty());
    // A last break set past the end of the day leaves no break after the course in that day, and
    // reaches nothing in the next day.
    p.Pauses[2] = {1, {}, ppj + 3};
    v = Evaluer(1, salleA, {{3, 1, salleB}});
    EXPECT_EQ(DebutsRefuses(*v, 1, DiagSitesIncompatiblesHeureTransition), Plus({2}, De(4, ppj - 1)));
    EXPECT_TRUE(DebutsRefuses(*v, 2, DiagSitesIncompatiblesHeureTransition).empty());
}

TEST_F(ContraintesSites, UnCoursComplexeCompteSesPropresChangementsDeSite) {
    Trajets(0, 0);
    TypeParametresSite& parametres = InfosBaseDeSlot(0).ParametresSite;
    parametres.MaxChangementsSiteProfesseurs = 1;
    // The parent's first session is on site A, its second on site B: one change inside the course.
    const std::uint32_t pere =
        CreerCours(MasqueDomaine, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursPere);
    TArticleCours a{};
    ASSERT_TRUE(Cours().LireArticle(pere, a));
    a.Periode = TypePeriodeCours::SemaineAB;
    ASSERT_EQ(Cours().ModifierArticle(pere, a), nullptr);
    Lier(pere, Prof, martin);
    for (const auto& [decalage, salleSeance] : {std::pair{0u, salleA}, std::pair{1u, salleB}}) {
        const std::uint32_t seance =
            CreerCours(MasqueDomaine, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursFils);
        ASSERT_TRUE(CreerRelationCours(pere, seance));
        ASSERT_TRUE(Cours().LireArticle(seance, a));
        a.Duree = 1;
        a.Place = decalage;
        a.Periode = TypePeriodeCours::SemaineAB;
        ASSERT_EQ(Cours().ModifierArticle(seance, a), nullptr);
        Lier(seance, Prof, martin);
        Lier(seance, Sal, salleSeance);
    }
    const std::uint32_t autre = Cours_(1, ppj + 5, TypeEtatCours::Pose);
    Lier(autre, Prof, martin);
    Lier(autre, Sal, salleB);
    auto jeu = JeuAvec(std::make_unique<TContrainteSite>(DiagnosticsDe({37, 38, 39}), TypeDiagnostic(37)));
    TValeursPlaces v(grille);
    ASSERT_TRUE(jeu->EvaluerCours(pere, MasqueDomaine, v, 0, false, 1));
    // Ending on B before the other course on B changes nothing more; after it, back to A then B again
    // (the starts whose two places would reach past the other course).
    EXPECT_EQ(DebutsRefuses(v, 1, DiagSitesIncompatiblesNbTransitions), De(5, ppj - 1));
    parametres.MaxChangementsSiteProfesseurs = 2;
    TValeursPlaces w(grille);
    ASSERT_TRUE(jeu->EvaluerCours(pere, MasqueDomaine, w, 0, false, 1));
    EXPECT_TRUE(DebutsRefuses(w, 1, DiagSitesIncompatiblesNbTransitions).empty());
}

TEST_F(ContraintesSites, NombreDeChangementsParJour) {
    Trajets(0, 0);
    const std::uint32_t P = ppj;
    struct Cas {
        const char* nom;
        std::uint32_t maxProfs, maxClasses;
        TypeGenreRessource genre;
        std::vector<Autre> autres;
        std::vector<std::uint32_t> refus;
    };
    const std::vector<Autre> deuxSurB{{1, 1, salleB}, {5, 1, salleB}};
    const Cas cas[] = {
        // Going in between two courses of the other site adds two changes.
        {"un changement au plus", 1, 8, Prof, deuxSurB, {2, 3, 4}},
        {"deux changements", 2, 8, Prof, deuxSurB, {}},
        {"aucun changement", 0, 8, Prof, deuxSurB, Plus({0, 2, 3, 4}, De(6, P - 1))},
        {"le maximum des classes pour une classe", 8, 1, Cla, deuxSurB, {2, 3, 4}},
        // B then A: going before B would change site twice; after it, the day keeps one change.
        {"déjà un changement", 1, 8, Prof, {{1, 1, salleB}, {3, 1, salleA2}}, {0}},
    };
    for (const Cas& k : cas) {
        TypeParametresSite& p = InfosBaseDeSlot(0).ParametresSite;
        p.MaxChangementsSiteProfesseurs = k.maxProfs;
        p.MaxChangementsSiteClasses = k.maxClasses;
        auto v = Evaluer(1, salleA, k.autres, k.genre);
        EXPECT_EQ(DebutsRefuses(*v, 1, DiagSitesIncompatiblesNbTransitions), k.refus) << k.nom;
    }
}

TEST_F(ContraintesSites, SitesQueLeCoursNePeutPasAvoir) {
    // The teacher has a course on site B at place 5 of day 1; the course in room A follows it at place 6.
    // From B, one place of travel to A; no trip at all to or from site C.
    const std::uint32_t siteC = Site(QStringLiteral("EST"));
    Trajets(2, 1);
    const std::uint32_t autre = Cours_(1, ppj + 5, TypeEtatCours::Pose);
    Lier(autre, Prof, martin);
    Lier(autre, Sal, salleB);
    const std::uint32_t cours = Cours_(1, ppj + 6, TypeEtatCours::Pose);
    Lier(cours, Prof, martin);
    Lier(cours, Sal, salleA);
    const std::uint32_t nonPlace = Cours_(1);
    Lier(nonPlace, Prof, martin);
    Lier(nonPlace, Sal, salleA);
    auto jeu = JeuAvec(std::make_unique<TContrainteSite>(DiagnosticsDe({37, 38, 39}), TypeDiagnostic(37)));
    const std::vector<std::uint32_t> candidats{siteA, siteB, siteC};
    struct Cas {
        const char* nom;
        std::uint32_t cours;
        bool avecSitesDuCours, sansEvaluation;
        std::vector<std::uint32_t> incompatibles;
    };
    const Cas cas[] = {
        {"judged at its place: no time to come from B, no trip from C", cours, false, false, {siteA, siteC}},
        {"its rooms' sites too", cours, true, false, {siteA, siteB, siteC}},
        {"its rooms' sites only", cours, true, true, {siteB, siteC}},
        {"nothing asked", cours, false, true, {}},
        {"an unplaced course is not judged", nonPlace, false, false, {}},
        {"an unplaced course, its rooms' sites", nonPlace, true, false, {siteB, siteC}},
    };
    for (const Cas& k : cas)
        EXPECT_EQ(
            jeu->SitesIncompatibles(k.cours, candidats, k.avecSitesDuCours, MasqueDomaine, k.sansEvaluation),
            k.incompatibles)
            << k.nom;
    // The course's own site counts among its sites without evaluation.
    TArticleCours a = Cours().Article(nonPlace);
    a.Site = siteC;
    ASSERT_EQ(Cours().ModifierArticle(nonPlace, a), nullptr);
    EXPECT_EQ(jeu->SitesIncompatibles(nonPlace, candidats, true, MasqueDomaine, true),
              std::vector<std::uint32_t>{siteB});
    // The evaluation leaves no site tried behind: the course is judged on its own sites again.
    EXPECT_EQ(jeu->ContexteCours().SiteEssaye, 0u);
}

TEST_F(ContraintesSites, CodesDeSites) {
    EXPECT_EQ(CodeSites({}), 0);
    EXPECT_EQ(CodeSites({7}), 7);
    EXPECT_EQ(CodeSites({3, 7}), -1);
    struct Cas {
        std::int32_t a, b;
        bool differents;
    };
    for (const Cas& k : {Cas{0, 3, false}, Cas{3, 3, false}, Cas{3, 4, true}, Cas{-1, 3, true},
                         Cas{-1, -1, true}, Cas{-1, 0, false}})
        EXPECT_EQ(CodesSitesDifferents(k.a, k.b), k.differents) << k.a << " " << k.b;
}

TEST_F(ContraintesSites, LaContrainteEstEnregistreeAuDemarrage) {
    const std::vector<QString> manquantes = ContraintesCoursNonEnregistrees();
    EXPECT_EQ(std::count(manquantes.begin(), manquantes.end(), QStringLiteral("TContrainteSite")), 0);
}

// ---- Half-day cumuls ----

// A rule of fixed maxima over every other course of the resource; it keeps what the tests look at.
class TContrainteCumulEssai : public TContrainteCumulDemiJournee {
public:
    TContrainteCumulEssai(std::int32_t Matin, std::int32_t ApresMidi, std::int32_t Journee, bool Tolerance,
                          bool SemainesAB_)
        : TContrainteCumulDemiJournee(DiagnosticsDe({8, 9, 10, 11}), TypeDiagnostic(8), nullptr, SemainesAB_),
          maxMatin_(Matin), maxApresMidi_(ApresMidi), maxJournee_(Journee), tolerance_(Tolerance) {}

    void Initialiser(TValeursPlaces& Valeurs, const TDomaine& Domaine) override {
        TContrainteCumulDemiJournee::Initialiser(Valeurs, Domaine);
        InitialiserMaxima(maxMatin_, maxApresMidi_, maxJournee_, Domaine, tolerance_);
        for (int i = 0; i < 4; ++i)
            for (const int s : {1, 2})
                valeurs[std::size_t(i)][std::size_t(s)] = Intermediaire(i)->Valeur(s, PlaceSuivie);
    }
    void Appliquer(TValeursPlaces& Valeurs, const TDomaine& Domaine) override {
        CumulerCours(Domaine, Valeurs, nullptr);
    }
    void Terminer(TValeursPlaces& Valeurs, const TDomaine& Domaine) override {
        cumuls = {CumulMatin()->Valeur(1, PlaceSuivie), CumulApresMidi()->Valeur(1, PlaceSuivie),
                  CumulMidi()->Valeur(1, PlaceSuivie), CumulJournee()->Valeur(1, PlaceSuivie)};
        RefuserPlaces(Valeurs, Domaine, DiagMaximumHoraireRessourceJourneeQ,
                      DiagMaximumHoraireRessourceMatinQ, DiagMaximumHoraireRessourceSoirQ,
                      DiagMaximumHoraireRessourceMatinOuSoirQ, true);
        TContrainteCumulDemiJournee::Terminer(Valeurs, Domaine);
    }

    std::uint32_t PlaceSuivie = 0;
    // Intermediate values 0..3 at PlaceSuivie for weeks 1 and 2; morning, afternoon, midday and day
    // accumulators there on week 1.
    std::array<std::array<std::int32_t, 3>, 4> valeurs{};
    std::array<std::int32_t, 4> cumuls{};

private:
    std::int32_t maxMatin_, maxApresMidi_, maxJournee_;
    bool tolerance_;
};

class ContraintesCumuls : public ContraintesRessource {
protected:
    void SetUp() override {
        ContraintesRessource::SetUp();
        TypeInfosBase& i = InfosBaseDeSlot(0);
        // Morning 0..3, midday break 4, afternoon from 5.
        i.DemiPension.FinMatinee = 4;
        i.DemiPension.DebutApresMidi = 5;
    }
    // The course under test (one place) for martin, other courses (place in day 1, duration) placed;
    // with DemiPension the half-board constraint comes first in the group, as in the program's sets.
    TContrainteCumulEssai* Evaluer(TValeursPlaces& v, std::unique_ptr<TContrainteCumulEssai> c,
                                   const std::vector<std::pair<std::uint32_t, std::uint32_t>>& autres,
                                   std::uint32_t duree = 1, bool DemiPension = false,
                                   bool AvecDiagnostics = false, std::uint8_t Mode = 1) {
        std::vector<std::uint32_t> places;
        for (const auto& [place, d] : autres) {
            places.push_back(Cours_(d, ppj + place, TypeEtatCours::Pose));
            Lier(places.back(), Prof, martin);
        }
        const std::uint32_t cours = Cours_(duree);
        Lier(cours, Prof, martin);
        TContrainteCumulEssai* contrainte = c.get();
        if (DemiPension) {
            jeu_ = JeuAvec(std::make_unique<TContrainteDeDemiPension>(
                DiagnosticsDe({4, 5, 6, 7, 8, 9, 10, 11, 40, 41}), TypeDiagnostic(40), nullptr));
            jeu_->Ajouter(3, std::move(c));
        } else {
            jeu_ = JeuAvec(std::move(c));
        }
        EXPECT_TRUE(jeu_->EvaluerCours(cours, MasqueDomaine, v, 0, AvecDiagnostics, Mode));
        for (const std::uint32_t p : places)
            Deposer(p);
        return contrainte;
    }
    std::unique_ptr<TJeuDeContraintesCours> jeu_;
};

TEST_F(ContraintesCumuls, MaximaParMatineeApresMidiEtJournee) {
    const std::uint32_t P = ppj;
    const std::uint32_t tolerance = InfosBaseDeSlot(0).PlacesParSequence / 2;
    ASSERT_GE(tolerance, 1u);
    using Autres = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
    struct Cas {
        const char* nom;
        std::int32_t matin, apresMidi, journee;
        bool tolerance;
        Autres autres;
        std::vector<std::uint32_t> refusMatin, refusApresMidi, refusJournee;
    };
    const Cas cas[] = {
        {"aucun maximum", 0, 0, 0, false, {{0, 3}, {5, 3}}, {}, {}, {}},
        {"matinée: 2 + 1 sur 3", 3, 0, 0, false, {{0, 2}}, {}, {}, {}},
        {"matinée: 3 + 1 sur 3", 3, 0, 0, false, {{0, 3}}, De(0, 3), {}, {}},
        {"après-midi: 2 + 1 sur 2", 0, 2, 0, false, {{5, 2}}, {}, De(5, P - 1), {}},
        {"un cours du matin ne compte pas l'après-midi", 0, 2, 0, false, {{0, 3}}, {}, {}, {}},
        {"journée: 2 + 1 sur 2", 0, 0, 2, false, {{0, 1}, {6, 1}}, {}, {}, De(0, P - 1)},
        {"un cours de midi ne compte ni le matin ni l'après-midi", 1, 1, 0, false, {{4, 1}}, {}, {}, {}},
        {"un cours de midi compte dans la journée", 0, 0, 1, false, {{4, 1}}, {}, {}, De(0, P - 1)},
        {"tolérance d'une demi-heure", std::int32_t(4 - tolerance), 0, 0, true, {{0, 3}}, {}, {}, {}},
        {"sans tolérance",
         std::int32_t(4 - tolerance),
         0,
         0,
         false,
         {{0, 3}},
         tolerance != 0 ? De(0, 3) : std::vector<std::uint32_t>{},
         {},
         {}},
    };
    for (const Cas& k : cas) {
        TValeursPlaces v(grille);
        auto c = std::make_unique<TContrainteCumulEssai>(k.matin, k.apresMidi, k.journee, k.tolerance, false);
        c->PlaceSuivie = ppj;
        TContrainteCumulEssai* essai = Evaluer(v, std::move(c), k.autres);
        EXPECT_EQ(DebutsRefuses(v, 1, DiagMaximumHoraireRessourceMatinQ), k.refusMatin) << k.nom;
        EXPECT_EQ(DebutsRefuses(v, 1, DiagMaximumHoraireRessourceSoirQ), k.refusApresMidi) << k.nom;
        EXPECT_EQ(DebutsRefuses(v, 1, DiagMaximumHoraireRessourceJourneeQ), k.refusJournee) << k.nom;
        EXPECT_TRUE(DebutsRefuses(v, 0, DiagMaximumHoraireRessourceJourneeQ).empty()) << k.nom;
        if (k.matin == 0 && k.apresMidi == 0 && k.journee == 0) {
            EXPECT_EQ(essai->cumuls, (std::array<std::int32_t, 4>{0, 0, 0, 0})) << k.nom;
        }
    }
}

TEST_F(ContraintesCumuls, UnCoursDansLaPauseDeMidiNeCompteQueMidiEtJournee) {
    TValeursPlaces v(grille);
    auto c = std::make_unique<TContrainteCumulEssai>(3, 3, 5, false, false);
    c->PlaceSuivie = ppj + 1;
    TContrainteCumulEssai* essai = Evaluer(v, std::move(c), {{4, 1}});
    EXPECT_EQ(essai->cumuls, (std::array<std::int32_t, 4>{0, 0, 1, 1}));
    // The allowance left plus one: morning 3 - 1 + 1, afternoon 3 + 1 (no afternoon share at a morning
    // start), half-day (3 - 1) + 3 + 1, day 5 - 1 + 1.
    EXPECT_EQ(essai->valeurs[0][1], 3);
    EXPECT_EQ(essai->valeurs[1][1], 4);
    EXPECT_EQ(essai->valeurs[2][1], 6);
    EXPECT_EQ(essai->valeurs[3][1], 5);
}

TEST_F(ContraintesCumuls, UnePaireDeSemainesPartageSaLimite) {
    TypeInfosBase& i = InfosBaseDeSlot(0);
    TDomaine a{}, b{};
    for (int s = 1; s <= 52; ++s)
        TDomaine::Inclure(s % 2 == 1 ? a : b, s);
    i.DomainesFrequences = {MasqueDomaine, a, b};
    const std::array<std::uint8_t, 53> paires = AppariementSemaines(i);
    EXPECT_EQ(paires[1], 2);
    EXPECT_EQ(paires[2], 1);
    EXPECT_EQ(paires[51], 52);
    struct Cas {
        bool ab;
        std::int32_t valeur; // of the day on weeks 1 and 2
    };
    // Alone: 3 - 1 + 1 each week. Paired: the maximum and the course's share doubled (6 - 2 + 1 = 5 each
    // week), then both weeks get the sum minus one.
    for (const Cas& k : {Cas{false, 3}, Cas{true, 9}}) {
        TValeursPlaces v(grille);
        auto c = std::make_unique<TContrainteCumulEssai>(0, 0, 3, false, k.ab);
        c->PlaceSuivie = ppj;
        TContrainteCumulEssai* essai = Evaluer(v, std::move(c), {{0, 2}});
        EXPECT_EQ(essai->valeurs[3][1], k.valeur) << k.ab;
        EXPECT_EQ(essai->valeurs[3][2], k.valeur) << k.ab;
        // The other weekly course counts over the pair too: 2 x 2 on each week of the pair.
        EXPECT_EQ(essai->cumuls[3], k.ab ? 8 : 2) << k.ab;
        EXPECT_TRUE(DebutsRefuses(v, 1, DiagMaximumHoraireRessourceJourneeQ).empty()) << k.ab;
    }
}

// With half-board each start of the course under test has its own midday window, that of the services
// its places leave free. Tuesday: morning 0..3, midday 4..6 with services on places 4 and 6 (none on 5),
// afternoon from 7. A course on place 4 eats at the second service: it is a morning course, and the
// others' midday places count in its morning; on place 6 it is an afternoon course; on place 5 it lies
// inside its window and answers to the half-day, the morning and the afternoon together. Where the
// evaluation gathers the other courses' places without diagnostics (mode 2), the starts on another
// course are left to non-simultaneity.
TEST_F(ContraintesCumuls, ChaqueDebutRepondDeLaPartieDuJourOuLePlaceSaFenetreDeMidi) {
    const std::uint32_t P = ppj;
    ASSERT_GE(P, 10u);
    TypeInfosBase& i = InfosBaseDeSlot(0);
    testdemipension::DeuxServicesLeJour1(i);
    using Autres = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
    struct Cas {
        const char* nom;
        std::int32_t matin, apresMidi;
        std::uint8_t mode;
        bool diagnostics;
        Autres autres;
        std::vector<std::uint32_t> refusMatin, refusApresMidi, refusDemiJournee;
    };
    const Cas cas[] = {
        {"matinée et après-midi pleines: le midi n'a plus de demi-journée",
         2,
         2,
         1,
         false,
         {{0, 2}, {7, 2}},
         De(0, 4),
         De(6, P - 1),
         {5}},
        {"une place reste l'après-midi: le midi la prend",
         2,
         2,
         1,
         false,
         {{0, 2}, {7, 1}},
         De(0, 4),
         {},
         {}},
        {"les débuts sur les autres cours laissés",
         2,
         2,
         2,
         false,
         {{0, 2}, {7, 2}},
         {2, 3, 4},
         Plus({6}, De(9, P - 1)),
         {5}},
        {"avec diagnostics, les débuts sur les autres cours comparés",
         2,
         2,
         2,
         true,
         {{0, 2}, {7, 2}},
         De(0, 4),
         De(6, P - 1),
         {5}},
        // Place 5 has no service: the other course leaves both to the course under test.
        {"un cours de midi compte dans la matinée d'un début sur le premier service",
         1,
         0,
         1,
         false,
         {{5, 1}},
         {4},
         {},
         {}},
        // The other course on place 5 counts twice less one in the half-day, and in the afternoon of a
        // start on the second service.
        {"un cours de midi et un du matin remplissent la demi-journée",
         1,
         1,
         1,
         false,
         {{5, 1}, {0, 1}},
         De(0, 4),
         {6},
         {5}},
        {"un cours de midi seul laisse la demi-journée", 1, 1, 1, false, {{5, 1}}, {4}, {6}, {}},
    };
    for (const Cas& k : cas) {
        TValeursPlaces v(grille);
        auto c = std::make_unique<TContrainteCumulEssai>(k.matin, k.apresMidi, 0, false, false);
        Evaluer(v, std::move(c), k.autres, 1, true, k.diagnostics, k.mode);
        EXPECT_EQ(DebutsRefuses(v, 1, DiagMaximumHoraireRessourceMatinQ), k.refusMatin) << k.nom;
        EXPECT_EQ(DebutsRefuses(v, 1, DiagMaximumHoraireRessourceSoirQ), k.refusApresMidi) << k.nom;
        EXPECT_EQ(DebutsRefuses(v, 1, DiagMaximumHoraireRessourceMatinOuSoirQ), k.refusDemiJournee) << k.nom;
        EXPECT_TRUE(DebutsRefuses(v, 0, DiagMaximumHoraireRessourceMatinQ).empty()) << k.nom;
    }
}

} // namespace cas_ContraintesSitesCumulsTest
