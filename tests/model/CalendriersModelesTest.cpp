// Calendars and the periods of their models on a whole school base: terms, half-years and weekly
// periods generated from a school year (with their alternations found by role, whatever the language),
// a second run that changes nothing more, the rebuilding of the only calendar of a model, the calendar
// orders with their refusals, deletions moving classes and courses, check-only runs that write nothing
// and orders failing half way that leave the base as it was.
#include "model/calendrier/OrdresZEF_CalendrierModele.h"
#include "model/calendrier/OrdresZEF_PeriodesModele.h"

#include "BaseCoursRessourcesTest.h"
#include "ImageBaseTest.h"
#include "model/calendrier/OrdresZEF_Alternance.h"
#include "model/calendrier/OrdresZEF_Periode.h"
#include "model/calendrier/RequetesPeriodes.h"
#include "model/calendrier/WinAlternance.h"
#include "model/calendrier/WinJourFerie.h"
#include "model/calendrier/WinPeriode.h"
#include "model/calendrier/WinRelationAlternancePeriodeCalendrier.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/WinClasse.h"

#include <gtest/gtest.h>
#include <tuple>
#include <vector>

namespace cas_CalendriersModelesTest {

using testcoursressources::Semaines;

std::tuple<int, int, int> Refus(const IResultat& r) {
    if (!EstEchec(r)) return {0, 0, 0};
    auto code = std::dynamic_pointer_cast<TResultatParCode>(r);
    return code ? std::tuple<int, int, int>{code->GetModule(), code->GetCode(), code->GetNum()}
                : std::tuple<int, int, int>{-1, -1, -1};
}

TDomaine Sauf(TDomaine d, const std::vector<int>& semaines) {
    for (const int s : semaines)
        d.Octets[s / 8] = quint8(d.Octets[s / 8] & ~(1u << (s % 8)));
    return d;
}

class CalendriersModeles : public testcoursressources::EcoleCoursRessources {
protected:
    double debut = 0, fin = 0;

    void SetUp() override {
        EcoleCoursRessources::SetUp();
        // 36 weeks from Monday 3 September 2012, no holiday week.
        debut = JoursDeDateFeriee(QDate(2012, 9, 3));
        fin = debut + 35 * 7 + 4;
        TypeInfosBase& i = InfosBaseDeSlot(0);
        i.PremiereDate = debut;
        i.DerniereDate = fin;
        i.NombreSemaines = 36;
        i.DomainesFrequences[0] = MasqueDomaine;
    }

    static TNetCalendrier& Cal() { return *HandlesCalendrier[0]; }
    static TNetPeriode& Per() { return *TablePeriode(Base()); }
    static TNetAlternance& Alt() { return *TableAlternance(Base()); }
    static TNetRelationAlternancePeriodeCalendrier& Rel() { return *TableRelationAlternancePeriodeCalendrier(Base()); }

    static std::uint32_t NouveauCalendrier(const QString& nom, std::uint8_t modele, std::uint32_t rang) {
        auto ordre = OrdreCreerCalendrier(Cal(), nom, modele, rang, ModeFaire);
        EXPECT_EQ(ordre->Executer(), nullptr);
        return ordre->GetArticleCree();
    }
    IResultat Generer(std::uint8_t modele, std::uint32_t calendrier, const TDomainesFrequencesModele& f = {},
                      std::uint8_t mode = ModeFaire) {
        return TOrdreCreerPeriodesPourCalendrier(Per(), modele, calendrier, debut, fin, f, mode).Executer();
    }
    // The week sets of the calendar's periods other than the whole year, in index order of the table.
    static std::vector<QString> DomainesDe(std::uint32_t calendrier) {
        std::vector<QString> r;
        for (const std::uint32_t p : Rel().PeriodesDuCalendrier(calendrier, false))
            if (!Per().EstPeriodeAnneeCompleteNumero(p)) r.push_back(TDomaine::EnTexte(Per().DomaineDePeriode(p)));
        std::sort(r.begin(), r.end());
        return r;
    }
    static std::uint32_t Role(TypeAlternanceNommee role) { return Alt().NumeroAlternanceNommee(role); }
};

TEST_F(CalendriersModeles, TrimestresEtSemestresDUneAnneeScolaire) {
    const struct {
        std::vector<int> feriees;
        std::uint32_t numerateurAnnee;
        std::vector<TDomaine> trimestres;
        std::vector<std::uint32_t> numerateurs;
    } cas[] = {
        {{}, 36, {Semaines(1, 12), Semaines(13, 24), Semaines(25, 36)}, {12, 12, 12}},
        // Holiday weeks 8 and 9 push the terms back by two weeks; the term alternations exist now and
        // keep their numerators.
        {{8, 9}, 35, {Semaines(1, 14), Semaines(15, 26), Semaines(27, 36)}, {12, 12, 12}},
    };
    for (const auto& c : cas) {
        InfosBaseDeSlot(0).DomainesFrequences[0] = Sauf(MasqueDomaine, c.feriees);
        InfosBaseDeSlot(0).NombreSemaines = c.numerateurAnnee;
        const std::uint32_t calendrier = NouveauCalendrier(QStringLiteral("Trimestres"), 0, Cal().NombreDeCalendriers() + 1);
        ASSERT_EQ(Generer(ModeleCalendrierTrimestres, calendrier), nullptr);
        const TypeAlternanceNommee roles[] = {TypeAlternanceNommee::T1, TypeAlternanceNommee::T2,
                                              TypeAlternanceNommee::T3};
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t a = Role(roles[k]);
            ASSERT_NE(a, 0u);
            EXPECT_EQ(Alt().NumerateurDAlternance(a), c.numerateurs[std::size_t(k)]) << k;
            EXPECT_EQ(TDomaine::EnTexte(Alt().DomaineDAlternance(a)), TDomaine::EnTexte(c.trimestres[std::size_t(k)]));
            // The term's period in the calendar carries that alternation.
            const std::vector<std::uint32_t> relations = Rel().RelationsDAlternance(a);
            ASSERT_FALSE(relations.empty());
            const TArticleRelationAlternancePeriodeCalendrier r = Rel().Article(relations.back());
            EXPECT_EQ(r.Calendrier, calendrier);
            EXPECT_EQ(TDomaine::EnTexte(Per().DomaineDePeriode(r.Periode)),
                      TDomaine::EnTexte(c.trimestres[std::size_t(k)]));
            EXPECT_EQ(Per().Article(r.Periode).Couleur, PaletteCouleursPeriodes()[std::size_t(2 + k)]);
        }
        const std::uint32_t t12 = Role(TypeAlternanceNommee::T12);
        EXPECT_EQ(Alt().NumerateurDAlternance(t12), c.numerateurs[0] + c.numerateurs[1]);
        EXPECT_EQ(Rel().NombreRelationsDAlternanceEtCalendrier(t12, calendrier), 2u);
        // Its own calendar's periods only, whatever the other cases left.
        TOrdreSupprimerCalendrier suppression(Cal(), false, ModeFaire);
        suppression.SetArticle(calendrier);
        ASSERT_EQ(suppression.Executer(), nullptr);
    }

    InfosBaseDeSlot(0).DomainesFrequences[0] = MasqueDomaine;
    InfosBaseDeSlot(0).NombreSemaines = 35;
    const std::uint32_t semestres = NouveauCalendrier(QStringLiteral("Semestres"), 1, 9);
    ASSERT_EQ(Generer(ModeleCalendrierSemestres, semestres), nullptr);
    EXPECT_EQ(Alt().NumerateurDAlternance(Role(TypeAlternanceNommee::S1)), 18u);
    EXPECT_EQ(Alt().NumerateurDAlternance(Role(TypeAlternanceNommee::S2)), 17u);
    EXPECT_EQ(DomainesDe(semestres),
              (std::vector<QString>{TDomaine::EnTexte(Semaines(1, 18)), TDomaine::EnTexte(Semaines(19, 36))}));
}

// The ordinary courses of the calendar placed on a term's weeks with the blank alternation take the
// term's; those of another calendar or on other weeks keep theirs.
TEST_F(CalendriersModeles, LesCoursDuCalendrierSuiventLAlternanceDeLaPeriode) {
    const std::uint32_t trimestres = NouveauCalendrier(QStringLiteral("Trimestres"), 0, 1);
    const std::uint32_t autre = NouveauCalendrier(QStringLiteral("Autre"), 3, 2);
    const std::uint32_t vide = Alt().NumeroAlternanceVide();
    const auto cours = [&](std::uint32_t calendrier, const TDomaine& semaines) {
        const std::uint32_t c = CreerCours();
        TArticleCours a;
        EXPECT_TRUE(Cours().LireArticle(c, a));
        a.Calendrier = calendrier;
        a.DomaineCours = semaines;
        a.Alternance = vide;
        EXPECT_FALSE(EstEchec(Cours().ModifierArticle(c, a)));
        return c;
    };
    const std::uint32_t suit = cours(trimestres, Semaines(13, 24));
    const std::uint32_t ailleurs = cours(autre, Semaines(13, 24));
    const std::uint32_t autresSemaines = cours(trimestres, Semaines(13, 20));
    ASSERT_EQ(Generer(ModeleCalendrierTrimestres, trimestres), nullptr);
    const auto alternance = [](std::uint32_t c) {
        TArticleCours a;
        EXPECT_TRUE(Cours().LireArticle(c, a));
        return a.Alternance;
    };
    EXPECT_EQ(alternance(suit), Role(TypeAlternanceNommee::T2));
    EXPECT_EQ(alternance(ailleurs), vide);
    EXPECT_EQ(alternance(autresSemaines), vide);
}

TEST_F(CalendriersModeles, SemainesGenereesEtRelanceeSansDoublon) {
    fin = debut + 3 * 7 + 4; // four weeks
    TDomainesFrequencesModele f{};
    f[0] = Sauf(Semaines(1, 4), {3});
    TDomaine::Inclure(f[1], 1);
    TDomaine::Inclure(f[2], 2);
    InfosBaseDeSlot(0).CouleursFrequences = {0x111111, 0x222222, 0, 0};
    const std::uint32_t hebdo = NouveauCalendrier(QStringLiteral("Semaines"), 2, 1);
    ASSERT_EQ(Generer(ModeleCalendrierSemaines, hebdo, f), nullptr);
    const struct {
        int semaine;
        QString libelle, abreviation, code;
        std::uint32_t couleur, numerateur;
    } cas[] = {
        {1, QStringLiteral("Semaine 1"), QStringLiteral("1"), QStringLiteral("1"), 0x111111, 1},
        {2, QStringLiteral("Semaine 2"), QStringLiteral("2"), QStringLiteral("2"), 0x222222, 1},
        {3, QStringLiteral("Semaine fériée 3"), QStringLiteral("F"), QStringLiteral("F3"), 255, 0},
        {4, QStringLiteral("Semaine 4"), QStringLiteral("4"), QStringLiteral("4"), 255, 1},
    };
    for (const auto& c : cas) {
        TDomaine d{};
        TDomaine::Inclure(d, c.semaine);
        std::uint32_t p = 0;
        ASSERT_TRUE(Per().ChercherPeriode(d, c.libelle, p)) << c.semaine;
        const TArticlePeriode a = Per().Article(p);
        EXPECT_EQ(a.Abreviation.VersChaine(), c.abreviation);
        EXPECT_EQ(a.LibelleRacine.VersChaine(), c.abreviation);
        EXPECT_EQ(a.Couleur, c.couleur) << c.semaine;
        const std::uint32_t alternance = Alt().NumeroAlternanceParCode(c.code);
        ASSERT_NE(alternance, 0u) << c.code.toStdString();
        EXPECT_EQ(Alt().NumerateurDAlternance(alternance), c.numerateur);
        EXPECT_EQ(AlternanceDePeriode(Base(), p, hebdo), alternance);
    }
    const std::uint32_t periodes = Per().NombreDePeriodes(), alternances = Alt().NombreAlternances(),
                        relations = Rel().Nombre();
    ASSERT_EQ(Generer(ModeleCalendrierSemaines, hebdo, f), nullptr);
    EXPECT_EQ(Per().NombreDePeriodes(), periodes);
    EXPECT_EQ(Alt().NombreAlternances(), alternances);
    EXPECT_EQ(Rel().Nombre(), relations);
}

TEST_F(CalendriersModeles, LaSemaineDevenueFerieeSuitSesValeursGenerees) {
    fin = debut + 3 * 7 + 4;
    TDomainesFrequencesModele f{};
    f[0] = Semaines(1, 4);
    const std::uint32_t hebdo = NouveauCalendrier(QStringLiteral("Semaines"), 2, 1);
    ASSERT_EQ(Generer(ModeleCalendrierSemaines, hebdo, f), nullptr);
    TDomaine s2{}, s3{};
    TDomaine::Inclure(s2, 2);
    TDomaine::Inclure(s3, 3);
    std::uint32_t p2 = 0, p3 = 0;
    ASSERT_TRUE(Per().ChercherPeriode(s2, QStringLiteral("Semaine 2"), p2));
    ASSERT_TRUE(Per().ChercherPeriode(s3, QStringLiteral("Semaine 3"), p3));
    // The user renamed week 2; weeks 2 and 3 become holiday weeks.
    TArticlePeriode a = Per().Article(p2);
    a.Libelle = QStringLiteral("Rentrée");
    ASSERT_FALSE(EstEchec(Per().ModifierArticle(p2, a)));
    InfosBaseDeSlot(0).DomainesFrequences[0] = Sauf(MasqueDomaine, {2, 3});
    for (const std::uint32_t p : {p2, p3}) {
        TOrdreMettreAJourPeriodeHebdoSelonFrequence ordre(Per(), ModeFaire);
        ordre.SetArticle(p);
        ASSERT_EQ(ordre.Executer(), nullptr);
    }
    EXPECT_EQ(Per().Article(p2).Libelle.VersChaine(), QStringLiteral("Rentrée"));
    EXPECT_EQ(Per().Article(p3).Libelle.VersChaine(), QStringLiteral("Semaine fériée 3"));
    for (const std::uint32_t p : {p2, p3}) {
        EXPECT_EQ(Per().Article(p).Abreviation.VersChaine(), QStringLiteral("F"));
        EXPECT_EQ(Per().Article(p).Couleur, 255u);
    }
    // The generated alternation of each week became its holiday one.
    EXPECT_EQ(Alt().CodeDAlternance(AlternanceDePeriode(Base(), p3, hebdo)), QStringLiteral("F3"));
    EXPECT_EQ(Alt().NumerateurDAlternance(AlternanceDePeriode(Base(), p3, hebdo)), 0u);
}

TEST_F(CalendriersModeles, OrdresDeCalendriersEtLeursRefus) {
    const std::uint32_t c1 = NouveauCalendrier(QStringLiteral("Trimestres"), 0, 1);
    EXPECT_EQ(Refus(OrdreCreerCalendrier(Cal(), QStringLiteral("Autre"), 1, 1, ModeFaire)->Executer()),
              std::make_tuple(int(ModuleCalendrier), CodeRangCalendrierExistant, int(c1)));
    const std::uint32_t c2 = NouveauCalendrier(QStringLiteral("Trimestres bis"), 0, 2);
    const TDomainesFrequencesModele f{};
    EXPECT_EQ(Refus(TOrdreReinitialiserCalendrierDeModele(Cal(), 0, debut, fin, f, ModeFaire).Executer()),
              std::make_tuple(int(ModuleCalendrier), CodeCalendrierDeModeleNonUnique, 0));
    EXPECT_EQ(Refus(TOrdreReinitialiserCalendrierDeModele(Cal(), 3, debut, fin, f, ModeFaire).Executer()),
              std::make_tuple(int(ModuleCalendrier), CodeModeleCalendrierInvalide, 3));
    // A rank in use is refused; a free one is taken.
    ASSERT_TRUE(Cal().Handle()->XiLire(c2));
    EXPECT_EQ(std::get<1>(Refus(OrdreModifierRangCalendrier(Cal(), 1, ModeFaire)->Executer())), CodeModificationImpossible);
    ASSERT_TRUE(Cal().Handle()->XiLire(c2));
    EXPECT_EQ(OrdreModifierRangCalendrier(Cal(), 5, ModeFaire)->Executer(), nullptr);
    EXPECT_EQ(Cal().RangDeCalendrier(c2), 5u);
}

TEST_F(CalendriersModeles, SupprimerUnCalendrierDeplaceClassesEtCours) {
    const std::uint32_t c1 = NouveauCalendrier(QStringLiteral("Un"), 3, 1);
    const std::uint32_t c2 = NouveauCalendrier(QStringLiteral("Deux"), 3, 2);
    const std::uint32_t vide = Alt().NumeroAlternanceVide();
    const std::uint32_t propre = ExecuterEtRetourner(OrdreCreerPeriode(Per(), QStringLiteral("P1"), Semaines(1, 10), c1, ModeFaire), false);
    const std::uint32_t partagee = ExecuterEtRetourner(OrdreCreerPeriode(Per(), QStringLiteral("P2"), Semaines(11, 20), c1, ModeFaire), false);
    ExecuterEtRetourner(OrdreCreerRelationAlternancePeriodeCalendrier(Rel(), vide, partagee, c2, ModeFaire), false);
    TNetClasse& classes = *ClassesBaseCourante();
    TArticleClasse classe = classes.Article(classeA);
    classe.Calendrier = c1;
    ASSERT_FALSE(EstEchec(classes.ModifierArticle(classeA, classe)));
    const std::uint32_t cours = CreerCours();
    TArticleCours a;
    ASSERT_TRUE(Cours().LireArticle(cours, a));
    a.Calendrier = c1;
    ASSERT_FALSE(EstEchec(Cours().ModifierArticle(cours, a)));

    // Checking writes nothing.
    const ImageBase avant = Image(Base());
    TOrdreSupprimerCalendrier verification(Cal(), false, ModeVerifier);
    verification.SetArticle(c1);
    EXPECT_EQ(verification.Executer(), nullptr);
    EXPECT_EQ(Image(Base()), avant);

    TOrdreSupprimerCalendrier suppression(Cal(), false, ModeFaire);
    suppression.SetArticle(c1);
    ASSERT_EQ(suppression.Executer(), nullptr);
    EXPECT_FALSE(Cal().CalendrierExiste(c1));
    EXPECT_EQ(classes.Article(classeA).Calendrier, c2);
    ASSERT_TRUE(Cours().LireArticle(cours, a));
    EXPECT_EQ(a.Calendrier, c2);
    EXPECT_FALSE(Per().PeriodeExiste(propre));
    EXPECT_TRUE(Per().PeriodeExiste(partagee));
    EXPECT_TRUE(Rel().RelationsDeCalendrier(c1).empty());

    // The last calendar leaves its classes and courses without one.
    suppression.SetArticle(c2);
    ASSERT_EQ(suppression.Executer(), nullptr);
    EXPECT_EQ(classes.Article(classeA).Calendrier, 0u);
    ASSERT_TRUE(Cours().LireArticle(cours, a));
    EXPECT_EQ(a.Calendrier, 0u);
    EXPECT_FALSE(Per().PeriodeExiste(partagee));
}

TEST_F(CalendriersModeles, ReconstruireLeCalendrierLaisseUneCopieAuxAutres) {
    const std::uint32_t trimestres = NouveauCalendrier(QStringLiteral("Trimestres"), 0, 1);
    const std::uint32_t autre = NouveauCalendrier(QStringLiteral("Perso"), 3, 2);
    ASSERT_EQ(Generer(ModeleCalendrierTrimestres, trimestres), nullptr);
    const std::uint32_t t1 = Rel().Article(Rel().RelationsDAlternance(Role(TypeAlternanceNommee::T1)).back()).Periode;
    const QString libelle = Per().Article(t1).Libelle.VersChaine();
    ExecuterEtRetourner(OrdreCreerRelationAlternancePeriodeCalendrier(Rel(), Alt().NumeroAlternanceVide(), t1, autre, ModeFaire), false);

    const ImageBase avant = Image(Base());
    const TDomainesFrequencesModele f{};
    EXPECT_EQ(TOrdreReinitialiserCalendrierDeModele(Cal(), 0, debut, fin, f, ModeVerifier).Executer(), nullptr);
    EXPECT_EQ(Image(Base()), avant);

    ASSERT_EQ(TOrdreReinitialiserCalendrierDeModele(Cal(), 0, debut, fin, f, ModeFaire).Executer(), nullptr);
    std::uint32_t copie = 0;
    ASSERT_TRUE(Per().ChercherPeriode(Semaines(1, 12), libelle + QStringLiteral("_1"), copie));
    EXPECT_TRUE(ExistePeriodeDansCalendrier(Base(), copie, autre));
    EXPECT_FALSE(ExistePeriodeDansCalendrier(Base(), copie, trimestres));
    EXPECT_EQ(DomainesDe(trimestres), (std::vector<QString>{TDomaine::EnTexte(Semaines(1, 12)),
                                                            TDomaine::EnTexte(Semaines(13, 24)),
                                                            TDomaine::EnTexte(Semaines(25, 36))}));
}

TEST_F(CalendriersModeles, UneGenerationQuiEchoueLaisseLaBaseCommeAvant) {
    // The calendar does not exist: the first period's relation is refused after its alternation and
    // period were made.
    const ImageBase avant = Image(Base());
    EXPECT_TRUE(EstEchec(Generer(ModeleCalendrierTrimestres, 77)));
    EXPECT_EQ(Image(Base()), avant);
    // And a check run writes nothing.
    const std::uint32_t c = NouveauCalendrier(QStringLiteral("Trimestres"), 0, 1);
    const ImageBase ensuite = Image(Base());
    EXPECT_EQ(Generer(ModeleCalendrierTrimestres, c, {}, ModeVerifier), nullptr);
    EXPECT_EQ(Image(Base()), ensuite);
}

} // namespace cas_CalendriersModelesTest
