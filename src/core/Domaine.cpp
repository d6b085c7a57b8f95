#include "core/Domaine.h"

#include "core/CalendrierScolaire.h"
#include "core/Dictionnaire.h"

#include <QtCore/QLocale>
#include <QtCore/QtEndian>
#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace {

constexpr quint64 Masque = 0x001FFFFFFFFFFFFEull;       // weeks 1 to 52
constexpr quint64 Semaines1A55 = 0x00FFFFFFFFFFFFFEull; // weeks 1 to 55

quint64 Bits(const TDomaine& d) {
    return qFromLittleEndian<quint64>(d.Octets);
}

void DefinirBits(TDomaine& d, quint64 bits) {
    qToLittleEndian<quint64>(bits, d.Octets);
}

// Leading blanks, an optional sign and decimal digits, nothing after.
bool LireEntier(const QString& texte, qint64& valeur) {
    int i = 0;
    const int n = static_cast<int>(texte.size());
    while (i < n && texte[i] == u' ')
        ++i;
    bool negatif = false;
    if (i < n && (texte[i] == u'+' || texte[i] == u'-')) {
        negatif = texte[i] == u'-';
        ++i;
    }
    if (i >= n) return false;
    qint64 v = 0;
    for (; i < n; ++i) {
        const QChar c = texte[i];
        if (c < u'0' || c > u'9') return false;
        v = v * 10 + (c.unicode() - u'0');
        if (v > std::numeric_limits<qint32>::max()) return false;
    }
    valeur = negatif ? -v : v;
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TDomaine

TDomaine TDomaine::Implicit(const TEnsembleSemaines& ensemble) {
    TDomaine d{};
    std::memcpy(d.Octets, ensemble.data(), ensemble.size());
    return d;
}

bool TDomaine::Egaux(const TDomaine& a, const TDomaine& b) {
    return ((Bits(a) ^ Bits(b)) & Masque) == 0;
}

bool TDomaine::Differents(const TDomaine& a, const TDomaine& b) {
    return !Egaux(a, b);
}

void TDomaine::Intersection(const TDomaine& a, const TDomaine& b, TDomaine& c) {
    DefinirBits(c, Bits(a) & Bits(b) & Masque);
}

void TDomaine::Copier(const TDomaine& source, TDomaine& destination) {
    std::memcpy(destination.Octets, source.Octets, 7);
}

bool TDomaine::Contient(int n, const TDomaine& d) {
    if (n < 0 || n > 55) return false;
    return (d.Octets[n / 8] >> (n % 8)) & 1;
}

void TDomaine::Inclure(TDomaine& d, int n) {
    if (n < 0 || n > 55) return;
    d.Octets[n / 8] |= quint8(1u << (n % 8));
}

void TDomaine::InclureIntervalle(TDomaine& d, int debut, int fin) {
    if (fin < debut) return;
    const int bas = std::max(debut, 0);
    const int haut = std::min(fin, 63);
    quint64 intervalle = 0;
    if (bas <= haut) {
        const quint64 jusquAHaut = haut == 63 ? ~quint64(0) : (quint64(1) << (haut + 1)) - 1;
        intervalle = jusquAHaut & ~((quint64(1) << bas) - 1);
    }
    DefinirBits(d, (Bits(d) | intervalle) & Masque);
}

int TDomaine::NombreSemaines(const TDomaine& d) {
    return std::popcount(Bits(d) & Semaines1A55);
}

int TDomaine::PremiereSemaine(const TDomaine& d) {
    const quint64 b = Bits(d) & Semaines1A55;
    return b == 0 ? 0 : std::countr_zero(b);
}

int TDomaine::DerniereSemaine(const TDomaine& d) {
    const quint64 b = Bits(d) & Masque;
    return b == 0 ? 0 : 63 - std::countl_zero(b);
}

QString TDomaine::EnTexte(const TDomaine& d) {
    QString texte;
    int longueur = 0;
    // Week 53 is never written: it only closes a run that reaches week 52.
    for (int semaine = 1; semaine <= 53; ++semaine) {
        if (semaine <= 52 && Contient(semaine, d)) {
            ++longueur;
            continue;
        }
        if (longueur == 0) continue;
        if (!texte.isEmpty()) texte += u',';
        const int premiere = semaine - longueur;
        if (longueur >= 2)
            texte += QString::number(premiere) + QStringLiteral("..") + QString::number(semaine - 1);
        else
            texte += QString::number(premiere);
        longueur = 0;
    }
    return u'[' + texte + u']';
}

bool TDomaine::DepuisTexte(TDomaine& d, const QString& texte) {
    d = TDomaine{};
    if (texte.size() < 2 || !texte.startsWith(u'[') || !texte.endsWith(u']')) return false;
    const QString interieur = texte.mid(1, texte.size() - 2);
    if (interieur.isEmpty()) return true;
    const QStringList elements = interieur.split(u',');
    for (const QString& element : elements) {
        const qsizetype points = element.indexOf(QStringLiteral(".."));
        if (points >= 0) {
            int debut = 0;
            int fin = 0;
            if (!EstNumeroSemaineValide(element.left(points), debut) ||
                !EstNumeroSemaineValide(element.mid(points + 2), fin))
                return false;
            InclureIntervalle(d, debut, fin);
        } else {
            int semaine = 0;
            if (!EstNumeroSemaineValide(element, semaine)) return false;
            Inclure(d, semaine);
        }
    }
    return true;
}

bool TDomaine::EstNumeroSemaineValide(const QString& texte, int& n) {
    qint64 valeur = 0;
    if (!LireEntier(texte, valeur)) return false;
    n = static_cast<int>(valeur);
    return valeur > 0 && valeur < 53;
}

// ---------------------------------------------------------------------------------------------
// Per-week vectors

namespace {

template <typename T> T Appliquer(int operation, T a, T b) {
    const quint32 ua = static_cast<quint32>(a);
    const quint32 ub = static_cast<quint32>(b);
    switch (operation) {
    case 0:
        return static_cast<T>(ua + ub);
    case 1:
        return static_cast<T>(ua - ub);
    case 2:
        return static_cast<T>(ua * ub);
    case 3:
        return std::min(a, b);
    case 4:
        return std::max(a, b);
    default:
        return a;
    }
}

void VerifierSemaine(int semaine) {
    if (semaine < 1 || semaine > 52) throw std::out_of_range("semaine hors de 1..52");
}

} // namespace

template <typename T> T TVecteurSemaine<T>::Valeur(int semaine) const {
    VerifierSemaine(semaine);
    return valeurs_[semaine - 1];
}

template <typename T> void TVecteurSemaine<T>::OperationValeur(int operation, T x, const TDomaine& d) {
    OperationValeurDepuis(operation, x, d, 1);
}

template <typename T>
void TVecteurSemaine<T>::OperationValeurDepuis(int operation, T x, const TDomaine& d, int semaine) {
    for (int w = std::max(semaine, 1); w <= 52; ++w)
        if (TDomaine::Contient(w, d)) valeurs_[w - 1] = Appliquer(operation, valeurs_[w - 1], x);
}

template <typename T>
int TVecteurSemaine<T>::OperationVecteur(int operation, std::span<const T> source, int n, const TDomaine& d) {
    return OperationVecteurDepuis(operation, source, n, d, 1);
}

template <typename T>
int TVecteurSemaine<T>::OperationVecteurDepuis(int operation, std::span<const T> source, int n,
                                               const TDomaine& d, int semaine) {
    int suivante = semaine;
    if (semaine > 52) return suivante;
    const qsizetype taille = static_cast<qsizetype>(source.size());
    for (qsizetype i = 0; i <= n && i < taille; ++i) {
        const qint64 w = semaine + i;
        if (w > 52) break;
        // Weeks before 1 have no value: they are passed over.
        if (w >= 1 && TDomaine::Contient(static_cast<int>(w), d))
            valeurs_[w - 1] = Appliquer(operation, valeurs_[w - 1], source[i]);
        suivante = static_cast<int>(w + 1);
    }
    return suivante;
}

template <typename T> void TVecteurSemaine<T>::AjouterVecteur(const TVecteurSemaine& v) {
    for (int i = 0; i < 52; ++i)
        valeurs_[i] = Appliquer(0, valeurs_[i], v.valeurs_[i]);
}

template <typename T> void TVecteurSemaine<T>::Ajouter(const TDomaine& d, T x) {
    OperationValeur(0, x, d);
}

template <typename T> void TVecteurSemaine<T>::Soustraire(const TDomaine& d, T x) {
    OperationValeur(1, x, d);
}

template <typename T> void TVecteurSemaine<T>::Multiplier(T x) {
    for (T& v : valeurs_)
        v = Appliquer(2, v, x);
}

template <typename T> void TVecteurSemaine<T>::AjouterASemaine(int w, T x) {
    VerifierSemaine(w);
    valeurs_[w - 1] = Appliquer(0, valeurs_[w - 1], x);
}

template <typename T> void TVecteurSemaine<T>::AffecterValeur(const TDomaine& d, T x) {
    for (int w = 1; w <= 52; ++w)
        if (TDomaine::Contient(w, d)) valeurs_[w - 1] = x;
}

template <typename T> void TVecteurSemaine<T>::RAZ() {
    valeurs_.fill(T(0));
}

template <typename T> T TVecteurSemaine<T>::Maximum(const TDomaine& d) const {
    T maximum = std::numeric_limits<T>::min();
    for (int w = 1; w <= 52; ++w)
        if (TDomaine::Contient(w, d)) maximum = std::max(maximum, valeurs_[w - 1]);
    return maximum;
}

template <typename T> void TVecteurSemaine<T>::SemainesAuDessusDe(T seuil, TDomaine& d) const {
    d = TDomaine{};
    for (int w = 1; w <= 52; ++w)
        if (valeurs_[w - 1] > seuil) TDomaine::Inclure(d, w);
}

template <typename T> void TVecteurSemaine<T>::SemainesAuDessousDe(T seuil, TDomaine& d) const {
    d = TDomaine{};
    for (int w = 1; w <= 52; ++w)
        if (valeurs_[w - 1] < seuil) TDomaine::Inclure(d, w);
}

template <typename T>
void TVecteurSemaine<T>::SemainesAuDessusDeVecteur(const TVecteurSemaine& v, TDomaine& d) const {
    d = TDomaine{};
    for (int w = 1; w <= 52; ++w)
        if (valeurs_[w - 1] > v.valeurs_[w - 1]) TDomaine::Inclure(d, w);
}

template <typename T>
TListeVecteursSemaine<T>::TListeVecteursSemaine(int nombre)
    : vecteurs_(static_cast<size_t>(std::max(nombre, 0))) {}

template <typename T> TVecteurSemaine<T>& TListeVecteursSemaine<T>::Vecteur(int i) {
    if (i < 0 || i >= Nombre()) throw std::out_of_range("indice de vecteur hors limites");
    return vecteurs_[static_cast<size_t>(i)];
}

template <typename T> const TVecteurSemaine<T>& TListeVecteursSemaine<T>::Vecteur(int i) const {
    if (i < 0 || i >= Nombre()) throw std::out_of_range("indice de vecteur hors limites");
    return vecteurs_[static_cast<size_t>(i)];
}

template <typename T> void TListeVecteursSemaine<T>::AjouterListe(const TListeVecteursSemaine& l) {
    const size_t n = std::min(vecteurs_.size(), l.vecteurs_.size());
    for (size_t i = 0; i < n; ++i)
        vecteurs_[i].AjouterVecteur(l.vecteurs_[i]);
}

template <typename T> void TListeVecteursSemaine<T>::RAZ() {
    for (auto& v : vecteurs_)
        v.RAZ();
}

template <typename T> void TListeVecteursSemaine<T>::Soustraire(const TDomaine& d, T x) {
    for (auto& v : vecteurs_)
        v.Soustraire(d, x);
}

template <typename T> void TListeVecteursSemaine<T>::Multiplier(T x) {
    for (auto& v : vecteurs_)
        v.Multiplier(x);
}

template class TVecteurSemaine<qint32>;
template class TVecteurSemaine<quint32>;
template class TListeVecteursSemaine<qint32>;
template class TListeVecteursSemaine<quint32>;

// ---------------------------------------------------------------------------------------------
// TMethodesDomaine

namespace {

std::function<QString(const QString&)>& TraductionDomaine() {
    static std::function<QString(const QString&)> traduction;
    return traduction;
}

// The installed translation, else the language pack's text for the French word, else the word.
QString TraduireConnecteur(const QString& texte) {
    const auto& traduction = TraductionDomaine();
    if (traduction) return traduction(texte);
    const QString traduit = Traduire(texte);
    return traduit.isEmpty() ? texte : traduit;
}

bool EstVide(const TDomaine& d) {
    return (Bits(d) & Masque) == 0;
}

// The date of day `jour` (0 = the origin's weekday) of school week `semaine`.
QDate DateDuJour(const QDate& origine, int semaine, int jour) {
    return origine.addDays(7 * (qint64(semaine) - 1) + jour);
}

QString Nombre(int valeur, int chiffres) {
    return QStringLiteral("%1").arg(valeur, chiffres, 10, QChar(u'0'));
}

// Writes a date with the day/month/year pattern letters of the format descriptions: d and dd the
// day, ddd and dddd the short and long weekday name, ddddd and dddddd the locale's short and long
// date; m and mm the month number, mmm and mmmm its short and long name; y and yy the year on two
// digits, longer runs on four. Any other character is written as it is.
QString FormaterDate(const QString& motif, const QDate& date) {
    const QLocale locale;
    QString texte;
    const qsizetype n = motif.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = motif[i].toLower();
        if (c != u'd' && c != u'm' && c != u'y') {
            texte += motif[i++];
            continue;
        }
        int compte = 0;
        while (i < n && motif[i].toLower() == c) {
            ++i;
            ++compte;
        }
        if (c == u'd') {
            switch (compte) {
            case 1:
            case 2:
                texte += Nombre(date.day(), compte);
                break;
            case 3:
                texte += locale.dayName(date.dayOfWeek(), QLocale::ShortFormat);
                break;
            case 4:
                texte += locale.dayName(date.dayOfWeek(), QLocale::LongFormat);
                break;
            case 5:
                texte += locale.toString(date, QLocale::ShortFormat);
                break;
            default:
                texte += locale.toString(date, QLocale::LongFormat);
                break;
            }
        } else if (c == u'm') {
            switch (compte) {
            case 1:
            case 2:
                texte += Nombre(date.month(), compte);
                break;
            case 3:
                texte += locale.monthName(date.month(), QLocale::ShortFormat);
                break;
            default:
                texte += locale.monthName(date.month(), QLocale::LongFormat);
                break;
            }
        } else {
            if (compte <= 2)
                texte += Nombre(((date.year() % 100) + 100) % 100, 2);
            else
                texte += Nombre(date.year(), 4);
        }
    }
    return texte;
}

struct Connecteurs {
    QString avant;
    QString entre;
    bool tiret = false;
};

} // namespace

void TMethodesDomaine::DefinirTraduction(std::function<QString(const QString&)> traduction) {
    TraductionDomaine() = std::move(traduction);
}

TDescriptionDate TMethodesDomaine::LireDescriptionDate(const QString& description) {
    TDescriptionDate r;
    const qsizetype n = description.size();
    qsizetype i = 0;
    auto sauterBlancs = [&] {
        while (i < n && description[i].isSpace())
            ++i;
    };
    auto suite = [&](QChar lettre) {
        int compte = 0;
        while (i < n && description[i] == lettre) {
            ++i;
            ++compte;
        }
        return compte;
    };
    sauterBlancs();
    if (description.contains(u'j')) {
        r.LargeurJourSemaine = suite(u'j');
        sauterBlancs();
    }
    r.LargeurJour = suite(u'd');
    sauterBlancs();
    r.LargeurMois = suite(u'm');
    sauterBlancs();
    const QString reste = description.mid(i);
    if (reste.startsWith(QStringLiteral("fyy")))
        r.AnneeSiDifferente = true;
    else if (reste.contains(u'y'))
        r.LargeurAnnee = suite(u'y');
    return r;
}

QString TMethodesDomaine::TexteDate(const TDescriptionDate& description, const QDate& date) {
    const QString separateur = description.LargeurMois == 2 ? QStringLiteral("/") : QStringLiteral(" ");
    QString motif = QString(std::max(description.LargeurJourSemaine, 0), u'd') + u' ' +
                    QString(std::max(description.LargeurJour, 0), u'd') + separateur +
                    QString(std::max(description.LargeurMois, 0), u'm') + separateur +
                    QString(std::max(description.LargeurAnnee, 0), u'y');
    motif = motif.trimmed();
    if (motif.endsWith(u'/')) motif.chop(1);
    return FormaterDate(motif, date).trimmed();
}

QString TMethodesDomaine::TexteJourDomaine(const TDomaine& domaine, int jour, const QString& format,
                                           const QDate& origine) {
    if (EstVide(domaine)) return QStringLiteral("?");
    QString f = format.toLower().trimmed();
    QString connecteur;
    if (f.contains(QStringLiteral("le"))) {
        connecteur = TraduireConnecteur(QStringLiteral("le")) + u' ';
        f.remove(0, 2);
    }
    const QDate date = DateDuJour(origine, TDomaine::PremiereSemaine(domaine), jour);
    return (connecteur + TexteDate(LireDescriptionDate(f), date).trimmed()).trimmed();
}

QString TMethodesDomaine::TexteIntervalleDomaine(const TDomaine& domaine, int premierJour,
                                                 const QString& format, int dernierJour,
                                                 const QDate& origine) {
    if (EstVide(domaine)) return QStringLiteral("?");
    const bool seule = std::popcount(Bits(domaine) & Masque) == 1 && premierJour == dernierJour;

    QString f = format.toLower().trimmed();
    Connecteurs c;
    if (f.contains(QStringLiteral("au")) && f.contains(QStringLiteral("du"))) {
        f.remove(0, 4);
        c.avant = TraduireConnecteur(seule ? QStringLiteral("le") : QStringLiteral("du"));
        if (!seule) c.entre = TraduireConnecteur(QStringLiteral("au"));
    } else if (f.contains(QStringLiteral("au"))) {
        f.remove(0, 2);
        if (!seule) c.entre = TraduireConnecteur(QStringLiteral("au"));
    } else if (f.contains(QStringLiteral("entrele"))) {
        f.remove(0, 7);
        c.avant = TraduireConnecteur(seule ? QStringLiteral("le") : QStringLiteral("entre le"));
        if (!seule) c.entre = TraduireConnecteur(QStringLiteral("et le"));
    } else if (f.contains(QStringLiteral("tiret"))) {
        f.remove(0, 5);
        c.tiret = true;
        if (!seule) c.entre = QStringLiteral("-");
    }
    if (!c.avant.isEmpty()) c.avant += u' ';
    if (!c.entre.isEmpty()) c.entre = u' ' + c.entre + u' ';

    TDescriptionDate largeurs = LireDescriptionDate(f);
    const QDate debut = DateDuJour(origine, TDomaine::PremiereSemaine(domaine), premierJour);
    const QDate fin = DateDuJour(origine, TDomaine::DerniereSemaine(domaine), dernierJour);

    if (seule) return (c.avant + TexteDate(largeurs, debut)).trimmed();

    const bool memeAnnee = debut.year() == fin.year();
    if (largeurs.AnneeSiDifferente && largeurs.LargeurAnnee == 0 && !memeAnnee) largeurs.LargeurAnnee = 2;
    const QString texteFin = TexteDate(largeurs, fin);
    TDescriptionDate largeursDebut = largeurs;
    if (!c.tiret) {
        if (largeurs.LargeurAnnee > 0 && largeurs.LargeurMois > 2 && memeAnnee)
            largeursDebut.LargeurAnnee = 0;
        if (largeurs.LargeurMois > 2 && memeAnnee && debut.month() == fin.month())
            largeursDebut.LargeurMois = 0;
    }
    const QString texteDebut = TexteDate(largeursDebut, debut);
    return (c.avant + texteDebut + c.entre + texteFin).trimmed();
}

TEnsembleMois TMethodesDomaine::MoisComplets(const TDomaine& domaine, bool parSemaines,
                                             const QDate& origine) {
    TEnsembleMois mois = 0;
    if (EstVide(domaine)) return mois;
    const quint64 bits = Bits(domaine);
    auto toutesPresentes = [bits](int premiere, int derniere) {
        for (int w = premiere; w <= derniere; ++w)
            if (((bits >> w) & 1) == 0) return false;
        return true;
    };
    auto ajouter = [&mois](int decalage) {
        if (decalage >= 1 && decalage <= 13) mois |= TEnsembleMois(1u << decalage);
    };
    if (parSemaines) {
        int semaine = 1;
        while (semaine <= 52) {
            const TMoisDeSemaine m = TMethodesCalendrier::MoisDeSemaine(semaine, origine);
            const int premiere = std::max(m.Premiere, 1);
            const int derniere = std::min(m.Derniere, 52);
            if (premiere <= derniere && toutesPresentes(premiere, derniere)) ajouter(m.Decalage);
            // Always move forward, whatever the month's weeks say.
            semaine = std::max(derniere, semaine) + 1;
        }
    } else {
        for (int decalage = 1; decalage <= 13; ++decalage) {
            const TSemainesMois s = TMethodesCalendrier::SemainesDuMois(decalage, origine, true);
            if (s.Premiere > s.Derniere) continue;
            if (toutesPresentes(s.Premiere, s.Derniere)) ajouter(decalage);
        }
    }
    return mois;
}

void TMethodesDomaine::DomaineDesMois(TEnsembleMois mois, TDomaine& domaine, const QDate& origine) {
    domaine = TDomaine{};
    for (int decalage = 1; decalage <= 13; ++decalage) {
        if (((mois >> decalage) & 1) == 0) continue;
        const TSemainesMois s = TMethodesCalendrier::SemainesDuMois(decalage, origine, true);
        TDomaine::InclureIntervalle(domaine, s.Premiere, s.Derniere);
    }
    DefinirBits(domaine, Bits(domaine) & Masque);
}

quint64 TMethodesDomaine::DomaineVersEntier(const TDomaine& domaine) {
    return Bits(domaine);
}

void TMethodesDomaine::EntierVersDomaine(quint64 entier, TDomaine& domaine) {
    DefinirBits(domaine, entier);
}
