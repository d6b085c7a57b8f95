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

// Makes the teacher table create its default records with TOrdreCreerProfesseursParDefaut.
void EnregistrerCreationProfesseursParDefaut();
