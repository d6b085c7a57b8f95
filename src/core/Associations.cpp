#include "core/Associations.h"

template class TAssoc<quint32, quint32>;
template class TAssoc<quint32, QString>;
template class TAssoc<QString, quint32>;
template class TAssoc<QString, QString>;
