#include "core/MemoireFraiche.h"

#include <cstdint>
#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

void PreparerMemoireFraiche(void* debut, std::size_t longueur) {
#if defined(__linux__)
    // Below this, a few faults cost less than the calls.
    constexpr std::size_t Seuil = std::size_t{256} << 10;
    if (debut == nullptr || longueur < Seuil) return;
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    if (page == 0 || (page & (page - 1)) != 0) return;
    // Only whole pages inside the area: the pages at its ends may hold other data.
    const auto a = (reinterpret_cast<std::uintptr_t>(debut) + page - 1) & ~(page - 1);
    const auto z = (reinterpret_cast<std::uintptr_t>(debut) + longueur) & ~(page - 1);
    if (z <= a) return;
#if defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t GrandePage = std::uintptr_t{2} << 20;
    const auto ga = (a + GrandePage - 1) & ~(GrandePage - 1);
    const auto gz = z & ~(GrandePage - 1);
    if (gz > ga) (void)::madvise(reinterpret_cast<void*>(ga), gz - ga, MADV_HUGEPAGE);
#endif
#if defined(MADV_POPULATE_WRITE)
    (void)::madvise(reinterpret_cast<void*>(a), z - a, MADV_POPULATE_WRITE);
#endif
#else
    (void)debut;
    (void)longueur;
#endif
}
