// A list that owns its objects and sorts them in place by a comparison its subclasses give (the lists
// of study-hall ranges and of courses to treat derive from it).
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

class TObjetTriable {
public:
    virtual ~TObjetTriable() = default;
};

class TListeObjetTriable {
public:
    virtual ~TListeObjetTriable() = default;

    void Ajouter(std::unique_ptr<TObjetTriable> Objet) { objets_.push_back(std::move(Objet)); }
    int Nombre() const { return static_cast<int>(objets_.size()); }
    // 0 <= Indice < Nombre().
    TObjetTriable& Objet(int Indice) const { return *objets_[static_cast<std::size_t>(Indice)]; }
    void Vider() { objets_.clear(); }

    // Quicksort in place on Comparer (pivot the middle element; not stable); nothing for an empty list.
    void Trier(int Critere, bool Sens);

    // For subclasses: -1 when A is greater, 1 when smaller, 0 when equal (numbers in descending order).
    static int ComparerCardinaux(std::uint32_t A, std::uint32_t B) { return A > B ? -1 : A < B ? 1 : 0; }

protected:
    // Negative when A goes before B, positive when after, 0 when equal.
    virtual int Comparer(const TObjetTriable& A, const TObjetTriable& B, int Critere, bool Sens) const = 0;

private:
    void TriRapide(int bas, int haut, int critere, bool sens);
    std::vector<std::unique_ptr<TObjetTriable>> objets_;
};
