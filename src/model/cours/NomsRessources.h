// The texts under which a resource (teacher, group, class, class part, room) is shown in course cards,
// lists and grids, fitted to a width on a drawing surface; the list of a course's resources; and the
// move of the displays' selection onto a given resource.
//
// Text measurement and the displays' selections belong to the user interface: the surface is an
// interface (ISurfaceTexte), and the display kinds with their selections and list handlers are
// registered by the shell (GenresAffichage). Everything reads the tables of the current base slot.
#pragma once
#include "core/Domaine.h"
#include "core/TableauIndices.h"
#include "model/ecole/WinRessource.h"

#include <QtCore/QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

// What measures texts for fitting (the font of a drawing surface).
class ISurfaceTexte {
public:
    virtual ~ISurfaceTexte() = default;
    virtual int LargeurTexte(const QString& Texte) const = 0;
};

// ---- Module state, set by the displays ----
struct TRessourceSelectionnee {
    TypeGenreRessource Genre = TypeGenreRessource::Professeur;
    std::uint32_t Numero = 0;
};
// The last resource passed to SelectionnerRessource.
TRessourceSelectionnee& DerniereRessourceSelectionnee();
// The kind whose display holds the selection.
TypeGenreRessource& GenreRessourceSelectionne();
// How class parts are named (0, 1 or 2); 0 also shows them between angle brackets in resource lists.
std::uint8_t& ModeNomPartie();
// The current work group of the main window (4: the class councils'); unset: none.
std::function<int()>& GroupeDeTravailCourant();
inline constexpr int GroupeDeTravailConseils = 4;

// ---- Names (on the current record of the resource's table, HandleDeRessource) ----
// Teacher: its label in Format; class, group, room: its name; class part: its name in mode 2. The top bit
// of Genre is ignored.
void NomRessourceCourante(std::uint8_t Genre, std::uint8_t Format, QString& Texte);
// The name as displays show it: a class or class part after six blanks with Decale, a class part named
// by ModeNomPartie; the kind holding the selection and the other kinds by NomRessourceCourante; a group
// by its name alone in the class councils' work group.
void TexteRessourceCourante(TypeGenreRessource Genre, std::uint8_t Format, bool Decale, QString& Texte);
// The same on record Numero (cursor kept); empty when it does not exist.
void TexteRessource(TypeGenreRessource Genre, std::uint32_t Numero, std::uint8_t Format, QString& Texte, bool Decale);
// TexteRessourceCourante with Suffixe, fitted to Largeur on Surface: a class part steps down its naming
// mode while too wide, then the text loses its last characters behind "..." until it is narrower than
// Largeur (unchanged when nothing would be left; emptied for a Largeur of 0 or less). Without a surface
// nothing is fitted.
void TexteRessourceCouranteAjuste(TypeGenreRessource Genre, const ISurfaceTexte* Surface, int Largeur,
                                  QString& Texte, const QString& Suffixe, bool Decale, std::uint8_t Format);
void TexteRessourceAjuste(TypeGenreRessource Genre, std::uint32_t Numero, const ISurfaceTexte* Surface,
                          QString& Texte, const QString& Suffixe, bool Decale, std::uint8_t Format, int Largeur);
// Appends the current resource to a course's resource list (the course current in COURS): ", " between
// names, the short name (Court) or a group between "[" "]" and a class part between "<" ">" (mode 0),
// followed by " (N)" when it may take part several times and does so N > 1 times in a week of
// Semaines. Genres gains the kind (a bit per kind 0..7).
void AjouterRessourceAListe(TypeGenreRessource Genre, bool Court, const TDomaine& Semaines, QString& Liste,
                            std::uint8_t& Genres);
// Adds the resource of the current course-resource relation to Ensemble.
void AjouterRessourceDeRelationCourante(TTableauIndices& Ensemble);

// The same two as treatments of the walk over a course's resources (ParcourirRessourcesDuCours): the
// visited resource and its course are made current (cursors kept); they never stop the walk.
struct TVisiteRessourceDuCours;
struct TDonneesListeRessources {
    bool Court = false;
    TDomaine Semaines = MasqueDomaine;
    QString Liste;
    std::uint8_t Genres = 0;
};
// Donnees: a TDonneesListeRessources.
bool TraitementAjouterRessourceAListe(TVisiteRessourceDuCours& Visite);
// Donnees: a TTableauIndices.
bool TraitementAjouterRessourceDeRelation(TVisiteRessourceDuCours& Visite);

// ---- Display kinds and the selection by resource ----
// One display kind of the main window: its selection and second set, and its list handler.
class IGenreAffichage {
public:
    virtual ~IGenreAffichage() = default;
    virtual TTableauIndices& Selection() = 0;
    virtual TTableauIndices& SecondeSelection() = 0;
    // The element of (resource, kind, linked resource, linked kind); false when none.
    virtual bool EncoderElement(std::uint32_t Ressource, TypeGenreRessource Genre, std::uint32_t Liee,
                                TypeGenreRessource GenreLiee, std::uint32_t& Element) = 0;
    // The two (resource, kind) pairs of an element.
    virtual bool DecomposerElementAffiche(std::uint32_t Element, TRessourceSelectionnee& Premiere,
                                          TRessourceSelectionnee& Seconde) = 0;
};
inline constexpr int NombreGenresAffichage = 8;
// The display kinds, registered by the shell (nullptr: none).
std::array<std::shared_ptr<IGenreAffichage>, NombreGenresAffichage>& GenresAffichage();
// The display kind currently shown; unset: none (-1).
std::function<int()>& GenreAffichageCourant();
// Teacher 2, group 5, class and class part 3, room 6.
int GenreAffichageDeGenreRessource(TypeGenreRessource Genre);

bool EstGenreAffichageRessource(int GenreAffichage);
void SelectionnerRessource(TypeGenreRessource Genre, std::uint32_t Numero);
bool EstRessourceSelectionnee(int GenreAffichage, TypeGenreRessource Genre, std::uint32_t Numero);
// For the current display kind: false (outputs unchanged) when its selection is empty, else the second
// pair of its first element.
bool PremiereRessourceSelectionnee(TypeGenreRessource& Genre, std::uint32_t& Numero);
