#include "core/PileAppels.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <memory>
#include <stdexcept>

namespace {

const QString CRLF = QStringLiteral("\r\n");

// Bounds the stack taken: a runaway recursion must not make the diagnostic itself fail.
constexpr int MaximumAppels = 4096;

QString Demangler(const char* nom) {
    int statut = 0;
    std::unique_ptr<char, decltype(&std::free)> clair(abi::__cxa_demangle(nom, nullptr, nullptr, &statut),
                                                      &std::free);
    return QString::fromUtf8(statut == 0 && clair ? clair.get() : nom);
}

QString NomSansDossier(const QString& fichier) {
    return QFileInfo(fichier).fileName();
}

// The module's file name up to its first ".": "libQt6Core.so.6" -> "libQt6Core".
QString NomUniteDeModule(const QString& fichier) {
    const QString nom = NomSansDossier(fichier);
    const qsizetype point = nom.indexOf(u'.');
    return point < 0 ? nom : nom.left(point);
}

bool TraceurPresent() {
    QFile statut(QStringLiteral("/proc/self/status"));
    if (!statut.open(QIODevice::ReadOnly)) return false;
    while (!statut.atEnd()) {
        const QByteArray ligne = statut.readLine(4096);
        if (ligne.startsWith("TracerPid:")) return ligne.mid(10).trimmed().toLongLong() != 0;
    }
    return false;
}

bool DemanderSurSortieErreur(const QString& titre, const QString& texte) {
    std::fprintf(stderr, "%s\n%s\n", titre.toUtf8().constData(), texte.toUtf8().constData());
    return true;
}

void Pieger() {
    std::raise(SIGTRAP);
}

TCrochetsAnomalie& Crochets() {
    static TCrochetsAnomalie crochets;
    return crochets;
}

} // namespace

bool InfoPosition(quintptr Adresse, TypeInfoPosition& Info) {
    Info = TypeInfoPosition{};
    try {
        Dl_info d{};
        if (Adresse == 0 || dladdr(reinterpret_cast<void*>(Adresse), &d) == 0) return false;
        Info.Source.Module = reinterpret_cast<quintptr>(d.dli_fbase);
        if (d.dli_fname != nullptr) Info.Source.NomFichier = QFile::decodeName(d.dli_fname);
        if (d.dli_sname == nullptr || d.dli_saddr == nullptr) return false;
        Info.Adresse = Adresse;
        Info.NomUnite = NomUniteDeModule(Info.Source.NomFichier);
        Info.NomProcedure = Demangler(d.dli_sname);
        Info.DecalageProcedure = Adresse - reinterpret_cast<quintptr>(d.dli_saddr);
        return true;
    } catch (...) {
        return false;
    }
}

TPileDAppel::TPileDAppel(int Ignorer) {
    std::vector<void*> tampon(64);
    int n = 0;
    for (;;) {
        n = backtrace(tampon.data(), static_cast<int>(tampon.size()));
        if (n < static_cast<int>(tampon.size()) || static_cast<int>(tampon.size()) >= MaximumAppels) break;
        tampon.resize(tampon.size() * 2);
    }
    // The first call is the call of this constructor: the entry of the address it returns to. The
    // entries before it lie in this constructor and in whatever intercepts backtrace (sanitizers).
    void* const retour = __builtin_extract_return_addr(__builtin_return_address(0));
    int appelant = 1;
    for (int i = 0; i < n; ++i)
        if (tampon[i] == retour) {
            appelant = i;
            break;
        }
    const qint64 debut = qint64(appelant) + std::max(Ignorer, 0);
    for (qint64 i = debut; i < n; ++i) {
        const auto adresse = reinterpret_cast<quintptr>(tampon[static_cast<size_t>(i)]);
        if (adresse == 0) continue;
        appels_.push_back({adresse - 1, static_cast<quint32>(appels_.size() + 1)});
    }
}

const TAppel& TPileDAppel::Appel(int Index) const {
    if (Index < 0 || Index >= Nombre()) throw std::out_of_range("TPileDAppel::Appel");
    return appels_[static_cast<size_t>(Index)];
}

QString TPileDAppel::TexteAppel(const QString& Mode, quintptr Adresse) {
    TypeInfoPosition info;
    const bool trouve = InfoPosition(Adresse, info);
    return TextePosition(Mode, Adresse, trouve, info);
}

QString TPileDAppel::TextePosition(const QString& Mode, quintptr Adresse, bool trouve,
                                   const TypeInfoPosition& Info) {
    const QString adresse =
        u'[' + QStringLiteral("%1").arg(Adresse, int(sizeof(quintptr) * 2), 16, QChar(u'0')).toUpper() + u']';
    const bool complet = Mode.isEmpty();
    QString texte;
    if (!trouve) {
        texte = adresse;
    } else if (Info.Ligne == 0) {
        if (Info.NomUnite.isEmpty())
            texte = adresse + u' ' + Info.NomProcedure;
        else if (complet)
            texte = adresse + u' ' + Info.NomUnite + u'.' + Info.NomProcedure;
        else
            texte = Info.NomUnite + u'.' + Info.NomProcedure;
    } else if (complet) {
        texte = adresse + u' ' + Info.NomUnite + u'.' + Info.NomProcedure +
                QStringLiteral(" (Line %1, \"%2\")").arg(Info.Ligne).arg(Info.NomSource);
    } else {
        texte = Info.NomUnite + u'.' + Info.NomProcedure + QStringLiteral(" (ligne %1)").arg(Info.Ligne);
    }
    if (complet)
        texte.insert(adresse.size(), u'{' + NomSansDossier(Info.Source.NomFichier).leftJustified(12) + u'}');
    return texte;
}

QString TPileDAppel::TexteAppels(int Profondeur, const QString& Mode, const QString& Separateur) const {
    const int n = Profondeur <= 0 ? Nombre() : std::min(Profondeur, Nombre());
    const QString& fin = Separateur.isEmpty() ? CRLF : Separateur;
    QString texte;
    for (int i = 0; i < n; ++i)
        texte += TexteAppel(Mode, appels_[static_cast<size_t>(i)].Adresse) + fin;
    return texte;
}

QString TPileDAppel::TexteSimple(int Profondeur, const QString& Separateur) const {
    return TexteAppels(Profondeur, QStringLiteral("simple"), Separateur);
}

void DefinirCrochetsAnomalie(TCrochetsAnomalie crochets) {
    Crochets() = std::move(crochets);
}

void SignalerAnomalie(const QString& Message, bool Echec, int Profondeur) {
    if (!Echec) return;
    const TCrochetsAnomalie& c = Crochets();
    if (!(c.DebogueurPresent ? c.DebogueurPresent() : TraceurPresent())) return;
    const TPileDAppel pile(1);
    const QString texte =
        Message + CRLF + CRLF + pile.TexteSimple(Profondeur, CRLF) + CRLF + CRLF +
        QStringLiteral("Cliquez sur OK pour mettre un point d'arrêt ou Annuler pour continuer.");
    const bool ok = c.Demander ? c.Demander(QStringLiteral("DEBUG"), texte)
                               : DemanderSurSortieErreur(QStringLiteral("DEBUG"), texte);
    if (!ok) return;
    if (c.PointDArret)
        c.PointDArret();
    else
        Pieger();
}
