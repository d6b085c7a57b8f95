// The teacher orders that the teacher table's default records need: create the default teacher and the
// placeholder (not designated) teacher, create a teacher from its names or on a model. Refusals are
// results by code of module 75.
#pragma once
#include "database/ModificationChamp.h"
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

// Every teacher (record order) through the array deletion, so the default and placeholder teachers stay
// with their refusals (40) in the result; then the default teachers a base lacks are made again.
class TOrdreSupprimerTousLesProfesseurs : public TOrdreDBReseauModal {
public:
    TOrdreSupprimerTousLesProfesseurs(TNetProfesseur& table, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleProfesseur; }

protected:
    IResultat Traiter() override;

private:
    TNetProfesseur& table_;
};

// ---- Field changes (database/ModificationChamp.h), on the table's current teacher ----

// What the teacher's field changes ask of tables built elsewhere; each answers nil until registered.
struct TServicesOrdresProfesseur {
    // After the discipline changed: the forecast teachers attached to him are brought up to date
    // (table, teacher, mode).
    std::function<IResultat(TNetProfesseur&, std::uint32_t, std::uint8_t)> ApresModificationDiscipline;
    // After the preferred subject changed: the teacher-subject relation is created when missing
    // (table, teacher, subject, mode).
    std::function<IResultat(TNetProfesseur&, std::uint32_t, std::uint32_t, std::uint8_t)>
        ApresModificationMatierePref;
};
TServicesOrdresProfesseur& ServicesOrdresProfesseur();
void ReinitialiserServicesOrdresProfesseur();

// The reference argument first (11 with the value), the teacher (3), the default teacher (empty names)
// refused with 8 by every change (the placeholder teacher can be changed), then the name's uniqueness
// (39), the record (4) and the follow-up (its failure cumulated under 4 with the teacher). Strings are
// cut to their field's length.
struct TModificationProfesseur : TModificationChamp<TArticleProfesseur> {
    static constexpr std::int32_t Module = ModuleProfesseur;
};
using TOrdreModifierProfesseur = TOrdreModificationChamp<TNetProfesseur, TModificationProfesseur>;
using TOrdreModifierTableauProfesseurs =
    TOrdreTableauModificationChamp<TNetProfesseur, TModificationProfesseur>;

// Another teacher with the new name and the target's first name (letter case ignored) refuses with 39;
// the target itself is no conflict. The same for the first name.
TModificationProfesseur ModificationNomProfesseur(const QString& Nom);
TModificationProfesseur ModificationPrenomProfesseur(const QString& Prenom);
// Not unique.
TModificationProfesseur ModificationAbreviationNomProfesseur(const QString& Abreviation);
TModificationProfesseur ModificationInfosProfesseur(const QString& Infos);
TModificationProfesseur ModificationEmailProfesseur(const QString& Email);
TModificationProfesseur ModificationCiviliteProfesseur(std::uint32_t Civilite);
// Then the forecast follows (ApresModificationDiscipline).
TModificationProfesseur ModificationDisciplineProfesseur(std::uint32_t Discipline);
TModificationProfesseur ModificationStatutProfesseur(std::uint32_t Statut);
// 0: none.
TModificationProfesseur ModificationEtablissementVSProfesseur(std::uint32_t Etablissement);
// Then the teacher-subject relation (ApresModificationMatierePref).
TModificationProfesseur ModificationMatierePrefProfesseur(std::uint32_t Matiere);
TModificationProfesseur ModificationTravailEnDemiJourneeProfesseur(bool TravailEnDemiJournee);
TModificationProfesseur ModificationQuotiteAnnuelleProfesseur(TypeDuree Quotite);
// The rendered service never exceeds the service: lowering the service lowers it too.
TModificationProfesseur ModificationQuotiteServiceProfesseur(TypeDuree Quotite);
TModificationProfesseur ModificationQuotiteServiceRenduProfesseur(TypeDuree Quotite);
// 0 means no maximum; the half-day maxima never exceed a daily one.
TModificationProfesseur ModificationMaxHeuresParJourProfesseur(std::uint32_t Heures);
TModificationProfesseur ModificationMaxHeuresMatinProfesseur(std::uint32_t Heures);
TModificationProfesseur ModificationMaxHeuresApresMidiProfesseur(std::uint32_t Heures);
TModificationProfesseur ModificationMaxHeuresServicesProfesseur(TypeDuree Duree);
TModificationProfesseur ModificationMaxMatinsTravaillesProfesseur(std::uint32_t Matins);
TModificationProfesseur ModificationMaxApresMidisTravaillesProfesseur(std::uint32_t ApresMidis);
TModificationProfesseur ModificationJoursLibresGarantisProfesseur(std::uint32_t Jours);
TModificationProfesseur ModificationDemiJoursLibresGarantisProfesseur(std::uint32_t DemiJours);
TModificationProfesseur ModificationRemplacantPotentielProfesseur(bool Remplacant);
TModificationProfesseur ModificationNombreHeuresP1Professeur(std::uint32_t Heures);
// Days since 30/12/1899.
TModificationProfesseur ModificationDateNaissanceProfesseur(double Date);
TModificationProfesseur ModificationLieuNaissanceProfesseur(const QString& Lieu);
TModificationProfesseur ModificationDiplomeProfesseur(const QString& Diplome);
TModificationProfesseur ModificationDureeComplementaireServiceProfesseur(TypeDuree Duree);
TModificationProfesseur ModificationCommentaireProfesseur(const QString& Commentaire);
TModificationProfesseur ModificationDateEntreeEchelonProfesseur(double Date);
TModificationProfesseur ModificationNoteInspectionProfesseur(double Note);
TModificationProfesseur ModificationNomInspecteurProfesseur(const QString& Nom);
TModificationProfesseur ModificationNumeroInseeProfesseur(const QString& Numero);
TModificationProfesseur ModificationAccepteSMSProfesseur(bool Accepte);
// Bounded by the base's days per week; hours not below the places per day become places per day - 1.
TModificationProfesseur ModificationJoursEcourtesMatinProfesseur(std::uint32_t Jours);
TModificationProfesseur ModificationJoursEcourtesApresMidiProfesseur(std::uint32_t Jours);
TModificationProfesseur ModificationHeuresEcourteesMatinProfesseur(std::uint32_t Heures);
TModificationProfesseur ModificationHeuresEcourteesApresMidiProfesseur(std::uint32_t Heures);
// Bit d = day d.
TModificationProfesseur ModificationJoursConcernesDemiPensionProfesseur(std::uint8_t Jours);
TModificationProfesseur
ModificationAjouterOuRetirerJoursDansJoursConcernesDemiPensionProfesseur(std::uint8_t Jours, bool Ajout);
// Every field from the model, the target's Ident kept; the model's references checked first (62, 35,
// 102, 103 unless 0, 29, each with the value). No uniqueness test of the name.
TModificationProfesseur ModificationProfesseurSurModele(const TArticleProfesseur& Modele);

// Puts back the timetable limits of a new teacher on each teacher of the array, twelve field steps in
// turn; a teacher failing a step (the default teacher: 8) takes no part in the later ones. Each
// failure is in the result under 4; the array ends holding the teachers that went through every step.
class TOrdreReInitialiserContraintesTableauProfesseurs : public TOrdreDBReseauTableau {
public:
    TOrdreReInitialiserContraintesTableauProfesseurs(TNetProfesseur& table, TArrayOfNumero* professeurs,
                                                     std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleProfesseur; }

protected:
    IResultat Traiter() override;

private:
    TNetProfesseur& table_;
};
