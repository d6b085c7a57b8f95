// libFuzzer target over the reading of an option file ("<Nom>.xml" of the user's configuration
// folder): the bytes are the file of the library option set, loaded as at start-up. A file that
// cannot be read or applied is deleted and the variables keep their values; only crashes and
// sanitizer reports count.
#include "core/Options.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Donnees, std::size_t Taille) {
    static QTemporaryDir dossier;
    static const bool defini = [] {
        TOptionsWrapper::DefinirDossierOptions(dossier.path());
        return true;
    }();
    (void)defini;
    TOptionsWrapperLibrairies options;
    {
        QFile f(options.NomFichier());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        f.write(reinterpret_cast<const char*>(Donnees), qint64(Taille));
    }
    options.Charger();
    // What was applied is shown and written back as the options window and the end of the run do.
    options.Reinitialiser();
    for (int i = 0; i < options.NombreOptions(); ++i)
        (void)options.ValeurTexte(i);
    options.Enregistrer();
    // The next input starts from the defaults.
    for (int i = 0; i < options.NombreOptions(); ++i)
        (void)options.RestaurerDefaut(i);
    options.Appliquer();
    return 0;
}
