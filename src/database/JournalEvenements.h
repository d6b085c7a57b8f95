// The event journal: failures of background work (automatic saves, backups, archives, the automatic
// export, command writes) are not shown when they happen but written here, for the user to read in
// a web browser later.
//
// The journal is an HTML page in UTF-8 ("Journal.log" in the folder "JournalEvenements" of the
// user's data folder): a fixed head holding the styles and a small viewer script, then one script
// line per event:
//   <SCRIPT>AjouterEvenement ("label", "title", "information", "detail", "date", "time");</SCRIPT>
// Every value is written as a JavaScript string literal whose quotes, backslashes, "<", ">", "&",
// control characters (CR and LF included) and line separators are \uXXXX escapes: a value can
// neither end the script nor break its line. The viewer shows the values as text, never as markup.
//
// Past the maximum size (1,000,000 bytes) the journal is moved to "Backup_dd_mm_yy__hh_mm_ss_zzz.log"
// in the same folder and started again; the oldest backups beyond the tenth are deleted.
//
// Journalling never raises: every failure (folder, file, rotation) is swallowed. Main thread only.
#pragma once
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class TFormateurTexte;

// A category of events: events of a level at most Niveau are written.
struct TCategorie {
    QString Cle;
    QString Libelle; // written in each event line
    QString Description;
    std::uint8_t Drapeau = 0; // kept, never read
    std::int32_t Niveau = 0;
    std::int32_t Entier = 0; // kept, never read
};

class TJournalEvenements {
public:
    // Empty arguments take the defaults: the user's data folder, the subfolder "JournalEvenements",
    // the file name "Journal". Declares the categories "Interne" and "Base" (enabled at level 1).
    explicit TJournalEvenements(const QString& dossier = {}, const QString& sousDossier = {},
                                const QString& nomFichier = {});
    ~TJournalEvenements();
    TJournalEvenements(const TJournalEvenements&) = delete;
    TJournalEvenements& operator=(const TJournalEvenements&) = delete;

    // ---- The process-wide journal ----

    // The journal, created with the defaults when there is none.
    static TJournalEvenements& Instance();
    // The journal when one exists.
    static TJournalEvenements* InstanceExistante();
    // Makes the given journal the process-wide one (the previous one is freed).
    static TJournalEvenements& Installer(std::unique_ptr<TJournalEvenements> journal);
    // Frees the process-wide journal.
    static void Liberer();

    // Adds or replaces the category (on the journal, created when needed).
    static void DeclarerCategorieJournal(const QString& cle, const QString& libelle,
                                         const QString& description, std::uint8_t drapeau,
                                         std::int32_t entier, std::int32_t niveau);
    // Sets the enabled level of a declared category; nothing for an unknown key.
    static void ActiverCategorieJournal(const QString& cle, std::int32_t niveau);
    // Writes the event when the journal exists (it is not created) and the category is declared
    // with an enabled level of at least `niveau`.
    static void JournaliserEvenement(const QString& categorie, const QString& titre,
                                     const QString& information, const QString& detail, std::int32_t niveau);
    // Makes sure the file exists, copies it into the display folder as "<name>.html" (replacing an
    // older copy) and hands the copy to the document opener. Answers the copy's path (empty when the
    // copy failed).
    static QString AfficherJournal();
    // How documents are opened (the user interface installs the desktop's opener; none: not opened).
    static void SetOuvreurDocument(std::function<void(const QString& chemin)> ouvreur);

    // ---- Instance ----

    void DeclarerCategorie(const TCategorie& categorie);
    const TCategorie* Categorie(const QString& cle) const;

    // Writes the event when the category allows its level, rotating the file first when it has
    // grown past the maximum size. Never raises.
    void Journaliser(const QString& cle, const QString& titre, const QString& information,
                     const QString& detail, std::int32_t niveau);
    // Moves the journal to a new backup, starts a new journal with its head and an event telling
    // where the old one went, then deletes the oldest backup when there are too many.
    void ArchiverFichier(const QString& date, const QString& heure);
    // Writes one event line (the category's label, or the key itself for an undeclared category).
    void EcrireEvenement(const QString& cle, const QString& titre, const QString& information,
                         const QString& detail, const QString& date, const QString& heure);
    // Writes the text and a line end, opening the file first when needed. Never raises.
    void EcrireTexte(const QString& texte);
    // Closes the file (it is opened again by the next write).
    void Fermer();
    // Makes sure the folder exists and, when the journal file does not, writes the page head into it.
    void PreparerFichier();

    const QString& Dossier() const { return dossier_; }
    // The journal file: the folder joined with the name and the extension.
    QString CheminFichier() const;
    QString NomFichier() const { return nomFichier_; }
    QString DossierAffichage() const { return dossierAffichage_; }
    void SetDossierAffichage(const QString& dossier) { dossierAffichage_ = dossier; }
    std::int64_t TailleMaximale() const { return tailleMaximale_; }
    void SetTailleMaximale(std::int64_t taille) { tailleMaximale_ = taille; }
    std::int32_t NombreMaximalSauvegardes() const { return nombreMaximalSauvegardes_; }
    void SetNombreMaximalSauvegardes(std::int32_t nombre) { nombreMaximalSauvegardes_ = nombre; }
    // The clock of dates, times and backup names (the current local time by default).
    void SetHorloge(std::function<QDateTime()> horloge) { horloge_ = std::move(horloge); }

    // ---- The page's texts ----

    // The fixed page head, starting with U+FEFF and "<HTML>".
    static const QString& EntetePage();
    // The script line of an event, without its line end.
    static QString LigneEvenement(const QString& libelle, const QString& titre, const QString& information,
                                  const QString& detail, const QString& date, const QString& heure);
    // The value as a double-quoted JavaScript string literal, safe inside an HTML script element.
    static QString LitteralJavaScript(const QString& valeur);
    // "ddddd": the short date format of the user's settings (the default QLocale).
    static QString TexteDate(const QDateTime& moment);
    // "hh:mm:ss:z" (z: the milliseconds without leading zeros).
    static QString TexteHeure(const QDateTime& moment);
    // "Backup_dd_mm_yy__hh_mm_ss_zzz.log"
    QString NomSauvegarde(const QDateTime& moment) const;

private:
    void Ouvrir();
    void SupprimerSauvegardesEnTrop();
    QDateTime Maintenant() const;

    QString dossier_;
    QString nomFichier_ = QStringLiteral("Journal");
    QString extension_ = QStringLiteral(".log");
    QString prefixeSauvegarde_ = QStringLiteral("Backup");
    QString dossierAffichage_;
    std::int64_t tailleMaximale_ = 1000000;
    std::int32_t nombreMaximalSauvegardes_ = 10;
    std::map<QString, TCategorie> categories_; // keys case-sensitive
    std::unique_ptr<TFormateurTexte> redacteur_;
    std::function<QDateTime()> horloge_;
};
