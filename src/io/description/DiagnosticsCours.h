// The diagnostics of a course in the abstract description: for each place of the week grid, the reasons
// the placement engine gives for not placing the course there, for the course itself and for each of its
// resources, folded from the engine's 62 kinds into the description's 41 with a few qualifiers.
//
// They are computed by the placement engine when a description asks for them (only in slot 0, where the
// engine lives), read, written and compared; a course without a "Diagnostic" element is not compared on
// them. Diagnostics are never written into a base.
#pragma once
#include "io/description/DescriptionAbstraite.h"

#include <array>
#include <cstdint>
#include <vector>

inline constexpr int NombreGenresDiagnostic = 41;
inline constexpr int NombreDiagnosticsMoteur = 62;
QString NomGenreDiagnostic(std::uint8_t Genre);
// -1 for a name that is not a reason kind.
int GenreDiagnosticDeNom(const QString& Nom);

struct TypeDiagnosticAbs {
    std::uint8_t Genre = 0;
    QString GenreRessource = QStringLiteral("Professeur");
    std::uint8_t Moment = 0; // 0 journee, 1 matin, 2 soir, 3 matinousoir, 4 deuxjours
    bool ToutesSemaines = true;
    std::uint8_t Sites = 0; // 0 heuretransition, 1 dureetrajet, 2 nbtransitions
};
// Entry i: the reason kind of the engine's kind i.
const std::array<TypeDiagnosticAbs, NombreDiagnosticsMoteur>& TableGenresDiagnostic();

class TConteneurDiagnostic {
public:
    struct TEchec {
        int Position = 0;          // in the kind table
        TEnsemblesCardinal Places; // per day, the places within the day
    };
    struct TypeEchecsCoursRessource {
        std::uint32_t Numero = 0;
        QString Genre;
        std::vector<TEchec> Echecs;
    };
    bool Present = false; // a "Diagnostic" element was read
    std::vector<TEchec> Echecs;
    std::vector<TypeEchecsCoursRessource> EchecsRessources;

    // A resource of the course: its kind name and description number, and its base object.
    struct TRessourceDiagnostic {
        QString Genre;
        std::uint32_t Numero = 0;
        std::uint32_t Objet = 0;
    };
    // The engine's reasons for every place of the grid, for the course and for each resource (in the order
    // given), over the course's weeks within Semaines (its frequency's weeks), restricted to the year and
    // the valid weeks. Nothing when the slot has no placement engine (only slot 0 has one).
    void LireDepuisBase(int Slot, std::uint32_t Cours, const TDomaine& Semaines,
                        const std::vector<TRessourceDiagnostic>& Ressources);

    void EcrireXML(QDomElement& Cours) const;
    // Refuses what is malformed (unknown children, places beyond a week, references to no element).
    void LireXML(TConteneur& Cours, const QDomElement& Element);
    // Nothing when either side holds no diagnostics.
    void ComparerA(TConteneur& Cours, const TConteneurDiagnostic& Autre) const;
};
