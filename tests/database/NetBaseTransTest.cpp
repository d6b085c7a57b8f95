#include "database/NetBaseTrans.h"

#include "core/BinaryFormatter.h"
#include "database/ExceptionsNet.h"
#include "database/ParametresBase.h"
#include "database/ServiceVerifiables.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace cas_NetBaseTransTest {

struct TArticleClasse {
    std::uint32_t Ident;
    TypeChaineCourte10 Nom;
    std::int32_t Effectif;
};

std::shared_ptr<const TDescriptionTable> DescriptionClasse(const QString& nom) {
    using R = TArticleClasse;
    TDeclarationTable<R> t(nom, QStringLiteral("TNet") + nom);
    t.Champ(QStringLiteral("Nom"), &R::Nom).Champ(QStringLiteral("Effectif"), &R::Effectif);
    t.FormatCourantCompact();
    return t.Construire();
}

using TableClasses = TNetTableEntite<TArticleClasse>;

// A parameter object holding one integer.
class ParametreEntier : public TParametresBase {
public:
    ParametreEntier() : TParametresBase(QStringLiteral("ENTIER")) {}
    std::int32_t Valeur = 0;
    void Lire(TBinaryFormatter& f) override {
        TParametresBase::Lire(f);
        f.LireInteger(Valeur);
    }
    void Ecrire(TBinaryFormatter& f) const override {
        TParametresBase::Ecrire(f);
        f.EcrireInteger(Valeur);
    }
};

class BaseTrans : public TNetBaseTrans {
public:
    explicit BaseTrans(int numero = 0) : TNetBaseTrans(numero) {}
    TableClasses* Classes = nullptr;
    TableClasses* Groupes = nullptr;
    // Failures the command file gives, in order (0: success, 1: file write, 2: command write).
    std::vector<int> EchecsCommandes;
    int Ecritures = 0, Reouvertures = 0;
    std::vector<QString> Ecrites;

protected:
    void CreerDonnees() override {
        InstancierTable<TableClasses>(QStringLiteral("CLASSE"), Classes, [this] {
            return std::make_unique<TableClasses>(*this, DescriptionClasse(QStringLiteral("CLASSE")));
        });
        InstancierTable<TableClasses>(QStringLiteral("GROUPE"), Groupes, [this] {
            return std::make_unique<TableClasses>(*this, DescriptionClasse(QStringLiteral("GROUPE")));
        });
    }
    void EcrireCommandesFichier(const TListeCommandes& l) override {
        ++Ecritures;
        const int echec = EchecsCommandes.empty() ? 0 : EchecsCommandes.front();
        if (!EchecsCommandes.empty()) EchecsCommandes.erase(EchecsCommandes.begin());
        if (echec == 1) throw EExceptionEcritureFichier(std::make_shared<TErreur>(QStringLiteral("disque")));
        if (echec == 2)
            throw EExceptionEcritureCommande(std::make_shared<TErreur>(QStringLiteral("commande")));
        for (const auto& c : l)
            Ecrites.push_back(c->NomDonnee + u':' +
                              QString::number(int(static_cast<TCommandeFichierArticle&>(*c).Genre)));
    }
    void RouvrirFichierCommandes() override { ++Reouvertures; }
};

std::uint32_t Creer(TableClasses& t, const QString& nom, std::int32_t effectif = 0) {
    TArticleClasse c{};
    c.Nom = nom;
    c.Effectif = effectif;
    std::uint32_t n = 0;
    EXPECT_EQ(t.CreerArticle(c, n), nullptr);
    return n;
}

void Modifier(TableClasses& t, std::uint32_t n, std::int32_t effectif) {
    TArticleClasse c = t.Article(n);
    c.Effectif = effectif;
    EXPECT_EQ(t.ModifierArticle(n, c), nullptr);
}

// "name=count" of every record, in number order.
QStringList Contenu(TableClasses& t) {
    QStringList l;
    for (std::uint32_t n : t.TousLesNumeros()) {
        const TArticleClasse c = t.Article(n);
        l << QStringLiteral("%1:%2=%3").arg(c.Ident).arg(c.Nom.VersChaine()).arg(c.Effectif);
    }
    return l;
}

// Records what the table's subscribers are told.
struct Ecoute {
    QStringList Evenements;
    void Recevoir(TPublisher&, const TCheminEvenement& chemin, void*) {
        std::int32_t numero = 0;
        const int e = TPublisherStd::DecoderChemin(chemin, numero);
        Evenements << TPublisherStd::NomEvenement(TEvenementArticle(e)) + u' ' + QString::number(numero);
    }
};

class NetBaseTransTest : public ::testing::Test {
protected:
    QTemporaryDir dossier;
    BaseTrans b;
    void SetUp() override {
        b.CreerNouvelleBase(dossier.filePath(QStringLiteral("trans.zef")));
        ASSERT_NE(b.Classes, nullptr);
    }
    // Every base registers with the verification service, which outlives it.
    void TearDown() override { TSingletonVerifiables::Finaliser(); }
};

TEST_F(NetBaseTransTest, NestedTransactionsKeepOrUndoTheirChangesAndCounters) {
    const std::uint32_t a = Creer(*b.Classes, QStringLiteral("6A"), 20);
    const QStringList depart = Contenu(*b.Classes);

    TNetTransaction& externe = b.CreerTransaction(false);
    Modifier(*b.Classes, a, 25);
    const std::uint32_t x = Creer(*b.Classes, QStringLiteral("6B"), 22); // ident 2
    const QStringList apresExterne = Contenu(*b.Classes);

    TNetTransaction& interne = externe.CreerTransactionImbriquee();
    EXPECT_EQ(interne.Englobante(), &externe);
    Modifier(*b.Classes, a, 30);
    ASSERT_EQ(b.Classes->SupprimerArticle(x), nullptr);
    Creer(*b.Classes, QStringLiteral("6C")); // ident 3
    Creer(*b.Groupes, QStringLiteral("G1"));
    EXPECT_TRUE(interne.TableNotee(*b.Classes));
    EXPECT_TRUE(externe.TableNotee(*b.Groupes)); // noted in the enclosing one too
    interne.Annuler();
    EXPECT_EQ(b.TransactionCourante(), &externe);
    EXPECT_EQ(Contenu(*b.Classes), apresExterne);
    EXPECT_EQ(b.Groupes->Nombre(), 0u);
    EXPECT_EQ(b.Classes->CompteurIdent(), 2u);
    EXPECT_EQ(b.Groupes->CompteurIdent(), 0u);
    // The next creation gets the rolled-back ident again.
    const std::uint32_t y = Creer(*b.Classes, QStringLiteral("6D"));
    EXPECT_EQ(b.Classes->Article(y).Ident, 3u);

    externe.Annuler();
    EXPECT_FALSE(b.TransactionOuverte());
    EXPECT_EQ(Contenu(*b.Classes), depart);
    EXPECT_EQ(b.Classes->CompteurIdent(), 1u);
    EXPECT_EQ(b.Classes->Article(Creer(*b.Classes, QStringLiteral("6E"))).Ident, 2u);
}

TEST_F(NetBaseTransTest, SiblingValidatedBeforeARolledBackOneStaysInTheOuterTransaction) {
    TNetTransaction& externe = b.CreerTransaction(false);
    TNetTransaction& premiere = b.CreerTransaction(false);
    Creer(*b.Classes, QStringLiteral("5A"));
    premiere.Valider();
    TNetTransaction& seconde = b.CreerTransaction(false);
    Creer(*b.Classes, QStringLiteral("5B"));
    Creer(*b.Groupes, QStringLiteral("G"));
    seconde.Annuler();
    EXPECT_EQ(Contenu(*b.Classes), QStringList{QStringLiteral("1:5A=0")});
    EXPECT_EQ(b.Classes->CompteurIdent(), 1u);
    externe.Valider();
    EXPECT_EQ(Contenu(*b.Classes), QStringList{QStringLiteral("1:5A=0")});

    // Validated all the way out: a later roll back of another transaction keeps it.
    {
        TGardeTransaction garde(b);
        Creer(*b.Classes, QStringLiteral("5C"));
    }
    EXPECT_EQ(Contenu(*b.Classes), QStringList{QStringLiteral("1:5A=0")});
}

TEST_F(NetBaseTransTest, SavePointsCostNothingUntilTheFirstChange) {
    for (int i = 0; i < 50; ++i)
        Creer(*b.Classes, QStringLiteral("C%1").arg(i));
    TNetTransaction& t = b.CreerTransaction(false);
    EXPECT_TRUE(b.Classes->Handle()->XiNumerosModifiesDepuisSauvegarde().empty());
    EXPECT_FALSE(t.TableNotee(*b.Classes));
    Modifier(*b.Classes, 7, 1);
    Modifier(*b.Classes, 7, 2);
    ASSERT_EQ(b.Classes->SupprimerArticle(3), nullptr);
    EXPECT_EQ(b.Classes->Handle()->XiNumerosModifiesDepuisSauvegarde(), (std::vector<std::uint32_t>{3, 7}));
    EXPECT_TRUE(b.Groupes->Handle()->XiNumerosModifiesDepuisSauvegarde().empty());
    t.Valider();
    EXPECT_TRUE(b.Classes->Handle()->XiNumerosModifiesDepuisSauvegarde().empty());
    EXPECT_EQ(b.Classes->Nombre(), 49u);
}

TEST_F(NetBaseTransTest, RollBackTellsSubscribersWhatEachRecordIsAgain) {
    const std::uint32_t a = Creer(*b.Classes, QStringLiteral("4A"), 10);
    const std::uint32_t s = Creer(*b.Classes, QStringLiteral("4B"), 11);
    Ecoute ecoute;
    b.Publisher().Abonner(b.Publisher().CheminTable(b.Classes),
                          TRappelPublication::De<&Ecoute::Recevoir>(&ecoute));

    TNetTransaction& t = b.CreerTransaction(false);
    Modifier(*b.Classes, a, 12);
    ASSERT_EQ(b.Classes->SupprimerArticle(s), nullptr);
    const std::uint32_t c = Creer(*b.Classes, QStringLiteral("4C"));
    const std::uint32_t d = Creer(*b.Classes, QStringLiteral("4D"));
    ASSERT_EQ(b.Classes->SupprimerArticle(d), nullptr); // created and deleted: nothing to tell
    ecoute.Evenements.clear();
    t.Annuler();
    EXPECT_EQ(c, s); // the number of the deleted record was reused
    EXPECT_EQ(ecoute.Evenements, (QStringList{QStringLiteral("ApresModification %1").arg(a),
                                              QStringLiteral("ApresModification %1").arg(s)}));

    // A deletion undone is a creation, a creation undone a deletion.
    TNetTransaction& u = b.CreerTransaction(false);
    const std::uint32_t e = Creer(*b.Classes, QStringLiteral("4E"));
    ASSERT_EQ(b.Classes->SupprimerArticle(a), nullptr);
    ecoute.Evenements.clear();
    u.Annuler();
    EXPECT_EQ(ecoute.Evenements, (QStringList{QStringLiteral("ApresCreation %1").arg(a),
                                              QStringLiteral("ApresSuppression %1").arg(e)}));
    EXPECT_EQ(Contenu(*b.Classes), (QStringList{QStringLiteral("1:4A=10"), QStringLiteral("2:4B=11")}));
}

TEST_F(NetBaseTransTest, TreatmentSilencesNotificationsAndIsInherited) {
    Ecoute ecoute;
    b.Publisher().Abonner(b.Publisher().CheminTable(b.Classes),
                          TRappelPublication::De<&Ecoute::Recevoir>(&ecoute));
    EXPECT_FALSE(b.TraitementEnCours());
    TNetTransaction& traitement = b.DebuterTraitement();
    TNetTransaction& imbriquee = b.CreerTransaction(false);
    EXPECT_TRUE(imbriquee.EnTraitement());
    EXPECT_TRUE(b.TraitementEnCours());
    EXPECT_FALSE(b.DoitEnregistrerCommandes());
    Creer(*b.Classes, QStringLiteral("3A"));
    imbriquee.Valider();
    traitement.Annuler(); // its changes were never published: nothing to undo on screen
    EXPECT_TRUE(ecoute.Evenements.isEmpty());
    EXPECT_FALSE(b.TraitementEnCours());
    Creer(*b.Classes, QStringLiteral("3B"));
    EXPECT_FALSE(ecoute.Evenements.isEmpty());
}

TEST_F(NetBaseTransTest, GuardRollsBackWhatItsOwnerDidNotClose) {
    try {
        TGardeTransaction garde(b);
        Creer(*b.Classes, QStringLiteral("2A"));
        b.CreerTransaction(false); // left open inside
        Creer(*b.Groupes, QStringLiteral("G"));
        throw std::runtime_error("échec");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(b.TransactionOuverte());
    EXPECT_EQ(b.Classes->Nombre(), 0u);
    EXPECT_EQ(b.Groupes->Nombre(), 0u);
    {
        TGardeTransaction garde(b);
        Creer(*b.Classes, QStringLiteral("2B"));
        garde.Valider();
        EXPECT_EQ(garde.Transaction(), nullptr);
    }
    EXPECT_EQ(b.Classes->Nombre(), 1u);
}

TEST_F(NetBaseTransTest, ClosingOutOfOrderIsRefused) {
    TNetTransaction& externe = b.CreerTransaction(false);
    b.CreerTransaction(false);
    EXPECT_THROW(externe.Valider(), std::logic_error);
    EXPECT_THROW(externe.Annuler(), std::logic_error);
    EXPECT_EQ(b.NombreTransactionsOuvertes(), 2);
    b.AnnulerJusqua(externe.Numero());
    EXPECT_EQ(b.NombreTransactionsOuvertes(), 0);
}

TEST_F(NetBaseTransTest, EndOfUpdateRollsBackTheInnermostTransaction) {
    TNetTransaction& externe = b.CreerTransaction(false);
    Creer(*b.Classes, QStringLiteral("1A"));
    b.DebuterMiseAJour();
    b.CreerTransaction(false);
    Creer(*b.Classes, QStringLiteral("1B"));
    b.TerminerMiseAJour();
    EXPECT_EQ(b.TransactionCourante(), &externe);
    EXPECT_EQ(Contenu(*b.Classes), QStringList{QStringLiteral("1:1A=0")});
    externe.Valider();
}

TEST_F(NetBaseTransTest, SupplementaryInfosAndBaseParametersFollowTheTransaction) {
    struct Infos : TInfosTransactionSupplementaire {
        QStringList* journal;
        void Annuler(TNetBaseTrans&) override { *journal << QStringLiteral("annuler"); }
        void Valider(TNetBaseTrans&) override { *journal << QStringLiteral("valider"); }
    };
    QStringList journal;
    auto* parametre = new ParametreEntier;
    parametre->Valeur = 5;
    ASSERT_TRUE(b.ParametresBase()->Ajouter(std::unique_ptr<TParametresBase>(parametre)));

    TNetTransaction& t = b.CreerTransaction(false);
    auto i1 = std::make_unique<Infos>();
    i1->journal = &journal;
    t.AjouterInfos(std::move(i1));
    parametre->Valeur = 9;
    t.Annuler();
    EXPECT_EQ(parametre->Valeur, 5);

    TNetTransaction& u = b.CreerTransaction(false);
    auto i2 = std::make_unique<Infos>();
    i2->journal = &journal;
    u.AjouterInfos(std::move(i2));
    parametre->Valeur = 7;
    u.Valider();
    EXPECT_EQ(parametre->Valeur, 7);
    EXPECT_EQ(journal, (QStringList{QStringLiteral("annuler"), QStringLiteral("valider")}));
}

TEST_F(NetBaseTransTest, CommandsAreNeitherBuiltNorWrittenWithTheSwitchOff) {
    EXPECT_TRUE(b.DoitEnregistrerCommandes());
    TNetTransaction& t = b.CreerTransaction(false);
    Creer(*b.Classes, QStringLiteral("0A"));
    EXPECT_TRUE(t.Commandes().empty());
    t.Valider();
    EXPECT_EQ(b.Ecritures, 0);
    TListeCommandes l;
    l.push_back(std::make_unique<TCommandeFichierArticle>());
    b.EnregistrerCommandes(l, true, false);
    EXPECT_EQ(b.Ecritures, 0);
    EXPECT_TRUE(l.empty());
}

TEST_F(NetBaseTransTest, CommandsWaitForTheOutermostValidationInChangeOrder) {
    b.AffecterInterrupteurCommandes(true);
    TNetTransaction& externe = b.CreerTransaction(false);
    Creer(*b.Classes, QStringLiteral("A"));
    TNetTransaction& interne = b.CreerTransaction(false);
    Creer(*b.Groupes, QStringLiteral("G"));
    interne.Valider();
    TNetTransaction& annulee = b.CreerTransaction(false);
    Creer(*b.Groupes, QStringLiteral("H"));
    annulee.Annuler();
    ASSERT_EQ(b.Classes->SupprimerArticle(1), nullptr);
    EXPECT_EQ(b.Ecritures, 0);
    externe.Valider();
    EXPECT_EQ(b.Ecritures, 1);
    EXPECT_EQ(b.Ecrites, (std::vector<QString>{QStringLiteral("CLASSE:0"), QStringLiteral("GROUPE:0"),
                                               QStringLiteral("CLASSE:2")}));
    // Outside a transaction: written at once.
    Creer(*b.Classes, QStringLiteral("B"));
    EXPECT_EQ(b.Ecritures, 2);
}

TEST_F(NetBaseTransTest, FailedCommandWriteIsRetriedOnceThenStopsTheBase) {
    const auto une = [] {
        TListeCommandes l;
        l.push_back(std::make_unique<TCommandeFichierArticle>());
        return l;
    };
    TListeCommandes l = une();
    b.EchecsCommandes = {1, 0};
    b.EnregistrerCommandes(l, true, true);
    EXPECT_EQ(b.Ecritures, 2);
    EXPECT_EQ(b.Reouvertures, 1);
    EXPECT_TRUE(l.empty());

    l = une();
    b.EchecsCommandes = {1, 1};
    EXPECT_THROW(b.EnregistrerCommandes(l, true, true), EExceptionArretServeurNecessaire);
    l = une();
    b.EchecsCommandes = {1};
    EXPECT_THROW(b.EnregistrerCommandes(l, false, true), EExceptionEcritureFichier);
    l = une();
    b.EchecsCommandes = {2};
    EXPECT_THROW(b.EnregistrerCommandes(l, true, true), EExceptionArretServeurNecessaire);
    // The default command file of this edition cannot append.
    TNetBaseTrans sansFichier(0);
    TListeCommandes m = une();
    EXPECT_THROW(sansFichier.EnregistrerCommandes(m, true, true), EExceptionArretServeurNecessaire);
}

TEST_F(NetBaseTransTest, ReloadingTheDataDropsOpenTransactions) {
    TNetTransaction& t = b.CreerTransaction(false);
    const std::uint64_t numero = t.Numero();
    Creer(*b.Classes, QStringLiteral("Z"));
    b.Fermer();
    EXPECT_FALSE(b.TransactionOuverte());
    EXPECT_EQ(b.TransactionOuverteNumero(numero), nullptr);
}

TEST_F(NetBaseTransTest, EmptyingUnderATransactionIsUndoneAndToldRecordByRecord) {
    Creer(*b.Classes, QStringLiteral("A"));
    Creer(*b.Classes, QStringLiteral("B"));
    Ecoute ecoute;
    b.Publisher().Abonner(b.Publisher().CheminTable(b.Classes),
                          TRappelPublication::De<&Ecoute::Recevoir>(&ecoute));
    TNetTransaction& t = b.CreerTransaction(false);
    b.Classes->Handle()->XiVider();
    Creer(*b.Classes, QStringLiteral("C")); // number 1 again
    EXPECT_EQ(b.Classes->Handle()->XiNumerosModifiesDepuisSauvegarde(), (std::vector<std::uint32_t>{1, 2}));
    ecoute.Evenements.clear();
    t.Annuler();
    EXPECT_EQ(ecoute.Evenements,
              (QStringList{QStringLiteral("ApresModification 1"), QStringLiteral("ApresCreation 2")}));
    EXPECT_EQ(Contenu(*b.Classes), (QStringList{QStringLiteral("1:A=0"), QStringLiteral("2:B=0")}));
}

} // namespace cas_NetBaseTransTest
