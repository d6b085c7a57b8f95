// The program's base holding a school: created, filled through orders, saved, closed and reopened
// with the school model plugged in (information record, scheduled tasks, backup copy and its recovery),
// its lock file, a second opener, the consultation working mode and the whole-base state save.
#include "model/ecole/ServicesBaseEcole.h"

#include "BaseEcoleTest.h"
#include "ImageBaseTest.h"

#include "core/BinaryFormatter.h"
#include "core/Dictionnaire.h"
#include "core/Textes.h"
#include "database/BasesOuvertes.h"
#include "database/ExceptionsNet.h"
#include "database/JournalEvenements.h"
#include "database/OrdresTable.h"
#include "database/TachesPlanifiees.h"
#include "database/VerrouFichier.h"
#include "database/WinNetBase.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/InstallationEcole.h"
#include "model/ecole/InstallationInfosBase.h"
#include "model/ecole/OrdresZEF_Classe.h"
#include "model/ecole/OrdresZEF_Contrat.h"
#include "model/ecole/OrdresZEF_Parametres.h"
#include "model/ecole/OrdresZEF_SurModele.h"
#include "model/ecole/RecuperationBackup.h"
#include "model/ecole/SauvegardeAutomatique.h"
#include "model/ecole/StockageInfosBase.h"
#include "model/ecole/WinClasse.h"
#include "model/ecole/WinContrat.h"
#include "model/ecole/WinEtablissement.h"
#include "model/ecole/WinProfesseur.h"
#include "model/eleves/WinCivilite.h"
#include "model/gep/WinProfesseurGEP.h"
#include "model/personnel/OrdresZEF_Professeur.h"
#include "model/personnel/WinStatut.h"
#include "model/previsionnel/WinNiveau.h"
#include "model/ressources/WinDiscipline.h"
#include "model/ressources/WinMatiere.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace cas_BaseProgrammeEcoleTest {

class FabriqueProgramme : public TCustomInstanciateurNetBase {
public:
    std::unique_ptr<TNetBase> Instancier(int numero) override {
        return std::make_unique<TWinNetBaseVurezudav>(numero);
    }
};

TWinNetBaseVurezudav& Base(int numero = 0) {
    return *dynamic_cast<TWinNetBaseVurezudav*>(ObtenirNetBase(numero));
}

std::size_t NombreArticles(const ImageBase& image, const char* table) {
    const auto it = image.find(QString::fromLatin1(table));
    return it == image.end() ? 0 : it->second.Articles.size();
}

QByteArray Lire(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Dater(const QString& chemin, const QDateTime& moment) {
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite)) << chemin.toStdString();
    ASSERT_TRUE(f.setFileTime(moment, QFileDevice::FileModificationTime));
}

// Every message of a result chain.
QString Textes(const IResultat& r) {
    if (!r) return {};
    QString t = r->GetMessage();
    for (const IResultat& s : r->Resultats())
        t += u'|' + Textes(s);
    return t;
}

struct Dialogues : IDialoguesBase {
    bool Reponse = false;
    std::vector<TConfirmationModeOuverture> Confirmations;
    bool ConfirmerModeOuverture(const TConfirmationModeOuverture& d) override {
        Confirmations.push_back(d);
        return Reponse;
    }
};

struct QuestionRecuperation : IQuestionRecuperation {
    bool Reponse = false;
    std::vector<TDemandeRecuperation> Demandes;
    bool Demander(const TDemandeRecuperation& d) override {
        Demandes.push_back(d);
        return Reponse;
    }
};

class Environnement : public TEnvironnementSauvegarde {
public:
    Environnement(std::shared_ptr<QSettings> reglages, QString racine)
        : TEnvironnementSauvegarde(std::move(reglages)), racine_(std::move(racine)) {}
    QString RepertoireSauvegardeParDefaut() const override { return racine_ + QStringLiteral("/svg"); }
    QString RepertoireArchivageParDefaut() const override { return racine_ + QStringLiteral("/arch"); }
    bool EstSurLecteurAmovible(const QString&) const override { return false; }

private:
    QString racine_;
};

class BaseProgrammeEcole : public ::testing::Test {
protected:
    QTemporaryDir dossier;
    std::shared_ptr<Dialogues> dialogues = std::make_shared<Dialogues>();
    std::shared_ptr<QuestionRecuperation> question = std::make_shared<QuestionRecuperation>();
    std::shared_ptr<THorlogeManuelle> horloge =
        std::make_shared<THorlogeManuelle>(DateTimeVersJours(QDateTime(QDate(2024, 3, 11), QTime(10, 0))));
    std::unique_ptr<TTachesApplication> app;

    QString Fichier() const { return dossier.filePath(QStringLiteral("college.zef")); }
    QString Verrou() const { return dossier.filePath(QStringLiteral("college.kzl")); }
    QString Copie() const { return dossier.filePath(QStringLiteral("college.~zef")); }

    void SetUp() override {
        // Other suites of this process may have reset what the installation made.
        DemarrerProgramme();
        AffecterModeFonctionnement(MF_Modification);
        DefinirDialoguesBase(dialogues);
        DefinirQuestionRecuperation(question);
        TJournalEvenements::Installer(std::make_unique<TJournalEvenements>(dossier.filePath("journal")));
        auto reglages = std::make_shared<QSettings>(dossier.filePath("reglages.ini"), QSettings::IniFormat);
        app = std::make_unique<TTachesApplication>(std::make_shared<Environnement>(reglages, dossier.path()),
                                                   horloge);
        ListeNetBases().LibererTout();
        InitialiserBasesOuvertes(std::make_shared<FabriqueProgramme>());
        AffecterBaseCourante(0);
    }
    void TearDown() override {
        ListeNetBases().LibererTout();
        ListeNetBases().DefinirInstanciateur({});
        app.reset();
        TJournalEvenements::Liberer();
        DefinirTransactionsOrdres({});
        DefinirControleAccesOrdres({});
        // Left as the start-up installation made them: suites that only install once rely on it.
        EffacerFabriquesInfosTransaction();
        InstallerInfosBaseDansBases();
        DefinirDialoguesBase({});
        DefinirQuestionRecuperation({});
        TSingletonTachesPlanifiees::Finaliser();
        ReinitialiserServicesTablesRessources();
        CreationProfesseursParDefaut() = {};
        AffecterModeFonctionnement(MF_Modification);
        AffecterBaseCourante(0);
        for (int s = 0; s < NombreSlotsInfosBase; ++s)
            LibererInfosBase(s);
    }

    // Contracts, classes and teachers through orders, and a change of the information record.
    void Remplir(const QStringList& classes) {
        for (const char* code : {"P", "S"}) {
            TOrdreCreerContrat o(*HandlesContrat[0], QString::fromLatin1(code), ModeFaire);
            ASSERT_EQ(o.Executer(), nullptr) << code;
        }
        for (const QString& nom : classes) {
            TOrdreCreerClasse o(*HandlesClasse[0], nom, ModeFaire);
            ASSERT_EQ(o.Executer(), nullptr) << nom.toStdString();
        }
        for (const char* nom : {"DURAND", "LEFÈVRE"}) {
            TOrdreCreerProfesseur o(*HandlesProfesseur[0], QString::fromUtf8(nom), QStringLiteral("Zoé"),
                                    false, ModeFaire);
            ASSERT_EQ(o.Executer(), nullptr) << nom;
        }
        TypeInterClasse inter = InfosBaseCourante().InterClasse;
        inter.Actif[1] = 1;
        inter.Place[1] = 13;
        ExecuterEtLiberer(std::make_unique<TOrdreModifierInterClasseSurModele>(inter));
        ExecuterEtLiberer(
            std::make_unique<TOrdreModifierParametreString>(QStringLiteral("Collège Œuvre"), 4));
    }

    // A new base at Fichier() in slot 0; a refusal fails the test with its whole report.
    void Creer() {
        try {
            Base().CreerNouvelleBase(Fichier());
        } catch (const EResultat& e) {
            FAIL() << (e.message() + u'|' + Textes(e.Resultat())).toStdString();
        }
    }

    // A new school base at Fichier(), filled, saved and closed.
    void CreerEcole(const QStringList& classes = {QStringLiteral("6A"), QStringLiteral("5B")}) {
        Creer();
        if (HasFatalFailure()) return;
        Remplir(classes);
        Base().Enregistrer();
        Base().Fermer();
    }

    QStringList Classes() {
        QStringList noms;
        TNetClasse& t = *HandlesClasse[0];
        for (std::uint32_t n : t.TousLesNumeros()) {
            const QString nom = t.Article(n).Nom.VersChaine();
            if (!nom.isEmpty()) noms << nom; // not the default class
        }
        noms.sort();
        return noms;
    }
};

TEST_F(BaseProgrammeEcole, CreatedFilledSavedClosedReopenedAndCompared) {
    Creer();
    if (HasFatalFailure()) return;
    // Open for modification: its lock file, the tasks of the application on.
    EXPECT_EQ(Lire(Verrou()), VersWindows1252(TWinNetBaseVurezudav::NomPoste()) + "\r\n");
    EXPECT_TRUE(app->TacheBackup().Actif());
    Remplir({QStringLiteral("6A"), QStringLiteral("5B"), QStringLiteral("3ème C")});
    if (HasFatalFailure()) return;
    EXPECT_EQ(InfosBaseDeSlot(0).InterClasse.Place[1], 13);

    const ImageBase avant = Image(Base());
    const QByteArray infosAvant = EcrireParametresInfosBase(0);
    EXPECT_EQ(NombreArticles(avant, "CLASSE"), 4u);  // the default one and three
    EXPECT_EQ(NombreArticles(avant, "CONTRAT"), 3u); // the default one and two
    EXPECT_GE(NombreArticles(avant, "PROFESSEUR"), 2u);

    // The backup task's copy of the modified base goes once the base is saved.
    ASSERT_TRUE(Base().EstModifiee());
    EXPECT_EQ(app->TacheBackup().Sauvegarder(), nullptr);
    EXPECT_TRUE(QFile::exists(Copie()));
    Base().Enregistrer();
    EXPECT_FALSE(QFile::exists(Copie()));
    EXPECT_TRUE(app->TacheBackup().Actif());

    Base().Fermer();
    EXPECT_FALSE(QFile::exists(Verrou()));
    EXPECT_FALSE(app->TacheBackup().Actif());
    LibererInfosBase(0);

    Base().Ouvrir(Fichier());
    EXPECT_EQ(Base().ModeOuverture(), GOF_LectureEcriture);
    EXPECT_TRUE(QFile::exists(Verrou()));
    EXPECT_TRUE(app->TacheBackup().Actif());
    EXPECT_TRUE(Image(Base()) == avant);
    EXPECT_EQ(EcrireParametresInfosBase(0).toHex(), infosAvant.toHex());
    EXPECT_EQ(Classes(), (QStringList{"3ème C", "5B", "6A"}));
    // The record carries the version of the program that opened it.
    TypeVersion programme;
    Base().GetVersion(programme);
    EXPECT_TRUE(InfosBaseDeSlot(0).Version.Egales(programme, 4));
    Base().Fermer();
    EXPECT_FALSE(QFile::exists(Verrou()));
}

TEST_F(BaseProgrammeEcole, LockFileAndASecondOpener) {
    CreerEcole();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(QFile::copy(Fichier(), dossier.filePath(QStringLiteral("source.zef"))));
    Base().Ouvrir(Fichier());
    const QByteArray verrou = Lire(Verrou());
    EXPECT_EQ(verrou, VersWindows1252(TWinNetBaseVurezudav::NomPoste()) + "\r\n");

    // A base opened and closed in another slot beside it (a merge source) leaves the open base's tasks
    // running and its lock file alone.
    TWinNetBaseVurezudav& source = Base(1);
    source.Ouvrir(dossier.filePath(QStringLiteral("source.zef")));
    EXPECT_TRUE(QFile::exists(dossier.filePath(QStringLiteral("source.kzl"))));
    source.Fermer();
    EXPECT_FALSE(QFile::exists(dossier.filePath(QStringLiteral("source.kzl"))));
    EXPECT_TRUE(app->TacheBackup().Actif());
    EXPECT_EQ(Lire(Verrou()), verrou);
    Base().Fermer();
    EXPECT_FALSE(QFile::exists(Verrou()));
    EXPECT_FALSE(app->TacheBackup().Actif());

    // Another station holds the base: the question names it; no ends the opening with nothing loaded.
    TVerrouFichier station;
    ASSERT_EQ(station.Ouvrir(Fichier(), GOF_LectureEcriture), TVerrouFichier::EOuverture::Ouvert);
    {
        QFile f(Verrou());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("POSTE-B\r\n");
    }
    dialogues->Reponse = false;
    EXPECT_THROW(Base().Ouvrir(Fichier()), EExceptionVerrouillageFichier);
    ASSERT_EQ(dialogues->Confirmations.size(), 1u);
    EXPECT_EQ(dialogues->Confirmations[0].Poste, QStringLiteral("POSTE-B"));
    EXPECT_EQ(dialogues->Confirmations[0].Chemin, Fichier());
    EXPECT_FALSE(Base().EstChargee());
    EXPECT_FALSE(app->TacheBackup().Actif());

    // Yes: read-only, no lock file of its own, the other station's left in place.
    dialogues->Reponse = true;
    Base().Ouvrir(Fichier());
    EXPECT_EQ(dialogues->Confirmations.size(), 2u);
    EXPECT_EQ(Base().ModeOuverture(), GOF_LectureSeule);
    EXPECT_TRUE(ApplicationBaseEnLectureSeule());
    EXPECT_TRUE(Base().FichierVerrouEcrit().isEmpty());
    EXPECT_EQ(Classes(), (QStringList{"5B", "6A"}));
    Base().Fermer();
    EXPECT_FALSE(ApplicationBaseEnLectureSeule());
    EXPECT_EQ(Lire(Verrou()), "POSTE-B\r\n");
}

TEST_F(BaseProgrammeEcole, RecoveryOfferedWhenTheBackupCopyIsNewer) {
    CreerEcole();
    if (HasFatalFailure()) return;
    // Work after the last save reaches the backup copy only, then the program stops.
    Base().Ouvrir(Fichier());
    {
        TOrdreCreerClasse o(*HandlesClasse[0], QStringLiteral("4D"), ModeFaire);
        ASSERT_EQ(o.Executer(), nullptr);
    }
    EXPECT_EQ(app->TacheBackup().Sauvegarder(), nullptr);
    ASSERT_TRUE(QFile::exists(Copie()));
    app->TacheBackup().OublierCopie(); // a stopped program deletes nothing
    Base().Fermer();
    LibererInfosBase(0);
    const QDateTime t0(QDate(2024, 3, 11), QTime(9, 0));
    Dater(Fichier(), t0);
    Dater(Copie(), t0.addSecs(600));

    // Answered no: the base file opens, the copy stays.
    question->Reponse = false;
    Base().Ouvrir(Fichier());
    ASSERT_EQ(question->Demandes.size(), 1u);
    EXPECT_EQ(question->Demandes[0].NomDeLaBase, QStringLiteral("college.zef"));
    EXPECT_EQ(question->Demandes[0].Copie, Copie());
    EXPECT_EQ(Classes(), (QStringList{"5B", "6A"}));
    Base().Fermer();
    EXPECT_TRUE(QFile::exists(Copie()));
    Dater(Fichier(), t0);

    // Answered yes: this opening ends, without a lock file, naming the copy; the copy is what opens.
    question->Reponse = true;
    QString copie;
    try {
        Base().Ouvrir(Fichier());
        ADD_FAILURE() << "la base a été ouverte";
    } catch (const EExceptionAbandonPourRecuperationBackup& e) {
        copie = e.GetTexte();
    }
    EXPECT_EQ(copie, Copie());
    EXPECT_FALSE(Base().EstChargee());
    EXPECT_FALSE(QFile::exists(Verrou()));
    Base().Ouvrir(copie);
    EXPECT_EQ(question->Demandes.size(), 2u); // a copy is never offered a recovery itself
    EXPECT_EQ(Classes(), (QStringList{"4D", "5B", "6A"}));
    Base().Fermer();

    // A base newer than its copy: no offer.
    Dater(Fichier(), t0.addSecs(1200));
    Base().Ouvrir(Fichier());
    EXPECT_EQ(question->Demandes.size(), 2u);
    Base().Fermer();
}

TEST_F(BaseProgrammeEcole, ParametersAreNotWrittenInTheConsultationWorkingMode) {
    CreerEcole();
    if (HasFatalFailure()) return;
    const QByteArray fichier = Lire(Fichier());
    const TServicesBaseProgramme avant = ServicesBaseProgramme();
    TServicesBaseProgramme s = avant;
    s.ConsultationAutorisee = [](int) { return true; };
    DefinirServicesBaseProgramme(s);
    AffecterModeFonctionnement(MF_Consultation);

    Base().Ouvrir(Fichier());
    EXPECT_EQ(Base().ModeOuverture(), GOF_LectureSeule);
    EXPECT_FALSE(QFile::exists(Verrou()));
    EXPECT_EQ(Classes(), (QStringList{"5B", "6A"}));
    try {
        Base().Enregistrer();
        ADD_FAILURE() << "enregistrée";
    } catch (const EExceptionEcritureFichier& e) {
        const QString textes = e.message() + u'|' + Textes(e.Resultat());
        EXPECT_TRUE(textes.contains(QStringLiteral("Ecriture paramètres en consultation")))
            << textes.toStdString();
    }
    EXPECT_EQ(Lire(Fichier()), fichier);
    Base().Fermer();
    DefinirServicesBaseProgramme(avant);
}

TEST_F(BaseProgrammeEcole, WholeBaseStateSaveTakesTheInformationRecordAlong) {
    Creer();
    if (HasFatalFailure()) return;
    TypeInfosBase& infos = InfosBaseDeSlot(0);
    const QString nomA = infos.NomSemaineA;
    const std::uint32_t placesParJour = infos.PlacesParJour;

    ASSERT_EQ(Base().SauverBase(), 0);
    infos.NomSemaineA = QStringLiteral("Essai");
    infos.JoursFermeture.ModifierJourFermeture(0, true, 45500);
    // Kept: the closing days come back, the other fields stay, and so does the snapshot.
    ASSERT_EQ(Base().RestaurerBase(true), 0);
    EXPECT_FALSE(infos.JoursFermeture.Contient(0, 45500));
    EXPECT_EQ(infos.NomSemaineA, QStringLiteral("Essai"));
    EXPECT_TRUE(SauvegardeInfosBaseDetenue());
    // Not kept: the whole record comes back and the snapshot goes.
    infos.JoursFermeture.ModifierJourFermeture(1, true, 45501);
    ASSERT_EQ(Base().RestaurerBase(false), 0);
    EXPECT_EQ(infos.NomSemaineA, nomA);
    EXPECT_FALSE(infos.JoursFermeture.Contient(1, 45501));
    EXPECT_EQ(infos.PlacesParJour, placesParJour);
    EXPECT_FALSE(SauvegardeInfosBaseDetenue());

    // A state save freed without a restoration, or a base closed while holding one, does not refuse the
    // next save, nor does the next restoration bring back the older record.
    for (int fin : {0, 1}) {
        SCOPED_TRACE(fin);
        ASSERT_EQ(Base().SauverBase(), 0);
        if (fin == 0) {
            Base().LibererSauvegardeBase();
        } else {
            Base().Fermer();
            Base().Ouvrir(Fichier());
        }
        infos.NomSemaineA = QStringLiteral("Deuxième");
        ASSERT_EQ(Base().SauverBase(), 0);
        infos.NomSemaineA = QStringLiteral("Troisième");
        ASSERT_EQ(Base().RestaurerBase(false), 0);
        EXPECT_EQ(infos.NomSemaineA, QStringLiteral("Deuxième"));
        EXPECT_FALSE(SauvegardeInfosBaseDetenue());
    }
    Base().Fermer();
}

} // namespace cas_BaseProgrammeEcoleTest
