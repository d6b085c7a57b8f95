// Modification commands as the command blocks of base files hold them.
//
// A base file may end with command blocks: each holds one command that redoes a change made after the
// last full save (a record created, modified or deleted in a table, or base parameters changed).
// This program never writes such blocks; it reads the blocks of files written by other editions and
// replays them. Reading gives the neutral form below; the data layer applies it to the table (or to
// the base parameters) that exists when the command is replayed.
//
// A payload starts with the command's name: the alias "MA" (record command) or "MP" (parameter
// command), or the command's full class name. No other name is accepted, not even "NIL". Three
// generations of payloads exist (EFormatCommandes); they differ in what precedes the addressed name
// and in how the record is stored. Every length and count read is checked against the bytes left in
// the payload, and the payload must be consumed exactly: anything else refuses the whole block.
//
// Writing exists to build payloads in the current generation (test fixtures for the replay); the
// program itself never writes commands, and the older generations are never written at all.
//
// Orders and network objects are never serialised in this program (there is no transport), so their
// request, answer, declaration and reference forms have no format here.
#pragma once
#include "core/Exception.h"
#include "core/MetaInfo.h"
#include "core/Textes.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <cstdint>
#include <memory>
#include <vector>

class TBinaryFormatter;
class TCustomFormatter;
class TCustomParametre;

// The generations of command payloads, newest first.
enum class EFormatCommandes {
    // Current files: name; "MA": kind, then the record as a length-prefixed stream.
    FichierCommandes,
    // Files of the previous version: a string and a boolean (both discarded) before the name; the
    // record follows the kind directly, without a length.
    FichierCommandesPlusFormat,
    // Files older still: a boolean (discarded) before the name; the record as in the previous version.
    FichierCommandesAvantArticleNetXiSerialise,
};

extern const char* const
    MessageEcritureAncienFormat; // "L'écriture dans un ancien format n'est pas supportée"

// Names under which the commands appear in payloads.
extern const char* const NomClasseCommandeArticle;       // "TCOMMANDEMODIFICATIONARTICLE"
extern const char* const AliasCommandeArticle;           // "MA"
extern const char* const NomClasseCommandeParametreBase; // "TCOMMANDEMODIFICATIONPARAMETREBASE"
extern const char* const AliasCommandeParametreBase;     // "MP"

// A payload that cannot be read: the whole block is refused.
class ECommandeIllisible : public ExceptionZef {
public:
    explicit ECommandeIllisible(const QString& detail);
};

enum class EGenreModification : std::uint8_t { Creation = 0, Modification = 1, Suppression = 2 };

// The record a record command carries, in the file layout (references as idents).
struct TArticleSerialise {
    std::uint32_t Ident = 0;
    std::int32_t TailleArticle = 0; // the table's record size in the file layout
    // The record bytes are present. Tables whose record block is not read and written carry none:
    // the data layer checks this against the table that replays the command.
    bool AvecOctets = false;
    QByteArray Octets; // TailleArticle bytes when AvecOctets, else empty

    friend bool operator==(const TArticleSerialise&, const TArticleSerialise&) = default;
};

// One named value of a parameter command.
struct TParametreCommande {
    QString Nom;
    std::unique_ptr<TCustomParametre> Parametre; // never null once read
};

// A command read from (or to be written to) a command block.
class TCommandeFichier : public TObjetSerialisable {
public:
    ~TCommandeFichier() override;

    // The data object addressed: a table's upper-case name, or the base parameters.
    QString NomDonnee;

    // The short name written before the payload ("MA" or "MP").
    virtual QString Alias() const = 0;

    // The payload after the command's name, in the current generation.
    void Ecrire(TCustomFormatter& Formatter) const override;
    void Lire(TCustomFormatter& Formatter) override;

    // The payload after the command's name in one generation. The formatter's stream must end where
    // the block ends: older generations store the record without its length. Raises
    // ECommandeIllisible (or the formatter's read error) on a bad payload.
    void LireFormat(TBinaryFormatter& Formatter, EFormatCommandes Format);
    void EcrireFichierCommandes(TBinaryFormatter& Formatter) const;

protected:
    virtual void LireContenu(TBinaryFormatter& Formatter, EFormatCommandes Format) = 0;
    virtual void EcrireContenu(TBinaryFormatter& Formatter) const = 0;
};

// "MA": a record created, modified or deleted in the table NomDonnee.
class TCommandeFichierArticle final : public TCommandeFichier {
public:
    EGenreModification Genre = EGenreModification::Creation;
    TArticleSerialise Article;

    QString Alias() const override;

protected:
    void LireContenu(TBinaryFormatter& Formatter, EFormatCommandes Format) override;
    void EcrireContenu(TBinaryFormatter& Formatter) const override;
};

// "MP": values for the parameter group Groupe of the base parameters.
class TCommandeFichierParametreBase final : public TCommandeFichier {
public:
    TCommandeFichierParametreBase();
    ~TCommandeFichierParametreBase() override;

    QString Groupe;
    std::int32_t Valeur = 0; // passed to the group with the values
    std::vector<TParametreCommande> Parametres;

    QString Alias() const override;

protected:
    void LireContenu(TBinaryFormatter& Formatter, EFormatCommandes Format) override;
    void EcrireContenu(TBinaryFormatter& Formatter) const override;
};

// Registers the two command classes under their class names and aliases, and the parameter classes
// (idempotent).
void DeclarerCommandesFichier();
// The names a payload may start with: "MA", "MP" and the two full class names.
TContexteLecture ContexteCommandesFichier();

// Reads the payload of one command block (everything after the block's size) in one generation.
// Raises ECommandeIllisible on any fault: unknown or refused name, truncated block, bad length,
// count or kind, bytes left over.
std::unique_ptr<TCommandeFichier> LireCommandeFichier(const QByteArray& Charge, EFormatCommandes Format,
                                                      EEncodage Encodage = EEncodage::Windows1252);

// Writes the command's alias then its payload. Only the current generation is written: the older ones
// raise ExceptionZef(MessageEcritureAncienFormat) before writing anything.
void EcrireCommandeFichier(TBinaryFormatter& Formatter, const TCommandeFichier& Commande,
                           EFormatCommandes Format = EFormatCommandes::FichierCommandes);
QByteArray EcrireCommandeFichier(const TCommandeFichier& Commande,
                                 EFormatCommandes Format = EFormatCommandes::FichierCommandes,
                                 EEncodage Encodage = EEncodage::Windows1252);
