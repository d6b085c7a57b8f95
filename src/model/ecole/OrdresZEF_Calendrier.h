// The generic orders of the calendar table (module 11). Deleting a calendar resets what names it to the
// first other calendar in creation order (0 when it was the last one), through the rules of the
// registry of dependants (EnregistrerReglesDependantsReferentiels).
#pragma once
#include "database/OrdresTable.h"
#include "model/ecole/WinCalendrier.h"

constexpr std::int32_t ModuleCalendrier = 11;

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresCalendrier();
TOrdresTable<TArticleCalendrier> OrdresCalendrier(TNetCalendrier& table);
