// The half-day cumulative rules of a resource and of a subject couple:
// - TContrainteMaxHeureRessource: the hours of a teacher or a class per morning, per afternoon and per
//   day (the weekly variant, and the week-pair variant counting weeks A and B together);
// - TContraintePoidsPedagogiques: the teaching weight a class carries per morning, afternoon and day,
//   each course weighing its class-subject weight times its places;
// - TContrainteMaxHeuresMatiere: the hours of the two subjects of a couple per half-day and per day;
// - TContrainteIncompatibiliteMatiere: the two subjects of a couple not in the same half-day or day
//   (an allowance of one course).
// The subject ones are sub-constraints of a couple (ContraintesMatieresClasse.h); the others are in the
// course sets' group 3.
//
// Main thread only.
#pragma once
#include "engine/ContraintesCumulDemiJournee.h"

#include <cstdint>
#include <functional>
#include <vector>

class TContrainteCoupleMatieres;

// What the base does not hold yet. Unset: no maximum is strict (each gets the half-hour tolerance) and
// every teacher's maximum-hours mode is 1 (its maxima apply).
struct TServicesMaximaHoraires {
    // Kinds: 0 teachers, 1 classes, 2 subjects.
    std::function<bool(int Genre)> MaximumStrict;
    std::function<std::uint8_t(std::uint32_t Professeur)> ModeMaxHeuresProfesseur;
};
TServicesMaximaHoraires& ServicesMaximaHoraires();

class TContrainteMaxHeureRessource : public TContrainteCumulDemiJournee {
public:
    TContrainteMaxHeureRessource(TypeDiagnostics Diagnostics, TypeDiagnostic Genre, TContrainte* Parent,
                                 bool SemainesAB);
    bool EstActive() const override;
    void Initialiser(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;
    void Appliquer(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;
    void Terminer(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;

    // The (morning, afternoon, day) maxima of the resource under test, in places; all 0 when none apply.
    static std::array<std::uint32_t, 3> Maxima(TypeGenreRessource Genre, std::uint32_t Ressource);

protected:
    // The other course of the context taken into the accumulators when it is a course of the resource
    // under test.
    void CumulerAutreCours(TValeursPlaces& Valeurs, const TDomaine& Domaine);

private:
    TTableauDomaine semaines_;
};

class TContraintePoidsPedagogiques : public TContrainteMaxHeureRessource {
public:
    TContraintePoidsPedagogiques(TypeDiagnostics Diagnostics, TypeDiagnostic Genre, TContrainte* Parent);
    bool EstActive() const override;
    void Initialiser(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;
    void Terminer(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;
    void ConvertirPortionsCours(int Semaine, const TypePortions& Portions, TypePortions& Resultat) override;
    void ConvertirPortionsAutre(int Semaine, std::uint32_t Jour, TypePortions& Resultat,
                                TValeursPlaces& Valeurs, const TypePortions& Portions) override;

    // Per week 1..52 (index 0 unused): the weight of each position of the course under test.
    std::array<std::vector<std::int32_t>, 53> PoidsSemaines;

private:
    std::int32_t PoidsCours(std::uint32_t Cours) const;
};

class TContrainteMaxHeuresMatiere : public TContrainteCumulDemiJournee {
public:
    TContrainteMaxHeuresMatiere(TypeDiagnostics Diagnostics, TypeDiagnostic Genre, TContrainte* Parent,
                                bool SemainesAB);
    void Initialiser(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;
    void Appliquer(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;
    void Terminer(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;
    void ConvertirPortionsCours(int Semaine, const TypePortions& Portions, TypePortions& Resultat) override;
    void ConvertirPortionsAutre(int Semaine, std::uint32_t Jour, TypePortions& Resultat,
                                TValeursPlaces& Valeurs, const TypePortions& Portions) override;
    void DecrireViolation(std::uint32_t PremierePlace, std::uint32_t DernierePlace, std::int32_t Quantite,
                          std::int32_t Limite, std::uint8_t Portee) override;

private:
    TContrainteCoupleMatieres* couple_;
    TTableauDomaine semaines_;
};

class TContrainteIncompatibiliteMatiere : public TContrainteCumulDemiJournee {
public:
    TContrainteIncompatibiliteMatiere(TypeDiagnostics Diagnostics, TypeDiagnostic Genre, TContrainte* Parent);
    void Initialiser(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;
    void Appliquer(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;
    void Terminer(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;
    void ConvertirPortionsCours(int Semaine, const TypePortions& Portions, TypePortions& Resultat) override;
    void ConvertirPortionsAutre(int Semaine, std::uint32_t Jour, TypePortions& Resultat,
                                TValeursPlaces& Valeurs, const TypePortions& Portions) override;
    void DecrireViolation(std::uint32_t PremierePlace, std::uint32_t DernierePlace, std::int32_t Quantite,
                          std::int32_t Limite, std::uint8_t Portee) override;

private:
    TContrainteCoupleMatieres* couple_;
    TTableauDomaine semaines_;
    bool autreAMatiere1_ = false, autreAMatiere2_ = false;
};

// The four classes registered in the sets and among the couples' sub-constraints.
void EnregistrerContraintesMaxHeures();
