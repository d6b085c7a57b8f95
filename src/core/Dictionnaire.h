// The translation dictionary: every text shown to the user is asked for by a key
// ("WinAffClasseConfirmationSuppressionUneClasse_S") and looked up here; an absent key gives an empty
// text, never the key. A key whose text is a format pattern ends with "_" and one letter per
// placeholder ("S" text, "D" integer).
//
// The texts come from the installed language pack (its <chaine cle="...">...</chaine> entries) and
// from the program's compiled-in messages: tables of (identifier, name, default French text), one per
// module of the program, registered at start-up. A pack entry whose key is a message's name
// translates that message, so that compiled-in messages are translated like keys.
//
// Lookups may come from any thread: each dictionary's table is built completely before it is
// published, never changed afterwards, and replaced as a whole on a language change.
#pragma once
#include "core/ModulesLangue.h"
#include "core/TableMemoire.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <memory>
#include <mutex>
#include <span>

// A module of the program owning compiled-in messages.
using TypeModule = quint32;
constexpr TypeModule AucunModule = 0;
constexpr TypeModule ModulePrincipal = 1;

// One compiled-in message. The main module's highest identifier is 65535.
struct TMessageCompile {
    qint32 Identifiant;
    const char* Nom;   // "ChaineCourte_RS_MauvaiseTailleChaineCourte_DD"
    const char* Texte; // default French text, UTF-8
};

// Registers (or replaces) the messages of a module; the table must outlive the program's use of
// the dictionary. The dictionary is rebuilt at the next lookup.
void EnregistrerMessagesCompiles(TypeModule module, std::span<const TMessageCompile> messages);

// One entry of the dictionary.
struct TypeTraduction {
    QString Cle;            // the key, or the name of a compiled-in message
    qint32 Identifiant = 0; // the message's identifier; 0 for a key-only entry
    TypeModule Module = AucunModule;
    QString Texte;
};

using TArticleTraduction = TArticle<TypeTraduction>;

// The entries, indexed by key (case-insensitive, accent-sensitive) and by (identifier, module).
// A key met twice is stored twice; lookups answer the first equal entry of the index.
class TTableTraductions : public Table<TypeTraduction> {
public:
    TTableTraductions();
    bool Ajouter(const QString& cle, qint32 identifiant, const QString& texte, TypeModule module);
    void MettreAJour(TArticleTraduction* entree, qint32 identifiant, TypeModule module);
    TArticleTraduction* ChercherCle(const QString& cle) const;
    TArticleTraduction* ChercherIdentifiant(qint32 identifiant, TypeModule module) const;

private:
    TIndex<TypeTraduction>* parCle_;
    TIndex<TypeTraduction>* parIdentifiant_;
};

// Adds the entries of a pack's text (UTF-8). Each entry is found by three markers: `cle="`, then the
// next `">`, then the next `</chaine>`; the key lies between the first two, the text between the last
// two. Reading stops at the first entry missing one of them. The key's character entities are
// decoded; the text's line breaks become CR LF, then its entities are decoded.
void ChargerChaines(const QByteArray& chaines, TTableTraductions& table);
// Adds the compiled-in messages of every registered module: a message whose name is already a key
// takes the message's identifier and module (the pack translates it); the others are added with their
// default text (line breaks as CR LF) unless that text is empty.
void ChargerIdentifiants(TTableTraductions& table);

class TDictionnaire : public IAbonneChangementDeLangue {
public:
    // Installs the pack of the user's locale when none is (InitialiserTraduction), then loads the
    // installed pack and the compiled-in messages, and listens to language changes.
    TDictionnaire();
    // The same from the given pack (none: compiled-in messages only), without installing anything.
    explicit TDictionnaire(HModuleLangue module);
    ~TDictionnaire() override;
    TDictionnaire(const TDictionnaire&) = delete;
    TDictionnaire& operator=(const TDictionnaire&) = delete;

    QString Texte(const QString& cle) const;
    QString TexteRessource(qint32 identifiant, TypeModule module) const;
    HModuleLangue ModuleRessources() const;
    int NombreTraductions() const;

    // Builds the table of the pack; false (nothing kept) when the pack has no entry.
    bool PreparerLangue(const HModuleLangue& module) override;
    // Replaces the table by the prepared one.
    void ValiderLangue(const HModuleLangue& module) override;

private:
    void Charger(HModuleLangue module);
    std::shared_ptr<const TTableTraductions> Table() const;

    mutable std::mutex verrou_;
    std::shared_ptr<const TTableTraductions> traductions_;
    std::shared_ptr<const TTableTraductions> traductionsEnAttente_;
    HModuleLangue moduleRessources_;
    HModuleLangue moduleEnAttente_;
};

// The process-wide dictionary, created by the first use. Holding the answer keeps it alive.
std::shared_ptr<TDictionnaire> ObtenirDictionnaire();
// Drops the process-wide dictionary (the next lookup creates a new one).
void FinaliserDictionnaire();

// The text of the key; empty when absent.
QString Traduire(const QString& cle);
// The text of a compiled-in message; empty when absent.
QString TexteRessource(qint32 identifiant, TypeModule module);
// Traduire, then "&", "<" and ">" as entities (quotes are left as they are).
QString TraduireHtml(const QString& cle);
// The key's text as a format pattern applied to the arguments (empty when the key is absent).
QString TraduireFormat(const QString& cle, const QVariantList& arguments);
// A pack is loaded: the main module's message 65535 and at least one key-only entry have a text.
bool ModuleDeLangueCharge();

// The format routine of the texts: placeholders "%" [index ":"] ["-"] [width] ["." precision] type,
// with the types d (integer; the precision is a minimum of digits), u (unsigned), x (hexadecimal,
// upper case), s (text; the precision is a maximum of characters), f (fixed, 2 decimals by default),
// e (scientific), g (general), n (fixed with thousands separated by a space); "%%" is "%". Width and
// precision may be "*" (taken from the arguments). Decimals are written with ",". A placeholder
// that is malformed or lacks its argument is copied as it is.
QString FormaterTexte(const QString& motif, const QVariantList& arguments);
