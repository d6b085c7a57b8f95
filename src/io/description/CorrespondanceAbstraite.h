// The texts and number mappings of the abstract problem description: sets of numbers written as runs
// ("1..3,7,9..10"), arrays of sets written as groups of indices sharing a set ("(1..2; 2..3), (3; 7)"),
// permutations, images and compositions of number mappings, and the texts of the values the description
// writes (day sets, bytes, calendar models, alternations, resource kinds).
#pragma once
#include "core/Conteneurs.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <array>
#include <cstdint>
#include <vector>

enum class TypeGenreRessource : std::uint8_t;

// Element i is the set of number i.
using TEnsemblesCardinal = std::vector<EnsembleCardinal>;

QString EnsembleEnTexte(const EnsembleCardinal& Ensemble);
QString EnsemblesEnTexte(const TEnsemblesCardinal& Ensembles);
EnsembleCardinal EnsembleDepuisTexte(const QString& Texte);
// Adds the values of the text to the array, lengthening it as the indices ask. Indices are refused
// (EResultat) beyond IndiceMax, so that a hostile text cannot make the array huge.
void EnsemblesDepuisTexte(const QString& Texte, TEnsemblesCardinal& Ensembles,
                          std::uint32_t IndiceMax = 1u << 16);

bool GenreConnu(const QString& Nom, const QStringList& Noms);
std::vector<std::uint32_t> TableauDUnElement(std::uint32_t Valeur);
// 0 .. N-1, shuffled by the system's generator unless Identite.
std::vector<std::uint32_t> Permutation(std::uint32_t N, bool Identite);
EnsembleCardinal ImageEnsemble(const MappingCardinalCardinal& Correspondance,
                               const EnsembleCardinal& Ensemble);
// Resultat (with its value index) := Second o Premier.
void ComposerCorrespondances(const MappingCardinalCardinal& Premier, const MappingCardinalCardinal& Second,
                             MappingCardinalCardinal& Resultat);

QString JoursEnTexte(const std::array<bool, 7>& Jours);
std::array<bool, 7> JoursDepuisTexte(const QString& Texte);
QString OctetEnTexte(std::uint8_t Octet);
std::uint8_t OctetDepuisTexte(const QString& Texte);
QString NomModeleCalendrier(std::uint8_t Modele);
std::uint8_t ModeleCalendrierDeNom(const QString& Nom);
QString NomAlternance(std::uint8_t Alternance);
std::uint8_t AlternanceDeNom(const QString& Nom);
QString NomGenreRessource(TypeGenreRessource Genre);
TypeGenreRessource GenreRessourceDeNom(const QString& Nom);
bool EstGenreRessource(const QString& Nom);
