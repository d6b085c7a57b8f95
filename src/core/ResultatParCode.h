// Results identified by three numbers: the module (which unit of orders produced it), the code
// (what went wrong, which also selects the message) and the number of the record or treatment
// concerned. Orders that create, modify and delete records report their refusals this way.
//
// A treatment deep inside an order aborts with DeclencherErreurParCode(code, num); the order catches
// TExceptionInfosResultatParCode and turns it into its own result with ResultatDepuisException,
// giving it the order's module number.
#pragma once
#include "core/Resultat.h"

#include <QtCore/QString>
#include <cstdint>
#include <memory>

// Module numbers with a meaning of their own here; every family of orders has its own number.
constexpr std::int32_t ModuleSansErreur = 0;          // no error of its own (a container, or success)
constexpr std::int32_t ModuleEnveloppe = 1;           // wraps another result (ResultatEnveloppe)
constexpr std::int32_t ModuleReconstructionOrdre = 2; // rebuilding an order from its stream
constexpr std::int32_t ModuleTrajets = 155;           // sites and the journeys between them

// Codes 1 to 142 are shared by every module; above, the meaning depends on the module.
constexpr std::int32_t DernierCodeStandard = 142;
constexpr std::int32_t CodeArticleExistant = 39;

class TResultatParCode;
using IResultatParCode = std::shared_ptr<TResultatParCode>;

class TResultatParCode : public TResultat {
public:
    // Module 0, code 0, number -1.
    TResultatParCode();
    TResultatParCode(std::int32_t Module, std::int32_t Code, std::int32_t Num);
    // Module 1: shows the message of the result it wraps.
    explicit TResultatParCode(IResultat Enveloppe);

    std::int32_t GetModule() const { return Module; }
    std::int32_t GetCode() const { return Code; }
    std::int32_t CodeSur() const { return Code; }
    std::int32_t GetNum() const { return Num; }
    const IResultat& ResultatEnveloppe() const { return Enveloppe; }

    // 1 <= Code <= 142.
    bool EstCodeStandard() const;
    // Code above 142, compared as unsigned (negative codes are specific too).
    bool EstCodeSpecifique() const;
    // Module 0, number -1 and at least one sub-result: a mere container of errors.
    bool EstCumul() const;

    // Empty for module 0; the wrapped result's message for module 1; otherwise the code's text.
    QString GetMessage() const override;
    // Module other than 0, or at least one sub-result.
    bool EstErreur() const override;
    // Raises TExceptionResultatParCode carrying this result when EstErreur; otherwise does nothing.
    void Declencher() const override;

    // Niveau dashes, " Module = %u Code = %u Num(du traiter)= %u ", the message; then, when there are
    // sub-results, CR LF and, for each one, CR LF and its own trace two levels deeper. A sub-result of
    // another kind ends the listing. VersDebogueur: the level-0 text is prefixed with
    // "!!Erreur resultat par code " and every text is also sent to the debug output.
    QString Tracer(int Niveau, bool VersDebogueur) const;

private:
    std::int32_t Module;
    std::int32_t Code;
    std::int32_t Num;
    IResultat Enveloppe;
};

// The text of a code for a module ("" when the code has none).
QString MessageResultatParCode(std::int32_t Module, std::int32_t Code);

// ---- Exceptions ----

// Carries a result by code (a result of another kind is wrapped in a module-1 result).
class TExceptionResultatParCode : public EResultat {
public:
    explicit TExceptionResultatParCode(const IResultat& Resultat);
    TExceptionResultatParCode(std::int32_t Module, std::int32_t Code, std::int32_t Num);
    IResultatParCode ResultatParCode() const;
};

// Raised inside a treatment with a code and a number; the order that catches it supplies the module.
// Its message is its class name.
class TExceptionInfosResultatParCode : public ExceptionZef {
public:
    TExceptionInfosResultatParCode(std::int32_t Code, std::int32_t Num,
                                   std::int32_t Module = ModuleSansErreur);
    std::int32_t Module;
    std::int32_t Code;
    std::int32_t Num;

protected:
    TExceptionInfosResultatParCode(const char* NomClasse, std::int32_t Code, std::int32_t Num,
                                   std::int32_t Module);
};

class TExceptionInfosResultatParCodeAssert : public TExceptionInfosResultatParCode {
public:
    TExceptionInfosResultatParCodeAssert(std::int32_t Code, std::int32_t Num);
};

// Code 39: the record already exists.
class TExceptionInfosRPCArticleExistant : public TExceptionInfosResultatParCode {
public:
    TExceptionInfosRPCArticleExistant(std::int32_t Code, std::int32_t Num);
};

// ---- Free routines ----

// Success (empty or not EstErreur): Erreur cleared, true. Otherwise Erreur := the result itself when
// it is a result by code, else a module-1 wrapper of it; false.
bool ResultatEstOK(const IResultat& Resultat, IResultatParCode& Erreur);
// The same; when it answers false and the debug trace is on, the error's trace goes to the debug output.
bool ResultatOK(const IResultat& Resultat, IResultatParCode& Erreur);
// The application's "debug" option, as seen by ResultatOK (off by default).
void ActiverTraceResultatOK(bool Actif);

// Success: true, nothing done. Otherwise the error (as a result by code) is added to Cumul, or becomes
// Cumul when Cumul is empty; false.
bool CumulerResultat(const IResultat& Resultat, IResultatParCode& Cumul);
// As ResultatEstOK; on error, Cumul := TResultatParCode(Module, Code, Num) when empty, and the error
// is added to it. Used after each order of a batch so that Cumul heads the batch's errors.
bool CumulerResultatParCode(const IResultat& Resultat, IResultatParCode& Cumul, std::int32_t Module,
                            std::int32_t Code, std::int32_t Num);

// Raises TExceptionResultatParCode carrying the error unless ResultatEstOK.
void DeclencherSiErreur(const IResultat& Resultat);
// Raise TExceptionInfosResultatParCode (TExceptionInfosRPCArticleExistant for code 39) with module 0.
[[noreturn]] void DeclencherErreurParCode(std::int32_t Code, std::int32_t Num);
[[noreturn]] void DeclencherAssertionParCode(std::int32_t Code, std::int32_t Num);
// The result of an aborted treatment, with the catching order's module.
IResultatParCode ResultatDepuisException(const TExceptionInfosResultatParCode& E, std::int32_t Module);
