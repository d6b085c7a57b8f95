// Outcome of an operation, handed back instead of raising at once.
//
// A result is held through IResultat, a shared handle: copying it is cheap and sub-results are
// shared. An empty handle means success. TResultat is the polymorphic node; kinds with their own
// message or error rule (errors, cancellations, results by code...) derive from it and override the
// virtual queries. A result becomes an exception only where the caller decides so (Declencher).
#pragma once
#include "core/Exception.h"

#include <QtCore/QString>
#include <functional>
#include <memory>
#include <vector>

class TResultat;
using IResultat = std::shared_ptr<TResultat>;
using IResultats = std::vector<IResultat>;

class TResultat : public std::enable_shared_from_this<TResultat> {
public:
    TResultat() = default;
    TResultat(const TResultat&) = delete;
    TResultat& operator=(const TResultat&) = delete;
    virtual ~TResultat();

    virtual QString GetMessage() const;
    virtual bool EstErreur() const;
    virtual bool EstAnnulation() const;
    // Raises EResultatAnnulation for a cancellation, EResultat otherwise, whatever EstErreur says:
    // callers test EstErreur first. The exception carries this result when a handle owns it.
    virtual void Declencher() const;

    int NombreResultats() const { return static_cast<int>(SousResultats.size()); }
    const IResultats& Resultats() const { return SousResultats; }
    // Every descendant, depth first: each sub-result followed by its own descendants.
    IResultats TousLesResultats() const;

    // An empty handle is ignored. A result cannot become its own descendant (std::invalid_argument).
    void AjouterResultat(const IResultat& resultat);
    // Adds this result to parent (ignored when parent is empty). This result must be owned by a
    // handle (std::logic_error otherwise).
    void AjouterA(const IResultat& parent);

private:
    bool Contient(const TResultat* cible) const;

    IResultats SousResultats;
};

// A result that is an error (nil is a success).
inline bool EstEchec(const IResultat& r) {
    return r && r->EstErreur();
}

// Hands the result to the caller when it asked for it (`resultat` may be null); true when it is not a
// failure.
inline bool ConclureResultat(const IResultat& r, IResultat* resultat) {
    if (resultat != nullptr) *resultat = r;
    return !EstEchec(r);
}

// An ordinary error with a text.
class TErreur : public TResultat {
public:
    explicit TErreur(QString message) : Message(std::move(message)) {}
    QString GetMessage() const override;
    bool EstErreur() const override;

private:
    QString Message;
};

// The user abandoned the operation (also used for refusals that stop a treatment quietly).
class TErreurAnnulation : public TErreur {
public:
    using TErreur::TErreur;
    bool EstAnnulation() const override;
};

// Exception carrying a result; its message is the result's message.
class EResultat : public ExceptionZef {
public:
    explicit EResultat(IResultat resultat);
    // A plain exception with that text and no result.
    explicit EResultat(const QString& message);
    const IResultat& Resultat() const { return Resultat_; }

private:
    IResultat Resultat_;
};

class EResultatAnnulation : public EResultat {
public:
    using EResultat::EResultat;
};

// Accumulates the errors of a batch: when sousResultat is empty nothing happens (the message is not
// even built). Otherwise an empty cumul first becomes a new TErreur with the message, so that the
// first message heads the chain; then sousResultat is added to cumul.
void CumulerErreur(const IResultat& sousResultat, IResultat& cumul, const QString& message);
void CumulerErreur(const IResultat& sousResultat, IResultat& cumul, const std::function<QString()>& message);

// A plain error result carrying a message.
IResultat Erreur(const QString& texte);
