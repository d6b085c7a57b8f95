// The process's command line: only the parameters before a "--" separator count, and the first plain
// parameter names a base to open at start-up.
//
// On this system "/" separates the folders of every path, so it cannot mark a switch: a parameter is a
// switch when it begins with "-", and any other non-empty parameter may name a base (a relative path is
// resolved against the current folder). The Windows-service switch "svc" is not handled: this program
// never runs as a Windows service.
//
// Main thread only.
#pragma once
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>

class TCmdLine {
public:
    TCmdLine() = delete;

    // The parameters the process was started with, parameter 0 being the program's path. main() sets
    // them from QCoreApplication::arguments(); tests set their own. Forgets the cached count.
    static void Definir(const QStringList& Parametres);
    // The number of parameters before the first one that equals "--" exactly (all of them when there is
    // none), parameter 0 excepted. Cached; a cached value of 0 or less is computed again.
    static int NombreParametres();
    // Parameter N (0: the program's path); empty when N is negative or above NombreParametres.
    static QString ParametreLigneDeCommande(int N);
    // The switch "-Nom" is among the counted parameters (letters in any case).
    static bool Commutateur(const QString& Nom);
    // The full path of the first counted parameter that is not empty and not a switch; empty when none.
    static QString BaseLigneDeCommande();
    // Opens that base through OuvrirFichierBase; false (nothing called) when no parameter qualifies.
    static bool
    OuvrirBaseLigneDeCommande(const std::function<void(const QString& NomFichier)>& OuvrirFichierBase);
};
