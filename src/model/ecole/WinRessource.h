// The five kinds of timetable resource (teachers, groups, classes, class parts, rooms) and the
// dispatch that answers the same questions for any kind given as a value: does a record exist, what
// is its ident, its name, the kind's default record, its count of occurrences, which table serves it.
//
// Each kind's module registers the object that answers for its kind (EnregistrerRessource); a kind
// nobody registered answers like a value outside the five kinds: nil, 0, False, '' ("none"). The
// relations between resources (group components, class parts, room groups) are answered by the object
// the resource-entity module registers (EnregistrerRelationsRessources).
#pragma once
#include "core/Conteneurs.h"
#include "core/Domaine.h"
#include "core/Exception.h"
#include "core/TableauIndices.h"

#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TNetXi;

enum class TypeGenreRessource : std::uint8_t {
    Professeur = 0,
    Groupe = 1,
    Classe = 2,
    PartieDivision = 3,
    Salle = 4
};

inline bool EstGenreRessource(TypeGenreRessource genre) {
    return std::uint8_t(genre) <= std::uint8_t(TypeGenreRessource::Salle);
}

// A resource of any kind: TGenreRessourceEtNumero (core/Conteneurs.h), its Genre the kind's byte.
using TGenreRessourceEtNumeroDynArray = std::vector<TGenreRessourceEtNumero>;

// What a resource walk gives its treatment; the treatment answers true to stop the walk.
struct TypeParcoursRessource {
    void* Donnees;
    TypeGenreRessource Genre;
    std::uint32_t Numero;
    std::int32_t NombreDOccurences;
    TDomaine Domaine;
};

// Calling an operation a kind does not implement.
class ERessourceAbstraite : public ExceptionZef {
public:
    using ExceptionZef::ExceptionZef;
};

// The questions every kind answers. This class answers none of them (ERessourceAbstraite): it is what
// the dispatch gives for a value that is no kind.
class TRessource {
public:
    virtual ~TRessource();
    // The record is live in the kind's table of the current base (0 never is).
    virtual bool Existe(std::uint32_t numero) const;
    // The record is the kind's nameless (default) record.
    virtual bool EstSansNom(std::uint32_t numero) const;
    virtual TypeGenreRessource GenreRessource() const;
    // The kind in the extended numbering (5: a clique of rooms).
    virtual std::uint8_t GenreRessourceEtendu() const;
    // 0 when the record does not exist.
    virtual std::int32_t NombreDOccurences(std::uint32_t numero) const;

    // What the dispatch asks of a kind's table; neutral answers here.
    // The kind's table in the current base (nullptr when none).
    virtual TNetXi* Table() const { return nullptr; }
    // The kind's nameless record, 0 when none.
    virtual std::uint32_t NumeroParDefaut() const { return 0; }
    // The name of the current record; false when the kind cannot name it (the text is then unchanged).
    virtual bool LibelleCourant(std::uint8_t formatProfesseur, std::uint8_t formatPartie,
                                QString& texte) const;
};

// A kind served by a declared record table: existence and current record from the table, the name
// from its declared field "Nom" (teachers also "Prenom"), the count of occurrences from its declared
// field "NombreDOccurences" for teachers and rooms (1 for the other kinds). A kind's module may
// derive from it for its own rules.
class TRessourceTable : public TRessource {
public:
    TRessourceTable(TypeGenreRessource genre, std::function<TNetXi*()> table);
    bool Existe(std::uint32_t numero) const override;
    bool EstSansNom(std::uint32_t numero) const override;
    TypeGenreRessource GenreRessource() const override { return genre_; }
    std::uint8_t GenreRessourceEtendu() const override { return std::uint8_t(genre_); }
    std::int32_t NombreDOccurences(std::uint32_t numero) const override;
    TNetXi* Table() const override { return table_ ? table_() : nullptr; }
    std::uint32_t NumeroParDefaut() const override;
    bool LibelleCourant(std::uint8_t formatProfesseur, std::uint8_t formatPartie,
                        QString& texte) const override;

    // The declared text field of a record ('' when the table has no such field).
    QString TexteChamp(const void* article, const QString& champ) const;
    // The count of occurrences a record of the kind holds.
    std::int32_t NombreDOccurencesArticle(const void* article) const;

private:
    TypeGenreRessource genre_;
    std::function<TNetXi*()> table_;
};

// Registers (replaces; nullptr removes) the object that answers for a kind.
void EnregistrerRessource(TypeGenreRessource genre, std::shared_ptr<const TRessource> ressource);

// The relations between resources, answered by the resource-entity module.
class IRelationsRessources {
public:
    virtual ~IRelationsRessources() = default;
    // Exact search in the group-component relation.
    virtual bool GroupeAComposante(std::uint32_t groupe, TypeGenreRessource genre, std::uint32_t numero) = 0;
    // The components of a group, by kind then ascending record number.
    virtual TGenreRessourceEtNumeroDynArray ComposantesDuGroupe(std::uint32_t groupe) = 0;
    // The class of a class part (0 when none).
    virtual std::uint32_t ClasseDePartie(std::uint32_t partie) = 0;
    virtual bool ExisteRelationPartiesDeClasse(std::uint32_t partie1, std::uint32_t partie2) = 0;
    // The first room group that holds the room or room group (0 when none).
    virtual std::uint32_t GroupeDeSallesEnglobant(std::uint32_t salle) = 0;
};
void EnregistrerRelationsRessources(std::shared_ptr<IRelationsRessources> relations);
IRelationsRessources* RelationsRessources();

// ---- Dispatch by kind ----
const TRessource& ClasseDeRessource(TypeGenreRessource genre);
// Kinds numbered from 1 (0 for no resource): 1 teachers ... 5 rooms.
const TRessource& ClasseDeRessourceDecalee(std::uint8_t genre);
TNetXi* HandleDeRessource(TypeGenreRessource genre);
std::uint32_t IdentDeRessource(TypeGenreRessource genre, std::uint32_t numero);
std::uint32_t NumeroDeRessourceParIdent(TypeGenreRessource genre, std::uint32_t ident);
bool RessourceExiste(TypeGenreRessource genre, std::uint32_t numero);
std::uint32_t NumeroDeRessourceParDefaut(TypeGenreRessource genre);
// The number of the kind's name index: 2 for the five kinds, 0 otherwise.
int TriNomDeRessource(TypeGenreRessource genre);
// The translated label of the kind ("WinRessourceProfesseur"...); "???" for no kind.
QString LibelleDeGenreRessource(TypeGenreRessource genre);
// "Professeur", "Groupe", "Classe", "PartieDivision", "Salle"; "???" for no kind.
QString NomDeGenreRessource(TypeGenreRessource genre);

// ---- Current record and positions (the position is not saved) ----
std::uint32_t NumeroRessourceCourante(TypeGenreRessource genre);
std::uint32_t NumeroDeRessourceAuRang(TypeGenreRessource genre, std::uint32_t rang);
std::uint32_t RangRessourceCourante(TypeGenreRessource genre);
std::uint32_t RangDeRessource(TypeGenreRessource genre, std::uint32_t numero);
std::int32_t NombreDOccurencesRessourceCourante(TypeGenreRessource genre);
// Position saved and restored; 0 when the record does not exist.
std::int32_t NombreDOccurencesDeRessource(TypeGenreRessource genre, std::uint32_t numero);

// ---- Names ----
// Any other kind leaves `texte` as it was.
void LibelleRessourceCourante(TypeGenreRessource genre, std::uint8_t formatProfesseur,
                              std::uint8_t formatPartie, QString& texte);
// '' when the record does not exist; the kind's current record is kept.
void LibelleDeRessource(TypeGenreRessource genre, std::uint32_t numero, std::uint8_t formatProfesseur,
                        std::uint8_t formatPartie, QString& texte);

// ---- Relations ----
bool GenresIncompatibles(TypeGenreRessource genre1, TypeGenreRessource genre2);
// Symmetric: the two resources share occupation.
bool RessourcesEnRelation(TypeGenreRessource genre1, std::uint32_t numero1, TypeGenreRessource genre2,
                          std::uint32_t numero2);
// Directed: an occupation of resource 2 counts for resource 1.
bool RessourceEnglobe(TypeGenreRessource genre1, std::uint32_t numero1, TypeGenreRessource genre2,
                      std::uint32_t numero2);

// ---- Walk treatments ----
// Adds to the TypeTableauIndices in Donnees the classes the walked resource concerns (groups through
// their components, at any depth; class parts through their class).
bool AjouterClassesDeRessource(TypeParcoursRessource& parcours);
// Stops at a teacher or room whose count of occurrences is above 1 (the resource by its Numero).
bool EstRessourceMultiple(TypeParcoursRessource& parcours);
