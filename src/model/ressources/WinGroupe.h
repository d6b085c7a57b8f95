// The group table GROUPE of one base: groups of pupils taken from classes and class parts (their
// components, RELATIONGROUPECOMPOSANTE) and taught together. The group with an empty name is the
// default group. This module holds the record, its current and older file layouts, its indexes, its
// load-time verifiers, its lookups and walks, the contract rule that ties a group's contract to the
// GEP divisions of its classes, and the record dump.
#pragma once
#include "core/ChaineCourte.h"
#include "core/Conteneurs.h"
#include "database/TableNet.h"
#include "model/ecole/WinRessource.h"

#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// References are record numbers of the same base; EstExtrait lives only in memory.
struct TArticleGroupe {
    std::uint32_t Ident;
    TypeChaineCourte16 Nom; // unique in the base; empty only for the default group
    std::uint32_t Effectif; // 0: not entered
    bool CreeParRepartition;
    std::uint32_t Niveau;    // NIVEAU, 0 = no level
    std::uint32_t GroupeGEP; // GROUPEGEP, 0 = none
    TypeChaineCourte16 NomGroupeGEP;
    std::uint8_t EstExtrait; // 1 for groups brought in by a merge
    std::uint32_t Contrat;   // CONTRAT (the default contract for none)
    TypeChaineCourte16 NomTALISEN;
};

inline constexpr std::uint32_t TailleArticleFichierGroupe = 123;
inline constexpr std::int32_t ModuleGroupe = 39;

std::shared_ptr<const TDescriptionTable> DescriptionGroupe();

// Field numbers of the group dump, as a bit set: 0 N°, 1 Ident, 2 Nom, 3 Effectif, 4 CreeParRepartition,
// 5 Niveau, 6 GroupeGEP, 7 NomGroupeGEP, 8 EstExtrait, 9 Contrat.
using TChampsDumpGroupe = std::uint16_t;

class TNetGroupe : public TNetTableEntite<TArticleGroupe> {
public:
    explicit TNetGroupe(INetBaseTables& base, int slot = -1);
    ~TNetGroupe() override;

    static std::unique_ptr<TNetGroupe> CreerTable(INetBaseTables& base, const TypeVersion& version, int slot);

    // The default group (empty name) when none has an empty name.
    void CreerArticlesParDefaut() override;
    bool EstArticleParDefaut(std::uint32_t numero) const override;

    // Zero-filled, then the default contract.
    void InitialiserArticleGroupe(TArticleGroupe& article);
    std::uint32_t ContratParDefaut() const;

    // ---- Searches (the found group becomes current) ----
    // Index 2: the name (byte-identical, else case ignored).
    bool ChercherGroupe(const TypeChaineCourte16& nom);
    bool ChercherGroupeParIdent(std::uint32_t ident);

    // ---- Lookups (position preserved; 0, '' or false for a missing group) ----
    bool GroupeExiste(std::uint32_t numero) const;
    std::uint32_t IdentDeGroupe(std::uint32_t numero) const;
    std::uint32_t NumeroDeGroupeParIdent(std::uint32_t ident) const;
    std::uint32_t NumeroDeGroupeParDefaut();
    QString NomDeGroupe(std::uint32_t numero) const;
    // NomTALISEN, or Nom when NomTALISEN is empty.
    QString NomTALISENDeGroupe(std::uint32_t numero) const;
    std::uint32_t GroupeGEPDeGroupe(std::uint32_t numero) const;
    // A group whose name is byte-identical to `nom`; the current record is untouched.
    bool ChercherParNom(const TypeChaineCourte16& nom, std::uint32_t& numero) const;

    QString NomGroupeCourant() { return Courant().Nom.VersChaine(); }
    bool EstNomGroupeCourantVide() { return Courant().Nom.Longueur == 0; }

    // ---- Walks (the group current; true stops; the current record kept) ----
    // Index 0 is the creation order, 2 the name order.
    bool ParcourirGroupes(int numIndex, const std::function<bool(std::uint32_t)>& traitement);
    bool ParcourirGroupesDeNiveau(std::uint32_t niveau, const std::function<bool(std::uint32_t)>& traitement);
    bool ParcourirGroupesDeGroupeGEP(std::uint32_t groupeGEP,
                                     const std::function<bool(std::uint32_t)>& traitement);
    bool ParcourirGroupesDeContrat(std::uint32_t contrat,
                                   const std::function<bool(std::uint32_t)>& traitement);
    // The same groups as a list (cleared first), their count answered.
    std::uint32_t ListerGroupesDeNiveau(std::vector<std::uint32_t>& numeros, std::uint32_t niveau);
    std::uint32_t ListerGroupesDeGroupeGEP(std::vector<std::uint32_t>& numeros, std::uint32_t groupeGEP);
    std::uint32_t ListerGroupesDeContrat(std::vector<std::uint32_t>& numeros, std::uint32_t contrat);

    // The greatest Niveau record number among the classes of the current group, and 1 when smaller.
    std::uint32_t NiveauMaxDesClassesDuGroupeCourant();

    // ---- Contract rule, on the current group ----
    // ContratAttendu: the contract the GEP divisions of the group's classes agree on (the default
    // contract when they disagree or a class has no division).
    bool ContratGroupeCoherent(std::uint32_t& contratAttendu);
    // The rule holds and the expected contract is the contract coded "3".
    bool ContratGroupeCoherentPourCode3();

    // ---- Texts ----
    // The roll, "-" for 0.
    static QString TexteEffectif(std::uint32_t effectif);
    // "WinConst/Vrai" / "WinConst/Faux" translated.
    static QString TexteCreeParRepartition(bool b);
    // The names of the groups joined with ", ".
    QString NomsDeGroupes(const std::vector<std::uint32_t>& groupes) const;

    // ---- Dump: "Groupe" right-aligned in `indentation`, then " :" and the fields asked; `idents`
    // writes the references as idents ----
    QString DumpGroupeCourant(TChampsDumpGroupe champs, const QString& suffixe, int indentation, bool idents);
    // A missing group gives "%*sGroupe N°%d inconnu".
    QString DumpGroupe(std::uint32_t numero, TChampsDumpGroupe champs, const QString& suffixe,
                       int indentation, bool idents);

    // ---- Verification entry points over the whole table (true when nothing was reported) ----
    bool VerifierNomsGroupes(TOptionsVerification& options);
    bool VerifierContratsGroupes(TOptionsVerification& options);

private:
    TInscriptionSlot<TNetGroupe> inscription_;
};

extern THandlesTable<TNetGroupe> HandlesGroupe;
// The table of the current base slot (NumeroBaseCourante); nullptr when that slot has none.
TNetGroupe* GroupesBaseCourante();
TNetGroupe* TableGroupe(INetBaseTables& base);

// ---- Lookups on the current base slot (position preserved; 0 or false for a missing group) ----
bool GroupeExiste(std::uint32_t numero);
std::uint32_t IdentDeGroupe(std::uint32_t numero);
std::uint32_t NumeroDeGroupeParIdent(std::uint32_t ident);
// The group with an empty name.
std::uint32_t NumeroDeGroupeParDefaut();
QString NomDeGroupe(std::uint32_t numero);
QString NomGroupeCourant();
bool EstNomGroupeCourantVide();
// Seeks the exact name and leaves the group current.
bool ChercherGroupe(const QString& nom);
std::uint32_t GroupeGEPDeGroupe(std::uint32_t numero);
// Two groups with the same class components and the same part components.
bool GroupesEgaux(std::uint32_t groupe1, std::uint32_t groupe2);

// The resource class of kind Groupe: the record questions of a group of the current base.
class TGroupe {
public:
    TGroupe() = delete;
    static constexpr int GenreRessource = 1;
    static constexpr int GenreRessourceEtendu = 1;
    static bool Existe(std::uint32_t numero);
    static bool EstSansNom(std::uint32_t numero);
    // 1 when the group exists, else 0.
    static std::int32_t NombreDOccurences(std::uint32_t numero);
    // Zero-filled when absent.
    static bool LireArticle(std::uint32_t numero, TArticleGroupe& article);
    static QString Nom(std::uint32_t numero);
    static void NomTALISEN(std::uint32_t numero, QString& s);
    static bool ChercherParNom(const QString& nom, std::uint32_t& numero);
    static bool AComposantes(std::uint32_t groupe);
    static void ListerComposantes(std::uint32_t groupe, TGenreRessourceEtNumeroDynArray& liste);
    // The class-part components, sorted.
    static void ListerPartiesComposantes(std::uint32_t groupe, std::vector<std::uint32_t>& liste);
    static void ListerGroupesDeComposante(TypeGenreRessource genre, std::uint32_t composante,
                                          TGenreRessourceEtNumeroDynArray& liste);
    // The groups whose composition holds that class or class part.
    static void GroupesDeComposante(TypeGenreRessource genre, std::uint32_t ressource,
                                    std::vector<std::uint32_t>& groupes);
};

// ---- Verifiers ----

// One rule on the current group; repair once through a field change, and when the rule still fails
// the group is deleted ("Suppression du Groupe <trace>" / "Suppression impossible pour le Groupe <trace>").
class TVerificateurGroupe : public TVerificationArticle {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;

protected:
    TNetGroupe& Groupes() const { return static_cast<TNetGroupe&>(*Table()); }
    // '' when the rule holds, else the text the trace follows.
    virtual QString Erreur() = 0;
    // Writes the repair; the log text the trace follows.
    virtual QString Reparer() = 0;
    // The trace of the current group.
    QString Trace();
};
class TVerificateurNiveauDeGroupe : public TVerificateurGroupe {
protected:
    QString Erreur() override;
    QString Reparer() override;
};
class TVerificateurGroupeGEPDeGroupe : public TVerificateurGroupe {
protected:
    QString Erreur() override;
    QString Reparer() override;
};
class TVerificateurContratDeGroupe : public TVerificateurGroupe {
protected:
    QString Erreur() override;
    QString Reparer() override;
};
// The name has no leading or trailing blanks; repaired by renaming (trimmed name, then "_1" ... "_98"),
// never by deleting the group.
class TVerificateurClesUniquesSansTrimDeGroupe : public TVerificationArticle {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;
};

// Registers the group kind with the resource dispatch, the relations between resources, the group
// answers to the other tables (default record, label, dump) and to the class walks.
void EnregistrerServicesGroupe();
