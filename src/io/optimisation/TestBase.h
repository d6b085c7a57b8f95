// One test run on one base file of a batch: the batch's folders, output file and options, opening a
// base file into slot 0 (optionally answering every message by itself), closing it, and result lines
// appended to a text file. The batch tests derive from it (`Executer`).
#pragma once
#include <QtCore/QString>
#include <cstdint>

class TLogger;
class TNetBase;
class IProgressionBase;

// The options of a batch run, as the batch window fills them.
struct TOptionTest {
    // 0 unplace nothing, 1 unplace every eligible course, 2 only the kinds chosen below.
    std::int32_t ModeDepositionnement = 0;
    bool NonVerrouilles = false; // unplace the placed courses
    bool VerrousRouges = false;  // unplace the imposed courses
    bool SauverDepose = false;   // save each base after unplacing, into the deposition folder
    QString RepDepose;           // the deposition folder as typed (not read by the run)
    // Courses to compute: 0 all, 1 the complex courses, 2 those with at most MaxNbPlaces places.
    std::int32_t ModeExtraction = 0;
    std::int32_t MaxNbPlaces = 0;
    bool RegrouperCoursQuinzaine = false;
    bool LaisserTrousDemiHeure = false;
    bool RegrouperMiJournee = false;
    bool RepartirCoursQuinzaineMemeMatiere = false;
    bool MaxHMat_Q = false;
    bool MaxHRess_Q = false;
    bool SansClasses = false;
    bool SansProfs = false;
    bool ResoluteurIntegre = false;
};

class TTestBase {
public:
    // Empty folders and names, extension ".zef".
    TTestBase();
    TTestBase(const QString& RepertoireSource, const QString& RepertoireDepose,
              const QString& RepertoireResultat, const QString& RepertoireSortie, const QString& Extension,
              const QString& NomFichierSortie, const TOptionTest& Options);
    virtual ~TTestBase();

    // Folders end with their separator (the caller's business).
    QString RepertoireSource, RepertoireDepose, RepertoireResultat, RepertoireSortie, NomFichierSortie,
        Extension;
    TOptionTest Options;
    // Seconds taken by the last computation.
    std::int32_t DureeCalcul = 0;
    // The base opened by OuvrirBase (slot 0; not owned).
    TNetBase* Base = nullptr;
    // Receives open failures (not owned; none by default).
    TLogger* Logger = nullptr;

    // Appends Texte and CR LF to the file, as UTF-16LE without byte-order mark, creating it when
    // missing. A line that cannot be written is lost without notice: a batch log never stops a batch.
    static void AjouterLigne(const QString& Texte, const QString& NomFichier);
    // AjouterLigne into RepertoireSortie + NomFichierSortie.
    void Tracer(const QString& Texte);
    // Opens the file into slot 0. False on any failure, logged when a logger is set.
    bool OuvrirBase(const QString& NomFichier);
    // Closes the current base without saving and without showing anything, then OuvrirBase with every
    // message answered OK.
    bool OuvrirBaseSansMessage(const QString& NomFichier);
    // Frees the base's data and the base object of its slot.
    void FermerBase();
    virtual void Executer(IProgressionBase* Progression, const QString& NomFichier);
};

// Every question and message of the base answers Reponse (a message-box result: 1 OK, 6 yes, 7 no)
// without showing anything, until RetablirMessages. Nested calls keep the first saved handler.
void ForcerReponseMessages(int Reponse);
void RetablirMessages();
