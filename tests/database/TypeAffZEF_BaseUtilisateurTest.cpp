#include "database/TypeAffZEF_BaseUtilisateur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace cas_TypeAffZEF_BaseUtilisateurTest {

using TypeLigne = TypeAffichageBaseUtilisateur;

// The application's user base with: the administration group (SPR in it), "alpha" and "Zeta" (MODIF),
// "Lecture" (CONSULT); users CC, AA, BB in "alpha", DD in "Lecture", EE assigned nowhere.
class AffichageBaseUtilisateurTest : public ::testing::Test {
protected:
    void SetUp() override {
        LibererBasesUtilisateurs();
        DefinirCoutHachageMotsDePasse(ECoutHachageMotDePasse::Minimal);
        app_ = std::make_shared<TBaseUtilisateurDApplication>();
        InstallerBaseUtilisateurDApplication(app_);
        TypeArticleProfilServeur p;
        ASSERT_TRUE(BasesUtilisateurs().CreerProfil(NomProfilParDefaut(), p));
        TypeArticleGroupeUtilisateurs admin;
        ASSERT_TRUE(app_->ChercherGroupeParNom(BasesUtilisateurs().NomGroupeAdministration(), admin));
        admin.Nom = QStringLiteral("Administration");
        ASSERT_TRUE(app_->ModifierGroupe(admin));
        const std::uint32_t zeta = Groupe(QStringLiteral("Zeta"), 1);
        const std::uint32_t alpha = Groupe(QStringLiteral("alpha"), 1);
        const std::uint32_t lecture = Groupe(QStringLiteral("Lecture"), 2);
        (void)zeta;
        TypeArticleUtilisateur u;
        ASSERT_TRUE(app_->ChercherUtilisateurParCode(QStringLiteral("SPR"), u));
        u.Nom = QStringLiteral("Superviseur");
        ASSERT_TRUE(app_->ModifierUtilisateur(u));
        ASSERT_TRUE(app_->AffecterGroupe(u.Ident, admin.Ident, p.Ident));
        ASSERT_TRUE(app_->ChercherUtilisateurParCode(QStringLiteral("INV"), u));
        ASSERT_TRUE(app_->AffecterGroupe(u.Ident, admin.Ident, p.Ident));
        for (const char* code : {"CC", "AA", "BB"})
            Affecter(Utilisateur(QString::fromLatin1(code)), alpha, p.Ident);
        Affecter(Utilisateur(QStringLiteral("DD")), lecture, p.Ident);
        Utilisateur(QStringLiteral("EE"));
        app_->InitialiserArticle(GenreProfil, profil_.Article);
        ASSERT_TRUE(app_->Chercher(GenreProfil, NomProfilParDefaut(), profil_.Article));
        profil_.Ligne = 1;
    }
    void TearDown() override {
        LibererBasesUtilisateurs();
        DefinirCoutHachageMotsDePasse(ECoutHachageMotDePasse::Interactif);
    }

    std::uint32_t Groupe(const QString& nom, std::uint8_t genre) {
        TypeArticleGroupeUtilisateurs g;
        EXPECT_TRUE(app_->CreerGroupe(nom, g));
        g.Genre = genre;
        EXPECT_TRUE(app_->ModifierGroupe(g));
        return g.Ident;
    }
    std::uint32_t Utilisateur(const QString& code) {
        TypeArticleUtilisateur u;
        EXPECT_TRUE(app_->CreerUtilisateur(code, u));
        u.Nom = QStringLiteral("Nom ") + code;
        EXPECT_TRUE(app_->ModifierUtilisateur(u));
        return u.Ident;
    }
    void Affecter(std::uint32_t utilisateur, std::uint32_t groupe, std::uint32_t profil) {
        EXPECT_TRUE(app_->AffecterGroupe(utilisateur, groupe, profil));
    }

    std::unique_ptr<TInfosAffichageBaseUtilisateur> Arbre(int profondeurMax = 2, int profondeurAffichee = 2) {
        auto arbre = std::make_unique<TInfosAffichageBaseUtilisateur>(app_, profil_, profondeurMax,
                                                                      profondeurAffichee);
        arbre->Charger();
        return arbre;
    }

    // The texts of the rows in display order, the hidden ones marked with "-".
    static std::vector<QString> Textes(const TInfosAffichageBaseUtilisateur& arbre) {
        std::vector<QString> textes;
        TypeLigne l;
        for (int p = 1; arbre.LigneALaPosition(p, l); ++p)
            textes.push_back((l.Visible ? QString() : QStringLiteral("-")) + TexteLigne(l));
        return textes;
    }

    static int PositionDuTexte(const TInfosAffichageBaseUtilisateur& arbre, const QString& texte) {
        TypeLigne l;
        for (int p = 1; arbre.LigneALaPosition(p, l); ++p)
            if (TexteLigne(l) == texte) return p;
        return 0;
    }

    static TypeLigne LigneDuTexte(const TInfosAffichageBaseUtilisateur& arbre, const QString& texte) {
        TypeLigne l;
        EXPECT_TRUE(arbre.LigneALaPosition(PositionDuTexte(arbre, texte), l)) << texte.toStdString();
        return l;
    }

    std::shared_ptr<TBaseUtilisateurDApplication> app_;
    TypeLigne profil_;
};

const QString Admin = QStringLiteral("Administration");

TEST_F(AffichageBaseUtilisateurTest, ChargerOrdonneGroupesEtUtilisateurs) {
    const auto arbre = Arbre();
    // Groups by kind then name ignoring case, each followed by its users by code; "INV" and users
    // assigned to no group have no row.
    const std::vector<QString> attendu = {Admin,
                                          QStringLiteral("Superviseur"),
                                          QStringLiteral("alpha"),
                                          QStringLiteral("Nom AA"),
                                          QStringLiteral("Nom BB"),
                                          QStringLiteral("Nom CC"),
                                          QStringLiteral("Zeta"),
                                          QStringLiteral("Lecture"),
                                          QStringLiteral("Nom DD")};
    EXPECT_EQ(Textes(*arbre), attendu);
    EXPECT_EQ(arbre->Nombre(), 9);
    EXPECT_EQ(arbre->NombreVisibles(), 9);
    int ligne = 0;
    TypeArticleBaseUtilisateur ee;
    ASSERT_TRUE(app_->Chercher(GenreUtilisateur, QStringLiteral("EE"), ee));
    EXPECT_FALSE(arbre->ChercherLigne(ee, ligne));
    TypeArticleBaseUtilisateur inv;
    ASSERT_TRUE(app_->Chercher(GenreUtilisateur, QStringLiteral("INV"), inv));
    EXPECT_FALSE(arbre->ChercherLigne(inv, ligne));

    // Rows are numbered from 1; a user row's parent is its group's row.
    const TypeLigne alpha = LigneDuTexte(*arbre, QStringLiteral("alpha"));
    EXPECT_EQ(alpha.Parent, alpha.Ligne);
    const TypeLigne bb = LigneDuTexte(*arbre, QStringLiteral("Nom BB"));
    EXPECT_EQ(bb.Parent, alpha.Ligne);
    EXPECT_TRUE(arbre->ChercherLigne(bb.Article, ligne));
    EXPECT_EQ(ligne, bb.Ligne);
    EXPECT_EQ(arbre->PositionDe(bb.Ligne), PositionDuTexte(*arbre, QStringLiteral("Nom BB")));
}

TEST_F(AffichageBaseUtilisateurTest, PrioriteAvantLeCode) {
    auto arbre = Arbre();
    TypeLigne cc = LigneDuTexte(*arbre, QStringLiteral("Nom CC"));
    cc.Priorite = 5;
    arbre->MettreAJourLigne(cc);
    TypeLigne bb = LigneDuTexte(*arbre, QStringLiteral("Nom BB"));
    bb.Priorite = 1;
    arbre->MettreAJourLigne(bb);
    const int alpha = PositionDuTexte(*arbre, QStringLiteral("alpha"));
    EXPECT_EQ(PositionDuTexte(*arbre, QStringLiteral("Nom CC")), alpha + 1);
    EXPECT_EQ(PositionDuTexte(*arbre, QStringLiteral("Nom BB")), alpha + 2);
    EXPECT_EQ(PositionDuTexte(*arbre, QStringLiteral("Nom AA")), alpha + 3);
    // The group walk follows the same order.
    const TypeLigne groupe = LigneDuTexte(*arbre, QStringLiteral("alpha"));
    EXPECT_EQ(arbre->NombreUtilisateursDuGroupe(groupe), 3);
    std::vector<QString> membres;
    TypeLigne l;
    for (int i = 1; arbre->UtilisateurDuGroupe(groupe, i, l); ++i)
        membres.push_back(TexteLigne(l));
    EXPECT_EQ(membres, (std::vector<QString>{QStringLiteral("Nom CC"), QStringLiteral("Nom BB"),
                                             QStringLiteral("Nom AA")}));
    EXPECT_EQ(arbre->PositionUtilisateurDansGroupe(groupe, LigneDuTexte(*arbre, QStringLiteral("Nom AA"))),
              3);
    EXPECT_EQ(arbre->PositionUtilisateurDansGroupe(groupe, LigneDuTexte(*arbre, QStringLiteral("Nom DD"))),
              0);
    EXPECT_EQ(arbre->NombreUtilisateursDuGroupe(LigneDuTexte(*arbre, QStringLiteral("Zeta"))), 0);
}

TEST_F(AffichageBaseUtilisateurTest, ProfondeurDeplierReplier) {
    auto arbre = Arbre(2, 2);
    arbre->AffecterProfondeur(1);
    EXPECT_EQ(arbre->NombreVisibles(), 4); // the four groups
    EXPECT_EQ(Textes(*arbre).at(3), QStringLiteral("Lecture"));
    TypeLigne l;
    ASSERT_TRUE(arbre->LigneALaPosition(1, l));
    EXPECT_EQ(l.Deplie, 0);

    // Expanding "alpha" shows its three users just under it.
    arbre->Deplier(PositionDuTexte(*arbre, QStringLiteral("alpha")));
    EXPECT_EQ(arbre->NombreVisibles(), 7);
    EXPECT_EQ(LigneDuTexte(*arbre, QStringLiteral("alpha")).Deplie, 1);
    const int alpha = PositionDuTexte(*arbre, QStringLiteral("alpha"));
    EXPECT_EQ(PositionDuTexte(*arbre, QStringLiteral("Nom AA")), alpha + 1);
    EXPECT_EQ(LigneDuTexte(*arbre, QStringLiteral("Nom AA")).Visible, 1);
    EXPECT_EQ(LigneDuTexte(*arbre, QStringLiteral("Nom DD")).Visible, 0);

    // A user row is at the deepest level: nothing changes.
    arbre->Deplier(PositionDuTexte(*arbre, QStringLiteral("Nom AA")));
    EXPECT_EQ(LigneDuTexte(*arbre, QStringLiteral("Nom AA")).Deplie, 0);

    // Expanding again collapses; Replier hides the users too.
    arbre->Deplier(PositionDuTexte(*arbre, QStringLiteral("alpha")));
    EXPECT_EQ(arbre->NombreVisibles(), 4);
    arbre->Deplier(PositionDuTexte(*arbre, QStringLiteral("Lecture")));
    EXPECT_EQ(arbre->NombreVisibles(), 5);
    arbre->Replier(PositionDuTexte(*arbre, QStringLiteral("Lecture")));
    EXPECT_EQ(arbre->NombreVisibles(), 4);
    EXPECT_EQ(LigneDuTexte(*arbre, QStringLiteral("Lecture")).Deplie, 0);

    arbre->AffecterProfondeur(2);
    EXPECT_EQ(arbre->NombreVisibles(), 9);
    EXPECT_EQ(LigneDuTexte(*arbre, QStringLiteral("alpha")).Deplie, 1);
    EXPECT_EQ(LigneDuTexte(*arbre, QStringLiteral("Nom AA")).Deplie, 0);

    // With ProfondeurMax 1 a group is already at the deepest level.
    auto plat = Arbre(1, 1);
    plat->Deplier(PositionDuTexte(*plat, QStringLiteral("alpha")));
    EXPECT_EQ(plat->NombreVisibles(), 4);
}

TEST_F(AffichageBaseUtilisateurTest, MettreAJourLigneSuitLesChangements) {
    auto arbre = Arbre();
    TypeLigne bb = LigneDuTexte(*arbre, QStringLiteral("Nom BB"));
    arbre->Selectionner(bb.Ligne);
    ASSERT_EQ(arbre->Selection(), bb.Ligne);

    // The record was deleted: its row goes, and the selection on it.
    ASSERT_TRUE(app_->SupprimerUtilisateur(bb.Article.Utilisateur.Ident));
    TypeLigne supprimee = bb;
    supprimee.Article.Numero = 0;
    arbre->MettreAJourLigne(supprimee);
    EXPECT_EQ(arbre->Nombre(), 8);
    EXPECT_EQ(arbre->Selection(), 0);
    EXPECT_EQ(PositionDuTexte(*arbre, QStringLiteral("Nom BB")), 0);

    // A new user in "alpha": a new row with a number no other row holds.
    TypeArticleUtilisateur nouveau;
    ASSERT_TRUE(app_->CreerUtilisateur(QStringLiteral("AB"), nouveau));
    nouveau.Nom = QStringLiteral("Nom AB");
    ASSERT_TRUE(app_->ModifierUtilisateur(nouveau));
    const TypeLigne alpha = LigneDuTexte(*arbre, QStringLiteral("alpha"));
    ASSERT_TRUE(app_->AffecterGroupe(nouveau.Ident, alpha.Article.Ident(), profil_.Article.Ident()));
    TypeLigne ligne;
    arbre->InitialiserLigne(GenreUtilisateur, ligne);
    ASSERT_TRUE(app_->Chercher(GenreUtilisateur, QStringLiteral("AB"), ligne.Article));
    ligne.Parent = alpha.Ligne;
    arbre->MettreAJourLigne(ligne);
    EXPECT_EQ(arbre->Nombre(), 9);
    int numero = 0;
    ASSERT_TRUE(arbre->ChercherLigne(ligne.Article, numero));
    std::vector<int> numeros;
    for (int p = 1; arbre->LigneALaPosition(p, ligne); ++p)
        numeros.push_back(ligne.Ligne);
    std::sort(numeros.begin(), numeros.end());
    EXPECT_EQ(std::adjacent_find(numeros.begin(), numeros.end()), numeros.end());
    EXPECT_EQ(PositionDuTexte(*arbre, QStringLiteral("Nom AB")),
              PositionDuTexte(*arbre, QStringLiteral("Nom AA")) + 1);
    EXPECT_EQ(PositionDuTexte(*arbre, QStringLiteral("Nom CC")),
              PositionDuTexte(*arbre, QStringLiteral("Nom AA")) + 2);

    // A group renamed: its rows move with it.
    TypeLigne zeta = LigneDuTexte(*arbre, QStringLiteral("Zeta"));
    arbre->Selectionner(zeta.Ligne);
    zeta.Article.Groupe.Nom = QStringLiteral("Aaa");
    arbre->MettreAJourLigne(zeta);
    EXPECT_EQ(PositionDuTexte(*arbre, QStringLiteral("Aaa")),
              PositionDuTexte(*arbre, QStringLiteral("alpha")) - 1);
    EXPECT_EQ(arbre->Selection(), 0); // its position changed

    // Nothing to apply for a row without number and record: the tree is loaded again.
    TypeLigne vide;
    arbre->MettreAJourLigne(vide);
    EXPECT_EQ(arbre->Nombre(), 9);
    EXPECT_EQ(PositionDuTexte(*arbre, QStringLiteral("Aaa")), 0); // the record was never renamed
}

TEST_F(AffichageBaseUtilisateurTest, SelectionsVerifiees) {
    auto arbre = Arbre(1, 1); // users are deeper than ProfondeurMax
    const TypeLigne alpha = LigneDuTexte(*arbre, QStringLiteral("alpha"));
    const TypeLigne aa = LigneDuTexte(*arbre, QStringLiteral("Nom AA"));
    arbre->Selectionner(alpha.Ligne);
    EXPECT_EQ(arbre->Selection(), alpha.Ligne);
    arbre->SelectionnerBis(aa.Ligne);
    EXPECT_EQ(arbre->SelectionBis(), 0);
    arbre->SelectionnerBis(999);
    EXPECT_EQ(arbre->SelectionBis(), 0);
    arbre->SelectionnerBis(alpha.Ligne);
    EXPECT_EQ(arbre->SelectionBis(), alpha.Ligne);
    TypeLigne supprimee = alpha;
    supprimee.Article.Numero = 0;
    arbre->MettreAJourLigne(supprimee);
    arbre->VerifierSelection(alpha);
    EXPECT_EQ(arbre->Selection(), 0);
    EXPECT_EQ(arbre->SelectionBis(), 0);
    arbre->Selectionner(LigneDuTexte(*arbre, QStringLiteral("Zeta")).Ligne);
    arbre->Vider();
    EXPECT_EQ(arbre->Selection(), 0);
    EXPECT_EQ(arbre->Nombre(), 0);
}

TEST_F(AffichageBaseUtilisateurTest, ProfondeurTextesStylesCouleurs) {
    struct Cas {
        std::uint8_t genre;
        std::uint32_t numero;
        bool forcer;
        int profondeur;
        EStyleLigneUtilisateur style;
        ECouleurLigneUtilisateur couleur;
    };
    using S = EStyleLigneUtilisateur;
    using C = ECouleurLigneUtilisateur;
    const Cas cas[] = {
        {GenreGroupe, 3, false, 1, S::Gras, C::Noir},
        {GenreUtilisateur, 3, false, 2, S::Italique, C::Noir},
        {GenreUtilisateur, 0, false, ProfondeurInfinie, S::Italique, C::Noir},
        {GenreUtilisateur, 0, true, 2, S::Italique, C::Noir},
        {GenreProfil, 3, true, ProfondeurInfinie, S::Aucun, C::Blanc},
        {GenreAffectation, 3, false, ProfondeurInfinie, S::Aucun, C::Blanc},
    };
    for (const Cas& c : cas) {
        TypeLigne l;
        l.Article.Genre = c.genre;
        l.Article.Numero = c.numero;
        EXPECT_EQ(Profondeur(l, c.forcer), c.profondeur) << int(c.genre);
        EXPECT_EQ(StyleLigne(l), c.style);
        EXPECT_EQ(CouleurLigne(l), c.couleur);
    }
    TypeLigne l;
    l.Article.Genre = GenreProfil;
    l.Article.Profil.Nom = QStringLiteral("Bidon");
    EXPECT_EQ(TexteLigne(l), QString()); // not in the table
    l.Ligne = 4;
    EXPECT_EQ(TexteLigne(l), QStringLiteral("Bidon"));
    l.Article.Genre = GenreAffectation;
    EXPECT_EQ(TexteLigne(l), QString());
}

} // namespace cas_TypeAffZEF_BaseUtilisateurTest
