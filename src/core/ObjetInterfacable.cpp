#include "core/ObjetInterfacable.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

namespace {

struct ListeFinalisation {
    std::mutex verrou;
    std::vector<TClasseFinalisable*> classes;
};

// Never destroyed: holders living in other static objects may still leave the list during static
// destruction, after the end of main().
ListeFinalisation& Liste() {
    static ListeFinalisation* const liste = new ListeFinalisation;
    return *liste;
}

// Bytes 0-7 and 8-15 of the little-endian field layout, each read as a signed LE 64-bit integer.
std::int64_t PoidsFaible(const QUuid& g) {
    const std::uint64_t v =
        std::uint64_t(g.data1) | (std::uint64_t(g.data2) << 32) | (std::uint64_t(g.data3) << 48);
    return static_cast<std::int64_t>(v);
}

std::int64_t PoidsFort(const QUuid& g) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | std::uint64_t(g.data4[i]);
    return static_cast<std::int64_t>(v);
}

int Signe(std::int64_t a, std::int64_t b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

} // namespace

TClasseFinalisable::~TClasseFinalisable() {
    ListeFinalisation& liste = Liste();
    std::lock_guard<std::mutex> garde(liste.verrou);
    std::erase(liste.classes, this);
}

void TClasseFinalisable::InscrireFinalisation() {
    ListeFinalisation& liste = Liste();
    std::lock_guard<std::mutex> garde(liste.verrou);
    if (std::find(liste.classes.begin(), liste.classes.end(), this) == liste.classes.end())
        liste.classes.push_back(this);
}

void FinaliserClasses() {
    ListeFinalisation& liste = Liste();
    std::size_t restants;
    {
        std::lock_guard<std::mutex> garde(liste.verrou);
        restants = liste.classes.size() + 101;
    }
    while (restants > 0) {
        TClasseFinalisable* classe = nullptr;
        {
            std::lock_guard<std::mutex> garde(liste.verrou);
            if (liste.classes.empty()) break;
            classe = liste.classes.front();
            liste.classes.erase(liste.classes.begin());
        }
        --restants;
        // Called without the lock: a finaliser may register other holders or destroy itself.
        try {
            classe->Finaliser();
        } catch (...) {
            // One failing holder must not keep the others from releasing their resources.
        }
    }
    std::lock_guard<std::mutex> garde(liste.verrou);
    liste.classes.clear();
}

int ComparerGuid(const QUuid& a, const QUuid& b) {
    const int fort = Signe(PoidsFort(a), PoidsFort(b));
    return fort != 0 ? fort : Signe(PoidsFaible(a), PoidsFaible(b));
}
