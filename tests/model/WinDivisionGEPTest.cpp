#include "model/ecole/WinDivisionGEP.h"
#include "database/RegistreDependants.h"
#include "model/ecole/OrdresZEF_Contrat.h"
#include "model/ecole/WinContrat.h"
#include "model/ecole/WinEtablissement.h"
#include "model/ecole/WinGenreEtablissement.h"

#include "BaseTablesRessourcesTest.h"

#include <gtest/gtest.h>

namespace cas_WinDivisionGEPTest {

// A pre-term teacher table standing for the one of the pre-term data.
class TNetProfGEPTest : public TNetTableEntite<TArticleReferenceTest> {
public:
    explicit TNetProfGEPTest(INetBaseTables& base)
        : TNetTableEntite(base, DescriptionReferenceTest(QStringLiteral("PROFESSEURGEP"))) {
        CreerXi();
    }
    std::uint32_t Ajouter(const QString& nom) {
        TArticleReferenceTest a{};
        a.Nom = nom;
        std::uint32_t n = 0;
        CreerArticle(a, n);
        return n;
    }
};

class BaseGEP : public INetBaseTables {
public:
    explicit BaseGEP(TypeVersion version = VersionProgramme())
        : genres(CreerTableGenreEtablissement(*this, VersionProgramme(), -1)),
          etablissements(CreerTableEtablissement(*this, VersionProgramme(), -1)),
          contrats(TNetContrat::CreerTable(*this, VersionProgramme(), -1)),
          profs(std::make_unique<TNetProfGEPTest>(*this)),
          divisions(TNetDivisionGEP::CreerTable(*this, version, 0)), image(*this) {
        image.AjouterDonnee(*genres);
        image.AjouterDonnee(*etablissements);
        image.AjouterDonnee(*contrats);
        image.AjouterDonnee(*profs);
        image.AjouterDonnee(*divisions);
    }
    std::set<int> etats;
    std::unique_ptr<TNetGenreEtablissement> genres;
    std::unique_ptr<TNetEtablissement> etablissements;
    std::unique_ptr<TNetContrat> contrats;
    std::unique_ptr<TNetProfGEPTest> profs;
    std::unique_ptr<TNetDivisionGEP> divisions;
    TImageBase image;

    bool EstDansEtat(int etat) const override { return etats.count(etat) != 0; }
    TPublisherStd* PublisherTables() override { return nullptr; }
    TNetXi* TableXi(const QString& nom) override {
        for (TNetXi* t : std::initializer_list<TNetXi*>{genres.get(), etablissements.get(), contrats.get(),
                                                        profs.get(), divisions.get()})
            if (t != nullptr && t->Nom() == nom) return t;
        return nullptr;
    }
    void Creer() {
        genres->CreerArticlesParDefaut();
        etablissements->CreerArticlesParDefaut();
        contrats->CreerArticlesParDefaut();
    }
    std::uint32_t Etablissement(const QString& nom, std::int32_t rang) {
        TArticleEtablissement a{};
        TNetEtablissement::ViderArticleEtablissement(a);
        a.Nom = nom;
        a.RangEtablissement = rang;
        a.NumeroRNE = QStringLiteral("075000%1X").arg(rang);
        std::uint32_t n = 0;
        EXPECT_EQ(etablissements->CreerArticle(a, n), nullptr);
        return n;
    }
    std::uint32_t Contrat(const QString& code) {
        TOrdreCreerContrat o(*contrats, code, ModeFaire);
        EXPECT_EQ(o.Executer(), nullptr);
        return o.GetArticleCree();
    }
};

std::int32_t Code(const IResultat& r, std::int32_t* num = nullptr) {
    const auto c = std::dynamic_pointer_cast<TResultatParCode>(r);
    if (!c) return 0;
    EXPECT_EQ(c->GetModule(), ModuleDivisionGEP);
    if (num) *num = c->GetNum();
    return c->GetCode();
}

class DivisionGEPTest : public ::testing::Test {
protected:
    BaseGEP base;
    TNetDivisionGEP& t = *base.divisions;

    void SetUp() override { base.Creer(); }
    void TearDown() override { ReinitialiserServicesDivisionGEP(); }

    TArticleDivisionGEP Modele(const QString& nom, bool partie = false) {
        TArticleDivisionGEP a;
        t.InitialiserArticleDivisionGEP(a);
        a.Nom = nom;
        a.Partie = partie;
        return a;
    }
    std::uint32_t Creer(const TArticleDivisionGEP& a, IResultat* refus = nullptr) {
        auto o = OrdreCreerDivisionGEPSurModele(t, a, ModeFaire);
        const IResultat r = o->Executer();
        if (refus)
            *refus = r;
        else
            EXPECT_EQ(r, nullptr);
        return o->GetArticleCree();
    }
    std::uint32_t Creer(const QString& nom, bool partie = false) { return Creer(Modele(nom, partie)); }
};

TEST_F(DivisionGEPTest, RecordLayoutAndDefaults) {
    EXPECT_EQ(t.Description().FormatCourant().TailleArticle, TailleArticleFichierDivisionGEP);
    EXPECT_EQ(TNetDivisionGEP::TailleArticlesDivisionGEP(3), 216u);
    TArticleDivisionGEP a = Modele(QString());
    EXPECT_NE(a.Etablissement, 0u);
    EXPECT_EQ(a.Etablissement, base.etablissements->NumeroDEtablissementParDefaut());
    EXPECT_EQ(a.Contrat, base.contrats->NumeroDeContratParDefaut());
    EXPECT_EQ(TNetDivisionGEP::NumeroDeDivisionGEPParDefaut(), 0u);
    EXPECT_EQ(t.Nombre(), 0u); // no default record
    EXPECT_EQ(HandlesDivisionGEP[0], &t);
}

TEST_F(DivisionGEPTest, UniqueKeyWithinEstablishmentAndKind) {
    const std::uint32_t autreEtab = base.Etablissement(QStringLiteral("Annexe"), 1);
    const std::uint32_t d = Creer(QStringLiteral("6A"));
    struct Cas {
        QString nom;
        bool partie;
        bool autre;
        std::int32_t code;
    };
    const Cas cas[] = {
        {QStringLiteral("6a"), false, false, 39}, // differs only in case
        {QStringLiteral("6A"), true, false, 0},   // a part may share the name
        {QStringLiteral("6A"), false, true, 0},   // another establishment
    };
    for (const Cas& c : cas) {
        TArticleDivisionGEP m = Modele(c.nom, c.partie);
        if (c.autre) m.Etablissement = autreEtab;
        IResultat r;
        Creer(m, &r);
        std::int32_t num = 0;
        EXPECT_EQ(Code(r, &num), c.code) << c.nom.toStdString();
        if (c.code == 39) {
            EXPECT_EQ(num, std::int32_t(d));
        }
    }
    EXPECT_EQ(t.Nombre(), 3u);
}

TEST_F(DivisionGEPTest, CreationRefusesMissingReferences) {
    const std::uint32_t prof = base.profs->Ajouter(QStringLiteral("Martin"));
    struct Cas {
        std::uint32_t prof, etab, contrat;
        std::int32_t code;
    };
    const std::uint32_t etab = base.etablissements->NumeroDEtablissementParDefaut();
    const std::uint32_t contrat = base.contrats->NumeroDeContratParDefaut();
    const Cas cas[] = {
        {99, etab, contrat, 84}, {prof, 77, contrat, 101}, {prof, etab, 0, 99}, {prof, etab, 55, 99}};
    for (const Cas& c : cas) {
        TArticleDivisionGEP m = Modele(QStringLiteral("5B"));
        m.ProfesseurGEP = c.prof;
        m.Etablissement = c.etab;
        m.Contrat = c.contrat;
        IResultat r;
        Creer(m, &r);
        EXPECT_EQ(Code(r), c.code);
    }
    EXPECT_EQ(t.Nombre(), 0u);
}

TEST_F(DivisionGEPTest, ModifyOrdersAndArrayOrders) {
    const std::uint32_t a = Creer(QStringLiteral("4A"));
    const std::uint32_t b = Creer(QStringLiteral("4B"));
    t.Handle()->XiLire(a);
    EXPECT_EQ(
        Code(OrdreModifierNomDivisionGEP(t, TypeChaineCourte16(QStringLiteral("4b")), ModeFaire)->Executer()),
        4);
    t.Handle()->XiLire(a);
    EXPECT_EQ(OrdreModifierEffectifDivisionGEP(t, 27, ModeFaire)->Executer(), nullptr);
    EXPECT_EQ(t.EffectifDeDivisionGEP(a), 27);
    t.Handle()->XiLire(a);
    EXPECT_EQ(Code(OrdreModifierProfesseurGEPDivisionGEP(t, 42, ModeFaire)->Executer()), 11);
    t.Handle()->XiLire(a);
    EXPECT_EQ(Code(OrdreModifierContratDivisionGEP(t, 0, ModeFaire)->Executer()), 11);
    t.Handle()->XiLire(a);
    EXPECT_EQ(
        OrdreModifierANFFDivisionGEP(t, TypeChaineCourte4(QStringLiteral("AB12")), ModeFaire)->Executer(),
        nullptr);

    TArrayOfNumero numeros(false, false);
    numeros.Ajouter(a);
    numeros.Ajouter(b);
    EXPECT_EQ(OrdreModifierTraiteTableauDivisionsGEP(t, &numeros, ModeVerifierPuisFaire, true)->Executer(),
              nullptr);
    TArticleDivisionGEP lu;
    ASSERT_TRUE(TDivisionGEP::LireArticle(t, b, lu));
    EXPECT_TRUE(lu.Traite);
    EXPECT_EQ(lu.ANFF.VersChaine(), QString());
    ASSERT_TRUE(TDivisionGEP::LireArticle(t, a, lu));
    EXPECT_EQ(lu.ANFF.VersChaine(), QStringLiteral("AB12"));

    TArrayOfNumero tous(false, false);
    tous.Ajouter(a);
    tous.Ajouter(b);
    EXPECT_EQ(OrdreSupprimerTableauDeDivisionsGEP(t, &tous, ModeFaire)->Executer(), nullptr);
    EXPECT_EQ(t.Nombre(), 0u);
    EXPECT_FALSE(TDivisionGEP::LireArticle(t, a, lu));
    EXPECT_EQ(lu.Ident, 0u);
}

TEST_F(DivisionGEPTest, DeletionRunsRegisteredDependantsAndNeverRefusesAsDefault) {
    const std::uint32_t a = Creer(QStringLiteral("3C"));
    std::vector<std::uint32_t> vus;
    TRegleDependants regle;
    regle.Nom = QStringLiteral("essai");
    regle.Collecter = [](const TSuppressionReferencee& s) { return std::vector<std::uint32_t>{s.Numero}; };
    regle.Traiter = [&](const TSuppressionReferencee& s, TArrayOfNumero&) {
        vus.push_back(s.Numero);
        return IResultat{};
    };
    EnregistrerRegleDependants(QStringLiteral("DIVISIONGEP"), regle);
    t.Handle()->XiLire(a);
    EXPECT_EQ(OrdreSupprimerDivisionGEP(t, false, ModeFaire)->Executer(), nullptr);
    OublierReglesDependants(QStringLiteral("DIVISIONGEP"), QStringLiteral("essai"));
    EXPECT_EQ(vus, std::vector<std::uint32_t>{a});
    EXPECT_FALSE(t.DivisionGEPExiste(a));
}

TEST_F(DivisionGEPTest, SearchesAndClassReaders) {
    const std::uint32_t a = Creer(QStringLiteral("6A"));
    const std::uint32_t p = Creer(QStringLiteral("6A"), true);
    const std::uint32_t etab = base.etablissements->NumeroDEtablissementParDefaut();
    std::uint32_t n = 99;
    EXPECT_TRUE(TDivisionGEP::ChercherParNom(t, etab, true, TypeChaineCourte16(QStringLiteral("6A")), n));
    EXPECT_EQ(n, p);
    // Case is ignored by the index, not by the reader.
    EXPECT_FALSE(TDivisionGEP::ChercherParNom(t, etab, false, TypeChaineCourte16(QStringLiteral("6a")), n));
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(TDivisionGEP::NumeroParNom(t, QStringLiteral("6A"), etab), a);
    EXPECT_EQ(TDivisionGEP::NumeroParNom(t, QStringLiteral("6A"), etab + 1), 0u);
    EXPECT_EQ(TDivisionGEP::NomsListe(t, {a, p, a}, QStringLiteral(", ")), QStringLiteral("6A, 6A, 6A"));

    t.Handle()->XiLire(p);
    EXPECT_EQ(t.NumeroDeDivisionGEPParNom(TypeChaineCourte16(QStringLiteral("6A")), false), a);
    EXPECT_EQ(t.Handle()->XiNumeroCourant(), p); // position preserved
    EXPECT_EQ(t.NumeroDeDivisionGEPParNom(TypeChaineCourte16(QStringLiteral("6a")), false), 0u);
    EXPECT_EQ(t.IdentDeDivisionGEPParNom(TypeChaineCourte16(QStringLiteral("6A")), true),
              t.IdentDeDivisionGEP(p));
    EXPECT_TRUE(t.ChercherDivisionGEP(etab, false, TypeChaineCourte16(QStringLiteral("6a"))));
    EXPECT_EQ(t.Handle()->XiNumeroCourant(), a);
    EXPECT_TRUE(t.DivisionGEPExisteParIdent(t.IdentDeDivisionGEP(p)));
    EXPECT_EQ(t.NumeroDeDivisionGEPParIdent(t.IdentDeDivisionGEP(p)), p);
    EXPECT_TRUE(t.EstPartieDivisionGEP(p));
    EXPECT_FALSE(t.EstPartieDivisionGEP(a));
    EXPECT_EQ(t.NomDeDivisionGEP(77), QString());
}

TEST_F(DivisionGEPTest, WalksAndLists) {
    const std::uint32_t contrat = base.Contrat(QStringLiteral("P"));
    const std::uint32_t autreEtab = base.Etablissement(QStringLiteral("Annexe"), 1);
    TArticleDivisionGEP m = Modele(QStringLiteral("Z"));
    m.Contrat = contrat;
    const std::uint32_t z = Creer(m);
    m = Modele(QStringLiteral("A"));
    m.Etablissement = autreEtab;
    m.Contrat = contrat;
    const std::uint32_t a = Creer(m);
    const std::uint32_t b = Creer(QStringLiteral("B"));
    const std::uint32_t part = Creer(QStringLiteral("B1"), true);
    Creer(QStringLiteral("C"));

    TArrayOfNumero tableau(true, false);
    EXPECT_EQ(t.TableauDivisionsGEPDeContrat(tableau, contrat), 2);
    EXPECT_EQ(tableau.Element(0), z);
    EXPECT_EQ(tableau.Element(1), a);
    const std::uint32_t etab = base.etablissements->NumeroDEtablissementParDefaut();
    EXPECT_EQ(t.TableauDivisionsGEPDEtablissement(tableau, etab), 4);
    EXPECT_EQ(tableau.Element(0), b); // index 2: divisions by name, then parts
    EXPECT_EQ(tableau.Element(3), part);

    // The walk over an establishment lets the treatment delete the current record.
    t.ParcourirDivisionsGEPDEtablissement(etab, [&] {
        t.SupprimerArticle(t.Handle()->XiNumeroCourant());
        return false;
    });
    EXPECT_EQ(t.Nombre(), 1u);

    std::vector<std::uint32_t> avant;
    t.ParcourirDivisionsGEPAvantParties([&] {
        avant.push_back(t.Handle()->XiNumeroCourant());
        return false;
    });
    EXPECT_EQ(avant, std::vector<std::uint32_t>{a});
}

TEST_F(DivisionGEPTest, WalkBeforePartsStopsAtFirstPart) {
    Creer(QStringLiteral("P1"), true);
    Creer(QStringLiteral("D1"));
    int appels = 0;
    EXPECT_FALSE(t.ParcourirDivisionsGEPAvantParties([&] { return ++appels, false; }));
    EXPECT_EQ(appels, 0);
}

TEST_F(DivisionGEPTest, GroupLinksGiveDivisionsOfParts) {
    const std::uint32_t d = Creer(QStringLiteral("5A"));
    const std::uint32_t p = Creer(QStringLiteral("5A1"), true);
    const std::uint32_t e = Creer(QStringLiteral("5B"));
    ServicesDivisionGEP().DivisionsDeGroupeGEP = [&](INetBaseTables&, std::uint32_t g) {
        return g == 1 ? std::vector<std::uint32_t>{e, p, d} : std::vector<std::uint32_t>{};
    };
    ServicesDivisionGEP().DivisionDePartie = [&](INetBaseTables&, std::uint32_t n) -> std::uint32_t {
        return n == p ? d : 0;
    };
    TypeTableauIndices divisions;
    divisions.Initialiser();
    EXPECT_TRUE(t.DivisionsGEPDeGroupeGEP(1, divisions));
    ASSERT_EQ(divisions.Nombre, 2u);
    EXPECT_EQ(divisions.Element(1), std::min(d, e));
    EXPECT_EQ(divisions.Element(2), std::max(d, e));
    TypeTableauIndices vide;
    vide.Initialiser();
    EXPECT_FALSE(t.DivisionsGEPDeGroupeGEP(2, vide));
}

TEST_F(DivisionGEPTest, DumpAndTexts) {
    const std::uint32_t prof = base.profs->Ajouter(QStringLiteral("Martin"));
    base.profs->Ajouter(QStringLiteral("Autre"));
    TArticleDivisionGEP m = Modele(QStringLiteral("6A"));
    m.ProfesseurGEP = prof;
    m.Effectif = 28;
    const std::uint32_t n = Creer(m);
    ServicesDivisionGEP().DumpProfesseurGEP = [](INetBaseTables&, std::uint32_t p, int indentation, bool,
                                                 bool) {
        return QStringLiteral("%1ProfesseurGEP N°%2").arg(QString(), indentation).arg(p);
    };
    const TChampsDumpDivisionGEP champs =
        ChampDumpDivisionGEP(0) | ChampDumpDivisionGEP(2) | ChampDumpDivisionGEP(3) | ChampDumpDivisionGEP(5);
    EXPECT_EQ(t.DumpDivisionGEP(n, champs, QStringLiteral("fin"), 0, false, false),
              QStringLiteral("DivisionGEP : N°%1; Nom = '6A'; Effectif = 28; NumeroProfPrincipal = %2; fin")
                  .arg(n)
                  .arg(prof));
    EXPECT_EQ(t.DumpDivisionGEP(n, ChampDumpDivisionGEP(5), {}, 1, true, true).toStdString(),
              QStringLiteral("DivisionGEP : NumeroProfPrincipal = %1;\r\n  ProfesseurGEP N°%2")
                  .arg(base.profs->Article(prof).Ident)
                  .arg(prof)
                  .toStdString());
    EXPECT_EQ(t.DumpDivisionGEP(n, 0, QStringLiteral("x"), 13, false, false),
              QStringLiteral("  DivisionGEP x"));
    EXPECT_EQ(t.DumpDivisionGEP(99, champs, QStringLiteral("x"), 2, false, false),
              QStringLiteral("  DivisionGEP N°99 inconnu x"));
    t.Handle()->XiLire(n);
    EXPECT_EQ(t.EffectifDivisionGEPCouranteTexte(), QStringLiteral("28"));
    EXPECT_EQ(t.ContratDivisionGEPCouranteTexte(), QString());
    EXPECT_EQ(t.EtablissementDivisionGEPCouranteTexte(),
              base.etablissements->NomDEtablissement(base.etablissements->NumeroDEtablissementParDefaut()));
}

TEST_F(DivisionGEPTest, ContractDeletionMovesDivisionsToDefault) {
    EnregistrerReaffectationContratDivisionsGEP();
    const std::uint32_t contrat = base.Contrat(QStringLiteral("P"));
    TArticleDivisionGEP m = Modele(QStringLiteral("6A"));
    m.Contrat = contrat;
    const std::uint32_t n = Creer(m);
    TOrdreSupprimerContrat ordre(*base.contrats, contrat, false, ModeFaire);
    EXPECT_EQ(ordre.Executer(), nullptr);
    EXPECT_EQ(t.Article(n).Contrat, base.contrats->NumeroDeContratParDefaut());
}

// ---- Files ----

TEST_F(DivisionGEPTest, ImageRoundTripIsByteIdentical) {
    const std::uint32_t prof = base.profs->Ajouter(QStringLiteral("Martin"));
    TArticleDivisionGEP m = Modele(QStringLiteral("6ème A"));
    m.ProfesseurGEP = prof;
    m.Effectif = 31;
    m.Traite = true;
    m.ANFF = QStringLiteral("X1");
    Creer(m);
    Creer(QStringLiteral("6A1"), true);
    const QByteArray octets = EcrireImageTest(base.image);

    BaseGEP autre;
    ASSERT_EQ(LireImageBase(octets, autre.image, QStringLiteral("test")), nullptr);
    ASSERT_EQ(autre.divisions->Nombre(), 2u);
    const TArticleDivisionGEP lu = autre.divisions->Article(1);
    EXPECT_EQ(lu.Nom.VersChaine(), QStringLiteral("6ème A"));
    EXPECT_EQ(lu.Effectif, 31);
    EXPECT_TRUE(lu.Traite);
    EXPECT_EQ(lu.ProfesseurGEP, prof);
    EXPECT_EQ(lu.ANFF.VersChaine(), QStringLiteral("X1"));
    EXPECT_EQ(EcrireImageTest(autre.image), octets);
}

QByteArray ArticleAncien(std::uint32_t taille, std::uint32_t ident, const QByteArray& nom, std::uint32_t prof,
                         std::uint32_t etab, std::uint32_t contrat) {
    QByteArray o(int(taille), '\0');
    EcrireU32Test(o, 0, ident);
    EcrireAnsiTest(o, 4, nom);
    EcrireU32Test(o, 24, 25);
    o[28] = 1;
    EcrireU32Test(o, 32, prof);
    o[36] = 1;
    EcrireAnsiTest(o, 37, QByteArray("\x80Z"));
    if (taille >= 48) EcrireU32Test(o, 44, etab);
    if (taille >= 52) EcrireU32Test(o, 48, contrat);
    return o;
}

TEST(DivisionGEPAncienTest, OlderLayoutsAreConverted) {
    struct Cas {
        TypeVersion version;
        std::uint32_t taille;
        bool contratLu;
    };
    const Cas cas[] = {{VersionTest(10, 5), 44, false},
                       {VersionTest(11, 0, 0, 9), 48, false},
                       {VersionTest(14, 0, 98), 52, true}};
    for (const Cas& c : cas) {
        BaseGEP base(c.version);
        base.genres->CreerArticlesParDefaut();
        base.etablissements->CreerArticlesParDefaut();
        const std::uint32_t annexe = base.Etablissement(QStringLiteral("Annexe"), 1);
        // The default contract does not exist yet: the oldest readers create it first.
        if (c.contratLu) base.contrats->CreerArticlesParDefaut();
        const std::uint32_t contratP = c.contratLu ? base.Contrat(QStringLiteral("P")) : 0;
        const std::uint32_t prof = base.profs->Ajouter(QStringLiteral("Martin"));
        const std::uint32_t identEtab = base.etablissements->IdentDEtablissement(annexe);
        const QByteArray section = SectionTest(
            9, {ArticleAncien(c.taille, 7, QByteArray("5\xe8me"), base.profs->Article(prof).Ident, identEtab,
                              c.contratLu ? base.contrats->IdentDeContrat(contratP) : 0)});
        TNetDivisionGEP& t = *base.divisions;
        LireSectionTest(t, section);
        ASSERT_EQ(t.Nombre(), 1u) << c.taille;
        const TArticleDivisionGEP a = t.Article(1);
        EXPECT_EQ(a.Ident, 7u);
        EXPECT_EQ(a.Nom.VersChaine(), QStringLiteral("5ème"));
        EXPECT_EQ(a.Effectif, 25);
        EXPECT_TRUE(a.Partie);
        EXPECT_TRUE(a.Traite);
        EXPECT_EQ(a.ProfesseurGEP, prof);
        EXPECT_EQ(a.ANFF.VersChaine(), QStringLiteral("€Z"));
        const std::uint32_t defaut = base.contrats->NumeroDeContratParDefaut();
        EXPECT_NE(defaut, 0u);
        EXPECT_EQ(a.Etablissement,
                  c.taille == 44 ? base.etablissements->NumeroDEtablissementParDefaut() : annexe);
        EXPECT_EQ(a.Contrat, c.contratLu ? contratP : defaut);
    }
}

// ---- Verifiers ----

TEST_F(DivisionGEPTest, VerifiersRepairInModeOneAndDeleteOrphanParts) {
    const std::uint32_t contratP = base.Contrat(QStringLiteral("P"));
    TArticleDivisionGEP m = Modele(QStringLiteral("6A"));
    m.Contrat = contratP;
    const std::uint32_t a = Creer(m);
    const std::uint32_t part = Creer(QStringLiteral("6A1"), true);
    // Break the references behind the orders' back.
    TArticleDivisionGEP brut = t.Article(a);
    brut.Contrat = 0;
    brut.ProfesseurGEP = 55;
    ASSERT_EQ(t.ModifierArticle(a, brut), nullptr);
    ServicesDivisionGEP().PartieRattachee = [](INetBaseTables&, std::uint32_t) { return false; };

    TOptionsVerification options(OV_Globale, OptionsVerificationParDefaut);
    const IResultat r = t.VerifierDonnee(&options);
    ASSERT_TRUE(r);
    const QString texte = r->GetMessage();
    EXPECT_TRUE(texte.contains(
        QStringLiteral("NumeroProfPrincipal incorrect pour le DivisionGEP DivisionGEP : N°%1;").arg(a)));
    EXPECT_TRUE(texte.contains(QStringLiteral("Correction NumeroProfPrincipal pour le DivisionGEP ")));
    EXPECT_TRUE(texte.contains(QStringLiteral("NumeroContrat incorrect pour le DivisionGEP ")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Correction NumeroContrat pour le DivisionGEP ")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Partie de DivisionGEP sans divisionGEP ")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Suppression du DivisionGEPDivisionGEP : N°%1;").arg(part)));
    EXPECT_EQ(t.Article(a).ProfesseurGEP, 0u);
    EXPECT_EQ(t.Article(a).Contrat, base.contrats->NumeroDeContratParDefaut());
    EXPECT_FALSE(t.DivisionGEPExiste(part));
}

TEST_F(DivisionGEPTest, NameRepairAppendsCounterWhenTrimmedNameExists) {
    Creer(QStringLiteral("6A"));
    const std::uint32_t b = Creer(QStringLiteral(" 6A"));
    const std::uint32_t c = Creer(QStringLiteral("5B "));
    TOptionsVerification options(OV_Globale, OptionsVerificationParDefaut);
    EXPECT_FALSE(t.VerifierNomsDivisionsGEP(&options));
    EXPECT_EQ(t.Article(b).Nom.VersChaine(), QStringLiteral("6A_1"));
    EXPECT_EQ(t.Article(c).Nom.VersChaine(), QStringLiteral("5B"));
    EXPECT_TRUE(t.VerifierNomsDivisionsGEP(&options));

    t.Handle()->XiLire(b);
    TOptionsVerificationArticle o(OV_Globale, 0);
    TVerificateurNomDivisionGEPSansTrim v;
    v.AffecterTable(&t);
    const std::uint32_t d = Creer(QStringLiteral("  4C"));
    t.Handle()->XiLire(d);
    const IResultat message = v.VerifierArticle(o);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->GetMessage(),
              QStringLiteral("Le nom de la classe courante contient des espaces DivisionGEP : N°%1;").arg(d));
}

// ---- Merge ----

TEST_F(DivisionGEPTest, MergeTranslatesMatchesAndReportsSkips) {
    const std::uint32_t existante = Creer(QStringLiteral("6A"));
    const std::uint32_t etab = base.etablissements->NumeroDEtablissementParDefaut();
    const std::uint32_t contrat = base.contrats->NumeroDeContratParDefaut();
    TTraductionsFusionDivisionGEP tr;
    tr.Etablissement = [&](std::uint32_t s, std::uint32_t& d) { return d = etab, s == 1; };
    tr.Contrat = [&](std::uint32_t s, std::uint32_t& d) { return d = contrat, s == 1; };
    tr.ProfesseurGEP = [](std::uint32_t, std::uint32_t&) { return false; };
    TArticleDivisionGEP s{};
    s.Nom = QStringLiteral("6a");
    s.Etablissement = 1;
    s.Contrat = 1;
    std::uint32_t traduction = 0;
    EXPECT_EQ(FusionnerDivisionGEP(t, s, tr, 1, traduction), nullptr);
    EXPECT_EQ(traduction, existante);

    s.Nom = QStringLiteral("5B");
    s.ProfesseurGEP = 4;
    EXPECT_TRUE(FusionnerDivisionGEP(t, s, tr, 3, traduction));
    EXPECT_EQ(traduction, 0u);
    EXPECT_EQ(FusionnerDivisionGEP(t, s, tr, 1, traduction), nullptr);
    EXPECT_EQ(t.Article(traduction).ProfesseurGEP, 0u);
    s.Contrat = 2;
    EXPECT_TRUE(FusionnerDivisionGEP(t, s, tr, 1, traduction));
    EXPECT_EQ(t.Nombre(), 2u);
}

} // namespace cas_WinDivisionGEPTest
