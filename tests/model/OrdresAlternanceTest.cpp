// The orders of the alternations and of their relations with periods and calendars, on a whole school
// base: creations and changes with their refusals, deletions cascading only to what uses the deleted
// alternation, the reset of annual alternations (found by role, in any language), the removal of unused
// week alternations, and orders that fail half way leaving the base as it was.
#include "model/calendrier/OrdresZEF_Alternance.h"
#include "model/calendrier/OrdresZEF_Periode.h"

#include "BaseCoursRessourcesTest.h"
#include "core/Dictionnaire.h"
#include "database/RegistreDependants.h"
#include "model/calendrier/WinPeriode.h"
#include "model/ecole/WinCalendrier.h"

#include <gtest/gtest.h>
#include <span>
#include <tuple>

namespace cas_OrdresAlternanceTest {

using testcoursressources::Semaines;

constexpr TypeModule ModuleTextesOrdresAlternance = 9411;
const TMessageCompile TextesAnglaisOrdresAlternance[] = {
    {1, "WinAlternanceH", "W"},
    {2, "WinAlternanceQ", "F"},
    {3, "WinAlternanceQ1", "FA"},
    {4, "WinAlternanceQ2", "FB"},
};

void ChangerLangue(std::span<const TMessageCompile> textes) {
    EnregistrerMessagesCompiles(ModuleTextesOrdresAlternance, textes);
    FinaliserDictionnaire();
}

// (module, code, number) of a failure: the first coded result, looking inside a container.
std::tuple<int, int, int> Refus(const IResultat& r) {
    if (!EstEchec(r)) return {0, 0, 0};
    auto code = std::dynamic_pointer_cast<TResultatParCode>(r);
    if (code && code->GetModule() == 0)
        for (const IResultat& sous : r->TousLesResultats())
            if (auto c = std::dynamic_pointer_cast<TResultatParCode>(sous); c && c->GetModule() != 0) {
                code = c;
                break;
            }
    return code ? std::tuple<int, int, int>{code->GetModule(), code->GetCode(), code->GetNum()}
                : std::tuple<int, int, int>{-1, -1, -1};
}

class OrdresAlternance : public testcoursressources::EcoleCoursRessources {
protected:
    void TearDown() override {
        ChangerLangue({});
        EcoleCoursRessources::TearDown();
    }

    static TNetAlternance& Alt() { return *TableAlternance(Base()); }
    static TNetRelationAlternancePeriodeCalendrier& Rel() {
        return *TableRelationAlternancePeriodeCalendrier(Base());
    }
    static std::uint32_t Annee() { return TablePeriode(Base())->NumeroPeriodeAnneeComplete(); }
    static std::uint32_t Vide() { return Alt().NumeroAlternanceVide(); }
    static std::uint32_t Nommee(TypeAlternanceNommee role) { return Alt().NumeroAlternanceNommee(role); }

    // A unit order run on that record.
    template <class Fabrique> static IResultat Sur(TNetXi& table, std::uint32_t numero, Fabrique fabrique) {
        table.Handle()->XiLire(numero);
        return fabrique()->Executer();
    }

    static std::uint32_t NouvelleAlternance(const QString& code, const TDomaine& domaine = TDomaine{}) {
        auto ordre = OrdreCreerAlternance(Alt(), code, 0, ChoixFrequenceHebdomadaire, domaine, ModeFaire);
        EXPECT_EQ(ordre->Executer(), nullptr);
        return ordre->GetArticleCree();
    }
    static std::uint32_t NouvellePeriode(const QString& libelle, const TDomaine& d) {
        TArticlePeriode p{};
        InitialiserPeriodeAnneeComplete(p);
        p.Libelle = libelle;
        p.DomainePeriode = d;
        std::uint32_t n = 0;
        EXPECT_FALSE(EstEchec(TablePeriode(Base())->CreerArticle(p, n)));
        return n;
    }
    static std::uint32_t NouveauCalendrier(const QString& nom) {
        TNetCalendrier& calendriers = *HandlesCalendrier[0];
        TArticleCalendrier c{};
        TNetCalendrier::InitialiserArticleCalendrier(c);
        c.Libelle = nom;
        c.ModeleCalendrier = 3;
        c.Rang = calendriers.NombreDeCalendriers() + 1;
        std::uint32_t n = 0;
        EXPECT_FALSE(EstEchec(calendriers.CreerArticle(c, n)));
        return n;
    }
    static std::uint32_t Relier(std::uint32_t a, std::uint32_t p, std::uint32_t c) {
        return ExecuterEtRetourner(OrdreCreerRelationAlternancePeriodeCalendrier(Rel(), a, p, c, ModeFaire),
                                   false);
    }
    std::uint32_t CoursDAlternance(std::uint32_t alternance) {
        const std::uint32_t c = CreerCours();
        TArticleCours a;
        EXPECT_TRUE(Cours().LireArticle(c, a));
        a.Alternance = alternance;
        EXPECT_FALSE(EstEchec(Cours().ModifierArticle(c, a)));
        return c;
    }
    std::uint32_t AlternanceDeCours(std::uint32_t c) {
        TArticleCours a;
        EXPECT_TRUE(Cours().LireArticle(c, a));
        return a.Alternance;
    }
    std::uint32_t AlternanceDeRelation(std::uint32_t r) {
        TArticleRelationCoursRessource a;
        EXPECT_TRUE(Relations().LireArticle(r, a));
        return a.Alternance;
    }
    static std::vector<QString> Orphelines() {
        std::vector<QString> textes;
        for (const TReferenceOrpheline& r : ReferencesOrphelines(Base()))
            textes.push_back(TexteReferenceOrpheline(r));
        return textes;
    }
};

TEST_F(OrdresAlternance, CreationCutsTheCodeAndRefusesACodeHeldInAnyCase) {
    const std::uint32_t n = NouvelleAlternance(QStringLiteral("abcd"), Semaines(3, 5));
    ASSERT_NE(n, 0u);
    EXPECT_EQ(Alt().CodeDAlternance(n), QStringLiteral("abc"));
    EXPECT_TRUE(TDomaine::Egaux(Alt().DomaineDAlternance(n), Semaines(3, 5)));

    const std::uint32_t avant = Alt().NombreAlternances();
    auto doublon = OrdreCreerAlternance(Alt(), QStringLiteral("ABC"), 1, 1, TDomaine{}, ModeFaire);
    EXPECT_EQ(Refus(doublon->Executer()), std::make_tuple(ModuleAlternance, CodeAlternanceExistante, int(n)));
    // Checks only: the refusals are found, nothing is created.
    EXPECT_EQ(
        Refus(OrdreCreerAlternance(Alt(), QStringLiteral("Abc"), 1, 1, TDomaine{}, ModeVerifier)->Executer()),
        std::make_tuple(ModuleAlternance, CodeAlternanceExistante, int(n)));
    EXPECT_EQ(OrdreCreerAlternance(Alt(), QStringLiteral("NEW"), 1, 1, TDomaine{}, ModeVerifier)->Executer(),
              nullptr);
    EXPECT_EQ(Alt().NombreAlternances(), avant);

    // The built-in ones the base lacks come back, the others are left alone.
    const std::uint32_t q2 = Nommee(TypeAlternanceNommee::Q2);
    ASSERT_EQ(
        Sur(Alt(), q2, [] { return std::make_unique<TOrdreSupprimerAlternance>(Alt(), true, ModeFaire); }),
        nullptr);
    EXPECT_EQ(TOrdreCreerAlternancesParDefaut(Alt(), ModeFaire).Executer(), nullptr);
    EXPECT_NE(Nommee(TypeAlternanceNommee::Q2), 0u);
    EXPECT_EQ(Alt().ChoixFrequenceDAlternance(Nommee(TypeAlternanceNommee::Q2)), ChoixFrequenceSemainesB);
    EXPECT_EQ(Alt().NombreAlternances(), avant);
}

TEST_F(OrdresAlternance, CodeChangesRefuseDuplicatesAndBuiltInAlternations) {
    const std::uint32_t f12 = NouvelleAlternance(QStringLiteral("F12"));
    const std::uint32_t autre = NouvelleAlternance(QStringLiteral("xy"));
    const auto code = [](std::uint32_t n, const QString& c, std::uint8_t mode = ModeFaire) {
        return Refus(Sur(Alt(), n, [&] { return OrdreModifierCodeAlternance(Alt(), c, mode); }));
    };
    EXPECT_EQ(code(f12, QStringLiteral("XY")),
              std::make_tuple(ModuleAlternance, CodeAlternanceExistante, int(autre)));
    EXPECT_EQ(
        code(Nommee(TypeAlternanceNommee::Q1), QStringLiteral("ZZ")),
        std::make_tuple(ModuleAlternance, CodeModificationInterdite, int(Nommee(TypeAlternanceNommee::Q1))));
    EXPECT_EQ(code(Vide(), QStringLiteral("ZZ")),
              std::make_tuple(ModuleAlternance, CodeModificationInterdite, int(Vide())));
    EXPECT_EQ(code(f12, QStringLiteral("ZZ"), ModeVerifier), std::make_tuple(0, 0, 0));
    EXPECT_EQ(Alt().CodeDAlternance(f12), QStringLiteral("F12"));
    // Its own code in another case, then a new one cut to 3 characters.
    EXPECT_EQ(code(f12, QStringLiteral("f12")), std::make_tuple(0, 0, 0));
    EXPECT_EQ(code(f12, QStringLiteral("WXYZ")), std::make_tuple(0, 0, 0));
    EXPECT_EQ(Alt().CodeDAlternance(f12), QStringLiteral("WXY"));

    EXPECT_EQ(Sur(Alt(), f12, [] { return OrdreModifierNumerateurAlternance(Alt(), 99, ModeFaire); }),
              nullptr);
    EXPECT_EQ(Sur(Alt(), f12, [] { return OrdreModifierChoixFrequenceAlternance(Alt(), 6, ModeFaire); }),
              nullptr);
    EXPECT_EQ(Sur(Alt(), f12,
                  [] { return OrdreModifierDomaineAlternanceAlternance(Alt(), Semaines(7, 9), ModeFaire); }),
              nullptr);
    EXPECT_EQ(Alt().NumerateurDAlternance(f12), 99u);
    EXPECT_EQ(Alt().ChoixFrequenceDAlternance(f12), 6);
    EXPECT_TRUE(TDomaine::Egaux(Alt().DomaineDAlternance(f12), Semaines(7, 9)));

    // A missing alternation.
    ASSERT_EQ(Sur(Alt(), autre,
                  [] { return std::make_unique<TOrdreSupprimerAlternance>(Alt(), false, ModeFaire); }),
              nullptr);
    auto ordre = OrdreModifierNumerateurAlternance(Alt(), 1, ModeFaire);
    ordre->SetArticle(autre);
    EXPECT_EQ(std::get<1>(Refus(ordre->Executer())), CodeElementInexistant);
}

TEST_F(OrdresAlternance, DeletionRefusesBuiltInAlternationsUnlessForced) {
    const std::uint32_t h = Nommee(TypeAlternanceNommee::H);
    const auto supprimer = [](std::uint32_t n, bool forcer, std::uint8_t mode = ModeFaire) {
        return Refus(
            Sur(Alt(), n, [&] { return std::make_unique<TOrdreSupprimerAlternance>(Alt(), forcer, mode); }));
    };
    EXPECT_EQ(supprimer(h, false), std::make_tuple(ModuleAlternance, CodeSuppressionInterdite, int(h)));
    EXPECT_EQ(supprimer(Vide(), false),
              std::make_tuple(ModuleAlternance, CodeSuppressionInterdite, int(Vide())));
    ASSERT_FALSE(Rel().RelationsDAlternance(h).empty());
    EXPECT_EQ(supprimer(h, true, ModeVerifier), std::make_tuple(0, 0, 0));
    EXPECT_TRUE(Alt().AlternanceExiste(h));
    EXPECT_EQ(supprimer(h, true), std::make_tuple(0, 0, 0));
    EXPECT_FALSE(Alt().AlternanceExiste(h));
    EXPECT_TRUE(Rel().RelationsDAlternance(h).empty());
    EXPECT_EQ(Orphelines(), std::vector<QString>{});
}

TEST_F(OrdresAlternance, DeletionResetsOnlyTheCoursesAndRelationsThatUseIt) {
    const std::uint32_t x = NouvelleAlternance(QStringLiteral("X"));
    const std::uint32_t q1 = Nommee(TypeAlternanceNommee::Q1);
    const std::uint32_t t1 = NouvellePeriode(QStringLiteral("T1"), Semaines(1, 12));
    Relier(Vide(), t1, 0);
    Relier(x, t1, 0);
    const std::uint32_t avecX = CoursDAlternance(x);
    const std::uint32_t relationX = Lier(avecX, testcoursressources::Prof, martin, MasqueDomaine,
                                         [x](TArticleRelationCoursRessource& r) { r.Alternance = x; });
    // The course table's current record uses another alternation: it must keep it.
    const std::uint32_t avecQ1 = CoursDAlternance(q1);
    const std::uint32_t relationQ1 = Lier(avecQ1, testcoursressources::Prof, durand, MasqueDomaine,
                                          [q1](TArticleRelationCoursRessource& r) { r.Alternance = q1; });
    Cours().Handle()->XiLire(avecQ1);

    // Checks only: nothing moves.
    EXPECT_EQ(
        Sur(Alt(), x, [] { return std::make_unique<TOrdreSupprimerAlternance>(Alt(), false, ModeVerifier); }),
        nullptr);
    EXPECT_EQ(AlternanceDeCours(avecX), x);
    EXPECT_EQ(AlternanceDeRelation(relationX), x);
    EXPECT_EQ(Rel().RelationsDAlternance(x).size(), 1u);

    EXPECT_EQ(
        Sur(Alt(), x, [] { return std::make_unique<TOrdreSupprimerAlternance>(Alt(), false, ModeFaire); }),
        nullptr);
    EXPECT_FALSE(Alt().AlternanceExiste(x));
    EXPECT_EQ(AlternanceDeCours(avecX), Vide());
    EXPECT_EQ(AlternanceDeRelation(relationX), Vide());
    EXPECT_EQ(AlternanceDeCours(avecQ1), q1);
    EXPECT_EQ(AlternanceDeRelation(relationQ1), q1);
    EXPECT_TRUE(Rel().RelationsDAlternance(x).empty());
    EXPECT_TRUE(Rel().ExisteRelation(Vide(), t1, 0));
    EXPECT_EQ(Orphelines(), std::vector<QString>{});
}

TEST_F(OrdresAlternance, ADeletionThatFailsHalfWayLeavesTheBaseAsItWas) {
    const std::uint32_t x = NouvelleAlternance(QStringLiteral("X"));
    const std::uint32_t t1 = NouvellePeriode(QStringLiteral("T1"), Semaines(1, 12));
    Relier(Vide(), t1, 0);
    Relier(x, t1, 0);
    const std::uint32_t avecX = CoursDAlternance(x);
    const std::uint32_t relationX = Lier(avecX, testcoursressources::Prof, martin, MasqueDomaine,
                                         [x](TArticleRelationCoursRessource& r) { r.Alternance = x; });
    // A last dependant that fails, once the courses and the relations have been changed.
    EnregistrerRegleDependants(
        QStringLiteral("ALTERNANCE"),
        RegleDependants(
            QStringLiteral("test.echec"), EActionDependants::Reinitialiser, 99,
            [](const TSuppressionReferencee&) { return std::vector<std::uint32_t>{1}; },
            [](const TSuppressionReferencee&, TArrayOfNumero&) -> IResultat {
                return std::make_shared<TResultatParCode>(1234, 1, 1);
            }));
    const IResultat r =
        Sur(Alt(), x, [] { return std::make_unique<TOrdreSupprimerAlternance>(Alt(), false, ModeFaire); });
    OublierReglesDependants(QStringLiteral("ALTERNANCE"), QStringLiteral("test.echec"));
    EXPECT_EQ(Refus(r), std::make_tuple(ModuleAlternance, CodeSuppressionImpossible, int(x)));
    EXPECT_TRUE(Alt().AlternanceExiste(x));
    EXPECT_EQ(AlternanceDeCours(avecX), x);
    EXPECT_EQ(AlternanceDeRelation(relationX), x);
    EXPECT_TRUE(Rel().ExisteRelation(x, t1, 0));
    EXPECT_TRUE(TDomaine::Egaux(Alt().DomaineDAlternance(x), Semaines(1, 12)));
}

TEST_F(OrdresAlternance, AnnualResetFindsTheAlternationByRoleInAnyLanguage) {
    const std::uint32_t calendrier = NouveauCalendrier(QStringLiteral("Semestres"));
    const auto reinitialiser = [](std::uint32_t n) {
        return Sur(Alt(), n, [] {
            return std::make_unique<TOrdreReinitialiserAlternanceAnnuelleSiNecessaire>(Alt(), ModeFaire);
        });
    };
    // Q1 left with no relation, hence no weeks: it gets its weeks, frequency and annual relations back.
    const std::uint32_t q1 = Nommee(TypeAlternanceNommee::Q1);
    for (const std::uint32_t r : Rel().RelationsDAlternance(q1))
        ASSERT_FALSE(EstEchec(Rel().SupprimerArticle(r)));
    ASSERT_EQ(Sur(Alt(), q1, [] { return OrdreModifierChoixFrequenceAlternance(Alt(), 1, ModeFaire); }),
              nullptr);
    ASSERT_TRUE(TDomaine::NombreSemaines(Alt().DomaineDAlternance(q1)) == 0);
    EXPECT_EQ(reinitialiser(q1), nullptr);
    EXPECT_EQ(Alt().ChoixFrequenceDAlternance(q1), ChoixFrequenceSemainesA);
    EXPECT_FALSE(TDomaine::NombreSemaines(Alt().DomaineDAlternance(q1)) == 0);
    EXPECT_TRUE(Rel().ExisteRelation(q1, Annee(), 0));
    EXPECT_TRUE(Rel().ExisteRelation(q1, Annee(), calendrier));
    const auto relations = Rel().Nombre();
    EXPECT_EQ(reinitialiser(q1), nullptr);
    EXPECT_EQ(Rel().Nombre(), relations);

    // An ordinary alternation with no weeks is left alone.
    const std::uint32_t autre = NouvelleAlternance(QStringLiteral("Q9"));
    EXPECT_EQ(reinitialiser(autre), nullptr);
    EXPECT_TRUE(Rel().RelationsDAlternance(autre).empty());

    // Q2 made again in English under its translated code: still the weeks-B alternation.
    const std::uint32_t q2 = Nommee(TypeAlternanceNommee::Q2);
    ASSERT_EQ(
        Sur(Alt(), q2, [] { return std::make_unique<TOrdreSupprimerAlternance>(Alt(), true, ModeFaire); }),
        nullptr);
    ChangerLangue(TextesAnglaisOrdresAlternance);
    const std::uint32_t fb = NouvelleAlternance(QStringLiteral("FB"));
    EXPECT_EQ(reinitialiser(fb), nullptr);
    EXPECT_EQ(Alt().ChoixFrequenceDAlternance(fb), ChoixFrequenceSemainesB);
    EXPECT_TRUE(Rel().ExisteRelation(fb, Annee(), 0));
    EXPECT_TRUE(Rel().ExisteRelation(fb, Annee(), calendrier));
}

TEST_F(OrdresAlternance, UnusedWeekAlternationsGoAndUsedOnesStay) {
    const std::uint32_t f3 = NouvelleAlternance(QStringLiteral("F3"));
    const std::uint32_t trois = NouvelleAlternance(QStringLiteral("3"));
    const std::uint32_t f5 = NouvelleAlternance(QStringLiteral("F5"));
    const std::uint32_t f7 = NouvelleAlternance(QStringLiteral("F7"));
    const std::uint32_t s5 = NouvellePeriode(QStringLiteral("S5"), Semaines(5, 5));
    Relier(Vide(), s5, 0);
    Relier(f5, s5, 0);
    CoursDAlternance(f3);
    const std::uint32_t c = CreerCours();
    Lier(c, testcoursressources::Prof, martin, MasqueDomaine,
         [f7](TArticleRelationCoursRessource& r) { r.Alternance = f7; });

    EXPECT_EQ(TOrdreSupprimerLesAlternancespourCalendrierhebdoInutilisees(Alt(), ModeVerifier).Executer(),
              nullptr);
    EXPECT_TRUE(Alt().AlternanceExiste(trois));
    EXPECT_EQ(TOrdreSupprimerLesAlternancespourCalendrierhebdoInutilisees(Alt(), ModeFaire).Executer(),
              nullptr);
    EXPECT_TRUE(Alt().AlternanceExiste(f3));
    EXPECT_FALSE(Alt().AlternanceExiste(trois));
    EXPECT_TRUE(Alt().AlternanceExiste(f5));
    EXPECT_TRUE(Alt().AlternanceExiste(f7));
}

TEST_F(OrdresAlternance, RelationOrdersRefuseMissingRecordsDuplicatesAndTheDefaultRelation) {
    const std::uint32_t q1 = Nommee(TypeAlternanceNommee::Q1);
    const std::uint32_t t2 = NouvellePeriode(QStringLiteral("T2"), Semaines(13, 24));
    const std::uint32_t calendrier = NouveauCalendrier(QStringLiteral("Trimestres"));
    const auto creer = [](std::uint32_t a, std::uint32_t p, std::uint32_t c) {
        return Refus(OrdreCreerRelationAlternancePeriodeCalendrier(Rel(), a, p, c, ModeFaire)->Executer());
    };
    const int R = ModuleRelationAlternancePeriodeCalendrier;
    EXPECT_EQ(creer(9999, t2, 0), std::make_tuple(R, CodeAlternanceInexistanteRelationAPC, 9999));
    EXPECT_EQ(creer(q1, 0, 0), std::make_tuple(R, CodePeriodeInexistanteRelationAPC, 0));
    EXPECT_EQ(creer(q1, t2, calendrier + 5),
              std::make_tuple(R, CodeCalendrierInexistantRelationAPC, int(calendrier + 5)));
    const std::uint32_t blanc = Relier(Vide(), t2, calendrier);
    const std::uint32_t relation = Relier(q1, t2, calendrier);
    ASSERT_NE(relation, 0u);
    EXPECT_EQ(creer(q1, t2, calendrier), std::make_tuple(R, CodeAlternanceExistante, int(relation)));

    const auto supprimer = [](std::uint32_t n, bool forcer) {
        return Refus(Sur(Rel(), n, [&] {
            return std::make_unique<TOrdreSupprimerRelationAlternancePeriodeCalendrier>(Rel(), forcer,
                                                                                        ModeFaire);
        }));
    };
    const std::uint32_t defaut = Rel().NumeroRelation(Vide(), Annee(), 0);
    EXPECT_EQ(supprimer(defaut, false), std::make_tuple(R, CodeSuppressionInterdite, int(defaut)));
    EXPECT_EQ(supprimer(blanc, false), std::make_tuple(0, 0, 0));
    // Q1's weeks follow the relations it keeps.
    EXPECT_EQ(supprimer(relation, false), std::make_tuple(0, 0, 0));
    EXPECT_TRUE(TDomaine::Egaux(Alt().DomaineDAlternance(q1), Rel().CalculerDomaineAlternance(q1)));
}

TEST_F(OrdresAlternance, AnnualRelationsOfACalendarAreMadeOnce) {
    const std::uint32_t calendrier = NouveauCalendrier(QStringLiteral("Trimestres"));
    const int R = ModuleRelationAlternancePeriodeCalendrier;
    EXPECT_EQ(
        Refus(
            TOrdreCreerRelationsAlternancesAnnuellesCalendrier(Rel(), calendrier + 7, ModeFaire).Executer()),
        std::make_tuple(R, CodeCalendrierInexistantRelationAPC, int(calendrier + 7)));
    EXPECT_EQ(TOrdreCreerRelationsAlternancesAnnuellesCalendrier(Rel(), calendrier, ModeVerifier).Executer(),
              nullptr);
    EXPECT_TRUE(Rel().RelationsDeCalendrier(calendrier).empty());
    EXPECT_EQ(TOrdreCreerRelationsAlternancesAnnuellesCalendrier(Rel(), calendrier, ModeFaire).Executer(),
              nullptr);
    EXPECT_TRUE(Rel().ExisteRelation(Vide(), Annee(), calendrier));
    for (const TypeAlternanceNommee role : {TypeAlternanceNommee::H, TypeAlternanceNommee::Q,
                                            TypeAlternanceNommee::Q1, TypeAlternanceNommee::Q2})
        EXPECT_TRUE(Rel().ExisteRelation(Nommee(role), Annee(), calendrier)) << int(role);
    const auto nombre = Rel().RelationsDeCalendrier(calendrier).size();
    EXPECT_EQ(nombre, 5u);
    EXPECT_EQ(TOrdreCreerRelationsAlternancePeriodeCalendrierParDefaut(Rel(), ModeFaire).Executer(), nullptr);
    EXPECT_EQ(TOrdreCreerRelationsAlternancesAnnuellesCalendrier(Rel(), calendrier, ModeFaire).Executer(),
              nullptr);
    EXPECT_EQ(Rel().RelationsDeCalendrier(calendrier).size(), nombre);
}

TEST_F(OrdresAlternance, ChangingThePeriodOfARelation) {
    const std::uint32_t x = NouvelleAlternance(QStringLiteral("X"));
    const std::uint32_t t1 = NouvellePeriode(QStringLiteral("T1"), Semaines(1, 12));
    const std::uint32_t t2 = NouvellePeriode(QStringLiteral("T2"), Semaines(13, 24));
    const std::uint32_t t3 = NouvellePeriode(QStringLiteral("T3"), Semaines(25, 36));
    for (const std::uint32_t p : {t1, t2, t3})
        Relier(Vide(), p, 0);
    const std::uint32_t r1 = Relier(x, t1, 0);
    Relier(x, t2, 0);
    const auto periode = [](std::uint32_t r, std::uint32_t p) {
        return Refus(Sur(Rel(), r, [p] {
            return OrdreModifierPeriodeRelationAlternancePeriodeCalendrier(Rel(), p, ModeFaire);
        }));
    };
    const int R = ModuleRelationAlternancePeriodeCalendrier;
    EXPECT_EQ(periode(r1, t2), std::make_tuple(R, CodeModificationImpossible, int(r1)));
    EXPECT_EQ(periode(r1, 9999), std::make_tuple(R, CodeEntiteReferenceeInexistante, 9999));
    EXPECT_EQ(periode(r1, t3), std::make_tuple(0, 0, 0));
    EXPECT_TRUE(Rel().ExisteRelation(x, t3, 0));
    EXPECT_FALSE(Rel().ExisteRelation(x, t1, 0));
    TDomaine attendu = Semaines(13, 36);
    EXPECT_TRUE(TDomaine::Egaux(Alt().DomaineDAlternance(x), attendu));
}

TEST_F(OrdresAlternance, DeletingARelationDropsTheOneLeftThatAnotherAlternationHoldsAlone) {
    const std::uint32_t a = NouvelleAlternance(QStringLiteral("A"));
    const std::uint32_t x = NouvelleAlternance(QStringLiteral("X"));
    const std::uint32_t t1 = NouvellePeriode(QStringLiteral("T1"), Semaines(1, 12));
    const std::uint32_t t2 = NouvellePeriode(QStringLiteral("T2"), Semaines(13, 24));
    for (const std::uint32_t p : {t1, t2})
        Relier(Vide(), p, 0);
    const std::uint32_t a1 = Relier(a, t1, 0);
    Relier(a, t2, 0);
    Relier(x, t2, 0);
    EXPECT_EQ(Sur(Rel(), a1,
                  [] {
                      return std::make_unique<TOrdreSupprimerRelationAlternancePeriodeCalendrier>(
                          Rel(), false, ModeFaire);
                  }),
              nullptr);
    EXPECT_TRUE(Rel().RelationsDAlternance(a).empty());
    EXPECT_TRUE(Rel().ExisteRelation(x, t2, 0));
    EXPECT_EQ(TDomaine::NombreSemaines(Alt().DomaineDAlternance(a)), 0);
}

// ---- Period orders ----

class OrdresPeriode : public OrdresAlternance {
protected:
    static TNetPeriode& Per() { return *TablePeriode(Base()); }
    static std::uint32_t CreerParOrdre(const QString& libelle, const TDomaine& d,
                                       std::optional<std::uint32_t> calendrier = std::nullopt) {
        return ExecuterEtRetourner(OrdreCreerPeriode(Per(), libelle, d, calendrier, ModeFaire), false);
    }
    static TArticlePeriode Lire(std::uint32_t n) {
        TArticlePeriode a{};
        EXPECT_TRUE(Per().LireArticle(n, a));
        return a;
    }
};

TEST_F(OrdresPeriode, ACreatedPeriodBelongsToACalendarAndIsUniqueByWeeksAndLabel) {
    const std::uint32_t calendrier = NouveauCalendrier(QStringLiteral("Trimestres"));
    const std::uint32_t t1 = CreerParOrdre(QStringLiteral("T1"), Semaines(1, 12));
    ASSERT_NE(t1, 0u);
    // No calendar given: the default one, so that the next load keeps it.
    EXPECT_TRUE(Rel().ExisteRelation(Vide(), t1, 0));
    EXPECT_EQ(Lire(t1).Couleur, PaletteCouleursPeriodes()[5]);
    EXPECT_EQ(QString(Lire(t1).Abreviation), QStringLiteral("AC"));
    const std::uint32_t t2 = CreerParOrdre(QStringLiteral("T2"), Semaines(13, 24), calendrier);
    EXPECT_TRUE(Rel().ExisteRelation(Vide(), t2, calendrier));
    EXPECT_FALSE(Rel().ExisteRelation(Vide(), t2, 0));

    const auto nombre = Per().NombreDePeriodes();
    EXPECT_EQ(Refus(OrdreCreerPeriode(Per(), QStringLiteral("T1"), Semaines(1, 12), calendrier, ModeFaire)
                        ->Executer()),
              std::make_tuple(ModulePeriode, CodePeriodeExistante, int(t1)));
    EXPECT_EQ(OrdreCreerPeriode(Per(), QStringLiteral("T3"), Semaines(25, 36), calendrier, ModeVerifier)
                  ->Executer(),
              nullptr);
    EXPECT_EQ(Per().NombreDePeriodes(), nombre);
    // A calendar that does not exist: the period made before the relation is refused goes too.
    EXPECT_EQ(
        Refus(OrdreCreerPeriode(Per(), QStringLiteral("T4"), Semaines(37, 40), calendrier + 9, ModeFaire)
                  ->Executer()),
        std::make_tuple(ModulePeriode, CodeCreationImpossible, -1));
    std::uint32_t t4 = 0;
    EXPECT_FALSE(Per().ChercherPeriode(Semaines(37, 40), QStringLiteral("T4"), t4));
    EXPECT_EQ(Per().NombreDePeriodes(), nombre);
}

TEST_F(OrdresPeriode, DeletingAPeriodTakesItsRelationsAndResetsTheAnnualAlternationsItLeavesEmpty) {
    const std::uint32_t annee = Annee();
    EXPECT_EQ(Refus(Sur(Per(), annee,
                        [] { return std::make_unique<TOrdreSupprimerPeriode>(Per(), false, ModeFaire); })),
              std::make_tuple(ModulePeriode, CodeSuppressionInterdite, int(annee)));
    const std::uint32_t t1 = CreerParOrdre(QStringLiteral("T1"), Semaines(1, 12));
    const std::uint32_t q1 = Nommee(TypeAlternanceNommee::Q1);
    for (const std::uint32_t r : Rel().RelationsDAlternance(q1))
        ASSERT_FALSE(EstEchec(Rel().SupprimerArticle(r)));
    Relier(q1, t1, 0);
    const std::uint32_t x = NouvelleAlternance(QStringLiteral("X"));
    Relier(x, t1, 0);

    EXPECT_EQ(
        Sur(Per(), t1, [] { return std::make_unique<TOrdreSupprimerPeriode>(Per(), false, ModeVerifier); }),
        nullptr);
    EXPECT_TRUE(Per().PeriodeExiste(t1));
    EXPECT_EQ(Rel().RelationsDePeriode(t1).size(), 3u);

    EXPECT_EQ(
        Sur(Per(), t1, [] { return std::make_unique<TOrdreSupprimerPeriode>(Per(), false, ModeFaire); }),
        nullptr);
    EXPECT_FALSE(Per().PeriodeExiste(t1));
    EXPECT_TRUE(Rel().RelationsDePeriode(t1).empty());
    // Q1 is annual again; X, an ordinary alternation, is left without weeks.
    EXPECT_TRUE(Rel().ExisteRelation(q1, annee, 0));
    EXPECT_EQ(Alt().ChoixFrequenceDAlternance(q1), ChoixFrequenceSemainesA);
    EXPECT_EQ(TDomaine::NombreSemaines(Alt().DomaineDAlternance(x)), 0);
    EXPECT_EQ(Orphelines(), std::vector<QString>{});
}

TEST_F(OrdresPeriode, FieldChangesRefuseTheWholeYearPeriodAndKeepAlternationWeeksInStep) {
    const std::uint32_t annee = Annee();
    const std::uint32_t t1 = CreerParOrdre(QStringLiteral("T1"), Semaines(1, 12));
    const std::uint32_t t2 = CreerParOrdre(QStringLiteral("T2"), Semaines(13, 24));
    const std::uint32_t x = NouvelleAlternance(QStringLiteral("X"));
    Relier(x, t1, 0);
    const auto libelle = [](std::uint32_t n, const QString& l) {
        return Refus(Sur(Per(), n, [&] { return OrdreModifierLibellePeriode(Per(), l, ModeFaire); }));
    };
    EXPECT_EQ(libelle(annee, QStringLiteral("Année")),
              std::make_tuple(ModulePeriode, CodeModificationInterdite, int(annee)));
    EXPECT_EQ(Refus(Sur(Per(), annee, [] { return OrdreModifierCouleurPeriode(Per(), 7, ModeVerifier); })),
              std::make_tuple(ModulePeriode, CodeModificationInterdite, int(annee)));
    EXPECT_EQ(libelle(t1, QStringLiteral("Premier trimestre de l'année scolaire")), std::make_tuple(0, 0, 0));
    EXPECT_EQ(QString(Lire(t1).Libelle), QStringLiteral("Premier trimestre de l'an"));

    EXPECT_EQ(Sur(Per(), t1, [] { return OrdreModifierDomainePeriode(Per(), Semaines(2, 10), ModeFaire); }),
              nullptr);
    EXPECT_TRUE(TDomaine::Egaux(Alt().DomaineDAlternance(x), Semaines(2, 10)));
    // The same weeks and label as T1 now: the write is refused.
    ASSERT_EQ(Sur(Per(), t2, [] { return OrdreModifierDomainePeriode(Per(), Semaines(2, 10), ModeFaire); }),
              nullptr);
    EXPECT_EQ(libelle(t2, QStringLiteral("Premier trimestre de l'année")),
              std::make_tuple(ModulePeriode, CodeModificationImpossible, int(t2)));

    TArrayOfNumero deux(false, false);
    deux.Ajouter(t1);
    deux.Ajouter(t2);
    EXPECT_EQ(OrdreModifierEstClotureeTableauPeriodes(Per(), &deux, true, ModeFaire)->Executer(), nullptr);
    EXPECT_TRUE(Per().EstPeriodeCloturee(t1));
    EXPECT_TRUE(Per().EstPeriodeCloturee(t2));
}

TEST_F(OrdresPeriode, DetachingASharedPeriodGivesTheOtherCalendarsACopy) {
    const std::uint32_t c1 = NouveauCalendrier(QStringLiteral("Un"));
    const std::uint32_t c2 = NouveauCalendrier(QStringLiteral("Deux"));
    const std::uint32_t t1 = CreerParOrdre(QStringLiteral("T1"), Semaines(1, 12), c1);
    Relier(Vide(), t1, c2);
    const std::uint32_t x = NouvelleAlternance(QStringLiteral("X"));
    Relier(x, t1, c2);
    // "T1_1" of the same weeks is taken: the copy is "T1_2".
    const std::uint32_t pris = CreerParOrdre(QStringLiteral("T1_1"), Semaines(1, 12), c1);

    EXPECT_EQ(Sur(Per(), t1,
                  [c1] {
                      return std::make_unique<TOrdreDetacherPeriodeDesAutresCalendrier>(Per(), c1, ModeFaire);
                  }),
              nullptr);
    std::uint32_t copie = 0;
    ASSERT_TRUE(Per().ChercherPeriode(Semaines(1, 12), QStringLiteral("T1_2"), copie));
    EXPECT_NE(copie, pris);
    EXPECT_EQ(Rel().CalendriersDePeriode(t1), std::vector<std::uint32_t>{c1});
    EXPECT_EQ(Rel().CalendriersDePeriode(copie), std::vector<std::uint32_t>{c2});
    EXPECT_TRUE(Rel().ExisteRelation(x, copie, c2));
    // Once alone in its calendar, nothing more happens.
    const auto nombre = Per().NombreDePeriodes();
    EXPECT_EQ(Sur(Per(), t1,
                  [c1] {
                      return std::make_unique<TOrdreDetacherPeriodeDesAutresCalendrier>(Per(), c1, ModeFaire);
                  }),
              nullptr);
    EXPECT_EQ(Per().NombreDePeriodes(), nombre);
}

TEST_F(OrdresPeriode, PeriodsInsideAFrequencyFollowItsNewColourUnlessRecoloured) {
    const std::uint32_t dedans = CreerParOrdre(QStringLiteral("A1"), Semaines(3, 4));
    const std::uint32_t autre = CreerParOrdre(QStringLiteral("A2"), Semaines(5, 6));
    const std::uint32_t debordant = CreerParOrdre(QStringLiteral("A3"), Semaines(3, 10));
    for (const std::uint32_t p : {dedans, autre, debordant})
        ASSERT_EQ(Sur(Per(), p, [] { return OrdreModifierCouleurPeriode(Per(), 0x00FF00, ModeFaire); }),
                  nullptr);
    ASSERT_EQ(Sur(Per(), autre, [] { return OrdreModifierCouleurPeriode(Per(), 0x0000FF, ModeFaire); }),
              nullptr);
    TArrayOfNumero periodes(false, false);
    for (const std::uint32_t p : {dedans, autre, debordant, Annee()})
        periodes.Ajouter(p);
    const IResultat r = TOrdreActualiserCouleurSurModificationCouleurFrequenceTableauDePeriodes(
                            Per(), &periodes, Semaines(1, 8), 0x00FF00, 0xFF0000, ModeFaire)
                            .Executer();
    // Only the whole-year period is refused.
    EXPECT_EQ(std::get<2>(Refus(r)), int(Annee()));
    EXPECT_EQ(Lire(dedans).Couleur, 0xFF0000u);
    EXPECT_EQ(Lire(autre).Couleur, 0x0000FFu);
    EXPECT_EQ(Lire(debordant).Couleur, 0x00FF00u);
}

TEST_F(OrdresPeriode, APeriodTakesAnAlternationInEveryCalendarWithItsCourses) {
    const std::uint32_t c1 = NouveauCalendrier(QStringLiteral("Un"));
    const std::uint32_t c2 = NouveauCalendrier(QStringLiteral("Deux"));
    const std::uint32_t c3 = NouveauCalendrier(QStringLiteral("Trois"));
    const std::uint32_t t1 = CreerParOrdre(QStringLiteral("T1"), Semaines(1, 12), c1);
    Relier(Vide(), t1, c2);
    // The blank alternation stands for several periods of each calendar, as in any real calendar.
    const std::uint32_t t2 = CreerParOrdre(QStringLiteral("T2"), Semaines(13, 24), c1);
    Relier(Vide(), t2, c2);
    const std::uint32_t t9 = CreerParOrdre(QStringLiteral("T9"), Semaines(30, 40), c3);
    CreerParOrdre(QStringLiteral("T8"), Semaines(41, 50), c3);
    // X stands for T9 in calendar 3: that relation no longer fits once X means T1's weeks.
    const std::uint32_t x = NouvelleAlternance(QStringLiteral("X"), Semaines(30, 40));
    Relier(x, t9, c3);
    const auto cours = [this](std::uint32_t calendrier, const TDomaine& semaines, std::uint32_t alternance) {
        const std::uint32_t c = CreerCours();
        TArticleCours a;
        EXPECT_TRUE(Cours().LireArticle(c, a));
        a.Calendrier = calendrier;
        a.DomaineCours = semaines;
        a.Alternance = alternance;
        EXPECT_FALSE(EstEchec(Cours().ModifierArticle(c, a)));
        return c;
    };
    const std::uint32_t dansUn = cours(c1, Semaines(1, 12), Vide());
    const std::uint32_t dansDeux = cours(c2, Semaines(1, 12), Vide());
    const std::uint32_t autresSemaines = cours(c1, Semaines(1, 6), Vide());
    const std::uint32_t dansTrois = cours(c3, Semaines(30, 40), x);
    const auto donner = [t1](std::uint32_t alternance, std::uint8_t mode) {
        return Sur(Per(), t1, [alternance, mode] {
            return std::make_unique<TOrdreModifierAlternancePeriode>(Per(), alternance, mode);
        });
    };

    // Refusals: a missing alternation, the whole-year period; checking writes nothing.
    EXPECT_EQ(Refus(donner(x + 1000, ModeFaire)),
              std::make_tuple(ModulePeriode, CodeEntiteReferenceeInexistante, int(t1)));
    EXPECT_EQ(Refus(Sur(Per(), Annee(),
                        [x] { return std::make_unique<TOrdreModifierAlternancePeriode>(Per(), x, ModeFaire); })),
              std::make_tuple(ModulePeriode, CodeModificationInterdite, int(Annee())));
    EXPECT_EQ(donner(x, ModeVerifier), nullptr);
    EXPECT_FALSE(Rel().ExisteRelation(x, t1, c1));

    ASSERT_EQ(donner(x, ModeFaire), nullptr);
    EXPECT_TRUE(Rel().ExisteRelation(x, t1, c1));
    EXPECT_TRUE(Rel().ExisteRelation(x, t1, c2));
    EXPECT_FALSE(Rel().ExisteRelation(x, t9, c3));
    EXPECT_TRUE(TDomaine::Egaux(Alt().DomaineDAlternance(x), Semaines(1, 12)));
    EXPECT_EQ(Alt().ChoixFrequenceDAlternance(x), ChoixFrequenceHebdomadaire);
    EXPECT_EQ(AlternanceDeCours(dansUn), x);
    EXPECT_EQ(AlternanceDeCours(dansDeux), x);
    EXPECT_EQ(AlternanceDeCours(autresSemaines), Vide());
    EXPECT_EQ(AlternanceDeCours(dansTrois), Vide());

    // The alternation the period already has everywhere: nothing changes.
    const auto relations = Rel().Nombre();
    EXPECT_EQ(donner(x, ModeFaire), nullptr);
    EXPECT_EQ(Rel().Nombre(), relations);

    // Back to the blank alternation: X loses the period and its courses follow.
    ASSERT_EQ(donner(Vide(), ModeFaire), nullptr);
    EXPECT_FALSE(Rel().ExisteRelation(x, t1, c1));
    EXPECT_FALSE(Rel().ExisteRelation(x, t1, c2));
    EXPECT_EQ(AlternanceDeCours(dansUn), Vide());
    EXPECT_EQ(AlternanceDeCours(dansDeux), Vide());
    EXPECT_EQ(Orphelines(), std::vector<QString>{});
}

} // namespace cas_OrdresAlternanceTest
