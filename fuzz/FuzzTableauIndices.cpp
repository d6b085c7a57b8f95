// libFuzzer target over the reading of an index set (count then values, in a base or a stream of
// serialised objects). A set that reads is written back as the bytes it was read from.
#include "core/BinaryFormatter.h"
#include "core/Exception.h"
#include "core/TableauIndices.h"

#include <QtCore/QBuffer>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Donnees, std::size_t Taille) {
    QByteArray octets(reinterpret_cast<const char*>(Donnees), qsizetype(Taille));
    QBuffer flux(&octets);
    flux.open(QIODevice::ReadOnly);
    TTableauIndices lu(3);
    try {
        TBinaryFormatter f(EEncodage::Windows1252, false, &flux);
        lu.Lire(f);
    } catch (const ExceptionZef&) {
        return 0;
    }
    if (lu.Capacite() < lu.Nombre() || lu.Capacite() % lu.Increment() != 0) {
        std::fprintf(stderr, "FuzzTableauIndices: capacity %u for %u values\n", lu.Capacite(), lu.Nombre());
        std::abort();
    }
    QByteArray ecrits;
    QBuffer sortie(&ecrits);
    sortie.open(QIODevice::WriteOnly);
    {
        TBinaryFormatter f(EEncodage::Windows1252, false, &sortie);
        lu.Ecrire(f);
    }
    if (ecrits != octets.left(ecrits.size())) {
        std::fprintf(stderr, "FuzzTableauIndices: the set is not written back as read\n");
        std::abort();
    }
    return 0;
}
