// The publications of resources on a school base: one per form, resource and calendar, refusals that
// change nothing, dates of "now" on the marked weeks only, the test of a timetable to publish again
// against the resource's dated modifications, deletion with their calendar or resource, and the records
// back from a saved base.
#include "model/calendrier/WinPublication.h"

#include "BaseCoursRessourcesTest.h"
#include "BaseReferentielsTest.h"
#include "BaseTablesRessourcesTest.h"
#include "database/RegistreDependants.h"
#include "model/calendrier/OrdresZEF_CalendrierModele.h"
#include "model/ecole/ParcoursClasses.h"
#include "model/ecole/WinCalendrier.h"
#include "model/ecole/WinClasse.h"
#include "model/ecole/WinProfesseur.h"
#include "model/ressources/OrdresZEF_Salle.h"
#include "model/ressources/WinModificationRessource.h"

#include <QtCore/QStringList>
#include <cstring>
#include <gtest/gtest.h>

namespace cas_PublicationsTest {

using namespace testcoursressources;

class Publications : public testcoursressources::EcoleCoursRessources {
protected:
    static constexpr double Lundi = 46000.25;
    static constexpr double Mardi = 46001.5;
    static constexpr double Horloge = 46010.75;
    std::function<double()> horlogeSysteme;

    void SetUp() override {
        EcoleCoursRessources::SetUp();
        horlogeSysteme = HorlogePublications();
        HorlogePublications() = [] { return Horloge; };
    }
    void TearDown() override {
        HorlogePublications() = horlogeSysteme;
        EcoleCoursRessources::TearDown();
    }

    static TNetPublication& P() { return *TablePublication(Base()); }
    static std::uint32_t Calendrier(const QString& nom, std::uint32_t rang) {
        auto ordre = OrdreCreerCalendrier(*HandlesCalendrier[0], nom, 0, rang, ModeFaire);
        EXPECT_EQ(ordre->Executer(), nullptr);
        return ordre->GetArticleCree();
    }
    static std::uint8_t G(TypeGenreRessource g) { return std::uint8_t(g); }
    // The weeks whose date is Date.
    static std::vector<int> SemainesDatees(std::uint32_t n, double date) {
        std::vector<int> semaines;
        const TArticlePublication a = P().Article(n);
        for (int s = 1; s <= NombreSemainesPublication; ++s)
            if (a.DatesPublication[s - 1] == date) semaines.push_back(s);
        return semaines;
    }
    static std::pair<int, int> CodeEtNumero(const IResultat& r) {
        auto code = std::dynamic_pointer_cast<TResultatParCode>(r);
        EXPECT_TRUE(code != nullptr);
        if (code == nullptr) return {0, 0};
        EXPECT_EQ(code->GetModule(), ModulePublication);
        return {code->GetCode(), code->GetNum()};
    }
};

TEST_F(Publications, OnePerFormResourceAndCalendarAndRefusalsChangeNothing) {
    const std::uint32_t trimestres = Calendrier(QStringLiteral("Trimestres"), 2);
    ASSERT_TRUE(CreerPublication(G(Sal), salle, GenrePublicationImpression, nullptr, 0, Semaines(1, 2), Lundi));
    // The same form and room with a calendar, and another form, are other publications.
    ASSERT_TRUE(CreerPublication(G(Sal), salle, GenrePublicationImpression, nullptr, trimestres, Semaines(1, 2), Lundi));
    ASSERT_TRUE(CreerPublication(G(Sal), salle, GenrePublicationHTML, nullptr, 0, Semaines(1, 2), Lundi));
    ASSERT_EQ(P().Nombre(), 3u);
    const std::uint32_t existante = P().NumeroPublication(GenrePublicationImpression, G(Sal), salle, trimestres);
    ASSERT_NE(existante, 0u);

    IResultat erreur;
    EXPECT_FALSE(CreerPublication(G(Sal), salle, GenrePublicationImpression, &erreur, trimestres, Semaines(3, 3), Mardi));
    EXPECT_EQ(CodeEtNumero(erreur), std::make_pair(int(CodeArticleExistant), int(existante)));
    EXPECT_FALSE(CreerPublication(G(Sal), 999, GenrePublicationImpression, &erreur, 0, Semaines(1, 1), Mardi));
    EXPECT_EQ(CodeEtNumero(erreur), std::make_pair(int(CodeRessourcePublicationInexistante), 999));
    EXPECT_FALSE(CreerPublication(G(Cla), classeA, GenrePublicationImpression, &erreur, 77, Semaines(1, 1), Mardi));
    EXPECT_EQ(CodeEtNumero(erreur), std::make_pair(int(CodeCalendrierPublicationInexistant), 77));
    EXPECT_FALSE(CreerPublication(7, salle, GenrePublicationImpression, &erreur, 0, Semaines(1, 1), Mardi));
    EXPECT_EQ(P().Nombre(), 3u);
    EXPECT_EQ(SemainesDatees(existante, Lundi), (std::vector<int>{1, 2}));
    // Deleting a missing publication.
    auto suppression = OrdresPublication(P()).Supprimer(ModeFaire);
    suppression->SetArticle(999);
    EXPECT_EQ(CodeEtNumero(suppression->Executer()).first, CodeElementInexistant);
}

TEST_F(Publications, MarkingNowDatesOnlyTheWeeksOneToFiftyTwoOfTheSet) {
    TDomaine semaines = Semaines(1, 4);
    TDomaine::Inclure(semaines, 53);
    ASSERT_TRUE(MarquerPublications(G(Cla), classeA, (1u << GenrePublicationImpression) | (1u << GenrePublicationHTML),
                                    nullptr, 0, semaines, DatePublicationMaintenant));
    ASSERT_EQ(P().Nombre(), 2u);
    const std::uint32_t impression = P().NumeroPublication(GenrePublicationImpression, G(Cla), classeA, 0);
    EXPECT_EQ(SemainesDatees(impression, Horloge), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(SemainesDatees(impression, 0.0).size(), 48u);
    // Marking again updates the existing ones; resetting makes weeks never published.
    ASSERT_TRUE(MarquerPublications(G(Cla), classeA, 1u << GenrePublicationImpression, nullptr, 0, Semaines(4, 5), Mardi));
    EXPECT_EQ(SemainesDatees(impression, Mardi), (std::vector<int>{4, 5}));
    EXPECT_EQ(SemainesDatees(impression, Horloge), (std::vector<int>{1, 2, 3}));
    ASSERT_TRUE(ReinitialiserPublications(G(Cla), classeA, 1u << GenrePublicationImpression, nullptr, 0, Semaines(1, 1)));
    EXPECT_EQ(SemainesDatees(impression, Horloge), (std::vector<int>{2, 3}));
    EXPECT_EQ(P().Nombre(), 2u);
    // The checking mode writes nothing.
    TOrdreModifierDatesPublicationPublication verification(P(), Semaines(10, 12), Lundi, ModeVerifier);
    verification.SetArticle(impression);
    ASSERT_EQ(verification.Executer(), nullptr);
    EXPECT_TRUE(SemainesDatees(impression, Lundi).empty());
    // The usage of the class counts its publications.
    TNetClasse& classes = *HandlesClasse[0];
    ASSERT_TRUE(classes.Handle()->XiLire(classeA));
    EXPECT_EQ(UtilisationsClasseCourante(classes, 1u << 20), 1u << 20);
    ASSERT_TRUE(classes.Handle()->XiLire(classeB));
    EXPECT_EQ(UtilisationsClasseCourante(classes, 1u << 20), 0u);
}

TEST_F(Publications, ATimetableMustBePublishedAgainAfterAModificationOfItOrOfALinkedResource) {
    const std::uint8_t impression = GenrePublicationImpression;
    // Never published: again, whatever the modifications, unless no week is asked.
    EXPECT_TRUE(PublicationAActualiser(G(Cla), classeA, impression, 0, Semaines(1, 1)));
    EXPECT_FALSE(PublicationAActualiser(G(Cla), classeA, impression, 0, TDomaine{}));
    ASSERT_TRUE(MarquerPublications(G(Cla), classeA, 1u << impression, nullptr, 0, Semaines(1, 4), Mardi));
    EXPECT_FALSE(PublicationAActualiser(G(Cla), classeA, impression, 0, Semaines(1, 4)));
    EXPECT_TRUE(PublicationAActualiser(G(Cla), classeA, impression, 0, Semaines(4, 5)));
    // A modification of a part of the class before the publication changes nothing; after it, the week
    // must be published again. The updated-timetable modifications matter only to the update form.
    TNetModificationRessource& m = *TableModificationRessource(Base());
    ASSERT_TRUE(MarquerModificationRessource(m, G(Par), partieA1, 1u << GenreModificationZef, nullptr, Semaines(2, 2), Lundi));
    EXPECT_FALSE(PublicationAActualiser(G(Cla), classeA, impression, 0, Semaines(1, 4)));
    ASSERT_TRUE(MarquerModificationRessource(m, G(Par), partieA1, 1u << GenreModificationZefActualise, nullptr,
                                             Semaines(3, 3), Horloge));
    EXPECT_FALSE(PublicationAActualiser(G(Cla), classeA, impression, 0, Semaines(1, 4)));
    ASSERT_TRUE(MarquerPublications(G(Cla), classeA, 1u << GenrePublicationActualiseHTML, nullptr, 0, Semaines(1, 4), Mardi));
    EXPECT_TRUE(PublicationAActualiser(G(Cla), classeA, GenrePublicationActualiseHTML, 0, Semaines(3, 3)));
    ASSERT_TRUE(MarquerModificationRessource(m, G(Par), partieA1, 1u << GenreModificationZef, nullptr, Semaines(2, 2), Horloge));
    EXPECT_TRUE(PublicationAActualiser(G(Cla), classeA, impression, 0, Semaines(2, 2)));
    EXPECT_FALSE(PublicationAActualiser(G(Cla), classeA, impression, 0, Semaines(1, 1)));
    // Class B is not linked to that part.
    ASSERT_TRUE(MarquerPublications(G(Cla), classeB, 1u << impression, nullptr, 0, Semaines(1, 4), Mardi));
    EXPECT_FALSE(PublicationAActualiser(G(Cla), classeB, impression, 0, Semaines(1, 4)));
}

TEST_F(Publications, ChangedPeriodsMakeTheirWeeksNeverPublishedOnTheWebSite) {
    const std::uint32_t trimestres = Calendrier(QStringLiteral("Trimestres"), 2);
    const TDomaine annee = Semaines(1, 52);
    ASSERT_TRUE(MarquerPublications(G(Cla), classeA, 1u << GenrePublicationHTML, nullptr, trimestres, annee, Lundi));
    ASSERT_TRUE(MarquerPublications(G(Cla), classeA, 0x07, nullptr, 0, annee, Lundi));
    const auto semaines = [&](std::uint8_t forme, std::uint32_t calendrier) {
        const std::uint32_t n = P().NumeroPublication(forme, G(Cla), classeA, calendrier);
        std::vector<int> jamais;
        for (int w = 1; w <= 52; ++w)
            if (P().Article(n).DatesPublication[w - 1] == 0.0) jamais.push_back(w);
        return jamais;
    };
    // The first term grows from weeks 1..10 to 1..12: weeks 11 and 12 changed.
    ASSERT_TRUE(ReinitialiserPublicationsSurChangementPeriodes(trimestres, Semaines(1, 10), Semaines(1, 12), nullptr,
                                                               Semaines(13, 20), Semaines(13, 20)));
    EXPECT_EQ(semaines(GenrePublicationHTML, trimestres), (std::vector<int>{11, 12}));
    EXPECT_EQ(semaines(GenrePublicationActualiseHTML, 0), (std::vector<int>{11, 12}));
    EXPECT_TRUE(semaines(GenrePublicationHTML, 0).empty()) << "the new weeks are not empty";
    EXPECT_TRUE(semaines(GenrePublicationImpression, 0).empty());
    // The walks of a resource's and a calendar's publications, each current in turn.
    std::vector<std::uint8_t> formes;
    EXPECT_FALSE(ParcourirPublicationsDeRessource(G(Cla), classeA, [&] {
        formes.push_back(PublicationsBaseCourante()->Courant().GenrePublication);
        return false;
    }));
    EXPECT_EQ(formes.size(), 4u);
    int nombre = 0;
    EXPECT_TRUE(ParcourirPublicationsDeCalendrier(trimestres, [&] { return ++nombre == 1; }));
    EXPECT_EQ(nombre, 1);
}

TEST_F(Publications, DeletedWithTheirCalendarOrResource) {
    const std::uint32_t trimestres = Calendrier(QStringLiteral("Trimestres"), 2);
    const std::uint32_t semestres = Calendrier(QStringLiteral("Semestres"), 3);
    for (const std::uint32_t c : {0u, trimestres, semestres}) {
        ASSERT_TRUE(CreerPublication(G(Sal), salle, GenrePublicationHTML, nullptr, c, Semaines(1, 2), Lundi));
        ASSERT_TRUE(CreerPublication(G(Prof), martin, GenrePublicationHTML, nullptr, c, Semaines(1, 2), Lundi));
    }
    ASSERT_EQ(P().Nombre(), 6u);
    // A check-only deletion of the calendar leaves them.
    TOrdreSupprimerCalendrier verification(*HandlesCalendrier[0], false, ModeVerifier);
    verification.SetArticle(trimestres);
    ASSERT_EQ(verification.Executer(), nullptr);
    EXPECT_EQ(P().Nombre(), 6u);
    TOrdreSupprimerCalendrier suppression(*HandlesCalendrier[0], false, ModeFaire);
    suppression.SetArticle(trimestres);
    ASSERT_EQ(suppression.Executer(), nullptr);
    EXPECT_EQ(P().Nombre(), 4u);
    EXPECT_TRUE(P().PublicationsDeCalendrier(trimestres).empty());
    EXPECT_EQ(P().PublicationsDeCalendrier(semestres).size(), 2u);
    EXPECT_EQ(P().PublicationsDeCalendrier(0).size(), 2u);
    // A deleted room takes its own.
    TOrdreSupprimerSalle supprimerSalle(*TableSalle(Base()), false, ModeFaire);
    supprimerSalle.SetArticle(salle);
    ASSERT_EQ(supprimerSalle.Executer(), nullptr);
    EXPECT_EQ(P().Nombre(), 2u);
    EXPECT_TRUE(P().PublicationsDeRessource(G(Sal), salle).empty());
    EXPECT_TRUE(ReferencesOrphelines(Base()).empty());
    // The teacher's usage shows them.
    TNetProfesseur& profs = *ProfesseursBaseCourante();
    ASSERT_TRUE(profs.Handle()->XiLire(martin));
    EXPECT_EQ(UtilisationsProfesseurCourant(profs, 1u << 28), 1u << 28);
}

TEST_F(Publications, OlderLayoutsAndUnknownKinds) {
    const std::uint32_t trimestres = Calendrier(QStringLiteral("Trimestres"), 2);
    const std::uint32_t identSalle = TableSalle(Base())->Article(salle).Ident;
    const std::uint32_t identCalendrier = HandlesCalendrier[0]->Article(trimestres).Ident;
    // Before 13.0.3: 432 bytes, the resource at 8, the form at 12, the dates at 16, no calendar.
    const auto ancien = [&](int taille, std::uint8_t genre, std::uint32_t calendrier) {
        QByteArray a(taille, '\0');
        EcrireU32Test(a, 0, 9);
        a[4] = char(genre);
        EcrireU32Test(a, 8, identSalle);
        a[12] = char(GenrePublicationHTML);
        std::memcpy(a.data() + 16 + 8 * 3, &Lundi, 8);
        if (taille == 440) EcrireU32Test(a, 432, calendrier);
        return a;
    };
    auto avant1303 = TNetPublication::CreerTable(Base(), VersionTest(13, 0, 2, 0), -1);
    LireSectionTest(*avant1303, SectionTest(10, {ancien(432, G(Sal), 0)}));
    ASSERT_EQ(avant1303->Nombre(), 1u);
    const TArticlePublication a = avant1303->Article(1);
    EXPECT_EQ(a.Ident, 9u);
    EXPECT_EQ(a.Ressource, salle);
    EXPECT_EQ(a.GenrePublication, GenrePublicationHTML);
    EXPECT_EQ(a.Calendrier, 0u);
    EXPECT_EQ(a.DatesPublication[3], Lundi);
    EXPECT_EQ(a.DatesPublication[2], 0.0);
    // From 13.0.3: 440 bytes, the calendar at 432.
    auto avant1500 = TNetPublication::CreerTable(Base(), VersionTest(14, 0, 2, 0), -1);
    LireSectionTest(*avant1500, SectionTest(10, {ancien(440, G(Sal), identCalendrier)}));
    ASSERT_EQ(avant1500->Nombre(), 1u);
    EXPECT_EQ(avant1500->Article(1).Calendrier, trimestres);
    EXPECT_EQ(avant1500->Article(1).Ressource, salle);
    // A kind above 6 keeps the record without a resource, and reports it.
    TArticlePublication lu{};
    const QByteArray inconnu = ancien(432, 7, 0);
    const IResultat r = avant1303->ConvertirDepuisFichier(reinterpret_cast<const unsigned char*>(inconnu.constData()),
                                                          reinterpret_cast<unsigned char*>(&lu), 0);
    ASSERT_NE(r, nullptr);
    bool signale = false;
    for (const IResultat& e : r->TousLesResultats())
        signale = signale || e->GetMessage() == QStringLiteral("Ressource inexistante");
    EXPECT_TRUE(signale);
    EXPECT_EQ(lu.Ressource, 0u);
    EXPECT_EQ(lu.GenreRessource, 7);

    // A publication whose resource went behind the orders' back is deleted by the check.
    ASSERT_TRUE(CreerPublication(G(Sal), salle, GenrePublicationHTML, nullptr, 0, Semaines(1, 1), Lundi));
    ASSERT_TRUE(CreerPublication(G(Cla), classeA, GenrePublicationHTML, nullptr, 0, Semaines(1, 1), Lundi));
    ASSERT_FALSE(TableSalle(Base())->SupprimerArticle(salle));
    TOptionsVerification options(OV_Globale, OptionsVerificationParDefaut);
    const IResultat rapport = P().VerifierDonnee(&options);
    ASSERT_NE(rapport, nullptr);
    QStringList messages{rapport->GetMessage()};
    for (const IResultat& e : rapport->TousLesResultats())
        messages << e->GetMessage();
    EXPECT_TRUE(messages.join(u'|').contains(QStringLiteral("Suppression du Publication : N°"))) << messages.join(u'|').toStdString();
    EXPECT_EQ(P().Nombre(), 1u);
    EXPECT_NE(P().NumeroPublication(GenrePublicationHTML, G(Cla), classeA, 0), 0u);
}

TEST_F(Publications, SavedAndReopened) {
    const std::uint32_t trimestres = Calendrier(QStringLiteral("Trimestres"), 2);
    ASSERT_TRUE(CreerPublication(G(Cla), classeB, GenrePublicationActualiseHTML, nullptr, trimestres, Semaines(1, 52),
                                 Lundi));
    ASSERT_TRUE(CreerPublication(G(Sal), salle, GenrePublicationImpression, nullptr, 0, Semaines(7, 8), Mardi));
    const QByteArray section = SectionDe(P());
    EXPECT_EQ(section.size(), 8 + 2 * int(TailleArticleFichierPublication));
    ObtenirNetBase(0)->Enregistrer();
    ObtenirNetBase(0)->Fermer();
    LibererInfosBase(0);
    ObtenirNetBase(0)->Ouvrir(Fichier());
    ASSERT_NE(TablePublication(Base()), nullptr);
    EXPECT_EQ(SectionDe(P()), section);
    const std::uint32_t n = P().NumeroPublication(GenrePublicationActualiseHTML, G(Cla), classeB, trimestres);
    ASSERT_NE(n, 0u);
    EXPECT_EQ(SemainesDatees(n, Lundi).size(), 52u);
    const std::uint32_t m = P().NumeroPublication(GenrePublicationImpression, G(Sal), salle, 0);
    ASSERT_NE(m, 0u);
    EXPECT_EQ(SemainesDatees(m, Mardi), (std::vector<int>{7, 8}));
}

} // namespace cas_PublicationsTest
