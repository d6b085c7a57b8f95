// The context shared by the constraints of a course constraint set during one evaluation: the course
// under test, the resource being treated, the other course being visited by an indirect constraint, and
// the working tables the constraints fill and read (where the other courses of a resource lie, the
// half-day and half-board information of the course's days, the courses and weeks to leave out).
//
// The table of the other courses' places is a flat store kept for the life of the context: it is
// switched on and emptied for each evaluation and keeps its storage, so an evaluation allocates nothing
// once the first few have run. A context copied with Assigner shares it, as it shares the subject list
// and the half-day arrays; the copy must not outlive the evaluation it was taken from.
//
// Main thread only.
#pragma once
#include "engine/Contraintes.h"
#include "engine/TableauxValeursSemaines.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCoursRessource.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

// A midday window [Debut, Fin) in places of the day.
struct TypeFenetreMidi {
    std::uint32_t Debut = 0;
    std::uint32_t Fin = 0;
    friend bool operator==(const TypeFenetreMidi&, const TypeFenetreMidi&) = default;
};

// The half-day information of one day and week of the course under test.
struct TypeInfoDJ {
    std::uint32_t DebutApresMidi = 0;
    std::uint32_t FinMatinee = 0;
    // Indexed by start place of the day (empty when not computed): the midday window of that start and
    // how the course's span started there is cut around it.
    std::vector<TypeFenetreMidi> FenetresMidi;
    std::vector<TypeDecoupageMidi> DecoupagesMidi;
};

// The half-board information of one day and week: sets of services 0 to 3 (bit k: service k).
struct TypeInfoDP {
    std::uint32_t ServicesAccessibles = 0;
    std::uint32_t ServicesPossibles = 0;
    std::uint32_t ServicesMoinsCharges = 0;
};

// Entries 1..364; the entry of day d (0..6) and week s (1..52) is d x 52 + s (entry 0 unused).
inline constexpr int NombreInfosJoursSemaines = 364;
inline constexpr int IndiceInfoJourSemaine(int Jour, int Semaine) {
    return Jour * 52 + Semaine;
}

// Where the other courses of one resource would collide with the course under test: for each start
// place of the day, the weeks on which the course starting there overlaps the other course.
class TTableAutresCours {
public:
    struct TypeCle {
        std::uint32_t Cours = 0;
        std::uint8_t Genre = 0;
        std::uint32_t Ressource = 0;
        bool operator==(const TypeCle&) const = default;
    };

    // Switches the table on for PlacesParJour week sets per entry, empty.
    void Activer(std::uint32_t PlacesParJour);
    // Off and empty; the storage is kept.
    void Desactiver();
    bool Active() const { return active_; }
    int Nombre() const { return int(cles_.size()); }

    // A new entry of PlacesParJour empty week sets (an entry already there is answered as it is).
    std::uint64_t* Ajouter(const TypeCle& Cle);
    // The week sets of an entry (PlacesParJour words); nullptr when absent.
    const std::uint64_t* Chercher(const TypeCle& Cle) const;

private:
    static std::size_t Hache(const TypeCle& c) {
        return std::size_t((std::uint64_t(c.Cours) << 32 | c.Ressource) * 0x9E3779B97F4A7C15ull >> 20) ^
               c.Genre;
    }
    // The slot of the key in the open-addressed index (an empty slot when absent).
    std::size_t Case(const TypeCle& Cle) const;
    void Agrandir();

    bool active_ = false;
    std::uint32_t largeur_ = 0;
    std::vector<TypeCle> cles_;
    std::vector<std::uint64_t> semaines_; // largeur_ words per entry, in entry order
    // Entry number + 1 per slot, 0 for an empty slot; a power of two, at most half full. Emptied by a
    // fill, so that an evaluation allocates nothing once the table has grown to its needs.
    std::vector<std::uint32_t> index_;
};

class TContexteContraintesCours : public TContexteContraintes {
public:
    explicit TContexteContraintesCours(const TypeDimensionsGrille& Dimensions);
    ~TContexteContraintesCours() override;

    // ---- The table of other courses' places ----
    void CreerTableAutresCours();
    void DetruireTableAutresCours();
    bool AvecTableAutresCours() const { return table_ && table_->Active(); }
    TTableAutresCours* TableAutresCours() const { return AvecTableAutresCours() ? table_.get() : nullptr; }
    // The week sets of the entry PositionnerAutreCours found (PlacesParJour words); nullptr when it found
    // none.
    const std::uint64_t* DomainesAutreCours() const { return domainesAutreCours_; }
    // Stores the entry of (Genre, Ressource, Cours): the places Cours would collide with the course under
    // test; true when it was stored. A parent whose sessions are not shared out yet gives the places of
    // its sessions that hold the resource.
    bool CollecterPlacesCours(std::uint32_t Cours, bool AvecRepartitions, TypeGenreRessource Genre,
                              std::uint32_t Ressource);
    // Positions on the entry of the other course (itself when it is a session of the course under test's
    // parent, else its root) for the relation's resource; true when found.
    bool PositionnerAutreCours(const TArticleCours& Autre, std::uint32_t NumeroAutre,
                               TypeGenreRessource Genre, std::uint32_t Ressource);

    // Place and weeks of another course as this evaluation reads them: raw Place and DomainePotentiel
    // for the sessions of an unplaced parent, absolute place and DomaineCours otherwise.
    std::uint32_t PlaceDeCours(const TArticleCours& Article) const;
    void DomaineDeCours(const TArticleCours& Article, TDomaine& Domaine) const;

    // Outside fixed-place evaluations every place and day is evaluated.
    bool EstPlaceEvaluee(std::uint32_t P) const { return (Modes & ModeContextePlaceFixe) == 0 || P == Place; }
    bool EstJourEvalue(std::uint32_t J) const { return (Modes & ModeContextePlaceFixe) == 0 || J == Jour; }
    bool EstJourDePlaceEvalue(std::uint32_t P) const;

    void ViderInfosDJ();
    void ViderInfosDP();
    TypeInfoDJ& InfoDJ(int Jour, int Semaine) {
        return (*infosDJ_)[std::size_t(IndiceInfoJourSemaine(Jour, Semaine))];
    }
    TypeInfoDP& InfoDP(int Jour, int Semaine) {
        return (*infosDP_)[std::size_t(IndiceInfoJourSemaine(Jour, Semaine))];
    }

    // The subjects met while counting occurrences (kept sorted, each once).
    std::vector<std::uint32_t>& Matieres() { return *matieres_; }
    void AjouterMatiere(std::uint32_t Matiere);

    void Assigner(const TContexteContraintes& Source) override;
    // False when the course under test is a parent and the analysis of Cours's sessions says they are not
    // to be considered.
    bool EstCoursAConsiderer(std::uint32_t Cours) const override;

    std::uint8_t Parente = 0;
    std::uint32_t CoursPere = 0;
    std::uint8_t Periode = 0;
    std::uint32_t Jour = 0;
    TDomaine DomainePlace{};
    std::uint32_t Site = 0;
    // While incompatible sites are sought: the site the course is judged on, on every week, instead of
    // its own and its rooms' (0: its own).
    std::uint32_t SiteEssaye = 0;
    bool SurDomainePotentiel = false;
    std::uint32_t NbOccurrences = 0;
    // Courses to leave out (sorted) on DomaineExclusion; nullptr when none. Not owned.
    const std::vector<std::uint32_t>* CoursExclus = nullptr;
    TDomaine DomaineExclusion{};
    // Room -> number of occurrences, when the caller counts rooms itself; empty: none.
    std::unordered_map<std::uint32_t, std::uint32_t> Salles;
    bool AvecSalles = false;
    // The replacement under test adds an occurrence of the resource being treated.
    bool RemplacementAjouteOccurrence = false;
    // The developer's over-diagnostics switch, as the indirect constraints set it around their calls.
    bool SurDiagnostics = false;

    // The other course an indirect constraint is visiting, and the relation through which it is met.
    std::uint32_t AutreCours = 0;
    TArticleCours ArticleAutreCours{};
    std::uint32_t RelationAutreCours = 0;
    TArticleRelationCoursRessource ArticleRelationAutreCours{};

private:
    std::shared_ptr<TTableAutresCours> table_;
    const std::uint64_t* domainesAutreCours_ = nullptr;
    std::vector<std::uint32_t> seances_;
    std::shared_ptr<std::vector<std::uint32_t>> matieres_;
    std::shared_ptr<std::vector<TypeInfoDJ>> infosDJ_;
    std::shared_ptr<std::vector<TypeInfoDP>> infosDP_;
};

// The sessions of a parent course in the parent/child relation's order, into a list the caller keeps
// (nothing allocated once it has grown).
void ListerSeancesCours(std::uint32_t Pere, std::vector<std::uint32_t>& Seances);

// The bits the analysis of a complex course's sessions answers (bit 0: the sessions are to be
// considered). Left empty until the complex-course generator registers it: every course is considered.
using TAnalyseSeancesCoursComplexe = std::function<std::uint32_t(std::uint32_t Cours)>;
TAnalyseSeancesCoursComplexe& AnalyseSeancesCoursComplexe();
