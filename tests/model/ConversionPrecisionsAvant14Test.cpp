// The precisions of an older base turned into complex-course precisions: what each old precision does
// to the model, which courses are converted and with which distribution mode, and the whole-base walk.
#include "model/cours/ConversionPrecisionsAvant14.h"

#include "BaseCoursRessourcesTest.h"
#include "BaseTablesRessourcesTest.h"
#include "model/cours/WinPrecisionAvant14.h"
#include "model/ressources/WinMatiere.h"

#include <gtest/gtest.h>

namespace cas_ConversionPrecisionsAvant14Test {

using namespace testcoursressources;
using Indices = std::vector<std::uint32_t>;

// A school base that also holds the precision table of an older base.
class BaseAvecPrecisionsAvant14 : public testecole::BaseEcoleTest {
public:
    using BaseEcoleTest::BaseEcoleTest;
    TNetXi* TableXi(const QString& nom) override {
        if (nom == QStringLiteral("PRECISION") && precisions) return precisions.get();
        return BaseEcoleTest::TableXi(nom);
    }
    std::unique_ptr<TNetPrecisionAvant14> precisions;
};

class FabriqueBaseAvecPrecisions : public TCustomInstanciateurNetBase {
public:
    std::unique_ptr<TNetBase> Instancier(int numero) override {
        return std::make_unique<BaseAvecPrecisionsAvant14>(numero);
    }
};

class ConversionPrecisions : public EcoleCoursRessources {
protected:
    std::shared_ptr<TCustomInstanciateurNetBase> FabriqueBases() override {
        return std::make_shared<FabriqueBaseAvecPrecisions>();
    }
    void SetUp() override {
        EcoleCoursRessources::SetUp();
        auto& base = dynamic_cast<BaseAvecPrecisionsAvant14&>(Base());
        base.precisions = TNetPrecisionAvant14::CreerTable(base, VersionTest(13, 5), -1);
        ASSERT_TRUE(base.precisions);
        GenerationCoursComplexe() = [this](TPrecisionsCoursComplexe&, std::uint8_t mode, bool enregistrer,
                                           bool) {
            modes.push_back(mode);
            EXPECT_TRUE(enregistrer);
            return true;
        };
    }
    void TearDown() override {
        GenerationCoursComplexe() = {};
        EcoleCoursRessources::TearDown();
    }
    static TNetPrecisionAvant14& Precisions() { return *TablePrecisionAvant14(Base()); }
    void Preciser(std::uint32_t cours, std::uint32_t relationProf, TypeGenreRessource genre,
                  std::uint32_t ressource, std::uint32_t nombre = 0) {
        TArticlePrecision p{};
        p.RelationCoursRessource = relationProf;
        p.Cours = cours;
        p.Professeur = Relations().RessourceDeRelation(relationProf);
        p.Ressource = ressource;
        p.Nombre = nombre;
        p.GenreRessource = genre;
        std::uint32_t n = 0;
        ASSERT_FALSE(Precisions().CreerArticle(p, n));
    }
    void FixerModeRepartition(std::uint32_t cours, std::uint8_t mode) {
        TArticleCours a = Cours().Article(cours);
        a.ModeRepartition = mode;
        ASSERT_FALSE(Cours().ModifierArticle(cours, a));
    }
    std::vector<std::uint8_t> modes;
};

TEST_F(ConversionPrecisions, ChaquePrecisionVaAuGroupeDeSonProfesseur) {
    const std::uint32_t cours = CreerCours();
    const std::uint32_t pm = Lier(cours, Prof, martin, MasqueDomaine, [](TArticleRelationCoursRessource& r) {
        r.NomGroupe = QStringLiteral("Latin");
    });
    const std::uint32_t pd = Lier(cours, Prof, durand);
    const std::uint32_t a1 = Lier(cours, Par, partieA1), a2 = Lier(cours, Par, partieA2);
    const std::uint32_t b = Lier(cours, Cla, classeB);
    const std::uint32_t s1 = Lier(cours, Sal, salle), s2 = Lier(cours, Sal, salle);
    Preciser(cours, pm, Par, partieA1);
    Preciser(cours, pd, Par, partieA2);
    Preciser(cours, pm, Cla, classeB);
    Preciser(cours, pd, Cla, classeB);
    Preciser(cours, pd, Sal, salle, 3);
    Preciser(cours, pm, Prof, martin);
    FixerModeRepartition(cours, 2);

    const auto m = ConstruirePrecisionsCoursComplexe(cours);
    ASSERT_TRUE(m);
    const int im = m->IndiceGroupeDeProf(pm), id = m->IndiceGroupeDeProf(pd);
    ASSERT_GE(im * id, 0);
    EXPECT_EQ(m->Groupe(im).RessourcesPrecisees, Indices{a1});
    EXPECT_EQ(m->Groupe(id).RessourcesPrecisees, Indices{a2});
    // A class taken by both teachers is shared between them.
    EXPECT_EQ(m->Groupe(im).RessourcesPartagees, Indices{b});
    EXPECT_EQ(m->Groupe(id).RessourcesPartagees, Indices{b});
    // Nombre 3 with two records of the room: both go to durand.
    EXPECT_EQ(m->SallesDesProfs, (std::map<std::uint32_t, std::uint32_t>{{s1, pd}, {s2, pd}}));
    EXPECT_EQ(m->Groupe(im).LibelleGroupe, QStringLiteral("Latin"));
    EXPECT_TRUE(m->RessourcesLibres.empty());

    // Converted and written, generated with the mode of ModeRepartition 2.
    EXPECT_TRUE(ConvertirPrecisionsDuCours(cours, false, false));
    EXPECT_EQ(modes, std::vector<std::uint8_t>{3});
    EXPECT_TRUE(TableSaisiePrecision(Base())->ChercherSaisiePrecision(a1, im));
    EXPECT_FALSE(TableSaisiePrecision(Base())->ChercherSaisiePrecision(a1, id));
}

TEST_F(ConversionPrecisions, QuelsCoursSontConvertisEtAvecQuelMode) {
    const std::uint8_t attendus[] = {1, 1, 3, 2, 4, 0, 2, 3, 0};
    for (std::uint8_t mode = 0; mode < 9; ++mode)
        EXPECT_EQ(ModeDeRepartitionAncienne(mode), attendus[mode]) << int(mode);

    // One teacher and mode 0: written, not generated.
    const std::uint32_t seul = CreerCours();
    const std::uint32_t p = Lier(seul, Prof, martin);
    const std::uint32_t a = Lier(seul, Cla, classeA);
    Lier(seul, Cla, classeB);
    Preciser(seul, p, Cla, classeA);
    EXPECT_FALSE(ConvertirPrecisionsDuCours(seul, false, false));
    EXPECT_TRUE(modes.empty());
    EXPECT_TRUE(TableSaisiePrecision(Base())->ChercherSaisiePrecision(a, 0));
    // The same course with mode 1 is generated with mode 1.
    FixerModeRepartition(seul, 1);
    EXPECT_TRUE(ConvertirPrecisionsDuCours(seul, false, false));
    EXPECT_EQ(modes, std::vector<std::uint8_t>{1});

    // Only a teacher record off its defaults: no model. A child course: never converted.
    const std::uint32_t etiquete = CreerCours();
    Lier(etiquete, Prof, martin, MasqueDomaine, [](TArticleRelationCoursRessource& r) { r.Ponderation = 2; });
    EXPECT_EQ(ConstruirePrecisionsCoursComplexe(etiquete), nullptr);
    const std::uint32_t fils =
        CreerCours(MasqueDomaine, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursFils);
    const std::uint32_t pf = Lier(fils, Prof, martin);
    Lier(fils, Cla, classeA);
    Preciser(fils, pf, Cla, classeA);
    FixerModeRepartition(fils, 1);
    EXPECT_EQ(ConstruirePrecisionsCoursComplexe(fils), nullptr);
    EXPECT_FALSE(ConvertirPrecisionsDuCours(fils, false, false));

    // Without a generator nothing is generated and the conversion answers false.
    GenerationCoursComplexe() = {};
    EXPECT_FALSE(ConvertirPrecisionsDuCours(seul, false, false));
}

TEST_F(ConversionPrecisions, LaConversionDeLaBaseRendVidesLesMatieresDuCoursEtConvertitChaqueCours) {
    TArticleMatiere matiere;
    TableMatiere(Base())->InitialiserArticleMatiere(matiere);
    matiere.Code = TypeChaineCourte6(QStringLiteral("ANG"));
    std::uint32_t anglais = 0;
    ASSERT_FALSE(TableMatiere(Base())->CreerArticle(matiere, anglais));
    const std::uint32_t cours = CreerCours();
    TArticleCours c = Cours().Article(cours);
    c.Matiere = anglais;
    c.ModeRepartition = 4;
    ASSERT_FALSE(Cours().ModifierArticle(cours, c));
    const auto surAnglais = [anglais](TArticleRelationCoursRessource& r) { r.Matiere = anglais; };
    const std::uint32_t pm = Lier(cours, Prof, martin, MasqueDomaine, surAnglais);
    Lier(cours, Prof, durand);
    const std::uint32_t a = Lier(cours, Cla, classeA, MasqueDomaine, surAnglais);
    Preciser(cours, pm, Cla, classeA);
    const std::uint32_t autre = CreerCours();
    Lier(autre, Prof, martin);
    ConvertirToutesLesPrecisions();
    const std::uint32_t vide = TableMatiere(Base())->NumeroMatiereVide();
    EXPECT_EQ(Relations().MatiereDeRelation(pm), vide);
    EXPECT_EQ(Relations().MatiereDeRelation(a), vide);
    EXPECT_EQ(modes, std::vector<std::uint8_t>{4});
    EXPECT_TRUE(TableSaisiePrecision(Base())->ChercherSaisiePrecision(a, 0));
}

} // namespace cas_ConversionPrecisionsAvant14Test
