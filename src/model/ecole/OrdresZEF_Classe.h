// The orders of the class table: create (the default class, on a model, from a name), delete (with the
// cascade over what depends on the class), change one field of a class or of an array of classes,
// reset the timetable limits, turn a class into a class part. Refusals are results by code of module 13.
//
// What lies in tables of other modules (availabilities, constraints, groups, courses, class parts,
// councils, students...) is reached through TServicesOrdresClasse, which those modules fill; until
// then the neutral answer given in the comment holds.
#pragma once
#include "database/ModificationChamp.h"
#include "database/OrdresTable.h"
#include "model/ecole/WinClasse.h"
#include "model/ecole/WinEtablissement.h"

#include <functional>
#include <memory>
#include <vector>

constexpr std::int32_t ModuleClasse = 13;

constexpr std::int32_t CodeSuiteCreationClasse = 6;
constexpr std::int32_t CodeClassesParDefaut = 7;
constexpr std::int32_t CodeProfesseurInexistant = 12;
constexpr std::int32_t CodeCalendrierInexistant = 19;
constexpr std::int32_t CodeRelationCoursNonSupprimable = 107;

// A GEP division as a class takes it over.
struct TDivisionGEPPourClasse {
    QString Nom;
    std::uint32_t Effectif = 0;
    std::uint32_t Etablissement = 0; // 0: none
};

// What the class-part module does for the transformation of a class into a class part.
class IPartiesPourClasse {
public:
    virtual ~IPartiesPourClasse() = default;
    // The class a partition belongs to; 0 when the partition does not exist.
    virtual std::uint32_t ClasseDePartition(std::uint32_t partition) = 0;
    // Undoes the GEP correspondences of the groups holding the class, of the class and of its parts.
    virtual IResultat DefaireCorrespondancesGEP(std::uint32_t classe) = 0;
    // Creates a class part of `classe` in `partition`; the new part's number, 0 when refused (`erreur`).
    virtual std::uint32_t CreerPartie(std::uint32_t classe, std::uint32_t partition, const QString& nom,
                                      std::uint32_t effectif, std::uint32_t divisionGEP,
                                      const QString& nomDivisionGEP, IResultat& erreur) = 0;
    // Every group whose component is the class gets the part instead.
    virtual IResultat RemplacerClasseDansGroupes(std::uint32_t classe, std::uint32_t partie) = 0;
    // Every course relation of the class is rewritten to the part (the first failure is answered).
    virtual IResultat ReporterCoursSurPartie(std::uint32_t classe, std::uint32_t partie) = 0;
    // Student management off and the "VS" switch on: the part is linked with the class's parts outside
    // `partition`.
    virtual bool LierAuxAutresParties() = 0;
    virtual IResultat LierPartieAuxParties(std::uint32_t partie, std::uint32_t classe,
                                           std::uint32_t partition) = 0;
};

// The dependants of a class are deleted before it by the rules their tables register for "CLASSE"
// (database/RegistreDependants.h, ranked by RangClasse...; given GestionParEleve), run at once in the
// deletion's mode.
struct TServicesOrdresClasse {
    // After a named class was created: copy the default class's availabilities, initialise the subject
    // constraints (table, new class, default class, mode); nil.
    std::function<IResultat(TNetClasse&, std::uint32_t, std::uint32_t, std::uint8_t)> ApresCreation;
    // The level deduced from a class name when the functionality "GestionNiveauClasse" is on; 0.
    std::function<std::uint32_t(INetBaseTables&, const QString&)> NiveauDepuisNom;
    // After the calendar of a class changed: availabilities outside it deleted, courses moved (table,
    // class, calendar, mode); nil.
    std::function<IResultat(TNetClasse&, std::uint32_t, std::uint32_t, std::uint8_t)>
        ApresModificationCalendrier;
    // The groups holding the class (or its parts) whose level was `ancien` get `nouveau`; nil.
    std::function<IResultat(TNetClasse&, std::uint32_t, std::uint32_t, std::uint32_t)>
        RepercuterNiveauSurGroupes;
    // Reads a GEP division; false when it cannot be read.
    std::function<bool(INetBaseTables&, std::uint32_t, TDivisionGEPPourClasse&)> LireDivisionGEP;
    // After the GEP division of a class changed: the contract of its group is brought up to date; nil.
    std::function<IResultat(TNetClasse&, std::uint32_t)> MettreAJourContratGroupeDeClasse;
    // The class-part module; none (a transformation is then refused with code 5).
    std::shared_ptr<IPartiesPourClasse> Parties;
};
TServicesOrdresClasse& ServicesOrdresClasse();
void ReinitialiserServicesOrdresClasse();

// The classes' rules of dependants (database/RegistreDependants.h): a deleted GEP division leaves no
// class naming it. Idempotent.
void EnregistrerReglesDependantsClasse();

// Registers the class orders with the repairs of the resource tables (field change, record change and
// deletion of a class go through the class orders).
void EnregistrerOrdresClassePourReparations();

// ---- Creation ----

class TOrdreCreerClasseSurModele : public TOrdreDBReseauCreation {
public:
    TOrdreCreerClasseSurModele(TNetClasse& table, const TArticleClasse& modele, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleClasse; }

protected:
    IResultat Traiter() override;

private:
    TNetClasse& table_;
    TArticleClasse modele_;
};

class TOrdreCreerClasse : public TOrdreDBReseauCreation {
public:
    // The name is cut to 16 characters.
    TOrdreCreerClasse(TNetClasse& table, const QString& nom, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleClasse; }

protected:
    IResultat Traiter() override;

private:
    TNetClasse& table_;
    QString nom_;
};

class TOrdreCreerClassesParDefaut : public TOrdreDBReseauModal {
public:
    TOrdreCreerClassesParDefaut(TNetClasse& table, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleClasse; }

protected:
    IResultat Traiter() override;

private:
    TNetClasse& table_;
};

// ---- Deletion ----

// On the table's current class.
class TOrdreSupprimerClasse : public TOrdreDBReseauUnitaire {
public:
    TOrdreSupprimerClasse(TNetClasse& table, bool gestionParEleve, bool forcerSiParDefaut, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleClasse; }

protected:
    IResultat Traiter() override;

private:
    TNetClasse& table_;
    bool gestionParEleve_;
    bool forcer_;
};

// ---- Field changes (database/ModificationChamp.h), on the table's current class ----

// The argument and its references first (11, or 39 for a name), the class (3), the default class
// (empty name) refused with 8 by most, the record (4), then the follow-up (its failure cumulated under
// 4 with the class).
struct TModificationClasse : TModificationChamp<TArticleClasse> {
    static constexpr std::int32_t Module = ModuleClasse;
};
using TOrdreModifierClasse = TOrdreModificationChamp<TNetClasse, TModificationClasse>;
using TOrdreModifierTableauClasses = TOrdreTableauModificationChamp<TNetClasse, TModificationClasse>;

// Another class of that name (letter case ignored) refuses with 39.
TModificationClasse ModificationNomClasse(const QString& Nom);
TModificationClasse ModificationInfosClasse(const QString& Infos);
TModificationClasse ModificationEffectifClasse(std::uint32_t Effectif);
TModificationClasse ModificationTravailEnDemiJourneeClasse(bool TravailEnDemiJournee);
// 0 means no maximum; the half-day maxima never exceed the daily one.
TModificationClasse ModificationMaxHeuresParJourClasse(std::uint32_t Heures);
TModificationClasse ModificationMaxHeuresMatinClasse(std::uint32_t Heures);
TModificationClasse ModificationMaxHeuresApresMidiClasse(std::uint32_t Heures);
TModificationClasse ModificationMaxMatinsTravaillesClasse(std::uint32_t Matins);
TModificationClasse ModificationMaxApresMidisTravaillesClasse(std::uint32_t ApresMidis);
// The default class too. Then the availabilities and courses follow (ApresModificationCalendrier).
TModificationClasse ModificationCalendrierClasse(std::uint32_t Calendrier);
// With AvecRepercutionSurGroupe, the groups of the former level follow (RepercuterNiveauSurGroupes).
TModificationClasse ModificationNiveauClasse(std::uint32_t Niveau, bool AvecRepercutionSurGroupe);
// The second main teacher moves up when the first place is emptied or given to him.
TModificationClasse ModificationProfPrincipalClasse(std::uint32_t Professeur);
TModificationClasse ModificationProfPrincipal2Classe(std::uint32_t Professeur);
// A division that cannot be read refuses with 11; its name, head count (when the class has none) and
// establishment are taken over; then the contract of the class's group (MettreAJourContratGroupeDeClasse).
TModificationClasse ModificationDivisionGEPClasse(std::uint32_t DivisionGEP);
TModificationClasse ModificationNomDivisionGEPClasse(const QString& Nom);
TModificationClasse ModificationEtablissementClasse(std::uint32_t Etablissement);
// Bounded by the base's days per week; hours not below the places per day become places per day - 1.
TModificationClasse ModificationJoursEcourtesMatinClasse(std::uint32_t Jours);
TModificationClasse ModificationHeuresEcourteesMatinClasse(std::uint32_t Heures);
TModificationClasse ModificationJoursEcourtesApresMidiClasse(std::uint32_t Jours);
TModificationClasse ModificationHeuresEcourteesApresMidiClasse(std::uint32_t Heures);
TModificationClasse ModificationJoursConcernesDemiPensionClasse(std::uint8_t Jours);
TModificationClasse ModificationAjouterOuRetirerJoursDansJoursConcernesDemiPensionClasse(std::uint8_t Jours,
                                                                                         bool Ajout);

// ---- Array forms ----

// TOrdreSupprimerClasse, never forced (the default class stays), on each class of the array; failures
// under 9.
class TOrdreSupprimerTableauDeClasses : public TOrdreTableauUnitaire {
public:
    TOrdreSupprimerTableauDeClasses(TNetClasse& table, TArrayOfNumero* classes, std::uint8_t mode,
                                    bool gestionParEleve);
};

class TOrdreSupprimerToutesLesClasses : public TOrdreDBReseauModal {
public:
    TOrdreSupprimerToutesLesClasses(TNetClasse& table, bool gestionParEleve, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleClasse; }

protected:
    IResultat Traiter() override;

private:
    TNetClasse& table_;
    bool gestionParEleve_;
};

// Puts back the default timetable limits of a new class on each class of the array; the array ends
// holding the classes that went through every step.
class TOrdreReInitialiserContraintesTableauClasses : public TOrdreDBReseauTableau {
public:
    TOrdreReInitialiserContraintesTableauClasses(TNetClasse& table, TArrayOfNumero* classes,
                                                 std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleClasse; }

protected:
    IResultat Traiter() override;

private:
    TNetClasse& table_;
};

// Turns class `classe` into a part of partition `partition`, which must belong to another class: the
// new part belongs to the partition's class, so that deleting the class does not take it away. The new
// part is the created record.
class TOrdreTransformerClasseEnPartie : public TOrdreDBReseauCreation {
public:
    TOrdreTransformerClasseEnPartie(TNetClasse& table, std::uint32_t classe, std::uint32_t partition,
                                    std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleClasse; }

protected:
    IResultat Traiter() override;

private:
    TNetClasse& table_;
    std::uint32_t classe_;
    std::uint32_t partition_;
};
