// The week sets derived from the school year and the calendars: the school-year weeks from its dates,
// the moves of week sets and frequency week sets when the dates change, the A/B pairs of
// representative weeks, and the closed and active weeks of two calendars of a base.
#include "model/calendrier/DomainesCalendriers.h"
#include "model/calendrier/RequetesPeriodes.h"
#include "model/calendrier/WinAlternance.h"
#include "model/calendrier/WinPeriode.h"
#include "model/calendrier/WinRelationAlternancePeriodeCalendrier.h"
#include "model/cours/WinCours.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/WinCalendrier.h"

#include "BaseReferentielsTest.h"

#include <gtest/gtest.h>
#include <tuple>

namespace cas_DomainesCalendriersTest {

TDomaine Semaines(int debut, int fin) {
    TDomaine d{};
    TDomaine::InclureIntervalle(d, debut, fin);
    return d;
}

TDomaine Parite(bool impaires, int fin = 52) {
    TDomaine d{};
    for (int s = impaires ? 1 : 2; s <= fin; s += 2)
        TDomaine::Inclure(d, s);
    return d;
}

::testing::AssertionResult MemesSemaines(const TDomaine& obtenu, const TDomaine& attendu) {
    if (TDomaine::Egaux(obtenu, attendu)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << TDomaine::EnTexte(obtenu).toStdString() << " au lieu de "
                                         << TDomaine::EnTexte(attendu).toStdString();
}

TEST(DomainesCalendriers, SemainesDeLAnneeScolaire) {
    const struct {
        double debut, fin;
        int semaines;
        TDomaine domaine;
    } cas[] = {
        {41155, 41460, 44, Semaines(1, 44)},       // 2012-09-03 .. 2013-07-05
        {41155, 41518, 52, MasqueDomaine},         // .. 2013-09-01
        {41155, 41511, 51, Semaines(1, 51)},       // .. 2013-08-25
        {41155.75, 41460.25, 44, Semaines(1, 44)}, // times of day do not count
    };
    for (const auto& c : cas) {
        EXPECT_EQ(NombreSemainesAnneeScolaire(c.debut, c.fin), c.semaines);
        EXPECT_TRUE(MemesSemaines(DomaineAnneeScolaireDeDates(c.debut, c.fin), c.domaine));
    }
}

TEST(DomainesCalendriers, DecalerUnDomaine) {
    const TDomaine debutAnnee = Semaines(1, 3);
    const struct {
        const char* nom;
        TDomaine avant;
        int decalage, nouvelleFin;
        bool etendre;
        int ancienneFin;
        bool resultat;
        TDomaine apres;
    } cas[] = {
        {"avancé d'une semaine", Semaines(3, 5), 1, 44, false, 44, true, Semaines(2, 4)},
        {"deux semaines plus tôt, étendu", debutAnnee, -2, 44, true, 44, true, Semaines(1, 5)},
        {"deux semaines plus tôt, non étendu", debutAnnee, -2, 44, false, 44, true, Semaines(3, 5)},
        {"après la nouvelle fin", Semaines(40, 44), 0, 38, false, 44, false, TDomaine{}},
        {"décalé au-delà de sa fin", Semaines(3, 5), 5, 44, false, 44, false, TDomaine{}},
        {"toute l'ancienne année", Semaines(1, 44), 2, 48, false, 44, true, Semaines(1, 46)},
        {"année complète inchangée", MasqueDomaine, 3, 30, true, 44, true, MasqueDomaine},
        {"étendu à la nouvelle fin", Semaines(40, 44), 0, 46, true, 44, true, Semaines(40, 46)},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        TDomaine d = c.avant;
        EXPECT_EQ(DecalerDomaine(d, c.decalage, c.nouvelleFin, c.etendre, c.ancienneFin), c.resultat);
        EXPECT_TRUE(MemesSemaines(d, c.apres));
    }
}

TEST(DomainesCalendriers, SemainesDeFrequenceDeLaNouvelleAnnee) {
    const std::array<TDomaine, 3> actuels{Semaines(1, 44), Parite(true, 44), Parite(false, 44)};
    TDomaine feriees{};
    TDomaine::Inclure(feriees, 10);
    // Two weeks earlier: the two new weeks keep A and B alternating into the old weeks A.
    const auto plusTot = CalculerDomainesFrequences(actuels, feriees, -1, 44, 44);
    TDomaine ouvrees = Semaines(1, 9);
    TDomaine::InclureIntervalle(ouvrees, 11, 52);
    EXPECT_TRUE(MemesSemaines(plusTot[0], ouvrees));
    EXPECT_TRUE(MemesSemaines(plusTot[1], Parite(true, 45)));
    EXPECT_TRUE(MemesSemaines(plusTot[2], Parite(false, 46)));
    // Two weeks longer: 45 is A after the last B week 44.
    const auto plusLong = CalculerDomainesFrequences(actuels, feriees, 1, 46, 44);
    EXPECT_TRUE(MemesSemaines(plusLong[1], Parite(true, 45)));
    EXPECT_TRUE(MemesSemaines(plusLong[2], Parite(false, 46)));
    // Without A/B weeks, week 1 of the earlier year is A.
    const auto sans = CalculerDomainesFrequences({Semaines(1, 44), TDomaine{}, TDomaine{}}, {}, -2, 44, 44);
    TDomaine unEtTrois = Semaines(1, 1);
    TDomaine::Inclure(unEtTrois, 3);
    EXPECT_TRUE(MemesSemaines(sans[1], unEtTrois));
    EXPECT_TRUE(MemesSemaines(sans[2], Semaines(2, 2)));
}

TEST(DomainesCalendriers, PairesDeSemainesEtSemainesOuvrees) {
    const std::array<TDomaine, 3> frequences{MasqueDomaine, Parite(true), Parite(false)};
    const TPairesSemaines une = CalculerPairesSemaines(frequences, {MasqueDomaine});
    EXPECT_TRUE(MemesSemaines(une.Semaines, Semaines(1, 2)));
    EXPECT_EQ(une.SemaineAssociee[1], 2u);
    EXPECT_EQ(une.SemaineAssociee[2], 1u);
    EXPECT_EQ(une.SemaineAssociee[3], 0u);
    // Two periods: a pair in each; a period of weeks A only keeps its first week, with itself.
    const TPairesSemaines deux =
        CalculerPairesSemaines(frequences, {MasqueDomaine, Semaines(1, 12), Semaines(13, 52)});
    EXPECT_EQ(TDomaine::EnTexte(deux.Semaines), QStringLiteral("[1..2,13..14]"));
    const TPairesSemaines seule = CalculerPairesSemaines({Parite(true), Parite(true), Parite(false)}, {});
    EXPECT_TRUE(MemesSemaines(seule.Semaines, Semaines(1, 1)));
    EXPECT_EQ(seule.SemaineAssociee[1], 1u);

    TDomaine feriees = Semaines(45, 52);
    EXPECT_EQ(NombreSemainesOuvreesHors(Semaines(40, 52), feriees), 5u);
    // Of the working weeks 41..44, only 44 is in the second set.
    EXPECT_DOUBLE_EQ(ProportionSemainesHors(Semaines(41, 48), Semaines(44, 52), feriees), 0.25);
    EXPECT_DOUBLE_EQ(ProportionSemainesHors(Semaines(45, 48), Semaines(44, 52), feriees), 0.0);
}

// Two calendars of a base in slot 0: terms in calendar 1 (the first closed), half-years in calendar 2.
class DomainesDeuxCalendriers : public ::testing::Test {
protected:
    BaseReferentiels base;
    TypeInfosBase infosAvant;
    TNetAlternance* alternances = nullptr;
    TNetPeriode* periodes = nullptr;
    TNetRelationAlternancePeriodeCalendrier* relations = nullptr;
    TNetCalendrier* calendriers = nullptr;

    void SetUp() override {
        base.slot = 0;
        AffecterBaseCourante(0);
        infosAvant = InfosBaseCourante();
        InfosBaseCourante().PremiereDate = 41155;
        InfosBaseCourante().DerniereDate = 41460;
        calendriers = &base.Ajouter(CreerTableCalendrier(base, VersionProgramme(), 0));
        alternances = &base.Ajouter(TNetAlternance::CreerTable(base, VersionProgramme(), 0));
        periodes = &base.Ajouter(TNetPeriode::CreerTable(base, VersionProgramme(), 0));
        relations =
            &base.Ajouter(TNetRelationAlternancePeriodeCalendrier::CreerTable(base, VersionProgramme(), 0));
        base.CreerArticlesParDefaut();
    }
    void TearDown() override {
        InfosBaseCourante() = infosAvant;
        ReinitialiserDomainesDerives();
    }
    std::uint32_t Calendrier(const QString& nom, std::uint32_t rang) {
        TArticleCalendrier c{};
        c.Libelle = nom;
        c.ModeleCalendrier = 3;
        c.Rang = rang;
        std::uint32_t n = 0;
        EXPECT_FALSE(EstEchec(calendriers->CreerArticle(c, n)));
        return n;
    }
    std::uint32_t Periode(const QString& libelle, const TDomaine& d, std::uint32_t calendrier,
                          bool cloturee) {
        TArticlePeriode p{};
        InitialiserPeriodeAnneeComplete(p);
        p.Libelle = libelle;
        p.DomainePeriode = d;
        p.EstCloturee = cloturee;
        std::uint32_t n = 0, r = 0;
        EXPECT_FALSE(EstEchec(periodes->CreerArticle(p, n)));
        EXPECT_FALSE(
            EstEchec(relations->CreerRelation(alternances->NumeroAlternanceVide(), n, calendrier, r)));
        return n;
    }
};

TEST_F(DomainesDeuxCalendriers, SemainesCloturesEtActives) {
    const std::uint32_t c2 = Calendrier(QStringLiteral("Semestres"), 2);
    const std::uint32_t c1 = Calendrier(QStringLiteral("Trimestres"), 1);
    Periode(QStringLiteral("T1"), Semaines(1, 12), c1, true);
    const std::uint32_t t2 = Periode(QStringLiteral("T2"), Semaines(13, 24), c1, false);
    Periode(QStringLiteral("T3"), Semaines(25, 44), c1, false);
    Periode(QStringLiteral("S1"), Semaines(1, 22), c2, false);
    Periode(QStringLiteral("S2"), Semaines(23, 44), c2, false);
    ActualiserDomaineAnneeScolaire();
    AfficherPeriode(periodes->NumeroPeriodeAnneeComplete());
    const TDomainesDerives& v = DomainesDerives();
    EXPECT_TRUE(MemesSemaines(v.DomaineAnneeScolaire, Semaines(1, 44)));
    ASSERT_EQ(v.CalendriersParRang, (std::vector<std::uint32_t>{c1, c2}));
    EXPECT_EQ(PositionDeCalendrier(c2), 2u);
    EXPECT_TRUE(MemesSemaines(v.DomainesClotures[1], Semaines(1, 12)));
    EXPECT_TRUE(MemesSemaines(v.DomainesClotures[2], TDomaine{}));
    EXPECT_TRUE(MemesSemaines(v.DomainesClotures[0], Semaines(1, 12)));
    // Calendar 1 loses its closed term; calendar 2 and the base as a whole keep every week.
    EXPECT_TRUE(MemesSemaines(v.DomainesActifs[1], Semaines(13, 44)));
    EXPECT_TRUE(MemesSemaines(v.DomainesActifs[2], MasqueDomaine));
    EXPECT_TRUE(MemesSemaines(v.DomainesActifs[0], MasqueDomaine));
    EXPECT_TRUE(MemesSemaines(DomaineActif(c1, Semaines(5, 14), true), Semaines(13, 24)));
    EXPECT_TRUE(MemesSemaines(DomaineActif(c1, Semaines(5, 14), false), Semaines(1, 24)));
    EXPECT_TRUE(MemesSemaines(DomaineActif(c2, Semaines(5, 14), true), Semaines(1, 22)));
    // An alternation used by a normal course of the calendar with a closed term.
    TNetCours& cours = base.Ajouter(TNetCours::CreerTableCours(base, VersionProgramme(), -1));
    const std::uint32_t h = alternances->NumeroAlternanceNommee(TypeAlternanceNommee::H);
    const std::uint32_t q = alternances->NumeroAlternanceNommee(TypeAlternanceNommee::Q);
    for (const auto& [calendrier, alternance, statut] :
         {std::tuple{c1, h, TypeStatutCours::EnseignementNormal},
          std::tuple{c2, q, TypeStatutCours::EnseignementNormal},
          std::tuple{c1, q, TypeStatutCours::ConseilDeClasse}}) {
        TArticleCours c{};
        c.Duree = 1;
        c.Calendrier = calendrier;
        c.Alternance = alternance;
        c.StatutCours = statut;
        std::uint32_t k = 0;
        ASSERT_FALSE(EstEchec(cours.CreerArticle(c, k)));
    }
    EXPECT_TRUE(AlternanceLieeACoursCloture(base, h));
    EXPECT_FALSE(AlternanceLieeACoursCloture(base, q));
    // Displaying the second term: the base's active weeks are limited to the school year.
    AfficherPeriode(t2);
    EXPECT_TRUE(MemesSemaines(v.DomaineAffiche, Semaines(13, 24)));
    EXPECT_TRUE(MemesSemaines(v.DomainesActifs[0], Semaines(13, 24)));
    EXPECT_TRUE(MemesSemaines(v.DomainesActifs[1], Semaines(13, 24)));
    EXPECT_TRUE(MemesSemaines(v.DomainesActifs[2], MasqueDomaine));
    ReinitialiserDomainesAffiches();
    EXPECT_EQ(v.PeriodeAffichee, 1u);
    EXPECT_TRUE(MemesSemaines(v.DomaineAffiche, MasqueDomaine));
    ASSERT_EQ(v.DomainesActifs.size(), 3u);
    EXPECT_TRUE(MemesSemaines(v.DomainesActifs[1], MasqueDomaine));
    EXPECT_TRUE(MemesSemaines(v.DomainesClotures[1], Semaines(1, 12)));
}

} // namespace cas_DomainesCalendriersTest
