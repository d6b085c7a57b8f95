#include "core/Textes.h"

#include <memory>
#include <string>
#include <unicode/ucol.h>

// ---- TMethodesChaine ----

namespace {
bool EstBlanc(QChar c) {
    return c == u' ' || c == u'\t';
}
} // namespace

QString TMethodesChaine::CompleterADroite(const QString& texte, int longueur) {
    if (texte.size() >= longueur) return texte;
    return texte + QString(longueur - texte.size(), u' ');
}

void TMethodesChaine::SupprimerCaracteres(QString& texte, const QString& caracteres) {
    texte.removeIf([&](QChar c) { return caracteres.contains(c); });
}

void TMethodesChaine::GarderChiffres(QString& texte) {
    texte.removeIf([](QChar c) { return !EstChiffre(c); });
}

int TMethodesChaine::SupprimerBlancsDebut(QString& texte) {
    qsizetype n = 0;
    while (n < texte.size() && EstBlanc(texte[n]))
        ++n;
    texte.remove(0, n);
    return static_cast<int>(n);
}

int TMethodesChaine::SupprimerBlancsFin(QString& texte) {
    qsizetype n = 0;
    while (n < texte.size() && EstBlanc(texte[texte.size() - 1 - n]))
        ++n;
    texte.chop(n);
    return static_cast<int>(n);
}

int TMethodesChaine::SupprimerBlancs(QString& texte) {
    const int debut = SupprimerBlancsDebut(texte);
    return debut + SupprimerBlancsFin(texte);
}

QString TMethodesChaine::ExtraireJusquA(QString& texte, QChar separateur) {
    return ExtraireJusquA(texte, QString(separateur));
}

QString TMethodesChaine::ExtraireJusquA(QString& texte, const QString& separateur) {
    if (texte.isEmpty()) return {};
    const qsizetype position = separateur.isEmpty() ? -1 : texte.indexOf(separateur);
    QString partie;
    if (position < 0) {
        partie = texte;
        texte.clear();
    } else {
        partie = texte.left(position);
        texte.remove(0, position + separateur.size());
    }
    return partie;
}

bool TMethodesChaine::EstChiffre(QChar caractere) {
    return caractere >= u'0' && caractere <= u'9';
}

bool TMethodesChaine::CaractereDans(QChar caractere, const QString& chaine) {
    return chaine.contains(caractere);
}

void TMethodesChaine::AjouterLigne(QString& texte, const QString& ligne) {
    if (!texte.isEmpty()) texte += QStringLiteral("\r\n");
    texte += ligne;
}

// ---- Collation ----

namespace {
struct FermetureCollateur {
    void operator()(UCollator* c) const { ucol_close(c); }
};
using Collateur = std::unique_ptr<UCollator, FermetureCollateur>;

// One collator per strength and thread: ICU collators are not safe for concurrent use.
UCollator* CollateurFr(UCollationStrength force) {
    thread_local Collateur primaire;
    thread_local Collateur secondaire;
    thread_local Collateur tertiaire;
    Collateur& c = force == UCOL_PRIMARY ? primaire : (force == UCOL_SECONDARY ? secondaire : tertiaire);
    if (!c) {
        UErrorCode statut = U_ZERO_ERROR;
        Collateur nouveau(ucol_open("fr", &statut));
        if (U_FAILURE(statut) || !nouveau) return nullptr;
        ucol_setStrength(nouveau.get(), force);
        // Punctuation (hyphens, apostrophes) is compared like any other character.
        ucol_setAttribute(nouveau.get(), UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &statut);
        if (U_FAILURE(statut)) return nullptr;
        c = std::move(nouveau);
    }
    return c.get();
}

int Comparer(const QString& a, const QString& b, UCollationStrength force) {
    UCollator* c = CollateurFr(force);
    if (!c) return -2;
    const UCollationResult r =
        ucol_strcoll(c, reinterpret_cast<const UChar*>(a.utf16()), static_cast<int32_t>(a.size()),
                     reinterpret_cast<const UChar*>(b.utf16()), static_cast<int32_t>(b.size()));
    return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}
} // namespace

int ComparerTextes(const QString& a, const QString& b) {
    return Comparer(a, b, UCOL_PRIMARY);
}

int ComparerChainesSansCasse(const QString& a, const QString& b) {
    return Comparer(a, b, UCOL_SECONDARY);
}

int ComparerChainesAvecCasse(const QString& a, const QString& b) {
    return Comparer(a, b, UCOL_TERTIARY);
}

namespace {
bool AjouterCleTri(const char16_t* texte, int32_t longueur, std::string& cle, UCollationStrength force) {
    UCollator* c = CollateurFr(force);
    if (!c) return false;
    const size_t debut = cle.size();
    int32_t place = 2 * longueur + 16;
    for (;;) {
        cle.resize(debut + size_t(place));
        const int32_t besoin = ucol_getSortKey(c, reinterpret_cast<const UChar*>(texte), longueur,
                                               reinterpret_cast<uint8_t*>(cle.data() + debut), place);
        if (besoin <= 0) {
            cle.resize(debut);
            return false;
        }
        if (besoin <= place) {
            cle.resize(debut + size_t(besoin)); // the key's own terminating zero included
            return true;
        }
        place = besoin;
    }
}
} // namespace

bool AjouterCleTriSansCasse(const char16_t* texte, int32_t longueur, std::string& cle) {
    return AjouterCleTri(texte, longueur, cle, UCOL_SECONDARY);
}

bool AjouterCleTriTextes(const char16_t* texte, int32_t longueur, std::string& cle) {
    return AjouterCleTri(texte, longueur, cle, UCOL_PRIMARY);
}

// ---- Windows-1252 ----

namespace {
// 0x80..0x9F; the undefined bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) keep their control character.
constexpr char16_t Table1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char OctetWindows1252(char16_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<char>(u);
    for (int i = 0; i < 32; ++i)
        if (Table1252[i] == u) return static_cast<char>(0x80 + i);
    return '?';
}

QByteArray VersOctetsSimples(const QString& texte, bool ascii) {
    QByteArray r;
    r.reserve(texte.size());
    const qsizetype n = texte.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texte[i];
        // A surrogate pair is one character: one '?'.
        if (c.isHighSurrogate() && i + 1 < n && texte[i + 1].isLowSurrogate()) {
            r += '?';
            ++i;
            continue;
        }
        const char16_t u = c.unicode();
        if (ascii)
            r += u < 0x80 ? static_cast<char>(u) : '?';
        else
            r += OctetWindows1252(u);
    }
    return r;
}
} // namespace

QByteArray VersWindows1252(const QString& texte) {
    return VersOctetsSimples(texte, false);
}

QString DepuisWindows1252(const QByteArray& octets) {
    QString r(octets.size(), Qt::Uninitialized);
    QChar* d = r.data();
    for (qsizetype i = 0; i < octets.size(); ++i) {
        const auto b = static_cast<unsigned char>(octets[i]);
        d[i] = QChar(b >= 0x80 && b < 0xA0 ? Table1252[b - 0x80] : char16_t(b));
    }
    return r;
}

// ---- Encodings ----

QByteArray EncoderTexte(const QString& texte, EEncodage encodage) {
    switch (encodage) {
    case EEncodage::Windows1252:
        return VersWindows1252(texte);
    case EEncodage::Ascii:
        return VersOctetsSimples(texte, true);
    case EEncodage::Utf8:
        return texte.toUtf8();
    case EEncodage::Utf16LE:
    case EEncodage::Utf16BE: {
        QByteArray r(texte.size() * 2, Qt::Uninitialized);
        for (qsizetype i = 0; i < texte.size(); ++i) {
            const char16_t u = texte[i].unicode();
            const char bas = static_cast<char>(u & 0xFF), haut = static_cast<char>(u >> 8);
            r[2 * i] = encodage == EEncodage::Utf16LE ? bas : haut;
            r[2 * i + 1] = encodage == EEncodage::Utf16LE ? haut : bas;
        }
        return r;
    }
    }
    return {};
}

QString DecoderTexte(const QByteArray& octets, EEncodage encodage) {
    switch (encodage) {
    case EEncodage::Windows1252:
        return DepuisWindows1252(octets);
    case EEncodage::Ascii: {
        QString r(octets.size(), Qt::Uninitialized);
        for (qsizetype i = 0; i < octets.size(); ++i) {
            const auto b = static_cast<unsigned char>(octets[i]);
            r[i] = b < 0x80 ? QChar(b) : QChar(u'?');
        }
        return r;
    }
    case EEncodage::Utf8:
        return QString::fromUtf8(octets);
    case EEncodage::Utf16LE:
    case EEncodage::Utf16BE: {
        const qsizetype n = octets.size() / 2;
        QString r(n, Qt::Uninitialized);
        for (qsizetype i = 0; i < n; ++i) {
            const auto b0 = static_cast<unsigned char>(octets[2 * i]);
            const auto b1 = static_cast<unsigned char>(octets[2 * i + 1]);
            r[i] = encodage == EEncodage::Utf16LE ? QChar(char16_t(b0 | (b1 << 8)))
                                                  : QChar(char16_t(b1 | (b0 << 8)));
        }
        return r;
    }
    }
    return {};
}

int EncodageTampon(const QByteArray& tampon, EEncodage& encodage, EEncodage defaut) {
    if (tampon.startsWith("\xEF\xBB\xBF")) {
        encodage = EEncodage::Utf8;
        return 3;
    }
    if (tampon.startsWith("\xFF\xFE")) {
        encodage = EEncodage::Utf16LE;
        return 2;
    }
    if (tampon.startsWith("\xFE\xFF")) {
        encodage = EEncodage::Utf16BE;
        return 2;
    }
    encodage = defaut;
    return 0;
}

QString FiltrerParEncodage(const QString& texte, EEncodage encodage) {
    return DecoderTexte(EncoderTexte(texte, encodage), encodage);
}

bool ContientNonAscii(const QString& texte) {
    for (QChar c : texte)
        if (c.unicode() > 127) return true;
    return false;
}

QString ConvertirEnNomDeFichier(const QString& texte) {
    QString r = FiltrerParEncodage(texte, EEncodage::Ascii);
    r.replace(u' ', u'_');
    TMethodesChaine::SupprimerCaracteres(r, QStringLiteral("?*,\"~/\\<>:|"));
    return r;
}
