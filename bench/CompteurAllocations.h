// Counts the program's heap allocations: the benchmarks that measure allocations per operation include
// this header once (it replaces the global operators new and delete of their executable).
#pragma once
#include <cstdint>
#include <cstdlib>
#include <new>

// Main thread only: the measured work runs there.
inline std::uint64_t NombreAllocationsBench = 0;

void* operator new(std::size_t taille) {
    ++NombreAllocationsBench;
    if (void* p = std::malloc(taille != 0 ? taille : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t taille) {
    ++NombreAllocationsBench;
    if (void* p = std::malloc(taille != 0 ? taille : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
