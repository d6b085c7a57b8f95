// The conversion of the precisions of bases older than 14 (table PRECISION: which resources of a simple
// course each of its teachers takes) into the complex-course precisions of the course, then the
// distribution and generation of the complex course's sessions. Runs on the current base slot.
#pragma once
#include "model/cours/PrecisionsCoursComplexe.h"

#include <cstdint>
#include <functional>
#include <memory>

// The complex-course model of a simple course built from its old precisions: the default distribution,
// then each old precision applied in order, then the teachers' labels. nullptr for a course that is not
// simple, one without precisions and without a distribution mode, and when building raised (the error
// goes no further). Cursors of COURS, PRECISION and RELATIONCOURSRESSOURCE are kept.
std::unique_ptr<TPrecisionsCoursComplexe> ConstruirePrecisionsCoursComplexe(std::uint32_t Cours);
// Applies the current PRECISION record to the model.
void AppliquerPrecisionAncienne(TPrecisionsCoursComplexe& Modele);
// Writes the model (unless SansEnregistrement) and generates the complex course with the mode its
// ModeRepartition gives; false when the course is not converted or generation did not succeed.
bool ConvertirPrecisionsDuCours(std::uint32_t Cours, bool SansEnregistrement, bool Option);
// Every course in creation order: relation subjects equal to the course's go blank, then the course is
// converted.
void ConvertirToutesLesPrecisions();
// The distribution mode passed on for a course's ModeRepartition.
std::uint8_t ModeDeRepartitionAncienne(std::uint8_t ModeRepartition);

// The distribution and session generation of a complex course (model, mode, write, option): true on
// success. Filled by the placement engine's generator of complex-course sessions; unset, nothing is
// generated and the conversion answers false.
using TGenerationCoursComplexe = std::function<bool(TPrecisionsCoursComplexe&, std::uint8_t, bool, bool)>;
TGenerationCoursComplexe& GenerationCoursComplexe();

// Start-up: a base older than 14 has its precisions converted after loading.
void EnregistrerConversionPrecisionsAvant14();
