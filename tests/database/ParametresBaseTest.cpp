#include "database/ParametresBase.h"

#include "core/BinaryFormatter.h"
#include "core/Parametres.h"
#include "database/ExceptionsNet.h"
#include "database/FichierBase.h"
#include "database/Version.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QtEndian>
#include <gtest/gtest.h>

namespace cas_ParametresBaseTest {

// A parameter object with two values: an integer and a text.
class ParametresSauvegarde : public TParametresBase {
public:
    explicit ParametresSauvegarde(const QString& nom = QStringLiteral("Sauvegarde")) : TParametresBase(nom) {}
    std::int32_t Delai = 0;
    QString Dossier;
    std::vector<std::int32_t> Commandes;

    void Lire(TBinaryFormatter& F) override {
        TParametresBase::Lire(F);
        F.LireInteger(Delai);
        F.LireString(Dossier);
    }
    void Ecrire(TBinaryFormatter& F) const override {
        TParametresBase::Ecrire(F);
        F.EcrireInteger(Delai);
        F.EcrireString(Dossier);
    }
    void ExecuterCommande(std::int32_t valeur, const std::vector<TParametreCommande>&) override {
        Commandes.push_back(valeur);
    }
};

QByteArray Ecrire(const TParametresBase& p) {
    TBinaryFormatter f;
    p.Ecrire(f);
    return static_cast<QBuffer*>(f.GetFlux())->data();
}

void Lire(TParametresBase& p, QByteArray octets) {
    QBuffer flux(&octets);
    flux.open(QIODevice::ReadOnly);
    TBinaryFormatter f(EEncodage::Windows1252, false, &flux, true);
    p.Lire(f);
}

class BaseSansTables : public INetBaseTables {
public:
    TPublisherStd publisher;
    bool EstDansEtat(int) const override { return false; }
    TPublisherStd* PublisherTables() override { return &publisher; }
    TNetXi* TableXi(const QString&) override { return nullptr; }
};

TEST(ParametresBaseTest, NameThenValuesAndTheNameIsChecked) {
    ParametresSauvegarde p;
    p.Delai = 30;
    p.Dossier = QStringLiteral("Archives été");
    const QByteArray octets = Ecrire(p);
    QByteArray attendu;
    attendu += QByteArray("\x0a\0\0\0Sauvegarde", 14);
    attendu += QByteArray("\x1e\0\0\0", 4);
    attendu += QByteArray("\x0c\0\0\0", 4) + QByteArray("Archives \xe9t\xe9");
    EXPECT_EQ(octets, attendu);

    // The name is compared ignoring case.
    ParametresSauvegarde q(QStringLiteral("SAUVEGARDE"));
    Lire(q, octets);
    EXPECT_EQ(q.Delai, 30);
    EXPECT_EQ(q.Dossier, QStringLiteral("Archives été"));

    // Another object's section is refused before any value is read.
    ParametresSauvegarde autre(QStringLiteral("Archivage"));
    try {
        Lire(autre, octets);
        ADD_FAILURE();
    } catch (const EExceptionLectureFichier& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Nom de paramètres de base incorrect (décalage ?)"));
    }
    EXPECT_EQ(autre.Delai, 0);
}

TEST(ParametresBaseTest, DictionaryOwnsUniqueCaseSensitiveNames) {
    TDictionnaireParametresBase d;
    EXPECT_TRUE(d.Ajouter(std::make_unique<ParametresSauvegarde>(QStringLiteral("A"))));
    EXPECT_FALSE(d.Ajouter(std::make_unique<ParametresSauvegarde>(QStringLiteral("A"))));
    EXPECT_TRUE(d.Ajouter(std::make_unique<ParametresSauvegarde>(QStringLiteral("a"))));
    EXPECT_FALSE(d.Ajouter(nullptr));
    EXPECT_TRUE(d.Ajouter(std::make_unique<ParametresSauvegarde>(QStringLiteral("B"))));
    EXPECT_EQ(d.Nombre(), 3);
    EXPECT_EQ(d.Chercher(QStringLiteral("a"))->Nom(), QStringLiteral("a"));
    EXPECT_EQ(d.Chercher(QStringLiteral("b")), nullptr);
    QStringList ordre;
    d.PourChaque([&](const TParametresBase& p) { ordre << p.Nom(); });
    EXPECT_EQ(ordre, (QStringList{"A", "a", "B"}));
}

TEST(ParametresBaseTest, RollbackRestoresValuesAndSkipsVanishedObjects) {
    TDictionnaireParametresBase d;
    auto a = std::make_unique<ParametresSauvegarde>(QStringLiteral("A"));
    auto b = std::make_unique<ParametresSauvegarde>(QStringLiteral("B"));
    a->Delai = 1;
    a->Dossier = QStringLiteral("un");
    b->Delai = 2;
    ParametresSauvegarde* pa = a.get();
    d.Ajouter(std::move(a));
    d.Ajouter(std::move(b));

    const TInfosRollbackParametresBase infos(d);
    EXPECT_EQ(QString::fromLatin1(TInfosRollbackParametresBase::Nom), QStringLiteral("INFOSTRANSPARAMBASE"));
    pa->Delai = 10;
    pa->Dossier = QStringLiteral("dix");

    // B went away, C came: B's snapshot is skipped, C is left as it is.
    TDictionnaireParametresBase apres;
    auto a2 = std::make_unique<ParametresSauvegarde>(QStringLiteral("A"));
    auto c = std::make_unique<ParametresSauvegarde>(QStringLiteral("C"));
    c->Delai = 3;
    ParametresSauvegarde* pa2 = a2.get();
    ParametresSauvegarde* pc = c.get();
    apres.Ajouter(std::move(a2));
    apres.Ajouter(std::move(c));
    infos.Restaurer(apres);
    EXPECT_EQ(pa2->Delai, 1);
    EXPECT_EQ(pa2->Dossier, QStringLiteral("un"));
    EXPECT_EQ(pc->Delai, 3);

    // The same record restores again (the snapshot is rewound each time).
    infos.Restaurer(d);
    infos.Restaurer(d);
    EXPECT_EQ(pa->Delai, 1);
    EXPECT_EQ(pa->Dossier, QStringLiteral("un"));
}

TEST(ParametresBaseTest, DataObjectHasAnEmptySectionAndPassesCommandsOn) {
    BaseSansTables base;
    TNetParametresBase parametres(base);
    EXPECT_EQ(parametres.Nom(), QStringLiteral("PARAMBASE"));

    // Its DATA section is empty.
    TImageBase image(base);
    image.AjouterDonnee(parametres, QStringLiteral("TNetParametresBase"));
    IResultat r;
    const QByteArray fichier = EcrireImageBase(image, VersionProgramme(), QStringLiteral("p.zef"), r);
    EXPECT_EQ(r, nullptr);
    QByteArray section = QByteArray("\x04\0\0\0DATA\x09\0\0\0PARAMBASE\x12\0\0\0TNetParametresBase", 43);
    section += QByteArray(4, '\0');
    EXPECT_TRUE(fichier.endsWith(section));
    EXPECT_EQ(LireImageBase(fichier, image, QStringLiteral("p.zef")), nullptr);

    // Commands: the group named receives the integer; any other group, or no dictionary, is nothing.
    TCommandeFichierParametreBase commande;
    commande.NomDonnee = parametres.Nom();
    commande.Groupe = QStringLiteral("Sauvegarde");
    commande.Valeur = 5;
    EXPECT_EQ(parametres.ExecuterCommandeModification(commande), nullptr);
    TDictionnaireParametresBase d;
    auto p = std::make_unique<ParametresSauvegarde>();
    ParametresSauvegarde* pp = p.get();
    d.Ajouter(std::move(p));
    parametres.AffecterDictionnaire(&d);
    EXPECT_EQ(parametres.ExecuterCommandeModification(commande), nullptr);
    commande.Groupe = QStringLiteral("sauvegarde");
    EXPECT_EQ(parametres.ExecuterCommandeModification(commande), nullptr);
    EXPECT_EQ(pp->Commandes, std::vector<std::int32_t>{5});
    parametres.AffecterDictionnaire(nullptr);
    EXPECT_EQ(parametres.Dictionnaire(), nullptr);
}

TEST(ParametresBaseTest, ParameterTypesAndProgramFolder) {
    TParametresBase::EnregistrerTypesParametres();
    for (const char* nom : {"TPARAMETREBOOLEEN", "TPARAMETREINTEGER", "TPARAMETRECARDINAL",
                            "TPARAMETRESTRING", "TPARAMETREREAL", "TPARAMETREDATETIME", "TPARAMETREINT64"})
        EXPECT_NE(TSingletonMetaInfo::Instance().MetaInfoDeNom(QString::fromLatin1(nom)), nullptr) << nom;

    const QString& dossier = RepertoireExecutable();
    EXPECT_TRUE(dossier.endsWith(u'/'));
    EXPECT_TRUE(QFileInfo(dossier).isAbsolute());
    EXPECT_TRUE(QFileInfo::exists(
        dossier + QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', -1)));
    EXPECT_EQ(&RepertoireExecutable(), &dossier);
}

} // namespace cas_ParametresBaseTest
