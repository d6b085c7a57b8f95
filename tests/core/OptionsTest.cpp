#include "core/Options.h"

#include "core/BinaryFormatter.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace cas_OptionsTest {

QByteArray LireFichier(const QString& chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

void EcrireFichier(const QString& chemin, const QByteArray& contenu) {
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenu);
}

// Scripted editor: records what it was given and answers a prepared value.
class EditeurScripte : public IOptionSaisiesDiverses {
public:
    bool SaisirValeur(const QString& titre, TypeValeurProp& valeur, const QStringList& noms,
                      QObject*) override {
        ++appels;
        dernierTitre = titre;
        derniersNoms = noms;
        if (!reponse) return false;
        valeur = *reponse;
        return true;
    }
    int appels = 0;
    QString dernierTitre;
    QStringList derniersNoms;
    std::optional<TypeValeurProp> reponse;
};

// Variables of an option set covering every type of declaration.
struct VariablesEssai {
    qint32 entier = 3;
    quint8 couleur = 1;
    quint32 cardinal = 7;
    qint64 grand = -5;
    double reel = 1.5;
    double date = 0;
    QString texte = QStringLiteral("abc");
    bool actif = false;
    QByteArray jours = QByteArray("\x05\x02", 2); // lundi, mercredi, element 9
    QByteArray ensemble = QByteArray("\x3A", 1);  // 1, 3..5
};
VariablesEssai Essai;

class TOptionsEssai : public TOptionsWrapper {
public:
    TOptionsEssai() { Nom = QStringLiteral("Options essai"); }

protected:
    std::vector<TDeclarationOption> TableOptions() const override {
        const QStringList couleurs{"rouge", "vert", "bleu"};
        const QStringList jours{"lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi", "dimanche"};
        return {
            DeclarerGroupe("n"),
            DeclarerInteger(
                "n.entier", "un entier", 3, [] { return Essai.entier; }, [](qint32 v) { Essai.entier = v; }),
            DeclarerEnumere(
                "n.couleur", "une couleur", "TCouleur", couleurs, 1, [] { return Essai.couleur; },
                [](quint8 v) { Essai.couleur = v; }),
            DeclarerCardinal(
                "n.cardinal", "un cardinal", 7, [] { return Essai.cardinal; },
                [](quint32 v) { Essai.cardinal = v; }),
            DeclarerInt64(
                "n.grand", "un grand", -5, [] { return Essai.grand; }, [](qint64 v) { Essai.grand = v; }),
            DeclarerExtended(
                "n.reel", "un réel", 1.5, [] { return Essai.reel; }, [](double v) { Essai.reel = v; }),
            DeclarerDateTime(
                "date", "une date", 0, [] { return Essai.date; }, [](double v) { Essai.date = v; }),
            DeclarerChaine(
                "texte", "un texte", "abc", [] { return Essai.texte; }, [](QString v) { Essai.texte = v; }),
            DeclarerBooleen(
                "actif", "un booléen", false, [] { return Essai.actif; }, [](bool v) { Essai.actif = v; }),
            DeclarerEnsembleEnumere(
                "e.jours", "des jours", "TJours", jours, QByteArray("\x05\x02", 2), 2,
                [] { return Essai.jours; }, [](QByteArray v) { Essai.jours = v; }),
            DeclarerEnsemble(
                "e.ensemble", "un ensemble", QByteArray("\x3A", 1), 1, [] { return Essai.ensemble; },
                [](QByteArray v) { Essai.ensemble = v; }),
        };
    }
};

int IndexDe(const TOptionsWrapper& o, const QString& nom) {
    for (int i = 0; i < o.NombreOptions(); ++i)
        if (o.NomOption(i) == nom) return i;
    return -1;
}

class OptionsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dossier.isValid());
        TOptionsWrapper::DefinirDossierOptions(dossier.path());
        OptionsLibrairies = TOptionsLibrairies{};
        Essai = VariablesEssai{};
        // 06:00 is exact in 15 digits, the precision of the option file.
        Essai.date = DateTimeVersJours(QDateTime(QDate(2024, 3, 5), QTime(6, 0)));
    }
    void TearDown() override {
        TOptionsWrapper::DefinirDossierOptions(QString());
        OptionsLibrairies = TOptionsLibrairies{};
    }
    QTemporaryDir dossier;
};

const char* const FichierDefautsLibrairies = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                             "<Options>\n"
                                             "  <Proprietes nom=\"assertions\">\n"
                                             "    <Boolean nom=\"asm_int_3\" val=\"0\"/>\n"
                                             "  </Proprietes>\n"
                                             "  <Boolean nom=\"debug\" val=\"0\"/>\n"
                                             "  <Proprietes nom=\"netbase\">\n"
                                             "    <Boolean nom=\"affichageTrace\" val=\"0\"/>\n"
                                             "  </Proprietes>\n"
                                             "  <Proprietes nom=\"resultatbase\">\n"
                                             "    <Integer nom=\"profondeurpileappels\" val=\"-1\"/>\n"
                                             "    <Boolean nom=\"tracer\" val=\"0\"/>\n"
                                             "    <Boolean nom=\"tracerpileappel\" val=\"0\"/>\n"
                                             "  </Proprietes>\n"
                                             "  <Proprietes nom=\"serveurhttp\">\n"
                                             "    <Boolean nom=\"desactiverfiltrefichiers\" val=\"0\"/>\n"
                                             "  </Proprietes>\n"
                                             "  <Proprietes nom=\"trace\">\n"
                                             "    <Boolean nom=\"actif\" val=\"0\"/>\n"
                                             "  </Proprietes>\n"
                                             "  <Proprietes nom=\"xi\">\n"
                                             "    <Boolean nom=\"checkIndexes\" val=\"0\"/>\n"
                                             "    <Boolean nom=\"debugxi\" val=\"0\"/>\n"
                                             "    <Boolean nom=\"IgnoreCheckCurrent\" val=\"-1\"/>\n"
                                             "    <Boolean nom=\"verifximodifie\" val=\"0\"/>\n"
                                             "  </Proprietes>\n"
                                             "</Options>\n";

TEST_F(OptionsFixture, OptionsLibrairiesDeclarees) {
    TOptionsWrapperLibrairies o;
    EXPECT_EQ(o.Nom, QStringLiteral("Options librairies"));
    o.Reinitialiser();
    struct Attendu {
        const char* nom;
        const char* description;
        const char* type;
        const char* valeur;
    };
    const Attendu attendus[] = {
        {"assertions.asm_int_3", "point d'arrêt automatique sur assertion fausse", "Boolean", "FALSE"},
        {"debug", "active le mode de debug (accès aux menus + infos détaillées)", "Boolean", "FALSE"},
        {"netbase.affichageTrace", "Affichage du compte rendu de la lecture et écriture", "Boolean", "FALSE"},
        {"resultatbase.profondeurpileappels", "Profondeur pile d'appels (-1 pour tracer la pile complète)",
         "Integer", "-1"},
        {"resultatbase.tracer", nullptr, "Boolean", "FALSE"},
        {"resultatbase.tracerpileappel", nullptr, "Boolean", "FALSE"},
        {"serveurhttp.desactiverfiltrefichiers", "Désactiver le filtrage des fichiers Http", "Boolean",
         "FALSE"},
        {"trace.actif", "activation des traces", "Boolean", "FALSE"},
        {"xi.checkIndexes", "vérification des indexes", "Boolean", "FALSE"},
        {"xi.debugxi", "debug des xi", "Boolean", "FALSE"},
        {"xi.IgnoreCheckCurrent", "ignore interdiction usage article \"courant\"", "Boolean", "TRUE"},
        {"xi.verifximodifie", "vérification de non validation", "Boolean", "FALSE"},
    };
    ASSERT_EQ(o.NombreOptions(), 12);
    for (int i = 0; i < 12; ++i) {
        const Attendu& a = attendus[i];
        EXPECT_EQ(o.NomOption(i), QString::fromUtf8(a.nom)) << i;
        if (a.description) {
            EXPECT_EQ(o.DescriptionOption(i), QString::fromUtf8(a.description)) << a.nom;
        }
        EXPECT_FALSE(o.DescriptionOption(i).isEmpty()) << a.nom;
        EXPECT_EQ(o.TypeTexte(i), QString::fromUtf8(a.type)) << a.nom;
        EXPECT_EQ(o.ValeurTexte(i), QString::fromUtf8(a.valeur)) << a.nom;
        EXPECT_TRUE(o.EstValeurParDefaut(i)) << a.nom;
    }
    EXPECT_THROW(o.NomOption(12), EExceptionProprieteInexistante);
}

TEST_F(OptionsFixture, DeclarerPuisAppliquerNeChangeRien) {
    OptionsLibrairies.Debug = true;
    OptionsLibrairies.IgnoreCheckCurrent = false;
    OptionsLibrairies.ResultatBaseProfondeurPileAppels = 12;
    TOptionsWrapperLibrairies o;
    o.Reinitialiser();
    o.Appliquer();
    EXPECT_TRUE(OptionsLibrairies.Debug);
    EXPECT_FALSE(OptionsLibrairies.IgnoreCheckCurrent);
    EXPECT_EQ(OptionsLibrairies.ResultatBaseProfondeurPileAppels, 12);
    EXPECT_FALSE(OptionsLibrairies.TraceActif);
    EXPECT_FALSE(o.EstValeurParDefaut(IndexDe(o, "debug")));

    const VariablesEssai avant = Essai;
    TOptionsEssai e;
    e.Reinitialiser();
    e.Appliquer();
    EXPECT_EQ(Essai.entier, avant.entier);
    EXPECT_EQ(Essai.couleur, avant.couleur);
    EXPECT_EQ(Essai.date, avant.date);
    EXPECT_EQ(Essai.texte, avant.texte);
    EXPECT_EQ(Essai.jours, avant.jours);
    EXPECT_EQ(Essai.ensemble, avant.ensemble);
}

TEST_F(OptionsFixture, ModifierEtRestaurer) {
    TOptionsWrapperLibrairies o;
    EditeurScripte editeur;
    editeur.reponse = TypeValeurProp::DepuisInteger(5);
    o.Editeur = &editeur;
    o.Reinitialiser();

    const int debug = IndexDe(o, "debug");
    EXPECT_TRUE(o.Modifier(debug, nullptr));
    EXPECT_EQ(editeur.appels, 0);
    EXPECT_EQ(o.ValeurTexte(debug), QStringLiteral("TRUE"));
    EXPECT_FALSE(o.EstValeurParDefaut(debug));
    EXPECT_FALSE(OptionsLibrairies.Debug); // only the tree until applied

    const int profondeur = IndexDe(o, "resultatbase.profondeurpileappels");
    EXPECT_TRUE(o.Modifier(profondeur, nullptr));
    EXPECT_EQ(editeur.appels, 1);
    EXPECT_EQ(editeur.dernierTitre,
              QStringLiteral("Modification de resultatbase.profondeurpileappels (Integer)"));
    EXPECT_EQ(o.ValeurTexte(profondeur), QStringLiteral("5"));

    editeur.reponse.reset(); // cancelled: nothing stored
    EXPECT_TRUE(o.Modifier(profondeur, nullptr));
    EXPECT_EQ(o.ValeurTexte(profondeur), QStringLiteral("5"));

    o.Appliquer();
    EXPECT_TRUE(OptionsLibrairies.Debug);
    EXPECT_EQ(OptionsLibrairies.ResultatBaseProfondeurPileAppels, 5);

    EXPECT_TRUE(o.RestaurerDefaut(profondeur));
    EXPECT_TRUE(o.RestaurerDefaut(debug));
    EXPECT_TRUE(o.EstValeurParDefaut(profondeur));
    EXPECT_EQ(o.ValeurTexte(debug), QStringLiteral("FALSE"));
}

TEST_F(OptionsFixture, TextesDesValeursEtTypes) {
    TOptionsEssai o;
    o.Reinitialiser();
    struct Attendu {
        const char* nom;
        const char* type;
        const char* valeur;
    };
    const Attendu attendus[] = {
        {"n.entier", "Integer", "3"},
        {"n.couleur", "TCouleur", "vert"},
        {"n.cardinal", "Cardinal", "7"},
        {"n.grand", "Int64", "-5"},
        {"n.reel", "Extended", "1,5"},
        {"date", "TDateTime", "05/03/2024"},
        {"texte", "STRING", "abc"},
        {"actif", "Boolean", "FALSE"},
        {"e.jours", "TJours", "[lundi, mercredi, 9]"},
        {"e.ensemble", "Set", "[1,3..5]"},
    };
    for (const Attendu& a : attendus) {
        const int i = IndexDe(o, a.nom);
        ASSERT_GE(i, 0) << a.nom;
        EXPECT_EQ(o.TypeTexte(i), QString::fromUtf8(a.type)) << a.nom;
        EXPECT_EQ(o.ValeurTexte(i), QString::fromUtf8(a.valeur)) << a.nom;
    }

    // An enumerated value beyond its names is shown as its number.
    o.Valeurs.Affecter("n.couleur", TypeValeurProp::DepuisInteger(7));
    EXPECT_EQ(o.ValeurTexte(IndexDe(o, "n.couleur")), QStringLiteral("7"));
    o.Valeurs.Affecter("n.blob", TypeValeurProp::CreerBlob("xy"));
    EXPECT_EQ(o.ValeurTexte(IndexDe(o, "n.blob")), QStringLiteral("Blob"));
    EXPECT_EQ(o.TypeTexte(IndexDe(o, "n.blob")), QStringLiteral("Blob"));

    // The editor receives the value names of an enumeration.
    EditeurScripte editeur;
    editeur.reponse = TypeValeurProp::DepuisInteger(2);
    o.Editeur = &editeur;
    o.Modifier(IndexDe(o, "n.couleur"), nullptr);
    EXPECT_EQ(editeur.dernierTitre, QStringLiteral("Modification de n.couleur (TCouleur)"));
    EXPECT_EQ(editeur.derniersNoms, (QStringList{"rouge", "vert", "bleu"}));
    EXPECT_EQ(o.ValeurTexte(IndexDe(o, "n.couleur")), QStringLiteral("bleu"));
}

TEST_F(OptionsFixture, FichierEcritExactementEtRelu) {
    TOptionsWrapperLibrairies o;
    EXPECT_EQ(o.NomFichier(), dossier.path() + QStringLiteral("/Options librairies.xml"));
    o.Reinitialiser();
    o.Enregistrer();
    EXPECT_EQ(LireFichier(o.NomFichier()), QByteArray(FichierDefautsLibrairies));

    OptionsLibrairies.Debug = true;
    OptionsLibrairies.ResultatBaseProfondeurPileAppels = 40;
    TOptionsWrapperLibrairies modifiees;
    modifiees.Reinitialiser();
    modifiees.Enregistrer();

    OptionsLibrairies = TOptionsLibrairies{};
    TOptionsWrapper::ChargerOptions<TOptionsWrapperLibrairies>();
    EXPECT_TRUE(OptionsLibrairies.Debug);
    EXPECT_EQ(OptionsLibrairies.ResultatBaseProfondeurPileAppels, 40);
    EXPECT_TRUE(QFile::exists(o.NomFichier()));

    // Every type goes through the file and back into its variable.
    TOptionsEssai e;
    Essai.entier = -8;
    Essai.couleur = 2;
    Essai.cardinal = 4000000000u;
    Essai.grand = 1LL << 40;
    Essai.reel = 0.25;
    Essai.texte = QStringLiteral("é <&> \"x\"");
    Essai.actif = true;
    Essai.jours = QByteArray("\x40\x00", 2);
    Essai.ensemble = QByteArray("\x81", 1);
    const VariablesEssai ecrites = Essai;
    e.Reinitialiser();
    e.Enregistrer();
    Essai = VariablesEssai{};
    TOptionsWrapper::ChargerOptions<TOptionsEssai>();
    EXPECT_EQ(Essai.entier, ecrites.entier);
    EXPECT_EQ(Essai.couleur, ecrites.couleur);
    EXPECT_EQ(Essai.cardinal, ecrites.cardinal);
    EXPECT_EQ(Essai.grand, ecrites.grand);
    EXPECT_EQ(Essai.reel, ecrites.reel);
    EXPECT_EQ(Essai.date, ecrites.date);
    EXPECT_EQ(Essai.texte, ecrites.texte);
    EXPECT_EQ(Essai.actif, ecrites.actif);
    EXPECT_EQ(Essai.jours, ecrites.jours);
    EXPECT_EQ(Essai.ensemble, ecrites.ensemble);
}

TEST_F(OptionsFixture, FichierPartielNAppliqueQueSesOptions) {
    TOptionsWrapperLibrairies o;
    EcrireFichier(o.NomFichier(), "<?xml version=\"1.0\"?>\n<Options>\n  <Proprietes nom=\"trace\">\n"
                                  "    <Boolean nom=\"actif\" val=\"-1\"/>\n  </Proprietes>\n</Options>\n");
    OptionsLibrairies.Debug = true;
    o.Charger();
    EXPECT_TRUE(OptionsLibrairies.TraceActif);
    EXPECT_TRUE(OptionsLibrairies.Debug);
    EXPECT_TRUE(OptionsLibrairies.IgnoreCheckCurrent);
    EXPECT_EQ(OptionsLibrairies.ResultatBaseProfondeurPileAppels, -1);
    EXPECT_TRUE(QFile::exists(o.NomFichier()));
}

TEST_F(OptionsFixture, FichierCorrompuSupprimeValeursGardees) {
    struct Cas {
        const char* nom;
        const char* contenu;
    };
    const Cas cas[] = {
        {"pas du XML", "ceci n'est pas du XML"},
        {"vide", ""},
        {"document tronqué", "<Options><Boolean nom=\"debug\" val=\"-1\"/>"},
        {"élément après la racine", "<Options><Boolean nom=\"debug\" val=\"-1\"/></Options><x/>"},
        {"tag inconnu", "<Options><Booleen nom=\"debug\" val=\"-1\"/></Options>"},
        // "debug" is applied before "trace.actif" fails its kind check: it must be undone.
        {"genre incorrect",
         "<Options><Boolean nom=\"debug\" val=\"-1\"/>"
         "<Proprietes nom=\"trace\"><Integer nom=\"actif\" val=\"1\"/></Proprietes></Options>"},
    };
    for (const Cas& c : cas) {
        OptionsLibrairies = TOptionsLibrairies{};
        OptionsLibrairies.NetbaseAffichageTrace = true;
        TOptionsWrapperLibrairies o;
        o.Reinitialiser();
        EcrireFichier(o.NomFichier(), c.contenu);
        o.Charger();
        EXPECT_FALSE(QFile::exists(o.NomFichier())) << c.nom;
        EXPECT_FALSE(OptionsLibrairies.Debug) << c.nom;
        EXPECT_FALSE(OptionsLibrairies.TraceActif) << c.nom;
        EXPECT_TRUE(OptionsLibrairies.NetbaseAffichageTrace) << c.nom;
        EXPECT_EQ(o.NombreOptions(), 12) << c.nom; // the trees are those of before the load
    }

    TOptionsWrapperLibrairies o;
    o.Charger(); // no file: nothing happens
    EXPECT_FALSE(QFile::exists(o.NomFichier()));
}

TEST_F(OptionsFixture, EnregistrementImpossibleSansErreur) {
    TOptionsWrapperLibrairies o;
    o.Reinitialiser();
    o.Enregistrer();
    const QByteArray avant = LireFichier(o.NomFichier());
    // A folder in place of the option folder's parent: nothing can be written there.
    EcrireFichier(dossier.filePath("fichier"), "x");
    TOptionsWrapper::DefinirDossierOptions(dossier.filePath("fichier/sous"));
    EXPECT_NO_THROW(o.Enregistrer());
    TOptionsWrapper::DefinirDossierOptions(dossier.path());
    EXPECT_EQ(LireFichier(o.NomFichier()), avant);
}

TEST_F(OptionsFixture, DossierParDefautDeLUtilisateur) {
    TOptionsWrapper::DefinirDossierOptions(QString());
    TOptionsWrapperLibrairies o;
    const QString attendu = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    EXPECT_TRUE(o.NomFichier().startsWith(attendu)) << o.NomFichier().toStdString();
    EXPECT_TRUE(o.NomFichier().endsWith(QStringLiteral("/Options librairies.xml")));
}

} // namespace cas_OptionsTest
