// A whole school base for the fuzz targets and their seeds: every school table, the start-up
// registrations the tables answer through (the base parameters' reader among them), a base in slot 0.
#pragma once
#include "database/NetBase.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

// Makes the registrations once and a school base object in slot 0 (nothing opened).
TNetBase& BaseEcoleFuzz();
// The folder the fuzz targets write their files in (removed at the end of the process).
QString DossierEcoleFuzz();
