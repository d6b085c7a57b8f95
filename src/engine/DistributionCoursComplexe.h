// The distributor of a complex course: completes its precisions by choosing, for every class a group
// shares, one class part per teacher, and for every class a group halves, one half per teacher; parts
// to create are recorded as generated parts where nothing suits. It judges which part suits which
// teacher from the part's other courses (RepartiteurCoursComplexe.h). Reads the current base slot.
#pragma once
#include "engine/RepartiteurCoursComplexe.h"
#include "model/cours/PrecisionsCoursComplexe.h"

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

// Results of TRepartiteurCoursComplexe::Repartir.
enum : std::uint8_t {
    RepartitionComplete = 0,
    RepartitionIncomplete = 1, // resources left free or a group left incomplete: generation may go on
    RepartitionPrecisionsInvalides = 2,
    RepartitionException = 3,
    RepartitionModeInterdit = 4,
};

// Options of Repartir.
enum : std::uint8_t {
    OptionRepartitionSansCompatibilites = 1 << 0, // teachers and parts tried in their given order
    OptionRepartitionMatiereDuCours = 1 << 4,     // the subject pair includes the course subject
};

// The distribution modes the precisions' course allows (bit n = mode n). Keeps the COURS cursor.
std::uint8_t ModesPossiblesPrecisions(const TPrecisionsCoursComplexe& precisions);

class TRepartiteurCoursComplexe {
public:
    TRepartiteurCoursComplexe();
    // Completes the precisions (one of the results above). `Suivi` is kept for the call only; nothing is
    // reported to it.
    std::uint8_t Repartir(TPrecisionsCoursComplexe& Precisions, std::uint8_t Mode, std::uint8_t Options,
                          const void* Suivi = nullptr);

    // The levels computed by the last analysis: teacher (PROFESSEUR) -> class parts.
    const TCompatibilitesPartieProf& Compatibles() const { return compatibles_; }

    // A group holds a part for each class it shares and a half for each class it halves.
    static bool GroupeComplet(const TGroupeDePrecision& groupe);

private:
    void CalculerCompatibilites();
    bool Distribuer();
    void EffacerResultats();
    bool RepartirGroupesPrecises();
    void RepartirDedoublements();
    void RepartirPartiesDeClasses();
    void GenererPartiesManquantes();
    bool ToutComplet() const;
    std::optional<TSolutionPartitionPartage> Partager(std::uint32_t partition,
                                                      const std::vector<std::uint32_t>& profs,
                                                      const std::set<std::uint32_t>& exclues) const;

    TPrecisionsCoursComplexe* precisions_ = nullptr;
    std::uint8_t mode_ = 0;
    std::uint8_t options_ = 0;
    const void* suivi_ = nullptr;
    TCompatibilitesPartieProf compatibles_;
};
