// Searches of the typed arrays (core/TableauxTypes.h): the rules for finding a value and for telling
// duplicates, whatever the elements and their comparison.
#pragma once

// Searches the `nombre` elements from position `debut` (0-based); comparer(i) answers the comparison
// of element i with the value sought, only its sign counting. With `premier`: the lowest matching
// position at or after debut; without it: the highest at or before it. When the elements are sorted
// by that comparison (`trie`) the search is binary and, when nothing matches, `index` is the place
// where the value would go: before the equal elements with `premier`, the last position not above
// the value without it. A sequential search that finds nothing leaves nombre (with `premier`) or -1.
// A debut outside the elements finds nothing and leaves index = debut.
template <class Comparaison>
bool ChercherDansTableau(int nombre, bool trie, const Comparaison& comparer, int& index, int debut,
                         bool premier) {
    index = debut;
    if (debut < 0 || debut >= nombre) return false;
    bool trouve = false;
    if (trie) {
        if (premier) {
            int bas = debut - 1, haut = nombre;
            while (haut - bas > 1) {
                const int milieu = bas + (haut - bas) / 2;
                const int c = comparer(milieu);
                if (c >= 0) {
                    haut = milieu;
                    trouve = trouve || c == 0;
                } else
                    bas = milieu;
            }
            index = haut;
        } else {
            int bas = -1, haut = debut + 1;
            while (haut - bas > 1) {
                const int milieu = bas + (haut - bas) / 2;
                const int c = comparer(milieu);
                if (c <= 0) {
                    bas = milieu;
                    trouve = trouve || c == 0;
                } else
                    haut = milieu;
            }
            index = bas;
        }
        return trouve;
    }
    if (premier) {
        for (int i = debut; i < nombre; ++i)
            if (comparer(i) == 0) {
                index = i;
                return true;
            }
        index = nombre;
    } else {
        for (int i = debut; i >= 0; --i)
            if (comparer(i) == 0) {
                index = i;
                return true;
            }
        index = -1;
    }
    return false;
}

// Two of the `nombre` elements are equal by egaux(i, j). When sorted by that comparison (`trie`)
// only neighbours are compared.
template <class Egalite> bool ContientDoublonsTableau(int nombre, bool trie, const Egalite& egaux) {
    for (int i = 0; i + 1 < nombre; ++i)
        for (int j = i + 1; j < (trie ? i + 2 : nombre); ++j)
            if (egaux(i, j)) return true;
    return false;
}
