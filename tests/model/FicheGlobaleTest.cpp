// The global data: the per-user archive-folder list (its bound, a bad count, folders from a base that
// the user must have chosen), the dialog filters, the language configuration and the start of the
// work session.
#include "model/ecole/FicheGlobale.h"

#include "core/Dictionnaire.h"
#include "database/BasesOuvertes.h"
#include "database/NetBaseTrans.h"
#include "model/ecole/SauvegardeAutomatique.h"

#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace cas_FicheGlobaleTest {

constexpr TypeModule ModuleTextesFiche = 9411;
const TMessageCompile TextesFiche[] = {
    {1, "EcranPriBases", "Bases"},
    {2, "EcranPriDefautExtZeF", "zef"},
    {3, "EcranPriFilterCFG", "Paramètres (*.cfg)|*.cfg"},
    {4, "EcranPriSFilterCFG", "Paramètres utilisateur|*.cfg"},
    {5, "EcranPriDefautExtCFG", "cfg"},
};

class EnvironnementTest : public TEnvironnementSauvegarde {
public:
    EnvironnementTest(std::shared_ptr<QSettings> reglages, QString defaut)
        : TEnvironnementSauvegarde(std::move(reglages)), Defaut(std::move(defaut)) {}
    QString Defaut;
    bool Reponse = false;
    QStringList Demandes;
    bool AccepterDossier(const QString& d) override {
        Demandes << d;
        return Reponse;
    }
    QString RepertoireArchivageParDefaut() const override { return Defaut; }
};

class FicheGlobaleTest : public ::testing::Test {
protected:
    QTemporaryDir dossier;
    std::shared_ptr<QSettings> reglages;

    void SetUp() override {
        // Never the user's real settings.
        reglages = std::make_shared<QSettings>(dossier.filePath("reglages.ini"), QSettings::IniFormat);
    }
    void Stocker(const QString& nom, const QVariant& valeur) { reglages->setValue("Session/" + nom, valeur); }
    QVariant Stocke(const QString& nom) const { return reglages->value("Session/" + nom); }
    std::unique_ptr<TFicheGlobale> Creer() {
        return std::make_unique<TFicheGlobale>(reglages, [] { return QStringLiteral("fr"); });
    }
    static QString Dossier(int i) {
        return QStringLiteral("/srv/archives/d%1").arg(i, 2, 10, QLatin1Char('0'));
    }
};

TEST_F(FicheGlobaleTest, LaLectureDeLaListeNeLaisseRienTomberSansLeDire) {
    struct Cas {
        const char* nom;
        QVariant nombre; // invalid: absent
        int stockes;     // RepArch1..stockes, RepArch2 left empty
        int attendus;
        bool nombreInvalide;
        int ignores;
    };
    const Cas cas[] = {
        {"nombre exact", 4, 4, 3, false, 0},
        {"les valeurs au-delà du nombre ne comptent pas", 2, 5, 1, false, 0},
        {"un nombre qui n'est pas un entier lit ce qui est stocké", QStringLiteral("quatre"), 4, 3, true, 0},
        {"un nombre négatif lit ce qui est stocké", -1, 3, 2, true, 0},
        {"sans nombre, les valeurs stockées sont lues", QVariant(), 3, 2, false, 0},
        {"au-delà de cinquante, les dossiers sont signalés", 60, 60, 50, false, 9},
        {"un nombre démesuré ne lit que ce qui existe", QStringLiteral("2147483647"), 3, 2, false, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        reglages->clear();
        if (c.nombre.isValid()) Stocker("NombreRepertoiresArchives", c.nombre);
        for (int i = 1; i <= c.stockes; ++i)
            Stocker(QStringLiteral("RepArch%1").arg(i), i == 2 ? QString() : Dossier(i));
        auto fiche = Creer();
        EXPECT_EQ(fiche->DossiersArchivage().size(), c.attendus);
        EXPECT_EQ(fiche->BilanDossiersArchivage().NombreInvalide, c.nombreInvalide);
        EXPECT_EQ(fiche->BilanDossiersArchivage().Ignores.size(), c.ignores);
        if (c.ignores > 0) {
            EXPECT_EQ(fiche->BilanDossiersArchivage().Ignores.last(), Dossier(60));
        }
        EXPECT_TRUE(fiche->DossiersArchivage().contains(Dossier(1)));
        EXPECT_FALSE(fiche->DossiersArchivage().contains(QString()));
    }
}

TEST_F(FicheGlobaleTest, AjouterRecrireLaListeTrieeEtSignaleLaListePleine) {
    auto fiche = Creer();
    EXPECT_EQ(fiche->AjouterUnDossierDArchivage("/srv/b"), TAjoutDossierArchivage::Ajoute);
    EXPECT_EQ(fiche->AjouterUnDossierDArchivage("/srv/a/"), TAjoutDossierArchivage::Ajoute);
    EXPECT_EQ(fiche->AjouterUnDossierDArchivage("/srv/C"), TAjoutDossierArchivage::Ajoute);
    EXPECT_EQ(Stocke("NombreRepertoiresArchives").toInt(), 3);
    EXPECT_EQ(Stocke("RepArch1").toString(), "/srv/a");
    EXPECT_EQ(Stocke("RepArch2").toString(), "/srv/b");
    EXPECT_EQ(Stocke("RepArch3").toString(), "/srv/C");

    // Twice the same folder: one entry, the values written again.
    reglages->remove("Session/RepArch2");
    EXPECT_EQ(fiche->AjouterUnDossierDArchivage("/srv/b"), TAjoutDossierArchivage::DejaPresent);
    EXPECT_EQ(fiche->DossiersArchivage().size(), 3);
    EXPECT_EQ(Stocke("RepArch2").toString(), "/srv/b");
    EXPECT_EQ(fiche->AjouterUnDossierDArchivage("  "), TAjoutDossierArchivage::Refuse);

    for (int i = 4; i <= NombreMaxDossiersArchivage; ++i)
        ASSERT_EQ(fiche->AjouterUnDossierDArchivage(Dossier(i)), TAjoutDossierArchivage::Ajoute);
    EXPECT_EQ(fiche->AjouterUnDossierDArchivage("/srv/z"), TAjoutDossierArchivage::ListePleine);
    EXPECT_FALSE(fiche->DossiersArchivage().contains("/srv/z"));
    EXPECT_EQ(Stocke("NombreRepertoiresArchives").toInt(), NombreMaxDossiersArchivage);
    EXPECT_FALSE(Stocke("RepArch51").isValid());

    // What was written reads back the same.
    EXPECT_EQ(Creer()->DossiersArchivage(), fiche->DossiersArchivage());
}

TEST_F(FicheGlobaleTest, UnDossierVenuDUneBaseNEntreQueChoisiParLUtilisateur) {
    EnvironnementTest env(reglages, dossier.filePath("defaut"));
    auto fiche = Creer();
    const QString autre = dossier.filePath("recu");

    EXPECT_EQ(fiche->AjouterUnDossierDArchivage(autre, env), TAjoutDossierArchivage::Refuse);
    EXPECT_EQ(env.Demandes, QStringList{autre});
    EXPECT_TRUE(fiche->DossiersArchivage().isEmpty());
    EXPECT_FALSE(Stocke("NombreRepertoiresArchives").isValid());
    EXPECT_EQ(fiche->AjouterUnDossierDArchivage("C:\\Archives", env), TAjoutDossierArchivage::Refuse);

    // The default folder needs no question; an accepted folder is recorded once accepted.
    EXPECT_EQ(fiche->AjouterUnDossierDArchivage(env.Defaut, env), TAjoutDossierArchivage::Ajoute);
    env.Reponse = true;
    EXPECT_EQ(fiche->AjouterUnDossierDArchivage(autre, env), TAjoutDossierArchivage::Ajoute);
    EXPECT_TRUE(env.DossiersAcceptes().EstAccepte(autre));
    env.Reponse = false;
    EXPECT_EQ(fiche->AjouterUnDossierDArchivage(autre, env), TAjoutDossierArchivage::DejaPresent);
    EXPECT_EQ(env.Demandes.size(), 2); // once refused, once accepted, never again
}

TEST_F(FicheGlobaleTest, FiltresDesDialogues) {
    EnregistrerMessagesCompiles(ModuleTextesFiche, TextesFiche);
    FinaliserDictionnaire();
    auto fiche = Creer();
    EnregistrerMessagesCompiles(ModuleTextesFiche, {});
    FinaliserDictionnaire();

    EXPECT_EQ(fiche->FiltreBases(), "Bases ZEF (*.zef)|*.zef|Bases ZEF (*.bak)|*.bak|Bases ZEF (*.tmp)|*.tmp|"
                                    "Bases ZEF (*.arch)|*.arch");
    EXPECT_EQ(fiche->ExtensionParDefautBases(), "zef");
    EXPECT_EQ(fiche->FiltreOuvertureCFG(), "Paramètres (*.cfg)|*.cfg");
    EXPECT_EQ(fiche->FiltreEnregistrementCFG(), "Paramètres utilisateur|*.cfg");
    EXPECT_EQ(fiche->ExtensionParDefautCFG(), "cfg");
    EXPECT_EQ(TFicheGlobale::FiltreDAT(), "FichierDAT (*.DAT)| *.Dat");

    const std::pair<QString, QString> cas[] = {
        {fiche->FiltreBases(), "Bases ZEF (*.zef);;Bases ZEF (*.bak);;Bases ZEF (*.tmp);;Bases ZEF (*.arch)"},
        {TFicheGlobale::FiltreDAT(), "FichierDAT (*.Dat)"},
        {"Paramètres utilisateur|*.cfg;*.ini", "Paramètres utilisateur (*.cfg *.ini)"},
        {"Tout", "Tout"},
        {"", ""},
    };
    for (const auto& [filtre, attendu] : cas)
        EXPECT_EQ(FiltreDialogueQt(filtre), attendu) << filtre.toStdString();
}

TEST_F(FicheGlobaleTest, ConfigurationDeLaLangue) {
    struct Cas {
        const char* code;
        const char* traitementTexte;
        const char* fichier;
        int interface;
    };
    // From a previous configuration of Italian: German keeps its file.
    const TConfigurationLangue italien = ConfigurationDeLangue("it", {});
    const Cas cas[] = {
        {"it", "IT", "SpellIt.cfg", 13}, {"de", "FR", "SpellIt.cfg", 4}, {"nl", "NL", "Spell.cfg", 8},
        {"fr", "FR", "Spell.cfg", 12},   {"en", "FR", "Spell.cfg", 12},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.code);
        const TConfigurationLangue r = ConfigurationDeLangue(c.code, italien);
        EXPECT_EQ(r.LangueTraitementTexte, c.traitementTexte);
        EXPECT_EQ(r.FichierConfigurationOrthographe, c.fichier);
        EXPECT_EQ(r.LangueInterfaceOrthographe, c.interface);
    }

    QString code = "it";
    TFicheGlobale fiche(reglages, [&code] { return code; });
    EXPECT_EQ(fiche.ConfigurationLangue(), italien);
    EXPECT_EQ(FicheGlobale(), &fiche);
    // A language change configures again.
    code = "nl";
    fiche.ValiderLangue({});
    EXPECT_EQ(fiche.ConfigurationLangue().LangueTraitementTexte, "NL");
}

// ---- Work session ----

class SessionTest : public TNetSessionDeTravail {
public:
    SessionTest(TNetBase& b, bool peut) : TNetSessionDeTravail(b), peut_(peut) {}
    bool PeutDemarrer() const override { return peut_; }

private:
    bool peut_;
};

bool& SessionPermise() {
    static bool permise = true;
    return permise;
}

class FabriqueSession : public TCustomInstanciateurNetBase {
public:
    std::unique_ptr<TNetBase> Instancier(int numero) override {
        return std::make_unique<TNetBaseTrans>(
            numero, [](TNetBase& b) { return std::make_unique<SessionTest>(b, SessionPermise()); });
    }
};

class Compteur : public TObjetAbonne {
public:
    int n = 0;
    bool TraiterEvenement(TObjetAbonnant&, int, void*) override {
        ++n;
        return true;
    }
};

class SessionDeTravailTest : public ::testing::Test {
protected:
    void SetUp() override {
        ListeNetBases().LibererTout();
        InitialiserBasesOuvertes(std::make_shared<FabriqueSession>());
        AffecterBaseCourante(0);
    }
    void TearDown() override {
        ListeNetBases().LibererTout();
        ListeNetBases().DefinirInstanciateur({});
        DefinirTransactionsOrdres({});
        SessionPermise() = true;
    }
};

TEST_F(SessionDeTravailTest, LaSessionDemarreEtSAnnonceUneSeuleFois) {
    for (const bool permise : {true, false}) {
        SCOPED_TRACE(permise);
        ListeNetBases().LibererTout();
        SessionPermise() = permise;
        Compteur compteur;
        TNetSessionDeTravail& session = ObtenirNetBase(0)->SessionDeTravail();
        compteur.SAbonner(session, {TNetSessionDeTravail::EvenementSession()});
        EXPECT_EQ(DebuterSessionDeTravail(), permise);
        EXPECT_EQ(DebuterSessionDeTravail(), permise);
        EXPECT_EQ(session.EstDemarree(), permise);
        EXPECT_EQ(compteur.n, permise ? 1 : 0);
        compteur.SeDesabonner(session);
    }
}

} // namespace cas_FicheGlobaleTest
