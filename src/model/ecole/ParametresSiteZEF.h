// The multi-site parameters (TypeParametresSite): setters. On the current base's own record a setter
// runs TOrdreModifierParametresSiteSurModele with a changed copy; any other copy is written directly.
// The defaults are InitialiserParametresSite (InfosBase.h).
#pragma once
#include "model/ecole/InfosBase.h"

// 0 Aucune, 1 ToutMoment, 2 SurPauses.
void AffecterGenreActivation(TypeParametresSite& Site, std::uint8_t Valeur);
// One pause, its two fields compared and set together (the reserved bytes of the pause are kept).
void AffecterPause1(TypeParametresSite& Site, const TypePauseSite& Pause);
void AffecterPause2(TypeParametresSite& Site, const TypePauseSite& Pause);
void AffecterPause3(TypeParametresSite& Site, const TypePauseSite& Pause);
// One field of a pause: on one of the current base's three pauses, the matching pause setter with the
// other field unchanged; on any other pause, written directly.
void AffecterActifPauseSite(TypePauseSite& Pause, bool Valeur);
void AffecterPlacePauseSite(TypePauseSite& Pause, std::uint32_t Valeur);
void AffecterMaxChangementsSiteProfesseurs(TypeParametresSite& Site, std::uint32_t Valeur);
void AffecterMaxChangementsSiteClasses(TypeParametresSite& Site, std::uint32_t Valeur);
