// The bulk operations of the per-place week values over a full grid and 52 weeks, against a plain
// loop over the same bytes (add, minimum, maximum, fill; then the marks, the reasons, the counters of
// the intermediate values and the copies). Goal: each within 3x of its plain loop.
// Prints the median of several runs of each and the ratio.
#include "model/semaines/ValeursPlaces.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr std::uint32_t Places = 7 * 40; // seven days of forty places
constexpr int Passes = 2000;             // whole-grid passes per run
constexpr int Executions = 9;

volatile std::int64_t Puits = 0;

TypeDimensionsGrille GrilleBench() {
    TypeDimensionsGrille g{};
    g.JoursParSemaine = 7;
    g.DernierJour = 6;
    g.SequencesParJour = 40;
    g.PlacesParSequence = 1;
    g.PlacesParJour = 40;
    g.DernierePlaceJour = 39;
    g.PlacesParSemaine = Places;
    g.DernierePlaceSemaine = Places - 1;
    g.NombreMotsPlacesSemaine = Places / 32;
    g.TailleMasquePlacesSemaine = Places / 32 + 1;
    return g;
}

// Median of the runs, in nanoseconds per pass over the grid.
double Mediane(const std::function<void()>& passe) {
    std::vector<double> temps;
    for (int e = 0; e < Executions; ++e) {
        const auto debut = std::chrono::steady_clock::now();
        for (int i = 0; i < Passes; ++i)
            passe();
        const auto fin = std::chrono::steady_clock::now();
        temps.push_back(std::chrono::duration<double, std::nano>(fin - debut).count() / Passes);
    }
    std::nth_element(temps.begin(), temps.begin() + Executions / 2, temps.end());
    return temps[Executions / 2];
}

void Comparer(const char* nom, const std::function<void()>& operation, const std::function<void()>& brute) {
    const double a = Mediane(operation);
    const double b = Mediane(brute);
    std::printf("%-40s %10.0f ns  plain %10.0f ns  ratio %5.2f\n", nom, a, b, a / b);
}

TDomaine Domaine(std::uint64_t mot) {
    return DomaineDeMot(mot);
}

} // namespace

int main() {
    TValeursPlaces v(GrilleBench());
    std::vector<std::int32_t> brut(std::size_t(Places) * SemainesParPlace, 0);
    const TDomaine annee = Domaine(MotMasqueDomaine);
    const TDomaine alternees = Domaine(0x000AAAAAAAAAAAAAull); // every other week
    const TDomaine trimestre = Domaine(0x0000000000003FFEull); // weeks 1..13

    std::printf("grid: %u places x 52 weeks, median of %d runs of %d passes\n", Places, Executions, Passes);

    auto ajout = [&](const TDomaine& d) {
        return [&v, d] {
            for (std::uint32_t p = 0; p < Places; ++p)
                v.AjouterValeurDomaine(d, p, (p & 1) ? 3 : -3);
        };
    };
    auto ajoutBrut = [&] {
        for (std::uint32_t p = 0; p < Places; ++p) {
            std::int32_t* l = brut.data() + std::size_t(p) * SemainesParPlace;
            const std::uint32_t d = (p & 1) ? 3u : std::uint32_t(-3);
            for (int w = 0; w < SemainesParPlace; ++w)
                l[w] = std::int32_t(std::uint32_t(l[w]) + d);
        }
    };
    Comparer("AjouterValeurDomaine (52 weeks)", ajout(annee), ajoutBrut);
    Comparer("AjouterValeurDomaine (every other week)", ajout(alternees), ajoutBrut);
    Comparer("AjouterValeurDomaine (weeks 1..13)", ajout(trimestre), ajoutBrut);

    auto minimum = [&](const TDomaine& d) {
        return [&v, d] {
            std::int64_t s = 0;
            for (std::uint32_t p = 0; p < Places; ++p)
                s += v.Minimum(d, p);
            Puits = Puits + s;
        };
    };
    auto minimumBrut = [&] {
        std::int64_t s = 0;
        for (std::uint32_t p = 0; p < Places; ++p) {
            const std::int32_t* l = brut.data() + std::size_t(p) * SemainesParPlace;
            std::int32_t m = l[0];
            for (int w = 1; w < SemainesParPlace; ++w)
                m = std::min(m, l[w]);
            s += m;
        }
        Puits = Puits + s;
    };
    Comparer("Minimum (52 weeks)", minimum(annee), minimumBrut);
    Comparer("Minimum (every other week)", minimum(alternees), minimumBrut);

    auto maximum = [&](const TDomaine& d) {
        return [&v, d] {
            std::int64_t s = 0;
            for (std::uint32_t p = 0; p < Places; ++p)
                s += v.Maximum(d, p);
            Puits = Puits + s;
        };
    };
    auto maximumBrut = [&] {
        std::int64_t s = 0;
        for (std::uint32_t p = 0; p < Places; ++p) {
            const std::int32_t* l = brut.data() + std::size_t(p) * SemainesParPlace;
            std::int32_t m = l[0];
            for (int w = 1; w < SemainesParPlace; ++w)
                m = std::max(m, l[w]);
            s += m;
        }
        Puits = Puits + s;
    };
    Comparer("Maximum (52 weeks)", maximum(annee), maximumBrut);
    Comparer("Maximum (every other week)", maximum(alternees), maximumBrut);

    std::int32_t valeur = 0;
    auto affecter = [&](const TDomaine& d) {
        return [&v, &valeur, d] {
            ++valeur;
            for (std::uint32_t p = 0; p < Places; ++p)
                v.AffecterDomaine(d, p, valeur);
        };
    };
    auto remplirBrut = [&] {
        ++valeur;
        std::fill(brut.begin(), brut.end(), valeur);
        Puits = Puits + brut[brut.size() / 2];
    };
    Comparer("AffecterDomaine (52 weeks)", affecter(annee), remplirBrut);
    Comparer("AffecterDomaine (every other week)", affecter(alternees), remplirBrut);
    Comparer(
        "Remplir (52 weeks)", [&] { v.Remplir(++valeur, annee); }, remplirBrut);

    // The reasons: 52 sets of 64 bits per place next to the values.
    std::vector<std::uint64_t> raisonsBrutes(std::size_t(Places) * SemainesParPlace, 0);
    std::vector<std::uint64_t> motsBruts(std::size_t(Places) * 4, 0);
    auto ajoutRaison = [&](const TDomaine& d) {
        return [&v, d] {
            for (std::uint32_t p = 0; p < Places; ++p)
                v.AjouterValeurDomaineRaison(d, p, (p & 1) ? 3 : -3, int(1 + p % 60));
        };
    };
    auto ajoutRaisonBrut = [&] {
        ajoutBrut();
        for (std::uint32_t p = 0; p < Places; ++p) {
            std::uint64_t* r = raisonsBrutes.data() + std::size_t(p) * SemainesParPlace;
            const std::uint64_t bit = std::uint64_t(1) << (1 + p % 60);
            for (int w = 0; w < SemainesParPlace; ++w)
                r[w] |= bit;
        }
    };
    Comparer("AjouterValeurDomaineRaison (52 weeks)", ajoutRaison(annee), ajoutRaisonBrut);
    Comparer("AjouterValeurDomaineRaison (weeks 1..13)", ajoutRaison(trimestre), ajoutRaisonBrut);

    auto marquer = [&](const TDomaine& d) {
        return [&v, d] {
            TDomaine marques{};
            for (std::uint32_t p = 0; p < Places; ++p)
                v.MarquerDomaine(d, p, int(p % 64), marques);
            Puits = Puits + marques.Octets[1];
        };
    };
    auto marquerBrut = [&] {
        for (std::uint32_t p = 0; p < Places; ++p) {
            std::uint64_t* m = motsBruts.data() + std::size_t(p) * 4;
            for (int k = 0; k < 4; ++k)
                m[k] |= MotMasqueDomaine;
            std::uint64_t* r = raisonsBrutes.data() + std::size_t(p) * SemainesParPlace;
            const std::uint64_t bit = std::uint64_t(1) << (p % 64);
            for (int w = 0; w < SemainesParPlace; ++w)
                r[w] |= bit;
        }
    };
    Comparer("MarquerDomaine (52 weeks)", marquer(annee), marquerBrut);
    Comparer("MarquerDomaine (every other week)", marquer(alternees), marquerBrut);

    auto raisons = [&](const TDomaine& d) {
        return [&v, d] {
            std::uint64_t u = 0;
            for (std::uint32_t p = 0; p < Places; ++p)
                u ^= v.RaisonsSurDomaine(p, d);
            Puits = Puits + std::int64_t(u & 0xFFFF);
        };
    };
    auto raisonsBrut = [&] {
        std::uint64_t u = 0;
        for (std::uint32_t p = 0; p < Places; ++p) {
            const std::uint64_t* r = raisonsBrutes.data() + std::size_t(p) * SemainesParPlace;
            std::uint64_t o = 0;
            for (int w = 0; w < SemainesParPlace; ++w)
                o |= r[w];
            u ^= o;
        }
        Puits = Puits + std::int64_t(u & 0xFFFF);
    };
    Comparer("RaisonsSurDomaine (52 weeks)", raisons(annee), raisonsBrut);
    Comparer("RaisonsSurDomaine (every other week)", raisons(alternees), raisonsBrut);

    // The counters of the intermediate values: decrement on every week, a mark where one falls below
    // its threshold (the counters start high, so marks stay rare as in the engine's passes).
    TValeursIntermediaires* vi = v.ValeursIntermediaires();
    vi->Remplir(1 << 30, annee);
    auto decrementer = [&](const TDomaine& d) {
        return [vi, d] {
            TDomaine marques{};
            for (std::uint32_t p = 0; p < Places; ++p)
                vi->DecrementerDomaine(d, p, 7, 1, marques);
            Puits = Puits + marques.Octets[1];
        };
    };
    auto decrementerBrut = [&] {
        std::uint64_t marques = 0;
        for (std::uint32_t p = 0; p < Places; ++p) {
            std::int32_t* l = brut.data() + std::size_t(p) * SemainesParPlace;
            std::uint64_t m = 0;
            for (int w = 0; w < SemainesParPlace; ++w) {
                l[w] = std::int32_t(std::uint32_t(l[w]) - 1u);
                m |= std::uint64_t(l[w] < 1) << (w + 1);
            }
            marques |= m;
        }
        Puits = Puits + std::int64_t(marques & 0xFF);
    };
    Comparer("DecrementerDomaine (52 weeks)", decrementer(annee), decrementerBrut);
    Comparer("DecrementerDomaine (every other week)", decrementer(alternees), decrementerBrut);
    TValeursPlaces::LibererValeursIntermediaires(vi);

    // Copies: one place on a week set, the whole grid.
    TValeursPlaces source(GrilleBench());
    source.Remplir(5, annee);
    std::vector<std::int32_t> brutSource(brut.size(), 5);
    std::vector<std::uint64_t> raisonsSource(raisonsBrutes.size(), 1);
    auto copierPlace = [&](const TDomaine& d) {
        return [&v, &source, d] {
            for (std::uint32_t p = 0; p < Places; ++p)
                v.CopierPlace(source, d, p);
        };
    };
    auto copierPlaceBrut = [&] {
        for (std::uint32_t p = 0; p < Places; ++p) {
            const std::size_t i = std::size_t(p) * SemainesParPlace;
            std::int32_t m = brutSource[i];
            for (int w = 1; w < SemainesParPlace; ++w)
                m = std::min(m, brutSource[i + std::size_t(w)]);
            std::fill_n(brut.data() + i, SemainesParPlace, m);
            std::copy_n(raisonsSource.data() + i, SemainesParPlace, raisonsBrutes.data() + i);
        }
    };
    Comparer("CopierPlace (52 weeks)", copierPlace(annee), copierPlaceBrut);
    Comparer(
        "Copier (whole grid)", [&] { v.Copier(source); },
        [&] {
            std::copy(brutSource.begin(), brutSource.end(), brut.begin());
            std::copy(raisonsSource.begin(), raisonsSource.end(), raisonsBrutes.begin());
            std::fill(motsBruts.begin(), motsBruts.end(), 0);
            Puits = Puits + brut[7];
        });
    Comparer(
        "Initialiser (2 places, 52 weeks)", [&] { v.Initialiser(2, annee, false); },
        [&] {
            std::fill(brut.begin(), brut.end(), 0);
            std::fill(raisonsBrutes.begin(), raisonsBrutes.end(), 0);
            std::fill(motsBruts.begin(), motsBruts.end(), 0);
            Puits = Puits + brut[7];
        });

    Puits = Puits + v.Valeur(1, 0) + brut[0];
    return 0;
}
