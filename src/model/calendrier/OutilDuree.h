// The one entry point for showing, reading, converting and rounding durations (TypeDuree, days):
// in the user's display mode (hours and minutes, or hours and hundredths of an hour), in minutes, in
// units of 1/N hour and in places of the current base's grid.
//
// The display mode follows the user preference "durations in hours and minutes"
// (DefinirDureesEnHeuresEtMinutes). The shared formatters are made on first use with the hour letter
// and minute abbreviation of the language in use, and freed by Finaliser (a change of language).
// Main thread only.
#pragma once
#include "core/Duree.h"

#include <QtCore/QString>
#include <cstdint>

class TOutilDuree {
public:
    TOutilDuree() = delete;

    static constexpr std::uint8_t ModeHeuresEtMinutes = 0;
    static constexpr std::uint8_t ModeHeuresEtCentiemes = 1;

    static void AffecterModeAffichage(std::uint8_t mode);
    static std::uint8_t ModeAffichage();

    // In the display mode; any other mode leaves `texte` unchanged.
    static void EnChaine(TypeDuree duree, QString& texte);
    // Reads with the display mode's formatter; nil on success. Any other mode: nil, duree unchanged.
    static ResultatAnalyseDuree DepuisChaine(const QString& texte, TypeDuree& duree);
    static void EnHeuresEtMinutes(TypeDuree duree, QString& texte);
    static ResultatAnalyseDuree DepuisChaineHeuresEtMinutes(const QString& texte, TypeDuree& duree);
    static void EnHeuresMinutesEtSecondes(TypeDuree duree, QString& texte);
    static void EnHeuresEtCentiemes(TypeDuree duree, QString& texte);
    static ResultatAnalyseDuree DepuisChaineHeuresEtCentiemes(const QString& texte, TypeDuree& duree);
    // Hundredths (rounded half up) / 100 with no useless decimals in the locale's format ("1,5", "2");
    // "" for an undefined or infinite duration.
    static void EnHeuresEtCentiemesMinimise(TypeDuree duree, QString& texte);
    static void NombreDePlacesEnChaine(double nombrePlaces, QString& texte);
    static void ProduitEnChaine(TypeDuree duree, double x, QString& texte);
    static void MinutesEnHeuresEtMinutes(int minutes, QString& texte);
    static void MinutesEnChaine(int minutes, QString& texte);
    // The minutes of the text read in the display mode (nearest minute); 0 when it cannot be read.
    static int MinutesDepuisChaine(const QString& texte);

    // Places of the current base's grid.
    static TypeDuree DeNombreDePlaces(double nombrePlaces);
    // Tolerant floor; 2147483647 when a place lasts 0.
    static int EnNombreDePlaces(TypeDuree duree);
    static TypeDuree Multiplier(TypeDuree duree, double x);
    static int Diviser(TypeDuree duree, TypeDuree unite);
    // X units of 1/unitesParHeure hour.
    static TypeDuree DeUnites(int unitesParHeure, double x);
    // Nearest whole number of such units.
    static int EnUnites(TypeDuree duree, int unitesParHeure);
    // Whole units in the duration: exact when it is a whole number of them; otherwise 1 for less than
    // one unit with option 8, the ceiling with option 2 (without 1), the floor else (both tolerant).
    static int NombreDUnites(TypeDuree duree, TypeDuree unite, std::uint8_t options);
    static void ArrondirAUnite(TypeDuree duree, TypeDuree unite, std::uint8_t options, TypeDuree& resultat);
    static int NombreDUnitesDuProduit(std::uint32_t n, TypeDuree duree, TypeDuree unite,
                                      std::uint8_t options);
    // 2 x the places of `heures` hours rounded to whole places (options 9).
    static int DoubleNombreDePlacesDHeures(double heures);

    // Frees the shared formatters (made again on next use).
    static void Finaliser();
};

// The user preference: true (the initial value) shows durations in hours and minutes, false in
// hours and hundredths; setting it sets the display mode.
bool DureesEnHeuresEtMinutes();
void DefinirDureesEnHeuresEtMinutes(bool valeur);
