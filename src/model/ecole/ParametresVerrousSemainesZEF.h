// Week locking: the locked weeks of the current base (no change of the day-to-day timetable is
// allowed in them) and the automatic locking of the weeks that are over.
#pragma once
#include "model/ecole/InfosBase.h"

#include <QtCore/QString>
#include <functional>

// Today's date (days since 30/12/1899) as the automatic locking sees it; replaceable for tests.
std::function<double()>& HorlogeVerrouSemaines();

// With automatic locking on, adds to the locked weeks every week before today's (counted from
// PremiereDate), or every week of the year once DerniereDate is past; nothing before PremiereDate.
// On the current base's own record the change is an order (run even when nothing changed); on any
// other record it is written directly.
void CloturerSemainesEcoulees(TypeVerrouSemaines& V);
void CloturerSemainesEcoulees(TypeVerrouSemaines& V, double Aujourdhui);

// Setters (nothing when unchanged; an order on the current base's record; direct otherwise). The
// locked weeks are compared on the valid weeks 1 to 52 only.
void AffecterSemainesVerrouillees(TypeVerrouSemaines& V, const TDomaine& Domaine);
void AffecterClotureAutomatique(TypeVerrouSemaines& V, bool Valeur);

// Domaine without the current base's locked weeks, kept to weeks 1 to 52.
void SemainesNonVerrouillees(const TDomaine& Domaine, TDomaine& Resultat);
// The code of the day-to-day work group.
inline constexpr const char* CodeGroupeTravailQuotidien = "QUOTI";
// True only in the day-to-day work group, when Domaine shares a valid week with the current base's
// locked weeks.
bool ContientSemaineVerrouillee(const TDomaine& Domaine, const QString& CodeGroupeTravail);
