// The calls active on the current thread's stack, for diagnostics, and the assertion report that
// stops in the debugger on request.
//
// The stack is taken with the C library's unwinder (backtrace) and each address is named from the
// dynamic symbol tables of the loaded modules (dladdr, names demangled): the "unit" of an address is
// its module's file name up to the first ".", the routine its symbol. Routines that the modules do
// not export (static functions, the program's own code unless it is linked with exported symbols)
// are shown by address and module only. No source line information is read.
#pragma once
#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <vector>

// One call of the stack.
struct TAppel {
    // A code address inside the call instruction (the return address minus one).
    quintptr Adresse = 0;
    // 1 for the first recorded call, then 2, 3, ...
    quint32 Numero = 0;
};

// The module an address lies in.
struct TInfoDebugSource {
    quintptr Module = 0; // where the module is loaded
    QString NomFichier;  // its file, with folder
    // The address's offset in the module.
    quintptr Decalage(quintptr Adresse) const { return Adresse - Module; }
};

// What is known of an address.
struct TypeInfoPosition {
    quintptr Adresse = 0;
    QString NomUnite;
    QString NomProcedure;
    quintptr DecalageProcedure = 0; // from the routine's start
    quint32 Ligne = 0;              // 0: no line known
    quint32 DecalageLigne = 0;
    QString NomSource;
    TInfoDebugSource Source;
};

// Clears Info, then fills it for the address; true when a routine was found. The module (Source)
// is filled whenever the address lies in one, also when no routine is found.
bool InfoPosition(quintptr Adresse, TypeInfoPosition& Info);

class TPileDAppel {
public:
    // Takes the calling thread's stack at once; the first `Ignorer` calls (starting with the call
    // of this constructor) are not recorded.
    explicit TPileDAppel(int Ignorer);

    int Nombre() const { return static_cast<int>(appels_.size()); }
    // The Index-th call from 0 (std::out_of_range outside).
    const TAppel& Appel(int Index) const;

    // One line for an address (Mode "" or "simple"), see TextePosition.
    static QString TexteAppel(const QString& Mode, quintptr Adresse);
    // The line for a position found (`trouve`) or not:
    //   not found                  "[address]"
    //   no unit                    "[address] routine"
    //   no line,   Mode ""         "[address] unit.routine"        Mode "simple"  "unit.routine"
    //   with line, Mode ""         "[address] unit.routine (Line n, "source")"
    //              Mode "simple"   "unit.routine (ligne n)"
    // The address is written in upper-case hexadecimal digits of the pointer's width. With Mode ""
    // the module's file name (without folder), as "{%-12s}", follows the bracketed address.
    static QString TextePosition(const QString& Mode, quintptr Adresse, bool trouve,
                                 const TypeInfoPosition& Info);

    // The lines of the first Profondeur calls (all of them when Profondeur is 0 or negative), each
    // followed by Separateur, or by CR LF when Separateur is empty.
    QString TexteAppels(int Profondeur, const QString& Mode, const QString& Separateur) const;
    // TexteAppels in the "simple" mode.
    QString TexteSimple(int Profondeur, const QString& Separateur) const;

private:
    std::vector<TAppel> appels_;
};

// How `SignalerAnomalie` learns about the debugger, asks the developer and stops.
struct TCrochetsAnomalie {
    // Whether a debugger is attached to the process (default: the tracer of the process).
    std::function<bool()> DebogueurPresent;
    // Shows the box (title, text) with OK and Cancel; true for OK. Default: the text on the error
    // output, and OK, since a debugger is there to take over.
    std::function<bool(const QString& titre, const QString& texte)> Demander;
    // Stops in the debugger (default: SIGTRAP).
    std::function<void()> PointDArret;
};
// Installs the hooks; an empty member puts its default back.
void DefinirCrochetsAnomalie(TCrochetsAnomalie crochets);

// When Echec and a debugger is attached: shows the box "DEBUG" with Message, a blank line, the
// first Profondeur calls of the caller's stack in the "simple" mode, a blank line and
// "Cliquez sur OK pour mettre un point d'arrêt ou Annuler pour continuer."; OK stops in the
// debugger, Cancel goes on. Otherwise does nothing.
void SignalerAnomalie(const QString& Message, bool Echec, int Profondeur);
