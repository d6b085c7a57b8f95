#include "model/ecole/SauvegardeAutomatique.h"

#include "BaseEcoleTest.h"

#include "app/Demarrage.h"
#include "core/BinaryFormatter.h"
#include "database/BasesOuvertes.h"
#include "database/FichierBase.h"
#include "database/JournalEvenements.h"
#include "database/NetBaseTrans.h"
#include "model/ecole/DemiPensionMidi.h"
#include "model/ecole/InstallationInfosBase.h"
#include "model/ecole/RecuperationBackup.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace cas_SauvegardeAutomatiqueTest {

constexpr std::int64_t Seconde = 1000;
constexpr std::int64_t Minute = 60 * Seconde;
constexpr std::int64_t Heure = 60 * Minute;

double Moment(int h, int m, int jour = 11) {
    return DateTimeVersJours(QDateTime(QDate(2024, 3, jour), QTime(h, m)));
}

class SessionOuverte : public TNetSessionDeTravail {
public:
    using TNetSessionDeTravail::TNetSessionDeTravail;
    bool PeutDemarrer() const override { return true; }
};

class BaseTest : public TNetBaseTrans {
public:
    explicit BaseTest(int numero)
        : TNetBaseTrans(numero, [](TNetBase& b) { return std::make_unique<SessionOuverte>(b); }) {}
};

class Fabrique : public TCustomInstanciateurNetBase {
public:
    std::unique_ptr<TNetBase> Instancier(int numero) override { return std::make_unique<BaseTest>(numero); }
};

// The program's side, scripted.
class EnvironnementTest : public TEnvironnementSauvegarde {
public:
    EnvironnementTest(std::shared_ptr<QSettings> reglages, QString racine)
        : TEnvironnementSauvegarde(std::move(reglages)), Racine(std::move(racine)) {}
    QString Racine;
    bool Consultation = false;
    bool ReponseOuiNon = false;
    bool ReponseDossier = false;
    std::function<IResultat(const QString&)> Copie; // empty: the real copy
    QStringList Questions, DossiersDemandes, Messages, Copies;

    bool EnConsultation() const override { return Consultation; }
    IResultat CopierBase(const QString& f) override {
        Copies << f;
        return Copie ? Copie(f) : TEnvironnementSauvegarde::CopierBase(f);
    }
    bool DemanderOuiNon(const QString& q) override {
        Questions << q;
        return ReponseOuiNon;
    }
    bool AccepterDossier(const QString& d) override {
        DossiersDemandes << d;
        return ReponseDossier;
    }
    void AfficherMessage(const QString& t) override { Messages << t; }
    QString RepertoireSauvegardeParDefaut() const override { return Racine + QStringLiteral("/defaut_svg"); }
    QString RepertoireArchivageParDefaut() const override { return Racine + QStringLiteral("/defaut_arch"); }
    bool EstSurLecteurAmovible(const QString&) const override { return false; }
};

IResultat Echec(const QString& message) {
    return std::make_shared<TErreur>(message);
}

QByteArray Contenu(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Ecrire(const QString& chemin, const QByteArray& octets = "x") {
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << chemin.toStdString();
    f.write(octets);
}

class SauvegardeAutomatique : public ::testing::Test {
protected:
    QTemporaryDir dossier;
    std::shared_ptr<THorlogeManuelle> horloge = std::make_shared<THorlogeManuelle>(Moment(10, 20));
    std::shared_ptr<QSettings> reglages;
    std::shared_ptr<EnvironnementTest> env;
    std::unique_ptr<TTachesApplication> app;
    std::vector<QString> rapports;

    void SetUp() override {
        ListeNetBases().LibererTout();
        EffacerFabriquesInfosTransaction();
        InitialiserBasesOuvertes(std::make_shared<Fabrique>());
        DemarrerProgramme();
        AffecterBaseCourante(0);
        TJournalEvenements::Installer(std::make_unique<TJournalEvenements>(dossier.filePath("journal")));
        DefinirAfficheurRapport([this](const QString&, const QString& t) { rapports.push_back(t); });
        reglages = std::make_shared<QSettings>(dossier.filePath("reglages.ini"), QSettings::IniFormat);
        env = std::make_shared<EnvironnementTest>(reglages, dossier.path());
        ObtenirNetBase(0)->CreerNouvelleBase(Fichier());
        Base().SessionDeTravail().AnnulerModification();
        app = std::make_unique<TTachesApplication>(env, horloge);
    }
    void TearDown() override {
        app.reset();
        DefinirAfficheurRapport({});
        DefinirQuestionRecuperation({});
        TJournalEvenements::Liberer();
        ListeNetBases().LibererTout();
        ListeNetBases().DefinirInstanciateur({});
        DefinirTransactionsOrdres({});
        DefinirControleAccesOrdres({});
        DefinirParametresFichierBase({});
        EffacerFabriquesInfosTransaction();
        TSingletonTachesPlanifiees::Finaliser();
        AffecterBaseCourante(0);
        for (int s = 0; s < NombreSlotsInfosBase; ++s)
            LibererInfosBase(s);
        // What the start-up registered, undone for the suites after this one.
        testecole::OublierBasesEtServicesEcole();
    }

    QString Fichier() const { return dossier.filePath(QStringLiteral("college.zef")); }
    TNetBase& Base() { return *NetBaseNumero(0); }
    QString Journal() { return QString::fromUtf8(Contenu(TJournalEvenements::Instance().CheminFichier())); }

    void ActiverSauvegarde(int copies = 24, double derniere = 0) {
        TypeParametresSauvegarde p = ParametresSauvegardeParDefaut();
        p.Active = true;
        p.NombreCopies = copies;
        p.DateDerniere = derniere;
        InfosBaseCourante().ParametresSauvegarde[0] = p;
        app->TacheSauvegarde().ActiverPourBase(false);
    }
    void ParametrerArchivage(const QString& dossierArchives, std::uint8_t options = ArchivageQuotidien,
                             std::uint32_t garder = 15) {
        TypeArchivageAutomatique a = ArchivageAutomatiqueParDefaut();
        a.Active = true;
        a.Dossier = dossierArchives;
        a.Octet2 = options;
        a.NombreArchives = garder;
        InfosBaseCourante().ArchivageAutomatique[0] = a;
        app->TacheArchivage().ActiverPourBase(false);
    }
};

// ---- Automatic save ----

TEST_F(SauvegardeAutomatique, ProgrammingFollowsTheBoundariesAfterTheLastSave) {
    struct Cas {
        int copies;
        double derniere;
        int minutes;
        double debut;
    };
    const Cas cas[] = {
        {24, Moment(10, 20), 60, Moment(11, 0)},   {24, 0, 60, Moment(1, 0)},
        {0, Moment(10, 20), 60, Moment(11, 0)},    // below 1 counts as 24
        {144, Moment(10, 20), 10, Moment(10, 30)}, // the older 4-byte record with code 1
        {48, Moment(11, 0), 30, Moment(11, 30)},   // a boundary itself is not after it
        {2001, Moment(10, 20), 60, Moment(1, 0)},  // the whole record replaced by the defaults
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.copies);
        ActiverSauvegarde(c.copies, c.derniere);
        TTacheSauvegardeZEF& t = app->TacheSauvegarde();
        EXPECT_EQ(t.PeriodeEnMinutes(), c.minutes);
        EXPECT_NEAR(t.DateDebut(), c.debut, 1e-9);
        EXPECT_EQ(t.Actif(), c.copies <= 2000);
    }
    InfosBaseCourante().ParametresSauvegarde[0].Active = true;
    app->TacheSauvegarde().ActiverPourBase(true); // consultation
    EXPECT_FALSE(app->TacheSauvegarde().Actif());
}

TEST_F(SauvegardeAutomatique, DurationTexts) {
    struct Cas {
        int copies;
        int heures, minutes;
        const char* texte;
    };
    const Cas cas[] = {{16, 1, 30, "1 heure 30 minutes"}, {48, 0, 30, "30 minutes"}, {12, 2, 0, "2 heure"}};
    for (const Cas& c : cas) {
        ActiverSauvegarde(c.copies);
        int h = -1, m = -1;
        QString texte;
        EXPECT_TRUE(app->TacheSauvegarde().DureeEntreSauvegardes(h, m, texte));
        EXPECT_EQ(h, c.heures);
        EXPECT_EQ(m, c.minutes);
        EXPECT_EQ(texte, QString::fromUtf8(c.texte));
    }
}

TEST_F(SauvegardeAutomatique, SaveCopiesTheBaseAndRecordsItWithoutMarkingTheBase) {
    ActiverSauvegarde();
    const QByteArray avant = Contenu(Fichier());
    horloge->Avancer(41 * Minute);
    const QString copie = dossier.filePath(QStringLiteral("college.tmp"));
    ASSERT_TRUE(QFileInfo::exists(copie)) << Journal().toStdString();
    EXPECT_EQ(app->SauvegardeBase().Fichier(), copie);
    EXPECT_FALSE(QFileInfo::exists(dossier.filePath(QStringLiteral("college_sem"))));
    EXPECT_NEAR(InfosBaseCourante().ParametresSauvegarde[0].DateDerniere, Moment(11, 1), 1e-6);
    EXPECT_FALSE(Base().EstModifiee());
    EXPECT_EQ(Contenu(Fichier()), avant);
    EXPECT_TRUE(rapports.empty());
    TTacheSauvegardeZEF& t = app->TacheSauvegarde();
    EXPECT_TRUE(t.Actif());
    double prochaine = 0;
    ASSERT_TRUE(t.ProchaineExecution(prochaine, true));
    EXPECT_NEAR(prochaine, Moment(12, 0), 1e-9);
    horloge->Avancer(Heure);
    EXPECT_NEAR(InfosBaseCourante().ParametresSauvegarde[0].DateDerniere, Moment(12, 1), 1e-6);
}

TEST_F(SauvegardeAutomatique, FailedCopyIsReportedAndNotRecorded) {
    ActiverSauvegarde();
    env->Copie = [](const QString&) { return Echec(QStringLiteral("Disque plein")); };
    const QByteArray avant = Contenu(Fichier());
    horloge->Avancer(41 * Minute);
    EXPECT_EQ(InfosBaseCourante().ParametresSauvegarde[0].DateDerniere, 0.0);
    ASSERT_EQ(rapports.size(), 1u);
    EXPECT_TRUE(rapports[0].contains(QStringLiteral("Erreur TSauvegardeBase.Sauvegarder : Disque plein")));
    EXPECT_TRUE(Journal().contains(QStringLiteral("Disque plein")));
    EXPECT_TRUE(Journal().contains(QStringLiteral("Erreur lors de la sauvegarde automatique")));
    EXPECT_FALSE(QFileInfo::exists(dossier.filePath(QStringLiteral("college_sem"))));
    EXPECT_FALSE(Base().EstModifiee());
    EXPECT_EQ(Contenu(Fichier()), avant);
    EXPECT_TRUE(Base().EstChargee());
    // The task stays on and tries again at its next interval; the user was told once.
    TTacheSauvegardeZEF& t = app->TacheSauvegarde();
    EXPECT_TRUE(t.Actif());
    EXPECT_TRUE(t.EchecSignale());
    double prochaine = 0;
    ASSERT_TRUE(t.ProchaineExecution(prochaine, true));
    EXPECT_NEAR(prochaine, Moment(12, 0), 1e-9);
    horloge->Avancer(Heure);
    EXPECT_EQ(env->Copies.size(), 2);
    EXPECT_EQ(rapports.size(), 1u);
    // The disk back, the next one goes through; a later failure is told again.
    env->Copie = {};
    horloge->Avancer(Heure);
    EXPECT_NEAR(InfosBaseCourante().ParametresSauvegarde[0].DateDerniere, Moment(13, 1), 1e-6);
    EXPECT_FALSE(t.EchecSignale());
    env->Copie = [](const QString&) { return Echec(QStringLiteral("Disque plein")); };
    horloge->Avancer(Heure);
    EXPECT_EQ(rapports.size(), 2u);
    EXPECT_TRUE(t.Actif());
}

TEST_F(SauvegardeAutomatique, ARealFailedWriteNamesTheSystemsCause) {
    ActiverSauvegarde();
    // The copy goes through the base file's save, refused by the system at its first write.
    TNetFichier::InterruptionEcriture = [](TNetFichier::EEtapeEcriture e) {
        if (e == TNetFichier::EEtapeEcriture::Ecriture) errno = ENOSPC;
        return e != TNetFichier::EEtapeEcriture::Ecriture;
    };
    horloge->Avancer(41 * Minute);
    TNetFichier::InterruptionEcriture = nullptr;
    ASSERT_EQ(rapports.size(), 1u);
    EXPECT_TRUE(rapports[0].contains(QString::fromLocal8Bit(std::strerror(ENOSPC))))
        << rapports[0].toStdString();
    EXPECT_TRUE(Journal().contains(QString::fromLocal8Bit(std::strerror(ENOSPC))));
    EXPECT_FALSE(QFileInfo::exists(dossier.filePath(QStringLiteral("college.tmp"))));
    EXPECT_EQ(QDir(dossier.path()).entryList({QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden),
              QStringList{});
}

TEST_F(SauvegardeAutomatique, APlantedLinkAsMarkerIsRefusedAndItsTargetKept) {
    ActiverSauvegarde();
    const QString cible = dossier.filePath(QStringLiteral("precieux.txt"));
    Ecrire(cible, "dix-sept octets !");
    ASSERT_TRUE(QFile::link(cible, dossier.filePath(QStringLiteral("college_sem"))));
    horloge->Avancer(41 * Minute);
    EXPECT_EQ(Contenu(cible), "dix-sept octets !");
    EXPECT_TRUE(QFileInfo(dossier.filePath(QStringLiteral("college_sem"))).isSymLink());
    EXPECT_TRUE(env->Copies.isEmpty());
    ASSERT_EQ(rapports.size(), 1u);
    EXPECT_TRUE(rapports[0].contains(QStringLiteral("lien symbolique refusé"))) << rapports[0].toStdString();
    // A regular marker left by a save that died is replaced, then removed.
    ASSERT_TRUE(QFile::remove(dossier.filePath(QStringLiteral("college_sem"))));
    Ecrire(dossier.filePath(QStringLiteral("college_sem")), "ancien");
    horloge->Avancer(Heure);
    EXPECT_EQ(env->Copies.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(dossier.filePath(QStringLiteral("college_sem"))));
    EXPECT_TRUE(QFileInfo::exists(dossier.filePath(QStringLiteral("college.tmp"))));
}

TEST_F(SauvegardeAutomatique, CopyRaisingCountsAsAFailure) {
    ActiverSauvegarde();
    env->Copie = [](const QString&) -> IResultat { throw ExceptionZef(QStringLiteral("Erreur d'écriture")); };
    horloge->Avancer(41 * Minute);
    EXPECT_EQ(InfosBaseCourante().ParametresSauvegarde[0].DateDerniere, 0.0);
    ASSERT_EQ(rapports.size(), 1u);
    EXPECT_TRUE(rapports[0].contains(QStringLiteral("Erreur d'écriture")));
}

TEST_F(SauvegardeAutomatique, MarkerThatCannotBeCreatedStopsTheSave) {
    ActiverSauvegarde();
    ASSERT_TRUE(QDir(dossier.path()).mkdir(QStringLiteral("college_sem"))); // a folder in its place
    horloge->Avancer(41 * Minute);
    EXPECT_TRUE(env->Copies.isEmpty());
    EXPECT_TRUE(app->TacheSauvegarde().EchecRepertoire());
    EXPECT_TRUE(app->TacheSauvegarde().Actif()); // tried again at the next interval
    ASSERT_EQ(rapports.size(), 1u);
    EXPECT_TRUE(rapports[0].contains(QStringLiteral("Erreur TSauvegardeBase.Sauvegarder : ")));
    EXPECT_TRUE(rapports[0].contains(QStringLiteral("ce n'est pas un fichier")));
    EXPECT_EQ(InfosBaseCourante().ParametresSauvegarde[0].DateDerniere, 0.0);
    // Programmed again, the failure is forgotten.
    app->TacheSauvegarde().Programmer(false);
    EXPECT_FALSE(app->TacheSauvegarde().EchecRepertoire());
}

TEST_F(SauvegardeAutomatique, FolderThatCannotBeCreatedGivesItsMessage) {
    TTacheSauvegardeZEF tache(1, env, horloge);
    TSauvegardeBase travail(tache);
    Ecrire(dossier.filePath(QStringLiteral("fichier")));
    TypeParametresSauvegarde p;
    p.Active = true;
    p.Dossier = dossier.filePath(QStringLiteral("fichier/sous"));
    env->DossiersAcceptes().Accepter(p.Dossier);
    tache.SetParametres(p, false);
    const IResultat r = travail.Sauvegarder();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->GetMessage(), QStringLiteral("Erreur TSauvegardeBase.Sauvegarder : Impossible de créer le  "
                                              "répertoire de sauvegarde '%1'. %2")
                                   .arg(p.Dossier, QString::fromLocal8Bit(std::strerror(ENOTDIR))));
    EXPECT_TRUE(tache.EchecRepertoire());
}

TEST_F(SauvegardeAutomatique, ReadOnlyFolderFailsWithoutHarm) {
    TTacheSauvegardeZEF tache(1, env, horloge);
    TSauvegardeBase travail(tache);
    const QString lecture = dossier.filePath(QStringLiteral("lecture"));
    ASSERT_TRUE(QDir().mkpath(lecture));
    QFile::setPermissions(lecture, QFile::ReadOwner | QFile::ExeOwner);
    if (::access(lecture.toLocal8Bit().constData(), W_OK) == 0) {
        QFile::setPermissions(lecture, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        GTEST_SKIP() << "this user writes into read-only folders";
    }
    TypeParametresSauvegarde p;
    p.Active = true;
    p.Dossier = lecture;
    env->DossiersAcceptes().Accepter(lecture);
    tache.SetParametres(p, false);
    const IResultat r = travail.Sauvegarder();
    QFile::setPermissions(lecture, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(r);
    EXPECT_TRUE(tache.EchecRepertoire());
    EXPECT_TRUE(QDir(lecture).isEmpty());
    EXPECT_FALSE(Base().EstModifiee());
    EXPECT_TRUE(Journal().contains(QStringLiteral("Erreur lors de la sauvegarde automatique")));
}

TEST_F(SauvegardeAutomatique, RotatingNamesCycleThroughNFiles) {
    TTacheSauvegardeZEF tache(1, env, horloge);
    TypeParametresSauvegarde p;
    p.NombreCopies = 3;
    p.Dossier = dossier.filePath(QStringLiteral("rotation"));
    env->DossiersAcceptes().Accepter(p.Dossier);
    tache.SetParametres(p, false);
    QStringList noms;
    for (int i = 0; i < 5; ++i)
        noms << QFileInfo(tache.NomFichier(true)).fileName();
    EXPECT_EQ(noms, QStringList({"college_SAUV1.tmp", "college_SAUV2.tmp", "college_SAUV3.tmp",
                                 "college_SAUV1.tmp", "college_SAUV2.tmp"}));
    EXPECT_EQ(InfosBaseCourante().ParametresSauvegarde[1].Compteur, 2);
    EXPECT_EQ(QFileInfo(tache.NomFichier(false)).absolutePath(), p.Dossier);
    EXPECT_FALSE(Base().EstModifiee());
}

TEST_F(SauvegardeAutomatique, SuspendedSaveWaitsThenRunsWhenPendingTasksAreRun) {
    ActiverSauvegarde();
    app->Suspendre(true);
    horloge->Avancer(41 * Minute);
    EXPECT_FALSE(QFileInfo::exists(dossier.filePath(QStringLiteral("college.tmp"))));
    EXPECT_TRUE(app->TacheSauvegarde().MinuterieReprise()->EstActive());
    app->ExecuterTachesEnAttente();
    EXPECT_TRUE(QFileInfo::exists(dossier.filePath(QStringLiteral("college.tmp"))));
    EXPECT_EQ(app->TacheSauvegarde().Suspension(), 1);
    app->Suspendre(false);
    EXPECT_FALSE(app->TacheSauvegarde().EstSuspendue());
}

TEST_F(SauvegardeAutomatique, SuspensionIsAnnouncedAndNeverBelowZero) {
    struct Ecoute : TObjetAbonne {
        int Annonces = 0;
        bool TraiterEvenement(TObjetAbonnant&, int e, void*) override {
            Annonces += e == EvenementTacheSauvegarde;
            return true;
        }
    } ecoute;
    app->TacheSauvegarde().Abonner(ecoute, TypeListeEventId::Tous());
    TTacheBackup& b = app->TacheBackup();
    app->Suspendre(true);
    app->Suspendre(true);
    for (int i = 0; i < 3; ++i)
        app->Suspendre(false);
    EXPECT_EQ(b.Suspension(), 0);
    EXPECT_EQ(app->TacheSauvegarde().Suspension(), 0);
    EXPECT_EQ(ecoute.Annonces, 2); // suspended, then resumed
}

TEST_F(SauvegardeAutomatique, OrdersStoreTheRecordAndProgramTheTask) {
    TypeParametresSauvegarde p = ParametresSauvegardeParDefaut();
    p.Active = true;
    p.NombreCopies = 12;
    p.Dossier = dossier.filePath(QStringLiteral("choisi"));
    EXPECT_EQ(app->TacheSauvegarde().ModifierParametres(p), nullptr);
    EXPECT_EQ(InfosBaseCourante().ParametresSauvegarde[0], p);
    EXPECT_TRUE(Base().EstModifiee()) << "a change of the user's settings is a change of the base";
    EXPECT_TRUE(app->TacheSauvegarde().Actif());
    EXPECT_EQ(app->TacheSauvegarde().PeriodeEnHeures(), 2);
    EXPECT_TRUE(env->DossiersAcceptes().EstAccepte(p.Dossier));

    Base().SessionDeTravail().AnnulerModification();
    TOrdreModifierParametresSauvegardeCompteur compteur(7, 1);
    EXPECT_EQ(compteur.Executer(), nullptr);
    EXPECT_EQ(InfosBaseCourante().ParametresSauvegarde[1].Compteur, 7);
    EXPECT_FALSE(Base().EstModifiee());
    TOrdreModifierParametresSauvegardeCompteur horsLimites(9, 2);
    EXPECT_EQ(horsLimites.Executer(), nullptr);
    EXPECT_EQ(InfosBaseCourante().ParametresSauvegarde[0].Compteur, 0);

    TypeArchivageAutomatique a = ArchivageAutomatiqueParDefaut();
    a.Active = true;
    a.Heure = 17 * 60;
    EXPECT_EQ(app->TacheArchivage().ModifierParametres(a), nullptr);
    EXPECT_EQ(InfosBaseCourante().ArchivageAutomatique[0], a);
    EXPECT_TRUE(app->TacheArchivage().Actif());
    EXPECT_NEAR(app->TacheArchivage().DateDebut(), Moment(17, 0), 1e-9);
}

// ---- Backup copy ----

TEST_F(SauvegardeAutomatique, BackupCopiesAModifiedBaseEveryQuarter) {
    app->ActiverPourBase(false);
    TTacheBackup& b = app->TacheBackup();
    ASSERT_TRUE(b.Actif());
    const QString copie = dossier.filePath(QStringLiteral("college.~zef"));
    horloge->Avancer(16 * Minute);
    EXPECT_FALSE(QFileInfo::exists(copie)) << "nothing to protect";
    Base().SignalerModification();
    horloge->Avancer(15 * Minute);
    ASSERT_TRUE(QFileInfo::exists(copie));
    EXPECT_EQ(b.Copie(), copie);
    EXPECT_TRUE(Base().EstModifiee());
    EXPECT_TRUE(b.Actif());

    // A failed copy keeps the last good one, the task goes on, and the user is told once.
    const QByteArray bonne = Contenu(copie);
    TNetFichier::InterruptionEcriture = [](TNetFichier::EEtapeEcriture e) {
        if (e == TNetFichier::EEtapeEcriture::Ecriture) errno = ENOSPC;
        return e != TNetFichier::EEtapeEcriture::Ecriture;
    };
    horloge->Avancer(15 * Minute);
    horloge->Avancer(15 * Minute);
    TNetFichier::InterruptionEcriture = nullptr;
    EXPECT_EQ(env->Copies.size(), 3);
    EXPECT_EQ(Contenu(copie), bonne);
    EXPECT_EQ(b.Copie(), copie);
    EXPECT_TRUE(b.Actif());
    ASSERT_EQ(env->Messages.size(), 1);
    EXPECT_TRUE(env->Messages[0].contains(QString::fromLocal8Bit(std::strerror(ENOSPC))))
        << env->Messages[0].toStdString();
    EXPECT_TRUE(Journal().contains(QString::fromLocal8Bit(std::strerror(ENOSPC))));
    EXPECT_EQ(QDir(dossier.path()).entryList({QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden),
              QStringList{});

    horloge->Avancer(15 * Minute);
    ASSERT_TRUE(QFileInfo::exists(copie));
    app->Desactiver();
    EXPECT_FALSE(QFileInfo::exists(copie)) << "closing deletes the copy";
}

TEST_F(SauvegardeAutomatique, BackupKeepsItsCopyWhenTheBaseSaveFailed) {
    app->ActiverPourBase(false);
    Base().SignalerModification();
    horloge->Avancer(16 * Minute);
    const QString copie = dossier.filePath(QStringLiteral("college.~zef"));
    ASSERT_TRUE(QFileInfo::exists(copie));
    app->TacheBackup().ApresEnregistrementBase(true);
    EXPECT_TRUE(QFileInfo::exists(copie));
    EXPECT_TRUE(app->TacheBackup().Actif());
    horloge->Avancer(16 * Minute);
    app->TacheBackup().ApresEnregistrementBase(false);
    EXPECT_FALSE(QFileInfo::exists(copie));
}

TEST_F(SauvegardeAutomatique, NoBackupNorArchiveForABaseThatIsNotZef) {
    const QString autre = dossier.filePath(QStringLiteral("college.~zef"));
    Base().EnregistrerUneCopieSous(autre);
    Base().Fermer();
    Base().Ouvrir(autre);
    ParametrerArchivage({}, ArchivageAChaqueOuverture | ArchivageQuotidien);
    app->TacheBackup().SetActif(true);
    EXPECT_FALSE(app->TacheBackup().Actif());
    EXPECT_EQ(app->ArchivageBase().Archiver(false, false), nullptr);
    EXPECT_TRUE(env->Copies.isEmpty());
}

TEST_F(SauvegardeAutomatique, ConsultationMakesNoCopy) {
    env->Consultation = true;
    ActiverSauvegarde();
    Base().SignalerModification();
    EXPECT_EQ(app->SauvegardeBase().Sauvegarder(), nullptr);
    EXPECT_EQ(app->TacheBackup().Sauvegarder(), nullptr);
    EXPECT_EQ(app->ArchivageBase().Archiver(false, false), nullptr);
    EXPECT_TRUE(env->Copies.isEmpty());
}

// ---- Recovery ----

TEST_F(SauvegardeAutomatique, RecoveryOfferedOnlyForANewerCopy) {
    struct Question : IQuestionRecuperation {
        bool Reponse = false;
        std::vector<TDemandeRecuperation> Demandes;
        bool Demander(const TDemandeRecuperation& d) override {
            Demandes.push_back(d);
            return Reponse;
        }
    } question;
    const QString copie = dossier.filePath(QStringLiteral("college.~zef"));
    const QDateTime t0 = QDateTime(QDate(2024, 3, 11), QTime(9, 0));
    Ecrire(copie);
    auto dater = [](const QString& f, const QDateTime& d) {
        QFile fichier(f);
        ASSERT_TRUE(fichier.open(QIODevice::ReadWrite));
        ASSERT_TRUE(fichier.setFileTime(d, QFileDevice::FileModificationTime));
    };
    dater(Fichier(), t0);
    dater(copie, t0.addSecs(600));

    QString nom = Fichier();
    EXPECT_FALSE(ProposerRecuperation(nom, &question));
    ASSERT_EQ(question.Demandes.size(), 1u);
    EXPECT_EQ(question.Demandes[0].NomDeLaBase, QStringLiteral("college.zef"));
    EXPECT_EQ(question.Demandes[0].Copie, copie);
    EXPECT_GT(question.Demandes[0].DateCopie, question.Demandes[0].DateBase);
    EXPECT_EQ(nom, Fichier()) << "no: the base file is opened";
    EXPECT_TRUE(QFileInfo::exists(copie));

    question.Reponse = true;
    DefinirQuestionRecuperation(std::shared_ptr<IQuestionRecuperation>(&question, [](auto*) {}));
    EXPECT_TRUE(ProposerRecuperation(nom));
    EXPECT_EQ(nom, copie);

    dater(Fichier(), t0.addSecs(1200)); // the base is newer
    nom = Fichier();
    EXPECT_FALSE(ProposerRecuperation(nom, &question));
    QString autre = copie; // another extension
    EXPECT_FALSE(ProposerRecuperation(autre, &question));
    EXPECT_EQ(question.Demandes.size(), 2u);

    const TTextesFicheRecuperation textes = TextesFicheRecuperation();
    EXPECT_EQ(textes.LabelAffirmation, QStringLiteral("Il existe un fichier de récupération  plus récent"));
}

// ---- Archive ----

TEST(NomArchive, NamesAndTheirParsing) {
    const QDateTime m(QDate(2024, 3, 5), QTime(9, 7));
    EXPECT_EQ(NomArchive(QStringLiteral("college"), m), QStringLiteral("college_05032024_09h07.arch"));
    EXPECT_EQ(NomArchive(QStringLiteral("college"), m, 2), QStringLiteral("college_05032024_09h07_2.arch"));
    struct Cas {
        const char* nom;
        bool valide;
        const char* base;
        int rang;
    };
    const Cas cas[] = {
        {"college_05032024_09h07.arch", true, "college", 1},
        {"college_05032024_09h07_2.ARCH", true, "college", 2},
        {"a_b_05032024_09h07_12.arch", true, "a_b", 12},
        {"c*[1]_31122023_23h59.arch", true, "c*[1]", 1},
        {"_05032024_09h07.arch", false, "", 0},          // no base name
        {"college_31022024_09h07.arch", false, "", 0},   // 31 February
        {"college_05032024_24h00.arch", false, "", 0},   // hour 24
        {"college_05032024_09H07.arch", false, "", 0},   // "h" only
        {"college_05030999_09h07.arch", false, "", 0},   // year from 1000
        {"college_05032024_09h07.zef", false, "", 0},    // extension
        {"college_05032024_09h07_1.arch", false, "", 0}, // rank 1 has no suffix
        {"college_05032024_09h07_0.arch", false, "", 0},
    };
    for (const Cas& c : cas) {
        QString base;
        QDateTime moment;
        int rang = 0;
        const bool ok = AnalyserNomArchive(QString::fromUtf8(c.nom), base, moment, rang);
        EXPECT_EQ(ok, c.valide) << c.nom;
        if (ok) {
            EXPECT_EQ(base, QString::fromUtf8(c.base)) << c.nom;
            EXPECT_EQ(rang, c.rang) << c.nom;
        }
    }
}

TEST_F(SauvegardeAutomatique, TwoArchivesOfOneMinuteAreBothKept) {
    const QString archives = env->RepertoireArchivageParDefaut();
    ParametrerArchivage({});
    EXPECT_EQ(app->ArchivageBase().Archiver(false, false), nullptr);
    EXPECT_EQ(app->ArchivageBase().Archiver(false, false), nullptr);
    EXPECT_TRUE(QFileInfo::exists(archives + QStringLiteral("/college_11032024_10h20.arch")));
    EXPECT_TRUE(QFileInfo::exists(archives + QStringLiteral("/college_11032024_10h20_2.arch")));
    EXPECT_EQ(app->ArchivageBase().Fichier(), archives + QStringLiteral("/college_11032024_10h20_2.arch"));
    EXPECT_FALSE(Base().EstModifiee());
}

TEST_F(SauvegardeAutomatique, PurgeKeepsTheNewestOfThisBaseOnly) {
    const QString d = dossier.filePath(QStringLiteral("purge"));
    ASSERT_TRUE(QDir().mkpath(d));
    const QStringList noms = {
        "college_01032024_10h00.arch", "college_02032024_10h00.arch", "college_02032024_10h00_2.arch",
        "college_03032024_08h00.arch", "autre_01012020_10h00.arch",   "College_01012020_10h00.arch",
        "c*_01012020_10h00.arch",      "college_notes.txt",           "college_01012020_10h00.tmp"};
    for (const QString& n : noms)
        Ecrire(d + u'/' + n);
    EXPECT_TRUE(TArchivageBase::Purger(d, QStringLiteral("college"), 2).isEmpty());
    QStringList restants = QDir(d).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(restants, QStringList({"College_01012020_10h00.arch", "autre_01012020_10h00.arch",
                                     "c*_01012020_10h00.arch", "college_01012020_10h00.tmp",
                                     "college_02032024_10h00_2.arch", "college_03032024_08h00.arch",
                                     "college_notes.txt"}));
    // A base name with wildcard characters matches only itself.
    EXPECT_TRUE(TArchivageBase::Purger(d, QStringLiteral("c*"), 0).isEmpty());
    EXPECT_EQ(QDir(d).entryList(QDir::Files).size(), restants.size() - 1);
    EXPECT_TRUE(QFileInfo::exists(d + QStringLiteral("/college_03032024_08h00.arch")));
    // An archive that cannot be deleted is named with the system's cause: a folder this user may not
    // write (as the system's administrator, in a child under another user).
    ASSERT_EQ(::chmod(QFile::encodeName(dossier.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(d).constData(), 0555), 0);
    const QString attendu =
        QStringLiteral("college_02032024_10h00_2.arch : ") + QString::fromLocal8Bit(std::strerror(EACCES));
    const auto purger = [&] {
        return TArchivageBase::Purger(d, QStringLiteral("college"), 1) == QStringList{attendu};
    };
    if (::geteuid() != 0) {
        EXPECT_TRUE(purger());
    } else {
        const pid_t enfant = ::fork();
        ASSERT_GE(enfant, 0);
        if (enfant == 0) {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
            ::_exit(purger() ? 0 : 1);
        }
        int etat = 0;
        ASSERT_EQ(::waitpid(enfant, &etat, 0), enfant);
        ASSERT_TRUE(WIFEXITED(etat));
        EXPECT_EQ(WEXITSTATUS(etat), 0);
    }
    ASSERT_EQ(::chmod(QFile::encodeName(d).constData(), 0755), 0);
}

TEST_F(SauvegardeAutomatique, FailedArchiveCopyPurgesNothing) {
    const QString d = env->RepertoireArchivageParDefaut();
    ASSERT_TRUE(QDir().mkpath(d));
    Ecrire(d + QStringLiteral("/college_01032024_10h00.arch"));
    ParametrerArchivage({}, ArchivageQuotidien, 1);
    env->Copie = [](const QString&) { return Echec(QStringLiteral("Disque plein")); };
    const IResultat r = app->ArchivageBase().Archiver(false, false);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->GetMessage().contains(QStringLiteral("Disque plein")));
    EXPECT_TRUE(QFileInfo::exists(d + QStringLiteral("/college_01032024_10h00.arch")));
    // Through the task: journalled, the task goes on.
    EXPECT_EQ(app->ArchivageBase().Sauvegarder(), nullptr);
    EXPECT_TRUE(Journal().contains(QStringLiteral("Disque plein")));
    env->Copie = {};
    EXPECT_EQ(app->ArchivageBase().Archiver(false, false), nullptr);
    EXPECT_EQ(QDir(d).entryList(QDir::Files), QStringList({"college_11032024_10h20.arch"}));
}

TEST_F(SauvegardeAutomatique, FoldersFromTheBaseNeedThisUsersChoice) {
    const QString etranger = dossier.filePath(QStringLiteral("etranger"));
    ASSERT_TRUE(QDir().mkpath(etranger));
    Ecrire(etranger + QStringLiteral("/college_01012020_10h00.arch"));
    ParametrerArchivage(etranger, ArchivageQuotidien, 1);
    // Not chosen here: the default folder, nothing written nor purged there.
    EXPECT_EQ(app->TacheArchivage().Repertoire(), env->RepertoireArchivageParDefaut());
    EXPECT_EQ(env->DossiersDemandes, QStringList({etranger}));
    EXPECT_EQ(app->ArchivageBase().Archiver(false, false), nullptr);
    EXPECT_EQ(QDir(etranger).entryList(QDir::Files), QStringList({"college_01012020_10h00.arch"}));
    EXPECT_TRUE(QFileInfo::exists(env->RepertoireArchivageParDefaut() + "/college_11032024_10h20.arch"));

    // Accepted once: remembered in the user's settings.
    env->ReponseDossier = true;
    EXPECT_EQ(app->TacheArchivage().Repertoire(), etranger);
    env->ReponseDossier = false;
    TEnvironnementSauvegarde autreSession(
        std::make_shared<QSettings>(dossier.filePath("reglages.ini"), QSettings::IniFormat));
    EXPECT_TRUE(autreSession.DossiersAcceptes().EstAccepte(etranger));
    EXPECT_EQ(app->ArchivageBase().Archiver(false, false), nullptr);
    EXPECT_EQ(QDir(etranger).entryList(QDir::Files), QStringList({"college_11032024_10h20.arch"}));

    for (const char* windows : {"C:\\Archives", "\\\\serveur\\partage", "d:/zef", "relatif/dossier"}) {
        EXPECT_FALSE(DossierUtilisable(QString::fromLatin1(windows))) << windows;
        EXPECT_EQ(env->DossierAutorise(QString::fromLatin1(windows), QStringLiteral("/defaut")),
                  QStringLiteral("/defaut"));
    }
}

TEST_F(SauvegardeAutomatique, MissingChosenFolderIsCreatedOnlyAfterAYes) {
    const QString choisi = dossier.filePath(QStringLiteral("nouveau/archives"));
    env->DossiersAcceptes().Accepter(choisi);
    ParametrerArchivage(choisi);
    EXPECT_EQ(app->ArchivageBase().Archiver(true, true), nullptr);
    EXPECT_EQ(env->Questions.size(), 1);
    EXPECT_TRUE(env->Questions[0].contains(choisi));
    EXPECT_FALSE(QFileInfo::exists(choisi));
    env->ReponseOuiNon = true;
    EXPECT_EQ(app->ArchivageBase().Archiver(true, true), nullptr);
    EXPECT_EQ(QDir(choisi).entryList(QDir::Files).size(), 1);
    // The daily run does not ask.
    ASSERT_TRUE(QDir(choisi).removeRecursively());
    EXPECT_EQ(app->ArchivageBase().Archiver(false, false), nullptr);
    EXPECT_EQ(env->Questions.size(), 2);
    EXPECT_TRUE(QFileInfo::exists(choisi));
}

TEST_F(SauvegardeAutomatique, ArchiveAtOpeningFollowsTheOptions) {
    ParametrerArchivage({}, ArchivageOuvertureSansArchiveDuJour);
    EXPECT_FALSE(app->TacheArchivage().Actif()) << "no daily archive";
    app->ArchivageBase().ArchiverALOuverture();
    app->ArchivageBase().ArchiverALOuverture();
    EXPECT_EQ(env->Copies.size(), 1) << "one archive of today is enough";
    horloge->Avancer(24 * Heure);
    app->ArchivageBase().ArchiverALOuverture();
    EXPECT_EQ(env->Copies.size(), 2);

    ParametrerArchivage({}, ArchivageAChaqueOuverture);
    app->ArchivageBase().ArchiverALOuverture();
    EXPECT_EQ(env->Copies.size(), 3);
    app->Suspendre(true);
    app->ArchivageBase().ArchiverALOuverture();
    EXPECT_EQ(env->Copies.size(), 3);
}

TEST_F(SauvegardeAutomatique, DailyArchiveRunsAtItsHour) {
    TypeArchivageAutomatique a = ArchivageAutomatiqueParDefaut();
    a.Active = true;
    a.Heure = 1500; // out of range: the whole record takes the defaults
    a.NombreArchives = 3;
    app->TacheArchivage().SetParametres(a, false);
    EXPECT_EQ(app->TacheArchivage().Parametres(), ArchivageAutomatiqueParDefaut());
    EXPECT_FALSE(app->TacheArchivage().Actif());

    ParametrerArchivage({});
    EXPECT_NEAR(app->TacheArchivage().DateDebut(), Moment(13, 0), 1e-9);
    horloge->Avancer(3 * Heure);
    EXPECT_EQ(env->Copies.size(), 1);
    horloge->Avancer(24 * Heure);
    EXPECT_EQ(env->Copies.size(), 2);
    EXPECT_TRUE(app->TacheArchivage().Actif());
    EXPECT_FALSE(Base().EstModifiee());
    // At 09:00 the hour of today is still ahead.
    horloge->Fixer(Moment(9, 0, 20));
    app->TacheArchivage().Programmer(false);
    EXPECT_NEAR(app->TacheArchivage().DateDebut(), Moment(13, 0, 20), 1e-9);
}

} // namespace cas_SauvegardeAutomatiqueTest
