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
    // A table the base slot may lack (the unit orders answer for it); the order keeps the caller's
    // array, or takes it over.
    TOrdreTableauUnitaire(TArrayOfNumero* Numeros, TNetXi* Table, std::int32_t Module, std::int32_t Code,
                          TFabrique Fabrique, std::uint8_t Mode);
    TOrdreTableauUnitaire(std::unique_ptr<TArrayOfNumero> Numeros, TNetXi* Table, std::int32_t Module,
                          std::int32_t Code, TFabrique Fabrique, std::uint8_t Mode);
    std::int32_t ModuleErreurs() const override { return module_; }

protected:
    IResultat Traiter() override;

private:
    TNetXi* table_;
    std::int32_t module_;
    std::int32_t code_;
    TFabrique fabrique_;
};

// ---- A field change and its order ----

template <class R> struct TModificationChamp {
    using Article = R;
    // What the change writes into the record.
    std::function<void(R&)> Appliquer;
    // The checked reference: Table (empty: none) and the value; 0 is refused too when Obligatoire.
    QString Table;
    std::uint32_t Valeur = 0;
    bool Obligatoire = false;
    std::int32_t CodeReference = CodeEntiteReferenceeInexistante;
    bool ReferenceApresCible = false;
    // Checks the argument before anything else: (table, target, conversion failed); raises its code.
    std::function<void(TNetTableEntite<R>&, std::uint32_t, bool)> VerifierArgument;
    // "Not the default record": true for a record the change refuses (8).
    std::function<bool(TNetTableEntite<R>&, const R&)> ParDefaut;
    // The fields derived from the change (table, the record being written).
    std::function<void(TNetTableEntite<R>&, R&)> Deriver;
    // The table's own checks once the target is read: (table, target, record before, record after).
    std::function<void(TNetTableEntite<R>&, std::uint32_t, const R&, const R&)> VerifierCible;
    // After the write: (table, target, record before the change, mode); raises a failure.
    std::function<void(TNetTableEntite<R>&, std::uint32_t, const R&, std::uint8_t)> Suite;
    // The module of the results, for a change type that does not give one (M::Module).
    std::int32_t ModuleTable = ModuleSansErreur;
};

// Code (with Valeur) when a reference to Table (set) names no live record of that table; 0 is checked
// only for a mandatory reference.
void VerifierReferenceChamp(INetBaseTables& Base, const QString& Table, std::uint32_t Valeur,
                            bool Obligatoire, std::int32_t Code = CodeEntiteReferenceeInexistante);
template <class R>
void VerifierReferenceChamp(INetBaseTables& Base, const TModificationChamp<R>& Modification) {
    VerifierReferenceChamp(Base, Modification.Table, Modification.Valeur, Modification.Obligatoire,
                           Modification.CodeReference);
}

// Whether a failed conversion also refuses a change without reference (M::EchecSansReference).
template <class M, class = void> struct TEchecSansReference : std::false_type {};
template <class M>
struct TEchecSansReference<M, std::void_t<decltype(M::EchecSansReference)>>
    : std::bool_constant<M::EchecSansReference> {};

// The module of a change's results: its type's (M::Module), else the one it carries.
template <class M> std::int32_t ModuleModification(const M& Modification) {
    if constexpr (requires { M::Module; })
        return M::Module;
    else
        return Modification.ModuleTable;
}

// ---- The field order (the one form; see database/ModificationChamp.h) ----

template <class TTable, class M> class TOrdreModificationChamp : public TOrdreDBReseauUnitaire {
public:
    // On the table's current record.
    TOrdreModificationChamp(TTable& Table, M Modification, std::uint8_t Mode)
        : TOrdreDBReseauUnitaire(&Table, Mode), table_(Table), modification_(std::move(Modification)) {}
    std::int32_t ModuleErreurs() const override { return ModuleModification(modification_); }
    // Set when an argument could not be converted (see the header).
    bool Echec = false;

protected:
    IResultat Traiter() override {
        const std::uint32_t n = GetArticle();
        const auto num = static_cast<std::int32_t>(n);
        return TraiterEntite(CodeModificationImpossible, num, [this, n, num]() -> IResultat {
            const M& m = modification_;
            if (m.VerifierArgument) m.VerifierArgument(table_, n, Echec);
            if (Echec && (!m.Table.isEmpty() || TEchecSansReference<M>::value))
                DeclencherErreurParCode(CodeEntiteReferenceeInexistante, static_cast<std::int32_t>(m.Valeur));
            if (!m.ReferenceApresCible) VerifierReferenceChamp(table_.Base(), m);
            LireArticleCible();
            const typename M::Article avant = table_.Courant();
            typename M::Article apres = avant;
            if (m.Appliquer) m.Appliquer(apres);
            if (m.Deriver) m.Deriver(table_, apres);
            if (m.ParDefaut && m.ParDefaut(table_, avant))
                DeclencherErreurParCode(CodeModificationInterdite, num);
            if (m.VerifierCible) m.VerifierCible(table_, n, avant, apres);
            if (m.ReferenceApresCible) VerifierReferenceChamp(table_.Base(), m);
            if (GetMode() == ModeVerifier) return {};
            if (EstEchec(table_.ModifierArticle(n, apres)))
                DeclencherErreurParCode(CodeModificationImpossible, num);
            if (m.Suite) m.Suite(table_, n, avant, GetMode());
            return {};
        });
    }

    TTable& table_;
    M modification_;
};

// ---- Array form ----

// The field order on each record of the array (failures under code 4).
template <class TTable, class M> class TOrdreTableauModificationChamp : public TOrdreTableauUnitaire {
public:
    TOrdreTableauModificationChamp(TArrayOfNumero* Numeros, TTable& Table, const M& Modification,
                                   std::uint8_t Mode)
        : TOrdreTableauUnitaire(
              Numeros, Table, ModuleModification(Modification), CodeModificationImpossible,
              [&Table,
               m = std::move(Modification)](std::uint8_t mode) -> std::unique_ptr<TOrdreDBReseauUnitaire> {
                  return std::make_unique<TOrdreModificationChamp<TTable, M>>(Table, m, mode);
              },
              Mode) {}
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

// ---- Typed fronts ----

// The index of the declared field at that member (std::invalid_argument when it is not declared).
int IndiceChampDeclare(const TDescriptionTable& Description, std::uint32_t Decalage);
// The same for a field an order may change: never the ident.
int IndiceChampModifiable(const TDescriptionTable& Description, std::uint32_t Decalage);
// Code 11 (with the value as number) for a declared reference of the record that names no record of
// its table; 0 counts only for a mandatory reference. Only field Seul when it is given.
void VerifierReferencesDeclarees(TNetXiZEF& Table, const void* Article, int Seul = -1);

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
    // The change of the field at that member: the table's rules (VerifierModification) and the
    // declared reference checked once the target is read, then the write. The field must be declared
    // and not be the ident (std::invalid_argument otherwise).
    template <class T> TModificationChamp<R> Modification(T R::*Membre, const T& V) const {
        static_assert(std::is_trivially_copyable_v<T>);
        const int champ = IndiceChampModifiable(Table.Description(), DecalageMembre(Membre));
        TModificationChamp<R> m;
        m.ModuleTable = Regles->Module;
        m.Appliquer = [Membre, V](R& a) { a.*Membre = V; };
        m.VerifierCible = [regles = Regles, champ](TNetTableEntite<R>& t, std::uint32_t n, const R& avant,
                                                   const R& apres) {
            if (regles->VerifierModification) regles->VerifierModification(t, n, &avant, &apres, champ);
            VerifierReferencesDeclarees(t, &apres, champ);
        };
        return m;
    }
    // On the table's current record.
    template <class T>
    std::unique_ptr<TOrdreDBReseauUnitaire> Modifier(T R::*Membre, const T& V, std::uint8_t Mode) const {
        return std::make_unique<TOrdreModificationChamp<TNetTableEntite<R>, TModificationChamp<R>>>(
            Table, Modification(Membre, V), Mode);
    }
    template <class T>
    std::unique_ptr<TOrdreTableauUnitaire> ModifierTableau(TArrayOfNumero* Articles, T R::*Membre, const T& V,
                                                           std::uint8_t Mode) const {
        return std::make_unique<TOrdreTableauModificationChamp<TNetTableEntite<R>, TModificationChamp<R>>>(
            Articles, Table, Modification(Membre, V), Mode);
    }

private:
    TNetTableEntite<R>& Table;
    std::shared_ptr<const TReglesOrdresTable> Regles;
};
