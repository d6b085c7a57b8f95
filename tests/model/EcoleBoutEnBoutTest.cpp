// A whole school built through orders only, saved, closed, reopened in another slot and compared record
// by record with what was built.
#include "model/ecole/InstallationEcole.h"

#include "BaseEcoleTest.h"
#include "BaseTablesRessourcesTest.h"
#include "ImageBaseTest.h"

#include "core/Dictionnaire.h"
#include "core/ResultatParCode.h"
#include "database/BasesOuvertes.h"
#include "database/NetBaseTrans.h"
#include "database/OrdresTable.h"
#include "model/ecole/DemiPensionMidi.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/InstallationInfosBase.h"
#include "model/ecole/OrdresZEF_Classe.h"
#include "model/ecole/OrdresZEF_Contrat.h"
#include "model/ecole/OrdresZEF_ElementsParametres.h"
#include "model/ecole/OrdresZEF_Etablissement.h"
#include "model/ecole/OrdresZEF_GenreEtablissement.h"
#include "model/ecole/OrdresZEF_Parametres.h"
#include "model/ecole/OrdresZEF_SurModele.h"
#include "model/ecole/StockageInfosBase.h"
#include "model/ecole/WinCalendrier.h"
#include "model/ecole/WinDivisionGEP.h"
#include "model/ecole/WinEtablissement.h"
#include "model/ecole/WinGenreEtablissement.h"
#include "model/eleves/WinCivilite.h"
#include "model/gep/OrdresZEF_ProfesseurGEP.h"
#include "model/personnel/OrdresZEF_Professeur.h"
#include "model/personnel/WinStatut.h"
#include "model/previsionnel/WinNiveau.h"
#include "model/ressources/OrdresZEF_Discipline.h"
#include "model/ressources/OrdresZEF_Matiere.h"

#include "model/ecole/WinRessource.h"
#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace cas_EcoleBoutEnBoutTest {

// In EcoleBoutEnBoutDivisionsGEP.cpp.
IResultat CreerDivisionGEPParOrdre(int slot, const QString& nom, std::uint32_t etablissement,
                                   std::uint32_t contrat, std::int32_t effectif, std::uint32_t& numero);
IResultat ModifierContratDivisionGEPParOrdre(int slot, std::uint32_t division, std::uint32_t contrat);

// The texts of the built-in records, as a language pack gives them.
constexpr TypeModule ModuleTextesEcole = 9301;
const TMessageCompile TextesEcole[] = {
    {1, "WinCivilite/DefautM", "M."},
    {2, "WinCivilite/DefautMlle", "Mlle"},
    {3, "WinCivilite/DefautMme", "Mme"},
    {4, "WinCivilite/DefautMEtMme", "M. et Mme"},
    {5, "WinStatutDefinitif", "Titulaire"},
    {6, "WinStatutProvisoire", "Contractuel"},
    {7, "WinRessoLibelleNiveau1", "6ème"},
    {8, "WinRessoLibelleNiveau2", "5ème"},
    {9, "WinRessoLibelleNiveau3", "4ème"},
    {10, "WinRessoLibelleNiveau4", "3ème"},
    {11, "WinRessoLibelleNiveau5", "2nde"},
    {12, "WinRessoLibelleNiveau6", "1ère"},
    {13, "WinRessoLibelleNiveau7", "Terminale"},
    {14, "WinProfesseur/NomProfNonDesigné", "Non désigné"},
};
// The same keys in another language.
const TMessageCompile TextesEcoleAutreLangue[] = {
    {1, "WinCivilite/DefautM", "Sig."},        {2, "WinCivilite/DefautMlle", "Sig.na"},
    {3, "WinCivilite/DefautMme", "Sig.ra"},    {4, "WinCivilite/DefautMEtMme", "Sig.ri"},
    {5, "WinStatutDefinitif", "Di ruolo"},     {6, "WinStatutProvisoire", "Supplente"},
    {7, "WinRessoLibelleNiveau1", "Prima"},    {8, "WinRessoLibelleNiveau2", "Seconda"},
    {9, "WinRessoLibelleNiveau3", "Terza"},    {10, "WinRessoLibelleNiveau4", "Quarta"},
    {11, "WinRessoLibelleNiveau5", "Quinta"},  {12, "WinRessoLibelleNiveau6", "Sesta"},
    {13, "WinRessoLibelleNiveau7", "Settima"}, {14, "WinProfesseur/NomProfNonDesigné", "Non designato"},
};

TNetBase& Base(int numero) {
    return *ObtenirNetBase(numero);
}

QByteArray FormeStockee(TypeInfosBase& infos, int slot) {
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    TBinaryFormatter f(EEncodage::Windows1252, false, &tampon, true);
    EXPECT_TRUE(EcrireInfosBase(f, infos, slot));
    return octets;
}

void AttendreCode(const IResultat& r, std::int32_t module, std::int32_t code) {
    auto rpc = std::dynamic_pointer_cast<TResultatParCode>(r);
    ASSERT_TRUE(rpc) << (r ? r->GetMessage().toStdString() : std::string("nil"));
    EXPECT_EQ(rpc->GetModule(), module);
    EXPECT_EQ(rpc->GetCode(), code);
}

std::unique_ptr<TOrdreReseau> U(TOrdreReseau* o) {
    return std::unique_ptr<TOrdreReseau>(o);
}

class EcoleBoutEnBout : public ::testing::Test {
protected:
    // The start-up registrations are made once per process; the test's own answers are added on top.
    static void SetUpTestSuite() {
        DemarrerProgramme();
        EnregistrerMessagesCompiles(ModuleTextesEcole, TextesEcole);
        FinaliserDictionnaire();
    }
    static void TearDownTestSuite() {
        testecole::OublierBasesEtServicesEcole();
        OublierLibellesConnusCivilite();
        OublierLibellesConnusNiveau();
        EnregistrerMessagesCompiles(ModuleTextesEcole, {});
        FinaliserDictionnaire();
        AffecterBaseCourante(0);
    }

    QTemporaryDir dossier;

    void SetUp() override {
        ListeNetBases().LibererTout();
        InitialiserBasesOuvertes(std::make_shared<testecole::FabriqueBaseEcoleTest>());
        AffecterBaseCourante(0);
        try {
            Base(0).CreerNouvelleBase(Fichier());
        } catch (const EResultat& e) {
            FAIL() << testecole::TexteEchec(e);
        }
    }
    void TearDown() override {
        ListeNetBases().LibererTout();
        AffecterBaseCourante(0);
        for (int s = 0; s < NombreSlotsInfosBase; ++s)
            LibererInfosBase(s);
    }
    QString nomFichier = QStringLiteral("college.zef");
    QString Fichier() const { return dossier.filePath(nomFichier); }

    // The school of the test, built on slot 0 through orders only.
    void ConstruireEcole() {
        IResultatParCode erreur;
        ASSERT_TRUE(CreerGenreEtablissement(QStringLiteral("Lycée agricole"), &erreur));
        TArticleEtablissement modele;
        TNetEtablissement::ViderArticleEtablissement(modele);
        modele.Nom = QStringLiteral("Collège Émile Zola");
        modele.RangEtablissement = 2;
        modele.NumeroRNE = QStringLiteral("0251234X");
        ASSERT_TRUE(CreerEtablissementSurModele(modele, &erreur)) << (erreur ? erreur->GetCode() : -1);
        ASSERT_TRUE(ModifierAdresseEtablissement(QStringLiteral("1 rue de l'Œuvre"), &erreur));
        ASSERT_TRUE(ModifierVilleEtablissement(QStringLiteral("Besançon"), &erreur));
        const std::uint32_t etablissement = HandlesEtablissement[0]->Handle()->XiNumeroCourant();

        TNetContrat& contrats = *HandlesContrat[0];
        std::uint32_t contrat[2] = {};
        const char* codes[2] = {"P", "S"};
        for (int i = 0; i < 2; ++i) {
            TOrdreCreerContrat o(contrats, QString::fromLatin1(codes[i]), ModeFaire);
            ASSERT_EQ(o.Executer(), nullptr);
            contrat[i] = o.GetArticleCree();
            ASSERT_NE(contrat[i], 0u);
        }

        TNetProfesseur& profs = *HandlesProfesseur[0];
        for (const char* nom : {"DURAND", "LEFÈVRE", "N'DIAYE"}) {
            TOrdreCreerProfesseur o(profs, QString::fromUtf8(nom), QStringLiteral("Zoé"), false, ModeFaire);
            ASSERT_EQ(o.Executer(), nullptr) << nom;
        }
        // A teacher of each civility and status, with a subject and a discipline of the school's own.
        TNetMatiere& matieres = *HandlesMatiere[0];
        TOrdreCreerMatiere maths(matieres, QStringLiteral("MATHS"), QStringLiteral("Mathématiques"),
                                 ModeFaire);
        ASSERT_EQ(maths.Executer(), nullptr);
        TOrdreCreerDiscipline discipline(*HandlesDiscipline[0], QStringLiteral("L1300"), ModeFaire);
        ASSERT_EQ(discipline.Executer(), nullptr);
        TArticleProfesseur martin;
        profs.InitialiserArticleProfesseur(martin);
        martin.Nom = QStringLiteral("MARTIN");
        martin.Civilite = HandlesCivilite[0]->NumeroCiviliteParDefaut(ECiviliteParDefaut::Mme);
        martin.Statut = HandlesStatut[0]->NumeroStatutProvisoireParDefaut();
        martin.MatierePref = maths.GetArticleCree();
        martin.Discipline = discipline.GetArticleCree();
        ASSERT_NE(martin.Civilite, 0u);
        ASSERT_NE(martin.Statut, 0u);
        ASSERT_NE(ExecuterEtRetourner(OrdreCreerProfesseurSurModele(profs, martin, ModeFaire), false), 0u);

        // A pre-term teacher of the establishment as main teacher of a pre-term division.
        TArticleProfesseurGEP gep;
        HandlesProfesseurGEP[0]->InitialiserArticleProfesseurGEP(gep);
        gep.NumeroIndividu = QStringLiteral("12345");
        gep.Nom = QStringLiteral("MARTIN");
        gep.Etablissement = etablissement;
        const std::uint32_t professeurGEP = ExecuterEtRetourner(
            OrdreCreerProfesseurGEPSurModele(*HandlesProfesseurGEP[0], gep, ModeFaire), false);
        ASSERT_NE(professeurGEP, 0u);

        TNetClasse& classes = *HandlesClasse[0];
        for (const char* nom : {"6A", "5B", "3ème C"}) {
            TOrdreCreerClasse o(classes, QString::fromUtf8(nom), ModeFaire);
            ASSERT_EQ(o.Executer(), nullptr) << nom;
        }

        std::uint32_t division = 0;
        ASSERT_EQ(
            CreerDivisionGEPParOrdre(0, QStringLiteral("6EME A"), etablissement, contrat[0], 27, division),
            nullptr);
        ASSERT_EQ(
            CreerDivisionGEPParOrdre(0, QStringLiteral("5EME B"), etablissement, contrat[0], 25, division),
            nullptr);
        ASSERT_EQ(ModifierContratDivisionGEPParOrdre(0, division, contrat[1]), nullptr);
        ExecuterSurArticle(
            OrdreModifierProfesseurGEPDivisionGEP(*HandlesDivisionGEP[0], professeurGEP, ModeFaire),
            division);

        // One order of each kind of parameter order.
        const std::uint8_t options = 0x5A;
        TypeInterClasse inter = InfosBaseCourante().InterClasse;
        inter.Actif[1] = 1;
        inter.Place[1] = 13;
        TypeInfoPoids poids = InfosBaseCourante().InfoPoids;
        poids.PoidsApMidi = 7;
        std::vector<std::unique_ptr<TOrdreReseau>> parametres;
        parametres.push_back(U(new TOrdreModifierParametreBoolean(true, 128 + 8)));
        parametres.push_back(U(new TOrdreModifierParametreCardinal(31, 7)));
        parametres.push_back(U(new TOrdreModifierParametreInteger(-5, 1)));
        parametres.push_back(U(new TOrdreModifierParametreString(QStringLiteral("Collège Œuvre"), 4)));
        parametres.push_back(U(new TOrdreModifierParametreTDateTime(2, 45000)));
        parametres.push_back(U(new TOrdreModifierParametreTypeDuree(TypeDuree(1.5 / 24), 1)));
        parametres.push_back(U(new TOrdreModifierParametreSetOf(&options, 0)));
        parametres.push_back(U(new TOrdreModifierInterClasseSurModele(inter)));
        parametres.push_back(U(new TOrdreModifierInfoPoidsSurModele(poids)));
        parametres.push_back(U(new TOrdreModifierDemiJoursLibres(0, 3, true)));
        parametres.push_back(U(new TOrdreModifierJourFermeture(0, 45500, true)));
        parametres.push_back(U(new TOrdreModifierOptionCalcul(128 + 10, 77)));
        for (auto& o : parametres)
            ExecuterEtLiberer(std::move(o));
    }
};

TEST_F(EcoleBoutEnBout, UneEcoleReouverteEstIdentiqueDansLeMemeEmplacementEtDansUnAutre) {
    for (const int slot : {2, 0}) {
        SCOPED_TRACE(slot);
        if (slot == 0) {
            TearDown();
            nomFichier = QStringLiteral("lycee.zef");
            SetUp();
        }
        ConstruireEcole();
        if (HasFatalFailure()) return;
        const ImageBase avant = Image(Base(0));
        const QByteArray infosAvant = EcrireParametresInfosBase(0);
        // Every school table is there, with records, and the reference tables with their defaults.
        for (const char* nom :
             {"GENREETABLISSEMENT", "ETABLISSEMENT", "CALENDRIER", "CONTRAT", "PROFESSEUR", "CLASSE",
              "DIVISIONGEP", "CIVILITE", "STATUT", "DISCIPLINE", "MATIERE", "NIVEAU", "PROFESSEURGEP"})
            ASSERT_TRUE(avant.count(QString::fromLatin1(nom))) << nom;
        EXPECT_EQ(avant.at(QStringLiteral("CIVILITE")).Articles.size(), 5u);
        EXPECT_EQ(avant.at(QStringLiteral("STATUT")).Articles.size(), 2u);
        EXPECT_EQ(avant.at(QStringLiteral("NIVEAU")).Articles.size(), 7u);
        EXPECT_EQ(avant.at(QStringLiteral("DISCIPLINE")).Articles.size(), 2u); // the blank one and L1300
        EXPECT_EQ(avant.at(QStringLiteral("MATIERE")).Articles.size(), 2u);    // the blank one and MATHS
        EXPECT_EQ(avant.at(QStringLiteral("PROFESSEURGEP")).Articles.size(), 1u);
        // Default teacher, placeholder, three by name and MARTIN.
        EXPECT_EQ(avant.at(QStringLiteral("PROFESSEUR")).Articles.size(), 6u);
        // A class named after a level gets that level.
        TNetClasse& classes = *HandlesClasse[0];
        ASSERT_TRUE(classes.ChercherClasseParNom(TypeChaineCourte16(QStringLiteral("6A"))));
        EXPECT_EQ(classes.Courant().Niveau, HandlesNiveau[0]->NumeroNiveauParDefaut(1));
        // The resource dispatch knows classes and teachers of the current base.
        const std::uint32_t sixiemeA = classes.Handle()->XiNumeroCourant();
        EXPECT_TRUE(RessourceExiste(TypeGenreRessource::Classe, sixiemeA));
        EXPECT_EQ(IdentDeRessource(TypeGenreRessource::Classe, sixiemeA), classes.Courant().Ident);
        EXPECT_EQ(NumeroDeRessourceParDefaut(TypeGenreRessource::Professeur),
                  HandlesProfesseur[0]->NumeroDeProfesseurParDefaut());
        EXPECT_EQ(avant.at(QStringLiteral("CONTRAT")).Articles.size(), 3u); // the default one and two
        EXPECT_EQ(avant.at(QStringLiteral("DIVISIONGEP")).Articles.size(), 2u);
        EXPECT_GE(avant.at(QStringLiteral("PROFESSEUR")).Articles.size(), 3u);

        // The stored form a record takes in slot 2 (only slot 0 keeps the relaxation block).
        const QByteArray infosAvantSlot2 = FormeStockee(InfosBaseDeSlot(0), 2);
        Base(0).Enregistrer();
        Base(0).Fermer();
        LibererInfosBase(0);

        AffecterBaseCourante(slot);
        Base(slot).Ouvrir(Fichier());
        const ImageBase apres = Image(Base(slot));
        ASSERT_EQ(apres.size(), avant.size());
        for (const auto& [nom, table] : avant) {
            SCOPED_TRACE(nom.toStdString());
            ASSERT_TRUE(apres.count(nom));
            const ImageTable& relue = apres.at(nom);
            EXPECT_EQ(relue.Compteur, table.Compteur);
            ASSERT_EQ(relue.Articles.size(), table.Articles.size());
            for (const auto& [numero, octets] : table.Articles) {
                ASSERT_TRUE(relue.Articles.count(numero)) << numero;
                EXPECT_EQ(relue.Articles.at(numero).toHex(), octets.toHex()) << numero;
            }
        }
        EXPECT_EQ(EcrireParametresInfosBase(slot).toHex(),
                  (slot == 0 ? infosAvant : infosAvantSlot2).toHex());
        Base(slot).Fermer();
        LibererInfosBase(slot);
    }
}

TEST_F(EcoleBoutEnBout, UnOrdreRefuseNeChangeRienEtRepondSonCode) {
    ConstruireEcole();
    if (HasFatalFailure()) return;
    const ImageBase avant = Image(Base(0));

    TOrdreCreerContrat doublon(*HandlesContrat[0], QStringLiteral("P"), ModeFaire);
    AttendreCode(doublon.Executer(), ModuleContrat, CodeArticleExistant);
    EXPECT_EQ(doublon.GetArticleCree(), 0u);

    TOrdreSupprimerContrat inexistant(*HandlesContrat[0], 999, false, ModeFaire);
    AttendreCode(inexistant.Executer(), ModuleContrat, 3);

    TOrdreCreerClasse classe(*HandlesClasse[0], QStringLiteral("6a"), ModeFaire);
    const IResultat r = classe.Executer();
    EXPECT_TRUE(r && r->EstErreur());

    EXPECT_TRUE(Image(Base(0)) == avant);
}

TEST_F(EcoleBoutEnBout, UnChangementDeLangueNeRecreePasLesArticlesParDefaut) {
    ConstruireEcole();
    if (HasFatalFailure()) return;
    const ImageBase avant = Image(Base(0));
    Base(0).Enregistrer();
    Base(0).Fermer();
    LibererInfosBase(0);

    // The pack of another language, which also lists the texts of the first one for its built-in
    // civilities and levels; statuses and teachers need nothing: they are known by flag and count.
    EnregistrerMessagesCompiles(ModuleTextesEcole, TextesEcoleAutreLangue);
    FinaliserDictionnaire();
    for (int i = 0; i < 4; ++i)
        AjouterLibelleConnuCivilite(static_cast<ECiviliteParDefaut>(i + 1),
                                    QString::fromUtf8(TextesEcole[i].Texte));
    for (int cle = 1; cle <= NombreNiveauxParDefaut; ++cle)
        AjouterLibelleConnuNiveau(cle, QString::fromUtf8(TextesEcole[5 + cle].Texte));

    Base(0).Ouvrir(Fichier());
    const ImageBase apres = Image(Base(0));
    EnregistrerMessagesCompiles(ModuleTextesEcole, TextesEcole);
    FinaliserDictionnaire();
    for (const char* nom : {"CIVILITE", "STATUT", "NIVEAU", "PROFESSEUR", "MATIERE", "DISCIPLINE"}) {
        SCOPED_TRACE(nom);
        EXPECT_TRUE(apres.at(QString::fromLatin1(nom)) == avant.at(QString::fromLatin1(nom)));
    }
    // The built-in records keep their protection under the new language.
    TNetCivilite& civilites = *HandlesCivilite[0];
    ASSERT_TRUE(civilites.ChercherCiviliteParLibelle(TypeChaineCourte5(QStringLiteral("Mme"))));
    EXPECT_TRUE(civilites.EstCiviliteParDefaut());
    EXPECT_EQ(HandlesNiveau[0]->RangNiveau(HandlesNiveau[0]->NumeroNiveauParDefaut(7)), 7u);
}

} // namespace cas_EcoleBoutEnBoutTest
