#include "model/semaines/ValeursPlaces.h"

#include "database/BasesOuvertes.h"

#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <vector>

namespace cas_ValeursPlacesTest {

constexpr std::int32_t MAX = 0x7FFFFFFF;
constexpr std::int32_t I0 = std::int32_t(0x80000000u);
constexpr std::int32_t I1 = std::int32_t(0x80000001u);
constexpr std::int32_t I2 = std::int32_t(0x80000002u);

TDomaine Semaines(const std::vector<int>& semaines) {
    TDomaine d{};
    for (int s : semaines)
        TDomaine::Inclure(d, s);
    return d;
}

TDomaine Toutes() {
    TDomaine d{};
    TDomaine::InclureIntervalle(d, 1, 52);
    return d;
}

// 5 days of 8 places.
TypeDimensionsGrille Grille(std::uint32_t jours = 5, std::uint32_t parJour = 8) {
    TypeInfosBase i;
    InitialiserInfosBase(i, nullptr, 2024);
    i.JoursParSemaine = jours;
    i.SequencesParJour = parJour;
    i.PlacesParSequence = 1;
    CalculerDimensions(i);
    TypeDimensionsGrille g{};
    DimensionsGrille(i, g);
    return g;
}

// The addition as the rule reads, one case after the other.
std::int32_t AdditionModele(std::int32_t v, std::int32_t d) {
    if (d == 0 || v == I1) return v;
    if (d > 0 && std::int64_t(v) >= std::int64_t(MAX) - d) return MAX;
    if (d < 0 && std::int64_t(v) <= std::int64_t(I1) - d) return I2;
    return std::int32_t(std::int64_t(v) + d);
}

TEST(ValeursHebdoParPlace, AdditionSatureeAuxBornes) {
    struct Cas {
        std::int32_t valeur, delta, attendu;
    };
    const Cas cas[] = {
        {0x7FFFFFF8, 10, MAX},
        {0x7FFFFFF5, 10, MAX},
        {0x7FFFFFF4, 10, 0x7FFFFFFE},
        {MAX, 1, MAX},
        {MAX, -1, 0x7FFFFFFE},
        {0, MAX, MAX},
        {-1, MAX, 0x7FFFFFFE},
        {std::int32_t(0x80000005u), -10, I2},
        {std::int32_t(0x8000000Cu), -10, I2},
        {std::int32_t(0x8000000Du), -10, std::int32_t(0x80000003u)},
        {I2, -1, I2},
        {I2, 1, std::int32_t(0x80000003u)},
        {I1, 5, I1},
        {I1, -5, I1},
        {I1, MAX, I1},
        {I0, -1, I2},
        {I0, 1, I1},
        {I0, 0, I0},
        {0, I0, I2},
        {1, I0, I2},
        {2, I0, I2 + 0},
        {5, I0, std::int32_t(0x80000005u)},
        {7, 0, 7},
        {-3, -4, -7},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(AdditionModele(c.valeur, c.delta), c.attendu) << c.valeur << " " << c.delta;
        // One week, and the bulk form over one week and over the whole year, give the same value.
        TValeursHebdoParPlace v(2);
        v.AffecterValeur(7, 1, c.valeur);
        v.AjouterValeurSemaine(7, 1, c.delta);
        EXPECT_EQ(v.Valeur(7, 1), c.attendu) << c.valeur << " " << c.delta;
        v.AffecterValeur(7, 1, c.valeur);
        v.AjouterValeurDomaine(Semaines({7}), 1, c.delta);
        EXPECT_EQ(v.Valeur(7, 1), c.attendu);
        v.AffecterDomaine(Toutes(), 0, c.valeur);
        v.AjouterValeurDomaine(Toutes(), 0, c.delta);
        for (int s = 1; s <= 52; ++s)
            ASSERT_EQ(v.Valeur(s, 0), c.attendu) << s;
        EXPECT_EQ(v.Valeur(6, 1), 0); // other weeks untouched
    }
}

TEST(ValeursHebdoParPlace, MinimumEtMaximumSArretentAuxValeursSpeciales) {
    struct Cas {
        std::vector<std::pair<int, std::int32_t>> valeurs; // week, value (others 0)
        std::vector<int> domaine;
        std::int32_t minimum, maximum;
    };
    const std::vector<Cas> cas = {
        {{}, {}, MAX, I0},
        {{{3, 9}}, {0, 53, 55}, MAX, I0}, // weeks outside 1..52 are no weeks
        {{{3, 9}, {4, -2}}, {3, 4}, -2, 9},
        {{{3, I0}, {5, I1}}, {3, 5, 6}, I0, 0},
        {{{3, I1}, {5, I0}}, {3, 5, 6}, I1, 0}, // the first one met in week order
        {{{2, MAX}, {8, I0}}, {2, 8}, I0, MAX},
        {{{52, I2}}, {1, 52}, I2, 0},
    };
    for (std::size_t k = 0; k < cas.size(); ++k) {
        TValeursHebdoParPlace v(3);
        for (auto [s, x] : cas[k].valeurs)
            v.AffecterValeur(s, 2, x);
        EXPECT_EQ(v.Minimum(Semaines(cas[k].domaine), 2), cas[k].minimum) << k;
        EXPECT_EQ(v.Maximum(Semaines(cas[k].domaine), 2), cas[k].maximum) << k;
    }
}

TEST(ValeursHebdoParPlace, RemplirAffecterEtVider) {
    TValeursHebdoParPlace v(4);
    EXPECT_EQ(v.NombreDePlaces(), 4u);
    v.AffecterValeur(9, 3, 77);
    v.Remplir(-5, Semaines({0, 1, 52, 53}));
    for (std::uint32_t p = 0; p < 4; ++p)
        for (int s = 1; s <= 52; ++s)
            ASSERT_EQ(v.Valeur(s, p), (s == 1 || s == 52) ? -5 : 0);
    v.AffecterDomaine(Semaines({2, 3, 60}), 1, I1);
    EXPECT_EQ(v.Valeur(2, 1), I1);
    EXPECT_EQ(v.Valeur(4, 1), 0);
    v.Vider();
    EXPECT_EQ(v.Maximum(Toutes(), 1), 0);
    EXPECT_EQ(v.Minimum(Toutes(), 1), 0);
}

// Random operations, the values biased to the special constants, against one plain array driven
// by the rules as written.
TEST(ValeursHebdoParPlace, ModeleNaifSurEntreesAleatoires) {
    constexpr std::uint32_t places = 13;
    std::mt19937_64 alea(20261217);
    const std::int32_t remarquables[] = {0, 1, -1, MAX, MAX - 1, I0, I1, I2, I2 + 1, 1000, -1000};
    auto valeurAleatoire = [&] {
        switch (alea() % 3) {
        case 0:
            return remarquables[alea() % std::size(remarquables)];
        case 1:
            return std::int32_t(alea());
        default:
            return std::int32_t(alea() % 2001) - 1000;
        }
    };
    auto domaineAleatoire = [&] {
        switch (alea() % 4) {
        case 0:
            return DomaineDeMot(alea()); // weeks 0 and 53..63 too
        case 1:
            return DomaineDeMot(std::uint64_t(1) << (alea() % 64));
        case 2:
            return Toutes();
        default:
            return TDomaine{};
        }
    };
    auto semaines = [](const TDomaine& d) {
        std::vector<int> s;
        for (int w = 1; w <= 52; ++w)
            if ((MotDomaine(d) >> w) & 1) s.push_back(w);
        return s;
    };

    TValeursHebdoParPlace v(places);
    std::vector<std::int32_t> m(places * 52, 0);
    auto M = [&](int s, std::uint32_t p) -> std::int32_t& { return m[p * 52 + std::size_t(s - 1)]; };
    for (int op = 0; op < 20000; ++op) {
        const std::uint32_t p = std::uint32_t(alea() % places);
        const int s = 1 + int(alea() % 52);
        const std::int32_t x = valeurAleatoire();
        const TDomaine d = domaineAleatoire();
        switch (alea() % 7) {
        case 0:
            v.AjouterValeurSemaine(s, p, x);
            M(s, p) = AdditionModele(M(s, p), x);
            break;
        case 1:
        case 2:
            v.AjouterValeurDomaine(d, p, x);
            for (int w : semaines(d))
                M(w, p) = AdditionModele(M(w, p), x);
            break;
        case 3:
            v.AffecterDomaine(d, p, x);
            for (int w : semaines(d))
                M(w, p) = x;
            break;
        case 4:
            v.AffecterValeur(s, p, x);
            M(s, p) = x;
            break;
        case 5:
            if (alea() % 50 == 0) {
                v.Remplir(x, d);
                for (std::uint32_t q = 0; q < places; ++q)
                    for (int w = 1; w <= 52; ++w)
                        M(w, q) = (MotDomaine(d) >> w) & 1 ? x : 0;
            }
            break;
        default: {
            std::int32_t mini = MAX;
            std::int32_t maxi = I0;
            for (int w : semaines(d)) {
                if (M(w, p) == I0 || M(w, p) == I1) {
                    mini = M(w, p);
                    break;
                }
                mini = std::min(mini, M(w, p));
            }
            for (int w : semaines(d))
                maxi = std::max(maxi, M(w, p));
            ASSERT_EQ(v.Minimum(d, p), mini) << op;
            ASSERT_EQ(v.Maximum(d, p), maxi) << op;
        }
        }
        if (op % 97 == 0) {
            for (std::uint32_t q = 0; q < places; ++q)
                for (int w = 1; w <= 52; ++w)
                    ASSERT_EQ(v.Valeur(w, q), M(w, q)) << op;
        }
    }
    for (std::uint32_t q = 0; q < places; ++q)
        for (int w = 1; w <= 52; ++w)
            ASSERT_EQ(v.Valeur(w, q), M(w, q));
}

#ifndef NDEBUG
// Places and weeks are the callers' business, but a debug build stops at the first one out of range.
TEST(ValeursHebdoParPlaceDeathTest, AccesHorsBornesArretesEnDebug) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TValeursPlaces v(Grille());
    EXPECT_DEATH(v.Valeur(0, 0), "");
    EXPECT_DEATH(v.Valeur(53, 0), "");
    EXPECT_DEATH(v.AjouterValeurDomaine(Toutes(), 40, 1), "");
    EXPECT_DEATH(v.Minimum(Toutes(), 40), "");
    EXPECT_DEATH(v.SemainesRefusees.Mot(40), "");
}
#endif

// ---- Marks ----

TEST(ValeursPlaces, DimensionsDeLaBase) {
    const int ancien = NumeroBaseCourante();
    TypeInfosBase sauvegarde = InfosBaseDeSlot(2);
    TypeInfosBase& i = InfosBaseDeSlot(2);
    InitialiserInfosBase(i, nullptr, 2024);
    i.JoursParSemaine = 6;
    i.SequencesParJour = 7;
    i.PlacesParSequence = 2;
    CalculerDimensions(i);
    AffecterBaseCourante(2);
    const TypeDimensionsGrille g = GrilleDeBase();
    EXPECT_EQ(g.PlacesParSemaine, 84u);
    EXPECT_EQ(g.PlacesParJour, 14u);
    EXPECT_EQ(GrilleDeBase(2).JoursParSemaine, 6u);
    TValeursPlaces v(g);
    EXPECT_EQ(v.NombreDePlaces(), 84u);
    EXPECT_EQ(v.SemainesRefusees.Nombre(), 84);
    i = sauvegarde;
    AffecterBaseCourante(ancien);
}

TEST(ValeursPlaces, MarquesRaisonsEtMarquageCourant) {
    TValeursPlaces v(Grille());
    EXPECT_FALSE(v.EstLibreSurDomaine(TDomaine{}, 3));
    EXPECT_TRUE(v.EstLibreSurDomaine(Semaines({1, 2}), 3));
    EXPECT_TRUE(v.EstSansMarqueSurDomaine(TDomaine{}, 3));

    EXPECT_TRUE(v.MarquerSemaine(4, 3, 7));
    EXPECT_TRUE(v.MarquerSemaine(5, 3, 64)); // marked, reason not recorded
    TDomaine marques{};
    v.MarquerDomaine(Semaines({0, 6, 8, 53}), 3, 9, marques);
    EXPECT_EQ(MotDomaine(marques), MotDomaine(Semaines({0, 6, 8, 53})));

    TDomaine refusees{};
    v.SemainesRefuseesDe(3, refusees);
    EXPECT_EQ(MotDomaine(refusees), MotDomaine(Semaines({4, 5, 6, 8})));
    EXPECT_FALSE(v.EstSemaineLibre(4, 3));
    EXPECT_TRUE(v.EstSemaineLibre(7, 3));
    EXPECT_TRUE(v.EstSemaineLibre(4, 2));
    EXPECT_FALSE(v.EstLibreSurDomaine(Semaines({7, 8}), 3));
    EXPECT_TRUE(v.EstLibreSurDomaine(Semaines({7, 53}), 3));
    EXPECT_FALSE(v.EstSansMarqueSurDomaine(Semaines({1, 6}), 3));
    EXPECT_TRUE(v.EstSansMarqueSurDomaine(Semaines({0, 1, 53}), 3));

    EXPECT_EQ(v.RaisonsSemaine(4, 3), std::uint64_t(1) << 7);
    EXPECT_EQ(v.RaisonsSemaine(5, 3), 0u);
    EXPECT_EQ(v.RaisonsSurDomaine(3, Semaines({4, 5, 6})), (std::uint64_t(1) << 7) | (std::uint64_t(1) << 9));
    EXPECT_EQ(v.RaisonsSurDomaine(3, Semaines({0, 53})), 0u);

    EXPECT_EQ(v.MarquesLot.Mot(3), MotDomaine(Semaines({4, 5, 6, 8})));
    v.ReinitialiserMarquageCourant();
    EXPECT_EQ(v.MarquesLot.Mot(3), 0u);
    EXPECT_EQ(v.MarquesDurLot.Mot(3), 0u);
    EXPECT_EQ(v.SemainesMarquees.Mot(3), MotDomaine(Semaines({4, 5, 6, 8})));

    // Empty under the mask: nothing marked.
    v.MarquerDomaine(Semaines({0}), 4, 9, marques);
    EXPECT_EQ(v.SemainesMarquees.Mot(4), 0u);

    v.AjouterValeurDomaineRaison(Semaines({10, 11}), 6, -4, 12);
    v.AjouterValeurSemaineRaison(12, 6, 3, 0); // reason 0 records nothing
    EXPECT_EQ(v.Minimum(Semaines({10, 11, 12}), 6), -4);
    EXPECT_EQ(v.RaisonsSurDomaine(6, Toutes()), std::uint64_t(1) << 12);

    v.ExclusionsIgnorables = false;
    v.AutoriserIgnorerExclusions(true);
    EXPECT_FALSE(v.IgnorerSemainesExclues);
    v.ExclusionsIgnorables = true;
    v.AutoriserIgnorerExclusions(true);
    EXPECT_TRUE(v.IgnorerSemainesExclues);
}

TEST(ValeursPlaces, RaisonsDeDemiPension) {
    TValeursPlaces v(Grille());
    const std::uint64_t service = std::uint64_t(1) << DiagDemiPensionPasDeService;
    const std::uint64_t maxima = std::uint64_t(1) << DiagDemiPensionMaximaDepasses;
    v.MarquerSemaine(3, 1, DiagDemiPensionMaximaDepasses);
    v.MarquerSemaine(4, 1, DiagOccupe);
    EXPECT_EQ(v.RaisonsSurDomaine(1, Semaines({3, 4})), maxima | (std::uint64_t(1) << DiagOccupe));
    v.MarquerSemaine(5, 1, DiagDemiPensionPasDeService);
    EXPECT_EQ(v.RaisonsSurDomaine(1, Semaines({3, 5})), service);
    EXPECT_EQ(v.RaisonsSurDomaine(1, Semaines({3, 4, 5})), service | (std::uint64_t(1) << DiagOccupe));
    EXPECT_EQ(v.RaisonsSemaine(3, 1), maxima); // the per-week set keeps both
}

TEST(ValeursPlaces, InitialiserMarqueLaFinDeChaqueJour) {
    TValeursPlaces v(Grille());
    v.AffecterValeur(2, 2, 9);
    v.MarquerSemaine(2, 2, 5);
    v.IgnorerSemainesExclues = true;
    const TDomaine d = Semaines({2, 3, 53});
    v.Initialiser(3, d, true);
    EXPECT_EQ(v.Valeur(2, 2), 0);
    EXPECT_TRUE(v.ExclusionsIgnorables);
    EXPECT_FALSE(v.IgnorerSemainesExclues);
    EXPECT_EQ(MotDomaine(v.DomaineCalcul), MotDomaine(d));
    for (std::uint32_t p = 0; p < 40; ++p) {
        const bool fin = p % 8 >= 6;
        EXPECT_EQ(v.SemainesRefusees.Mot(int(p)), fin ? MotDomaine(Semaines({2, 3})) : 0u) << p;
        EXPECT_EQ(v.RaisonsSurDomaine(p, Toutes()), fin ? std::uint64_t(1) << DiagHorsGrille : 0u) << p;
    }
    v.Initialiser(1, d, false);
    for (std::uint32_t p = 0; p < 40; ++p)
        ASSERT_EQ(v.SemainesMarquees.Mot(int(p)), 0u);
    EXPECT_EQ(v.RaisonsSurDomaine(7, Toutes()), 0u);
}

TEST(ValeursPlaces, CopierPlaceEtCopier) {
    TValeursPlaces source(Grille());
    source.AffecterValeur(2, 5, 40);
    source.AffecterValeur(3, 5, -6);
    TDomaine m{};
    source.MarquerDomaine(Semaines({3, 9}), 5, 11, m);
    TValeursPlaces v(Grille());
    v.MarquerDomaine(Semaines({1, 2}), 5, 4, m);
    v.AffecterValeur(20, 5, 8);
    v.CopierPlace(source, Semaines({2, 3}), 5);
    EXPECT_EQ(v.Valeur(2, 5), -6); // the source's minimum over the week set
    EXPECT_EQ(v.Valeur(3, 5), -6);
    EXPECT_EQ(v.Valeur(20, 5), 8);
    EXPECT_EQ(v.SemainesRefusees.Mot(5), MotDomaine(Semaines({1, 3})));
    EXPECT_EQ(v.SemainesMarquees.Mot(5), MotDomaine(Semaines({1, 3})));
    EXPECT_EQ(v.RaisonsSurDomaine(5, Toutes()), std::uint64_t(1) << 11); // all 52 reason sets copied

    TValeursPlaces c(Grille());
    c.MarquerSemaine(1, 0, 1);
    c.Copier(source);
    EXPECT_EQ(c.Valeur(2, 5), 40);
    EXPECT_EQ(c.SemainesRefusees.Mot(0), 0u);
    EXPECT_EQ(c.SemainesRefusees.Mot(5), MotDomaine(Semaines({3, 9})));
    EXPECT_EQ(c.MarquesLot.Mot(0), 0u);
}

TEST(ValeursPlaces, PlacesDeDebutDUnePlage) {
    TValeursPlaces v(Grille());
    struct Cas {
        std::uint32_t premiere, derniere, duree, premierDebut, dernierDebut;
    };
    const Cas cas[] = {
        {10, 11, 3, 8, 11}, {14, 15, 3, 12, 13}, {10, 11, 0, 10, 11}, {0, 39, 0, 0, 39},
        {8, 8, 1, 8, 8},    {15, 15, 8, 8, 8},   {9, 9, 3, 8, 9},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(v.PremierDebut(c.premiere, c.duree), c.premierDebut) << c.premiere << " " << c.duree;
        EXPECT_EQ(v.DernierDebut(c.derniere, c.duree), c.dernierDebut) << c.derniere << " " << c.duree;
    }
}

// ---- Counters ----

TEST(ValeursIntermediaires, DecrementsEtBitsMarquentUneFois) {
    TValeursPlaces v(Grille());
    v.ViderReserve();
    TValeursIntermediaires* vi = v.ValeursIntermediaires();
    ASSERT_NE(vi, nullptr);
    EXPECT_EQ(vi->ValeursPlaces, &v);
    EXPECT_EQ(vi->NombreDePlaces(), 40u);

    vi->AffecterValeur(5, 2, 2);
    EXPECT_FALSE(vi->DecrementerSemaine(5, 2, 3, 1));
    EXPECT_TRUE(v.EstSemaineLibre(5, 2));
    EXPECT_TRUE(vi->DecrementerSemaine(5, 2, 3, 1)); // 0 < 1
    EXPECT_FALSE(v.EstSemaineLibre(5, 2));
    EXPECT_EQ(v.RaisonsSemaine(5, 2), std::uint64_t(1) << 3);
    EXPECT_FALSE(vi->DecrementerSemaine(5, 2, 3, 1)); // already marked hard in this call
    v.ReinitialiserMarquageCourant();
    EXPECT_TRUE(vi->DecrementerSemaine(5, 2, 3, 1));
    vi->AffecterValeur(6, 2, 0);
    EXPECT_FALSE(vi->DecrementerSemaine(6, 2, 3, I0)); // losing I0 is gaining up to the positive saturation
    EXPECT_EQ(vi->Valeur(6, 2), MAX);
    vi->AffecterValeur(6, 2, 0);
    EXPECT_TRUE(vi->DecrementerSemaine(6, 2, 3, MAX));
    EXPECT_EQ(vi->Valeur(6, 2), I2);

    TDomaine marques{};
    vi->AffecterDomaine(Semaines({10, 11, 12}), 4, 1);
    vi->AffecterValeur(11, 4, 5);
    v.MarquerSemaine(12, 4, 2);
    vi->DecrementerDomaine(Semaines({10, 11, 12, 53}), 4, 8, 1, marques);
    EXPECT_EQ(MotDomaine(marques), MotDomaine(Semaines({10}))); // 11 above the threshold, 12 already marked
    EXPECT_EQ(v.RaisonsSemaine(10, 4), std::uint64_t(1) << 8);

    vi->AffecterValeur(20, 7, 0b101);
    EXPECT_FALSE(vi->EffacerBitsSemaine(20, 7, 5, 0b001));
    EXPECT_TRUE(vi->EffacerBitsSemaine(20, 7, 5, 0b100));
    EXPECT_FALSE(vi->EffacerBitsSemaine(20, 7, 5, 0b100)); // was already 0
    vi->CombinerBits(21, 6, 8, 0b110);
    vi->AffecterValeur(22, 6, 0b010);
    vi->EffacerBitsDomaine(Semaines({21, 22, 23}), 6, 5, 0b010, marques);
    EXPECT_EQ(MotDomaine(marques), MotDomaine(Semaines({22})));
    EXPECT_EQ(vi->Valeur(21, 6), 0b100);
    EXPECT_EQ(vi->Valeur(21, 9), 0);

    TValeursPlaces::LibererValeursIntermediaires(vi);
    EXPECT_EQ(vi, nullptr);
    v.ViderReserve();
}

// A threshold that differs by week: the domain operations must ask it week by week.
class TValeursSeuilParSemaine : public TValeursIntermediaires {
public:
    using TValeursIntermediaires::TValeursIntermediaires;
    std::int32_t Seuil(int Semaine, std::uint32_t) const override { return Semaine % 3 == 0 ? 4 : -2; }
    bool SeuilUniforme(std::int32_t&) const override { return false; }
};

// The whole-row forms of the marks, reasons and counters against their week-by-week forms, on random
// week sets, values (saturations and forbidden values included) and reasons.
TEST(ValeursIntermediaires, DomainOperationsEqualTheirWeekByWeekForms) {
    std::mt19937 alea(3);
    const std::int32_t valeurs[] = {0, 1, -1, 3, 7, MAX, MAX - 2, I0, I1, I2, I2 + 3};
    for (const bool parSemaine : {false, true}) {
        SCOPED_TRACE(parSemaine);
        TValeursPlaces a(Grille()), b(Grille());
        std::unique_ptr<TValeursIntermediaires> va, vb;
        if (parSemaine) {
            va = std::make_unique<TValeursSeuilParSemaine>(&a);
            vb = std::make_unique<TValeursSeuilParSemaine>(&b);
        } else {
            va = std::make_unique<TValeursIntermediaires>(&a);
            vb = std::make_unique<TValeursIntermediaires>(&b);
        }
        for (int essai = 0; essai < 400; ++essai) {
            const std::uint32_t place = alea() % 40;
            const TDomaine d =
                DomaineDeMot((std::uint64_t(alea()) << 32 | alea()) & (alea() % 4 ? ~0ull : 0xF0ull));
            const std::int32_t valeur = valeurs[alea() % std::size(valeurs)];
            const int raison = int(alea() % 70) - 3;
            for (int s = 1; s <= 52; ++s) {
                const std::int32_t depart = valeurs[alea() % std::size(valeurs)];
                va->AffecterValeur(s, place, depart);
                vb->AffecterValeur(s, place, depart);
            }
            if (alea() % 3 == 0) {
                a.ReinitialiserMarquageCourant();
                b.ReinitialiserMarquageCourant();
            }
            TDomaine marques{};
            std::uint64_t attendues = 0;
            switch (essai % 3) {
            case 0:
                va->DecrementerDomaine(d, place, raison, valeur, marques);
                for (int s = 1; s <= 52; ++s)
                    if (TDomaine::Contient(s, d) && vb->DecrementerSemaine(s, place, raison, valeur))
                        attendues |= std::uint64_t(1) << s;
                EXPECT_EQ(MotDomaine(marques), attendues);
                break;
            case 1:
                a.MarquerDomaine(d, place, raison, marques);
                for (int s = 1; s <= 52; ++s)
                    if (TDomaine::Contient(s, d)) b.MarquerSemaine(s, place, raison);
                break;
            default:
                a.AjouterValeurDomaineRaison(d, place, valeur, raison);
                for (int s = 1; s <= 52; ++s)
                    if (TDomaine::Contient(s, d)) b.AjouterValeurSemaineRaison(s, place, valeur, raison);
                break;
            }
            for (int s = 1; s <= 52; ++s) {
                ASSERT_EQ(va->Valeur(s, place), vb->Valeur(s, place)) << essai << " week " << s;
                ASSERT_EQ(a.Valeur(s, place), b.Valeur(s, place)) << essai << " week " << s;
                ASSERT_EQ(a.RaisonsSemaine(s, place), b.RaisonsSemaine(s, place)) << essai << " week " << s;
            }
            ASSERT_EQ(a.SemainesRefusees.Mot(int(place)), b.SemainesRefusees.Mot(int(place))) << essai;
            ASSERT_EQ(a.MarquesDurLot.Mot(int(place)), b.MarquesDurLot.Mot(int(place))) << essai;
        }
    }
}

TEST(ValeursIntermediaires, Cout) {
    TValeursPlaces v(Grille());
    TValeursIntermediaires vi(&v);
    struct Cas {
        std::int32_t compteur;
        bool parQuart;
        std::int32_t cout;
    };
    const Cas cas[] = {
        {I0, false, MAX}, {I1, false, MAX}, {I1, true, (MAX - 1) / 4 + 1},
        {-7, false, 8},   {-7, true, 2},    {0, true, 1},
        {1, false, 0},    {1, true, 1},     {5, true, 0},
        {I2, false, MAX},
    };
    for (const Cas& c : cas) {
        vi.AffecterValeur(1, 0, c.compteur);
        vi.ParQuart = c.parQuart;
        EXPECT_EQ(vi.Cout(1, 0), c.cout) << c.compteur << " " << c.parQuart;
    }
}

// ---- Reuse ----

TEST(ReserveVI, ReutiliseLesObjetsLibresDeLaMemeTaille) {
    TValeursPlaces v40(Grille(5, 8));
    TValeursPlaces v48(Grille(6, 8));
    v40.ViderReserve();
    TValeursIntermediaires* a = v40.ValeursIntermediaires();
    TValeursIntermediaires* b = v40.ValeursIntermediaires();
    TValeursIntermediaires* c = v48.ValeursIntermediaires();
    EXPECT_NE(a, b);
    EXPECT_EQ(ReserveVI().Nombre(), 3);
    TValeursPlaces::LibererValeursIntermediaires(c);
    // Busy 40-place objects and a free 48-place one: nothing for a 40-place grid.
    EXPECT_EQ(ReserveVI().Prendre(v40), nullptr);
    TValeursIntermediaires* ancienB = b;
    TValeursPlaces::LibererValeursIntermediaires(b);
    EXPECT_EQ(v40.ValeursIntermediaires(), ancienB);
    EXPECT_EQ(ReserveVI().Nombre(), 3);

    // Kept in increasing size: a smaller object goes first, and is found.
    TValeursPlaces v16(Grille(2, 8));
    TValeursIntermediaires* petit = ReserveVI().Deposer(std::make_unique<TValeursIntermediaires>(&v16));
    petit->ValeursPlaces = nullptr;
    EXPECT_EQ(ReserveVI().Prendre(v16), petit);
    EXPECT_EQ(ReserveVI().Prendre(v40), nullptr);
    {
        // A grid that goes away frees the objects it still held.
        TValeursPlaces temporaire(Grille(5, 8));
        EXPECT_EQ(ReserveVI().Prendre(temporaire), nullptr);
        TValeursPlaces::LibererValeursIntermediaires(a);
        EXPECT_NE(temporaire.ValeursIntermediaires(), nullptr);
    }
    TValeursIntermediaires* libre = ReserveVI().Prendre(v40);
    ASSERT_NE(libre, nullptr);
    EXPECT_EQ(libre->ValeursPlaces, &v40);
    EXPECT_EQ(ReserveVI().Nombre(), 4);
    v40.ViderReserve();
    EXPECT_EQ(ReserveVI().Nombre(), 0);
}

TEST(CumulParPlace, PileEtCumulSurJour) {
    while (NombreCumulsEnPile() > 0) {
        auto c = ObtenirCumul(Grille());
        c.reset();
    }
    auto c = ObtenirCumul(Grille());
    TTableauDomaine exclues(8);
    exclues.InclureSemaine(4, 2);
    c->AjouterSurJour(4, 1, &exclues, 7);
    c->AjouterSurJour(4, 1, nullptr, 1);
    EXPECT_EQ(c->Valeur(4, 8 + 1), 8);
    EXPECT_EQ(c->Valeur(4, 8 + 2), 1);
    EXPECT_EQ(c->Valeur(4, 0), 0);
    EXPECT_EQ(c->Valeur(4, 16), 0);
    TCumulParPlace* ancien = c.get();
    RendreCumul(c);
    EXPECT_EQ(c, nullptr);
    EXPECT_EQ(NombreCumulsEnPile(), 1);
    auto d = ObtenirCumul(Grille(6, 8)); // re-dimensioned, emptied
    EXPECT_EQ(d.get(), ancien);
    EXPECT_EQ(d->NombreDePlaces(), 48u);
    EXPECT_EQ(d->Grille().PlacesParSemaine, 48u);
    EXPECT_EQ(d->Valeur(4, 9), 0);
    EXPECT_EQ(NombreCumulsEnPile(), 0);
}

} // namespace cas_ValeursPlacesTest
