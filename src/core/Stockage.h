// Work lists of pointers: a stack (last in, first out) or a queue (first in, first out), chosen at
// construction. The pointed-to objects are not owned.
#pragma once
#include <deque>

template <class T = void*> class TStockage {
public:
    explicit TStockage(bool estPile = true) : estPile_(estPile) {}

    bool EstPile() const { return estPile_; }
    int Nombre() const { return static_cast<int>(elements_.size()); }
    bool NonVide() const { return !elements_.empty(); }

    void Empiler(T p) { elements_.push_back(p); }
    // The last entry (stack) or the first (queue), taken out; nullptr when empty.
    T Depiler() {
        if (elements_.empty()) return nullptr;
        T p;
        if (estPile_) {
            p = elements_.back();
            elements_.pop_back();
        } else {
            p = elements_.front();
            elements_.pop_front();
        }
        return p;
    }

private:
    std::deque<T> elements_;
    bool estPile_;
};

template <class T = void*> class TPile : public TStockage<T> {
public:
    TPile() : TStockage<T>(true) {}
};

extern template class TStockage<void*>;
