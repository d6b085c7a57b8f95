// Small text helpers shared by the whole program: padding, blank trimming, splitting, locale
// comparison (ICU, fixed locale "fr"), byte-order-mark detection and the Windows-1252 codec used by
// every 8-bit file of the system (never the machine's locale).
#pragma once
#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <cstdint>
#include <string>

// Text encodings the system reads and writes. Windows1252 is the "ANSI" encoding of the files.
enum class EEncodage : unsigned char { Windows1252, Utf8, Utf16LE, Utf16BE, Ascii };

// Class-level string operations; "blank" means a space or a tab.
class TMethodesChaine {
public:
    TMethodesChaine() = delete;

    // Texte followed by spaces up to Longueur characters; a longer text is returned unchanged.
    static QString CompleterADroite(const QString& texte, int longueur);
    // Removes every occurrence of each character of `caracteres`.
    static void SupprimerCaracteres(QString& texte, const QString& caracteres);
    // Keeps only the digits 0-9, in order.
    static void GarderChiffres(QString& texte);
    // Remove leading / trailing / both blanks; answer how many were removed.
    static int SupprimerBlancsDebut(QString& texte);
    static int SupprimerBlancsFin(QString& texte);
    static int SupprimerBlancs(QString& texte);
    // Answers the part before the first separator and leaves in `texte` what follows it; without a
    // separator the whole text is answered and `texte` becomes empty; an empty text stays empty.
    static QString ExtraireJusquA(QString& texte, QChar separateur);
    static QString ExtraireJusquA(QString& texte, const QString& separateur);
    static bool EstChiffre(QChar caractere);
    static bool CaractereDans(QChar caractere, const QString& chaine);
    // Appends CR LF when the text is not empty, then the line.
    static void AjouterLigne(QString& texte, const QString& ligne);
};

// -1, 0 or 1: locale comparison ignoring case and diacritics (ICU primary strength, locale "fr");
// hyphens and apostrophes count as ordinary characters. Like the two below, -2 when the collator
// cannot be used.
int ComparerTextes(const QString& a, const QString& b);
// -1, 0 or 1: locale comparison ignoring case only (ICU secondary strength, locale "fr").
int ComparerChainesSansCasse(const QString& a, const QString& b);
// -1, 0 or 1: locale comparison minding case and diacritics (ICU tertiary strength, locale "fr").
int ComparerChainesAvecCasse(const QString& a, const QString& b);
// Append the collation sort key of a text (ending with its zero byte, the only zero in it) to `cle`,
// with the collator of ComparerChainesSansCasse, resp. ComparerTextes: two keys compared byte by byte
// give the order of that comparison, equal keys meaning equal texts. False when the collator cannot
// be used.
bool AjouterCleTriSansCasse(const char16_t* texte, int32_t longueur, std::string& cle);
bool AjouterCleTriTextes(const char16_t* texte, int32_t longueur, std::string& cle);

// Windows-1252 codec. Characters without a Windows-1252 byte become '?'; the five bytes the code
// page leaves undefined decode to the control characters of the same value (and back).
QByteArray VersWindows1252(const QString& texte);
QString DepuisWindows1252(const QByteArray& octets);

// Text to bytes and back in one of the encodings, without byte-order mark. Ascii turns every
// character above 127 into '?'.
QByteArray EncoderTexte(const QString& texte, EEncodage encodage);
QString DecoderTexte(const QByteArray& octets, EEncodage encodage);

// The encoding announced by the byte-order mark at the start of `tampon` and the mark's length;
// without a recognised mark, `encodage` := `defaut` and the answer is 0.
int EncodageTampon(const QByteArray& tampon, EEncodage& encodage, EEncodage defaut);
// The text converted to bytes with `encodage` and back: characters it cannot hold come back replaced.
QString FiltrerParEncodage(const QString& texte, EEncodage encodage);
// Some character's code is above 127.
bool ContientNonAscii(const QString& texte);
// A text usable as a file name: non-ASCII characters and ?*,"~/\<>:| removed, spaces as "_".
QString ConvertirEnNomDeFichier(const QString& texte);
