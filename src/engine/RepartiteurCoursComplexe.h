// The sharing of a class among the teachers of a complex course: how well a class part suits a teacher
// (compatibility levels judged from the part's other courses), a candidate sharing of one partition and
// its score, the bounded search for the best sharing of a partition, and the distribution modes a
// course allows.
//
// These are the pieces of the complex-course distributor that stand on their own; the distributor's
// walk over the precisions of a course (its groups, classes to share and to halve, generated parts)
// is TRepartiteurCoursComplexe (DistributionCoursComplexe.h).
#pragma once
#include "core/Associations.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

// The fit of a class part for a teacher, best first.
enum TypeCompatibilitePartieProf : std::uint8_t {
    rCompatibleMatiereExclusiveVoyantProf = 0,
    rCompatibleMatiereExclusive = 1,
    rCompatibleVoyantProfMemeMatiere = 2,
    rCompatibleNomDeMatiere = 3,
    rIncompatibleVoyantAutreMatiere = 4,
};
inline constexpr int NombreCompatibilitesPartieProf = 5;
// 1000, 100, 10, 1, -1.
int ScoreCompatibilite(TypeCompatibilitePartieProf niveau);

// A teacher entry that needs no part of the class.
inline constexpr std::uint32_t PartieNonRequise = 0xFFFFFFFF;
// The sharing search stops after that many complete assignments.
inline constexpr int NombreMaxSolutionsPartage = 120;

// (course subject, teacher subject); (0, 0) nothing; (-1, 2147483647) several pairs seen.
struct TypePaireMatieres {
    std::int32_t MatiereCours = 0;
    std::int32_t Matiere = 0;
    friend bool operator==(const TypePaireMatieres&, const TypePaireMatieres&) = default;
};

// What the courses of one class part tell about the teachers of the complex course.
class UTDiagnosticPartie {
public:
    static constexpr std::uint8_t MarqueMemeMatiere = 1;  // the part has the teacher in its own pair
    static constexpr std::uint8_t MarqueAutreMatiere = 2; // the part has the teacher in another pair

    // The first pair stays; a different pair makes the part mixed.
    void NoterMatieres(const TypePaireMatieres& paire);
    void MarquerProfesseur(std::uint32_t professeur, std::uint8_t marque);
    void LireMarques(std::uint32_t professeur, bool& memeMatiere, bool& autreMatiere) const;
    const TypePaireMatieres& Matieres() const { return matieres_; }

private:
    TypePaireMatieres matieres_;
    std::map<std::uint32_t, std::uint8_t> marques_;
};

// The level of the part for a teacher of pair `paire` (nothing when the part suits it in no way).
// `professeursDeLaPaire`: how many teachers of the complex course teach that pair; the part's
// generation kind and value tell a part generated for a subject (kind 1).
std::optional<TypeCompatibilitePartieProf>
NiveauCompatibilitePartie(const UTDiagnosticPartie& diagnostic, std::uint32_t professeur,
                          const TypePaireMatieres& paire, int professeursDeLaPaire, std::uint8_t genreGeneration,
                          std::int32_t valeurGeneration);

// One candidate sharing of a partition: per teacher (in the order given) the part chosen, 0 when none
// was found, PartieNonRequise when the teacher needs none, and the level of the part chosen.
class TSolutionPartitionPartage {
public:
    explicit TSolutionPartitionPartage(int nombreProfesseurs);
    // Not the solution counter.
    void Copier(const TSolutionPartitionPartage& autre);
    // Entries other than 0: real parts and teachers that need none.
    int NombreServis() const;
    int NombrePartiesReelles() const;
    // Every real part at level 0.
    bool ToutEnCompatibiliteMaximale() const;
    // The sum of the levels' scores of the real parts; -1 when more than 2 teachers got nothing, or
    // when 1 or 2 did and some real part is not at level 0.
    int Score() const;

    int NombreAffectes = 0;
    std::vector<std::uint32_t> Parties;
    std::vector<TypeCompatibilitePartieProf> Compatibilites;
    int NombreSolutions = 0;
};

// Per level, teacher -> the parts at that level for the teacher.
using TCompatibilitesPartieProf = std::array<TMultiAssociationCardinalCardinal, NombreCompatibilitesPartieProf>;
// Made with an index of values (the search asks which level holds a part).
TCompatibilitesPartieProf CreerCompatibilitesPartieProf();

// The sharing of a partition (its parts in their order) among teachers (one entry per precision group,
// 0 for a group needing no part), the excluded parts left aside, two linked parts never both
// candidates. Without compatibilities (nullptr: no analysis) no part is proposed. The first assignment
// serving every teacher ends the search; after NombreMaxSolutionsPartage complete assignments the best
// found so far (the one serving most teachers) is kept. Nothing when no assignment gives a real part.
std::optional<TSolutionPartitionPartage>
ChercherPartage(const std::vector<std::uint32_t>& partiesPartition,
                const std::function<bool(std::uint32_t, std::uint32_t)>& liees,
                const std::vector<std::uint32_t>& professeurs, const std::set<std::uint32_t>& exclues,
                const TCompatibilitesPartieProf* compatibles);

// The distribution modes a course allows, bit n for mode n: {1, 3}, with 2 and 4 for a course of weeks
// A/B whose precisions use exactly 2 groups; without 3 and 4 when the duration is below 2 or below the
// groups in use; without 4 for a single teacher relation.
std::uint8_t ModesPossiblesCoursComplexe(bool semainesAB, int groupesUtilises, std::uint32_t duree,
                                         int relationsProfesseurs);
