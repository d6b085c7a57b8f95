// The records of one key range of an index: those whose leading key fields equal given values (the
// relations of one teacher, of one pole...). The scan starts at the first key not below `cle` and stops
// at the first record out of the range, so it costs a search plus the records found, never the table.
#pragma once
#include "core/Xi.h"
#include "database/TableNet.h"

#include <cstdint>
#include <functional>
#include <vector>

// The record numbers in index order from `cle` (its trailing key fields set to their least values)
// while `dansLaPlage(record)` holds. The current record is not moved.
template <class R, class F>
std::vector<std::uint32_t> NumerosDePlage(const TNetTableEntite<R>& table, int numIndex, const R& cle,
                                          F dansLaPlage) {
    std::vector<std::uint32_t> numeros;
    if (table.Handle() == nullptr) return numeros;
    TParcoursXi parcours;
    table.Handle()->XiParcoursDebutCle(parcours, numIndex, &cle);
    const void* adresse = nullptr;
    while (table.Handle()->XiParcoursSuivantAdresse(parcours, adresse)) {
        if (!dansLaPlage(*static_cast<const R*>(adresse))) break;
        numeros.push_back(parcours.Numero);
    }
    return numeros;
}

// Whether the key range holds a record: only the first record from `cle` is read. The current
// record is not moved.
template <class R, class F>
bool PlageNonVide(const TNetTableEntite<R>& table, int numIndex, const R& cle, F dansLaPlage) {
    if (table.Handle() == nullptr) return false;
    TParcoursXi parcours;
    table.Handle()->XiParcoursDebutCle(parcours, numIndex, &cle);
    const void* adresse = nullptr;
    return table.Handle()->XiParcoursSuivantAdresse(parcours, adresse) &&
           dansLaPlage(*static_cast<const R*>(adresse));
}

// Makes each listed record that still exists current in turn and calls `action`, which stops the walk
// by answering true (the walk then answers true). The numbers are gathered before the walk, so the
// action may change or delete records. The table's current record is restored.
inline bool ParcourirNumeros(TXi& xi, const std::vector<std::uint32_t>& numeros,
                             const std::function<bool()>& action) {
    XiGardeCourant garde(xi);
    for (const std::uint32_t n : numeros)
        if (xi.XiLire(n) && action()) return true;
    return false;
}

// The same walk of relation records, with, before each call, the record that the relation's field
// `champ` names made current in `autre` (when that table is there); both cursors are restored.
template <class R>
bool ParcourirNumerosAvecReference(TNetTableEntite<R>& relations, TNetXi* autre, std::uint32_t R::*champ,
                                   const std::vector<std::uint32_t>& numeros,
                                   const std::function<bool()>& action) {
    if (relations.Handle() == nullptr) return false;
    if (autre == nullptr || autre->Handle() == nullptr)
        return ParcourirNumeros(*relations.Handle(), numeros, action);
    XiGardeCourant garde(*autre->Handle());
    return ParcourirNumeros(*relations.Handle(), numeros, [&] {
        autre->Handle()->XiLire(relations.Courant().*champ);
        return action();
    });
}

// The current record of the base's table of that name (0 when the base has no such table or it has no
// current record): "the current teacher", "the current subject".
inline std::uint32_t NumeroCourantDeTable(INetBaseTables& base, const QString& nom) {
    TNetXi* table = base.TableXi(nom);
    return table != nullptr && table->Handle() != nullptr ? table->Handle()->XiNumeroCourant() : 0;
}
