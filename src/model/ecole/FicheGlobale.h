// The program's global data that every window shares, without its widgets: the per-user list of
// archive folders, the filters of the file dialogs of bases and of user-parameter files, the
// spell-checking configuration of the user's language, the selection of MEF records, and the start
// of the work session that every editing window asks for when the user starts changing the base.
//
// The file dialogs, the colour dialog, the timer, the data pop-up menu, the print-canvas
// destination, the spell checker and the word processor's language control are widgets of the
// user interface: it builds them from the values kept here.
//
// Main thread only.
#pragma once
#include "core/ModulesLangue.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QSettings;
class TEnvironnementSauvegarde;
class TypeFicheCours;

// The per-user list holds at most this many archive folders.
inline constexpr int NombreMaxDossiersArchivage = 50;

// What became of a folder offered to the archive-folder list.
enum class TAjoutDossierArchivage {
    Ajoute,      // recorded (the settings rewritten)
    DejaPresent, // already in the list (the settings rewritten all the same)
    ListePleine, // not recorded: the list already holds NombreMaxDossiersArchivage folders
    Refuse,      // not recorded: not a usable folder, or not confirmed by this machine's user
};

// What the reading of the per-user list found wrong; nothing is dropped without being listed here.
struct TBilanDossiersArchivage {
    // "NombreRepertoiresArchives" is present but not a whole number of folders: the folders stored
    // were read all the same.
    bool NombreInvalide = false;
    // The folders found beyond the NombreMaxDossiersArchivage-th, in their stored order.
    QStringList Ignores;
    bool Complet() const { return !NombreInvalide && Ignores.isEmpty(); }
};

// The spell-checking and word-processor settings of a language.
struct TConfigurationLangue {
    QString LangueTraitementTexte;           // "IT", "NL" or "FR"
    QString FichierConfigurationOrthographe; // "SpellIt.cfg" or "Spell.cfg", in the program's data folder
    int LangueInterfaceOrthographe = 0;      // 13 Italian, 4 German, 8 Dutch, 12 French
    friend bool operator==(const TConfigurationLangue&, const TConfigurationLangue&) = default;
};

// The configuration of CodeLangue ("it", "de", "nl", ...): German keeps the previous configuration
// file.
TConfigurationLangue ConfigurationDeLangue(const QString& CodeLangue, const TConfigurationLangue& Precedente);

// A dialog filter in the "text|patterns|text|patterns" form, as the Qt file dialogs take it: one
// "text (patterns)" per pair, joined by ";;" (the patterns are added when the text does not end
// with them already).
QString FiltreDialogueQt(const QString& Filtre);

class TFicheGlobale : public IAbonneChangementDeLangue {
public:
    // Reglages: the user's settings (empty: the application's QSettings). Builds the dialog filters,
    // reads the archive folders, configures the language (CodeLangue: the user's language code;
    // empty: the language of the system locale) and follows the language changes.
    explicit TFicheGlobale(std::shared_ptr<QSettings> Reglages = {},
                           std::function<QString()> CodeLangue = {});
    ~TFicheGlobale() override;
    TFicheGlobale(const TFicheGlobale&) = delete;
    TFicheGlobale& operator=(const TFicheGlobale&) = delete;

    // ---- Archive folders ----
    // Sorted, without duplicates.
    const QStringList& DossiersArchivage() const { return dossiersArchivage_; }
    // Rereads the list from the settings: "NombreRepertoiresArchives" then "RepArch1".."RepArch<n>",
    // the empty values skipped. A count that is not a whole number reads every "RepArch<k>" stored;
    // folders beyond the NombreMaxDossiersArchivage-th are left out and reported.
    TBilanDossiersArchivage ChargerDossiersArchivage();
    const TBilanDossiersArchivage& BilanDossiersArchivage() const { return bilan_; }
    // Adds the folder (cleaned) unless the list is full, then rewrites "NombreRepertoiresArchives" and
    // "RepArch1".."RepArch<count>" in the list's order.
    TAjoutDossierArchivage AjouterUnDossierDArchivage(const QString& Dossier);
    // The same for a folder that comes from a base file (the archive task's folder): recorded only
    // when this machine's user chose it, as the automatic tasks decide (the default archive folder,
    // a folder already accepted, or one the environment accepts now).
    TAjoutDossierArchivage AjouterUnDossierDArchivage(const QString& Dossier, TEnvironnementSauvegarde& Env);

    // ---- Dialog filters (built at creation) ----
    const QString& FiltreBases() const { return filtreBases_; }
    const QString& ExtensionParDefautBases() const { return extensionBases_; }
    const QString& FiltreOuvertureCFG() const { return filtreOuvertureCFG_; }
    const QString& FiltreEnregistrementCFG() const { return filtreEnregistrementCFG_; }
    const QString& ExtensionParDefautCFG() const { return extensionCFG_; }
    static QString FiltreDAT() { return QStringLiteral("FichierDAT (*.DAT)| *.Dat"); }
    static QString ExtensionParDefautDAT() { return QStringLiteral("DAT"); }

    // ---- Language ----
    // Applies the configuration of the language code.
    void ConfigurerLangue(const QString& CodeLangue);
    const TConfigurationLangue& ConfigurationLangue() const { return langue_; }
    bool PreparerLangue(const HModuleLangue& Module) override;
    // A change of the user's language configures the language again.
    void ValiderLangue(const HModuleLangue& Module) override;

    QSettings& Reglages() const { return *reglages_; }

private:
    void EcrireDossiersArchivage();
    TAjoutDossierArchivage Ajouter(const QString& Propre);

    std::shared_ptr<QSettings> reglages_;
    std::function<QString()> codeLangue_;
    QStringList dossiersArchivage_;
    TBilanDossiersArchivage bilan_;
    QString filtreBases_, extensionBases_, filtreOuvertureCFG_, filtreEnregistrementCFG_, extensionCFG_;
    TConfigurationLangue langue_;
};

// The program's instance (nullptr when none). The last one created is the program's until it is
// destroyed.
TFicheGlobale* FicheGlobale();

// Every editing window calls this after a change made by the user: the work session of the current
// base starts (once, and only when its session allows it: not in consultation, nor while the base's
// command switch is on), which is announced to the session's subscribers. True when the session is
// started afterwards; false without a current base.
bool DebuterSessionDeTravail();

// ---- MEF selection ----
// The sorted record numbers of the MEF table chosen by the forecast displays.
std::vector<std::uint32_t>& SelectionMEF();
// The MEF selection test, registered by the forecast model; unregistered, no MEF is selected.
void EnregistrerTestSelectionMEF(std::function<bool(std::uint32_t MEF)> Test);
// Rebuilds SelectionMEF from the MEF records of the current base that pass the test.
void InitialiserSelectionMEF();

// ---- The program's course sheets ----
// The program-wide sheet of the global data (created on first use).
TypeFicheCours& FicheCoursGlobale();
// Frees FicheCoursGlobale and empties SelectionMEF (the end of the program, tests).
void FinaliserFicheGlobale();
