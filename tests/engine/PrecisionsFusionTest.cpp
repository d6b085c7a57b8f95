// The precisions of a complex course made by merging courses: each merged course gives its precision
// group (by its teacher, two courses of one teacher taking the two groups), labelled with its students;
// a class, part or group of one course alone is precised in its group, a class two courses share is
// shared between their groups; the engine's distribution completes the groups and the model is written,
// so that loading it again gives the same groups.
#include "../model/BaseCoursRessourcesTest.h"

#include "model/cours/PrecisionsCoursComplexe.h"
#include "model/ressources/AnalyseRessourcesCours.h"

#include <gtest/gtest.h>

#include <vector>

namespace cas_PrecisionsFusionTest {

using namespace testcoursressources;

class PrecisionsFusion : public EcoleCoursRessources {
protected:
    struct Ressource {
        TypeGenreRessource genre;
        std::uint32_t numero;
    };
    std::uint32_t CoursDe(const std::vector<Ressource>& ressources) {
        const std::uint32_t c = CreerCours();
        for (const Ressource& r : ressources)
            Lier(c, r.genre, r.numero);
        return c;
    }
    // The relations of the course with those resources (kind, number), in that order.
    std::uint32_t Rel(std::uint32_t cours, TypeGenreRessource genre, std::uint32_t numero) {
        return Relations().NumeroRelationCoursRessource(cours, genre, numero);
    }
};

TEST_F(PrecisionsFusion, ChaqueCoursFusionneDonneSonGroupe) {
    struct Cas {
        const char* nom;
        std::vector<std::vector<Ressource>> fusionnes;
        // Per merged course: the kind and resource expected alone in its group; then the class shared by
        // both groups (0: none).
        std::vector<Ressource> precisees;
        std::uint32_t partagee;
        std::vector<QString> libelles;
    };
    const std::vector<Cas> cas = {
        {"two teachers, a class each",
         {{{Prof, martin}, {Cla, classeA}}, {{Prof, durand}, {Cla, classeB}}},
         {{Cla, classeA}, {Cla, classeB}},
         0,
         {QStringLiteral("6A"), QStringLiteral("6B")}},
        {"one teacher, two classes",
         {{{Prof, martin}, {Cla, classeA}}, {{Prof, martin}, {Cla, classeB}}},
         {{Cla, classeA}, {Cla, classeB}},
         0,
         {QStringLiteral("6A"), QStringLiteral("6B")}},
        {"two teachers, a part each",
         {{{Prof, martin}, {Par, partieA1}}, {{Prof, durand}, {Par, partieA2}}},
         {{Par, partieA1}, {Par, partieA2}},
         0,
         {QStringLiteral("6A-1"), QStringLiteral("6A-2")}},
        {"two teachers sharing a class",
         {{{Prof, martin}, {Cla, classeA}}, {{Prof, durand}, {Cla, classeA}}},
         {},
         classeA,
         {QStringLiteral("6A"), QStringLiteral("6A")}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        std::vector<std::uint32_t> fusionnes;
        std::vector<Ressource> tout;
        for (const auto& ressources : c.fusionnes) {
            fusionnes.push_back(CoursDe(ressources));
            for (const Ressource& r : ressources) {
                bool present = false;
                for (const Ressource& t : tout)
                    present = present || (t.genre == r.genre && t.numero == r.numero);
                if (!present) tout.push_back(r);
            }
        }
        const std::uint32_t cours = CoursDe(tout);
        std::unique_ptr<TPrecisionsCoursComplexe> modele;
        EXPECT_EQ(ReprendrePrecisionsFusion(cours, fusionnes, MasqueDomaine, &modele), nullptr);
        ASSERT_TRUE(modele != nullptr);
        ASSERT_EQ(modele->Groupes.size(), 2u);
        // The model written is the one read back.
        TPrecisionsCoursComplexe relu(cours, {}, MasqueDomaine);
        relu.Charger();
        for (int g = 0; g < 2; ++g) {
            SCOPED_TRACE(g);
            const TGroupeDePrecision& groupe = modele->Groupe(g);
            // The group of merged course g: its teacher's.
            const std::uint32_t prof = c.fusionnes[std::size_t(g)][0].numero;
            EXPECT_EQ(groupe.RelationProf, Rel(cours, Prof, prof));
            EXPECT_EQ(groupe.LibelleGroupe, c.libelles[std::size_t(g)]);
            if (!c.precisees.empty()) {
                const Ressource r = c.precisees[std::size_t(g)];
                EXPECT_EQ(groupe.RessourcesPrecisees,
                          std::vector<std::uint32_t>{Rel(cours, r.genre, r.numero)});
                EXPECT_TRUE(groupe.RessourcesPartagees.empty());
            }
            if (c.partagee != 0)
                EXPECT_EQ(groupe.RessourcesPartagees,
                          std::vector<std::uint32_t>{Rel(cours, Cla, c.partagee)});
            EXPECT_EQ(relu.Groupe(g).RessourcesPrecisees, groupe.RessourcesPrecisees);
            EXPECT_EQ(relu.Groupe(g).RessourcesPartagees, groupe.RessourcesPartagees);
        }
        EXPECT_TRUE(modele->RessourcesLibres.empty());
        // The engine's distribution ran: a shared class has a part (existing or generated) per group.
        if (c.partagee != 0)
            for (int g = 0; g < 2; ++g)
                EXPECT_EQ(modele->Groupe(g).PartiesParRelation.count(Rel(cours, Cla, c.partagee)), 1u);
    }
}

} // namespace cas_PrecisionsFusionTest
