// Failures of the database engine.
//
// The EExceptionNet family carries a result out of a base, its files and its tables: each class
// names one failure so that callers can react to it by class (catch the most specific first).
// TErreurStatut (core/ErreurStatut.h), the status error of the XML and import-export code, comes
// with this header.
#pragma once
#include "core/ErreurStatut.h"
#include "core/Resultat.h"

#include <QtCore/QString>
#include <cstdint>

// Base of the family; also raised when a base cannot be identified.
class EExceptionNet : public EResultat {
public:
    using EResultat::EResultat;
};

// The user cancelled (a save-as without a name).
class EExceptionAbandonUtilisateur : public EExceptionNet {
public:
    using EExceptionNet::EExceptionNet;
};

// Reading a data object collected errors.
class EExceptionDeserializationNetDonnee : public EExceptionNet {
public:
    using EExceptionNet::EExceptionNet;
};

// Writing a data object collected errors.
class EExceptionSerializationNetDonnee : public EExceptionNet {
public:
    using EExceptionNet::EExceptionNet;
};

// A stream holds less or other than expected.
class EExceptionLectureStream : public EExceptionNet {
public:
    using EExceptionNet::EExceptionNet;
};

// A base file cannot be read.
class EExceptionLectureFichier : public EExceptionNet {
public:
    using EExceptionNet::EExceptionNet;
};

// No format accepts the file's signature.
class EExceptionFormatFichierInconnu : public EExceptionNet {
public:
    using EExceptionNet::EExceptionNet;
};

// The file does not exist.
class EExceptionFichierManquant : public EExceptionNet {
public:
    using EExceptionNet::EExceptionNet;
};

// The reading of a base is abandoned; the reason selects the message shown to the user.
class EExceptionAbandonLecture : public EExceptionNet {
public:
    EExceptionAbandonLecture(std::int32_t raison, IResultat erreur)
        : EExceptionNet(std::move(erreur)), Raison(raison) {}
    std::int32_t GetRaison() const { return Raison; }

private:
    std::int32_t Raison;
};

// A base file cannot be written.
class EExceptionEcritureFichier : public EExceptionNet {
public:
    using EExceptionNet::EExceptionNet;
};

// The physical file cannot be written.
class EExceptionEcritureFichierPhysique : public EExceptionEcritureFichier {
public:
    using EExceptionEcritureFichier::EExceptionEcritureFichier;
};

// The drive of the base file is not ready.
class EExceptionEcritureDisqueNonPret : public EExceptionEcritureFichier {
public:
    using EExceptionEcritureFichier::EExceptionEcritureFichier;
};

// A command block cannot be appended.
class EExceptionEcritureCommande : public EExceptionNet {
public:
    using EExceptionNet::EExceptionNet;
};

// A record cannot be converted to its file layout.
class EExceptionSerialisationArticle : public EExceptionNet {
public:
    using EExceptionNet::EExceptionNet;
};

// The lock file refuses the opening.
class EExceptionVerrouillageFichier : public EExceptionNet {
public:
    using EExceptionNet::EExceptionNet;
};

// The base is refused after reading.
class EExceptionControlePostLecture : public EExceptionNet {
public:
    using EExceptionNet::EExceptionNet;
};

// The user chose to recover the base from its backup copy instead of opening it; the text is the
// raiser's own.
class EExceptionAbandonPourRecuperationBackup : public EExceptionNet {
public:
    EExceptionAbandonPourRecuperationBackup(QString texte, IResultat erreur)
        : EExceptionNet(std::move(erreur)), Texte(std::move(texte)) {}
    const QString& GetTexte() const { return Texte; }

private:
    QString Texte;
};

// The base must be closed: its command file can no longer be written.
class EExceptionArretServeurNecessaire : public EExceptionNet {
public:
    using EExceptionNet::EExceptionNet;
};
