// The distribution of a complex course on a small school: the results that stop it, a class shared by
// the parts each teacher already sees, a class halved along its halving partition, parts generated where
// no partition suits, and linked parts chosen by precised groups clearing everything.
#include "../model/BaseCoursRessourcesTest.h"

#include "engine/DistributionCoursComplexe.h"
#include "model/ecole/InfosBase.h"
#include "model/ressources/WinPartieDeClasse.h"
#include "model/ressources/WinPartition.h"
#include "model/ressources/WinRelationPartiesDeClasse.h"

#include <gtest/gtest.h>

namespace cas_DistributionCoursComplexeTest {

using namespace testcoursressources;

class DistributionCoursComplexe : public EcoleCoursRessources {
protected:
    std::uint32_t CreerPartition(std::uint32_t classe, const QString& nom, std::uint8_t generation = 0) {
        TArticlePartition a{};
        a.Nom = TypeChaineCourte12(nom);
        a.Classe = classe;
        a.GenerationAutomatique = generation;
        std::uint32_t n = 0;
        EXPECT_FALSE(TablePartition(Base())->CreerArticle(a, n));
        return n;
    }
    std::uint32_t CreerPartie(std::uint32_t classe, std::uint32_t partition, const QString& nom) {
        TArticlePartieDeClasse a{};
        TNetPartieDeClasse::InitialiserArticlePartieDeClasse(a);
        a.Nom = TypeChaineCourte16(nom);
        a.Classe = classe;
        a.Partition = partition;
        std::uint32_t n = 0;
        EXPECT_FALSE(TablePartieDeClasse(Base())->CreerArticle(a, n));
        return n;
    }
    // Another course of the part with that teacher.
    void CoursAvec(std::uint32_t partie, std::uint32_t prof) {
        const std::uint32_t c = CreerCours();
        Lier(c, Par, partie);
        Lier(c, Prof, prof);
    }
    static std::unique_ptr<TPrecisionsCoursComplexe> Modele(std::uint32_t cours) {
        auto m = std::make_unique<TPrecisionsCoursComplexe>(cours, std::map<std::uint32_t, std::int32_t>{},
                                                            MasqueDomaine);
        m->Initialiser();
        return m;
    }
};

TEST_F(DistributionCoursComplexe, LesResultatsQuiArretent) {
    const std::uint32_t cours = CreerCours();
    Lier(cours, Prof, martin);
    Lier(cours, Prof, durand);
    const std::uint32_t a = Lier(cours, Cla, classeA);
    Lier(cours, Cla, classeB);
    TRepartiteurCoursComplexe repartiteur;
    struct Cas {
        const char* nom;
        std::function<void(TPrecisionsCoursComplexe&)> edition;
        std::uint8_t mode, attendu;
    };
    const std::vector<Cas> cas = {
        {"mode 0", [](TPrecisionsCoursComplexe&) {}, 0, RepartitionModeInterdit},
        {"mode 5", [](TPrecisionsCoursComplexe&) {}, 5, RepartitionModeInterdit},
        {"mode 2 without weeks A/B", [](TPrecisionsCoursComplexe&) {}, 2, RepartitionModeInterdit},
        {"mode 9", [](TPrecisionsCoursComplexe&) {}, 9, RepartitionModeInterdit},
        {"invalid", [&](TPrecisionsCoursComplexe& m) { m.PreciserDirectement(a, 0, 2); }, 1,
         RepartitionPrecisionsInvalides},
        {"free resource", [&](TPrecisionsCoursComplexe& m) { m.Liberer(a); }, 1, RepartitionIncomplete},
        {"complete", [](TPrecisionsCoursComplexe&) {}, 1, RepartitionComplete},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto m = Modele(cours);
        c.edition(*m);
        EXPECT_EQ(repartiteur.Repartir(*m, c.mode, 0), c.attendu);
        if (c.attendu == RepartitionModeInterdit || c.attendu == RepartitionPrecisionsInvalides) {
            for (const auto& g : m->Groupes)
                EXPECT_TRUE(g->PartiesGenerees.empty());
        }
    }
}

TEST_F(DistributionCoursComplexe, ChaqueProfesseurRecoitLaPartieQuIlVoitDeja) {
    const std::uint32_t langues = CreerPartition(classeA, QStringLiteral("Langues"));
    const std::uint32_t x = CreerPartie(classeA, langues, QStringLiteral("6A-X"));
    const std::uint32_t y = CreerPartie(classeA, langues, QStringLiteral("6A-Y"));
    // y is martin's, x durand's: given in the other order than the partition's.
    CoursAvec(y, martin);
    CoursAvec(x, durand);
    const std::uint32_t cours = CreerCours();
    const std::uint32_t pm = Lier(cours, Prof, martin), pd = Lier(cours, Prof, durand);
    const std::uint32_t a = Lier(cours, Cla, classeA), b = Lier(cours, Cla, classeB);
    auto m = Modele(cours);
    TRepartiteurCoursComplexe repartiteur;
    EXPECT_EQ(repartiteur.Repartir(*m, 1, 0), RepartitionComplete);
    const TGroupeDePrecision& gm = m->Groupe(m->IndiceGroupeDeProf(pm));
    const TGroupeDePrecision& gd = m->Groupe(m->IndiceGroupeDeProf(pd));
    EXPECT_EQ(gm.PartiesParRelation.at(a), std::int32_t(y));
    EXPECT_EQ(gd.PartiesParRelation.at(a), std::int32_t(x));
    EXPECT_TRUE(repartiteur.Compatibles()[rCompatibleMatiereExclusiveVoyantProf].ExistePaire(martin, y));
    // Class B has no partition: each group gets a generated part.
    EXPECT_EQ(gm.PartiesParRelation.at(b), -1);
    ASSERT_EQ(gd.PartiesGenerees.size(), 1u);
    EXPECT_EQ(gd.PartiesGenerees[0].Classe, std::int32_t(classeB));

    // Without the analysis no part is proposed: both classes get generated parts.
    auto sans = Modele(cours);
    EXPECT_EQ(repartiteur.Repartir(*sans, 1, OptionRepartitionSansCompatibilites), RepartitionComplete);
    EXPECT_LT(sans->Groupe(0).PartiesParRelation.at(a), 0);
}

TEST_F(DistributionCoursComplexe, UneClasseSeDedoubleSelonSaPartitionDeDedoublement) {
    const QString nom = QStringLiteral("Demi-groupes");
    InfosBaseCourante().NommagePartie.LibellePartitionDedoublement = nom;
    const std::uint32_t dedoublement = CreerPartition(classeB, nom, 2);
    const std::uint32_t h1 = CreerPartie(classeB, dedoublement, QStringLiteral("6B-1"));
    const std::uint32_t h2 = CreerPartie(classeB, dedoublement, QStringLiteral("6B-2"));
    const std::uint32_t cours = CreerCours();
    Lier(cours, Prof, martin);
    Lier(cours, Prof, durand);
    const std::uint32_t b = Lier(cours, Cla, classeB);
    auto m = Modele(cours);
    ASSERT_EQ(m->Groupe(0).RessourcesReparties, std::vector<std::uint32_t>{b});
    TRepartiteurCoursComplexe repartiteur;
    EXPECT_EQ(repartiteur.Repartir(*m, 1, 0), RepartitionComplete);
    EXPECT_EQ(m->Groupe(0).PartiesSpeciales.at(b), std::int32_t(h1));
    EXPECT_EQ(m->Groupe(1).PartiesSpeciales.at(b), std::int32_t(h2));
    // Half 1 already has durand, the second group's teacher: the halves swap.
    CoursAvec(h1, durand);
    auto m2 = Modele(cours);
    EXPECT_EQ(repartiteur.Repartir(*m2, 1, 0), RepartitionComplete);
    EXPECT_EQ(m2->Groupe(0).PartiesSpeciales.at(b), std::int32_t(h2));
    EXPECT_EQ(m2->Groupe(1).PartiesSpeciales.at(b), std::int32_t(h1));
}

TEST_F(DistributionCoursComplexe, DesPartiesLieesChoisiesParDesGroupesPrecisesEffacentTout) {
    // Existing groups: LV2 (class B and part A1) and LV3 (part A2), A1 and A2 in one partition of class A.
    TArticleGroupe g3;
    TableGroupe(Base())->InitialiserArticleGroupe(g3);
    g3.Nom = QStringLiteral("LV3");
    std::uint32_t lv3 = 0, n = 0;
    ASSERT_FALSE(TableGroupe(Base())->CreerArticle(g3, lv3));
    TArticleRelationGroupeComposante composante{0, lv3, partieA2, std::uint8_t(Par)};
    ASSERT_FALSE(TableRelationGroupeComposante(Base())->CreerArticle(composante, n));
    const std::uint32_t langues = CreerPartition(classeA, QStringLiteral("Langues"));
    for (const std::uint32_t partie : {partieA1, partieA2}) {
        TArticlePartieDeClasse p = TablePartieDeClasse(Base())->Article(partie);
        p.Partition = langues;
        ASSERT_FALSE(TablePartieDeClasse(Base())->ModifierArticle(partie, p));
    }
    const std::uint32_t cours = CreerCours();
    Lier(cours, Prof, martin);
    Lier(cours, Prof, durand);
    const std::uint32_t a = Lier(cours, Cla, classeA), b = Lier(cours, Cla, classeB);
    const auto precise = [&] {
        auto m = Modele(cours);
        m->Partager(b, 0, false);
        m->Partager(b, 1, false);
        m->PreciserDirectement(b, 0, 1);
        m->ModifierNom(0, QStringLiteral("LV2"));
        m->ModifierNom(1, QStringLiteral("LV3"));
        return m;
    };
    TRepartiteurCoursComplexe repartiteur;
    auto m = precise();
    EXPECT_EQ(repartiteur.Repartir(*m, 1, OptionRepartitionSansCompatibilites), RepartitionComplete);
    EXPECT_EQ(m->Groupe(0).GroupeExistant, groupe);
    EXPECT_EQ(m->Groupe(1).GroupeExistant, lv3);
    EXPECT_EQ(m->Groupe(0).PartiesParRelation.at(a), std::int32_t(partieA1));
    EXPECT_EQ(m->Groupe(1).PartiesParRelation.at(a), std::int32_t(partieA2));

    // Linked, the two parts clear every result; the class is then shared from nothing: A2 is no
    // candidate beside A1 and, without the analysis, parts are generated.
    TArticleRelationPartiesDeClasse lien{0, partieA1, partieA2, false, true};
    ASSERT_FALSE(TableRelationPartiesDeClasse(Base())->CreerArticle(lien, n));
    m = precise();
    EXPECT_EQ(repartiteur.Repartir(*m, 1, OptionRepartitionSansCompatibilites), RepartitionComplete);
    EXPECT_EQ(m->Groupe(0).GroupeExistant, 0u);
    EXPECT_EQ(m->Groupe(1).GroupeExistant, 0u);
    EXPECT_LT(m->Groupe(0).PartiesParRelation.at(a), 0);
    EXPECT_LT(m->Groupe(1).PartiesParRelation.at(a), 0);
}

} // namespace cas_DistributionCoursComplexeTest
