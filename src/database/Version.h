// The version record of base files, as the program and its windows use it: the program's own
// version, and the texts that show a version to the user.
//
// The record itself (TypeVersion: product code, then major, minor, build and revision), its
// 272-byte file form and its comparisons on the first n numbers live with the short strings
// (core/ChaineCourte.h); its numeric text on n numbers, optionally preceded by the product code and a
// word, is TypeVersion::EnTexte. The zero record (all 272 bytes 0) stands for no version.
#pragma once
#include "core/ChaineCourte.h"

#include <QtCore/QString>
#include <cstdint>

// The product code of the program's versions.
extern const char* const CodeProduitVersion; // "ZEF"

// The record zeroed, the product code "ZEF", then 15, 0, 2, 0.
void VersionProgramme(TypeVersion& Version);
TypeVersion VersionProgramme();

// "%d.%d.%d.%d" of major, minor, build and revision ("15.0.2.0").
QString TexteNumeriqueVersion(const TypeVersion& Version);
QString TexteNumeriqueVersionProgramme();

// The year under which a major version is known: 11 "2005" ... 14 "2008", 15 and above "2009"
// (empty below 11).
QString AnneeVersion(std::uint32_t Majeur);

// Major below 11: the major, then "." when n > 1. Otherwise Nom ("ZEF" when empty), a blank and the
// year of the major, then " - " when n > 1. Then, by n (taken between 1 and 4): nothing more, the
// minor, minor.build, minor.build.revision. Version 15.0.2.0 on four numbers: "ZEF 2009 - 0.2.0".
QString NomVersion(const TypeVersion& Version, int n, const QString& Nom = {});

// What the application tells of itself for the product texts.
struct TInfosProduit {
    QString NomLong;        // the product's long name
    QString CodeProduit;    // the product code
    bool EditionVS = false; // the application runs the edition with the " VS" suffix
};

// The long name (NomLong) or the product code, then " VS" when Edition is asked and the application
// runs that edition; when n > 0 a blank and "2009"; " - " when n > 1; then the numbers as in
// NomVersion; blanks trimmed.
QString TexteProduit(const TypeVersion& Version, const TInfosProduit& Infos, bool NomLong, bool Edition,
                     int n);
QString TexteProduitProgramme(const TInfosProduit& Infos, bool NomLong, bool Edition, int n);

// Reads "a.b.c.d" into Version: the product code becomes "ZEF"; each part given sets its number (a
// part that is not a decimal integer gives the default of its position: 15, 0, 2, 0); numbers the text
// does not reach keep their value; parts after the fourth are ignored.
void LireVersionTexte(const QString& Texte, TypeVersion& Version);
