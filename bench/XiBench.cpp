// Timings of the Xi record tables: creation, reads, index lookups, and save points on tables of 1k, 10k
// and 100k records. Ends with the ratio of the one-change save point cost at 100k against 1k, which
// must stay close to 1 (a save point must never cost in proportion to the table).
#include "core/Xi.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>

namespace {

struct Enregistrement {
    uint32_t ident;
    int32_t cle;
    char nom[24];
    int32_t valeur;
};

constexpr int IndexIdent = 1; // sorted, unique
constexpr int IndexCle = 2;   // lazy, duplicates

std::unique_ptr<XiTable<Enregistrement>> nouvelleTable() {
    auto t = std::make_unique<XiTable<Enregistrement>>(-1, 2);
    t->XiCreerIndex(IndexIdent, 1, true);
    t->XiDefinirChampIndex(IndexIdent, 1, &Enregistrement::ident, 0, ComparerCardinal);
    t->XiCreerIndex(IndexCle, 1, false);
    t->XiDefinirChampIndex(IndexCle, 1, &Enregistrement::cle, 0, ComparerInteger);
    return t;
}

Enregistrement enregistrement(uint32_t ident, std::mt19937& alea) {
    Enregistrement e{};
    e.ident = ident;
    e.cle = int32_t(alea() % 1000);
    std::snprintf(e.nom, sizeof e.nom, "nom %u", ident);
    e.valeur = int32_t(ident);
    return e;
}

void remplir(XiTable<Enregistrement>& t, uint32_t n) {
    std::mt19937 alea(n);
    for (uint32_t i = 1; i <= n; ++i)
        t.XiCreerArticleDepuis(enregistrement(i * 2, alea));
}

// One filled table per size, shared by the benchmarks that do not change its contents for good.
XiTable<Enregistrement>& table(uint32_t n) {
    static std::map<uint32_t, std::unique_ptr<XiTable<Enregistrement>>> tables;
    auto& t = tables[n];
    if (!t) {
        t = nouvelleTable();
        remplir(*t, n);
        t->XiListerNumeros(IndexCle); // place the pending numbers of the lazy index
    }
    return *t;
}

std::vector<uint32_t> hasards(uint32_t n) {
    std::mt19937 alea(7);
    std::vector<uint32_t> r(4096);
    for (auto& x : r)
        x = 1 + alea() % n;
    return r;
}

void BM_Creer(benchmark::State& state) {
    const auto n = uint32_t(state.range(0));
    for (auto _ : state) {
        auto t = nouvelleTable();
        remplir(*t, n);
        t->XiListerNumeros(IndexCle);
        benchmark::DoNotOptimize(t->XiNombre());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * n);
}

void BM_Lire(benchmark::State& state) {
    const auto n = uint32_t(state.range(0));
    auto& t = table(n);
    const auto h = hasards(n);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(t.XiLire(h[i++ & 4095]));
    }
}

void BM_ChercherIdent(benchmark::State& state) {
    const auto n = uint32_t(state.range(0));
    auto& t = table(n);
    const auto h = hasards(n);
    size_t i = 0;
    for (auto _ : state) {
        t.Courant().ident = h[i++ & 4095] * 2;
        benchmark::DoNotOptimize(t.XiChercher(IndexIdent));
    }
}

void BM_NumeroCleParesseux(benchmark::State& state) {
    const auto n = uint32_t(state.range(0));
    auto& t = table(n);
    Enregistrement cle{};
    int32_t k = 0;
    for (auto _ : state) {
        cle.cle = k++ % 1000;
        benchmark::DoNotOptimize(t.XiNumeroCle(IndexCle, cle));
    }
}

void BM_Suivant(benchmark::State& state) {
    const auto n = uint32_t(state.range(0));
    auto& t = table(n);
    t.XiPremier(IndexIdent);
    for (auto _ : state) {
        if (!t.XiSuivant(IndexIdent)) t.XiPremier(IndexIdent);
    }
}

// Save point with no change: a counter only.
void BM_SauvegardeSansChangement(benchmark::State& state) {
    auto& t = table(uint32_t(state.range(0)));
    for (auto _ : state) {
        t.XiSauvegarderEtat();
        t.XiLibererSauvegarde();
    }
}

// The usual transaction: open, change one field outside the keys, keep (or undo). With `hasard` the
// record changes at each iteration, which adds the cache misses of a large table to the measure; without,
// the same record is changed each time, which measures the save point alone.
void unChangement(benchmark::State& state, bool hasard, bool garder) {
    const auto n = uint32_t(state.range(0));
    auto& t = table(n);
    const auto h = hasards(n);
    size_t i = 0;
    Enregistrement e{};
    for (auto _ : state) {
        const uint32_t num = hasard ? h[i++ & 4095] : n / 2;
        t.XiSauvegarderEtat();
        t.XiLireDans(num, e);
        ++e.valeur;
        t.XiModifierNumero(num, e);
        if (garder)
            t.XiLibererSauvegarde();
        else
            t.XiRestaurerEtat();
    }
}

void BM_SauvegardeUnChangementGarder(benchmark::State& state) {
    unChangement(state, false, true);
}
void BM_SauvegardeUnChangementAnnuler(benchmark::State& state) {
    unChangement(state, false, false);
}
void BM_SauvegardeUnChangementHasardGarder(benchmark::State& state) {
    unChangement(state, true, true);
}
void BM_SauvegardeUnChangementHasardAnnuler(benchmark::State& state) {
    unChangement(state, true, false);
}

// A change that moves index entries (new key in both indexes), then undone: the entries move back.
void BM_SauvegardeChangementCleAnnuler(benchmark::State& state) {
    const auto n = uint32_t(state.range(0));
    auto& t = table(n);
    const auto h = hasards(n);
    size_t i = 0;
    Enregistrement e{};
    for (auto _ : state) {
        const uint32_t num = h[i++ & 4095];
        t.XiSauvegarderEtat();
        t.XiLireDans(num, e);
        e.ident += 1; // odd idents are free
        e.cle = (e.cle + 500) % 1000;
        t.XiModifierNumero(num, e);
        t.XiRestaurerEtat();
    }
}

// Ten nested save points, one change under each, the inner ones kept, the outer one undone.
void BM_SauvegardesImbriquees(benchmark::State& state) {
    const auto n = uint32_t(state.range(0));
    auto& t = table(n);
    const auto h = hasards(n);
    size_t i = 0;
    Enregistrement e{};
    for (auto _ : state) {
        for (int k = 0; k < 10; ++k) {
            const uint32_t num = h[i++ & 4095];
            t.XiSauvegarderEtat();
            t.XiLireDans(num, e);
            ++e.valeur;
            t.XiModifierNumero(num, e);
        }
        for (int k = 0; k < 9; ++k)
            t.XiLibererSauvegarde();
        t.XiRestaurerEtat();
    }
}

void tailles(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(10000)->Arg(100000);
}

BENCHMARK(BM_Creer)->Apply(tailles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lire)->Apply(tailles);
BENCHMARK(BM_ChercherIdent)->Apply(tailles);
BENCHMARK(BM_NumeroCleParesseux)->Apply(tailles);
BENCHMARK(BM_Suivant)->Apply(tailles);
BENCHMARK(BM_SauvegardeSansChangement)->Apply(tailles);
BENCHMARK(BM_SauvegardeUnChangementGarder)->Apply(tailles);
BENCHMARK(BM_SauvegardeUnChangementAnnuler)->Apply(tailles);
BENCHMARK(BM_SauvegardeUnChangementHasardGarder)->Apply(tailles);
BENCHMARK(BM_SauvegardeUnChangementHasardAnnuler)->Apply(tailles);
BENCHMARK(BM_SauvegardeChangementCleAnnuler)->Apply(tailles);
BENCHMARK(BM_SauvegardesImbriquees)->Apply(tailles);

// Keeps the real time of each run to print ratios at the end.
class Rapporteur : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration) temps[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> temps;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Rapporteur rapporteur;
    benchmark::RunSpecifiedBenchmarks(&rapporteur);
    benchmark::Shutdown();

    std::printf("\nRatio 100k / 1k (1.0 = independent of the table size):\n");
    for (const char* nom : {"BM_SauvegardeSansChangement", "BM_SauvegardeUnChangementGarder",
                            "BM_SauvegardeUnChangementAnnuler", "BM_SauvegardeUnChangementHasardGarder",
                            "BM_SauvegardeUnChangementHasardAnnuler", "BM_SauvegardeChangementCleAnnuler",
                            "BM_SauvegardesImbriquees", "BM_Lire", "BM_ChercherIdent"}) {
        const auto a = rapporteur.temps.find(std::string(nom) + "/1000");
        const auto b = rapporteur.temps.find(std::string(nom) + "/100000");
        if (a == rapporteur.temps.end() || b == rapporteur.temps.end() || a->second <= 0) continue;
        std::printf("  %-40s %8.2f\n", nom, b->second / a->second);
    }
    return 0;
}
