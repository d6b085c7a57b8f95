// libFuzzer target over the base-file readers of every layout (current, 14, 10, the probe of older
// ones). The bytes go, as a memory copy of a whole file, to the entry point a base opening uses; no
// file is ever written.
//
// Beyond crashes and sanitizer reports, two properties are checked:
// - a file that reads is written back as an image that reads again and is written back identical
//   (reading and writing agree once a file has been normalised);
// - only the system's exceptions leave the reader.
#include "BaseFuzz.h"

#include "core/Exception.h"
#include "database/FormatBase.h"
#include "database/Version.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

namespace {

[[noreturn]] void Echec(const char* pourquoi, const ExceptionZef* e = nullptr) {
    std::fprintf(stderr, "FuzzFichierBase: %s%s%s\n", pourquoi, e ? ": " : "", e ? e->what() : "");
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Donnees, std::size_t Taille) {
    const QString nom = QStringLiteral("fuzz.zef");
    const QByteArray octets(reinterpret_cast<const char*>(Donnees), qsizetype(Taille));

    TypeVersion version;
    (void)LireVersionImage(octets, version);

    TBaseFuzz lue;
    try {
        (void)LireImageBase(octets, lue.Image, nom);
    } catch (const ExceptionZef&) {
        return 0; // refused: the expected answer to most inputs
    }

    IResultat r1;
    const QByteArray premiere = EcrireImageBase(lue.Image, VersionProgramme(), nom, r1);
    TBaseFuzz relue;
    try {
        (void)LireImageBase(premiere, relue.Image, nom);
    } catch (const ExceptionZef& e) {
        Echec("the image written from a file read is refused", &e);
    }
    IResultat r2;
    const QByteArray seconde = EcrireImageBase(relue.Image, VersionProgramme(), nom, r2);
    if (seconde != premiere) {
        // ZEF_FUZZ_DETAIL=<prefix>: keep both images to compare them.
        if (const char* prefixe = std::getenv("ZEF_FUZZ_DETAIL")) {
            for (const auto& [suffixe, image] : {std::pair{"-1", &premiere}, std::pair{"-2", &seconde}}) {
                if (std::FILE* f = std::fopen((std::string(prefixe) + suffixe).c_str(), "wb")) {
                    std::fwrite(image->constData(), 1, std::size_t(image->size()), f);
                    std::fclose(f);
                }
            }
        }
        Echec("writing, reading and writing again changes the image");
    }
    return 0;
}
