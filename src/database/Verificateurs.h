// Verification of the coherence of a base.
//
// Every verifiable object (the base, each data object, each record verifier) carries, per kind of
// verification, a set of options and a switch. A table runs its record verifiers over its records
// (TNetXi::VerifierDonnee); a record verifier (TVerificationArticle) tests one rule on the table's
// current record and, when allowed, repairs the record by modifying or deleting it.
#pragma once
#include "core/Resultat.h"
#include "core/Traceur.h"

#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TNetXi;

// Kinds of verification (`Groupe`).
enum : std::uint8_t { OV_Globale = 0, OV_Partielle = 1 };
// Options: bit numbers of the one-byte set.
enum : int { OV_AvecCorrection = 0, OV_ArretSurErreur = 1, OV_AvecTrace = 2, OV_AvecMessage = 3 };

using TEnsembleOptionsVerification = std::uint8_t;

constexpr TEnsembleOptionsVerification OptionVerification(int bit) {
    return static_cast<TEnsembleOptionsVerification>(1u << bit);
}
constexpr bool AOptionVerification(TEnsembleOptionsVerification options, int bit) {
    return (options & OptionVerification(bit)) != 0;
}
// {OV_AvecCorrection, OV_AvecTrace, OV_AvecMessage}
inline constexpr TEnsembleOptionsVerification OptionsVerificationParDefaut = 13;

// "OV_Globale", "OV_Partielle", else "Inconnu".
QString NomGroupeVerification(std::uint8_t groupe);
// "OV_AvecCorrection"... by bit, else "Inconnu".
QString NomOptionVerification(int bit);
// "[OV_AvecCorrection,OV_AvecTrace..OV_AvecMessage]": members in bit order, runs of two or more as
// first..last.
QString TexteOptionsVerification(TEnsembleOptionsVerification options);
// Serialised form: a u32 whose low byte holds the set.
inline std::uint32_t OptionsVerificationVersCardinal(TEnsembleOptionsVerification o) {
    return o;
}
inline TEnsembleOptionsVerification OptionsVerificationDepuisCardinal(std::uint32_t v) {
    return static_cast<TEnsembleOptionsVerification>(v & 0xFF);
}

// The request of one verification.
class TOptionsVerification {
public:
    TOptionsVerification(std::uint8_t groupe, TEnsembleOptionsVerification options)
        : Groupe(groupe), Options(options) {}
    virtual ~TOptionsVerification() = default;

    std::uint8_t Groupe;
    TEnsembleOptionsVerification Options;
    bool Arret = false; // set by whoever wants the verification to stop
};

// The state of the record loop.
class TOptionsVerificationArticle : public TOptionsVerification {
public:
    using TOptionsVerification::TOptionsVerification;
    std::int32_t NombreCorrections = 0; // corrections made on the current record
    bool Continuer = true;              // go on checking the current record
    bool ContinuerTable = true;         // go on with the next records
};

// A verifiable object: options per kind, a switch, and child verifiable objects (not owned).
class TCustomVerifiable : public TCustomTracable {
public:
    TCustomVerifiable();
    ~TCustomVerifiable() override;
    TCustomVerifiable(const TCustomVerifiable&) = delete;
    TCustomVerifiable& operator=(const TCustomVerifiable&) = delete;

    // A failed verification switches the object off.
    virtual void TraiterEchecVerification(TOptionsVerification& options, const IResultat& resultat);
    // Kinds 0 and 1; 0 for any other kind (setting it does nothing).
    TEnsembleOptionsVerification GetOptions(std::uint8_t groupe) const;
    void SetOptions(std::uint8_t groupe, TEnsembleOptionsVerification options);
    bool GetVerificationActive() const { return verificationActive_; }
    // Calls the activation event when the value changes.
    void SetVerificationActive(bool active);
    std::function<void(TCustomVerifiable&)> EvenementActivation;
    // Adds (removes) the options on this object, then on each child.
    virtual void ActiverOptions(std::uint8_t groupe, TEnsembleOptionsVerification options);
    virtual void DesactiverOptions(std::uint8_t groupe, TEnsembleOptionsVerification options);

    // Runs the children with the options this object allows (see the .cpp).
    virtual IResultat Verifier(TOptionsVerification* options);

    void AjouterEnfant(TCustomVerifiable& enfant);
    void RetirerEnfant(TCustomVerifiable& enfant);
    const std::vector<TCustomVerifiable*>& Enfants() const { return enfants_; }

    // Trace: "VerificationActive", then "Options [<kind>]" for kinds 0 and 1.
    QString TracerAttributs(TCustomTraceur& traceur) override;
    QString TracerElements(int option, TCustomTraceur& traceur) override;

protected:
    QString NomClasseTrace() const override;

private:
    TEnsembleOptionsVerification options_[2] = {OptionsVerificationParDefaut, OptionsVerificationParDefaut};
    bool verificationActive_ = true;
    std::vector<TCustomVerifiable*> enfants_;
};

// A record verifier of one table: one rule on the table's current record.
class TVerificationArticle : public TCustomVerifiable {
public:
    TVerificationArticle();
    ~TVerificationArticle() override;

    // A failing record verifier stays active.
    void TraiterEchecVerification(TOptionsVerification& options, const IResultat& resultat) override;

    // Tests the current record; nil when the rule holds.
    virtual IResultat VerifierArticle(TOptionsVerificationArticle& options);
    // Repairs the current record; here no repair: Continuer := False.
    virtual IResultat CorrigerArticle(TOptionsVerificationArticle& options);
    // Deletes / overwrites the current record through the table: "Suppression article effectuée" or
    // "Suppression article impossible" (and likewise "Modification article ...").
    IResultat SupprimerArticle();
    IResultat ModifierArticle(const void* tampon);
    // "%s (Table %s ArticleNumero %d)": the text, the table's class name, the record number (the
    // current one when 0).
    IResultat ErreurArticle(const QString& texte, std::uint32_t numero = 0) const;

    TNetXi* Table() const { return table_; }
    void AffecterTable(TNetXi* table) { table_ = table; }
    // A record for which the filter answers true is not checked (record number, record buffer).
    std::function<bool(std::uint32_t numero, const void* tampon)> Filtre;
    std::int32_t Corrections = 0;

protected:
    QString NomClasseTrace() const override;
    // The table's current record number and buffer.
    std::uint32_t NumeroCourant() const;
    const void* TamponCourant() const;

private:
    TNetXi* table_ = nullptr;
};

// Repair by deletion.
class TVerificationArticleCorrectionSuppression : public TVerificationArticle {
public:
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;
};

// Repair by modification of a copy of the record; a refused repair deletes the record.
class TVerificationArticleCorrectionModificationAvecNumero : public TVerificationArticle {
public:
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;

protected:
    // Repairs the copy; false to delete the record instead.
    virtual bool CorrigerValeurs(void* tampon, std::uint32_t numero) = 0;
};

class TVerificationArticleCorrectionModification
    : public TVerificationArticleCorrectionModificationAvecNumero {
protected:
    virtual void CorrigerValeursArticle(void* tampon) = 0;
    bool CorrigerValeurs(void* tampon, std::uint32_t numero) override;
};

// What a verifier reports after deleting an invalid record described by Trace: "Suppression du <Trace>",
// or "Suppression impossible pour le <Trace>" when the deletion fails or throws (the check goes on).
IResultat RapportSuppressionInvalide(const QString& Trace, const std::function<IResultat()>& Supprimer);
