// The tables of a school base in their fixed order, which is also the order of their DATA sections in
// the file. Each subsystem registers how its tables are created; a table nobody registered is not
// created, and its section in a file is kept as it was read (the base still reads and saves it whole).
#pragma once
#include "database/NetBase.h"

#include <functional>
#include <memory>
#include <vector>

struct TDescriptionTableBase {
    const char* Nom;
    // Class name recorded in the DATA section when it is not "TNet" + the name in mixed case; the
    // mixed-case names are given by the creation routines.
    const char* NomClasse;
    // Kept only to read older bases: the table exists only while such a base is read.
    bool AncienneSeulement;
};

// The 155 tables, in creation and file order.
const std::vector<TDescriptionTableBase>& ListeTablesBase();
// Position of a table in that list, -1 when it is not one of them (exact name).
int IndiceTableBase(const QString& Nom);

// Creates the table for a base of that version in the given slot; nullptr when that version has no such
// table.
using TFonctionCreationTable =
    std::function<std::unique_ptr<TCustomNetDonnee>(INetBaseTables& Tables, const TypeVersion& Version, int Slot)>;

// Registers (or replaces) how a table of the list is created. Raises std::invalid_argument for a name
// that is not in the list.
void EnregistrerCreationTable(const QString& Nom, TFonctionCreationTable Creer, const QString& NomClasse = {});
bool CreationTableEnregistree(const QString& Nom);
// Withdraws every registration (tests).
void OublierCreationsTables();

// Creates, in list order, every registered table the base's version has, each through InstancierDonnee
// (a table the base already holds under that name is kept).
void CreerTablesEnregistrees(TNetBase& Base, const TypeVersion& Version);
