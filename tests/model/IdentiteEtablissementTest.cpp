#include "model/ecole/IdentiteEtablissement.h"
#include "model/ecole/OrdresZEF_Etablissement.h"
#include "model/ecole/OrdresZEF_GenreEtablissement.h"
#include "model/ecole/SaisieTexte.h"
#include "model/ecole/WinEtablissement.h"
#include "model/ecole/WinGenreEtablissement.h"

#include "core/Dictionnaire.h"
#include "database/BasesOuvertes.h"
#include "database/Version.h"

#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace cas_IdentiteEtablissementTest {

// ---- One line of text ----

// Plays the user: the successive texts typed, then OK (when offered) or Annuler.
class DialogueScripte : public IDialogueSaisieTexte {
public:
    std::vector<QString> frappes;
    bool ok = true;
    bool okOffert = false;
    bool Executer(TSaisieTexte& saisie) override {
        EXPECT_FALSE(saisie.OKActif()) << "OK must start disabled";
        for (const QString& t : frappes)
            saisie.DataEditChange(t);
        okOffert = saisie.OKActif();
        return ok && okOffert;
    }
};

TEST(SaisieTexteTest, OkOnlyAfterAChangeAndTextKeptUnlessValidated) {
    struct Cas {
        const char* nom;
        std::vector<QString> frappes;
        bool ok;
        bool attendu;
        QString texteFinal;
    };
    const Cas cas[] = {
        {"no change cannot validate the default", {}, true, false, "défaut"},
        {"a change that restores the default", {"défaut!", "défaut"}, true, true, "défaut"},
        {"an empty text once changed", {""}, true, true, ""},
        {"a new text", {"Extraction 3èmes"}, true, true, "Extraction 3èmes"},
        {"cancel keeps the text", {"autre"}, false, false, "défaut"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        DialogueScripte d;
        d.frappes = c.frappes;
        d.ok = c.ok;
        QString texte = QStringLiteral("défaut");
        EXPECT_EQ(DemanderTexte(d, "Titre", "Nom :", texte), c.attendu);
        EXPECT_EQ(texte, c.texteFinal);
        EXPECT_EQ(d.okOffert, !c.frappes.empty());
    }
}

TEST(SaisieTexteTest, ShowsTitlePromptAndDefaultAndRefusesAForcedOk) {
    struct ForceOK : IDialogueSaisieTexte {
        bool Executer(TSaisieTexte& s) override {
            EXPECT_EQ(s.Titre(), "Enregistrer");
            EXPECT_EQ(s.Invite(), "Nom de l'extraction");
            EXPECT_EQ(s.Texte(), "x");
            return true; // closes with OK although it was never enabled
        }
    } d;
    QString texte = "x";
    EXPECT_FALSE(DemanderTexte(d, "Enregistrer", "Nom de l'extraction", texte));
    EXPECT_EQ(texte, "x");
}

// ---- Establishment identity ----

class BaseIdentite : public INetBaseTables {
public:
    BaseIdentite()
        : genres(CreerTableGenreEtablissement(*this, VersionProgramme(), 3)),
          etablissements(CreerTableEtablissement(*this, VersionProgramme(), 3)) {}
    std::set<int> etats;
    std::unique_ptr<TNetGenreEtablissement> genres;
    std::unique_ptr<TNetEtablissement> etablissements;
    bool EstDansEtat(int etat) const override { return etats.count(etat) != 0; }
    TPublisherStd* PublisherTables() override { return nullptr; }
    TNetXi* TableXi(const QString& nom) override {
        if (nom == genres->Nom()) return genres.get();
        if (nom == etablissements->Nom()) return etablissements.get();
        return nullptr;
    }
};

constexpr TypeModule ModuleTextesIdentite = 9162;
const TMessageCompile TextesIdentite[] = {
    {1, "WinGenreEtablissementCollege", "Collège"},
    {2, "WinGenreEtablissementLycee", "Lycée"},
    {3, "FicEtatAucun", "(aucun)"},
    {4, "FicSaisieEtablissementTitre", "Deuxième établissement"},
    {5, "FicSaisieEtablissementTitreModif", "Votre établissement"},
};

class ChoixScripte : public IChoixGenreEtablissement {
public:
    std::optional<int> reponse;
    QStringList vus;
    std::optional<int> ChoisirGenre(const QString&, const QString&, const QStringList& libelles) override {
        vus = libelles;
        return reponse;
    }
};

class IdentiteEtablissementTest : public ::testing::Test {
protected:
    BaseIdentite base;
    TNetGenreEtablissement& genres = *base.genres;
    TNetEtablissement& etabs = *base.etablissements;
    int slotAvant = 0;
    std::uint32_t aucun = 0, college = 0, lycee = 0, agricole = 0;
    std::uint32_t principal = 0;

    void SetUp() override {
        EnregistrerMessagesCompiles(ModuleTextesIdentite, TextesIdentite);
        FinaliserDictionnaire();
        slotAvant = NumeroBaseCourante();
        AffecterBaseCourante(3);
        ASSERT_EQ(TOrdreCreerGenresEtablissementParDefaut(genres, ModeFaire).Executer(), nullptr);
        ASSERT_EQ(TOrdreCreerEtablissementsParDefaut(etabs, ModeFaire).Executer(), nullptr);
        TOrdreCreerGenreEtablissement o(genres, "Agricole", ModeFaire);
        ASSERT_EQ(o.Executer(), nullptr);
        agricole = o.GetArticleCree();
        aucun = genres.NumeroGenreEtablissementVide();
        college = GenreDeLibelle("Collège");
        lycee = GenreDeLibelle("Lycée");
        ASSERT_TRUE(etabs.ChercherEtablissementPrincipal());
        principal = etabs.Handle()->XiNumeroCourant();
    }
    void TearDown() override {
        AffecterBaseCourante(slotAvant);
        EnregistrerMessagesCompiles(ModuleTextesIdentite, {});
        FinaliserDictionnaire();
    }
    std::uint32_t GenreDeLibelle(const QString& libelle) {
        TypeChaineCourte25 l{};
        l = libelle;
        XiGardeCourant garde(*genres.Handle());
        return genres.ChercherGenreEtablissementParLibelle(l) ? genres.Handle()->XiNumeroCourant() : 0;
    }
    TArticleEtablissement Lire(std::uint32_t n) {
        TArticleEtablissement a{};
        EXPECT_TRUE(etabs.LireArticle(n, a));
        return a;
    }
    QByteArray Octets(std::uint32_t n) {
        const TArticleEtablissement a = Lire(n);
        return QByteArray(reinterpret_cast<const char*>(&a), sizeof a);
    }
    void Saisir(TIdentiteEtablissement& f, EControleIdentiteEtablissement panel, const QString& texte) {
        ASSERT_TRUE(f.EditIdentiteEtablissementMouseUp(panel));
        f.ModifierTexteSaisie(texte);
        f.TerminerSaisie(EFinSaisieIdentite::Autre);
    }
};

using C = EControleIdentiteEtablissement;

TEST_F(IdentiteEtablissementTest, ValiderNeedsBothNameAndNumber) {
    struct Cas {
        QString nom, numero;
        bool actif;
    };
    const Cas cas[] = {{"", "", false},
                       {"Jean Moulin", "", false},
                       {"", "0750001A", false},
                       {"Jean Moulin", "0750001A", true},
                       {"X", "1", true}};
    for (const Cas& c : cas) {
        SCOPED_TRACE((c.nom + "/" + c.numero).toStdString());
        TIdentiteEtablissement f(etabs);
        f.Afficher();
        EXPECT_FALSE(f.ValiderActif());
        if (!c.nom.isEmpty()) Saisir(f, C::Nom, c.nom);
        if (!c.numero.isEmpty()) Saisir(f, C::Numero, c.numero);
        EXPECT_EQ(f.ValiderActif(), c.actif);
        EXPECT_EQ(f.TexteEditNom(), c.nom);
        EXPECT_EQ(f.TexteEditNumero(), c.numero);
        // Emptying a field again disables Valider.
        if (c.actif) {
            Saisir(f, C::Nom, "");
            EXPECT_FALSE(f.ValiderActif());
        }
    }
}

TEST_F(IdentiteEtablissementTest, EditLengthLimits) {
    TIdentiteEtablissement f(etabs);
    f.Afficher();
    ASSERT_TRUE(f.EditIdentiteEtablissementMouseUp(C::Numero));
    EXPECT_EQ(f.LongueurMaxSaisie(), 8);
    EXPECT_EQ(f.ModifierTexteSaisie("01234567"), "01234567");
    EXPECT_EQ(f.ModifierTexteSaisie("012345678"), "01234567"); // the ninth character is refused
    f.TerminerSaisie(EFinSaisieIdentite::Autre);
    EXPECT_EQ(f.NumeroRNE, "01234567");

    const QString nom255(255, QChar(u'é'));
    ASSERT_TRUE(f.EditIdentiteEtablissementMouseUp(C::Nom));
    EXPECT_EQ(f.LongueurMaxSaisie(), 255);
    EXPECT_EQ(f.ModifierTexteSaisie(nom255), nom255);
    EXPECT_EQ(f.ModifierTexteSaisie(nom255 + "x"), nom255);
    f.TerminerSaisie(EFinSaisieIdentite::Autre);
    EXPECT_EQ(f.Nom, nom255);
}

TEST_F(IdentiteEtablissementTest, EndingAnEditMovesOnInTabOrder) {
    TIdentiteEtablissement f(etabs);
    f.Afficher();
    // Enter on the number goes to the kinds list, which opens no edit.
    ASSERT_TRUE(f.EditIdentiteEtablissementMouseUp(C::Numero));
    f.ModifierTexteSaisie("0750001A");
    EXPECT_EQ(f.TerminerSaisie(EFinSaisieIdentite::Entree), C::Genre);
    EXPECT_FALSE(f.SaisieEnCours());
    // Tab on the name goes to Annuler; any other end stays.
    ASSERT_TRUE(f.EditIdentiteEtablissementMouseUp(C::Nom));
    EXPECT_EQ(f.TerminerSaisie(EFinSaisieIdentite::Tabulation), C::Annuler);
    ASSERT_TRUE(f.EditIdentiteEtablissementMouseUp(C::Nom));
    EXPECT_EQ(f.TerminerSaisie(EFinSaisieIdentite::Autre), std::nullopt);
    // A disabled Valider is skipped; the order wraps round to the number, whose edit opens.
    EXPECT_EQ(f.ControleSuivant(C::Annuler), C::Numero);
    f.Nom = "A";
    EXPECT_EQ(f.ControleSuivant(C::Annuler), C::Valider);
    EXPECT_EQ(f.ControleSuivant(C::Valider), C::Numero);
    // A release while an edit runs only ends it (validated).
    ASSERT_TRUE(f.EditIdentiteEtablissementMouseUp(C::Numero));
    f.ModifierTexteSaisie("1234");
    EXPECT_FALSE(f.EditIdentiteEtablissementMouseUp(C::Nom));
    EXPECT_FALSE(f.SaisieEnCours());
    EXPECT_EQ(f.NumeroRNE, "1234");
}

TEST_F(IdentiteEtablissementTest, KindsListStartsWithNoneStandingForTheEmptyKind) {
    TIdentiteEtablissement f(etabs);
    f.Afficher();
    EXPECT_EQ(f.Titre(), "Deuxième établissement");
    EXPECT_EQ(f.ListeGenres(), QStringList({"(aucun)", "Agricole", "Collège", "Lycée"}));
    EXPECT_EQ(f.GenreSelectionne(), 0);
    EXPECT_EQ(f.Genre, 0u);
    f.CBTypeEtablissementChange(0);
    EXPECT_EQ(f.Genre, aucun);
    EXPECT_NE(aucun, 0u);
    f.CBTypeEtablissementChange(3);
    EXPECT_EQ(f.Genre, lycee);
    EXPECT_EQ(genres.Handle()->XiNumeroCourant(), lycee);
    f.CBTypeEtablissementChange(9); // out of the list: ignored
    EXPECT_EQ(f.Genre, lycee);

    // The selection dialog: a row chooses its kind; closing without a choice keeps the kind.
    ChoixScripte choix;
    choix.reponse = 2;
    f.BtnTypeEtablissementClick(choix);
    EXPECT_EQ(choix.vus, f.ListeGenres());
    EXPECT_EQ(f.Genre, college);
    EXPECT_EQ(f.GenreSelectionne(), 2);
    choix.reponse.reset();
    f.BtnTypeEtablissementClick(choix);
    EXPECT_EQ(f.Genre, college);
    choix.reponse = 17; // a row that gives no kind: the empty kind
    f.BtnTypeEtablissementClick(choix);
    EXPECT_EQ(f.Genre, aucun);
    EXPECT_EQ(f.GenreSelectionne(), 0);
}

TEST_F(IdentiteEtablissementTest, SecondEstablishmentCreatedFromTheEnteredItems) {
    TIdentiteEtablissement f(etabs);
    f.Afficher();
    Saisir(f, C::Nom, "Lycée agricole du Mont");
    Saisir(f, C::Numero, "0750002B");
    f.CBTypeEtablissementChange(1);
    const QByteArray principalAvant = Octets(principal);
    ASSERT_TRUE(f.BtnValiderClick());
    EXPECT_EQ(etabs.Nombre(), 1u) << "creation mode writes nothing on validation";

    IResultatParCode e;
    const std::uint32_t n = f.CreerEtablissementSaisi(1, &e);
    ASSERT_NE(n, 0u) << (e ? e->GetMessage().toStdString() : "");
    const TArticleEtablissement a = Lire(n);
    EXPECT_EQ(QString(a.Nom), "Lycée agricole du Mont");
    EXPECT_EQ(QString(a.NumeroRNE), "0750002B");
    EXPECT_EQ(a.GenreEtablissement, agricole);
    EXPECT_EQ(a.RangEtablissement, 1);
    EXPECT_EQ(Octets(principal), principalAvant);

    // The same number again is refused and creates nothing.
    TIdentiteEtablissement g(etabs);
    g.Nom = "Autre";
    g.NumeroRNE = "0750002B";
    EXPECT_EQ(g.CreerEtablissementSaisi(1, &e), 0u);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->GetModule(), ModuleEtablissement);
    EXPECT_EQ(e->GetCode(), CodeArticleExistant);
    // A kind that does not exist is refused before anything is created.
    g.NumeroRNE = "0750003C";
    g.Genre = 999;
    EXPECT_EQ(g.CreerEtablissementSaisi(1, &e), 0u);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->GetCode(), CodeEntiteReferenceeInexistante);
    EXPECT_EQ(e->GetNum(), 999);
    EXPECT_EQ(etabs.Nombre(), 2u);
}

TEST_F(IdentiteEtablissementTest, ModificationStartsFromTheEstablishmentAndWritesTheThreeItems) {
    ASSERT_TRUE(ModifierGenreDEtablissement(principal, college));
    ASSERT_TRUE(ModifierNumeroRNEDEtablissement(principal, ""));
    TArticleEtablissement avant = Lire(principal);

    TIdentiteEtablissement f(etabs);
    f.Etablissement = principal;
    f.Afficher();
    EXPECT_EQ(f.Titre(), "Votre établissement");
    EXPECT_EQ(f.Nom, QString(avant.Nom));
    EXPECT_EQ(f.Genre, college);
    EXPECT_EQ(f.NumeroRNE, "");
    EXPECT_EQ(f.ListeGenres().at(f.GenreSelectionne()), "Collège");
    EXPECT_FALSE(f.ValiderActif());

    // The name edit starts from the establishment's name.
    ASSERT_TRUE(f.EditIdentiteEtablissementMouseUp(C::Nom));
    EXPECT_EQ(f.TexteSaisie(), QString(avant.Nom));
    f.ModifierTexteSaisie("Collège Jean Moulin");
    ASSERT_TRUE(f.EditIdentiteEtablissementMouseUp(C::Nom) == false);
    Saisir(f, C::Numero, "0750001A");
    f.CBTypeEtablissementChange(3);
    // A press on Valider while an edit runs keeps the edit's text.
    ASSERT_TRUE(f.EditIdentiteEtablissementMouseUp(C::Numero));
    EXPECT_EQ(f.TexteSaisie(), "0750001A");
    f.ModifierTexteSaisie("0750001Z");

    etabs.Handle()->XiLire(0); // the cursor is kept
    const std::uint32_t courant = etabs.Handle()->XiNumeroCourant();
    IResultatParCode e;
    ASSERT_TRUE(f.BtnValiderClick(&e)) << (e ? e->GetMessage().toStdString() : "");
    EXPECT_EQ(etabs.Handle()->XiNumeroCourant(), courant);

    const TArticleEtablissement apres = Lire(principal);
    EXPECT_EQ(QString(apres.Nom), "Collège Jean Moulin");
    EXPECT_EQ(QString(apres.NumeroRNE), "0750001Z");
    EXPECT_EQ(apres.GenreEtablissement, lycee);
    // Nothing else changes.
    EXPECT_EQ(apres.Ident, avant.Ident);
    EXPECT_EQ(apres.RangEtablissement, avant.RangEtablissement);
    EXPECT_EQ(QString(apres.Adresse), QString(avant.Adresse));
    EXPECT_EQ(QString(apres.Ville), QString(avant.Ville));
    EXPECT_EQ(apres.OrigineConstruction, avant.OrigineConstruction);
}

TEST_F(IdentiteEtablissementTest, CancellingChangesNothing) {
    const QByteArray avant = Octets(principal);
    {
        TIdentiteEtablissement f(etabs);
        f.Etablissement = principal;
        f.Afficher();
        Saisir(f, C::Nom, "Autre nom");
        Saisir(f, C::Numero, "0750009X");
        f.CBTypeEtablissementChange(2);
    } // closed by Annuler: no validation
    EXPECT_EQ(Octets(principal), avant);
}

TEST_F(IdentiteEtablissementTest, RefusedValidationLeavesTheRecordWholeAndSaysWhy) {
    TArticleEtablissement autre;
    TNetEtablissement::ViderArticleEtablissement(autre);
    autre.Nom = QStringLiteral("Annexe");
    autre.RangEtablissement = 1;
    autre.NumeroRNE = QStringLiteral("0750005E");
    ASSERT_TRUE(CreerEtablissementSurModele(autre));
    const QByteArray avant = Octets(principal);

    struct Cas {
        const char* nom;
        QString numero;
        std::uint32_t genre; // 0: keep
        std::int32_t code;
    };
    const Cas cas[] = {
        {"a kind that does not exist", "0750001A", 4242, CodeEntiteReferenceeInexistante},
        {"a number another establishment holds", "0750005E", 0, CodeModificationImpossible},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TIdentiteEtablissement f(etabs);
        f.Etablissement = principal;
        f.Afficher();
        Saisir(f, C::Nom, "Nouveau nom");
        Saisir(f, C::Numero, c.numero);
        if (c.genre != 0) f.Genre = c.genre;
        IResultatParCode e;
        EXPECT_FALSE(f.BtnValiderClick(&e));
        ASSERT_TRUE(e);
        EXPECT_EQ(e->GetModule(), ModuleEtablissement);
        EXPECT_EQ(e->GetCode(), c.code);
        EXPECT_FALSE(e->GetMessage().isEmpty());
        EXPECT_EQ(Octets(principal), avant);
    }

    // An establishment that no longer exists.
    TIdentiteEtablissement f(etabs);
    f.Etablissement = 777;
    f.Nom = "N";
    f.NumeroRNE = "1";
    IResultatParCode e;
    EXPECT_FALSE(f.BtnValiderClick(&e));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->GetCode(), CodeElementInexistant);
}

} // namespace cas_IdentiteEtablissementTest
