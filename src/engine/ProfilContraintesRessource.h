// What the relaxation dialogs show of a base: for one resource, the settings of its constraints that a
// relaxation can loosen (its profile), and for the whole base which relaxable constraints are in use at all
// (the mask). Read from the current base's tables; main thread only.
#pragma once
#include "model/ecole/WinRessource.h"

#include <array>
#include <cstdint>

// Every field 0 when not set.
struct TypeProfilContraintesRessource {
    std::uint32_t Genre = 0; // TypeGenreRessource in the low byte
    std::uint32_t Numero = 0;
    std::uint32_t NombreDOccurences = 0;
    std::uint32_t TravailEnDemiJournee = 0;
    std::uint32_t MaxHeuresParJour = 0;
    std::uint32_t MaxHeuresMatin = 0;
    std::uint32_t MaxHeuresApresMidi = 0;
    std::uint32_t MaxMatinsTravailles = 0;     // 8: no limit
    std::uint32_t MaxApresMidisTravailles = 0; // 8: no limit
    std::uint32_t JoursLibresGarantis = 0;
    std::uint32_t DemiJoursLibresGarantis = 0;
    std::uint32_t JoursEcourtesAuPlusTotGarantis = 0;
    std::uint32_t NombreHeuresEcourteesAuPlusTot = 0;
    std::uint32_t JoursEcourtesAuPlusTardGarantis = 0;
    std::uint32_t NombreHeuresEcourteesAuPlusTard = 0;
};

// Bytes 0 and 1: a 16-bit set (little-endian), byte 2: the subject-couple kinds in use.
using TypeMasqueContraintesAssouplissables = std::array<std::uint8_t, 3>;

enum : std::uint16_t {
    MasqueProfMaxHeuresJour = 0x0001,
    MasqueProfMaxHeuresDemiJournee = 0x0002,
    MasqueProfJoursLibres = 0x0004,
    MasqueProfDemiJoursLibres = 0x0008,
    MasqueProfDemiJourneesTravaillees = 0x0010,
    MasqueProfJoursEcourtes = 0x0020,
    MasqueClasseMaxHeuresJour = 0x0040,
    MasqueClasseMaxHeuresDemiJournee = 0x0080,
    MasqueClasseDemiJourneesTravaillees = 0x0100,
    MasquePoidsJournee = 0x0200,
    MasquePoidsDemiJournee = 0x0400,
    MasqueClasseJoursEcourtes = 0x0800,
};

// The profile of the current record of the kind's table (a class part carries its class's settings).
void ProfilRessource(TypeGenreRessource Genre, TypeProfilContraintesRessource& Profil);
// The profile of the resource, its table's current record kept; zero-filled when it does not exist.
void ProfilDeRessource(TypeGenreRessource Genre, std::uint32_t Ressource, TypeProfilContraintesRessource& Profil);
// The relaxable constraints in use in the current base. The default teacher, the not-designated teacher,
// the default class and the default subject-couple rules (class 0) do not count.
void MasqueContraintesAssouplissables(TypeMasqueContraintesAssouplissables& Masque);
// The 16-bit set of the first two bytes.
inline std::uint16_t FamillesDuMasque(const TypeMasqueContraintesAssouplissables& Masque) {
    return std::uint16_t(Masque[0] | (Masque[1] << 8));
}
