// The orders of the subject table that its default records and its verifiers need: create the blank
// subject, create a subject from a code and a label or on a model, change the code, the label or the
// discipline of a subject, delete a subject. Refusals are results by code of module 49.
#pragma once
#include "database/OrdresTable.h"
#include "model/ressources/WinMatiere.h"

constexpr std::int32_t ModuleMatiere = 49;
constexpr std::int32_t CodeDisciplineInexistante = 35;

// Creation: 35 when the model's discipline is not live, then 39 for a (label, code) pair already held
// (letter case ignored). Changes: 8 for the blank subject; a discipline change to a discipline that is
// not live: 11. Deletion: 40 for the blank subject.
std::shared_ptr<const TReglesOrdresTable> ReglesOrdresMatiere();
TOrdresTable<TArticleMatiere> OrdresMatiere(TNetMatiere& table);
std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerMatiereSurModele(TNetMatiere& table, const TArticleMatiere& modele, std::uint8_t mode);
// On the table's current record.
std::unique_ptr<TOrdreDBReseauUnitaire>
OrdreModifierDisciplineMatiere(TNetMatiere& table, std::uint32_t discipline, std::uint8_t mode);

class TOrdreCreerMatiere : public TOrdreDBReseauCreation {
public:
    // The code is cut to 6 characters, the label to 30.
    TOrdreCreerMatiere(TNetMatiere& table, const QString& code, const QString& libelle, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleMatiere; }
    void RendreArticleCreeCourant() override;

protected:
    IResultat Traiter() override;

private:
    TNetMatiere& table_;
    QString code_;
    QString libelle_;
};

// The blank subject when no subject has an empty code and an empty label; its failure is gathered under
// code 7.
class TOrdreCreerMatieresParDefaut : public TOrdreDBReseauModal {
public:
    TOrdreCreerMatieresParDefaut(TNetMatiere& table, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleMatiere; }

protected:
    IResultat Traiter() override;

private:
    TNetMatiere& table_;
};

// ---- The treatments of the other subject orders ----

// What the subject orders ask of tables built elsewhere; each answers nil until registered.
struct TServicesOrdresMatiere {
    // After a subject's roll per group changed from Ancien: the subject-MEF relations that had Ancien
    // take the new value (table, subject, Ancien, mode).
    std::function<IResultat(TNetMatiere&, std::uint32_t, std::uint32_t, std::uint8_t)> ApresModificationEffectif;
    // After a subject's discipline changed from Ancien: the subject-MEF relations that had Ancien and the
    // subject's PRV structures follow (table, subject, Ancien, mode).
    std::function<IResultat(TNetMatiere&, std::uint32_t, std::uint32_t, std::uint8_t)> ApresModificationDiscipline;
};
TServicesOrdresMatiere& ServicesOrdresMatiere();

// Deletion of the table's current subject: 3 when it does not exist, 40 for the blank subject without
// ForcerSiParDefaut; what names the subject gets the blank subject or goes (the rules registered for
// MATIERE, RegistreDependants.h), a failure there cumulated under 9; then the subject (9).
std::unique_ptr<TOrdreSupprimerArticle> OrdreSupprimerMatiere(TNetMatiere& table, bool ForcerSiParDefaut,
                                                              std::uint8_t mode);
// Each subject of the array (not forced); failures under (49, 9, subject).
std::unique_ptr<TOrdreSupprimerTableauArticles> OrdreSupprimerTableauDeMatieres(TNetMatiere& table,
                                                                                TArrayOfNumero* matieres,
                                                                                std::uint8_t mode);
// Every subject in creation order through one array deletion, then the blank subject made again
// (failure cumulated under (49, 7, -1)); the blank subject, refused with 40 inside, stays.
class TOrdreSupprimerToutesLesMatieres : public TOrdreDBReseauModal {
public:
    TOrdreSupprimerToutesLesMatieres(TNetMatiere& table, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleMatiere; }

protected:
    IResultat Traiter() override;

private:
    TNetMatiere& table_;
};

// Field changes on the current subject: 3 when it does not exist, 8 for the blank subject, then the write
// (4). The code is cut to 6 characters, the label to 30.
TModificationChamp<TArticleMatiere> ModificationCodeMatiere(const QString& Code);
TModificationChamp<TArticleMatiere> ModificationLibelleMatiere(const QString& Libelle);
TModificationChamp<TArticleMatiere> ModificationCodeEtLibelleMatiere(const QString& Code, const QString& Libelle);
TModificationChamp<TArticleMatiere> ModificationCouleurMatiere(std::uint32_t Couleur);
// Then the subject-MEF relations that had the former roll (ServicesOrdresMatiere), failure under 4.
TModificationChamp<TArticleMatiere> ModificationEffectifParGroupeMatiere(std::uint32_t Effectif);
// 11 for a discipline that is not live; then the subject-MEF relations and PRV structures
// (ServicesOrdresMatiere), failure under 4.
TModificationChamp<TArticleMatiere> ModificationDisciplineMatiere(std::uint32_t Discipline);
using TOrdreModifierMatiere = TOrdreModificationChamp<TNetMatiere, TModificationChamp<TArticleMatiere>>;
using TOrdreModifierTableauMatieres = TOrdreTableauModificationChamp<TNetMatiere, TModificationChamp<TArticleMatiere>>;

// What a deleted subject leaves: the course-resource relations naming it and the ordinary courses
// teaching it get the blank subject (the courses through the timetable object of the base slot), the
// teachers preferring it get the blank subject. Registered on MATIERE; none writes in ModeVerifier.
void EnregistrerTraitementsOrdresMatiere();
