// The login of a program's base once it has been read: a protected base asks for its password, a wrong
// one leaves the base closed, and a consultation user cannot change its data through orders.
#include "database/BasesOuvertes.h"
#include "database/BasesUtilisateursZEF.h"
#include "database/ExceptionsNet.h"
#include "database/NetUtilisateurs.h"
#include "database/OrdresZEF_BasesUtilisateurs.h"
#include "database/ServiceVerifiables.h"
#include "database/WinNetBase.h"

#include <QtCore/QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>

namespace cas_ConnexionBaseTest {

class Instanciateur : public TCustomInstanciateurNetBase {
public:
    std::unique_ptr<TNetBase> Instancier(int numero) override {
        return std::make_unique<TWinNetBaseVurezudav>(numero);
    }
};

// The program's base of a slot, as the list of bases holds it (a protected base needs it there).
TWinNetBaseVurezudav& Base(int slot) {
    AffecterBaseCourante(slot);
    return dynamic_cast<TWinNetBaseVurezudav&>(*ObtenirNetBase(slot));
}

class DlgEssai : public IDlgVerificationMDP {
public:
    std::deque<QString> reponses; // an empty deque cancels
    int affichages = 0;
    bool Executer(const QString&, QString& motDePasse) override {
        ++affichages;
        if (reponses.empty()) return false;
        motDePasse = reponses.front();
        reponses.pop_front();
        return true;
    }
    void AfficherMessageAvecDelai(const QString&, int) override {}
};

// The login screen as a user works it: types a code and a password, identifies, retries while refused.
class EcranEssai : public IEcranLogin {
public:
    std::deque<QString> motsDePasse; // one per try; none left: cancelled
    int essais = 0;
    bool Executer(IEcranConnexion& connexion) override {
        while (!motsDePasse.empty()) {
            ++essais;
            TypeInfoConnexion infos;
            connexion.LireInfos(infos);
            infos.Code = CodeDepuisTexte(QStringLiteral("SPR"));
            TexteVersMotDePasseBrouille(infos.MotDePasse, motsDePasse.front());
            motsDePasse.pop_front();
            connexion.EcrireInfos(infos);
            connexion.Identifier();
            connexion.LireInfos(infos);
            if (infos.NiveauAcces != NiveauNonIdentifie) return true;
        }
        return false;
    }
};

class ConnexionBase : public ::testing::Test {
protected:
    QTemporaryDir dossier;
    std::shared_ptr<DlgEssai> dlg = std::make_shared<DlgEssai>();
    std::shared_ptr<EcranEssai> ecran = std::make_shared<EcranEssai>();

    QString Chemin() const { return dossier.filePath(QStringLiteral("college.zef")); }

    void SetUp() override {
        ListeNetBases().LibererTout();
        InitialiserBasesOuvertes(std::make_shared<Instanciateur>());
        AffecterBaseCourante(0);
        LibererBasesUtilisateurs();
        DefinirCoutHachageMotsDePasse(ECoutHachageMotDePasse::Minimal);
        BasesUtilisateurs().CreerTableProfils();
        OublierCreationsTables();
        DefinirServicesBaseProgramme({});
        AffecterModeFonctionnement(MF_Modification);
        InstallerBasesUtilisateursZEF();
        DefinirDlgVerificationMDP(dlg);
        DefinirEcranLogin(ecran);
        DefinirAttenteApresEchec([](int) {});
    }
    void TearDown() override {
        ListeNetBases().LibererTout();
        ListeNetBases().DefinirInstanciateur({});
        DefinirTransactionsOrdres({});
        AffecterBaseCourante(0);
        DefinirEcranLogin({});
        DefinirDlgVerificationMDP({});
        DefinirAttenteApresEchec({});
        DefinirControleAccesOrdres({});
        DefinirServicesBaseProgramme({});
        OublierCreationsTables();
        LibererBasesUtilisateurs();
        DefinirCoutHachageMotsDePasse(ECoutHachageMotDePasse::Interactif);
        AffecterModeFonctionnement(MF_Modification);
        TSingletonVerifiables::Finaliser();
    }

    // A new base in that slot whose supervisor's password is set, saved and closed.
    void CreerBaseProtegee(int slot, const QString& motDePasse) {
        dlg->affichages = 0;
        ecran->essais = 0;
        TWinNetBaseVurezudav& b = Base(slot);
        b.CreerNouvelleBase(Chemin());
        // An unprotected base logs its supervisor in without asking.
        ASSERT_TRUE(UtilisateurLogueDe(slot)->EstConnecte());
        EXPECT_EQ(UtilisateurLogueDe(slot)->NiveauAcces(), NiveauAdministration);
        EXPECT_EQ(dlg->affichages + ecran->essais, 0);
        ASSERT_TRUE(BasesUtilisateurs().Base(slot)->ChangerMotDePasse(
            CodeDepuisTexte(QStringLiteral("SPR")), MotDePasseDepuisTexte(motDePasse), true));
        ASSERT_TRUE(BasesUtilisateurs().Base(slot)->EstProtegee());
        b.Enregistrer();
        b.Fermer();
    }
};

std::uint32_t NombreUtilisateurs(int slot) {
    TNetXi* table = TableUtilisateursDeSlot(slot);
    return table ? table->Nombre() : 0;
}

// Slot 0 logs in through the login screen, the other slots through the password prompt; both refuse
// a password of the wrong case, and a refused login leaves the base closed.
TEST_F(ConnexionBase, AProtectedBaseOpensOnlyWithItsPassword) {
    for (const int slot : {0, 1}) {
        SCOPED_TRACE(slot);
        CreerBaseProtegee(slot, QStringLiteral("Sésame"));
        const auto Repondre = [&](std::deque<QString> reponses) {
            dlg->affichages = 0;
            ecran->essais = 0;
            (slot == 0 ? ecran->motsDePasse : dlg->reponses) = std::move(reponses);
        };
        const auto Essais = [&] { return slot == 0 ? ecran->essais : dlg->affichages; };

        Repondre({QStringLiteral("x"), QStringLiteral("SÉSAME"), QStringLiteral("sésame")});
        {
            TWinNetBaseVurezudav& b = Base(slot);
            EXPECT_THROW(b.Ouvrir(Chemin()), EExceptionControlePostLecture);
            EXPECT_FALSE(b.EstChargee());
            EXPECT_FALSE(b.EstOuverte());
            EXPECT_EQ(Essais(), 3);
        }
        Repondre({}); // cancelled
        {
            TWinNetBaseVurezudav& b = Base(slot);
            EXPECT_THROW(b.Ouvrir(Chemin()), EExceptionControlePostLecture);
            EXPECT_FALSE(b.EstOuverte());
        }
        Repondre({QStringLiteral("faux"), QStringLiteral("Sésame")});
        TWinNetBaseVurezudav& b = Base(slot);
        b.Ouvrir(Chemin());
        EXPECT_TRUE(b.EstOuverte());
        EXPECT_EQ(Essais(), 2);
        ASSERT_TRUE(UtilisateurLogueDe(slot)->EstConnecte());
        EXPECT_EQ(UtilisateurLogueDe(slot)->NiveauAcces(), NiveauAdministration);
        b.Fermer();
    }
}

TEST_F(ConnexionBase, AConsultationUserCannotChangeTheBaseThroughOrders) {
    CreerBaseProtegee(0, QStringLiteral("Sésame"));
    ecran->motsDePasse = {QStringLiteral("Sésame")};
    TWinNetBaseVurezudav& b = Base(0);
    b.Ouvrir(Chemin());
    ASSERT_TRUE(b.EstOuverte());
    const auto base = BasesUtilisateurs().Base(0);
    ASSERT_TRUE(base);
    const std::uint32_t avant = NombreUtilisateurs(0);
    ASSERT_GT(avant, 0u);

    CreerUtilisateurLogue(*base, 1, false, NiveauConsultation);
    TypeArticleUtilisateur nouveau;
    InitialiserUtilisateur(nouveau);
    TexteVersCode(nouveau.Code, QStringLiteral("NOUVEAU"));
    TOrdreCreerUtilisateurSurModele creation(0, ModeFaire, nouveau);
    EXPECT_TRUE(creation.Executer()); // a result is a refusal
    EXPECT_EQ(NombreUtilisateurs(0), avant);
    // Nor through the user base's own operations, which go through the same orders.
    TypeArticleUtilisateur autre;
    EXPECT_EQ(base->CreerUtilisateur(QStringLiteral("AUTRE"), autre), 0u);
    EXPECT_FALSE(base->ChangerMotDePasse(CodeDepuisTexte(QStringLiteral("SPR")),
                                         MotDePasseDepuisTexte(QStringLiteral("x")), true));
    EXPECT_EQ(NombreUtilisateurs(0), avant);

    // Back at the administrator's level the same order goes through.
    CreerUtilisateurLogue(*base, 1, false, NiveauAdministration);
    TOrdreCreerUtilisateurSurModele permise(0, ModeFaire, nouveau);
    EXPECT_FALSE(permise.Executer());
    EXPECT_EQ(NombreUtilisateurs(0), avant + 1);
    b.Fermer();
}

// In the consultation working mode the base asks for the consultation access instead of a login: the
// base opens only when that access logs a user in at the consultation level.
TEST_F(ConnexionBase, TheConsultationWorkingModeUsesTheConsultationAccess) {
    CreerBaseProtegee(0, QStringLiteral("Sésame"));
    std::vector<std::pair<int, bool>> appels;
    TypeNiveauAcces niveau = NiveauNonIdentifie;
    TServicesBaseProgramme s = ServicesBaseProgramme();
    s.ConsultationAutorisee = [](int) { return true; };
    s.AccesConsultation = [&](int slot, bool illimite) {
        appels.push_back({slot, illimite});
        CreerUtilisateurLogue(*BasesUtilisateurs().Base(slot), 1, false, niveau);
    };
    DefinirServicesBaseProgramme(s);
    AffecterModeFonctionnement(MF_Consultation);
    {
        TWinNetBaseVurezudav& b = Base(0);
        EXPECT_THROW(b.Ouvrir(Chemin()), EExceptionControlePostLecture);
        EXPECT_FALSE(b.EstOuverte());
    }
    niveau = NiveauConsultation;
    TWinNetBaseVurezudav& b = Base(0);
    b.Ouvrir(Chemin());
    EXPECT_TRUE(b.EstOuverte());
    EXPECT_EQ(ecran->essais, 0); // no login screen in consultation
    EXPECT_EQ(appels, (std::vector<std::pair<int, bool>>{{0, false}, {0, false}}));
    const std::uint32_t avant = NombreUtilisateurs(0);
    TypeArticleUtilisateur autre;
    EXPECT_EQ(BasesUtilisateurs().Base(0)->CreerUtilisateur(QStringLiteral("AUTRE"), autre), 0u);
    EXPECT_EQ(NombreUtilisateurs(0), avant);
    b.Fermer();
}

} // namespace cas_ConnexionBaseTest
