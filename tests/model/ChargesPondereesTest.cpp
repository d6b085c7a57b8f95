// Weighted loads of a class: per course, per week, per half-day and day, the weekly check against the
// limits, and the loads of one day with a course tried at a place.
#include "BaseCoursRessourcesTest.h"

#include "model/calendrier/ConversionsBases.h"
#include "model/calendrier/WinDisponibilite.h"
#include "model/ressources/ChargesPonderees.h"
#include "model/ressources/ModelePoidsMatieres.h"
#include "model/calendrier/OutilDuree.h"
#include "core/Dictionnaire.h"
#include "model/ressources/OrdresZEF_Matiere.h"
#include "model/ressources/OrdresZEF_RelationClasseMatiere.h"
#include "model/ressources/PoidsPedagogiques.h"
#include "model/ressources/WinMatiere.h"
#include "model/ressources/WinRelationClasseMatiere.h"

#include <gtest/gtest.h>
#include <cmath>
#include <optional>

namespace cas_ChargesPondereesTest {

using namespace testcoursressources;

class ChargesPonderees : public EcoleCoursRessources {
protected:
    std::uint32_t maths = 0, anglais = 0;
    std::int32_t finMatin = 0, debutApresMidi = 0;

    void SetUp() override {
        EcoleCoursRessources::SetUp();
        for (auto [code, numero] : {std::pair{"MATHS", &maths}, std::pair{"ANG", &anglais}}) {
            TOrdreCreerMatiere o(*TableMatiere(Base()), QString::fromLatin1(code), QString::fromLatin1(code),
                                 ModeFaire);
            ASSERT_EQ(o.Executer(), nullptr);
            *numero = o.GetArticleCree();
        }
        Relier(classeA, maths, 3);
        Relier(classeA, anglais, 1);
        // Weeks 1..44, weeks A the odd ones, weeks B the even ones.
        TypeInfosBase& infos = InfosBaseDeSlot(0);
        infos.DomainesFrequences[0] = Semaines(1, 44);
        infos.DomainesFrequences[1] = TDomaine{};
        infos.DomainesFrequences[2] = TDomaine{};
        for (int s = 1; s <= 44; ++s)
            TDomaine::Inclure(infos.DomainesFrequences[std::size_t(s % 2 == 1 ? 1 : 2)], s);
        BornesDemiJourneesDeClasse(0, classeA, finMatin, debutApresMidi);
        ASSERT_GT(finMatin, 0);
        ASSERT_LT(std::uint32_t(debutApresMidi), infos.PlacesParJour);
    }
    static void Relier(std::uint32_t classe, std::uint32_t matiere, std::int32_t poids) {
        TOrdreCreerRelationClasseMatiere o(*TableRelationClasseMatiere(Base()), classe, matiere, poids,
                                           ModeFaire);
        EXPECT_EQ(o.Executer(), nullptr);
    }
    // A course of the class (or part) teaching the subject.
    std::uint32_t CoursDe(TypeGenreRessource genre, std::uint32_t ressource, std::uint32_t matiere,
                          std::uint32_t duree, TypePeriodeCours periode, std::uint32_t* relation = nullptr) {
        const std::uint32_t k = CreerCours(Semaines(1, 44));
        TArticleCours c = Cours().Article(k);
        c.Matiere = matiere;
        c.Duree = duree;
        c.Periode = periode;
        EXPECT_EQ(Cours().ModifierArticle(k, c), nullptr);
        const std::uint32_t r = Lier(k, genre, ressource);
        if (relation != nullptr) *relation = r;
        return k;
    }
    void Placer(std::uint32_t k, std::uint32_t place, const TDomaine& semaines) {
        TArticleCours c = Cours().Article(k);
        c.Place = place;
        c.Etat = TypeEtatCours::Pose;
        c.DomaineCours = semaines;
        EXPECT_EQ(Cours().ModifierArticle(k, c), nullptr);
    }
};

TEST_F(ChargesPonderees, ChaqueCoursCompteSaDureeFoisSonPoidsSurSesSemaines) {
    std::uint32_t place = 0, tous = 0, quinzaine = 0;
    Placer(CoursDe(Cla, classeA, maths, 2, TypePeriodeCours::SemaineAB, &place), 0, Semaines(3, 4));
    CoursDe(Cla, classeA, anglais, 2, TypePeriodeCours::SemaineAB, &tous);
    CoursDe(Par, partieA1, maths, 3, TypePeriodeCours::SemaineA, &quinzaine);
    const struct {
        std::uint32_t relation;
        std::array<std::int32_t, 4> semaines1a4;
    } cas[] = {
        {place, {0, 0, 6, 6}},     // placed: its placed weeks
        {tous, {2, 2, 2, 2}},      // every week
        {quinzaine, {3, 6, 3, 6}}, // not placed, one week in two: 1 place on weeks A, 2 on weeks B
    };
    for (const auto& c : cas) {
        TValeursChargeHebdomadaire v{};
        AjouterChargeDuCours(c.relation, MasqueDomaine, v);
        EXPECT_EQ((std::array<std::int32_t, 4>{v[0], v[1], v[2], v[3]}), c.semaines1a4) << c.relation;
        EXPECT_EQ(v[44], 0) << "outside the year";
    }
    // The weeks asked bound the count.
    TValeursChargeHebdomadaire v{};
    AjouterChargeDuCours(tous, Semaines(2, 2), v);
    EXPECT_EQ((std::array<std::int32_t, 3>{v[0], v[1], v[2]}), (std::array<std::int32_t, 3>{0, 2, 0}));

    // The week check adds the class and its parts: 6 + 2 + 6 on week 4.
    TypeInfosBase& infos = InfosBaseDeSlot(0);
    infos.InfoPoids = TypeInfoPoids{10, 0, 0, 0};
    EXPECT_EQ(ChargePondereeHebdomadaireDeClasse(classeA).Total, 14u);
    EXPECT_FALSE(ChargePondereeHebdomadaireDeClasse(classeA).Depasse);
}

TEST_F(ChargesPonderees, LaLimiteDeLaSemaineCompteLesDemiJourneesOuLaClasseEstLa) {
    TypeInfosBase& infos = InfosBaseDeSlot(0);
    std::uint32_t jours = 0;
    for (std::uint32_t j = 0; j <= infos.DernierJour; ++j)
        jours += JourDeRangOuvre(0, int(j)) >= 0;
    ASSERT_GT(jours, 1u);
    const std::uint32_t h = PlacesParHeurePoids(infos);
    // English weighs 1: the load equals one hour per half-day of the week exactly.
    const std::uint32_t total = h * 2 * jours;
    Placer(CoursDe(Cla, classeA, anglais, total, TypePeriodeCours::SemaineAB), 0, Semaines(1, 44));
    const struct {
        const char* nom;
        TypeInfoPoids limites; // PoidsMax, PoidsMatin, PoidsJournee, PoidsApMidi
        bool depasse;
    } cas[] = {
        {"one hour per half-day", {100, 1, 0, 1}, false},
        {"PoidsMax stands in for half-day limits of 0", {1, 0, 0, 0}, false},
        {"the day limit keeps it lower", {100, 1, 1, 1}, true},
        {"without a day limit, twice PoidsMax a day", {1, 2, 0, 2}, false},
        {"without a day limit and PoidsMax 0, nothing", {0, 2, 0, 2}, true},
    };
    for (const auto& c : cas) {
        infos.InfoPoids = c.limites;
        const TypeChargePoids r = ChargePondereeHebdomadaireDeClasse(classeA);
        EXPECT_EQ(r.Total, total) << c.nom;
        EXPECT_EQ(r.Depasse, c.depasse) << c.nom;
    }
    // A morning where the class is never there does not count: one hour less than the load.
    infos.InfoPoids = TypeInfoPoids{100, 1, 0, 1};
    auto o = OrdreCreerDisponibilite(*TableDisponibilite(Base()), TypeGenreArticleDispo::GA_Classe, classeA,
                                     TypeGenreDisponibilite::GD_IndisponibiliteDure, 0,
                                     std::uint32_t(finMatin - 1), MasqueDomaine, ModeFaire);
    ASSERT_EQ(o->Executer(), nullptr);
    EXPECT_TRUE(ChargePondereeHebdomadaireDeClasse(classeA).Depasse);
}

TEST_F(ChargesPonderees, LesDemiJourneesDUnJourEtUnCoursEssaye) {
    // 2 places across midday on day 0, weeks 3 only, maths (3).
    const std::uint32_t k = CoursDe(Cla, classeA, maths, 2, TypePeriodeCours::SemaineAB);
    Placer(k, std::uint32_t(finMatin - 1), Semaines(3, 3));
    const std::uint32_t h = PlacesParHeurePoids(InfosBaseDeSlot(0));
    struct Cas {
        int genre;
        std::int32_t semaine3;
    };
    const bool coupe = debutApresMidi == finMatin;
    for (const Cas& c : {Cas{1, 3}, Cas{2, coupe ? 3 : 0}, Cas{3, 6}}) {
        TValeursChargeHebdomadaire v{};
        ChargePondereeDeClasse(classeA, 0, c.genre, {}, v);
        EXPECT_EQ(v[2], c.semaine3) << c.genre;
        EXPECT_EQ(v[3], 0) << c.genre;
        const std::uint32_t exclu[] = {k};
        ChargePondereeDeClasse(classeA, 0, c.genre, exclu, v);
        EXPECT_EQ(v[2], 0) << "excluded";
    }

    // English (1), 2 places tried at the start of the day, every week: added to the class's own loads.
    const std::uint32_t essai = CoursDe(Cla, classeA, anglais, 2, TypePeriodeCours::SemaineAB);
    const std::uint32_t exclus[] = {essai};
    const TypeInfoPoids r = ChargesPondereesDuJour(Cla, classeA, 0, Semaines(3, 3),
                                                   std::uint8_t(TypePeriodeCours::SemaineAB), 0, exclus);
    const auto heures = [&](std::uint32_t places) { return std::int32_t((places + h - 1) / h); };
    const std::uint32_t matinEssai = std::min<std::uint32_t>(2, std::uint32_t(finMatin));
    EXPECT_EQ(r.PoidsMatin, heures(3 + matinEssai));
    EXPECT_EQ(r.PoidsJournee, heures(6 + 2));
    const std::uint32_t deuxCours[] = {essai, k};
    const TypeInfoPoids rien = ChargesPondereesDuJour(Cla, classeA, 0, Semaines(3, 3), 2, 0, deuxCours);
    EXPECT_EQ(std::make_tuple(rien.PoidsMatin, rien.PoidsApMidi, rien.PoidsJournee),
              std::make_tuple(0, 0, 0));
    EXPECT_EQ(ChargesPondereesDuJour(Prof, martin, 0, Semaines(3, 3), 2, 0, exclus).PoidsJournee, 0);
}

} // namespace cas_ChargesPondereesTest

namespace cas_ChargesPondereesTest {

// The model of the weights window over classes A (maths 3, English 1) and B (maths 2).
TEST_F(ChargesPonderees, LaFenetreDesPoidsMontreClassesEtMatieresEtApplique) {
    CoursDe(Cla, classeA, maths, 2, TypePeriodeCours::SemaineAB);
    CoursDe(Cla, classeA, anglais, 2, TypePeriodeCours::SemaineAB);
    Relier(classeB, maths, 2);
    CoursDe(Cla, classeB, maths, 2, TypePeriodeCours::SemaineAB);
    std::optional<TModelePoidsMatieres> modele(std::in_place);
    EXPECT_EQ(TModelePoidsMatieres::Instance(), &*modele);
    modele->Entrer();
    ASSERT_EQ(modele->LignesClasses().size(), 2u);
    EXPECT_EQ(modele->LignesClasses()[0].Classe, classeA);
    EXPECT_GT(modele->LignesClasses()[0].Total, 0u);
    EXPECT_FALSE(modele->ListeMatieresVisible());

    modele->SelectionnerClasses({classeA});
    ASSERT_TRUE(modele->ListeMatieresVisible());
    const auto lignes = [&] {
        std::vector<std::pair<std::uint32_t, std::vector<QString>>> v;
        for (const auto& l : modele->LignesMatieres()) {
            std::vector<QString> cellules;
            for (int c = TriPoidsCode; c <= TriPoidsTotal; ++c) cellules.push_back(modele->TexteCellule(l, c));
            v.emplace_back(l.Matiere, cellules);
        }
        return v;
    };
    QString duree;
    TOutilDuree::EnHeuresEtMinutes(TOutilDuree::DeNombreDePlaces(2), duree);
    const std::int64_t minutes = std::llround(TOutilDuree::DeNombreDePlaces(2).Valeur * 1440);
    const auto total = [&](std::int64_t w) { return QString::number((w * minutes + 59) / 60); };
    // In label order; weights, the class's durations and weighted hours.
    EXPECT_EQ(lignes(), (std::vector<std::pair<std::uint32_t, std::vector<QString>>>{
                            {anglais, {"ANG", "ANG", "1", duree, total(1)}},
                            {maths, {"MATHS", "MATHS", "3", duree, total(3)}}}));
    modele->Trier(TriPoidsPoids);
    EXPECT_EQ(modele->LignesMatieres().front().Matiere, maths);
    modele->Trier(TriPoidsLibelle);

    // Two classes giving maths 3 and 2: no single weight, no per-class figures.
    modele->SelectionnerClasses({classeA, classeB});
    EXPECT_EQ(lignes().back().second, (std::vector<QString>{"MATHS", "MATHS", "XXX", "", ""}));

    // A weight chosen on one subject moves to the next; on the last row the choice closes.
    modele->SelectionnerClasses({classeA});
    modele->SelectionnerMatieres({anglais});
    EXPECT_FALSE(modele->ValiderChoixPoids(5));
    EXPECT_EQ(modele->MatieresSelectionnees(), (std::vector<std::uint32_t>{maths}));
    EXPECT_TRUE(modele->ValiderChoixPoids(4));
    EXPECT_TRUE(modele->MatieresSelectionnees().empty());
    TNetRelationClasseMatiere& poids = *TableRelationClasseMatiere(Base());
    EXPECT_EQ(poids.PoidsRelationClasseMatiere(classeA, anglais), 5);
    EXPECT_EQ(poids.PoidsRelationClasseMatiere(classeA, maths), 4);
    EXPECT_EQ(poids.PoidsRelationClasseMatiere(classeB, maths), 2);
    EXPECT_EQ(lignes().back().second[2], QStringLiteral("4"));

    // No limit at all: the weekly limit reads as none.
    EXPECT_TRUE(modele->TexteLimiteSemaine(false).endsWith(Traduire(QStringLiteral("FicPoidsMaAucune"))));
    modele.reset();
    EXPECT_EQ(TModelePoidsMatieres::Instance(), nullptr);
}

} // namespace cas_ChargesPondereesTest
