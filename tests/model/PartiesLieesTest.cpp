// The relations between class parts on a whole school base: linked both ways with their flags, the
// reverse record restored at the check, and the relations of a deleted part deleted with it.
#include "app/Demarrage.h"
#include "database/RegistreDependants.h"
#include "model/ressources/OrdresZEF_RelationPartiesDeClasse.h"
#include "model/ressources/WinRelationPartiesDeClasse.h"

#include "BaseEcoleTest.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace cas_PartiesLieesTest {

class PartiesLiees : public ::testing::Test {
protected:
    static void SetUpTestSuite() { DemarrerProgramme(); }
    static void TearDownTestSuite() {
        testecole::OublierBasesEtServicesEcole();
        AffecterBaseCourante(0);
    }

    QTemporaryDir dossier;
    TNetRelationPartiesDeClasse* relations = nullptr;
    std::uint32_t a1 = 0, a2 = 0, a3 = 0, b1 = 0;

    void SetUp() override {
        ListeNetBases().LibererTout();
        InitialiserBasesOuvertes(std::make_shared<testecole::FabriqueBaseEcoleTest>());
        AffecterBaseCourante(0);
        ObtenirNetBase(0)->CreerNouvelleBase(dossier.filePath(QStringLiteral("parties.zef")));
        relations = TableRelationPartiesDeClasse(*ObtenirNetBase(0));
        ASSERT_NE(relations, nullptr);
        const std::uint32_t a = testecole::CreerClasseEleves(0, QStringLiteral("6A"));
        const std::uint32_t b = testecole::CreerClasseEleves(0, QStringLiteral("6B"));
        a1 = testecole::CreerPartieDeClasseEleves(0, QStringLiteral("G1"), a);
        a2 = testecole::CreerPartieDeClasseEleves(0, QStringLiteral("G2"), a);
        a3 = testecole::CreerPartieDeClasseEleves(0, QStringLiteral("LV1"), a);
        b1 = testecole::CreerPartieDeClasseEleves(0, QStringLiteral("H1"), b);
        ASSERT_NE(a3 * b1, 0u);
    }
    void TearDown() override {
        ListeNetBases().LibererTout();
        AffecterBaseCourante(0);
        for (int s = 0; s < NombreSlotsInfosBase; ++s)
            LibererInfosBase(s);
    }
    IResultat Lier(std::uint32_t p, std::uint32_t q, bool obligatoire, bool manuelle) {
        TOrdreLierLesParties o(*relations, p, q, obligatoire, manuelle, ModeFaire);
        return o.Executer();
    }
    static std::int32_t ModuleEtCodeParties(const IResultat& r) {
        const auto c = std::dynamic_pointer_cast<TResultatParCode>(r);
        EXPECT_TRUE(c);
        if (!c) return 0;
        EXPECT_EQ(c->GetModule(), ModuleRelationPartiesDeClasse);
        return c->GetCode();
    }
    TArticleRelationPartiesDeClasse Relation(std::uint32_t p, std::uint32_t q) {
        return relations->Article(relations->NumeroRelationPartiesDeClasse(p, q));
    }
};

TEST_F(PartiesLiees, LierLesPartiesFaitLesDeuxSensEtIgnoreLesAutresClasses) {
    EXPECT_EQ(Lier(a1, a1, true, false), nullptr);
    EXPECT_EQ(Lier(a1, b1, true, false), nullptr);
    EXPECT_EQ(relations->Nombre(), 0u);

    // One direction made by hand, the other missing: the link updates one and creates the other.
    ASSERT_EQ(OrdreCreerRelationPartiesDeClasse(*relations, a1, a2, false, ModeFaire)->Executer(), nullptr);
    EXPECT_EQ(Lier(a1, a2, true, true), nullptr);
    EXPECT_EQ(relations->Nombre(), 2u);
    for (const auto& [p, q] : {std::pair{a1, a2}, std::pair{a2, a1}}) {
        EXPECT_TRUE(Relation(p, q).Obligatoire);
        EXPECT_TRUE(Relation(p, q).CreationManuelle);
    }
    TOrdreLierLaPartieAuxParties aux(*relations, a3, {a1, a2}, true, false, ModeFaire);
    EXPECT_EQ(aux.Executer(), nullptr);
    EXPECT_EQ(relations->ListerPartiesLiees(a3), (std::vector<std::uint32_t>{a1, a2}));
    TArrayOfNumero tableau(false, false);
    EXPECT_EQ(relations->ListerRelationsDePartie(tableau, a3), 4);
    EXPECT_EQ(relations->ListerRelationsEntreParties(tableau, a1, b1), 0);
    EXPECT_TRUE(RelationsRessources()->ExisteRelationPartiesDeClasse(a3, a1));
    EXPECT_EQ(ModuleEtCodeParties(
                  OrdreCreerRelationPartiesDeClasse(*relations, a1, 999, false, ModeFaire)->Executer()),
              CodePartieDeClasseInexistante);
    EXPECT_EQ(ModuleEtCodeParties(
                  OrdreCreerRelationPartiesDeClasse(*relations, a1, a2, false, ModeFaire)->Executer()),
              CodeArticleExistant);

    // Deleting a part deletes its relations in both directions.
    TOrdreSupprimerPartieDeClasse suppression(*HandlesPartieDeClasse[0], a3, true, false, ModeFaire);
    EXPECT_EQ(suppression.Executer(), nullptr);
    EXPECT_EQ(relations->Nombre(), 2u);
    EXPECT_TRUE(ReferencesOrphelines(*ObtenirNetBase(0)).empty());
}

TEST_F(PartiesLiees, LaVerificationRetablitLaReciprocite) {
    ASSERT_EQ(OrdreCreerRelationPartiesDeClasse(*relations, a1, a2, true, ModeFaire)->Executer(), nullptr);
    TOptionsVerification options(OV_Globale, OptionsVerificationParDefaut);
    const IResultat r = relations->VerifierDonnee(&options);
    ASSERT_TRUE(r);
    EXPECT_TRUE(
        r->GetMessage().contains(QStringLiteral("Correction réciprocité pour le RelationPartiesDeClasse ")));
    EXPECT_TRUE(Relation(a2, a1).Obligatoire);
    // A reverse record that differs in one flag receives the checked record's value.
    TArticleRelationPartiesDeClasse inverse = Relation(a2, a1);
    inverse.Obligatoire = false;
    ASSERT_EQ(relations->ModifierArticle(relations->NumeroRelationPartiesDeClasse(a2, a1), inverse), nullptr);
    ASSERT_TRUE(relations->VerifierDonnee(&options));
    EXPECT_EQ(Relation(a2, a1).Obligatoire, Relation(a1, a2).Obligatoire);
    EXPECT_EQ(relations->VerifierDonnee(&options), nullptr);
}

} // namespace cas_PartiesLieesTest
