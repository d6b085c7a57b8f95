// The maximum hours of a teacher or a class per morning and per day, and the teaching weight a class
// carries per morning, in the program's own course set: another course of the resource placed in
// Tuesday's morning (which ends at place 4) against a course to place. The starts on the other course
// itself are left to non-simultaneity.
#include "../model/BaseCoursRessourcesTest.h"
#include "DemiPensionTest.h"

#include "engine/ConstructeurJeuContraintes.h"
#include "engine/ContraintesMaxHeures.h"
#include "model/ecole/AffectationsInfosBase.h"
#include "model/ecole/WinClasse.h"
#include "model/ecole/WinProfesseur.h"
#include "model/ressources/OrdresZEF_Matiere.h"
#include "model/ressources/WinMatiere.h"
#include "model/ressources/WinRelationClasseMatiere.h"
#include "model/semaines/SemainesPlaces.h"
#include "model/semaines/ValeursPlaces.h"

#include <gtest/gtest.h>

namespace cas_ContraintesMaxHeuresTest {

using namespace testcoursressources;

class ContraintesMaxHeures : public EcoleCoursRessources {
protected:
    TypeDimensionsGrille grille{};
    std::uint32_t ppj = 0, h = 1;

    void SetUp() override {
        EcoleCoursRessources::SetUp();
        TypeInfosBase& i = InfosBaseDeSlot(0);
        i.DomainesFrequences = {MasqueDomaine, MasqueDomaine, MasqueDomaine};
        i.DemiPension.FinMatinee = 4;
        i.DemiPension.DebutApresMidi = 5;
        grille = GrilleDeBase(0);
        ppj = grille.PlacesParJour;
        h = std::max<std::uint32_t>(grille.PlacesParSequence, 1);
        ASSERT_GE(ppj, 8u);
        ServicesMaximaHoraires().MaximumStrict = [](int) { return true; };
    }
    void TearDown() override {
        ServicesMaximaHoraires() = {};
        DiagnosticsCourants().reset();
        EcoleCoursRessources::TearDown();
    }
    std::uint32_t Cours_(std::uint32_t duree, std::uint32_t place = NONPLACE(0), std::uint32_t matiere = 0) {
        const std::uint32_t n = CreerCours();
        TArticleCours a{};
        EXPECT_TRUE(Cours().LireArticle(n, a));
        const bool pose = place != NONPLACE(0);
        a.Duree = duree;
        if (matiere != 0) a.Matiere = matiere;
        a.ChoixSemaine = 3;
        a.Place = place;
        a.Etat = pose ? TypeEtatCours::Pose : TypeEtatCours::APoser;
        a.Periode = TypePeriodeCours::SemaineAB;
        a.DomaineCours = pose ? MasqueDomaine : TDomaine{};
        EXPECT_EQ(Cours().ModifierArticle(n, a), nullptr);
        return n;
    }
    void Deposer(std::uint32_t cours) {
        TArticleCours a{};
        ASSERT_TRUE(Cours().LireArticle(cours, a));
        a.Etat = TypeEtatCours::APoser;
        a.Place = NONPLACE(0);
        a.DomaineCours = {};
        ASSERT_EQ(Cours().ModifierArticle(cours, a), nullptr);
    }
    void Evaluer(std::uint32_t cours, TValeursPlaces& v) {
        std::unique_ptr<TJeuDeContraintesCours> jeu;
        CreerJeuDeContraintesCours(jeu, grille, false);
        ASSERT_TRUE(jeu->EvaluerCours(cours, MasqueDomaine, v, 0, false, 1));
    }
    // The starts of day 1, from Depuis on, refused on some week for that kind.
    std::vector<std::uint32_t> Refuses(const TValeursPlaces& v, TypeDiagnostic k,
                                       std::uint32_t depuis) const {
        std::vector<std::uint32_t> r;
        for (std::uint32_t p = ppj + depuis; p < 2 * ppj; ++p)
            for (int s = 1; s <= 52; ++s)
                if (!v.EstSemaineLibre(s, p) && (v.RaisonsSemaine(s, p) >> int(k) & 1) != 0) {
                    r.push_back(p - ppj);
                    break;
                }
        return r;
    }
    static std::vector<std::uint32_t> Intervalle(std::uint32_t debut, std::uint32_t fin) {
        std::vector<std::uint32_t> r;
        for (std::uint32_t p = debut; p <= fin; ++p)
            r.push_back(p);
        return r;
    }
    void MaximaClasse(std::uint32_t matin, std::uint32_t jour) {
        TArticleClasse a{};
        ASSERT_TRUE(ClassesBaseCourante()->LireArticle(classeA, a));
        a.MaxHeuresMatin = matin;
        a.MaxHeuresParJour = jour;
        ASSERT_FALSE(ClassesBaseCourante()->ModifierArticle(classeA, a));
    }
};

TEST_F(ContraintesMaxHeures, LesMaximaDUneClasseParMatineeEtParJour) {
    struct Cas {
        const char* nom;
        std::uint32_t matin, jour, dureeAutre, dureeCours;
        TypeDiagnostic diagnostic;
        std::vector<std::uint32_t> debuts; // from place 2 on
    };
    const Cas cas[] = {
        {"matinée pleine", 2, 0, 2, 1, DiagMaximumHoraireRessourceMatinQ, {2, 3}},
        {"matinée pleine: l'après-midi reste", 2, 0, 2, 1, DiagMaximumHoraireRessourceSoirQ, {}},
        {"une place de reste", 3, 0, 2, 1, DiagMaximumHoraireRessourceMatinQ, {}},
        {"une place de reste, cours de deux", 3, 0, 2, 2, DiagMaximumHoraireRessourceMatinQ, {2}},
        {"journée pleine", 0, 3, 2, 2, DiagMaximumHoraireRessourceJourneeQ, Intervalle(2, ppj - 2)},
        {"journée: il reste de quoi", 0, 4, 2, 2, DiagMaximumHoraireRessourceJourneeQ, {}},
        {"sans maximum", 0, 0, 2, 1, DiagMaximumHoraireRessourceMatinQ, {}},
    };
    for (const Cas& k : cas) {
        MaximaClasse(k.matin, k.jour);
        const std::uint32_t autre = Cours_(k.dureeAutre, ppj);
        Lier(autre, Cla, classeA);
        const std::uint32_t cours = Cours_(k.dureeCours);
        Lier(cours, Cla, classeA);
        TValeursPlaces v(grille);
        Evaluer(cours, v);
        EXPECT_EQ(Refuses(v, k.diagnostic, 2), k.debuts) << k.nom;
        Deposer(autre);
    }
}

TEST_F(ContraintesMaxHeures, LesMaximaDUnProfesseurSuiventSonModeEtLaTolerance) {
    TArticleProfesseur p{};
    ASSERT_TRUE(ProfesseursBaseCourante()->LireArticle(martin, p));
    p.MaxHeuresMatin = 2;
    ASSERT_FALSE(ProfesseursBaseCourante()->ModifierArticle(martin, p));
    const std::uint32_t autre = Cours_(2, ppj);
    Lier(autre, Prof, martin);
    const std::uint32_t cours = Cours_(1);
    Lier(cours, Prof, martin);
    struct Cas {
        const char* nom;
        bool strict;
        std::uint8_t mode;
        std::vector<std::uint32_t> debuts;
    };
    // Without the strict bit a maximum gets half an hour of places more.
    const std::vector<std::uint32_t> tolere = h / 2 >= 1 ? std::vector<std::uint32_t>{} : Intervalle(2, 3);
    for (const Cas& k : {Cas{"strict", true, 1, {2, 3}}, Cas{"autre mode", true, 0, {}},
                         Cas{"tolérance", false, 1, tolere}}) {
        ServicesMaximaHoraires().MaximumStrict = [&k](int) { return k.strict; };
        ServicesMaximaHoraires().ModeMaxHeuresProfesseur = [&k](std::uint32_t) { return k.mode; };
        TValeursPlaces v(grille);
        Evaluer(cours, v);
        EXPECT_EQ(Refuses(v, DiagMaximumHoraireRessourceMatinQ, 2), k.debuts) << k.nom;
    }
    // A room carries no maximum: the rule is not even active for it.
    EXPECT_EQ(TContrainteMaxHeureRessource::Maxima(Sal, salle), (std::array<std::uint32_t, 3>{}));
}

// Each course weighs its class-subject weight times its places; the morning allows the base's maximum
// weight per hour times the places of an hour.
TEST_F(ContraintesMaxHeures, LePoidsPedagogiqueDUneMatinee) {
    TOrdreCreerMatiere creation(*TableMatiere(Base()), QStringLiteral("FR"), QStringLiteral("FR"), ModeFaire);
    ASSERT_EQ(creation.Executer(), nullptr);
    const std::uint32_t fr = creation.GetArticleCree();
    TArticleRelationClasseMatiere rel;
    TNetRelationClasseMatiere::InitialiserArticleRelationClasseMatiere(rel);
    rel.Classe = classeA;
    rel.Matiere = fr;
    rel.Poids = 2;
    std::uint32_t n = 0;
    ASSERT_FALSE(TableRelationClasseMatiere(Base())->CreerArticle(rel, n));
    const std::uint32_t autre = Cours_(1, ppj, fr);
    Lier(autre, Cla, classeA);
    const std::uint32_t cours = Cours_(1, NONPLACE(0), fr);
    Lier(cours, Cla, classeA);
    struct Cas {
        std::int32_t poidsMatin;
        std::vector<std::uint32_t> debuts;
    };
    // The other course and the course under test weigh 2 x 1 each: 4 weight-places in the morning.
    for (const Cas& k :
         {Cas{1, h < 4 ? Intervalle(1, 3) : std::vector<std::uint32_t>{}}, Cas{4, {}}, Cas{0, {}}}) {
        InfosBaseDeSlot(0).InfoPoids = TypeInfoPoids{10, k.poidsMatin, 0, 0};
        TValeursPlaces v(grille);
        Evaluer(cours, v);
        EXPECT_EQ(Refuses(v, TypeDiagnostic(34), 1), k.debuts) << k.poidsMatin;
    }
}

// With half-board, a course inside its midday window (Tuesday's place 5, between the services of places
// 4 and 6; the afternoon from 7) belongs to either half-day: it is refused when the morning and the
// afternoon together are full (2 places each: a course on places 0 and 1, another from place 7), for the
// weekly maxima of a class, the week-pair ones (weeks A and B alternate, each course counting over the
// pair) and the teaching weights; one place left in the afternoon lets it in.
TEST_F(ContraintesMaxHeures, UnCoursDansSaFenetreDeMidiRepondDeLaDemiJournee) {
    ASSERT_GE(ppj, 10u);
    ASSERT_LE(h, 2u);
    TypeInfosBase& i = InfosBaseDeSlot(0);
    testdemipension::DeuxServicesLeJour1(i);
    testdemipension::SemainesABAlternees(i);
    // Every course weighs 1 per place for the class.
    TOrdreCreerMatiere creation(*TableMatiere(Base()), QStringLiteral("FR"), QStringLiteral("FR"), ModeFaire);
    ASSERT_EQ(creation.Executer(), nullptr);
    const std::uint32_t fr = creation.GetArticleCree();
    TArticleRelationClasseMatiere rel;
    TNetRelationClasseMatiere::InitialiserArticleRelationClasseMatiere(rel);
    rel.Classe = classeA;
    rel.Matiere = fr;
    rel.Poids = 1;
    std::uint32_t n = 0;
    ASSERT_FALSE(TableRelationClasseMatiere(Base())->CreerArticle(rel, n));
    struct Cas {
        const char* nom;
        bool poids;
        std::uint32_t dureeApresMidi;
        TypeDiagnostic diagnostic;
        bool refuse;
    };
    const Cas cas[] = {
        {"maxima de la semaine", false, 2, DiagMaximumHoraireRessourceMatinOuSoirQ, true},
        {"maxima de la semaine: une place reste", false, 1, DiagMaximumHoraireRessourceMatinOuSoirQ, false},
        // Allowance 2 x 2 per half-day, less the course's 2, plus one, over both weeks: 13; the others
        // count 2 x 2 on each week of the pair.
        {"maxima de la paire de semaines", false, 2, DiagMaximumHoraireRessourceMatinOuSoirAB, true},
        {"maxima de la paire de semaines: une place reste", false, 1,
         DiagMaximumHoraireRessourceMatinOuSoirAB, false},
        {"poids pédagogiques", true, 2, DiagPoidsPedagogiquesMatinOuSoir, true},
        {"poids pédagogiques: une place reste", true, 1, DiagPoidsPedagogiquesMatinOuSoir, false},
    };
    for (const Cas& k : cas) {
        TArticleClasse c{};
        ASSERT_TRUE(ClassesBaseCourante()->LireArticle(classeA, c));
        c.MaxHeuresMatin = c.MaxHeuresApresMidi = k.poids ? 0 : 2;
        c.MaxHeuresParJour = 0;
        ASSERT_FALSE(ClassesBaseCourante()->ModifierArticle(classeA, c));
        const auto parHeure = std::int32_t(2 / h);
        i.InfoPoids = k.poids ? TypeInfoPoids{10, parHeure, 0, parHeure} : TypeInfoPoids{10, 0, 0, 0};
        const std::uint32_t matin = Cours_(2, ppj, fr);
        const std::uint32_t apresMidi = Cours_(k.dureeApresMidi, ppj + 7, fr);
        Lier(matin, Cla, classeA);
        Lier(apresMidi, Cla, classeA);
        const std::uint32_t cours = Cours_(1, NONPLACE(0), fr);
        Lier(cours, Cla, classeA);
        TValeursPlaces v(grille);
        Evaluer(cours, v);
        const std::vector<std::uint32_t> midi = Refuses(v, k.diagnostic, 5);
        EXPECT_EQ(!midi.empty() && midi.front() == 5, k.refuse) << k.nom;
        // Only the start inside its window answers to the half-day.
        for (const std::uint32_t p : midi)
            EXPECT_EQ(p, 5u) << k.nom;
        EXPECT_TRUE(Refuses(v, k.diagnostic, 0).size() == midi.size()) << k.nom;
        Deposer(matin);
        Deposer(apresMidi);
    }
}

} // namespace cas_ContraintesMaxHeuresTest
