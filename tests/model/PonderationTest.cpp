// Weightings: the default fractions, the orders and their refusals, the cascade of a deletion to the
// courses and course-resource relations, the older file layouts, save and reopen.
#include "BaseCoursRessourcesTest.h"
#include "BaseReferentielsTest.h"

#include "database/RegistreDependants.h"
#include "model/cours/OrdresZEF_Ponderation.h"
#include "model/cours/WinPonderation.h"

#include <QtCore/QtEndian>
#include <gtest/gtest.h>
#include <tuple>

namespace cas_PonderationTest {

using testcoursressources::EcoleCoursRessources;

using TripletResultat = std::tuple<std::int32_t, std::int32_t, std::int32_t>;

// Module, code and number of an order's answer ((0, 0, 0) for a success).
TripletResultat Triplet(const IResultat& r) {
    const auto c = std::dynamic_pointer_cast<TResultatParCode>(r);
    return c ? TripletResultat{c->GetModule(), c->GetCode(), c->GetNum()} : TripletResultat{0, 0, 0};
}

class PonderationEcole : public EcoleCoursRessources {
protected:
    static TNetPonderation& Ponderations() { return *TablePonderation(Base()); }

    std::uint32_t Fraction(double n, double d) { return Ponderations().NumeroPonderationDeFraction(n, d); }
    std::uint32_t Creer(double n, double d, IResultat* resultat = nullptr, std::uint8_t mode = ModeFaire) {
        TOrdreCreerPonderation o(Ponderations(), n, d, false, mode);
        const IResultat r = o.Executer();
        if (resultat != nullptr) *resultat = r;
        return o.GetArticleCree();
    }
    static IResultat SurArticle(TOrdreDBReseauUnitaire&& o, std::uint32_t numero) {
        o.SetArticle(numero);
        return o.Executer();
    }
    // Every record with its memory bytes, Valeur included.
    std::vector<std::pair<std::uint32_t, TArticlePonderation>> Image() {
        std::vector<std::pair<std::uint32_t, TArticlePonderation>> image;
        for (const std::uint32_t n : Ponderations().Handle()->XiListerNumeros(1))
            image.emplace_back(n, Ponderations().Article(n));
        return image;
    }
};

TEST_F(PonderationEcole, UneBaseNeuveTientLesFractionsParDefautEtLesCoursPrennentLUnite) {
    const std::pair<double, double> attendues[] = {{1, 1},    {1.25, 1}, {0.75, 1}, {1.5, 1},
                                                   {1.75, 1}, {2, 1},    {0.5, 1}};
    ASSERT_EQ(Ponderations().Nombre(), 7u);
    std::uint32_t precedent = 0;
    for (const auto& [n, d] : attendues) {
        const std::uint32_t numero = Fraction(n, d);
        ASSERT_NE(numero, 0u) << n;
        EXPECT_GT(numero, precedent) << "created in the listed order";
        precedent = numero;
        EXPECT_DOUBLE_EQ(Ponderations().Article(numero).Valeur, n / d);
    }
    const std::uint32_t unite = Ponderations().NumeroPonderationUnite();
    EXPECT_EQ(unite, Fraction(1, 1));
    EXPECT_EQ(Cours().Article(CreerCours()).Ponderation, unite);

    // Only the missing fractions come back, in their order, and none twice.
    TArrayOfNumero aSupprimer(false, false);
    for (const std::uint32_t n : {Fraction(1.25, 1), Fraction(0.5, 1)})
        aSupprimer.Ajouter(n);
    EXPECT_EQ(OrdresPonderation(Ponderations()).SupprimerTableau(&aSupprimer, ModeFaire)->Executer(),
              nullptr);
    ASSERT_EQ(Ponderations().Nombre(), 5u);
    TOrdreCreerPonderationsParDefaut defauts(Ponderations(), ModeFaire);
    EXPECT_EQ(defauts.Executer(), nullptr);
    EXPECT_EQ(Ponderations().Nombre(), 7u);
    EXPECT_GT(Fraction(0.5, 1), Fraction(1.25, 1));
    TOrdreCreerPonderationsParDefaut encore(Ponderations(), ModeFaire);
    EXPECT_EQ(encore.Executer(), nullptr);
    EXPECT_EQ(Ponderations().Nombre(), 7u);
}

TEST_F(PonderationEcole, LesTermesSontComparesPasLesValeurs) {
    IResultat r;
    EXPECT_EQ(Creer(1.25, 1, &r), 0u);
    EXPECT_EQ(Triplet(r), TripletResultat(ModulePonderation, CodeArticleExistant, Fraction(1.25, 1)));
    EXPECT_EQ(Ponderations().Nombre(), 7u);

    EXPECT_EQ(Creer(3, 2, &r, ModeVerifier), 0u);
    EXPECT_EQ(r, nullptr);
    EXPECT_EQ(Ponderations().Nombre(), 7u) << "a check writes nothing";

    const std::uint32_t cinqQuarts = Creer(2.5, 2, &r);
    EXPECT_EQ(r, nullptr);
    ASSERT_NE(cinqQuarts, 0u);
    EXPECT_DOUBLE_EQ(Ponderations().Article(cinqQuarts).Valeur, 1.25);
    EXPECT_DOUBLE_EQ(Ponderations().Valeur(cinqQuarts), 1.25);
    EXPECT_DOUBLE_EQ(Ponderations().Valeur(0), 1.0);
    EXPECT_DOUBLE_EQ(Ponderations().ValeurDePonderation(0), 0.0);
}

// Each refused change answers its code and leaves every weighting as it was.
TEST_F(PonderationEcole, LesChangementsRefusesNeChangentRien) {
    const std::uint32_t deuxDemis = Creer(2, 2);
    const std::uint32_t troisQuarts = Fraction(0.75, 1);
    const std::uint32_t absente = 999;
    auto& t = Ponderations();
    struct Cas {
        const char* nom;
        std::function<IResultat()> ordre;
        TripletResultat attendu;
    };
    const Cas cas[] = {
        {"zero denominator first, even on a missing record",
         [&] { return SurArticle(TOrdreModifierDenominateurPonderation(t, 0, ModeFaire), absente); },
         {ModulePonderation, CodeModificationImpossible, -1}},
        {"zero denominator with both terms",
         [&] {
             return SurArticle(TOrdreModifierNumerateurDenominateurPonderation(t, 3, 0, ModeFaire),
                               troisQuarts);
         },
         {ModulePonderation, CodeModificationImpossible, -1}},
        {"missing",
         [&] { return SurArticle(TOrdreModifierNumerateurPonderation(t, 3, ModeFaire), absente); },
         {ModulePonderation, CodeElementInexistant, 0}},
        {"unit weighting",
         [&] { return SurArticle(TOrdreModifierNumerateurPonderation(t, 3, ModeFaire), Fraction(1, 1)); },
         {ModulePonderation, CodeModificationInterdite, 0}},
        {"any unit-valued weighting",
         [&] { return SurArticle(TOrdreModifierDenominateurPonderation(t, 4, ModeFaire), deuxDemis); },
         {ModulePonderation, CodeModificationInterdite, 0}},
        {"the terms of another weighting",
         [&] { return SurArticle(TOrdreModifierNumerateurPonderation(t, 1.5, ModeFaire), troisQuarts); },
         {ModulePonderation, CodeModificationImpossible, 0}},
    };
    for (const Cas& c : cas) {
        const auto avant = Image();
        const auto [module, code, numero] = Triplet(c.ordre());
        const auto [moduleAttendu, codeAttendu, numeroAttendu] = c.attendu;
        EXPECT_EQ(std::make_pair(module, code), std::make_pair(moduleAttendu, codeAttendu)) << c.nom;
        if (numeroAttendu != 0) { EXPECT_EQ(numero, numeroAttendu) << c.nom; }
        const auto apres = Image();
        ASSERT_EQ(apres.size(), avant.size()) << c.nom;
        for (std::size_t i = 0; i < avant.size(); ++i)
            EXPECT_EQ(std::memcmp(&apres[i].second, &avant[i].second, sizeof(TArticlePonderation)), 0)
                << c.nom;
    }

    // Accepted changes carry the value along; a check changes nothing.
    EXPECT_EQ(SurArticle(TOrdreModifierNumerateurPonderation(t, 3, ModeVerifier), troisQuarts), nullptr);
    EXPECT_DOUBLE_EQ(t.Article(troisQuarts).Numerateur, 0.75);
    EXPECT_EQ(SurArticle(TOrdreModifierNumerateurPonderation(t, 3, ModeFaire), troisQuarts), nullptr);
    EXPECT_DOUBLE_EQ(t.Article(troisQuarts).Valeur, 3.0);
    EXPECT_EQ(SurArticle(TOrdreModifierDenominateurPonderation(t, 4, ModeFaire), troisQuarts), nullptr);
    EXPECT_DOUBLE_EQ(t.Article(troisQuarts).Valeur, 0.75);
    EXPECT_EQ(SurArticle(TOrdreModifierNumerateurDenominateurPonderation(t, 9, 4, ModeFaire), troisQuarts),
              nullptr);
    EXPECT_DOUBLE_EQ(t.Article(troisQuarts).Valeur, 2.25);
    EXPECT_EQ(t.NumeroPonderationDeFraction(9, 4), troisQuarts);
}

TEST_F(PonderationEcole, LaMarqueSTSWEBSePoseAussiSurLUnite) {
    auto& t = Ponderations();
    EXPECT_EQ(SurArticle(TOrdreModifierDepuisSTSWEBPonderation(t, true, ModeFaire), Fraction(1, 1)), nullptr);
    EXPECT_TRUE(t.Article(Fraction(1, 1)).DepuisSTSWEB);
    TArrayOfNumero tableau(false, false);
    tableau.Ajouter(Fraction(1.5, 1));
    tableau.Ajouter(999);
    TOrdreModifierDepuisSTSWEBTableauPonderations o(t, &tableau, true, ModeFaire);
    const auto [module, code, numero] = Triplet(o.Executer());
    EXPECT_EQ(std::make_tuple(module, code), std::make_tuple(ModulePonderation, CodeModificationImpossible));
    EXPECT_TRUE(t.Article(Fraction(1.5, 1)).DepuisSTSWEB);
    EXPECT_TRUE(t.ExistePonderationSTSWEBDeValeur(1.5));
    EXPECT_FALSE(t.ExistePonderationSTSWEBDeValeur(2.0));
    bool numerateurNul = false;
    EXPECT_TRUE(t.EstPonderationSTSWEB(Fraction(1.5, 1), false, numerateurNul));
    EXPECT_FALSE(numerateurNul);
    EXPECT_FALSE(t.EstPonderationSTSWEB(Fraction(2, 1), false, numerateurNul));
    const std::uint32_t troisDemis = Creer(3, 2);
    EXPECT_TRUE(t.EstPonderationSTSWEB(troisDemis, false, numerateurNul)) << "same value as a marked one";
    EXPECT_FALSE(t.EstPonderationSTSWEB(999, false, numerateurNul));
    EXPECT_TRUE(numerateurNul);
    EXPECT_DOUBLE_EQ(t.DureePonderee(TypeDuree(2.0), troisDemis).Valeur, 3.0);
    EXPECT_DOUBLE_EQ(t.DureePonderee(TypeDuree(2.0), 999).Valeur, 2.0);
    ASSERT_EQ(tableau.Nombre(), 1) << "the array keeps the record that failed";
    EXPECT_EQ(tableau.Element(0), 999u);
}

TEST_F(PonderationEcole, UneSuppressionRameneCoursEtRelationsALUnite) {
    auto& t = Ponderations();
    const std::uint32_t unite = Fraction(1, 1);
    const std::uint32_t deuxDemis = Creer(2, 2);
    for (const std::uint32_t protegee : {unite, deuxDemis}) {
        const auto [module, code, numero] =
            Triplet(SurArticle(TOrdreSupprimerPonderation(t, false, ModeFaire), protegee));
        EXPECT_EQ(std::make_tuple(module, code, numero),
                  std::make_tuple(ModulePonderation, CodeSuppressionInterdite, std::int32_t(protegee)));
        EXPECT_TRUE(t.PonderationExiste(protegee));
    }
    EXPECT_EQ(Triplet(SurArticle(TOrdreSupprimerPonderation(t, false, ModeFaire), 999)),
              TripletResultat(ModulePonderation, CodeElementInexistant, 999));

    const std::uint32_t cinqQuarts = Fraction(1.25, 1);
    const std::uint32_t k1 = CreerCours(), k2 = CreerCours(), k3 = CreerCours();
    for (const std::uint32_t k : {k1, k2}) {
        TArticleCours c = Cours().Article(k);
        c.Ponderation = cinqQuarts;
        ASSERT_EQ(Cours().ModifierArticle(k, c), nullptr);
    }
    const std::uint32_t relation =
        Lier(k3, testcoursressources::Prof, martin, MasqueDomaine,
             [&](TArticleRelationCoursRessource& r) { r.Ponderation = cinqQuarts; });
    const std::uint32_t autre = Lier(k3, testcoursressources::Cla, classeA);

    EXPECT_EQ(t.UtilisationsDePonderation(cinqQuarts, 7),
              UtilisationPonderationCours | UtilisationPonderationRelationCoursRessource);
    EXPECT_EQ(t.UtilisationsDePonderation(cinqQuarts, UtilisationPonderationUnite), 0);
    EXPECT_EQ(t.UtilisationsDePonderation(unite, 7),
              UtilisationPonderationUnite | UtilisationPonderationCours)
        << "k3 kept the unit weighting";

    // A check leaves everything in place.
    EXPECT_EQ(SurArticle(TOrdreSupprimerPonderation(t, false, ModeVerifier), cinqQuarts), nullptr);
    EXPECT_TRUE(t.PonderationExiste(cinqQuarts));
    EXPECT_EQ(Cours().Article(k1).Ponderation, cinqQuarts);

    EXPECT_EQ(SurArticle(TOrdreSupprimerPonderation(t, false, ModeFaire), cinqQuarts), nullptr);
    EXPECT_FALSE(t.PonderationExiste(cinqQuarts));
    EXPECT_EQ(Cours().Article(k1).Ponderation, unite);
    EXPECT_EQ(Cours().Article(k2).Ponderation, unite);
    EXPECT_EQ(Cours().Article(k3).Ponderation, unite);
    EXPECT_EQ(Relations().PonderationDeRelation(relation), unite);
    EXPECT_EQ(Relations().PonderationDeRelation(autre), 0u);
    EXPECT_TRUE(ReferencesOrphelines(Base()).empty());

    // Forced, a unit-valued weighting goes too; its users get the unit weighting.
    TArticleCours c = Cours().Article(k1);
    c.Ponderation = deuxDemis;
    ASSERT_EQ(Cours().ModifierArticle(k1, c), nullptr);
    EXPECT_EQ(SurArticle(TOrdreSupprimerPonderation(t, true, ModeFaire), deuxDemis), nullptr);
    EXPECT_EQ(Cours().Article(k1).Ponderation, unite);
}

TEST_F(PonderationEcole, EnregistreeEtRelueLaTableEstIdentique) {
    auto& t = Ponderations();
    const std::uint32_t tiers = Creer(1, 3);
    ASSERT_EQ(SurArticle(TOrdreModifierDepuisSTSWEBPonderation(t, true, ModeFaire), tiers), nullptr);
    const std::uint32_t k = CreerCours();
    Lier(k, testcoursressources::Prof, martin); // a course without resource is deleted at load
    TArticleCours c = Cours().Article(k);
    c.Ponderation = tiers;
    ASSERT_EQ(Cours().ModifierArticle(k, c), nullptr);
    const auto avant = Image();
    Base().Enregistrer();
    Base().Fermer();
    Base().Ouvrir(Fichier());
    const auto apres = Image();
    ASSERT_EQ(apres.size(), avant.size());
    for (std::size_t i = 0; i < avant.size(); ++i) {
        EXPECT_EQ(apres[i].first, avant[i].first);
        EXPECT_EQ(std::memcmp(&apres[i].second, &avant[i].second, sizeof(TArticlePonderation)), 0) << i;
    }
    EXPECT_DOUBLE_EQ(Ponderations().Article(tiers).Valeur, 1.0 / 3.0);
    EXPECT_EQ(Cours().Article(k).Ponderation, tiers);
    EXPECT_EQ(Ponderations().Nombre(), 8u) << "no default fraction is added twice on reopening";
}

// ---- Texts and older layouts, on a table alone ----

class PonderationSeule : public ::testing::Test {
protected:
    BaseReferentiels base;
    void TearDown() override { DefinirPonderationsEnMinutes(false); }
    TNetPonderation& Table(const TypeVersion& version) {
        return base.Remplacer(TNetPonderation::CreerTable(base, version, -1));
    }
};

TEST_F(PonderationSeule, LeTexteNeMontreLeDenominateurQueSiBesoin) {
    TNetPonderation& t = Table(VersionProgramme());
    t.CreerArticlesParDefaut();
    const std::uint32_t unEtDemi = t.NumeroPonderationDeFraction(1.5, 1);
    EXPECT_EQ(t.LibelleDePonderation(unEtDemi), QStringLiteral("1.5"));
    EXPECT_EQ(t.LibelleDePonderation(0), QString());
    DefinirPonderationsEnMinutes(true);
    EXPECT_EQ(t.LibelleDePonderation(unEtDemi), QStringLiteral("1.5/1"));
    EXPECT_EQ(t.NumeroPonderationUnite(), 0u) << "60/60 is the unit with minutes";
    t.CreerArticlesParDefaut();
    EXPECT_EQ(t.Nombre(), 9u);
    EXPECT_NE(t.NumeroPonderationUnite(), 0u);
    EXPECT_EQ(t.DumpDePonderation(t.NumeroPonderationUnite(), 1 | 4 | 8 | 16, QStringLiteral("fin"), 12),
              QStringLiteral(" Ponderation : N°%1; Numerateur = 60.000000; Denominateur = 60.000000; "
                             "Valeur = 60/60; fin")
                  .arg(t.NumeroPonderationUnite()));
    EXPECT_EQ(t.DumpDePonderation(999, 1, {}, 2), QStringLiteral("  Ponderation N°999 inconnu"));
}

TEST_F(PonderationSeule, LesAnciennesDispositionsDonnentLaFraction) {
    struct Cas {
        TypeVersion version;
        QByteArray fichier;
        bool minutes;
        double numerateur, denominateur;
        bool sts;
    };
    const auto octets = [](std::initializer_list<std::pair<int, std::uint32_t>> mots, int taille) {
        QByteArray o(taille, '\0');
        for (const auto& [decalage, valeur] : mots)
            qToLittleEndian<std::uint32_t>(valeur, o.data() + decalage);
        return o;
    };
    QByteArray avant1500(32, '\0');
    qToLittleEndian<std::uint32_t>(5, avant1500.data());
    qToLittleEndian<double>(3.0, avant1500.data() + 8);
    qToLittleEndian<double>(4.0, avant1500.data() + 16);
    avant1500[24] = 1;
    const Cas cas[] = {
        {VersionTest(10), octets({{0, 5}, {4, 1250}}, 8), false, 1.25, 1, false},
        {VersionTest(10), octets({{0, 5}, {4, 1250}}, 8), true, 1250, 60, false},
        {VersionTest(12), octets({{0, 5}, {4, 1250}, {8, 1}}, 12), false, 1.25, 1, true},
        {VersionTest(14), avant1500, false, 3, 4, true},
    };
    for (const Cas& c : cas) {
        DefinirPonderationsEnMinutes(c.minutes);
        TNetPonderation& t = Table(c.version);
        ASSERT_EQ(t.TailleArticle(), std::uint32_t(c.fichier.size()));
        TArticlePonderation a;
        TNetPonderation::InitialiserArticle(a);
        EXPECT_EQ(t.ConvertirDepuisFichier(reinterpret_cast<const unsigned char*>(c.fichier.constData()),
                                           reinterpret_cast<unsigned char*>(&a), 0),
                  nullptr);
        EXPECT_EQ(a.Ident, 5u);
        EXPECT_DOUBLE_EQ(a.Numerateur, c.numerateur);
        EXPECT_DOUBLE_EQ(a.Denominateur, c.denominateur);
        EXPECT_DOUBLE_EQ(a.Valeur, c.numerateur / c.denominateur);
        EXPECT_EQ(a.DepuisSTSWEB, c.sts);
    }
}

} // namespace cas_PonderationTest
