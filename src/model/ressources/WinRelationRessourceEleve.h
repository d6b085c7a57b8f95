// The table RELATIONRESSOURCEELEVE of one base: one record per membership of a student (ELEVE) in a
// class or a class part. It tells which class a student is in and which students are in a class or a
// part. A student has at most one class membership, and a part membership belongs to the student's
// class.
#pragma once
#include "core/Resultat.h"
#include "database/OrdresTable.h"
#include "database/TableNet.h"
#include "model/ecole/WinRessource.h"

#include <QtCore/QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct TArticleRelationRessourceEleve {
    std::uint32_t Ident;
    TypeGenreRessource GenreRessource; // Classe or PartieDivision
    std::uint32_t NumeroRessource;     // CLASSE or PARTIEDECLASSE, by the kind
    std::uint32_t NumeroEleve;         // ELEVE
};

inline constexpr std::uint32_t TailleArticleFichierRelationRessourceEleve = 13;
constexpr std::int32_t ModuleRelationRessourceEleve = 119;
constexpr std::int32_t CodeRessourceInexistante = 44;
constexpr std::int32_t CodeEleveReferenceInexistant = 46;

std::shared_ptr<const TDescriptionTable> DescriptionRelationRessourceEleve();

class TNetRelationRessourceEleve : public TNetTableEntite<TArticleRelationRessourceEleve> {
public:
    explicit TNetRelationRessourceEleve(INetBaseTables& base, int slot = -1);
    ~TNetRelationRessourceEleve() override;

    static std::unique_ptr<TNetRelationRessourceEleve> CreerTable(INetBaseTables& base,
                                                                  const TypeVersion& version, int slot);

    // Zero with the kind Classe.
    static void InitialiserArticleRelationRessourceEleve(TArticleRelationRessourceEleve& article);

    // ---- Searches: the record found becomes current ----
    bool ChercherRelationRessourceEleve(TypeGenreRessource genre, std::uint32_t ressource,
                                        std::uint32_t eleve);
    bool ChercherRelationRessourceEleveParEleveEtRessource(std::uint32_t eleve, TypeGenreRessource genre,
                                                           std::uint32_t ressource);
    // The student's first membership of that kind.
    bool ChercherRelationRessourceEleveParEleve(TypeGenreRessource genre, std::uint32_t eleve);

    // ---- Lookups (cursor preserved) ----
    // The student's class, 0 when none.
    std::uint32_t ClasseDEleve(std::uint32_t eleve);
    bool EleveDansRessource(std::uint32_t eleve, TypeGenreRessource genre, std::uint32_t ressource);
    // Membership records of a resource (index 2 order) / of a student (index 3 order: classes first).
    std::vector<std::uint32_t> ListerRelationsDeRessource(TypeGenreRessource genre,
                                                          std::uint32_t ressource) const;
    std::vector<std::uint32_t> ListerRelationsDEleve(std::uint32_t eleve) const;
    // The students of a resource, index 2 order.
    std::vector<std::uint32_t> ListerEleves(std::uint32_t ressource, TypeGenreRessource genre) const;
    // The resources of that kind the student belongs to (index 3 order).
    std::vector<std::uint32_t> ListerRessourcesDEleve(std::uint32_t eleve, TypeGenreRessource genre) const;
    // The students of Partie2 who are also in Partie1.
    std::uint32_t NombreElevesCommunsAuxParties(std::uint32_t partie1, std::uint32_t partie2) const;

    // ---- Walks: each student made current in ELEVE / each resource made current in its table; the
    // list is taken first and the cursors moved are restored; stops on the first true ----
    bool ParcourirElevesDeRessource(TypeGenreRessource genre, std::uint32_t ressource,
                                    const std::function<bool(std::uint32_t eleve)>& traitement);
    bool ParcourirRessourcesDEleve(std::uint32_t eleve,
                                   const std::function<bool(TypeGenreRessource, std::uint32_t)>& traitement);

    // "RelationRessourceEleve : N°..; Ident = ..; GenreRessource = ..; Ressource = ..; Eleve = ..;"
    QString DumpRelationRessourceEleve(std::uint32_t numero, bool idents = false) const;

    // The table of a resource kind of the same base (CLASSE, PARTIEDECLASSE...), nullptr when none.
    // While records are converted, the five kinds' tables are those found when the run began.
    TNetXi* TableRessource(TypeGenreRessource genre) const;
    TNetXi* Eleves() const;

protected:
    // The tables of the resource kinds are resolved once around a run of conversions.
    void DebutConversions() override;
    void FinConversions() override;

private:
    static constexpr std::size_t NombreGenresRessourceEleve = std::size_t(TypeGenreRessource::Salle) + 1;
    int niveauConversions_ = 0;
    std::array<TNetXi*, NombreGenresRessourceEleve> tablesGenres_{};
    TInscriptionSlot<TNetRelationRessourceEleve> inscription_;
};

extern THandlesTable<TNetRelationRessourceEleve> HandlesRelationRessourceEleve;
TNetRelationRessourceEleve* RelationsRessourceEleveBaseCourante();
TNetRelationRessourceEleve* TableRelationRessourceEleve(INetBaseTables& base);

// ---- On the current base slot ----
std::uint32_t ClasseDEleve(std::uint32_t Eleve);
// The class of the current ELEVE record; 0 when none.
std::uint32_t ClasseEleveCourant();
bool EleveCourantAUneClasse();
bool EleveCourantDansRessource(std::uint32_t Ressource, TypeGenreRessource Genre);
void NomClasseDEleve(std::uint32_t Eleve, QString& S);
std::uint32_t NombreRelationsRessourceEleve();

// ---- Orders (module 119) ----

// The rules of the table's generic orders: 46 (student missing), 44 (resource missing for the kind).
std::shared_ptr<const TReglesOrdresTable> ReglesOrdresRelationRessourceEleve();
// Creation on a model: 46, 44, 11, 39, 5.
std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerRelationRessourceEleveSurModele(TNetRelationRessourceEleve& table,
                                          const TArticleRelationRessourceEleve& modele, std::uint8_t mode);

class TOrdreCreerRelationRessourceEleve : public TOrdreDBReseauCreation {
public:
    TOrdreCreerRelationRessourceEleve(TNetRelationRessourceEleve& table, std::uint32_t numeroRessource,
                                      std::uint32_t numeroEleve, TypeGenreRessource genre, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleRelationRessourceEleve; }
    void RendreArticleCreeCourant() override;

protected:
    IResultat Traiter() override;

private:
    TNetRelationRessourceEleve& table_;
    std::uint32_t ressource_;
    std::uint32_t eleve_;
    TypeGenreRessource genre_;
};

// Deletes a membership: 3 (missing), 9 (failure). Leaving a class also removes the student from that
// class's parts. `dejaSupprimes`, when given, holds the records a cascade already deleted (shared by an
// array deletion): such a target is a success with nothing done, and the records this deletion
// removes by cascade are added to it.
class TOrdreSupprimerRelationRessourceEleve : public TOrdreDBReseauUnitaire {
public:
    TOrdreSupprimerRelationRessourceEleve(TNetRelationRessourceEleve& table, std::uint32_t relation,
                                          bool gestionParEleve, bool supprimerLiensAuto,
                                          bool gestionEleveDelegue, bool forcerSiParDefaut, std::uint8_t mode,
                                          std::shared_ptr<std::vector<std::uint32_t>> dejaSupprimes = {});
    std::int32_t ModuleErreurs() const override { return ModuleRelationRessourceEleve; }

protected:
    IResultat Traiter() override;

private:
    TNetRelationRessourceEleve& table_;
    bool gestionParEleve_, supprimerLiensAuto_, gestionEleveDelegue_;
    std::shared_ptr<std::vector<std::uint32_t>> dejaSupprimes_;
};

// The unit deletion on each record with one shared list of records already deleted; failures
// cumulated under (119, 9, record); the array ends holding the records not deleted.
IResultat SupprimerTableauDeRelationsRessourceEleve(TNetRelationRessourceEleve& table,
                                                    std::vector<std::uint32_t>& relations,
                                                    bool gestionParEleve, bool supprimerLiensAuto,
                                                    bool gestionEleveDelegue, std::uint8_t mode);

// The student's entry into a class (leaving the former one first) or a part (entering the part's class
// first when the student has none; refused when the part is not of the student's class). False when
// refused or failed.
bool AjouterEleveARessource(TNetRelationRessourceEleve& table, std::uint32_t ressource, std::uint32_t eleve,
                            TypeGenreRessource genre, bool gestionEleveDelegue);
// The part is of the student's class (and no registered incompatibility refuses it).
bool PartieCompatibleAvecEleve(TNetRelationRessourceEleve& table, std::uint32_t partie, std::uint32_t eleve);
// Tests registered by the modules that know when two parts exclude each other (a common group, meeting
// courses): (table, part, other part the student is in) -> incompatible.
using TTestPartiesIncompatibles =
    std::function<bool(TNetRelationRessourceEleve&, std::uint32_t, std::uint32_t)>;
std::vector<TTestPartiesIncompatibles>& TestsPartiesIncompatibles();
// What the student orders do when a student leaves his class with GestionEleveDelegue set: he stops being
// a delegate, (table's base, student, GestionParEleve, mode) -> failure. Unset: nothing to do.
using TRetraitDelegueDeClasse = std::function<IResultat(INetBaseTables&, std::uint32_t, bool, std::uint8_t)>;
TRetraitDelegueDeClasse& RetraitDelegueDeClasse();

// ---- Load-time checkers (repair: the membership is deleted with its cascades) ----
class TVerificateurRelationRessourceEleve : public TVerificationArticle {
public:
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;

protected:
    TNetRelationRessourceEleve& Relations() const;
    IResultat Erreur(const QString& texte) const;
};
class TVerificateurGenreRessourceDeRelationRessourceEleve : public TVerificateurRelationRessourceEleve {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
};
class TVerificateurRessourceDeRelationRessourceEleve : public TVerificateurRelationRessourceEleve {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
};
class TVerificateurEleveDeRelationRessourceEleve : public TVerificateurRelationRessourceEleve {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
};
class TVerificateurParenteRessourceDeRelationRessourceEleve : public TVerificateurRelationRessourceEleve {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
};

void EnregistrerServicesRelationRessourceEleve();
// The memberships' rules of dependants (database/RegistreDependants.h): a deleted class takes its
// students' memberships with it (the deletion's GestionParEleve passed on); the reader of the
// membership's resource for the check of every reference. Idempotent.
void EnregistrerReglesDependantsRelationRessourceEleve();
