// The substitute tools on a small school: which substitutes a course has and of which kind, the text
// that shows them, the modifications found between two dates (manual cancellations only), and the
// return of weeks to the annual timetable, also when a bank holiday is created over them.
#include "model/cours/OutilSubstitut.h"

#include "BaseCoursRessourcesTest.h"
#include "core/Dictionnaire.h"
#include "model/calendrier/OrdresZEF_JourFerie.h"
#include "model/calendrier/WinJourFerie.h"
#include "model/cours/AnnulationsCours.h"
#include "model/cours/EmploiDuTempsParSemaine.h"
#include "model/cours/OrdresAnnulationCours.h"
#include "model/cours/WinRelationCoursSubstitut.h"
#include "model/ecole/WinProfesseur.h"

#include <gtest/gtest.h>

namespace cas_OutilSubstitutTest {

using namespace testcoursressources;

class OutilSubstitut : public testcoursressources::EcoleCoursSemaine {
protected:
    std::uint32_t normal = 0;
    double debut = 0;

    void SetUp() override {
        EcoleCoursSemaine::SetUp();
        TypeInfosBase& infos = InfosBaseDeSlot(0);
        // Monday 3 September 2012.
        debut = JoursDeDateFeriee(QDate(2012, 9, 3));
        infos.PremiereDate = debut;
        infos.DerniereDate = debut + 300;
        EnregistrerEmploiDuTempsParSemaine();
        EnregistrerOutilSubstitut();
        normal = Place(12, 2, Semaines(1, 40));
        Lier(normal, Prof, martin, Semaines(1, 40));
        Lier(normal, Cla, classeA, Semaines(1, 40));
        Lier(normal, Sal, salle, Semaines(1, 40));
    }
    static TEmploiDuTempsParSemaine& Edt() { return TEmploiDuTempsParSemaine::DeBase(0); }

    std::uint32_t Place(std::uint32_t place, std::uint32_t duree, const TDomaine& semaines,
                        TypeStatutCours statut = TypeStatutCours::EnseignementNormal) {
        TArticleCours a;
        Cours().InitialiserArticleCours(a);
        a.Place = place;
        a.Duree = duree;
        a.Etat = TypeEtatCours::Pose;
        a.StatutCours = statut;
        a.Periode = TypePeriodeCours::SemaineAB;
        a.ChoixSemaine = statut == TypeStatutCours::EnseignementNormal ? 0 : 3;
        a.DomainePotentiel = semaines;
        a.DomaineCours = semaines;
        std::uint32_t n = 0;
        EXPECT_FALSE(Cours().CreerArticle(a, n));
        return n;
    }
    // A substitute of the normal course on those weeks with those resources.
    std::uint32_t Substitut(const TDomaine& semaines, TypeStatutCours statut,
                            std::vector<std::pair<TypeGenreRessource, std::uint32_t>> ressources) {
        const std::uint32_t s = Place(12, 2, semaines, statut);
        for (auto [genre, r] : ressources)
            Lier(s, genre, r, semaines);
        EXPECT_TRUE(Edt().CreerRelationSubstitut(normal, s, semaines));
        return s;
    }
    std::uint32_t Annuler(std::uint32_t cours, const TDomaine& semaines, std::int32_t cause) {
        TOrdreCreerAnnulationCours o(0, semaines, cause, cours);
        EXPECT_EQ(o.Executer(), nullptr);
        return o.Annulation;
    }
    static QString Semaines_(const TDomaine& d) { return TDomaine::EnTexte(d); }
    // The weeks of every cancellation of the course, whatever the cause.
    static QString Annulees(std::uint32_t cours) {
        TDomaine d{};
        DomaineAnnuleDeCours(cours, d);
        return TDomaine::EnTexte(d);
    }
};

TEST_F(OutilSubstitut, KindsOfSubstitutesAndTheTextThatShowsThem) {
    // A study hall, the course kept with its teacher and class but without its room, and a replacement
    // by another teacher, all on weeks 3 and 4.
    const std::uint32_t permanence = Substitut(Semaines(3, 4), TypeStatutCours::EnseignementPermanence, {{Cla, classeA}});
    const std::uint32_t maintenu =
        Substitut(Semaines(3, 4), TypeStatutCours::EnseignementRemplacement, {{Prof, martin}, {Cla, classeA}});
    const std::uint32_t remplacement =
        Substitut(Semaines(3, 4), TypeStatutCours::EnseignementRemplacement, {{Prof, durand}, {Cla, classeA}});
    EXPECT_EQ(TOutilSubstitut::ListerSubstituts(normal, Semaines(4, 4), 0),
              (std::vector<std::uint32_t>{permanence, maintenu, remplacement}));
    EXPECT_EQ(TOutilSubstitut::ListerSubstituts(normal, Semaines(4, 4), FiltreSubstitutsSansPermanences),
              (std::vector<std::uint32_t>{maintenu, remplacement}));
    EXPECT_TRUE(TOutilSubstitut::SansSubstitut(normal, Semaines(5, 9), 0));
    EXPECT_EQ(TOutilSubstitut::DureeSubstituts(normal, Semaines(3, 3), 0), 6u);

    EXPECT_TRUE(TOutilSubstitut::EstMaintenu(normal, Semaines(3, 4), -1, false));
    EXPECT_FALSE(TOutilSubstitut::EstMaintenu(normal, Semaines(3, 4), -1, true));
    EXPECT_TRUE(TOutilSubstitut::EstEnPermanence(normal, Semaines(3, 4), 13, false));
    EXPECT_FALSE(TOutilSubstitut::EstEnPermanence(normal, Semaines(3, 4), 14, false)) << "outside the places";
    EXPECT_FALSE(TOutilSubstitut::EstEnPermanence(normal, Semaines(3, 4), -1, true));
    EXPECT_FALSE(TOutilSubstitut::SubstitutSansRessource(normal, Semaines(3, 4)));

    std::set<std::uint32_t> remplacants;
    EXPECT_TRUE(TOutilSubstitut::ListerRemplacants(remplacants, normal, false, Semaines(3, 4)));
    EXPECT_EQ(remplacants, (std::set<std::uint32_t>{durand}));
    const QString durandLibelle = LibelleDeProfesseur(*ProfesseursBaseCourante(), durand, 3, false);
    EXPECT_EQ(TOutilSubstitut::TexteSubstitution(normal, Semaines(3, 4)),
              Traduire(QStringLiteral("WinOutilSubstitutPermanence")) + QStringLiteral(", ") +
                  Traduire(QStringLiteral("WinOutilSubstitutMaintenu")) + QStringLiteral(", ") + durandLibelle);
    EXPECT_EQ(TOutilSubstitut::TexteSubstitution(normal, Semaines(10, 12)), QString());

    // The replacement brings DURAND; the study hall and the kept course bring nothing new.
    std::array<std::vector<std::uint32_t>, 5> ajoutees;
    EXPECT_TRUE(TOutilSubstitut::RessourcesAjouteesParSubstituts(ajoutees, normal, -1, Semaines(3, 4)));
    EXPECT_EQ(ajoutees[std::size_t(Prof)], (std::vector<std::uint32_t>{durand}));
    EXPECT_TRUE(ajoutees[std::size_t(Cla)].empty());
    EXPECT_FALSE(TOutilSubstitut::RessourcesAjouteesParSubstituts(ajoutees, normal, maintenu, Semaines(3, 4)));
    EXPECT_FALSE(TOutilSubstitut::RessourcesAjouteesParSubstituts(ajoutees, normal, -1, Semaines(8, 9)));
    // The normal course holds martin on its own weeks only, and in its two places.
    const auto prof = std::uint8_t(Prof);
    EXPECT_TRUE(TOutilSubstitut::RessourceDansCoursSemaine(normal, prof, 2, 13, martin));
    EXPECT_FALSE(TOutilSubstitut::RessourceDansCoursSemaine(normal, prof, 3, 13, martin)) << "replaced that week";
    EXPECT_FALSE(TOutilSubstitut::RessourceDansCoursSemaine(normal, prof, 2, 14, martin));
    EXPECT_FALSE(TOutilSubstitut::RessourceDansCoursSemaine(normal, prof, 2, 12, durand));

    // Study halls only on week 6: with Tous too.
    Substitut(Semaines(6, 6), TypeStatutCours::EnseignementPermanence, {});
    EXPECT_TRUE(TOutilSubstitut::EstEnPermanence(normal, Semaines(6, 6), -1, true));
    EXPECT_TRUE(TOutilSubstitut::SubstitutSansRessource(normal, Semaines(6, 6)));
}

TEST_F(OutilSubstitut, ModificationsBetweenDatesAreSubstitutesAndManualCancellationsOnly) {
    const std::uint32_t autre = Place(32, 1, Semaines(1, 40));
    Lier(autre, Prof, durand, Semaines(1, 40));
    const std::uint32_t manuelle = Annuler(normal, Semaines(10, 10), CauseAnnulationManuelle);
    Annuler(autre, Semaines(10, 10), CauseAnnulationFairePlace);
    const std::uint32_t s = Substitut(Semaines(10, 11), TypeStatutCours::EnseignementRemplacement, {{Prof, durand}});
    // Week 10 runs from day 63 to day 69 of the year.
    TAssociationCardinalDomaine substituts, annulations;
    TOutilSubstitut::ListerModificationsEntreDates(&substituts, &annulations, debut + 63, debut + 69);
    TDomaine d{};
    ASSERT_EQ(substituts.Nombre(), 1);
    substituts.Element(s, d);
    EXPECT_EQ(Semaines_(d), QStringLiteral("[10]"));
    ASSERT_EQ(annulations.Nombre(), 1);
    annulations.Element(manuelle, d);
    EXPECT_EQ(Semaines_(d), QStringLiteral("[10]"));
    EXPECT_EQ(Semaines_(TOutilSubstitut::SemainesEntreDates(normal, debut + 63, debut + 76)), QStringLiteral("[10..11]"));
    EXPECT_EQ(Semaines_(TOutilSubstitut::SemainesModifieesEntreDates(normal, debut, debut + 300)),
              QStringLiteral("[10..11]"));
    EXPECT_TRUE(TOutilSubstitut::ExisteModificationSurDomaine(Semaines(10, 10), false));
    EXPECT_FALSE(TOutilSubstitut::ExisteModificationSurDomaine(Semaines(20, 30), true));
}

TEST_F(OutilSubstitut, AFailureToUndoACancellationIsAnsweredNotSwallowed) {
    const std::uint32_t manuelle = Annuler(normal, Semaines(10, 10), CauseAnnulationManuelle);
    struct Garde {
        ~Garde() { AnnulerAnnulationAvecAbsences() = nullptr; }
    } garde;
    std::vector<std::uint32_t> appels;
    AnnulerAnnulationAvecAbsences() = [&](int, std::uint32_t annulation, const TDomaine&) -> IResultat {
        appels.push_back(annulation);
        return std::make_shared<TErreur>(QStringLiteral("refus"));
    };
    const IResultat r = TOutilSubstitut::SupprimerModificationsEntreDates(debut + 63, debut + 69);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetMessage(), QStringLiteral("refus"));
    EXPECT_EQ(appels, (std::vector<std::uint32_t>{manuelle}));
    EXPECT_EQ(Annulees(normal), QStringLiteral("[10]"));
}

TEST_F(OutilSubstitut, WeeksBroughtBackToTheAnnualTimetable) {
    const std::uint32_t autre = Place(32, 1, Semaines(1, 40));
    Lier(autre, Prof, durand, Semaines(1, 40));
    Annuler(normal, Semaines(3, 5), CauseAnnulationManuelle);
    Annuler(autre, Semaines(3, 3), CauseAnnulationManuelle);
    // (A substitute keeping some of its weeks needs the substitute week order of the per-week
    // timetable; these ones lie on the weeks given back or away from them.)
    const std::uint32_t trois = Substitut(Semaines(3, 3), TypeStatutCours::EnseignementRemplacement, {{Prof, durand}});
    const std::uint32_t quatre = Substitut(Semaines(4, 4), TypeStatutCours::EnseignementRemplacement, {{Prof, durand}});
    const std::uint32_t sept = Substitut(Semaines(7, 7), TypeStatutCours::EnseignementPermanence, {{Cla, classeA}});
    EXPECT_TRUE(TOutilSubstitut::ExisteModificationSurDomaine(Semaines(3, 3), true));
    ASSERT_EQ(TOutilSubstitut::SupprimerModificationsSurDomaine(Semaines(3, 3)), nullptr);
    EXPECT_EQ(Annulees(normal), QStringLiteral("[4..5]"));
    EXPECT_EQ(Annulees(autre), QStringLiteral("[]"));
    EXPECT_FALSE(Cours().CoursExiste(trois));
    ASSERT_TRUE(Cours().CoursExiste(quatre));
    EXPECT_EQ(Semaines_(Cours().Article(quatre).DomaineCours), QStringLiteral("[4]"));
    EXPECT_FALSE(TOutilSubstitut::ExisteModificationSurDomaine(Semaines(3, 3), true));

    // A bank holiday created over week 7's Tuesday takes the study hall of that day away.
    IResultat r;
    ASSERT_TRUE(CreerJourFerieEtLibererSemaine(*TableJourFerie(Base()), debut + 43, debut + 43, r));
    EXPECT_EQ(r, nullptr);
    EXPECT_FALSE(Cours().CoursExiste(sept));
    EXPECT_TRUE(Cours().CoursExiste(quatre));
}

} // namespace cas_OutilSubstitutTest
