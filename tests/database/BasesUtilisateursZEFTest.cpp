#include "database/BasesUtilisateursZEF.h"
#include "database/NetUtilisateurs.h"
#include "database/OrdresTable.h"
#include "database/OrdresZEF_BasesUtilisateurs.h"
#include "database/WinNetBase.h"

#include <QtCore/QBuffer>
#include <QtCore/QStringConverter>
#include <QtCore/QtEndian>
#include <cstring>
#include <deque>
#include <gtest/gtest.h>
#include <map>

namespace cas_BasesUtilisateursZEFTest {

class BaseUtilisateursEssai : public INetBaseTables {
public:
    explicit BaseUtilisateursEssai(int slot) : slot_(slot) {}
    std::map<QString, TNetXi*> tables;
    bool EstDansEtat(int) const override { return false; }
    TPublisherStd* PublisherTables() override { return nullptr; }
    TNetXi* TableXi(const QString& nom) override {
        const auto it = tables.find(nom);
        return it == tables.end() ? nullptr : it->second;
    }
    int NumeroSlot() const override { return slot_; }

private:
    int slot_;
};

// A slot with its user base and its three tables.
struct SlotEssai {
    explicit SlotEssai(int slot, const TypeVersion& version = TypeVersion{}) : base(slot) {
        utilisateurBase = std::make_shared<TBaseUtilisateurDeBaseZEF>(slot);
        BasesUtilisateurs().Enregistrer(utilisateurBase, false);
        utilisateurs = PreparerTable(std::make_unique<TNetUtilisateur>(base), version);
        groupes = PreparerTable(std::make_unique<TNetGroupeUtilisateurs>(base), version);
        affectations = PreparerTable(std::make_unique<TNetAffectationUtilisateur>(base), version);
        for (TNetXi* t :
             std::initializer_list<TNetXi*>{utilisateurs.get(), groupes.get(), affectations.get()})
            base.tables[t->Nom()] = t;
    }
    ~SlotEssai() {
        affectations.reset();
        groupes.reset();
        utilisateurs.reset();
        BasesUtilisateurs().Retirer(base.NumeroSlot());
    }
    BaseUtilisateursEssai base;
    std::shared_ptr<TBaseUtilisateurDeBaseZEF> utilisateurBase;
    std::unique_ptr<TNetUtilisateur> utilisateurs;
    std::unique_ptr<TNetGroupeUtilisateurs> groupes;
    std::unique_ptr<TNetAffectationUtilisateur> affectations;
};

class DialoguesEssai : public IDialoguesBase {
public:
    QStringList messages;
    void Message(const QString&, const QString& texte) override { messages << texte; }
};

class DlgEssai : public IDlgVerificationMDP {
public:
    std::deque<QString> reponses; // an empty deque cancels
    int affichages = 0;
    QStringList messages;
    bool Executer(const QString&, QString& motDePasse) override {
        ++affichages;
        if (reponses.empty()) return false;
        motDePasse = reponses.front();
        reponses.pop_front();
        return true;
    }
    void AfficherMessageAvecDelai(const QString& texte, int delai) override {
        messages << QStringLiteral("%1/%2").arg(texte).arg(delai);
    }
};

QByteArray Section(TNetXi& table) {
    TBinaryFormatter f;
    table.Ecrire(f);
    return static_cast<QBuffer*>(f.GetFlux())->data();
}

void Relire(TNetXi& table, QByteArray octets) {
    QBuffer tampon(&octets);
    tampon.open(QIODevice::ReadOnly);
    TBinaryFormatter f(EEncodage::Windows1252, false, &tampon);
    table.Lire(f, octets.size());
}

QByteArray Entete(std::uint32_t compteur, std::uint32_t nombre) {
    QByteArray e(8, '\0');
    qToLittleEndian(compteur, e.data());
    qToLittleEndian(nombre, e.data() + 4);
    return e;
}

void EcrireAnsi(QByteArray& article, int decalage, const QByteArray& texte) {
    article[decalage] = char(texte.size());
    std::memcpy(article.data() + decalage + 1, texte.constData(), std::size_t(texte.size()));
}

// The older scrambled byte string of a text: a salt, then the scrambled Windows-1252 bytes.
QByteArray AncienneForme(const QString& texte) {
    QByteArray octets =
        QByteArray("\x11\x22\x33\x44", 4) + QStringEncoder(QStringEncoder::Latin1).encode(texte);
    Brouiller(octets.data(), int(octets.size()), 4, true);
    return octets;
}

class BasesUtilisateursZEFTest : public ::testing::Test {
protected:
    void SetUp() override {
        LibererBasesUtilisateurs();
        DefinirCoutHachageMotsDePasse(ECoutHachageMotDePasse::Minimal);
        BasesUtilisateurs().CreerTableProfils();
        DefinirDialoguesBase(dialogues);
        DefinirDlgVerificationMDP(dlg);
        DefinirAttenteApresEchec([this](int ms) { attentes.push_back(ms); });
        InstallerControleAccesUtilisateurs();
        EnregistrerReglesDependantsUtilisateurs();
    }
    void TearDown() override {
        slot.reset();
        DefinirControleAccesOrdres({});
        DefinirDlgVerificationMDP({});
        DefinirAttenteApresEchec({});
        DefinirDialoguesBase({});
        LibererBasesUtilisateurs();
        DefinirCoutHachageMotsDePasse(ECoutHachageMotDePasse::Interactif);
        AffecterModeFonctionnement(MF_Modification);
    }
    SlotEssai& Slot0() {
        slot = std::make_unique<SlotEssai>(0);
        slot->utilisateurBase->InitialiserTables();
        return *slot;
    }
    std::uint32_t NumeroUtilisateur(const QString& code) {
        TypeArticleUtilisateur a;
        return slot->utilisateurBase->ChercherUtilisateurParCode(code, a);
    }

    std::shared_ptr<DialoguesEssai> dialogues = std::make_shared<DialoguesEssai>();
    std::shared_ptr<DlgEssai> dlg = std::make_shared<DlgEssai>();
    std::vector<int> attentes;
    std::unique_ptr<SlotEssai> slot;
};

std::int32_t Code(const IResultat& r) {
    const auto* p = dynamic_cast<const TResultatParCode*>(r.get());
    return p ? p->GetCode() : -1;
}
std::int32_t Module(const IResultat& r) {
    const auto* p = dynamic_cast<const TResultatParCode*>(r.get());
    return p ? p->GetModule() : -1;
}

TEST_F(BasesUtilisateursZEFTest, DefaultRecordsOfABaseGoThroughItsTables) {
    SlotEssai& s = Slot0();
    EXPECT_EQ(s.utilisateurs->Nombre(), 2u); // SPR and INV
    EXPECT_EQ(s.groupes->Nombre(), 1u); // administration only: the consultation groups are the application's
    EXPECT_EQ(s.affectations->Nombre(), 2u);
    EXPECT_EQ(s.utilisateurBase->Table(GenreUtilisateur), s.utilisateurs->Handle());
    TypeArticleGroupeUtilisateurs g;
    EXPECT_EQ(s.utilisateurBase->ChercherGroupeParNom(BUDefautNomGroupeModeDeConsultation1(), g), 0u);
}

TEST_F(BasesUtilisateursZEFTest, TablesAreWrittenAndReadBackInTheCurrentLayout) {
    SlotEssai& s = Slot0();
    TypeArticleUtilisateur cpe;
    ASSERT_NE(s.utilisateurBase->CreerUtilisateur(QStringLiteral("CE"), cpe), 0u);
    cpe.Nom = QStringLiteral("Martin");
    cpe.AdministrationPossible = 0;
    ASSERT_TRUE(s.utilisateurBase->ModifierUtilisateur(cpe));
    ASSERT_TRUE(s.utilisateurBase->ChangerMotDePasse(CodeDepuisTexte(QStringLiteral("SPR")),
                                                     MotDePasseDepuisTexte(QStringLiteral("Secret")), true));
    const QByteArray u = Section(*s.utilisateurs), g = Section(*s.groupes), a = Section(*s.affectations);
    EXPECT_EQ(u.size(), 8 + 3 * 168);
    EXPECT_EQ(g.size(), 8 + 1 * 108);
    EXPECT_EQ(a.size(), 8 + 2 * 16);

    SlotEssai autre(1);
    Relire(*autre.utilisateurs, u);
    Relire(*autre.groupes, g);
    Relire(*autre.affectations, a);
    EXPECT_EQ(Section(*autre.utilisateurs), u);
    EXPECT_EQ(Section(*autre.groupes), g);
    EXPECT_EQ(Section(*autre.affectations), a);
    TypeArticleUtilisateur lu;
    ASSERT_NE(autre.utilisateurBase->ChercherUtilisateurParCode(QStringLiteral("ce"), lu), 0u);
    EXPECT_EQ(lu.Nom.VersChaine(), QStringLiteral("Martin"));
    EXPECT_EQ(lu.AdministrationPossible, 0);
    EXPECT_EQ(lu.Valide, 1);
    ASSERT_NE(autre.utilisateurBase->ChercherUtilisateurParCode(QStringLiteral("SPR"), lu), 0u);
    EXPECT_TRUE(VerifierMotDePasse(lu.MotDePasse, QStringLiteral("Secret")));
    EXPECT_FALSE(VerifierMotDePasse(lu.MotDePasse, QStringLiteral("SECRET"))); // case counts
}

TEST_F(BasesUtilisateursZEFTest, OlderLayoutsAreReadAndTheOldNoPasswordPhraseWarns) {
    TConstantesBrouillage constantes = ConstantesBrouillage();
    const TConstantesBrouillage avant = constantes;
    constantes.PassePhrase = QStringLiteral("VIDE");
    DefinirConstantesBrouillage(constantes);

    TypeVersion v;
    v.Initialiser();
    v.N1 = 14;
    v.N2 = 0;
    v.N3 = 4;
    slot = std::make_unique<SlotEssai>(0, v);

    QByteArray u1(112, '\0'), u2(112, '\0');
    qToLittleEndian<std::uint32_t>(7, u1.data());
    EcrireAnsi(u1, 4, "Superviseur");
    EcrireAnsi(u1, 37, " spr ");
    EcrireAnsi(u1, 72, AncienneForme(QStringLiteral("VIDE")));
    u1[89] = 1;
    u1[111] = 1;
    qToLittleEndian<std::uint32_t>(9, u2.data());
    EcrireAnsi(u2, 4, "Dupont");
    EcrireAnsi(u2, 37, "co");
    EcrireAnsi(u2, 72, AncienneForme(QStringLiteral("abc")));
    QByteArray groupe(76, '\0');
    qToLittleEndian<std::uint32_t>(3, groupe.data());
    EcrireAnsi(groupe, 4, "Vie scolaire");
    groupe[37] = 2;
    groupe[38] = char(0x81);
    groupe[70] = 1;
    qToLittleEndian<std::uint32_t>(600, groupe.data() + 72);

    Relire(*slot->utilisateurs, Entete(9, 2) + u1 + u2);
    Relire(*slot->groupes, Entete(3, 1) + groupe);
    DefinirConstantesBrouillage(avant);

    TypeArticleUtilisateur spr, co;
    ASSERT_NE(slot->utilisateurBase->ChercherUtilisateurParCode(QStringLiteral("SPR"), spr), 0u);
    EXPECT_EQ(spr.Ident, 7u);
    EXPECT_EQ(spr.Nom.VersChaine(), QStringLiteral("Superviseur"));
    EXPECT_TRUE(EstMotDePasseVide(spr.MotDePasse));
    EXPECT_EQ(spr.Valide, 1);
    ASSERT_NE(slot->utilisateurBase->ChercherUtilisateurParCode(QStringLiteral("CO"), co), 0u);
    EXPECT_TRUE(VerifierMotDePasse(co.MotDePasse, QStringLiteral("abc"))); // older form: case ignored
    EXPECT_FALSE(EstMotDePasseHache(co.MotDePasse));
    ASSERT_EQ(dialogues->messages.size(), 1);
    EXPECT_TRUE(dialogues->messages[0].contains(QStringLiteral("n'est plus protégée")));

    TypeArticleGroupeUtilisateurs g;
    ASSERT_NE(slot->utilisateurBase->ChercherGroupeParNom(QStringLiteral("vie scolaire"), g), 0u);
    EXPECT_EQ(g.Genre, 2);
    EXPECT_EQ(g.Autorisations[0], 0x81);
    EXPECT_EQ(g.Drapeau, 1);
    EXPECT_EQ(g.Delai, 600u);

    // Written in the current layout, the older password field is stored hashed.
    const QByteArray ecrit = Section(*slot->utilisateurs);
    EXPECT_EQ(ecrit.size(), 8 + 2 * 168);
    slot->utilisateurBase->ChercherUtilisateurParCode(QStringLiteral("CO"), co);
    EXPECT_TRUE(EstMotDePasseHache(co.MotDePasse));
    EXPECT_TRUE(VerifierMotDePasse(co.MotDePasse, QStringLiteral("ABC")));
}

TEST_F(BasesUtilisateursZEFTest, UserOrdersAnswerTheirRefusals) {
    SlotEssai& s = Slot0();
    TypeArticleUtilisateur modele;
    InitialiserUtilisateur(modele);
    TexteVersCode(modele.Code, QStringLiteral("spr"));
    {
        TOrdreCreerUtilisateurSurModele o(0, ModeFaire, modele);
        const IResultat r = o.Executer();
        EXPECT_EQ(Module(r), ModuleUtilisateurs);
        EXPECT_EQ(Code(r), CodeArticleExistant);
    }
    const std::uint32_t spr = NumeroUtilisateur(QStringLiteral("SPR"));
    {
        TOrdreSupprimerUtilisateur o(0, ModeFaire, false);
        o.SetArticle(spr);
        const IResultat r = o.Executer();
        EXPECT_EQ(Module(r), ModuleUtilisateurs);
        EXPECT_EQ(Code(r), CodeSuppressionInterdite);
        EXPECT_EQ(s.affectations->Nombre(), 2u); // nothing deleted, not even its assignment
    }
    {
        TOrdreSupprimerUtilisateur o(0, ModeFaire, false);
        o.SetArticle(999);
        EXPECT_EQ(Code(o.Executer()), CodeElementInexistant);
    }
    {
        // Check only: the nested deletion of the assignment runs in the same mode and changes nothing.
        TOrdreSupprimerUtilisateur o(0, ModeVerifier, true);
        o.SetArticle(spr);
        EXPECT_FALSE(o.Executer());
        EXPECT_EQ(s.utilisateurs->Nombre(), 2u);
        EXPECT_EQ(s.affectations->Nombre(), 2u);
    }
    {
        TOrdreSupprimerUtilisateur o(0, ModeFaire, true);
        o.SetArticle(spr);
        EXPECT_FALSE(o.Executer());
        EXPECT_EQ(s.utilisateurs->Nombre(), 1u);
        EXPECT_EQ(s.affectations->Nombre(), 1u);
    }
}

TEST_F(BasesUtilisateursZEFTest, GroupAndAssignmentOrders) {
    SlotEssai& s = Slot0();
    TypeArticleGroupeUtilisateurs g;
    InitialiserGroupe(g);
    g.Nom = BasesUtilisateurs().NomGroupeAdministration().toUpper();
    {
        TOrdreCreerGroupeUtilisateursSurModele o(0, ModeFaire, g);
        EXPECT_EQ(Code(o.Executer()), CodeArticleExistant);
    }
    g.Nom = QStringLiteral("Profs");
    const std::uint32_t n = s.utilisateurBase->CreerGroupeSurModele(g);
    ASSERT_NE(n, 0u);
    const std::uint32_t ident = g.Ident;
    TypeArticleGroupeUtilisateurs autre = g;
    autre.Ident = ident + 100;
    autre.Delai = 42;
    {
        TOrdreModifierGroupeUtilisateursSurModele o(0, ModeFaire, autre);
        o.SetArticle(n);
        EXPECT_FALSE(o.Executer());
        const TypeArticleGroupeUtilisateurs lu = s.groupes->Article(n);
        EXPECT_EQ(lu.Ident, ident); // the target keeps its identifier
        EXPECT_EQ(lu.Delai, 42u);
    }
    TypeArticleAffectationUtilisateur a;
    InitialiserAffectation(a);
    a.Profil = IdentProfilParDefaut();
    a.Groupe = 12345;
    a.Utilisateur = 1;
    {
        TOrdreCreerAffectationUtilisateurSurModele o(0, ModeFaire, a);
        const IResultat r = o.Executer();
        EXPECT_EQ(Module(r), ModuleAffectationsUtilisateur);
        EXPECT_EQ(Code(r), CodeEntiteReferenceeInexistante);
    }
    // Deleting a group deletes its assignments.
    TypeArticleUtilisateur u;
    s.utilisateurBase->CreerUtilisateur(QStringLiteral("PROF"), u);
    ASSERT_TRUE(s.utilisateurBase->AffecterGroupe(u.Ident, ident, IdentProfilParDefaut()));
    EXPECT_EQ(s.affectations->Nombre(), 3u);
    EXPECT_TRUE(s.utilisateurBase->SupprimerGroupe(ident));
    EXPECT_EQ(s.affectations->Nombre(), 2u);
}

TEST_F(BasesUtilisateursZEFTest, VerifiersDeleteAnAssignmentOfAnotherProfile) {
    SlotEssai& s = Slot0();
    TypeArticleAffectationUtilisateur a =
        s.affectations->Article(s.affectations->Handle()->XiListerNumeros(0)[0]);
    a.Profil = 777;
    s.affectations->Handle()->XiModifierNumero(s.affectations->Handle()->XiListerNumeros(0)[0], &a);
    TOptionsVerification options(OV_Globale, OptionsVerificationParDefaut);
    const IResultat r = s.affectations->VerifierDonnee(&options);
    ASSERT_TRUE(r);
    EXPECT_EQ(s.affectations->Nombre(), 1u);
}

TEST_F(BasesUtilisateursZEFTest, AConsultationUserCannotChangeDataThroughAnyOrder) {
    SlotEssai& s = Slot0();
    class OrdreParametre : public TOrdreReseauParametres {
    public:
        explicit OrdreParametre(INetBaseTables& base) : TOrdreReseauParametres(base) {}
        bool fait = false;

    protected:
        IResultat Traiter() override {
            fait = true;
            return {};
        }
    };
    const auto regles = TDeclarationReglesOrdres<TypeArticleUtilisateur>(ModuleUtilisateurs).Construire();
    TOrdresTable<TypeArticleUtilisateur> generiques(*s.utilisateurs, regles);
    const std::uint32_t inv = NumeroUtilisateur(QStringLiteral("INV"));

    for (const TypeNiveauAcces niveau : {NiveauConsultation, NiveauNonIdentifie, NiveauAdministration}) {
        SCOPED_TRACE(int(niveau));
        CreerUtilisateurLogue(*s.utilisateurBase, 1, false, niveau);
        const bool refuse = niveau != NiveauAdministration;

        TypeArticleUtilisateur nouveau;
        InitialiserUtilisateur(nouveau);
        TexteVersCode(nouveau.Code, QStringLiteral("U%1").arg(niveau));
        TOrdreCreerUtilisateurSurModele creation(0, ModeFaire, nouveau);
        EXPECT_EQ(bool(creation.Executer()), refuse);

        s.utilisateurs->Handle()->XiLire(inv);
        auto champ = generiques.Modifier(&TypeArticleUtilisateur::MotDePasseModifiable,
                                         std::uint8_t(niveau + 1), ModeFaire);
        EXPECT_EQ(bool(champ->Executer()), refuse);
        EXPECT_EQ(s.utilisateurs->Article(inv).MotDePasseModifiable == niveau + 1, !refuse);

        OrdreParametre parametre(s.base);
        EXPECT_EQ(bool(parametre.Executer()), refuse);
        EXPECT_EQ(parametre.fait, !refuse);

        // Checking is not changing.
        TOrdreSupprimerUtilisateur verification(0, ModeVerifier, false);
        verification.SetArticle(inv);
        EXPECT_FALSE(verification.Executer());
    }
}

TEST_F(BasesUtilisateursZEFTest, BelowAdministrationUsersGroupsAndPasswordsAreRefusedWhereOrdersRun) {
    SlotEssai& s = Slot0();
    // Made before anyone logs in: the program's own records.
    TypeArticleUtilisateur prof;
    ASSERT_NE(s.utilisateurBase->CreerUtilisateur(QStringLiteral("PROF"), prof), 0u);
    prof.MotDePasseModifiable = 1;
    prof.AdministrationPossible = 0;
    ASSERT_TRUE(s.utilisateurBase->ModifierUtilisateur(prof));
    const std::uint32_t spr = NumeroUtilisateur(QStringLiteral("SPR"));
    const TypeArticleUtilisateur sprAvant = s.utilisateurs->Article(spr);

    // PROF logs in at the modification level.
    TypeInfoConnexion infos;
    infos.Present = 1;
    infos.NumeroBase = 0;
    infos.Code = CodeDepuisTexte(QStringLiteral("PROF"));
    infos.NiveauAcces = NiveauModification;
    auto logue = std::make_shared<TInfoUtilisateurLogueZeF>(s.utilisateurBase.get(), infos);
    logue->Attacher(*s.utilisateurBase, false);
    ASSERT_EQ(s.utilisateurBase->UtilisateurLogue()->NiveauAcces(), NiveauModification);

    const std::size_t utilisateurs = s.utilisateurs->Nombre();
    const std::size_t groupes = s.groupes->Nombre();
    const std::size_t affectations = s.affectations->Nombre();
    // An administering user, a new group, deletions: refused by the orders themselves (code 8), and by
    // the access check of the order road before them when it is installed.
    TypeArticleUtilisateur pirate;
    InitialiserUtilisateur(pirate);
    TexteVersCode(pirate.Code, QStringLiteral("PIRATE"));
    pirate.AdministrationPossible = 1;
    TypeArticleGroupeUtilisateurs g;
    InitialiserGroupe(g);
    g.Nom = QStringLiteral("Complices");
    for (const bool controle : {false, true}) {
        SCOPED_TRACE(controle);
        if (controle)
            InstallerControleAccesUtilisateurs();
        else
            DefinirControleAccesOrdres({});
        const auto refuse = [&](const IResultat& r) {
            return r && (controle ? r->GetMessage() == MessageGestionUtilisateursRefusee()
                                  : Code(r) == CodeModificationInterdite);
        };
        EXPECT_TRUE(refuse(TOrdreCreerUtilisateurSurModele(0, ModeFaire, pirate).Executer()));
        EXPECT_TRUE(refuse(TOrdreCreerGroupeUtilisateursSurModele(0, ModeFaire, g).Executer()));
        TOrdreSupprimerUtilisateur suppression(0, ModeFaire, true);
        suppression.SetArticle(spr);
        EXPECT_TRUE(refuse(suppression.Executer()));
        TOrdreSupprimerAffectationUtilisateur affectation(0, ModeFaire, false);
        affectation.SetArticle(s.affectations->Handle()->XiListerNumeros(0)[0]);
        EXPECT_TRUE(refuse(affectation.Executer()));
    }
    EXPECT_FALSE(s.utilisateurBase->ChangerMotDePasse(CodeDepuisTexte(QStringLiteral("SPR")),
                                                      MotDePasseDepuisTexte(QStringLiteral("pris")), true));
    // Nor may PROF give himself the administration.
    TypeArticleUtilisateur promu;
    ASSERT_NE(s.utilisateurBase->ChercherUtilisateurParCode(QStringLiteral("PROF"), promu), 0u);
    promu.AdministrationPossible = 1;
    EXPECT_FALSE(s.utilisateurBase->ModifierUtilisateur(promu));
    // Nor through a generic field order on the users' table.
    const auto regles = TDeclarationReglesOrdres<TypeArticleUtilisateur>(ModuleUtilisateurs).Construire();
    TOrdresTable<TypeArticleUtilisateur> generiques(*s.utilisateurs, regles);
    s.utilisateurs->Handle()->XiLire(
        s.utilisateurBase->ChercherUtilisateurParCode(QStringLiteral("PROF"), promu));
    const IResultat champ =
        generiques.Modifier(&TypeArticleUtilisateur::AdministrationPossible, std::uint8_t(1), ModeFaire)
            ->Executer();
    ASSERT_TRUE(champ);
    EXPECT_EQ(champ->GetMessage(), MessageGestionUtilisateursRefusee());
    EXPECT_EQ(s.utilisateurs->Nombre(), utilisateurs);
    EXPECT_EQ(s.groupes->Nombre(), groupes);
    EXPECT_EQ(s.affectations->Nombre(), affectations);
    EXPECT_EQ(s.utilisateurs->Article(spr).MotDePasse, sprAvant.MotDePasse);
    // Checking changes nothing and is let through; his own password he may change, a long one whole.
    EXPECT_FALSE(TOrdreCreerUtilisateurSurModele(0, ModeVerifier, pirate).Executer());
    const QString phrase = QStringLiteral("ma longue phrase de passe, bien plus de douze");
    EXPECT_TRUE(s.utilisateurBase->ChangerMotDePasse(CodeDepuisTexte(QStringLiteral("prof")),
                                                     MotDePasseDepuisTexte(phrase), false));
    TypeArticleUtilisateur lu;
    ASSERT_NE(s.utilisateurBase->ChercherUtilisateurParCode(QStringLiteral("PROF"), lu), 0u);
    EXPECT_TRUE(VerifierMotDePasse(lu.MotDePasse, phrase));
    EXPECT_FALSE(VerifierMotDePasse(lu.MotDePasse, phrase.left(12)));
    EXPECT_EQ(lu.AdministrationPossible, 0);

    // At the administration level the same orders run.
    CreerUtilisateurLogue(*s.utilisateurBase, 1, false, NiveauAdministration);
    EXPECT_FALSE(TOrdreCreerUtilisateurSurModele(0, ModeFaire, pirate).Executer());
    EXPECT_EQ(s.utilisateurs->Nombre(), utilisateurs + 1);
}

TEST_F(BasesUtilisateursZEFTest, AdministratorPromptRefusesWrongPasswordsAndWaitsLongerEachTime) {
    auto application = std::make_shared<TBaseUtilisateurDApplicationZEF>();
    InstallerBaseUtilisateurDApplication(application);
    ASSERT_TRUE(application->ChangerMotDePasse(CodeDepuisTexte(QStringLiteral("SPR")),
                                               MotDePasseDepuisTexte(QStringLiteral("Secret")), true));
    dlg->reponses = {QStringLiteral("x"), QStringLiteral("SECRET"), QStringLiteral("y")};
    auto refuse = application->IdentifierAdministrateur(false, QString(), false);
    EXPECT_FALSE(refuse->EstConnecte());
    EXPECT_EQ(refuse->NiveauAcces(), NiveauNonIdentifie);
    EXPECT_EQ(dlg->affichages, 3);
    EXPECT_EQ(dlg->messages, QStringList(3, QStringLiteral("Mot de passe incorrect!/2500")));
    EXPECT_EQ(attentes, (std::vector<int>{1000, 2000, 4000}));

    dlg->reponses = {QStringLiteral("z"), QStringLiteral("Secret")};
    auto accepte = application->IdentifierAdministrateur(false, QString(), false);
    EXPECT_TRUE(accepte->EstConnecte());
    EXPECT_EQ(accepte->NiveauAcces(), NiveauAdministration);
    EXPECT_EQ(attentes.back(), 8000); // the failures before a success still count
    EXPECT_EQ(EchecsConsecutifsMotDePasse(), 0);
    EXPECT_EQ(ModeFonctionnement(), MF_Modification);

    dlg->reponses = {};
    EXPECT_FALSE(application->IdentifierAdministrateur(false, QString(), false)->EstConnecte()); // cancelled

    auto consultation = application->ConnecterSuperviseur(true);
    EXPECT_EQ(consultation->NiveauAcces(), NiveauConsultation);
    EXPECT_EQ(ModeFonctionnement(), MF_Consultation);
}

TEST_F(BasesUtilisateursZEFTest, ApplicationGroupsAndReservedRecords) {
    auto application = std::make_shared<TBaseUtilisateurDApplicationZEF>();
    InstallerBaseUtilisateurDApplication(application);
    for (const QString& nom :
         {BUDefautNomGroupeModeDeConsultation1(), BUDefautNomGroupeModeDeConsultation2()}) {
        TypeArticleBaseUtilisateur g;
        ASSERT_TRUE(application->Chercher(GenreGroupe, nom, g));
        EXPECT_EQ(g.Groupe.Genre, GenreGroupeModeConsultation);
        EXPECT_FALSE(application->PeutSupprimer(g));
    }
    // "CE" joins "CPE" only when that group exists.
    TypeArticleUtilisateur ce;
    application->CreerUtilisateur(QStringLiteral("CE"), ce);
    application->CreerAffectationsParDefaut(false);
    TypeArticleGroupeUtilisateurs groupe;
    EXPECT_EQ(application->GroupeDe(ce.Ident, IdentProfilParDefaut(), groupe), 0u);
    application->CreerGroupe(BUDefautNomGroupeCPE(), groupe);
    application->CreerAffectationsParDefaut(false);
    TypeArticleGroupeUtilisateurs trouve;
    ASSERT_NE(application->GroupeDe(ce.Ident, IdentProfilParDefaut(), trouve), 0u);
    EXPECT_EQ(trouve.Nom.VersChaine(), BUDefautNomGroupeCPE());
    TypeArticleBaseUtilisateur article;
    article.Genre = GenreUtilisateur;
    article.Utilisateur = ce;
    EXPECT_TRUE(application->EstModifiable(article));
}

TEST_F(BasesUtilisateursZEFTest, PromptAcceptsAnEqualProposalWithoutShowing) {
    const TypeMotDePasseCrypte attendu = MotDePasseDepuisTexte(QStringLiteral("Clef"));
    EXPECT_TRUE(VerifierMotDePasse(QString(), attendu, QStringLiteral("Clef"), 3, true));
    EXPECT_EQ(dlg->affichages, 0);
    dlg->reponses = {};
    EXPECT_FALSE(VerifierMotDePasse(QString(), attendu, QStringLiteral("Clef"), 3, false));
    EXPECT_EQ(dlg->affichages, 1);
}

} // namespace cas_BasesUtilisateursZEFTest
