// Copies of a base: its related files, copies under another name, saves under a new name, zip
// archives, deletion of its files.
#include "database/CopieBase.h"

#include "database/ExceptionsNet.h"
#include "database/NetBase.h"
#include "database/ServiceVerifiables.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <zip.h>

namespace cas_CopieBaseTest {

struct TArticleLocal {
    std::uint32_t Ident;
    TypeChaineCourte20 Nom;
    std::int16_t Places;
};

std::shared_ptr<const TDescriptionTable> DescriptionLocal() {
    static const auto d = [] {
        using R = TArticleLocal;
        TDeclarationTable<R> t(QStringLiteral("LOCAL"), QStringLiteral("TNetLocal"));
        t.Champ(QStringLiteral("Nom"), &R::Nom).Champ(QStringLiteral("Places"), &R::Places);
        t.FormatCourantCompact();
        return t.Construire();
    }();
    return d;
}
using TableLocaux = TNetTableEntite<TArticleLocal>;

// A data object that can be told to refuse being written.
class DonneeFragile : public TCustomNetDonnee {
public:
    explicit DonneeFragile(INetBaseTables& base) : TCustomNetDonnee(base, QStringLiteral("FRAGILE")) {}
    bool Echec = false;

protected:
    IResultat LireEntete(TBinaryFormatter&) override { return {}; }
    IResultat LireDonnee(TBinaryFormatter&) override { return {}; }
    IResultat EcrireEntete(TBinaryFormatter&) override { return {}; }
    IResultat EcrireDonnee(TBinaryFormatter&) override {
        return Echec ? std::make_shared<TErreur>(QStringLiteral("refus")) : nullptr;
    }
};

class BaseLocaux : public TNetBase {
public:
    explicit BaseLocaux(int numero = 0) : TNetBase(numero) {}
    TableLocaux* Locaux = nullptr;
    DonneeFragile* Fragile = nullptr;

protected:
    void CreerDonnees() override {
        InstancierTable<TableLocaux>(QStringLiteral("LOCAL"), Locaux, [this] {
            return std::make_unique<TableLocaux>(*this, DescriptionLocal());
        });
        InstancierDonnee(
            QStringLiteral("FRAGILE"), [this] { return std::make_unique<DonneeFragile>(*this); }, {},
            QStringLiteral("TNetFragile"),
            [this](TCustomNetDonnee* d) { Fragile = static_cast<DonneeFragile*>(d); });
    }
};

void CreerLocal(BaseLocaux& b, const char* nom, std::int16_t places) {
    TArticleLocal a{};
    a.Nom = QString::fromUtf8(nom);
    a.Places = places;
    std::uint32_t n = 0;
    ASSERT_EQ(b.Locaux->CreerArticle(a, n), nullptr);
}

std::map<QString, int> Locaux(BaseLocaux& b) {
    std::map<QString, int> r;
    for (std::uint32_t n : b.Locaux->TousLesNumeros()) {
        const TArticleLocal a = b.Locaux->Article(n);
        r[a.Nom.VersChaine()] = a.Places;
    }
    return r;
}

QByteArray Contenu(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(absent)");
}

void Ecrire(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << chemin.toStdString();
    f.write(octets);
}

QStringList NomsSeuls(const QStringList& chemins) {
    QStringList noms;
    for (const QString& c : chemins)
        noms << QFileInfo(c).fileName();
    return noms;
}

// The answers of the file-save dialog, in turn, and what the save told the program.
class DemandeScriptee : public IEnregistrementSous {
public:
    QStringList Reponses; // an empty answer cancels
    bool Ecraser = false;
    bool Parametres = false;
    int Questions = 0;
    QStringList Apres;
    int Recentes = 0;

    bool DemanderNomFichierEnregistrement(const QString&, QString& nom, bool& ecraser) override {
        if (Questions >= Reponses.size() || Reponses[Questions].isEmpty()) return false;
        nom = Reponses[Questions++];
        ecraser = Ecraser;
        return true;
    }
    void FaireApresEnregistrerSous(const QString& ancien, IProgressionBase*) override { Apres << ancien; }
    void AjouterAuxBasesRecentes() override { ++Recentes; }
    bool ParametresUtilisateurActifs() const override { return Parametres; }
};

class CopieBaseTest : public ::testing::Test {
protected:
    void TearDown() override { TSingletonVerifiables::Finaliser(); }
    QTemporaryDir dossier;
    QString Chemin(const QString& nom) const { return dossier.filePath(nom); }
    QStringList Fichiers() const {
        return QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    // "ecole.zef" with two rooms, beside its user parameters, backup copy, lock file and older backup.
    void CreerBase(BaseLocaux& b) {
        b.CreerNouvelleBase(Chemin(QStringLiteral("ecole.zef")));
        CreerLocal(b, "B12", 30);
        CreerLocal(b, "Labo", 24);
        ASSERT_EQ(b.Enregistrer(), nullptr);
        Ecrire(Chemin(QStringLiteral("ecole.CFG")), "cfg");
        Ecrire(Chemin(QStringLiteral("ecole.~zef")), "secours");
        Ecrire(Chemin(QStringLiteral("ecole.kzl")), "poste");
        Ecrire(Chemin(QStringLiteral("ecole.bak")), "ancienne");
    }
};

TEST_F(CopieBaseTest, RelatedFilesAreTheFilesOfTheSameStemChosenByExtension) {
    EXPECT_EQ(ExtensionsANePasCopier(), (QStringList{".sem", ".bak", ".tmp", ".zip", ".sav", ".kzl"}));
    for (const char* n : {"ecole.zef", "ecole.CFG", "ecole.kzl", "ecole.BAK", "ecole.~zef", "ecole.zef.bak",
                          "ecoles.CFG", "Ecole.CFG", "ecole", "autre.zef"})
        Ecrire(Chemin(QString::fromUtf8(n)), "x");
    ASSERT_TRUE(QDir(dossier.path()).mkdir(QStringLiteral("ecole.d")));
    const QString base = Chemin(QStringLiteral("ecole.zef"));
    const struct {
        QStringList Extensions;
        QStringList FichiersBase;
        bool CopierTout;
        QStringList Attendu;
    } cas[] = {
        // Extensions are compared ignoring case; the stem exactly; folders never.
        {ExtensionsANePasCopier(), {base}, true, {"ecole.CFG", "ecole.~zef"}},
        {ExtensionsANePasCopier(), {}, true, {"ecole.CFG", "ecole.zef", "ecole.~zef"}},
        {{".cfg", ".ZEF"}, {base}, false, {"ecole.CFG"}},
        {{}, {}, false, {}},
    };
    for (const auto& c : cas)
        EXPECT_EQ(NomsSeuls(ListerFichiersAssocies(base, c.Extensions, c.FichiersBase, c.CopierTout)),
                  c.Attendu)
            << c.Extensions.join(u',').toStdString() << " " << c.CopierTout;
}

TEST_F(CopieBaseTest, BaseNamesWithWildcardCharactersNeverReachOtherFiles) {
    const QStringList autres{"ecole.CFG", "ecXle.CFG", "a.CFG", "b.ab", "e.ab", "ecole.ab"};
    for (const QString& n : autres)
        Ecrire(Chemin(n), "autre");
    for (const QString& nom :
         {QStringLiteral("ec*le"), QStringLiteral("e?ole"), QStringLiteral("[ab]"), QStringLiteral("[e]")}) {
        BaseLocaux b;
        b.CreerNouvelleBase(Chemin(nom + QStringLiteral(".zef")));
        Ecrire(Chemin(nom + QStringLiteral(".CFG")), "cfg");
        Ecrire(Chemin(nom + QStringLiteral(".ab")), "ab");
        EXPECT_EQ(NomsSeuls(ListerFichiersAssocies(b.NomFichier(), ExtensionsANePasCopier(), b.NomsFichiers(),
                                                   true)),
                  (QStringList{nom + QStringLiteral(".CFG"), nom + QStringLiteral(".ab")}));
        b.Fermer();
        EXPECT_TRUE(SupprimerFichiersBase(b));
        QStringList restants = Fichiers();
        restants.sort();
        QStringList attendus = autres;
        attendus.sort();
        EXPECT_EQ(restants, attendus) << nom.toStdString();
    }
}

TEST_F(CopieBaseTest, DeletingABaseTakesItsShortExtensionsAndItsParametersOnly) {
    BaseLocaux b;
    CreerBase(b);
    for (const char* n : {"ecole.x", "ecole.ab", "ecole2.ab", "ecole.abc"})
        Ecrire(Chemin(QString::fromUtf8(n)), "x");
    b.Fermer();
    EXPECT_TRUE(SupprimerFichiersBase(b));
    EXPECT_EQ(Fichiers(), (QStringList{"ecole.abc", "ecole.bak", "ecole.kzl", "ecole.~zef", "ecole2.ab"}));
    // Nothing left to delete: still all gone.
    EXPECT_TRUE(SupprimerFichiersBase(b));
}

TEST_F(CopieBaseTest, RelatedFilesAreCopiedWholeOverTheirTargets) {
    const QString source = Chemin(QStringLiteral("ecole.CFG"));
    Ecrire(source, "nouveau contenu");
    const QDateTime date = QDateTime::currentDateTime().addDays(-3);
    {
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(date, QFileDevice::FileModificationTime));
    }
    Ecrire(Chemin(QStringLiteral("copie.CFG")), "ancien contenu bien plus long que le nouveau");
    ASSERT_EQ(CopierFichiersAssocies({source, Chemin(QStringLiteral("disparu.CFG"))},
                                     Chemin(QStringLiteral("copie.zef"))),
              nullptr);
    EXPECT_EQ(Contenu(Chemin(QStringLiteral("copie.CFG"))), QByteArray("nouveau contenu"));
    EXPECT_EQ(QFileInfo(Chemin(QStringLiteral("copie.CFG"))).lastModified().toSecsSinceEpoch(),
              date.toSecsSinceEpoch());
    // Onto itself: left as it is.
    EXPECT_EQ(CopierFichiersAssocies({source}, Chemin(QStringLiteral("ecole.zef"))), nullptr);
    EXPECT_EQ(Contenu(source), QByteArray("nouveau contenu"));

    const QString cible = Chemin(QStringLiteral("absent/copie.zef"));
    const IResultat echec = CopierFichiersAssocies({source}, cible);
    ASSERT_NE(echec, nullptr);
    EXPECT_EQ(echec->GetMessage(), QStringLiteral("Erreur de copie du fichier %1 en %2")
                                       .arg(source, Chemin(QStringLiteral("absent/copie.CFG"))));
    // No temporary file is left behind.
    EXPECT_EQ(Fichiers(), (QStringList{"copie.CFG", "ecole.CFG"}));
}

TEST_F(CopieBaseTest, ACopyUnderAnotherNameLeavesTheBaseAndTakesItsRelatedFiles) {
    BaseLocaux b;
    CreerBase(b);
    CreerLocal(b, "Préau", 90);
    const IResultat refus = EnregistrerUneCopieSous(b, Chemin(QStringLiteral("ecole.zef")), false);
    ASSERT_NE(refus, nullptr);
    EXPECT_EQ(refus->GetMessage(),
              QStringLiteral("Appel EnregistrerUneCopieSous avec même fichier que la base source"));

    const QString copie = Chemin(QStringLiteral("copie.zef"));
    ASSERT_EQ(EnregistrerUneCopieSous(b, copie, false, true, ExtensionsANePasCopier()), nullptr);
    EXPECT_EQ(b.NomFichier(), Chemin(QStringLiteral("ecole.zef")));
    EXPECT_TRUE(b.FichierControle().Fichier.EstOuvert());
    EXPECT_EQ(Contenu(Chemin(QStringLiteral("copie.CFG"))), QByteArray("cfg"));
    EXPECT_EQ(Contenu(Chemin(QStringLiteral("copie.~zef"))), QByteArray("secours"));
    EXPECT_FALSE(QFile::exists(Chemin(QStringLiteral("copie.kzl"))));
    EXPECT_FALSE(QFile::exists(Chemin(QStringLiteral("copie.bak"))));
    const auto attendu = Locaux(b);
    BaseLocaux c(1);
    ASSERT_EQ(c.Ouvrir(copie), nullptr);
    EXPECT_EQ(Locaux(c), attendu);
}

TEST_F(CopieBaseTest, ACopyReplacingAnOlderBaseDeletesNothingUntilItIsWritten) {
    BaseLocaux b;
    CreerBase(b);
    const QString copie = Chemin(QStringLiteral("copie.zef"));
    Ecrire(copie, "ancienne base");
    Ecrire(Chemin(QStringLiteral("copie.CFG")), "anciens paramètres");
    Ecrire(Chemin(QStringLiteral("copie.x1")), "reste");
    Ecrire(Chemin(QStringLiteral("copie.~zef")), "secours de l'ancienne");

    // A base that cannot be written faithfully: the older base stays whole.
    b.Fragile->Echec = true;
    EXPECT_NE(EnregistrerUneCopieSous(b, copie, true), nullptr);
    EXPECT_EQ(Contenu(copie), QByteArray("ancienne base"));
    EXPECT_EQ(Contenu(Chemin(QStringLiteral("copie.CFG"))), QByteArray("anciens paramètres"));
    EXPECT_TRUE(QFile::exists(Chemin(QStringLiteral("copie.x1"))));

    b.Fragile->Echec = false;
    ASSERT_EQ(EnregistrerUneCopieSous(b, copie, true), nullptr);
    EXPECT_NE(Contenu(copie), QByteArray("ancienne base"));
    // The leftovers of the older base are gone, its longer extensions stay; no related file was asked.
    EXPECT_FALSE(QFile::exists(Chemin(QStringLiteral("copie.CFG"))));
    EXPECT_FALSE(QFile::exists(Chemin(QStringLiteral("copie.x1"))));
    EXPECT_EQ(Contenu(Chemin(QStringLiteral("copie.~zef"))), QByteArray("secours de l'ancienne"));
}

TEST_F(CopieBaseTest, CopyingTheFilesTakesThemAsOnDiskAndNeverOverTheBase) {
    BaseLocaux b;
    CreerBase(b);
    CreerLocal(b, "Pas encore enregistré", 1);
    const QString cible = Chemin(QStringLiteral("double.sav"));
    ASSERT_EQ(CopierFichiers(b, cible, true, {QStringLiteral(".kzl")}), nullptr);
    // A single-file base: the copy takes the name as given.
    EXPECT_EQ(Contenu(cible), Contenu(b.NomFichier()));
    EXPECT_EQ(Contenu(Chemin(QStringLiteral("double.CFG"))), QByteArray("cfg"));
    EXPECT_FALSE(QFile::exists(Chemin(QStringLiteral("double.kzl"))));

    const QByteArray avant = Contenu(b.NomFichier());
    const IResultat refus = CopierFichiers(b, b.NomFichier());
    ASSERT_NE(refus, nullptr);
    EXPECT_EQ(refus->GetMessage(),
              QStringLiteral("Impossible de copier le fichier %1 en %1").arg(b.NomFichier()));
    EXPECT_EQ(Contenu(b.NomFichier()), avant);
}

TEST_F(CopieBaseTest, SavingUnderANewNameMovesTheBaseThere) {
    BaseLocaux b;
    CreerBase(b);
    CreerLocal(b, "Préau", 90);
    const QString ancien = b.NomFichier();
    const QByteArray ancienContenu = Contenu(ancien);
    const QString nouveau = Chemin(QStringLiteral("college.zef"));

    // A file of the chosen name held by another opener: the name is asked again.
    const QString occupe = Chemin(QStringLiteral("occupe.zef"));
    Ecrire(occupe, "tenu");
    TVerrouFichier autre;
    ASSERT_EQ(autre.Ouvrir(occupe, GOF_LectureEcritureExclusive), TVerrouFichier::EOuverture::Ouvert);

    DemandeScriptee demande;
    demande.Reponses = {occupe, nouveau};
    ASSERT_EQ(EnregistrerSous(b, demande, {}, nullptr, {}, true, ExtensionsANePasCopier()), nullptr);
    EXPECT_EQ(demande.Questions, 2);
    EXPECT_EQ(Contenu(occupe), QByteArray("tenu"));
    EXPECT_EQ(b.NomFichier(), nouveau);
    EXPECT_TRUE(b.FichierControle().Fichier.EstOuvert());
    EXPECT_FALSE(b.EstDansEtat(EtatBaseEnregistrementSous));
    EXPECT_EQ(demande.Apres, QStringList{ancien});
    EXPECT_EQ(demande.Recentes, 1);
    // The previous file is left as it was; the related files followed.
    EXPECT_EQ(Contenu(ancien), ancienContenu);
    EXPECT_EQ(Contenu(Chemin(QStringLiteral("college.CFG"))), QByteArray("cfg"));
    EXPECT_FALSE(QFile::exists(Chemin(QStringLiteral("college.kzl"))));

    // Later saves go to the new file.
    CreerLocal(b, "Gymnase", 200);
    ASSERT_EQ(b.Enregistrer(), nullptr);
    EXPECT_EQ(Contenu(ancien), ancienContenu);
    const auto attendu = Locaux(b);
    b.Fermer();
    BaseLocaux c(1);
    ASSERT_EQ(c.Ouvrir(nouveau), nullptr);
    EXPECT_EQ(Locaux(c), attendu);
    EXPECT_EQ(attendu.count(QStringLiteral("Gymnase")), 1u);
}

TEST_F(CopieBaseTest, SavingUnderTheSameNameIsAPlainSaveAndCancellingWritesNothing) {
    BaseLocaux b;
    CreerBase(b);
    const QStringList avant = Fichiers();
    {
        DemandeScriptee demande; // no answer: cancelled
        CreerLocal(b, "Préau", 90);
        const QByteArray contenu = Contenu(b.NomFichier());
        EXPECT_THROW(EnregistrerSous(b, demande), EExceptionAbandonUtilisateur);
        EXPECT_EQ(Contenu(b.NomFichier()), contenu);
        EXPECT_EQ(b.NomFichier(), Chemin(QStringLiteral("ecole.zef")));
    }
    DemandeScriptee demande;
    demande.Reponses = {Chemin(QStringLiteral("ecole.zef"))};
    ASSERT_EQ(EnregistrerSous(b, demande, {}, nullptr, {}, true, ExtensionsANePasCopier()), nullptr);
    EXPECT_EQ(demande.Recentes, 0);
    EXPECT_TRUE(demande.Apres.isEmpty());
    EXPECT_EQ(Fichiers(), avant);
    BaseLocaux c(1);
    ASSERT_EQ(c.Ouvrir(Chemin(QStringLiteral("ecole.zef")), {GOF_LectureSeule}), nullptr);
    EXPECT_EQ(Locaux(c).count(QStringLiteral("Préau")), 1u);
}

TEST_F(CopieBaseTest, AFailedSaveUnderANewNamePutsTheBaseBackOnItsFiles) {
    BaseLocaux b;
    CreerBase(b);
    b.Fragile->Echec = true;
    DemandeScriptee demande;
    demande.Reponses = {Chemin(QStringLiteral("college.zef"))};
    EXPECT_THROW(EnregistrerSous(b, demande), EExceptionEcritureFichier);
    EXPECT_EQ(b.NomFichier(), Chemin(QStringLiteral("ecole.zef")));
    EXPECT_TRUE(b.FichierControle().Fichier.EstOuvert());
    EXPECT_FALSE(QFile::exists(Chemin(QStringLiteral("college.zef"))));
    EXPECT_FALSE(b.EstDansEtat(EtatBaseEnregistrementSous));
    EXPECT_EQ(demande.Recentes, 0);
    b.Fragile->Echec = false;
    EXPECT_EQ(b.Enregistrer(), nullptr);
}

// The files of a base before its conversion are deleted by its next save only when the converted base
// replaces them (same name, other extension); a base saved under another name leaves them alone.
TEST_F(CopieBaseTest, FilesOfTheBaseBeforeConversionSurviveASaveUnderAnotherName) {
    for (const bool extensionSeule : {false, true}) {
        SCOPED_TRACE(extensionSeule);
        BaseLocaux b;
        CreerBase(b);
        const QString ancien = b.NomFichier();
        const QString ancienneBase = Chemin(QStringLiteral("ecole.sav"));
        Ecrire(ancienneBase, "v10");
        b.AffecterAnciensFichiers({ancienneBase});
        DemandeScriptee demande;
        demande.Reponses = {
            Chemin(extensionSeule ? QStringLiteral("ecole.zef2") : QStringLiteral("autre.zef"))};
        ASSERT_EQ(EnregistrerSous(b, demande, {}, nullptr, {}, true, ExtensionsANePasCopier()), nullptr);
        ASSERT_EQ(b.Enregistrer(), nullptr);
        EXPECT_EQ(QFile::exists(ancienneBase), !extensionSeule);
        EXPECT_EQ(QFile::exists(ancien), !extensionSeule);
        b.Fermer();
        for (const QString& f : Fichiers())
            QFile::remove(Chemin(f));
    }
}

TEST_F(CopieBaseTest, TheUserParametersAreNotCopiedWhenTheSaveWritesThem) {
    BaseLocaux b;
    CreerBase(b);
    DemandeScriptee demande;
    demande.Parametres = true;
    demande.Reponses = {Chemin(QStringLiteral("college.zef"))};
    ASSERT_EQ(EnregistrerSous(b, demande, {}, nullptr, {}, true, ExtensionsANePasCopier()), nullptr);
    EXPECT_FALSE(QFile::exists(Chemin(QStringLiteral("college.CFG"))));
    EXPECT_EQ(Contenu(Chemin(QStringLiteral("college.~zef"))), QByteArray("secours"));
}

TEST_F(CopieBaseTest, ACloneHoldsTheBaseContentAndLeavesTheBaseAlone) {
    BaseLocaux b;
    CreerBase(b);
    const auto clone = Cloner(b, [] { return std::make_unique<BaseLocaux>(-1); });
    ASSERT_NE(clone, nullptr);
    auto& c = static_cast<BaseLocaux&>(*clone);
    EXPECT_TRUE(c.EstDansEtat(EtatBaseClone));
    EXPECT_EQ(Locaux(c), Locaux(b));
    EXPECT_EQ(c.Locaux->CompteurIdent(), b.Locaux->CompteurIdent());
    CreerLocal(c, "Seulement dans le clone", 3);
    EXPECT_EQ(Locaux(b).count(QStringLiteral("Seulement dans le clone")), 0u);
}

// name -> (content, modification time) of every item of an archive.
std::map<QString, std::pair<QByteArray, qint64>> LireArchive(const QString& nom) {
    std::map<QString, std::pair<QByteArray, qint64>> r;
    int code = 0;
    zip_t* z = zip_open(QFile::encodeName(nom).constData(), ZIP_RDONLY, &code);
    if (!z) return r;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t s;
        zip_stat_index(z, zip_uint64_t(i), 0, &s);
        QByteArray octets(qsizetype(s.size), '\0');
        zip_file_t* f = zip_fopen_index(z, zip_uint64_t(i), 0);
        zip_fread(f, octets.data(), s.size);
        zip_fclose(f);
        r[QString::fromUtf8(s.name)] = {octets, qint64(s.mtime)};
    }
    zip_discard(z);
    return r;
}

TEST_F(CopieBaseTest, ZippedBasesHoldBareNamesContentsAndTimes) {
    const struct {
        const char* Nom;
        const char* Archive;
    } noms[] = {{"envoi", "envoi.zip"},
                {"envoi.ZIP", "envoi.ZIP"},
                {"envoi.Zip", "envoi.Zip"},
                {"envoi.zef", "envoi.zef.zip"}};
    for (const auto& n : noms)
        EXPECT_EQ(QFileInfo(TCompresseurLibZip(Chemin(QString::fromUtf8(n.Nom))).NomArchive()).fileName(),
                  QString::fromUtf8(n.Archive));

    BaseLocaux b;
    CreerBase(b);
    {
        TCompresseurLibZip zip(Chemin(QStringLiteral("envoi")));
        EXPECT_TRUE(ZipperFichiers(b, zip, true, ExtensionsANePasCopier()));
        EXPECT_FALSE(zip.AjouterFichier(Chemin(QStringLiteral("absent.txt"))));
        ASSERT_EQ(zip.Enregistrer(), nullptr);
    }
    const auto items = LireArchive(Chemin(QStringLiteral("envoi.zip")));
    ASSERT_EQ(items.size(), 3u);
    for (const char* n : {"ecole.zef", "ecole.CFG", "ecole.~zef"}) {
        const QString nom = QString::fromUtf8(n);
        ASSERT_EQ(items.count(nom), 1u) << n;
        EXPECT_EQ(items.at(nom).first, Contenu(Chemin(nom))) << n;
        // Zip times are kept to two seconds.
        EXPECT_LE(std::abs(items.at(nom).second - QFileInfo(Chemin(nom)).lastModified().toSecsSinceEpoch()),
                  2)
            << n;
    }

    // A base named by its file: its own file is one of its related files. A closed base adds nothing.
    {
        TCompresseurLibZip zip(Chemin(QStringLiteral("seul.zip")));
        EXPECT_TRUE(ZipperFichiers(b.NomFichier(), zip, false, {QStringLiteral(".zef")}));
        b.Fermer();
        EXPECT_FALSE(ZipperFichiers(b, zip, false, {}));
        ASSERT_EQ(zip.Enregistrer(), nullptr);
    }
    const auto seul = LireArchive(Chemin(QStringLiteral("seul.zip")));
    ASSERT_EQ(seul.size(), 1u);
    EXPECT_EQ(seul.begin()->first, QStringLiteral("ecole.zef"));

    // An archive that cannot be opened is refused at once.
    Ecrire(Chemin(QStringLiteral("abime.zip")), "pas une archive");
    EXPECT_THROW(TCompresseurLibZip(Chemin(QStringLiteral("abime.zip"))), EResultat);
}

} // namespace cas_CopieBaseTest
