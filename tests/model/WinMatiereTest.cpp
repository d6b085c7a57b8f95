#include "model/ressources/WinMatiere.h"
#include "model/ressources/OrdresZEF_Matiere.h"

#include "BaseReferentielsTest.h"
#include "model/ecole/InfosBase.h"
#include "model/ressources/OrdresZEF_Discipline.h"

#include <gtest/gtest.h>

namespace cas_WinMatiereTest {

class MatiereTest : public ::testing::Test {
protected:
    BaseReferentiels base;
    TNetDiscipline* disciplines = nullptr;
    TNetMatiere* matieres = nullptr;
    std::uint32_t effectifAvant = 0;

    void SetUp() override {
        base.slot = 0;
        effectifAvant = InfosBaseDeSlot(0).EffectifParGroupeDefaut;
        InfosBaseDeSlot(0).EffectifParGroupeDefaut = 24;
        disciplines = &base.Ajouter(TNetDiscipline::CreerTable(base, VersionProgramme(), -1));
        matieres = &base.Ajouter(TNetMatiere::CreerTable(base, VersionProgramme(), -1));
        base.CreerArticlesParDefaut();
    }
    void TearDown() override {
        InfosBaseDeSlot(0).EffectifParGroupeDefaut = effectifAvant;
        ReinitialiserServicesTablesRessources();
    }
    std::uint32_t Creer(const QString& code, const QString& libelle) {
        TOrdreCreerMatiere o(*matieres, code, libelle, ModeFaire);
        EXPECT_EQ(o.Executer(), nullptr);
        return o.GetArticleCree();
    }
};

TEST_F(MatiereTest, UneMatiereVideParDefaut) {
    ASSERT_EQ(matieres->Nombre(), 1u);
    const std::uint32_t vide = matieres->NumeroMatiereVide();
    const TArticleMatiere a = matieres->Article(vide);
    EXPECT_EQ(a.CouleurMatiere, 0xC0C0C0u);
    EXPECT_EQ(a.Discipline, disciplines->NumeroDisciplineVide());
    EXPECT_EQ(a.EffectifParGroupe, 24u);
    EXPECT_EQ(a.ValeurTriMatiere, -2147483647);
    matieres->CreerArticlesParDefaut();
    EXPECT_EQ(matieres->Nombre(), 1u);
    // The blank subject is neither changed nor deleted.
    ASSERT_TRUE(matieres->Handle()->XiLire(vide));
    EXPECT_EQ(
        ModuleEtCode(
            OrdresMatiere(*matieres).Modifier(&TArticleMatiere::CouleurMatiere, 5u, ModeFaire)->Executer()),
        std::make_pair(ModuleMatiere, CodeModificationInterdite));
    ASSERT_TRUE(matieres->Handle()->XiLire(vide));
    EXPECT_EQ(ModuleEtCode(OrdresMatiere(*matieres).Supprimer(ModeFaire)->Executer()),
              std::make_pair(ModuleMatiere, CodeSuppressionInterdite));
}

TEST_F(MatiereTest, CreationsRefuseesEtRechercheExacte) {
    const std::uint32_t maths = Creer(QStringLiteral("MATHEMATIQUES"), QStringLiteral("Mathématiques"));
    EXPECT_EQ(matieres->CodeDeMatiere(maths), QStringLiteral("MATHEM"));
    TOrdreCreerMatiere casse(*matieres, QStringLiteral("mathem"), QStringLiteral("MATHÉMATIQUES"), ModeFaire);
    EXPECT_EQ(ModuleEtCode(casse.Executer()), std::make_pair(ModuleMatiere, CodeArticleExistant));
    std::uint32_t n = 0;
    EXPECT_FALSE(TMatiere::ChercherParLibelleEtCode(*matieres,
                                                    TypeChaineCourte30(QStringLiteral("mathématiques")),
                                                    TypeChaineCourte6(QStringLiteral("MATHEM")), n));
    EXPECT_TRUE(TMatiere::ChercherParLibelleEtCode(*matieres,
                                                   TypeChaineCourte30(QStringLiteral("Mathématiques")),
                                                   TypeChaineCourte6(QStringLiteral("MATHEM")), n));
    EXPECT_EQ(n, maths);
    TArticleMatiere modele;
    matieres->InitialiserArticleMatiere(modele);
    modele.Code = QStringLiteral("EPS");
    modele.Discipline = 77;
    EXPECT_EQ(ModuleEtCode(OrdreCreerMatiereSurModele(*matieres, modele, ModeFaire)->Executer()),
              std::make_pair(ModuleMatiere, CodeDisciplineInexistante));
}

TEST_F(MatiereTest, DispositionCouranteSansLesChampsDeMemoire) {
    const std::uint32_t n = Creer(QStringLiteral("FR"), QStringLiteral("Français"));
    TArticleMatiere a = matieres->Article(n);
    a.EstExtraite = true;
    a.EstPonderee = true;
    a.MaxHeures = -3;
    matieres->ModifierArticle(n, a);
    const QByteArray section = SectionDe(*matieres);
    ASSERT_EQ(section.size(), 8 + 2 * 97);
    const QByteArray r = section.mid(8 + 97, 97);
    EXPECT_EQ(LireChaineTest(r, 4), QStringLiteral("FR"));
    EXPECT_EQ(LireChaineTest(r, 18), QStringLiteral("Français"));
    EXPECT_EQ(LireU32Test(r, 80), 0xC0C0C0u);
    EXPECT_EQ(std::int32_t(LireU32Test(r, 84)), -3);
    EXPECT_EQ(LireU32Test(r, 88), disciplines->IdentDeDiscipline(disciplines->NumeroDisciplineVide()));
    EXPECT_EQ(LireU32Test(r, 92), 24u);
    EXPECT_EQ(r[96], 1);

    BaseReferentiels autre;
    autre.Ajouter(TNetDiscipline::CreerTable(autre, VersionProgramme(), -1)).CreerArticlesParDefaut();
    TNetMatiere& relue = autre.Ajouter(TNetMatiere::CreerTable(autre, VersionProgramme(), -1));
    LireSectionTest(relue, section);
    const TArticleMatiere lu = relue.Article(n);
    EXPECT_FALSE(lu.EstExtraite);
    EXPECT_EQ(lu.ValeurTriMatiere, 0);
    EXPECT_EQ(SectionDe(relue), section);
}

struct CasAncien {
    TypeVersion Version;
    int Taille;
    int Effectif;
    int Ponderee;
};

TEST(MatiereAnciennes, EffectifEtPonderationALeurPlaceSelonLaVersion) {
    const CasAncien cas[] = {
        {VersionTest(10), 84, 64, 82},
        {VersionTest(13, 5), 68, 60, 64},
        {VersionTest(14, 0, 50), 64, 56, 60},
    };
    for (const CasAncien& c : cas) {
        SCOPED_TRACE(c.Taille);
        BaseReferentiels vieille;
        TNetDiscipline& d = vieille.Ajouter(TNetDiscipline::CreerTable(vieille, VersionProgramme(), -1));
        d.CreerArticlesParDefaut();
        TNetMatiere& lue = vieille.Ajouter(TNetMatiere::CreerTable(vieille, c.Version, -1));
        QByteArray ancien(c.Taille, '\0');
        EcrireU32Test(ancien, 0, 5);
        EcrireAnsiTest(ancien, 4, QByteArray("HG"));
        EcrireAnsiTest(ancien, 11, QByteArray("Histoire-g\xe9ographie"));
        EcrireU32Test(ancien, 44, 0x00FF00);
        EcrireU32Test(ancien, 48, 6);
        EcrireU32Test(ancien, 52, d.IdentDeDiscipline(d.NumeroDisciplineVide()));
        EcrireU32Test(ancien, 56, 99); // the roll of the 64-byte layout, not read by the others
        EcrireU32Test(ancien, c.Effectif, 30);
        ancien[c.Ponderee] = 1;
        LireSectionTest(lue, SectionTest(5, {ancien}));
        const TArticleMatiere a = lue.Article(lue.NumeroDeMatiereParIdent(5));
        EXPECT_EQ(a.Libelle.VersChaine(), QStringLiteral("Histoire-géographie"));
        EXPECT_EQ(a.CouleurMatiere, 0x00FF00u);
        EXPECT_EQ(a.MaxHeures, 6);
        EXPECT_EQ(a.Discipline, d.NumeroDisciplineVide());
        EXPECT_EQ(a.EffectifParGroupe, 30u);
        EXPECT_TRUE(a.EstPonderee);
    }
}

TEST_F(MatiereTest, VerificateursDeLaDisciplineEtDesBlancs) {
    TOrdreCreerDiscipline lettres(*disciplines, QStringLiteral("L0202"), ModeFaire);
    ASSERT_EQ(lettres.Executer(), nullptr);
    const std::uint32_t propre = Creer(QStringLiteral("FR"), QStringLiteral("Français"));
    // A subject with blanks beside its trimmed twin, created without the table's checks.
    TArticleMatiere blancs;
    matieres->InitialiserArticleMatiere(blancs);
    blancs.Code = QStringLiteral("FR ");
    blancs.Libelle = QStringLiteral(" Français");
    blancs.Discipline = lettres.GetArticleCree();
    std::uint32_t n = 0;
    ASSERT_EQ(matieres->CreerArticle(blancs, n), nullptr);
    // Its discipline goes away behind the orders' back.
    disciplines->SupprimerArticle(lettres.GetArticleCree());

    ServicesTablesRessources().ModifierArticle = [](TNetXiZEF& t, std::uint32_t numero, const void* a) {
        return t.ModifierArticle(numero, a);
    };
    TOptionsVerification options(OV_Globale, OptionsVerificationParDefaut);
    const IResultat r = matieres->VerifierDonnee(&options);
    ASSERT_TRUE(r);
    const QString dump = QStringLiteral("Matiere : N°%1;").arg(n);
    EXPECT_EQ(r->GetMessage(), QStringLiteral("NumeroDiscipline incorrect pour le Matiere ") + dump +
                                   QStringLiteral("\r\nCorrection NumeroDiscipline pour le Matiere ") + dump +
                                   QStringLiteral("\r\nLa matiere courante existe déjà sans espaces") + dump +
                                   QStringLiteral("\r\nCorrection Code ou/et Libelle pour la Matiere ") +
                                   dump);
    const TArticleMatiere a = matieres->Article(n);
    EXPECT_EQ(a.Discipline, disciplines->NumeroDisciplineVide());
    EXPECT_EQ(a.Code.VersChaine(), QStringLiteral("FR_1"));
    EXPECT_EQ(a.Libelle.VersChaine(), QStringLiteral("Français_1"));
    EXPECT_EQ(matieres->Article(propre).Libelle.VersChaine(), QStringLiteral("Français"));
    EXPECT_EQ(matieres->VerifierDonnee(&options), nullptr);
}

TEST_F(MatiereTest, DumpDUneMatiere) {
    const std::uint32_t n = Creer(QStringLiteral("SVT"), QStringLiteral("Sciences"));
    EXPECT_EQ(matieres->DumpMatiere(n, 0x7FC, QStringLiteral("s"), 0, false),
              QStringLiteral(
                  "Matiere : Code = 'SVT'; Libelle = 'Sciences'; CouleurMatiere =   C0C0C0; MaxHeures = 0; "
                  "Discipline = %1; EffectifParGroupe = 24; EstPonderee = %2; EstExtraite = %2; "
                  "ValeurTriMatiere = -2147483647; s")
                  .arg(disciplines->NumeroDisciplineVide())
                  .arg(TMethodesConversionChaine::BooleenVersChaine(false)));
    EXPECT_EQ(matieres->DumpMatiere(42, 1, {}, 2, false), QStringLiteral("  Matière N°42 inconnu"));
}

} // namespace cas_WinMatiereTest
