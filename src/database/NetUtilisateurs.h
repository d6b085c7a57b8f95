// The three tables of a protected base's users: "UTILISATEUR" (168-byte records, 112 before version
// 14.0.99.0), "GROUPEUTILISATEURS" (108, 76 before) and "AFFECTATIONUTILISATEUR" (16). The records
// are those of the slot's user base (database/Utilisateurs.h): the table object builds the record
// store and hands it to the user base, which then looks its records up there. Identifiers are stored
// as they are in the file (the records refer to each other by identifier).
//
// A table exists only when its slot has a user base; the creation routines registered in the base's
// table list check that.
#pragma once
#include "database/TableNet.h"
#include "database/Utilisateurs.h"

#include <memory>

// The common part of the three tables.
template <class R, std::uint8_t G> class TNetTableBaseUtilisateur : public TNetTableEntite<R> {
public:
    TNetTableBaseUtilisateur(INetBaseTables& Base, std::shared_ptr<const TDescriptionTable> Description);
    ~TNetTableBaseUtilisateur() override;

    static constexpr std::uint8_t Genre = G;
    // The user base of the table's slot (none outside a slot or without one).
    std::shared_ptr<TBaseUtilisateur> BaseUtilisateur() const;

    // The inherited store, then handed to the slot's user base.
    void CreerXi() override;
    void DetruireXi() override;
    // The user base's default records when the table is empty.
    void CreerArticlesParDefaut() override;

private:
    void Detacher();
};

class TNetUtilisateur : public TNetTableBaseUtilisateur<TypeArticleUtilisateur, GenreUtilisateur> {
public:
    explicit TNetUtilisateur(INetBaseTables& Base);
    ~TNetUtilisateur() override;
    static std::shared_ptr<const TDescriptionTable> Declaration();

    // Set while reading an older base when a password held the older built-in "no password" phrase.
    bool PassePhraseLue() const { return passePhraseLue_; }
    void SignalerPassePhrase() { passePhraseLue_ = true; }

protected:
    // Passwords still in the older reversible form are stored hashed before the table is written.
    IResultat FaireAvantSauvegardeTable() override;
    // Warns once that a base which stored the older "no password" phrase is not protected.
    IResultat FaireApresChargementTable() override;

private:
    bool passePhraseLue_ = false;
    TInscriptionSlot<TNetUtilisateur> inscription_;
};

class TNetGroupeUtilisateurs : public TNetTableBaseUtilisateur<TypeArticleGroupeUtilisateurs, GenreGroupe> {
public:
    explicit TNetGroupeUtilisateurs(INetBaseTables& Base);
    ~TNetGroupeUtilisateurs() override;
    static std::shared_ptr<const TDescriptionTable> Declaration();

private:
    TInscriptionSlot<TNetGroupeUtilisateurs> inscription_;
};

class TNetAffectationUtilisateur
    : public TNetTableBaseUtilisateur<TypeArticleAffectationUtilisateur, GenreAffectation> {
public:
    explicit TNetAffectationUtilisateur(INetBaseTables& Base);
    ~TNetAffectationUtilisateur() override;
    static std::shared_ptr<const TDescriptionTable> Declaration();

private:
    TInscriptionSlot<TNetAffectationUtilisateur> inscription_;
};

// The table of that slot (nullptr when none).
TNetUtilisateur* TableUtilisateursDeSlot(int Slot);
TNetGroupeUtilisateurs* TableGroupesUtilisateursDeSlot(int Slot);
TNetAffectationUtilisateur* TableAffectationsUtilisateurDeSlot(int Slot);

// ---- Verifiers ----

// A user of a base with a user base must have an assignment; the correction deletes the user through
// the user base ("SPR" is never deleted that way).
class TVerificateurUtilisateurAffectation : public TVerificationArticle {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& Options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& Options) override;
};

// An assignment must name an existing user, group and profile; the correction deletes it.
class TVerificateurAffectation : public TVerificationArticle {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& Options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& Options) override;
};

// ---- Registration ----

// Registers the creation of the three tables in the base's table list (each created only when its
// slot has a user base) and their merge rules. Idempotent.
void EnregistrerTablesUtilisateurs();
