#include "core/Dictionnaire.h"

#include "core/EntitesCaracteres.h"
#include "core/Textes.h"

#include <QtCore/QLocale>
#include <QtCore/QVariant>
#include <cmath>
#include <vector>

namespace {

// ---- Compiled-in messages ----

struct SourceMessages {
    TypeModule module;
    std::span<const TMessageCompile> messages;
};

struct RegistreMessages {
    std::mutex verrou;
    std::vector<SourceMessages> sources; // in registration order
};

RegistreMessages& Registre() {
    static RegistreMessages registre;
    return registre;
}

std::vector<SourceMessages> Sources() {
    RegistreMessages& r = Registre();
    std::lock_guard verrou(r.verrou);
    return r.sources;
}

// The default text of a message, used while the dictionary is being built on this thread.
QString TexteParDefaut(qint32 identifiant, TypeModule module) {
    for (const SourceMessages& s : Sources()) {
        if (s.module != module) continue;
        for (const TMessageCompile& m : s.messages)
            if (m.Identifiant == identifiant)
                return NormaliserFinsDeLigne(QString::fromUtf8(m.Texte), FinDeLigneCrLf);
    }
    return {};
}

// ---- The process-wide dictionary ----

struct EtatDictionnaire {
    // The dictionary withdraws from the language listeners when it is destroyed, at the latest with
    // this state: the language state is built first so that it goes after this one.
    EtatDictionnaire() { TChangementDeLangue::ConstruireEtat(); }

    std::mutex verrou;
    std::shared_ptr<TDictionnaire> instance;
};

EtatDictionnaire& EtatGlobal() {
    static EtatDictionnaire etat;
    return etat;
}

// Set while this thread builds the process-wide dictionary: a lookup made meanwhile (a message
// raised while reading a pack, a listener told of the installation) cannot use the dictionary
// being built and is answered without it.
thread_local int CreationEnCours = 0;

struct GardeCreation {
    GardeCreation() { ++CreationEnCours; }
    ~GardeCreation() { --CreationEnCours; }
    GardeCreation(const GardeCreation&) = delete;
    GardeCreation& operator=(const GardeCreation&) = delete;
};

QString DecoderEntitesOuGarder(const QString& texte) {
    static const TEntitesXml entites;
    try {
        return DecoderEntites(texte, entites, false);
    } catch (const EConversionEntite&) {
        // A malformed entity leaves the text as written rather than losing the entry.
        return texte;
    }
}

int ComparerCles(const TypeTraduction& a, const TypeTraduction& b) {
    return ComparerChainesSansCasse(a.Cle, b.Cle);
}

int ComparerIdentifiants(const TypeTraduction& a, const TypeTraduction& b) {
    if (a.Identifiant != b.Identifiant) return a.Identifiant < b.Identifiant ? -1 : 1;
    if (a.Module != b.Module) return a.Module < b.Module ? -1 : 1;
    return 0;
}

} // namespace

void EnregistrerMessagesCompiles(TypeModule module, std::span<const TMessageCompile> messages) {
    {
        RegistreMessages& r = Registre();
        std::lock_guard verrou(r.verrou);
        auto it = std::find_if(r.sources.begin(), r.sources.end(),
                               [module](const SourceMessages& s) { return s.module == module; });
        if (it != r.sources.end())
            it->messages = messages;
        else
            r.sources.push_back({module, messages});
    }
    FinaliserDictionnaire();
}

// ---------------------------------------------------------------------------------------------
// TTableTraductions

TTableTraductions::TTableTraductions()
    : parCle_(CreerIndex(false, &ComparerCles, false)),
      parIdentifiant_(CreerIndex(false, &ComparerIdentifiants, false)) {}

bool TTableTraductions::Ajouter(const QString& cle, qint32 identifiant, const QString& texte,
                                TypeModule module) {
    return CreerArticle(TypeTraduction{cle, identifiant, module, texte}) != nullptr;
}

void TTableTraductions::MettreAJour(TArticleTraduction* entree, qint32 identifiant, TypeModule module) {
    if (!entree) return;
    TypeTraduction t = entree->Enregistrement;
    t.Identifiant = identifiant;
    t.Module = module;
    ModifierArticle(entree, t);
}

TArticleTraduction* TTableTraductions::ChercherCle(const QString& cle) const {
    TypeTraduction cherche;
    cherche.Cle = cle;
    return parCle_->Chercher(cherche);
}

TArticleTraduction* TTableTraductions::ChercherIdentifiant(qint32 identifiant, TypeModule module) const {
    TypeTraduction cherche;
    cherche.Identifiant = identifiant;
    cherche.Module = module;
    return parIdentifiant_->Chercher(cherche);
}

// ---------------------------------------------------------------------------------------------
// Loading

void ChargerChaines(const QByteArray& chaines, TTableTraductions& table) {
    static const QString debutCle = QStringLiteral("cle=\"");
    static const QString finCle = QStringLiteral("\">");
    static const QString finTexte = QStringLiteral("</chaine>");
    const QString texte = QString::fromUtf8(chaines);
    qsizetype position = 0;
    for (;;) {
        const qsizetype a = texte.indexOf(debutCle, position);
        if (a < 0) break;
        const qsizetype b = texte.indexOf(finCle, a + debutCle.size());
        if (b < 0) break;
        const qsizetype c = texte.indexOf(finTexte, b + finCle.size());
        if (c < 0) break;
        const qsizetype debut = a + debutCle.size();
        const QString cle = DecoderEntitesOuGarder(texte.mid(debut, b - debut));
        const qsizetype debutTexte = b + finCle.size();
        // Line breaks first, so that an entity for a lone LF survives as a lone LF.
        const QString valeur = DecoderEntitesOuGarder(
            NormaliserFinsDeLigne(texte.mid(debutTexte, c - debutTexte), FinDeLigneCrLf));
        table.Ajouter(cle, 0, valeur, AucunModule);
        position = c + finTexte.size();
    }
}

void ChargerIdentifiants(TTableTraductions& table) {
    for (const SourceMessages& s : Sources()) {
        for (const TMessageCompile& m : s.messages) {
            if (!m.Nom) continue;
            const QString nom = QString::fromUtf8(m.Nom);
            if (TArticleTraduction* entree = table.ChercherCle(nom)) {
                table.MettreAJour(entree, m.Identifiant, s.module);
                continue;
            }
            const QString texte =
                NormaliserFinsDeLigne(QString::fromUtf8(m.Texte ? m.Texte : ""), FinDeLigneCrLf);
            if (!texte.isEmpty()) table.Ajouter(nom, m.Identifiant, texte, s.module);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// TDictionnaire

TDictionnaire::TDictionnaire() {
    InitialiserTraduction();
    // Registered before the installed pack is read: a change in progress on another thread ends
    // before the registration, and a later one is told to this dictionary.
    TChangementDeLangue::EnregistrerNotifiable(this);
    Charger(ModuleLangueInstalle());
}

TDictionnaire::TDictionnaire(HModuleLangue module) {
    TChangementDeLangue::EnregistrerNotifiable(this);
    Charger(std::move(module));
}

void TDictionnaire::Charger(HModuleLangue module) {
    auto table = std::make_shared<TTableTraductions>();
    if (module) ChargerChaines(module->Chaines, *table);
    ChargerIdentifiants(*table);
    std::lock_guard verrou(verrou_);
    // A language change validated meanwhile brought a newer table: it stays.
    if (traductions_) return;
    traductions_ = std::move(table);
    moduleRessources_ = std::move(module);
}

TDictionnaire::~TDictionnaire() {
    TChangementDeLangue::RetirerNotifiable(this);
}

std::shared_ptr<const TTableTraductions> TDictionnaire::Table() const {
    std::lock_guard verrou(verrou_);
    return traductions_;
}

QString TDictionnaire::Texte(const QString& cle) const {
    const auto table = Table();
    const TArticleTraduction* entree = table ? table->ChercherCle(cle) : nullptr;
    return entree ? entree->Enregistrement.Texte : QString();
}

QString TDictionnaire::TexteRessource(qint32 identifiant, TypeModule module) const {
    const auto table = Table();
    const TArticleTraduction* entree = table ? table->ChercherIdentifiant(identifiant, module) : nullptr;
    return entree ? entree->Enregistrement.Texte : QString();
}

HModuleLangue TDictionnaire::ModuleRessources() const {
    std::lock_guard verrou(verrou_);
    return moduleRessources_;
}

int TDictionnaire::NombreTraductions() const {
    const auto table = Table();
    return table ? table->Nombre() : 0;
}

bool TDictionnaire::PreparerLangue(const HModuleLangue& module) {
    auto table = std::make_shared<TTableTraductions>();
    if (module) ChargerChaines(module->Chaines, *table);
    if (table->Nombre() == 0) return false;
    ChargerIdentifiants(*table);
    std::lock_guard verrou(verrou_);
    traductionsEnAttente_ = std::move(table);
    moduleEnAttente_ = module;
    return true;
}

void TDictionnaire::ValiderLangue(const HModuleLangue&) {
    std::lock_guard verrou(verrou_);
    if (!traductionsEnAttente_) return;
    traductions_ = std::move(traductionsEnAttente_);
    moduleRessources_ = std::move(moduleEnAttente_);
    traductionsEnAttente_.reset();
    moduleEnAttente_.reset();
}

// ---------------------------------------------------------------------------------------------
// Process-wide operations

std::shared_ptr<TDictionnaire> ObtenirDictionnaire() {
    EtatDictionnaire& e = EtatGlobal();
    {
        std::lock_guard verrou(e.verrou);
        if (e.instance) return e.instance;
    }
    if (CreationEnCours > 0) return nullptr;
    std::shared_ptr<TDictionnaire> nouveau;
    {
        GardeCreation garde;
        nouveau = std::make_shared<TDictionnaire>();
    }
    std::lock_guard verrou(e.verrou);
    // Two threads may have built one at the same time: the first published stays.
    if (!e.instance) e.instance = std::move(nouveau);
    return e.instance;
}

void FinaliserDictionnaire() {
    std::shared_ptr<TDictionnaire> ancien;
    EtatDictionnaire& e = EtatGlobal();
    std::lock_guard verrou(e.verrou);
    ancien = std::move(e.instance);
    e.instance.reset();
    // `ancien` is released after the lock: its destruction withdraws it from the listeners.
}

QString Traduire(const QString& cle) {
    const auto d = ObtenirDictionnaire();
    return d ? d->Texte(cle) : QString();
}

QString TexteRessource(qint32 identifiant, TypeModule module) {
    const auto d = ObtenirDictionnaire();
    return d ? d->TexteRessource(identifiant, module) : TexteParDefaut(identifiant, module);
}

QString TraduireHtml(const QString& cle) {
    return EchapperXml(Traduire(cle), false);
}

QString TraduireFormat(const QString& cle, const QVariantList& arguments) {
    return FormaterTexte(Traduire(cle), arguments);
}

bool ModuleDeLangueCharge() {
    return !TexteRessource(65535, ModulePrincipal).isEmpty() && !TexteRessource(0, AucunModule).isEmpty();
}

// ---------------------------------------------------------------------------------------------
// FormaterTexte

namespace {

QString Virgule(QString texte) {
    texte.replace(QLatin1Char('.'), QLatin1Char(','));
    return texte;
}

QString GrouperMilliers(const QString& chiffres) {
    QString r;
    const qsizetype n = chiffres.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) r += QLatin1Char(' ');
        r += chiffres[i];
    }
    return r;
}

// Scientific form: mantissa with precision - 1 decimals, "E", sign, at least three exponent digits.
QString Scientifique(double v, int precision) {
    if (!std::isfinite(v)) return QString::number(v);
    QString t = QString::number(v, 'E', std::max(precision, 1) - 1);
    const qsizetype e = t.indexOf(QLatin1Char('E'));
    if (e >= 0 && e + 1 < t.size()) {
        const QChar signe = t[e + 1];
        QString exposant = t.mid(e + 2);
        while (exposant.size() < 3)
            exposant.prepend(QLatin1Char('0'));
        t = t.left(e + 1) + signe + exposant;
    }
    return Virgule(t);
}

QString Fixe(double v, int precision, bool milliers) {
    if (!std::isfinite(v)) return QString::number(v);
    QString t = QString::number(v, 'f', precision);
    if (milliers) {
        const bool negatif = t.startsWith(QLatin1Char('-'));
        if (negatif) t.remove(0, 1);
        const qsizetype point = t.indexOf(QLatin1Char('.'));
        const QString entier = point < 0 ? t : t.left(point);
        const QString decimales = point < 0 ? QString() : t.mid(point);
        t = (negatif ? QStringLiteral("-") : QString()) + GrouperMilliers(entier) + decimales;
    }
    return Virgule(t);
}

QString ZerosMinimum(QString chiffres, int precision) {
    const bool negatif = chiffres.startsWith(QLatin1Char('-'));
    if (negatif) chiffres.remove(0, 1);
    while (chiffres.size() < precision)
        chiffres.prepend(QLatin1Char('0'));
    return negatif ? QLatin1Char('-') + chiffres : chiffres;
}

} // namespace

QString FormaterTexte(const QString& motif, const QVariantList& arguments) {
    // The largest width, precision or argument index of a placeholder.
    constexpr qint64 BorneNombreFormat = 100000;
    QString resultat;
    qsizetype i = 0;
    const qsizetype n = motif.size();
    qsizetype argument = 0;
    while (i < n) {
        const QChar c = motif[i];
        if (c != QLatin1Char('%')) {
            resultat += c;
            ++i;
            continue;
        }
        const qsizetype debut = i++;
        if (i < n && motif[i] == QLatin1Char('%')) {
            resultat += QLatin1Char('%');
            ++i;
            continue;
        }
        bool valide = true;
        // A number or "*" (the next argument); -1 when absent.
        const auto lireNombre = [&]() -> qint64 {
            if (i < n && motif[i] == QLatin1Char('*')) {
                ++i;
                if (argument >= arguments.size()) {
                    valide = false;
                    return -1;
                }
                bool ok = false;
                const qint64 v = arguments[argument++].toLongLong(&ok);
                if (!ok || v > BorneNombreFormat || v < -BorneNombreFormat) valide = false;
                return v;
            }
            qint64 v = -1;
            while (i < n && motif[i].isDigit() && motif[i].unicode() < 128) {
                // Bounded widths and precisions; the digits past the bound are not accumulated.
                if (v <= BorneNombreFormat) v = (v < 0 ? 0 : v) * 10 + (motif[i].unicode() - '0');
                if (v > BorneNombreFormat) valide = false;
                ++i;
            }
            return v;
        };
        qint64 nombre = lireNombre();
        if (i < n && motif[i] == QLatin1Char(':')) {
            ++i;
            if (nombre < 0) nombre = 0;
            argument = nombre;
            nombre = -1;
        }
        bool gauche = false;
        if (nombre < 0 && i < n && motif[i] == QLatin1Char('-')) {
            gauche = true;
            ++i;
        }
        qint64 largeur = nombre >= 0 ? nombre : lireNombre();
        qint64 precision = -1;
        if (i < n && motif[i] == QLatin1Char('.')) {
            ++i;
            precision = lireNombre();
            if (precision < 0) precision = 0;
        }
        if (i >= n || !valide || argument >= arguments.size()) {
            resultat += motif.mid(debut, std::min(i + 1, n) - debut);
            i = std::min(i + 1, n);
            continue;
        }
        const QChar type = motif[i++].toLower();
        const QVariant& v = arguments[argument];
        QString texte;
        bool ok = true;
        switch (type.unicode()) {
        case 'd': {
            const qint64 x = v.toLongLong(&ok);
            texte = ZerosMinimum(QString::number(x), static_cast<int>(precision));
            break;
        }
        case 'u': {
            const quint64 x = v.toULongLong(&ok);
            texte = ZerosMinimum(QString::number(x), static_cast<int>(precision));
            break;
        }
        case 'x': {
            const qint64 x = v.toLongLong(&ok);
            texte = ZerosMinimum(QString::number(static_cast<quint64>(x), 16).toUpper(),
                                 static_cast<int>(precision));
            break;
        }
        case 's':
            texte = v.toString();
            if (precision >= 0 && texte.size() > precision) texte.truncate(precision);
            break;
        case 'f':
            texte = Fixe(v.toDouble(&ok), precision < 0 ? 2 : static_cast<int>(precision), false);
            break;
        case 'n':
            texte = Fixe(v.toDouble(&ok), precision < 0 ? 2 : static_cast<int>(precision), true);
            break;
        case 'e':
            texte = Scientifique(v.toDouble(&ok), precision < 0 ? 15 : static_cast<int>(precision));
            break;
        case 'g':
            texte = Virgule(
                QString::number(v.toDouble(&ok), 'g', precision <= 0 ? 15 : static_cast<int>(precision)));
            break;
        default:
            ok = false;
        }
        if (!ok) {
            resultat += motif.mid(debut, i - debut);
            continue;
        }
        ++argument;
        if (largeur > texte.size())
            texte = gauche ? texte.leftJustified(largeur) : texte.rightJustified(largeur);
        resultat += texte;
    }
    return resultat;
}
