// File and folder operations used by the rest of the program: path building and expansion (TPath),
// files (TFile) and folders (TDirectory). Only the two deletions of folders report their failures,
// as error results; every other operation answers false, 0, an empty text or an empty list.
//
// Masks follow the usual wildcard rules: "*" and "?" match without regard to case, "*.*" matches
// every name (with or without a dot); a mask without wildcard names one entry exactly.
#pragma once
#include "core/Resultat.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

class TPath {
public:
    TPath() = delete;

    static QChar Separateur() { return QLatin1Char('/'); }
    // Dossier + "/" + Nom (no doubled separator), or Nom alone when Dossier is empty; then expanded
    // to a full path.
    static QString Combiner(const QString& Dossier, const QString& Nom);
    // The full path of Nom against the current folder, "." and ".." resolved (links are not followed).
    static QString Complet(const QString& Nom);
    // An existing file or folder.
    static bool Existe(const QString& Chemin);
    // Texte with its %NAME% references replaced by the environment variables of those names;
    // references to unknown variables are left as they are.
    static QString DevelopperVariables(const QString& Texte);
    // The system's temporary folder, ending with "/".
    static QString DossierTemporaire();
};

class TFile {
public:
    TFile() = delete;

    // An existing file (not a folder).
    static bool Existe(const QString& Nom);
    static bool Supprimer(const QString& Nom);
    // Last modification as a local date-time in days since 30/12/1899; 0 when the file does not exist.
    static double DateModification(const QString& Nom);
    // Size of the first entry matching Chemin (wildcards allowed in its name); 0 when none or for a folder.
    static qint64 Taille(const QString& Chemin);
    // Nom itself when it holds a folder part; otherwise its full path in the current folder.
    static QString CheminComplet(const QString& Nom);
};

class TDirectory {
public:
    TDirectory() = delete;

    static bool Existe(const QString& Dossier);
    // Creates the folder and its missing parents; true when it exists afterwards.
    static bool Creer(const QString& Dossier);
    // Names (without folder) of the entries of Combiner(Dossier, Masque) that are not folders, in the
    // order the system gives them.
    static QStringList ListerFichiers(const QString& Dossier, const QString& Masque);
    static int NombreFichiers(const QString& Dossier);
    // Deletes the entries of Combiner(Dossier, Masque): sub-folders with their content, files, and
    // links as links (a link is never followed). Stops at the first failure and answers its error;
    // an empty handle when everything was deleted.
    static IResultat SupprimerContenu(const QString& Dossier, const QString& Masque);
    // With AvecContenu, first SupprimerContenu(Dossier, "*.*"); then removes the folder. When both
    // steps fail, the folder's error is a sub-result of the content's error, which is answered.
    static IResultat Supprimer(const QString& Dossier, bool AvecContenu);
};

// The absolute path of a file name, for comparing two names of the same file (Linux names are
// compared exactly; links are resolved when the file exists).
QString CheminComparable(const QString& nom);
