// Calendar days (the three day numberings, open days stepped and counted) and a course's weeks: its
// effective weeks, its working weeks, the alternation derived from its week choice (built-in ones found
// by role), its concern by a period, and the weeks closed in calendars that the timetable side asks for.
#include "model/calendrier/ConversionsBases.h"
#include "model/calendrier/DomainesCalendriers.h"
#include "model/calendrier/DomainesCours.h"
#include "model/calendrier/JoursCalendrier.h"

#include "BaseCoursRessourcesTest.h"
#include "model/calendrier/OrdresZEF_Alternance.h"
#include "model/calendrier/OrdresZEF_CalendrierModele.h"
#include "model/calendrier/OrdresZEF_Periode.h"
#include "model/calendrier/WinAlternance.h"
#include "model/calendrier/WinDisponibilite.h"
#include "model/ressources/WinSalle.h"
#include "model/semaines/SemainesPlaces.h"
#include "model/calendrier/WinJourFerie.h"
#include "model/calendrier/WinPeriode.h"
#include "model/calendrier/WinRelationAlternancePeriodeCalendrier.h"
#include "model/cours/AccesEmploiDuTemps.h"
#include "model/cours/OrdresEmploiDuTemps.h"
#include "model/ecole/InfosBase.h"

#include <gtest/gtest.h>

namespace cas_JoursEtDomainesCoursTest {

using testcoursressources::Prof;
using testcoursressources::Sal;
using testcoursressources::Semaines;

double J(int a, int m, int j) {
    return JoursDeDateFeriee(QDate(a, m, j));
}

class JoursEtDomainesCours : public testcoursressources::EcoleCoursRessources {
protected:
    void SetUp() override {
        EcoleCoursRessources::SetUp();
        TypeInfosBase& i = InfosBaseDeSlot(0);
        i.PremierJourSemaine = 2;
        i.JoursOuvres = {1, 1, 1, 1, 1, 0, 0};
        i.JoursParSemaine = 5;
        i.PremiereDate = J(2012, 9, 3);
        i.DerniereDate = J(2013, 7, 5);
        i.DomainesFrequences[0] = MasqueDomaine;
    }
    static TNetAlternance& Alt() { return *TableAlternance(Base()); }
    static TNetRelationAlternancePeriodeCalendrier& Rel() { return *TableRelationAlternancePeriodeCalendrier(Base()); }
    static TNetPeriode& Per() { return *TablePeriode(Base()); }
    static std::uint32_t NouveauCalendrier(std::uint32_t rang) {
        return ExecuterEtRetourner(OrdreCreerCalendrier(*HandlesCalendrier[0], QStringLiteral("C%1").arg(rang), 3,
                                                        rang, ModeFaire),
                                   false);
    }
    static std::uint32_t NouvellePeriode(const QString& libelle, const TDomaine& d, std::uint32_t calendrier) {
        return ExecuterEtRetourner(OrdreCreerPeriode(Per(), libelle, d, calendrier, ModeFaire), false);
    }
    static std::uint32_t NouvelleAlternance(const QString& code, std::uint8_t choix) {
        return ExecuterEtRetourner(OrdreCreerAlternance(Alt(), code, 1, choix, TDomaine{}, ModeFaire), false);
    }
    static void LierAPC(std::uint32_t alternance, std::uint32_t periode, std::uint32_t calendrier) {
        ExecuterEtRetourner(OrdreCreerRelationAlternancePeriodeCalendrier(Rel(), alternance, periode, calendrier, ModeFaire),
                            false);
    }
    template <class F> std::uint32_t CoursModifie(F changement) {
        const std::uint32_t c = CreerCours();
        TArticleCours a;
        EXPECT_TRUE(Cours().LireArticle(c, a));
        changement(a);
        EXPECT_FALSE(EstEchec(Cours().ModifierArticle(c, a)));
        return c;
    }
    TArticleCours Lire(std::uint32_t c) {
        TArticleCours a;
        EXPECT_TRUE(Cours().LireArticle(c, a));
        return a;
    }
};

TEST_F(JoursEtDomainesCours, LesNumerotationsDesJours) {
    EXPECT_EQ(JourSemaineDeJourGrille(0, 6), 1); // Sunday
    EXPECT_EQ(JourGrilleDeJourSemaine(0, 1), 6);
    EXPECT_EQ(JourGrilleDeJourSemaine(0, 2), 0);
    EXPECT_EQ(JourSemaineDepuisPremierJour(1, 0), 1);
    EXPECT_EQ(JourSemaineDepuisPremierJour(7, 1), 1);
    EXPECT_EQ(RangOuvreDeJour(0, 4), 4);
    EXPECT_EQ(JourDeRangOuvre(0, 5), -1); // no sixth open day
    EXPECT_EQ(JourSemaineDeRangOuvre(0, 5), 7); // the day after the five open ones: Saturday
    EXPECT_EQ(JourDePlace(3 * InfosBaseDeSlot(0).PlacesParJour), 3);
    EXPECT_EQ(JourDeRangDans(2, {0, 1, 0, 1, 1, 0, 0}), 4);
    EXPECT_EQ(JourDeRangDans(3, {0, 1, 0, 1, 1, 0, 0}), 7);
    EXPECT_EQ(PremierJourOuvre(), 2);
    EXPECT_EQ(DernierJourOuvre(), 6);
    EXPECT_EQ(EnsembleJoursOuvres(), 0x1F);
    EXPECT_EQ(NombreJoursFermesJusquA(1), 2); // Saturday and Sunday
    EXPECT_EQ(JourGrilleDeDate(J(2012, 10, 24)), 2); // a Wednesday
    TJoursOuvres defaut{};
    JoursOuvresParDefaut(0, defaut);
    EXPECT_EQ(defaut, (TJoursOuvres{1, 1, 1, 1, 1, 1, 0}));
}

TEST_F(JoursEtDomainesCours, LesJoursOuvresParcourusEtComptes) {
    const struct {
        double depart;
        int n;
        double ajoute, retire;
    } cas[] = {
        {J(2012, 10, 26), 1, J(2012, 10, 29), J(2012, 10, 25)}, // from a Friday
        {J(2012, 10, 29), 1, J(2012, 10, 30), J(2012, 10, 26)}, // from a Monday
        {J(2012, 10, 27), 0, J(2012, 10, 27), J(2012, 10, 27)}, // 0: the date itself
        {J(2012, 10, 27), 6, J(2012, 11, 5), J(2012, 10, 19)},  // from a Saturday
    };
    for (const auto& c : cas) {
        EXPECT_EQ(AjouterJoursOuvres(c.n, c.depart), c.ajoute);
        EXPECT_EQ(RetirerJoursOuvres(c.n, c.depart), c.retire);
    }
    EXPECT_EQ(NombreJoursOuvresEntre(J(2012, 10, 22), J(2012, 11, 5)), 11);
    EXPECT_EQ(NombreJoursOuvresEntre(J(2012, 10, 27), J(2012, 10, 28)), 0);
    EXPECT_EQ(NombreJoursOuvresEntre(J(2012, 11, 5), J(2012, 10, 22)), 0);
    // No open day at all: nothing moves, nothing counts.
    EXPECT_EQ(AjouterJoursOuvresDans(3, TJoursOuvres{}, J(2012, 10, 22)), J(2012, 10, 22));
    EXPECT_EQ(NombreJoursOuvresEntreDans(TJoursOuvres{}, J(2012, 10, 22), J(2012, 11, 5)), 0);
}

TEST_F(JoursEtDomainesCours, ListeDesPeriodesDUnCalendrier) {
    const std::uint32_t c1 = NouveauCalendrier(1);
    ASSERT_EQ(c1, 1u);
    TDomaine deuxRuns = Semaines(1, 3);
    TDomaine::InclureIntervalle(deuxRuns, 6, 7);
    NouvellePeriode(QStringLiteral("P"), deuxRuns, c1);
    std::unique_ptr<TListePeriodesCalendrier> liste;
    ConstruireListePeriodesCalendrier(c1, liste, 0);
    ASSERT_TRUE(liste);
    ASSERT_EQ(liste->size(), 2u);
    EXPECT_EQ(TDomaine::EnTexte((*liste)[0].Domaine), TDomaine::EnTexte(Semaines(1, 3)));
    EXPECT_EQ((*liste)[1].Tri, 6u);
    ConstruireListePeriodesCalendrier(c1, liste, 4);
    ASSERT_EQ(liste->size(), 1u);
    // Calendar 3 leaves the list as it is.
    ConstruireListePeriodesCalendrier(3, liste, 0);
    ASSERT_TRUE(liste);
    EXPECT_EQ(liste->size(), 1u);
    // A calendar without periods of its own ends with no list.
    NouveauCalendrier(2);
    ConstruireListePeriodesCalendrier(2, liste, 0);
    EXPECT_FALSE(liste);
}

TEST_F(JoursEtDomainesCours, SemainesEffectivesEtOuvrees) {
    const std::uint32_t remplacement = CoursModifie([](TArticleCours& a) {
        a.StatutCours = TypeStatutCours::EnseignementRemplacement;
        a.DomaineCours = Semaines(5, 6);
    });
    EXPECT_EQ(TDomaine::EnTexte(DomaineEffectifDeCoursAvecReference(Base(), remplacement, Semaines(6, 7))),
              TDomaine::EnTexte(Semaines(6, 6)));
    EXPECT_TRUE(TDomaine::Egaux(DomaineEffectifDeCoursAvecReference(Base(), 9999, MasqueDomaine), TDomaine{}));

    // The calendar's closed weeks go, and the rest widens to the periods it meets.
    const std::uint32_t c1 = NouveauCalendrier(1);
    const std::uint32_t ferme = NouvellePeriode(QStringLiteral("Fermée"), Semaines(1, 4), c1);
    NouvellePeriode(QStringLiteral("Ouverte"), Semaines(5, 10), c1);
    TArticlePeriode p = Per().Article(ferme);
    p.EstCloturee = true;
    ASSERT_FALSE(EstEchec(Per().ModifierArticle(ferme, p)));
    const std::uint32_t cours = CoursModifie([c1](TArticleCours& a) {
        a.Calendrier = c1;
        a.DomainePotentiel = Semaines(3, 6);
    });
    EXPECT_EQ(TDomaine::EnTexte(DomaineEffectifDeCoursAvecReference(Base(), cours, MasqueDomaine)),
              TDomaine::EnTexte(Semaines(5, 10)));
    EXPECT_TRUE(EstCoursHorsDomaine(Base(), cours, Semaines(1, 4)));
    EXPECT_FALSE(EstCoursHorsDomaine(Base(), cours, Semaines(1, 5)));
    // What the timetable orders exclude for a calendar of rank 1, and for courses without one.
    ASSERT_TRUE(SemainesExcluesDeCalendrier());
    EXPECT_EQ(TDomaine::EnTexte(SemainesExcluesDeCalendrier()(Base(), 1)), TDomaine::EnTexte(Semaines(1, 4)));
    EXPECT_EQ(TDomaine::EnTexte(SemainesExcluesDeCalendrier()(Base(), 0)), TDomaine::EnTexte(Semaines(1, 4)));
    EXPECT_TRUE(TDomaine::Egaux(SemainesExcluesDeCalendrier()(Base(), 2), TDomaine{}));

    // A fortnight course over 9 working weeks counts 5; holiday weeks are left out.
    TArticleCours q = Lire(CreerCours());
    q.Periode = TypePeriodeCours::SemaineQ;
    EXPECT_EQ(NombreSemainesPotentielles(Base(), q, Semaines(1, 9)), 5u);
    q.Periode = TypePeriodeCours::SemaineAB;
    EXPECT_EQ(NombreSemainesPotentielles(Base(), q, Semaines(1, 9)), 9u);
    InfosBaseDeSlot(0).DomainesFrequences[0] = Semaines(1, 7);
    EXPECT_EQ(NombreSemainesPotentielles(Base(), q, Semaines(1, 9)), 7u);
    q.Etat = TypeEtatCours::Pose;
    q.DomaineCours = Semaines(2, 3);
    EXPECT_EQ(NombreSemainesCours(Base(), q, Semaines(1, 9)), 2u);
}

TEST_F(JoursEtDomainesCours, AlternanceDeduiteDesSemainesDuCours) {
    const auto deduite = [&](TypePeriodeCours periode, std::uint8_t choix, std::uint32_t calendrier = 0,
                             const TDomaine& reference = TDomaine{}) {
        TArticleCours a = Lire(CreerCours());
        a.Periode = periode;
        a.ChoixSemaine = choix;
        a.Calendrier = calendrier;
        return AlternanceDeduite(Base(), a, reference);
    };
    const std::uint32_t vide = Alt().NumeroAlternanceVide();
    const auto role = [](TypeAlternanceNommee r) { return Alt().NumeroAlternanceNommee(r); };
    EXPECT_EQ(deduite(TypePeriodeCours::SemaineQ, 3), role(TypeAlternanceNommee::Q));
    EXPECT_EQ(deduite(TypePeriodeCours::SemaineQ, 1), role(TypeAlternanceNommee::Q1));
    EXPECT_EQ(deduite(TypePeriodeCours::SemaineA, 0), role(TypeAlternanceNommee::Q1));
    EXPECT_EQ(deduite(TypePeriodeCours::SemaineB, 0), role(TypeAlternanceNommee::Q2));
    // A reference that is not the whole year gives the blank alternation to a course not every week.
    EXPECT_EQ(deduite(TypePeriodeCours::SemaineA, 0, 0, Semaines(1, 10)), vide);

    // Only the alternations linked to the course's calendar count; exact sets first, then the most
    // shared frequencies.
    const std::uint32_t c1 = NouveauCalendrier(1);
    const std::uint32_t p = NouvellePeriode(QStringLiteral("P"), Semaines(1, 10), c1);
    const std::uint32_t tout = NouvelleAlternance(QStringLiteral("XT"), 7);
    LierAPC(tout, p, c1);
    EXPECT_EQ(deduite(TypePeriodeCours::SemaineQ, 3, c1), tout);
    const std::uint32_t paire = NouvelleAlternance(QStringLiteral("XQ"), ChoixFrequenceSemainesAOuB);
    LierAPC(paire, p, c1);
    EXPECT_EQ(deduite(TypePeriodeCours::SemaineQ, 3, c1), paire);
    // At equal count, the alternation with fewer frequencies; then the exact one.
    EXPECT_EQ(deduite(TypePeriodeCours::SemaineA, 0, c1), paire);
    const std::uint32_t a = NouvelleAlternance(QStringLiteral("XA"), ChoixFrequenceSemainesA);
    LierAPC(a, p, c1);
    EXPECT_EQ(deduite(TypePeriodeCours::SemaineA, 0, c1), a);
    // A course without calendar never takes them.
    EXPECT_EQ(deduite(TypePeriodeCours::SemaineQ, 3), role(TypeAlternanceNommee::Q));

    // The guarded course write sets AlternanceAutomatique from the derived alternation.
    ASSERT_TRUE(ServicesAccesEmploiDuTemps().AlternanceDeduiteParDefaut);
    TArticleCours q = Lire(CreerCours());
    q.Periode = TypePeriodeCours::SemaineQ;
    q.ChoixSemaine = 3;
    q.Alternance = role(TypeAlternanceNommee::Q);
    EXPECT_TRUE(EstAlternanceAutomatique(Base(), q));
    q.StatutCours = TypeStatutCours::EnseignementRemplacement;
    EXPECT_FALSE(EstAlternanceAutomatique(Base(), q));
}

TEST_F(JoursEtDomainesCours, ConcernParUnePeriode) {
    const std::uint32_t c1 = NouveauCalendrier(1);
    const std::uint32_t c2 = NouveauCalendrier(2);
    const std::uint32_t p1 = NouvellePeriode(QStringLiteral("P1"), Semaines(1, 10), c1);
    const std::uint32_t p2 = NouvellePeriode(QStringLiteral("P2"), Semaines(1, 10), c2);
    // A calendar of one period widens everything to the whole year: c1 has two.
    NouvellePeriode(QStringLiteral("P1 suite"), Semaines(11, 44), c1);
    const std::uint32_t cours = CoursModifie([c1](TArticleCours& a) {
        a.Calendrier = c1;
        a.DomainePotentiel = Semaines(1, 20);
    });
    EXPECT_FALSE(EstCoursHorsPeriode(Base(), cours, p1));
    // Another calendar's period, even on the same weeks.
    EXPECT_TRUE(EstCoursHorsPeriode(Base(), cours, p2));
    AfficherPeriode(p2);
    EXPECT_TRUE(EstCoursHorsPeriodeAffichee(Base(), cours));
    AfficherPeriode(p1);
    EXPECT_FALSE(EstCoursHorsPeriodeAffichee(Base(), cours));
    ReinitialiserDomainesAffiches();
    ActualiserDansDomaineCours(Base(), cours, p1);
    EXPECT_TRUE(Lire(cours).DansDomaine);
    ActualiserDansDomaineCours(Base(), cours, p2);
    EXPECT_FALSE(Lire(cours).DansDomaine);
    // Placed on other weeks than the period's.
    TArticleCours a = Lire(cours);
    a.Etat = TypeEtatCours::Pose;
    a.DomaineCours = Semaines(15, 16);
    ASSERT_FALSE(EstEchec(Cours().ModifierArticle(cours, a)));
    EXPECT_TRUE(EstCoursHorsPeriode(Base(), cours, p1));
    // Every effective week a holiday week.
    a.Etat = TypeEtatCours::APoser;
    a.DomaineCours = TDomaine{};
    ASSERT_FALSE(EstEchec(Cours().ModifierArticle(cours, a)));
    EXPECT_FALSE(EstCoursHorsPeriode(Base(), cours, p1));
    InfosBaseDeSlot(0).DomainesFrequences[0] = Semaines(11, 52);
    EXPECT_TRUE(EstCoursHorsPeriode(Base(), cours, p1));
}

TEST_F(JoursEtDomainesCours, CoEnseignementEtSemainesDesRelations) {
    using namespace testcoursressources;
    const std::uint32_t c = CreerCours();
    Lier(c, testcoursressources::Prof, martin);
    std::uint8_t raisons = 0;
    EXPECT_FALSE(CoEnseignementAutorise(Base(), c, MasqueDomaine, raisons));
    EXPECT_EQ(raisons & CoEnseignementMoinsDeDeuxProfesseurs, CoEnseignementMoinsDeDeuxProfesseurs);
    Lier(c, Prof, durand);
    EXPECT_TRUE(CoEnseignementAutorise(Base(), c, MasqueDomaine, raisons));
    EXPECT_TRUE(ProfesseursSeChevauchent(Base(), c));
    // A distribution mode and a relation of its own alternation do not forbid it.
    TArticleCours a = Lire(c);
    a.ModeRepartition = 1;
    ASSERT_FALSE(EstEchec(Cours().ModifierArticle(c, a)));
    const std::uint32_t q = Alt().NumeroAlternanceNommee(TypeAlternanceNommee::Q);
    Lier(c, Sal, salle, MasqueDomaine, [q](TArticleRelationCoursRessource& r) { r.Alternance = q; });
    EXPECT_TRUE(CoEnseignementAutorise(Base(), c, MasqueDomaine, raisons));
    EXPECT_EQ(raisons & (CoEnseignementModeRepartition | CoEnseignementRelationAvecPrecision),
              CoEnseignementModeRepartition | CoEnseignementRelationAvecPrecision);
    EXPECT_FALSE(EstCoursEnCoEnseignementPossible(Base(), c, MasqueDomaine));
    // A class on part of the weeks covers them partly.
    Lier(c, Cla, classeA, Semaines(1, 10));
    EXPECT_FALSE(CoEnseignementAutorise(Base(), c, Semaines(1, 20), raisons));
    EXPECT_EQ(raisons & CoEnseignementRecouvrementPartiel, CoEnseignementRecouvrementPartiel);
    EXPECT_TRUE(CoEnseignementAutorise(Base(), c, Semaines(1, 10), raisons));
    const std::uint32_t seul = CreerCours();
    Lier(seul, Prof, martin, Semaines(1, 10));
    Lier(seul, Prof, durand, Semaines(11, 20));
    EXPECT_FALSE(ProfesseursSeChevauchent(Base(), seul));
    EXPECT_EQ(NombreCoursCoEnseignementAutorise(Base(), {c, seul}), 0u);

    // Weeks without class nor class part, then all covered.
    const std::uint32_t d = CoursModifie([](TArticleCours& x) { x.DomainePotentiel = Semaines(1, 20); });
    Lier(d, Cla, classeB, Semaines(1, 10));
    Lier(d, Par, partieA1, Semaines(11, 15));
    EXPECT_TRUE(SemainesSansClasseNiPartie(Base(), d));
    Lier(d, Par, partieA2, Semaines(16, 20));
    EXPECT_FALSE(SemainesSansClasseNiPartie(Base(), d));

    // Cut by the calendar's periods and the relations: the runs wholly covered.
    EXPECT_EQ(DomainesDuCoursParPeriodes(Base(), d, false).size(), 1u);
    const std::uint32_t c1 = NouveauCalendrier(1);
    NouvellePeriode(QStringLiteral("A"), Semaines(1, 10), c1);
    NouvellePeriode(QStringLiteral("B"), Semaines(11, 20), c1);
    const std::uint32_t e = CoursModifie([c1](TArticleCours& x) {
        x.DomainePotentiel = Semaines(1, 20);
        x.Calendrier = c1;
    });
    Lier(e, Prof, martin, Semaines(1, 15));
    Lier(e, Cla, classeB, Semaines(1, 20));
    std::vector<QString> textes;
    for (const TDomaine& x : DomainesDuCoursParPeriodes(Base(), e, false))
        textes.push_back(TDomaine::EnTexte(x));
    EXPECT_EQ(textes, (std::vector<QString>{TDomaine::EnTexte(Semaines(1, 15)), TDomaine::EnTexte(Semaines(16, 20))}));
    // Whole periods of c1: the potential weeks are, a relation on weeks 1..15 is not.
    EXPECT_TRUE(PeriodesNonEntieres(Base(), e, c1));
    EXPECT_FALSE(PeriodesEntieresFamille(Base(), e, c1));
    const std::uint32_t entier = CoursModifie([c1](TArticleCours& x) {
        x.DomainePotentiel = Semaines(1, 20);
        x.Calendrier = c1;
    });
    Lier(entier, Prof, durand, Semaines(11, 20));
    EXPECT_FALSE(PeriodesNonEntieres(Base(), entier, c1));
    const std::uint32_t moitie = CoursModifie([c1](TArticleCours& x) {
        x.DomainePotentiel = Semaines(1, 5);
        x.Calendrier = c1;
    });
    EXPECT_TRUE(PeriodesNonEntieres(Base(), moitie, c1));
    EXPECT_FALSE(PeriodesNonEntieres(Base(), moitie, 0));
    // A week no relation covers leaves its piece out.
    const std::uint32_t f = CoursModifie([c1](TArticleCours& x) {
        x.DomainePotentiel = Semaines(1, 20);
        x.Calendrier = c1;
    });
    Lier(f, Prof, martin, Semaines(1, 15));
    textes.clear();
    for (const TDomaine& x : DomainesDuCoursParPeriodes(Base(), f, false))
        textes.push_back(TDomaine::EnTexte(x));
    EXPECT_EQ(textes, (std::vector<QString>{TDomaine::EnTexte(Semaines(1, 15))}));
}

TEST_F(JoursEtDomainesCours, AlternancesDonneesAuxCours) {
    const std::uint32_t vide = Alt().NumeroAlternanceVide();
    const std::uint32_t h = Alt().NumeroAlternanceNommee(TypeAlternanceNommee::H);
    const std::uint32_t q1 = Alt().NumeroAlternanceNommee(TypeAlternanceNommee::Q1);
    // H lost its relations (its weeks were emptied): weekly courses derive the blank alternation.
    const std::uint32_t annee = Per().NumeroPeriodeAnneeComplete();
    for (const std::uint32_t r : Rel().RelationsDAlternance(h))
        ASSERT_FALSE(EstEchec(Rel().SupprimerArticle(r)));
    // Written through the guarded access, which sets AlternanceAutomatique.
    const auto creer = [&](TypePeriodeCours periode, const TDomaine& potentiel) {
        const std::uint32_t c = CreerCours(potentiel);
        TArticleCours a = Lire(c);
        a.Periode = periode;
        a.Alternance = vide;
        EXPECT_EQ(ModifierCoursAcces(AccesEmploiDuTempsDeBase(0), c, a), nullptr);
        return c;
    };
    const std::uint32_t chaqueSemaine = creer(TypePeriodeCours::SemaineAB, MasqueDomaine);
    const std::uint32_t partiel = creer(TypePeriodeCours::SemaineAB, Semaines(1, 10));
    const std::uint32_t semainesA = creer(TypePeriodeCours::SemaineA, MasqueDomaine);
    EXPECT_TRUE(Lire(chaqueSemaine).AlternanceAutomatique);
    EXPECT_FALSE(Lire(semainesA).AlternanceAutomatique);

    // H linked again to the whole year, the blank automatic weekly courses over the year take it.
    LierAPC(h, annee, 0);
    ASSERT_EQ(AppliquerAlternanceNommee(Base(), h), nullptr);
    EXPECT_EQ(Lire(chaqueSemaine).Alternance, h);
    EXPECT_EQ(Lire(partiel).Alternance, vide);
    EXPECT_EQ(Lire(semainesA).Alternance, vide);

    // Only the automatic ones: the partial weekly course, automatic while H had no weeks, now derives H;
    // the weeks-A course is not automatic.
    ASSERT_EQ(AppliquerAlternancesDeduites(Base(), MasqueDomaine, 0, true), nullptr);
    EXPECT_EQ(Lire(partiel).Alternance, h);
    EXPECT_EQ(Lire(semainesA).Alternance, vide);
    // Then all the courses meeting the weeks: the weeks-A course takes Q1.
    ASSERT_EQ(AppliquerAlternancesDeduites(Base(), Semaines(40, 52), 0, false), nullptr);
    EXPECT_EQ(Lire(semainesA).Alternance, q1);
    EXPECT_TRUE(Lire(semainesA).AlternanceAutomatique);
}

// AlternanceAutomatique is never stored: a base read again computes it.
TEST_F(JoursEtDomainesCours, AlternanceAutomatiqueRecalculeeALaLecture) {
    const std::uint32_t q = Alt().NumeroAlternanceNommee(TypeAlternanceNommee::Q);
    const std::uint32_t c = CoursModifie([q](TArticleCours& a) {
        a.Periode = TypePeriodeCours::SemaineQ;
        a.ChoixSemaine = 3;
        a.Alternance = q;
        a.AlternanceAutomatique = false;
    });
    // A course without a resource would not survive the load checks.
    Lier(c, testcoursressources::Prof, martin);
    ASSERT_FALSE(Lire(c).AlternanceAutomatique);
    Base().Enregistrer();
    Base().Fermer();
    Base().Ouvrir(Fichier());
    EXPECT_TRUE(Lire(c).AlternanceAutomatique);
}

// The update of every course answers for each course by its own calendar and weeks.
TEST_F(JoursEtDomainesCours, LesCoursDansLaPeriodeSelonLeurCalendrierEtLeursSemaines) {
    const std::uint32_t c1 = NouveauCalendrier(1);
    const std::uint32_t c2 = NouveauCalendrier(2);
    const std::uint32_t p1 = NouvellePeriode(QStringLiteral("P1"), Semaines(1, 10), c1);
    const std::uint32_t p2 = NouvellePeriode(QStringLiteral("P2"), Semaines(1, 10), c2);
    NouvellePeriode(QStringLiteral("P1 suite"), Semaines(11, 44), c1);
    NouvellePeriode(QStringLiteral("P2 suite"), Semaines(11, 44), c2);
    const auto cours = [&](std::uint32_t calendrier, const TDomaine& potentiel) {
        return CoursModifie([&](TArticleCours& a) {
            a.Calendrier = calendrier;
            a.DomainePotentiel = potentiel;
        });
    };
    const std::vector<std::uint32_t> numeros = {cours(c1, Semaines(1, 20)), cours(c2, Semaines(1, 20)),
                                                cours(c1, Semaines(30, 40)), cours(c2, Semaines(5, 6))};
    struct Cas {
        std::uint32_t Periode;
        std::vector<bool> Attendus;
    };
    for (const Cas& c : {Cas{p1, {true, false, false, false}}, Cas{p2, {false, true, false, true}}}) {
        for (std::size_t i = 0; i < numeros.size(); ++i) {
            // The wrong flag, written past the table's rules.
            TArticleCours a = Lire(numeros[i]);
            a.DansDomaine = !c.Attendus[i];
            ASSERT_TRUE(Cours().Handle()->XiModifierNumero(numeros[i], &a));
        }
        ActualiserCoursDansDomaine(Base(), c.Periode);
        for (std::size_t i = 0; i < numeros.size(); ++i)
            EXPECT_EQ(Lire(numeros[i]).DansDomaine, c.Attendus[i]) << c.Periode << " " << i;
    }
}

// The after-read update gives every course the flag its own deduction gives, courses of the same
// calendar and frequencies or not, whatever the flag held.
TEST_F(JoursEtDomainesCours, LaMiseAJourDesAlternancesAutomatiquesSuitChaqueCours) {
    const std::uint32_t vide = Alt().NumeroAlternanceVide();
    const std::uint32_t q = Alt().NumeroAlternanceNommee(TypeAlternanceNommee::Q);
    const std::uint32_t q1 = Alt().NumeroAlternanceNommee(TypeAlternanceNommee::Q1);
    const std::uint32_t h = Alt().NumeroAlternanceNommee(TypeAlternanceNommee::H);
    struct Cas {
        TypePeriodeCours Periode;
        std::uint8_t Choix;
        std::uint32_t Alternance;
        TypeStatutCours Statut;
    };
    const std::vector<Cas> cas = {
        {TypePeriodeCours::SemaineQ, 3, q, TypeStatutCours::EnseignementNormal},
        {TypePeriodeCours::SemaineQ, 3, vide, TypeStatutCours::EnseignementNormal},
        {TypePeriodeCours::SemaineQ, 1, q1, TypeStatutCours::EnseignementNormal},
        {TypePeriodeCours::SemaineA, 0, q1, TypeStatutCours::EnseignementNormal},
        {TypePeriodeCours::SemaineAB, 0, h, TypeStatutCours::EnseignementNormal},
        {TypePeriodeCours::SemaineAB, 0, q, TypeStatutCours::EnseignementNormal},
        {TypePeriodeCours::SemaineQ, 3, q, TypeStatutCours::EnseignementRemplacement},
    };
    std::vector<std::uint32_t> numeros;
    for (const Cas& c : cas)
        numeros.push_back(CoursModifie([&](TArticleCours& a) {
            a.Periode = c.Periode;
            a.ChoixSemaine = c.Choix;
            a.Alternance = c.Alternance;
            a.StatutCours = c.Statut;
        }));
    std::vector<bool> attendus;
    for (const std::uint32_t n : numeros) {
        attendus.push_back(EstAlternanceAutomatique(Base(), Lire(n)));
        // The wrong flag, written past the table's rules.
        TArticleCours a = Lire(n);
        a.AlternanceAutomatique = !attendus.back();
        ASSERT_TRUE(Cours().Handle()->XiModifierNumero(n, &a));
    }
    EXPECT_TRUE(std::count(attendus.begin(), attendus.end(), true) > 0);
    EXPECT_TRUE(std::count(attendus.begin(), attendus.end(), false) > 0);
    ActualiserAlternancesAutomatiques(Base());
    for (std::size_t i = 0; i < numeros.size(); ++i)
        EXPECT_EQ(Lire(numeros[i]).AlternanceAutomatique, attendus[i]) << i;
}

TEST_F(JoursEtDomainesCours, LimiteDEtirementDUneCarteDeCours) {
    const std::uint32_t ppj = InfosBaseDeSlot(0).PlacesParJour;
    ASSERT_GE(ppj, 8u);
    // Day 1, places ppj+2 .. ppj+3, weeks 1..10, taught by MARTIN in room B12.
    const auto place = [this](std::uint32_t debut, std::uint32_t duree, TypePeriodeCours periode) {
        return CoursModifie([&](TArticleCours& a) {
            a.Place = debut;
            a.Duree = duree;
            a.Periode = periode;
            a.DomaineCours = Semaines(1, 10);
            a.Etat = TypeEtatCours::Pose;
        });
    };
    const std::uint32_t cours = place(ppj + 2, 2, TypePeriodeCours::SemaineAB);
    Lier(cours, Prof, martin, Semaines(1, 10));
    const auto limite = [&](int direction, bool agrandir = true, bool dispos = false) {
        return LimiteRedimensionnementCours(Base(), cours, direction, agrandir, dispos, false, false);
    };
    EXPECT_EQ(limite(1, false), 1u);
    EXPECT_EQ(limite(0), 2u);
    // Free day: up to its ends.
    EXPECT_EQ(limite(-1), 4u);
    EXPECT_EQ(limite(1), ppj - 2);
    // Another course of MARTIN two places after the end stops the growth there.
    const std::uint32_t autre = place(ppj + 6, 1, TypePeriodeCours::SemaineA);
    Lier(autre, Prof, martin, Semaines(1, 10));
    EXPECT_EQ(limite(1), 4u);
    // On weeks B only, the course no longer meets it.
    {
        TArticleCours a = Lire(cours);
        a.Periode = TypePeriodeCours::SemaineB;
        ASSERT_FALSE(EstEchec(Cours().ModifierArticle(cours, a)));
    }
    EXPECT_EQ(limite(1), ppj - 2);
    // A hard unavailability of MARTIN just before the card, counted only with the availabilities.
    auto dispo = OrdreCreerDisponibilite(*TableDisponibilite(Base()), TypeGenreArticleDispo::GA_Professeur, martin,
                                         TypeGenreDisponibilite::GD_IndisponibiliteDure, ppj, ppj, Semaines(1, 52),
                                         ModeFaire);
    ASSERT_EQ(dispo->Executer(), nullptr);
    EXPECT_EQ(limite(-1, true, true), 3u);
    EXPECT_EQ(limite(-1), 4u);

    // An unplaced course grows to a whole day; a course with no resource by a day's places.
    const std::uint32_t libre = CoursModifie([](TArticleCours& a) { a.Place = NONPLACE(0); });
    EXPECT_EQ(LimiteRedimensionnementCours(Base(), libre, 1, true, false, false, false), ppj);
    const std::uint32_t seul = place(2 * ppj + 1, 3, TypePeriodeCours::SemaineAB);
    EXPECT_EQ(LimiteRedimensionnementCours(Base(), seul, 1, true, false, false, false), 3u + ppj);
    // A card that touches the end of its day cannot grow that way.
    const std::uint32_t finDeJour = place(2 * ppj - 2, 2, TypePeriodeCours::SemaineAB);
    Lier(finDeJour, Prof, durand, Semaines(1, 10));
    EXPECT_EQ(LimiteRedimensionnementCours(Base(), finDeJour, 1, true, false, false, false), 2u);
}

TEST_F(JoursEtDomainesCours, UneSalleADeuxOccurrencesSupporteUnAutreCours) {
    const std::uint32_t ppj = InfosBaseDeSlot(0).PlacesParJour;
    {
        TNetSalle& salles = *TableSalle(Base());
        TArticleSalle s{};
        ASSERT_TRUE(salles.LireArticle(salle, s));
        s.NombreDOccurences = 2;
        ASSERT_FALSE(EstEchec(salles.ModifierArticle(salle, s)));
    }
    const auto place = [this](std::uint32_t debut) {
        return CoursModifie([&](TArticleCours& a) {
            a.Place = debut;
            a.Duree = 1;
            a.Periode = TypePeriodeCours::SemaineAB;
            a.DomaineCours = Semaines(1, 10);
            a.Etat = TypeEtatCours::Pose;
        });
    };
    const std::uint32_t cours = place(0);
    Lier(cours, Sal, salle, Semaines(1, 10));
    Lier(place(2), Sal, salle, Semaines(1, 10));
    EXPECT_EQ(LimiteRedimensionnementCours(Base(), cours, 1, true, false, false, false), ppj);
    // A second course there takes the room's last occurrence.
    Lier(place(2), Sal, salle, Semaines(1, 10));
    EXPECT_EQ(LimiteRedimensionnementCours(Base(), cours, 1, true, false, false, false), 2u);
}

} // namespace cas_JoursEtDomainesCoursTest
