// Random pronounceable words that look French, for naming the records that the built-in service
// tests create: vowel groups and consonant groups alternate, each drawn with a fixed weight.
#pragma once
#include <QtCore/QString>
#include <cstdint>
#include <random>
#include <span>

// A letter group and its weight.
struct TypeLem {
    const char* Texte;
    int Poids;
};

class TRandomMot {
public:
    // The vowel groups come first in the table, then the consonant groups.
    static constexpr int NombreVoyelles = 15;
    static constexpr int NombreGroupes = 55;
    static constexpr int PoidsVoyelles = 61144;
    static constexpr int PoidsTotal = 287459;

    // A generator of its own, seeded: the same seed gives the same words.
    explicit TRandomMot(std::uint32_t graine);

    // A word of at most LongueurMax characters (0 or less: no limit). A word that comes out longer
    // keeps its first LongueurMax - 1 characters, and at least one.
    QString Mot(int LongueurMax);

    // The same from the calling thread's generator, seeded at random.
    static void GenererMot(int LongueurMax, QString& Mot);
    static QString GenererMot(int LongueurMax);
    // Seeds the calling thread's generator (tests).
    static void Semer(std::uint32_t graine);

    // The table of 55 groups, in draw order.
    static std::span<const TypeLem> Groupes();
    // The index of the group picked by C (0 to PoidsTotal - 1): the first entry whose weight
    // exceeds what is left of C after the weights of the entries before it.
    static int IndiceGroupe(int C);

private:
    std::mt19937 alea_;
};
