// libFuzzer target over the opening of a whole school base: the bytes are the base file, opened as
// the program opens one (every layout, the base parameters' decoder, the command blocks, the older
// record layouts of every school table and their conversion, the checks after reading).
//
// Beyond crashes and sanitizer reports: a base that opens is written back, and that image reads
// again; only the system's exceptions leave the opening.
#include "BaseEcoleFuzz.h"

#include "core/Exception.h"
#include "database/FichierBase.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Donnees, std::size_t Taille) {
    TNetBase& base = BaseEcoleFuzz();
    const QString chemin = QDir(DossierEcoleFuzz()).filePath(QStringLiteral("college.zef"));
    {
        QFile f(chemin);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        f.write(reinterpret_cast<const char*>(Donnees), qint64(Taille));
    }
    try {
        base.Ouvrir(chemin);
    } catch (const ExceptionZef&) {
        return 0; // refused: the expected answer to most inputs
    }
    try {
        const QByteArray image = base.ImageControle();
        base.RechargerDepuis(image);
    } catch (const ExceptionZef& e) {
        std::fprintf(stderr, "FuzzBaseEcole: the image of a base opened does not read again: %s\n", e.what());
        std::abort();
    }
    base.Fermer(false);
    return 0;
}
