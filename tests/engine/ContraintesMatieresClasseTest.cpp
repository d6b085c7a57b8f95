// The subject-couple rules of a class in the program's own course set: a course of the class (or of one
// of its parts) is kept off the day of another course of the couple and the neighbouring open days
// (kind 19), and off the hour after (or before) a course of the other subject of a forbidden succession
// (kind 14); the consecutive-days rule spreads the couple over the week by day scores.
#include "../model/BaseCoursRessourcesTest.h"
#include "DemiPensionTest.h"

#include "engine/ConstructeurJeuContraintes.h"
#include "engine/ContraintesMatieresClasse.h"
#include "engine/ContraintesMaxHeures.h"
#include "engine/WinEvaluationCours.h"
#include "engine/WinRecherchePlace.h"
#include "model/ecole/AffectationsInfosBase.h"
#include "model/ressources/OrdresZEF_Matiere.h"
#include "model/ressources/WinContrainteMatiereClasse.h"
#include "model/ressources/WinMatiere.h"
#include "model/semaines/SemainesPlaces.h"
#include "model/semaines/ValeursPlaces.h"

#include <gtest/gtest.h>

namespace cas_ContraintesMatieresClasseTest {

using namespace testcoursressources;

class ContraintesMatieresClasse : public EcoleCoursRessources {
protected:
    TypeDimensionsGrille grille{};
    std::uint32_t ppj = 0, h = 1;
    std::uint32_t fr = 0, maths = 0, hg = 0;

    void SetUp() override {
        EcoleCoursRessources::SetUp();
        TypeInfosBase& i = InfosBaseDeSlot(0);
        i.DomainesFrequences = {MasqueDomaine, MasqueDomaine, MasqueDomaine};
        i.JoursOuvres = {1, 1, 1, 1, 1, 0, 0};
        i.DemiPension.FinMatinee = 4;
        i.DemiPension.DebutApresMidi = 5;
        grille = GrilleDeBase(0);
        ppj = grille.PlacesParJour;
        h = std::max<std::uint32_t>(grille.PlacesParSequence, 1);
        ASSERT_GE(ppj, 4 + 2 * h + 1);
        ASSERT_GE(grille.JoursParSemaine, 4u);
        fr = Matiere("FR");
        maths = Matiere("MATHS");
        hg = Matiere("HG");
    }
    void TearDown() override {
        NombreCoursRestantsRecherche() = 0;
        ServicesMaximaHoraires() = {};
        DiagnosticsCourants().reset();
        EcoleCoursRessources::TearDown();
    }
    std::uint32_t Matiere(const char* code) {
        TOrdreCreerMatiere creation(*TableMatiere(Base()), QString::fromLatin1(code),
                                    QString::fromLatin1(code), ModeFaire);
        EXPECT_EQ(creation.Executer(), nullptr);
        return creation.GetArticleCree();
    }
    void Regle(std::uint32_t m1, std::uint32_t m2, TypeIncompatibiliteMatiereClasse g,
               std::uint32_t max = 0) {
        IResultat r;
        ASSERT_TRUE(CreerContrainteMatiereClasse(*TableContrainteMatiereClasse(Base()), classeA, m1, m2, g,
                                                 max, true, false, r));
    }
    // A course of that subject and duration, placed at Place when it is not NONPLACE.
    std::uint32_t Cours_(std::uint32_t matiere, std::uint32_t duree, std::uint32_t place = NONPLACE(0)) {
        const std::uint32_t n = CreerCours();
        TArticleCours a{};
        EXPECT_TRUE(Cours().LireArticle(n, a));
        const bool pose = place != NONPLACE(0);
        a.Duree = duree;
        a.Matiere = matiere;
        a.ChoixSemaine = 3;
        a.Place = place;
        a.Etat = pose ? TypeEtatCours::Pose : TypeEtatCours::APoser;
        a.Periode = TypePeriodeCours::SemaineAB;
        a.DomaineCours = pose ? MasqueDomaine : TDomaine{};
        EXPECT_EQ(Cours().ModifierArticle(n, a), nullptr);
        return n;
    }
    // The course evaluated over the year by the program's annual set.
    void Evaluer(std::uint32_t cours, TValeursPlaces& v) {
        std::unique_ptr<TJeuDeContraintesCours> jeu;
        CreerJeuDeContraintesCours(jeu, grille, false);
        ASSERT_TRUE(jeu->EvaluerCours(cours, MasqueDomaine, v, 0, false, 1));
    }
    // The starts of the day refused on some week for that kind.
    std::vector<std::uint32_t> DebutsRefuses(const TValeursPlaces& v, std::uint32_t jour,
                                             TypeDiagnostic k) const {
        std::vector<std::uint32_t> r;
        for (std::uint32_t p = jour * ppj; p < (jour + 1) * ppj; ++p)
            for (int s = 1; s <= 52; ++s)
                if (!v.EstSemaineLibre(s, p) && (v.RaisonsSemaine(s, p) >> int(k) & 1) != 0) {
                    r.push_back(p - jour * ppj);
                    break;
                }
        return r;
    }
    std::vector<std::uint32_t> JoursRefuses(const TValeursPlaces& v, TypeDiagnostic k) const {
        std::vector<std::uint32_t> r;
        for (std::uint32_t d = 0; d < grille.JoursParSemaine; ++d)
            if (!DebutsRefuses(v, d, k).empty()) r.push_back(d);
        return r;
    }
    static std::vector<std::uint32_t> Intervalle(std::uint32_t debut, std::uint32_t fin) {
        std::vector<std::uint32_t> r;
        for (std::uint32_t p = debut; p <= fin; ++p)
            r.push_back(p);
        return r;
    }
};

TEST_F(ContraintesMatieresClasse, DeuxJoursRefuseLeJourDeLAutreCoursEtLesJoursOuvertsVoisins) {
    Regle(fr, maths, IncompatibiliteDeuxJours);
    struct Cas {
        const char* nom;
        std::uint32_t jourAutre, matiereAutre;
        bool lundiFerme;
        TypeGenreRessource genreTeste;
        std::vector<std::uint32_t> jours;
    };
    const Cas cas[] = {
        {"mardi", 1, fr, false, Cla, {0, 1, 2}},
        {"mardi, lundi fermé", 1, fr, true, Cla, {1, 2}},
        {"lundi", 0, fr, false, Cla, {0, 1}},
        {"l'autre sens du couple", 2, maths, false, Cla, {}}, // maths and maths: not a crossing
        {"matière hors du couple", 1, hg, false, Cla, {}},
        {"cours d'une partie de la classe", 2, fr, false, Par, {1, 2, 3}},
    };
    for (const Cas& k : cas) {
        InfosBaseDeSlot(0).JoursOuvres[0] = k.lundiFerme ? 0 : 1;
        const std::uint32_t autre = Cours_(k.matiereAutre, 2, k.jourAutre * ppj + 2);
        Lier(autre, Cla, classeA);
        const std::uint32_t cours = Cours_(maths, 1);
        Lier(cours, k.genreTeste, k.genreTeste == Par ? partieA1 : classeA);
        TValeursPlaces v(grille);
        Evaluer(cours, v);
        EXPECT_EQ(JoursRefuses(v, DiagMatieresIncompatiblesDeuxJours), k.jours) << k.nom;
        for (const std::uint32_t d : k.jours)
            EXPECT_EQ(DebutsRefuses(v, d, DiagMatieresIncompatiblesDeuxJours).size(), ppj)
                << k.nom << " " << d;
        TArticleCours a{};
        ASSERT_TRUE(Cours().LireArticle(autre, a));
        a.Etat = TypeEtatCours::APoser;
        a.Place = NONPLACE(0);
        a.DomaineCours = {};
        ASSERT_EQ(Cours().ModifierArticle(autre, a), nullptr);
    }
}

TEST_F(ContraintesMatieresClasse, UneSuccessionInterditeRefuseLHeureApresOuAvant) {
    Regle(fr, maths, IncompatibiliteSuccessionInterdite);
    struct Cas {
        const char* nom;
        std::uint32_t matiereAutre, placeAutre, matiereCours, dureeCours;
        std::vector<std::uint32_t> debuts; // refused starts of day 1
    };
    const Cas cas[] = {
        {"fr puis maths", fr, 2, maths, 1, Intervalle(4, 4 + h - 1)},
        {"fr puis maths, deux places", fr, 2, maths, 2, Intervalle(3, 4 + h - 1)},
        {"maths avant fr", maths, 4 + h, fr, 1, Intervalle(4, 4 + h - 1)},
        {"maths avant fr, deux places", maths, 4 + h, fr, 2, Intervalle(3, 4 + h - 1)},
        {"maths en début de journée", maths, 2, fr, 1, Intervalle(2 - std::min<std::uint32_t>(h, 2), 1)},
        {"fr puis fr", fr, 2, fr, 1, {}},
        {"matière hors du couple", hg, 2, maths, 1, {}},
    };
    for (const Cas& k : cas) {
        const std::uint32_t autre = Cours_(k.matiereAutre, 2, ppj + k.placeAutre);
        Lier(autre, Cla, classeA);
        const std::uint32_t cours = Cours_(k.matiereCours, k.dureeCours);
        Lier(cours, Cla, classeA);
        TValeursPlaces v(grille);
        Evaluer(cours, v);
        EXPECT_EQ(DebutsRefuses(v, 1, DiagSuccessionMatiere), k.debuts) << k.nom;
        EXPECT_TRUE(DebutsRefuses(v, 0, DiagSuccessionMatiere).empty()) << k.nom;
        TArticleCours a{};
        ASSERT_TRUE(Cours().LireArticle(autre, a));
        a.Etat = TypeEtatCours::APoser;
        a.Place = NONPLACE(0);
        a.DomaineCours = {};
        ASSERT_EQ(Cours().ModifierArticle(autre, a), nullptr);
    }
}

// The half-day rules of a couple: the other course (fr, places 0 and 1 of Tuesday's morning, which ends
// at place 4) against a maths course of one place. The starts on the other course itself are left to
// non-simultaneity.
TEST_F(ContraintesMatieresClasse, LesReglesDeDemiJourneeEtDeJourneeDuCouple) {
    ServicesMaximaHoraires().MaximumStrict = [](int) { return true; };
    struct Cas {
        const char* nom;
        TypeIncompatibiliteMatiereClasse genre;
        std::uint32_t max, matiereAutre;
        TypeDiagnostic diagnostic;
        std::vector<std::uint32_t> debuts; // refused starts of day 1 from place 2 on
    };
    const Cas cas[] = {
        {"même demi-journée: le matin",
         IncompatibiliteMemeDemiJournee,
         0,
         fr,
         DiagMatieresIncompatiblesMatin,
         {2, 3}},
        {"même demi-journée: pas l'après-midi",
         IncompatibiliteMemeDemiJournee,
         0,
         fr,
         DiagMatieresIncompatiblesSoir,
         {}},
        {"même journée", IncompatibiliteMemeJournee, 0, fr, DiagMatieresIncompatiblesJournee,
         Intervalle(2, ppj - 1)},
        {"deux heures par demi-journée atteintes",
         IncompatibiliteMaxHDemiJournee,
         2,
         fr,
         DiagMaximumHoraireMatiereMatinQ,
         {2, 3}},
        {"trois heures par demi-journée",
         IncompatibiliteMaxHDemiJournee,
         3,
         fr,
         DiagMaximumHoraireMatiereMatinQ,
         {}},
        {"deux heures par jour", IncompatibiliteMaxHJournee, 2, fr, DiagMaximumHoraireMatiereJourneeQ,
         Intervalle(2, ppj - 1)},
        {"aucune matière du couple", IncompatibiliteMemeJournee, 0, hg, DiagMatieresIncompatiblesJournee, {}},
    };
    for (const Cas& k : cas) {
        IResultat r;
        SupprimerContraintesCouple(*TableContrainteMatiereClasse(Base()), fr, maths, r);
        SupprimerContraintesCouple(*TableContrainteMatiereClasse(Base()), maths, fr, r);
        Regle(fr, maths, k.genre, k.max);
        const std::uint32_t autre = Cours_(k.matiereAutre, 2, ppj);
        Lier(autre, Cla, classeA);
        const std::uint32_t cours = Cours_(maths, 1);
        Lier(cours, Cla, classeA);
        TValeursPlaces v(grille);
        Evaluer(cours, v);
        std::vector<std::uint32_t> debuts = DebutsRefuses(v, 1, k.diagnostic);
        std::erase_if(debuts, [](std::uint32_t p) { return p < 2; });
        EXPECT_EQ(debuts, k.debuts) << k.nom;
        EXPECT_TRUE(DebutsRefuses(v, 0, k.diagnostic).empty()) << k.nom;
        TArticleCours a{};
        ASSERT_TRUE(Cours().LireArticle(autre, a));
        a.Etat = TypeEtatCours::APoser;
        a.Place = NONPLACE(0);
        a.DomaineCours = {};
        ASSERT_EQ(Cours().ModifierArticle(autre, a), nullptr);
    }
}

// With half-board, a maths course inside its midday window (Tuesday's place 5, between the services of
// places 4 and 6; the afternoon from 7) belongs to either half-day of the couple: it is refused when a fr
// course stands in the morning (places 0 and 1) and another in the afternoon (from place 7) leave no
// half-day for it, for the same-half-day rule and the maximum hours of the couple per half-day (weekly,
// and over weeks A and B, which alternate); with an afternoon left (or one place of it) it goes in.
TEST_F(ContraintesMatieresClasse, UnCoursDansSaFenetreDeMidiRepondDeLaDemiJourneeDuCouple) {
    ServicesMaximaHoraires().MaximumStrict = [](int) { return true; };
    ASSERT_GE(ppj, 10u);
    TypeInfosBase& i = InfosBaseDeSlot(0);
    testdemipension::DeuxServicesLeJour1(i);
    testdemipension::SemainesABAlternees(i);
    struct Cas {
        const char* nom;
        TypeIncompatibiliteMatiereClasse genre;
        std::uint32_t max, dureeApresMidi; // 0: no afternoon course
        TypeDiagnostic diagnostic;
        bool refuse;
    };
    const Cas cas[] = {
        {"même demi-journée", IncompatibiliteMemeDemiJournee, 0, 2, DiagMatieresIncompatiblesMatinOuSoir,
         true},
        {"même demi-journée: l'après-midi libre", IncompatibiliteMemeDemiJournee, 0, 0,
         DiagMatieresIncompatiblesMatinOuSoir, false},
        {"deux places par demi-journée", IncompatibiliteMaxHDemiJournee, 2, 2,
         DiagMaximumHoraireMatiereMatinOuSoirQ, true},
        {"deux places par demi-journée: une place reste", IncompatibiliteMaxHDemiJournee, 2, 1,
         DiagMaximumHoraireMatiereMatinOuSoirQ, false},
        {"deux places sur la paire de semaines", IncompatibiliteMaxHDemiJournee, 2, 2,
         DiagMaximumHoraireMatiereMatinOuSoirAB, true},
        {"deux places sur la paire de semaines: une place reste", IncompatibiliteMaxHDemiJournee, 2, 1,
         DiagMaximumHoraireMatiereMatinOuSoirAB, false},
    };
    for (const Cas& k : cas) {
        IResultat r;
        SupprimerContraintesCouple(*TableContrainteMatiereClasse(Base()), fr, maths, r);
        Regle(fr, maths, k.genre, k.max);
        std::vector<std::uint32_t> autres{Cours_(fr, 2, ppj)};
        if (k.dureeApresMidi != 0) autres.push_back(Cours_(fr, k.dureeApresMidi, ppj + 7));
        for (const std::uint32_t o : autres)
            Lier(o, Cla, classeA);
        const std::uint32_t cours = Cours_(maths, 1);
        Lier(cours, Cla, classeA);
        TValeursPlaces v(grille);
        Evaluer(cours, v);
        const std::vector<std::uint32_t> refus = DebutsRefuses(v, 1, k.diagnostic);
        EXPECT_EQ(refus, k.refuse ? std::vector<std::uint32_t>{5} : std::vector<std::uint32_t>{}) << k.nom;
        for (const std::uint32_t o : autres) {
            TArticleCours x{};
            ASSERT_TRUE(Cours().LireArticle(o, x));
            x.Etat = TypeEtatCours::APoser;
            x.Place = NONPLACE(0);
            x.DomaineCours = {};
            ASSERT_EQ(Cours().ModifierArticle(o, x), nullptr);
        }
    }
}

// A parent course of two places under test, whose sessions (one place each, one per part of the class)
// carry their subjects at their own positions, against a maths course on Tuesday's places 0 and 1 (the
// morning ends at place 4, the midday is place 4): the same-half-day rule counts only the position that
// carries the couple's other subject. The starts on the other course itself are left to
// non-simultaneity. The other course met by the couple (a subject of the couple on weeks the parent
// carries one) is taken off the search's count of courses to place once per evaluation.
TEST_F(ContraintesMatieresClasse, UnCoursComplexeEstVuPositionParPosition) {
    Regle(fr, maths, IncompatibiliteMemeDemiJournee);
    const std::uint32_t autre = Cours_(maths, 2, ppj);
    Lier(autre, Cla, classeA);
    struct Cas {
        const char* nom;
        std::uint32_t matiere0, matiere1; // the sessions at positions 0 and 1
        std::vector<std::uint32_t> debuts; // refused starts of day 1 from place 2 on
    };
    const Cas cas[] = {
        // Start 3: fr on place 3, still the morning.
        {"fr en première position", fr, hg, {2, 3}},
        // Start 3: fr on the midday place, allowed.
        {"fr en seconde position", hg, fr, {2}},
        {"maths et fr", maths, fr, {2}},
        {"aucune séance de l'autre matière", maths, hg, {}},
    };
    for (const Cas& k : cas) {
        const std::uint32_t pere = Cours_(hg, 2);
        TArticleCours a{};
        ASSERT_TRUE(Cours().LireArticle(pere, a));
        a.Parente = TypeParenteCours::CoursPere;
        ASSERT_EQ(Cours().ModifierArticle(pere, a), nullptr);
        Lier(pere, Cla, classeA);
        std::uint32_t position = 0;
        for (const std::uint32_t m : {k.matiere0, k.matiere1}) {
            const std::uint32_t seance = Cours_(m, 1);
            ASSERT_TRUE(Cours().LireArticle(seance, a));
            a.Parente = TypeParenteCours::CoursFils;
            a.Place = position;
            ASSERT_EQ(Cours().ModifierArticle(seance, a), nullptr);
            ASSERT_TRUE(CreerRelationCours(pere, seance));
            Lier(seance, Par, position == 0 ? partieA1 : partieA2);
            ++position;
        }
        TValeursPlaces v(grille);
        Evaluer(pere, v);
        std::vector<std::uint32_t> debuts = DebutsRefuses(v, 1, DiagMatieresIncompatiblesMatin);
        std::erase_if(debuts, [](std::uint32_t p) { return p < 2; });
        EXPECT_EQ(debuts, k.debuts) << k.nom;
        EXPECT_TRUE(DebutsRefuses(v, 1, DiagMatieresIncompatiblesSoir).empty()) << k.nom;
        // A place not on a day of the other course is free of the rule.
        EXPECT_TRUE(DebutsRefuses(v, 0, DiagMatieresIncompatiblesMatin).empty()) << k.nom;

        // The count of courses to place loses one per evaluation, never below 0.
        for (const std::uint32_t depart : {3u, 0u}) {
            NombreCoursRestantsRecherche() = depart;
            TValeursPlaces v2(grille);
            Evaluer(pere, v2);
            EXPECT_EQ(NombreCoursRestantsRecherche(), depart == 0 ? 0 : depart - 1)
                << k.nom << " " << depart;
        }
        NombreCoursRestantsRecherche() = 0;
    }
    // An ordinary course of the class: one entry for the whole course, and the count is left alone.
    NombreCoursRestantsRecherche() = 3;
    const std::uint32_t cours = Cours_(fr, 2);
    Lier(cours, Cla, classeA);
    TValeursPlaces v(grille);
    Evaluer(cours, v);
    std::vector<std::uint32_t> debuts = DebutsRefuses(v, 1, DiagMatieresIncompatiblesMatin);
    std::erase_if(debuts, [](std::uint32_t p) { return p < 2; });
    EXPECT_EQ(debuts, (std::vector<std::uint32_t>{2, 3}));
    EXPECT_EQ(NombreCoursRestantsRecherche(), 3u);
}

// A forbidden succession fr then maths against a parent course of two places under test (one-place
// sessions at positions 0 and 1): only the position of maths is kept out of the hour after the fr course
// (Tuesday's places 2 and 3); the starts that would overlap the fr course are left to non-simultaneity.
TEST_F(ContraintesMatieresClasse, UneSuccessionVoitLesSeancesDUnCoursComplexeALeurPosition) {
    Regle(fr, maths, IncompatibiliteSuccessionInterdite);
    const std::uint32_t autre = Cours_(fr, 2, ppj + 2);
    Lier(autre, Cla, classeA);
    struct Cas {
        const char* nom;
        std::uint32_t matiere0, matiere1;
        std::vector<std::uint32_t> debuts; // refused starts of day 1
    };
    const Cas cas[] = {
        {"maths en première position", maths, hg, Intervalle(4, 4 + h - 1)},
        {"maths en seconde position", hg, maths, Intervalle(4, 3 + h - 1)},
        {"pas de maths", fr, hg, {}},
    };
    for (const Cas& k : cas) {
        const std::uint32_t pere = Cours_(hg, 2);
        TArticleCours a{};
        ASSERT_TRUE(Cours().LireArticle(pere, a));
        a.Parente = TypeParenteCours::CoursPere;
        ASSERT_EQ(Cours().ModifierArticle(pere, a), nullptr);
        Lier(pere, Cla, classeA);
        std::uint32_t position = 0;
        for (const std::uint32_t m : {k.matiere0, k.matiere1}) {
            const std::uint32_t seance = Cours_(m, 1);
            ASSERT_TRUE(Cours().LireArticle(seance, a));
            a.Parente = TypeParenteCours::CoursFils;
            a.Place = position;
            ASSERT_EQ(Cours().ModifierArticle(seance, a), nullptr);
            ASSERT_TRUE(CreerRelationCours(pere, seance));
            Lier(seance, Par, position == 0 ? partieA1 : partieA2);
            ++position;
        }
        TValeursPlaces v(grille);
        Evaluer(pere, v);
        EXPECT_EQ(DebutsRefuses(v, 1, DiagSuccessionMatiere), k.debuts) << k.nom;
        EXPECT_TRUE(DebutsRefuses(v, 0, DiagSuccessionMatiere).empty()) << k.nom;
    }
}

TEST_F(ContraintesMatieresClasse, LesJoursLibresSontRepartisDepuisLesDeuxBouts) {
    struct Cas {
        std::uint8_t pris;
        std::uint32_t jours;
        std::array<std::int32_t, 5> scores;
    };
    // Equal free runs at both ends: -200 on the start run, +200 on the end run.
    for (const Cas& k :
         {Cas{0b00100, 5, {-9400, -10400, 0, -9600, -8600}}, Cas{0b00000, 3, {1000, -20000, 1000, 0, 0}},
          Cas{0b00001, 5, {0, 0, -28000, -28000, 1000}}, Cas{0b00010, 5, {1000, 0, 0, -10000, 1000}}}) {
        const std::array<std::int32_t, 7> s = TContrainteDeuxJoursMatiere::ScoresJours(k.pris, k.jours);
        for (std::size_t d = 0; d < 5; ++d)
            EXPECT_EQ(s[d], k.scores[d]) << int(k.pris) << " " << d;
    }
}

TEST_F(ContraintesMatieresClasse, LesContraintesEtLeCompteDesCouplesSontEnregistresAuDemarrage) {
    for (const char* nom :
         {"TContraintesMatieres", "TContrainteDeuxJoursMatiere", "TContrainteSuccessionMatieres"})
        EXPECT_TRUE(ContrainteCoursEnregistree(QString::fromLatin1(nom))) << nom;
    Regle(hg, fr, IncompatibiliteSuccessionInterdite);
    EXPECT_EQ(IncompatibiliteCouple(hg, fr), std::make_pair(true, IncompatibiliteSuccessionInterdite));
    EXPECT_EQ(IncompatibiliteCouple(fr, maths).first, false);
}

} // namespace cas_ContraintesMatieresClasseTest
