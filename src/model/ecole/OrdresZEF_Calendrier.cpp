#include "model/ecole/OrdresZEF_Calendrier.h"

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresCalendrier() {
    static const auto regles =
        TDeclarationReglesOrdres<TArticleCalendrier>(ModuleCalendrier)
            // The calendar deleted is the current record; what named it goes to the first other one.
            .Remplacement([](TNetTableEntite<TArticleCalendrier>& t) -> std::uint32_t {
                const std::uint32_t supprime = t.Handle() != nullptr ? t.Handle()->XiNumeroCourant() : 0;
                for (const std::uint32_t n : t.TousLesNumeros())
                    if (n != supprime) return n;
                return 0;
            })
            .Construire();
    return regles;
}

TOrdresTable<TArticleCalendrier> OrdresCalendrier(TNetCalendrier& table) {
    return TOrdresTable<TArticleCalendrier>(table, ReglesOrdresCalendrier());
}
