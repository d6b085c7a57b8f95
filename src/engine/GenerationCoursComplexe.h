// The generation of a complex course's sessions: once its precisions are distributed, the course
// becomes a parent course with one session (child course) per teacher group and time slot, following a
// distribution mode:
//   1 every group at once, each with its teacher, for the whole duration;
//   2 two groups alternating weeks A and B between the teachers;
//   3 the duration cut in consecutive slots, the groups rotating between the teachers;
//   4 modes 2 and 3 together: halves of the duration on weeks A and B.
// Also the analysis of an existing parent's sessions (do they cover its resources?) that the course
// constraints read.
//
// Not done here yet: the week-by-week alignment of later sessions with the first one (the per-week
// timetable's).
//
// Runs on the current base slot, main thread only.
#pragma once
#include "model/cours/PrecisionsCoursComplexe.h"
#include "model/cours/WinCours.h"

#include <QtCore/QString>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <vector>

// A distribution refused by its mode (the message is the translated text).
class ERepartitionCoursComplexe : public std::runtime_error {
public:
    explicit ERepartitionCoursComplexe(const QString& Message)
        : std::runtime_error(Message.toStdString()), message_(Message) {}
    const QString& Message() const { return message_; }

private:
    QString message_;
};

// A group name that cannot be made unique.
class ENommageRessource : public std::runtime_error {
public:
    explicit ENommageRessource(const QString& Message)
        : std::runtime_error(Message.toStdString()), message_(Message) {}
    const QString& Message() const { return message_; }

private:
    QString message_;
};

// The classes, class parts and groups of a course (each once, ascending).
struct TRessourcesGroupeCours {
    std::vector<std::uint32_t> Classes, Parties, Groupes;
};
TRessourcesGroupeCours RessourcesGroupeDeCours(std::uint32_t Cours);

// The name of a group for those classes and parts: one class alone gives its name, one part alone its
// name (prefixed by its class's when it does not start with it), anything else the base's group-name
// pattern; upper case, "_" when empty.
void NomGroupePourRessources(const TRessourcesGroupeCours& Ressources, const QString& NomMatiere,
                             QString& Nom);

// Whether the course's students need a group: never for a parent; otherwise, once the classes and parts
// that are components of its groups are set aside, when parts remain or when its groups (those with
// components) and the remaining classes are more than one.
bool CoursNecessiteGroupe(std::uint32_t Cours, const TDomaine& Domaine);

// One session to create.
struct TypeSeanceCoursComplexe {
    std::uint32_t Groupe = 0;             // the precision group whose students attend
    std::vector<std::uint32_t> Relations; // the teaching group's teacher relation, then its attached ones
    TypePeriodeCours Periode = TypePeriodeCours::SemaineAB;
    std::uint32_t Debut = 0; // places from the parent's start
    std::uint32_t Duree = 0;
    std::uint32_t Matiere = 0;
};

// The real distribution mode written on the parent for a mode (0..4): 5, 1, 3, 2, 4.
std::uint8_t ModeRepartitionReelDeMode(std::uint8_t Mode);

class TGenerateurSeancesCoursComplexe {
public:
    // The sessions of the mode; false for mode 0 or an unknown mode. Raises ERepartitionCoursComplexe
    // when the course does not suit the mode (nothing changed then).
    bool Preparer(TPrecisionsCoursComplexe& Precisions, std::uint8_t Mode);
    // Creates the partitions and parts asked for, then makes the course a parent of the prepared
    // sessions; true when the course ends placed as before. False, nothing changed, when a precision
    // names a part that is neither in the base nor to create.
    bool Generer();

    // 0 when some resource of the parent is not covered by its sessions; else 1, plus 4 when every
    // session has the parent's site, plus 2 when every session has its subject.
    static std::uint8_t AnalyserSeances(std::uint32_t CoursPere);
    // The group whose components are exactly the course's classes and parts (preferring names that
    // begin with Nom), else a new group of those components named from Nom (or from the resources and the
    // subject) when the course has parts or several classes; 0 when none is found or needed. A name that
    // cannot be made unique raises ENommageRessource.
    static std::uint32_t ChercherOuCreerGroupe(std::uint32_t Cours, const QString& Nom,
                                               std::uint32_t Matiere);

    TPrecisionsCoursComplexe* Precisions = nullptr;
    std::uint8_t Mode = 0;
    std::vector<TypeSeanceCoursComplexe> Seances;

private:
    // The partitions and class parts the distribution asks for (their names made unique).
    void CreerPartiesDemandees();
    // The resources of session i, by kind, added after its creation; false when one cannot be named.
    bool RessourcesDeSeance(const TypeSeanceCoursComplexe& Seance,
                            std::vector<std::pair<TypeGenreRessource, std::uint32_t>>& Ressources) const;

    // (precision group, generated part) -> the class part created for it.
    std::map<std::pair<int, int>, std::uint32_t> partiesCreees_;
};

// Distribution then (when asked) generation: the distributor's result, or 3 when the preparation or the
// generation fails. A course left simple afterwards has its real distribution mode set to 0.
std::uint8_t RepartirCoursComplexe(TPrecisionsCoursComplexe& Precisions, std::uint8_t Mode, bool Generer,
                                   bool Option);

// Start-up: the conversion of older precisions generates through RepartirCoursComplexe, the precisions
// of a course made by merging courses are distributed by the distributor (RepartitionCoursComplexe), and
// the course constraints read the analysis of a parent's sessions.
void EnregistrerGenerationCoursComplexe();
