// Merging the establishments of another base: whether the two bases' establishments can be merged at
// all when a base manages two establishments, which establishment numbers are aligned before the
// records are merged, and onto which destination establishment each source establishment maps. The
// other tables of the merge translate their establishment references through the translations
// recorded here.
#pragma once
#include "core/Resultat.h"

#include <QtCore/QString>
#include <cstdint>

class TNetEtablissement;

// The text of the error that stops an infeasible merge.
inline constexpr const char* TexteFusionEtablissementsPasFaisable =
    "AnalyseFaisabiliteFusionEtablissements : Pas faisable";
// The dictionary keys of the reasons.
inline constexpr const char* CleFusionImpossibleEtablissementDansSource =
    "WinEtablissementFusionImpossibleEtablissementDansSourceEtAucunDansDestination";
inline constexpr const char* CleFusionImpossibleNombreEtablissementTropGrand =
    "WinEtablissementFusionImpossibleNombreEtablissementTropGrand";

// Nil when the establishments of the two tables can be merged; may set 0x20, 0x40 or 0x10 in
// `drapeaux` (see TOptionsFusionEcole). On failure the translated reason goes to `message` when given,
// otherwise it is shown (IInterfaceFusionEcole::AfficherMessage, no title).
IResultat AnalyserFaisabiliteFusionEtablissements(TNetEtablissement& source, TNetEtablissement& destination,
                                                  std::uint8_t& drapeaux, QString* message = nullptr);

// Declares the merge rules of ETABLISSEMENT (phases 0, 1 and 3).
void EnregistrerReglesFusionEtablissements();
