// Deleting a civility, a level or a calendar through the generic deletion runs the rules of the
// registry of dependants: what named the record gets its replacement, and no reference is left
// naming the deleted record.
#include "app/Demarrage.h"
#include "database/ModificationChamp.h"
#include "database/RegistreDependants.h"
#include "model/cours/WinCours.h"
#include "model/ecole/OrdresZEF_Calendrier.h"
#include "model/ecole/OrdresZEF_Classe.h"
#include "model/eleves/OrdresZEF_Civilite.h"
#include "model/eleves/OrdresZEF_ResponsableGEP.h"
#include "model/eleves/WinResponsableGEP.h"
#include "model/previsionnel/OrdresZEF_Niveau.h"
#include "model/ressources/WinGroupe.h"

#include "BaseEcoleTest.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace cas_CascadesReferentielsTest {

class CascadesReferentiels : public ::testing::Test {
protected:
    static void SetUpTestSuite() { DemarrerProgramme(); }
    static void TearDownTestSuite() {
        testecole::OublierBasesEtServicesEcole();
        AffecterBaseCourante(0);
    }

    QTemporaryDir dossier;

    void SetUp() override {
        ListeNetBases().LibererTout();
        InitialiserBasesOuvertes(std::make_shared<testecole::FabriqueBaseEcoleTest>());
        AffecterBaseCourante(0);
        ObtenirNetBase(0)->CreerNouvelleBase(dossier.filePath(QStringLiteral("referentiels.zef")));
    }
    void TearDown() override {
        ListeNetBases().LibererTout();
        AffecterBaseCourante(0);
        for (int s = 0; s < NombreSlotsInfosBase; ++s)
            LibererInfosBase(s);
    }

    static std::vector<QString> Orphelines() {
        std::vector<QString> textes;
        for (const TReferenceOrpheline& r : ReferencesOrphelines(*ObtenirNetBase(0)))
            textes.push_back(TexteReferenceOrpheline(r));
        return textes;
    }

    template <class T, class A> static std::uint32_t Brut(T& table, A article) {
        std::uint32_t n = 0;
        EXPECT_EQ(table.CreerArticle(article, n), nullptr);
        return n;
    }

    // The generic deletion of record n, in that mode.
    template <class R>
    static IResultat Supprimer(TOrdresTable<R> ordres, std::uint32_t n, std::uint8_t mode = ModeFaire) {
        auto ordre = ordres.Supprimer(mode);
        ordre->SetArticle(n);
        return ordre->Executer();
    }

    static std::pair<std::int32_t, std::int32_t> ModuleEtCode(const IResultat& r) {
        const auto code = std::dynamic_pointer_cast<TResultatParCode>(r);
        return code ? std::make_pair(code->GetModule(), code->GetCode()) : std::make_pair(0, 0);
    }

    static std::string Texte(const IResultat& r) { return r ? r->GetMessage().toStdString() : std::string(); }
};

TEST_F(CascadesReferentiels, DeletingACivilityGivesTheBlankOne) {
    TNetCivilite& civilites = *HandlesCivilite[0];
    const std::uint32_t vide = civilites.NumeroCiviliteVide();
    ASSERT_NE(vide, 0u);
    const std::uint32_t dr = ExecuterEtRetourner(
        std::make_unique<TOrdreCreerCivilite>(civilites, QStringLiteral("Dr"), ModeFaire), false);
    ASSERT_NE(dr, 0u);
    TArticleProfesseur p;
    HandlesProfesseur[0]->InitialiserArticleProfesseur(p);
    p.Nom = QStringLiteral("DURAND");
    p.Prenom = QStringLiteral("Anne");
    p.Civilite = dr;
    const std::uint32_t prof = Brut(*HandlesProfesseur[0], p);
    p.Nom = QStringLiteral("MARTIN");
    p.Civilite = vide;
    const std::uint32_t autre = Brut(*HandlesProfesseur[0], p);
    TArticleResponsableGEP rg;
    HandlesResponsableGEP[0]->InitialiserArticleResponsableGEP(rg);
    rg.Nom = QStringLiteral("PARENT");
    rg.Civilite = dr;
    const std::uint32_t responsable = ExecuterEtRetourner(
        OrdreCreerResponsableGEPSurModele(*HandlesResponsableGEP[0], rg, ModeFaire), false);
    ASSERT_NE(responsable, 0u);
    ASSERT_EQ(Orphelines(), std::vector<QString>{});

    // A built-in civility stays; checking changes nothing.
    const IResultat refus = Supprimer(OrdresCivilite(civilites), vide);
    EXPECT_EQ(ModuleEtCode(refus), std::make_pair(ModuleCivilite, CodeSuppressionInterdite));
    EXPECT_TRUE(civilites.Handle()->XiExiste(vide));
    ASSERT_EQ(Supprimer(OrdresCivilite(civilites), dr, ModeVerifier), nullptr);
    EXPECT_EQ(HandlesProfesseur[0]->Article(prof).Civilite, dr);

    const IResultat r = Supprimer(OrdresCivilite(civilites), dr);
    ASSERT_EQ(r, nullptr) << Texte(r);
    EXPECT_FALSE(civilites.Handle()->XiExiste(dr));
    EXPECT_EQ(HandlesProfesseur[0]->Article(prof).Civilite, vide);
    EXPECT_EQ(HandlesProfesseur[0]->Article(autre).Civilite, vide);
    EXPECT_EQ(HandlesResponsableGEP[0]->Article(responsable).Civilite, vide);
    EXPECT_EQ(Orphelines(), std::vector<QString>{});
}

TEST_F(CascadesReferentiels, DeletingALevelLeavesNoLevel) {
    TNetNiveau& niveaux = *HandlesNiveau[0];
    const std::uint32_t pro = ExecuterEtRetourner(
        std::make_unique<TOrdreCreerNiveau>(niveaux, QStringLiteral("2NDE PRO"), ModeFaire), false);
    ASSERT_NE(pro, 0u);
    // A built-in level (key 1) without relying on the language pack's label.
    const std::uint32_t sixieme = ExecuterEtRetourner(
        std::make_unique<TOrdreCreerNiveau>(niveaux, QStringLiteral("6EME"), ModeFaire), false);
    std::uint32_t ident = 0;
    ASSERT_TRUE(niveaux.IdentDeNumero(sixieme, ident));
    niveaux.AffecterNiveauParDefaut(1, ident);
    const std::uint32_t mef =
        testecole::CreerMEFEleves(0, QStringLiteral("24010001110"), QStringLiteral("2PRO"));
    auto niveauMEF = OrdresMEF(*HandlesMEF[0]).Modifier(&TArticleMEF::Niveau, pro, ModeFaire);
    niveauMEF->SetArticle(mef);
    ASSERT_EQ(niveauMEF->Executer(), nullptr);
    const std::uint32_t classe = testecole::CreerClasseEleves(0, QStringLiteral("2PRO1"));
    const std::uint32_t autre = testecole::CreerClasseEleves(0, QStringLiteral("6A"));
    ASSERT_EQ(
        ExecuterModificationChampSurArticle(HandlesClasse[0], classe, ModificationNiveauClasse(pro, false)),
        nullptr);
    ASSERT_EQ(ExecuterModificationChampSurArticle(HandlesClasse[0], autre,
                                                  ModificationNiveauClasse(sixieme, false)),
              nullptr);
    TArticleGroupe g;
    HandlesGroupe[0]->InitialiserArticleGroupe(g);
    g.Nom = QStringLiteral("Atelier");
    g.Niveau = pro;
    const std::uint32_t groupe = Brut(*HandlesGroupe[0], g);
    ASSERT_EQ(Orphelines(), std::vector<QString>{});

    EXPECT_EQ(ModuleEtCode(Supprimer(OrdresNiveau(niveaux), sixieme)),
              std::make_pair(ModuleNiveau, CodeSuppressionInterdite));
    EXPECT_EQ(HandlesClasse[0]->Article(autre).Niveau, sixieme);
    const IResultat r = Supprimer(OrdresNiveau(niveaux), pro);
    ASSERT_EQ(r, nullptr) << Texte(r);
    EXPECT_FALSE(niveaux.Handle()->XiExiste(pro));
    EXPECT_EQ(HandlesMEF[0]->Article(mef).Niveau, 0u);
    EXPECT_EQ(HandlesClasse[0]->Article(classe).Niveau, 0u);
    EXPECT_EQ(HandlesClasse[0]->Article(autre).Niveau, sixieme);
    EXPECT_EQ(HandlesGroupe[0]->Article(groupe).Niveau, 0u);
    EXPECT_EQ(Orphelines(), std::vector<QString>{});
}

TEST_F(CascadesReferentiels, DeletingACalendarMovesToTheFirstOtherOne) {
    TNetCalendrier& calendriers = *HandlesCalendrier[0];
    const auto calendrier = [&](const char* nom, std::uint32_t rang) {
        TArticleCalendrier c;
        TNetCalendrier::InitialiserArticleCalendrier(c);
        c.Libelle = QString::fromLatin1(nom);
        c.Rang = rang;
        return ExecuterEtRetourner(OrdresCalendrier(calendriers).CreerSurModele(c, ModeFaire), false);
    };
    const std::uint32_t trimestres = calendrier("Trimestres", 1);
    const std::uint32_t semestres = calendrier("Semestres", 2);
    ASSERT_NE(trimestres, 0u);
    ASSERT_NE(semestres, 0u);
    const std::uint32_t classe = testecole::CreerClasseEleves(0, QStringLiteral("4B"));
    ASSERT_EQ(ExecuterModificationChampSurArticle(HandlesClasse[0], classe,
                                                  ModificationCalendrierClasse(semestres)),
              nullptr);
    TArticleCours cours;
    HandlesCours[0]->InitialiserArticleCours(cours);
    cours.Calendrier = semestres;
    const std::uint32_t c = Brut(*HandlesCours[0], cours);
    ASSERT_EQ(Orphelines(), std::vector<QString>{});

    IResultat r = Supprimer(OrdresCalendrier(calendriers), semestres);
    ASSERT_EQ(r, nullptr) << Texte(r);
    EXPECT_EQ(HandlesClasse[0]->Article(classe).Calendrier, trimestres);
    EXPECT_EQ(HandlesCours[0]->Article(c).Calendrier, trimestres);
    EXPECT_EQ(Orphelines(), std::vector<QString>{});

    // The last calendar: what named it has none.
    r = Supprimer(OrdresCalendrier(calendriers), trimestres);
    ASSERT_EQ(r, nullptr) << Texte(r);
    EXPECT_EQ(HandlesClasse[0]->Article(classe).Calendrier, 0u);
    EXPECT_EQ(HandlesCours[0]->Article(c).Calendrier, 0u);
    EXPECT_EQ(Orphelines(), std::vector<QString>{});
}

} // namespace cas_CascadesReferentielsTest
