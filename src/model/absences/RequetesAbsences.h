// The queries on the absences that the absence orders, the course treatments and the displays share:
// continuity of two absences, walks over the absences of a reason or of a resource (and the resources
// tied to it), whether a resource is absent over places or during a course occurrence, and the teachers
// who accompany a class outing.
//
// Places are absolute places (model/absences/PlacesAbsences.h). The walks make each absence current in
// the table while the action runs and give the table its cursor back at the end; an action answers
// true to stop the walk. Main thread only.
#pragma once
#include "core/Domaine.h"
#include "model/absences/WinAbsence.h"

#include <cstdint>
#include <functional>
#include <vector>

class TAssociationCardinalDomaine;
class TNetAbsence;
enum class TypePeriodeCours : std::uint8_t;
enum class TypeGenreRessource : std::uint8_t;

// The absences functionality switch (7, on in every edition): off, every absence test answers false.
bool& GestionAbsences();

// The first and last places of absence `Absence` of the current base; false when it cannot be read.
bool BornesDeAbsence(std::uint32_t Absence, std::int32_t& Premiere, std::int32_t& Derniere);

// R then Q are continuous: same reason, kind and resource, and either Q starts at the place after R's
// end, or R ends on the last place of its day, Q starts on the first place of its day and no open day
// of the week lies between them (public holidays are not bridged over: they are not looked at).
bool SontAbsencesContinues(const TArticleAbsence& R, const TArticleAbsence& Q, int NumeroBase = -1);

using TActionAbsence = std::function<bool(std::uint32_t Absence)>;

// Each absence current in turn, in the order of an index (0 creation order), until the action answers
// true; true when it did.
bool ParcourirAbsences(TNetAbsence& Table, int Index, const TActionAbsence& Action);
bool ParcourirAbsencesDeMotif(TNetAbsence& Table, std::uint32_t Motif, const TActionAbsence& Action);
// The resource and its tied resources (option bit 0: its class; bit 1: its components, not for a class
// part), each with its absences by start (Ordre 1, index 3) or by reason then start (index 2).
bool ParcourirAbsencesDeRessource(TNetAbsence& Table, TypeGenreRessource Genre, std::uint32_t Ressource,
                                  const TActionAbsence& Action, std::uint32_t Options, int Ordre);
// The same from the current record of the kind's table (options 0) / of the reasons' table.
bool ParcourirAbsencesDeRessourceCourante(TNetAbsence& Table, TypeGenreRessource Genre,
                                          const TActionAbsence& Action, int Ordre);
bool ParcourirAbsencesDuMotifCourant(TNetAbsence& Table, const TActionAbsence& Action);
// A teacher's absences by start, one week piece at a time: while the action runs, the current-record
// buffer holds the piece (the stored absence is not changed).
bool ParcourirAbsencesProfesseurParSemaine(TNetAbsence& Table, std::uint32_t Professeur,
                                           const TActionAbsence& Action);
bool ParcourirAbsencesProfesseurCourantParSemaine(TNetAbsence& Table, const TActionAbsence& Action);
std::vector<std::uint32_t> ListerAbsencesDeMotif(TNetAbsence& Table, std::uint32_t Motif);
// The absences of the resource alone, by reason then start (index 2).
std::vector<std::uint32_t> ListerAbsencesDeRessourceParMotif(TNetAbsence& Table, TypeGenreRessource Genre,
                                                             std::uint32_t Ressource);

// An absence of the resource covers [X, Y]; failing that, for a class part with AvecClasse, one of its
// class.
bool RessourceAbsenteSurPlage(TNetAbsence& Table, TypeGenreRessource Genre, std::uint32_t Ressource,
                              std::uint32_t X, bool AvecClasse, std::uint32_t Y);
// The same with overlapping instead of covering.
bool RessourceAbsenteEnPartieSurPlage(TNetAbsence& Table, TypeGenreRessource Genre, std::uint32_t Ressource,
                                      std::uint32_t X, bool AvecClasse, std::uint32_t Y);
// Over the course's places in that week (its class tried for a class part), wholly or in part.
bool RessourceAbsentePendantCours(TNetAbsence& Table, TypeGenreRessource Genre, std::uint32_t Ressource,
                                  std::uint32_t Cours, std::int32_t Semaine);

// A course occurrence: its open-days grid place, duration in places, periodicity and weeks.
struct TOccurrenceCoursAbsence {
    std::uint32_t Place = 0;
    std::uint32_t Duree = 0;
    TypePeriodeCours Periode{};
    TDomaine Domaine{};
};

// Some absence of the resource meets the occurrence in one of its weeks (weeks of the other A/B kind
// skipped for a course of weeks A or B). With an association, every such absence gets those weeks in
// it; without, the first one answers.
bool AbsencesRessourcePendantOccurrence(TNetAbsence& Table, TypeGenreRessource Genre, std::uint32_t Ressource,
                                        const TOccurrenceCoursAbsence& Occurrence,
                                        TAssociationCardinalDomaine* Association);
// The same for every resource of the course on the occurrence's weeks (a class part also through its
// class); a parent course through its children.
bool AbsencesPendantOccurrence(TNetAbsence& Table, std::uint32_t Cours,
                               const TOccurrenceCoursAbsence& Occurrence,
                               TAssociationCardinalDomaine* Association);
// Cancels the course on the weeks each absence met by the occurrence makes it miss, with that absence
// as cause (in increasing absence number), through the per-week timetable's service.
void AnnulerOccurrencePourAbsences(TNetAbsence& Table, std::uint32_t Cours,
                                   const TOccurrenceCoursAbsence& Occurrence);
// The course has a class or class part on that week and each one is absent over that single place.
bool ClassesDuCoursAbsentes(TNetAbsence& Table, std::uint32_t Cours, std::uint32_t PlaceGrille,
                            std::int32_t Semaine);
bool ClassesDuCoursAbsentesSemaines(TNetAbsence& Table, std::uint32_t Cours, std::uint32_t PlaceGrille,
                                    const TDomaine& Semaines);

// Teacher absence T accompanies class outing C: C of a group, class or class part, T of a teacher
// covering it with the same reason, whose teacher status is Accompagnateur, and (VerifierRelation) T's
// teacher related to C.
bool AccompagneAbsence(TNetAbsence& Table, std::uint32_t T, std::uint32_t C, bool VerifierRelation);
// ... and no other class outing.
bool AccompagneSeulementAbsence(TNetAbsence& Table, std::uint32_t T, std::uint32_t C, bool VerifierRelation);
// The teacher's absence holding C's start accompanies C (cursor kept).
bool ProfesseurAccompagne(TNetAbsence& Table, std::uint32_t Professeur, std::uint32_t C,
                          bool VerifierRelation);
std::vector<std::uint32_t> ListerProfesseursAccompagnateurs(TNetAbsence& Table, std::uint32_t C,
                                                            bool VerifierRelation);
// The teacher absences (by kind then start) accompanying C and no other outing, relation tested, except
// those of the excluded teachers.
std::vector<std::uint32_t> ListerAbsencesAccompagnantes(TNetAbsence& Table, std::uint32_t C,
                                                        const std::vector<std::uint32_t>* Exclus = nullptr);

// (week - 1) x 7 x PlacesParJour + the seven-day week place of that open-days grid place.
std::int64_t PlaceAbsolueCoursSemaine(std::int32_t Semaine, std::uint32_t PlaceGrille, int NumeroBase = -1);
