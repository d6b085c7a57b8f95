// Cliques: a class together with a chosen set of its class parts, measured by the statistics engine
// like a class over the courses of the class and of those parts (kind 1 of the statistics). They are
// kept in one process-wide store. Nothing in the program adds a clique yet, so the store stays empty
// and no clique is ever measured; the store is emptied at start and when an optimisation starts.
#pragma once
#include "core/Conteneurs.h"
#include "model/ecole/WinRessource.h"

#include <cstdint>

struct TypeClique {
    std::uint32_t Classe = 0;
    EnsembleCardinal Parties;
};

struct Type_StockageCliques {
    MappingCardinalEnsembleCardinal Parties;            // clique -> class parts
    MappingCardinalCardinal Classes;                    // clique -> class
    MappingCardinalEnsembleCardinal Reserve1, Reserve2; // kept empty
};
Type_StockageCliques& StockageCliques();
void ViderCliques();

// The resource class through which the per-kind routines reach the store.
class TClique : public TRessource {
public:
    bool Existe(std::uint32_t numero) const override;
    // A clique is never a placeholder.
    bool EstSansNom(std::uint32_t numero) const override;
    TypeGenreRessource GenreRessource() const override;
    std::uint8_t GenreRessourceEtendu() const override;

    // Class 0 and no parts when the clique does not exist.
    static void Lire(std::uint32_t clique, TypeClique& c);
};
