// What becomes of the records that name a record being deleted, declared by the table that holds them.
//
// A table registers one rule per kind of record of its own that depends on a record of another table:
// reset the reference (to the deleted table's default record, or to none), delete the dependant
// records, or refuse the deletion while some exist. The deletion of a record runs every rule
// registered for its table (TraiterDependants), inside the deleting order's transaction, through the
// dependant table's own array orders in the order's mode; a failing rule ends the deletion. Rules of
// one deleted table run by rank, then in registration order: a table whose rules must interleave with
// another's (the students' and GEP students' per-year references, for instance) gives ranks.
//
// The registry also holds the references that the record layouts do not declare (references inside
// per-year blocks, references whose table depends on a kind field): the check of every reference of a
// base (ReferencesOrphelines) reads them through the registered readers.
#pragma once
#include "database/OrdresTable.h"

#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <vector>

class TNetBase;

enum class EActionDependants : std::uint8_t { Reinitialiser, Supprimer, Refuser };

// One deletion, as the rules see it.
struct TSuppressionReferencee {
    INetBaseTables& Base;
    QString Table;                  // the deleted record's table
    std::uint32_t Numero = 0;       // the deleted record
    std::uint32_t Remplacement = 0; // what a reset reference becomes: the default record, 0 for none
    std::uint8_t Mode = ModeFaire;
    bool GestionParEleve = true; // passed on to the dependants' deletions that take it
};

struct TRegleDependants {
    // Unique among the rules of the deleted table: registering a rule of the same name replaces it.
    QString Nom;
    EActionDependants Action = EActionDependants::Reinitialiser;
    int Rang = 0;
    // The dependant records (numbers of the dependant table; empty: nothing to do).
    std::function<std::vector<std::uint32_t>(const TSuppressionReferencee&)> Collecter;
    // Reinitialiser, Supprimer: runs the dependant table's array order on the collected records and
    // answers its failure (nil: done).
    std::function<IResultat(const TSuppressionReferencee&, TArrayOfNumero&)> Traiter;
    // Refuser: the code raised with the deleted record when some dependant exists.
    std::int32_t CodeRefus = CodeSuppressionInterdite;
};

// A rule from its parts.
TRegleDependants
RegleDependants(QString Nom, EActionDependants Action, int Rang,
                std::function<std::vector<std::uint32_t>(const TSuppressionReferencee&)> Collecter,
                std::function<IResultat(const TSuppressionReferencee&, TArrayOfNumero&)> Traiter);

// The rule applies when a record of table `Referencee` (upper-case name) is deleted.
void EnregistrerRegleDependants(const QString& Referencee, TRegleDependants Regle);
// The rules of that table, in the order they run.
std::vector<TRegleDependants> ReglesDependants(const QString& Referencee);
// Forgets the rule of that name of one table, every rule of the table when Nom is empty, every rule
// when both are: tests.
void OublierReglesDependants(const QString& Referencee = {}, const QString& Nom = {});

// Refusals only: raises the code of the first refusing rule that finds a dependant. Runs in every mode.
void VerifierRefusDependants(const TSuppressionReferencee& Suppression);
// Every reset and deletion rule, in order; a failure raises (DeclencherSiErreur), so that the deleting
// order cumulates it under its own deletion code. Refusals are checked first.
void TraiterDependants(const TSuppressionReferencee& Suppression);
// The reset and deletion rules, in order, for an order that builds its own result: the first failure
// ends them and is answered (nil when every rule ran). Refusals are not looked at.
IResultat ExecuterReglesDependants(const TSuppressionReferencee& Suppression);

// ---- Rules over a reference field ----

// The records of table Dependante whose u32 field at Decalage (in the memory record) names the deleted
// record, in record order; none when the base does not hold that table.
std::vector<std::uint32_t> ArticlesReferencant(const TSuppressionReferencee& Suppression,
                                               const QString& Dependante, std::uint32_t Decalage);

// For the dependant tables that have no deletion order yet: the records deleted from table Dependante
// directly, unless in ModeVerifier; the first refusal is answered.
IResultat SupprimerArticlesDependants(const TSuppressionReferencee& Suppression, const QString& Dependante,
                                      const TArrayOfNumero& Numeros);

// For the dependant tables that have no field order yet: the declared reference field Champ of the
// records of table Dependante set to the replacement directly, unless in ModeVerifier; the first refusal
// is answered.
IResultat ReinitialiserArticlesDependants(const TSuppressionReferencee& Suppression,
                                          const QString& Dependante, const QString& Champ,
                                          const TArrayOfNumero& Numeros);
// The rule of that field: its records naming the deleted record get the replacement that way.
TRegleDependants RegleChampReferenceDirecte(const QString& Dependante, const QString& Champ, int Rang = 0);

// The rule of a reference field Champ of a table of generic orders (TOrdresTable, the table's rules
// given by Regles): its records naming the deleted record get the replacement (Reinitialiser) or are
// deleted (Supprimer), through the table's generic array orders in the deletion's mode.
template <class R>
TRegleDependants
RegleChampReference(const QString& Dependante, std::uint32_t R::*Champ,
                    std::function<std::shared_ptr<const TReglesOrdresTable>(TNetTableEntite<R>&)> Regles,
                    EActionDependants Action = EActionDependants::Reinitialiser, int Rang = 0) {
    const std::uint32_t decalage = DecalageMembre(Champ);
    TRegleDependants regle;
    regle.Nom = Dependante + QLatin1Char('.') + QString::number(decalage);
    regle.Action = Action;
    regle.Rang = Rang;
    regle.Collecter = [Dependante, decalage](const TSuppressionReferencee& s) {
        return ArticlesReferencant(s, Dependante, decalage);
    };
    regle.Traiter = [Dependante, Champ, Regles = std::move(Regles),
                     Action](const TSuppressionReferencee& s, TArrayOfNumero& numeros) -> IResultat {
        auto* table = dynamic_cast<TNetTableEntite<R>*>(s.Base.TableXi(Dependante));
        if (table == nullptr) return {};
        const TOrdresTable<R> ordres(*table, Regles(*table));
        if (Action == EActionDependants::Supprimer)
            return ordres.SupprimerTableau(&numeros, s.Mode)->Executer();
        return ordres.ModifierTableau(&numeros, Champ, s.Remplacement, s.Mode)->Executer();
    };
    return regle;
}

// ---- References the layouts do not declare ----

struct TReferenceLue {
    QString Champ;            // as the checks report it ("Annees[1].Regime")
    QString Table;            // the referenced table; empty: not a reference
    std::uint32_t Numero = 0; // 0: none
};
// Reads, from a memory record of the table, the references its layout does not declare.
using TLecteurReferences = std::function<std::vector<TReferenceLue>(INetBaseTables&, const void* Article)>;
// One reader per table: registering again replaces it.
void EnregistrerLecteurReferences(const QString& Table, TLecteurReferences Lecteur);
// Forgets the readers of one table (every table when empty): tests.
void OublierLecteursReferences(const QString& Table = {});

// ---- The check of every reference of a base ----

struct TReferenceOrpheline {
    QString Table;
    std::uint32_t Numero = 0; // the record that refers
    QString Champ;
    QString TableReferencee;
    std::uint32_t Reference = 0; // the record that does not exist
    bool operator==(const TReferenceOrpheline&) const = default;
};
// Every record of every record table of the base whose declared or registered reference is not 0 and
// names a record that does not exist, in table order then record order. A reference into a table the
// base does not hold (an area not built yet) cannot be checked and is passed over. Current records are
// kept.
std::vector<TReferenceOrpheline> ReferencesOrphelines(TNetBase& Base);
// The same over the given tables of a base.
std::vector<TReferenceOrpheline> ReferencesOrphelines(INetBaseTables& Base,
                                                      const std::vector<TNetXi*>& Tables);
QString TexteReferenceOrpheline(const TReferenceOrpheline& Reference);
