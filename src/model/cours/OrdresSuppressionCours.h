// The deletion of courses with everything attached to them, and the order that moves the compaction
// lock counter of a base slot (and compacts the courses named when the counter comes back to 0).
#pragma once
#include "model/cours/OrdresEmploiDuTemps.h"

#include <cstdint>
#include <functional>
#include <vector>

// Reasons of TOrdreSupprimerCours.
inline constexpr std::uint8_t RaisonSuppressionCoursInexistant = 1;
inline constexpr std::uint8_t RaisonSuppressionCoursImpose = 3;
inline constexpr std::uint8_t RaisonSuppressionDependants = 11;
inline constexpr std::uint8_t RaisonSuppressionDepot = 14;

// Options of TOrdreSupprimerCours: bit 0 lets locked courses go; bit 1 takes the courses off the grid
// with option 25 instead of 17.
inline constexpr std::uint8_t OptionSuppressionCoursImposes = 1;
inline constexpr std::uint8_t OptionSuppressionDepot25 = 2;

// Deletes the courses in order. Each course goes whole or stays whole: a course that is refused (a
// reason in Refus) keeps its place on the grid, its children and its dependent records. A failed
// deletion of the record itself ends the order with that error, and then nothing of the order stays.
class TOrdreSupprimerCours : public TOrdreEmploiDuTemps {
public:
    TOrdreSupprimerCours(int NumeroBase, std::vector<std::uint32_t> Cours, std::uint8_t Options);
    std::vector<std::uint32_t> Cours;
    std::uint8_t Options;
    TypeRefusMultiple Refus;

    void EcrireRequete(TBinaryFormatter& F) const override;
    void LireRequete(TBinaryFormatter& F) override;
    void EcrireReponse(TBinaryFormatter& F) const override;
    void LireReponse(TBinaryFormatter& F) override;

protected:
    IResultat Traiter() override;
};

// Changes the compaction lock counter of the slot by Delta (+1 take, -1 give back, 0 compact only);
// once it is 0, compacts the courses named (a list holding only 0: every ordinary simple or parent
// course; a child stands for its parent; absent courses give reason 1). Always answers nil.
class TOrdreVerrouCompactage : public TOrdreEmploiDuTemps {
public:
    TOrdreVerrouCompactage(int NumeroBase, std::vector<std::uint32_t> Cours, std::int32_t Delta);
    std::vector<std::uint32_t> Cours;
    std::int32_t Delta;
    TypeRefusMultiple Refus;
    bool Verrouille = false;

    void EcrireRequete(TBinaryFormatter& F) const override;
    void LireRequete(TBinaryFormatter& F) override;
    void EcrireReponse(TBinaryFormatter& F) const override;
    void LireReponse(TBinaryFormatter& F) override;

protected:
    IResultat Traiter() override;
};

// The application is told of every move of the counter (delta, slot). Unset: nobody is told.
using TSurVerrouCompactage = std::function<void(std::int32_t Delta, int NumeroBase)>;
TSurVerrouCompactage& SurVerrouCompactage();

// Holds the compaction lock of a slot through its timetable object for a scope: taken at construction,
// given back at destruction (naming the courses of Cours, none by default), also when an exception
// leaves the scope.
class TGardeVerrouCompactage {
public:
    explicit TGardeVerrouCompactage(int NumeroBase);
    ~TGardeVerrouCompactage();
    TGardeVerrouCompactage(const TGardeVerrouCompactage&) = delete;
    TGardeVerrouCompactage& operator=(const TGardeVerrouCompactage&) = delete;
    std::vector<std::uint32_t> Cours;

private:
    int numeroBase_;
};
