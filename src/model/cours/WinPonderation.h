// The weighting table PONDERATION of one base: the coefficients Numerateur / Denominateur by which the
// hours of a course (or of one teacher of a course) count. Courses and course-resource relations name
// a weighting by its record number.
//
// Invariants:
// - two weightings never hold the same numerator and denominator (index 2, compared as doubles);
//   1/1 and 2/2 are two records of the same value;
// - Valeur is Numerateur / Denominateur (0 when Denominateur is 0); it lives in memory only and is
//   recomputed whenever a record is read from a file or a command, created or changed;
// - a weighting whose value is exactly 1 is unit-valued: its terms cannot change and it is deleted
//   only when the deletion is forced. The unit weighting (60/60 when weightings count minutes, 1/1
//   otherwise) is the default record: new courses take it, and every reference that loses its
//   weighting gets it.
#pragma once
#include "core/Duree.h"
#include "core/Resultat.h"
#include "database/TableNet.h"

#include <QtCore/QString>
#include <cstdint>
#include <memory>
#include <vector>

struct TArticlePonderation {
    std::uint32_t Ident;
    double Numerateur;
    double Denominateur;
    bool DepuisSTSWEB; // came from the national teacher-service data
    double Valeur;     // derived, never stored
};

inline constexpr std::uint32_t TailleArticleFichierPonderation = 21;
inline constexpr std::uint32_t TailleArticleFichierPonderationAvant1500 = 32;
inline constexpr std::uint32_t TailleArticleFichierPonderationAvant1300 = 12;
inline constexpr std::uint32_t TailleArticleFichierPonderationAvant1102 = 8;

// The program-wide switch: weightings count minutes over 60 (defaults 60/60 and 50/60, old integer
// values are minutes, texts always show both terms) instead of decimal coefficients over 1. Off
// unless the program sets it.
bool PonderationsEnMinutes();
void DefinirPonderationsEnMinutes(bool enMinutes);

// Numerateur / Denominateur; 0 for a zero denominator.
double ValeurFraction(double numerateur, double denominateur);
// The value is exactly 1.
bool EstFractionUnite(double numerateur, double denominateur);

// Uses of a weighting; the forecast and precision tables add theirs when they exist.
inline constexpr std::uint8_t UtilisationPonderationUnite = 1;
inline constexpr std::uint8_t UtilisationPonderationCours = 2;
inline constexpr std::uint8_t UtilisationPonderationRelationCoursRessource = 4;

std::shared_ptr<const TDescriptionTable> DescriptionPonderation();

// Indexes: 2 (Numerateur, Denominateur) unique, 3 Valeur.
class TNetPonderation : public TNetTableEntite<TArticlePonderation> {
public:
    explicit TNetPonderation(INetBaseTables& base, int slot = -1);
    ~TNetPonderation() override;

    static std::unique_ptr<TNetPonderation> CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                       int slot);

    // Runs TOrdreCreerPonderationsParDefaut; its result is not looked at.
    void CreerArticlesParDefaut() override;

    // Zero.
    static void InitialiserArticle(TArticlePonderation& article);

    bool PonderationExiste(std::uint32_t numero) const;
    // The current record is unit-valued.
    bool EstPonderationUnite();
    bool EstPonderationUniteNumero(std::uint32_t numero) const;
    // Moves to the record of exactly that fraction; true when found.
    bool ChercherPonderation(double numerateur, double denominateur);
    // The same, cursor kept: the record number, 0 when none.
    std::uint32_t NumeroPonderationDeFraction(double numerateur, double denominateur) const;
    bool PonderationDeFractionExiste(double numerateur, double denominateur) const;
    bool ChercherPonderationParIdent(std::uint32_t ident);
    // 60/60 with the minutes switch, 1/1 otherwise; 0 when absent.
    std::uint32_t NumeroPonderationUnite() const;
    std::uint32_t IdentDePonderation(std::uint32_t numero) const;
    std::uint32_t NumeroDePonderationParIdent(std::uint32_t ident) const;
    // Numerateur / Denominateur of the record; 0 when absent.
    double ValeurDePonderation(std::uint32_t numero) const;
    // Valeur of the record; 1.0 when absent (an absent weighting weighs nothing down).
    double Valeur(std::uint32_t numero) const;
    // The numerator alone when the minutes switch is off and the denominator is 1, otherwise
    // "numerator/denominator"; '' when absent.
    QString LibelleDePonderation(std::uint32_t numero) const;
    // Whether a weighting marked as coming from STS-WEB has that value.
    bool ExistePonderationSTSWEBDeValeur(double valeur) const;
    // False for a missing record; true for a unit-valued one when ignorerUnite; otherwise its own mark
    // or a marked weighting of the same value. numerateurNul: its numerator is 0 (true when missing).
    bool EstPonderationSTSWEB(std::uint32_t numero, bool ignorerUnite, bool& numerateurNul) const;
    // The duration weighted by the record's value; unchanged when the record is missing.
    TypeDuree DureePonderee(TypeDuree duree, std::uint32_t numero) const;
    // Of the uses asked (UtilisationPonderation...), those that hold for the record.
    std::uint8_t UtilisationsDePonderation(std::uint32_t numero, std::uint8_t quoi) const;

    // "Ponderation" right-aligned on `indentation`, then for each field asked (bit 0 "N°%d;", 1 "Ident",
    // 2 "Numerateur", 3 "Denominateur", 4 "Valeur" (the text), 5 "DepuisSTSWEB") and the suffix;
    // "%*sPonderation N°%d inconnu" for a missing record.
    QString DumpDePonderation(std::uint32_t numero, std::uint8_t champs, const QString& suffixe,
                              int indentation) const;

protected:
    // Keeps Valeur in step with the fraction of the record being created or changed.
    void AvantModificationArticle(EGenreModification genre, std::uint32_t numero, void* tampon) override;

private:
    TInscriptionSlot<TNetPonderation> inscription_;
};

extern THandlesTable<TNetPonderation> HandlesPonderation;
TNetPonderation* PonderationsBaseCourante();
TNetPonderation* TablePonderation(INetBaseTables& base);

// Current base; 0 when it has no weighting table or no unit weighting.
std::uint32_t NumeroPonderationUnite();

// The table's creation, its default record for the tables that name it, its merge rule and the rules
// of what depends on a deleted weighting (its courses and course-resource relations get the unit
// weighting). Idempotent.
void EnregistrerTablePonderation();
