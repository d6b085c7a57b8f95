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
// A parent course under test whose sessions are still to be detailed is seen position by position along
// its mask, week by week (which of the couple's subjects each position carries), with a summary entry
// for the whole course; any other course under test is one entry carrying all its subjects.
//
// Main thread only.
#pragma once
#include "engine/ContraintesCours.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TContrainteCoupleMatieres;
class TMasqueCours;
struct TypePortions;

// What one position of the course under test carries of a couple, on one week.
struct TypePresenceMatieres {
    bool AvecMatiere1 = false;
    bool AvecMatiere2 = false;
    std::uint32_t Cours = 0; // the course at that position
};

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
    bool AutreAMatiere(std::uint32_t Matiere) const;
    // The subjects of the course under test (sorted, each once).
    const std::vector<std::uint32_t>& MatieresCours() const { return matieresCours_; }
    // The mask of the course under test when it is a parent course to detail (nullptr otherwise).
    const TMasqueCours* Masque() const { return masque_.get(); }
    // The own subject of the course under test.
    std::uint32_t MatiereCoursTeste() const { return matiereCoursTeste_; }

private:
    std::unique_ptr<TMasqueCours> masque_;
    std::uint32_t matiereCoursTeste_ = 0;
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
    // Per week 1..52 (index 0 unused): for a parent course to detail, one entry per position of its
    // duration plus a last summary entry (the OR of the positions); otherwise a single entry.
    std::array<std::vector<TypePresenceMatieres>, 53> Presences;
    // The summary (or single) entry of the week; nullptr when the week has none.
    const TypePresenceMatieres* Entree(int Semaine) const;
    // Whether the course under test carries Matiere1 / Matiere2 on some week.
    bool AvecMatiere1 = false, AvecMatiere2 = false;
    // The shares of the course under test that the couple counts on the week: for a parent course to
    // detail, its positions carrying one of the two subjects (only those whose course is Cours when it is
    // not 0) within the morning, afternoon and day spans of Portions; otherwise Portions itself.
    void PortionsMatieres(int Semaine, const TypePortions& Portions, std::uint32_t Cours,
                          TypePortions& Resultat) const;
    // The first time the other course's parent joins the set's list of the parts of the sessions (when
    // that list is not empty) on weeks of the couple, the search's count of remaining courses loses one.
    void DecompterCoursRestant(const TDomaine& Domaine);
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
