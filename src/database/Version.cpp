#include "database/Version.h"

#include "core/Textes.h"

#include <QtCore/QStringList>
#include <algorithm>

const char* const CodeProduitVersion = "ZEF";

namespace {

// The numbers are shown with a signed conversion, as every version text always did.
QString Nombre(std::uint32_t valeur) {
    return QString::number(static_cast<std::int32_t>(valeur));
}

// The numbers after the first, by n: nothing, minor, minor.build, minor.build.revision.
QString NombresSuivants(const TypeVersion& v, int n) {
    if (n <= 1) return {};
    QString r = Nombre(v.N2);
    if (n >= 3) r += u'.' + Nombre(v.N3);
    if (n >= 4) r += u'.' + Nombre(v.N4);
    return r;
}

} // namespace

void VersionProgramme(TypeVersion& Version) {
    Version.Initialiser();
    Version.AffecterNom(QString::fromLatin1(CodeProduitVersion));
    Version.N1 = 15;
    Version.N2 = 0;
    Version.N3 = 2;
    Version.N4 = 0;
}

TypeVersion VersionProgramme() {
    TypeVersion v;
    VersionProgramme(v);
    return v;
}

QString TexteNumeriqueVersion(const TypeVersion& Version) {
    return QStringLiteral("%1.%2.%3.%4")
        .arg(Nombre(Version.N1), Nombre(Version.N2), Nombre(Version.N3), Nombre(Version.N4));
}

QString TexteNumeriqueVersionProgramme() {
    return TexteNumeriqueVersion(VersionProgramme());
}

QString AnneeVersion(std::uint32_t Majeur) {
    switch (Majeur) {
    case 11:
        return QStringLiteral("2005");
    case 12:
        return QStringLiteral("2006");
    case 13:
        return QStringLiteral("2007");
    case 14:
        return QStringLiteral("2008");
    default:
        return Majeur >= 15 ? QStringLiteral("2009") : QString();
    }
}

QString NomVersion(const TypeVersion& Version, int n, const QString& Nom) {
    QString r;
    if (Version.N1 < 11) {
        r = Nombre(Version.N1);
        if (n > 1) r += u'.';
    } else {
        r = (Nom.isEmpty() ? QString::fromLatin1(CodeProduitVersion) : Nom) + u' ' + AnneeVersion(Version.N1);
        if (n > 1) r += QStringLiteral(" - ");
    }
    return r + NombresSuivants(Version, n);
}

QString TexteProduit(const TypeVersion& Version, const TInfosProduit& Infos, bool NomLong, bool Edition,
                     int n) {
    QString r = NomLong ? Infos.NomLong : Infos.CodeProduit;
    if (Edition && Infos.EditionVS) r += QStringLiteral(" VS");
    if (n > 0) r += QStringLiteral(" 2009");
    if (n > 1) r += QStringLiteral(" - ");
    r += NombresSuivants(Version, n);
    TMethodesChaine::SupprimerBlancs(r);
    return r;
}

QString TexteProduitProgramme(const TInfosProduit& Infos, bool NomLong, bool Edition, int n) {
    return TexteProduit(VersionProgramme(), Infos, NomLong, Edition, n);
}

void LireVersionTexte(const QString& Texte, TypeVersion& Version) {
    static constexpr std::uint32_t Defauts[4] = {15, 0, 2, 0};
    try {
        Version.AffecterNom(QString::fromLatin1(CodeProduitVersion));
        if (Texte.isEmpty()) return;
        QStringList parties = Texte.split(u'.');
        // A part ends at each "." and at the end of the text: a final "." opens no part.
        if (parties.last().isEmpty()) parties.removeLast();
        std::uint32_t* champs[4] = {&Version.N1, &Version.N2, &Version.N3, &Version.N4};
        for (int i = 0; i < std::min<int>(4, parties.size()); ++i) {
            bool ok = false;
            const int valeur = parties[i].toInt(&ok, 10);
            *champs[i] = ok ? static_cast<std::uint32_t>(valeur) : Defauts[i];
        }
    } catch (...) {
        VersionProgramme(Version);
    }
}
