// The subject-couple rules of a class in the course constraint sets: when a course of a class or class
// part is tested, TContraintesMatieresClasse gathers the class's rules (CONTRAINTEMATIERECLASSE) that
// concern the course's subjects, one TContrainteCoupleMatieres per couple; each couple makes the
// sub-constraints its rules call for (CreerContraintesCoupleMatieres): not on the same or neighbouring
// open days (TContrainteDeuxJoursMatiere), not one right after the other (TContrainteSuccessionMatieres),
// and the half-day cumulative ones (same half-day or day, maximum hours of the couple), which are made
// only once their class is registered.
//
// A couple sees the other courses of the class through its parent: the subjects the other course gives
// the class (its own and its relation's). The refusals of both sub-constraints here name the couple's
// subjects (Matiere2, Matiere1) as their causes; a succession also writes the two courses of the
// conflict into its violation description.
//
// A parent course under test is seen through the subjects of all its sessions (one entry for the whole
// course, not one per position of its mask).
//
// Main thread only.
#pragma once
#include "engine/ContraintesCours.h"

#include <cstdint>
#include <memory>
#include <vector>

class TContrainteCoupleMatieres;

// Registered in the sets as "TContraintesMatieres".
class TContraintesMatieresClasse : public TContrainteIndirecteCours {
public:
    using TContrainteIndirecteCours::TContrainteIndirecteCours;
    ~TContraintesMatieresClasse() override;

    // A class or a class part under test.
    bool EstActive() const override;
    void Initialiser(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;
    void Appliquer(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;
    void Terminer(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;

    // The class whose rules apply (0 when none).
    std::uint32_t Classe() const { return classe_; }
    // The subjects the other course being applied gives the class (sorted, each once).
    const std::vector<std::uint32_t>& MatieresAutre() const { return matieresAutre_; }
    bool AutreAMatiere(std::uint32_t Matiere) const;
    // The subjects of the course under test (sorted, each once).
    const std::vector<std::uint32_t>& MatieresCours() const { return matieresCours_; }
    const std::vector<std::unique_ptr<TContrainteCoupleMatieres>>& Couples() const { return couples_; }

private:
    std::uint32_t classe_ = 0;
    std::vector<std::unique_ptr<TContrainteCoupleMatieres>> couples_;
    std::vector<std::uint32_t> matieresAutre_;
    std::vector<std::uint32_t> matieresCours_;
};

// One couple of subjects of the class: its rules of every kind and its sub-constraints.
class TContrainteCoupleMatieres : public TContrainteIndirecteCours {
public:
    // From record Numero of the table of the current base.
    TContrainteCoupleMatieres(TypeDiagnostics Diagnostics, TypeDiagnostic Genre,
                              TContraintesMatieresClasse* Parent, std::uint32_t Numero);
    ~TContrainteCoupleMatieres() override;

    void Initialiser(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;
    void Appliquer(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;
    void Terminer(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;

    TContraintesMatieresClasse& Ensemble() const { return *ensemble_; }
    std::uint32_t Matiere1 = 0, Matiere2 = 0;
    // Per kind: the couple's record of that kind and its MaxHeures (0 when none).
    std::array<std::uint32_t, 7> MaxHeures{};
    std::array<std::uint32_t, 7> Articles{};
    // The weeks on which the course under test carries one of the two subjects.
    TDomaine SemainesCouple{};
    // Whether the course under test carries Matiere1 / Matiere2.
    bool AvecMatiere1 = false, AvecMatiere2 = false;
    // The couple's kinds present (bit k: a record of kind k).
    std::uint8_t Drapeaux() const;
    const std::vector<std::unique_ptr<TContrainte>>& SousContraintes() const { return sousContraintes_; }

private:
    TContraintesMatieresClasse* ensemble_;
    std::vector<std::unique_ptr<TContrainte>> sousContraintes_;
};

// The two subjects kept off the same day and off the neighbouring open days, and spread over the week.
class TContrainteDeuxJoursMatiere : public TContrainteIndirecteCours {
public:
    using TContrainteIndirecteCours::TContrainteIndirecteCours;
    void Initialiser(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;
    void Appliquer(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;
    // The spreading preferences over the days not taken, then the inherited ending.
    void Terminer(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;
    // The days taken by the couple for the course under test (bit d: day d).
    std::uint8_t JoursPris = 0;

    static constexpr std::array<std::int32_t, 4> PreferencesEcart{0, -10000, -4000, -6000};
    // The score of each day of a grid of NombreJours days given the days taken (bit d); public for its
    // test.
    static std::array<std::int32_t, 7> ScoresJours(std::uint8_t JoursPris, std::uint32_t NombreJours);
};

// No course of Matiere2 starting within the hour after a course of Matiere1.
class TContrainteSuccessionMatieres : public TContrainteIndirecteCours {
public:
    using TContrainteIndirecteCours::TContrainteIndirecteCours;
    void Appliquer(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;
    // Writes the two courses of the conflict into the violation description.
    void AffecterCauses(std::uint32_t Cours1, std::uint32_t Cours2);
};

// The three classes registered in the sets and among the couples' sub-constraints; the evaluation's
// hook on the subject couples filled from the table.
void EnregistrerContraintesMatieresClasse();
