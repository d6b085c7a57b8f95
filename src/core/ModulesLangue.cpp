#include "core/ModulesLangue.h"

#include "core/Textes.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QStandardPaths>
#include <QtCore/QStringList>
#include <algorithm>
#include <mutex>
#include <optional>
#include <vector>

namespace {

const QString NomConfig = QStringLiteral("Config.lng");
constexpr qint64 TailleMaxConfig = 1024 * 1024;

struct EtatLangue {
    std::mutex verrou; // folder, cached configuration, installed pack
    QString dossier;   // set by the program; empty = standard folders
    std::optional<QString> config;
    HModuleLangue installe;

    // Held while listeners are asked, so that a listener withdrawing meanwhile (from another
    // thread) waits for the end of the change; re-entrant for listeners that (un)register.
    std::recursive_mutex verrouAbonnes;
    std::vector<IAbonneChangementDeLangue*> abonnes;
};

EtatLangue& Etat() {
    static EtatLangue etat;
    return etat;
}

QString DossierParDefaut() {
    const QString config = QStandardPaths::locate(QStandardPaths::AppDataLocation, NomConfig);
    if (!config.isEmpty()) return QFileInfo(config).absolutePath();
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

struct LigneConfig {
    QString cle;
    QString valeur;
};

// Every line with a "=", in file order: the key before the first "=", the value after it. Lines
// end with CR LF; a lone LF is accepted too.
std::vector<LigneConfig> LignesConfig() {
    std::vector<LigneConfig> lignes;
    const QStringList brutes = LireConfigLangue().split(QLatin1Char('\n'));
    for (QString ligne : brutes) {
        if (ligne.endsWith(QLatin1Char('\r'))) ligne.chop(1);
        const qsizetype egal = ligne.indexOf(QLatin1Char('='));
        if (egal < 0) continue;
        lignes.push_back({ligne.left(egal), ligne.mid(egal + 1)});
    }
    return lignes;
}

// The value of the first line of that key; nullopt when none.
std::optional<QString> ValeurCle(const QString& cle) {
    for (const LigneConfig& l : LignesConfig())
        if (l.cle == cle) return l.valeur;
    return std::nullopt;
}

} // namespace

// ---------------------------------------------------------------------------------------------

QByteArray TUtilitaireFichier::Lire(const QString& fichier, qint64 tailleMax) {
    QFile f(fichier);
    if (!f.open(QIODevice::ReadOnly)) return {};
    if (f.size() > tailleMax) return {};
    QByteArray octets;
    octets.reserve(f.size());
    char tampon[64 * 1024];
    for (;;) {
        const qint64 lu = f.read(tampon, sizeof tampon);
        if (lu < 0) return {};
        if (lu == 0) break;
        if (octets.size() + lu > tailleMax) return {}; // the file grew past the bound
        octets.append(tampon, lu);
    }
    return octets;
}

HModuleLangue TModuleDeRessources::Handle(bool detacher) {
    if (!handle_) {
        QFileInfo info(chemin_);
        if (!info.isFile()) return nullptr;
        QFile f(chemin_);
        if (!f.open(QIODevice::ReadOnly)) return nullptr;
        f.close();
        auto module = std::make_shared<TModuleLangue>();
        module->Chemin = info.absoluteFilePath();
        module->Chaines = TUtilitaireFichier::Lire(chemin_);
        if (module->Chaines.isEmpty() && info.size() != 0) return nullptr; // unreadable or too large
        handle_ = std::move(module);
    }
    HModuleLangue h = handle_;
    if (detacher) handle_.reset();
    return h;
}

void TModuleDeRessources::Installer() {
    HModuleLangue h = Handle(true);
    if (!h) return;
    EtatLangue& e = Etat();
    std::lock_guard verrou(e.verrou);
    e.installe = std::move(h);
}

HModuleLangue ModuleLangueInstalle() {
    EtatLangue& e = Etat();
    std::lock_guard verrou(e.verrou);
    return e.installe;
}

// ---------------------------------------------------------------------------------------------
// "Config.lng"

QString LireConfigLangue() {
    EtatLangue& e = Etat();
    {
        std::lock_guard verrou(e.verrou);
        if (e.config) return *e.config;
    }
    const QString chemin = QDir(TChangementDeLangue::DossierLangues()).filePath(NomConfig);
    const QString texte = DepuisWindows1252(TUtilitaireFichier::Lire(chemin, TailleMaxConfig));
    std::lock_guard verrou(e.verrou);
    if (!e.config) e.config = texte;
    return *e.config;
}

QString ValeurConfigLangue(const QString& locale) {
    QString nom = locale.isEmpty() ? QLocale::system().name() : locale;
    // "fr_FR.UTF-8", "fr_FR@euro": only the language and the country count.
    nom = nom.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    nom.replace(QLatin1Char('_'), QLatin1Char('-'));
    const QString langue = nom.section(QLatin1Char('-'), 0, 0);
    const QString pays = nom.section(QLatin1Char('-'), 1, 1);
    const QString langueEtPays = pays.isEmpty() ? QString() : langue + QLatin1Char('-') + pays;

    // Rank of a key: 3 language and country, 2 language, 1 "Defaut", 0 no match.
    const auto rang = [&](const QString& cle) {
        if (!langueEtPays.isEmpty() && cle == langueEtPays) return 3;
        if (!langue.isEmpty() && cle == langue) return 2;
        if (cle == QLatin1String("Defaut")) return 1;
        return 0;
    };
    int meilleur = 0;
    QString valeur;
    for (const LigneConfig& l : LignesConfig()) {
        const int r = rang(l.cle);
        if (r > meilleur) {
            meilleur = r;
            valeur = l.valeur;
        }
    }
    if (meilleur == 0) return {};
    return QDir(TChangementDeLangue::DossierLangues()).filePath(valeur);
}

QString CheminMiseAJourLangue() {
    return ValeurCle(QStringLiteral("CheminMiseAJour")).value_or(QString());
}

// ---------------------------------------------------------------------------------------------
// TChangementDeLangue

bool TChangementDeLangue::EnregistrerNotifiable(IAbonneChangementDeLangue* abonne) {
    if (!abonne) return false;
    EtatLangue& e = Etat();
    std::lock_guard verrou(e.verrouAbonnes);
    if (std::find(e.abonnes.begin(), e.abonnes.end(), abonne) != e.abonnes.end()) return false;
    e.abonnes.push_back(abonne);
    return true;
}

bool TChangementDeLangue::RetirerNotifiable(IAbonneChangementDeLangue* abonne) {
    EtatLangue& e = Etat();
    std::lock_guard verrou(e.verrouAbonnes);
    const auto it = std::find(e.abonnes.begin(), e.abonnes.end(), abonne);
    if (it == e.abonnes.end()) return false;
    e.abonnes.erase(it);
    return true;
}

bool TChangementDeLangue::MenuVisible() {
    const auto valeur = ValeurCle(QStringLiteral("MenuChangementDeLangue"));
    return valeur && valeur->startsWith(QLatin1String("Visible"));
}

bool TChangementDeLangue::ChargerLangue(const QString& locale) {
    const QString chemin = ValeurConfigLangue(locale);
    if (chemin.isEmpty()) return false;
    return ChangerLangue(chemin);
}

bool TChangementDeLangue::ChangerLangue(const QString& chemin) {
    TModuleDeRessources module(chemin);
    const HModuleLangue h = module.Handle(false);
    if (!h) return false;

    EtatLangue& e = Etat();
    std::lock_guard verrou(e.verrouAbonnes);
    const auto encore = [&e](IAbonneChangementDeLangue* a) {
        return std::find(e.abonnes.begin(), e.abonnes.end(), a) != e.abonnes.end();
    };
    const std::vector<IAbonneChangementDeLangue*> abonnes = e.abonnes;
    for (IAbonneChangementDeLangue* a : abonnes)
        if (encore(a) && !a->PreparerLangue(h)) return false;
    module.Installer();
    for (IAbonneChangementDeLangue* a : abonnes)
        if (encore(a)) a->ValiderLangue(h);
    return true;
}

void TChangementDeLangue::DefinirDossierLangues(const QString& dossier) {
    EtatLangue& e = Etat();
    std::lock_guard verrou(e.verrou);
    e.dossier = dossier;
    e.config.reset();
}

QString TChangementDeLangue::DossierLangues() {
    EtatLangue& e = Etat();
    {
        std::lock_guard verrou(e.verrou);
        if (!e.dossier.isEmpty()) return e.dossier;
    }
    return DossierParDefaut();
}

void TChangementDeLangue::ConstruireEtat() {
    Etat();
}

void TChangementDeLangue::Reinitialiser() {
    EtatLangue& e = Etat();
    std::lock_guard verrou(e.verrou);
    e.installe.reset();
    e.config.reset();
}

bool InitialiserTraduction() {
    if (ModuleLangueInstalle()) return true;
    TChangementDeLangue::ChargerLangue();
    return ModuleLangueInstalle() != nullptr;
}
