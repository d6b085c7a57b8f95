#include "model/calendrier/InstallationCalendrier.h"

#include "model/calendrier/FusionCalendrier.h"
#include "model/calendrier/WinAlternance.h"
#include "model/calendrier/WinJourFerie.h"
#include "model/calendrier/WinPeriode.h"
#include "model/calendrier/WinRelationAlternancePeriodeCalendrier.h"

void EnregistrerModeleCalendrier() {
    EnregistrerTableAlternance();
    EnregistrerTablePeriode();
    EnregistrerTableRelationAlternancePeriodeCalendrier();
    EnregistrerReglesFusionCalendrier();
    EnregistrerTableJourFerie();
}
