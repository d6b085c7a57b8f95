// What the program does until its main window exists: it opens the base named on its command line
// without a window, through the program's own open path (open modes, lock file, reading, post-read
// control, recovery offer), prints what the base holds and the messages of its verification, and closes
// it. Nothing is ever written into the base file: a question the open path asks is answered no (the
// recovery offer yes only with the switch "-recuperer", the backup copy being then opened in place of
// the base), and the base is closed without saving. The application's tasks exist during the run, so
// that a more recent backup copy is found, but are never started.
//
// Main thread only; DemarrerProgramme and InitialiserBasesProgramme have run.
#pragma once
#include <QtCore/QString>
#include <QtCore/QStringList>

class QTextStream;
class TWinCustomNetBase;

// Exit statuses of the program.
inline constexpr int SortieSucces = 0;
inline constexpr int SortieBaseNonOuverte = 1;

// The usage text printed without a base.
QString TexteUsage();

// The program's run on TCmdLine: without a base named, its version and usage on Sortie
// (SortieSucces); otherwise the base opened in slot 0, its summary on Sortie and SortieSucces, or the
// reason it could not be opened on Erreurs and SortieBaseNonOuverte.
int ExecuterSansFenetre(QTextStream& Sortie, QTextStream& Erreurs);

// What an open base holds: establishment, school year, the count of records of each table it has (in
// the order of the base's tables), then the messages of a verification without correction.
QStringList ResumeBase(TWinCustomNetBase& Base);
