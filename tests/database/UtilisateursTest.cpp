#include "database/Utilisateurs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace cas_UtilisateursTest {

// A base slot's user base with its own tables, protected when "SPR" has a password, whose record
// operations write directly (the product runs orders instead).
class TBaseUtilisateurEssai : public TBaseUtilisateurDeBase {
public:
    explicit TBaseUtilisateurEssai(int numero) : TBaseUtilisateurDeBase(numero) {
        CreerTable(GenreUtilisateur);
        CreerTable(GenreGroupe);
        CreerTable(GenreAffectation);
    }
    bool EstProtegee() const override {
        TypeArticleUtilisateur u;
        return ChercherUtilisateurParCode(QStringLiteral("SPR"), u) && !EstMotDePasseVide(u.MotDePasse);
    }
    std::uint32_t CreerUtilisateur(const QString& c, TypeArticleUtilisateur& a) override {
        return CreerUtilisateurDirect(c, a);
    }
    std::uint32_t CreerUtilisateurSurModele(TypeArticleUtilisateur& a) override {
        return CreerUtilisateurSurModeleDirect(a);
    }
    bool ModifierUtilisateur(TypeArticleUtilisateur& a) override { return ModifierUtilisateurDirect(a); }
    bool SupprimerUtilisateur(std::uint32_t i) override { return SupprimerUtilisateurDirect(i); }
    std::uint32_t CreerGroupe(const QString& n, TypeArticleGroupeUtilisateurs& a) override {
        return CreerGroupeDirect(n, a);
    }
    std::uint32_t CreerGroupeSurModele(TypeArticleGroupeUtilisateurs& a) override {
        return CreerGroupeSurModeleDirect(a);
    }
    bool ModifierGroupe(TypeArticleGroupeUtilisateurs& a) override { return ModifierGroupeDirect(a); }
    bool SupprimerGroupe(std::uint32_t i) override { return SupprimerGroupeDirect(i); }
    std::uint32_t CreerAffectation(TypeArticleAffectationUtilisateur& a) override {
        return CreerAffectationDirect(a);
    }
    bool ModifierAffectation(TypeArticleAffectationUtilisateur& a) override {
        return ModifierAffectationDirect(a);
    }
    bool SupprimerAffectation(std::uint32_t i) override { return SupprimerAffectationDirect(i); }
};

class TPersonneEssai : public TPersonneConnexion {
public:
    explicit TPersonneEssai(QString nom) : Nom(std::move(nom)) {}
    QString Nom;
};

class UtilisateursTest : public ::testing::Test {
protected:
    void SetUp() override {
        LibererBasesUtilisateurs();
        InstallerChercherProfesseurParIdentifiant({});
        DefinirCoutHachageMotsDePasse(ECoutHachageMotDePasse::Minimal);
        app_ = std::make_shared<TBaseUtilisateurDApplication>();
        InstallerBaseUtilisateurDApplication(app_);
        TypeArticleProfilServeur profil;
        ASSERT_TRUE(BasesUtilisateurs().CreerProfil(NomProfilParDefaut(), profil));
        profil_ = profil.Ident;
    }
    void TearDown() override {
        InstallerChercherProfesseurParIdentifiant({});
        LibererBasesUtilisateurs();
        DefinirCoutHachageMotsDePasse(ECoutHachageMotDePasse::Interactif);
    }

    // A user with a hashed password, assigned on the default profile to a new group of that kind.
    TypeArticleUtilisateur Utilisateur(TBaseUtilisateur& base, const QString& code, const QString& motDePasse,
                                       int genreGroupe = -1) {
        TypeArticleUtilisateur u;
        EXPECT_TRUE(base.CreerUtilisateur(code, u));
        u.MotDePasse = MotDePasseDepuisTexte(motDePasse);
        EXPECT_TRUE(base.ModifierUtilisateur(u));
        if (genreGroupe >= 0) {
            TypeArticleGroupeUtilisateurs g = Groupe(base, QStringLiteral("G-") + code, genreGroupe);
            EXPECT_TRUE(base.AffecterGroupe(u.Ident, g.Ident, profil_));
        }
        return u;
    }
    TypeArticleGroupeUtilisateurs Groupe(TBaseUtilisateur& base, const QString& nom, int genre) {
        TypeArticleGroupeUtilisateurs g;
        EXPECT_TRUE(base.CreerGroupe(nom, g));
        g.Genre = static_cast<std::uint8_t>(genre);
        EXPECT_TRUE(base.ModifierGroupe(g));
        return g;
    }
    TypeInfoConnexion Connexion(int numeroBase, const QString& code, const QString& motDePasse,
                                TypeModeConnexion mode) {
        TypeInfoConnexion infos;
        infos.Present = 1;
        infos.NumeroBase = numeroBase;
        TexteVersCode(infos.Code, code);
        TexteVersMotDePasseBrouille(infos.MotDePasse, motDePasse);
        infos.ModeDemande = mode;
        return infos;
    }
    TypeNiveauAcces Niveau(int numeroBase, const QString& code, const QString& motDePasse,
                           TypeModeConnexion mode) {
        TypeInfoConnexion infos = Connexion(numeroBase, code, motDePasse, mode);
        IdentifierUtilisateur(infos);
        return infos.NiveauAcces;
    }
    std::shared_ptr<TBaseUtilisateurEssai> BaseSlot(int numero) {
        auto base = std::make_shared<TBaseUtilisateurEssai>(numero);
        BasesUtilisateurs().Enregistrer(base, false);
        base->InitialiserTables();
        return base;
    }

    std::shared_ptr<TBaseUtilisateurDApplication> app_;
    std::uint32_t profil_ = 0;
};

// ---- Records ----

TEST_F(UtilisateursTest, ValeursParDefautDesArticles) {
    TypeArticleUtilisateur u;
    std::memset(&u, 0x5A, sizeof u);
    InitialiserUtilisateur(u);
    EXPECT_EQ(u.Ident, 0u);
    EXPECT_EQ(u.Nom.VersChaine(), QString());
    EXPECT_EQ(CodeVersTexte(u.Code), QString());
    EXPECT_TRUE(EstMotDePasseVide(u.MotDePasse));
    EXPECT_EQ(u.MotDePasseModifiable, 0);
    EXPECT_EQ(u.AdministrationPossible, 1);
    EXPECT_EQ(u.Valide, 1);

    TypeArticleGroupeUtilisateurs g;
    std::memset(&g, 0x5A, sizeof g);
    InitialiserGroupe(g);
    EXPECT_EQ(g.Genre, 1);
    EXPECT_FALSE(AutorisationDonnee(g, 0));
    for (int droit = 1; droit <= 255; ++droit)
        EXPECT_TRUE(AutorisationDonnee(g, droit)) << droit;
    EXPECT_EQ(g.Autorisations[0], 0xFE);
    EXPECT_EQ(g.Drapeau, 1);
    EXPECT_EQ(g.Delai, 1800u);
    EXPECT_EQ(g.Valide, 1);
}

TEST_F(UtilisateursTest, BaseDeLApplicationInstallee) {
    EXPECT_EQ(BasesUtilisateurs().BaseActive(), 4);
    EXPECT_EQ(BaseUtilisateurNumero(4), app_);
    EXPECT_EQ(BaseUtilisateurNumero(-1), app_); // another number: the active one
    TypeArticleUtilisateur spr;
    ASSERT_TRUE(app_->ChercherUtilisateurParCode(QStringLiteral("spr"), spr));
    EXPECT_EQ(spr.MotDePasseModifiable, 1);
    EXPECT_EQ(spr.AdministrationPossible, 1);
    TypeArticleUtilisateur inv;
    ASSERT_TRUE(app_->ChercherUtilisateurParCode(QStringLiteral("INV"), inv));
    EXPECT_EQ(inv.MotDePasseModifiable, 0);
    TypeArticleGroupeUtilisateurs admin;
    ASSERT_TRUE(app_->ChercherGroupeParNom(BasesUtilisateurs().NomGroupeAdministration(), admin));
    EXPECT_EQ(admin.Genre, GenreGroupeAdmin);
    EXPECT_EQ(app_->ListerUtilisateurs().size(), 2u);
    // Running the defaults again on full tables adds nothing.
    app_->InitialiserTables();
    EXPECT_EQ(app_->ListerUtilisateurs().size(), 2u);
    EXPECT_EQ(app_->Table(GenreGroupe)->XiNombre(), 1u);
    // The null logged user answers for a user base without one.
    const auto nul = UtilisateurLogueDe(4);
    EXPECT_EQ(nul, BasesUtilisateurs().UtilisateurNul());
    EXPECT_EQ(nul->NiveauAcces(), NiveauNonIdentifie);
    EXPECT_FALSE(nul->EstConnecte());
}

TEST_F(UtilisateursTest, EcrituresRefuseesEtCompteurDIdents) {
    TypeArticleUtilisateur a;
    ASSERT_TRUE(app_->CreerUtilisateur(QStringLiteral("dupont"), a));
    int annonces = 0;
    BasesUtilisateurs().AbonnerUtilisateurs(
        [&](TypeGenreModif, const TypeArticleUtilisateur&, int) { ++annonces; });
    TypeArticleUtilisateur b;
    EXPECT_EQ(app_->CreerUtilisateur(QStringLiteral(" DuPont "), b), 0u); // same code ignoring case
    EXPECT_EQ(annonces, 0);

    TypeArticleGroupeUtilisateurs g;
    ASSERT_TRUE(app_->CreerGroupe(QStringLiteral("Profs"), g));
    TypeArticleGroupeUtilisateurs h;
    EXPECT_EQ(app_->CreerGroupe(QStringLiteral("PROFS"), h), 0u);
    EXPECT_TRUE(app_->ChercherGroupeParNom(QStringLiteral("profs"), h));
    EXPECT_FALSE(app_->ChercherGroupeParNom(QStringLiteral("profs2"), h));

    // A creation that brings its own identifier raises the counter; a new identifier is counter + 1.
    const std::uint32_t compteur = app_->Compteur(GenreUtilisateur);
    TypeArticleUtilisateur propre;
    InitialiserUtilisateur(propre);
    TexteVersCode(propre.Code, QStringLiteral("X1"));
    propre.Ident = compteur + 10;
    ASSERT_TRUE(app_->EcrireUtilisateur(GM_Creation, 0, false, false, false, propre));
    EXPECT_EQ(app_->Compteur(GenreUtilisateur), compteur + 10);
    TypeArticleUtilisateur suivant;
    ASSERT_TRUE(app_->CreerUtilisateur(QStringLiteral("X2"), suivant));
    EXPECT_EQ(suivant.Ident, compteur + 11);
    // Modifying or deleting a missing record is refused.
    TypeArticleUtilisateur fantome = suivant;
    fantome.Ident = 999;
    EXPECT_FALSE(app_->ModifierUtilisateur(fantome));
    EXPECT_FALSE(app_->SupprimerUtilisateur(999));
    EXPECT_EQ(app_->EcrireUtilisateur(static_cast<TypeGenreModif>(7), 1, false, false, false, fantome), 0u);
}

TEST_F(UtilisateursTest, AdministrationPossibleForcePourSprEtLesAdministrateurs) {
    TypeArticleUtilisateur spr;
    ASSERT_TRUE(app_->ChercherUtilisateurParCode(QStringLiteral("SPR"), spr));
    spr.AdministrationPossible = 0;
    ASSERT_TRUE(app_->ModifierUtilisateur(spr));
    app_->ChercherUtilisateurParCode(QStringLiteral("SPR"), spr);
    EXPECT_EQ(spr.AdministrationPossible, 1);

    TypeArticleUtilisateur chef =
        Utilisateur(*app_, QStringLiteral("CHEF"), QStringLiteral("x"), GenreGroupeAdmin);
    chef.AdministrationPossible = 0;
    ASSERT_TRUE(app_->ModifierUtilisateur(chef));
    EXPECT_EQ(chef.AdministrationPossible, 1);

    TypeArticleUtilisateur simple =
        Utilisateur(*app_, QStringLiteral("SIMPLE"), QStringLiteral("x"), GenreGroupeModif);
    simple.AdministrationPossible = 0;
    ASSERT_TRUE(app_->ModifierUtilisateur(simple));
    app_->ChercherUtilisateurParCode(QStringLiteral("SIMPLE"), simple);
    EXPECT_EQ(simple.AdministrationPossible, 0);
}

TEST_F(UtilisateursTest, AffectationsInvalides) {
    TypeArticleUtilisateur u = Utilisateur(*app_, QStringLiteral("U"), QStringLiteral("x"));
    u.AdministrationPossible = 0;
    ASSERT_TRUE(app_->ModifierUtilisateur(u));
    TypeArticleGroupeUtilisateurs admin = Groupe(*app_, QStringLiteral("Direction"), GenreGroupeAdmin);
    TypeArticleGroupeUtilisateurs modif = Groupe(*app_, QStringLiteral("Saisie"), GenreGroupeModif);
    struct Cas {
        std::uint32_t profil, groupe, utilisateur;
        bool accepte;
    };
    const Cas cas[] = {
        {profil_, admin.Ident, u.Ident, false}, // a user who may not administer in an ADMIN group
        {profil_, modif.Ident, 999, false},     // missing user
        {profil_, 999, u.Ident, false},         // missing group
        {999, modif.Ident, u.Ident, false},     // missing profile
        {profil_, modif.Ident, u.Ident, true},
        {profil_, modif.Ident, u.Ident, false}, // the (profile, user) pair is already assigned
    };
    for (const Cas& c : cas) {
        TypeArticleAffectationUtilisateur a;
        InitialiserAffectation(a);
        a.Profil = c.profil;
        a.Groupe = c.groupe;
        a.Utilisateur = c.utilisateur;
        EXPECT_EQ(app_->CreerAffectation(a) != 0, c.accepte)
            << c.profil << " " << c.groupe << " " << c.utilisateur;
    }
    // AffecterGroupe changes the group of the existing assignment.
    TypeArticleGroupeUtilisateurs consult = Groupe(*app_, QStringLiteral("Lecture"), GenreGroupeConsult);
    EXPECT_TRUE(app_->AffecterGroupe(u.Ident, consult.Ident, profil_));
    TypeArticleGroupeUtilisateurs g;
    ASSERT_TRUE(app_->GroupeDe(u.Ident, profil_, g));
    EXPECT_EQ(g.Ident, consult.Ident);
    EXPECT_EQ(app_->Table(GenreAffectation)->XiNombre(), 1u);
    EXPECT_FALSE(app_->AffecterGroupe(u.Ident, admin.Ident, profil_));
}

TEST_F(UtilisateursTest, SuppressionsEnCascadeAnnonceesEtSprProtege) {
    TypeArticleUtilisateur a = Utilisateur(*app_, QStringLiteral("A"), QStringLiteral("x"));
    TypeArticleUtilisateur b = Utilisateur(*app_, QStringLiteral("B"), QStringLiteral("x"));
    TypeArticleGroupeUtilisateurs g = Groupe(*app_, QStringLiteral("Vie scolaire"), GenreGroupeModif);
    ASSERT_TRUE(app_->AffecterGroupe(a.Ident, g.Ident, profil_));
    ASSERT_TRUE(app_->AffecterGroupe(b.Ident, g.Ident, profil_));

    std::vector<std::pair<TypeGenreModif, std::uint32_t>> affectations;
    std::vector<TypeGenreModif> groupes;
    BasesUtilisateurs().AbonnerAffectations(
        [&](TypeGenreModif m, const TypeArticleAffectationUtilisateur& x, int n) {
            EXPECT_EQ(n, 4);
            affectations.emplace_back(m, x.Utilisateur);
        });
    BasesUtilisateurs().AbonnerGroupes(
        [&](TypeGenreModif m, const TypeArticleGroupeUtilisateurs&, int) { groupes.push_back(m); });

    ASSERT_TRUE(app_->SupprimerGroupe(g.Ident));
    EXPECT_EQ(groupes, std::vector<TypeGenreModif>{GM_Suppression});
    ASSERT_EQ(affectations.size(), 2u);
    EXPECT_EQ(affectations[0], std::make_pair(GM_Suppression, a.Ident));
    EXPECT_EQ(affectations[1], std::make_pair(GM_Suppression, b.Ident));
    EXPECT_EQ(app_->Table(GenreAffectation)->XiNombre(), 0u);
    TypeArticleUtilisateur reste;
    EXPECT_TRUE(app_->LireUtilisateur(a.Ident, reste));
    EXPECT_TRUE(app_->LireUtilisateur(b.Ident, reste));

    // Deleting a user takes its assignments with it.
    TypeArticleGroupeUtilisateurs h = Groupe(*app_, QStringLiteral("Autre"), GenreGroupeModif);
    ASSERT_TRUE(app_->AffecterGroupe(a.Ident, h.Ident, profil_));
    ASSERT_TRUE(app_->SupprimerUtilisateur(a.Ident));
    EXPECT_EQ(app_->Table(GenreAffectation)->XiNombre(), 0u);
    EXPECT_EQ(app_->ListerUtilisateursSansAffectation().size(), 3u); // SPR, INV, B

    TypeArticleUtilisateur spr;
    ASSERT_TRUE(app_->ChercherUtilisateurParCode(QStringLiteral("SPR"), spr));
    EXPECT_FALSE(app_->SupprimerUtilisateur(spr.Ident));
}

TEST_F(UtilisateursTest, AbonnesAppelesDansLOrdreEtSeulementPourLesBases0Et4) {
    std::vector<std::pair<int, int>> appels; // (subscriber, user base number)
    const int j1 = BasesUtilisateurs().AbonnerUtilisateurs(
        [&](TypeGenreModif, const TypeArticleUtilisateur&, int n) { appels.emplace_back(1, n); });
    BasesUtilisateurs().AbonnerUtilisateurs(
        [&](TypeGenreModif, const TypeArticleUtilisateur&, int n) { appels.emplace_back(2, n); });
    TypeArticleUtilisateur u;
    ASSERT_TRUE(app_->CreerUtilisateur(QStringLiteral("N1"), u));
    auto slot1 = BaseSlot(1);
    auto slot0 = BaseSlot(0);
    appels.clear();
    ASSERT_TRUE(slot1->CreerUtilisateur(QStringLiteral("N2"), u));
    EXPECT_TRUE(appels.empty());
    ASSERT_TRUE(slot0->CreerUtilisateur(QStringLiteral("N3"), u));
    EXPECT_EQ(appels, (std::vector<std::pair<int, int>>{{1, 0}, {2, 0}}));
    BasesUtilisateurs().Desabonner(j1);
    appels.clear();
    ASSERT_TRUE(app_->CreerUtilisateur(QStringLiteral("N4"), u));
    EXPECT_EQ(appels, (std::vector<std::pair<int, int>>{{2, 4}}));
}

// ---- Passwords ----

TEST_F(UtilisateursTest, ChangerMotDePasse) {
    const TypeIdentifiantCrypte spr = CodeDepuisTexte(QStringLiteral("spr"));
    ASSERT_TRUE(app_->ChangerMotDePasse(spr, MotDePasseDepuisTexte(QStringLiteral("Azerty")), false));
    TypeArticleUtilisateur u;
    app_->ChercherUtilisateurParCode(spr, u);
    EXPECT_TRUE(EstMotDePasseHache(u.MotDePasse));
    EXPECT_TRUE(VerifierMotDePasse(u.MotDePasse, QStringLiteral("Azerty")));

    // INV's password is not changeable without forcing.
    const TypeIdentifiantCrypte inv = CodeDepuisTexte(QStringLiteral("INV"));
    EXPECT_FALSE(app_->ChangerMotDePasse(inv, MotDePasseDepuisTexte(QStringLiteral("a")), false));
    EXPECT_TRUE(app_->ChangerMotDePasse(inv, MotDePasseDepuisTexte(QStringLiteral("a")), true));
    EXPECT_FALSE(
        app_->ChangerMotDePasse(CodeDepuisTexte(QStringLiteral("NOBODY")), TypeMotDePasseCrypte{}, true));

    // A field still in the older reversible form is stored hashed.
    TypeMotDePasseCrypte ancien;
    TexteVersMotDePasseBrouille(ancien, QStringLiteral("VIEUX"));
    ASSERT_TRUE(app_->ChangerMotDePasse(spr, ancien, true));
    app_->ChercherUtilisateurParCode(spr, u);
    EXPECT_EQ(u.MotDePasse.Octets[0], 0xB2);
    EXPECT_TRUE(VerifierMotDePasse(u.MotDePasse, QStringLiteral("vieux")));
}

// ---- Identification ----

TEST_F(UtilisateursTest, NiveauxParModeEtGenre) {
    // Rows: modes; columns: group kind 0 to 4.
    struct Ligne {
        TypeModeConnexion mode;
        TypeNiveauAcces niveaux[5];
    };
    const Ligne table[] = {
        {3, {0, 0, 6, 6, 6}}, {4, {1, 1, 1, 6, 6}}, {5, {2, 2, 2, 2, 6}}, {7, {0, 0, 1, 2, 6}},
        {9, {0, 0, 1, 2, 6}}, {8, {0, 6, 6, 6, 6}}, {0, {6, 6, 6, 6, 6}}, {6, {6, 6, 6, 6, 6}},
    };
    for (const Ligne& l : table)
        for (int g = 0; g < 5; ++g)
            EXPECT_EQ(NiveauAccesDuMode(l.mode, static_cast<std::uint8_t>(g)), l.niveaux[g])
                << "mode " << int(l.mode) << " genre " << g;
    EXPECT_EQ(NiveauAccesDuMode(5, 200), 6);
}

TEST_F(UtilisateursTest, IdentificationParCodeEtMotDePasse) {
    Utilisateur(*app_, QStringLiteral("ADM"), QStringLiteral("pAdm"), GenreGroupeAdmin);
    Utilisateur(*app_, QStringLiteral("MOD"), QStringLiteral("pMod"), GenreGroupeModif);
    Utilisateur(*app_, QStringLiteral("CON"), QStringLiteral("pCon"), GenreGroupeConsult);
    Utilisateur(*app_, QStringLiteral("SEUL"), QStringLiteral("pSeul")); // no assignment: G = 3
    Utilisateur(*app_, QStringLiteral("VIDE"), QString(), GenreGroupeAdmin);
    struct Cas {
        const char* code;
        const char* motDePasse;
        TypeModeConnexion mode;
        TypeNiveauAcces attendu;
    };
    const Cas cas[] = {
        {"adm", "pAdm", 3, 0},   {"MOD", "pMod", 3, 0},   {"CON", "pCon", 3, 6},
        {"CON", "pCon", 4, 1},   {"CON", "pCon", 5, 2},   {"SEUL", "pSeul", 5, 2},
        {"SEUL", "pSeul", 4, 6}, {"SEUL", "pSeul", 7, 6}, {"MOD", "pmod", 3, 6}, // case is kept
        {"MOD", "pMo", 3, 6},    {"MOD", "", 3, 6},       {"ABSENT", "x", 3, 6},
        {"VIDE", "", 3, 6}, // an empty stored password never identifies
        {"VIDE", "x", 3, 6},     {"ADM", "pAdm", 8, 0},   {"MOD", "pMod", 8, 6},
        {"CON", "pCon", 9, 1},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(Niveau(4, QString::fromUtf8(c.code), QString::fromUtf8(c.motDePasse), c.mode), c.attendu)
            << c.code << " / mode " << int(c.mode);
    // No user base of that number.
    EXPECT_EQ(Niveau(2, QStringLiteral("ADM"), QStringLiteral("pAdm"), 3), 6);
    EXPECT_EQ(Niveau(17, QStringLiteral("ADM"), QStringLiteral("pAdm"), 3), 6);
}

TEST_F(UtilisateursTest, SuperviseurPrendLeGenreDuGroupeAdministrationEtLesMotsDePasseSontEffaces) {
    TypeArticleUtilisateur spr;
    ASSERT_TRUE(app_->ChercherUtilisateurParCode(QStringLiteral("SPR"), spr));
    spr.MotDePasse = MotDePasseDepuisTexte(QStringLiteral("Chef"));
    ASSERT_TRUE(app_->ModifierUtilisateur(spr));
    // Its own assignment to a CONSULT group does not count.
    TypeArticleGroupeUtilisateurs consult = Groupe(*app_, QStringLiteral("Lecteurs"), GenreGroupeConsult);
    ASSERT_TRUE(app_->AffecterGroupe(spr.Ident, consult.Ident, profil_));
    TypeInfoConnexion infos = Connexion(4, QStringLiteral("SPR"), QStringLiteral("Chef"), 3);
    IdentifierUtilisateur(infos);
    EXPECT_EQ(infos.NiveauAcces, 0);
    // The typed passwords do not stay in the record.
    EXPECT_EQ(infos.MotDePasse, TypeMotDePasseCrypte{});
    EXPECT_EQ(infos.MotDePassePersonnel, TypeMotDePasseCrypte{});
    EXPECT_EQ(CodeVersTexte(infos.Code), QStringLiteral("SPR"));

    // Without an administration group SPR has G = 3.
    TypeArticleGroupeUtilisateurs admin;
    ASSERT_TRUE(app_->ChercherGroupeParNom(BasesUtilisateurs().NomGroupeAdministration(), admin));
    ASSERT_TRUE(app_->SupprimerGroupe(admin.Ident));
    EXPECT_EQ(Niveau(4, QStringLiteral("SPR"), QStringLiteral("Chef"), 3), 6);
    EXPECT_EQ(Niveau(4, QStringLiteral("SPR"), QStringLiteral("Chef"), 5), 2);
}

TEST_F(UtilisateursTest, MotDePasseAncienneFormeAccepteSansCassePuisMigre) {
    TypeArticleUtilisateur u = Utilisateur(*app_, QStringLiteral("OLD"), QString(), GenreGroupeModif);
    // A record as read from an older base: the reversible form, written around the writers.
    TexteVersMotDePasseBrouille(u.MotDePasse, QStringLiteral("HIBOU"));
    TypeArticleUtilisateur lu;
    const std::uint32_t n = app_->ChercherUtilisateurParCode(QStringLiteral("OLD"), lu);
    ASSERT_TRUE(app_->Table(GenreUtilisateur)->XiModifierNumero(n, &u));
    EXPECT_EQ(Niveau(4, QStringLiteral("OLD"), QStringLiteral("hibou"), 3), 0);
    EXPECT_EQ(Niveau(4, QStringLiteral("OLD"), QStringLiteral("HIBOU"), 3), 0);
    EXPECT_EQ(Niveau(4, QStringLiteral("OLD"), QStringLiteral("chouette"), 3), 6);
    // The next write stores it hashed; it is still accepted as before.
    app_->ChercherUtilisateurParCode(QStringLiteral("OLD"), lu);
    lu.Nom = QStringLiteral("Ancien");
    ASSERT_TRUE(app_->ModifierUtilisateur(lu));
    app_->ChercherUtilisateurParCode(QStringLiteral("OLD"), lu);
    EXPECT_TRUE(EstMotDePasseHache(lu.MotDePasse));
    EXPECT_EQ(Niveau(4, QStringLiteral("OLD"), QStringLiteral("Hibou"), 3), 0);
    EXPECT_EQ(Niveau(4, QStringLiteral("OLD"), QStringLiteral("hibo"), 3), 6);
}

TEST_F(UtilisateursTest, IdentificationDUnEnseignant) {
    TypeArticleUtilisateur inv;
    ASSERT_TRUE(app_->ChercherUtilisateurParCode(QStringLiteral("INV"), inv));
    TypeArticleGroupeUtilisateurs profs = Groupe(*app_, QStringLiteral("Enseignants"), GenreGroupeConsult);
    ASSERT_TRUE(app_->AffecterGroupe(inv.Ident, profs.Ident, profil_));

    const auto martin = std::make_shared<TPersonneEssai>(QStringLiteral("Martin"));
    InstallerChercherProfesseurParIdentifiant(
        [&](const TypeIdentifiantCrypte& identifiant, TypeProfesseurConnexion& p) {
            const QString code = CodeVersTexte(identifiant);
            if (code == QStringLiteral("MARTIN")) {
                p.Ident = 42;
                p.Personne = martin;
                p.MotDePasse = MotDePasseDepuisTexte(QStringLiteral("Prof1"));
                return true;
            }
            if (code == QStringLiteral("SANSMDP")) {
                p.Ident = 43;
                p.MotDePasse = TypeMotDePasseCrypte{};
                return true;
            }
            return false;
        });
    auto teacher = [&](const QString& code, const QString& motDePasse) {
        TypeInfoConnexion infos = Connexion(4, QStringLiteral("INV"), QString(), 7);
        TexteVersCode(infos.CodePersonnel, code);
        TexteVersMotDePasseBrouille(infos.MotDePassePersonnel, motDePasse);
        IdentifierUtilisateur(infos);
        return infos;
    };
    TypeInfoConnexion ok = teacher(QStringLiteral("martin"), QStringLiteral("Prof1"));
    EXPECT_EQ(ok.NiveauAcces, 1); // INV's group is CONSULT: level 1 in mode 7
    EXPECT_EQ(ok.Ressource, 42u);
    ASSERT_TRUE(ok.Personne);
    EXPECT_EQ(static_cast<const TPersonneEssai&>(*ok.Personne).Nom, QStringLiteral("Martin"));
    EXPECT_EQ(ok.MotDePassePersonnel, TypeMotDePasseCrypte{});

    for (const auto& [code, mdp] : {std::pair{"MARTIN", "prof1"}, std::pair{"SANSMDP", ""},
                                    std::pair{"SANSMDP", "x"}, std::pair{"INCONNU", "Prof1"}}) {
        const TypeInfoConnexion refuse = teacher(QString::fromUtf8(code), QString::fromUtf8(mdp));
        EXPECT_EQ(refuse.NiveauAcces, 6) << code;
        EXPECT_EQ(refuse.Ressource, 0u);
        EXPECT_FALSE(refuse.Personne);
    }

    // The logged user of a teacher login has the teacher's code as effective code.
    auto logue = std::make_shared<TInfoUtilisateurLogue>(app_.get(), ok);
    TypeIdentifiantCrypte effectif;
    EXPECT_TRUE(logue->CodeEffectif(effectif));
    EXPECT_EQ(CodeVersTexte(effectif), QStringLiteral("MARTIN"));
    EXPECT_TRUE(logue->EstConnecte());
    EXPECT_FALSE(logue->EstSuperviseur());

    // Without the user "INV" no teacher can log in.
    ASSERT_TRUE(app_->EcrireUtilisateur(GM_Suppression,
                                        app_->ChercherUtilisateurParCode(QStringLiteral("INV"), inv), false,
                                        false, false, inv));
    EXPECT_EQ(teacher(QStringLiteral("MARTIN"), QStringLiteral("Prof1")).NiveauAcces, 6);
}

// ---- Logged user ----

TEST_F(UtilisateursTest, UtilisateurLogueCreeSelonSonGenre) {
    struct Cas {
        int genre;
        std::int32_t present;
        const char* code;
    };
    for (const Cas& c : {Cas{0, 1, ""}, Cas{1, 1, "SPR"}, Cas{2, 0, "SPR"}}) {
        TInfoUtilisateurLogue logue(app_.get(), c.genre);
        TypeInfoConnexion infos;
        logue.LireInfos(infos);
        EXPECT_EQ(infos.Present, c.present);
        EXPECT_EQ(infos.NumeroBase, 4);
        EXPECT_EQ(CodeVersTexte(infos.Code), QString::fromUtf8(c.code));
        EXPECT_EQ(infos.ModeDemande, 3);
        EXPECT_EQ(infos.NiveauAcces, 6);
        EXPECT_TRUE(logue.BaseProtegee());
        EXPECT_EQ(logue.NumeroAttache(), 4);
    }
    TInfoUtilisateurLogue sansBase(nullptr, 1);
    TypeInfoConnexion infos;
    sansBase.LireInfos(infos);
    EXPECT_EQ(infos.NumeroBase, 4);
    EXPECT_FALSE(sansBase.BaseProtegee());
    EXPECT_FALSE(sansBase.EstDeBaseActivable());
    EXPECT_FALSE(sansBase.EstConnecte()); // level 6
    infos.NiveauAcces = 0;
    sansBase.EcrireInfos(infos);
    EXPECT_TRUE(sansBase.EstConnecte());
    EXPECT_TRUE(sansBase.EstSuperviseur());
    EXPECT_TRUE(sansBase.SuperviseurHorsProtection());
    EXPECT_FALSE(sansBase.SuperviseurDeBase());
    sansBase.AffecterUtilisateur(2);
    EXPECT_EQ(sansBase.NiveauAcces(), 6);
}

TEST_F(UtilisateursTest, AttacherEtGenreDuGroupeDuLogue) {
    EXPECT_EQ(GenreGroupeUtilisateurLogue(4), 1); // no logged code
    TypeArticleUtilisateur spr;
    ASSERT_TRUE(app_->ChercherUtilisateurParCode(QStringLiteral("SPR"), spr));
    TypeArticleGroupeUtilisateurs consult = Groupe(*app_, QStringLiteral("Lecteurs"), GenreGroupeConsult);
    ASSERT_TRUE(app_->AffecterGroupe(spr.Ident, consult.Ident, profil_));

    auto premier = std::make_shared<TInfoUtilisateurLogue>(app_.get(), 1);
    EXPECT_TRUE(premier->Attacher(*app_, true));
    EXPECT_EQ(UtilisateurLogueDe(4), premier);
    EXPECT_EQ(UtilisateurLogueDe(-1), premier);
    EXPECT_EQ(GenreGroupeUtilisateurLogue(4), GenreGroupeConsult);
    EXPECT_TRUE(premier->EstDeBaseActivable());
    EXPECT_TRUE(app_->SuperviseurActif());

    std::weak_ptr<TInfoUtilisateurLogue> ancien = premier;
    premier.reset();
    auto second = std::make_shared<TInfoUtilisateurLogue>(app_.get(), 0);
    EXPECT_TRUE(second->Attacher(*app_, false));
    EXPECT_TRUE(ancien.expired()); // the previous logged user was released
    EXPECT_EQ(GenreGroupeUtilisateurLogue(4), 1);
    EXPECT_FALSE(app_->SuperviseurActif());
}

// ---- Activation and protection ----

TEST_F(UtilisateursTest, SeulesLesBases0Et4SontActivables) {
    std::vector<int> annonces;
    BasesUtilisateurs().AbonnerBaseActive([&](int n) { annonces.push_back(n); });
    auto slot1 = BaseSlot(1);
    ASSERT_TRUE(slot1->ChangerMotDePasse(CodeDepuisTexte(QStringLiteral("SPR")),
                                         MotDePasseDepuisTexte(QStringLiteral("p")), true));
    ASSERT_TRUE(slot1->EstProtegee());
    BasesUtilisateurs().ActiverBase(1, true);
    EXPECT_EQ(BasesUtilisateurs().BaseActive(), 4);
    EXPECT_EQ(BasesUtilisateurs().ActiverNumero(1), 4);
    EXPECT_TRUE(annonces.empty());
    // An unprotected base 0 is not activated either.
    auto slot0 = BaseSlot(0);
    EXPECT_FALSE(slot0->EstProtegee());
    EXPECT_EQ(BasesUtilisateurs().ActiverNumero(0), 4);
    EXPECT_TRUE(annonces.empty());
    EXPECT_FALSE(BasesUtilisateurs().Enregistrer(std::make_shared<TBaseUtilisateurEssai>(5), true));
}

TEST_F(UtilisateursTest, ProtectionParLeMotDePasseDuSuperviseur) {
    std::vector<int> annonces;
    BasesUtilisateurs().AbonnerBaseActive([&](int n) { annonces.push_back(n); });
    auto slot0 = BaseSlot(0);
    EXPECT_EQ(BasesUtilisateurs().BaseActive(), 4);

    // Protecting: SPR receives a first password, then the activation follows.
    ASSERT_TRUE(slot0->ChangerMotDePasse(CodeDepuisTexte(QStringLiteral("SPR")),
                                         MotDePasseDepuisTexte(QStringLiteral("Garde")), true));
    ApresProtectionBase(*slot0);
    EXPECT_EQ(BasesUtilisateurs().BaseActive(), 0);
    EXPECT_EQ(annonces, std::vector<int>{0});
    EXPECT_EQ(BaseUtilisateurNumero(-1), slot0);
    EXPECT_EQ(Niveau(0, QStringLiteral("SPR"), QStringLiteral("Garde"), 3), 0);

    // Removing the protection: the application's user base is active again, and announced.
    ASSERT_TRUE(RetirerProtectionBase(*slot0));
    EXPECT_FALSE(slot0->EstProtegee());
    EXPECT_EQ(BasesUtilisateurs().BaseActive(), 4);
    EXPECT_EQ(annonces, (std::vector<int>{0, 4}));
    EXPECT_EQ(Niveau(0, QStringLiteral("SPR"), QStringLiteral("Garde"), 3), 6);
}

TEST_F(UtilisateursTest, RetraitDUneBaseActive) {
    auto slot0 = BaseSlot(0);
    ASSERT_TRUE(slot0->ChangerMotDePasse(CodeDepuisTexte(QStringLiteral("SPR")),
                                         MotDePasseDepuisTexte(QStringLiteral("p")), true));
    BasesUtilisateurs().MettreAJourActivation(*slot0, true);
    ASSERT_EQ(BasesUtilisateurs().BaseActive(), 0);
    std::weak_ptr<TBaseUtilisateurEssai> trace = slot0;
    slot0.reset();
    BasesUtilisateurs().Retirer(0);
    EXPECT_TRUE(trace.expired());
    EXPECT_EQ(BasesUtilisateurs().Base(0), nullptr);
    EXPECT_EQ(BasesUtilisateurs().BaseActive(), 4);
    // Removing the application's user base leaves nothing active.
    BasesUtilisateurs().Retirer(4);
    EXPECT_EQ(BasesUtilisateurs().BaseActive(), -1);
    EXPECT_EQ(BaseUtilisateurNumero(-1), nullptr);
    EXPECT_EQ(UtilisateurLogueDe(4)->NiveauAcces(), 6);
    EXPECT_EQ(ConnecterBase(0, QString())->NiveauAcces(), 6);
    EXPECT_EQ(ConnecterSuperviseurApplication(false)->NiveauAcces(), 6);
}

// ---- Administration interface ----

TEST_F(UtilisateursTest, InterfaceDAdministration) {
    IAdmininistrationBaseUtilisateur& admin = *app_;
    TypeArticleBaseUtilisateur profil;
    ASSERT_TRUE(admin.Chercher(GenreProfil, QStringLiteral("bidon"), profil));
    TypeArticleBaseUtilisateur groupe;
    admin.InitialiserArticle(GenreGroupe, groupe);
    groupe.Groupe.Nom = QStringLiteral("Surveillance");
    ASSERT_TRUE(admin.Creer(groupe));
    EXPECT_NE(groupe.Numero, 0u);
    TypeArticleBaseUtilisateur utilisateur;
    admin.InitialiserArticle(GenreUtilisateur, utilisateur);
    TexteVersCode(utilisateur.Utilisateur.Code, QStringLiteral("su1"));
    utilisateur.Utilisateur.Nom = QStringLiteral("Surveillant 1");
    ASSERT_TRUE(admin.Creer(utilisateur));
    EXPECT_EQ(utilisateur.Nom(), QStringLiteral("Surveillant 1"));

    TypeArticleBaseUtilisateur affectation;
    EXPECT_FALSE(admin.AffectationDe(profil, groupe, affectation, utilisateur));
    EXPECT_EQ(affectation.Numero, 0u);
    EXPECT_EQ(affectation.Affectation.Groupe, groupe.Ident());
    EXPECT_FALSE(admin.GroupeAAffectations(profil, groupe));
    ASSERT_TRUE(admin.CreerAffectationDe(affectation, profil, groupe, utilisateur));
    EXPECT_TRUE(admin.AffectationDe(profil, groupe, affectation, utilisateur));
    EXPECT_TRUE(admin.GroupeAAffectations(profil, groupe));
    std::vector<std::uint32_t> liste;
    admin.ListerUtilisateursDuGroupe(groupe, profil, liste);
    EXPECT_EQ(liste, std::vector<std::uint32_t>{utilisateur.Numero});

    // Walking a list: deleted records are skipped, the end gives -1.
    admin.Lister(GenreUtilisateur, 0, liste);
    ASSERT_EQ(liste.size(), 3u); // SPR, INV, SU1
    TypeArticleBaseUtilisateur inv;
    ASSERT_TRUE(admin.Chercher(GenreUtilisateur, QStringLiteral("INV"), inv));
    ASSERT_TRUE(app_->EcrireUtilisateur(GM_Suppression, inv.Numero, false, false, false, inv.Utilisateur));
    std::vector<QString> codes;
    TypeArticleBaseUtilisateur a;
    int position = -1;
    while (admin.Suivant(GenreUtilisateur, a, position, liste))
        codes.push_back(CodeVersTexte(a.Utilisateur.Code));
    EXPECT_EQ(codes, (std::vector<QString>{QStringLiteral("SPR"), QStringLiteral("SU1")}));
    EXPECT_EQ(position, -1);

    ASSERT_TRUE(admin.Supprimer(affectation));
    EXPECT_EQ(affectation.Numero, 0u);
    EXPECT_EQ(admin.BaseUtilisateur(4).get(), static_cast<IAdmininistrationBaseUtilisateur*>(app_.get()));
    EXPECT_EQ(admin.BaseUtilisateur(2), nullptr);
}

TEST_F(UtilisateursTest, DroitsSurLesArticles) {
    auto article = [&](std::uint8_t genre, const QString& texte, std::uint8_t genreGroupe = 1) {
        TypeArticleBaseUtilisateur a;
        app_->InitialiserArticle(genre, a);
        if (genre == GenreUtilisateur) TexteVersCode(a.Utilisateur.Code, texte);
        if (genre == GenreGroupe) {
            a.Groupe.Nom = texte;
            a.Groupe.Genre = genreGroupe;
        }
        return a;
    };
    struct Cas {
        TypeArticleBaseUtilisateur article;
        bool peutSupprimer, peutModifierCode, estModifiable, estSpecial;
    };
    const Cas cas[] = {
        {article(GenreUtilisateur, QStringLiteral("SPR")), false, true, false, true},
        {article(GenreUtilisateur, QStringLiteral("INV")), false, false, false, false},
        {article(GenreUtilisateur, QStringLiteral("DURAND")), true, true, true, false},
        {article(GenreGroupe, QStringLiteral("Direction"), 0), false, true, false, true},
        {article(GenreGroupe, QStringLiteral("Saisie"), 1), true, true, true, false},
        {article(GenreAffectation, {}), true, true, true, false},
        {article(GenreProfil, {}), true, true, true, false},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(app_->PeutSupprimer(c.article), c.peutSupprimer) << c.article.Nom().toStdString();
        EXPECT_EQ(app_->PeutModifierCode(c.article), c.peutModifierCode);
        EXPECT_EQ(app_->EstModifiable(c.article), c.estModifiable);
        EXPECT_EQ(app_->EstSpecial(c.article), c.estSpecial);
    }
}

} // namespace cas_UtilisateursTest
