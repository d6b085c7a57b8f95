// Failures of the database engine.
//
// The EExceptionNet family carries a result out of a base, its files and its tables: each class
// names one failure so that callers can react to it by class (catch the most specific first).
// TErreurStatut is an error result with a status byte, built by the XML and import-export code,
// which decides from the status whether and how loudly to report it.
#pragma once
#include "core/Resultat.h"

#include <QtCore/QString>
#include <cstdint>
#include <memory>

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

// ---- Status errors ----

class TErreurStatut;
using IErreurStatut = std::shared_ptr<TErreurStatut>;

// An error whose status byte is a set of flags read bit by bit. Statuses in use: 4, 8, 16, 32, 68,
// 72, 132, 136 and 168.
class TErreurStatut : public TErreur {
public:
    TErreurStatut(QString texte, std::uint8_t statut) : TErreur(std::move(texte)), Statut(statut) {}

    // Empty for an empty error; otherwise a status error with the translation of
    // "TErreurStatutErreurDepuisSystemeBaseDeDonnees" as text (the given error is dropped).
    static IErreurStatut DepuisErreurSysteme(const IResultat& erreur, std::uint8_t statut);

    std::uint8_t GetStatut() const { return Statut; }
    bool StatutBit2() const { return (Statut & 0x04) != 0; }
    bool StatutBit3() const { return (Statut & 0x08) != 0; }
    // Bit 4: the error is a cancellation.
    bool EstAnnulation() const override { return (Statut & 0x10) != 0; }
    bool StatutBit5() const { return (Statut & 0x20) != 0; }
    // Bit 6 or bit 7: the error is to be reported.
    bool ARapporter() const { return Statut >= 64; }
    // 0 or 1.
    int StatutBit7() const { return (Statut & 0x80) != 0 ? 1 : 0; }
    // The gravity a reported status error is shown with: 2 when bit 2 is set, else 1 when bit 3 is
    // set, else 0.
    int GraviteRapport() const { return StatutBit2() ? 2 : (StatutBit3() ? 1 : 0); }

private:
    std::uint8_t Statut;
};
