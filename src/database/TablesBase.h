// The tables of a school base in their fixed order, which is also the order of their DATA sections in
// the file. Each subsystem registers how its tables are created; a table nobody registered is not
// created, and its section in a file is kept as it was read (the base still reads and saves it whole,
// in its place in this order).
#pragma once
#include "database/NetBase.h"

#include <functional>
#include <memory>
#include <vector>

struct TDescriptionTableBase {
    const char* Nom;
    // The class name a DATA section records: "TNet" + the name in mixed case, except for four tables
    // whose name is not the upper-case form of their class name, and for the tables kept only to read
    // older bases, which name the older class asked for ("TNetLieuAvant14").
    const char* NomClasse;
    // Kept only to read older bases: the table exists only while such a base is read.
    bool AncienneSeulement;
};

// The 155 tables, in creation and file order.
const std::vector<TDescriptionTableBase>& ListeTablesBase();
// Position of a table in that list, -1 when it is not one of them (exact name).
int IndiceTableBase(const QString& Nom);
// The class name of a table of the list; empty when it is not one of them.
QString NomClasseTableBase(const QString& Nom);

// Creates the table for a base of that version in the given slot; nullptr when that version has no such
// table.
using TFonctionCreationTable = std::function<std::unique_ptr<TCustomNetDonnee>(
    INetBaseTables& Tables, const TypeVersion& Version, int Slot)>;

// Registers (or replaces) how a table of the list is created; an empty class name takes the list's.
// Raises std::invalid_argument for a name that is not in the list.
void EnregistrerCreationTable(const QString& Nom, TFonctionCreationTable Creer,
                              const QString& NomClasse = {});
bool CreationTableEnregistree(const QString& Nom);
// Withdraws every registration (tests).
void OublierCreationsTables();

// Told of each table created, with its position in the list.
using TCelluleTableBase = std::function<void(int Indice, TCustomNetDonnee* Table)>;

// Creates, in list order, every registered table the base's version has, each through InstancierDonnee
// (a table the base already holds under that name is kept). Accepter, when given, may leave a table of
// the list out (by its position); Cellule, when given, is told of each table as it is registered and
// with nullptr when it leaves the base.
void CreerTablesEnregistrees(TNetBase& Base, const TypeVersion& Version,
                             const std::function<bool(int Indice)>& Accepter = {},
                             const TCelluleTableBase& Cellule = {});

// ---- Tables designated by a kind code ----
// Relation tables refer to records of several tables; a kind code stored with the reference says which.
enum class EGenreCodeTable {
    Disponibilites,          // 0 PROFESSEUR, 1 CLASSE, 2 SALLE, 3 COURS
    Familles,                // low 7 bits: 1 MATIERE ... 7 ELEVE
    DisponibilitesRencontre, // 1 SESSIONRENCONTRE, 2 PROFESSEUR, 3 RESPONSABLE, 4 RENCONTRE
    GenreRessource,          // low 7 bits: 0 PROFESSEUR ... 4 SALLE (TypeGenreRessource)
    GenreRessourceEtendu,    // low 7 bits: the five resources, then 5 ELEVE, 6 RESPONSABLE
    ParticipantsConseil,     // low 7 bits: 0 PROFESSEUR ... 4 AUTREPARTICIPANTCONSEIL
};
// The name of the table the code designates in that kind; empty when it designates none.
QString NomTableDeCode(EGenreCodeTable Genre, int Code);
