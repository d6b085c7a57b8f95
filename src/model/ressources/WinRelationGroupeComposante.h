// The group-component table RELATIONGROUPECOMPOSANTE of one base: one record per (group, component),
// the component being a whole class (CLASSE) or a class part (PARTIEDECLASSE). It answers which classes
// and parts make up a group and which groups contain a class or a part.
//
// In memory the group and the component are record numbers; in the file they are idents, the
// component's converted through the table its kind names.
#pragma once
#include "core/Conteneurs.h"
#include "database/TableNet.h"
#include "model/ecole/WinRessource.h"

#include <QtCore/QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct TArticleRelationGroupeComposante {
    std::uint32_t Ident;
    std::uint32_t NumeroGroupe;     // GROUPE
    std::uint32_t NumeroComposante; // CLASSE for kind Classe, PARTIEDECLASSE for kind PartieDivision
    std::uint8_t GenreComposante;   // TypeGenreRessource: Classe (2) or PartieDivision (3)
};

inline constexpr std::uint32_t TailleArticleFichierRelationGroupeComposante = 13;
inline constexpr std::int32_t ModuleRelationGroupeComposante = 99;

std::shared_ptr<const TDescriptionTable> DescriptionRelationGroupeComposante();

// The sets of resource numbers, one per kind, each sorted and without duplicates.
using TypeIndicesParGenreRessource = std::array<std::vector<std::uint32_t>, 5>;

class TNetRelationGroupeComposante : public TNetTableEntite<TArticleRelationGroupeComposante> {
public:
    explicit TNetRelationGroupeComposante(INetBaseTables& base, int slot = -1);
    ~TNetRelationGroupeComposante() override;

    static std::unique_ptr<TNetRelationGroupeComposante> CreerTable(INetBaseTables& base,
                                                                    const TypeVersion& version, int slot);

    // ---- Searches (the found record becomes current) ----
    // Index 2: exact (group, kind, component).
    bool ChercherRelationGroupeComposante(std::uint32_t groupe, std::uint32_t composante,
                                          TypeGenreRessource genre);
    // Index 3: exact (kind, component, group).
    bool ChercherRelationGroupeComposanteParComposante(std::uint32_t composante, TypeGenreRessource genre,
                                                       std::uint32_t groupe);

    // ---- Lookups (cursors preserved) ----
    bool ExisteRelationGroupeComposante(std::uint32_t groupe, TypeGenreRessource genre,
                                        std::uint32_t composante);
    // The class or part is a component of at least one group.
    bool EstComposanteDeGroupe(TypeGenreRessource genre, std::uint32_t numero);
    // The relation records of a group in index-2 order (kind, then component).
    std::vector<std::uint32_t> RelationsDeGroupe(std::uint32_t groupe) const;
    // The relation records of a component in index-3 order (group).
    std::vector<std::uint32_t> RelationsDeComposante(TypeGenreRessource genre,
                                                     std::uint32_t composante) const;
    std::uint32_t ListerRelationsDeGroupe(TArrayOfNumero& tableau, std::uint32_t groupe) const;
    std::uint32_t ListerRelationsDeComposante(TArrayOfNumero& tableau, TypeGenreRessource genre,
                                              std::uint32_t composante) const;
    // The components of the group (kind, number) in index-2 order.
    TGenreRessourceEtNumeroDynArray ComposantesDeGroupe(std::uint32_t groupe) const;
    // Appends (Groupe, group) per group holding the component, index-3 order; the list cleared first.
    void ListerGroupesDeComposante(TypeGenreRessource genre, std::uint32_t composante,
                                   TGenreRessourceEtNumeroDynArray& liste) const;
    // The groups holding the component, index-3 order.
    std::vector<std::uint32_t> GroupesDeComposante(TypeGenreRessource genre, std::uint32_t composante) const;
    // The distinct classes of a group (its class components and the classes of its part components),
    // ascending.
    std::vector<std::uint32_t> ClassesDeGroupe(std::uint32_t groupe) const;
    std::uint32_t NombreComposantesDeGroupe(std::uint32_t groupe) const;
    std::uint32_t NombreComposantesDeGroupeParGenre(TypeGenreRessource genre, std::uint32_t groupe) const;
    std::uint32_t NombreClassesDeGroupe(std::uint32_t groupe) const;
    std::uint32_t NombreRelationsGroupeComposante() const { return Nombre(); }
    // The group's class and part components as sorted sets.
    TypeIndicesParGenreRessource EnsemblesComposantesDeGroupe(std::uint32_t groupe) const;
    // Every class component and every part component of the group is in the set of its kind.
    bool ComposantesDeGroupeIncluses(const TypeIndicesParGenreRessource& ensembles,
                                     std::uint32_t groupe) const;

    // ---- Walks: the treatment answers true to stop, and the walk then answers true. The records to
    // visit are located before the first call, and each is read again before its call, so a treatment
    // may change or delete the current relation. Cursors of the tables moved are preserved. ----
    // Only for kinds Classe and PartieDivision (else false, nothing called): each relation current, and
    // its group current in GROUPE; the treatment gets the group.
    bool ParcourirGroupesDeComposante(TypeGenreRessource genre, std::uint32_t composante,
                                      const std::function<bool(std::uint32_t groupe)>& traitement);
    // Each relation current, the component current in its table; Donnees of the walk record is nullptr,
    // NombreDOccurences 1, the week set empty.
    bool ParcourirComposantesDeGroupe(std::uint32_t groupe,
                                      const std::function<bool(TypeParcoursRessource&)>& traitement);
    // Each class of the group once, current in CLASSE, ascending record number.
    bool ParcourirClassesDeGroupe(std::uint32_t groupe,
                                  const std::function<bool(std::uint32_t classe)>& traitement);

    // The class of a class part in this base (0 when there is none).
    std::uint32_t ClasseDePartie(std::uint32_t partie) const;

    // ---- Dump ("RelationGroupeComposante" right-aligned in `indentation`, then the fields asked:
    // 0 N°, 1 Ident, 2 Groupe, 3 Composante, 4 GenreComposante; `idents` shows the references as idents)
    QString DumpRelationCourante(std::uint8_t champs, int indentation, bool idents);
    QString DumpRelation(std::uint32_t numero, std::uint8_t champs, int indentation, bool idents);

private:
    TInscriptionSlot<TNetRelationGroupeComposante> inscription_;
};

extern THandlesTable<TNetRelationGroupeComposante> HandlesRelationGroupeComposante;
// The table of the current base slot; nullptr when that slot has none.
TNetRelationGroupeComposante* RelationsGroupeComposanteBaseCourante();
TNetRelationGroupeComposante* TableRelationGroupeComposante(INetBaseTables& base);

// The component is a class or class part that exists in its table and is not that table's default
// (nameless) record.
bool ComposanteValide(INetBaseTables& base, TypeGenreRessource genre, std::uint32_t numero);

// ---- The same on the current base slot (false, 0 or empty without the table) ----
bool ExisteRelationGroupeComposante(std::uint32_t groupe, TypeGenreRessource genre, std::uint32_t composante);
bool EstComposanteDeGroupe(TypeGenreRessource genre, std::uint32_t numero);
bool ParcourirGroupesDeComposante(TypeGenreRessource genre, std::uint32_t composante,
                                  const std::function<bool(std::uint32_t groupe)>& traitement);
bool ParcourirComposantesDeGroupe(std::uint32_t groupe,
                                  const std::function<bool(TypeParcoursRessource&)>& traitement);
// For the current group of GROUPE.
bool ParcourirComposantesDuGroupeCourant(const std::function<bool(TypeParcoursRessource&)>& traitement);
bool ParcourirClassesDeGroupe(std::uint32_t groupe,
                              const std::function<bool(std::uint32_t classe)>& traitement);
std::uint32_t NombreComposantesDeGroupe(std::uint32_t groupe);
std::uint32_t NombreComposantesDuGroupeCourant();
std::uint32_t NombreClassesDeGroupe(std::uint32_t groupe);
std::uint32_t NombreClassesDuGroupeCourant();
// Read in the given base slot.
void ListerComposantesDeGroupe(std::uint32_t groupe, int numeroBase, TGenreRessourceEtNumeroDynArray& liste);
void ListerGroupesDeComposante(TypeGenreRessource genre, std::uint32_t composante,
                               TGenreRessourceEtNumeroDynArray& liste);
// Every group of GROUPE whose class components and part components are exactly the given sets, added
// (sorted, once) to `groupes`.
void ChercherGroupesDeComposition(const TypeIndicesParGenreRessource& composantes,
                                  std::vector<std::uint32_t>& groupes);
std::uint32_t NombreRelationsGroupeComposante();

// ---- Verifiers (each deletes the record as its repair) ----
class TVerificateurRelationGroupeComposante : public TVerificationArticle {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;

protected:
    virtual bool Correct(const TArticleRelationGroupeComposante& a) const = 0;
    virtual QString TexteErreur() const = 0;
    TNetRelationGroupeComposante& Relations() const {
        return static_cast<TNetRelationGroupeComposante&>(*Table());
    }
};
class TVerificateurGroupeDeRelationGroupeComposante : public TVerificateurRelationGroupeComposante {
protected:
    bool Correct(const TArticleRelationGroupeComposante& a) const override;
    QString TexteErreur() const override;
};
class TVerificateurGenreComposanteDeRelationGroupeComposante : public TVerificateurRelationGroupeComposante {
protected:
    bool Correct(const TArticleRelationGroupeComposante& a) const override;
    QString TexteErreur() const override;
};
class TVerificateurNumeroComposanteDeRelationGroupeComposante : public TVerificateurRelationGroupeComposante {
protected:
    bool Correct(const TArticleRelationGroupeComposante& a) const override;
    QString TexteErreur() const override;
};

// The group components' rules of dependants (database/RegistreDependants.h): a deleted class or class
// part leaves no group holding it. Idempotent.
void EnregistrerReglesDependantsRelationGroupeComposante();
