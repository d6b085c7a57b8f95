// A working list borrowed from a reserve of its own thread and given back when it goes, so that a routine
// run in every course evaluation keeps its storage from one call to the next instead of allocating it
// again. Each Marque has its own reserve; a nested call of the same Marque (the reserve already lent)
// gets an empty list of its own, and the larger of the two lists is the one kept.
#pragma once
#include <vector>

template <class T, class Marque>
class TListeEmpruntee {
public:
    TListeEmpruntee() {
        liste_.swap(Reserve());
        liste_.clear();
    }
    ~TListeEmpruntee() {
        std::vector<T>& reserve = Reserve();
        if (liste_.capacity() > reserve.capacity()) {
            liste_.clear();
            reserve.swap(liste_);
        }
    }
    TListeEmpruntee(const TListeEmpruntee&) = delete;
    TListeEmpruntee& operator=(const TListeEmpruntee&) = delete;

    std::vector<T>& operator*() { return liste_; }
    std::vector<T>* operator->() { return &liste_; }

private:
    static std::vector<T>& Reserve() {
        thread_local std::vector<T> reserve;
        return reserve;
    }
    std::vector<T> liste_;
};
