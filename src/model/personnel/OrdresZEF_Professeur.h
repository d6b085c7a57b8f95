// The teacher orders that the teacher table's default records need: create the default teacher and the
// placeholder (not designated) teacher, create a teacher from its names or on a model. Refusals are
// results by code of module 75.
#pragma once
#include "database/OrdresTable.h"
#include "model/ecole/WinProfesseur.h"

constexpr std::int32_t ModuleProfesseur = 75;
constexpr std::int32_t CodeProfesseurMatiereInexistante = 29;
constexpr std::int32_t CodeProfesseurDisciplineInexistante = 35;
constexpr std::int32_t CodeProfesseurCiviliteInexistante = 62;
constexpr std::int32_t CodeProfesseurStatutInexistant = 102;
constexpr std::int32_t CodeProfesseurEtablissementVSInexistant = 103;

// Creation on a model: 62 civility, 35 discipline, 102 status, 103 other establishment (0 allowed), 29
// preferred subject, each when it names no live record, then 39 when a teacher has the same name and
// first name (letter case ignored).
std::shared_ptr<const TReglesOrdresTable> ReglesOrdresProfesseur();
std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerProfesseurSurModele(TNetProfesseur& table, const TArticleProfesseur& modele, std::uint8_t mode);

// A new record (InitialiserArticleProfesseur) with the names (cut to 30 and 16 characters) and the
// base's half-board days, created on a model in this order's mode.
class TOrdreCreerProfesseur : public TOrdreDBReseauCreation {
public:
    TOrdreCreerProfesseur(TNetProfesseur& table, const QString& nom, const QString& prenom,
                          bool creerInfosProfesseur, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleProfesseur; }
    void RendreArticleCreeCourant() override;

protected:
    IResultat Traiter() override;

private:
    TNetProfesseur& table_;
    QString nom_;
    QString prenom_;
    bool creerInfosProfesseur_;
};

// The default teacher (empty names) and the placeholder teacher (the text of
// "WinProfesseur/NomProfNonDesigné", 30000 occurrences), each when missing. The placeholder is found by its
// occurrence count, never by its translated name. Failures are gathered under code 7.
class TOrdreCreerProfesseursParDefaut : public TOrdreDBReseauModal {
public:
    TOrdreCreerProfesseursParDefaut(TNetProfesseur& table, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleProfesseur; }

protected:
    IResultat Traiter() override;

private:
    TNetProfesseur& table_;
};

// The deletion of a teacher: 3 for a missing target; without `forcer`, 40 for the default
// teacher and the placeholder teacher; then every rule of the registry of dependants of PROFESSEUR in the
// order's mode (his personal data, incompatible pairs, substitute subjects, pole memberships go; the
// poles he coordinated and the other references to him get the default teacher), a failing rule giving
// 9 with its failure under it; then, unless in ModeVerifier, the teacher (9 when refused).
// Absences, availabilities, meetings, letters and the other dependants join through their own rules as
// their tables are built.
std::shared_ptr<const TReglesOrdresTable> ReglesSuppressionProfesseur(bool forcer);
std::unique_ptr<TOrdreSupprimerArticle> OrdreSupprimerProfesseur(TNetProfesseur& table, bool forcer,
                                                                 std::uint8_t mode);
// Each teacher of the array, never forced (failures under 9 with the teacher).
std::unique_ptr<TOrdreSupprimerTableauArticles>
OrdreSupprimerTableauDeProfesseurs(TNetProfesseur& table, TArrayOfNumero* professeurs, std::uint8_t mode);

// Makes the teacher table create its default records with TOrdreCreerProfesseursParDefaut.
void EnregistrerCreationProfesseursParDefaut();
