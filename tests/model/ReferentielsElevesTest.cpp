// Towns, countries and the coded lists of students and families: layouts, default records, orders,
// lookups and the moves of the records that point to them.
#include "database/RegistreDependants.h"
#include "model/eleves/Type_CodeDepartement.h"
#include "model/eleves/WinMotifSortie.h"
#include "model/eleves/WinPays.h"
#include "model/eleves/WinProfession.h"
#include "model/eleves/WinProvenance.h"
#include "model/eleves/WinRegime.h"
#include "model/eleves/WinRegimeSortie.h"
#include "model/eleves/WinSituation.h"
#include "model/eleves/WinStatutEleve.h"
#include "model/eleves/WinVille.h"

#include "BaseReferentielsTest.h"

#include <gtest/gtest.h>

namespace cas_ReferentielsElevesTest {

constexpr TypeModule ModuleTextesRegimes = 9311;
const TMessageCompile TextesRegimes[] = {
    {1, "WinRegimeExterne", "Externe"},
    {2, "WinRegimeInterne", "Interne"},
    {3, "WinRegimeDemiPensionnaire", "Demi-pensionnaire"},
};
const TMessageCompile TextesRegimesItaliens[] = {
    {1, "WinRegimeExterne", "Esterno"},
    {2, "WinRegimeInterne", "Interno"},
    {3, "WinRegimeDemiPensionnaire", "Semiconvittore"},
};

void ChangerLangueRegimes(std::span<const TMessageCompile> textes) {
    EnregistrerMessagesCompiles(ModuleTextesRegimes, textes);
    FinaliserDictionnaire();
}

// (module, code, number) of a result by code; zeros and -1 for a success.
std::tuple<std::int32_t, std::int32_t, std::int32_t> MCN(const IResultat& r) {
    const auto c = std::dynamic_pointer_cast<TResultatParCode>(r);
    return c ? std::make_tuple(c->GetModule(), c->GetCode(), c->GetNum()) : std::make_tuple(0, 0, -1);
}

// The rule of a dependant table of the test: `deplacer` sees each deletion of a record of `table` (the
// record, what its references become, the mode).
void EnregistrerDeplacement(
    const QString& table,
    std::function<void(INetBaseTables&, std::uint32_t, std::uint32_t, std::uint8_t)> deplacer) {
    TRegleDependants regle;
    regle.Nom = QStringLiteral("essai");
    regle.Collecter = [](const TSuppressionReferencee& s) { return std::vector<std::uint32_t>{s.Numero}; };
    regle.Traiter = [deplacer](const TSuppressionReferencee& s, TArrayOfNumero&) {
        deplacer(s.Base, s.Numero, s.Remplacement, s.Mode);
        return IResultat{};
    };
    EnregistrerRegleDependants(table, regle);
}

class ReferentielsElevesTest : public ::testing::Test {
protected:
    BaseReferentiels base;

    void SetUp() override { ChangerLangueRegimes(TextesRegimes); }
    void TearDown() override {
        OublierDependancesReferences();
        for (const char* table : {"REGIME", "MOTIFSORTIE", "REGIMESORTIE", "VILLE", "PAYS"})
            OublierReglesDependants(QString::fromLatin1(table), QStringLiteral("essai"));
        ChangerLangueRegimes({});
        AffecterBaseCourante(0);
    }
};

// ---- The coded lists ----

template <class T> void VerifierListeCodee(BaseReferentiels& base, int longueurCodeGEP) {
    T& t = base.Ajouter(T::CreerTable(base, VersionProgramme(), -1));
    const std::int32_t module = t.Profil().Module;
    const QString entite = t.Profil().Entite;
    SCOPED_TRACE(entite.toStdString());
    IResultatParCode r;

    ASSERT_TRUE(t.Creer(QStringLiteral("Boursier"), r));
    const std::uint32_t boursier = t.Handle()->XiNumeroCourant();
    EXPECT_EQ(t.LibelleLongCourant(), QStringLiteral("Boursier"));
    // The long label is a key whatever the letter case: 39 with the holder, nothing created.
    EXPECT_FALSE(t.Creer(QStringLiteral("BOURSIER"), r));
    EXPECT_EQ(MCN(r), std::make_tuple(module, 39, std::int32_t(boursier)));
    EXPECT_EQ(t.Nombre(), 1u);

    r.reset();
    ASSERT_TRUE(t.Creer(QString(45, QLatin1Char('x')), r));
    const std::uint32_t long45 = t.Handle()->XiNumeroCourant();
    EXPECT_EQ(t.LibelleLongDe(long45), QString(40, QLatin1Char('x')));
    ASSERT_TRUE(t.ModifierCodeGEPCourant(QStringLiteral("ABC"), r));
    EXPECT_EQ(t.CodeGEPDe(long45), QStringLiteral("ABC").left(longueurCodeGEP));
    ASSERT_TRUE(t.ModifierLibelleCourtCourant(QStringLiteral("Court et bien trop long"), r));
    EXPECT_EQ(t.LibelleCourtDe(long45), QStringLiteral("Court et b"));

    // Another record's label: 4. A record that does not exist: 3 with its number, position kept.
    EXPECT_FALSE(t.ModifierLibelleLongCourant(QStringLiteral("boursier"), r));
    EXPECT_EQ(MCN(r), std::make_tuple(module, 4, std::int32_t(long45)));
    r.reset();
    EXPECT_FALSE(t.ModifierLibelleLong(999, QStringLiteral("Autre"), r));
    EXPECT_EQ(MCN(r), std::make_tuple(module, 3, 999));
    EXPECT_EQ(t.Handle()->XiNumeroCourant(), long45);
    r.reset();
    ASSERT_TRUE(t.ModifierLibelleLong(boursier, QStringLiteral("Apprenti"), r));
    EXPECT_EQ(t.Handle()->XiNumeroCourant(), long45);

    const TElementsListe attendue = {{QStringLiteral("Aucune"), 0u},
                                     {QStringLiteral("Apprenti"), boursier},
                                     {QString(40, QLatin1Char('x')), long45}};
    EXPECT_EQ(t.RemplirListe(QStringLiteral("Aucune")), attendue);

    EXPECT_EQ(t.DumpDe(7, 1, {}, 2), QStringLiteral("  %1 N°7 inconnu").arg(entite));
    EXPECT_EQ(t.DumpCourant(0, QStringLiteral("ok"), 0), entite + QStringLiteral(" ok"));
    EXPECT_EQ(
        t.DumpDe(boursier, 0x1F, {}, 0),
        QStringLiteral("%1 : N°%2; Ident = %3; LibelleLong = 'Apprenti'; LibelleCourt = ''; CodeGEP = '';")
            .arg(entite)
            .arg(boursier)
            .arg(t.IdentDe(boursier)));
    EXPECT_EQ(t.NumeroParIdent(t.IdentDe(long45)), long45);

    // No default record: nothing is protected.
    EXPECT_EQ(t.NumeroVide(), 0u);
    ASSERT_TRUE(t.Handle()->XiLire(boursier));
    EXPECT_FALSE(t.EstUtilise());
    EXPECT_TRUE(t.Supprimer(false, r));
    EXPECT_FALSE(t.Existe(boursier));
}

TEST_F(ReferentielsElevesTest, ListesCodeesSansDefaut) {
    VerifierListeCodee<TNetMotifSortie>(base, 2);
    VerifierListeCodee<TNetProvenance>(base, 1);
    VerifierListeCodee<TNetStatutEleve>(base, 2);
    VerifierListeCodee<TNetSituation>(base, 2);
    VerifierListeCodee<TNetProfession>(base, 2);
    for (auto& t : base.tables)
        t->CreerArticlesParDefaut();
    for (auto& t : base.tables)
        EXPECT_EQ(t->Nombre(), 1u) << t->Nom().toStdString(); // no default record was added
}

std::vector<QString> Libelles(TNetRegime& t) {
    std::vector<QString> l;
    for (std::uint32_t n : t.Handle()->XiListerNumeros(0))
        l.push_back(t.LibelleLongDe(n));
    return l;
}

TEST_F(ReferentielsElevesTest, RegimesParDefautUneSeuleFoisMemeApresUnChangementDeLangue) {
    TNetRegime& regimes = base.Ajouter(TNetRegime::CreerTable(base, VersionProgramme(), -1));
    regimes.CreerArticlesParDefaut();
    const std::vector<QString> attendus = {"", "Externe", "Interne", "Demi-pensionnaire"};
    EXPECT_EQ(Libelles(regimes), attendus);
    regimes.CreerArticlesParDefaut();
    EXPECT_EQ(regimes.Nombre(), 4u);
    const QByteArray section = SectionDe(regimes);

    ChangerLangueRegimes(TextesRegimesItaliens);
    TNetRegime& relue = base.Remplacer(TNetRegime::CreerTable(base, VersionProgramme(), -1));
    LireSectionTest(relue, section); // reading ends with the default records
    relue.CreerArticlesParDefaut();
    EXPECT_EQ(Libelles(relue), attendus);

    // Only the empty regime left: the standard ones come back (in the language in use); the empty
    // regime and one other: nothing is added.
    IResultatParCode r;
    for (const char* libelle : {"Externe", "Interne", "Demi-pensionnaire"}) {
        ASSERT_TRUE(relue.ChercherParLibelleLong(QString::fromUtf8(libelle)));
        ASSERT_TRUE(relue.Supprimer(false, r));
    }
    relue.CreerArticlesParDefaut();
    EXPECT_EQ(Libelles(relue), (std::vector<QString>{"", "Esterno", "Interno", "Semiconvittore"}));
    for (const char* libelle : {"Esterno", "Interno"}) {
        ASSERT_TRUE(relue.ChercherParLibelleLong(QString::fromUtf8(libelle)));
        ASSERT_TRUE(relue.Supprimer(false, r));
    }
    relue.CreerArticlesParDefaut();
    EXPECT_EQ(relue.Nombre(), 2u);
}

TEST_F(ReferentielsElevesTest, LeRegimeVideEstProtegeEtRemplaceLesRegimesSupprimes) {
    TNetRegime& regimes = base.Ajouter(TNetRegime::CreerTable(base, VersionProgramme(), -1));
    regimes.CreerArticlesParDefaut();
    const std::uint32_t vide = regimes.NumeroVide();
    ASSERT_NE(vide, 0u);
    ASSERT_TRUE(regimes.ChercherParLibelleLong(QStringLiteral("interne")));
    const std::uint32_t interne = regimes.Handle()->XiNumeroCourant();

    std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint8_t>> appels;
    EnregistrerDeplacement(QStringLiteral("REGIME"),
                           [&](INetBaseTables&, std::uint32_t n, std::uint32_t nouveau, std::uint8_t m) {
                               appels.emplace_back(n, nouveau, m);
                           });
    EnregistrerUtilisationReference(QStringLiteral("REGIME"), 1,
                                    [&](INetBaseTables&, std::uint32_t n) { return n == interne; });

    // The empty regime: used by definition, not deletable unless forced, never modified.
    ASSERT_TRUE(regimes.Handle()->XiLire(vide));
    EXPECT_TRUE(regimes.EstParDefaut());
    EXPECT_TRUE(regimes.EstUtilise());
    IResultatParCode r;
    EXPECT_FALSE(regimes.Supprimer(false, r));
    EXPECT_EQ(MCN(r), std::make_tuple(ModuleRegime, 40, std::int32_t(vide)));
    r.reset();
    EXPECT_FALSE(regimes.ModifierLibelleCourtCourant(QStringLiteral("Vide"), r));
    EXPECT_EQ(MCN(r), std::make_tuple(ModuleRegime, 8, std::int32_t(vide)));
    EXPECT_TRUE(appels.empty());

    ASSERT_TRUE(regimes.Handle()->XiLire(interne));
    EXPECT_FALSE(regimes.EstUtilise());
    EXPECT_EQ(regimes.Utilisations(0x7), 2u);
    r.reset();
    ASSERT_TRUE(regimes.Supprimer(false, r));
    EXPECT_FALSE(regimes.Existe(interne));
    ASSERT_EQ(appels.size(), 1u);
    EXPECT_EQ(appels[0], std::make_tuple(interne, vide, ModeFaire));

    // A forced deletion of the empty regime itself moves its users to no regime, never to itself.
    ASSERT_TRUE(regimes.Handle()->XiLire(vide));
    ASSERT_TRUE(regimes.Supprimer(true, r));
    ASSERT_EQ(appels.size(), 2u);
    EXPECT_EQ(appels[1], std::make_tuple(vide, 0u, ModeFaire));
    EXPECT_EQ(regimes.NumeroVide(), 0u);
}

TEST_F(ReferentielsElevesTest, UnDeplacementEnEchecGardeLArticle) {
    TNetMotifSortie& motifs = base.Ajouter(TNetMotifSortie::CreerTable(base, VersionProgramme(), -1));
    IResultatParCode r;
    ASSERT_TRUE(motifs.Creer(QStringLiteral("Déménagement"), r));
    const std::uint32_t n = motifs.Handle()->XiNumeroCourant();
    EnregistrerDeplacement(QStringLiteral("MOTIFSORTIE"),
                           [](INetBaseTables&, std::uint32_t, std::uint32_t, std::uint8_t) {
                               throw TExceptionResultatParCode(30, 4, 12);
                           });
    EXPECT_FALSE(motifs.Supprimer(false, r));
    EXPECT_EQ(MCN(r), std::make_tuple(ModuleMotifSortie, 9, std::int32_t(n)));
    EXPECT_TRUE(motifs.Existe(n));
}

// ---- Exit regimes ----

TEST_F(ReferentielsElevesTest, RegimesDeSortie) {
    TNetRegimeSortie& t = base.Ajouter(TNetRegimeSortie::CreerTable(base, VersionProgramme(), -1));
    t.CreerArticlesParDefaut();
    t.CreerArticlesParDefaut();
    ASSERT_EQ(t.Nombre(), 1u);
    const std::uint32_t vide = t.NumeroRegimeSortieVide();
    EXPECT_EQ(t.CodeDeRegimeSortie(vide), QString());
    EXPECT_EQ(t.DescriptionDeRegimeSortie(vide), QString());

    IResultatParCode r;
    ASSERT_TRUE(t.CreerRegimeSortie(QStringLiteral("ABCD"), QStringLiteral("Sortie"), r));
    const std::uint32_t abc = t.Handle()->XiNumeroCourant();
    EXPECT_EQ(t.CodeDeRegimeSortie(abc), QStringLiteral("ABC"));
    EXPECT_EQ(t.LibelleDeRegimeSortie(abc), QStringLiteral("ABC - Sortie"));
    EXPECT_FALSE(t.CreerRegimeSortie(QStringLiteral("abc"), {}, r));
    EXPECT_EQ(MCN(r), std::make_tuple(ModuleRegimeSortie, 39, std::int32_t(abc)));
    r.reset();
    ASSERT_TRUE(t.CreerRegimeSortie(QStringLiteral("2"), {}, r));
    const std::uint32_t deux = t.Handle()->XiNumeroCourant();
    EXPECT_EQ(t.LibelleDeRegimeSortie(deux), QStringLiteral("2"));

    // In code order: the default record, "2", "ABC".
    EXPECT_EQ(t.RemplirListe(),
              (TElementsListe{{QString(), vide}, {QString(), deux}, {QStringLiteral("Sortie"), abc}}));

    ASSERT_TRUE(t.Handle()->XiLire(vide));
    EXPECT_TRUE(t.EstRegimeSortieUtilise());
    EXPECT_FALSE(t.ModifierDescriptionRegimeSortieCourant(QStringLiteral("x"), r));
    EXPECT_EQ(MCN(r), std::make_tuple(ModuleRegimeSortie, 8, std::int32_t(vide)));
    r.reset();
    EXPECT_FALSE(t.SupprimerRegimeSortie(false, r));
    EXPECT_EQ(MCN(r), std::make_tuple(ModuleRegimeSortie, 40, std::int32_t(vide)));

    std::vector<std::uint32_t> nouveaux;
    EnregistrerDeplacement(QStringLiteral("REGIMESORTIE"),
                           [&](INetBaseTables&, std::uint32_t, std::uint32_t nouveau, std::uint8_t) {
                               nouveaux.push_back(nouveau);
                           });
    ASSERT_TRUE(t.Handle()->XiLire(deux));
    EXPECT_FALSE(t.EstRegimeSortieUtilise());
    r.reset();
    ASSERT_TRUE(t.SupprimerRegimeSortie(false, r));
    EXPECT_EQ(nouveaux, std::vector<std::uint32_t>{vide});
}

// ---- Towns ----

TEST(CodeDepartement, FormesNormaleEtCourte) {
    const std::pair<const char*, const char*> normales[] = {{"5", "005"},   {" 2b ", "02B"}, {"", ""},
                                                            {"   ", "000"}, {"975", "975"},  {"69", "069"}};
    for (const auto& [code, attendu] : normales)
        EXPECT_EQ(NormaliserCodeDepartement(QString::fromUtf8(code)), QString::fromUtf8(attendu)) << code;
    const std::pair<const char*, const char*> courtes[] = {
        {"005", "05"}, {"02B", "2B"}, {"974", "974"}, {"2A", "2A"}};
    for (const auto& [code, attendu] : courtes)
        EXPECT_EQ(CodeDepartementCourt(QString::fromUtf8(code)), QString::fromUtf8(attendu)) << code;
}

TEST(DecomposerLibelleVille, NomEtDepartement) {
    struct Cas {
        const char* texte;
        const char* libelle;
        const char* code;
        bool resultat;
    };
    const Cas cas[] = {
        {"Lyon (69)", "Lyon", "69", true},
        {"Lyon", "Lyon", "", true},
        {" (69)", "", "69", false},
        {"", "", "", false},
        {"Bourg ( 01 ) (x)", "Bourg", "01", true},
        {"Vienne (38", "Vienne", "", true},
        // Trimmed before the cut: a cut that ends on a blank keeps it.
        {"Un nom de ville beaucoup trop long pour tenir (1234)", "Un nom de ville beaucoup trop ", "123",
         true},
    };
    for (const Cas& c : cas) {
        QString libelle = QStringLiteral("?");
        QString code = QStringLiteral("?");
        EXPECT_EQ(DecomposerLibelleVille(QString::fromUtf8(c.texte), libelle, code), c.resultat) << c.texte;
        EXPECT_EQ(libelle, QString::fromUtf8(c.libelle)) << c.texte;
        EXPECT_EQ(code, QString::fromUtf8(c.code)) << c.texte;
    }
}

TEST_F(ReferentielsElevesTest, VillesCreeesEtRetrouvees) {
    TNetVille& villes = base.Ajouter(TNetVille::CreerTable(base, VersionProgramme(), -1));
    IResultatParCode r;
    EXPECT_FALSE(villes.CreerVille({}, QStringLiteral("69"), r));
    EXPECT_EQ(MCN(r), std::make_tuple(ModuleVille, 156, 5));
    r.reset();
    ASSERT_TRUE(villes.CreerVille(QStringLiteral("Lyon"), QStringLiteral("69"), r));
    const std::uint32_t lyon = villes.Handle()->XiNumeroCourant();
    EXPECT_EQ(villes.CodeDepartementDeVille(lyon), QStringLiteral("069"));
    EXPECT_EQ(villes.LibelleCompletDeVille(lyon), QStringLiteral("Lyon (69)"));
    EXPECT_FALSE(villes.CreerVille(QStringLiteral("LYON"), QStringLiteral("069"), r));
    EXPECT_EQ(MCN(r), std::make_tuple(ModuleVille, 39, std::int32_t(lyon)));
    r.reset();
    ASSERT_TRUE(villes.CreerVille(QStringLiteral("Ambérieu"), QStringLiteral("1"), r));
    const std::uint32_t amberieu = villes.Handle()->XiNumeroCourant();
    EXPECT_EQ(villes.LibelleCompletDeVille(amberieu), QStringLiteral("Ambérieu (01)"));
    ASSERT_TRUE(villes.ModifierCodeCommuneInseeVille(amberieu, QStringLiteral("010041"), r));
    EXPECT_EQ(villes.CodeCommuneInseeDeVille(amberieu), QStringLiteral("01004"));
    EXPECT_FALSE(villes.ModifierLibelleVille(77, QStringLiteral("X"), r));
    EXPECT_EQ(MCN(r), std::make_tuple(ModuleVille, 3, 77));
    r.reset();

    // Without a department: the only town of that name, whatever its department.
    const std::uint32_t nombre = villes.Nombre();
    ASSERT_TRUE(villes.ObtenirVille(QStringLiteral("Lyon"), {}));
    EXPECT_EQ(villes.Handle()->XiNumeroCourant(), lyon);
    // The name must be exactly the same for the unique search.
    EXPECT_EQ(villes.NumeroUniqueParLibelle(QStringLiteral("lyon"), false), 0u);
    // A department given in its short form finds the town stored with the normal form.
    ASSERT_TRUE(villes.ObtenirVille(QStringLiteral("Lyon"), QStringLiteral("69")));
    EXPECT_EQ(villes.Handle()->XiNumeroCourant(), lyon);
    ASSERT_TRUE(villes.ObtenirVilleDepuisTexte(QStringLiteral("lyon (69)")));
    EXPECT_EQ(villes.Handle()->XiNumeroCourant(), lyon);
    EXPECT_EQ(villes.Nombre(), nombre);
    // The only town of that name without a department takes the department.
    ASSERT_TRUE(villes.CreerVille(QStringLiteral("Paris"), {}, r));
    const std::uint32_t paris = villes.Handle()->XiNumeroCourant();
    ASSERT_TRUE(villes.ObtenirVille(QStringLiteral("Paris"), QStringLiteral("075")));
    EXPECT_EQ(villes.Handle()->XiNumeroCourant(), paris);
    EXPECT_EQ(villes.CodeDepartementDeVille(paris), QStringLiteral("075"));
    // Two towns of that name: a third one without a department.
    ASSERT_TRUE(villes.CreerVille(QStringLiteral("Lyon"), QStringLiteral("001"), r));
    ASSERT_TRUE(villes.ObtenirVille(QStringLiteral("Lyon"), {}));
    EXPECT_EQ(villes.CodeDepartementVilleCourante(), QString());
    EXPECT_EQ(villes.Nombre(), nombre + 3);
    EXPECT_EQ(villes.NumeroVilleObtenue(QStringLiteral("Paris"), QStringLiteral("075")), paris);
    EXPECT_EQ(villes.NumeroVilleObtenue({}, QStringLiteral("075")), 0u);
    ASSERT_TRUE(villes.ObtenirVilleDepuisTexte(QStringLiteral("Nice (6)")));
    EXPECT_EQ(villes.LibelleCompletVilleCourante(), QStringLiteral("Nice (06)"));

    const TElementsListe liste = villes.RemplirListe(true, QStringLiteral("Aucune"));
    ASSERT_EQ(liste.size(), std::size_t(villes.Nombre()) + 1);
    EXPECT_EQ(liste[0], std::make_pair(QStringLiteral("Aucune"), 0u));
    EXPECT_EQ(liste[1], std::make_pair(QStringLiteral("Ambérieu (01)"), amberieu));
    EXPECT_EQ(liste[2].first, QStringLiteral("Lyon"));
    EXPECT_EQ(liste[3].first, QStringLiteral("Lyon (01)"));
    EXPECT_EQ(liste[4], std::make_pair(QStringLiteral("Lyon (69)"), lyon));

    EXPECT_EQ(villes.DumpDeVille(9, 1, QStringLiteral("fin"), 1), QStringLiteral(" Ville N°9 inconnu fin"));
    EXPECT_EQ(villes.DumpDeVille(lyon, 7, {}, 6),
              QStringLiteral(" Ville : N°%1; Ident = %2; Libelle = 'Lyon';")
                  .arg(lyon)
                  .arg(villes.IdentDeVille(lyon)));
}

TEST_F(ReferentielsElevesTest, UneVilleSupprimeeNeLaissePasDeReference) {
    TNetVille& villes = base.Ajouter(TNetVille::CreerTable(base, VersionProgramme(), -1));
    IResultatParCode r;
    ASSERT_TRUE(villes.CreerVille(QStringLiteral("Lyon"), QStringLiteral("69"), r));
    const std::uint32_t lyon = villes.Handle()->XiNumeroCourant();
    std::vector<std::pair<std::uint32_t, std::uint32_t>> deplacements;
    EnregistrerDeplacement(QStringLiteral("VILLE"),
                           [&](INetBaseTables&, std::uint32_t n, std::uint32_t nouveau, std::uint8_t) {
                               deplacements.emplace_back(n, nouveau);
                           });
    // Responsibles use it; students are born there, which never makes a town used.
    EnregistrerUtilisationReference(QStringLiteral("VILLE"), 1,
                                    [&](INetBaseTables&, std::uint32_t n) { return n == lyon; });
    EXPECT_EQ(villes.UtilisationsVille(0x1F), 2u);
    EXPECT_EQ(villes.UtilisationsVille(0x1D), 0u);
    ASSERT_TRUE(villes.SupprimerVille(false, r));
    EXPECT_EQ(deplacements, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{lyon, 0u}}));
    EXPECT_EQ(villes.Nombre(), 0u);
}

// ---- Countries ----

TEST_F(ReferentielsElevesTest, PaysUniquesParNomEtParNationalite) {
    TNetPays& pays = base.Ajouter(TNetPays::CreerTable(base, VersionProgramme(), -1));
    IResultatParCode r;
    ASSERT_TRUE(
        pays.CreerPays(QStringLiteral("France"), QStringLiteral("Française"), QStringLiteral("FRAN"), r));
    const std::uint32_t france = pays.Handle()->XiNumeroCourant();
    EXPECT_EQ(pays.CodeDePays(france), QStringLiteral("FRA"));

    struct Cas {
        const char* nom;
        const char* nationalite;
        bool cree;
    };
    // A new name with a held nationality, a held name: 39. Two empty nationalities collide too.
    const Cas cas[] = {{"Belgique", "française", false},
                       {"FRANCE", "Belge", false},
                       {"Espagne", "", true},
                       {"Italie", "", false},
                       {"Belgique", "Belge", true}};
    for (const Cas& c : cas) {
        r.reset();
        EXPECT_EQ(pays.CreerPays(QString::fromUtf8(c.nom), QString::fromUtf8(c.nationalite), {}, r), c.cree)
            << c.nom;
        if (!c.cree) {
            EXPECT_EQ(std::get<1>(MCN(r)), 39) << c.nom;
        }
    }
    r.reset();
    ASSERT_TRUE(pays.ChercherPaysParNom(QStringLiteral("espagne")));
    EXPECT_FALSE(pays.ModifierNationalitePaysCourant(QStringLiteral("Belge"), r));
    EXPECT_EQ(std::get<1>(MCN(r)), 4);
    r.reset();
    EXPECT_FALSE(pays.ModifierNomPays(99, QStringLiteral("X"), r));
    EXPECT_EQ(MCN(r), std::make_tuple(ModulePays, 3, 99));

    const TElementsListe noms = pays.RemplirListe(QStringLiteral("Aucun"));
    ASSERT_EQ(noms.size(), 4u);
    EXPECT_EQ(noms[0], std::make_pair(QStringLiteral("Aucun"), 0u));
    EXPECT_EQ(noms[1].first, QStringLiteral("Belgique"));
    EXPECT_EQ(noms[3], std::make_pair(QStringLiteral("France"), france));
    const TElementsListe nationalites = pays.RemplirListeNationalites(QStringLiteral("Aucune"));
    ASSERT_EQ(nationalites.size(), 4u);
    EXPECT_EQ(nationalites[1].first, QString());
    EXPECT_EQ(nationalites[3].first, QStringLiteral("Française"));

    EXPECT_EQ(
        pays.DumpDePays(france, 0x1F, QStringLiteral("s"), 0),
        QStringLiteral("Pays : N°%1; Ident = %2; Nom = 'France'; Nationalite = 'Française'; Code = 'FRA'; s")
            .arg(france)
            .arg(pays.IdentDePays(france)));
    EXPECT_EQ(pays.DumpDePays(7, 1, {}, 2), QStringLiteral("  Pays N°7 inconnu"));

    std::vector<std::uint32_t> nouveaux;
    EnregistrerDeplacement(QStringLiteral("PAYS"), [&](INetBaseTables&, std::uint32_t, std::uint32_t nouveau,
                                                       std::uint8_t) { nouveaux.push_back(nouveau); });
    // The students' nationality (element 1) is not asked by the short usage test.
    EnregistrerUtilisationReference(QStringLiteral("PAYS"), 1,
                                    [](INetBaseTables&, std::uint32_t) { return true; });
    ASSERT_TRUE(pays.ChercherPaysParIdent(pays.IdentDePays(france)));
    EXPECT_FALSE(pays.EstPaysUtilise());
    EXPECT_EQ(pays.UtilisationsPays(0x3F), 2u);
    ASSERT_TRUE(pays.SupprimerPays(false, r));
    EXPECT_EQ(nouveaux, std::vector<std::uint32_t>{0u});
}

// ---- Files ----

// Every table of this area with a few records, written and read back into another base.
TEST_F(ReferentielsElevesTest, EnregistreesEtRelues) {
    IResultatParCode r;
    auto& villes = base.Ajouter(TNetVille::CreerTable(base, VersionProgramme(), 0));
    auto& pays = base.Ajouter(TNetPays::CreerTable(base, VersionProgramme(), 0));
    auto& regimes = base.Ajouter(TNetRegime::CreerTable(base, VersionProgramme(), 0));
    auto& sorties = base.Ajouter(TNetRegimeSortie::CreerTable(base, VersionProgramme(), 0));
    auto& statuts = base.Ajouter(TNetStatutEleve::CreerTable(base, VersionProgramme(), 0));
    auto& provenances = base.Ajouter(TNetProvenance::CreerTable(base, VersionProgramme(), 0));
    auto& motifs = base.Ajouter(TNetMotifSortie::CreerTable(base, VersionProgramme(), 0));
    base.Ajouter(TNetSituation::CreerTable(base, VersionProgramme(), 0));
    base.Ajouter(TNetProfession::CreerTable(base, VersionProgramme(), 0));
    base.CreerArticlesParDefaut();
    ASSERT_TRUE(villes.CreerVille(QStringLiteral("Annecy"), QStringLiteral("74"), r));
    ASSERT_TRUE(villes.ModifierCodeCommuneInseeVilleCourante(QStringLiteral("74010"), r));
    ASSERT_TRUE(pays.CreerPays(QStringLiteral("Suisse"), QStringLiteral("Suisse"), QStringLiteral("CH"), r));
    ASSERT_TRUE(sorties.CreerRegimeSortie(QStringLiteral("S1"), QStringLiteral("Sortie libre"), r));
    ASSERT_TRUE(statuts.Creer(QStringLiteral("Scolaire"), r));
    ASSERT_TRUE(statuts.ModifierCodeGEPCourant(QStringLiteral("ST"), r));
    ASSERT_TRUE(provenances.Creer(QStringLiteral("Collège"), r));
    ASSERT_TRUE(provenances.ModifierCodeGEPCourant(QStringLiteral("C"), r));
    ASSERT_TRUE(motifs.Creer(QStringLiteral("Fin de cycle"), r));

    // File records: town 86 bytes, exit regime 524, regime 114, origin 112.
    const QByteArray sVilles = SectionDe(villes);
    ASSERT_EQ(sVilles.size(), 8 + 86);
    const QByteArray v = sVilles.mid(8);
    EXPECT_EQ(LireChaineTest(v, 4), QStringLiteral("Annecy"));
    EXPECT_EQ(LireChaineTest(v, 66), QStringLiteral("074"));
    EXPECT_EQ(LireChaineTest(v, 74), QStringLiteral("74010"));
    const QByteArray sSorties = SectionDe(sorties);
    ASSERT_EQ(sSorties.size(), 8 + 2 * 524);
    EXPECT_EQ(LireChaineTest(sSorties.mid(8 + 524), 4), QStringLiteral("S1"));
    EXPECT_EQ(LireChaineTest(sSorties.mid(8 + 524), 12), QStringLiteral("Sortie libre"));
    EXPECT_EQ(SectionDe(regimes).size(), 8 + 4 * 114);
    const QByteArray sStatuts = SectionDe(statuts);
    EXPECT_EQ(LireChaineTest(sStatuts.mid(8), 108), QStringLiteral("ST"));
    const QByteArray sProvenances = SectionDe(provenances);
    ASSERT_EQ(sProvenances.size(), 8 + 112);
    EXPECT_EQ(LireChaineTest(sProvenances.mid(8), 108), QStringLiteral("C"));
    const QByteArray sPays = SectionDe(pays);
    ASSERT_EQ(sPays.size(), 8 + 136);
    EXPECT_EQ(LireChaineTest(sPays.mid(8), 4), QStringLiteral("CH"));
    EXPECT_EQ(LireChaineTest(sPays.mid(8), 12), QStringLiteral("Suisse"));
    EXPECT_EQ(LireChaineTest(sPays.mid(8), 74), QStringLiteral("Suisse"));

    // The lookups of the current base slot.
    AffecterBaseCourante(0);
    const std::uint32_t annecy = NumeroDeVilleParIdent(villes.IdentDeVille(1));
    ASSERT_TRUE(VilleExiste(annecy));
    EXPECT_FALSE(VilleExiste(0));
    QString s;
    LibelleCompletDeVille(annecy, s);
    EXPECT_EQ(s, QStringLiteral("Annecy (74)"));
    NomDePays(1, s);
    EXPECT_EQ(s, QStringLiteral("Suisse"));
    EXPECT_NE(NumeroDeRegimeParDefaut(), 0u);
    LibelleDeRegime(NumeroDeRegimeParDefaut(), s);
    EXPECT_EQ(s, QString());
    ASSERT_TRUE(regimes.Handle()->XiLire(2));
    LibelleDeRegime(3, s);
    EXPECT_EQ(s, QStringLiteral("Interne"));
    EXPECT_EQ(regimes.Handle()->XiNumeroCourant(), 2u);
    const std::uint32_t s1 = NumeroDeRegimeSortieParIdent(IdentDeRegimeSortie(2));
    CodeDeRegimeSortie(s1, s);
    EXPECT_EQ(s, QStringLiteral("S1"));
    DescriptionDeRegimeSortie(s1, s);
    EXPECT_EQ(s, QStringLiteral("Sortie libre"));
    EXPECT_EQ(NumeroDeRegimeSortieParDefaut(), sorties.NumeroRegimeSortieVide());
    CodeDeStatutEleve(1, s);
    EXPECT_EQ(s, QStringLiteral("ST"));
    LibelleDeProvenance(1, s);
    EXPECT_EQ(s, QStringLiteral("Collège"));
    EXPECT_TRUE(MotifSortieExiste(1));
    EXPECT_EQ(NumeroDeStatutEleveParDefaut() + NumeroDeProvenanceParDefaut() + NumeroDeMotifSortieParDefaut(),
              0u);

    BaseReferentiels autre;
    std::vector<QByteArray> sections;
    for (auto& t : base.tables)
        sections.push_back(SectionDe(*t));
    autre.Ajouter(TNetVille::CreerTable(autre, VersionProgramme(), -1));
    autre.Ajouter(TNetPays::CreerTable(autre, VersionProgramme(), -1));
    autre.Ajouter(TNetRegime::CreerTable(autre, VersionProgramme(), -1));
    autre.Ajouter(TNetRegimeSortie::CreerTable(autre, VersionProgramme(), -1));
    autre.Ajouter(TNetStatutEleve::CreerTable(autre, VersionProgramme(), -1));
    autre.Ajouter(TNetProvenance::CreerTable(autre, VersionProgramme(), -1));
    autre.Ajouter(TNetMotifSortie::CreerTable(autre, VersionProgramme(), -1));
    autre.Ajouter(TNetSituation::CreerTable(autre, VersionProgramme(), -1));
    autre.Ajouter(TNetProfession::CreerTable(autre, VersionProgramme(), -1));
    for (std::size_t i = 0; i < sections.size(); ++i) {
        LireSectionTest(*autre.tables[i], sections[i]);
        EXPECT_EQ(SectionDe(*autre.tables[i]), sections[i]) << autre.tables[i]->Nom().toStdString();
        EXPECT_EQ(autre.tables[i]->CompteurIdent(), base.tables[i]->CompteurIdent());
    }
}

TEST_F(ReferentielsElevesTest, DispositionsAnciennes) {
    // Before 14.0.99.0: 60-byte coded lists (ANSI strings), 72-byte countries, 264-byte exit regimes,
    // 48-byte towns; before 14, 36-byte towns.
    const TypeVersion v1498 = VersionTest(14, 0, 98);
    QByteArray situation(60, '\0');
    EcrireU32Test(situation, 0, 7);
    EcrireAnsiTest(situation, 4, QByteArray("Employ\xe9"));
    EcrireAnsiTest(situation, 45, QByteArray("Emp"));
    EcrireAnsiTest(situation, 56, QByteArray("E1"));
    auto& situations = base.Ajouter(TNetSituation::CreerTable(base, v1498, -1));
    LireSectionTest(situations, SectionTest(9, {situation}));
    const std::uint32_t n = situations.NumeroParIdent(7);
    EXPECT_EQ(situations.LibelleLongDe(n), QStringLiteral("Employé"));
    EXPECT_EQ(situations.LibelleCourtDe(n), QStringLiteral("Emp"));
    EXPECT_EQ(situations.CodeGEPDe(n), QStringLiteral("E1"));
    EXPECT_EQ(situations.CompteurIdent(), 9u);
    EXPECT_EQ(SectionDe(situations).size(), 8 + 114);

    QByteArray provenance(60, '\0');
    EcrireU32Test(provenance, 0, 3);
    EcrireAnsiTest(provenance, 4, QByteArray("Coll\xe8ge"));
    EcrireAnsiTest(provenance, 56, QByteArray("C"));
    auto& provenances = base.Ajouter(TNetProvenance::CreerTable(base, v1498, -1));
    LireSectionTest(provenances, SectionTest(3, {provenance}));
    EXPECT_EQ(provenances.CodeGEPDe(provenances.NumeroParIdent(3)), QStringLiteral("C"));
    EXPECT_EQ(provenances.LibelleLongDe(provenances.NumeroParIdent(3)), QStringLiteral("Collège"));

    QByteArray pays(72, '\0');
    EcrireU32Test(pays, 0, 4);
    EcrireAnsiTest(pays, 4, QByteArray("DEU"));
    EcrireAnsiTest(pays, 8, QByteArray("Allemagne"));
    EcrireAnsiTest(pays, 39, QByteArray("Allemande"));
    auto& tPays = base.Ajouter(TNetPays::CreerTable(base, v1498, -1));
    LireSectionTest(tPays, SectionTest(4, {pays}));
    const std::uint32_t p = tPays.NumeroPaysDIdent(4);
    EXPECT_EQ(tPays.CodeDePays(p), QStringLiteral("DEU"));
    EXPECT_EQ(tPays.NomDePays(p), QStringLiteral("Allemagne"));
    EXPECT_EQ(tPays.NationaliteDePays(p), QStringLiteral("Allemande"));

    QByteArray sortie(264, '\0');
    EcrireU32Test(sortie, 0, 5);
    EcrireAnsiTest(sortie, 4, QByteArray("R2"));
    EcrireAnsiTest(sortie, 8, QByteArray(200, 'd'));
    auto& sorties = base.Ajouter(TNetRegimeSortie::CreerTable(base, v1498, -1));
    LireSectionTest(sorties, SectionTest(5, {sortie}));
    EXPECT_EQ(sorties.Nombre(), 2u); // the record read, then the default exit regime
    EXPECT_EQ(sorties.DescriptionDeRegimeSortie(sorties.NumeroRegimeSortieDIdent(5)),
              QString(200, QLatin1Char('d')));

    QByteArray ville48(48, '\0');
    EcrireU32Test(ville48, 0, 2);
    EcrireAnsiTest(ville48, 4,
                   QByteArray("Orl\xe9"
                              "ans"));
    EcrireAnsiTest(ville48, 35, QByteArray("045"));
    EcrireAnsiTest(ville48, 39, QByteArray("45234"));
    auto& villes = base.Ajouter(TNetVille::CreerTable(base, v1498, -1));
    LireSectionTest(villes, SectionTest(2, {ville48}));
    const std::uint32_t o = villes.NumeroVilleDIdent(2);
    EXPECT_EQ(villes.LibelleCompletDeVille(o), QStringLiteral("Orléans (45)"));
    EXPECT_EQ(villes.CodeCommuneInseeDeVille(o), QStringLiteral("45234"));

    QByteArray ville36(36, '\0');
    EcrireU32Test(ville36, 0, 6);
    EcrireAnsiTest(ville36, 4, QByteArray("Tours"));
    BaseReferentiels vieille;
    auto& villes13 = vieille.Ajouter(TNetVille::CreerTable(vieille, VersionTest(13, 5), -1));
    LireSectionTest(villes13, SectionTest(6, {ville36}));
    const std::uint32_t tours = villes13.NumeroVilleDIdent(6);
    EXPECT_EQ(villes13.LibelleDeVille(tours), QStringLiteral("Tours"));
    EXPECT_EQ(villes13.CodeDepartementDeVille(tours), QString());

    // From 14.0.99.0 on, the current layouts.
    BaseReferentiels recente;
    auto& situations1499 = recente.Ajouter(TNetSituation::CreerTable(recente, VersionTest(14, 0, 99), -1));
    const QByteArray courante = SectionDe(situations);
    LireSectionTest(situations1499, courante);
    EXPECT_EQ(SectionDe(situations1499), courante);
}

TEST_F(ReferentielsElevesTest, ReponsesAuxAutresTables) {
    ReinitialiserServicesTablesRessources();
    EnregistrerServicesRegime();
    EnregistrerServicesRegimeSortie();
    EnregistrerServicesVille();
    EnregistrerServicesPays();
    auto& regimes = base.Ajouter(TNetRegime::CreerTable(base, VersionProgramme(), -1));
    auto& sorties = base.Ajouter(TNetRegimeSortie::CreerTable(base, VersionProgramme(), -1));
    auto& villes = base.Ajouter(TNetVille::CreerTable(base, VersionProgramme(), -1));
    base.CreerArticlesParDefaut();
    IResultatParCode r;
    ASSERT_TRUE(sorties.CreerRegimeSortie(QStringLiteral("2"), QStringLiteral("Libre"), r));
    const std::uint32_t deux = sorties.Handle()->XiNumeroCourant();
    ASSERT_TRUE(villes.CreerVille(QStringLiteral("Metz"), {}, r));
    TServicesTablesRessources& s = ServicesTablesRessources();
    EXPECT_EQ(s.NumeroParDefaut(base, QStringLiteral("REGIME")), regimes.NumeroVide());
    EXPECT_EQ(s.NumeroParDefaut(base, QStringLiteral("REGIMESORTIE")), sorties.NumeroRegimeSortieVide());
    EXPECT_EQ(s.NumeroParDefaut(base, QStringLiteral("VILLE")), 0u);
    EXPECT_EQ(s.LibelleReference(base, QStringLiteral("REGIMESORTIE"), deux), QStringLiteral("2 - Libre"));
    EXPECT_EQ(s.LibelleReference(base, QStringLiteral("VILLE"), 1), QStringLiteral("Metz"));
    ReinitialiserServicesTablesRessources();
}

} // namespace cas_ReferentielsElevesTest
