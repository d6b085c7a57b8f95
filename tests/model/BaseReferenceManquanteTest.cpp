// A school base whose teachers name a civility, discipline or status that the base does not hold
// (a fuzzing finding): it opens with a report that holds the repairs made as it opened, and it saves
// and reads back without error.
#include "app/Demarrage.h"
#include "database/BasesUtilisateursZEF.h"
#include "database/Cryptage.h"
#include "database/RegistreDependants.h"
#include "database/ReparationApresLecture.h"
#include "database/Verificateurs.h"

#include "BaseEcoleTest.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace cas_BaseReferenceManquanteTest {

QString Messages(const IResultat& r) {
    if (!r) return {};
    QStringList lignes;
    for (const IResultat& e : r->TousLesResultats())
        lignes << e->GetMessage();
    return lignes.join(QLatin1Char('\n'));
}

class BaseReferenceManquante : public ::testing::Test {
protected:
    static void SetUpTestSuite() { DemarrerProgramme(); }
    static void TearDownTestSuite() {
        testecole::OublierBasesEtServicesEcole();
        AffecterBaseCourante(0);
    }

    QTemporaryDir dossier;
    QString chemin;

    void SetUp() override {
        ListeNetBases().LibererTout();
        InitialiserBasesOuvertes(std::make_shared<testecole::FabriqueBaseEcoleTest>());
        AffecterBaseCourante(0);
        // The base holds the user tables: a user base for the slot reads them.
        DefinirCoutHachageMotsDePasse(ECoutHachageMotDePasse::Minimal);
        BasesUtilisateurs().CreerTableProfils();
        BasesUtilisateurs().Enregistrer(std::make_shared<TBaseUtilisateurDeBaseZEF>(0), false);
        chemin = dossier.filePath(QStringLiteral("trouvaille.zef"));
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(ZEF_DOSSIER_DONNEES_TESTS "/ecole-reference-manquante.zef"), chemin));
        QFile::setPermissions(chemin, QFile::ReadOwner | QFile::WriteOwner);
    }
    void TearDown() override {
        ListeNetBases().LibererTout();
        BasesUtilisateurs().Retirer(0);
        AffecterBaseCourante(0);
        for (int s = 0; s < NombreSlotsInfosBase; ++s)
            LibererInfosBase(s);
    }
};

TEST_F(BaseReferenceManquante, RepairedBaseSavesAndReadsBack) {
    TNetBase& base = *ObtenirNetBase(0);
    const IResultat rapport = base.Ouvrir(chemin);
    ASSERT_TRUE(rapport && rapport->EstErreur()) << "the finding opens with a report";
    for (const char* repare :
         {"Correction NumeroCivilite pour le Professeur", "Correction NumeroDiscipline pour le Professeur",
          "Correction NumeroStatut pour le Professeur"})
        EXPECT_TRUE(Messages(rapport).contains(QLatin1String(repare))) << repare;
    EXPECT_EQ(TablesAReferenceObligatoireManquante(base), std::vector<TNetXi*>{});
    EXPECT_EQ(ReferencesOrphelines(base), std::vector<TReferenceOrpheline>{});
    const IResultat enregistrement = base.Enregistrer();
    ASSERT_FALSE(enregistrement && enregistrement->EstErreur()) << Messages(enregistrement).toStdString();
    base.Fermer();
    const IResultat relu = base.Ouvrir(chemin);
    EXPECT_FALSE(relu && relu->EstErreur()) << Messages(relu).toStdString();
    base.Fermer();
}

} // namespace cas_BaseReferenceManquanteTest
