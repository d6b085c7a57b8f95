// Why each place of the week grid is refused or penalised for the course under test, week by week and by
// whom: the kind of reason, the weeks, and up to two causes per kind and place. TDiagnostic holds the
// reasons of one subject (the course or one resource) for every place; TDiagnostics the set of them for
// one course under test (entry 0 every reason, entry 1 the reasons over ranges of places, entry 2 the
// reasons no resource carries, entries 3 onward one per resource); TDiagnosticsUnePlace a flattened
// copy for a single place, for the windows.
#pragma once
#include "engine/Contraintes.h"
#include "model/ecole/WinRessource.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

inline constexpr int NombreDiagnostics = 62;

// Kinds that read as "occupied" and as "unavailable" in a cell's legend.
inline constexpr TypeDiagnostics DiagnosticsOccupation =
    DiagnosticsDe({37, 38, 39, 40, 41, 44, 47, 49, 51, 52, 55, 61});
inline constexpr TypeDiagnostics DiagnosticsIndisponibilite =
    DiagnosticsDe({3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21,
                   22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 42, 43, 54});

// A cause is a pair; a pair whose first value is 0 is no cause.
struct TypeCausesDiagnostic {
    std::uint32_t Cause1A = 0, Cause2A = 0, Cause1B = 0, Cause2B = 0;
};
using TypeCausesPlace = std::array<TypeCausesDiagnostic, NombreDiagnostics>;

// One place: the weeks each kind refuses it, and the causes of each kind.
struct TypeCaseDiagnostic {
    std::array<TDomaine, NombreDiagnostics> Semaines{};
    TypeCausesPlace Causes{};
};

class TDiagnostic {
public:
    TDiagnostic(std::uint32_t NombrePlaces, const TDomaine& Domaine);

    const TDomaine& Domaine() const { return domaine_; }
    std::uint32_t NombrePlaces() const { return static_cast<std::uint32_t>(cases_.size()); }
    void Copier(const TDiagnostic& Source);
    void Vider();
    void Reinitialiser();
    // Nothing for DiagAucun or weeks outside the own domain and 1..52.
    void Marquer(const TDomaine& Domaine, std::uint32_t Place, int Genre, std::uint32_t Cause1,
                 std::uint32_t Cause2);
    // The first distinct cause, then a second; a third is dropped. Nothing when Cause1 is 0.
    void NoterCauses(int Genre, std::uint32_t Place, std::uint32_t Cause1, std::uint32_t Cause2);
    // The kinds whose weeks at the place meet Domaine within the own domain and 1..52 (without the
    // half-board maxima when there is no half-board service).
    TypeDiagnostics DiagnosticsSurPlace(const TDomaine& Domaine, std::uint32_t Place) const;
    TypeDiagnostics DiagnosticsSemaine(int Semaine, std::uint32_t Place) const;
    const TypeCausesPlace& CausesSurPlace(std::uint32_t Place) const { return cases_[Place].Causes; }
    // The place emptied (weeks and causes), then each kind of the set marked on Domaine (causes lost).
    void RemplacerPlace(const TDomaine& Domaine, std::uint32_t Place, TypeDiagnostics Diagnostics);

private:
    std::uint64_t Restreindre(const TDomaine& Domaine) const;

    TDomaine domaine_;
    std::vector<TypeCaseDiagnostic> cases_;
};

// With a source: Destination (created when empty) := a copy; without: Destination reset.
void AffecterDiagnostic(const TDiagnostic* Source, std::unique_ptr<TDiagnostic>& Destination);

// The kind of an older base's diagnostic number (high bit ignored).
TypeDiagnostic DiagnosticDAncienGenre(std::uint8_t Ancien);

class TDiagnostics {
public:
    struct TypeDiagno {
        TypeGenreRessource Genre = TypeGenreRessource::Professeur;
        std::uint32_t Ressource = 0;
        std::unique_ptr<TDiagnostic> Diagnostic;
    };

    // DernierePlace: the grid's highest place; Domaine: the weeks of the search.
    TDiagnostics(std::uint32_t DernierePlace, const TDomaine& Domaine);
    TDiagnostics(const TDiagnostics& Source);
    TDiagnostics& operator=(const TDiagnostics&) = delete;

    const TDomaine& Domaine() const { return domaine_; }
    std::uint32_t NombrePlaces() const { return nombrePlaces_; }
    std::size_t TailleTable() const { return elements_.size(); }
    // The used resource entries (from 3).
    int NombreRessources() const;
    bool LectureDirecte() const { return lectureDirecte_; }
    TContexteContraintes* Contexte() const { return contexte_; }

    // Ready for a new course under test: resource entries freed, entries 0 to 2 emptied, the table back
    // to one block, the context kept; the last Duree - 1 places of every day marked DiagHorsGrille on
    // entries 0 and 2.
    void Initialiser(TContexteContraintes* Contexte);
    // The diagnostic of the resource (entry 3 onward); created in the first free entry when asked.
    TDiagnostic* DiagnosticDeRessource(TypeGenreRessource Genre, std::uint32_t Ressource, bool Creer);
    TDiagnostic& Element(int Index) { return *elements_[std::size_t(Index)].Diagnostic; }

    void MarquerSemaine(int Semaine, std::uint32_t Place, int Genre, bool ParRessource,
                        std::uint32_t Cause1 = 0, std::uint32_t Cause2 = 0);
    void MarquerDomaine(const TDomaine& Domaine, std::uint32_t Place, int Genre, bool ParRessource,
                        std::uint32_t Cause1 = 0, std::uint32_t Cause2 = 0);
    void MarquerPlages(const TDomaine& Domaine, std::uint32_t PremierePlace, std::uint32_t DernierePlace,
                       int Genre);

    TypeDiagnostics DiagnosticsElement(const TDomaine& Domaine, std::uint32_t Place, int Index) const;
    // Never creates an entry: empty for a resource never marked.
    TypeDiagnostics DiagnosticsDeRessource(TypeGenreRessource Genre, std::uint32_t Ressource,
                                           const TDomaine& Domaine, std::uint32_t Place) const;
    TypeDiagnostics DiagnosticsDesRessources(const TDomaine& Domaine, std::uint32_t Place) const;
    TypeDiagnostics DiagnosticsDesSalles(const TDomaine& Domaine, std::uint32_t Place) const;
    TypeDiagnostics DiagnosticsDesAutresRessources(const TDomaine& Domaine, std::uint32_t Place) const;
    // Entry 2 (its resource cleared), then the resource entries, until the treatment answers true.
    bool ParcourirDiagnostics(const std::function<bool(const TypeDiagno&)>& Traitement);
    // Every entry but 1 takes, at the place, the set of the same entry of Source.
    void RecopierPlace(const TDiagnostics& Source, const TDomaine& Domaine, std::uint32_t Place);
    // The legend of one cell for the course under test: a subset of {DiagIndisponibiliteCours,
    // DiagOccupe}, or entry 1's set when cells are read directly.
    TypeDiagnostics DiagnosticsLegende(const TDomaine& Domaine, std::uint32_t Place) const;

    const std::vector<TypeDiagno>& Elements() const { return elements_; }

private:
    const TypeDiagno* Chercher(TypeGenreRessource Genre, std::uint32_t Ressource) const;
    bool PlaceIgnoree(std::uint32_t Place) const;
    template <class F> TypeDiagnostics Unir(F&& garder, const TDomaine& Domaine, std::uint32_t Place) const;

    TDomaine domaine_;
    std::uint32_t nombreBlocs_ = 1;
    std::uint32_t nombrePlaces_;
    std::uint32_t curseur_ = 0;
    std::vector<TypeDiagno> elements_;
    // The resource entries of earlier courses under test, kept to be emptied and used again.
    std::vector<std::unique_ptr<TDiagnostic>> reserve_;
    TContexteContraintes* contexte_ = nullptr; // not owned
    bool lectureDirecte_ = false;
};

class TDiagnosticsUnePlace {
public:
    struct TypeDiagnoUnePlace {
        TypeGenreRessource Genre = TypeGenreRessource::Professeur;
        std::uint32_t Ressource = 0;
        TypeDiagnostics Diagnostics = 0;
    };
    void Initialiser(const TDiagnostics& Diagnostics, const TDomaine& Domaine, std::uint32_t Place);
    int Nombre() const { return static_cast<int>(elements_.size()); }
    TypeDiagnostics DiagnosticsElement(int Index) const;
    TypeDiagnostics DiagnosticsDeRessource(TypeGenreRessource Genre, std::uint32_t Ressource) const;

private:
    std::vector<TypeDiagnoUnePlace> elements_;
};

// The shared diagnostics of the course under test and of the relaxed values (nullptr at start).
std::unique_ptr<TDiagnostics>& DiagnosticsCourants();
std::unique_ptr<TDiagnostics>& DiagnosticsAssouplis();
