// Results of the operations on the records of a base, and the state of the drive of a path.
//
// The record refusals form their own family so that callers can tell a missing record or an
// existing one from any other error. A creation or modification refused by an index (a duplicate
// key) names that index and counts as a cancellation: raising it raises EResultatAnnulation, which
// callers treat as an abandon rather than a failure.
#pragma once
#include "core/Resultat.h"

#include <QtCore/QString>
#include <cstdint>
#include <functional>

// Every record result is an error; its message is its own text, or its class's default text when it
// has none.
class TResultatBase : public TResultat {
public:
    explicit TResultatBase(QString texte = {}) : Texte(std::move(texte)) {}
    QString GetMessage() const override;
    bool EstErreur() const override;

protected:
    // The text shown when the result has no text of its own.
    virtual QString MessageParDefaut() const;

private:
    QString Texte;
};

class TResultatBaseOperationTable : public TResultatBase {
public:
    using TResultatBase::TResultatBase;
};

// "Article Inexistant"
class TResultatBaseArticleInexistant : public TResultatBaseOperationTable {
public:
    using TResultatBaseOperationTable::TResultatBaseOperationTable;

protected:
    QString MessageParDefaut() const override;
};

// A refusal that may name the index concerned (-1: none).
class TResultatBaseInfosIndex : public TResultatBaseOperationTable {
public:
    explicit TResultatBaseInfosIndex(QString texte = {}, std::int32_t index = -1)
        : TResultatBaseOperationTable(std::move(texte)), Index(index) {}
    std::int32_t GetIndex() const { return Index; }
    void SetIndex(std::int32_t index) { Index = index; }
    bool AIndex() const { return Index != -1; }

private:
    std::int32_t Index;
};

// "Cet article existe déjà"; a cancellation when it names an index. Names the table that refused
// the record.
class TResultatBaseCreationImpossible : public TResultatBaseInfosIndex {
public:
    using TResultatBaseInfosIndex::TResultatBaseInfosIndex;
    TResultatBaseCreationImpossible(QString texte, std::int32_t index, QString nomTable)
        : TResultatBaseInfosIndex(std::move(texte), index), NomTable(std::move(nomTable)) {}
    bool EstAnnulation() const override;
    const QString& GetNomTable() const { return NomTable; }
    void SetNomTable(const QString& nom) { NomTable = nom; }

protected:
    QString MessageParDefaut() const override;

private:
    QString NomTable;
};

// "Modification impossible"; a cancellation when it names an index.
class TResultatBaseModificationImpossible : public TResultatBaseInfosIndex {
public:
    using TResultatBaseInfosIndex::TResultatBaseInfosIndex;
    bool EstAnnulation() const override;

protected:
    QString MessageParDefaut() const override;
};

// "Suppression impossible"
class TResultatBaseSuppressionImpossible : public TResultatBaseOperationTable {
public:
    using TResultatBaseOperationTable::TResultatBaseOperationTable;

protected:
    QString MessageParDefaut() const override;
};

// "Le traitement n'est pas autorisé sur un article par défaut"
class TResultatBaseArticleParDefaut : public TResultatBaseOperationTable {
public:
    using TResultatBaseOperationTable::TResultatBaseOperationTable;

protected:
    QString MessageParDefaut() const override;
};

// ---- Disk state ----

// The state of the drive or folder of a path.
enum TEtatDisque : int {
    EtatDisqueInconnu = 0, // any other answer
    EtatDisqueFichierIntrouvable = 2,
    EtatDisqueCheminIntrouvable = 3,
    EtatDisqueSucces = 5,
    EtatDisquePlusDeFichiers = 6,
    EtatDisqueNonPret = 7, // no medium, device gone
    EtatDisqueNonDos = 8,
    EtatDisquePlein = 9,
    EtatDisqueCorrompu = 10,
    EtatDisqueSupportInconnu = 11,
    EtatDisqueProtegeEcriture = 12,
    EtatDisqueReseauInaccessible = 13,
};

// The platform side of the disk state: which folder answers for a path, how it is probed, and what
// the system's answers mean. Linux has no drive letters: the "drive" of a path is the mount point
// of the file system holding it, or, for a removable medium that is no longer mounted, its usual
// mount folder (/media/<user>/<label>, /run/media/<user>/<label>, /mnt/<name>), which then answers
// "path not found" as a missing drive would.
class DiskState {
public:
    DiskState() = delete;

    // What a probe found: the folder probed (ending with "/") and the system's answer: 0 for
    // success, otherwise an errno value. A file system mounted read-only answers EROFS, one with no
    // free block left for the user ENOSPC.
    struct Sonde {
        QString Dossier;
        int Erreur = 0;
    };

    // The folder standing for the drive of a path (the path itself when it is a folder).
    static QString DossierDeReference(const QString& chemin, bool estDossier);
    // Probes the folder: statvfs, then the opening and first reading of the folder.
    static Sonde Sonder(const QString& dossier);
    // The state code of a system answer (errno; 0 is success). Answers without a counterpart
    // here ("file not found", "no more files", "not a DOS disk") have no errno and never occur.
    static int CodeDepuisErreur(int erreur);
    // The system's own text for an answer.
    static QString TexteErreur(int erreur);

    // The medium of the path can be removed: the block device of its mount says so in
    // /sys/block/<device>/removable, or it is mounted under /media or /run/media.
    static bool EstAmovible(const QString& chemin);

    // Replaces the probe (tests simulate drives that cannot be built here); empty restores the real one.
    static void SetSonde(std::function<Sonde(const QString& dossier)> sonde);
};

// The state code of the drive of the path (of the folder itself when estDossier). When message is
// given and the drive did not answer with success, it receives the text of the code (only code 0
// has one: the translation of "DisqueVolumeInformationsInconnu"), or else the system's text for its
// answer, followed by " (<probed folder>/)".
int EtatDisque(const QString& chemin, QString* message, bool estDossier);
// Codes 1, 2, 5, 6, 9 and 14 to 255 are usable; 0, 3, 4, 7, 8, 10, 11, 12 and 13 are not.
bool DisqueUtilisable(const QString& chemin, QString* message, bool estDossier);
bool CodeDisqueUtilisable(int code);
