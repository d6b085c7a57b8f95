#include "database/NetUtilisateurs.h"

#include "core/Comparaisons.h"
#include "core/ResultatParCode.h"
#include "database/FusionBase.h"
#include "database/TablesBase.h"
#include "database/WinNetBase.h"

#include <cstring>

namespace {

THandlesTable<TNetUtilisateur> handlesUtilisateurs{};
THandlesTable<TNetGroupeUtilisateurs> handlesGroupes{};
THandlesTable<TNetAffectationUtilisateur> handlesAffectations{};

// Older layouts: name as an ANSI short string of at most 32 characters at offset 4.
constexpr int LongueurNomAncien = 32;
// Older user: code string at 37 (up to the password at 72), password string at 72 (up to 89).
constexpr int DecalageCodeAncien = 37;
constexpr int LongueurMaxCodeAncien = 72 - DecalageCodeAncien - 1;
constexpr int DecalageMotDePasseAncien = 72;
constexpr int LongueurMaxMotDePasseAncien = 89 - DecalageMotDePasseAncien - 1;

TConditionVersion AvantVersion15() {
    return VersionInferieureA(14, 0, 99, 0, 4);
}

void MarquerValide(TNetXi&, const unsigned char*, unsigned char* memoire, int, IResultat&,
                   std::size_t decalage) {
    memoire[decalage] = 1;
}

TCleIndex CleNom(std::uint32_t decalage) {
    return TCleIndex{decalage, qintptr(sizeof(TypeChaineCourte32)), ComparerChainesCourtes};
}

} // namespace

// ---- Common part ----

template <class R, std::uint8_t G>
TNetTableBaseUtilisateur<R, G>::TNetTableBaseUtilisateur(INetBaseTables& base,
                                                         std::shared_ptr<const TDescriptionTable> d)
    : TNetTableEntite<R>(base, std::move(d)) {}

template <class R, std::uint8_t G> TNetTableBaseUtilisateur<R, G>::~TNetTableBaseUtilisateur() {
    Detacher();
}

template <class R, std::uint8_t G>
std::shared_ptr<TBaseUtilisateur> TNetTableBaseUtilisateur<R, G>::BaseUtilisateur() const {
    const int slot = this->Base().NumeroSlot();
    if (slot < 0 || slot >= NumeroBaseUtilisateurApplication) return nullptr;
    return BasesUtilisateurs().Base(slot);
}

template <class R, std::uint8_t G> void TNetTableBaseUtilisateur<R, G>::Detacher() {
    // The user base must not keep a store this table is about to free.
    if (!this->Handle()) return;
    if (const auto base = BaseUtilisateur(); base && base->Table(G) == this->Handle())
        base->UtiliserTable(G, nullptr);
}

template <class R, std::uint8_t G> void TNetTableBaseUtilisateur<R, G>::CreerXi() {
    Detacher();
    TNetTableEntite<R>::CreerXi();
    if (const auto base = BaseUtilisateur()) base->UtiliserTable(G, this->Handle());
}

template <class R, std::uint8_t G> void TNetTableBaseUtilisateur<R, G>::DetruireXi() {
    Detacher();
    TNetTableEntite<R>::DetruireXi();
}

template <class R, std::uint8_t G> void TNetTableBaseUtilisateur<R, G>::CreerArticlesParDefaut() {
    if (const auto base = BaseUtilisateur()) base->CreerArticlesParDefautSiVide(G);
}

template class TNetTableBaseUtilisateur<TypeArticleUtilisateur, GenreUtilisateur>;
template class TNetTableBaseUtilisateur<TypeArticleGroupeUtilisateurs, GenreGroupe>;
template class TNetTableBaseUtilisateur<TypeArticleAffectationUtilisateur, GenreAffectation>;

// ---- Users ----

std::shared_ptr<const TDescriptionTable> TNetUtilisateur::Declaration() {
    static const std::shared_ptr<const TDescriptionTable> description = [] {
        using R = TypeArticleUtilisateur;
        TDeclarationTable<R> d(QStringLiteral("UTILISATEUR"), QStringLiteral("TNetUtilisateur"));
        d.Champ(QStringLiteral("Nom"), &R::Nom)
            .Octets(QStringLiteral("Code"), &R::Code)
            .Octets(QStringLiteral("MotDePasse"), &R::MotDePasse)
            .Champ(QStringLiteral("MotDePasseModifiable"), &R::MotDePasseModifiable)
            .Champ(QStringLiteral("AdministrationPossible"), &R::AdministrationPossible);
        // The indexes the user base looks its records up with (TBaseUtilisateur::NouvelleTableXi).
        d.Index(true, {TCleIndex{std::uint32_t(offsetof(R, Code)), 0, ComparerChampsCodes}});
        d.Index(false, {CleNom(offsetof(R, Nom))});
        d.Verificateur<TVerificateurUtilisateurAffectation>();
        d.FormatCourant(168)
            .Champ(&R::Nom, 4)
            .Champ(&R::Code, 70)
            .Champ(&R::MotDePasse, 138)
            .Champ(&R::MotDePasseModifiable, 166)
            .Champ(&R::AdministrationPossible, 167)
            .Champ(&R::Ident, 0)
            .RegleLecture([](TNetXi& t, const unsigned char* f, unsigned char* m, int g, IResultat& r) {
                MarquerValide(t, f, m, g, r, offsetof(R, Valide));
            });
        d.FormatAncien(QStringLiteral("TNetUtilisateurAvant1500"), AvantVersion15(), 112)
            .Champ(&R::Ident, 0)
            .ChaineAnsi(&R::Nom, 4, LongueurNomAncien)
            .Champ(&R::MotDePasseModifiable, 89)
            .Champ(&R::AdministrationPossible, 111)
            .RegleLecture([](TNetXi& t, const unsigned char* f, unsigned char* m, int, IResultat&) {
                auto& article = *reinterpret_cast<R*>(m);
                const QString code =
                    ChaineAnsiQuelconqueVersChaine(f + DecalageCodeAncien, LongueurMaxCodeAncien);
                TexteVersCode(article.Code, code.trimmed().toUpper());
                // The length byte is bounded by the space the layout gives the string.
                const int longueur = std::min<int>(f[DecalageMotDePasseAncien], LongueurMaxMotDePasseAncien);
                TypeMotDePasseCrypte motDePasse{};
                const QByteArray ancien(reinterpret_cast<const char*>(f + DecalageMotDePasseAncien + 1),
                                        longueur);
                if (MotDePasseDepuisAncien(motDePasse, ancien)) {
                    if (auto* utilisateurs = dynamic_cast<TNetUtilisateur*>(&t))
                        utilisateurs->SignalerPassePhrase();
                }
                article.MotDePasse = motDePasse;
                article.Valide = 1;
            });
        return d.Construire();
    }();
    return description;
}

TNetUtilisateur::TNetUtilisateur(INetBaseTables& base)
    : TNetTableBaseUtilisateur(base, Declaration()),
      inscription_(handlesUtilisateurs, this, base.NumeroSlot()) {}

TNetUtilisateur::~TNetUtilisateur() = default;

IResultat TNetUtilisateur::FaireAvantSauvegardeTable() {
    if (TXi* xi = Handle()) {
        for (const std::uint32_t n : xi->XiListerNumeros(0)) {
            TypeArticleUtilisateur article;
            if (!xi->XiLireDans(n, &article)) continue;
            try {
                if (MigrerMotDePasse(article.MotDePasse)) xi->XiModifierNumero(n, &article);
            } catch (const ECryptage&) {
                // Left in its older form; it is tried again at the next save.
            }
        }
    }
    return TNetTableBaseUtilisateur::FaireAvantSauvegardeTable();
}

IResultat TNetUtilisateur::FaireApresChargementTable() {
    IResultat r = TNetTableBaseUtilisateur::FaireApresChargementTable();
    if (passePhraseLue_) {
        passePhraseLue_ = false;
        DialoguesBase().Message(
            QStringLiteral("Utilisateurs"),
            QStringLiteral(
                "Un mot de passe de cette base était le mot de passe vide des versions précédentes : "
                "il a été vidé et la base n'est plus protégée par ce mot de passe."));
    }
    return r;
}

// ---- Groups ----

std::shared_ptr<const TDescriptionTable> TNetGroupeUtilisateurs::Declaration() {
    static const std::shared_ptr<const TDescriptionTable> description = [] {
        using R = TypeArticleGroupeUtilisateurs;
        TDeclarationTable<R> d(QStringLiteral("GROUPEUTILISATEURS"),
                               QStringLiteral("TNetGroupeUtilisateurs"));
        d.Champ(QStringLiteral("Nom"), &R::Nom)
            .Champ(QStringLiteral("Genre"), &R::Genre)
            .Octets(QStringLiteral("Autorisations"), &R::Autorisations)
            .Champ(QStringLiteral("Drapeau"), &R::Drapeau)
            .Champ(QStringLiteral("Delai"), &R::Delai);
        d.Index(true, {CleNom(offsetof(R, Nom))});
        d.Index(false, {TCleIndex{std::uint32_t(offsetof(R, Genre)), 0, ComparerByte}});
        auto valide = [](TNetXi& t, const unsigned char* f, unsigned char* m, int g, IResultat& r) {
            MarquerValide(t, f, m, g, r, offsetof(R, Valide));
        };
        d.FormatCourant(108)
            .Champ(&R::Ident, 0)
            .Champ(&R::Nom, 4)
            .Champ(&R::Genre, 70)
            .Champ(&R::Autorisations, 71)
            .Champ(&R::Drapeau, 103)
            .Champ(&R::Delai, 104)
            .RegleLecture(valide);
        d.FormatAncien(QStringLiteral("TNetGroupeUtilisateursAvant1500"), AvantVersion15(), 76)
            .Champ(&R::Ident, 0)
            .ChaineAnsi(&R::Nom, 4, LongueurNomAncien)
            .Champ(&R::Genre, 37)
            .Champ(&R::Autorisations, 38)
            .Champ(&R::Drapeau, 70)
            .Champ(&R::Delai, 72)
            .RegleLecture(valide);
        return d.Construire();
    }();
    return description;
}

TNetGroupeUtilisateurs::TNetGroupeUtilisateurs(INetBaseTables& base)
    : TNetTableBaseUtilisateur(base, Declaration()), inscription_(handlesGroupes, this, base.NumeroSlot()) {}

TNetGroupeUtilisateurs::~TNetGroupeUtilisateurs() = default;

// ---- Assignments ----

std::shared_ptr<const TDescriptionTable> TNetAffectationUtilisateur::Declaration() {
    static const std::shared_ptr<const TDescriptionTable> description = [] {
        using R = TypeArticleAffectationUtilisateur;
        TDeclarationTable<R> d(QStringLiteral("AFFECTATIONUTILISATEUR"),
                               QStringLiteral("TNetAffectationUtilisateur"));
        d.Champ(QStringLiteral("Profil"), &R::Profil)
            .Champ(QStringLiteral("Groupe"), &R::Groupe)
            .Champ(QStringLiteral("Utilisateur"), &R::Utilisateur);
        auto cle = [](std::size_t decalage) {
            return TCleIndex{std::uint32_t(decalage), 0, ComparerCardinal};
        };
        d.Index(true, {cle(offsetof(R, Profil)), cle(offsetof(R, Utilisateur))});
        d.Index(false, {cle(offsetof(R, Groupe))});
        d.Index(false, {cle(offsetof(R, Utilisateur))});
        d.Verificateur<TVerificateurAffectation>();
        d.FormatCourant(16)
            .Champ(&R::Ident, 0)
            .Champ(&R::Profil, 4)
            .Champ(&R::Groupe, 8)
            .Champ(&R::Utilisateur, 12)
            .RegleLecture([](TNetXi& t, const unsigned char* f, unsigned char* m, int g, IResultat& r) {
                MarquerValide(t, f, m, g, r, offsetof(R, Valide));
            });
        return d.Construire();
    }();
    return description;
}

TNetAffectationUtilisateur::TNetAffectationUtilisateur(INetBaseTables& base)
    : TNetTableBaseUtilisateur(base, Declaration()),
      inscription_(handlesAffectations, this, base.NumeroSlot()) {}

TNetAffectationUtilisateur::~TNetAffectationUtilisateur() = default;

TNetUtilisateur* TableUtilisateursDeSlot(int slot) {
    return TableDeSlot(handlesUtilisateurs, slot);
}
TNetGroupeUtilisateurs* TableGroupesUtilisateursDeSlot(int slot) {
    return TableDeSlot(handlesGroupes, slot);
}
TNetAffectationUtilisateur* TableAffectationsUtilisateurDeSlot(int slot) {
    return TableDeSlot(handlesAffectations, slot);
}

// ---- Verifiers ----

namespace {

std::shared_ptr<TBaseUtilisateur> BaseUtilisateurDe(const TNetXi* table) {
    if (!table) return nullptr;
    const int slot = table->Base().NumeroSlot();
    if (slot < 0 || slot >= NumeroBaseUtilisateurApplication) return nullptr;
    return BasesUtilisateurs().Base(slot);
}

} // namespace

IResultat TVerificateurUtilisateurAffectation::VerifierArticle(TOptionsVerificationArticle&) {
    const auto base = BaseUtilisateurDe(Table());
    if (!base || !TamponCourant()) return {};
    TypeArticleUtilisateur utilisateur;
    std::memcpy(&utilisateur, TamponCourant(), sizeof utilisateur);
    TXi* affectations = base->Table(GenreAffectation);
    TypeArticleAffectationUtilisateur cle{};
    cle.Utilisateur = utilisateur.Ident;
    if (affectations && !affectations->XiListerNumerosCle(4, &cle).empty()) return {};
    return Erreur(QStringLiteral("Utilisateur de base utilisateur non affecté ") +
                  CodeVersTexte(utilisateur.Code));
}

IResultat TVerificateurUtilisateurAffectation::CorrigerArticle(TOptionsVerificationArticle& options) {
    options.Arret = true;
    TypeArticleUtilisateur utilisateur{};
    if (TamponCourant()) std::memcpy(&utilisateur, TamponCourant(), sizeof utilisateur);
    const QString code = CodeVersTexte(utilisateur.Code);
    const auto base = BaseUtilisateurDe(Table());
    if (base && base->SupprimerUtilisateur(utilisateur.Ident))
        return Erreur(QStringLiteral("Suppression de l'utilisateur isolé ") + code);
    return Erreur(QStringLiteral("Suppression impossible de l'utilisateur isolé ") + code);
}

IResultat TVerificateurAffectation::VerifierArticle(TOptionsVerificationArticle&) {
    const auto base = BaseUtilisateurDe(Table());
    if (!base || !TamponCourant()) return {};
    TypeArticleAffectationUtilisateur a;
    std::memcpy(&a, TamponCourant(), sizeof a);
    TypeArticleUtilisateur utilisateur;
    if (!base->LireUtilisateur(a.Utilisateur, utilisateur))
        return Erreur(QStringLiteral("Affectation référence un utilisateur inexistant ") +
                      QString::number(a.Utilisateur));
    TypeArticleGroupeUtilisateurs groupe;
    if (!base->LireGroupe(a.Groupe, groupe))
        return Erreur(QStringLiteral("Affectation référence un groupe inexistant ") +
                      QString::number(a.Groupe));
    TypeArticleProfilServeur profil;
    if (!BasesUtilisateurs().LireProfil(a.Profil, profil))
        return Erreur(QStringLiteral("Affectation référence un profil serveur inexistant ") +
                      QString::number(a.Profil));
    return {};
}

IResultat TVerificateurAffectation::CorrigerArticle(TOptionsVerificationArticle& options) {
    options.Arret = true;
    TypeArticleAffectationUtilisateur a{};
    if (TamponCourant()) std::memcpy(&a, TamponCourant(), sizeof a);
    const auto base = BaseUtilisateurDe(Table());
    if (base && base->SupprimerAffectation(a.Ident))
        return Erreur(QStringLiteral("Suppression d'une affectation isolée ") + QString::number(a.Ident));
    return Erreur(QStringLiteral("Suppression impossible d'une affectation isolée  "));
}

// ---- Merge ----

namespace {

IResultat FusionnerUtilisateur(TNetXi& destination, const void* donnees, TNetParametresFusion&) {
    TypeArticleUtilisateur entrant;
    std::memcpy(&entrant, donnees, sizeof entrant);
    const auto base = BaseUtilisateurDe(&destination);
    if (!base) return {};
    TypeArticleUtilisateur local;
    std::uint32_t numero = base->ChercherUtilisateurParCode(entrant.Code, local);
    if (!numero) {
        local = entrant;
        if (EstCode(local, QStringLiteral("SPR"))) local.MotDePasse = TypeMotDePasseCrypte{};
        numero = base->CreerUtilisateurSurModele(local);
    } else if (!EstCode(local, QStringLiteral("SPR")) && EstMotDePasseVide(local.MotDePasse) &&
               !EstMotDePasseVide(entrant.MotDePasse)) {
        base->ChangerMotDePasse(local.Code, entrant.MotDePasse, true);
    }
    if (numero) AjouterTraduction(&destination, entrant.Ident, local.Ident);
    return {};
}

IResultat FusionnerGroupe(TNetXi& destination, const void* donnees, TNetParametresFusion&) {
    TypeArticleGroupeUtilisateurs entrant;
    std::memcpy(&entrant, donnees, sizeof entrant);
    const auto base = BaseUtilisateurDe(&destination);
    if (!base) return {};
    TypeArticleGroupeUtilisateurs local;
    std::uint32_t numero = base->ChercherGroupeParNom(entrant.Nom.VersChaine(), local);
    if (!numero) {
        local = entrant;
        numero = base->CreerGroupeSurModele(local);
    }
    if (numero) AjouterTraduction(&destination, entrant.Ident, local.Ident);
    return {};
}

IResultat FusionnerAffectation(TNetXi& destination, const void* donnees, TNetParametresFusion&) {
    TypeArticleAffectationUtilisateur entrant;
    std::memcpy(&entrant, donnees, sizeof entrant);
    const auto base = BaseUtilisateurDe(&destination);
    if (!base) return {};
    // The translations of the two other tables are kept by identifier.
    const int slot = destination.Base().NumeroSlot();
    std::uint32_t utilisateur = entrant.Utilisateur;
    std::uint32_t groupe = entrant.Groupe;
    if (!TraduireNumero(utilisateur, TableUtilisateursDeSlot(slot)) ||
        !TraduireNumero(groupe, TableGroupesUtilisateursDeSlot(slot)))
        return {};
    const std::uint32_t profil = IdentProfilParDefaut();
    TypeArticleAffectationUtilisateur existante;
    if (base->ChercherAffectation(utilisateur, profil, existante)) return {};
    TypeArticleAffectationUtilisateur a;
    InitialiserAffectation(a);
    a.Utilisateur = utilisateur;
    a.Groupe = groupe;
    a.Profil = profil;
    base->CreerAffectation(a);
    return {};
}

template <class T>
std::unique_ptr<TCustomNetDonnee> CreerSiBaseUtilisateur(INetBaseTables& tables, const TypeVersion& version,
                                                         int slot) {
    if (slot < 0 || slot >= NumeroBaseUtilisateurApplication || !BasesUtilisateurs().Base(slot))
        return nullptr;
    return PreparerTable(std::make_unique<T>(tables), version);
}

} // namespace

void EnregistrerTablesUtilisateurs() {
    EnregistrerCreationTable(QStringLiteral("UTILISATEUR"), CreerSiBaseUtilisateur<TNetUtilisateur>);
    EnregistrerCreationTable(QStringLiteral("GROUPEUTILISATEURS"),
                             CreerSiBaseUtilisateur<TNetGroupeUtilisateurs>);
    EnregistrerCreationTable(QStringLiteral("AFFECTATIONUTILISATEUR"),
                             CreerSiBaseUtilisateur<TNetAffectationUtilisateur>);
    DefinirReglesFusion(QStringLiteral("UTILISATEUR"),
                        TDeclarationReglesFusion().FusionnerArticle(FusionnerUtilisateur).Construire());
    DefinirReglesFusion(QStringLiteral("GROUPEUTILISATEURS"),
                        TDeclarationReglesFusion().FusionnerArticle(FusionnerGroupe).Construire());
    DefinirReglesFusion(QStringLiteral("AFFECTATIONUTILISATEUR"),
                        TDeclarationReglesFusion().FusionnerArticle(FusionnerAffectation).Construire());
}
