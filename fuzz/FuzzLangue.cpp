// libFuzzer target over the language readers. The first byte chooses the reader, the rest is its input:
//   0: a language pack (its entries loaded into a dictionary, each text used as a format pattern);
//   1: "Config.lng" (every lookup a start-up makes);
//   2: a format pattern applied to integers, reals and texts.
// Only crashes and sanitizer reports (an overflow is undefined behaviour, caught by UBSan) count.
#include "core/Dictionnaire.h"
#include "core/ModulesLangue.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <cstdint>
#include <memory>

namespace {

const QVariantList& ArgumentsLangueFuzz() {
    static const QVariantList arguments = {QVariant(qint64(-42)), QVariant(QStringLiteral("texte")),
                                           QVariant(3.25), QVariant(quint32(4000000000u)), QVariant(7)};
    return arguments;
}

QString DossierLangueFuzz() {
    static QTemporaryDir dossier;
    return dossier.path();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Donnees, std::size_t Taille) {
    if (Taille == 0) return 0;
    const QByteArray octets(reinterpret_cast<const char*>(Donnees + 1), qsizetype(Taille - 1));
    switch (Donnees[0] % 3) {
    case 0: {
        auto module = std::make_shared<TModuleLangue>();
        module->Chemin = QStringLiteral("fuzz.lng");
        module->Chaines = octets;
        TDictionnaire dictionnaire(module);
        TTableTraductions table;
        ChargerChaines(octets, table);
        for (auto it = table.CreerIterateur(); it.Suivant();)
            (void)FormaterTexte(it.Courant()->Enregistrement.Texte, ArgumentsLangueFuzz());
        (void)dictionnaire.Texte(QStringLiteral("WinFichierVerrouille_S"));
        break;
    }
    case 1: {
        const QString dossier = DossierLangueFuzz();
        QFile f(QDir(dossier).filePath(QStringLiteral("Config.lng")));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(octets) != octets.size()) return 0;
        f.close();
        TChangementDeLangue::DefinirDossierLangues(dossier);
        for (const QString& locale : {QStringLiteral("fr-FR"), QStringLiteral("fr_FR"), QStringLiteral("fr"),
                                      QStringLiteral("en-GB")})
            (void)ValeurConfigLangue(locale);
        (void)CheminMiseAJourLangue();
        (void)TChangementDeLangue::MenuVisible();
        break;
    }
    default:
        (void)FormaterTexte(QString::fromUtf8(octets), ArgumentsLangueFuzz());
        break;
    }
    return 0;
}
