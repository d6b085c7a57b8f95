// The engine of a base: its two course constraint sets (the annual timetable's and day-to-day
// management's, built for the base in slot 0 only), the shared diagnostics, the per-base occupation
// blocks, and the sub-constraints of a subject couple.
//
// Both sets hold the same list of constraint classes in the same groups; each drops at creation the
// constraints whose kinds it excludes. A constraint class joins the sets by registering its creator
// under its class name (EnregistrerContrainteCours); the list below fixes its group, order and kinds.
// A class not registered is left out of the sets (ContraintesCoursNonEnregistrees names them).
//
// Main thread only.
#pragma once
#include "engine/ContraintesCours.h"
#include "model/ressources/WinContrainteMatiereClasse.h"

#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// What a constraint class is created with.
struct TParametresContrainteCours {
    TypeDiagnostics Diagnostics = 0;
    TypeDiagnostic Genre = DiagAucun;
    bool Quotidien = false;    // the set's switch, for the classes that read it
    std::uint8_t Variante = 0; // the weekly (0) or week-pair (1) variant of the maximum-hours classes
    TContrainte* Parent = nullptr;
};
using TCreateurContrainteCours =
    std::function<std::unique_ptr<TContrainte>(const TParametresContrainteCours&)>;

// Registers (or replaces) the creator of a class; an empty creator removes it.
void EnregistrerContrainteCours(const QString& Classe, TCreateurContrainteCours Createur);
bool ContrainteCoursEnregistree(const QString& Classe);
// Every creator forgotten (tests).
void OublierContraintesCours();

// One entry of the sets' list.
struct TypeContrainteDeJeu {
    int Groupe;
    const char* Classe;
    TypeDiagnostics Diagnostics;
    TypeDiagnostic Genre;
    std::uint8_t Variante;
};
// The classes of each group, in order.
const std::vector<TypeContrainteDeJeu>& ContraintesDesJeux();
// The classes of the list no module has registered yet, in list order, each once.
std::vector<QString> ContraintesCoursNonEnregistrees();

// Bank holidays, absences and replacements belong to day-to-day management; spreading and regrouping
// to the building of the annual timetable.
inline constexpr TypeDiagnostics DiagnosticsExclusJeuAnnuel = DiagnosticsDe({55, 56, 57, 58, 59, 60, 61});
inline constexpr TypeDiagnostics DiagnosticsExclusJeuQuotidien = DiagnosticsDe({0, 3});

// Jeu := a new set on a new context for those dimensions, the registered classes added group by group.
void CreerJeuDeContraintesCours(std::unique_ptr<TJeuDeContraintesCours>& Jeu,
                                const TypeDimensionsGrille& Dimensions, bool Quotidien);

// ---- Subject couples ----

// The sub-constraints of a couple with those flags (bit i: kind i of TypeIncompatibiliteMatiereClasse), from index 0, once the flags whose kinds are all
// ignored are cleared (Groupe unused).
std::vector<TypeContrainteDeJeu> SousContraintesCoupleMatieres(std::uint8_t Drapeaux,
                                                               TypeDiagnostics DiagnosticsIgnores);
// SousContraintes := the couple's sub-constraints created with the couple as parent (the kinds ignored
// by the couple's set in the evaluation under way); a class not registered leaves its entry empty.
void CreerContraintesCoupleMatieres(TContrainte& Couple, std::uint8_t Drapeaux,
                                    std::vector<std::unique_ptr<TContrainte>>& SousContraintes);

// ---- The engine of a base ----

// The sets of the base in slot 0; nullptr while the engine is not initialised there.
TJeuDeContraintesCours* G_JeuDeContraintes();
TJeuDeContraintesCours* G_JeuDeContraintesQuotidien();
// (Re)creates the engine's objects for the base of the slot (the current one when negative): for slot 0
// the two sets on the base's grid and the shared diagnostics; for every slot its occupation blocks.
void InitialiserMoteurPlacement(int Slot = -1);
// Frees them; nothing for a slot never initialised.
void LibererMoteurPlacement(int Slot = -1);
bool MoteurPlacementInitialise(int Slot);
// Frees the two occupation blocks of the slot's base when its engine is initialised (its parameters are
// being replaced).
void LibererBlocsPlacement(int Slot);
// The two per-base occupation blocks, (PlacesParJour + 1) x 32 bytes each; empty when not initialised.
std::vector<std::uint8_t>& BlocPlacement(int Slot, int Numero);

// The engine's start-up: an empty base and a base read get their engine, a base whose data are freed
// loses it (the base's hooks and an after-load step).
void EnregistrerMoteurPlacement();
