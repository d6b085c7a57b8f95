// The sharing of a class among the teachers of a complex course: levels of a part for a teacher, the
// score of a sharing, the bounded search (the best sharing kept when the cap is reached) and the modes a
// course allows.
#include "engine/RepartiteurCoursComplexe.h"

#include <gtest/gtest.h>

namespace cas_RepartiteurCoursComplexeTest {

constexpr std::uint32_t R = PartieNonRequise;

TEST(PartageCoursComplexe, LeScoreDUnPartageSuitLesNiveauxEtLesProfesseursSansPartie) {
    using N = TypeCompatibilitePartieProf;
    const struct {
        std::vector<std::uint32_t> parties;
        std::vector<N> niveaux;
        int score;
    } cas[] = {
        {{11, 12}, {rCompatibleMatiereExclusiveVoyantProf, rCompatibleMatiereExclusive}, 1100},
        {{11, 12, R}, {rCompatibleVoyantProfMemeMatiere, rCompatibleNomDeMatiere, rIncompatibleVoyantAutreMatiere}, 11},
        {{11, 0, 0}, {rCompatibleMatiereExclusiveVoyantProf, rIncompatibleVoyantAutreMatiere,
                      rIncompatibleVoyantAutreMatiere}, 1000},
        {{11, 0}, {rCompatibleMatiereExclusive, rIncompatibleVoyantAutreMatiere}, -1},
        {{11, 0, 0, 0}, {rCompatibleMatiereExclusiveVoyantProf, rIncompatibleVoyantAutreMatiere,
                         rIncompatibleVoyantAutreMatiere, rIncompatibleVoyantAutreMatiere}, -1},
    };
    for (const auto& c : cas) {
        TSolutionPartitionPartage s(int(c.parties.size()));
        s.Parties = c.parties;
        s.Compatibilites = c.niveaux;
        EXPECT_EQ(s.Score(), c.score) << ::testing::PrintToString(c.parties);
    }
    TSolutionPartitionPartage s(3);
    s.Parties = {11, R, 0};
    EXPECT_EQ(s.NombreServis(), 2);
    EXPECT_EQ(s.NombrePartiesReelles(), 1);
}

TEST(PartageCoursComplexe, LeNiveauDUnePartieVientDeSesAutresCours) {
    const TypePaireMatieres francais{0, 5}, maths{0, 7};
    UTDiagnosticPartie voitProf; // the part sees teacher 1 in French only
    voitProf.NoterMatieres(francais);
    voitProf.MarquerProfesseur(1, UTDiagnosticPartie::MarqueMemeMatiere);
    UTDiagnosticPartie mixte; // two pairs seen, teacher 2 in another subject
    mixte.NoterMatieres(francais);
    mixte.NoterMatieres(maths);
    mixte.MarquerProfesseur(2, UTDiagnosticPartie::MarqueAutreMatiere);
    EXPECT_EQ(mixte.Matieres(), (TypePaireMatieres{-1, 2147483647}));
    const UTDiagnosticPartie vide;
    const struct {
        const char* nom;
        const UTDiagnosticPartie* d;
        std::uint32_t prof;
        TypePaireMatieres paire;
        int memePaire;
        std::uint8_t genreGeneration;
        std::int32_t valeurGeneration;
        std::optional<TypeCompatibilitePartieProf> niveau;
    } cas[] = {
        {"exclusive, sees the teacher", &voitProf, 1, francais, 2, 0, 0, rCompatibleMatiereExclusiveVoyantProf},
        {"exclusive, alone in the pair", &voitProf, 3, francais, 1, 0, 0, rCompatibleMatiereExclusive},
        {"exclusive, the pair shared", &voitProf, 3, francais, 2, 0, 0, std::nullopt},
        {"mixed, sees the teacher", &mixte, 2, maths, 1, 0, 0, rIncompatibleVoyantAutreMatiere},
        // A part with no course yet is not exclusive: only its generation tells.
        {"generated for the subject", &vide, 4, maths, 1, 1, 7, rCompatibleNomDeMatiere},
        {"generated for the subject, pair shared", &vide, 4, maths, 2, 1, 7, rCompatibleNomDeMatiere},
        {"generated for another subject", &vide, 4, maths, 2, 1, 5, std::nullopt},
    };
    for (const auto& c : cas)
        EXPECT_EQ(NiveauCompatibilitePartie(*c.d, c.prof, c.paire, c.memePaire, c.genreGeneration,
                                            c.valeurGeneration),
                  c.niveau)
            << c.nom;
    // The flags add up.
    UTDiagnosticPartie d;
    d.MarquerProfesseur(9, UTDiagnosticPartie::MarqueMemeMatiere);
    d.MarquerProfesseur(9, UTDiagnosticPartie::MarqueAutreMatiere);
    bool meme = false, autre = false;
    d.LireMarques(9, meme, autre);
    EXPECT_TRUE(meme && autre);
}

TEST(PartageCoursComplexe, LeMeilleurPartageDUnePartition) {
    auto compatibles = CreerCompatibilitesPartieProf();
    const auto lier = [&](std::uint32_t prof, std::uint32_t partie, int niveau) {
        compatibles[std::size_t(niveau)].AffecterPaire(prof, partie, true);
    };
    // Teacher 1 fits part 11 at level 0; teacher 2 fits 11 at level 0 and 12 at level 2.
    lier(1, 11, 0);
    lier(2, 11, 0);
    lier(2, 12, 2);
    const std::function<bool(std::uint32_t, std::uint32_t)> aucunLien;
    auto s = ChercherPartage({11, 12, 13}, aucunLien, {1, 0, 2}, {}, &compatibles);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->Parties, (std::vector<std::uint32_t>{11, R, 12}));
    EXPECT_EQ(s->Compatibilites[2], rCompatibleVoyantProfMemeMatiere);
    EXPECT_EQ(s->NombreSolutions, 1) << "the first sharing serving everyone ends the search";

    // Part 11 excluded: teacher 1 gets nothing, teacher 2 part 12.
    s = ChercherPartage({11, 12, 13}, aucunLien, {1, 2}, {11}, &compatibles);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->Parties, (std::vector<std::uint32_t>{0, 12}));
    EXPECT_EQ(s->Score(), -1) << "a teacher without a part and a part below level 0";
    // 12 linked to 11, which comes first: 12 is no candidate.
    s = ChercherPartage({11, 12}, [](std::uint32_t a, std::uint32_t b) { return a == 12 && b == 11; }, {2, 1}, {},
                        &compatibles);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->Parties, (std::vector<std::uint32_t>{11, 0}));
    // No teacher served, no analysis, or nobody needing a part: no sharing.
    EXPECT_FALSE(ChercherPartage({13}, aucunLien, {1, 2}, {}, &compatibles).has_value());
    EXPECT_FALSE(ChercherPartage({11, 12}, aucunLien, {1, 2}, {}, nullptr).has_value());
    EXPECT_FALSE(ChercherPartage({11, 12}, aucunLien, {0, 0}, {}, &compatibles).has_value());
}

TEST(PartageCoursComplexe, AuPlafondLeMeilleurPartageTrouveEstGarde) {
    // Five teachers fit four parts alike: nobody can serve all five, and the assignments number far more
    // than the cap.
    auto compatibles = CreerCompatibilitesPartieProf();
    for (std::uint32_t prof = 1; prof <= 5; ++prof)
        for (std::uint32_t partie = 11; partie <= 14; ++partie)
            compatibles[0].AffecterPaire(prof, partie, true);
    const auto s = ChercherPartage({11, 12, 13, 14}, {}, {1, 2, 3, 4, 5}, {}, &compatibles);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->NombreSolutions, NombreMaxSolutionsPartage + 1);
    EXPECT_EQ(s->NombreServis(), 4);
    std::set<std::uint32_t> distinctes;
    for (const std::uint32_t p : s->Parties)
        if (p != 0) { EXPECT_TRUE(distinctes.insert(p).second) << "part " << p << " given twice"; }
    EXPECT_EQ(s->Score(), 4000);
}

TEST(PartageCoursComplexe, LesModesPermisSelonLeCours) {
    const struct {
        bool ab;
        int groupes;
        std::uint32_t duree;
        int relations;
        std::uint8_t modes;
    } cas[] = {
        {false, 2, 2, 2, 0b01010}, {true, 2, 2, 2, 0b11110}, {true, 3, 4, 3, 0b01010}, {true, 2, 1, 2, 0b00110},
        {false, 3, 2, 3, 0b00010}, {true, 2, 2, 1, 0b01110},
    };
    for (const auto& c : cas)
        EXPECT_EQ(ModesPossiblesCoursComplexe(c.ab, c.groupes, c.duree, c.relations), c.modes)
            << c.ab << " " << c.groupes << " " << c.duree << " " << c.relations;
}

} // namespace cas_RepartiteurCoursComplexeTest
