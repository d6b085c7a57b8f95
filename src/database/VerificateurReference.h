// Record verifier of one reference field: the field of the current record must name a live record
// (or hold a value the rule accepts, such as 0 for "none").
//
// The repair is in two steps, the same for every table that holds references: the first correction
// writes the field's default value; if the record is still wrong at the second correction, the default
// did not mend it and the record is deleted (verification stops on it). A table's family of reference
// verifiers gives the rule, the default, the texts and the way it writes and deletes.
#pragma once
#include "database/Verificateurs.h"

#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <memory>

class INetBaseTables;
struct TReglesOrdresTable;
class TNetXiZEF;

class TVerificateurReference : public TVerificationArticle {
public:
    // When the dump of the record that ends the correction message is taken: before the default is
    // written, or after (the record then shows its new value).
    enum class EMomentDump : std::uint8_t { AvantCorrection, ApresCorrection };

    explicit TVerificateurReference(EMomentDump moment);
    ~TVerificateurReference() override;

    // Nil when the rule holds; else an error: TexteErreur() followed by DumpErreur().
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    // First correction: the default value in Champ(), the record read again, then an error text:
    // TexteCorrection() followed by DumpCorrection(). Any later correction: Arret, and the deletion's
    // result.
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;

    EMomentDump MomentDump() const { return moment_; }

protected:
    // Whether record `numero` of the table registered under `table` in this table's base is live.
    bool Vivant(const QString& table, std::uint32_t numero) const;

    // The rule, on the table's current record.
    virtual bool ReferenceCorrecte() = 0;
    // The declared name of the field the repair writes, and the value it writes.
    virtual QString Champ() const = 0;
    virtual std::uint32_t Defaut() = 0;
    virtual QString TexteErreur() const = 0;
    virtual QString TexteCorrection() const = 0;
    // The dump of the current record that ends each message.
    virtual QString DumpErreur() = 0;
    virtual QString DumpCorrection() = 0;
    // Writes `valeur` into Champ() of record `numero` (the result is not a reason to stop: a field that
    // stays wrong is caught by the second correction).
    virtual IResultat EcrireDefaut(std::uint32_t numero, std::uint32_t valeur) = 0;
    // Deletes the current record; the deletion's result is the correction's.
    virtual IResultat SupprimerCourant() = 0;

private:
    EMomentDump moment_;
};

// A relation record names a record of another table in its reference field `champ` (a declared
// field): that record must be live and, when `refuse` gives a number (a default record), not that one.
// Failing, `message` followed by the table's own dump of the record (`dump`: all fields, indentation 0);
// the repair deletes the relation through the table's generic deletion order (with `regles`), reported
// as "Suppression du " or "Suppression impossible pour le " followed by that dump, and checking of the
// record stops there.
class TVerificateurReferenceDeRelation : public TVerificationArticle {
public:
    using TNumeroRefuse = std::function<std::uint32_t(INetBaseTables& base)>;
    using TRegles = std::function<std::shared_ptr<const TReglesOrdresTable>()>;
    using TDump = std::function<QString(TNetXiZEF& table, std::uint32_t numero)>;
    TVerificateurReferenceDeRelation(QString champ, QString message, TDump dump, TRegles regles,
                                     TNumeroRefuse refuse = {});
    ~TVerificateurReferenceDeRelation() override;

    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;

private:
    QString champ_, message_;
    TDump dump_;
    TRegles regles_;
    TNumeroRefuse refuse_;
};
