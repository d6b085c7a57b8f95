// A school base whose teachers name a civility, discipline or status that the base does not hold
// (a fuzzing finding): it opens with a report that holds the repairs made as it opened, and it saves
// and reads back without error.
#include "app/Demarrage.h"
#include "database/BasesUtilisateursZEF.h"
#include "database/Cryptage.h"
#include "database/RegistreDependants.h"
#include "database/ReparationApresLecture.h"
#include "database/Verificateurs.h"
#include "model/gep/OrdresZEF_ProfesseurGEP.h"

#include "BaseEcoleTest.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <cstring>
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

// Every table with an obligatory reference repairs it as the base opens: a record made to name a
// missing record is mended by the step the opening runs, and the base saves and reads back.
TEST_F(BaseReferenceManquante, EveryObligatoryReferenceIsRepaired) {
    struct Cas {
        const char* Table;
        const char* Champ;
    };
    for (const Cas& cas :
         {Cas{"PROFESSEUR", "Civilite"}, Cas{"PROFESSEUR", "Discipline"}, Cas{"PROFESSEUR", "Statut"},
          Cas{"CLASSE", "ProfPrincipal"}, Cas{"CLASSE", "ProfPrincipal2"}, Cas{"CLASSE", "Etablissement"},
          Cas{"MATIERE", "Discipline"}, Cas{"DIVISIONGEP", "Etablissement"},
          Cas{"PROFESSEURGEP", "Etablissement"}}) {
        SCOPED_TRACE(std::string(cas.Table) + "." + cas.Champ);
        TNetBase& base = *ObtenirNetBase(0);
        const QString nouvelle = dossier.filePath(QStringLiteral("%1-%2.zef").arg(cas.Table, cas.Champ));
        base.CreerNouvelleBase(nouvelle);
        const QLatin1String nom(cas.Table);
        if (nom == QLatin1String("CLASSE")) {
            ASSERT_NE(testecole::CreerClasseEleves(0, QStringLiteral("6A")), 0u);
        }
        if (nom == QLatin1String("DIVISIONGEP")) {
            TArticleDivisionGEP d;
            HandlesDivisionGEP[0]->InitialiserArticleDivisionGEP(d);
            d.Nom = QStringLiteral("6EME1");
            ASSERT_NE(ExecuterEtRetourner(
                          OrdreCreerDivisionGEPSurModele(*HandlesDivisionGEP[0], d, ModeFaire), false),
                      0u);
        }
        if (nom == QLatin1String("PROFESSEURGEP")) {
            TArticleProfesseurGEP p;
            HandlesProfesseurGEP[0]->InitialiserArticleProfesseurGEP(p);
            p.Nom = QStringLiteral("DURAND");
            p.Prenom = QStringLiteral("Anne");
            ASSERT_NE(ExecuterEtRetourner(
                          OrdreCreerProfesseurGEPSurModele(*HandlesProfesseurGEP[0], p, ModeFaire), false),
                      0u);
        }
        auto* table = dynamic_cast<TNetXiZEF*>(base.TableXi(QString::fromLatin1(cas.Table)));
        ASSERT_NE(table, nullptr);
        const std::vector<std::uint32_t> numeros = table->TousLesNumeros();
        ASSERT_FALSE(numeros.empty());
        const int champ = table->Description().IndiceChamp(QString::fromLatin1(cas.Champ));
        ASSERT_GE(champ, 0);
        std::vector<unsigned char> article(table->Description().TailleMemoire, 0);
        ASSERT_TRUE(table->Handle()->XiLireDans(numeros.back(), article.data()));
        const std::uint32_t absent = 99999;
        std::memcpy(article.data() + table->Description().Champs[std::size_t(champ)].Decalage, &absent, 4);
        ASSERT_EQ(table->ModifierArticle(numeros.back(), article.data()), nullptr);
        ASSERT_EQ(TablesAReferenceObligatoireManquante(base), std::vector<TNetXi*>{table});

        const IResultat reparation = ReparerReferencesObligatoiresManquantes(base);
        EXPECT_TRUE(reparation && reparation->EstErreur());
        EXPECT_EQ(TablesAReferenceObligatoireManquante(base), std::vector<TNetXi*>{})
            << Messages(reparation).toStdString();
        const IResultat enregistrement = base.Enregistrer();
        ASSERT_FALSE(enregistrement && enregistrement->EstErreur()) << Messages(enregistrement).toStdString();
        base.Fermer();
        const IResultat relu = base.Ouvrir(nouvelle);
        EXPECT_FALSE(relu && relu->EstErreur()) << Messages(relu).toStdString();
        base.Fermer();
    }
}

} // namespace cas_BaseReferenceManquanteTest
