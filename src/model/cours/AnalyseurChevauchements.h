// The overlap analyser: for one course and one candidate location (place, duration, periodicity,
// weeks), which other courses it would run into, and why (a 16-bit mask of reasons). Courses that
// share a resource with the analysed course, directly or through tied resources (a group and its
// classes and parts, a class and its parts, related parts, a room and its room groups), and that stand
// on the same places in a common week are in conflict. A room that takes several courses at once (its
// number of occurrences above 1) is not a conflict by itself: its occupation is counted place by place
// and week by week, and a conflict is reported only where it would be over its number of occurrences,
// with the courses that would have to leave.
//
// The analysis reads copies of the records: the cursors of COURS, RELATIONCOURSRESSOURCE and the
// resource tables are as the caller left them. It visits only the courses of the resources the analysed
// course holds (and of the resources tied to them), and stops at the first reason in the stop mask.
#pragma once
#include "core/Domaine.h"
#include "model/cours/SubstitutionRessource.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinPerio.h"
#include "model/ecole/WinRessource.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

// Reason bits of an analysis (0x200 and 0x400 belong to the callers and are never set here).
enum : std::uint16_t {
    RaisonCoursImpose = 0x001,         // a course in conflict is imposed
    RaisonSemainesCloturees = 0x002,   // a course in conflict lies on weeks its calendar closes
    RaisonSaturationSalles = 0x004,    // a room with several occurrences stays over them
    RaisonConflit = 0x008,             // at least one course in conflict
    RaisonCoursFilsReference = 0x010,  // a course in conflict is a child of the reference course
    RaisonCoursSpecial = 0x020,        // a course in conflict has a special status (2, 3, 4)
    RaisonCoursOrdinairePlace = 0x040, // a course in conflict is ordinary and placed
    RaisonCoursFilsLie = 0x080,        // a child in conflict whose A/B parent ties other weeks to it
    RaisonHorsGrille = 0x100,          // the location leaves the grid or spans two days
};

// What other areas tell the analyser. Unset: no course is cancelled or replaced on any week, and no
// course is the substitute of another.
struct TServicesAnalyseurSuperposition {
    // The weeks on which an ordinary course is cancelled or replaced by a substitute course.
    std::function<TDomaine(std::uint32_t Cours)> DomaineModifieDeCours;
    // Substitut is one of the substitute courses of Cours.
    std::function<bool(std::uint32_t Cours, std::uint32_t Substitut)> ExisteRelationCoursSubstitut;
};
TServicesAnalyseurSuperposition& ServicesAnalyseurSuperposition();

// A course met by the search of the courses that share a resource: the resource through which it was
// found, its relation with it, and the weeks on which both courses hold it (within the weeks searched).
struct TCoursCousin {
    std::uint32_t Cours;
    TypeGenreRessource Genre;
    std::uint32_t Ressource;
    std::uint32_t Relation;
    TDomaine Semaines;
};
// The courses sharing a resource with Cours on Semaines, the course itself and its family included,
// as the substitution would make every course's resources (none: as they stand). A resource of the
// course counts on its relation's weeks and, when the relation meets the course's weeks at all, on
// SemainesNouvelles (weeks the course is about to take). Each tied resource is walked once, in kind then
// record order; a course is met once per tied resource it holds. Stops when the treatment answers true.
bool ParcourirCoursCousins(const TSubstitutionRessources* Substitution, std::uint32_t Cours,
                           const TDomaine& Semaines, const TDomaine& SemainesNouvelles,
                           const std::function<bool(const TCoursCousin&)>& Traitement);

// The reason bits 1, 2, 8 and 0x80 of a course (its record and number) for the conflict weeks Semaines.
std::uint8_t RaisonsCoursEnConflit(const TArticleCours& Article, std::uint32_t Numero, const TDomaine& Semaines);

// The occupation of a room by one family of courses over the analysed location: one per-week count
// vector per place of the location, and the union of the courses' reasons.
class TInfoOccurrences {
public:
    explicit TInfoOccurrences(const TPlaceEtDuree& Emplacement);

    std::uint16_t Raisons = 0;
    const TPlaceEtDuree& Emplacement() const { return emplacement_; }
    const TListeVecteursSemaineInteger& Vecteurs() const { return vecteurs_; }
    TListeVecteursSemaineInteger& Vecteurs() { return vecteurs_; }

    // Raisons += the course's reasons on Domaine; on each place of the course's run (from Place, its
    // Duree) inside the location, +1 on each week of Domaine.
    void AjouterCours(const TArticleCours& Article, std::uint32_t Numero, std::uint32_t Place,
                      const TDomaine& Domaine);
    void Ajouter(const TInfoOccurrences& Autre);
    void Vider();
    // Weeks 1..52 in which some vector is above Capacite.
    void SemainesSaturees(std::int32_t Capacite, TDomaine& Semaines) const;
    // Weeks 1..52 in which some vector is above the vector of the same place in Reste.
    void SemainesAuDela(const TInfoOccurrences& Reste, TDomaine& Semaines) const;

private:
    TPlaceEtDuree emplacement_;
    TListeVecteursSemaineInteger vecteurs_;
};

// The occupations of one room with several occurrences, by occupying family (the CoursPere of the
// occupying course).
struct TInfoGroupe {
    std::int32_t NombreDOccurences = 0;
    std::map<std::uint32_t, std::unique_ptr<TInfoOccurrences>> Occupations;
};

class TAnalyseurSuperposition {
public:
    // Bit 0 of Options: a child course is analysed as its whole parent course. The other bits belong to
    // the search of the courses sharing a resource (kept in OptionsAnalyse; that search reads none yet).
    explicit TAnalyseurSuperposition(std::uint8_t Options);

    // Set by the caller and kept across analyses.
    const TSubstitutionRessources* Substitution = nullptr; // not owned
    std::uint32_t CoursReference = 0; // its children count as part of the analysed family (0x10)
    std::uint32_t CoursIgnore = 0;    // never reported

    // Full analysis; the reason bits. The results stay readable until the next analysis.
    std::uint16_t Analyser(std::uint32_t Cours, const TPlaceEtDuree& Emplacement, std::uint16_t Masque);
    bool EstEnConflit(std::uint32_t Cours, const TPlaceEtDuree& Emplacement, std::uint16_t Masque) {
        return (Analyser(Cours, Emplacement, Masque) & Masque) != 0;
    }
    // The courses in conflict, ascending.
    void ListerCoursEnConflit(std::vector<std::uint32_t>& Liste) const;
    const std::set<std::uint32_t>& CoursEnConflit() const { return coursEnConflit_; }
    // For a special analysed course: the ordinary courses over it that are cancelled or replaced on
    // some weeks, with those weeks.
    const std::map<std::uint32_t, TDomaine>& SemainesModifiees() const { return semainesModifiees_; }
    const std::map<std::uint32_t, TInfoGroupe>& OccupationsSalles() const { return occupationsSalles_; }
    void Vider();

    // The free occurrences of a room at the course's place and weeks (its DomaineCours ∩ Domaine): the
    // room's number of occurrences, less, for the room and each room group above it that takes several
    // courses at once, the most that the other placed courses take of it at one place and week (the
    // smallest such count; never below 0). For a parent course, over its children: the largest with
    // Maximum, else the smallest.
    std::int32_t PlacesLibresSalle(std::uint32_t Cours, std::uint32_t Salle, bool Maximum,
                                   const TDomaine& Domaine);

    std::uint8_t OptionsAnalyse() const { return options_; }

private:
    std::uint16_t AnalyserCoursPere(std::uint32_t Pere, const TPlaceEtDuree& Emplacement);
    std::uint16_t AnalyserCours(std::uint32_t Cours, const TPlaceEtDuree& Emplacement);
    bool TraiterCandidat(const TCoursCousin& Candidat);
    void EnregistrerConflit(const TArticleCours& Article, std::uint32_t Numero, const TDomaine& Semaines);
    void AjouterOccupationsSalle(std::uint32_t Salle, const TArticleCours& Article, std::uint32_t Numero,
                                 std::uint32_t Place, const TDomaine& Semaines);
    std::uint16_t EvaluerSaturation(std::uint32_t Salle, std::uint16_t Masque, std::vector<std::uint32_t>& L);
    // The room, then the room groups above it, innermost first (kept for the analysis).
    const std::vector<std::uint32_t>& ChaineSalle(std::uint32_t Salle);
    std::int32_t OccurrencesSalle(std::uint32_t Salle);

    std::uint8_t options_;
    std::uint32_t cours_ = 0;
    TPlaceEtDuree emplacement_{};
    TDomaine semainesNouvelles_{};
    std::uint16_t masque_ = 0;
    std::uint32_t pereAnalyse_ = 0;
    std::uint32_t placePere_ = 0;
    TypeStatutCours statutCours_ = TypeStatutCours::EnseignementNormal;
    std::uint16_t resultat_ = 0;
    std::set<std::uint32_t> coursEnConflit_;
    std::map<std::uint32_t, TDomaine> semainesModifiees_;
    std::map<std::uint32_t, TInfoGroupe> occupationsSalles_;
    std::map<std::uint32_t, std::vector<std::uint32_t>> chaines_;
    std::map<std::uint32_t, std::int32_t> occurrences_;
};

// The analyser answers the overlap questions of the week and kinship orders (AnalyseChevauchementCours)
// and of the resource orders (AnalyseConflitsCours): a new analyser of the current base per question,
// the question's options as its stop mask.
void EnregistrerAnalyseChevauchementCours();
