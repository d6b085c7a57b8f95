#include "model/personnel/OrdresZEF_Professeur.h"

#include "BaseReferentielsTest.h"
#include "model/personnel/OrdresZEF_Statut.h"

#include <gtest/gtest.h>

namespace cas_OrdresProfesseurParDefautTest {

class ProfesseursParDefautTest : public ::testing::Test {
protected:
    BaseReferentiels base;
    TNetCivilite* civilites = nullptr;
    TNetDiscipline* disciplines = nullptr;
    TNetStatut* statuts = nullptr;
    TNetMatiere* matieres = nullptr;
    TNetProfesseur* profs = nullptr;

    void SetUp() override {
        ChangerLangueTest(TextesReferentiels);
        ReinitialiserServicesTablesRessources();
        EnregistrerServicesCivilite();
        EnregistrerServicesDiscipline();
        EnregistrerServicesStatut();
        EnregistrerServicesMatiere();
        EnregistrerCreationProfesseursParDefaut();
        civilites = &base.Ajouter(TNetCivilite::CreerTable(base, VersionProgramme(), -1));
        disciplines = &base.Ajouter(TNetDiscipline::CreerTable(base, VersionProgramme(), -1));
        statuts = &base.Ajouter(TNetStatut::CreerTable(base, VersionProgramme(), -1));
        matieres = &base.Ajouter(TNetMatiere::CreerTable(base, VersionProgramme(), -1));
        profs = &base.Ajouter(TNetProfesseur::CreerTable(base, VersionProgramme(), -1));
    }
    void TearDown() override {
        CreationProfesseursParDefaut() = {};
        ReinitialiserServicesTablesRessources();
        ChangerLangueTest({});
    }
};

TEST_F(ProfesseursParDefautTest, LeProfesseurParDefautEtLeNonDesignePointentSurLesArticlesParDefaut) {
    base.CreerArticlesParDefaut();
    ASSERT_EQ(profs->Nombre(), 2u);
    const TArticleProfesseur defaut = profs->Article(profs->NumeroDeProfesseurParDefaut());
    EXPECT_EQ(defaut.Civilite, civilites->NumeroCiviliteVide());
    EXPECT_EQ(defaut.Discipline, disciplines->NumeroDisciplineVide());
    EXPECT_EQ(defaut.Statut, statuts->NumeroStatutDefinitifParDefaut());
    EXPECT_EQ(defaut.MatierePref, matieres->NumeroMatiereVide());
    const TArticleProfesseur nonDesigne = profs->Article(profs->NumeroDeProfesseurNonDesigne());
    EXPECT_EQ(nonDesigne.Nom.VersChaine(), QStringLiteral("Non désigné"));
    EXPECT_EQ(nonDesigne.NombreDOccurences, NombreDOccurencesProfNonDesigne);

    // Under another language the placeholder is still found by its count: nothing is created.
    const TMessageCompile autre[] = {{14, "WinProfesseur/NomProfNonDesigné", "Non designato"}};
    ChangerLangueTest(autre);
    TOrdreCreerProfesseursParDefaut ordre(*profs, ModeFaire);
    EXPECT_EQ(ordre.Executer(), nullptr);
    EXPECT_EQ(profs->Nombre(), 2u);
}

TEST_F(ProfesseursParDefautTest, UnArticleParDefautManquantEstSignaleSousLeCode7) {
    // No status: both creations are refused for their status (102), gathered under 7.
    civilites->CreerArticlesParDefaut();
    disciplines->CreerArticlesParDefaut();
    matieres->CreerArticlesParDefaut();
    TOrdreCreerProfesseursParDefaut ordre(*profs, ModeFaire);
    const IResultat r = ordre.Executer();
    EXPECT_EQ(ModuleEtCode(r), std::make_pair(ModuleProfesseur, 7));
    ASSERT_TRUE(r);
    const auto enfants = r->TousLesResultats();
    ASSERT_FALSE(enfants.empty());
    EXPECT_EQ(ModuleEtCode(enfants.front()),
              std::make_pair(ModuleProfesseur, CodeProfesseurStatutInexistant));
    EXPECT_EQ(profs->Nombre(), 0u);
}

TEST_F(ProfesseursParDefautTest, LaCreationSurModeleVerifieSesReferencesDansLOrdre) {
    base.CreerArticlesParDefaut();
    struct Cas {
        std::uint32_t TArticleProfesseur::*Champ;
        std::int32_t Code;
    };
    const Cas cas[] = {
        {&TArticleProfesseur::Civilite, CodeProfesseurCiviliteInexistante},
        {&TArticleProfesseur::Discipline, CodeProfesseurDisciplineInexistante},
        {&TArticleProfesseur::Statut, CodeProfesseurStatutInexistant},
        {&TArticleProfesseur::EtablissementVS, CodeProfesseurEtablissementVSInexistant},
        {&TArticleProfesseur::MatierePref, CodeProfesseurMatiereInexistante},
    };
    for (const Cas& c : cas) {
        TArticleProfesseur a;
        profs->InitialiserArticleProfesseur(a);
        a.Nom = QStringLiteral("DURAND");
        a.*c.Champ = 500;
        const IResultat r = OrdreCreerProfesseurSurModele(*profs, a, ModeFaire)->Executer();
        EXPECT_EQ(ModuleEtCode(r), std::make_pair(ModuleProfesseur, c.Code));
        EXPECT_EQ(std::dynamic_pointer_cast<TResultatParCode>(r)->GetNum(), 500);
    }
    TOrdreCreerProfesseur durand(*profs, QStringLiteral("DURAND"), QStringLiteral("Zoé"), false, ModeFaire);
    ASSERT_EQ(durand.Executer(), nullptr);
    TOrdreCreerProfesseur doublon(*profs, QStringLiteral("durand"), QStringLiteral("ZOÉ"), false, ModeFaire);
    EXPECT_EQ(ModuleEtCode(doublon.Executer()), std::make_pair(ModuleProfesseur, CodeArticleExistant));
    EXPECT_EQ(profs->Nombre(), 3u);
}

} // namespace cas_OrdresProfesseurParDefautTest
