// libFuzzer target over the reader of abstract problem descriptions: the bytes are a document, read
// and validated as a replay would read it, then written again; and the same bytes as number-set texts.
// Only the system's exceptions may leave the readers (a document refused with its line).
#include "core/Exception.h"
#include "io/description/OperationsDescription.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Donnees, std::size_t Taille) {
    const QByteArray texte(reinterpret_cast<const char*>(Donnees), qsizetype(Taille));
    try {
        (void)RecopierXML(texte);
    } catch (const ExceptionZef&) {
    }
    const QString chaine = QString::fromUtf8(texte);
    try {
        (void)EnsembleDepuisTexte(chaine);
        TEnsemblesCardinal ensembles;
        EnsemblesDepuisTexte(chaine, ensembles);
        (void)EnsemblesEnTexte(ensembles);
    } catch (const ExceptionZef&) {
    }
    return 0;
}
