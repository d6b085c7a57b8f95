// The dated modifications of resources on whole school bases: marking creates or updates the records of
// the asked kinds on the set's weeks only, each base keeps its own, a deleted resource takes its records,
// refusals change nothing, and the records come back from a saved base.
#include "app/Demarrage.h"
#include "database/RegistreDependants.h"
#include "model/ressources/OrdresZEF_Salle.h"
#include "model/ressources/WinModificationRessource.h"
#include "model/ressources/WinSalle.h"

#include "BaseEcoleTest.h"
#include "BaseReferentielsTest.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace cas_ModificationsRessourceTest {

class ModificationsRessource : public ::testing::Test {
protected:
    static void SetUpTestSuite() { DemarrerProgramme(); }
    static void TearDownTestSuite() {
        testecole::OublierBasesEtServicesEcole();
        AffecterBaseCourante(0);
    }

    QTemporaryDir dossier;
    static constexpr double Lundi = 46000.25;
    static constexpr double Mardi = 46001.5;

    QString Fichier(int slot) const {
        return dossier.filePath(QStringLiteral("modifications%1.zef").arg(slot));
    }

    void SetUp() override {
        ListeNetBases().LibererTout();
        InitialiserBasesOuvertes(std::make_shared<testecole::FabriqueBaseEcoleTest>());
        AffecterBaseCourante(0);
        ObtenirNetBase(0)->CreerNouvelleBase(Fichier(0));
        InfosBaseDeSlot(0).InfosGestionEleves.GererEleves = 1;
    }
    void TearDown() override {
        ListeNetBases().LibererTout();
        AffecterBaseCourante(0);
        for (int s = 0; s < NombreSlotsInfosBase; ++s)
            LibererInfosBase(s);
    }

    static TNetModificationRessource& M(int slot = 0) { return *HandlesModificationRessource[slot]; }
    static std::uint32_t Salle(const QString& nom, int slot = 0) {
        return ExecuterEtRetourner(std::make_unique<TOrdreCreerSalle>(*HandlesSalle[slot], nom, ModeFaire),
                                   false);
    }
    static TDomaine Semaines(std::initializer_list<int> semaines) {
        TDomaine d{};
        for (const int s : semaines)
            TDomaine::Inclure(d, s);
        return d;
    }
    // The weeks whose date is Date.
    static std::vector<int> SemainesDatees(const TArticleModificationRessource& a, double date) {
        std::vector<int> semaines;
        for (int s = 1; s <= NombreSemainesModification; ++s)
            if (a.DatesModification[s - 1] == date) semaines.push_back(s);
        return semaines;
    }
    static std::vector<QString> Orphelines() {
        std::vector<QString> textes;
        for (const TReferenceOrpheline& r : ReferencesOrphelines(*ObtenirNetBase(0)))
            textes.push_back(TexteReferenceOrpheline(r));
        return textes;
    }
};

TEST_F(ModificationsRessource, MarkingDatesOnlyTheSetsWeeks) {
    const std::uint32_t labo = Salle(QStringLiteral("Labo"));
    const std::uint8_t salle = std::uint8_t(TypeGenreRessource::Salle);
    // Weeks 0 and 53 lie outside the 52 dates.
    ASSERT_TRUE(MarquerModificationRessource(M(), salle, labo, GenresModificationZefEtActualise, nullptr,
                                             Semaines({0, 1, 2, 53}), Lundi));
    const std::vector<std::uint32_t> records = M().ModificationsDeRessource(salle, labo);
    ASSERT_EQ(records.size(), 2u);
    for (std::uint8_t genre : {GenreModificationZef, GenreModificationZefActualise}) {
        const std::uint32_t n = M().NumeroModificationRessource(genre, salle, labo);
        ASSERT_NE(n, 0u);
        EXPECT_EQ(SemainesDatees(M().Article(n), Lundi), (std::vector<int>{1, 2}));
        EXPECT_EQ(SemainesDatees(M().Article(n), 0.0).size(), 50u);
    }
    // Marking the updated timetable again on other weeks leaves the earlier dates.
    ASSERT_TRUE(MarquerModificationRessource(M(), salle, labo, 1u << GenreModificationZefActualise, nullptr,
                                             Semaines({2, 52}), Mardi));
    const TArticleModificationRessource actualise =
        M().Article(M().NumeroModificationRessource(GenreModificationZefActualise, salle, labo));
    EXPECT_EQ(SemainesDatees(actualise, Lundi), (std::vector<int>{1}));
    EXPECT_EQ(SemainesDatees(actualise, Mardi), (std::vector<int>{2, 52}));
    EXPECT_EQ(SemainesDatees(M().Article(M().NumeroModificationRessource(GenreModificationZef, salle, labo)),
                             Lundi),
              (std::vector<int>{1, 2}));
    // A caller gathering the existing records updates them itself.
    TArrayOfNumero tableau(false, false);
    ASSERT_TRUE(MarquerModificationRessource(M(), salle, labo, GenresModificationZefEtActualise, &tableau,
                                             Semaines({3}), Mardi));
    EXPECT_EQ(tableau.Nombre(), 2);
    for (const std::uint32_t n : records)
        EXPECT_EQ(M().Article(n).DatesModification[2], 0.0);
    TOrdreModifierDatesModificationTableauModificationsRessource ordre(M(), &tableau, Semaines({3}), Mardi,
                                                                       ModeFaire);
    ASSERT_EQ(ordre.Executer(), nullptr);
    for (const std::uint32_t n : records)
        EXPECT_EQ(M().Article(n).DatesModification[2], Mardi);
}

TEST_F(ModificationsRessource, RefusalsChangeNothing) {
    const std::uint32_t labo = Salle(QStringLiteral("Labo"));
    const std::uint8_t salle = std::uint8_t(TypeGenreRessource::Salle);
    auto creer = [&](std::uint8_t genre, std::uint32_t ressource) {
        return OrdreCreerModificationRessource(M(), genre, ressource, GenreModificationZef, Semaines({1}),
                                               Lundi, ModeFaire)
            ->Executer();
    };
    ASSERT_EQ(creer(salle, labo), nullptr);
    const std::uint32_t ident =
        M().Article(M().NumeroModificationRessource(GenreModificationZef, salle, labo)).Ident;
    EXPECT_EQ(ModuleEtCode(creer(salle, 999)),
              std::make_pair(ModuleModificationRessource, CodeRessourceExInexistante));
    EXPECT_EQ(ModuleEtCode(creer(GenreRessourceExEleve, labo)),
              std::make_pair(ModuleModificationRessource, CodeRessourceExInexistante));
    EXPECT_EQ(ModuleEtCode(creer(7, labo)),
              std::make_pair(ModuleModificationRessource, CodeRessourceExInexistante));
    const IResultat double_ = creer(salle, labo);
    EXPECT_EQ(ModuleEtCode(double_), std::make_pair(ModuleModificationRessource, CodeArticleExistant));
    EXPECT_EQ(std::dynamic_pointer_cast<TResultatParCode>(double_)->GetNum(), std::int32_t(ident));
    EXPECT_EQ(M().Nombre(), 1u);
    TOrdreModifierDatesModificationModificationRessource absent(M(), Semaines({4}), Mardi, ModeFaire);
    absent.SetArticle(999);
    EXPECT_EQ(ModuleEtCode(absent.Executer()),
              std::make_pair(ModuleModificationRessource, CodeElementInexistant));
}

TEST_F(ModificationsRessource, EachBaseKeepsItsOwnAndDeletedResourcesTakeTheirs) {
    ObtenirNetBase(1)->CreerNouvelleBase(Fichier(1));
    ASSERT_NE(HandlesModificationRessource[1], nullptr);
    ASSERT_NE(HandlesModificationRessource[1], HandlesModificationRessource[0]);
    const std::uint8_t salle = std::uint8_t(TypeGenreRessource::Salle);
    const std::uint32_t ici = Salle(QStringLiteral("Labo"));
    const std::uint32_t labas = Salle(QStringLiteral("Gymnase"), 1);
    ASSERT_TRUE(MarquerModificationRessource(M(1), salle, labas, GenresModificationZefEtActualise, nullptr,
                                             Semaines({5}), Lundi));
    EXPECT_EQ(M(0).Nombre(), 0u);
    EXPECT_EQ(M(1).Nombre(), 2u);
    ASSERT_TRUE(MarquerModificationRessource(M(0), salle, ici, 1u << GenreModificationZef, nullptr,
                                             Semaines({6}), Mardi));
    EXPECT_EQ(M(0).Nombre(), 1u);
    EXPECT_EQ(M(1).Nombre(), 2u);

    TOrdreSupprimerSalle supprimer(*HandlesSalle[0], false, ModeFaire);
    supprimer.SetArticle(ici);
    ASSERT_EQ(supprimer.Executer(), nullptr);
    EXPECT_EQ(M(0).Nombre(), 0u);
    EXPECT_EQ(M(1).Nombre(), 2u);
    // A student's records go with him, through his own deletion.
    TNetEleve& eleves = *HandlesEleve[0];
    TArticleEleve e;
    eleves.InitialiserArticleEleve(e);
    e.Nom = QStringLiteral("Martin");
    IResultat r;
    ASSERT_TRUE(CreerEleveSurModele(e, &r));
    const std::uint32_t eleve = eleves.Handle()->XiNumeroCourant();
    ASSERT_TRUE(MarquerModificationRessource(
        M(0), GenreRessourceExEleve, eleve, GenresModificationZefEtActualise, nullptr, Semaines({1}), Lundi));
    EXPECT_EQ(M(0).Nombre(), 2u);
    TOrdreSupprimerEleve supprimerEleve(eleves, true, false, ModeFaire);
    supprimerEleve.SetArticle(eleve);
    ASSERT_EQ(supprimerEleve.Executer(), nullptr);
    EXPECT_EQ(M(0).Nombre(), 0u);
    EXPECT_TRUE(Orphelines().empty());
}

TEST_F(ModificationsRessource, SavedAndReopened) {
    const std::uint32_t labo = Salle(QStringLiteral("Labo"));
    const std::uint8_t salle = std::uint8_t(TypeGenreRessource::Salle);
    ASSERT_TRUE(MarquerModificationRessource(M(), salle, labo, GenresModificationZefEtActualise, nullptr,
                                             Semaines({1, 52}), Lundi));
    const QByteArray section = SectionDe(M());
    EXPECT_EQ(section.size(), 8 + 2 * int(TailleArticleFichierModificationRessource));
    ObtenirNetBase(0)->Enregistrer();
    ObtenirNetBase(0)->Fermer();
    LibererInfosBase(0);
    ObtenirNetBase(0)->Ouvrir(Fichier(0));
    ASSERT_NE(HandlesModificationRessource[0], nullptr);
    EXPECT_EQ(SectionDe(M()), section);
    const std::uint32_t n = M().NumeroModificationRessource(GenreModificationZefActualise, salle, labo);
    ASSERT_NE(n, 0u);
    EXPECT_EQ(SemainesDatees(M().Article(n), Lundi), (std::vector<int>{1, 52}));
}

} // namespace cas_ModificationsRessourceTest
