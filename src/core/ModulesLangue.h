// Language packs, the choice of the user's pack from "Config.lng", and language changes.
//
// A language pack is a data file (one per language) holding the translated texts as entries
// <chaine cle="Key">Text</chaine> (UTF-8), read by the dictionary. The packs and "Config.lng" lie in
// the language folder: the folder the program sets (DefinirDossierLangues), else the first of the
// application's data folders that holds a "Config.lng", else the user's application data folder.
//
// "Config.lng" (Windows-1252) has one entry per line, a key, "=" and a value:
//   fr-FR=<pack file>   language and country of a locale
//   fr=<pack file>      the language alone
//   Defaut=<pack file>  any locale
//   CheminMiseAJour=<base address of pack updates>
//   MenuChangementDeLangue=Visible   shows the language menu
// Pack file names are relative to the language folder. Every line is considered, the first as well
// as the others; the most specific matching key wins (language and country, then language, then
// "Defaut"), and among lines of the same key the first in the file.
//
// Packs are never downloaded: the update address is read but nothing fetches it.
#pragma once
#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <memory>

// A language pack loaded as data.
struct TModuleLangue {
    QString Chemin;
    QByteArray Chaines; // the pack's text, UTF-8
};
using HModuleLangue = std::shared_ptr<const TModuleLangue>;

// Told of a language change in two steps: every listener prepares (the first refusal stops the
// change), then, once the new pack is installed, every listener validates.
class IAbonneChangementDeLangue {
public:
    virtual ~IAbonneChangementDeLangue() = default;
    virtual bool PreparerLangue(const HModuleLangue& module) = 0;
    virtual void ValiderLangue(const HModuleLangue& module) = 0;
};

// One pack file.
class TModuleDeRessources {
public:
    explicit TModuleDeRessources(QString chemin) : chemin_(std::move(chemin)) {}

    const QString& Chemin() const { return chemin_; }
    // The loaded pack (loaded on first use); none when the file is missing, unreadable or too
    // large. With `detacher` the object forgets it, and the next call loads the file again.
    HModuleLangue Handle(bool detacher);
    // Makes the pack the one serving the program's texts (ModuleLangueInstalle).
    void Installer();

private:
    QString chemin_;
    HModuleLangue handle_;
};

// The pack serving the texts now; none before the first successful change.
HModuleLangue ModuleLangueInstalle();

class TUtilitaireFichier {
public:
    TUtilitaireFichier() = delete;
    // The whole file; no bytes when it is missing, cannot be read or holds more than `tailleMax` bytes.
    static QByteArray Lire(const QString& fichier, qint64 tailleMax = 64 * 1024 * 1024);
};

// "Config.lng" of the language folder, decoded from Windows-1252; read once (the first reading stays
// in use, also when the file is missing, until the language folder changes). Empty when missing.
QString LireConfigLangue();
// The path of the pack file for the locale ("fr-FR", "fr_FR" or "fr"; empty = the user's locale),
// empty when no line matches.
QString ValeurConfigLangue(const QString& locale = {});
// The value of "CheminMiseAJour", empty when absent.
QString CheminMiseAJourLangue();

class TChangementDeLangue {
public:
    TChangementDeLangue() = delete;

    // Listeners are not owned; a listener must withdraw before it is destroyed.
    static bool EnregistrerNotifiable(IAbonneChangementDeLangue* abonne);
    static bool RetirerNotifiable(IAbonneChangementDeLangue* abonne);
    // "MenuChangementDeLangue=Visible" is in "Config.lng".
    static bool MenuVisible();
    // Changes to the pack of the locale (empty = the user's locale); false when "Config.lng" names
    // none, or when ChangerLangue fails.
    static bool ChargerLangue(const QString& locale = {});
    // Loads the pack file, has every listener prepare, installs the pack and has every listener
    // validate. False (and nothing installed) when the file cannot be loaded or a listener refuses.
    static bool ChangerLangue(const QString& chemin);

    static void DefinirDossierLangues(const QString& dossier);
    static QString DossierLangues();
    // Forgets the installed pack and the reading of "Config.lng" (end of run, tests).
    static void Reinitialiser();
    // Builds the process-wide language state (listeners, installed pack) if it is not yet. Statics
    // are destroyed in the reverse order of their construction: a static holding a listener calls
    // this before it is itself built, so that the state outlives it and the listener can still
    // withdraw at the end of the program.
    static void ConstruireEtat();
};

// Installs the pack of the user's locale when none is installed yet; true when a pack is installed
// afterwards. The dictionary calls it when it is created.
bool InitialiserTraduction();
