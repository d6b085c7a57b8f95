// The orders of the class table: create (the default class, on a model, from a name), delete (with the
// cascade over what depends on the class), change one field of a class or of an array of classes,
// reset the timetable limits, turn a class into a class part. Refusals are results by code of module 13.
//
// What lies in tables of other modules (availabilities, constraints, groups, courses, class parts,
// councils, students...) is reached through TServicesOrdresClasse, which those modules fill; until
// then the neutral answer given in the comment holds.
#pragma once
#include "database/OrdresTable.h"
#include "model/ecole/WinClasse.h"
#include "model/ecole/WinEtablissement.h"

#include <functional>
#include <memory>
#include <tuple>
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

// ---- Unit modifications (on the table's current class) ----

class TOrdreModifierClasse : public TOrdreDBReseauUnitaire {
public:
    std::int32_t ModuleErreurs() const override { return ModuleClasse; }

protected:
    // nonDefaut: the default class (empty name) is refused with code 8.
    TOrdreModifierClasse(TNetClasse& table, std::uint8_t mode, bool nonDefaut);
    // Checks the argument before anything else (raises its code).
    virtual void VerifierArgument() {}
    virtual void Appliquer(TArticleClasse& article) = 0;
    // After the record was written (raises a failure, cumulated under code 4).
    virtual void Suite(std::uint32_t /*classe*/, const TArticleClasse& /*avant*/) {}
    IResultat Traiter() override;

    TNetClasse& table_;

private:
    bool nonDefaut_;
};

#define ZEF_ORDRE_MODIFIER_CLASSE(Nom, TypeValeur)                                                           \
    class Nom : public TOrdreModifierClasse {                                                                \
    public:                                                                                                  \
        Nom(TNetClasse& table, TypeValeur valeur, std::uint8_t mode);                                        \
                                                                                                             \
    protected:                                                                                               \
        void VerifierArgument() override;                                                                    \
        void Appliquer(TArticleClasse& article) override;                                                    \
        void Suite(std::uint32_t classe, const TArticleClasse& avant) override;                              \
                                                                                                             \
    private:                                                                                                 \
        TypeValeur valeur_;                                                                                  \
    };

ZEF_ORDRE_MODIFIER_CLASSE(TOrdreModifierNomClasse, QString)
ZEF_ORDRE_MODIFIER_CLASSE(TOrdreModifierInfosClasse, QString)
ZEF_ORDRE_MODIFIER_CLASSE(TOrdreModifierEffectifClasse, std::uint32_t)
ZEF_ORDRE_MODIFIER_CLASSE(TOrdreModifierTravailEnDemiJourneeClasse, bool)
ZEF_ORDRE_MODIFIER_CLASSE(TOrdreModifierMaxHeuresParJourClasse, std::uint32_t)
ZEF_ORDRE_MODIFIER_CLASSE(TOrdreModifierMaxHeuresMatinClasse, std::uint32_t)
ZEF_ORDRE_MODIFIER_CLASSE(TOrdreModifierMaxHeuresApresMidiClasse, std::uint32_t)
ZEF_ORDRE_MODIFIER_CLASSE(TOrdreModifierMaxMatinsTravaillesClasse, std::uint32_t)
ZEF_ORDRE_MODIFIER_CLASSE(TOrdreModifierMaxApresMidisTravaillesClasse, std::uint32_t)
ZEF_ORDRE_MODIFIER_CLASSE(TOrdreModifierCalendrierClasse, std::uint32_t)
ZEF_ORDRE_MODIFIER_CLASSE(TOrdreModifierProfPrincipalClasse, std::uint32_t)
ZEF_ORDRE_MODIFIER_CLASSE(TOrdreModifierProfPrincipal2Classe, std::uint32_t)
ZEF_ORDRE_MODIFIER_CLASSE(TOrdreModifierDivisionGEPClasse, std::uint32_t)
ZEF_ORDRE_MODIFIER_CLASSE(TOrdreModifierNomDivisionGEPClasse, QString)
ZEF_ORDRE_MODIFIER_CLASSE(TOrdreModifierEtablissementClasse, std::uint32_t)
ZEF_ORDRE_MODIFIER_CLASSE(TOrdreModifierJoursEcourtesMatinClasse, std::uint32_t)
ZEF_ORDRE_MODIFIER_CLASSE(TOrdreModifierHeuresEcourteesMatinClasse, std::uint32_t)
ZEF_ORDRE_MODIFIER_CLASSE(TOrdreModifierJoursEcourtesApresMidiClasse, std::uint32_t)
ZEF_ORDRE_MODIFIER_CLASSE(TOrdreModifierHeuresEcourteesApresMidiClasse, std::uint32_t)
ZEF_ORDRE_MODIFIER_CLASSE(TOrdreModifierJoursConcernesDemiPensionClasse, std::uint8_t)
#undef ZEF_ORDRE_MODIFIER_CLASSE

class TOrdreModifierNiveauClasse : public TOrdreModifierClasse {
public:
    TOrdreModifierNiveauClasse(TNetClasse& table, std::uint32_t niveau, bool avecRepercutionSurGroupe,
                               std::uint8_t mode);

protected:
    void VerifierArgument() override;
    void Appliquer(TArticleClasse& article) override;
    void Suite(std::uint32_t classe, const TArticleClasse& avant) override;

private:
    std::uint32_t niveau_;
    bool avecRepercution_;
};

class TOrdreAjouterOuRetirerJoursDansJoursConcernesDemiPensionClasse : public TOrdreModifierClasse {
public:
    TOrdreAjouterOuRetirerJoursDansJoursConcernesDemiPensionClasse(TNetClasse& table, std::uint8_t jours,
                                                                   bool ajout, std::uint8_t mode);

protected:
    void Appliquer(TArticleClasse& article) override;

private:
    std::uint8_t jours_;
    bool ajout_;
};

// ---- Array forms ----

// The unit deletion of the array form: never forced, so the default class stays.
class TOrdreSupprimerClasseNonForcee : public TOrdreSupprimerClasse {
public:
    TOrdreSupprimerClasseNonForcee(TNetClasse& table, bool gestionParEleve, std::uint8_t mode)
        : TOrdreSupprimerClasse(table, gestionParEleve, false, mode) {}
};

// The unit order U built with the same arguments on each class of the array; in mode 2 a check-only
// copy over the array runs first and the classes it refuses are left aside. The array ends holding
// the classes that failed or were left aside.
template <class U, std::int32_t Code, class... A> class TOrdreTableauClasses : public TOrdreDBReseauTableau {
public:
    TOrdreTableauClasses(TNetClasse& table, TArrayOfNumero* classes, std::uint8_t mode, A... arguments)
        : TOrdreDBReseauTableau(classes, mode, &table), table_(table), arguments_(arguments...) {}
    std::int32_t ModuleErreurs() const override { return ModuleClasse; }

protected:
    IResultat Traiter() override {
        std::unique_ptr<TOrdreDBReseauTableau> global;
        if (GetMode() == ModeVerifierPuisFaire)
            global = std::apply(
                [this](const A&... a) {
                    return std::make_unique<TOrdreTableauClasses>(table_, GetArticles(), ModeVerifier, a...);
                },
                arguments_);
        const std::uint8_t modeUnitaire = GetMode() == ModeVerifierPuisFaire ? ModeFaire : GetMode();
        auto unitaire = std::apply(
            [this, modeUnitaire](const A&... a) { return std::make_unique<U>(table_, a..., modeUnitaire); },
            arguments_);
        return TraiterElements(std::move(global), std::move(unitaire), ModuleClasse, Code);
    }

private:
    TNetClasse& table_;
    std::tuple<A...> arguments_;
};

using TOrdreSupprimerTableauDeClasses = TOrdreTableauClasses<TOrdreSupprimerClasseNonForcee, 9, bool>;
using TOrdreModifierInfosTableauClasses = TOrdreTableauClasses<TOrdreModifierInfosClasse, 4, QString>;
using TOrdreModifierEffectifTableauClasses =
    TOrdreTableauClasses<TOrdreModifierEffectifClasse, 4, std::uint32_t>;
using TOrdreModifierTravailEnDemiJourneeTableauClasses =
    TOrdreTableauClasses<TOrdreModifierTravailEnDemiJourneeClasse, 4, bool>;
using TOrdreModifierMaxHeuresParJourTableauClasses =
    TOrdreTableauClasses<TOrdreModifierMaxHeuresParJourClasse, 4, std::uint32_t>;
using TOrdreModifierMaxHeuresMatinTableauClasses =
    TOrdreTableauClasses<TOrdreModifierMaxHeuresMatinClasse, 4, std::uint32_t>;
using TOrdreModifierMaxHeuresApresMidiTableauClasses =
    TOrdreTableauClasses<TOrdreModifierMaxHeuresApresMidiClasse, 4, std::uint32_t>;
using TOrdreModifierMaxMatinsTravaillesTableauClasses =
    TOrdreTableauClasses<TOrdreModifierMaxMatinsTravaillesClasse, 4, std::uint32_t>;
using TOrdreModifierMaxApresMidisTravaillesTableauClasses =
    TOrdreTableauClasses<TOrdreModifierMaxApresMidisTravaillesClasse, 4, std::uint32_t>;
using TOrdreModifierCalendrierTableauClasses =
    TOrdreTableauClasses<TOrdreModifierCalendrierClasse, 4, std::uint32_t>;
using TOrdreModifierNiveauTableauClasses =
    TOrdreTableauClasses<TOrdreModifierNiveauClasse, 4, std::uint32_t, bool>;
using TOrdreModifierProfPrincipalTableauClasses =
    TOrdreTableauClasses<TOrdreModifierProfPrincipalClasse, 4, std::uint32_t>;
using TOrdreModifierProfPrincipal2TableauClasses =
    TOrdreTableauClasses<TOrdreModifierProfPrincipal2Classe, 4, std::uint32_t>;
using TOrdreModifierDivisionGEPTableauClasses =
    TOrdreTableauClasses<TOrdreModifierDivisionGEPClasse, 4, std::uint32_t>;
using TOrdreModifierEtablissementTableauClasses =
    TOrdreTableauClasses<TOrdreModifierEtablissementClasse, 4, std::uint32_t>;
using TOrdreModifierJoursEcourtesMatinTableauClasses =
    TOrdreTableauClasses<TOrdreModifierJoursEcourtesMatinClasse, 4, std::uint32_t>;
using TOrdreModifierHeuresEcourteesMatinTableauClasses =
    TOrdreTableauClasses<TOrdreModifierHeuresEcourteesMatinClasse, 4, std::uint32_t>;
using TOrdreModifierJoursEcourtesApresMidiTableauClasses =
    TOrdreTableauClasses<TOrdreModifierJoursEcourtesApresMidiClasse, 4, std::uint32_t>;
using TOrdreModifierHeuresEcourteesApresMidiTableauClasses =
    TOrdreTableauClasses<TOrdreModifierHeuresEcourteesApresMidiClasse, 4, std::uint32_t>;
using TOrdreModifierJoursConcernesDemiPensionTableauClasses =
    TOrdreTableauClasses<TOrdreModifierJoursConcernesDemiPensionClasse, 4, std::uint8_t>;
using TOrdreAjouterOuRetirerJoursDansJoursConcernesDemiPensionTableauClasses =
    TOrdreTableauClasses<TOrdreAjouterOuRetirerJoursDansJoursConcernesDemiPensionClasse, 4, std::uint8_t,
                         bool>;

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
