// The precisions of complex courses' resources: creation and its refusals, queries, the load checks, the
// cascades, the older layout and a save and reopen.
#include "model/cours/WinSaisiePrecision.h"

#include "BaseCoursRessourcesTest.h"
#include "BaseReferentielsTest.h"
#include "BaseTablesRessourcesTest.h"
#include "ImageBaseTest.h"
#include "model/calendrier/WinAlternance.h"
#include "model/cours/VerificateursCours.h"
#include "model/cours/WinPonderation.h"
#include "model/ressources/WinMatiere.h"

#include <gtest/gtest.h>

namespace cas_SaisiePrecisionTest {

using namespace testcoursressources;

class SaisiesPrecision : public EcoleCoursRessources {
protected:
    static TNetSaisiePrecision& Table() { return *TableSaisiePrecision(Base()); }
    static TArticleSaisiePrecision Modele(std::uint32_t relation, std::int32_t groupe) {
        TArticleSaisiePrecision a{};
        a.RelationCoursRessource = relation;
        a.GroupePrecision = groupe;
        a.DomainePrecise = MasqueDomaine;
        a.Matiere = TableMatiere(Base())->NumeroMatiereVide();
        a.Alternance = TableAlternance(Base())->NumeroAlternanceVide();
        a.Ponderation = TablePonderation(Base())->NumeroPonderationUnite();
        a.NomGroupePrecise = TypeChaineCourte255(QStringLiteral("Groupe %1").arg(groupe));
        return a;
    }
    static std::pair<std::uint32_t, IResultat> Creer(const TArticleSaisiePrecision& a, std::uint8_t mode = ModeFaire) {
        auto o = Table().Ordres().CreerSurModele(a, mode);
        IResultat r = o->Executer();
        return {o->GetArticleCree(), r};
    }
};

TEST_F(SaisiesPrecision, CreeesRefuseesInterrogeesEtEmporteesParLeurRelation) {
    const std::uint32_t cours = CreerCours();
    const std::uint32_t rMartin = Lier(cours, Prof, martin), rDurand = Lier(cours, Prof, durand);
    EXPECT_EQ(Creer(Modele(rMartin, 0), ModeVerifier).second, nullptr);
    EXPECT_EQ(Table().Nombre(), 0u);
    const std::uint32_t p0 = Creer(Modele(rMartin, 0)).first;
    const std::uint32_t p1 = Creer(Modele(rMartin, 1)).first;
    Creer(Modele(rDurand, 1));
    ASSERT_NE(p0 * p1, 0u);
    TArticleSaisiePrecision sansMatiere = Modele(rDurand, 0);
    sansMatiere.Matiere = 999;
    for (const auto& [modele, attendu] :
         {std::pair{Modele(rMartin, 1), std::make_pair(ModuleSaisiePrecision, 39)},
          std::pair{Modele(999, 0), std::make_pair(ModuleSaisiePrecision, 11)},
          std::pair{sansMatiere, std::make_pair(ModuleSaisiePrecision, 11)}})
        EXPECT_EQ(ModuleEtCode(Creer(modele).second), attendu);
    EXPECT_EQ(Table().GroupesDeRelation(rMartin), (std::vector<std::int32_t>{0, 1}));
    EXPECT_TRUE(Table().ChercherSaisiePrecision(rMartin, 1));
    EXPECT_FALSE(Table().ChercherSaisiePrecision(rMartin, 2));
    EXPECT_EQ(Table().ListerSaisiesPrecisionDeCours(cours, MasqueDomaine).size(), 3u);
    // A deleted relation takes its precisions.
    Relations().Handle()->XiLire(rMartin);
    ASSERT_EQ(TOrdresTable<TArticleRelationCoursRessource>(Relations(), std::make_shared<TReglesOrdresTable>())
                  .Supprimer(ModeFaire)
                  ->Executer(),
              nullptr);
    EXPECT_EQ(Table().Nombre(), 1u);
}

TEST_F(SaisiesPrecision, LesVerificationsRemettentLesReferencesParDefautOuSupprimentEtLaBaseSeRelit) {
    const std::uint32_t cours = CreerCours();
    const std::uint32_t r = Lier(cours, Prof, martin);
    const std::uint32_t p = Creer(Modele(r, 0)).first;
    TArticleSaisiePrecision a = Table().Article(p);
    a.Matiere = 999;
    ASSERT_EQ(Table().ModifierArticle(p, a), nullptr);
    TOptionsVerification o(OV_Globale, OptionsVerificationParDefaut);
    const IResultat resultat = Table().VerifierDonnee(&o);
    ASSERT_TRUE(resultat);
    EXPECT_EQ(resultat->GetMessage().toStdString(),
              QStringLiteral("Matière inexistante\r\nAffectation matiere par défaut pour la saisie précision "
                             "SaisiePrecision : N°%1;")
                  .arg(p)
                  .toStdString());
    EXPECT_EQ(Table().Article(p).Matiere, TableMatiere(Base())->NumeroMatiereVide());

    // What the course checkers do at load (weeks widened...), done first so that the comparison holds.
    VerifierCoursDeBase(Base());
    const ImageBase avant = Image(Base());
    Base().Enregistrer();
    Base().Fermer();
    Base().Ouvrir(Fichier());
    EXPECT_EQ(Image(Base()), avant);
    ASSERT_EQ(Table().Nombre(), 1u);
    EXPECT_EQ(Table().Article(Table().Handle()->XiListerNumeros(0).front()).NomGroupePrecise.VersChaine(),
              QStringLiteral("Groupe 0"));
}

// A 300-byte record of a file older than 14.0.99: a 7-byte week set and an 8-bit name.
TEST_F(SaisiesPrecision, LAncienneDispositionSeLit) {
    const std::uint32_t cours = CreerCours();
    const std::uint32_t r = Lier(cours, Prof, martin);
    std::uint32_t identRelation = 0;
    ASSERT_TRUE(Relations().IdentDeNumero(r, identRelation));
    QByteArray o(300, '\0');
    EcrireU32Test(o, 0, 5);
    EcrireU32Test(o, 4, identRelation);
    EcrireU32Test(o, 8, 2);
    o[12] = 1;
    o[36] = char(0x06); // weeks 1 and 2
    EcrireAnsiTest(o, 43, QByteArray("Latin"));
    auto t = TNetSaisiePrecision::CreerTable(Base(), VersionTest(14, 0, 50), -1);
    LireSectionTest(*t, SectionTest(6, {o}));
    ASSERT_EQ(t->Nombre(), 1u);
    const TArticleSaisiePrecision lu = t->Article(t->Handle()->XiListerNumeros(0).front());
    EXPECT_EQ(lu.RelationCoursRessource, r);
    EXPECT_EQ(lu.GroupePrecision, 2);
    EXPECT_EQ(lu.FormePrecision, 1);
    EXPECT_EQ(TDomaine::NombreSemaines(lu.DomainePrecise), 2);
    EXPECT_EQ(lu.NomGroupePrecise.VersChaine(), QStringLiteral("Latin"));
}

} // namespace cas_SaisiePrecisionTest
