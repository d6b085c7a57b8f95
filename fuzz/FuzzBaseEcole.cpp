// libFuzzer target over the opening of a whole school base: the bytes are the base file, opened as
// the program opens one (every layout, the base parameters' decoder, the command blocks, the older
// record layouts of every school table and their conversion, the checks after reading).
//
// Beyond crashes and sanitizer reports: a base that opens (once verified and corrected when it opens
// with record-level failures) is written back, and that image reads again; only the system's
// exceptions leave the opening and the verification.
#include "BaseEcoleFuzz.h"

#include "core/Exception.h"
#include "core/Resultat.h"
#include "database/FichierBase.h"
#include "database/Verificateurs.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Donnees, std::size_t Taille) {
    TNetBase& base = BaseEcoleFuzz();
    const QString chemin = QDir(DossierEcoleFuzz()).filePath(QStringLiteral("college.zef"));
    {
        QFile f(chemin);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        f.write(reinterpret_cast<const char*>(Donnees), qint64(Taille));
    }
    IResultat rapport;
    try {
        rapport = base.Ouvrir(chemin);
    } catch (const ExceptionZef&) {
        return 0; // refused: the expected answer to most inputs
    }
    // A base read with record-level failures (a reference to a record that is missing...) goes
    // through the verification the user is offered, with corrections; what it leaves must save too.
    if (rapport && rapport->EstErreur()) {
        try {
            TOptionsVerification options(OV_Globale, OptionsVerificationParDefaut);
            (void)base.Verifier(&options);
        } catch (const ExceptionZef&) {
            base.Fermer(false);
            return 0;
        }
    }
    try {
        const QByteArray image = base.ImageControle();
        base.RechargerDepuis(image);
    } catch (const EResultat& e) {
        std::string m = e.message().toStdString();
        if (e.Resultat())
            for (const IResultat& r : e.Resultat()->TousLesResultats())
                m += " | " + r->GetMessage().toStdString();
        std::fprintf(stderr, "FuzzBaseEcole: a base opened cannot be written back or read again: %s\n",
                     m.c_str());
        std::abort();
    } catch (const ExceptionZef& e) {
        std::fprintf(stderr, "FuzzBaseEcole: a base opened cannot be written back or read again: %s\n",
                     e.what());
        std::abort();
    }
    base.Fermer(false);
    return 0;
}
