// The statistics engine: how good the timetable of each teacher, class and class part is (gaps, idle
// places inside worked half-days, free half-days and days, isolated courses, the A/B week difference),
// a score per resource from those figures (lower is better) and totals per resource kind.
//
// Figures are computed on demand from a resource occupation (WinOccupationRessource.h) over the weeks
// A and B of the displayed period, and cached per resource until the timetable of that resource
// changes (InvaliderRessource, Invalider). One engine is global (MoteurStatistiques); test tools
// install other engines (AffecterMoteurStatistiques).
//
// Kinds are numbered as TypeGenreRessource except 1, which stands for cliques (WinCliques.h) instead of
// groups; rooms (4) are never measured. A class part's occupation is its class's, so a part's figures
// are those of its class.
//
// Main thread only: the engine and its cache are global and unguarded.
#pragma once
#include "core/Domaine.h"
#include "engine/TablesValeursCles.h"
#include "model/ecole/WinRessource.h"

#include <QtCore/QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class TOccupationRessource;
struct TypeInfosBase;

inline constexpr int GenreStatistiquesClique = 1;
inline constexpr int NombreGenresStatistiques = 5; // kinds 0..4 have a map
inline constexpr int NombreGenresTotaux = 4;       // kinds 0..3 have totals

// ---- Figures ----

// A running mean and standard deviation.
struct TypeCumulStatistique {
    double Somme = 0.0;
    double SommeCarres = 0.0;
    std::uint32_t Nombre = 0;

    void Ajouter(double x) {
        Somme += x;
        SommeCarres += x * x;
        ++Nombre;
    }
    // 0 when nothing was added.
    double Moyenne() const;
    double EcartType() const;
};

// Adds a gap of `longueur` places: short up to half an hour, medium up to an hour, long beyond.
void AjouterTrou(TypeStatistiquesRessource& stats, std::uint32_t longueur, std::uint32_t placesParHeure);
// PlacesTrousHeures + PlacesTrousReste.
std::uint32_t PlacesTrous(const TypeStatistiquesRessource& stats);
// Gap hours per week; 0 without weeks.
double MoyenneHeuresTrous(const TypeStatistiquesRessource& stats, std::uint32_t placesParHeure);
// A figure per week with one decimal ("" without weeks): "3", "2,5".
void FormaterMoyenneHebdomadaire(const TypeStatistiquesRessource& stats, std::int64_t valeur, QString& texte);
// "-" when equal; otherwise the sign and the weekly difference ("+1,5"), the sign alone without weeks.
void FormaterEcartHebdomadaire(const TypeStatistiquesRessource& stats, std::int64_t valeur,
                               std::int64_t reference, QString& texte);

// The 17 sums of one kind, in this order.
enum TypeIndiceTotalStatistiques : int {
    TotalSemaines,
    TotalTrous,
    TotalTrousCourts,
    TotalTrousMoyens,
    TotalTrousLongs,
    TotalPlacesTrousHeures,
    TotalPlacesTrousReste,
    TotalTrousPlusDemiHeure,
    TotalCoursIsoles,
    TotalDemiJourneesLibres,
    TotalRessourcesUneDemiJourneeLibre, // free half-days per week (integer division) 1
    TotalRessourcesDeuxDemiJourneesLibres,
    TotalRessourcesTroisDemiJourneesLibres,
    TotalRessourcesQuatreDemiJourneesLibresOuPlus,
    TotalRessources,
    TotalCarresEcartSemainesAB,
    TotalTrousExcedentaires,
    NombreTotauxStatistiques
};
using TypeTotauxStatistiques = std::array<std::uint64_t, NombreTotauxStatistiques>;
using TypeTotauxParGenre = std::array<TypeTotauxStatistiques, NombreGenresTotaux>;

// The cache: the figures per kind and resource and the totals per kind, kept in step. Copies share
// their maps until one of them changes (the optimiser keeps several states).
class TAssociationRessourceStats {
public:
    // Replaces the resource's figures; the totals lose the old ones and gain the new.
    void Stocker(int genre, std::uint32_t ressource, const TypeStatistiquesRessource& stats);
    // False when the resource had none.
    bool Retirer(int genre, std::uint32_t ressource);
    bool Lire(int genre, std::uint32_t ressource, TypeStatistiquesRessource& stats) const;
    void Vider();

    const WinMappingCardinalStats& Statistiques(int genre) const { return stats_.at(std::size_t(genre)); }
    const TypeTotauxParGenre& Totaux() const { return totaux_; }

private:
    void Cumuler(int genre, const TypeStatistiquesRessource& stats, bool retirer);
    std::array<WinMappingCardinalStats, NombreGenresStatistiques> stats_;
    TypeTotauxParGenre totaux_{};
};

// ---- Preferences ----

// The settings of one kind.
struct TypePreferencesStatistiques {
    std::int32_t PoidsDemiJournees = 0;
    std::int32_t PoidsTrous = 0;
    std::int32_t PoidsCoursIsoles = 0;
    std::int32_t PoidsSemainesAB = 0;
    std::int32_t PerteQualiteToleree = 0; // percent
    bool IgnorerEquite = false;
    bool UnJourLibreAuMax = false;
    bool MinimiserDemiJourneesLibres = false;
    friend bool operator==(const TypePreferencesStatistiques&, const TypePreferencesStatistiques&) = default;
};
// One record per kind 0..4; the class-part record always follows the class record.
using TypeBlocPreferencesStatistiques = std::array<TypePreferencesStatistiques, NombreGenresStatistiques>;

// The optimisation preferences of a teacher or a class (tolerated gap hours per week and the preferred
// shape of its days), as the statistics read them.
struct TypePreferencesOptimisationRessource {
    std::uint8_t Preference = 0; // 0 none, 1 end early, 2 start late, 3 balance the days, 4 group the days
    std::uint32_t NbTrous = 2;
};
// Read through the module that keeps them; until it registers, every resource has the defaults.
using TLecturePreferencesOptimisation =
    std::function<TypePreferencesOptimisationRessource(TypeGenreRessource, std::uint32_t)>;
void DefinirLecturePreferencesOptimisation(TLecturePreferencesOptimisation lecture);
TypePreferencesOptimisationRessource LirePreferencesOptimisation(TypeGenreRessource genre,
                                                                 std::uint32_t ressource);

// Set whenever cached figures or preferences change; cleared by Recalculer and at start. The lists
// that show statistics redraw when they see it set.
bool& StatistiquesPerimees();

// ---- Engines ----

class TBaseMoteurStats {
public:
    virtual ~TBaseMoteurStats() = default;
};

class TMoteurStatistiques : public TBaseMoteurStats {
public:
    TMoteurStatistiques() = default;
    TMoteurStatistiques(const TMoteurStatistiques&) = delete;
    TMoteurStatistiques& operator=(const TMoteurStatistiques&) = delete;

    // The figures of one resource over `domaine` (the weeks asked) from its occupation.
    virtual void CalculerStatistiques(const TDomaine& domaine, const TOccupationRessource& occupation,
                                      TypeStatistiquesRessource& stats);
    // The score of a resource of kind `genre` (lower is better).
    virtual double Evaluer(int genre, std::uint32_t ressource, const TypeStatistiquesRessource& stats);
    // Every teacher, every class and its parts computed again; the totals of kinds 0..3.
    virtual TypeTotauxParGenre Recalculer();
    virtual QString NomMoteur() const;

    // The cached figures, or computed and cached; zero for a resource that does not exist or is its
    // kind's placeholder.
    void StatistiquesRessource(int genre, std::uint32_t ressource, TypeStatistiquesRessource& stats);
    // The figures of one resource computed now from the timetable, the cache left as it is (the
    // incremental evaluation measures a move without touching the state it compares with).
    void CalculerStatistiquesRessource(int genre, std::uint32_t ressource, TypeStatistiquesRessource& stats) {
        CalculerRessource(genre, ressource, stats);
    }
    // StatistiquesRessource then Evaluer, rounded half to even.
    std::int64_t EvaluerRessource(int genre, std::uint32_t ressource);

    void Invalider();
    // A class part stands for its class; a class takes its parts along.
    void InvaliderRessource(int genre, std::uint32_t ressource);

    void AffecterPreferences(const TypeBlocPreferencesStatistiques& bloc);
    // The settings, with MinimiserDemiJourneesLibres of teachers and classes from the base's preference
    // to spread the courses.
    void LirePreferences(TypeBlocPreferencesStatistiques& bloc) const;
    void AnnulerPertesQualite();
    std::int32_t PerteQualiteToleree(int genre) const;
    bool IgnorerEquite(int genre) const;
    // The engine's own settings as stored (not adjusted as LirePreferences does).
    const TypeBlocPreferencesStatistiques& Preferences() const { return preferences_; }

    // The cache itself: the optimiser copies it and puts back the state it accepted.
    const TAssociationRessourceStats& Statistiques() const { return cache_; }
    void AffecterStatistiques(const TAssociationRessourceStats& stats);

protected:
    // Computes one resource: its weeks, its occupation and CalculerStatistiques.
    void CalculerRessource(int genre, std::uint32_t ressource, TypeStatistiquesRessource& stats);
    // The resource exists in its kind's table and is not the kind's placeholder.
    static bool RessourceMesurable(int genre, std::uint32_t ressource);
    // The score from its parts: gap term, A/B term, half-day term (the free-day term is added after).
    static double Ponderer(const TypePreferencesStatistiques& w, double trous, double ecartAB, double isoles,
                           double demiJournees);
    double TermeJoursLibres(int genre, const TypeStatistiquesRessource& stats) const;
    const TypePreferencesStatistiques& PreferencesDeGenre(int genre) const;

    TAssociationRessourceStats cache_;
    TypeBlocPreferencesStatistiques preferences_{};
};

// The engine made at start: gaps beyond each resource's tolerance weigh five times as much, and the
// day span is measured.
class TMoteurTest : public TMoteurStatistiques {
public:
    void CalculerStatistiques(const TDomaine& domaine, const TOccupationRessource& occupation,
                              TypeStatistiquesRessource& stats) override;
    double Evaluer(int genre, std::uint32_t ressource, const TypeStatistiquesRessource& stats) override;
    TypeTotauxParGenre Recalculer() override;
    QString NomMoteur() const override;

    // Tolerated gap hours per week, kinds 0..3 (filled by Recalculer).
    std::array<MappingCardinalDouble, NombreGenresTotaux> TrousToleres;
};

// A test engine that scores the start and end of the days against each resource's preferred shape.
// S and E are two base values of the test tools (weights of the isolated courses and of the start and
// end terms); they are given to the engine by whoever installs it.
class TMoteurGECTest : public TMoteurStatistiques {
public:
    TMoteurGECTest(std::int32_t s = 0, std::int32_t e = 0) : S(s), E(e) {}
    void CalculerStatistiques(const TDomaine& domaine, const TOccupationRessource& occupation,
                              TypeStatistiquesRessource& stats) override;
    double Evaluer(int genre, std::uint32_t ressource, const TypeStatistiquesRessource& stats) override;
    TypeTotauxParGenre Recalculer() override;
    QString NomMoteur() const override;

    std::int32_t S = 0, E = 0;
    std::array<MappingCardinalDouble, NombreGenresTotaux> TrousToleres;
    std::array<MappingCardinalInteger, NombreGenresTotaux> CodesPreference;
};

// The global engine (nullptr before the start-up made it).
TMoteurStatistiques* MoteurStatistiques();
// Replaces it; the previous engine is returned to the caller.
std::unique_ptr<TMoteurStatistiques> AffecterMoteurStatistiques(std::unique_ptr<TMoteurStatistiques> moteur);

// Start-up: a fresh TMoteurTest with an empty cache, no free-day cap, the flag cleared, the clique store
// emptied, and the resource tables' deletions forgetting their resource's figures.
void InstallerMoteurStatistiques();
