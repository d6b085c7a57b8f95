#include "database/ArticlesParDefaut.h"

#include "database/TableNet.h"

#include <cstring>

std::uint32_t NumeroArticleParDefaut(const TNetXi& Table, std::uint32_t& Ident,
                                     std::span<const std::uint32_t> Pris,
                                     const std::function<bool(const void* Article)>& Reconnait) {
    std::uint32_t numero = 0;
    if (Ident != 0 && Table.NumeroDIdent(Ident, numero)) return numero;
    Ident = 0;
    if (Table.Handle() == nullptr) return 0;
    TParcoursXi p;
    Table.Handle()->XiParcoursDebut(p, 0);
    const void* adresse = nullptr;
    while (Table.Handle()->XiParcoursSuivantAdresse(p, adresse)) {
        // Every record starts with its ident.
        std::uint32_t ident = 0;
        std::memcpy(&ident, adresse, sizeof ident);
        bool dejaPris = false;
        for (std::uint32_t autre : Pris)
            dejaPris = dejaPris || (autre != 0 && autre == ident);
        if (!dejaPris && Reconnait(adresse)) {
            Ident = ident;
            return p.Numero;
        }
    }
    return 0;
}
