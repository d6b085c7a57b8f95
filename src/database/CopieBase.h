// Saving a base under a new name, writing a copy of it, copying its files, adding them to a zip archive
// and deleting them.
//
// All these work on the base's own files and on its related files: the other files of the base's folder
// that bear the base's name with an extension of their own ("ecole.CFG", "ecole.~zef", "ecole.kzl"...).
//
// Differences from a plain reading of the save-as rules, on purpose:
// - Related files are found by listing the folder and comparing each name's stem with the base's stem
//   exactly (the extension ignoring case), never through a wildcard pattern: a base whose name holds
//   "*", "?" or "[" never reaches the files of other bases.
// - Nothing is emptied or deleted before the new copy is complete. Every copy is written beside its
//   target, synced, then renamed over it; the leftovers of an older base of the target name ("replace
//   the files of that name") are deleted only once the new copy is on disk.
// - A copy never lands on one of the base's own files, nor on a file another opener holds locked.
// - A failed copy of the related files is answered, not dropped: EnregistrerUneCopieSous reports it.
// - A save under a new name that fails while writing puts the base back on its previous files.
// - No clone base is needed to write the files of a base under another name: the images are built from
//   the open base and written to the new names; the open files of the target move into the base.
#pragma once
#include "core/Resultat.h"
#include "database/VerrouFichier.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <memory>
#include <vector>

class QIODevice;
class TNetBase;
class IProgressionBase;

// ---- Related files ----

// The extensions the save and copy commands leave out with the copy-all flag: ".sem", ".bak", ".tmp",
// ".zip", ".sav", ".kzl", in that order.
QStringList ExtensionsANePasCopier();

// The full names of the related files of the base file NomFichierBase: the files (folders excepted) of
// its folder whose name is the base's stem, a dot and an extension. With CopierTout every one whose
// extension is not in Extensions; without it only those whose extension is in Extensions (none when
// Extensions is empty). Extensions are compared ignoring case. A file that is one of FichiersBase (the
// base's own files) is never listed. Sorted by name.
QStringList ListerFichiersAssocies(const QString& NomFichierBase, const QStringList& Extensions,
                                   const QStringList& FichiersBase, bool CopierTout);

// Copies each listed file that still exists to NomCible with the listed file's extension, replacing
// the target. A file whose target is itself is left as it is. The first failure stops the copying with
// "Erreur de copie du fichier %s en %s" (source, target).
IResultat CopierFichiersAssocies(const QStringList& Fichiers, const QString& NomCible);

// ---- Copies of a base ----

// The hooks of a save under a new name that belong to the program's base (the file-save dialog, the
// recent-bases list, the user parameters). The base class of the program implements them.
class IEnregistrementSous {
public:
    virtual ~IEnregistrementSous() = default;
    // The name to save under, and whether the files of that name are to be replaced; false when the
    // user cancels.
    virtual bool DemanderNomFichierEnregistrement(const QString& DossierPropose, QString& Nom,
                                                  bool& Ecraser) = 0;
    // After a save under a new name, with the previous file name.
    virtual void FaireApresEnregistrerSous(const QString& /*AncienNom*/, IProgressionBase* /*Progression*/) {}
    virtual void AjouterAuxBasesRecentes() {}
    // The save itself writes the user-parameter file under the new name (the base's user parameters are
    // active when not reading): that file is then not copied from the previous name.
    virtual bool ParametresUtilisateurActifs() const { return false; }
};

// Saves the base under a name the user chooses (Demande). A name that leads to the base's own file is a
// plain save. Otherwise the files of the new name are opened (in the first usable mode of Modes; empty:
// the mode the base is open in) before anything is written; a name whose files cannot be opened is
// asked again. The base then takes the new name and the open files, is saved there, and its related
// files are copied to the new name. Raises EExceptionAbandonUtilisateur when the user cancels (nothing
// written, the base keeps its name). Answers the copy's error, else the save's report.
IResultat EnregistrerSous(TNetBase& Base, IEnregistrementSous& Demande,
                          std::vector<TypeModeOuvertureFichier> Modes = {},
                          IProgressionBase* Progression = nullptr, const QString& DossierPropose = {},
                          bool CopierTout = false, const QStringList& Extensions = {});

// Writes the base into NomFichier (its other files under that name with their own extensions) without
// changing the open base. SupprimerAvant: the leftovers of a base of that name (files of that name with
// an extension of one or two characters, and its ".CFG" file) are deleted once the copy is written.
// Then, when the base's control file is open and the copy's name differs, the related files (CopierTout,
// Extensions) are copied to the new name. Errors: "Appel EnregistrerUneCopieSous avec même fichier que
// la base source", the drive's state text, "Impossible de supprimer les fichiers de meme nom avant
// écriture", the write's failure or the related files' copy failure.
IResultat EnregistrerUneCopieSous(TNetBase& Base, const QString& NomFichier, bool SupprimerAvant,
                                  bool CopierTout = false, const QStringList& Extensions = {});

// Copies the base's files as they are on disk to NomFichier (each with its own extension when the base
// has more than one file), then, in the second form, its related files. The first failure ends the
// operation: "Impossible de copier le fichier %s en %s".
IResultat CopierFichiers(TNetBase& Base, const QString& NomFichier);
IResultat CopierFichiers(TNetBase& Base, const QString& NomFichier, bool CopierTout,
                         const QStringList& Extensions);

// Deletes every base file that exists; when none is left, also deletes the files of the base's folder
// whose name is the base's stem with an extension of one or two characters, and the user-parameter file.
// Answers whether all base files are gone.
bool SupprimerFichiersBase(TNetBase& Base);

// A new base object made by Creer holding this base's content (the data objects of its control file,
// of the same version, with their records, ident counters and parameters), in the clone state. Creer should
// give the clone no slot (-1): a table object registered in a slot takes over that slot's table cells from
// the live base.
std::unique_ptr<TNetBase> Cloner(TNetBase& Base, const std::function<std::unique_ptr<TNetBase>()>& Creer);

// ---- Zip archives ----

// The archive a base's files are added to. Items bear bare file names (no folder).
class TCompresseurZip {
public:
    virtual ~TCompresseurZip();
    virtual void AffecterNomArchive(const QString& NomArchive) = 0;
    // False (nothing added) when there is no such file; otherwise the answer of AjouterFlux.
    virtual bool AjouterFichier(const QString& NomFichier) = 0;
    // Adds the whole content of Flux as the item named after NomFichier; false (nothing added) here.
    virtual bool AjouterFlux(const QString& NomFichier, QIODevice& Flux);
};

// The compressor over libzip. The archive is written (beside its name, then renamed) by Enregistrer;
// destroyed without it, nothing is written. Failures of the archive raise EResultat.
class TCompresseurLibZip : public TCompresseurZip {
public:
    explicit TCompresseurLibZip(const QString& NomArchive);
    ~TCompresseurLibZip() override;
    TCompresseurLibZip(const TCompresseurLibZip&) = delete;
    TCompresseurLibZip& operator=(const TCompresseurLibZip&) = delete;

    // NomArchive when its extension is ".ZIP" in any case, else NomArchive with ".zip" appended; the
    // archive is opened (an existing one is added to).
    void AffecterNomArchive(const QString& NomArchive) override;
    const QString& NomArchive() const { return nomArchive_; }
    bool AjouterFichier(const QString& NomFichier) override;
    // False when no file named NomFichier exists on disk. The item takes the modification time of
    // Flux's file when Flux is a file, else of the file named NomFichier.
    bool AjouterFlux(const QString& NomFichier, QIODevice& Flux) override;
    // Writes the archive; nil on success.
    IResultat Enregistrer();

private:
    void Fermer();
    struct Archive;
    std::unique_ptr<Archive> archive_;
    QString nomArchive_;
};

// Adds the base's files (each one that exists on disk and is open) and then its related files
// (CopierTout, Extensions) to the archive. True when every addition succeeded. A failure of the
// archive raises EExceptionNet with its text.
bool ZipperFichiers(TNetBase& Base, TCompresseurZip& Zip, bool CopierTout, const QStringList& Extensions);
// The same for a base named by its file, not open: its related files (its own file among them).
bool ZipperFichiers(const QString& NomFichierBase, TCompresseurZip& Zip, bool CopierTout,
                    const QStringList& Extensions);
