// The relations between the resources of the current base, as the resource dispatch asks them
// (IRelationsRessources): the group components and the class of a class part. Also the groups of a
// class, a class walk that goes through the group components.
#pragma once
#include "core/Conteneurs.h"
#include "model/ecole/WinRessource.h"

#include <cstdint>

class INetBaseTables;

class TRelationsRessourcesEcole : public IRelationsRessources {
public:
    bool GroupeAComposante(std::uint32_t groupe, TypeGenreRessource genre, std::uint32_t numero) override;
    TGenreRessourceEtNumeroDynArray ComposantesDuGroupe(std::uint32_t groupe) override;
    std::uint32_t ClasseDePartie(std::uint32_t partie) override;
    // The relations between class parts have no table yet: never related.
    bool ExisteRelationPartiesDeClasse(std::uint32_t partie1, std::uint32_t partie2) override;
    // The room groups have no table yet: no enclosing room group.
    std::uint32_t GroupeDeSallesEnglobant(std::uint32_t salle) override;
};

// Registers TRelationsRessourcesEcole with the resource dispatch, and the group answers of the class
// walks (the groups of a class, the classes of a group, the class's group memberships as usage).
void EnregistrerRelationsRessourcesEcole();

// Liste := the groups that have the class as a component; with `avecParties`, then the groups of each
// of its class parts (in record-number order), each appended unless already in Liste, or always when
// `avecDoublons`.
void GroupesDeClasse(INetBaseTables& base, std::uint32_t classe, bool avecParties, TCardinalDynArray& liste,
                     bool avecDoublons);
// The same on the current base slot (an empty list without one).
void GroupesDeClasse(std::uint32_t classe, bool avecParties, TCardinalDynArray& liste, bool avecDoublons);
