// Week domains (sets of school weeks), the vectors of one 32-bit value per school week, and the
// texts and month sets that describe a domain to the user.
//
// A domain keeps weeks 0 to 55 as a little-endian bit string (bit n = week n) in 8 bytes, the 8th
// always zero; records and files hold those 8 bytes as they are, so the type stays trivially
// copyable. Only weeks 1 to 52 are valid school weeks (`MasqueDomaine`).
#pragma once
#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QtGlobal>
#include <array>
#include <functional>
#include <span>
#include <type_traits>
#include <vector>

// The 7-byte form of a week set (weeks 0 to 55), as some older records keep it.
using TEnsembleSemaines = std::array<quint8, 7>;

struct TDomaine {
    quint8 Octets[8];

    // The 8-byte domain of a 7-byte week set (8th byte zero).
    static TDomaine Implicit(const TEnsembleSemaines& ensemble);

    // Equality on weeks 1 to 52 only.
    static bool Egaux(const TDomaine& a, const TDomaine& b);
    static bool Differents(const TDomaine& a, const TDomaine& b);
    // c := a and b, kept to weeks 1 to 52.
    static void Intersection(const TDomaine& a, const TDomaine& b, TDomaine& c);
    // Copies the 7 bytes of weeks 0 to 55; the destination's 8th byte is left as it is.
    static void Copier(const TDomaine& source, TDomaine& destination);

    // Week n (0 to 55) is in d; false for any other n.
    static bool Contient(int n, const TDomaine& d);
    // Adds week n (0 to 55, not masked); any other n is ignored.
    static void Inclure(TDomaine& d, int n);
    // Nothing when fin < debut; otherwise d := (d + [debut..fin]) kept to weeks 1 to 52.
    static void InclureIntervalle(TDomaine& d, int debut, int fin);

    // Number of weeks among 1 to 55.
    static int NombreSemaines(const TDomaine& d);
    // Lowest week among 1 to 55, 0 when none.
    static int PremiereSemaine(const TDomaine& d);
    // Highest week among 1 to 52, 0 when none.
    static int DerniereSemaine(const TDomaine& d);

    // "[1..3,5]": runs of two weeks or more as "first..last", single weeks alone; "[]" when empty.
    static QString EnTexte(const TDomaine& d);
    // Reads a text of the form above into d (emptied first). False when the brackets are missing or
    // an item is not a valid week or range; the weeks read before that item stay in d.
    static bool DepuisTexte(TDomaine& d, const QString& texte);
    // True when texte is an integer n with 0 < n < 53.
    static bool EstNumeroSemaineValide(const QString& texte, int& n);

    friend bool operator==(const TDomaine& a, const TDomaine& b) { return Egaux(a, b); }
};
static_assert(sizeof(TDomaine) == 8 && std::is_trivially_copyable_v<TDomaine>);

// Weeks 1 to 52: low word $FFFFFFFE, high word $001FFFFF.
inline constexpr TDomaine MasqueDomaine{{0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x1F, 0x00}};

// Per-week vectors: one value per school week 1 to 52, zero at creation. Operation codes:
// 0 add, 1 subtract, 2 multiply, 3 minimum, 4 maximum; any other code leaves the value.
// Arithmetic wraps around on 32 bits.
template <typename T> class TVecteurSemaine {
    static_assert(std::is_same_v<T, qint32> || std::is_same_v<T, quint32>);

public:
    TVecteurSemaine() = default;

    // Value of week `semaine` (1 to 52); std::out_of_range for any other week.
    T Valeur(int semaine) const;

    // For each week W of d from week 1 (or `semaine`) to 52: value[W] := value[W] op x.
    void OperationValeur(int operation, T x, const TDomaine& d);
    void OperationValeurDepuis(int operation, T x, const TDomaine& d, int semaine);
    // For i = 0 to n (and within `source`), W = semaine + i, stopping after week 52: when W is in d,
    // value[W] := value[W] op source[i]. Answers the week after the last one visited (`semaine`
    // itself when none was).
    int OperationVecteur(int operation, std::span<const T> source, int n, const TDomaine& d);
    int OperationVecteurDepuis(int operation, std::span<const T> source, int n, const TDomaine& d,
                               int semaine);

    void AjouterVecteur(const TVecteurSemaine& v);
    void Ajouter(const TDomaine& d, T x);
    void Soustraire(const TDomaine& d, T x);
    void Multiplier(T x);
    // value[w] += x; std::out_of_range for a week outside 1 to 52.
    void AjouterASemaine(int w, T x);
    void AffecterValeur(const TDomaine& d, T x);
    void RAZ();

    // Largest value over the weeks 1 to 52 of d; the type's smallest value when there is none.
    T Maximum(const TDomaine& d) const;
    // d := the weeks whose value is above / below the threshold, or above v's value for that week.
    void SemainesAuDessusDe(T seuil, TDomaine& d) const;
    void SemainesAuDessousDe(T seuil, TDomaine& d) const;
    void SemainesAuDessusDeVecteur(const TVecteurSemaine& v, TDomaine& d) const;

private:
    std::array<T, 52> valeurs_{};
};

// A fixed number of per-week vectors, owned by the list.
template <typename T> class TListeVecteursSemaine {
public:
    explicit TListeVecteursSemaine(int nombre);

    // Vector i (0-based); std::out_of_range outside 0 to Nombre() - 1.
    TVecteurSemaine<T>& Vecteur(int i);
    const TVecteurSemaine<T>& Vecteur(int i) const;
    int Nombre() const { return static_cast<int>(vecteurs_.size()); }

    // Vector i += l's vector i, for every i both lists have.
    void AjouterListe(const TListeVecteursSemaine& l);
    void RAZ();
    void Soustraire(const TDomaine& d, T x);
    void Multiplier(T x);

private:
    std::vector<TVecteurSemaine<T>> vecteurs_;
};

extern template class TVecteurSemaine<qint32>;
extern template class TVecteurSemaine<quint32>;
extern template class TListeVecteursSemaine<qint32>;
extern template class TListeVecteursSemaine<quint32>;

using TVecteurSemaineInteger = TVecteurSemaine<qint32>;
using TListeVecteursSemaineInteger = TListeVecteursSemaine<qint32>;
using TVecteurSemaineCardinal = TVecteurSemaine<quint32>;
using TVecteursSemaineCardinal = TListeVecteursSemaine<quint32>;

// A set of month numbers 1 to 13 of the school year (bit m = month m; month 1 is the origin's).
using TEnsembleMois = quint16;

// Widths read from a date description such as "jjjj d mmmm yyyy" or "dd mm fyy".
struct TDescriptionDate {
    int LargeurJourSemaine = 0;
    int LargeurJour = 0;
    int LargeurMois = 0;
    int LargeurAnnee = 0;
    // "fyy": the year is shown only when the two dates of an interval fall in different years.
    bool AnneeSiDifferente = false;
};

// Texts of domains as dates, and conversions between domains and month sets. Day numbers count
// from the origin's weekday (0); the origin is the first day of school week 1.
class TMethodesDomaine {
public:
    TMethodesDomaine() = delete;

    // Connector words ("le", "du", "au", "entre le", "et le") go through this translation; until
    // one is installed, the language pack's text for the word (the French word as key), else the
    // word as written. An empty function puts that default back.
    static void DefinirTraduction(std::function<QString(const QString&)> traduction);

    // The date of weekday `jour` in the first week of the domain, preceded by "le" when the format
    // starts with it; "?" for a domain without week 1 to 52.
    static QString TexteJourDomaine(const TDomaine& domaine, int jour, const QString& format,
                                    const QDate& origine);
    // The period from day `premierJour` of the first week to day `dernierJour` of the last week,
    // with the connectors the format starts with ("duau", "au", "entrele", "tiret").
    static QString TexteIntervalleDomaine(const TDomaine& domaine, int premierJour, const QString& format,
                                          int dernierJour, const QDate& origine);

    // Parses a date description (already lower-cased) into its widths.
    static TDescriptionDate LireDescriptionDate(const QString& description);
    // The date written with those widths in the user's locale.
    static QString TexteDate(const TDescriptionDate& description, const QDate& date);

    // The months all of whose weeks are in the domain.
    static TEnsembleMois MoisComplets(const TDomaine& domaine, bool parSemaines, const QDate& origine);
    // The weeks of the months of the set, kept to weeks 1 to 52.
    static void DomaineDesMois(TEnsembleMois mois, TDomaine& domaine, const QDate& origine);

    // The 8 bytes as one little-endian 64-bit integer, and back.
    static quint64 DomaineVersEntier(const TDomaine& domaine);
    static void EntierVersDomaine(quint64 entier, TDomaine& domaine);
};
