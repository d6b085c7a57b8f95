// The bank-holiday table and its orders on a whole school base: the public holidays of three school
// years stored as merged spans, the merging and regrouping of spans, the following of a new school
// year, the holiday weeks, the count of holidays per weekday, the checkers at load, check-only runs
// that write nothing, an interrupted creation of a year undone whole, and a save and reopen.
#include "model/calendrier/OrdresZEF_JourFerie.h"
#include "model/calendrier/WinJourFerie.h"

#include "BaseCoursRessourcesTest.h"
#include "BaseTablesRessourcesTest.h"
#include "ImageBaseTest.h"
#include "database/FusionBase.h"
#include "model/cours/WinPerio.h"
#include "model/ecole/DecalageDatesBase.h"
#include "model/ecole/InfosBase.h"

#include <gtest/gtest.h>
#include <cstring>
#include <tuple>
#include <utility>
#include <vector>

namespace cas_JoursFeriesTest {

using testcoursressources::Semaines;

using Span = std::pair<QDate, QDate>;

double J(int a, int m, int j) {
    return JoursDeDateFeriee(QDate(a, m, j));
}

std::tuple<int, int, int> Refus(const IResultat& r) {
    if (!EstEchec(r)) return {0, 0, 0};
    auto code = std::dynamic_pointer_cast<TResultatParCode>(r);
    return code ? std::tuple<int, int, int>{code->GetModule(), code->GetCode(), code->GetNum()}
                : std::tuple<int, int, int>{-1, -1, -1};
}

class JoursFeries : public testcoursressources::EcoleCoursRessources {
protected:
    void SetUp() override {
        EcoleCoursRessources::SetUp();
        AnneeScolaire(QDate(2012, 9, 3), QDate(2013, 7, 5));
        InfosBaseDeSlot(0).PremierJourSemaine = 2; // Monday
        InfosBaseDeSlot(0).JoursOuvres = {1, 1, 1, 1, 1, 0, 0};
        ASSERT_NE(TableJourFerie(Base()), nullptr);
    }
    void TearDown() override {
        AmenagementsSousJourFerie() = {};
        EcoleCoursRessources::TearDown();
    }
    static void AnneeScolaire(const QDate& debut, const QDate& fin) {
        InfosBaseDeSlot(0).PremiereDate = JoursDeDateFeriee(debut);
        InfosBaseDeSlot(0).DerniereDate = JoursDeDateFeriee(fin);
    }
    static TNetJourFerie& Feries() { return *TableJourFerie(Base()); }
    static std::vector<Span> Spans() {
        TJoursFeries t;
        Feries().JoursFeriesEnTableau(t);
        std::vector<Span> r;
        for (const TArticleJourFerie& a : t)
            r.push_back({DateFerieeDeJours(a.DateDebut), DateFerieeDeJours(a.DateFin)});
        return r;
    }
    static std::uint32_t Creer(const QDate& d1, const QDate& d2) {
        IResultat r;
        const std::uint32_t n = CreerJourFerie(Feries(), JoursDeDateFeriee(d1), JoursDeDateFeriee(d2), r);
        EXPECT_FALSE(EstEchec(r));
        return n;
    }
};

Span S(int a1, int m1, int j1, int a2, int m2, int j2) {
    return {QDate(a1, m1, j1), QDate(a2, m2, j2)};
}
Span S(int a, int m, int j) {
    return S(a, m, j, a, m, j);
}

TEST_F(JoursFeries, LesJoursFeriesDeTroisAnneesScolairesSontCreesEtFusionnes) {
    const struct {
        QDate debut, fin;
        std::vector<Span> attendus;
    } cas[] = {
        {QDate(2012, 9, 3),
         QDate(2013, 7, 5),
         {S(2012, 11, 1), S(2012, 11, 11), S(2012, 12, 25), S(2013, 1, 1), S(2013, 3, 31, 2013, 4, 1),
          S(2013, 5, 1), S(2013, 5, 8, 2013, 5, 9), S(2013, 5, 19, 2013, 5, 20)}},
        {QDate(2018, 9, 3),
         QDate(2019, 7, 5),
         {S(2018, 11, 1), S(2018, 11, 11), S(2018, 12, 25), S(2019, 1, 1), S(2019, 4, 21, 2019, 4, 22),
          S(2019, 5, 1), S(2019, 5, 8), S(2019, 5, 30), S(2019, 6, 9, 2019, 6, 10)}},
        // Easter on 31 March 2024; the year runs to 1 July.
        {QDate(2023, 9, 4),
         QDate(2024, 7, 1),
         {S(2023, 11, 1), S(2023, 11, 11), S(2023, 12, 25), S(2024, 1, 1), S(2024, 3, 31, 2024, 4, 1),
          S(2024, 5, 1), S(2024, 5, 8, 2024, 5, 9), S(2024, 5, 19, 2024, 5, 20)}},
    };
    for (const auto& c : cas) {
        AnneeScolaire(c.debut, c.fin);
        IResultat r;
        // The holidays of the year before go first.
        CreerJoursFeriesDeLAnnee(Feries(), true, r);
        EXPECT_FALSE(EstEchec(r));
        EXPECT_EQ(Spans(), c.attendus) << c.debut.toString().toStdString();
    }
}

TEST_F(JoursFeries, LaCreationFusionneAvecLesJoursFeriesQuElleRencontre) {
    // 25 December and 1 January, then 24 December to 2 January: one holiday, the 1 January record.
    Creer(QDate(2012, 12, 25), QDate(2012, 12, 25));
    const std::uint32_t janvier = Creer(QDate(2013, 1, 1), QDate(2013, 1, 1));
    EXPECT_EQ(Creer(QDate(2012, 12, 24), QDate(2013, 1, 2)), janvier);
    EXPECT_EQ(Spans(), std::vector<Span>{S(2012, 12, 24, 2013, 1, 2)});

    // 12-13 and 15-16 October swallowed by 10 to 20 October.
    Creer(QDate(2012, 10, 12), QDate(2012, 10, 13));
    Creer(QDate(2012, 10, 15), QDate(2012, 10, 16));
    Creer(QDate(2012, 10, 10), QDate(2012, 10, 20));
    EXPECT_EQ(Spans(), (std::vector<Span>{S(2012, 10, 10, 2012, 10, 20), S(2012, 12, 24, 2013, 1, 2)}));

    // The first day of an existing holiday gives that holiday back, unchanged.
    EXPECT_EQ(Creer(QDate(2012, 12, 24), QDate(2012, 12, 24)), janvier);

    // 3 May joins 1-2 May; 30 April stays apart until the regrouping.
    const std::uint32_t mai = Creer(QDate(2013, 5, 1), QDate(2013, 5, 2));
    EXPECT_EQ(Creer(QDate(2013, 5, 3), QDate(2013, 5, 3)), mai);
    Creer(QDate(2013, 4, 30), QDate(2013, 4, 30));
    EXPECT_EQ(Spans().size(), 4u);
    IResultat r;
    RegrouperJoursFeries(Feries(), r);
    EXPECT_FALSE(EstEchec(r));
    EXPECT_EQ(Spans(), (std::vector<Span>{S(2012, 10, 10, 2012, 10, 20), S(2012, 12, 24, 2013, 1, 2),
                                          S(2013, 4, 30, 2013, 5, 3)}));

    // A model starting on an existing holiday's first day is refused with that holiday.
    TArticleJourFerie modele{0, J(2013, 4, 30), J(2013, 4, 30)};
    const std::uint32_t avril = Feries().ChercherJourFerie(J(2013, 5, 2));
    EXPECT_EQ(Refus(OrdreCreerJourFerieSurModele(Feries(), modele, ModeFaire)->Executer()),
              std::make_tuple(ModuleJourFerie, CodeJourFerieExistant, int(avril)));
}

TEST_F(JoursFeries, EnVerificationRienNEstEcritEtLesParcoursSeTerminent) {
    Creer(QDate(2013, 5, 1), QDate(2013, 5, 2));
    Creer(QDate(2013, 5, 4), QDate(2013, 5, 5));
    Creer(QDate(2013, 5, 6), QDate(2013, 5, 6));
    Creer(QDate(2013, 5, 7), QDate(2013, 5, 7));
    const ImageBase avant = Image(Base());
    EXPECT_EQ(TOrdreCreerJourFerie(Feries(), J(2013, 4, 28), J(2013, 5, 8), ModeVerifier).Executer(), nullptr);
    EXPECT_EQ(TOrdreCreerJourFerie(Feries(), J(2013, 6, 1), J(2013, 6, 1), ModeVerifier).Executer(), nullptr);
    EXPECT_EQ(TOrdreRegrouperLesJoursFeries(Feries(), ModeVerifier).Executer(), nullptr);
    EXPECT_EQ(TOrdreSupprimerTousLesJoursFeries(Feries(), ModeVerifier).Executer(), nullptr);
    EXPECT_EQ(Image(Base()), avant);
}

TEST_F(JoursFeries, UneAnneeInterrompueEstDefaiteEntiere) {
    Creer(QDate(2012, 10, 22), QDate(2012, 11, 4));
    const ImageBase avant = Image(Base());
    int appels = 0;
    AmenagementsSousJourFerie().Supprimer = [&appels](INetBaseTables&, double, double) -> IResultat {
        return ++appels == 3 ? std::make_shared<TErreur>(QStringLiteral("refus")) : IResultat{};
    };
    IResultat r;
    CreerJoursFeriesDeLAnnee(Feries(), true, r);
    EXPECT_TRUE(EstEchec(r));
    EXPECT_EQ(appels, 3);
    EXPECT_EQ(Image(Base()), avant);
}

TEST_F(JoursFeries, LesJoursFeriesSuiventLaNouvelleAnneeScolaire) {
    Creer(QDate(2013, 6, 25), QDate(2013, 7, 10));
    Creer(QDate(2012, 8, 20), QDate(2012, 9, 5));
    Creer(QDate(2012, 8, 1), QDate(2012, 8, 10));
    Creer(QDate(2012, 11, 1), QDate(2012, 11, 1));
    IResultat r;
    SuivreChangementAnneeScolaire(Feries(), J(2012, 9, 3), J(2013, 7, 5), r);
    EXPECT_FALSE(EstEchec(r));
    EXPECT_EQ(Spans(), (std::vector<Span>{S(2012, 9, 3, 2012, 9, 5), S(2012, 11, 1), S(2013, 6, 25, 2013, 7, 5)}));
    // One from 6 to 10 July is outside a year ending on 5 July.
    Creer(QDate(2013, 7, 6), QDate(2013, 7, 10));
    SuivreChangementAnneeScolaire(Feries(), J(2012, 9, 3), J(2013, 7, 5), r);
    EXPECT_EQ(Spans().size(), 3u);
}

TEST_F(JoursFeries, LesSemainesFeriees) {
    const std::array<std::uint8_t, 7> lundiAVendredi{1, 1, 1, 1, 1, 0, 0};
    const double debut = J(2012, 9, 3), fin = J(2013, 7, 5);
    const auto semaines = [&](const TJoursFeries& feries, double finAnnee,
                              const std::array<std::uint8_t, 7>& ouverts) {
        return TDomaine::EnTexte(CalculerSemainesFeriees(feries, debut, finAnnee, 2, ouverts));
    };
    const TDomaine apres{};
    TDomaine fin44{};
    TDomaine::InclureIntervalle(fin44, 45, 52);
    // Saturday 20 October to Sunday 4 November: the weeks of 22 and 29 October (8 and 9).
    TDomaine toussaint = fin44;
    TDomaine::InclureIntervalle(toussaint, 8, 9);
    EXPECT_EQ(semaines({{0, J(2012, 10, 20), J(2012, 11, 4)}}, fin, lundiAVendredi), TDomaine::EnTexte(toussaint));
    // A Wednesday alone makes no holiday week; weeks after the end of the year (week 44) are holiday
    // weeks.
    EXPECT_EQ(semaines({{0, J(2012, 10, 24), J(2012, 10, 24)}}, fin, lundiAVendredi), TDomaine::EnTexte(fin44));
    // A week made of two holidays back to back (Monday-Tuesday, Wednesday-Sunday).
    TDomaine deux = fin44;
    TDomaine::Inclure(deux, 8);
    EXPECT_EQ(semaines({{0, J(2012, 10, 22), J(2012, 10, 23)}, {0, J(2012, 10, 24), J(2012, 10, 28)}}, fin,
                       lundiAVendredi),
              TDomaine::EnTexte(deux));
    // With no open day, no week of the year loses lessons.
    EXPECT_EQ(semaines({{0, J(2012, 10, 20), J(2012, 11, 4)}}, fin, {}), TDomaine::EnTexte(fin44));
    // A year of 52 weeks or more adds none after it.
    EXPECT_EQ(semaines({}, J(2013, 8, 31), lundiAVendredi), TDomaine::EnTexte(apres));
}

TEST_F(JoursFeries, JoursFeriesParJourDeLaSemaine) {
    Creer(QDate(2012, 10, 22), QDate(2012, 10, 28));
    EXPECT_EQ(Feries().NombreJoursFeriesDeJourSemaine(0, J(2013, 7, 5), J(2012, 9, 3)), 1u);
    EXPECT_EQ(Feries().NombreJoursFeriesDeJourSemaine(6, J(2013, 7, 5), J(2012, 9, 3)), 1u);
    Creer(QDate(2012, 10, 29), QDate(2012, 11, 4));
    EXPECT_EQ(Feries().NombreJoursFeriesDeJourSemaine(0, J(2013, 7, 5), J(2012, 9, 3)), 2u);
    // Bounds cut the span.
    EXPECT_EQ(Feries().NombreJoursFeriesDeJourSemaine(0, J(2012, 10, 28), J(2012, 10, 23)), 0u);
    TJoursFeries slot0, slot3;
    JoursFeriesEnTableau(0, slot0);
    JoursFeriesEnTableau(3, slot3);
    EXPECT_EQ(slot0.size(), 1u); // the two weeks joined by the creation
    EXPECT_TRUE(slot3.empty());
    EXPECT_TRUE(Feries().EstJourFerie(J(2012, 11, 1)));
    EXPECT_FALSE(Feries().EstJourFerie(J(2012, 11, 5)));
}

TEST_F(JoursFeries, EnregistresRouvertsEtVerifies) {
    IResultat r;
    CreerJoursFeriesDeLAnnee(Feries(), false, r);
    ASSERT_FALSE(EstEchec(r));
    const ImageBase avant = Image(Base());
    const std::vector<Span> spans = Spans();
    Base().Enregistrer();
    Base().Fermer();
    Base().Ouvrir(Fichier());
    EXPECT_EQ(Image(Base()), avant);
    EXPECT_EQ(Spans(), spans);
    EXPECT_EQ(Feries().TracerJourFerie(Feries().ChercherJourFerie(J(2012, 11, 1)), ChampTraceJourFerieNumero,
                                       QStringLiteral("fin"), 12),
              QStringLiteral("   JourFerie : N°1; fin"));
}

TEST_F(JoursFeries, LesVerificateursSupprimentLesJoursFeriesHorsAnnee) {
    const struct {
        double debut, fin;
        bool garde;
    } cas[] = {
        {J(2012, 11, 1), J(2012, 11, 1), true},
        {J(2012, 9, 3), J(2013, 9, 2), true},   // the last day 364 days after the first
        {J(2012, 9, 1), J(2012, 9, 3), false},  // starts before the year
        {J(2013, 9, 3), J(2013, 9, 3), false},  // 365 days after the first day
        {J(2012, 12, 5), J(2012, 12, 4), false}, // ends before it starts
    };
    std::vector<std::uint32_t> numeros;
    for (const auto& c : cas) {
        TArticleJourFerie a{0, c.debut, c.fin};
        std::uint32_t n = 0;
        ASSERT_FALSE(EstEchec(Feries().CreerArticle(a, n)));
        numeros.push_back(n);
    }
    TOptionsVerification options(OV_Globale, OptionsVerificationParDefaut);
    EXPECT_NE(Feries().VerifierDonnee(&options), nullptr);
    for (std::size_t i = 0; i < std::size(cas); ++i)
        EXPECT_EQ(Feries().Handle()->XiExiste(numeros[i]), cas[i].garde) << i;
}

// A course on Thursdays over the whole year falls on 1 November (week 9) and on Ascension (week 36).
TEST_F(JoursFeries, LesJoursFeriesSousLaPlaceDUnCours) {
    IResultat r;
    CreerJoursFeriesDeLAnnee(Feries(), false, r);
    ASSERT_FALSE(EstEchec(r));
    const std::uint32_t places = InfosBaseDeSlot(0).PlacesParJour;
    ASSERT_GT(places, 0u);
    TPlaceEtDuree jeudi{3 * places + 1, 2, TypePeriodeCours::SemaineAB, MasqueDomaine};
    std::map<std::uint32_t, TDomaine> semaines;
    EXPECT_TRUE(Feries().JoursFeriesSousPlace(jeudi, &semaines));
    TDomaine s9{}, s36{};
    TDomaine::Inclure(s9, 9);
    TDomaine::Inclure(s36, 36);
    ASSERT_EQ(semaines.size(), 2u);
    EXPECT_TRUE(TDomaine::Egaux(semaines[Feries().ChercherJourFerie(J(2012, 11, 1))], s9));
    EXPECT_TRUE(TDomaine::Egaux(semaines[Feries().ChercherJourFerie(J(2013, 5, 9))], s36));
    // Wednesdays have 1 May and 8 May (weeks 35 and 36), two holidays; Fridays have none.
    TPlaceEtDuree mercredi{2 * places, 1, TypePeriodeCours::SemaineAB, Semaines(30, 44)};
    semaines.clear();
    EXPECT_TRUE(Feries().JoursFeriesSousPlace(mercredi, &semaines));
    EXPECT_EQ(semaines.size(), 2u);
    TPlaceEtDuree vendredi{4 * places, 1, TypePeriodeCours::SemaineAB, MasqueDomaine};
    EXPECT_FALSE(Feries().JoursFeriesSousPlace(vendredi, nullptr));
}

// Another base's holidays: one starting on the same day is matched, the others created, and adjacent
// ones joined once the merge is over.
TEST_F(JoursFeries, LaFusionReprendEtRegroupeLesJoursFeries) {
    Creer(QDate(2012, 11, 1), QDate(2012, 11, 1));
    AffecterBaseCourante(1);
    ObtenirNetBase(1)->CreerNouvelleBase(dossier.filePath(QStringLiteral("autre.zef")));
    InfosBaseDeSlot(1) = InfosBaseDeSlot(0);
    TNetJourFerie& autres = *TableJourFerie(*ObtenirNetBase(1));
    for (const Span& s : {S(2012, 11, 1), S(2012, 11, 2), S(2012, 12, 25)}) {
        IResultat r;
        // As stored, without the creation's merging.
        CreerJourFerieSurModele(autres, {0, JoursDeDateFeriee(s.first), JoursDeDateFeriee(s.second)}, r);
        ASSERT_FALSE(EstEchec(r));
    }
    ASSERT_EQ(autres.NombreJoursFeries(), 3u);
    AffecterBaseCourante(0);
    ReinitialiserTraductions();
    TNetParametresFusion P(3);
    const IResultat r = FusionnerBases(ObtenirNetBase(0), ObtenirNetBase(1), P);
    DetruireTraductions();
    EXPECT_EQ(Spans(), (std::vector<Span>{S(2012, 11, 1, 2012, 11, 2), S(2012, 12, 25)}));
    // Tables of this small school without merge rules may complain; the holidays do not.
    if (EstEchec(r)) {
        for (const IResultat& x : r->TousLesResultats()) {
            EXPECT_FALSE(x->GetMessage().contains(QStringLiteral("JOURFERIE"))) << x->GetMessage().toStdString();
        }
    }
}

// The base moved by a year: each holiday keeps its weekday.
TEST_F(JoursFeries, LeDecalageDeLAnneeGardeLesJoursDeLaSemaine) {
    Creer(QDate(2012, 11, 1), QDate(2012, 11, 1));        // a Thursday
    Creer(QDate(2012, 12, 24), QDate(2013, 1, 1));        // Monday to Tuesday
    TDecalageDatesBase decalage(0);
    decalage.NombreAnnees = 1;
    ASSERT_EQ(decalage.Executer(), nullptr);
    EXPECT_EQ(Spans(), (std::vector<Span>{S(2013, 10, 31), S(2013, 12, 23, 2013, 12, 31)}));
}

// The 20-byte record written and read back, and the 24-byte record of files older than 14.0.99.
TEST(JoursFeriesFlux, LesDeuxDispositionsDuFichier) {
    BaseRessourcesTest base;
    const double debut = J(2012, 12, 24), fin = J(2013, 1, 2);
    auto courante = TNetJourFerie::CreerTable(base, VersionProgramme(), -1);
    base.Enregistrer(*courante);
    const TArticleJourFerie a{7, debut, fin};
    QByteArray fichier(int(TailleArticleFichierJourFerie), '\0');
    ASSERT_EQ(courante->ConvertirVersFichier(reinterpret_cast<const unsigned char*>(&a),
                                             reinterpret_cast<unsigned char*>(fichier.data()), 1, 1),
              nullptr);
    std::uint32_t ident = 0;
    double d1 = 0, d2 = 0;
    std::memcpy(&ident, fichier.constData(), 4);
    std::memcpy(&d1, fichier.constData() + 4, 8);
    std::memcpy(&d2, fichier.constData() + 12, 8);
    EXPECT_EQ(ident, 7u);
    EXPECT_EQ(d1, debut);
    EXPECT_EQ(d2, fin);
    TArticleJourFerie relu{};
    ASSERT_EQ(courante->ConvertirDepuisFichier(reinterpret_cast<const unsigned char*>(fichier.constData()),
                                               reinterpret_cast<unsigned char*>(&relu), 0),
              nullptr);
    EXPECT_EQ(relu.DateDebut, debut);
    EXPECT_EQ(relu.DateFin, fin);

    auto ancienne = TNetJourFerie::CreerTable(base, VersionTest(14, 0, 2, 0), -1);
    base.Enregistrer(*ancienne);
    QByteArray article(int(TailleArticleFichierJourFerieAvant1500), '\x5A');
    EcrireU32Test(article, 0, 9);
    std::memcpy(article.data() + 8, &debut, 8);
    std::memcpy(article.data() + 16, &fin, 8);
    TArticleJourFerie vieux{};
    ASSERT_EQ(ancienne->ConvertirDepuisFichier(reinterpret_cast<const unsigned char*>(article.constData()),
                                               reinterpret_cast<unsigned char*>(&vieux), 0),
              nullptr);
    EXPECT_EQ(vieux.Ident, 9u);
    EXPECT_EQ(vieux.DateDebut, debut);
    EXPECT_EQ(vieux.DateFin, fin);
}

} // namespace cas_JoursFeriesTest
