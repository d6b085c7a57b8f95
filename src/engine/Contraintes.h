// The generic constraint layer under every constraint set: a constraint writes into a per-place values
// object, for some weeks, the places it forbids or penalises with their reason (a diagnostic kind); a
// set holds its constraints in five ordered groups and a context that every constraint of the set reads
// during one evaluation. The layer knows nothing of courses: the derived sets give the groups their
// meaning and fill the context.
#pragma once
#include "core/Associations.h"
#include "core/CompteursViolations.h"
#include "core/Domaine.h"
#include "model/ecole/InfosBase.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class TValeursPlaces;
class TValeursIntermediaires;
class TJeuDeContraintes;
class TContexteContraintes;

// A set of diagnostic kinds 0 to 63 (bit n for kind n), kept in 8 bytes.
using TypeDiagnostics = std::uint64_t;
inline constexpr TypeDiagnostics DiagnosticsDe(std::initializer_list<int> Genres) {
    TypeDiagnostics d = 0;
    for (const int g : Genres)
        d |= TypeDiagnostics(1) << g;
    return d;
}
// A is contained in B.
inline constexpr bool DiagnosticsInclus(TypeDiagnostics A, TypeDiagnostics B) {
    return (A & ~B) == 0;
}

// The records through which an indirect constraint works (for courses, the course-resource relations
// of the resource under test); the layer only passes them on.
using TRelationsContrainte = std::span<const std::uint32_t>;

class TContrainte {
public:
    // Diagnostics: the kinds this constraint can report (empty: always relevant). A sub-constraint
    // takes its parent's set, without being entered in the set's groups.
    explicit TContrainte(TypeDiagnostics Diagnostics, TContrainte* Parent = nullptr);
    // Leaves its set first.
    virtual ~TContrainte();
    TContrainte(const TContrainte&) = delete;
    TContrainte& operator=(const TContrainte&) = delete;

    TypeDiagnostics Diagnostics() const { return diagnostics_; }
    TJeuDeContraintes* Jeu() const { return jeu_; }
    TContrainte* Parent() const { return parent_; }
    // The context of its set; nullptr outside a set.
    TContexteContraintes* Contexte() const;

    // In a set, and its kinds are empty or not all ignored by the context.
    virtual bool EstActive() const;
    // Writes the constraint's effect on the weeks of Domaine; nothing here.
    virtual void Appliquer(TValeursPlaces& Valeurs, const TDomaine& Domaine);

private:
    friend class TJeuDeContraintes;
    TypeDiagnostics diagnostics_;
    TJeuDeContraintes* jeu_ = nullptr;
    TContrainte* parent_;
};

// A constraint whose effect depends on other records, worked out through intermediate values taken
// from the per-place values' reserve and given back after.
class TContrainteIndirecte : public TContrainte {
public:
    using TContrainte::TContrainte;
    ~TContrainteIndirecte() override;

    void DimensionnerIntermediaires(int N);
    TValeursIntermediaires* PremiereIntermediaire() const { return Intermediaire(0); }
    // nullptr beyond the array.
    TValeursIntermediaires* Intermediaire(int I) const;
    int NombreIntermediaires() const { return static_cast<int>(intermediaires_.size()); }

    // Every entry := an intermediate-values object of Valeurs.
    virtual void Initialiser(TValeursPlaces& Valeurs, const TDomaine& Domaine);
    virtual void AppliquerIndirecte(TRelationsContrainte Relations, TValeursPlaces& Valeurs,
                                    const TDomaine& Domaine) = 0;
    // Every entry handed back to the reserve.
    virtual void Terminer(TValeursPlaces& Valeurs, const TDomaine& Domaine);

private:
    std::vector<TValeursIntermediaires*> intermediaires_;
};

// The state of one evaluation, written by the set, read by the constraints.
// Bits of the context's Modes (the course set sets them per evaluation).
inline constexpr std::uint8_t ModeContexteEvaluationRessources = 1;
inline constexpr std::uint8_t ModeContexteMode2 = 2;
inline constexpr std::uint8_t ModeContexteAvecDiagnostics = 4;
inline constexpr std::uint8_t ModeContextePlaceFixe = 8; // only the context's Place is under test
inline constexpr std::uint8_t ModeContexteRemplacement = 16;
inline constexpr std::uint8_t ModeContexteMode4 = 32;

class TContexteContraintes {
public:
    explicit TContexteContraintes(const TypeDimensionsGrille& Dimensions);
    virtual ~TContexteContraintes();

    // Diagnostics minus the four kinds that can never be ignored (an occupied place, a hard lock, a
    // place outside the grid).
    void AffecterDiagnosticsIgnores(TypeDiagnostics Diagnostics);
    TypeDiagnostics DiagnosticsIgnores() const { return diagnosticsIgnores_; }
    const TypeDimensionsGrille& Dimensions() const { return dimensions_; }
    virtual void Assigner(const TContexteContraintes& Source);
    virtual bool EstCoursAConsiderer(std::uint32_t Cours) const;
    // Whether the cells of that course are read directly from the reasons over ranges of places (the
    // course context answers it); not here.
    virtual bool LectureDirecte(std::uint32_t Cours) const;

    std::uint8_t Modes = 0;
    std::uint32_t Cours = 0;
    std::uint32_t Duree = 0;
    std::uint32_t Reserve = 0;
    std::uint32_t Place = 0;
    std::uint32_t GenreRemplace = 0;
    std::uint32_t RessourceRemplacee = 0;
    std::uint32_t GenreRessource = 0;
    std::uint32_t Ressource = 0;

private:
    TypeDiagnostics diagnosticsIgnores_ = 0;
    TypeDimensionsGrille dimensions_;
};

// The kinds that can never be ignored.
inline constexpr TypeDiagnostics DiagnosticsNonIgnorables =
    DiagnosticsDe({DiagOccupeCoursPrioritaire, DiagOccupe, DiagOccupeVerrouilleDure, DiagHorsGrille});

class TJeuDeContraintes {
public:
    static constexpr int NombreGroupes = 5;

    // Takes the context; DiagnosticsExclus: the kinds this set never reports.
    TJeuDeContraintes(std::unique_ptr<TContexteContraintes> Contexte, TypeDiagnostics DiagnosticsExclus);
    virtual ~TJeuDeContraintes();
    TJeuDeContraintes(const TJeuDeContraintes&) = delete;
    TJeuDeContraintes& operator=(const TJeuDeContraintes&) = delete;

    TContexteContraintes& Contexte() const { return *contexte_; }
    TAssociationCardinalCardinal& Association() { return association_; }
    TypeDiagnostics DiagnosticsExclus() const { return exclus_; }
    const std::vector<TContrainte*>& Groupe(int Numero) const { return groupes_[std::size_t(Numero)]; }

    // Takes each constraint, in order: one whose kinds are not empty and all excluded is freed at
    // once; the others are appended to the group.
    void Ajouter(int Groupe, std::vector<std::unique_ptr<TContrainte>> Contraintes);
    void Ajouter(int Groupe, std::unique_ptr<TContrainte> Contrainte);
    // Out of every group, not freed; its set cleared.
    void Retirer(TContrainte& Contrainte);

    // The active constraints of the group, in the order they were added.
    void AppliquerGroupe(int Groupe, TValeursPlaces& Valeurs, const TDomaine& Domaine);
    // The same through AppliquerIndirecte; every constraint of the group is indirect.
    void AppliquerGroupeIndirect(int Groupe, TValeursPlaces& Valeurs, TRelationsContrainte Relations,
                                 const TDomaine& Domaine);
    // Group 2, then group 3 indirectly.
    void AppliquerRessource(TValeursPlaces& Valeurs, const TDomaine& Domaine, TRelationsContrainte Relations);

private:
    std::unique_ptr<TContexteContraintes> contexte_;
    TAssociationCardinalCardinal association_;
    TypeDiagnostics exclus_;
    std::array<std::vector<TContrainte*>, NombreGroupes> groupes_;
};
