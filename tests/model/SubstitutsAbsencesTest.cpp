// A teacher's absence seen from the day-to-day tools, on a small school whose courses, absences and
// substitutes are made by the program's own orders: the week of an absent teacher has his courses
// cancelled and a colleague placed in his stead by making room; the state of a course seen from an
// absence (the absent resource's, a nested class outing, another absence, other changes); the weeks a
// teacher stands in for others between two dates; the cancellations an absence owes a course placed
// after it; and the engine's evaluation of a substitute's places.
#include "model/cours/OutilSubstitut.h"

#include "model/absences/OrdresZEF_Absence.h"
#include "model/absences/RequetesAbsences.h"
#include "model/absences/WinAbsence.h"
#include "model/absences/WinMotifAbsence.h"
#include "model/absences/WinRelationAbsenceProf.h"
#include "model/cours/AnnulationsCours.h"
#include "model/cours/EmploiDuTempsParSemaine.h"
#include "model/cours/OrdresAnnulationCours.h"
#include "model/cours/OrdresEmploiDuTemps.h"
#include "model/cours/OrdresRelationCoursRessource.h"
#include "model/cours/OrdresCreationCours.h"
#include "model/cours/WinRelationCoursSubstitut.h"
#include "model/ecole/InfosBase.h"
#include "model/semaines/ValeursPlaces.h"

#include "engine/ConstructeurJeuContraintes.h"

#include "EcoleParSemaineTest.h"

#include <QtCore/QDate>
#include <gtest/gtest.h>

namespace cas_SubstitutsAbsencesTest {

using namespace testparsemaine;

class SubstitutsAbsences : public EcoleParSemaine {
protected:
    // A built-in absence reason (1 illness, 11 class outing with accompanying teachers).
    static std::uint32_t Motif(int n) {
        TNetMotifAbsence& motifs = *TableMotifAbsence(Base());
        for (const std::uint32_t m : motifs.Handle()->XiListerNumeros(0))
            if (motifs.Article(m).MotifParDefaut == n) return m;
        return 0;
    }
    // An absence made by the order that cancels the courses it makes miss, over the whole week w.
    static std::uint32_t AbsenceSemaine(TypeGenreRessource genre, std::uint32_t ressource, int w, int motif = 1) {
        TOrdreCreerAbsence o(Absences(), PlaceAn(w, 0), false, ModeFaire, true, ressource, genre, Motif(motif),
                             PlaceAn(w, 4 * P + P - 1));
        EXPECT_EQ(o.Executer(), nullptr);
        return o.GetArticleCree();
    }
    // Days from the first date of the year to the Monday of week w.
    static double LundiSemaine(int w) { return Lundi + 7.0 * (w - 1); }
};

// ---- The week of an absent teacher ----

TEST_F(SubstitutsAbsences, UnProfesseurAbsentEstRemplaceEnFaisantPlace) {
    // MARTIN teaches 6A on Tuesdays at places 2-3; DURAND teaches 6B at place 3, so putting DURAND in
    // MARTIN's stead on week 5 means making room.
    const std::uint32_t k = Cours_(12, 2, Semaines(1, 30), {{Prof, martin}, {Cla, classeA}});
    const std::uint32_t gene = Cours_(13, 1, Semaines(1, 30), {{Prof, durand}, {Cla, classeB}});
    const std::uint32_t absence = AbsenceSemaine(Prof, martin, 5);
    ASSERT_NE(absence, 0u);
    EXPECT_EQ(Annulees(k, std::int32_t(absence)), QStringLiteral("[5]"));
    EXPECT_TRUE(TOutilSubstitut::EstAnnuleParAbsenceSurToutesSemaines(k, Semaine(5)));
    EXPECT_EQ(TOutilSubstitut::EtatAbsence(k, Prof, Semaine(5), martin), EtatAbsenceDeLaRessource);

    // Without making room DURAND's own course is in the way, and nothing is left of the attempt.
    const std::size_t nombre = Cours().Handle()->XiListerNumeros(0).size();
    EXPECT_THROW(Edt().CreerSubstitutAvecRessource(k, Prof, false, 2, 12, Semaine(5), Semaine(5), 0, durand, martin),
                 EErreurPoseSubstitutFairePlace);
    EXPECT_EQ(Cours().Handle()->XiListerNumeros(0).size(), nombre);
    EXPECT_EQ(Annulees(gene, CauseAnnulationFairePlace), QStringLiteral("aucune"));

    // Making room: DURAND's course steps aside on week 5 only, DURAND replaces MARTIN one for one.
    const std::uint32_t s =
        Edt().CreerSubstitutAvecRessource(k, Prof, true, 2, 12, Semaine(5), Semaine(5), 0, durand, martin);
    ASSERT_NE(s, 0u);
    EXPECT_EQ(Annulees(gene, CauseAnnulationFairePlace), QStringLiteral("[5]"));
    EXPECT_EQ(Texte(Edt().SemainesModifiees(gene)), QStringLiteral("[5]"));
    EXPECT_EQ(Annulees(k, std::int32_t(absence)), QStringLiteral("[5]"));
    EXPECT_EQ(CoursNormalDeSubstitut(s), k);
    EXPECT_EQ(TOutilSubstitut::ListerSubstituts(k, Semaine(5), 0), std::vector<std::uint32_t>{s});
    EXPECT_TRUE(TOutilSubstitut::SansSubstitut(k, Semaine(6), 0)) << "only the absent week is changed";
    std::set<std::uint32_t> remplacants;
    EXPECT_TRUE(TOutilSubstitut::ListerRemplacants(remplacants, k, false, Semaine(5)));
    EXPECT_EQ(remplacants, (std::set<std::uint32_t>{durand}));
    EXPECT_TRUE(TOutilSubstitut::RessourceDansCoursSemaine(s, std::uint8_t(Prof), 5, 13, durand));
    // Seen from MARTIN's absence: cancelled by it, and changed otherwise when the replacement is not of
    // code 1.
    const std::uint8_t attendu = EtatAbsenceDeLaRessource |
                                 (TOutilSubstitut::EstSubstitutDeCode1(s, Semaine(5)) ? 0 : EtatAbsenceAutreModification);
    EXPECT_EQ(TOutilSubstitut::EtatAbsence(k, Prof, Semaine(5), martin), attendu);
    EXPECT_EQ(TOutilSubstitut::EtatAbsence(k, Prof, Semaine(6), martin), 0u) << "nothing on another week";

    // Once the absence is gone, MARTIN's course is back, its substitute withdrawn and DURAND's course too.
    ASSERT_TRUE(Absences().Handle()->XiLire(absence));
    ASSERT_TRUE(TraiterSuppressionAbsence(Absences(), true, true, 0));
    EXPECT_EQ(Annulees(k, std::int32_t(absence)), QStringLiteral("aucune"));
    EXPECT_FALSE(Cours().CoursExiste(s));
    EXPECT_EQ(Annulees(gene, CauseAnnulationFairePlace), QStringLiteral("aucune"));
}

// ---- The state of a course seen from an absence ----

TEST_F(SubstitutsAbsences, EtatDUnCoursVuDUneAbsence) {
    // MARTIN and DURAND teach 6A together; the course is also cancelled by hand on week 9.
    const std::uint32_t k = Cours_(12, 2, Semaines(1, 30), {{Prof, martin}, {Prof, durand}, {Cla, classeA}});
    const std::uint32_t parMartin = AbsenceSemaine(Prof, martin, 5);
    const std::uint32_t parDurand = AbsenceSemaine(Prof, durand, 5);
    // 6A goes out on week 7 with MARTIN accompanying it; on week 8 6A goes out and MARTIN is ill.
    const std::uint32_t sortie = AbsenceSemaine(Cla, classeA, 7, 11);
    const std::uint32_t accompagnement = AbsenceSemaine(Prof, martin, 7, 11);
    AbsenceSemaine(Cla, classeA, 8, 11);
    AbsenceSemaine(Prof, martin, 8, 1);
    TOrdreCreerAnnulationCours manuelle(0, Semaine(9), CauseAnnulationManuelle, k);
    ASSERT_EQ(manuelle.Executer(), nullptr);
    ASSERT_NE(parMartin * parDurand * sortie * accompagnement, 0u);
    ASSERT_TRUE(AccompagneAbsence(Absences(), accompagnement, sortie, false));

    struct Cas {
        const char* nom;
        TypeGenreRessource genre;
        std::uint32_t ressource;
        int semaine;
        std::uint8_t attendu;
    };
    const Cas cas[] = {
        {"MARTIN absent with DURAND", Prof, martin, 5, EtatAbsenceDeLaRessource | EtatAbsenceAutre},
        {"DURAND absent with MARTIN", Prof, durand, 5, EtatAbsenceDeLaRessource | EtatAbsenceAutre},
        {"an absence of someone else only", Cla, classeA, 5, EtatAbsenceAutre},
        {"the outing MARTIN accompanies", Prof, martin, 7, EtatAbsenceDeLaRessource | EtatAbsenceImbriquee},
        {"6A's outing in MARTIN's absence", Cla, classeA, 7, EtatAbsenceDeLaRessource | EtatAbsenceImbriquee},
        {"an outing while MARTIN is ill", Prof, martin, 8, EtatAbsenceDeLaRessource | EtatAbsenceAutre},
        {"6A's outing, MARTIN ill", Cla, classeA, 8, EtatAbsenceDeLaRessource | EtatAbsenceAutre},
        {"a manual cancellation", Prof, martin, 9, EtatAbsenceAutreModification},
        {"an ordinary week", Prof, martin, 10, 0},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(TOutilSubstitut::EtatAbsence(k, c.genre, Semaine(c.semaine), c.ressource), c.attendu) << c.nom;
}

// ---- The weeks a teacher stands in for others ----

TEST_F(SubstitutsAbsences, SemainesRemplaceesParUnProfesseurEntreDeuxDates) {
    const std::uint32_t k = Cours_(12, 2, Semaines(1, 30), {{Prof, martin}, {Cla, classeA}});
    AbsenceSemaine(Prof, martin, 5);
    const std::uint32_t pourAbsence =
        Edt().CreerSubstitutAvecRessource(k, Prof, false, 2, 12, Semaine(5), Semaine(5), 0, durand, martin);
    // On week 7 the course was cancelled by hand and DURAND took it all the same.
    TOrdreCreerAnnulationCours manuelle(0, Semaine(7), CauseAnnulationManuelle, k);
    ASSERT_EQ(manuelle.Executer(), nullptr);
    // (One place long, so that it does not join the first as the same substitute.)
    const std::uint32_t sansAbsence =
        Edt().CreerSubstitutAvecRessource(k, Prof, false, 1, 12, Semaine(7), Semaine(7), 0, durand, martin);
    ASSERT_NE(pourAbsence * sansAbsence, 0u);

    struct Cas {
        const char* nom;
        bool avecAnnulations;
        double debut, fin;
        QString attendu; // "course:weeks" entries in key order
    };
    const auto entrees = [](TAssociationCardinalDomaine& t) {
        QStringList l;
        quint32 cle = 0;
        TDomaine d{};
        for (bool encore = t.Premier(cle, d); encore; encore = t.Suivant(cle, d))
            l << QStringLiteral("%1:%2").arg(cle).arg(Texte(d));
        return l.join(QLatin1Char(' '));
    };
    const QString cinq = QStringLiteral("%1:[5]").arg(pourAbsence);
    const QString sept = QStringLiteral("%1:[7]").arg(sansAbsence);
    const Cas cas[] = {
        {"the whole year", false, Lundi, Lundi + 300, cinq + QLatin1Char(' ') + sept},
        {"only where the course was cancelled by an absence", true, Lundi, Lundi + 300, cinq},
        // Week 5's Tuesday is day 29; the Monday alone leaves it out.
        {"dates around the Tuesday", false, LundiSemaine(5) + 1, LundiSemaine(5) + 1, cinq},
        {"the Monday only", false, LundiSemaine(5), LundiSemaine(5), QString()},
        {"before the year's weeks in question", false, Lundi, LundiSemaine(4) + 4, QString()},
    };
    for (const Cas& c : cas) {
        TAssociationCardinalDomaine table;
        TOutilSubstitut::SemainesRemplaceesParProfesseur(durand, 1, table, c.avecAnnulations, c.debut, c.fin);
        EXPECT_EQ(entrees(table), c.attendu) << c.nom;
    }
    TAssociationCardinalDomaine table;
    TOutilSubstitut::SemainesRemplaceesParProfesseur(martin, 1, table, false, Lundi, Lundi + 300);
    EXPECT_EQ(table.Nombre(), 0) << "MARTIN replaces nobody";
}

// ---- Cancellations owed to a course placed after an absence ----

TEST_F(SubstitutsAbsences, UnCoursPlaceApresLAbsenceEnRecoitLesAnnulations) {
    const std::uint32_t absence = AbsenceSemaine(Prof, martin, 5);
    ASSERT_NE(absence, 0u);
    // Courses written after the absence: neither is cancelled yet.
    const std::uint32_t place = Cours_(12, 2, Semaines(1, 30), {{Prof, martin}, {Cla, classeA}});
    const std::uint32_t nonPlace = Cours_(0, 2, Semaines(1, 30), {{Prof, martin}}, TypeEtatCours::APoser);
    const std::uint32_t autre = Cours_(22, 1, Semaines(1, 30), {{Prof, durand}});
    if (const std::uint32_t n = Annulations().NumeroAnnulation(place, std::int32_t(absence)); n != 0) {
        TOrdreModifierDomainesAnnulationCours retrait(0, {n}, TDomaine{}, MasqueDomaine);
        ASSERT_EQ(retrait.Executer(), nullptr);
    }
    const QString cinq = QStringLiteral("[5]");
    ASSERT_NE(Annulees(place, std::int32_t(absence)), cinq);

    EXPECT_EQ(TOutilSubstitut::ActualiserAbsencesProfesseurs(nonPlace), nullptr);
    EXPECT_NE(Annulees(place, std::int32_t(absence)), cinq) << "an unplaced course asks nothing";
    EXPECT_EQ(TOutilSubstitut::ActualiserAbsencesProfesseurs(autre), nullptr);
    EXPECT_NE(Annulees(place, std::int32_t(absence)), cinq) << "DURAND is not absent";
    EXPECT_EQ(TOutilSubstitut::ActualiserAbsencesProfesseurs(place), nullptr);
    EXPECT_EQ(Annulees(place, std::int32_t(absence)), cinq);
    EXPECT_EQ(Annulees(nonPlace, std::int32_t(absence)), QStringLiteral("aucune"));
}

// ---- The engine's evaluation of a substitute ----

TEST_F(SubstitutsAbsences, LesPlacesDUnSubstitutSontEvalueesParLeMoteur) {
    InitialiserMoteurPlacement(0); // on the grid set above
    const std::uint32_t k = Cours_(12, 2, Semaines(1, 30), {{Prof, martin}, {Cla, classeA}});
    Cours_(30, 2, Semaines(1, 30), {{Prof, martin}, {Cla, classeB}});
    TValeursPlaces valeurs(GrilleDeBase(0));
    ASSERT_TRUE(Cours().Handle()->XiLire(k));
    const std::uint32_t avant = Cours().Handle()->XiNumeroCourant();
    const std::size_t nombre = Cours().Handle()->XiListerNumeros(0).size();

    // A copy of one place on week 5: MARTIN's other course holds places 30 and 31; the course itself is
    // left out, so its own places are free.
    ASSERT_EQ(Edt().EvaluerPlacesSubstitut(0, 0, Semaine(5), Semaines(1, 30), 1, 0, valeurs), nullptr);
    EXPECT_FALSE(valeurs.EstLibreSurDomaine(Semaine(5), 30));
    EXPECT_FALSE(valeurs.EstLibreSurDomaine(Semaine(5), 31));
    EXPECT_TRUE(valeurs.EstLibreSurDomaine(Semaine(5), 12));
    EXPECT_TRUE(valeurs.EstLibreSurDomaine(Semaine(5), 20));
    EXPECT_EQ(Cours().Handle()->XiListerNumeros(0).size(), nombre) << "the copy never stays";
    EXPECT_EQ(Cours().Handle()->XiNumeroCourant(), avant);

    // No week given: the potential weeks are evaluated; a copy of two places never starts on a day's
    // last place.
    ASSERT_EQ(Edt().EvaluerPlacesSubstitut(0, 0, Semaine(3), 2, 0, valeurs), nullptr);
    EXPECT_EQ(Texte(valeurs.DomaineCalcul), QStringLiteral("[3]"));
    EXPECT_FALSE(valeurs.EstLibreSurDomaine(Semaine(3), 29));
    EXPECT_FALSE(valeurs.EstLibreSurDomaine(Semaine(3), 30)) << "MARTIN's other course";
    EXPECT_TRUE(valeurs.EstLibreSurDomaine(Semaine(3), 12)) << valeurs.RaisonsSurDomaine(12, Semaine(3));

    // Without an engine there is nothing to evaluate with: said, not answered as empty values.
    auto evaluer = ServicesEmploiDuTempsParSemaine().EvaluerPlaces;
    ServicesEmploiDuTempsParSemaine().EvaluerPlaces = nullptr;
    const IResultat r = Edt().EvaluerPlacesSubstitut(0, 0, Semaine(5), Semaines(1, 30), 1, 0, valeurs);
    ServicesEmploiDuTempsParSemaine().EvaluerPlaces = evaluer;
    EXPECT_TRUE(EstEchec(r));
    EXPECT_EQ(Cours().Handle()->XiListerNumeros(0).size(), nombre);
}

} // namespace cas_SubstitutsAbsencesTest
