#include "core/Conteneurs.h"

#include "core/Textes.h"

#include <QtCore/QDate>
#include <QtCore/QtEndian>
#include <cmath>
#include <cstring>
#include <iterator>
#include <mutex>
#include <string>

EVerificationEtendue::EVerificationEtendue()
    : ExceptionZef(QStringLiteral("Erreur de vérification d'étendue")) {}
EVerificationEtendue::EVerificationEtendue(const QString& message) : ExceptionZef(message) {}

void LeverErreurEtendue() {
    throw EVerificationEtendue();
}

void LeverListeNonTriee() {
    throw EVerificationEtendue(
        QStringLiteral("Liste non triée en argument de TEMPLATE_ENSEMBLE.AssignSorted"));
}

template class TListe<quint32>;
template class TEnsemble<quint32>;
template class TListe<qint32>;
template class TEnsemble<qint32>;
template class TListe<QString>;
template class TListe<TGenreRessourceEtNumero>;
template class TEnsemble<TGenreRessourceEtNumero>;
template class TMapping<quint32, quint32>;
template class TMapping<quint8, EnsembleCardinal>;

void MappingOctetEnsembleCardinal::AjouterA(quint8 clef, quint32 valeur) {
    EnsembleCardinal ensemble = Valeur(clef);
    if (ensemble.Ajouter(valeur) || !Existe(clef)) Affecter(clef, ensemble);
}

bool MappingOctetEnsembleCardinal::Contient(quint8 clef, quint32 valeur) const {
    return Valeur(clef).Contient(valeur);
}

void MappingCardinalEnsembleCardinal::AjouterElement(quint32 clef, quint32 element) {
    EnsembleCardinal ensemble = Valeur(clef);
    if (ensemble.Ajouter(element) || !Existe(clef)) Affecter(clef, ensemble);
}

bool MappingCardinalEnsembleCardinal::ContientElement(quint32 clef, quint32 element) const {
    return Valeur(clef).Contient(element);
}

// ---- Key comparison routines ----

namespace {

template <class T> T Lire(const void* base, qintptr i) {
    T v;
    std::memcpy(&v, static_cast<const unsigned char*>(base) + i * static_cast<qintptr>(sizeof(T)), sizeof(T));
    return v;
}

template <class T> int Trois(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Text of a short string of `taille` bytes: a 16-bit length then UTF-16 units; the length is
// bounded by the room the field has. Not ChaineCourteVersChaineParTaille, which raises on a damaged
// length: a key comparison must not raise, the indexes sort and merge their entries with it.
QString TexteChaineCourte(const void* p, qintptr taille) {
    if (taille < 2) return {};
    const qintptr longueur = std::min<qintptr>(Lire<quint16>(p, 0), (taille - 2) / 2);
    QString texte(static_cast<int>(longueur), Qt::Uninitialized);
    std::memcpy(texte.data(), static_cast<const char*>(p) + 2, static_cast<size_t>(longueur) * 2);
    return texte;
}

// The day is the day count truncated toward zero. Not JoursVersDateTime: it builds a local date-time
// (a time-zone lookup) and rounds the time into the next day, too slow and not the same day for a
// key comparison. A count no date can have (not finite, beyond any calendar) is month 0.
int MoisDe(double jours) {
    if (!std::isfinite(jours) || std::fabs(jours) >= 1e15) return 0;
    const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(std::trunc(jours)));
    return date.year() * 12 + date.month();
}

} // namespace

int ComparerOctets(const void* a, const void* b, qintptr parametre) {
    if (parametre <= 0) return 0;
    const int c = std::memcmp(a, b, static_cast<size_t>(parametre));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}
int ComparerOctetsInverse(const void* a, const void* b, qintptr parametre) {
    return -ComparerOctets(a, b, parametre);
}

int ComparerChainesFixes(const void* a, const void* b, qintptr parametre) {
    for (qintptr i = 0; i < parametre; ++i) {
        const quint16 ca = Lire<quint16>(a, i), cb = Lire<quint16>(b, i);
        if (ca != cb) return ca < cb ? -1 : 1;
        if (ca == 0) break;
    }
    return 0;
}

int ComparerChainesCourtes(const void* a, const void* b, qintptr parametre) {
    if (ComparerOctets(a, b, parametre) == 0) return 0;
    return ComparerChainesSansCasse(TexteChaineCourte(a, parametre), TexteChaineCourte(b, parametre));
}
int ComparerChainesCourtesInverse(const void* a, const void* b, qintptr parametre) {
    return -ComparerChainesCourtes(a, b, parametre);
}

int ComparerChaines(const void* a, const void* b, qintptr) {
    const auto& ta = *static_cast<const QString*>(a);
    const auto& tb = *static_cast<const QString*>(b);
    if (ta.isSharedWith(tb)) return 0;
    return ComparerChainesSansCasse(ta, tb);
}

int ComparerByte(const void* a, const void* b, qintptr) {
    return Trois(Lire<quint8>(a, 0), Lire<quint8>(b, 0));
}
int ComparerByteInverse(const void* a, const void* b, qintptr p) {
    return -ComparerByte(a, b, p);
}

int ComparerCardinal(const void* a, const void* b, qintptr) {
    return Trois(Lire<quint32>(a, 0), Lire<quint32>(b, 0));
}
int ComparerCardinalInverse(const void* a, const void* b, qintptr p) {
    return -ComparerCardinal(a, b, p);
}

int ComparerCardinaux(const void* a, const void* b, qintptr parametre) {
    for (qintptr i = 0; i < parametre / 4; ++i)
        if (const int c = Trois(Lire<quint32>(a, i), Lire<quint32>(b, i))) return c;
    return 0;
}

int ComparerInteger(const void* a, const void* b, qintptr) {
    return Trois(Lire<qint32>(a, 0), Lire<qint32>(b, 0));
}
int ComparerIntegerInverse(const void* a, const void* b, qintptr p) {
    return -ComparerInteger(a, b, p);
}

int ComparerReels(const void* a, const void* b, qintptr parametre) {
    for (qintptr i = 0; i < parametre / 8; ++i)
        if (const int c = Trois(Lire<double>(a, i), Lire<double>(b, i))) return c;
    return 0;
}
int ComparerReelsInverse(const void* a, const void* b, qintptr p) {
    return -ComparerReels(a, b, p);
}

int ComparerMois(const void* a, const void* b, qintptr) {
    return Trois(MoisDe(Lire<double>(a, 0)), MoisDe(Lire<double>(b, 0)));
}

int ComparerDomaines(const void* a, const void* b, qintptr) {
    constexpr quint64 masque = 0x001FFFFFFFFFFFFEull; // weeks 1 to 52
    const quint64 da = qFromLittleEndian<quint64>(a), db = qFromLittleEndian<quint64>(b);
    const quint64 difference = (da ^ db) & masque;
    if (difference == 0) return 0;
    const quint64 semaine = difference & (~difference + 1); // lowest week in only one of them
    return (da & semaine) ? -1 : 1;
}

// ---- Forms of key fields ----

namespace {

template <class T> bool FormeNombre(const void* champ, qintptr, std::string& forme) {
    AjouterNombreOrdonne(forme, Lire<T>(champ, 0));
    return true;
}

bool FormeOctetsParametre(const void* champ, qintptr parametre, std::string& forme) {
    if (parametre > 0) forme.append(static_cast<const char*>(champ), static_cast<size_t>(parametre));
    return true;
}

bool FormeCardinaux(const void* champ, qintptr parametre, std::string& forme) {
    for (qintptr i = 0; i < parametre / 4; ++i)
        AjouterNombreOrdonne(forme, Lire<quint32>(champ, i));
    return true;
}

// Doubles compared exactly: -0 equals 0, and a NaN, equal to every value, has no form.
bool FormeReels(const void* champ, qintptr parametre, std::string& forme) {
    for (qintptr i = 0; i < parametre / 8; ++i) {
        const double v = Lire<double>(champ, i);
        if (std::isnan(v)) return false;
        AjouterNombreOrdonne(forme, v);
    }
    return true;
}

// The text TexteChaineCourte reads, without building it.
bool FormeChaineCourte(const void* champ, qintptr taille, std::string& forme) {
    char16_t texte[2048];
    const qintptr longueur = taille < 2 ? 0 : std::min<qintptr>(Lire<quint16>(champ, 0), (taille - 2) / 2);
    if (longueur > qintptr(std::size(texte))) return false;
    std::memcpy(texte, static_cast<const char*>(champ) + 2, static_cast<size_t>(longueur) * 2);
    return AjouterCleTriSansCasse(texte, static_cast<int32_t>(longueur), forme);
}

struct FormeEnregistree {
    TRoutineComparaison routine;
    TFormeCle forme;
};

std::vector<FormeEnregistree>& FormesEnregistrees() {
    static std::vector<FormeEnregistree> formes;
    return formes;
}

std::mutex& VerrouFormesCles() {
    static std::mutex verrou;
    return verrou;
}

} // namespace

TFormeCle FormeCle(TRoutineComparaison routine) {
    // Numbers and bytes have forms in their order, so that a bulk load sorts by the forms alone.
    if (routine == ComparerByte) return {FormeNombre<quint8>, 1, false};
    if (routine == ComparerByteInverse) return {FormeNombre<quint8>, -1, false};
    if (routine == ComparerCardinal) return {FormeNombre<quint32>, 1, false};
    if (routine == ComparerCardinalInverse) return {FormeNombre<quint32>, -1, false};
    if (routine == ComparerInteger) return {FormeNombre<qint32>, 1, false};
    if (routine == ComparerIntegerInverse) return {FormeNombre<qint32>, -1, false};
    if (routine == ComparerOctets) return {FormeOctetsParametre, 1, false};
    if (routine == ComparerOctetsInverse) return {FormeOctetsParametre, -1, false};
    if (routine == ComparerCardinaux) return {FormeCardinaux, 1, false};
    if (routine == ComparerReels) return {FormeReels, 1, false};
    if (routine == ComparerReelsInverse) return {FormeReels, -1, false};
    if (routine == ComparerChainesCourtes) return {FormeChaineCourte, 1, true};
    if (routine == ComparerChainesCourtesInverse) return {FormeChaineCourte, -1, true};
    const std::lock_guard<std::mutex> garde(VerrouFormesCles());
    for (const FormeEnregistree& f : FormesEnregistrees())
        if (f.routine == routine) return f.forme;
    return {};
}

void EnregistrerFormeCle(TRoutineComparaison routine, TFormeCle forme) {
    const std::lock_guard<std::mutex> garde(VerrouFormesCles());
    for (FormeEnregistree& f : FormesEnregistrees()) {
        if (f.routine == routine) {
            f.forme = forme;
            return;
        }
    }
    FormesEnregistrees().push_back({routine, forme});
}
