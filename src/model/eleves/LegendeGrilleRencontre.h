// Two per-user settings kept with the user preferences: the legend of the parent-teacher meeting grids
// (which contents a meeting cell shows, in which order, and whether the wishes are shown), stored as
// its 84 bytes, and the letters' default country (a country the letters do not print) with two flag
// bytes that only hold their place in the stored form.
#pragma once
#include <QtCore/QString>
#include <cstdint>

class QIODevice;

// One content of a view: 0 subject, 1 teacher, 2 student, 3 responsible, 4 room.
struct TElementLegendeRencontre {
    std::uint8_t Affiche;    // the cell shows it
    std::uint8_t Disponible; // offered in this view
    std::uint8_t Reserve[2];
    std::int32_t Position; // row in the legend list, from 0
};
static_assert(sizeof(TElementLegendeRencontre) == 8);

struct TLegendeGrilleRencontre {
    std::uint8_t AfficherDesiderata;
    std::uint8_t Reserve[3];
    TElementLegendeRencontre Vue2[5]; // the teachers' view
    TElementLegendeRencontre Vue3[5]; // the parents' view
};
static_assert(sizeof(TLegendeGrilleRencontre) == 84);

// The legend in force (its defaults until changed).
TLegendeGrilleRencontre& LegendeGrilleRencontre();
// Zero-filled, then the defaults: view 2 lists student, responsible, subject, room; view 3 teacher,
// student, subject, room; all shown, with the wishes.
void InitialiserLegendeGrilleRencontre(TLegendeGrilleRencontre& Legende);

struct TParametresLettreType {
    std::uint8_t Drapeau1 = 1;
    std::uint8_t Drapeau2 = 1;
    QString PaysParDefautLettreType;
};
TParametresLettreType& ParametresLettreType();
// Both flags 1; the country: the translation of "FrameParametrageLettreTypePaysParDefaut".
void InitialiserParametresLettreType();
// Stored form: flag 1, flag 2 (one byte each), the country as a one-byte-length Windows-1252 string of
// at most 30 characters (31 bytes). Without a stream: true, nothing done. Reading replaces the country
// only when the three fields were read (a flag read before a failure keeps its new value); a length
// byte above 30 is a failure. Writing cuts the country to 30 characters.
bool LireParametresLettreType(QIODevice* Flux);
bool EcrireParametresLettreType(QIODevice* Flux);
