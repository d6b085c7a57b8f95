// The orders that create, modify and delete the users, groups and assignments of a base's user base
// (modules 161 users, 162 groups, 163 assignments). Each order is built with the base slot, the mode and
// its argument, and acts on the table of its kind in the base of that slot (NetUtilisateurs.h).
//
// Refusals, as results by code of the order's module: 39 a user of the same code (or a group of the same
// name) exists, with that record's number; 11 an invalid assignment (missing user, group or profile, or an
// administration group for a user who may not administer); 3 a target that is not a live record; 40 the
// user "SPR" deleted without Forcer; 5, 4, 9 creation, modification, deletion failed. A user's or group's
// deletion first runs the rules of its dependants (its assignments, EnregistrerReglesDependantsUtilisateurs)
// in the same mode; their failure is cumulated under 9 with the target.
//
// Rights, checked where the orders execute: while a user is logged on the slot's user base, only the
// administration level may create, modify or delete users, groups and assignments (code 8 otherwise);
// below it a user may only change his own password, when his record lets him. Checking (ModeVerifier)
// changes nothing and is let through.
//
// Passwords still in the older reversible form are stored hashed when a user record is written.
#pragma once
#include "database/NetUtilisateurs.h"
#include "database/OrdreReseau.h"
#include "database/OrdresTable.h"

#include <memory>

constexpr std::int32_t ModuleUtilisateurs = 161;
constexpr std::int32_t ModuleGroupesUtilisateurs = 162;
constexpr std::int32_t ModuleAffectationsUtilisateur = 163;

// ---- Users ----

class TOrdreCreerUtilisateurSurModele : public TOrdreDBReseauCreation {
public:
    TOrdreCreerUtilisateurSurModele(int NumeroBase, std::uint8_t Mode, const TypeArticleUtilisateur& Article);
    std::int32_t ModuleErreurs() const override { return ModuleUtilisateurs; }

protected:
    IResultat Traiter() override;

private:
    TypeArticleUtilisateur article_;
};

// On the table's current record (or the record given with SetArticle): every field but the identifier.
class TOrdreModifierUtilisateurSurModele : public TOrdreDBReseauUnitaire {
public:
    TOrdreModifierUtilisateurSurModele(int NumeroBase, std::uint8_t Mode,
                                       const TypeArticleUtilisateur& Article);
    std::int32_t ModuleErreurs() const override { return ModuleUtilisateurs; }

protected:
    IResultat Traiter() override;

private:
    TypeArticleUtilisateur article_;
};

class TOrdreSupprimerUtilisateur : public TOrdreDBReseauUnitaire {
public:
    TOrdreSupprimerUtilisateur(int NumeroBase, std::uint8_t Mode, bool Forcer);
    std::int32_t ModuleErreurs() const override { return ModuleUtilisateurs; }

protected:
    IResultat Traiter() override;

private:
    bool forcer_;
};

// ---- Groups ----

class TOrdreCreerGroupeUtilisateursSurModele : public TOrdreDBReseauCreation {
public:
    TOrdreCreerGroupeUtilisateursSurModele(int NumeroBase, std::uint8_t Mode,
                                           const TypeArticleGroupeUtilisateurs& Article);
    std::int32_t ModuleErreurs() const override { return ModuleGroupesUtilisateurs; }

protected:
    IResultat Traiter() override;

private:
    TypeArticleGroupeUtilisateurs article_;
};

class TOrdreModifierGroupeUtilisateursSurModele : public TOrdreDBReseauUnitaire {
public:
    TOrdreModifierGroupeUtilisateursSurModele(int NumeroBase, std::uint8_t Mode,
                                              const TypeArticleGroupeUtilisateurs& Article);
    std::int32_t ModuleErreurs() const override { return ModuleGroupesUtilisateurs; }

protected:
    IResultat Traiter() override;

private:
    TypeArticleGroupeUtilisateurs article_;
};

// Parameter 1 is carried but read by no treatment.
class TOrdreSupprimerGroupeUtilisateurs : public TOrdreDBReseauUnitaire {
public:
    TOrdreSupprimerGroupeUtilisateurs(int NumeroBase, std::uint8_t Mode, bool Parametre1);
    std::int32_t ModuleErreurs() const override { return ModuleGroupesUtilisateurs; }

protected:
    IResultat Traiter() override;
};

// ---- Assignments ----

class TOrdreCreerAffectationUtilisateurSurModele : public TOrdreDBReseauCreation {
public:
    TOrdreCreerAffectationUtilisateurSurModele(int NumeroBase, std::uint8_t Mode,
                                               const TypeArticleAffectationUtilisateur& Article);
    std::int32_t ModuleErreurs() const override { return ModuleAffectationsUtilisateur; }

protected:
    IResultat Traiter() override;

private:
    TypeArticleAffectationUtilisateur article_;
};

class TOrdreModifierAffectationUtilisateurSurModele : public TOrdreDBReseauUnitaire {
public:
    TOrdreModifierAffectationUtilisateurSurModele(int NumeroBase, std::uint8_t Mode,
                                                  const TypeArticleAffectationUtilisateur& Article);
    std::int32_t ModuleErreurs() const override { return ModuleAffectationsUtilisateur; }

protected:
    IResultat Traiter() override;

private:
    TypeArticleAffectationUtilisateur article_;
};

class TOrdreSupprimerAffectationUtilisateur : public TOrdreDBReseauUnitaire {
public:
    TOrdreSupprimerAffectationUtilisateur(int NumeroBase, std::uint8_t Mode, bool Parametre1);
    std::int32_t ModuleErreurs() const override { return ModuleAffectationsUtilisateur; }

protected:
    IResultat Traiter() override;
};

// TOrdreSupprimerAffectationUtilisateur on each assignment of the array; failures under 9. Keeps the
// caller's array (not copied, not freed); it ends holding the records not deleted.
class TOrdreSupprimerTableauDeAffectationsUtilisateur : public TOrdreTableauUnitaire {
public:
    TOrdreSupprimerTableauDeAffectationsUtilisateur(int NumeroBase, std::uint8_t Mode,
                                                    TArrayOfNumero* Articles);
    // Takes the array over.
    TOrdreSupprimerTableauDeAffectationsUtilisateur(int NumeroBase, std::uint8_t Mode,
                                                    std::unique_ptr<TArrayOfNumero> Articles);
};

// ---- Dependants ----

// A user's or a group's deletion deletes its assignments first, through the array order above in the
// deletion's mode (checking included): the rules of the registry of dependants (RegistreDependants.h)
// on UTILISATEUR and GROUPEUTILISATEURS. Registered again: in place.
void EnregistrerReglesDependantsUtilisateurs();
