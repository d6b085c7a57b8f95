// Absence places and dates on a known calendar (a Monday start, ten places a day, weekends closed),
// the shared week set of the absence displays, the continuity and occurrence queries, and the absence
// orders: their refusals, the grouping of absences that touch, the deletion of a class outing with its
// accompanying teachers, and a failure half way that leaves the absences as they were.
#include "model/absences/OrdresZEF_Absence.h"
#include "model/absences/PlacesAbsences.h"
#include "model/absences/RequetesAbsences.h"
#include "model/absences/WinAbsence.h"
#include "model/absences/WinMotifAbsence.h"
#include "model/absences/WinRelationAbsenceProf.h"

#include "BaseCoursRessourcesTest.h"
#include "BaseReferentielsTest.h"
#include "engine/InfosAbsences.h"
#include "model/ecole/InfosBase.h"
#include "model/semaines/SemainesPlaces.h"

#include <QtCore/QDate>
#include <gtest/gtest.h>

namespace cas_OrdresAbsencesTest {

using namespace testcoursressources;

// 2 September 2024, a Monday, as a day number.
const double Lundi = double(QDate(1899, 12, 30).daysTo(QDate(2024, 9, 2)));
constexpr std::uint32_t P = 10;    // places a day
constexpr std::uint32_t N = 7 * P; // places a week
// The first and last place of day j (0 = the first Monday).
constexpr std::uint32_t Debut(std::uint32_t j) {
    return j * P;
}
constexpr std::uint32_t Fin(std::uint32_t j) {
    return j * P + P - 1;
}

class OrdresAbsences : public EcoleCoursRessources {
protected:
    void SetUp() override {
        EcoleCoursRessources::SetUp();
        TypeInfosBase& I = InfosBaseDeSlot(0);
        I.PremiereDate = Lundi;
        I.DerniereDate = Lundi + 7 * 40;
        I.PlacesParSequence = 1;
        I.SequencesParJour = P;
        I.JoursParSemaine = 5;
        CalculerDimensions(I);
        I.JoursOuvres = {1, 1, 1, 1, 1, 0, 0};
        TDomaine a{}, b{};
        for (int w = 1; w <= 52; ++w)
            TDomaine::Inclure(w % 2 ? a : b, w);
        I.DomainesFrequences[1] = a;
        I.DomainesFrequences[2] = b;
    }
    void TearDown() override {
        ServiceJourFerie() = {};
        ServicesCoursAbsences() = {};
        GestionAbsences() = true;
        EcoleCoursRessources::TearDown();
    }

    static TNetAbsence& Table() { return *TableAbsence(Base()); }
    static TNetMotifAbsence& Motifs() { return *TableMotifAbsence(Base()); }
    static std::uint32_t Motif(int n) {
        for (const std::uint32_t m : Motifs().Handle()->XiListerNumeros(0))
            if (Motifs().Article(m).MotifParDefaut == n) return m;
        return 0;
    }
    static std::uint32_t Absence(TypeGenreRessource genre, std::uint32_t ressource, std::uint32_t motif,
                                 std::uint32_t debut, std::uint32_t fin) {
        TOrdreCreerAbsence o(Table(), debut, false, ModeFaire, false, ressource, genre, motif, fin);
        EXPECT_EQ(o.Executer(), nullptr);
        return o.GetArticleCree();
    }
    static std::vector<std::pair<std::uint32_t, std::uint32_t>> Places(TypeGenreRessource genre,
                                                                       std::uint32_t ressource) {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> v;
        for (const std::uint32_t n : Table().ListerAbsencesDeRessource(genre, ressource))
            v.emplace_back(Table().Article(n).PlaceDebut, Table().Article(n).PlaceFin);
        return v;
    }
    template <class O> static IResultat SurAbsence(O&& ordre, std::uint32_t absence) {
        ordre.SetArticle(absence);
        return ordre.Executer();
    }
    // Public holidays on these days (0 = the first Monday).
    static void Feries(std::vector<int> jours) {
        ServiceJourFerie() = [jours](int, double date) {
            return std::find(jours.begin(), jours.end(), int(date - Lundi)) != jours.end();
        };
    }
};

TEST_F(OrdresAbsences, PlacesEtDatesSurUnCalendrierConnu) {
    // Place 73: the fourth place of the Monday of week 2.
    EXPECT_EQ(DateDePlace(73), Lundi + 7);
    EXPECT_EQ(JourSemaineDePlace(73), 0);
    EXPECT_EQ(PlaceDeDate(Lundi + 7), 70u);
    EXPECT_EQ(JourSemaineDeDate(Lundi + 12), 5);
    std::int32_t semaine = 0;
    bool ouvert = false;
    EXPECT_EQ(PlaceSemaineDePlaceAbsolue(73, semaine, ouvert), 3u);
    EXPECT_EQ(semaine, 2);
    EXPECT_TRUE(ouvert);
    PlaceSemaineDePlaceAbsolue(Debut(5) + 2, semaine, ouvert); // a Saturday
    EXPECT_FALSE(ouvert);
    // The grid place of Tuesday's fourth place in week 2 is on 10 September.
    EXPECT_EQ(DatePlaceSemaine(P + 3, 2), Lundi + 8);
    EXPECT_EQ(PlaceAbsolueSemaine(P + 3, 2), std::int32_t(N + P + 3));
    EXPECT_EQ(PlaceAbsolueCoursSemaine(2, P + 3), std::int64_t(N + P + 3));
    int a = 0, m = 0, j = 0;
    DecoderDatePlaceSemaine(4 * P, 1, a, m, j);
    EXPECT_EQ(std::tuple(a, m, j), std::tuple(2024, 9, 6));
    const QString libelle = LibelleDatePlaceSemaine(0, 1, 0);
    EXPECT_EQ(libelle.size(), 5);
    EXPECT_TRUE(libelle.startsWith(QStringLiteral("02")) && libelle.endsWith(QStringLiteral("09")))
        << libelle.toStdString();

    // Usable places: weekends closed, then a holiday on the second Monday.
    struct Cas {
        std::vector<int> feries;
        std::uint32_t place;
        std::int64_t suivante, precedente;
    };
    for (const Cas& c : {Cas{{}, Debut(5) + 2, Debut(7), Fin(4)}, Cas{{7}, Debut(5) + 2, Debut(8), Fin(4)},
                         Cas{{4}, Debut(6), Debut(7), Fin(3)}, Cas{{}, 73, 73, 73}}) {
        Feries(c.feries);
        EXPECT_EQ(PlaceUtilisableOuSuivante(c.place), c.suivante) << c.place;
        EXPECT_EQ(PlaceUtilisableOuPrecedente(c.place), c.precedente) << c.place;
    }
    Feries({3});
    EXPECT_TRUE(EstPlaceFerieeSemaine(3 * P, 1));
    EXPECT_FALSE(PlaceNonFeriee(Debut(3) + 4));
    EXPECT_FALSE(EstPlaceUtilisable(Debut(3) + 4));
    Feries({});
    EXPECT_FALSE(EstPlaceFerieeSemaine(3 * P, 1));
    EXPECT_TRUE(EstPlaceUtilisable(Debut(3) + 4));

    // Grid ranges: a weekend alone has none; otherwise the first and last open places.
    std::uint32_t p1 = 0, p2 = 0;
    std::int32_t s1 = 0, s2 = 0;
    EXPECT_FALSE(PlagesSemaineDePlacesAbsolues(Debut(5), Fin(6), p1, p2, s1, s2));
    ASSERT_TRUE(PlagesSemaineDePlacesAbsolues(Debut(5) + 3, Debut(8) + 4, p1, p2, s1, s2));
    EXPECT_EQ(std::tuple(p1, s1, p2, s2), std::tuple(0u, 2, P + 4, 2));

    TArticleAbsence x;
    ViderAbsence(x);
    x.PlaceDebut = 60;
    x.PlaceFin = 2 * N + 5;
    TDomaine semaines{};
    SemainesDeAbsence(x, semaines);
    EXPECT_EQ(TDomaine::EnTexte(semaines), QStringLiteral("[1..3]"));
    SemaineDePlaceAbsolue(Debut(6), semaines);
    EXPECT_EQ(TDomaine::EnTexte(semaines), QStringLiteral("[]"));
    SemaineDePlaceAbsolue(Debut(8), semaines);
    EXPECT_EQ(TDomaine::EnTexte(semaines), QStringLiteral("[2]"));
    // Without any open day the forward search ends at the year's last date.
    InfosBaseDeSlot(0).JoursOuvres = {};
    EXPECT_EQ(PremierePlaceUtilisableDesLe(0), -1);
    EXPECT_EQ(DernierePlaceUtilisableJusqua(Debut(9)), -1);
}

TEST_F(OrdresAbsences, LesSemainesPartageesDesAffichages) {
    struct Cas {
        int courant1, courant2; // the shared set before
        int s1, s2;             // the set given, with Conserver
        QString attendu;
    };
    for (const Cas& c : {Cas{3, 4, 4, 6, QStringLiteral("[3..4]")},  // they share a week
                         Cas{3, 4, 0, -1, QStringLiteral("[3..4]")}, // empty
                         Cas{3, 3, 6, 8, QStringLiteral("[6]")},     // several for one: the first
                         Cas{3, 4, 6, 8, QStringLiteral("[6..8]")}, Cas{3, 4, 9, 9, QStringLiteral("[9]")}}) {
        AffecterSemainesAbsences(Semaines(c.courant1, c.courant2), false);
        AffecterSemainesAbsences(Semaines(c.s1, c.s2), true);
        TDomaine d{};
        SemainesAbsencesCourantes(d);
        EXPECT_EQ(TDomaine::EnTexte(d), c.attendu) << c.s1;
    }
    AffecterSemainesAbsences(Semaines(5, 7), false);
    TDomaine lu = Semaines(6, 6);
    LireSemainesAbsences(lu, true);
    EXPECT_EQ(TDomaine::EnTexte(lu), QStringLiteral("[6]"));
    lu = Semaines(1, 2);
    LireSemainesAbsences(lu, true);
    EXPECT_EQ(TDomaine::EnTexte(lu), QStringLiteral("[5]"));

    // Dates placed in the shared weeks (5 to 7): a date outside goes to the first day.
    double d = Lundi;
    PlacerDateDansSemainesAbsences(d, false);
    EXPECT_EQ(d, Lundi + 28);
    PlacerDateDansSemainesAbsences(d, true); // several weeks: unchanged
    double debut = Lundi + 30, fin = Lundi + 100;
    PlacerDatesDansSemainesAbsences(debut, fin, false);
    EXPECT_EQ(std::pair(debut, fin), std::pair(Lundi + 30, Lundi + 48));
    AffecterDatesAbsences(true, Lundi + 14, Lundi + 18);
    SemainesAbsencesCourantes(lu);
    EXPECT_EQ(TDomaine::EnTexte(lu), QStringLiteral("[3]"));
    InitialiserSemainesAbsences();
    DatesAbsences(debut, fin);
    EXPECT_EQ(std::pair(debut, fin), std::pair(0.0, 0.0));
    EXPECT_EQ(TDomaine::NombreSemaines(SemainesSaisieAbsences()), 1);
}

TEST_F(OrdresAbsences, ContinuiteDeDeuxAbsences) {
    const std::uint32_t maladie = Motif(1), stage = Motif(2);
    auto absence = [](std::uint32_t motif, std::uint32_t debut, std::uint32_t fin, std::uint32_t ressource) {
        TArticleAbsence a;
        ViderAbsence(a);
        a.Genre = Prof;
        a.Ressource = ressource;
        a.Motif = motif;
        a.PlaceDebut = debut;
        a.PlaceFin = fin;
        return a;
    };
    struct Cas {
        TArticleAbsence r, q;
        bool attendu;
    };
    for (const Cas& c : {
             Cas{absence(maladie, Debut(0), 14, martin), absence(maladie, 15, Fin(1), martin), true},
             Cas{absence(maladie, Debut(4), Fin(4), martin), absence(maladie, Debut(7), Fin(7), martin),
                 true},
             Cas{absence(maladie, Debut(4), Fin(4), martin), absence(maladie, Debut(8), Fin(8), martin),
                 false},
             Cas{absence(maladie, Debut(4), Fin(4) - 1, martin), absence(maladie, Debut(7), Fin(7), martin),
                 false},
             Cas{absence(maladie, Debut(4), Fin(4), martin), absence(maladie, Debut(7) + 1, Fin(7), martin),
                 false},
             Cas{absence(maladie, Debut(4), Fin(4), martin), absence(stage, Debut(7), Fin(7), martin), false},
             Cas{absence(maladie, Debut(4), Fin(4), martin), absence(maladie, Debut(7), Fin(7), durand),
                 false},
         })
        EXPECT_EQ(SontAbsencesContinues(c.r, c.q), c.attendu) << c.r.PlaceDebut << "-" << c.q.PlaceDebut;
    // An open Saturday lies between them.
    InfosBaseDeSlot(0).JoursOuvres[5] = 1;
    EXPECT_FALSE(SontAbsencesContinues(absence(maladie, Debut(4), Fin(4), martin),
                                       absence(maladie, Debut(7), Fin(7), martin)));
}

TEST_F(OrdresAbsences, LeRegroupementJointLesAbsencesQuiSeTouchent) {
    const std::uint32_t maladie = Motif(1), stage = Motif(2);
    // Friday, then Monday and Tuesday of the next week; another reason on Wednesday; Thursday after a gap.
    Absence(Prof, martin, maladie, Debut(4), Fin(4));
    Absence(Prof, martin, maladie, Debut(7), Fin(7));
    Absence(Prof, martin, maladie, Debut(8), Fin(8) - 3);
    Absence(Prof, martin, maladie, Fin(8) - 2, Fin(8));
    Absence(Prof, martin, stage, Debut(9), Fin(9));
    Absence(Prof, martin, maladie, Debut(10) + 1, Fin(10));
    // Durand: a holiday on Monday, the second absence starts on Tuesday: holidays are not bridged.
    Feries({7});
    Absence(Prof, durand, maladie, Debut(4), Fin(4));
    Absence(Prof, durand, maladie, Debut(8), Fin(8));
    int appels = 0;
    ServicesCoursAbsences().CreerAnnulationsCours = [&](TNetAbsence&, std::uint32_t, bool exceptionnels) {
        EXPECT_FALSE(exceptionnels);
        ++appels;
    };

    EXPECT_EQ(TOrdreRegrouperLesAbsencesDeTouslesProfesseurs(Table(), ModeFaire).Executer(), nullptr);
    using V = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
    EXPECT_EQ(Places(Prof, martin), (V{{Debut(4), Fin(8)}, {Debut(9), Fin(9)}, {Debut(10) + 1, Fin(10)}}));
    EXPECT_EQ(Places(Prof, durand), (V{{Debut(4), Fin(4)}, {Debut(8), Fin(8)}}));
    EXPECT_EQ(appels, 3); // each merged absence cancels its courses
    IResultatParCode erreur;
    EXPECT_TRUE(RegrouperAbsencesContinues(Table(), Prof, martin, &erreur));
    EXPECT_EQ(Table().Nombre(), 5u);
    EXPECT_FALSE(RegrouperAbsencesContinues(Table(), Prof, 999, &erreur));
    EXPECT_EQ(ModuleEtCode(erreur), std::pair(ModuleAbsence, CodeRessourceInexistanteAbsence));
    EXPECT_EQ(TOrdreRegrouperLesAbsencesContinues(Table(), Sal, ModeFaire, salle).Executer(), nullptr);
}

TEST_F(OrdresAbsences, UnEchecEnCoursDeRegroupementLaisseLesAbsencesCommeAvant) {
    const std::uint32_t maladie = Motif(1);
    const std::uint32_t vendredi = Absence(Prof, martin, maladie, Debut(4), Fin(4));
    const std::uint32_t lundi = Absence(Prof, martin, maladie, Debut(7), Fin(7));
    // Monday's absence goes first; Friday's refuses to give its courses back.
    ServicesCoursAbsences().RetirerAnnulations = [vendredi](TNetAbsence&, std::uint32_t a,
                                                            bool) -> IResultat {
        return a == vendredi ? std::make_shared<TResultatParCode>(99, 1, 1) : IResultat{};
    };
    const IResultat r = TOrdreRegrouperLesAbsencesContinues(Table(), Prof, ModeFaire, martin).Executer();
    EXPECT_EQ(ModuleEtCode(r), std::pair(ModuleAbsence, CodeModificationImpossible));
    EXPECT_EQ(Table().ListerAbsencesDeRessource(Prof, martin), (std::vector<std::uint32_t>{vendredi, lundi}));
    EXPECT_EQ(Table().Article(lundi).PlaceFin, Fin(7));

    // A deletion whose cancellations cannot be emptied deletes nothing.
    ServicesCoursAbsences().SupprimerAnnulationsCours = [](TNetAbsence&, std::uint32_t,
                                                           std::uint8_t) -> IResultat {
        return std::make_shared<TResultatParCode>(99, 2, 2);
    };
    EXPECT_EQ(ModuleEtCode(SurAbsence(TOrdreSupprimerAbsence(Table(), false, ModeFaire), lundi)),
              std::pair(99, 2));
    EXPECT_TRUE(Table().Existe(lundi));
}

TEST_F(OrdresAbsences, RefusDesOrdres) {
    const std::uint32_t maladie = Motif(1);
    const std::uint32_t a = Absence(Prof, martin, maladie, 10, 19);
    const std::uint32_t b = Absence(Prof, martin, maladie, 30, 39);
    struct Cas {
        const char* nom;
        IResultat resultat;
        std::pair<std::int32_t, std::int32_t> attendu;
    };
    TOrdreCreerAbsence echec(Table(), 0, false, ModeFaire, false, martin, Prof, maladie, 5);
    echec.Echec = true;
    for (const Cas& c : {
             Cas{"motif",
                 TOrdreCreerAbsence(Table(), 0, false, ModeFaire, false, martin, Prof, 999, 5).Executer(),
                 {ModuleAbsence, CodeMotifAbsenceInexistant}},
             Cas{"ressource",
                 TOrdreCreerAbsence(Table(), 0, false, ModeFaire, false, 999, Prof, maladie, 5).Executer(),
                 {ModuleAbsence, CodeRessourceInexistanteAbsence}},
             Cas{"echec", echec.Executer(), {ModuleAbsence, CodeEntiteReferenceeInexistante}},
             Cas{"inversee",
                 TOrdreCreerAbsence(Table(), 9, false, ModeFaire, false, martin, Prof, maladie, 5).Executer(),
                 {ModuleAbsence, CodeCreationImpossible}},
             Cas{"places absente",
                 SurAbsence(TOrdreModifierLesPlacesAbsence(Table(), 0, ModeFaire, 5), 999),
                 {ModuleAbsence, CodeElementInexistant}},
             Cas{"places inversees",
                 SurAbsence(TOrdreModifierLesPlacesAbsence(Table(), 9, ModeFaire, 5), a),
                 {ModuleAbsence, CodeModificationImpossible}},
             Cas{"places prises",
                 SurAbsence(TOrdreModifierLesPlacesAbsence(Table(), 30, ModeFaire, 35), a),
                 {ModuleAbsence, CodeModificationImpossible}},
             Cas{"suppression absente",
                 SurAbsence(TOrdreSupprimerAbsence(Table(), false, ModeFaire), 999),
                 {ModuleAbsence, CodeElementInexistant}},
             Cas{"traitement absente",
                 SurAbsence(TOrdreTraiterSuppressionAbsence(Table(), false, ModeFaire, 0, 0, false), 999),
                 {ModuleAbsence, CodeElementInexistant}},
         })
        EXPECT_EQ(ModuleEtCode(c.resultat), c.attendu) << c.nom;
    EXPECT_EQ(Table().Nombre(), 2u);
    EXPECT_EQ(Table().Article(a).PlaceDebut, 10u);

    // Check only: nothing is written.
    EXPECT_EQ(SurAbsence(TOrdreModifierLesPlacesAbsence(Table(), 0, ModeVerifier, 5), a), nullptr);
    EXPECT_EQ(SurAbsence(TOrdreSupprimerAbsence(Table(), false, ModeVerifier), a), nullptr);
    EXPECT_EQ(
        TOrdreCreerAbsence(Table(), 50, false, ModeVerifier, false, martin, Prof, maladie, 55).Executer(),
        nullptr);
    EXPECT_EQ(Table().Nombre(), 2u);
    EXPECT_EQ(Table().Article(a).PlaceDebut, 10u);
    // Annuler without TraiterCours does not cancel the exceptional courses.
    EXPECT_FALSE(TOrdreCreerAbsence(Table(), 50, true, ModeFaire, false, martin, Prof, maladie, 55)
                     .AnnulerCoursExceptionnels());
    EXPECT_TRUE(TOrdreCreerAbsence(Table(), 50, true, ModeFaire, true, martin, Prof, maladie, 55)
                    .AnnulerCoursExceptionnels());

    // Done: the places, then the deletions.
    Table().Handle()->XiLire(a);
    EXPECT_TRUE(ModifierPlacesAbsence(Table(), 0, 5));
    EXPECT_EQ(std::pair(Table().Article(a).PlaceDebut, Table().Article(a).PlaceFin), std::pair(0u, 5u));
    Table().Handle()->XiLire(b);
    EXPECT_TRUE(TraiterSuppressionAbsence(Table(), false, false, 0));
    EXPECT_FALSE(Table().Existe(b));
    EXPECT_TRUE(SupprimerToutesLesAbsences(Table()));
    EXPECT_EQ(Table().Nombre(), 0u);
    EXPECT_TRUE(SupprimerToutesLesAbsences(Table())); // empty: success
    EXPECT_EQ(TOrdreCreerAbsencesParDefaut(Table(), ModeFaire).Executer(), nullptr);
}

TEST_F(OrdresAbsences, UnTrouParSemaine) {
    const std::uint32_t maladie = Motif(1);
    using V = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
    int levees = 0;
    V annulees;
    ServicesCoursAbsences().RetirerAnnulations = [&](TNetAbsence&, std::uint32_t, bool) -> IResultat {
        ++levees;
        return {};
    };
    ServicesCoursAbsences().CreerAnnulationsCours = [&](TNetAbsence& t, std::uint32_t a, bool) {
        annulees.emplace_back(t.Article(a).PlaceDebut, t.Article(a).PlaceFin);
    };
    struct Cas {
        const char* nom;
        std::uint32_t debut, fin;   // the absence
        std::uint32_t trou1, trou2; // open-days grid places
        TDomaine semaines;
        std::vector<int> feries;
        V attendu;
    };
    for (const Cas& c : {
             // The hole starts with the absence: only the piece after it is left.
             Cas{"debut", Debut(0), Fin(4), 0, P + 4, Semaines(1, 1), {}, V{{P + 5, Fin(4)}}},
             // No week of the absence in the hole: one absence per week, ending on the week's last open
             // place.
             Cas{"ailleurs",
                 Debut(2),
                 Fin(8),
                 0,
                 5,
                 Semaines(5, 5),
                 {},
                 V{{Debut(2), Fin(4)}, {Debut(7), Fin(8)}}},
             // The day before the hole is a holiday: the first piece ends on the worked day before it.
             Cas{"ferie",
                 Debut(0),
                 Fin(4),
                 2 * P,
                 2 * P + 9,
                 Semaines(1, 1),
                 {1},
                 V{{Debut(0), Fin(0)}, {Debut(3), Fin(4)}}},
             // A hole in every week of a two-week absence.
             Cas{"deux",
                 Debut(0),
                 Fin(11),
                 4 * P,
                 4 * P + 9,
                 Semaines(1, 2),
                 {},
                 V{{Debut(0), Fin(3)}, {Debut(7), Fin(10)}}},
         }) {
        Feries(c.feries);
        levees = 0;
        annulees.clear();
        const std::uint32_t a = Absence(Prof, martin, maladie, c.debut, c.fin);
        TArrayOfNumero numeros(false, false);
        numeros.AjouterTableau(std::vector<std::uint32_t>{a});
        IResultatParCode erreur;
        EXPECT_TRUE(TrouerAbsences(Table(), numeros, c.trou1, c.trou2, &erreur, false, false, c.semaines))
            << c.nom;
        EXPECT_EQ(Places(Prof, martin), c.attendu) << c.nom;
        EXPECT_EQ(annulees, c.attendu) << c.nom;
        EXPECT_EQ(levees, 1) << c.nom;
        EXPECT_TRUE(SupprimerToutesLesAbsences(Table()));
    }
    Feries({});

    // The second piece cannot cancel its courses: the absence is left whole.
    const std::uint32_t a = Absence(Prof, martin, maladie, Debut(0), Fin(4));
    int pieces = 0;
    ServicesCoursAbsences().CreerAnnulationsCours = [&](TNetAbsence&, std::uint32_t, bool) {
        if (++pieces == 2) throw TExceptionResultatParCode(99, 3, 3);
    };
    const IResultat r = SurAbsence(
        TOrdreTrouerAbsence(Table(), 2 * P, ModeFaire, false, false, Semaines(1, 1), 2 * P + 9), a);
    EXPECT_EQ(ModuleEtCode(r), std::pair(ModuleAbsence, CodeModificationImpossible));
    EXPECT_EQ(Places(Prof, martin), (V{{Debut(0), Fin(4)}}));
    EXPECT_TRUE(Table().Existe(a));
    EXPECT_EQ(ModuleEtCode(SurAbsence(
                  TOrdreTrouerAbsence(Table(), 0, ModeFaire, false, false, Semaines(1, 1), 3), 999)),
              std::pair(ModuleAbsence, CodeElementInexistant));

    // The cancellations of every absence, then of one resource's.
    std::vector<std::uint32_t> vues;
    ServicesCoursAbsences().CreerAnnulationsCours = [&](TNetAbsence& t, std::uint32_t n, bool exceptionnels) {
        EXPECT_FALSE(exceptionnels);
        EXPECT_EQ(t.Handle()->XiNumeroCourant(), n);
        vues.push_back(n);
    };
    const std::uint32_t b = Absence(Prof, durand, maladie, Debut(9), Fin(9));
    EXPECT_TRUE(CreerAnnulationsDuesAuxAbsences(Table()));
    EXPECT_EQ(vues, (std::vector<std::uint32_t>{a, b}));
    vues.clear();
    EXPECT_TRUE(CreerAnnulationsDuesAuxAbsencesDe(Table(), Prof, durand));
    EXPECT_EQ(vues, (std::vector<std::uint32_t>{b}));
    IResultatParCode erreur;
    EXPECT_FALSE(CreerAnnulationsDuesAuxAbsencesDe(Table(), Prof, 999, &erreur));
    EXPECT_EQ(ModuleEtCode(erreur), std::pair(ModuleAbsence, CodeRessourceInexistanteAbsence));
}

TEST_F(OrdresAbsences, UneSortieSupprimeeEmporteSesAccompagnateursSeulementDElle) {
    const std::uint32_t sortie = Motif(11);
    TNetRelationAbsenceProf& relations = *TableRelationAbsenceProf(Base());
    auto lier = [&](std::uint32_t absence, std::uint32_t prof) {
        EXPECT_EQ(relations.Ordres()
                      .CreerSurModele(TArticleRelationAbsenceProf{0, absence, prof}, ModeFaire)
                      ->Executer(),
                  nullptr);
    };
    const std::uint32_t sortieA = Absence(Cla, classeA, sortie, 10, 15);
    const std::uint32_t sortieB = Absence(Cla, classeB, sortie, 11, 14);
    const std::uint32_t deDurand = Absence(Prof, durand, sortie, 10, 15);
    const std::uint32_t deMartin = Absence(Prof, martin, sortie, 10, 15);
    lier(sortieA, durand);
    lier(sortieA, martin);
    lier(sortieB, martin);
    EXPECT_TRUE(AccompagneAbsence(Table(), deMartin, sortieB, true));
    EXPECT_FALSE(AccompagneAbsence(Table(), deDurand, sortieB, true));
    EXPECT_TRUE(AccompagneAbsence(Table(), deDurand, sortieB, false));
    EXPECT_EQ(ListerProfesseursAccompagnateurs(Table(), sortieA, true),
              (std::vector<std::uint32_t>{martin, durand}));
    EXPECT_EQ(ListerAbsencesAccompagnantes(Table(), sortieA), (std::vector<std::uint32_t>{deDurand}));
    const std::vector<std::uint32_t> exclus{durand};
    EXPECT_TRUE(ListerAbsencesAccompagnantes(Table(), sortieA, &exclus).empty());

    EXPECT_EQ(SurAbsence(TOrdreSupprimerAbsence(Table(), false, ModeFaire), sortieA), nullptr);
    EXPECT_FALSE(Table().Existe(sortieA));
    EXPECT_FALSE(Table().Existe(deDurand));
    EXPECT_TRUE(Table().Existe(deMartin));
    EXPECT_TRUE(relations.ListerRelationsAbsenceProfDAbsence(sortieA).empty());
    EXPECT_EQ(relations.ListerProfesseursDAbsence(sortieB), (std::vector<std::uint32_t>{martin}));
}

TEST_F(OrdresAbsences, RessourcesAbsentesEtOccurrences) {
    const std::uint32_t maladie = Motif(1), sortie = Motif(11);
    // Class A out on the Tuesday of week 1; martin ill over the whole of week 2 (a B week).
    const std::uint32_t classe = Absence(Cla, classeA, sortie, Debut(1), Fin(1));
    const std::uint32_t prof = Absence(Prof, martin, maladie, N, 2 * N - 1);
    struct Cas {
        TypeGenreRessource genre;
        std::uint32_t ressource, x, y;
        bool avecClasse, couvre, chevauche;
    };
    for (const Cas& c : {Cas{Par, partieA1, Debut(1) + 2, Debut(1) + 4, true, true, true},
                         Cas{Par, partieA1, Debut(1) + 2, Debut(1) + 4, false, false, false},
                         Cas{Cla, classeA, Debut(1) + 8, Debut(2) + 1, false, false, true},
                         Cas{Cla, classeB, Debut(1), Debut(1), true, false, false}}) {
        EXPECT_EQ(RessourceAbsenteSurPlage(Table(), c.genre, c.ressource, c.x, c.avecClasse, c.y), c.couvre);
        EXPECT_EQ(RessourceAbsenteEnPartieSurPlage(Table(), c.genre, c.ressource, c.x, c.avecClasse, c.y),
                  c.chevauche);
    }
    GestionAbsences() = false;
    EXPECT_FALSE(RessourceAbsenteSurPlage(Table(), Cla, classeA, Debut(1), false, Debut(1)));
    GestionAbsences() = true;

    // An occurrence of weeks A only does not meet the B week; every week does.
    TOccurrenceCoursAbsence o;
    o.Place = P + 2;
    o.Duree = 2;
    o.Domaine = Semaines(1, 4);
    o.Periode = TypePeriodeCours::SemaineA;
    EXPECT_FALSE(AbsencesRessourcePendantOccurrence(Table(), Prof, martin, o, nullptr));
    o.Periode = TypePeriodeCours::SemaineAB;
    TAssociationCardinalDomaine association;
    EXPECT_TRUE(AbsencesRessourcePendantOccurrence(Table(), Prof, martin, o, &association));
    TDomaine d{};
    association.Element(prof, d);
    EXPECT_EQ(TDomaine::EnTexte(d), QStringLiteral("[2]"));
    // Through a course: martin's relation on weeks 1 to 4, the class part's (through its class) in week 1.
    const std::uint32_t cours = CreerCours();
    Lier(cours, Prof, martin);
    Lier(cours, Par, partieA1);
    TAssociationCardinalDomaine parAbsence;
    EXPECT_TRUE(AbsencesPendantOccurrence(Table(), cours, o, &parAbsence));
    parAbsence.Element(classe, d);
    EXPECT_EQ(TDomaine::EnTexte(d), QStringLiteral("[1]"));
    // Each absence cancels the course on its own weeks.
    std::vector<std::tuple<std::uint32_t, QString, std::uint32_t>> annulations;
    ServicesCoursAbsences().AnnulerCoursPourAbsence = [&](TNetAbsence&, std::uint32_t c, const TDomaine& w,
                                                          std::uint32_t absence) {
        annulations.emplace_back(c, TDomaine::EnTexte(w), absence);
    };
    AnnulerOccurrencePourAbsences(Table(), cours, o);
    EXPECT_EQ(annulations,
              (std::vector<std::tuple<std::uint32_t, QString, std::uint32_t>>{
                  {cours, QStringLiteral("[1]"), classe}, {cours, QStringLiteral("[2]"), prof}}));
    EXPECT_TRUE(ClassesDuCoursAbsentes(Table(), cours, P + 2, 1));
    EXPECT_FALSE(ClassesDuCoursAbsentes(Table(), cours, P + 2, 2));
    EXPECT_FALSE(ClassesDuCoursAbsentesSemaines(Table(), cours, P + 2, Semaines(1, 2)));
    const std::uint32_t sansClasse = CreerCours();
    Lier(sansClasse, Prof, martin);
    EXPECT_FALSE(ClassesDuCoursAbsentes(Table(), sansClasse, P + 2, 1));

    // Walks: by reason, by resource with its class, and a teacher's absence one week piece at a time.
    EXPECT_EQ(ListerAbsencesDeMotif(Table(), maladie), (std::vector<std::uint32_t>{prof}));
    std::vector<std::uint32_t> vues;
    ParcourirAbsencesDeRessource(
        Table(), Par, partieA1,
        [&](std::uint32_t n) {
            vues.push_back(n);
            return false;
        },
        1, 1);
    EXPECT_EQ(vues, (std::vector<std::uint32_t>{classe}));
    const std::uint32_t longue = Absence(Prof, durand, maladie, N + 5, 3 * N + 2);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pieces;
    ParcourirAbsencesProfesseurParSemaine(Table(), durand, [&](std::uint32_t) {
        pieces.emplace_back(Table().Courant().PlaceDebut, Table().Courant().PlaceFin);
        return false;
    });
    EXPECT_EQ(pieces, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{
                          {N + 5, 2 * N - 1}, {2 * N, 3 * N - 1}, {3 * N, 3 * N + 2}}));
    EXPECT_EQ(Table().Article(longue).PlaceFin, 3 * N + 2);

    // The engine reads an absence's places from the table.
    std::int32_t premiere = 0, derniere = 0;
    ASSERT_TRUE(BornesAbsence());
    ASSERT_TRUE(BornesAbsence()(longue, premiere, derniere));
    EXPECT_EQ(std::pair(premiere, derniere), std::pair(std::int32_t(N + 5), std::int32_t(3 * N + 2)));
    EXPECT_FALSE(BornesAbsence()(999, premiere, derniere));
}

} // namespace cas_OrdresAbsencesTest
