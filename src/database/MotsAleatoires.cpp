#include "database/MotsAleatoires.h"

#include <algorithm>
#include <cmath>

namespace {

const TypeLem Lemmes[TRandomMot::NombreGroupes] = {
    // vowel groups
    {"a", 20590},
    {"e", 10397},
    {"en", 9761},
    {"in", 8456},
    {"o", 3649},
    {"i", 3313},
    {"an", 1522},
    {"u", 1056},
    {"au", 917},
    {"ou", 504},
    {"ai", 453},
    {"on", 198},
    {"oe", 141},
    {"eu", 96},
    {"oi", 91},
    // consonant groups
    {"r", 38553},
    {"d", 35986},
    {"c", 22370},
    {"s", 15724},
    {"p", 15145},
    {"m", 12979},
    {"b", 8699},
    {"t", 7556},
    {"f", 7096},
    {"pr", 6263},
    {"v", 5878},
    {"l", 5705},
    {"tr", 5277},
    {"h", 4567},
    {"g", 3944},
    {"ch", 3690},
    {"n", 2872},
    {"gr", 2700},
    {"cr", 2288},
    {"br", 2262},
    {"fr", 2192},
    {"j", 1932},
    {"cl", 1717},
    {"pl", 1677},
    {"st", 1454},
    {"fl", 1390},
    {"bl", 1106},
    {"sc", 933},
    {"qu", 799},
    {"gu", 651},
    {"dr", 630},
    {"gl", 610},
    {"sp", 559},
    {"z", 467},
    {"k", 358},
    {"vr", 117},
    {"y", 78},
    {"w", 53},
    {"x", 30},
    {"kr", 8},
};

constexpr int IndiceH = 28;

// Letters after which a consonant is not doubled.
constexpr QLatin1String Consonnes("bcdfghjklmnpqrstvwxz");
// Single consonants that may be doubled after a vowel.
constexpr QLatin1String Doublables("cfgprst");

std::mt19937& AleaDuThread() {
    thread_local std::mt19937 alea{std::random_device{}()};
    return alea;
}

int Uniforme(std::mt19937& alea, int min, int max) {
    return std::uniform_int_distribution<int>(min, max)(alea);
}

QString Generer(std::mt19937& alea, int LongueurMax) {
    // 1. The target length.
    std::normal_distribution<double> normale(9.6, 4.8);
    qint64 L = 0;
    do {
        L = static_cast<qint64>(std::trunc(normale(alea)));
    } while (L < 1 || (LongueurMax > 1 && L >= LongueurMax));

    // 2. The first group is drawn from the whole table; its kind starts the alternation.
    int C = Uniforme(alea, 0, TRandomMot::PoidsTotal - 1);
    bool voyelle = C < TRandomMot::PoidsVoyelles;
    QString mot;
    for (;;) {
        const int i = TRandomMot::IndiceGroupe(C);
        const QLatin1String groupe(Lemmes[i].Texte);
        // "h" only opens a word.
        if (!(i == IndiceH && !mot.isEmpty())) {
            const bool estVoyelle = i < TRandomMot::NombreVoyelles;
            if (!estVoyelle && groupe.size() == 1 && Doublables.contains(groupe[0]) && !mot.isEmpty() &&
                !Consonnes.contains(mot.back())) {
                if (groupe[0] != u'r' || std::uniform_real_distribution<double>(0.0, 1.0)(alea) < 0.5)
                    mot += groupe;
            }
            mot += groupe;
            if (estVoyelle && mot.size() > L) break;
            voyelle = !voyelle;
        }
        C = voyelle ? Uniforme(alea, 0, TRandomMot::PoidsVoyelles - 1)
                    : Uniforme(alea, TRandomMot::PoidsVoyelles, TRandomMot::PoidsTotal - 1);
    }

    // 4. A word longer than the limit keeps LongueurMax - 1 characters, but never fewer than one:
    // with a limit of 1 every word would otherwise be empty.
    if (LongueurMax > 0 && mot.size() > LongueurMax) mot.truncate(std::max(LongueurMax - 1, 1));
    return mot;
}

} // namespace

TRandomMot::TRandomMot(std::uint32_t graine) : alea_(graine) {}

QString TRandomMot::Mot(int LongueurMax) {
    return Generer(alea_, LongueurMax);
}

void TRandomMot::GenererMot(int LongueurMax, QString& Mot) {
    Mot = Generer(AleaDuThread(), LongueurMax);
}

QString TRandomMot::GenererMot(int LongueurMax) {
    return Generer(AleaDuThread(), LongueurMax);
}

void TRandomMot::Semer(std::uint32_t graine) {
    AleaDuThread().seed(graine);
}

std::span<const TypeLem> TRandomMot::Groupes() {
    return Lemmes;
}

int TRandomMot::IndiceGroupe(int C) {
    for (int i = 0; i < NombreGroupes; ++i) {
        if (Lemmes[i].Poids > C) return i;
        C -= Lemmes[i].Poids;
    }
    // C beyond the table's weight: the last group, as a weighted pick over the whole table ends.
    return NombreGroupes - 1;
}
