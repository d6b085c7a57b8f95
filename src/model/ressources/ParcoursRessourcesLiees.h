// The walk of linked resources: a resource and, by four flags, the resources that share its
// occupation (a class's groups and parts, a part's class, groups and related parts, a room's groups and
// members), each handed to a treatment in a fixed order until one answers true. It is the one place
// that says which resources are linked; the placement engine runs it in every evaluation, so it walks
// the indexes in place and allocates nothing per walk.
//
// Each visited resource is the current record of its table during its treatment, and the next record
// is located before the call: a treatment may read other records or change the current one. The
// cursors the walk moves are restored at its end. Class parts are visited once per walk; teachers,
// groups, classes and rooms are not de-duplicated.
//
// Flags, by kind of the start resource (a flag not listed has no effect):
//   Groupe          AvecComposantes: its components (classes and class parts).
//   Classe          AvecGroupes: the groups that contain it, before it; AvecComposantes: its parts.
//   PartieDivision  AvecGroupes: the groups that contain it; AvecClasse: its class (both before it);
//                   AvecComposantes: the parts related to it as first part.
//   Salle           AvecClasse: its containing room group; AvecComposantes: the members of the room
//                   group (or, with AvecClasse, of its containing group); AvecGroupesDeSalles: the
//                   whole room-group structure from its outermost group.
#pragma once
#include "core/Conteneurs.h"
#include "model/ecole/WinRessource.h"

#include <cstdint>
#include <memory>
#include <type_traits>

// A plain treatment: answers true to stop the walk.
using TTraitementRessourceLiee = bool (*)(TypeParcoursRessource& ressource);

// A callable treatment (an object and its routine, a lambda...), referred to for the duration of the
// call that takes it: it is neither copied nor owned, so passing one allocates nothing.
class TMethodeRessourceLiee {
public:
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, TMethodeRessourceLiee>)
        TMethodeRessourceLiee(F&& f) // NOLINT(google-explicit-constructor): passed as the lambda itself
        : objet_(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
          appel_([](void* objet, TypeParcoursRessource& r) -> bool {
              return (*static_cast<std::remove_reference_t<F>*>(objet))(r);
          }) {}

    bool operator()(TypeParcoursRessource& r) const { return appel_(objet_, r); }

private:
    void* objet_;
    bool (*appel_)(void*, TypeParcoursRessource&);
};

// ---- The walk (current base slot); true when a treatment answered true ----
// From the current record of the kind's table (false, nothing called, when there is none).
bool ParcourirRessourcesLiees(TypeGenreRessource genre, TTraitementRessourceLiee traitement, void* donnees,
                              bool avecComposantes, bool avecClasse, bool avecGroupes,
                              bool avecGroupesDeSalles);
// From the given resource, made current in its table for the walk (cursor preserved); false when it
// does not exist.
bool ParcourirRessourcesLieesDe(TypeGenreRessource genre, std::uint32_t ressource,
                                TTraitementRessourceLiee traitement, void* donnees, bool avecComposantes,
                                bool avecClasse, bool avecGroupes, bool avecGroupesDeSalles);
// The same two walks with a callable as treatment.
bool ParcourirRessourcesLieesDeAvecDomaine(TypeGenreRessource genre, std::uint32_t ressource, void* donnees,
                                           bool avecComposantes, bool avecClasse, bool avecGroupes,
                                           bool avecGroupesDeSalles, TMethodeRessourceLiee methode);
bool ParcourirRessourcesLieesAvecDomaine(TypeGenreRessource genre, void* donnees, bool avecComposantes,
                                         bool avecClasse, bool avecGroupes, bool avecGroupesDeSalles,
                                         TMethodeRessourceLiee methode);

// The resources the walk would visit, in its order, cleared first: the whole list (nothing stops it),
// class parts repeated as met, and for a room with AvecGroupesDeSalles its outermost group (the room
// itself when it is in none) followed by that group's members. Empty for a missing resource.
void ListerRessourcesLiees(TypeGenreRessource genre, std::uint32_t numero, bool avecComposantes,
                           bool avecClasse, bool avecGroupes, bool avecGroupesDeSalles,
                           TGenreRessourceEtNumeroDynArray& liste);
void ListerRessourcesLiees(const TGenreRessourceEtNumero& ressource, bool avecComposantes, bool avecClasse,
                           bool avecGroupes, bool avecGroupesDeSalles,
                           TGenreRessourceEtNumeroDynArray& liste);

// ---- The classes or the parts of a student ----
// The current student's memberships of the kind (Classe or PartieDivision; any other kind: false), in
// index order, each resource current in its table during the call (one occurrence, weeks 1 to 52,
// parts not de-duplicated); cursors preserved; stops on true.
bool ParcourirRessourcesDeLEleveCourant(TypeGenreRessource genre, TTraitementRessourceLiee traitement,
                                        void* donnees);
// The same with a callable; its record's Donnees is `valeur`.
bool ParcourirRessourcesDeLEleveCourantAvecValeur(TypeGenreRessource genre, void* valeur,
                                                  TMethodeRessourceLiee methode);
// The student read for the walk (cursor preserved); false when the student does not exist.
bool ParcourirRessourcesDEleveParGenre(std::uint32_t eleve, TypeGenreRessource genre,
                                       TTraitementRessourceLiee traitement, void* donnees);

// ---- Treatments ----
// Adds the resource's weeks to the TDomaine Donnees points to, kept to weeks 1 to 52; never stops.
bool UnirDomaineRessource(TypeParcoursRessource& ressource);
// Counts the resource in the std::int32_t Donnees points to; never stops.
bool CompterRessource(TypeParcoursRessource& ressource);
