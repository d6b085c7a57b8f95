// Pedagogical weights per (class, subject): the orders and their refusals, the construction for a
// class, the cascade of a class deletion, save and reopen.
#include "BaseCoursRessourcesTest.h"

#include "database/RegistreDependants.h"
#include "model/ecole/OrdresZEF_Classe.h"
#include "model/ecole/WinClasse.h"
#include "model/ressources/OrdresZEF_Matiere.h"
#include "model/ressources/OrdresZEF_RelationClasseMatiere.h"
#include "model/ressources/PoidsPedagogiques.h"
#include "model/ressources/WinMatiere.h"
#include "model/ressources/WinRelationClasseMatiere.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <tuple>

namespace cas_RelationClasseMatiereTest {

using testcoursressources::EcoleCoursRessources;

using TripletPoids = std::tuple<std::int32_t, std::int32_t, std::int32_t>;

TripletPoids TripletRCM(const IResultat& r) {
    const auto c = std::dynamic_pointer_cast<TResultatParCode>(r);
    return c ? TripletPoids{c->GetModule(), c->GetCode(), c->GetNum()} : TripletPoids{0, 0, 0};
}

class PoidsClasseMatiere : public EcoleCoursRessources {
protected:
    std::uint32_t maths = 0, anglais = 0;

    void SetUp() override {
        EcoleCoursRessources::SetUp();
        maths = CreerMatiere(QStringLiteral("MATHS"), QStringLiteral("Mathématiques"));
        anglais = CreerMatiere(QStringLiteral("ANG"), QStringLiteral("Anglais"));
        ASSERT_NE(maths * anglais, 0u);
    }
    void TearDown() override {
        LibererCachePoidsCours(0);
        EcoleCoursRessources::TearDown();
    }
    static TNetRelationClasseMatiere& Poids() { return *TableRelationClasseMatiere(Base()); }
    static std::uint32_t CreerMatiere(const QString& code, const QString& libelle) {
        TOrdreCreerMatiere o(*TableMatiere(Base()), code, libelle, ModeFaire);
        EXPECT_EQ(o.Executer(), nullptr);
        return o.GetArticleCree();
    }
    static std::uint32_t Relier(std::uint32_t classe, std::uint32_t matiere, std::int32_t poids,
                                IResultat* resultat = nullptr, std::uint8_t mode = ModeFaire) {
        TOrdreCreerRelationClasseMatiere o(Poids(), classe, matiere, poids, mode);
        const IResultat r = o.Executer();
        if (resultat != nullptr) *resultat = r;
        return o.GetArticleCree();
    }
    std::vector<TArticleRelationClasseMatiere> Image() {
        std::vector<TArticleRelationClasseMatiere> image;
        for (const std::uint32_t n : Poids().Handle()->XiListerNumeros(1))
            image.push_back(Poids().Article(n));
        return image;
    }
};

TEST_F(PoidsClasseMatiere, UneRelationParPaireEntreUneVraieClasseEtUneVraieMatiere) {
    EXPECT_EQ(Poids().PoidsRelationClasseMatiere(classeA, maths), 1) << "a pair without relation weighs 1";
    const std::uint32_t relation = Relier(classeA, maths, 7);
    ASSERT_NE(relation, 0u);
    EXPECT_EQ(Poids().PoidsRelationClasseMatiere(classeA, maths), 7);

    const std::uint32_t classeDefaut = ClassesBaseCourante()->NumeroDeClasseParDefaut();
    const std::uint32_t matiereVide = TableMatiere(Base())->NumeroMatiereVide();
    ASSERT_NE(classeDefaut * matiereVide, 0u);
    const struct {
        const char* nom;
        std::uint32_t classe, matiere;
        TripletPoids attendu;
    } cas[] = {
        {"default class",
         classeDefaut,
         maths,
         {ModuleRelationClasseMatiere, CodeClasseReferenceeInexistante, std::int32_t(classeDefaut)}},
        {"missing class", 999, maths, {ModuleRelationClasseMatiere, CodeClasseReferenceeInexistante, 999}},
        {"blank subject",
         classeA,
         matiereVide,
         {ModuleRelationClasseMatiere, CodeMatiereInexistante, std::int32_t(matiereVide)}},
        {"missing subject", classeA, 999, {ModuleRelationClasseMatiere, CodeMatiereInexistante, 999}},
        {"existing pair",
         classeA,
         maths,
         {ModuleRelationClasseMatiere, CodeArticleExistant, std::int32_t(relation)}},
    };
    for (const auto& c : cas) {
        IResultat r;
        EXPECT_EQ(Relier(c.classe, c.matiere, 3, &r), 0u) << c.nom;
        EXPECT_EQ(TripletRCM(r), c.attendu) << c.nom;
        EXPECT_EQ(Poids().Nombre(), 1u) << c.nom;
    }
    IResultat r;
    Relier(classeB, maths, 3, &r, ModeVerifier);
    EXPECT_EQ(r, nullptr);
    EXPECT_EQ(Poids().Nombre(), 1u) << "a check writes nothing";
}

TEST_F(PoidsClasseMatiere, LaConstructionGardeLesPoidsExistants) {
    Relier(classeA, maths, 7);
    TOrdreConstruireRelationsClasseMatiere verification(Poids(), classeA, {maths, anglais}, ModeVerifier);
    EXPECT_EQ(verification.Executer(), nullptr);
    EXPECT_EQ(Poids().Nombre(), 1u);
    TOrdreConstruireRelationsClasseMatiere construction(Poids(), classeA, {maths, anglais, 999}, ModeFaire);
    const auto [module, code, numero] = TripletRCM(construction.Executer());
    EXPECT_EQ(std::make_tuple(module, code, numero),
              std::make_tuple(ModuleRelationClasseMatiere, CodeMatiereInexistante, 999))
        << "a refused subject does not stop the others";
    EXPECT_EQ(Poids().PoidsRelationClasseMatiere(classeA, maths), 7);
    EXPECT_NE(Poids().NumeroRelationClasseMatiere(classeA, anglais), 0u);
    EXPECT_EQ(Poids().PoidsRelationClasseMatiere(classeA, anglais), 1);
    EXPECT_EQ(Poids().RelationsDeClasse(classeA).size(), 2u);
    EXPECT_EQ(Poids().RelationsDeMatiere(maths).size(), 1u);

    const std::uint32_t relation = Poids().NumeroRelationClasseMatiere(classeA, anglais);
    auto modification = OrdreModifierPoidsRelationClasseMatiere(Poids(), 4, ModeFaire);
    modification->SetArticle(relation);
    EXPECT_EQ(modification->Executer(), nullptr);
    EXPECT_EQ(Poids().PoidsRelationClasseMatiere(classeA, anglais), 4);
    auto absente = OrdreModifierPoidsRelationClasseMatiere(Poids(), 4, ModeFaire);
    absente->SetArticle(999);
    EXPECT_EQ(std::get<1>(TripletRCM(absente->Executer())), CodeElementInexistant);
}

TEST_F(PoidsClasseMatiere, UneClasseSupprimeeEmporteSesPoids) {
    Relier(classeA, maths, 7);
    Relier(classeA, anglais, 2);
    const std::uint32_t gardee = Relier(classeB, maths, 5);
    TOrdreSupprimerClasse suppression(*HandlesClasse[0], true, false, ModeFaire);
    suppression.SetArticle(classeA);
    ASSERT_EQ(suppression.Executer(), nullptr);
    EXPECT_EQ(Poids().Nombre(), 1u);
    EXPECT_TRUE(Poids().Handle()->XiExiste(gardee));
    EXPECT_TRUE(ReferencesOrphelines(Base()).empty());
}

TEST_F(PoidsClasseMatiere, EnregistreeEtRelueLaTableEstIdentique) {
    Relier(classeA, maths, 7);
    Relier(classeB, anglais, 0);
    Relier(classeB, maths, 10);
    const auto avant = Image();
    Base().Enregistrer();
    Base().Fermer();
    Base().Ouvrir(Fichier());
    const auto apres = Image();
    ASSERT_EQ(apres.size(), avant.size());
    for (std::size_t i = 0; i < avant.size(); ++i)
        EXPECT_EQ(std::memcmp(&apres[i], &avant[i], sizeof(TArticleRelationClasseMatiere)), 0) << i;
    EXPECT_EQ(Poids().PoidsRelationClasseMatiere(classeB, anglais), 0);
}

// The courses of a small school give their pairs: a teacher's subject before the course's own, a class
// part's subjects to its class, nothing from a course of another status; weights already set stay.
TEST_F(PoidsClasseMatiere, LesCoursDonnentLeursPairesEtLeursPoids) {
    using testcoursressources::Cla;
    using testcoursressources::Par;
    using testcoursressources::Prof;
    const auto matiereDuCours = [&](std::uint32_t k, std::uint32_t matiere) {
        TArticleCours c = Cours().Article(k);
        c.Matiere = matiere;
        EXPECT_EQ(Cours().ModifierArticle(k, c), nullptr);
    };
    // k1: class A with martin teaching English; the course's own subject is maths.
    const std::uint32_t k1 = CreerCours();
    matiereDuCours(k1, maths);
    Lier(k1, Cla, classeA);
    Lier(k1, Prof, martin, MasqueDomaine, [&](TArticleRelationCoursRessource& r) { r.Matiere = anglais; });
    // k2: part A1 alone, maths.
    const std::uint32_t k2 = CreerCours();
    matiereDuCours(k2, maths);
    Lier(k2, Par, partieA1);
    // k3: class B with a teacher of no subject of his own: the course's maths.
    const std::uint32_t k3 = CreerCours();
    matiereDuCours(k3, maths);
    Lier(k3, Cla, classeB);
    Lier(k3, Prof, durand);
    // k4: a cancelled English course of class B counts for nothing.
    const std::uint32_t k4 = CreerCours(MasqueDomaine, TypeStatutCours::EnseignementAnnule);
    matiereDuCours(k4, anglais);
    Lier(k4, Cla, classeB);

    EXPECT_EQ(MatieresDuCoursPourRessource(k1, Cla, classeA, false), std::vector<std::uint32_t>{anglais});
    EXPECT_EQ(MatieresDuCoursPourRessource(k1, Cla, classeA, true),
              (std::vector<std::uint32_t>{anglais, maths}));
    EXPECT_TRUE(MatieresDuCoursPourRessource(k1, Cla, classeB, true).empty()) << "not a resource of k1";
    // A class reaches the courses of its parts, and a part those of its class.
    EXPECT_EQ(MatieresDuCoursPourRessource(k2, Cla, classeA, false), std::vector<std::uint32_t>{maths});
    EXPECT_EQ(MatieresDuCoursPourRessource(k1, Par, partieA1, false), std::vector<std::uint32_t>{anglais});
    EXPECT_TRUE(MatieresDuCoursPourRessource(k2, Cla, classeB, false).empty());

    Relier(classeA, anglais, 6);
    TOrdreCreerRelationClasseMatiereParDefautSelonCours verification(Poids(), ModeVerifier);
    EXPECT_EQ(verification.Executer(), nullptr);
    EXPECT_EQ(Poids().Nombre(), 1u);
    TOrdreCreerRelationClasseMatiereParDefautSelonCours selonCours(Poids(), ModeFaire);
    EXPECT_EQ(selonCours.Executer(), nullptr);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> paires;
    for (const auto& a : Image())
        paires.emplace_back(a.Classe, a.Matiere);
    std::sort(paires.begin(), paires.end());
    std::vector<std::pair<std::uint32_t, std::uint32_t>> attendues{
        {classeA, anglais}, {classeA, maths}, {classeB, maths}};
    std::sort(attendues.begin(), attendues.end());
    EXPECT_EQ(paires, attendues);
    EXPECT_EQ(Poids().PoidsRelationClasseMatiere(classeA, anglais), 6);

    // The weight of a course for a class is its heaviest subject there.
    auto modification = OrdreModifierPoidsRelationClasseMatiere(Poids(), 3, ModeFaire);
    modification->SetArticle(Poids().NumeroRelationClasseMatiere(classeA, maths));
    ASSERT_EQ(modification->Executer(), nullptr);
    EXPECT_EQ(PoidsCoursPourClasse(Cla, classeA, k1, false), 6u);
    EXPECT_EQ(PoidsCoursPourClasse(Par, partieA1, k2, false), 3u) << "a part weighs as its class";
    EXPECT_EQ(PoidsCoursPourClasse(Cla, classeB, k4, false), 1u) << "no relation for its subject";
    EXPECT_EQ(PoidsCoursPourClasse(Cla, classeB, k4, true), 0u) << "cached mode keeps the 0";
    EXPECT_EQ(PoidsCoursPourClasse(Prof, martin, k1, false), 0u);

    // Cached mode: only the subjects taught to the class count (k1's maths does not), a non-zero weight
    // is kept until a weight changes.
    CreerCachePoidsCours(0);
    auto lourd = OrdreModifierPoidsRelationClasseMatiere(Poids(), 9, ModeFaire);
    lourd->SetArticle(Poids().NumeroRelationClasseMatiere(classeA, maths));
    ASSERT_EQ(lourd->Executer(), nullptr);
    EXPECT_EQ(PoidsCoursPourClasse(Cla, classeA, k1, false), 9u);
    EXPECT_EQ(PoidsCoursPourClasse(Cla, classeA, k1, true), 6u);
    EXPECT_EQ(PoidsCoursPourClasse(Cla, classeB, k4, true), 0u);
    EXPECT_EQ(NombrePoidsCoursEnCache(0), 1u) << "a 0 is not stored";
    TArticleRelationClasseMatiere stocke =
        Poids().Article(Poids().NumeroRelationClasseMatiere(classeA, anglais));
    stocke.Poids = 2;
    // Written behind the orders' back, the cache still answers the old weight...
    auto* brut = Poids().Handle();
    brut->XiModifierNumero(Poids().NumeroRelationClasseMatiere(classeA, anglais), &stocke);
    EXPECT_EQ(PoidsCoursPourClasse(Cla, classeA, k1, true), 6u);
    // ...and a change through the table empties it.
    auto change = OrdreModifierPoidsRelationClasseMatiere(Poids(), 5, ModeFaire);
    change->SetArticle(Poids().NumeroRelationClasseMatiere(classeA, anglais));
    ASSERT_EQ(change->Executer(), nullptr);
    EXPECT_EQ(NombrePoidsCoursEnCache(0), 0u);
    EXPECT_EQ(PoidsCoursPourClasse(Cla, classeA, k1, true), 5u);
    LibererCachePoidsCours(0);
    EXPECT_FALSE(CachePoidsCoursExiste(0));
}

// Progress as a scripted interface records it.
struct ProgressionPoidsTest : IProgressionBase {
    int total = -1, avances = 0, termine = 0;
    bool texte = false;
    void Texte(const QString&) override { texte = true; }
    void Demarrer(int n) override { total = n; }
    void Avancer() override { ++avances; }
    void Terminer() override { ++termine; }
};

// A full rebuild drops what no course justifies, keeps what a part's course justifies, adds what the
// courses imply, and reports its progress only on a large base.
TEST_F(PoidsClasseMatiere, LaReconstructionSuitLesCours) {
    using testcoursressources::Cla;
    using testcoursressources::Par;
    const std::uint32_t k1 = CreerCours();
    TArticleCours c = Cours().Article(k1);
    c.Matiere = maths;
    ASSERT_EQ(Cours().ModifierArticle(k1, c), nullptr);
    Lier(k1, Par, partieA1);
    Relier(classeA, maths, 4);
    const std::uint32_t inutile = Relier(classeB, anglais, 9);
    EXPECT_TRUE(MatiereEnseigneeALaClasse(classeA, maths)) << "through its part";
    EXPECT_FALSE(MatiereEnseigneeALaClasse(classeB, anglais));
    EXPECT_TRUE(MatiereEnseigneeALaClasse(0, anglais));

    ProgressionPoidsTest petite;
    EXPECT_EQ(ReconstruireRelationsClasseMatiere(&petite), nullptr);
    EXPECT_EQ(petite.total, -1) << "no progress below the threshold";
    EXPECT_FALSE(Poids().Handle()->XiExiste(inutile));
    EXPECT_EQ(Poids().PoidsRelationClasseMatiere(classeA, maths), 4);
    EXPECT_EQ(Poids().Nombre(), 1u);

    const std::uint32_t k2 = CreerCours();
    c = Cours().Article(k2);
    c.Matiere = anglais;
    ASSERT_EQ(Cours().ModifierArticle(k2, c), nullptr);
    Lier(k2, Cla, classeB);
    while (Cours().Nombre() <= NombreCoursAvecPatiencePoids)
        CreerCours();
    ProgressionPoidsTest grande;
    EXPECT_EQ(ReconstruireRelationsClasseMatiere(&grande), nullptr);
    EXPECT_TRUE(grande.texte);
    EXPECT_EQ(grande.total, 1);
    EXPECT_EQ(grande.avances, 1);
    EXPECT_EQ(grande.termine, 1);
    EXPECT_EQ(Poids().Nombre(), 2u);
    EXPECT_NE(Poids().NumeroRelationClasseMatiere(classeB, anglais), 0u);
}

TEST(LimiteHebdomadairePoids, LesDemiJourneesOuvertesEtLaLimiteDuJour) {
    TypeInfosBase infos{};
    infos.DernierJour = 5; // six days; Saturday afternoon free
    infos.DemiJoursLibres[1][5] = 1;
    infos.InfoPoids = TypeInfoPoids{10, 3, 0, 0};
    EXPECT_EQ(LimiteHebdomadaireEtablissement(infos), 0u) << "no afternoon limit and no day limit";
    infos.InfoPoids = TypeInfoPoids{10, 4, 6, 3};
    EXPECT_EQ(LimiteHebdomadaireEtablissement(infos), 34u) << "min(6 x 4 + 5 x 3, 5 x 6 + 1 x 4)";
    infos.InfoPoids = TypeInfoPoids{10, 4, 0, 3};
    EXPECT_EQ(LimiteHebdomadaireEtablissement(infos), 39u);
    infos.InfoPoids = TypeInfoPoids{10, 0, 6, 0};
    EXPECT_EQ(LimiteHebdomadaireEtablissement(infos), 36u) << "PoidsMax per half-day, 6 per day";
}

TEST_F(PoidsClasseMatiere, UnPoidsAffecteNeCreePasDeRelation) {
    Relier(classeA, maths, 1);
    Relier(classeB, anglais, 1);
    EXPECT_EQ(AffecterPoidsMatieresClasses(8, {classeA, classeB}, {maths}), nullptr);
    EXPECT_EQ(Poids().PoidsRelationClasseMatiere(classeA, maths), 8);
    EXPECT_EQ(Poids().PoidsRelationClasseMatiere(classeB, anglais), 1);
    EXPECT_EQ(Poids().NumeroRelationClasseMatiere(classeB, maths), 0u);
    EXPECT_EQ(Poids().Nombre(), 2u);
}

QString MessagesPoids(const IResultat& r) {
    QString s;
    if (!r) return s;
    s += r->GetMessage() + u'\n';
    for (const IResultat& x : r->TousLesResultats())
        s += x->GetMessage() + u'\n';
    return s;
}

// Relations written behind the orders' back with the default class or the blank subject are deleted by
// the checkers, and said so; a valid relation stays.
TEST_F(PoidsClasseMatiere, LesVerificateursSuppriment) {
    const std::uint32_t valide = Relier(classeA, maths, 2);
    const std::uint32_t classeDefaut = ClassesBaseCourante()->NumeroDeClasseParDefaut();
    const std::uint32_t matiereVide = TableMatiere(Base())->NumeroMatiereVide();
    std::uint32_t sansClasse = 0, sansMatiere = 0;
    TArticleRelationClasseMatiere a{0, classeDefaut, maths, 1};
    ASSERT_EQ(Poids().CreerArticle(a, sansClasse), nullptr);
    a = TArticleRelationClasseMatiere{0, classeB, matiereVide, 1};
    ASSERT_EQ(Poids().CreerArticle(a, sansMatiere), nullptr);
    TOptionsVerification o(OV_Globale, OptionsVerificationParDefaut);
    const QString m = MessagesPoids(Poids().VerifierDonnee(&o));
    EXPECT_TRUE(m.contains(
        QStringLiteral("NumeroClasse incorrect pour le RelationClasseMatiere RelationClasseMatiere : N°%1;")
            .arg(sansClasse)))
        << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("Suppression du RelationClasseMatiere : N°%1;").arg(sansMatiere)))
        << m.toStdString();
    EXPECT_FALSE(Poids().Handle()->XiExiste(sansClasse));
    EXPECT_FALSE(Poids().Handle()->XiExiste(sansMatiere));
    EXPECT_TRUE(Poids().Handle()->XiExiste(valide));
}

} // namespace cas_RelationClasseMatiereTest
