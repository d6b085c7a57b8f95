#include "model/cours/ListeObjetTriable.h"

#include <utility>

void TListeObjetTriable::Trier(int Critere, bool Sens) {
    if (objets_.size() > 1) TriRapide(0, Nombre() - 1, Critere, Sens);
}

void TListeObjetTriable::TriRapide(int bas, int haut, int critere, bool sens) {
    // Recursion on the left part, a loop on the right one.
    while (bas < haut) {
        int i = bas;
        int j = haut;
        // The pivot object itself: swapping owners does not move it.
        const TObjetTriable* pivot = objets_[static_cast<std::size_t>((bas + haut) / 2)].get();
        do {
            while (Comparer(Objet(i), *pivot, critere, sens) < 0)
                ++i;
            while (Comparer(Objet(j), *pivot, critere, sens) > 0)
                --j;
            if (i <= j) {
                std::swap(objets_[static_cast<std::size_t>(i)], objets_[static_cast<std::size_t>(j)]);
                ++i;
                --j;
            }
        } while (i <= j);
        if (bas < j) TriRapide(bas, j, critere, sens);
        bas = i;
    }
}
