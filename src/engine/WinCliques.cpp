#include "engine/WinCliques.h"

Type_StockageCliques& StockageCliques() {
    static Type_StockageCliques stockage;
    return stockage;
}

void ViderCliques() {
    Type_StockageCliques& s = StockageCliques();
    s.Parties.Vider();
    s.Classes.Vider();
    s.Reserve1.Vider();
    s.Reserve2.Vider();
}

bool TClique::Existe(std::uint32_t numero) const {
    return StockageCliques().Parties.Existe(numero);
}

bool TClique::EstSansNom(std::uint32_t) const {
    return false;
}

TypeGenreRessource TClique::GenreRessource() const {
    return TypeGenreRessource::Salle;
}

std::uint8_t TClique::GenreRessourceEtendu() const {
    return 5;
}

void TClique::Lire(std::uint32_t clique, TypeClique& c) {
    const Type_StockageCliques& s = StockageCliques();
    c = TypeClique{};
    if (!s.Parties.Existe(clique)) return;
    c.Classe = s.Classes.Valeur(clique);
    c.Parties = s.Parties.Valeur(clique);
}
