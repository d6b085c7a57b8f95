#include "model/ecole/LogoEtablissement.h"

#include "BaseEcoleTest.h"

#include "app/Demarrage.h"
#include "core/BinaryFormatter.h"
#include "database/BasesOuvertes.h"
#include "model/ecole/InstallationInfosBase.h"
#include "model/ecole/StockageInfosBase.h"

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtEndian>
#include <functional>
#include <gtest/gtest.h>

namespace cas_LogoEtablissementTest {

class SessionOuverte : public TNetSessionDeTravail {
public:
    using TNetSessionDeTravail::TNetSessionDeTravail;
    bool PeutDemarrer() const override { return true; }
};

class BaseLogo : public TNetBaseTrans {
public:
    explicit BaseLogo(int numero)
        : TNetBaseTrans(numero, [](TNetBase& b) { return std::make_unique<SessionOuverte>(b); }) {}
};

class Fabrique : public TCustomInstanciateurNetBase {
public:
    std::unique_ptr<TNetBase> Instancier(int numero) override { return std::make_unique<BaseLogo>(numero); }
};

class CompteurOrdres : public TControleAccesOrdres {
public:
    IResultat Verifier(const TOrdreReseau&) const override {
        ++Nombre;
        return {};
    }
    mutable std::size_t Nombre = 0;
};

class QuestionsEnregistrees : public IQuestionsLogo {
public:
    bool Confirmer(const QString& Cle) override {
        Posees << Cle;
        return Reponse;
    }
    bool Reponse = false;
    QStringList Posees;
};

TypeVersion VersionCourante() {
    TypeVersion v{};
    v.AffecterNom(QStringLiteral("ZEF"));
    v.N1 = 15;
    v.N2 = 0;
    v.N3 = 2;
    v.N4 = 0;
    return v;
}

class LogoEtablissement : public ::testing::Test {
protected:
    QTemporaryDir dossier;
    std::shared_ptr<CompteurOrdres> compteur = std::make_shared<CompteurOrdres>();
    QuestionsEnregistrees questions;

    void SetUp() override {
        ListeNetBases().LibererTout();
        EffacerFabriquesInfosTransaction();
        InitialiserBasesOuvertes(std::make_shared<Fabrique>());
        DemarrerProgramme();
        AffecterBaseCourante(0);
        ObtenirNetBase(0)->CreerNouvelleBase(dossier.filePath(QStringLiteral("ecole.zef")));
        DefinirControleAccesOrdres(compteur);
    }
    void TearDown() override {
        ListeNetBases().LibererTout();
        ListeNetBases().DefinirInstanciateur({});
        DefinirControleAccesOrdres({});
        DefinirTransactionsOrdres({});
        DefinirParametresFichierBase({});
        EffacerFabriquesInfosTransaction();
        AffecterBaseCourante(0);
        for (int s = 0; s < NombreSlotsInfosBase; ++s)
            LibererInfosBase(s);
        // What the start-up registered, undone for the suites after this one.
        testecole::OublierBasesEtServicesEcole();
    }
    TNetBaseTrans& Base() { return dynamic_cast<TNetBaseTrans&>(*ObtenirNetBase(0)); }
    TypeInfosLogo& Logo() { return InfosBaseCourante().InfosLogo; }
    std::size_t Ordres() const { return compteur->Nombre; }

    TPresentateurLogoEtablissement Presentateur(QStringList Polices = {QStringLiteral("Arial")},
                                                int LargeurDefaut = 84, int HauteurDefaut = 84) {
        return TPresentateurLogoEtablissement(questions, std::move(Polices), LargeurDefaut, HauteurDefaut,
                                              false);
    }
};

QByteArray Image(qsizetype Taille) {
    QByteArray b(Taille, 'x');
    b[0] = 'B';
    b[1] = 'M';
    return b;
}

// ---- The logo picture ----

TEST_F(LogoEtablissement, LOrdreRemplaceLImageDeLaSeuleBaseCouranteEtSAnnule) {
    InfosBases[1].ImageLogo = QByteArray("BM autre base");
    const QByteArray image = Image(64);
    {
        TGardeTransaction garde(Base());
        EXPECT_TRUE(ModifierBitmapLogo(image));
        EXPECT_EQ(InfosBaseCourante().ImageLogo, image);
        EXPECT_TRUE(Base().EstModifiee());
        garde.Annuler();
    }
    EXPECT_TRUE(InfosBaseCourante().ImageLogo.isEmpty());
    ASSERT_TRUE(ModifierBitmapLogo(image));
    EXPECT_EQ(InfosBaseCourante().ImageLogo, image);
    EXPECT_EQ(InfosBases[1].ImageLogo, QByteArray("BM autre base"));
    ModifierBitmapLogo(QByteArray());
    EXPECT_TRUE(InfosBaseCourante().ImageLogo.isEmpty());
}

TEST(LogoEtablissementStockage, LongueurPuisOctets) {
    QByteArray o;
    {
        QBuffer b(&o);
        b.open(QIODevice::WriteOnly);
        TBinaryFormatter f(EEncodage::Windows1252, false, &b, true);
        ASSERT_TRUE(EcrireBitmapLogo(f, QByteArray("BMabc")));
        ASSERT_TRUE(EcrireBitmapLogo(f, QByteArray()));
    }
    EXPECT_EQ(o, QByteArray("\x05\x00\x00\x00"
                            "BMabc"
                            "\x00\x00\x00\x00",
                            13));

    QBuffer b(&o);
    b.open(QIODevice::ReadOnly);
    TBinaryFormatter f(EEncodage::Windows1252, false, &b, true);
    QByteArray lu = "avant";
    ASSERT_TRUE(LireBitmapLogo(f, lu));
    EXPECT_EQ(lu, QByteArray("BMabc"));
    ASSERT_TRUE(LireBitmapLogo(f, lu));
    EXPECT_TRUE(lu.isEmpty());
}

TEST(LogoEtablissementStockage, UneLongueurImpossibleLaisseLImageIntacte) {
    auto longueur = [](std::int32_t n) {
        QByteArray o(4, '\0');
        qToLittleEndian(n, o.data());
        return o;
    };
    const struct {
        const char* Nom;
        QByteArray Octets;
    } cas[] = {
        {"longueur tronquee", QByteArray("\x05\x00", 2)},
        {"longueur negative", longueur(-1) + QByteArray("BMabc")},
        {"plus d'octets que le flux", longueur(1 << 30) + QByteArray("BMabc")},
        {"octets tronques", longueur(6) + QByteArray("BMabc")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        for (bool lever : {true, false}) {
            QByteArray octets = c.Octets;
            QBuffer b(&octets);
            b.open(QIODevice::ReadOnly);
            TBinaryFormatter f(EEncodage::Windows1252, false, &b, lever);
            QByteArray lu = "avant";
            EXPECT_FALSE(LireBitmapLogo(f, lu));
            EXPECT_EQ(lu, QByteArray("avant"));
        }
    }
}

// ---- Header layout ----

struct CasSetterLogo {
    const char* Nom;
    std::function<void(TypeInfosLogo&)> Changer;
    std::function<bool(const TypeInfosLogo&)> Change;
};

std::vector<CasSetterLogo> SettersLogo() {
    return {
        {"AfficherLogo", [](TypeInfosLogo& l) { AffecterAfficherLogo(l, false); },
         [](const TypeInfosLogo& l) { return !l.AfficherLogo; }},
        {"LargeurLogo", [](TypeInfosLogo& l) { AffecterLargeurLogo(l, 200); },
         [](const TypeInfosLogo& l) { return l.LargeurLogo == 200; }},
        {"HauteurLogo", [](TypeInfosLogo& l) { AffecterHauteurLogo(l, 40); },
         [](const TypeInfosLogo& l) { return l.HauteurLogo == 40; }},
        {"AfficherTexte", [](TypeInfosLogo& l) { AffecterAfficherTexteLogo(l, false); },
         [](const TypeInfosLogo& l) { return !l.AfficherTexte; }},
        {"GarderProportions", [](TypeInfosLogo& l) { AffecterGarderProportionsLogo(l, false); },
         [](const TypeInfosLogo& l) { return !l.GarderProportions; }},
        {"TexteADroite", [](TypeInfosLogo& l) { AffecterTexteADroiteLogo(l, false); },
         [](const TypeInfosLogo& l) { return !l.TexteADroite; }},
        {"AfficherCadre", [](TypeInfosLogo& l) { AffecterAfficherCadreLogo(l, false); },
         [](const TypeInfosLogo& l) { return !l.AfficherCadre; }},
        {"Ligne 5", [](TypeInfosLogo& l) { AffecterLigneLogo(l, 5, QStringLiteral("Collège")); },
         [](const TypeInfosLogo& l) { return LigneLogo(l, 5) == QStringLiteral("Collège"); }},
        {"Police 2", [](TypeInfosLogo& l) { AffecterPoliceLogo(l, 2, QStringLiteral("Courier")); },
         [](const TypeInfosLogo& l) { return PoliceLogo(l, 2) == QStringLiteral("Courier"); }},
        {"Taille 1", [](TypeInfosLogo& l) { AffecterTailleLigneLogo(l, 1, 14); },
         [](const TypeInfosLogo& l) { return TailleLigneLogo(l, 1) == 14; }},
        {"Style 4", [](TypeInfosLogo& l) { AffecterStyleLigneLogo(l, 4, 3); },
         [](const TypeInfosLogo& l) { return StyleLigneLogo(l, 4) == 3; }},
        {"Alignement", [](TypeInfosLogo& l) { AffecterAlignementLogo(l, 2); },
         [](const TypeInfosLogo& l) { return l.Alignement == 2; }},
    };
}

TEST_F(LogoEtablissement, SettersParOrdreAnnulableSurLaBaseCouranteSinonDirects) {
    InitialiserInfosBase(1);
    for (const CasSetterLogo& cas : SettersLogo()) {
        SCOPED_TRACE(cas.Nom);
        ASSERT_FALSE(cas.Change(Logo()));
        {
            TGardeTransaction garde(Base());
            const std::size_t avant = Ordres();
            cas.Changer(Logo());
            EXPECT_TRUE(cas.Change(Logo()));
            EXPECT_EQ(Ordres(), avant + 1);
            garde.Annuler();
        }
        EXPECT_FALSE(cas.Change(Logo()));
        cas.Changer(Logo());
        const std::size_t apres = Ordres();
        cas.Changer(Logo()); // unchanged: no order
        EXPECT_EQ(Ordres(), apres);

        TypeInfosLogo copie;
        cas.Changer(copie);
        cas.Changer(InfosBases[1].InfosLogo);
        EXPECT_EQ(Ordres(), apres);
        EXPECT_TRUE(cas.Change(copie));
        EXPECT_TRUE(cas.Change(InfosBases[1].InfosLogo));
    }
}

TEST_F(LogoEtablissement, NumerosDeLigneEtDePoliceBornes) {
    const TypeInfosLogo l;
    EXPECT_EQ(TailleLigneLogo(l, 1), 9);
    EXPECT_EQ(StyleLigneLogo(l, 5), 0);
    EXPECT_THROW(LigneLogo(l, 0), std::out_of_range);
    EXPECT_THROW(LigneLogo(l, 6), std::out_of_range);
    EXPECT_THROW(PoliceLogo(l, 3), std::out_of_range);
    EXPECT_THROW(AffecterStyleLigneLogo(Logo(), 6, 1), std::out_of_range);
    EXPECT_EQ(Ordres(), 0u);
}

// The header switch has no place in the stored form: it comes back switched on.
TEST_F(LogoEtablissement, AfficherTexteRevientApresRechargement) {
    AffecterAfficherTexteLogo(Logo(), false);
    AffecterLargeurLogo(Logo(), 120);
    const QByteArray o = EcrireParametresInfosBase(0);
    ASSERT_TRUE(LireParametresInfosBase(o, 0, VersionCourante()));
    EXPECT_TRUE(Logo().AfficherTexte);
    EXPECT_EQ(Logo().LargeurLogo, 120u);
}

// ---- Settings frame ----

TEST_F(LogoEtablissement, ChargementSansLogoMontreLImageParDefautSansRienEcrire) {
    AffecterGarderProportionsLogo(Logo(), false);
    AffecterTexteADroiteLogo(Logo(), false);
    AffecterTailleLigneLogo(Logo(), 2, 20); // not offered
    AffecterStyleLigneLogo(Logo(), 3, 7);   // not offered
    AffecterAlignementLogo(Logo(), 1);
    const TypeInfosLogo avant = Logo();
    const std::size_t ordres = Ordres();

    auto p = Presentateur();
    p.Charger();
    const TEtatFrameLogo& e = p.Etat();
    EXPECT_TRUE(e.ImageParDefaut);
    EXPECT_TRUE(e.Proportion);
    EXPECT_FALSE(e.AffichageTexteDroite);
    EXPECT_EQ(e.Tailles, (std::array<int, 5>{3, -1, 2, 2, 2}));
    EXPECT_EQ(e.Styles, (std::array<int, 5>{2, 2, -1, 1, 0}));
    EXPECT_EQ(e.Alignement, 1);
    // A square default picture: both sizes limited to 84.
    EXPECT_EQ(e.ScrollW.Min, 28);
    EXPECT_EQ(e.ScrollW.Max, 84);
    EXPECT_EQ(e.ScrollH.Max, 84);
    EXPECT_EQ(e.ScrollH.Position, 84);
    EXPECT_EQ(e.ScrollW.Position, 84);
    EXPECT_EQ(Ordres(), ordres);
    EXPECT_EQ(Logo(), avant);
}

TEST_F(LogoEtablissement, ChargementAvecLogoGardeLesTaillesEnregistrees) {
    ModifierBitmapLogo(Image(100));
    AffecterLargeurLogo(Logo(), 100);
    AffecterHauteurLogo(Logo(), 50);
    const std::size_t ordres = Ordres();
    auto p = Presentateur();
    p.Charger(200, 100);
    EXPECT_FALSE(p.Etat().ImageParDefaut);
    EXPECT_DOUBLE_EQ(p.RapportLargeur(), 2.0);
    EXPECT_EQ(p.Etat().ScrollW.Position, 100);
    EXPECT_EQ(p.Etat().ScrollH.Position, 50);
    EXPECT_EQ(Ordres(), ordres);
    EXPECT_EQ(Logo().LargeurLogo, 100u);
    EXPECT_EQ(Logo().HauteurLogo, 50u);
}

TEST_F(LogoEtablissement, PolicesChoisiesDansLaListeDeLImprimante) {
    const QStringList avecArial{QStringLiteral("Courier"), QStringLiteral("Arial"), QStringLiteral("Times")};
    const QStringList sansArial{QStringLiteral("Courier"), QStringLiteral("Times")};
    const struct {
        const char* Nom;
        QString Police1, Police2;
        QStringList Liste;
        std::array<int, 2> Attendu;
    } cas[] = {
        {"sans nom: Arial", {}, {}, avecArial, {1, 1}},
        {"sans nom ni Arial: la premiere", {}, {}, sansArial, {0, 0}},
        {"trouvee sans la casse", QStringLiteral("TIMES"), QStringLiteral("courier"), avecArial, {2, 0}},
        {"introuvable", QStringLiteral("Inconnue"), QStringLiteral("Inconnue"), avecArial, {-1, 0}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        Logo().Polices = {c.Police1, c.Police2};
        auto p = Presentateur(c.Liste);
        p.Charger();
        EXPECT_EQ(p.Etat().Polices, c.Attendu);
    }
}

TEST_F(LogoEtablissement, MaximasSelonLesProportionsDeLImage) {
    const struct {
        const char* Nom;
        int Largeur, Hauteur;
        bool Proportions;
        int MinW, MaxW, MinH, MaxH;
    } cas[] = {
        {"carree", 50, 50, true, 28, 84, 28, 84},
        {"trois fois plus large: hauteur limite", 300, 100, true, 28, 252, 9, 84},
        {"quatre fois plus large: largeur limite", 400, 100, true, 112, 252, 28, 63},
        {"deux fois plus haute", 100, 200, true, 28, 42, 56, 84},
        {"sans proportions", 100, 200, false, 28, 252, 28, 84},
        {"tres etroite: plage ramenee a son maximum", 1, 1000, true, 1, 1, 84, 84},
        {"tres plate: plage ramenee a son maximum", 100000, 1, true, 252, 252, 1, 1},
    };
    ModifierBitmapLogo(Image(10));
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        auto p = Presentateur();
        p.Charger(c.Largeur, c.Hauteur);
        p.Etat().Proportion = c.Proportions;
        p.DeterminerLesMaximas();
        const TEtatFrameLogo& e = p.Etat();
        EXPECT_EQ(Logo().GarderProportions, c.Proportions);
        EXPECT_EQ(e.ScrollW.Min, c.MinW);
        EXPECT_EQ(e.ScrollW.Max, c.MaxW);
        EXPECT_EQ(e.ScrollH.Min, c.MinH);
        EXPECT_EQ(e.ScrollH.Max, c.MaxH);
        for (const TBarreDefilement* b : {&e.ScrollW, &e.ScrollH}) {
            EXPECT_GE(b->Position, b->Min);
            EXPECT_LE(b->Position, b->Max);
        }
        // The width handler ran: the record follows the bars.
        EXPECT_EQ(Logo().LargeurLogo, std::uint32_t(e.ScrollW.Position));
    }
}

TEST_F(LogoEtablissement, BarresDeDefilementAvecEtSansProportions) {
    ModifierBitmapLogo(Image(10));
    auto p = Presentateur();
    p.Charger(200, 100); // R = 2
    p.ScrollHModifie(50);
    EXPECT_EQ(Logo().HauteurLogo, 50u);
    EXPECT_EQ(Logo().LargeurLogo, 100u);
    EXPECT_EQ(p.Etat().ScrollW.Position, 100);
    p.ScrollWModifie(61);
    EXPECT_EQ(Logo().LargeurLogo, 61u);
    EXPECT_EQ(Logo().HauteurLogo, 30u);
    EXPECT_EQ(p.Etat().ScrollH.Position, 30);

    p.Etat().Proportion = false;
    p.DeterminerLesMaximas();
    p.ScrollHModifie(80);
    EXPECT_EQ(Logo().HauteurLogo, 80u);
    EXPECT_EQ(Logo().LargeurLogo, 61u);
    p.ScrollWModifie(500); // beyond the range: held at the maximum
    EXPECT_EQ(Logo().LargeurLogo, 252u);
    EXPECT_EQ(Logo().HauteurLogo, 80u);
}

TEST_F(LogoEtablissement, GrandeImageConfirmeeAvantDEtreGardee) {
    const struct {
        const char* Nom;
        qsizetype Taille;
        bool Reponse;
        bool Question;
        bool Gardee;
    } cas[] = {
        {"1 000 000 octets: sans question", 1000000, false, false, true},
        {"plus grande, acceptee", 1000001, true, true, true},
        {"plus grande, refusee", 1000001, false, true, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        const QByteArray ancienne = Image(20);
        ModifierBitmapLogo(ancienne);
        AffecterHauteurLogo(Logo(), 40);
        auto p = Presentateur();
        p.Charger(84, 84);
        const TEtatFrameLogo etatAvant = p.Etat();
        const TypeInfosLogo logoAvant = Logo();
        const std::size_t ordres = Ordres();
        questions.Posees.clear();
        questions.Reponse = c.Reponse;

        const QByteArray nouvelle = Image(c.Taille);
        EXPECT_EQ(p.ModifierImage(nouvelle, 300, 100), c.Gardee);
        EXPECT_EQ(questions.Posees,
                  c.Question ? QStringList{QStringLiteral("FicParametreEtablissementConfirmationTailleLogo")}
                             : QStringList{});
        if (c.Gardee) {
            EXPECT_EQ(InfosBaseCourante().ImageLogo, nouvelle);
            EXPECT_FALSE(p.Etat().ImageParDefaut);
            EXPECT_EQ(Logo().HauteurLogo, 84u); // ScrollH at its maximum
            EXPECT_EQ(Logo().LargeurLogo, 252u);
        } else {
            EXPECT_EQ(InfosBaseCourante().ImageLogo, ancienne);
            EXPECT_EQ(Ordres(), ordres);
            EXPECT_EQ(Logo(), logoAvant);
            EXPECT_EQ(p.Etat().ScrollH.Position, etatAvant.ScrollH.Position);
            EXPECT_EQ(p.Etat().ScrollW.Max, etatAvant.ScrollW.Max);
        }
    }
}

TEST_F(LogoEtablissement, SupprimerRevientALImageParDefaut) {
    auto p = Presentateur({}, 168, 84);
    ASSERT_TRUE(p.ModifierImage(Image(30), 84, 84));
    p.SupprimerImage();
    EXPECT_TRUE(InfosBaseCourante().ImageLogo.isEmpty());
    EXPECT_TRUE(p.Etat().ImageParDefaut);
    EXPECT_DOUBLE_EQ(p.RapportLargeur(), 2.0); // the default picture's ratio
    EXPECT_EQ(p.Etat().ScrollW.Max, 168);
}

TEST_F(LogoEtablissement, LesControlesPassentDansLEnregistrement) {
    Logo().Polices = {QStringLiteral("Gone"), QString()};
    auto p = Presentateur({QStringLiteral("Arial"), QStringLiteral("Times")});
    p.Charger();
    const std::size_t ordres = Ordres();
    p.AffichageTexte(); // nothing changed, and a font not offered is kept
    EXPECT_EQ(PoliceLogo(Logo(), 1), QStringLiteral("Gone"));
    EXPECT_EQ(PoliceLogo(Logo(), 2), QStringLiteral("Arial")); // the list showed Arial for an empty name

    TEtatFrameLogo& e = p.Etat();
    e.AffLogoType = false;
    e.AffTexte = false;
    e.CBAffichageCadre = false;
    e.AffichageTexteDroite = false;
    e.Lignes[0] = QStringLiteral("Lycée Jean Moulin");
    e.Tailles[0] = 8;  // 14
    e.Tailles[1] = -1; // no selection: unchanged
    e.Styles[4] = 3;
    e.Polices[0] = 1;
    p.AffichageTexte();
    p.ChoisirAlignement(2);
    const TypeInfosLogo& l = Logo();
    EXPECT_FALSE(l.AfficherLogo);
    EXPECT_FALSE(l.AfficherTexte);
    EXPECT_FALSE(l.AfficherCadre);
    EXPECT_FALSE(l.TexteADroite);
    EXPECT_EQ(LigneLogo(l, 1), QStringLiteral("Lycée Jean Moulin"));
    EXPECT_EQ(l.Tailles, (std::array<std::uint16_t, 5>{14, 9, 8, 8, 8}));
    EXPECT_EQ(StyleLigneLogo(l, 5), 3);
    EXPECT_EQ(PoliceLogo(l, 1), QStringLiteral("Times"));
    EXPECT_EQ(l.Alignement, 2);
    EXPECT_GT(Ordres(), ordres);
}

} // namespace cas_LogoEtablissementTest
