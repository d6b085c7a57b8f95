// The batch classification of one base file: the courses are unplaced as the options say (the unplaced
// base optionally saved), the courses to compute chosen, the placement options applied, the automatic
// placement run on them, the computed base saved, the courses still failed counted, and one result line
// of fifteen ";"-terminated fields appended to the batch's output file:
//   name; courses to compute; seconds taken; failed courses with at most one teacher, class and class
//   part on each week; failed courses with several; the ten summary values of the statistics.
// The base is closed on every way out.
#pragma once
#include "core/Domaine.h"
#include "engine/WinStatistiques.h"
#include "io/optimisation/TestBase.h"

#include <array>
#include <cstdint>
#include <functional>

// The ten summary values of the placement statistics, in the order every result line writes them: for
// the teachers and the classes together, the gaps, short, medium and long gaps, gap places in whole
// hours and the rest, gaps over half an hour, isolated courses and free half-days (nine counters), then
// the number of teachers, classes and class parts measured (one sum).
std::array<std::uint64_t, 10> ResumeStatistiques(const TypeTotauxParGenre& Totaux);

// Whether the course has, on some week of Domaine, more than one teacher, more than one class or more
// than one class part: such a course needs several resources free at once. False for a course that
// cannot be read.
bool TesterCoursNonPlace(std::uint32_t Cours, const TDomaine& Domaine);

// The ordinary courses that are not children: (all of them, the extracted ones neither placed nor
// imposed).
std::pair<std::uint32_t, std::uint32_t> CompterCoursACalculer();

// Seconds from milliseconds, rounded to the nearest, halves to the even number.
std::int32_t SecondesArrondies(std::int64_t Millisecondes);

class TClassificationBase : public TTestBase {
public:
    using TTestBase::TTestBase;

    // Milliseconds of a steady clock; tests give their own.
    std::function<std::int64_t()> Horloge;

    // NomFichier is the base file; its name (without folder) names the copies and the result line.
    void Executer(IProgressionBase* Progression, const QString& NomFichier) override;
    // The options' placement preferences written into the current base's information record (each
    // only when it differs).
    void AppliquerOptions();
};
