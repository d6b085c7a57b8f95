// Compaction of courses: changing a course on part of its weeks splits it into copies that share its
// IdentifiantCours; once two such copies are alike again on everything but their weeks, and their
// weeks do not overlap, they are merged back into one course (the second one deleted).
//
// Compaction never runs while the compaction lock of the base slot is held (VerrouCompactage.h); the
// order that gives the lock back (TOrdreVerrouCompactage, OrdresSuppressionCours.h) runs it. Every
// routine here works on the current base slot; the COURS and RELATIONCOURSRESSOURCE cursors are kept.
#pragma once
#include "core/Domaine.h"
#include "model/cours/VerrouCompactage.h"

#include <cstdint>
#include <vector>

// The counter of the slot changed by Delta (never below 0); answers the new value.
int ModifierCompteurVerrouillage(int Delta, int NumeroBase);
// The counter of the slot is above 0.
bool CompactageVerrouille(int NumeroBase);

// Bits of the comparison of CoursIdentiques.
enum : std::uint32_t {
    IdentiqueParente = 0x1,
    IdentiqueCoursFilsVolatiles = 0x2,
    IdentiqueMatiere = 0x4,
    IdentiqueSite = 0x8,
    IdentiquePonderation = 0x10,
    IdentiqueAlternanceAutomatique = 0x20,
    IdentiqueModalite = 0x40,
    IdentiqueCoEnseignement = 0x80,
    IdentiqueModaliteDElection = 0x100,
    IdentiqueAvecInterClasse = 0x200,
    IdentiqueInfosCours = 0x400,
    IdentiqueLibelleCours = 0x800,
    IdentiqueEtat = 0x1000,
    IdentiquePlace = 0x2000,
    IdentiqueDuree = 0x4000,
    IdentiquePeriode = 0x8000,
    IdentiqueChoixSemaine = 0x10000,
    IdentiqueDomainesCoursDisjoints = 0x20000,
    IdentiqueDomainesPotentielsDisjoints = 0x40000,
    IdentiqueModeRepartition = 0x80000,
    IdentiqueRessources = 0x100000,
    IdentiqueTypeImpression = 0x200000,
};
// Every bit but ModeRepartition: the comparison of compaction.
inline constexpr std::uint32_t MasqueCompactageCours = 0x37FFFF;

// Both courses exist and every condition whose bit is set holds.
bool CoursIdentiques(std::uint32_t A, std::uint32_t B, std::uint32_t Masque);
// The teacher relations of A and B (same teacher at the same occurrence rank) have the same
// alternation, weighting, subject and group name; AvecDetails tells whether a teacher relation of
// either course carries one of those details.
bool RelationsProfesseursIdentiques(std::uint32_t A, std::uint32_t B, bool& AvecDetails);
// The two courses have the same resources of every kind (occurrences counted) on their potential
// weeks within Domaine.
bool MemesRessourcesCours(std::uint32_t A, std::uint32_t B, const TDomaine& Domaine);

// The courses to merge with Cours, in ascending record order (empty: nothing to merge).
std::vector<std::uint32_t> TrouverCoursAFusionner(std::uint32_t Cours);
// Merges B into A (relations, weeks, state; for a parent, each child with its counterpart), then
// deletes B through the timetable object of the current slot.
void FusionnerCours(std::uint32_t A, std::uint32_t B);
// Merges every course that can be merged with Cours, one after the other; nothing unless NumeroBase is
// the current slot and the course exists.
void CompacterCoursIdentiques(std::uint32_t Cours, int NumeroBase);

// The course orders that split courses have them merged back by this compaction
// (CompacterCoursModifies); a failure there leaves the courses split.
void EnregistrerCompactageCoursModifies();
