#include "database/Utilisateurs.h"

#include "core/Comparaisons.h"
#include "core/Dictionnaire.h"
#include "core/Textes.h"

#include <algorithm>
#include <cstring>

namespace {

TChercherProfesseurParIdentifiant& RechercheProfesseur() {
    static TChercherProfesseurParIdentifiant recherche;
    return recherche;
}

std::unique_ptr<TBasesUtilisateurs>& Registre() {
    static std::unique_ptr<TBasesUtilisateurs> registre;
    return registre;
}

bool NumeroValide(int numero) {
    return numero >= 0 && numero <= NumeroBaseUtilisateurApplication;
}

// The record of that key in an index; 0 when absent (Article is then left as it was).
template <class R> std::uint32_t ChercherParCle(TXi* xi, int numIndex, const R& cle, R& article) {
    if (!xi) return 0;
    const std::uint32_t n = xi->XiNumeroCle(numIndex, &cle);
    if (n) xi->XiLireDans(n, &article);
    return n;
}

template <class R> std::uint32_t LireParIdentDans(TXi* xi, std::uint32_t ident, R& article) {
    if (!ident) return 0;
    R cle{};
    cle.Ident = ident;
    return ChercherParCle(xi, 1, cle, article);
}

template <class R> std::vector<std::uint32_t> IdentsEnOrdreDeCreation(TXi* xi) {
    std::vector<std::uint32_t> idents;
    if (!xi) return idents;
    for (std::uint32_t n : xi->XiListerNumeros(0)) {
        R r;
        if (xi->XiLireDans(n, &r)) idents.push_back(r.Ident);
    }
    return idents;
}

// A short name found by an index that ignores case must still equal the whole asked name.
bool NomEgal(const TypeChaineCourte32& nom, const QString& texte) {
    return ComparerChainesSansCasse(nom.VersChaine(), texte) == 0;
}

// The generic writer steps shared by the four tables: creation (with the ident counter),
// modification, deletion. Answers the record number, 0 when refused.
template <class R>
std::uint32_t EcrireDans(TXi* xi, std::uint32_t& compteur, TypeGenreModif genre, std::uint32_t numero,
                         bool nouvelIdent, R& article) {
    if (!xi) return 0;
    switch (genre) {
    case GM_Creation:
        if (nouvelIdent) article.Ident = ++compteur;
        compteur = std::max(compteur, article.Ident);
        return xi->XiCreerArticleDepuis(&article);
    case GM_Modification:
        return xi->XiModifierNumero(numero, &article) ? numero : 0;
    case GM_Suppression: {
        // Subscribers and cascades are told the record that was deleted.
        R ancien;
        if (!xi->XiLireDans(numero, &ancien)) return 0;
        if (!xi->XiSupprimerNumero(numero)) return 0;
        article = ancien;
        return numero;
    }
    }
    return 0;
}

void DefinirIndex(TXi& xi, int numIndex, bool unique,
                  std::initializer_list<std::pair<std::size_t, TRoutineComparaison>> champs,
                  qintptr parametre = 0) {
    xi.XiCreerIndex(numIndex, static_cast<int>(champs.size()), unique);
    int numChamp = 1;
    for (const auto& [decalage, routine] : champs)
        xi.XiDefinirChampIndex(numIndex, numChamp++, static_cast<std::uint32_t>(decalage), parametre,
                               routine);
}

// Wipes the typed passwords of a connection record when the identification ends.
class EffacementMotsDePasse {
public:
    explicit EffacementMotsDePasse(TypeInfoConnexion& infos) : infos_(infos) {}
    ~EffacementMotsDePasse() {
        infos_.MotDePasse = TypeMotDePasseCrypte{};
        infos_.MotDePassePersonnel = TypeMotDePasseCrypte{};
    }
    EffacementMotsDePasse(const EffacementMotsDePasse&) = delete;
    EffacementMotsDePasse& operator=(const EffacementMotsDePasse&) = delete;

private:
    TypeInfoConnexion& infos_;
};

// A typed password checked against a stored one; a typed field that cannot be read is refused.
bool MotDePasseSaisiCorrect(const TypeMotDePasseCrypte& stocke, const TypeMotDePasseCrypte& saisi) {
    if (EstMotDePasseVide(stocke)) return false;
    QString texte;
    try {
        texte = MotDePasseVersTexte(saisi);
    } catch (const ECryptage&) {
        return false;
    }
    return VerifierMotDePasse(stocke, texte);
}

} // namespace

// ---- Levels ----

TypeNiveauAcces NiveauAccesDuMode(TypeModeConnexion mode, std::uint8_t genre) {
    if (genre > 3) return NiveauNonIdentifie;
    static constexpr TypeNiveauAcces mode3[4] = {0, 0, 6, 6};
    static constexpr TypeNiveauAcces mode4[4] = {1, 1, 1, 6};
    static constexpr TypeNiveauAcces mode5[4] = {2, 2, 2, 2};
    static constexpr TypeNiveauAcces mode7[4] = {0, 0, 1, 2};
    static constexpr TypeNiveauAcces mode8[4] = {0, 6, 6, 6};
    switch (mode) {
    case 3:
        return mode3[genre];
    case 4:
        return mode4[genre];
    case 5:
        return mode5[genre];
    case 7:
    case 9:
        return mode7[genre];
    case 8:
        return mode8[genre];
    default:
        return NiveauNonIdentifie;
    }
}

// ---- Records ----

void InitialiserUtilisateur(TypeArticleUtilisateur& article) {
    article = TypeArticleUtilisateur{};
    TexteVersCode(article.Code, {});
    article.AdministrationPossible = 1;
    article.Valide = 1;
}

void InitialiserGroupe(TypeArticleGroupeUtilisateurs& article) {
    article = TypeArticleGroupeUtilisateurs{};
    article.Genre = GenreGroupeModif;
    std::memset(article.Autorisations, 0xFF, sizeof article.Autorisations);
    article.Autorisations[0] = 0xFE; // rights 1 to 255
    article.Drapeau = 1;
    article.Delai = 1800;
    article.Valide = 1;
}

void InitialiserAffectation(TypeArticleAffectationUtilisateur& article) {
    article = TypeArticleAffectationUtilisateur{};
    article.Valide = 1;
}

void InitialiserProfil(TypeArticleProfilServeur& article) {
    article = TypeArticleProfilServeur{};
    article.Valide = 1;
}

bool AutorisationDonnee(const TypeArticleGroupeUtilisateurs& groupe, int droit) {
    if (droit < 0 || droit > 255) return false;
    return (groupe.Autorisations[droit / 8] >> (droit % 8)) & 1;
}

bool EstCode(const TypeArticleUtilisateur& article, const QString& code) {
    return CodeVersTexte(article.Code) == code;
}

std::uint32_t TypeArticleBaseUtilisateur::Ident() const {
    switch (Genre) {
    case GenreProfil:
        return Profil.Ident;
    case GenreUtilisateur:
        return Utilisateur.Ident;
    case GenreGroupe:
        return Groupe.Ident;
    case GenreAffectation:
        return Affectation.Ident;
    default:
        return 0;
    }
}

QString TypeArticleBaseUtilisateur::Nom() const {
    switch (Genre) {
    case GenreProfil:
        return Profil.Nom.VersChaine();
    case GenreUtilisateur:
        return Utilisateur.Nom.VersChaine();
    case GenreGroupe:
        return Groupe.Nom.VersChaine();
    default:
        return {};
    }
}

// ---- Teacher lookup and identification ----

TPersonneConnexion::~TPersonneConnexion() = default;

void InstallerChercherProfesseurParIdentifiant(TChercherProfesseurParIdentifiant recherche) {
    RechercheProfesseur() = std::move(recherche);
}

bool ChercherProfesseurParIdentifiant(const TypeIdentifiantCrypte& identifiant,
                                      TypeProfesseurConnexion& professeur) {
    const auto& recherche = RechercheProfesseur();
    return recherche && recherche(identifiant, professeur);
}

void IdentifierUtilisateur(TypeInfoConnexion& infos) {
    EffacementMotsDePasse effacement(infos);
    infos.NiveauAcces = NiveauNonIdentifie;
    infos.Ressource = 0;
    infos.Personne.reset();
    if (!NumeroValide(infos.NumeroBase)) return;
    const auto base = BasesUtilisateurs().Base(infos.NumeroBase);
    if (!base) return;

    TypeArticleUtilisateur utilisateur;
    if (infos.ModeDemande == 7) {
        if (!base->ChercherUtilisateurParCode(CodeEnseignants, utilisateur)) return;
        TypeProfesseurConnexion professeur;
        if (!ChercherProfesseurParIdentifiant(infos.CodePersonnel, professeur)) return;
        if (!MotDePasseSaisiCorrect(professeur.MotDePasse, infos.MotDePassePersonnel)) return;
        infos.Ressource = professeur.Ident;
        infos.Personne = professeur.Personne;
    } else {
        if (!base->ChercherUtilisateurParCode(infos.Code, utilisateur)) return;
        if (!MotDePasseSaisiCorrect(utilisateur.MotDePasse, infos.MotDePasse)) return;
    }

    std::uint8_t genre = 3;
    TypeArticleGroupeUtilisateurs groupe;
    if (EstCode(utilisateur, CodeSuperviseur)) {
        if (base->ChercherGroupeParNom(BasesUtilisateurs().NomGroupeAdministration(), groupe))
            genre = groupe.Genre;
    } else if (base->GroupeDe(utilisateur.Ident, IdentProfilParDefaut(), groupe)) {
        genre = groupe.Genre;
    }
    infos.NiveauAcces = NiveauAccesDuMode(infos.ModeDemande, genre);
}

// ---- Logged user ----

TInfoUtilisateurLogue::TInfoUtilisateurLogue(TBaseUtilisateur* base, int genre) {
    infos_.Present = 1;
    infos_.NumeroBase = base ? base->Numero() : NumeroBaseUtilisateurApplication;
    TexteVersCode(infos_.Code, genre == 0 ? QString() : CodeSuperviseur);
    TexteVersCode(infos_.CodePersonnel, {});
    infos_.ModeDemande = 3;
    infos_.NiveauAcces = NiveauNonIdentifie;
    if (genre == 2) infos_.Present = 0;
    numeroAttache_ = base ? base->Numero() : -1;
    baseProtegee_ = base && base->EstProtegee();
}

TInfoUtilisateurLogue::TInfoUtilisateurLogue(TBaseUtilisateur* base, const TypeInfoConnexion& infos)
    : infos_(infos) {
    numeroAttache_ = base ? base->Numero() : -1;
    baseProtegee_ = base && base->EstProtegee();
}

TInfoUtilisateurLogue::~TInfoUtilisateurLogue() = default;

bool TInfoUtilisateurLogue::Attacher(TBaseUtilisateur& base, bool activer) {
    numeroAttache_ = base.Numero();
    base.utilisateurLogue_ = shared_from_this();
    if (!activer) return true;
    BasesUtilisateurs().MettreAJourActivation(base, true);
    return BasesUtilisateurs().BaseActive() == base.Numero();
}

void TInfoUtilisateurLogue::Detacher() {}
void TInfoUtilisateurLogue::Actualiser() {}
void TInfoUtilisateurLogue::ActualiserNiveauAcces() {}

void TInfoUtilisateurLogue::LireInfos(TypeInfoConnexion& infos) const {
    infos = infos_;
}

void TInfoUtilisateurLogue::EcrireInfos(const TypeInfoConnexion& infos) {
    infos_ = infos;
}

std::int32_t TInfoUtilisateurLogue::ValeurNulle() const {
    return 0;
}

bool TInfoUtilisateurLogue::EstIdentifie() const {
    return true;
}

void TInfoUtilisateurLogue::AffecterUtilisateur(std::int32_t numero) {
    infos_.NumeroBase = numero;
    infos_.NiveauAcces = NiveauNonIdentifie;
    infos_.Ressource = 0;
    infos_.Personne.reset();
}

void TInfoUtilisateurLogue::InvaliderNiveauAcces() {
    infos_.NiveauAcces = NiveauNonIdentifie;
}

bool TInfoUtilisateurLogue::Identifier() {
    infos_.NiveauAcces = NiveauNonIdentifie;
    infos_.Ressource = 0;
    infos_.Personne.reset();
    return true;
}

bool TInfoUtilisateurLogue::CodeEffectif(TypeIdentifiantCrypte& code) const {
    const bool avecPersonne = infos_.Personne != nullptr;
    code = avecPersonne ? infos_.CodePersonnel : infos_.Code;
    return avecPersonne;
}

bool TInfoUtilisateurLogue::EstConnecte() const {
    if (infos_.NiveauAcces == NiveauNonIdentifie) return false;
    TypeIdentifiantCrypte code;
    CodeEffectif(code);
    return !CodeVersTexte(code).isEmpty();
}

bool TInfoUtilisateurLogue::EstSuperviseur() const {
    TypeIdentifiantCrypte code;
    CodeEffectif(code);
    return CodeVersTexte(code) == CodeSuperviseur;
}

bool TInfoUtilisateurLogue::SuperviseurHorsProtection() const {
    return EstSuperviseur() && (infos_.NumeroBase == NumeroBaseUtilisateurApplication || !baseProtegee_);
}

bool TInfoUtilisateurLogue::SuperviseurDeBase() const {
    return EstSuperviseur() && (infos_.NumeroBase < NumeroBaseUtilisateurApplication ||
                                (numeroAttache_ >= 0 && numeroAttache_ <= 3 && baseProtegee_));
}

bool TInfoUtilisateurLogue::EstDeBaseActivable() const {
    if (numeroAttache_ != 0 && numeroAttache_ != NumeroBaseUtilisateurApplication) return false;
    return BasesUtilisateurs().Base(numeroAttache_) != nullptr;
}

// ---- User base ----

TBaseUtilisateur::TBaseUtilisateur(int numero) : numero_(numero) {}

TBaseUtilisateur::~TBaseUtilisateur() = default;

TBaseUtilisateur::TableGenre* TBaseUtilisateur::TableDuGenre(std::uint8_t genre) {
    switch (genre) {
    case GenreUtilisateur:
        return &utilisateurs_;
    case GenreGroupe:
        return &groupes_;
    case GenreAffectation:
        return &affectations_;
    default:
        return nullptr;
    }
}

const TBaseUtilisateur::TableGenre* TBaseUtilisateur::TableDuGenre(std::uint8_t genre) const {
    return const_cast<TBaseUtilisateur*>(this)->TableDuGenre(genre);
}

std::unique_ptr<TXi> TBaseUtilisateur::NouvelleTableXi(std::uint8_t genre) {
    constexpr qintptr tailleNom = sizeof(TypeChaineCourte32);
    std::unique_ptr<TXi> xi;
    switch (genre) {
    case GenreProfil:
        xi = std::make_unique<TXi>(-1, sizeof(TypeArticleProfilServeur), 2);
        DefinirIndex(*xi, 1, true, {{offsetof(TypeArticleProfilServeur, Ident), ComparerCardinal}});
        DefinirIndex(*xi, 2, true, {{offsetof(TypeArticleProfilServeur, Nom), ComparerChainesCourtes}},
                     tailleNom);
        break;
    case GenreUtilisateur:
        xi = std::make_unique<TXi>(-1, sizeof(TypeArticleUtilisateur), 3);
        DefinirIndex(*xi, 1, true, {{offsetof(TypeArticleUtilisateur, Ident), ComparerCardinal}});
        DefinirIndex(*xi, 2, true, {{offsetof(TypeArticleUtilisateur, Code), ComparerChampsCodes}});
        DefinirIndex(*xi, 3, false, {{offsetof(TypeArticleUtilisateur, Nom), ComparerChainesCourtes}},
                     tailleNom);
        break;
    case GenreGroupe:
        xi = std::make_unique<TXi>(-1, sizeof(TypeArticleGroupeUtilisateurs), 3);
        DefinirIndex(*xi, 1, true, {{offsetof(TypeArticleGroupeUtilisateurs, Ident), ComparerCardinal}});
        DefinirIndex(*xi, 2, true, {{offsetof(TypeArticleGroupeUtilisateurs, Nom), ComparerChainesCourtes}},
                     tailleNom);
        DefinirIndex(*xi, 3, false, {{offsetof(TypeArticleGroupeUtilisateurs, Genre), ComparerByte}});
        break;
    case GenreAffectation:
        xi = std::make_unique<TXi>(-1, sizeof(TypeArticleAffectationUtilisateur), 4);
        DefinirIndex(*xi, 1, true, {{offsetof(TypeArticleAffectationUtilisateur, Ident), ComparerCardinal}});
        DefinirIndex(*xi, 2, true,
                     {{offsetof(TypeArticleAffectationUtilisateur, Profil), ComparerCardinal},
                      {offsetof(TypeArticleAffectationUtilisateur, Utilisateur), ComparerCardinal}});
        DefinirIndex(*xi, 3, false,
                     {{offsetof(TypeArticleAffectationUtilisateur, Groupe), ComparerCardinal}});
        DefinirIndex(*xi, 4, false,
                     {{offsetof(TypeArticleAffectationUtilisateur, Utilisateur), ComparerCardinal}});
        break;
    default:
        break;
    }
    return xi;
}

void TBaseUtilisateur::CreerTable(std::uint8_t genre) {
    if (genre == GenreProfil) {
        BasesUtilisateurs().CreerTableProfils();
        return;
    }
    TableGenre* t = TableDuGenre(genre);
    if (!t) return;
    t->Possedee = NouvelleTableXi(genre);
    t->Xi = t->Possedee.get();
    t->Compteur = 0;
}

void TBaseUtilisateur::UtiliserTable(std::uint8_t genre, TXi* table) {
    TableGenre* t = TableDuGenre(genre);
    if (!t) return;
    t->Possedee.reset();
    t->Xi = table;
}

TXi* TBaseUtilisateur::Table(std::uint8_t genre) const {
    if (genre == GenreProfil) return BasesUtilisateurs().TableProfils();
    const TableGenre* t = TableDuGenre(genre);
    return t ? t->Xi : nullptr;
}

std::uint32_t TBaseUtilisateur::Compteur(std::uint8_t genre) const {
    if (genre == GenreProfil) return BasesUtilisateurs().CompteurProfils();
    const TableGenre* t = TableDuGenre(genre);
    return t ? t->Compteur : 0;
}

void TBaseUtilisateur::AffecterCompteur(std::uint8_t genre, std::uint32_t valeur) {
    if (TableGenre* t = TableDuGenre(genre)) t->Compteur = valeur;
}

// ---- Default records ----

void TBaseUtilisateur::CreerProfilsParDefaut(bool) {}
void TBaseUtilisateur::CreerAffectationsParDefaut(bool) {}
void TBaseUtilisateur::Enregistrer() {}

void TBaseUtilisateur::CreerUtilisateursParDefaut(bool vide) {
    TypeArticleUtilisateur superviseur;
    std::uint32_t n = vide ? 0 : ChercherUtilisateurParCode(CodeSuperviseur, superviseur);
    bool cree = false;
    if (!n) {
        n = CreerUtilisateur(CodeSuperviseur, superviseur);
        cree = n != 0;
    }
    if (n && (cree || superviseur.AdministrationPossible != 1)) {
        superviseur.Nom = Traduire(QStringLiteral("UtilisateurSupConstSuperviseur"));
        superviseur.AdministrationPossible = 1;
        ModifierUtilisateur(superviseur);
    }
    TypeArticleUtilisateur enseignants;
    if (vide || !ChercherUtilisateurParCode(CodeEnseignants, enseignants)) {
        if (CreerUtilisateur(CodeEnseignants, enseignants)) {
            enseignants.Nom = Traduire(QStringLiteral("UtilisateurIn"));
            ModifierUtilisateur(enseignants);
        }
    }
}

void TBaseUtilisateur::CreerGroupesParDefaut(bool vide) {
    const QString nom = BasesUtilisateurs().NomGroupeAdministration();
    TypeArticleGroupeUtilisateurs groupe;
    std::uint32_t n = vide ? 0 : ChercherGroupeParNom(nom, groupe);
    if (!n) n = CreerGroupe(nom, groupe);
    if (n && groupe.Genre != GenreGroupeAdmin) {
        groupe.Genre = GenreGroupeAdmin;
        ModifierGroupe(groupe);
    }
}

void TBaseUtilisateur::InitialiserTables() {
    auto vide = [this](std::uint8_t genre) {
        TXi* xi = Table(genre);
        return !xi || xi->XiNombre() == 0;
    };
    CreerProfilsParDefaut(vide(GenreProfil));
    CreerUtilisateursParDefaut(vide(GenreUtilisateur));
    CreerGroupesParDefaut(vide(GenreGroupe));
    CreerAffectationsParDefaut(vide(GenreAffectation));
}

void TBaseUtilisateur::CreerArticlesParDefautSiVide(std::uint8_t genre) {
    TXi* xi = Table(genre);
    if (xi && xi->XiNombre() != 0) return;
    switch (genre) {
    case GenreProfil:
        CreerProfilsParDefaut(true);
        break;
    case GenreUtilisateur:
        CreerUtilisateursParDefaut(true);
        break;
    case GenreGroupe:
        CreerGroupesParDefaut(true);
        break;
    case GenreAffectation:
        CreerAffectationsParDefaut(true);
        break;
    default:
        break;
    }
}

bool TBaseUtilisateur::LireParIdent(std::uint32_t ident, std::uint8_t genre) {
    TXi* xi = Table(genre);
    if (!xi || !ident) return false;
    // Every record kind begins with its ident: a zeroed key of the record's size is enough.
    std::vector<unsigned char> cle(xi->XiTailleArticle(), 0);
    std::memcpy(cle.data(), &ident, sizeof ident);
    const std::uint32_t n = xi->XiNumeroCle(1, cle.data());
    return n && xi->XiLire(n);
}

// ---- Reserved records and rights ----

bool TBaseUtilisateur::EstProfilReserve(const TypeArticleProfilServeur&) const {
    return false;
}

bool TBaseUtilisateur::EstUtilisateurReserve(const TypeArticleUtilisateur& article) const {
    const QString code = CodeVersTexte(article.Code);
    return code == CodeSuperviseur || code == CodeEnseignants;
}

bool TBaseUtilisateur::EstGroupeReserve(const TypeArticleGroupeUtilisateurs& article) const {
    return article.Genre == GenreGroupeAdmin;
}

bool TBaseUtilisateur::EstAffectationReservee(const TypeArticleAffectationUtilisateur&) const {
    return false;
}

bool TBaseUtilisateur::AdministrationAutorisee() const {
    return true;
}

bool TBaseUtilisateur::PeutModifierGenre(std::uint8_t) const {
    return AdministrationAutorisee();
}

bool TBaseUtilisateur::PeutSupprimer(const TypeArticleBaseUtilisateur& article) const {
    if (!PeutModifierGenre(article.Genre)) return false;
    if (article.Genre == GenreGroupe && article.Groupe.Genre == GenreGroupeAdmin) return false;
    if (article.Genre == GenreUtilisateur && EstCode(article.Utilisateur, CodeSuperviseur)) return false;
    return PeutModifierCode(article);
}

bool TBaseUtilisateur::PeutModifierCode(const TypeArticleBaseUtilisateur& article) const {
    return !(article.Genre == GenreUtilisateur && EstCode(article.Utilisateur, CodeEnseignants));
}

bool TBaseUtilisateur::EstModifiable(const TypeArticleBaseUtilisateur& article) const {
    if (!PeutModifierGenre(article.Genre) || !PeutModifierCode(article)) return false;
    switch (article.Genre) {
    case GenreProfil:
        return !EstProfilReserve(article.Profil);
    case GenreUtilisateur:
        return !EstUtilisateurReserve(article.Utilisateur);
    case GenreGroupe:
        return !EstGroupeReserve(article.Groupe);
    case GenreAffectation:
        return !EstAffectationReservee(article.Affectation);
    default:
        return false;
    }
}

bool TBaseUtilisateur::EstSpecial(const TypeArticleBaseUtilisateur& article) const {
    return (article.Genre == GenreUtilisateur && EstCode(article.Utilisateur, CodeSuperviseur)) ||
           (article.Genre == GenreGroupe && article.Groupe.Genre == GenreGroupeAdmin);
}

bool TBaseUtilisateur::SuperviseurActif() const {
    return UtilisateurLogueDe(-1)->EstSuperviseur();
}

bool TBaseUtilisateur::EstUtilisateurAdministrable(const TypeArticleUtilisateur& article) const {
    if (EstCode(article, CodeSuperviseur) || EstCode(article, CodeEnseignants)) return true;
    TXi* affectations = affectations_.Xi;
    if (!affectations || !article.Ident) return false;
    TypeArticleAffectationUtilisateur cle{};
    cle.Utilisateur = article.Ident;
    for (std::uint32_t n : affectations->XiListerNumerosCle(4, &cle)) {
        TypeArticleAffectationUtilisateur a;
        TypeArticleProfilServeur profil;
        TypeArticleGroupeUtilisateurs groupe;
        if (affectations->XiLireDans(n, &a) && BasesUtilisateurs().LireProfil(a.Profil, profil) &&
            LireGroupe(a.Groupe, groupe) && groupe.Genre == GenreGroupeAdmin)
            return true;
    }
    return false;
}

bool TBaseUtilisateur::AffectationValide(const TypeArticleAffectationUtilisateur& article) const {
    TypeArticleUtilisateur utilisateur;
    TypeArticleGroupeUtilisateurs groupe;
    TypeArticleProfilServeur profil;
    if (!LireUtilisateur(article.Utilisateur, utilisateur) || !LireGroupe(article.Groupe, groupe) ||
        !BasesUtilisateurs().LireProfil(article.Profil, profil))
        return false;
    return groupe.Genre != GenreGroupeAdmin || utilisateur.AdministrationPossible != 0;
}

// ---- Table writers ----

std::uint32_t TBaseUtilisateur::EcrireProfil(TypeGenreModif genre, std::uint32_t numero, bool nouvelIdent,
                                             bool notifier, bool enregistrer,
                                             TypeArticleProfilServeur& article) {
    return BasesUtilisateurs().EcrireProfil(genre, numero, nouvelIdent, notifier, enregistrer, article);
}

std::uint32_t TBaseUtilisateur::EcrireUtilisateur(TypeGenreModif genre, std::uint32_t numero,
                                                  bool nouvelIdent, bool notifier, bool enregistrer,
                                                  TypeArticleUtilisateur& article) {
    if (genre == GM_Modification && article.AdministrationPossible == 0 &&
        EstUtilisateurAdministrable(article))
        article.AdministrationPossible = 1;
    if (genre == GM_Creation || genre == GM_Modification) {
        // A password still in the older reversible form is stored hashed from now on.
        try {
            MigrerMotDePasse(article.MotDePasse);
        } catch (const ECryptage&) {
            return 0;
        }
    }
    const std::uint32_t r =
        EcrireDans(utilisateurs_.Xi, utilisateurs_.Compteur, genre, numero, nouvelIdent, article);
    if (r && notifier) NotifierEtEnregistrer(GenreUtilisateur, genre, &article, enregistrer);
    return r;
}

std::uint32_t TBaseUtilisateur::EcrireGroupe(TypeGenreModif genre, std::uint32_t numero, bool nouvelIdent,
                                             bool notifier, bool enregistrer,
                                             TypeArticleGroupeUtilisateurs& article) {
    const std::uint32_t r = EcrireDans(groupes_.Xi, groupes_.Compteur, genre, numero, nouvelIdent, article);
    if (r && notifier) NotifierEtEnregistrer(GenreGroupe, genre, &article, enregistrer);
    return r;
}

std::uint32_t TBaseUtilisateur::EcrireAffectation(TypeGenreModif genre, std::uint32_t numero,
                                                  bool nouvelIdent, bool notifier, bool enregistrer,
                                                  TypeArticleAffectationUtilisateur& article) {
    if ((genre == GM_Creation || genre == GM_Modification) && !AffectationValide(article)) return 0;
    const std::uint32_t r =
        EcrireDans(affectations_.Xi, affectations_.Compteur, genre, numero, nouvelIdent, article);
    if (r && notifier) NotifierEtEnregistrer(GenreAffectation, genre, &article, enregistrer);
    return r;
}

void TBaseUtilisateur::NotifierEtEnregistrer(std::uint8_t genre, TypeGenreModif modif, const void* article,
                                             bool enregistrer) {
    TBasesUtilisateurs& registre = BasesUtilisateurs();
    const bool annoncer = numero_ == 0 || numero_ == NumeroBaseUtilisateurApplication;
    std::uint32_t identSupprime = 0;
    int indexCascade = 0;
    switch (genre) {
    case GenreUtilisateur: {
        const auto& a = *static_cast<const TypeArticleUtilisateur*>(article);
        if (annoncer) registre.NotifierUtilisateurs(modif, a, numero_);
        identSupprime = a.Ident;
        indexCascade = 4;
        break;
    }
    case GenreGroupe: {
        const auto& a = *static_cast<const TypeArticleGroupeUtilisateurs*>(article);
        if (annoncer) registre.NotifierGroupes(modif, a, numero_);
        identSupprime = a.Ident;
        indexCascade = 3;
        break;
    }
    case GenreAffectation:
        if (annoncer)
            registre.NotifierAffectations(
                modif, *static_cast<const TypeArticleAffectationUtilisateur*>(article), numero_);
        break;
    default:
        break;
    }
    // A deleted user or group takes its assignments with it, each announced.
    if (modif == GM_Suppression && indexCascade && affectations_.Xi) {
        TypeArticleAffectationUtilisateur cle{};
        (indexCascade == 4 ? cle.Utilisateur : cle.Groupe) = identSupprime;
        for (std::uint32_t n : affectations_.Xi->XiListerNumerosCle(indexCascade, &cle)) {
            TypeArticleAffectationUtilisateur a;
            if (affectations_.Xi->XiLireDans(n, &a))
                EcrireAffectation(GM_Suppression, n, false, true, true, a);
        }
    }
    if (enregistrer) Enregistrer();
}

// ---- Record operations written directly ----

std::uint32_t TBaseUtilisateur::CreerUtilisateurDirect(const QString& code, TypeArticleUtilisateur& article) {
    InitialiserUtilisateur(article);
    TexteVersCode(article.Code, code);
    if (EstCode(article, CodeSuperviseur)) article.MotDePasseModifiable = 1;
    return EcrireUtilisateur(GM_Creation, 0, true, true, true, article);
}

std::uint32_t TBaseUtilisateur::CreerUtilisateurSurModeleDirect(TypeArticleUtilisateur& article) {
    TypeArticleUtilisateur nouveau;
    const std::uint32_t n = CreerUtilisateur(CodeVersTexte(article.Code), nouveau);
    if (!n) return 0;
    TypeArticleUtilisateur copie = article;
    copie.Ident = nouveau.Ident;
    copie.Valide = 1;
    if (EstCode(copie, CodeSuperviseur)) copie.MotDePasseModifiable = 1;
    if (!ModifierUtilisateur(copie)) {
        EcrireUtilisateur(GM_Suppression, n, false, true, true, nouveau);
        return 0;
    }
    article = copie;
    return n;
}

bool TBaseUtilisateur::ModifierUtilisateurDirect(TypeArticleUtilisateur& article) {
    TypeArticleUtilisateur ancien;
    const std::uint32_t n = LireUtilisateur(article.Ident, ancien);
    return n && EcrireUtilisateur(GM_Modification, n, false, true, true, article) != 0;
}

bool TBaseUtilisateur::SupprimerUtilisateurDirect(std::uint32_t ident) {
    TypeArticleUtilisateur article;
    const std::uint32_t n = LireUtilisateur(ident, article);
    if (!n || EstCode(article, CodeSuperviseur)) return false;
    return EcrireUtilisateur(GM_Suppression, n, false, true, true, article) != 0;
}

std::uint32_t TBaseUtilisateur::CreerGroupeDirect(const QString& nom,
                                                  TypeArticleGroupeUtilisateurs& article) {
    InitialiserGroupe(article);
    article.Nom = nom;
    return EcrireGroupe(GM_Creation, 0, true, true, true, article);
}

std::uint32_t TBaseUtilisateur::CreerGroupeSurModeleDirect(TypeArticleGroupeUtilisateurs& article) {
    TypeArticleGroupeUtilisateurs nouveau;
    const std::uint32_t n = CreerGroupe(article.Nom.VersChaine(), nouveau);
    if (!n) return 0;
    TypeArticleGroupeUtilisateurs copie = article;
    copie.Ident = nouveau.Ident;
    copie.Valide = 1;
    if (!ModifierGroupe(copie)) {
        EcrireGroupe(GM_Suppression, n, false, true, true, nouveau);
        return 0;
    }
    article = copie;
    return n;
}

bool TBaseUtilisateur::ModifierGroupeDirect(TypeArticleGroupeUtilisateurs& article) {
    TypeArticleGroupeUtilisateurs ancien;
    const std::uint32_t n = LireGroupe(article.Ident, ancien);
    return n && EcrireGroupe(GM_Modification, n, false, true, true, article) != 0;
}

bool TBaseUtilisateur::SupprimerGroupeDirect(std::uint32_t ident) {
    TypeArticleGroupeUtilisateurs article;
    const std::uint32_t n = LireGroupe(ident, article);
    return n && EcrireGroupe(GM_Suppression, n, false, true, true, article) != 0;
}

std::uint32_t TBaseUtilisateur::CreerAffectationDirect(TypeArticleAffectationUtilisateur& article) {
    article.Valide = 1;
    return EcrireAffectation(GM_Creation, 0, true, true, true, article);
}

bool TBaseUtilisateur::ModifierAffectationDirect(TypeArticleAffectationUtilisateur& article) {
    TypeArticleAffectationUtilisateur ancien;
    const std::uint32_t n = LireAffectation(article.Ident, ancien);
    return n && EcrireAffectation(GM_Modification, n, false, true, true, article) != 0;
}

bool TBaseUtilisateur::SupprimerAffectationDirect(std::uint32_t ident) {
    TypeArticleAffectationUtilisateur article;
    const std::uint32_t n = LireAffectation(ident, article);
    return n && EcrireAffectation(GM_Suppression, n, false, true, true, article) != 0;
}

// ---- Logins ----

std::shared_ptr<TInfoUtilisateurLogue> TBaseUtilisateur::ConnecterSuperviseur(bool) {
    return BasesUtilisateurs().UtilisateurNul();
}

std::shared_ptr<TInfoUtilisateurLogue> TBaseUtilisateur::IdentifierAdministrateur(bool, const QString&,
                                                                                  bool) {
    return BasesUtilisateurs().UtilisateurNul();
}

std::shared_ptr<TInfoUtilisateurLogue> TBaseUtilisateur::ConnecterParDefaut(const QString&) {
    return BasesUtilisateurs().UtilisateurNul();
}

// ---- Lookups ----

std::uint32_t TBaseUtilisateur::LireUtilisateur(std::uint32_t ident, TypeArticleUtilisateur& article) const {
    return LireParIdentDans(utilisateurs_.Xi, ident, article);
}

std::uint32_t TBaseUtilisateur::LireGroupe(std::uint32_t ident,
                                           TypeArticleGroupeUtilisateurs& article) const {
    return LireParIdentDans(groupes_.Xi, ident, article);
}

std::uint32_t TBaseUtilisateur::LireAffectation(std::uint32_t ident,
                                                TypeArticleAffectationUtilisateur& article) const {
    return LireParIdentDans(affectations_.Xi, ident, article);
}

std::uint32_t TBaseUtilisateur::ChercherUtilisateurParCode(const TypeIdentifiantCrypte& code,
                                                           TypeArticleUtilisateur& article) const {
    TypeArticleUtilisateur cle{};
    cle.Code = code;
    return ChercherParCle(utilisateurs_.Xi, 2, cle, article);
}

std::uint32_t TBaseUtilisateur::ChercherUtilisateurParCode(const QString& code,
                                                           TypeArticleUtilisateur& article) const {
    return ChercherUtilisateurParCode(CodeDepuisTexte(code), article);
}

std::uint32_t TBaseUtilisateur::ChercherGroupeParNom(const QString& nom,
                                                     TypeArticleGroupeUtilisateurs& article) const {
    TypeArticleGroupeUtilisateurs cle{};
    cle.Nom = nom;
    TypeArticleGroupeUtilisateurs trouve;
    const std::uint32_t n = ChercherParCle(groupes_.Xi, 2, cle, trouve);
    if (!n || !NomEgal(trouve.Nom, nom)) return 0;
    article = trouve;
    return n;
}

std::uint32_t TBaseUtilisateur::ChercherAffectation(std::uint32_t utilisateur, std::uint32_t profil,
                                                    TypeArticleAffectationUtilisateur& article) const {
    TypeArticleAffectationUtilisateur cle{};
    cle.Profil = profil;
    cle.Utilisateur = utilisateur;
    return ChercherParCle(affectations_.Xi, 2, cle, article);
}

std::uint32_t TBaseUtilisateur::GroupeDe(std::uint32_t utilisateur, std::uint32_t profil,
                                         TypeArticleGroupeUtilisateurs& groupe) const {
    TypeArticleAffectationUtilisateur a;
    if (!ChercherAffectation(utilisateur, profil, a)) return 0;
    return LireGroupe(a.Groupe, groupe);
}

std::vector<std::uint32_t> TBaseUtilisateur::ListerUtilisateurs() const {
    return IdentsEnOrdreDeCreation<TypeArticleUtilisateur>(utilisateurs_.Xi);
}

std::vector<std::uint32_t> TBaseUtilisateur::ListerUtilisateursSansAffectation() const {
    std::vector<std::uint32_t> idents;
    for (std::uint32_t ident : ListerUtilisateurs()) {
        TypeArticleAffectationUtilisateur cle{};
        cle.Utilisateur = ident;
        if (!affectations_.Xi || affectations_.Xi->XiListerNumerosCle(4, &cle).empty())
            idents.push_back(ident);
    }
    return idents;
}

std::vector<std::uint32_t> TBaseUtilisateur::ListerProfils() const {
    return BasesUtilisateurs().ListerProfils();
}

bool TBaseUtilisateur::ChangerMotDePasse(const TypeIdentifiantCrypte& code,
                                         const TypeMotDePasseCrypte& motDePasse, bool forcer) {
    TypeArticleUtilisateur utilisateur;
    if (!ChercherUtilisateurParCode(code, utilisateur)) return false;
    if (!forcer && utilisateur.MotDePasseModifiable == 0) return false;
    utilisateur.MotDePasse = motDePasse;
    return ModifierUtilisateur(utilisateur);
}

bool TBaseUtilisateur::AffecterGroupe(std::uint32_t utilisateur, std::uint32_t groupe, std::uint32_t profil) {
    TypeArticleAffectationUtilisateur a;
    if (ChercherAffectation(utilisateur, profil, a)) {
        if (a.Groupe == groupe) return true;
        a.Groupe = groupe;
        return ModifierAffectation(a);
    }
    InitialiserAffectation(a);
    a.Profil = profil;
    a.Groupe = groupe;
    a.Utilisateur = utilisateur;
    return CreerAffectation(a) != 0;
}

// ---- Administration interface ----

std::shared_ptr<IAdmininistrationBaseUtilisateur> TBaseUtilisateur::BaseUtilisateur(int numero) const {
    return BasesUtilisateurs().Base(numero);
}

void TBaseUtilisateur::Lister(std::uint8_t genre, int numIndex, std::vector<std::uint32_t>& liste) const {
    liste.clear();
    if (TXi* xi = Table(genre)) liste = xi->XiListerNumeros(numIndex);
}

void TBaseUtilisateur::ListerUtilisateursDuGroupe(const TypeArticleBaseUtilisateur& groupe,
                                                  const TypeArticleBaseUtilisateur& profil,
                                                  std::vector<std::uint32_t>& liste) const {
    liste.clear();
    if (!affectations_.Xi) return;
    TypeArticleAffectationUtilisateur cle{};
    cle.Groupe = groupe.Ident();
    for (std::uint32_t n : affectations_.Xi->XiListerNumerosCle(3, &cle)) {
        TypeArticleAffectationUtilisateur a;
        TypeArticleUtilisateur u;
        if (!affectations_.Xi->XiLireDans(n, &a) || a.Profil != profil.Ident()) continue;
        if (const std::uint32_t numero = LireUtilisateur(a.Utilisateur, u)) liste.push_back(numero);
    }
}

bool TBaseUtilisateur::LireArticle(std::uint8_t genre, std::uint32_t numero,
                                   TypeArticleBaseUtilisateur& article) const {
    TXi* xi = Table(genre);
    if (!xi || !numero) return false;
    TypeArticleBaseUtilisateur lu;
    lu.Genre = genre;
    lu.Numero = numero;
    bool ok = false;
    switch (genre) {
    case GenreProfil:
        ok = xi->XiLireDans(numero, &lu.Profil);
        break;
    case GenreUtilisateur:
        ok = xi->XiLireDans(numero, &lu.Utilisateur);
        break;
    case GenreGroupe:
        ok = xi->XiLireDans(numero, &lu.Groupe);
        break;
    case GenreAffectation:
        ok = xi->XiLireDans(numero, &lu.Affectation);
        break;
    default:
        break;
    }
    if (ok) article = lu;
    return ok;
}

bool TBaseUtilisateur::Suivant(std::uint8_t genre, TypeArticleBaseUtilisateur& article, int& position,
                               const std::vector<std::uint32_t>& liste) const {
    for (int p = std::max(position + 1, 0); p < static_cast<int>(liste.size()); ++p) {
        if (LireArticle(genre, liste[static_cast<size_t>(p)], article)) {
            position = p;
            return true;
        }
    }
    position = -1;
    return false;
}

bool TBaseUtilisateur::Modifier(TypeArticleBaseUtilisateur& article) {
    switch (article.Genre) {
    case GenreProfil:
        return BasesUtilisateurs().ModifierProfil(article.Profil);
    case GenreUtilisateur:
        return ModifierUtilisateur(article.Utilisateur);
    case GenreGroupe:
        return ModifierGroupe(article.Groupe);
    case GenreAffectation:
        return ModifierAffectation(article.Affectation);
    default:
        return false;
    }
}

bool TBaseUtilisateur::Creer(TypeArticleBaseUtilisateur& article) {
    std::uint32_t n = 0;
    switch (article.Genre) {
    case GenreProfil:
        n = BasesUtilisateurs().EcrireProfil(GM_Creation, 0, true, true, true, article.Profil);
        break;
    case GenreUtilisateur:
        n = CreerUtilisateurSurModele(article.Utilisateur);
        break;
    case GenreGroupe:
        n = CreerGroupeSurModele(article.Groupe);
        break;
    case GenreAffectation:
        n = CreerAffectation(article.Affectation);
        break;
    default:
        break;
    }
    if (n) article.Numero = n;
    return n != 0;
}

bool TBaseUtilisateur::Supprimer(TypeArticleBaseUtilisateur& article) {
    bool ok = false;
    switch (article.Genre) {
    case GenreProfil:
        ok = BasesUtilisateurs().SupprimerProfil(article.Profil.Ident);
        break;
    case GenreUtilisateur:
        ok = SupprimerUtilisateur(article.Utilisateur.Ident);
        break;
    case GenreGroupe:
        ok = SupprimerGroupe(article.Groupe.Ident);
        break;
    case GenreAffectation:
        ok = SupprimerAffectation(article.Affectation.Ident);
        break;
    default:
        break;
    }
    if (ok) article.Numero = 0;
    return ok;
}

bool TBaseUtilisateur::CreerAffectationDe(TypeArticleBaseUtilisateur& article,
                                          const TypeArticleBaseUtilisateur& profil,
                                          const TypeArticleBaseUtilisateur& groupe,
                                          const TypeArticleBaseUtilisateur& utilisateur) {
    if (article.Genre != GenreAffectation) InitialiserArticle(GenreAffectation, article);
    article.Affectation.Profil = profil.Ident();
    article.Affectation.Groupe = groupe.Ident();
    article.Affectation.Utilisateur = utilisateur.Ident();
    return Creer(article);
}

bool TBaseUtilisateur::Chercher(std::uint8_t genre, const QString& texte,
                                TypeArticleBaseUtilisateur& article) const {
    TypeArticleBaseUtilisateur trouve;
    trouve.Genre = genre;
    switch (genre) {
    case GenreProfil:
        trouve.Numero = BasesUtilisateurs().ChercherProfil(texte, trouve.Profil);
        break;
    case GenreUtilisateur:
        trouve.Numero = ChercherUtilisateurParCode(texte, trouve.Utilisateur);
        break;
    case GenreGroupe:
        trouve.Numero = ChercherGroupeParNom(texte, trouve.Groupe);
        break;
    default:
        break;
    }
    if (!trouve.Numero) return false;
    article = trouve;
    return true;
}

bool TBaseUtilisateur::GroupeAAffectations(const TypeArticleBaseUtilisateur& profil,
                                           const TypeArticleBaseUtilisateur& groupe) const {
    if (!affectations_.Xi) return false;
    TypeArticleAffectationUtilisateur cle{};
    cle.Groupe = groupe.Ident();
    for (std::uint32_t n : affectations_.Xi->XiListerNumerosCle(3, &cle)) {
        TypeArticleAffectationUtilisateur a;
        if (affectations_.Xi->XiLireDans(n, &a) && a.Profil == profil.Ident()) return true;
    }
    return false;
}

bool TBaseUtilisateur::AffectationDe(const TypeArticleBaseUtilisateur& profil,
                                     const TypeArticleBaseUtilisateur& groupe,
                                     TypeArticleBaseUtilisateur& article,
                                     const TypeArticleBaseUtilisateur& utilisateur) const {
    TypeArticleAffectationUtilisateur a;
    const std::uint32_t n = ChercherAffectation(utilisateur.Ident(), profil.Ident(), a);
    if (n && a.Groupe == groupe.Ident()) {
        InitialiserArticle(GenreAffectation, article);
        article.Numero = n;
        article.Affectation = a;
        return true;
    }
    InitialiserArticle(GenreAffectation, article);
    article.Affectation.Profil = profil.Ident();
    article.Affectation.Groupe = groupe.Ident();
    article.Affectation.Utilisateur = utilisateur.Ident();
    return false;
}

void TBaseUtilisateur::InitialiserArticle(std::uint8_t genre, TypeArticleBaseUtilisateur& article) const {
    article = TypeArticleBaseUtilisateur{};
    article.Genre = genre;
    switch (genre) {
    case GenreProfil:
        InitialiserProfil(article.Profil);
        break;
    case GenreUtilisateur:
        InitialiserUtilisateur(article.Utilisateur);
        break;
    case GenreGroupe:
        InitialiserGroupe(article.Groupe);
        break;
    case GenreAffectation:
        InitialiserAffectation(article.Affectation);
        break;
    default:
        break;
    }
}

// ---- The two kinds of user bases ----

TBaseUtilisateurDApplication::TBaseUtilisateurDApplication()
    : TBaseUtilisateur(NumeroBaseUtilisateurApplication) {
    CreerTable(GenreUtilisateur);
    CreerTable(GenreGroupe);
    CreerTable(GenreAffectation);
    // Other user bases may already refer to the registry's profiles: an existing table is kept.
    if (!BasesUtilisateurs().TableProfils()) BasesUtilisateurs().CreerTableProfils();
}

std::uint32_t TBaseUtilisateurDApplication::CreerUtilisateur(const QString& code,
                                                             TypeArticleUtilisateur& article) {
    return CreerUtilisateurDirect(code, article);
}
std::uint32_t TBaseUtilisateurDApplication::CreerUtilisateurSurModele(TypeArticleUtilisateur& article) {
    return CreerUtilisateurSurModeleDirect(article);
}
bool TBaseUtilisateurDApplication::ModifierUtilisateur(TypeArticleUtilisateur& article) {
    return ModifierUtilisateurDirect(article);
}
bool TBaseUtilisateurDApplication::SupprimerUtilisateur(std::uint32_t ident) {
    return SupprimerUtilisateurDirect(ident);
}
std::uint32_t TBaseUtilisateurDApplication::CreerGroupe(const QString& nom,
                                                        TypeArticleGroupeUtilisateurs& article) {
    return CreerGroupeDirect(nom, article);
}
std::uint32_t TBaseUtilisateurDApplication::CreerGroupeSurModele(TypeArticleGroupeUtilisateurs& article) {
    return CreerGroupeSurModeleDirect(article);
}
bool TBaseUtilisateurDApplication::ModifierGroupe(TypeArticleGroupeUtilisateurs& article) {
    return ModifierGroupeDirect(article);
}
bool TBaseUtilisateurDApplication::SupprimerGroupe(std::uint32_t ident) {
    return SupprimerGroupeDirect(ident);
}
std::uint32_t TBaseUtilisateurDApplication::CreerAffectation(TypeArticleAffectationUtilisateur& article) {
    return CreerAffectationDirect(article);
}
bool TBaseUtilisateurDApplication::ModifierAffectation(TypeArticleAffectationUtilisateur& article) {
    return ModifierAffectationDirect(article);
}
bool TBaseUtilisateurDApplication::SupprimerAffectation(std::uint32_t ident) {
    return SupprimerAffectationDirect(ident);
}

void InstallerBaseUtilisateurDApplication(const std::shared_ptr<TBaseUtilisateurDApplication>& base,
                                          std::shared_ptr<TInfoUtilisateurLogue> nul) {
    TBasesUtilisateurs& registre = BasesUtilisateurs();
    registre.DefinirUtilisateurNul(nul ? std::move(nul)
                                       : std::make_shared<TInfoUtilisateurLogue>(nullptr, 0));
    registre.Enregistrer(base, true);
    if (base->NomFichier().isEmpty()) base->InitialiserTables();
}

TBaseUtilisateurDeBase::TBaseUtilisateurDeBase(int numero) : TBaseUtilisateur(numero) {}

// ---- Registry ----

TBasesUtilisateurs::TBasesUtilisateurs()
    : nomGroupeAdministration_(Traduire(QStringLiteral("GroupeUtilisateursAdministration"))) {}

TBasesUtilisateurs::~TBasesUtilisateurs() {
    abonnesActive_.clear();
    abonnesUtilisateurs_.clear();
    abonnesGroupes_.clear();
    abonnesAffectations_.clear();
    abonnesProfils_.clear();
    for (auto& base : bases_)
        base.reset();
    nul_.reset();
    profils_.reset();
}

bool TBasesUtilisateurs::Enregistrer(std::shared_ptr<TBaseUtilisateur> base, bool activer) {
    if (!base) return false;
    const int numero = base->Numero();
    if (!NumeroValide(numero)) return false;
    if (bases_[numero]) Retirer(numero);
    bases_[numero] = std::move(base);
    ActiverBase(numero, activer);
    return active_ == numero;
}

void TBasesUtilisateurs::Retirer(int numero) {
    if (!NumeroValide(numero) || !bases_[numero]) return;
    if (numero != NumeroBaseUtilisateurApplication && numero != active_) {
        const int cible = (numero == 0 || !bases_[0]) ? NumeroBaseUtilisateurApplication : 0;
        UtilisateurLogueDe(cible)->Actualiser();
    }
    ActiverBase(numero, false);
    const auto retiree = std::move(bases_[numero]); // released after the place is empty
    bases_[numero].reset();
    if (numero == NumeroBaseUtilisateurApplication) nul_.reset();
}

void TBasesUtilisateurs::ActiverBase(int numero, bool activer) {
    if (activer) {
        if (!NumeroValide(numero) || !bases_[numero] || !bases_[numero]->EstProtegee()) return;
        if ((numero != 0 && numero != NumeroBaseUtilisateurApplication) || numero == active_) return;
        active_ = numero;
        for (const auto& abonne : Copie(abonnesActive_))
            abonne(numero);
        return;
    }
    if (numero != active_ || numero < 0) return;
    if (numero == NumeroBaseUtilisateurApplication) {
        active_ = -1;
        return;
    }
    ActiverBase(NumeroBaseUtilisateurApplication, true);
    // Without an application's user base to fall back on, nothing stays active.
    if (active_ == numero) active_ = -1;
}

int TBasesUtilisateurs::ActiverNumero(int numero) {
    if (numero != -1) ActiverBase(numero, true);
    return active_;
}

void TBasesUtilisateurs::MettreAJourActivation(TBaseUtilisateur& base, bool activer) {
    if (activer) {
        ActiverNumero(base.Numero());
        return;
    }
    ActiverBase(base.Numero(), false);
    ActiverNumero(active_);
}

std::shared_ptr<TBaseUtilisateur> TBasesUtilisateurs::Base(int numero) const {
    return NumeroValide(numero) ? bases_[numero] : nullptr;
}

std::shared_ptr<TInfoUtilisateurLogue> TBasesUtilisateurs::UtilisateurNul() {
    if (!nul_) nul_ = std::make_shared<TInfoUtilisateurLogue>(nullptr, 0);
    return nul_;
}

void TBasesUtilisateurs::DefinirUtilisateurNul(std::shared_ptr<TInfoUtilisateurLogue> nul) {
    nul_ = std::move(nul);
}

void TBasesUtilisateurs::CreerTableProfils() {
    profils_ = TBaseUtilisateur::NouvelleTableXi(GenreProfil);
    compteurProfils_ = 0;
}

std::uint32_t TBasesUtilisateurs::EcrireProfil(TypeGenreModif genre, std::uint32_t numero, bool nouvelIdent,
                                               bool notifier, bool, TypeArticleProfilServeur& article) {
    const std::uint32_t r = EcrireDans(profils_.get(), compteurProfils_, genre, numero, nouvelIdent, article);
    if (r && notifier) NotifierProfils(genre, article);
    return r;
}

std::uint32_t TBasesUtilisateurs::CreerProfil(const QString& nom, TypeArticleProfilServeur& article) {
    InitialiserProfil(article);
    article.Nom = nom;
    return EcrireProfil(GM_Creation, 0, true, true, true, article);
}

bool TBasesUtilisateurs::ModifierProfil(TypeArticleProfilServeur& article) {
    TypeArticleProfilServeur ancien;
    const std::uint32_t n = LireProfil(article.Ident, ancien);
    return n && EcrireProfil(GM_Modification, n, false, true, true, article) != 0;
}

bool TBasesUtilisateurs::SupprimerProfil(std::uint32_t ident) {
    TypeArticleProfilServeur article;
    const std::uint32_t n = LireProfil(ident, article);
    return n && EcrireProfil(GM_Suppression, n, false, true, true, article) != 0;
}

std::uint32_t TBasesUtilisateurs::LireProfil(std::uint32_t ident, TypeArticleProfilServeur& article) const {
    return LireParIdentDans(profils_.get(), ident, article);
}

std::uint32_t TBasesUtilisateurs::ChercherProfil(const QString& nom,
                                                 TypeArticleProfilServeur& article) const {
    TypeArticleProfilServeur cle{};
    cle.Nom = nom;
    TypeArticleProfilServeur trouve;
    const std::uint32_t n = ChercherParCle(profils_.get(), 2, cle, trouve);
    if (!n || !NomEgal(trouve.Nom, nom)) return 0;
    article = trouve;
    return n;
}

std::vector<std::uint32_t> TBasesUtilisateurs::ListerProfils() const {
    return IdentsEnOrdreDeCreation<TypeArticleProfilServeur>(profils_.get());
}

template <class F> std::vector<F> TBasesUtilisateurs::Copie(const std::vector<Abonnement<F>>& liste) {
    // Subscribers may subscribe or withdraw while being called: the calls use a copy.
    std::vector<F> fonctions;
    fonctions.reserve(liste.size());
    for (const auto& a : liste)
        fonctions.push_back(a.Fonction);
    return fonctions;
}

int TBasesUtilisateurs::AbonnerBaseActive(TypeAOFNotifierBaseUtilisateurActive abonne) {
    abonnesActive_.push_back({prochainJeton_, std::move(abonne)});
    return prochainJeton_++;
}

int TBasesUtilisateurs::AbonnerUtilisateurs(TypeAOFNotifierChangementUtilisateurs abonne) {
    abonnesUtilisateurs_.push_back({prochainJeton_, std::move(abonne)});
    return prochainJeton_++;
}

int TBasesUtilisateurs::AbonnerGroupes(TypeAOFNotifierChangementGroupesUtilisateurs abonne) {
    abonnesGroupes_.push_back({prochainJeton_, std::move(abonne)});
    return prochainJeton_++;
}

int TBasesUtilisateurs::AbonnerAffectations(TypeAOFNotifierChangementAffectationsUtilisateurs abonne) {
    abonnesAffectations_.push_back({prochainJeton_, std::move(abonne)});
    return prochainJeton_++;
}

int TBasesUtilisateurs::AbonnerProfils(TypeAOFNotifierChangementProfilsServeurs abonne) {
    abonnesProfils_.push_back({prochainJeton_, std::move(abonne)});
    return prochainJeton_++;
}

void TBasesUtilisateurs::Desabonner(int jeton) {
    auto retirer = [jeton](auto& liste) {
        liste.erase(
            std::remove_if(liste.begin(), liste.end(), [jeton](const auto& a) { return a.Jeton == jeton; }),
            liste.end());
    };
    retirer(abonnesActive_);
    retirer(abonnesUtilisateurs_);
    retirer(abonnesGroupes_);
    retirer(abonnesAffectations_);
    retirer(abonnesProfils_);
}

void TBasesUtilisateurs::NotifierUtilisateurs(TypeGenreModif genre, const TypeArticleUtilisateur& article,
                                              int numero) {
    for (const auto& abonne : Copie(abonnesUtilisateurs_))
        abonne(genre, article, numero);
}

void TBasesUtilisateurs::NotifierGroupes(TypeGenreModif genre, const TypeArticleGroupeUtilisateurs& article,
                                         int numero) {
    for (const auto& abonne : Copie(abonnesGroupes_))
        abonne(genre, article, numero);
}

void TBasesUtilisateurs::NotifierAffectations(TypeGenreModif genre,
                                              const TypeArticleAffectationUtilisateur& article, int numero) {
    for (const auto& abonne : Copie(abonnesAffectations_))
        abonne(genre, article, numero);
}

void TBasesUtilisateurs::NotifierProfils(TypeGenreModif genre, const TypeArticleProfilServeur& article) {
    for (const auto& abonne : Copie(abonnesProfils_))
        abonne(genre, article);
}

// ---- Process-wide routines ----

TBasesUtilisateurs& BasesUtilisateurs() {
    auto& registre = Registre();
    if (!registre) registre = std::make_unique<TBasesUtilisateurs>();
    return *registre;
}

void LibererBasesUtilisateurs() {
    // Taken out first: what the destruction releases must not find a half-destroyed registry.
    std::unique_ptr<TBasesUtilisateurs> registre = std::move(Registre());
    registre.reset();
}

std::shared_ptr<TBaseUtilisateur> BaseUtilisateurNumero(int numero) {
    TBasesUtilisateurs& registre = BasesUtilisateurs();
    return registre.Base(NumeroValide(numero) ? numero : registre.BaseActive());
}

std::shared_ptr<TInfoUtilisateurLogue> UtilisateurLogueDe(int numero) {
    const auto base = BaseUtilisateurNumero(numero);
    if (base && base->UtilisateurLogue()) return base->UtilisateurLogue();
    return BasesUtilisateurs().UtilisateurNul();
}

std::shared_ptr<TInfoUtilisateurLogue> ConnecterBase(int numero, const QString& titre) {
    if (numero >= 0 && numero <= 3)
        if (const auto base = BasesUtilisateurs().Base(numero)) return base->ConnecterParDefaut(titre);
    return BasesUtilisateurs().UtilisateurNul();
}

std::shared_ptr<TInfoUtilisateurLogue> ConnecterSuperviseurApplication(bool consultation) {
    if (const auto base = BasesUtilisateurs().Base(NumeroBaseUtilisateurApplication))
        return base->ConnecterSuperviseur(consultation);
    return BasesUtilisateurs().UtilisateurNul();
}

std::uint8_t GenreGroupeUtilisateurLogue(int numero) {
    const auto base = BaseUtilisateurNumero(numero);
    TypeIdentifiantCrypte code;
    UtilisateurLogueDe(numero)->CodeEffectif(code);
    if (!base || CodeVersTexte(code).isEmpty()) return 1;
    TypeArticleUtilisateur utilisateur;
    TypeArticleGroupeUtilisateurs groupe;
    if (!base->ChercherUtilisateurParCode(code, utilisateur)) return 1;
    if (!base->GroupeDe(utilisateur.Ident, IdentProfilParDefaut(), groupe)) return 1;
    return groupe.Genre;
}

QString NomProfilParDefaut() {
    return QStringLiteral("Bidon");
}

std::uint32_t IdentProfilParDefaut() {
    TypeArticleProfilServeur profil;
    return BasesUtilisateurs().ChercherProfil(NomProfilParDefaut(), profil) ? profil.Ident : 0;
}

void ApresProtectionBase(TBaseUtilisateur& base) {
    BasesUtilisateurs().MettreAJourActivation(base, base.EstProtegee());
}

bool RetirerProtectionBase(TBaseUtilisateur& base) {
    if (!base.ChangerMotDePasse(CodeDepuisTexte(CodeSuperviseur), TypeMotDePasseCrypte{}, true)) return false;
    BasesUtilisateurs().MettreAJourActivation(base, base.EstProtegee());
    return true;
}
