// The program's base: the tables of the list, sections of tables not built kept in list order, open
// modes and the questions of a locked base, the lock file, the working mode's checks.
#include "database/WinNetBase.h"

#include "core/Dictionnaire.h"
#include "core/Textes.h"
#include "database/DescriptionArticle.h"
#include "database/ExceptionsNet.h"
#include "database/ServiceVerifiables.h"
#include "database/VerrouFichier.h"
#include "database/Version.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtEndian>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace cas_WinNetBaseTest {

// ---- Test tables: a name per record, for any table of the list ----

struct TArticleNomme {
    std::uint32_t Ident;
    TypeChaineCourte20 Nom;
};
using TableNommee = TNetTableEntite<TArticleNomme>;

std::shared_ptr<const TDescriptionTable> Description(const QString& nom) {
    static std::map<QString, std::shared_ptr<const TDescriptionTable>> descriptions;
    auto& d = descriptions[nom];
    if (!d) {
        using R = TArticleNomme;
        // The table's own class name differs from the list's on purpose: the list decides.
        TDeclarationTable<R> t(nom, QStringLiteral("TEssai") + nom);
        t.Champ(QStringLiteral("Nom"), &R::Nom);
        t.FormatCourantCompact();
        d = t.Construire();
    }
    return d;
}

void Enregistrer(const QStringList& noms) {
    OublierCreationsTables();
    for (const QString& nom : noms)
        EnregistrerCreationTable(nom, [nom](INetBaseTables& t, const TypeVersion&, int) {
            return std::make_unique<TableNommee>(t, Description(nom));
        });
}

TableNommee& TableDe(TWinCustomNetBase& b, const char* nom) {
    auto* t = dynamic_cast<TableNommee*>(b.TableDeListe(IndiceTableBase(QString::fromLatin1(nom))));
    if (t == nullptr) throw std::runtime_error(std::string("table absente ") + nom);
    return *t;
}

void Remplir(TWinCustomNetBase& b, const char* table, const QStringList& noms) {
    for (const QString& n : noms) {
        TArticleNomme a{};
        a.Nom = n;
        std::uint32_t numero = 0;
        ASSERT_EQ(TableDe(b, table).CreerArticle(a, numero), nullptr);
    }
}

QStringList Contenu(TWinCustomNetBase& b, const char* table) {
    QStringList noms;
    TableNommee& t = TableDe(b, table);
    for (std::uint32_t n : t.TousLesNumeros()) {
        const TArticleNomme a = t.Article(n);
        noms << QStringLiteral("%1:%2").arg(a.Ident).arg(a.Nom.VersChaine());
    }
    return noms;
}

QByteArray Lire(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Ecrire(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(octets);
}

// The DATA sections of a current file: name, class name, payload.
struct Section {
    QString Nom, Classe;
    QByteArray Charge;
};
std::vector<Section> Sections(const QByteArray& o) {
    std::vector<Section> sections;
    qint64 p = 276 + 4;
    const auto u32 = [&]() {
        const std::uint32_t v = qFromLittleEndian<std::uint32_t>(o.constData() + p);
        p += 4;
        return v;
    };
    const auto chaine = [&]() {
        const std::uint32_t n = u32();
        const QByteArray s = o.mid(p, n);
        p += n;
        return s;
    };
    if (chaine() != "PARAM") return sections;
    p += u32();
    while (p < o.size()) {
        if (chaine() != "DATA") break;
        Section s;
        s.Nom = DepuisWindows1252(chaine());
        s.Classe = DepuisWindows1252(chaine());
        s.Charge = chaine();
        sections.push_back(s);
    }
    return sections;
}

QStringList Noms(const std::vector<Section>& sections) {
    QStringList noms;
    for (const Section& s : sections)
        noms << s.Nom;
    return noms;
}

// Every message of a result chain.
QString Textes(const IResultat& r) {
    if (!r) return {};
    QString t = r->GetMessage();
    for (const IResultat& s : r->Resultats())
        t += u'|' + Textes(s);
    return t;
}

// ---- Scripted dialogues ----

struct Dialogues : IDialoguesBase {
    bool Reponse = false;
    int Questions = 0;
    QString DerniereQuestion;
    std::vector<TConfirmationModeOuverture> Confirmations;
    std::vector<std::pair<QString, QString>> Messages;
    QString NomChoisi;
    TDemandeNomFichier DerniereDemande;

    bool Question(const QString& texte) override {
        ++Questions;
        DerniereQuestion = texte;
        return Reponse;
    }
    bool ConfirmerModeOuverture(const TConfirmationModeOuverture& d) override {
        Confirmations.push_back(d);
        return Reponse;
    }
    void Message(const QString& titre, const QString& texte) override { Messages.push_back({titre, texte}); }
    bool DemanderNomFichier(const TDemandeNomFichier& d, QString& nom) override {
        DerniereDemande = d;
        nom = NomChoisi;
        return !nom.isEmpty();
    }
};

// The translation of the keys these bases use, so that texts can be checked.
const TMessageCompile Traductions[] = {
    {1, "WinFichierBaseEnLectureSeule", "Le fichier est en lecture seule."},
    {2, "WinFichiEccesQuEnModeConsultation", "Vous n'y accéderez qu'en consultation."},
    {3, "WinFichier/LaBase", "La base"},
    {4, "WinFichier/UtilisationOuvertureImpossible", "ne peut pas être ouverte."},
    {5, "WinFichier/PasConsult", "Consultation impossible."},
    {6, "WinFichierMAJZef", "Mise à jour"},
    {7, "WinFichierMAJZefConsult", "Mise à jour (consultation)"},
    {8, "WinFichierVersionUlterieure", "Base d'une version ultérieure :"},
    {9, "FicMenusAssistance", "Assistance"},
    {10, "FicMenusMenuTelechargerUneMiseaJour", "Télécharger une mise à jour"},
    {11, "WinFichiMauvaiseVersion", "Mauvaise version"},
    {12, "WinFichierConsultImpossible", "Consultation"},
    {13, "WinFichierBaseNonConsult", "Base non consultable"},
    {14, "WinFichiChargementImpossible", "Chargement impossible"},
    {15, "FicConfirmationModeOuvertureTitre", "Ouverture de %s"},
    {16, "FicConfirmationModeOuvertureMessageBase", "La base %s"},
    {17, "FicConfirmationModeOuvertureMessagePoste", "est ouverte sur le poste %s"},
    {18, "FicConfirmationModeOuvertureDate", "depuis le %s à %s"},
    {19, "FicConfirmationModeOuvertureConfirmation", "Ouvrir en lecture seule"},
    {20, "WinFichier/EnregistrerSous", "Enregistrer sous"},
    {21, "EcranPriBases", "Bases"},
    {22, "WinFichierVerrouille_S", "Le fichier %s est verrouillé."},
    {23, "WinFichierLectureSeule_S", "Le fichier %s est en lecture seule."},
};
constexpr TypeModule ModuleEssai = 0x57494E;

class WinNetBase : public ::testing::Test {
protected:
    QTemporaryDir dossier;
    std::shared_ptr<Dialogues> dialogues = std::make_shared<Dialogues>();

    QString Chemin(const char* nom = "lycee.zef") const { return dossier.filePath(QString::fromUtf8(nom)); }
    QString Verrou() const { return dossier.filePath(QStringLiteral("lycee.kzl")); }

    void SetUp() override {
        EnregistrerMessagesCompiles(ModuleEssai, Traductions);
        Enregistrer({"CIVILITE", "MATIERE", "SALLE"});
        DefinirDialoguesBase(dialogues);
        DefinirServicesBaseProgramme({});
        AffecterModeFonctionnement(MF_Modification);
    }
    void TearDown() override {
        OublierCreationsTables();
        DefinirDialoguesBase({});
        DefinirServicesBaseProgramme({});
        DefinirParametresFichierBase({});
        AffecterModeFonctionnement(MF_Modification);
        EnregistrerMessagesCompiles(ModuleEssai, {});
        TSingletonVerifiables::Finaliser();
    }

    // A new base at Chemin(): civilities, subjects and rooms, saved, closed.
    void CreerBaseRemplie() {
        TWinNetBaseVurezudav b(0);
        b.CreerNouvelleBase(Chemin());
        Remplir(b, "CIVILITE", {"M.", "Mme"});
        Remplir(b, "MATIERE", {"Français", "Mathématiques"});
        Remplir(b, "SALLE", {"S1"});
        b.Enregistrer();
        b.Fermer();
    }
};

TEST_F(WinNetBase, CreatedSavedReopenedAndCompared) {
    int etats = 0;
    struct Abonne : TObjetEvent {
        int* compte;
        bool TraiterEvenement(TObjetAbonnant&, int e, void*) override {
            if (e == TWinCustomNetBase::EvenementEtatOuverture()) ++*compte;
            return true;
        }
    } abonne;
    abonne.compte = &etats;
    int taches = 0;
    TServicesBaseProgramme s;
    s.ActiverTachesPlanifiees = [&](bool) { ++taches; };
    s.DesactiverTachesPlanifiees = [&] { --taches; };
    QStringList recentes;
    s.AjouterBaseRecente = [&](const QString& nom) { recentes << nom; };
    DefinirServicesBaseProgramme(s);

    QStringList civilites, matieres, salles;
    {
        TWinNetBaseVurezudav b(0);
        b.Abonner(abonne, TypeListeEventId::Tous());
        b.CreerNouvelleBase(Chemin());
        EXPECT_TRUE(b.EstOuverte());
        EXPECT_EQ(etats, 1);
        EXPECT_EQ(taches, 0); // deactivated at construction, activated once read
        EXPECT_EQ(b.TableDeListe(IndiceTableBase(QStringLiteral("PAYS"))), nullptr); // not registered
        EXPECT_EQ(b.TableDeCode(EGenreCodeTable::Disponibilites, 2), &TableDe(b, "SALLE"));
        EXPECT_EQ(b.TableDeCode(EGenreCodeTable::Familles, 0x81), &TableDe(b, "MATIERE"));
        EXPECT_EQ(b.TableDeCode(EGenreCodeTable::Disponibilites, 0), nullptr); // PROFESSEUR not created
        Remplir(b, "CIVILITE", {"M.", "Mme"});
        Remplir(b, "MATIERE", {"Français", "Mathématiques"});
        Remplir(b, "SALLE", {"S1"});
        civilites = Contenu(b, "CIVILITE");
        matieres = Contenu(b, "MATIERE");
        salles = Contenu(b, "SALLE");
        b.Enregistrer();
        b.Fermer();
        EXPECT_FALSE(b.EstOuverte());
        EXPECT_EQ(etats, 2);
        b.Desabonner(abonne);
    }
    // The sections follow the list, each with the list's class name.
    const auto sections = Sections(Lire(Chemin()));
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(Noms(sections), (QStringList{"CIVILITE", "MATIERE", "SALLE"}));
    EXPECT_EQ(sections[1].Classe, "TNetMatiere");

    TWinNetBaseVurezudav b(0);
    b.Ouvrir(Chemin());
    EXPECT_TRUE(b.EstOuverte());
    EXPECT_EQ(b.ModeOuverture(), GOF_LectureEcriture);
    EXPECT_EQ(recentes, (QStringList{Chemin(), Chemin()}));
    // Only slot 0 and only ".zef" files go into the recent bases.
    QFile::copy(Chemin(), Chemin("autre.ZEF"));
    QFile::copy(Chemin(), Chemin("autre.sauv"));
    for (const auto& [slot, nom] : {std::pair{1, "lycee.zef"}, {0, "autre.ZEF"}, {0, "autre.sauv"}}) {
        TWinNetBaseVurezudav c(slot);
        dialogues->Reponse = true;
        c.Ouvrir(Chemin(nom));
        c.Fermer();
    }
    EXPECT_EQ(recentes, (QStringList{Chemin(), Chemin(), Chemin("autre.ZEF")}));
    EXPECT_EQ(Contenu(b, "CIVILITE"), civilites);
    EXPECT_EQ(Contenu(b, "MATIERE"), matieres);
    EXPECT_EQ(Contenu(b, "SALLE"), salles);
    b.Fermer();
}

TEST_F(WinNetBase, SectionsOfTablesNotBuiltAreKeptInListOrder) {
    // Written by a program that has countries and text messages, and no subjects.
    Enregistrer({"CIVILITE", "PAYS", "SALLE", "SMS"});
    {
        TWinNetBaseVurezudav b(0);
        b.CreerNouvelleBase(Chemin());
        Remplir(b, "CIVILITE", {"M."});
        Remplir(b, "PAYS", {"France", "Suisse"});
        Remplir(b, "SALLE", {"S1"});
        Remplir(b, "SMS", {"Rappel"});
        b.Enregistrer();
        b.Fermer();
    }
    const auto avant = Sections(Lire(Chemin()));
    ASSERT_EQ(Noms(avant), (QStringList{"CIVILITE", "PAYS", "SALLE", "SMS"}));

    // Read and saved by one that has subjects (between countries and rooms) and neither of the others.
    Enregistrer({"CIVILITE", "MATIERE", "SALLE"});
    {
        TWinNetBaseVurezudav b(0);
        const IResultat rapport = b.Ouvrir(Chemin());
        EXPECT_TRUE(Textes(rapport).contains(QStringLiteral("La netdonnee PAYS")));
        EXPECT_TRUE(Textes(rapport).contains(QStringLiteral("La netdonnee SMS")));
        Remplir(b, "MATIERE", {"Anglais"});
        b.Enregistrer();
        b.Fermer();
    }
    const auto apres = Sections(Lire(Chemin()));
    ASSERT_EQ(Noms(apres), (QStringList{"CIVILITE", "PAYS", "MATIERE", "SALLE", "SMS"}));
    for (int i : {1, 4}) {
        const Section& ancienne = avant[i == 1 ? 1 : 3];
        EXPECT_EQ(apres[std::size_t(i)].Classe, ancienne.Classe);
        EXPECT_EQ(apres[std::size_t(i)].Charge, ancienne.Charge) << ancienne.Nom.toStdString();
    }

    // The first program reads its countries and messages back.
    Enregistrer({"CIVILITE", "PAYS", "MATIERE", "SALLE", "SMS"});
    TWinNetBaseVurezudav b(0);
    b.Ouvrir(Chemin());
    EXPECT_EQ(Contenu(b, "PAYS"), (QStringList{"1:France", "2:Suisse"}));
    EXPECT_EQ(Contenu(b, "SMS"), (QStringList{"1:Rappel"}));
    EXPECT_EQ(Contenu(b, "MATIERE"), (QStringList{"1:Anglais"}));
    b.Fermer();
}

TEST_F(WinNetBase, LockFileTellsTheStationAndASecondOpenerIsAsked) {
    TWinNetBaseVurezudav a(0);
    a.CreerNouvelleBase(Chemin());
    EXPECT_EQ(a.NomFichierVerrou(), Verrou());
    EXPECT_EQ(a.FichierVerrouEcrit(), Verrou());
    EXPECT_EQ(Lire(Verrou()), VersWindows1252(TWinNetBaseVurezudav::NomPoste()) + "\r\n");
    EXPECT_LE(TWinNetBaseVurezudav::NomPoste().size(), 15);
    EXPECT_EQ(a.PosteVerrou(), TWinNetBaseVurezudav::NomPoste());

    {
        // Answered no: the opening ends and nothing is loaded.
        TWinNetBaseVurezudav b(0);
        dialogues->Reponse = false;
        EXPECT_THROW(b.Ouvrir(Chemin()), EExceptionVerrouillageFichier);
        ASSERT_EQ(dialogues->Confirmations.size(), 1u);
        const TConfirmationModeOuverture& d = dialogues->Confirmations[0];
        EXPECT_EQ(d.Poste, TWinNetBaseVurezudav::NomPoste());
        EXPECT_EQ(d.Titre, "Ouverture de lycee.zef");
        ASSERT_EQ(d.Lignes.size(), 3);
        EXPECT_EQ(d.Lignes[0], "   La base " + Chemin());
        EXPECT_EQ(d.Lignes[1], "   est ouverte sur le poste " + TWinNetBaseVurezudav::NomPoste());
        EXPECT_TRUE(d.Lignes[2].startsWith("   depuis le "));
        EXPECT_EQ(d.TexteCaseACocher, "Ouvrir en lecture seule");
        EXPECT_FALSE(b.EstChargee());
        EXPECT_FALSE(b.EstOuverte());
        EXPECT_FALSE(ApplicationBaseEnLectureSeule());
    }
    EXPECT_EQ(Lire(Verrou()), VersWindows1252(TWinNetBaseVurezudav::NomPoste()) + "\r\n"); // still a's
    {
        // Answered yes: read-only, the application marked, no lock file of its own.
        TWinNetBaseVurezudav b(0);
        dialogues->Reponse = true;
        b.Ouvrir(Chemin());
        EXPECT_TRUE(b.EstOuverte());
        EXPECT_EQ(b.ModeOuverture(), GOF_LectureSeule);
        EXPECT_TRUE(ApplicationBaseEnLectureSeule());
        EXPECT_EQ(b.ModeFonctionnementMemorise(), MF_Modification);
        EXPECT_TRUE(b.FichierVerrouEcrit().isEmpty());
        b.Fermer();
        EXPECT_FALSE(ApplicationBaseEnLectureSeule());
        EXPECT_EQ(ModeFonctionnement(), MF_Modification);
    }
    EXPECT_TRUE(QFile::exists(Verrou()));
    a.Fermer();
    EXPECT_FALSE(QFile::exists(Verrou()));
    EXPECT_TRUE(a.FichierVerrouEcrit().isEmpty());
}

TEST_F(WinNetBase, APlantedLinkAsLockFileIsNeverWrittenThrough) {
    CreerBaseRemplie();
    // A link where the lock file goes: opening must not truncate the file it leads to.
    const QString cible = Chemin("precieux.txt");
    {
        QFile f(cible);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("dix-sept octets !");
    }
    ASSERT_TRUE(QFile::link(cible, Verrou()));
    {
        TWinNetBaseVurezudav b(0);
        b.Ouvrir(Chemin());
        EXPECT_TRUE(b.EstOuverte());
        EXPECT_TRUE(b.FichierVerrouEcrit().isEmpty());
        EXPECT_TRUE(b.PosteVerrou().isEmpty());
        b.Fermer();
    }
    EXPECT_EQ(Lire(cible), "dix-sept octets !");
    EXPECT_TRUE(QFileInfo(Verrou()).isSymLink());
    // A stale lock file (a regular one) is replaced by this station's.
    ASSERT_TRUE(QFile::remove(Verrou()));
    {
        QFile f(Verrou());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ANCIEN-POSTE-AU-NOM-LONG\r\n");
    }
    TWinNetBaseVurezudav b(0);
    b.Ouvrir(Chemin());
    EXPECT_EQ(Lire(Verrou()), VersWindows1252(TWinNetBaseVurezudav::NomPoste()) + "\r\n");
    b.Fermer();
    EXPECT_FALSE(QFile::exists(Verrou()));
}

TEST_F(WinNetBase, ABaseInAFolderTheUserCannotWriteOpensInConsultationAndSaysSo) {
    CreerBaseRemplie();
    const QByteArray dossierBase = QFile::encodeName(dossier.path());
    ASSERT_EQ(::chmod(QFile::encodeName(Chemin()).constData(), 0666), 0);
    // The folder readable by all, writable by its owner only; as the system's administrator, the
    // opening runs in a child under another user, who may write the file but not the folder.
    ASSERT_EQ(::chmod(dossierBase.constData(), 0755), 0);
    const bool administrateur = ::geteuid() == 0;
    if (!administrateur) {
        ASSERT_EQ(::chmod(dossierBase.constData(), 0555), 0);
    }
    const auto ouvrir = [&]() -> int {
        TWinNetBaseVurezudav b(0);
        b.Ouvrir(Chemin());
        int faute = 0;
        if (b.ModeOuverture() != GOF_LectureSeule) faute |= 1;
        if (!ApplicationBaseEnLectureSeule()) faute |= 2;
        if (dialogues->Messages.size() != 1 ||
            dialogues->Messages[0].second != TWinNetBaseVurezudav::MessageDossierNonInscriptible(Chemin()))
            faute |= 4;
        if (!b.FichierVerrouEcrit().isEmpty()) faute |= 8;
        b.Fermer();
        return faute;
    };
    if (!administrateur) {
        EXPECT_EQ(ouvrir(), 0);
        ASSERT_EQ(::chmod(dossierBase.constData(), 0700), 0);
    } else {
        const pid_t enfant = ::fork();
        ASSERT_GE(enfant, 0);
        if (enfant == 0) {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(100);
            int faute = 100;
            try {
                faute = ouvrir();
            } catch (...) {
                faute = 101;
            }
            ::_exit(faute);
        }
        int etat = 0;
        ASSERT_EQ(::waitpid(enfant, &etat, 0), enfant);
        ASSERT_TRUE(WIFEXITED(etat));
        EXPECT_EQ(WEXITSTATUS(etat), 0);
    }
    // Where it can be saved, it opens for modification.
    TWinNetBaseVurezudav b(0);
    b.Ouvrir(Chemin());
    EXPECT_EQ(b.ModeOuverture(), GOF_LectureEcriture);
    b.Fermer();
}

TEST_F(WinNetBase, LockedByAnotherProgramWithoutOrWithAnEmptyLockFile) {
    CreerBaseRemplie();
    TVerrouFichier autre;
    ASSERT_EQ(autre.Ouvrir(Chemin(), GOF_LectureEcriture), TVerrouFichier::EOuverture::Ouvert);

    // An empty lock file: no station, no station line.
    Ecrire(Verrou(), {});
    {
        TWinNetBaseVurezudav b(0);
        EXPECT_EQ(b.PosteVerrou(), QString()); // no name yet
        EXPECT_THROW(b.Ouvrir(Chemin()), EExceptionVerrouillageFichier);
        EXPECT_EQ(b.PosteVerrou(), QString());
        ASSERT_EQ(dialogues->Confirmations.size(), 1u);
        EXPECT_EQ(dialogues->Confirmations[0].Poste, QString());
        EXPECT_EQ(dialogues->Confirmations[0].Lignes.size(), 2);
    }
    // A station written by another machine, in Windows-1252 with a line break.
    Ecrire(Verrou(), QByteArray("POSTE-\xC9L\xC8VE\r\nautre chose"));
    {
        TWinNetBaseVurezudav b(0);
        EXPECT_THROW(b.Ouvrir(Chemin()), EExceptionVerrouillageFichier);
        EXPECT_EQ(dialogues->Confirmations.back().Poste, QStringLiteral("POSTE-ÉLÈVE"));
    }
    QFile::remove(Verrou());

    // The file with the read-only attribute: the two-line question; no ends the opening.
    ASSERT_TRUE(QFile::setPermissions(Chemin(), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    {
        TWinNetBaseVurezudav b(0);
        EXPECT_THROW(b.Ouvrir(Chemin()), EExceptionVerrouillageFichier);
        EXPECT_EQ(dialogues->Questions, 1);
        EXPECT_EQ(dialogues->DerniereQuestion,
                  "Le fichier est en lecture seule.\nVous n'y accéderez qu'en consultation.");
        EXPECT_FALSE(b.EstChargee());
    }
    // In slot 1 the base goes on read-only without a question.
    {
        TWinNetBaseVurezudav b(1);
        b.Ouvrir(Chemin());
        EXPECT_EQ(b.ModeOuverture(), GOF_LectureSeule);
        EXPECT_EQ(dialogues->Questions, 1);
        EXPECT_EQ(dialogues->Confirmations.size(), 2u);
        EXPECT_FALSE(ApplicationBaseEnLectureSeule()); // only slot 0 marks the application
        EXPECT_EQ(Contenu(b, "SALLE"), (QStringList{"1:S1"}));
        b.Fermer();
    }
    EXPECT_FALSE(QFile::exists(Verrou()));
}

TEST_F(WinNetBase, ConsultationWorkingMode) {
    CreerBaseRemplie();
    const QByteArray fichier = Lire(Chemin());
    TWinNetControleBaseAvecParametres::Installer({});
    AffecterModeFonctionnement(MF_Consultation);

    // Not allowed by the base's preferences.
    {
        TWinNetBaseVurezudav b(0);
        try {
            b.Ouvrir(Chemin());
            ADD_FAILURE() << "ouverte";
        } catch (const EExceptionControlePostLecture& e) {
            EXPECT_EQ(e.message(), "Consultation impossible.");
        }
        EXPECT_FALSE(b.EstChargee());
    }

    bool autorisee = true;
    int niveau = 2;
    TServicesBaseProgramme s;
    s.ConsultationAutorisee = [&](int) { return autorisee; };
    s.NiveauAccesUtilisateurLogue = [&](int) { return niveau; };
    DefinirServicesBaseProgramme(s);

    // A user of another access level is refused.
    niveau = 1;
    {
        TWinNetBaseVurezudav b(0);
        EXPECT_THROW(b.Ouvrir(Chemin()), EExceptionControlePostLecture);
    }
    niveau = 2;
    TWinNetBaseVurezudav b(0);
    b.Ouvrir(Chemin());
    // Only read-only is tried, no lock file, no question, the application not marked.
    EXPECT_EQ(b.ModeOuverture(), GOF_LectureSeule);
    EXPECT_FALSE(QFile::exists(Verrou()));
    EXPECT_TRUE(dialogues->Confirmations.empty());
    EXPECT_FALSE(ApplicationBaseEnLectureSeule());
    // The parameters cannot be written: the save fails and the file stays as it was.
    try {
        b.Enregistrer();
        ADD_FAILURE() << "enregistrée";
    } catch (const EExceptionEcritureFichier& e) {
        EXPECT_TRUE(Textes(e.Resultat()).contains(QString::fromUtf8(MessageEcritureParametresConsultation)));
    }
    EXPECT_EQ(Lire(Chemin()), fichier);
    // No work session starts in consultation.
    b.SignalerModification();
    EXPECT_FALSE(b.EstModifiee());
    b.Fermer();

    // Back in modification the same payload is written back unchanged.
    AffecterModeFonctionnement(MF_Modification);
    TWinNetBaseVurezudav m(0);
    m.Ouvrir(Chemin());
    m.Enregistrer();
    EXPECT_EQ(Sections(Lire(Chemin())).size(), 3u);
    m.Fermer();
}

TEST_F(WinNetBase, ParameterPayloadOfTheControlFile) {
    struct Cas {
        std::function<void()> echec;
        bool abandon;
    };
    const Cas cas[] = {
        {[] { throw std::runtime_error("illisible"); }, false},
        {[] { throw EExceptionLectureStream(QStringLiteral("tronqué")); }, false},
        {[] { throw EExceptionAbandonLecture(5, IResultat{}); }, true},
    };
    for (const Cas& c : cas) {
        TParametresFichierBase p;
        p.Lire = [&c](TNetBase&, const QByteArray&, const TypeVersion&) { c.echec(); };
        const TParametresFichierBase e = TWinNetControleBaseAvecParametres::Envelopper(p);
        TWinNetBaseVurezudav b(3);
        if (c.abandon) {
            EXPECT_THROW(e.Lire(b, {}, TypeVersion{}), EExceptionAbandonLecture);
        } else {
            try {
                e.Lire(b, {}, TypeVersion{});
                ADD_FAILURE();
            } catch (const EExceptionLectureFichier& x) {
                EXPECT_EQ(x.message(), QString::fromUtf8(MessageLectureParametres));
            }
        }
    }
}

TEST_F(WinNetBase, LaterVersionAndOtherAbandonedReadsAreReported) {
    CreerBaseRemplie();
    // The version record of the file says 16.
    QByteArray octets = Lire(Chemin());
    qToLittleEndian<std::uint32_t>(16, octets.data() + 4 + 256);
    Ecrire(Chemin(), octets);
    TParametresFichierBase p;
    p.Lire = [](TNetBase&, const QByteArray&, const TypeVersion& v) {
        if (!v.EstInferieureOuEgaleA(15, 0, 2, 0, 3)) throw EExceptionAbandonLecture(3, IResultat{});
    };
    TWinNetControleBaseAvecParametres::Installer(p);
    {
        TWinNetBaseVurezudav b(0);
        EXPECT_THROW(b.Ouvrir(Chemin()), EExceptionAbandonLecture);
        EXPECT_FALSE(b.EstChargee());
    }
    EXPECT_FALSE(QFile::exists(Verrou()));
    TypeVersion seize{};
    seize.N1 = 16;
    ASSERT_EQ(dialogues->Messages.size(), 1u);
    EXPECT_EQ(dialogues->Messages[0].first, "Mise à jour");
    EXPECT_EQ(dialogues->Messages[0].second,
              "Base d'une version ultérieure : " + NomVersion(seize, 1) + " (site web de l'éditeur)");

    // The other reasons, directly.
    struct Base : TWinNetBaseVurezudav {
        using TWinNetBaseVurezudav::SignalerVersionUlterieure;
        using TWinNetBaseVurezudav::TWinNetBaseVurezudav;
    } b(0);
    struct Cas {
        int raison, mode;
        bool menu;
        QString titre, texte;
    };
    const Cas cas[] = {
        {3, MF_Consultation, true, "Mise à jour (consultation)",
         "Base d'une version ultérieure : " + NomVersion(seize, 1) +
             " (Assistance > Télécharger une mise à jour)"},
        {4, MF_Modification, false, "", "Mauvaise version"},
        {5, MF_Modification, false, "Consultation", "Base non consultable"},
        {7, MF_Modification, false, "", "Chargement impossible"},
    };
    for (const Cas& c : cas) {
        TServicesBaseProgramme s;
        s.MenuMiseAJourVisible = [&c] { return c.menu; };
        DefinirServicesBaseProgramme(s);
        AffecterModeFonctionnement(c.mode);
        b.SignalerVersionUlterieure(c.raison, seize);
        EXPECT_EQ(dialogues->Messages.back().first, c.titre) << c.raison;
        EXPECT_EQ(dialogues->Messages.back().second, c.texte) << c.raison;
    }
}

TEST_F(WinNetBase, BaseOlderThanVersion10IsRefusedBeforeAnyFileIsOpened) {
    QByteArray o(64, '\0');
    qToLittleEndian<std::uint16_t>(0xFFFF, o.data());
    for (int i = 0; i < 4; ++i)
        qToLittleEndian<std::uint16_t>(std::uint16_t(9 - i), o.data() + 2 + 2 * i);
    Ecrire(Chemin(), o);
    TWinNetBaseVurezudav b(0);
    try {
        b.Ouvrir(Chemin());
        ADD_FAILURE();
    } catch (const EExceptionNet& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Base illisible"))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral(
            "Les bases d'une version inférieure à 10.0 ne sont pas lisibles par cette version.")));
    }
    EXPECT_TRUE(dialogues->Confirmations.empty());
    EXPECT_FALSE(QFile::exists(Verrou()));
    EXPECT_EQ(Lire(Chemin()), o);
}

TEST_F(WinNetBase, RefusalsAfterOpeningLeaveNoLockFile) {
    CreerBaseRemplie();
    // The logged user is not identified.
    TServicesBaseProgramme s;
    s.UtilisateurLogueIdentifie = [](int) { return false; };
    DefinirServicesBaseProgramme(s);
    {
        TWinNetBaseVurezudav b(0);
        EXPECT_THROW(b.Ouvrir(Chemin()), EExceptionControlePostLecture);
        EXPECT_FALSE(b.EstChargee());
        EXPECT_FALSE(QFile::exists(Verrou()));
    }
    // The user chose to open the backup copy instead.
    s = {};
    s.ProposerRecuperationBackup = [this](TNetBase&) { return Chemin("lycee.~zef"); };
    DefinirServicesBaseProgramme(s);
    {
        TWinNetBaseVurezudav b(0);
        try {
            b.Ouvrir(Chemin());
            ADD_FAILURE();
        } catch (const EExceptionAbandonPourRecuperationBackup& e) {
            EXPECT_EQ(e.GetTexte(), Chemin("lycee.~zef"));
        }
        EXPECT_FALSE(b.EstChargee());
        EXPECT_FALSE(QFile::exists(Verrou()));
        // Not offered outside slot 0.
        TWinNetBaseVurezudav autre(1);
        autre.Ouvrir(Chemin());
        EXPECT_TRUE(autre.EstOuverte());
        autre.Fermer();
    }
    // On a removable drive no lock file is written.
    DefinirServicesBaseProgramme({});
    struct Amovible : TWinNetBaseVurezudav {
        using TWinNetBaseVurezudav::TWinNetBaseVurezudav;
        bool EstSurLecteurAmovible(const QString&) const override { return true; }
    } b(0);
    b.Ouvrir(Chemin());
    EXPECT_EQ(b.ModeOuverture(), GOF_LectureEcriture);
    EXPECT_FALSE(QFile::exists(Verrou()));
    b.Fermer();
}

TEST_F(WinNetBase, SaveUnderANewNameAsksForAZefName) {
    TServicesBaseProgramme s;
    s.NomBaseApplication = [this](int) { return Chemin("annee 2024.zef"); };
    DefinirServicesBaseProgramme(s);
    TWinNetBaseVurezudav b(0);
    struct Cas {
        QString dossierPropose, choisi, attendu, dossier;
    };
    const QString autre = dossier.filePath(QStringLiteral("autre"));
    const Cas cas[] = {
        {{}, Chemin("copie"), Chemin("copie.zef"), dossier.path()},
        {autre, autre + "/copie.ZEF", autre + "/copie.ZEF", autre},
        {{}, {}, {}, dossier.path()}, // cancelled
    };
    for (const Cas& c : cas) {
        dialogues->NomChoisi = c.choisi;
        QString nom;
        bool ecraser = true;
        EXPECT_EQ(b.DemanderNomFichierEnregistrement(c.dossierPropose, nom, ecraser), !c.choisi.isEmpty());
        EXPECT_EQ(nom, c.attendu);
        EXPECT_FALSE(ecraser);
        EXPECT_EQ(dialogues->DerniereDemande.NomPropose, "annee 2024.zef");
        EXPECT_EQ(dialogues->DerniereDemande.Dossier,
                  c.dossierPropose.isEmpty() ? c.dossier : c.dossierPropose);
        EXPECT_EQ(dialogues->DerniereDemande.Titre, "Enregistrer sous");
        EXPECT_EQ(dialogues->DerniereDemande.Filtre, "Bases ZEF  (*.zef)|*.zef");
    }
}

TEST_F(WinNetBase, HooksAroundTheWholeBaseStateSave) {
    QStringList appels;
    TServicesBaseProgramme s;
    s.SauverInfosBase = [&](int) {
        appels << "sauver";
        return false;
    };
    s.RestaurerInfosBase = [&](int) {
        appels << "restaurer";
        return true;
    };
    s.ViolationsApresSauverBase = [&] {
        appels << "violations sauvees";
        return true;
    };
    s.ViolationsRestaurerInfosBase = [&] {
        appels << "violations infos";
        return false;
    };
    s.ViolationsApresRestaurerBase = [&] {
        appels << "violations restaurees";
        return true;
    };
    DefinirServicesBaseProgramme(s);
    TWinNetBaseVurezudav b(0);
    b.CreerNouvelleBase(Chemin());
    EXPECT_NE(b.SauverBase(), 0);
    EXPECT_NE(b.RestaurerBase(true), 0);
    EXPECT_NE(b.RestaurerBase(false), 0); // the violations information still fails
    EXPECT_EQ(appels,
              (QStringList{"sauver", "violations sauvees", "restaurer", "violations infos",
                           "violations sauvees", "restaurer", "violations infos", "violations restaurees"}));
    b.Fermer();
}

TEST_F(WinNetBase, WorkSessionsFollowTheWorkingModeAndTheCommandSwitch) {
    TWinNetBaseVurezudav b(0);
    b.CreerNouvelleBase(Chemin());
    b.SignalerModification();
    EXPECT_TRUE(b.EstModifiee());
    b.Enregistrer();
    EXPECT_FALSE(b.EstModifiee());
    b.AffecterInterrupteurCommandes(true);
    b.SignalerModification();
    EXPECT_FALSE(b.EstModifiee());
    b.AffecterInterrupteurCommandes(false);
    b.Fermer();
}

TEST_F(WinNetBase, CreatingOverAFileThatCannotBeWrittenIsRefused) {
    CreerBaseRemplie();
    const QByteArray avant = Lire(Chemin());
    TVerrouFichier autre;
    ASSERT_EQ(autre.Ouvrir(Chemin(), GOF_LectureEcriture), TVerrouFichier::EOuverture::Ouvert);
    struct Cas {
        QFileDevice::Permissions permissions;
        QString texte;
    };
    const Cas cas[] = {
        {QFileDevice::ReadOwner | QFileDevice::WriteOwner, "Le fichier " + Chemin() + " est verrouillé."},
        {QFileDevice::ReadOwner, "Le fichier " + Chemin() + " est en lecture seule."},
    };
    for (const Cas& c : cas) {
        ASSERT_TRUE(QFile::setPermissions(Chemin(), c.permissions));
        TWinNetBaseVurezudav b(0);
        try {
            b.CreerNouvelleBase(Chemin());
            ADD_FAILURE() << "créée";
        } catch (const EExceptionVerrouillageFichier& e) {
            EXPECT_EQ(e.message(), c.texte);
        }
        EXPECT_FALSE(b.EstChargee());
        EXPECT_TRUE(dialogues->Confirmations.empty()); // no question while creating
        EXPECT_EQ(Lire(Chemin()), avant);
        EXPECT_FALSE(QFile::exists(Verrou()));
    }
}

// A base whose verification shows a message and fails.
class BaseMessageVerification : public TWinNetBaseVurezudav {
public:
    using TWinNetBaseVurezudav::TWinNetBaseVurezudav;
    bool Echec = true;

protected:
    IResultat TraiterAvantVerifier(TOptionsVerificationBase&) override {
        DialoguesBase().Message(QStringLiteral("Vérification"), QStringLiteral("Table CIVILITE non migrée"));
        return Echec ? std::make_shared<TErreur>(QStringLiteral("échec")) : IResultat{};
    }
};

bool Contient(const IResultat& r, const QString& texte) {
    if (!r) return false;
    if (r->GetMessage() == texte) return true;
    for (const IResultat& e : r->Resultats())
        if (Contient(e, texte)) return true;
    return false;
}

TEST_F(WinNetBase, MessagesShownDuringVerificationAreGatheredIntoItsResult) {
    for (const bool echec : {true, false}) {
        SCOPED_TRACE(echec);
        BaseMessageVerification b(0);
        b.Echec = echec;
        b.CreerNouvelleBase(Chemin());
        b.Verifiable().SetOptions(OV_Globale, OptionsVerificationParDefaut);
        b.Verifiable().SetVerificationActive(true);
        TOptionsVerification o(OV_Globale, OptionsVerificationParDefaut);
        const IResultat r = b.Verifier(&o);
        EXPECT_TRUE(dialogues->Messages.empty());
        EXPECT_EQ(Contient(r, QStringLiteral("Messages sur tables non migrées")), echec);
        EXPECT_EQ(Contient(r, QStringLiteral("Table CIVILITE non migrée")), echec);
        // The dialogues are back once the verification is over.
        DialoguesBase().Message(QStringLiteral("t"), QStringLiteral("après"));
        ASSERT_EQ(dialogues->Messages.size(), 1u);
        dialogues->Messages.clear();
        b.Fermer();
    }
}

TEST_F(WinNetBase, MergeStepsAskBaseMaintenanceAndReportARefusal) {
    TWinNetBaseVurezudav b(0);
    b.CreerNouvelleBase(Chemin());
    TWinNetBaseVurezudav source(1);
    source.CreerNouvelleBase(Chemin("source.zef"));
    TNetParametresFusion p(1);
    EXPECT_EQ(b.FaireAvantFusionnerAvec(source, p), nullptr);
    int demandes = 0;
    TServicesBaseProgramme s;
    s.AvantFusionnerAvec = [&](const TNetParametresFusion& c) {
        ++demandes;
        return c.Genre != 1;
    };
    s.ApresFusionnerAvec = [&](const TNetParametresFusion&) { return true; };
    DefinirServicesBaseProgramme(s);
    const IResultat refus = b.FaireAvantFusionnerAvec(source, p);
    EXPECT_EQ(demandes, 1);
    EXPECT_TRUE(Contient(refus, QStringLiteral("TNetBaseZeF.FaireAvantFusionnerAvec : Erreur à remplir")));
    EXPECT_TRUE(
        Contient(p.Resultat(), QStringLiteral("TNetBaseZeF.FaireAvantFusionnerAvec : Erreur à remplir")));
    EXPECT_EQ(b.FaireApresFusionnerAvec(source, p), nullptr);
    source.Fermer();
    b.Fermer();
}

} // namespace cas_WinNetBaseTest
