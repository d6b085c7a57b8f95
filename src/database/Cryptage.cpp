#include "database/Cryptage.h"

#include "core/Arithmetique.h"
#include "core/Textes.h"

#include <QtCore/QtEndian>
#include <chrono>
#include <cstring>
#include <sodium.h>

namespace {

// ---- Constants ----

TConstantesBrouillage& Constantes() {
    static TConstantesBrouillage constantes = ConstantesBrouillageParDefaut();
    return constantes;
}

// ---- Field helpers ----

// The first LongueurMax units of the text, as they would be stored.
QString Couper(const QString& texte, int longueurMax) {
    return texte.size() > longueurMax ? texte.left(longueurMax) : texte;
}

// Zero-fills the S bytes, writes the salt and the text's units, then scrambles.
void Ecrire(std::uint8_t* champ, int taille, std::uint32_t sel, const QString& texte) {
    std::memset(champ, 0, static_cast<size_t>(taille));
    qToLittleEndian<std::uint32_t>(sel, champ);
    const QString t = Couper(texte, (taille - 4) / 2);
    for (int i = 0; i < t.size(); ++i)
        qToLittleEndian<std::uint16_t>(t.at(i).unicode(), champ + 4 + 2 * i);
    Brouiller(champ, taille, 4, false);
}

// The units after the salt of a scrambled field, up to the first zero unit.
QString Lire(const std::uint8_t* champ, int taille) {
    std::uint8_t copie[TailleChampCode];
    std::memcpy(copie, champ, static_cast<size_t>(taille));
    Brouiller(copie, taille, 4, false);
    QString texte;
    for (int i = 0; i < (taille - 4) / 2; ++i) {
        const std::uint16_t u = qFromLittleEndian<std::uint16_t>(copie + 4 + 2 * i);
        if (u == 0) break;
        texte.append(QChar(u));
    }
    sodium_memzero(copie, sizeof copie);
    return texte;
}

QString VersHexa(const std::uint8_t* octets, int taille) {
    static const char chiffres[] = "0123456789ABCDEF";
    QString texte;
    texte.reserve(2 * taille);
    for (int i = 0; i < taille; ++i) {
        texte.append(QLatin1Char(chiffres[octets[i] >> 4]));
        texte.append(QLatin1Char(chiffres[octets[i] & 0x0F]));
    }
    return texte;
}

int ValeurChiffre(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

void DepuisHexa(std::uint8_t* octets, int taille, const QString& texte) {
    const QString erreur = QStringLiteral("Valeur héxadécimale incorrecte");
    if (texte.size() != 2 * taille) throw EConversionCryptage(erreur);
    for (int i = 0; i < taille; ++i) {
        const int haut = ValeurChiffre(texte.at(2 * i));
        const int bas = ValeurChiffre(texte.at(2 * i + 1));
        if (haut < 0 || bas < 0) throw EConversionCryptage(erreur);
        octets[i] = static_cast<std::uint8_t>(haut << 4 | bas);
    }
}

// The text of an older scrambled byte string (Windows-1252, up to the first zero byte).
QString TexteAncien(const QByteArray& ancien) {
    if (ancien.size() <= 4) return {};
    QByteArray copie = ancien;
    Brouiller(copie.data(), static_cast<int>(copie.size()), 4, true);
    QByteArray texte = copie.mid(4);
    const qsizetype zero = texte.indexOf('\0');
    if (zero >= 0) texte.truncate(zero);
    const QString resultat = DepuisWindows1252(texte);
    sodium_memzero(copie.data(), static_cast<size_t>(copie.size()));
    sodium_memzero(texte.data(), static_cast<size_t>(texte.size()));
    return resultat;
}

int Signe(int v) {
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

// ---- Password forms ----

constexpr std::uint8_t MarqueInteractif = 0xA1;
constexpr std::uint8_t MarqueInteractifMajuscules = 0xA2;
constexpr std::uint8_t MarqueMinimal = 0xB1;
constexpr std::uint8_t MarqueMinimalMajuscules = 0xB2;
constexpr int TailleSelHache = 8;
constexpr int TailleHache = TailleChampMotDePasse - 1 - TailleSelHache;
// libsodium wants 16 salt bytes; 64 random bits per field are widened with these fixed ones.
constexpr unsigned char BourrageSel[8] = {0x5A, 0x45, 0x46, 0x2D, 0x4D, 0x44, 0x50, 0x31};

static_assert(TailleHache == 19);
static_assert(TailleHache >= crypto_pwhash_BYTES_MIN);
static_assert(crypto_pwhash_SALTBYTES == TailleSelHache + sizeof BourrageSel);

bool EstMarque(std::uint8_t octet) {
    return octet == MarqueInteractif || octet == MarqueInteractifMajuscules || octet == MarqueMinimal ||
           octet == MarqueMinimalMajuscules;
}

bool MarqueMinimale(std::uint8_t marque) {
    return marque == MarqueMinimal || marque == MarqueMinimalMajuscules;
}

bool MarqueMajuscules(std::uint8_t marque) {
    return marque == MarqueInteractifMajuscules || marque == MarqueMinimalMajuscules;
}

ECoutHachageMotDePasse& Cout() {
    static ECoutHachageMotDePasse cout = ECoutHachageMotDePasse::Interactif;
    return cout;
}

void InitialiserSodium() {
    static const int etat = sodium_init();
    if (etat < 0) throw ECryptage(QStringLiteral("Initialisation de la bibliothèque de hachage impossible"));
}

// Argon2id of the text into `hache`; false when libsodium cannot (memory).
bool Hacher(const QString& texte, const std::uint8_t* sel, bool minimal, std::uint8_t* hache) {
    InitialiserSodium();
    unsigned char selComplet[crypto_pwhash_SALTBYTES];
    std::memcpy(selComplet, sel, TailleSelHache);
    std::memcpy(selComplet + TailleSelHache, BourrageSel, sizeof BourrageSel);
    // The whole text: the hash does not care about its length.
    QByteArray octets = texte.toUtf8();
    const unsigned long long ops = minimal ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const size_t mem = minimal ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    const int r = crypto_pwhash(hache, TailleHache, octets.constData(), static_cast<size_t>(octets.size()),
                                selComplet, ops, mem, crypto_pwhash_ALG_ARGON2ID13);
    sodium_memzero(octets.data(), static_cast<size_t>(octets.size()));
    return r == 0;
}

void EcrireHache(TypeMotDePasseCrypte& champ, const QString& texte, bool majuscules) {
    const bool minimal = Cout() == ECoutHachageMotDePasse::Minimal;
    TypeMotDePasseCrypte nouveau{};
    nouveau.Octets[0] = minimal ? (majuscules ? MarqueMinimalMajuscules : MarqueMinimal)
                                : (majuscules ? MarqueInteractifMajuscules : MarqueInteractif);
    InitialiserSodium();
    randombytes_buf(nouveau.Octets + 1, TailleSelHache);
    if (!Hacher(majuscules ? texte.toUpper() : texte, nouveau.Octets + 1, minimal,
                nouveau.Octets + 1 + TailleSelHache))
        throw ECryptage(QStringLiteral("Calcul de l'empreinte du mot de passe impossible"));
    champ = nouveau;
}

bool EstToutAZero(const TypeMotDePasseCrypte& champ) {
    for (std::uint8_t o : champ.Octets)
        if (o != 0) return false;
    return true;
}

// Reversible form; the salt never begins with a marker byte, so that the form stays recognisable.
void EcrireReversible(TypeMotDePasseCrypte& champ, const QString& texte) {
    std::uint32_t sel = Sel();
    if (EstMarque(static_cast<std::uint8_t>(sel & 0xFF))) sel ^= 0x40;
    Ecrire(champ.Octets, TailleChampMotDePasse, sel, texte);
}

// 12 units, zero-filled, for a constant-time comparison.
void Unites(const QString& texte, char16_t (&unites)[LongueurMaxMotDePasse]) {
    std::memset(unites, 0, sizeof unites);
    const QString t = Couper(texte, LongueurMaxMotDePasse);
    for (int i = 0; i < t.size(); ++i)
        unites[i] = t.at(i).unicode();
}

bool AncienneFormeEgale(const QString& stocke, const QString& saisi) {
    char16_t a[LongueurMaxMotDePasse];
    char16_t b[LongueurMaxMotDePasse];
    Unites(stocke.toUpper(), a);
    Unites(saisi.toUpper(), b);
    const bool egal = sodium_memcmp(a, b, sizeof a) == 0;
    sodium_memzero(a, sizeof a);
    sodium_memzero(b, sizeof b);
    return egal;
}

} // namespace

// ---- The keyed sequence ----

TConstantesBrouillage ConstantesBrouillageParDefaut() {
    TConstantesBrouillage c;
    c.R1 = 0x5A3C;
    c.R2 = 0x1F87;
    c.R3 = 0xC4E1;
    c.R4 = 0x7B29;
    c.C1 = 0x0137;
    c.C2 = 0x2A51;
    c.LimiteC1 = 0xF3A7;
    c.TailleTable = 64;
    c.PassePhrase = QStringLiteral("#néantmdp07!");
    return c;
}

const TConstantesBrouillage& ConstantesBrouillage() {
    return Constantes();
}

void DefinirConstantesBrouillage(const TConstantesBrouillage& constantes) {
    if (constantes.TailleTable < 1 || constantes.TailleTable > 4096)
        throw ECryptage(QStringLiteral("Taille de table de brouillage incorrecte"));
    Constantes() = constantes;
}

TSuitePseudoAleatoire::TSuitePseudoAleatoire(const void* cle, int longueur) {
    const TConstantesBrouillage& c = Constantes();
    r1_ = c.R1;
    r2_ = c.R2;
    r3_ = c.R3;
    r4_ = c.R4;
    c1_ = c.C1;
    c2_ = c.C2;
    limiteC1_ = c.LimiteC1;
    const auto* octets = static_cast<const std::uint8_t*>(cle);
    for (int i = 0; i < longueur; ++i) {
        const std::uint16_t k = octets[i];
        std::uint16_t t = Pas(r1_, r2_, c1_);
        r1_ = static_cast<std::uint16_t>(t + k);
        t = Pas(r1_, r4_, c1_);
        r3_ = static_cast<std::uint16_t>(t + k);
        t = Pas(r3_, r2_, c1_);
        r2_ = static_cast<std::uint16_t>(t + k);
        t = Pas(r3_, r4_, c1_);
        r4_ = static_cast<std::uint16_t>(t + k);
    }
    t_.resize(static_cast<size_t>(c.TailleTable));
    for (auto& valeur : t_)
        valeur = Pas(r1_, r2_, c1_);
}

std::uint16_t TSuitePseudoAleatoire::Pas(std::uint16_t& x, std::uint16_t& y, std::uint16_t& c) {
    const auto s = static_cast<std::uint16_t>(x + y + c);
    ++c;
    x = y;
    y = static_cast<std::uint16_t>((s << 8) | (s >> 8));
    return y;
}

std::uint16_t TSuitePseudoAleatoire::ValeurSuivante() {
    if (c1_ == limiteC1_) c1_ = 0;
    const size_t i = Pas(r3_, r4_, c2_) % t_.size();
    const std::uint16_t v = t_[i];
    t_[i] = Pas(r1_, r2_, c1_);
    return v;
}

void Brouiller(void* tampon, int taille, int longueurCle, bool accepterImpair) {
    const int l = taille - longueurCle;
    if (!accepterImpair && l > 0 && l % 2 != 0)
        throw EIntervalleCryptage(QStringLiteral("La mémoire tampon de cryptage doit être de taille paire"));
    if (longueurCle < 0 || l < 2) return;
    const int mots = l / 2;
    auto* octets = static_cast<std::uint8_t*>(tampon);
    TSuitePseudoAleatoire suite(octets, longueurCle);
    for (int i = 0; i < mots; ++i) {
        std::uint8_t* p = octets + longueurCle + 2 * i;
        qToLittleEndian<std::uint16_t>(qFromLittleEndian<std::uint16_t>(p) ^ suite.ValeurSuivante(), p);
    }
}

std::uint32_t Sel() {
    thread_local std::uint32_t compteur = 0;
    ++compteur;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count();
    std::uint8_t donnees[8];
    qToLittleEndian<std::uint32_t>(static_cast<std::uint32_t>(ms), donnees);
    qToLittleEndian<std::uint32_t>(compteur, donnees + 4);
    return TMethodesMathematique::Crc32(donnees, 8);
}

// ---- Code field ----

QString CodeVersTexte(const TypeIdentifiantCrypte& code) {
    // A zero-filled record (never written by TexteVersCode) holds no code.
    bool zero = true;
    for (std::uint8_t o : code.Octets)
        zero = zero && o == 0;
    return zero ? QString() : Lire(code.Octets, TailleChampCode);
}

void TexteVersCode(TypeIdentifiantCrypte& code, const QString& texte) {
    Ecrire(code.Octets, TailleChampCode, Sel(), texte.trimmed().toUpper());
}

TypeIdentifiantCrypte CodeDepuisTexte(const QString& texte) {
    TypeIdentifiantCrypte code;
    TexteVersCode(code, texte);
    return code;
}

int ComparerCodes(const TypeIdentifiantCrypte& a, const TypeIdentifiantCrypte& b) {
    if (&a == &b || a == b) return 0;
    return Signe(ComparerChainesSansCasse(CodeVersTexte(a), CodeVersTexte(b)));
}

bool CodesEgaux(const TypeIdentifiantCrypte& a, const TypeIdentifiantCrypte& b) {
    return ComparerCodes(a, b) == 0;
}

int ComparerChampsCodes(const void* a, const void* b, qintptr) {
    return ComparerCodes(*static_cast<const TypeIdentifiantCrypte*>(a),
                         *static_cast<const TypeIdentifiantCrypte*>(b));
}

QString CodeVersHexa(const TypeIdentifiantCrypte& code) {
    return VersHexa(code.Octets, TailleChampCode);
}

void HexaVersCode(TypeIdentifiantCrypte& code, const QString& texte) {
    DepuisHexa(code.Octets, TailleChampCode, texte);
}

void CodeDepuisAncien(TypeIdentifiantCrypte& code, const QByteArray& ancien) {
    TexteVersCode(code, TexteAncien(ancien));
}

// ---- Password field ----

ECoutHachageMotDePasse CoutHachageMotsDePasse() {
    return Cout();
}

void DefinirCoutHachageMotsDePasse(ECoutHachageMotDePasse cout) {
    Cout() = cout;
}

void TexteVersMotDePasse(TypeMotDePasseCrypte& motDePasse, const QString& texte) {
    if (texte.isEmpty()) {
        motDePasse = TypeMotDePasseCrypte{};
        return;
    }
    EcrireHache(motDePasse, texte, false);
}

TypeMotDePasseCrypte MotDePasseDepuisTexte(const QString& texte) {
    TypeMotDePasseCrypte motDePasse;
    TexteVersMotDePasse(motDePasse, texte);
    return motDePasse;
}

void TexteVersMotDePasseBrouille(TypeMotDePasseCrypte& motDePasse, const QString& texte) {
    if (texte.isEmpty()) {
        motDePasse = TypeMotDePasseCrypte{};
        return;
    }
    // The field holds 12 units: a longer text is refused, never cut.
    if (texte.size() > LongueurMaxMotDePasse) throw ECryptage(MessageMotDePasseTropLong());
    EcrireReversible(motDePasse, texte);
}

bool EstMotDePasseHache(const TypeMotDePasseCrypte& motDePasse) {
    return EstMarque(motDePasse.Octets[0]);
}

QString MotDePasseVersTexte(const TypeMotDePasseCrypte& motDePasse) {
    if (EstToutAZero(motDePasse)) return {};
    if (EstMotDePasseHache(motDePasse))
        throw ECryptage(QStringLiteral("Le mot de passe est conservé sous une forme non réversible"));
    return Lire(motDePasse.Octets, TailleChampMotDePasse);
}

bool EstMotDePasseVide(const TypeMotDePasseCrypte& motDePasse) {
    if (EstToutAZero(motDePasse)) return true;
    if (EstMotDePasseHache(motDePasse)) return false;
    return Lire(motDePasse.Octets, TailleChampMotDePasse).isEmpty();
}

bool VerifierMotDePasse(const TypeMotDePasseCrypte& motDePasse, const QString& texte) {
    if (EstMotDePasseVide(motDePasse)) return texte.isEmpty();
    if (!EstMotDePasseHache(motDePasse))
        return AncienneFormeEgale(Lire(motDePasse.Octets, TailleChampMotDePasse), texte);
    const std::uint8_t marque = motDePasse.Octets[0];
    const auto egalA = [&](const QString& candidat) {
        std::uint8_t hache[TailleHache];
        if (!Hacher(MarqueMajuscules(marque) ? candidat.toUpper() : candidat, motDePasse.Octets + 1,
                    MarqueMinimale(marque), hache))
            return false;
        const bool egal = sodium_memcmp(hache, motDePasse.Octets + 1 + TailleSelHache, TailleHache) == 0;
        sodium_memzero(hache, sizeof hache);
        return egal;
    };
    if (egalA(texte)) return true;
    // Hashes written before long passwords were kept whole hold the first 12 units only.
    return texte.size() > LongueurMaxMotDePasse && egalA(Couper(texte, LongueurMaxMotDePasse));
}

QString MessageMotDePasseTropLong() {
    return QStringLiteral("Le mot de passe ne peut pas dépasser %1 caractères ici")
        .arg(LongueurMaxMotDePasse);
}

int ComparerMotsDePasse(const TypeMotDePasseCrypte& a, const TypeMotDePasseCrypte& b) {
    if (&a == &b || a == b) return 0;
    const bool videA = EstMotDePasseVide(a);
    const bool videB = EstMotDePasseVide(b);
    if (videA && videB) return 0;
    if (!EstMotDePasseHache(a) && !EstMotDePasseHache(b))
        return Signe(ComparerChainesSansCasse(MotDePasseVersTexte(a), MotDePasseVersTexte(b)));
    return Signe(std::memcmp(a.Octets, b.Octets, TailleChampMotDePasse));
}

bool MotsDePasseEgaux(const TypeMotDePasseCrypte& a, const TypeMotDePasseCrypte& b) {
    return ComparerMotsDePasse(a, b) == 0;
}

QString MotDePasseVersHexa(const TypeMotDePasseCrypte& motDePasse) {
    return VersHexa(motDePasse.Octets, TailleChampMotDePasse);
}

bool MotDePasseDepuisAncien(TypeMotDePasseCrypte& motDePasse, const QByteArray& ancien) {
    const QString texte = TexteAncien(ancien);
    if (texte == Constantes().PassePhrase) {
        motDePasse = TypeMotDePasseCrypte{};
        return true;
    }
    TexteVersMotDePasseBrouille(motDePasse, texte.toUpper());
    return false;
}

bool MotDePasseDepuisAncienTampon(TypeMotDePasseCrypte& motDePasse, const void* tampon, int l) {
    if (l < 0 || l > 255 || !tampon) {
        motDePasse = TypeMotDePasseCrypte{};
        return false;
    }
    return MotDePasseDepuisAncien(motDePasse, QByteArray(static_cast<const char*>(tampon), l + 1));
}

bool MigrerMotDePasse(TypeMotDePasseCrypte& motDePasse) {
    if (EstToutAZero(motDePasse) || EstMotDePasseHache(motDePasse)) return false;
    const QString texte = Lire(motDePasse.Octets, TailleChampMotDePasse);
    if (texte.isEmpty())
        motDePasse = TypeMotDePasseCrypte{};
    else
        EcrireHache(motDePasse, texte, true);
    return true;
}
