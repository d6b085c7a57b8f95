#include "core/MemoireFraiche.h"

#include <cstdint>
#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

#if defined(__linux__)
constexpr std::uintptr_t GrandePage = std::uintptr_t{2} << 20;

std::uintptr_t TaillePage() {
    const long page = ::sysconf(_SC_PAGESIZE);
    return page > 0 && (page & (page - 1)) == 0 ? std::uintptr_t(page) : 0;
}
#endif

} // namespace

void PreparerMemoireFraiche(void* debut, std::size_t longueur) {
#if defined(__linux__)
    // Below this, a few faults cost less than the calls.
    constexpr std::size_t Seuil = std::size_t{256} << 10;
    if (debut == nullptr || longueur < Seuil) return;
    const std::uintptr_t page = TaillePage();
    if (page == 0) return;
    // Only whole pages inside the area: the pages at its ends may hold other data.
    const auto a = (reinterpret_cast<std::uintptr_t>(debut) + page - 1) & ~(page - 1);
    const auto z = (reinterpret_cast<std::uintptr_t>(debut) + longueur) & ~(page - 1);
    if (z <= a) return;
#if defined(MADV_HUGEPAGE)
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

QByteArray TableauOctetsFrais(qsizetype taille) {
    if (taille <= 0) return QByteArray(0, Qt::Uninitialized);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // From half a large page on, the pages saved outweigh the rest of the last large page.
    constexpr qsizetype Seuil = qsizetype{1} << 20;
    const std::uintptr_t page = TaillePage();
    if (taille >= Seuil && page != 0 && taille <= PTRDIFF_MAX / 2) {
        const auto G = qsizetype(GrandePage);
        const qsizetype arrondie = (taille + G - 1) & ~(G - 1);
        // Room for a start strictly after the allocation's own first page (which the allocator has
        // already written), on a large page boundary, followed by whole large pages of its own.
        auto [entete, donnees] = QTypedArrayData<char>::allocate(arrondie + G);
        if (entete != nullptr && donnees != nullptr) {
            const auto p = reinterpret_cast<std::uintptr_t>(donnees);
            const std::uintptr_t a = (p + GrandePage) & ~(GrandePage - 1);
            // The array owns the whole allocation; its data simply start further in, as after
            // bytes removed from its front.
            QByteArray r(QByteArray::DataPointer(entete, reinterpret_cast<char*>(a), taille));
            r.data()[taille] = '\0';
            (void)::madvise(reinterpret_cast<void*>(a), std::size_t(arrondie), MADV_HUGEPAGE);
#if defined(MADV_POPULATE_WRITE)
            const std::uintptr_t fin = (a + std::uintptr_t(taille) + page - 1) & ~(page - 1);
            (void)::madvise(reinterpret_cast<void*>(a), fin - a, MADV_POPULATE_WRITE);
#endif
            return r;
        }
    }
#endif
    QByteArray r(taille, Qt::Uninitialized);
    PreparerMemoireFraiche(r.data(), std::size_t(taille));
    return r;
}
