// The product's layer on the users' model: the reserved users and groups of a school, the default
// profile "Bidon", the base slot's user base whose records change through orders, the logins
// (supervisor, administrator with a password prompt, login when a base is opened), the logged-user
// classes, the password prompt, and the access check of orders.
//
// Questions to the user go through injected interfaces: the password prompt (IDlgVerificationMDP) and
// the login screen (IEcranLogin). Tests install scripted ones; without one, a prompt is a refusal.
//
// Differences from the older behaviour, on purpose:
// - passwords are compared by the stored field (database/Cryptage.h): case counts for new passwords;
// - after each wrong password the prompt waits, longer after each consecutive failure (the wait is
//   injected: AttenteApresEchec), so that retrying by reopening the prompt gains nothing;
// - the logged user's level is checked where orders execute (InstallerControleAccesUtilisateurs), not
//   only by menus.
#pragma once
#include "database/OrdreReseau.h"
#include "database/Utilisateurs.h"

#include <QtCore/QString>
#include <functional>
#include <memory>

// ---- Reserved names ----

QString BUDefautCodeCPE();                      // "CE"
QString BUDefautCodeSurveillant();              // "SU"
QString BUDefautCodeConseiller();               // "CO"
QString BUDefautNomGroupeCPE();                 // "CPE"
QString BUDefautNomGroupeSurveillant();         // "Surveillants"
QString BUDefautNomGroupeConseiller();          // "Conseiller d'orientation"
QString BUDefautNomGroupeEncadrement();         // "Encadrement social"
QString BUDefautNomGroupeModeDeConsultation1(); // "Consultation mode 1"
QString BUDefautNomGroupeModeDeConsultation2(); // "Consultation mode 2"

// ---- The password prompt ----

class IDlgVerificationMDP {
public:
    virtual ~IDlgVerificationMDP() = default;
    // Shows the dialog (caption Titre; the field holds MotDePasse). True when closed with OK: MotDePasse
    // then holds the typed text. False when cancelled.
    virtual bool Executer(const QString& Titre, QString& MotDePasse) = 0;
    // A message that closes itself after DelaiMs milliseconds.
    virtual void AfficherMessageAvecDelai(const QString& Texte, int DelaiMs) = 0;
};
// Process-wide; nullptr: every prompt is cancelled.
void DefinirDlgVerificationMDP(std::shared_ptr<IDlgVerificationMDP> Dialogue);
// The wait after a wrong password (milliseconds); by default the thread sleeps.
void DefinirAttenteApresEchec(std::function<void(int Millisecondes)> Attente);
// The wait after the n-th consecutive wrong password: 1 s, doubled each time, at most 30 s.
int DelaiApresEchec(int NombreEchecs);
// Consecutive wrong passwords since the last right one.
int EchecsConsecutifsMotDePasse();
// After a wrong password at any prompt: one more consecutive failure, then its wait. A right password
// forgets the failures.
void AttendreApresEchecMotDePasse();
void OublierEchecsMotDePasse();

// Up to max(Essais, 1) showings; true when a typed password matched Attendu. With AccepterSiEgal, a
// proposed password that matches is accepted without showing anything. Each wrong password shows
// "Mot de passe incorrect!" for 2500 ms, then waits.
bool VerifierMotDePasse(const QString& Titre, const TypeMotDePasseCrypte& Attendu, const QString& Propose,
                        int Essais, bool AccepterSiEgal);

// ---- Login screen ----

// The login screen of a protected base (the application shows it): it writes the typed code, password
// and mode into the record through the interface and calls Identifier until the level is not 6 or the
// user cancels. True when accepted.
class IEcranLogin {
public:
    virtual ~IEcranLogin() = default;
    virtual bool Executer(IEcranConnexion& Connexion) = 0;
};
// nullptr: the screen is cancelled.
void DefinirEcranLogin(std::shared_ptr<IEcranLogin> Ecran);

// ---- Logged users ----

class TInfoUtilisateurLogueZeF : public TInfoUtilisateurLogue {
public:
    using TInfoUtilisateurLogue::TInfoUtilisateurLogue;
    // The inherited step, then Actualiser.
    bool Attacher(TBaseUtilisateur& Base, bool Activer) override;
    // Attached to the application's user base: the working mode follows whether the user may modify;
    // then the application's handler is told.
    void Actualiser() override;
};
// The application's handler of logged-user changes.
void DefinirGestionnaireUtilisateurLogue(std::function<void(TInfoUtilisateurLogue&)> Gestionnaire);

// The object the login screen works on: its Identifier is the identification of a login.
class TInfoUtilisateurLocalZeF : public TInfoUtilisateurLogueZeF {
public:
    TInfoUtilisateurLocalZeF(TBaseUtilisateur* Base, bool NonIdentifie, int Genre);
    bool EstIdentifie() const override { return !nonIdentifie_; }
    bool Identifier() override;

private:
    bool nonIdentifie_;
};

// The connection record of Create(Base, Genre) with NiveauAcces := Niveau, made into a
// TInfoUtilisateurLogueZeF and attached (Activer).
std::shared_ptr<TInfoUtilisateurLogue> CreerUtilisateurLogue(TBaseUtilisateur& Base, int Genre, bool Activer,
                                                             TypeNiveauAcces Niveau);

// ---- User bases ----

// The product's rules shared by the two kinds of user bases.
template <class B> class TBaseUtilisateurProduitZEF : public B {
public:
    using B::B;
    void CreerProfilsParDefaut(bool Vide) override;
    void CreerGroupesParDefaut(bool Vide) override;
    void CreerAffectationsParDefaut(bool Vide) override;
    bool EstProfilReserve(const TypeArticleProfilServeur& Article) const override;
    bool EstUtilisateurReserve(const TypeArticleUtilisateur& Article) const override;
    bool EstGroupeReserve(const TypeArticleGroupeUtilisateurs& Article) const override;
    bool EstAffectationReservee(const TypeArticleAffectationUtilisateur& Article) const override;
    bool PeutModifierGenre(std::uint8_t Genre) const override;
    bool PeutSupprimer(const TypeArticleBaseUtilisateur& Article) const override;
    bool PeutModifierCode(const TypeArticleBaseUtilisateur& Article) const override;
    bool EstModifiable(const TypeArticleBaseUtilisateur& Article) const override;

protected:
    // The two consultation-mode groups (the application's user base only).
    void CreerGroupesConsultation();
    // Each user in creation order joins the default group of its code on the default profile.
    void AffecterGroupesParDefaut();
};

class TBaseUtilisateurDApplicationZEF : public TBaseUtilisateurProduitZEF<TBaseUtilisateurDApplication> {
public:
    using TBaseUtilisateurProduitZEF::TBaseUtilisateurProduitZEF;
    void CreerGroupesParDefaut(bool Vide) override;
    std::shared_ptr<TInfoUtilisateurLogue> ConnecterSuperviseur(bool Consultation) override;
    std::shared_ptr<TInfoUtilisateurLogue> IdentifierAdministrateur(bool Reutiliser, const QString& Titre,
                                                                    bool SansDemande) override;
};

class TBaseUtilisateurDApplicationVurezudavZEF : public TBaseUtilisateurDApplicationZEF {
public:
    using TBaseUtilisateurDApplicationZEF::TBaseUtilisateurDApplicationZEF;
    bool AvecFichier() const override { return false; }
    bool AdministrationAutorisee() const override { return false; }
};

class TBaseUtilisateurDeBaseZEF : public TBaseUtilisateurProduitZEF<TBaseUtilisateurDeBase> {
public:
    using TBaseUtilisateurProduitZEF::TBaseUtilisateurProduitZEF;
    // The slot holds a base and "SPR" has a password.
    bool EstProtegee() const override;

    // Through the orders of the base's user tables, mode 0; 0 or false on failure.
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

    std::shared_ptr<TInfoUtilisateurLogue> IdentifierAdministrateur(bool Reutiliser, const QString& Titre,
                                                                    bool SansDemande) override;
    std::shared_ptr<TInfoUtilisateurLogue> ConnecterParDefaut(const QString& Titre) override;
};

// The single-user class: a protected base of slot 0 asks for a login through the login screen.
class TBaseUtilisateurDeBaseVurezudavZEF : public TBaseUtilisateurDeBaseZEF {
public:
    using TBaseUtilisateurDeBaseZEF::TBaseUtilisateurDeBaseZEF;
    std::shared_ptr<TInfoUtilisateurLogue> ConnecterParDefaut(const QString& Titre) override;
};

// ---- Access check of orders ----

// Whether the logged user of that slot's user base may only consult: level 2 or 6 once a user is logged
// (while a base is being read nobody is logged yet, and its default records are created).
bool ConsultationSeulement(int Slot);
// Installs the order access check: an order that may change data is refused while the logged user of its
// base's slot (slot 0 for an order without a base) may only consult.
// Refuses, while a user is logged on the order's slot: every change at the consultation level; any
// change of a user table below the administration level (MessageGestionUtilisateursRefusee).
void InstallerControleAccesUtilisateurs();
QString MessageGestionUtilisateursRefusee();

// ---- Start-up ----

// The users' part of the program's base: creation of the three user tables, the users' base of a slot
// created and released with the base, the logged user's questions, the access check of orders.
// Idempotent; called at start-up and by tests.
void InstallerBasesUtilisateursZEF();
