#include "model/ecole/FicheGlobale.h"

#include "core/Dictionnaire.h"
#include "database/BasesOuvertes.h"
#include "database/NetBase.h"
#include "model/cours/TypeFicheCours.h"
#include "model/ecole/SauvegardeAutomatique.h"
#include "model/previsionnel/WinMEF.h"

#include <QtCore/QDir>
#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <algorithm>
#include <climits>
#include <map>

namespace {

// The values of the program's session live in this group of the user's settings.
const QString GroupeSession = QStringLiteral("Session");
const QString CleNombreDossiers = QStringLiteral("NombreRepertoiresArchives");
const QString PrefixeDossier = QStringLiteral("RepArch");

QString CleSession(const QString& Nom) {
    return GroupeSession + QLatin1Char('/') + Nom;
}

// The list's order: names compared without case first (the order the user sees), then exactly, so
// that two folders differing only by case (distinct on this system) are both kept.
bool AvantDossier(const QString& a, const QString& b) {
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : QString::compare(a, b, Qt::CaseSensitive) < 0;
}

// Inserts in order; false when already there.
bool InsererTrie(QStringList& Liste, const QString& Dossier) {
    const auto it = std::lower_bound(Liste.begin(), Liste.end(), Dossier, AvantDossier);
    if (it != Liste.end() && *it == Dossier) return false;
    Liste.insert(it, Dossier);
    return true;
}

// The stored "RepArch<k>" values by k (k >= 1, written without leading zero).
std::map<qint64, QString> ValeursDossiersStockees(QSettings& Reglages) {
    static const QRegularExpression modele(QStringLiteral("^RepArch([1-9][0-9]{0,9})$"));
    std::map<qint64, QString> valeurs;
    Reglages.beginGroup(GroupeSession);
    const QStringList cles = Reglages.childKeys();
    for (const QString& cle : cles) {
        const QRegularExpressionMatch m = modele.match(cle);
        if (m.hasMatch()) valeurs[m.captured(1).toLongLong()] = Reglages.value(cle).toString();
    }
    Reglages.endGroup();
    return valeurs;
}

TFicheGlobale*& instanceFiche() {
    static TFicheGlobale* instance = nullptr;
    return instance;
}

std::function<bool(std::uint32_t)>& testSelectionMEF() {
    static std::function<bool(std::uint32_t)> test;
    return test;
}

std::unique_ptr<TypeFicheCours>& ficheCoursGlobale() {
    static std::unique_ptr<TypeFicheCours> fiche;
    return fiche;
}

} // namespace

// ---- Language ----

TConfigurationLangue ConfigurationDeLangue(const QString& CodeLangue,
                                           const TConfigurationLangue& Precedente) {
    TConfigurationLangue c = Precedente;
    const QString code = CodeLangue.trimmed().toLower();
    if (code == QLatin1String("it"))
        c.LangueTraitementTexte = QStringLiteral("IT");
    else if (code == QLatin1String("nl"))
        c.LangueTraitementTexte = QStringLiteral("NL");
    else
        c.LangueTraitementTexte = QStringLiteral("FR");
    if (code == QLatin1String("it")) {
        c.FichierConfigurationOrthographe = QStringLiteral("SpellIt.cfg");
        c.LangueInterfaceOrthographe = 13;
    } else if (code == QLatin1String("de")) {
        c.LangueInterfaceOrthographe = 4;
    } else if (code == QLatin1String("nl")) {
        c.FichierConfigurationOrthographe = QStringLiteral("Spell.cfg");
        c.LangueInterfaceOrthographe = 8;
    } else {
        c.FichierConfigurationOrthographe = QStringLiteral("Spell.cfg");
        c.LangueInterfaceOrthographe = 12;
    }
    return c;
}

QString FiltreDialogueQt(const QString& Filtre) {
    static const QRegularExpression motifsFinaux(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    const QStringList parties = Filtre.split(QLatin1Char('|'));
    QStringList filtres;
    for (qsizetype i = 0; i < parties.size(); i += 2) {
        QString texte = parties[i].trimmed();
        if (i + 1 >= parties.size()) {
            if (!texte.isEmpty()) filtres << texte;
            continue;
        }
        // The patterns decide what the dialog lists: they replace the ones the text may show.
        const QString motifs = parties[i + 1].trimmed().replace(QLatin1Char(';'), QLatin1Char(' '));
        texte.remove(motifsFinaux);
        filtres << (texte + QStringLiteral(" (") + motifs + QLatin1Char(')')).trimmed();
    }
    return filtres.join(QStringLiteral(";;"));
}

// ---- TFicheGlobale ----

TFicheGlobale::TFicheGlobale(std::shared_ptr<QSettings> Reglages, std::function<QString()> CodeLangue)
    : reglages_(Reglages ? std::move(Reglages) : std::make_shared<QSettings>()),
      codeLangue_(CodeLangue ? std::move(CodeLangue) : [] { return QLocale::system().name().left(2); }) {
    instanceFiche() = this;
    TChangementDeLangue::EnregistrerNotifiable(this);

    const QString bases = Traduire(QStringLiteral("EcranPriBases"));
    filtreBases_ = bases + QStringLiteral(" ZEF ") +
                   QStringLiteral("(*%1)|*%1|").arg(QStringLiteral(".zef")) + bases +
                   QStringLiteral(" ZEF (*.bak)|*.bak|") + bases + QStringLiteral(" ZEF (*.tmp)|*.tmp|") +
                   bases + QStringLiteral(" ZEF (*.arch)|*.arch");
    extensionBases_ = Traduire(QStringLiteral("EcranPriDefautExtZeF"));
    filtreOuvertureCFG_ = Traduire(QStringLiteral("EcranPriFilterCFG"));
    filtreEnregistrementCFG_ = Traduire(QStringLiteral("EcranPriSFilterCFG"));
    extensionCFG_ = Traduire(QStringLiteral("EcranPriDefautExtCFG"));

    ChargerDossiersArchivage();
    ConfigurerLangue(codeLangue_());
}

TFicheGlobale::~TFicheGlobale() {
    TChangementDeLangue::RetirerNotifiable(this);
    if (instanceFiche() == this) instanceFiche() = nullptr;
}

TBilanDossiersArchivage TFicheGlobale::ChargerDossiersArchivage() {
    dossiersArchivage_.clear();
    bilan_ = {};
    QSettings& r = *reglages_;
    const QVariant nombre = r.value(CleSession(CleNombreDossiers));
    bool entier = false;
    const int n = nombre.isValid() ? nombre.toString().trimmed().toInt(&entier) : 0;
    // A count that says nothing usable does not hide the folders stored under it.
    const bool lireTout = !nombre.isValid() || !entier || n < 0;
    bilan_.NombreInvalide = nombre.isValid() && (!entier || n < 0);
    for (const auto& [k, valeur] : ValeursDossiersStockees(r)) {
        if (!lireTout && k > n) break;
        if (valeur.isEmpty()) continue;
        if (dossiersArchivage_.contains(valeur)) continue;
        if (dossiersArchivage_.size() >= NombreMaxDossiersArchivage)
            bilan_.Ignores << valeur;
        else
            InsererTrie(dossiersArchivage_, valeur);
    }
    return bilan_;
}

void TFicheGlobale::EcrireDossiersArchivage() {
    QSettings& r = *reglages_;
    r.setValue(CleSession(CleNombreDossiers), int(dossiersArchivage_.size()));
    for (qsizetype i = 0; i < dossiersArchivage_.size(); ++i)
        r.setValue(CleSession(PrefixeDossier + QString::number(i + 1)), dossiersArchivage_[i]);
    r.sync();
}

TAjoutDossierArchivage TFicheGlobale::Ajouter(const QString& Propre) {
    if (Propre.isEmpty()) return TAjoutDossierArchivage::Refuse;
    TAjoutDossierArchivage resultat = TAjoutDossierArchivage::DejaPresent;
    if (!dossiersArchivage_.contains(Propre)) {
        if (dossiersArchivage_.size() >= NombreMaxDossiersArchivage)
            return TAjoutDossierArchivage::ListePleine;
        InsererTrie(dossiersArchivage_, Propre);
        resultat = TAjoutDossierArchivage::Ajoute;
    }
    EcrireDossiersArchivage();
    return resultat;
}

TAjoutDossierArchivage TFicheGlobale::AjouterUnDossierDArchivage(const QString& Dossier) {
    return Ajouter(Dossier.trimmed().isEmpty() ? QString() : QDir::cleanPath(Dossier.trimmed()));
}

TAjoutDossierArchivage TFicheGlobale::AjouterUnDossierDArchivage(const QString& Dossier,
                                                                 TEnvironnementSauvegarde& Env) {
    if (!DossierUtilisable(Dossier)) return TAjoutDossierArchivage::Refuse;
    const QString propre = QDir::cleanPath(Dossier);
    if (Env.DossierAutorise(propre, Env.RepertoireArchivageParDefaut()) != propre)
        return TAjoutDossierArchivage::Refuse;
    return Ajouter(propre);
}

void TFicheGlobale::ConfigurerLangue(const QString& CodeLangue) {
    langue_ = ConfigurationDeLangue(CodeLangue, langue_);
}

bool TFicheGlobale::PreparerLangue(const HModuleLangue&) {
    return true;
}

void TFicheGlobale::ValiderLangue(const HModuleLangue&) {
    ConfigurerLangue(codeLangue_());
}

TFicheGlobale* FicheGlobale() {
    return instanceFiche();
}

// ---- Work session ----

bool DebuterSessionDeTravail() {
    TNetBase* base = ObtenirNetBase(NumeroBaseCourante());
    if (base == nullptr) return false;
    TNetSessionDeTravail& session = base->SessionDeTravail();
    session.SignalerModification();
    return session.EstDemarree();
}

// ---- MEF selection ----

std::vector<std::uint32_t>& SelectionMEF() {
    static std::vector<std::uint32_t> selection;
    return selection;
}

void EnregistrerTestSelectionMEF(std::function<bool(std::uint32_t MEF)> Test) {
    testSelectionMEF() = std::move(Test);
}

void InitialiserSelectionMEF() {
    std::vector<std::uint32_t>& selection = SelectionMEF();
    selection.clear();
    const auto& test = testSelectionMEF();
    TNetMEF* t = MEFsBaseCourante();
    if (!test || t == nullptr || t->Handle() == nullptr) return;
    for (std::uint32_t n : t->TousLesNumeros())
        if (test(n)) selection.push_back(n);
    std::sort(selection.begin(), selection.end());
}

// ---- Course sheet ----

TypeFicheCours& FicheCoursGlobale() {
    auto& fiche = ficheCoursGlobale();
    if (!fiche) fiche = std::make_unique<TypeFicheCours>();
    return *fiche;
}

void FinaliserFicheGlobale() {
    ficheCoursGlobale().reset();
    SelectionMEF().clear();
}
