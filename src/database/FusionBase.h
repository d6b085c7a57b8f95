// Merging the records of one base (the source) into another (the destination).
//
// The merge runs phase by phase (0, the verification, always; then the phase equal to the kind asked)
// and, in each phase, table by table in the source base's table order: each source table that has a
// destination table of the same name walks its records and hands each one to the destination table.
// Records refer to one another by record number, and numbers of the source base mean nothing in the
// destination: each merged record is recorded in the translation table (destination table, source
// number -> destination number), and a record that refers to records of tables merged before it finds
// their destination numbers there.
//
// How a table takes part is declared once per table name (TReglesFusionTable, DefinirReglesFusion),
// beside the table's declaration and its order rules, so the record tables themselves need nothing
// new. A table declared with a TDescriptionTable gets the whole merge of a record from its declaration
// (TDeclarationReglesFusion): every reference translated, the record already present taken when an
// identifying index is declared, otherwise a new record created with an ident of the destination.
//
// Differences from a plain reading of the merge rules, on purpose:
// - No record is left behind silently: a record that cannot be merged (a reference without a
//   translation, a creation refused by the destination) gives an error naming it, and a table that
//   takes part in a phase without any way to merge its records gives one error counting them.
// - Translations are kept per destination table object rather than per Xi handle, which a roll back
//   may replace.
#pragma once
#include "core/Resultat.h"

#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TNetBase;
class TNetXi;
class TNetXiZEF;
class TNetParametresFusion;

// ---- Parameters ----

// A plain copy of the parameters for code that only reads them.
struct TypeInfosFusion {
    std::int32_t BaseSource = -1;
    std::int32_t BaseDestination = -1;
    std::uint8_t Genre = 0;
    std::uint8_t Phase = 0;
    void* Donnees = nullptr;
};

// The parameters of one merge.
class TNetParametresFusion {
public:
    // Genre: the kind of merge asked (0: nothing to merge). Donnees: the caller's own settings, passed
    // through untouched.
    explicit TNetParametresFusion(std::uint8_t Genre, void* Donnees = nullptr);

    std::uint8_t Genre;
    // The phase being run (0 to 3), set by FusionnerBases before each phase.
    std::uint8_t Phase = 0;
    void* Donnees;

    // Keep the base and its slot in the list of open bases (-1 for a base outside it, or nullptr).
    void AffecterBaseSource(TNetBase* Base);
    void AffecterBaseDestination(TNetBase* Base);
    void AffecterTableSource(TNetXi* Table) { tableSource_ = Table; }
    void AffecterTableDestination(TNetXi* Table) { tableDestination_ = Table; }

    TNetBase* BaseSource() const { return baseSource_; }
    TNetBase* BaseDestination() const { return baseDestination_; }
    std::int32_t NumeroBaseSource() const { return slotSource_; }
    std::int32_t NumeroBaseDestination() const { return slotDestination_; }
    TNetXi* TableSource() const { return tableSource_; }
    TNetXi* TableDestination() const { return tableDestination_; }

    // Nothing for nil; otherwise the error becomes a child of the result, whose head "Erreur pendant
    // la fusion" is created on the first error.
    void AjouterErreur(const IResultat& Erreur);
    const IResultat& Resultat() const { return resultat_; }
    // Hands the result over to the caller (as a child of the caller's result when it has one) and
    // forgets it.
    void TransfererResultat(IResultat& Resultat);

private:
    IResultat resultat_;
    std::int32_t slotSource_ = -1;
    std::int32_t slotDestination_ = -1;
    TNetBase* baseSource_ = nullptr;
    TNetBase* baseDestination_ = nullptr;
    TNetXi* tableSource_ = nullptr;
    TNetXi* tableDestination_ = nullptr;
};

// Nothing (zeros and -1) for nullptr.
TypeInfosFusion InfosFusion(const TNetParametresFusion* Parametres);

// ---- Translation of record numbers (one table per process, main thread) ----

// Destroys the translations and starts an empty table. The merge command calls it before merging.
void ReinitialiserTraductions();
// Destroys the translations (also at the end of the merge command).
void DetruireTraductions();
// Source record AncienNumero became NouveauNumero of the destination table Table. False (the first
// translation kept) when (Table, AncienNumero) has one already.
bool AjouterTraduction(const TNetXi* Table, std::uint32_t AncienNumero, std::uint32_t NouveauNumero);
// Numero := its destination number in Table when there is a translation (true); unchanged otherwise.
bool TraduireNumero(std::uint32_t& Numero, const TNetXi* Table);

// ---- How a table takes part ----

// The merge rules of one table (by name; the same rules serve the source and the destination table).
struct TReglesFusionTable {
    // The phases (0 to 7, one bit each) the table takes part in; {1, 3} by default.
    std::uint8_t Phases = (1u << 1) | (1u << 3);
    // The Xi index in whose order the source records are walked (0: creation order).
    int IndexParcours = 0;
    // Destination side, before and after the table's merge in a phase (nil: go on).
    std::function<IResultat(TNetXi& Destination, TNetXi& Source, TNetParametresFusion& P)> AvantFusion;
    std::function<IResultat(TNetXi& Destination, TNetXi& Source, TNetParametresFusion& P)> ApresFusion;
    // Source side, phase 0: checks that the table can be merged (nil: it can).
    std::function<IResultat(TNetXi& Source, TNetXi& Destination, TNetParametresFusion& P)> VerifierFusion;
    // Destination side, other phases: merges one source record (its memory record, references as
    // source numbers). Nil on success; an error names a record that was not merged.
    std::function<IResultat(TNetXi& Destination, const void* Article, TNetParametresFusion& P)>
        FusionnerArticle;
};

// Declares (or with nullptr withdraws) the merge rules of the tables of that name (process-wide).
void DefinirReglesFusion(const QString& NomTable, std::shared_ptr<const TReglesFusionTable> Regles);
// The rules of the tables of that name: the declared ones, else the defaults (phases {1, 3}, no way of
// merging records).
std::shared_ptr<const TReglesFusionTable> ReglesFusion(const QString& NomTable);

// The merge of a record driven by the declaration of a declared table (TNetXiZEF): every reference
// is translated into the destination base (the referenced destination table is the one of the
// declared name); a non-zero reference without a translation refuses the record unless the field is
// listed as optional, where it becomes 0. Then, with an identifying index (Xi index number > 1), the
// destination record that has the same key is taken; otherwise a new record is created with the next
// ident of the destination table. The translation (destination table, source number, destination
// number) is recorded either way.
class TDeclarationReglesFusion {
public:
    TDeclarationReglesFusion();
    TDeclarationReglesFusion& Phases(std::initializer_list<int> Phases);
    TDeclarationReglesFusion& IndexParcours(int NumIndex);
    // The destination index whose key identifies a record already there.
    TDeclarationReglesFusion& IndexIdentite(int NumIndex);
    // A reference field (by its declared name) whose record may be missing from the destination.
    TDeclarationReglesFusion& ReferenceFacultative(const QString& Champ);
    TDeclarationReglesFusion& AvantFusion(decltype(TReglesFusionTable::AvantFusion) F);
    TDeclarationReglesFusion& ApresFusion(decltype(TReglesFusionTable::ApresFusion) F);
    TDeclarationReglesFusion& VerifierFusion(decltype(TReglesFusionTable::VerifierFusion) F);
    // Replaces the declaration-driven merge of a record.
    TDeclarationReglesFusion& FusionnerArticle(decltype(TReglesFusionTable::FusionnerArticle) F);
    std::shared_ptr<const TReglesFusionTable> Construire() const;

private:
    std::shared_ptr<TReglesFusionTable> r_;
    int indexIdentite_ = 0;
    std::vector<QString> facultatives_;
    bool personnalise_ = false;
};

// The declaration-driven merge of one record into a declared table (see TDeclarationReglesFusion).
IResultat FusionnerArticleDeclare(TNetXiZEF& Destination, const void* Article, TNetParametresFusion& P,
                                  int IndexIdentite, const std::vector<QString>& ReferencesFacultatives);

// ---- Steps ----

// The source table's side of a phase: nil when the phase is not one of the table's (or exceeds 7);
// phase 0 VerifierFusion, other phases ExecuterFusion.
IResultat FusionnerAvec(TNetXi& Source, TNetXi& Destination, TNetParametresFusion& P);
// Walks the source records in the order of the table's scan index (the current record kept around
// the walk) and hands each one to the destination's FusionnerArticle; each error goes into P. A table
// without any way to merge records gives one error counting them. Answers P's result.
IResultat ExecuterFusion(TNetXi& Source, TNetXi& Destination, TNetParametresFusion& P);

// One table in one phase: nil when a table is missing or the phase is not the source table's. The
// current base slot is the destination's for the time of the step. The destination's before-step
// answer, when not nil, is the answer; otherwise the source's merge, then the destination's
// after-step (also when the merge raises), and the merge's answer, else the after-step's.
IResultat FusionnerTable(TNetXi* Destination, TNetXi* Source, TNetParametresFusion& P);

// The base-level steps around each phase (the base-maintenance merge procedures); a non-nil answer
// ends the merge.
class IEtapesFusionBase {
public:
    virtual ~IEtapesFusionBase() = default;
    virtual IResultat FaireAvantFusionnerAvec(TNetBase& /*Source*/, TNetParametresFusion& /*P*/) {
        return {};
    }
    virtual IResultat FaireApresFusionnerAvec(TNetBase& /*Source*/, TNetParametresFusion& /*P*/) {
        return {};
    }
};

// Merges Source into Destination: "TNetBase.FusionnerBases : Base source ou destination inexistante"
// without one of them; nil when P asks for no kind. Phase 0 always, then the phase equal to P.Genre
// (1 to 3). In a phase: the before-step (its error ends the merge), every source table that has a
// destination table of the same name (FusionnerTable; its errors go into P; in phase 0 an error ends
// the merge after the after-step), then the after-step (its error kept when none is yet). The first
// error ends the merge and is answered; the errors of records that could not be merged are answered
// too, so that none goes unseen.
IResultat FusionnerBases(TNetBase* Destination, TNetBase* Source, TNetParametresFusion& P,
                         IEtapesFusionBase* Etapes = nullptr);
