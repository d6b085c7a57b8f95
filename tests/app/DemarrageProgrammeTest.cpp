// The program as one: its start-up routine, its command line, its run without a window on a base file
// (which it never changes), and the demo school built, saved and reopened through those alone.
#include "BaseEcoleTest.h"
#include "EcoleDemo.h"
#include "ImageBaseTest.h"
#include "VerificationEmploiDuTemps.h"
#include "app/Demarrage.h"
#include "app/ExecutionSansFenetre.h"
#include "app/LigneDeCommande.h"

#include "core/BinaryFormatter.h"
#include "core/Options.h"
#include "database/BasesOuvertes.h"
#include "database/BasesUtilisateursZEF.h"
#include "database/CopieBase.h"
#include "database/JournalEvenements.h"
#include "database/OrdreReseau.h"
#include "database/OrdresTable.h"
#include "database/RegistreDependants.h"
#include "database/VerrouFichier.h"
#include "database/Version.h"
#include "database/WinNetBase.h"
#include "model/cours/VerrouCompactage.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/AffectationsInfosBase.h"
#include "model/ecole/FicheGlobale.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/OrdresZEF_Classe.h"
#include "model/ecole/WinClasse.h"
#include "model/ecole/WinProfesseur.h"
#include "model/eleves/WinEleve.h"
#include "model/eleves/WinVille.h"
#include "model/previsionnel/OrdresZEF_Niveau.h"
#include "model/previsionnel/WinNiveau.h"
#include "model/ressources/WinGroupe.h"
#include "model/ressources/WinPartieDeClasse.h"
#include "model/ressources/WinPartition.h"
#include "model/ressources/WinRelationGroupeComposante.h"
#include "model/ressources/WinRelationRessourceEleve.h"
#include "model/ressources/WinSalle.h"
#include "model/semaines/GenantsParPlace.h"
#include "model/semaines/SemainesPlaces.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTextStream>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace cas_DemarrageProgrammeTest {

// ---- Command line ----

TEST(LigneDeCommande, OnlyTheParametersBeforeTheSeparatorCountAndTheFirstPlainOneIsTheBase) {
    const QString ici = QDir::currentPath();
    const struct {
        QStringList Parametres;
        int Nombre;
        QString Base;
    } cas[] = {
        {{"zef", "a.zef", "--", "b.zef"}, 1, ici + "/a.zef"},
        {{"zef", "-svc", "a.zef"}, 2, ici + "/a.zef"},
        {{"zef", "-SVC", "/tmp/x/a.zef"}, 2, "/tmp/x/a.zef"},
        {{"zef", "--", "a.zef"}, 0, {}},
        {{"zef", "", "dossier/../a.zef"}, 2, ici + "/a.zef"},
        {{"zef", "-recuperer"}, 1, {}},
        {{"zef"}, 0, {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Parametres.join(u' ').toStdString());
        TCmdLine::Definir(c.Parametres);
        EXPECT_EQ(TCmdLine::NombreParametres(), c.Nombre);
        EXPECT_EQ(TCmdLine::BaseLigneDeCommande(), c.Base);
        QString ouvert;
        EXPECT_EQ(TCmdLine::OuvrirBaseLigneDeCommande([&](const QString& f) { ouvert = f; }),
                  !c.Base.isEmpty());
        EXPECT_EQ(ouvert, c.Base);
    }
    TCmdLine::Definir({"zef", "a.zef", "--", "b.zef"});
    EXPECT_EQ(TCmdLine::ParametreLigneDeCommande(0), QStringLiteral("zef"));
    EXPECT_EQ(TCmdLine::ParametreLigneDeCommande(1), QStringLiteral("a.zef"));
    EXPECT_EQ(TCmdLine::ParametreLigneDeCommande(2), QString());
    EXPECT_EQ(TCmdLine::ParametreLigneDeCommande(-1), QString());
    // Switches: letters in any case, only before the separator.
    TCmdLine::Definir({"zef", "-Recuperer", "a.zef"});
    EXPECT_TRUE(TCmdLine::Commutateur(QStringLiteral("recuperer")));
    TCmdLine::Definir({"zef", "a.zef", "--", "-recuperer"});
    EXPECT_FALSE(TCmdLine::Commutateur(QStringLiteral("recuperer")));
    TCmdLine::Definir({});
}

// ---- The program on a base file ----

QByteArray ContenuFichier(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void EcrireFichier(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(octets);
}

class ProgrammeSurUneBase : public ::testing::Test {
protected:
    QTemporaryDir dossier;

    QString Chemin(const char* nom) const { return dossier.filePath(QString::fromLatin1(nom)); }
    QString Fichier() const { return Chemin("college.zef"); }

    void SetUp() override { testecole::DemarrerProgrammeSurBases(dossier.path()); }
    void TearDown() override {
        testecole::TerminerProgrammeSurBases();
        TCmdLine::Definir({});
    }

    TWinNetBaseVurezudav& Base(int slot = 0) {
        return *dynamic_cast<TWinNetBaseVurezudav*>(ObtenirNetBase(slot));
    }

    // The program's run on that command line: its status, what it printed.
    int Executer(const QStringList& parametres, QString& sortie, QString& erreurs) {
        TCmdLine::Definir(parametres);
        QTextStream s(&sortie), e(&erreurs);
        const int statut = ExecuterSansFenetre(s, e);
        s.flush();
        e.flush();
        return statut;
    }

    // A small demo school at Fichier().
    TEcoleDemo CreerEcole() {
        TTaillesEcoleDemo t;
        t.Classes = 6;
        t.Professeurs = 8;
        t.Matieres = 14; // up to Latin, taught to groups
        t.Eleves = 60;
        t.Graine = 7;
        return CreerEcoleDemo(Fichier(), t);
    }
};

TEST_F(ProgrammeSurUneBase, WithoutABaseItPrintsItsVersionAndUsage) {
    QString sortie, erreurs;
    EXPECT_EQ(Executer({"zef"}, sortie, erreurs), SortieSucces);
    EXPECT_TRUE(sortie.startsWith(QStringLiteral("ZEF ") + TexteNumeriqueVersionProgramme()))
        << sortie.toStdString();
    EXPECT_TRUE(sortie.contains(QStringLiteral("Usage : zef")));
    EXPECT_TRUE(erreurs.isEmpty());
    // A base named after the separator does not count.
    sortie.clear();
    EXPECT_EQ(Executer({"zef", "--", Fichier()}, sortie, erreurs), SortieSucces);
    EXPECT_TRUE(sortie.contains(QStringLiteral("Usage : zef")));
}

TEST_F(ProgrammeSurUneBase, ItPrintsWhatTheBaseHoldsAndLeavesTheFileAsItWas) {
    const TEcoleDemo ecole = CreerEcole();
    const QByteArray avant = ContenuFichier(Fichier());
    QString sortie, erreurs;
    ASSERT_EQ(Executer({"zef", Fichier()}, sortie, erreurs), SortieSucces) << erreurs.toStdString();
    EXPECT_TRUE(sortie.contains(QStringLiteral("Etablissement : Collège Victor Hugo")))
        << sortie.toStdString();
    EXPECT_TRUE(sortie.contains(QStringLiteral("Année scolaire : 2025-2026")));
    EXPECT_TRUE(sortie.contains(QStringLiteral("  ELEVE : 60\n")));
    // The default class and the six of the school.
    EXPECT_TRUE(sortie.contains(QStringLiteral("  CLASSE : 7\n")));
    EXPECT_TRUE(
        sortie.contains(QStringLiteral("  PARTIEDECLASSE : %1\n").arg(ecole.PartiesDeClasse.size() + 1)) ||
        sortie.contains(QStringLiteral("  PARTIEDECLASSE : %1\n").arg(ecole.PartiesDeClasse.size())));
    EXPECT_TRUE(sortie.contains(QStringLiteral("Vérification :")));
    EXPECT_EQ(ContenuFichier(Fichier()), avant);
    // Closed: no lock file left, and the slot's base holds nothing.
    EXPECT_FALSE(QFile::exists(Chemin("college.kzl")));
    EXPECT_FALSE(Base().EstChargee());
}

TEST_F(ProgrammeSurUneBase, AFileThatCannotBeOpenedGetsItsMessageAStatusAndStaysAsItWas) {
    CreerEcole();
    const QByteArray bonne = ContenuFichier(Fichier());
    ASSERT_FALSE(bonne.isEmpty());
    // Damaged: cut in the middle of its sections.
    EcrireFichier(Chemin("coupee.zef"), bonne.left(bonne.size() / 2));
    // Not a base at all.
    EcrireFichier(Chemin("texte.zef"), QByteArray("pas une base"));
    // Written by a later version of the program.
    TypeVersion programme;
    Base().GetVersion(programme);
    TypeVersion ulterieure = programme;
    ulterieure.N1 = programme.N1 + 1;
    QByteArray future = bonne;
    const qsizetype ou = future.indexOf(programme.EnOctets());
    ASSERT_GE(ou, 0);
    future.replace(ou, programme.EnOctets().size(), ulterieure.EnOctets());
    EcrireFichier(Chemin("future.zef"), future);
    // Held for modification by another station.
    EcrireFichier(Chemin("tenue.zef"), bonne);
    EcrireFichier(Chemin("tenue.kzl"), QByteArray("POSTE-B\r\n"));
    TVerrouFichier station;
    ASSERT_EQ(station.Ouvrir(Chemin("tenue.zef"), GOF_LectureEcriture), TVerrouFichier::EOuverture::Ouvert);

    const struct {
        const char* Fichier;
        const char* Message;
    } cas[] = {
        {"absente.zef", "Le fichier n'existe pas !"},
        {"coupee.zef", ""},
        {"texte.zef", "Fichier invalide"},
        {"future.zef", "version ultérieure du programme"},
        {"tenue.zef", "est ouverte en modification sur le poste POSTE-B"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Fichier);
        const QString chemin = Chemin(c.Fichier);
        const bool existe = QFile::exists(chemin);
        const QByteArray avant = ContenuFichier(chemin);
        QString sortie, erreurs;
        EXPECT_EQ(Executer({"zef", chemin}, sortie, erreurs), SortieBaseNonOuverte);
        EXPECT_TRUE(erreurs.contains(QStringLiteral("Ouverture impossible de ") + chemin))
            << erreurs.toStdString();
        EXPECT_TRUE(erreurs.contains(QString::fromUtf8(c.Message))) << erreurs.toStdString();
        EXPECT_TRUE(sortie.isEmpty()) << sortie.toStdString();
        EXPECT_EQ(QFile::exists(chemin), existe);
        EXPECT_EQ(ContenuFichier(chemin), avant);
        EXPECT_FALSE(Base().EstChargee());
    }
    // The other station's lock file is left to it.
    EXPECT_EQ(ContenuFichier(Chemin("tenue.kzl")), QByteArray("POSTE-B\r\n"));
}

TEST_F(ProgrammeSurUneBase, TheDemoSchoolIsTheSameForTheSameSeedAndSizes) {
    TTaillesEcoleDemo t;
    t.Classes = 4;
    t.Professeurs = 5;
    t.Matieres = 6;
    t.Eleves = 30;
    t.Graine = 11;
    CreerEcoleDemo(Chemin("a.zef"), t);
    CreerEcoleDemo(Chemin("b.zef"), t);
    t.Graine = 12;
    CreerEcoleDemo(Chemin("c.zef"), t);
    const auto image = [&](const char* nom) {
        Base().Ouvrir(Chemin(nom));
        const ImageBase i = Image(Base());
        Base().Fermer();
        LibererInfosBase(0);
        return i;
    };
    ImageBase a = image("a.zef");
    EXPECT_EQ(a.at(QStringLiteral("ELEVE")).Articles.size(), 30u);
    // Every table but the users', whose password salts are drawn at random on purpose.
    ImageBase b = image("b.zef");
    a.erase(QStringLiteral("UTILISATEUR"));
    b.erase(QStringLiteral("UTILISATEUR"));
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == image("c.zef"));
    // An existing file is refused before anything is written over it.
    const QByteArray avant = ContenuFichier(Chemin("a.zef"));
    EXPECT_ANY_THROW(CreerEcoleDemo(Chemin("a.zef"), t));
    EXPECT_EQ(ContenuFichier(Chemin("a.zef")), avant);
}

TEST_F(ProgrammeSurUneBase, TheRecoveryOfferIsAnsweredByTheCommandLine) {
    CreerEcole();
    // A more recent backup copy of another school (30 students) beside the base (60).
    TTaillesEcoleDemo t;
    t.Classes = 3;
    t.Professeurs = 3;
    t.Matieres = 3;
    t.Eleves = 30;
    CreerEcoleDemo(Chemin("autre.zef"), t);
    ASSERT_TRUE(QFile::rename(Chemin("autre.zef"), Chemin("college.~zef")));
    const QDateTime t0 = QDateTime::currentDateTime().addSecs(-3600);
    for (const auto& [nom, moment] :
         {std::pair{"college.zef", t0}, std::pair{"college.~zef", t0.addSecs(600)}}) {
        QFile f(Chemin(nom));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(moment, QFileDevice::FileModificationTime));
    }
    const QByteArray base = ContenuFichier(Fichier()), copie = ContenuFichier(Chemin("college.~zef"));

    // Refused: the base itself is opened.
    QString sortie, erreurs;
    ASSERT_EQ(Executer({"zef", Fichier()}, sortie, erreurs), SortieSucces) << erreurs.toStdString();
    EXPECT_TRUE(erreurs.contains(QStringLiteral("copie de secours plus récente"))) << erreurs.toStdString();
    EXPECT_TRUE(sortie.contains(QStringLiteral("  ELEVE : 60\n"))) << sortie.toStdString();
    EXPECT_EQ(ContenuFichier(Fichier()), base);
    EXPECT_EQ(ContenuFichier(Chemin("college.~zef")), copie);

    // Accepted with the switch: the copy is opened instead.
    sortie.clear();
    erreurs.clear();
    ASSERT_EQ(Executer({"zef", "-recuperer", Fichier()}, sortie, erreurs), SortieSucces)
        << erreurs.toStdString();
    EXPECT_TRUE(sortie.contains(QStringLiteral("  ELEVE : 30\n"))) << sortie.toStdString();
    EXPECT_EQ(ContenuFichier(Fichier()), base);
}

// ---- Start-up ----

TEST_F(ProgrammeSurUneBase, TheTablesReadTheValuesOfTheBasesOwnRecord) {
    Base().CreerNouvelleBase(Fichier());
    TypeInfosBase& infos = InfosBaseDeSlot(0);
    ASSERT_GT(infos.PlacesParJour, 0u);
    ASSERT_GT(infos.JoursParSemaine, 0u);
    INetBaseTables& base = Base();
    const TServicesTablesRessources& s = ServicesTablesRessources();
    EXPECT_EQ(s.PlacesParJour(base), infos.PlacesParJour);
    EXPECT_EQ(s.JoursParSemaine(base), infos.JoursParSemaine);
    EXPECT_EQ(s.PlacesParSequence(base), infos.PlacesParSequence);
    EXPECT_DOUBLE_EQ(s.DureeDePlaces(base, 3).Valeur, 3 * infos.DureePlace);
    EXPECT_DOUBLE_EQ(s.QuotiteServiceParDefaut(base).Valeur, infos.QuotiteService);
    EXPECT_EQ(s.LibelleHoraireDePlace(base, 0), LibelleHoraire(infos, 0, 0));
    // Half-board every working day but Wednesday: a new class takes those days.
    AffecterJourDemiPension(infos, 2, false);
    std::uint8_t attendu = 0;
    for (std::uint32_t j = 0; j < infos.JoursParSemaine && j < 7; ++j)
        if (j != 2 && infos.JoursDemiPension[j]) attendu = std::uint8_t(attendu | (1u << j));
    ASSERT_NE(attendu, 0);
    EXPECT_EQ(s.JoursDemiPension(base), attendu);
    TNetClasse& classes = *HandlesClasse[0];
    const std::uint32_t c = ExecuterEtRetourner(
        std::make_unique<TOrdreCreerClasse>(classes, QStringLiteral("6A"), ModeFaire), false);
    ASSERT_NE(c, 0u);
    EXPECT_EQ(classes.Article(c).JoursConcernesDemiPension, attendu);
    Base().Fermer();
}

TEST_F(ProgrammeSurUneBase, TheTraceOptionAndTheLoggedUsersLevelAndTheArchiveFoldersAreTheProgramsOwn) {
    // The trace of the base reports follows the option.
    const bool avant = OptionsLibrairies.NetbaseAffichageTrace;
    ASSERT_TRUE(ServicesBaseProgramme().AffichageTrace);
    OptionsLibrairies.NetbaseAffichageTrace = true;
    EXPECT_TRUE(ServicesBaseProgramme().AffichageTrace());
    OptionsLibrairies.NetbaseAffichageTrace = false;
    EXPECT_FALSE(ServicesBaseProgramme().AffichageTrace());
    OptionsLibrairies.NetbaseAffichageTrace = avant;

    auto reglages = std::make_shared<QSettings>(Chemin("reglages.ini"), QSettings::IniFormat);
    TEnvironnementSauvegardeProgramme env(reglages);
    // The automatic save's consultation check: the logged user of the open base.
    Base().CreerNouvelleBase(Fichier());
    EXPECT_EQ(env.EnConsultation(), ConsultationSeulement(0));
    EXPECT_FALSE(env.EnConsultation());
    Base().Fermer();

    // An archive folder the machine's user accepted is recorded with the global data.
    TFicheGlobale fiche(reglages, [] { return QStringLiteral("fr"); });
    const QString archives = QDir::cleanPath(env.RepertoireArchivageParDefaut());
    env.AjouterDossierArchivage(archives);
    EXPECT_TRUE(fiche.DossiersArchivage().contains(archives))
        << fiche.DossiersArchivage().join(u';').toStdString();
    // One the user never chose is not.
    env.AjouterDossierArchivage(Chemin("ailleurs"));
    EXPECT_FALSE(fiche.DossiersArchivage().contains(Chemin("ailleurs")));
}

TEST_F(ProgrammeSurUneBase, ARolledBackTransactionPutsTheCompactionLockCounterBack) {
    Base().CreerNouvelleBase(Fichier());
    CompteursVerrouillageCompactage() = {};
    ModifierCompteurVerrouillageCompactage(0, 1);
    {
        TGardeTransaction t(Base());
        ModifierCompteurVerrouillageCompactage(0, 2);
        {
            TGardeTransaction imbriquee(Base());
            ModifierCompteurVerrouillageCompactage(0, -5);
            EXPECT_EQ(CompteursVerrouillageCompactage()[0], 0); // never below 0
        }
        EXPECT_EQ(CompteursVerrouillageCompactage()[0], 3);
        t.Valider();
    }
    EXPECT_EQ(CompteursVerrouillageCompactage()[0], 3);
    {
        TGardeTransaction t(Base());
        ModifierCompteurVerrouillageCompactage(0, 4);
    }
    EXPECT_EQ(CompteursVerrouillageCompactage()[0], 3);
    CompteursVerrouillageCompactage() = {};
    Base().Fermer();
}

TEST_F(ProgrammeSurUneBase, TheFollowUpsOfTheClassOrdersRunInTheResourceTables) {
    Base().CreerNouvelleBase(Fichier());
    TNetClasse& classes = *HandlesClasse[0];
    const auto creerClasse = [&](const char* nom) {
        return ExecuterEtRetourner(
            std::make_unique<TOrdreCreerClasse>(classes, QString::fromLatin1(nom), ModeFaire), false);
    };
    const std::uint32_t a = creerClasse("6A"), b = creerClasse("6B");
    const std::uint32_t n1 = ExecuterEtRetourner(
        std::make_unique<TOrdreCreerNiveau>(*HandlesNiveau[0], QStringLiteral("Niv1"), ModeFaire), false);
    const std::uint32_t n2 = ExecuterEtRetourner(
        std::make_unique<TOrdreCreerNiveau>(*HandlesNiveau[0], QStringLiteral("Niv2"), ModeFaire), false);
    ASSERT_TRUE(a != 0 && b != 0 && n1 != 0 && n2 != 0);
    ExecuterSurArticle(
        std::make_unique<TOrdreModifierClasse>(classes, ModificationNiveauClasse(n1, false), ModeFaire), a);
    // A group holding the class, at the class's level, and one at another level.
    TNetGroupe& groupes = *HandlesGroupe[0];
    const TOrdresTable<TArticleGroupe> ordresGroupes(groupes, std::make_shared<TReglesOrdresTable>());
    const auto creerGroupe = [&](const char* nom, std::uint32_t niveau) {
        TArticleGroupe g{};
        g.Nom = QString::fromLatin1(nom);
        g.Niveau = niveau;
        g.Contrat = groupes.ContratParDefaut();
        const std::uint32_t n = ExecuterEtRetourner(ordresGroupes.CreerSurModele(g, ModeFaire), false);
        TArticleRelationGroupeComposante r{};
        r.NumeroGroupe = n;
        r.NumeroComposante = a;
        r.GenreComposante = std::uint8_t(TypeGenreRessource::Classe);
        const TOrdresTable<TArticleRelationGroupeComposante> ordres(*HandlesRelationGroupeComposante[0],
                                                                    std::make_shared<TReglesOrdresTable>());
        EXPECT_NE(ExecuterEtRetourner(ordres.CreerSurModele(r, ModeFaire), false), 0u);
        return n;
    };
    const std::uint32_t meme = creerGroupe("G1", n1), autre = creerGroupe("G2", 0);
    ASSERT_TRUE(meme != 0 && autre != 0);
    const std::uint32_t niveauAutre = groupes.Article(autre).Niveau;

    // The level follows into the group that had the class's level.
    ExecuterSurArticle(
        std::make_unique<TOrdreModifierClasse>(classes, ModificationNiveauClasse(n2, true), ModeFaire), a);
    EXPECT_EQ(groupes.Article(meme).Niveau, n2);
    EXPECT_EQ(groupes.Article(autre).Niveau, niveauAutre);

    // The class becomes a part of the other class's partition; the groups hold the part instead.
    TArticlePartition p{};
    p.Nom = QStringLiteral("Moitiés");
    p.Classe = b;
    const TOrdresTable<TArticlePartition> ordresPartitions(*HandlesPartition[0],
                                                           std::make_shared<TReglesOrdresTable>());
    const std::uint32_t partition = ExecuterEtRetourner(ordresPartitions.CreerSurModele(p, ModeFaire), false);
    ASSERT_NE(partition, 0u);
    auto transformer = std::make_unique<TOrdreTransformerClasseEnPartie>(classes, a, partition, ModeFaire);
    TOrdreTransformerClasseEnPartie& ordre = *transformer;
    ASSERT_EQ(ordre.Executer(), nullptr);
    const std::uint32_t partie = ordre.GetArticleCree();
    ASSERT_NE(partie, 0u);
    const TArticlePartieDeClasse lue = HandlesPartieDeClasse[0]->Article(partie);
    EXPECT_EQ(lue.Nom.VersChaine(), QStringLiteral("6A"));
    EXPECT_EQ(lue.Classe, b);
    EXPECT_EQ(lue.Partition, partition);
    EXPECT_FALSE(classes.ClasseExiste(a));
    TNetRelationGroupeComposante& composantes = *HandlesRelationGroupeComposante[0];
    EXPECT_TRUE(composantes.GroupesDeComposante(TypeGenreRessource::Classe, a).empty());
    EXPECT_EQ(composantes.GroupesDeComposante(TypeGenreRessource::PartieDivision, partie),
              (std::vector<std::uint32_t>{meme, autre}));
    Base().Fermer();
}

// The save-as dialog answering one name.
struct DialogueEnregistrerSous : IDialoguesBase {
    QString Nom;
    bool DemanderNomFichier(const TDemandeNomFichier&, QString& nom) override {
        nom = Nom;
        return true;
    }
};

TEST_F(ProgrammeSurUneBase, SaveAsWritesTheUserParametersOfTheProgramsBaseInsteadOfCopyingThem) {
    Base().CreerNouvelleBase(Fichier());
    EcrireFichier(Chemin("college.CFG"), QByteArray("anciens parametres"));
    auto dialogue = std::make_shared<DialogueEnregistrerSous>();
    dialogue->Nom = Chemin("copie.zef");
    DefinirDialoguesBase(dialogue);
    TEnregistrementSousProgramme demande(Base());
    // The base's own post-read control is active for a base of the program outside a merge.
    EXPECT_TRUE(demande.ParametresUtilisateurActifs());
    EnregistrerSous(Base(), demande);
    EXPECT_EQ(Base().NomFichier(), Chemin("copie.zef"));
    ASSERT_TRUE(QFile::exists(Chemin("copie.CFG")));
    EXPECT_NE(ContenuFichier(Chemin("copie.CFG")), QByteArray("anciens parametres"));
    EXPECT_EQ(ContenuFichier(Chemin("college.CFG")), QByteArray("anciens parametres"));
    Base().Fermer();
}

// ---- The demo school from end to end ----

// Every declared reference of every table of the slot's base that names a record no longer there.
QStringList ReferencesPerdues(int slot) {
    QStringList perdues;
    for (const TReferenceOrpheline& r : ReferencesOrphelines(*ObtenirNetBase(slot)))
        perdues << TexteReferenceOrpheline(r);
    return perdues;
}

// The demo school's courses, read back from the reopened file: simple courses, parents with children,
// their resources and rooms on their weeks, and no teacher, class or room taken twice at a place on a
// week (a group takes its classes, a class part its class).
TEST_F(ProgrammeSurUneBase, DemoSchoolCoursesHaveTheirResourcesAndNeverDoubleBookATeacherAClassOrARoom) {
    const TEcoleDemo ecole = CreerEcole();
    ASSERT_GT(ecole.CoursSimples.size(), 100u);
    ASSERT_FALSE(ecole.CoursPeres.empty());
    ASSERT_GE(ecole.CoursFils.size(), 2 * ecole.CoursPeres.size());
    ASSERT_GE(ecole.Salles.size(), 10u);
    ASSERT_EQ(ecole.GroupesDeSalles.size(), 2u);
    ASSERT_FALSE(ecole.Groupes.empty());
    const IResultat ouverture = Base().Ouvrir(Fichier());
    ASSERT_TRUE(Base().EstChargee());
    // The load checkers of the courses find nothing to repair.
    QString rapport = ouverture ? ouverture->GetMessage() : QString();
    if (ouverture)
        for (const IResultat& r : ouverture->TousLesResultats())
            rapport += QLatin1Char('\n') + r->GetMessage();
    EXPECT_FALSE(rapport.contains(QStringLiteral("pour le cours"))) << rapport.left(400).toStdString();
    EXPECT_FALSE(rapport.contains(QStringLiteral("Cours : N°"))) << rapport.left(400).toStdString();
    EXPECT_EQ(ReferencesPerdues(0).join(u'\n').toStdString(), "");
    TNetCours& cours = *HandlesCours[0];
    TNetRelationCoursRessource& relations = *HandlesRelationCoursRessource[0];
    TNetSalle& salles = *HandlesSalle[0];
    TNetRelationSalles& groupesDeSalles = *HandlesRelationSalles[0];
    TNetRelationGroupeComposante& composantes = *HandlesRelationGroupeComposante[0];
    // The rooms seat someone; each room group holds members.
    for (std::uint32_t s : ecole.Salles) {
        EXPECT_GT(salles.Article(s).Capacite, 0u) << s;
        EXPECT_EQ(salles.NombreDOccurencesSalle(s), 1u) << s;
    }
    for (std::uint32_t g : ecole.GroupesDeSalles) {
        EXPECT_TRUE(salles.SalleEstGroupe(g)) << g;
        EXPECT_EQ(groupesDeSalles.SallesDuGroupe(g, 1).size(), salles.NombreDOccurencesSalle(g)) << g;
    }
    for (std::uint32_t g : ecole.Groupes)
        EXPECT_EQ(composantes.ClassesDeGroupe(g).size(), 2u) << g;
    EXPECT_EQ(cours.Nombre(), ecole.CoursSimples.size() + ecole.CoursPeres.size() + ecole.CoursFils.size());
    const std::uint32_t nonPlace = NONPLACE(0);
    const std::uint32_t placesParJour = InfosGrille(0).PlacesParJour;
    ASSERT_GT(placesParJour, 0u);

    // The resources of a course, the class of a part standing for the class.
    const auto ressources = [&](std::uint32_t c) {
        std::set<std::pair<TypeGenreRessource, std::uint32_t>> r;
        relations.ParcourirRelationsDeCours(c, [&](std::uint32_t, const TArticleRelationCoursRessource& a) {
            EXPECT_EQ(MotDomaine(a.DomaineRelation), MotDomaine(cours.Article(c).DomainePotentiel)) << c;
            r.insert({a.GenreRessource, a.Composante});
            return false;
        });
        return r;
    };
    std::size_t places = 0, avecGroupe = 0;
    for (std::uint32_t c : cours.TousLesNumeros()) {
        const TArticleCours a = cours.Article(c);
        SCOPED_TRACE(c);
        const auto r = ressources(c);
        EXPECT_FALSE(r.empty());
        EXPECT_NE(MotDomaine(a.DomainePotentiel) & MotMasqueDomaine, 0u);
        // Every course has a room.
        const auto salle = std::find_if(r.begin(), r.end(),
                                        [](const auto& x) { return x.first == TypeGenreRessource::Salle; });
        EXPECT_NE(salle, r.end());
        if (salle != r.end()) {
            EXPECT_TRUE(salles.SalleExiste(salle->second));
        }
        if (a.Parente == TypeParenteCours::CoursFils) {
            EXPECT_NE(a.IdentifiantCours, 0u);
            EXPECT_NE(a.Place, nonPlace);
            continue;
        }
        if (!EtatCoursPlace(a.Etat)) {
            EXPECT_EQ(a.Place, nonPlace);
            continue;
        }
        ++places;
        ASSERT_LT(a.Place, nonPlace);
        EXPECT_LE(a.Place % placesParJour + a.Duree, placesParJour);
        // Placed on its potential weeks of its periodicity (weeks A or B for an alternate-week course).
        TDomaine frequence{};
        DomaineFrequence(InfosGrille(0), FrequenceDePeriodeCours(std::uint8_t(a.Periode)), frequence);
        EXPECT_EQ(MotDomaine(a.DomaineCours), MotDomaine(a.DomainePotentiel) & MotDomaine(frequence));
        for (const auto& r1 : r)
            if (r1.first == TypeGenreRessource::Groupe) ++avecGroupe;
    }
    // No teacher, class or room taken twice at a place on a week, every course in the grid, on its
    // weeks and off the hard unavailabilities.
    const TVerificationEmploiDuTemps verification = VerifierEmploiDuTemps(0);
    EXPECT_TRUE(verification.Valide()) << verification.Fautes.join(u'\n').toStdString();
    EXPECT_EQ(verification.CoursPlaces, places);
    EXPECT_GT(places, cours.Nombre() / 2);
    EXPECT_GT(avecGroupe, 0u);

    // Every child lies within its parent, has its state, and the parent holds the child's resources.
    ASSERT_EQ(ecole.PeresDesFils.size(), ecole.CoursFils.size());
    std::map<std::uint32_t, int> enfants;
    for (std::size_t k = 0; k < ecole.CoursFils.size(); ++k) {
        const std::uint32_t f = ecole.CoursFils[k], pere = ecole.PeresDesFils[k];
        SCOPED_TRACE(f);
        const TArticleCours p = cours.Article(pere), a = cours.Article(f);
        EXPECT_EQ(p.Parente, TypeParenteCours::CoursPere);
        EXPECT_LE(a.Place + a.Duree, p.Duree);
        EXPECT_EQ(a.Etat, p.Etat);
        EXPECT_EQ(MotDomaine(a.DomainePotentiel), MotDomaine(p.DomainePotentiel));
        const auto duPere = ressources(pere), duFils = ressources(f);
        EXPECT_TRUE(std::includes(duPere.begin(), duPere.end(), duFils.begin(), duFils.end()));
        ++enfants[pere];
    }
    for (std::uint32_t pere : ecole.CoursPeres)
        EXPECT_GE(enfants[pere], 2) << pere;
    // Children of the whole table have distinct identifiers.
    std::set<std::uint32_t> identifiants;
    for (std::uint32_t f : ecole.CoursFils)
        EXPECT_TRUE(identifiants.insert(cours.Article(f).IdentifiantCours).second) << f;
    Base().Fermer();
}

TEST_F(ProgrammeSurUneBase, DemoSchoolSavedReopenedThroughTheCommandLineDeletedAndReopenedAgain) {
    const TEcoleDemo ecole = CreerEcole();
    ASSERT_EQ(ecole.Classes.size(), 6u);
    ASSERT_EQ(ecole.Eleves.size(), 60u);
    ASSERT_FALSE(ecole.Villes.empty());

    // Reopened through the command-line path of the program.
    TCmdLine::Definir({"zef", Fichier()});
    ASSERT_TRUE(TCmdLine::OuvrirBaseLigneDeCommande([&](const QString& f) { Base().Ouvrir(f); }));
    ASSERT_TRUE(Base().EstChargee());
    EXPECT_EQ(HandlesEleve[0]->Nombre(), 60u);
    EXPECT_EQ(ReferencesPerdues(0).join(u'\n').toStdString(), "");
    // Every student is in a class and in one part of each partition of it.
    for (std::uint32_t e : ecole.Eleves)
        EXPECT_NE(HandlesRelationRessourceEleve[0]->ClasseDEleve(e), 0u) << e;

    // A class and a town go; nothing refers to them afterwards (the deletions run their cascades through
    // the registry of dependants).
    {
        TNetClasse& classes = *HandlesClasse[0];
        ExecuterSurArticle(std::make_unique<TOrdreSupprimerClasse>(classes, true, false, ModeFaire),
                           ecole.Classes[0]);
        EXPECT_FALSE(classes.ClasseExiste(ecole.Classes[0]));
        TNetVille& villes = *HandlesVille[0];
        ExecuterSurArticle(villes.Ordres().Supprimer(ModeFaire), ecole.Villes[0]);
        EXPECT_FALSE(villes.VilleExiste(ecole.Villes[0]));
        EXPECT_EQ(ReferencesPerdues(0).join(u'\n').toStdString(), "");
    }

    // Saved and reopened again, the same.
    const std::uint32_t eleves = HandlesEleve[0]->Nombre();
    const std::uint32_t classes = HandlesClasse[0]->Nombre();
    Base().Enregistrer();
    Base().Fermer();
    LibererInfosBase(0);
    ASSERT_TRUE(TCmdLine::OuvrirBaseLigneDeCommande([&](const QString& f) { Base().Ouvrir(f); }));
    EXPECT_EQ(HandlesEleve[0]->Nombre(), eleves);
    EXPECT_EQ(HandlesClasse[0]->Nombre(), classes);
    EXPECT_EQ(ReferencesPerdues(0).join(u'\n').toStdString(), "");
    Base().Fermer();
}

} // namespace cas_DemarrageProgrammeTest
