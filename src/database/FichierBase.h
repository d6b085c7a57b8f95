// The base file: its in-memory image, the current layout written and read, the older layouts read,
// and the safe replacement of the file on disk.
//
// Layout of a current file (all numbers little-endian, nothing aligned; a string is an i32 byte
// count then that many Windows-1252 bytes; a section size is a u32 counting the bytes after it up to
// the end of the section):
//   u16 signature 3340, bytes 1 and 0, the 272-byte version record of the writing program,
//   u32 number of DATA sections,
//   "PARAM", size, the base parameters,
//   per data object in registration order: "DATA", name, class name, size, payload,
//   then any number of "CMD", size, one modification command (replayed when read, never written).
//
// A file is always read whole into memory, checked in full (every length, count and size against
// the bytes it has) before any table is touched, then applied to the tables. A file is always written
// whole: the image is built in memory, written to a new file in the same folder, synced, then renamed
// over the old one, so a failed save leaves the previous file as it was.
//
// DATA sections of data objects this program does not build are kept byte for byte and written back
// in their place; the parameter payload is kept as bytes for the preferences record to interpret.
#pragma once
#include "core/ChaineCourte.h"
#include "core/FormatsCommandes.h"
#include "core/Resultat.h"
#include "database/FormatBase.h"
#include "database/TableNet.h"
#include "database/VerrouFichier.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <functional>
#include <optional>
#include <vector>

// A DATA section read from the file whose data object the base does not have.
struct TSectionConservee {
    QString Nom;
    QString NomClasse;
    QByteArray Charge;
    // The name of the next section of the file whose object the base has (empty: none followed): a
    // section that is not a table of the base's table list (database/TablesBase.h) is written back just
    // before that one; a table of the list goes back to its place in the list.
    QString NomSuivant;
};

// What a base file holds, as the base gives it to be written and gets it back when read.
class TImageBase {
public:
    explicit TImageBase(INetBaseTables& Base);
    TImageBase(const TImageBase&) = delete;
    TImageBase& operator=(const TImageBase&) = delete;

    INetBaseTables& Base() const { return base_; }

    // Registration order is the order of the DATA sections. An empty class name takes the class name
    // of a record table (TNetXi::NomClasse). Registering a name twice raises std::logic_error.
    void AjouterDonnee(TCustomNetDonnee& Donnee, const QString& NomClasse = {});
    int NombreDonnees() const { return static_cast<int>(donnees_.size()); }
    TCustomNetDonnee& Donnee(int Indice) const { return *donnees_.at(std::size_t(Indice)).Donnee; }
    const QString& NomClasse(int Indice) const { return donnees_.at(std::size_t(Indice)).NomClasse; }
    // nullptr when no data object has that name (exact, as written in the file).
    TCustomNetDonnee* DonneeParNom(const QString& Nom) const;

    // The parameter payload (PARAM section; the parameter block of a version-10 file).
    QByteArray Parametres;
    // Sections kept from the last read, in file order.
    std::vector<TSectionConservee> SectionsConservees;
    // The version record and the layout of the last file read (zero / Aucun before).
    TypeVersion VersionLue{};
    EFormatBase FormatLu = EFormatBase::Aucun;

private:
    struct TEntree {
        TCustomNetDonnee* Donnee;
        QString NomClasse;
    };
    INetBaseTables& base_;
    std::vector<TEntree> donnees_;
};

// The messages of the base file layouts.
QString
MessageErreurChargementEntete(const QString& NomFichier); // "LireEnteteFichier %s : Erreur chargement"
QString
MessageDifferenceTaille(const QString& Nom); // "Différence de taille écrite et lue de la netdonnee %s"
QString MessageDonneeInconnue(const QString& Nom); // "La netdonnee %s ... (peut-être normal)"
// "La netdonnee %s est écrite plusieurs fois dans le fichier": a damaged file, refused.
QString MessageSectionEnDouble(const QString& Nom);
QString MessageErreurChargementCommande(const QString& NomFichier); // "LireCommande %s : Erreur chargement"
extern const char* const
    MessageTablesManquantes; // "Nombre de tables lues inférieur au nombre de tables écrites"
extern const char* const MessageTablesEnTrop; // "Nombre de tables lues supérieur au nombre de tables écrites"
extern const char* const MessageEnteteTableAncienne; // "LireDonnee : Erreur lecture de l'entête"
extern const char* const MessageFormatInconnu;       // "TNetFichier.Lire : Format de fichier inconnu"
// "Base illisible" then why: a base older than version 10.
QString MessageBaseAvant10();

// The whole file in the current layout: header with the version record given, the DATA sections of
// the registered objects with the kept sections in their place. Each object whose serialisation
// reports a failure still has its section; the failures are gathered into Resultat under
// "TNetFichier.Ecrire : Erreur sur écriture %s" (NomFichier).
QByteArray EcrireImageBase(const TImageBase& Image, const TypeVersion& VersionEcriture,
                           const QString& NomFichier, IResultat& Resultat);
// The same image as consecutive pieces (the header, then per section its head and its payload), the
// payloads shared with the objects' serialisations: a save writes them one after the other, with no
// copy of the whole image.
std::vector<QByteArray> PiecesImageBase(const TImageBase& Image, const TypeVersion& VersionEcriture,
                                        const QString& NomFichier, IResultat& Resultat);

// Reads a whole file image of any readable layout into Image. The base should be in its reading
// state (EtatBaseLecture) so that replayed commands are silent. A damaged image raises
// EExceptionLectureStream (its layout's message) before any table is touched; an unknown signature
// raises EExceptionFormatFichierInconnu; a base older than version 10 raises EExceptionLectureFichier
// (MessageBaseAvant10). The answer gathers the non-fatal results (unknown sections, record-level
// failures of the tables, commands that could not be replayed) under "Erreur de lecture donnees %s".
IResultat LireImageBase(const QByteArray& Octets, TImageBase& Image, const QString& NomFichier);

// One base file on disk.
class TNetFichier {
public:
    explicit TNetFichier(const QString& NomFichier = {}, const QString& Extension = QStringLiteral(".zef"));

    const QString& Extension() const { return extension_; }
    const QString& NomFichier() const { return nomFichier_; }
    // Nothing for an empty name; with PrendreExtension the name's extension (when it has one)
    // becomes the file's; the file name is the name with the file's extension.
    void AffecterNomFichier(const QString& Nom, bool PrendreExtension = false);
    bool Existe() const;

    // Opens the existing file in the mode and holds its locks until Fermer or destruction; nothing
    // when it is already open. Answers "Le fichier %s n'existe pas" when there is no file, "Impossible
    // d'ouvrir le fichier %s" when another opener holds it in a conflicting mode or the system refuses
    // it (tried once more first when Reessayer).
    IResultat Ouvrir(TypeModeOuvertureFichier Mode, bool Reessayer = false);
    // Closes whatever is open, then makes the file a new empty one (a present file is replaced only
    // once the new one is open and locked) and keeps it open in the mode. Answers "Impossible de créer
    // le fichier %s" when the present file is held in a conflicting mode or the system refuses.
    IResultat CreerFichier(TypeModeOuvertureFichier Mode);
    void Fermer();
    bool EstOuvert() const { return verrou_.EstOuvert(); }
    // The mode of the open file (GOF_Aucun when closed).
    TypeModeOuvertureFichier ModeOuverture() const {
        return verrou_.EstOuvert() ? verrou_.Mode() : GOF_Aucun;
    }

    // Reads the whole file into memory, then into the image. Raises EExceptionFichierManquant for a
    // missing file, EExceptionFormatFichierInconnu for an unknown layout, EExceptionLectureFichier
    // (carrying the cause, "TNetFichier.Lire : Erreur de lecture %s") for any other failure. The file
    // is never written. An open file is read through its open descriptor (reopened in its mode first
    // when another opener has replaced it).
    IResultat Lire(TImageBase& Image);
    // Writes the image in the current layout over the file, through a new file renamed over it (the
    // file a symbolic link leads to, the link kept; the new file takes the owner, group and mode of
    // the one it replaces as far as the system lets this user give them). A
    // failure on disk is tried once more when Reessayer; a failure that remains raises
    // EExceptionEcritureFichierPhysique and leaves the previous file (or no file) as it was. The
    // answer gathers the objects' serialisation failures. An open file must be open in a writing mode
    // and stays open in it, its locks carried over to the new file before it takes the name; a closed
    // file is held in GOF_LectureEcriture for the time of the save. Either refusal raises
    // EExceptionEcritureFichier.
    IResultat Ecrire(const TImageBase& Image, bool Reessayer = true);
    // The same with the bytes of an image already built (EcrireImageBase with the program's version
    // and this file's name), so that a save that checked its image first does not build it again.
    IResultat EcrireImageConstruite(const QByteArray& Octets, bool Reessayer = true);
    // The same with the pieces of an image already built (PiecesImageBase), written one after the other.
    IResultat EcrirePiecesConstruites(const std::vector<QByteArray>& Pieces, bool Reessayer = true);
    // Ecrire, the image written into the new file as it is built (never whole in memory). Verifier,
    // when given, sees the objects' serialisation failures once the image is written and may raise:
    // the save is then abandoned, the previous file left as it was. A second try builds it again.
    IResultat EcrireEnConstruisant(const TImageBase& Image, const std::function<void(const IResultat&)>& Verifier,
                                   bool Reessayer = true);

    // Removes the temporary files a save of that base left behind when its process ended during it
    // (".<name>.<uuid>.tmp" beside the file, or beside the file a symbolic link leads to), those no
    // live process holds; answers how many. Opening a base does it.
    static int SupprimerTemporairesAbandonnes(const QString& NomFichier);

    // The steps of a save on disk, for tests that interrupt one.
    enum class EEtapeEcriture { CreationTemporaire, Ecriture, Synchronisation, Remplacement };
    // When set and answering false for a step, that step fails as if the system had refused it.
    static std::function<bool(EEtapeEcriture)> InterruptionEcriture;

private:
    // The checks and the locks of a save, then the new file filled by Remplir (given its descriptor).
    IResultat EcrireAvecVerrous(const std::function<void(int)>& Remplir, bool Reessayer);
    // Mode: the locks the new file is opened with (none: those of the open file, if any).
    void EcrireSurDisque(const std::function<void(int)>& Remplir, std::optional<TypeModeOuvertureFichier> Mode = {});
    TVerrouFichier::EOuverture OuvrirUneFois(TypeModeOuvertureFichier Mode);

    QString extension_;
    QString nomFichier_;
    TVerrouFichier verrou_;
};
