// The questions the day-to-day, replacement and absence screens, the prints and the bank-holiday code
// ask about the week-level changes of courses, and the bulk removal of those changes, on the current
// base slot: which substitutes a course has on some weeks and of which kind, who replaces whom, whether
// a course still takes place with changes or moves to a study hall, which weeks between two dates are
// changed, and the return of some weeks to the annual timetable.
//
// Reads go through the per-week timetable of the slot (EmploiDuTempsParSemaine.h) and the substitute
// and cancellation tables; writes only through the per-week timetable and the timetable orders.
#pragma once
#include "core/Domaine.h"
#include "core/Resultat.h"
#include "model/semaines/SemainesPlaces.h"

#include <QtCore/QString>
#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <vector>

enum class TypeGenreRessource : std::uint8_t;

// Filters of ListerSubstituts.
inline constexpr std::uint8_t FiltreSubstitutsSansCode1 = 0x01;
inline constexpr std::uint8_t FiltreSubstitutsSansPermanences = 0x02;

// A cancellation undone on some weeks together with what its absence implies (EnregistrerOutilSubstitut
// fills it with the per-week timetable's own undoing). Unset: the cancellation only loses those weeks.
using TAnnulerAnnulation = std::function<IResultat(int NumeroBase, std::uint32_t Annulation, const TDomaine& Semaines)>;
TAnnulerAnnulation& AnnulerAnnulationAvecAbsences();

class TOutilSubstitut {
public:
    TOutilSubstitut() = delete;

    // The substitutes of Cours whose relation weeks meet Semaines, ascending, less those the filter
    // leaves out.
    static std::vector<std::uint32_t> ListerSubstituts(std::uint32_t Cours, const TDomaine& Semaines,
                                                       std::uint8_t Filtre);
    static bool SansSubstitut(std::uint32_t Cours, const TDomaine& Semaines, std::uint8_t Filtre);
    static std::uint32_t DureeSubstituts(std::uint32_t Cours, const TDomaine& Semaines, std::uint8_t Filtre);
    // A replacement (status 2) whose substitution code on Semaines is in Codes (bit c: code c).
    static bool EstSubstitutDeCodes(std::uint32_t Cours, const TDomaine& Semaines, std::uint16_t Codes);
    static bool EstSubstitutDeCode1(std::uint32_t Cours, const TDomaine& Semaines);

    // Liste := the teachers replacing in Cours on Semaines (every new teacher when Tous); true when some.
    static bool ListerRemplacants(std::set<std::uint32_t>& Liste, std::uint32_t Cours, bool Tous,
                                  const TDomaine& Semaines);
    static bool ARemplacants(std::uint32_t Cours, const TDomaine& Semaines, bool Tous);
    // The teachers' labels (format 3) separated by ", ".
    static QString TexteRemplacants(const std::set<std::uint32_t>& Liste);
    // The replacing teachers, after "kept with a change" and "study hall" when they hold.
    static QString TexteSubstitution(std::uint32_t Cours, const TDomaine& Semaines);

    // Place -1: any place. Over the substitutes without code 1 covering Place: one is a study hall (with
    // Tous, all are).
    static bool EstEnPermanence(std::uint32_t Cours, const TDomaine& Semaines, std::int32_t Place, bool Tous);
    static bool EstEnPermanenceCourant(const TDomaine& Semaines, bool Tous, std::int32_t Place);
    // Same classes and parts, teachers within the normal course's, not every resource equal.
    static bool EstMaintenu(std::uint32_t Cours, const TDomaine& Semaines, std::int32_t Place, bool Tous);
    // Same subject, classes within, teachers within, not every resource equal.
    static bool EstSubstitutRestreint(std::uint32_t Cours, const TDomaine& Semaines, std::int32_t Place, bool Tous);
    // One of the course's substitutes on Semaines has no resource at all.
    static bool SubstitutSansRessource(std::uint32_t Cours, const TDomaine& Semaines);
    // Ressources := by kind (index TypeGenreRessource), ascending, the resources that the substitutes
    // without code 1 (or only Substitut; -1 all) bring and the course does not have, on their relation
    // weeks within Semaines. True when some kind is not empty.
    static bool RessourcesAjouteesParSubstituts(std::array<std::vector<std::uint32_t>, 5>& Ressources,
                                                std::uint32_t Cours, std::int64_t Substitut,
                                                const TDomaine& Semaines);
    // The course takes place on that week (placed there, neither cancelled nor replaced), holds the
    // resource of that kind on that week, and Place lies within its places.
    static bool RessourceDansCoursSemaine(std::uint32_t Cours, std::uint8_t Genre, std::uint8_t Semaine,
                                          std::uint32_t Place, std::uint32_t Ressource);

    // The weeks of the course's DomaineCours whose day (the date of its place in that week) lies in
    // [DateDebut, DateFin].
    static TDomaine SemainesEntreDates(std::uint32_t Cours, double DateDebut, double DateFin);
    static TDomaine SemainesAnnulationEntreDates(std::uint32_t Annulation, double DateDebut, double DateFin);
    static TDomaine SemainesModifieesEntreDates(std::uint32_t Cours, double DateDebut, double DateFin);

    // The substitutes (status 2 to 4) and the manual cancellations between the two dates (record number
    // -> weeks, added to what the maps hold).
    static void ListerModificationsEntreDates(TAssociationCardinalDomaine* Substituts,
                                              TAssociationCardinalDomaine* Annulations, double DateDebut,
                                              double DateFin);
    // Inside one per-week update: each substitute taken out on its weeks, each cancellation that still
    // exists undone on its weeks. The first failure is answered.
    static IResultat SupprimerModifications(TAssociationCardinalDomaine* Substituts,
                                            TAssociationCardinalDomaine* Annulations);
    static IResultat SupprimerModificationsEntreDates(double DateDebut, double DateFin);
    // Every substitute meeting Semaines taken out on Semaines.
    static IResultat LibererSubstitutsSurDomaine(const TDomaine& Semaines);
    // Every cancellation meeting Semaines loses Semaines, in one order.
    static IResultat RetirerAnnulationsSurDomaine(const TDomaine& Semaines);
    // The weeks brought back to the annual timetable, under the compaction lock and one update.
    static IResultat SupprimerModificationsSurDomaine(const TDomaine& Semaines);
    static bool ExisteModificationSurDomaine(const TDomaine& Semaines, bool ToutesModifications);
    // Every week of Semaines is cancelled by an absence (true for no week).
    static bool EstAnnuleParAbsenceSurToutesSemaines(std::uint32_t Cours, const TDomaine& Semaines);
    static bool ExisteFilsModifie(std::uint32_t Pere, const TDomaine& Semaines);

    // Table := for each substitute in which the teacher replaces (CoursRemplacesParProfesseur of the
    // per-week timetable with Genre) between the two dates, the weeks whose day lies between them (added
    // to what the table holds). With AvecAnnulations only the weeks on which the normal course is
    // cancelled by an absence count.
    static void SemainesRemplaceesParProfesseur(std::uint32_t Professeur, std::uint8_t Genre,
                                                TAssociationCardinalDomaine& Table, bool AvecAnnulations,
                                                double DateDebut, double DateFin);
    // A placed course (locked or placed): the missing cancellations due to the absences of each of its
    // teachers are created. The first failure is answered.
    static IResultat ActualiserAbsencesProfesseurs(std::uint32_t Cours);
    // The course on Semaines as seen from an absence of that resource (EtatAbsence* flags).
    static std::uint8_t EtatAbsence(std::uint32_t Cours, TypeGenreRessource Genre, const TDomaine& Semaines,
                                    std::uint32_t Ressource);
};

// Flags of EtatAbsence.
inline constexpr std::uint8_t EtatAbsenceDeLaRessource = 0x01; // cancelled by an absence of the resource
inline constexpr std::uint8_t EtatAbsenceImbriquee = 0x02;     // another absence nested with that one
inline constexpr std::uint8_t EtatAbsenceAutre = 0x04;         // cancelled by another absence
inline constexpr std::uint8_t EtatAbsenceAutreModification = 0x08; // a substitute or a cancellation without absence

// The bank-holiday module's questions about the weekly arrangements under a holiday, answered here.
// Idempotent; start-up.
void EnregistrerOutilSubstitut();
