// Users, groups and rights of a base.
//
// A protected base carries its own users; whoever opens it logs in, and the group of the logged user
// decides the access level (modification with user administration, modification, consultation). The
// same model exists once for the whole application (user base number 4). This unit holds the records
// (users, groups, assignments of a user to a group on a profile, profiles), the user bases that keep
// them in Xi tables, the process-wide registry of user bases with its change notifications, the
// logged-user object with its connection record, and the identification of a user.
//
// Ownership: the registry holds the user bases (std::shared_ptr, so that a window keeping a user base's
// administration interface keeps it alive); a user base holds its logged user (std::shared_ptr).
// Main thread only.
//
// Stored passwords are hashed (database/Cryptage.h): the user tables never hold a password that can be
// read back. A typed password travels in the connection record in the reversible form, and is wiped
// from the record as soon as the identification is done.
#pragma once
#include "core/ChaineCourte.h"
#include "core/Xi.h"
#include "database/Cryptage.h"

#include <QtCore/QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// Codes of the built-in users: the supervisor and the teachers' shared account.
inline const QString CodeSuperviseur = QStringLiteral("SPR");
inline const QString CodeEnseignants = QStringLiteral("INV");

class TBaseUtilisateur;
class TInfoUtilisateurLogue;

// ---- Kinds and codes ----

// Kind of a record of a user base.
inline constexpr std::uint8_t GenreProfil = 0;
inline constexpr std::uint8_t GenreUtilisateur = 1;
inline constexpr std::uint8_t GenreGroupe = 2;
inline constexpr std::uint8_t GenreAffectation = 3;

enum TypeGenreModif : std::uint8_t { GM_Creation = 0, GM_Modification = 1, GM_Suppression = 2 };

// Group kinds (`Genre` of a group).
inline constexpr std::uint8_t GenreGroupeAdmin = 0;
inline constexpr std::uint8_t GenreGroupeModif = 1;
inline constexpr std::uint8_t GenreGroupeConsult = 2;
inline constexpr std::uint8_t GenreGroupeModeConsultation = 3;

// Requested login mode: 3 modification, 4 no choice, 5 consultation, 7 teacher, 8 administrator only,
// 9 code and password with the levels of mode 7.
using TypeModeConnexion = std::uint8_t;
// Access level: 0 modification with user administration, 1 modification, 2 consultation, 6 refused.
using TypeNiveauAcces = std::uint8_t;
inline constexpr TypeNiveauAcces NiveauAdministration = 0;
inline constexpr TypeNiveauAcces NiveauModification = 1;
inline constexpr TypeNiveauAcces NiveauConsultation = 2;
inline constexpr TypeNiveauAcces NiveauNonIdentifie = 6;

// The level a mode gives to a user whose group has that kind (3: no group; above 3: refused).
TypeNiveauAcces NiveauAccesDuMode(TypeModeConnexion Mode, std::uint8_t GenreGroupe);

// The user base number of the application; 0 to 3 are the base slots.
inline constexpr int NumeroBaseUtilisateurApplication = 4;

// ---- Records ----
// The first bytes of each record are its file form (168, 108 and 16 bytes); `Valide` follows, in memory
// only. Records are trivially copyable; `{}` is all zero (an all-zero code field reads as empty).

struct TypeArticleUtilisateur {
    std::uint32_t Ident;
    TypeChaineCourte32 Nom;
    TypeIdentifiantCrypte Code;      // unique in its user base, compared ignoring case
    TypeMotDePasseCrypte MotDePasse; // empty: no password
    std::uint8_t MotDePasseModifiable;
    std::uint8_t AdministrationPossible;
    std::uint8_t Valide;
};
static_assert(offsetof(TypeArticleUtilisateur, Code) == 70);
static_assert(offsetof(TypeArticleUtilisateur, MotDePasse) == 138);
static_assert(offsetof(TypeArticleUtilisateur, AdministrationPossible) == 167);
static_assert(offsetof(TypeArticleUtilisateur, Valide) == 168);

struct TypeArticleGroupeUtilisateurs {
    std::uint32_t Ident;
    TypeChaineCourte32 Nom; // unique in its user base, compared ignoring case
    std::uint8_t Genre;
    std::uint8_t Autorisations[32]; // right n: bit n mod 8 of byte n div 8
    std::uint8_t Drapeau;
    std::uint32_t Delai;
    std::uint8_t Valide;
};
static_assert(offsetof(TypeArticleGroupeUtilisateurs, Genre) == 70);
static_assert(offsetof(TypeArticleGroupeUtilisateurs, Autorisations) == 71);
static_assert(offsetof(TypeArticleGroupeUtilisateurs, Drapeau) == 103);
static_assert(offsetof(TypeArticleGroupeUtilisateurs, Delai) == 104);
static_assert(offsetof(TypeArticleGroupeUtilisateurs, Valide) == 108);

struct TypeArticleAffectationUtilisateur {
    std::uint32_t Ident;
    std::uint32_t Profil;
    std::uint32_t Groupe;
    std::uint32_t Utilisateur;
    std::uint8_t Valide;
};
static_assert(offsetof(TypeArticleAffectationUtilisateur, Valide) == 16);

// Profiles are kept by the registry, never in a file; only `Ident` and `Nom` are used.
struct TypeArticleProfilServeur {
    std::uint32_t Ident;
    TypeChaineCourte32 Nom;
    std::uint8_t Valide;
};

// Defaults: all zero, empty code and password, AdministrationPossible 1, Valide 1.
void InitialiserUtilisateur(TypeArticleUtilisateur& Article);
// Defaults: all zero, Genre 1, Autorisations 1..255, Drapeau 1, Delai 1800, Valide 1.
void InitialiserGroupe(TypeArticleGroupeUtilisateurs& Article);
void InitialiserAffectation(TypeArticleAffectationUtilisateur& Article);
void InitialiserProfil(TypeArticleProfilServeur& Article);
bool AutorisationDonnee(const TypeArticleGroupeUtilisateurs& Groupe, int Droit);
// The code in clear equals the text exactly (the stored code is upper case).
bool EstCode(const TypeArticleUtilisateur& Article, const QString& Code);

// A record of any kind: its number in its table (0 = none), its kind, and a copy of the record (only
// the member of its kind is meaningful).
struct TypeArticleBaseUtilisateur {
    std::uint32_t Numero = 0;
    std::uint8_t Genre = GenreProfil;
    TypeArticleProfilServeur Profil{};
    TypeArticleUtilisateur Utilisateur{};
    TypeArticleGroupeUtilisateurs Groupe{};
    TypeArticleAffectationUtilisateur Affectation{};

    std::uint32_t Ident() const;
    // The name of a profile, user or group; empty for an assignment.
    QString Nom() const;
};

// ---- The connection record ----

// The person a teacher login found (the staff tables derive their own description from it).
class TPersonneConnexion {
public:
    virtual ~TPersonneConnexion();
};

struct TypeInfoConnexion {
    std::int32_t Present = 0;    // 1 for a login
    std::int32_t NumeroBase = 4; // the user base asked for
    TypeIdentifiantCrypte Code{};
    TypeMotDePasseCrypte MotDePasse{}; // typed password, reversible form, wiped after identification
    TypeIdentifiantCrypte CodePersonnel{};
    TypeMotDePasseCrypte MotDePassePersonnel{}; // likewise, mode 7
    std::uint32_t Ressource = 0;                // the teacher found in mode 7
    std::shared_ptr<const TPersonneConnexion> Personne;
    std::uint8_t Acces = 0; // 2 for a consultation access
    TypeModeConnexion ModeDemande = 3;
    TypeNiveauAcces NiveauAcces = NiveauNonIdentifie;
};

// What the teacher login needs of the staff tables: the teacher of a login identifier in the current
// base's teachers' personal information, with its internet password. The staff layer installs it.
struct TypeProfesseurConnexion {
    std::uint32_t Ident = 0;
    std::shared_ptr<const TPersonneConnexion> Personne;
    TypeMotDePasseCrypte MotDePasse{};
};
using TChercherProfesseurParIdentifiant =
    std::function<bool(const TypeIdentifiantCrypte& Identifiant, TypeProfesseurConnexion& Professeur)>;
// Empty uninstalls it.
void InstallerChercherProfesseurParIdentifiant(TChercherProfesseurParIdentifiant Recherche);
// False without an installed lookup.
bool ChercherProfesseurParIdentifiant(const TypeIdentifiantCrypte& Identifiant,
                                      TypeProfesseurConnexion& Professeur);

// The identification of a login (run after the login screen wrote the record): sets NiveauAcces (6 when
// refused), Ressource and Personne, and wipes the typed passwords from the record.
void IdentifierUtilisateur(TypeInfoConnexion& Infos);

// What the login screen uses.
class IEcranConnexion {
public:
    virtual ~IEcranConnexion() = default;
    virtual void LireInfos(TypeInfoConnexion& Infos) const = 0;
    virtual void EcrireInfos(const TypeInfoConnexion& Infos) = 0;
    virtual std::int32_t ValeurNulle() const = 0;
    virtual bool EstIdentifie() const = 0;
    virtual void AffecterUtilisateur(std::int32_t Numero) = 0;
    virtual void InvaliderNiveauAcces() = 0;
    virtual bool Identifier() = 0;
};

// ---- The logged user ----

class TInfoUtilisateurLogue : public IEcranConnexion,
                              public std::enable_shared_from_this<TInfoUtilisateurLogue> {
public:
    // `Create`: Present 1, NumeroBase the user base's number (4 without one), Code "SPR", ModeDemande 3,
    // NiveauAcces 6; Genre 0 empties the code (anonymous), Genre 2 sets Present 0, Genre 1 keeps the
    // supervisor. Attached to the user base's number (-1 without one), BaseProtegee := its EstProtegee.
    TInfoUtilisateurLogue(TBaseUtilisateur* Base, int Genre);
    // `CreateCopie`: from a copy of a connection record.
    TInfoUtilisateurLogue(TBaseUtilisateur* Base, const TypeInfoConnexion& Infos);
    ~TInfoUtilisateurLogue() override;
    TInfoUtilisateurLogue(const TInfoUtilisateurLogue&) = delete;
    TInfoUtilisateurLogue& operator=(const TInfoUtilisateurLogue&) = delete;

    // Becomes the logged user of the user base (the previous one is released); with Activer,
    // MettreAJourActivation(Base, True) and answers whether the user base is now active; else true.
    // The object must be held by a std::shared_ptr.
    virtual bool Attacher(TBaseUtilisateur& Base, bool Activer);
    virtual void Detacher();
    virtual void Actualiser();
    virtual void ActualiserNiveauAcces();

    // IEcranConnexion
    void LireInfos(TypeInfoConnexion& Infos) const override;
    void EcrireInfos(const TypeInfoConnexion& Infos) override;
    std::int32_t ValeurNulle() const override;
    bool EstIdentifie() const override;
    // NumeroBase := Numero, NiveauAcces := 6, no teacher.
    void AffecterUtilisateur(std::int32_t Numero) override;
    void InvaliderNiveauAcces() override;
    // Here: NiveauAcces := 6, no teacher; true. The product's local class runs IdentifierUtilisateur.
    bool Identifier() override;

    // CodePersonnel when a teacher is set, else Code; answers whether a teacher is set.
    bool CodeEffectif(TypeIdentifiantCrypte& Code) const;
    bool EstConnecte() const;
    bool EstSuperviseur() const;
    bool SuperviseurHorsProtection() const;
    bool SuperviseurDeBase() const;
    TypeNiveauAcces NiveauAcces() const { return infos_.NiveauAcces; }
    TypeModeConnexion ModeDemande() const { return infos_.ModeDemande; }
    void AffecterModeDemande(TypeModeConnexion Mode) { infos_.ModeDemande = Mode; }
    const std::shared_ptr<const TPersonneConnexion>& Personne() const { return infos_.Personne; }
    bool AvecPersonne() const { return infos_.Personne != nullptr; }
    // The user base it is attached to exists and is number 0 or 4.
    bool EstDeBaseActivable() const;
    int NumeroAttache() const { return numeroAttache_; }
    bool BaseProtegee() const { return baseProtegee_; }

protected:
    TypeInfoConnexion& Infos() { return infos_; }
    const TypeInfoConnexion& Infos() const { return infos_; }
    void AffecterBaseProtegee(bool Protegee) { baseProtegee_ = Protegee; }

private:
    TypeInfoConnexion infos_;
    int numeroAttache_ = -1;
    bool baseProtegee_ = false;
};

// ---- The administration interface of a user base ----

class IAdmininistrationBaseUtilisateur {
public:
    virtual ~IAdmininistrationBaseUtilisateur() = default;

    virtual bool AdministrationAutorisee() const = 0;
    virtual bool PeutModifierGenre(std::uint8_t Genre) const = 0;
    virtual bool PeutSupprimer(const TypeArticleBaseUtilisateur& Article) const = 0;
    virtual bool PeutModifierCode(const TypeArticleBaseUtilisateur& Article) const = 0;
    virtual bool EstModifiable(const TypeArticleBaseUtilisateur& Article) const = 0;
    virtual int Numero() const = 0;
    // The user base of that number (0 to 4), none when there is none.
    virtual std::shared_ptr<IAdmininistrationBaseUtilisateur> BaseUtilisateur(int Numero) const = 0;
    // Record numbers of the kind in the order of the index (0: creation order).
    virtual void Lister(std::uint8_t Genre, int NumIndex, std::vector<std::uint32_t>& Liste) const = 0;
    // The user record numbers assigned to the group on the profile, in the assignments' group order.
    virtual void ListerUtilisateursDuGroupe(const TypeArticleBaseUtilisateur& Groupe,
                                            const TypeArticleBaseUtilisateur& Profil,
                                            std::vector<std::uint32_t>& Liste) const = 0;
    virtual bool LireArticle(std::uint8_t Genre, std::uint32_t Numero,
                             TypeArticleBaseUtilisateur& Article) const = 0;
    // The next live record of the list after Position (-1 starts); false and Position -1 at the end.
    virtual bool Suivant(std::uint8_t Genre, TypeArticleBaseUtilisateur& Article, int& Position,
                         const std::vector<std::uint32_t>& Liste) const = 0;
    virtual bool Modifier(TypeArticleBaseUtilisateur& Article) = 0;
    // The new record's number goes into Article.Numero.
    virtual bool Creer(TypeArticleBaseUtilisateur& Article) = 0;
    // Article.Numero := 0 on success.
    virtual bool Supprimer(TypeArticleBaseUtilisateur& Article) = 0;
    virtual bool CreerAffectationDe(TypeArticleBaseUtilisateur& Article,
                                    const TypeArticleBaseUtilisateur& Profil,
                                    const TypeArticleBaseUtilisateur& Groupe,
                                    const TypeArticleBaseUtilisateur& Utilisateur) = 0;
    // A profile by name, a user by code, a group by name (ignoring case).
    virtual bool Chercher(std::uint8_t Genre, const QString& Texte,
                          TypeArticleBaseUtilisateur& Article) const = 0;
    virtual bool GroupeAAffectations(const TypeArticleBaseUtilisateur& Profil,
                                     const TypeArticleBaseUtilisateur& Groupe) const = 0;
    // The user's assignment on the profile when its group is that group (true); otherwise a default
    // assignment holding the three identifiers (false).
    virtual bool AffectationDe(const TypeArticleBaseUtilisateur& Profil,
                               const TypeArticleBaseUtilisateur& Groupe, TypeArticleBaseUtilisateur& Article,
                               const TypeArticleBaseUtilisateur& Utilisateur) const = 0;
    virtual void InitialiserArticle(std::uint8_t Genre, TypeArticleBaseUtilisateur& Article) const = 0;
    // The user "SPR" and the groups of kind 0.
    virtual bool EstSpecial(const TypeArticleBaseUtilisateur& Article) const = 0;
};

// ---- User bases ----

class TBaseUtilisateur : public IAdmininistrationBaseUtilisateur,
                         public std::enable_shared_from_this<TBaseUtilisateur> {
public:
    explicit TBaseUtilisateur(int Numero);
    ~TBaseUtilisateur() override;
    TBaseUtilisateur(const TBaseUtilisateur&) = delete;
    TBaseUtilisateur& operator=(const TBaseUtilisateur&) = delete;

    // ---- Virtual operations ----
    virtual void CreerProfilsParDefaut(bool Vide);
    // The users "SPR" and "INV".
    virtual void CreerUtilisateursParDefaut(bool Vide);
    // The administration group.
    virtual void CreerGroupesParDefaut(bool Vide);
    virtual void CreerAffectationsParDefaut(bool Vide);
    virtual void Enregistrer();
    virtual bool EstProtegee() const = 0;
    virtual bool AvecFichier() const = 0;
    virtual bool EstProfilReserve(const TypeArticleProfilServeur& Article) const;
    // "SPR" and "INV".
    virtual bool EstUtilisateurReserve(const TypeArticleUtilisateur& Article) const;
    // Kind 0.
    virtual bool EstGroupeReserve(const TypeArticleGroupeUtilisateurs& Article) const;
    virtual bool EstAffectationReservee(const TypeArticleAffectationUtilisateur& Article) const;

    // Table writers: the record number, 0 when refused (duplicate code or name, pair already
    // assigned, missing record, invalid assignment). Numero: the record changed or deleted.
    virtual std::uint32_t EcrireProfil(TypeGenreModif Genre, std::uint32_t Numero, bool NouvelIdent,
                                       bool Notifier, bool Enregistrer, TypeArticleProfilServeur& Article);
    virtual std::uint32_t EcrireUtilisateur(TypeGenreModif Genre, std::uint32_t Numero, bool NouvelIdent,
                                            bool Notifier, bool Enregistrer, TypeArticleUtilisateur& Article);
    virtual std::uint32_t EcrireGroupe(TypeGenreModif Genre, std::uint32_t Numero, bool NouvelIdent,
                                       bool Notifier, bool Enregistrer,
                                       TypeArticleGroupeUtilisateurs& Article);
    virtual std::uint32_t EcrireAffectation(TypeGenreModif Genre, std::uint32_t Numero, bool NouvelIdent,
                                            bool Notifier, bool Enregistrer,
                                            TypeArticleAffectationUtilisateur& Article);

    // Record operations: creations answer the record number (0 on failure) and leave the stored record
    // in Article; modifications and deletions answer their success.
    virtual std::uint32_t CreerUtilisateur(const QString& Code, TypeArticleUtilisateur& Article) = 0;
    virtual std::uint32_t CreerUtilisateurSurModele(TypeArticleUtilisateur& Article) = 0;
    virtual bool ModifierUtilisateur(TypeArticleUtilisateur& Article) = 0;
    virtual bool SupprimerUtilisateur(std::uint32_t Ident) = 0;
    virtual std::uint32_t CreerGroupe(const QString& Nom, TypeArticleGroupeUtilisateurs& Article) = 0;
    virtual std::uint32_t CreerGroupeSurModele(TypeArticleGroupeUtilisateurs& Article) = 0;
    virtual bool ModifierGroupe(TypeArticleGroupeUtilisateurs& Article) = 0;
    virtual bool SupprimerGroupe(std::uint32_t Ident) = 0;
    virtual std::uint32_t CreerAffectation(TypeArticleAffectationUtilisateur& Article) = 0;
    virtual bool ModifierAffectation(TypeArticleAffectationUtilisateur& Article) = 0;
    virtual bool SupprimerAffectation(std::uint32_t Ident) = 0;

    // Logins; here the null object (the product's user bases give the real ones).
    virtual std::shared_ptr<TInfoUtilisateurLogue> ConnecterSuperviseur(bool Consultation);
    virtual std::shared_ptr<TInfoUtilisateurLogue>
    IdentifierAdministrateur(bool Reutiliser, const QString& Titre, bool SansDemande);
    virtual std::shared_ptr<TInfoUtilisateurLogue> ConnecterParDefaut(const QString& Titre);

    // IAdmininistrationBaseUtilisateur
    bool AdministrationAutorisee() const override;
    bool PeutModifierGenre(std::uint8_t Genre) const override;
    bool PeutSupprimer(const TypeArticleBaseUtilisateur& Article) const override;
    bool PeutModifierCode(const TypeArticleBaseUtilisateur& Article) const override;
    bool EstModifiable(const TypeArticleBaseUtilisateur& Article) const override;
    int Numero() const override { return numero_; }
    std::shared_ptr<IAdmininistrationBaseUtilisateur> BaseUtilisateur(int Numero) const override;
    void Lister(std::uint8_t Genre, int NumIndex, std::vector<std::uint32_t>& Liste) const override;
    void ListerUtilisateursDuGroupe(const TypeArticleBaseUtilisateur& Groupe,
                                    const TypeArticleBaseUtilisateur& Profil,
                                    std::vector<std::uint32_t>& Liste) const override;
    bool LireArticle(std::uint8_t Genre, std::uint32_t Numero,
                     TypeArticleBaseUtilisateur& Article) const override;
    bool Suivant(std::uint8_t Genre, TypeArticleBaseUtilisateur& Article, int& Position,
                 const std::vector<std::uint32_t>& Liste) const override;
    bool Modifier(TypeArticleBaseUtilisateur& Article) override;
    bool Creer(TypeArticleBaseUtilisateur& Article) override;
    bool Supprimer(TypeArticleBaseUtilisateur& Article) override;
    bool CreerAffectationDe(TypeArticleBaseUtilisateur& Article, const TypeArticleBaseUtilisateur& Profil,
                            const TypeArticleBaseUtilisateur& Groupe,
                            const TypeArticleBaseUtilisateur& Utilisateur) override;
    bool Chercher(std::uint8_t Genre, const QString& Texte,
                  TypeArticleBaseUtilisateur& Article) const override;
    bool GroupeAAffectations(const TypeArticleBaseUtilisateur& Profil,
                             const TypeArticleBaseUtilisateur& Groupe) const override;
    bool AffectationDe(const TypeArticleBaseUtilisateur& Profil, const TypeArticleBaseUtilisateur& Groupe,
                       TypeArticleBaseUtilisateur& Article,
                       const TypeArticleBaseUtilisateur& Utilisateur) const override;
    void InitialiserArticle(std::uint8_t Genre, TypeArticleBaseUtilisateur& Article) const override;
    bool EstSpecial(const TypeArticleBaseUtilisateur& Article) const override;

    // The logged user of the active user base is "SPR".
    bool SuperviseurActif() const;
    // The four default-record operations, each told whether its table was empty.
    void InitialiserTables();

    // ---- Lookups (record number, 0 when absent; the record copied into Article) ----
    std::uint32_t LireUtilisateur(std::uint32_t Ident, TypeArticleUtilisateur& Article) const;
    std::uint32_t LireGroupe(std::uint32_t Ident, TypeArticleGroupeUtilisateurs& Article) const;
    std::uint32_t LireAffectation(std::uint32_t Ident, TypeArticleAffectationUtilisateur& Article) const;
    std::uint32_t ChercherUtilisateurParCode(const TypeIdentifiantCrypte& Code,
                                             TypeArticleUtilisateur& Article) const;
    std::uint32_t ChercherUtilisateurParCode(const QString& Code, TypeArticleUtilisateur& Article) const;
    std::uint32_t ChercherGroupeParNom(const QString& Nom, TypeArticleGroupeUtilisateurs& Article) const;
    std::uint32_t ChercherAffectation(std::uint32_t Utilisateur, std::uint32_t Profil,
                                      TypeArticleAffectationUtilisateur& Article) const;
    std::uint32_t GroupeDe(std::uint32_t Utilisateur, std::uint32_t Profil,
                           TypeArticleGroupeUtilisateurs& Groupe) const;
    // Identifiers in creation order.
    std::vector<std::uint32_t> ListerUtilisateurs() const;
    std::vector<std::uint32_t> ListerUtilisateursSansAffectation() const;
    std::vector<std::uint32_t> ListerProfils() const;

    // Stores the new password field of the user of that code (Forcer overrides MotDePasseModifiable 0).
    // An older reversible field given here is stored hashed.
    bool ChangerMotDePasse(const TypeIdentifiantCrypte& Code, const TypeMotDePasseCrypte& MotDePasse,
                           bool Forcer);
    // The user's group on the profile becomes Groupe (an assignment is created when there is none).
    bool AffecterGroupe(std::uint32_t Utilisateur, std::uint32_t Groupe, std::uint32_t Profil);
    // An assignment whose user, group and profile exist, and whose user may administer when the group is
    // of kind 0.
    bool AffectationValide(const TypeArticleAffectationUtilisateur& Article) const;

    // ---- Tables ----
    // (Re)creates the table of the kind with its indexes, owned by the user base, counter 0 (kind 0:
    // the registry's profiles table).
    void CreerTable(std::uint8_t Genre);
    // Makes the user base work on a table held by another object (a base's table object), built by
    // NouvelleTableXi; nullptr forgets it. The table must outlive its use here.
    void UtiliserTable(std::uint8_t Genre, TXi* Table);
    // A new empty Xi table of the kind with its indexes: users 1 Ident, 2 Code (field comparison),
    // 3 Nom; groups 1 Ident, 2 Nom, 3 Genre; assignments 1 Ident, 2 (Profil, Utilisateur), 3 Groupe,
    // 4 Utilisateur; profiles 1 Ident, 2 Nom. Indexes 1 and 2 are unique.
    static std::unique_ptr<TXi> NouvelleTableXi(std::uint8_t Genre);
    // The table of the kind (nullptr when none; kind 0: the registry's).
    TXi* Table(std::uint8_t Genre) const;
    std::uint32_t Compteur(std::uint8_t Genre) const;
    void AffecterCompteur(std::uint8_t Genre, std::uint32_t Valeur);
    // When the table of the kind is empty, its default-record operation with True.
    void CreerArticlesParDefautSiVide(std::uint8_t Genre);
    // Makes the record of that ident current in its table; false when absent.
    bool LireParIdent(std::uint32_t Ident, std::uint8_t Genre);

    // The logged user (nullptr until one is attached).
    const std::shared_ptr<TInfoUtilisateurLogue>& UtilisateurLogue() const { return utilisateurLogue_; }

protected:
    // The record operations written directly with the table writers, notifying and saving (what the
    // application's user base does).
    std::uint32_t CreerUtilisateurDirect(const QString& Code, TypeArticleUtilisateur& Article);
    std::uint32_t CreerUtilisateurSurModeleDirect(TypeArticleUtilisateur& Article);
    bool ModifierUtilisateurDirect(TypeArticleUtilisateur& Article);
    bool SupprimerUtilisateurDirect(std::uint32_t Ident);
    std::uint32_t CreerGroupeDirect(const QString& Nom, TypeArticleGroupeUtilisateurs& Article);
    std::uint32_t CreerGroupeSurModeleDirect(TypeArticleGroupeUtilisateurs& Article);
    bool ModifierGroupeDirect(TypeArticleGroupeUtilisateurs& Article);
    bool SupprimerGroupeDirect(std::uint32_t Ident);
    std::uint32_t CreerAffectationDirect(TypeArticleAffectationUtilisateur& Article);
    bool ModifierAffectationDirect(TypeArticleAffectationUtilisateur& Article);
    bool SupprimerAffectationDirect(std::uint32_t Ident);

private:
    friend class TInfoUtilisateurLogue;
    struct TableGenre {
        std::unique_ptr<TXi> Possedee;
        TXi* Xi = nullptr;
        std::uint32_t Compteur = 0;
    };
    TableGenre* TableDuGenre(std::uint8_t Genre);
    const TableGenre* TableDuGenre(std::uint8_t Genre) const;
    bool EstUtilisateurAdministrable(const TypeArticleUtilisateur& Article) const;
    void NotifierEtEnregistrer(std::uint8_t Genre, TypeGenreModif Modif, const void* Article,
                               bool Enregistrer);

    TableGenre utilisateurs_;
    TableGenre groupes_;
    TableGenre affectations_;
    int numero_;
    std::shared_ptr<TInfoUtilisateurLogue> utilisateurLogue_;
};

// The application's user base (number 4): protected, without file in this program, with its three
// tables created at construction. Its record operations use the table writers directly.
class TBaseUtilisateurDApplication : public TBaseUtilisateur {
public:
    TBaseUtilisateurDApplication();
    bool EstProtegee() const override { return true; }
    bool AvecFichier() const override { return false; }
    const QString& NomFichier() const { return nomFichier_; }
    bool EnChargement() const { return enChargement_; }

    std::uint32_t CreerUtilisateur(const QString& Code, TypeArticleUtilisateur& Article) override;
    std::uint32_t CreerUtilisateurSurModele(TypeArticleUtilisateur& Article) override;
    bool ModifierUtilisateur(TypeArticleUtilisateur& Article) override;
    bool SupprimerUtilisateur(std::uint32_t Ident) override;
    std::uint32_t CreerGroupe(const QString& Nom, TypeArticleGroupeUtilisateurs& Article) override;
    std::uint32_t CreerGroupeSurModele(TypeArticleGroupeUtilisateurs& Article) override;
    bool ModifierGroupe(TypeArticleGroupeUtilisateurs& Article) override;
    bool SupprimerGroupe(std::uint32_t Ident) override;
    std::uint32_t CreerAffectation(TypeArticleAffectationUtilisateur& Article) override;
    bool ModifierAffectation(TypeArticleAffectationUtilisateur& Article) override;
    bool SupprimerAffectation(std::uint32_t Ident) override;

private:
    QString nomFichier_;
    bool enChargement_ = false;
};

// Start of the application's user base: the null logged user (a plain one when Nul is empty), the
// registration as number 4 with activation, the profiles table, and without a file name the default
// records.
void InstallerBaseUtilisateurDApplication(const std::shared_ptr<TBaseUtilisateurDApplication>& Base,
                                          std::shared_ptr<TInfoUtilisateurLogue> Nul = nullptr);

// A base slot's user base (0 to 3): its tables are those of the base (UtiliserTable), saved in the base
// file; never a file of its own. Protection and record operations are the product's.
class TBaseUtilisateurDeBase : public TBaseUtilisateur {
public:
    explicit TBaseUtilisateurDeBase(int Numero);
    bool AvecFichier() const override { return false; }
};

// ---- The registry ----

using TypeAOFNotifierBaseUtilisateurActive = std::function<void(int Numero)>;
using TypeAOFNotifierChangementUtilisateurs =
    std::function<void(TypeGenreModif Genre, const TypeArticleUtilisateur& Article, int Numero)>;
using TypeAOFNotifierChangementGroupesUtilisateurs =
    std::function<void(TypeGenreModif Genre, const TypeArticleGroupeUtilisateurs& Article, int Numero)>;
using TypeAOFNotifierChangementAffectationsUtilisateurs =
    std::function<void(TypeGenreModif Genre, const TypeArticleAffectationUtilisateur& Article, int Numero)>;
using TypeAOFNotifierChangementProfilsServeurs =
    std::function<void(TypeGenreModif Genre, const TypeArticleProfilServeur& Article)>;

class TBasesUtilisateurs {
public:
    TBasesUtilisateurs();
    // Releases the user bases still registered and the profiles; the subscribers are dropped.
    ~TBasesUtilisateurs();
    TBasesUtilisateurs(const TBasesUtilisateurs&) = delete;
    TBasesUtilisateurs& operator=(const TBasesUtilisateurs&) = delete;

    // Numbers 0 to 4 only (else false): the user base already there is removed (Retirer), the new one
    // stored, ActiverBase(Numero, Activer); answers whether it is the active one.
    bool Enregistrer(std::shared_ptr<TBaseUtilisateur> Base, bool Activer);
    // At the end of a user base: tells the logged user of user base 0 (of 4 when Numero is 0 or slot 0
    // is empty) unless Numero is 4 or active, deactivates the number and empties the place.
    void Retirer(int Numero);
    void ActiverBase(int Numero, bool Activer);
    int ActiverNumero(int Numero);
    void MettreAJourActivation(TBaseUtilisateur& Base, bool Activer);
    // The active number, -1 for none.
    int BaseActive() const { return active_; }
    // The user base of that number (0 to 4), none otherwise.
    std::shared_ptr<TBaseUtilisateur> Base(int Numero) const;
    // Traduire("GroupeUtilisateursAdministration"), read when the registry was created.
    const QString& NomGroupeAdministration() const { return nomGroupeAdministration_; }

    // The null logged user: anonymous, level 6 (a plain one is made when none was given).
    std::shared_ptr<TInfoUtilisateurLogue> UtilisateurNul();
    void DefinirUtilisateurNul(std::shared_ptr<TInfoUtilisateurLogue> Nul);

    // ---- Profiles ----
    void CreerTableProfils();
    TXi* TableProfils() const { return profils_.get(); }
    std::uint32_t CompteurProfils() const { return compteurProfils_; }
    std::uint32_t EcrireProfil(TypeGenreModif Genre, std::uint32_t Numero, bool NouvelIdent, bool Notifier,
                               bool Enregistrer, TypeArticleProfilServeur& Article);
    std::uint32_t CreerProfil(const QString& Nom, TypeArticleProfilServeur& Article);
    bool ModifierProfil(TypeArticleProfilServeur& Article);
    bool SupprimerProfil(std::uint32_t Ident);
    std::uint32_t LireProfil(std::uint32_t Ident, TypeArticleProfilServeur& Article) const;
    std::uint32_t ChercherProfil(const QString& Nom, TypeArticleProfilServeur& Article) const;
    // Identifiers in creation order.
    std::vector<std::uint32_t> ListerProfils() const;

    // ---- Subscribers (called in subscription order; a token per subscription) ----
    int AbonnerBaseActive(TypeAOFNotifierBaseUtilisateurActive Abonne);
    int AbonnerUtilisateurs(TypeAOFNotifierChangementUtilisateurs Abonne);
    int AbonnerGroupes(TypeAOFNotifierChangementGroupesUtilisateurs Abonne);
    int AbonnerAffectations(TypeAOFNotifierChangementAffectationsUtilisateurs Abonne);
    int AbonnerProfils(TypeAOFNotifierChangementProfilsServeurs Abonne);
    void Desabonner(int Jeton);

    void NotifierUtilisateurs(TypeGenreModif Genre, const TypeArticleUtilisateur& Article, int Numero);
    void NotifierGroupes(TypeGenreModif Genre, const TypeArticleGroupeUtilisateurs& Article, int Numero);
    void NotifierAffectations(TypeGenreModif Genre, const TypeArticleAffectationUtilisateur& Article,
                              int Numero);
    void NotifierProfils(TypeGenreModif Genre, const TypeArticleProfilServeur& Article);

private:
    template <class F> struct Abonnement {
        int Jeton;
        F Fonction;
    };
    template <class F> static std::vector<F> Copie(const std::vector<Abonnement<F>>& liste);

    std::unique_ptr<TXi> profils_;
    std::uint32_t compteurProfils_ = 0;
    std::shared_ptr<TBaseUtilisateur> bases_[5];
    int active_ = -1;
    QString nomGroupeAdministration_;
    std::shared_ptr<TInfoUtilisateurLogue> nul_;
    int prochainJeton_ = 1;
    std::vector<Abonnement<TypeAOFNotifierBaseUtilisateurActive>> abonnesActive_;
    std::vector<Abonnement<TypeAOFNotifierChangementUtilisateurs>> abonnesUtilisateurs_;
    std::vector<Abonnement<TypeAOFNotifierChangementGroupesUtilisateurs>> abonnesGroupes_;
    std::vector<Abonnement<TypeAOFNotifierChangementAffectationsUtilisateurs>> abonnesAffectations_;
    std::vector<Abonnement<TypeAOFNotifierChangementProfilsServeurs>> abonnesProfils_;
};

// ---- Process-wide routines ----

// The registry, created on first call.
TBasesUtilisateurs& BasesUtilisateurs();
// Destroys the registry (end of the application, tests); the next call of BasesUtilisateurs makes a new one.
void LibererBasesUtilisateurs();
// The user base of that number (0 to 4); any other number: the active one; none when there is none.
std::shared_ptr<TBaseUtilisateur> BaseUtilisateurNumero(int Numero);
// The logged user of that user base (of the active one for other numbers), or the null logged user.
std::shared_ptr<TInfoUtilisateurLogue> UtilisateurLogueDe(int Numero);
// Numbers 0 to 3: ConnecterParDefaut of that user base; the null logged user otherwise.
std::shared_ptr<TInfoUtilisateurLogue> ConnecterBase(int Numero, const QString& Titre);
// ConnecterSuperviseur of the application's user base; the null logged user without one.
std::shared_ptr<TInfoUtilisateurLogue> ConnecterSuperviseurApplication(bool Consultation);
// The kind of the group of the logged user of that user base on the default profile; 1 when there is
// no logged code, no such user, no assignment or no group.
std::uint8_t GenreGroupeUtilisateurLogue(int Numero);

// The default profile: "Bidon", and the identifier of the registry's profile of that name (0 when absent).
QString NomProfilParDefaut();
std::uint32_t IdentProfilParDefaut();

// Protection of a base by the supervisor's password. After the password window changed the password of
// "SPR": the activation follows EstProtegee. Removing the protection (after the user confirmed): the
// password of "SPR" emptied by force, then the activation follows; false when the change failed.
void ApresProtectionBase(TBaseUtilisateur& Base);
bool RetirerProtectionBase(TBaseUtilisateur& Base);
