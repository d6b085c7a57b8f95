// The generic orders of a declared entity table: create a record (from field values or from a model
// record), delete one record or an array of records, change one field of one record or of an array of
// records. Their checks and effects come from the table's declaration (TDescriptionTable: unique
// indexes, references) and from the table's own rules (TReglesOrdresTable); adding a table needs its
// declaration and its rules, never a new order class.
//
// Every order follows the entity pattern (TOrdreDBReseauModal::TraiterEntite) and answers results by
// code with the rules' module number:
//   creation from a model: the rules' checks, then 11 for a reference naming no record (its value as
//     number), 39 when a unique index already holds the key (that record's number), then, unless in
//     ModeVerifier, the record is created with a new ident (5, number -1, when that fails);
//   creation from values: a record prepared by the rules, the values written into it, then a
//     creation from that model in the same mode (its failure cumulated under 5, -1);
//   deletion: 3 for a missing target, the rules' checks (40 to refuse), the refusals registered by the
//     dependant tables (RegistreDependants.h), then, unless in ModeVerifier, every reset and deletion
//     rule registered for the table, through the dependants' orders in the same mode (their failure
//     cumulated under 9 with the target), then the record (9 when that fails);
//   field change: 3 for a missing target, the rules' checks (8 to refuse), 11 for a reference naming no
//     record, then, unless in ModeVerifier, the record is written (4 when that fails, a duplicate key
//     included);
//   array forms: in ModeVerifierPuisFaire every element is checked first; each element that fails is
//     left in the array and cumulated under (module, 9 or 4, element).
// In ModeVerifier nothing is written.
//
// The untyped orders work on record bytes; TOrdresTable<R> and TDeclarationReglesOrdres<R> are the
// typed fronts used by the entity modules.
#pragma once
#include "database/DescriptionArticle.h"
#include "database/OrdreReseau.h"
#include "database/TableNet.h"

#include <QtCore/QByteArray>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

// Failure codes of the record orders.
constexpr std::int32_t CodeElementInexistant = 3;
constexpr std::int32_t CodeModificationImpossible = 4;
constexpr std::int32_t CodeCreationImpossible = 5;
constexpr std::int32_t CodeModificationInterdite = 8;
constexpr std::int32_t CodeSuppressionImpossible = 9;
constexpr std::int32_t CodeEntiteReferenceeInexistante = 11;
constexpr std::int32_t CodeSuppressionInterdite = 40;
// Codes that several tables give for the same missing reference.
constexpr std::int32_t CodeNiveauInexistant = 37;
constexpr std::int32_t CodeDivisionGEPInexistante = 89;

// The rules of a table's generic orders. A check refuses by raising its code
// (DeclencherErreurParCode); each may be empty.
struct TReglesOrdresTable {
    // The module number of the table's results.
    std::int32_t Module = ModuleSansErreur;
    // Prepares a new record before the creation's values are written into it (zero-filled before).
    std::function<void(TNetXiZEF& table, void* article)> InitialiserArticle;
    // Checks a record about to be created (before the references and the unique keys).
    std::function<void(TNetXiZEF& table, const void* article)> VerifierCreation;
    // Checks the deletion of a record, which is the table's current record.
    std::function<void(TNetXiZEF& table, std::uint32_t numero)> VerifierSuppression;
    // The record that the references to a deleted record fall back to (the table's default record);
    // none when empty, and for the deletion of that record itself.
    std::function<std::uint32_t(TNetXiZEF& table)> Remplacement;
    // Checks a field change: the record before and after it, and the index of the field.
    std::function<void(TNetXiZEF& table, std::uint32_t numero, const void* avant, const void* apres,
                       int champ)>
        VerifierModification;
};

// The value of one declared field: its index and its bytes (the field's whole size).
struct TValeurChamp {
    int Champ = -1;
    QByteArray Octets;
};

// ---- Orders ----

// The array form of any unit order of a table: the unit order made by the factory for the mode runs on
// each record (in ModeVerifierPuisFaire the whole array is checked first and the records the check
// refuses are left aside); failures under (Module, Code, record); the array ends holding the records
// that failed.
class TOrdreTableauUnitaire : public TOrdreDBReseauTableau {
public:
    using TFabrique = std::function<std::unique_ptr<TOrdreDBReseauUnitaire>(std::uint8_t Mode)>;
    TOrdreTableauUnitaire(TArrayOfNumero* Numeros, TNetXi& Table, std::int32_t Module, std::int32_t Code,
                          TFabrique Fabrique, std::uint8_t Mode);
    std::int32_t ModuleErreurs() const override { return module_; }

protected:
    IResultat Traiter() override;

private:
    TNetXi& table_;
    std::int32_t module_;
    std::int32_t code_;
    TFabrique fabrique_;
};

class TOrdreCreerArticleSurModele : public TOrdreDBReseauCreation {
public:
    // Modele: the memory record (the table's record size; std::invalid_argument otherwise).
    TOrdreCreerArticleSurModele(TNetXiZEF& Table, std::shared_ptr<const TReglesOrdresTable> Regles,
                                QByteArray Modele, std::uint8_t Mode);
    std::int32_t ModuleErreurs() const override;

protected:
    IResultat Traiter() override;

private:
    TNetXiZEF& Table_;
    std::shared_ptr<const TReglesOrdresTable> Regles;
    QByteArray Modele;
};

class TOrdreCreerArticle : public TOrdreDBReseauCreation {
public:
    // Each value must name a declared field other than the ident, with its whole size
    // (std::invalid_argument otherwise).
    TOrdreCreerArticle(TNetXiZEF& Table, std::shared_ptr<const TReglesOrdresTable> Regles,
                       std::vector<TValeurChamp> Valeurs, std::uint8_t Mode);
    std::int32_t ModuleErreurs() const override;

protected:
    IResultat Traiter() override;

private:
    TNetXiZEF& Table_;
    std::shared_ptr<const TReglesOrdresTable> Regles;
    std::vector<TValeurChamp> Valeurs;
};

// On the table's current record (or the record given to ExecuterSurArticle).
class TOrdreSupprimerArticle : public TOrdreDBReseauUnitaire {
public:
    TOrdreSupprimerArticle(TNetXiZEF& Table, std::shared_ptr<const TReglesOrdresTable> Regles,
                           std::uint8_t Mode);
    std::int32_t ModuleErreurs() const override;

protected:
    IResultat Traiter() override;

private:
    TNetXiZEF& Table_;
    std::shared_ptr<const TReglesOrdresTable> Regles;
};

class TOrdreSupprimerTableauArticles : public TOrdreTableauUnitaire {
public:
    TOrdreSupprimerTableauArticles(TArrayOfNumero* Articles, std::uint8_t Mode, TNetXiZEF& Table,
                                   std::shared_ptr<const TReglesOrdresTable> Regles);
};

// On the table's current record (or the record given to ExecuterSurArticle).
class TOrdreModifierChamp : public TOrdreDBReseauUnitaire {
public:
    // Valeur: the field's whole size; the field is declared and is not the ident
    // (std::invalid_argument otherwise).
    TOrdreModifierChamp(TNetXiZEF& Table, std::shared_ptr<const TReglesOrdresTable> Regles,
                        TValeurChamp Valeur, std::uint8_t Mode);
    std::int32_t ModuleErreurs() const override;

protected:
    IResultat Traiter() override;

private:
    TNetXiZEF& Table_;
    std::shared_ptr<const TReglesOrdresTable> Regles;
    TValeurChamp Valeur;
};

class TOrdreModifierChampTableau : public TOrdreTableauUnitaire {
public:
    TOrdreModifierChampTableau(TArrayOfNumero* Articles, std::uint8_t Mode, TNetXiZEF& Table,
                               std::shared_ptr<const TReglesOrdresTable> Regles, TValeurChamp Valeur);
};

// ---- Typed fronts ----

// The index of the declared field at that member (std::invalid_argument when it is not declared).
int IndiceChampDeclare(const TDescriptionTable& Description, std::uint32_t Decalage);

// The rules of the table of records R.
template <class R> class TDeclarationReglesOrdres {
public:
    using Table = TNetTableEntite<R>;

    explicit TDeclarationReglesOrdres(std::int32_t Module) : r_(std::make_shared<TReglesOrdresTable>()) {
        r_->Module = Module;
    }
    TDeclarationReglesOrdres& InitialiserArticle(std::function<void(Table&, R&)> f) {
        r_->InitialiserArticle = [f = std::move(f)](TNetXiZEF& t, void* a) {
            f(static_cast<Table&>(t), *static_cast<R*>(a));
        };
        return *this;
    }
    TDeclarationReglesOrdres& VerifierCreation(std::function<void(Table&, const R&)> f) {
        r_->VerifierCreation = [f = std::move(f)](TNetXiZEF& t, const void* a) {
            f(static_cast<Table&>(t), *static_cast<const R*>(a));
        };
        return *this;
    }
    TDeclarationReglesOrdres& VerifierSuppression(std::function<void(Table&, std::uint32_t)> f) {
        r_->VerifierSuppression = [f = std::move(f)](TNetXiZEF& t, std::uint32_t n) {
            f(static_cast<Table&>(t), n);
        };
        return *this;
    }
    TDeclarationReglesOrdres& Remplacement(std::function<std::uint32_t(Table&)> f) {
        r_->Remplacement = [f = std::move(f)](TNetXiZEF& t) { return f(static_cast<Table&>(t)); };
        return *this;
    }
    TDeclarationReglesOrdres&
    VerifierModification(std::function<void(Table&, std::uint32_t, const R& avant, const R& apres, int)> f) {
        r_->VerifierModification = [f = std::move(f)](TNetXiZEF& t, std::uint32_t n, const void* avant,
                                                      const void* apres, int champ) {
            f(static_cast<Table&>(t), n, *static_cast<const R*>(avant), *static_cast<const R*>(apres), champ);
        };
        return *this;
    }
    std::shared_ptr<const TReglesOrdresTable> Construire() const { return r_; }

private:
    std::shared_ptr<TReglesOrdresTable> r_;
};

// The generic orders of one table of records R.
template <class R> class TOrdresTable {
public:
    TOrdresTable(TNetTableEntite<R>& Table, std::shared_ptr<const TReglesOrdresTable> Regles)
        : Table(Table), Regles(std::move(Regles)) {}

    // The value of the field at that member.
    template <class T> TValeurChamp Valeur(T R::*Membre, const T& V) const {
        static_assert(std::is_trivially_copyable_v<T>);
        TValeurChamp valeur;
        valeur.Champ = IndiceChampDeclare(Table.Description(), DecalageMembre(Membre));
        valeur.Octets = QByteArray(reinterpret_cast<const char*>(&V), sizeof(T));
        return valeur;
    }

    std::unique_ptr<TOrdreCreerArticleSurModele> CreerSurModele(const R& Modele, std::uint8_t Mode) const {
        return std::make_unique<TOrdreCreerArticleSurModele>(
            Table, Regles, QByteArray(reinterpret_cast<const char*>(&Modele), sizeof(R)), Mode);
    }
    std::unique_ptr<TOrdreCreerArticle> Creer(std::vector<TValeurChamp> Valeurs, std::uint8_t Mode) const {
        return std::make_unique<TOrdreCreerArticle>(Table, Regles, std::move(Valeurs), Mode);
    }
    // On the table's current record.
    std::unique_ptr<TOrdreSupprimerArticle> Supprimer(std::uint8_t Mode) const {
        return std::make_unique<TOrdreSupprimerArticle>(Table, Regles, Mode);
    }
    std::unique_ptr<TOrdreSupprimerTableauArticles> SupprimerTableau(TArrayOfNumero* Articles,
                                                                     std::uint8_t Mode) const {
        return std::make_unique<TOrdreSupprimerTableauArticles>(Articles, Mode, Table, Regles);
    }
    // On the table's current record.
    template <class T>
    std::unique_ptr<TOrdreModifierChamp> Modifier(T R::*Membre, const T& V, std::uint8_t Mode) const {
        return std::make_unique<TOrdreModifierChamp>(Table, Regles, Valeur(Membre, V), Mode);
    }
    template <class T>
    std::unique_ptr<TOrdreModifierChampTableau> ModifierTableau(TArrayOfNumero* Articles, T R::*Membre,
                                                                const T& V, std::uint8_t Mode) const {
        return std::make_unique<TOrdreModifierChampTableau>(Articles, Mode, Table, Regles, Valeur(Membre, V));
    }

private:
    TNetTableEntite<R>& Table;
    std::shared_ptr<const TReglesOrdresTable> Regles;
};
