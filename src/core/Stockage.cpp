#include "core/Stockage.h"

template class TStockage<void*>;
